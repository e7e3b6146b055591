/*
 * Leads the player along the level's control points, one current point at a time. SetupLevel
 * collects the points under the spline and starts a short physics warm-up; StartLevel then
 * activates the first. After that the loop repeats: a point reports Passed, ContinueAfterDelay
 * makes the next one current and sends the player on, and OnControlPointReached activates it.
 * Passing the last point raises PlayerFinished instead. Most steps read _currentControlPointIndex,
 * which SetCurrentControlPoint changes and announces.
 */
#include "levels/level_manager.h"

#include "data/debug_options.h"
#include "data/feature.h"
#include "data/game_settings.h"
#include "data/hub.h"
#include "data/hub_event.h"
#include "data/player_profile.h"
#include "enemies/enemy.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

#include <algorithm>

namespace levels {
namespace {

using data::PlayerProfile;

bool AllPlatformsPhysics() {
    return data::DebugOptions::Current().AllPlatformsPhysics;
}

PlayerController* FindPlayer() {
    // Searches the loaded scenes in order, as the player need not live in the level's own; the
    // first one found wins.
    for (size_t i = 0; i < engine::Scenes::Count(); ++i)
        if (auto* player = engine::Scenes::At(i).FindComponent<PlayerController>()) return player;
    return nullptr;
}

}  // namespace

void LevelManager::Describe(engine::Fields& fields) {
    fields.Required("spline", _spline);
    fields.Optional("continueDelay", _continueDelay);
    fields.Optional("startLevelDelay", _startLevelDelay);
    fields.Optional("timeToSkip", _timeToSkip);
}

void LevelManager::OnCreate() {
    _instance = this;
}

void LevelManager::OnStart() {
    _mainCamera = engine::Camera::Main();
    _progress = 0;
    data::Hub::LevelProgressChanged.Raise(_progress);
    SetupLevel();
    data::Hub::LevelStarted.Add(this, &LevelManager::OnLevelStarted);
    data::Hub::LevelFailed.Add(this, &LevelManager::OnLevelFailed);
    data::Hub::Revive.Add(this, &LevelManager::OnRevive);
    data::Hub::BoosterPickup.Add(this, &LevelManager::OnBoosterPickup);
    data::Hub::FPSCounted.Add(this, &LevelManager::OnFpsCounted);
}

void LevelManager::OnDestroy() {
    data::HubEventBase::RemoveAllOf(this);
    if (PlayerController* player = _player.TryGet()) player->ControlPointReached.RemoveAll(this);
    foundation::StopFixedUpdate(*this);
}

bool LevelManager::CurrentControlPointIsFinish() const {
    // With 4 points, index 3 is the finish: 4 == 3 + 1.
    return static_cast<int32_t>(_controlPoints.size()) == _currentControlPointIndex + 1;
}

// ---- Set-up and warm-up ----

void LevelManager::SetupLevel() {
    _player = FindPlayer();
    if (PlayerController* player = _player.TryGet()) {
        player->SetLevelSpline(_spline.TryGet());
        player->ControlPointReached.Add(this, &LevelManager::OnControlPointReached);
    }
    std::vector<ControlPoint*> points;
    _spline->Owner().GetComponentsInChildren(points);
    const data::GameSettings* settings = data::GameSettings::Instance();
    // A PassiveLevelsCount of 2 makes visual levels 0 and 1 passive; without settings none is.
    const bool passive = settings && PlayerProfile::VisualLevelIndex() < settings->PassiveLevelsCount();
    for (ControlPoint* point : points) {
        point->Init(_player.TryGet(), _mainCamera.TryGet());
        point->SetIsPassive(passive);
        point->Passed.Add(this, &LevelManager::OnControlPointPassed);
        _controlPoints.emplace_back(point);
    }
    SetCurrentControlPoint(0);
    // Kinematic state is off during the warm-up so that bodies can settle; OnSystemFixedUpdate
    // turns it on after _timeToSkip. With AllPlatformsPhysics the warm-up is not timed and
    // _skippingTime stays true until OnLevelStarted.
    SwitchAll(false, false);
    _timeSkipped = 0;
    _skippingTime = true;
    if (!AllPlatformsPhysics()) foundation::StartFixedUpdate(*this);
}

void LevelManager::OnSystemFixedUpdate(float deltaTime) {
    _timeSkipped += deltaTime;
    if (_timeSkipped < _timeToSkip) return;
    _skippingTime = false;
    foundation::StopFixedUpdate(*this);
    SwitchAll(true, false);
}

void LevelManager::SwitchAll(bool state, bool switchRopePhysics, int32_t from) {
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < _controlPoints.size(); ++i)
        if (ControlPoint* point = _controlPoints[i].TryGet())
            point->SwitchKinematicStateCPObjects(state, switchRopePhysics);
}

