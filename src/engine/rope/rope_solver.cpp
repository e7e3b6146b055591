/*
 * Simulates ropes as chains of particles kept in slot-indexed arrays that the solver's ropes
 * share. Positions live in the solver's own space: Prepare brings colliders and attachment targets
 * into it, and Finish takes the impulses on bodies back to world space. A step is cut into
 * substeps, in which particles first move freely, are then corrected by attachments, segments,
 * tethers and collisions, and last get the velocity their corrected movement implies. A rope holds
 * the slots and rest lengths of one chain, and the updater steps its solvers in the order they
 * were added.
 */
#include "engine/rope/rope_solver.h"

#include "engine/core/log.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

bool Finite(glm::vec4 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}
bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
glm::vec3 Xyz(glm::vec4 v) {
    return {v.x, v.y, v.z};
}

/// Signed distance from a point to a shape placed at `pose`, and the outward normal there.
float Distance(const ShapeDesc& shape, const Pose& pose, glm::vec3 point, glm::vec3& normal) {
    // The conjugate undoes a unit rotation, so the shape can be treated as centred at the origin
    // and aligned with the axes.
    const glm::vec3 local = glm::conjugate(pose.rotation) * (point - pose.position);
    glm::vec3 n(0.0f, 1.0f, 0.0f);
    float d = 0.0f;
    switch (shape.type) {
        case ShapeType::Capsule: {
            const float half = shape.height * 0.5f;
            // The capsule's core is a segment on the local Y axis, `height` long without the caps.
            // With height 1 and radius 0.25, the point (0.5, 0.2, 0) has its nearest core point at
            // (0, 0.2, 0) and a distance of 0.5 - 0.25 = 0.25.
            const glm::vec3 nearest(0.0f, std::clamp(local.y, -half, half), 0.0f);
            const glm::vec3 off = local - nearest;
            const float length = glm::length(off);
            // A point on the core has no direction away from it, so a fixed sideways one stands in
            // and avoids dividing by zero.
            n = length > 1e-6f ? off / length : glm::vec3(1.0f, 0.0f, 0.0f);
            d = length - shape.radius;
            break;
        }
        case ShapeType::Box: {
            // Per axis, how far the point lies beyond the face; negative means within. For half
            // extents of 1 and the point (-1.5, 0, 0), q is (0.5, -1, -1), the distance 0.5 and
            // the normal (-1, 0, 0).
            const glm::vec3 q = glm::abs(local) - shape.halfExtents;
            const glm::vec3 outside = glm::max(q, 0.0f);
            const float outsideLength = glm::length(outside);
            if (outsideLength > 0.0f) {
                n = outside / outsideLength * glm::sign(local);
                d = outsideLength;
            } else {
                // Inside the box the way out is through the nearest face, the axis whose q is
                // closest to zero. With q = (-0.1, -0.5, -0.8) that is x, at distance -0.1.
                int axis = q.x > q.y ? (q.x > q.z ? 0 : 2) : (q.y > q.z ? 1 : 2);
                n = glm::vec3(0.0f);
                n[axis] = local[axis] < 0.0f ? -1.0f : 1.0f;
                d = q[axis];
            }
            break;
        }
        default: {
            const float length = glm::length(local);
            n = length > 1e-6f ? local / length : glm::vec3(0.0f, 1.0f, 0.0f);
            d = length - shape.radius;
            break;
        }
    }
    normal = pose.rotation * n;
    return d;
}

// Radius of a sphere around the shape's centre that holds it in any rotation, so Prepare can build
// bounds without looking at the rotation.
float Reach(const ShapeDesc& shape) {
    switch (shape.type) {
        case ShapeType::Capsule: return shape.radius + shape.height * 0.5f;
        case ShapeType::Box: return glm::length(shape.halfExtents);
        default: return shape.radius;
    }
}

}  // namespace

// Rope ---------------------------------------------------------------------------------------------------------------

