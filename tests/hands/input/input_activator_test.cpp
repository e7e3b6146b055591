/*
 * Raises the hub's level, menu and tutorial events at an InputActivator and reads back which of
 * its child objects are on. The hand ids in the player profile decide between stick and tap for
 * each side, while the events decide whether a side is on at all. Side folds a side's four objects
 * into one word for the tests to compare. The profile is set before the activator is switched on,
 * so a test that needs another starting profile builds a new object.
 */
#include "hands/input/input_activator.h"
#include "app/program.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/scene/scene_object.h"
#include "support/content_folder.h"
#include "support/temporary_data_folder.h"

#include <gtest/gtest.h>

namespace {

// Inactive at first, so that the children can be prepared before the activator itself is switched
// on.
constexpr const char* kInputs = R"({"name": "Inputs", "active": false, "components": [
  {"type": "InputActivator",
   "leftSideInput": {"tapInput": {"sideInput": "LeftTap", "sideInputProxy": "LeftTapProxy"},
                     "joystickInput": {"sideInput": "LeftStick", "sideInputProxy": "LeftStickProxy"}},
   "rightSideInput": {"tapInput": {"sideInput": "RightTap", "sideInputProxy": "RightTapProxy"},
                      "joystickInput": {"sideInput": "RightStick", "sideInputProxy": "RightStickProxy"}}}],
  "children": [{"name": "LeftTap"}, {"name": "LeftTapProxy"}, {"name": "LeftStick"}, {"name": "LeftStickProxy"},
               {"name": "RightTap"}, {"name": "RightTapProxy"}, {"name": "RightStick"}, {"name": "RightStickProxy"}]})";

/// Which of a side's inputs are on: "stick", "tap", "off", or "mixed" when an input's two objects disagree.
class InputActivatorTest : public ::testing::Test {
protected:
    InputActivatorTest() {
        // The fixture is built anew for each test, but a function's static is initialised once, so
        // the types are registered a single time per process.
        static const bool registered = [] {
            app::RegisterTypes();
            return true;
        }();
        (void)registered;
        // The first frame loads the profile, so the values below are set after it.
        app.RunFrame(0.02f);
        data::PlayerProfile::SetHandTutorialPassed(true);
        data::PlayerProfile::SetSelectedLeftHandId("GreenRope");
        data::PlayerProfile::SetSelectedRightHandId("LightHand");
        folder.Write("templates/inputs.json", kInputs);
        inputs = &engine::Instantiate(engine::Resources::Load<engine::Template>("templates/inputs"));
        // All eight are turned on by hand, so finding them off later shows that the activator did
        // it.
        for (const char* name : {"LeftTap", "LeftTapProxy", "LeftStick", "LeftStickProxy", "RightTap", "RightTapProxy",
                                 "RightStick", "RightStickProxy"})
            inputs->FindChild(name)->SetActive(true);
        inputs->SetActive(true);
    }
    std::string Side(const std::string& side) const {
        auto on = [&](const char* input) {
            const bool a = inputs->FindChild(side + input)->ActiveSelf();
            const bool b = inputs->FindChild(side + input + "Proxy")->ActiveSelf();
            // 0 when both objects are off, 1 when both are on, 2 when they disagree.
            return a == b ? int(a) : 2;
        };
        const int tap = on("Tap"), stick = on("Stick");
        // Tap and stick both on also count as mixed, since a side should offer one input at a
        // time.
        if (tap == 2 || stick == 2 || (tap && stick)) return "mixed";
        return tap ? "tap" : stick ? "stick" : "off";
    }

    // Members are destroyed in reverse order, so the app goes before the two folders.
    testing_support::TemporaryDataFolder dataFolder;
    testing_support::ContentFolder folder;
    engine::App app;
    engine::SceneObject* inputs = nullptr;
};

TEST_F(InputActivatorTest, SidesFollowTheirHandsAndGoOffForMenusAndTheLevelsEnd) {
    EXPECT_EQ(Side("Left"), "off");  // All off at creation.
    EXPECT_EQ(Side("Right"), "off");
    // GreenRope on the left gives a stick and LightHand on the right gives a tap.
    data::Hub::LevelGenerationCompleted.Raise(data::LevelMetaData{});
    EXPECT_EQ(Side("Left"), "stick");
    EXPECT_EQ(Side("Right"), "tap");

    data::Hub::ToggleShop.Raise(true);
    EXPECT_EQ(Side("Left"), "off");
    // Storing the id and announcing it are separate steps; the id is stored first, so a listener
    // reading the profile finds the new one.
    data::PlayerProfile::SetSelectedRightHandId("BlueRope");
    data::Hub::Profile::RightHandChanged.Raise(std::string("BlueRope"));
    EXPECT_EQ(Side("Right"), "off");    // Nothing changes while a menu is open.
    data::Hub::ToggleMap.Raise(false);  // Any menu closing re-checks both sides.
    EXPECT_EQ(Side("Left"), "stick");
    EXPECT_EQ(Side("Right"), "stick");

    data::Hub::LevelFailed.Raise();
    EXPECT_EQ(Side("Left"), "off");
    EXPECT_EQ(Side("Right"), "off");
    data::Hub::Revive.Raise();
    EXPECT_EQ(Side("Left"), "stick");
}

TEST_F(InputActivatorTest, TheFirstTutorialSteersOnlyTheLeftHandUntilItGrabsAndAgainWhenItIsBack) {
    // The fixture's object started with the tutorial passed, so a fresh one is built after the
    // profile changes.
    Destroy(inputs);
    app.RunFrame(0.02f);
    data::PlayerProfile::SetHandTutorialPassed(false);
    data::PlayerProfile::SetVisualLevelIndex(0);
    inputs = &engine::Instantiate(engine::Resources::Load<engine::Template>("templates/inputs"));
    for (const char* name : {"LeftTap", "LeftTapProxy", "LeftStick", "LeftStickProxy", "RightTap", "RightTapProxy",
                             "RightStick", "RightStickProxy"})
        inputs->FindChild(name)->SetActive(true);
    inputs->SetActive(true);
    data::Hub::LevelGenerationCompleted.Raise(data::LevelMetaData{});
    data::Hub::LevelStarted.Raise();
    EXPECT_EQ(Side("Left"), "stick");
    // LightHand would give this side a tap outside the tutorial.
    EXPECT_EQ(Side("Right"), "off");
    data::Hub::FirstTutorialGrab.Raise();
    EXPECT_EQ(Side("Left"), "off");
    data::Hub::FirstTutorialHandReachedStart.Raise();
    EXPECT_EQ(Side("Left"), "stick");
    data::Hub::FirstTutorialGrab.Raise();  // Heard once only.
    EXPECT_EQ(Side("Left"), "stick");
}

}  // namespace
