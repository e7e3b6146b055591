/*
 * Drives the fail screen through its two stages, a timed offer to revive and then the choice to
 * restart or skip the level. The tests raise Hub events, tap buttons by name and let time pass,
 * then compare the screen, the player's coins and the counters kept by the fixture. Those counters
 * add up within a test, and videoAnswer, set before a tap, decides how the video it asks for ends.
 */
#include "data/rewards.h"
#include "screens_fixture.h"
#include "ui/screens/revive_stage.h"
#include "ui/widgets/counter.h"

namespace {

using data::Hub;
using data::PlayerProfile;
using ui_testing::ScreensFixture;
using ui_testing::VideoAnswer;

class FailScreenFlow : public ScreensFixture {
protected:
    FailScreenFlow() { Wait(2.5); }
    // Starts a level and fails it, then runs frames so that the revive stage is up when it
    // returns. `coins` is what the level earned, paid out by the fail stage.
    void Lose(int32_t coins = 0, data::Rewards* rewards = nullptr) {
        StartLevel(1, 2, 5, coins, rewards);
        Hub::LevelFailed.Raise();
        Frame(20);
    }
    bool Counting() const { return At("Screens/Fail/Root/Revive/Counter").ActiveSelf(); }
    // Time already used up, not time left: it grows while the countdown runs and stands still
    // while it is paused.
    float Counted() { return Component<ui::Counter>("Screens/Fail/Root/Revive/Counter").TimePassed(); }
};

TEST_F(FailScreenFlow, RevivesForCoinsOnceAndForAVideoOnceThenOffersTheReviveAgain) {
    // Exactly the price of one revive, so the balance must end at 0 and the second revive has to
    // come from the video.
    PlayerProfile::SetSoftCurrency(150);
    Lose();
    EXPECT_TRUE(At("Screens/Fail/Root").ActiveInHierarchy());
    // StartLevel was given 1 and 2, and the title counts both from one.
    EXPECT_EQ(TextAt("Screens/Fail/Root/Title/Label"), "Level 2-3");
    EXPECT_TRUE(Shows("150"));
    // The level bar must be out of sight, but either the bar or its parent may be the one switched
    // off.
    EXPECT_FALSE(At("Hud/Root").ActiveSelf() && At("Hud/Root/Progress/Bar").ActiveSelf());

    TapOn("ReviveCoins");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 0) << "exactly the price";
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(failClosed, 1);
    EXPECT_FALSE(At("Screens/Fail/Root").ActiveSelf());
    EXPECT_TRUE(At("Hud/Root/Progress/Bar").ActiveSelf()) << "the level bar is back";

    // The same level fails again without a new start, so the counts below are totals over both
    // failures.
    Hub::LevelFailed.Raise();
    Frame(20);
    EXPECT_TRUE(Counting()) << "the revive is offered again";
    TapOn("ReviveVideo");
    EXPECT_EQ(videosAsked, 1);
    EXPECT_EQ(revives, 2) << "watched and then closed, the video revives once";
    EXPECT_FALSE(tapLocked);
    EXPECT_EQ(failClosed, 2);
}

TEST_F(FailScreenFlow, TheCountdownRunsOutIntoTheFailStageWhichRestartsOrMovesOn) {
    data::Rewards& rewards = engine::Resources::Load<data::Rewards>("config/rewards/level");
    // Restart has to come first: nextLevels adds up over the rounds, and after a skip it would no
    // longer be 0.
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skip level" : "restart");
        PlayerProfile::SetSoftCurrency(0);
        PlayerProfile::SetMetaCurrency(0);
        Lose(37, &rewards);
        Wait(3.2);
        EXPECT_TRUE(Reachable("NoThanks"));
        // The two waits make 5.2 seconds, enough for the countdown to run out. After the first 3.2
        // the way to decline is already offered.
        Wait(2);
        EXPECT_FALSE(Counting());
        ASSERT_TRUE(At("Screens/Fail/Root/Fail").ActiveInHierarchy()) << "the fail stage follows the countdown";
        int transitions = lobbyTransitions;
        if (skip) {
            TapOn("Skip");
            EXPECT_EQ(PlayerProfile::SoftCurrency(), 370 + 37) << "ten times the coins, and the coins themselves";
            EXPECT_GT(PlayerProfile::MetaCurrency(), 0) << "the level's meta-coin rewards";
            EXPECT_EQ(nextLevels, 1);
        } else {
            TapOn("Restart");
            EXPECT_EQ(interstitialsAsked, 1);
            EXPECT_EQ(PlayerProfile::SoftCurrency(), 37);
            EXPECT_EQ(nextLevels, 0);
        }
        EXPECT_EQ(lobbyTransitions, transitions + 1);
        EXPECT_FALSE(At("Screens/Fail/Root").ActiveSelf());
        EXPECT_FALSE(tapLocked);
    }
}

