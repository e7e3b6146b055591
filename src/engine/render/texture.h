#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

/// An RGBA image on the GPU, sampled with linear filtering and mipmaps. Its pixels wait on the CPU until the first
/// draw that samples it, so content loads without a GPU context.
class Texture {
public:
    enum class Wrap { Repeat, Clamp };

    Texture() = default;
    /// `pixels` holds width x height RGBA bytes, top row first.
    Texture(glm::ivec2 size, std::span<const std::uint8_t> pixels, Wrap wrap = Wrap::Repeat);
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Reads a PNG, or an SVG drawn at `svgSize`. Throws GraphicsError naming the file.
    static Texture Load(const std::filesystem::path& path, glm::ivec2 svgSize = {256, 256}, Wrap wrap = Wrap::Repeat);

    glm::ivec2 Size() const { return _size; }
    /// The GL texture, uploaded now if need be. Needs the context.
    std::uint32_t Handle() const;

private:
    mutable std::uint32_t _handle = 0;
    glm::ivec2 _size{0};
    Wrap _wrap = Wrap::Repeat;
    mutable std::vector<std::uint8_t> _pixels;
};

}  // namespace engine
