/*
 * Drives the consent screens: sliding pages, their switches, the privacy settings screen,
 * expandable texts and links inside labels. Buttons and links end in GDPRView::EnablePage, which
 * moves two pages and remembers where the player came from, so that back buttons can return there.
 * A clicked link travels from the label's handler through a static event to CheckTextLink, which
 * opens an address or a page. The two closing paths, accepting everything and confirming choices,
 * end in CMP::CMP_Completed and destroy the view. Page numbers are positions in the _pages list,
 * so reordering that list breaks the numbers written here.
 */
#include "publisher_sdk/gdpr_view.h"

#include "engine/camera/camera.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/core/time.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "foundation/extensions.h"
#include "publisher_sdk/cmp.h"
#include "publisher_sdk/sdk_clock.h"
#include "publisher_sdk/toogle_controller.h"
#include "publisher_sdk/velk_sdk_settings.h"

#include <algorithm>

namespace publisher_sdk {
namespace {

// The link event is static and would otherwise carry its listeners past an app reset.
void ResetLinks() {
    LinkHandlerForRichText::OnClickedOnLinkEvent.Clear();
}
const bool kResets = engine::OnAppReset(&ResetLinks);

/// Partners whose privacy pages the consent texts link to, by display name.
constexpr const char* kPartnerNames[] = {
    "Adjust",     "Firebase",   "GameAnalytics",   "AppLovin", "Google",     "Meta",       "Mintegral", "Amazon",
    "Engine Ads", "IronSource", "Digital Turbine", "Liftoff",  "BidMachine", "Chartboost", "Pangle",    "Inmobi",
    "Smaato",     "AdColony",   "Verve",           "Ogury",    "Moloco",     "MobileFuse", "BigoAds"};

}  // namespace

void GDPRView::Describe(engine::Fields& fields) {
    fields.Required("pages", _pages);
    fields.Required("advertisingPreferencesToogles", _advertisingPreferencesToogles);
    fields.Required("partnersToogles", _partnersToogles);
    fields.Optional("backButton", _backButton);
    fields.Optional("advertisingAndContentMeasurementSeeMoreBackButton",
                    _advertisingAndContentMeasurementSeeMoreBackButton);
    fields.Optional("closeAdvertisingPreferencesButton", _closeAdvertisingPreferencesButton);
    fields.Optional("closePartnersButton", _closePartnersButton);
    fields.Optional("openPartnersButton", _openPartnersButton);
    fields.Optional("acceptWelcomePageButton", _acceptWelcomePageButton);
    fields.Optional("acceptPersonalizeYourExperiencePageButton", _acceptPersonalizeYourExperiencePageButton);
    fields.Optional("acceptPartnersPageButton", _acceptPartnersPageButton);
    fields.Optional("acceptPurposesPageButton", _acceptPurposesPageButton);
    fields.Optional("confirmChoisesPartnersPageButton", _confirmChoisesPartnersPageButton);
    fields.Optional("confirmChoisesPurposesPageButton", _confirmChoisesPurposesPageButton);
    fields.Optional("learnMorePage", _learnMorePage);
    fields.Optional("startPage", _startPage);
}

// Most buttons are optional fields, so one that is not assigned is passed over and a screen
// variant may leave it out.
void GDPRView::Wire(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* target = button.TryGet()) target->Clicked.Listen(this, std::move(action));
}

void GDPRView::OnCreate() {
    // SetStartPage does not touch the previous page, so this is where the partners page returns
    // when the view was opened straight on it: closing page 4 then leads to page 2.
    _previousPageIndex = 2;
    Wire(_backButton, [this] { EnablePage(1, 0, false); });
    Wire(_advertisingAndContentMeasurementSeeMoreBackButton, [this] { EnablePage(5, 3, false); });
    Wire(_openPartnersButton, [this] { EnablePage(3, 4, true); });
    Wire(_closeAdvertisingPreferencesButton, [this] { EnablePage(3, 2, false); });
    // The target is read at the click, not when the button is wired, so the button follows the
    // page the player actually came from.
    Wire(_closePartnersButton, [this] { EnablePage(4, _previousPageIndex, false); });
    for (const auto* accept : {&_acceptWelcomePageButton, &_acceptPersonalizeYourExperiencePageButton,
                               &_acceptPartnersPageButton, &_acceptPurposesPageButton})
        Wire(*accept, [this] { AcceptAll(); });
    for (const auto* confirm : {&_confirmChoisesPartnersPageButton, &_confirmChoisesPurposesPageButton})
        Wire(*confirm, [this] { ConfirmChoices(); });
    // Accepting goes through the event, so the switches of any open consent view are turned on,
    // not just those of the view whose button was pressed.
    CMP::acceptAllEventHandler.Add(this, &GDPRView::EnableAllVendorsAndPurposes);
    SetStartPage(_startPage);
}