void LevelManager::SetCurrentControlPoint(int32_t index) {
    if (_controlPoints.empty()) return;
    _currentControlPointIndex = std::clamp(index, 0, static_cast<int32_t>(_controlPoints.size()) - 1);
    _currentControlPoint = _controlPoints[static_cast<size_t>(_currentControlPointIndex)];
    data::Hub::ControlPointChanged.Raise(_currentControlPoint);
    // In a level of one point this is raised already during set-up.
    if (CurrentControlPointIsFinish()) data::Hub::LastEnemyPlatformCompleted.Raise();
}

// ---- Play ----

void LevelManager::OnLevelStarted() {
    // True when play begins before the warm-up ran out, and on the first start with
    // AllPlatformsPhysics. Without that option the later points freeze here; index 0 is left out
    // because StartLevel is about to free it.
    if (_skippingTime) {
        foundation::StopFixedUpdate(*this);
        if (AllPlatformsPhysics())
            SwitchAll(false, true);
        else
            SwitchAll(true, false, 1);
        _skippingTime = false;
    }
    Start(StartLevel());
}

engine::Routine LevelManager::StartLevel() {
    if (PlayerController::IsOrangeAirHandActive())
        for (const engine::Ref<ControlPoint>& point : _controlPoints)
            if (point) point->ActivateExtraEnemies();
    data::Hub::OnLevelInitialized.Raise(engine::Ref<LevelManager>(this));
    co_await engine::Seconds(_startLevelDelay);
    ControlPoint* current = _currentControlPoint.TryGet();
    if (!current) co_return;
    current->Activate();
    if (AllPlatformsPhysics()) {
        foundation::StopFixedUpdate(*this);
        SwitchAll(false, true);
    } else if (ControlPoint* still = _currentControlPoint.TryGet()) {
        still->SwitchKinematicStateCPObjects(false, true);
    }
}

void LevelManager::OnControlPointPassed(engine::Ref<ControlPoint> point) {
    // Each point is heard once, so a repeated Passed from it does not move the level on again.
    if (ControlPoint* passed = point.TryGet()) passed->Passed.Remove(this, &LevelManager::OnControlPointPassed);
    if (_levelFailed) return;
    if (CurrentControlPointIsFinish()) {
        data::Hub::PlayerFinished.Raise();
        return;
    }
    Start(ContinueAfterDelay());
}

engine::Routine LevelManager::ContinueAfterDelay() {
    // A second point passed during the wait starts a routine that ends here, so the index moves by
    // one only.
    if (_continueInProcess) co_return;
    _continueInProcess = true;
    co_await engine::Seconds(_continueDelay);
    // k passed points of n give k / (n - 1): a running sum of 1 / (n - 1) would stop short of 1.
    const auto stops = static_cast<float>(std::max<size_t>(_controlPoints.size() - 1, 1));
    // With 5 points, leaving index 0 gives 1 / 4 and leaving index 3 gives 4 / 4. It is worked out
    // before SetCurrentControlPoint moves the index.
    _progress = std::min(static_cast<float>(_currentControlPointIndex + 1) / stops, 1.0f);
    data::Hub::LevelProgressChanged.Raise(_progress);
    SetCurrentControlPoint(_currentControlPointIndex + 1);
    data::Hub::PlatformChangeStart.Raise(_currentControlPoint);
    if (ControlPoint* next = _currentControlPoint.TryGet()) next->ToggleContent(true);
    if (PlayerController* player = _player.TryGet()) player->ContinueMovement();
    _continueInProcess = false;
}

