/*
 * Puts the placeholder ad view over a small game scene and checks what the player sees and can
 * touch, how it fits several screen shapes, and what it draws. The AdView template builds the same
 * setup on either a UI fixture or a rendering fixture: scene, new ad network, then the view. Tests
 * act on the network through Show or the banner calls, or on the view through TapNamed, and read
 * the result back with UiQuery. Both sides need frames to catch up, so a check usually follows
 * Frame or Wait.
 */
#include "platform/placeholder_ad_view.h"
#include "allocation_counter.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/render_fixture.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_system.h"
#include "platform/placeholder_ads.h"

#include <algorithm>
#include <filesystem>

namespace {

using engine::UiQuery;
using engine::Vec2;
using platform::PlaceholderAdNetwork;
using Names = std::vector<std::string>;

bool Has(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

/// The view over a game screen with one full-screen button and one at the bottom, driven by a fresh placeholder
/// network at time scale 0, as the game runs while an ad is up.
template <class Base>
class AdView : public Base {
protected:
    // Base is a template parameter, so the compiler does not look into it for plain names; its
    // members have to be reached through this->.
    explicit AdView(Vec2 screen = {540, 960}) : Base(screen) {
        std::error_code error;
        // The content folder is looked for from the executable's own location, so the tests do not
        // depend on the working directory. The error_code overloads keep a failed lookup or copy
        // from throwing.
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        std::filesystem::path content = engine::Resources::FindRoot(exe.parent_path());
        // The loop variable hides the fixture's member of the same name, which is why the
        // destination is written as this->folder. The files are copied before the view is created,
        // so they are in place by then.
        for (const char* folder : {"sprites", "templates"})
            std::filesystem::copy(content / folder, this->folder.Path() / folder,
                                  std::filesystem::copy_options::recursive, error);
        // "Game" is anchored to all four corners with no extra size, so it fills the canvas.
        // "Bottom" sits 40 units above the lower edge, where the banner appears, which lets a test
        // see whether the banner takes its touches.
        this->Load(R"({"name": "Game", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": "#8fd3ff"}, {"type": "Button"}],
          "children": [{"name": "Bottom", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0],
            "anchorMax": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 40], "sizeDelta": [600, 100]},
            {"type": "Image", "color": "#3bd16f"}, {"type": "Button"}]}]})");
        auto network = std::make_unique<PlaceholderAdNetwork>();
        // The raw pointer is taken before ownership moves into Install; afterwards the unique_ptr
        // is empty.
        ads = network.get();
        platform::AdNetwork::Install(std::move(network));
        ads->Hidden.Listen(this, [this](platform::AdInfo) { ++hidden; });
        ads->Clicked.Listen(this, [this](platform::AdInfo) { ++clicks; });
        platform::PlaceholderAdView::Create();
        engine::Time::SetScale(0);
        this->Frame();
    }

    // Turns seconds into the nearest whole number of frames at 60 a second. The added half keeps a
    // product that falls just under a whole number from losing a frame: 0.1 s gives 6.5 and so 6
    // frames.
    void Wait(double seconds) { this->Frame(static_cast<int>(seconds * 60 + 0.5)); }
    void Show(platform::AdFormat format) {
        bool rewarded = format == platform::AdFormat::Rewarded;
        rewarded ? ads->LoadRewarded("unit") : ads->LoadInterstitial("unit");
        // An ad shown before its load has finished is refused as not ready, so the load time is
        // waited out with about six frames to spare. The single frame after the show lets the view
        // pick up the new state.
        Wait(PlaceholderAdNetwork::kLoadSeconds + 0.1);
        rewarded ? ads->ShowRewarded("unit", "test") : ads->ShowInterstitial("unit", "test");
        this->Frame();
    }
    /// Taps an object by name as the scripted player does; the reason when it cannot be reached.
    std::string TapNamed(const std::string& name) {
        UiQuery::Tap tap = UiQuery::FindTap(name);
        if (!tap.error.empty()) return tap.error;
        // Press and release go out under the same pointer number on separate frames, so the
        // interface sees the finger go down before it comes up.
        engine::Input::QueuePress(7, engine::Ui::ToInput(tap.point));
        this->Frame();
        engine::Input::QueueRelease(7);
        this->Frame();
        return "";
    }

    PlaceholderAdNetwork* ads = nullptr;
    int hidden = 0;
    int clicks = 0;
};

using PlaceholderAdViews = AdView<ui_testing::UiFixture>;

