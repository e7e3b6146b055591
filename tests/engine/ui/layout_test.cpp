/*
 * Checks where UI rectangles end up, in canvas units and in screen pixels, for several screen
 * shapes, rotated and mirrored transforms, tweens and the column, row and grid layouts. Each test
 * makes its elements in code or loads them from JSON, and compares sizes and positions with sums
 * worked out by hand. Screen turns canvas units into pixels, with y pointing up in both. The
 * hand-made elements need a Frame before their rectangles are read.
 */
#include "engine/ui/layout.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using engine::Vec2;
using ui_testing::Near2;
using ui_testing::UiFixture;

// Screen is in pixels and canvasSize in canvas units; scale is pixels per unit, and pillarLeft is
// the width in pixels of the empty bar on the left.
struct AspectCase {
    Vec2 screen;
    Vec2 canvasSize;
    float scale;
    float pillarLeft;
};

class UiCanvasAspects : public UiFixture, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(UiCanvasAspects, KeepsTheReferenceAreaAndAnchorsTheEdges) {
    const AspectCase& aspect = GetParam();
    Resize(aspect.screen);
    EXPECT_THAT(canvas->Size(), Near2(aspect.canvasSize, 0.5f));
    EXPECT_NEAR(canvas->ScaleFactor(), aspect.scale, 1e-4f);
    EXPECT_NEAR(canvas->ScreenArea().min.x, aspect.pillarLeft, 0.5f);

    // A bar stretched along the top with 40-unit margins, and a button in the lower-right corner.
    auto& bar = Make("Bar", {0, -20}, {-80, 160}, nullptr, {0, 1}, {1, 1}, {0.5f, 1});
    // Anchor and pivot all sit in the lower-right corner, so {-30, 30} is the distance of the
    // button's own corner from the canvas corner.
    auto& corner = Make("Corner", {-30, 30}, {200, 120}, nullptr, {1, 0}, {1, 0}, {1, 0});
    Frame();
    auto* barRect = bar.GetComponent<engine::RectTransform>();
    // Index 0 is the lower-left corner, 1 the upper-left and 3 the lower-right.
    auto corners = barRect->ScreenCorners();
    EXPECT_THAT(corners[1], Near2(Screen({40, aspect.canvasSize.y - 20}), 0.5f));
    // The bar hangs 20 units below the top edge and is 160 high, so its lower edge is 180 down.
    EXPECT_THAT(corners[3], Near2(Screen({aspect.canvasSize.x - 40, aspect.canvasSize.y - 180}), 0.5f));
    EXPECT_THAT(corner.GetComponent<engine::RectTransform>()->ScreenCorners()[3],
                Near2(Screen({aspect.canvasSize.x - 30, 30}), 0.5f));
    // With anchors on both sides the size is relative to the canvas: -80 leaves 40 units free at
    // each end.
    EXPECT_NEAR(barRect->Size().x, aspect.canvasSize.x - 80, 0.01f);
}

// The scale is the smaller of width / 1080 and height / 1920, so the 1080 x 1920 reference area
// fits. The other side of the canvas grows, in width up to 1440 units. At 1920 x 1080 the scale is
// 1080 / 1920 = 0.5625, 1440 units take 810 pixels, and (1920 - 810) / 2 leaves 555 on the left.
INSTANTIATE_TEST_SUITE_P(Screens, UiCanvasAspects,
                         ::testing::Values(AspectCase{{540, 960}, {1080, 1920}, 0.5f, 0},           // 9:16
                                           AspectCase{{540, 1200}, {1080, 2400}, 0.5f, 0},          // 9:20
                                           AspectCase{{720, 960}, {1440, 1920}, 0.5f, 0},           // 3:4
                                           AspectCase{{1920, 1080}, {1440, 1920}, 0.5625f, 555}));  // wider: bars

class UiLayout : public UiFixture {};

