precision mediump float;
uniform sampler2D uMainTex;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uMainTex, vUV) * vColor; }
