#include "app/program.h"
#include "engine/content/types.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/ragdoll/ragdoll.h"
#include "engine/rope/rope_system.h"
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
}

}  // namespace app