// Links are heard only while the view is enabled, so a disabled view does not change pages in the
// background.
void GDPRView::OnEnable() {
    LinkHandlerForRichText::OnClickedOnLinkEvent.Add(this, &GDPRView::CheckTextLink);
}

void GDPRView::OnDisable() {
    LinkHandlerForRichText::OnClickedOnLinkEvent.Remove(this, &GDPRView::CheckTextLink);
}

// Both events are static and outlive the view; a listener left behind would point to a destroyed
// object.
void GDPRView::OnDestroy() {
    LinkHandlerForRichText::OnClickedOnLinkEvent.RemoveAll(this);
    CMP::acceptAllEventHandler.RemoveAll(this);
}

// Destruction is only queued, so a second click could still arrive; the flag keeps the consent
// from being completed twice.
void GDPRView::AcceptAll() {
    if (_closing) return;
    _closing = true;
    // Must come before CMP_Completed: the raise switches the toggles on, and the completion then
    // builds and saves the strings from the result.
    CMP::acceptAllEventHandler.Raise();
    CMP::CMP_Completed();
    engine::Lifecycle::QueueDestroy(Owner());
}

// Does not touch the switches, so the record is completed with the choices it already holds.
void GDPRView::ConfirmChoices() {
    if (_closing) return;
    _closing = true;
    CMP::CMP_Completed();
    engine::Lifecycle::QueueDestroy(Owner());
}

// An index outside the list gives null, which the callers take as "no such page".
engine::RectTransform* GDPRView::Page(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= _pages.size()) return nullptr;
    return _pages[static_cast<size_t>(index)].TryGet();
}

// Hides the pages and shows one without a slide, placing it at x 0 and keeping its height. An
// index without a page leaves the whole list hidden, and the index is recorded all the same.
void GDPRView::SetStartPage(int32_t pageIndex) {
    for (const auto& page : _pages)
        if (page) foundation::Extensions::Hide(page->Owner());
    if (engine::RectTransform* page = Page(pageIndex)) {
        page->SetAnchoredPosition({0, page->AnchoredPosition().y});
        foundation::Extensions::Show(page->Owner());
    }
    _currentPageIndex = pageIndex;
}

// With isLeft the old page leaves to the negative side and the new one enters from the positive
// side; without it both directions turn round, which is why forward steps pass true and back steps
// false. Equal indices skip the slide-out, so that its end does not hide the page just shown.
void GDPRView::EnablePage(int32_t pageToDisableIndex, int32_t pageToEnableIndex, bool isLeft) {
    // Refs, not bare pointers, because the slides run over many frames and a page may be destroyed
    // meanwhile.
    engine::Ref<engine::RectTransform> out = Page(pageToDisableIndex);
    engine::Ref<engine::RectTransform> in = Page(pageToEnableIndex);
    if (pageToDisableIndex != pageToEnableIndex && out)
        Start(MoveToPosition(0, isLeft ? -kPageOffset : kPageOffset, out, [out] {
            if (out) foundation::Extensions::Hide(out->Owner());
        }));
    if (in) Start(MoveToPosition(isLeft ? kPageOffset : -kPageOffset, 0, in, nullptr));
    _currentPageIndex = pageToEnableIndex;
    // Read by the partners page's close button and by the learn-more page's back button.
    _previousPageIndex = pageToDisableIndex;
}

