#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

enum class TextAlign : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Lays text out in a box: rich-text tags, word wrapping, alignment and shrinking to fit. Sizes in canvas units.
///
/// Tags: `<color=#rrggbb>` or `#rrggbbaa` ... `</color>`; `<size=80%>` or `<size=40>` ... `</size>`;
/// `<sprite=name>` (sprites/name, as tall as the text); `<link=id>` ... `</link>` (a clickable span);
/// `<br>` (a line break). Anything else in angle brackets is shown as it is.
class TextLayout final {
public:
    /// Inline sprites reach this far below the baseline, are this tall and keep this gap each side, in ems.
    static constexpr float kSpriteDrop = 0.2f;
    static constexpr float kSpriteHeight = 1.15f;
    static constexpr float kSpriteGap = 0.06f;

    struct Settings {
        float fontSize = 60;
        float minFontSize = 0;  ///< shrink to fit down to this size; 0 never shrinks
        bool wrap = true;
        bool rich = true;
        float lineSpacing = 1;  ///< times the font's line height
        TextAlign align = TextAlign::Center;
        bool operator==(const Settings&) const = default;
    };

    /// One glyph or inline sprite, placed: `pen` is its origin on the baseline, in the box's space.
    struct Placed {
        Vec2 pen{0};
        float size = 0;  ///< font size of this glyph
        char32_t character = 0;
        int16_t color = -1;  ///< index into Colors(), or -1 for the label's own colour
        int16_t link = -1;   ///< index into Links(), or -1
        Ref<Sprite> sprite;  ///< set for an inline sprite
    };
    struct LinkBox {
        int link;
        Rect box;
    };

    /// Reads the text and its tags. Keeps its buffers, so a label that changes allocates little.
    void SetText(std::string_view text, bool rich);
    /// Places the text in `box` (in the label's own space). Returns the font size used after shrinking.
    float Arrange(const Rect& box, const Settings& settings);
    /// The size the text takes at `fontSize`, wrapping at `width` (unbounded when wrap is off).
    Vec2 Measure(float fontSize, float width, const Settings& settings);

    const std::vector<Placed>& Glyphs() const { return _placed; }
    const std::vector<Color>& Colors() const { return _colors; }
    const std::vector<std::string>& Links() const { return _links; }
    const std::vector<LinkBox>& LinkBoxes() const { return _linkBoxes; }
    /// The link under a point of the box's space, or -1.
    int LinkAt(Vec2 point) const;
    /// The characters without tags; inline sprites are left out.
    std::string PlainText() const;

private:
    struct Item {
        char32_t character = 0;
        float scale = 1;     ///< of the font size, from <size>
        float absolute = 0;  ///< a font size in units from <size=N>, or 0
        int16_t color = -1;
        int16_t link = -1;
        Ref<Sprite> sprite;
    };
    struct Line {
        size_t begin = 0, end = 0;  ///< items
        float width = 0;
        float height = 0;
        float ascent = 0;
    };

    float SizeOf(const Item& item, float fontSize) const;
    float AdvanceOf(const Item& item, float fontSize, Font& font) const;
    void BreakLines(float fontSize, float width, const Settings& settings, Font& font);
    bool ParseTag(std::string_view tag, std::vector<float>& sizes, std::vector<int16_t>& colors,
                  std::vector<int16_t>& links);

    std::vector<Item> _items;
    std::vector<Color> _colors;
    std::vector<std::string> _links;
    std::vector<Line> _lines;
    std::vector<Placed> _placed;
    std::vector<LinkBox> _linkBoxes;
};

/// The next code point of UTF-8 text at `at`, which moves past it; U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view text, size_t& at);
void AppendUtf8(std::string& out, char32_t character);

}  // namespace engine
