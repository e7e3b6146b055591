/*
 * Draws a finished UI mesh with one shader program, going through its batches in order and
 * switching the stencil state between them. A frame on a new GL context creates the program and
 * buffers; each frame then uploads changed atlas rows, binds the fixed state, sends the mesh and
 * issues the draws. The GL names, the uploaded atlas generations and the failure flag share one
 * static state tied to that context. Scene view batches give control to outside handlers, so the
 * fixed state is bound again after them.
 */
#include "engine/ui/ui_renderer.h"

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/scene_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_system.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <array>
#include <cstddef>

namespace engine {
namespace {

// Positions arrive in screen pixels from the bottom left: on a screen 1000 wide, x = 750 becomes
// 750 / 1000 * 2 - 1 = 0.5. aParams holds raw bytes: x picks the texture, 0 to 3 for a sprite page
// and 4 for glyphs, while y and z are a glyph edge's threshold and extra softness, scaled here to
// 0..1. They are flat because a blend of two texture numbers would pick a wrong texture.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec3 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vParams = vec3(aParams.x, aParams.y / 255.0, aParams.z / 255.0);
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Sprites are premultiplied in the atlas; glyphs are a distance field, 0.5 at the edge, whose ramp is kept one
// screen pixel wide whatever the text's size.
const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uPage0;
uniform sampler2D uPage1;
uniform sampler2D uPage2;
uniform sampler2D uPage3;
uniform sampler2D uGlyphs;
uniform float uGlyphAtlasSize;
uniform float uFieldPerTexel;
uniform bool uShapeOnly;
in vec2 vUv;
in vec4 vColor;
flat in vec3 vParams;
out vec4 fragColor;
void main() {
    // The kind of texture is the same over a whole triangle, so derivatives inside each branch are well defined.
    int source = int(vParams.x + 0.5);
    vec4 tint = vec4(vColor.rgb * vColor.a, vColor.a);
    vec4 color;
    if (source == 4) {
        float field = texture(uGlyphs, vUv).r;
        vec2 footprint = fwidth(vUv) * uGlyphAtlasSize;
        float ramp = max(0.5 * max(footprint.x, footprint.y) * uFieldPerTexel, 0.002);
        float coverage = smoothstep(vParams.y - ramp - vParams.z, vParams.y + ramp, field);
        color = tint * coverage;
    } else if (source == 0) {
        color = texture(uPage0, vUv) * tint;
    } else if (source == 1) {
        color = texture(uPage1, vUv) * tint;
    } else if (source == 2) {
        color = texture(uPage2, vUv) * tint;
    } else {
        color = texture(uPage3, vUv) * tint;
    }
    if (uShapeOnly && color.a < 0.5) discard;
    fragColor = color;
}
)";

// The GL names mean something only in the context recorded beside them, so they are made and
// dropped together. Zero stands for an object not made yet.
struct GlState {
    void* context = nullptr;
    GLuint program = 0, vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLint screen = -1, shapeOnly = -1;
    std::array<GLuint, kUiSpritePages> pages{};
    std::array<uint64_t, kUiSpritePages> pageGenerations{};
    GLuint glyphs = 0;
    uint64_t glyphGeneration = 0;
    // Set when the shaders fail, so that they are not compiled again, and the error logged again,
    // every frame.
    bool broken = false;
};

GlState& State() {
    static GlState state;
    return state;
}

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("The UI's shader does not compile: {}", log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool Create(GlState& state) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) return false;
    state.program = glCreateProgram();
    glAttachShader(state.program, vertex);
    glAttachShader(state.program, fragment);
    glLinkProgram(state.program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(state.program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("The UI's shader program does not link");
        return false;
    }
    glUseProgram(state.program);
    state.screen = glGetUniformLocation(state.program, "uScreen");
    state.shapeOnly = glGetUniformLocation(state.program, "uShapeOnly");
    const char* samplers[] = {"uPage0", "uPage1", "uPage2", "uPage3", "uGlyphs"};
    // Sampler units are kept in the program, so one call each is enough. uGlyphs gets unit 4 and
    // BindState puts the glyph texture on unit kUiSpritePages, so that constant has to stay 4, in
    // step with the shader's page samplers.
    for (int i = 0; i < 5; ++i) glUniform1i(glGetUniformLocation(state.program, samplers[i]), i);
    glUniform1f(glGetUniformLocation(state.program, "uGlyphAtlasSize"), static_cast<float>(Font::kAtlasSize));
    // How much the distance field changes per atlas texel: 127 of 255 levels over kFieldSpread
    // texels, so a spread of 8 would give about 0.062. The shader multiplies it by the texels
    // under a screen pixel to size the edge's ramp.
    glUniform1f(glGetUniformLocation(state.program, "uFieldPerTexel"), 127.0f / 255.0f / Font::kFieldSpread);

    glGenVertexArrays(1, &state.vao);
    glGenBuffers(1, &state.vertexBuffer);
    glGenBuffers(1, &state.indexBuffer);
    // The vertex array records the attribute layout and the index buffer, so a frame binds only
    // this object. Each glVertexAttribPointer captures the current GL_ARRAY_BUFFER, which
    // therefore has to be bound before it.
    glBindVertexArray(state.vao);
    glBindBuffer(GL_ARRAY_BUFFER, state.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state.indexBuffer);
    auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    // Not normalised, unlike the colour: these bytes reach the shader as 0..255, which keeps the
    // texture number whole.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, texture)));
    glBindVertexArray(0);
    return true;
}

GLuint NewTexture(GLenum format, int size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL's default minifying filter needs mipmaps; with this single level the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, size, size, 0, format, GL_UNSIGNED_BYTE,
                 nullptr);
    return texture;
}

