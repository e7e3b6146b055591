/*
 * Drives the looks of laboratory list entries and of the smaller item beside them. A state
 * switches the matching look on, a side mirrors icons and moves child rects, and button presses
 * leave as events that carry the pressed item. Locking an entry also ties it to coin balance
 * changes, so its buy button follows the balance without a new state being set. The panel button
 * listens to both items: the entry's state decides whether it can be pressed, and the small item's
 * visibility picks its icon. The small item must be given its hand through Initialize before its
 * hand is read or its presses are reported.
 */
#include "ui/lab/hand_item.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "foundation/extensions.h"

#include <fmt/format.h>

namespace ui {

using data::Hub;
using data::PlayerProfile;
using foundation::Extensions;

namespace {

// Takes only x and y; the z of a configured position is dropped. An unassigned rect is skipped, so
// callers list every child without checking which ones a layout has.
void Place(engine::Ref<engine::RectTransform>& rect, const engine::Vec3& position) {
    if (auto* placed = rect.TryGet()) placed->SetAnchoredPosition({position.x, position.y});
}

// The scale is replaced, not multiplied, so applying the same side twice does not flip an icon
// back.
void ScaleIcons(std::vector<engine::Ref<engine::Image>>& icons, const engine::Vec3& scale) {
    for (auto& held : icons)
        if (auto* icon = held.TryGet()) icon->Transform().SetLocalScale(scale);
}

void SwitchAll(std::vector<engine::Ref<engine::SceneObject>>& objects, bool state) {
    for (auto& held : objects)
        if (auto* object = held.TryGet()) Extensions::SwitchGO(*object, state);
}

// Each look is compared with the state on its own, so at most one ends up on, and the one left
// from the previous state goes off in the same call.
void ShowLooks(engine::SceneObject& selected, engine::SceneObject& unlocked, engine::SceneObject& locked,
               UIItemState state) {
    Extensions::SwitchGO(selected, state == UIItemState::Selected);
    Extensions::SwitchGO(unlocked, state == UIItemState::Unlocked);
    Extensions::SwitchGO(locked, state == UIItemState::Locked);
}

void Shake(engine::SceneObject& locked, engine::Ref<engine::TweenAnimation>& shake, bool play) {
    // Looks at the locked object's own flag, not its parents'. Once another look has replaced it,
    // both play and pause requests are ignored.
    if (!locked.ActiveSelf()) return;
    if (auto* animation = shake.TryGet()) play ? animation->Play() : animation->Pause();
}

}  // namespace

// Required references are dereferenced directly by the items, while optional ones are tested
// before use. A field moved from one group to the other needs its uses changed too.
void LockableItem::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    fields.Required("adButton", adButton);
    fields.Required("softCurrencyBtn", softCurrencyBtn);
    fields.Required("selectedState", _selectedState);
    fields.Required("unlockedState", _unlockedState);
    fields.Required("lockedState", _lockedState);
    fields.Optional("indicator", _indicator);
    fields.Required("lockedBtnState", lockedBtnState);
    fields.Required("softCurrencyBtnState", softCurrencyBtnState);
    fields.Optional("softCurrencyPrice", softCurrencyPrice);
    fields.Optional("lockedCurrencyPrice", lockedCurrencyPrice);
    fields.Optional("icons", _icons);
    fields.Optional("leftIconScale", _leftIconScale);
    fields.Optional("rightIconScale", _rightIconScale);
    fields.Optional("leftAdIconPos", leftAdIconPos);
    fields.Optional("rightAdIconPos", rightAdIconPos);
    fields.Optional("leftLockIconPos", leftLockIconPos);
    fields.Optional("rightLockIconPos", rightLockIconPos);
    fields.Required("rectTransform", _rectTransform);
    fields.Optional("adIconRect", adIconRect);
    fields.Optional("lockIconRect", lockIconRect);
    fields.Optional("lockedShakeAnim", lockedShakeAnim);
    fields.Optional("lockedStateSize", lockedStateSize);
    fields.Optional("unlockedStateSize", unlockedStateSize);
}

