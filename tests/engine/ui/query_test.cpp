/*
 * Checks the queries that tell code what could be tapped or read on the screen. Each test starts
 * with a lobby and a popup that leaves the lobby's buttons uncovered, then adds covers or changes
 * components and asks again. Tap queries answer with an error text, empty when the tap would work,
 * and go by what takes touches; text queries go by what can be seen.
 */
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "ui_fixture.h"

namespace {

using engine::Vec2;
using ui_testing::UiFixture;

class UiQueries : public UiFixture {
protected:
    UiQueries() {
        Load(R"({"name": "Lobby", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}],
          "children": [
            {"name": "Shop", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300],
                "sizeDelta": [400, 160]}, {"type": "Image"}, {"type": "Button"}],
              "children": [{"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]},
                {"type": "Text", "text": "<color=#ffcc00>SHOP</color>"}]}]},
            {"name": "Close", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300],
                "sizeDelta": [100, 100]}, {"type": "Image"}, {"type": "Button"}]},
            {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"},
                {"type": "Button"}]}]})");
        // The popup spans y 210 to 510, so it stays below Lobby/Close, whose lower edge is at 610.
        // Note is centred at 360 + 2000 = 2360, above the canvas's top at 1920.
        Load(R"({"name": "Popup", "components": [{"type": "RectTransform", "anchoredPosition": [0, -600],
            "sizeDelta": [600, 300]}, {"type": "Image"}],
          "children": [{"name": "Close", "components": [{"type": "RectTransform", "sizeDelta": [160, 160]},
            {"type": "Image"}, {"type": "Button", "interactable": false}]},
            {"name": "Note", "components": [{"type": "RectTransform", "anchoredPosition": [0, 2000]},
              {"type": "Text", "text": "off the screen"}]}]})");
    }
};

TEST_F(UiQueries, TapsGoThroughTheRealHitTestAndSayWhatCoversThem) {
    int shopClicks = 0;
    Get<engine::Button>("Lobby/Shop").Clicked.Listen(this, [&] { ++shopClicks; });
    engine::UiQuery::Tap tap = engine::UiQuery::FindTap("Lobby/Shop");
    ASSERT_EQ(tap.error, "");
    // A real tap confirms the empty error. Shop's centre lies under its own label, so a child on
    // top does not count as a cover.
    Tap(CenterOf(Find("Lobby/Shop")));
    EXPECT_EQ(shopClicks, 1);

    // A full-screen locker on top covers everything below it.
    auto& locker = Load(R"({"name": "TapLocker", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": [0, 0, 0, 0]}]})");
    EXPECT_EQ(engine::UiQuery::FindTap("Lobby/Shop").error, "'Lobby/Shop' is covered by 'TapLocker'");
    EXPECT_TRUE(engine::UiQuery::ReachableButtons().empty());
    locker.SetActive(false);

    // An inactive object and a name that does not exist give the same message.
    EXPECT_EQ(engine::UiQuery::FindTap("Hidden").error, "no UI object 'Hidden' is shown");
    EXPECT_EQ(engine::UiQuery::FindTap("Nothing").error, "no UI object 'Nothing' is shown");
    EXPECT_EQ(engine::UiQuery::FindTap("Note").error, "'Note' is off screen");
    // Two objects end in "Close": the reachable one is taken.
    EXPECT_EQ(engine::UiQuery::FindTap("Close").error, "");
}

TEST_F(UiQueries, ButtonsAreNamedByTheShortestEndOfTheirPathAndTextsAsTheyRead) {
    // The popup's close button is not interactable, so a tap would do nothing there.
    EXPECT_EQ(engine::UiQuery::ReachableButtons(), (std::vector<std::string>{"Shop", "Lobby/Close"}));
    // Even while it was left out of the list, this button took part in the naming: Lobby/Close
    // already needed its parent's name to be told apart.
    Get<engine::Button>("Popup/Close").SetInteractable(true);
    EXPECT_EQ(engine::UiQuery::ReachableButtons(), (std::vector<std::string>{"Shop", "Lobby/Close", "Popup/Close"}));
    // Lobby/Close is 100 units each way, below the limit of 120; Popup/Close is 160 each way and
    // Shop 400 by 160.
    EXPECT_EQ(engine::UiQuery::SmallButtons(120), (std::vector<std::string>{"Lobby/Close"}));
    EXPECT_EQ(engine::UiQuery::VisibleTexts(), (std::vector<std::string>{"SHOP"}));

    // A full screen drawn over the lobby hides its texts; a half-transparent one does not.
    auto& screen = Load(R"({"name": "Shop", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": "#203040"}],
      "children": [{"name": "Title", "components": [{"type": "RectTransform", "sizeDelta": [600, 120]},
        {"type": "Text", "text": "SHOP OFFERS"}]}]})");
    EXPECT_EQ(engine::UiQuery::VisibleTexts(), (std::vector<std::string>{"SHOP OFFERS"}));
    // At half alpha the lobby shows through again, and the texts come in drawing order, the
    // lobby's first.
    screen.GetComponent<engine::Image>()->SetColor({0, 0, 0, 0.5f});
    EXPECT_EQ(engine::UiQuery::VisibleTexts(), (std::vector<std::string>{"SHOP", "SHOP OFFERS"}));
}

}  // namespace
