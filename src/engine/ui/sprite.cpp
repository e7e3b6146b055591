/*
 * SVG text becomes a Sprite, and sprites become pixels packed into shared atlas pages. Load reads
 * a file and FromSvg checks its size, borders and drawing, but no atlas room is taken until Place
 * first meets the sprite. Place then allocates a block, rasterises at the current density, blits
 * the pixels and caches the result in the sprite. The cache is valid only while its generation
 * equals the atlas's, so whatever empties the pages must also raise the generation.
 */
#include "engine/ui/sprite.h"

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

constexpr int kPadding = 2;  ///< pixels between sprites, filled with their edges
constexpr int kWhiteSize = 4;

// The generation starts at 1 because a new sprite holds 0, and so is never mistaken for one
// already placed.
struct AtlasState {
    std::vector<SpriteAtlas::Page> pages;
    float density = 1;
    uint64_t generation = 1;
};

// Built on first use, so it is ready whatever the order of static initialisation.
AtlasState& State() {
    static AtlasState state;
    return state;
}

// The flag exists for its initialiser, which registers Reset during static initialisation.
const bool kRegistered = OnAppReset(&SpriteAtlas::Reset);

/// The value of an attribute of the root <svg> element, or "".
std::string RootAttribute(const std::string& svg, const char* name) {
    size_t start = svg.find("<svg");
    if (start == std::string::npos) return "";
    size_t end = svg.find('>', start);
    std::string_view root =
        std::string_view(svg).substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string_view key = name;
    // A match counts only as a whole name followed by an equals sign and a quote. Looking for
    // "width" in stroke-width="2" width="40" skips the first hit, which follows a hyphen, and
    // returns "40".
    for (size_t at = root.find(key); at != std::string_view::npos; at = root.find(key, at + 1)) {
        bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(root[at - 1]));
        size_t cursor = at + key.size();
        while (cursor < root.size() && std::isspace(static_cast<unsigned char>(root[cursor]))) ++cursor;
        if (!wordStart || cursor >= root.size() || root[cursor] != '=') continue;
        ++cursor;
        while (cursor < root.size() && std::isspace(static_cast<unsigned char>(root[cursor]))) ++cursor;
        if (cursor >= root.size() || (root[cursor] != '"' && root[cursor] != '\'')) continue;
        size_t close = root.find(root[cursor], cursor + 1);
        if (close == std::string_view::npos) return "";
        return std::string(root.substr(cursor + 1, close - cursor - 1));
    }
    return "";
}

// Accepts spaces, commas or both: "0 0,64 32" gives 0, 0, 64, 32. Text that is not a number adds
// nothing and raises no error, so callers judge the input by how many numbers came back.
std::vector<float> Numbers(const std::string& text) {
    std::vector<float> numbers;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        std::replace(word.begin(), word.end(), ',', ' ');
        std::istringstream part(word);
        float value;
        while (part >> value) numbers.push_back(value);
    }
    return numbers;
}

SpriteAtlas::Page NewPage(bool withWhite) {
    SpriteAtlas::Page page;
    page.pixels.assign(static_cast<size_t>(SpriteAtlas::kPageSize) * SpriteAtlas::kPageSize * 4, 0);
    // The whole page counts as changed, so its first upload also covers the cleared pixels.
    page.dirtyLow = 0;
    page.dirtyHigh = SpriteAtlas::kPageSize;
    if (withWhite) {
        for (int y = 0; y < kWhiteSize; ++y)
            std::fill_n(page.pixels.begin() + static_cast<ptrdiff_t>(y) * SpriteAtlas::kPageSize * 4, kWhiteSize * 4,
                        uint8_t{255});
        // The first shelf begins after the white block and its padding, at x = 6, so a first
        // sprite's own pixels start at x = 8.
        page.shelfX = kWhiteSize + kPadding;
        page.shelfHeight = kWhiteSize + kPadding;
    }
    return page;
}

/// Finds room for a block of `width` x `height` pixels with padding around it, on a shelf of some page.
bool Allocate(int width, int height, int& pageIndex, int& x, int& y) {
    AtlasState& state = State();
    // Padding lies on both sides: a 60x30 drawing takes 64x34.
    int needX = width + 2 * kPadding, needY = height + 2 * kPadding;
    if (needX > SpriteAtlas::kPageSize || needY > SpriteAtlas::kPageSize) return false;
    // The first page with room wins, and a new one is added only when all existing pages refuse. A
    // fresh page without the white block accepts any size that passed the check above, so the loop
    // ends.
    for (size_t i = 0;; ++i) {
        if (i == state.pages.size()) {
            if (state.pages.size() >= static_cast<size_t>(kUiSpritePages)) return false;
            state.pages.push_back(NewPage(i == 0));
        }
        SpriteAtlas::Page& page = state.pages[i];
        // The open shelf is too narrow for the block, so it is closed and the next one starts at
        // its top edge.
        if (page.shelfX + needX > SpriteAtlas::kPageSize) {
            page.shelfY += page.shelfHeight;
            page.shelfX = 0;
            page.shelfHeight = 0;
        }
        if (page.shelfY + needY > SpriteAtlas::kPageSize) continue;
        pageIndex = static_cast<int>(i);
        x = page.shelfX + kPadding;
        y = page.shelfY + kPadding;
        page.shelfX += needX;
        // The open shelf is the topmost one, so a taller block can still raise it without touching
        // others.
        page.shelfHeight = std::max(page.shelfHeight, needY);
        return true;
    }
}

