// The gradient sky with the sun.
precision highp float;
#include "frame.glsl"
in vec2 vClip;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vClip, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPos.xyz);
    fragColor = vec4(ToneMap(SkyColor(direction, true)), 1.0);
}
