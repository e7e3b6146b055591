/*
 * Two scene components that wrap a LineMesh and a TubeMesh, so that lines and tubes can be
 * described in content and changed from code. Their setters write straight into the wrapped shape
 * or the material pointer, and Submit passes the shape to the renderer. Creation comes between
 * loading the fields and the first draw: it picks the material and, for tubes, the radii.
 */
#pragma once

#include "engine/render/line_mesh.h"
#include "engine/render/model_asset.h"
#include "engine/render/renderable.h"

namespace engine {

/// A line through points, drawn as a strip facing the camera; points are in world space or in its object's.
/// Content: {"material": "models/materials/beam_glow", "positions": [[0, 0, 0], [0, 0, 5]], "startWidth": 0.2}.
class LineRenderer final : public Renderable {
public:
    void Describe(Fields& fields) override;

    std::size_t PositionCount() const { return _line.points.size(); }
    void SetPositionCount(std::size_t count) { _line.SetPositionCount(count); }
    /// Throws std::out_of_range past the last point.
    void SetPosition(std::size_t index, glm::vec3 position) { _line.SetPosition(index, position); }
    glm::vec3 GetPosition(std::size_t index) const { return _line.GetPosition(index); }
    void SetPositions(std::span<const glm::vec3> positions) { _line.points.assign(positions.begin(), positions.end()); }

    float StartWidth() const { return _line.startWidth; }
    float EndWidth() const { return _line.endWidth; }
    void SetWidth(float start, float end) {
        _line.startWidth = start;
        _line.endWidth = end;
    }
    // The live list, open to change in place; the keys run from 0 at the line's start to 1 at its
    // end.
    std::vector<ColorKey>& ColorGradient() { return _line.colorGradient; }
    bool UseWorldSpace() const { return _line.worldSpace; }
    void SetUseWorldSpace(bool world) { _line.worldSpace = world; }

    Material* GetMaterial() const { return _material.get(); }
    // Shares ownership, so the material lives as long as this component uses it. Null makes Submit
    // return false and the line is not drawn.
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    // Copies the block and replaces the earlier one whole; later changes to the caller's block
    // have no effect here.
    void SetPropertyBlock(const PropertyBlock& block) { _line.properties = block; }
    void GetPropertyBlock(PropertyBlock& out) const { out = _line.properties; }

    bool Submit(Renderer& renderer) override;

protected:
    void OnCreate() override;

private:
    LineMesh _line;
    Ref<MaterialAsset> _materialAsset;
    std::shared_ptr<Material> _material;
};

/// A smooth round tube through points in world space, for ropes and beams.
/// Content: {"material": "models/materials/rope", "radius": 0.07, "sides": 8}.
class TubeRenderer final : public Renderable {
public:
    void Describe(Fields& fields) override;

    std::vector<glm::vec3>& Points() { return _tube.points; }
    // OnCreate writes the start and end radius from the content fields, so radii set here before
    // creation are lost.
    TubeShape& Shape() { return _tube.shape; }
    int Smoothing() const { return _tube.smoothing; }
    void SetSmoothing(int pointsPerSpan) { _tube.smoothing = pointsPerSpan; }
    Material* GetMaterial() const { return _material.get(); }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    void SetPropertyBlock(const PropertyBlock& block) { _tube.properties = block; }

    bool Submit(Renderer& renderer) override;

protected:
    void OnCreate() override;

private:
    TubeMesh _tube;
    Ref<MaterialAsset> _materialAsset;
    std::shared_ptr<Material> _material;
    float _radius = 0.1f;
    // Below zero follows _radius; zero is a real value and brings the tube to a point.
    float _endRadius = -1.0f;
};

}  // namespace engine
