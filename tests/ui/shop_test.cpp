/*
 * Checks what the shop lists, what each offer costs and what a purchase or a video grants. The
 * tests set the saved profile first, open the shop by a tap in the lobby, then buy through buttons
 * or call an offer's handler directly to imitate a late tap. The fixture decides how a video ends
 * and records unlocks, videos asked for and the tap lock. Throughout, a sale or a grant must
 * happen once, and the taps must be free again afterwards.
 */
#include "engine/content/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "lab_fixture.h"
#include "publisher_sdk/sdk_clock.h"
#include "ui/shop/offers.h"
#include "ui/shop/shop_controller.h"

namespace {

using data::Hub;
using data::PlayerProfile;
using ui::UIHandOfferState;
using ui_testing::LabFixture;
using ui_testing::VideoAnswer;

TEST(OfferState, FollowsTheShortfallAgainstThePercentForAVideo) {
    struct Case {
        int64_t coins, price;
        UIHandOfferState state;
    };
    // With 40 percent, a price of 1000 allows a shortfall of up to 400. So 600 coins still get the
    // video, 599 are one coin too few, and 1000 or more pay in coins. A price of 0 counts as
    // affordable even with no coins.
    for (Case c : {Case{1000, 1000, UIHandOfferState::SoftCurrency}, Case{1500, 1000, UIHandOfferState::SoftCurrency},
                   Case{999, 1000, UIHandOfferState::Ad}, Case{600, 1000, UIHandOfferState::Ad},
                   Case{599, 1000, UIHandOfferState::Locked}, Case{0, 1000, UIHandOfferState::Locked},
                   Case{0, 0, UIHandOfferState::SoftCurrency}}) {
        SCOPED_TRACE(std::to_string(c.coins) + " of " + std::to_string(c.price));
        EXPECT_EQ(ui::OfferStateFor(c.coins, c.price, 40), c.state);
    }
}

// Counts the shop's toggles and puts a recorder in place of the link opener, so that no test opens
// a real page. The destructor takes the recorder out again, since the opener is shared beyond this
// fixture.
class ShopFlow : public LabFixture {
protected:
    ShopFlow() {
        Hub::ToggleShop.Listen(this, [this](bool) { ++shopToggles; });
        publisher_sdk::LinkOpener::SetForTests([](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
    }
    ~ShopFlow() override { publisher_sdk::LinkOpener::SetForTests(nullptr); }
    void OpenShop() {
        TapOn("Lobby/Root/Menu/Shop");
        Frame();
    }
    bool Listed(const std::string& row, const std::string& id) {
        // An offer that is not for sale stays in the row as an inactive object, so the lookup
        // works for it too and only the active flag tells the difference.
        return At("Shop/ShopScreen/Root/" + row + "/Row/Content/" + id).ActiveSelf();
    }
    template <class T>
    T& Offer(const std::string& row, const std::string& id) {
        return Component<T>("Shop/ShopScreen/Root/" + row + "/Row/Content/" + id);
    }
    int shopToggles = 0;
    // Static because the recorder lambda captures nothing and so has no fixture to write to. The
    // list outlives each test, so comparing it as a whole relies on no earlier test having opened
    // a link.
    static inline std::vector<std::string> opened;
};

TEST_F(ShopFlow, EveryOfferShowsTheIconOfWhatItSells) {
    std::vector<ui::Offer*> offers;
    At("Shop/ShopScreen/Root").GetComponentsInChildren(offers, true);
    // The number of offers in the whole shop; adding or removing one in the template means
    // changing it here.
    ASSERT_EQ(offers.size(), 23u);
    for (ui::Offer* offer : offers) {
        SCOPED_TRACE(offer->Id());
        // A missing Icon child gives a null image, which stops the test at the assertion instead
        // of crashing it.
        engine::SceneObject* shown = offer->Owner().FindChild("Icon");
        auto* image = shown ? shown->GetComponent<engine::Image>() : nullptr;
        ASSERT_NE(image, nullptr);
        // This compares pointers, so loading the same path twice has to return the same sprite
        // object.
        EXPECT_EQ(image->GetSprite(), engine::Resources::TryLoad<engine::Sprite>(offer->IconPath()));
    }
}

TEST_F(ShopFlow, SellsAHandOnceForCoinsAndNeverChargesWhenShort) {
    PlayerProfile::SetSoftCurrency(610);
    PlayerProfile::UnlockedHandIds().Add("FireHand");
    OpenShop();
    // The reference is used again after the sale. That works because a sold offer is only switched
    // off, not destroyed.
    auto& red = Offer<ui::HandOffer>("Hands", "RedRope");
    EXPECT_EQ(red.State(), UIHandOfferState::SoftCurrency);
    EXPECT_EQ(Offer<ui::HandOffer>("Hands", "IceRope").State(), UIHandOfferState::Locked);
    EXPECT_FALSE(Listed("Hands", "BlueGreenRope")) << "only the craft laboratory makes it";
    EXPECT_FALSE(Listed("Hands", "FireHand")) << "owned already";

    TapOn("Hands/Row/Content/RedRope/Coins");
    // The red rope costs 600, so 610 leaves 10.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 10);
    EXPECT_TRUE(PlayerProfile::UnlockedHandIds().Contains("RedRope"));
    EXPECT_TRUE(PlayerProfile::NewHandsIds().Contains("RedRope")) << "new in the laboratory";
    EXPECT_FALSE(Listed("Hands", "RedRope"));
    red.OnSoftCurrencyButtonClicked();  // a second tap that was already on its way
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 10);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"RedRope"}));

    auto& orange = Offer<ui::HandOffer>("Hands", "OrangeRope");
    // The direct call goes round the hidden button, so the handler itself has to check the
    // balance.
    orange.OnSoftCurrencyButtonClicked();  // its coin button is hidden while short
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 10);
    EXPECT_FALSE(PlayerProfile::UnlockedHandIds().Contains("OrangeRope"));
    PlayerProfile::SetSoftCurrency(500);  // 300 short of 800: a video will do
    // The state follows the balance while the shop stays open. A shortfall of 300 out of 800 is
    // 37.5 percent.
    EXPECT_EQ(orange.State(), UIHandOfferState::Ad);
}

