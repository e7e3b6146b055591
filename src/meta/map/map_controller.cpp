/*
 * Drives the level map: it sets up level and gate buttons, refreshes their state on each opening,
 * scrolls to the player's place and turns clicks into profile changes and Hub requests. Choices
 * are written to PlayerProfile before RequestLobbyTransition is raised, so that its listeners read
 * the new values. A jump to a gate is a chain: the map opens and scrolls, the marker walks, a
 * timer runs, then the guard load is requested and the map closes. OnScrollMovementEnded and
 * walkPending tie these steps together.
 */
#include "meta/map/map_controller.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/log.h"
#include "engine/ui/ui_system.h"

#include <fmt/format.h>

#include <algorithm>

namespace meta {

using data::Hub;
using data::MapLevelButtonState;
using data::PlayerProfile;

namespace {

/// (p - a) / (b - a) clamped to 0..1; 0 when a equals b.
float InverseLerp(float a, float b, float p) {
    if (a == b) return 0;
    return std::clamp((p - a) / (b - a), 0.0f, 1.0f);
}

}  // namespace

void MapController::Describe(engine::Fields& fields) {
    fields.Required("mapScroll", mapScroll);
    fields.Required("mapRoot", mapRoot);
    fields.Required("closeBtn", closeBtn);
    fields.Optional("moveCurves", moveCurves);
    fields.Optional("scrollDuration", scrollDuration);
    fields.Required("scrollCG", scrollCG);
    fields.Required("lvlsCompletedTxt", lvlsCompletedTxt);
    fields.Required("mapSegments", mapSegments);
    fields.Required("locationsOrder", locationsOrder);
    fields.Optional("randomLvlBtn", randomLvlBtn);
    fields.Required("sigmaGuardBtns", sigmaGuardBtns);
    fields.Required("mapPlayer", mapPlayer);
    fields.Required("locations", locations);
    fields.Required("delayBeforeGuardLoadMs", delayBeforeGuardLoadMs);
    fields.Optional("skipFramesBeforeHide", skipFramesBeforeHide);
}

void MapController::OnCreate() {
    Hub::ToggleMap.Add(this, &MapController::Toggle);
    Hub::MissionPopupPlayClicked.Add(this, &MapController::OnPopupPlayClicked);
    closeBtn->Clicked.Add(this, &MapController::OnClosedBtnClicked);
    if (MapLevelButton* random = randomLvlBtn.TryGet()) random->Owner().SetActive(false);
    SetupSigmaBtns();
    SetupMap();
    // Raised after Toggle is subscribed, so the map hides itself through the same event that other
    // listeners hear.
    Hub::ToggleMap.Raise(false);
    Hub::RequestLobbyTransition.Add(this, &MapController::OnLobbyTransition);
    Hub::MapJumpToGuard.Add(this, &MapController::OnMapJumpToGuard);
    Hub::SigmaGuardSceneDeactivated.Add(this, &MapController::OnSigmaGuardSceneDeactivated);
    Hub::SigmaGuardSceneActivated.Add(this, &MapController::OnSigmaGuardSceneActivated);
}

void MapController::OnDestroy() {
    Hub::ToggleMap.RemoveAll(this);
    Hub::MissionPopupPlayClicked.RemoveAll(this);
    Hub::RequestLobbyTransition.RemoveAll(this);
    Hub::MapJumpToGuard.RemoveAll(this);
    Hub::SigmaGuardSceneDeactivated.RemoveAll(this);
    Hub::SigmaGuardSceneActivated.RemoveAll(this);
    // The timer's callback uses this object, so it must not outlive it.
    guardLoadTimer.Dispose();
}

// Gives buttons to gates in location order: if locations 1 and 3 have a gate, they take buttons 0
// and 1. Locations without a gate use up no button. When the buttons run out, the error is logged
// and the remaining gates get none.
void MapController::SetupSigmaBtns() {
    const data::LocationOrderConfig& order = *locations;
    size_t next = 0;
    for (int32_t i = 0; i < order.LocationsCount(); ++i) {
        const data::LocationConfig& location = order.GetLocation(i);
        if (!location.HasSigmaGuard() || !location.SigmaGuardLocation()) continue;
        if (next >= sigmaGuardBtns.size()) {
            engine::Log::Error("MapController:: ({}) has no guard button for the gate of location {}", Owner().Name(),
                               i);
            return;
        }
        MapLevelButton& button = *sigmaGuardBtns[next++];
        button.OnClicked = [this](int32_t level, int32_t location, int32_t shift) {
            OnSigmaGuardBtnClicked(level, location, shift);
        };
        button.SetLevelIndex(0);
        // The button carries the index of the guard's own location, not of the location it was
        // found on. GetSigmaGuardButton and UpdateMap rely on this.
        button.SetLocationIndex(order.GetLocationIndex(location.SigmaGuardLocation()));
    }
}

void MapController::SetupMap() {
    const auto onClick = [this](int32_t level, int32_t location, int32_t shift) {
        OnLvlBtnClicked(level, location, shift);
    };
    // A segment's place in the list is its location index; MoveTolevel uses the same rule, so the
    // order of the list matters.
    for (size_t k = 0; k < mapSegments.size(); ++k) {
        const int32_t location = static_cast<int32_t>(k);
        mapSegments[k]->SetupSegment(onClick, location, locations->GetLocationsShiftIndex(location));
    }
}

// ---- Showing ----

void MapController::Toggle(bool state) {
    if (mapRoot->ActiveSelf() != state) mapRoot->SetActive(state);
    if (state) {
        lvlsCompletedTxt->SetContent(fmt::format("lvls completed: {0}", PlayerProfile::VisualLevelIndex()));
        // The marker and the scroll read where the buttons are: lay the freshly shown map out first.
        engine::Ui::Layout();
        UpdateMap();
    } else if (isMovingToPlayerPos) {
        // Clearing the flag lets the next opening start a new scroll, as MoveToPlayerPos does
        // nothing while it is set.
        foundation::StopUpdate(*this);
        isMovingToPlayerPos = false;
    }
}

void MapController::UpdateMap() {
    for (engine::Ref<MapSegment>& segment : mapSegments) {
        segment->UpdateButtonsState();
        segment->UpdateButtonsInteractionState(setPlayerToSigmaBtn);
    }
    if (PlayerProfile::MapTutorialPassed()) {
        MapLevelButton* button = nullptr;
        if (setPlayerToSigmaBtn)
            MoveToSigmaGuardButton(PlayerProfile::CurrentSigmaLocation, button);
        else
            MoveTolevel(PlayerProfile::ActualLocationIndex(), PlayerProfile::LocationLevelIndex(), button);
    }
    data::LocationOrderConfig& order = *locations;
    for (engine::Ref<MapLevelButton>& ref : sigmaGuardBtns) {
        MapLevelButton& button = *ref;
        const bool paid = PlayerProfile::PurchasedLocations().Contains(button.LocationIndex());
        // Equal values mean a mismatch, a paid gate still shown or an unpaid one hidden; only then
        // is the object switched.
        if (button.Owner().ActiveSelf() == paid) button.Owner().SetActive(!paid);
        MapLevelButtonState state = MapLevelButtonState::Locked;
        int32_t parent = -1;
        // A gate opens only when its parent location is finished: with 10 levels there, 10 passed
        // make it Active and 9 leave it Locked. No parent or no record also leaves it Locked.
        if (order.GetSigmaGuardParentLocation(button.LocationIndex(), parent)) {
            const auto record = PlayerProfile::PassedLevels().find(parent);
            if (record != PlayerProfile::PassedLevels().end() && record->second == order.GetLocationLevels(parent))
                state = MapLevelButtonState::Active;
        }
        button.UpdateButtonState(state);
    }
}

// The marker is placed by local position, so the target's world point is converted to the space of
// the marker's parent. Without a parent, local and world are the same.
engine::Vec3 MapController::InMarkerSpace(const engine::RectTransform& target) const {
    const engine::Transform& marker = mapPlayer->Owner().Transform();
    const engine::Vec3 world = target.Owner().Transform().Position();
    const engine::Transform* parent = marker.Parent();
    return parent ? parent->InverseTransformPoint(world) : world;
}

// Puts the marker on the button at once and then starts the scroll. A level index beyond the
// location is clamped, so index 12 of 10 levels gives button 9; an unknown location leaves `btn`
// null and moves nothing.
void MapController::MoveTolevel(int32_t locationIndex, int32_t levelIndex, MapLevelButton*& btn) {
    btn = nullptr;
    if (locationIndex < 0 || locationIndex >= static_cast<int32_t>(mapSegments.size())) return;
    MapSegment& segment = *mapSegments[static_cast<size_t>(locationIndex)];
    btn = &segment.GetButton(std::clamp(levelIndex, 0, locations->GetLocationLevels(locationIndex) - 1));
    mapPlayer->Owner().Transform().SetLocalPosition(InMarkerSpace(btn->RectTr()));
    MoveToPlayerPos(btn->RectTr());
}

// Only scrolls; the marker stays where it is, since MoveMapPlayer is what walks it to a gate.
void MapController::MoveToSigmaGuardButton(int32_t locationIndex, MapLevelButton*& btn) {
    if (GetSigmaGuardButton(locationIndex, btn)) MoveToPlayerPos(btn->RectTr());
}

bool MapController::GetSigmaGuardButton(int32_t locationIndex, MapLevelButton*& btn) const {
    for (const engine::Ref<MapLevelButton>& ref : sigmaGuardBtns)
        if (MapLevelButton* button = ref.TryGet(); button && button->LocationIndex() == locationIndex) {
            btn = button;
            return true;
        }
    btn = nullptr;
    return false;
}

engine::Vec3 MapController::GetSigmaGuardButtonLocalPosition(int32_t locationIndex) const {
    MapLevelButton* button = nullptr;
    // With no such button the marker's own position is returned, so a walk there ends where it
    // began.
    if (!GetSigmaGuardButton(locationIndex, button)) return mapPlayer->Owner().Transform().LocalPosition();
    return InMarkerSpace(button->RectTr());
}

// Prepares a scroll that brings the target to the middle of the view, with dragging and input off
// so that they can't work against it. A call during a running scroll is ignored.
void MapController::MoveToPlayerPos(engine::RectTransform& target) {
    if (isMovingToPlayerPos) return;
    engine::ScrollRect& scroll = *mapScroll;
    engine::RectTransform* content = scroll.Content();
    engine::RectTransform* viewport = scroll.ViewRect();
    if (!content || !viewport) return;
    start = scroll.NormalizedPosition();
    // The target's offset from the content's lower-left corner, in the content's own units.
    const engine::Rect contentOnScreen = content->ScreenBounds();
    const engine::Vec2 units = content->Size();
    const engine::Vec2 perPixel(contentOnScreen.size.x > 0 ? units.x / contentOnScreen.size.x : 0,
                                contentOnScreen.size.y > 0 ? units.y / contentOnScreen.size.y : 0);
    // Screen bounds are in pixels and sizes in units: content 2000 units wide drawn over 1000
    // pixels has 2 units per pixel, so a target 300 pixels from its left edge is at 600.
    const engine::Vec2 p = (target.ScreenBounds().Center() - contentOnScreen.min) * perPixel;
    const engine::Vec2 view = viewport->Size();
    // The view's centre can only travel from half a view to the content's width less half a view.
    // For a view of 800, content of 2000 and p.x of 600, that is 400 to 1600, giving about 0.17;
    // targets nearer an edge clamp to 0 or 1.
    end.x = InverseLerp(view.x / 2, units.x - view.x / 2, p.x);
    end.y = InverseLerp(view.y / 2, units.y - view.y / 2, p.y);
    scrollTimePassed = 0;
    isMovingToPlayerPos = true;
    scroll.SetHorizontal(false);
    scroll.SetVertical(false);
    scroll.StopMovement();
    scrollCG->SetInteractable(false);
    foundation::StartUpdate(*this);
}

void MapController::OnSystemUpdate(float deltaTime) {
    if (!isMovingToPlayerPos) return;
    scrollTimePassed += deltaTime;
    bool completed = false;
    if (scrollTimePassed >= scrollDuration) {
        isMovingToPlayerPos = false;
        // Until the map tutorial is passed, dragging stays off even after the scroll has ended.
        const bool free = PlayerProfile::MapTutorialPassed();
        mapScroll->SetHorizontal(free);
        mapScroll->SetVertical(free);
        scrollCG->SetInteractable(true);
        completed = true;
    }
    // The last step usually overshoots, for example 1.02 of the duration; the clamps below limit
    // what the curves return, not t. A duration of 0 counts as finished instead of dividing by
    // zero.
    const float t = scrollDuration > 0 ? scrollTimePassed / scrollDuration : 1.0f;
    const float kx = std::clamp(moveCurves.horizontalCurve.Evaluate(t), 0.0f, 1.0f);
    const float ky = std::clamp(moveCurves.verticalCurve.Evaluate(t), 0.0f, 1.0f);
    // Each axis has its own curve value: from 0.2 to 0.6 with kx at 0.5, x is 0.4.
    mapScroll->SetNormalizedPosition(start + engine::Vec2(kx, ky) * (end - start));
    if (completed && OnScrollMovementEnded) OnScrollMovementEnded();
}

// ---- Buttons ----

void MapController::OnLvlBtnClicked(int32_t levelIndex, int32_t locationIndex, int32_t levelShiftIndex) {
    data::MissionPopupData popup;
    const data::LocationConfig& location = locationsOrder->GetLocation(locationIndex);
    popup.description = location.GetLevel(levelIndex).MissionDescription();
    popup.levelIndex = levelIndex;
    popup.locationIndex = locationIndex;
    // Indices count from zero, while this number counts from one: index 0 becomes level 1.
    popup.level = levelIndex + 1;
    popup.levelShiftIndex = levelShiftIndex;
    Hub::ShowMissionPopup.Raise(popup);
}

void MapController::OnPopupPlayClicked(const data::MissionPopupData& popup) {
    PlayerProfile::SetActualLocationIndex(popup.locationIndex);
    PlayerProfile::SetLocationLevelIndex(popup.levelIndex);
    // -1 means no gate is current. OnSigmaGuardBtnClicked turns negative indices away, so it can't
    // match a clicked gate.
    PlayerProfile::CurrentSigmaLocation = -1;
    Hub::ToggleMap.Raise(false);
    Hub::RequestLobbyTransition.Raise();
    setPlayerToSigmaBtn = false;
}

void MapController::OnSigmaGuardBtnClicked(int32_t /*levelIndex*/, int32_t locationIndex, int32_t /*shift*/) {
    if (locationIndex < 0) return;
    // The gate is already the current one, so the map just closes and no transition is requested.
    if (locationIndex == PlayerProfile::CurrentSigmaLocation) {
        Hub::ToggleMap.Raise(false);
        return;
    }
    PlayerProfile::CurrentSigmaLocation = locationIndex;
    PlayerProfile::SigmaLocationPrice = locations->GetLocation(locationIndex).SigmaGuardPrice();
    PlayerProfile::LoadSigmaGuard = true;
    Hub::ToggleMap.Raise(false);
    Hub::RequestLobbyTransition.Raise();
}

void MapController::OnRandomLvlBtnClicked() {
    Hub::ToggleMap.Raise(false);
    Hub::PrepareRandomLevel.Raise();
    Hub::RequestLobbyTransition.Raise();
}

void MapController::OnClosedBtnClicked() {
    // Once the walk to a gate is under way the map closes itself after the guard load.
    if (walkPending) return;
    Hub::ToggleMap.Raise(false);
}

// ---- Level loads and the walk to a gate ----

void MapController::OnLobbyTransition() {
    Start(HideAfterFrames());
}

engine::Routine MapController::HideAfterFrames() {
    for (int32_t i = 0; i < skipFramesBeforeHide; ++i) co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    // Calls Toggle directly, so the map hides without a ToggleMap event for other listeners.
    Toggle(false);
}

void MapController::OnMapJumpToGuard() {
    // Set before the map opens, so the close button is blocked through the scroll, the walk and
    // the delay, until LoadGuard clears it.
    walkPending = true;
    Hub::ToggleMap.Raise(true);
    OnScrollMovementEnded = [this] { MoveMapPlayer(); };
    // Set after the opening: with the flag still clear and the tutorial passed, UpdateMap has put
    // the marker on the player's level, where the walk begins. Later updates aim at the gate.
    setPlayerToSigmaBtn = true;
    // Without a scroll to wait for (the map tutorial not passed) the walk starts at once.
    if (!isMovingToPlayerPos) MoveMapPlayer();
}

void MapController::MoveMapPlayer() {
    // Cleared because the scroll to the gate after the walk ends through the same callback and
    // would start the walk again.
    OnScrollMovementEnded = nullptr;
    const engine::Vec3 gate = GetSigmaGuardButtonLocalPosition(PlayerProfile::CurrentSigmaLocation);
    Hub::SwitchTapLocker.Raise(true);
    mapPlayer->MoveAnimatedToPosition(gate, [this] { OnMapPlayerMovementCompleted(); });
    Hub::ShowMapConfetti.Raise();
}

void MapController::OnMapPlayerMovementCompleted() {
    MapLevelButton* button = nullptr;
    MoveToSigmaGuardButton(PlayerProfile::CurrentSigmaLocation, button);
    // The setting is in milliseconds and the timer takes seconds: 1500 becomes 1.5.
    guardLoadTimer = engine::Timers::After(
        *this, delayBeforeGuardLoadMs / 1000.0, [this] { LoadGuard(); }, true);
}

void MapController::LoadGuard() {
    // This class hears the event too, so OnLobbyTransition starts its own delayed hide beside
    // FinishGuardLoad.
    Hub::RequestLobbyTransition.Raise();
    walkPending = false;
    Start(FinishGuardLoad());
}

// Taps locked by MoveMapPlayer are released only after the map has been closed.
engine::Routine MapController::FinishGuardLoad() {
    for (int32_t i = 0; i < skipFramesBeforeHide; ++i) co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    Hub::ToggleMap.Raise(false);
    Hub::SwitchTapLocker.Raise(false);
    Hub::HideMapConfetti.Raise();
}

}  // namespace meta
