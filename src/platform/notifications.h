#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "platform/file_system.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ChannelImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    ChannelImportance importance = ChannelImportance::Default;
    bool lights = false;
    bool badge = true;
};

struct Notification {
    int32_t id = 0;       ///< one notification per id
    std::string channel;  ///< the id of a registered channel
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    engine::Vec4 color{1, 1, 1, 1};
    engine::Date fireTime;  ///< UTC
};

enum class NotificationPermission {
    NotRequested = 0,
    Allowed = 1,
    Denied = 2,
    DeniedForGood = 3,
    Pending = 4,
    Blocked = 5,
};

/// Local notifications: channels, the user's permission, and a schedule where an id has one notification at most.
class Notifications {
public:
    virtual ~Notifications() = default;

    /// Asks the user unless the answer is already final; Permission() is Pending until it comes, at a later frame.
    virtual void RequestPermission() = 0;
    virtual NotificationPermission Permission() = 0;
    /// The registered channel of this id, if any.
    virtual std::optional<NotificationChannel> Channel(std::string_view id) = 0;
    /// Registers the channel, or updates the one of its id.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules the notification, replacing any scheduled or shown one of its id. False, with a warning, without
    /// permission or on a channel that is not registered.
    virtual bool Send(const Notification& notification) = 0;
    /// Removes the scheduled notification of this id.
    virtual void Cancel(int32_t id) = 0;
    /// Removes the shown notification of this id.
    virtual void Dismiss(int32_t id) = 0;
    virtual void CancelAll() = 0;
    virtual void DismissAll() = 0;
    virtual std::vector<Notification> Scheduled() = 0;
    virtual std::vector<Notification> Shown() = 0;
    /// The notification that opened the game, if it was opened from one.
    virtual std::optional<Notification> LaunchNotification() = 0;

    /// A scheduled notification came due while the game runs; it is now shown.
    engine::Event<Notification> Arrived;

    static Notifications& Current();
    static void Install(std::unique_ptr<Notifications> service);
};

/// The local service: the schedule lives in notifications.json in the data folder, saved at every change. When the
/// game starts (its first use in an App), the scheduled notifications whose time has come count as shown while it
/// was away, and the latest of them as the one the player tapped to open it. While the game runs, one that comes
/// due is shown and Arrived is raised, at the start of the frame. Times are the game's clock's.
class LocalNotifications final : public Notifications {
public:
    static constexpr const char* kFileName = "notifications.json";

    LocalNotifications();
    ~LocalNotifications() override;

    void RequestPermission() override;
    NotificationPermission Permission() override { return _permission; }
    std::optional<NotificationChannel> Channel(std::string_view id) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    bool Send(const Notification& notification) override;
    void Cancel(int32_t id) override;
    void Dismiss(int32_t id) override;
    void CancelAll() override;
    void DismissAll() override;
    std::vector<Notification> Scheduled() override { return _scheduled; }
    std::vector<Notification> Shown() override { return _shown; }
    std::optional<Notification> LaunchNotification() override { return _launch; }

    /// What the user answers to the next permission request. Default Allowed.
    void SetPermissionAnswer(NotificationPermission answer) { _answer = answer; }

private:
    void Load();
    void Save();
    void OnFrame();
    /// Moves every scheduled notification due by now to the shown ones, oldest first, and returns them.
    std::vector<Notification> TakeDue();

    NotificationPermission _permission = NotificationPermission::NotRequested;
    NotificationPermission _answer = NotificationPermission::Allowed;
    int64_t _answerFrame = -1;  ///< the frame whose start delivers a pending answer
    std::vector<NotificationChannel> _channels;
    std::vector<Notification> _scheduled;
    std::vector<Notification> _shown;
    std::optional<Notification> _launch;
    SaveNotice _saveNotice;
};

}  // namespace platform
