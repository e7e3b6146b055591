/*
 * Runs the laboratory's character list: picking a character, unlocking one for coins or a rewarded
 * video, and keeping tiles and badges in step with the profile. An item turns its button clicks
 * into events that carry the item, and the tab handles them. Both ways of unlocking store the item
 * in unlockingItem and end in GiveReward, which writes the profile, announces the unlock and
 * selects the item as if it had been tapped. The menu answers the profile's events by refreshing
 * the badges. The menu's Initialize must run before its tab is toggled, since it sets the current
 * tab and connects the handlers.
 */
#include "ui/lab/character_tab.h"

#include "data/debug_options.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "foundation/extensions.h"
#include "ui/lab/item_list.h"
#include "ui/lab/lab_ui.h"

namespace ui {

using data::Hub;
using data::PlayerProfile;
using foundation::Extensions;

void CharacterItem::Describe(engine::Fields& fields) {
    fields.Required("characterConfig", _characterConfig);
    LockableItem::Describe(fields);
}

void CharacterItem::OnCreate() {
    // The handlers hold a reference to the item and pass its pointer along, so one tab method can
    // serve the whole list.
    engine::Ref<CharacterItem> self = this;
    _button->Clicked.Listen(this, [self] { self->Clicked.Raise(self.TryGet()); });
    adButton->Clicked.Listen(this, [self] { self->OnAdClicked.Raise(self.TryGet()); });
    softCurrencyBtn->Clicked.Listen(this, [self] { self->OnSoftCurrencyClicked.Raise(self.TryGet()); });
    for (auto& held : _icons)
        if (auto* icon = held.TryGet()) SetSpriteByPath(*icon, _characterConfig->Icon());
}

void CharacterItem::OnDestroy() {
    LockableItem::OnDestroy();
    Clicked.Clear();
    OnAdClicked.Clear();
    OnSoftCurrencyClicked.Clear();
}

std::string CharacterItem::HandId() const {
    const data::HandConfig* hand = _characterConfig->HandConfig().TryGet();
    return hand ? hand->Id() : std::string();
}

void CharacterItem::SetState(UIItemState state) {
    ApplyState(state);
    // A selected item is closed to taps as well, so the current choice is not raised again from
    // its own body.
    _button->SetInteractable(state == UIItemState::Unlocked);
}

void CharacterTab::Describe(engine::Fields& fields) {
    fields.Required("craftHandsConfig", craftHandsConfig);
    fields.Optional("scrollCenter", _scrollCenter);
    fields.Required("scrollContent", _scrollContent);
    fields.Required("scrollRect", _scrollRect);
    fields.Optional("items", _items);
}

void CharacterTab::Initialize() {
    for (auto& held : _items) {
        CharacterItem* item = held.TryGet();
        if (!item) continue;
        SetItemState(*item);
        // Remembered so that the first tap on another item knows which one to turn back to
        // Unlocked.
        if (IsSelected(*item)) _selectedItem = item;
        item->Clicked.Add(this, &CharacterTab::OnItemClicked);
        item->OnAdClicked.Add(this, &CharacterTab::OnAdItemClicked);
        item->OnSoftCurrencyClicked.Add(this, &CharacterTab::OnSoftCurrencyItemClicked);
    }
    UpdateCharacterItems.Add(this, &CharacterTab::OnUpdateCharacterItems);
}

void CharacterTab::OnDestroy() {
    Activated.Clear();
    UpdateCharacterItems.Clear();
}

void CharacterTab::SetItemState(CharacterItem& item) {
    // A character with a hand of its own counts as held back in two cases: the hand is a craft
    // result still locked, or it is crafted but not yet applied.
    item_list::Place(item, IsSelected(item), IsLockedAndCraft(item) || IsUnlockedCraftedNotApplied(item),
                     IsUnlocked(item));
}

void CharacterTab::UpdateItemsState() {
    CharacterItem* selected = item_list::Refresh(_items, [this](CharacterItem& item) { SetItemState(item); });
    // When the refresh finds no selected item, the earlier one is kept, so OnItemClicked can still
    // reset it.
    if (selected) _selectedItem = selected;
}

void CharacterTab::SetCharacterType(CharacterType side) {
    _characterType = side;
    for (auto& held : _items)
        if (CharacterItem* item = held.TryGet()) item->SetCharacterType(side);
    // A hidden tab skips the refresh; Toggle(true) makes up for it when the tab is shown.
    if (Owner().ActiveInHierarchy()) UpdateItemsState();
}

void CharacterTab::Toggle(bool state) {
    Owner().SetActive(state);
    if (!state) {
        PauseItems();
        return;
    }
    UpdateItemsState();
    ResetScrollContentPos();
    // Raised last, so listeners meet a list that is already refreshed and scrolled to its start.
    Activated.Raise(this);
}

void CharacterTab::ReviseIndicatorsStates() {
    for (auto& held : _items)
        if (CharacterItem* item = held.TryGet())
            item->ToggleIndicator(PlayerProfile::NewCharactersIds().Contains(item->CharacterId()));
}

void CharacterTab::PauseItems() {
    item_list::Pause(_items);
}

void CharacterTab::ResetScrollContentPos() {
    _scrollContent->SetAnchoredPosition({0, 0});
}

bool CharacterTab::HasNewCharacters() const {
    for (auto& held : _items)
        if (CharacterItem* item = held.TryGet();
            item && PlayerProfile::NewCharactersIds().Contains(item->CharacterId()))
            return true;
    return false;
}

CharacterItem* CharacterTab::GetCharacterItemById(const std::string& id) const {
    return item_list::Find(_items, id,
                           [](const CharacterItem& item) -> const std::string& { return item.CharacterId(); });
}

bool CharacterTab::IsSelected(const CharacterItem& item) {
    return item.CharacterId() == PlayerProfile::SelectedCharacterId();
}

bool CharacterTab::IsUnlocked(const CharacterItem& item) {
    return PlayerProfile::UnlockedCharacterIds().Contains(item.CharacterId());
}

bool CharacterTab::IsLockedAndCraft(const CharacterItem& item) const {
    return item.HasHandConfig() && item_list::IsLockedAndCraft(*craftHandsConfig, item.HandId());
}

bool CharacterTab::IsUnlockedCraftedNotApplied(const CharacterItem& item) const {
    return item.HasHandConfig() && item_list::IsUnlockedCraftedNotApplied(*craftHandsConfig, item.HandId());
}

void CharacterTab::ChooseCharacter(const std::string& id) {
    PlayerProfile::SetSelectedCharacterId(id);
}

// A locked item is ignored here, so GiveReward must record the unlock before calling this.
void CharacterTab::OnItemClicked(CharacterItem* item) {
    if (!item || !IsUnlocked(*item)) return;
    // The old item is reset before the new one is marked. In the other order, an item that is both
    // old and new would end as Unlocked.
    if (CharacterItem* previous = _selectedItem.TryGet()) previous->SetState(UIItemState::Unlocked);
    _selectedItem = item;
    item->SetState(UIItemState::Selected);
    ChooseCharacter(item->CharacterId());
}

// The price may use up the whole balance: 500 coins buy a character that costs 500 and leave 0,
// while 499 do nothing.
void CharacterTab::OnSoftCurrencyItemClicked(CharacterItem* item) {
    if (!item || IsUnlocked(*item) || PlayerProfile::SoftCurrency() < item->CharacterPrice()) return;
    unlockingItem = item;
    item->PauseShakeAnim();
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() - item->CharacterPrice());
    GiveReward();
}

