/*
 * Keeps the lists of elements that want a call each frame and drives them from the engine's frame
 * events. StartUpdate, StopUpdate and their siblings only write to a loop's buffers; the next pass
 * of that loop applies them and then calls the members in joining order. Init must hook the Run
 * methods to engine::Frame before anything is called, and Reset empties the loops and clears the
 * hook flags. The update, second, fixed and late loops get a delta scaled by the shared time
 * scale, while the tick loop counts down on the engine's own delta.
 */
#include "foundation/update_system.h"

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/reset.h"
#include "engine/scene/component.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace foundation {
namespace {

/// An element of a loop, with the identity of the engine object behind it when there is one, so that a destroyed
/// element is recognised without touching it.
template <class T>
struct Element {
    T* element;
    engine::ObjectId object;

    /// False once the engine object behind it is destroyed or being destroyed.
    bool IsAlive() const {
        // Slot 0 means no engine object stands behind the element, so its end can't be noticed
        // here: such an element must be stopped before it is freed.
        if (object.slot == 0) return true;
        const engine::Object* found = engine::ObjectTable::Find(object);
        return found && !found->IsDestroying();
    }
};

// The cast is made while the element is still valid; later checks go through the stored id and
// never touch the pointer.
template <class T>
Element<T> MakeElement(T& element) {
    auto* object = dynamic_cast<engine::Object*>(&element);
    return {&element, object ? object->Id() : engine::ObjectId{}};
}

/// A set of elements in the order they joined, with buffers applied at the start of each pass.
template <class T>
class Loop {
public:
    // Takes effect at the next pass, so an element started during a walk is not called in that
    // walk. The later of Start and Stop wins, as each cancels the other's entry: Stop then Start
    // between two passes leaves a live element in its old place.
    void Start(T& element) {
        AddTo(_insert, element);
        RemoveFrom(_remove, &element);
    }
    // An element stopped during a walk, but not yet reached, is still called once in that walk.
    void Stop(T& element) {
        AddTo(_remove, element);
        RemoveFrom(_insert, &element);
    }

    /// Applies the buffers, then calls `call` on each live element; a throw is logged with `prefix` and drops the
    /// element from this loop at the next pass.
    template <class Call>
    void Pass(const char* prefix, Call&& call) {
        ApplyBuffers();
        // The live set is not changed during the walk: Start and Stop only touch the buffers.
        for (const Element<T>& entry : _live) {
            if (!entry.IsAlive()) {
                // Marked by its stored entry, since the element itself may already be freed.
                AddTo(_remove, entry);
                continue;
            }
            try {
                call(*entry.element);
            } catch (const std::exception& error) {
                engine::Log::Error("{}{} Stack: (not recorded)", prefix, error.what());
                // A Start on this element before the next pass cancels the removal and keeps it in
                // the loop.
                AddTo(_remove, entry);
            }
        }
    }

    void ApplyBuffers() {
        // Destroyed elements leave first, so that a newcomer at a freed address is never mistaken for them.
        std::erase_if(_live, [](const Element<T>& entry) { return !entry.IsAlive(); });
        // Removals go before insertions. An element found in both lists, for instance one that
        // restarted itself and then threw, leaves and joins again at the end.
        for (const Element<T>& entry : _remove) RemoveFrom(_live, entry.element);
        _remove.clear();
        // Membership is looked up in the live list itself: a set beside it would allocate a node at each start.
        for (const Element<T>& entry : _insert)
            if (entry.IsAlive() && !Contains(_live, entry.element)) _live.push_back(entry);
        _insert.clear();
    }

    void Clear() {
        _live.clear();
        _insert.clear();
        _remove.clear();
    }

private:
    static void AddTo(std::vector<Element<T>>& buffer, T& element) { AddTo(buffer, MakeElement(element)); }
    static void AddTo(std::vector<Element<T>>& buffer, const Element<T>& entry) {
        // One entry per address, so repeated starts or stops between passes count once.
        for (Element<T>& buffered : buffer)
            if (buffered.element == entry.element) {
                buffered = entry;  // the same address may now hold another object
                return;
            }
        buffer.push_back(entry);
    }
    static bool Contains(const std::vector<Element<T>>& list, const T* element) {
        return std::any_of(list.begin(), list.end(),
                           [element](const Element<T>& entry) { return entry.element == element; });
    }
    static void RemoveFrom(std::vector<Element<T>>& buffer, const T* element) {
        std::erase_if(buffer, [element](const Element<T>& entry) { return entry.element == element; });
    }

