/*
 * Keeps the enabled lights in the order they were enabled and copies the first one's values into a
 * frame's sun settings.
 */
#include "engine/render/light.h"

#include "engine/content/fields.h"
#include "engine/core/reset.h"

#include <algorithm>

namespace engine {

namespace {
const bool registered = OnAppReset(&Light::Reset);
}

void Light::Describe(Fields& fields) {
    fields.Optional("color", _color);
    fields.Optional("intensity", _intensity);
    fields.Optional("shadowStrength", _shadowStrength);
    fields.Optional("shadowBias", _shadowBias);
    fields.Optional("shadows", _shadows);
}

void Light::ApplyTo(SunSettings& sun) const {
    sun.direction = glm::normalize(Transform().Forward());
    sun.color = {_color.r, _color.g, _color.b};
    sun.intensity = _intensity;
    sun.shadowStrength = _shadowStrength;
    sun.shadowBias = _shadowBias;
    sun.shadows = _shadows;
}

Light* Light::Sun() {
    // When the front light is disabled the next one takes over; enabling the old one again puts it
    // at the back.
    return _enabled.empty() ? nullptr : _enabled.front();
}

void Light::OnEnable() {
    _enabled.push_back(this);
}

void Light::OnDisable() {
    std::erase(_enabled, this);
}

}  // namespace engine
