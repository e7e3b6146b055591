/*
 * Draws UI screens on the GPU and checks their pixels, their touch targets and the cost of a
 * frame. The earlier tests draw the UI alone into a framebuffer: Draw() clears it, runs one frame
 * and reads it back, and only then can At() look up a point. The fixtures at the end draw a 3D
 * world with the UI on top and read single pixels from the renderer instead. Points are in canvas
 * units with y upwards, and on the 540 by 960 screen two units make one pixel.
 */
#include "allocation_counter.h"
#include "engine/camera/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/model_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scene_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "render_fixture.h"

namespace {

using engine::Vec2;
using ui_testing::Near;
using ui_testing::RenderFixture;

class UiDrawing : public RenderFixture {};

TEST_F(UiDrawing, ImagesAndTextLandWhereTheyAreLaidOut) {
    folder.Write("sprites/disc.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
        <circle cx="50" cy="50" r="50" fill="#2060ff"/></svg>)");
    // The panel spans x 140 to 940 and y 760 to 1160. The disc is anchored to the middle of its
    // left edge and 150 in, so its centre is {290, 960} and its radius 100.
    Load(R"({"name": "Panel", "components": [
        {"type": "RectTransform", "sizeDelta": [800, 400]}, {"type": "Image", "color": "#ff0000"}],
      "children": [
        {"name": "Disc", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
            "anchoredPosition": [150, 0], "sizeDelta": [200, 200]}, {"type": "Image", "sprite": "sprites/disc"}]},
        {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1]},
            {"type": "Text", "text": "HI", "fontSize": 200, "color": "#ffffff", "outlineColor": "#000000",
             "outlineWidth": 12}]}]})");
    Draw();
    Shot("images_and_text");
    EXPECT_TRUE(Near(At({540, 960 + 190}), 255, 0, 0)) << "the panel";
    EXPECT_TRUE(Near(At({540 - 250, 960}), 32, 96, 255)) << "the disc's centre";
    // 80 right and 80 up is about 113 from the centre: beyond the radius of 100 but within the
    // sprite's square, so this tests the picture's transparent corner.
    EXPECT_TRUE(Near(At({540 - 250 + 80, 960 + 80}), 255, 0, 0)) << "outside the disc, the panel shows";
    EXPECT_TRUE(Near(At({540 - 500, 960}), 255, 255, 255)) << "outside the panel";
}

}  // namespace

namespace {

using engine::Vec2;
using ui_testing::Near;
using ui_testing::Pixel;
using ui_testing::RenderFixture;

/// The colours met along a row of the canvas, each run once: 'r'ed, 'w'hite, blac'k', or '?' for anything else.
std::string Runs(const std::function<Pixel(Vec2)>& at, Vec2 from, Vec2 to, int steps) {
    std::string runs;
    // Both ends are sampled, which makes steps + 1 points; steps must be at least 1, since it
    // divides.
    for (int i = 0; i <= steps; ++i) {
        Pixel p = at(from + (to - from) * (static_cast<float>(i) / steps));
        char c = Near(p, 255, 0, 0, 40) ? 'r' : Near(p, 255, 255, 255, 40) ? 'w' : Near(p, 0, 0, 0, 40) ? 'k' : '?';
        // Blended edge pixels are skipped and do not end a run: red, mixed, black, white gives
        // "rkw", and white, mixed, white gives a single 'w'.
        if (c != '?' && (runs.empty() || runs.back() != c)) runs += c;
    }
    return runs;
}

class UiPictures : public RenderFixture {
protected:
    // The sprites are written before a test loads the screens that name them. The slice of 48
    // reaches past the corner radius of 40, so the whole curve lies in the corner pieces, which
    // keep their shape when the middle stretches.
    UiPictures() {
        // A rounded panel: a dark 12-unit rim, a light middle, corners of radius 40, sliced 48 from every side.
        folder.Write("sprites/panel.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"
            data-slice="48"><rect width="128" height="128" rx="40" fill="#000000"/>
            <rect x="12" y="12" width="104" height="104" rx="28" fill="#ffffff"/></svg>)");
        folder.Write("sprites/disc.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
            <circle cx="50" cy="50" r="50" fill="#ffffff"/></svg>)");
    }
    Pixel Probe(Vec2 point) const { return At(point); }
};

TEST_F(UiPictures, TextHasAnOutlineAroundItsFill) {
    Load(R"({"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [1000, 300]},
        {"type": "Image", "color": "#ff0000"}],
      "children": [{"name": "Text", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0]}, {"type": "Text", "text": "I", "fontSize": 240, "color": "#ffffff",
         "outlineColor": "#000000", "outlineWidth": 16}]}]})");
    Draw();
    Shot("outlined_text");
    auto at = [this](Vec2 point) { return Probe(point); };
    // 400 units in 200 steps is one sample per pixel, so the 16-unit outline gets about eight
    // samples on each side and cannot be stepped over.
    EXPECT_EQ(Runs(at, {340, 960}, {740, 960}, 200), "rkwkr") << "red, the outline, the fill, the outline, red";
}