TEST_F(UiLayout, RotatedAndMirroredRectanglesMapPointsBothWays) {
    auto& turned = Make("Turned", {0, 0}, {400, 100});
    turned.Transform().SetLocalEulerAngles({0, 0, 90});
    turned.Transform().SetLocalScale({-1, 2, 1});  // mirrored, and twice as tall
    Frame();
    auto* rect = turned.GetComponent<engine::RectTransform>();
    // Local (+200, +50): x is mirrored, then the whole turns a quarter counter-clockwise.
    Vec2 centre = Screen({540, 960});
    // Scaling by (-1, 2) turns (200, 50) into (-200, 100), and the quarter turn makes that (-100,
    // -200).
    Vec2 screen = rect->LocalToScreen({200, 50});
    EXPECT_THAT(screen, Near2(centre + Vec2(-100, -200) * canvas->ScaleFactor(), 0.01f));
    Vec2 local;
    ASSERT_TRUE(rect->ScreenToLocal(screen, local));
    EXPECT_THAT(local, Near2(Vec2(200, 50), 1e-3f));
    // Turned and scaled, the rectangle reaches 100 units to each side and 200 up and down. Without
    // the turn both answers would be the other way round.
    EXPECT_TRUE(rect->ContainsScreenPoint(centre + Vec2(0, 190) * canvas->ScaleFactor()));
    EXPECT_FALSE(rect->ContainsScreenPoint(centre + Vec2(120, 0) * canvas->ScaleFactor()));
}

TEST_F(UiLayout, TransformTweensMoveTheAnchoredPositionAndOffsetsFollow) {
    auto& panel = Make("Panel", {0, 0}, {300, 300}, nullptr, {0.5f, 0}, {0.5f, 0}, {0.5f, 0});
    auto* rect = panel.GetComponent<engine::RectTransform>();
    Frame();
    // The tween works on the transform's local position, which is not the anchored one, so the
    // target is given relative to where the layout put the panel.
    engine::Vec3 start = panel.Transform().LocalPosition();
    engine::Tweens::LocalMove(panel.Transform(), start + engine::Vec3(0, 500, 0), 0.05f);
    Frame(6);
    EXPECT_THAT(rect->AnchoredPosition(), Near2(Vec2(0, 500), 1e-3f));
    Resize({540, 1200});  // the anchor point moves; the tweened offset stays
    EXPECT_THAT(rect->AnchoredPosition(), Near2(Vec2(0, 500), 1e-3f));
    // The canvas is still 1080 wide, now 2400 high. The panel is 300 wide and centred on 540, so
    // its left edge is at 390, and its lower edge stays 500 above the bottom anchor.
    EXPECT_THAT(rect->ScreenCorners()[0], Near2(Screen({390, 500}), 0.01f));

    rect->SetOffsetMin({-200, 400});
    rect->SetOffsetMax({250, 900});
    // Both anchors are one point, so the size is the difference of the offsets: 250 + 200 by 900 -
    // 400.
    EXPECT_THAT(rect->Size(), Near2(Vec2(450, 500), 1e-3f));
    EXPECT_THAT(rect->OffsetMin(), Near2(Vec2(-200, 400), 1e-3f));
    // Axis 0 is the width.
    rect->SetSizeWithCurrentAnchors(0, 100);
    EXPECT_NEAR(rect->Size().x, 100, 1e-3f);
}

TEST_F(UiLayout, ColumnsStackWrappedTextAndFitToContent) {
    Load(R"({"name": "Column", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "sizeDelta": [600, 100]},
        {"type": "VerticalLayout", "spacing": 20, "controlWidth": true, "controlHeight": true, "expandWidth": true,
         "padding": {"top": 10, "bottom": 30}},
        {"type": "FitToContent", "vertical": true}],
      "children": [
        {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Short", "fontSize": 60}]},
        {"name": "Body", "components": [{"type": "RectTransform"},
            {"type": "Text", "fontSize": 50,
             "text": "A longer line of words that has to wrap inside six hundred units of width"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [10, 500]}]}]})");

    auto& titleRect = Get<engine::RectTransform>("Column/Title");
    auto& bodyRect = Get<engine::RectTransform>("Column/Body");
    EXPECT_NEAR(titleRect.Size().x, 600, 0.01f);
    EXPECT_NEAR(bodyRect.Size().x, 600, 0.01f);
    // Two lines of 50-unit text at a line height of 1.25 make 125 units, less half a unit of
    // tolerance.
    EXPECT_GE(bodyRect.Size().y, 2 * 50 * 1.25f - 0.5f) << "the body wraps onto several lines";
    // Top padding, title, one spacing, body, bottom padding. The hidden child adds neither its 500
    // units nor a second spacing, and the column's own height of 100 gives way to the sum.
    float expected = 10 + titleRect.Size().y + 20 + bodyRect.Size().y + 30;
    EXPECT_NEAR(Get<engine::RectTransform>("Column").Size().y, expected, 0.01f);
    // Top to bottom, in hierarchy order, under the top padding; the inactive child takes no room.
    float top = 1920;
    EXPECT_NEAR(CenterOf(Find("Column/Title")).y, top - 10 - titleRect.Size().y * 0.5f, 0.01f);
    EXPECT_NEAR(CenterOf(Find("Column/Body")).y, top - 10 - titleRect.Size().y - 20 - bodyRect.Size().y * 0.5f, 0.01f);
}

