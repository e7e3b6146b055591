/*
 * Bends a straight reach towards a glass pane that stands in its way. The content of the current
 * control point is searched for glass walls, and each standing pane is tested against the segment
 * in the pane's own space. Without a level manager, a control point, content or a crossed pane,
 * the target comes back unchanged.
 */
#include "fight_objects.h"

#include "enemies/objects/glass_wall.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "levels/control_point.h"
#include "levels/level_manager.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace drive {
namespace {

/// Where the segment crosses the pane's plane within the pane, if it does.
std::optional<engine::Vec3> Crossing(const engine::SceneObject& pane, const engine::Vec3& from,
                                     const engine::Vec3& to) {
    const engine::Transform& transform = pane.Transform();
    const engine::Vec3 a = transform.InverseTransformPoint(from);
    const engine::Vec3 b = transform.InverseTransformPoint(to);
    // Both ends on one side of the plane z = 0 mean no crossing; the second test keeps the divisor
    // below away from zero.
    if ((a.z > 0.0f) == (b.z > 0.0f) || std::abs(a.z - b.z) < 1e-4f) return std::nullopt;
    // With a.z = 3 and b.z = -1, t is 0.75: the hit lies three quarters of the way to the target.
    const float t = a.z / (a.z - b.z);
    const engine::Vec3 hit = a + (b - a) * t;
    // The pane's own half size, with a margin for the hand's reach around its edge.
    if (std::abs(hit.x) > 1.8f || std::abs(hit.y) > 1.4f) return std::nullopt;
    // Steers inwards from the hit, at the pane's middle height: a hit at x = 1.5 gives 0.9, so one
    // in the margin still leads onto the glass.
    return transform.TransformPoint({hit.x * 0.6f, 0.0f, 0.0f});
}

}  // namespace

engine::Vec3 ReachPoint(const engine::Vec3& from, const engine::Vec3& target) {
    levels::LevelManager* manager = levels::LevelManager::Instance();
    levels::ControlPoint* point = manager ? manager->CurrentControlPoint() : nullptr;
    engine::SceneObject* content = point ? point->ContentRoot() : nullptr;
    if (!content) return target;
    std::vector<enemies::GlassWall*> walls;
    content->GetComponentsInChildren(walls);
    for (enemies::GlassWall* wall : walls) {
        engine::Collider* pane = wall->Pane();
        if (wall->IsShattered() || !pane) continue;
        // The first crossed pane in search order wins, not the one nearest to the hand.
        if (std::optional<engine::Vec3> crossing = Crossing(pane->Owner(), from, target)) return *crossing;
    }
    return target;
}

}  // namespace drive
