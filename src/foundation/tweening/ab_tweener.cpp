/*
 * Computes single tween steps and passes start, force and stop calls on to lists of tweeners. The
 * DoOperation overloads turn a tween type, two values and a time into the next value. They keep no
 * state, so the caller supplies either the current value or a stored start on each step. The two
 * components at the end tie such lists to a trigger: being enabled, or the OnStarted and Complete
 * events of another tweener.
 */
#include "foundation/tweening/ab_tweener.h"

#include <algorithm>
#include <stdexcept>

namespace foundation {
namespace {

[[noreturn]] void NotImplemented(const char* what) {
    throw std::logic_error(std::string("tween type not implemented for ") + what);
}

// The zero-distance test comes first because the last line divides by the distance. A step that
// would pass `end` returns `end` itself, so arrival is exact: from 0 toward 10 with a time of 3
// the results are 3, 6, 9 and then 10. A negative time moves away from `end`.
template <class V>
V MoveTowardsVector(const V& start, const V& end, float time) {
    float distance = glm::length(end - start);
    if (distance == 0 || (time >= 0 && distance <= time)) return end;
    return start + (end - start) / distance * time;
}

template <class V>
V LerpVector(const V& start, const V& end, float time) {
    return start + (end - start) * std::clamp(time, 0.0f, 1.0f);
}

}  // namespace

// Two cubic halves meet at the midpoint. From 0 to 10, t = 0.25 gives u = 0.5 and a result of
// about -1, while t = 0.5 gives w = -1 and a result of 5. Capping t at 1 makes w 0, which holds
// the end value afterwards.
float TweenExt::BackEaseInOut(float start, float end, float t) {
    constexpr float s = 2.5949094f;
    float u = 2 * std::min(t, 1.0f);
    if (u < 1) return start + (end - start) / 2 * (u * u * ((s + 1) * u - s));
    float w = u - 2;
    return start + (end - start) / 2 * (w * w * ((s + 1) * w + s) + 2);
}

engine::Vec3 TweenExt::EaseInOut(const engine::Vec3& start, const engine::Vec3& end, float time) {
    return {BackEaseInOut(start.x, end.x, time), BackEaseInOut(start.y, end.y, time),
            BackEaseInOut(start.z, end.z, time)};
}

engine::Vec2 TweenExt::EaseInOut(const engine::Vec2& start, const engine::Vec2& end, float time) {
    return {BackEaseInOut(start.x, end.x, time), BackEaseInOut(start.y, end.y, time)};
}

// CustomCurve falls into the default branch and throws, so a kind with its own curve must evaluate
// it before coming here, as ABScaler does.
engine::Vec3 TweenExt::DoOperation(TweenType type, const engine::Vec3& start, const engine::Vec3& end, float time) {
    switch (type) {
        case TweenType::MoveTowards: return MoveTowardsVector(start, end, time);
        case TweenType::Lerp: return LerpVector(start, end, time);
        case TweenType::InOutBack: return EaseInOut(start, end, time);
        default: NotImplemented("3D vectors");
    }
}

engine::Vec2 TweenExt::DoOperation(TweenType type, const engine::Vec2& start, const engine::Vec2& end, float time) {
    switch (type) {
        case TweenType::MoveTowards: return MoveTowardsVector(start, end, time);
        case TweenType::Lerp: return LerpVector(start, end, time);
        case TweenType::InOutBack: return EaseInOut(start, end, time);
        default: NotImplemented("2D vectors");
    }
}

engine::Color TweenExt::DoOperation(TweenType type, const engine::Color& current, const engine::Color& target,
                                    float time) {
    switch (type) {
        case TweenType::MoveTowards: return MoveTowards(current, target, time);
        case TweenType::Lerp: {
            float t = std::clamp(time, 0.0f, 1.0f);
            return {current.r + (target.r - current.r) * t, current.g + (target.g - current.g) * t,
                    current.b + (target.b - current.b) * t, current.a + (target.a - current.a) * t};
        }
        default: NotImplemented("colours");
    }
}

float TweenExt::DoOperation(TweenType type, float current, float target, float time) {
    switch (type) {
        case TweenType::MoveTowards:
            // Within one step of the target the target itself is returned, so repeated steps
            // settle on it instead of swinging around it.
            if (std::abs(target - current) <= time) return target;
            return target >= current ? current + time : current - time;
        case TweenType::Lerp: return current + (target - current) * std::clamp(time, 0.0f, 1.0f);
        default: NotImplemented("floats");
    }
}

// The channels step separately and can arrive at different times: with a delta of 0.1, a channel
// 0.2 away needs two steps and one 1.0 away about ten.
engine::Color TweenExt::MoveTowards(const engine::Color& c0, const engine::Color& c1, float delta) {
    return {
        DoOperation(TweenType::MoveTowards, c0.r, c1.r, delta), DoOperation(TweenType::MoveTowards, c0.g, c1.g, delta),
        DoOperation(TweenType::MoveTowards, c0.b, c1.b, delta), DoOperation(TweenType::MoveTowards, c0.a, c1.a, delta)};
}

void ABTweenerExt::Stop(const std::vector<engine::Ref<ABTweener>>& tweeners) {
    for (const auto& tweener : tweeners) tweener->Stop();
}
void ABTweenerExt::ForceA(const std::vector<engine::Ref<ABTweener>>& tweeners) {
    for (const auto& tweener : tweeners) tweener->ForceA();
}
void ABTweenerExt::ForceB(const std::vector<engine::Ref<ABTweener>>& tweeners) {
    for (const auto& tweener : tweeners) tweener->ForceB();
}
void ABTweenerExt::DoA(const std::vector<engine::Ref<ABTweener>>& tweeners) {
    for (const auto& tweener : tweeners) tweener->DoA();
}
void ABTweenerExt::DoB(const std::vector<engine::Ref<ABTweener>>& tweeners) {
    for (const auto& tweener : tweeners) tweener->DoB();
}

void OnEnableTriggerTweeners::Describe(engine::Fields& fields) {
    fields.Required("tweeners", _tweeners);
    fields.Optional("trueAFalseB", _trueAFalseB);
}

void OnEnableTriggerTweeners::OnEnable() {
    if (_trueAFalseB)
        ABTweenerExt::DoA(_tweeners);
    else
        ABTweenerExt::DoB(_tweeners);
}

void TweenWhileTweening::Describe(engine::Fields& fields) {
    fields.Required("eventsTweener", _eventsTweener);
    fields.Optional("inverted", _inverted);
    fields.Optional("manipulatedTweeners", _manipulatedTweeners);
}

void TweenWhileTweening::OnCreate() {
    if (!_eventsTweener) return;
    _eventsTweener->OnStarted.Add(this, &TweenWhileTweening::OnWatchedStarted);
    _eventsTweener->Complete.Add(this, &TweenWhileTweening::OnWatchedComplete);
}

// The two handlers work independently. A watched ABCurveRotatorZ raises Complete but no OnStarted,
// so the list then gets the return call alone. Stop raises no event either, so a watched tweener
// stopped midway leaves the list at the end it was sent to.
void TweenWhileTweening::OnWatchedStarted() {
    if (_inverted)
        ABTweenerExt::DoA(_manipulatedTweeners);
    else
        ABTweenerExt::DoB(_manipulatedTweeners);
}

void TweenWhileTweening::OnWatchedComplete() {
    if (_inverted)
        ABTweenerExt::DoB(_manipulatedTweeners);
    else
        ABTweenerExt::DoA(_manipulatedTweeners);
}

}  // namespace foundation
