/*
 * Answers what the UI currently shows, which of it can be tapped and what it reads. Each query
 * starts from ShownObjects, which brings the layout up to date and walks the active canvases into
 * a list in drawing order, with the clip and alpha inherited by each object. The queries filter
 * that list, matching objects by the end of their path, and TapOn checks a candidate against the
 * real raycast. The results are plain pointers, names and texts, a snapshot of the scene at the
 * time of the call.
 */
#include "engine/ui/ui_query.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace engine {
namespace {

/// Objects that show, in drawing order, with the clip their masks leave them.
struct Shown {
    // Not owned, so the list holds only while the scene's objects stay alive.
    SceneObject* object;
    Rect clip;
    float alpha;  ///< of the groups above it
};

// Lists a parent before its children. `alpha` and `clip` are passed by value, so what a group or
// mask changes reaches its own subtree and not its siblings.
void Collect(SceneObject& object, float alpha, Rect clip, std::vector<Shown>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents
        // starts again from its own alpha.
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
        if (alpha <= 0) return;
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // Added before the clip narrows, because a mask here limits its children and not itself. An
    // object without a rectangle is left out, but its children are still visited.
    if (rect) out.push_back({&object, clip, alpha});
    if (rect) {
        const Mask* mask = object.GetComponent<Mask>();
        const RectMask* rectMask = object.GetComponent<RectMask>();
        if ((mask && mask->Enabled()) || (rectMask && rectMask->Enabled())) clip = clip.Intersect(rect->ScreenBounds());
    }
    for (const auto& child : object.Children()) Collect(*child, alpha, clip, out);
}

std::vector<Shown> ShownObjects() {
    // Has to come first, since the screen bounds read below depend on the layout.
    Ui::Layout();
    std::vector<Shown> shown;
    for (const Ref<Canvas>& canvas : Canvas::Roots())
        if (Canvas* root = canvas.TryGet(); root && root->IsActiveAndEnabled())
            Collect(root->Owner(), 1, root->ScreenArea(), shown);
    return shown;
}

// The parts point into `path`, which must outlive them. Empty parts are kept, so an empty path
// gives one empty part.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Compares whole names from the last one upwards: `Menu/Play` matches a Play directly under a
// Menu, but not a Replay. A path with more names than the object has levels does not match.
bool PathEndsWith(const SceneObject& object, const std::vector<std::string_view>& parts) {
    const SceneObject* walk = &object;
    for (size_t i = parts.size(); i-- > 0; walk = walk->Parent())
        if (!walk || walk->Name() != parts[i]) return false;
    return true;
}

/// The last `count` names of the object's path.
std::string PathEnd(const SceneObject& object, size_t count) {
    // Stops at the root if `count` is greater than the depth.
    std::string end = object.Name();
    const SceneObject* walk = object.Parent();
    for (size_t i = 1; i < count && walk; ++i, walk = walk->Parent()) end = walk->Name() + "/" + end;
    return end;
}

// Counts the object itself, so a root has depth 1.
size_t Depth(const SceneObject& object) {
    size_t depth = 0;
    for (const SceneObject* walk = &object; walk; walk = walk->Parent()) ++depth;
    return depth;
}

/// The shortest end of the object's path that no other shown object's path ends with.
std::string UniqueName(const SceneObject& object, const std::vector<Shown>& shown) {
    // With `Menu/Play` and `Shop/Play` shown, `Play` fits both, so the first is named `Menu/Play`.
    // The full path is returned without a test, so siblings of the same name share it.
    size_t depth = Depth(object);
    for (size_t count = 1; count < depth; ++count) {
        std::string end = PathEnd(object, count);
        std::vector<std::string_view> parts = Split(end);
        bool unique = std::none_of(shown.begin(), shown.end(), [&](const Shown& other) {
            return other.object != &object && PathEndsWith(*other.object, parts);
        });
        if (unique) return end;
    }
    return PathEnd(object, depth);
}

/// The part of the screen an object's graphic hides completely: an opaque image, upright; empty otherwise.
Rect OpaqueArea(const Shown& shown) {
    const Image* image = shown.object->GetComponent<Image>();
    // Combines the image's alpha with its groups' alpha; the threshold leaves room for rounding.
    if (!image || !image->IsActiveAndEnabled() || image->Color().a * shown.alpha < 0.999f) return {};
    // A filled image may draw just part of its rectangle, so it cannot be counted as covering it.
    // An image without a sprite passes this test.
    if (image->GetSprite() && (!image->GetSprite()->IsOpaque() || image->Type() == ImageType::Filled)) return {};
    const Mat4& world = shown.object->Transform().LocalToWorld();
    // Either term is non-zero when the object is turned or skewed, and its screen bounds would
    // then take in corners the image does not reach.
    if (std::abs(world[0].y) > 1e-5f || std::abs(world[1].x) > 1e-5f) return {};
    // A part that is masked away hides nothing.
    return shown.object->GetComponent<RectTransform>()->ScreenBounds().Intersect(shown.clip);
}

// Shared edges count as inside.
bool Contains(const Rect& outer, const Rect& inner) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.Max().x <= outer.Max().x &&
           inner.Max().y <= outer.Max().y;
}

