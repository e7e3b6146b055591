/*
 * Holds the content and control types for local notifications. NotificationsData gathers the
 * notification and channel assets, and a NotificationData becomes an ILocalNotification through
 * CreateNotification, which can then be handed to ScheduleNotification.
 * LocalNotificationController is the scene component: it owns one ILocalNotificationsController
 * and a map of actions, and has handlers for focus, notification requests and finished level
 * generation. The interface separates that component from AndroidLocalNotificationsController,
 * which works with platform::Notification values. Assets are passed on as raw pointers that own
 * nothing, so they have to outlive the notifications and controllers that keep them.
 */
#pragma once

#include "data/level_meta_data.h"
#include "data/service_types.h"
#include "engine/content/asset.h"
#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"
#include "platform/notifications.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

/// A notification channel of the device, made in content.
class NotificationChannelData final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    // The text getters hand out references into the asset, so a caller that may outlive the asset
    // must copy the string.
    const std::string& Id() const { return id; }
    const std::string& ChannelName() const { return channelName; }
    const std::string& Description() const { return description; }
    platform::ChannelImportance Importance() const { return importance; }
    bool EnableLigths() const { return enableLigths; }
    bool ShowBadge() const { return showBadge; }

private:
    std::string id;
    std::string channelName;
    std::string description;
    platform::ChannelImportance importance = platform::ChannelImportance::Default;
    bool enableLigths = false;
    bool showBadge = true;
};

/// One notification the game can schedule.
class NotificationData final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    data::ENotificationType NotificationType() const { return notificationType; }
    const std::string& Title() const { return title; }
    const std::string& Message() const { return message; }
    int32_t NotificationId() const { return notificationId; }
    const std::string& SmallIcon() const { return smallIcon; }
    const std::string& LargeIcon() const { return largeIcon; }
    // Resolves the reference on each call and returns a pointer without ownership. Check it for
    // null before use.
    const NotificationChannelData* NotificationChannel() const { return notificationChannel.TryGet(); }
    const engine::Color& NotificationIconColor() const { return notificationIconColor; }
    /// Seconds from scheduling to display.
    uint32_t TriggerIntervalSec() const { return triggerIntervalSec; }

private:
    data::ENotificationType notificationType = data::ENotificationType::None;
    std::string title;
    std::string message;
    // Key for the lookup by id. Assets that leave it at 0 share that id, and the lookup then gives
    // the first in list order: with ids 0, 4, 0, a search for 0 ends at the first entry.
    int32_t notificationId = 0;
    std::string smallIcon;
    std::string largeIcon;
    engine::Ref<NotificationChannelData> notificationChannel;
    // Opaque white: all four components are at their full value of 1.
    engine::Color notificationIconColor{1, 1, 1, 1};
    // Unsigned, so a delay can't be negative: 0 asks for no wait, 7200 for two hours.
    uint32_t triggerIntervalSec = 0;
};

/// The game's notifications and channels.
class NotificationsData final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    const std::vector<engine::Ref<NotificationData>>& NotificationsDataList() const { return notificationsDataList; }
    const std::vector<engine::Ref<NotificationChannelData>>& NotificationChannelsList() const {
        return notificationChannelsList;
    }
    /// The first entry of the type (or id); null when there is none.
    const NotificationData* GetNotificationData(data::ENotificationType notificationType) const;
    // The argument's type picks the overload: an ENotificationType searches by kind, an int32_t by
    // NotificationId, so a plain number is not taken for a kind.
    const NotificationData* GetNotificationData(int32_t notificationId) const;

private:
    std::vector<engine::Ref<NotificationData>> notificationsDataList;
    std::vector<engine::Ref<NotificationChannelData>> notificationChannelsList;
};

// Read-only view of a notification that hides the platform's own type. CreateNotification gives it
// out as a unique_ptr to this interface, so the virtual destructor is what lets the derived object
// be destroyed through the base pointer.
class ILocalNotification {
public:
    virtual ~ILocalNotification() = default;
    virtual int32_t Id() const = 0;
    virtual std::string GroupId() const = 0;
    virtual engine::Date FireTime() const = 0;
};

/// What the game does when it was opened from a notification of one kind.
class INotificationAction {
public:
    // Needed because LocalNotificationController's map deletes its actions through this interface.
    virtual ~INotificationAction() = default;
    virtual void OpenedFromNotification() = 0;
};

/// Opens the islands with the passive-income panel in place of the lobby.
class PassiveIncomeNotification final : public INotificationAction {
public:
    void OpenedFromNotification() override;
};

