#pragma once

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "foundation/pooling.h"
#include "foundation/update_system.h"

namespace engine {
class LineRenderer;
class SceneObject;
}  // namespace engine

namespace hands {

class ParticleGroupSetup;
class SpiralLineDrawer;

/// An effect between a start and an end point. Callers only move the two points; each kind draws the beam its own
/// way. Pooled beams have no lifetime: their user decommissions them, or the level's cleanup takes them back.
class BeamFX : public foundation::PooledObject {
public:
    void Describe(engine::Fields& fields) override;

    /// World position of the start point.
    virtual void SetStart(const engine::Vec3& position);
    /// The end point goes to `position` pulled back by the end offset along the start's forward axis as it was
    /// before this call; the start then turns to face the end point.
    virtual void SetEnd(const engine::Vec3& position);

    engine::SceneObject& StartPoint() const;
    engine::SceneObject& EndPoint() const;
    /// Metres.
    float EndOffset() const { return _endOffset; }

    void Commission() override;
    void Decommission() override;

protected:
    engine::Ref<engine::SceneObject> _start;
    engine::Ref<engine::SceneObject> _end;
    float _endOffset = 0.5f;
};

/// A two-point line whose texture can stretch with the beam's length and scroll.
class StraightBeamFX final : public BeamFX, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    /// The start point and the line's first point; the start keeps its facing.
    void SetStart(const engine::Vec3& position) override;
    /// The base's end, and the line's second point at `position` itself.
    void SetEnd(const engine::Vec3& position) override;
    /// The texture's scale (x, y) and offset (z, w) last given to the line.
    const engine::Vec4& ScaleOffset() const { return _scaleOffset; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSystemUpdate(float deltaTime) override;

    engine::Ref<engine::LineRenderer> _line;
    bool _updateScale = false;
    float _textureLengthScale = 1;  ///< Metres of beam per texture repeat.
    bool _updateOffset = false;
    float _textureScrollSpeed = 0;  ///< Texture lengths a second.
    engine::PropertyBlock _properties;
    engine::Vec4 _scaleOffset{1, 1, 0, 0};
};

/// Particles that travel from start to end: their lifetime is fitted to the beam's length.
class ParticlesBeamFX final : public BeamFX {
public:
    void Describe(engine::Fields& fields) override;
    void SetEnd(const engine::Vec3& position) override;

private:
    engine::Ref<ParticleGroupSetup> _particlesSetup;
};

/// A helix from start to end, redrawn when the length changes by more than the allowed error.
class SpiralBeamFX final : public BeamFX {
public:
    void Describe(engine::Fields& fields) override;
    void SetEnd(const engine::Vec3& position) override;
    /// Metres, as last drawn.
    float LastLength() const { return _lastLength; }

private:
    engine::Ref<SpiralLineDrawer> _spiralLine;
    float _distanceError = 0.25f;  ///< Metres.
    float _lastLength = 0;
};

/// Writes a helix into the line renderer on its object, in the line's own space.
class SpiralLineDrawer final : public engine::Component {
public:
    enum class Direction : int32_t { X = 0, Y = 1, Z = 2 };

    void Describe(engine::Fields& fields) override;
    float Length() const { return _length; }
    void SetLengthOnly(float length) { _length = length; }
    /// Sets the length and draws.
    void SetLength(float length);
    /// round-half-even(length / step) points, each a step further along the axis and turned by the angle step.
    void Draw();

    /// Turns a point about one axis; radians.
    static engine::Vec3 RotateAroundX(const engine::Vec3& point, float angle);
    static engine::Vec3 RotateAroundY(const engine::Vec3& point, float angle);
    static engine::Vec3 RotateAroundZ(const engine::Vec3& point, float angle);

private:
    float _length = 5;      ///< Metres along the axis.
    float _radius = 0.5f;   ///< Metres.
    float _step = 0.2f;     ///< Metres between points along the axis.
    float _angleStep = 25;  ///< Degrees between points.
    Direction _direction = Direction::Z;
    engine::Ref<engine::LineRenderer> _line;
};

/// Scrolls the texture of any line.
class LineFX final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override { foundation::StartUpdate(*this); }
    void OnDisable() override { foundation::StopUpdate(*this); }
    void OnSystemUpdate(float deltaTime) override;

    engine::Ref<engine::LineRenderer> _line;
    bool _updateOffset = true;
    float _textureScrollSpeed = 5;  ///< Texture lengths a second.
    engine::PropertyBlock _properties;
    engine::Vec4 _scaleOffset{1, 1, 0, 0};
};

}  // namespace hands

LONGARM_ENUM(hands::SpiralLineDrawer::Direction, "X", "Y", "Z");