TEST_F(UiPictures, NineSlicesKeepTheirCornersAndFillsCutThePicture) {
    // Wide spans x 90 to 990 and y 1340 to 1580. Bar, below it, spans x 140 to 940, and Dial is
    // centred at {540, 460}.
    Load(R"({"name": "Wide", "components": [{"type": "RectTransform", "anchoredPosition": [0, 500],
        "sizeDelta": [900, 240]}, {"type": "Image", "sprite": "sprites/panel", "mode": "Sliced"}]})");
    Load(R"({"name": "Bar", "components": [{"type": "RectTransform", "anchoredPosition": [0, 0],
        "sizeDelta": [800, 100]}, {"type": "Image", "mode": "Filled", "fillAmount": 0.25, "color": "#000000"}]})");
    Load(R"({"name": "Dial", "components": [{"type": "RectTransform", "anchoredPosition": [0, -500],
        "sizeDelta": [400, 400]}, {"type": "Image", "mode": "Filled", "fillMethod": "Radial", "fillAmount": 0.25,
        "color": "#000000"}]})");
    Draw({1, 0, 0, 1});
    Shot("slices_and_fills");
    auto at = [this](Vec2 point) { return Probe(point); };
    // Across the middle of the wide panel the rim stays 12 units thick at both ends.
    EXPECT_EQ(Runs(at, {80, 1460}, {1000, 1460}, 460), "rkwkr");
    // {94, 1344} is 36 units left of and below the corner's centre at {130, 1380}, about 51 away
    // and so outside the radius of 40.
    EXPECT_TRUE(Near(At({90 + 4, 1460 - 120 + 4}), 255, 0, 0)) << "the rounded corner leaves the background";
    EXPECT_TRUE(Near(At({90 + 6, 1460}), 0, 0, 0)) << "the rim keeps its thickness along the side";
    EXPECT_TRUE(Near(At({540, 1460 + 120 - 6}), 0, 0, 0));
    EXPECT_TRUE(Near(At({540, 1460}), 255, 255, 255));
    // A quarter of the bar from the left.
    EXPECT_EQ(Runs(at, {130, 960}, {950, 960}, 400), "rkr");
    // A quarter of 800 is 200, so the fill ends at x 340; the two points lie 10 units before and
    // after that.
    EXPECT_TRUE(Near(At({140 + 190, 960}), 0, 0, 0));
    EXPECT_TRUE(Near(At({140 + 210, 960}), 255, 0, 0));
    // A quarter turn clockwise from the top: only the upper-right quadrant.
    EXPECT_TRUE(Near(At({540 + 100, 460 + 100}), 0, 0, 0));
    // These two quadrants would be filled if the turn ran the other way or started from the right.
    EXPECT_TRUE(Near(At({540 - 100, 460 + 100}), 255, 0, 0));
    EXPECT_TRUE(Near(At({540 + 100, 460 - 100}), 255, 0, 0));
}

