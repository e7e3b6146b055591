/*
 * Checks helper components on scenes written as JSON: haptics, fading and hiding, parent changes,
 * animator events, camera distance, frame-rate measuring and long contacts, and at the end batched
 * material properties. The fixture registers the component types and loads a scene from an object
 * list that each test supplies. Many components are driven through the static events of data::Hub,
 * so a test raises an event and then reads the component or a list filled by its own listener.
 * Time passes only when a test runs frames.
 */
#include <gtest/gtest.h>

#include "data/hub.h"
#include "data/platform.h"
#include "engine/app.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/builder.h"
#include "engine/content/types.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "foundation/extensions.h"
#include "foundation/haptic_wrapper.h"
#include "foundation/hub_helpers.h"
#include "foundation/screen_helpers.h"
#include "foundation/state_events.h"
#include "support/content_folder.h"

#include <bit>
#include <string>
#include <vector>

namespace {

using foundation::Extensions;

// Kept outside the fixture because the device callback captures nothing; the fixture's constructor
// empties it so that no test sees the patterns of an earlier one.
std::vector<foundation::HapticPattern> played;

/// A colour that a fade can change, as a UI graphic's.
struct Swatch final : engine::Component, engine::TweenColorTarget {
    // Opaque red is the colour that the fade test expects to find again once the fade is over.
    engine::Color color{1, 0, 0, 1};
    engine::Color TweenColor() const override { return color; }
    void SetTweenColor(const engine::Color& c) override { color = c; }
};

// Takes the enemy's place in the contact test, where only the identity of a component is needed.
struct Stand final : engine::Component {};

/// A scene from content, with the foundation's components registered.
class SceneHelpers : public ::testing::Test {
protected:
    SceneHelpers() {
        engine::ComponentTypes::Add<foundation::HapticWrapper>("HapticWrapper");
        engine::ComponentTypes::Add<foundation::FadeAfter>("FadeAfter");
        engine::ComponentTypes::Add<foundation::HideAfter>("HideAfter");
        engine::ComponentTypes::Add<foundation::ParentChangerUtility>("ParentChangerUtility");
        engine::ComponentTypes::Add<foundation::TapLocker>("TapLocker");
        engine::ComponentTypes::Add<foundation::FPS>("FPS");
        engine::ComponentTypes::Add<foundation::LongCollisionEvent>("LongCollisionEvent");
        engine::ComponentTypes::Add<foundation::LimitCameraFarPlane>("LimitCameraFarPlane");
        engine::ComponentTypes::Add<engine::VirtualCamera>("VirtualCamera");
        engine::ComponentTypes::Add<data::Platform>("Platform");
        engine::ComponentTypes::Add<engine::BoxCollider>("BoxCollider");
        engine::ComponentTypes::Add<Swatch>("Swatch");
        engine::ComponentTypes::Add<Stand>("Stand");
        played.clear();
        foundation::HapticFeedback::SetDevice([](foundation::HapticPattern pattern) { played.push_back(pattern); });
    }
    // The haptic device and the scene source are global, and both are released before the
    // fixture's members are destroyed.
    ~SceneHelpers() override {
        foundation::HapticFeedback::SetDevice(nullptr);
        engine::Scenes::SetSource(nullptr);
    }
    // Takes the scene's objects as JSON, separated by commas and without the enclosing list. The
    // files are written before a new source is created and the scene loaded, since the load reads
    // them.
    engine::Scene& Load(const std::string& objects) {
        content.Write("scenes/test.json", R"({"objects": [)" + objects + "]}");
        content.Write("config/build.json", R"({"scenes": ["test"]})");
        engine::Scenes::SetSource(&source.emplace());
        return engine::Scenes::LoadNow("test");
    }
    // The small slack absorbs the rounding error of adding up steps: without it, 0.2 seconds in
    // steps of 0.05 could run a fifth frame.
    void Seconds(float seconds, float step = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) app.RunFrame(step);
    }

    engine::App app;
    testing_support::ContentFolder content;
    // Optional so that Load can construct the source after its files exist, while the fixture
    // still owns it for the whole test.
    std::optional<engine::ContentSceneSource> source;
};

