/*
 * Checks which registered elements the update loops call, in what order and with what delta.
 * Probes append each call to one journal, and Frame clears it before running a single frame, so an
 * expectation describes the latest frame only. Errors are gathered separately through a log sink
 * and pile up over the whole test.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "foundation/update_system.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using foundation::UpdateSystem;

// Shared by all probes, so that the order of calls across elements and loops can be compared as
// one list.
std::vector<std::string> journal;

/// Takes every loop's calls and notes them; what it does in a call can be set per test.
struct Probe final : engine::Component,
                     foundation::IUpdatable,
                     foundation::ISecondUpdatable,
                     foundation::IFixedUpdatable,
                     foundation::ILateUpdatable,
                     foundation::ITickUpdatable {
    explicit Probe(std::string name) : label(std::move(name)) {}
    // Noted before the hook runs, so the call is on record even if the hook throws.
    void OnSystemUpdate(float dt) override { Note("update", dt), onUpdate(); }
    void OnSystemSecondUpdate(float dt) override { Note("second", dt); }
    void OnSystemFixedUpdate(float dt) override { Note("fixed", dt); }
    void OnSystemLateUpdate(float dt) override { Note("late", dt); }
    // The element stores its own countdown, and the tick loop reads it and writes it back through
    // this pair.
    float TimeBeforeTickUpdate() const override { return countdown; }
    void SetTimeBeforeTickUpdate(float seconds) override { countdown = seconds; }
    float UpdateTickRate() const override { return 1; }
    void OnSystemTickUpdate(float dt) override { Note("tick", dt); }
    void Note(const char* what, float dt) {
        // The delta is cut to five characters, so 0.02 is printed as "0.020000" and noted as
        // "0.020".
        journal.push_back(label + ":" + what + (showDelta ? ":" + std::to_string(dt).substr(0, 5) : ""));
    }

    std::string label;
    bool showDelta = false;
    float countdown = 0;
    // Does nothing by default rather than being empty, since calling an empty std::function
    // throws.
    std::function<void()> onUpdate = [] {};
};

class UpdateLoops : public ::testing::Test {
protected:
    UpdateLoops() {
        journal.clear();
        engine::Log::SetConsole(false);
        engine::Log::AddSink(this, &UpdateLoops::Capture);
    }
    ~UpdateLoops() override {
        // Must name the same pair as AddSink, or the log would go on calling into a destroyed
        // fixture.
        engine::Log::RemoveSink(this, &UpdateLoops::Capture);
        engine::Log::SetConsole(true);
    }
    Probe& Make(const std::string& name) { return engine::SceneObject::Create(name, scene).AddComponent<Probe>(name); }
    void Frame(float dt = 0.02f) {
        journal.clear();
        app.RunFrame(dt);
    }
    static void Capture(void* user, engine::LogLevel level, std::string_view text) {
        // Static, so the fixture comes back through the user pointer. Messages of other levels are
        // dropped.
        if (level == engine::LogLevel::Error) static_cast<UpdateLoops*>(user)->errors.emplace_back(text);
    }

    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Test");
    std::vector<std::string> errors;
};

TEST_F(UpdateLoops, OnlyTheLastStartOrStopBeforeAPassCounts) {
    Probe& twice = Make("twice");
    Probe& cancelled = Make("cancelled");
    Probe& resumed = Make("resumed");
    UpdateSystem::StartUpdate(twice);
    UpdateSystem::StartUpdate(twice);
    UpdateSystem::StartUpdate(cancelled);
    UpdateSystem::StopUpdate(cancelled);
    UpdateSystem::StartUpdate(resumed);
    Frame();
    // Stopped twice and started again between two passes, it is still called exactly once in the
    // next one.
    UpdateSystem::StopUpdate(resumed);
    UpdateSystem::StopUpdate(resumed);
    UpdateSystem::StartUpdate(resumed);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"twice:update", "resumed:update"}));
    UpdateSystem::StopUpdate(twice);
    UpdateSystem::StopUpdate(twice);
    // Stopping an element that was never started is allowed and has no effect.
    UpdateSystem::StopUpdate(Make("never started"));
    Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"resumed:update"});
}

TEST_F(UpdateLoops, ChangesDuringAPassTakeEffectAtTheNextOne) {
    Probe& a = Make("a");
    Probe& b = Make("b");
    Probe& late = Make("late");
    Probe& second = Make("second");
    // Runs once only, as it also stops its own element. The second pass comes later in the same
    // frame, so a start for it is picked up at once, while "late" waits for the next frame.
    a.onUpdate = [&] {
        UpdateSystem::StopUpdate(b);
        UpdateSystem::StopUpdate(a);
        UpdateSystem::StartUpdate(late);
        UpdateSystem::StartSecondUpdate(second);
    };
    UpdateSystem::StartUpdate(a);
    UpdateSystem::StartUpdate(b);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:update", "b:update", "second:second"}))
        << "a stopped element is still called in that pass; one started for the second pass runs the same frame";
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"late:update", "second:second"}));
}

TEST_F(UpdateLoops, ADestroyedElementIsNeverCalledAgainButAnInactiveOneIs) {
    Probe& destroyer = Make("destroyer");
    Probe& victim = Make("victim");
    Probe& sleeper = Make("sleeper");
    // The victim is registered after the destroyer, so it is destroyed in the pass that would have
    // reached it next.
    destroyer.onUpdate = [&] { engine::Destroy(&victim); };
    for (Probe* probe : {&destroyer, &victim, &sleeper}) {
        UpdateSystem::StartUpdate(*probe);
        UpdateSystem::StartLateUpdate(*probe);
    }
    sleeper.Owner().SetActive(false);
    Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"destroyer:update", "sleeper:update", "destroyer:late", "sleeper:late"}))
        << "skipped later in the same pass, and in its other loops";
    // The hook must go before the next frame, as it would use the destroyed victim again.
    destroyer.onUpdate = [] {};
    Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"destroyer:update", "sleeper:update", "destroyer:late", "sleeper:late"}));
}

TEST_F(UpdateLoops, UpdateThenSecondPassInTheFrameWithTheScaledDelta) {
    Probe& a = Make("a");
    Probe& b = Make("b");
    a.showDelta = b.showDelta = true;
    // Puts a in all five loops, and the next call puts b in fixed, update and late only. The
    // expected list also fixes the order of the loops: fixed, update, second, tick, late.
    foundation::StartAllUpdates(a);
    foundation::StartAllComponentUpdates(b);
    b.countdown = 5;
    Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:fixed:0.020", "b:fixed:0.020", "a:update:0.020", "b:update:0.020",
                                                 "a:second:0.020", "a:tick:0.020", "a:late:0.020", "b:late:0.020"}))
        << "the component form leaves the second and tick loops alone";
    EXPECT_FLOAT_EQ(UpdateSystem::TimeTotal(), 0.02f);

    // With a scale of 0 the other loops still run, with a delta of 0, and the total time stays at
    // 0.02. No tick is due either, as the first frame has reset the countdown of a.
    engine::Time::SetScale(0);
    Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:update:0.000", "b:update:0.000", "a:second:0.000", "a:late:0.000",
                                                 "b:late:0.000"}))
        << "no physics step while time stands still";
    EXPECT_FLOAT_EQ(UpdateSystem::TimeTotal(), 0.02f);
}

TEST_F(UpdateLoops, AThrowingElementIsLoggedOnceAndLeavesOnlyThatLoop) {
    Probe& faulty = Make("faulty");
    faulty.onUpdate = [] { throw std::runtime_error("boom"); };
    UpdateSystem::StartUpdate(faulty);
    UpdateSystem::StartLateUpdate(faulty);
    Frame();
    Frame();
    // The journal holds the second frame, where the update loop has dropped the element but the
    // late loop still calls it.
    EXPECT_EQ(journal, std::vector<std::string>{"faulty:late"});
    // Covers both frames, since Frame doesn't clear the errors. It also guards the index below.
    ASSERT_EQ(errors.size(), 1u);
    // A search backwards from position 0 can only match there, so this tests the start of the text
    // and leaves the stack open.
    EXPECT_EQ(errors[0].rfind("[Update] Unhandled ex:: boom Stack: ", 0), 0u) << errors[0];
}

TEST_F(UpdateLoops, TickElementsWaitTheirRateWithASmallSpread) {
    Probe& ticker = Make("ticker");
    ticker.showDelta = true;
    foundation::TickUpdateSystem::StartTickUpdate(ticker);
    Frame(0.05f);
    EXPECT_EQ(journal, std::vector<std::string>{"ticker:tick:0.050"}) << "a countdown of 0 ticks at once";
    // After a tick the countdown is set to the rate of 1 s with a spread of up to 0.02 either way.
    EXPECT_GE(ticker.countdown, 0.98f);
    EXPECT_LE(ticker.countdown, 1.02f);
    int frames = 0, ticks = 0;
    // The limit of 100 ends the loop if no tick comes. The probe is in the tick loop alone, so the
    // journal size is the number of ticks.
    while (ticks == 0 && frames < 100) {
        Frame(0.05f);
        ++frames;
        ticks += static_cast<int>(journal.size());
    }
    // At 0.05 s a frame, a countdown of 0.98 is used up in frame 20, while 1.02 has 0.02 left then
    // and needs frame 21.
    EXPECT_TRUE(frames == 20 || frames == 21) << frames;
    EXPECT_EQ(journal, std::vector<std::string>{"ticker:tick:0.050"}) << "a tick gets its frame's delta";
}

}  // namespace
