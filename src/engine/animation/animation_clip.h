#pragma once

#include "engine/content/asset.h"
#include "engine/core/math.h"

#include <string>
#include <vector>

namespace engine {

class Fields;
class Transform;

/// Keys of one property of one object below the animated root, sampled linearly or smoothly.
struct ClipCurve {
    enum class Property { Position, Rotation, Scale };
    std::string path;  ///< from the animated object: "" for itself, "Hips/Spine" for a bone
    Property property = Property::Rotation;
    bool smooth = true;  ///< Catmull-Rom through the keys, else straight lines
    /// Time in seconds, then x, y, z (Euler degrees for rotations).
    std::vector<Vec4> keys;

    void Describe(Fields& fields);
    /// The value at `time` seconds, clamped to the first and last keys.
    Vec3 Sample(float time) const;
};

/// A named moment of a clip that the animator reports as it passes.
struct ClipEvent {
    float time = 0;
    std::string name;
    void Describe(Fields& fields);
};

/// Motion of a hierarchy over time, authored in content ("animation/clips/NAME").
class AnimationClip final : public Asset {
public:
    void Describe(Fields& fields) override;
    float Length() const { return _length; }
    bool Looping() const { return _loop; }
    const std::vector<ClipCurve>& Curves() const { return _curves; }
    const std::vector<ClipEvent>& Events() const { return _events; }

    /// Writes the clip at `time` seconds into the transforms bound to its curves (null entries are skipped),
    /// blended over what they hold by `weight` (1 replaces).
    void Apply(float time, const std::vector<Transform*>& bindings, float weight) const;

private:
    float _length = 1;
    bool _loop = true;
    std::vector<ClipCurve> _curves;
    std::vector<ClipEvent> _events;
};

}  // namespace engine
