/*
 * Follows a passive income notification from its scheduling, through a restart of the game, to the
 * tap that opens the income panel. Hub events are recorded as words in one list, so their order is
 * checked along with their number. A manual clock stands behind the app and survives the restart,
 * which lets hours pass between two launches.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "data/data_fixture.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/content/types.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "platform/notifications.h"
#include "services/local_notifications.h"
#include "support/temporary_data_folder.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class LocalNotificationControllerTest : public testing::Test {
protected:
    LocalNotificationControllerTest() {
        testing_support::RegisterDataTypes();
        // Has to come before Start, which builds an object from the template and expects to find
        // this component on it.
        engine::ComponentTypes::Add<services::LocalNotificationController>("LocalNotificationController");
        engine::Resources::SetRoot(app::Program::FindContent());
        Start();
    }
    /// Starts the game afresh with the shipped notifications, as the player opening it would.
    void Start() {
        // Without this reset the assignment below would build the new app while the old one still
        // existed.
        app.reset();
        app = std::make_unique<engine::App>(engine::AppOptions{1, &clock});
        events.clear();
        // Subscribed before the controller is created, so a tap announced during start-up is
        // caught.
        data::Hub::Analytics::PassiveIncomePushTapped.Listen(this, [this] { events.push_back("tapped"); });
        data::Hub::ToggleIslandsMeta.Listen(this, [this](bool on) { events.push_back(on ? "islands" : "no islands"); });
        data::Hub::TogglePassiveIncome.Listen(this, [this](bool on) { events.push_back(on ? "income" : "no income"); });
        engine::Scenes::Create("Game");
        engine::SceneObject& object =
            engine::Instantiate(engine::Resources::Load<engine::Template>("templates/services/local_notifications"));
        controller = object.GetComponent<services::LocalNotificationController>();
        app->RunFrame(0.016f);
        app->RunFrame(0.016f);
    }
    void Generate() { data::Hub::LevelGenerationCompleted.Raise(data::LevelMetaData{}); }

    // The app holds a pointer to the clock, so folder and clock are declared first and destroyed
    // after it.
    testing_support::TemporaryDataFolder folder;
    engine::ManualClock clock;
    std::unique_ptr<engine::App> app;
    services::LocalNotificationController* controller = nullptr;
    std::vector<std::string> events;
};

TEST_F(LocalNotificationControllerTest, CollectingTwiceKeepsOneNotificationAndItsTapOpensTheIncomeOnce) {
    ASSERT_TRUE(controller->IsInitialized());
    EXPECT_FALSE(data::PlayerProfile::OpenedFromPush());
    data::Hub::LocalNotifications::CreateNotification.Raise(data::ENotificationType::PassiveIncome);
    // Nanoseconds: the 64-bit factor keeps the product, 60 billion, from overflowing an int.
    clock.Advance(int64_t{60} * 1'000'000'000);
    data::Hub::LocalNotifications::CreateNotification.Raise(data::ENotificationType::PassiveIncome);
    std::vector<platform::Notification> scheduled = platform::Notifications::Current().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].id, 101);
    EXPECT_EQ(scheduled[0].channel, "passive_income");
    // Four hours counted from the second request, a minute after the first, so the later request
    // decides the time. Five hours away is therefore past due.
    EXPECT_EQ(scheduled[0].fireTime, clock.UtcNow().AddSeconds(14400));
    Generate();
    EXPECT_TRUE(events.empty()) << "a normal launch never opens the panel";

    // Away for five hours: the notification came due, and the player opened the game from it.
    app.reset();
    clock.Advance(int64_t{5} * 3600 * 1'000'000'000);
    Start();
    EXPECT_TRUE(data::PlayerProfile::OpenedFromPush());
    EXPECT_EQ(events, std::vector<std::string>{"tapped"});
    Generate();
    // The first generation uses up the tap; this second one must add no events.
    Generate();
    EXPECT_EQ(events, (std::vector<std::string>{"tapped", "islands", "income"}));
}

}  // namespace
