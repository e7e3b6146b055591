#pragma once

#include "data/craft.h"
#include "data/player_data.h"
#include "data/service_types.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui/lab/hand_item.h"
#include "ui/lab/lab_types.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

class TabButton;

/// Tells when the player starts to drag the scroll view it sits on.
class ScrollRectListener final : public engine::Component, public engine::DragHandler {
public:
    engine::Event<engine::PointerEvent*> BeginDrag;

    void OnInitializeDrag(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

private:
    void OnDestroy() override { BeginDrag.Clear(); }
    engine::ScrollRect* Scroll() const { return GetComponent<engine::ScrollRect>(); }
};

/// One side's list of hands, where the laboratory's rules live: which hands are listed and how, choosing the
/// side's hand, unlocking a hand for coins or a video, unlocking and switching the additional form of an aimed hand.
class HandTab final : public engine::Component, public data::IRewardedVideoListener {
public:
    void Describe(engine::Fields& fields) override;

    void Initialize();
    void SetHandType(HandType type);
    void Toggle(bool state);
    void UpdateItemsState();
    void SetItemState(HandItem& item);
    void ReviseIndicatorsStates();
    void PauseItems();
    void HideAdditionalItems();
    void ResetScrollContentPos();
    HandItem* GetItemById(const std::string& id) const;
    const std::vector<engine::Ref<HandItem>>& Items() const { return _items; }

    bool IsSelected(const HandItem& item) const;
    static bool IsUnlocked(const HandItem& item);
    bool IsLockedAndCraft(const HandItem& item) const;
    bool IsUnlockedCraftedNotApplied(const HandItem& item) const;
    void ChooseHand(const std::string& id);

    void OnItemClicked(HandItem* item);
    void OnAdItemClicked(HandItem* item);
    void OnSoftCurrencyItemClicked(HandItem* item);
    void OnAdditionalItemClicked(AdditionalHandItem* item);
    void OnAdAdditionalItemClicked(AdditionalHandItem* item);
    void OnAdditionalHandItemShown(bool isShown);
    void OnAdditionalPanelBtnClicked();
    void OnBeginDrag(engine::PointerEvent* event);
    void OnSelectRewardedHand(data::ETabType activeTab);

    void GiveRewardDefault();
    void GiveRewardAdditional();
    void ToggleRirirHandType(HandItem& item);

    /// Moves the list so that the item of `handId` sits on the list's centre, then runs `callback`.
    void ScrollToItem(const std::string& handId, float duration, std::function<void()> callback);
    void ToggleScrolling(bool state);

    data::RVShowReason ShowReason() const override;
    void RewardedVideoAdClosedEvent() override { VideoMissed(); }
    void RewardedVideoAdRewardedEvent() override;
    void RewardedVideoAdShowFailedEvent() override { VideoMissed(); }

    engine::Event<HandTab*> Activated;
    engine::Event<> OnShownAdditionalHandItem;

private:
    void OnDestroy() override;
    void VideoMissed();
    data::HandTypePair* SidePair(const std::string& id) const;
    void SetListWidth(float width);

    data::ETabType tabType = data::ETabType::None;
    engine::Ref<data::HandsCraftConfig> craftHandsConfig;
    engine::Ref<engine::RectTransform> _scrollCenter;
    engine::Ref<engine::RectTransform> _scrollContent;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<ScrollRectListener> _scrollRectListener;
    engine::Ref<engine::RectTransform> _scrollRectTransform;
    std::vector<engine::Ref<HandItem>> _items;
    float _hideAdditionalPanelWidth = 530;
    float _showAdditionalPanelWidth = 1060;
    HandType _handType = HandType::Left;
    engine::Ref<HandItem> _selectedItem;
    data::RirirHandType _ririrHandType = data::RirirHandType::Default;
    std::function<void()> _scrollCallback;
    engine::Ref<HandItem> unlockingItem;
    engine::Ref<AdditionalHandItem> unlockingAdditionalItem;
    bool addHandUnlock = false;
};

/// One side's menu in the laboratory: it hosts that side's hand list and keeps its badges current.
class HandMenu final : public ScreenElementUI {
public:
    void Describe(engine::Fields& fields) override;
    void Initialize() override;

    HandTab* CurrentTab() const { return _currentTab.TryGet(); }
    void ActivateSelectedTab();
    void DeactivateSelectedTab();
    void ReviseIndicatorsStates();

    engine::Event<HandTab*> Activated;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTabActivated(HandTab* tab) { Activated.Raise(tab); }
    void OnLeftHandChanged(const std::string& /*id*/) { ReviseIndicatorsStates(); }
    void OnRightHandChanged(const std::string& /*id*/) { ReviseIndicatorsStates(); }
    void OnHandUnlocked(const std::string& id);
    void OnAdditionalHandOpened(const std::string& id);
    void OnShownAdditionalHandItem();

    HandType _type = HandType::Left;
    engine::Ref<HandTab> tab;
    engine::Ref<HandTab> _currentTab;
    int32_t childCount = 0;
};

/// Both hand menus, shown while the hands tab is pressed; it also takes the debug panel's full unlocks.
class HandsMenu final : public ScreenElementUI {
public:
    void Describe(engine::Fields& fields) override;
    void Initialize() override;

    void Toggle(bool state);

private:
    void OnDestroy() override;
    void OnHandsBtnClicked() { Toggle(true); }
    void OnCharactersBtnClicked() { Toggle(false); }
    void OnFullHandUnlocked(const std::string& handId);
    void OnAdditionalHandOpened(const std::string& handId);

    engine::Ref<HandMenu> _leftHandMenu;
    engine::Ref<HandMenu> _rightHandMenu;
    engine::Ref<TabButton> handsBtn;
    engine::Ref<TabButton> charactersBtn;
};

}  // namespace ui
