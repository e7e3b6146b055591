/*
 * Runs the internet probe against a loopback HTTPS server and the gaming services start-up against
 * forced outcomes, then checks what each announces on the hub. The fixture subscribes in its
 * constructor and appends each announcement to a vector. A test clears that vector, acts, runs
 * frames where the answer needs them, and compares the whole list, so a repeated announcement
 * fails as surely as a wrong one.
 */
#include <gtest/gtest.h>

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/app.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "platform/gaming_services.h"
#include "platform/settings.h"
#include "services/connectivity.h"
#include "support/frames.h"
#include "support/loopback_servers.h"

#include <string>
#include <vector>

namespace {

using testing_support::LoopbackHttpsServer;
using testing_support::RunFramesFor;
using testing_support::RunFramesUntil;

class Connectivity : public testing::Test {
protected:
    Connectivity() {
        data::Hub::InternetConnectionChecked.Listen(this, [this](bool online) { checks.push_back(online); });
        data::Hub::GamingServices::ServicesInitialized.Listen(this, [this] { services.push_back("initialized"); });
        data::Hub::GamingServices::ServicesFailedInitialize.Listen(this, [this] { services.push_back("failed"); });
    }
    template <class T>
    T& Add(const char* name) {
        return engine::SceneObject::Create(name, scene).AddComponent<T>();
    }

    // Members are built in declaration order, so the app exists before the scene is created, and
    // both exist before the constructor body subscribes.
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Game");
    std::vector<bool> checks;
    std::vector<std::string> services;
};

TEST_F(Connectivity, TheProbeIsARealRequestAndQuickRepeatsShareIt) {
    LoopbackHttpsServer server([](const std::string&) {
        return LoopbackHttpsServer::Reply{LoopbackHttpsServer::Answer(200, "hello"), 150};
    });
    platform::Settings::Set("probe_url", server.Url());
    // The test server's certificate is its own, which the probe does not trust: a failed probe is offline.
    auto& checker = Add<services::InternetChecker>("Checker");
    checker.CheckInternetConnection();
    EXPECT_TRUE(checker.IsRunning());
    ASSERT_TRUE(RunFramesUntil(app, [&] { return !checks.empty(); }));
    // Running on after the first result gives a second announcement time to arrive before the list
    // is compared.
    RunFramesFor(app, 0.3);
    EXPECT_EQ(checks, std::vector<bool>{false});
    EXPECT_FALSE(data::PlayerProfile::HasInternet);
    EXPECT_LE(server.Connections(), 1);

    // Told to trust that certificate, the same probe finds the network.
    checks.clear();
    // A static of the class, so the checker already in the scene is affected without being made
    // again.
    services::InternetChecker::trustedCertificates = server.CertificateFile();
    checker.CheckInternetConnection();
    ASSERT_TRUE(RunFramesUntil(app, [&] { return !checks.empty(); }));
    EXPECT_EQ(checks, std::vector<bool>{true});
    EXPECT_TRUE(data::PlayerProfile::HasInternet);

    // Nowhere to go: false at once, without a request.
    checks.clear();
    platform::Settings::Set("probe_url", "");
    platform::Settings::Set("region_url", "");
    platform::Settings::Set("time_server", "");
    // No frame runs between this call and the comparison, so the result has to be raised inside
    // the call.
    checker.CheckInternetConnection();
    EXPECT_EQ(checks, std::vector<bool>{false});
}

TEST_F(Connectivity, GamingServicesReportFailureAsFailure) {
    struct Case {
        platform::GamingServices::Outcome outcome;
        const char* expected;
    };
    const Case cases[] = {
        {platform::GamingServices::Outcome::Completed, "initialized"},
        {platform::GamingServices::Outcome::Failed, "failed"},
        {platform::GamingServices::Outcome::Cancelled, "failed"},
    };
    for (const Case& c : cases) {
        services.clear();
        // Set before the component is added, so the outcome is in place whenever the new
        // controller asks for it.
        platform::GamingServices::SetNextOutcome(c.outcome);
        Add<services::GamingServicesController>("Gaming");
        RunFramesFor(app, 0.1);
        EXPECT_EQ(services, std::vector<std::string>{c.expected});
    }
}

}  // namespace