// An entry locked before it starts begins to shake here, provided its whole parent chain is
// active. An entry locked later does not shake by itself: ApplyState leaves the animation alone,
// so the caller has to ask for it.
void LockableItem::OnStart() {
    if (_state == UIItemState::Locked && _lockedState->ActiveInHierarchy()) PlayShakeAnim();
}

// The balance event lives outside the item, so the subscription is given up here. A subclass that
// overrides this has to call it, as HandItem does.
void LockableItem::OnDestroy() {
    RemoveSoftCurrencyCallback();
}

// Can be repeated with the same state; for a locked item that also rewrites the price texts, which
// no other method does. A balance change only swaps the button looks.
void LockableItem::ApplyState(UIItemState state) {
    ShowLooks(*_selectedState, *_unlockedState, *_lockedState, state);
    _state = state;
    float height = _rectTransform->SizeDelta().y;
    if (state == UIItemState::Locked) {
        // The size is a minimum when locked and a maximum otherwise. With sizes 300 and 200, an
        // item 200 high grows to 300 on locking and returns to 200 on unlocking, while one already
        // 320 high stays at 320 when locked.
        if (height < lockedStateSize) _rectTransform->SetSizeWithCurrentAnchors(1, lockedStateSize);
        CheckBtnState();
        // Both texts get the same price, because either button look may be the one showing and a
        // balance change can swap them later.
        std::string price = fmt::format("{0}", Price());
        if (auto* text = softCurrencyPrice.TryGet()) text->SetContent(price);
        if (auto* text = lockedCurrencyPrice.TryGet()) text->SetContent(price);
        // Locking again must not subscribe twice. Leaving the locked state keeps the subscription;
        // it ends in RemoveSoftCurrencyCallback or on destruction.
        if (!hasCurrencyCallback) {
            Hub::Profile::SoftCurrencyChanged.Add(this, &LockableItem::OnSoftCurrencyChanged);
            hasCurrencyCallback = true;
        }
    } else if (height > unlockedStateSize) {
        _rectTransform->SetSizeWithCurrentAnchors(1, unlockedStateSize);
    }
}

void LockableItem::CheckBtnState() {
    // Strictly less: with a price of 100, a balance of 99 gives the short look and a balance of
    // 100 already gives the coin look.
    bool shortOfCoins = PlayerProfile::SoftCurrency() < Price();
    Extensions::SwitchGO(*lockedBtnState, shortOfCoins);
    Extensions::SwitchGO(*softCurrencyBtnState, !shortOfCoins);
}

void LockableItem::PlayShakeAnim() {
    Shake(*_lockedState, lockedShakeAnim, true);
}

// Call this before leaving the locked state. Afterwards the locked look is off and the pause has
// no effect.
void LockableItem::PauseShakeAnim() {
    Shake(*_lockedState, lockedShakeAnim, false);
}

// Can be called repeatedly or without a subscription. Clearing the flag lets the next locked state
// subscribe again.
void LockableItem::RemoveSoftCurrencyCallback() {
    if (!hasCurrencyCallback) return;
    Hub::Profile::SoftCurrencyChanged.Remove(this, &LockableItem::OnSoftCurrencyChanged);
    hasCurrencyCallback = false;
}

void LockableItem::ToggleIndicator(bool state) {
    if (auto* indicator = _indicator.TryGet()) Extensions::SwitchGO(*indicator, state);
}

void LockableItem::ApplySide(bool right) {
    ScaleIcons(_icons, right ? _rightIconScale : _leftIconScale);
    Place(lockIconRect, right ? rightLockIconPos : leftLockIconPos);
    Place(adIconRect, right ? rightAdIconPos : leftAdIconPos);
}

