#pragma once

#include "data/elements.h"
#include "enemies/objects/interactable_object.h"
#include "engine/core/routine.h"
#include "foundation/update_system.h"
#include "hands/rope/rope_world_object.h"

#include <vector>

namespace engine {
class AudioSource;
class Template;
}  // namespace engine
namespace foundation {
class AudioEvent;
class Rotator;
}  // namespace foundation
namespace hands {
class BeamFX;
}

namespace enemies {

/// Once activated it spins and spouts fire for good, setting every enemy of its point within `_damageRadius` on
/// fire once a second.
class FireFlower final : public InteractableObject, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    bool CanDie() const override { return false; }
    void SwitchToKinematicState(bool state, bool switchRopePhysics) override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnAwake() override;
    void OnDisable() override;
    void OnVisibilityChangedTo(bool isVisible) override;
    void OnPlatformChangeStart(engine::Ref<levels::ControlPoint> controlPoint) override;
    void Activate() override;
    void StartBurst();
    void SwitchPipes(const std::vector<engine::Ref<engine::SceneObject>>& pipes, bool on);
    void BurnEnemiesAround();

    engine::Ref<foundation::Rotator> _rotator;
    data::Condition _condition;
    std::vector<engine::Ref<engine::SceneObject>> _upperPipeParticleSystems;
    std::vector<engine::Ref<engine::SceneObject>> _sidePipeParticleSystems;
    float _damageRadius = 3.0f;                     ///< Metres.
    float _upperPipeParticleSystemDuration = 1.0f;  ///< Seconds of the start burst.
    engine::Ref<foundation::AudioEvent> _activationSound;
    hands::RopeWorldObject ropeWorldObject;
    float _updateTimer = 0;
};

/// Activated, it shoots a beam to each enemy of its point and holds them all in its condition for the
/// condition's duration, the beams following the enemies.
class ElectricityTower final : public InteractableObject, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    bool CanDie() const override { return true; }
    void SwitchToKinematicState(bool, bool) override {}
    /// The base reset, then the firing stops.
    void ResetToInitialState() override;
    bool IsFiring() const { return !_beams.empty(); }
    size_t BeamCount() const { return _beams.size(); }
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnDisable() override;
    void OnVisibilityChangedTo(bool isVisible) override;
    void OnPlatformChangeStart(engine::Ref<levels::ControlPoint> controlPoint) override;
    void Activate() override;
    void StartBeam();
    void StopStartBeams();
    void StopFiring();
    engine::Vec3 RayOrigin() const;

    data::Condition _condition{{}, 3.0f, 0.0f, 15.0f, true, false};
    engine::Ref<engine::SceneObject> _rayOrigin;
    engine::Ref<engine::Template> _beamPrefab;
    engine::Ref<engine::AudioSource> _sound;
    float _startVfxLength = 3.0f;    ///< Metres, straight up.
    float _startVfxDuration = 1.0f;  ///< Seconds.
    std::vector<engine::Ref<hands::BeamFX>> _startVfxBeams;
    std::vector<engine::Ref<hands::BeamFX>> _beams;
    float _timer = 0;
};

}  // namespace enemies
