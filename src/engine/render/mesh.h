#pragma once

#include "engine/camera/camera_view.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// One vertex as the GPU reads it. Colour multiplies the material's base colour; bones index a skeleton, and their
/// weights (0 to 255) add up to 255 on a skinned mesh. Part is the index of the mesh's range the vertex belongs to,
/// so that one draw can give each range its own material values.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    std::uint8_t color[4] = {255, 255, 255, 255};
    std::uint8_t bones[4] = {0, 0, 0, 0};
    std::uint8_t weights[4] = {255, 0, 0, 0};
    std::uint8_t part = 0;

    void SetColor(glm::vec4 rgba);
};

/// A range of a mesh's indices drawn with one material.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// Triangles on the CPU. Front faces wind so that cross(b - a, c - a) points out of the surface.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    /// Appends another mesh moved by `transform`, with its colour multiplied by `tint`.
    void Append(const MeshData& other, const glm::mat4& transform, glm::vec4 tint = glm::vec4(1.0f));
    Bounds ComputeBounds() const;
    std::size_t TriangleCount() const { return indices.size() / 3; }
};

/// Triangles on the GPU, drawn by the renderer. A static mesh keeps its triangles on the CPU until its first draw,
/// so content loads without a GPU context; a dynamic one uploads at once and needs the context.
class Mesh {
public:
    enum class Usage { Static, Dynamic };

    Mesh() = default;
    explicit Mesh(const MeshData& data, Usage usage = Usage::Static);
    ~Mesh();
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    /// Replaces the triangles. A dynamic mesh keeps its buffers while they are large enough, so a frame that
    /// re-uploads allocates nothing.
    void Upload(const MeshData& data);
    /// Uploads only the first `vertexCount` vertices and `indexCount` indices of `data`.
    void Upload(const MeshData& data, std::size_t vertexCount, std::size_t indexCount);

    std::uint32_t IndexCount() const { return _indexCount; }
    std::uint32_t VertexCount() const { return _vertexCount; }
    const Bounds& LocalBounds() const { return _bounds; }
    void SetLocalBounds(const Bounds& bounds) { _bounds = bounds; }
    /// The index ranges of each material, in material order; one range over everything by default.
    const std::vector<SubMesh>& SubMeshes() const { return _subMeshes; }
    void SetSubMeshes(std::vector<SubMesh> subMeshes) { _subMeshes = std::move(subMeshes); }
    /// A number no other mesh has, for sorting.
    std::uint32_t Id() const { return _id; }
    bool IsValid() const { return _vertexBuffer != 0 || _pending != nullptr; }
    /// Uploads a static mesh's triangles if that has not happened yet. Needs the context.
    void EnsureUploaded() const;

    /// The same shape in fewer triangles, with ranges for the same materials: the renderer draws it into the shadow
    /// map, and in view where the mesh is small on screen. The mesh itself when it has none.
    const Mesh& Coarse() const { return _coarse ? *_coarse : *this; }
    void SetCoarse(std::unique_ptr<Mesh> coarse) { _coarse = std::move(coarse); }

private:
    friend class Renderer;
    void Release();
    void CreateBuffers() const;
    void Send(const MeshData& data, std::size_t vertexCount, std::size_t indexCount) const;

    std::uint32_t _id = 0;
    mutable std::uint32_t _vertexBuffer = 0;
    mutable std::uint32_t _indexBuffer = 0;
    mutable std::uint32_t _vertexArray = 0;  ///< Made by the renderer on first draw.
    mutable std::size_t _vertexCapacity = 0;
    mutable std::size_t _indexCapacity = 0;
    mutable std::unique_ptr<MeshData> _pending;  ///< A static mesh's triangles until their first draw.
    std::uint32_t _vertexCount = 0;
    std::uint32_t _indexCount = 0;
    Usage _usage = Usage::Static;
    Bounds _bounds;
    std::vector<SubMesh> _subMeshes;
    std::unique_ptr<Mesh> _coarse;
};

}  // namespace engine
