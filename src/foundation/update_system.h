#pragma once

namespace engine {
class Component;
}

namespace foundation {

/// Marks whatever takes calls from the game's update loops. Delta times are seconds.
class IAnyUpdatable {
public:
    virtual ~IAnyUpdatable() = default;
};

/// Called every frame.
class IUpdatable : public virtual IAnyUpdatable {
public:
    virtual void OnSystemUpdate(float deltaTime) = 0;
};

/// Called every frame, after every IUpdatable of that frame.
class ISecondUpdatable : public virtual IAnyUpdatable {
public:
    virtual void OnSystemSecondUpdate(float deltaTime) = 0;
};

/// Called at every physics step.
class IFixedUpdatable : public virtual IAnyUpdatable {
public:
    virtual void OnSystemFixedUpdate(float deltaTime) = 0;
};

/// Called every frame, after all per-frame updates.
class ILateUpdatable : public virtual IAnyUpdatable {
public:
    virtual void OnSystemLateUpdate(float deltaTime) = 0;
};

/// Called at its own rate, with a small random spread. The element keeps the countdown for the loop.
class ITickUpdatable : public virtual IAnyUpdatable {
public:
    /// Seconds left before the next tick.
    virtual float TimeBeforeTickUpdate() const = 0;
    virtual void SetTimeBeforeTickUpdate(float seconds) = 0;
    /// Seconds between two ticks.
    virtual float UpdateTickRate() const = 0;
    /// `dt` is the last frame's delta, not the time since the previous tick.
    virtual void OnSystemTickUpdate(float dt) = 0;
};

/// The game's own update loops. Components register while they have work and unregister when it ends.
///
/// A Start or Stop takes effect at the start of the loop's next pass, so of several calls between two passes the
/// last one wins, and a pass never sees its set change. An element is in a loop at most once. An element that is
/// an engine object is skipped once it is destroyed, also later in a pass under way, and leaves the loop; an
/// inactive or disabled one goes on being called until it stops itself. An element whose call throws is logged
/// and dropped from that loop only. Main thread only.
class UpdateSystem final {
public:
    /// Multiplies every delta time the loops pass; 1 unless someone sets it.
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale; }
    /// Sum of the scaled frame delta times since the loops started, in seconds; advanced before a frame's calls.
    static float TimeTotal() { return _timeTotal; }

    static void StartUpdate(IUpdatable& element);
    static void StopUpdate(IUpdatable& element);
    static void StartSecondUpdate(ISecondUpdatable& element);
    static void StopSecondUpdate(ISecondUpdatable& element);
    static void StartFixedUpdate(IFixedUpdatable& element);
    static void StopFixedUpdate(IFixedUpdatable& element);
    static void StartLateUpdate(ILateUpdatable& element);
    static void StopLateUpdate(ILateUpdatable& element);

    /// Hooks the loops into the engine's frame: the physics step, the update phase and the late phase.
    static void Init();
    static void Reset();

private:
    static void RunFrame(float deltaTime);
    static void RunFixed(float deltaTime);
    static void RunLate(float deltaTime);

    static inline float _timeScale = 1;
    static inline float _timeTotal = 0;
};

/// The tick loop: each frame an element's countdown falls by the frame's delta (not scaled by
/// UpdateSystem::TimeScale); at 0 or below it ticks and waits its tick rate plus a random -0.02 to 0.02 s.
class TickUpdateSystem final {
public:
    static constexpr float DistributionMinRange = -0.02f;
    static constexpr float DistributionMaxRange = 0.02f;

    static void StartTickUpdate(ITickUpdatable& element);
    static void StopTickUpdate(ITickUpdatable& element);
    static void Init();
    static void Reset();

private:
    static void RunFrame(float deltaTime);
};

// The forms components call.
inline void StartUpdate(IUpdatable& element) {
    UpdateSystem::StartUpdate(element);
}
inline void StopUpdate(IUpdatable& element) {
    UpdateSystem::StopUpdate(element);
}
inline void StartSecondUpdate(ISecondUpdatable& element) {
    UpdateSystem::StartSecondUpdate(element);
}
inline void StopSecondUpdate(ISecondUpdatable& element) {
    UpdateSystem::StopSecondUpdate(element);
}
inline void StartFixedUpdate(IFixedUpdatable& element) {
    UpdateSystem::StartFixedUpdate(element);
}
inline void StopFixedUpdate(IFixedUpdatable& element) {
    UpdateSystem::StopFixedUpdate(element);
}
inline void StartLateUpdate(ILateUpdatable& element) {
    UpdateSystem::StartLateUpdate(element);
}
inline void StopLateUpdate(ILateUpdatable& element) {
    UpdateSystem::StopLateUpdate(element);
}
inline void StartTickUpdate(ITickUpdatable& element) {
    TickUpdateSystem::StartTickUpdate(element);
}
inline void StopTickUpdate(ITickUpdatable& element) {
    TickUpdateSystem::StopTickUpdate(element);
}
/// Starts (stops) the element in each of the five loops whose contract it implements.
void StartAllUpdates(IAnyUpdatable& element);
void StopAllUpdates(IAnyUpdatable& element);
/// Starts (stops) a component in the update, fixed and late loops of the contracts it implements; the second
/// and tick loops are left alone.
void StartAllComponentUpdates(engine::Component& component);
void StopAllComponentUpdates(engine::Component& component);

}  // namespace foundation