TEST_F(PlaceholderAdViews, ARewardedCardCountsDownBlocksTheGameAndClosesEarlyWithoutTheReward) {
    Show(platform::AdFormat::Rewarded);
    Names texts = UiQuery::VisibleTexts();
    for (const char* text : {"Advertisement", "Rewarded video", "Reward in 3 s", "Close now and the reward is lost"})
        EXPECT_TRUE(Has(texts, text)) << text;
    EXPECT_EQ(UiQuery::ReachableButtons(), (Names{"AdCard", "AdClose"})) << "the game below takes no touches";
    EXPECT_TRUE(UiQuery::SmallButtons(120).empty());

    Wait(1.0);
    EXPECT_TRUE(Has(UiQuery::VisibleTexts(), "Reward in 2 s")) << "unscaled time runs at time scale 0";
    EXPECT_EQ(TapNamed("AdCard"), "");
    Frame();
    EXPECT_EQ(clicks, 1) << "a tap on the card is a click";

    EXPECT_EQ(TapNamed("AdClose"), "");
    // The network stops showing as soon as the tap is handled, but Hidden is reported a frame
    // later, so another Frame comes before the count and the texts are checked.
    EXPECT_FALSE(ads->Screen().showing);
    Frame();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Has(UiQuery::VisibleTexts(), "Advertisement"));
    EXPECT_EQ(UiQuery::ReachableButtons(), (Names{"Game", "Bottom"})) << "the game takes touches again";
}

TEST_F(PlaceholderAdViews, AnInterstitialOffersItsCloseButtonOnlyAfterItsCountdown) {
    Show(platform::AdFormat::Interstitial);
    EXPECT_TRUE(Has(UiQuery::VisibleTexts(), "Interstitial"));
    EXPECT_TRUE(Has(UiQuery::VisibleTexts(), "Close in 2 s"));
    EXPECT_FALSE(Has(UiQuery::VisibleTexts(), "Close now and the reward is lost"));
    EXPECT_TRUE(Has(UiQuery::VisibleTexts(), "Tap the ad to learn more"));
    // TapNamed returns a reason when the button cannot be reached, so a non-empty answer is the
    // expected result during the countdown.
    EXPECT_NE(TapNamed("AdClose"), "");
    EXPECT_TRUE(ads->Screen().showing);

    // Show has already run one frame of the countdown, so waiting its full length ends just past
    // zero.
    Wait(PlaceholderAdNetwork::kInterstitialSeconds);
    EXPECT_TRUE(Has(UiQuery::VisibleTexts(), "You can close the ad"));
    EXPECT_EQ(TapNamed("AdClose"), "");
    Frame();
    EXPECT_FALSE(ads->Screen().showing);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PlaceholderAdViews, ARewardedAdWatchedToTheEndSaysSoAndClosesItselfLater) {
    Show(platform::AdFormat::Rewarded);
    Wait(PlaceholderAdNetwork::kRewardedSeconds);
    EXPECT_TRUE(Has(UiQuery::VisibleTexts(), "Reward earned!"));
    EXPECT_FALSE(Has(UiQuery::VisibleTexts(), "Close now and the reward is lost"));
    // Nobody taps here. The network closes the ad itself once this second period has passed after
    // the reward.
    Wait(PlaceholderAdNetwork::kAutoCloseSeconds + 0.1);
    EXPECT_FALSE(Has(UiQuery::VisibleTexts(), "Advertisement")) << "the card follows the network closing it";
}

TEST_F(PlaceholderAdViews, ABannerRunsAlongTheBottomWithoutTakingTouches) {
    // A banner has no separate load call: creating it starts the load, and the request to show it
    // is kept until the load is done.
    ads->CreateBanner("banner", "test");
    ads->ShowBanner("banner");
    Wait(PlaceholderAdNetwork::kLoadSeconds + 0.1);
    ASSERT_TRUE(ads->VisibleBanner());
    EXPECT_TRUE(Has(UiQuery::VisibleTexts(), "Advertisement banner"));
    // at() throws on an empty result, so a missing banner fails the test instead of reading past
    // the list.
    engine::SceneObject* banner = UiQuery::FindByPathEnd("AdBanner").at(0);
    Vec2 size = banner->GetComponent<engine::RectTransform>()->Size();
    // On a canvas 1080 wide the strip would be 168.75 high; the tolerance of 1 leaves room for
    // rounding.
    EXPECT_NEAR(size.y, size.x * 50 / 320, 1) << "a 320 x 50 strip across the canvas";
    EXPECT_EQ(UiQuery::ReachableButtons(), (Names{"Game", "Bottom"}));

    ads->HideBanner("banner");
    Frame();
    EXPECT_FALSE(Has(UiQuery::VisibleTexts(), "Advertisement banner"));
}

