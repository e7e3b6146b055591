/*
 * Runs the UI's frame: it lays the canvases out, walks their object trees into one mesh with a
 * list of batches, and hands both to UiRenderer. Layout goes first and from the top down, since a
 * child's rectangle is worked out from its parent's; the walk then reads the resulting transforms.
 * Start subscribes these steps to the engine's input, frame and overlay events, and Reset allows a
 * later Start. The started flag, the last statistics and the reused mesh live in one
 * function-local static.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/frame.h"
#include "engine/core/reset.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scene_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_renderer.h"

#include <cmath>

namespace engine {

/// Walks the canvases in drawing order and turns them into a mesh and its batches.
class UiDrawing final {
public:
    void Build();
    const UiMesh& Mesh() const { return _mesh; }
    const std::vector<UiBatch>& Batches() const { return _batches; }

private:
    // Passed down the tree by value, so a change made at an object holds for its children and not
    // for its siblings. `depth` counts the stencil masks around, and `clip` is in screen pixels.
    struct State {
        float alpha = 1;
        Rect clip;
        bool clipping = false;
        uint8_t depth = 0;
    };

    void Walk(SceneObject& object, State state);
    void BuildGraphics(SceneObject& object, const State& state, bool outsideAllowed);
    /// Makes sure the triangles that follow join a batch of this stencil state.
    void Need(uint8_t depth, bool outside);
    void CloseBatch();
    void PillarBars();

    UiMesh _mesh;
    std::vector<UiBatch> _batches;
    bool _open = false;  ///< the last batch is a Draw that takes the triangles being added
};

namespace {

struct UiState {
    bool started = false;
    UiStats stats;
    UiDrawing drawing;
};

UiState& State() {
    static UiState state;
    return state;
}

const bool kRegistered = OnAppReset(&Ui::Reset);

void LayOutObject(SceneObject& object, const Rect& parentRect);

void LayOutChildren(SceneObject& object, const Rect& own) {
    // The group runs before the children are visited, so whatever it sets on their rectangles
    // counts in this same pass.
    if (LayoutGroup* group = object.GetComponent<LayoutGroup>(); group && group->Enabled()) group->Arrange(own);
    for (const auto& child : object.Children())
        if (child->ActiveInHierarchy()) LayOutObject(*child, own);
}

void LayOutObject(SceneObject& object, const Rect& parentRect) {
    if (RectTransform* rect = object.GetComponent<RectTransform>()) {
        if (const FitToContent* fit = object.GetComponent<FitToContent>()) fit->Fit(*rect, parentRect);
        rect->Apply(parentRect);
        LayOutChildren(object, rect->LocalRect());
        return;
    }
    // An object without a rectangle passes its parent's on, moved into its own space.
    Rect own = parentRect;
    // With the parent's corner at (0, 0) and this object at (30, 10), the rectangle starts at
    // (-30, -10) seen from here.
    own.min -= Vec2(object.Transform().LocalPosition());
    LayOutChildren(object, own);
}

bool IsUpright(const Mat4& matrix) {
    // Columns 0 and 1 are the object's x and y axes, and neither may lean towards the other.
    // Scaling and mirroring pass; at unit scale a turn of one degree gives about 0.017 and fails.
    return std::abs(matrix[0].y) < 1e-5f && std::abs(matrix[1].x) < 1e-5f;
}

}  // namespace

// Has to be called before the triangles are added, as a new batch starts at the current index
// count. Neighbours with the same stencil state share one draw call.
void UiDrawing::Need(uint8_t depth, bool outside) {
    if (_open) {
        const UiBatch& last = _batches.back();
        if (last.depth == depth && last.outside == outside) return;
        CloseBatch();
    }
    UiBatch batch;
    batch.kind = UiBatch::Kind::Draw;
    batch.firstIndex = static_cast<uint32_t>(_mesh.IndexCount());
    batch.depth = depth;
    batch.outside = outside;
    _batches.push_back(batch);
    _open = true;
}

void UiDrawing::CloseBatch() {
    if (!_open) return;
    _open = false;
    UiBatch& last = _batches.back();
    // A batch opened at index 12 and closed at 30 holds 18 indices, or six triangles. One that
    // received none is removed again.
    last.indexCount = static_cast<uint32_t>(_mesh.IndexCount()) - last.firstIndex;
    if (last.indexCount == 0) _batches.pop_back();
}

void UiDrawing::Build() {
    _mesh.Clear();
    _batches.clear();
    _open = false;
    // The largest scale among the canvases sets the atlas density, ahead of the walk so that
    // graphics are built against it. Without a canvas the density stays as it was.
    float density = 0;
    for (const Ref<Canvas>& canvas : Canvas::Roots())
        if (canvas) density = std::max(density, canvas->ScaleFactor());
    if (density > 0) SpriteAtlas::SetDensity(density);
    for (const Ref<Canvas>& canvas : Canvas::Roots()) {
        Canvas* root = canvas.TryGet();
        if (!root || !root->IsActiveAndEnabled()) continue;
        State state;
        state.clip = root->ScreenArea();
        state.clipping = true;
        Walk(root->Owner(), state);
    }
    PillarBars();
    CloseBatch();
}

// Covers the sides of a screen wider than the first existing canvas's area. An area 1500 wide from
// x = 250 on a screen of 2000 gets bars from 0 to 250 and from 1750 to 2000. Build calls this
// last, so the bars lie on top.
void UiDrawing::PillarBars() {
    Vec2 screen = Ui::ScreenSize();
    for (const Ref<Canvas>& canvas : Canvas::Roots()) {
        const Canvas* root = canvas.TryGet();
        if (!root) continue;
        const Rect& area = root->ScreenArea();
        if (area.size.x >= screen.x) return;
        // The bars are given in screen pixels and lie outside the canvas's area, so the transform
        // and clip left by the walk must not apply.
        _mesh.SetTransform(Mat4(1.0f));
        _mesh.SetClip({}, false);
        Need(0, false);
        uint32_t black = UiMesh::Pack({0, 0, 0, 1});
        _mesh.Solid({0, 0}, {area.min.x, screen.y}, black);
        _mesh.Solid({area.Max().x, 0}, screen, black);
        return;
    }
}

void UiDrawing::BuildGraphics(SceneObject& object, const State& state, bool outsideAllowed) {
    _mesh.SetTransform(object.Transform().LocalToWorld());
    _mesh.SetClip(state.clip, state.clipping);
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->Enabled() || graphic->IsDestroying()) continue;
        const Color& own = graphic->Color();
        const Color& tint = graphic->Tint();
        // The groups' alpha multiplies in with the rest: 0.8 of its own, a tint of 0.5 and groups
        // at 0.5 give 0.2.
        Color color{own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a * state.alpha};
        if (color.a <= 0) continue;
        Need(state.depth, outsideAllowed && graphic->DrawsOutsideMask() && state.depth > 0);
        graphic->Build(_mesh, color);
    }
}

void UiDrawing::Walk(SceneObject& object, State state) {
    if (!object.ActiveInHierarchy()) return;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // A group at 0.5 inside another at 0.5 gives 0.25, or 0.5 when it ignores its parents. At
        // zero the whole subtree is left out.
        state.alpha = group->IgnoreParentGroups() ? group->Alpha() : state.alpha * group->Alpha();
        if (state.alpha <= 0) return;
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const Mask* mask = rect ? object.GetComponent<Mask>() : nullptr;
    const RectMask* rectMask = rect ? object.GetComponent<RectMask>() : nullptr;
    if (mask && !mask->Enabled()) mask = nullptr;
    if (rectMask && !rectMask->Enabled()) rectMask = nullptr;

    // A stencil mask draws its shape into the stencil, then its children inside it, then takes the shape out.
    // An upright rectangular mask only narrows the clip.
    bool stencil = mask || (rectMask && !IsUpright(object.Transform().LocalToWorld()));
    uint32_t shapeFirst = 0, shapeCount = 0;
    if (stencil) {
        // The shape's indices go into the same mesh, so the open batch must end here or it would
        // paint the shape as well.
        CloseBatch();
        shapeFirst = static_cast<uint32_t>(_mesh.IndexCount());
        _mesh.SetTransform(object.Transform().LocalToWorld());
        _mesh.SetClip(state.clip, state.clipping);
        if (mask) {
            // Built in opaque white whatever the graphic's colour or fade, because the renderer
            // drops mask fragments with alpha below 0.5.
            for (const auto& component : object.Components())
                if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->Enabled())
                    graphic->Build(_mesh, {1, 1, 1, 1});
        } else {
            _mesh.Solid(rect->LocalRect().min, rect->LocalRect().Max(), 0xffffffffu);
        }
        shapeCount = static_cast<uint32_t>(_mesh.IndexCount()) - shapeFirst;
        UiBatch in;
        in.kind = UiBatch::Kind::MaskIn;
        in.firstIndex = shapeFirst;
        in.indexCount = shapeCount;
        // The mask enters with the depth around it, and its contents use one more: at the top
        // level the shape turns 0 into 1, and the children are drawn where the stencil holds 1.
        in.depth = state.depth;
        _batches.push_back(in);
        ++state.depth;
        if (!mask || mask->ShowGraphic()) BuildGraphics(object, state, false);
    } else {
        // The object's own graphics come before the clip is narrowed, so an upright rectangular
        // mask cuts its children but not itself.
        BuildGraphics(object, state, true);
        if (rectMask) {
            Rect bounds = rect->ScreenBounds();
            state.clip = state.clipping ? state.clip.Intersect(bounds) : bounds;
            state.clipping = true;
        }
    }

    if (auto* view = object.GetComponent<SceneView>(); view && view->Enabled() && rect) {
        // Ending the batch keeps the view in its place: earlier graphics lie under it, and later
        // ones open a new batch over it.
        CloseBatch();
        view->_screenRect = rect->ScreenBounds();
        view->_clipRect = state.clipping ? view->_screenRect.Intersect(state.clip) : view->_screenRect;
        view->_alpha = state.alpha;
        UiBatch batch;
        batch.kind = UiBatch::Kind::View;
        batch.depth = state.depth;
        batch.view = view;
        _batches.push_back(batch);
    }

    for (const auto& child : object.Children()) Walk(*child, state);

    if (stencil) {
        CloseBatch();
        UiBatch out;
        out.kind = UiBatch::Kind::MaskOut;
        // The same triangles are drawn a second time to undo the mask, now with the raised depth
        // that they left in the stencil.
        out.firstIndex = shapeFirst;
        out.indexCount = shapeCount;
        out.depth = state.depth;
        _batches.push_back(out);
    }
}

namespace {

void OnFrameDraw() {
    // With a renderer, the UI draws in its overlay pass, over the resolved world.
    if (!Graphics::GetRenderer())
        Ui::Draw();
    else
        Ui::Layout();
}

void OnOverlay() {
    Ui::Draw();
}

void DrawSceneView(SceneView& view) {
    SceneObject* source = view.Source();
    if (!source || !source->ActiveInHierarchy()) return;
    // Rounds both edges instead of the size, so rectangles that touch still touch in pixels. From
    // 10.4 with a size of 20.3, the edges are 10 and 31, and a neighbour starting at 30.7 also
    // begins at 31. A negative size becomes zero.
    auto pixels = [](const Rect& rect) {
        glm::ivec2 min = glm::ivec2(glm::round(rect.min));
        glm::ivec2 max = glm::ivec2(glm::round(rect.min + rect.size));
        return glm::ivec4(min, glm::max(max - min, glm::ivec2(0)));
    };
    Graphics::DrawView(*source, pixels(view.ScreenRect()), pixels(view.ClipRect()));
}

/// The renderer's picture shown in the window: scaled to fit and centred, as it presents it.
Rect ShownPicture() {
    Vec2 window = Input::ScreenSize();
    Vec2 picture = Ui::ScreenSize();
    // The tighter side decides: a picture of 1000 by 800 in a window of 2000 by 1000 gets min(2,
    // 1.25) = 1.25, so it shows as 1250 by 1000, starting at x = 375.
    float scale = std::min(window.x / picture.x, window.y / picture.y);
    Vec2 shown = glm::floor(picture * scale);
    return {glm::floor((window - shown) * 0.5f), shown};
}

}  // namespace

void Ui::Start() {
    UiState& state = State();
    if (state.started) return;
    state.started = true;
    Input::Pressed.Add(&UiEvents::OnPressed);
    Input::Moved.Add(&UiEvents::OnMoved);
    Input::Released.Add(&UiEvents::OnReleased);
    Frame::Input.Add(&TextEntry::ApplyQueued);
    Frame::Draw.Add(&OnFrameDraw);
    // Removing first keeps a single entry if the handler is still subscribed, so it does not run
    // twice per overlay pass.
    Graphics::Overlay.Remove(&OnOverlay);
    Graphics::Overlay.Add(&OnOverlay);
    SceneView::Drawing.Remove(&DrawSceneView);
    SceneView::Drawing.Add(&DrawSceneView);
}

bool Ui::Started() {
    return State().started;
}

Vec2 Ui::ScreenSize() {
    if (Graphics::GetRenderer()) return Vec2(Graphics::ScreenSize());
    return Input::ScreenSize();
}

// With that same window and picture, the window's middle (1000, 500) becomes (500, 400), and
// ToInput turns it back. Points beside the picture are not clamped: x = 0 gives -300.
Vec2 Ui::FromInput(Vec2 window) {
    if (!Graphics::GetRenderer() || Input::ScreenSize() == ScreenSize()) return window;
    Rect shown = ShownPicture();
    return (window - shown.min) / shown.size * ScreenSize();
}

Vec2 Ui::ToInput(Vec2 screen) {
    if (!Graphics::GetRenderer() || Input::ScreenSize() == ScreenSize()) return screen;
    Rect shown = ShownPicture();
    return shown.min + screen / ScreenSize() * shown.size;
}

void Ui::Layout() {
    Vec2 screen = ScreenSize();
    for (const Ref<Canvas>& canvas : Canvas::Roots()) {
        Canvas* root = canvas.TryGet();
        if (!root || !root->IsActiveAndEnabled()) continue;
        root->Fit(screen);
        LayOutChildren(root->Owner(), {Vec2(0), root->Size()});
    }
}

// The mesh belongs to the static state, so the next Build overwrites what this reference shows.
const UiMesh& Ui::Build() {
    Layout();
    State().drawing.Build();
    return State().drawing.Mesh();
}

void Ui::Draw() {
    UiState& state = State();
    // Cleared up front, so a pass without a context reports zeros instead of the previous numbers.
    state.stats = {};
    if (!UiRenderer::HasContext()) {
        Layout();
        return;
    }
    Build();
    UiRenderer::Render(state.drawing.Mesh(), state.drawing.Batches(), ScreenSize(), state.stats);
}

const UiStats& Ui::LastStats() {
    return State().stats;
}

void Ui::Reset() {
    UiState& state = State();
    state.started = false;
    state.stats = {};
    UiEvents::Reset();
    TextEntry::Reset();
    SceneView::Drawing.Clear();
    Graphics::Overlay.Remove(&OnOverlay);
    UiRenderer::Reset();
}

}  // namespace engine
