#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text_layout.h"

#include <string>
#include <string_view>

namespace engine {

/// A label in the UI's bold typeface, with rich-text tags (see TextLayout), wrapping, alignment, an outline and a
/// drop shadow. Sizes in canvas units. With `minFontSize` set, text that would not fit its rectangle shrinks down
/// to that size.
class Text final : public Graphic {
public:
    void Describe(Fields& fields) override;

    const std::string& Content() const { return _text; }
    void SetContent(std::string_view text);
    float FontSize() const { return _settings.fontSize; }
    void SetFontSize(float size);
    /// Off shows angle brackets as they are, for text a player typed.
    void SetRichText(bool rich);
    TextAlign Alignment() const { return _settings.align; }
    void SetAlignment(TextAlign align);
    const engine::Color& OutlineColor() const { return _outlineColor; }
    void SetOutline(const engine::Color& color, float width);

    /// The font size last drawn at, after shrinking to fit.
    float ShownFontSize();
    /// The text without tags, as a player reads it.
    std::string PlainText();
    /// The link under a point of the object's own space, or null.
    const std::string* LinkAt(Vec2 local);

    void Build(UiMesh& mesh, const engine::Color& color) override;
    float PreferredSize(int axis, float width) const override;

private:
    void OnEnable() override { _dirty = true; }
    /// Lays the text out again if anything it depends on changed.
    TextLayout& Layout();

    std::string _text;
    TextLayout::Settings _settings;
    engine::Color _outlineColor{0, 0, 0, 0};
    float _outlineWidth = 0;
    engine::Color _shadowColor{0, 0, 0, 0};
    Vec2 _shadowOffset{0, -6};
    float _shadowSoftness = 4;

    mutable TextLayout _layout;
    mutable bool _dirty = true;
    mutable Rect _laidBox;
    mutable TextLayout::Settings _laidSettings;
    float _shownSize = 0;
    mutable float _preferredWidth = -1;
    mutable float _heightAtWidth = -1, _preferredHeight = 0;
};

/// Makes the links of the label on its object clickable: a click on a `<link=id>` span raises Clicked with the id
/// and runs `onClick` with the id as its argument (unless the operation is given one of its own). Presses and
/// clicks anywhere else on the label go on to the nearest handlers above, such as a button behind it.
class TextLinks final : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler {
public:
    void Describe(Fields& fields) override;
    Event<std::string> Clicked;
    /// The link under a screen pixel, or null.
    const std::string* LinkAt(Vec2 screen) const;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

private:
    OperationCall _onClick;
};

}  // namespace engine

LONGARM_ENUM(engine::TextAlign, "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom",
             "BottomRight");
