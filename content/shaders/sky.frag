// The gradient sky with the sun.
precision highp float;
#include "frame.glsl"
in vec3 vDirection;
out vec4 fragColor;
void main() { fragColor = vec4(ToneMap(SkyColor(normalize(vDirection), true)), 1.0); }
