#pragma once

#include "data/elements.h"
#include "enemies/objects/interactable_object.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/physics/physics.h"
#include "foundation/update_system.h"
#include "hands/rope/rope_world_object.h"

#include <vector>

namespace engine {
class Animator;
class Template;
}  // namespace engine
namespace foundation {
class AudioEvent;
}
namespace hands {
class ParticleFX;
}

namespace enemies {

/// An animated blade that kills every enemy it touches and breaks boxes. Activated, it cuts once; in loop mode it
/// cuts again at a fixed interval; inside a chain it hands its activation to the chain. A rope that touches a
/// cutting blade sends it back.
class Guillotine final : public InteractableObject,
                         public foundation::ILateUpdatable,
                         public engine::CollisionListener {
public:
    void Describe(engine::Fields& fields) override;

    bool CanDie() const override { return true; }
    /// No vibration and no hub event of its own.
    void TakeDamage(float damage) override;
    using InteractableObject::TakeDamage;
    void SwitchToKinematicState(bool state, bool switchRopePhysics) override;

    /// Only while cutting and not already swinging back: swings back from the mirrored point of the cut.
    void MoveBack();
    void ActivateBack();
    /// The forward cut of a chain; ignored while a cut runs.
    void ActivationAnimationInChain();
    void ActivateLoop();
    void DeactivateLoop();

    bool IsActivatedAnimation() const { return _isActivatedAnimation; }
    bool IsMovingBack() const { return _isMovingBack; }
    bool InChain() const { return inChain; }
    engine::Event<> activationAction;
    engine::Event<> moveBackAction;

    void OnSystemLateUpdate(float deltaTime) override;
    void OnCollisionEnter(engine::Collider& own, const engine::Collision& other) override;
    void OnTriggerEnter(engine::Collider& own, engine::Collider& other) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroyEvent() override;
    void OnVisibilityChangedTo(bool) override {}
    void OnPlatformChangeStart(engine::Ref<levels::ControlPoint>) override {}
    void Activate() override;
    void Cut();
    void Touched(engine::Collider& other);
    void PlayBlood(const engine::Vec3& at);
    void OnStateEnter(int32_t hash);
    void OnStateExit(int32_t hash);

    data::Condition condition{{}, 3.0f, 0.0f, 15.0f, true, false};
    engine::Ref<engine::Animator> anim;
    data::AnimationState activationState;
    data::AnimationState activationBackState;
    data::AnimationState activationForwardState;
    engine::Ref<engine::Template> bloodFx;
    engine::Ref<engine::SceneObject> bloodFxRoot;
    float delayBetweenLoopCut = 1.0f;  ///< Seconds.
    bool inChain = false;
    engine::Ref<foundation::AudioEvent> sliceAudio;
    hands::RopeWorldObject ropeWorldObject;
    engine::Ref<hands::ParticleFX> _bloodFx;
    float delayPassed = 0;
    bool _isActivatedAnimation = false;
    bool _isMovingBack = false;
};

/// A row of blades that cut one after the other, one step apart, and then swing back in reverse order.
class GuillotinesChain final : public InteractableObject, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    bool CanDie() const override { return true; }
    void TakeDamage(float damage) override;
    using InteractableObject::TakeDamage;
    void SwitchToKinematicState(bool, bool) override {}

    bool IsRunning() const { return isActivated; }
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroyEvent() override;
    void OnVisibilityChangedTo(bool) override {}
    void OnPlatformChangeStart(engine::Ref<levels::ControlPoint>) override {}
    void Activate() override;
    void ActivationAction();
    void MoveBackAction();
    void ActivateNext();

    std::vector<engine::Ref<Guillotine>> guillotines;
    float delayBetweenActivations = 0.25f;  ///< Seconds between two steps.
    bool isActivated = false;
    bool reachedEnd = false;
    bool activatedBack = false;
    float delayPassed = 0;
    int32_t activatedIndex = 0;
};

/// Sets off its list of traps each time it is hit; traps already activated ignore it.
class Lever final : public InteractableObject {
public:
    void Describe(engine::Fields& fields) override;

    bool CanDie() const override { return true; }
    void SwitchToKinematicState(bool, bool) override {}

private:
    void OnCreate() override;
    void OnVisibilityChangedTo(bool) override {}
    void OnPlatformChangeStart(engine::Ref<levels::ControlPoint>) override {}
    void Activate() override;

    std::vector<engine::Ref<InteractableObject>> activateObjects;
    data::AnimationState activationState;
    engine::Ref<engine::Animator> anim;
};

/// Runs the operation that content binds to it.
class GuillotineCollision final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("action", action); }
    void Action() const { action.Invoke(); }

private:
    engine::OperationCall action;
};

/// Starts the loop of its blades when the player heads for the platform they stand on, and stops the loops of
/// that platform once it is passed and the player rides on.
class GuillotineLoopSwitch final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Required("guillotines", guillotines); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPlatformChangeStart(engine::Ref<levels::ControlPoint> controlPoint);

    std::vector<engine::Ref<Guillotine>> guillotines;
};

}  // namespace enemies
