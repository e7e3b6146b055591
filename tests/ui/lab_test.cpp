/*
 * Drives the laboratory screen through taps and hub signals, then checks the profile, the signals
 * sent back and the state of the list items. `LabFixture` resets the shared `PlayerProfile` and
 * waits out the start, so a test can put coins or hand ids into the profile and open the
 * laboratory straight away. `TapOn` goes through the hit test and fails when something covers the
 * target, while `Invoke` presses a button directly, which the tests use to reach buttons of items
 * that are no longer for sale or too expensive. Rewarded videos are answered by the fixture
 * according to `videoAnswer`, by default as watched to the end.
 */
#include "engine/ui/pointer_events.h"
#include "lab_fixture.h"
#include "meta/tutorials/laboratory_tutorial.h"
#include "services/debug_actions.h"
#include "ui/lab/character_preview.h"
#include "ui/lab/character_tab.h"
#include "ui/lab/hand_tab.h"
#include "ui/lab/lab_ui.h"
#include "ui/lab/merge_notices.h"
#include "ui/lab/object_rotator.h"

namespace {

using data::Hub;
using data::PlayerProfile;
using data::RirirHandType;
using ui::HandItem;
using ui::UIItemState;
using ui_testing::LabFixture;
using ui_testing::VideoAnswer;

using LabFlow = LabFixture;

// Passing -1 makes the fixture skip its write to `PassedLevels()[0]`, so the profile has no entry
// for the first location when the first level is generated. The default of 9 would have both lobby
// buttons open from the start.
class FirstLevels : public LabFixture {
protected:
    FirstLevels() : LabFixture(-1) {}
};

TEST_F(LabFlow, OpensOnTheHandsAndBuysAHandForCoinsOnceAndAnotherForAVideo) {
    PlayerProfile::SetSoftCurrency(600);  // exactly the red rope's price
    OpenLab();
    EXPECT_TRUE(At("Screens/Lab/Root/Hands").ActiveSelf());
    EXPECT_FALSE(At("Screens/Lab/Root/Characters").ActiveSelf());
    EXPECT_FALSE(Component<engine::Button>("Screens/Lab/Root/Tabs/Hands").Interactable()) << "the current tab";
    EXPECT_EQ(Item<HandItem>("Left", "GreenRope").State(), UIItemState::Selected);
    // `At` finds switched-off objects too and throws when the path does not exist, so a false here
    // means that the item is present but hidden.
    EXPECT_FALSE(At("Screens/Lab/Root/Hands/Left/List/Content/BlueGreenRope").ActiveSelf()) << "a craft result";

    // The tail of a path is enough for `TapOn`, but it has to include the side, since both lists
    // hold an item with this id. `At` and `Component` need the full path below the screens' root.
    TapOn("Left/List/Content/RedRope/Locked/CanBuy/Buy");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 0);
    // Buying also selects, but just for the side where the button was tapped: the left hand
    // becomes the red rope and the right one stays `LightHand`. That is why the same rope reads
    // Selected on the left and Unlocked on the right.
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "RedRope");
    EXPECT_EQ(Item<HandItem>("Left", "RedRope").State(), UIItemState::Selected);
    EXPECT_EQ(Item<HandItem>("Right", "RedRope").State(), UIItemState::Unlocked) << "the other side sees it too";
    EXPECT_FALSE(PlayerProfile::NewHandsIds().Contains("RedRope")) << "chosen at once, so not new";
    // A second tap on the same spot, now that the hand is owned, charges nothing.
    PlayerProfile::SetSoftCurrency(600);
    // `Invoke` delivers the press without asking whether the button can still be reached. The
    // balance was filled up to the full price again, so a second charge would leave 0 instead of
    // 600, and a second unlock would add another id to `unlocked`.
    Component<engine::Button>("Screens/Lab/Root/Hands/Left/List/Content/RedRope/Locked/CanBuy/Buy").Invoke();
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 600);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"RedRope"}));

    // Too few coins: the coin look is the short plate, and the button does nothing.
    PlayerProfile::SetSoftCurrency(10);
    Frame();
    EXPECT_TRUE(At("Screens/Lab/Root/Hands/Right/List/Content/AirHand/Locked/Short").ActiveSelf());
    Component<engine::Button>("Screens/Lab/Root/Hands/Right/List/Content/AirHand/Locked/CanBuy/Buy").Invoke();
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 10);

    // Neither answer sends the reward event: one just closes, the other raises a notification and
    // reports a failure. Both must still release the tap lock, or the next `TapOn` would fail its
    // hit test.
    for (VideoAnswer answer : {VideoAnswer::ClosedEarly, VideoAnswer::Fails}) {
        videoAnswer = answer;
        TapOn("Right/List/Content/AirHand/Locked/Video");
        EXPECT_FALSE(tapLocked);
        EXPECT_FALSE(PlayerProfile::UnlockedHandIds().Contains("AirHand"));
    }
    // The fixture sends reward and close from inside the request, so the result is complete when
    // `TapOn` returns. The balance stays at 10, as the video takes the place of the price.
    videoAnswer = VideoAnswer::Watched;
    TapOn("Right/List/Content/AirHand/Locked/Video");
    EXPECT_FALSE(tapLocked);
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "AirHand");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 10);
    EXPECT_EQ(Item<HandItem>("Left", "AirHand").State(), UIItemState::Unlocked);
}

