#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/content/asset.h"
#include "engine/core/object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The hash by which states and parameters are also named (FNV-1a of the name).
int32_t AnimatorHash(std::string_view name);

struct AnimatorParameter {
    enum class Kind { Bool, Trigger, Float };
    std::string name;
    Kind kind = Kind::Bool;
    float defaultValue = 0;
    void Describe(Fields& fields);
};

struct AnimatorCondition {
    enum class Test { True, False, Greater, Less };
    std::string parameter;
    Test test = Test::True;
    float threshold = 0;
    void Describe(Fields& fields);
};

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;  ///< may be empty: a state that only keeps time
    float speed = 1;
    /// Seconds that one pass of the state lasts without a clip.
    float length = 1;
    bool loop = true;
    void Describe(Fields& fields);
};

struct AnimatorTransition {
    std::string from;  ///< a state's name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;      ///< normalised time of the source state at which the transition may run
    float duration = 0.15f;  ///< cross-fade, seconds
    void Describe(Fields& fields);
};

/// A state machine of animation, authored in content ("animation/NAME").
class AnimatorController final : public Asset {
public:
    void Describe(Fields& fields) override;

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    /// Index of the state entered first.
    int DefaultState() const { return _defaultIndex; }
    /// Index of a state by its hash, or -1.
    int FindState(int32_t hash) const;
    int FindParameter(int32_t hash) const;
    /// The transition's resolved ends: -1 for "Any" as the source.
    int TransitionFrom(size_t transition) const { return _resolved[transition].from; }
    int TransitionTo(size_t transition) const { return _resolved[transition].to; }
    int ConditionParameter(size_t transition, size_t condition) const {
        return _resolved[transition].parameters[condition];
    }

private:
    struct Resolved {
        int from = -1, to = -1;
        std::vector<int> parameters;
    };
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::string _defaultState;
    int _defaultIndex = 0;
    std::vector<int32_t> _stateHashes, _parameterHashes;
    std::vector<Resolved> _resolved;
};

}  // namespace engine
