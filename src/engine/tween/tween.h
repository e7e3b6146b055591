#pragma once

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

#include <cstdint>

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo, Incremental };

/// Names a tween or a sequence. Every call is safe on a tween that has been killed: it does nothing.
/// Defaults: ease OutQuad, one loop, scaled time, killed when complete.
class Tween {
public:
    using Callback = InlineFunction<void(), 48>;

    Tween() = default;

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds of one loop, without the delay.
    float Duration() const;
    /// Seconds played, delay excluded, over all loops.
    float Elapsed() const;

    Tween& SetEase(Ease ease);
    /// -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    /// Unscaled time: the tween goes on while the time scale is 0.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetAutoKill(bool autoKill);
    /// The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);

    void Play();
    void Pause();
    /// Back to the start and playing again, delay included.
    void Restart();
    /// Back to the start, paused, without callbacks.
    void Rewind();
    /// To the end at once: end values and OnComplete (infinite loops end their current loop).
    void Complete();
    void Kill(bool complete = false);

    // Sequences: the tween itself must be a sequence (Tweens::NewSequence).
    /// Adds `tween` after everything so far. The added tween now belongs to the sequence.
    Tween& Append(Tween tween);
    /// Adds `tween` at the start of the last appended one.
    Tween& Join(Tween tween);
    Tween& Insert(float atSeconds, Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(Callback callback);
    Tween& InsertCallback(float atSeconds, Callback callback);

    bool operator==(const Tween&) const = default;

private:
    friend class Tweens;
    Tween(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

/// Creates tweens. Each tween is tied to an owner: it stops, without callbacks, when the owner is destroyed, and
/// goes on while the owner is inactive. A null owner ties it to nothing.
class Tweens final {
public:
    static Tween To(const Object* owner, InlineFunction<float(), 32> get, InlineFunction<void(float), 32> set,
                    float end, float duration);
    static Tween To(const Object* owner, InlineFunction<Vec3(), 32> get, InlineFunction<void(const Vec3&), 32> set,
                    const Vec3& end, float duration);
    static Tween To(const Object* owner, InlineFunction<Color(), 32> get, InlineFunction<void(const Color&), 32> set,
                    const Color& end, float duration);

    static Tween Move(Transform& transform, const Vec3& end, float duration);
    static Tween LocalMove(Transform& transform, const Vec3& end, float duration);
    static Tween Scale(Transform& transform, const Vec3& end, float duration);
    static Tween Scale(Transform& transform, float end, float duration) {
        return Scale(transform, Vec3(end), duration);
    }
    /// Turns by the shortest way to Euler angles `end`, in degrees.
    static Tween Rotate(Transform& transform, const Vec3& end, float duration);
    static Tween LocalRotate(Transform& transform, const Vec3& end, float duration);
    /// Shakes about the start, `vibrato` moves a second, fading out; returns to the start.
    static Tween ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                               float randomness = 90);
    static Tween ShakeRotation(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                               float randomness = 90);
    static Tween ShakeScale(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                            float randomness = 90);
    /// Springs out by `punch` and back, `vibrato` times, with the given elasticity (0 to 1).
    static Tween PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    static Tween PunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    /// A tween that only waits, for callbacks.
    static Tween Delay(const Object* owner, float seconds);
    static Tween NewSequence(const Object* owner);

    /// Kills every tween tied to `owner`; with `complete`, each first jumps to its end.
    static int KillOf(const Object& owner, bool complete = false);
    static int ActiveCount();

    static void RunFrame(float deltaTime, float unscaledDeltaTime);
    static void Reset();
    static Tween MakeHandle(uint32_t slot, uint32_t generation);
};

}  // namespace engine