TEST_F(LabFlow, AVideoStillPlayingWhenTheLabClosesUnlocksOnceAndFreesTheTaps) {
    OpenLab();
    videoAnswer = VideoAnswer::Later;
    TapOn("Right/List/Content/AirHand/Locked/Video");
    EXPECT_TRUE(tapLocked);
    // `FindTap` only looks for a target and returns the reason when there is none. `TapOn` would
    // turn that expected reason into a test failure.
    EXPECT_NE(engine::UiQuery::FindTap("Right/List/Content/AirHand/Locked/Video").error, "")
        << "the tap lock takes the second tap";
    // The screen that asked for the video closes while the fixture still holds its listener. The
    // reward that `EndVideo` sends afterwards has to unlock and select the hand just the same, and
    // the close event has to free the taps.
    Hub::ToggleLab.Raise(false);
    EndVideo(true);
    EXPECT_FALSE(tapLocked);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"AirHand"}));
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "AirHand");

    OpenLab();
    EXPECT_EQ(Item<HandItem>("Right", "AirHand").State(), UIItemState::Selected);
    EXPECT_EQ(engine::UiQuery::FindTap("Lab/Root/Top/Close").error, "");
}

TEST_F(LabFlow, TheAdditionalFormOpensForBothSidesAndSwitchesOnlyTheUnlockingSide) {
    OpenLab();
    TapOn("Right/List/Content/LightHand/PanelBtn");
    EXPECT_TRUE(At("Screens/Lab/Root/Hands/Right/List/Content/LightHand/Additional").ActiveSelf());
    // The open panel doubles the list's width from 530 to 1060; the end of the test checks that it
    // goes back.
    EXPECT_FLOAT_EQ(Component<engine::RectTransform>("Screens/Lab/Root/Hands/Right/List").SizeDelta().x, 1060);
    int rightChanges = 0;
    // The fixture selected its hands before this listener existed, so the count covers changes
    // made in this test. The id stays `LightHand`, because the form changes and not the hand.
    Hub::Profile::RightHandChanged.Listen(this, [&](const std::string& id) {
        EXPECT_EQ(id, "LightHand");
        ++rightChanges;
    });
    TapOn("Right/List/Content/LightHand/Additional/Locked/Video");
    // A null entry would be dereferenced on the following line, so the test has to stop here
    // rather than carry on.
    ASSERT_NE(PlayerProfile::GetUnlockedAdditionalRightHandByHandId("LightHand"), nullptr);
    EXPECT_EQ(PlayerProfile::GetUnlockedAdditionalRightHandByHandId("LightHand")->Value, RirirHandType::Additional);
    EXPECT_EQ(PlayerProfile::GetUnlockedAdditionalLeftHandByHandId("LightHand")->Value, RirirHandType::Default);
    EXPECT_EQ(Item<HandItem>("Right", "LightHand").RirirHandType(), RirirHandType::Additional);
    EXPECT_EQ(rightChanges, 1) << "the side's hand is stored again, so the player's hand takes the new form";

    // Tapping the unlocked form switches back, and dragging the list closes the panel.
    TapOn("Right/List/Content/LightHand/PanelBtn");
    // Read after the panel has opened, so that the comparison measures the tap on the form alone.
    int before = rightChanges;
    TapOn("Right/List/Content/LightHand/Additional/Body");
    EXPECT_EQ(PlayerProfile::GetUnlockedAdditionalRightHandByHandId("LightHand")->Value, RirirHandType::Default);
    EXPECT_EQ(rightChanges, before + 1);
    TapOn("Right/List/Content/LightHand/PanelBtn");
    engine::Vec2 start = engine::UiQuery::FindTap("Right/List/Content/FireHand/Body").point;
    engine::Input::QueuePress(3, start);
    Frame();
    // Positions are counted from `start`, giving offsets of 15, 30 and so on up to 90, with a
    // frame after each so that the drag is seen in steps. Press, moves and release must carry the
    // same number, 3, which differs from the 7 used by `TapOn`.
    for (int i = 1; i <= 6; ++i) {
        engine::Input::QueueMove(3, start + engine::Vec2(0, 15.0f * i));
        Frame();
    }
    engine::Input::QueueRelease(3);
    Frame();
    EXPECT_FALSE(At("Screens/Lab/Root/Hands/Right/List/Content/LightHand/Additional").ActiveSelf());
    EXPECT_FLOAT_EQ(Component<engine::RectTransform>("Screens/Lab/Root/Hands/Right/List").SizeDelta().x, 530);
}

