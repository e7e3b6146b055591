/*
 * Queues a frame's draws and turns them into GL ES calls: the shadow map, opaque surfaces, sky,
 * then transparent surfaces and particles, after which the multisampled image is resolved into a
 * texture. BeginFrame or BeginView stores the camera and settings and empties the queues, the Draw
 * overloads cull and queue, and EndFrame or EndView batches, uploads and draws. Overlay quads
 * gather separately until FlushOverlay paints them on the resolved image, so that call belongs
 * after EndFrame, whose resolve overwrites the image. Queued items hold plain pointers to meshes,
 * materials and textures, which must live until the queue is drawn.
 */
#include "engine/render/renderer.h"

#include "engine/core/log.h"
#include "engine/render/display.h"
#include "engine/render/gl.h"
#include "engine/render/line_mesh.h"
#include "engine/render/model.h"
#include "engine/render/particle_simulation.h"
#include "engine/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

// Reads errors until GL reports none, because GL can hold several error flags and glGetError
// returns and clears one at a time. An error is reported at the first check after it happened, so
// the place named in the log is where it was noticed, and the cause lies somewhere between that
// check and the one before.
bool CheckGlErrors(std::string_view place) {
    bool clean = true;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        Log::Error("{}: GL error 0x{:04x}", place, unsigned(error));
        clean = false;
    }
    return clean;
}

// Turns the +Z axis by the rotation, so zero angles give a light that travels along (0, 0, 1). The
// result is normalised again to take out rounding from the rotation.
void SunSettings::SetRotation(glm::vec3 eulerDegrees) {
    direction = glm::normalize(EulerDegrees(eulerDegrees) * glm::vec3(0.0f, 0.0f, 1.0f));
}

namespace {

// Length of the bone array in the skinned programs, handed to the shaders as MAX_BONES. Draw cuts
// a longer pose to this many matrices, so that the upload never runs past the array.
constexpr int kMaxBones = 64;
/// A skinned figure whose bounding sphere spans less than this share of the view's height is drawn with its coarse
/// mesh: its facets are then under a pixel deep.
constexpr float kCoarseScreenShare = 0.3f;
/// Ranges of a skinned mesh that one draw can give their own material values.
constexpr std::uint32_t kMaxParts = 8;
// Marks an item without a palette. Zero cannot serve, since it is the offset of the frame's first
// palette.
constexpr std::uint32_t kNoPalette = ~0u;
// The uniform buffer binding point that ties the programs to the frame's values: BuildProgram
// points each program's Frame block at it, and the constructor attaches the buffer to it once.
constexpr GLuint kFrameBinding = 0;

/// The frame's shared values, laid out as std140 (every member a vec4 or mat4).
struct FrameBlock {
    // The struct is copied to the buffer as raw bytes, so its order and types must match the Frame
    // block in the shaders. Three matrices of 64 bytes and fifteen vectors of 16 make 432 bytes
    // without padding. A vec3 member would break the match, which is why spare values ride in the
    // w of the vectors.
    glm::mat4 viewProj;
    glm::mat4 lightViewProj;
    glm::mat4 inverseViewProj;
    // The w holds the seconds passed to BeginFrame.
    glm::vec4 cameraPos;
    glm::vec4 cameraRight;
    glm::vec4 cameraUp;
    // Points toward the light, the reverse of SunSettings::direction; w is the shadow strength,
    // held to 0 to 1.
    glm::vec4 sunDir;
    // Colour already multiplied by intensity; w is 1 when the sun's shadows are switched on, else
    // 0.
    glm::vec4 sunColor;
    glm::vec4 ambientSky;
    glm::vec4 ambientGround;
    glm::vec4 rimColor;
    // The w holds the strength of the sun's glow.
    glm::vec4 skyZenith;
    glm::vec4 skyHorizon;
    glm::vec4 skyGround;
    // The w selects the fog: 0 none, 1 linear, 2 exponential, 3 exponential squared.
    glm::vec4 fogColor;
    // Density, start, end and the share of sky colour, in that order.
    glm::vec4 fogParams;
    // Height of the haze, then its falloff, which is 0 while fog is disabled so that the haze goes
    // with it.
    glm::vec4 hazeParams;
    // Size of a shadow texel as a share of the map, the bias in metres, then 80% of the shadow's
    // reach and the full reach. All zero when shadows are off.
    glm::vec4 shadowParams;
};

/// Per-instance values of a mesh draw; locations 6 to 13 of the surface program. Params: dissolve amount and
/// value, gloss, rim.
struct InstanceData {
    // The columns of the world matrix. One vertex attribute holds at most four floats, so the
    // matrix takes four locations.
    glm::vec4 model[4];
    glm::vec4 color;
    glm::vec4 mainTexST;
    glm::vec4 emission;
    glm::vec4 params;
};

/// Per-instance values of a particle; locations 6 to 8 of the particle program.
struct ParticleInstance {
    // World position, with the particle's size in w.
    glm::vec4 positionSize;
    glm::vec4 color;
    // Only x is used, for the rotation; the rest pads the value to a vec4 so that the three
    // attributes sit 16 bytes apart.
    glm::vec4 spin;
};

// The order of the first eight is part of the program choice: ProgramFor computes the index as 0
// for lit or 2 for unlit, plus 1 when skinned, plus 4 when dissolving. An unlit, skinned,
// dissolving item gives 2 + 1 + 4 = 7, which is UnlitSkinnedDissolve. New programs can go after
// these eight but before Count, which sizes the array.
enum class ProgramId : std::uint8_t {
    Lit,
    LitSkinned,
    Unlit,
    UnlitSkinned,
    LitDissolve,
    LitSkinnedDissolve,
    UnlitDissolve,
    UnlitSkinnedDissolve,
    Shadow,
    ShadowSkinned,
    Sky,
    Particle,
    Overlay,
    Count
};

// A linked program and the places of its uniforms. GL answers -1 for a uniform that a program
// lacks or that its compiler dropped, so the code that sets them tests for that and one path can
// serve several programs.
struct Program {
    GLuint handle = 0;
    GLint mainTex = -1;
    GLint shadowMap = -1;
    GLint material = -1;
    GLint dissolveEdge = -1;
    GLint bones = -1;
    GLint palette = -1;
    GLint parts = -1;
};

// Tells what DrawItem::instance refers to: an entry of the frame's instances for a mesh, the first
// particle for particles.
enum class ItemKind : std::uint8_t { Mesh, Particles };

// One queued draw. It copies numbers but only points at the mesh, material and texture, so these
// must outlive the queue. The per-object values sit apart in the instances, which lets sorting
// move small items and indices only.
struct DrawItem {
    ItemKind kind = ItemKind::Mesh;
    // False for an object outside the view that is queued only because its shadow may fall into
    // it.
    bool inView = true;
    bool castsShadow = false;
    bool dissolving = false;  ///< Drawn with the dearer program that can cut the surface away.
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Texture* texture = nullptr;  ///< Replaces the material's main texture when set.
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t instance = 0;  ///< Into the frame's instances, or the first particle.
    std::uint32_t count = 1;     ///< Particles of a particle item.
    // Start of the pose in the frame's skins; -1 means a rigid mesh, and the choice of program
    // rests on that sign.
    std::int32_t skinOffset = -1;
    std::uint32_t skinCount = 0;
    // Kept beside the index range because it also picks the matching range of the coarse mesh and
    // the slot in a palette.
    std::uint32_t subMesh = 0;
    std::uint32_t palette = kNoPalette;  ///< Into the frame's palettes: a skinned figure's ranges drawn at once.
    std::uint32_t parts = 0;             ///< Ranges in the palette.
    // Distance of the bounds' centre along the camera's forward axis, negative behind it. It
    // orders the transparent queue.
    float depth = 0.0f;
};

/// A draw into the shadow map. The shadow shows no material, so the ranges of one object that follow each other in
/// its mesh cast as one, and equal rigid casters share one instanced draw.
struct ShadowCaster {
    const Mesh* mesh = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t instance = 0;  ///< Into the frame's instances.
    std::int32_t skinOffset = -1;
    std::uint32_t skinCount = 0;
    bool doubleSided = false;
};

// Opened as binary so that the text arrives byte for byte on every platform. A file that cannot be
// opened throws with its path.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw GraphicsError(fmt::format("{}: cannot open the shader", path.string()));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The source with each `#include "name"` line replaced by that file of the same folder.
std::string Preprocess(const std::filesystem::path& folder, const std::string& name, int depth = 0) {
    // Besides bounding honest nesting, this ends a file that includes itself: the first file is at
    // depth 0, depth 4 still passes and depth 5 throws.
    if (depth > 4) throw GraphicsError(fmt::format("{}: includes nest too deep", name));
    std::istringstream lines(ReadFile(folder / name));
    std::string out;
    std::string line;
    while (std::getline(lines, line)) {
        // Only a line that begins with exactly this text counts; an indented include goes through
        // to the shader compiler. The prefix is 10 characters long, so the name runs from index 10
        // to the next quote. For `#include "frame.glsl"` that quote is at 20, which leaves the 10
        // characters of the name.
        if (line.starts_with("#include \"")) {
            std::size_t end = line.find('"', 10);
            out += Preprocess(folder, line.substr(10, end - 10), depth + 1);
        } else {
            out += line;
            out += '\n';
        }
    }
    return out;
}

// Compiles one stage and returns a shader that the caller must delete. On failure the log is read
// before the shader is deleted, since the log goes with it, and is then thrown under the given
// name.
GLuint CompileStage(GLenum stage, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw GraphicsError(fmt::format("{}: does not compile: {}", name, log));
    }
    return shader;
}

