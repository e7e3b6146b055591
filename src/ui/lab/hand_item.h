/*
 * Declares the laboratory's hand entries, the smaller item that can unfold beside one, and the
 * button that unfolds it. LockableItem holds the state handling and asks its subclass for the
 * price, so a new kind of entry supplies Price and calls ApplyState from its own setter. The three
 * parts refer to each other: an entry knows its small item and button, and the button listens to
 * both items. State and side come in through setters, and presses go out through events.
 */
#pragma once

#include "data/hands.h"
#include "data/service_types.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/lab/lab_types.h"

#include <string>
#include <vector>

namespace ui {

// Declared ahead because HandItem refers to both classes before they are defined.
class AdditionalHandItem;
class AdditionalPanelButton;

/// What a hand item and a character item share: three looks, the coin and video buttons of a locked subject with
/// its price, the shake of a locked item, and a layout per side. Items only show state and report taps.
class LockableItem : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    // The state last applied; Unlocked until the first one is set.
    UIItemState State() const { return _state; }
    engine::RectTransform& RectTransform() const { return *_rectTransform; }
    /// Coin look while the balance covers the price, short look otherwise.
    void CheckBtnState();
    /// Both only while the locked look itself is active.
    void PlayShakeAnim();
    void PauseShakeAnim();
    // Stops following the balance before destruction. The button looks then stay as they are until
    // CheckBtnState is called or the item is locked again.
    void RemoveSoftCurrencyCallback();
    void ToggleIndicator(bool state);

protected:
    void OnStart() override;
    void OnDestroy() override;
    // Asked anew at each balance check and each locking, so it has to be cheap and valid as soon
    // as a state is applied.
    virtual int64_t Price() const = 0;
    /// Looks, heights, price texts and the balance subscription of a state; the body button is left alone.
    void ApplyState(UIItemState state);
    /// Icon scale and the lock and video icon positions of a side.
    void ApplySide(bool right);
    // Ignores the balance it is given and compares the profile's current one, so the event and a
    // direct CheckBtnState call cannot disagree.
    void OnSoftCurrencyChanged(int64_t /*balance*/) { CheckBtnState(); }

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Button> softCurrencyBtn;
    engine::Ref<engine::SceneObject> _selectedState, _unlockedState, _lockedState;
    engine::Ref<engine::SceneObject> _indicator;
    // The two looks of the buy button inside the locked look: the first when coins are short, the
    // second when they cover the price.
    engine::Ref<engine::SceneObject> lockedBtnState, softCurrencyBtnState;
    engine::Ref<engine::Text> softCurrencyPrice, lockedCurrencyPrice;
    std::vector<engine::Ref<engine::Image>> _icons;
    // The right side's default of -1 in x mirrors the icon, so one picture serves both hands.
    engine::Vec3 _leftIconScale{1, 1, 1}, _rightIconScale{-1, 1, 1};
    // Positions are anchored ones; only x and y count.
    engine::Vec3 leftAdIconPos{1, 1, 1}, rightAdIconPos{1, 1, 1};
    engine::Vec3 leftLockIconPos{0}, rightLockIconPos{0};
    engine::Ref<engine::RectTransform> _rectTransform, adIconRect, lockIconRect;
    engine::Ref<engine::TweenAnimation> lockedShakeAnim;
    // Heights, not widths: the locked one is a lower limit and the unlocked one an upper limit,
    // each applied when its state is set.
    float lockedStateSize = 0, unlockedStateSize = 0;
    UIItemState _state = UIItemState::Unlocked;
    // True while the balance handler is attached; it keeps adding and removing in pairs.
    bool hasCurrencyCallback = false;
};

/// One entry of a laboratory hand list.
class HandItem final : public LockableItem {
public:
    void Describe(engine::Fields& fields) override;

    const std::string& HandId() const { return _handConfig->Id(); }
    const std::string& AnalyticsHandId() const { return _handConfig->AnalyticsId(); }
    data::HandConfig& HandConfig() const { return *_handConfig; }
    // Null when the entry has no small item. Inside this class the accessor's name hides the
    // type's, which is why the type is written with its namespace.
    ui::AdditionalHandItem* AdditionalHandItem() const { return additionalHandItem.TryGet(); }
    ui::AdditionalPanelButton* AdditionalPanelButton() const { return additionalPanelButton.TryGet(); }
    data::RirirHandType RirirHandType() const { return _ririrHandType; }

    // The way to change state from outside, because it tells the panel button as well; ApplyState
    // alone would leave that button as it was.
    void SetState(UIItemState state);
    void SetRirirHandType(data::RirirHandType type);
    void SetHandType(HandType side);
    void ToggleAdditionalIndicator(bool state);
    void ToggleLaboratory(bool state);
    void SetTabType(data::ETabType /*type*/) {}

    // Each passes the pressed entry. Clicked is also raised by the panel button when it opens the
    // small item, so a listener cannot take it as proof of a tap on the body.
    engine::Event<HandItem*> Clicked, OnAdClicked, OnSoftCurrencyClicked;
    engine::Event<UIItemState> StateChanged;

private:
    void OnCreate() override;
    void OnDestroy() override;
    // Taken from the hand's configuration, the same source as its id and icon.
    int64_t Price() const override { return _handConfig->SoftCurrencyCostToUnlock(); }

