/*
 * Puts the text of a Hub::ShowNotification event on a single toast, where a newer message replaces
 * the one on display.
 */
#include "ui/screens/notification_screen.h"

#include "data/hub.h"
#include "engine/scene/scene_object.h"

namespace ui {

void NotificationScreen::Describe(engine::Fields& fields) {
    fields.Required("notificationTxt", notificationTxt);
    fields.Required("anim", anim);
}

void NotificationScreen::OnCreate() {
    data::Hub::ShowNotification.Add(this, &NotificationScreen::OnNotification);
    // Hides the object but keeps the subscription, through which OnNotification wakes it again.
    Owner().SetActive(false);
}

void NotificationScreen::OnDestroy() {
    data::Hub::ShowNotification.RemoveAll(this);
}

void NotificationScreen::OnNotification(const std::string& message) {
    notificationTxt->SetContent(message);
    if (!Owner().ActiveSelf()) Owner().SetActive(true);
    // Restarted, so a message that arrives in mid-animation gets a full run.
    anim->Restart();
}

}  // namespace ui
