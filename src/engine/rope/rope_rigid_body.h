#pragma once

#include "engine/content/fields.h"
#include "engine/rope/rope_solver.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {

class RigidBody;
class RopeStrand;

/// Lets ropes see the rigid body on its object: rope attachments hold on to it while it is enabled, and while it
/// is kinematic for particles, the particles attached to it do not move it (it still moves them).
class RopeRigidBody final : public Component {
public:
    void Describe(Fields& fields) override;

    RigidBody* Body() const;
    bool KinematicForParticles() const { return _kinematicForParticles; }
    void SetKinematicForParticles(bool kinematic) { _kinematicForParticles = kinematic; }

    /// Every enabled rope rigid body, in the order they were enabled.
    static const std::vector<Ref<RopeRigidBody>>& All();

private:
    void OnEnable() override;
    void OnDisable() override;

    bool _kinematicForParticles = false;
};

/// Holds the first or the last particle of a rope on a rope rigid body, at a point in the body's space. Static:
/// the particle is put on the body and does not pull it; dynamic: the two pull on each other. Live while it, its
/// rope and its target are enabled.
class RopeAttachment final : public Component {
public:
    enum class End : uint8_t { First, Last };

    void Describe(Fields& fields) override;

    AttachmentType Type() const { return _type; }
    void SetAttachmentType(AttachmentType type);
    RopeRigidBody* Target() const { return _target.TryGet(); }
    void SetTarget(RopeRigidBody* target);
    RopeStrand* Rope() const;
    /// Before it is enabled.
    void SetRope(RopeStrand* rope, End end);
    End WhichEnd() const { return _end; }
    /// Whether the solver holds the particle now.
    bool IsLive() const { return _attachment >= 0; }
    /// Where the held particle is drawn this frame, world space: the body's interpolated pose times the point.
    bool DrawnPoint(Vec3& point) const;

    /// The rope system's side, before each rope step: attaches, detaches and updates the solver's copy.
    void Sync(RopeSolver& solver);
    /// Every enabled attachment.
    static const std::vector<Ref<RopeAttachment>>& All();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Drop();

    Ref<RopeStrand> _rope;
    Ref<RopeRigidBody> _target;
    End _end = End::Last;
    AttachmentType _type = AttachmentType::Static;
    Vec3 _point{0.0f};

    int _attachment = -1;
    int _slot = -1;
    RopeSolver* _solver = nullptr;
    uint64_t _generation = 0;  // Of the rope system's solver it was attached in.
    BodyId _body;
};

}  // namespace engine

LONGARM_ENUM(engine::AttachmentType, "Static", "Dynamic");
LONGARM_ENUM(engine::RopeAttachment::End, "First", "Last");
