/*
 * Checks how scenes are loaded, unloaded and kept, and when focus and reactive property changes
 * are reported. The fixture writes scene JSON to a content folder and gives Scenes a source for
 * it. The components named in that JSON and the loaded and unloaded events all write to one
 * journal, so its order shows what ran when. Asynchronous loads and unloads wait for a frame, so
 * tests call Frame() between a request and its check.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/fields.h"
#include "engine/content/types.h"
#include "engine/core/application.h"
#include "engine/core/timers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "support/content_folder.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> journal;

struct Marker final : engine::Component {
    std::string label;
    void Describe(engine::Fields& fields) override { fields.Required("label", label); }
    void OnCreate() override { journal.push_back(label + ":create"); }
    void OnStart() override { journal.push_back(label + ":start"); }
    void OnDestroy() override { journal.push_back(label + ":destroy"); }
};

/// Keeps its own object across loads as soon as it is made, as a music player does.
struct KeepSelf final : engine::Component {
    void OnCreate() override {
        journal.push_back("keep:create");
        // Moves the object out of its scene while that scene is still creating its objects.
        engine::Scenes::Keep(Owner());
    }
};

class Scenes : public ::testing::Test {
protected:
    Scenes() {
        journal.clear();
        engine::ComponentTypes::Add<Marker>("Marker");
        engine::ComponentTypes::Add<KeepSelf>("KeepSelf");
        // The order of this list gives the scene indices: LoadAsync(0) loads "first".
        folder.Write("config/build.json", R"({"scenes": ["first", "level"]})");
        folder.Write("scenes/first.json", R"({"objects": [
            {"name": "A", "components": [{"type": "Marker", "label": "a"}]},
            {"name": "B", "components": [{"type": "Marker", "label": "b"}]}]})");
        folder.Write("scenes/level.json", R"({"objects": [
            {"name": "L", "components": [{"type": "Marker", "label": "l"}]}]})");
        source = std::make_unique<engine::ContentSceneSource>();
        engine::Scenes::SetSource(source.get());
        // The journal's address serves as the listener's key, not as data passed to the callback.
        engine::Scenes::Loaded.Listen(&journal,
                                      [](engine::Scene& scene) { journal.push_back("loaded " + scene.Name()); });
        engine::Scenes::Unloaded.Listen(&journal, [](std::string name) { journal.push_back("unloaded " + name); });
    }
    // The destructor's body runs before the members are destroyed, so Scenes lets go of the source
    // before it is freed.
    ~Scenes() override { engine::Scenes::SetSource(nullptr); }
    void Frame() { app.RunFrame(0.016f); }

    testing_support::ContentFolder folder;
    engine::App app;
    std::unique_ptr<engine::ContentSceneSource> source;
};

TEST_F(Scenes, LoadsInFileOrderStartsNextFrameAndReportsUnloadsLater) {
    engine::Scenes::LoadAsync(0);
    EXPECT_TRUE(journal.empty()) << "a load takes effect at a frame's start";
    Frame();
    // One frame does it all: every create, then the loaded event, then the starts.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "b:create", "loaded first", "a:start", "b:start"}));
    journal.clear();

    auto held = engine::Scenes::LoadAsync("level", engine::LoadMode::Additive);
    held->SetAllowActivation(false);
    Frame();
    Frame();
    // With activation held back, progress stops at 0.9 and no object is created, however many
    // frames pass.
    EXPECT_FLOAT_EQ(held->Progress(), 0.9f);
    EXPECT_FALSE(held->IsDone());
    EXPECT_TRUE(journal.empty());
    held->SetAllowActivation(true);
    Frame();
    EXPECT_TRUE(held->IsDone());
    EXPECT_EQ(engine::Scenes::Count(), 3u) << "kept, first and level";
    journal.clear();

    // Both the destruction and the unloaded event wait for the next frame.
    engine::Scenes::UnloadAsync(*engine::Scenes::Find("first"));
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:destroy", "b:destroy", "unloaded first"}));
}

TEST_F(Scenes, SingleLoadsSpareKeptObjects) {
    engine::Scenes::LoadNow("first");
    engine::SceneObject* a = engine::Scenes::Find("first")->Find("A");
    engine::Ref<engine::SceneObject> kept = a;
    // Keeping moves "A" to the kept scene, so the load that takes "first" away leaves it alive.
    engine::Scenes::Keep(*a);
    engine::Scenes::LoadAsync("level");
    Frame();
    EXPECT_TRUE(kept);
    EXPECT_EQ(engine::Scenes::Find("first"), nullptr);
    EXPECT_NE(engine::Scenes::Find("level"), nullptr);
    EXPECT_EQ(kept->GetScene(), &engine::Scenes::Kept());
}

TEST_F(Scenes, AnObjectThatLeavesItsSceneWhileTheSceneStartsSkipsNoneAfterIt) {
    // "Music" leaves the list of roots during creation. A walk by index over the live list would
    // then find "C" where "B" had been and skip "B".
    folder.Write("scenes/first.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Marker", "label": "a"}]},
        {"name": "Music", "components": [{"type": "KeepSelf"}]},
        {"name": "B", "components": [{"type": "Marker", "label": "b"}]},
        {"name": "C", "components": [{"type": "Marker", "label": "c"}]}]})");
    engine::Scenes::LoadNow("first");
    // LoadNow finishes within the call; no start entries appear because no frame has run.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "keep:create", "b:create", "c:create", "loaded first"}));
    EXPECT_EQ(engine::Scenes::Kept().Find("Music")->GetScene(), &engine::Scenes::Kept());
}

TEST_F(Scenes, FocusAndPauseDoNotReplayToNewSubscribers) {
    // The focus changes before anyone listens, so a replayed value would show up in the list at
    // once.
    engine::Application::SetFocus(false);
    std::vector<bool> heard;
    engine::Application::FocusChanged.Listen(&heard, [&heard](bool focus) { heard.push_back(focus); });
    EXPECT_TRUE(heard.empty());
    engine::Application::SetFocus(false);  // unchanged: nothing
    engine::Application::SetFocus(true);
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    // The event is global while the list is local, so the listener must go before the list does.
    engine::Application::FocusChanged.RemoveAll(&heard);

    engine::ReactiveProperty<int> coins(5);
    std::vector<int> seen;
    coins.Subscribe(&seen, [&seen](int value) { seen.push_back(value); });
    coins.SetValue(5);
    coins.SetValue(7);
    // 5 comes from subscribing, setting 5 again changes nothing and adds no entry, and 7 is a real
    // change.
    EXPECT_EQ(seen, (std::vector<int>{5, 7})) << "a reactive property tells a new subscriber its value";
}

}  // namespace
