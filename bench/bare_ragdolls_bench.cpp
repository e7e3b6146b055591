// The floor that the game's physics is measured against: the rig's bodies and joints in Bullet alone, with none
// of the engine in between.

#include "engine/ragdoll/ragdoll_rig.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace {

/// Bodies of one ragdoll share a group and never touch each other.
struct SameRagdoll final : btOverlapFilterCallback {
    // Once a callback is set, Bullet asks it instead of running its own group and mask test, so
    // this alone decides which pairs are kept.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        // That built-in test is what normally drops pairs of immovable bodies, so it has to be
        // repeated here.
        if (objectA->isStaticOrKinematicObject() && objectB->isStaticOrKinematicObject()) return false;
        const int groupA = objectA->getUserIndex();
        // A negative index collides with everything. Bones 3 and 3 are dropped, 3 and 4 are kept,
        // and the floor's -1 passes on either side of the pair.
        return groupA < 0 || groupA != objectB->getUserIndex();
    }
};

btVector3 Bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
btTransform Bt(const engine::Pose& p) {
    return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w), Bt(p.position));
}

class BareScene {
public:
    explicit BareScene(int ragdolls) {
        _world.setGravity(btVector3(0, -9.81f, 0));
        _world.getSolverInfo().m_numIterations = 10;
        // Set before any body is added, since pairs are filtered when they enter the cache.
        _world.getPairCache()->setOverlapFilterCallback(&_filter);
        _floorShape = std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100));
        // Zero mass makes the floor static. Its half height of 0.5 around y = -0.5 puts the top at
        // y = 0.
        AddBody(_floorShape.get(), 0.0f, btVector3(0, 0, 0),
                btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)), -1);

        const engine::RagdollRig rig = engine::RagdollRig::Humanoid();
        for (int r = 0; r < ragdolls; ++r) {
            engine::Pose root;
            // Rows of eight, 1.5 m apart: ragdoll 10 stands at x = 3, z = 1.5.
            root.position = {1.5f * float(r % 8), 0.0f, 1.5f * float(r / 8)};
            root.rotation = glm::angleAxis(0.4f * float(r), glm::vec3(0, 1, 0));
            btRigidBody* bones[engine::kBoneCount];
            for (int b = 0; b < engine::kBoneCount; ++b) {
                const engine::BoneDesc& bone = rig.bones[b];
                _shapes.push_back(std::make_unique<btCapsuleShape>(bone.radius, bone.height));
                btVector3 inertia;
                _shapes.back()->calculateLocalInertia(rig.boneMass, inertia);
                // Raises each component to at least minInertia. A thin capsule has very little
                // inertia about its own length, which makes joints hard to solve.
                inertia.setMax(btVector3(rig.minInertia, rig.minInertia, rig.minInertia));
                bones[b] = AddBody(_shapes.back().get(), rig.boneMass, inertia, Bt(rig.BodyOf(b, root).pose), r);
            }
            // Bone 0 is the root and has no joint. All bodies exist by now, so a parent may come
            // anywhere in the bone order.
            for (int b = 1; b < engine::kBoneCount; ++b) {
                const engine::JointDesc joint = rig.JointOf(b);
                btRigidBody& child = *bones[b];
                btRigidBody& parent = *bones[rig.bones[b].parent];
                const btTransform frameA(btMatrix3x3::getIdentity(), Bt(joint.anchor));
                // The child's rotation as seen from the parent. With it both joint frames coincide
                // in the world at the starting pose, so the angles begin at zero and the limits
                // count from there.
                const btQuaternion rest =
                    parent.getWorldTransform().getRotation().inverse() * child.getWorldTransform().getRotation();
                const btTransform frameB(rest, Bt(joint.connectedAnchor));
                auto constraint = std::make_unique<btGeneric6DofSpring2Constraint>(child, parent, frameA, frameB);
                // Axes 0 to 2 are linear and 3 to 5 angular. Equal low and high limits lock an
                // axis, so the anchors cannot drift apart freely.
                for (int axis = 0; axis < 3; ++axis) constraint->setLimit(axis, 0, 0);
                constraint->setLimit(3, glm::radians(joint.lowAngularX), glm::radians(joint.highAngularX));
                constraint->setLimit(4, -glm::radians(joint.angularYLimit), glm::radians(joint.angularYLimit));
                constraint->setLimit(5, -glm::radians(joint.angularZLimit), glm::radians(joint.angularZLimit));
                // Share of the error at a limit that is corrected in one step: an anchor 10 mm off
                // is pulled back by about 8 mm.
                for (int axis = 0; axis < 6; ++axis) constraint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
                _world.addConstraint(constraint.get(), true);
                _joints.push_back(std::move(constraint));
            }
        }
    }

    // The world keeps raw pointers and is destroyed after the joints and bodies, so both are taken
    // out first. Joints go before the bodies they refer to.
    ~BareScene() {
        for (auto& joint : _joints) _world.removeConstraint(joint.get());
        for (auto& body : _bodies) _world.removeRigidBody(body.get());
    }

    // With zero substeps Bullet takes exactly one step of the given length, with no accumulator
    // and no interpolation.
    void Step() { _world.stepSimulation(0.02f, 0, 0.02f); }

private:
    // The scene owns the body. The returned pointer stays valid when the vector grows, as only the
    // unique_ptr moves.
    btRigidBody* AddBody(btCollisionShape* shape, float mass, btVector3 inertia, const btTransform& pose, int group) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        info.m_angularDamping = 0.1f;
        auto body = std::make_unique<btRigidBody>(info);
        // The filter reads this index as soon as the body enters the world, so it is set before
        // addRigidBody.
        body->setUserIndex(group);
        if (mass > 0.0f) {
            // A settled ragdoll would otherwise fall asleep and cost almost nothing, and the
            // benchmark would measure idle bodies.
            body->forceActivationState(DISABLE_DEACTIVATION);
            btVector3 min, max;
            shape->getAabb(btTransform::getIdentity(), min, max);
            const btVector3 half = (max - min) * 0.5f;
            // Half extents of 0.1, 0.3 and 0.1 give a swept sphere of 0.09, which fits inside the
            // shape, and a motion threshold of 0.045: continuous collision starts once a body
            // moves farther than that in a step.
            const float radius = std::min({half.x(), half.y(), half.z()}) * 0.9f;
            body->setCcdSweptSphereRadius(radius);
            body->setCcdMotionThreshold(radius * 0.5f);
        }
        _world.addRigidBody(body.get());
        _bodies.push_back(std::move(body));
        return _bodies.back().get();
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    // Holds pointers to the four members above, so it must stay declared after them: built last,
    // destroyed first.
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    SameRagdoll _filter;
    std::unique_ptr<btCollisionShape> _floorShape;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> _joints;
};

/// One 0.02 s step of that many awake ragdolls lying on a floor.
void BareRagdolls(benchmark::State& state) {
    BareScene scene(int(state.range(0)));
    for (int i = 0; i < 150; ++i) scene.Step();  // Let them fall and settle.
    // The timed steps continue the settled scene; building it and the 3 s of settling stay outside
    // the measurement.
    for (auto _ : state) scene.Step();
}
BENCHMARK(BareRagdolls)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
