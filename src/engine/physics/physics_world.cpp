/*
 * Runs rigid bodies, colliders, joints, contact events and spatial queries on Bullet, behind
 * handles made of a slot number and a generation. Impl keeps a slot table and a free list for each
 * kind of object; Bullet's objects carry slot numbers in their user indices, which lead a contact
 * or hit back to its slot. A step scales masses for some joints, places triggers, runs Bullet,
 * restores masses, saves poses, then turns contact manifolds into sorted pairs and compares them
 * with the last step's to make events. Bodies are configured from their stored description, so
 * setters change that first and then have it applied.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/log.h"
#include "engine/physics/bullet_memory.h"
#include "engine/physics/bullet_world.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

/// Before any of Bullet's objects is made.
const BulletMemory gBulletMemory;

constexpr float kEnterDistance = 0.005f;  // A pair starts touching at this separation, metres...
constexpr float kStayDistance = 0.015f;   // ...and keeps touching until it is this far apart, so it never flickers.
constexpr float kAxisSnap = 1e-4f;        // Normal components smaller than this are taken as 0.

btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
// Bullet's constructor takes x, y, z, w and glm's takes w first, so the two quaternion conversions
// reorder the components by hand. Passing them straight through would still compile and turn
// things the wrong way.
btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
btTransform ToBt(const Pose& pose) {
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
// Bullet holds the rotation as a matrix, so the quaternion is worked out anew on each call and may
// come back with its sign or last bits changed.
Pose ToPose(const btTransform& t) {
    return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

// Callers use these overloads to refuse NaN and infinity before they reach Bullet, where one bad
// number would spread through contacts and joints to other bodies.
bool Finite(float f) {
    return std::isfinite(f);
}
bool Finite(glm::vec3 v) {
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
bool Finite(glm::quat q) {
    return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w);
}
bool Finite(const Pose& p) {
    return Finite(p.position) && Finite(p.rotation);
}

/// Exactly axial for faces that are axial, so that a flat floor reports (0, 1, 0).
glm::vec3 SnapNormal(glm::vec3 n) {
    // Small components are zeroed before the length is taken, so the rest is scaled back to a unit
    // vector: (0.00005, 0.99999, 0) becomes (0, 0.99999, 0) and then (0, 1, 0). If all three are
    // zeroed, up is returned instead of dividing by zero.
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(n[i]) < kAxisSnap) n[i] = 0.0f;
    }
    const float length = glm::length(n);
    return length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

// A quaternion of zero length has no direction to keep, so it becomes the identity. Callers check
// for non-finite values first.
glm::quat Normalised(glm::quat q) {
    const float length = glm::length(q);
    return length > 0.0f ? q / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

/// A six-axis joint whose error is closed at no more than a set speed, so that a joint made far from satisfied
/// pulls its bodies together instead of throwing them.
class CappedJoint final : public btGeneric6DofSpring2Constraint {
public:
    CappedJoint(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB)
        : btGeneric6DofSpring2Constraint(a, b, frameA, frameB, RO_XYZ) {}

    // The solver asks for the row count before it asks for the rows. The count is kept because it
    // varies from step to step with the limits that are active, and getInfo2 must stay within the
    // rows this joint was given.
    void getInfo1(btConstraintInfo1* info) override {
        btGeneric6DofSpring2Constraint::getInfo1(info);
        _rows = info->m_numConstraintRows;
    }

    // Bullet fills in the rows first, then each row's error, which is the speed asked for to close
    // the gap, is limited. With the bodies 1 m apart, a correction share of 0.8 and 60 steps a
    // second, Bullet would ask for about 48 m/s; a cap of 10 leaves 10. Errors below the cap pass
    // through unchanged.
    void getInfo2(btConstraintInfo2* info) override {
        btGeneric6DofSpring2Constraint::getInfo2(info);
        for (int row = 0; row < _rows; ++row) {
            // The solver interleaves the rows of its constraints, so successive rows of this joint
            // lie rowskip apart, not next to each other.
            btScalar& error = info->m_constraintError[row * info->rowskip];
            error = std::clamp(error, -maxCorrectionSpeed, maxCorrectionSpeed);
        }
    }

    // Set from the joint's description by ApplyJointDesc; applies to linear rows in m/s and to
    // angular rows in rad/s. Must not be negative, since std::clamp needs its lower bound to be no
    // greater than its upper one.
    btScalar maxCorrectionSpeed = 10.0f;

private:
    // Valid from getInfo1 to the getInfo2 that follows it.
    int _rows = 0;
};

// A collider's own data, kept in a table that reuses slots. The generation outlives the collider
// and goes up on removal, so old handles to the slot stop matching.
struct ColliderSlot {
    uint32_t generation = 0;
    bool live = false;
    // Slot of the owning body. No generation is needed, because DestroyBody removes a body's
    // colliders before it frees the body's slot.
    uint32_t body = 0;
    ColliderDesc desc;
    // Copies of the caller's geometry. Bullet's vertex array for a mesh reads these buffers in
    // place, so they must not be resized while the mesh lives; growth of the slot table moves the
    // vectors but leaves their buffers where they are.
    std::vector<glm::vec3> points;
    std::vector<uint32_t> indices;
    // Declared before the shape so that it is destroyed after it: a mesh shape keeps a pointer to
    // this array.
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> triggerObject;  // Only for triggers; solids live in their body.
    bool enabled = true;
    bool inWorld = false;  // Triggers only.
    // Its side of a lasting contact, with a solid and with a trigger, gets a Stay event each step.
    std::array<bool, 2> reportsStay{true, true};
};

// A body's description together with the Bullet objects built from it. The description is the
// source: ConfigureBody and RebuildShape derive mass, flags, gravity and shape from it, so a value
// set on the Bullet body alone is lost at the next configuration.
struct BodySlot {
    uint32_t generation = 0;
    bool live = false;
    BodyDesc desc;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    // Points either at the compound below or at the shape owned by a single collider. RebuildShape
    // must run before that collider's shape is freed, or the body would collide with freed memory.
    btCollisionShape* shape = nullptr;  // What the rigid body collides with now.
    std::vector<uint32_t> colliders;    // Every collider of the body, in the order they were added.
    // Rebuilt as a whole by RebuildShape. The order must match the compound's children, since
    // ColliderOf uses a child index to look up this list.
    std::vector<uint32_t> solids;       // Enabled solid colliders: a compound's child i is solids[i].
    glm::bvec3 frozenPosition{false};
    glm::bvec3 frozenRotation{false};
    // The poses after the last two steps, which InterpolatedPose blends. SetPose writes both, so a
    // placed body is not drawn sliding from its old position.
    Pose previous;
    Pose current;
    // Joints this body takes part in, on either side; read by JointCount.
    int joints = 0;
    uint8_t layer = 0;
    float massFactor = 1.0f;  // Emulated joint mass scale, applied for one step.
    bool massScaled = false;  // massFactor was not 1 when the mass was last set.
    bool moveKept = false;    // Kinematic: placed by its last move, lastMove, and not since.
    Pose lastMove;
    // Goes up when the body may have been placed anew, and is not reset when the slot is reused,
    // so a remembered number does not come round again for the slot's next body.
    uint64_t poseRevision = 1;
};

// A joint belongs to its first body and dies with it. If the connected body goes instead, the
// joint lives on, held to the world, under the same handle.
struct JointSlot {
    uint32_t generation = 0;
    bool live = false;
    uint32_t body = 0;
    BodyId connected;  // Invalid: held by the world.
    JointDesc desc;
    // Kept so that the constraint can be rebuilt or its anchors changed without taking the bodies'
    // present orientation as the new rest: limit angles go on being measured from the orientation
    // at creation.
    btMatrix3x3 restBasisB;  // The connected frame's rotation, taken at creation.
    std::unique_ptr<CappedJoint> constraint;
};

/// A touching pair, keyed by its two colliders with the lower slot first.
struct Pair {
    // Collider slots. Their generations are stored beside them so that a pair whose slot was given
    // to a new collider does not pass for the old pair.
    uint32_t a = 0, b = 0;
    uint32_t generationA = 0, generationB = 0;
    bool trigger = false;
    // Separation in metres, negative when the shapes overlap, so the smallest value is the
    // deepest.
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normalTowardA{0.0f};
    float impulse = 0.0f;
    // Set by ResetContacts on the pairs of the last step. Pairs collected in a step start with
    // false, so one request gives one renewed Enter.
    bool renew = false;  // Reported as entering again while it still touches.

    bool SameAs(const Pair& other) const {
        return a == other.a && b == other.b && generationA == other.generationA && generationB == other.generationB;
    }
};

// Slots come first and generations last, so the points of one pair are neighbours after sorting,
// and an old and a new holder of the same slot stay next to each other as separate pairs.
// CollectPairs and MakeEvents both rely on this order.
bool PairLess(const Pair& x, const Pair& y) {
    if (x.a != y.a) return x.a < y.a;
    if (x.b != y.b) return x.b < y.b;
    if (x.generationA != y.generationA) return x.generationA < y.generationA;
    return x.generationB < y.generationB;
}

template <class Slot>
uint32_t Allocate(std::vector<Slot>& slots, std::vector<uint32_t>& free) {
    // The slot freed last is reused first, with its old generation still in it; the caller sets
    // the other fields. When the list is empty the table grows, which invalidates references and
    // pointers into it, so none to the same table may be held across this call.
    if (!free.empty()) {
        const uint32_t slot = free.back();
        free.pop_back();
        return slot;
    }
    slots.emplace_back();
    return uint32_t(slots.size() - 1);
}

template <class Hit>
bool HitLess(const Hit& x, const Hit& y) {
    // Equal distances are ordered by slot, so that the result does not depend on the order in
    // which Bullet reports the hits.
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.collider.slot < y.collider.slot;
}

/// Keeps the buffer sorted and the nearest hits in it.
template <class Hit>
void InsertSorted(std::span<Hit> hits, int& count, const Hit& hit, bool (*less)(const Hit&, const Hit&)) {
    // A buffer without room takes nothing, and count stays 0.
    if (hits.empty()) return;
    if (count == int(hits.size())) {
        // A full buffer gives up its last entry if the new hit comes before it, and otherwise
        // drops the new hit. With room for three, holding distances 1, 2 and 5, a hit at 3 pushes
        // out the 5 and the buffer ends as 1, 2, 3.
        if (!less(hit, hits[count - 1])) return;
        --count;
    }
    int at = count;
    // The comparison is strict, so a hit equal to one already there goes in behind it.
    while (at > 0 && less(hit, hits[at - 1])) {
        hits[at] = hits[at - 1];
        --at;
    }
    hits[at] = hit;
    ++count;
}

bool OverlapLess(const OverlapHit& x, const OverlapHit& y) {
    // Overlaps have no distance. Ordering by slot means that a buffer too small for them all keeps
    // those with the lowest slots.
    return x.collider.slot < y.collider.slot;
}

/// A trigger only asks whether it overlaps the other shape. A shape wholly inside a trigger box is told so from its
/// bounds, with one contact point at its centre toward the nearest face, which spares the penetration search that a
/// deep overlap costs; every other case goes to Bullet's own algorithm for the two shapes.
class TriggerAlgorithm final : public btCollisionAlgorithm {
public:
    TriggerAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                     const btCollisionObjectWrapper* b)
        : btCollisionAlgorithm(info) {
        // The manifold is made here and handed to the inner algorithm, so both ways of answering
        // write their points to the same place and CollectPairs finds them there.
        _manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
        _inner = m_dispatcher->findAlgorithm(a, b, _manifold, BT_CONTACT_POINT_ALGORITHMS);
    }
    ~TriggerAlgorithm() override {
        if (_inner) {
            // Algorithms live in the dispatcher's pool through placement new, so the destructor is
            // called by hand and the memory given back separately. The inner algorithm goes first,
            // because it holds a pointer to the manifold released below.
            _inner->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(_inner);
        }
        m_dispatcher->releaseManifold(_manifold);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        // Needed on each path, including the early return: the result object is made anew for each
        // call, and points added to it go to the manifold set here.
        result->setPersistentManifold(_manifold);
        // Where neither side has moved since the last step, the last answer stands: a frozen enemy inside a stop's
        // trigger costs nothing. Shapes never change in place (a body changing its own goes out of the world and back
        // in), so the two poses say all.
        if (_answered && Same(_poseA, a->getWorldTransform()) && Same(_poseB, b->getWorldTransform())) return;
        // The poses are saved before the answer is worked out, so they match whichever branch
        // gives it.
        _poseA = a->getWorldTransform();
        _poseB = b->getWorldTransform();
        _answered = true;
        // Both orders are tried, since the trigger box may be on either side of the pair. The flag
        // passed along says which, and decides the direction of the normal.
        if (Contained(a, b, false, *result) || Contained(b, a, true, *result)) {
            _contained = true;
            return;
        }
        if (_contained) _manifold->clearManifold();  // The synthetic point means nothing to Bullet's algorithm.
        _contained = false;
        if (_inner) _inner->processCollision(a, b, info, result);
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 means no hit along the motion, so a trigger never cuts a body's movement
        // short.
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        manifolds.push_back(_manifold);
        if (_inner) _inner->getAllContactManifolds(manifolds);
    }

    /// Allocated from the dispatcher's pool, which also frees it with the pair.
    static btCollisionAlgorithm* Make(btDispatcher& dispatcher, const btCollisionObjectWrapper* a,
                                      const btCollisionObjectWrapper* b) {
        btCollisionAlgorithmConstructionInfo info(&dispatcher, 0);
        return new (dispatcher.allocateCollisionAlgorithm(sizeof(TriggerAlgorithm))) TriggerAlgorithm(info, a, b);
    }

private:
    /// Whether `inner` lies wholly inside the trigger box `box`; if so, writes its one contact point. `boxIsB`
    /// tells which side of the pair the box is on.
    bool Contained(const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* inner, bool boxIsB,
                   btManifoldResult& result) const {
        // Tests that the box is itself a trigger. Without this a trigger lying inside a solid box
        // would take this path too.
        if (box->getCollisionObject()->getUserIndex2() < 0) return false;
        if (box->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        if (inner->getCollisionShape()->isCompound()) return false;  // Its parts need points of their own.
        const auto& shape = *static_cast<const btBoxShape*>(box->getCollisionShape());
        const btVector3 half = shape.getHalfExtentsWithMargin();
        const btTransform& boxPose = box->getWorldTransform();
        btVector3 min, max;
        // The bounds are taken in the box's own space, where containment is a comparison on each
        // axis. Bounds enclose the shape, so a shape can be inside while its bounds stick out;
        // that case falls through to Bullet's algorithm, which costs time but gives the same kind
        // of answer.
        inner->getCollisionShape()->getAabb(boxPose.inverseTimes(inner->getWorldTransform()), min, max);
        for (int axis = 0; axis < 3; ++axis)
            if (min[axis] < -half[axis] || max[axis] > half[axis]) return false;
        // The nearest face gives the normal and the depth.
        const btVector3 centre = (min + max) * 0.5f;
        const btVector3 extent = (max - min) * 0.5f;
        // Looks at the six faces for the one closest to the centre of the inner shape's bounds.
        // For half extents (2, 1, 2) and a centre at (0, 0.5, 0) the gaps are 2 on x and z, 0.5 at
        // the top and 1.5 at the bottom, so the top face wins. A tie keeps the face met first.
        int face = 0;
        float sign = 1.0f, gap = BT_LARGE_FLOAT;
        for (int axis = 0; axis < 3; ++axis)
            for (float side : {1.0f, -1.0f}) {
                const float distance = half[axis] - side * centre[axis];
                if (distance < gap) {
                    gap = distance;
                    face = axis;
                    sign = side;
                }
            }
        btVector3 outward(0, 0, 0);
        outward[face] = sign;
        const btVector3 towardFace = boxPose.getBasis() * outward;
        const btVector3 point = boxPose * centre;
        // The distance to push the shape fully out through that face, negative as Bullet counts
        // overlap: a gap of 0.5 and an extent of 0.3 give -0.8. Any contained shape is thus well
        // below kEnterDistance.
        const float depth = -(gap + extent[face]);
        // Leaves a single point: those from an earlier step, or from the inner algorithm, would
        // otherwise stay and be merged with the new one.
        _manifold->clearManifold();
        // Bullet's normal points from B to A, and moving A along it parts them: the inner shape leaves through the
        // face. The two points are placed about the centre, which the pair then reports.
        const btVector3 normal = boxIsB ? towardFace : -towardFace;
        // Bullet takes the point on B and finds the one on A by adding normal times depth. At a
        // depth of -0.8 the point on B lies 0.4 along the normal and the point on A 0.4 against
        // it, so the average that CollectPairs takes is the centre.
        result.addContactPoint(normal, point - normal * (depth * 0.5f), depth);
        return true;
    }

    // Compares bits, not values. A difference that does not matter, such as 0 against -0, costs a
    // fresh computation and never a stale answer.
    static bool Same(const btTransform& x, const btTransform& y) { return std::memcmp(&x, &y, sizeof x) == 0; }

    btPersistentManifold* _manifold;
    btCollisionAlgorithm* _inner;
    bool _contained = false;
    bool _answered = false;  // The poses below are those of the last answer.
    btTransform _poseA, _poseB;
};

/// The user pointer of a body whose shape is empty, as it is while it has no enabled solid collider.
int gShapeless = 0;

bool Shapeless(const btCollisionObject& object) {
    return object.getUserPointer() == &gShapeless;
}

/// Bullet's near phase, but a pair with a trigger gets the trigger's algorithm.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    // The broadphase proxies were given the collision objects as their clients, so this cast gets
    // back the object with its user indices.
    auto* object0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* object1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool trigger = object0->getUserIndex2() >= 0 || object1->getUserIndex2() >= 0;
    const bool shapeless = Shapeless(*object0) || Shapeless(*object1);
    // The algorithm is chosen once and then kept with the pair. Asking needsCollision first avoids
    // making one for a pair that Bullet would skip, such as two sleeping bodies or two joined ones
    // that must not collide.
    if (!pair.m_algorithm && (trigger || shapeless) && dispatcher.needsCollision(object0, object1)) {
        btCollisionObjectWrapper wrapper0(nullptr, object0->getCollisionShape(), object0, object0->getWorldTransform(),
                                          -1, -1);
        btCollisionObjectWrapper wrapper1(nullptr, object1->getCollisionShape(), object1, object1->getWorldTransform(),
                                          -1, -1);
        // A trigger pair in which an object has no body slot gets Bullet's ordinary algorithm.
        if (trigger && object0->getUserIndex() >= 0 && object1->getUserIndex() >= 0) {
            pair.m_algorithm = TriggerAlgorithm::Make(dispatcher, &wrapper0, &wrapper1);
        } else {
            pair.m_algorithm = dispatcher.findAlgorithm(&wrapper0, &wrapper1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        }
    }
    // Against an empty shape Bullet's algorithms find nothing: the pair keeps the algorithm (and with it the contact
    // manifold, so that the manifolds stay in the order that the solver meets them in) but is not worked out.
    if (shapeless) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

// The state behind PhysicsWorld. It is also Bullet's overlap filter, so the broadphase calls back
// into needBroadphaseCollision. The slot tables are declared after the Bullet world and are
// therefore destroyed before it.
struct PhysicsWorld::Impl final : btOverlapFilterCallback {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    BulletWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<BodySlot> bodies;
    std::vector<uint32_t> freeBodies;
    std::vector<ColliderSlot> colliders;
    std::vector<uint32_t> freeColliders;
    std::vector<JointSlot> joints;
    std::vector<uint32_t> freeJoints;
    int bodyCount = 0;

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Row i holds one bit for each layer that layer i collides with. SetLayersCollide writes both
    // rows, so the matrix stays symmetric and one look-up answers for a pair.
    std::array<uint32_t, kLayerCount> layerMatrix;
    std::vector<uint32_t> triggers;  // Every trigger collider's slot.
    // Lets ScaleMasses skip the walk over all joints when there is nothing to scale. It must be
    // kept in step wherever a joint is made, changed or destroyed.
    int scaledJoints = 0;            // Joints whose two mass scales differ.
    // Written by ScaleMasses and read by RestoreMasses, so the two agree on whether there is
    // anything to undo.
    bool massesScaled = false;       // In this step.
    std::vector<Pair> touching;      // Sorted; what touched after the last step.
    std::vector<Pair> found;         // Scratch for the step being collected.
    std::vector<ContactEvent> events;
    uint64_t steps = 0;

    Impl() {
        layerMatrix.fill(kAllLayers);
        // Bodies carry their own gravity, set in ConfigureBody, so that it can be turned off for
        // one body; the world adds none.
        world.setGravity(btVector3(0, 0, 0));
        world.getSolverInfo().m_numIterations = 10;
        // Replaces Bullet's group and mask test. The filter is asked when the broadphase forms a
        // pair, not at each step, so a change to what it reads takes effect on an object once that
        // object is taken out of the world and put back.
        world.getPairCache()->setOverlapFilterCallback(this);
        world.getDispatchInfo().m_allowedCcdPenetration = 0.0f;
        dispatcher.setNearCallback(&NearCallback);
    }

    ~Impl() override {
        // The world holds bare pointers into the slots, which are destroyed first, so everything
        // is taken out here. Constraints go before the bodies they refer to.
        for (JointSlot& joint : joints) {
            if (joint.live) world.removeConstraint(joint.constraint.get());
        }
        for (ColliderSlot& collider : colliders) {
            if (collider.live && collider.inWorld) world.removeCollisionObject(collider.triggerObject.get());
        }
        for (BodySlot& body : bodies) {
            if (body.live) world.removeRigidBody(body.rb.get());
        }
    }

    // Look-ups -----------------------------------------------------------------------------------------------------

    BodySlot* Find(BodyId id) {
        // Returns null for an empty, stale or out-of-range handle. Live slots have a generation of
        // at least 1, so the empty handle {0, 0} does not match slot 0. The pointer holds until
        // the table next grows.
        if (id.slot >= bodies.size()) return nullptr;
        BodySlot& slot = bodies[id.slot];
        return slot.live && slot.generation == id.generation ? &slot : nullptr;
    }
    const BodySlot* Find(BodyId id) const { return const_cast<Impl*>(this)->Find(id); }
    ColliderSlot* Find(ColliderId id) {
        if (id.slot >= colliders.size()) return nullptr;
        ColliderSlot& slot = colliders[id.slot];
        return slot.live && slot.generation == id.generation ? &slot : nullptr;
    }
    const ColliderSlot* Find(ColliderId id) const { return const_cast<Impl*>(this)->Find(id); }
    JointSlot* Find(JointId id) {
        if (id.slot >= joints.size()) return nullptr;
        JointSlot& slot = joints[id.slot];
        return slot.live && slot.generation == id.generation ? &slot : nullptr;
    }
    const JointSlot* Find(JointId id) const { return const_cast<Impl*>(this)->Find(id); }

    BodyId IdOfBody(uint32_t slot) const { return {slot, bodies[slot].generation}; }
    ColliderId IdOfCollider(uint32_t slot) const { return {slot, colliders[slot].generation}; }

    /// The collider a contact point or hit belongs to; UINT32_MAX when the object has none.
    uint32_t ColliderOf(const btCollisionObject* object, int childIndex) const {
        // A trigger object carries its collider's slot in user index 2. A rigid body has -1 there
        // and its own slot in user index, and needs the child index to find the collider.
        if (object->getUserIndex2() >= 0) return uint32_t(object->getUserIndex2());
        const int body = object->getUserIndex();
        if (body < 0 || size_t(body) >= bodies.size()) return UINT32_MAX;
        const BodySlot& slot = bodies[body];
        if (slot.solids.empty()) return UINT32_MAX;
        // The child index means a child only when the body collides through its compound. With a
        // single shape used directly it can be something else, such as a mesh's triangle number,
        // so it is ignored and the one solid is returned.
        if (slot.shape == slot.compound.get() && childIndex >= 0 && size_t(childIndex) < slot.solids.size()) {
            return slot.solids[childIndex];
        }
        // Also reached for a compound whose hit came without a usable child index; the first solid
        // then stands for the body.
        return slot.solids.front();
    }

    bool Passes(const btCollisionObject* object, const QueryFilter& filter) const {
        const int body = object->getUserIndex();
        // An object without a body slot is not a result, which also keeps a probe from reporting
        // itself.
        if (body < 0) return false;
        // The generation is compared too, so a handle to a destroyed body does not hide the body
        // that now has its slot.
        if (filter.ignore && uint32_t(body) == filter.ignore.slot &&
            bodies[body].generation == filter.ignore.generation)
            return false;
        const bool trigger = object->getUserIndex2() >= 0;
        if (trigger && !filter.triggers) return false;
        // User index 3 is the layer, kept within 0 to 31, so the shift is defined. For a rigid
        // body it is the layer of its first solid collider.
        return (filter.layers >> object->getUserIndex3()) & 1u;
    }

    // Filtering ----------------------------------------------------------------------------------------------------

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const int bodyA = a->getUserIndex();
        const int bodyB = b->getUserIndex();
        if (bodyA < 0 || bodyB < 0) return true;  // A query's own object.
        // A body and its own triggers share a slot number, so a trigger does not report the body
        // that carries it.
        if (bodyA == bodyB) return false;
        const bool triggerA = a->getUserIndex2() >= 0;
        const bool triggerB = b->getUserIndex2() >= 0;
        // Two triggers never form a pair: there is no event for one trigger entering another.
        if (triggerA && triggerB) return false;
        if (!((layerMatrix[a->getUserIndex3()] >> b->getUserIndex3()) & 1u)) return false;
        // Two solids that nothing can push would give contacts the solver has no use for. A
        // trigger is exempt, so a trigger on a static or kinematic body still notices static and
        // kinematic solids.
        if (!triggerA && !triggerB && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        const uint32_t groupA = bodies[bodyA].desc.ignoreGroup;
        // Group 0 means no group; without that test all ungrouped bodies would ignore each other.
        // The rule covers triggers as well as solids.
        if (groupA != 0 && groupA == bodies[bodyB].desc.ignoreGroup) return false;
        return true;
    }

    // Bodies -------------------------------------------------------------------------------------------------------

    void ConfigureBody(BodySlot& body) {
        // Brings the Bullet body in line with the description. Called for a new body and after
        // changes of type, mass, gravity, frozen axes or shape. It forgets a kinematic body's kept
        // move, so the next MoveKinematic is applied even if the target is the same.
        btRigidBody& rb = *body.rb;
        body.moveKept = false;
        int flags =
            rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        float mass = 0.0f;
        if (body.desc.type == BodyType::Dynamic) {
            mass = body.desc.mass * body.massFactor;
            if (!body.solids.empty()) {
                body.shape->calculateLocalInertia(mass, inertia);
            } else {
                // A body without solids has no geometry to compute inertia from, so it depends on
                // mass alone: 2 kg gives 0.05 kg m² about each axis. With zero inertia Bullet
                // would take the body as unable to turn.
                inertia.setValue(0.025f * mass, 0.025f * mass, 0.025f * mass);
            }
            inertia *= body.desc.inertiaScale;
            const float least = body.desc.minInertia * body.massFactor;
            // The floor is applied to each axis after the scale, so inertiaScale cannot bring an
            // axis below it. For an inertia of (0.2, 0.01, 0.2) and a floor of 0.05, only y
            // changes.
            inertia.setValue(std::max(inertia.x(), least), std::max(inertia.y(), least), std::max(inertia.z(), least));
        } else {
            flags |= body.desc.type == BodyType::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                        : btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        rb.setCollisionFlags(flags);
        rb.setMassProps(mass, inertia);
        // Bullet keeps a world-space inverse inertia beside the local one. It is refreshed here so
        // that torques applied before the next step use the new values.
        rb.updateInertiaTensor();
        const btVector3 g =
            body.desc.gravity && body.desc.type == BodyType::Dynamic ? ToBt(gravity) : btVector3(0, 0, 0);
        // Set after the mass, because Bullet stores gravity as a force computed from the mass the
        // body has at that moment.
        rb.setGravity(g);
        if (body.desc.type == BodyType::Dynamic) {
            // A factor of 0 on an axis stops forces, impulses and contacts from changing the
            // velocity along it; 1 leaves it free.
            rb.setLinearFactor(
                btVector3(body.frozenPosition.x ? 0 : 1, body.frozenPosition.y ? 0 : 1, body.frozenPosition.z ? 0 : 1));
            rb.setAngularFactor(
                btVector3(body.frozenRotation.x ? 0 : 1, body.frozenRotation.y ? 0 : 1, body.frozenRotation.z ? 0 : 1));
            // A body that was kinematic is still marked as never sleeping. The forced call is
            // needed because the plain setter does not leave that state; without it the body could
            // never rest again.
            if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
        } else if (body.desc.type == BodyType::Kinematic) {
            // A kinematic body's velocity comes from its moves. Clearing it here keeps speed left
            // from a dynamic past from being passed on to whatever touches it.
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.forceActivationState(DISABLE_DEACTIVATION);
        }
        rb.setDamping(body.desc.linearDamping, body.desc.angularDamping);
        ConfigureContinuous(body);
    }

    void ConfigureContinuous(BodySlot& body) {
        btRigidBody& rb = *body.rb;
        if (!body.desc.continuous || body.desc.type != BodyType::Dynamic || body.solids.empty()) {
            // A threshold of 0 turns Bullet's swept test off. Bodies without solids have nothing
            // to sweep, and static and kinematic ones are not integrated by forces.
            rb.setCcdMotionThreshold(0.0f);
            rb.setCcdSweptSphereRadius(0.0f);
            return;
        }
        btVector3 min, max;
        body.shape->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 half = (max - min) * 0.5f;
        // The swept sphere fits inside the thinnest direction of the body, with a floor of 1 cm.
        // Half extents of (0.5, 0.2, 1.0) give a radius of 0.18 and a threshold of 0.09, so the
        // body is swept in a step that moves it more than 9 cm.
        const float radius = std::max(0.01f, std::min({half.x(), half.y(), half.z()}) * 0.9f);
        rb.setCcdSweptSphereRadius(radius);
        rb.setCcdMotionThreshold(radius * 0.5f);
    }

    static bool IsIdentity(const Pose& pose) {
        // An exact comparison. A pose that is nearly the identity, or the identity with its
        // quaternion negated, fails it and goes through the compound, which gives the same
        // placement.
        return pose.position == glm::vec3(0.0f) && pose.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }

    /// Rebuilds what the body collides with from its enabled solid colliders. Out of the world and back in, so
    /// that no stale contact survives a change of shape.
    void RebuildShape(uint32_t slot) {
        BodySlot& body = bodies[slot];
        // Going out and back in drops the broadphase pairs with their contacts and makes the
        // overlap filter decide again. SetIgnoreGroup calls this function for that second effect.
        world.removeRigidBody(body.rb.get());
        // Collected anew in the order in which the colliders were added, so the collider that
        // decides layer and friction is the oldest enabled solid.
        body.solids.clear();
        for (uint32_t c : body.colliders) {
            const ColliderSlot& collider = colliders[c];
            if (collider.enabled && !collider.desc.trigger) body.solids.push_back(c);
        }
        while (body.compound->getNumChildShapes() > 0) body.compound->removeChildShapeByIndex(0);
        // A lone solid at the body's origin is used directly and saves the compound's indirection.
        // Anything offset or rotated needs the compound, since a Bullet body has no placement for
        // its shape.
        if (body.solids.size() == 1 && IsIdentity(colliders[body.solids[0]].desc.local)) {
            body.shape = colliders[body.solids[0]].shape.get();
        } else {
            for (uint32_t c : body.solids) {
                const ColliderSlot& collider = colliders[c];
                body.compound->addChildShape(ToBt(collider.desc.local), collider.shape.get());
            }
            body.shape = body.compound.get();
        }
        // A Bullet body has one layer, one friction and one restitution, so all three are taken
        // from the first solid.
        body.layer = body.solids.empty() ? 0 : colliders[body.solids[0]].desc.layer;
        body.rb->setCollisionShape(body.shape);
        // Marks a body whose shape is empty, which NearCallback uses to skip working out its
        // pairs.
        body.rb->setUserPointer(body.solids.empty() ? &gShapeless : nullptr);
        body.rb->setUserIndex3(body.layer);
        const bool anySolidOnDifferentLayer = std::any_of(
            body.solids.begin(), body.solids.end(), [&](uint32_t c) { return colliders[c].desc.layer != body.layer; });
        if (anySolidOnDifferentLayer) {
            Log::Warning("physics_world.cpp: body {} has solid colliders on several layers; all use layer {}", slot,
                         body.layer);
        }
        float friction = 0.6f, restitution = 0.0f;
        if (!body.solids.empty()) {
            friction = colliders[body.solids[0]].desc.friction;
            restitution = colliders[body.solids[0]].desc.restitution;
        }
        body.rb->setFriction(friction);
        body.rb->setRestitution(restitution);
        // Must come after the new shape and the list of solids are set, since inertia and the
        // swept radius are computed from them, and before the body goes back in, since Bullet
        // looks at its flags when it is added.
        ConfigureBody(body);
        world.addRigidBody(body.rb.get());
    }

    void MakeTriggerObject(uint32_t slot) {
        ColliderSlot& collider = colliders[slot];
        triggers.push_back(slot);
        collider.triggerObject = std::make_unique<btCollisionObject>();
        collider.triggerObject->setCollisionShape(collider.shape.get());
        // Overlaps are still detected and recorded in manifolds, but the solver does not act on
        // them.
        collider.triggerObject->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // User index is the body's slot, user index 2 the collider's slot, and user index 3 the
        // layer. A value of 0 or more in the second is what marks an object as a trigger
        // throughout this code.
        collider.triggerObject->setUserIndex(int(collider.body));
        collider.triggerObject->setUserIndex2(int(slot));
        collider.triggerObject->setUserIndex3(collider.desc.layer);
        // Bullet skips a pair when both objects are asleep. Keeping the trigger awake means that a
        // sleeping body inside it goes on being noticed.
        collider.triggerObject->forceActivationState(DISABLE_DEACTIVATION);
        if (collider.enabled) {
            world.addCollisionObject(collider.triggerObject.get());
            // Set before PlaceTriggers, which passes over triggers that are not in the world.
            collider.inWorld = true;
            PlaceTriggers();
        }
    }

    static bool ScalesMass(const JointDesc& desc) { return desc.massScale != desc.connectedMassScale; }

    void DestroyJointSlot(uint32_t slot) {
        JointSlot& joint = joints[slot];
        // Looks at the description, so it must run while that is still the joint's own.
        if (ScalesMass(joint.desc)) --scaledJoints;
        world.removeConstraint(joint.constraint.get());
        bodies[joint.body].joints--;
        // The look-up returns null for a joint held by the world, which has no second body to
        // count on.
        if (BodySlot* connected = Find(joint.connected)) connected->joints--;
        joint.constraint.reset();
        joint.live = false;
        ++joint.generation;
        // Skips 0 when the counter wraps around, because generation 0 means an empty handle.
        if (joint.generation == 0) joint.generation = 1;
        freeJoints.push_back(slot);
    }

    /// The connected body is going: the joint holds on to the world where the connected frame is now.
    void HoldJointToWorld(uint32_t slot) {
        JointSlot& joint = joints[slot];
        BodySlot& body = bodies[joint.body];
        BodySlot& connected = *Find(joint.connected);
        // The connected body's pose times the joint's frame within it gives that frame in world
        // space. Bullet's fixed body sits at the origin, so the same numbers serve as the frame on
        // the world's side, and the joint does not jump.
        const btTransform frameB = connected.rb->getWorldTransform() * joint.constraint->getFrameOffsetB();
        // Taken out of the world while the old constraint and the connected body still exist. The
        // assignment further down then frees the old constraint, with nothing pointing at it.
        world.removeConstraint(joint.constraint.get());
        connected.joints--;
        // The handle is cleared, so a later search for joints of the connected body passes this
        // one by. The mass scales stay as they were, so scaledJoints needs no change.
        joint.connected = {};
        joint.desc.connectedAnchor = ToGlm(frameB.getOrigin());
        joint.restBasisB = frameB.getBasis();
        joint.constraint = MakeConstraint(joint, *body.rb, btTypedConstraint::getFixedBody());
        world.addConstraint(joint.constraint.get(), !joint.desc.collideConnected);
    }

    std::unique_ptr<CappedJoint> MakeConstraint(const JointSlot& joint, btRigidBody& a, btRigidBody& b) {
        // The identity rotation makes the joint's axes those of the first body, which is how
        // JointDesc defines its linear and angular axes.
        const btTransform frameA(btMatrix3x3::getIdentity(), ToBt(joint.desc.anchor));
        const btTransform frameB(joint.restBasisB, ToBt(joint.desc.connectedAnchor));
        auto constraint = std::make_unique<CappedJoint>(a, b, frameA, frameB);
        ApplyJointDesc(*constraint, joint.desc);
        return constraint;
    }

    static void ApplyJointDesc(CappedJoint& constraint, const JointDesc& desc) {
        for (int axis = 0; axis < 3; ++axis) {
            switch (desc.linear[axis]) {
                // Bullet reads the order of the two limits: equal ones lock the axis, low below
                // high limits it, and low above high, as in (1, -1), frees it.
                case JointMotion::Locked: constraint.setLimit(axis, 0, 0); break;
                case JointMotion::Limited: constraint.setLimit(axis, -desc.linearLimit, desc.linearLimit); break;
                case JointMotion::Free: constraint.setLimit(axis, 1, -1); break;
            }
        }
        // Only X has separate low and high angles; Y and Z are symmetric about the rest
        // orientation. A Y limit of 30 becomes -30 to 30 degrees and goes to Bullet as about
        // -0.524 to 0.524 radians.
        const float lows[3] = {desc.lowAngularX, -desc.angularYLimit, -desc.angularZLimit};
        const float highs[3] = {desc.highAngularX, desc.angularYLimit, desc.angularZLimit};
        for (int axis = 0; axis < 3; ++axis) {
            switch (desc.angular[axis]) {
                // Bullet numbers the linear axes 0 to 2 and the angular ones 3 to 5.
                case JointMotion::Locked: constraint.setLimit(3 + axis, 0, 0); break;
                case JointMotion::Limited:
                    constraint.setLimit(3 + axis, glm::radians(lows[axis]), glm::radians(highs[axis]));
                    break;
                case JointMotion::Free: constraint.setLimit(3 + axis, 1, -1); break;
            }
        }
        for (int axis = 0; axis < 6; ++axis) {
            // Asks for 80 percent of the remaining error to be closed in each step, without added
            // softness. For large errors it is maxCorrectionSpeed that limits the result.
            constraint.setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
            constraint.setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
        }
        constraint.maxCorrectionSpeed = desc.maxCorrectionSpeed;
    }

    // Stepping -----------------------------------------------------------------------------------------------------

    void PlaceTriggers() {
        // Trigger objects are not attached to their bodies in Bullet. Their poses are computed
        // from the body's pose and the collider's offset, and go stale as soon as the body moves,
        // so Step calls this before Bullet runs.
        for (const uint32_t slot : triggers) {
            ColliderSlot& collider = colliders[slot];
            if (!collider.inWorld) continue;
            const btTransform pose = bodies[collider.body].rb->getWorldTransform() * ToBt(collider.desc.local);
            collider.triggerObject->setWorldTransform(pose);
            // Keeps Bullet's second copy of the pose equal to the first, so the trigger does not
            // appear to be in motion.
            collider.triggerObject->setInterpolationWorldTransform(pose);
        }
    }

    /// Bullet has no joint mass scale. A joint whose scales differ makes one of its two bodies heavier for the
    /// step, by the ratio of the scales, which shares the joint's correction between them as the scales ask.
    void ScaleMasses() {
        massesScaled = scaledJoints > 0;
        if (!massesScaled) return;
        for (const JointSlot& joint : joints) {
            if (!joint.live || joint.desc.massScale == joint.desc.connectedMassScale) continue;
            // With massScale 1 and connectedMassScale 4 the ratio is 0.25, and the first body
            // becomes 4 times heavier. That gives the inverse masses the same 1 to 4 relation as
            // scaling them inside the joint. With the scales swapped the connected body gets the
            // factor instead.
            const float ratio = joint.desc.massScale / joint.desc.connectedMassScale;
            if (ratio > 1.0f) {
                // Factors multiply, so a body in several such joints collects them all. A joint
                // held by the world has no connected body to make heavier.
                if (BodySlot* connected = Find(joint.connected)) connected->massFactor *= ratio;
            } else {
                bodies[joint.body].massFactor /= ratio;
            }
        }
        RefreshScaledMasses();
    }

    void RestoreMasses() {
        if (!massesScaled) return;
        for (BodySlot& body : bodies) {
            if (!body.live || body.massFactor == 1.0f) continue;
            body.massFactor = 1.0f;
            // Makes RefreshScaledMasses visit the body although its factor is already back at 1;
            // otherwise it would keep the heavier mass.
            body.massScaled = true;
        }
        RefreshScaledMasses();
    }

    void RefreshScaledMasses() {
        for (BodySlot& body : bodies) {
            if (!body.live || body.desc.type != BodyType::Dynamic) continue;
            // Skips bodies that are not scaled and were not scaled before. A body with factor 4
            // passes once with massScaled becoming true, then again after RestoreMasses with
            // factor 1, when it becomes false and the true mass is set.
            if (body.massFactor == 1.0f && !body.massScaled) continue;
            body.massScaled = body.massFactor != 1.0f;
            const btVector3 velocity = body.rb->getLinearVelocity();
            const btVector3 spin = body.rb->getAngularVelocity();
            ConfigureBody(body);
            body.rb->setLinearVelocity(velocity);
            body.rb->setAngularVelocity(spin);
        }
    }

    /// Keeps the placements of the last two steps for drawing, once a body that Bullet made non-finite is put back.
    void TakePlacements() {
        for (uint32_t slot = 0; slot < bodies.size(); ++slot) {
            BodySlot& body = bodies[slot];
            if (!body.live) continue;
            if (body.desc.type == BodyType::Dynamic) {
                // The rescue uses `current`, which still holds the pose after the previous step,
                // so it has to come before the two lines that shift the poses along.
                RescueNonFinite(slot);
                // A dynamic body counts as moved in each step, asleep or not. For static and
                // kinematic bodies the number changes when SetPose or MoveKinematic places them.
                ++body.poseRevision;
            }
            body.previous = body.current;
            body.current = ToPose(body.rb->getWorldTransform());
        }
    }

    void RescueNonFinite(uint32_t slot) {
        BodySlot& body = bodies[slot];
        const btTransform& t = body.rb->getWorldTransform();
        // A single bad component in the position, rotation or either velocity is enough. Left in
        // place it would reach other bodies through contacts and joints in the next step.
        if (Finite(ToPose(t)) && Finite(ToGlm(body.rb->getLinearVelocity())) &&
            Finite(ToGlm(body.rb->getAngularVelocity())))
            return;
        Log::Error("physics_world.cpp: Step: body {} became non-finite; put back where it was, at rest", slot);
        body.moveKept = false;
        body.rb->setWorldTransform(ToBt(body.current));
        // Both copies of the pose are put back, so Bullet does not see a motion from the bad pose
        // to the good one.
        body.rb->setInterpolationWorldTransform(ToBt(body.current));
        body.rb->setLinearVelocity(btVector3(0, 0, 0));
        body.rb->setAngularVelocity(btVector3(0, 0, 0));
    }

    void CollectPairs() {
        found.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            // A manifold lasts as long as its pair's bounds overlap, so it can exist without any
            // contact point.
            if (manifold->getNumContacts() == 0) continue;  // Most are empty; their bodies are not read.
            const btCollisionObject* object0 = manifold->getBody0();
            const btCollisionObject* object1 = manifold->getBody1();
            if (object0->getUserIndex() < 0 || object1->getUserIndex() < 0) continue;
            const bool trigger = object0->getUserIndex2() >= 0 || object1->getUserIndex2() >= 0;
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                uint32_t c0 = ColliderOf(object0, point.m_index0);
                uint32_t c1 = ColliderOf(object1, point.m_index1);
                // Drops points that cannot be traced to two different colliders, for example on a
                // body without solids.
                if (c0 == UINT32_MAX || c1 == UINT32_MAX || c0 == c1) continue;
                glm::vec3 normal = ToGlm(point.m_normalWorldOnB);  // Points at object 0.
                // The lower slot becomes side a whatever order Bullet used, so one pair has one
                // key. Bullet's normal points at object 0, so it is turned round with the swap to
                // keep pointing at a.
                if (c0 > c1) {
                    std::swap(c0, c1);
                    normal = -normal;
                }
                Pair pair;
                pair.a = c0;
                pair.b = c1;
                pair.generationA = colliders[c0].generation;
                pair.generationB = colliders[c1].generation;
                pair.trigger = trigger;
                pair.distance = point.getDistance();
                // Halfway between the two surface points. For a shape held wholly inside a trigger
                // box this is the centre of its bounds.
                pair.point = (ToGlm(point.m_positionWorldOnA) + ToGlm(point.m_positionWorldOnB)) * 0.5f;
                pair.normalTowardA = normal;
                pair.impulse = point.getAppliedImpulse();
                found.push_back(pair);
            }
        }
        // Sorting does two jobs: it puts the points of one pair side by side for the merge below,
        // and it gives the order in which MakeEvents walks this list against the last one.
        std::sort(found.begin(), found.end(), PairLess);
        // Merge the points of each pair: the deepest point speaks for it, the impulses add up.
        size_t out = 0;
        for (size_t i = 0; i < found.size(); ++i) {
            if (out > 0 && found[out - 1].SameAs(found[i])) {
                Pair& merged = found[out - 1];
                // A box resting on four points with 2 Ns each is reported with 8 Ns, at the
                // position and normal of its deepest point.
                merged.impulse += found[i].impulse;
                if (found[i].distance < merged.distance) {
                    merged.distance = found[i].distance;
                    merged.point = found[i].point;
                    merged.normalTowardA = found[i].normalTowardA;
                }
            } else {
                // Compacts in place. The write position never passes the read position, so no
                // unread entry is overwritten.
                found[out++] = found[i];
            }
        }
        found.resize(out);
    }

    void Emit(ContactPhase phase, const Pair& pair) {
        // A pair from the last step may name a collider that has been removed since. That side
        // gets no event, while the other still hears its Exit, with the dead collider's handle and
        // an empty body.
        const bool liveA = colliders[pair.a].live && colliders[pair.a].generation == pair.generationA;
        const bool liveB = colliders[pair.b].live && colliders[pair.b].generation == pair.generationB;
        // A lasting contact is told only to the sides that still want to hear it.
        const bool stay = phase == ContactPhase::Stay;
        // reportsStay has entry 0 for contacts with solids and entry 1 for triggers; the pair's
        // flag picks the entry. Enter and Exit ignore it.
        const bool toA = liveA && (!stay || colliders[pair.a].reportsStay[pair.trigger]);
        const bool toB = liveB && (!stay || colliders[pair.b].reportsStay[pair.trigger]);
        // Leaves before the velocities are worked out, which keeps lasting contacts that nobody
        // listens to cheap.
        if (!toA && !toB) return;
        ContactEvent event;
        event.phase = phase;
        event.trigger = pair.trigger;
        event.point = pair.point;
        event.impulse = pair.impulse;
        const ColliderId a{pair.a, pair.generationA};
        const ColliderId b{pair.b, pair.generationB};
        const BodyId bodyA = liveA ? IdOfBody(colliders[pair.a].body) : BodyId{};
        const BodyId bodyB = liveB ? IdOfBody(colliders[pair.b].body) : BodyId{};
        const glm::vec3 normal = SnapNormal(pair.normalTowardA);
        glm::vec3 velocityA(0.0f), velocityB(0.0f);
        // The velocity at the contact point includes the body's spin. Bullet wants the point as an
        // offset from the body's centre in world axes. A side that is gone counts as standing
        // still.
        if (liveA)
            velocityA = ToGlm(bodies[colliders[pair.a].body].rb->getVelocityInLocalPoint(
                ToBt(pair.point) - bodies[colliders[pair.a].body].rb->getWorldTransform().getOrigin()));
        if (liveB)
            velocityB = ToGlm(bodies[colliders[pair.b].body].rb->getVelocityInLocalPoint(
                ToBt(pair.point) - bodies[colliders[pair.b].body].rb->getWorldTransform().getOrigin()));
        if (toA) {
            event.body = bodyA;
            event.collider = a;
            event.otherBody = bodyB;
            event.otherCollider = b;
            event.normal = normal;
            event.relativeVelocity = velocityA - velocityB;
            events.push_back(event);
        }
        if (toB) {
            event.body = bodyB;
            event.collider = b;
            event.otherBody = bodyA;
            event.otherCollider = a;
            // The stored normal points at a, so b's event gets it negated: each receiver sees a
            // normal pointing at itself. The relative velocity changes sign in the same way.
            event.normal = -normal;
            event.relativeVelocity = velocityB - velocityA;
            events.push_back(event);
        }
    }

    /// Compares what touches now with what touched after the last step.
    void MakeEvents() {
        events.clear();
        size_t out = 0;  // Compacts `found` into what touches now.
        size_t before = 0;
        for (size_t i = 0; i < found.size(); ++i) {
            const Pair& pair = found[i];
            // Both lists are sorted alike, so earlier pairs that come before this one cannot
            // appear later in `found`: they no longer have a contact point, and end here. Their
            // Exit carries the point and impulse of the last step.
            while (before < touching.size() && PairLess(touching[before], pair)) {
                Emit(ContactPhase::Exit, touching[before]);
                ++before;
            }
            // Includes the generations, so a slot reused between two steps gives an Exit for the
            // old collider and a fresh start for the new one.
            const bool wasTouching = before < touching.size() && touching[before].SameAs(pair);
            const bool renew = wasTouching && touching[before].renew;
            if (wasTouching) ++before;
            // Two distances keep a resting contact from flickering. A new pair at 0.010 m is
            // ignored; at 0.004 it enters; back at 0.012 it stays; at 0.016 it exits. A pair that
            // is not copied to the front of `found` counts as not touching next time.
            if (wasTouching && pair.distance < kStayDistance) {
                // A renewed pair hears Enter again with no Exit before it.
                Emit(renew ? ContactPhase::Enter : ContactPhase::Stay, pair);
                found[out++] = pair;
            } else if (!wasTouching && pair.distance <= kEnterDistance) {
                Emit(ContactPhase::Enter, pair);
                found[out++] = pair;
            } else if (wasTouching) {
                Emit(ContactPhase::Exit, pair);
            }
        }
        // What remains of the old list sorts after all the pairs found now, so it has ended too.
        for (; before < touching.size(); ++before) Emit(ContactPhase::Exit, touching[before]);
        found.resize(out);
        // The kept pairs become the list for the next comparison, still sorted. The old list's
        // memory is reused as scratch.
        std::swap(found, touching);
        // Groups the events by receiving collider, so the events of one receiver lie together. The
        // other collider's generation separates the Exit of an old holder of a slot from the Enter
        // of its new one.
        std::sort(events.begin(), events.end(), [](const ContactEvent& x, const ContactEvent& y) {
            if (x.collider.slot != y.collider.slot) return x.collider.slot < y.collider.slot;
            if (x.otherCollider.slot != y.otherCollider.slot) return x.otherCollider.slot < y.otherCollider.slot;
            return x.otherCollider.generation < y.otherCollider.generation;
        });
    }

    void Step() {
        // The order matters: masses are scaled only around Bullet's step, triggers follow their
        // bodies before overlaps are looked for, and bodies that became non-finite are repaired
        // before MakeEvents reads their velocities.
        ScaleMasses();
        PlaceTriggers();
        // With 0 as the number of substeps Bullet advances once by exactly the time given, without
        // saving up leftover time or interpolating. Splitting frame time into steps is left to the
        // caller.
        world.stepSimulation(kStep, 0, kStep);
        RestoreMasses();
        TakePlacements();
        CollectPairs();
        MakeEvents();
        ++steps;
    }

    // Queries ------------------------------------------------------------------------------------------------------

    RaycastHit MakeHit(const btCollisionObject* object, int child, glm::vec3 point, glm::vec3 normal,
                       float distance) const {
        RaycastHit hit;
        const uint32_t collider = ColliderOf(object, child);
        // Relies on the object having a body slot, which Passes has already checked for query
        // results.
        hit.body = IdOfBody(uint32_t(object->getUserIndex()));
        hit.collider = collider == UINT32_MAX ? ColliderId{} : IdOfCollider(collider);
        hit.point = point;
        hit.normal = SnapNormal(normal);
        hit.distance = distance;
        return hit;
    }

    template <class Visit>
    void Contacts(btCollisionObject& probe, const QueryFilter& filter, Visit&& visit) const {
        // Adapts Bullet's callback object to a plain callable. The visitor gets the object hit,
        // its child index, the point on that object's surface and a normal toward the probe, and
        // may be called several times for one collider.
        struct Callback final : btCollisionWorld::ContactResultCallback {
            const Impl* impl;
            const QueryFilter* filter;
            Visit* visit;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return impl->Passes(static_cast<const btCollisionObject*>(proxy->m_clientObject), *filter);
            }
            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                                     const btCollisionObjectWrapper* wrap1, int, int index1) override {
                // Bullet may put the probe on either side of the pair. The probe is recognised by
                // its user index of -1, since world objects carry a slot there.
                const bool probeFirst = wrap0->getCollisionObject()->getUserIndex() < 0;
                const btCollisionObject* other = probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
                const int child = probeFirst ? index1 : index0;
                glm::vec3 normal = ToGlm(point.m_normalWorldOnB);  // Points at object 0.
                if (!probeFirst) normal = -normal;                 // Now points at the probe.
                const btVector3& onOther = probeFirst ? point.m_positionWorldOnB : point.m_positionWorldOnA;
                (*visit)(other, child, ToGlm(onOther), normal);
                return 0;
            }
        } callback;
        callback.impl = this;
        callback.filter = &filter;
        callback.visit = &visit;
        // contactTest is not const in Bullet, so the const queries need the cast.
        const_cast<BulletWorld&>(world).contactTest(&probe, callback);
    }

    int Overlap(btCollisionShape& shape, const btTransform& pose, std::span<OverlapHit> hits,
                const QueryFilter& filter) const {
        // The probe lives on the stack and is never added to the world; Bullet tests it against
        // the world from outside.
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(pose);
        probe.setUserIndex(-1);
        int count = 0;
        Contacts(probe, filter, [&](const btCollisionObject* object, int child, glm::vec3, glm::vec3) {
            const uint32_t collider = ColliderOf(object, child);
            if (collider == UINT32_MAX) return;
            OverlapHit hit{IdOfBody(uint32_t(object->getUserIndex())), IdOfCollider(collider)};
            // Two shapes can touch at several points, each reported separately, so a collider
            // already in the buffer is skipped.
            for (int i = 0; i < count; ++i) {
                if (hits[i].collider == hit.collider) return;
            }
            InsertSorted<OverlapHit>(hits, count, hit, OverlapLess);
        });
        return count;
    }
};

// ---------------------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// Gravity is stored on each body, so the new value has to be written to all of them. ConfigureBody
// does that and leaves out those that have gravity turned off or are not dynamic.
void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!Finite(gravity)) {
        Log::Error("physics_world.cpp: SetGravity: refused a non-finite gravity");
        return;
    }
    _impl->gravity = gravity;
    for (BodySlot& body : _impl->bodies) {
        if (body.live) _impl->ConfigureBody(body);
    }
}

glm::vec3 PhysicsWorld::Gravity() const {
    return _impl->gravity;
}

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        Log::Error("physics_world.cpp: SetLayersCollide: layers {} and {} are not both within 0 to 31", layerA, layerB);
        return;
    }
    // Sets or clears one bit of a row. It is called for both orders, so layer 3 has its bit in row
    // 5 and layer 5 in row 3; with equal layers the second call changes nothing.
    auto set = [&](int row, int column) {
        if (collide) {
            _impl->layerMatrix[row] |= 1u << column;
        } else {
            _impl->layerMatrix[row] &= ~(1u << column);
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return (_impl->layerMatrix[layerA] >> layerB) & 1u;
}

// Values below 1 are raised to 1, since with no iterations the solver would not resolve contacts
// or joints.
void PhysicsWorld::SetSolverIterations(int iterations) {
    _impl->world.getSolverInfo().m_numIterations = std::max(1, iterations);
}

// Bodies -------------------------------------------------------------------------------------------------------------

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    if (!Finite(desc.pose)) {
        Log::Error("physics_world.cpp: CreateBody: refused a non-finite pose");
        return {};
    }
    BodyDesc checked = desc;
    checked.pose.rotation = Normalised(desc.pose.rotation);
    // Written as the negation of a valid mass, so NaN is caught as well as zero and negative
    // values. The body is still made, with 1 kg, whereas a non-finite pose refuses it altogether.
    if (checked.type == BodyType::Dynamic && !(desc.mass > 0.0f && Finite(desc.mass))) {
        Log::Error("physics_world.cpp: CreateBody: a dynamic body needs a positive mass, not {}; 1 kg used", desc.mass);
        checked.mass = 1.0f;
    }
    Impl& impl = *_impl;
    // The table may grow here, so references to other body slots taken earlier are no longer
    // valid.
    const uint32_t slot = Allocate(impl.bodies, impl.freeBodies);
    BodySlot& body = impl.bodies[slot];
    // A new slot starts at 0 and is raised to 1; a reused one keeps the number that DestroyBody
    // gave it.
    body.generation = std::max(1u, body.generation);
    body.live = true;
    body.desc = checked;
    body.compound = std::make_unique<btCompoundShape>(false, 0);
    body.shape = body.compound.get();
    // Mass 0 is a placeholder until ConfigureBody sets the real one. There is no motion state, so
    // poses are read from and written to the body directly.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body.shape);
    body.rb = std::make_unique<btRigidBody>(info);
    // Without this flag Bullet would overwrite the body's own gravity with the world's, which is
    // zero, each time the body is added.
    body.rb->setFlags(body.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.rb->setWorldTransform(ToBt(checked.pose));
    body.rb->setInterpolationWorldTransform(ToBt(checked.pose));
    // The tags that ColliderOf, Passes and the broadphase filter read: the body's slot, -1 for not
    // being a trigger, and layer 0 until a solid collider brings one.
    body.rb->setUserIndex(int(slot));
    body.rb->setUserIndex2(-1);
    body.rb->setUserIndex3(0);
    body.rb->setUserPointer(&gShapeless);
    ++body.poseRevision;
    body.colliders.clear();
    body.solids.clear();
    body.frozenPosition = glm::bvec3(false);
    body.frozenRotation = glm::bvec3(false);
    body.previous = body.current = checked.pose;
    body.joints = 0;
    body.massFactor = 1.0f;
    body.massScaled = false;
    // Has to come before addRigidBody, because Bullet decides from the flags how to treat the body
    // when it is added.
    impl.ConfigureBody(body);
    impl.world.addRigidBody(body.rb.get());
    ++impl.bodyCount;
    return {slot, body.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& impl = *_impl;
    BodySlot* body = impl.Find(id);
    if (!body) return;
    // Joints are settled first, while the Bullet body still exists. Those that this body owns are
    // destroyed; those that merely connect to it are fixed to the world where they are now.
    for (uint32_t slot = 0; slot < impl.joints.size(); ++slot) {
        JointSlot& joint = impl.joints[slot];
        if (!joint.live) continue;
        if (joint.body == id.slot) {
            impl.DestroyJointSlot(slot);
        } else if (joint.connected == id) {
            impl.HoldJointToWorld(slot);
        }
    }
    // A copy, because RemoveCollider erases from the body's own list while this loop runs.
    const std::vector<uint32_t> owned = body->colliders;
    for (uint32_t c : owned) RemoveCollider(impl.IdOfCollider(c));
    // The body leaves the world before it is freed. It still points at its compound, so the
    // compound goes after it.
    impl.world.removeRigidBody(body->rb.get());
    body->rb.reset();
    body->compound.reset();
    body->shape = nullptr;
    body->live = false;
    // Makes all handles to this body stale at once, and skips 0 when the counter wraps around.
    if (++body->generation == 0) body->generation = 1;
    impl.freeBodies.push_back(id.slot);
    --impl.bodyCount;
}

bool PhysicsWorld::IsValid(BodyId body) const {
    return _impl->Find(body) != nullptr;
}
int PhysicsWorld::BodyCount() const {
    return _impl->bodyCount;
}

BodyType PhysicsWorld::Type(BodyId id) const {
    const BodySlot* body = _impl->Find(id);
    return body ? body->desc.type : BodyType::Static;
}

void PhysicsWorld::SetType(BodyId id, BodyType type) {
    BodySlot* body = _impl->Find(id);
    if (!body || body->desc.type == type) return;
    body->desc.type = type;
    // Out and back in, because Bullet sorts bodies into static and moving ones when they are
    // added, and because the overlap filter treats static and kinematic pairs differently. The new
    // type is stored first, since ConfigureBody reads it.
    _impl->world.removeRigidBody(body->rb.get());
    _impl->ConfigureBody(*body);
    _impl->world.addRigidBody(body->rb.get());
    body->rb->activate(true);
}

// The pose as it stands in Bullet, including moves made since the last step. InterpolatedPose
// returns the one meant for drawing.
Pose PhysicsWorld::GetPose(BodyId id) const {
    const BodySlot* body = _impl->Find(id);
    return body ? ToPose(body->rb->getWorldTransform()) : Pose{};
}

void PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
    BodySlot* body = _impl->Find(id);
    if (!body) return;
    if (!Finite(pose)) {
        Log::Error("physics_world.cpp: SetPose: refused a non-finite pose for body {}", id.slot);
        return;
    }
    const Pose checked{pose.position, Normalised(pose.rotation)};
    // Forgets the last kinematic move. Otherwise a MoveKinematic back to the same target would be
    // taken for a repeat and skipped.
    body->moveKept = false;
    ++body->poseRevision;
    body->rb->setWorldTransform(ToBt(checked));
    // Writing both of Bullet's copies makes this a jump: no velocity is derived from the distance
    // covered.
    body->rb->setInterpolationWorldTransform(ToBt(checked));
    body->previous = body->current = checked;
    // Updates the body's bounds at once, so that queries made before the next step find it at its
    // new place.
    _impl->world.updateSingleAabb(body->rb.get());
    body->rb->activate(true);
}

// Callers can compare this with a number they kept to see whether the body has been placed since.
// 0 stands for a dead handle; no live body has it.
uint64_t PhysicsWorld::PoseRevision(BodyId id) const {
    const BodySlot* body = _impl->Find(id);
    return body ? body->poseRevision : 0;
}

Pose PhysicsWorld::InterpolatedPose(BodyId id, float alpha) const {
    const BodySlot* body = _impl->Find(id);
    if (!body) return {};
    // At 1 or above the current pose is returned exactly, without rounding from the blend. Below
    // that, 0.25 between x = 1 and x = 2 gives 1.25.
    if (alpha >= 1.0f) return body->current;
    return {glm::mix(body->previous.position, body->current.position, alpha),
            glm::slerp(body->previous.rotation, body->current.rotation, alpha)};
}

void PhysicsWorld::MoveKinematic(BodyId id, const Pose& target) {
    BodySlot* body = _impl->Find(id);
    if (!body) return;
    if (!Finite(target)) {
        Log::Error("physics_world.cpp: MoveKinematic: refused a non-finite pose for body {}", id.slot);
        return;
    }
    if (body->desc.type != BodyType::Kinematic) {
        // A body that is not kinematic is placed at once instead, with everything SetPose does.
        SetPose(id, target);
        return;
    }
    // The same move again, bit for bit, would write the same placement: a body held still costs nothing.
    if (body->moveKept && std::memcmp(&target, &body->lastMove, sizeof(Pose)) == 0) return;
    // Writes one of Bullet's two copies of the pose. In the step Bullet takes the difference
    // between them as the body's motion and derives a velocity from it, which is what lets a
    // moving platform push and carry things.
    body->rb->setWorldTransform(ToBt(Pose{target.position, Normalised(target.rotation)}));
    body->lastMove = target;
    body->moveKept = true;
    ++body->poseRevision;
}

glm::vec3 PhysicsWorld::Velocity(BodyId id) const {
    const BodySlot* body = _impl->Find(id);
    return body ? ToGlm(body->rb->getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    const BodySlot* body = _impl->Find(id);
    return body ? ToGlm(body->rb->getAngularVelocity()) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::PointVelocity(BodyId id, glm::vec3 worldPoint) const {
    const BodySlot* body = _impl->Find(id);
    if (!body) return glm::vec3(0.0f);
    // Bullet expects an offset from the body's centre in world axes, not a point in the body's
    // rotated space, so a subtraction is enough.
    return ToGlm(body->rb->getVelocityInLocalPoint(ToBt(worldPoint) - body->rb->getWorldTransform().getOrigin()));
}

void PhysicsWorld::SetVelocity(BodyId id, glm::vec3 velocity) {
    BodySlot* body = _impl->Find(id);
    if (!body) return;
    if (!Finite(velocity)) {
        Log::Error("physics_world.cpp: SetVelocity: refused a non-finite velocity for body {}", id.slot);
        return;
    }
    // The factor is 0 on frozen axes, so with y frozen a velocity of (1, 2, 3) is stored as (1, 0,
    // 3).
    body->rb->setLinearVelocity(ToBt(velocity) * body->rb->getLinearFactor());
    // A sleeping body would ignore its new velocity until something else woke it.
    body->rb->activate(true);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 velocity) {
    BodySlot* body = _impl->Find(id);
    if (!body) return;
    if (!Finite(velocity)) {
        Log::Error("physics_world.cpp: SetAngularVelocity: refused a non-finite velocity for body {}", id.slot);
        return;
    }
    body->rb->setAngularVelocity(ToBt(velocity) * body->rb->getAngularFactor());
    body->rb->activate(true);
}

void PhysicsWorld::AddForce(BodyId id, glm::vec3 force, ForceMode mode) {
    BodySlot* body = _impl->Find(id);
    if (!body) return;
    // Applied at the body's centre, so the arm is zero and no torque arises. Checks of type and
    // input are left to the call.
    AddForceAtPosition(id, force, ToGlm(body->rb->getWorldTransform().getOrigin()), mode);
}

void PhysicsWorld::AddForceAtPosition(BodyId id, glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    BodySlot* body = _impl->Find(id);
    if (!body || body->desc.type != BodyType::Dynamic) return;
    if (!Finite(force) || !Finite(worldPoint)) {
        Log::Error("physics_world.cpp: AddForceAtPosition: refused a non-finite force for body {}", id.slot);
        return;
    }
    btRigidBody& rb = *body->rb;
    const btVector3 arm = ToBt(worldPoint) - rb.getWorldTransform().getOrigin();
    const float mass = body->desc.mass;
    // Forces are summed up and act over the next step, while impulses change the velocity now. The
    // two modes that ignore mass multiply by it first: an acceleration of 3 m/s² on 2 kg becomes 6
    // N, which Bullet divides by the mass again.
    switch (mode) {
        case ForceMode::Force: rb.applyForce(ToBt(force), arm); break;
        case ForceMode::Acceleration: rb.applyForce(ToBt(force * mass), arm); break;
        case ForceMode::Impulse: rb.applyImpulse(ToBt(force), arm); break;
        case ForceMode::VelocityChange: rb.applyImpulse(ToBt(force * mass), arm); break;
    }
    rb.activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, glm::vec3 torque, ForceMode mode) {
    BodySlot* body = _impl->Find(id);
    if (!body || body->desc.type != BodyType::Dynamic) return;
    if (!Finite(torque)) {
        Log::Error("physics_world.cpp: AddTorque: refused a non-finite torque for body {}", id.slot);
        return;
    }
    btRigidBody& rb = *body->rb;
    btVector3 value = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        const btMatrix3x3& inverse = rb.getInvInertiaTensorWorld();
        // A body with no inertia about some axis has an inverse that cannot be inverted back, so
        // the request is dropped.
        if (inverse.determinant() == 0.0f) return;
        // Turns an angular acceleration into the torque that causes it. About an axis with an
        // inertia of 0.4 kg m², 5 rad/s² needs 2 N m.
        value = inverse.inverse() * value;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        rb.applyTorque(value);
    } else {
        rb.applyTorqueImpulse(value);
    }
    rb.activate(true);
}

float PhysicsWorld::Mass(BodyId id) const {
    const BodySlot* body = _impl->Find(id);
    // The mass that was set, without the factor that joints add during a step.
    return body ? body->desc.mass : 0.0f;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    BodySlot* body = _impl->Find(id);
    if (!body) return;
    // Written so that NaN, which fails each comparison, is refused as well.
    if (!(mass > 0.0f) || !Finite(mass)) {
        Log::Error("physics_world.cpp: SetMass: refused a mass of {} for body {}", mass, id.slot);
        return;
    }
    // Stored for static and kinematic bodies too, and takes effect if they become dynamic.
    body->desc.mass = mass;
    _impl->ConfigureBody(*body);
}

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
    BodySlot* body = _impl->Find(id);
    if (!body) return;
    if (!Finite(linear) || !Finite(angular)) {
        Log::Error("physics_world.cpp: SetDamping: refused non-finite damping for body {}", id.slot);
        return;
    }
    body->desc.linearDamping = std::clamp(linear, 0.0f, 1.0f);
    body->desc.angularDamping = std::clamp(angular, 0.0f, 1.0f);
    body->rb->setDamping(body->desc.linearDamping, body->desc.angularDamping);
}

bool PhysicsWorld::GravityEnabled(BodyId id) const {
    const BodySlot* body = _impl->Find(id);
    return body && body->desc.gravity;
}

void PhysicsWorld::SetGravityEnabled(BodyId id, bool enabled) {
    BodySlot* body = _impl->Find(id);
    if (!body || body->desc.gravity == enabled) return;
    body->desc.gravity = enabled;
    // The wish is recorded for a body of any type, but a body that is not dynamic gets zero until
    // SetType configures it again.
    const btVector3 g = enabled && body->desc.type == BodyType::Dynamic ? ToBt(_impl->gravity) : btVector3(0, 0, 0);
    body->rb->setGravity(g);
    // A body asleep in mid-air has to wake to start falling.
    body->rb->activate(true);
}

void PhysicsWorld::SetFrozenAxes(BodyId id, glm::bvec3 position, glm::bvec3 rotation) {
    BodySlot* body = _impl->Find(id);
    if (!body) return;
    body->frozenPosition = position;
    body->frozenRotation = rotation;
    // Read before ConfigureBody, which clears the velocities of a kinematic body. Multiplying by
    // the new factors afterwards removes motion along axes that have just been frozen; otherwise
    // the body would keep drifting along them.
    const btVector3 velocity = body->rb->getLinearVelocity();
    const btVector3 spin = body->rb->getAngularVelocity();
    _impl->ConfigureBody(*body);
    body->rb->setLinearVelocity(velocity * body->rb->getLinearFactor());
    body->rb->setAngularVelocity(spin * body->rb->getAngularFactor());
}

void PhysicsWorld::SetContinuous(BodyId id, bool continuous) {
    BodySlot* body = _impl->Find(id);
    if (!body) return;
    body->desc.continuous = continuous;
    // The swept test can be switched while the body stays in the world, so contacts are kept.
    _impl->ConfigureContinuous(*body);
}

void PhysicsWorld::SetIgnoreGroup(BodyId id, uint32_t group) {
    BodySlot* body = _impl->Find(id);
    if (!body || body->desc.ignoreGroup == group) return;
    body->desc.ignoreGroup = group;
    // The filter reads the group when a pair is formed, so the body has to leave the world and
    // return for a new group to count.
    _impl->RebuildShape(id.slot);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    const BodySlot* body = _impl->Find(id);
    // Static and kinematic bodies are never reported as sleeping.
    return body && body->desc.type == BodyType::Dynamic && !body->rb->isActive();
}

void PhysicsWorld::Sleep(BodyId id) {
    BodySlot* body = _impl->Find(id);
    if (!body || body->desc.type != BodyType::Dynamic) return;
    body->rb->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(BodyId id) {
    BodySlot* body = _impl->Find(id);
    if (body) body->rb->activate(true);
}

// Colliders ----------------------------------------------------------------------------------------------------------

ColliderId PhysicsWorld::AddCollider(BodyId bodyId, const ColliderDesc& desc) {
    Impl& impl = *_impl;
    // Adding to a destroyed body returns an empty handle without an error message.
    if (!impl.Find(bodyId)) return {};
    if (!Finite(desc.local) || !Finite(desc.shape.radius) || !Finite(desc.shape.height) ||
        !Finite(desc.shape.halfExtents)) {
        Log::Error("physics_world.cpp: AddCollider: refused a non-finite shape or placement on body {}", bodyId.slot);
        return {};
    }
    if (desc.layer >= kLayerCount) {
        Log::Error("physics_world.cpp: AddCollider: layer {} is not within 0 to 31", desc.layer);
        return {};
    }
    const uint32_t slot = Allocate(impl.colliders, impl.freeColliders);
    ColliderSlot& collider = impl.colliders[slot];
    collider.generation = std::max(1u, collider.generation);
    collider.live = true;
    collider.body = bodyId.slot;
    collider.desc = desc;
    collider.desc.local.rotation = Normalised(desc.local.rotation);
    // The caller's arrays need not outlive this call, so the pointers are dropped here and the
    // data copied into the slot below.
    collider.desc.shape.points = nullptr;
    collider.desc.shape.indices = nullptr;
    collider.enabled = true;
    collider.reportsStay = {true, true};
    // A null pointer gives an empty range whatever the count says.
    collider.points.assign(desc.shape.points, desc.shape.points + (desc.shape.points ? desc.shape.pointCount : 0));
    collider.indices.assign(desc.shape.indices, desc.shape.indices + (desc.shape.indices ? desc.shape.indexCount : 0));
    const ShapeDesc& shape = desc.shape;
    switch (shape.type) {
        // Sizes have a floor of 1 mm, so zero or negative input gives a tiny shape and not a
        // degenerate one. A capsule's height may be 0, which makes it a sphere.
        case ShapeType::Sphere: collider.shape = std::make_unique<btSphereShape>(std::max(0.001f, shape.radius)); break;
        case ShapeType::Box:
            collider.shape = std::make_unique<btBoxShape>(ToBt(glm::max(shape.halfExtents, 0.001f)));
            break;
        case ShapeType::Capsule:
            collider.shape =
                std::make_unique<btCapsuleShape>(std::max(0.001f, shape.radius), std::max(0.0f, shape.height));
            break;
        case ShapeType::ConvexHull: {
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds until all the points are in; computing them after
            // each point would go over the hull again every time.
            for (glm::vec3 p : collider.points) hull->addPoint(ToBt(p), false);
            hull->recalcLocalAabb();
            // Bullet pads a hull outward by its margin, by default 4 cm. At 5 mm, objects rest
            // visibly on each other instead of hovering.
            hull->setMargin(0.005f);
            collider.shape = std::move(hull);
            break;
        }
        case ShapeType::Mesh: {
            // Checked after the copy, so the slot has to be given back. The body does not list the
            // collider yet and no handle has been handed out, so nothing refers to it.
            if (impl.bodies[bodyId.slot].desc.type != BodyType::Static || collider.indices.size() < 3) {
                Log::Error("physics_world.cpp: AddCollider: a mesh needs a static body and at least one triangle");
                collider.live = false;
                impl.freeColliders.push_back(slot);
                return {};
            }
            // Bullet reads the slot's own buffers through these pointers and strides; the cast
            // relies on Bullet being built with float scalars. Indices beyond the last full
            // triangle are left out: 8 indices make 2 triangles.
            collider.mesh = std::make_unique<btTriangleIndexVertexArray>(
                int(collider.indices.size() / 3), reinterpret_cast<int*>(collider.indices.data()), 3 * sizeof(uint32_t),
                int(collider.points.size()), reinterpret_cast<btScalar*>(collider.points.data()), sizeof(glm::vec3));
            collider.shape = std::make_unique<btBvhTriangleMeshShape>(collider.mesh.get(), true);
            break;
        }
    }
    BodySlot& body = impl.bodies[bodyId.slot];
    // Listed before RebuildShape, which collects the solids from this list.
    body.colliders.push_back(slot);
    if (desc.trigger) {
        impl.MakeTriggerObject(slot);
    } else {
        impl.RebuildShape(bodyId.slot);
    }
    return {slot, collider.generation};
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
    Impl& impl = *_impl;
    ColliderSlot* collider = impl.Find(id);
    if (!collider) return;
    BodySlot& body = impl.bodies[collider->body];
    // Off the list first, so that RebuildShape no longer counts this collider among the solids.
    std::erase(body.colliders, id.slot);
    const bool wasSolid = !collider->desc.trigger;
    if (collider->inWorld) impl.world.removeCollisionObject(collider->triggerObject.get());
    if (collider->desc.trigger) std::erase(impl.triggers, id.slot);
    collider->inWorld = false;
    collider->live = false;
    // The generation goes up at once. Pairs that still name the old one are ended by the next
    // step, which sends the other side its Exit.
    if (++collider->generation == 0) collider->generation = 1;
    // The body may be colliding with this very shape, so it is given a new one before the old is
    // freed below. A mesh's vertex array is freed after the shape that reads it.
    if (wasSolid) impl.RebuildShape(collider->body);
    collider->triggerObject.reset();
    collider->shape.reset();
    collider->mesh.reset();
    impl.freeColliders.push_back(id.slot);
}

bool PhysicsWorld::IsValid(ColliderId collider) const {
    return _impl->Find(collider) != nullptr;
}

BodyId PhysicsWorld::BodyOf(ColliderId id) const {
    const ColliderSlot* collider = _impl->Find(id);
    return collider ? _impl->IdOfBody(collider->body) : BodyId{};
}

void PhysicsWorld::SetColliderReportsStay(ColliderId id, bool withTrigger, bool reports) {
    // Affects this collider's side alone. The other side of the same contact has its own setting.
    if (ColliderSlot* collider = _impl->Find(id)) collider->reportsStay[withTrigger] = reports;
}

bool PhysicsWorld::ColliderReportsStay(ColliderId id, bool withTrigger) const {
    const ColliderSlot* collider = _impl->Find(id);
    return collider && collider->reportsStay[withTrigger];
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    Impl& impl = *_impl;
    ColliderSlot* collider = impl.Find(id);
    if (!collider || collider->enabled == enabled) return;
    collider->enabled = enabled;
    if (collider->desc.trigger) {
        if (enabled) {
            impl.world.addCollisionObject(collider->triggerObject.get());
            impl.PlaceTriggers();
        } else {
            impl.world.removeCollisionObject(collider->triggerObject.get());
        }
        collider->inWorld = enabled;
    } else {
        // A solid is part of its body's shape, so turning it on or off means building that shape
        // again.
        impl.RebuildShape(collider->body);
    }
}

bool PhysicsWorld::ColliderEnabled(ColliderId id) const {
    const ColliderSlot* collider = _impl->Find(id);
    return collider && collider->enabled;
}

void PhysicsWorld::SetColliderTrigger(ColliderId id, bool trigger) {
    Impl& impl = *_impl;
    ColliderSlot* collider = impl.Find(id);
    if (!collider || collider->desc.trigger == trigger) return;
    // Changed before the calls below, because RebuildShape reads it to decide whether the collider
    // is a solid.
    collider->desc.trigger = trigger;
    if (trigger) {
        impl.MakeTriggerObject(id.slot);
    } else {
        if (collider->inWorld) impl.world.removeCollisionObject(collider->triggerObject.get());
        std::erase(impl.triggers, id.slot);
        collider->inWorld = false;
        collider->triggerObject.reset();
    }
    // Runs in both directions: the collider either leaves the body's solids or joins them. The
    // shape itself belongs to the collider and serves both uses.
    impl.RebuildShape(collider->body);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const ColliderSlot* collider = _impl->Find(id);
    return collider && collider->desc.trigger;
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    Impl& impl = *_impl;
    ColliderSlot* collider = impl.Find(id);
    if (!collider) return;
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("physics_world.cpp: SetColliderLayer: layer {} is not within 0 to 31", layer);
        return;
    }
    collider->desc.layer = uint8_t(layer);
    if (collider->desc.trigger) {
        collider->triggerObject->setUserIndex3(layer);
        if (collider->inWorld) {
            // Out and back in, so that the overlap filter judges the pairs by the new layer.
            impl.world.removeCollisionObject(collider->triggerObject.get());
            impl.world.addCollisionObject(collider->triggerObject.get());
        }
    } else {
        // The body takes its layer from its first solid, so a change to a later solid does not
        // change what the body collides with, but brings a warning.
        impl.RebuildShape(collider->body);
    }
}

int PhysicsWorld::ColliderLayer(ColliderId id) const {
    const ColliderSlot* collider = _impl->Find(id);
    return collider ? collider->desc.layer : 0;
}

ShapeDesc PhysicsWorld::ColliderShape(ColliderId id) const {
    const ColliderSlot* collider = _impl->Find(id);
    if (!collider) return {};
    ShapeDesc shape = collider->desc.shape;
    // The geometry pointers were cleared when the collider was made, so the counts are cleared to
    // match: hulls and meshes come back with their type but without vertices.
    shape.pointCount = 0;
    shape.indexCount = 0;
    return shape;
}

Pose PhysicsWorld::ColliderPose(ColliderId id) const {
    const ColliderSlot* collider = _impl->Find(id);
    if (!collider) return {};
    // Computed from the body's present pose, so it is right for a trigger even before the next
    // step places its Bullet object.
    return ToPose(_impl->bodies[collider->body].rb->getWorldTransform()) * collider->desc.local;
}

void PhysicsWorld::ColliderBounds(ColliderId id, glm::vec3& min, glm::vec3& max) const {
    const ColliderSlot* collider = _impl->Find(id);
    if (!collider) {
        min = max = glm::vec3(0.0f);
        return;
    }
    btVector3 low, high;
    // Axis-aligned bounds in world space. They grow as the shape turns: a cube of half extent 1
    // turned by 45 degrees about y reaches about 1.41 on x and z.
    collider->shape->getAabb(ToBt(ColliderPose(id)), low, high);
    min = ToGlm(low);
    max = ToGlm(high);
}

// Joints -------------------------------------------------------------------------------------------------------------

JointId PhysicsWorld::CreateJoint(BodyId bodyId, BodyId connectedId, const JointDesc& desc) {
    Impl& impl = *_impl;
    BodySlot* body = impl.Find(bodyId);
    if (!body) return {};
    BodySlot* connected = impl.Find(connectedId);
    // An empty handle means the world, but one that names a destroyed body is refused, so the
    // joint is not silently tied to the world instead.
    if (connectedId && !connected) return {};
    if (connected == body) {
        Log::Error("physics_world.cpp: CreateJoint: body {} cannot be joined to itself", bodyId.slot);
        return {};
    }
    // The mass scales must be positive because ScaleMasses divides one by the other.
    if (!Finite(desc.anchor) || !Finite(desc.connectedAnchor) || !Finite(desc.massScale) ||
        !Finite(desc.connectedMassScale) || !(desc.massScale > 0.0f) || !(desc.connectedMassScale > 0.0f)) {
        Log::Error("physics_world.cpp: CreateJoint: refused non-finite anchors or non-positive mass scales");
        return {};
    }
    const uint32_t slot = Allocate(impl.joints, impl.freeJoints);
    JointSlot& joint = impl.joints[slot];
    joint.generation = std::max(1u, joint.generation);
    joint.live = true;
    joint.body = bodyId.slot;
    joint.connected = connected ? connectedId : BodyId{};
    joint.desc = desc;
    if (Impl::ScalesMass(desc)) ++impl.scaledJoints;
    const btQuaternion rotationA = body->rb->getWorldTransform().getRotation();
    const btQuaternion rotationB =
        connected ? connected->rb->getWorldTransform().getRotation() : btQuaternion::getIdentity();
    // The first body's rotation as seen from the connected one. Turned by the connected body's
    // rotation it gives the first body's axes again, so all angles start at zero: with yaws of 90
    // and 30 degrees this is 60, and 30 + 60 = 90.
    joint.restBasisB = btMatrix3x3(rotationB.inverse() * rotationA);
    btRigidBody& other = connected ? *connected->rb : btTypedConstraint::getFixedBody();
    joint.constraint = impl.MakeConstraint(joint, *body->rb, other);
    // Bullet's second argument turns collisions between the two bodies off, so the flag is
    // negated.
    impl.world.addConstraint(joint.constraint.get(), !desc.collideConnected);
    body->joints++;
    if (connected) connected->joints++;
    // A sleeping body would not feel the new joint.
    body->rb->activate(true);
    if (connected) connected->rb->activate(true);
    return {slot, joint.generation};
}

void PhysicsWorld::DestroyJoint(JointId id) {
    JointSlot* joint = _impl->Find(id);
    if (!joint) return;
    // Wakes both bodies while the slot still names them, so a body that hung at rest from the
    // joint starts to fall.
    _impl->bodies[joint->body].rb->activate(true);
    if (BodySlot* connected = _impl->Find(joint->connected)) connected->rb->activate(true);
    _impl->DestroyJointSlot(id.slot);
}

bool PhysicsWorld::IsValid(JointId joint) const {
    return _impl->Find(joint) != nullptr;
}

void PhysicsWorld::SetJointDesc(JointId id, const JointDesc& desc) {
    JointSlot* joint = _impl->Find(id);
    if (!joint) return;
    if (!Finite(desc.anchor) || !Finite(desc.connectedAnchor) || !(desc.massScale > 0.0f) ||
        !(desc.connectedMassScale > 0.0f) || !Finite(desc.massScale) || !Finite(desc.connectedMassScale)) {
        Log::Error("physics_world.cpp: SetJointDesc: refused non-finite anchors or non-positive mass scales");
        return;
    }
    // Bullet takes this setting when a constraint is added, so changing it means taking the
    // constraint out and adding it again.
    if (desc.collideConnected != joint->desc.collideConnected) {
        _impl->world.removeConstraint(joint->constraint.get());
        _impl->world.addConstraint(joint->constraint.get(), !desc.collideConnected);
    }
    // Counts the change between the old and the new description, so it has to run before the old
    // one is overwritten: from scaled to unscaled gives 0 - 1 = -1.
    _impl->scaledJoints += int(Impl::ScalesMass(desc)) - int(Impl::ScalesMass(joint->desc));
    joint->desc = desc;
    const btTransform frameA(btMatrix3x3::getIdentity(), ToBt(desc.anchor));
    // The anchors are new but the rest orientation is that of creation, so limit angles keep their
    // zero.
    const btTransform frameB(joint->restBasisB, ToBt(desc.connectedAnchor));
    joint->constraint->setFrames(frameA, frameB);
    Impl::ApplyJointDesc(*joint->constraint, desc);
    _impl->bodies[joint->body].rb->activate(true);
}

JointDesc PhysicsWorld::GetJointDesc(JointId id) const {
    const JointSlot* joint = _impl->Find(id);
    return joint ? joint->desc : JointDesc{};
}

BodyId PhysicsWorld::JointBody(JointId id) const {
    const JointSlot* joint = _impl->Find(id);
    return joint ? _impl->IdOfBody(joint->body) : BodyId{};
}

BodyId PhysicsWorld::JointConnectedBody(JointId id) const {
    const JointSlot* joint = _impl->Find(id);
    return joint && _impl->Find(joint->connected) ? joint->connected : BodyId{};
}

float PhysicsWorld::JointGap(JointId id) const {
    const JointSlot* joint = _impl->Find(id);
    if (!joint) return 0.0f;
    // Both anchors in world space. The result is the plain distance between them, so it also
    // counts offset along axes that are limited or free, where it is not an error.
    const btVector3 a =
        joint->constraint->getRigidBodyA().getWorldTransform() * joint->constraint->getFrameOffsetA().getOrigin();
    const btVector3 b =
        joint->constraint->getRigidBodyB().getWorldTransform() * joint->constraint->getFrameOffsetB().getOrigin();
    return (a - b).length();
}

int PhysicsWorld::JointCount(BodyId id) const {
    const BodySlot* body = _impl->Find(id);
    return body ? body->joints : 0;
}

// Stepping and events ------------------------------------------------------------------------------------------------

void PhysicsWorld::Step() {
    _impl->Step();
}

std::span<const ContactEvent> PhysicsWorld::Events() const {
    // A view of the world's own list: the next Step clears and refills it, so whoever needs an
    // event for longer must copy it.
    return _impl->events;
}

void PhysicsWorld::ResetContacts(BodyId id) {
    Impl& impl = *_impl;
    if (!impl.Find(id)) return;
    for (Pair& pair : impl.touching) {
        // Nothing is reported now. In the next step a marked pair that still touches is told as
        // Enter, to both sides, instead of Stay.
        if (impl.colliders[pair.a].body == id.slot || impl.colliders[pair.b].body == id.slot) pair.renew = true;
    }
}

uint64_t PhysicsWorld::StepCount() const {
    return _impl->steps;
}

// Queries ------------------------------------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                           const QueryFilter& filter) const {
    // Uses the caller's hit as a buffer of one, which RaycastAll keeps filled with the nearest.
    // When nothing is hit it is left as it was.
    return RaycastAll(origin, direction, maxDistance, std::span<RaycastHit>(&hit, 1), filter) == 1;
}

int PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::span<RaycastHit> hits,
                             const QueryFilter& filter) const {
    if (!Finite(origin) || !Finite(direction) || !Finite(maxDistance)) {
        Log::Error("physics_world.cpp: RaycastAll: refused a non-finite ray");
        return 0;
    }
    const float length = glm::length(direction);
    if (length <= 0.0f || maxDistance <= 0.0f) return 0;
    // The direction may have any length; distances are in metres along the ray all the same.
    const glm::vec3 unit = direction / length;
    struct Callback final : btCollisionWorld::RayResultCallback {
        const Impl* impl;
        const QueryFilter* filter;
        std::span<RaycastHit> hits;
        int count = 0;
        glm::vec3 origin, unit;
        float maxDistance;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl->Passes(static_cast<const btCollisionObject*>(proxy->m_clientObject), *filter);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            const btCollisionObject* object = result.m_collisionObject;
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            btVector3 normal = result.m_hitNormalLocal;
            // Some shapes report their normal in the object's own axes, and it has to be turned
            // with the object before it means anything in the world.
            if (!normalInWorldSpace) normal = object->getWorldTransform().getBasis() * normal;
            // Bullet gives the hit as a fraction of the ray: 0.25 of a 20 m ray is 5 m.
            const float distance = result.m_hitFraction * maxDistance;
            RaycastHit hit = impl->MakeHit(object, child, origin + unit * distance, ToGlm(normal), distance);
            // One entry per collider, though a mesh can be hit on several triangles. A nearer hit
            // replaces the earlier one, whose entry is closed up before the new one is sorted in;
            // a farther hit is dropped.
            for (int i = 0; i < count; ++i) {
                if (hits[i].collider == hit.collider) {
                    if (HitLess(hit, hits[i])) {
                        for (int j = i; j + 1 < count; ++j) hits[j] = hits[j + 1];
                        --count;
                        break;
                    }
                    return m_closestHitFraction;
                }
            }
            InsertSorted<RaycastHit>(hits, count, hit, HitLess<RaycastHit>);
            // Once the buffer is full, nothing beyond its last entry can get in, so Bullet is told
            // to stop there. With hits at 3 and 8 m filling a buffer of two on a 20 m ray, the
            // fraction becomes 0.4.
            if (count == int(hits.size())) m_closestHitFraction = hits[count - 1].distance / maxDistance;
            m_collisionObject = object;
            return m_closestHitFraction;
        }
    } callback;
    callback.impl = _impl.get();
    callback.filter = &filter;
    callback.hits = hits;
    callback.origin = origin;
    callback.unit = unit;
    callback.maxDistance = maxDistance;
    _impl->world.rayTest(ToBt(origin), ToBt(origin + unit * maxDistance), callback);
    return callback.count;
}

int PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                             std::span<RaycastHit> hits, const QueryFilter& filter) const {
    if (!Finite(origin) || !Finite(direction) || !Finite(maxDistance) || !Finite(radius)) {
        Log::Error("physics_world.cpp: SphereCast: refused a non-finite sweep");
        return 0;
    }
    if (hits.empty() || radius <= 0.0f) return 0;
    const Impl& impl = *_impl;
    btSphereShape sphere(radius);
    int count = 0;
    // What the sphere overlaps where it starts comes first, at distance 0.
    {
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(origin)));
        probe.setUserIndex(-1);
        impl.Contacts(probe, filter,
                      [&](const btCollisionObject* object, int child, glm::vec3 point, glm::vec3 normal) {
                          // These come with the normal toward the sphere and the point on the
                          // other surface. A collider touched at several points is entered once.
                          RaycastHit hit = impl.MakeHit(object, child, point, normal, 0.0f);
                          for (int i = 0; i < count; ++i) {
                              if (hits[i].collider == hit.collider) return;
                          }
                          InsertSorted<RaycastHit>(hits, count, hit, HitLess<RaycastHit>);
                      });
    }
    // Without a direction or distance the call answers with the overlaps at the start alone.
    const float length = glm::length(direction);
    if (length <= 0.0f || maxDistance <= 0.0f) return count;
    const glm::vec3 unit = direction / length;
    struct Callback final : btCollisionWorld::ConvexResultCallback {
        const Impl* impl;
        const QueryFilter* filter;
        std::span<RaycastHit> hits;
        int* count;
        float maxDistance;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl->Passes(static_cast<const btCollisionObject*>(proxy->m_clientObject), *filter);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
            const btCollisionObject* object = result.m_hitCollisionObject;
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            btVector3 normal = result.m_hitNormalLocal;
            if (!normalInWorldSpace) normal = object->getWorldTransform().getBasis() * normal;
            // Despite its name, Bullet's hit point is in world space here. The distance is how far
            // the sphere's centre travels before it touches, not the distance to the point.
            RaycastHit hit = impl->MakeHit(object, child, ToGlm(result.m_hitPointLocal), ToGlm(normal),
                                           result.m_hitFraction * maxDistance);
            // A collider already listed keeps its entry, so what overlapped at the start stays at
            // distance 0.
            for (int i = 0; i < *count; ++i) {
                if (hits[i].collider == hit.collider) return m_closestHitFraction;
            }
            InsertSorted<RaycastHit>(hits, *count, hit, HitLess<RaycastHit>);
            // The fraction is never lowered, so Bullet goes on reporting hits along the whole
            // sweep and InsertSorted picks those that fit.
            return m_closestHitFraction;
        }
    } callback;
    callback.impl = &impl;
    callback.filter = &filter;
    callback.hits = hits;
    callback.count = &count;
    callback.maxDistance = maxDistance;
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * maxDistance));
    impl.world.convexSweepTest(&sphere, from, to, callback, 0.0f);
    return count;
}

int PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, std::span<OverlapHit> hits,
                                const QueryFilter& filter) const {
    if (!Finite(centre) || !Finite(radius)) {
        Log::Error("physics_world.cpp: OverlapSphere: refused a non-finite sphere");
        return 0;
    }
    if (radius <= 0.0f) return 0;
    btSphereShape sphere(radius);
    return _impl->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(centre)), hits, filter);
}

int PhysicsWorld::OverlapBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation, std::span<OverlapHit> hits,
                             const QueryFilter& filter) const {
    if (!Finite(centre) || !Finite(halfExtents) || !Finite(rotation)) {
        Log::Error("physics_world.cpp: OverlapBox: refused a non-finite box");
        return 0;
    }
    // Half extents below 1 mm are raised to it, so a flat or negative box is still tested as a
    // thin one. OverlapSphere, in contrast, finds nothing for a radius of 0 or less.
    btBoxShape box(ToBt(glm::max(halfExtents, 0.001f)));
    return _impl->Overlap(box, btTransform(ToBt(Normalised(rotation)), ToBt(centre)), hits, filter);
}

}  // namespace engine
