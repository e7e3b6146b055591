/*
 * Fills a line or tube from content fields, takes its material from the asset on creation, and
 * hands the shape to the renderer on each Submit.
 */
#include "engine/render/line_renderer.h"

#include "engine/content/fields.h"
#include "engine/render/renderer.h"

namespace engine {

void LineRenderer::Describe(Fields& fields) {
    fields.Required("material", _materialAsset);
    fields.Optional("positions", _line.points);
    fields.Optional("startWidth", _line.startWidth);
    fields.Optional("endWidth", _line.endWidth);
    fields.Optional("colorGradient", _line.colorGradient);
    fields.Optional("textureMode", _line.textureMode);
    fields.Optional("useWorldSpace", _line.worldSpace);
}

void LineRenderer::OnCreate() {
    // A material set before creation wins over the one named in the content.
    if (!_material && _materialAsset) _material = _materialAsset->Shared();
}

bool LineRenderer::Submit(Renderer& renderer) {
    if (!_material) return false;
    // Refreshed on each Submit, since SetMaterial or a moved object may have changed them since
    // the last one.
    _line.material = _material.get();
    _line.transform = Transform().LocalToWorld();
    return renderer.Draw(_line);
}

void TubeRenderer::Describe(Fields& fields) {
    fields.Required("material", _materialAsset);
    fields.Optional("points", _tube.points);
    fields.Optional("radius", _radius);
    fields.Optional("endRadius", _endRadius);
    fields.Optional("sides", _tube.shape.sides);
    fields.Optional("caps", _tube.shape.caps);
    fields.Optional("smoothing", _tube.smoothing);
}

void TubeRenderer::OnCreate() {
    if (!_material && _materialAsset) _material = _materialAsset->Shared();
    _tube.shape.startRadius = _radius;
    // A negative end radius means the tube keeps its start radius: radius 0.07 with the default -1
    // gives 0.07 at both ends.
    _tube.shape.endRadius = _endRadius >= 0.0f ? _endRadius : _radius;
}

bool TubeRenderer::Submit(Renderer& renderer) {
    if (!_material) return false;
    _tube.material = _material.get();
    return renderer.Draw(_tube);
}

}  // namespace engine
