// Colour times texture plus emission, with fog; for glows, beams and effects.
precision highp float;
#include "frame.glsl"
#include "dissolve.glsl"

uniform sampler2D uMainTex;
uniform vec4 uMaterial;  // w: 1 takes fog

in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vEmission;
in vec4 vFog;
#ifdef DISSOLVE
in vec2 vDissolve;
in vec3 vObjectPos;
#endif

out vec4 fragColor;

void main() {
#ifdef DISSOLVE
    vec3 edge = Dissolve(vDissolve, vObjectPos);
#else
    vec3 edge = vec3(0.0);
#endif
    vec4 color = texture(uMainTex, vUV) * vColor;
    color.rgb += vEmission + edge;
    float fog = vFog.a * uMaterial.w;
    color.rgb = mix(color.rgb, vFog.rgb, fog * 0.6);
    color.a *= 1.0 - fog * 0.8;
    fragColor = vec4(ToneMap(color.rgb), color.a);
}