// An object counts as within itself.
bool IsWithin(const SceneObject* object, const SceneObject& ancestor) {
    for (; object; object = object->Parent())
        if (object == &ancestor) return true;
    return false;
}

/// Whether the object takes presses or clicks and would do something with them now.
bool IsButton(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        // The first enabled Selectable decides, so a disabled button is not rescued by a handler
        // that comes after it.
        if (auto* selectable = dynamic_cast<const Selectable*>(component.get())) return selectable->IsInteractable();
        // TextLinks does not count, because it passes on presses that miss its links.
        if (dynamic_cast<const PointerClickHandler*>(component.get()) ||
            dynamic_cast<const PointerDownHandler*>(component.get()))
            if (!dynamic_cast<const TextLinks*>(component.get())) return true;
    }
    return false;
}

// Tries one point, the centre of the target's rectangle. The checks run from the simplest cause to
// the raycast, so the error names the first reason that applies; an empty error means the tap
// would land. The target needs a RectTransform, which everything in the shown list has.
UiQuery::Tap TapOn(SceneObject& target, const Rect& clip, std::string_view name) {
    UiQuery::Tap tap;
    tap.target = &target;
    const RectTransform* rect = target.GetComponent<RectTransform>();
    std::string quoted = "'" + std::string(name) + "'";
    if (rect->Size().x <= 0 || rect->Size().y <= 0) {
        tap.error = quoted + " has no size";
        return tap;
    }
    tap.point = rect->LocalToScreen(rect->LocalRect().Center());
    Vec2 screen = Ui::ScreenSize();
    // The far edges are excluded: on a screen 1920 wide, x = 1920 is already off.
    if (tap.point.x < 0 || tap.point.y < 0 || tap.point.x >= screen.x || tap.point.y >= screen.y) {
        tap.error = quoted + " is off screen";
        return tap;
    }
    if (!clip.Contains(tap.point)) {
        tap.error = quoted + " is outside what its mask shows";
        return tap;
    }
    // The hit may be a child, such as a button's label, and still counts as the target. Anything
    // else is in the way.
    Graphic* hit = UiEvents::Raycast(tap.point);
    if (!hit) {
        tap.error = quoted + " takes no touches";
    } else if (!IsWithin(&hit->Owner(), target)) {
        tap.error = quoted + " is covered by '" + hit->Owner().Name() + "'";
    }
    return tap;
}

}  // namespace

std::vector<SceneObject*> UiQuery::FindByPathEnd(std::string_view name) {
    std::vector<std::string_view> parts = Split(name);
    std::vector<SceneObject*> found;
    for (const Shown& shown : ShownObjects())
        if (PathEndsWith(*shown.object, parts)) found.push_back(shown.object);
    return found;
}

