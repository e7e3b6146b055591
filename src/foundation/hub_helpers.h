#pragma once

#include "data/level_meta_data.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/update_system.h"

#include <cstdint>
#include <deque>
#include <string>

namespace enemies {
class Enemy;
}

namespace data {
class Platform;
}

// Small scene components that react to hub events. Each hears its events from its creation to its destruction,
// also while its object is inactive.

namespace foundation {

/// A screen-covering blocker that catches taps while shown; Hub::SwitchTapLocker shows and hides it.
class TapLocker final : public engine::Component {
private:
    void OnCreate() override;
    void OnSwitch(bool state);
};

/// A pointer image that follows the first finger on the screen.
class Pointer final : public engine::Component, public IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Initialize(engine::Canvas* canvas) { _canvas = canvas; }
    engine::Vec2 PositionOnCanvas() const { return _positionOnCanvas; }

private:
    void OnEnable() override { StartUpdate(*this); }
    void OnDisable() override { StopUpdate(*this); }
    void OnSystemUpdate(float deltaTime) override;

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Canvas> _canvas;
    engine::Vec2 _positionOnCanvas{0.0f};
};

/// Shows and hides the pointer on Hub::TogglePointer.
class PointerController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// Raised with the visibility asked for.
    engine::Event<bool> Activation;
    void Activate() { SetActive(true); }
    void Deactivate() { SetActive(false); }
    bool IsActive() const { return _isActive; }

private:
    void OnCreate() override;
    void SetActive(bool active);
    void OnActivation(bool active);

    engine::Ref<engine::SceneObject> root;
    engine::Ref<Pointer> pointer;
    engine::Ref<engine::Canvas> canvas;
    bool _isActive = false;
};

/// Measures the frame rate on request (Hub::CountFPS) over `updateInterval` seconds of update-loop time and
/// reports it with Hub::FPSCounted, floored to a multiple of `fpsStep`. Idle (disabled) otherwise.
class FPS final : public engine::Component, public IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    int32_t AvgFPS() const { return _avgFPS; }
    int32_t RoundedAvgFPS() const { return _roundedAvgFPS; }

private:
    void OnCreate() override;
    void OnEnable() override { StartUpdate(*this); }
    void OnDisable() override { StopUpdate(*this); }
    void OnSystemUpdate(float deltaTime) override;
    void OnCount();
    void Count();

    float updateInterval = 1;
    int32_t fpsStep = 1;
    float timer = 0;
    std::deque<float> collectedDeltas;
    int32_t _avgFPS = 0;
    int32_t _roundedAvgFPS = 0;
};

/// Gives one level of one location its own far clipping distance, and every other level the camera's own.
class LimitCameraFarPlane final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnLevelGenerated(data::LevelMetaData meta);

    float farValue = 1000;
    int32_t levelToApply = 0;
    int32_t locationToApply = 0;
    engine::Ref<engine::VirtualCamera> vCam;
    float defaultFarPlane = 1000;
};

/// Sits on an enemy's contact collider and tells the aimed hands (Hub::LongCollision) when the enemy one of them
/// holds has touched one platform for `collisionCount` physics steps. The collider is on only while the enemy is
/// held; whenever it goes off, the count starts again.
class LongCollisionEvent final : public engine::Component, public engine::CollisionListener {
public:
    void Describe(engine::Fields& fields) override;
    int32_t CollisionCounted() const { return collisionCounted; }

    // Contacts, as the physics reports them after each step.
    void OnCollisionEnter(engine::Collider& own, const engine::Collision& other) override;
    void OnCollisionStay(engine::Collider& own, const engine::Collision& other) override;
    void OnCollisionExit(engine::Collider& own, const engine::Collision& other) override;
    void OnTriggerEnter(engine::Collider& own, engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& own, engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& own, engine::Collider& other) override;

private:
    void OnCreate() override;
    void OnPickup(engine::Ref<enemies::Enemy> enemy);
    void OnDrop(engine::Ref<enemies::Enemy> enemy);
    void ContactStarted(engine::Collider* other);
    /// True when the count was reached.
    bool ContactContinued(engine::Collider* other);
    void SwitchCollider(bool on);
    void ClearState();

    int32_t collisionCount = 10;
    engine::Ref<engine::Component> owner;  ///< The enemy above this object.
    engine::Ref<engine::Collider> col;
    bool hasPlatform = false;
    engine::Ref<data::Platform> platform;
    int32_t collisionCounted = 0;
};

}  // namespace foundation
