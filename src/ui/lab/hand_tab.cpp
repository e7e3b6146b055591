/*
 * Drives the laboratory's hand lists, reading choices and unlocks from PlayerProfile and writing
 * them back there. HandsMenu switches two HandMenu objects on or off, and each forwards to its
 * HandTab; clicks travel the other way, from the items to the HandTab handlers. A video unlock
 * runs in two halves: the click stores the item and the kind of unlock in the tab, and the ad
 * callbacks read them later. HandMenu::Initialize has to run before a menu is toggled, because it
 * sets _currentTab.
 */
#include "ui/lab/hand_tab.h"

#include "data/debug_options.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/log.h"
#include "foundation/extensions.h"
#include "ui/lab/item_list.h"
#include "ui/lab/lab_ui.h"

namespace ui {

using data::Hub;
using data::PlayerProfile;
using data::RirirHandType;
using foundation::Extensions;

void ScrollRectListener::OnInitializeDrag(engine::PointerEvent& event) {
    if (auto* scroll = Scroll()) scroll->OnInitializeDrag(event);
}

void ScrollRectListener::OnBeginDrag(engine::PointerEvent& event) {
    // BeginDrag goes out before the scroll view gets the event, so HandTab hides its additional
    // items before scrolling starts. It is raised even when no ScrollRect is found.
    BeginDrag.Raise(&event);
    if (auto* scroll = Scroll()) scroll->OnBeginDrag(event);
}

void ScrollRectListener::OnDrag(engine::PointerEvent& event) {
    if (auto* scroll = Scroll()) scroll->OnDrag(event);
}

void ScrollRectListener::OnEndDrag(engine::PointerEvent& event) {
    if (auto* scroll = Scroll()) scroll->OnEndDrag(event);
}

void HandTab::Describe(engine::Fields& fields) {
    fields.Required("tabType", tabType);
    fields.Required("craftHandsConfig", craftHandsConfig);
    fields.Optional("scrollCenter", _scrollCenter);
    fields.Required("scrollContent", _scrollContent);
    fields.Required("scrollRect", _scrollRect);
    fields.Required("scrollRectListener", _scrollRectListener);
    fields.Required("scrollRectTransform", _scrollRectTransform);
    fields.Optional("items", _items);
    fields.Optional("hideAdditionalPanelWidth", _hideAdditionalPanelWidth);
    fields.Optional("showAdditionalPanelWidth", _showAdditionalPanelWidth);
}

void HandTab::Initialize() {
    _scrollRectListener->BeginDrag.Add(this, &HandTab::OnBeginDrag);
    for (auto& held : _items) {
        HandItem* item = held.TryGet();
        if (!item) continue;
        if (IsSelected(*item)) _selectedItem = item;
        AdditionalHandItem* additional = item->AdditionalHandItem();
        AdditionalPanelButton* panel = item->AdditionalPanelButton();
        if (!additional || !panel) {
            engine::Log::Error("Additional logic work incorrect... Please, check hand item references.");
            return;
        }
        item->Clicked.Add(this, &HandTab::OnItemClicked);
        item->OnAdClicked.Add(this, &HandTab::OnAdItemClicked);
        additional->Shown.Add(this, &HandTab::OnAdditionalHandItemShown);
        additional->Clicked.Add(this, &HandTab::OnAdditionalItemClicked);
        additional->OnAdClicked.Add(this, &HandTab::OnAdAdditionalItemClicked);
        item->OnSoftCurrencyClicked.Add(this, &HandTab::OnSoftCurrencyItemClicked);
        panel->OnShowAdditionalHandItem.Add(this, &HandTab::OnAdditionalPanelBtnClicked);
        const data::HandConfig& config = item->HandConfig();
        if (config.HandProperty() == data::HandProperty::Ririr && config.IsAdditionalHand()) {
            Extensions::Show(*panel);
            additional->Initialize(item->HandConfig(), *item);
        } else {
            Extensions::Hide(*panel);
            item->SetRirirHandType(RirirHandType::Default);
        }
    }
    Hub::SelectRewardedHand.Add(this, &HandTab::OnSelectRewardedHand);
}

void HandTab::OnDestroy() {
    Activated.Clear();
    OnShownAdditionalHandItem.Clear();
    Hub::SelectRewardedHand.RemoveAll(this);
}

// The side decides which half of the profile the tab uses: IsSelected, SidePair and ChooseHand all
// branch on _handType. Item states are not refreshed here; Toggle(true) does that through
// UpdateItemsState.
void HandTab::SetHandType(HandType type) {
    _handType = type;
    for (auto& held : _items)
        if (HandItem* item = held.TryGet()) {
            item->SetHandType(type);
            if (AdditionalHandItem* additional = item->AdditionalHandItem()) additional->SetHandType(type);
        }
}

void HandTab::Toggle(bool state) {
    Owner().SetActive(state);
    if (!state) {
        PauseItems();
        return;
    }
    // The items are refreshed before Activated is raised, so listeners receive a tab that has
    // already been updated from the profile.
    UpdateItemsState();
    ResetScrollContentPos();
    HideAdditionalItems();
    Activated.Raise(this);
}

void HandTab::UpdateItemsState() {
    HandItem* selected = item_list::Refresh(_items, [this](HandItem& item) { SetItemState(item); });
    if (selected) _selectedItem = selected;
}

void HandTab::SetItemState(HandItem& item) {
    item.ToggleLaboratory(craftHandsConfig->HasCraftedHand(item.HandId()));
    // Together the two craft tests hold for a hand in the craft config unless it is both unlocked
    // and listed in AppliedMergedHands. An unlocked but unapplied one gives false || true, so the
    // third argument is true; a hand outside the config gives false.
    item_list::Place(item, IsSelected(item), IsLockedAndCraft(item) || IsUnlockedCraftedNotApplied(item),
                     IsUnlocked(item));
    AdditionalHandItem* additional = item.AdditionalHandItem();
    data::HandTypePair* pair = SidePair(item.HandId());
    if (additional) additional->SetState(pair ? UIItemState::Unlocked : UIItemState::Locked);
    if (!pair) {
        item.SetRirirHandType(RirirHandType::Default);
        return;
    }
    // OnFullHandUnlocked fills FullUnlockedHandsIds and HandsMenu::OnAdditionalHandOpened removes
    // the id again, so each refresh in between switches the animation on.
    if (!pair->Key.empty() && PlayerProfile::FullUnlockedHandsIds().Contains(pair->Key))
        if (AdditionalPanelButton* panel = item.AdditionalPanelButton()) panel->ToggleAnimation(true);
    item.SetRirirHandType(pair->Value);
}

// Null means this side has no entry for the hand, which the callers treat as the additional form
// being locked. An entry holding Default still counts as unlocked.
data::HandTypePair* HandTab::SidePair(const std::string& id) const {
    return _handType == HandType::Right ? PlayerProfile::GetUnlockedAdditionalRightHandByHandId(id)
                                        : PlayerProfile::GetUnlockedAdditionalLeftHandByHandId(id);
}

void HandTab::ReviseIndicatorsStates() {
    for (auto& held : _items)
        if (HandItem* item = held.TryGet()) {
            item->ToggleIndicator(PlayerProfile::NewHandsIds().Contains(item->HandId()));
            item->ToggleAdditionalIndicator(PlayerProfile::NewAdditionalHandsIds().Contains(item->HandId()));
        }
}

void HandTab::PauseItems() {
    item_list::Pause(_items);
}

void HandTab::HideAdditionalItems() {
    for (auto& held : _items)
        if (HandItem* item = held.TryGet())
            if (AdditionalHandItem* additional = item->AdditionalHandItem()) additional->Hide();
}

void HandTab::ResetScrollContentPos() {
    _scrollContent->SetAnchoredPosition({0, 0});
}

HandItem* HandTab::GetItemById(const std::string& id) const {
    return item_list::Find(_items, id, [](const HandItem& item) -> const std::string& { return item.HandId(); });
}

bool HandTab::IsSelected(const HandItem& item) const {
    const std::string& selected =
        _handType == HandType::Right ? PlayerProfile::SelectedRightHandId() : PlayerProfile::SelectedLeftHandId();
    return item.HandId() == selected;
}

bool HandTab::IsUnlocked(const HandItem& item) {
    return PlayerProfile::UnlockedHandIds().Contains(item.HandId());
}

bool HandTab::IsLockedAndCraft(const HandItem& item) const {
    return item_list::IsLockedAndCraft(*craftHandsConfig, item.HandId());
}

bool HandTab::IsUnlockedCraftedNotApplied(const HandItem& item) const {
    return item_list::IsUnlockedCraftedNotApplied(*craftHandsConfig, item.HandId());
}

void HandTab::ChooseHand(const std::string& id) {
    if (_handType == HandType::Right)
        PlayerProfile::SetSelectedRightHandId(id);
    else
        PlayerProfile::SetSelectedLeftHandId(id);
}

void HandTab::OnItemClicked(HandItem* item) {
    // A locked hand is reached only through its unlock buttons, which cover its body.
    if (!item || item->State() == UIItemState::Locked) return;
    AdditionalHandItem* additional = item->AdditionalHandItem();
    if (item->State() == UIItemState::Selected && additional && additional->IsShown()) {
        additional->Hide();
        return;
    }
    HideAdditionalItems();
    // The previous item goes back first because it can be the clicked one: it is then set to
    // Unlocked and next to Selected, while the reverse order would leave it Unlocked.
    if (HandItem* previous = _selectedItem.TryGet()) previous->SetState(UIItemState::Unlocked);
    _selectedItem = item;
    item->SetState(UIItemState::Selected);
    ChooseHand(item->HandId());
}

void HandTab::OnSoftCurrencyItemClicked(HandItem* item) {
    if (!item || IsUnlocked(*item)) return;
    int64_t price = item->HandConfig().SoftCurrencyCostToUnlock();
    // A balance equal to the price is enough: with 300 coins and a price of 300, the test 300 <
    // 300 is false and the purchase leaves 0.
    if (PlayerProfile::SoftCurrency() < price) return;
    unlockingItem = item;
    _ririrHandType = RirirHandType::Default;
    item->PauseShakeAnim();
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() - price);
    GiveRewardDefault();
}

