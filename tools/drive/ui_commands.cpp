/*
 * Lets a script find and press interface elements by name, or read what is on screen. Queries
 * answer directly from the interface, while a tap goes through the driver as a finger press at a
 * point.
 */
#include "driver.h"
#include "engine/input/input.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_system.h"

namespace drive {
namespace {

const bool kUiCommands = [] {
    Driver::AddCommand("tap", [](Driver& driver, const Driver::Arguments& a, nlohmann::ordered_json&) {
        if (a.size() != 1) throw CommandError("usage: tap NAME");
        engine::UiQuery::Tap tap = engine::UiQuery::FindTap(a[0]);
        // A non-empty error means there is no point to use, so this check comes before the tap.
        if (!tap.error.empty()) throw CommandError("tap: " + tap.error);
        // The point is converted from interface to input coordinates, which TapAt takes.
        driver.TapAt(engine::Ui::ToInput(tap.point));
    });
    Driver::AddCommand("buttons", [](Driver&, const Driver::Arguments& a, nlohmann::ordered_json& result) {
        if (!a.empty()) throw CommandError("usage: buttons");
        result["buttons"] = engine::UiQuery::ReachableButtons();
    });
    Driver::AddCommand("texts", [](Driver&, const Driver::Arguments& a, nlohmann::ordered_json& result) {
        if (!a.empty()) throw CommandError("usage: texts");
        result["texts"] = engine::UiQuery::VisibleTexts();
    });
    return true;
}();

}  // namespace
}  // namespace drive
