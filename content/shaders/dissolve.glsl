uniform vec4 uDissolveEdge;  // rgb: edge glow; w: edge width

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float ValueNoise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

// Discards the dissolved part of a surface; returns the glow of its edge. Only the dissolving variant calls it.
vec3 Dissolve(vec2 amounts, vec3 objectPos) {
    float amount = max(amounts.x, amounts.y);
    if (amount <= 0.0) return vec3(0.0);
    if (amount >= 1.0) discard;
    float noise = ValueNoise(objectPos * 5.0) * 0.65 + ValueNoise(objectPos * 13.0) * 0.35;
    float edge = noise - amount * 1.08;
    if (edge < 0.0) discard;
    return uDissolveEdge.rgb * (1.0 - smoothstep(0.0, uDissolveEdge.w, edge)) * 2.5;
}
