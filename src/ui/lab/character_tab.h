#pragma once

#include "data/craft.h"
#include "data/hands.h"
#include "data/service_types.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/ui/scroll_rect.h"
#include "ui/lab/hand_item.h"
#include "ui/lab/lab_types.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

class TabButton;

/// One entry of the laboratory's character list.
class CharacterItem final : public LockableItem {
public:
    void Describe(engine::Fields& fields) override;

    const std::string& CharacterId() const { return _characterConfig->Id(); }
    const std::string& AnalyticsCharacterId() const { return _characterConfig->AnalyticsId(); }
    bool HasHandConfig() const { return static_cast<bool>(_characterConfig->HandConfig()); }
    /// Empty without a hand of its own.
    std::string HandId() const;
    int64_t CharacterPrice() const { return _characterConfig->SoftCurrencyCostToUnlock(); }

    /// The body can be tapped only while Unlocked.
    void SetState(UIItemState state);
    void SetCharacterType(CharacterType side) { ApplySide(side == CharacterType::Right); }
    void SetTabType(data::ETabType /*type*/) {}

    engine::Event<CharacterItem*> Clicked, OnAdClicked, OnSoftCurrencyClicked;

private:
    void OnCreate() override;
    void OnDestroy() override;
    int64_t Price() const override { return CharacterPrice(); }

    engine::Ref<data::CharacterConfig> _characterConfig;
};

/// The list of characters: selecting one, unlocking one for coins or a video. A character whose own hand comes
/// from a craft recipe stays out of the list until that hand has been crafted and applied.
class CharacterTab final : public engine::Component, public data::IRewardedVideoListener {
public:
    void Describe(engine::Fields& fields) override;

    void Initialize();
    void SetCharacterType(CharacterType side);
    void Toggle(bool state);
    void UpdateItemsState();
    void SetItemState(CharacterItem& item);
    void ReviseIndicatorsStates();
    void PauseItems();
    void ResetScrollContentPos();
    bool HasNewCharacters() const;
    CharacterItem* GetCharacterItemById(const std::string& id) const;
    const std::vector<engine::Ref<CharacterItem>>& Items() const { return _items; }
    void ScrollToItem(const std::string& id, float duration, std::function<void()> callback);
    void ToggleScrolling(bool state);

    static bool IsSelected(const CharacterItem& item);
    static bool IsUnlocked(const CharacterItem& item);
    bool IsLockedAndCraft(const CharacterItem& item) const;
    bool IsUnlockedCraftedNotApplied(const CharacterItem& item) const;
    void ChooseCharacter(const std::string& id);
    void GiveReward();

    void OnItemClicked(CharacterItem* item);
    void OnAdItemClicked(CharacterItem* item);
    void OnSoftCurrencyItemClicked(CharacterItem* item);
    void OnUpdateCharacterItems() { UpdateItemsState(); }

    data::RVShowReason ShowReason() const override { return data::RVShowReason::CharacterUnlock; }
    void RewardedVideoAdClosedEvent() override { VideoMissed(); }
    void RewardedVideoAdRewardedEvent() override;
    void RewardedVideoAdShowFailedEvent() override { VideoMissed(); }

    engine::Event<CharacterTab*> Activated;
    /// Raised by others to make every character list refresh its items.
    static inline engine::Event<> UpdateCharacterItems;

private:
    void OnDestroy() override;
    void VideoMissed();

    engine::Ref<data::HandsCraftConfig> craftHandsConfig;
    engine::Ref<engine::RectTransform> _scrollCenter;
    engine::Ref<engine::RectTransform> _scrollContent;
    engine::Ref<engine::ScrollRect> _scrollRect;
    std::vector<engine::Ref<CharacterItem>> _items;
    CharacterType _characterType = CharacterType::Left;
    engine::Ref<CharacterItem> _selectedItem;
    std::function<void()> _scrollCallback;
    engine::Ref<CharacterItem> unlockingItem;
};

/// Hosts the character list and keeps its badges current.
class CharacterMenu final : public ScreenElementUI {
public:
    void Describe(engine::Fields& fields) override;
    void Initialize() override;

    CharacterTab* CurrentTab() const { return _currentTab.TryGet(); }
    void ActivateSelectedTab() { _currentTab->Toggle(true); }
    void DeactivateSelectedTab() { _currentTab->Toggle(false); }
    void ReviseIndicatorsStates();

    engine::Event<CharacterTab*> Activated;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTabActivated(CharacterTab* tab) { Activated.Raise(tab); }
    void OnCharacterChanged(const std::string& /*id*/) { ReviseIndicatorsStates(); }
    void OnCharacterUnlocked(const std::string& /*id*/) { ReviseIndicatorsStates(); }

    CharacterType _type = CharacterType::Left;
    engine::Ref<CharacterTab> tab;
    engine::Ref<CharacterTab> _currentTab;
};

/// Shows the character menu while the characters tab is pressed.
class CharactersMenu final : public ScreenElementUI {
public:
    void Describe(engine::Fields& fields) override;
    void Initialize() override;

    void OnCharactersBtnClicked();
    void OnHandsBtnClicked();

private:
    engine::Ref<CharacterMenu> _characterMenu;
    engine::Ref<TabButton> handsBtn;
    engine::Ref<TabButton> charactersBtn;
};

}  // namespace ui
