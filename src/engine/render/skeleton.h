#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A bone's placement relative to its parent, in metres.
struct BoneTransform {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    glm::mat4 Matrix() const;
};

/// A bone hierarchy in its bind pose. Parents come before their children.
class Skeleton {
public:
    /// Adds a bone whose bind placement is relative to `parent` (-1 for a root). Returns its index.
    /// Throws std::invalid_argument for a parent that is not yet there or a name already taken.
    int AddBone(std::string name, int parent, const BoneTransform& bind);
    /// The index of a bone, or -1.
    int Find(std::string_view name) const;

    std::size_t BoneCount() const { return _names.size(); }
    const std::string& BoneName(int bone) const { return _names[std::size_t(bone)]; }
    int Parent(int bone) const { return _parents[std::size_t(bone)]; }
    const BoneTransform& BindLocal(int bone) const { return _bind[std::size_t(bone)]; }
    /// Bone space to model space in the bind pose.
    const glm::mat4& BindModel(int bone) const { return _bindModel[std::size_t(bone)]; }
    const glm::mat4& InverseBind(int bone) const { return _inverseBind[std::size_t(bone)]; }

private:
    std::vector<std::string> _names;
    std::vector<int> _parents;
    std::vector<BoneTransform> _bind;
    std::vector<glm::mat4> _bindModel;
    std::vector<glm::mat4> _inverseBind;
};

/// A pose of a skeleton: each bone's local placement, written by animation, and the matrices it gives.
class SkeletonPose {
public:
    SkeletonPose() = default;
    explicit SkeletonPose(const Skeleton& skeleton);

    const Skeleton* GetSkeleton() const { return _skeleton; }
    /// Puts every bone back in its bind pose.
    void Reset();
    BoneTransform& Local(int bone) { return _locals[std::size_t(bone)]; }
    const BoneTransform& Local(int bone) const { return _locals[std::size_t(bone)]; }

    /// Recomputes bone and skin matrices from the local placements. Allocates nothing.
    void Update();
    /// Bone space to model space, as of the last Update.
    const glm::mat4& BoneModel(int bone) const { return _model[std::size_t(bone)]; }
    /// The matrices a skinned mesh is drawn with, as of the last Update.
    std::span<const glm::mat4> SkinMatrices() const { return _skin; }

private:
    const Skeleton* _skeleton = nullptr;
    std::vector<BoneTransform> _locals;
    std::vector<glm::mat4> _model;
    std::vector<glm::mat4> _skin;
};

}  // namespace engine
