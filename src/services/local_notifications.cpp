/*
 * Schedules local notifications on request and reacts when the player opens the game from one. The
 * owner component builds a platform controller, which asks for permission and polls for the answer
 * in the update loop, then registers the channels and reads the launch notification. Its
 * OnInitialized callback lets the owner accept requests and check how the game was opened. A
 * launch from a notification is recorded in the profile at once, while its action waits until a
 * level has been generated.
 */
#include "services/local_notifications.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/app.h"
#include "engine/core/application.h"

#include <fmt/format.h>

namespace services {

// These strings are the keys in the stored data, so enableLigths must keep its spelling or
// existing data no longer matches it.
void NotificationChannelData::Describe(engine::Fields& fields) {
    fields.Required("id", id);
    fields.Optional("channelName", channelName);
    fields.Optional("description", description);
    fields.Optional("importance", importance);
    fields.Optional("enableLigths", enableLigths);
    fields.Optional("showBadge", showBadge);
}

// The type, id and channel are required because they drive the lookups and the sending; the
// remaining fields may be left out.
void NotificationData::Describe(engine::Fields& fields) {
    fields.Required("notificationType", notificationType);
    fields.Optional("title", title);
    fields.Optional("message", message);
    fields.Required("notificationId", notificationId);
    fields.Optional("smallIcon", smallIcon);
    fields.Optional("largeIcon", largeIcon);
    fields.Required("notificationChannel", notificationChannel);
    fields.Optional("notificationIconColor", notificationIconColor);
    fields.Optional("triggerIntervalSec", triggerIntervalSec);
}

void NotificationsData::Describe(engine::Fields& fields) {
    fields.Optional("notificationsDataList", notificationsDataList);
    fields.Optional("notificationChannelsList", notificationChannelsList);
}

// Returns the first match, so of two entries with the same type the later one is never used. Empty
// references are skipped, and null means that nothing matched.
const NotificationData* NotificationsData::GetNotificationData(data::ENotificationType notificationType) const {
    for (const engine::Ref<NotificationData>& entry : notificationsDataList)
        if (const NotificationData* data = entry.TryGet(); data && data->NotificationType() == notificationType)
            return data;
    return nullptr;
}

// Serves notifications that come back from the device, where the id is what links them to their
// entry.
const NotificationData* NotificationsData::GetNotificationData(int32_t notificationId) const {
    for (const engine::Ref<NotificationData>& entry : notificationsDataList)
        if (const NotificationData* data = entry.TryGet(); data && data->NotificationId() == notificationId)
            return data;
    return nullptr;
}

// The lobby is hidden first, then the islands are shown, and the passive income view is opened
// last.
void PassiveIncomeNotification::OpenedFromNotification() {
    data::Hub::ToggleLobby.Raise(false);
    data::Hub::ToggleIslandsMeta.Raise(true);
    data::Hub::TogglePassiveIncome.Raise(true);
}

std::string AndroidLocalNotification::ToString() const {
    return fmt::format("Id: {}, GroupId: {}, Fire time: {}, platform notification title: {}", Id(), GroupId(),
                       FireTime().ToUnixSeconds(), PlatformNotification.title);
}

// The controller is in the update loop just while the permission is pending, so it leaves the loop
// here only in that case. The Arrived handler must go too, or the platform would keep calling a
// destroyed object.
AndroidLocalNotificationsController::~AndroidLocalNotificationsController() {
    if (_waitingForPermission) foundation::StopUpdate(*this);
    platform::Notifications::Current().Arrived.RemoveAll(this);
}

void AndroidLocalNotificationsController::Init() {
    RequestPermission();
    platform::Notifications::Current().Arrived.Add(this, &AndroidLocalNotificationsController::OnArrived);
}

// A notification that arrives while this controller is listening is taken off the display at once.
void AndroidLocalNotificationsController::OnArrived(platform::Notification notification) {
    platform::Notifications::Current().Dismiss(notification.id);
}

void AndroidLocalNotificationsController::RequestPermission() {
    platform::Notifications::Current().RequestPermission();
    _waitingForPermission = true;
    foundation::StartUpdate(*this);
}

void AndroidLocalNotificationsController::OnSystemUpdate(float) {
    platform::Notifications& device = platform::Notifications::Current();
    platform::NotificationPermission status = device.Permission();
    // The player has not answered yet, so polling continues with the next update.
    if (status == platform::NotificationPermission::Pending) return;
    foundation::StopUpdate(*this);
    _waitingForPermission = false;
    // Any answer other than Allowed counts as a refusal.
    _allowedCreateNotifications = status == platform::NotificationPermission::Allowed;
    if (_allowedCreateNotifications) {
        for (const NotificationChannelData* channel : channels) {
            // Skips null channels and ids the device already knows, so edited settings of a
            // registered channel are not sent again under the same id.
            if (!channel || device.Channel(channel->Id())) continue;
            device.RegisterChannel({channel->Id(), channel->ChannelName(), channel->Description(),
                                    channel->Importance(), channel->EnableLigths(), channel->ShowBadge()});
        }
        // Must come before OnInitialized, whose handler asks whether the game was opened from a
        // notification.
        GetLastNotification(false);
    }
    // Called after a refusal as well; the handler reads AllowedCreateNotifications to tell the two
    // apart.
    if (OnInitialized) OnInitialized();
}

std::unique_ptr<ILocalNotification> AndroidLocalNotificationsController::CreateNotification(
    const NotificationData& notificationData) {
    platform::Notification notification;
    notification.id = notificationData.NotificationId();
    notification.title = notificationData.Title();
    notification.text = notificationData.Message();
    notification.smallIcon = notificationData.SmallIcon();
    notification.largeIcon = notificationData.LargeIcon();
    notification.color = notificationData.NotificationIconColor().ToVec4();
    // The interval counts from the creation of the notification, not from its sending: 3600
    // seconds at 12:00 UTC gives 13:00 UTC.
    notification.fireTime = engine::App::UtcNow().AddSeconds(double(notificationData.TriggerIntervalSec()));
    if (const NotificationChannelData* channel = notificationData.NotificationChannel())
        notification.channel = channel->Id();
    return std::make_unique<AndroidLocalNotification>(std::move(notification), &notificationData);
}

void AndroidLocalNotificationsController::ScheduleNotification(const ILocalNotification& notification) {
    // Accepts the notification type this controller creates; any other implementation is ignored.
    const auto* local = dynamic_cast<const AndroidLocalNotification*>(&notification);
    if (!local) return;
    platform::Notifications& device = platform::Notifications::Current();
    // A displayed or still pending notification with the same id is cleared first, so the new one
    // replaces it. Asking again for the same entry therefore restarts its wait.
    device.Dismiss(local->Id());
    device.Cancel(local->Id());
    device.Send(local->PlatformNotification);
}

void AndroidLocalNotificationsController::CancelNotification(int32_t notificationId) {
    platform::Notifications::Current().Cancel(notificationId);
}

void AndroidLocalNotificationsController::DismissNotification(int32_t notificationId) {
    platform::Notifications::Current().Dismiss(notificationId);
}

void AndroidLocalNotificationsController::CancelAllScheduledNotifications() {
    platform::Notifications::Current().CancelAll();
}

void AndroidLocalNotificationsController::DismissAllDisplayedNotifications() {
    platform::Notifications::Current().DismissAll();
}

// Reads the launch notification afresh. The returned pointer refers to a member that each call
// resets, so it must not be kept across calls; null means there was no launch notification.
const ILocalNotification* AndroidLocalNotificationsController::GetLastNotification(bool) {
    lastNotification.reset();
    _isOpenedFromNotification = false;
    if (std::optional<platform::Notification> launch = platform::Notifications::Current().LaunchNotification()) {
        _isOpenedFromNotification = true;
        // The device returns no link to the configured data, hence the null; the owner finds the
        // entry by id.
        lastNotification.emplace(std::move(*launch), nullptr);
    }
    return lastNotification ? &*lastNotification : nullptr;
}

void LocalNotificationController::Describe(engine::Fields& fields) {
    fields.Required("notifications", notifications);
}

void LocalNotificationController::OnCreate() {
    std::vector<const NotificationChannelData*> channels;
    if (const NotificationsData* data = notifications.TryGet())
        for (const engine::Ref<NotificationChannelData>& channel : data->NotificationChannelsList())
            channels.push_back(channel.TryGet());
    notificationsController = std::make_unique<AndroidLocalNotificationsController>(std::move(channels));
    isInitialized = false;
    // Set before Init, which starts the permission request that leads to this callback.
    notificationsController->OnInitialized = [this] { OnInitialized(); };
    // A type without an entry in this map opens the game with no further action.
    cachedActions[data::ENotificationType::PassiveIncome] = std::make_unique<PassiveIncomeNotification>();
    data::Hub::LocalNotifications::CreateNotification.Add(this, &LocalNotificationController::OnCreateNotification);
    engine::Application::FocusChanged.Add(this, &LocalNotificationController::OnApplicationFocus);
    data::Hub::LevelGenerationCompleted.Add(this, &LocalNotificationController::OnLevelGenerationCompleted);
    notificationsController->Init();
}

// FocusChanged belongs to the application and is removed separately from the hub events. The
// controller goes last, and its destructor ends any polling that could still call back into this
// component.
void LocalNotificationController::OnDestroy() {
    engine::Application::FocusChanged.RemoveAll(this);
    data::HubEventBase::RemoveAllOf(this);
    notificationsController.reset();
}

// After a refusal isInitialized stays false, so creation requests and focus changes are ignored.
void LocalNotificationController::OnInitialized() {
    isInitialized = notificationsController->AllowedCreateNotifications();
    if (isInitialized) CheckLaunch();
}

void LocalNotificationController::CheckLaunch() {
    if (notificationsController->IsOpenedFromNotification()) {
        data::PlayerProfile::SetOpenedFromPush(true);
        data::Hub::Analytics::PassiveIncomePushTapped.Raise();
    } else {
        data::PlayerProfile::SetOpenedFromPush(false);
        // An ordinary launch has no action waiting for the level, so the listener is dropped.
        data::Hub::LevelGenerationCompleted.RemoveAll(this);
    }
}

void LocalNotificationController::OnApplicationFocus(bool focus) {
    if (!focus || !isInitialized) return;
    // Refreshes the opened flag that CheckLaunch reads, so this order must stay.
    notificationsController->GetLastNotification(true);
    CheckLaunch();
}

void LocalNotificationController::OnCreateNotification(data::ENotificationType type) {
    const NotificationsData* data = notifications.TryGet();
    const NotificationData* entry = data ? data->GetNotificationData(type) : nullptr;
    // Requests made before the permission is granted are dropped, not queued, and so are types
    // without an entry.
    if (!isInitialized || !entry) return;
    std::unique_ptr<ILocalNotification> notification = notificationsController->CreateNotification(*entry);
    notificationsController->ScheduleNotification(*notification);
}

void LocalNotificationController::OnLevelGenerationCompleted(data::LevelMetaData) {
    // Returning before the removal keeps the listener in place, so a level generated while the
    // permission is pending does not use it up.
    if (!notificationsController->IsOpenedFromNotification()) return;
    // Removed before the action runs, so later levels do not open the screens again.
    data::Hub::LevelGenerationCompleted.RemoveAll(this);
    const ILocalNotification* notification = notificationsController->GetLastNotification(false);
    const NotificationsData* data = notifications.TryGet();
    // The launch id finds the entry, and the entry's type then finds the action; an id that is not
    // in the data ends here.
    const NotificationData* entry = notification && data ? data->GetNotificationData(notification->Id()) : nullptr;
    if (!entry) return;
    notificationsController->DismissNotification(entry->NotificationId());
    auto action = cachedActions.find(entry->NotificationType());
    if (action != cachedActions.end()) action->second->OpenedFromNotification();
}

}  // namespace services
