#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "publisher_sdk/tc_data.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace publisher_sdk {

class RegionIdentifier;
class SDKStarter;

/// Where a consent record stands; the record keeps the value's name.
enum class EventStatus : int32_t { tcloaded = 0, cmpuishown = 1, useractioncomplete = 2 };
const char* EventStatusName(EventStatus status);

/// Writes the consent keys into the shared preferences that the ad and analytics services read.
class SharedPreferencesBridge {
public:
    void SetString(std::string_view key, std::string value);
    void SetBoolean(std::string_view key, bool value);
    void SetInt(std::string_view key, int64_t value);
    void Remove(std::string_view key);
    std::string GetString(std::string_view key, std::string_view fallback);
    bool GetBoolean(std::string_view key, bool fallback);
    int64_t GetInt(std::string_view key, int64_t fallback);
    /// Writes what was set to the file.
    void Apply();
};

/// The consent controller of the first scene. It loads the stored consent record, decides whether the player must
/// be asked (only in a country where the consent flow applies), shows the consent screens, and once the player has
/// decided stores the decision, builds the consent strings, writes the shared-preference keys, tells the ad
/// mediation the truth about consent and lets the SDK starter go on. Without a consent token there is no consent
/// flow: the SDK starts at once and nothing is stored.
class CMP final : public engine::Component {
public:
    static constexpr const char* kGDPRView = "templates/ui/consent/gdpr_view";
    static constexpr const char* kPrivacySettingsView = "templates/ui/consent/privacy_settings_view";

    /// Consent notices: version, record, success.
    static inline engine::Event<int32_t, const TCData&, bool> eventHandler;
    /// The address typed on the privacy settings screen. It is never logged or stored.
    static inline engine::Event<std::string> OnUserEmailReceivedEventHandler;
    /// An accept-all button was pressed: the open consent screen switches everything on.
    static inline engine::Event<> acceptAllEventHandler;

    void Describe(engine::Fields& fields) override;

    /// Adds or removes a listener of `eventHandler`.
    template <class T>
    static void AddEventListener(T* owner, void (T::*method)(int32_t, const TCData&, bool)) {
        eventHandler.Add(owner, method);
    }
    template <class T>
    static void RemoveEventListener(T* owner, void (T::*method)(int32_t, const TCData&, bool)) {
        eventHandler.Remove(owner, method);
    }

    /// The record in use; a fresh one until loaded.
    static TCData& Data() { return _tcData; }
    /// A fresh record with this deployment's consent-module id, version and publisher country.
    static TCData NewRecord();
    static void SaveTCData();
    void LoadTCData();
    void CheckBooleanValuesInSharedPreferences();
    static void OpenSettingsScreen();
    /// A new consent screen, opened on `pageIndex`.
    static void OpenGDPRScreen(int32_t pageIndex);
    /// Replaces the id's value when the table holds it; saves the record in every case.
    static void ChangeConsentStatus(std::map<int32_t, bool>& table, int32_t id, bool isConsented);
    static bool GetConsentStatus(const std::map<int32_t, bool>& table, int32_t id);
    static void ChangeLegitimateInterestStatus(ToogleType type, std::string_view vendorName, bool isConsented);
    static bool GetLegitimateInterestStatus(ToogleType type, std::string_view vendorName);
    static void UpdateConsents();
    static void GenerateACString();
    static void GenerateTCString();
    static void ClearConsents();
    /// The player has finished the consent screens.
    static void CMP_Completed();

    /// Whether the player is asked here: a consent token is set and the player is in a consent country, or was
    /// asked before.
    static bool ConsentFlowApplies() { return _consentFlowApplies; }
    /// What the ad mediation is told: true where no consent flow applies, otherwise only when the purposes of
    /// limited-data ads, ad profiles and personalised ads (2, 3 and 4) are all consented.
    static bool HasAdConsent();
    /// Tells the ad mediation HasAdConsent.
    static void TellMediation();

    static void Reset();

private:
    void OnCreate() override;
    void OnStart() override;
    void EnableStarter();
    static void EnableStaticStarter();

    engine::Ref<SDKStarter> _sdkStarter;
    engine::Ref<RegionIdentifier> _regionIdentifier;

    static inline TCData _tcData;
    static inline SharedPreferencesBridge _sharedPreferencesBridge;
    static inline engine::Ref<SDKStarter> _staticSDKStarter;
    static inline bool _consentFlowApplies = false;
};

/// Forwards each completed consent to the attribution service, 6 s after the notice.
class CMPListener final : public engine::Component {
public:
    static constexpr double kDelaySeconds = 6;
    void Describe(engine::Fields&) override {}
    void SendConsentEventToAttribution(int32_t version, const TCData& data, bool isSuccess);
    /// The typed address goes nowhere.
    void SendEmailFromUserToAttribution(std::string email);

private:
    void OnStart() override;
    void OnDestroy() override;
    engine::Routine SendLater();
};

}  // namespace publisher_sdk

LONGARM_ENUM(publisher_sdk::EventStatus, "tcloaded", "cmpuishown", "useractioncomplete");
