/*
 * Measures UI objects by their content and places the children of layout groups. PreferredSizeOf
 * is the common question: it asks an object's LayoutElement, group or graphics, and a group
 * answers by asking the same of its children, so nested groups measure recursively. Arrange then
 * measures the children again, shares out or takes back the difference to the real rectangle and
 * sets each child through Place. FitToContent uses the same measurement to resize its own object.
 * Widths are settled before heights, because a height may depend on the width, as with wrapped
 * text.
 */
#include "engine/ui/layout.h"

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Passed as the width when a preferred width is being asked for and no limit applies.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

const LayoutElement* ElementOf(const SceneObject& object) {
    const LayoutElement* element = object.GetComponent<LayoutElement>();
    // A disabled LayoutElement counts as absent, so its sizes, flexible share and ignoreLayout
    // have no effect.
    return element && element->Enabled() ? element : nullptr;
}

/// The children a group arranges: active, with a rectangle, not opting out.
template <class F>
void ForEachArranged(const SceneObject& owner, bool reverse, F&& visit) {
    // Measuring and placing both go through this filter, so counts, totals and positions refer to
    // the same children. With reverse set, three children are visited as 2, 1, 0.
    const auto& children = owner.Children();
    for (size_t k = 0; k < children.size(); ++k) {
        SceneObject& child = *children[reverse ? children.size() - 1 - k : k];
        if (!child.ActiveSelf() || child.IsDestroying()) continue;
        RectTransform* rect = child.GetComponent<RectTransform>();
        if (!rect) continue;
        if (const LayoutElement* element = ElementOf(child); element && element->IgnoreLayout()) continue;
        visit(child, *rect);
    }
}

/// Places a child's rectangle with its upper-left corner at `topLeft` (from the group's upper-left corner, y down).
void Place(RectTransform& rect, Vec2 topLeft, Vec2 size) {
    Vec2 pivot = rect.Pivot();
    // Converts from y down to the y-up position of the pivot, relative to the upper-left anchor. A
    // 100 by 40 child at (10, 20) with a centred pivot gets x = 10 + 50 = 60 and y = -20 - 40 + 20
    // = -40.
    Vec2 position(topLeft.x + pivot.x * size.x, -topLeft.y - size.y + pivot.y * size.y);
    rect.SetLayout(Vec2(0, 1), Vec2(0, 1), position, size);
}

}  // namespace

void LayoutElement::Describe(Fields& fields) {
    fields.Optional("minSize", _minSize);
    fields.Optional("preferredSize", _preferredSize);
    fields.Optional("flexible", _flexible);
    fields.Optional("ignoreLayout", _ignoreLayout);
}

void Padding::Describe(Fields& fields) {
    fields.Optional("left", left);
    fields.Optional("right", right);
    fields.Optional("top", top);
    fields.Optional("bottom", bottom);
}

float MinSizeOf(const SceneObject& object, int axis) {
    const LayoutElement* element = ElementOf(object);
    // A negative minimum means unset and reads as 0, which lets the child shrink away entirely.
    return element && element->MinSize()[axis] >= 0 ? element->MinSize()[axis] : 0.0f;
}

float FlexibleOf(const SceneObject& object, int axis) {
    const LayoutElement* element = ElementOf(object);
    return element ? std::max(0.0f, element->Flexible()[axis]) : 0.0f;
}

float PreferredSizeOf(const SceneObject& object, int axis, float width) {
    if (const LayoutElement* element = ElementOf(object); element && element->PreferredSize()[axis] >= 0)
        return element->PreferredSize()[axis];
    // A group is asked before the graphics, so a panel with a background image takes its size from
    // its children and not from the picture.
    if (const LayoutGroup* group = object.GetComponent<LayoutGroup>(); group && group->Enabled())
        return group->PreferredSize(axis, width);
    // The first enabled graphic, in component order, with a non-negative answer decides; the
    // others are passed over.
    for (const auto& component : object.Components())
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->Enabled())
            if (float size = graphic->PreferredSize(axis, width); size >= 0) return size;
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) return rect->SizeIn(rect->ParentRect())[axis];
    return 0;
}

void LayoutGroup::Describe(Fields& fields) {
    fields.Optional("padding", _padding);
    fields.Optional("spacing", _spacing);
    fields.Optional("alignment", _alignment);
    fields.Optional("controlWidth", _controlWidth);
    fields.Optional("controlHeight", _controlHeight);
    fields.Optional("expandWidth", _expandWidth);
    fields.Optional("expandHeight", _expandHeight);
    fields.Optional("reverse", _reverse);
    // Arrange splits this into a column (% 3) and a row (/ 3), which is only meaningful for 0 to
    // 8.
    _alignment = std::clamp(_alignment, 0, 8);
}

Rect LayoutGroup::OwnRect() const {
    const RectTransform* own = GetComponent<RectTransform>();
    return own ? own->LocalRect() : Rect{};
}