// Places the page at its start before showing it, so it does not flash at its old position, then
// moves it a little each frame. The height is read once and kept for the whole slide. Going from
// -100 to 0, a quarter of the time gives -100 + 100 * 0.25 = -75.
engine::Routine GDPRView::MoveToPosition(float fromPositionX, float toPositionX,
                                         engine::Ref<engine::RectTransform> rectToMove,
                                         std::function<void()> onComplete) {
    if (!rectToMove) co_return;
    float y = rectToMove->AnchoredPosition().y;
    rectToMove->SetAnchoredPosition({fromPositionX, y});
    foundation::Extensions::Show(rectToMove->Owner());
    float elapsed = 0;
    while (elapsed < kSlideSeconds) {
        co_await engine::NextFrame();
        // The page may have been destroyed during the wait; the routine then ends without calling
        // onComplete.
        if (!rectToMove) co_return;
        elapsed += engine::Time::UnscaledDelta();
        // A long frame can overshoot the duration; capping t at 1 keeps the page from sliding past
        // its target.
        float t = std::min(1.0f, elapsed / kSlideSeconds);
        rectToMove->SetAnchoredPosition({fromPositionX + (toPositionX - fromPositionX) * t, y});
    }
    rectToMove->SetAnchoredPosition({toPositionX, y});
    if (onComplete) onComplete();
}

// Sets the consentAll flag, which the TC string carries as one bit, then switches on each toggle
// of the two lists and has it store its consent. The refresh comes last, when the new values are
// in place.
void GDPRView::EnableAllVendorsAndPurposes() {
    CMP::Data().consentAll = true;
    for (const auto* group : {&_advertisingPreferencesToogles, &_partnersToogles})
        for (const auto& toggle : *group)
            if (ToogleController* on = toggle.TryGet()) {
                on->EnableToogle(true);
                on->SetCurrentConsent();
            }
    RefreshToggles();
}

// Runs SetStartView on the toggles below the owner in two passes, because the order in which they
// are collected says nothing about which depends on which.
void GDPRView::RefreshToggles() {
    std::vector<ToogleController*> toggles;
    Owner().GetComponentsInChildren(toggles, true);
    // The "all" switches read the others, so they come last.
    for (ToogleController* toggle : toggles)
        if (toggle->Type() != ToogleType::EnableAllPartners) toggle->SetStartView();
    for (ToogleController* toggle : toggles)
        if (toggle->Type() == ToogleType::EnableAllPartners) toggle->SetStartView();
}

// The keyword is the visible text of the link and is tried first; the link's id is tried only when
// the text settles nothing. Changing the wording of a label can therefore change what its link
// does.
void GDPRView::CheckTextLink(std::string keyword, std::string linkID) {
    const VelkSDKSettings& settings = VelkSDKSettings::Load();
    if (keyword == "Terms") {
        LinkOpener::Open(settings.termsLink);
        return;
    }
    if (keyword == "Privacy Policy") {
        LinkOpener::Open(settings.privacyPolicyLink);
        return;
    }
    static constexpr std::string_view kPartnerPrefix = "Privacy Policy | ";
    // Searching backwards from position 0 can only match at the start, so this is a "starts with"
    // test. The prefix has 17 characters, and what follows them is taken as the partner's name.
    if (keyword.rfind(kPartnerPrefix, 0) == 0) {
        std::string name = keyword.substr(kPartnerPrefix.size());
        for (const char* partner : kPartnerNames)
            if (name == partner) {
                // A listed partner without an address opens nothing and ends the search. A name
                // that is not listed falls through to the id checks below.
                auto found = settings.partnerPrivacyLinks.find(name);
                if (found != settings.partnerPrivacyLinks.end()) LinkOpener::Open(found->second);
                return;
            }
    }
    if (linkID == "ourPartners") return EnablePage(2, 4, true);
    if (linkID == "customizeOptions") return EnablePage(2, 3, true);
    // The page changes only when the id is known to the learn-more table; any other link is
    // ignored.
    if (LearnMorePageController* learnMore = _learnMorePage.TryGet())
        if (learnMore->ShowFor(linkID)) EnablePage(3, 6, true);
}

