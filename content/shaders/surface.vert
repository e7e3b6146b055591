// Vertex stage of lit and unlit surfaces, rigid or skinned, and of the shadow pass. Drawn instanced.
precision highp float;
#include "frame.glsl"

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aBones;
layout(location = 5) in vec4 aWeights;
layout(location = 6) in vec4 iModel0;
layout(location = 7) in vec4 iModel1;
layout(location = 8) in vec4 iModel2;
layout(location = 9) in vec4 iModel3;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iMainTexST;
layout(location = 12) in vec4 iEmission;
layout(location = 13) in vec4 iParams;
layout(location = 14) in float aPart;

#ifdef SKINNED
uniform mat4 uBones[MAX_BONES];
#ifndef SHADOW_PASS
// When uPalette is 1, each range of the mesh takes its values from here in place of the instance's: colour;
// emission and gloss; rim.
uniform float uPalette;
uniform vec4 uParts[3 * MAX_PARTS];
#endif
#endif

#ifndef SHADOW_PASS
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vEmission;
out vec2 vSurface;  // gloss, rim
out vec4 vFog;  // rgb: the fog's colour toward this vertex; a: how much of it
#ifdef DISSOLVE
out vec2 vDissolve;
out vec3 vObjectPos;
#endif
#endif

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 position = vec4(aPosition, 1.0);
#ifdef SKINNED
    mat4 skin = uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y +
                uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
    position = skin * position;
#endif
    vec4 world = model * position;
#ifdef SHADOW_PASS
    gl_Position = uLightViewProj * world;
#else
    vec3 normal = aNormal;
#ifdef SKINNED
    normal = mat3(skin) * normal;
#endif
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vNormal = cofactor * normal;
    vWorldPos = world.xyz;
    vUV = aUV * iMainTexST.xy + iMainTexST.zw;
    vec4 color = iColor;
    vec3 emission = iEmission.rgb;
    vec2 surface = iParams.zw;
#ifdef SKINNED
    if (uPalette > 0.5) {
        int part = int(aPart) * 3;
        color = uParts[part];
        emission = uParts[part + 1].rgb;
        surface = vec2(uParts[part + 1].w, uParts[part + 2].x);
    }
#endif
    vColor = aColor * color;
    vEmission = emission;
    vSurface = surface;
#ifdef DISSOLVE
    vDissolve = iParams.xy;
    vObjectPos = aPosition;
#endif
    gl_Position = uViewProj * world;
    // Fog per vertex: far cheaper than per pixel, and surfaces are finely divided where fog changes fast.
    vec3 offset = world.xyz - uCameraPos.xyz;
    float distance = length(offset);
    float fog = FogAmount(world.xyz, distance);
    vFog = vec4(fog > 0.0 ? FogColor(offset.y / max(distance, 0.001)) : vec3(0.0), fog);
#endif
}
