/*
 * Plays levels to their finish on the screens fixture and checks what the win screen shows, what
 * it pays and where the player goes next. The flow class turns a coin count into a finished level
 * by raising hub events in the game's order, and counts the screen's own events through listeners.
 * The tests then tap buttons by name and compare the stored currency and the fixture's counters.
 * The stored profile and the debug options are static state, so the tests set the currency they
 * depend on and put changed switches back.
 */
#include "ui/screens/win_screen.h"
#include "data/debug_options.h"
#include "screens_fixture.h"
#include "ui/screens/scores_stage.h"

namespace {

using data::Hub;
using data::PlayerProfile;
using ui_testing::ScreensFixture;
using ui_testing::VideoAnswer;

class WinScreenFlow : public ScreensFixture {
protected:
    WinScreenFlow() {
        Wait(2.5);  // the start curtain lifts
        // Only openings count; the tests below raise the closing themselves with false, which must
        // leave the counter alone.
        Hub::ToggleIslandsMeta.Listen(this, [this](bool open) {
            if (open) ++islandsOpened;
        });
        Hub::WinSceenShown.Listen(this, [this] { ++winShown; });
    }
    /// Plays a level with `coins` collected to its finish.
    void Win(int32_t coins, int32_t world = 0, int32_t worldLevel = 0, int32_t visual = 0) {
        // The level must run before its finish can be raised. The last of the three events is the
        // one that brings up the screen, as the first test shows by raising it a second time.
        StartLevel(world, worldLevel, visual, coins);
        Hub::PlayerFinished.Raise();
        Hub::LevelComplete.Raise();
        Hub::FinishPlayerRotated.Raise();
        Frame(20);
    }
    int islandsOpened = 0, winShown = 0;
};

TEST_F(WinScreenFlow, ShowsTheLevelAndPaysTheMultipliedVideoRewardOnce) {
    PlayerProfile::SetSoftCurrency(1000);
    Win(37, 0, 4, 11);
    EXPECT_TRUE(At("Screens/Win/Root").ActiveInHierarchy());
    // World and level are passed from zero and shown from one: 0 and 4 read 1-5, and the visual
    // level 11 reads 12.
    EXPECT_EQ(TextAt("Screens/Win/Root/Title/Label"), "Level 1-5");
    EXPECT_EQ(TextAt("Screens/Win/Root/Total"), "Total: 12");
    EXPECT_TRUE(Shows("+37"));
    // The multiplier starts at 10, so 37 coins offer 370.
    EXPECT_EQ(TextAt("Screens/Win/Root/Scores/RewardPulse/Reward/Label"), "+370");
    EXPECT_FALSE(Reachable("Continue")) << "the continue button waits";
    EXPECT_FALSE(At("Hud/Root/Progress/Bar").ActiveSelf()) << "the level bar hides under the win screen";
    Hub::FinishPlayerRotated.Raise();
    EXPECT_EQ(winShown, 1) << "a show while shown is ignored";

    TapOn("Reward");
    EXPECT_EQ(videosAsked, 1);
    // The sum is 1407: the old balance, 37 times 10 for the video, and the 37 collected.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 1000 + 370 + 37)
        << "the reward is paid once, though the video also closed, and the collected coins once";
    EXPECT_EQ(scoresCompleted, 1);
    EXPECT_EQ(interstitialsAsked, 1);
    EXPECT_EQ(lobbyTransitions, 1);
    EXPECT_FALSE(At("Screens/Win/Root").ActiveSelf());
}

TEST_F(WinScreenFlow, ContinueAndEarlyCloseFinishWithoutTheBonus) {
    struct Case {
        const char* name;
        bool viaVideo;
    };
    for (Case c : {Case{"continue", false}, Case{"closed early", true}}) {
        SCOPED_TRACE(c.name);
        PlayerProfile::SetSoftCurrency(0);
        // Both cases run in one fixture, so its counter carries over and only the difference tells
        // whether this round finished once.
        int before = scoresCompleted;
        Win(20);
        if (c.viaVideo) {
            videoAnswer = VideoAnswer::ClosedEarly;
            TapOn("Reward");
        } else {
            Wait(2.6);
            // An assertion rather than an expectation, because tapping a button that is not yet
            // reachable would prove nothing about the payout.
            ASSERT_TRUE(Reachable("Continue"));
            TapOn("Continue");
        }
        EXPECT_EQ(PlayerProfile::SoftCurrency(), 20) << "only the collected coins";
        EXPECT_EQ(scoresCompleted, before + 1);
        EXPECT_FALSE(At("Screens/Win/Root").ActiveSelf());
    }
}

TEST_F(WinScreenFlow, WithoutCoinsOffersFiveHundredAndAFailedVideoLeavesTheStageWorking) {
    PlayerProfile::SetSoftCurrency(0);
    // Ten times zero would offer nothing, so a level without coins offers a fixed bonus and hides
    // the multiplier badge.
    Win(0);
    EXPECT_TRUE(At("Screens/Win/Root/Scores/RewardPulse/Reward/Bonus").ActiveSelf());
    EXPECT_FALSE(At("Screens/Win/Root/Scores/RewardPulse/Reward/Badge").ActiveSelf());
    EXPECT_EQ(TextAt("Screens/Win/Root/Scores/RewardPulse/Reward/Label"), "+500");

    videoAnswer = VideoAnswer::Fails;
    TapOn("Reward");
    EXPECT_TRUE(At("Screens/Win/Root/Scores").ActiveInHierarchy()) << "the stage stays";
    EXPECT_TRUE(At("Toast").ActiveSelf());
    EXPECT_TRUE(Shows("No video available!\nPlease try again later"));
    EXPECT_FALSE(tapLocked);

    videoAnswer = VideoAnswer::Watched;
    // The same button is tapped again: the failure must neither pay nor use up the offer, so the
    // balance ends at exactly 500.
    TapOn("Reward");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 500);
    Wait(3);
    EXPECT_FALSE(Shows("No video available!\nPlease try again later")) << "the toast fades";
}

