#include "driver.h"
#include "fight.h"

#include <stdexcept>
#include <string>

namespace drive {
namespace {

const bool kPlayCommands = [] {
    Driver::AddCommand("fight", [](Driver& driver, const Driver::Arguments& a, nlohmann::ordered_json& result) {
        if (!a.empty()) throw CommandError("usage: fight");
        result["result"] = FightResultName(Fight(driver));
    });
    Driver::AddCommand("campaign", [](Driver& driver, const Driver::Arguments& a, nlohmann::ordered_json& result) {
        if (a.size() != 1) throw CommandError("usage: campaign N");
        int levels = 0;
        try {
            levels = std::stoi(a[0]);
        } catch (const std::exception&) {
            levels = -1;
        }
        if (levels < 1 || levels > 1000) throw CommandError("campaign: N is a whole number 1 to 1000");
        CampaignResult played = Campaign(driver, levels);
        result["won"] = played.won;
        result["lost"] = played.lost;
    });
    return true;
}();

}  // namespace
}  // namespace drive