void Rope::SetLength(float length) {
    if (!std::isfinite(length)) {
        Log::Error("rope_solver.cpp: SetLength: refused a non-finite length");
        return;
    }
    RopeSolver& s = _solver;
    length = std::max(length, 0.01f);
    // Growing example: spacing 0.1, rests {0.1, 0.05}, new length 0.32. `last` becomes 0.22, two
    // particles are added, and the rests end as {0.1, 0.1, 0.1, 0.02}.
    float last = _rest.back() + (length - _restLength);  // The segment that ends at the hand.
    // Growing: a new particle at the spacing from the one before the hand, on the way to the hand.
    while (last > _spacing) {
        const int slot = s.AllocateSlot();
        // Out of slots: the rope stops growing with a full last segment, and _restLength ends up
        // shorter than what was asked for.
        if (slot < 0) {
            last = _spacing;
            break;
        }
        const int before = _slots[_slots.size() - 2];
        const int hand = _slots.back();
        const glm::vec3 from = Xyz(s._position[before]), to = Xyz(s._position[hand]);
        const float span = glm::distance(from, to);
        // Never goes past the hand; when the two particles coincide, the new one starts on the
        // same spot.
        const float t = span > 1e-6f ? std::min(1.0f, _spacing / span) : 0.0f;
        s._position[slot] = glm::vec4(glm::mix(from, to, t), 0.0f);
        s._previous[slot] = s._position[slot];
        s._velocity[slot] = glm::mix(s._velocity[before], s._velocity[hand], t);
        s._orientation[slot] = s._orientation[before];
        s._angularVelocity[slot] = glm::vec4(0.0f);
        s._inverseMass[slot] = _inverseMass;
        // Inserted before the hand. _rest and _lambda grow with it, as both must stay one shorter
        // than _slots; the 0 is a placeholder that the next round or the end of the method
        // overwrites.
        _slots.insert(_slots.end() - 1, slot);
        _rest.back() = _spacing;
        _rest.push_back(0.0f);
        _lambda.push_back(0.0f);
        last -= _spacing;
    }
    // Shrinking: the particle before the hand goes, and its segment joins the last one.
    while (last < 0.01f && _slots.size() > 2) {
        const int gone = _slots[_slots.size() - 2];
        _slots.erase(_slots.end() - 2);
        s.FreeSlot(gone);
        _rest.pop_back();
        _lambda.pop_back();
        last += _rest.back();
    }
    _rest.back() = std::max(last, 0.01f);
    // Summed anew, so it matches the segments even where the length was clamped or slots ran out.
    _restLength = 0.0f;
    for (float rest : _rest) _restLength += rest;
}

// Solver -------------------------------------------------------------------------------------------------------------

