#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/update_system.h"

namespace ui {

/// A radial countdown with the whole seconds left. It counts only while shown and not paused, on the game's
/// update loop (scaled time), and hides itself when the time is up.
class Counter final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Raised once, when the countdown ends, before the counter hides.
    engine::Event<> OnCountFinished;

    /// Full ring, own object active, counting from 0.
    void Show();
    void Hide();
    /// Stops the clock without hiding; ContinueCounter goes on from the same point.
    void PauseCounter();
    void ContinueCounter();
    bool IsShown() const { return _isShown; }
    float TimePassed() const { return timePassed; }

private:
    void OnSystemUpdate(float deltaTime) override;

    engine::Ref<engine::Image> counterFillImg;  ///< 1 at the start, 0 at the end.
    engine::Ref<engine::Text> counterTxt;
    float countTime = 0;   ///< Seconds.
    float timePassed = 0;  ///< Seconds.
    bool _isShown = false;
};

}  // namespace ui
