/*
 * Draws a model as one draw call for each of its material ranges, with property overrides for the
 * whole renderer and for single ranges. Setting a model comes first: it sizes the material and
 * override lists that the later calls index, and binds the scene objects that stand in for the
 * skeleton's bones. Each submit then reads those bones' current transforms, so whatever moves them
 * poses the mesh, and rebuilds the skin matrices and world bounds from them.
 */
#include "engine/render/model_renderer.h"

#include "engine/content/fields.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

void ModelRenderer::Describe(Fields& fields) {
    fields.Required("model", _modelAsset);
    fields.Optional("materials", _materialAssets);
    fields.Optional("castShadows", _castShadows);
}

// A model set before creation wins over the one from content. SetModel has to run before the loop,
// because it refills the materials with the model's own and would undo the replacements. An entry
// that doesn't resolve leaves the model's material, and entries past the last range are ignored.
void ModelRenderer::OnCreate() {
    if (!_model && _modelAsset) SetModel(_modelAsset->Shared());
    for (std::size_t i = 0; i < _materialAssets.size() && i < _materials.size(); ++i)
        if (const MaterialAsset* asset = _materialAssets[i].TryGet()) _materials[i] = asset->Shared();
}

// Drops material replacements and per-index overrides, since their indices belong to the old
// model's ranges; the block for the whole renderer stays.
void ModelRenderer::SetModel(std::shared_ptr<const Model> model) {
    _model = std::move(model);
    ResetMaterials();
    _bones.clear();
    if (_model && _model->GetSkeleton()) BindBones();
}

void ModelRenderer::ResetMaterials() {
    _materials.clear();
    if (_model) _materials = _model->Materials();
    _perMaterial.assign(_materials.size(), PropertyBlock{});
    // These point into _perMaterial, so both lists must be rebuilt together; resizing one alone
    // could leave dangling pointers.
    _perMaterialPointers.assign(_materials.size(), nullptr);
}

void ModelRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    if (!_model) return;
    const std::vector<std::shared_ptr<Material>>& own = _model->Materials();
    // A null entry falls back to the model's own material, just as a missing one does, so no slot
    // ends up null through this call.
    for (std::size_t i = 0; i < _materials.size(); ++i)
        _materials[i] = i < materials.size() && materials[i] ? materials[i] : own[i];
}

void ModelRenderer::SetPropertyBlock(const PropertyBlock& block, std::size_t materialIndex) {
    if (materialIndex >= _perMaterial.size()) return;
    _perMaterial[materialIndex] = block;
    // An empty block becomes a null pointer, so the renderer sees no override for that index.
    _perMaterialPointers[materialIndex] = block.IsEmpty() ? nullptr : &_perMaterial[materialIndex];
}

void ModelRenderer::GetPropertyBlock(PropertyBlock& out, std::size_t materialIndex) const {
    out = materialIndex < _perMaterial.size() ? _perMaterial[materialIndex] : PropertyBlock{};
}

// Fills _bones in skeleton order. An object that already exists keeps its pose; only a created one
// gets the bind pose.
void ModelRenderer::BindBones() {
    const Skeleton& skeleton = *_model->GetSkeleton();
    _bones.assign(skeleton.BoneCount(), nullptr);
    _skin.assign(skeleton.BoneCount(), glm::mat4(1.0f));
    for (std::size_t i = 0; i < skeleton.BoneCount(); ++i) {
        const std::string& name = skeleton.BoneName(int(i));
        SceneObject* bone = Owner().FindDeep(name, true);
        if (!bone) {
            int parent = skeleton.Parent(int(i));
            // The parent is looked up among the bones bound so far, so a parent must have a lower
            // index than its children. A root, or a bone whose parent isn't bound, goes under the
            // owner.
            SceneObject* under = parent >= 0 ? _bones[std::size_t(parent)].TryGet() : &Owner();
            bone = &SceneObject::Create(name, under ? *under : Owner());
            const BoneTransform& bind = skeleton.BindLocal(int(i));
            bone->Transform().SetLocalPose(bind.position, bind.rotation);
            bone->Transform().SetLocalScale(bind.scale);
        }
        _bones[i] = bone;
    }
}

bool ModelRenderer::Submit(Renderer& renderer) {
    if (!_model) return false;
    const glm::mat4& world = Transform().LocalToWorld();
    const glm::mat4 drawn = DrawMatrix();
    DrawParams params;
    params.properties = _block.IsEmpty() ? nullptr : &_block;
    params.perMaterial = _perMaterialPointers;
    params.castShadows = _castShadows;
    // Declared outside the branch because params keeps its address until the draws below are done.
    Bounds bounds;
    if (const Skeleton* skeleton = _model->GetSkeleton()) {
        // Bones may be carried far from the object, as a ragdoll's are, so the box follows the bones.
        glm::mat4 toModel = glm::inverse(world);
        for (std::size_t i = 0; i < _bones.size(); ++i) {
            const SceneObject* bone = _bones[i].TryGet();
            // A bone object that is gone falls back to its bind pose, so the rest of the mesh
            // still draws.
            glm::mat4 boneModel = bone ? toModel * bone->Transform().LocalToWorld() : skeleton->BindModel(int(i));
            // The inverse bind takes a vertex from model space into the bone's space, and
            // boneModel brings it back to where the bone is now.
            _skin[i] = boneModel * skeleton->InverseBind(int(i));
            bounds.Encapsulate(glm::vec3(drawn * boneModel[3]));
        }
        glm::vec3 size = _model->LocalBounds().max - _model->LocalBounds().min;
        // The box so far holds only the joints' origins, so it grows by 0.3 of the model's longest
        // side: a 0.6 by 1.8 by 0.3 model gives 0.54 on every side.
        float reach = glm::max(size.x, glm::max(size.y, size.z)) * 0.3f;
        bounds.min -= reach;
        bounds.max += reach;
        params.skin = _skin;
        params.worldBounds = &bounds;
    }
    bool visible = false;
    // The |= doesn't short-circuit, so each range is drawn even after an earlier one was visible.
    for (std::size_t i = 0; i < _materials.size(); ++i)
        visible |= renderer.Draw(_model->GetMesh(), *_materials[i], drawn, params, int(i));
    return visible;
}

}  // namespace engine
