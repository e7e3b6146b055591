#pragma once

#include "engine/animation/animator.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace foundation {

/// Turns an animator's state reports into three events carrying the state's short-name hash, so that plain
/// components can follow animation states. Sits beside the animator; `states` names the states it reports, all
/// of them when empty. Raises only while an event has handlers; destruction drops every handler.
class StateEvents final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("states", _states); }

    engine::Event<int32_t> OnStateEnterEvent;
    /// The hash and the state's normalised time: its whole part counts completed loops.
    engine::Event<int32_t, float> OnStateUpdateEvent;
    engine::Event<int32_t> OnStateExitEvent;

    /// What the animation system calls.
    void OnStateEnter(int32_t hash);
    void OnStateUpdate(int32_t hash, float normalizedTime);
    void OnStateExit(int32_t hash);

private:
    void OnCreate() override;
    void OnDestroy() override;
    bool Reports(int32_t hash) const;
    void Entered(const engine::AnimatorStateInfo& state) { OnStateEnter(state.hash); }
    void Updated(const engine::AnimatorStateInfo& state) { OnStateUpdate(state.hash, state.normalizedTime); }
    void Exited(const engine::AnimatorStateInfo& state) { OnStateExit(state.hash); }

    std::vector<std::string> _states;
    std::vector<int32_t> _hashes;
    engine::Ref<engine::Animator> _animator;
};

}  // namespace foundation
