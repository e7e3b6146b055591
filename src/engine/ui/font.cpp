/*
 * Measures glyphs with SDL_ttf and turns them, on first use, into signed distance fields packed
 * into one atlas. Find caches a character's metrics, and Image has Render add the picture when it
 * is first wanted. Render draws the glyph large, measures distances to its edge from both sides,
 * averages them down and writes the result to a free place, widening the range of changed rows.
 * Advance and Image fall back to '?' for characters the font lacks, while Has reports them as
 * missing.
 */
#include "engine/ui/font.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

/// Glyphs are measured and rasterised at this many pixels per em, then reduced to the field's resolution.
constexpr int kDrawEm = Font::kFieldEm * 2;
// Works out at 128 / 64 = 2, so one field pixel averages 2 x 2 drawn samples.
constexpr int kDrawScale = kDrawEm / Font::kFieldEm;
// Pixels left empty between neighbouring fields, so that blended sampling at the rim of one does
// not pick up the next.
constexpr int kAtlasPadding = 1;

std::filesystem::path FindFontFile() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    std::vector<std::filesystem::path> starts;
    // Where /proc/self/exe cannot be read, the search runs from the working folder alone.
    if (!error) starts.push_back(executable.parent_path());
    starts.push_back(std::filesystem::current_path(error));
    for (const std::filesystem::path& start : starts)
        for (std::filesystem::path dir = start; !dir.empty(); dir = dir.parent_path()) {
            std::filesystem::path candidate = dir / "fonts" / "Quicksand-Bold.ttf";
            if (std::filesystem::exists(candidate, error)) return candidate;
            // The root is its own parent, so without this check the loop would never end.
            if (dir == dir.parent_path()) break;
        }
    return {};
}

// Finite on purpose: the difference of two infinities in DistanceLine would be NaN.
constexpr double kFar = 1e20;

/// Squared distances to the nearest seed along one line, where `in` is 0 at seeds and kFar elsewhere
/// (Felzenszwalb and Huttenlocher's lower envelope of parabolas).
void DistanceLine(const double* in, double* out, int count, int* hull, double* bounds) {
    // hull[0..k] holds the samples whose parabolas form the envelope so far, and hull[i] is lowest
    // from bounds[i] to bounds[i + 1]. That takes room for count entries in hull and count + 1 in
    // bounds.
    int k = 0;
    hull[0] = 0;
    bounds[0] = -std::numeric_limits<double>::infinity();
    bounds[1] = std::numeric_limits<double>::infinity();
    for (int q = 1; q < count; ++q) {
        double s;
        for (;;) {
            int p = hull[k];
            // Where the parabolas of q and p cross. For seeds at 0 and 4 this is (16 - 0) / 8 = 2,
            // so samples up to 2 belong to the first seed and later ones to the second.
            s = ((in[q] + static_cast<double>(q) * q) - (in[p] + static_cast<double>(p) * p)) / (2.0 * (q - p));
            // A crossing at or before the start of p's stretch means q hides p completely, so p is
            // dropped. The infinite first bound stops this before k goes below 0.
            if (s > bounds[k]) break;
            --k;
        }
        ++k;
        hull[k] = q;
        bounds[k] = s;
        bounds[k + 1] = std::numeric_limits<double>::infinity();
    }
    // The bounds ascend, so k only moves forward and the pass stays linear in count.
    k = 0;
    for (int q = 0; q < count; ++q) {
        while (bounds[k + 1] < q) ++k;
        int p = hull[k];
        out[q] = static_cast<double>(q - p) * (q - p) + in[p];
    }
}

/// Squared distance of every sample to the nearest sample where `seed` is set.
std::vector<double> DistanceField(const std::vector<uint8_t>& seed, int width, int height) {
    std::vector<double> field(seed.size());
    for (size_t i = 0; i < seed.size(); ++i) field[i] = seed[i] ? 0.0 : kFar;
    int longest = std::max(width, height);
    std::vector<double> line(longest), result(longest), bounds(longest + 1);
    std::vector<int> hull(longest);
    // Squared distance splits into a vertical and a horizontal part, so columns and then rows give
    // the exact result. For a seed 3 across and 4 down, the columns leave 16 in the seed's column
    // and the rows add 9, making 25.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) line[y] = field[static_cast<size_t>(y) * width + x];
        DistanceLine(line.data(), result.data(), height, hull.data(), bounds.data());
        for (int y = 0; y < height; ++y) field[static_cast<size_t>(y) * width + x] = result[y];
    }
    for (int y = 0; y < height; ++y) {
        double* row = &field[static_cast<size_t>(y) * width];
        DistanceLine(row, result.data(), width, hull.data(), bounds.data());
        // Copied back afterwards because DistanceLine still reads its input while it writes its
        // output.
        std::copy_n(result.data(), width, row);
    }
    return field;
}

}  // namespace

