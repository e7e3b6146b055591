#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"

namespace levels {
class ControlPoint;
}

namespace data {

/// Marks the collider objects of a level's platform; `cp` is the control point it belongs to, set by that point.
class Platform final : public engine::Component {
public:
    engine::Ref<levels::ControlPoint> cp;
};

}  // namespace data