void LearnMorePageController::Describe(engine::Fields& fields) {
    fields.Optional("storeAccessInformationOnADeviceText", _storeAccessInformationOnADeviceText);
    fields.Optional("useLimitedDataToSelectAdvertisingText", _useLimitedDataToSelectAdvertisingText);
    fields.Optional("personalisedAdvertisingAndContentText", _personalisedAdvertisingAndContentText);
    fields.Optional("createProfilesForPersonalizedAdvertisingText", _createProfilesForPersonalizedAdvertisingText);
    fields.Optional("useProfilesToSelectPersonalizedAdvertisingText", _useProfilesToSelectPersonalizedAdvertisingText);
    fields.Optional("createProfilesToPersonalizeContent", _createProfilesToPersonalizeContent);
    fields.Optional("useProfilesToSelectPersonalizedContentText", _useProfilesToSelectPersonalizedContentText);
    fields.Optional("measureAdvertisingPerformanceText", _measureAdvertisingPerformanceText);
    fields.Optional("measureContentPerformanceText", _measureContentPerformanceText);
    fields.Optional("understandAudiencesThroughStatisticsText", _understandAudiencesThroughStatisticsText);
    fields.Optional("DevelopAndImproveServicesText", _DevelopAndImproveServicesText);
    fields.Optional("useLimitedDataToSelectContent", _useLimitedDataToSelectContent);
    fields.Optional("ensureSecurityText", _ensureSecurityText);
    fields.Optional("deliverAndPresentAdvertising", _deliverAndPresentAdvertising);
    fields.Optional("saveAndCommunicatePrivacyChoices", _saveAndCommunicatePrivacyChoices);
    fields.Optional("matchAndCombineOfflineDataSources", _matchAndCombineOfflineDataSources);
    fields.Optional("linkDifferentDevices", _linkDifferentDevices);
    fields.Optional("identifyDevicesBasedOnInformationTransmittedAutomatically",
                    _identifyDevicesBasedOnInformationTransmittedAutomatically);
    fields.Optional("usePreciseGeolocationData", _usePreciseGeolocationData);
    fields.Optional("activelyScanDeviceCharacteristicsForIdentification",
                    _activelyScanDeviceCharacteristicsForIdentification);
    fields.Required("toogleController", _toogleController);
    fields.Required("descriptionText", _descriptionText);
    fields.Required("backButton", _backButton);
}

// Back leads to the page that was left for this one. Arriving from page 3 makes 3 the previous
// page, so the click runs EnablePage(6, 3, false). The index is passed by value, before EnablePage
// overwrites it with 6.
void LearnMorePageController::OnCreate() {
    _view = Owner().GetComponentInParent<GDPRView>();
    if (engine::Button* back = _backButton.TryGet())
        back->Clicked.Listen(this, [this] {
            if (GDPRView* view = _view.TryGet()) view->EnablePage(6, view->PreviousPageIndex(), false);
        });
}

// One page serves all the learn-more texts, so its toggle is given a new type and vendor each
// time.
void LearnMorePageController::SetView(const std::string& text, ToogleType toogleType, const std::string& vendorName,
                                      bool isLegitimateInterest) {
    if (ToogleController* toggle = _toogleController.TryGet()) {
        toggle->SetType(toogleType);
        toggle->SetVendorName(vendorName);
        toggle->SetIsLegitimateInterest(isLegitimateInterest);
        // The toggle's parent panel is switched by the same flag, so texts without a choice show
        // no toggle.
        if (engine::SceneObject* panel = toggle->Owner().Parent())
            foundation::Extensions::SwitchGO(*panel, isLegitimateInterest);
        // Comes after the three setters, so that the start view is drawn for the new type and
        // vendor and not for those of the text shown before.
        toggle->SetStartView();
    }
    if (engine::Text* label = _descriptionText.TryGet()) label->SetContent(text);
}

