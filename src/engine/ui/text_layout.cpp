/*
 * Turns a tagged UTF-8 string into placed glyphs, sprites and link boxes. SetText parses the
 * string once into items that carry their size, colour and link. Measure and Arrange then break
 * those items into lines at a given font size, and Arrange goes on to place them. Both overwrite
 * the same lines, so these belong to whichever call came last. SetText leaves the earlier
 * placement alone, so Arrange has to follow it before the glyphs and LinkAt match the new text,
 * while PlainText needs only SetText.
 */
#include "engine/ui/text_layout.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

bool IsSpace(char32_t character) {
    return character == U' ' || character == U'\t';
}

// Takes `#` and six or eight hex digits; one stray character fails the whole value, and `color` is
// then left untouched.
bool ParseHex(std::string_view text, Color& color) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    // With eight digits the lowest byte is the alpha: `#ff000080` gives red ff0000 with alpha 128
    // / 255, about 0.5.
    color = text.size() == 7 ? Color::Hex(value) : Color::Hex(value >> 8, static_cast<float>(value & 0xff) / 255.0f);
    return true;
}

/// The value of `name=value`, `name="value"` or ` name="value"` forms; empty when the tag is not `name`.
bool TagValue(std::string_view tag, std::string_view name, std::string_view& value) {
    if (tag.substr(0, name.size()) != name) return false;
    std::string_view rest = tag.substr(name.size());
    // The name must end here, so `sizes=3` is not taken for `size`. After a space, whatever stands
    // before the equals sign is skipped: `sprite name=coin` yields `coin` for the name `sprite`.
    if (rest.empty() || (rest[0] != '=' && rest[0] != ' ')) return false;
    size_t equals = rest.find('=');
    if (equals == std::string_view::npos) return false;
    rest = rest.substr(equals + 1);
    // Quotes go only as a matching pair; a single one stays part of the value.
    if (rest.size() >= 2 && (rest.front() == '"' || rest.front() == '\'') && rest.back() == rest.front())
        rest = rest.substr(1, rest.size() - 2);
    value = rest;
    return !value.empty();
}

}  // namespace

// Needs `at` to be inside the text, since the first byte is read unchecked. It moves on by at
// least one byte even for broken input, so a loop over the text ends.
char32_t NextCodePoint(std::string_view text, size_t& at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t first = byte(at++);
    if (first < 0x80) return first;
    // How many continuation bytes should follow; -1 marks a continuation byte with no lead byte
    // before it.
    int extra = first >= 0xf0 ? 3 : first >= 0xe0 ? 2 : first >= 0xc0 ? 1 : -1;
    if (extra < 0) return 0xfffd;
    // The shift leaves just the payload bits of the lead byte: 0x1f, 0x0f or 0x07. For C3 A9 that
    // is 3, then 3 << 6 | 0x29 gives U+00E9.
    char32_t code = first & (0x3f >> extra);
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed, so it is decoded afresh by the next
        // call.
        if (at >= text.size() || (byte(at) & 0xc0) != 0x80) return 0xfffd;
        code = (code << 6) | (byte(at++) & 0x3f);
    }
    return code;
}

// The reverse of NextCodePoint, picking the shortest form that holds the value: U+20AC becomes E2
// 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// Handles the text between two angle brackets. The three vectors are stacks whose last entry is in
// force and whose first is the default. False means the tag is unknown or malformed; nothing has
// been changed by then, and SetText shows the bracket as a plain character.
bool TextLayout::ParseTag(std::string_view tag, std::vector<float>& sizes, std::vector<int16_t>& colors,
                          std::vector<int16_t>& links) {
    std::string_view value;
    Item item;
    item.color = colors.back();
    item.link = links.back();
    // A line break or sprite takes the style in force like any glyph. For a break this matters
    // too: it sets the height of an otherwise empty line.
    if (sizes.back() > 0)
        item.scale = sizes.back();
    else
        item.absolute = -sizes.back();

    if (tag == "br") {
        item.character = U'\n';
        _items.push_back(item);
    } else if (tag == "/color") {
        // The default stays on the stack, so a closing tag without an opening one is swallowed and
        // back() remains valid.
        if (colors.size() > 1) colors.pop_back();
    } else if (tag == "/size") {
        if (sizes.size() > 1) sizes.pop_back();
    } else if (tag == "/link") {
        if (links.size() > 1) links.pop_back();
    } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
        // The face is bold already, and has no italic.
    } else if (TagValue(tag, "color", value)) {
        Color color;
        if (!ParseHex(value, color)) return false;
        _colors.push_back(color);
        colors.push_back(static_cast<int16_t>(_colors.size() - 1));
    } else if (TagValue(tag, "size", value)) {
        float number = 0;
        // TagValue returns true only for a value that is not empty, so back() is valid here.
        bool percent = value.back() == '%';
        std::string_view digits = percent ? value.substr(0, value.size() - 1) : value;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Written as a negation so that NaN fails as well. Zero and negative numbers must not get
        // in because the sign tells the two kinds of size apart. Inside `<size=40>`, `<size=50%>`
        // pushes 0.5 * -40 = -20, which means 20 units; inside `<size=80%>` it pushes 0.4.
        if (error != std::errc() || end != digits.data() + digits.size() || !(number > 0)) return false;
        // Scales are kept positive and sizes in units negative, so that a percentage applies to either.
        sizes.push_back(percent ? number / 100.0f * sizes.back() : -number);
    } else if (TagValue(tag, "link", value)) {
        _links.emplace_back(value);
        links.push_back(static_cast<int16_t>(_links.size() - 1));
    } else if (TagValue(tag, "sprite", value) || TagValue(tag, "sprite name", value)) {
        // A sprite that cannot be loaded fails the tag, so its name appears in the text.
        Sprite* sprite = Resources::TryLoad<Sprite>("sprites/" + std::string(value));
        if (!sprite) return false;
        item.sprite = sprite;
        // The object replacement character is neither a space nor a newline, so line breaking
        // treats a sprite like a letter.
        item.character = U'\uFFFC';
        _items.push_back(item);
    } else {
        return false;
    }
    return true;
}