/// The card, its close button and the banner at a phone's, a tall phone's and a tablet's shape.
class PlaceholderAdLayout : public AdView<ui_testing::UiFixture>, public testing::WithParamInterface<Vec2> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already
    // supply the screen size here.
    PlaceholderAdLayout() : AdView(GetParam()) {}
    engine::Rect Bounds(const std::string& name) const {
        return UiQuery::FindByPathEnd(name).at(0)->GetComponent<engine::RectTransform>()->ScreenBounds();
    }
};

TEST_P(PlaceholderAdLayout, EverythingFitsTheScreenApart) {
    ads->CreateBanner("banner", "test");
    ads->ShowBanner("banner");
    // The wait for the rewarded ad's load covers the banner's as well, so card and banner are up
    // together, the tightest layout.
    Show(platform::AdFormat::Rewarded);
    engine::Rect screen = canvas->ScreenArea();
    engine::Rect card = Bounds("AdCard"), close = Bounds("AdClose"), banner = Bounds("AdBanner");
    // Clipping a rect to the screen leaves it unchanged exactly when it lies wholly inside. In the
    // checks below, an intersection of size zero means the two rects do not overlap.
    for (const engine::Rect& rect : {card, close, banner}) EXPECT_EQ(screen.Intersect(rect), rect) << "on screen";
    EXPECT_EQ(card.Intersect(close).size, Vec2(0)) << "the close button is clear of the card";
    EXPECT_EQ(card.Intersect(banner).size, Vec2(0)) << "the card is clear of the banner";
    EXPECT_NEAR(banner.size.x, screen.size.x, 1);
    EXPECT_TRUE(UiQuery::SmallButtons(120).empty());
    for (const char* label : {"Kind", "Countdown", "Note", "Caption", "AdBanner/Label"}) {
        auto* text = UiQuery::FindByPathEnd(label).at(0)->GetComponent<engine::Text>();
        // Text that does not fit is shown at a smaller size, so equal sizes mean that the label
        // had room.
        EXPECT_EQ(text->ShownFontSize(), text->FontSize()) << label << " fits without shrinking";
    }
}

// The shapes are 9:16, 9:20, 3:4 and 5:4, the last one wider than tall. The generated names, such
// as 540x960, stick to letters and digits because GoogleTest accepts no other characters there but
// the underscore.
INSTANTIATE_TEST_SUITE_P(Screens, PlaceholderAdLayout,
                         testing::Values(Vec2(540, 960), Vec2(432, 960), Vec2(720, 960), Vec2(1200, 960)),
                         [](const testing::TestParamInfo<Vec2>& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

using PlaceholderAdPictures = AdView<ui_testing::RenderFixture>;

TEST_F(PlaceholderAdPictures, EachFormatDrawsOverTheGame) {
    const char* unit = "banner-unit-of-a-realistic-length";
    ads->CreateBanner(unit, "test");
    ads->ShowBanner(unit);
    Wait(PlaceholderAdNetwork::kLoadSeconds + 0.1);
    Draw();
    Shot("ad_banner");
    // The colour is that of the full-screen "Game" image. Heights count from the bottom of the
    // picture, so y = 1500 lies in the open game and y = 20 inside the banner.
    EXPECT_TRUE(ui_testing::Near(At({540, 1500}), 0x8f, 0xd3, 0xff)) << "the game shows above the banner";
    EXPECT_FALSE(ui_testing::Near(At({540, 20}), 0x8f, 0xd3, 0xff)) << "the banner covers the bottom";

    Show(platform::AdFormat::Rewarded);
    Draw();
    Shot("ad_rewarded");
    {
        // The same state has been drawn once already, so one-time allocations are over before
        // counting starts. Both draws counted here have to manage without any.
        heap::AllocationCounter allocations;
        Draw();
        Draw();
        EXPECT_EQ(allocations.Count(), 0u) << "a steady frame of the card and the banner allocates nothing";
    }
    EXPECT_TRUE(ui_testing::Near(At({540, 960 + 20 - 680}), 0xff, 0xf7, 0xe8, 24)) << "the card";
    // The network refuses a second full-screen ad while one is showing, so the rewarded ad has to
    // be closed before the interstitial can be shown.
    Wait(PlaceholderAdNetwork::kRewardedSeconds);
    ads->Close();
    Wait(0.1);

    Show(platform::AdFormat::Interstitial);
    Wait(PlaceholderAdNetwork::kInterstitialSeconds);
    Draw();
    Shot("ad_interstitial");
}

}  // namespace