TEST_F(WinScreenFlow, TheMultiplierSwingsBetweenItsEndsOnPulseSteps) {
    Win(10);
    auto& stage = Component<ui::ScoresStage>("Screens/Win/Root/Scores");
    std::vector<int> seen;
    for (int step = 1; step <= 15; ++step) {
        // No frame runs inside the loop, so each step is exactly one pulse. The value holds for
        // two pulses, goes from 10 down to 4 in twos and turns back; step 15 is on the way down
        // again at 8, which makes 10 coins worth 80.
        stage.OnCompletePulse();
        seen.push_back(stage.Multiplier());
    }
    EXPECT_EQ(seen, (std::vector<int>{10, 10, 8, 8, 6, 6, 4, 4, 6, 6, 8, 8, 10, 10, 8}));
    EXPECT_EQ(TextAt("Screens/Win/Root/Scores/RewardPulse/Reward/Badge/Value"), "8");
    EXPECT_EQ(TextAt("Screens/Win/Root/Scores/RewardPulse/Reward/Label"), "+80");
}

TEST_F(WinScreenFlow, OpensTheIslandsWhenTheyMayBeOfferedThenTheGuardMap) {
    int mapJumps = 0;
    Hub::MapJumpToGuard.Listen(this, [&] { ++mapJumps; });
    PlayerProfile::SetCanShowMeta(true);
    PlayerProfile::SetMetaEnabled(true);
    PlayerProfile::SetMetaCurrency(5);
    PlayerProfile::LoadSigmaGuard = true;
    data::DebugOptions::Current().NoAds = true;
    Win(3);
    TapOn("Reward");
    EXPECT_EQ(islandsOpened, 1);
    EXPECT_EQ(lobbyTransitions, 0);
    // Closing the islands is what lets the win screen move on to the map.
    Hub::ToggleIslandsMeta.Raise(false);
    EXPECT_EQ(mapJumps, 1);
    EXPECT_EQ(lobbyTransitions, 0);
    Hub::ToggleIslandsMeta.Raise(false);
    EXPECT_EQ(mapJumps, 1) << "the screen stops hearing the islands once they closed";
    // These switches outlive the test. Only expectations are used above, so a failed check still
    // reaches the lines that reset them.
    data::DebugOptions::Current().NoAds = false;
    PlayerProfile::LoadSigmaGuard = false;
}

}  // namespace
