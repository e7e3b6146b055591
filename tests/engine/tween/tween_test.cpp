/*
 * Runs tweens through real frames and checks the values they leave, the order of their callbacks
 * and when their handles go inactive. The Tweens fixture supplies an app, a scene and one object,
 * and its tests compare elapsed frame time with tween durations. The last test builds its own app
 * and loads a tween component from JSON, to check that it can be controlled while its object is
 * still inactive.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"

#include <string>
#include <vector>

namespace {

class Tweens : public ::testing::Test {
protected:
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Test");
    engine::SceneObject& object = engine::SceneObject::Create("Tweened", scene);
    // At the default 0.02 s, a 0.1 s tween lasts five frames; the tests run at least one more
    // where it has to be finished.
    void Frames(int count, float delta = 0.02f) {
        for (int i = 0; i < count; ++i) app.RunFrame(delta);
    }
};

TEST_F(Tweens, ReachesTheEndExactlyAndCallsBack) {
    std::vector<std::string> calls;
    engine::Tween tween = engine::Tweens::Move(object.Transform(), {3, 0, 0}, 0.1f)
                              .SetEase(engine::Ease::InOutCubic)
                              .OnStart([&] { calls.push_back("start"); })
                              .OnComplete([&] { calls.push_back("complete"); })
                              .OnKill([&] { calls.push_back("kill"); });
    Frames(2);
    float midway = object.Transform().Position().x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 3.0f);
    // 0.12 s in all, past the end. The comparison is exact, so the last step must land on the end
    // value rather than on a rounded sum.
    Frames(4);
    EXPECT_EQ(object.Transform().Position().x, 3.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST_F(Tweens, YoyoLoopsReturnAndIncrementalLoopsAdd) {
    float yoyo = 0, incremental = 0;
    engine::Tweens::To(
        nullptr, [&] { return yoyo; }, [&](float v) { yoyo = v; }, 1.0f, 0.1f)
        .SetLoops(2, engine::LoopType::Yoyo);
    engine::Tweens::To(
        nullptr, [&] { return incremental; }, [&](float v) { incremental = v; }, 1.0f, 0.1f)
        .SetLoops(3, engine::LoopType::Incremental);
    // 0.4 s covers both: two yoyo loops go 0, 1, 0 in 0.2 s, and three incremental loops go 1, 2,
    // 3 in 0.3 s. Both are done before the captured locals go out of scope.
    Frames(20);
    EXPECT_EQ(yoyo, 0.0f);
    EXPECT_EQ(incremental, 3.0f);
}

TEST_F(Tweens, SequencesAppendJoinAndCallBackInOrder) {
    std::vector<std::string> calls;
    engine::SceneObject& other = engine::SceneObject::Create("Other", scene);
    engine::Tween sequence = engine::Tweens::NewSequence(&object);
    // Timeline: the move and the joined scale share 0 to 0.1 s, the callback falls at 0.1 s and
    // takes no time, the interval lasts to 0.2 s and the second move to 0.3 s. Six frames, 0.12 s,
    // therefore stop inside the interval.
    sequence.Append(engine::Tweens::LocalMove(object.Transform(), {1, 0, 0}, 0.1f))
        .Join(engine::Tweens::Scale(other.Transform(), 2.0f, 0.1f))
        .AppendCallback([&] { calls.push_back("middle"); })
        .AppendInterval(0.1f)
        .Append(engine::Tweens::LocalMove(object.Transform(), {1, 1, 0}, 0.1f))
        .OnComplete([&] { calls.push_back("done"); });
    EXPECT_NEAR(sequence.Duration(), 0.3f, 1e-6f);
    Frames(6);
    EXPECT_EQ(object.Transform().LocalPosition(), engine::Vec3(1, 0, 0));
    EXPECT_EQ(other.Transform().LocalScale(), engine::Vec3(2.0f));
    EXPECT_EQ(calls, (std::vector<std::string>{"middle"}));
    Frames(12);
    EXPECT_EQ(object.Transform().LocalPosition(), engine::Vec3(1, 1, 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"middle", "done"}));
}

TEST_F(Tweens, RewindIsSilentAndPlayResumes) {
    int completions = 0;
    // Without SetAutoKill(false) the tween would be killed on completion, and Rewind and Restart
    // would have nothing left to act on.
    engine::Tween tween =
        engine::Tweens::LocalMove(object.Transform(), {2, 0, 0}, 0.1f).SetAutoKill(false).OnComplete([&] {
            ++completions;
        });
    Frames(2);
    tween.Pause();
    float paused = object.Transform().LocalPosition().x;
    Frames(3);
    EXPECT_EQ(object.Transform().LocalPosition().x, paused);
    tween.Play();
    Frames(5);
    EXPECT_EQ(completions, 1);
    tween.Rewind();
    EXPECT_EQ(object.Transform().LocalPosition().x, 0.0f);
    EXPECT_EQ(completions, 1);
    tween.Restart();
    Frames(6);
    EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, KilledByItsOwnersDestructionAndFromItsOwnCallback) {
    int updates = 0;
    engine::Tween selfKilling = engine::Tweens::Delay(nullptr, 1.0f);
    // The lambda holds its own copy of the handle; killing through it ends the same tween that the
    // test's handle names.
    selfKilling.OnUpdate([&updates, selfKilling]() mutable {
        ++updates;
        selfKilling.Kill();
    });
    engine::Tween owned = engine::Tweens::LocalMove(object.Transform(), {9, 9, 9}, 1.0f);
    Frames(1);
    engine::Destroy(&object);
    // Four frames make 0.08 s of a 1 s move, so the owned tween can only have ended through its
    // object's destruction.
    Frames(3);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(selfKilling.IsActive());
    EXPECT_FALSE(owned.IsActive());
}

TEST_F(Tweens, UnscaledTweensRunAtTimeScaleZero) {
    float scaled = 0, unscaled = 0;
    engine::Tweens::To(
        nullptr, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.1f);
    engine::Tweens::To(
        nullptr, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.1f)
        .SetUnscaled();
    engine::Time::SetScale(0);
    Frames(10);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
}

}  // namespace

#include "engine/content/builder.h"
#include "engine/content/types.h"
#include "engine/tween/tween_animation.h"
#include "support/content_folder.h"

namespace {

TEST(TweenAnimation, PlaysFromContentAndIsSafeBeforeActivation) {
    testing_support::ContentFolder folder;
    engine::App app;
    // The type name has to be registered before the template that uses it is loaded.
    engine::ComponentTypes::Add<engine::TweenAnimation>("TweenAnimation");
    folder.Write("templates/bob.json", R"({"name": "Bob", "active": false, "components": [
        {"type": "TweenAnimation", "kind": "LocalMove", "end": [0, 1, 0], "duration": 0.1,
         "loops": 2, "loopType": "Yoyo", "ease": "Linear", "autoPlay": false}]})");
    engine::Scenes::Create("Test");
    engine::SceneObject& bob = engine::Instantiate(engine::Resources::Load<engine::Template>("templates/bob"));
    auto* animation = bob.GetComponent<engine::TweenAnimation>();
    ASSERT_NE(animation, nullptr);
    animation->Rewind();
    animation->Pause();
    animation->Play();  // before the object was ever active
    // 0.1 s is the first of the two yoyo loops, so the move stands at its peak, although the
    // object is still inactive.
    for (int i = 0; i < 5; ++i) app.RunFrame(0.02f);
    EXPECT_NEAR(bob.Transform().LocalPosition().y, 1.0f, 1e-4f);
    animation->Pause();
    bob.SetActive(true);
    for (int i = 0; i < 5; ++i) app.RunFrame(0.02f);
    EXPECT_NEAR(bob.Transform().LocalPosition().y, 1.0f, 1e-4f) << "paused stays paused";
    // The six frames finish the way back to 0. Had Play started over, 0.12 s would leave y at 0.8.
    animation->Play();  // resumes
    for (int i = 0; i < 6; ++i) app.RunFrame(0.02f);
    EXPECT_NEAR(bob.Transform().LocalPosition().y, 0.0f, 1e-4f);
}

}  // namespace