void HandTab::OnAdItemClicked(HandItem* item) {
    if (!item || IsUnlocked(*item)) return;
    // These three fields carry the purpose of the video to the callbacks. They must be set before
    // the request goes out, since ShowReason reads addHandUnlock and the reward callback depends
    // on the other two.
    unlockingItem = item;
    _ririrHandType = RirirHandType::Default;
    addHandUnlock = false;
    if (data::DebugOptions::Current().NoAds) {
        GiveRewardDefault();
        return;
    }
    item->PauseShakeAnim();
    // The tap locker stays on until the rewarded, closed or failed callback raises it with false,
    // so each of those paths has to release it.
    Hub::SwitchTapLocker.Raise(true);
    Hub::Ads::ShowRewardedVideo.Raise(engine::Ref<data::IRewardedVideoListener>(this));
}

void HandTab::GiveRewardDefault() {
    HandItem* item = unlockingItem.TryGet();
    // The test from the click is repeated because time passes while a video plays: the item may be
    // gone, or the hand may have been unlocked by another route such as OnFullHandUnlocked.
    if (!item || IsUnlocked(*item)) return;
    const std::string id = item->HandId();
    PlayerProfile::UnlockedHandIds().Add(id);
    PlayerProfile::NewHandsIds().Add(id);
    Hub::Profile::HandUnlocked.Raise(id);
    // OnItemClicked ignores Locked items, so the state has to change before the new hand can be
    // selected through the ordinary click path.
    item->SetState(UIItemState::Unlocked);
    OnItemClicked(item);
    Hub::SelectRewardedHand.Raise(tabType);
}

