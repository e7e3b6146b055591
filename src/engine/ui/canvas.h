#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

#include <vector>

namespace engine {

/// The root of a UI: a reference canvas of `referenceSize` units scaled to the window, y up. The canvas is at least
/// that size and grows along the axis the window has to spare: 1080 x 1920 units become 1080 x 2400 at 9:20 and
/// 1440 x 1920 at 3:4. A window wider than `maxAspect` (width / height) is pillar-boxed: the canvas keeps to the
/// middle and the bars take neither drawing nor touches.
///
/// Canvases draw in ascending `sortOrder` (ties in the order they were enabled); the last drawn takes touches first.
/// A canvas below another canvas is part of that one and draws in its place.
class Canvas final : public Component {
public:
    void Describe(Fields& fields) override;

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);
    Vec2 ReferenceSize() const { return _referenceSize; }
    /// Screen pixels per canvas unit.
    float ScaleFactor() const { return _scaleFactor; }
    /// The canvas in canvas units.
    Vec2 Size() const { return _size; }
    /// The part of the screen the canvas covers, in pixels from the bottom left.
    const Rect& ScreenArea() const { return _screenArea; }
    /// Canvas units at a screen pixel.
    Vec2 ScreenToCanvas(Vec2 screen) const { return (screen - _screenArea.min) / _scaleFactor; }
    bool IsRoot() const;

    /// Fits the canvas to a screen of this many pixels. The UI does this every frame.
    void Fit(Vec2 screenSize);

    /// The enabled root canvases, bottom first.
    static const std::vector<Ref<Canvas>>& Roots();

    /// The screen area that a canvas with these settings takes on a screen of this many pixels.
    static Rect PillarBox(Vec2 screenSize, float maxAspect);

private:
    void OnEnable() override;
    void OnDisable() override;
    static void SortRoots();

    Vec2 _referenceSize{1080, 1920};
    float _maxAspect = 0.75f;
    int _sortOrder = 0;
    float _scaleFactor = 1;
    Vec2 _size{1080, 1920};
    Rect _screenArea;
    uint64_t _enableOrder = 0;
};

}  // namespace engine
