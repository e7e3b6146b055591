/*
 * Drives a touch area through simulated fingers and checks what its hand input, its sender and the
 * merged full-screen input report. TouchArea loads the small canvas with the hand tutorial already
 * passed, so presses reach the hand directly; TutorialTouchArea then builds a second canvas with
 * the tutorial still ahead. Profile flags, hub events and the time scale are static state shared
 * by the tests, so listeners are taken off and the scale is brought back to 1 before a test ends.
 */
#include "hands/aimed/hand_input.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_fixture.h"

#include <vector>

namespace {

using ui_testing::Near2;

// A touch area 300 units wide in the lower half of the canvas, with the lobby's play button beside it.
constexpr const char* kArea = R"({"name": "Touch", "components": [{"type": "FullScreenInput", "inputs": ["Area"]}],
  "children": [
  {"name": "Play", "components": [
    {"type": "RectTransform", "anchoredPosition": [0, 700], "sizeDelta": [300, 150]},
    {"type": "Image"}, {"type": "Button"}]},
  {"name": "Area", "components": [
    {"type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [300, 600]},
    {"type": "Image", "color": [1, 1, 1, 0]},
    {"type": "HandInput"},
    {"type": "RirirHandInputSender", "handInput": "Area", "playButton": "Play", "maxTapDuration": 0.2}]}]})";

class TouchArea : public ui_testing::UiFixture {
protected:
    TouchArea() {
        // The profile is set before Load, so the components it makes find the tutorial already
        // passed.
        data::PlayerProfile::SetHandTutorialPassed(true);
        data::PlayerProfile::TutorialActive = false;
        Load(kArea);
        input = &Get<hands::HandInput>("Touch/Area");
        centre = CenterOf(Find("Touch/Area"));
        // The address of the counter serves as the listener's key; the destructor passes the same
        // address to take the handler off again.
        input->OnTapEvent.Listen(&taps, [this] { ++taps; });
        Get<engine::Button>("Touch/Play").Clicked.Listen(&playClicks, [this] { ++playClicks; });
    }
    // The App outlives this part of the fixture, and its teardown still releases the touch area.
    ~TouchArea() override {
        input->OnTapEvent.RemoveAll(&taps);
        Get<engine::Button>("Touch/Play").Clicked.RemoveAll(&playClicks);
    }

    /// Runs frames for about `seconds` of game time.
    void Wait(float seconds) { Frame(static_cast<int>(seconds * 60.0f + 0.5f)); }

    hands::HandInput* input = nullptr;
    engine::Vec2 centre{0};
    int taps = 0;
    int playClicks = 0;
};

TEST_F(TouchArea, DragIsMeasuredInWidthsOfTheAreaAndClamped) {
    Down(0, centre);
    // The area is 300 units wide, so 150 gives 0.5 and 60 gives 0.2. Dividing y by the height of
    // 600 would give 0.1 instead.
    Move(0, centre + engine::Vec2(150, 60));
    EXPECT_TRUE(input->HasPointer()) << "a moving finger is held at once";
    EXPECT_THAT(input->NormDrag(), Near2(engine::Vec2(0.5f, 0.2f), 1e-4f)) << "both axes are over the width";
    // Unclamped this would be 450 / 300 = 1.5 and -900 / 300 = -3; each axis is clamped on its own
    // to the range -1 to 1.
    Move(0, centre + engine::Vec2(450, -900));
    EXPECT_THAT(input->NormDrag(), Near2(engine::Vec2(1, -1), 1e-6f));
    Up(0);
    EXPECT_FALSE(input->HasPointer());
    EXPECT_THAT(input->NormDrag(), Near2(engine::Vec2(1, -1), 1e-6f)) << "the drag stays after the release";
}

TEST_F(TouchArea, AStillFingerIsHeldOnlyAfterTheClickWindowOfGameTime) {
    Down(0, centre);
    // Wait(0.1) is 6 frames at 60 a second, still inside the click window. The next 6 bring the
    // press to about 0.2 s, past it.
    Wait(0.1f);
    EXPECT_FALSE(input->HasPointer());
    Wait(0.1f);
    EXPECT_TRUE(input->HasPointer());
    Up(0);

    engine::Time::SetScale(0);
    Down(0, centre);
    // Thirty frames run, but at scale 0 they add no game time, so the click window never closes by
    // waiting.
    Wait(0.5f);
    EXPECT_FALSE(input->HasPointer()) << "game time stands still";
    Move(0, centre + engine::Vec2(2, 0));
    EXPECT_TRUE(input->HasPointer()) << "but a move counts at once";
    Up(0);
    // The scale is static and would otherwise stay at 0 for the tests that follow.
    engine::Time::SetScale(1);
}

