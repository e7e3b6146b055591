/*
 * Gives graphics their shared defaults: content fields, a cached rectangle lookup and a hit test
 * against that rectangle.
 */
#include "engine/ui/graphic.h"

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Graphic::Describe(Fields& fields) {
    fields.Optional("color", _color);
    fields.Optional("raycastTarget", _raycastTarget);
    fields.Optional("outsideMask", _outsideMask);
}

RectTransform* Graphic::Rectangle() const {
    // A miss is looked up again on the next call, so a rectangle added later is found.
    RectTransform* rect = _rect.TryGet();
    if (!rect) {
        rect = GetComponent<RectTransform>();
        _rect = rect;
    }
    return rect;
}

bool Graphic::HitTest(Vec2 local) const {
    const RectTransform* rect = Rectangle();
    return rect && rect->LocalRect().Contains(local);
}

float Graphic::PreferredSize(int /*axis*/, float /*width*/) const {
    return -1;
}

}  // namespace engine
