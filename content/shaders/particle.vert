// Camera-facing particles, one instance each.
precision highp float;
#include "frame.glsl"

layout(location = 0) in vec2 aCorner;
layout(location = 6) in vec4 iPositionSize;  // xyz: metres; w: size in metres
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iSpin;          // x: rotation in radians

out vec2 vUV;
out vec4 vColor;
out vec3 vWorldPos;

void main() {
    float c = cos(iSpin.x);
    float s = sin(iSpin.x);
    vec2 corner = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c) * iPositionSize.w;
    vec3 world = iPositionSize.xyz + uCameraRight.xyz * corner.x + uCameraUp.xyz * corner.y;
    vUV = aCorner + 0.5;
    vColor = iColor;
    vWorldPos = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