float LayoutGroup::ChildWidth(SceneObject& child, RectTransform& rect, float innerWidth) const {
    // An uncontrolled child keeps the size its own anchors and size delta give it inside the
    // group.
    if (!_controlWidth) return rect.SizeIn(OwnRect()).x;
    float preferred = PreferredSizeOf(child, 0, kUnbounded);
    // Across a column a child may take the inner width; along a row the sharing comes later.
    if (_axis == 1) return _expandWidth ? innerWidth : std::min(innerWidth, preferred);
    return preferred;
}

float LayoutGroup::MainSize(SceneObject& child, RectTransform& rect, float innerWidth) const {
    bool control = _axis == 0 ? _controlWidth : _controlHeight;
    if (!control) return rect.SizeIn(OwnRect())[_axis];
    if (_axis == 0) return PreferredSizeOf(child, 0, kUnbounded);
    // In a column the width is worked out first and handed on, since the height is measured at
    // that width.
    return PreferredSizeOf(child, 1, ChildWidth(child, rect, innerWidth));
}

// Adds sizes along the group's own axis and takes the largest across it. A row of children 50 and
// 80 wide, with spacing 10 and 5 of padding on either side, asks for 130 + 10 + 10 = 150.
float LayoutGroup::PreferredSize(int axis, float width) const {
    Vec2 padding(_padding.left + _padding.right, _padding.top + _padding.bottom);
    float innerWidth = width - padding.x;
    float total = 0;
    int count = 0;
    ForEachArranged(Owner(), false, [&](SceneObject& child, RectTransform& rect) {
        float size;
        if (axis == _axis) {
            size = MainSize(child, rect, innerWidth);
        } else if (axis == 0) {
            size = ChildWidth(child, rect, kUnbounded);
        } else {
            float childWidth = ChildWidth(child, rect, innerWidth);
            size = _controlHeight ? PreferredSizeOf(child, 1, childWidth) : rect.SizeIn(OwnRect()).y;
        }
        total = axis == _axis ? total + size : std::max(total, size);
        ++count;
    });
    if (axis == _axis && count > 1) total += _spacing * static_cast<float>(count - 1);
    return total + padding[axis];
}

// Works in two passes: the first adds up what the children want, the second places them using
// those totals. The shares are right only if both passes see the same children and sizes, so each
// child is measured before its own rectangle is changed.
void LayoutGroup::Arrange(const Rect& rect) {
    int main = _axis, cross = 1 - _axis;
    Vec2 inner(rect.size.x - _padding.left - _padding.right, rect.size.y - _padding.top - _padding.bottom);
    bool controlMain = main == 0 ? _controlWidth : _controlHeight;
    bool expandMain = main == 0 ? _expandWidth : _expandHeight;

    // Along the main axis: the sizes the children want, then the room left over shared out or taken back.
    float wanted = 0, flexibleTotal = 0, shrinkable = 0;
    int count = 0;
    ForEachArranged(Owner(), _reverse, [&](SceneObject& child, RectTransform& childRect) {
        float size = MainSize(child, childRect, inner.x);
        wanted += size;
        flexibleTotal += FlexibleOf(child, main);
        // The room a child can give up is what it wants beyond its minimum; a child already below
        // its minimum adds nothing.
        shrinkable += std::max(0.0f, size - MinSizeOf(child, main));
        ++count;
    });
    if (count == 0) return;
    float spacing = _spacing * static_cast<float>(count - 1);
    // Positive when room is left over, negative when the children want more than the group has.
    float spare = inner[main] - wanted - spacing;
    bool grows = controlMain && spare > 0 && (flexibleTotal > 0 || expandMain);
    bool shrinks = controlMain && spare < 0 && shrinkable > 0;
    // Capped at what the children can give, so none is pushed below its minimum; if that is not
    // enough, they run past the group's end.
    float taken = std::min(-spare, shrinkable);
    // When sizes are not controlled, expanding spreads the children instead of stretching them.
    // Spare room of 60 for three children gives a gap of 20: 10 before the first, 20 extra between
    // neighbours and 10 after the last.
    float gap = spare > 0 && !controlMain && expandMain ? spare / static_cast<float>(count) : 0.0f;
    float used = grows ? inner[main] : shrinks ? wanted - taken + spacing : wanted + spacing;

    // Turns the alignment into 0, 0.5 or 1 along an axis. Alignment 5 gives 5 % 3 = 2, so 1
    // (right), and 5 / 3 = 1, so 0.5 (middle).
    auto fraction = [this](int axis) { return static_cast<float>(axis == 0 ? _alignment % 3 : _alignment / 3) * 0.5f; };
    // Clamping at 0 makes children that overflow start at the leading edge, whatever the
    // alignment.
    float cursor = gap > 0 ? gap * 0.5f : std::max(0.0f, inner[main] - used) * fraction(main);

    ForEachArranged(Owner(), _reverse, [&](SceneObject& child, RectTransform& childRect) {
        float mainSize = MainSize(child, childRect, inner.x);
        // Flexible shares take precedence: spare room of 90 with shares 1 and 2 becomes 30 and 60,
        // and a child with share 0 gains nothing. The room is split equally only when no child has
        // a share. Shrinking is in proportion to each child's room above its minimum: sizes 100
        // and 80 with minimums 40 and 60, short by 40, lose 30 and 10 and both end at 70.
        if (grows)
            mainSize += flexibleTotal > 0 ? spare * FlexibleOf(child, main) / flexibleTotal : spare / count;
        else if (shrinks)
            mainSize -= taken * std::max(0.0f, mainSize - MinSizeOf(child, main)) / shrinkable;
        Vec2 size;
        if (main == 0) {
            size.x = mainSize;
            // The height is measured at the width the child has after growing or shrinking, not at
            // the width it first wanted.
            size.y = !_controlHeight ? childRect.SizeIn(rect).y
                     : _expandHeight ? inner.y
                                     : PreferredSizeOf(child, 1, size.x);
        } else {
            size.x = ChildWidth(child, childRect, inner.x);
            size.y = mainSize;
        }
        Vec2 topLeft(_padding.left, _padding.top);
        topLeft[main] += cursor;
        // Not clamped, unlike the main axis: a centred child larger than the group sticks out
        // equally on both sides.
        topLeft[cross] += (inner[cross] - size[cross]) * fraction(cross);
        Place(childRect, topLeft, size);
        cursor += size[main] + _spacing + gap;
    });
}