void HandTab::OnAdAdditionalItemClicked(AdditionalHandItem* item) {
    if (!item || SidePair(item->HandId())) return;
    unlockingAdditionalItem = item;
    _ririrHandType = RirirHandType::Additional;
    addHandUnlock = true;
    if (data::DebugOptions::Current().NoAds) {
        GiveRewardAdditional();
        return;
    }
    item->PauseShakeAnim();
    Hub::SwitchTapLocker.Raise(true);
    Hub::Ads::ShowRewardedVideo.Raise(engine::Ref<data::IRewardedVideoListener>(this));
}

void HandTab::GiveRewardAdditional() {
    AdditionalHandItem* item = unlockingAdditionalItem.TryGet();
    if (!item || SidePair(item->HandId())) return;
    const std::string id = item->HandId();
    bool left = _handType == HandType::Left;
    // Both sides receive an entry, so one video unlocks the form for left and right, but only the
    // side that asked starts using it. On the left tab the left entry becomes Additional and the
    // right one Default; on the right tab it is the other way round.
    PlayerProfile::UnlockedAdditionalLeftHands().Add(id, left ? RirirHandType::Additional : RirirHandType::Default);
    PlayerProfile::UnlockedAdditionalRightHands().Add(id, left ? RirirHandType::Default : RirirHandType::Additional);
    Hub::Analytics::TrackRVHandAdd.Raise(item->HandConfig().GetAnalyticsAdditionalId());
    item->Hide();
    UpdateItemsState();
    if (HandItem* selected = _selectedItem.TryGet()) ChooseHand(selected->HandId());
    Hub::SelectRewardedHand.Raise(tabType);
}

