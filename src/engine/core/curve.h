#pragma once

#include <vector>

namespace engine {

/// A key of a curve: the value at a time, with the slopes arriving and leaving.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// A Hermite curve through keys sorted by time; outside its keys it holds the end values.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);

    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve Constant(float value);

    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    /// Time of the last key, or 0.
    float Duration() const { return _keys.empty() ? 0.0f : _keys.back().time; }

private:
    std::vector<CurveKey> _keys;
};

}  // namespace engine