std::filesystem::path Font::FindFile() {
    return FindFontFile();
}

Font& Font::Default() {
    // Stays null when anything below throws, so the next call tries again.
    static std::unique_ptr<Font> font;
    if (!font) {
        if (!TTF_WasInit() && TTF_Init() != 0)
            throw std::runtime_error(std::string("The font library did not start: ") + TTF_GetError());
        std::filesystem::path file = FindFontFile();
        if (file.empty()) throw std::runtime_error("fonts/Quicksand-Bold.ttf was not found beside the program");
        TTF_Font* opened = TTF_OpenFont(file.c_str(), kDrawEm);
        if (!opened) throw std::runtime_error("Cannot open " + file.string() + ": " + TTF_GetError());
        // Hinting would bend outlines to the pixel grid of the drawing size, while the field is
        // shown at other sizes.
        TTF_SetFontHinting(opened, TTF_HINTING_NONE);
        font.reset(new Font(opened));
    }
    return *font;
}

// Takes over the opened font, which the destructor closes.
Font::Font(void* font) : _font(font) {
    auto* ttf = static_cast<TTF_Font*>(_font);
    _ascent = static_cast<float>(TTF_FontAscent(ttf)) / kDrawEm;
    // SDL_ttf gives the descent as a negative number; here it is a positive distance below the
    // baseline.
    _descent = static_cast<float>(-TTF_FontDescent(ttf)) / kDrawEm;
    _lineHeight = static_cast<float>(TTF_FontLineSkip(ttf)) / kDrawEm;
    _atlas.pixels.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    // Marks all rows as changed, so the renderer's first copy covers the blank atlas too.
    _atlas.dirtyHigh = kAtlasSize;
}

Font::~Font() {
    TTF_CloseFont(static_cast<TTF_Font*>(_font));
}

// The reference stays valid as more characters are added, because an unordered_map does not move
// its elements when it grows. Missing characters are cached as well.
Font::Glyph& Font::Find(char32_t character) {
    Glyph* glyph;
    bool known;
    if (character < 128) {
        glyph = &_ascii[character];
        known = _asciiKnown[character];
        _asciiKnown[character] = true;
    } else {
        auto [found, added] = _others.try_emplace(character);
        glyph = &found->second;
        known = !added;
    }
    if (!known) {
        auto* ttf = static_cast<TTF_Font*>(_font);
        glyph->provided = TTF_GlyphIsProvided32(ttf, character) != 0;
        int minX, maxX, minY, maxY, advance = 0;
        if (glyph->provided && TTF_GlyphMetrics32(ttf, character, &minX, &maxX, &minY, &maxY, &advance) == 0)
            glyph->advance = static_cast<float>(advance) / kDrawEm;
    }
    return *glyph;
}

bool Font::Has(char32_t character) {
    return Find(character).provided;
}

float Font::Advance(char32_t character) {
    Glyph& glyph = Find(character);
    // Excluding '?' itself ends the recursion for a font that lacks it; its advance is then 0.
    if (!glyph.provided && character != U'?') return Advance(U'?');
    return glyph.advance;
}

const Font::GlyphImage& Font::Image(char32_t character) {
    Glyph& glyph = Find(character);
    if (!glyph.provided && character != U'?') return Image(U'?');
    if (!glyph.imaged) {
        // Set before rendering, so a blank or failed glyph stays empty and is not tried again.
        glyph.imaged = true;
        Render(character, glyph);
    }
    return glyph.image;
}

