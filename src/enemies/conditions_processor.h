#pragma once

#include "data/elements.h"
#include "enemies/damage_contracts.h"
#include "engine/core/event.h"
#include "engine/core/timers.h"

#include <vector>

namespace engine {
class Fields;
}

namespace enemies {

/// The timed element conditions of one damage target (an enemy or a box). A repeated element merges into the one
/// held; a new element drops the held ones it cancels and kills the target when it completes a fatal pair. Each
/// frame durations run down and the target takes every condition's damage per second. Not a component: its owner
/// keeps it, sets the target and calls ProcessConditions once a frame.
class ConditionsProcessor final {
public:
    ConditionsProcessor() = default;
    explicit ConditionsProcessor(IDamagable* target) { SetTarget(target); }

    /// The two pair tables are content of each owner.
    void Describe(engine::Fields& fields);

    IDamagable* Target() const { return _target; }
    void SetTarget(IDamagable* target);
    bool HasConditions() const { return !_conditions.empty(); }
    const std::vector<data::Condition>& Conditions() const { return _conditions; }

    /// Durations first, then damage (only with a target). Seconds.
    void ProcessConditions(float deltaTime);
    bool HasCondition(const Element& element) const;
    /// Merges into a held condition of the same element (longer duration, larger damage), else adds it.
    void ApplyCondition(const data::Condition& condition);
    void RemoveCondition(const Element& element);
    void RemoveAllConditions();
    void SwitchPersistentCondition(const data::Condition& condition, bool isPersistent);
    /// Drops the callbacks and the conditions without raising anything; observers of the immobilisation drop
    /// themselves.
    void Dispose();

    engine::Event<data::Condition> ConditionAdded;
    engine::Event<data::Condition> ConditionUpdated;
    engine::Event<data::Condition> ConditionRemoved;
    /// True while a held condition immobilises.
    engine::ReactiveProperty<bool> ImmobilizationState;

private:
    void OnConditionAdded(const data::Condition& condition);
    void OnConditionRemoved(const data::Condition& condition);
    void RemoveIncompatibleConditionsWith(const Element& element);
    bool HasFatalCombination() const;
    void ProcessDurations(float deltaTime);
    void ProcessDamage(float deltaTime);

    std::vector<data::SymbolPair> _fatalCombinations;
    std::vector<data::SymbolPair> _incompatibleCombinations;
    IDamagable* _target = nullptr;
    std::vector<data::Condition> _conditions;
    bool _hasTarget = false;
    int32_t _immobilizingEffects = 0;
};

}  // namespace enemies