// Finds the link id in a fixed table and fills the page from its entry, returning true. An unknown
// id returns false and leaves the page as it was, which tells CheckTextLink not to slide to it.
bool LearnMorePageController::ShowFor(const std::string& linkID) {
    struct Entry {
        const char* id;
        // A pointer to member, not a copy of the text: the table is static and shared, while the
        // texts belong to each controller.
        std::string LearnMorePageController::*text;
        ToogleType type;
        // Passed on to SetView as isLegitimateInterest, so it decides both the kind of consent and
        // whether the panel shows. Entries without a toggle use the type Dedault.
        bool toggle;
    };
    using T = ToogleType;
    using L = LearnMorePageController;
    static const Entry kEntries[] = {
        {"LM_StoreAccess", &L::_storeAccessInformationOnADeviceText, T::StoreAndAccessInformation, true},
        {"LM_PersonalizedAdvertising", &L::_personalisedAdvertisingAndContentText, T::PersonalisedAdvertisingAndContent,
         true},
        {"LM_UseLimitedData", &L::_useLimitedDataToSelectAdvertisingText, T::UseLimitedDataToSelectAds, true},
        {"LM_CreateProfiles", &L::_createProfilesForPersonalizedAdvertisingText, T::Dedault, false},
        {"LM_UseProfiles", &L::_useProfilesToSelectPersonalizedAdvertisingText, T::Dedault, false},
        {"LM_CreateProfilesContent", &L::_createProfilesToPersonalizeContent, T::CreateProfilesToPersonalizeContent,
         true},
        {"LM_UseProfilesContent", &L::_useProfilesToSelectPersonalizedContentText,
         T::UseProfilesToSelectPersonalizedContent, true},
        {"LM_MeasureAdvertising", &L::_measureAdvertisingPerformanceText, T::MeasureAdvertisingPerfomance, true},
        {"LM_MeasureContent", &L::_measureContentPerformanceText, T::MeasureContentPerfomance, true},
        {"LM_UnderstandAudiences", &L::_understandAudiencesThroughStatisticsText,
         T::UnderstandAudiencesThroughStatistics, true},
        {"LM_DevelopAndImproveServices", &L::_DevelopAndImproveServicesText, T::DevelopAndImproveServices, true},
        {"LM_EnsureSecurity", &L::_ensureSecurityText, T::Dedault, false},
        {"LM_DeliverAds", &L::_deliverAndPresentAdvertising, T::Dedault, false},
        {"LM_SaveAndCommunicatePrivacyChoices", &L::_saveAndCommunicatePrivacyChoices, T::Dedault, false},
        {"LM_MatchAndCombineData", &L::_matchAndCombineOfflineDataSources, T::Dedault, false},
        {"LM_LinkDifferentDevices", &L::_linkDifferentDevices, T::Dedault, false},
        {"LM_IdentifyDevices", &L::_identifyDevicesBasedOnInformationTransmittedAutomatically, T::Dedault, false},
        {"LM_UsePreciseGeolocationData", &L::_usePreciseGeolocationData, T::Dedault, false},
        {"LM_ActivelyScanDeviceCharacteristicsForIdentification",
         &L::_activelyScanDeviceCharacteristicsForIdentification, T::Dedault, false},
    };
    for (const Entry& entry : kEntries)
        if (linkID == entry.id) {
            SetView(this->*entry.text, entry.type, kPublisher, entry.toggle);
            return true;
        }
    return false;
}

void PrivacySettingsView::Describe(engine::Fields& fields) {
    fields.Required("accessDataHelpBox", _accessDataHelpBox);
    fields.Required("deleteDataHelpBox", _deleteDataHelpBox);
    fields.Required("accessToDataButton", _accessToDataButton);
    fields.Required("deleteMyDataButton", _deleteMyDataButton);
    fields.Required("closeButton", _closeButton);
    fields.Required("sendEmailButton", _sendEmailButton);
    fields.Required("removeDataButton", _removeDataButton);
    fields.Required("preferencesButton", _preferencesButton);
    fields.Required("vendorsButton", _vendorsButton);
    fields.Required("emailInputField", _emailInputField);
}

void PrivacySettingsView::OnCreate() {
    _accessToDataButton->Clicked.Listen(this, [this] { foundation::Extensions::Show(*_accessDataHelpBox); });
    _deleteMyDataButton->Clicked.Listen(this, [this] { foundation::Extensions::Show(*_deleteDataHelpBox); });
    // The typed text is passed only to the event's listeners; nothing is stored or logged here.
    _sendEmailButton->Clicked.Listen(this, [this] {
        foundation::Extensions::Hide(*_accessDataHelpBox);
        CMP::OnUserEmailReceivedEventHandler.Raise(_emailInputField->Value());
    });
    _removeDataButton->Clicked.Listen(this, [this] { foundation::Extensions::Hide(*_deleteDataHelpBox); });
    // Opens a new consent view on page 3, the advertising preferences, while the vendors button
    // below uses page 4, the partners. The settings screen is not closed by either.
    _preferencesButton->Clicked.Listen(this, [] { CMP::OpenGDPRScreen(3); });
    _vendorsButton->Clicked.Listen(this, [] { CMP::OpenGDPRScreen(4); });
    _closeButton->Clicked.Listen(this, [this] {
        // Closing sends version 1, where the notices raised by CMP itself use 2, so a listener can
        // tell them apart. The record is passed as it stands and is not saved.
        CMP::eventHandler.Raise(1, CMP::Data(), true);
        engine::Lifecycle::QueueDestroy(Owner());
    });
}

