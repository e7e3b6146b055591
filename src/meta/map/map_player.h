#pragma once

#include "data/hands.h"
#include "engine/content/fields.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/update_system.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace meta {

class MapPlayerTracker;

/// What part of a UI rectangle a canvas shows. The canvas stands for the camera that renders it: its rectangle in
/// screen pixels is the screen.
class RendererExtensions final {
public:
    /// How many of the rectangle's four corners lie inside the canvas's screen area.
    static int32_t CountCornersVisibleFrom(const engine::RectTransform& rect, const engine::Canvas& cam);
    static bool IsFullyVisibleFrom(const engine::RectTransform& rect, const engine::Canvas& cam);
    static bool IsVisibleFrom(const engine::RectTransform& rect, const engine::Canvas& cam);
};

/// The player's marker on the world map: the selected character's face, walked from level to gate.
class MapPlayer final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Walks to a local position in `moveDuration` seconds along `moveCurve`; ignored while a walk runs.
    void MoveAnimatedToPosition(engine::Vec3 newPos, std::function<void()> onComplete);
    /// Shows the selected character's icon, on the marker and on its edge indicator.
    void SetCharIcon();
    bool IsMoving() const { return isMoving; }

    void OnSystemUpdate(float deltaTime) override;

private:
    void OnEnable() override { SetCharIcon(); }

    engine::Ref<engine::Image> charIcon;
    engine::Ref<engine::RectTransform> rectTr;
    std::vector<engine::Ref<data::CharacterConfig>> characters;
    engine::Ref<MapPlayerTracker> mapPlayerTracker;
    float moveDuration = 1;
    engine::Curve moveCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    engine::Vec3 startPos{0}, endPos{0};
    bool isMoving = false;
    float durationPassed = 0;
    std::function<void()> AnimatedMoveCompleted;
};

/// An arrow at the screen's edge that points at the map marker while the marker is out of view.
class MapPlayerTracker final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void SetCharIcon(engine::Sprite* sprite);
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnEnable() override { foundation::StartUpdate(*this); }
    void OnDisable() override { foundation::StopUpdate(*this); }

    engine::Ref<engine::RectTransform> playerTarget;
    engine::Ref<engine::RectTransform> handRect;
    engine::Ref<engine::Image> indicator;
    engine::Ref<engine::Image> charIcon;
    engine::Ref<engine::SceneObject> visual;
    engine::Ref<engine::Canvas> cam;  ///< The canvas the map is drawn on; the nearest one above when not given.
    engine::Vec2 rightPosition{-80, 0}, rightAnchorsMin{1, 0.5f}, rightAnchorsMax{1, 0.5f};
    engine::Vec2 leftPosition{60, 0}, leftAnchorsMin{0, 0.5f}, leftAnchorsMax{0, 0.5f};
    engine::Vec2 bottomPosition{0, 350}, bottomAnchorsMin{0.5f, 0}, bottomAnchorsMax{0.5f, 0};
    engine::Vec2 topPosition{0, -300}, topAnchorsMin{0.5f, 1}, topAnchorsMax{0.5f, 1};
};

}  // namespace meta
