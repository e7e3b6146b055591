/*
 * Runs the consent flow from the first scene to what the mediation is finally told, using real
 * scenes and switches with a spy in place of the ad network. A region and sometimes a stored
 * record are set first, then the scene starts, switches and buttons are pressed, and time is
 * advanced so that pages and the SDK start can finish. Results are read from the live consent
 * record, the saved copy, the shared preferences, the event log and the spy. The remaining tests
 * cover page navigation, expanding sections, secrets in logs and the older popup.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "foundation/saving_system.h"
#include "platform/ad_network.h"
#include "platform/event_log.h"
#include "platform/preferences.h"
#include "publisher_sdk/cmp.h"
#include "publisher_sdk/gdpr_popup.h"
#include "publisher_sdk/gdpr_view.h"
#include "publisher_sdk/sdk_clock.h"
#include "publisher_sdk/sdk_fixture.h"
#include "publisher_sdk/sdk_starter.h"
#include "publisher_sdk/tc_data.h"
#include "publisher_sdk/toogle_controller.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using publisher_sdk::CMP;
using publisher_sdk::GDPRView;
using publisher_sdk::TCData;
using publisher_sdk::ToogleController;
using publisher_sdk::ToogleType;

/// A mediation that only remembers what it was told about consent.
class ConsentSpy final : public platform::AdNetwork {
public:
    // Static because the spy is handed over to `AdNetwork` through a unique pointer, so the tests
    // keep no object to ask. It therefore outlives each test and has to be cleared by the fixture.
    static inline std::vector<bool> told;
    void SetSdkKey(std::string) override {}
    void SetUserId(std::string) override {}
    void SetHasUserConsent(bool consent) override { told.push_back(consent); }
    void SetDoNotSell(bool) override {}
    void Initialize() override {}
    // Stays false throughout, so the consent calls are observed without the mediation ever
    // reporting that it is ready.
    bool IsInitialized() const override { return false; }
    void ShowMediationDebugger() override {}
    void LoadInterstitial(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&, const std::string&) override {}
    void LoadRewarded(const std::string&) override {}
    bool IsRewardedReady(const std::string&) const override { return false; }
    void ShowRewarded(const std::string&, const std::string&) override {}
    void SetExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetLocalExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void CreateBanner(const std::string&, const std::string&) override {}
    void SetBannerBackgroundColor(const std::string&, engine::Vec4) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void LoadBanner(const std::string&) override {}
};

class Consent : public testing_support::SdkWorld {
protected:
    // The spy goes in before a test loads a scene, so that even the first consent call of the SDK
    // start is recorded.
    Consent() {
        ConsentSpy::told.clear();
        platform::AdNetwork::Install(std::make_unique<ConsentSpy>());
    }
    void StartFirstScene() {
        engine::Scenes::LoadNow("start");
        Frames(5);
    }
    // Returns the first view in scene order, or null when no consent screen is open. When a second
    // screen is opened on top, this can still be the older one.
    static GDPRView* Screen() {
        for (size_t i = 0; i < engine::Scenes::Count(); ++i)
            if (auto* view = engine::Scenes::At(i).FindComponent<GDPRView>()) return view;
        return nullptr;
    }
    // Finds a switch by type anywhere under the screen, including pages that are not showing. A
    // screen must be open, as the result of `Screen()` is used unchecked. The first match wins, so
    // a type that occurs in several places is only unambiguous while one of them exists.
    static ToogleController& Switch(ToogleType type) {
        std::vector<ToogleController*> all;
        Screen()->Owner().GetComponentsInChildren(all, true);
        for (ToogleController* toggle : all)
            if (toggle->Type() == type) return *toggle;
        throw std::runtime_error("no switch of that type");
    }
    // An empty result means the mediation was never told anything. It compares unequal to both
    // true and false, so silence cannot pass for a refusal.
    static std::optional<bool> LastTold() {
        if (ConsentSpy::told.empty()) return std::nullopt;
        return ConsentSpy::told.back();
    }
};

// One launch of the game: the state it starts from, what the player does on the consent screen,
// and the last consent value the mediation must have heard.
struct DecisionCase {
    const char* what;
    const char* region;
    bool consentFlow;  ///< a consent token is configured
    bool askedBefore;  ///< the stored record was completed earlier, with purposes 2 to 4 as `storedAds`
    bool storedAds;
    const char* decision;  ///< "accept", "confirm", "personalised" (that switch on, then confirm) or ""
    // Compared with the last value told, so earlier calls with another value do not matter.
    bool told;
};

class ConsentDecisions : public Consent, public testing::WithParamInterface<DecisionCase> {};

TEST_P(ConsentDecisions, TheMediationHearsTheDecision) {
    const DecisionCase& c = GetParam();
    // The settings, the region and the stored record must all be in place before the first scene
    // loads, because the start decides from them whether to ask at all.
    if (!c.consentFlow) Settings().attributionConsentToken.clear();
    platform::Settings::Set("region", c.region);
    if (c.askedBefore) {
        TCData stored = CMP::NewRecord();
        stored.IsAlreadyAsked = true;
        // Purposes 2 to 4 take the same value, so the stored record is clearly for or clearly
        // against ads.
        for (int purpose : {2, 3, 4}) stored.purposes.consents[purpose] = c.storedAds;
        foundation::SavingSystem<TCData>::SaveJsonData(stored);
    }
    StartFirstScene();
    std::string decision = c.decision;
    // An empty decision stands for a launch where no screen may appear. Being an assertion that
    // stops the test, this also protects the `Screen()` calls below from a null pointer.
    ASSERT_EQ(Screen() != nullptr, !decision.empty()) << c.what << ": the consent screen shows only when asked";
    if (decision == "accept") Screen()->AcceptAll();
    if (decision == "personalised") Switch(ToogleType::PersonalisedAdvertisingAndContent).Click();
    // The personalised case passes here too, since a click on the switch alone does not finish the
    // screen. For "GB" the steps are one click, then confirm, and the mediation must hear true.
    if (decision == "confirm" || decision == "personalised") Screen()->ConfirmChoices();
    // Leaves time for the screen to finish and the SDK to start; the value told is only judged
    // after that start.
    Seconds(5);
    ASSERT_TRUE(publisher_sdk::SDKStarter::IsSdkStarted()) << c.what;
    EXPECT_EQ(LastTold(), c.told) << c.what;
}

// Without a question the answer depends on the reason: no flow or a region outside the list gives
// true, while an earlier answer is repeated. The "DE" row with `askedBefore` true and `storedAds`
// false shows no screen and still expects false.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentDecisions,
    testing::Values(DecisionCase{"no consent flow configured", "DE", false, false, false, "", true},
                    DecisionCase{"outside the consent countries", "US", true, false, false, "", true},
                    DecisionCase{"accepted everything", "DE", true, false, false, "accept", true},
                    DecisionCase{"confirmed with everything off", "FR", true, false, false, "confirm", false},
                    DecisionCase{"allowed personalised ads only", "GB", true, false, false, "personalised", true},
                    DecisionCase{"refused on an earlier launch", "DE", true, true, false, "", false},
                    DecisionCase{"agreed on an earlier launch", "AT", true, true, true, "", true}));

TEST_F(Consent, EveryLaterDecisionIsToldAgainAndTheFirstDateStays) {
    platform::Settings::Set("region", "DE");
    StartFirstScene();
    Screen()->AcceptAll();
    Seconds(5);
    ASSERT_EQ(LastTold(), true);
    std::string created = CMP::Data().CreatedDate;
    EXPECT_TRUE(CMP::Data().consentAll);

    // The date text has whole seconds, so time has to move by at least one for the update date to
    // differ from the creation date. The braces make the product 64 bits wide; 90 times a billion
    // would overflow an int.
    clock.Advance(int64_t{90} * 1'000'000'000);
    CMP::OpenGDPRScreen(3);
    Frames(2);
    ASSERT_EQ(Screen()->CurrentPageIndex(), 3);
    // Everything is on after accepting all, so this one click turns every purpose off. The
    // narrower switches checked below read entries that it covers and must follow without being
    // clicked.
    Switch(ToogleType::EnableAllPurposes).Click();
    EXPECT_FALSE(CMP::Data().consentAll) << "a switch turned off takes back the accept-all mark";
    for (ToogleType type : {ToogleType::EnableAllPurposes, ToogleType::PersonalisedAdvertisingAndContent,
                            ToogleType::UsePreciseGeolocationData})
        EXPECT_FALSE(Switch(type).IsEnabled());
    Screen()->ConfirmChoices();
    Frames(2);
    EXPECT_EQ(LastTold(), false);
    EXPECT_EQ(CMP::Data().CreatedDate, created);
    EXPECT_NE(CMP::Data().LastUpdatedDate, created);
    // Loaded afresh from storage, so the check covers what the confirmation saved and not only the
    // record in memory.
    TCData saved = foundation::SavingSystem<TCData>::LoadJsonData();
    EXPECT_FALSE(saved.consentAll);
    EXPECT_FALSE(saved.purposes.consents.at(2));
    // Eleven zeros, one for each purpose from 1 to 11. The value below stays 1 after a refusal
    // because it says whether the regulation applies, not what the player answered.
    EXPECT_EQ(platform::Preferences::Shared().GetString("IABTCF_PurposeConsents"), "00000000000");
    EXPECT_EQ(platform::Preferences::Shared().GetInt("IABTCF_gdprApplies"), 1);
}

TEST_F(Consent, EverySwitchShowsWhatTheRecordHolds) {
    platform::Settings::Set("region", "DE");
    // Held by reference, so the writes below change the record that the switches read, not a copy.
    TCData& record = CMP::Data();
    StartFirstScene();
    // Entries that some switches used to write without ever reading back, and one shared by two switches.
    record.vendors.consents[909] = true;
    record.specialFeatures.consents[1] = true;
    for (int purpose = 2; purpose <= 10; ++purpose) record.purposes.consents[purpose] = true;
    // The entries above were written behind the switches' backs, so they have to read the record
    // again before they can show it.
    Screen()->RefreshToggles();
    EXPECT_TRUE(Switch(ToogleType::MobileFuse).IsEnabled());
    EXPECT_TRUE(Switch(ToogleType::UsePreciseGeolocationData).IsEnabled());
    EXPECT_TRUE(Switch(ToogleType::PersonalisedAdvertisingAndContent).IsEnabled());
    EXPECT_FALSE(Switch(ToogleType::EnableAllPurposes).IsEnabled()) << "special purposes and features are still off";
    EXPECT_FALSE(Switch(ToogleType::EnableAllPartners).IsEnabled());

    // Turning off one switch over shared entries shows at once on every switch over them.
    Switch(ToogleType::EnableAllPurposes).Click();
    EXPECT_TRUE(Switch(ToogleType::EnableAllPurposes).IsEnabled());
    Switch(ToogleType::PersonalisedAdvertisingAndContent).Click();
    EXPECT_FALSE(Switch(ToogleType::EnableAllPurposes).IsEnabled());
    EXPECT_FALSE(record.purposes.consents.at(2));
    // Only the entries behind the advertising switch were withdrawn. Special purpose 1, turned on
    // by the click on the wider switch, has to stay on.
    EXPECT_TRUE(record.specialPurposes.consents.at(1));

    // The partners' switch follows its page.
    for (const auto& partner : Screen()->PartnersToogles())
        if (!partner->IsEnabled()) partner->Click();
    EXPECT_TRUE(Switch(ToogleType::EnableAllPartners).IsEnabled());
    Switch(ToogleType::Ogury).Click();
    EXPECT_FALSE(Switch(ToogleType::EnableAllPartners).IsEnabled());
    EXPECT_FALSE(record.vendors.consents.at(31));
}

TEST_F(Consent, TheScreensAuthorEverySwitchOffAndEachOneStoresSomething) {
    platform::Settings::Set("region", "DE");
    StartFirstScene();
    std::vector<ToogleController*> all;
    Screen()->Owner().GetComponentsInChildren(all, true);
    // Collects the vendor ids behind all switches. The comparison below works both ways: it fails
    // for a vendor without a switch and for a switch whose vendor is not in the default table.
    std::set<int32_t> vendors;
    for (ToogleController* toggle : all) {
        EXPECT_FALSE(toggle->IsEnabled()) << toggle->Owner().Path();
        EXPECT_TRUE(toggle->StoresSomething()) << toggle->Owner().Path();
        for (const auto& entry : ToogleController::Entries(toggle->Type()))
            if (entry.table == publisher_sdk::ConsentEntry::Table::Vendors) vendors.insert(entry.id);
    }
    std::set<int32_t> table;
    for (const auto& [id, consented] : TCData{}.vendors.consents) table.insert(id);
    EXPECT_EQ(vendors, table) << "the partners page covers every vendor";
    const auto& purposes = Screen()->AdvertisingPreferencesToogles();
    EXPECT_TRUE(std::any_of(purposes.begin(), purposes.end(),
                            [](const auto& toggle) { return toggle->Type() == ToogleType::EnableAllPurposes; }));
}

TEST_F(Consent, ClosingThePartnersOrLearnMorePageGoesBackWhereItCameFrom) {
    platform::Settings::Set("region", "DE");
    StartFirstScene();
    GDPRView& view = *Screen();
    // Runs the button's handler directly, without a pointer position, then lets 0.3 seconds pass
    // for the page change. The path must exist under the view, since neither lookup is checked.
    auto press = [&](const char* path) {
        view.Owner().FindChild(path)->GetComponent<engine::Button>()->Invoke();
        Seconds(0.3);
    };
    view.CheckTextLink("our partners", "ourPartners");
    Seconds(0.3);
    EXPECT_EQ(view.CurrentPageIndex(), 4);
    // The same Close button leads to different pages. Here the partners page was opened from page
    // 2 and goes back there; opened from the purposes page further down, it returns to page 3.
    press("Pages/Partners/Close");
    EXPECT_EQ(view.CurrentPageIndex(), 2);

    view.CheckTextLink("customise your choices", "customizeOptions");
    Seconds(0.3);
    press("Pages/Purposes/Partners");
    press("Pages/Partners/Close");
    EXPECT_EQ(view.CurrentPageIndex(), 3);

    // Several links share the one page 6, and the link's id decides what it shows. The interest
    // panel is active for this id and hidden for the security one, so it must be switched off
    // again when the page is reused.
    view.CheckTextLink("Learn more", "LM_MeasureAdvertising");
    Seconds(0.3);
    EXPECT_EQ(view.CurrentPageIndex(), 6);
    EXPECT_TRUE(view.Owner().FindChild("Pages/LearnMore/InterestPanel")->ActiveSelf());
    EXPECT_EQ(Switch(ToogleType::MeasureAdvertisingPerfomance).VendorName(), "Tessik");
    press("Pages/LearnMore/Back");
    EXPECT_EQ(view.CurrentPageIndex(), 3);
    view.CheckTextLink("Learn more", "LM_EnsureSecurity");
    Seconds(0.3);
    EXPECT_FALSE(view.Owner().FindChild("Pages/LearnMore/InterestPanel")->ActiveSelf());
    // The position of each name in the array is its page index. With page 6 current, only
    // `LearnMore` may be active, so a page left open by the earlier moves is caught.
    for (int page = 0; page < 7; ++page) {
        const char* names[] = {"PersonaliseExperience", "AboutConsent", "Welcome", "Purposes", "Partners",
                               "Measurement",           "LearnMore"};
        EXPECT_EQ(view.Owner().FindChild(std::string("Pages/") + names[page])->ActiveSelf(), page == 6) << names[page];
    }

    // This screen opens straight on the partners page and has no earlier page to return to, so
    // Close is expected to fall back to page 2.
    CMP::OpenGDPRScreen(4);
    Frames(2);
    GDPRView* direct = nullptr;
    for (size_t i = 0; i < engine::Scenes::Count(); ++i) {
        // The first screen is still there, so `Screen()` could return it. The new view is
        // recognised as a root object whose view is not the one already held.
        for (const auto& root : engine::Scenes::At(i).Roots())
            if (auto* found = root->GetComponent<GDPRView>(); found && found != &view) direct = found;
    }
    ASSERT_NE(direct, nullptr);
    direct->Owner().FindChild("Pages/Partners/Close")->GetComponent<engine::Button>()->Invoke();
    Seconds(0.3);
    EXPECT_EQ(direct->CurrentPageIndex(), 2);
}

TEST_F(Consent, NoKeyTokenOrTypedAddressReachesTheLogs) {
    platform::AdNetwork::Install(nullptr);  // the placeholder mediation, which gets the SDK key
    platform::Settings::Set("region", "DE");
    std::vector<std::string> lines;
    // Captures nothing, so it can serve as a plain function pointer. Keeping it in a variable lets
    // the same pair of user data and function be passed when the sink is removed.
    auto keep = [](void* user, engine::LogLevel, std::string_view text) {
        static_cast<std::vector<std::string>*>(user)->emplace_back(text);
    };
    // The lowest level used here lets debug messages through as well, so the search below covers
    // them. It is put back to Info after the capture.
    engine::Log::SetLevel(engine::LogLevel::Debug);
    engine::Log::AddSink(&lines, keep);
    StartFirstScene();
    Screen()->AcceptAll();
    Seconds(8);  // the consent event goes out 6 s after the decision
    CMP::OpenSettingsScreen();
    Frames(2);
    engine::SceneObject* settings = nullptr;
    for (const auto& root : engine::Scenes::Active().Roots())
        if (root->Name() == "PrivacySettingsView") settings = root.get();
    ASSERT_NE(settings, nullptr);
    std::vector<std::string> heard;
    CMP::OnUserEmailReceivedEventHandler.Listen(settings, [&](std::string address) { heard.push_back(address); });
    settings->FindChild("AccessData/Card/Email")->GetComponent<engine::InputField>()->SetValue("player@mail.test");
    settings->FindChild("AccessData/Card/Send")->GetComponent<engine::Button>()->Invoke();
    Frames(2);
    // The sink writes into a local vector, so it must be gone before that vector is.
    engine::Log::RemoveSink(&lines, keep);
    engine::Log::SetLevel(engine::LogLevel::Info);
    // Shows that the typed address really travelled through the form; its absence from the logs
    // would mean little otherwise.
    EXPECT_EQ(heard, std::vector<std::string>{"player@mail.test"});
    bool consentEventSent = false;
    for (const std::string& line : platform::EventLog::Lines()) {
        // Event lines join the captured log lines, so one search covers both outputs.
        lines.push_back(line);
        consentEventSent = consentEventSent || line.find("TC_String") != std::string::npos;
    }
    // Guards against an empty success: the event that carries the consent string must be among the
    // lines searched.
    EXPECT_TRUE(consentEventSent);
    const publisher_sdk::VelkSDKSettings& sdk = Settings();
    for (const std::string& line : lines)
        for (const std::string& secret : {sdk.mediationSDKKey, sdk.attributionToken, sdk.attributionConsentToken,
                                          sdk.segmentationEventToken, std::string("player@mail.test")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(Consent, ThePagesOfTheirOwnAreReachedAndExpandingTwiceLeavesNothingBehind) {
    platform::Settings::Set("region", "DE");
    StartFirstScene();
    GDPRView& view = *Screen();
    auto press = [&](const char* path) {
        view.Owner().FindChild(path)->GetComponent<engine::Button>()->Invoke();
        Seconds(0.3);
    };
    press("Pages/Welcome/WhyWeAsk");
    EXPECT_EQ(view.CurrentPageIndex(), 0);
    press("Pages/PersonaliseExperience/About");
    ASSERT_EQ(view.CurrentPageIndex(), 1);
    engine::SceneObject& section = *Screen()->Owner().FindChild("Pages/AboutConsent/Sections/WhatIsKept");
    auto& expander = *section.GetComponent<publisher_sdk::TextExpander>();
    // Taken before expanding, as the number of children tells whether the added text comes and
    // goes cleanly.
    const size_t children = section.Children().size();
    const std::string heading = section.FindChild("Header/Heading")->GetComponent<engine::Text>()->Content();

    section.FindChild("Header/Expand")->GetComponent<engine::Button>()->Invoke();
    Frames(2);
    ASSERT_TRUE(expander.IsExpanded());
    ASSERT_EQ(section.Children().size(), children + 1);
    // The old count is the index of the new child, so the text must have been appended after the
    // existing ones.
    EXPECT_NE(section.Children()[children]->GetComponent<engine::Text>()->Content().find("Nothing else"),
              std::string::npos);

    section.FindChild("Header/Expand")->GetComponent<engine::Button>()->Invoke();
    Frames(2);
    EXPECT_FALSE(expander.IsExpanded());
    EXPECT_EQ(section.Children().size(), children);
    // The collapse must remove the added text only and leave the section's own heading as it was.
    EXPECT_EQ(section.FindChild("Header/Heading")->GetComponent<engine::Text>()->Content(), heading);

    press("Pages/AboutConsent/Back");
    press("Pages/PersonaliseExperience/Back");
    EXPECT_EQ(view.CurrentPageIndex(), 2);
    view.CheckTextLink("customise your choices", "customizeOptions");
    Seconds(0.3);
    press("Pages/Purposes/List/Content/MeasureAds/SeeMore");
    EXPECT_EQ(view.CurrentPageIndex(), 5);
    press("Pages/Measurement/Back");
    EXPECT_EQ(view.CurrentPageIndex(), 3);
}

TEST_F(Consent, APartnersDetailsHoldItsLegitimateInterestSwitchAndWebLinksOpenTheirAddress) {
    platform::Settings::Set("region", "DE");
    StartFirstScene();
    GDPRView& view = *Screen();
    view.CheckTextLink("our partners", "ourPartners");
    Seconds(0.3);
    engine::SceneObject& row = *view.Owner().FindChild("Pages/Partners/List/Content/Adjust");
    const size_t children = row.Children().size();
    engine::Button& expand = *row.FindChild("Header/Expand")->GetComponent<engine::Button>();
    expand.Invoke();
    Frames(2);
    ASSERT_EQ(row.Children().size(), children + 3) << "the text, the switch and the partner's details";
    auto* info = row.GetComponentInChildren<publisher_sdk::PartnersInfoController>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->partnerType, ToogleType::VendorLegitimateInterest);
    // This switch exists only while a partner's details are open. With a single row expanded, the
    // search by type can only find that row's switch, which takes its vendor from the row.
    ToogleController& interest = Switch(ToogleType::VendorLegitimateInterest);
    EXPECT_EQ(interest.VendorName(), "Adjust");
    EXPECT_FALSE(interest.IsEnabled());
    interest.Click();
    EXPECT_TRUE(CMP::GetLegitimateInterestStatus(ToogleType::VendorLegitimateInterest, "Adjust"));
    // The choice is stored under the vendor's name, so agreeing for one partner must not count for
    // another.
    EXPECT_FALSE(CMP::GetLegitimateInterestStatus(ToogleType::VendorLegitimateInterest, "Applovin"));
    expand.Invoke();
    Frames(2);
    EXPECT_EQ(row.Children().size(), children);
    // Collapsing took the first switch out of the row. The new one is looked up again instead of
    // using `interest`, and it has to get its state from the record.
    expand.Invoke();
    Frames(2);
    EXPECT_TRUE(Switch(ToogleType::VendorLegitimateInterest).IsEnabled()) << "shows what the record holds";

    // A link in an expanded text opens as an address.
    static std::vector<std::string> opened;
    opened.clear();
    // Takes the place of the real opener, noting each address and reporting success.
    publisher_sdk::LinkOpener::SetForTests([](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    view.SetStartPage(1);
    engine::SceneObject& section = *view.Owner().FindChild("Pages/AboutConsent/Sections/ChangingYourMind");
    section.FindChild("Header/Expand")->GetComponent<engine::Button>()->Invoke();
    Frames(2);
    auto* label = section.Children().back()->GetComponent<engine::TextLinks>();
    ASSERT_TRUE(label && section.Children().back()->GetComponent<publisher_sdk::WEBLinkHandler>());
    // Raises the click signal with the address itself, so the test needs no position of the link
    // within the laid-out text.
    label->Clicked.Raise(Settings().privacyPolicyLink);
    // The replacement is global and would otherwise stay in force for later tests.
    publisher_sdk::LinkOpener::SetForTests(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{Settings().privacyPolicyLink});
    EXPECT_NE(section.Children().back()->GetComponent<engine::Text>()->Content().find(Settings().privacyPolicyLink),
              std::string::npos);
}

TEST_F(Consent, TheLegacyPopupNamesTheGameAndRemembersAgreement) {
    engine::SceneObject& popup = Place("templates/ui/consent/legacy_consent_popup");
    auto& gdpr = *popup.GetComponent<publisher_sdk::GDPR>();
    int completed = 0;
    gdpr.OnCompleted.Listen(&popup, [&] { ++completed; });
    // Placing the popup does not show it, and nothing counts as asked yet; it takes the call to
    // `Ask` to open it.
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_FALSE(publisher_sdk::GDPR::IsAlreadyAsked());
    gdpr.Ask();
    Frames(1);
    EXPECT_EQ(popup.FindChild("Card/Title")->GetComponent<engine::Text>()->Content(), "Welcome to Longarm");
    popup.FindChild("Card/Agree")->GetComponent<engine::Button>()->Invoke();
    // Agreeing does three things that belong together: the listener is called exactly once, the
    // popup hides, and the answer is remembered.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_TRUE(publisher_sdk::GDPR::IsAlreadyAsked());
}

}  // namespace
