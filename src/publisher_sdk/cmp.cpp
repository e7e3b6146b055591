/*
 * Carries consent from the stored record to the SDK start, keeping its state static so that
 * screens and listeners need no instance. OnCreate loads the record, and OnStart either enables
 * the SDK starter or shows the consent screen. While the player is being asked, the starter waits
 * for CMP_Completed, which stamps the record, rebuilds the strings, writes the preferences, saves
 * and informs the ad mediation. CMPListener hears the notices raised along the way and forwards a
 * completed consent after a delay.
 */
#include "publisher_sdk/cmp.h"

#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "foundation/saving_system.h"
#include "platform/ad_network.h"
#include "platform/file_system.h"
#include "platform/preferences.h"
#include "publisher_sdk/consent_strings.h"
#include "publisher_sdk/gdpr_view.h"
#include "publisher_sdk/region_identifier.h"
#include "publisher_sdk/sdk_clock.h"
#include "publisher_sdk/sdk_starter.h"
#include "publisher_sdk/velk_sdk.h"
#include "publisher_sdk/velk_sdk_settings.h"

namespace publisher_sdk {
namespace {

// The value is never read; initialising it is what hands CMP::Reset to the engine.
const bool kResets = engine::OnAppReset(&CMP::Reset);

// Climbs to the topmost parent, since it is the root that is handed to Scenes::Keep. The scene
// check skips a root that is already kept, for instance when a second component below the same
// root calls this.
void KeepAcrossLoads(engine::SceneObject& object) {
    engine::SceneObject* root = &object;
    while (root->Parent()) root = root->Parent();
    if (root->GetScene() != &engine::Scenes::Kept()) engine::Scenes::Keep(*root);
}

}  // namespace

// The record holds the status as this text, and CMPListener compares against it, so a renamed text
// no longer matches records and checks that use the old one. A value outside the enum gives an
// empty text.
const char* EventStatusName(EventStatus status) {
    switch (status) {
        case EventStatus::tcloaded: return "tcloaded";
        case EventStatus::cmpuishown: return "cmpuishown";
        case EventStatus::useractioncomplete: return "useractioncomplete";
    }
    return "";
}

// The debug lines of the setters and getters name only the operation, so neither the key nor the
// consent value reaches the log.
void SharedPreferencesBridge::SetString(std::string_view key, std::string value) {
    engine::Log::Debug("JavaBridge_SettingString");
    platform::Preferences::Shared().SetString(key, std::move(value));
}

void SharedPreferencesBridge::SetBoolean(std::string_view key, bool value) {
    engine::Log::Debug("JavaBridge_SettingBoolean");
    platform::Preferences::Shared().SetBool(key, value);
}

void SharedPreferencesBridge::SetInt(std::string_view key, int64_t value) {
    engine::Log::Debug("JavaBridge_SettingInt");
    platform::Preferences::Shared().SetInt(key, value);
}

void SharedPreferencesBridge::Remove(std::string_view key) {
    platform::Preferences::Shared().DeleteKey(key);
}

std::string SharedPreferencesBridge::GetString(std::string_view key, std::string_view fallback) {
    engine::Log::Debug("JavaBridge_GettingString");
    return platform::Preferences::Shared().GetString(key, fallback);
}

bool SharedPreferencesBridge::GetBoolean(std::string_view key, bool fallback) {
    engine::Log::Debug("JavaBridge_GettingBoolean");
    return platform::Preferences::Shared().GetBool(key, fallback);
}

int64_t SharedPreferencesBridge::GetInt(std::string_view key, int64_t fallback) {
    engine::Log::Debug("JavaBridge_GettingInt");
    return platform::Preferences::Shared().GetInt(key, fallback);
}

// Setters and Remove do not save by themselves; callers make their changes first and then call
// this once.
void SharedPreferencesBridge::Apply() {
    platform::Preferences::Shared().Save();
}

// Static members outlive any single component, so listeners, record, starter reference and flow
// flag are cleared by hand. The preferences bridge has no fields and needs no reset.
void CMP::Reset() {
    eventHandler.Clear();
    OnUserEmailReceivedEventHandler.Clear();
    acceptAllEventHandler.Clear();
    _tcData = TCData{};
    _staticSDKStarter = nullptr;
    _consentFlowApplies = false;
}

void CMP::Describe(engine::Fields& fields) {
    fields.Required("SDKStarter", _sdkStarter);
    fields.Required("regionIdentifier", _regionIdentifier);
}

// Only the three deployment values are filled in; the rest keeps the defaults of TCData, so no
// consent is carried over from an earlier record.
TCData CMP::NewRecord() {
    TCData record;
    const VelkSDKSettings& settings = VelkSDKSettings::Load();
    record.cmpId = settings.cmpId;
    record.cmpVersion = settings.cmpVersion;
    record.publisherCC = settings.publisherCC;
    return record;
}

void CMP::SaveTCData() {
    foundation::SavingSystem<TCData>::SaveJsonData(_tcData);
}

// A missing file and an unreadable one both end in a fresh record, so a damaged file costs the
// player's earlier answers but does not stop the start. Nothing is written back here.
void CMP::LoadTCData() {
    try {
        if (platform::FileSystem::Current().Exists(foundation::SavingSystem<TCData>::SavePath()))
            _tcData = foundation::SavingSystem<TCData>::LoadJsonData();
        else
            _tcData = NewRecord();
    } catch (const std::exception& error) {
        engine::Log::Warning("{}: the consent record cannot be read ({}); starting afresh",
                             foundation::SavingSystem<TCData>::FileName(), error.what());
        _tcData = NewRecord();
    }
    // A record saved after a finished consent holds "useractioncomplete". Overwriting the status
    // marks it as merely loaded, which CMPListener does not forward.
    _tcData.eventStatus = EventStatusName(EventStatus::tcloaded);
    eventHandler.Raise(2, _tcData, true);
}

void CMP::OnCreate() {
    engine::Log::Debug("JavaBridge_CreatingBridgeInstance");
    _sharedPreferencesBridge = SharedPreferencesBridge{};
    engine::Log::Debug("JavaBridge_BridgeInstanceWasCreated");
    const VelkSDKSettings& settings = VelkSDKSettings::Load();
    LoadTCData();
    // With no token the flow flag stays false, which makes HasAdConsent answer true, and the
    // starter is enabled before the object is queued for destruction.
    if (settings.attributionConsentToken.empty()) {
        _consentFlowApplies = false;
        EnableStarter();
        engine::Lifecycle::QueueDestroy(Owner());
        return;
    }
    KeepAcrossLoads(Owner());
}

void CMP::EnableStarter() {
    if (SDKStarter* starter = _sdkStarter.TryGet()) starter->SetEnabled(true);
}

// CMP_Completed is static and has no component at hand, so it enables the starter through the copy
// that OnStart made.
void CMP::EnableStaticStarter() {
    if (SDKStarter* starter = _staticSDKStarter.TryGet()) starter->SetEnabled(true);
}

// Takes one of three ways: a player asked before starts at once, a missing region identifier
// starts without asking, and otherwise the country decides once the region is known.
void CMP::OnStart() {
    _staticSDKStarter = _sdkStarter;
    if (_tcData.IsAlreadyAsked) {
        _consentFlowApplies = true;
        CheckBooleanValuesInSharedPreferences();
        EnableStarter();
        // The region is still set for a player who was asked before, but no callback is passed
        // because the country no longer changes the outcome.
        if (RegionIdentifier* identifier = _regionIdentifier.TryGet()) identifier->SetCurrentRegion(nullptr);
        return;
    }
    RegionIdentifier* identifier = _regionIdentifier.TryGet();
    if (!identifier) {
        engine::Log::Error("CMP '{}': no region identifier; the SDK starts without asking", Owner().Path());
        EnableStarter();
        return;
    }
    // The callback may run after this component is gone, so it captures a Ref and not the bare
    // pointer, and gives up when the Ref is empty. The flow flag is static and needs no instance.
    identifier->SetCurrentRegion([self = engine::Ref<CMP>(this)] {
        CMP* cmp = self.TryGet();
        if (!cmp) return;
        // In a consent country the starter is deliberately not enabled here; that happens in
        // CMP_Completed, once the player has decided.
        if (CheckGDPRCountry::CheckCountryForGDPR()) {
            _consentFlowApplies = true;
            engine::Instantiate(engine::Resources::Load<engine::Template>(kGDPRView));
        } else {
            cmp->EnableStarter();
        }
    });
}

// Rewrites both flags to fixed values, 1 and 0, whatever they held before. UpdateConsents writes
// the same pair, so players asked earlier and players asked now end up with equal flags.
void CMP::CheckBooleanValuesInSharedPreferences() {
    _sharedPreferencesBridge.Remove("IABTCF_gdprApplies");
    _sharedPreferencesBridge.Remove("IABTCF_UseNonStandardStacks");
    _sharedPreferencesBridge.SetInt("IABTCF_gdprApplies", 1);
    _sharedPreferencesBridge.SetInt("IABTCF_UseNonStandardStacks", 0);
    _sharedPreferencesBridge.Apply();
}

// The status changes in memory and a notice goes out, but the record is not saved by this call.
void CMP::OpenSettingsScreen() {
    engine::Instantiate(engine::Resources::Load<engine::Template>(kPrivacySettingsView));
    _tcData.eventStatus = EventStatusName(EventStatus::cmpuishown);
    eventHandler.Raise(2, _tcData, true);
}

void CMP::OpenGDPRScreen(int32_t pageIndex) {
    engine::SceneObject& screen = engine::Instantiate(engine::Resources::Load<engine::Template>(kGDPRView));
    if (GDPRView* view = screen.GetComponentInChildren<GDPRView>(true)) view->SetStartPage(pageIndex);
}

// An unknown id is not inserted, because the largest id in a table sets the length of its consent
// text. The table must be one of the current record's own, or the save will not include the
// change.
void CMP::ChangeConsentStatus(std::map<int32_t, bool>& table, int32_t id, bool isConsented) {
    if (auto found = table.find(id); found != table.end()) found->second = isConsented;
    SaveTCData();
}

// An id the table does not hold counts as not consented.
bool CMP::GetConsentStatus(const std::map<int32_t, bool>& table, int32_t id) {
    auto found = table.find(id);
    return found != table.end() && found->second;
}

// Entries are matched by name, not by id. Each entry with the vendor's name is visited, and in
// each the first interest with the type's name is changed; the break leaves only the inner loop.
// The record is saved even when nothing matched.
void CMP::ChangeLegitimateInterestStatus(ToogleType type, std::string_view vendorName, bool isConsented) {
    std::string_view name = ToogleTypeName(type);
    for (VendorLegitimateInterests& vendor : _tcData.legitimateInterests.consents) {
        if (vendor.vendorName != vendorName) continue;
        for (LegitimateInterestModel& interest : vendor.legitimateInterests)
            if (interest.legitimateInterestName == name) {
                interest.isConsented = isConsented;
                break;
            }
    }
    SaveTCData();
}

bool CMP::GetLegitimateInterestStatus(ToogleType type, std::string_view vendorName) {
    std::string_view name = ToogleTypeName(type);
    for (const VendorLegitimateInterests& vendor : _tcData.legitimateInterests.consents) {
        if (vendor.vendorName != vendorName) continue;
        for (const LegitimateInterestModel& interest : vendor.legitimateInterests)
            if (interest.legitimateInterestName == name && interest.isConsented) return true;
    }
    return false;
}

// Refused ids are left out altogether, so the text lists only what was accepted.
void CMP::GenerateACString() {
    ACStringGenerator generator;
    for (const auto& [id, consented] : _tcData.purposes.consents)
        if (consented) generator.AddPurpose(id);
    for (const auto& [id, consented] : _tcData.vendors.consents)
        if (consented) generator.AddVendor(id);
    _tcData.acString = generator.GenerateACString();
}

void CMP::GenerateTCString() {
    _tcData.tcString = TCStringGenerator::GenerateTCString(&_tcData);
}

void CMP::UpdateConsents() {
    std::string vendorString = ConsentStringGenerator::CreateBinaryConsentString(_tcData.vendors.consents);
    std::string purposeString = ConsentStringGenerator::CreateBinaryConsentString(_tcData.purposes.consents);
    // Must run before GenerateTCString, which packs the record's acString into its own bits;
    // swapped, the TC string would carry the previous one.
    GenerateACString();
    GenerateTCString();
    SharedPreferencesBridge& prefs = _sharedPreferencesBridge;
    prefs.Remove("IABTCF_gdprApplies");
    prefs.Remove("IABTCF_UseNonStandardStacks");
    prefs.SetString("IABTCF_CmpSdkID", std::to_string(_tcData.cmpId));
    prefs.SetString("IABTCF_CmpSdkVersion", std::to_string(_tcData.cmpVersion));
    prefs.SetString("IABTCF_TCString", _tcData.tcString);
    prefs.SetString("IABTCF_AddtlConsent", _tcData.acString);
    prefs.SetString("IABTCF_PurposeConsents", purposeString);
    prefs.SetString("IABTCF_VendorConsents", vendorString);
    prefs.SetInt("IABTCF_gdprApplies", 1);
    prefs.SetInt("IABTCF_UseNonStandardStacks", 0);
    prefs.Apply();
}

// The flow flag is left as it was, so where the flow applies the mediation is told what the fresh
// record's tables say.
void CMP::ClearConsents() {
    _tcData = NewRecord();
    SaveTCData();
    UpdateConsents();
    TellMediation();
}

// A purpose missing from the table counts as refused: with 2 and 3 consented and 4 absent, the
// answer is false.
bool CMP::HasAdConsent() {
    if (!_consentFlowApplies) return true;
    const auto& purposes = _tcData.purposes.consents;
    return GetConsentStatus(purposes, ConsentIDs::UseLimitedDataToSelectAds) &&
           GetConsentStatus(purposes, ConsentIDs::CreateProfilesForPersonalizedAds) &&
           GetConsentStatus(purposes, ConsentIDs::UseProfilesToSelectPersonalizedAds);
}

void CMP::TellMediation() {
    platform::AdNetwork::Current().SetHasUserConsent(HasAdConsent());
}

void CMP::CMP_Completed() {
    _tcData.eventStatus = EventStatusName(EventStatus::useractioncomplete);
    _tcData.IsAlreadyAsked = true;
    _consentFlowApplies = true;
    EnableStaticStarter();
    // Listeners are called before the dates and strings below are renewed. CMPListener is not
    // affected, since it reads the record again after its delay.
    eventHandler.Raise(2, _tcData, true);
    std::string now = SdkClock::Text(SdkClock::Now());
    // The creation date is set once and kept, while the update date changes with each completion.
    // Both must be in place before UpdateConsents, because the TC string encodes them.
    if (_tcData.CreatedDate.empty()) _tcData.CreatedDate = now;
    _tcData.LastUpdatedDate = now;
    UpdateConsents();
    // Saving follows UpdateConsents so that the file holds the new strings as well.
    SaveTCData();
    TellMediation();
    engine::Log::Info("CMP: consent was given and saved");
}

void CMPListener::OnStart() {
    if (VelkSDKSettings::Load().attributionConsentToken.empty()) {
        // Only this component is removed, not its owner.
        engine::Lifecycle::QueueDestroy(*this);
        return;
    }
    KeepAcrossLoads(Owner());
    CMP::AddEventListener(this, &CMPListener::SendConsentEventToAttribution);
}

void CMPListener::OnDestroy() {
    CMP::RemoveEventListener(this, &CMPListener::SendConsentEventToAttribution);
}

// The record passed in is ignored, because SendLater reads the current one when its delay is over.
void CMPListener::SendConsentEventToAttribution(int32_t, const TCData&, bool) {
    Start(SendLater());
}

engine::Routine CMPListener::SendLater() {
    co_await engine::RealSeconds(kDelaySeconds);
    // The status is checked after the wait, so what counts is the record's state at that moment,
    // not at the notice. Loaded and screen-shown notices end here without sending.
    if (CMP::Data().eventStatus == EventStatusName(EventStatus::useractioncomplete))
        VelkSDK::SendConsentEventToAttribution(CMP::Data());
}

void CMPListener::SendEmailFromUserToAttribution(std::string) {}

}  // namespace publisher_sdk