// Styles still open at the end of the text simply run to its end. The index -1 stands for no
// colour tag and no link.
void TextLayout::SetText(std::string_view text, bool rich) {
    _items.clear();
    _colors.clear();
    _links.clear();
    std::vector<float> sizes{1.0f};
    std::vector<int16_t> colors{-1}, links{-1};
    for (size_t at = 0; at < text.size();) {
        if (rich && text[at] == '<') {
            // The length limit keeps a lone bracket from pairing with one far away. When no tag
            // comes of it, `at` has not moved and the bracket is decoded below as a character.
            size_t close = text.find('>', at + 1);
            if (close != std::string_view::npos && close - at < 200 &&
                ParseTag(text.substr(at + 1, close - at - 1), sizes, colors, links)) {
                at = close + 1;
                continue;
            }
        }
        Item item;
        item.character = NextCodePoint(text, at);
        // Dropped so that a CR LF pair makes one line break.
        if (item.character == U'\r') continue;
        item.color = colors.back();
        item.link = links.back();
        if (sizes.back() > 0)
            item.scale = sizes.back();
        else
            item.absolute = -sizes.back();
        _items.push_back(item);
    }
}

// An absolute size ignores `fontSize`, so a `<size=40>` span keeps its size while Arrange shrinks
// the text around it.
float TextLayout::SizeOf(const Item& item, float fontSize) const {
    return item.absolute > 0 ? item.absolute : item.scale * fontSize;
}

float TextLayout::AdvanceOf(const Item& item, float fontSize, Font& font) const {
    float size = SizeOf(item, fontSize);
    if (item.sprite) {
        // Keeps the sprite's proportions: one twice as wide as tall at size 50 advances (1.15 * 2
        // + 0.12) * 50 = 121. A sprite that no longer resolves counts as square, and the lower
        // bound on the height avoids a division by zero.
        const Sprite* sprite = item.sprite.TryGet();
        Vec2 native = sprite ? sprite->Size() : Vec2(1);
        return (kSpriteHeight * native.x / std::max(native.y, 1e-6f) + 2 * kSpriteGap) * size;
    }
    if (item.character == U'\n') return 0;
    if (item.character == U'\t') return font.Advance(U' ') * 4 * size;
    return font.Advance(item.character) * size;
}

// Fills each line with as many items as fit. There is at least one line even for empty text, and a
// newline at the very end opens a last empty line.
void TextLayout::BreakLines(float fontSize, float width, const Settings& settings, Font& font) {
    _lines.clear();
    // A width of zero or less means unbounded.
    bool wrap = settings.wrap && width > 0;
    size_t begin = 0;
    while (begin <= _items.size()) {
        Line line;
        line.begin = begin;
        float pen = 0;
        size_t breakAt = 0;  ///< just after the last space of this line, or 0
        size_t i = begin;
        bool hardBreak = false;
        for (; i < _items.size(); ++i) {
            const Item& item = _items[i];
            if (item.character == U'\n') {
                hardBreak = true;
                break;
            }
            float advance = AdvanceOf(item, fontSize, font);
            // Spaces may hang over the edge without breaking the line. The first item stays
            // however wide it is, or a narrow box would never get past it. The small tolerance
            // absorbs rounding.
            if (wrap && !IsSpace(item.character) && i > begin && pen + advance > width + 1e-3f) {
                if (breakAt > begin) i = breakAt;
                break;
            }
            pen += advance;
            if (IsSpace(item.character)) breakAt = i + 1;
        }
        line.end = i;
        // Trailing spaces take no room.
        size_t visibleEnd = line.end;
        while (visibleEnd > line.begin && IsSpace(_items[visibleEnd - 1].character)) --visibleEnd;
        float largest = 0;
        for (size_t j = line.begin; j < visibleEnd; ++j) {
            line.width += AdvanceOf(_items[j], fontSize, font);
            largest = std::max(largest, SizeOf(_items[j], fontSize));
        }
        // A line with nothing visible takes its height from its first item, which may be the
        // newline itself, or from the label's size at the end of the text.
        if (largest == 0) largest = line.begin < _items.size() ? SizeOf(_items[line.begin], fontSize) : fontSize;
        line.height = largest * font.LineHeight() * settings.lineSpacing;
        // Centres the glyphs' extent in the unscaled line height; Descent is a positive distance
        // below the baseline. Line spacing is left out, so the extra room falls below the line.
        line.ascent = largest * (font.LineHeight() + font.Ascent() - font.Descent()) * 0.5f;
        _lines.push_back(line);
        // Steps over the newline, which belongs to no line.
        begin = hardBreak ? i + 1 : i;
        // Without this exit the loop would add empty lines forever, since `begin` may equal the
        // item count.
        if (!hardBreak && i >= _items.size()) break;
        // A wrapped line drops the spaces it broke at.
        if (!hardBreak)
            while (begin < _items.size() && IsSpace(_items[begin].character)) ++begin;
    }
}

