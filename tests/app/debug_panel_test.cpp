/*
 * Tests the debug panel by its pixels, its input and its entries. DrawOver renders an empty world
 * and reads the image before and after the panel is drawn, and Changed counts the differing pixels
 * in a rectangle. The coordinates assume an image 540 wide and 960 high. Pointer positions count y
 * from the bottom, while the rectangles of Changed count it from the top.
 */
#include "app/debug_panel_entries.h"
#include "data/debug_options.h"
#include "engine/render/gpu.h"
#include "engine/render/render_settings.h"
#include "engine/ui/font.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class DebugPanelTest : public ::testing::Test {
protected:
    void SetUp() override { test::Gpu::Get(); }
    // The options are static, so values set by one test would otherwise reach the next.
    void TearDown() override { data::DebugOptions::Reset(); }

    // Removes the const of Entries so that a test can call through the result. The pointer leads
    // into the panel's own vector, so it must not outlive the panel; an unknown label gives null.
    static platform::DebugEntry* Find(platform::DebugPanel& panel, std::string_view label) {
        auto& entries = const_cast<std::vector<platform::DebugEntry>&>(panel.Entries());
        auto found = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.label == label; });
        return found == entries.end() ? nullptr : &*found;
    }

    /// Draws an empty world, then the panel over it, and returns the image before and after the panel.
    static void DrawOver(platform::DebugPanel& panel, std::vector<std::uint8_t>& before,
                         std::vector<std::uint8_t>& after) {
        engine::Renderer& renderer = test::Gpu::Get().renderer;
        renderer.BeginFrame(test::PortraitCamera({0, 2, -6}, {0, 1, 0}), engine::RenderSettings{});
        renderer.EndFrame();
        renderer.ReadPixels(before);
        // The panel is drawn after EndFrame, so the image is bound again to receive it.
        renderer.BindImage();
        panel.Draw(renderer.Size(), 1.0f / 60.0f);
        renderer.ReadPixels(after);
    }

    /// Pixels that differ inside a rectangle of the image: x, y from the top left, width, height.
    static int Changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, glm::ivec4 rect) {
        int width = test::Gpu::Get().renderer.Size().x, changed = 0;
        for (int y = rect.y; y < rect.y + rect.w; ++y)
            for (int x = rect.x; x < rect.x + rect.z; ++x) {
                // A pixel takes four bytes, and only the first three are compared, so a change in
                // alpha alone does not count. At width 540, x 340 and y 10 start at (10 * 540 +
                // 340) * 4 = 22960.
                std::size_t i = std::size_t(y * width + x) * 4;
                changed += !std::equal(&a[i], &a[i] + 3, &b[i]);
            }
        return changed;
    }
};

TEST_F(DebugPanelTest, DrawsTheButtonAlwaysAndThePanelWhenOpen) {
    platform::DebugPanel panel(app::DebugPanelEntries(), engine::Font::FindFile().string());
    std::vector<std::uint8_t> before, after;
    DrawOver(panel, before, after);
    EXPECT_GT(Changed(before, after, {340, 0, 100, 50}), 200)
        << "the DEBUG button at the top, left of the settings button";
    EXPECT_EQ(Changed(before, after, {0, 100, 540, 860}), 0) << "a closed panel covers nothing else";

    panel.SetOpen(true);
    DrawOver(panel, before, after);
    test::SaveScreenshot("debug_panel_open");
    // The rectangle holds 500 * 300 = 150000 pixels, so more than a third must change.
    EXPECT_GT(Changed(before, after, {20, 100, 500, 300}), 50000) << "the open panel below the button";
    EXPECT_EQ(Changed(before, after, {0, 900, 540, 60}), 0) << "the bottom of the game stays clear";
}

TEST_F(DebugPanelTest, TakesOnlyThePointersOverItAndTheButtonToggles) {
    platform::DebugPanel panel(app::DebugPanelEntries(), engine::Font::FindFile().string());
    std::vector<std::uint8_t> before, after;
    DrawOver(panel, before, after);
    EXPECT_FALSE(panel.PointerPressed(1, {270, 480})) << "the middle of the game";
    // The button, from the bottom left.
    ASSERT_TRUE(panel.PointerPressed(2, {389, 960 - 25}));
    // Pointer 2 is still down on the button, so a second press at the same spot is refused.
    EXPECT_FALSE(panel.PointerPressed(3, {389, 960 - 25})) << "the panel follows one pointer at a time";
    EXPECT_TRUE(panel.PointerReleased(2));
    // The panel did not take the press of pointer 1, so its release is not the panel's either.
    EXPECT_FALSE(panel.PointerReleased(1));
    // The open state is checked only after two more frames, not straight after the release.
    DrawOver(panel, before, after);
    DrawOver(panel, before, after);
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_TRUE(panel.PointerPressed(1, {270, 700})) << "the open panel takes touches over it";
    EXPECT_TRUE(panel.PointerReleased(1));

    EXPECT_TRUE(panel.Key(58 /* F1 */, true));
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_FALSE(panel.Key(4 /* A */, true)) << "keys go to the game unless text is being typed";
}

TEST_F(DebugPanelTest, EntriesReadAndWriteTheDebugOptionsAndRunActions) {
    int runs = 0;
    // Added before the panel is built, because the entries are gathered at construction.
    data::DebugOptions::AddAction(data::DebugOptions::Levels, "Count runs", [&](const std::string*) { ++runs; });
    platform::DebugPanel panel(app::DebugPanelEntries(), engine::Font::FindFile().string());
    EXPECT_EQ(panel.Entries().size(), data::DebugOptions::Options().size() + data::DebugOptions::Actions().size());

    const data::DebugOptions::Option* noAds = data::DebugOptions::FindOption("NoAds");
    ASSERT_NE(noAds, nullptr);
    // An option without a display name is listed under its plain name.
    std::string label(noAds->displayName.empty() ? noAds->name : noAds->displayName);
    platform::DebugEntry* entry = Find(panel, label);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, platform::DebugEntry::Kind::Bool);
    EXPECT_EQ(entry->category, noAds->category);
    EXPECT_TRUE(entry->set("true"));
    EXPECT_TRUE(data::DebugOptions::Current().NoAds);
    EXPECT_EQ(entry->get(), "true");
    EXPECT_FALSE(entry->set("maybe"));

    platform::DebugEntry* action = Find(panel, "Count runs");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->kind, platform::DebugEntry::Kind::Action);
    action->set("");
    EXPECT_EQ(runs, 1);
}

}  // namespace
