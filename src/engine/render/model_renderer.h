#pragma once

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/model_asset.h"
#include "engine/render/renderable.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Transform;

/// Draws a model at its object. A skinned model follows bone objects under its object, found by the bones' names;
/// missing ones are made at the bind pose when the renderer is created, so the animator and the ragdoll move them.
/// Content: {"model": "models/figure", "materials": ["models/materials/glass"], "castShadows": true}.
class ModelRenderer final : public Renderable {
public:
    void Describe(Fields& fields) override;

    const Model* GetModel() const { return _model.get(); }
    void SetModel(std::shared_ptr<const Model> model);

    /// The materials drawn, one for each of the model's ranges; a renderer starts with the model's own.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    /// Replaces the materials; a shorter list keeps the model's own for the ranges past its end.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::size_t MaterialCount() const { return _materials.size(); }

    /// Overrides for every material of this renderer.
    void SetPropertyBlock(const PropertyBlock& block) { _block = block; }
    void GetPropertyBlock(PropertyBlock& out) const { out = _block; }
    /// Overrides for one material index; ignored past the last index.
    void SetPropertyBlock(const PropertyBlock& block, std::size_t materialIndex);
    void GetPropertyBlock(PropertyBlock& out, std::size_t materialIndex) const;
    bool HasPropertyBlock() const { return !_block.IsEmpty(); }

    bool CastShadows() const { return _castShadows; }
    void SetCastShadows(bool cast) { _castShadows = cast; }

    /// The bone objects a skinned model follows, in the skeleton's order.
    const std::vector<Ref<SceneObject>>& Bones() const { return _bones; }

    bool Submit(Renderer& renderer) override;

protected:
    void OnCreate() override;

private:
    void BindBones();
    void ResetMaterials();

    std::shared_ptr<const Model> _model;
    Ref<ModelAsset> _modelAsset;
    std::vector<Ref<MaterialAsset>> _materialAssets;
    std::vector<std::shared_ptr<Material>> _materials;
    PropertyBlock _block;
    std::vector<PropertyBlock> _perMaterial;
    std::vector<const PropertyBlock*> _perMaterialPointers;
    std::vector<Ref<SceneObject>> _bones;
    std::vector<glm::mat4> _skin;
    bool _castShadows = true;
};

}  // namespace engine
