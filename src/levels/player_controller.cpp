/*
 * Turns hub events, spline knots and profile changes into what the player's rig does: ride, stop,
 * look and hold hands. Passing a knot with a ControlPoint sets the speed to zero and, once the
 * turn is done, raises ControlPointReached; the rider then stays put until ContinueMovement is
 * called. Hand changes run through the profile: boosters write ids into the selection, and the
 * hand-changed handlers pass them to ChooseHand, which switches the slots. The booster flags and
 * the two saved ids decide whose hands a pause, a profile write or a level change must see, so ids
 * are saved before the flags change and restored before they are cleared.
 */
#include "levels/player_controller.h"

#include "data/debug_options.h"
#include "data/hub.h"
#include "data/hub_event.h"
#include "data/player_profile.h"
#include "data/skins_manager.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "hands/hand_controller.h"
#include "hands/rope/parent_rope_dynamic_point.h"
#include "levels/control_point.h"

#include <cmath>

namespace levels {
namespace {

using data::PlayerProfile;

constexpr float kStopAngle = 5.0f;  ///< Degrees between the rider and the path at which a stop is reported.

// The dot of two unit quaternions is the cosine of half the angle between them, hence the
// doubling: a quarter turn gives 0.7071, acos gives 45 degrees, the result is 90. The absolute
// value is needed because q and -q are the same rotation and would otherwise measure up to 360
// degrees apart.
float AngleBetween(const engine::Quat& a, const engine::Quat& b) {
    const float dot = std::abs(glm::dot(a, b));
    // Nearly equal rotations, under about 0.16 degrees apart, count as zero. Rounding can also
    // push the dot just above 1, where acos would return NaN.
    if (dot > 0.999999f) return 0.0f;
    return 2.0f * std::acos(std::min(dot, 1.0f)) * engine::kRadToDeg;
}

}  // namespace

void PlayerController::Describe(engine::Fields& fields) {
    fields.Required("eyes", _eyes);
    fields.Required("splineController", _splineController);
    fields.Optional("movementSpeed", _movementSpeed);
    fields.Optional("leftHands", _leftHands);
    fields.Optional("rightHands", _rightHands);
    fields.Required("handsParent", _handsParent);
    fields.Optional("finalHandsMove", _finalHandsMove);
    fields.Optional("finalHandsMoveDuration", _finalHandsMoveDuration);
    fields.Optional("lBoosterVfx", _lBoosterVfx);
    fields.Optional("rBoosterVfx", _rBoosterVfx);
    fields.Optional("duration", _duration);
    fields.Optional("startScale", _startScale);
    fields.Optional("thankYouAudio", _thankYouAudio);
    fields.Optional("useAddHand", _useAddHand);
}

void PlayerController::OnCreate() {
    using data::Hub;
    Hub::LoadLevel.Add(this, &PlayerController::OnLoadLevel);
    Hub::FinishAnimationStarted.Add(this, &PlayerController::OnFinishAnimationStarted);
    Hub::LevelGenerationStarted.Add(this, &PlayerController::OnLevelGenerationStarted);
    Hub::LevelStarted.Add(this, &PlayerController::OnLevelStarted);
    Hub::Profile::RightHandChanged.Add(this, &PlayerController::OnRightHandChanged);
    Hub::Profile::LeftHandChanged.Add(this, &PlayerController::OnLeftHandChanged);
    Hub::Profile::SelectedSkinChanged.Add(this, &PlayerController::OnSelectedSkinChanged);
    Hub::BoosterPickup.Add(this, &PlayerController::OnBoosterPickup);
    Hub::BoosterOwned.Add(this, &PlayerController::OnBoosterOwned);
    Hub::RequestLobbyTransition.Add(this, &PlayerController::OnRequestLobbyTransition);
    Hub::SwitchPlayerHands.Add(this, &PlayerController::OnSwitchPlayerHands);
    Hub::SigmaGuardSceneActivated.Add(this, &PlayerController::OnSigmaGuardSceneActivated);
    engine::Application::PauseChanged.Add(this, &PlayerController::OnPause);
    data::PlayerProfile::Writing.Listen(this, [this](data::PlayerData& record) {
        // A booster's hands are lent for one level: the saved selection is always the player's own.
        if (!BoosterIsTemporary()) return;
        // Only the record being written is changed. The live selection keeps the booster's ids, so
        // a save in mid-level does not switch the hands on screen.
        record.SelectedLeftHandId = _selectedLHand;
        record.SelectedRightHandId = _selectedRHand;
    });
    InitHands();
    _splineController->KnotPassed.Add(this, &PlayerController::OnKnotPassed);
    foundation::StartFixedUpdate(*this);
    foundation::StartLateUpdate(*this);
}

void PlayerController::OnStart() {
    SetHandSkins();
}

// Undoes what OnCreate registered; a listener added there on a new source needs its removal here.
// The follower is fetched with TryGet because it may already be gone when the rig is destroyed.
void PlayerController::OnDestroy() {
    data::HubEventBase::RemoveAllOf(this);
    engine::Application::PauseChanged.RemoveAll(this);
    data::PlayerProfile::Writing.RemoveAll(this);
    if (engine::SplineFollower* follower = _splineController.TryGet()) follower->KnotPassed.RemoveAll(this);
    foundation::StopFixedUpdate(*this);
    foundation::StopLateUpdate(*this);
}

// ---- Riding ----

bool PlayerController::IsMoving() const {
    // Speed is the only riding state, so this turns false as soon as a knot stops the rider, even
    // while CheckDirection is still waiting for the turn.
    return _splineController->Speed() != 0.0f;
}

engine::Vec3 PlayerController::Position() const {
    return _splineController->Transform().Position();
}

engine::Vec3 PlayerController::Forward() const {
    return _eyes->Transform().Forward();
}

engine::Transform* PlayerController::Eyes() const {
    engine::SceneObject* eyes = _eyes.TryGet();
    return eyes ? &eyes->Transform() : nullptr;
}

// Looks at the profile's selection rather than the active slots, so an id counts as soon as it is
// selected. The match is case-sensitive and may be anywhere in the id.
bool PlayerController::IsOrangeAirHandActive() {
    return PlayerProfile::SelectedLeftHandId().find("AirHand") != std::string::npos ||
           PlayerProfile::SelectedRightHandId().find("AirHand") != std::string::npos;
}

void PlayerController::SetLevelSpline(engine::Spline* spline) {
    PauseMovement();
    // A wait left over from the previous path would otherwise report its old control point during
    // the new level.
    _checkDirection.Stop();
    engine::SplineFollower& follower = *_splineController;
    follower.SetSpline(spline);
    follower.SetRelativePosition(0.0f);
    // The speed is still zero from PauseMovement, so playing does not move the rider before
    // ContinueMovement.
    follower.Play();
    if (spline && spline->KnotCount() > 0)
        follower.Transform().SetRotation(spline->RotationAt(spline->KnotDistance(0)));
    // Without this the eyes would keep the old level's position until the next physics step or
    // late update.
    TranslateEyes();
    // A new level opens behind the curtain on a cut: no blend from where the last level's finish left the camera,
    // which would keep the first fight out of view for a moment. The brain takes the rider's camera back at the
    // next camera step, so the blend is cut after that.
    engine::Timers::NextFrame(*this, [] {
        if (MainCameraInstance* main = MainCameraInstance::Instance())
            if (engine::CameraBrain* brain = main->CameraBrain()) brain->ClearBlend();
    });
}

void PlayerController::PauseMovement() {
    _splineController->SetSpeed(0.0f);
}

void PlayerController::ContinueMovement() {
    _splineController->SetSpeed(_movementSpeed);
}

// Knots without a ControlPoint are ridden through at full speed. At the others the rider stops
// first, and the report follows either at once or after the turn.
void PlayerController::OnKnotPassed(int knot) {
    engine::Spline* spline = _splineController->GetSpline();
    if (!spline) return;
    ControlPoint* point = spline->Knot(knot).GetComponent<ControlPoint>();
    if (!point) return;
    PauseMovement();
    const engine::Quat target = spline->RotationAt(spline->KnotDistance(knot));
    // With no further knot there is no onward path to turn to, so the last stop is reported
    // without waiting for the angle.
    if (spline->NextKnot(knot) < 0) {
        ControlPointReached.Raise(engine::Ref<ControlPoint>(point));
        return;
    }
    _checkDirection.Stop();
    _checkDirection = Start(CheckDirection(point, target));
}

// Only watches the rotation and does not turn the rider itself. A rider 40 degrees off is checked
// again each frame and reported at 5 degrees or less; one already that close waits for no frame.
// The point is held by Ref because it can be destroyed during the wait, in which case nothing is
// raised.
engine::Routine PlayerController::CheckDirection(engine::Ref<ControlPoint> point, engine::Quat target) {
    while (AngleBetween(_splineController->Transform().Rotation(), target) > kStopAngle) co_await engine::NextFrame();
    if (point) ControlPointReached.Raise(point);
}

void PlayerController::OnSystemFixedUpdate(float) {
    TranslateEyes();
    if (!_skipFramesBeforeChange) return;
    ++_framesSkipped;
    // A pickup sets the counter to 0, so with 5 steps to skip the hands arrive on the fifth
    // physics step after it. The flag is cleared before the arrival so that it happens once per
    // pickup.
    if (_framesSkipped != _framesToSkip) return;
    _skipFramesBeforeChange = false;
    BoosterHandsArrive();
}

// The view follows the rider's heading but not its slope: a forward of (0, 0.6, 0.8) on a climb
// becomes (0, 0, 1).
void PlayerController::TranslateEyes() {
    engine::SceneObject* eyes = _eyes.TryGet();
    if (!eyes) return;
    const engine::Transform& rider = _splineController->Transform();
    engine::Vec3 forward = rider.Forward();
    forward.y = 0.0f;
    eyes->Transform().SetPosition(rider.Position());
    // On a vertical stretch the flattened direction is close to zero and normalising it would give
    // NaN, so the eyes keep their last rotation.
    if (glm::dot(forward, forward) > 1e-8f)
        eyes->Transform().SetRotation(engine::LookRotation(glm::normalize(forward)));
}

// ---- Hand slots ----

void PlayerController::InitHands() {
    for (auto* side : {&_leftHands, &_rightHands})
        for (const engine::Ref<hands::HandController>& slot : *side) {
            if (!slot) continue;
            slot->Init();
            slot->ResetAim();
            slot->ToggleHandType(_useAddHand);
        }
}

// Dresses the hidden slots as well, so a hand chosen later already wears its skin. Without a skins
// manager the slots stay as they are.
void PlayerController::SetHandSkins() {
    data::SkinsManager* skins = data::SkinsManager::Instance();
    if (!skins) return;
    for (auto* side : {&_leftHands, &_rightHands})
        for (const engine::Ref<hands::HandController>& slot : *side)
            if (slot && slot->HasSkins()) slot->SetHandSkin(skins->GetSkinSelectionData(slot->HandId()).SkinId);
}

void PlayerController::ChooseLeftHand(const std::string& id) {
    ChooseHand(_leftHands, _activeLHand, id, true);
}

void PlayerController::ChooseRightHand(const std::string& id) {
    ChooseHand(_rightHands, _activeRHand, id, false);
}

// Walks all slots of one side, switching the matching one on and the rest off. With slots A, B, C
// and A active, choosing B turns A off, makes B active and turns it on, then turns C off. An id
// that matches no slot turns the whole side off and leaves `active` as it was. Null slots are
// skipped.
void PlayerController::ChooseHand(std::vector<engine::Ref<hands::HandController>>& slots,
                                  engine::Ref<hands::HandController>& active, const std::string& id, bool left) {
    // A hand that leaves lets go of what it holds: the reset below only forgets it, and an enemy left jointed to a
    // switched-off hand could never die, so its stop could never be won. A booster arrives five steps after its
    // pickup released the hands, and a hand may take hold again in between.
    if (hands::HandController* leaving = active.TryGet(); leaving && leaving->HandId() != id) leaving->ResetRopeGrab();
    for (const engine::Ref<hands::HandController>& slotRef : slots) {
        hands::HandController* slot = slotRef.TryGet();
        if (!slot) continue;
        if (hands::HandController* current = active.TryGet()) current->ResetRopeHand();
        const bool match = slot->HandId() == id;
        if (match) {
            // Must run before `active` is overwritten, or the old hand could no longer be reached.
            // When the same id is chosen again, previous and slot are one hand: it is switched off
            // here and set up afresh below.
            if (hands::HandController* previous = active.TryGet()) {
                previous->ForceToggleHandState(false);
                if (hands::ParentRopeDynamicPoint* anchor = previous->GetParentRopeDynamicPoint())
                    anchor->ForceDisable();
            }
            active = slotRef;
            const data::RirirHandType type = left ? PlayerProfile::GetLeftRirirHandTypeByHandId(id)
                                                  : PlayerProfile::GetRightRirirHandTypeByHandId(id);
            slot->ToggleHandType(type == data::RirirHandType::Additional ||
                                 data::DebugOptions::Current().BoosterAddMech);
            slot->ResetRopeHand();
        }
        slot->Owner().SetActive(match);
        hands::ParentRopeDynamicPoint* anchor = slot->GetParentRopeDynamicPoint();
        // A hand with a rope anchor gets control only in the callback given to Enable; other slots
        // are set directly. The callback holds a Ref, since the hand may be gone by the time it
        // runs.
        if (match && anchor) {
            anchor->Enable([slotRef] {
                if (hands::HandController* chosen = slotRef.TryGet()) {
                    chosen->ToggleControl(true);
                    chosen->ResetAim();
                }
            });
        } else {
            slot->ToggleControl(match);
            slot->ResetAim();
            slot->ForceToggleHandState(match);
        }
    }
}

void PlayerController::ChooseHands() {
    ChooseRightHand(PlayerProfile::SelectedRightHandId());
    ChooseLeftHand(PlayerProfile::SelectedLeftHandId());
}

void PlayerController::ShowHands() {
    if (engine::SceneObject* parent = _handsParent.TryGet()) {
        // A slide still running from HideHands would carry the hands away again after the position
        // is reset.
        engine::Tweens::KillOf(*parent);
        parent->Transform().SetLocalPosition(engine::Vec3(0.0f));
    }
    ChooseHands();
}

void PlayerController::HideHands() {
    if (hands::HandController* left = _activeLHand.TryGet()) left->ResetRopeHand();
    if (hands::HandController* right = _activeRHand.TryGet()) right->ResetRopeHand();
    Start(HideHandsRoutine());
}

// The slide and the loss of control wait for the end of the frame, while the ropes were already
// reset in HideHands. Control is taken from every slot, not just the active pair.
engine::Routine PlayerController::HideHandsRoutine() {
    co_await engine::EndOfFrame();
    if (engine::SceneObject* parent = _handsParent.TryGet())
        engine::Tweens::LocalMove(parent->Transform(), _finalHandsMove, _finalHandsMoveDuration);
    for (auto* side : {&_rightHands, &_leftHands})
        for (const engine::Ref<hands::HandController>& slot : *side)
            if (slot) slot->ToggleControl(false);
}

// ---- Boosters ----

void PlayerController::OnBoosterPickup(data::Feature feature) {
    _feature = feature;
    // A second booster in the same level keeps the ids saved at the first: those are still the player's own.
    if (!BoosterIsTemporary()) {
        _selectedLHand = PlayerProfile::SelectedLeftHandId();
        _selectedRHand = PlayerProfile::SelectedRightHandId();
    }
    // Set only after the ids are saved, because BoosterIsTemporary reads this flag and would skip
    // the saving. Picking up booster X and then Y keeps the ids from before X; after an owned
    // booster, its ids are saved as the player's own.
    _pickedBooster = true;
    _boosterOwned = false;
    if (hands::HandController* left = _activeLHand.TryGet()) left->ResetRopeGrab();
    if (hands::HandController* right = _activeRHand.TryGet()) right->ResetRopeGrab();
    // A second pickup during the countdown starts it again from zero.
    _framesSkipped = 0;
    _skipFramesBeforeChange = true;
}

void PlayerController::BoosterHandsArrive() {
    ReturnBoosterHands();
    GrowBoosterVfx(_lBoosterVfx.TryGet());
    GrowBoosterVfx(_rBoosterVfx.TryGet());
    if (_thankYouAudio) foundation::AudioEventExt::PoolPlay(*_thankYouAudio);
}

// Grows the effect evenly from nothing to the x part of _startScale, then hides it and restores
// the full scale. The callback captures a Ref and a copy of the scale, so it needs neither the rig
// nor a living effect.
void PlayerController::GrowBoosterVfx(engine::SceneObject* vfx) {
    if (!vfx) return;
    engine::Ref<engine::SceneObject> effect(vfx);
    const engine::Vec3 rest = _startScale;
    vfx->Transform().SetLocalScale(engine::Vec3(0.0f));
    vfx->SetActive(true);
    engine::Tweens::Scale(vfx->Transform(), _startScale.x, _duration).OnComplete([effect, rest] {
        if (engine::SceneObject* done = effect.TryGet()) {
            done->SetActive(false);
            done->Transform().SetLocalScale(rest);
        }
    });
}

// Callers check BoosterIsTemporary first; before the first pickup the saved ids are empty and
// would overwrite the selection.
void PlayerController::RestoreOwnHands() {
    PlayerProfile::SetSelectedRightHandId(_selectedRHand);
    PlayerProfile::SetSelectedLeftHandId(_selectedLHand);
}

// A feature may fill just one side: with no SecondHand, the right selection stays as it is.
void PlayerController::ReturnBoosterHands() {
    if (_feature.FirstHand) PlayerProfile::SetSelectedLeftHandId(_feature.FirstHand->Id());
    if (_feature.SecondHand) PlayerProfile::SetSelectedRightHandId(_feature.SecondHand->Id());
}

void PlayerController::OnBoosterOwned(data::Feature feature) {
    // Set before the ids so that a profile write from here on keeps the booster's hands instead of
    // replacing them with the saved ones.
    _boosterOwned = true;
    if (feature.FirstHand) PlayerProfile::SetSelectedLeftHandId(feature.FirstHand->Id());
    if (feature.SecondHand) PlayerProfile::SetSelectedRightHandId(feature.SecondHand->Id());
}

// While paused the live selection holds the player's own ids, and resuming puts the booster's
// back. An owned booster is left alone both ways.
void PlayerController::OnPause(bool paused) {
    if (!BoosterIsTemporary()) return;
    if (paused)
        RestoreOwnHands();
    else
        ReturnBoosterHands();
}

// ---- Hub handlers ----

void PlayerController::OnLoadLevel() {
    // The flags stay set here, so the booster still counts as temporary until OnLevelStarted or a
    // lobby transition clears it.
    if (BoosterIsTemporary()) RestoreOwnHands();
    for (auto* side : {&_rightHands, &_leftHands})
        for (const engine::Ref<hands::HandController>& slot : *side)
            if (slot) slot->ResetAim();
}

void PlayerController::OnFinishAnimationStarted() {
    HideHands();
}

void PlayerController::OnLevelGenerationStarted(engine::Ref<data::LevelData>) {
    ShowHands();
}

// Clears the flags without restoring any ids. The player's own must be back in the selection by
// now, since the save listener no longer replaces them.
void PlayerController::OnLevelStarted() {
    _pickedBooster = false;
    _boosterOwned = false;
}

void PlayerController::OnRightHandChanged(const std::string& id) {
    ChooseRightHand(id);
}

void PlayerController::OnLeftHandChanged(const std::string& id) {
    ChooseLeftHand(id);
}

void PlayerController::OnSelectedSkinChanged(data::SkinSelectionData selection) {
    for (auto* side : {&_leftHands, &_rightHands})
        for (const engine::Ref<hands::HandController>& slot : *side)
            if (slot && slot->HandId() == selection.EntityId && slot->HasSkins()) {
                slot->SetHandSkin(selection.SkinId);
                // Leaves only the current side's loop, so a hand id present on both sides gets the
                // new skin on each.
                break;
            }
}

void PlayerController::OnRequestLobbyTransition() {
    // Has to come before the flag is cleared, or BoosterIsTemporary would be false and the
    // booster's hands would stay selected.
    if (BoosterIsTemporary()) RestoreOwnHands();
    _pickedBooster = false;
}

void PlayerController::OnSwitchPlayerHands(bool show) {
    if (show)
        ShowHands();
    else
        HideHands();
}

// Puts the rider at its parent's origin with no rotation (the quaternion's w comes first) and
// turns the eyes to world forward. The eyes are set directly so that they match at once;
// TranslateEyes goes on placing them on the rider afterwards.
void PlayerController::OnSigmaGuardSceneActivated() {
    engine::Transform& rider = _splineController->Transform();
    rider.SetLocalPosition(engine::Vec3(0.0f));
    rider.SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (engine::SceneObject* eyes = _eyes.TryGet()) {
        eyes->Transform().SetLocalPosition(engine::Vec3(0.0f));
        eyes->Transform().SetRotation(engine::LookRotation(engine::axis::Forward));
    }
}

}  // namespace levels
