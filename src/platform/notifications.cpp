/*
 * Keeps the notification schedule in memory and mirrors it to a JSON file that each save rewrites
 * whole. Construction loads that file and settles what came due in the meantime; after that
 * OnFrame, run from the engine's input step, delivers a pending permission answer and moves due
 * entries from the scheduled list to the shown one. Send works only once the permission is Allowed
 * and the channel registered, so callers request permission, let a frame pass and register the
 * channel first.
 */
#include "platform/notifications.h"

#include "engine/app.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {
namespace {

using nlohmann::json;

engine::Date Now() {
    return engine::App::UtcNow();
}

std::filesystem::path File() {
    return DataFolder::Path() / LocalNotifications::kFileName;
}

// The keys must match those NotificationFrom reads. The fire time is stored as raw ticks, an
// integer, so it comes back exactly.
json ToJson(const Notification& n) {
    return {{"id", n.id},
            {"channel", n.channel},
            {"title", n.title},
            {"text", n.text},
            {"small_icon", n.smallIcon},
            {"large_icon", n.largeIcon},
            {"color", {n.color.r, n.color.g, n.color.b, n.color.a}},
            {"fire_time", n.fireTime.ticks}};
}

// A missing id, channel or fire_time throws, and Load then gives up the whole file. The texts and
// icons fall back to empty and an absent colour to white, but a colour that is present needs four
// numbers.
Notification NotificationFrom(const json& j) {
    Notification n;
    n.id = j.at("id").get<int32_t>();
    n.channel = j.at("channel").get<std::string>();
    n.title = j.value("title", "");
    n.text = j.value("text", "");
    n.smallIcon = j.value("small_icon", "");
    n.largeIcon = j.value("large_icon", "");
    if (j.contains("color")) {
        const json& c = j.at("color");
        n.color = {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), c.at(3).get<float>()};
    }
    n.fireTime.ticks = j.at("fire_time").get<int64_t>();
    return n;
}

json ToJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", static_cast<int>(c.importance)},
            {"lights", c.lights},
            {"badge", c.badge}};
}

// Only the id is required. The fallback importance 3 is ChannelImportance::Default, and the other
// fallbacks match the struct's own defaults.
NotificationChannel ChannelFrom(const json& j) {
    NotificationChannel c;
    c.id = j.at("id").get<std::string>();
    c.name = j.value("name", "");
    c.description = j.value("description", "");
    c.importance = static_cast<ChannelImportance>(j.value("importance", 3));
    c.lights = j.value("lights", false);
    c.badge = j.value("badge", true);
    return c;
}

// Denied is left out on purpose of the check: after a plain refusal RequestPermission may ask
// again.
bool IsFinal(NotificationPermission permission) {
    return permission == NotificationPermission::Allowed || permission == NotificationPermission::DeniedForGood ||
           permission == NotificationPermission::Blocked;
}

// A function-local static is built on first use, so it is ready whatever order the static
// initialisers of other files run in.
std::unique_ptr<Notifications>& Installed() {
    static std::unique_ptr<Notifications> installed;
    return installed;
}

// After a reset the next Current() builds a new service, which reads the file and picks its launch
// notification afresh.
const bool registered = engine::OnAppReset([] { Installed().reset(); });

}  // namespace

// Without an installed service the first call creates the local one, so that call also loads the
// file and settles the launch notification.
Notifications& Notifications::Current() {
    (void)registered;
    if (!Installed()) Installed() = std::make_unique<LocalNotifications>();
    return *Installed();
}

// Destroys the previous service, so references obtained from Current() before this end here.
// Installing null makes the next Current() create the local service.
void Notifications::Install(std::unique_ptr<Notifications> service) {
    Installed() = std::move(service);
}

LocalNotifications::LocalNotifications() {
    Load();
    std::vector<Notification> due = TakeDue();
    // TakeDue sorts oldest first, so back() is the latest. With entries for 10:00 and 11:00 and a
    // start at 12:00, the 11:00 one becomes _launch and leaves the shown list, while the 10:00 one
    // stays shown. Arrived is not raised for either.
    if (!due.empty()) {
        _launch = due.back();
        std::erase_if(_shown, [&](const Notification& n) { return n.id == _launch->id; });
        Save();
    }
    engine::Frame::Input.Add(this, &LocalNotifications::OnFrame);
}

// The frame event holds a pointer to this object and would call into it after destruction.
LocalNotifications::~LocalNotifications() {
    engine::Frame::Input.RemoveAll(this);
}

