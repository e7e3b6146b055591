/*
 * Describes an animation state machine to the content system and turns its names into indices. On
 * reading, the controller hashes its state and parameter names, then resolves each transition
 * against those hashes, so that players work by index. The resolved tables run parallel to the
 * authored lists and are rebuilt at each read, so neither side may be reordered alone.
 */
#include "engine/animation/animator_controller.h"

#include "engine/content/fields.h"

LONGARM_ENUM(engine::AnimatorParameter::Kind, "Bool", "Trigger", "Float");
LONGARM_ENUM(engine::AnimatorCondition::Test, "True", "False", "Greater", "Less");

namespace engine {

int32_t AnimatorHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes of 0x80 and above from being sign-extended, which would give other
        // hashes where char is signed.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

void AnimatorParameter::Describe(Fields& fields) {
    fields.Required("name", name);
    fields.Optional("kind", kind);
    fields.Optional("default", defaultValue);
}

void AnimatorCondition::Describe(Fields& fields) {
    fields.Required("parameter", parameter);
    fields.Optional("test", test);
    fields.Optional("threshold", threshold);
}

void AnimatorState::Describe(Fields& fields) {
    fields.Required("name", name);
    fields.Optional("clip", clip);
    fields.Optional("speed", speed);
    fields.Optional("length", length);
    fields.Optional("loop", loop);
}

void AnimatorTransition::Describe(Fields& fields) {
    fields.Required("from", from);
    fields.Required("to", to);
    fields.Optional("conditions", conditions);
    fields.Optional("hasExitTime", hasExitTime);
    fields.Optional("exitTime", exitTime);
    fields.Optional("duration", duration);
}

void AnimatorController::Describe(Fields& fields) {
    fields.Optional("parameters", _parameters);
    fields.Required("states", _states);
    fields.Optional("transitions", _transitions);
    fields.Optional("defaultState", _defaultState);
    if (!fields.IsReading()) return;

    // Resolve names once, so that a broken controller fails at load and playing looks up nothing.
    auto fail = [this](const std::string& what) { throw ContentError(Path() + ".json", "", "", what); };
    if (_states.empty()) fail("a controller needs at least one state");
    // Both hash lists must be filled before FindState and FindParameter are called below, as those
    // search them. Clearing first keeps a second read from appending to the old tables.
    _stateHashes.clear();
    for (const AnimatorState& state : _states) _stateHashes.push_back(AnimatorHash(state.name));
    _parameterHashes.clear();
    for (const AnimatorParameter& parameter : _parameters) _parameterHashes.push_back(AnimatorHash(parameter.name));
    // Without a named default the machine starts in the first state.
    _defaultIndex = _defaultState.empty() ? 0 : FindState(AnimatorHash(_defaultState));
    if (_defaultIndex < 0) fail("no state '" + _defaultState + "' to start in");
    _resolved.clear();
    for (const AnimatorTransition& transition : _transitions) {
        Resolved resolved;
        // -1 means any source here but is also FindState's "not found", so the check below goes by
        // the name as well. With the states Idle and Run, a transition from Run to Idle resolves
        // to 1 and 0.
        resolved.from = transition.from == "Any" ? -1 : FindState(AnimatorHash(transition.from));
        resolved.to = FindState(AnimatorHash(transition.to));
        if (transition.from != "Any" && resolved.from < 0)
            fail("a transition leaves from no state '" + transition.from + "'");
        if (resolved.to < 0) fail("a transition goes to no state '" + transition.to + "'");
        for (const AnimatorCondition& condition : transition.conditions) {
            int parameter = FindParameter(AnimatorHash(condition.parameter));
            if (parameter < 0) fail("a transition tests no parameter '" + condition.parameter + "'");
            // Kept in the order of the conditions, as ConditionParameter looks up by condition
            // index.
            resolved.parameters.push_back(parameter);
        }
        _resolved.push_back(std::move(resolved));
    }
}

// A position in `_stateHashes` is also the position in `_states`. The first match wins, so of two
// states with the same name the later is not found.
int AnimatorController::FindState(int32_t hash) const {
    for (size_t i = 0; i < _stateHashes.size(); ++i)
        if (_stateHashes[i] == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int32_t hash) const {
    for (size_t i = 0; i < _parameterHashes.size(); ++i)
        if (_parameterHashes[i] == hash) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
