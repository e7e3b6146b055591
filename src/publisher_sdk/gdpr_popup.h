#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace publisher_sdk {

/// The older one-button consent popup: the app's icon and name, and an agree button that is remembered in the
/// shared preferences. The paged consent screens replaced it; a scene may still place it and call Ask.
class GDPR final : public engine::Component {
public:
    /// Raised when the player agrees.
    engine::Event<> OnCompleted;

    void Describe(engine::Fields& fields) override;
    /// Shows the popup.
    void Ask();
    /// True once a player has agreed on this device.
    static bool IsAlreadyAsked();

    /// The shared preference that remembers the answer.
    static constexpr const char* kPreferenceName = "GDPR";

private:
    void OnCreate() override;
    void Agree();

    engine::Ref<engine::Text> _appName;
    engine::Ref<engine::Image> _appIcon;
    engine::Ref<engine::Button> _agreeButton;
};

}  // namespace publisher_sdk
