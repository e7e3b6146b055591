#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"

#include <cstdint>
#include <vector>

namespace engine {

/// One finger, or the mouse acting as one. Positions in screen pixels from the bottom left.
struct Pointer {
    int id = 0;
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    Vec2 position{0};
    Vec2 pressPosition{0};
    Vec2 delta{0};  ///< movement since the last frame
    int64_t pressFrame = 0;
};

/// Touches, the mouse and keys, gathered from the device between frames and applied at the frame's start, in the
/// order they came. The pointer records stay valid between events; a released pointer is dropped a frame later.
class Input final {
public:
    static inline Event<const Pointer&> Pressed;
    static inline Event<const Pointer&> Moved;
    static inline Event<const Pointer&> Released;

    // From the device or the scripted player.
    static void QueuePress(int id, Vec2 position);
    static void QueueMove(int id, Vec2 position);
    static void QueueRelease(int id);
    static void QueueKey(int key, bool down);
    /// The window's size in pixels.
    static void SetScreenSize(Vec2 size);
    static Vec2 ScreenSize() { return _screenSize; }

    /// Applies queued input. Called by the frame.
    static void ApplyQueued();

    static const std::vector<Pointer>& Pointers() { return _pointers; }
    static const Pointer* Find(int id);
    /// Fingers now down.
    static int TouchCount();
    static bool AnyPressedThisFrame();

    /// Keys by their SDL scancode, for the keyboard test rig.
    static bool KeyHeld(int key);
    static bool KeyPressedThisFrame(int key);

    static void Reset();

private:
    struct Queued {
        enum class Kind : uint8_t { Press, Move, Release, KeyDown, KeyUp } kind;
        int id;
        Vec2 position;
    };
    static inline std::vector<Queued> _queue;
    static inline std::vector<Pointer> _pointers;
    static inline std::vector<int> _keysHeld;
    static inline std::vector<int> _keysPressed;
    static inline Vec2 _screenSize{540, 960};
};

}  // namespace engine
