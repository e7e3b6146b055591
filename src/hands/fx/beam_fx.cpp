/*
 * Keeps several kinds of beam stretched between two points, drawn as a line, particles or a helix.
 * A user calls SetStart before SetEnd, because SetEnd measures and aims from wherever the start
 * point is at that moment. Lengths are worked out in that call, apart from the straight beam's
 * texture scale, which is refreshed on update. Texture values reach a line through a property
 * block, so the code here does not write to the material.
 */
#include "hands/fx/beam_fx.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "hands/fx/level_tracking.h"
#include "hands/fx/particle_fx.h"

#include <cmath>
#include <stdexcept>

namespace hands {
namespace {

constexpr std::string_view kMainTexST = "_MainTex_ST";

// Only the x scale and x offset come from the material; y is forced to scale 1 and offset 0, so a
// scale of (3, 2) with offset (0.1, 0.4) becomes (3, 1, 0.1, 0).
engine::Vec4 ScaleOffsetOf(const engine::LineRenderer& line) {
    const engine::Material* material = line.GetMaterial();
    engine::Vec4 st = material ? material->GetVector(kMainTexST) : engine::Vec4(1, 1, 0, 0);
    return {st.x, 1, st.z, 0};
}

// Falls back to the renderer on the owner's own object and caches it. The OnCreate methods go
// through here, which is why later code uses _line unchecked.
engine::LineRenderer& LineOn(engine::Component& owner, engine::Ref<engine::LineRenderer>& line) {
    if (!line) line = owner.GetComponent<engine::LineRenderer>();
    if (!line) throw std::runtime_error(owner.Owner().Path() + ": " + owner.TypeName() + " needs a LineRenderer");
    return *line;
}

}  // namespace

// ---- Base ----

void BeamFX::Describe(engine::Fields& fields) {
    fields.Required("start", _start);
    fields.Required("end", _end);
    fields.Optional("endOffset", _endOffset);
}

engine::SceneObject& BeamFX::StartPoint() const {
    return *_start;
}

engine::SceneObject& BeamFX::EndPoint() const {
    return *_end;
}

void BeamFX::SetStart(const engine::Vec3& position) {
    _start->Transform().SetPosition(position);
}

void BeamFX::SetEnd(const engine::Vec3& position) {
    engine::Transform& start = _start->Transform();
    // With the start already facing a target 10 m away and an offset of 0.5, the end point lands
    // 9.5 m out.
    engine::Vec3 end = position - start.Forward() * _endOffset;
    _end->Transform().SetPosition(end);
    start.LookAt(end);
}

void BeamFX::Commission() {
    TrackLevelObject(*this);
    PooledObject::Commission();
}

void BeamFX::Decommission() {
    // The user and the level's cleanup may both return the same beam; the second call stops here.
    if (!IsCommissioned()) return;
    StopTrackingLevelObject(*this);
    PooledObject::Decommission();
}

// ---- Straight ----

void StraightBeamFX::Describe(engine::Fields& fields) {
    BeamFX::Describe(fields);
    fields.Optional("line", _line);
    fields.Optional("updateScale", _updateScale);
    fields.Optional("textureLengthScale", _textureLengthScale);
    fields.Optional("updateOffset", _updateOffset);
    fields.Optional("textureScrollSpeed", _textureScrollSpeed);
}

void StraightBeamFX::OnCreate() {
    engine::LineRenderer& line = LineOn(*this, _line);
    // SetStart and SetEnd write indices 0 and 1, so both points must exist first.
    line.SetPositionCount(2);
    if (_updateScale || _updateOffset) _scaleOffset = ScaleOffsetOf(line);
}

void StraightBeamFX::OnEnable() {
    foundation::StartUpdate(*this);
}

void StraightBeamFX::OnDisable() {
    foundation::StopUpdate(*this);
}

void StraightBeamFX::SetStart(const engine::Vec3& position) {
    _start->Transform().SetPosition(position);
    _line->SetPosition(0, position);
}

void StraightBeamFX::SetEnd(const engine::Vec3& position) {
    BeamFX::SetEnd(position);
    _line->SetPosition(1, position);
}

void StraightBeamFX::OnSystemUpdate(float deltaTime) {
    if (!_updateOffset && !_updateScale) return;
    // Measured to the pulled-back end point, not to the line's own tip: 9.5 m at 2 m per repeat
    // gives a scale of 4.75.
    if (_updateScale)
        _scaleOffset.x =
            glm::distance(_start->Transform().Position(), _end->Transform().Position()) / _textureLengthScale;
    if (_updateOffset) _scaleOffset.z -= _textureScrollSpeed * deltaTime;
    _properties.SetVector(kMainTexST, _scaleOffset);
    _line->SetPropertyBlock(_properties);
}

// ---- Particles ----

void ParticlesBeamFX::Describe(engine::Fields& fields) {
    BeamFX::Describe(fields);
    fields.Optional("particlesSetup", _particlesSetup);
}

void ParticlesBeamFX::SetEnd(const engine::Vec3& position) {
    BeamFX::SetEnd(position);
    if (ParticleGroupSetup* setup = _particlesSetup.TryGet())
        setup->SetDistance(glm::distance(_start->Transform().Position(), _end->Transform().Position()));
}

// ---- Spiral ----

void SpiralBeamFX::Describe(engine::Fields& fields) {
    BeamFX::Describe(fields);
    fields.Required("spiralLine", _spiralLine);
    fields.Optional("distanceError", _distanceError);
}

void SpiralBeamFX::SetEnd(const engine::Vec3& position) {
    BeamFX::SetEnd(position);
    float length = glm::distance(_start->Transform().Position(), position);
    // Compared with the length last drawn, so slow growth still adds up to a redraw: after drawing
    // 5 m with an error of 0.25, 5.2 is ignored and 5.3 is drawn.
    if (std::abs(_lastLength - length) <= _distanceError) return;
    _lastLength = length;
    _spiralLine->SetLength(length);
}

void SpiralLineDrawer::Describe(engine::Fields& fields) {
    fields.Optional("length", _length);
    fields.Optional("radius", _radius);
    fields.Optional("step", _step);
    fields.Optional("angleStep", _angleStep);
    fields.Optional("direction", _direction);
    fields.Optional("line", _line);
}

void SpiralLineDrawer::SetLength(float length) {
    _length = length;
    Draw();
}

void SpiralLineDrawer::Draw() {
    engine::LineRenderer& line = LineOn(*this, _line);
    // The quotient is single precision, as all game arithmetic, so 0.7 / 0.2 is the half 3.5 and rounds to 4.
    double count = std::abs(std::nearbyint(static_cast<double>(_length / _step)));
    auto points = static_cast<std::size_t>(count);
    line.SetPositionCount(points);
    // A length under half a step rounds to no points, which empties the line. The defaults give 5
    // / 0.2 = 25 points, the last one 24 steps or 4.8 m along.
    if (points == 0) return;
    // One sine and cosine serve the whole helix, as (a, b) is turned by the same angle on each
    // pass. Along Z with the defaults, the first points are (0.5, 0, 0) and about (0.453, 0.211,
    // 0.2).
    const float theta = _angleStep * 0.017453292f;
    const float cosTheta = std::cos(theta);
    const float sinTheta = std::sin(theta);
    float a = _radius;
    float b = 0;
    float axial = 0;
    for (std::size_t k = 0; k < points; ++k) {
        switch (_direction) {
            case Direction::X: line.SetPosition(k, {axial, a, b}); break;
            case Direction::Y: line.SetPosition(k, {a, axial, b}); break;
            case Direction::Z: line.SetPosition(k, {a, b, axial}); break;
        }
        axial += _step;
        // Held apart because the new b still needs the old a.
        float turnedA = a * cosTheta - b * sinTheta;
        b = b * cosTheta + a * sinTheta;
        a = turnedA;
    }
}

// A quarter turn takes +Y to +Z; the Y version takes +Z to +X, and the Z version +X to +Y.
engine::Vec3 SpiralLineDrawer::RotateAroundX(const engine::Vec3& p, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

engine::Vec3 SpiralLineDrawer::RotateAroundY(const engine::Vec3& p, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

engine::Vec3 SpiralLineDrawer::RotateAroundZ(const engine::Vec3& p, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// ---- Scrolling line ----

void LineFX::Describe(engine::Fields& fields) {
    fields.Optional("line", _line);
    fields.Optional("updateOffset", _updateOffset);
    fields.Optional("textureScrollSpeed", _textureScrollSpeed);
}

void LineFX::OnCreate() {
    // Starting from the material's values keeps its x scale while the offset scrolls.
    _scaleOffset = ScaleOffsetOf(LineOn(*this, _line));
}

void LineFX::OnSystemUpdate(float deltaTime) {
    if (!_updateOffset) return;
    _scaleOffset.z -= _textureScrollSpeed * deltaTime;
    _properties.SetVector(kMainTexST, _scaleOffset);
    _line->SetPropertyBlock(_properties);
}

}  // namespace hands