// A file that can't be read leaves the member defaults: permission not requested and empty lists.
void LocalNotifications::Load() {
    FileSystem& files = FileSystem::Current();
    std::optional<std::string> text = files.Read(File());
    if (!text) return;
    try {
        json document = json::parse(*text);
        _permission = static_cast<NotificationPermission>(document.value("permission", 0));
        // The frame an answer is due at is not saved. With _answerFrame still -1, a loaded Pending
        // would be answered at the next OnFrame without a request.
        if (_permission == NotificationPermission::Pending) _permission = NotificationPermission::NotRequested;
        for (const json& channel : document.value("channels", json::array())) _channels.push_back(ChannelFrom(channel));
        for (const json& n : document.value("scheduled", json::array())) _scheduled.push_back(NotificationFrom(n));
        for (const json& n : document.value("shown", json::array())) _shown.push_back(NotificationFrom(n));
    } catch (const std::exception& error) {
        // Moved out of the way so that the next Save doesn't write over the unreadable contents.
        std::filesystem::path aside = File();
        aside += ".unreadable";
        files.Rename(File(), aside);
        engine::Log::Warning("{}: unreadable ({}); the schedule starts empty", File().string(), error.what());
        // The lists fill while parsing, so a bad entry under "shown" throws after the channels and
        // the schedule are already in. Clearing everything avoids running on half a file.
        _permission = NotificationPermission::NotRequested;
        _channels.clear();
        _scheduled.clear();
        _shown.clear();
    }
}

void LocalNotifications::Save() {
    json document = {{"permission", static_cast<int>(_permission == NotificationPermission::Pending
                                                         ? NotificationPermission::NotRequested
                                                         : _permission)},
                     {"channels", json::array()},
                     {"scheduled", json::array()},
                     {"shown", json::array()}};
    for (const NotificationChannel& channel : _channels) document["channels"].push_back(ToJson(channel));
    for (const Notification& n : _scheduled) document["scheduled"].push_back(ToJson(n));
    for (const Notification& n : _shown) document["shown"].push_back(ToJson(n));
    _saveNotice.Report(ReplaceFile(File(), document.dump(1)), File(),
                       "the notification schedule could not be saved; it is saved again with the next change",
                       "the notification schedule is saved again");
}

std::vector<Notification> LocalNotifications::TakeDue() {
    // Read once for both passes below: with a second reading, an entry coming due in between would
    // be erased without having been copied.
    engine::Date now = Now();
    std::vector<Notification> due;
    for (const Notification& n : _scheduled)
        if (n.fireTime <= now) due.push_back(n);
    if (due.empty()) return due;
    std::erase_if(_scheduled, [&](const Notification& n) { return n.fireTime <= now; });
    // Stable, so entries with equal fire times keep the order they were scheduled in.
    std::stable_sort(due.begin(), due.end(),
                     [](const Notification& a, const Notification& b) { return a.fireTime < b.fireTime; });
    for (const Notification& n : due) {
        // Keeps one shown entry per id, even when a loaded file has the same id in both lists.
        std::erase_if(_shown, [&](const Notification& shown) { return shown.id == n.id; });
        _shown.push_back(n);
    }
    return due;
}

// Saves before raising Arrived, so handlers find the lists already updated. They may call Send or
// Cancel, since the loop runs over a local copy.
void LocalNotifications::OnFrame() {
    bool changed = false;
    if (_permission == NotificationPermission::Pending && engine::Time::FrameCount() >= _answerFrame) {
        _permission = _answer;
        changed = true;
    }
    std::vector<Notification> due = TakeDue();
    if (changed || !due.empty()) Save();
    for (const Notification& n : due) Arrived.Raise(n);
}

// A request made in frame 10 is answered by OnFrame in frame 11. _answer is read only then, so
// changing it while the request is pending still counts. Nothing is saved here, because Pending is
// written as NotRequested anyway.
void LocalNotifications::RequestPermission() {
    if (IsFinal(_permission) || _permission == NotificationPermission::Pending) return;
    _permission = NotificationPermission::Pending;
    _answerFrame = engine::Time::FrameCount() + 1;
}

std::optional<NotificationChannel> LocalNotifications::Channel(std::string_view id) {
    for (const NotificationChannel& channel : _channels)
        if (channel.id == id) return channel;
    return std::nullopt;
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto found = std::find_if(_channels.begin(), _channels.end(),
                              [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (found != _channels.end())
        *found = channel;
    else
        _channels.push_back(channel);
    Save();
}

// Both checks come before any removal, so a refused call leaves an existing notification of the
// same id in place. A fire time in the past is accepted and comes due at the next OnFrame.
bool LocalNotifications::Send(const Notification& notification) {
    if (_permission != NotificationPermission::Allowed) {
        engine::Log::Warning("Notification {} not scheduled: notifications are not allowed", notification.id);
        return false;
    }
    if (!Channel(notification.channel)) {
        engine::Log::Warning("Notification {} not scheduled: no channel '{}' is registered", notification.id,
                             notification.channel);
        return false;
    }
    std::erase_if(_shown, [&](const Notification& n) { return n.id == notification.id; });
    std::erase_if(_scheduled, [&](const Notification& n) { return n.id == notification.id; });
    _scheduled.push_back(notification);
    Save();
    return true;
}

// Shown notifications are left alone, and an unknown id causes no write to the file.
void LocalNotifications::Cancel(int32_t id) {
    if (std::erase_if(_scheduled, [&](const Notification& n) { return n.id == id; })) Save();
}

void LocalNotifications::Dismiss(int32_t id) {
    if (std::erase_if(_shown, [&](const Notification& n) { return n.id == id; })) Save();
}

void LocalNotifications::CancelAll() {
    if (_scheduled.empty()) return;
    _scheduled.clear();
    Save();
}

void LocalNotifications::DismissAll() {
    if (_shown.empty()) return;
    _shown.clear();
    Save();
}

}  // namespace platform
