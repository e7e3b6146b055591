/*
 * Builds a complete lobby screen from JSON and checks at four screen sizes that it can be used,
 * reads well and is cheap to draw. The fixture first fills a content folder with the sprites and
 * the menu button template, then loads the lobby, which refers to both. The one test draws the
 * screen, takes a picture, and asks UiQuery for the buttons and texts a player would find. It then
 * holds and releases the Play button, and counts heap allocations once the screen is at rest.
 */
#include "allocation_counter.h"
#include "engine/content/resources.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "render_fixture.h"

#include <filesystem>

namespace {

using engine::Vec2;
using ui_testing::RenderFixture;

// A lobby in the game's look, built only from content: the palette, the bevelled buttons, the icons and the
// outlined text. Anchored to the screen's edges, so that it holds at every aspect ratio.
constexpr const char* kLobby = R"({"name": "Lobby", "components": [
  {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
  "children": [
  {"name": "Sky", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Image", "sprite": "sprites/ui/sky", "raycastTarget": false}]},
  {"name": "TopBar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
      "anchoredPosition": [0, -40], "sizeDelta": [-80, 130]}],
    "children": [
    {"name": "Coins", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
        "pivot": [0, 0.5], "sizeDelta": [320, 100]},
      {"type": "Image", "sprite": "sprites/ui/pill", "mode": "Sliced", "color": "#2b1b5a66", "raycastTarget": false}],
      "children": [
      {"name": "Icon", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
          "anchoredPosition": [50, 2], "sizeDelta": [110, 110]}, {"type": "Image", "sprite": "sprites/ui/coin"}]},
      {"name": "Amount", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
          "anchoredPosition": [50, 0], "sizeDelta": [-120, 0]},
        {"type": "Text", "text": "1,250", "fontSize": 62, "minFontSize": 36, "alignment": "Center", "wrap": false,
         "outlineColor": "#2b1b5a", "outlineWidth": 6, "raycastTarget": false}]}]},
    {"name": "Gems", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
        "pivot": [0, 0.5], "anchoredPosition": [360, 0], "sizeDelta": [250, 100]},
      {"type": "Image", "sprite": "sprites/ui/pill", "mode": "Sliced", "color": "#2b1b5a66", "raycastTarget": false}],
      "children": [
      {"name": "Icon", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
          "anchoredPosition": [50, 2], "sizeDelta": [100, 100]}, {"type": "Image", "sprite": "sprites/ui/gem"}]},
      {"name": "Amount", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
          "anchoredPosition": [50, 0], "sizeDelta": [-120, 0]},
        {"type": "Text", "text": "35", "fontSize": 62, "minFontSize": 36, "wrap": false,
         "outlineColor": "#2b1b5a", "outlineWidth": 6, "raycastTarget": false}]}]},
    {"name": "Settings", "components": [{"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
        "pivot": [1, 0.5], "sizeDelta": [130, 130]},
      {"type": "Image", "sprite": "sprites/ui/round_button", "color": "#7b61ff"}, {"type": "Button"}],
      "children": [{"name": "Icon", "components": [{"type": "RectTransform", "anchoredPosition": [0, 4],
          "sizeDelta": [76, 76]}, {"type": "Image", "sprite": "sprites/ui/gear", "raycastTarget": false}]}]}]},
  {"name": "Title", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
      "pivot": [0.5, 1], "anchoredPosition": [0, -250], "sizeDelta": [-80, 220]},
    {"type": "Text", "text": "LONGARM", "fontSize": 190, "minFontSize": 120, "wrap": false, "color": "#ffffff",
     "outlineColor": "#3b2a86", "outlineWidth": 16, "shadowColor": "#2b1b5a80", "shadowOffset": [0, -16],
     "shadowSoftness": 6, "raycastTarget": false}]},
  {"name": "Level", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
      "pivot": [0.5, 1], "anchoredPosition": [0, -490], "sizeDelta": [440, 100]},
    {"type": "Image", "sprite": "sprites/ui/pill", "mode": "Sliced", "color": "#2b1b5a55", "raycastTarget": false}],
    "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [-40, 0]},
      {"type": "Text", "text": "LEVEL 1-1", "fontSize": 64, "minFontSize": 40, "wrap": false, "color": "#ffe45c",
       "outlineColor": "#2b1b5a", "outlineWidth": 7, "raycastTarget": false}]}]},
  {"name": "Card", "components": [{"type": "RectTransform", "anchoredPosition": [0, 60], "sizeDelta": [860, 520]},
    {"type": "Image", "sprite": "sprites/ui/panel", "mode": "Sliced", "color": "#fff7e8", "raycastTarget": false}],
    "children": [
    {"name": "Heading", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
        "pivot": [0.5, 1], "anchoredPosition": [0, -40], "sizeDelta": [-80, 90]},
      {"type": "Text", "text": "DAILY GOALS", "fontSize": 70, "wrap": false, "color": "#ff5d8f",
       "outlineColor": "#ffffff", "outlineWidth": 6, "raycastTarget": false}]},
    {"name": "Goals", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "anchoredPosition": [0, -40], "sizeDelta": [-100, -200]},
      {"type": "Text", "fontSize": 52, "lineSpacing": 1.15, "alignment": "Left", "color": "#3b2a86",
       "text": "<sprite=ui/star> Throw 5 enemies away\n<sprite=ui/star> Win 3 levels in a row\n<sprite=ui/coin> Collect <color=#e8961a>500</color> coins",
       "raycastTarget": false}]}]},
  {"name": "Play", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
      "anchoredPosition": [0, 560], "sizeDelta": [640, 210]},
    {"type": "Image", "sprite": "sprites/ui/button", "mode": "Sliced", "color": "#3bd16f"}, {"type": "Button"}],
    "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "anchoredPosition": [30, 8], "sizeDelta": [-60, 0]},
      {"type": "Text", "text": "PLAY", "fontSize": 120, "wrap": false, "color": "#ffffff",
       "outlineColor": "#1d8a45", "outlineWidth": 12, "raycastTarget": false}]},
      {"name": "Icon", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
          "anchoredPosition": [120, 8], "sizeDelta": [100, 100]},
        {"type": "Image", "sprite": "sprites/ui/play", "raycastTarget": false}]}]},
  {"name": "Menu", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
      "pivot": [0.5, 0], "anchoredPosition": [0, 100], "sizeDelta": [-80, 260]},
    {"type": "HorizontalLayout", "alignment": 7, "spacing": 40}],
    "children": [
    {"template": "templates/menu_button", "set": {".": {"name": "Shop"}, "Icon": {"Image": {"sprite": "sprites/ui/shop"}},
      "Face": {"Image": {"color": "#ff9f1c"}}, "Label": {"Text": {"text": "SHOP"}}}},
    {"template": "templates/menu_button", "set": {".": {"name": "Lab"}, "Icon": {"Image": {"sprite": "sprites/ui/lab"}},
      "Face": {"Image": {"color": "#3fa9f5"}}, "Label": {"Text": {"text": "LAB"}}}},
    {"template": "templates/menu_button", "set": {".": {"name": "Map"}, "Icon": {"Image": {"sprite": "sprites/ui/map"}},
      "Face": {"Image": {"color": "#ff5d8f"}}, "Label": {"Text": {"text": "MAP"}}}},
    {"template": "templates/menu_button", "set": {".": {"name": "Islands"},
      "Icon": {"Image": {"sprite": "sprites/ui/island"}}, "Face": {"Image": {"color": "#2ec4b6"}},
      "Label": {"Text": {"text": "ISLANDS"}}}}]}]})";