TEST_F(UiPictures, MasksClipTheirChildrenToARectangleOrToAShape) {
    // The mask spans x 140 to 440, while its child spans 40 to 540 and would stick out by 100 on
    // both sides.
    Load(R"({"name": "Clip", "components": [{"type": "RectTransform", "anchoredPosition": [-250, 0],
        "sizeDelta": [300, 300]}, {"type": "RectMask"}],
      "children": [{"name": "Wide", "components": [{"type": "RectTransform", "sizeDelta": [500, 100]},
        {"type": "Image", "color": "#000000"}]}]})");
    // The disc gives the mask its shape, a radius of 150 around {790, 960}, but with showGraphic
    // off it is not drawn itself.
    Load(R"({"name": "Round", "components": [{"type": "RectTransform", "anchoredPosition": [250, 0],
        "sizeDelta": [300, 300]}, {"type": "Image", "sprite": "sprites/disc"}, {"type": "Mask", "showGraphic": false}],
      "children": [{"name": "Square", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
        {"type": "Image", "color": "#000000"}]}]})");
    Draw({1, 0, 0, 1});
    Shot("masks");
    auto at = [this](Vec2 point) { return Probe(point); };
    EXPECT_EQ(Runs(at, {20, 960}, {560, 960}, 270), "rkr");
    // An uncut bar would give the same runs, only with its end at x 40. These two points, at 150
    // and 130, fix the cut at 140.
    EXPECT_TRUE(Near(At({290 - 140, 960}), 0, 0, 0));
    EXPECT_TRUE(Near(At({290 - 160, 960}), 255, 0, 0)) << "cut at the mask's edge";
    EXPECT_TRUE(Near(At({790, 960}), 0, 0, 0)) << "inside the disc";
    EXPECT_TRUE(Near(At({790 + 140, 960 + 140}), 255, 0, 0)) << "the square's corner lies outside the disc";
    // Touches follow the masks too: the clipped part of the wide bar takes none.
    EXPECT_EQ(engine::UiEvents::Raycast(Screen({290 - 100, 960}))->Owner().Name(), "Wide");
    // x 90 is within the bar's own 40 to 540 but left of the mask's edge at 140. Nothing else lies
    // there, so the answer is null.
    EXPECT_EQ(engine::UiEvents::Raycast(Screen({290 - 200, 960})), nullptr);
}

}  // namespace

namespace {

using engine::Vec2;
using ui_testing::Near;
using ui_testing::Pixel;
using ui_testing::RenderFixture;

TEST_F(UiPictures, GroupsFadeWhatIsBelowThemAndTweensFadeGroupsAndGraphics) {
    Load(R"({"name": "Faded", "components": [{"type": "RectTransform", "anchoredPosition": [-250, 0],
        "sizeDelta": [300, 300]}, {"type": "CanvasGroup", "alpha": 0.5}],
      "children": [{"name": "Red", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
        {"type": "Image", "color": "#ff0000"}]}]})");
    Load(R"({"name": "Fading", "components": [{"type": "RectTransform", "anchoredPosition": [250, 0],
        "sizeDelta": [300, 300]}, {"type": "Image", "color": "#0000ff"},
        {"type": "TweenAnimation", "kind": "Fade", "endAlpha": 0, "duration": 0.1, "ease": "Linear"}]})");
    Draw();
    // The alpha stands on the parent, not on the image. Green and blue are mixed from 0 and 255 to
    // about 128, while red is 255 in both colours.
    EXPECT_TRUE(Near(At({290, 960}), 255, 128, 128)) << "half of the red over white";
    Frame(10);
    Draw();
    EXPECT_TRUE(Near(At({790, 960}), 255, 255, 255)) << "faded out";
    EXPECT_EQ(engine::UiEvents::Raycast(Screen({790, 960}))->Owner().Name(), "Fading") << "and still takes touches";
}

TEST_F(UiPictures, ACoverWithAHoleDrawsAndTakesTouchesOnlyOutsideIt) {
    // Half the button's diagonal is about 141 units, less than the hole's radius of 150, so the
    // whole button fits in the hole.
    Load(R"({"name": "Below", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]},
        {"type": "Image", "color": "#00ff00"}, {"type": "Button"}]})");
    // With outsideMask the cover is kept out of the disc instead of inside it. The disc's own
    // image must not take touches, or it would stop them on their way to the button.
    Load(R"({"name": "Hole", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
        {"type": "Image", "sprite": "sprites/disc", "raycastTarget": false}, {"type": "Mask", "showGraphic": false}],
      "children": [{"name": "Cover", "components": [{"type": "RectTransform", "sizeDelta": [1400, 2400]},
        {"type": "Image", "color": "#000000", "outsideMask": true}]}]})");
    Draw({1, 0, 0, 1});
    Shot("cover_with_hole");
    EXPECT_TRUE(Near(At({540, 960}), 0, 255, 0)) << "the button shows through the hole";
    EXPECT_TRUE(Near(At({540, 1400}), 0, 0, 0)) << "the cover everywhere else";
    EXPECT_EQ(engine::UiEvents::Raycast(Screen({540, 960}))->Owner().Name(), "Below");
    EXPECT_EQ(engine::UiEvents::Raycast(Screen({540, 1400}))->Owner().Name(), "Cover");
}

class UiLayers : public RenderFixture {};

