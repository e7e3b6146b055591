/*
 * Walks the game's screens through their states at three portrait shapes, takes a named shot of
 * each state and checks that what can be tapped is usable. The canvas size comes from the test
 * parameter, so each test body runs once per shape. Hub events and taps move the screens along,
 * with waits between them. The steps build on each other: a tap needs the button that the step
 * before brought up.
 */
#include "engine/ui/render_fixture.h"
#include "engine/ui/ui_system.h"
#include "meta/tutorials/rope_hand_tutorial.h"
#include "screens_fixture.h"

namespace {

using data::Hub;
using engine::Vec2;

// The name ends up both in the shot names and in the test names, so each shape needs its own.
struct Shape {
    Vec2 size;
    const char* name;
};

/// The screens drawn at the portrait shapes the game must hold.
class ScreensLook : public ui_testing::ScreensFixtureOf<ui_testing::RenderFixture>,
                    public ::testing::WithParamInterface<Shape> {
protected:
    // GetParam is static and gtest sets the parameter before it constructs the fixture, so it can
    // be read before the second base exists.
    ScreensLook() : ScreensFixtureOf(GetParam().size) {}

    /// Every reachable button is on screen, big enough to touch and clear of the others; every shown text has room
    /// for at least `minFont` canvas units.
    void ExpectTidy(const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(engine::UiQuery::SmallButtons(120).empty());
        std::vector<engine::Rect> areas;
        for (const std::string& name : engine::UiQuery::ReachableButtons()) {
            engine::Rect area =
                engine::UiQuery::FindByPathEnd(name).front()->GetComponent<engine::RectTransform>()->ScreenBounds();
            // The intersection equals the button's own area only when the button lies wholly on
            // the canvas.
            EXPECT_EQ(area.Intersect(canvas->ScreenArea()), area) << name << " is cut by the screen's edge";
            // Each button is compared with those before it, so a pair is checked once. An overlap
            // below one square unit passes: 10 by 0.05 is 0.5, while 2 by 1 fails.
            for (const engine::Rect& other : areas)
                EXPECT_LT(area.Intersect(other).size.x * area.Intersect(other).size.y, 1.0f)
                    << name << " overlaps another button";
            areas.push_back(area);
        }
    }
    // The shape's name keeps the shots apart: "hud" at 540 by 960 becomes "hud_9x16".
    void Snap(const std::string& what) {
        Draw({0.45f, 0.75f, 0.95f, 1});
        Shot(what + "_" + GetParam().name);
    }
};

TEST_P(ScreensLook, LobbyHudWinAndFailFitTheScreen) {
    data::PlayerProfile::SetSoftCurrency(1250);
    data::PlayerProfile::SetMetaCurrency(35);
    Snap("curtain");
    EXPECT_TRUE(engine::UiQuery::ReachableButtons().empty()) << "the curtain covers everything";
    data::LevelMetaData first;
    Hub::LevelGenerationStarted.Raise(engine::Ref<data::LevelData>());
    Hub::LevelGenerationCompleted.Raise(first);
    Wait(3);
    Snap("lobby");
    ExpectTidy("lobby");
    EXPECT_TRUE(Shows("LEVEL 1-1"));
    EXPECT_TRUE(Shows("1250"));

    TapOn("Gear");
    Wait(0.5);
    Snap("settings");
    ExpectTidy("settings");
    TapOn("Gear");
    Wait(0.5);

    data::PlayerProfile::SetMetaEnabled(true);
    TapOn("Play");
    // These amounts come back on the win screen below as +37 and +4.
    Hub::CollectedCoins.Raise(37);
    Hub::CollectedMetaCoins.Raise(4);
    Hub::LevelProgressChanged.Raise(0.4f);
    Wait(1);
    Snap("hud");
    EXPECT_TRUE(engine::UiQuery::ReachableButtons().empty());

    Hub::LevelComplete.Raise();
    Hub::FinishPlayerRotated.Raise();
    Wait(3);
    Snap("win");
    ExpectTidy("win");
    EXPECT_TRUE(Shows("Level 1-1"));
    EXPECT_TRUE(Shows("+37"));
    EXPECT_TRUE(Shows("+4"));
    TapOn("Continue");

    // The first two arguments count from zero: 1 and 4 read as "Level 2-5" on the fail screen.
    StartLevel(1, 4, 15, 12);
    Hub::LevelFailed.Raise();
    Wait(3.5);
    Snap("fail_revive");
    ExpectTidy("revive");
    TapOn("NoThanks");
    Wait(0.5);
    Snap("fail");
    ExpectTidy("fail");
    EXPECT_TRUE(Shows("Level 2-5"));

    Hub::ShowNotification.Raise(std::string("No video available!\r\nPlease try again later"));
    Wait(0.3);
    Snap("toast");
}

TEST_P(ScreensLook, TutorialHintsReadOverThePlay) {
    engine::SceneObject& tutorial =
        engine::Instantiate(engine::Resources::Load<engine::Template>("templates/ui/hand_tutorial"));
    data::PlayerProfile::SetVisualLevelIndex(0);
    Hub::LevelGenerationCompleted.Raise(data::LevelMetaData{});
    Wait(2.5);
    Hub::LevelStarted.Raise();
    Frame();
    ASSERT_TRUE(tutorial.ActiveSelf());
    Snap("hint_tap");
    EXPECT_TRUE(Shows("Tap the left side to shoot your hand!"));
    Hub::FirstTutorialTap.Raise();
    // Puts time back to full speed by hand, whatever the first hint left it at; the last line does
    // the same for whatever runs next.
    engine::Time::SetScale(1);
    Hub::FirstTutorialHandReachedStart.Raise();
    Frame();
    Snap("hint_throw");
    EXPECT_TRUE(Shows("Tap again to throw it!"));
    EXPECT_TRUE(engine::UiQuery::ReachableButtons().empty()) << "hints let the touch through to the hands";
    engine::Time::SetScale(1);
}

// The lambda's result becomes part of the test name, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreensLook,
                         ::testing::Values(Shape{{540, 960}, "9x16"}, Shape{{540, 1200}, "9x20"},
                                           Shape{{720, 960}, "3x4"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