TEST_F(LabFlow, ACraftedHandAndItsHeroStayOutOfTheListsUntilApplied) {
    // Owning the hand is not enough to list it: its id must also be in `AppliedMergedHands`, which
    // is filled further down while the laboratory is closed.
    PlayerProfile::UnlockedHandIds().Add("LightningHand");
    OpenLab();
    EXPECT_FALSE(At("Screens/Lab/Root/Hands/Right/List/Content/LightningHand").ActiveSelf());
    TapOn("Tabs/Heroes");
    EXPECT_FALSE(At("Screens/Lab/Root/Characters/Menu/List/Content/OctopusCharacter").ActiveSelf());
    Hub::ToggleLab.Raise(false);
    PlayerProfile::AppliedMergedHands().Add("LightningHand");
    OpenLab();
    EXPECT_EQ(Item<HandItem>("Right", "LightningHand").State(), UIItemState::Unlocked);
    TapOn("Tabs/Heroes");
    auto& octopus = Component<ui::CharacterItem>("Screens/Lab/Root/Characters/Menu/List/Content/OctopusCharacter");
    EXPECT_TRUE(octopus.Owner().ActiveSelf());
    // Applying the hand reveals its hero but does not grant it, so the item is visible and still
    // locked.
    EXPECT_EQ(octopus.State(), UIItemState::Locked);
}