// The video answers later through the listener methods, so unlockingItem keeps the item until
// then. Taps are locked meanwhile, and both outcomes release the lock. With NoAds set, the reward
// comes at once and no lock is raised.
void CharacterTab::OnAdItemClicked(CharacterItem* item) {
    if (!item || IsUnlocked(*item)) return;
    unlockingItem = item;
    if (data::DebugOptions::Current().NoAds) {
        GiveReward();
        return;
    }
    item->PauseShakeAnim();
    Hub::SwitchTapLocker.Raise(true);
    Hub::Ads::ShowRewardedVideo.Raise(engine::Ref<data::IRewardedVideoListener>(this));
}

// Shared end of the coin and video routes. An item that is gone or already unlocked is left alone,
// so a repeated call adds nothing.
void CharacterTab::GiveReward() {
    CharacterItem* item = unlockingItem.TryGet();
    if (!item || IsUnlocked(*item)) return;
    item->RemoveSoftCurrencyCallback();
    const std::string id = item->CharacterId();
    // The profile comes first: the listeners of CharacterUnlocked refresh badges from
    // NewCharactersIds, and OnItemClicked refuses a character that is not in the unlocked set.
    PlayerProfile::UnlockedCharacterIds().Add(id);
    PlayerProfile::NewCharactersIds().Add(id);
    Hub::Profile::CharacterUnlocked.Raise(id);
    OnItemClicked(item);
}

