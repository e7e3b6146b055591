#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Clips its object's children to its rectangle, for drawing and for touches. On an upright rectangle the cut is
/// made on the triangles and costs no batch; a turned one falls back to the stencil.
class RectMask final : public Component {
public:
    void Describe(Fields& fields) override;
};

/// Shows its object's children only where its own graphic covers (through the stencil), and takes touches for
/// them only inside its rectangle. The graphic itself shows when `showGraphic` is set.
class Mask final : public Component {
public:
    void Describe(Fields& fields) override;
    bool ShowGraphic() const { return _showGraphic; }

private:
    bool _showGraphic = true;
};

}  // namespace engine
