/*
 * Drives routines and timers with frames of a fixed length, so the frame in which each step runs
 * can be predicted. Worker's coroutines record their progress in steps, and the Routines fixture
 * supplies an app, a scene and one worker for each test. The tests cover waiting, stopping, time
 * scale, deactivation, exceptions and destruction.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

#include <string>
#include <vector>

namespace {

struct Worker : engine::Component {
    std::vector<std::string> steps;
    engine::RoutineHandle self;

    engine::Routine Child() {
        steps.push_back("child");
        co_await engine::NextFrame();
        steps.push_back("child done");
    }
    engine::Routine Work() {
        steps.push_back("begin");
        co_await engine::NextFrame();
        steps.push_back("frame");
        co_await Child();
        steps.push_back("after child");
        co_await engine::Seconds(0.1);
        steps.push_back("seconds");
        // self must hold the handle by now. The test assigns it when Start returns, which is at
        // the first wait, well before this step.
        self.Stop();  // stopping itself ends it at the next wait
        co_await engine::NextFrame();
        steps.push_back("never");
    }
    engine::Routine Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await engine::NextFrame();
        }
    }
    engine::Routine Throws() {
        co_await engine::NextFrame();
        throw std::runtime_error("broken step");
    }
};

class Routines : public ::testing::Test {
protected:
    // Initializers run in declaration order: the scene is created once the app exists, and the
    // worker once the scene does.
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Test");
    Worker& worker = engine::SceneObject::Create("Worker", scene).AddComponent<Worker>();
    void Frames(int count, float delta = 0.02f) {
        for (int i = 0; i < count; ++i) app.RunFrame(delta);
    }
};

TEST_F(Routines, RunAtOnceThenFrameByFrame) {
    worker.self = worker.Start(worker.Work());
    EXPECT_EQ(worker.steps, (std::vector<std::string>{"begin"}));
    // The first frame resumes Work and also runs Child up to its own wait. The second finishes
    // Child and continues Work in the same frame.
    Frames(1);
    EXPECT_EQ(worker.steps, (std::vector<std::string>{"begin", "frame", "child"}));
    Frames(1);
    EXPECT_EQ(worker.steps.back(), "after child");
    Frames(4);
    EXPECT_NE(worker.steps.back(), "seconds") << "0.1 s is five frames of 0.02 s";
    Frames(1);
    EXPECT_EQ(worker.steps.back(), "seconds");
    EXPECT_FALSE(worker.self.IsRunning());
    Frames(3);
    EXPECT_EQ(worker.steps.back(), "seconds");
}

TEST_F(Routines, ScaledSecondsStandStillAtTimeScaleZero) {
    // The worker is passed as a parameter because a coroutine lambda's captures live in the lambda
    // object, a temporary that is gone by the first resume. Parameters are kept in the coroutine's
    // frame.
    worker.Start([](Worker& w) -> engine::Routine {
        co_await engine::Seconds(0.05);
        w.steps.push_back("scaled");
    }(worker));
    worker.Start([](Worker& w) -> engine::Routine {
        co_await engine::RealSeconds(0.05);
        w.steps.push_back("real");
    }(worker));
    engine::Time::SetScale(0);
    // RealSeconds follows the unscaled frame time: 0.05 s is over after three frames of 0.02 s,
    // while the scaled wait has not advanced at all.
    Frames(10);
    EXPECT_EQ(worker.steps, (std::vector<std::string>{"real"}));
    engine::Time::SetScale(1);
    Frames(3);
    EXPECT_EQ(worker.steps, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Routines, InactiveObjectsRefuseAndEndRoutines) {
    engine::RoutineHandle ticking = worker.Start(worker.Forever());
    Frames(2);
    worker.Owner().SetActive(false);
    EXPECT_FALSE(ticking.IsRunning());
    EXPECT_FALSE(worker.Start(worker.Forever()).IsRunning());
    // Taken after the refused Start, so the comparison covers both routines.
    size_t ticks = worker.steps.size();
    Frames(3);
    EXPECT_EQ(worker.steps.size(), ticks);
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
    engine::RoutineHandle broken = worker.Start(worker.Throws());
    engine::RoutineHandle ticking = worker.Start(worker.Forever());
    Frames(2);
    EXPECT_FALSE(broken.IsRunning());
    EXPECT_TRUE(ticking.IsRunning());
}

TEST_F(Routines, TimersOutliveDeactivationButNotDestruction) {
    int fired = 0;
    engine::Timers::Every(worker.Owner(), 0.04, [&fired] { ++fired; });
    worker.Owner().SetActive(false);
    // Four frames make 0.08 s, which is two intervals of 0.04 s, although the owner is inactive.
    Frames(4);
    EXPECT_EQ(fired, 2);
    engine::Destroy(&worker.Owner());
    Frames(4);
    EXPECT_EQ(fired, 2);
}

}  // namespace
