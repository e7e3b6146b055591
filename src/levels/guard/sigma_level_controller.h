#pragma once

#include "data/elements.h"
#include "data/level_meta_data.h"
#include "engine/animation/animator.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "foundation/state_events.h"
#include "foundation/update_system.h"
#include "hands/fx/particle_fx.h"
#include "levels/guard/sigma_guard_cameras.h"

#include <vector>

namespace levels {

/// Directs the guard scene: hides the hands, hands the camera poses to the game scene, waits out the loading
/// screen and a short pause, then starts the swing to the player's view; a tap skips to the pay-up popup, and the
/// opened gates send the player on through the lobby. Lives in the guard scene only.
class SigmaLevelController final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void Skip();
    void OnGatesOpened();
    void OnLevelGenerationCompleted(data::LevelMetaData meta);
    void OnLoadingScreenDisappeared();
    void OnCameraBlendCompleted();

    SigmaGuardCameras cameras;  ///< Placeholders: their transforms and lenses give the poses and fields of view.
    float introSceneDelay = 0.5f;
    float delayPassed = 0;
    bool countIntroDelay = false;
};

/// The guard's animator: intro, smile while the coins fly, approve, idle.
class SigmaGuardController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStateEnter(int32_t hash);
    void OnStateExit(int32_t hash);
    void PlayIntro();
    void PlayIdle();
    void PlaySmile() { anim->Play(smileState.stateHash); }

    engine::Ref<engine::Animator> anim;
    data::AnimationState introState, smileState, approveState, idleState;
    std::vector<engine::Ref<foundation::StateEvents>> animStateEvents;
    bool skipped = false;
};

/// The gates' animator: closed until the guard approves, then open.
class SigmaGuardGatesController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStateExit(int32_t hash);
    void Open() { anim->Play(gatesOpen.stateHash); }

    engine::Ref<engine::Animator> anim;
    data::AnimationState gatesClosed, gatesOpen;
    std::vector<engine::Ref<foundation::StateEvents>> animStateEvents;
};

/// Coin streams that follow a target while the guard smiles over the payment.
class SigmaGuardCoinsPayup final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnSpawn();
    void OnDespawn();

    engine::Ref<engine::SceneObject> target;
    engine::Ref<hands::ParticleFX> coinsL, coinsR;
    engine::Transform* cachedTr = nullptr;
};

}  // namespace levels