void GridLayout::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields.Optional("cellSize", _cellSize);
    fields.Optional("gap", _gap);
    fields.Optional("columns", _columns);
    // The column count is a divisor in PreferredSize and Arrange, so it must not be 0.
    _columns = std::max(1, _columns);
}

float GridLayout::PreferredSize(int axis, float /*width*/) const {
    int count = 0;
    ForEachArranged(Owner(), false, [&](SceneObject&, RectTransform&) { ++count; });
    int columns = std::min(_columns, std::max(count, 1));
    // Rounds up so that a part-filled row counts. Four children in three columns make (4 + 2) / 3
    // = 2 rows; with cells of 200 and a gap of 10 the grid asks for 620 by 410 plus padding.
    int rows = (count + _columns - 1) / _columns;
    int cells = axis == 0 ? columns : rows;
    float padding = axis == 0 ? _padding.left + _padding.right : _padding.top + _padding.bottom;
    // The max keeps an empty grid, which has zero rows, from subtracting a gap.
    return padding + cells * _cellSize[axis] + std::max(0, cells - 1) * _gap[axis];
}

void GridLayout::Arrange(const Rect& rect) {
    Vec2 block(PreferredSize(0, rect.size.x) - _padding.left - _padding.right,
               PreferredSize(1, rect.size.x) - _padding.top - _padding.bottom);
    Vec2 inner(rect.size.x - _padding.left - _padding.right, rect.size.y - _padding.top - _padding.bottom);
    // The block of cells is aligned as a whole, so a part-filled last row still starts in the
    // first column. A block larger than the group starts at the padding and overflows to the right
    // and downwards.
    Vec2 start(_padding.left + std::max(0.0f, inner.x - block.x) * static_cast<float>(_alignment % 3) * 0.5f,
               _padding.top + std::max(0.0f, inner.y - block.y) * static_cast<float>(_alignment / 3) * 0.5f);
    int index = 0;
    ForEachArranged(Owner(), _reverse, [&](SceneObject&, RectTransform& childRect) {
        // Child index 4 in three columns lands in column 1, row 1.
        int column = index % _columns, row = index / _columns;
        Vec2 topLeft = start + Vec2(column, row) * (_cellSize + _gap);
        Place(childRect, topLeft, _cellSize);
        ++index;
    });
}

void FitToContent::Describe(Fields& fields) {
    fields.Optional("horizontal", _horizontal);
    fields.Optional("vertical", _vertical);
}

void FitToContent::Fit(RectTransform& rect, const Rect& parentRect) const {
    if (!Enabled()) return;
    // The size the rectangle will have in this parent, with its anchors.
    auto sizeIn = [&](int axis) {
        return (rect.AnchorMax()[axis] - rect.AnchorMin()[axis]) * parentRect.size[axis] + rect.SizeDelta()[axis];
    };
    auto resize = [&](int axis, float size) {
        Vec2 sizeDelta = rect.SizeDelta();
        // The size delta is what remains after the part that follows the parent. Anchors spanning
        // a 300 wide parent with content 120 wide need 120 - 300 = -180.
        sizeDelta[axis] = size - (rect.AnchorMax()[axis] - rect.AnchorMin()[axis]) * parentRect.size[axis];
        // Writes only on a change, so a rectangle that already fits is left untouched.
        if (sizeDelta != rect.SizeDelta()) rect.SetSizeDelta(sizeDelta);
    };
    if (_horizontal) resize(0, PreferredSizeOf(Owner(), 0, kUnbounded));
    // Must follow the horizontal step: sizeIn(0) reads the size delta just written, so the height
    // is measured at the fitted width.
    if (_vertical) resize(1, PreferredSizeOf(Owner(), 1, sizeIn(0)));
}

}  // namespace engine
