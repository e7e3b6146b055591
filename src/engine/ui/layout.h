#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// Overrides what layout groups and fitters read of its object. Canvas units; negative leaves a value to the
/// object's own graphic or group.
class LayoutElement final : public Component {
public:
    void Describe(Fields& fields) override;

    Vec2 MinSize() const { return _minSize; }
    Vec2 PreferredSize() const { return _preferredSize; }
    /// Shares of the room left over, along each axis; 0 takes none.
    Vec2 Flexible() const { return _flexible; }
    /// Left out of its parent's group, which then leaves it where it is.
    bool IgnoreLayout() const { return _ignoreLayout; }

private:
    Vec2 _minSize{-1};
    Vec2 _preferredSize{-1};
    Vec2 _flexible{0};
    bool _ignoreLayout = false;
};

/// Inner margins of a group, in canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    void Describe(Fields& fields);
};

/// Arranges the active children of its object in a row or a column, in hierarchy order, inside its padding. The
/// children's anchors become the group's upper-left corner and their sizes either stay or follow the group.
class LayoutGroup : public Component {
public:
    void Describe(Fields& fields) override;

    /// Places the children in the group's rectangle. The UI's layout pass calls it before laying the children out.
    virtual void Arrange(const Rect& rect);
    /// What the group would like along an axis, from its children; `width` is the width it will have.
    virtual float PreferredSize(int axis, float width) const;
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }

protected:
    explicit LayoutGroup(int axis) : _axis(axis) {}
    /// The group's own rectangle as of the last layout.
    Rect OwnRect() const;
    float ChildWidth(SceneObject& child, RectTransform& rect, float innerWidth) const;
    float MainSize(SceneObject& child, RectTransform& rect, float innerWidth) const;

    int _axis;  ///< 0 lays children out left to right, 1 top to bottom
    Padding _padding;
    float _spacing = 0;
    /// Where the children sit when they take less room than the group has.
    int _alignment = 4;  ///< 0..8: top left, top, top right, left, centre, right, bottom left, bottom, bottom right
    bool _controlWidth = false;   ///< children take their preferred (and flexible) width
    bool _controlHeight = false;  ///< likewise their height
    bool _expandWidth = false;    ///< children share spare width, and fill the group's width across a column
    bool _expandHeight = false;
    bool _reverse = false;
};

class HorizontalLayout final : public LayoutGroup {
public:
    HorizontalLayout() : LayoutGroup(0) {}
};

class VerticalLayout final : public LayoutGroup {
public:
    VerticalLayout() : LayoutGroup(1) {}
};

/// Cells of one size, filled row by row from the upper left, `columns` to a row.
class GridLayout final : public LayoutGroup {
public:
    GridLayout() : LayoutGroup(0) {}
    void Describe(Fields& fields) override;
    void Arrange(const Rect& rect) override;
    float PreferredSize(int axis, float width) const override;

private:
    Vec2 _cellSize{200};
    Vec2 _gap{0};
    int _columns = 3;
};

/// Sizes its own object to what it holds (its text, sprite or group), along the axes it is asked to.
class FitToContent final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Resizes the rectangle before the layout pass places it in `parentRect`.
    void Fit(RectTransform& rect, const Rect& parentRect) const;

private:
    bool _horizontal = false;
    bool _vertical = false;
};

/// The size an object would take by itself along an axis, as layout groups and fitters read it: its
/// LayoutElement, else its group, else its graphic, else its current size. `width` is the width it will have.
float PreferredSizeOf(const SceneObject& object, int axis, float width);
/// Its minimum and flexible share, from a LayoutElement; 0 when it has none.
float MinSizeOf(const SceneObject& object, int axis);
float FlexibleOf(const SceneObject& object, int axis);

}  // namespace engine
