/*
 * Draws the listed Renderables through the main camera in the frame's Draw phase, and single scene
 * trees or extra cameras into rectangles on request. Renderables list themselves when enabled and
 * leave when disabled or destroyed, so the shared list holds plain pointers that it does not own.
 * Both drawing paths copy the environment, let the sun overwrite its part, then submit between a
 * begin and an end call of the renderer. Without a renderer or a camera they return early.
 */
#include "engine/render/graphics.h"

#include "engine/camera/camera.h"
#include "engine/content/resources.h"
#include "engine/core/frame.h"
#include "engine/core/reset.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/model_asset.h"
#include "engine/render/renderable.h"
#include "engine/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {

// A function-local static is built at the first call, so it does not depend on the order in which
// source files initialise their globals.
std::unique_ptr<RenderAssets>& AssetsSlot() {
    static std::unique_ptr<RenderAssets> assets;
    return assets;
}

std::unique_ptr<Mesh>& QuadSlot() {
    static std::unique_ptr<Mesh> quad;
    return quad;
}

// The constant exists to run the registration during static initialisation; its value is not read.
const bool registered = OnAppReset(&Graphics::Reset);

}  // namespace

// Both loaders ignore the file path they are given and pass the content path plus ".json" to the
// shared RenderAssets, so "models/crate" is loaded as "models/crate.json".
struct RenderLoaders {
    static std::unique_ptr<Asset> LoadModel(const std::filesystem::path&, const std::string& path) {
        auto asset = std::make_unique<ModelAsset>();
        asset->_model = Graphics::Assets().LoadModel(path + ".json");
        return asset;
    }
    static std::unique_ptr<Asset> LoadMaterial(const std::filesystem::path&, const std::string& path) {
        auto asset = std::make_unique<MaterialAsset>();
        asset->_material = Graphics::Assets().LoadMaterial(path + ".json");
        return asset;
    }
};

void Graphics::RegisterLoaders() {
    Resources::AddLoader("models/materials/", ".json", &RenderLoaders::LoadMaterial);
    Resources::AddLoader("models/", ".json", &RenderLoaders::LoadModel);
}

RenderAssets& Graphics::Assets() {
    std::unique_ptr<RenderAssets>& assets = AssetsSlot();
    // A changed content root replaces the whole set, so a reference from an earlier call must not
    // be kept across a change of root or a Reset.
    if (!assets || assets->ContentRoot() != Resources::Root())
        assets = std::make_unique<RenderAssets>(Resources::Root());
    return *assets;
}

void Graphics::Install(Renderer* renderer) {
    _renderer = renderer;
    Hook();
}

void Graphics::Hook() {
    // Removing before adding keeps one subscription however often a renderer is installed; two
    // would draw the frame twice.
    Frame::Draw.Remove(&Graphics::DrawFrame);
    Frame::Draw.Add(&Graphics::DrawFrame);
}

const Mesh& Graphics::UnitQuad() {
    std::unique_ptr<Mesh>& quad = QuadSlot();
    if (!quad) {
        MeshData data;
        for (int i = 0; i < 4; ++i) {
            Vertex vertex;
            // Bit 0 of i picks right and bit 1 picks top: i = 2 gives uv (0, 1) and position
            // (-0.5, 0.5). The position is taken before v is flipped, so that corner ends with v =
            // 0.
            vertex.uv = {float(i & 1), float(i >> 1)};
            vertex.position = {vertex.uv.x - 0.5f, vertex.uv.y - 0.5f, 0.0f};
            vertex.normal = {0.0f, 0.0f, -1.0f};
            vertex.uv.y = 1.0f - vertex.uv.y;  // Images start at the top.
            data.vertices.push_back(vertex);
        }
        // Both triangles are wound counter-clockwise as seen from -Z, in agreement with the
        // normal.
        data.indices = {0, 2, 1, 1, 2, 3};
        quad = std::make_unique<Mesh>(data);
    }
    return *quad;
}

glm::ivec2 Graphics::ScreenSize() {
    return _renderer ? _renderer->Size() : glm::ivec2(540, 960);
}

void Graphics::Reset() {
    _renderer = nullptr;
    _environment = {};
    _lastFrame = {};
    _renderables.clear();
    AssetsSlot().reset();
}