TEST_F(LabFlow, AHeroBoughtForItsExactPriceIsAnnouncedThenChosen) {
    // Both signals write into one list, so the comparison checks their sequence as well as their
    // number. The hero chosen by the fixture is not in it, as that happened before these listeners
    // were added.
    std::vector<std::string> order;
    Hub::Profile::CharacterUnlocked.Listen(this, [&](const std::string& id) { order.push_back("unlocked " + id); });
    Hub::Profile::CharacterChanged.Listen(this, [&](const std::string& id) { order.push_back("chosen " + id); });
    PlayerProfile::SetSoftCurrency(1200);
    OpenLab();
    TapOn("Tabs/Heroes");
    TapOn("Content/BlueCharacter/Locked/CanBuy/Buy");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"unlocked BlueCharacter", "chosen BlueCharacter"}));
    auto& sprout = Component<ui::CharacterItem>("Screens/Lab/Root/Characters/Menu/List/Content/GreenCharacter");
    EXPECT_EQ(sprout.State(), UIItemState::Unlocked);
    EXPECT_FALSE(
        Component<engine::Button>("Screens/Lab/Root/Characters/Menu/List/Content/BlueCharacter/Body").Interactable())
        << "the chosen hero cannot be tapped again";
    auto& chooser = Component<ui::PreviewCharacterChooser>("Screens/Lab/Root/Stage/Characters");
    // Compares addresses: the preview has to show this very object on the stage, the one that
    // belongs to the bought hero.
    EXPECT_EQ(chooser.ActivePreviewCharacterTr(), &At("Screens/Lab/Root/Stage/Characters/BlueCharacter"));

    // The debug panel's unlock of every hero refreshes the open list.
    services::DebugActions::UnlockAllCharacters();
    EXPECT_EQ(Component<ui::CharacterItem>("Screens/Lab/Root/Characters/Menu/List/Content/IceCharacter").State(),
              UIItemState::Unlocked);
}

TEST_F(FirstLevels, TheLobbyButtonsUnlockAtTheirLevelAndOnlyThenShowTheirBadges) {
    // Gives both badges a reason to play from the beginning: a hand marked as new for the
    // laboratory, and a blue rope to go with the fixture's green one for crafting. A badge that
    // stays still in the loop is therefore held back by its locked button.
    PlayerProfile::NewHandsIds().Add("RedRope");
    PlayerProfile::UnlockedHandIds().Add("BlueRope");
    auto& lab = Component<ui::LabButton>("Lobby/Root/Menu/Lab");
    auto& badge = Component<ui::Indication>("Lobby/Root/Menu/Lab/Badge");
    // `passed` counts won levels, so the level being played is one higher: 1 means level 2 and
    // keeps both shut, 2 means level 3 and opens the laboratory, 5 means level 6 and opens
    // crafting too.
    struct Step {
        int32_t passed;
        bool labOpen, craftOpen;
    };
    // The laboratory opens at level 3, the craft laboratory at level 6; a profile without the entry has passed none.
    for (Step step : {Step{-1, false, false}, Step{1, false, false}, Step{2, true, false}, Step{5, true, true}}) {
        SCOPED_TRACE(step.passed);
        // The steps must run upwards. The one without an entry comes first because nothing later
        // removes the entry, and a button that has opened does not shut again.
        if (step.passed >= 0) PlayerProfile::PassedLevels()[0] = step.passed;
        Generate();
        // `count` looks the entry up without creating it, whereas `[]` would add a zero and hide
        // the case under test.
        EXPECT_EQ(PlayerProfile::PassedLevels().count(0), step.passed >= 0 ? 1u : 0u) << "reading adds no entry";
        EXPECT_EQ(lab.CurrentlyUnlocked(), step.labOpen);
        EXPECT_EQ(badge.IsPlaying(), step.labOpen);
        EXPECT_EQ(TextAt("Lobby/Root/Menu/Lab/Lock/Level"), "Lvl 3");
        EXPECT_EQ(Component<ui::CraftLabButton>("Lobby/Root/Menu/Craft").CurrentlyUnlocked(), step.craftOpen);
        EXPECT_EQ(Component<ui::Indication>("Lobby/Root/Menu/Craft/Badge").IsPlaying(), step.craftOpen)
            << "green and blue ropes make a hand not owned yet";
    }
    // Zero won levels is below both limits, so a button that worked its state out afresh would
    // lock here.
    PlayerProfile::PassedLevels()[0] = 0;
    Generate();
    EXPECT_TRUE(lab.CurrentlyUnlocked()) << "once open, open for the run";
}

