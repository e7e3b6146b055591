#pragma once

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "foundation/pooling.h"
#include "foundation/update_system.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class MaterialAsset;
class ModelRenderer;
class ParticleSystem;
}  // namespace engine

namespace enemies {

/// A visible sign of an element on an enemy or a box. The base shows and hides its own object; kinds override.
/// Effects only show: they change no game state.
class EnemyFX : public engine::Component {
public:
    virtual void Play();
    virtual void Stop();
    virtual void ForceStop() { Stop(); }
    /// The same condition was applied again.
    virtual void OnUpdate() {}
    /// 0 to 1.
    virtual void SetPower(float /*power*/) {}
};

/// Sets an animator flag while it plays.
class AnimatorFlagFX : public EnemyFX {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;

protected:
    explicit AnimatorFlagFX(const char* parameter) : _animatorParameter(parameter) {}

    engine::Ref<engine::Animator> _animator;
    std::string _animatorParameter;
};

class DarkEnergyEnemyFX final : public AnimatorFlagFX {
public:
    DarkEnergyEnemyFX() : AnimatorFlagFX("IsDarkEnergy") {}
};

class AddMechFX final : public AnimatorFlagFX {
public:
    AddMechFX() : AnimatorFlagFX("IsElectricity") {}
};

/// Shows one renderer's object while it plays.
class LightEnemyFX final : public EnemyFX {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;

private:
    engine::Ref<engine::Component> _renderer;
};

/// Restarts a set of particle systems.
class ParticleEnemyFX final : public EnemyFX {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
};

/// Flames on a box.
class BoxFireFx final : public EnemyFX {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;
    void ForceStop() override { Stop(); }

private:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
};

/// Sparks: a renderer that blinks every loop while it plays.
class ElectricityEnemyFX final : public EnemyFX, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnDisable() override;

    engine::Ref<engine::Component> _renderer;
    float _loopDuration = 0.1f;  ///< Seconds.
    engine::Ref<engine::Animator> _animator;
    std::string _animatorParameter = "IsElectricity";
    float _timer = 0;
    bool isStopped = true;
};

/// A wet look that leaves water pools on flat ground.
class WaterEnemyFX final : public EnemyFX, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnDisable() override;
    void TryPlacePool();

    engine::Ref<engine::Component> _renderer;
    engine::Ref<engine::Template> _waterPoolFX;
    float _delay = 0.8f;  ///< Seconds between two pools.
    engine::LayerMask _groundLayers = engine::kAllLayers;
    float _maxDistance = 0.2f;  ///< Metres below the effect.
    float _timer = 0;
    static constexpr engine::Vec3 _raycastOffset{0.0f, 0.05f, 0.0f};
};

class ElectroWaterFX final : public EnemyFX {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;

private:
    engine::Ref<WaterEnemyFX> waterFx;
    engine::Ref<ElectricityEnemyFX> electricityFx;
};

/// Charring: a coat whose shader values follow the power through two curves.
class FireCoalFx final : public EnemyFX {
public:
    FireCoalFx();
    void Describe(engine::Fields& fields) override;
    void Play() override { SetPower(0); }
    void Stop() override { SetPower(1); }
    void SetPower(float power) override;

private:
    std::vector<engine::Ref<engine::ModelRenderer>> _renderers;
    std::string _shaderValueName = "_DissolveAmount";
    std::string shaderPowName;
    engine::Curve _powerToValue;
    engine::Curve powCurve;
    float _power = 0;
};

class FireEnemyFX final : public EnemyFX {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;
    void ForceStop() override;
    void SetPower(float power) override;

private:
    engine::Ref<engine::Component> _renderer;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::Animator> _animator;
    std::string _animatorParameter = "IsFire";
    engine::Ref<FireCoalFx> fireCoal;
};

class FireRopeEnemyFX final : public EnemyFX {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;
    void ForceStop() override { Stop(); }
    void SetPower(float power) override;

private:
    engine::Ref<engine::Component> _renderer;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<FireCoalFx> fireCoal;
};

/// An ink stain that grows with the power.
class InkEnemyFX final : public EnemyFX {
public:
    InkEnemyFX();
    void Describe(engine::Fields& fields) override;
    void Play() override { SetPower(0); }
    void Stop() override;
    void SetPower(float power) override;

private:
    std::vector<engine::Ref<engine::ModelRenderer>> _renderers;
    std::string _shaderValueName = "_DissolveAmount";
    engine::Curve _powerToValue;
    float _power = 0;
};

/// A glass or ice coat over the figure: hidden at power 0, else shown with its shader value at 1 - power.
class CoatEnemyFX : public EnemyFX {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override { SetPower(1); }
    void Stop() override { SetPower(0); }
    void SetPower(float power) override;

protected:
    explicit CoatEnemyFX(const char* shaderValueName) : _shaderValueName(shaderValueName) {}

    std::string _shaderValueName;
    std::vector<engine::Ref<engine::ModelRenderer>> _renderers;
    float _power = 0;
};

class GlassEnemyFX final : public CoatEnemyFX {
public:
    GlassEnemyFX() : CoatEnemyFX("_DissolveAmount") {}
};

class IceEnemyFX final : public CoatEnemyFX {
public:
    IceEnemyFX() : CoatEnemyFX("_DissolveValue") {}
};

/// Swaps the renderers' materials for its own and runs an amount over a duration.
class TimedMaterialFX : public EnemyFX, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;
    void OnSystemUpdate(float deltaTime) override;
    bool IsRunning() const { return _running; }

protected:
    /// The amount at `t`, the fraction of the duration gone; done once it returns true.
    virtual bool Apply(float t) = 0;
    virtual void Began() {}
    void ApplyBlock(const engine::PropertyBlock& block);

    std::vector<engine::Ref<engine::ModelRenderer>> _renderers;
    engine::Ref<engine::MaterialAsset> _material;
    std::string _shaderValueName;
    float _duration = 1.0f;  ///< Seconds.
    engine::PropertyBlock _properties;
    float _timeStart = 0;
    std::vector<std::shared_ptr<engine::Material>> mats;
    bool _running = false;
};

/// Eats the figure away from its edges.
class DissolveEnemyFX final : public TimedMaterialFX {
public:
    DissolveEnemyFX() { _shaderValueName = "_DissolveAmount"; }

private:
    bool Apply(float t) override;
};

/// Fades the figure out after death.
class FadeoutFx final : public TimedMaterialFX {
public:
    FadeoutFx() { _shaderValueName = "_BaseColor"; }

private:
    void Began() override;
    bool Apply(float t) override;
    engine::Vec4 fadeColor{1.0f};
};

/// Keeps a second skinned figure (a coat) on the pose of the first: each late frame it copies the world pose of
/// every bone object under `source` onto the bone of the same name under its own object.
class BoneMirror final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnEnable() override;
    void OnLateUpdate(float deltaTime) override;
    void Bind();

    /// A bone of the source and its namesake here, with the revisions of both just after the last copy.
    struct Pair {
        engine::Ref<engine::SceneObject> from, to;
        uint64_t fromRevision = ~0ull, toRevision = ~0ull;
    };

    engine::Ref<engine::SceneObject> source;
    std::vector<Pair> _pairs;
};

}  // namespace enemies