    engine::Ref<data::HandConfig> _handConfig;
    engine::Ref<engine::SceneObject> _additionalIndicator;
    engine::Ref<engine::RectTransform> propertyRect;
    engine::Ref<engine::Text> propertyText;
    engine::Vec3 leftPropertyTextPos{1, 1, 1}, rightPropertyTextPos{1, 1, 1};
    engine::Ref<engine::SceneObject> laboratoryIconObject;
    engine::Ref<engine::RectTransform> laboratoryIconRect;
    engine::Vec3 leftLaboratoryIconPos{1, 1, 1}, rightLaboratoryIconPos{1, 1, 1};
    engine::Ref<ui::AdditionalHandItem> additionalHandItem;
    engine::Ref<ui::AdditionalPanelButton> additionalPanelButton;
    std::vector<engine::Ref<engine::SceneObject>> substrateIcons;
    engine::Vec3 leftAdditionalHandBtnPos{0}, rightAdditionalHandBtnPos{0};
    engine::Vec3 leftAdditionalHandPos{0}, rightAdditionalHandPos{0};
    engine::Ref<engine::RectTransform> additionalHandBtnRect, additionalHandRect;
    engine::Vec3 leftIndicatorPos{0}, rightIndicatorPos{0};
    engine::Ref<engine::RectTransform> indicatorRect;
    // Starts opposite to the small item's own default, matching the pairing that SetRirirHandType
    // keeps.
    data::RirirHandType _ririrHandType = data::RirirHandType::Default;
};

/// The small item beside a hand item that offers the other form of an aimed hand.
class AdditionalHandItem final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    // Needs Initialize first, like the other accessors that read the hand.
    const std::string& HandId() const { return _handConfig->Id(); }
    const std::string& AnalyticsHandId() const { return _handConfig->AnalyticsId(); }
    std::string AddHandId() const { return _handConfig->GetAnalyticsAdditionalId(); }
    data::HandConfig& HandConfig() const { return *_handConfig; }
    engine::RectTransform& RectTransform() const { return *_rectTransform; }
    // Follows Show and Hide; activating the object directly does not change it.
    bool IsShown() const { return _isShown; }
    UIItemState State() const { return _state; }
    data::RirirHandType RirirHandType() const { return _ririrHandType; }
    // The entry passed to Initialize.
    HandItem* Item() const { return _handItem.TryGet(); }

    void Initialize(data::HandConfig& config, HandItem& item);
    void Setup(data::HandConfig& config);
    // Unlike HandItem's, this raises no event; the caller has to update anything that depends on
    // it.
    void SetState(UIItemState state);
    void SetHandType(HandType side);
    void SetRirirHandType(data::RirirHandType type);
    void Show();
    void Hide();
    void PlayShakeAnim();
    void PauseShakeAnim();

    engine::Event<AdditionalHandItem*> Clicked, OnAdClicked;
    // Carries true after opening and false after closing, and is raised only when the object's
    // active flag was actually switched.
    engine::Event<bool> Shown;

private:
    void OnStart() override;
    void OnDestroy() override;
    // Passes the item itself, so a listener can reach both its hand and, through Item(), the entry
    // it belongs to.
    void OnBodyClicked() { Clicked.Raise(this); }
    void OnVideoClicked() { OnAdClicked.Raise(this); }

    engine::Ref<engine::Button> _button, adButton;
    engine::Ref<engine::SceneObject> _selectedState, _unlockedState, _lockedState;
    engine::Ref<engine::RectTransform> _rectTransform, adIconRect, lockIconRect;
    engine::Ref<engine::TweenAnimation> lockedShakeAnim;
    engine::Vec3 _leftIconScale{1, 1, 1}, _rightIconScale{-1, 1, 1};
    engine::Vec3 leftAdIconPos{1, 1, 1}, rightAdIconPos{1, 1, 1};
    engine::Vec3 leftLockIconPos{0}, rightLockIconPos{0};
    std::vector<engine::Ref<engine::Image>> _handIcons;
    std::vector<engine::Ref<engine::SceneObject>> substrateIcons;
    // Assigned by Initialize, not read from the described fields.
    engine::Ref<data::HandConfig> _handConfig;
    bool _isShown = false;
    engine::Ref<HandItem> _handItem;
    // Starts locked, where a list entry starts unlocked, so the item is not offered as available
    // before a state is set.
    UIItemState _state = UIItemState::Locked;
    data::RirirHandType _ririrHandType = data::RirirHandType::Additional;
};

/// Opens and closes a hand item's additional item, and pulses while a fully unlocked form waits to be seen.
class AdditionalPanelButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    // Also called directly at creation to set the first icons, not only by the event.
    void OnShown(bool isShown);
    void OnStateChanged(UIItemState state);
    // True starts the pulse; false stops it and restores the normal scale, even when no animation
    // is assigned.
    void ToggleAnimation(bool state);
    void OnButtonClicked();

    // Raised on each opening by this button, after the small item is visible; closing does not
    // raise it.
    engine::Event<> OnShowAdditionalHandItem;

private:
    void OnCreate() override;
    void OnDestroy() override;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::SceneObject> openIconObject, closeIconObject;
    engine::Ref<engine::TweenAnimation> anim;
    engine::Ref<HandItem> handItem;
    engine::Ref<AdditionalHandItem> additionalHandItem;
    // Swaps which icon stands for the open and the closed panel, for layouts where the arrows
    // point the other way.
    bool reverse = false;
};

}  // namespace ui
