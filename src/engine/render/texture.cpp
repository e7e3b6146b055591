/*
 * Holds an image as RGBA bytes until its first use and as an OpenGL texture from then on. Load and
 * the constructor touch only main memory; Handle makes the upload, so its first call needs a
 * current GL context. Each object owns its GL texture, and moving hands that ownership over.
 */
#include "engine/render/texture.h"

#include "engine/render/display.h"
#include "engine/render/gl.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <vector>

namespace engine {

Texture::Texture(glm::ivec2 size, std::span<const std::uint8_t> pixels, Wrap wrap) : _size(size), _wrap(wrap) {
    // Four bytes per pixel are needed, so 2x2 takes 16; bytes beyond that are ignored. Widening
    // before the multiplication keeps large sizes from overflowing int.
    if (size.x <= 0 || size.y <= 0 || pixels.size() < std::size_t(size.x) * std::size_t(size.y) * 4)
        throw GraphicsError(fmt::format("Texture: {} bytes cannot fill {}x{} pixels", pixels.size(), size.x, size.y));
    _pixels.assign(pixels.begin(), pixels.begin() + std::ptrdiff_t(std::size_t(size.x) * std::size_t(size.y) * 4));
}

std::uint32_t Texture::Handle() const {
    if (_handle || _pixels.empty()) return _handle;
    glm::ivec2 size = _size;
    glGenTextures(1, &_handle);
    glBindTexture(GL_TEXTURE_2D, _handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint mode = _wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
    // Swapping with an empty vector gives the memory back, which clear() would not. Later calls
    // return the stored handle.
    std::vector<std::uint8_t>().swap(_pixels);
    return _handle;
}

Texture::~Texture() {
    if (_handle) glDeleteTextures(1, &_handle);
}

Texture::Texture(Texture&& other) noexcept {
    *this = std::move(other);
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        // The texture held so far has to be deleted before its handle is overwritten, or nothing
        // could free it.
        if (_handle) glDeleteTextures(1, &_handle);
        _handle = std::exchange(other._handle, 0);
        _size = std::exchange(other._size, glm::ivec2(0));
        _wrap = other._wrap;
        _pixels = std::move(other._pixels);
    }
    return *this;
}

Texture Texture::Load(const std::filesystem::path& path, glm::ivec2 svgSize, Wrap wrap) {
    SDL_Surface* loaded = nullptr;
    // svgSize matters only here; other formats keep their own dimensions. A file that cannot be
    // opened leaves `loaded` null and ends in the throw below.
    if (path.extension() == ".svg") {
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (file) loaded = IMG_LoadSizedSVG_RW(file, svgSize.x, svgSize.y);
        if (file) SDL_RWclose(file);
    } else {
        loaded = IMG_Load(path.c_str());
    }
    if (!loaded) throw GraphicsError(fmt::format("{}: cannot read the image: {}", path.string(), IMG_GetError()));
    // On a little-endian machine this format lies in memory as R, G, B, A, the order Handle
    // uploads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw GraphicsError(fmt::format("{}: cannot convert the image: {}", path.string(), SDL_GetError()));
    std::vector<std::uint8_t> pixels(std::size_t(rgba->w) * std::size_t(rgba->h) * 4);
    // Copies row by row because the surface's pitch may include padding, while the texture expects
    // rows packed tightly.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(pixels.data() + std::size_t(row) * std::size_t(rgba->w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(row) * std::size_t(rgba->pitch),
                    std::size_t(rgba->w) * 4);
    glm::ivec2 size{rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    return Texture(size, pixels, wrap);
}

}  // namespace engine
