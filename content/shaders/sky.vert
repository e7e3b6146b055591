// One triangle over the whole view, at the far plane.
precision highp float;
out vec2 vClip;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vClip = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
