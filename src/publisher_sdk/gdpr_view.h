#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "publisher_sdk/tc_data.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Camera;
class Canvas;
class InputField;
class RectTransform;
class SceneObject;
class Template;
class Text;
class TextLinks;
}  // namespace engine

namespace publisher_sdk {

class LearnMorePageController;
class ToogleController;

/// The paged consent screen. Pages by index: 2 the first page (links to the purposes and the partners), 3 the
/// purposes, 4 the partners, 5 the measurement details, 6 the learn-more page, 0 and 1 a pair of pages of their own.
/// Its accept buttons switch everything on and complete the consent; its confirm buttons complete it with the
/// switches as they are. Either way the screen then goes. Links in its texts open their pages or the addresses the
/// settings give.
class GDPRView final : public engine::Component {
public:
    static constexpr float kPageOffset = 1500;     ///< canvas units a page slides
    static constexpr float kSlideSeconds = 0.25f;  ///< of unscaled time

    void Describe(engine::Fields& fields) override;

    void SetStartPage(int32_t pageIndex);
    /// Slides one page out and another in: forward (`isLeft`) to the left, backward to the right.
    void EnablePage(int32_t pageToDisableIndex, int32_t pageToEnableIndex, bool isLeft);
    /// Marks the record as accepted whole and switches every switch of the purposes and partners pages on.
    void EnableAllVendorsAndPurposes();
    /// A link clicked in any label while the screen is enabled: its text, then its id.
    void CheckTextLink(std::string keyword, std::string linkID);
    /// Every switch of the screen shows the record again.
    void RefreshToggles();
    void AcceptAll();
    void ConfirmChoices();

    const std::vector<engine::Ref<ToogleController>>& AdvertisingPreferencesToogles() const {
        return _advertisingPreferencesToogles;
    }
    const std::vector<engine::Ref<ToogleController>>& PartnersToogles() const { return _partnersToogles; }
    int32_t CurrentPageIndex() const { return _currentPageIndex; }
    int32_t PreviousPageIndex() const { return _previousPageIndex; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Wire(const engine::Ref<engine::Button>& button, std::function<void()> action);
    engine::Routine MoveToPosition(float fromPositionX, float toPositionX,
                                   engine::Ref<engine::RectTransform> rectToMove, std::function<void()> onComplete);
    engine::RectTransform* Page(int32_t index) const;

    std::vector<engine::Ref<engine::RectTransform>> _pages;
    std::vector<engine::Ref<ToogleController>> _advertisingPreferencesToogles;
    std::vector<engine::Ref<ToogleController>> _partnersToogles;
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _advertisingAndContentMeasurementSeeMoreBackButton;
    engine::Ref<engine::Button> _closeAdvertisingPreferencesButton;
    engine::Ref<engine::Button> _closePartnersButton;
    engine::Ref<engine::Button> _openPartnersButton;
    engine::Ref<engine::Button> _acceptWelcomePageButton;
    engine::Ref<engine::Button> _acceptPersonalizeYourExperiencePageButton;
    engine::Ref<engine::Button> _acceptPartnersPageButton;
    engine::Ref<engine::Button> _acceptPurposesPageButton;
    engine::Ref<engine::Button> _confirmChoisesPartnersPageButton;
    engine::Ref<engine::Button> _confirmChoisesPurposesPageButton;
    engine::Ref<LearnMorePageController> _learnMorePage;
    int32_t _startPage = 2;
    int32_t _currentPageIndex = 2;
    int32_t _previousPageIndex = 2;
    bool _closing = false;
};

/// The learn-more page: one purpose's description and, for purposes the publisher relies on a legitimate interest
/// for, the switch of that interest.
class LearnMorePageController final : public engine::Component {
public:
    static constexpr const char* kPublisher = "Tessik";

    void Describe(engine::Fields& fields) override;
    void SetView(const std::string& text, ToogleType toogleType, const std::string& vendorName,
                 bool isLegitimateInterest);
    /// Shows the page of a learn-more link id; false for an id it does not know.
    bool ShowFor(const std::string& linkID);

private:
    void OnCreate() override;

