#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

/// Bullet's dynamics world, with one change to how a step solves its islands. Bullet hands the solver the islands in
/// batches, each island with its joints, which it finds in the joints sorted by island by reading that list from the
/// start for every island: a fight of many ragdolls, each an island of ten joints, spends its time there. Here each
/// island's joints are found at once, and the batches, their order and everything the solver is given stay as
/// Bullet makes them, so that a step works out the same numbers.
class BulletWorld final : public btDiscreteDynamicsWorld {
public:
    BulletWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration);

    void solveConstraints(btContactSolverInfo& info) override;

private:
    /// Gathers islands into batches for the solver, as Bullet's own island callback does.
    class Batches final : public btSimulationIslandManager::IslandCallback {
    public:
        void Begin(btConstraintSolver* solver, btDispatcher* dispatcher, btContactSolverInfo* info,
                   btTypedConstraint** sorted, int count);
        void processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                           int manifoldCount, int island) override;
        /// Solves what is gathered.
        void Flush();

    private:
        void FindJointsOfIslands();

        btConstraintSolver* _solver = nullptr;
        btDispatcher* _dispatcher = nullptr;
        btContactSolverInfo* _info = nullptr;
        btTypedConstraint** _sorted = nullptr;
        int _count = 0;
        bool _found = false;
        std::vector<int> _first;   ///< By island: where its joints begin in the sorted list, or -1.
        std::vector<int> _joints;  ///< By island: how many it has.
        btAlignedObjectArray<btCollisionObject*> _bodies;
        btAlignedObjectArray<btPersistentManifold*> _manifolds;
        btAlignedObjectArray<btTypedConstraint*> _constraints;
    };

    Batches _batches;
};

}  // namespace engine
