/*
 * Keeps a sorted list of the enabled root canvases, scales canvases to the screen, and combines
 * the canvas groups above an object. Enabling a root canvas lists it, sorts the list and fits the
 * canvas at once; disabling takes it out again. Group settings are gathered by walking up the
 * parents at the time of asking, so a changed group needs no refresh.
 */
#include "engine/ui/canvas.h"

#include "engine/content/fields.h"
#include "engine/core/reset.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace engine {
namespace {

struct CanvasState {
    std::vector<Ref<Canvas>> roots;
    uint64_t enableCount = 0;
};

// Built on first use, so it is ready even when another file's static initialiser asks for it
// first.
CanvasState& State() {
    static CanvasState state;
    return state;
}

const bool kRegistered = OnAppReset([] { State() = {}; });

}  // namespace

void Canvas::Describe(Fields& fields) {
    fields.Optional("referenceSize", _referenceSize);
    fields.Optional("maxAspect", _maxAspect);
    fields.Optional("sortOrder", _sortOrder);
}

void Canvas::SetSortOrder(int order) {
    _sortOrder = order;
    SortRoots();
}

bool Canvas::IsRoot() const {
    const SceneObject* parent = Owner().Parent();
    // The search starts at the parent so that this canvas does not find itself.
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Rect Canvas::PillarBox(Vec2 screenSize, float maxAspect) {
    Rect area{Vec2(0), screenSize};
    // A maxAspect of 0 or less turns the bars off. With 0.75, a 1600 x 1200 screen gives an area
    // 900 wide starting at x = 350.
    if (maxAspect > 0 && screenSize.y > 0 && screenSize.x > screenSize.y * maxAspect) {
        area.size.x = std::round(screenSize.y * maxAspect);
        area.min.x = std::floor((screenSize.x - area.size.x) * 0.5f);
    }
    return area;
}

void Canvas::Fit(Vec2 screenSize) {
    _screenArea = PillarBox(screenSize, _maxAspect);
    // At least one pixel each way, so a window of zero size does not lead to a division by zero
    // below.
    Vec2 area = glm::max(_screenArea.size, Vec2(1));
    // The smaller ratio makes the whole reference size fit. For a 900 x 1200 area the ratios are
    // 0.833 and 0.625, so the scale is 0.625 and the size 1440 x 1920.
    _scaleFactor = std::min(area.x / _referenceSize.x, area.y / _referenceSize.y);
    _size = area / _scaleFactor;

    Vec3 position(_screenArea.min, 0);
    Vec3 scale(_scaleFactor, _scaleFactor, 1);
    if (Transform().LocalPosition() != position) Transform().SetLocalPosition(position);
    if (Transform().LocalScale() != scale) Transform().SetLocalScale(scale);
    if (Transform().LocalRotation() != Quat(1, 0, 0, 0)) Transform().SetLocalRotation(Quat(1, 0, 0, 0));
    if (auto* rect = GetComponent<RectTransform>()) {
        // The canvas's own rectangle spans it from its lower-left corner.
        if (rect->AnchorMin() != Vec2(0) || rect->AnchorMax() != Vec2(0)) rect->SetAnchors(Vec2(0), Vec2(0));
        if (rect->Pivot() != Vec2(0)) rect->SetPivot(Vec2(0));
        if (rect->SizeDelta() != _size) rect->SetSizeDelta(_size);
        if (rect->AnchoredPosition() != Vec2(_screenArea.min)) rect->SetAnchoredPosition(_screenArea.min);
        rect->Apply({Vec2(0), Vec2(0)});
    }
}

const std::vector<Ref<Canvas>>& Canvas::Roots() {
    return State().roots;
}

void Canvas::OnEnable() {
    Ui::Start();
    // Breaks ties in SortRoots: a canvas enabled again goes behind its equals in the list.
    _enableOrder = ++State().enableCount;
    if (!IsRoot()) return;
    State().roots.push_back(this);
    SortRoots();
    Fit(Ui::ScreenSize());
}

void Canvas::OnDisable() {
    std::erase(State().roots, Ref<Canvas>(this));
}

void Canvas::SortRoots() {
    std::vector<Ref<Canvas>>& roots = State().roots;
    // Dead references must go first, since the loop below dereferences the entries unchecked.
    std::erase_if(roots, [](const Ref<Canvas>& canvas) { return !canvas; });
    // Insertion sort: stable, in place, and the list is short and nearly sorted.
    for (size_t i = 1; i < roots.size(); ++i) {
        for (size_t j = i; j > 0; --j) {
            const Canvas& a = *roots[j - 1];
            const Canvas& b = *roots[j];
            bool inOrder =
                a._sortOrder < b._sortOrder || (a._sortOrder == b._sortOrder && a._enableOrder < b._enableOrder);
            if (inOrder) break;
            std::swap(roots[j - 1], roots[j]);
        }
    }
}

void CanvasGroup::Describe(Fields& fields) {
    fields.Optional("alpha", _alpha);
    fields.Optional("interactable", _interactable);
    fields.Optional("blocksRaycasts", _blocksRaycasts);
    fields.Optional("ignoreParentGroups", _ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) {
    // Colour tweens arrive here through SetTweenColor, so an ease that overshoots, such as
    // OutBack, still stays in range.
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

CanvasGroup::Effect CanvasGroup::Of(const SceneObject& object) {
    Effect effect;
    for (const SceneObject* walk = &object; walk; walk = walk->Parent()) {
        const CanvasGroup* group = walk->GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, its _ignoreParentGroups included.
        if (!group || !group->Enabled()) continue;
        effect.alpha *= group->_alpha;
        effect.interactable = effect.interactable && group->_interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->_blocksRaycasts;
        // The group's own settings already count by now. An alpha of 0.5 below another 0.5 gives
        // 0.25, but 0.5 if the lower group ignores its parents.
        if (group->_ignoreParentGroups) break;
    }
    return effect;
}

}  // namespace engine
