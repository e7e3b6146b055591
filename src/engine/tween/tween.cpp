/*
 * Animates values over time from a static pool of slots that are reached through handles checked
 * by generation. The factories claim a slot and wrap the target in a getter and a setter over
 * Vec4. RunFrame then walks the slots in creation order, works off the delay, captures the start
 * value on the first step, and has Apply turn the position into a loop and a fraction. That
 * fraction goes to the value setter, or to the children of a sequence, which RunFrame itself
 * skips. User callbacks run in the middle of this path and may kill tweens, so the generation is
 * checked again after them.
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Picks the branch in Apply: Value writes through the setter, Sequence drives its items, and Delay
// writes nothing and only lets time pass.
enum class TweenKind : uint8_t { Value, Sequence, Delay };
// Linear interpolates the four components one by one, Rotation treats them as a quaternion, and
// Shake and Punch add an offset to the captured start.
enum class ValueKind : uint8_t { Linear, Rotation, Shake, Punch };

using Getter = InlineFunction<Vec4(), 64>;
using Setter = InlineFunction<void(const Vec4&), 64>;

// One entry on a sequence's timeline, either a child tween or a callback. Entries stay in the
// order they were added, not sorted by time.
struct SequenceItem {
    // Seconds from the start of the sequence; for a child this already includes the child's own
    // delay.
    float at = 0;
    uint32_t slot = 0;  ///< 0 for a callback
    uint32_t generation = 0;
    Tween::Callback callback;
    // Keeps a callback to one call per pass; RewindChildren clears it for the next.
    bool fired = false;
};

struct TweenData {
    uint32_t generation = 0;
    bool used = false;
    TweenKind kind = TweenKind::Value;
    ValueKind valueKind = ValueKind::Linear;
    // Held as an id, not a pointer, so RunFrame can look the object up and notice that it is gone.
    // Slot 0 means no owner.
    ObjectId owner;
    float duration = 0;
    float delay = 0;
    // Counts down in Advance; Rewind refills it from `delay`.
    float delayLeft = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    bool playing = true;
    // Stays true through Rewind, so the start value is captured, and onStart fired, once in the
    // tween's life.
    bool started = false;
    bool complete = false;
    bool isChild = false;
    // Seconds played over all loops, without the delay. As a double it still takes up small frame
    // steps after a long run.
    double position = 0;
    // The loop shown by the last Apply; the difference to the new loop tells how many step
    // callbacks are due.
    int lastLoop = 0;
    // `change` is `to` minus `from` and is filled in for Linear values only.
    Vec4 from{0}, to{0}, change{0};
    Getter get;
    Setter set;
    Vec3 strength{0};
    int vibrato = 10;
    float shape = 90;  ///< shake randomness in degrees, or punch elasticity
    uint32_t seed = 0;
    Tween::Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::vector<SequenceItem> items;
    // Where the last child was placed, before its delay; Join starts the next one there.
    float lastAppendAt = 0;
    float lastSequenceTime = 0;
};

// Each TweenData sits behind its own pointer, so references to it hold when a callback creates a
// tween and `slots` grows.
struct TweenPool {
    // Slot 0 is filled with a dummy that is never handed out, so a default handle, or an item with
    // slot 0, refers to no tween.
    std::vector<std::unique_ptr<TweenData>> slots = [] {
        std::vector<std::unique_ptr<TweenData>> initial;
        initial.push_back(std::make_unique<TweenData>());
        return initial;
    }();
    std::vector<uint32_t> free;
    // Used slots in creation order. When two tweens write the same property, the later one has the
    // last word in a frame.
    std::vector<uint32_t> order;
    // Set by Free, so that RunFrame sweeps `order` only when something has died.
    bool dirty = false;
};

TweenPool& Pool() {
    static TweenPool pool;
    return pool;
}

// Resolves a handle, or gives null for slot 0, a slot out of range, a freed slot, or a slot since
// reused, whose generation has moved on.
TweenData* Find(uint32_t slot, uint32_t generation) {
    TweenPool& pool = Pool();
    if (slot == 0 || slot >= pool.slots.size()) return nullptr;
    TweenData* data = pool.slots[slot].get();
    return data->used && data->generation == generation ? data : nullptr;
}

// For code that already holds the reference: tells after a callback whether the slot still holds
// the same tween.
bool Alive(const TweenData& data, uint32_t generation) {
    return data.used && data.generation == generation;
}

// Logs a std::exception instead of passing it on, so one failing callback doesn't cut short the
// frame for the other tweens.
void Fire(const Tween::Callback& callback) {
    if (!callback) return;
    Tween::Callback copy = callback;  // the callback may kill its tween and clear the original
    try {
        copy();
    } catch (const std::exception& error) {
        Log::Error("Tween callback threw: {}", error.what());
    }
}

// Scrambles the bits so that neighbouring inputs give unrelated outputs. The products wrap modulo
// 2^32, which is well defined for unsigned integers.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// The shift leaves 24 bits, at most 16777215, which a float holds exactly, so the result runs from
// 0 to 1 with both ends included.
float HashUnit(uint32_t seed, uint32_t index) {
    return static_cast<float>(Hash(seed * 7919u + index) >> 8) / 16777215.0f;
}

// The offset at the end of move `index`. It depends only on the seed and the index, so each frame
// of a move sees the same two targets. The first and last are zero, which makes the shake start
// and end at the captured value.
Vec3 ShakeTarget(const TweenData& data, int index, int count) {
    if (index <= 0 || index >= count) return Vec3(0.0f);
    float fade = 1.0f - static_cast<float>(index) / static_cast<float>(count);
    // Each move heads roughly away from the last, within `randomness` degrees.
    float turn = (HashUnit(data.seed, static_cast<uint32_t>(index)) * 2 - 1) * data.shape * kDegToRad;
    // A second seed keeps the vertical part independent of the turn.
    float lift = (HashUnit(data.seed + 1, static_cast<uint32_t>(index)) * 2 - 1);
    float angle = static_cast<float>(index) * kPi + turn;
    Vec3 direction(std::cos(angle), lift, std::sin(angle));
    return direction * data.strength * fade;
}

Vec3 ShakeOffset(const TweenData& data, float fraction) {
    int count = std::max(2, static_cast<int>(std::lround(data.vibrato * data.duration)));
    float at = fraction * static_cast<float>(count);
    // At fraction 1 `at` equals `count`; the cap keeps the last move, with a blend of 1, and so
    // lands on the zero target.
    int index = std::min(static_cast<int>(at), count - 1);
    return Lerp(ShakeTarget(data, index, count), ShakeTarget(data, index + 1, count), at - static_cast<float>(index));
}

// A sine of `vibrato` half waves that fades out linearly. Swings to the far side are scaled by the
// elasticity: with vibrato 4 and shape 0.5, fraction 0.125 gives 0.875 and fraction 0.375 gives
// -0.625 * 0.5 = -0.3125. A shape of 0 removes the backward swings.
float PunchWave(const TweenData& data, float fraction) {
    float wave = std::sin(fraction * kPi * static_cast<float>(std::max(1, data.vibrato))) * (1.0f - fraction);
    return wave < 0 ? wave * data.shape : wave;
}

// Infinity for endless loops means that `position >= total` in Apply never holds, so such a tween
// doesn't finish by itself.
double TotalDuration(const TweenData& data) {
    if (data.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(data.duration) * data.loops;
}

/// Length a child takes in its sequence: its delay and all of its loops (one, if it loops for ever).
float SlotLength(const TweenData& data) {
    return data.delay + data.duration * static_cast<float>(std::max(1, data.loops));
}

void Begin(TweenData& data);
void Apply(TweenData& data, double position, bool callbacks);

// Reads the start value at the first step rather than at creation, so a tween with a delay starts
// from wherever its target is by then.
void Capture(TweenData& data) {
    if (data.kind != TweenKind::Value || !data.get) return;
    data.from = data.get();
    if (data.valueKind == ValueKind::Linear) {
        // Turns the offset into an absolute end. This runs once per tween, so a restart doesn't
        // add the offset again.
        if (data.relative) data.to = data.from + data.to;
        data.change = data.to - data.from;
    }
}

// Captures before firing onStart, so a change the callback makes to the target doesn't alter the
// start value. The callback may kill the tween; callers check for that afterwards.
void Begin(TweenData& data) {
    data.started = true;
    Capture(data);
    uint32_t generation = data.generation;
    Fire(data.onStart);
    (void)generation;
}

void ApplyValue(TweenData& data, float fraction, int loop) {
    if (!data.set) return;
    float eased = Evaluate(data.ease, fraction);
    switch (data.valueKind) {
        case ValueKind::Linear: {
            Vec4 value = data.from + data.change * eased;
            // Each finished loop shifts the value by one full change. From 0 to 10 with a linear
            // ease, halfway through loop 2 gives 5 + 20 = 25.
            if (data.loopType == LoopType::Incremental) value += data.change * static_cast<float>(loop);
            data.set(value);
            break;
        }
        case ValueKind::Rotation: {
            // The Quat constructor takes w first, while the Vec4 holds x, y, z, w.
            Quat from(data.from.w, data.from.x, data.from.y, data.from.z);
            Quat to(data.to.w, data.to.x, data.to.y, data.to.z);
            // q and -q are the same rotation; flipping the sign picks the shorter of the two arcs.
            if (glm::dot(from, to) < 0) to = -to;
            Quat value = glm::normalize(glm::slerp(from, to, eased));
            data.set(Vec4(value.x, value.y, value.z, value.w));
            break;
        }
        // Shake and punch use the plain fraction, so the ease has no effect on them.
        case ValueKind::Shake: data.set(data.from + Vec4(ShakeOffset(data, fraction), 0)); break;
        case ValueKind::Punch: data.set(data.from + Vec4(data.strength * PunchWave(data, fraction), 0)); break;
    }
}

// Puts started children back to their start values without callbacks. Going backwards lets the
// child added first write last, so its start value wins when several children drive the same
// property. Children that never started have no captured value and are left alone.
void RewindChildren(TweenData& sequence) {
    for (size_t i = sequence.items.size(); i-- > 0;) {
        SequenceItem& item = sequence.items[i];
        item.fired = false;
        if (TweenData* child = Find(item.slot, item.generation); child && child->started) {
            child->position = 0;
            child->complete = false;
            child->lastLoop = 0;
            if (child->kind == TweenKind::Sequence)
                RewindChildren(*child);
            else
                ApplyValue(*child, 0, 0);
        }
    }
    sequence.lastSequenceTime = 0;
}

// Plays the items at `time` in the order they were added. Each callback can kill the sequence and
// clear `items`, hence the checks that return at once.
void ApplySequence(TweenData& sequence, float time, bool callbacks) {
    uint32_t generation = sequence.generation;
    float previous = sequence.lastSequenceTime;
    sequence.lastSequenceTime = time;
    for (size_t i = 0; i < sequence.items.size(); ++i) {
        SequenceItem& item = sequence.items[i];
        if (!item.slot) {
            // A callback at 0 needs its own test, because the previous time is never below 0.
            if (!item.fired && time >= item.at && (previous < item.at || item.at == 0 || previous == 0)) {
                item.fired = true;
                if (callbacks) Fire(item.callback);
                if (!Alive(sequence, generation)) return;
            }
            continue;
        }
        TweenData* child = Find(item.slot, item.generation);
        if (!child) continue;
        float local = time - item.at;
        if (local < 0) continue;
        if (!child->started) {
            Begin(*child);
            if (!Alive(sequence, generation)) return;
        }
        // An endless child counts as one loop here, matching the room SlotLength gives it.
        double length = std::min<double>(local, child->duration * std::max(1, child->loops));
        // A finished child isn't written again while the time stays at or past its end. A smaller
        // length clears the flag and applies the child again.
        if (child->complete && length >= child->position) continue;
        child->complete = false;
        child->position = length;
        Apply(*child, length, callbacks);
        if (!Alive(sequence, generation)) return;
    }
}

// Ends the tween and, for a sequence, its children, whose onKill isn't fired.
void Free(TweenData& data, bool killCallback) {
    if (!data.used) return;
    uint32_t generation = data.generation;
    if (killCallback) Fire(data.onKill);
    if (!Alive(data, generation)) return;
    data.used = false;
    // Makes existing handles stale at once. The slot isn't put on the free list here but in
    // RunFrame's sweep, so a caller further up the stack that still holds the reference finds a
    // dead tween and not a new one.
    ++data.generation;
    for (SequenceItem& item : data.items)
        if (TweenData* child = Find(item.slot, item.generation)) Free(*child, false);
    data.items.clear();
    data.get.Clear();
    data.set.Clear();
    data.onStart.Clear();
    data.onUpdate.Clear();
    data.onStepComplete.Clear();
    data.onComplete.Clear();
    data.onKill.Clear();
    Pool().dirty = true;
}

/// Shows the tween at `position` seconds (loops included), firing step and completion callbacks if asked.
void Apply(TweenData& data, double position, bool callbacks) {
    uint32_t generation = data.generation;
    double total = TotalDuration(data);
    bool finished = position >= total;
    if (finished) position = total;
    int loop = 0;
    float local = 0;
    if (data.duration > 0) {
        loop = static_cast<int>(std::floor(position / data.duration));
        // At the exact end the division gives one loop too many. With duration 2, 3 loops and
        // position 6 it yields 3; using 2 leaves `local` at 2 and the fraction at 1, so the end
        // value is shown instead of the start.
        if (finished && data.loops > 0) loop = data.loops - 1;
        local = static_cast<float>(position - static_cast<double>(loop) * data.duration);
        local = std::clamp(local, 0.0f, data.duration);
    } else {
        loop = finished && data.loops > 0 ? data.loops - 1 : 0;
    }
    float fraction = data.duration > 0 ? local / data.duration : 1.0f;
    // Odd loops run backwards. The flip comes before the easing, so the way back retraces the same
    // curve, and an even number of loops ends at the start value.
    if (data.loopType == LoopType::Yoyo && (loop % 2) == 1) fraction = 1.0f - fraction;

    if (loop > data.lastLoop && data.kind == TweenKind::Sequence) {
        // A new loop of a sequence replays its children from their starts.
        RewindChildren(data);
    }
    if (data.kind == TweenKind::Sequence)
        ApplySequence(data, fraction * data.duration, callbacks);
    else if (data.kind == TweenKind::Value)
        ApplyValue(data, fraction, loop);
    if (!Alive(data, generation)) return;

    if (callbacks) {
        Fire(data.onUpdate);
        if (!Alive(data, generation)) return;
        // One call for each loop boundary passed, even when a long frame crosses several. The last
        // loop is reported in the finishing block below, so 3 loops give 3 calls in total.
        for (int crossed = data.lastLoop; crossed < loop; ++crossed) {
            Fire(data.onStepComplete);
            if (!Alive(data, generation)) return;
        }
    }
    data.lastLoop = loop;
    if (finished && !data.complete) {
        data.complete = true;
        // A child stays allocated and marked as playing, because its sequence may rewind and
        // replay it.
        if (!data.isChild) data.playing = false;
        if (callbacks) {
            Fire(data.onStepComplete);
            if (!Alive(data, generation)) return;
            Fire(data.onComplete);
            if (!Alive(data, generation)) return;
        }
        // Comes last because Free ends the tween; callers must check before they use `data` again.
        if (data.autoKill && !data.isChild) Free(data, true);
    }
}

void Advance(TweenData& data, float deltaTime) {
    uint32_t generation = data.generation;
    if (data.delayLeft > 0) {
        data.delayLeft -= deltaTime;
        if (data.delayLeft > 0) return;
        // The part of the frame left after the delay goes to the tween: with 0.1 left and a frame
        // of 0.25, it starts 0.15 seconds in.
        deltaTime = -data.delayLeft;
        data.delayLeft = 0;
    }
    if (!data.started) {
        Begin(data);
        if (!Alive(data, generation)) return;
    }
    data.position += deltaTime;
    Apply(data, data.position, true);
}

// Takes a free slot or adds one, and resets everything but the generation, which must carry on so
// that old handles to the slot don't match. The new slot is the last in `order`, and the factories
// read it from there.
TweenData& Allocate(const Object* owner, TweenKind kind, float duration) {
    TweenPool& pool = Pool();
    uint32_t slot;
    if (!pool.free.empty()) {
        slot = pool.free.back();
        pool.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(pool.slots.size());
        pool.slots.push_back(std::make_unique<TweenData>());
    }
    TweenData& data = *pool.slots[slot];
    uint32_t generation = data.generation;
    std::vector<SequenceItem> items = std::move(data.items);  // keeps its capacity for reuse
    data = TweenData{};
    data.items = std::move(items);
    data.items.clear();
    data.generation = generation;
    data.used = true;
    data.kind = kind;
    data.owner = owner ? owner->Id() : ObjectId{};
    data.duration = std::max(0.0f, duration);
    pool.order.push_back(slot);
    return data;
}

Tween HandleOf(TweenData& data, uint32_t slot) {
    return Tweens::MakeHandle(slot, data.generation);
}

// Only stores the accessors; the getter isn't called until Capture.
Tween Make(const Object* owner, ValueKind valueKind, float duration, Getter get, Setter set, const Vec4& to) {
    TweenData& data = Allocate(owner, TweenKind::Value, duration);
    data.valueKind = valueKind;
    data.get = std::move(get);
    data.set = std::move(set);
    data.to = to;
    uint32_t slot = Pool().order.back();
    return HandleOf(data, slot);
}

Vec4 FromQuat(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat ToQuat(const Vec4& v) {
    return glm::normalize(Quat(v.w, v.x, v.y, v.z));
}

}  // namespace

// The Tween constructor is private with Tweens as a friend, so the free functions here go through
// this to build a handle.
Tween Tweens::MakeHandle(uint32_t slot, uint32_t generation) {
    return Tween(slot, generation);
}

// ---- Tween handle ----

bool Tween::IsActive() const {
    return Find(_slot, _generation) != nullptr;
}

// True during the delay too, and for a child whose turn in its sequence hasn't come yet.
bool Tween::IsPlaying() const {
    TweenData* data = Find(_slot, _generation);
    return data && data->playing && !data->complete;
}

bool Tween::IsComplete() const {
    TweenData* data = Find(_slot, _generation);
    return data && data->complete;
}

float Tween::Duration() const {
    TweenData* data = Find(_slot, _generation);
    return data ? data->duration : 0;
}

float Tween::Elapsed() const {
    TweenData* data = Find(_slot, _generation);
    return data ? static_cast<float>(data->position) : 0;
}

#define LONGARM_TWEEN_SETTER(Name, Type, Body)            \
    Tween& Tween::Name(Type value) {                      \
        if (TweenData* data = Find(_slot, _generation)) { \
            Body;                                         \
        }                                                 \
        return *this;                                     \
    }

// A new ease shows from the next Apply on, but SetRelative matters only before the first step,
// when Capture reads it. SetDelay also refills the time left, so a running tween waits again.
LONGARM_TWEEN_SETTER(SetEase, Ease, data->ease = value)
LONGARM_TWEEN_SETTER(SetDelay, float, data->delay = data->delayLeft = std::max(0.0f, value))
LONGARM_TWEEN_SETTER(SetUnscaled, bool, data->unscaled = value)
LONGARM_TWEEN_SETTER(SetAutoKill, bool, data->autoKill = value)
LONGARM_TWEEN_SETTER(SetRelative, bool, data->relative = value)
LONGARM_TWEEN_SETTER(OnStart, Callback, data->onStart = std::move(value))
LONGARM_TWEEN_SETTER(OnUpdate, Callback, data->onUpdate = std::move(value))
LONGARM_TWEEN_SETTER(OnStepComplete, Callback, data->onStepComplete = std::move(value))
LONGARM_TWEEN_SETTER(OnComplete, Callback, data->onComplete = std::move(value))
LONGARM_TWEEN_SETTER(OnKill, Callback, data->onKill = std::move(value))
#undef LONGARM_TWEEN_SETTER

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenData* data = Find(_slot, _generation)) {
        // Any negative count becomes -1, and 0 counts as one loop.
        data->loops = loops < 0 ? -1 : std::max(1, loops);
        data->loopType = type;
    }
    return *this;
}

// Children ignore play, pause, rewind, complete and kill, since their sequence drives them.
void Tween::Play() {
    if (TweenData* data = Find(_slot, _generation); data && !data->isChild) data->playing = true;
}

void Tween::Pause() {
    if (TweenData* data = Find(_slot, _generation); data && !data->isChild) data->playing = false;
}

void Tween::Rewind() {
    TweenData* data = Find(_slot, _generation);
    if (!data || data->isChild) return;
    data->playing = false;
    data->complete = false;
    data->delayLeft = data->delay;
    data->position = 0;
    data->lastLoop = 0;
    // Before the first step no start value has been captured, so there is nothing to write back.
    if (!data->started) return;
    if (data->kind == TweenKind::Sequence)
        RewindChildren(*data);
    else
        ApplyValue(*data, 0, 0);
}

void Tween::Restart() {
    Rewind();
    // Looks the tween up again, because Rewind runs setters, which are the caller's code.
    if (TweenData* data = Find(_slot, _generation); data && !data->isChild) data->playing = true;
}

void Tween::Complete() {
    TweenData* data = Find(_slot, _generation);
    if (!data || data->isChild || data->complete) return;
    if (!data->started) {
        Begin(*data);
        if (!Find(_slot, _generation)) return;
    }
    if (data->loops < 0) {
        // A tween that loops for ever ends at the end of its current loop.
        double loopEnd = (std::floor(data->position / std::max(1e-6f, data->duration)) + 1) * data->duration;
        // Turns the endless tween into a finite one. At position 2.5 with duration 1 the loop ends
        // at 3, so `loops` becomes 3. The 1e-6 floor avoids dividing by a zero duration.
        data->loops = std::max(1, static_cast<int>(std::lround(loopEnd / std::max(1e-6f, data->duration))));
    }
    data->delayLeft = 0;
    data->position = TotalDuration(*data);
    Apply(*data, data->position, true);
}

void Tween::Kill(bool complete) {
    TweenData* data = Find(_slot, _generation);
    if (!data || data->isChild) return;
    if (complete) {
        Complete();
        // With autoKill on, Complete has already freed the tween and fired onKill; the lookup then
        // gives null and nothing fires twice.
        data = Find(_slot, _generation);
        if (!data) return;
    }
    Free(*data, true);
}

namespace {

// A tween can have one parent only, so one that is already a child is refused, as is the sequence
// itself. autoKill goes off because a freed child couldn't be replayed in the next loop.
TweenData* AdoptChild(TweenData& sequence, const Tween& tween, uint32_t& slot, uint32_t& generation, uint32_t childSlot,
                      uint32_t childGeneration) {
    (void)sequence;
    TweenData* child = Find(childSlot, childGeneration);
    if (!child || child->isChild || child == &sequence) return nullptr;
    (void)tween;
    child->isChild = true;
    child->autoKill = false;
    child->playing = true;
    slot = childSlot;
    generation = childGeneration;
    return child;
}

}  // namespace

Tween& Tween::Insert(float atSeconds, Tween tween) {
    TweenData* sequence = Find(_slot, _generation);
    if (!sequence || sequence->kind != TweenKind::Sequence) {
        if (sequence) Log::Error("Only a sequence takes other tweens");
        return *this;
    }
    SequenceItem item;
    TweenData* child = AdoptChild(*sequence, tween, item.slot, item.generation, tween._slot, tween._generation);
    if (!child) return *this;
    // Delay and loops are read at this moment, so set them before inserting; later changes don't
    // move the item or lengthen the sequence. At 2 with delay 0.5, duration 1 and 3 loops, the
    // item starts at 2.5 and the sequence lasts at least 5.5.
    item.at = std::max(0.0f, atSeconds) + child->delay;
    sequence->lastAppendAt = std::max(0.0f, atSeconds);
    sequence->duration = std::max(sequence->duration, item.at + SlotLength(*child) - child->delay);
    sequence->items.push_back(std::move(item));
    return *this;
}

Tween& Tween::Append(Tween tween) {
    TweenData* sequence = Find(_slot, _generation);
    if (!sequence) return *this;
    return Insert(sequence->duration, tween);
}

// Goes by the last child placed by Append, Join or Insert. Intervals and callbacks added since
// don't move that point.
Tween& Tween::Join(Tween tween) {
    TweenData* sequence = Find(_slot, _generation);
    if (!sequence) return *this;
    return Insert(sequence->lastAppendAt, tween);
}

// Adds a gap by moving the end that the next Append starts from.
Tween& Tween::AppendInterval(float seconds) {
    if (TweenData* sequence = Find(_slot, _generation); sequence && sequence->kind == TweenKind::Sequence)
        sequence->duration += std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::AppendCallback(Callback callback) {
    TweenData* sequence = Find(_slot, _generation);
    if (!sequence) return *this;
    return InsertCallback(sequence->duration, std::move(callback));
}

Tween& Tween::InsertCallback(float atSeconds, Callback callback) {
    TweenData* sequence = Find(_slot, _generation);
    if (!sequence || sequence->kind != TweenKind::Sequence) return *this;
    SequenceItem item;
    item.at = std::max(0.0f, atSeconds);
    item.callback = std::move(callback);
    // A callback past the end extends the sequence, as it would otherwise not be reached.
    sequence->duration = std::max(sequence->duration, item.at);
    sequence->items.push_back(std::move(item));
    return *this;
}

// ---- Factories ----

Tween Tweens::To(const Object* owner, InlineFunction<float(), 32> get, InlineFunction<void(float), 32> set, float end,
                 float duration) {
    // A float travels in x, with the other three components at zero.
    return Make(
        owner, ValueKind::Linear, duration, [get]() { return Vec4(get(), 0, 0, 0); },
        [set](const Vec4& value) { set(value.x); }, Vec4(end, 0, 0, 0));
}

Tween Tweens::To(const Object* owner, InlineFunction<Vec3(), 32> get, InlineFunction<void(const Vec3&), 32> set,
                 const Vec3& end, float duration) {
    return Make(
        owner, ValueKind::Linear, duration, [get]() { return Vec4(get(), 0); },
        [set](const Vec4& value) { set(Vec3(value)); }, Vec4(end, 0));
}

Tween Tweens::To(const Object* owner, InlineFunction<Color(), 32> get, InlineFunction<void(const Color&), 32> set,
                 const Color& end, float duration) {
    return Make(
        owner, ValueKind::Linear, duration, [get]() { return get().ToVec4(); },
        [set](const Vec4& v) {
            set(Color{v.x, v.y, v.z, v.w});
        },
        end.ToVec4());
}

Tween Tweens::Move(Transform& transform, const Vec3& end, float duration) {
    // The lambdas keep this plain pointer, so the tween is tied to the transform's owner and
    // RunFrame drops it once that object goes.
    Transform* t = &transform;
    return Make(
        &transform.Owner(), ValueKind::Linear, duration, [t]() { return Vec4(t->Position(), 0); },
        [t](const Vec4& v) { t->SetPosition(Vec3(v)); }, Vec4(end, 0));
}

Tween Tweens::LocalMove(Transform& transform, const Vec3& end, float duration) {
    Transform* t = &transform;
    return Make(
        &transform.Owner(), ValueKind::Linear, duration, [t]() { return Vec4(t->LocalPosition(), 0); },
        [t](const Vec4& v) { t->SetLocalPosition(Vec3(v)); }, Vec4(end, 0));
}

Tween Tweens::Scale(Transform& transform, const Vec3& end, float duration) {
    Transform* t = &transform;
    return Make(
        &transform.Owner(), ValueKind::Linear, duration, [t]() { return Vec4(t->LocalScale(), 0); },
        [t](const Vec4& v) { t->SetLocalScale(Vec3(v)); }, Vec4(end, 0));
}

// The end is stored as a quaternion, so whole turns are lost: 370 degrees about one axis acts as
// 10. SetRelative has no effect, since Capture applies it to Linear values only.
Tween Tweens::Rotate(Transform& transform, const Vec3& end, float duration) {
    Transform* t = &transform;
    return Make(
        &transform.Owner(), ValueKind::Rotation, duration, [t]() { return FromQuat(t->Rotation()); },
        [t](const Vec4& v) { t->SetRotation(ToQuat(v)); }, FromQuat(Euler(end)));
}

Tween Tweens::LocalRotate(Transform& transform, const Vec3& end, float duration) {
    Transform* t = &transform;
    return Make(
        &transform.Owner(), ValueKind::Rotation, duration, [t]() { return FromQuat(t->LocalRotation()); },
        [t](const Vec4& v) { t->SetLocalRotation(ToQuat(v)); }, FromQuat(Euler(end)));
}

namespace {

// Shared by shakes and punches. `channel` 0 drives the local position, 1 the local Euler angles,
// and any other value the local scale.
Tween Wobble(Transform& transform, ValueKind kind, int channel, float duration, const Vec3& strength, int vibrato,
             float shape) {
    Transform* t = &transform;
    Getter get;
    Setter set;
    switch (channel) {
        case 0:
            get = [t]() { return Vec4(t->LocalPosition(), 0); };
            set = [t](const Vec4& v) { t->SetLocalPosition(Vec3(v)); };
            break;
        case 1:
            get = [t]() { return Vec4(t->LocalEulerAngles(), 0); };
            set = [t](const Vec4& v) { t->SetLocalEulerAngles(Vec3(v)); };
            break;
        default:
            get = [t]() { return Vec4(t->LocalScale(), 0); };
            set = [t](const Vec4& v) { t->SetLocalScale(Vec3(v)); };
            break;
    }
    Tween tween = Make(&transform.Owner(), kind, duration, std::move(get), std::move(set), Vec4(0));
    // Make has just added its slot at the end of `order`, and no callback has run since, so this
    // is the new tween.
    TweenData* data = Pool().slots[Pool().order.back()].get();
    data->strength = strength;
    data->vibrato = vibrato;
    data->shape = shape;
    data->ease = Ease::Linear;
    // Drawn once at creation, so a restarted shake repeats the same path.
    data->seed = static_cast<uint32_t>(Random::Generator().NextUInt());
    return tween;
}

}  // namespace

Tween Tweens::ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato, float randomness) {
    return Wobble(transform, ValueKind::Shake, 0, duration, strength, vibrato, randomness);
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, const Vec3& strength, int vibrato, float randomness) {
    return Wobble(transform, ValueKind::Shake, 1, duration, strength, vibrato, randomness);
}

Tween Tweens::ShakeScale(Transform& transform, float duration, const Vec3& strength, int vibrato, float randomness) {
    return Wobble(transform, ValueKind::Shake, 2, duration, strength, vibrato, randomness);
}

Tween Tweens::PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Wobble(transform, ValueKind::Punch, 2, duration, punch, vibrato, Clamp01(elasticity));
}

Tween Tweens::PunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Wobble(transform, ValueKind::Punch, 0, duration, punch, vibrato, Clamp01(elasticity));
}

// The wait is the tween's duration, not its delay, so OnComplete fires when it has passed and
// loops repeat it.
Tween Tweens::Delay(const Object* owner, float seconds) {
    TweenData& data = Allocate(owner, TweenKind::Delay, seconds);
    return HandleOf(data, Pool().order.back());
}

// Starts with no length and grows as items are added. Fill it before its first frame: an empty one
// finishes on its first step and, with autoKill on, is freed.
Tween Tweens::NewSequence(const Object* owner) {
    TweenData& data = Allocate(owner, TweenKind::Sequence, 0);
    data.ease = Ease::Linear;
    return HandleOf(data, Pool().order.back());
}

// Children are passed over even when they share the owner, and aren't counted.
int Tweens::KillOf(const Object& owner, bool complete) {
    TweenPool& pool = Pool();
    int killed = 0;
    // Fixed before the loop, so tweens that the callbacks create for the same owner are left
    // running.
    size_t count = pool.order.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = pool.order[i];
        TweenData& data = *pool.slots[slot];
        if (!data.used || data.isChild || data.owner != owner.Id()) continue;
        MakeHandle(slot, data.generation).Kill(complete);
        ++killed;
    }
    return killed;
}

// Paused tweens count, and so do finished ones kept by SetAutoKill(false). Children don't.
int Tweens::ActiveCount() {
    int count = 0;
    for (uint32_t slot : Pool().order) count += Pool().slots[slot]->used && !Pool().slots[slot]->isChild ? 1 : 0;
    return count;
}

void Tweens::RunFrame(float deltaTime, float unscaledDeltaTime) {
    TweenPool& pool = Pool();
    // Tweens made by callbacks during this loop lie past `count` and first advance in the next
    // frame.
    size_t count = pool.order.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = pool.order[i];
        TweenData& data = *pool.slots[slot];
        if (!data.used || data.isChild) continue;
        if (data.owner.slot != 0) {
            const Object* owner = ObjectTable::Find(data.owner);
            if (!owner || owner->IsDestroying()) {
                // Comes before the paused check, so a paused tween is dropped with its owner too.
                // No callback fires.
                Free(data, false);
                continue;
            }
        }
        if (!data.playing || data.complete) continue;
        Advance(data, data.unscaled ? unscaledDeltaTime : deltaTime);
    }
    // Sweeping after the loop keeps the indices steady while callbacks kill tweens. erase_if keeps
    // the order of the rest, so creation order holds.
    if (pool.dirty) {
        std::erase_if(pool.order, [&pool](uint32_t slot) {
            if (pool.slots[slot]->used) return false;
            pool.free.push_back(slot);
            return true;
        });
        pool.dirty = false;
    }
}

// Drops all tweens without onKill. Raising the generation makes handles from before the reset
// stale, though their slots are reused.
void Tweens::Reset() {
    TweenPool& pool = Pool();
    for (size_t slot = 1; slot < pool.slots.size(); ++slot) {
        TweenData& data = *pool.slots[slot];
        if (data.used) {
            data.used = false;
            ++data.generation;
            data.items.clear();
        }
    }
    pool.order.clear();
    pool.free.clear();
    // Pushed from high to low, because Allocate takes from the back and so hands out slot 1 first.
    // Slot 0 stays reserved.
    for (size_t slot = pool.slots.size() - 1; slot > 0; --slot) pool.free.push_back(static_cast<uint32_t>(slot));
    pool.dirty = false;
}

}  // namespace engine