// Puts the hand first, then the shared fields, then those of a hand entry. Skipping the base call
// would leave the buttons and looks that OnCreate and ApplyState dereference undescribed.
void HandItem::Describe(engine::Fields& fields) {
    fields.Required("handConfig", _handConfig);
    LockableItem::Describe(fields);
    fields.Optional("additionalIndicator", _additionalIndicator);
    fields.Optional("propertyRect", propertyRect);
    fields.Optional("propertyText", propertyText);
    fields.Optional("leftPropertyTextPos", leftPropertyTextPos);
    fields.Optional("rightPropertyTextPos", rightPropertyTextPos);
    fields.Optional("laboratoryIconObject", laboratoryIconObject);
    fields.Optional("laboratoryIconRect", laboratoryIconRect);
    fields.Optional("leftLaboratoryIconPos", leftLaboratoryIconPos);
    fields.Optional("rightLaboratoryIconPos", rightLaboratoryIconPos);
    fields.Optional("additionalHandItem", additionalHandItem);
    fields.Optional("additionalPanelButton", additionalPanelButton);
    fields.Optional("substrateIcons", substrateIcons);
    fields.Optional("leftAdditionalHandBtnPos", leftAdditionalHandBtnPos);
    fields.Optional("rightAdditionalHandBtnPos", rightAdditionalHandBtnPos);
    fields.Optional("leftAdditionalHandPos", leftAdditionalHandPos);
    fields.Optional("rightAdditionalHandPos", rightAdditionalHandPos);
    fields.Optional("additionalHandBtnRect", additionalHandBtnRect);
    fields.Optional("additionalHandRect", additionalHandRect);
    fields.Optional("leftIndicatorPos", leftIndicatorPos);
    fields.Optional("rightIndicatorPos", rightIndicatorPos);
    fields.Optional("indicatorRect", indicatorRect);
}

void HandItem::OnCreate() {
    // The handlers hold a reference to the item and resolve it when a press arrives, so listeners
    // receive the item itself and one handler can serve a whole list.
    engine::Ref<HandItem> self = this;
    _button->Clicked.Listen(this, [self] { self->Clicked.Raise(self.TryGet()); });
    adButton->Clicked.Listen(this, [self] { self->OnAdClicked.Raise(self.TryGet()); });
    softCurrencyBtn->Clicked.Listen(this, [self] { self->OnSoftCurrencyClicked.Raise(self.TryGet()); });
    // Icons are loaded once, from the hand assigned at creation; neither a state nor a side change
    // reloads them.
    for (auto& held : _icons)
        if (auto* icon = held.TryGet()) SetSpriteByPath(*icon, _handConfig->Icon());
}

// The base call gives up the balance subscription; the rest drops whoever listens to this item,
// including the panel button's state handler.
void HandItem::OnDestroy() {
    LockableItem::OnDestroy();
    Clicked.Clear();
    OnAdClicked.Clear();
    OnSoftCurrencyClicked.Clear();
    StateChanged.Clear();
}

void HandItem::SetState(UIItemState state) {
    ApplyState(state);
    // Raised after the state is stored, so a listener that reads State() sees the new value. It is
    // raised even when the state is unchanged.
    StateChanged.Raise(state);
}

// The pair shows opposite forms: setting Default here gives the small item Additional, and any
// other value gives it Default. The link runs one way, so setting the small item's type directly
// leaves this one as it was.
void HandItem::SetRirirHandType(data::RirirHandType type) {
    SwitchAll(substrateIcons, type == data::RirirHandType::Additional);
    _ririrHandType = type;
    if (auto* additional = additionalHandItem.TryGet())
        additional->SetRirirHandType(type == data::RirirHandType::Default ? data::RirirHandType::Additional
                                                                          : data::RirirHandType::Default);
}