// The switch applies to _selectedItem, while the clicked item is only hidden. The pair is changed
// before UpdateItemsState so that the refresh shows the new form, and ChooseHand then sets the
// selected id again.
void HandTab::OnAdditionalItemClicked(AdditionalHandItem* item) {
    if (item) item->Hide();
    HandItem* selected = _selectedItem.TryGet();
    if (!selected) return;
    ToggleRirirHandType(*selected);
    UpdateItemsState();
    ChooseHand(selected->HandId());
}

void HandTab::ToggleRirirHandType(HandItem& item) {
    data::HandTypePair* pair = SidePair(item.HandId());
    if (!pair) return;
    pair->Value = pair->Value == RirirHandType::Default ? RirirHandType::Additional : RirirHandType::Default;
    item.SetRirirHandType(pair->Value);
}

data::RVShowReason HandTab::ShowReason() const {
    return addHandUnlock ? data::RVShowReason::AdditionalHandUnlock : data::RVShowReason::HandUnlock;
}

// _ririrHandType was fixed by the ad click and picks which pending item gets the reward. The tap
// locker is released outside the null check, so taps come back even if the item is gone; the
// reward method then returns without granting anything.
void HandTab::RewardedVideoAdRewardedEvent() {
    if (_ririrHandType == RirirHandType::Default) {
        if (HandItem* item = unlockingItem.TryGet()) {
            Hub::Analytics::TrackRVHandUnlock.Raise(item->AnalyticsHandId());
            item->PauseShakeAnim();
        }
        Hub::SwitchTapLocker.Raise(false);
        GiveRewardDefault();
        return;
    }
    if (AdditionalHandItem* item = unlockingAdditionalItem.TryGet()) item->PauseShakeAnim();
    Hub::SwitchTapLocker.Raise(false);
    GiveRewardAdditional();
}