TEST_F(UiLayers, ASceneViewDrawsBetweenTheUiDrawnBeforeAndAfterIt) {
    Load(R"({"name": "Under", "components": [{"type": "RectTransform", "sizeDelta": [600, 600]},
        {"type": "Image", "color": "#0000ff"}]})");
    // Load order is drawing order here. The view spans x 340 to 740, between Under at 240 to 840
    // and Over at 490 to 590, so points can be found where each of the three is the topmost.
    Load(R"({"name": "Preview", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]},
        {"type": "SceneView"}]})");
    Load(R"({"name": "Over", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
        {"type": "Image", "color": "#000000"}]})");
    std::vector<engine::Rect> drawnAt;
    std::vector<Pixel> seen;
    engine::SceneView::Drawing.Listen(this, [&](engine::SceneView& view) {
        drawnAt.push_back(view.ScreenRect());
        // What is on the screen when the view's turn comes: the image under it, not yet the one over it.
        std::array<uint8_t, 4> under{}, over{};
        Vec2 corner = Screen({540 - 250, 960});
        glReadPixels(static_cast<int>(corner.x), static_cast<int>(corner.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                     under.data());
        Vec2 middle = Screen({540, 960});
        glReadPixels(static_cast<int>(middle.x), static_cast<int>(middle.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                     over.data());
        seen.push_back({under[0], under[1], under[2], under[3]});
        seen.push_back({over[0], over[1], over[2], over[3]});
        // The renderer behind the view paints its picture here.
        glEnable(GL_SCISSOR_TEST);
        // glClear ignores the viewport but keeps to the scissor rectangle; without it the green
        // would fill the whole framebuffer. The scissor test is switched off afterwards because GL
        // state outlasts this callback.
        glScissor(static_cast<int>(view.ScreenRect().min.x), static_cast<int>(view.ScreenRect().min.y),
                  static_cast<int>(view.ScreenRect().size.x), static_cast<int>(view.ScreenRect().size.y));
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    Draw();
    ASSERT_EQ(drawnAt.size(), 1u);
    EXPECT_EQ(drawnAt[0].size, Vec2(200, 200)) << "in screen pixels";
    EXPECT_TRUE(Near(seen[0], 0, 0, 255));
    EXPECT_TRUE(Near(seen[1], 0, 0, 255)) << "the image over the view waits for it";
    EXPECT_TRUE(Near(At({540 + 150, 960}), 0, 255, 0)) << "the view's picture";
    EXPECT_TRUE(Near(At({540, 960}), 0, 0, 0)) << "the UI after the view is drawn over it";
    EXPECT_TRUE(Near(At({540 + 250, 960}), 0, 0, 255));
    EXPECT_EQ(engine::Ui::LastStats().drawCalls, 2) << "one batch before the view, one after";
}

TEST_F(UiLayers, AResizedScreenLaysTheUiOutAgainAndRedrawsItsSprites) {
    folder.Write("sprites/ring.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
        <circle cx="100" cy="100" r="80" fill="none" stroke="#000000" stroke-width="20"/></svg>)");
    // The ring sits in the lower right corner with its centre at {980, 100}. Its stroke covers 70
    // to 90 units from there, so 80 up is on the ring.
    Load(R"({"name": "Ring", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
        "pivot": [1, 0], "sizeDelta": [200, 200]}, {"type": "Image", "sprite": "sprites/ring"}]})");
    Draw();
    EXPECT_TRUE(Near(At({1080 - 100, 100 + 80}), 0, 0, 0)) << "on the ring";
    EXPECT_TRUE(Near(At({1080 - 100, 100}), 255, 255, 255)) << "its hole";
    // The same window drawn as a smaller screen of a taller shape: the ring stays in its corner, crisp.
    Resize({270, 600});
    Draw();
    // The canvas stays 1080 wide, so a pixel is now four units and the height is 600 * 4 = 2400.
    // The points tested before still hold, since the ring hangs from the bottom edge. The new
    // screen also fits inside the framebuffer, which keeps its first size.
    EXPECT_EQ(canvas->Size(), Vec2(1080, 2400));
    EXPECT_TRUE(Near(At({1080 - 100, 100 + 80}), 0, 0, 0));
    EXPECT_TRUE(Near(At({1080 - 100, 100}), 255, 255, 255));
}

}  // namespace

