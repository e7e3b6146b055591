#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"

#include <cstdint>
#include <vector>

namespace foundation {

enum class ABState : int32_t { AState = 0, BState = 1 };

/// How a leg moves. MoveTowards takes steps of at most `time`; Lerp and InOutBack take `time` as the fraction of
/// the leg done; CustomCurve is a kind's own curve.
enum class TweenType : int32_t { MoveTowards = 0, Lerp = 1, InOutBack = 5, CustomCurve = 6 };

/// A component that animates one property and says when a leg starts, steps and arrives.
class Tweener : public engine::Component, public IUpdatable {
public:
    engine::Event<> OnStarted;
    engine::Event<> OnTween;
    engine::Event<> Complete;
    bool IsRunning() const { return _isRunning; }
    /// Leaves the update loop at once, without an event.
    virtual void Stop() = 0;

protected:
    bool _isRunning = false;
};

/// A tweener between two ends set in content, A and B. Which events each kind raises, and when it sets
/// CurrentState, differ between the kinds; callers rely on those differences.
class ABTweener : public Tweener {
public:
    engine::Event<> AReached;
    engine::Event<> BReached;

    virtual ABState CurrentState() const { return _currentState; }
    virtual void SetCurrentState(ABState state) { _currentState = state; }
    /// Starts an animated leg toward end A / B.
    virtual void DoA() = 0;
    virtual void DoB() = 0;
    /// Puts the property at end A / B at once.
    virtual void ForceA() = 0;
    virtual void ForceB() = 0;

protected:
    void OnDisable() override { StopUpdate(*this); }
    ABState _currentState = ABState::AState;
};

/// The tween operations that the kinds share. An operation a type does not support throws std::logic_error.
struct TweenExt {
    static bool IsTowardsType(TweenType type) { return type == TweenType::MoveTowards; }
    /// Negative components become 0.
    static engine::Vec3 ClampToPositive(engine::Vec3 v) { return glm::max(v, engine::Vec3(0.0f)); }
    static engine::Vec3 DoOperation(TweenType type, const engine::Vec3& start, const engine::Vec3& end, float time);
    static engine::Vec2 DoOperation(TweenType type, const engine::Vec2& start, const engine::Vec2& end, float time);
    static engine::Color DoOperation(TweenType type, const engine::Color& current, const engine::Color& target,
                                     float time);
    static float DoOperation(TweenType type, float current, float target, float time);
    static engine::Color MoveTowards(const engine::Color& c0, const engine::Color& c1, float delta);
    static engine::Vec3 EaseInOut(const engine::Vec3& start, const engine::Vec3& end, float time);
    static engine::Vec2 EaseInOut(const engine::Vec2& start, const engine::Vec2& end, float time);
    /// The back ease in and out: dips to about -0.1, overshoots to about 1.1, settles at 1 for t of 1 or more.
    /// Below 0 it extrapolates.
    static float BackEaseInOut(float start, float end, float t);
};

/// The same call on every tweener of a list, in order.
struct ABTweenerExt {
    static void Stop(const std::vector<engine::Ref<ABTweener>>& tweeners);
    static void ForceA(const std::vector<engine::Ref<ABTweener>>& tweeners);
    static void ForceB(const std::vector<engine::Ref<ABTweener>>& tweeners);
    static void DoA(const std::vector<engine::Ref<ABTweener>>& tweeners);
    static void DoB(const std::vector<engine::Ref<ABTweener>>& tweeners);
};

/// Starts its tweeners toward A (or B) each time it is enabled.
class OnEnableTriggerTweeners final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnEnable() override;
    std::vector<engine::Ref<ABTweener>> _tweeners;
    bool _trueAFalseB = false;
};

/// Sends its tweeners to B while a watched tweener runs and back to A when it completes (the other way round
/// when inverted). A watched kind that raises no OnStarted or Complete never moves them.
class TweenWhileTweening final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnWatchedStarted();
    void OnWatchedComplete();

    engine::Ref<Tweener> _eventsTweener;
    bool _inverted = false;
    std::vector<engine::Ref<ABTweener>> _manipulatedTweeners;
};

}  // namespace foundation

LONGARM_ENUM(foundation::ABState, "AState", "BState");
// Values 2 to 4 are not used.
LONGARM_ENUM(foundation::TweenType, "MoveTowards", "Lerp", "Unused2", "Unused3", "Unused4", "InOutBack", "CustomCurve");
