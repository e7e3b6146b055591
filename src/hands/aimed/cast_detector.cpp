/*
 * Fills a caller's buffer with the colliders that a swept or a resting sphere meets in the physics
 * world. Both queries read the object's transform at the moment of the call and keep nothing
 * between calls, so a moved or turned object takes effect at the next one.
 */
#include "hands/aimed/cast_detector.h"

#include "engine/content/fields.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace hands {

void CastDetector::Describe(engine::Fields& fields) {
    fields.Optional("layers", _layers);
    fields.Optional("maxDistance", _maxDistance);
}

void SphereCastDetector::Describe(engine::Fields& fields) {
    // Without the base call the layers and the distance would keep their defaults, whatever the
    // content says.
    CastDetector::Describe(fields);
    fields.Optional("radius", _radius);
}

int SphereCastDetector::Detect(std::span<engine::RaycastHit> hits) {
    engine::QueryFilter filter;
    filter.layers = _layers;
    const engine::Transform& transform = Transform();
    // The distance is that of the sphere's centre: with radius 1 and distance 10 its surface
    // reaches 11 m ahead.
    return engine::Physics::World().SphereCast(transform.Position(), _radius, transform.Forward(), _maxDistance, hits,
                                               filter);
}

void OverlapDetector::Describe(engine::Fields& fields) {
    fields.Optional("layers", _layers);
}

void SphereOverlapDetector::Describe(engine::Fields& fields) {
    OverlapDetector::Describe(fields);
    fields.Optional("radius", _radius);
}

int SphereOverlapDetector::Detect(std::span<engine::OverlapHit> hits) {
    engine::QueryFilter filter;
    filter.layers = _layers;
    return engine::Physics::World().OverlapSphere(Transform().Position(), _radius, hits, filter);
}

}  // namespace hands