namespace {

using engine::Vec2;

/// The game's way: the world through the installed renderer, the UI in its overlay pass.
class UiOverTheWorld : public ui_testing::UiFixture {
protected:
    UiOverTheWorld() {
        // Installed for the whole program, so the destructor takes it out again and later tests do
        // not draw through it.
        engine::Graphics::Install(&test::Gpu::Get().renderer);
        engine::SceneObject& eye = engine::SceneObject::Create("Eye", scene);
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>();
        engine::Input::SetScreenSize({540, 960});
    }
    ~UiOverTheWorld() override { engine::Graphics::Install(nullptr); }
    glm::u8vec4 Pixel(Vec2 canvasPoint) const {
        Vec2 screen = Screen(canvasPoint);
        int height = engine::Graphics::ScreenSize().y;
        // ReadPixel() counts rows from the top, Screen() from the bottom. Canvas {100, 1700} is
        // screen {50, 850}, which is row 960 - 1 - 850 = 109.
        return test::Gpu::Get().renderer.ReadPixel(static_cast<int>(screen.x), height - 1 - static_cast<int>(screen.y));
    }
};

TEST_F(UiOverTheWorld, TheUiDrawsInTheRenderersOverlayAndLeavesTheWorldAsItWas) {
    Load(R"({"name": "Badge", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
        {"type": "Image", "color": "#ff00ff"}]})");
    Frame();
    glm::u8vec4 sky = Pixel({100, 1700});
    EXPECT_EQ(Pixel({540, 960}), glm::u8vec4(255, 0, 255, 255));
    EXPECT_EQ(engine::Ui::LastStats().drawCalls, 1);
    Frame(2);
    EXPECT_EQ(Pixel({100, 1700}), sky) << "the world draws the same under the UI, frame after frame";
    EXPECT_GT(sky.b, sky.r) << "a sky, not the UI's colour";
    test::SaveScreenshot("ui_over_world");
    // The first frames, the pixel reads and the screenshot all come before the counter, so that it
    // covers three settled frames alone.
    heap::AllocationCounter allocations;
    Frame(3);
    EXPECT_EQ(allocations.Count(), 0u) << "a steady frame of world and UI allocates nothing";
}

TEST_F(UiOverTheWorld, TouchesOnAWindowOfAnotherSizeLandWhereThePictureShowsThem) {
    auto& button = Load(R"({"name": "Go", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Button"}]})");
    int clicks = 0;
    button.GetComponent<engine::Button>()->Clicked.Listen(this, [&] { ++clicks; });
    // A landscape window shows the portrait picture scaled by 1.125 between bars 656 pixels wide.
    engine::Input::SetScreenSize({1920, 1080});
    Frame();
    EXPECT_EQ(engine::Ui::ScreenSize(), Vec2(540, 960));
    Vec2 window = engine::Ui::ToInput(Screen({100, 100}));
    // Canvas {100, 100} is picture pixel {50, 50}. The scale is 1080 / 960 = 1.125, the picture is
    // 540 * 1.125 = 607.5 wide and each bar (1920 - 607.5) / 2 = 656.25, so the window point is
    // about {712.5, 56.25}.
    EXPECT_NEAR(window.x, 656 + 50 * 1.125f, 1.0f);
    EXPECT_NEAR(window.y, 50 * 1.125f, 1.0f);
    engine::Input::QueuePress(0, window);
    Frame();
    engine::Input::QueueRelease(0);
    Frame();
    EXPECT_EQ(clicks, 1);
    // This is level with the button, so only x, left of 656, keeps the press from reaching it.
    engine::Input::QueuePress(0, {300, 60});  // on the bar to the left of the picture
    Frame();
    engine::Input::QueueRelease(0);
    Frame();
    EXPECT_EQ(clicks, 1);
}

/// A crate on its own layer, seen by a preview camera, and a main camera that leaves that layer out.
class UiPreview : public UiOverTheWorld {
protected:
    static constexpr int kPreviewLayer = 8;
    UiPreview() {
        // Sets every bit except bit 8, while the preview camera below gets bit 8 alone. The crate
        // is thus drawn by the second camera and not by the main one.
        scene.Find("Eye")->GetComponent<engine::Camera>()->SetCullingMask(~(1u << kPreviewLayer));
        engine::SceneObject& crate = engine::SceneObject::Create("Crate", scene);
        crate.SetLayer(kPreviewLayer);
        crate.Transform().SetPosition({0.0f, 1.2f, 3.0f});
        crate.AddComponent<engine::ModelRenderer>().SetModel(test::Gpu::Get().assets.LoadModel("models/crate.json"));
        engine::SceneObject& eye = engine::SceneObject::Create("PreviewEye", scene);
        eye.Transform().SetPosition({0.0f, 1.2f, 0.8f});
        eye.AddComponent<engine::Camera>().SetCullingMask(1u << kPreviewLayer);
    }
};

