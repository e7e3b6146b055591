#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace engine {

/// What a component offers for colour and fade tweens (a UI graphic, a canvas group, a renderer).
class TweenColorTarget {
public:
    virtual ~TweenColorTarget() = default;
    virtual Color TweenColor() const = 0;
    virtual void SetTweenColor(const Color& color) = 0;
};

enum class TweenAnimationKind {
    Move,
    LocalMove,
    Scale,
    Rotate,
    LocalRotate,
    ShakePosition,
    ShakeRotation,
    ShakeScale,
    PunchPosition,
    PunchScale,
    Color,
    Fade,
};

/// A tween set up in content. Every call is safe before the component's first activation.
class TweenAnimation final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Plays, resuming where it was paused; makes the tween first if need be.
    void Play();
    void Pause();
    /// Back to the start, paused, silently.
    void Rewind();
    void Restart();
    void Complete();
    void Kill();
    bool IsPlaying() const { return _tween.IsPlaying(); }
    const std::string& Id() const { return _id; }

private:
    void OnStart() override;
    void OnDestroy() override { _tween.Kill(); }
    void Make();

    TweenAnimationKind _kind = TweenAnimationKind::Move;
    Ref<SceneObject> _target;
    Vec3 _end{0};
    Color _endColor;
    float _endAlpha = 0;
    float _duration = 1;
    float _delay = 0;
    Ease _ease = Ease::OutQuad;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _relative = false;
    bool _unscaled = false;
    bool _autoPlay = true;
    bool _autoKill = false;
    int _vibrato = 10;
    float _randomness = 90;
    float _elasticity = 1;
    std::string _id;
    OperationCall _onComplete;
    Tween _tween;
};

}  // namespace engine

LONGARM_ENUM(engine::TweenAnimationKind, "Move", "LocalMove", "Scale", "Rotate", "LocalRotate", "ShakePosition",
             "ShakeRotation", "ShakeScale", "PunchPosition", "PunchScale", "Color", "Fade");
LONGARM_ENUM(engine::LoopType, "Restart", "Yoyo", "Incremental");
LONGARM_ENUM(engine::Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad", "InCubic",
             "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint", "InOutQuint",
             "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InBack", "OutBack", "InOutBack",
             "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce");
