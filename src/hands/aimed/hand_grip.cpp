/*
 * Turns the finger bones of a skinned model toward the angles of the current pose, a step at each
 * system update. Once the model has bones, they are looked up by name, and from then on the lists
 * of bones, bind rotations and angles share the finger list's indexes. Setting a pose only changes
 * the target; the updates that follow carry the angles there.
 */
#include "hands/aimed/hand_grip.h"

#include "engine/core/log.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace hands {

void HandGrip::Finger::Describe(engine::Fields& fields) {
    fields.Required("bone", bone);
    fields.Optional("open", open);
    fields.Optional("reach", reach);
    fields.Optional("clench", clench);
}

const engine::Vec3& HandGrip::Finger::Angles(Pose pose) const {
    switch (pose) {
        case Pose::Reach: return reach;
        case Pose::Clench: return clench;
        case Pose::Open: break;
    }
    return open;
}

void HandGrip::Describe(engine::Fields& fields) {
    fields.Required("model", _model);
    fields.Optional("fingers", _fingers);
    fields.Optional("blendTime", _blendTime);
    fields.Optional("pose", _pose);
}

engine::Vec3 HandGrip::FingerAngles(std::size_t finger) const {
    return finger < _angles.size() ? _angles[finger] : engine::Vec3(0);
}

// The model makes its bone objects when it is created, so they are looked up on first use, by name.
bool HandGrip::FindBones() {
    if (!_bones.empty()) return true;
    const engine::ModelRenderer* model = _model.TryGet();
    if (!model || model->Bones().empty()) return false;
    for (const Finger& finger : _fingers) {
        engine::SceneObject* found = nullptr;
        for (const auto& bone : model->Bones())
            if (bone && bone->Name() == finger.bone) found = bone.TryGet();
        if (!found) engine::Log::Warning("{}: HandGrip: the model has no bone '{}'", Owner().Path(), finger.bone);
        // A bone that was not found still gets its entries, which keeps the indexes in line with
        // the fingers; the update then skips turning it.
        _bones.emplace_back(found);
        _bind.push_back(found ? found->Transform().LocalRotation() : engine::Quat(1, 0, 0, 0));
        _angles.push_back(finger.Angles(_pose));
    }
    return true;
}

void HandGrip::OnSystemUpdate(float deltaTime) {
    if (!FindBones()) return;
    // The step is a share of the gap that remains: with 0.03 s per update and a blend time of 0.12
    // s a quarter closes each time, so 40 degrees become 30, then 22.5. The cap at 1 stops a long
    // frame from overshooting, and a blend time of 0 snaps to the pose.
    float step = _blendTime > 0 ? std::min(1.0f, deltaTime / _blendTime) : 1.0f;
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        _angles[i] += (_fingers[i].Angles(_pose) - _angles[i]) * step;
        if (engine::SceneObject* bone = _bones[i].TryGet())
            bone->Transform().SetLocalRotation(_bind[i] * engine::Euler(_angles[i]));
    }
}

}  // namespace hands
