#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace ui {

/// One step of a multi-step screen: it shows itself, waits for the player and reports once that it is done.
///
/// Each showing completes at most once: Toggle(true) clears the completed flag, Complete() sets it and raises
/// the completed callbacks. A stage with nothing to show completes inside its own Toggle(true).
class ScreenStage : public engine::Component {
public:
    /// Shows (true) or hides (false) the stage.
    virtual void Toggle(bool state) = 0;
    /// One-time set-up by the owning screen when that screen is created.
    virtual void Init() = 0;
    /// Reset before a new run of the list, by runners that ask for it.
    virtual void PrepareStage() = 0;

    /// Runs `method` each time the stage completes; added twice, it runs twice.
    template <class T>
    void AddCompleted(T* owner, void (T::*method)()) {
        _completed.Add(owner, method);
    }
    /// Takes out the last matching entry.
    template <class T>
    void RemoveCompleted(T* owner, void (T::*method)()) {
        _completed.Remove(owner, method);
    }
    bool IsCompleted() const { return _isCompleted; }

protected:
    /// Ignored when the stage has already completed in this showing.
    void Complete();
    void OnDestroy() override { _completed.Clear(); }

    bool _isCompleted = false;

private:
    engine::Event<> _completed;
};

/// The ordered stage list of a screen and the protocol that runs it: one stage shown at a time, the next shown
/// when the current one completes. The index is read afresh at every step, so stages that complete while being
/// shown are passed in the same call.
class StageList {
public:
    std::vector<engine::Ref<ScreenStage>>& Stages() { return _stages; }
    int32_t CurrentIndex() const { return _current; }
    ScreenStage* Current() const;

    /// Subscribes `method` to every stage's completion, then runs each stage's Init(), in list order.
    template <class T>
    void Setup(T* owner, void (T::*method)()) {
        for (auto& stage : _stages)
            if (ScreenStage* s = stage.TryGet()) {
                s->AddCompleted(owner, method);
                s->Init();
            }
    }
    /// Makes the first stage current and toggles every stage, shown exactly when it is current; with `prepare`
    /// each stage is prepared just before its toggle.
    void ShowFirst(bool prepare);
    /// What the owner's completion handler calls: moves to the next stage and returns false, or returns true
    /// when the completed stage was the last (which stays shown).
    bool Advance();

private:
    std::vector<engine::Ref<ScreenStage>> _stages;
    int32_t _current = 0;
};

}  // namespace ui
