precision highp float;
#include "frame.glsl"

uniform sampler2D uMainTex;
uniform vec4 uMaterial;  // w: 1 takes fog

in vec2 vUV;
in vec4 vColor;
in vec3 vWorldPos;
out vec4 fragColor;

void main() {
    vec4 color = texture(uMainTex, vUV) * vColor;
    if (uMaterial.w > 0.5) color.a *= 1.0 - FogAmount(vWorldPos, length(vWorldPos - uCameraPos.xyz)) * 0.8;
    fragColor = vec4(ToneMap(color.rgb), color.a);
}
