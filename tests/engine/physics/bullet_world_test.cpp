/*
 * Builds one jointed scene twice, in Bullet's own discrete world and in BulletWorld, and demands
 * after each step that the body poses agree to the last bit. Both come from the same template and
 * constructor, so bodies and joints enter in the same order and the world class is the one
 * difference. The test repeats this for several solver batch sizes and checks that the scene
 * splits into several islands at some step.
 */
#include "engine/physics/bullet_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

/// A floor and a dozen chains of four capsules in rows, dropped so that neighbours' ends meet: islands form and
/// merge, and some chains hang from the floor by their first link. The same scene goes into Bullet's own
/// world and into ours.
template <class World>
class Scene {
public:
    // Bullet gathers small islands into one solver call until their contacts and joints exceed
    // this size, while 1 solves each island by itself, so the value picks the path under test.
    explicit Scene(int batchSize) {
        _world.getSolverInfo().m_numIterations = 10;
        _world.getSolverInfo().m_minimumSolverBatchSize = batchSize;
        _world.setGravity(btVector3(0, -9.81f, 0));
        Add(0.0f, btVector3(0, -0.5f, 0), _floorShape);
        for (int chain = 0; chain < 12; ++chain) {
            btRigidBody* previous = nullptr;
            // A chain ends 3 * 0.45 + 0.225 = 1.575 past its start along x and the next in its row
            // begins at 1.6 - 0.225 = 1.375, so they overlap by 0.2 along that axis.
            const btVector3 start(float(chain % 4) * 1.6f, 1.0f + float(chain % 3) * 0.4f, float(chain / 4) * 0.5f);
            for (int link = 0; link < 4; ++link) {
                btRigidBody* body = Add(1.0f, start + btVector3(0.45f * float(link), 0.1f * float(link), 0), _link);
                if (previous) Join(*previous, *body, btVector3(0.225f, 0.05f, 0), btVector3(-0.225f, -0.05f, 0));
                previous = body;
            }
            // Every third chain is held up by the floor, whose own island is none.
            if (chain % 3 == 0)
                Join(*_bodies.front(), *_bodies[_bodies.size() - 4], start + btVector3(0, 0.5f, 0), btVector3(0, 0, 0));
        }
    }
    ~Scene() {
        // Constraints refer to their bodies, so they leave the world first; the bodies are deleted
        // once the world no longer lists them.
        for (auto& joint : _joints) _world.removeConstraint(joint.get());
        for (auto& body : _bodies) _world.removeRigidBody(body);
        for (btRigidBody* body : _bodies) delete body;
    }

    // With zero substeps Bullet advances once by exactly the given time and carries no remainder
    // over.
    void Step() { _world.stepSimulation(1.0f / 50.0f, 0, 1.0f / 50.0f); }
    std::vector<btTransform> Poses() const {
        std::vector<btTransform> poses;
        for (btRigidBody* body : _bodies) poses.push_back(body->getWorldTransform());
        return poses;
    }
    int Islands() const {
        std::vector<int> tags;
        for (btRigidBody* body : _bodies)
            if (body->getIslandTag() >= 0 && std::find(tags.begin(), tags.end(), body->getIslandTag()) == tags.end())
                tags.push_back(body->getIslandTag());
        return int(tags.size());
    }

private:
    btRigidBody* Add(float mass, const btVector3& at, btCollisionShape& shape) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto* body = new btRigidBody(info);
        _world.addRigidBody(body);
        _bodies.push_back(body);
        return body;
    }
    // Anchors are in each body's own frame. The floor's origin lies at y = -0.5, so a chain hung
    // from it adds 0.5 to its start height.
    void Join(btRigidBody& a, btRigidBody& b, const btVector3& onA, const btVector3& onB) {
        _joints.push_back(std::make_unique<btPoint2PointConstraint>(a, b, onA, onB));
        _world.addConstraint(_joints.back().get(), true);
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    World _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    btBoxShape _floorShape{btVector3(20, 0.5f, 20)};
    btCapsuleShapeX _link{0.1f, 0.25f};
    std::vector<btRigidBody*> _bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> _joints;
};

TEST(BulletWorld, SolvesEveryStepToTheSameBitsAsBulletsOwnWorld) {
    for (int batchSize : {1, 16, 128}) {
        SCOPED_TRACE(batchSize);
        Scene<btDiscreteDynamicsWorld> theirs(batchSize);
        Scene<BulletWorld> ours(batchSize);
        int mostIslands = 0;
        for (int step = 0; step < 240; ++step) {
            theirs.Step();
            ours.Step();
            const std::vector<btTransform> expected = theirs.Poses();
            const std::vector<btTransform> got = ours.Poses();
            // Raw bytes are compared, so even 0 and -0 would count as different.
            ASSERT_EQ(std::memcmp(expected.data(), got.data(), expected.size() * sizeof(btTransform)), 0)
                << "step " << step;
            mostIslands = std::max(mostIslands, ours.Islands());
        }
        // The heap really was solved as several islands.
        EXPECT_GT(mostIslands, 3);
    }
}

}  // namespace
}  // namespace engine
