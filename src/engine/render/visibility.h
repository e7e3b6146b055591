#pragma once

#include <functional>

namespace engine {

/// Turns a draw's per-frame "in view" answer into became-visible and became-invisible reports. Starts invisible.
class VisibilityTracker {
public:
    std::function<void()> onBecameVisible;
    std::function<void()> onBecameInvisible;

    /// Called once a frame with whether the thing was in a camera's view.
    void Report(bool visible) {
        if (visible == _visible) return;
        _visible = visible;
        const std::function<void()>& handler = visible ? onBecameVisible : onBecameInvisible;
        if (handler) handler();
    }
    bool IsVisible() const { return _visible; }

private:
    bool _visible = false;
};

}  // namespace engine