RopeSolver::RopeSolver(PhysicsWorld& world, int capacity, int contactCapacity)
    : _world(world), _contactCapacity(size_t(std::max(1, contactCapacity))) {
    const size_t n = size_t(std::max(2, capacity));
    _position.assign(n, glm::vec4(0.0f));
    _previous.assign(n, glm::vec4(0.0f));
    _velocity.assign(n, glm::vec4(0.0f));
    _angularVelocity.assign(n, glm::vec4(0.0f));
    _orientation.assign(n, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _inverseMass.assign(n, 0.0f);
    _contactOf.assign(n, -1);
    _free.reserve(n);
    // Pushed in descending order because slots are taken from the back: a new solver hands out 0,
    // 1, 2 and so on.
    for (int slot = int(n) - 1; slot >= 0; --slot) _free.push_back(slot);
    _contacts.reserve(_contactCapacity);
    _ropes.reserve(4);
    _colliders.reserve(64);
    _attachments.reserve(16);
    _kinematicBodies.reserve(8);
}

RopeSolver::~RopeSolver() = default;

void RopeSolver::SetSpace(const Pose& space) {
    // One test on the sum is enough for the rotation: a NaN or an infinity in any component makes
    // the sum non-finite.
    if (!Finite(space.position) ||
        !std::isfinite(space.rotation.w + space.rotation.x + space.rotation.y + space.rotation.z)) {
        Log::Error("rope_solver.cpp: SetSpace: refused a non-finite pose");
        return;
    }
    // Normalised because Step uses the conjugate of this rotation as its inverse.
    _space = {space.position, glm::normalize(space.rotation)};
}

// Returns -1 when no slot is free. The slot still holds its former particle's values, so the
// caller must fill it in.
int RopeSolver::AllocateSlot() {
    if (_free.empty()) return -1;
    const int slot = _free.back();
    _free.pop_back();
    return slot;
}

void RopeSolver::FreeSlot(int slot) {
    _inverseMass[slot] = 0.0f;
    _free.push_back(slot);
    // Slots are reused, so an attachment left live here would take hold of the next particle
    // placed in this slot.
    for (Attachment& attachment : _attachments) {
        if (attachment.live && attachment.slot == slot) attachment.live = false;
    }
}

Rope& RopeSolver::AddRope(const RopeDesc& desc) {
    auto rope = std::unique_ptr<Rope>(new Rope(*this));
    const float spacing = std::max(0.01f, desc.spacing);
    const int capacity = Capacity();
    // A rope can't have more particles than the solver has slots, so SetLength never has to
    // reallocate these.
    rope->_slots.reserve(size_t(capacity));
    rope->_rest.reserve(size_t(capacity));
    rope->_lambda.reserve(size_t(capacity));
    rope->_spacing = spacing;
    rope->_compliance = std::max(0.0f, desc.compliance);
    rope->_filter = desc.filter;
    const glm::vec3 direction =
        glm::length(desc.direction) > 0.0f ? glm::normalize(desc.direction) : glm::vec3(0, 0, 1);
    const float length = std::max(0.02f, std::isfinite(desc.length) ? desc.length : 1.0f);
    // Rounds up, so the last segment takes the remainder: length 1 at spacing 0.3 gives rests 0.3,
    // 0.3, 0.3 and 0.1. The small subtraction keeps a quotient such as 3.00001 from adding a
    // sliver of a fourth segment.
    const int segments = std::max(1, int(std::ceil(length / spacing - 1e-4f)));
    // A mass that is zero, negative or non-finite falls back to an inverse mass of 20, that is a
    // mass of 0.05.
    rope->_inverseMass =
        desc.particleMass > 0.0f && std::isfinite(desc.particleMass) ? 1.0f / desc.particleMass : 20.0f;
    float previous = 0.0f;
    for (int i = 0; i <= segments; ++i) {
        const int slot = AllocateSlot();
        if (slot < 0) {
            Log::Error("rope_solver.cpp: AddRope: the solver has no free slot left for a rope of {} m", length);
            break;
        }
        const float along = std::min(float(i) * spacing, length);
        _position[slot] = _previous[slot] = glm::vec4(desc.start + direction * along, 0.0f);
        _velocity[slot] = _angularVelocity[slot] = glm::vec4(0.0f);
        _orientation[slot] = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        _inverseMass[slot] = rope->_inverseMass;
        if (i > 0) {
            rope->_rest.push_back(along - previous);
            rope->_lambda.push_back(0.0f);
        }
        rope->_slots.push_back(slot);
        previous = along;
    }
    rope->_restLength = 0.0f;
    for (float rest : rope->_rest) rope->_restLength += rest;
    _ropes.push_back(std::move(rope));
    // The rope is held by pointer, so this reference stays good when _ropes grows.
    return *_ropes.back();
}

void RopeSolver::SetPosition(int slot, glm::vec4 position) {
    if (slot < 0 || slot >= Capacity()) return;
    if (!Finite(position)) {
        Log::Error("rope_solver.cpp: SetPosition: refused a non-finite position for slot {}", slot);
        return;
    }
    // The previous position is set too, so the jump leaves no displacement between the two.
    _position[slot] = _previous[slot] = position;
}

// Zero holds a particle in place: it isn't integrated, segments and collisions don't move it, and
// Tether treats it as an anchor. A static attachment still moves it.
void RopeSolver::SetInverseMass(int slot, float inverseMass) {
    if (slot < 0 || slot >= Capacity()) return;
    if (!std::isfinite(inverseMass) || inverseMass < 0.0f) {
        Log::Error("rope_solver.cpp: SetInverseMass: refused {} for slot {}", inverseMass, slot);
        return;
    }
    _inverseMass[slot] = inverseMass;
}

void RopeSolver::SetOrientation(int slot, glm::quat orientation) {
    if (slot < 0 || slot >= Capacity()) return;
    if (!std::isfinite(orientation.w + orientation.x + orientation.y + orientation.z)) {
        Log::Error("rope_solver.cpp: SetOrientation: refused a non-finite orientation for slot {}", slot);
        return;
    }
    _orientation[slot] = orientation;
}

void RopeSolver::SetVelocity(int slot, glm::vec4 velocity) {
    if (slot < 0 || slot >= Capacity()) return;
    if (!Finite(velocity)) {
        Log::Error("rope_solver.cpp: SetVelocity: refused a non-finite velocity for slot {}", slot);
        return;
    }
    _velocity[slot] = velocity;
}

void RopeSolver::SetAngularVelocity(int slot, glm::vec4 velocity) {
    if (slot < 0 || slot >= Capacity()) return;
    if (!Finite(velocity)) {
        Log::Error("rope_solver.cpp: SetAngularVelocity: refused a non-finite velocity for slot {}", slot);
        return;
    }
    _angularVelocity[slot] = velocity;
}

int RopeSolver::AddCollider(const RopeColliderDesc& desc) {
    if (desc.shape.type != ShapeType::Sphere && desc.shape.type != ShapeType::Capsule &&
        desc.shape.type != ShapeType::Box) {
        Log::Error("rope_solver.cpp: AddCollider: a rope collider is a sphere, a capsule or a box");
        return -1;
    }
    Collider collider;
    collider.desc = desc;
    // The accepted shapes don't use these arrays, and the stored copy must not keep pointers to
    // memory the caller owns.
    collider.desc.shape.points = nullptr;
    collider.desc.shape.indices = nullptr;
    _colliders.push_back(collider);
    _nearColliders.reserve(_colliders.capacity());  // So that a step never allocates.
    return int(_colliders.size() - 1);
}

// Writes to a chosen index and fills any gap with disabled colliders: index 5 in a solver with 3
// colliders creates 3, 4 and 5.
void RopeSolver::SetCollider(int index, const RopeColliderDesc& desc) {
    if (index < 0) return;
    while (int(_colliders.size()) <= index) {
        Collider empty;
        empty.enabled = false;
        _colliders.push_back(empty);
        _nearColliders.reserve(_colliders.capacity());
    }
    Collider& collider = _colliders[index];
    collider.desc = desc;
    collider.desc.shape.points = nullptr;
    collider.desc.shape.indices = nullptr;
    // An unsupported shape is stored but disabled, where AddCollider would refuse it, so the
    // caller's numbering holds.
    collider.enabled = desc.shape.type == ShapeType::Sphere || desc.shape.type == ShapeType::Capsule ||
                       desc.shape.type == ShapeType::Box;
}

void RopeSolver::SetColliderEnabled(int collider, bool enabled) {
    if (collider >= 0 && collider < ColliderCount()) _colliders[collider].enabled = enabled;
}

bool RopeSolver::ColliderEnabled(int collider) const {
    return collider >= 0 && collider < ColliderCount() && _colliders[collider].enabled;
}

// Returns an index for SetAttachmentType and Detach. The body isn't checked here; Prepare works
// out the target at the start of each step and ends the attachment if the body is no longer valid.
int RopeSolver::Attach(int slot, BodyId body, glm::vec3 localPoint, AttachmentType type) {
    if (slot < 0 || slot >= Capacity() || !Finite(localPoint)) {
        Log::Error("rope_solver.cpp: Attach: refused slot {} or a non-finite point", slot);
        return -1;
    }
    Attachment attachment;
    attachment.slot = slot;
    attachment.body = body;
    attachment.localPoint = localPoint;
    attachment.type = type;
    attachment.live = true;
    // Dead entries are reused and never erased, so the indices that callers hold keep their
    // meaning.
    for (size_t i = 0; i < _attachments.size(); ++i) {
        if (!_attachments[i].live) {
            _attachments[i] = attachment;
            return int(i);
        }
    }
    _attachments.push_back(attachment);
    return int(_attachments.size() - 1);
}

void RopeSolver::SetAttachmentType(int attachment, AttachmentType type) {
    if (attachment >= 0 && size_t(attachment) < _attachments.size()) _attachments[attachment].type = type;
}

void RopeSolver::Detach(int attachment) {
    // Only marks the entry as free. A later Attach may give the same index to someone else, so the
    // caller must forget it.
    if (attachment >= 0 && size_t(attachment) < _attachments.size()) _attachments[attachment].live = false;
}

void RopeSolver::SetKinematicForParticles(BodyId body, bool kinematic) {
    // Checked first, so a body is listed once at most and a single call with false removes it.
    const bool now = IsKinematicForParticles(body);
    if (kinematic && !now) _kinematicBodies.push_back(body);
    if (!kinematic && now) std::erase(_kinematicBodies, body);
}

bool RopeSolver::IsKinematicForParticles(BodyId body) const {
    return std::find(_kinematicBodies.begin(), _kinematicBodies.end(), body) != _kinematicBodies.end();
}

// Stepping -----------------------------------------------------------------------------------------------------------

void RopeSolver::Prepare() {
    const Pose toLocal = _space.Inverse();
    for (Collider& collider : _colliders) {
        // Without a body, `local` is itself the world pose.
        const Pose world =
            collider.desc.body ? _world.GetPose(collider.desc.body) * collider.desc.local : collider.desc.local;
        collider.pose = toLocal * world;
        const float reach = Reach(collider.desc.shape);
        collider.min = collider.pose.position - glm::vec3(reach);
        collider.max = collider.pose.position + glm::vec3(reach);
    }
    for (Attachment& attachment : _attachments) {
        if (!attachment.live) continue;
        if (!_world.IsValid(attachment.body)) {
            attachment.live = false;
            continue;
        }
        attachment.target = toLocal * (_world.GetPose(attachment.body) * attachment.localPoint);
        attachment.impulse = glm::vec3(0.0f);
        // The body gives way only if the attachment is dynamic, the body is dynamic and it isn't
        // kinematic for particles. Otherwise its inverse mass is 0, and the particle takes the
        // whole correction.
        const bool pushes = attachment.type == AttachmentType::Dynamic &&
                            _world.Type(attachment.body) == BodyType::Dynamic &&
                            !IsKinematicForParticles(attachment.body);
        attachment.bodyInverseMass = pushes ? 1.0f / _world.Mass(attachment.body) : 0.0f;
    }
    _contacts.clear();
    for (const auto& rope : _ropes) {
        // _contactOf points into _contacts, so it must be reset whenever that list is cleared.
        for (int slot : rope->_slots) _contactOf[slot] = -1;
        std::fill(rope->_lambda.begin(), rope->_lambda.end(), 0.0f);
    }
}

void RopeSolver::Integrate(float h, glm::vec3 gravity) {
    // The share of velocity kept: damping 0.5 at h = 0.01 gives 0.995. The clamp makes very strong
    // damping stop a particle instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - damping * h);
    for (const auto& rope : _ropes) {
        for (int slot : rope->_slots) {
            // Comes before the held-particle check, because Step derives a velocity for held
            // particles from this too.
            _previous[slot] = _position[slot];
            if (_inverseMass[slot] <= 0.0f) continue;
            // Velocity is updated first and the position moves with the new one, which is steadier
            // than the other way round.
            glm::vec3 v = (Xyz(_velocity[slot]) + gravity * h) * keep;
            _velocity[slot] = glm::vec4(v, _velocity[slot].w);
            _position[slot] += glm::vec4(v * h, 0.0f);
        }
    }
}

namespace {

/// Brings one segment to its rest length, with compliance `alpha` (already over the substep squared).
inline void SolveSegment(glm::vec4* position, const float* inverseMass, int a, int b, float rest, float& lambda,
                         float alpha) {
    // The ends share the correction by inverse mass. With both at 1, rest 0.1, length 0.12 and no
    // compliance, dLambda is -0.02 / 2 = -0.01, so each end moves 0.01 towards the other. An end
    // with inverse mass 0 stays put.
    const float wa = inverseMass[a], wb = inverseMass[b];
    if (wa + wb <= 0.0f) return;
    const glm::vec3 delta = Xyz(position[b]) - Xyz(position[a]);
    const float length = std::sqrt(glm::dot(delta, delta));
    // Coinciding particles give no direction to push in, and the division below would fail.
    if (length < 1e-7f) return;
    const float dLambda = (rest - length - alpha * lambda) / (wa + wb + alpha);
    lambda += dLambda;
    const glm::vec3 correction = delta * (dLambda / length);
    position[a] -= glm::vec4(correction * wa, 0.0f);
    position[b] += glm::vec4(correction * wb, 0.0f);
}

}  // namespace

void RopeSolver::SolveSegments(float h) {
    glm::vec4* position = _position.data();
    const float* inverseMass = _inverseMass.data();
    for (const auto& rope : _ropes) {
        // Dividing by h squared ties the softness to the compliance and not to the substep length;
        // a compliance of 0 makes the segment rigid.
        const float alpha = rope->_compliance / (h * h);
        const int* slots = rope->_slots.data();
        const float* rest = rope->_rest.data();
        float* lambda = rope->_lambda.data();
        const int n = int(rope->_slots.size());
        // Even segments, then odd ones: no segment of a half waits on another, so their work overlaps.
        for (int parity = 0; parity < 2; ++parity) {
            for (int i = parity; i + 1 < n; i += 2) {
                SolveSegment(position, inverseMass, slots[i], slots[i + 1], rest[i], lambda[i], alpha);
            }
        }
        // Runs after both halves, so that it bounds the stretch they leave behind.
        Tether(*rope);
    }
}

/// Long chains stretch under a few iterations; no particle may be farther from a held end than the rope between.
void RopeSolver::Tether(const Rope& rope) {
    const int n = int(rope._slots.size());
    // Walks away from the particle at `from` in direction `step`, adding up rest lengths, and
    // moves each particle beyond that reach straight back towards the anchor. The anchor itself
    // isn't moved.
    auto pull = [&](int from, int step) {
        const glm::vec3 anchor = Xyz(_position[rope._slots[from]]);
        float along = 0.0f;
        for (int i = from + step; i >= 0 && i < n; i += step) {
            // _rest[i] joins slots i and i + 1, so the segment just crossed is i - 1 going forward
            // and i going backward.
            along += rope._rest[step > 0 ? i - 1 : i];
            const int slot = rope._slots[i];
            // Another held particle ends the walk.
            if (_inverseMass[slot] <= 0.0f) break;
            const glm::vec3 off = Xyz(_position[slot]) - anchor;
            const float squared = glm::dot(off, off);
            // Comparing squares spares the root for particles within reach. One at 0.36 with 0.3
            // of rope between is scaled by 0.3 / 0.36 to lie at 0.3.
            if (squared <= along * along) continue;
            _position[slot] = glm::vec4(anchor + off * (along / std::sqrt(squared)), _position[slot].w);
        }
    };
    if (_inverseMass[rope._slots.front()] <= 0.0f) pull(0, 1);
    if (_inverseMass[rope._slots.back()] <= 0.0f || IsPinned(rope._slots.back())) pull(n - 1, -1);
}

// True if an attachment holds the slot without giving way: a static one, or a dynamic one whose
// body the particles can't move. Relies on the inverse masses set in Prepare.
bool RopeSolver::IsPinned(int slot) const {
    for (const Attachment& attachment : _attachments) {
        if (attachment.live && attachment.slot == slot &&
            (attachment.type == AttachmentType::Static || attachment.bodyInverseMass <= 0.0f))
            return true;
    }
    return false;
}

void RopeSolver::SolveAttachments(float dt) {
    for (Attachment& attachment : _attachments) {
        if (!attachment.live) continue;
        const int slot = attachment.slot;
        // A static attachment ignores the particle's own mass: with 1 against the body's 0, the
        // particle lands exactly on the target, even if its inverse mass is 0.
        const float wp = attachment.type == AttachmentType::Static ? 1.0f : _inverseMass[slot];
        const float wb = attachment.bodyInverseMass;
        // Neither side can move, and the shares below would divide by zero.
        if (wp + wb <= 0.0f) continue;
        const glm::vec3 c = Xyz(_position[slot]) - attachment.target;
        // Split by inverse mass: a particle at 20 against a body at 1 closes 20/21 of the gap. The
        // target isn't moved; the body's part is gathered as an impulse that Finish applies.
        _position[slot] -= glm::vec4(c * (wp / (wp + wb)), 0.0f);
        if (wb > 0.0f) attachment.impulse += c / ((wp + wb) * dt);
    }
}

void RopeSolver::SolveCollisions(bool record) {
    if (!_collisions || _colliders.empty()) return;
    for (const auto& rope : _ropes) {
        // Only the colliders that meet the box around the rope's moving particles can touch one of them, as long as
        // no push carries that particle out of the box; after such a push it meets every collider that is left.
        glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
        for (int slot : rope->_slots) {
            if (_inverseMass[slot] <= 0.0f) continue;
            low = glm::min(low, Xyz(_position[slot]));
            high = glm::max(high, Xyz(_position[slot]));
        }
        low -= _radius;
        high += _radius;
        _nearColliders.clear();
        for (int c = 0; c < int(_colliders.size()); ++c) {
            const Collider& collider = _colliders[c];
            if (!glm::any(glm::lessThan(high, collider.min)) && !glm::any(glm::greaterThan(low, collider.max)))
                _nearColliders.push_back(c);
        }
        for (int slot : rope->_slots) {
            if (_inverseMass[slot] <= 0.0f) continue;
            glm::vec3 p = Xyz(_position[slot]);
            const auto touch = [&](int c) {
                const Collider& collider = _colliders[c];
                if (!collider.enabled || !RopeFiltersMeet(rope->_filter, collider.desc.filter)) return false;
                if (glm::any(glm::lessThan(p + _radius, collider.min)) ||
                    glm::any(glm::greaterThan(p - _radius, collider.max)))
                    return false;
                glm::vec3 normal;
                // Negative when the particle, as a ball of _radius, overlaps the shape. A surface
                // distance of 0.005 with radius 0.02 gives -0.015, and the particle is pushed out
                // by 0.015 along the normal.
                const float d = Distance(collider.desc.shape, collider.pose, p, normal) - _radius;
                if (d >= 0.0f) return false;
                p -= normal * d;
                // Friction: part of the slide along the surface this substep is taken back.
                const glm::vec3 moved = p - Xyz(_previous[slot]);
                // What remains of this substep's movement without its part along the normal. With
                // friction 0.3, a slide of 0.01 is cut to 0.007.
                const glm::vec3 slide = moved - normal * glm::dot(moved, normal);
                p -= slide * friction;
                if (record) {
                    int& index = _contactOf[slot];
                    if (index >= 0) {
                        // A particle has one contact per step, the deepest over its substeps and
                        // colliders. When the list is full, further contacts go unreported but
                        // still push.
                        if (d < _contacts[index].distance) _contacts[index] = {slot, c, d, normal};
                    } else if (_contacts.size() < _contactCapacity) {
                        index = int(_contacts.size());
                        _contacts.push_back({slot, c, d, normal});
                    }
                }
                return true;
            };
            const auto outside = [&] {
                return glm::any(glm::lessThan(p - _radius, low)) || glm::any(glm::greaterThan(p + _radius, high));
            };
            int next = 0;  // The first collider index not yet met.
            // The list is in ascending order, so `next` marks where the full search has to resume,
            // and no collider is met twice in this pass.
            for (int c : _nearColliders) {
                next = c + 1;
                if (touch(c) && outside()) break;
            }
            if (outside())
                for (int c = next; c < int(_colliders.size()); ++c) touch(c);
            _position[slot] = glm::vec4(p, _position[slot].w);
        }
    }
}

// Runs once after the last substep: first repairs broken particles, then hands the gathered
// impulses to the bodies.
void RopeSolver::Finish() {
    for (const auto& rope : _ropes) {
        for (int slot : rope->_slots) {
            if (Finite(_position[slot]) && Finite(_velocity[slot])) continue;
            Log::Error("rope_solver.cpp: Step: particle {} became non-finite; put back at rest", slot);
            // Falls back to where the particle began the last substep, or to the origin of the
            // solver's space if that is broken as well.
            _position[slot] = Finite(_previous[slot]) ? _previous[slot] : glm::vec4(0.0f);
            _previous[slot] = _position[slot];
            _velocity[slot] = glm::vec4(0.0f);
        }
    }
    for (const Attachment& attachment : _attachments) {
        if (!attachment.live || attachment.bodyInverseMass <= 0.0f || attachment.impulse == glm::vec3(0.0f)) continue;
        const glm::vec3 point = _space * attachment.target;
        // The impulse is a direction and is only rotated, while the point takes the full
        // transform. Applied at the point, it can also turn the body.
        _world.AddForceAtPosition(attachment.body, _space.rotation * attachment.impulse, point, ForceMode::Impulse);
    }
}

void RopeSolver::Step(float dt, int substeps) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    substeps = std::max(1, substeps);
    const float h = dt / float(substeps);
    // Particles live in the solver's space, so gravity is turned into it.
    const glm::vec3 gravity = glm::conjugate(_space.rotation) * _world.Gravity();
    Prepare();
    for (int s = 0; s < substeps; ++s) {
        Integrate(h, gravity);
        SolveAttachments(dt);
        SolveSegments(h);
        // Collisions come last, so their push out of a shape isn't undone by a segment in the same
        // substep.
        SolveCollisions(true);
        const float perSecond = 1.0f / h;
        for (const auto& rope : _ropes) {
            for (int slot : rope->_slots) {
                // Velocity comes from the corrected positions, so whatever the constraints took
                // away or added carries into the next substep.
                const glm::vec3 v = (Xyz(_position[slot]) - Xyz(_previous[slot])) * perSecond;
                _velocity[slot] = glm::vec4(v, _velocity[slot].w);
            }
        }
    }
    Finish();
    // Called once the particles and impulses are final. The contacts are cleared at the start of
    // the next step, so a handler must copy what it wants to keep.
    if (onContacts) onContacts(_contacts);
    if (onEndStep) onEndStep();
}

// Updater ------------------------------------------------------------------------------------------------------------

void RopeUpdater::Add(RopeSolver& solver) {
    // Keeps a bare pointer and ignores a solver already listed, which would otherwise be stepped
    // twice. The solver must be removed before it is destroyed.
    if (!Contains(solver)) _solvers.push_back(&solver);
}

void RopeUpdater::Remove(RopeSolver& solver) {
    std::erase(_solvers, &solver);
}

bool RopeUpdater::Contains(const RopeSolver& solver) const {
    return std::find(_solvers.begin(), _solvers.end(), &solver) != _solvers.end();
}

void RopeUpdater::Step(float dt) {
    // Goes by index and reads the size each time, so a solver added from a step's callback doesn't
    // upset the loop and is stepped in the same pass.
    for (size_t i = 0; i < _solvers.size(); ++i) _solvers[i]->Step(dt, _substeps);
}

}  // namespace engine
