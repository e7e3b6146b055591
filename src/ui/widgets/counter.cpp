/*
 * Runs a countdown on the update loop. Show resets the clock and registers for updates, and each
 * update redraws the ring and the number. Reaching countTime raises the event and then calls Hide,
 * which unregisters again.
 */
#include "ui/widgets/counter.h"

#include "foundation/text.h"

#include <cmath>

namespace ui {

void Counter::Describe(engine::Fields& fields) {
    fields.Optional("counterFillImg", counterFillImg);
    fields.Optional("counterTxt", counterTxt);
    fields.Required("countTime", countTime);
}

void Counter::Show() {
    if (auto* fill = counterFillImg.TryGet()) fill->SetFillAmount(1);
    Owner().SetActive(true);
    timePassed = 0;
    _isShown = true;
    foundation::StartUpdate(*this);
}

void Counter::Hide() {
    _isShown = false;
    foundation::StopUpdate(*this);
    Owner().SetActive(false);
}

void Counter::PauseCounter() {
    foundation::StopUpdate(*this);
}

void Counter::ContinueCounter() {
    foundation::StartUpdate(*this);
}

void Counter::OnSystemUpdate(float deltaTime) {
    timePassed += deltaTime;
    if (auto* fill = counterFillImg.TryGet()) fill->SetFillAmount(1 - timePassed / countTime);
    // Rounding down makes a count of 3 show 2 right after the first step and 0 during its last
    // second.
    if (auto* text = counterTxt.TryGet())
        text->SetContent(
            foundation::StringCache::CachedString(static_cast<int64_t>(std::floor(countTime - timePassed))));
    if (countTime <= timePassed) {
        OnCountFinished.Raise();
        Hide();
    }
}

}  // namespace ui