void LevelManager::OnControlPointReached(engine::Ref<ControlPoint> point) {
    PlayerController* player = _player.TryGet();
    // A point other than the current one is just on the way: the player runs on and it is not
    // activated.
    if (point != _currentControlPoint) {
        if (player) player->ContinueMovement();
        return;
    }
    // Both are taken before the raise and Activate, so the steps below still speak of the point
    // that was reached.
    const bool finish = CurrentControlPointIsFinish();
    const int32_t index = _currentControlPointIndex;
    data::Hub::PlatformChangeEnd.Raise(finish);
    point->Activate();
    if (!AllPlatformsPhysics())
        if (ControlPoint* reached = point.TryGet()) reached->SwitchKinematicStateCPObjects(false, true);
    // Content is cleared one point behind the player: of 4 points, reaching index 1 clears 0,
    // reaching 2 clears 1, and reaching the finish keeps 2.
    if (!finish && index > 0)
        if (ControlPoint* before = _controlPoints[static_cast<size_t>(index - 1)].TryGet()) before->DestroyContent();
}

void LevelManager::OnLevelFailed() {
    // Set even with no current point, since OnControlPointPassed reads it to keep the level from
    // advancing. At the finish nothing is paused.
    _levelFailed = true;
    ControlPoint* current = _currentControlPoint.TryGet();
    if (!current || CurrentControlPointIsFinish()) return;
    current->SetPaused(true);
    for (const engine::Ref<enemies::Enemy>& enemy : current->AllEnemies())
        if (enemy) enemy->StopMovement();
}

void LevelManager::OnRevive() {
    _levelFailed = false;
    if (ControlPoint* current = _currentControlPoint.TryGet()) current->Rewind();
}

void LevelManager::OnBoosterPickup(data::Feature) {
    // The picked feature itself is not looked at: the extra enemies that StartLevel wakes for the
    // orange air hand are turned off whenever that hand is not active.
    if (PlayerController::IsOrangeAirHandActive()) return;
    for (const engine::Ref<ControlPoint>& point : _controlPoints)
        if (point) point->DeactivateExtraEnemies();
}

void LevelManager::OnFpsCounted(int32_t fps) {
    // Reported numbers count from 1 and stored indices from 0: level 0 at index 2 is sent as 1 and
    // 3.
    data::Hub::Analytics::LevelFpsCP.Raise(PlayerProfile::LocationLevelIndex() + 1, _currentControlPointIndex + 1, fps);
}

// ---- Analytics marks ----

void LevelManager::TrackEnterCP() {
    if (!PlayerProfile::IsNewPlayer() || PlayerProfile::ActualLocationIndex() != 0) return;
    const int32_t level = PlayerProfile::LocationLevelIndex();
    auto& tracked = PlayerProfile::TrackedLevelsOfFirstLocation_TrackedLvlCPs()[level];
    if (tracked.Contains(_currentControlPointIndex)) return;
    data::Hub::Analytics::LevelEnterCP.Raise(level + 1, _currentControlPointIndex + 1);
    tracked.Add(_currentControlPointIndex);
    data::Hub::CountFPS.Raise();
}

void LevelManager::TrackLevelWin() {
    if (!PlayerProfile::IsNewPlayer() || PlayerProfile::ActualLocationIndex() != 0) return;
    const int32_t level = PlayerProfile::LocationLevelIndex();
    // Add gives false for a level already in the set, so a level won again is not marked twice.
    if (!PlayerProfile::TrackedLevelsOfFirstLocation_Win().Add(level)) return;
    data::Hub::Analytics::LevelWinCP.Raise(level + 1, _currentControlPointIndex + 1);
}

void LevelManager::TrackLevelFailed() {
    if (!PlayerProfile::IsNewPlayer() || PlayerProfile::ActualLocationIndex() != 0) return;
    const int32_t level = PlayerProfile::LocationLevelIndex();
    // Failures have a set of their own, so one level can carry both a win and a loss mark.
    if (!PlayerProfile::TrackedLevelsOfFirstLocation_Fail().Add(level)) return;
    data::Hub::Analytics::LevelLoseCP.Raise(level + 1, _currentControlPointIndex + 1);
}

}  // namespace levels
