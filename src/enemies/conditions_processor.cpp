/*
 * Holds the conditions acting on one target, at most one per element, and runs them over time.
 * ApplyCondition merges into a held condition or adds a new one, and adding can push out
 * incompatible elements or kill the target through a fatal pair. ProcessConditions then shortens
 * durations and deals damage. Handlers of the events may call back in, so conditions are copied
 * before they are announced and the list is changed first.
 */
#include "enemies/conditions_processor.h"

#include "engine/content/fields.h"

#include <algorithm>

namespace enemies {

void ConditionsProcessor::Describe(engine::Fields& fields) {
    fields.Optional("_fatalCombinations", _fatalCombinations);
    fields.Optional("_incompatibleCombinations", _incompatibleCombinations);
}

void ConditionsProcessor::SetTarget(IDamagable* target) {
    _target = target;
    _hasTarget = target != nullptr;
}

void ConditionsProcessor::ProcessConditions(float deltaTime) {
    // Durations run first, so a condition that expires in this step deals no damage in it.
    ProcessDurations(deltaTime);
    if (_hasTarget) ProcessDamage(deltaTime);
}

bool ConditionsProcessor::HasCondition(const Element& element) const {
    return std::any_of(_conditions.begin(), _conditions.end(),
                       [&](const data::Condition& held) { return data::SameElement(held.Element, element); });
}

void ConditionsProcessor::ApplyCondition(const data::Condition& condition) {
    for (data::Condition& held : _conditions) {
        if (!data::SameElement(held.Element, condition.Element)) continue;
        // The stronger value wins field by field: held 3 at 10 damage, applied 5 at 4, gives 5 at
        // 10. The other fields stay as first applied.
        held.Duration = std::max(held.Duration, condition.Duration);
        held.DamagePerSecond = std::max(held.DamagePerSecond, condition.DamagePerSecond);
        const data::Condition merged = held;
        ConditionUpdated.Raise(merged);
        return;
    }
    _conditions.push_back(condition);
    OnConditionAdded(condition);
}

void ConditionsProcessor::OnConditionAdded(const data::Condition& condition) {
    // Counts the immobilizing conditions, so with two held the state stays true until both are
    // gone.
    if (condition.IsImmobilizing && ++_immobilizingEffects >= 1) ImmobilizationState.SetValue(true);
    // Runs before the fatal check, so an element pushed out here can no longer complete a fatal
    // pair.
    RemoveIncompatibleConditionsWith(condition.Element);
    if (HasFatalCombination() && _hasTarget) _target->Kill();
    ConditionAdded.Raise(condition);
}

void ConditionsProcessor::RemoveIncompatibleConditionsWith(const Element& element) {
    // Copied: a removal's handlers may reach back into this processor.
    const std::vector<data::SymbolPair> pairs = _incompatibleCombinations;
    for (const data::SymbolPair& pair : pairs) {
        if (data::SameElement(pair.First, element))
            RemoveCondition(pair.Second);
        else if (data::SameElement(pair.Second, element))
            RemoveCondition(pair.First);
    }
}

bool ConditionsProcessor::HasFatalCombination() const {
    for (const data::SymbolPair& pair : _fatalCombinations) {
        bool first = false, second = false;
        for (const data::Condition& held : _conditions) {
            // One held condition fills only one side, so a fatal pair needs two different elements
            // held together.
            if (data::SameElement(held.Element, pair.First))
                first = true;
            else if (data::SameElement(held.Element, pair.Second))
                second = true;
        }
        if (first && second) return true;
    }
    return false;
}

void ConditionsProcessor::RemoveCondition(const Element& element) {
    for (size_t i = _conditions.size(); i-- > 0;) {
        if (!data::SameElement(_conditions[i].Element, element)) continue;
        // Copied and erased before the event, so handlers find the element already gone.
        const data::Condition removed = _conditions[i];
        _conditions.erase(_conditions.begin() + std::ptrdiff_t(i));
        OnConditionRemoved(removed);
        return;
    }
}

void ConditionsProcessor::OnConditionRemoved(const data::Condition& condition) {
    // The old count is compared: going from 1 to 0 ends the immobilization, going from 2 to 1 does
    // not.
    if (condition.IsImmobilizing && _immobilizingEffects-- == 1) ImmobilizationState.SetValue(false);
    ConditionRemoved.Raise(condition);
}

void ConditionsProcessor::RemoveAllConditions() {
    // Emptiness is tested afresh each round because a handler may add or remove conditions.
    while (!_conditions.empty()) {
        const data::Condition removed = _conditions.back();
        _conditions.pop_back();
        OnConditionRemoved(removed);
    }
}

void ConditionsProcessor::SwitchPersistentCondition(const data::Condition& condition, bool isPersistent) {
    for (data::Condition& held : _conditions) {
        if (!data::SameElement(held.Element, condition.Element)) continue;
        held.isPersistent = isPersistent;
        return;
    }
}

void ConditionsProcessor::ProcessDurations(float deltaTime) {
    // Walks backwards so that erasing an entry does not skip the next one to visit.
    for (size_t i = _conditions.size(); i-- > 0;) {
        if (i >= _conditions.size()) continue;  // A removal's handler took more than one.
        data::Condition& held = _conditions[i];
        // A persistent condition keeps its remaining duration and resumes from there once switched
        // back.
        if (held.isPersistent) continue;
        const float remaining = held.Duration - deltaTime;
        if (remaining > 0) {
            held.Duration = remaining;
            continue;
        }
        data::Condition expired = held;
        // Handlers see the overshoot: 0.25 left and a step of 0.5 report a duration of -0.25.
        expired.Duration = remaining;
        _conditions.erase(_conditions.begin() + std::ptrdiff_t(i));
        OnConditionRemoved(expired);
    }
}

void ConditionsProcessor::ProcessDamage(float deltaTime) {
    for (size_t i = 0; i < _conditions.size(); ++i) {
        // A copy, since taking damage may lead back here and change the list.
        const data::Condition held = _conditions[i];
        if (held.DamagePerSecond <= 0) continue;
        // Damage and effect power are both scaled by the step: 10 per second over 0.5 deals 5.
        _target->TakeDamage(held.DamagePerSecond * deltaTime, held.Element, held.fxPower * deltaTime);
    }
}

// The handlers are dropped first and the list is cleared directly, so no removal is announced.
void ConditionsProcessor::Dispose() {
    ConditionAdded.Clear();
    ConditionUpdated.Clear();
    ConditionRemoved.Clear();
    _conditions.clear();
}

}  // namespace enemies