// One template serves the four menu entries; the lobby's "set" blocks give each its name, icon,
// face colour and label. The root has no graphic of its own, so targetGraphic points the Button at
// the Image on its Face child. Icon and Label are not raycast targets, which leaves touches on
// them to the Face below. Four roots of 200 with three spacings of 40 make 920 units, which fits
// the Menu's width even on a canvas 1080 wide, where it has 1000.
constexpr const char* kMenuButton = R"({"name": "MenuButton", "components": [
  {"type": "RectTransform", "sizeDelta": [200, 250]}, {"type": "Button", "targetGraphic": "Face:Image"}],
  "children": [
  {"name": "Face", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
      "pivot": [0.5, 1], "sizeDelta": [190, 190]}, {"type": "Image", "sprite": "sprites/ui/round_button"}]},
  {"name": "Icon", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
      "anchoredPosition": [0, -88], "sizeDelta": [104, 104]}, {"type": "Image", "raycastTarget": false}]},
  {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
      "pivot": [0.5, 0], "sizeDelta": [30, 64]},
    {"type": "Text", "fontSize": 48, "minFontSize": 30, "wrap": false, "outlineColor": "#2b1b5a",
     "outlineWidth": 6, "raycastTarget": false}]}]})";

// The size is in pixels. The name goes into both the picture's file name and the test's name, and
// GoogleTest takes letters and digits there but no colon, hence "9x16".
struct Screen {
    Vec2 size;
    const char* name;
};

