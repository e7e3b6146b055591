#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace platform {

/// Draws the local social service's own screen: a plainly labelled placeholder card over every other canvas that
/// takes every touch while it is up, and a button that closes it.
class PlaceholderSocialView final : public engine::Component {
public:
    static constexpr const char* kTemplate = "templates/social/placeholder_social";

    /// Builds the view from its template, kept across scene loads. Throws ContentError when the template is broken.
    static PlaceholderSocialView& Create();

    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnCloseClicked();

    engine::Ref<engine::Button> _close;
};

}  // namespace platform
