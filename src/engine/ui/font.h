#pragma once

#include <filesystem>

#include "engine/core/math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// The UI's typeface, Quicksand Bold, from the fonts folder beside the program. Metrics are in ems; glyphs are
/// drawn from a signed distance field, so one atlas serves every size, outline and shadow.
class Font final {
public:
    /// Pixels per em in the distance-field atlas.
    static constexpr int kFieldEm = 64;
    /// How far the field reaches beyond a glyph's edge, in atlas pixels: outlines and soft shadows stay within it.
    static constexpr int kFieldSpread = 10;
    static constexpr int kAtlasSize = 2048;

    /// The font, opened on first use. Throws std::runtime_error when its file is missing.
    static Font& Default();
    /// The font's file, searched for upward from the program's folder and then the working folder; empty if none.
    static std::filesystem::path FindFile();
    ~Font();

    /// Above and below the baseline, and from one baseline to the next, in ems.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineHeight() const { return _lineHeight; }
    /// Pen advance in ems; characters the font lacks advance as '?'.
    float Advance(char32_t character);
    bool Has(char32_t character);

    /// A glyph's place in the distance-field atlas and its quad around the pen at the baseline, in ems.
    struct GlyphImage {
        bool empty = true;
        Vec2 min{0}, max{0};
        Vec2 uvMin{0}, uvMax{0};
    };
    /// The glyph's image, computed and placed in the atlas on first use.
    const GlyphImage& Image(char32_t character);

    /// Atlas pixels, one byte each (128 is the edge), rows bottom up; rows [dirtyLow, dirtyHigh) changed since the
    /// renderer last took them.
    struct Atlas {
        std::vector<uint8_t> pixels;
        int dirtyLow = 0;
        int dirtyHigh = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        uint64_t generation = 1;  ///< grows when the atlas is emptied
    };
    Atlas& GlyphAtlas() { return _atlas; }

    /// Distance-field units (0 to 1, 0.5 at the edge) per em of distance at a given size; outline widths are
    /// converted with it.
    static float FieldPerEm() { return static_cast<float>(kFieldEm) / (2.0f * kFieldSpread); }

private:
    Font(void* font);
    struct Glyph {
        float advance = 0;
        bool provided = false;
        bool imaged = false;
        GlyphImage image;
    };
    Glyph& Find(char32_t character);
    void Render(char32_t character, Glyph& glyph);

    void* _font;  ///< TTF_Font at the large size glyphs are measured and drawn at
    float _ascent = 0, _descent = 0, _lineHeight = 0;
    std::array<Glyph, 128> _ascii{};
    std::array<bool, 128> _asciiKnown{};
    std::unordered_map<char32_t, Glyph> _others;
    Atlas _atlas;
};

}  // namespace engine