// Undoes what the ad click did to the screen: the pending item shakes again if it still exists,
// and the tap locker is released either way.
void HandTab::VideoMissed() {
    if (_ririrHandType == RirirHandType::Default) {
        if (HandItem* item = unlockingItem.TryGet()) item->PlayShakeAnim();
    } else if (AdditionalHandItem* item = unlockingAdditionalItem.TryGet()) {
        item->PlayShakeAnim();
    }
    Hub::SwitchTapLocker.Raise(false);
}

void HandTab::OnAdditionalHandItemShown(bool isShown) {
    SetListWidth(isShown ? _showAdditionalPanelWidth : _hideAdditionalPanelWidth);
}

void HandTab::SetListWidth(float width) {
    _scrollRectTransform->SetSizeWithCurrentAnchors(0, width);
    _scrollContent->SetSizeWithCurrentAnchors(0, width);
}

void HandTab::OnAdditionalPanelBtnClicked() {
    OnShownAdditionalHandItem.Raise();
}

void HandTab::OnBeginDrag(engine::PointerEvent* /*event*/) {
    HideAdditionalItems();
}

void HandTab::OnSelectRewardedHand(data::ETabType activeTab) {
    // The tab that raised the event has already updated itself, so only tabs with another tabType
    // need to pick up the unlock from the profile.
    if (activeTab != tabType) UpdateItemsState();
}

void HandTab::ScrollToItem(const std::string& handId, float duration, std::function<void()> callback) {
    // The callback is kept in a member because SlideTo holds a pointer to it until the movement
    // ends; a local would be gone by then.
    _scrollCallback = std::move(callback);
    HandItem* item = GetItemById(handId);
    if (!item) return;
    engine::Vec3 centre =
        _scrollCenter ? _scrollCenter->Transform().Position() : _scrollRectTransform->Transform().Position();
    item_list::SlideTo(*this, *_scrollRect, *_scrollContent, item->Transform(), centre, duration, _scrollCallback);
}

void HandTab::ToggleScrolling(bool state) {
    _scrollRect->SetEnabled(state);
}

void HandMenu::Describe(engine::Fields& fields) {
    fields.Required("side", _type);
    fields.Required("tab", tab);
}

void HandMenu::Initialize() {
    // The count is read once, and a menu without a parent counts as an only child.
    // OnShownAdditionalHandItem derives the last index from it, so two children give index 1;
    // siblings added later are not counted.
    childCount = Transform().Parent() ? Transform().Parent()->ChildCount() : 1;
    _currentTab = tab;
    tab->Initialize();
    tab->Activated.Add(this, &HandMenu::OnTabActivated);
    tab->OnShownAdditionalHandItem.Add(this, &HandMenu::OnShownAdditionalHandItem);
    Hub::Profile::LeftHandChanged.Add(this, &HandMenu::OnLeftHandChanged);
    Hub::Profile::RightHandChanged.Add(this, &HandMenu::OnRightHandChanged);
    Hub::Profile::HandUnlocked.Add(this, &HandMenu::OnHandUnlocked);
    Hub::Profile::AdditionalHandOpened.Add(this, &HandMenu::OnAdditionalHandOpened);
    tab->ReviseIndicatorsStates();
    tab->SetHandType(_type);
}

void HandMenu::OnEnable() {
    if (auto* current = _currentTab.TryGet()) current->SetHandType(_type);
}

void HandMenu::OnDisable() {
    if (auto* list = tab.TryGet()) list->PauseItems();
}

void HandMenu::OnDestroy() {
    Hub::Profile::LeftHandChanged.RemoveAll(this);
    Hub::Profile::RightHandChanged.RemoveAll(this);
    Hub::Profile::HandUnlocked.RemoveAll(this);
    Hub::Profile::AdditionalHandOpened.RemoveAll(this);
    Activated.Clear();
}

void HandMenu::ActivateSelectedTab() {
    _currentTab->Toggle(true);
}

