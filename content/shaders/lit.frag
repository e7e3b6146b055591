// Sun with soft shadows, hemisphere sky light, rim light and fog.
precision highp float;
precision lowp sampler2DShadow;
#include "frame.glsl"
#include "dissolve.glsl"

uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uMaterial;  // z: 1 receives shadows; w: 1 takes fog

in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vEmission;
in vec2 vSurface;  // gloss, rim
in vec4 vFog;
#ifdef DISSOLVE
in vec2 vDissolve;
in vec3 vObjectPos;
#endif

out vec4 fragColor;

float SunShadow(vec3 normal, float facing) {
    if (uSunColor.w < 0.5 || uMaterial.z < 0.5) return 1.0;
    vec3 offsetPos = vWorldPos + normal * uShadowParams.y * (1.0 - facing * 0.5);
    vec4 light = uLightViewProj * vec4(offsetPos, 1.0);
    vec3 coord = light.xyz / light.w * 0.5 + 0.5;
    if (coord.z >= 1.0 || any(lessThan(coord.xy, vec2(0.0))) || any(greaterThan(coord.xy, vec2(1.0)))) return 1.0;
    // Two filtered lookups, each blending four texels, give a soft edge at a tenth of the cost of many taps.
    float t = uShadowParams.x * 0.9;
    float lit = (texture(uShadowMap, coord + vec3(-t, t * 0.5, 0.0)) + texture(uShadowMap, coord + vec3(t, -t * 0.5, 0.0))) * 0.5;
    float distance = length(vWorldPos - uCameraPos.xyz);
    float fade = smoothstep(uShadowParams.z, uShadowParams.w, distance);
    return mix(lit, 1.0, fade);
}

void main() {
#ifdef DISSOLVE
    vec3 edge = Dissolve(vDissolve, vObjectPos);
#else
    vec3 edge = vec3(0.0);
#endif
    vec4 albedo = texture(uMainTex, vUV) * vColor;
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;
    vec3 toEye = normalize(uCameraPos.xyz - vWorldPos);
    vec3 toSun = uSunDir.xyz;
    float facing = dot(normal, toSun);
    float diffuse = clamp((facing + 0.25) / 1.25, 0.0, 1.0);
    float shadow = facing > 0.0 ? SunShadow(normal, facing) : 0.0;
    float sunLight = diffuse * mix(1.0, shadow, uSunDir.w);
    vec3 ambient = mix(uAmbientGround.rgb, uAmbientSky.rgb, normal.y * 0.5 + 0.5);
    vec3 halfway = normalize(toSun + toEye);
    // Powers by repeated squaring: the software rasteriser's pow() costs far more.
    float h = max(dot(normal, halfway), 0.0);
    float h8 = h * h;
    h8 *= h8;
    h8 *= h8;
    float h32 = h8 * h8;
    h32 *= h32;
    float specular = h32 * h8 * vSurface.x * shadow * 0.6;
    float grazing = 1.0 - max(dot(normal, toEye), 0.0);
    float rimAmount = grazing * grazing * grazing * vSurface.y * (0.55 + 0.45 * normal.y);
    vec3 color = albedo.rgb * (ambient + uSunColor.rgb * sunLight) + uSunColor.rgb * specular +
                 uRimColor.rgb * rimAmount + vEmission + edge;
    color = mix(color, vFog.rgb, vFog.a * uMaterial.w);
    fragColor = vec4(ToneMap(color), albedo.a);
}