/// Sends the rows that changed since the last frame, or everything after the atlas was emptied.
template <class Atlas>
void Upload(GLuint texture, GLenum format, int size, int bytesPerPixel, Atlas& atlas, bool everything) {
    if (everything) {
        atlas.dirtyLow = 0;
        atlas.dirtyHigh = size;
    }
    if (atlas.dirtyLow >= atlas.dirtyHigh) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Whole rows are sent, from dirtyLow up to but not including dirtyHigh. Rows 100 to 130 of an
    // RGBA page 1024 wide are 30 rows from byte 100 * 1024 * 4 = 409600.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, atlas.dirtyLow, size, atlas.dirtyHigh - atlas.dirtyLow, format,
                    GL_UNSIGNED_BYTE, atlas.pixels.data() + static_cast<size_t>(atlas.dirtyLow) * size * bytesPerPixel);
    atlas.dirtyLow = atlas.dirtyHigh = 0;
}

void UploadAtlases(GlState& state) {
    for (int i = 0; i < SpriteAtlas::PageCount(); ++i) {
        // A new texture has undefined contents, so it needs the full page even when the atlas
        // reports no changed rows.
        bool fresh = !state.pages[i];
        if (fresh) state.pages[i] = NewTexture(GL_RGBA, SpriteAtlas::kPageSize);
        bool everything = fresh || state.pageGenerations[i] != SpriteAtlas::Generation();
        state.pageGenerations[i] = SpriteAtlas::Generation();
        Upload(state.pages[i], GL_RGBA, SpriteAtlas::kPageSize, 4, SpriteAtlas::PageAt(i), everything);
    }
    Font::Atlas& glyphs = Font::Default().GlyphAtlas();
    bool fresh = !state.glyphs;
    if (fresh) state.glyphs = NewTexture(GL_RED, Font::kAtlasSize);
    bool everything = fresh || state.glyphGeneration != glyphs.generation;
    state.glyphGeneration = glyphs.generation;
    Upload(state.glyphs, GL_RED, Font::kAtlasSize, 1, glyphs, everything);
}

void BindState(GlState& state, Vec2 screen) {
    glUseProgram(state.program);
    glBindVertexArray(state.vao);
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glUniform2f(state.screen, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Colours are already multiplied by their alpha, so the source factor is one. White at alpha
    // 0.5 arrives as 0.5 and stays 0.5 over black; GL_SRC_ALPHA would darken it to 0.25.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (int i = 0; i < kUiSpritePages; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        // Units of pages not made yet get the first page, which replaces whatever other code left
        // bound there.
        glBindTexture(GL_TEXTURE_2D, state.pages[i] ? state.pages[i] : state.pages[0]);
    }
    glActiveTexture(GL_TEXTURE0 + kUiSpritePages);
    glBindTexture(GL_TEXTURE_2D, state.glyphs);
    glActiveTexture(GL_TEXTURE0);
}