void ConsentPageButton::Describe(engine::Fields& fields) {
    fields.Required("from", _from);
    fields.Required("to", _to);
    fields.Optional("isLeft", _isLeft);
}

void ConsentPageButton::OnCreate() {
    auto* button = Owner().GetComponent<engine::Button>();
    // A page button placed without a Button fails at creation, with its path in the message, and
    // not silently at the first click.
    if (!button) throw std::runtime_error(fmt::format("{}: a page button needs a Button beside it", Owner().Path()));
    button->Clicked.Listen(this, [this] {
        // The view is looked up at each click, so a button outside any consent view does nothing.
        if (GDPRView* view = Owner().GetComponentInParent<GDPRView>()) view->EnablePage(_from, _to, _isLeft);
    });
}

void TextExpander::Describe(engine::Fields& fields) {
    fields.Optional("legitimateToogleType", _legitimateToogleType);
    fields.Optional("isDescriptionFromNewLine", _isDescriptionFromNewLine);
    fields.Optional("isNeedToCreateLegitimateToogle", _isNeedToCreateLegitimateToogle);
    fields.Optional("toogleControllerPrefab", _toogleControllerPrefab);
    fields.Optional("expandedText", _expandedText);
    fields.Required("descriptionText", _descriptionText);
    fields.Required("expandButton", _expandButton);
    fields.Optional("partnersInfo", _partnersInfo);
    fields.Optional("expandedTextPrefab", _expandedTextPrefab);
    fields.Optional("vendorName", _vendorName);
}

void TextExpander::OnCreate() {
    _startText = _descriptionText->Content();
    _expandButton->Clicked.Listen(this, [this] { OnExpandButtonPressed(); });
}

// Each press flips between two states. Expanding creates up to three children from templates, and
// a template that is not set skips its part; collapsing destroys what was created, so nothing is
// reused between presses.
void TextExpander::OnExpandButtonPressed() {
    _isExpanded = !_isExpanded;
    engine::Transform& arrow = _expandButton->Owner().Transform();
    if (_isExpanded) {
        // Turns the button itself by a quarter to show the open state; collapsing sets it back to
        // 0.
        arrow.SetLocalRotation(engine::Euler(engine::Vec3(0, 0, -90)));
        if (engine::Template* prefab = _expandedTextPrefab.TryGet()) {
            engine::SceneObject& label = engine::Instantiate(*prefab, &Owner());
            label.Transform().SetLocalPosition(engine::Vec3(0));
            // With the new-line flag set, the added text starts with two line breaks, which push
            // it below the description.
            if (auto* text = label.GetComponentInChildren<engine::Text>(true))
                text->SetContent((_isDescriptionFromNewLine ? " \r\n \r\n" : "") + _expandedText);
            _currentExpandedText = &label;
        }
        if (_isNeedToCreateLegitimateToogle)
            if (engine::Template* prefab = _toogleControllerPrefab.TryGet()) {
                engine::SceneObject& created = engine::Instantiate(*prefab, &Owner());
                if (auto* toggle = created.GetComponentInChildren<ToogleController>(true)) {
                    // Type, vendor and kind must be set before SetStartView, because a toggle
                    // fresh from the template does not yet know which consent it stands for.
                    toggle->SetType(_legitimateToogleType);
                    toggle->SetVendorName(_vendorName);
                    toggle->SetIsLegitimateInterest(true);
                    toggle->SetStartView();
                }
                _currentLegitimateToogle = &created;
            }
        if (engine::Template* prefab = _partnersInfo.TryGet()) {
            engine::SceneObject& info = engine::Instantiate(*prefab, &Owner());
            // The partner info reuses the type meant for the legitimate-interest toggle, even when
            // no such toggle is created.
            if (auto* partner = info.GetComponentInChildren<PartnersInfoController>(true))
                partner->partnerType = _legitimateToogleType;
            _currentPartnersInfo = &info;
        }
        return;
    }
    arrow.SetLocalRotation(engine::Euler(engine::Vec3(0)));
    _descriptionText->SetContent(_startText);
    // An object may already be gone, so each Ref is tested before the destruction is queued.
    // Clearing it afterwards leaves nothing of this expansion for the next collapse to find.
    for (auto* created : {&_currentExpandedText, &_currentLegitimateToogle, &_currentPartnersInfo}) {
        if (engine::SceneObject* object = created->TryGet()) engine::Lifecycle::QueueDestroy(*object);
        *created = nullptr;
    }
}

