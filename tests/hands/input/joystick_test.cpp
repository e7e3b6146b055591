/*
 * Sends touches through the engine's input to the rope slot's joystick and checks the events it
 * raises, the direction it reads and the effect on the hand and its sender. Events are written
 * down as words in one list, so a comparison covers their order as well as their number. Press,
 * Drag and Release each run one frame of 0.02 s, so the steps between them set how long a press or
 * a pause lasts. The last test needs no scene: it checks how a hand's id picks the kind of input.
 */
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "hands/input/input_activator.h"
#include "hands/rope/rope_hand_fixture.h"

#include <string>
#include <vector>

namespace hands_testing {
namespace {

using engine::Vec2;

// In canvas units, which Screen turns into pixels; the drags below are added in the same units.
constexpr Vec2 kThumb{270, 600};

/// The rope slot's touch area and stick, with what the stick reports written down.
class JoystickInput : public RopeHandFixture {
protected:
    JoystickInput() {
        joystick->OnTapEvent.Listen(this, [this] { heard.push_back("tap"); });
        joystick->OnDoubleTapEvent.Listen(this, [this] { heard.push_back("double"); });
        joystick->OnPointerDownEvent.Listen(this, [this] { heard.push_back("down"); });
        joystick->OnPointerUpEvent.Listen(this, [this] { heard.push_back("up"); });
    }
    // The touch area lets go when the scene goes, after this fixture's own members.
    ~JoystickInput() override {
        // The events are cast to their common base so that one list can hold them all.
        for (engine::EventBase* event : {static_cast<engine::EventBase*>(&joystick->OnTapEvent),
                                         static_cast<engine::EventBase*>(&joystick->OnDoubleTapEvent),
                                         static_cast<engine::EventBase*>(&joystick->OnPointerDownEvent),
                                         static_cast<engine::EventBase*>(&joystick->OnPointerUpEvent)})
            event->RemoveAll(this);
        // Only the tutorial test listens to these two, with lambdas that refer to a vector local
        // to it.
        data::Hub::TutorialTap.RemoveAll(this);
        data::Hub::FirstTutorialTap.RemoveAll(this);
    }
    std::vector<std::string> heard;
};

TEST_F(JoystickInput, AShortPressIsATapAQuickSecondOneOnlyADoubleTapAndALongPressNeither) {
    Tap(kThumb);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "tap"}));
    // A gap of 0.06 s, short enough for the next tap to count as a quick second one.
    Steps(3);
    heard.clear();
    Tap(kThumb);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "double"}));
    Steps(3);
    heard.clear();
    Tap(kThumb);  // After a double tap the next quick tap is a single one again.
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "tap"}));

    // 0.6 s without a touch keeps the long press apart from the taps before it.
    Steps(30);
    heard.clear();
    Press(kThumb);
    // Press has already run one frame, so the hold comes to 16 frames of 0.02 s.
    Steps(15);  // 0.32 s, past the 0.2 s of a tap.
    Release();
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
}

TEST_F(JoystickInput, AFloatingStickCentresUnderTheFingerAndReadsItsOffsetInRadii) {
    struct Case {
        Vec2 drag;  // Canvas units from the press; the base's radius is 160.
        Vec2 expected;
    };
    // Expected values are the drag divided by 160, cut to length 1. For example, (400, 300) is 500
    // long and becomes (0.8, 0.6), while (6, 4) is about 7.2 long, or 0.045 of a radius, and reads
    // as zero.
    const Case cases[] = {
        {{80, 0}, {0.5f, 0.0f}},               // Half a radius.
        {{0, -120}, {0.0f, -0.75f}},           //
        {{400, 300}, {0.8f, 0.6f}},            // Beyond the rim: one radius along the drag.
        {{6, 4}, {0.0f, 0.0f}},                // Inside the dead zone.
        {{-160, 160}, {-0.70711f, 0.70711f}},  //
    };
    for (const Case& c : cases) {
        Press(kThumb);
        // The base has moved under the finger, so a press away from its resting place is not a
        // deflection in itself.
        EXPECT_NEAR(glm::length(joystick->Direction()), 0.0f, 1e-4f);
        Drag(kThumb + c.drag);
        EXPECT_NEAR(joystick->Horizontal(), c.expected.x, 2e-3f) << c.drag.x << ", " << c.drag.y;
        EXPECT_NEAR(joystick->Vertical(), c.expected.y, 2e-3f) << c.drag.x << ", " << c.drag.y;
        Release();
        EXPECT_EQ(joystick->Direction(), Vec2(0.0f));
        Steps(20);
    }
}