/// Copies straight RGBA rows (top down) into a page (bottom up), premultiplied, with the edges repeated into the
/// padding so that filtering at the border never reaches a neighbour.
void Blit(SpriteAtlas::Page& page, const std::vector<uint8_t>& rgba, int width, int height, int x, int y) {
    auto source = [&](int sx, int sy) {
        // Clamping makes padding coordinates read the nearest edge pixel, and the row is flipped:
        // for a height of 10, sy = 0 and sy = -2 both read source row 9.
        sx = std::clamp(sx, 0, width - 1);
        sy = std::clamp(sy, 0, height - 1);
        return &rgba[(static_cast<size_t>(height - 1 - sy) * width + sx) * 4];
    };
    for (int row = -kPadding; row < height + kPadding; ++row) {
        // Needs x and y at least kPadding from the page's edges, as Allocate returns them;
        // otherwise the padding would be written outside the page or into the neighbouring row.
        uint8_t* out = &page.pixels[(static_cast<size_t>(y + row) * SpriteAtlas::kPageSize + x - kPadding) * 4];
        for (int column = -kPadding; column < width + kPadding; ++column, out += 4) {
            const uint8_t* in = source(column, row);
            unsigned alpha = in[3];
            // Adding 127 rounds to nearest: 200 at alpha 128 becomes 100, and alpha 255 leaves the
            // value as it was.
            out[0] = static_cast<uint8_t>((in[0] * alpha + 127) / 255);
            out[1] = static_cast<uint8_t>((in[1] * alpha + 127) / 255);
            out[2] = static_cast<uint8_t>((in[2] * alpha + 127) / 255);
            out[3] = static_cast<uint8_t>(alpha);
        }
    }
    // Low at or above high means nothing is pending, so the range starts afresh. Otherwise it
    // grows to hold both: [10, 20) and [50, 60) become [10, 60).
    if (page.dirtyLow >= page.dirtyHigh) {
        page.dirtyLow = y - kPadding;
        page.dirtyHigh = y + height + kPadding;
    } else {
        page.dirtyLow = std::min(page.dirtyLow, y - kPadding);
        page.dirtyHigh = std::max(page.dirtyHigh, y + height + kPadding);
    }
}

}  // namespace

std::unique_ptr<Sprite> Sprite::FromSvg(std::string svg, const std::string& file) {
    auto sprite = std::make_unique<Sprite>();
    std::vector<float> width = Numbers(RootAttribute(svg, "width"));
    std::vector<float> height = Numbers(RootAttribute(svg, "height"));
    std::vector<float> viewBox = Numbers(RootAttribute(svg, "viewBox"));
    if (width.size() == 1 && height.size() == 1)
        sprite->_size = {width[0], height[0]};
    else if (viewBox.size() == 4)
        sprite->_size = {viewBox[2], viewBox[3]};
    // Written as a negation so that NaN fails along with zero and negative sizes. Later code
    // divides by both sides.
    if (!(sprite->_size.x > 0 && sprite->_size.y > 0))
        throw ContentError(file, "", "", "an SVG sprite needs a width and a height (or a viewBox) on its root");

    std::string sliceText = RootAttribute(svg, "data-slice");
    std::vector<float> slice = Numbers(sliceText);
    if (slice.size() == 1) {
        sprite->_border = Vec4(slice[0]);
    } else if (slice.size() == 4) {
        sprite->_border = {slice[3], slice[2], slice[1], slice[0]};  // top right bottom left -> left bottom right top
    } else if (!sliceText.empty()) {
        throw ContentError(file, "", "data-slice", "expected one number, or four: top right bottom left");
    }
    // Opposite borders may meet but not overlap: on a width of 40, left 20 and right 20 pass.
    if (sprite->_border.x + sprite->_border.z > sprite->_size.x ||
        sprite->_border.y + sprite->_border.w > sprite->_size.y || glm::any(glm::lessThan(sprite->_border, Vec4(0))))
        throw ContentError(file, "", "data-slice", "the borders do not fit inside the sprite");

    // Moved only after the last attribute is read, and before Rasterise, which draws from the
    // stored text.
    sprite->_svg = std::move(svg);
    // A trial drawing with a longer side of 16 pixels proves that the SVG can be read and tells
    // whether it is opaque. A 200x50 sprite is sampled at 16x4, and rounding up keeps a very thin
    // one at least a pixel wide.
    Vec2 small = glm::ceil(sprite->_size / std::max(sprite->_size.x, sprite->_size.y) * 16.0f);
    std::vector<uint8_t> sample = sprite->Rasterise(static_cast<int>(small.x), static_cast<int>(small.y));
    if (sample.empty()) throw ContentError(file, "", "", "the SVG drawing cannot be read");
    sprite->_opaque = true;
    for (size_t i = 3; i < sample.size(); i += 4) sprite->_opaque = sprite->_opaque && sample[i] == 255;
    return sprite;
}

