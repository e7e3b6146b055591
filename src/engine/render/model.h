#pragma once

#include "engine/content/fields.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/skeleton.h"
#include "engine/render/texture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class RenderAssets;

/// A shape built from the modelling vocabulary: one mesh with a range of triangles for each material, and, for a
/// skinned model, the skeleton its vertices are weighted to.
class Model {
public:
    /// Builds a model from the JSON text of a model file; `source` names it in errors. Throws ContentError.
    static std::shared_ptr<Model> Parse(std::string_view json, const std::string& source, RenderAssets& assets);

    const std::string& Source() const { return _source; }
    const Mesh& GetMesh() const { return _mesh; }
    /// One material for each of the mesh's ranges, in order of first use in the file.
    const std::vector<std::shared_ptr<Material>>& Materials() const { return _materials; }
    /// The index of a material by its name in the file, or -1.
    int FindMaterial(std::string_view name) const;
    /// The skeleton of a skinned model; none for a rigid one.
    const Skeleton* GetSkeleton() const { return _skeleton ? &*_skeleton : nullptr; }
    /// In model space; a skinned model's bounds leave room for its limbs to move.
    const Bounds& LocalBounds() const { return _bounds; }
    std::size_t TriangleCount() const { return _mesh.IndexCount() / 3; }

private:
    std::string _source;
    Mesh _mesh;
    std::vector<std::shared_ptr<Material>> _materials;
    std::optional<Skeleton> _skeleton;
    Bounds _bounds;
};

/// Loads models, materials and textures by path under the content folder, each once: the same path gives the
/// same object. Needs the GPU context.
class RenderAssets {
public:
    explicit RenderAssets(std::filesystem::path contentRoot);

    const std::filesystem::path& ContentRoot() const { return _root; }
    /// `path` is relative to the content folder, such as "models/crate.json".
    std::shared_ptr<const Model> LoadModel(const std::string& path);
    std::shared_ptr<Material> LoadMaterial(const std::string& path);
    /// A PNG or SVG file, or one of the built-in "builtin:white", "builtin:dot" (a soft round spot),
    /// "builtin:spark" (a four-pointed star), "builtin:stripes" (soft bands along u, for beams), "builtin:tiles"
    /// (two by two rounded tiles in two shades), "builtin:pill" (a capsule twice as wide as high) and
    /// "builtin:disc", both with soft edges.
    std::shared_ptr<const Texture> LoadTexture(const std::string& path);
    /// Builds a material from the JSON object text of a material; `source` names it in errors.
    std::shared_ptr<Material> ParseMaterial(std::string_view json, const std::string& source);

private:
    friend class Model;
    std::string ReadText(const std::string& path) const;

    std::filesystem::path _root;
    std::unordered_map<std::string, std::shared_ptr<const Model>> _models;
    std::unordered_map<std::string, std::shared_ptr<Material>> _materials;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> _textures;
};

/// Rotation of Euler angles in degrees, applied Z, then X, then Y.
glm::quat EulerDegrees(glm::vec3 degrees);

}  // namespace engine