void Graphics::DrawFrame() {
    Camera* camera = Camera::Main();
    if (!_renderer || !camera) return;
    RenderSettings settings = _environment;
    if (Light* sun = Light::Sun()) sun->ApplyTo(settings.sun);
    // The size is set before View() is read, so the view is taken with the current image size.
    camera->SetPixelSize(_renderer->Size());
    _renderer->BeginFrame(camera->View(), settings);
    // A renderer may disable itself or others from a visibility report, so walk the list as it was.
    std::size_t count = _renderables.size();
    // Renderables added during the walk wait for the next frame, as count was taken before it; the
    // second test keeps the index in range when the list shrinks.
    for (std::size_t i = 0; i < count && i < _renderables.size(); ++i) {
        Renderable* renderable = _renderables[i];
        bool seen = camera->Sees(renderable->Owner().Layer());
        // The && skips Submit for a layer the camera does not see, and such a renderable is
        // reported as not visible.
        renderable->ReportVisible(seen && renderable->Submit(*_renderer));
    }
    // The figures are stored before Overlay is raised, so a DrawView called by a handler adds to
    // this frame's numbers.
    _lastFrame = _renderer->EndFrame();
    Overlay.Raise();
    _lastFrame.drawCalls += _renderer->FlushOverlay();
}

namespace {

// The walk starts at the object itself, so the root counts as within its own tree.
bool IsWithin(const SceneObject* object, const SceneObject& root) {
    for (; object; object = object->Parent())
        if (object == &root) return true;
    return false;
}

}  // namespace

void Graphics::DrawView(SceneObject& source, glm::ivec4 viewport, glm::ivec4 clip) {
    Camera* own = source.GetComponent<Camera>();
    Camera* camera = own ? own : Camera::Main();
    if (!_renderer || !camera || viewport.z < 1 || viewport.w < 1 || clip.z < 1 || clip.w < 1) return;
    RenderSettings settings = _environment;
    if (Light* sun = Light::Sun()) sun->ApplyTo(settings.sun);
    if (own) {
        settings.fog.enabled = false;
        camera->SetPixelSize({viewport.z, viewport.w});
    } else {
        // The main camera's picture keeps its place and scale across the full image, so the
        // rectangle asked for is dropped here and clip alone bounds the drawing.
        viewport = {0, 0, _renderer->Size()};
    }
    _renderer->BeginView(camera->View(), settings, viewport, clip);
    std::size_t count = _renderables.size();
    for (std::size_t i = 0; i < count && i < _renderables.size(); ++i) {
        Renderable* renderable = _renderables[i];
        const SceneObject& object = renderable->Owner();
        // Visibility is not reported from here, so the visibility events follow the main frame
        // alone.
        if (own ? camera->Sees(object.Layer()) : IsWithin(&object, source)) renderable->Submit(*_renderer);
    }
    const FrameStats& stats = _renderer->EndView();
    _lastFrame.drawCalls += stats.drawCalls;
    _lastFrame.triangles += stats.triangles;
}

glm::mat4 Renderable::DrawMatrix() const {
    const glm::mat4& world = Transform().LocalToWorld();
    const RigidBody* body = Owner().GetComponentInParent<RigidBody>();
    if (!body || !body->Enabled() || body->IsKinematic()) return world;
    const engine::Transform& moved = body->Owner().Transform();
    Pose pose = body->InterpolatedPose();
    glm::mat4 drawn = glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation);
    glm::mat4 stepped = glm::translate(glm::mat4(1.0f), moved.Position()) * glm::mat4_cast(moved.Rotation());
    return drawn * glm::inverse(stepped) * world;
}

Renderable::~Renderable() {
    std::erase(Graphics::_renderables, this);
}

void Renderable::OnEnable() {
    // The flag keeps a second enable from listing the renderable twice, which would submit it
    // twice a frame.
    if (!_listed) Graphics::_renderables.push_back(this);
    _listed = true;
}

void Renderable::OnDisable() {
    std::erase(Graphics::_renderables, this);
    _listed = false;
    ReportVisible(false);
}

void Renderable::ReportVisible(bool visible) {
    if (visible == _visible) return;
    // Stored before the event is raised, so a handler that disables this renderable finds the new
    // state and BecameInvisible follows.
    _visible = visible;
    if (visible)
        BecameVisible.Raise();
    else
        BecameInvisible.Raise();
}

}  // namespace engine
