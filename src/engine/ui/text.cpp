/*
 * Text is parsed, arranged and measured lazily: setters only store values and mark what is stale,
 * and Layout or PreferredSize does the work when a result is needed. Build draws the arranged
 * glyphs in up to three passes, shadow, outline and fill, each over the one before. TextLinks maps
 * a screen point to a link in the Text on its own object. It keeps presses and clicks that hit a
 * link and hands the rest to a handler above.
 */
#include "engine/ui/text.h"

#include "engine/content/types.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Maps 0 to 1 onto 0 to 255 with rounding, so 0.5 gives 128, the same value Build uses as the fill
// edge.
uint8_t FieldByte(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color Scaled(const Color& color, const Color& by) {
    return {color.r * by.r, color.g * by.g, color.b * by.b, color.a * by.a};
}

}  // namespace

void Text::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("text", _text);
    fields.Optional("fontSize", _settings.fontSize);
    fields.Optional("minFontSize", _settings.minFontSize);
    fields.Optional("alignment", _settings.align);
    fields.Optional("wrap", _settings.wrap);
    fields.Optional("richText", _settings.rich);
    fields.Optional("lineSpacing", _settings.lineSpacing);
    fields.Optional("outlineColor", _outlineColor);
    fields.Optional("outlineWidth", _outlineWidth);
    fields.Optional("shadowColor", _shadowColor);
    fields.Optional("shadowOffset", _shadowOffset);
    fields.Optional("shadowSoftness", _shadowSoftness);
    // The fields may have been rewritten, so the text must be parsed again; -1 marks a measurement
    // as not taken.
    _dirty = true;
    _preferredWidth = -1;
    _heightAtWidth = -1;
}

void Text::SetContent(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    _dirty = true;
    _preferredWidth = -1;
    _heightAtWidth = -1;
}

// The parsed text stays valid, so only the measurements are dropped. Layout notices the new size
// by comparing settings.
void Text::SetFontSize(float size) {
    if (size == _settings.fontSize) return;
    _settings.fontSize = size;
    _preferredWidth = -1;
    _heightAtWidth = -1;
}

void Text::SetRichText(bool rich) {
    if (rich == _settings.rich) return;
    _settings.rich = rich;
    // The flag is an input to parsing, so the text itself has to be processed again.
    _dirty = true;
    _preferredWidth = -1;
    _heightAtWidth = -1;
}

void Text::SetAlignment(TextAlign align) {
    _settings.align = align;
}

void Text::SetOutline(const engine::Color& color, float width) {
    _outlineColor = color;
    _outlineWidth = width;
}

TextLayout& Text::Layout() {
    const RectTransform* rect = Rectangle();
    Rect box = rect ? rect->LocalRect() : Rect{};
    if (_dirty) {
        _layout.SetText(_text, _settings.rich);
        _dirty = false;
        // An impossible size makes the comparison below fail, so freshly parsed text is arranged
        // even when the box and settings are unchanged.
        _laidSettings.fontSize = -1;
    }
    if (box != _laidBox || _settings != _laidSettings) {
        _shownSize = _layout.Arrange(box, _settings);
        _laidBox = box;
        _laidSettings = _settings;
    }
    return _layout;
}

float Text::ShownFontSize() {
    // The size comes out of arranging, so the layout must be current before it is read.
    Layout();
    return _shownSize;
}

std::string Text::PlainText() {
    return Layout().PlainText();
}

// The result points into the layout's own list; copy it before anything can change the text.
const std::string* Text::LinkAt(Vec2 local) {
    TextLayout& layout = Layout();
    int link = layout.LinkAt(local);
    return link >= 0 ? &layout.Links()[static_cast<size_t>(link)] : nullptr;
}

float Text::PreferredSize(int axis, float width) const {
    if (_dirty) {
        _layout.SetText(_text, _settings.rich);
        _dirty = false;
        // Parsing here clears the dirty flag, so Layout would not see that the text changed.
        // Spoiling the remembered size makes it arrange again.
        _laidSettings.fontSize = -1;
    }
    if (axis == 0) {
        if (_preferredWidth < 0) {
            // The natural width is measured with a width of 0, which stands for no wrapping.
            _preferredWidth = _layout.Measure(_settings.fontSize, 0, _settings).x;
        }
        return _preferredWidth;
    }
    // Unwrapped text has one height whatever the width, so those cases share the entry for 0. Only
    // the last width is remembered.
    if (!_settings.wrap || !std::isfinite(width)) width = 0;
    if (_heightAtWidth != width) {
        _preferredHeight = _layout.Measure(_settings.fontSize, width, _settings).y;
        _heightAtWidth = width;
    }
    return _preferredHeight;
}

