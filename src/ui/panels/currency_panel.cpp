/*
 * Shows a currency balance and can count it up after a gain. CurrencyPanel holds the shared
 * behaviour, while the soft and meta subclasses supply the balance, its change event, the forced
 * refresh event and their own show or hide event. A gain is animated by AnimateValuesToProfile,
 * which sets the range and start time, and OnSystemUpdate, which runs until the count is done.
 */
#include "ui/panels/currency_panel.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "foundation/text.h"

#include <algorithm>

namespace ui {

using data::Hub;

void CurrencyPanel::Describe(engine::Fields& fields) {
    CurrencyViewUI::Describe(fields);
    fields.Optional("allocateDuration", _allocateDuration);
    fields.Optional("delayBeforeAnim", _delayBeforeAnim);
    fields.Optional("updateByDefault", _updateByDefault);
    fields.Optional("ignoreScreensToggle", ignoreScreensToggle);
}

void CurrencyPanel::OnCreate() {
    Hub::SigmaGuardSceneActivated.Add(this, &CurrencyPanel::OnGuardSceneActivated);
    Hub::ShowPayupPopup.Add(this, &CurrencyPanel::OnPayupShown);
    // The flag exempts the panel from the islands event only; the guard scene still hides it and
    // the payup popup still shows it.
    if (!ignoreScreensToggle) Hub::ToggleIslandsMeta.Add(this, &CurrencyPanel::OnIslandsToggled);
    ForceRefreshCurrency().Add(this, &CurrencyPanel::Refresh);
    // With _updateByDefault off, balance changes do not reach the text through this event, but a
    // forced refresh still does.
    if (_updateByDefault) CurrencyChanged().Add(this, &CurrencyPanel::OnBalance);
    OnAwake();
}

void CurrencyPanel::OnEnable() {
    // Catches up with the current balance whenever the panel is enabled.
    if (_updateByDefault) SetValue(CurrencyValue());
}

void CurrencyPanel::OnDestroy() {
    // Also the subclass's own toggle event.
    data::HubEventBase::RemoveAllOf(this);
}

void CurrencyPanel::AnimateValuesToProfile(int64_t currencyAdded) {
    _startTime = static_cast<float>(engine::Time::Now()) + _delayBeforeAnim;
    // The profile must already contain the gain, because the start is worked out backwards: a
    // balance of 150 with 50 added counts from 100 to 150.
    _endCurrency = CurrencyValue();
    _startCurrency = _endCurrency - currencyAdded;
    foundation::StartUpdate(*this);
}

void CurrencyPanel::OnSystemUpdate(float /*deltaTime*/) {
    float t = (static_cast<float>(engine::Time::Now()) - _startTime) / _allocateDuration;
    // During the delay t is negative and clamps to 0, which holds the start value. Counting from
    // 100 to 150, t = 0.5 shows 125; fractions are cut off by the cast below.
    float shown = static_cast<float>(_endCurrency - _startCurrency) * std::clamp(t, 0.0f, 1.0f) +
                  static_cast<float>(_startCurrency);
    if (auto* text = _valueText.TryGet())
        text->SetContent(foundation::StringCache::CachedString(static_cast<int64_t>(shown)));
    if (t >= 1) {
        // Updates stop before the event is raised, so a listener that starts another count does
        // not have it cancelled here.
        foundation::StopUpdate(*this);
        AnimationComplete.Raise();
    }
}

void CurrencyPanel::OnIslandsToggled(bool open) {
    Owner().SetActive(!open);
}

void CurrencyPanel::OnGuardSceneActivated() {
    Owner().SetActive(false);
}

void CurrencyPanel::OnPayupShown() {
    Owner().SetActive(true);
}

engine::Event<>& SoftCurrencyPanel::ForceRefreshCurrency() {
    return Hub::Cheats::ForceRefreshSoftCurrency;
}

engine::Event<int64_t>& SoftCurrencyPanel::CurrencyChanged() {
    return Hub::Profile::SoftCurrencyChanged;
}

int64_t SoftCurrencyPanel::CurrencyValue() const {
    return data::PlayerProfile::SoftCurrency();
}

void SoftCurrencyPanel::OnAwake() {
    // The subscription outlasts hiding, since it is removed in OnDestroy and not on disable; the
    // same event can therefore show the panel again.
    Hub::ToggleSoftCurrencyPanel.Add(this, &SoftCurrencyPanel::OnToggle);
}

void SoftCurrencyPanel::OnToggle(bool show) {
    Owner().SetActive(show);
}

engine::Event<>& MetaCurrencyPanel::ForceRefreshCurrency() {
    return Hub::Cheats::ForceRefreshMetaCurrency;
}

engine::Event<int64_t>& MetaCurrencyPanel::CurrencyChanged() {
    return Hub::Profile::MetaCurrencyChanged;
}

int64_t MetaCurrencyPanel::CurrencyValue() const {
    return data::PlayerProfile::MetaCurrency();
}

void MetaCurrencyPanel::OnAwake() {
    Hub::ToggleMetaCurrencyPanel.Add(this, &MetaCurrencyPanel::OnToggle);
}

void MetaCurrencyPanel::OnToggle(bool show) {
    Owner().SetActive(show);
}

}  // namespace ui