// The width is that of the widest line without trailing spaces. Empty text still measures one line
// high.
Vec2 TextLayout::Measure(float fontSize, float width, const Settings& settings) {
    Font& font = Font::Default();
    BreakLines(fontSize, settings.wrap ? width : 0, settings, font);
    Vec2 size(0);
    for (const Line& line : _lines) {
        size.x = std::max(size.x, line.width);
        size.y += line.height;
    }
    return size;
}

float TextLayout::Arrange(const Rect& box, const Settings& settings) {
    Font& font = Font::Default();
    float fontSize = settings.fontSize;
    if (settings.minFontSize > 0 && settings.minFontSize < fontSize) {
        // Half a unit of slack keeps rounding from forcing a smaller size.
        auto fits = [&](float size) {
            Vec2 measured = Measure(size, box.size.x, settings);
            return measured.x <= box.size.x + 0.5f && measured.y <= box.size.y + 0.5f;
        };
        if (!fits(fontSize)) {
            // `high` is known not to fit, and `low` fits or is the minimum, which is used even if
            // the text overflows. From 20 to 60 the gap of 40 falls below 0.25 after eight
            // halvings.
            float low = settings.minFontSize, high = fontSize;
            for (int i = 0; i < 12 && high - low > 0.25f; ++i) {
                float middle = (low + high) * 0.5f;
                (fits(middle) ? low : high) = middle;
            }
            fontSize = low;
        }
    }
    // Needed even after the search, whose last trial may have left lines for a size that was
    // rejected.
    BreakLines(fontSize, settings.wrap ? box.size.x : 0, settings, font);

    float total = 0;
    for (const Line& line : _lines) total += line.height;
    // Relies on TextAlign listing three columns for each of three rows: Right is 5, so column 2
    // and row 1.
    int column = static_cast<int>(settings.align) % 3;
    int row = static_cast<int>(settings.align) / 3;
    // y points up, so the first line starts at the top edge and `lineTop` falls from there.
    float top = row == 0 ? box.Max().y : row == 1 ? box.Center().y + total * 0.5f : box.min.y + total;

    _placed.clear();
    _linkBoxes.clear();
    float lineTop = top;
    for (const Line& line : _lines) {
        float baseline = lineTop - line.ascent;
        float x = column == 0 ? box.min.x : column == 1 ? box.Center().x - line.width * 0.5f : box.Max().x - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& item = _items[i];
            float advance = AdvanceOf(item, fontSize, font);
            float size = SizeOf(item, fontSize);
            // Spaces outside a link are not placed, though `x` still moves over them.
            if (!IsSpace(item.character) || item.link >= 0) {
                Placed placed;
                placed.pen = {x, baseline};
                placed.size = size;
                placed.character = item.character;
                placed.color = item.color;
                placed.link = item.link;
                placed.sprite = item.sprite;
                _placed.push_back(placed);
            }
            if (item.link >= 0) {
                Rect span{{x, baseline - font.Descent() * size}, {advance, (font.Ascent() + font.Descent()) * size}};
                // Neighbouring items of one link share a box while they touch and have the same
                // bottom. A new line or another size starts a new box, so a wrapped link has
                // several with the same index.
                if (!_linkBoxes.empty() && _linkBoxes.back().link == item.link &&
                    std::abs(_linkBoxes.back().box.Max().x - x) < 0.01f && _linkBoxes.back().box.min.y == span.min.y)
                    _linkBoxes.back().box.size.x += advance;
                else
                    _linkBoxes.push_back({item.link, span});
            }
            x += advance;
        }
        lineTop -= line.height;
    }
    return fontSize;
}

int TextLayout::LinkAt(Vec2 point) const {
    for (const LinkBox& link : _linkBoxes)
        if (link.box.Contains(point)) return link.link;
    return -1;
}

// Breaks from `<br>` come out as newlines, and broken UTF-8 as U+FFFD.
std::string TextLayout::PlainText() const {
    std::string text;
    for (const Item& item : _items)
        if (!item.sprite) AppendUtf8(text, item.character);
    return text;
}

}  // namespace engine