std::unique_ptr<Asset> Sprite::Load(const std::filesystem::path& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(path + ".svg", "", "", "cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return FromSvg(text.str(), path + ".svg");
}

std::vector<uint8_t> Sprite::Rasterise(int width, int height) const {
    std::vector<uint8_t> pixels;
    // The stream reads the stored text in place and is closed here, since the SVG loader leaves it
    // open.
    SDL_RWops* stream = SDL_RWFromConstMem(_svg.data(), static_cast<int>(_svg.size()));
    if (!stream) return pixels;
    SDL_Surface* drawn = IMG_LoadSizedSVG_RW(stream, width, height);
    SDL_RWclose(stream);
    if (!drawn) return pixels;
    // This format fixes the byte order as R, G, B, A on every platform, which the copying below
    // and Blit rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return pixels;
    // The drawing keeps its aspect, so it may come out a pixel short of the size asked for: repeat its edge.
    if (rgba->w > 0 && rgba->h > 0) {
        pixels.resize(static_cast<size_t>(width) * height * 4);
        for (int row = 0; row < height; ++row) {
            // Rows are stepped by pitch because a surface may pad them. If 16x4 was asked for and
            // 16x3 came back, row 3 repeats row 2.
            const auto* in = static_cast<const uint8_t*>(rgba->pixels) +
                             static_cast<ptrdiff_t>(std::min(row, rgba->h - 1)) * rgba->pitch;
            for (int column = 0; column < width; ++column)
                std::memcpy(&pixels[(static_cast<size_t>(row) * width + column) * 4],
                            in + static_cast<ptrdiff_t>(std::min(column, rgba->w - 1)) * 4, 4);
        }
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

AtlasPlace SpriteAtlas::Place(const Sprite* sprite) {
    AtlasState& state = State();
    if (!sprite) {
        if (state.pages.empty()) state.pages.push_back(NewPage(true));
        float texel = 1.0f / kPageSize;
        // The corners lie one texel inside the 4x4 white block, so filtering reads white only.
        return {UiTexture::Page0, Vec2(1.0f * texel), Vec2((kWhiteSize - 1) * texel)};
    }
    if (sprite->_atlasGeneration == state.generation) return sprite->_place;

    auto& placed = const_cast<Sprite&>(*sprite);
    // The generation and the white fallback are stored before anything can fail. A sprite that
    // does not fit or cannot be drawn therefore stays white and logs once per generation, not on
    // each draw.
    placed._atlasGeneration = state.generation;
    placed._place = Place(nullptr);
    // Rounded up to whole pixels: 33 units at density 1.5 give 50 pixels.
    int width = std::max(1, static_cast<int>(std::ceil(sprite->_size.x * state.density)));
    int height = std::max(1, static_cast<int>(std::ceil(sprite->_size.y * state.density)));
    int page = 0, x = 0, y = 0;
    if (!Allocate(width, height, page, x, y)) {
        Log::Error("The sprite atlas is full: '{}' ({}x{} pixels) is drawn white", sprite->Path(), width, height);
        return placed._place;
    }
    std::vector<uint8_t> pixels = sprite->Rasterise(width, height);
    if (pixels.empty()) {
        Log::Error("Sprite '{}' could not be drawn at {}x{}", sprite->Path(), width, height);
        return placed._place;
    }
    Blit(state.pages[static_cast<size_t>(page)], pixels, width, height, x, y);
    float texel = 1.0f / kPageSize;
    // The page index is cast directly, so the UiTexture values of the pages must equal their
    // indices.
    placed._place = {static_cast<UiTexture>(page), Vec2(x, y) * texel, Vec2(x + width, y + height) * texel};
    return placed._place;
}

void SpriteAtlas::SetDensity(float density) {
    AtlasState& state = State();
    // Rejects zero, negative and NaN densities, and ignores changes under 0.001, which would
    // otherwise discard all the pages for no visible gain.
    if (!(density > 0) || std::abs(density - state.density) < 1e-3f) return;
    state.density = density;
    state.pages.clear();
    ++state.generation;
}

float SpriteAtlas::Density() {
    return State().density;
}

int SpriteAtlas::PageCount() {
    return static_cast<int>(State().pages.size());
}

// The reference points into the page list, so do not keep it across Place, SetDensity or Reset.
SpriteAtlas::Page& SpriteAtlas::PageAt(int index) {
    return CheckedAt(State().pages, index, "atlas page");
}

uint64_t SpriteAtlas::Generation() {
    return State().generation;
}

void SpriteAtlas::Reset() {
    AtlasState& state = State();
    state.pages.clear();
    state.density = 1;
    // Raised rather than set back to 1, so places cached before the reset cannot look current
    // again.
    ++state.generation;
}

}  // namespace engine
