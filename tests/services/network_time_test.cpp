/*
 * Tests the NTP client, in its frame-driven and its blocking form, and the controller that stores
 * the difference between network time and the device clock. Good answers come from a real chronyd
 * process, bad ones from a UDP responder that sends packets built by Reply or nothing at all. The
 * fixture sets the device clock an hour ahead, so a correct difference cannot be mistaken for
 * zero, and it collects logged errors and connection announcements for the tests to compare.
 */
#include <gtest/gtest.h>

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/app.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "platform/settings.h"
#include "services/network_time.h"
#include "support/frames.h"
#include "support/loopback_servers.h"

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

using services::NtpClient;

/// A real time server on the loopback: chronyd serving its own clock at stratum 8, never touching the machine's.
class LoopbackTimeServer {
public:
    LoopbackTimeServer() {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        _folder = std::filesystem::temp_directory_path() / ("longarm-chrony-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        testing_support::UnusedPort port;
        _port = port.Port();
        std::filesystem::path config = _folder / "chrony.conf";
        // The stream is a temporary, closed at the end of this statement, so the configuration is
        // complete on disk before the child starts. The local stratum line lets chronyd answer
        // without a time source of its own.
        std::ofstream(config) << "port " << _port << "\nbindaddress 127.0.0.1\nallow 127.0.0.1\nlocal stratum 8\n"
                              << "cmdport 0\npidfile " << (_folder / "chronyd.pid").string() << "\n";
        // The child turns into chronyd. The -x option leaves the system clock alone and -d keeps
        // the process in the foreground, so the pid kept here is the daemon's own and can be
        // signalled later.
        _pid = ::fork();
        if (_pid == 0) {
            std::freopen("/dev/null", "w", stderr);
            std::freopen("/dev/null", "w", stdout);
            ::execlp("chronyd", "chronyd", "-x", "-d", "-u", "root", "-f", config.c_str(), nullptr);
            // Reached only if chronyd could not be started. _Exit skips the exit handlers the
            // child inherited from the test process; the test itself then notices that no answer
            // comes.
            std::_Exit(127);
        }
    }
    ~LoopbackTimeServer() {
        // After a failed fork the pid is -1, and kill with -1 would signal every process this user
        // may signal. Waiting for the child also makes sure it has finished with the folder before
        // that is removed.
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
        // The overload with an error code does not throw when removal fails, which matters inside
        // a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(_port); }

private:
    std::filesystem::path _folder;
    uint16_t _port = 0;
    pid_t _pid = -1;
};

// Builds an NTP packet: the first byte packs leap indicator, version and mode, the second is the
// stratum, and the transmit time sits at byte 40 as seconds and at byte 44 as a fraction. 0x24 is
// version 4 in server mode, 0x1B version 3 in client mode. A size below 48 leaves the time out, so
// nothing is written past the end.
std::string Reply(uint8_t first, uint8_t stratum, uint32_t seconds, uint32_t fraction, size_t size = 48) {
    std::string reply(size, '\0');
    if (size > 0) reply[0] = char(first);
    if (size > 1) reply[1] = char(stratum);
    for (int i = 0; i < 4 && size >= 48; ++i) {
        // Most significant byte first: for i = 0 the shift is 24, so a fraction of 0x80000000 puts
        // 0x80 at byte 44 and zeros after it.
        reply[size_t(40 + i)] = char((seconds >> (24 - 8 * i)) & 0xff);
        reply[size_t(44 + i)] = char((fraction >> (24 - 8 * i)) & 0xff);
    }
    return reply;
}

class NetworkTime : public testing::Test {
protected:
    NetworkTime() {
        data::PlayerProfile::Init();  // read now, not at the first frame, which other tests' set-up may ask for
        engine::Log::SetConsole(false);
        engine::Log::AddSink(this, &NetworkTime::Capture);
        data::Hub::InternetConnectionChecked.Listen(this, [this](bool online) { checks.push_back(online); });
    }
    ~NetworkTime() override {
        engine::Log::RemoveSink(this, &NetworkTime::Capture);
        engine::Log::SetConsole(true);
    }
    static void Capture(void* user, engine::LogLevel level, std::string_view text) {
        // Lower levels are dropped, so a test can count errors without warnings getting in.
        if (level >= engine::LogLevel::Error) static_cast<NetworkTime*>(user)->errors.emplace_back(text);
    }
    // Adding the component is what sets the controller going; the tests do not use the returned
    // reference.
    services::TimeController& Controller() {
        return engine::SceneObject::Create("Time", scene).AddComponent<services::TimeController>();
    }

    // Declared before the app, which keeps a pointer to it.
    engine::ManualClock clock{engine::Date::FromUnixSeconds(double(std::time(nullptr)) + 3600.0)};
    engine::App app{{.clock = &clock}};
    engine::Scene& scene = engine::Scenes::Create("Game");
    std::vector<std::string> errors;
    std::vector<bool> checks;
};

TEST(NtpReply, TheTransmitTimeIsReadBigEndianFrom1900) {
    std::string reply = Reply(0x24, 2, 3'758'096'384u, 0x80000000u);
    engine::Date date = NtpClient::ParseNetworkTime(reply);
    // 3'758'096'384 - 2'208'988'800 (the seconds from 1900 to 1970) = 1'549'107'584 Unix seconds.
    // The fraction 0x80000000 is half of 2^32, hence half a second or 5'000'000 ticks. The seconds
    // have their top bit set, so reading them as a signed number would fail here.
    engine::Date expected{engine::Date::kUnixEpochTicks - 2'208'988'800ll * engine::Date::kTicksPerSecond +
                          3'758'096'384ll * engine::Date::kTicksPerSecond + 5'000'000ll};
    EXPECT_EQ(date.ticks, expected.ticks);
    EXPECT_EQ(NtpClient::SwapEndianness(0x11223344u), 0x44332211u);
    // An empty text means that the reply is accepted.
    EXPECT_EQ(NtpClient::CheckReply(reply), "");
}

TEST_F(NetworkTime, ARealServerOnTheLoopbackGivesTheDeltaToTheDeviceClock) {
    LoopbackTimeServer server;
    platform::Settings::Set("time_server", server.Address());
    // chronyd takes a moment to open its port; until then a request fails at once, so ask again.
    std::optional<engine::Date> time;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!time && std::chrono::steady_clock::now() < deadline) {
        bool ended = false;
        // The client is a temporary, gone at the end of this statement, while its answer may come
        // in a later frame. Both callbacks set ended, so the wait below stops on failure as well
        // as on success.
        NtpClient(server.Address())
            .GetNetworkTimeAsync(
                0.5,
                [&](engine::Date utc) {
                    time = utc;
                    ended = true;
                },
                [&](const services::NetworkTimeError&) { ended = true; });
        testing_support::RunFramesUntil(app, [&] { return ended; });
        if (!time) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(time) << "no answer from chronyd at " << server.Address();
    EXPECT_NEAR(time->SecondsSince(engine::Date::FromUnixSeconds(double(std::time(nullptr)))), 0.0, 5.0);

    // The blocking request answers on the calling thread, with no frame run, also from a thread of its own.
    services::NetworkTimeResult now = services::NetworkTimeUtility::GetNetworkTimeSync(2);
    ASSERT_TRUE(now.Ok()) << now.error.message;
    EXPECT_NEAR(now.time->SecondsSince(*time), 0.0, 5.0);
    services::NetworkTimeResult fromThread;
    std::thread([&] { fromThread = NtpClient(server.Address()).GetNetworkTime(2); }).join();
    EXPECT_TRUE(fromThread.Ok()) << fromThread.error.message;

    // The device clock is an hour fast, so network time is an hour behind it.
    // The controller itself, at start and again on each gain of focus.
    data::PlayerProfile::NetworkLocalTimeDelta = 0;
    Controller();
    ASSERT_TRUE(testing_support::RunFramesUntil(app, [] { return data::PlayerProfile::NetworkLocalTimeDelta != 0; }));
    // The delta is network time minus device time: now - (now + 3600) = -3600.
    EXPECT_NEAR(data::PlayerProfile::NetworkLocalTimeDelta, -3600.0, 5.0);
    EXPECT_TRUE(checks.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(NetworkTime, BadRepliesAndSilenceFallBackToTheDeviceClock) {
    struct Case {
        const char* what;
        std::optional<std::string> reply;
    };
    // Each packet breaks one rule and keeps the others, so a failure points at one check. An empty
    // optional makes the responder stay silent.
    const Case cases[] = {
        {"a short datagram", Reply(0x24, 2, 3'900'000'000u, 1, 20)},
        {"a client-mode echo", Reply(0x1B, 2, 3'900'000'000u, 1)},
        {"stratum 0", Reply(0x24, 0, 3'900'000'000u, 1)},
        {"no transmit time", Reply(0x24, 2, 0, 0)},
        {"silence", std::nullopt},
    };
    for (const Case& c : cases) {
        testing_support::LoopbackUdpResponder responder([&](const std::string&) { return c.reply; });
        std::optional<std::string> failure;
        std::optional<engine::Date> time;
        NtpClient(responder.Address())
            .GetNetworkTimeAsync(
                0.3, [&](engine::Date utc) { time = utc; },
                [&](const services::NetworkTimeError& error) { failure = error.message; });
        ASSERT_TRUE(testing_support::RunFramesUntil(app, [&] { return failure || time; })) << c.what;
        EXPECT_FALSE(time) << c.what;
        EXPECT_TRUE(failure && !failure->empty()) << c.what;
    }

    // The blocking request: a silent peer ends it as a cancellation within its time-out, a bad reply as a failure.
    testing_support::LoopbackUdpResponder silent([](const std::string&) { return std::nullopt; });
    auto started = std::chrono::steady_clock::now();
    services::NetworkTimeResult quiet = NtpClient(silent.Address()).GetNetworkTime(0.3);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_FALSE(quiet.Ok());
    EXPECT_TRUE(quiet.error.cancelled) << quiet.error.message;
    // A little under the time-out of 0.3, to leave room for timer rounding.
    EXPECT_GE(waited, 0.29);
    EXPECT_LT(waited, 1.5);
    // Sends the client's own request back, which carries client mode and must not pass as an
    // answer.
    testing_support::LoopbackUdpResponder echo([](const std::string& request) { return request; });
    services::NetworkTimeResult echoed = NtpClient(echo.Address()).GetNetworkTime(1);
    EXPECT_FALSE(echoed.Ok());
    EXPECT_FALSE(echoed.error.cancelled);
    EXPECT_NE(echoed.error.message.find("not server mode"), std::string::npos) << echoed.error.message;
    services::NetworkTimeResult unset = services::NetworkTimeUtility::GetNetworkTimeSync(1);
    EXPECT_FALSE(unset.Ok()) << "no time server is set";

    // Through the controller: the delta is zero, the error is logged and the connection check hears false.
    testing_support::LoopbackUdpResponder liar([](const std::string&) { return Reply(0x24, 0, 1, 1); });
    platform::Settings::Set("time_server", liar.Address());
    // Neither zero nor a likely result, so the zero expected below must have been written by the
    // controller.
    data::PlayerProfile::NetworkLocalTimeDelta = 99;
    Controller();
    ASSERT_TRUE(testing_support::RunFramesUntil(app, [&] { return !checks.empty(); }));
    EXPECT_EQ(checks, std::vector<bool>{false});
    EXPECT_EQ(data::PlayerProfile::NetworkLocalTimeDelta, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("stratum 0"), std::string::npos) << errors[0];
}

}  // namespace
