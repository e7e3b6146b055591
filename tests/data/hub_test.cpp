/*
 * Checks that the hub's events are listed and found by full name, and that a raise reaches an
 * observer as text with its payload. A recorder turns each raise into one line, and the tests
 * compare those lines with the expected ones. Handlers go when the App ends, while an observer
 * stays until it is removed, so a test that adds its local recorder also removes it before
 * returning.
 */
#include <gtest/gtest.h>

#include "data/hub.h"
#include "engine/app.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

#include <set>
#include <string>
#include <vector>

namespace {

using data::Hub;

struct Recorder final : data::HubObserver {
    std::vector<std::string> lines;
    // Arguments arrive as finished text, each appended after a space: LevelFpsCP raised with 4, 2
    // and 58 gives "Analytics.LevelFpsCP 4 2 58".
    void OnHubEvent(const std::string& name, const std::vector<std::string>& arguments) override {
        std::string line = name;
        for (const std::string& argument : arguments) line += " " + argument;
        lines.push_back(line);
    }
};

TEST(Hub, EveryEventIsListedOnceUnderItsGroup) {
    const auto& all = data::HubEventBase::All();
    // The exact count fails when an event is added or taken away, so this number has to change
    // along with the list.
    EXPECT_EQ(all.size(), 198u);
    std::set<std::string> names;
    // insert reports false for a name already in the set, so a duplicate fails with its name
    // printed.
    for (const data::HubEventBase* event : all) EXPECT_TRUE(names.insert(event->Name()).second) << event->Name();
    EXPECT_EQ(data::HubEventBase::Find("LevelStarted"), &Hub::LevelStarted);
    EXPECT_EQ(data::HubEventBase::Find("Profile.SoftCurrencyChanged"), &Hub::Profile::SoftCurrencyChanged);
    EXPECT_EQ(data::HubEventBase::Find("Cheats.ResizeGrabArea"), &Hub::Cheats::ResizeGrabArea);
    EXPECT_EQ(data::HubEventBase::Find("SoftCurrencyChanged"), nullptr) << "group events carry their group's name";
}

TEST(Hub, AnObserverHearsEveryRaiseWithItsPayloadAndOutlivesTheApp) {
    Recorder recorder;
    std::optional<engine::App> app;
    app.emplace();
    data::HubEventBase::AddObserver(recorder);
    int gameHandlerCalls = 0;
    // The unary plus turns the lambda into a plain function pointer. This handler and the listener
    // below are added under the first App and should be gone after the restart.
    Hub::LevelStarted.Add(+[] {});
    Hub::CollectedCoins.Listen(&recorder, [&](int32_t) { ++gameHandlerCalls; });

    data::Feature pair;
    pair.LevelsToUnlock = 3;
    Hub::LevelStarted.Raise();
    Hub::Profile::SoftCurrencyChanged.Raise(int64_t{55});
    Hub::Profile::HandUnlocked.Raise(std::string("FireHand"));
    Hub::Cheats::OpenWorld.Raise(data::EWorldType::Candyland);
    Hub::Cheats::ResizeGrabArea.Raise(engine::Vec3(1, 2.5f, 3));
    Hub::Analytics::LevelFpsCP.Raise(4, 2, 58);
    Hub::SwitchPlayerHands.Raise(false);
    Hub::BoosterPickup.Raise(pair);
    Hub::OnEnemyDied.Raise(engine::Ref<enemies::Enemy>());
    // Integers print bare, floats keep a decimal (1 becomes 1.0), strings and enumeration names
    // are quoted, a plain object prints as JSON and an empty Ref as null.
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{
                  "LevelStarted", "Profile.SoftCurrencyChanged 55", "Profile.HandUnlocked \"FireHand\"",
                  "Cheats.OpenWorld \"Candyland\"", "Cheats.ResizeGrabArea [1.0,2.5,3.0]",
                  "Analytics.LevelFpsCP 4 2 58", "SwitchPlayerHands false",
                  "BoosterPickup {\"FirstHand\":null,\"SecondHand\":null,\"LevelsToUnlock\":3}", "OnEnemyDied null"}));

    app.reset();  // a new App starts the game's handlers afresh, and keeps the observer
    app.emplace();
    recorder.lines.clear();
    // The one handler comes with the new App; 2 would mean that the one added above had survived.
    EXPECT_EQ(Hub::LevelStarted.HandlerCount(), 1u);
    Hub::CollectedCoins.Raise(7);
    EXPECT_EQ(gameHandlerCalls, 0);
    EXPECT_EQ(recorder.lines, std::vector<std::string>{"CollectedCoins 7"});
    data::HubEventBase::RemoveObserver(recorder);
    Hub::CollectedCoins.Raise(8);
    EXPECT_EQ(recorder.lines.size(), 1u);
}

TEST(Hub, ObjectsArePrintedByPathAndForgottenWhenDestroyed) {
    engine::App app;
    // A bare component is enough, since the printed path is made from the scene object that owns
    // it.
    struct Listener final : engine::Component, data::IRewardedVideoListener {
        data::RVShowReason ShowReason() const override { return data::RVShowReason::Revive; }
        void RewardedVideoAdClosedEvent() override {}
        void RewardedVideoAdRewardedEvent() override {}
        void RewardedVideoAdShowFailedEvent() override {}
    };
    Recorder recorder;
    data::HubEventBase::AddObserver(recorder);
    engine::Scene& scene = engine::Scenes::Create("Game");
    engine::SceneObject& screen = engine::SceneObject::Create("Screens", scene);
    Listener& stage = engine::SceneObject::Create("ReviveStage", screen).AddComponent<Listener>();
    engine::Ref<data::IRewardedVideoListener> requester(&stage);
    Hub::Ads::ShowRewardedVideo.Raise(requester);
    // The component goes with its owner, and the same Ref must then print null and not its former
    // path.
    engine::Destroy(&stage.Owner());
    Hub::Ads::ShowRewardedVideo.Raise(requester);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Ads.ShowRewardedVideo \"Screens/ReviveStage\"",
                                                        "Ads.ShowRewardedVideo null"}));
    data::HubEventBase::RemoveObserver(recorder);
}

}  // namespace