TEST_F(FailScreenFlow, TheShopPausesTheCountdownAndASecondVisitDuringThePauseKeepsItPaused) {
    // Too little for the price of 150, so the coin button opens the shop instead of reviving.
    PlayerProfile::SetSoftCurrency(10);
    Lose();
    Wait(1);
    TapOn("ReviveCoins");
    EXPECT_TRUE(shopOpen);
    EXPECT_FALSE(At("Screens/Fail/Root").ActiveSelf()) << "the fail screen makes way for the shop";
    float paused = Counted();
    // Twice as long as the countdown needs, so one that was not paused would have run out.
    Wait(10);
    EXPECT_FLOAT_EQ(Counted(), paused);
    EXPECT_TRUE(Counting());

    Hub::ToggleShop.Raise(false);
    Frame();
    EXPECT_TRUE(At("Screens/Fail/Root").ActiveInHierarchy()) << "the same countdown, not a new one";
    EXPECT_FLOAT_EQ(Counted(), paused);
    Wait(0.5);
    TapOn("ReviveCoins");  // back to the shop before the pause after the first visit is over
    // The pause left from the first visit would end during this wait, and its end must not set the
    // countdown going while the shop is open.
    Wait(10);
    EXPECT_TRUE(Counting()) << "the countdown must not run out behind the shop";
    EXPECT_FLOAT_EQ(Counted(), paused);

    Hub::ToggleShop.Raise(false);
    Wait(1.1);
    EXPECT_GT(Counted(), paused) << "it goes on after the pause";
    Wait(5);
    EXPECT_TRUE(At("Screens/Fail/Root/Fail").ActiveInHierarchy());
}

TEST_F(FailScreenFlow, AVideoThatIsClosedOrFailsLeavesTheCountdownAndTheTapsFree) {
    for (VideoAnswer answer : {VideoAnswer::ClosedEarly, VideoAnswer::Fails}) {
        Lose();
        videoAnswer = answer;
        TapOn("ReviveVideo");
        EXPECT_EQ(revives, 0);
        EXPECT_FALSE(tapLocked);
        EXPECT_TRUE(Counting());
        EXPECT_EQ(engine::Time::Scale(), 1.0f);
        // Ends this round's offer by hand. The counter is then cleared, so that the next round's
        // check for 0 sees only its own video.
        Hub::Revive.Raise();
        revives = 0;
    }
    // Comes from the second round, where the video fails.
    EXPECT_TRUE(Shows("No video available!\nPlease try again later"));

    // The same for the video that skips the level: nothing paid, the stage still there.
    PlayerProfile::SetSoftCurrency(0);
    Lose(37);
    Wait(6);
    ASSERT_TRUE(At("Screens/Fail/Root/Fail").ActiveInHierarchy());
    // Both answers are tried on the same stage without losing again, so the second round also
    // shows that the first left the button working.
    for (VideoAnswer answer : {VideoAnswer::ClosedEarly, VideoAnswer::Fails}) {
        videoAnswer = answer;
        TapOn("Skip");
        EXPECT_EQ(nextLevels, 0);
        EXPECT_EQ(PlayerProfile::SoftCurrency(), 0);
        EXPECT_FALSE(tapLocked);
        EXPECT_TRUE(Reachable("Skip"));
    }
}

}  // namespace
