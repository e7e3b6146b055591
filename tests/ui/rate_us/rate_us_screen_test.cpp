/*
 * Tests the rate-us screen on its own, placed from its template, with no lobby or settings panel
 * around it. A request enters through `ShowRateUs`; the screen reports back through hub signals,
 * stores the chosen stars in the profile and may open the store through `LinkOpener`, replaced
 * here by a recorder. Buttons are pressed with `Invoke`, so presses arrive even while the card
 * fades.
 */
#include <gtest/gtest.h>

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/ui/selectable.h"
#include "publisher_sdk/sdk_clock.h"
#include "publisher_sdk/sdk_fixture.h"
#include "ui/rate_us/rate_us_screen.h"

#include <string>
#include <vector>

namespace {

using data::Hub;
using data::PlayerProfile;

// Lives outside the fixture because the opener set in the constructor captures nothing. The
// constructor empties it, so links from one test do not count in the next.
std::vector<std::string> g_opened;

class RateUs : public testing_support::SdkWorld {
protected:
    RateUs() {
        g_opened.clear();
        publisher_sdk::LinkOpener::SetForTests([](std::string_view url) {
            g_opened.emplace_back(url);
            return true;
        });
        engine::SceneObject& object = Place("templates/ui/rate_us/rate_us_screen");
        screen = object.GetComponent<ui::RateUsScreen>();
        Hub::RateUs::ShownRateUs.Listen(screen, [this] { ++shown; });
        Hub::RateUs::HideRateUs.Listen(screen, [this] { ++ended; });
        Hub::Analytics::TrackRateUs.Listen(screen,
                                           [this](data::RateUsTrackData rating) { sent.push_back(rating.RateResult); });
        Seconds(0.5);
    }
    engine::Button& ButtonAt(const std::string& path) {
        return *screen->Owner().FindChild(path)->GetComponent<engine::Button>();
    }
    engine::Button& Star(int number) { return ButtonAt("Root/Card/Stars/Star" + std::to_string(number)); }
    engine::Button& Rate() { return ButtonAt("Root/Card/Rate"); }
    engine::Button& NoThanks() { return ButtonAt("Root/Card/NoThanks"); }
    // The flag changes both ends of a request: from the settings it is shown whatever the level or
    // an earlier rating, and closing it raises no `HideRateUs`.
    void Ask(bool fromSettings) {
        data::RateUsRequest request;
        request.IsCalledFromSettings = fromSettings;
        Hub::RateUs::ShowRateUs.Raise(request);
        Frames(2);
    }
    // Adds up the active flags of the `On` marks as 0 or 1, so choosing star 4 gives 4.
    int LitStars() {
        int lit = 0;
        for (int i = 1; i <= 5; ++i)
            lit += screen->Owner().FindChild("Root/Card/Stars/Star" + std::to_string(i) + "/On")->ActiveSelf();
        return lit;
    }
    bool Visible() { return screen->Owner().FindChild("Root")->ActiveSelf(); }

    ui::RateUsScreen* screen = nullptr;
    int shown = 0, ended = 0;
    std::vector<int32_t> sent;
};

TEST_F(RateUs, ARequestEndsOnceThoughItsButtonsArePressedAgainWhileItFades) {
    PlayerProfile::SetVisualLevelIndex(5);
    Ask(false);
    ASSERT_EQ(shown, 1);
    // All five presses come before the next frame. The first `Rate` settles the request, so the
    // later ones must not send another rating, open the store again or replace the stored 4 with
    // 1.
    Star(4).Invoke();
    Rate().Invoke();
    Rate().Invoke();
    NoThanks().Invoke();
    Star(1).Invoke();
    Seconds(0.5);
    EXPECT_EQ(sent, std::vector<int32_t>{4});
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(g_opened, std::vector<std::string>{"market://details?id=com.longarm.game"});
    EXPECT_FALSE(Visible());
    EXPECT_EQ(PlayerProfile::RateUsData().RateValue, 4);
    EXPECT_TRUE(PlayerProfile::RateUsData().RateUsDeniedCompletely);
}

TEST_F(RateUs, AutomaticRequestsShowOnlyAtTheirLevelsUntilThePlayerRated) {
    struct Case {
        int level;
        bool denied, fromSettings, shows;
    };
    // Level 12 is due and 13 is not. Level 19 is held back by the rated flag, and 13 from the
    // settings appears in spite of both the level and the flag.
    for (Case c : {Case{12, false, false, true}, Case{13, false, false, false}, Case{19, true, false, false},
                   Case{13, true, true, true}}) {
        PlayerProfile::SetVisualLevelIndex(c.level);
        // A fresh record clears what the previous round stored, and the counters are zeroed below
        // for the same reason.
        data::RateUsData rating;
        rating.RateUsDeniedCompletely = c.denied;
        PlayerProfile::SetRateUsData(rating);
        shown = ended = 0;
        Ask(c.fromSettings);
        EXPECT_EQ(shown, c.shows ? 1 : 0) << c.level;
        EXPECT_EQ(Visible(), c.shows) << c.level;
        EXPECT_EQ(ended, c.shows ? 0 : 1) << c.level << ": a request that is not due ends at once";
        if (!c.shows) continue;
        NoThanks().Invoke();
        Seconds(0.5);
        EXPECT_EQ(ended, c.fromSettings ? 0 : 1) << c.level << ": a request from the settings ends silently";
        EXPECT_FALSE(Visible());
    }
}

TEST_F(RateUs, TheChosenStarsAreKeptAndOnlyFourOrFiveOpenTheStore) {
    Ask(true);
    Star(3).Invoke();
    // The later choice replaces the earlier one even when it is lower, and it reaches the profile
    // before `Rate` is pressed.
    Star(1).Invoke();
    EXPECT_EQ(LitStars(), 1);
    EXPECT_EQ(PlayerProfile::RateUsData().RateValue, 1);
    Star(4).Invoke();
    // Leaving without rating sends nothing, but the 4 stays in the profile for the next request to
    // show.
    NoThanks().Invoke();
    Seconds(0.5);
    EXPECT_TRUE(sent.empty());

    Ask(true);
    EXPECT_EQ(LitStars(), 4) << "the earlier choice is shown again";
    EXPECT_TRUE(Rate().Owner().ActiveSelf());
    Star(3).Invoke();
    // Three stars are sent like any other rating but open no link, unlike the four in the first
    // test.
    Rate().Invoke();
    Seconds(0.5);
    EXPECT_EQ(sent, std::vector<int32_t>{3});
    EXPECT_TRUE(g_opened.empty());
}

}  // namespace