// Objects may be deleted only while the context that owns them is current, since in another one
// the same numbers can name unrelated objects. Otherwise the names are just dropped.
void Forget(GlState& state, bool deleteObjects) {
    if (deleteObjects) {
        if (state.program) glDeleteProgram(state.program);
        if (state.vao) glDeleteVertexArrays(1, &state.vao);
        if (state.vertexBuffer) glDeleteBuffers(1, &state.vertexBuffer);
        if (state.indexBuffer) glDeleteBuffers(1, &state.indexBuffer);
        for (GLuint& page : state.pages)
            if (page) glDeleteTextures(1, &page);
        if (state.glyphs) glDeleteTextures(1, &state.glyphs);
    }
    state = {};
}

}  // namespace

bool UiRenderer::HasContext() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

void UiRenderer::Render(const UiMesh& mesh, const std::vector<UiBatch>& batches, Vec2 screen, UiStats& stats) {
    GlState& state = State();
    void* context = SDL_GL_GetCurrentContext();
    if (!context || screen.x < 1 || screen.y < 1) return;
    if (state.context != context) {
        Forget(state, false);
        state.context = context;
        if (!Create(state)) state.broken = true;
    }
    // Leaving before the uploads keeps the atlases' changed rows pending for a later frame.
    if (state.broken || mesh.Vertices().empty()) return;

    UploadAtlases(state);
    BindState(state, screen);
    glBindBuffer(GL_ARRAY_BUFFER, state.vertexBuffer);
    // Both buffers get new storage under their old names, so the layout in the vertex array still
    // holds. The indices go to the buffer of the vertex array that BindState bound.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(UiVertex)),
                 mesh.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STREAM_DRAW);
    stats.vertices = static_cast<int>(mesh.Vertices().size());

    // Stencil values matter only between masks, so a frame without one saves the clear.
    bool masks = std::any_of(batches.begin(), batches.end(),
                             [](const UiBatch& batch) { return batch.kind == UiBatch::Kind::MaskIn; });
    if (masks) {
        glStencilMask(0xff);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    glDisable(GL_STENCIL_TEST);
    glUniform1i(state.shapeOnly, 0);

    auto draw = [&](const UiBatch& batch) {
        if (batch.indexCount == 0) return;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(batch.indexCount / 3);
    };
    for (const UiBatch& batch : batches) {
        switch (batch.kind) {
            case UiBatch::Kind::Draw:
                if (batch.depth == 0 && !batch.outside) {
                    glDisable(GL_STENCIL_TEST);
                } else {
                    glEnable(GL_STENCIL_TEST);
                    // Inside the masks around it a pixel holds exactly `depth`, as each mask adds
                    // one only where the value of the level above stood. A batch drawn outside
                    // takes the pixels with another value.
                    glStencilFunc(batch.outside ? GL_NOTEQUAL : GL_EQUAL, batch.depth, 0xff);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                }
                draw(batch);
                break;
            case UiBatch::Kind::MaskIn:
            case UiBatch::Kind::MaskOut:
                glEnable(GL_STENCIL_TEST);
                glStencilMask(0xff);
                // The test lets a pixel change once even where the shape's triangles overlap.
                // Entering at depth 0 raises 0 to 1, and a second triangle finds 1 and leaves it;
                // the matching MaskOut carries depth 1 and lowers it to 0. A nested mask goes from
                // 1 to 2 and back.
                glStencilFunc(GL_EQUAL, batch.depth, 0xff);
                glStencilOp(GL_KEEP, GL_KEEP, batch.kind == UiBatch::Kind::MaskIn ? GL_INCR : GL_DECR);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                // The shader now discards fragments with alpha below 0.5, so the transparent parts
                // of a sprite do not count as part of the mask.
                glUniform1i(state.shapeOnly, 1);
                draw(batch);
                glUniform1i(state.shapeOnly, 0);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                break;
            case UiBatch::Kind::View:
                if (SceneView* view = batch.view.TryGet()) {
                    SceneView::Drawing.Raise(*view);
                    // The handlers may leave another program, viewport, blending or textures set,
                    // and the batches that follow need these.
                    BindState(state, screen);
                    glBindBuffer(GL_ARRAY_BUFFER, state.vertexBuffer);
                }
                break;
        }
    }
    // Leave the state as the world's drawing expects it.
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

void UiRenderer::Reset() {
    GlState& state = State();
    Forget(state, state.context && state.context == SDL_GL_GetCurrentContext());
}

}  // namespace engine
