#include "meta_commands.h"

#include "engine/input/input.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_system.h"
#include "expectations.h"
#include "fight.h"

#include <algorithm>

namespace drive {
namespace {

constexpr int kHoldFinger = 98;

/// Presses over `name` for `seconds`, then lets go there: a click for a button, a hold for the build button.
bool HoldIfReachable(Driver& driver, const char* name, double seconds) {
    engine::UiQuery::Tap tap = engine::UiQuery::FindTap(name);
    if (!tap.error.empty()) return false;
    const engine::Vec2 point = engine::Ui::ToInput(tap.point);
    engine::Input::QueuePress(kHoldFinger, point);
    driver.Wait(seconds);
    engine::Input::QueueRelease(kHoldFinger);
    driver.Frame();
    return true;
}

// `expect text TEXT`: TEXT (the rest of the line) is visible now.
const bool kRegistered = [] {
    AddExpectation("text", [](Driver&, const Driver::Arguments& words) {
        std::string wanted;
        for (const std::string& word : words) wanted += (wanted.empty() ? "" : " ") + word;
        const std::vector<std::string> texts = engine::UiQuery::VisibleTexts();
        if (std::find(texts.begin(), texts.end(), wanted) == texts.end())
            throw CommandError("expect text: '" + wanted + "' is not shown");
    });
    return true;
}();

}  // namespace

bool TapMetaOnwards(Driver& driver) {
    // An island's reward first, then a guard's price: pay once the coins are there, else earn them by video.
    static const char* const kTaps[] = {"Claim", "Pay", "Video", "Collect"};
    for (const char* name : kTaps)
        if (TapIfReachable(driver, name)) return true;
    // The build button is held; a tutorial's proxy over a button takes the same press as a click.
    static const char* const kHolds[] = {"Islands/Root/Build", "Proxy"};
    for (const char* name : kHolds)
        if (HoldIfReachable(driver, name, 2.0)) return true;
    return TapIfReachable(driver, "Islands/Root/Close") || TapIfReachable(driver, "Panel/Close");
}

}  // namespace drive
