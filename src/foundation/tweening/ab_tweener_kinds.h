#pragma once

#include "engine/core/curve.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tweening/ab_tweener.h"

#include <cstdint>
#include <vector>

// The kinds of A/B tweener. Clocks: the loop delta is what the update loop passes; the frame delta the engine's
// frame delta; the game clock the engine's scaled time since start; the loop clock UpdateSystem::TimeTotal. All
// seconds.

namespace foundation {

/// Moves an object's world position between two objects' positions (taken when a leg starts, plus an offset).
/// Every type moves from where the object is now.
class ABMover final : public ABTweener {
public:
    void Describe(engine::Fields& fields) override;
    void DoA() override;
    void DoB() override;
    void ForceA() override;
    void ForceB() override;
    void Stop() override;
    /// Retargets without starting: nothing when the last leg went that way and none runs.
    void SetDirection(ABState state);
    engine::SceneObject* PointA() const { return _pointA.TryGet(); }
    engine::SceneObject* PointB() const { return _pointB.TryGet(); }
    engine::Vec3 PointAOffset{0.0f};
    engine::Vec3 PointBOffset{0.0f};

private:
    void OnEnable() override;
    void OnSystemUpdate(float deltaTime) override;
    void Leg(bool towardA);
    void Reach(bool atA);

    bool _autoRun = false;
    bool _loop = false;
    engine::Ref<engine::SceneObject> _pointA, _pointB;
    TweenType _tweenType = TweenType::MoveTowards;
    engine::Ref<engine::SceneObject> _objToMove;
    float _duration = 2;  ///< MoveTowards: metres a second; otherwise the leg's length in seconds.
    float _delayBeforeA = 0, _delayBeforeB = 0;
    bool _ignoreTimeScale = false;
    float _tolerance = 0;
    float _sqrTolerance = 0;
    engine::Vec3 _destination{0.0f};
    bool _aDest = false, _bDest = false;
    float _delay = 0;
    double _startTime = 0;
};

/// Moves an object's local position between two objects' local positions, at a speed drawn for each leg.
class ABLocalMover final : public ABTweener {
public:
    void Describe(engine::Fields& fields) override;
    void DoA() override { Do(true); }
    void DoB() override { Do(false); }
    void ForceA() override { Force(true); }
    void ForceB() override { Force(false); }
    void Stop() override;
    void SetDirection(ABState state);

private:
    void OnEnable() override;
    void OnSystemUpdate(float deltaTime) override;
    void Do(bool towardA);
    void Force(bool atA);
    void Leg(bool towardA);
    void Reach(bool atA);

    engine::Ref<engine::SceneObject> _pointA, _pointB;
    TweenType _tweenType = TweenType::MoveTowards;
    engine::Ref<engine::SceneObject> _objToMove;
    engine::Vec2 _minMaxSpeed{2, 2};
    float _delayBeforeA = 0, _delayBeforeB = 0;
    float _tolerance = 0;
    float _sqrTolerance = 0;
    bool _loop = false;
    bool _runSeparately = false;
    double _startTime = 0;
    engine::Vec3 _startPos{0.0f}, _destination{0.0f};
    bool _aDest = false, _bDest = false;
    float _movementSpeed = 2;
};

/// Moves a UI rectangle's anchored position between two points.
class ABAnchoredMover final : public ABTweener {
public:
    void Describe(engine::Fields& fields) override;
    void DoA() override { Do(true); }
    void DoB() override { Do(false); }
    void ForceA() override;
    void ForceB() override;
    void Stop() override;
    engine::Vec3 InitialA() const { return _initialA; }
    engine::Vec3 DestinationB() const { return _destinationB; }

private:
    void OnSystemUpdate(float deltaTime) override;
    void Do(bool towardA);

    engine::Vec3 _initialA{0.0f}, _destinationB{0.0f};
    TweenType _tweenType = TweenType::MoveTowards;
    engine::Ref<engine::RectTransform> _objToMove;
    float _movementSpeed = 2;
    float _tolerance = 0;
    float _sqrTolerance = 0;
    float _delayBeforeA = 0, _delayBeforeB = 0;
    double _startTime = 0;
    engine::Vec2 _startPos{0.0f}, _destination{0.0f};
    bool _aDest = false, _bDest = false;
    float _delay = 0;
};

/// Fades a canvas group's alpha; each leg starts from the other end's alpha. Switches at each end activate or
/// deactivate an object and make the group interactable or not.
class ABCanvasFader final : public ABTweener {
public:
    ABCanvasFader() {
        _b.alpha = 1;
        _b.blockState = true;
    }
    void Describe(engine::Fields& fields) override;
    void DoA() override;
    void DoB() override;
    void ForceA() override;
    void ForceB() override;
    void Stop() override { StopUpdate(*this); }
    float DelayBeforeA() const { return _delayBeforeA; }
    float DelayBeforeB() const { return _delayBeforeB; }
    float DurationSpeedToA() const { return _durationSpeedToA; }
    float DurationSpeedToB() const { return _durationSpeedToB; }

private:
    struct End {
        float alpha = 0;
        bool enableGO = false, disableGO = false;
        bool enableInteractivity = false, enableInteractivityEnd = false;
        bool disableInteractivity = false, disableInteractivityEnd = false;
        bool blockState = false;
    };
    void OnSystemUpdate(float deltaTime) override;
    void Start(const End& to, const End& from, float speed, float delay, ABState next);
    void EndSwitchesA();
    void EndSwitchesB();
    void Reach(ABState state);
    void SetActive(bool active);