TEST_F(SceneHelpers, OneVibrationHoldsOffEveryOtherForItsListedTime) {
    engine::Scene& scene = Load(R"({"name": "Haptics", "components": [{"type": "HapticWrapper", "vibrateDataList": [
        {"vibrateType": "Light", "vibrateDuration": 0.1}, {"vibrateType": "Heavy", "vibrateDuration": 0.3},
        {"vibrateType": "Selection", "vibrateDuration": 0}]}]})");
    auto& haptics = *scene.Find("Haptics")->GetComponent<foundation::HapticWrapper>();
    using foundation::VibrateType;
    // Heavy blocks for 0.3 seconds, so Light is refused at once and again at 0.2 seconds, and
    // plays at 0.35. That makes two patterns from four calls.
    haptics.TryToVibrate(VibrateType::Heavy);
    haptics.TryToVibrate(VibrateType::Light);
    Seconds(0.2f);
    haptics.TryToVibrate(VibrateType::Light);
    Seconds(0.15f);
    haptics.TryToVibrate(VibrateType::Light);
    EXPECT_EQ(played, (std::vector{foundation::HapticPattern::HeavyImpact, foundation::HapticPattern::LightImpact}));

    Seconds(0.2f);
    // The switch is global and is turned back on below, so that later tests can play again. The
    // refused call leaves the count at 2, and the two calls after it raise it to 4.
    foundation::HapticFeedback::SetDisabled(true);
    haptics.TryToVibrate(VibrateType::Selection);
    EXPECT_EQ(played.size(), 2u) << "switched off, nothing plays";
    foundation::HapticFeedback::SetDisabled(false);
    haptics.TryToVibrate(VibrateType::Selection);
    haptics.TryToVibrate(VibrateType::Selection);
    EXPECT_EQ(played.size(), 4u) << "a duration of 0 holds nothing off";
}

TEST_F(SceneHelpers, ShowAndHideChangeOnlyTheObjectsOwnFlag) {
    engine::Scene& scene = Load(R"({"name": "Parent", "active": false, "children": [{"name": "Child"}]})");
    engine::SceneObject& child = *scene.Find("Parent/Child");
    Extensions::Show(child);
    // The parent is inactive, so the child's own flag and its effective state differ, and only the
    // flag may change.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    Extensions::Hide(child);
    Extensions::SwitchGO(child, false);
    EXPECT_FALSE(child.ActiveSelf());

    Swatch swatchless;
    Extensions::SetAlphaValue(swatchless, 0.5f);
    EXPECT_EQ(swatchless.color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(foundation::Utils::GetLayerFromMask(1 << 8), 8);
    EXPECT_EQ(foundation::Utils::GetLayerFromMask(1), 0);
    // A negative mask gives 0, the same answer as the mask for layer 0, so the result alone does
    // not tell the two apart.
    EXPECT_EQ(foundation::Utils::GetLayerFromMask(-4), 0);
    // Layer 40 is found in a mask with only bit 8 set, since the shift count wraps at 32 and 40 -
    // 32 is 8.
    EXPECT_TRUE(foundation::Utils::Contains(1 << 8, 40));
    EXPECT_EQ(foundation::RandomIdGenerator::Generate(0), "");
    std::string id = foundation::RandomIdGenerator::Generate(6);
    EXPECT_EQ(id.size(), 6u);
    EXPECT_EQ(id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
}

TEST_F(SceneHelpers, AParentChangeComesAFrameLaterAndCanBeCalledOff) {
    engine::Scene& scene = Load(R"({"name": "Utility", "components": [{"type": "ParentChangerUtility"}]},
        {"name": "Anchor", "position": [1, 0, 0]}, {"name": "Hand", "position": [0, 2, 0]},
        {"name": "Other"})");
    auto& utility = *foundation::ParentChangerUtility::Instance();
    engine::SceneObject& hand = *scene.Find("Hand");
    std::vector<std::string> order;
    // The callback records the parent's name at the moment it runs, so the entry Anchor also
    // proves that the move came before the call.
    utility.ChangeParent(hand.Transform(), scene.Find("Anchor")->Transform(), true,
                         [&] { order.push_back(hand.Parent() ? hand.Parent()->Name() : "none"); });
    EXPECT_EQ(hand.Parent(), nullptr) << "nothing moves at once";
    engine::RoutineHandle cancelled = utility.ChangeParent(scene.Find("Other")->Transform(), hand.Transform(), true,
                                                           [&] { order.push_back("cancelled"); });
    // Stopped before any frame has run, so neither the move nor its callback may happen.
    utility.ForceStopParentChange(cancelled);
    app.RunFrame(0.016f);
    app.RunFrame(0.016f);
    EXPECT_EQ(order, std::vector<std::string>{"Anchor"}) << "moved, then called back";
    // Anchor stands at (1, 0, 0), so keeping the world position means that the local one changes
    // to (-1, 2, 0).
    EXPECT_EQ(hand.Transform().Position(), engine::Vec3(0, 2, 0)) << "keeping its world pose";
    EXPECT_EQ(scene.Find("Other")->Parent(), nullptr);
}

TEST_F(SceneHelpers, FadeAfterFadesThenHidesWhileHideAfterLeavesItsObjectShown) {
    engine::Scene& scene = Load(R"({"name": "Toast", "components": [{"type": "Swatch"},
        {"type": "FadeAfter", "delayBeforeFade": 1, "duration": 2, "graphicElem": "Toast",
         "fadeToColor": [1, 1, 1, 0]}]},
        {"name": "Hint", "components": [{"type": "HideAfter", "delay": 0.5}]})");
    engine::SceneObject& toast = *scene.Find("Toast");
    Swatch& swatch = *toast.GetComponent<Swatch>();
    // After the 1 second delay the fade has run for 1 of its 2 seconds, which puts alpha halfway
    // from 1 to 0.
    Seconds(2.0f);
    EXPECT_NEAR(swatch.color.a, 0.5f, 0.03f);
    EXPECT_TRUE(scene.Find("Hint")->ActiveSelf()) << "its delay over, it sets its object active, as it already is";
    // Brings the time to 3.1 seconds, just past the end of delay and fade at 3 seconds.
    Seconds(1.1f);
    EXPECT_FALSE(toast.ActiveSelf());
    EXPECT_EQ(swatch.color, (engine::Color{1, 0, 0, 1})) << "back to the colour it was created with";
    toast.SetActive(true);
    // Half a second is shorter than the 1 second delay, so the colour must be untouched if the
    // component began anew when it was shown.
    Seconds(0.5f);
    EXPECT_EQ(swatch.color.a, 1) << "the delay starts over";
}

