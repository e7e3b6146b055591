/*
 * Pins down what an event promises while it is being raised: handlers run in the order added,
 * changes to the list wait for the next raise, and a destroyed owner's handlers are skipped at
 * once. Listener writes to a log shared between instances, so one list shows how the calls
 * interleave. Counter is a component, which lets the last two tests tie handlers to an engine
 * object's lifetime and raise one event from within another.
 */
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "engine/app.h"
#include "engine/core/event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

#include <string>
#include <vector>

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    engine::Event<int>* event = nullptr;
    void OnValue(int value) { log->push_back(name + std::to_string(value)); }
    // Removes the handler that is running at that moment, which must not disturb the rest of the
    // raise.
    void RemoveSelf(int value) {
        log->push_back(name + "-" + std::to_string(value));
        event->Remove(this, &Listener::RemoveSelf);
    }
};

TEST(Event, RaiseSeesTheListAsItWasAndKeepsOrder) {
    std::vector<std::string> log;
    engine::Event<int> event;
    Listener a{&log, "a", &event}, b{&log, "b", &event}, late{&log, "late", &event};
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::RemoveSelf);
    event.Add(&a, &Listener::OnValue);  // twice: runs twice
    event.Listen(&b, [&](int value) {
        log.push_back("lambda" + std::to_string(value));
        event.Add(&late, &Listener::OnValue);  // added during a raise: heard from the next raise on
    });
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b-1", "a1", "lambda1"}));
    log.clear();
    event.Remove(&a, &Listener::OnValue);  // removes the last of the two
    // This drops the lambda too, since it was registered with b as its owner. Left in place, it
    // would add late again on each raise.
    event.RemoveAll(&b);
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "late2"}));
}

TEST(Event, ExceptionReachesTheRaiser) {
    engine::Event<> event;
    // Any address can serve as the owner; the value of the int is not used.
    int owner = 0;
    event.Listen(&owner, [] { throw std::runtime_error("boom"); });
    EXPECT_THROW(event.Raise(), std::runtime_error);
}

TEST(Event, PayloadsAreCopiesPerHandler) {
    engine::Event<std::string> event;
    std::vector<std::string> seen;
    int a = 0, b = 0;
    event.Listen(&a, [&](std::string text) {
        text += "!";
        seen.push_back(text);
    });
    event.Listen(&b, [&](std::string text) { seen.push_back(text); });
    event.Raise(std::string("hi"));
    EXPECT_EQ(seen, (std::vector<std::string>{"hi!", "hi"}));
}

// Both pointers are used without a check, so a test has to set them before the first Hear.
struct Counter : engine::Component {
    int* count = nullptr;
    engine::Event<>* event = nullptr;
    void Hear() {
        ++*count;
        event->Raise();  // a nested raise from inside a handler
    }
};

TEST(Event, RaisingAllocatesNothingAlsoWhenNested) {
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Test");
    int count = 0;
    engine::Event<> inner;
    engine::Event<> outer;
    Counter& counter = engine::SceneObject::Create("Counter", scene).AddComponent<Counter>();
    counter.count = &count;
    counter.event = &inner;
    outer.Add(&counter, &Counter::Hear);
    int plain = 0;
    inner.Listen(&plain, [&plain] { ++plain; });
    {
        // Adding handlers and creating objects may allocate, so all of that is done before
        // counting starts. Each of the 100 outer raises triggers one inner raise, hence 100 in
        // both counters.
        heap::AllocationCounter allocations;
        for (int i = 0; i < 100; ++i) outer.Raise();
        EXPECT_EQ(allocations.Count(), 0u);
    }
    EXPECT_EQ(count, 100);
    EXPECT_EQ(plain, 100);
}

TEST(Event, HandlersOfADestroyedOwnerAreSkippedAtOnce) {
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Test");
    int count = 0;
    engine::Event<> event;
    Counter& first = engine::SceneObject::Create("First", scene).AddComponent<Counter>();
    Counter& second = engine::SceneObject::Create("Second", scene).AddComponent<Counter>();
    engine::Event<> none;
    first.count = second.count = &count;
    first.event = second.event = &none;
    // The first handler destroys the second's object: the second is skipped in this very raise.
    engine::Ref<Counter> secondRef = &second;
    // This handler must be added before the second's, or Hear would run before its owner is
    // destroyed. The check on secondRef covers the later raise, when the object is already gone.
    event.Listen(&first, [secondRef] {
        if (secondRef) engine::Destroy(&secondRef->Owner());
    });
    event.Add(&second, &Counter::Hear);
    event.Raise();
    EXPECT_EQ(count, 0);
    app.RunFrame(0.016f);
    event.Raise();
    EXPECT_EQ(count, 0);
}

}  // namespace