TEST_F(LabFlow, DraggingTurnsTheHeroAndReopeningTurnsItBack) {
    OpenLab();
    auto& rotator = Component<ui::ObjectRotator>("Screens/Lab/Root/Preview/Drag");
    // The pointer is kept across closing and reopening, so both angle checks look at the same
    // hero.
    engine::SceneObject* hero = rotator.Target();
    ASSERT_EQ(hero, &At("Screens/Lab/Root/Stage/Characters/GreenCharacter"));
    engine::Quat start = hero->Transform().LocalRotation();
    engine::Vec2 from = engine::UiQuery::FindTap("Preview/Drag").point;
    engine::Input::QueuePress(4, from);
    Frame();
    for (int i = 1; i <= 8; ++i) {
        engine::Input::QueueMove(4, from + engine::Vec2(12.0f * i, 0));
        Frame();
    }
    engine::Input::QueueRelease(4);
    Frame();
    // Multiplying by the inverse of `start` leaves the turn made since then, and its angle is in
    // radians: 0.1 is a little under 6 degrees. After reopening, the same measure must be
    // practically zero.
    EXPECT_GT(glm::angle(hero->Transform().LocalRotation() * glm::inverse(start)), 0.1f);
    Hub::ToggleLab.Raise(false);
    OpenLab();
    EXPECT_LT(glm::angle(hero->Transform().LocalRotation() * glm::inverse(start)), 1e-4f);
}

TEST_F(LabFlow, TheTutorialRunsOnceWhenItsPairCameWithAWonLevel) {
    std::vector<int32_t> steps;
    Hub::LaboratoryTutorialStep.Listen(this, [&](int32_t step) { steps.push_back(step); });
    // The won level has to come before the pair, as this is what keeps the tutorial pending. The
    // signal is raised by hand once both ids are in the profile, so a listener finds the pair
    // complete.
    Hub::LevelComplete.Raise();
    PlayerProfile::UnlockedHandIds().Add("RedRope");
    PlayerProfile::UnlockedHandIds().Add("FireHand");
    Hub::Profile::HandUnlocked.Raise(std::string("FireHand"));
    EXPECT_FALSE(PlayerProfile::LaboratoryTutorialPassed()) << "the pair came with a won level";
    Generate();
    TapOn("MergePopup/Root/Box/Continue");  // fire and light hands make a hand not owned yet
    OpenLab();
    EXPECT_TRUE(At("Screens/Lab/Root/Tutorial/PickRope").ActiveSelf());
    EXPECT_TRUE(Reachable("TutorialProxy"));
    EXPECT_FALSE(Reachable("Left/List/Content/OrangeRope/Locked/Video")) << "the tutorial covers the rest";
    // The steps have a proxy each, so the step's name is part of the path. Tapping the proxy
    // selects the hand as a tap on the list item would.
    TapOn("PickRope/TutorialProxy");
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "RedRope");
    TapOn("PickFire/TutorialProxy");
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "FireHand");
    EXPECT_EQ(Item<HandItem>("Right", "FireHand").State(), UIItemState::Selected);
    TapOn("Done/TutorialProxy");
    EXPECT_FALSE(At("Screens/Lab/Root").ActiveSelf()) << "the last step closes the laboratory";
    EXPECT_TRUE(PlayerProfile::LaboratoryTutorialPassed());
    // Three taps go with four step numbers. Comparing the whole list also catches a step that is
    // skipped, repeated or out of order.
    EXPECT_EQ(steps, (std::vector<int32_t>{1, 2, 3, 4}));
}

// Uses the same pair and signal as the test above but raises no `LevelComplete`, and that alone
// marks the tutorial as passed. No level is generated after the pair arrives, so `OpenLab` can
// follow without a merge popup to dismiss.
TEST_F(LabFlow, APairBoughtBeforeAnyWonLevelPassesTheTutorialUnseen) {
    PlayerProfile::UnlockedHandIds().Add("RedRope");
    PlayerProfile::UnlockedHandIds().Add("FireHand");
    Hub::Profile::HandUnlocked.Raise(std::string("FireHand"));
    EXPECT_TRUE(PlayerProfile::LaboratoryTutorialPassed());
    OpenLab();
    EXPECT_FALSE(At("Screens/Lab/Root/Tutorial").ActiveSelf());
}

}  // namespace