TEST_F(SceneHelpers, StateEventsPassOnWhatTheAnimatorReports) {
    engine::SceneObject& object = engine::SceneObject::Create("Figure", engine::Scenes::Create("Game"));
    auto& events = object.AddComponent<foundation::StateEvents>();
    events.OnStateEnter(7);  // no handler: nothing happens
    std::vector<std::string> heard;
    auto onEnter = [&](int32_t hash) { heard.push_back("enter " + std::to_string(hash)); };
    events.OnStateEnterEvent.Listen(&heard, onEnter);
    // The same owner and handler are registered twice, and both registrations count: each enter is
    // heard twice.
    events.OnStateEnterEvent.Listen(&heard, onEnter);
    events.OnStateUpdateEvent.Listen(&heard, [&](int32_t hash, float t) {
        // Three characters of the printed number are enough, as 0.2 prints as 0.200000.
        heard.push_back("update " + std::to_string(hash) + " " + std::to_string(t).substr(0, 3));
    });
    events.OnStateExitEvent.Listen(&heard, [&](int32_t hash) { heard.push_back("exit " + std::to_string(hash)); });
    events.OnStateEnter(7);
    for (float t : {0.2f, 0.7f, 1.2f}) events.OnStateUpdate(7, t);
    events.OnStateExit(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter 7", "enter 7", "update 7 0.2", "update 7 0.7", "update 7 1.2",
                                               "exit 7"}));
    // The object is destroyed while the list its handlers refer to is still alive.
    engine::Destroy(&object);
    app.RunFrame(0.016f);
}

TEST_F(SceneHelpers, TheTapLockerStartsHiddenAndFollowsTheHub) {
    engine::Scene& scene = Load(R"({"name": "TapLocker", "components": [{"type": "TapLocker"}]})");
    engine::SceneObject& locker = *scene.Find("TapLocker");
    EXPECT_FALSE(locker.ActiveSelf());
    // The event reaches the locker although its object is inactive, so its listening must not
    // depend on being shown. Raising the same value twice changes nothing.
    data::Hub::SwitchTapLocker.Raise(true);
    data::Hub::SwitchTapLocker.Raise(true);
    EXPECT_TRUE(locker.ActiveSelf()) << "heard while hidden";
    data::Hub::SwitchTapLocker.Raise(false);
    EXPECT_FALSE(locker.ActiveSelf());
}

