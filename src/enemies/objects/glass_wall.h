#pragma once

#include "enemies/objects/interactable_object.h"
#include "engine/content/fields.h"
#include "engine/physics/physics.h"
#include "foundation/update_system.h"
#include "hands/rope/rope_world_object.h"

#include <vector>

namespace engine {
class AudioSource;
class Collider;
class NavMeshObstacle;
class Renderable;
class RigidBody;
class Sound;
}  // namespace engine

namespace enemies {

/// A pane of glass that blocks enemies' paths until it shatters into falling fragments, which are hidden
/// `_fadeoutDelay` + `_fadeoutDuration` seconds later. Nothing rebuilds it.
class GlassWall final : public InteractableObject, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    bool CanDie() const override { return false; }
    void SwitchToKinematicState(bool state, bool switchRopePhysics) override;
    /// Shatters without activating the wall; a second call shatters again.
    void BreakGlass();
    /// Plays clip `clipInt`, unless a breaking sound played less than `glassSoundDelay` seconds ago.
    void Sound(int clipInt);
    bool IsShattered() const { return _shattered; }
    /// The intact pane's collider.
    engine::Collider* Pane() const { return col.TryGet(); }
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnAwake() override;
    void OnDestroyEvent() override;
    void OnVisibilityChangedTo(bool) override {}
    void OnPlatformChangeStart(engine::Ref<levels::ControlPoint>) override {}
    void Activate() override { BreakGlass(); }

    float glassSoundDelay = 0.5f;  ///< Seconds.
    engine::Ref<engine::Collider> col;
    std::vector<engine::Ref<engine::RigidBody>> rbs;
    std::vector<engine::Ref<engine::Renderable>> meshes;
    std::vector<engine::Ref<engine::Collider>> colliders;
    std::vector<engine::Ref<engine::Sound>> audioClips;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::NavMeshObstacle> navMeshObstacle;
    engine::OperationCall onGlassBreak;
    float _fadeoutDelay = 0.8f;     ///< Seconds.
    float _fadeoutDuration = 0.5f;  ///< Seconds.
    hands::RopeWorldObject ropeWorldObject;
    double timer = -1000.0;
    std::vector<engine::Ref<engine::SceneObject>> _fragmentObjects;
    float _fadeoutTimer = 0;
    float _fadeoutStartTime = 0;
    bool _shattered = false;
};

/// A trigger that shatters every glass wall it touches.
class GlassBreaker final : public engine::Component, public engine::CollisionListener {
public:
    void OnTriggerEnter(engine::Collider& own, engine::Collider& other) override;
};

}  // namespace enemies
