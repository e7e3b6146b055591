#pragma once

#include "data/elements.h"
#include "enemies/objects/explosive_barrel.h"
#include "enemies/objects/interactable_object.h"
#include "foundation/update_system.h"
#include "hands/rope/rope_world_object.h"

#include <vector>

namespace engine {
class AudioSource;
class LineRenderer;
}  // namespace engine

namespace enemies {

/// The burst of a hydrant: its top bulges, its pieces fly off, a geyser spins with two drawn water lines, and at
/// the end the lines thin out over one second.
class GidrantBreakAnimation final : public engine::Component,
                                    public foundation::IUpdatable,
                                    public foundation::ISecondUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void Play(float duration);
    void ResetToInitialState();
    void ResetShards();
    void OnSystemUpdate(float deltaTime) override;
    void OnSystemSecondUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void StartAnimation();
    void PushShards();
    void StopAnimation();
    void SetLinesWidth(float width);

    std::vector<ShardData> _shards;
    engine::Ref<engine::SceneObject> _gayserVFX;
    engine::Ref<engine::LineRenderer> _leftRay;
    engine::Ref<engine::LineRenderer> _rightRay;
    float _linesWidth = 0.3f;
    engine::Vec3 _rotationSpeed{0.0f};  ///< Degrees a second.
    float _breakForce = 5.0f;
    float _scale = 1.5f;
    float _scaleDuration = 0.3f;  ///< Seconds.
    engine::Ref<engine::SceneObject> _scaleTrm;
    engine::Ref<engine::AudioSource> _sound;
    float _timer = 0;
    float _endingStart = 0;
    float _endingDuration = 1.0f;
    engine::Vec3 _currentRotationSpeed{0.0f};
};

/// A fire hydrant that bursts open when activated and shoots two water jets for `_duration` seconds: what a jet
/// meets takes its element damage and condition every frame and is pushed along the jet.
class Gidrant final : public InteractableObject, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    bool CanDie() const override { return true; }
    void SwitchToKinematicState(bool state, bool switchRopePhysics) override;
    void ResetToInitialState() override;
    bool IsJetting() const { return _timer > 0; }
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnDisable() override;
    void OnVisibilityChangedTo(bool isVisible) override;
    void OnPlatformChangeStart(engine::Ref<levels::ControlPoint> controlPoint) override;
    void Activate() override;
    void StartEffect();
    void Jet(const engine::SceneObject& origin, float dt);

    engine::LayerMask _layers = engine::kAllLayers;
    float _maxDistance = 5.0f;  ///< Metres.
    float _damagePerSecond = 0;
    data::Condition _condition;
    float _pushForce = 25.0f;
    float _ragdollPushForce = 1500.0f;
    float _duration = 0;  ///< Seconds.
    engine::Ref<engine::SceneObject> _rayOrigin1;
    engine::Ref<engine::SceneObject> _rayOrigin2;
    engine::Ref<GidrantBreakAnimation> _breakAnimation;
    engine::Ref<engine::SceneObject> _startVfx;
    float _startVfxDuration = 1.0f;  ///< Seconds.
    hands::RopeWorldObject ropeWorldObject;
    float _timer = 0;
};

}  // namespace enemies
