/*
 * Fills in camera references that the content left empty, and walks a player along a list of scene
 * objects. Move stores the path and callback and starts updates. Each update steps toward the
 * current point or advances on arrival; after the last point it stops updates and runs the
 * callback.
 */
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "levels/player_controller.h"

#include <cmath>

namespace levels {

void MainCameraInstance::Describe(engine::Fields& fields) {
    fields.Optional("cam", _cam);
    fields.Optional("cbrain", _cbrain);
}

void MainCameraInstance::OnCreate() {
    if (!_cam) _cam = GetComponent<engine::Camera>();
    if (!_cbrain) _cbrain = GetComponent<engine::CameraBrain>();
}

void PlayerMovement::Describe(engine::Fields& fields) {
    fields.Optional("speed", _speed);
}

void PlayerMovement::Move(const std::vector<engine::Ref<engine::SceneObject>>& path,
                          engine::InlineFunction<void(), 32> callback) {
    if (path.empty()) return;
    _path = path;
    _pointId = 0;
    _callback = std::move(callback);
    _isMoving = true;
    foundation::StartUpdate(*this);
}

void PlayerMovement::OnDisable() {
    foundation::StopUpdate(*this);
}

void PlayerMovement::OnSystemUpdate(float) {
    if (!_isMoving) return;
    engine::SceneObject* point = _path[static_cast<size_t>(_pointId)].TryGet();
    engine::Transform& transform = Transform();
    // A point whose reference gives null counts as reached, because the target becomes the current
    // position and the offset is zero.
    const engine::Vec3 target = point ? point->Transform().Position() : transform.Position();
    const engine::Vec3 offset = target - transform.Position();
    if (glm::dot(offset, offset) < 9.99999944e-11f) {
        if (_pointId < static_cast<int32_t>(_path.size()) - 1) {
            ++_pointId;
            return;
        }
        _isMoving = false;
        foundation::StopUpdate(*this);
        if (_callback) _callback();
        return;
    }
    const float step = _speed * engine::Time::Delta();
    const float distance = std::sqrt(glm::dot(offset, offset));
    // Landing exactly on the target keeps a long frame from overshooting. A speed of 5 over 0.02 s
    // gives a step of 0.1, a quarter of a 0.4 offset.
    transform.SetPosition(distance <= step ? target : transform.Position() + offset * (step / distance));
}

}  // namespace levels