// Moves the small item's rect as a whole but does not mirror its contents; its own SetHandType has
// to be called for that.
void HandItem::SetHandType(HandType side) {
    bool right = side == HandType::Right;
    ApplySide(right);
    Place(propertyRect, right ? rightPropertyTextPos : leftPropertyTextPos);
    Place(laboratoryIconRect, right ? rightLaboratoryIconPos : leftLaboratoryIconPos);
    Place(additionalHandBtnRect, right ? rightAdditionalHandBtnPos : leftAdditionalHandBtnPos);
    Place(additionalHandRect, right ? rightAdditionalHandPos : leftAdditionalHandPos);
    Place(indicatorRect, right ? rightIndicatorPos : leftIndicatorPos);
    if (auto* text = propertyText.TryGet()) {
        // The shown text is the enum value's name, found by using the value as an index, so the
        // name table has to stay in the enum's order.
        text->SetContent(engine::EnumNames<data::HandProperty>::kNames[static_cast<int>(_handConfig->HandProperty())]);
        text->SetAlignment(right ? engine::TextAlign::Right : engine::TextAlign::Left);
    }
}

void HandItem::ToggleAdditionalIndicator(bool state) {
    if (auto* indicator = _additionalIndicator.TryGet()) Extensions::SwitchGO(*indicator, state);
}

void HandItem::ToggleLaboratory(bool state) {
    if (auto* icon = laboratoryIconObject.TryGet()) Extensions::SwitchGO(*icon, state);
}

// The hand is not among the fields, since Initialize supplies it at run time.
void AdditionalHandItem::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    fields.Required("adButton", adButton);
    fields.Required("selectedState", _selectedState);
    fields.Required("unlockedState", _unlockedState);
    fields.Required("lockedState", _lockedState);
    fields.Required("rectTransform", _rectTransform);
    fields.Optional("adIconRect", adIconRect);
    fields.Optional("lockIconRect", lockIconRect);
    fields.Optional("lockedShakeAnim", lockedShakeAnim);
    fields.Optional("leftIconScale", _leftIconScale);
    fields.Optional("rightIconScale", _rightIconScale);
    fields.Optional("leftAdIconPos", leftAdIconPos);
    fields.Optional("rightAdIconPos", rightAdIconPos);
    fields.Optional("leftLockIconPos", leftLockIconPos);
    fields.Optional("rightLockIconPos", rightLockIconPos);
    fields.Optional("handIcons", _handIcons);
    fields.Optional("substrateIcons", substrateIcons);
}

// Stores the hand and the owning entry before hooking up the buttons, so a press can only be
// reported once both are known.
void AdditionalHandItem::Initialize(data::HandConfig& config, HandItem& item) {
    _handConfig = &config;
    _handItem = &item;
    Setup(config);
    _button->Clicked.Add(this, &AdditionalHandItem::OnBodyClicked);
    adButton->Clicked.Add(this, &AdditionalHandItem::OnVideoClicked);
}

// Changes the pictures only. HandId and HandConfig keep answering with the hand given to
// Initialize.
void AdditionalHandItem::Setup(data::HandConfig& config) {
    for (auto& held : _handIcons)
        if (auto* icon = held.TryGet()) SetSpriteByPath(*icon, config.Icon());
}

void AdditionalHandItem::SetState(UIItemState state) {
    ShowLooks(*_selectedState, *_unlockedState, *_lockedState, state);
    // Only an unlocked item takes a press on its body: a selected one has nothing more to select,
    // and a locked one leaves the video button. HandItem does not restrict its body button this
    // way.
    _button->SetInteractable(state == UIItemState::Unlocked);
    _state = state;
}

void AdditionalHandItem::SetHandType(HandType side) {
    bool right = side == HandType::Right;
    ScaleIcons(_handIcons, right ? _rightIconScale : _leftIconScale);
    Place(lockIconRect, right ? rightLockIconPos : leftLockIconPos);
    Place(adIconRect, right ? rightAdIconPos : leftAdIconPos);
}

void AdditionalHandItem::SetRirirHandType(data::RirirHandType type) {
    SwitchAll(substrateIcons, type == data::RirirHandType::Additional);
    _ririrHandType = type;
}

void AdditionalHandItem::Show() {
    // Returning early when already active keeps Shown from being raised for a repeated call. Hide
    // does the same in the other direction.
    if (Owner().ActiveSelf()) return;
    Owner().SetActive(true);
    // Set before the event, so a listener that asks IsShown() gets the same answer as the event's
    // argument.
    _isShown = true;
    Shown.Raise(true);
}

