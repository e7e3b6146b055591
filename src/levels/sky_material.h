#pragma once

#include "engine/content/asset.h"
#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/render/render_settings.h"

namespace levels {

/// A level's sky: a gradient from the haze below the horizon to the zenith, with a glow round the sun.
class SkyMaterial final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override {
        fields.Required("zenith", _zenith);
        fields.Required("horizon", _horizon);
        fields.Required("ground", _ground);
        fields.Optional("sunGlow", _sunGlow);
    }

    void ApplyTo(engine::SkySettings& sky) const {
        sky.zenith = RGB(_zenith);
        sky.horizon = RGB(_horizon);
        sky.ground = RGB(_ground);
        sky.sunGlow = _sunGlow;
    }

private:
    static engine::Vec3 RGB(const engine::Color& c) { return {c.r, c.g, c.b}; }

    engine::Color _zenith{0.30f, 0.58f, 0.98f, 1.0f};
    engine::Color _horizon{0.78f, 0.90f, 1.0f, 1.0f};
    engine::Color _ground{0.98f, 0.78f, 0.86f, 1.0f};
    float _sunGlow = 1;
};

}  // namespace levels