TEST_F(SceneHelpers, OneLevelGetsItsOwnFarPlaneAndEveryOtherTheCamerasOwn) {
    // The camera is inactive in the scene, yet it is found by name and its lens can be changed.
    engine::Scene& scene = Load(R"({"name": "Camera", "active": false,
        "components": [{"type": "VirtualCamera", "farClipPlane": 400}]},
        {"name": "FarPlane", "components": [{"type": "LimitCameraFarPlane", "farValue": 150, "locationToApply": 2,
         "levelToApply": 3, "vCam": "Camera"}]})");
    engine::VirtualCamera& camera = *scene.Find("Camera")->GetComponent<engine::VirtualCamera>();
    auto generated = [](int32_t location, int32_t level) {
        data::LevelMetaData meta;
        meta.LocationIndex = location;
        meta.LocationLevelIndex = level;
        data::Hub::LevelGenerationCompleted.Raise(meta);
    };
    struct Case {
        int32_t location, level;
        float farClip;
    };
    // Both indices must match. The cases (2, 4) and (3, 3) share only one with the limit and get
    // 400, and the second (2, 3) shows that the limit returns after another level has removed it.
    for (Case c : {Case{2, 3, 150}, Case{2, 4, 400}, Case{2, 3, 150}, Case{3, 3, 400}, Case{0, 0, 400}}) {
        generated(c.location, c.level);
        EXPECT_EQ(camera.Lens().farClip, c.farClip) << "location " << c.location << ", level " << c.level;
    }
}

TEST_F(SceneHelpers, TheFrameRateProbeMeasuresOnRequestInUpdateLoopTime) {
    engine::Scene& scene = Load(R"({"name": "Probe", "components": [{"type": "FPS", "updateInterval": 1,
                                                                      "fpsStep": 5}]})");
    std::vector<int32_t> reported;
    data::Hub::FPSCounted.Listen(&reported, [&](int32_t fps) { reported.push_back(fps); });
    auto& probe = *scene.Find("Probe")->GetComponent<foundation::FPS>();
    // Seventy frames last about 1.17 seconds at 60 a second and 1.21 at 58, so each request
    // completes its 1 second interval.
    for (float rate : {60.0f, 58.0f}) {
        data::Hub::CountFPS.Raise();
        for (int i = 0; i < 70; ++i) app.RunFrame(1.0f / rate);
    }
    // Reports are rounded down to a multiple of the step 5, so 58 is reported as 55, while the
    // probe itself keeps the unrounded average.
    EXPECT_EQ(reported, (std::vector<int32_t>{60, 55}));
    EXPECT_EQ(probe.AvgFPS(), 58);

    engine::Time::SetScale(0);
    data::Hub::CountFPS.Raise();
    // These frames would fill 2 seconds, but with time scaled to 0 the measurement does not
    // finish. The same request is answered once time runs again, without a new one.
    for (int i = 0; i < 120; ++i) app.RunFrame(1.0f / 60);
    EXPECT_EQ(reported.size(), 2u) << "the measurement waits for time to run";
    engine::Time::SetScale(1);
    for (int i = 0; i < 70; ++i) app.RunFrame(1.0f / 60);
    EXPECT_EQ(reported.size(), 3u);
}

