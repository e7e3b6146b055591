#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "foundation/update_system.h"

#include <functional>

namespace ui {

/// A fill bar that moves toward a target at a fixed speed.
class ProgressBarUI final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Sets the target and drops any callback; at once, or animated.
    void ProgressChanged(float value, bool isInstant);
    /// Animates to the target, then runs `callback`.
    void ProgressChanged(float value, std::function<void()> callback);
    float Fill() const;
    float Target() const { return _fillToValue; }

private:
    void OnDisable() override { foundation::StopUpdate(*this); }
    void OnSystemUpdate(float deltaTime) override;

    float _fillSpeed = 1;  ///< Fill per second.
    engine::Ref<engine::Image> _progressBar;
    float _fillToValue = 0;
    std::function<void()> _callback;
};

}  // namespace ui
