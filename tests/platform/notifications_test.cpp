/*
 * Plays out the life of local notifications against a real engine App on a manual clock and a
 * temporary data folder. Restart destroys the App and builds a new one over the same folder and
 * clock, so a test can tell what outlives a run of the game. Sending needs two things first, a
 * granted permission and a registered channel, and Allow sets up both. After that, time moves when
 * a test advances the clock, and the service reacts when the App runs a frame or starts.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/core/log.h"
#include "platform/notifications.h"
#include "support/failing_files.h"
#include "support/temporary_data_folder.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::Notification;
using platform::NotificationPermission;

constexpr int64_t kSecond = 1'000'000'000;

class LocalNotifications : public testing::Test {
protected:
    LocalNotifications() { Restart(); }

    /// Ends the game and starts it again, as the player would.
    void Restart() {
        // Without this reset, make_unique would build the new App before the assignment destroyed
        // the old one, and two would be alive at once.
        app.reset();
        app = std::make_unique<engine::App>(engine::AppOptions{1, &clock});
    }
    platform::Notifications& Service() { return platform::Notifications::Current(); }
    // The permission is still pending when RequestPermission returns, so a frame has to run before
    // the check. The channel registered last is the one At puts into its notifications. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    void Allow() {
        Service().RequestPermission();
        app->RunFrame(0.016f);
        ASSERT_EQ(Service().Permission(), NotificationPermission::Allowed);
        Service().RegisterChannel({"income", "Passive income", "When coins are ready"});
    }
    // The fire time counts from the manual clock at the moment of the call, so a notification made
    // after Advance fires correspondingly later.
    Notification At(int32_t id, double secondsFromNow) {
        return {id,           "income",     "Coins!",        "Your coins are ready",
                "icon_small", "icon_large", {1, 0.5f, 0, 1}, clock.UtcNow().AddSeconds(secondsFromNow)};
    }

    // Members are destroyed in reverse order, so the folder and the clock, to which the App holds
    // a pointer, both outlive it.
    testing_support::TemporaryDataFolder data;
    engine::ManualClock clock;
    std::unique_ptr<engine::App> app;
};

TEST_F(LocalNotifications, PermissionIsAnsweredOnALaterFrameAndKept) {
    EXPECT_EQ(Service().Permission(), NotificationPermission::NotRequested);
    EXPECT_FALSE(Service().Send(At(1, 60))) << "nothing is scheduled before permission";
    Service().RequestPermission();
    EXPECT_EQ(Service().Permission(), NotificationPermission::Pending);
    app->RunFrame(0.016f);
    EXPECT_EQ(Service().Permission(), NotificationPermission::Allowed);
    Restart();
    EXPECT_EQ(Service().Permission(), NotificationPermission::Allowed);

    // An empty object replaces the saved state, so the Allowed answer from the first half is not
    // carried into the Denied half.
    data.Write(platform::LocalNotifications::kFileName, "{}");
    Restart();
    // The answer can be chosen only on the concrete class. The platform:: qualifier is needed
    // because the plain name means this fixture, and the reference cast throws if another
    // implementation is current.
    auto& local = dynamic_cast<platform::LocalNotifications&>(Service());
    local.SetPermissionAnswer(NotificationPermission::Denied);
    local.RequestPermission();
    app->RunFrame(0.016f);
    EXPECT_EQ(Service().Permission(), NotificationPermission::Denied);
    // With the channel registered, the refused Send below can be due only to the denied
    // permission.
    local.RegisterChannel({"income", "Passive income"});
    EXPECT_FALSE(Service().Send(At(1, 60)));
    EXPECT_TRUE(Service().Scheduled().empty());
}

TEST_F(LocalNotifications, AnIdHasOneNotificationAndAChannelIsNeeded) {
    Allow();
    EXPECT_TRUE(Service().Send(At(7, 60)));
    EXPECT_TRUE(Service().Send(At(7, 3600)));
    Notification elsewhere = At(8, 60);
    elsewhere.channel = "unregistered";
    EXPECT_FALSE(Service().Send(elsewhere));
    Restart();
    std::vector<Notification> scheduled = Service().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].id, 7);
    // Nothing advances the clock after the Send, so the same sum gives the exact fire time.
    EXPECT_EQ(scheduled[0].fireTime, clock.UtcNow().AddSeconds(3600)) << "the later schedule replaced the first";
    EXPECT_EQ(scheduled[0].title, "Coins!");
    EXPECT_EQ(scheduled[0].color, (engine::Vec4{1, 0.5f, 0, 1}));
    ASSERT_TRUE(Service().Channel("income"));
    EXPECT_EQ(Service().Channel("income")->description, "When coins are ready");
    EXPECT_FALSE(Service().Channel("unregistered"));
    Service().Cancel(7);
    EXPECT_TRUE(Service().Scheduled().empty());
}

TEST_F(LocalNotifications, TheLatestDueNotificationIsTheLaunchsCause) {
    Allow();
    Service().Send(At(1, 60));
    Service().Send(At(2, 120));
    Service().Send(At(3, 86400));
    Restart();
    EXPECT_FALSE(Service().LaunchNotification()) << "nothing was due yet";

    // The App is gone before the clock moves, so the time passes while no game runs. At 200 s,
    // notifications 1 (60 s) and 2 (120 s) are due and 3 (86400 s) is not: 2 becomes the launch
    // cause, 1 goes to the shown ones and 3 stays scheduled.
    app.reset();
    clock.Advance(200 * kSecond);
    Restart();
    ASSERT_TRUE(Service().LaunchNotification());
    EXPECT_EQ(Service().LaunchNotification()->id, 2);
    ASSERT_EQ(Service().Shown().size(), 1u);
    EXPECT_EQ(Service().Shown()[0].id, 1) << "the earlier one stays in the tray";
    ASSERT_EQ(Service().Scheduled().size(), 1u);
    EXPECT_EQ(Service().Scheduled()[0].id, 3);

    Restart();
    EXPECT_FALSE(Service().LaunchNotification()) << "a tap opens the game once";
}

TEST_F(LocalNotifications, OneThatComesDueWhileRunningArrivesAndIsShown) {
    Allow();
    struct Listener {
        void OnArrived(Notification n) { arrived.push_back(n.id); }
        std::vector<int32_t> arrived;
    } listener;
    Service().Arrived.Add(&listener, &Listener::OnArrived);
    Service().Send(At(5, 1.0));
    // Fire times are compared with the clock, so it has to move along with the frames. A step is
    // 16,666,666 ns after integer division: 60 steps stop just short of the 1 s fire time and the
    // 61st passes it. The remaining frames would reveal a second arrival.
    for (int frame = 0; frame < 120; ++frame) {
        clock.Advance(kSecond / 60);
        app->RunFrame(1.0f / 60.0f);
    }
    EXPECT_EQ(listener.arrived, std::vector<int32_t>{5});
    EXPECT_TRUE(Service().Scheduled().empty());
    ASSERT_EQ(Service().Shown().size(), 1u);
    Service().Dismiss(5);
    EXPECT_TRUE(Service().Shown().empty());
    Restart();
    EXPECT_FALSE(Service().LaunchNotification()) << "shown while the game ran, so not what opened it";
}

}  // namespace

// A warning marks the change from saving to failing and an info message the change back; repeats
// stay silent. The five sends give: 1 fails, warning; 2 fails, nothing; 3 works, info; 4 works,
// nothing; 5 fails, warning.
TEST_F(LocalNotifications, AFailingSaveWarnsOnceAndSaysWhenSavingWorksAgain) {
    Allow();
    std::vector<std::pair<engine::LogLevel, std::string>> logged;
    auto capture = [](void* user, engine::LogLevel level, std::string_view text) {
        static_cast<decltype(logged)*>(user)->emplace_back(level, text);
    };
    // The lambda captures nothing and reaches the list through the user pointer. The sink is
    // removed with the same pair before the list goes out of scope.
    engine::Log::AddSink(&logged, capture);
    // Each change is saved at once; each of these disks refuses its first operation.
    auto sendOn = [&](platform::FileSystem& files, int32_t id) {
        platform::FileSystem::SetCurrent(&files);
        // Send succeeds even when the save behind it fails, because the notification is already
        // scheduled in memory.
        EXPECT_TRUE(Service().Send(At(id, 60)));
        platform::FileSystem::SetCurrent(nullptr);
    };
    testing_support::FailingFileSystem first(1), second(1), third(1);
    platform::PosixFileSystem working;
    sendOn(first, 1);
    sendOn(second, 2);
    sendOn(working, 3);
    sendOn(working, 4);
    sendOn(third, 5);
    engine::Log::RemoveSink(&logged, capture);

    std::vector<engine::LogLevel> levels;
    // Other parts of the engine may log too, so only messages that name the notifications file
    // count.
    for (const auto& [level, text] : logged)
        if (text.find(platform::LocalNotifications::kFileName) != std::string::npos) levels.push_back(level);
    EXPECT_EQ(levels, (std::vector{engine::LogLevel::Warning, engine::LogLevel::Info, engine::LogLevel::Warning}));
    Restart();
    // The save for 4 wrote the whole schedule, including 1 and 2, whose own saves had failed.
    // Notification 5 existed in memory alone, so the new run finds four.
    EXPECT_EQ(Service().Scheduled().size(), 4u) << "the schedule saved last, before the last failure";
}