    std::vector<Element<T>> _live;
    std::vector<Element<T>> _insert;
    std::vector<Element<T>> _remove;
};

// One set of loops for the whole program, used by both update systems.
struct Loops {
    Loop<IUpdatable> update;
    Loop<ISecondUpdatable> second;
    Loop<IFixedUpdatable> fixed;
    Loop<ILateUpdatable> late;
    Loop<ITickUpdatable> tick;
    // Keep a second Init from adding the same handlers again, which would run each pass twice a
    // frame.
    bool hooked = false;
    bool tickHooked = false;
};

// Built on first use, so it also works when called during static initialisation.
Loops& TheLoops() {
    static Loops loops;
    return loops;
}

constexpr const char* kUpdatePrefix = "[Update] Unhandled ex:: ";
constexpr const char* kFixedPrefix = "[FixedUpdate] Unhandled ex:: ";
constexpr const char* kLatePrefix = "[LateUpdate] Unhandled ex:: ";

void StartAfresh() {
    UpdateSystem::Reset();
    UpdateSystem::Init();
    TickUpdateSystem::Reset();
    TickUpdateSystem::Init();
}

// Registers StartAfresh while statics are initialised, so that an app reset empties the loops and
// hooks them again.
const bool kResets = engine::OnAppReset(&StartAfresh);

}  // namespace

void UpdateSystem::StartUpdate(IUpdatable& element) {
    TheLoops().update.Start(element);
}
void UpdateSystem::StopUpdate(IUpdatable& element) {
    TheLoops().update.Stop(element);
}
void UpdateSystem::StartSecondUpdate(ISecondUpdatable& element) {
    TheLoops().second.Start(element);
}
void UpdateSystem::StopSecondUpdate(ISecondUpdatable& element) {
    TheLoops().second.Stop(element);
}
void UpdateSystem::StartFixedUpdate(IFixedUpdatable& element) {
    TheLoops().fixed.Start(element);
}
void UpdateSystem::StopFixedUpdate(IFixedUpdatable& element) {
    TheLoops().fixed.Stop(element);
}
void UpdateSystem::StartLateUpdate(ILateUpdatable& element) {
    TheLoops().late.Start(element);
}
void UpdateSystem::StopLateUpdate(ILateUpdatable& element) {
    TheLoops().late.Stop(element);
}

void UpdateSystem::Init() {
    (void)kResets;
    Loops& loops = TheLoops();
    if (loops.hooked) return;
    loops.hooked = true;
    engine::Frame::FixedUpdate.Add(&UpdateSystem::RunFixed);
    engine::Frame::Update.Add(&UpdateSystem::RunFrame);
    engine::Frame::LateUpdate.Add(&UpdateSystem::RunLate);
}

// Lowers the flag without taking the handlers off the frame events, so the next Init adds them
// anew. Elements are dropped without being told and must start again.
void UpdateSystem::Reset() {
    Loops& loops = TheLoops();
    loops.update.Clear();
    loops.second.Clear();
    loops.fixed.Clear();
    loops.late.Clear();
    loops.hooked = false;
    _timeScale = 1;
    _timeTotal = 0;
}

void UpdateSystem::RunFrame(float deltaTime) {
    float dt = deltaTime * _timeScale;
    // Advanced before the passes, so elements called below read a total that already includes this
    // frame. With a delta of 0.02 and a scale of 0.5, it grows by 0.01. Fixed and late runs do not
    // add to it.
    _timeTotal += dt;
    Loops& loops = TheLoops();
    loops.update.Pass(kUpdatePrefix, [dt](IUpdatable& element) { element.OnSystemUpdate(dt); });
    // This loop applies its buffers only now, so an element that joins it during the update pass
    // above is called in the same frame.
    loops.second.Pass(kUpdatePrefix, [dt](ISecondUpdatable& element) { element.OnSystemSecondUpdate(dt); });
}

void UpdateSystem::RunFixed(float deltaTime) {
    float dt = deltaTime * _timeScale;
    TheLoops().fixed.Pass(kFixedPrefix, [dt](IFixedUpdatable& element) { element.OnSystemFixedUpdate(dt); });
}