TEST_F(ShopFlow, AVideoUnlocksAHeroWithoutCoinsAndAFailedOneGrantsNothing) {
    PlayerProfile::SetSoftCurrency(1000);
    OpenShop();
    EXPECT_EQ(Offer<ui::HeroOffer>("Heroes", "BlueCharacter").State(), UIHandOfferState::Ad);
    EXPECT_FALSE(Listed("Heroes", "OctopusCharacter")) << "its crafted hand is not applied yet";
    // Both kinds of missed video must leave the offer as it was: the next round taps the same
    // button again, which works only if the tap lock is off.
    for (VideoAnswer answer : {VideoAnswer::Fails, VideoAnswer::ClosedEarly}) {
        videoAnswer = answer;
        TapOn("Heroes/Row/Content/BlueCharacter/Ad");
        EXPECT_FALSE(tapLocked);
        EXPECT_FALSE(PlayerProfile::UnlockedCharacterIds().Contains("BlueCharacter"));
    }
    videoAnswer = VideoAnswer::Watched;
    TapOn("Heroes/Row/Content/BlueCharacter/Ad");
    EXPECT_FALSE(tapLocked);
    EXPECT_TRUE(PlayerProfile::UnlockedCharacterIds().Contains("BlueCharacter"));
    EXPECT_TRUE(PlayerProfile::NewCharactersIds().Contains("BlueCharacter"));
    // A hero won by video costs no coins, even though the player has 1000 of them.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 1000);
    EXPECT_FALSE(Listed("Heroes", "BlueCharacter"));

    // The coin boost pays each watched video and nothing for a missed one.
    TapOn("Boost/Watch");
    // One watched video pays 300: 1000 becomes 1300. The missed video below leaves it there.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 1300);
    EXPECT_EQ(TextAt("Shop/ShopScreen/Root/Boost/Watch/Label"), "+300");
    videoAnswer = VideoAnswer::Fails;
    TapOn("Boost/Watch");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 1300);
    EXPECT_FALSE(tapLocked);
}

