/*
 * Checks when component callbacks run and in what order, how references behave once their object
 * is destroyed, and what reparenting does to a pose. Probe components append "label:callback" to
 * one journal, which the tests compare as an ordered list and clear between phases. Objects are
 * usually switched off while components are added, so that creation waits for SetActive(true).
 * Destruction takes effect at the end of a frame, so tests call RunFrame before looking for its
 * results.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> journal;

struct Probe : engine::Component {
    std::string label;
    bool deactivateInCreate = false;
    explicit Probe(std::string name, bool deactivate = false)
        : label(std::move(name)), deactivateInCreate(deactivate) {}
    void Note(const char* what) { journal.push_back(label + ":" + what); }
    void OnCreate() override {
        Note("create");
        // This switches the owner off in the middle of its own activation, which must hold back
        // this probe's enable and the creation of the components after it.
        if (deactivateInCreate) Owner().SetActive(false);
    }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

class Lifecycle : public ::testing::Test {
protected:
    // The journal is a global that outlives each fixture, so entries of an earlier test have to go
    // first.
    void SetUp() override { journal.clear(); }
    // Declared before the scene because members are built in this order, so the app exists when
    // the scene is created.
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Test");
};

TEST_F(Lifecycle, CallbacksComeInOrderDownTheTree) {
    engine::SceneObject& parent = engine::SceneObject::Create("Parent", scene);
    parent.SetActive(false);
    parent.AddComponent<Probe>("p");
    engine::SceneObject::Create("Child", parent).AddComponent<Probe>("c");
    EXPECT_TRUE(journal.empty()) << "nothing runs on an inactive object";

    parent.SetActive(true);
    // The walk finishes an object's create and enable before it goes on to the child.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:create", "p:enable", "c:create", "c:enable"}));
    journal.clear();
    app.RunFrame(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:start", "c:start"}));
    journal.clear();

    parent.SetActive(false);
    parent.SetActive(true);
    // Creation happens once: the second activation brings only enable.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:disable", "c:disable", "p:enable", "c:enable"}));
    journal.clear();

    engine::Destroy(&parent);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the frame's end";
    EXPECT_TRUE(parent.IsDestroying());
    app.RunFrame(0.016f);
    // The whole tree is disabled before the first destroy, so no component is destroyed while
    // another is still enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:disable", "c:disable", "p:destroy", "c:destroy"}));
}

TEST_F(Lifecycle, AnObjectMayDeactivateItselfInCreate) {
    engine::SceneObject& object = engine::SceneObject::Create("Shy", scene);
    object.SetActive(false);
    object.AddComponent<Probe>("a", true);
    object.AddComponent<Probe>("b");
    object.SetActive(true);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create"}));
    journal.clear();
    object.SetActive(true);
    // Activation picks up where it broke off: "a" is enabled without a second create, and "b",
    // never reached before, gets both.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:enable", "b:create", "b:enable"}));
}

TEST_F(Lifecycle, ActiveSelfAndInHierarchyAreSeparate) {
    engine::SceneObject& parent = engine::SceneObject::Create("Parent", scene);
    engine::SceneObject& child = engine::SceneObject::Create("Child", parent);
    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(parent.FindDeep("Child"), nullptr) << "searches skip inactive objects unless asked";
    EXPECT_EQ(parent.FindDeep("Child", true), &child);
}

TEST_F(Lifecycle, StaleRefThrowsAndTestsFalse) {
    engine::SceneObject& object = engine::SceneObject::Create("Doomed", scene);
    engine::Ref<Probe> probe = &object.AddComponent<Probe>("x");
    engine::Ref<engine::SceneObject> ref = &object;
    engine::Destroy(&object);
    EXPECT_TRUE(ref) << "alive to the end of the frame";
    app.RunFrame(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    EXPECT_THROW(ref->Name(), engine::MissingReference);
    // A reference to a component goes stale along with the object that owns it.
    EXPECT_THROW(probe->label.size(), engine::MissingReference);
    EXPECT_TRUE(ref == nullptr);
}

// Destroys its own object from wherever it is told to, then touches itself afterwards.
struct SelfDestroyer : engine::Component {
    engine::Event<>* event = nullptr;
    int heard = 0;
    // Needs the event pointer set before the owner is first activated.
    void OnCreate() override { event->Add(this, &SelfDestroyer::Hear); }
    void Hear() {
        ++heard;
        engine::Destroy(&Owner());
        engine::Destroy(&Owner());  // twice is harmless
    }
    // Destroys its owner between two waits. The second wait must never resume, or the failure line
    // after it is reached.
    engine::Routine DieInRoutine() {
        co_await engine::NextFrame();
        engine::Destroy(&Owner());
        co_await engine::NextFrame();
        ADD_FAILURE() << "a destroyed object's routine went on";
    }
    // Runs while the owner is already being destroyed, so the Destroy call here has to do nothing.
    // The handler is removed because the event outlives the component.
    void OnDestroy() override {
        engine::Destroy(&Owner());
        event->Remove(this, &SelfDestroyer::Hear);
    }
};

TEST_F(Lifecycle, DestroyingFromEventRoutineTweenOrOwnCallbackIsSafe) {
    engine::Event<> event;
    // The object stays inactive until the event is assigned, since activation runs OnCreate, which
    // uses it.
    auto make = [&](const char* name) -> SelfDestroyer& {
        engine::SceneObject& object = engine::SceneObject::Create(name, scene);
        object.SetActive(false);
        SelfDestroyer& destroyer = object.AddComponent<SelfDestroyer>();
        destroyer.event = &event;
        object.SetActive(true);
        return destroyer;
    };
    SelfDestroyer& byEvent = make("ByEvent");
    engine::Ref<SelfDestroyer> byEventRef = &byEvent;
    // Raised before the other three objects are made, as they subscribe to the same event and
    // would be destroyed by it too.
    event.Raise();
    event.Raise();  // the destroying handler is skipped from now on
    // The component can still be read here, because no frame has ended since its Destroy.
    EXPECT_EQ(byEvent.heard, 1);

    SelfDestroyer& byRoutine = make("ByRoutine");
    engine::Ref<SelfDestroyer> byRoutineRef = &byRoutine;
    byRoutine.Start(byRoutine.DieInRoutine());

    SelfDestroyer& byTween = make("ByTween");
    engine::Ref<SelfDestroyer> byTweenRef = &byTween;
    engine::SceneObject* tweened = &byTween.Owner();
    // The callback holds a raw pointer, so it must not run once the object is gone. The tween
    // lasts 0.05 s, about three frames of 0.016 s, so it is still under way when its target is
    // destroyed.
    engine::Tweens::Move(tweened->Transform(), {1, 0, 0}, 0.05f).OnUpdate([tweened] { engine::Destroy(tweened); });

    SelfDestroyer& byTimer = make("ByTimer");
    engine::Ref<SelfDestroyer> byTimerRef = &byTimer;
    engine::SceneObject* timed = &byTimer.Owner();
    // Passing the object ties the repeating timer to it; the callback's raw pointer relies on the
    // timer ending with its owner.
    engine::Timers::Every(*timed, 0.01, [timed] { engine::Destroy(timed); });

    // Ten frames make 0.16 s, longer than the tween, the timer's period and both of the routine's
    // waits.
    for (int i = 0; i < 10; ++i) app.RunFrame(0.016f);
    EXPECT_FALSE(byEventRef);
    EXPECT_FALSE(byRoutineRef);
    EXPECT_FALSE(byTweenRef);
    EXPECT_FALSE(byTimerRef);
    EXPECT_EQ(scene.Roots().size(), 0u);
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPose) {
    engine::SceneObject& a = engine::SceneObject::Create("A", scene);
    engine::SceneObject& b = engine::SceneObject::Create("B", scene);
    a.Transform().SetPosition({1, 2, 3});
    a.Transform().SetEulerAngles({0, 90, 0});
    b.Transform().SetPosition({5, 0, 0});
    b.Transform().SetLocalScale({2, 2, 2});
    a.Transform().SetParent(&b.Transform());
    EXPECT_NEAR(glm::distance(a.Transform().Position(), engine::Vec3(1, 2, 3)), 0.0f, 1e-5f);
    // The parent's scale is 2, so the child's local scale must become 0.5 for its world scale to
    // stay 1.
    EXPECT_NEAR(a.Transform().LossyScale().x, 1.0f, 1e-6f);
    EXPECT_EQ(b.FindChild("A"), &a);
    EXPECT_EQ(a.Path(), "B/A");
    b.Transform().SetPosition({6, 0, 0});
    // The parent went from x = 5 to 6, which takes the child from 1 to 2.
    EXPECT_NEAR(a.Transform().Position().x, 2.0f, 1e-5f) << "a parent's motion carries the child";
    // Putting a parent under its own child would close a loop in the tree, so it is refused.
    EXPECT_THROW(b.Transform().SetParent(&a.Transform()), std::invalid_argument);
}

}  // namespace