void UpdateSystem::RunLate(float deltaTime) {
    float dt = deltaTime * _timeScale;
    TheLoops().late.Pass(kLatePrefix, [dt](ILateUpdatable& element) { element.OnSystemLateUpdate(dt); });
}

void TickUpdateSystem::StartTickUpdate(ITickUpdatable& element) {
    TheLoops().tick.Start(element);
}
void TickUpdateSystem::StopTickUpdate(ITickUpdatable& element) {
    TheLoops().tick.Stop(element);
}

void TickUpdateSystem::Init() {
    Loops& loops = TheLoops();
    if (loops.tickHooked) return;
    loops.tickHooked = true;
    engine::Frame::Update.Add(&TickUpdateSystem::RunFrame);
}

void TickUpdateSystem::Reset() {
    TheLoops().tick.Clear();
    TheLoops().tickHooked = false;
}

// Ticks at most once a frame for each element. With 0.05 left and a delta of 0.02, the wait goes
// to 0.03, then 0.01, and the third frame ticks.
void TickUpdateSystem::RunFrame(float deltaTime) {
    TheLoops().tick.Pass(kUpdatePrefix, [deltaTime](ITickUpdatable& element) {
        float left = element.TimeBeforeTickUpdate() - deltaTime;
        if (left > 0) {
            element.SetTimeBeforeTickUpdate(left);
            return;
        }
        // Receives this frame's delta, not the time since the last tick.
        element.OnSystemTickUpdate(deltaTime);
        // Set after the call, so a changed tick rate counts at once, but a wait the element sets
        // during its tick is overwritten. Overshoot is not carried over, and the random part keeps
        // elements with equal rates from staying in step.
        element.SetTimeBeforeTickUpdate(element.UpdateTickRate() +
                                        engine::Random::Range(DistributionMinRange, DistributionMaxRange));
    });
}

namespace {

// Serves stopping as well: it passes the element to the given function only if it implements the
// contract.
template <class Contract>
void StartIf(IAnyUpdatable& element, void (*start)(Contract&)) {
    if (auto* implemented = dynamic_cast<Contract*>(&element)) start(*implemented);
}

}  // namespace

void StartAllUpdates(IAnyUpdatable& element) {
    StartIf<IUpdatable>(element, &UpdateSystem::StartUpdate);
    StartIf<ISecondUpdatable>(element, &UpdateSystem::StartSecondUpdate);
    StartIf<IFixedUpdatable>(element, &UpdateSystem::StartFixedUpdate);
    StartIf<ILateUpdatable>(element, &UpdateSystem::StartLateUpdate);
    StartIf<ITickUpdatable>(element, &TickUpdateSystem::StartTickUpdate);
}

void StopAllUpdates(IAnyUpdatable& element) {
    StartIf<IUpdatable>(element, &UpdateSystem::StopUpdate);
    StartIf<ISecondUpdatable>(element, &UpdateSystem::StopSecondUpdate);
    StartIf<IFixedUpdatable>(element, &UpdateSystem::StopFixedUpdate);
    StartIf<ILateUpdatable>(element, &UpdateSystem::StopLateUpdate);
    StartIf<ITickUpdatable>(element, &TickUpdateSystem::StopTickUpdate);
}

// Covers the update, fixed and late loops only; the second and tick loops are not touched, unlike
// in StartAllUpdates.
void StartAllComponentUpdates(engine::Component& component) {
    if (auto* element = dynamic_cast<IUpdatable*>(&component)) UpdateSystem::StartUpdate(*element);
    if (auto* element = dynamic_cast<IFixedUpdatable*>(&component)) UpdateSystem::StartFixedUpdate(*element);
    if (auto* element = dynamic_cast<ILateUpdatable*>(&component)) UpdateSystem::StartLateUpdate(*element);
}

void StopAllComponentUpdates(engine::Component& component) {
    if (auto* element = dynamic_cast<IUpdatable*>(&component)) UpdateSystem::StopUpdate(*element);
    if (auto* element = dynamic_cast<IFixedUpdatable*>(&component)) UpdateSystem::StopFixedUpdate(*element);
    if (auto* element = dynamic_cast<ILateUpdatable*>(&component)) UpdateSystem::StopLateUpdate(*element);
}

}  // namespace foundation