Program BuildProgram(const std::filesystem::path& folder, const std::string& vertex, const std::string& fragment,
                     const std::string& defines) {
    // The version must be the first line GL sees, so the defines come after it and the shader
    // files themselves carry no version line.
    std::string header = "#version 300 es\n" + defines;
    std::string label = fmt::format("{} + {} [{}]", (folder / vertex).string(), fragment, defines);
    GLuint vs = CompileStage(GL_VERTEX_SHADER, header + Preprocess(folder, vertex), label);
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, header + Preprocess(folder, fragment), label);
    Program program;
    program.handle = glCreateProgram();
    glAttachShader(program.handle, vs);
    glAttachShader(program.handle, fs);
    glLinkProgram(program.handle);
    // An attached shader is only marked for deletion here; GL keeps it until the program itself is
    // deleted, so nothing else has to remember the stages.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.handle, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program.handle, sizeof log, nullptr, log);
        glDeleteProgram(program.handle);
        throw GraphicsError(fmt::format("{}: does not link: {}", label, log));
    }
    GLuint block = glGetUniformBlockIndex(program.handle, "Frame");
    // GL ES 3.0 shaders cannot state the binding in their source, so it is set here. A program
    // that does not use the block has no index and is passed over.
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program.handle, block, kFrameBinding);
    program.mainTex = glGetUniformLocation(program.handle, "uMainTex");
    program.shadowMap = glGetUniformLocation(program.handle, "uShadowMap");
    program.material = glGetUniformLocation(program.handle, "uMaterial");
    program.dissolveEdge = glGetUniformLocation(program.handle, "uDissolveEdge");
    program.bones = glGetUniformLocation(program.handle, "uBones");
    program.palette = glGetUniformLocation(program.handle, "uPalette");
    program.parts = glGetUniformLocation(program.handle, "uParts");
    // Sampler uniforms belong to the program and keep their values, so setting them once is
    // enough: the main texture reads unit 0 and the shadow map unit 1. glUniform acts on the
    // program in use, hence the call to glUseProgram first.
    glUseProgram(program.handle);
    if (program.mainTex >= 0) glUniform1i(program.mainTex, 0);
    if (program.shadowMap >= 0) glUniform1i(program.shadowMap, 1);
    return program;
}

glm::vec4 Widen(glm::vec3 v, float w) {
    return {v, w};
}

}  // namespace

// The GL objects, which last as long as the renderer, and the queues, which are emptied but keep
// their memory from frame to frame. Code that adds a queue must clear it in BeginFrame, or in
// DrawQueued if it is built there.
struct Renderer::Impl {
    std::array<Program, std::size_t(ProgramId::Count)> programs{};
    GLuint frameBuffer = 0;  ///< The uniform buffer of FrameBlock.
    GLuint instanceBuffer = 0;
    std::size_t instanceCapacity = 0;
    GLuint particleBuffer = 0;
    std::size_t particleCapacity = 0;
    GLuint quadBuffer = 0;
    GLuint particleVertexArray = 0;
    GLuint emptyVertexArray = 0;

    // The frame is drawn into these multisampled buffers, which shaders cannot sample, and then
    // resolved into the single-sampled set below.
    GLuint msaaFramebuffer = 0;
    GLuint msaaColor = 0;
    GLuint msaaDepth = 0;
    GLuint resolveFramebuffer = 0;
    GLuint resolveColor = 0;
    GLuint resolveDepth = 0;
    GLuint shadowFramebuffer = 0;
    GLuint shadowTexture = 0;
    int shadowSize = 2048;

    // Bound when neither the item nor its material has a texture, so that shaders can sample and
    // multiply without a special case.
    Texture white;
    FrameBlock block{};
    CameraView camera;
    RenderSettings settings;
    // Set by FitShadow from the sun's settings. While false, the shadow frustum is left over from
    // an earlier frame and must not be consulted.
    bool shadowsOn = false;
    Frustum shadowFrustum;
    glm::ivec4 viewport{0};  ///< Of the view being drawn into the resolved image.
    glm::ivec4 viewClip{0};

    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    // Indices into `opaque` in drawing order.
    std::vector<std::uint32_t> order;
    std::vector<InstanceData> instances;  ///< As submitted.
    std::vector<InstanceData> upload;     ///< In drawing order.
    std::vector<ParticleInstance> particles;
    std::vector<glm::mat4> skins;
    std::vector<ShadowCaster> casters;
    std::vector<glm::vec4> palettes;            ///< Three values per range of each merged figure draw.
    const glm::mat4* lastSkinSource = nullptr;  ///< The pose whose copy ends `skins`, shared by a figure's ranges.

    // Neighbouring quads that share a texture and a clip and so make one draw call.
    struct OverlayRun {
        const Texture* texture;
        std::optional<glm::ivec4> clip;
        std::uint32_t firstQuad;
        std::uint32_t quads;
    };
    std::vector<OverlayVertex> overlayVertices;
    std::vector<OverlayRun> overlayRuns;
    // The clip given to quads added from now on; no value means no clipping.
    std::optional<glm::ivec4> overlayClip;
    GLuint overlayBuffer = 0;
    GLuint overlayIndices = 0;
    GLuint overlayVertexArray = 0;
    std::size_t overlayCapacity = 0;  ///< Quads.
    GLint overlayScreen = -1;
    void GrowOverlay(std::size_t quads);

    void BuildTargets(glm::ivec2 size, int samples);
    void ReleaseTargets();
    void PrepareVertexArray(const Mesh& mesh);
    void PointInstances(std::size_t first);
    void UseMaterial(const Program& program, const Material& material, const Texture* texture = nullptr);
    const Program& ProgramFor(const DrawItem& item) const;
    void FitShadow();
    void CollectCasters();
    void MergeFigures();
    /// How much of the view's height a box's bounding sphere spans; more than 1 when it is about the camera.
    float ScreenShare(const Bounds& bounds) const;
    std::int32_t AddSkin(std::span<const glm::mat4> skin, std::uint32_t count);
};

