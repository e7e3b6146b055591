/*
 * Filters an animator's enter, update and exit reports by state hash and raises them as events.
 * OnCreate hashes the wanted names before it attaches the handlers, and OnDestroy detaches them,
 * so the animator does not call into a destroyed component.
 */
#include "foundation/state_events.h"

#include <algorithm>

namespace foundation {

void StateEvents::OnCreate() {
    for (const std::string& state : _states) _hashes.push_back(engine::AnimatorHash(state));
    _animator = Owner().GetComponent<engine::Animator>();
    if (!_animator) return;
    _animator->StateEntered.Add(this, &StateEvents::Entered);
    _animator->StateUpdated.Add(this, &StateEvents::Updated);
    _animator->StateExited.Add(this, &StateEvents::Exited);
}

void StateEvents::OnDestroy() {
    // The animator may be gone before this component, so the reference is resolved before use.
    if (engine::Animator* animator = _animator.TryGet()) {
        animator->StateEntered.RemoveAll(this);
        animator->StateUpdated.RemoveAll(this);
        animator->StateExited.RemoveAll(this);
    }
    OnStateEnterEvent.Clear();
    OnStateUpdateEvent.Clear();
    OnStateExitEvent.Clear();
}

bool StateEvents::Reports(int32_t hash) const {
    // With no names listed, _hashes is empty and each state passes.
    return _hashes.empty() || std::find(_hashes.begin(), _hashes.end(), hash) != _hashes.end();
}

void StateEvents::OnStateEnter(int32_t hash) {
    if (Reports(hash) && OnStateEnterEvent.HasHandlers()) OnStateEnterEvent.Raise(hash);
}

void StateEvents::OnStateUpdate(int32_t hash, float normalizedTime) {
    if (Reports(hash) && OnStateUpdateEvent.HasHandlers()) OnStateUpdateEvent.Raise(hash, normalizedTime);
}

void StateEvents::OnStateExit(int32_t hash) {
    if (Reports(hash) && OnStateExitEvent.HasHandlers()) OnStateExitEvent.Raise(hash);
}

}  // namespace foundation