/// One notification as the device holds it.
class AndroidLocalNotification final : public ILocalNotification {
public:
    // Takes over the platform value, while `data` is only pointed to and may be null, so test it
    // before reading from it.
    AndroidLocalNotification(platform::Notification platformNotification, const NotificationData* data)
        : PlatformNotification(std::move(platformNotification)), notificationData(data) {}

    int32_t Id() const override { return PlatformNotification.id; }
    // The channel string serves as the group, so notifications of one channel share a GroupId.
    std::string GroupId() const override { return PlatformNotification.channel; }
    engine::Date FireTime() const override { return PlatformNotification.fireTime; }
    std::string ToString() const;

    platform::Notification PlatformNotification;
    const NotificationData* notificationData = nullptr;  ///< none when made from the launch data
};

class ILocalNotificationsController {
public:
    virtual ~ILocalNotificationsController() = default;
    // A single slot, not an event list: a second assignment replaces the first listener. It is
    // empty until assigned, and calling an empty std::function throws std::bad_function_call, so
    // test it before the call.
    std::function<void()> OnInitialized;
    virtual bool IsOpenedFromNotification() const = 0;
    virtual bool AllowedCreateNotifications() const = 0;
    virtual void Init() = 0;
    // The caller owns the result. Creating and scheduling are two calls, and ScheduleNotification
    // only borrows the object through a const reference.
    virtual std::unique_ptr<ILocalNotification> CreateNotification(const NotificationData& notificationData) = 0;
    virtual void RequestPermission() = 0;
    virtual void ScheduleNotification(const ILocalNotification& notification) = 0;
    virtual void CancelNotification(int32_t notificationId) = 0;
    virtual void DismissNotification(int32_t notificationId) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    virtual const ILocalNotification* GetLastNotification(bool forceUpdate) = 0;
};

/// The game's side of the device's notification service (named after the mobile platform it was first made for).
class AndroidLocalNotificationsController final : public ILocalNotificationsController, public foundation::IUpdatable {
public:
    // In the initializer the outer `channels` is the member and the inner one the parameter. Code
    // added to the body would see the parameter, already emptied by the move, unless it writes
    // `this->channels`.
    explicit AndroidLocalNotificationsController(std::vector<const NotificationChannelData*> channels)
        : channels(std::move(channels)) {}
    ~AndroidLocalNotificationsController() override;

    /// Never raised; kept for listeners that wait for notifications arriving during play.
    engine::Event<const ILocalNotification&> NotificationReceived;

    bool IsOpenedFromNotification() const override { return _isOpenedFromNotification; }
    bool AllowedCreateNotifications() const override { return _allowedCreateNotifications; }
    void Init() override;
    std::unique_ptr<ILocalNotification> CreateNotification(const NotificationData& notificationData) override;
    void RequestPermission() override;
    void ScheduleNotification(const ILocalNotification& notification) override;
    void CancelNotification(int32_t notificationId) override;
    void DismissNotification(int32_t notificationId) override;
    void CancelAllScheduledNotifications() override;
    void DismissAllDisplayedNotifications() override;
    const ILocalNotification* GetLastNotification(bool forceUpdate) override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnArrived(platform::Notification notification);

    bool _isOpenedFromNotification = false;
    // Starts false, so AllowedCreateNotifications says no until the controller has set it.
    bool _allowedCreateNotifications = false;
    bool _waitingForPermission = false;
    // Held by value: resetting or reassigning the optional destroys or overwrites the
    // notification, so a pointer to it must not be kept across such a change.
    std::optional<AndroidLocalNotification> lastNotification;
    // Borrowed pointers: the vector does not delete the channels, which must stay alive as long as
    // the controller uses them.
    std::vector<const NotificationChannelData*> channels;
};

/// Schedules the game's local notifications and opens the passive income when the game was started from one.
class LocalNotificationController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    bool IsInitialized() const { return isInitialized; }
    // Null while no controller has been made. The component keeps ownership, so don't delete the
    // pointer or use it after the component is gone.
    ILocalNotificationsController* Controller() const { return notificationsController.get(); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnInitialized();
    void CheckLaunch();
    void OnApplicationFocus(bool focus);
    void OnCreateNotification(data::ENotificationType type);
    void OnLevelGenerationCompleted(data::LevelMetaData meta);

    engine::Ref<NotificationsData> notifications;
    // Members are destroyed in reverse order, so the controller goes before `notifications` does.
    // Keep this order, since the controller can hold raw channel pointers.
    std::unique_ptr<ILocalNotificationsController> notificationsController;
    // One action per type, owned by the map. Look types up with find: operator[] on a type without
    // an action would insert a null pointer.
    std::map<data::ENotificationType, std::unique_ptr<INotificationAction>> cachedActions;
    bool isInitialized = false;
};

}  // namespace services