TEST_F(ShopFlow, AVideoStillPlayingWhenTheShopClosesGrantsOnceAndFreesTheTaps) {
    PlayerProfile::SetSoftCurrency(500);  // 100 short of the red rope: a video will do
    OpenShop();
    // With this answer the video stays open until EndVideo, which leaves room to close the shop in
    // between.
    videoAnswer = VideoAnswer::Later;
    TapOn("Hands/Row/Content/RedRope/Ad");
    EXPECT_TRUE(tapLocked);
    EXPECT_NE(engine::UiQuery::FindTap("Hands/Row/Content/RedRope/Ad").error, "")
        << "the tap lock takes the second tap";
    // Calling the handler directly goes round the tap lock, so the offer itself has to refuse a
    // second video while one is playing.
    Offer<ui::HandOffer>("Hands", "RedRope").OnAdButtonClicked();  // one that slipped through
    EXPECT_EQ(videosAsked, 1);
    // The shop closes here with the video still running. The answer comes only afterwards, and it
    // must still grant the hand and release the lock, or no button could be tapped again.
    Hub::RequestLobbyTransition.Raise();
    Frame();
    EndVideo(true);
    Generate();
    EXPECT_FALSE(tapLocked);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"RedRope"}));
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 500);

    OpenShop();
    EXPECT_FALSE(Listed("Hands", "RedRope"));
    TapOn("Hands/Row/Content/OrangeRope/Ad");  // 300 short of 800
    EndVideo(false);
    EXPECT_FALSE(tapLocked);
    EXPECT_FALSE(PlayerProfile::UnlockedHandIds().Contains("OrangeRope"));
    // An empty error means the button can be tapped again after the failed video.
    EXPECT_EQ(engine::UiQuery::FindTap("Hands/Row/Content/OrangeRope/Ad").error, "");
}

TEST_F(ShopFlow, TheLastHeroSoldShowsTheEmptyPanelAndALobbyTransitionClosesTheShopQuietly) {
    // With these six heroes owned, the octopus is the last one left to sell. It is listed only
    // because the lightning hand is both unlocked and applied, so both lines below are needed.
    for (const char* id :
         {"BlueCharacter", "Green02Character", "OrangeCharacter", "BlueRedCharacter", "SnakeCharacter", "IceCharacter"})
        PlayerProfile::UnlockedCharacterIds().Add(id);
    PlayerProfile::UnlockedHandIds().Add("LightningHand");
    PlayerProfile::AppliedMergedHands().Add("LightningHand");
    // Exactly the price of the octopus, so the purchase leaves 0.
    PlayerProfile::SetSoftCurrency(2600);
    OpenShop();
    EXPECT_TRUE(PlayerProfile::ShopBeOpenedFirstTime() == false);
    ASSERT_TRUE(Listed("Heroes", "OctopusCharacter")) << "its hand is crafted and applied";
    EXPECT_FALSE(At("Shop/ShopScreen/Root/Heroes/Empty").ActiveSelf());
    // A row shows its arrows only while it is wider than its view.
    auto arrowShown = [&](const std::string& arrow) { return At("Shop/ShopScreen/Root/" + arrow).ActiveSelf(); };
    EXPECT_FALSE(arrowShown("Heroes/LeftArrow")) << "one hero fits the row";
    EXPECT_FALSE(arrowShown("Heroes/RightArrow"));
    EXPECT_TRUE(arrowShown("Hands/LeftArrow"));
    EXPECT_TRUE(arrowShown("Hands/RightArrow"));
    TapOn("Heroes/Row/Content/OctopusCharacter/Coins");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 0);
    EXPECT_TRUE(At("Shop/ShopScreen/Root/Heroes/Empty").ActiveSelf());
    EXPECT_FALSE(arrowShown("Heroes/RightArrow")) << "an empty row has nothing to scroll to";

    TapOn("Footer/Privacy");
    TapOn("Footer/Terms");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://longarm.example.com/privacy-policy",
                                                "https://play.example.com/about/play-terms/"}));
    // The count is taken just before the transition, so only its own effect is measured: the shop
    // must close without raising ToggleShop.
    int toggles = shopToggles;
    Hub::RequestLobbyTransition.Raise();
    Frame();
    EXPECT_FALSE(At("Shop/ShopScreen/Root").ActiveSelf());
    EXPECT_EQ(shopToggles, toggles);
}

}  // namespace