// Makes room for at least this many quads and at least doubles when it grows, so a slowly rising
// count does not reallocate each time: with room for 512, asking for 600 gives 1024 and asking for
// 3000 gives 3000. The vertex storage is replaced and its contents are lost, so FlushOverlay calls
// this before it uploads.
void Renderer::Impl::GrowOverlay(std::size_t quads) {
    if (quads <= overlayCapacity) return;
    overlayCapacity = glm::max(quads, overlayCapacity * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(overlayCapacity * 6);
    // Four corners become two triangles that share the diagonal from corner 0 to corner 2; quad 2
    // gives 8, 9, 10 and 8, 10, 11. The pattern never depends on the quads themselves, so it is
    // written only when the buffer grows.
    for (std::uint32_t q = 0; q < overlayCapacity; ++q)
        indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    // The index buffer's binding is stored in the bound vertex array, so the overlay's own must be
    // bound first; otherwise the binding would land in whichever one was current.
    glBindVertexArray(overlayVertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(overlayCapacity * 4 * sizeof(OverlayVertex)), nullptr, GL_STREAM_DRAW);
    glBindVertexArray(0);
}

// Builds both sets of images at one size, which the resolve at the end of a frame relies on. The
// old ones are released first, so whatever the resolved image showed is gone until something is
// drawn again. Throws if GL rejects either framebuffer.
void Renderer::Impl::BuildTargets(glm::ivec2 size, int samples) {
    ReleaseTargets();
    glGenRenderbuffers(1, &msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenFramebuffers(1, &msaaFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw GraphicsError(
            fmt::format("Renderer: the {}x{} image with {} samples cannot be drawn to", size.x, size.y, samples));

    glGenTextures(1, &resolveColor);
    glBindTexture(GL_TEXTURE_2D, resolveColor);
    // This storage cannot be resized, so a new size needs a new texture.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &resolveDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenFramebuffers(1, &resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolveDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw GraphicsError("Renderer: the resolved image cannot be drawn to");
}

// Works on a half-built or empty set too, as names of zero are skipped. Setting the names back to
// zero makes a second call harmless.
void Renderer::Impl::ReleaseTargets() {
    if (msaaFramebuffer) glDeleteFramebuffers(1, &msaaFramebuffer);
    if (resolveFramebuffer) glDeleteFramebuffers(1, &resolveFramebuffer);
    if (msaaColor) glDeleteRenderbuffers(1, &msaaColor);
    if (msaaDepth) glDeleteRenderbuffers(1, &msaaDepth);
    if (resolveDepth) glDeleteRenderbuffers(1, &resolveDepth);
    if (resolveColor) glDeleteTextures(1, &resolveColor);
    msaaFramebuffer = resolveFramebuffer = msaaColor = msaaDepth = resolveDepth = resolveColor = 0;
}

// Builds the mesh's vertex array at its first draw and stores it in the mesh, so later calls
// return at once. The const_cast is there because draws take meshes as const while this cached
// handle has to be written. The upload comes first, since the attribute pointers need the mesh's
// buffers.
void Renderer::Impl::PrepareVertexArray(const Mesh& mesh) {
    if (mesh._vertexArray) return;
    mesh.EnsureUploaded();
    auto& vertexArray = const_cast<Mesh&>(mesh)._vertexArray;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh._vertexBuffer);
    auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // The GL_TRUE scales bytes to 0 to 1, so 255 arrives as 1.0. Weights below are read the same
    // way, while bone and part numbers pass GL_FALSE so that a byte of 7 arrives as 7.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, bones)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, weights)));
    glEnableVertexAttribArray(14);
    glVertexAttribPointer(14, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, part)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh._indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
    for (GLuint location = 6; location <= 13; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    PointInstances(0);
}

// Makes instance 0 of the next draw read entry `first` of the buffer. GL ES 3.0 has no draw call
// that takes a base instance, so the pointers are moved instead. An entry is 128 bytes: with first
// = 10 the base is 1280, and location 7 starts at 1296. This changes the bound vertex array, so
// the mesh's own must be bound before the call.
void Renderer::Impl::PointInstances(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    auto stride = GLsizei(sizeof(InstanceData));
    std::size_t base = first * sizeof(InstanceData);
    for (GLuint i = 0; i < 8; ++i)
        glVertexAttribPointer(6 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + i * 16));
}

// Relies on the order of ProgramId. DrawQueued sorts by the same sum, so that draws of one program
// come together; the two must be changed as a pair.
const Program& Renderer::Impl::ProgramFor(const DrawItem& item) const {
    bool skinned = item.skinOffset >= 0;
    int id = (item.material->shader == ShaderKind::Lit ? 0 : 2) + (skinned ? 1 : 0) + (item.dissolving ? 4 : 0);
    return programs[std::size_t(id)];
}

// Sets the uniforms, texture, culling and blending of a material. The program must already be in
// use, as glUniform writes to the current one. A texture passed in wins over the material's, and
// the white one stands in when both are missing.
void Renderer::Impl::UseMaterial(const Program& program, const Material& material, const Texture* texture) {
    if (program.material >= 0)
        glUniform4f(program.material, material.gloss, material.rim, material.receiveShadows ? 1.0f : 0.0f,
                    material.fog ? 1.0f : 0.0f);
    // The width is kept above zero so that a shader can divide by it.
    if (program.dissolveEdge >= 0)
        glUniform4f(program.dissolveEdge, material.dissolveEdgeColor.r, material.dissolveEdgeColor.g,
                    material.dissolveEdgeColor.b, glm::max(material.dissolveEdgeWidth, 1e-3f));
    glActiveTexture(GL_TEXTURE0);
    if (!texture) texture = material.mainTexture;
    glBindTexture(GL_TEXTURE_2D, texture ? texture->Handle() : white.Handle());
    if (material.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    switch (material.blend) {
        case BlendMode::Opaque: glDisable(GL_BLEND); break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // Colour blends by source alpha, but alpha itself uses a factor of one: drawing at
            // alpha 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1, so the image stays opaque.
            // With the colour's factors it would fall to 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds the colour scaled by its alpha and leaves the alpha already in the image alone.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

// Returns where the pose starts in the frame's skins, copying it only if it is not already the
// last one there. The same address is not proof enough, because a caller may refill one buffer for
// its next figure, so the matrices are compared as well. The count must not exceed the span's
// length.
std::int32_t Renderer::Impl::AddSkin(std::span<const glm::mat4> skin, std::uint32_t count) {
    // A figure queues one draw per material with the same pose: keep one copy of it.
    if (lastSkinSource == skin.data() && count <= skins.size() &&
        std::equal(skin.begin(), skin.begin() + count, skins.end() - count))
        return std::int32_t(skins.size() - count);
    lastSkinSource = skin.data();
    skins.insert(skins.end(), skin.begin(), skin.begin() + count);
    return std::int32_t(skins.size() - count);
}

// Half the sphere over half the view's height at its depth. With a 60 degree field of view, a
// radius of 1 at depth 10 gives 1 / (10 * 0.577) = 0.17, under the 0.3 limit, so a skinned figure
// gets its coarse mesh; at depth 5 it gives 0.35 and keeps the full one.
float Renderer::Impl::ScreenShare(const Bounds& bounds) const {
    float radius = glm::length(bounds.Extents());
    if (camera.IsOrthographic()) return radius / glm::max(camera.OrthographicSize(), 1e-4f);
    float depth = glm::dot(bounds.Center() - camera.Position(), camera.Forward());
    // The sphere reaches the camera's plane or lies behind it, where the division would give a
    // huge, infinite or negative share. Two stands for larger than the view.
    if (depth <= radius) return 2.0f;
    return radius / (depth * glm::tan(glm::radians(camera.FieldOfView()) * 0.5f));
}

// Builds the shadow draws from the opaque queue. It must run before MergeFigures, since it looks
// up each range of the coarse mesh by its own submesh, and a merged item has kept only the number
// of its first.
void Renderer::Impl::CollectCasters() {
    casters.clear();
    if (!shadowsOn) return;
    // True when the item's range begins where the caster's ends, in the same mesh, pose and place.
    // A caster of indices 0 to 299 followed by a range that starts at 300 with 150 indices becomes
    // one caster of 450. Material colours play no part, but sidedness does, because it changes the
    // culling.
    const auto samePlace = [&](const ShadowCaster& caster, const DrawItem& item) {
        return caster.mesh == item.mesh && caster.firstIndex + caster.indexCount == item.firstIndex &&
               caster.skinOffset == item.skinOffset && caster.doubleSided == item.material->doubleSided &&
               std::equal(std::begin(instances[caster.instance].model), std::end(instances[caster.instance].model),
                          std::begin(instances[item.instance].model));
    };
    // Taken by value, because switching to the coarse mesh must affect the shadow alone and leave
    // the queued item as it is.
    for (DrawItem item : opaque) {
        if (!item.castsShadow) continue;
        // The shadow map's texels are coarser than the mesh's facets.
        const Mesh& coarse = item.mesh->Coarse();
        // A range that the coarse mesh does not have stays with the mesh already chosen for the
        // item.
        if (item.subMesh < coarse.SubMeshes().size()) {
            item.mesh = &coarse;
            item.firstIndex = coarse.SubMeshes()[item.subMesh].firstIndex;
            item.indexCount = coarse.SubMeshes()[item.subMesh].indexCount;
        }
        if (!casters.empty() && samePlace(casters.back(), item)) {
            casters.back().indexCount += item.indexCount;
            continue;
        }
        casters.push_back({item.mesh, item.firstIndex, item.indexCount, item.instance, item.skinOffset, item.skinCount,
                           item.material->doubleSided});
    }
    // Puts rigid casters first and equal ranges of one mesh side by side, so that the shadow pass
    // can draw each group as one instanced call. The instance number settles ties, which keeps the
    // order the same from run to run.
    std::sort(casters.begin(), casters.end(), [](const ShadowCaster& a, const ShadowCaster& b) {
        if ((a.skinOffset >= 0) != (b.skinOffset >= 0)) return a.skinOffset < 0;
        if (a.doubleSided != b.doubleSided) return !a.doubleSided;
        if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
        if (a.firstIndex != b.firstIndex) return a.firstIndex < b.firstIndex;
        if (a.indexCount != b.indexCount) return a.indexCount < b.indexCount;
        return a.instance < b.instance;
    });
}

// Compacts the opaque queue in place, so it must run before DrawQueued takes indices into it.
// Figures out of view are left apart, since they no longer take part in the colour pass.
void Renderer::Impl::MergeFigures() {
    // A skinned figure queues one draw per material, each with the same pose and place. Ranges that follow each
    // other and differ only in colour, emission, gloss and rim become one draw that reads those per range.
    palettes.clear();
    const auto textureOf = [](const DrawItem& item) {
        return item.texture ? item.texture : item.material->mainTexture;
    };
    // Compares with the first item for everything the merged draw takes from it alone, and with
    // the last one for being next in line. Anything new that a material sets as a uniform has to
    // be compared here too, or the later ranges would be drawn with the first one's value.
    const auto joins = [&](const DrawItem& first, const DrawItem& last, const DrawItem& next) {
        const Material& a = *first.material;
        const Material& b = *next.material;
        const InstanceData& x = instances[first.instance];
        const InstanceData& y = instances[next.instance];
        return next.inView && next.skinOffset == first.skinOffset && next.mesh == first.mesh &&
               next.subMesh == last.subMesh + 1 && next.subMesh < kMaxParts &&
               next.firstIndex == last.firstIndex + last.indexCount && next.dissolving == first.dissolving &&
               b.shader == a.shader && textureOf(next) == textureOf(first) && b.doubleSided == a.doubleSided &&
               b.receiveShadows == a.receiveShadows && b.fog == a.fog &&
               (!first.dissolving ||
                (b.dissolveEdgeColor == a.dissolveEdgeColor && b.dissolveEdgeWidth == a.dissolveEdgeWidth)) &&
               std::equal(std::begin(x.model), std::end(x.model), std::begin(y.model)) && x.mainTexST == y.mainTexST &&
               glm::vec2(x.params) == glm::vec2(y.params);
    };
    std::size_t kept = 0;
    for (std::size_t i = 0; i < opaque.size();) {
        DrawItem item = opaque[i];
        std::size_t next = i + 1;
        // Rigid meshes are left out: they gain more from instancing, and a palette belongs to a
        // single draw.
        if (item.skinOffset >= 0 && item.inView && item.subMesh < kMaxParts)
            while (next < opaque.size() && joins(item, opaque[next - 1], opaque[next])) ++next;
        if (next - i > 1) {
            item.palette = std::uint32_t(palettes.size());
            // Slots are numbered by submesh from 0, not from the first range merged. If ranges 2
            // to 4 join, parts is 5, fifteen vectors are added, and slots 0 and 1 stay zero
            // because no vertex in the draw refers to them.
            item.parts = opaque[next - 1].subMesh + 1;
            palettes.resize(palettes.size() + 3 * item.parts, glm::vec4(0.0f));
            for (std::size_t k = i; k < next; ++k) {
                const InstanceData& values = instances[opaque[k].instance];
                glm::vec4* part = &palettes[item.palette + 3 * opaque[k].subMesh];
                part[0] = values.color;
                // Packs gloss into the w of the emission, and rim into the x of the next vector;
                // the params hold them as z and w.
                part[1] = glm::vec4(glm::vec3(values.emission), values.params.z);
                part[2] = glm::vec4(values.params.w, 0.0f, 0.0f, 0.0f);
            }
            // From the start of the first range to the end of the last; the ranges touch, so
            // nothing foreign falls between.
            item.indexCount = opaque[next - 1].firstIndex + opaque[next - 1].indexCount - item.firstIndex;
        }
        // Never overtakes the reading position, because each step keeps one item and consumes at
        // least one.
        opaque[kept++] = item;
        i = next;
    }
    opaque.resize(kept);
}

// Places the sun's orthographic view round the part of the camera's view that gets shadows. It
// reads the camera and settings stored by BeginFrame, and returns early when shadows are off,
// leaving the neutral values that BeginFrame wrote into the block.
void Renderer::Impl::FitShadow() {
    const SunSettings& sun = settings.sun;
    shadowsOn = sun.shadows && sun.shadowStrength > 0.0f;
    if (!shadowsOn) return;
    float reach = glm::min(sun.shadowDistance, camera.FarClip());
    // A sphere round the slice of the view that gets shadows: its size does not change as the camera turns,
    // so the shadow's texels stay put.
    std::array<glm::vec3, 4> nearCorners = camera.FrustumCorners(camera.NearClip());
    std::array<glm::vec3, 4> farCorners = camera.FrustumCorners(reach);
    glm::vec3 center{0.0f};
    for (int i = 0; i < 4; ++i) center += nearCorners[std::size_t(i)] + farCorners[std::size_t(i)];
    center /= 8.0f;
    float radius = 0.0f;
    for (int i = 0; i < 4; ++i)
        radius = glm::max(radius, glm::max(glm::distance(center, nearCorners[std::size_t(i)]),
                                           glm::distance(center, farCorners[std::size_t(i)])));
    // Rounds up to the next half metre, so 23.2 becomes 23.5. Tiny changes of the computed radius
    // then do not alter the size of a texel, which would make shadow edges crawl.
    radius = glm::ceil(radius * 2.0f) * 0.5f;
    glm::vec3 toLight = -glm::normalize(sun.direction);
    // lookAt needs an up vector that is not parallel to the view, so a sun almost straight
    // overhead or below switches from Y to Z.
    glm::vec3 up = glm::abs(toLight.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // Moves the sun's eye 60 metres beyond the sphere so that things between the sun and the
    // visible slice still cast into it. With a radius of 20 the eye stands 80 away, the sphere
    // lies at depths 60 to 100, and the far plane is at 100.
    float back = radius + 60.0f;
    glm::mat4 view = glm::lookAt(center + toLight * back, center, up);
    glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, back + radius);
    glm::mat4 viewProj = projection * view;
    // Snap the projection to whole texels.
    glm::vec4 origin = viewProj * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // Clip space is 2 wide, so one unit covers half the map's texels. The world's origin is
    // rounded to a whole texel and the projection shifted by the difference: an origin at 10.4
    // texels moves by -0.4. Camera movement then shifts the map by whole texels and shadow edges
    // do not shimmer.
    float texels = float(shadowSize) * 0.5f;
    glm::vec2 snapped = glm::round(glm::vec2(origin) * texels) / texels;
    glm::mat4 snap = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f));
    viewProj = snap * viewProj;
    block.lightViewProj = viewProj;
    // Taken after the snap, so that culling of casters uses the very matrix they are drawn with.
    shadowFrustum = Frustum::FromViewProjection(viewProj);
    float texel = 1.0f / float(shadowSize);
    block.shadowParams = {texel, sun.shadowBias, reach * 0.8f, reach};
}

// Needs a current GL context, as it creates all lasting GL objects here. Building the programs
// comes first, so a broken shader throws before any buffer or image is made.
Renderer::Renderer(const std::filesystem::path& shaderFolder, const RendererOptions& options)
    : _impl(std::make_unique<Impl>()), _size(options.size) {
    Impl& impl = *_impl;
    struct Recipe {
        ProgramId id;
        const char* vertex;
        const char* fragment;
        const char* defines;
    };
    std::string bones =
        fmt::format("#define MAX_BONES {}\n#define MAX_PARTS {}\n#define SKINNED\n", kMaxBones, kMaxParts);
    // The prefix SKIN in the defines is a marker for this table and never reaches GLSL. The loop
    // below replaces its four characters with the lines in `bones`, so "SKIN#define DISSOLVE"
    // becomes the defines for MAX_BONES, MAX_PARTS and SKINNED, followed by DISSOLVE.
    const Recipe recipes[] = {
        {ProgramId::Lit, "surface.vert", "lit.frag", ""},
        {ProgramId::LitSkinned, "surface.vert", "lit.frag", "SKIN"},
        {ProgramId::Unlit, "surface.vert", "unlit.frag", ""},
        {ProgramId::UnlitSkinned, "surface.vert", "unlit.frag", "SKIN"},
        {ProgramId::LitDissolve, "surface.vert", "lit.frag", "#define DISSOLVE\n"},
        {ProgramId::LitSkinnedDissolve, "surface.vert", "lit.frag", "SKIN#define DISSOLVE\n"},
        {ProgramId::UnlitDissolve, "surface.vert", "unlit.frag", "#define DISSOLVE\n"},
        {ProgramId::UnlitSkinnedDissolve, "surface.vert", "unlit.frag", "SKIN#define DISSOLVE\n"},
        {ProgramId::Shadow, "surface.vert", "shadow.frag", "#define SHADOW_PASS\n"},
        {ProgramId::ShadowSkinned, "surface.vert", "shadow.frag", "SKIN#define SHADOW_PASS\n"},
        {ProgramId::Sky, "sky.vert", "sky.frag", ""},
        {ProgramId::Particle, "particle.vert", "particle.frag", ""},
        {ProgramId::Overlay, "overlay.vert", "overlay.frag", ""},
    };
    for (const Recipe& recipe : recipes) {
        std::string defines = recipe.defines;
        if (defines.starts_with("SKIN")) defines = bones + defines.substr(4);
        impl.programs[std::size_t(recipe.id)] = BuildProgram(shaderFolder, recipe.vertex, recipe.fragment, defines);
    }

    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for more samples than GL offers would make the storage call fail, so the wish is cut
    // to the limit; 1 is the least.
    _samples = glm::clamp(options.samples, 1, int(maxSamples));
    impl.shadowSize = options.shadowMapSize;

    glGenBuffers(1, &impl.frameBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, impl.frameBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
    // The binding refers to the buffer, not its contents, so the later glBufferSubData calls reach
    // the programs without binding it again.
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, impl.frameBuffer);

    glGenBuffers(1, &impl.instanceBuffer);
    impl.instanceCapacity = 1024;
    glBindBuffer(GL_ARRAY_BUFFER, impl.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(impl.instanceCapacity * sizeof(InstanceData)), nullptr, GL_STREAM_DRAW);

    // Corners in strip order: the four points make two triangles, centred on the origin with sides
    // of 1.
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenBuffers(1, &impl.quadBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, impl.quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glGenBuffers(1, &impl.particleBuffer);
    impl.particleCapacity = 2048;
    glBindBuffer(GL_ARRAY_BUFFER, impl.particleBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(impl.particleCapacity * sizeof(ParticleInstance)), nullptr,
                 GL_STREAM_DRAW);
    glGenVertexArrays(1, &impl.particleVertexArray);
    glBindVertexArray(impl.particleVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, impl.quadBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, impl.particleBuffer);
    // Only switches the attributes on; their pointers are set for each particle draw, since they
    // depend on its first particle.
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(6 + i);
        glVertexAttribDivisor(6 + i, 1);
    }
    // Holds no attributes. The sky is drawn with it, as its shader is given three vertices without
    // any data.
    glGenVertexArrays(1, &impl.emptyVertexArray);
    glGenVertexArrays(1, &impl.overlayVertexArray);
    glGenBuffers(1, &impl.overlayBuffer);
    glGenBuffers(1, &impl.overlayIndices);
    glBindVertexArray(impl.overlayVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, impl.overlayBuffer);
    auto overlayStride = GLsizei(sizeof(OverlayVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, overlayStride,
                          reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, overlayStride,
                          reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, overlayStride,
                          reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);
    impl.GrowOverlay(512);
    impl.overlayScreen = glGetUniformLocation(impl.programs[std::size_t(ProgramId::Overlay)].handle, "uScreen");
    impl.overlayVertices.reserve(512 * 4);
    impl.overlayRuns.reserve(256);

    glGenTextures(1, &impl.shadowTexture);
    glBindTexture(GL_TEXTURE_2D, impl.shadowTexture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, impl.shadowSize, impl.shadowSize);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups compare a depth with the stored one and return how much passes, rather than the
    // depth itself. Together with linear filtering this lets GL blend the results of neighbouring
    // texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &impl.shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, impl.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, impl.shadowTexture, 0);
    // The shadow framebuffer has depth alone, so colour writing and reading are switched off for
    // it.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw GraphicsError("Renderer: the shadow map cannot be drawn to");

    const std::uint8_t whitePixel[] = {255, 255, 255, 255};
    impl.white = Texture({1, 1}, whitePixel);
    impl.BuildTargets(_size, _samples);

    // Room set aside in advance so that ordinary frames do not allocate; larger ones still grow
    // the lists. The particles are the exception, as Draw stops at the capacity of their buffer.
    impl.opaque.reserve(4096);
    impl.transparent.reserve(1024);
    impl.order.reserve(4096);
    impl.instances.reserve(4096);
    impl.upload.reserve(4096);
    impl.particles.reserve(impl.particleCapacity);
    impl.skins.reserve(1024);
    impl.casters.reserve(4096);
    impl.palettes.reserve(3 * kMaxParts * 256);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckGlErrors("Renderer: set-up");
}

// Needs the GL context still current. Vertex arrays made for meshes are not deleted here, as their
// handles live in the meshes.
Renderer::~Renderer() {
    Impl& impl = *_impl;
    impl.ReleaseTargets();
    for (Program& program : impl.programs)
        if (program.handle) glDeleteProgram(program.handle);
    glDeleteBuffers(1, &impl.frameBuffer);
    glDeleteBuffers(1, &impl.instanceBuffer);
    glDeleteBuffers(1, &impl.particleBuffer);
    glDeleteBuffers(1, &impl.quadBuffer);
    glDeleteVertexArrays(1, &impl.particleVertexArray);
    glDeleteVertexArrays(1, &impl.emptyVertexArray);
    glDeleteVertexArrays(1, &impl.overlayVertexArray);
    glDeleteBuffers(1, &impl.overlayBuffer);
    glDeleteBuffers(1, &impl.overlayIndices);
    glDeleteFramebuffers(1, &impl.shadowFramebuffer);
    glDeleteTextures(1, &impl.shadowTexture);
}

// Sizes below 1 are raised to 1, so a minimised window does not ask for an empty image. An
// unchanged size returns early and keeps the current picture.
void Renderer::Resize(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    if (size == _size) return;
    _size = size;
    _impl->BuildTargets(_size, _samples);
}

const Texture& Renderer::WhiteTexture() const {
    return _impl->white;
}

// Starts an empty queue for one camera. The overlay's quads are not touched, so they may be
// gathered across several views. The camera and settings are copied, and the Draw calls that
// follow cull against them.
void Renderer::BeginFrame(const CameraView& camera, const RenderSettings& settings, float seconds) {
    Impl& impl = *_impl;
    impl.camera = camera;
    impl.settings = settings;
    impl.opaque.clear();
    impl.transparent.clear();
    impl.instances.clear();
    impl.particles.clear();
    impl.skins.clear();
    // The pose it refers to has just been cleared from the skins, so the link must go too.
    impl.lastSkinSource = nullptr;
    _stats = {};
    _frustum = camera.ViewFrustum();

    FrameBlock& block = impl.block;
    block.viewProj = camera.ViewProjectionMatrix();
    block.inverseViewProj = glm::inverse(block.viewProj);
    block.cameraPos = Widen(camera.Position(), seconds);
    block.cameraRight = Widen(camera.Right(), 0.0f);
    block.cameraUp = Widen(camera.Up(), 0.0f);
    const SunSettings& sun = settings.sun;
    block.sunDir = Widen(-glm::normalize(sun.direction), glm::clamp(sun.shadowStrength, 0.0f, 1.0f));
    block.sunColor = Widen(sun.color * sun.intensity, sun.shadows ? 1.0f : 0.0f);
    block.ambientSky = Widen(settings.ambient.sky, 0.0f);
    block.ambientGround = Widen(settings.ambient.ground, 0.0f);
    block.rimColor = Widen(settings.ambient.rimColor * settings.ambient.rimStrength, 0.0f);
    block.skyZenith = Widen(settings.sky.zenith, settings.sky.sunGlow);
    block.skyHorizon = Widen(settings.sky.horizon, 0.0f);
    block.skyGround = Widen(settings.sky.ground, 0.0f);
    const FogSettings& fog = settings.fog;
    float mode = !fog.enabled                       ? 0.0f
                 : fog.mode == FogMode::Linear      ? 1.0f
                 : fog.mode == FogMode::Exponential ? 2.0f
                                                    : 3.0f;
    block.fogColor = Widen(fog.color, mode);
    block.fogParams = {fog.density, fog.start, fog.end, glm::clamp(fog.skyBlend, 0.0f, 1.0f)};
    block.hazeParams = {fog.hazeHeight, fog.enabled ? fog.hazeFalloff : 0.0f, 0.0f, 0.0f};
    // Neutral shadow values, in case FitShadow finds shadows off and returns early. It writes into
    // the same block, so it has to come after these lines.
    block.lightViewProj = glm::mat4(1.0f);
    block.shadowParams = glm::vec4(0.0f);
    impl.FitShadow();
}

// Queues one range of a mesh and returns whether it is in view. An invalid mesh, a range number
// outside the mesh or an empty range queues nothing and is not counted as culled. The values and
// the pose are copied, while the mesh, material and texture are only pointed at.
bool Renderer::Draw(const Mesh& mesh, const Material& material, const glm::mat4& world, const DrawParams& params,
                    int subMesh) {
    Impl& impl = *_impl;
    const std::vector<SubMesh>& ranges = mesh.SubMeshes();
    if (!mesh.IsValid() || subMesh < 0 || std::size_t(subMesh) >= ranges.size() ||
        ranges[std::size_t(subMesh)].indexCount == 0)
        return false;
    Bounds bounds = params.worldBounds ? *params.worldBounds : mesh.LocalBounds().Transformed(world);
    bool inView = _frustum.Intersects(bounds);
    // An object beside the view can still throw its shadow into it, so a draw is dropped only when
    // both tests fail. Transparent materials do not cast.
    bool casts = impl.shadowsOn && params.castShadows && material.castShadows && !material.IsTransparent() &&
                 impl.shadowFrustum.Intersects(bounds);
    if (!inView && !casts) {
        ++_stats.culled;
        return false;
    }
    // Later sources win: the material's values, then the block for the whole object, then the
    // block for this range. A texture in the range's block replaces the object's only if it is
    // set.
    MaterialValues values = material.values;
    const Texture* texture = nullptr;
    if (params.properties) {
        params.properties->ApplyTo(values);
        texture = params.properties->MainTexture();
    }
    if (std::size_t(subMesh) < params.perMaterial.size() && params.perMaterial[std::size_t(subMesh)]) {
        const PropertyBlock& block = *params.perMaterial[std::size_t(subMesh)];
        block.ApplyTo(values);
        if (block.MainTexture()) texture = block.MainTexture();
    }
    InstanceData instance;
    for (int i = 0; i < 4; ++i) instance.model[i] = world[i];
    instance.color = values.baseColor;
    instance.mainTexST = values.mainTexST;
    instance.emission = Widen(values.emission, 0.0f);
    instance.params = {values.dissolveAmount, values.dissolveValue, material.gloss, material.rim};
    DrawItem item;
    item.inView = inView;
    item.castsShadow = casts;
    // Decided from the final values, after the blocks, so a property block alone can switch an
    // object to the dissolving program.
    item.dissolving = values.dissolveAmount > 0.0f || values.dissolveValue > 0.0f;
    item.mesh = &mesh;
    item.material = &material;
    item.texture = texture;
    item.subMesh = std::uint32_t(subMesh);
    item.firstIndex = ranges[std::size_t(subMesh)].firstIndex;
    item.indexCount = ranges[std::size_t(subMesh)].indexCount;
    // Only skinned figures change detail here, and only if the coarse mesh has this range. One
    // that is out of view is left as it is, because CollectCasters picks the coarse mesh for the
    // shadow anyway.
    if (!params.skin.empty() && inView && &mesh.Coarse() != &mesh &&
        std::size_t(subMesh) < mesh.Coarse().SubMeshes().size() && impl.ScreenShare(bounds) < kCoarseScreenShare) {
        item.mesh = &mesh.Coarse();
        item.firstIndex = item.mesh->SubMeshes()[std::size_t(subMesh)].firstIndex;
        item.indexCount = item.mesh->SubMeshes()[std::size_t(subMesh)].indexCount;
    }
    item.instance = std::uint32_t(impl.instances.size());
    if (!params.skin.empty()) {
        item.skinCount = std::uint32_t(glm::min(params.skin.size(), std::size_t(kMaxBones)));
        item.skinOffset = impl.AddSkin(params.skin, item.skinCount);
    }
    item.depth = glm::dot(bounds.Center() - impl.camera.Position(), impl.camera.Forward());
    impl.instances.push_back(instance);
    if (material.IsTransparent()) {
        // A transparent item reaches this point only when it is in view, because it cannot cast.
        // An opaque item may be here for its shadow alone.
        if (inView) impl.transparent.push_back(item);
    } else {
        impl.opaque.push_back(item);
    }
    if (inView) ++_stats.objects;
    return inView;
}

// Tests the whole model once and skips all its ranges when it can neither be seen nor cast, adding
// one cull per material to the statistics. Otherwise material i draws range i, and each range
// passes through the mesh overload's own tests. The result speaks for the model's bounds, not for
// the single ranges.
bool Renderer::Draw(const Model& model, const glm::mat4& world, const DrawParams& params) {
    Bounds bounds = params.worldBounds ? *params.worldBounds : model.LocalBounds().Transformed(world);
    bool inView = _frustum.Intersects(bounds);
    bool casts = _impl->shadowsOn && params.castShadows && _impl->shadowFrustum.Intersects(bounds);
    if (!inView && !casts) {
        _stats.culled += int(model.Materials().size());
        return false;
    }
    const std::vector<std::shared_ptr<Material>>& materials = model.Materials();
    for (std::size_t i = 0; i < materials.size(); ++i) Draw(model.GetMesh(), *materials[i], world, params, int(i));
    return inView;
}

// Queues the particles as one item, placed among the transparent draws by the centre of its
// bounds. The particles inside an item keep the order of the simulation. Returns false when
// nothing was queued.
bool Renderer::Draw(const ParticleSimulation& system, const Material& material) {
    Impl& impl = *_impl;
    if (system.ParticleCount() == 0) return false;
    Bounds bounds = system.WorldBounds();
    if (!_frustum.Intersects(bounds)) {
        ++_stats.culled;
        return false;
    }
    DrawItem item;
    item.kind = ItemKind::Particles;
    item.material = &material;
    item.instance = std::uint32_t(impl.particles.size());
    for (const Particle& particle : system.Particles()) {
        if (impl.particles.size() >= impl.particleCapacity) break;  // The frame's particle buffer is full.
        ParticleInstance instance;
        instance.positionSize = Widen(system.WorldPosition(particle), system.SizeOf(particle));
        instance.color = system.ColorOf(particle) * material.values.baseColor;
        instance.spin = {particle.rotation, 0.0f, 0.0f, 0.0f};
        impl.particles.push_back(instance);
    }
    item.count = std::uint32_t(impl.particles.size()) - item.instance;
    item.depth = glm::dot(bounds.Center() - impl.camera.Position(), impl.camera.Forward());
    // Happens when earlier systems have already filled the buffer: particles are left out rather
    // than the buffer grown.
    if (item.count == 0) return false;
    impl.transparent.push_back(item);
    ++_stats.objects;
    return true;
}

// Rebuilds the line's mesh for the current camera position, so it must be called after BeginFrame.
// The identity matrix means the points are taken as world positions. Fewer than two points, or no
// material, draws nothing.
bool Renderer::Draw(LineMesh& line) {
    if (!line.material || line.points.size() < 2) return false;
    line.Build(_impl->camera.Position());
    DrawParams params;
    params.properties = &line.properties;
    params.castShadows = false;
    return Draw(line.GetMesh(), *line.material, glm::mat4(1.0f), params);
}

// Like the line, but built without the camera and free to cast a shadow.
bool Renderer::Draw(TubeMesh& tube) {
    if (!tube.material || tube.points.size() < 2) return false;
    tube.Build();
    DrawParams params;
    params.properties = &tube.properties;
    return Draw(tube.GetMesh(), *tube.material, glm::mat4(1.0f), params);
}

// Starts a queue whose result goes into a rectangle of the resolved image. Both rectangles are x,
// y, width and height as GL counts them. End it with EndView; EndFrame would ignore the rectangles
// and redraw the whole image.
void Renderer::BeginView(const CameraView& camera, const RenderSettings& settings, glm::ivec4 viewport, glm::ivec4 clip,
                         float seconds) {
    BeginFrame(camera, settings, seconds);
    _impl->viewport = viewport;
    _impl->viewClip = clip;
}

const FrameStats& Renderer::EndFrame() {
    DrawQueued(false);
    return _stats;
}

const FrameStats& Renderer::EndView() {
    DrawQueued(true);
    return _stats;
}

// Draws the queue either as the main frame or into a view. Casters are collected before figures
// are merged, and both before the sort, because merging shortens the queue that the order refers
// to. The queues stay filled until the next BeginFrame.
void Renderer::DrawQueued(bool intoView) {
    Impl& impl = *_impl;
    auto& opaque = impl.opaque;
    impl.CollectCasters();
    impl.MergeFigures();

    // Opaque draws sorted so that equal mesh, range and material sit together and become one instanced draw;
    // draws only seen by the sun go last.
    impl.order.clear();
    for (std::uint32_t i = 0; i < opaque.size(); ++i) impl.order.push_back(i);
    auto programOf = [](const DrawItem& item) {
        return (item.material->shader == ShaderKind::Lit ? 0 : 2) + (item.skinOffset >= 0 ? 1 : 0) +
               (item.dissolving ? 4 : 0);
    };
    // Items in view come first, so the colour pass can stop at the first one that is not. After
    // that the costliest state changes weigh most, from the program down to the range. The index
    // settles ties, so equal draws keep the order in which they were queued.
    std::sort(impl.order.begin(), impl.order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const DrawItem& x = opaque[a];
        const DrawItem& y = opaque[b];
        if (x.inView != y.inView) return x.inView;
        if (programOf(x) != programOf(y)) return programOf(x) < programOf(y);
        if (x.material->Id() != y.material->Id()) return x.material->Id() < y.material->Id();
        if (x.texture != y.texture) return std::less<const Texture*>()(x.texture, y.texture);
        if (x.mesh->Id() != y.mesh->Id()) return x.mesh->Id() < y.mesh->Id();
        if (x.firstIndex != y.firstIndex) return x.firstIndex < y.firstIndex;
        return a < b;
    });
    // Blending is only right when what lies behind is already drawn, so the farthest goes first.
    std::sort(impl.transparent.begin(), impl.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

    // Instances in drawing order: the opaque ones, then the transparent ones.
    impl.upload.clear();
    // One buffer holds three stretches: opaque, transparent, shadow. With 5 opaque items, 2
    // transparent meshes and 3 casters, the bases are 0, 5 and 7. Entry i of the first stretch
    // belongs to order[i], and an instanced run reads neighbouring entries, so this layout must
    // follow the drawing order exactly.
    for (std::uint32_t index : impl.order) impl.upload.push_back(impl.instances[opaque[index].instance]);
    std::size_t transparentBase = impl.upload.size();
    for (const DrawItem& item : impl.transparent)
        if (item.kind == ItemKind::Mesh) impl.upload.push_back(impl.instances[item.instance]);
    std::size_t shadowBase = impl.upload.size();
    for (const ShadowCaster& caster : impl.casters) impl.upload.push_back(impl.instances[caster.instance]);
    glBindBuffer(GL_ARRAY_BUFFER, impl.instanceBuffer);
    // New storage under the same buffer name, so the vertex arrays that refer to it remain valid.
    if (impl.upload.size() > impl.instanceCapacity) {
        impl.instanceCapacity = glm::max(impl.upload.size(), impl.instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(impl.instanceCapacity * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (!impl.upload.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(impl.upload.size() * sizeof(InstanceData)), impl.upload.data());
    if (!impl.particles.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, impl.particleBuffer);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(impl.particles.size() * sizeof(ParticleInstance)),
                        impl.particles.data());
    }
    glBindBuffer(GL_UNIFORM_BUFFER, impl.frameBuffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameBlock), &impl.block);

    // Walks runs of opaque draws that can share one instanced draw.
    auto sameBatch = [&](const DrawItem& a, const DrawItem& b) {
        return a.skinOffset < 0 && b.skinOffset < 0 && a.mesh == b.mesh && a.material == b.material &&
               a.texture == b.texture && a.firstIndex == b.firstIndex && a.inView == b.inView &&
               a.dissolving == b.dissolving;
    };
    // Used by both the shadow and the colour pass; the program must already be in use. The vertex
    // array is bound before PointInstances, which writes into it. The index offset is in bytes, so
    // the first index is multiplied by 4.
    auto drawRange = [&](const Program& program, const Mesh& mesh, std::uint32_t firstIndex, std::uint32_t indexCount,
                         std::int32_t skinOffset, std::uint32_t skinCount, std::size_t first, std::size_t count) {
        impl.PrepareVertexArray(mesh);
        glBindVertexArray(mesh._vertexArray);
        impl.PointInstances(first);
        if (skinOffset >= 0 && program.bones >= 0)
            glUniformMatrix4fv(program.bones, GLsizei(skinCount), GL_FALSE,
                               glm::value_ptr(impl.skins[std::size_t(skinOffset)]));
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(std::size_t(firstIndex) * sizeof(std::uint32_t)),
                                GLsizei(count));
    };
    auto drawRun = [&](const Program& program, const DrawItem& item, std::size_t first, std::size_t count) {
        if (program.palette >= 0) {
            // Written for unmerged draws too: the uniform keeps its value between draws, and a
            // single range after a merged figure would otherwise read that figure's palette.
            glUniform1f(program.palette, item.palette == kNoPalette ? 0.0f : 1.0f);
            if (item.palette != kNoPalette)
                glUniform4fv(program.parts, GLsizei(3 * item.parts), glm::value_ptr(impl.palettes[item.palette]));
        }
        drawRange(program, *item.mesh, item.firstIndex, item.indexCount, item.skinOffset, item.skinCount, first, count);
    };

    glEnable(GL_DEPTH_TEST);
    // Clearing depth obeys the depth mask, so writing must be on before the clears below.
    glDepthMask(GL_TRUE);
    // Equal depth has to pass, because the sky is drawn at the far plane, where the cleared depth
    // lies.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    if (impl.shadowsOn) {
        glBindFramebuffer(GL_FRAMEBUFFER, impl.shadowFramebuffer);
        glViewport(0, 0, impl.shadowSize, impl.shadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        // The sun's view has no mirror in it, so the faces toward it wind the other way.
        glFrontFace(GL_CCW);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth a little away from the sun, more on slanted faces, so that a
        // surface does not shade itself through rounding.
        glPolygonOffset(1.5f, 2.0f);
        const Program* current = nullptr;
        for (std::size_t i = 0; i < impl.casters.size();) {
            const ShadowCaster& caster = impl.casters[i];
            std::size_t run = 1;
            // Counts the equal casters that follow; the sort has put them next to each other.
            // Skinned ones stay at a run of 1.
            if (caster.skinOffset < 0)
                while (i + run < impl.casters.size()) {
                    const ShadowCaster& next = impl.casters[i + run];
                    if (next.skinOffset >= 0 || next.mesh != caster.mesh || next.firstIndex != caster.firstIndex ||
                        next.indexCount != caster.indexCount || next.doubleSided != caster.doubleSided)
                        break;
                    ++run;
                }
            const Program& program =
                impl.programs[std::size_t(caster.skinOffset >= 0 ? ProgramId::ShadowSkinned : ProgramId::Shadow)];
            if (&program != current) glUseProgram(program.handle);
            current = &program;
            if (caster.doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            drawRange(program, *caster.mesh, caster.firstIndex, caster.indexCount, caster.skinOffset, caster.skinCount,
                      shadowBase + i, run);
            ++_stats.shadowDrawCalls;
            _stats.shadowTriangles += int(caster.indexCount / 3 * run);
            i += run;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glFrontFace(GL_CW);
    }
    if (intoView) {
        // A view is drawn straight into the resolved image, on top of the finished frame, and so
        // without multisampling.
        glBindFramebuffer(GL_FRAMEBUFFER, impl.resolveFramebuffer);
        glViewport(impl.viewport.x, impl.viewport.y, impl.viewport.z, impl.viewport.w);
        glEnable(GL_SCISSOR_TEST);
        // The scissor also limits glClear, which ignores the viewport, so only the view's own part
        // loses its depth. A negative width or height would be a GL error, hence the floor of
        // zero.
        glScissor(impl.viewClip.x, impl.viewClip.y, glm::max(impl.viewClip.z, 0), glm::max(impl.viewClip.w, 0));
        glDisable(GL_STENCIL_TEST);
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, impl.msaaFramebuffer);
        glViewport(0, 0, _size.x, _size.y);
        glm::vec3 clear = impl.settings.sky.horizon;
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // The shadow map stays on unit 1 for the rest of the pass; UseMaterial works on unit 0.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, impl.shadowTexture);

    const Program* current = nullptr;
    const Material* currentMaterial = nullptr;
    const Texture* currentTexture = nullptr;
    for (std::size_t i = 0; i < impl.order.size();) {
        const DrawItem& item = opaque[impl.order[i]];
        if (!item.inView) break;
        std::size_t run = 1;
        while (i + run < impl.order.size() && sameBatch(item, opaque[impl.order[i + run]])) ++run;
        const Program& program = impl.ProgramFor(item);
        if (&program != current) {
            glUseProgram(program.handle);
            // Uniforms belong to a program, so the same material has to be set again after a
            // switch.
            currentMaterial = nullptr;
        }
        current = &program;
        if (item.material != currentMaterial || item.texture != currentTexture)
            impl.UseMaterial(program, *item.material, item.texture);
        currentMaterial = item.material;
        currentTexture = item.texture;
        drawRun(program, item, i, run);
        ++_stats.drawCalls;
        _stats.triangles += int(item.indexCount / 3 * run);
        i += run;
    }

    // The sky fills what the world left, at the far plane; a view shows what was under it instead.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // From here on surfaces test depth but do not write it, so a transparent surface cannot hide
    // another one drawn after it.
    glDepthMask(GL_FALSE);
    if (!intoView) {
        glUseProgram(impl.programs[std::size_t(ProgramId::Sky)].handle);
        glBindVertexArray(impl.emptyVertexArray);
        // Three vertices without buffers; the shader derives their places, and one triangle is
        // enough to cover the view.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++_stats.drawCalls;
        _stats.triangles += 1;
    }

    // Transparent draws and particles, far to near.
    current = nullptr;
    // Steps only for meshes, just as the upload skipped the particle items, so each mesh meets its
    // own instance.
    std::size_t meshInstance = transparentBase;
    const Program& particleProgram = impl.programs[std::size_t(ProgramId::Particle)];
    for (const DrawItem& item : impl.transparent) {
        if (item.kind == ItemKind::Particles) {
            if (current != &particleProgram) glUseProgram(particleProgram.handle);
            current = &particleProgram;
            impl.UseMaterial(particleProgram, *item.material);
            // After UseMaterial, which may have switched culling on: the quads are meant to show
            // from either side.
            glDisable(GL_CULL_FACE);
            glBindVertexArray(impl.particleVertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, impl.particleBuffer);
            auto stride = GLsizei(sizeof(ParticleInstance));
            std::size_t base = std::size_t(item.instance) * sizeof(ParticleInstance);
            for (GLuint k = 0; k < 3; ++k)
                glVertexAttribPointer(6 + k, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + k * 16));
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(item.count));
            ++_stats.drawCalls;
            _stats.triangles += int(item.count * 2);
            continue;
        }
        const Program& program = impl.ProgramFor(item);
        if (&program != current) glUseProgram(program.handle);
        current = &program;
        impl.UseMaterial(program, *item.material, item.texture);
        drawRun(program, item, meshInstance++, 1);
        ++_stats.drawCalls;
        _stats.triangles += int(item.indexCount / 3);
    }
    // Writing is restored because later depth clears depend on it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);

    if (intoView) {
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, _size.x, _size.y);
        CheckGlErrors("Renderer: view");
        return;
    }
    // Averages the samples into the texture. A multisampled source must be copied at the same
    // size, so any scaling waits until PresentToWindow. Only colour is copied, which is why a view
    // clears the depth it uses.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl.msaaFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, impl.resolveFramebuffer);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, impl.resolveFramebuffer);
    CheckGlErrors("Renderer: frame");
}

// Fills the vector with tightly packed RGBA rows, top row first. It reads the resolved image, so a
// frame shows up here only after EndFrame. The read waits for the GPU to finish.
void Renderer::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    auto rowBytes = std::size_t(_size.x) * 4;
    rgba.resize(rowBytes * std::size_t(_size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _impl->resolveFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows start at the bottom; images start at the top.
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in; with an odd height the middle row stays where it is.
    for (int y = 0; y < _size.y / 2; ++y) {
        std::uint8_t* top = rgba.data() + std::size_t(y) * rowBytes;
        std::uint8_t* bottom = rgba.data() + std::size_t(_size.y - 1 - y) * rowBytes;
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
}

// Counts y from the top, so row 0 of a 720 high image is GL's row 719. Places outside the image
// are moved to its edge.
glm::u8vec4 Renderer::ReadPixel(int x, int y) const {
    glm::u8vec4 pixel{0};
    x = glm::clamp(x, 0, _size.x - 1);
    y = glm::clamp(y, 0, _size.y - 1);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _impl->resolveFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, _size.y - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel[0]);
    return pixel;
}

void Renderer::SaveScreenshot(const std::filesystem::path& path) const {
    std::vector<std::uint8_t> pixels;
    ReadPixels(pixels);
    // The surface uses the vector's memory without copying it, so the pixels must live until the
    // surface is freed. ABGR8888 names the bits of a 32-bit value, which on a little-endian
    // machine means bytes in the order R, G, B, A.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), _size.x, _size.y, 32, _size.x * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) throw GraphicsError(fmt::format("{}: cannot wrap the image: {}", path.string(), SDL_GetError()));
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) throw GraphicsError(fmt::format("{}: cannot write the PNG: {}", path.string(), IMG_GetError()));
}

// Adds a quad to the last run if texture and clip match, otherwise opens a new run. Only the last
// run is considered, since quads must be painted in the order given: textures A, A, B, A make
// three runs. A null texture means plain white.
void Renderer::DrawOverlayQuad(const Texture* texture, std::span<const OverlayVertex, 4> corners) {
    Impl& impl = *_impl;
    auto quad = std::uint32_t(impl.overlayVertices.size() / 4);
    if (impl.overlayRuns.empty() || impl.overlayRuns.back().texture != texture ||
        impl.overlayRuns.back().clip != impl.overlayClip)
        impl.overlayRuns.push_back({texture, impl.overlayClip, quad, 0});
    ++impl.overlayRuns.back().quads;
    impl.overlayVertices.insert(impl.overlayVertices.end(), corners.begin(), corners.end());
}

void Renderer::SetOverlayClip(std::optional<glm::ivec4> rectangle) {
    _impl->overlayClip = rectangle;
}

// Paints the gathered quads over the resolved image, empties the lists, removes the clip and
// returns the number of draw calls. The image must already hold the finished frame.
int Renderer::FlushOverlay() {
    Impl& impl = *_impl;
    if (impl.overlayRuns.empty()) return 0;
    // Comes before the upload, as growing replaces the vertex storage.
    impl.GrowOverlay(impl.overlayVertices.size() / 4);
    glBindFramebuffer(GL_FRAMEBUFFER, impl.resolveFramebuffer);
    glViewport(0, 0, _size.x, _size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Program& program = impl.programs[std::size_t(ProgramId::Overlay)];
    glUseProgram(program.handle);
    glUniform2f(impl.overlayScreen, float(_size.x), float(_size.y));
    glBindVertexArray(impl.overlayVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, impl.overlayBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(impl.overlayVertices.size() * sizeof(OverlayVertex)),
                    impl.overlayVertices.data());
    glActiveTexture(GL_TEXTURE0);
    int draws = 0;
    for (const Impl::OverlayRun& run : impl.overlayRuns) {
        if (run.clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(run.clip->x, run.clip->y, glm::max(run.clip->z, 0), glm::max(run.clip->w, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, run.texture ? run.texture->Handle() : impl.white.Handle());
        // Each quad has six indices of four bytes, so a run that starts at quad 10 begins at byte
        // 240.
        glDrawElements(GL_TRIANGLES, GLsizei(run.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::size_t(run.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++draws;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    impl.overlayVertices.clear();
    impl.overlayRuns.clear();
    impl.overlayClip.reset();
    CheckGlErrors("Renderer: overlay");
    return draws;
}

// Lets other GL code draw on the resolved image; a later PresentToWindow shows the result.
void Renderer::BindImage() {
    glBindFramebuffer(GL_FRAMEBUFFER, _impl->resolveFramebuffer);
    glViewport(0, 0, _size.x, _size.y);
}

void Renderer::Present(Display& display) {
    PresentToWindow(display.DrawableSize());
    display.Present();
}

// Fits the image into the window without distorting it and centres it between black bars. A
// 1920x1080 image in a 960x1080 window gets the scale min(0.5, 1) = 0.5, so it is shown at 960x540
// with an offset of (0, 270).
void Renderer::PresentToWindow(glm::ivec2 target) {
    float scale = glm::min(float(target.x) / float(_size.x), float(target.y) / float(_size.y));
    glm::ivec2 shown = glm::ivec2(glm::vec2(_size) * scale);
    glm::ivec2 offset = (target - shown) / 2;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _impl->resolveFramebuffer);
    glBlitFramebuffer(0, 0, _size.x, _size.y, offset.x, offset.y, offset.x + shown.x, offset.y + shown.y,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Leaves the resolved image bound rather than the window, so overlay or view drawing that
    // follows does not land on the window by accident.
    glBindFramebuffer(GL_FRAMEBUFFER, _impl->resolveFramebuffer);
}

}  // namespace engine
