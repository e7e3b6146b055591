/*
 * Describes the view's `source`, which data may leave out.
 */
#include "engine/ui/scene_view.h"

#include "engine/content/fields.h"

namespace engine {

void SceneView::Describe(Fields& fields) {
    fields.Optional("source", _source);
}

}  // namespace engine
