#pragma once

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

#include <span>

namespace engine {
class Transform;
}

namespace hands {

/// Finds what lies along a cast in front of its object, into a buffer its caller owns. The cast starts at the
/// object's world position and runs along its forward axis.
class CastDetector : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Writes at most `hits.size()` hits and returns how many it wrote; entries beyond that are stale.
    virtual int Detect(std::span<engine::RaycastHit> hits) = 0;

    /// Origin and direction of the cast.
    engine::Transform& CastTransform() const { return Transform(); }
    /// Metres.
    float MaxDistance() const { return _maxDistance; }
    engine::LayerMask Layers() const { return _layers; }

protected:
    engine::LayerMask _layers = engine::kAllLayers;
    float _maxDistance = 10;
};

/// A sphere swept along the forward axis; what it overlaps at its start counts, at distance 0.
class SphereCastDetector final : public CastDetector {
public:
    void Describe(engine::Fields& fields) override;
    int Detect(std::span<engine::RaycastHit> hits) override;
    /// Metres.
    float Radius() const { return _radius; }

private:
    float _radius = 1;
};

/// Finds the colliders that overlap an area about its object, into a buffer its caller owns.
class OverlapDetector : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// Writes at most `hits.size()` colliders and returns how many it wrote.
    virtual int Detect(std::span<engine::OverlapHit> hits) = 0;

protected:
    engine::LayerMask _layers = engine::kAllLayers;
};

/// A sphere about the object's world position.
class SphereOverlapDetector final : public OverlapDetector {
public:
    void Describe(engine::Fields& fields) override;
    int Detect(std::span<engine::OverlapHit> hits) override;

private:
    float _radius = 1;  ///< Metres.
};

}  // namespace hands
