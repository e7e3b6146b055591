/*
 * Declares a toast component that is driven by its hub subscription alone and therefore has no
 * public method for showing a message.
 */
#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/text.h"

#include <string>

namespace ui {

/// A toast with the text of Hub::ShowNotification.
class NotificationScreen final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnNotification(const std::string& message);

    // Both references are required fields, and OnNotification uses them without a null test.
    engine::Ref<engine::Text> notificationTxt;
    engine::Ref<engine::TweenAnimation> anim;
};

}  // namespace ui
