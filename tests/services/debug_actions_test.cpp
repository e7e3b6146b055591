/*
 * Runs debug actions by their registered names and checks what they do to the player profile and
 * which hub events they raise. The profile is static and outlives a test, so the fixture resets it
 * on both sides of each one. Specify fills the shared debug options first, and Run then starts the
 * action that reads them.
 */
#include <gtest/gtest.h>

#include "data/debug_options.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/app.h"
#include "services/debug_actions.h"

#include <string>
#include <vector>

namespace {

using data::PlayerProfile;
using services::DebugActions;

class DebugActionsTest : public testing::Test {
protected:
    DebugActionsTest() {
        PlayerProfile::Reset();
        DebugActions::Register();
        data::Hub::Cheats::ForceMapTutorialCompleted.Listen(this, [this] { ++mapTutorialForced; });
        data::Hub::RequestLobbyTransition.Listen(this, [this] { ++lobbyTransitions; });
        data::Hub::Profile::HandUnlocked.Listen(this, [this](const std::string& id) { unlocked.push_back(id); });
    }
    ~DebugActionsTest() override { PlayerProfile::Reset(); }
    // The assertion stops a null action from being called, but it returns from this helper only:
    // the calling test carries on after the failure.
    static void Run(const char* name) {
        const data::DebugOptions::Action* action = data::DebugOptions::FindAction(name);
        ASSERT_NE(action, nullptr) << name;
        action->run(nullptr);
    }
    static void Specify(uint32_t location, uint32_t level) {
        data::DebugOptions::Current().SpecifiedLocation = location;
        data::DebugOptions::Current().SpecifiedLevel = level;
    }

    engine::App app;
    int mapTutorialForced = 0;
    int lobbyTransitions = 0;
    std::vector<std::string> unlocked;
};

TEST_F(DebugActionsTest, LoadSpecifiedLevelCompletesWhatLiesBeforeAndNeverLowersProgress) {
    PlayerProfile::PassedLevels()[1] = 10;
    PlayerProfile::PassedLevels()[2] = 7;
    // Location and level count from one here. Location 3, level 4 means two full locations of ten
    // and three levels passed, 2 * 10 + 3 = 23; the 7 already stored at index 2 is above that 3
    // and stays.
    Specify(3, 4);
    Run("LoadSpecifiedLevel");
    EXPECT_EQ(PlayerProfile::VisualLevelIndex(), 23);
    EXPECT_TRUE(PlayerProfile::CompletedLocations().Contains(0));
    EXPECT_TRUE(PlayerProfile::CompletedLocations().Contains(1));
    EXPECT_TRUE(PlayerProfile::CompletedLocations().Contains(2));
    EXPECT_EQ(PlayerProfile::PassedLevels()[0], 10);
    EXPECT_EQ(PlayerProfile::PassedLevels()[1], 10);
    EXPECT_EQ(PlayerProfile::PassedLevels()[2], 7);  // raised only, never lowered
    EXPECT_EQ(mapTutorialForced, 1);
    EXPECT_EQ(lobbyTransitions, 1);
    EXPECT_TRUE(PlayerProfile::HandTutorialPassed());
    EXPECT_FALSE(PlayerProfile::TutorialActive);

    // The map tutorial is forced only once location 0 counts five passed levels.
    struct Case {
        uint32_t level;
        int forced;
    };
    for (Case c : {Case{3, 0}, Case{6, 1}}) {
        // The action never lowers a count, so the 10 left at index 0 would hide both cases: level
        // 3 must store 2, short of five, and level 6 must store 5.
        PlayerProfile::PassedLevels().clear();
        mapTutorialForced = 0;
        Specify(1, c.level);
        Run("LoadSpecifiedLevel");
        EXPECT_EQ(mapTutorialForced, c.forced) << c.level;
        EXPECT_EQ(PlayerProfile::PassedLevels()[0], int32_t(c.level) - 1);
    }
}

TEST_F(DebugActionsTest, ProfileActionsChangeOnlyWhatIsNew) {
    PlayerProfile::UnlockedHandIds().Add("GreenRope");
    Run("UnlockAllHands");
    // The event is raised for newly added hands only; GreenRope was owned beforehand.
    EXPECT_EQ(unlocked.size(), 13u);
    EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), "GreenRope"), 0);
    Run("RemoveAllHands");
    EXPECT_EQ(PlayerProfile::UnlockedHandIds().Count(), 2u);  // LightHand and GreenRope stay

    // Less than the thousand to be removed, so the balance must stop at zero.
    PlayerProfile::SetSoftCurrency(300);
    Run("RemoveThousandSoftCurrency");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 0);

    engine::Date start = engine::Date::FromUnixSeconds(1'800'000'000);
    PlayerProfile::SetPassiveIncomeStartTime(start);
    Run("IncreaseHourTimer");
    Run("IncreaseHourTimer");
    // Each run moves the stored start one hour earlier, so two runs give 2 * 3600 seconds.
    EXPECT_DOUBLE_EQ(start.SecondsSince(PlayerProfile::PassiveIncomeStartTime()), 7200.0);
}

}  // namespace
