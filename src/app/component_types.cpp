#include "app/program.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound.h"
#include "engine/content/types.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/ragdoll/ragdoll.h"
#include "engine/rope/rope_system.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_follower.h"
#include "engine/tween/tween_animation.h"

namespace app {

void RegisterTypes() {
    // Components, then configuration assets, then operations, one line each.
    engine::ComponentTypes::Add<engine::TweenAnimation>("TweenAnimation");
    engine::ComponentTypes::Add<engine::RigidBody>("RigidBody");
    engine::ComponentTypes::Add<engine::BoxCollider>("BoxCollider");
    engine::ComponentTypes::Add<engine::SphereCollider>("SphereCollider");
    engine::ComponentTypes::Add<engine::CapsuleCollider>("CapsuleCollider");
    engine::ComponentTypes::Add<engine::ConfigurableJoint>("ConfigurableJoint");
    engine::ComponentTypes::Add<engine::Ragdoll>("Ragdoll");
    engine::ComponentTypes::Add<engine::RopeSystem>("RopeSystem");
    engine::ComponentTypes::Add<engine::RopeCollider>("RopeCollider");
    engine::ComponentTypes::Add<engine::Animator>("Animator");
    engine::ComponentTypes::Add<engine::AudioSource>("AudioSource");
    engine::ComponentTypes::Add<engine::AudioListener>("AudioListener");
    engine::ComponentTypes::Add<engine::NavMeshSurface>("NavMeshSurface");
    engine::ComponentTypes::Add<engine::NavMeshBox>("NavMeshBox");
    engine::ComponentTypes::Add<engine::NavMeshAgent>("NavMeshAgent");
    engine::ComponentTypes::Add<engine::NavMeshObstacle>("NavMeshObstacle");
    engine::ComponentTypes::Add<engine::Spline>("Spline");
    engine::ComponentTypes::Add<engine::SplineFollower>("SplineFollower");

    engine::AssetTypes::Add<engine::AnimationClip>("AnimationClip");
    engine::AssetTypes::Add<engine::AnimatorController>("AnimatorController");

    // Assets that are not configuration files.
    engine::Sound::RegisterLoader();
}

}  // namespace app
