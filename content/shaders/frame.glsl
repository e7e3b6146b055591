// Values shared by every program for one frame; the renderer fills them once.
layout(std140) uniform Frame {
    mat4 uViewProj;
    mat4 uLightViewProj;
    mat4 uInverseViewProj;
    vec4 uCameraPos;      // xyz: metres; w: seconds since start
    vec4 uCameraRight;    // xyz: the view's right, for billboards
    vec4 uCameraUp;       // xyz: the view's up
    vec4 uSunDir;         // xyz: toward the sun; w: shadow strength 0 to 1
    vec4 uSunColor;       // rgb: colour times intensity; w: 1 when shadows are on
    vec4 uAmbientSky;     // rgb: light from above
    vec4 uAmbientGround;  // rgb: light from below
    vec4 uRimColor;       // rgb: rim light colour times strength
    vec4 uSkyZenith;      // rgb; w: size of the sun's glow
    vec4 uSkyHorizon;     // rgb
    vec4 uSkyGround;      // rgb: the haze below the horizon
    vec4 uFogColor;       // rgb; w: mode (0 off, 1 linear, 2 exponential, 3 exponential squared)
    vec4 uFogParams;      // density, start, end (metres), share of the sky's colour in the fog
    vec4 uHazeParams;     // x: height below which haze thickens; y: thickening per metre
    vec4 uShadowParams;   // x: texel size; y: normal offset in metres; z, w: fade from and to (metres)
};

// Sky colour by the height of a direction alone, without the sun: the cheap form for fog.
vec3 SkyGradient(float y) {
    return y >= 0.0 ? mix(uSkyHorizon.rgb, uSkyZenith.rgb, sqrt(min(y * 1.15, 1.0)))
                    : mix(uSkyHorizon.rgb, uSkyGround.rgb, sqrt(min(-y * 2.2, 1.0)));
}

vec3 SkyColor(vec3 direction, bool withSun) {
    vec3 color = SkyGradient(direction.y);
    float toward = max(dot(direction, uSunDir.xyz), 0.0);
    float toward2 = toward * toward;
    color += uSunColor.rgb * (toward2 * toward2 * toward2) * 0.18 * uSkyZenith.w;
    if (withSun) color += uSunColor.rgb * smoothstep(0.9985, 0.9993, toward) * 1.2;
    return color;
}

float FogAmount(vec3 worldPos, float distance) {
    if (uFogColor.w < 0.5) return 0.0;
    float fog;
    if (uFogColor.w < 1.5) {
        fog = clamp((distance - uFogParams.y) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, 1.0);
    } else if (uFogColor.w < 2.5) {
        fog = 1.0 - exp(-uFogParams.x * distance);
    } else {
        float d = uFogParams.x * distance;
        fog = 1.0 - exp(-d * d);
    }
    float below = max(uHazeParams.x - worldPos.y, 0.0);
    float haze = 1.0 - exp(-below * uHazeParams.y);
    return 1.0 - (1.0 - fog) * (1.0 - haze);
}

// `height` is the y of the unit direction from the eye.
vec3 FogColor(float height) { return mix(uFogColor.rgb, SkyGradient(height), uFogParams.w); }

// A soft shoulder instead of a hard clip, so bright highlights keep their hue.
vec3 ToneMap(vec3 color) {
    vec3 over = max(color - 0.8, 0.0);
    return min(color, 0.8) + over / (1.0 + over * 2.5);
}