TEST_F(SceneHelpers, AHeldEnemyReportsALongContactOnceAndADropStartsTheCountAgain) {
    engine::Scene& scene = Load(R"({"name": "Enemy", "components": [{"type": "Stand"}], "children": [
            {"name": "Contact", "components": [{"type": "BoxCollider"},
             {"type": "LongCollisionEvent", "collisionCount": 10, "owner": "Enemy", "col": "Enemy/Contact"}]}]},
        {"name": "Ground", "components": [{"type": "BoxCollider"}, {"type": "Platform"}]},
        {"name": "Rock", "components": [{"type": "BoxCollider"}]})");
    auto& detector = *scene.Find("Enemy/Contact")->GetComponent<foundation::LongCollisionEvent>();
    auto& own = *scene.Find("Enemy/Contact")->GetComponent<engine::Collider>();
    engine::Collision ground, rock;
    ground.collider = scene.Find("Ground")->GetComponent<engine::Collider>();
    rock.collider = scene.Find("Rock")->GetComponent<engine::Collider>();
    // No enemy type here: a handle to the stand-in, of the same identity.
    auto enemy = std::bit_cast<engine::Ref<enemies::Enemy>>(
        engine::Ref<engine::Component>(scene.Find("Enemy")->GetComponent<Stand>()));
    int longContacts = 0;
    data::Hub::LongCollision.Listen(&longContacts, [&] { ++longContacts; });
    // Contacts are fed in by hand through the listener interface, so the test controls the exact
    // number of steps and needs no physics simulation.
    engine::CollisionListener& listener = detector;

    // Picking the enemy up is what switches its contact collider on.
    data::Hub::RirirHandEnemyPickup.Raise(enemy);
    EXPECT_TRUE(own.Enabled());
    listener.OnCollisionEnter(own, ground);
    // One enter and nine stays add up to ten calls without a report, which shows that the enter is
    // not counted towards the limit of 10.
    for (int step = 0; step < 9; ++step) listener.OnCollisionStay(own, ground);
    listener.OnCollisionExit(own, ground);
    EXPECT_EQ(longContacts, 0) << "nine steps are not enough";

    listener.OnCollisionEnter(own, ground);
    // The rock has no Platform component, unlike the ground, and touches the enemy at the same
    // time.
    listener.OnCollisionEnter(own, rock);
    for (int step = 0; step < 5; ++step) listener.OnCollisionStay(own, ground);
    // Five steps are collected before the drop and nine after the next pickup. If the count
    // carried over, these 14 would pass the limit of 10, so silence proves the reset.
    data::Hub::RirirHandEnemyDrop.Raise(enemy);
    EXPECT_FALSE(own.Enabled());
    data::Hub::RirirHandEnemyPickup.Raise(enemy);
    listener.OnCollisionEnter(own, ground);
    for (int step = 0; step < 9; ++step) listener.OnCollisionStay(own, ground);
    EXPECT_EQ(longContacts, 0) << "a drop switches the collider off and the count starts over";
    // The tenth step since the pickup reports the contact, and the collider is switched off with
    // it.
    listener.OnCollisionStay(own, ground);
    EXPECT_EQ(longContacts, 1);
    EXPECT_FALSE(own.Enabled());
}

}  // namespace

namespace {

// Changes are gathered per renderer and handed over during the frame, so the test reads the
// renderer's own block before and after one.
TEST(MaterialBlockLookup, ChangesReachTheRendererTogetherOnceAFrame) {
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Game");
    auto& crate = engine::SceneObject::Create("Crate", scene).AddComponent<engine::ModelRenderer>();
    auto& gone = engine::SceneObject::Create("Gone", scene).AddComponent<engine::ModelRenderer>();
    foundation::MaterialBlockLookup::SetFloat(crate, "_DissolveAmount", 0.25f);
    foundation::MaterialBlockLookup::SetColor(crate, "_BaseColor", {1, 0, 0, 1});
    foundation::MaterialBlockLookup::SetFloat(gone, "_DissolveAmount", 0.5f);
    // The renderer is destroyed with a change still waiting for it, and the next frame has to get
    // through this without touching it.
    engine::Destroy(&gone.Owner());
    engine::PropertyBlock applied;
    crate.GetPropertyBlock(applied);
    EXPECT_TRUE(applied.IsEmpty()) << "nothing before the frame's application";
    app.RunFrame(0.016f);
    crate.GetPropertyBlock(applied);
    EXPECT_FLOAT_EQ(applied.GetFloat("_DissolveAmount"), 0.25f);
    EXPECT_EQ(applied.GetVector("_BaseColor"), glm::vec4(1, 0, 0, 1));

    // The reset clears the renderer's block at once, with no frame in between.
    foundation::MaterialBlockLookup::ResetBlock({&crate});
    crate.GetPropertyBlock(applied);
    EXPECT_TRUE(applied.IsEmpty());
    foundation::MaterialBlockLookup::SetFloat(crate, "_DissolveValue", 1);
    app.RunFrame(0.016f);
    crate.GetPropertyBlock(applied);
    // The lookup keeps its own values across the reset, so one new property brings back
    // _DissolveAmount as well. A reset therefore does not forget the earlier changes for good.
    EXPECT_FLOAT_EQ(applied.GetFloat("_DissolveAmount"), 0.25f) << "earlier values come back with a new change";
    EXPECT_FLOAT_EQ(applied.GetFloat("_DissolveValue"), 1);
}

}  // namespace