    End _a, _b;
    float _delayBeforeA = 0, _delayBeforeB = 0;
    TweenType _tweenType = TweenType::MoveTowards;
    float _durationSpeedToA = 1, _durationSpeedToB = 1;
    float _tolerance = 0;
    bool _ignoreUpdateTimeScale = true;
    engine::Ref<engine::SceneObject> _cgGO;
    engine::Ref<engine::CanvasGroup> _cg;
    double _startTime = 0;
    float _destAlpha = 0, _durationSpeed = 1, _delay = 0;
    ABState _nextState = ABState::AState;
};

/// Tweens a graphic's colour.
class ABColorTweener final : public ABTweener {
public:
    void Describe(engine::Fields& fields) override;
    void DoA() override { Do(ABState::AState); }
    void DoB() override { Do(ABState::BState); }
    void ForceA() override { Force(ABState::AState); }
    void ForceB() override { Force(ABState::BState); }
    void Stop() override { StopUpdate(*this); }

private:
    void OnSystemUpdate(float deltaTime) override;
    void Do(ABState state);
    void Force(ABState state);

    engine::Color _aColor, _bColor;
    engine::Ref<engine::TweenColorTarget> _graphicToTween;
    TweenType _tweenType = TweenType::MoveTowards;
    float _durationSpeed = 1;
    ABState _nextState = ABState::AState;
    engine::Color _destColor;
    double _startTime = 0;
};

/// Turns an object about the world's forward axis by a curve of up to `maxAngle` degrees.
class ABCurveRotatorZ final : public ABTweener {
public:
    void Describe(engine::Fields& fields) override;
    void DoA() override;
    void DoB() override;
    void ForceA() override;
    void ForceB() override;
    void Stop() override { StopUpdate(*this); }

private:
    void OnSystemUpdate(float deltaTime) override;
    void Turn(float value);

    engine::Ref<engine::SceneObject> _target;
    engine::Curve _curve = engine::Curve::EaseInOut(0, 0, 1, 1);
    float _maxAngle = 35;
    TweenType _tweenType = TweenType::Lerp;
    float _delayBeforeA = 0, _delayBeforeB = 0;
    float _duration = 0;  ///< Seconds; content sets it above 0.
    double _startTime = 0;
    float _startValue = 0, _destValue = 1;
};

/// Tweens both corner offsets of a UI rectangle, linearly.
class ABOffsetTweener final : public ABTweener {
public:
    void Describe(engine::Fields& fields) override;
    void DoA() override { Do(true); }
    void DoB() override { Do(false); }
    void ForceA() override { Force(true); }
    void ForceB() override { Force(false); }
    void Stop() override { StopUpdate(*this); }

private:
    void OnSystemUpdate(float deltaTime) override;
    void Leg(bool towardA);
    void Do(bool towardA);
    void Force(bool atA);

    engine::Ref<engine::RectTransform> _objToTween;
    float _tweenDuration = 1;
    engine::Vec2 _ALeftTop{0.0f}, _ARightBottom{0.0f}, _BLeftTop{0.0f}, _BRightBottom{0.0f};
    double _tweenStartTime = 0;
    engine::Vec2 _startOffsetMin{0.0f}, _startOffsetMax{0.0f}, _offsetMinDest{0.0f}, _offsetMaxDest{0.0f};
    ABState _nextState = ABState::AState;
};

/// Scales an object between two scales, once or back and forth.
class ABScaler final : public ABTweener {
public:
    void Describe(engine::Fields& fields) override;
    void DoA() override;
    void DoB() override;
    void ForceA() override;
    void ForceB() override;
    void Stop() override;
    engine::Vec3 ScaleA() const { return _scaleA; }
    engine::Vec3 ScaleB() const { return _scaleB; }
    /// While heading to that end, the leg bends toward the new value from the current scale.
    void SetScaleA(const engine::Vec3& scale);
    void SetScaleB(const engine::Vec3& scale);
    bool Looping() const { return _loop; }
    int32_t LoopCount = 0;  ///< Turns left.
    /// Moves the local scale toward `to` by at most `delta`, without touching the leg.
    engine::Vec3 MoveTowardsDirectly(const engine::Vec3& to, float delta);

private:
    void OnDisable() override { Stop(); }
    void OnSystemUpdate(float deltaTime) override;
    void Leg(bool towardA);
    double Clock() const;
    bool AtEnd(const engine::Vec3& scale, const engine::Vec3& end, float progress) const;

