/*
 * Turns settings read from content into a tween and passes playback calls on to it. Play and
 * Restart call Make when the held tween is not active; Make picks the tween for the kind, stores
 * it in _tween and then applies the settings that the kinds share. The remaining controls act on
 * the handle as it is and make nothing.
 */
#include "engine/tween/tween_animation.h"

#include "engine/core/log.h"

namespace engine {

void TweenAnimation::Describe(Fields& fields) {
    // With the kind alone, the header's defaults give a one second Move of the component's own
    // object to the origin, eased with OutQuad.
    fields.Required("kind", _kind);
    fields.Optional("target", _target);
    fields.Optional("end", _end);
    fields.Optional("endColor", _endColor);
    fields.Optional("endAlpha", _endAlpha);
    fields.Optional("duration", _duration);
    fields.Optional("delay", _delay);
    fields.Optional("ease", _ease);
    fields.Optional("loops", _loops);
    fields.Optional("loopType", _loopType);
    fields.Optional("relative", _relative);
    fields.Optional("unscaled", _unscaled);
    fields.Optional("autoPlay", _autoPlay);
    fields.Optional("autoKill", _autoKill);
    fields.Optional("vibrato", _vibrato);
    fields.Optional("randomness", _randomness);
    fields.Optional("elasticity", _elasticity);
    fields.Optional("id", _id);
    fields.Optional("onComplete", _onComplete);
}

void TweenAnimation::OnStart() {
    // A tween that is already active, such as one that code started before this point, is left as
    // it is.
    if (_autoPlay && !_tween.IsActive()) Play();
}

void TweenAnimation::Make() {
    SceneObject& target = _target ? *_target : Owner();
    engine::Transform& transform = target.Transform();
    switch (_kind) {
        case TweenAnimationKind::Move: _tween = Tweens::Move(transform, _end, _duration); break;
        case TweenAnimationKind::LocalMove: _tween = Tweens::LocalMove(transform, _end, _duration); break;
        case TweenAnimationKind::Scale: _tween = Tweens::Scale(transform, _end, _duration); break;
        case TweenAnimationKind::Rotate: _tween = Tweens::Rotate(transform, _end, _duration); break;
        case TweenAnimationKind::LocalRotate: _tween = Tweens::LocalRotate(transform, _end, _duration); break;
        case TweenAnimationKind::ShakePosition:
            // The shakes take the duration before _end, the other way round from the calls above.
            _tween = Tweens::ShakePosition(transform, _duration, _end, _vibrato, _randomness);
            break;
        case TweenAnimationKind::ShakeRotation:
            _tween = Tweens::ShakeRotation(transform, _duration, _end, _vibrato, _randomness);
            break;
        case TweenAnimationKind::ShakeScale:
            _tween = Tweens::ShakeScale(transform, _duration, _end, _vibrato, _randomness);
            break;
        case TweenAnimationKind::PunchPosition:
            _tween = Tweens::PunchPosition(transform, _end, _duration, _vibrato, _elasticity);
            break;
        case TweenAnimationKind::PunchScale:
            _tween = Tweens::PunchScale(transform, _end, _duration, _vibrato, _elasticity);
            break;
        case TweenAnimationKind::Color:
        case TweenAnimationKind::Fade: {
            auto* colored = target.GetComponent<TweenColorTarget>();
            if (!colored) {
                Log::Error("TweenAnimation on '{}' has nothing to colour", Owner().Path());
                // Leaves _tween untouched and skips the settings below, so the caller's next step
                // acts on the handle it already had.
                return;
            }
            // The functions below run after this call has returned, when the component may be
            // gone. The reference is kept as a Component, which TweenColorTarget is not, hence the
            // casts there and back.
            Ref<Component> holder = dynamic_cast<Component*>(colored);
            bool fade = _kind == TweenAnimationKind::Fade;
            // The black of a fade's end colour never shows, because the setter below takes nothing
            // but alpha from the value.
            Color end = fade ? Color{0, 0, 0, _endAlpha} : _endColor;
            _tween = Tweens::To(
                &target,
                [holder]() {
                    auto* c = dynamic_cast<TweenColorTarget*>(holder.TryGet());
                    return c ? c->TweenColor() : Color{};
                },
                [holder, fade](const Color& value) {
                    auto* c = dynamic_cast<TweenColorTarget*>(holder.TryGet());
                    if (!c) return;
                    if (fade) {
                        // Reading the colour afresh keeps changes that other code makes to red,
                        // green and blue during the fade.
                        Color now = c->TweenColor();
                        now.a = value.a;
                        c->SetTweenColor(now);
                    } else {
                        c->SetTweenColor(value);
                    }
                },
                end, _duration);
            break;
        }
    }
    Ref<TweenAnimation> self = this;
    _tween.SetEase(_ease)
        .SetDelay(_delay)
        .SetLoops(_loops, _loopType)
        .SetRelative(_relative)
        .SetUnscaled(_unscaled)
        .SetAutoKill(_autoKill)
        .OnComplete([self] {
            if (self) self->_onComplete.Invoke();
        });
    // Overrides the shared setting above: both rotation kinds end up non-relative even when
    // content asks for relative.
    if (_kind == TweenAnimationKind::Rotate || _kind == TweenAnimationKind::LocalRotate) _tween.SetRelative(false);
}

void TweenAnimation::Play() {
    if (!_tween.IsActive()) Make();
    _tween.Play();
}

void TweenAnimation::Pause() {
    _tween.Pause();
}

void TweenAnimation::Rewind() {
    _tween.Rewind();
}

void TweenAnimation::Restart() {
    if (!_tween.IsActive()) Make();
    _tween.Restart();
}

void TweenAnimation::Complete() {
    _tween.Complete();
}

void TweenAnimation::Kill() {
    _tween.Kill();
}

}  // namespace engine