// Returns the visible text of the first link with the given id, without the tags inside it.
// CheckTextLink compares that text, so bold or coloured wording still matches. An id that is not
// found gives an empty text.
std::string LinkHandlerForRichText::LinkText(const std::string& richText, const std::string& linkID) {
    // The id may stand in the opening tag with or without quotes; the form without them is tried
    // first.
    for (const std::string& open : {"<link=" + linkID + ">", "<link=\"" + linkID + "\">"}) {
        size_t start = richText.find(open);
        if (start == std::string::npos) continue;
        start += open.size();
        size_t end = richText.find("</link>", start);
        // Without a closing tag the rest of the label counts as the link's text.
        std::string inner = richText.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string plain;
        bool inTag = false;
        for (char c : inner) {
            // The order of the three tests matters: the flag is set before the copy and cleared
            // after it, so both angle brackets are dropped together with what lies between them.
            if (c == '<') inTag = true;
            if (!inTag) plain += c;
            if (c == '>') inTag = false;
        }
        return plain;
    }
    return {};
}

namespace {

/// Settles a link handler's label (its own unless one was set), its canvas and the camera through which pointers
/// reach it, and returns the label's links; null, with a logged error, when the label has none.
engine::TextLinks* SettleLinks(engine::Component& handler, engine::Ref<engine::Text>& label,
                               engine::Ref<engine::Canvas>& canvas, engine::Ref<engine::Camera>* camera) {
    // A label assigned in the scene wins; otherwise the one on the handler's own object is used
    // and remembered for later clicks.
    if (!label) label = handler.GetComponent<engine::Text>();
    canvas = handler.Owner().GetComponentInParent<engine::Canvas>();
    // Every canvas of ours is drawn straight over the screen, so no camera converts its pointers.
    if (camera) *camera = nullptr;
    engine::TextLinks* links = label ? label->GetComponent<engine::TextLinks>() : nullptr;
    if (!links) engine::Log::Error("{} '{}': the label has no TextLinks", handler.TypeName(), handler.Owner().Path());
    return links;
}

}  // namespace

void LinkHandlerForRichText::Describe(engine::Fields& fields) {
    fields.Optional("richTextBox", richTextBox);
}

// Without links on the label no listener is added; SettleLinks has already logged the reason.
void LinkHandlerForRichText::OnCreate() {
    if (auto* links = SettleLinks(*this, richTextBox, _canvasToCheck, &cameraToUse))
        links->Clicked.Add(this, &LinkHandlerForRichText::OnLinkClicked);
}

void LinkHandlerForRichText::OnLinkClicked(std::string linkID) {
    const engine::Text* label = richTextBox.TryGet();
    // When the label is gone the text is empty, but the id is still sent, so links recognised by
    // id keep working.
    OnClickedOnLinkEvent.Raise(label ? LinkText(label->Content(), linkID) : std::string(), linkID);
}

void WEBLinkHandler::Describe(engine::Fields& fields) {
    fields.Optional("text", text);
}

void WEBLinkHandler::OnCreate() {
    if (auto* links = SettleLinks(*this, text, canvas, nullptr))
        links->Clicked.Add(this, &WEBLinkHandler::OnLinkClicked);
}

// Here the link's id is itself the address to open, so labels with this handler must carry full
// addresses as ids. No event is raised, and CheckTextLink does not see the click.
void WEBLinkHandler::OnLinkClicked(std::string linkID) {
    LinkOpener::Open(linkID);
}

}  // namespace publisher_sdk
