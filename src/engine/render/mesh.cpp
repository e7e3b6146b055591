/*
 * Builds triangle lists on the CPU and keeps their OpenGL buffers. MeshData gathers vertices and
 * indices; Upload records counts, bounds and index ranges, then either stores a CPU copy in
 * `_pending` (static) or goes straight through CreateBuffers and Send (dynamic). EnsureUploaded
 * later takes a static mesh through the same two steps, and Release frees whatever exists. The GL
 * calls need a current context.
 */
#include "engine/render/mesh.h"

#include "engine/render/gl.h"

#include <atomic>

namespace engine {

namespace {

// Starts at 1 because an id of 0 marks a mesh that has had no upload yet.
std::atomic<std::uint32_t> nextMeshId{1};

std::uint8_t ToByte(float value) {
    // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps
    // the cast in range.
    return std::uint8_t(glm::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void Vertex::SetColor(glm::vec4 rgba) {
    for (int i = 0; i < 4; ++i) color[i] = ToByte(rgba[i]);
}

void MeshData::Append(const MeshData& other, const glm::mat4& transform, glm::vec4 tint) {
    auto base = std::uint32_t(vertices.size());
    // The inverse transpose keeps normals perpendicular to the surface when the scale differs per
    // axis.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (Vertex vertex : other.vertices) {
        vertex.position = glm::vec3(transform * glm::vec4(vertex.position, 1.0f));
        glm::vec3 normal = normalMatrix * vertex.normal;
        float length = glm::length(normal);
        // A length of zero or NaN, as a flattening transform can give, fails the test and falls
        // back to up.
        vertex.normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
        for (int i = 0; i < 4; ++i) vertex.color[i] = ToByte(vertex.color[i] / 255.0f * tint[i]);
        vertices.push_back(vertex);
    }
    // A mirroring transform would turn triangles inside out, so their last two corners are
    // swapped: 0, 1, 2 under a scale of (-1, 1, 1) goes in as 0, 2, 1 plus `base`. Leftover
    // indices short of a triangle are dropped.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

Bounds MeshData::ComputeBounds() const {
    Bounds bounds;
    for (const Vertex& vertex : vertices) bounds.Encapsulate(vertex.position);
    return bounds;
}

Mesh::Mesh(const MeshData& data, Usage usage) : _id(nextMeshId++), _usage(usage) {
    Upload(data);
}

Mesh::~Mesh() {
    Release();
}

Mesh::Mesh(Mesh&& other) noexcept {
    *this = std::move(other);
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this == &other) return *this;
    // Frees the buffers held here before their names are overwritten; exchanging the source's
    // names for 0 keeps its destructor from deleting them.
    Release();
    _id = other._id;
    _vertexBuffer = std::exchange(other._vertexBuffer, 0);
    _indexBuffer = std::exchange(other._indexBuffer, 0);
    _vertexArray = std::exchange(other._vertexArray, 0);
    _vertexCapacity = other._vertexCapacity;
    _indexCapacity = other._indexCapacity;
    _pending = std::move(other._pending);
    _vertexCount = other._vertexCount;
    _indexCount = other._indexCount;
    _usage = other._usage;
    _bounds = other._bounds;
    _subMeshes = std::move(other._subMeshes);
    _coarse = std::move(other._coarse);
    return *this;
}

void Mesh::Release() {
    if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    _vertexArray = _vertexBuffer = _indexBuffer = 0;
    _pending.reset();
}

void Mesh::CreateBuffers() const {
    if (_vertexBuffer) return;
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
}

void Mesh::EnsureUploaded() const {
    if (!_pending) return;
    // Taking the data out first makes later calls return at once, and the CPU copy is freed on
    // return.
    std::unique_ptr<MeshData> data = std::move(_pending);
    CreateBuffers();
    Send(*data, data->vertices.size(), data->indices.size());
}

void Mesh::Upload(const MeshData& data) {
    Upload(data, data.vertices.size(), data.indices.size());
}

void Mesh::Upload(const MeshData& data, std::size_t vertexCount, std::size_t indexCount) {
    if (_id == 0) _id = nextMeshId++;
    _vertexCount = std::uint32_t(vertexCount);
    _indexCount = std::uint32_t(indexCount);
    _bounds = Bounds{};
    for (std::size_t i = 0; i < vertexCount; ++i) _bounds.Encapsulate(data.vertices[i].position);
    // A static upload goes back to one range over everything, so SetSubMeshes has to come after
    // it.
    if (_usage == Usage::Static || _subMeshes.size() != 1)
        _subMeshes.assign(1, SubMesh{0, _indexCount});
    else
        _subMeshes[0].indexCount = _indexCount;
    if (_usage == Usage::Static) {
        auto pending = std::make_unique<MeshData>();
        pending->vertices.assign(data.vertices.begin(), data.vertices.begin() + std::ptrdiff_t(vertexCount));
        pending->indices.assign(data.indices.begin(), data.indices.begin() + std::ptrdiff_t(indexCount));
        _pending = std::move(pending);
        return;
    }
    CreateBuffers();
    Send(data, vertexCount, indexCount);
}

void Mesh::Send(const MeshData& data, std::size_t vertexCount, std::size_t indexCount) const {
    GLenum usage = _usage == Usage::Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    if (vertexCount > _vertexCapacity || _usage == Usage::Static) {
        // Doubling spares a slowly growing mesh a reallocation per upload: at capacity 100, a
        // request for 120 allocates 200 and one for 250 allocates 250.
        _vertexCapacity = _usage == Usage::Dynamic ? glm::max(vertexCount, _vertexCapacity * 2) : vertexCount;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertexCapacity * sizeof(Vertex)), nullptr, usage);
    }
    if (vertexCount)
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertexCount * sizeof(Vertex)), data.vertices.data());
    // The index buffer binding belongs to the vertex array; with none bound this changes no draw state.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    if (indexCount > _indexCapacity || _usage == Usage::Static) {
        _indexCapacity = _usage == Usage::Dynamic ? glm::max(indexCount, _indexCapacity * 2) : indexCount;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_indexCapacity * sizeof(std::uint32_t)), nullptr, usage);
    }
    if (indexCount)
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indexCount * sizeof(std::uint32_t)),
                        data.indices.data());
}

}  // namespace engine
