/*
 * Caches a curve through the children's world positions and rebuilds it on request when the child
 * count or a child's transform revision differs from those noted at the last build.
 */
#include "engine/spline/spline.h"

#include "engine/scene/scene_object.h"

namespace engine {

const SplineCurve& Spline::Curve() const {
    const auto& children = Owner().Children();
    bool stale = !_built || children.size() != _revisions.size();
    // Asking for a revision also works out a dirty pose, so a move of the spline or an ancestor
    // shows up here too.
    for (size_t i = 0; !stale && i < children.size(); ++i) stale = children[i]->Transform().Revision() != _revisions[i];
    if (!stale) return _curve;

    _scratch.clear();
    _revisions.clear();
    for (const auto& child : children) {
        _scratch.push_back(child->Transform().Position());
        _revisions.push_back(child->Transform().Revision());
    }
    _curve.SetKnots(_scratch);
    _built = true;
    return _curve;
}

int Spline::KnotCount() const {
    return static_cast<int>(Owner().Children().size());
}

SceneObject& Spline::Knot(int index) const {
    return *CheckedAt(Owner().Children(), index, "knot");
}

int Spline::IndexOf(const SceneObject& knot) const {
    const auto& children = Owner().Children();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == &knot) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