TEST_F(UiLayout, RowsShareSpareWidthByFlexibleWeightAndGridsFillRowByRow) {
    Load(R"({"name": "Row", "components": [
        {"type": "RectTransform", "sizeDelta": [1000, 200]},
        {"type": "HorizontalLayout", "spacing": 40, "controlWidth": true, "controlHeight": true, "expandHeight": true,
         "padding": {"left": 20, "right": 20, "top": 10, "bottom": 10}}],
      "children": [
        {"name": "A", "components": [{"type": "RectTransform"},
            {"type": "LayoutElement", "preferredSize": [100, 50], "flexible": [1, 0]}]},
        {"name": "B", "components": [{"type": "RectTransform"},
            {"type": "LayoutElement", "preferredSize": [100, 50], "flexible": [3, 0]}]},
        {"name": "C", "components": [{"type": "RectTransform"},
            {"type": "LayoutElement", "preferredSize": [100, 50], "flexible": [1, 0]}]}]})");
    // 1000 - 40 padding - 80 spacing = 880; 300 preferred, 580 spare shared 1:3:1.
    EXPECT_NEAR(Get<engine::RectTransform>("Row/A").Size().x, 216, 0.01f);
    // One share is 580 / 5 = 116, so A and C get 100 + 116 and B gets 100 + 3 * 116.
    EXPECT_NEAR(Get<engine::RectTransform>("Row/B").Size().x, 448, 0.01f);
    // expandHeight stretches the children from their preferred 50 to the row's 200 less 20 of
    // padding.
    EXPECT_NEAR(Get<engine::RectTransform>("Row/B").Size().y, 180, 0.01f);
    // The row is centred on 540, so its left edge is at 40; 20 of padding and half of A's 216
    // follow. C mirrors this from the right edge.
    EXPECT_NEAR(CenterOf(Find("Row/A")).x, 540 - 500 + 20 + 108, 0.01f);
    EXPECT_NEAR(CenterOf(Find("Row/C")).x, 540 + 500 - 20 - 108, 0.01f);

    // Three cells of 200 and two gaps of 50 fill the 700 units of width exactly. The two rows take
    // 220 of the height, and alignment 0 packs them against the top left.
    Load(R"({"name": "Grid", "components": [
        {"type": "RectTransform", "sizeDelta": [700, 700]},
        {"type": "GridLayout", "cellSize": [200, 100], "gap": [50, 20], "columns": 3, "alignment": 0}],
      "children": [{"name": "G0", "components": [{"type": "RectTransform"}]},
                   {"name": "G1", "components": [{"type": "RectTransform"}]},
                   {"name": "G2", "components": [{"type": "RectTransform"}]},
                   {"name": "G3", "components": [{"type": "RectTransform"}]}]})");
    EXPECT_THAT(CenterOf(Find("Grid/G0")), Near2(Vec2(540 - 350 + 100, 960 + 350 - 50), 0.01f));
    EXPECT_THAT(CenterOf(Find("Grid/G2")), Near2(Vec2(540 - 350 + 100 + 500, 960 + 350 - 50), 0.01f));
    // The fourth child starts the second row in the first column: one cell and gap, 120, below the
    // first row's centre at 50.
    EXPECT_THAT(CenterOf(Find("Grid/G3")), Near2(Vec2(540 - 350 + 100, 960 + 350 - 170), 0.01f));
}

}  // namespace