TEST_F(TouchArea, OnlyAShortPressIsATapAndAClickNeedsTheClickWindow) {
    std::vector<engine::Vec2> clicks;
    input->Click.Listen(this, [&clicks](engine::Vec2 at) { clicks.push_back(at); });
    int merged = 0;
    // The FullScreenInput on the root lists this one area, so its Click should fire once for each
    // click of the area.
    auto& everyArea = *Find("Touch").GetComponent<hands::FullScreenInput>();
    everyArea.Click.Listen(this, [&merged](engine::Vec2) { ++merged; });
    Down(0, centre);
    Up(0);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(clicks.size(), 1u);

    // 0.3 s is longer than the sender's maxTapDuration of 0.2 and the input's click window, so
    // neither count may move.
    Down(0, centre);
    Wait(0.3f);
    Up(0);
    EXPECT_EQ(taps, 1) << "held past the tap window";
    EXPECT_EQ(clicks.size(), 1u) << "held past the click window";
    EXPECT_EQ(merged, 1) << "the merged clicks pass each area's clicks on";
    // Both handlers capture locals by reference, so they must be gone before the test body
    // returns.
    input->Click.RemoveAll(this);
    everyArea.Click.RemoveAll(this);
}

TEST_F(TouchArea, ASecondFingerIsIgnoredWhileTheFirstIsHeld) {
    std::vector<engine::Vec2> ups;
    input->PointerUp.Listen(this, [&ups](engine::Vec2 at) { ups.push_back(at); });
    Down(0, centre);
    Down(1, centre + engine::Vec2(100, 100));
    // Were this finger followed, its 20 units of travel would show as a drag of about 0.07.
    Move(1, centre + engine::Vec2(120, 100));
    EXPECT_THAT(input->NormDrag(), Near2(engine::Vec2(0), 1e-6f)) << "the second finger does not drag";
    // Releasing the ignored finger must not raise PointerUp, or the hand would let go while the
    // first finger is still down.
    Up(1);
    EXPECT_TRUE(ups.empty());
    Move(0, centre + engine::Vec2(30, 0));
    EXPECT_TRUE(input->HasPointer());
    Up(0);
    EXPECT_EQ(ups.size(), 1u);
    input->PointerUp.RemoveAll(this);
}

TEST_F(TouchArea, ALossPauseOrFocusLossLetsTheFingerGoWithoutATap) {
    // With the level running, the press below belongs to the hand and not to the lobby's play
    // button.
    data::Hub::LevelStarted.Raise();
    Down(0, centre);
    Move(0, centre + engine::Vec2(40, 0));
    data::Hub::LevelFailed.Raise();
    EXPECT_FALSE(input->HasPointer());
    EXPECT_EQ(taps, 0);

    // Finger 0 was never lifted after the loss; this new press must still be taken, which the
    // ASSERT below confirms before the pause is tried.
    Down(0, centre);
    Move(0, centre + engine::Vec2(40, 0));
    ASSERT_TRUE(input->HasPointer());
    engine::Application::SetPaused(true);
    EXPECT_FALSE(input->HasPointer());
    // Pause and focus are application-wide, so each is put back before the next press.
    engine::Application::SetPaused(false);
    Up(0);

    Down(0, centre);
    Move(0, centre + engine::Vec2(40, 0));
    engine::Application::SetFocus(false);
    EXPECT_FALSE(input->HasPointer());
    engine::Application::SetFocus(true);
    Up(0);
}