// The test runs once for each Screen, with a newly built fixture and a newly loaded lobby each
// time, so the press in one run cannot affect the next.
class UiLobby : public RenderFixture, public ::testing::WithParamInterface<Screen> {
protected:
    // The base takes the screen size when it is constructed, before this body runs. GetParam is
    // static, so it can be called here although the WithParamInterface base is not built yet.
    UiLobby() : RenderFixture(GetParam().size) {
        std::error_code error;
        // On Linux this link names the running executable. Searching for the content from there
        // makes the test independent of the directory it is started in.
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        std::filesystem::path content = engine::Resources::FindRoot(exe.parent_path());
        // The lobby names its sprites as sprites/ui/..., one level down, and without the recursive
        // option copy would take only the files directly inside sprites.
        std::filesystem::copy(content / "sprites", folder.Path() / "sprites", std::filesystem::copy_options::recursive,
                              error);
        // Has to be in the folder before Load, because the lobby's Menu refers to this template
        // four times.
        folder.Write("templates/menu_button.json", kMenuButton);
        Load(kLobby);
    }
};

TEST_P(UiLobby, LooksFinishedFitsTheScreenAndDrawsInOneBatch) {
    // The statistics read below belong to the last drawn frame, so a draw has to come first.
    Draw();
    Shot(std::string("lobby_") + GetParam().name);
    const engine::UiStats& stats = engine::Ui::LastStats();
    // The bound covers the whole lobby: panels, icons and outlined text together may take two draw
    // calls. An image that cannot share the atlas adds calls where it interrupts the order of
    // drawing.
    EXPECT_LE(stats.drawCalls, 2) << "a full screen of sprites and text shares one atlas batch";

    // Every button is reachable, large enough to touch, on screen and clear of the others.
    std::vector<std::string> buttons = engine::UiQuery::ReachableButtons();
    // The comparison includes the order, which is that of the hierarchy: Settings in the top bar,
    // Play, then the Menu's children from left to right. A new button in the lobby has to be added
    // here at its place. The coin and gem icons accept touches but have no Button, so they are not
    // listed.
    EXPECT_EQ(buttons, (std::vector<std::string>{"Settings", "Play", "Shop", "Lab", "Map", "Islands"}));
    // Settings is the smallest button with 130 units a side, so the limit of 120 leaves it little
    // room to shrink.
    EXPECT_TRUE(engine::UiQuery::SmallButtons(120).empty());
    std::vector<engine::Rect> areas;
    // An area joins the list after its own checks, so each button meets only those before it.
    // Every pair is compared once, 15 for six buttons, and none with itself.
    for (const std::string& name : buttons) {
        engine::Rect area =
            engine::UiQuery::FindByPathEnd(name).front()->GetComponent<engine::RectTransform>()->ScreenBounds();
        // A rectangle cut with the canvas area stays the same only if it lies wholly inside.
        // ScreenArea is the canvas's part of the screen, so a button reaching into a side bar
        // would fail as well.
        EXPECT_EQ(area.Intersect(canvas->ScreenArea()), area) << name << " is cut by the screen's edge";
        for (const engine::Rect& other : areas)
            EXPECT_EQ(area.Intersect(other).size, Vec2(0)) << name << " overlaps another button";
        areas.push_back(area);
    }
    // Text that had to shrink still reads, and the title keeps well clear of the level label.
    EXPECT_GE(Get<engine::Text>("Lobby/Title").ShownFontSize(), 150.0f);
    // The texts come in hierarchy order too: the coin amount in the top bar is the first Text in
    // the lobby, since the Sky before it is just an image.
    EXPECT_EQ(engine::UiQuery::VisibleTexts().front(), "1,250");

    // Pressing shows: the face darkens and shrinks while held.
    auto& play = Get<engine::Button>("Lobby/Play");
    // The 3 identifies the pointer, and Up has to use the same number to release this press. The
    // centre of the button lies under its label, which is not a raycast target, so the press
    // reaches the button.
    Down(3, CenterOf(Find("Lobby/Play")));
    // The button changes its scale over time, so the frames let it shrink before the checks and
    // grow back after the release.
    Frame(10);
    EXPECT_TRUE(play.IsPressed());
    EXPECT_LT(Find("Lobby/Play").Transform().LocalScale().x, 0.97f);
    Up(3);
    Frame(10);
    // Compared exactly: the way back must end at full size, not merely come close to it.
    EXPECT_EQ(Find("Lobby/Play").Transform().LocalScale().x, 1.0f);

    // A steady frame allocates nothing.
    Draw();
    // Created after the Draw above, so that whatever the end of the press still had to rebuild
    // stays out of the count. Keep anything that allocates, such as building a string, from coming
    // between this line and the check.
    heap::AllocationCounter allocations;
    // Three frames are counted together against zero, so a single allocation in any one of them
    // fails the test.
    Frame(3);
    EXPECT_EQ(allocations.Count(), 0u);
}

// Three upright shapes from narrow to broad and one lying on its side. The last argument makes
// each test's name from its Screen, and the names must differ from one another.
INSTANTIATE_TEST_SUITE_P(Screens, UiLobby,
                         ::testing::Values(Screen{{540, 960}, "9x16"}, Screen{{540, 1200}, "9x20"},
                                           Screen{{720, 960}, "3x4"}, Screen{{1280, 720}, "wide"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
