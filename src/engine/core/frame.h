#pragma once

#include "engine/core/event.h"

namespace engine {

/// The phases of one frame, in order, for the systems that hook into them. Times in seconds.
///
/// Input; zero or more physics steps of exactly Time::kFixedDelta (FixedUpdate, PhysicsStep, Contacts);
/// Update; routines and tweens; Animate; LateUpdate; Cameras; Draw; EndOfFrame; then destruction.
class Frame final {
public:
    static inline Event<> Input;
    static inline Event<float> FixedUpdate;
    static inline Event<float> PhysicsStep;  ///< rigid bodies, then ropes
    static inline Event<> Contacts;          ///< queued contact and trigger callbacks
    static inline Event<float> Update;
    static inline Event<float> Animate;
    static inline Event<float> LateUpdate;
    static inline Event<float> Cameras;
    static inline Event<> Draw;
    static inline Event<> EndOfFrame;

    static void Reset();
};

}  // namespace engine
