/*
 * Drives an Animator through a small state graph written as JSON and checks the states, events and
 * bone angles that come out. The fixture writes a clip, a controller and a template into a content
 * folder, builds the figure from them, and records state entries, exits and clip events in one
 * journal, so their order can be compared. Tests set parameters or call Play, then let Seconds run
 * fixed 0.02 s frames through the app; changes show only after those frames.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/types.h"
#include "engine/scene/scenes.h"
#include "support/content_folder.h"

#include <string>
#include <vector>

namespace {

class Animation : public ::testing::Test {
protected:
    // The registered names are the "type" strings used in the JSON below, so registration comes
    // before the template is loaded.
    Animation() {
        engine::ComponentTypes::Add<engine::Animator>("Animator");
        engine::AssetTypes::Add<engine::AnimationClip>("AnimationClip");
        engine::AssetTypes::Add<engine::AnimatorController>("AnimatorController");
        folder.Write("animation/clips/swing.json", R"({"type": "AnimationClip", "length": 1,
            "curves": [{"path": "Arm", "property": "rotation", "smooth": false, "keys": [[0, 0, 0, 0], [1, 90, 0, 0]]}],
            "events": [{"time": 0.5, "name": "Step"}]})");
        // The journal reports states by their place in this list: Idle is 0, Run is 1 and Flail is
        // 2.
        folder.Write("animation/figure.json", R"({"type": "AnimatorController",
            "parameters": [{"name": "run", "kind": "Bool"}, {"name": "hit", "kind": "Trigger"}],
            "states": [{"name": "Idle", "length": 2}, {"name": "Run", "clip": "animation/clips/swing"},
                       {"name": "Flail", "length": 0.5, "loop": false}],
            "transitions": [
                {"from": "Idle", "to": "Run", "conditions": [{"parameter": "run"}], "duration": 0.2},
                {"from": "Run", "to": "Idle", "conditions": [{"parameter": "run", "test": "False"}], "duration": 0},
                {"from": "Any", "to": "Flail", "conditions": [{"parameter": "hit"}], "duration": 0},
                {"from": "Flail", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0}]})");
        folder.Write("templates/figure.json", R"({"name": "Figure",
            "components": [{"type": "Animator", "controller": "animation/figure"}],
            "children": [{"name": "Arm"}]})");
        engine::Scenes::Create("Test");
        figure = &engine::Instantiate(engine::Resources::Load<engine::Template>("templates/figure"));
        animator = figure->GetComponent<engine::Animator>();
        // Listening starts after the figure is built but before any frame runs, which is early
        // enough to catch "enter 0" for the default state.
        animator->StateEntered.Listen(this, [this](const engine::AnimatorStateInfo& info) {
            journal.push_back("enter " + std::to_string(info.index));
        });
        animator->StateExited.Listen(this, [this](const engine::AnimatorStateInfo& info) {
            journal.push_back("exit " + std::to_string(info.index));
        });
        animator->ClipEvent.Listen(this, [this](const std::string& name) { journal.push_back(name); });
    }
    void Seconds(float seconds) {
        // Rounds to the nearest frame count, since a float division may land just under a whole
        // number: 0.3 s must give 15 frames, not 14.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) app.RunFrame(0.02f);
    }

    testing_support::ContentFolder folder;
    engine::App app;
    // Both pointers refer to objects that belong to the scene; the fixture does not free them.
    engine::SceneObject* figure = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<std::string> journal;
};

TEST_F(Animation, TransitionsCrossFadeAndReportStates) {
    Seconds(3);
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));
    // Three seconds in a 2 s state make about 1.5.
    EXPECT_GT(animator->CurrentState().normalizedTime, 1.0f) << "a looping state's time grows past 1";

    animator->SetBool("run", true);
    Seconds(0.1f);
    EXPECT_TRUE(animator->IsInTransition());
    Seconds(0.2f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(animator->CurrentState().IsName("Run"));
    // By now 0.6 s have passed since run was set, but the frame that starts the transition does
    // not advance the new state, which leaves 0.58 s, or about 52 degrees.
    Seconds(0.3f);
    float angle = figure->FindChild("Arm")->Transform().LocalEulerAngles().x;
    EXPECT_NEAR(angle, 90.0f * 0.58f, 1.0f) << "the clip moves the arm: 0.58 s into a 1 s swing";
    // Takes the 1 s clip to about 1.58 s, past its event at 0.5 and again at 1.5, hence two "Step"
    // entries in the journal.
    Seconds(1.0f);

    animator->SetTrigger("hit");
    Seconds(0.1f);
    EXPECT_TRUE(animator->CurrentState().IsName("Flail"));
    EXPECT_FALSE(animator->GetBool("hit")) << "a trigger is used up by its transition";
    // Flail lasts 0.5 s, so the exit time falls inside this wait and the rest is spent in Idle,
    // already fading to Run.
    Seconds(0.6f);
    EXPECT_TRUE(animator->CurrentState().IsName("Idle")) << "the exit time takes it back";
    // In a cross-fade the new state is entered before the old one is left; with a duration of 0
    // the exit comes first. The final "enter 1" has no "exit 0" because that fade is still going
    // on.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter 0", "enter 1", "exit 0", "Step", "Step", "exit 1", "enter 2",
                                                 "exit 2", "enter 0", "enter 1"}))
        << "back in Idle with run still set, it starts over to Run";
}

TEST_F(Animation, PlayJumpsByHashFromANormalisedTime) {
    // Without this flag the Run to Idle transition would fire at once and undo the jump.
    animator->SetBool("run", true);
    animator->Play(engine::AnimatorHash("Run"), 0.5f);
    Seconds(0.02f);
    EXPECT_TRUE(animator->CurrentState().IsName("Run"));
    // One 0.02 s frame of a 1 s clip on top of the 0.5 start.
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.52f, 1e-3f);
    animator->SetSpeed(0);
    Seconds(1);
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.52f, 1e-3f);
}

TEST_F(Animation, AStateFirstPlayedLaterFindsObjectsNamedAfterTheStart) {
    // The arm takes its name only after the animator has begun in Idle; the run clip still finds it.
    engine::SceneObject& arm = *figure->FindChild("Arm");
    // Renamed before the first frame, so no object called Arm exists while Idle starts.
    arm.SetName("Unnamed");
    Seconds(0.5f);
    arm.SetName("Arm");
    animator->SetBool("run", true);
    Seconds(0.8f);
    EXPECT_TRUE(animator->CurrentState().IsName("Run"));
    // Roughly 0.78 s of the swing would be near 70 degrees; an arm that was not found would stay
    // at 0.
    EXPECT_GT(arm.Transform().LocalEulerAngles().x, 10.0f);
}

}  // namespace
