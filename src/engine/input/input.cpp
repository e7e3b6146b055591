/*
 * Collects device events in a queue and turns them into pointer and key state once per frame. The
 * Queue methods only append; ApplyQueued clears the last frame's marks, replays the queue in order
 * and raises an event after each pointer change. The query methods read the state it leaves
 * behind, so their answers change only there and in Reset.
 */
#include "engine/input/input.h"

#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void Input::QueuePress(int id, Vec2 position) {
    _queue.push_back({Queued::Kind::Press, id, position});
}
void Input::QueueMove(int id, Vec2 position) {
    _queue.push_back({Queued::Kind::Move, id, position});
}
void Input::QueueRelease(int id) {
    _queue.push_back({Queued::Kind::Release, id, {}});
}
void Input::QueueKey(int key, bool down) {
    _queue.push_back({down ? Queued::Kind::KeyDown : Queued::Kind::KeyUp, key, {}});
}

void Input::SetScreenSize(Vec2 size) {
    _screenSize = size;
}

// The result points into the pointer list, so it must not be kept across ApplyQueued or Reset,
// which add and erase entries.
const Pointer* Input::Find(int id) {
    for (const Pointer& pointer : _pointers)
        if (pointer.id == id) return &pointer;
    return nullptr;
}

int Input::TouchCount() {
    return static_cast<int>(std::count_if(_pointers.begin(), _pointers.end(), [](const Pointer& p) { return p.down; }));
}

bool Input::AnyPressedThisFrame() {
    return std::any_of(_pointers.begin(), _pointers.end(), [](const Pointer& p) { return p.pressedThisFrame; });
}

bool Input::KeyHeld(int key) {
    return std::find(_keysHeld.begin(), _keysHeld.end(), key) != _keysHeld.end();
}

// A key pressed and released within one batch is still reported here, although KeyHeld is already
// false.
bool Input::KeyPressedThisFrame(int key) {
    return std::find(_keysPressed.begin(), _keysPressed.end(), key) != _keysPressed.end();
}

void Input::ApplyQueued() {
    // Pointers released in the previous call stayed for that frame's readers and go now, which is
    // why releasedThisFrame needs no clearing below.
    std::erase_if(_pointers, [](const Pointer& p) { return !p.down; });
    for (Pointer& pointer : _pointers) {
        pointer.pressedThisFrame = false;
        pointer.delta = Vec2(0);
    }
    _keysPressed.clear();

    // Handlers may queue more input; that waits for the next frame.
    std::vector<Queued> queue;
    queue.swap(_queue);
    for (const Queued& event : queue) {
        switch (event.kind) {
            case Queued::Kind::Press: {
                Pointer* pointer = const_cast<Pointer*>(Find(event.id));
                if (!pointer) {
                    _pointers.push_back({});
                    pointer = &_pointers.back();
                }
                *pointer =
                    Pointer{event.id, true, true, false, event.position, event.position, Vec2(0), Time::FrameCount()};
                Pointer copy = *pointer;
                Pressed.Raise(copy);
                break;
            }
            case Queued::Kind::Move: {
                Pointer* pointer = const_cast<Pointer*>(Find(event.id));
                if (!pointer || !pointer->down) break;
                // Several moves in one frame add up: from x 10 to 14 and then 20 gives a delta of
                // 4 + 6 = 10.
                pointer->delta += event.position - pointer->position;
                pointer->position = event.position;
                Pointer copy = *pointer;
                Moved.Raise(copy);
                break;
            }
            case Queued::Kind::Release: {
                Pointer* pointer = const_cast<Pointer*>(Find(event.id));
                if (!pointer || !pointer->down) break;
                pointer->down = false;
                pointer->releasedThisFrame = true;
                Pointer copy = *pointer;
                Released.Raise(copy);
                break;
            }
            case Queued::Kind::KeyDown:
                if (!KeyHeld(event.id)) _keysHeld.push_back(event.id);
                _keysPressed.push_back(event.id);
                break;
            case Queued::Kind::KeyUp: std::erase(_keysHeld, event.id); break;
        }
    }
    // Hand the queue's storage back so that a steady stream of input allocates nothing.
    queue.clear();
    // If a handler queued input meanwhile, _queue holds entries that the swap would lose, so the
    // old storage is let go instead.
    if (_queue.empty()) _queue.swap(queue);
}

// Subscribers are dropped too, so listeners have to subscribe again afterwards.
void Input::Reset() {
    Pressed.Clear();
    Moved.Clear();
    Released.Clear();
    _queue.clear();
    _pointers.clear();
    _keysHeld.clear();
    _keysPressed.clear();
    _screenSize = {540, 960};
}

}  // namespace engine
