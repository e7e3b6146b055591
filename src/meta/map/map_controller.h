#pragma once

#include "data/elements.h"
#include "data/locations.h"
#include "engine/content/fields.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "foundation/update_system.h"
#include "meta/map/map_player.h"
#include "meta/map/map_segment.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace meta {

/// Easing of the map's animated scrolls, one curve per axis over normalised time.
struct MoveCurves {
    engine::Curve horizontalCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    engine::Curve verticalCurve = engine::Curve::EaseInOut(0, 0, 1, 1);

    void Describe(engine::Fields& fields) {
        fields.Optional("horizontalCurve", horizontalCurve);
        fields.Optional("verticalCurve", verticalCurve);
    }
};

/// The world map: every location as a segment of numbered level buttons, the guard gates between them and the
/// player's marker. Opened from the lobby it only shows progress; in guard mode (while the guard scene runs, or
/// while the marker walks to a gate) any open level or another open gate can be chosen instead of paying. The
/// choice goes into the profile and a level load is asked for. Lives in the game scene for the whole run.
class MapController final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Shows or hides the map (Hub::ToggleMap).
    void Toggle(bool state);
    /// Refreshes every segment and gate and scrolls to the marker.
    void UpdateMap();
    /// Starts an animated scroll that centres `target`; ignored while one runs.
    void MoveToPlayerPos(engine::RectTransform& target);
    /// Puts the marker on a level button and scrolls to it.
    void MoveTolevel(int32_t locationIndex, int32_t levelIndex, MapLevelButton*& btn);
    /// Scrolls to the gate of a guarded location; nothing when no gate button carries it.
    void MoveToSigmaGuardButton(int32_t locationIndex, MapLevelButton*& btn);
    bool GetSigmaGuardButton(int32_t locationIndex, MapLevelButton*& btn) const;
    /// The gate button's position in the space of the marker's parent.
    engine::Vec3 GetSigmaGuardButtonLocalPosition(int32_t locationIndex) const;

    void OnClosedBtnClicked();
    void OnLvlBtnClicked(int32_t levelIndex, int32_t locationIndex, int32_t levelShiftIndex);
    void OnSigmaGuardBtnClicked(int32_t levelIndex, int32_t locationIndex, int32_t levelShiftIndex);
    void OnRandomLvlBtnClicked();

    void OnPopupPlayClicked(const data::MissionPopupData& data);
    void OnLobbyTransition();
    void OnMapJumpToGuard();
    void OnSigmaGuardSceneActivated() { setPlayerToSigmaBtn = true; }
    void OnSigmaGuardSceneDeactivated() { setPlayerToSigmaBtn = false; }

    void OnSystemUpdate(float deltaTime) override;

    bool IsOpen() const { return mapRoot->ActiveSelf(); }
    MapSegment& Segment(int32_t index) const { return *mapSegments.at(static_cast<size_t>(index)); }

    /// Invoked when an animated scroll completes.
    std::function<void()> OnScrollMovementEnded;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void SetupSigmaBtns();
    void SetupMap();
    void MoveMapPlayer();
    void OnMapPlayerMovementCompleted();
    void LoadGuard();
    engine::Vec3 InMarkerSpace(const engine::RectTransform& target) const;
    engine::Routine HideAfterFrames();
    engine::Routine FinishGuardLoad();

    engine::Ref<engine::ScrollRect> mapScroll;
    engine::Ref<engine::SceneObject> mapRoot;
    engine::Ref<engine::Button> closeBtn;
    MoveCurves moveCurves;
    float scrollDuration = 0.6f;
    engine::Ref<engine::CanvasGroup> scrollCG;
    engine::Ref<engine::Text> lvlsCompletedTxt;
    std::vector<engine::Ref<MapSegment>> mapSegments;
    engine::Ref<data::LocationOrderConfig> locationsOrder;
    engine::Ref<MapLevelButton> randomLvlBtn;
    std::vector<engine::Ref<MapLevelButton>> sigmaGuardBtns;
    engine::Ref<MapPlayer> mapPlayer;
    engine::Ref<data::LocationOrderConfig> locations;
    int32_t delayBeforeGuardLoadMs = 0;
    int32_t skipFramesBeforeHide = 10;

    engine::Vec2 start{0};
    engine::Vec2 end{0};
    bool isMovingToPlayerPos = false;
    float scrollTimePassed = 0;
    bool setPlayerToSigmaBtn = false;
    bool walkPending = false;
    engine::TimerHandle guardLoadTimer;
};

}  // namespace meta