    engine::Vec3 _scaleA{0.0f}, _scaleB{0.0f};
    TweenType _tweenType = TweenType::MoveTowards;
    engine::Curve _customCurve = engine::Curve::Linear(0, 0, 1, 1);
    bool useSeparateAxis = false;
    engine::Curve _customCurveAxisX = engine::Curve::Linear(0, 0, 1, 1);
    engine::Curve _customCurveAxisY = engine::Curve::Linear(0, 0, 1, 1);
    engine::Curve _customCurveAxisZ = engine::Curve::Linear(0, 0, 1, 1);
    engine::Ref<engine::SceneObject> _objToScale;
    bool _loop = false;
    bool _infiniteLoop = false;
    int32_t _loopCount = 0;
    float _durationToA = 0, _durationToB = 0;
    float _tolerance = 0;
    float _sqrTolerance = 0.1f;
    float _delayBeforeA = 0, _delayBeforeB = 0;
    bool _ignoreUpdateTimeScale = true;
    double _startTime = 0;
    engine::Vec3 _destScale{0.0f}, _startScale{0.0f};
    bool _aScale = false, _bScale = false;
    float _delayTimer = 0;
    float _scaleDuration = 0;
};

/// Tweens a UI rectangle's size, once or back and forth; every type arrives within a tolerance.
class ABRectTrmSizeTweener final : public ABTweener {
public:
    void Describe(engine::Fields& fields) override;
    void DoA() override;
    void DoB() override;
    void ForceA() override { Force(true); }
    void ForceB() override { Force(false); }
    void Stop() override;
    engine::Vec2 SizeA() const { return _sizeA; }
    engine::Vec2 SizeB() const { return _sizeB; }
    void SetSizeA(const engine::Vec2& size) { _sizeA = size; }
    void SetSizeB(const engine::Vec2& size) { _sizeB = size; }
    bool Looping() const { return _loop; }
    int32_t LoopCount = 0;

private:
    void OnDisable() override { Stop(); }
    void OnSystemUpdate(float deltaTime) override;
    void Leg(bool towardA);
    void Force(bool atA);
    engine::Vec2 CurrentSize() const;
    void SetSize(const engine::Vec2& size);

    engine::Vec2 _sizeA{0.0f}, _sizeB{0.0f};
    TweenType _tweenType = TweenType::MoveTowards;
    engine::Ref<engine::RectTransform> _objToResize;
    bool _loop = false;
    int32_t _loopCount = 0;
    float _durationToA = 0, _durationToB = 0;
    float _tolerance = 0;
    float _sqrTolerance = 0.1f;
    float _delayBeforeA = 0, _delayBeforeB = 0;
    bool _ignoreUpdateTimeScale = true;
    double _startTime = 0;
    engine::Vec2 _destSize{0.0f}, _startSize{0.0f};
    bool _aSize = false, _bSize = false;
    float _delayTimer = 0;
    float _duration = 0;
};

/// Fades the alpha of sprite renderers along a curve (or linearly).
class ABAlphaSpriteTweener final : public ABTweener {
public:
    void Describe(engine::Fields& fields) override;
    void DoA() override { Do(true); }
    void DoB() override { Do(false); }
    void ForceA() override;
    void ForceB() override;
    void Stop() override { StopUpdate(*this); }
    float DurationToB() const { return _durationToB; }

private:
    void OnSystemUpdate(float deltaTime) override;
    void Do(bool towardA);
    void Apply(float position);

    TweenType _tweenType = TweenType::CustomCurve;
    engine::Curve _customCurve = engine::Curve::Constant(1);
    bool _ignoreUpdateTimeScale = false;
    float _durationToA = 0, _durationToB = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> _sprites;
    float _from = 0, _to = 1, _duration = 0;
    double _startTime = 0;
};

/// Turns its transform about its own axes, one way or the other chosen at random each time it is enabled.
class Rotator final : public engine::Component, public IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    /// Normally 1 or -1.
    void SetDirection(int32_t direction) { _direction = direction; }

private:
    void OnEnable() override;
    void OnDisable() override { StopUpdate(*this); }
    void OnSystemUpdate(float deltaTime) override;

    engine::Vec3 _rotation{0.0f};  ///< Degrees a second about the local x, y and z axes.
    bool _randomizeDirection = true;
    engine::Ref<engine::SceneObject> _transform;
    int32_t _direction = 1;
};

}  // namespace foundation