TEST_F(TouchArea, TheFirstTouchStartsTheLevelFromTheLobby) {
    Down(0, centre);
    Up(0);
    EXPECT_EQ(playClicks, 1);
    data::Hub::LevelStarted.Raise();
    Down(0, centre);
    Up(0);
    EXPECT_EQ(playClicks, 1) << "a running level is not started again";
    // Going back to the lobby arms the play button again, so the next touch brings the count from
    // 1 to 2.
    data::Hub::RequestLobbyTransition.Raise();
    Down(0, centre);
    Up(0);
    EXPECT_EQ(playClicks, 2);
}

// The tutorial decides what a press reaches: nothing but the lobby before it begins, the tutorial's tap in the
// first level, and in the second also the second tap, normal time and the hand.
class TutorialTouchArea : public TouchArea {
protected:
    void SetUp() override {
        data::Hub::TutorialTap.Listen(&tutorialTaps, [this] { ++tutorialTaps; });
        data::Hub::SecondTutorialTap.Listen(&secondTaps, [this] {
            ++secondTaps;
            // The scale is read inside the handler, because by the time the press returns the
            // sender has already set it back to 1.
            scaleAtSecondTap = engine::Time::Scale();
        });
    }
    /// A sender made anew with the hand tutorial not passed, in the level of the given visual index.
    hands::HandInput& Fresh(int32_t visualLevel) {
        // The flags come first, since the new sender must be created under them. The old canvas is
        // switched off so that its area cannot take the touches, and the new one is reached
        // through the returned object because both roots are named "Touch". The inherited input
        // still points at the old area, so tests use the returned one.
        data::PlayerProfile::SetHandTutorialPassed(false);
        data::PlayerProfile::SetVisualLevelIndex(visualLevel);
        Find("Touch").SetActive(false);
        engine::SceneObject& made = Load(kArea);
        hands::HandInput& fresh = *made.FindChild("Area")->GetComponent<hands::HandInput>();
        centre = CenterOf(*made.FindChild("Area"));
        return fresh;
    }
    void TearDown() override {
        data::Hub::TutorialTap.RemoveAll(&tutorialTaps);
        data::Hub::SecondTutorialTap.RemoveAll(&secondTaps);
    }
    int tutorialTaps = 0;
    int secondTaps = 0;
    // Starts at -1, a value the test never sets as a scale, so a handler that did not run cannot
    // pass for scale 0.
    float scaleAtSecondTap = -1;
};

TEST_F(TutorialTouchArea, BeforeTheTutorialATouchOnlyStartsTheLevel) {
    hands::HandInput& fresh = Fresh(0);
    Down(0, centre);
    Move(0, centre + engine::Vec2(30, 0));
    EXPECT_FALSE(fresh.HasPointer());
    EXPECT_EQ(tutorialTaps, 0);
    Up(0);
}

TEST_F(TutorialTouchArea, TheFirstLevelTellsTheTutorialButNotTheHand) {
    hands::HandInput& fresh = Fresh(0);
    // Needs no reset at the end: the TouchArea constructor sets the flag to false for each test.
    data::PlayerProfile::TutorialActive = true;
    Down(0, centre);
    Move(0, centre + engine::Vec2(30, 0));
    EXPECT_EQ(tutorialTaps, 1);
    EXPECT_EQ(secondTaps, 0);
    EXPECT_FALSE(fresh.HasPointer());
    Up(0);

    // The same sender is kept, so this event alone must open the way to the second tap and the
    // hand.
    data::Hub::FirstTutorialLevelCompleted.Raise();
    engine::Time::SetScale(0);
    Down(0, centre);
    Move(0, centre + engine::Vec2(30, 0));
    EXPECT_EQ(secondTaps, 1);
    EXPECT_EQ(scaleAtSecondTap, 0.0f) << "the tap is raised before time resumes";
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_TRUE(fresh.HasPointer());
    Up(0);
}

TEST_F(TutorialTouchArea, TheSecondLevelReachesTheHandFromTheStart) {
    // The visual index counts from 0, so 1 is the second level; no completion event is raised, yet
    // the first press already reaches the hand.
    hands::HandInput& fresh = Fresh(1);
    data::PlayerProfile::TutorialActive = true;
    Down(0, centre);
    Move(0, centre + engine::Vec2(30, 0));
    EXPECT_EQ(tutorialTaps, 1);
    EXPECT_EQ(secondTaps, 1);
    EXPECT_TRUE(fresh.HasPointer());
    Up(0);
}

}  // namespace
