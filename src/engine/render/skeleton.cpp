/*
 * Stores a bone hierarchy in its bind pose and turns animated local placements into matrices for
 * skinning. AddBone fills parallel arrays that share one index, and a SkeletonPose sizes itself
 * from them when it is built. It keeps a pointer to the skeleton, which must therefore outlive it.
 * After changing locals, call Update before reading matrices.
 */
#include "engine/render/skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

#include <stdexcept>

namespace engine {

glm::mat4 BoneTransform::Matrix() const {
    // Scale applies first, then rotation, then translation.
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

int Skeleton::AddBone(std::string name, int parent, const BoneTransform& bind) {
    if (parent >= int(_names.size()) || parent < -1)
        throw std::invalid_argument(
            fmt::format("Skeleton: bone '{}' names parent {} of {}", name, parent, _names.size()));
    // Both checks come before the first push_back, so a rejected bone leaves the arrays in step.
    if (Find(name) >= 0) throw std::invalid_argument(fmt::format("Skeleton: bone '{}' is there twice", name));
    glm::mat4 model = bind.Matrix();
    if (parent >= 0) model = _bindModel[std::size_t(parent)] * model;
    _names.push_back(std::move(name));
    _parents.push_back(parent);
    _bind.push_back(bind);
    _bindModel.push_back(model);
    _inverseBind.push_back(glm::inverse(model));
    return int(_names.size()) - 1;
}

int Skeleton::Find(std::string_view name) const {
    for (std::size_t i = 0; i < _names.size(); ++i)
        if (_names[i] == name) return int(i);
    return -1;
}

SkeletonPose::SkeletonPose(const Skeleton& skeleton)
    : _skeleton(&skeleton),
      _locals(skeleton.BoneCount()),
      _model(skeleton.BoneCount(), glm::mat4(1.0f)),
      _skin(skeleton.BoneCount(), glm::mat4(1.0f)) {
    Reset();
}

void SkeletonPose::Reset() {
    if (!_skeleton) return;
    for (std::size_t i = 0; i < _locals.size(); ++i) _locals[i] = _skeleton->BindLocal(int(i));
    Update();
}

void SkeletonPose::Update() {
    if (!_skeleton) return;
    for (std::size_t i = 0; i < _locals.size(); ++i) {
        glm::mat4 local = _locals[i].Matrix();
        int parent = _skeleton->Parent(int(i));
        // One pass is enough because a parent's index is lower than its child's.
        _model[i] = parent >= 0 ? _model[std::size_t(parent)] * local : local;
        // In the bind pose this is the identity. A root bound at x = 1 and moved to 1.5 shifts its
        // vertices by 0.5.
        _skin[i] = _model[i] * _skeleton->InverseBind(int(i));
    }
}

}  // namespace engine
