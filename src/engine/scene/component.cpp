/*
 * Gives components their names, their enabled state and their access to routines and frame calls.
 * It holds little logic of its own: state changes go to Lifecycle, which decides when callbacks
 * run, and routines go to Routines.
 */
#include "engine/scene/component.h"

#include "engine/core/routine.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

Component::Component() = default;

Component::~Component() = default;

void Component::Describe(Fields&) {}

engine::Transform& Component::Transform() const {
    return _owner->Transform();
}

const std::string& Component::Name() const {
    return _owner->Name();
}

const std::string& Component::TypeName() const {
    if (_typeName) return *_typeName;
    static std::unordered_map<std::type_index, std::string> names;
    // One entry per dynamic type, worked out once. References into an unordered_map survive later
    // insertions, so the returned name stays good.
    auto [entry, added] = names.try_emplace(std::type_index(typeid(*this)));
    if (added) {
        int status = 0;
        char* readable = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
        std::string full = status == 0 && readable ? readable : typeid(*this).name();
        std::free(readable);
        size_t colon = full.rfind("::");
        // Keeps what follows the last scope: engine::RopeStrand becomes RopeStrand.
        entry->second = colon == std::string::npos ? full : full.substr(colon + 2);
    }
    return entry->second;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without an owner only the flag changes; Lifecycle::Activate reads it later.
    if (!_owner) return;
    if (enabled)
        Lifecycle::EnableComponent(*this);
    else
        Lifecycle::DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    // _enableCalled keeps this false until the component's own turn to be enabled, even if its
    // object is already active.
    return _enabled && _enableCalled && _owner && _owner->ActiveInHierarchy() && !IsDestroying();
}

RoutineHandle Component::Start(Routine&& routine) {
    if (!_owner || !_owner->ActiveInHierarchy() || IsDestroying()) {
        // Moved into a local so that the refused routine ends here.
        Routine dropped = std::move(routine);
        return {};
    }
    return Routines::Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    Routines::StopAll(*this);
}

void Component::ReceiveFrames(FrameCall calls) {
    Lifecycle::SetFrameCalls(*this, calls);
}

}  // namespace engine
