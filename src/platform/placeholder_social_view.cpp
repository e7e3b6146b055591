/*
 * Builds the placeholder social screen from its template and passes a click on its close button to
 * the current social service, which is left to close the overlay.
 */
#include "platform/placeholder_social_view.h"

#include "engine/content/builder.h"
#include "engine/content/fields.h"
#include "engine/content/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/selectable.h"
#include "platform/analytics.h"

namespace platform {

PlaceholderSocialView& PlaceholderSocialView::Create() {
    engine::SceneObject& root = engine::Instantiate(engine::Resources::Load<engine::Template>(kTemplate));
    engine::Scenes::Keep(root);
    auto* view = root.GetComponent<PlaceholderSocialView>();
    if (!view) throw engine::ContentError(kTemplate, ".", "", "the root has no PlaceholderSocialView");
    return *view;
}

void PlaceholderSocialView::Describe(engine::Fields& fields) {
    // Required, because OnCreate uses the button without a null check.
    fields.Required("close", _close);
}

void PlaceholderSocialView::OnCreate() {
    _close->Clicked.Add(this, &PlaceholderSocialView::OnCloseClicked);
}

void PlaceholderSocialView::OnCloseClicked() {
    // The view does not hide itself; it only asks the service.
    SocialEvents::Current().CloseOverlay();
}

}  // namespace platform
