#pragma once

#include "engine/content/asset.h"
#include "engine/render/model.h"

#include <memory>

namespace engine {

/// A model of the game's content, "models/NAME", from content/models/NAME.json.
class ModelAsset final : public Asset {
public:
    const Model& Get() const { return *_model; }
    const std::shared_ptr<const Model>& Shared() const { return _model; }

private:
    friend struct RenderLoaders;
    std::shared_ptr<const Model> _model;
};

/// A material of the game's content, "models/materials/NAME", shared by every renderer that names it.
class MaterialAsset final : public Asset {
public:
    Material& Get() const { return *_material; }
    const std::shared_ptr<Material>& Shared() const { return _material; }

private:
    friend struct RenderLoaders;
    std::shared_ptr<Material> _material;
};

}  // namespace engine