void Text::Build(UiMesh& mesh, const engine::Color& color) {
    TextLayout& layout = Layout();
    if (layout.Glyphs().empty()) return;
    Font& font = Font::Default();
    // The floor keeps the division below from reaching zero.
    float size = std::max(_shownSize, 1e-3f);
    // Distance-field units per canvas unit at this size.
    float fieldPerUnit = Font::FieldPerEm() / size;
    uint8_t fillEdge = 128;
    // A lower edge reaches further out from the letter: 0.1 field units give an edge of 102
    // against 128 for the fill. The cap at 0.45 keeps the edge at 13 or above.
    float outline = std::min(_outlineWidth * fieldPerUnit, 0.45f);
    uint8_t outlineEdge = FieldByte(0.5f - outline);
    bool outlined = _outlineWidth > 0 && _outlineColor.a > 0;
    // Shadow, outline, sprites and glyphs with their own colour take only the alpha of the text's
    // colour, so they fade with it but keep their hue.
    engine::Color alpha{1, 1, 1, color.a};

    // A null fixed colour marks the fill pass, where glyphs use their own colours.
    auto glyphs = [&](Vec2 offset, const engine::Color* fixed, uint8_t edge, uint8_t softness) {
        for (const TextLayout::Placed& placed : layout.Glyphs()) {
            float glyphSize = placed.size;
            if (placed.sprite) {
                // Inline sprites belong to the fill pass alone and get no shadow or outline.
                if (fixed) continue;
                const Sprite* sprite = placed.sprite.TryGet();
                if (!sprite) continue;
                float height = TextLayout::kSpriteHeight * glyphSize;
                // The height follows the glyph size and the width keeps the sprite's proportions:
                // a 64x32 sprite is twice as wide as it is high.
                float width = height * sprite->Size().x / sprite->Size().y;
                Vec2 low = placed.pen + Vec2(TextLayout::kSpriteGap, -TextLayout::kSpriteDrop) * glyphSize;
                AtlasPlace place = UiMesh::Place(sprite);
                mesh.Rectangle(low, low + Vec2(width, height), place.uvMin, place.uvMax, UiMesh::Pack(alpha),
                               place.texture);
                continue;
            }
            const Font::GlyphImage& image = font.Image(placed.character);
            if (image.empty) continue;
            engine::Color tone = fixed               ? *fixed
                                 : placed.color >= 0 ? Scaled(layout.Colors()[static_cast<size_t>(placed.color)], alpha)
                                                     : color;
            Vec2 low = placed.pen + image.min * glyphSize + offset;
            Vec2 high = placed.pen + image.max * glyphSize + offset;
            mesh.Glyph(low, high, image.uvMin, image.uvMax, UiMesh::Pack(tone), edge, softness);
        }
    };

    if (_shadowColor.a > 0) {
        engine::Color shadow = Scaled(_shadowColor, alpha);
        uint8_t softness = FieldByte(_shadowSoftness * fieldPerUnit);
        // An outlined text casts the shadow of its wider, outlined shape.
        glyphs(_shadowOffset, &shadow, outlined ? outlineEdge : fillEdge, softness);
    }
    if (outlined) {
        engine::Color line = Scaled(_outlineColor, alpha);
        glyphs(Vec2(0), &line, outlineEdge, 0);
    }
    glyphs(Vec2(0), nullptr, fillEdge, 0);
}

void TextLinks::Describe(Fields& fields) {
    fields.Optional("onClick", _onClick);
}

const std::string* TextLinks::LinkAt(Vec2 screen) const {
    Text* text = GetComponent<Text>();
    RectTransform* rect = GetComponent<RectTransform>();
    Vec2 local;
    if (!text || !rect || !rect->ScreenToLocal(screen, local)) return nullptr;
    return text->LinkAt(local);
}

void TextLinks::OnPointerDown(PointerEvent& event) {
    // A press on a link is kept here, so a control above does not look pressed.
    if (LinkAt(event.position)) return;
    if (auto* handler = UiEvents::HandlerAbove<PointerDownHandler>(Owner())) handler->OnPointerDown(event);
}

void TextLinks::OnPointerUp(PointerEvent& event) {
    // Releases are passed on even when the press was kept; Selectable ignores one that arrives
    // with no press counted.
    if (auto* handler = UiEvents::HandlerAbove<PointerUpHandler>(Owner())) handler->OnPointerUp(event);
}

void TextLinks::OnPointerClick(PointerEvent& event) {
    const std::string* link = LinkAt(event.position);
    if (!link) {
        if (auto* handler = UiEvents::HandlerAbove<PointerClickHandler>(Owner())) handler->OnPointerClick(event);
        return;
    }
    // Copied because a Clicked listener may change the text, which would leave the pointer
    // dangling before the operation runs.
    std::string id = *link;
    Clicked.Raise(id);
    if (_onClick.IsSet()) {
        // An operation with no argument of its own receives the link's id.
        if (std::holds_alternative<std::monostate>(_onClick.argument))
            Operations::Invoke(_onClick.name, id);
        else
            _onClick.Invoke();
    }
}

}  // namespace engine
