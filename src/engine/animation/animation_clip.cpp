/*
 * Turns authored keys into poses. Apply walks the curves beside a list of transforms in the same
 * order, samples those that have a transform and writes local position, rotation or scale. A clip
 * holds no playback time and no bound objects, so several players can share one; the caller wraps
 * or clamps the time and finds the transforms.
 */
#include "engine/animation/animation_clip.h"

#include "engine/content/fields.h"
#include "engine/scene/transform.h"

#include <algorithm>

LONGARM_ENUM(engine::ClipCurve::Property, "position", "rotation", "scale");

namespace engine {

void ClipCurve::Describe(Fields& fields) {
    fields.Optional("path", path);
    fields.Required("property", property);
    fields.Optional("smooth", smooth);
    fields.Required("keys", keys);
}

void ClipEvent::Describe(Fields& fields) {
    fields.Required("time", time);
    fields.Required("name", name);
}

Vec3 ClipCurve::Sample(float time) const {
    if (keys.empty()) return Vec3(0.0f);
    if (time <= keys.front().x || keys.size() == 1) return Vec3(keys.front().y, keys.front().z, keys.front().w);
    if (time >= keys.back().x) return Vec3(keys.back().y, keys.back().z, keys.back().w);
    // The search relies on keys in ascending time. The returns above leave `time` between the end
    // keys, so there is a key on either side. Of keys with equal times the last becomes `a`, which
    // makes the value jump there.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Vec4& key) { return t < key.x; });
    size_t i = static_cast<size_t>(next - keys.begin());
    const Vec4& a = keys[i - 1];
    const Vec4& b = keys[i];
    float span = b.x - a.x;
    float t = span > 0 ? (time - a.x) / span : 1.0f;
    Vec3 p1(a.y, a.z, a.w), p2(b.y, b.z, b.w);
    if (!smooth) return p1 + (p2 - p1) * t;
    // An end key stands in for a missing neighbour. With two keys of value 0 and 1, p0 = p1 = 0
    // and p2 = p3 = 1, so t = 0.25 gives about 0.203 where a straight line gives 0.25.
    const Vec4& before = keys[i >= 2 ? i - 2 : i - 1];
    const Vec4& after = keys[std::min(i + 1, keys.size() - 1)];
    Vec3 p0(before.y, before.z, before.w), p3(after.y, after.z, after.w);
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

void AnimationClip::Describe(Fields& fields) {
    fields.Required("length", _length);
    fields.Optional("loop", _loop);
    fields.Optional("curves", _curves);
    fields.Optional("events", _events);
    // Players walk the events in this order; those of equal time may come out either way round, as
    // the sort is not stable.
    std::sort(_events.begin(), _events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

void AnimationClip::Apply(float time, const std::vector<Transform*>& bindings, float weight) const {
    size_t count = std::min(bindings.size(), _curves.size());
    for (size_t i = 0; i < count; ++i) {
        Transform* transform = bindings[i];
        if (!transform) continue;
        const ClipCurve& curve = _curves[i];
        Vec3 value = curve.Sample(time);
        switch (curve.property) {
            case ClipCurve::Property::Position:
                transform->SetLocalPosition(weight >= 1 ? value : Lerp(transform->LocalPosition(), value, weight));
                break;
            case ClipCurve::Property::Rotation: {
                // Sample interpolates the angles axis by axis; only the blend with the held
                // rotation is a slerp.
                Quat target = Euler(value);
                transform->SetLocalRotation(weight >= 1 ? target
                                                        : glm::slerp(transform->LocalRotation(), target, weight));
                break;
            }
            case ClipCurve::Property::Scale:
                transform->SetLocalScale(weight >= 1 ? value : Lerp(transform->LocalScale(), value, weight));
                break;
        }
    }
}

}  // namespace engine
