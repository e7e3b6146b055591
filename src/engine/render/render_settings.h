#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

enum class FogMode : std::uint8_t { Linear, Exponential, ExponentialSquared };

/// Distance fog toward a haze colour, and a haze that thickens below a height. Distances in metres.
struct FogSettings {
    bool enabled = true;
    glm::vec3 color{0.96f, 0.80f, 0.86f};
    FogMode mode = FogMode::Linear;
    float density = 0.01f;  ///< Per metre, for the exponential modes.
    float start = 35.0f;
    float end = 160.0f;
    float skyBlend = 0.6f;      ///< Share of the sky's own colour in the fog, 0 to 1, so that far things melt into it.
    float hazeHeight = -2.0f;   ///< Below this height things sink into the haze.
    float hazeFalloff = 0.07f;  ///< Thickening of the haze per metre below its height.
};

/// A gradient from the haze below the horizon, through the horizon, to the zenith.
struct SkySettings {
    glm::vec3 zenith{0.30f, 0.58f, 0.98f};
    glm::vec3 horizon{0.78f, 0.90f, 1.0f};
    glm::vec3 ground{0.98f, 0.78f, 0.86f};
    float sunGlow = 1.0f;  ///< Strength of the glow round the sun.
};

/// The one directional light.
struct SunSettings {
    glm::vec3 direction = glm::normalize(glm::vec3(-0.45f, -0.8f, 0.4f));  ///< The way the light travels.
    glm::vec3 color{1.0f, 0.95f, 0.86f};
    float intensity = 0.8f;
    bool shadows = true;
    float shadowStrength = 0.75f;  ///< 0 no shadow, 1 only sky light in the shade.
    float shadowBias = 0.04f;      ///< Metres along the normal that a lookup moves off its surface.
    float shadowDistance = 45.0f;  ///< Metres from the camera that shadows reach.

    /// Points the light along the +Z axis of Euler angles in degrees (applied Z, X, Y).
    void SetRotation(glm::vec3 eulerDegrees);
};

/// Light from all around: from the sky above, from the ground below, and a rim round silhouettes.
struct AmbientSettings {
    glm::vec3 sky{0.50f, 0.56f, 0.70f};
    glm::vec3 ground{0.42f, 0.35f, 0.38f};
    glm::vec3 rimColor{1.0f, 0.97f, 0.92f};
    float rimStrength = 0.45f;

    /// Sets a single ambient colour: the sky gets it, the ground a darker share.
    void SetColor(glm::vec3 color) {
        sky = color;
        ground = color * 0.7f;
    }
};

/// Everything about the world's light and air for one frame.
struct RenderSettings {
    SkySettings sky;
    FogSettings fog;
    SunSettings sun;
    AmbientSettings ambient;
};

}  // namespace engine
