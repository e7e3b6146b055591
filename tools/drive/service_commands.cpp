// The scripted player's view of the outside services: the placeholder ads, the event log and the notification
// schedule. They read state only; the game is still played through fingers.

#include "driver.h"
#include "platform/event_log.h"
#include "platform/main_thread.h"
#include "platform/notifications.h"
#include "platform/placeholder_ads.h"

#include <nlohmann/json.hpp>

namespace drive {
namespace {

using nlohmann::ordered_json;

// Shared by the scheduled, shown and opened-from lists, so a notification looks the same in all
// three. The fire time becomes Unix seconds, and the keys keep the order written here.
ordered_json NotificationJson(const platform::Notification& n) {
    return {{"id", n.id}, {"channel", n.channel}, {"title", n.title}, {"fire_time", n.fireTime.ToUnixSeconds()}};
}

// The initialiser runs for its side effects as the program's globals are set up; the bool only
// gives it something to initialise.
const bool kServiceCommands = [] {
    // Results of the worker thread reach the same frame on every run, so a script replays exactly.
    platform::MainThread::SetLockstep(true);

    Driver::AddCommand("ads", [](Driver&, const Driver::Arguments& a, ordered_json& result) {
        if (!a.empty()) throw CommandError("usage: ads");
        // The cast gives null when another kind of ad network is current. That is an error rather
        // than an empty answer, so a script cannot mistake it for "no ad showing".
        auto* ads = dynamic_cast<platform::PlaceholderAdNetwork*>(&platform::AdNetwork::Current());
        if (!ads) throw CommandError("ads: the placeholder network is not in use");
        const platform::AdScreen& screen = ads->Screen();
        // Stays null when no ad is on screen, so the key "ad" is in the result either way.
        ordered_json ad = nullptr;
        if (screen.showing)
            ad = {{"format", platform::AdFormatName(screen.format)},
                  {"unit", screen.unitId},
                  {"placement", screen.placement},
                  {"seconds_left", screen.secondsLeft},
                  {"can_close", screen.canClose},
                  {"reward_earned", screen.rewardEarned}};
        result["ad"] = ad;
        // The banner is reported apart from the ad above, as its own key, null when none is
        // visible.
        std::optional<platform::BannerView> banner = ads->VisibleBanner();
        result["banner"] =
            banner ? ordered_json{{"unit", banner->unitId}, {"placement", banner->placement}} : ordered_json(nullptr);
    });

    Driver::AddCommand("events", [](Driver&, const Driver::Arguments& a, ordered_json& result) {
        if (a.size() > 1) throw CommandError("usage: events [COUNT]");
        size_t count = 10;
        if (!a.empty()) {
            try {
                count = std::stoul(a[0]);
            } catch (const std::exception&) {
                // Reached when stoul finds no leading number or one too large for its type; its
                // own exception is replaced by one that names the argument.
                throw CommandError("COUNT must be a whole number, not '" + a[0] + "'");
            }
        }
        std::vector<std::string> lines = platform::EventLog::Lines();
        ordered_json events = ordered_json::array();
        // Takes the last lines, oldest first: 25 lines with a count of 10 start at index 15. With
        // 7 lines it starts at 0, since the unsigned subtraction would otherwise wrap round. Each
        // line has to be JSON by itself, or parse throws.
        for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
            events.push_back(ordered_json::parse(lines[i]));
        result["events"] = std::move(events);
    });

    Driver::AddCommand("notifications", [](Driver&, const Driver::Arguments& a, ordered_json& result) {
        if (!a.empty()) throw CommandError("usage: notifications");
        platform::Notifications& notifications = platform::Notifications::Current();
        // Goes out as a bare integer, so scripts that compare it depend on the numeric values of
        // the permission type.
        result["permission"] = static_cast<int>(notifications.Permission());
        ordered_json scheduled = ordered_json::array(), shown = ordered_json::array();
        for (const platform::Notification& n : notifications.Scheduled()) scheduled.push_back(NotificationJson(n));
        for (const platform::Notification& n : notifications.Shown()) shown.push_back(NotificationJson(n));
        result["scheduled"] = std::move(scheduled);
        result["shown"] = std::move(shown);
        // Holds a value only if there is a launch notification; otherwise "opened_from" is null.
        std::optional<platform::Notification> launch = notifications.LaunchNotification();
        result["opened_from"] = launch ? NotificationJson(*launch) : ordered_json(nullptr);
    });
    return true;
}();

}  // namespace
}  // namespace drive
