#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "foundation/update_system.h"
#include "ui/widgets/currency_view_ui.h"

#include <cstdint>

namespace ui {

/// A balance label that follows its currency, counts up to a new balance on request, and hides while the
/// islands screen or the guard scene is shown.
class CurrencyPanel : public CurrencyViewUI, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Raised when a count-up ends.
    engine::Event<> AnimationComplete;

    /// Counts from the balance less `currencyAdded` up to the balance, after a short delay.
    void AnimateValuesToProfile(int64_t currencyAdded);

    /// The hub event that asks for a refresh, the one that reports a new balance, and the balance.
    virtual engine::Event<>& ForceRefreshCurrency() = 0;
    virtual engine::Event<int64_t>& CurrencyChanged() = 0;
    virtual int64_t CurrencyValue() const = 0;

protected:
    /// The subclass's own set-up, at the end of creation.
    virtual void OnAwake() {}

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnSystemUpdate(float deltaTime) override;
    void Refresh() { SetValue(CurrencyValue()); }
    void OnBalance(int64_t balance) { SetValue(balance); }
    void OnIslandsToggled(bool open);
    void OnGuardSceneActivated();
    void OnPayupShown();

    float _allocateDuration = 0.8f;  ///< Seconds.
    float _delayBeforeAnim = 0.4f;   ///< Seconds.
    bool _updateByDefault = true;
    bool ignoreScreensToggle = false;
    float _startTime = 0;  ///< Game time, seconds.
    int64_t _startCurrency = 0, _endCurrency = 0;
};

class SoftCurrencyPanel final : public CurrencyPanel {
public:
    engine::Event<>& ForceRefreshCurrency() override;
    engine::Event<int64_t>& CurrencyChanged() override;
    int64_t CurrencyValue() const override;

private:
    void OnAwake() override;
    void OnToggle(bool show);
};

class MetaCurrencyPanel final : public CurrencyPanel {
public:
    engine::Event<>& ForceRefreshCurrency() override;
    engine::Event<int64_t>& CurrencyChanged() override;
    int64_t CurrencyValue() const override;

private:
    void OnAwake() override;
    void OnToggle(bool show);
};

}  // namespace ui
