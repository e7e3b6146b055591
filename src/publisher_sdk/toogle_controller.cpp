/*
 * Connects the switches of the consent screens with the consent record. To show a state,
 * SetStartView reads the record, or the partner switches for the "all partners" switch, and passes
 * the result to EnableToogle. To store one, Click flips the switch, CheckToogleResult writes it or
 * carries it to the other switches, and the view is then asked to refresh. Entries is the link in
 * both directions, as it names the table entries behind a switch type. EnableToogle itself never
 * touches the record, so showing a state can't change an answer.
 */
#include "publisher_sdk/toogle_controller.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "publisher_sdk/cmp.h"
#include "publisher_sdk/gdpr_view.h"

#include <algorithm>

namespace publisher_sdk {
namespace {

using Table = ConsentEntry::Table;

std::vector<ConsentEntry> Vendor(int32_t id) {
    return {{Table::Vendors, id}};
}

}  // namespace

// Returns a reference into the given record, so it is valid only as long as that record lives.
// Vendors leaves the switch through break, which gives the function a return on every path while
// the switch still names each table.
std::map<int32_t, bool>& ConsentEntry::In(TCData& record) const {
    switch (table) {
        case Table::Purposes: return record.purposes.consents;
        case Table::SpecialPurposes: return record.specialPurposes.consents;
        case Table::Features: return record.features.consents;
        case Table::SpecialFeatures: return record.specialFeatures.consents;
        case Table::Vendors: break;
    }
    return record.vendors.consents;
}

std::vector<ConsentEntry> ToogleController::Entries(ToogleType type) {
    using C = ConsentIDs;
    using T = ToogleType;
    std::vector<ConsentEntry> purposes;
    // Covers the nine purposes 2 to 10; purposes 1 and 11 are in the table but no switch reaches
    // them through this list.
    for (int32_t id = 2; id <= 10; ++id) purposes.push_back({Table::Purposes, id});
    switch (type) {
        // Adds up to 17 entries: 9 purposes, 3 special purposes, 3 features and 2 special
        // features.
        case T::EnableAllPurposes: {
            std::vector<ConsentEntry> all = purposes;
            for (int32_t id : {1, 2, 3}) all.push_back({Table::SpecialPurposes, id});
            for (int32_t id : {1, 2, 3}) all.push_back({Table::Features, id});
            for (int32_t id : {1, 2}) all.push_back({Table::SpecialFeatures, id});
            return all;
        }
        case T::PersonalisedAdvertisingAndContent: return purposes;
        case T::Adjust: return Vendor(C::Adjust);
        // Both types write the same vendor entry, so a change made with one of the two shows on
        // the other once it reads the record again.
        case T::Firebase:
        case T::Google: return Vendor(C::Google);
        case T::Applovin: return Vendor(C::Applovin);
        case T::Meta: return Vendor(C::Facebook);
        case T::Mintegral: return Vendor(C::Mintegral);
        case T::Amazon: return Vendor(C::Amazon);
        case T::EngineAds: return Vendor(C::EngineAds);
        case T::Ironsource: return Vendor(C::IronSource);
        case T::DigitalTurbine: return Vendor(C::DigitalTurbine);
        case T::Liftoff: return Vendor(C::Liftoff);
        case T::Bidmachine: return Vendor(C::Bidmachine);
        case T::Chartboost: return Vendor(C::Chartboost);
        case T::Pangle: return Vendor(C::Pangle);
        case T::Inmobi: return Vendor(C::Inmobi);
        case T::Smaato: return Vendor(C::Smaato);
        case T::StartIO: return Vendor(C::StartIO);
        case T::Tappex: return Vendor(C::Tappex);
        case T::Adcolony: return Vendor(C::Adcolony);
        case T::Verve: return Vendor(C::Verve);
        case T::Ogury: return Vendor(C::Ogury);
        case T::Moloco: return Vendor(C::Moloco);
        case T::MobileFuse: return Vendor(C::Mobilefuse);
        case T::BigoAds: return Vendor(C::BigoAds);
        case T::UsePreciseGeolocationData: return {{Table::SpecialFeatures, C::UsePreciseGeolocationData}};
        case T::ActivelyScanDeviceCharacteristicsForIdentification:
            return {{Table::SpecialFeatures, C::ActivelyScanDeviceCharacteristicsForIdentification}};
        // An empty list tells the callers to try the legitimate interest instead. Single-purpose
        // types such as UseLimitedDataToSelectAds end up here, as does EnableAllPartners.
        default: return {};
    }
}

bool ToogleController::StoresSomething() const {
    if (_toogleType == ToogleType::EnableAllPartners) return true;
    if (_isLegitimateInterest) return true;
    // A new record serves as the list of known ids, so the answer doesn't depend on what the
    // player's record holds. Adcolony maps to an id that a new record lacks, so a switch of that
    // type stores something only as a legitimate interest.
    TCData fresh;
    for (const ConsentEntry& entry : Entries(_toogleType))
        if (entry.In(fresh).count(entry.id)) return true;
    return false;
}

void ToogleController::Describe(engine::Fields& fields) {
    fields.Required("toogleType", _toogleType);
    fields.Required("toogleBG", _toogleBG);
    fields.Required("toogleToMove", _toogleToMove);
    fields.Optional("enabledColor", _enabledColor);
    fields.Optional("disabledColor", _disabledColor);
    fields.Optional("vendorName", _vendorName);
    fields.Optional("isLegitimateInterest", _isLegitimateInterest);
    fields.Optional("isEnabled", _isEnabled);
}

void ToogleController::OnEnable() {
    SetStartView();
}

GDPRView* ToogleController::View() {
    // Looks again as long as the reference is empty. The result may still be null when no parent
    // has the view, and the callers check for that.
    if (!_view) _view = Owner().GetComponentInParent<GDPRView>();
    return _view.TryGet();
}

void ToogleController::SetStartView() {
    TCData& record = CMP::Data();
    if (_toogleType == ToogleType::EnableAllPartners) {
        GDPRView* view = View();
        if (!view) return EnableToogle(_isEnabled);
        // The second flag covers a page without other switches: "all" would stay true over an
        // empty group and show the switch as on. The loop skips this switch, or its own old state
        // would influence the result.
        bool all = true, any = false;
        for (const auto& partner : view->PartnersToogles())
            if (ToogleController* other = partner.TryGet(); other && other != this) {
                any = true;
                // Reads the state the partner switch holds, not the record, so the result is as
                // current as those switches are.
                all = all && other->IsEnabled();
            }
        return EnableToogle(any && all);
    }
    std::vector<ConsentEntry> entries = Entries(_toogleType);
    if (!entries.empty()) {
        // One entry without consent is enough to show the switch as off: with 16 of 17 entries
        // consented, the "all purposes" switch is off.
        bool all = std::all_of(entries.begin(), entries.end(), [&](const ConsentEntry& entry) {
            return CMP::GetConsentStatus(entry.In(record), entry.id);
        });
        return EnableToogle(all);
    }
    if (_isLegitimateInterest) return EnableToogle(CMP::GetLegitimateInterestStatus(_toogleType, _vendorName));
    // A switch with neither entries nor a legitimate interest has nothing to read, so it keeps the
    // state it already has.
    EnableToogle(_isEnabled);
}

void ToogleController::EnableToogle(bool isToEnable) {
    ShowState(isToEnable, Owner().ActiveInHierarchy());
    _isEnabled = isToEnable;
}

void ToogleController::ShowState(bool on, bool animate) {
    // A slide that is still running has to end first, or it would go on moving the knob towards
    // the earlier state.
    _slide.Stop();
    if (animate) {
        // While the object is active in its hierarchy the change plays as a slide; otherwise knob
        // and colour take their final values at once.
        _slide = Start(MoveToPosition(on ? kKnobX : -kKnobX, on));
        return;
    }
    if (engine::RectTransform* knob = _toogleToMove.TryGet())
        knob->SetAnchoredPosition({on ? kKnobX : -kKnobX, knob->AnchoredPosition().y});
    if (engine::Image* background = _toogleBG.TryGet()) background->SetColor(on ? _enabledColor : _disabledColor);
}

engine::Routine ToogleController::MoveToPosition(float positionX, bool on) {
    // The routine keeps its own reference and tests it after every frame, because the knob may be
    // destroyed while the routine waits.
    engine::Ref<engine::RectTransform> knob = _toogleToMove;
    if (knob) {
        engine::Vec2 start = knob->AnchoredPosition();
        engine::Vec2 target{positionX, start.y};
        float elapsed = 0;
        while (elapsed < kSlideSeconds) {
            co_await engine::NextFrame();
            if (!knob) co_return;
            elapsed += engine::Time::UnscaledDelta();
            // The slide starts where the knob is, so a click in mid-slide causes no jump. From -94
            // to 94, the knob is at 0 after 0.075 seconds. The limit of 1 keeps a long frame from
            // pushing it past the target.
            knob->SetAnchoredPosition(start + (target - start) * std::min(1.0f, elapsed / kSlideSeconds));
        }
        knob->SetAnchoredPosition(target);
    }
    // The colour changes when the slide has ended, or right away when there is no knob to move.
    if (engine::Image* background = _toogleBG.TryGet()) background->SetColor(on ? _enabledColor : _disabledColor);
}

void ToogleController::OnPointerClick(engine::PointerEvent&) {
    Click();
}

void ToogleController::Click() {
    bool wasOn = _isEnabled;
    ShowState(!wasOn, Owner().ActiveInHierarchy());
    // The new state must be set before CheckToogleResult, which stores and carries _isEnabled. The
    // refresh comes last, so that the other switches read a record that already has the change.
    _isEnabled = !wasOn;
    if (wasOn) CMP::Data().consentAll = false;
    CheckToogleResult();
    if (GDPRView* view = View()) view->RefreshToggles();
}

void ToogleController::CheckToogleResult() {
    GDPRView* view = View();
    auto carry = [&](const std::vector<engine::Ref<ToogleController>>& group) {
        for (const auto& member : group)
            if (ToogleController* other = member.TryGet()) {
                // The order matters: SetCurrentConsent stores the state the other switch holds, so
                // that switch has to take over the new state first.
                other->EnableToogle(_isEnabled);
                other->SetCurrentConsent();
            }
    };
    // Without a view there are no switches to drive, and the last branch runs. EnableAllPurposes
    // then still writes its own 17 entries, since Entries lists them.
    if (_toogleType == ToogleType::EnableAllPartners && view)
        carry(view->PartnersToogles());
    else if (_toogleType == ToogleType::EnableAllPurposes && view)
        carry(view->AdvertisingPreferencesToogles());
    else
        SetCurrentConsent();
    if (!_isEnabled) CMP::SaveTCData();
}

void ToogleController::SetCurrentConsent() {
    TCData& record = CMP::Data();
    std::vector<ConsentEntry> entries = Entries(_toogleType);
    // Table entries take precedence: a type that has them returns here, even if the switch is also
    // marked as a legitimate interest.
    if (!entries.empty()) {
        for (const ConsentEntry& entry : entries) CMP::ChangeConsentStatus(entry.In(record), entry.id, _isEnabled);
        return;
    }
    if (_isLegitimateInterest) CMP::ChangeLegitimateInterestStatus(_toogleType, _vendorName, _isEnabled);
}

}  // namespace publisher_sdk
