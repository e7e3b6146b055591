/*
 * Registers a script command that plays one fight through the shared fight code and reports its
 * outcome by name.
 */
#include "driver.h"
#include "fight.h"

namespace drive {
namespace {

const bool kPlayCommands = [] {
    Driver::AddCommand("fight", [](Driver& driver, const Driver::Arguments& a, nlohmann::ordered_json& result) {
        if (!a.empty()) throw CommandError("usage: fight");
        result["result"] = FightResultName(Fight(driver));
    });
    return true;
}();

}  // namespace
}  // namespace drive
