/*
 * Solves a step's contacts and joints in batches of whole islands. solveConstraints sorts a copy
 * of the joint list by island and hands it to the batches with Begin; the island manager then
 * calls processIsland for one island after another. The first such call indexes the sorted joints,
 * so that later islands look theirs up directly. Begin has to come before the islands, and a last
 * Flush after them solves what is still gathered.
 */
#include "engine/physics/bullet_world.h"

namespace engine {

namespace {

/// The island a joint is solved in: its first body's, or its second's when the first is in none (static).
int IslandOf(const btTypedConstraint* joint) {
    // Tags of -1 and 7 give 7; a joint with no island on either side gives a negative number.
    const int first = joint->getRigidBodyA().getIslandTag();
    return first >= 0 ? first : joint->getRigidBodyB().getIslandTag();
}

// Puts joints without an island first, then those of each island side by side, which the index of
// first joint and count relies on.
struct ByIsland {
    bool operator()(const btTypedConstraint* a, const btTypedConstraint* b) const { return IslandOf(a) < IslandOf(b); }
};

}  // namespace

BulletWorld::BulletWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {}

void BulletWorld::solveConstraints(btContactSolverInfo& info) {
    // As Bullet's own step does, but with its own batches.
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
    m_sortedConstraints.quickSort(ByIsland());
    // An empty array has no element 0 to take the address of.
    btTypedConstraint** sorted = m_sortedConstraints.size() ? &m_sortedConstraints[0] : nullptr;
    btDispatcher* dispatcher = getCollisionWorld()->getDispatcher();
    // The batches keep these pointers and copy nothing, so the sorted list must stay as it is
    // until the Flush below.
    _batches.Begin(m_constraintSolver, dispatcher, &info, sorted, m_sortedConstraints.size());
    m_constraintSolver->prepareSolve(getCollisionWorld()->getNumCollisionObjects(), dispatcher->getNumManifolds());
    m_islandManager->buildAndProcessIslands(dispatcher, getCollisionWorld(), &_batches);
    // Islands that never filled a batch are still waiting here and would otherwise go unsolved
    // this step.
    _batches.Flush();
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

void BulletWorld::Batches::Begin(btConstraintSolver* solver, btDispatcher* dispatcher, btContactSolverInfo* info,
                                 btTypedConstraint** sorted, int count) {
    _solver = solver;
    _dispatcher = dispatcher;
    _info = info;
    _sorted = sorted;
    _count = count;
    // An index from an earlier step would describe another sorted list.
    _found = false;
    _bodies.resize(0);
    _manifolds.resize(0);
    _constraints.resize(0);
}

void BulletWorld::Batches::FindJointsOfIslands() {
    // Read when the first island comes, as Bullet reads them: the islands have been built by then. Sorted, the
    // joints of an island lie together.
    _first.assign(_first.size(), -1);
    // Assigning over the present size wipes the last step's entries but keeps the storage.
    _joints.assign(_joints.size(), 0);
    for (int i = 0; i < _count; ++i) {
        const int island = IslandOf(_sorted[i]);
        if (island < 0) continue;
        if (size_t(island) >= _first.size()) {
            _first.resize(size_t(island) + 1, -1);
            _joints.resize(size_t(island) + 1, 0);
        }
        // With sorted islands -1, 2, 2, 5, island 2 gets first 1 and count 2, and island 5 gets
        // first 3 and count 1.
        if (_first[size_t(island)] < 0) _first[size_t(island)] = i;
        ++_joints[size_t(island)];
    }
    _found = true;
}

void BulletWorld::Batches::processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                                         int manifoldCount, int island) {
    if (island < 0) {
        // Islands not split: everything at once.
        _solver->solveGroup(bodies, bodyCount, manifolds, manifoldCount, _sorted, _count, *_info, nullptr, _dispatcher);
        return;
    }
    if (!_found) FindJointsOfIslands();
    btTypedConstraint** joints = nullptr;
    int jointCount = 0;
    // An island without joints may lie past the end of the index or hold -1; it keeps null and 0.
    if (size_t(island) < _first.size() && _first[size_t(island)] >= 0) {
        joints = _sorted + _first[size_t(island)];
        jointCount = _joints[size_t(island)];
    }
    if (_info->m_minimumSolverBatchSize <= 1) {
        _solver->solveGroup(bodies, bodyCount, manifolds, manifoldCount, joints, jointCount, *_info, nullptr,
                            _dispatcher);
        return;
    }
    // Copied, since the island manager reuses its body array for the next island.
    for (int i = 0; i < bodyCount; ++i) _bodies.push_back(bodies[i]);
    for (int i = 0; i < manifoldCount; ++i) _manifolds.push_back(manifolds[i]);
    for (int i = 0; i < jointCount; ++i) _constraints.push_back(joints[i]);
    // Bodies do not count, and an island is never divided: with a minimum of 128, 100 gathered and
    // 40 more are solved as 140, while exactly 128 still wait.
    if (_constraints.size() + _manifolds.size() > _info->m_minimumSolverBatchSize) Flush();
}

void BulletWorld::Batches::Flush() {
    _solver->solveGroup(_bodies.size() ? &_bodies[0] : nullptr, _bodies.size(),
                        _manifolds.size() ? &_manifolds[0] : nullptr, _manifolds.size(),
                        _constraints.size() ? &_constraints[0] : nullptr, _constraints.size(), *_info, nullptr,
                        _dispatcher);
    _bodies.resize(0);
    _manifolds.resize(0);
    _constraints.resize(0);
}

}  // namespace engine
