#pragma once

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"

#include <vector>

namespace engine {
class RigidBody;
class SceneObject;
class SplineFollower;
}  // namespace engine

namespace levels {

class ActivatorWithDelay;
class CreativeRunEnemy;
class CurvedMovement;
class FinishPlayerVisual;

/// On a knot of a runner's spline: the runner jumps there, or lands there with `endJump`.
class CreativeJumpCP final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("endJump", endJump); }
    bool EndJump() const { return endJump; }

private:
    bool endJump = false;
};

/// On a knot of a runner's spline: the runner stands there for `delay` seconds.
class CreativeJumpDelay final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("delay", delay); }
    float Delay() const { return delay; }

private:
    float delay = 0;  ///< Seconds.
};

/// A showcase runner: rides its own spline with the finish character's animations, jumps and pauses at marked
/// knots and, with `rotate`, turns and waves at the end.
class CreativePlayer final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void Show();
    void Hide();
    void Run();
    /// Back to the pose it was created in, stopped and hidden.
    void ResetState();

    engine::SplineFollower* Follower() const { return splineController.TryGet(); }
    bool IsWaiting() const { return cjd.IsValid(); }

    void OnSystemUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnKnotPassed(int index);
    void OnEndReached();
    void OnJumpStartCompleted();
    void OnRotated();
    void StopListening();

    engine::Ref<engine::SplineFollower> splineController;
    float moveSpeed = 0;  ///< Metres a second.
    engine::Ref<FinishPlayerVisual> playerVisual;
    bool rotate = false;
    engine::Vec3 pos{0.0f};
    engine::Quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<CreativeJumpDelay> cjd;
    float delayPassed = 0;  ///< Seconds.
};

/// Runs the creative scene's sequence: the selected runner and its camera, the run enemies, the walkers that go
/// from point to point and the delayed activators; a reset puts all of it, and the loose environment objects, back.
class CreativeSceneController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Run();
    void ResetState();
    /// Selects the blue runner and its camera.
    void SetBlue();

    /// The controller of the running scene, or null.
    static CreativeSceneController* Instance() { return _instance.TryGet(); }
    CreativePlayer* SelectedPlayer() const { return selectedPlayer.TryGet(); }

private:
    void OnCreate() override;
    void OnDestroy() override;

    engine::Ref<CreativePlayer> green, orange, blue;
    engine::Ref<engine::SceneObject> greenCam, orangeCam, blueCam;
    std::vector<engine::Ref<CreativeRunEnemy>> enemies;
    std::vector<engine::Ref<CurvedMovement>> walkers;
    std::vector<engine::Ref<engine::SceneObject>> envObjs;
    std::vector<engine::Ref<engine::RigidBody>> envRbs;
    std::vector<engine::Ref<ActivatorWithDelay>> activators;
    engine::Ref<CreativePlayer> selectedPlayer;
    engine::Ref<engine::SceneObject> selectedCam;
    std::vector<engine::Vec3> poses;
    std::vector<engine::Quat> rots;
    static inline engine::Ref<CreativeSceneController> _instance;
};

}  // namespace levels
