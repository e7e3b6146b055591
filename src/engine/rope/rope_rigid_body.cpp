/*
 * Ties rope ends to rigid bodies through two components that list themselves while enabled.
 * Enabling an attachment only registers it; Sync, run before a rope step, compares what the
 * component asks for with what the solver holds, then attaches, re-attaches or drops. The
 * component keeps an index into the solver's attachments along with that solver's generation, and
 * passes the index on only while the generation still matches, because the solver can be replaced
 * in between.
 */
#include "engine/rope/rope_rigid_body.h"

#include "engine/core/reset.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope_strand.h"
#include "engine/rope/rope_system.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Ref<RopeRigidBody>>& Bodies() {
    static std::vector<Ref<RopeRigidBody>> bodies;
    return bodies;
}

std::vector<Ref<RopeAttachment>>& Attachments() {
    static std::vector<Ref<RopeAttachment>> attachments;
    return attachments;
}

void ResetLists() {
    Bodies().clear();
    Attachments().clear();
}
const bool kRegistered = OnAppReset(&ResetLists);

// Also sweeps out empty references, so a list is tidied whenever a component joins or leaves.
// Calling it before an insert keeps a component from being listed twice.
template <class T>
void Forget(std::vector<Ref<T>>& list, const T* gone) {
    std::erase_if(list, [gone](const Ref<T>& entry) { return !entry || entry.TryGet() == gone; });
}

}  // namespace

// Rope rigid bodies ---------------------------------------------------------------------------------------------------

void RopeRigidBody::Describe(Fields& fields) {
    fields.Optional("kinematicForParticles", _kinematicForParticles);
}

RigidBody* RopeRigidBody::Body() const {
    return GetComponent<RigidBody>();
}

const std::vector<Ref<RopeRigidBody>>& RopeRigidBody::All() {
    return Bodies();
}

void RopeRigidBody::OnEnable() {
    (void)kRegistered;
    Forget(Bodies(), this);
    Bodies().emplace_back(this);
}

void RopeRigidBody::OnDisable() {
    Forget(Bodies(), this);
}

// Rope attachments ----------------------------------------------------------------------------------------------------

void RopeAttachment::Describe(Fields& fields) {
    fields.Required("rope", _rope);
    fields.Optional("target", _target);
    fields.Optional("end", _end);
    fields.Optional("attachmentType", _type);
    fields.Optional("point", _point);
}

RopeStrand* RopeAttachment::Rope() const {
    return _rope.TryGet();
}

const std::vector<Ref<RopeAttachment>>& RopeAttachment::All() {
    return Attachments();
}

// The type is stored first, so an attachment that is not live yet takes it at its next Sync. A
// live one is changed in the solver right here, because Sync does not compare types.
void RopeAttachment::SetAttachmentType(AttachmentType type) {
    _type = type;
    const RopeStrand* rope = _rope.TryGet();
    const RopeSystem* system = rope ? rope->System() : nullptr;
    if (_attachment >= 0 && system && system->Solver() == _solver && system->SolverGeneration() == _generation)
        _solver->SetAttachmentType(_attachment, type);
}

// Leaves the old rope's list before _rope changes, since OnDisable finds that list through _rope.
void RopeAttachment::SetRope(RopeStrand* rope, End end) {
    const bool listed = IsActiveAndEnabled();
    if (listed) OnDisable();
    _rope = rope;
    _end = end;
    if (listed) OnEnable();
}

// A live attachment moves over at the next Sync, which sees a different body id.
void RopeAttachment::SetTarget(RopeRigidBody* target) {
    _target = target;
}

void RopeAttachment::OnEnable() {
    (void)kRegistered;
    Forget(Attachments(), this);
    Attachments().emplace_back(this);
    if (RopeStrand* rope = _rope.TryGet()) rope->_attachments.emplace_back(this);
}

void RopeAttachment::OnDisable() {
    Forget(Attachments(), this);
    if (RopeStrand* rope = _rope.TryGet()) Forget(rope->_attachments, this);
    Drop();
}

// Calls the solver only if it is the one that gave out the index; an index from an earlier solver
// could name another attachment. The fields are cleared either way, so a second call does nothing.
void RopeAttachment::Drop() {
    RopeStrand* rope = _rope.TryGet();
    const RopeSystem* system = rope ? rope->System() : nullptr;
    if (_attachment >= 0 && system && system->Solver() == _solver && system->SolverGeneration() == _generation)
        _solver->Detach(_attachment);
    _attachment = -1;
    _slot = -1;
    _solver = nullptr;
    _body = {};
}

void RopeAttachment::Sync(RopeSolver& solver) {
    RopeStrand* rope = _rope.TryGet();
    RopeRigidBody* target = _target.TryGet();
    RigidBody* body = target && target->IsActiveAndEnabled() ? target->Body() : nullptr;
    const bool wanted = IsActiveAndEnabled() && rope && rope->Get() && body && body->IsActiveAndEnabled();
    if (!wanted) {
        if (_attachment >= 0) Drop();
        return;
    }
    const int slot = _end == End::First ? rope->FirstSlot() : rope->LastSlot();
    const BodyId id = body->Body();
    const uint64_t generation = rope->System()->SolverGeneration();
    // Slot, body and solver are unchanged, so the solver's entry stays as it is.
    if (_attachment >= 0 && _generation == generation && _slot == slot && _body == id) return;
    if (_generation != generation) _attachment = -1;  // Its solver is gone.
    Drop();
    _solver = &solver;
    _generation = generation;
    _slot = slot;
    _body = id;
    _attachment = solver.Attach(slot, id, _point, _type);
}

// Leaves `point` untouched when it returns false.
bool RopeAttachment::DrawnPoint(Vec3& point) const {
    const RopeRigidBody* target = _target.TryGet();
    const RigidBody* body = target ? target->Body() : nullptr;
    if (_attachment < 0 || !body) return false;
    point = body->InterpolatedPose() * _point;
    return true;
}

}  // namespace engine
