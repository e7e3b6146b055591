/*
 * Checks how text is laid out, first on a bare TextLayout and then through a Text component on the
 * canvas. The layout tests set text, call Arrange with a box and settings, and read the placed
 * glyphs back. Expected sizes are computed from the default font's own metrics, so they hold if
 * the font changes its widths.
 */
#include "engine/ui/text.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "ui_fixture.h"

namespace {

using engine::Vec2;
using ui_testing::UiFixture;

class UiTexts : public UiFixture {
protected:
    UiTexts() {
        // Gives the tag <sprite=coin> an image to find.
        folder.Write(
            "sprites/coin.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80"><circle cx="40" cy="40" r="40"/></svg>)");
    }
    engine::TextLayout layout;
    engine::TextLayout::Settings settings;

    /// The baselines of the laid-out glyphs, top line first, and how many glyphs sit on each.
    std::vector<std::pair<float, int>> Lines() const {
        std::vector<std::pair<float, int>> lines;
        for (const auto& glyph : layout.Glyphs()) {
            // A change of baseline starts a new line. Exact comparison works because glyphs on one
            // line share the same pen.y, and they must arrive line by line.
            if (lines.empty() || lines.back().first != glyph.pen.y) lines.push_back({glyph.pen.y, 0});
            ++lines.back().second;
        }
        return lines;
    }
};

TEST_F(UiTexts, WrapsAtSpacesBreaksLongWordsAndAligns) {
    float space = engine::Font::Default().Advance(U' ') * 60;
    float word = engine::Font::Default().Advance(U'M') * 60 * 4;  // "MMMM"
    layout.SetText("MMMM MMMM MMMM", true);
    settings.fontSize = 60;
    settings.align = engine::TextAlign::TopLeft;
    // Room for two words and a space, not three.
    engine::Rect box{{0, 0}, {2 * word + space + 1, 600}};
    layout.Arrange(box, settings);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].second, 8) << "two words; spaces place no glyph";
    EXPECT_EQ(lines[1].second, 4);
    EXPECT_EQ(layout.Glyphs().front().pen.x, 0.0f);
    EXPECT_NEAR(lines[0].first - lines[1].first, 60 * engine::Font::Default().LineHeight(), 1e-3f);

    // Right alignment puts the end of each line on the right edge; a word wider than the box breaks inside.
    settings.align = engine::TextAlign::BottomRight;
    layout.SetText("MMMMMMMMMMMM", true);
    layout.Arrange({{0, 0}, {word + 1, 600}}, settings);
    lines = Lines();
    // Twelve letters in a box just over four wide give three lines of four.
    ASSERT_EQ(lines.size(), 3u);
    const auto& last = layout.Glyphs().back();
    EXPECT_NEAR(last.pen.x + engine::Font::Default().Advance(U'M') * 60, word + 1, 1e-3f);
    EXPECT_GT(lines.back().first, 0.0f) << "the last line stands on the bottom, descenders inside";

    // Hard breaks always break; without wrapping nothing else does.
    settings.wrap = false;
    layout.SetText("MMMM MMMM MMMM<br>M\nM", true);
    layout.Arrange(box, settings);
    EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(UiTexts, TagsColourSizeLinkAndInlineSpritesAndUnknownTagsShow) {
    layout.SetText("Get <color=#ff0000>100</color> <sprite=coin> <size=50%>now</size> <wiggle>", true);
    // The sprite leaves no character behind, hence the two spaces in a row.
    EXPECT_EQ(layout.PlainText(), "Get 100  now <wiggle>");
    settings.fontSize = 80;
    settings.wrap = false;
    layout.Arrange({{-1000, -100}, {2000, 200}}, settings);
    ASSERT_EQ(layout.Colors().size(), 1u);
    int red = 0, small = 0, sprites = 0;
    for (const auto& glyph : layout.Glyphs()) {
        // The colour is an index into Colors(), whose one entry is the red from the tag; untagged
        // glyphs hold some other value.
        red += glyph.color == 0;
        // 50% of 80 is 40.
        small += glyph.size == 40.0f;
        sprites += glyph.sprite ? 1 : 0;
    }
    EXPECT_EQ(red, 3);
    EXPECT_EQ(small, 3);
    EXPECT_EQ(sprites, 1);
    // Without rich text the tags are text.
    layout.SetText("<b>bold</b>", false);
    EXPECT_EQ(layout.PlainText(), "<b>bold</b>");
}

TEST_F(UiTexts, ShrinksToFitItsRectangleAndReportsItsPreferredSize) {
    Load(R"({"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [400, 160]},
        {"type": "Text", "text": "A LONG TITLE", "fontSize": 120, "minFontSize": 30, "wrap": false}]})");
    auto& text = Get<engine::Text>("Label");
    float shown = text.ShownFontSize();
    EXPECT_LT(shown, 120.0f);
    EXPECT_GT(shown, 30.0f);
    float natural = text.PreferredSize(0, 1e9f);
    // Width grows in step with font size, so the natural width at 120 scaled by shown / 120 should
    // fill the 400 wide rectangle: a natural 800 would mean a shown size near 60.
    EXPECT_NEAR(natural * shown / 120.0f, 400.0f, 8.0f) << "as large as fits the width";
    text.SetContent("OK");
    // The size is read after a frame has run; Load ran one itself for the first reading.
    Frame();
    EXPECT_EQ(text.ShownFontSize(), 120.0f);
    EXPECT_NEAR(text.PreferredSize(1, 400), 120 * engine::Font::Default().LineHeight(), 1e-3f);
}

}  // namespace
