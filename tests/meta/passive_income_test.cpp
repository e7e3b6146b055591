#include "engine/core/application.h"
#include "island_game_fixture.h"
#include "platform/notifications.h"
#include "services/connectivity.h"
#include "support/loopback_servers.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using data::Hub;
using data::PlayerProfile;
using testing_support::LoopbackHttpsServer;
using testing_support::LoopbackUdpResponder;

constexpr double kNetworkAhead = 90;  ///< Seconds the time server's clock runs ahead of the device's.

/// The islands' game on a device clock that the test moves, with the income starting now, and a probe page and a
/// time server on the loopback that the game really asks.
class IslandIncome : public meta_testing::IslandGame {
protected:
    IslandIncome()
        : probe([](const std::string&) { return LoopbackHttpsServer::Reply{LoopbackHttpsServer::Answer(200, "ok")}; }),
          timeServer([this](const std::string&) { return NtpReply(); }) {}
    // The game runs on this fixture's clock and servers: it ends before they go.
    ~IslandIncome() override { app.reset(); }

    /// Starts the game on the test's clock, with the outside addresses on the loopback or nowhere.
    void StartGame(bool online) {
        app.emplace(engine::AppOptions{.clock = &clock});
        probeAddress = online ? probe.Url() : "";
        timeServerAddress = online ? timeServer.Address() : "";
        services::InternetChecker::trustedCertificates = probe.CertificateFile();
        StartIslands(
            [this] {
                PlayerProfile::SetPassiveIncomeTutorialPassed(true);
                PlayerProfile::PassedLevels()[0] = 9;  // the islands button unlocks with progress
                PlayerProfile::SetPassiveIncomeStartTime(clock.UtcNow().AddSeconds(kNetworkAhead));
            },
            true);
    }
    /// The device comes back to the front, which is when the game asks for the network time and checks the probe.
    /// Returns once the answers are in, so that no late one meets a clock the test has moved since.
    void FocusRegained(bool online = true) {
        engine::Application::SetFocus(false);
        Seconds(0.1f);
        const int asked = timeServer.Received();
        engine::Application::SetFocus(true);
        for (int i = 0; i < 200 && online && (timeServer.Received() == asked || !PlayerProfile::HasInternet); ++i)
            Seconds(0.05f);
        // The answer to the last request is on its way back; let it land on this clock.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Seconds(0.5f);
    }
    void Hours(double hours) {
        clock.Advance(static_cast<int64_t>(hours * 3600e9));
        serverSeconds = static_cast<int64_t>(clock.UtcNow().ToUnixSeconds() + kNetworkAhead);
    }
    void OpenIncomePanel() {
        ASSERT_TRUE(Tap("Menu/Islands"));
        ASSERT_TRUE(Tap("Income"));
    }
    /// Runs on the server's thread.
    std::string NtpReply() const {
        const auto seconds = static_cast<uint32_t>(serverSeconds.load() + 2'208'988'800);  // from 1900
        std::string reply(48, '\0');
        reply[0] = 0x24;  // version 4, server mode
        reply[1] = 2;     // stratum
        for (int i = 0; i < 4; ++i) reply[size_t(40 + i)] = char((seconds >> (24 - 8 * i)) & 0xff);
        return reply;
    }

    engine::ManualClock clock;
    std::atomic<int64_t> serverSeconds{static_cast<int64_t>(clock.UtcNow().ToUnixSeconds() + kNetworkAhead)};
    LoopbackHttpsServer probe;
    LoopbackUdpResponder timeServer;
};

TEST_F(IslandIncome, TheRealProbeAndTimeLetTheIncomeBeCollectedOnceACooldown) {
    StartGame(true);
    FocusRegained();
    ASSERT_TRUE(PlayerProfile::HasInternet) << "the probe page is trusted through the test's certificate";
    EXPECT_NEAR(PlayerProfile::NetworkLocalTimeDelta, kNetworkAhead, 1.0);
    EXPECT_GE(probe.Connections(), 1);
    EXPECT_GE(timeServer.Received(), 1);

    Hours(3);
    OpenIncomePanel();
    ASSERT_TRUE(Shows("COLLECT")) << "the connected state of the panel";
    EXPECT_TRUE(Shows("30")) << "three hours of the first island's 10 an hour";

    const int64_t coins = PlayerProfile::SoftCurrency();
    ASSERT_TRUE(Tap("Collect"));
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 30);
    EXPECT_TRUE(PlayerProfile::CollectedPassiveIncome());
    const std::vector<platform::Notification> scheduled = platform::Notifications::Current().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u) << "collecting schedules the next notice";
    EXPECT_GT(scheduled[0].fireTime.ticks, clock.UtcNow().ticks);

    // The cooldown of twenty minutes: a press within it pays nothing.
    Hours(0.25);
    Tap("Collect");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 30);
    Hours(0.25);
    events.clear();
    Seconds(1.2f);  // the next tick of the open panel finds the cooldown over
    EXPECT_FALSE(PlayerProfile::CollectedPassiveIncome());
    EXPECT_FALSE(Take({"PassiveIncomeReady"}).empty());
    ASSERT_TRUE(Tap("Collect"));
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 35) << "half an hour since the last collection";
}

TEST_F(IslandIncome, WithoutANetworkThePanelSaysSoAndTheGamePlaysOn) {
    StartGame(false);
    FocusRegained(false);
    Hours(3);
    OpenIncomePanel();
    EXPECT_TRUE(Shows("No internet connection.\nIsland income needs the network."));
    EXPECT_FALSE(Shows("COLLECT"));
    const int64_t coins = PlayerProfile::SoftCurrency();
    Tap("Retry");
    EXPECT_TRUE(Shows("No internet connection.\nIsland income needs the network."));
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins);

    ASSERT_TRUE(Tap("Panel/Close"));
    ASSERT_TRUE(Tap("Islands/Root/Close"));
    ASSERT_TRUE(Tap("Play"));
    EXPECT_TRUE(Until("LevelStarted", 2)) << "the next level starts as ever";
}

}  // namespace
