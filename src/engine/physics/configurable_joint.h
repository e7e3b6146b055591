#pragma once

#include "engine/content/fields.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

class RigidBody;

/// Joins its object's rigid body to a connected body, or to the world. Six axes, each locked, limited or free;
/// the anchor is in its own body's space, the connected anchor in the connected body's; the rest orientation is
/// the one the two have when they are joined. Disabled or destroyed, it is gone before the next step; it survives
/// the loss of the connected body, holding on to where that body was.
class ConfigurableJoint final : public Component {
public:
    void Describe(Fields& fields) override;

    RigidBody* ConnectedBody() const { return _connected.TryGet(); }
    void SetConnectedBody(RigidBody* body);
    const JointDesc& Settings() const { return _desc; }
    /// Anchors, axes, limits and scales; the rest orientation stays.
    void SetSettings(const JointDesc& desc);
    void SetConnectedAnchor(const Vec3& anchor);
    void SetMassScale(float massScale);
    JointId Id() const { return _joint; }

    /// Physics' side.
    void Resolve();
    void ForgetWorld();
    bool NeedsResolve() const { return _dirty; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Release();

    Ref<RigidBody> _connected;
    JointDesc _desc;
    JointId _joint;
    bool _dirty = true;
};

}  // namespace engine

LONGARM_ENUM(engine::JointMotion, "Locked", "Limited", "Free");
