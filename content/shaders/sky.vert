// One triangle over the whole view, at the far plane. The direction to the far plane is linear across the screen,
// so it is found at the corners and interpolated.
precision highp float;
#include "frame.glsl"
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(corner, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCameraPos.xyz;
    gl_Position = vec4(corner, 1.0, 1.0);
}