void HandMenu::DeactivateSelectedTab() {
    _currentTab->Toggle(false);
}

void HandMenu::ReviseIndicatorsStates() {
    if (auto* current = _currentTab.TryGet()) current->ReviseIndicatorsStates();
}

void HandMenu::OnHandUnlocked(const std::string& id) {
    // The id is added only if this menu's tab lists the hand and the hand has an additional form.
    // This comes before ReviseIndicatorsStates, which reads the same list to set the marks.
    if (HandItem* item = tab->GetItemById(id); item && item->HandConfig().IsAdditionalHand())
        PlayerProfile::NewAdditionalHandsIds().Add(id);
    ReviseIndicatorsStates();
}

void HandMenu::OnAdditionalHandOpened(const std::string& id) {
    if (PlayerProfile::NewAdditionalHandsIds().Remove(id)) Hub::Profile::AdditionalHandUpdated.Raise();
    ReviseIndicatorsStates();
}

void HandMenu::OnShownAdditionalHandItem() {
    int last = childCount - 1;
    if (Transform().SiblingIndex() != last) Transform().SetSiblingIndex(last);
}

void HandsMenu::Describe(engine::Fields& fields) {
    fields.Required("leftHandMenu", _leftHandMenu);
    fields.Required("rightHandMenu", _rightHandMenu);
    fields.Required("handsBtn", handsBtn);
    fields.Required("charactersBtn", charactersBtn);
}

void HandsMenu::Initialize() {
    handsBtn->OnClick().Add(this, &HandsMenu::OnHandsBtnClicked);
    charactersBtn->OnClick().Add(this, &HandsMenu::OnCharactersBtnClicked);
    Hub::Profile::FullHandUnlocked.Add(this, &HandsMenu::OnFullHandUnlocked);
    Hub::Profile::AdditionalHandOpened.Add(this, &HandsMenu::OnAdditionalHandOpened);
}

void HandsMenu::OnDestroy() {
    Hub::Profile::FullHandUnlocked.RemoveAll(this);
    Hub::Profile::AdditionalHandOpened.RemoveAll(this);
}

void HandsMenu::Toggle(bool state) {
    if (state) {
        _leftHandMenu->ActivateSelectedTab();
        _rightHandMenu->ActivateSelectedTab();
    } else {
        _leftHandMenu->DeactivateSelectedTab();
        _rightHandMenu->DeactivateSelectedTab();
    }
    Owner().SetActive(state);
}

void HandsMenu::OnAdditionalHandOpened(const std::string& handId) {
    PlayerProfile::FullUnlockedHandsIds().Remove(handId);
}

void HandsMenu::OnFullHandUnlocked(const std::string& handId) {
    // The two forms are handled independently: a hand whose default form is already owned skips
    // this part and can still gain the additional one below.
    if (PlayerProfile::IsContainHandUnlocked(handId)) {
        engine::Log::Info("{} default is unlocked already", handId);
    } else {
        PlayerProfile::UnlockedHandIds().Add(handId);
        PlayerProfile::NewHandsIds().Add(handId);
        Hub::Profile::HandUnlocked.Raise(handId);
    }
    if (PlayerProfile::GetUnlockedAdditionalLeftHandByHandId(handId) ||
        PlayerProfile::GetUnlockedAdditionalRightHandByHandId(handId)) {
        engine::Log::Info("{} additional is unlocked already", handId);
        return;
    }
    // Unlike a video unlock, both sides begin with the Default form. The id also goes into
    // FullUnlockedHandsIds, which SetItemState checks before animating the panel button.
    PlayerProfile::UnlockedAdditionalLeftHands().Add(handId, RirirHandType::Default);
    PlayerProfile::UnlockedAdditionalRightHands().Add(handId, RirirHandType::Default);
    PlayerProfile::FullUnlockedHandsIds().Add(handId);
}

}  // namespace ui
