/*
 * Chooses which shot is live and blends the output state toward it. Shots add themselves on
 * construction and become candidates while enabled; Update then picks one, activates it if it
 * differs from the live one, advances the blend and writes the view. The last output is kept
 * between updates, and each new blend starts from it. Director and shots hold plain pointers to
 * each other, so each side's destructor unlinks the other.
 */
#include "engine/camera/camera_director.h"

#include <algorithm>

namespace engine {

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
    // Returning the target itself avoids rounding at the end; t below 0 is not clamped here.
    if (t >= 1.0f) return to;
    CameraState state;
    state.position = glm::mix(from.position, to.position, t);
    state.rotation = glm::slerp(from.rotation, to.rotation, t);
    state.fieldOfView = glm::mix(from.fieldOfView, to.fieldOfView, t);
    state.nearClip = glm::mix(from.nearClip, to.nearClip, t);
    state.farClip = glm::mix(from.farClip, to.farClip, t);
    return state;
}

CameraShot::CameraShot(CameraDirector& brain, std::string name) : _brain(&brain), _name(std::move(name)) {
    brain._shots.push_back(this);
}

CameraShot::~CameraShot() {
    if (!_brain) return;
    _brain->Unregister(*this);
    std::erase(_brain->_shots, this);
}

void CameraShot::SetEnabled(bool enabled) {
    // A shot that is already enabled keeps its order; it has to be disabled first to move ahead of
    // its equals.
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (!_brain) return;
    if (enabled)
        _brain->Register(*this);
    else
        _brain->Unregister(*this);
}

CameraDirector::~CameraDirector() {
    // Every shot made with this director forgets it, enabled or not.
    for (CameraShot* camera : _shots) camera->_brain = nullptr;
}

void CameraDirector::Register(CameraShot& camera) {
    camera._enabledOrder = _nextOrder++;
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void CameraDirector::Unregister(CameraShot& camera) {
    std::erase(_cameras, &camera);
    // Only the pointer is cleared. The last output stays, so the next shot can still blend from
    // it, though its handlers see a null outgoing shot.
    if (_live == &camera) _live = nullptr;
}

CameraShot* CameraDirector::ChooseLive() const {
    CameraShot* best = nullptr;
    for (CameraShot* camera : _cameras) {
        // With priorities 10, 10 and 5 enabled in that order, the second shot wins: it ties with
        // the first but has the later order.
        if (!best || camera->_priority > best->_priority ||
            (camera->_priority == best->_priority && camera->_enabledOrder > best->_enabledOrder))
            best = camera;
    }
    return best;
}

void CameraDirector::Activate(CameraShot* incoming) {
    CameraShot* outgoing = _live;
    _live = incoming;
    CameraBlend blend = incoming->_blendIn.value_or(_defaultBlend);
    // The first activation cuts, as there is no output to start from. A change in mid-blend starts
    // from the blended view, so the picture does not jump.
    if (_hasOutput && blend.seconds > 0.0f) {
        _blendFrom = _output;
        _blendTime = 0.0f;
        _blendDuration = blend.seconds;
        _blendEase = blend.easeInOut;
    } else {
        _blendDuration = 0.0f;
    }
    // A raise sees the handlers that were there when it began.
    std::size_t count = _handlers.size();
    for (std::size_t i = 0; i < count && i < _handlers.size(); ++i) {
        // The handler is copied because it may add or remove handlers, which could move or destroy
        // the stored one while it runs.
        ActivationHandler handler = _handlers[i].second;
        handler(incoming, outgoing);
    }
}

void CameraDirector::Update(float seconds, CameraView& output) {
    CameraShot* chosen = ChooseLive();
    if (chosen && chosen != _live) Activate(chosen);
    // Tested after Activate, since a handler may have disabled the live shot; the caller's view is
    // then left untouched.
    if (!_live) return;
    CameraState target = _live->_state;
    if (IsBlending()) {
        _blendTime += seconds;
        float t = glm::clamp(_blendTime / _blendDuration, 0.0f, 1.0f);
        // Smoothstep: 0.5 s into a 2 s blend, t goes from 0.25 to 0.15625.
        if (_blendEase) t = t * t * (3.0f - 2.0f * t);
        // The target is read afresh each update, so a blend follows a shot that moves.
        _output = _blendTime >= _blendDuration ? target : CameraState::Lerp(_blendFrom, target, t);
    } else {
        _output = target;
    }
    _hasOutput = true;
    output.SetPose(_output.position, _output.rotation);
    output.SetFieldOfView(_output.fieldOfView);
    output.SetNearClip(_output.nearClip);
    output.SetFarClip(_output.farClip);
}

int CameraDirector::AddActivationHandler(ActivationHandler handler) {
    int id = _nextHandlerId++;
    _handlers.emplace_back(id, std::move(handler));
    return id;
}

void CameraDirector::RemoveActivationHandler(int id) {
    std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