// Searches from the last drawn, so of several matches the topmost that can be tapped wins. If none
// can, the error is that of the topmost match.
UiQuery::Tap UiQuery::FindTap(std::string_view name) {
    std::vector<std::string_view> parts = Split(name);
    std::vector<Shown> shown = ShownObjects();
    Tap first;
    bool any = false;
    for (size_t i = shown.size(); i-- > 0;) {
        if (!PathEndsWith(*shown[i].object, parts)) continue;
        Tap tap = TapOn(*shown[i].object, shown[i].clip, name);
        if (tap.error.empty()) return tap;
        if (!any) first = tap;
        any = true;
    }
    if (!any) first.error = "no UI object '" + std::string(name) + "' is shown";
    return first;
}

std::vector<std::string> UiQuery::ReachableButtons() {
    std::vector<Shown> shown = ShownObjects();
    std::vector<std::string> names;
    for (const Shown& candidate : shown) {
        SceneObject& object = *candidate.object;
        if (!IsButton(object)) continue;
        Tap tap = TapOn(object, candidate.clip, object.Name());
        if (!tap.error.empty()) continue;
        // Not null here: TapOn has just reported success for a raycast at this same point.
        Graphic* hit = UiEvents::Raycast(tap.point);
        // Asks which object would take the press, looking for a click handler only if none handles
        // presses. A button whose centre is taken by another one nested in it is therefore not
        // listed.
        SceneObject* reached = UiEvents::HandlerObject<PointerDownHandler>(&hit->Owner());
        if (!reached) reached = UiEvents::HandlerObject<PointerClickHandler>(&hit->Owner());
        if (reached == &object) names.push_back(UniqueName(object, shown));
    }
    return names;
}

std::vector<std::string> UiQuery::SmallButtons(float minimum) {
    std::vector<Shown> shown = ShownObjects();
    std::vector<std::string> small;
    for (const std::string& name : ReachableButtons())
        for (SceneObject* object : FindByPathEnd(name)) {
            Vec2 size = object->GetComponent<RectTransform>()->Size();
            // Dividing the scaled size by the canvas factor turns pixels into canvas units: 80
            // wide at scale 1.5 on a canvas of factor 1.5 is 80 again. The absolute value keeps
            // mirrored objects from measuring negative.
            Vec3 scale = object->Transform().LossyScale();
            const Canvas* canvas = object->GetComponentInParent<Canvas>();
            float perUnit = canvas ? canvas->ScaleFactor() : 1.0f;
            Vec2 units = size * glm::abs(Vec2(scale)) / perUnit;
            // One short side is enough to be reported.
            if (units.x < minimum || units.y < minimum) small.push_back(name);
        }
    return small;
}

std::vector<std::string> UiQuery::VisibleTexts() {
    std::vector<Shown> shown = ShownObjects();
    std::vector<std::string> texts;
    for (size_t i = 0; i < shown.size(); ++i) {
        Text* text = shown[i].object->GetComponent<Text>();
        // A text faded out by its own colour or by its groups is not visible.
        if (!text || !text->IsActiveAndEnabled() || text->Color().a * shown[i].alpha <= 0) continue;
        const RectTransform* rect = shown[i].object->GetComponent<RectTransform>();
        // Only the part its masks leave is considered, so a cover need not reach the hidden rest.
        Rect seen = shown[i].clip.Intersect(rect->ScreenBounds());
        if (seen.size == Vec2(0)) continue;
        // Hidden under something opaque drawn after it.
        bool covered = false;
        // Later entries are drawn on top, so the search starts after the text itself. One object
        // must hide all of the visible part; two that each hide half do not count.
        for (size_t j = i + 1; j < shown.size() && !covered; ++j) {
            Rect area = OpaqueArea(shown[j]);
            covered = area.size != Vec2(0) && Contains(area, seen);
        }
        if (covered) continue;
        std::string plain = text->PlainText();
        // Skips texts that are empty or hold nothing but spaces, tabs and newlines.
        if (plain.find_first_not_of(" \t\n") == std::string::npos) continue;
        texts.push_back(std::move(plain));
    }
    return texts;
}

}  // namespace engine