TEST_F(JoystickInput, OneAxisOptionsSnappingAndSensitivityShapeTheReading) {
    joystick->SetAxisOptions(hands::AxisOptions::Horizontal);
    Press(kThumb);
    // Inside the rim at about 144 units, so x is exactly 80 / 160; the y part, 0.75 with both axes
    // on, is dropped.
    Drag(kThumb + Vec2(80, 120));
    EXPECT_NEAR(joystick->Horizontal(), 0.5f, 2e-3f);
    EXPECT_EQ(joystick->Vertical(), 0.0f);
    joystick->SetSnapX(true);
    // No frame runs after the option is set, so snapping acts on the reading itself and turns 0.5
    // into 1.
    EXPECT_EQ(joystick->Horizontal(), 1.0f);
    Release();
    Steps(20);

    // The same joystick is used on, so the earlier options are undone before sensitivity is tried.
    joystick->SetAxisOptions(hands::AxisOptions::Both);
    joystick->SetSnapX(false);
    joystick->SetSensitivity(0.1f);
    Press(kThumb);
    Drag(kThumb + Vec2(80, 80));   // (0.5, 0.5)
    // 88 / 160 is 0.55 and 112 / 160 is 0.7. The change in x is below the 0.1 threshold, so x
    // keeps its old 0.5.
    Drag(kThumb + Vec2(88, 112));  // x moves 0.05, y 0.2: only y follows.
    EXPECT_NEAR(joystick->Horizontal(), 0.5f, 2e-3f);
    EXPECT_NEAR(joystick->Vertical(), 0.7f, 2e-3f);
    Release();
}

TEST_F(JoystickInput, LosingFocusDuringAShortPressCountsAsATapAndALevelEndReleasesWithout) {
    Press(kThumb);
    engine::Application::SetFocus(false);
    // No release was queued and no frame has run since the focus went: losing it ends the press at
    // once.
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "tap"}));
    engine::Application::SetFocus(true);
    Steps(20);
    heard.clear();
    Press(kThumb);
    EXPECT_TRUE(hand->CanGrowth());
    // This press is just as short as the one before, so the missing tap comes from the way it
    // ended, not from its length.
    data::Hub::LevelFailed.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
    EXPECT_FALSE(sender->IsGameStarted());
}

TEST_F(JoystickInput, BeforeTheTutorialHasBegunATouchMovesNoHand) {
    data::PlayerProfile::SetHandTutorialPassed(false);
    data::PlayerProfile::TutorialActive = false;
    Press(kThumb);
    EXPECT_TRUE(heard.empty());  // The stick is not pressed, so the hand stays home.
    EXPECT_FALSE(hand->CanGrowth());
    Release();
    Steps(20);
    heard.clear();
    // During the tutorial's pause a touch resumes time and reports itself before the stick moves.
    data::PlayerProfile::TutorialActive = true;
    std::vector<std::string> tutorial;
    data::Hub::TutorialTap.Listen(this, [&] { tutorial.push_back("tutorial tap"); });
    data::Hub::FirstTutorialTap.Listen(this, [&] { tutorial.push_back("first tutorial tap"); });
    // Stands in for the tutorial's pause; the touch has to be handled even though game time is
    // stopped.
    engine::Time::SetScale(0.0f);
    Press(kThumb);
    EXPECT_EQ(tutorial, (std::vector<std::string>{"tutorial tap", "first tutorial tap"}));
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(heard.front(), "down");
    Release();
    // Static state shared by the tests in this process, so it is put back.
    data::PlayerProfile::TutorialActive = false;
}

TEST(InputActivator, ASideGetsAJoystickWhenItsHandNamesARopeInAnyCapitals) {
    struct Case {
        const char* id;
        hands::EInputType input;
    };
    // The name may hold the word in mixed capitals; an id without it, the empty one included,
    // falls back to tap.
    const Case cases[] = {{"BlueRope", hands::EInputType::Joystick},  {"IceRope", hands::EInputType::Joystick},
                          {"GREENrOpE", hands::EInputType::Joystick}, {"FireHand", hands::EInputType::Tap},
                          {"WaterHand", hands::EInputType::Tap},      {"", hands::EInputType::Tap}};
    for (const Case& c : cases) EXPECT_EQ(hands::InputActivator::InputFor(c.id), c.input) << c.id;
}

}  // namespace
}  // namespace hands_testing
