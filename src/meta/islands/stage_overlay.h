#pragma once

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scene_view.h"

namespace meta {

/// Moves `stageObject`, a thing of the small world that `view` shows through its camera, to where `over` appears
/// on screen, keeping its distance in front of that camera. Nothing happens when the view shows no camera or has
/// no size yet.
void PlaceOver(engine::SceneObject& stageObject, const engine::SceneView& view, const engine::RectTransform& over);

}  // namespace meta