void Font::Render(char32_t character, Glyph& glyph) {
    auto* ttf = static_cast<TTF_Font*>(_font);
    int minX, maxX, minY, maxY, advance;
    if (TTF_GlyphMetrics32(ttf, character, &minX, &maxX, &minY, &maxY, &advance) != 0 || maxX <= minX || maxY <= minY)
        return;
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(ttf, character, SDL_Color{255, 255, 255, 255});
    if (!drawn) return;
    // This format puts alpha in the top byte of each 32-bit pixel, which the shifts by 24 below
    // rely on.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (!surface) return;

    // The surface's left edge is the pen, or the glyph's left bearing when that reaches behind the pen; its top row
    // is the ascent line.
    int penX = -std::min(0, minX);
    int ascent = TTF_FontAscent(ttf);
    // Starts inside out, so high is still below low if no pixel reaches half coverage.
    int low = surface->w, high = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) >= 128) {
                low = std::min(low, x);
                high = std::max(high, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (high < low) {
        SDL_FreeSurface(surface);
        return;
    }

    // The field covers the glyph's box and the spread around it, at the drawing resolution first.
    int pad = kFieldSpread * kDrawScale;
    // Rounded up to whole 2 x 2 blocks for the averaging below. A glyph 61 wide with 20 of padding
    // on both sides makes 101, which becomes 102, or 51 field pixels.
    int width = (high - low + 1 + 2 * pad + kDrawScale - 1) / kDrawScale * kDrawScale;
    int height = (bottom - top + 1 + 2 * pad + kDrawScale - 1) / kDrawScale * kDrawScale;
    int originX = low - pad, originY = top - pad;
    // The starting values make samples beyond the drawn surface count as outside.
    std::vector<uint8_t> inside(static_cast<size_t>(width) * height, 0), outside(inside.size(), 1);
    for (int y = 0; y < height; ++y) {
        int sy = originY + y;
        if (sy < 0 || sy >= surface->h) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<ptrdiff_t>(sy) * surface->pitch);
        for (int x = 0; x < width; ++x) {
            int sx = originX + x;
            if (sx < 0 || sx >= surface->w) continue;
            bool in = (row[sx] >> 24) >= 128;
            inside[static_cast<size_t>(y) * width + x] = in;
            outside[static_cast<size_t>(y) * width + x] = !in;
        }
    }
    SDL_FreeSurface(surface);
    std::vector<double> toInside = DistanceField(inside, width, height);
    std::vector<double> toOutside = DistanceField(outside, width, height);

    int fieldWidth = width / kDrawScale, fieldHeight = height / kDrawScale;
    Atlas& atlas = _atlas;
    // Fields fill a shelf from left to right; one that does not fit opens a new shelf above the
    // tallest field of the last.
    if (atlas.shelfX + fieldWidth + kAtlasPadding > kAtlasSize) {
        atlas.shelfY += atlas.shelfHeight;
        atlas.shelfX = 0;
        atlas.shelfHeight = 0;
    }
    if (atlas.shelfY + fieldHeight + kAtlasPadding > kAtlasSize) {
        Log::Error("The glyph atlas is full; U+{:04X} is left out", static_cast<uint32_t>(character));
        // The glyph is already marked as imaged, so this is logged once per character, and the
        // text keeps a gap as wide as its advance.
        return;
    }
    int atlasX = atlas.shelfX + kAtlasPadding, atlasY = atlas.shelfY + kAtlasPadding;
    atlas.shelfX += fieldWidth + kAtlasPadding;
    atlas.shelfHeight = std::max(atlas.shelfHeight, fieldHeight + kAtlasPadding);

    for (int fy = 0; fy < fieldHeight; ++fy) {
        // Field rows run top down; atlas rows bottom up.
        uint8_t* out = &atlas.pixels[static_cast<size_t>(atlasY + fieldHeight - 1 - fy) * kAtlasSize + atlasX];
        for (int fx = 0; fx < fieldWidth; ++fx) {
            double sum = 0;
            for (int dy = 0; dy < kDrawScale; ++dy)
                for (int dx = 0; dx < kDrawScale; ++dx) {
                    size_t i = static_cast<size_t>(fy * kDrawScale + dy) * width + fx * kDrawScale + dx;
                    // One of the two distances is zero for any sample, so the difference is
                    // positive inside and negative outside.
                    sum += std::sqrt(toOutside[i]) - std::sqrt(toInside[i]);
                }
            // Field pixels, positive inside; sampled where the glyph is, the far value never survives the clamp.
            double distance = sum / (kDrawScale * kDrawScale) / kDrawScale;
            // The edge maps to 128, 10 pixels inside to 255 and 10 outside to 1. At 5 inside,
            // 191.5 is stored as 191.
            float value = 128.0f + static_cast<float>(distance) * 127.0f / kFieldSpread;
            out[fx] = static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
        }
    }
    // An empty range is replaced instead of widened, or its old bounds would drag in unchanged
    // rows.
    if (atlas.dirtyLow >= atlas.dirtyHigh) {
        atlas.dirtyLow = atlasY;
        atlas.dirtyHigh = atlasY + fieldHeight;
    } else {
        atlas.dirtyLow = std::min(atlas.dirtyLow, atlasY);
        atlas.dirtyHigh = std::max(atlas.dirtyHigh, atlasY + fieldHeight);
    }

    float texel = 1.0f / kAtlasSize;
    glyph.image.empty = false;
    // Surface rows count down from the ascent line, and ems count up from the baseline. With an
    // ascent of 120, originY 10 and height 130, the bottom lies at 120 - 140 = -20 pixels, about
    // -0.156 em.
    glyph.image.min = Vec2(static_cast<float>(originX - penX), static_cast<float>(ascent - (originY + height))) /
                      static_cast<float>(kDrawEm);
    glyph.image.max = glyph.image.min + Vec2(width, height) / static_cast<float>(kDrawEm);
    glyph.image.uvMin = Vec2(atlasX, atlasY) * texel;
    glyph.image.uvMax = Vec2(atlasX + fieldWidth, atlasY + fieldHeight) * texel;
}

}  // namespace engine
