/*
 * Makes one rope in a system's solver and draws it between physics steps. Get builds the rope on
 * first use and again once the system has a new solver; the length and slot calls go through it,
 * so they too may make the rope. After each solver step the EndStep event runs Record, which keeps
 * the last two sets of particle positions in solver space. Draw blends those on each late update,
 * places them where the system is now and hands the points to the tube.
 */
#include "engine/rope/rope_strand.h"

#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/rope/rope_rigid_body.h"
#include "engine/rope/rope_system.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

Vec3 Xyz(glm::vec4 v) {
    return {v.x, v.y, v.z};
}

}  // namespace

void RopeStrand::Describe(Fields& fields) {
    fields.Optional("system", _system);
    fields.Optional("tube", _tube);
    fields.Optional("length", _length);
    fields.Optional("spacing", _spacing);
    fields.Optional("particleMass", _particleMass);
    fields.Optional("compliance", _compliance);
    fields.Optional("category", _category);
    fields.Optional("mask", _mask);
}

void RopeStrand::OnCreate() {
    if (!_system) _system = Owner().GetComponentInParent<RopeSystem>();
    ReceiveFrames(FrameCall::LateUpdate);
}

void RopeStrand::OnEnable() {
    // Without a solver yet this makes nothing; a later call that needs the rope makes it then.
    Get();
}

void RopeStrand::SetSystem(RopeSystem* system) {
    _system = system;
}

void RopeStrand::SetTube(TubeRenderer* tube) {
    _tube = tube;
}

RopeSystem* RopeStrand::System() const {
    return _system.TryGet();
}

RopeSolver* RopeStrand::Solver() const {
    RopeSystem* system = _system.TryGet();
    return system ? system->Solver() : nullptr;
}

bool RopeStrand::IsCurrent() const {
    const RopeSystem* system = _system.TryGet();
    // _rope dangles once its solver is gone. A changed generation shows that a new solver took its
    // place; the null check covers the time before that, when the generation has not moved.
    return _rope && system && system->Solver() && system->SolverGeneration() == _generation;
}

Rope* RopeStrand::Get() {
    RopeSolver* solver = Solver();
    if (!solver) return nullptr;
    if (IsCurrent()) return _rope;
    // Laid out in the system's space, from this object along its forward axis.
    const Pose toSpace = solver->Space().Inverse();
    RopeDesc desc;
    desc.start = toSpace * Transform().Position();
    desc.direction = toSpace.rotation * Transform().Forward();
    desc.length = std::max(_length, 0.02f);
    desc.spacing = std::max(_spacing, 0.01f);
    desc.particleMass = std::max(_particleMass, 0.001f);
    desc.compliance = std::max(_compliance, 0.0f);
    // The default category 1 and mask 0xffff pack into 0xffff0001.
    desc.filter = MakeRopeFilter(uint16_t(_category), uint16_t(_mask));
    _rope = &solver->AddRope(desc);
    _madeIn = solver;
    _generation = _system->SolverGeneration();
    // The event belongs to the system and outlives its solvers, so an earlier subscription goes
    // first. Two of them would run Record twice per step and leave both position sets equal, with
    // nothing to blend.
    _system->EndStep.RemoveAll(this);
    _system->EndStep.Add(this, &RopeStrand::Record);
    _current.clear();
    // Record skips a rope that is not current, so _rope, _madeIn and _generation must be set
    // before this.
    Record();
    _previous = _current;
    return _rope;
}

float RopeStrand::RestLength() {
    Rope* rope = Get();
    return rope ? rope->RestLength() : _length;
}

void RopeStrand::SetLength(float length) {
    if (Rope* rope = Get()) rope->SetLength(length);
}

int RopeStrand::FirstSlot() {
    Rope* rope = Get();
    return rope && rope->ActiveCount() > 0 ? rope->Slot(0) : -1;
}

int RopeStrand::LastSlot() {
    Rope* rope = Get();
    return rope && rope->ActiveCount() > 0 ? rope->Slot(rope->ActiveCount() - 1) : -1;
}

void RopeStrand::Record() {
    if (!IsCurrent()) return;
    // The newest positions become the previous ones, and the older buffer is reused for this step.
    std::swap(_previous, _current);
    _current.resize(size_t(_rope->ActiveCount()));
    for (int i = 0; i < _rope->ActiveCount(); ++i) _current[size_t(i)] = Xyz(_madeIn->Position(_rope->Slot(i)));
    // A rope that grew or shrank since the last step has no history for its new particles: draw it as it is.
    if (_previous.size() != _current.size()) _previous = _current;
}

void RopeStrand::OnLateUpdate(float /*deltaTime*/) {
    Draw();
}

void RopeStrand::Draw() {
    if (!IsCurrent() || _current.empty()) return;
    const float alpha = Time::FixedAlpha();
    // The system's object as it is now: a rig that moves between steps carries its rope smoothly.
    const Pose space{_system->Transform().Position(), _system->Transform().Rotation()};
    _drawn.resize(_current.size());
    // With alpha 0.25, a coordinate going from 1.0 to 2.0 is drawn at 1.25.
    for (size_t i = 0; i < _current.size(); ++i) _drawn[i] = space * glm::mix(_previous[i], _current[i], alpha);
    // Ends held by bodies are drawn where those bodies are drawn, so the rope meets them without a gap.
    for (const Ref<RopeAttachment>& attachment : _attachments) {
        Vec3 point;
        if (!attachment || !attachment->DrawnPoint(point)) continue;
        if (attachment->WhichEnd() == RopeAttachment::End::First)
            _drawn.front() = point;
        else
            _drawn.back() = point;
    }
    // _drawn is filled even without a tube, because DrawnPoints hands it out.
    if (TubeRenderer* tube = _tube.TryGet()) tube->Points().assign(_drawn.begin(), _drawn.end());
}

}  // namespace engine
