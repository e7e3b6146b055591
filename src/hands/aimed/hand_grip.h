#pragma once

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class ModelRenderer;
class SceneObject;
}  // namespace engine

namespace hands {

/// How the fingers of a hand model stand: open at rest, reaching while the hand fires, clenched while it holds
/// something. Each listed bone of the skinned model turns from its bind pose by the pose's Euler angles (degrees);
/// a change eases in over the blend time, in seconds of game time.
class HandGrip final : public engine::Component, public foundation::IUpdatable {
public:
    enum class Pose : int32_t { Open = 0, Reach = 1, Clench = 2 };

    struct Finger {
        std::string bone;
        engine::Vec3 open{0};
        engine::Vec3 reach{0};
        engine::Vec3 clench{0};
        void Describe(engine::Fields& fields);
        const engine::Vec3& Angles(Pose pose) const;
    };

    void Describe(engine::Fields& fields) override;
    void SetPose(Pose pose) { _pose = pose; }
    Pose CurrentPose() const { return _pose; }
    /// The angles a finger stands at now; the bind pose for an unknown index.
    engine::Vec3 FingerAngles(std::size_t finger) const;

private:
    void OnEnable() override { foundation::StartUpdate(*this); }
    void OnDisable() override { foundation::StopUpdate(*this); }
    void OnSystemUpdate(float deltaTime) override;
    bool FindBones();

    engine::Ref<engine::ModelRenderer> _model;
    std::vector<Finger> _fingers;
    float _blendTime = 0.12f;  ///< Seconds.
    Pose _pose = Pose::Open;
    std::vector<engine::Ref<engine::SceneObject>> _bones;
    std::vector<engine::Quat> _bind;
    std::vector<engine::Vec3> _angles;
};

}  // namespace hands

LONGARM_ENUM(hands::HandGrip::Pose, "Open", "Reach", "Clench");
