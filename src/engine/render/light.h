#pragma once

#include "engine/core/math.h"
#include "engine/render/render_settings.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {

/// The sun: a directional light shining along its object's forward axis. The first enabled one lights the world.
class Light final : public Component {
public:
    void Describe(Fields& fields) override;

    Color LightColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    /// 0 casts no shadow, 1 leaves only sky light in the shade.
    float ShadowStrength() const { return _shadowStrength; }
    void SetShadowStrength(float strength) { _shadowStrength = strength; }
    /// Metres along the surface normal that a shadow lookup moves off its surface.
    float ShadowBias() const { return _shadowBias; }
    void SetShadowBias(float bias) { _shadowBias = bias; }
    bool Shadows() const { return _shadows; }
    void SetShadows(bool shadows) { _shadows = shadows; }

    /// Writes direction, colour and shadows into the sun of a frame's settings.
    void ApplyTo(SunSettings& sun) const;
    /// The light of the world, or null.
    static Light* Sun();
    static void Reset() { _enabled.clear(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color{1.0f, 0.95f, 0.86f, 1.0f};
    float _intensity = 0.8f;
    float _shadowStrength = 0.75f;
    float _shadowBias = 0.04f;
    bool _shadows = true;
    static inline std::vector<Light*> _enabled;
};

}  // namespace engine
