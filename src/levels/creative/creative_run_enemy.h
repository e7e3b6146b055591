#pragma once

#include "data/elements.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"

#include <cstdint>

namespace engine {
class Animator;
}

namespace foundation {
class StateEvents;
}

namespace enemies {
class Enemy;
}

namespace levels {

class CurvedMovement_2;

/// A showcase enemy's animator: idle, run, and a turn into the run that raises OnTurned part-way through.
class CreativeEnemyVisual final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Raised once per InitAnimator, when the turn reaches `percentToRotate` percent of its loop.
    engine::Event<> OnTurned;

    /// Hears the animator's state reports and arms OnTurned again.
    void InitAnimator();
    void TurnAndRun();
    void Idle();
    void PlayTriggerAnimation(const data::AnimationState& state);
    void PlayBoolAnimation(const data::AnimationState& state);

    /// The whole percentage of the current loop at a normalised time, as the turn compares it.
    static int32_t LoopPercent(float normalizedTime);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStateEnter(int32_t /*hash*/) {}
    void OnStateUpdate(int32_t hash, float normalizedTime);
    void OnStateExit(int32_t /*hash*/) {}

    engine::Ref<engine::Animator> anim;
    engine::Ref<foundation::StateEvents> _stateEvents;
    data::AnimationState turnAndRun, idle, run;
    int32_t percentToRotate = 70;
    bool wasInvoke = false;
};

/// A showcase enemy that waits `delayBeforeRun` seconds after its start, turns, and runs its spline.
class CreativeRunEnemy final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Starts the countdown to the run.
    void StartAction();
    void Run();
    /// Stops the run and puts the enemy back where it was created, idle.
    void ResetState();

    void OnSystemUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTurned();

    engine::Ref<enemies::Enemy> enemy;
    engine::Ref<CurvedMovement_2> curvedMove;
    engine::Ref<CreativeEnemyVisual> enemyVisual;
    float delayBeforeRun = 0;  ///< Seconds.
    engine::Transform* cachedTr = nullptr;
    float delayPassed = 0;  ///< Seconds.
    engine::Vec3 pos{0.0f};
    engine::Quat rot{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace levels