TEST_F(UiPreview, ASecondCameraDrawsItsLayerBetweenTheUiBeforeAndAfterIt) {
    Load(R"({"name": "Under", "components": [{"type": "RectTransform", "sizeDelta": [600, 600]},
        {"type": "Image", "color": "#0000ff"}]})");
    Load(R"({"name": "Preview", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]},
        {"type": "SceneView"}]})");
    Load(R"({"name": "Over", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
        {"type": "Image", "color": "#000000"}]})");
    Get<engine::SceneView>("Preview").SetSource(scene.Find("PreviewEye"));
    Frame();
    // {600, 1020} is just outside Over, which ends at x 590 and y 1010, and still on the crate in
    // the middle of the view.
    glm::u8vec4 crate = Pixel({540 + 60, 960 + 60});
    EXPECT_GT(crate.r, crate.b + 60) << "the crate's wood, over the image under the view";
    EXPECT_EQ(Pixel({540, 960}), glm::u8vec4(0, 0, 0, 255)) << "the UI after the view covers it";
    // {720, 1140} is inside the view, which ends at 740 and 1160, but past the crate, so the blue
    // image stays visible there.
    EXPECT_EQ(Pixel({540 + 180, 960 + 180}), glm::u8vec4(0, 0, 255, 255)) << "the view has no sky of its own";
    EXPECT_EQ(Pixel({540 + 250, 960}), glm::u8vec4(0, 0, 255, 255));
    // This is above Under, which ends at y 1260, at the place where the main camera would see the
    // crate. The end of the test reads the same point again with the layer switched on.
    glm::u8vec4 world = Pixel({540, 1623});
    EXPECT_GT(world.b, world.r) << "the main camera leaves the preview's layer out";
    test::SaveScreenshot("ui_preview");
    Frame();
    {
        heap::AllocationCounter allocations;
        Frame(2);
        EXPECT_EQ(allocations.Count(), 0u) << "a steady frame with a preview allocates nothing";
    }

    scene.Find("Eye")->GetComponent<engine::Camera>()->SetCullingMask(~0u);
    Frame();
    glm::u8vec4 seen = Pixel({540, 1623});
    EXPECT_GT(seen.r, seen.b) << "seen by the main camera once its mask takes the layer";
}

TEST_F(UiPreview, ParticlesDrawBetweenTwoUiLayers) {
    // A black image over the whole canvas hides the world, so that light at the tested points can
    // come only from the particle.
    Load(R"({"name": "Under", "components": [{"type": "RectTransform", "sizeDelta": [1080, 1920]},
        {"type": "Image", "color": "#000000"}]})");
    Load(R"({"name": "Sparks", "components": [{"type": "RectTransform", "sizeDelta": [1080, 1920]},
        {"type": "SceneView"}]})");
    Load(R"({"name": "Over", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5],
        "sizeDelta": [0, 0]}, {"type": "Image", "color": "#000000"}]})");
    engine::SceneObject& sparks = engine::SceneObject::Create("Effect", scene);
    sparks.SetLayer(kPreviewLayer);
    sparks.Transform().SetPosition({0.0f, 0.0f, 4.0f});
    auto& system = sparks.AddComponent<engine::ParticleSystem>();
    system.SetMaterial(test::Gpu::Get().assets.LoadMaterial("models/materials/sparkle.json"));
    engine::ParticleSettings& settings = system.Settings();
    // No particle comes by itself. The one from Emit() stands still, is 6 units large and lives 5
    // seconds, so it is in place when the frame is drawn. The settings come first so that it
    // starts with them.
    settings.rateOverTime = 0;
    settings.startSpeed = {0.0f, 0.0f};
    settings.startSize = {6.0f, 6.0f};
    settings.startLifetime = {5.0f, 5.0f};
    system.Emit(1);
    // The source is the effect itself, which has no camera on it, unlike the one in the preview
    // test.
    Get<engine::SceneView>("Sparks").SetSource(&sparks);
    Frame();
    // The two points lie 150 units above and below y 960, where Over ends, so one particle is
    // tested both uncovered and covered.
    int above = test::Brightness(Pixel({540, 960 + 150}));
    EXPECT_GT(above, 60) << "the particle, over the UI under it";
    EXPECT_EQ(Pixel({540, 960 - 150}), glm::u8vec4(0, 0, 0, 255)) << "the UI drawn after covers the particle";
}

}  // namespace
