/*
 * Checks which custom events the analytics controller sends, and when. Hub events raised by the
 * tests reach the controller, which queues their names until the backend is marked ready and then
 * passes them on in order. A recording backend writes the names into the fixture's list. The coin
 * totals are checked separately and do not wait for the backend.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/app.h"
#include "engine/content/resources.h"
#include "engine/content/types.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "platform/analytics.h"
#include "publisher_sdk/backend_manager.h"
#include "publisher_sdk/velk_sdk_settings.h"
#include "services/analytics_controller.h"
#include "support/temporary_data_folder.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using data::Hub;
using data::PlayerProfile;
using services::AnalyticsController;

/// The analytics backend as a list of the event names it was given.
class RecordingBackend final : public platform::AnalyticsBackend {
public:
    explicit RecordingBackend(std::vector<std::string>& names) : _names(names) {}
    void LogEvent(std::string_view name, const platform::EventParameters&) override { _names.emplace_back(name); }
    void SubscribeToTopic(std::string_view) override {}
    void RequestInstallationToken(std::function<void(bool, const std::string&)>) override {}
    void ListenToMessaging(std::function<void(const std::string&)>,
                           std::function<void(const platform::CloudMessage&)>) override {}

private:
    // Refers to the fixture's list, so the names stay readable after the backend is replaced; the
    // fixture uninstalls the backend before that list is destroyed.
    std::vector<std::string>& _names;
};

class Analytics : public testing::Test {
protected:
    // The order matters: the profile is read from the fresh folder, and the backend is installed
    // but marked not ready before the controller is created, so early events have to queue.
    Analytics() {
        PlayerProfile::Reset();
        engine::AssetTypes::Add<publisher_sdk::VelkSDKSettings>("VelkSDKSettings");
        engine::Resources::SetRoot(app::Program::FindContent());
        PlayerProfile::Init();  // read now, not at the first frame
        publisher_sdk::BackendManager::SetIsInitialized(false);
        platform::AnalyticsBackend::Install(std::make_unique<RecordingBackend>(sent));
        engine::Scene& scene = engine::Scenes::Create("Game");
        controller = &engine::SceneObject::Create("Analytics", scene).AddComponent<AnalyticsController>();
    }
    ~Analytics() override {
        platform::AnalyticsBackend::Install(nullptr);
        publisher_sdk::BackendManager::SetIsInitialized(false);
        PlayerProfile::Reset();
    }
    void BackendReady() {
        // The flag is set before the event is raised, so a listener that checks it already finds
        // the backend ready. The frame gives the queue its chance to go out.
        publisher_sdk::BackendManager::SetIsInitialized(true);
        publisher_sdk::BackendManager::OnInitialized.Raise();
        app.RunFrame(0.016f);
    }
    /// The custom events sent, without the level records that go out beside them.
    std::vector<std::string> Custom() const {
        std::vector<std::string> names;
        for (const std::string& name : sent)
            if (name != "level_data_start" && name != "level_data_complete" && !name.starts_with("token"))
                names.push_back(name);
        return names;
    }

    // Declared before the app, so the folder exists when the app is built and is removed only
    // after the app is gone.
    testing_support::TemporaryDataFolder folder;
    engine::App app;
    std::vector<std::string> sent;
    AnalyticsController* controller = nullptr;
};

TEST_F(Analytics, EventsBeforeTheBackendIsReadyGoOutInOrderOnceItIs) {
    PlayerProfile::CurrentLevelNmb = 7;
    Hub::Analytics::TrackShowBanner.Raise();
    Hub::LevelStarted.Raise();
    Hub::Analytics::TrackRVHandUnlock.Raise(std::string("light_hand"));
    EXPECT_TRUE(Custom().empty());
    EXPECT_EQ(controller->QueuedEvents().size(), 3u);
    BackendReady();
    // Level numbers are padded to three digits, so 7 becomes 007, while 1234 at the end of the
    // test is left as it is.
    EXPECT_EQ(Custom(), (std::vector<std::string>{"bn_display", "start_level_007", "RV_hand_light_hand"}));
    EXPECT_TRUE(controller->QueuedEvents().empty());

    // A fail and a replay of the same level send one start and one loss.
    sent.clear();
    Hub::LevelFailed.Raise();
    Hub::LevelStarted.Raise();
    // Changed without a new level start: the win carries the number current at completion, 120,
    // not that of the last level started.
    PlayerProfile::CurrentLevelNmb = 120;
    Hub::LevelComplete.Raise();
    EXPECT_EQ(Custom(), (std::vector<std::string>{"lose_level_007", "win_level_120"}));
    EXPECT_EQ(AnalyticsController::LevelNumberText(1234), "1234");
}

// Gains and losses go into separate totals, losses as positive amounts: 50 + 25 = 75 produced and
// 30 consumed, with 0 changing neither. Exact sums require both totals to begin at zero.
TEST_F(Analytics, CoinsProducedAndConsumedAreCountedForTheInstallation) {
    Hub::Profile::SoftCurrencyDelta.Raise(50);
    Hub::Profile::SoftCurrencyDelta.Raise(-30);
    Hub::Profile::SoftCurrencyDelta.Raise(0);
    Hub::Profile::SoftCurrencyDelta.Raise(25);
    EXPECT_EQ(AnalyticsController::ProducedCoinsAmount(), 75);
    EXPECT_EQ(AnalyticsController::ConsumedCoinsAmount(), 30);
}

}  // namespace