void CharacterTab::RewardedVideoAdRewardedEvent() {
    if (CharacterItem* item = unlockingItem.TryGet()) {
        Hub::Analytics::TrackRVSkin.Raise(item->AnalyticsCharacterId());
        item->PauseShakeAnim();
    }
    // Outside the item check, so taps come back even if the item was destroyed during the video.
    Hub::SwitchTapLocker.Raise(false);
    GiveReward();
}

void CharacterTab::VideoMissed() {
    // Takes up the shaking again that OnAdItemClicked paused before the video.
    if (CharacterItem* item = unlockingItem.TryGet()) item->PlayShakeAnim();
    Hub::SwitchTapLocker.Raise(false);
}

// An unknown id leaves the list where it is, and the callback is then not called.
void CharacterTab::ScrollToItem(const std::string& id, float duration, std::function<void()> callback) {
    _scrollCallback = std::move(callback);
    CharacterItem* item = GetCharacterItemById(id);
    if (!item) return;
    // Without a centre marker, the item is brought to the position of the scroll area itself.
    engine::Vec3 centre = _scrollCenter ? _scrollCenter->Transform().Position() : _scrollRect->Transform().Position();
    item_list::SlideTo(*this, *_scrollRect, *_scrollContent, item->Transform(), centre, duration, _scrollCallback);
}

void CharacterTab::ToggleScrolling(bool state) {
    _scrollRect->SetEnabled(state);
}

void CharacterMenu::Describe(engine::Fields& fields) {
    fields.Optional("side", _type);
    fields.Required("tab", tab);
}

void CharacterMenu::Initialize() {
    // Set first, because toggling, badges and CurrentTab go through _currentTab rather than tab.
    _currentTab = tab;
    tab->Initialize();
    tab->Activated.Add(this, &CharacterMenu::OnTabActivated);
    Hub::Profile::CharacterChanged.Add(this, &CharacterMenu::OnCharacterChanged);
    Hub::Profile::CharacterUnlocked.Add(this, &CharacterMenu::OnCharacterUnlocked);
    tab->ReviseIndicatorsStates();
    tab->SetCharacterType(_type);
}

void CharacterMenu::OnEnable() {
    // Before Initialize there is no current tab, so enabling the menu early does nothing.
    if (auto* current = _currentTab.TryGet()) current->SetCharacterType(_type);
}

void CharacterMenu::OnDisable() {
    if (auto* list = tab.TryGet()) list->PauseItems();
}

void CharacterMenu::OnDestroy() {
    // The profile events belong to the Hub and not to this menu, so its handlers must be taken off
    // before it goes.
    Hub::Profile::CharacterChanged.RemoveAll(this);
    Hub::Profile::CharacterUnlocked.RemoveAll(this);
    Activated.Clear();
}

void CharacterMenu::ReviseIndicatorsStates() {
    if (auto* current = _currentTab.TryGet()) current->ReviseIndicatorsStates();
}

void CharactersMenu::Describe(engine::Fields& fields) {
    fields.Required("characterMenu", _characterMenu);
    fields.Required("handsBtn", handsBtn);
    fields.Required("charactersBtn", charactersBtn);
}

void CharactersMenu::Initialize() {
    charactersBtn->OnClick().Add(this, &CharactersMenu::OnCharactersBtnClicked);
    handsBtn->OnClick().Add(this, &CharactersMenu::OnHandsBtnClicked);
}

// The tab is toggled along with the menu: switching it on refreshes the items and returns the
// scroll to its start, and switching it off in OnHandsBtnClicked pauses the items.
void CharactersMenu::OnCharactersBtnClicked() {
    _characterMenu->ActivateSelectedTab();
    Extensions::Show(*this);
}

void CharactersMenu::OnHandsBtnClicked() {
    _characterMenu->DeactivateSelectedTab();
    Extensions::Hide(*this);
}

}  // namespace ui