    std::string _storeAccessInformationOnADeviceText, _useLimitedDataToSelectAdvertisingText,
        _personalisedAdvertisingAndContentText, _createProfilesForPersonalizedAdvertisingText,
        _useProfilesToSelectPersonalizedAdvertisingText, _createProfilesToPersonalizeContent,
        _useProfilesToSelectPersonalizedContentText, _measureAdvertisingPerformanceText, _measureContentPerformanceText,
        _understandAudiencesThroughStatisticsText, _DevelopAndImproveServicesText, _useLimitedDataToSelectContent,
        _ensureSecurityText, _deliverAndPresentAdvertising, _saveAndCommunicatePrivacyChoices,
        _matchAndCombineOfflineDataSources, _linkDifferentDevices,
        _identifyDevicesBasedOnInformationTransmittedAutomatically, _usePreciseGeolocationData,
        _activelyScanDeviceCharacteristicsForIdentification;
    engine::Ref<ToogleController> _toogleController;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<engine::Button> _backButton;
    engine::Ref<GDPRView> _view;
};

/// The privacy settings screen: the player can ask for their data, ask for it to be deleted, or reopen the consent
/// screens on the purposes or the partners page.
class PrivacySettingsView final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;

    engine::Ref<engine::SceneObject> _accessDataHelpBox;
    engine::Ref<engine::SceneObject> _deleteDataHelpBox;
    engine::Ref<engine::Button> _accessToDataButton;
    engine::Ref<engine::Button> _deleteMyDataButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _sendEmailButton;
    engine::Ref<engine::Button> _removeDataButton;
    engine::Ref<engine::Button> _preferencesButton;
    engine::Ref<engine::Button> _vendorsButton;
    engine::Ref<engine::InputField> _emailInputField;
};

/// A button of the consent screen that slides from one of its pages to another: the screen's own wiring for the
/// pages that no link or built-in button reaches.
class ConsentPageButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;

    int32_t _from = 0;
    int32_t _to = 0;
    bool _isLeft = true;  ///< the new page comes in from the right
};

/// Marks the partner a description belongs to.
class PartnersInfoController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("partnerType", partnerType); }
    ToogleType partnerType = ToogleType::Dedault;
};

/// An expandable description: a press shows the longer text (and, when asked, a legitimate-interest switch and the
/// partner's details) below the label; a second press takes them away again.
class TextExpander final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void OnExpandButtonPressed();
    bool IsExpanded() const { return _isExpanded; }

private:
    void OnCreate() override;

    ToogleType _legitimateToogleType = ToogleType::Dedault;
    bool _isDescriptionFromNewLine = false;
    bool _isNeedToCreateLegitimateToogle = false;
    engine::Ref<engine::Template> _toogleControllerPrefab;
    std::string _expandedText;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<engine::Button> _expandButton;
    engine::Ref<engine::Template> _partnersInfo;
    engine::Ref<engine::Template> _expandedTextPrefab;
    std::string _vendorName;
    engine::Ref<engine::SceneObject> _currentExpandedText;
    engine::Ref<engine::SceneObject> _currentLegitimateToogle;
    engine::Ref<engine::SceneObject> _currentPartnersInfo;
    std::string _startText;
    bool _isExpanded = false;
};

/// Tells the consent screens of a link clicked in its label: the link's text and its id.
class LinkHandlerForRichText final : public engine::Component {
public:
    static inline engine::Event<std::string, std::string> OnClickedOnLinkEvent;  ///< keyword, link id

    void Describe(engine::Fields& fields) override;
    /// The text a link shows, without tags; "" when the label has no such link.
    static std::string LinkText(const std::string& richText, const std::string& linkID);

private:
    void OnCreate() override;
    void OnLinkClicked(std::string linkID);

    engine::Ref<engine::Camera> cameraToUse;     ///< Through which pointers reach the label; none over the screen.
    engine::Ref<engine::Text> richTextBox;       ///< The label; its own when not set.
    engine::Ref<engine::Canvas> _canvasToCheck;  ///< The canvas the label is drawn on.
};

/// Opens a link of its label as an address (http, https and store links only).
class WEBLinkHandler final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnLinkClicked(std::string linkID);

    engine::Ref<engine::Text> text;  ///< The label; its own when not set.
    engine::Ref<engine::Canvas> canvas;
};

}  // namespace publisher_sdk