void AdditionalHandItem::Hide() {
    if (!Owner().ActiveSelf()) return;
    Owner().SetActive(false);
    _isShown = false;
    Shown.Raise(false);
}

void AdditionalHandItem::PlayShakeAnim() {
    Shake(*_lockedState, lockedShakeAnim, true);
}

void AdditionalHandItem::PauseShakeAnim() {
    Shake(*_lockedState, lockedShakeAnim, false);
}

void AdditionalHandItem::OnStart() {
    // The state starts as Locked, so an item whose locked look is active shakes even if SetState
    // was never called.
    if (_state == UIItemState::Locked && _lockedState->ActiveInHierarchy()) PlayShakeAnim();
}

void AdditionalHandItem::OnDestroy() {
    Clicked.Clear();
    OnAdClicked.Clear();
    Shown.Clear();
}

void AdditionalPanelButton::Describe(engine::Fields& fields) {
    fields.Required("button", button);
    fields.Required("openIconObject", openIconObject);
    fields.Required("closeIconObject", closeIconObject);
    fields.Optional("anim", anim);
    fields.Required("handItem", handItem);
    fields.Required("additionalHandItem", additionalHandItem);
    fields.Optional("reverse", reverse);
}

void AdditionalPanelButton::OnCreate() {
    // Events report only later changes, so the icons and, below, the pressable flag are first set
    // from the current values.
    OnShown(additionalHandItem->IsShown());
    button->Clicked.Add(this, &AdditionalPanelButton::OnButtonClicked);
    additionalHandItem->Shown.Add(this, &AdditionalPanelButton::OnShown);
    handItem->StateChanged.Add(this, &AdditionalPanelButton::OnStateChanged);
    OnStateChanged(handItem->State());
}

void AdditionalPanelButton::OnDestroy() {
    // The entry may already be gone when the button is destroyed, hence the check before
    // unsubscribing.
    if (auto* item = handItem.TryGet()) item->StateChanged.RemoveAll(this);
}

void AdditionalPanelButton::OnShown(bool isShown) {
    // Opening the panel ends the pulse, since the form it drew attention to is now visible.
    // Closing does not restart it.
    if (isShown) ToggleAnimation(false);
    // With reverse off, a shown panel gives the close icon and a hidden one the open icon; reverse
    // swaps the two. Exactly one is on in either case.
    Extensions::SwitchGO(*openIconObject, isShown == reverse);
    Extensions::SwitchGO(*closeIconObject, isShown != reverse);
}

void AdditionalPanelButton::OnStateChanged(UIItemState state) {
    button->SetInteractable(state != UIItemState::Locked);
}

void AdditionalPanelButton::ToggleAnimation(bool state) {
    auto* pulse = anim.TryGet();
    if (state) {
        if (pulse) pulse->Play();
        return;
    }
    if (pulse) pulse->Pause();
    // Pausing keeps the animation where it stopped, so the scale is put back to 1 to avoid a
    // button frozen mid-pulse.
    button->Transform().SetLocalScale(engine::Vec3(1));
}

void AdditionalPanelButton::OnButtonClicked() {
    // Repeats the rule of OnStateChanged for calls that do not come through the button itself.
    if (handItem->State() == UIItemState::Locked) return;
    // A press on an open panel only closes it: the entry is not clicked and neither opening event
    // is raised.
    if (additionalHandItem->IsShown()) {
        additionalHandItem->Hide();
        return;
    }
    // Opening counts as a tap on the entry itself, so its listeners run first, before the small
    // item appears. The two opening events follow once it is visible.
    handItem->Clicked.Raise(handItem.TryGet());
    additionalHandItem->Show();
    OnShowAdditionalHandItem.Raise();
    Hub::Profile::AdditionalHandOpened.Raise(handItem->HandId());
}

}  // namespace ui
