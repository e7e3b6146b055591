/*
 * Converts a screen position into the small world behind a view: screen to a 0 to 1 place on the
 * view, then through the camera to a world point.
 */
#include "meta/islands/stage_overlay.h"

#include "engine/camera/camera.h"

#include <cmath>

namespace meta {

void PlaceOver(engine::SceneObject& stageObject, const engine::SceneView& view, const engine::RectTransform& over) {
    engine::SceneObject* source = view.Source();
    engine::Camera* camera = source ? source->GetComponent<engine::Camera>() : nullptr;
    const auto* viewRect = view.Owner().GetComponent<engine::RectTransform>();
    if (!camera || !viewRect) return;
    const engine::Rect area = viewRect->ScreenBounds();
    if (area.size.x < 1 || area.size.y < 1) return;
    // The view draws the camera's picture at the view's own size, so its aspect is the view's.
    camera->SetPixelSize({static_cast<int>(std::lround(area.size.x)), static_cast<int>(std::lround(area.size.y))});
    // With the view's corner at (100, 200), size 400 by 200 and a centre at (300, 250), this gives
    // (0.5, 0.25).
    const engine::Vec2 onView = (over.ScreenBounds().Center() - area.min) / area.size;
    const float depth = camera->WorldToViewportPoint(stageObject.Transform().Position()).z;
    stageObject.Transform().SetPosition(camera->ViewportToWorldPoint({onView.x, onView.y, depth}));
}

}  // namespace meta
