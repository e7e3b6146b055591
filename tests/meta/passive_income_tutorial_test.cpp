/*
 * Walks through the passive income tutorial in the whole game scene, from the lobby through the
 * islands screen to the collect button. Start brings the lobby up without a network, and
 * NetworkAnswers then delivers the answer that sets the tutorial going, so the calls come in that
 * order. The restart tests replace the App and reset the static profile, which leaves the saved
 * data as the link between runs.
 */
#include "island_game_fixture.h"
#include "meta/passive_income/passive_income.h"

namespace {

using data::Hub;
using data::PlayerProfile;

/// The islands' game with no outside address set; the lobby is up.
class PassiveIncomeTutorialFlow : public meta_testing::IslandGame {
protected:
    void Start() { StartIslands(); }
    /// What the connectivity check says once the network answers.
    void NetworkAnswers() {
        // Set before the notice goes out, so that a listener reading the flag agrees with the
        // answer it receives.
        PlayerProfile::HasInternet = true;
        Hub::InternetConnectionChecked.Raise(true);
        Seconds(0.2f);
    }
};

TEST_F(PassiveIncomeTutorialFlow, TheFirstAnswerOfTheNetworkInTheLobbyWalksThePlayerToTheCollectButton) {
    Start();
    EXPECT_FALSE(Shows("Your islands earn coins!")) << "nothing starts without a network";
    NetworkAnswers();
    ASSERT_TRUE(Shows("Your islands earn coins!"));
    EXPECT_TRUE(PlayerProfile::PassiveIncomeTutorialStarted);
    const double gathered = meta::PassiveIncomeProcessor::GetPassiveIncomeTime();
    // Game time runs on between the move and this check, hence the five seconds of tolerance.
    EXPECT_NEAR(gathered, 3 * 3600.0, 5.0) << "the start time moves three hours back";

    ASSERT_TRUE(Tap("Proxy"));
    EXPECT_TRUE(Shows("Open the island income")) << "the islands screen opened, its build button hidden";
    ASSERT_TRUE(Tap("Proxy"));
    EXPECT_TRUE(Shows("Collect your coins!"));
    EXPECT_TRUE(Shows("30")) << "three hours of the first island's 10 an hour wait";
    const int64_t coins = PlayerProfile::SoftCurrency();
    ASSERT_TRUE(Tap("Proxy"));
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 30);
    EXPECT_TRUE(PlayerProfile::PassiveIncomeTutorialPassed());
    EXPECT_FALSE(PlayerProfile::PassiveIncomeTutorialStarted);
}

TEST_F(PassiveIncomeTutorialFlow, ARunThatEndsMidwayStartsItAgainFromTheScreenThatIsOpen) {
    Start();
    NetworkAnswers();
    ASSERT_TRUE(Tap("Proxy"));
    ASSERT_TRUE(Shows("Open the island income"));
    PlayerProfile::SaveData(true);

    // A new run: the saved profile holds no pass; with the islands screen open the tutorial starts at its step.
    app.emplace();
    // The profile is static and outlives the App. Without the reset the new run could find values
    // in memory that were not saved.
    PlayerProfile::Reset();
    Start();
    EXPECT_FALSE(PlayerProfile::PassiveIncomeTutorialPassed());
    // Opened before the network answers, because the open screen at that moment decides the stage
    // the tutorial starts from.
    Hub::ToggleIslandsMeta.Raise(true);
    Seconds(0.2f);
    NetworkAnswers();
    EXPECT_FALSE(Shows("Your islands earn coins!"));
    EXPECT_TRUE(Shows("Open the island income"));
}

TEST_F(PassiveIncomeTutorialFlow, AStopAtTheLastStageStartsItAgainAndAPassedOneNeverComesBack) {
    Start();
    NetworkAnswers();
    ASSERT_TRUE(Tap("Proxy"));
    ASSERT_TRUE(Tap("Proxy"));
    ASSERT_TRUE(Shows("Collect your coins!"));
    // Stops with the collect stage showing but not tapped, so no pass has been earned yet.
    app->Shutdown();

    app.emplace();
    PlayerProfile::Reset();
    Start();
    NetworkAnswers();
    ASSERT_TRUE(Shows("Your islands earn coins!")) << "the lobby's stage, since the lobby is what is open";
    // One tap for each stage: lobby, islands screen, collect button.
    ASSERT_TRUE(Tap("Proxy"));
    ASSERT_TRUE(Tap("Proxy"));
    ASSERT_TRUE(Tap("Proxy"));
    EXPECT_TRUE(PlayerProfile::PassiveIncomeTutorialPassed());
    app->Shutdown();

    app.emplace();
    PlayerProfile::Reset();
    // Start does not set the pass of this tutorial itself, so it has to come from what the last
    // run saved.
    Start();
    NetworkAnswers();
    EXPECT_FALSE(Shows("Your islands earn coins!"));
    EXPECT_FALSE(PlayerProfile::PassiveIncomeTutorialStarted);
}

}  // namespace
