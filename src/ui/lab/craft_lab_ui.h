#pragma once

#include "data/craft.h"
#include "data/saved_collections.h"
#include "data/service_types.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "foundation/update_system.h"

#include <optional>
#include <string>
#include <vector>

namespace hands {
class PreviewHandChooser;
}

namespace ui {

class NotificationPopUp;
class ObjectRotator;

/// A hand tile of the craft laboratory's row; also the look of the two pick slots.
class CraftLabUIItem final : public engine::Component, public engine::PointerClickHandler {
public:
    void Describe(engine::Fields& fields) override;

    data::HandConfig* HandConfig() const { return _handConfig.TryGet(); }
    std::string HandId() const { return _handConfig ? _handConfig->Id() : std::string(); }
    engine::Image& Icon() const { return *_icon; }
    bool IsBlackedOut() const { return _isBlackedOut; }
    bool IsPulsing() const;

    /// A tap on a tile that is not dimmed vibrates and raises Click.
    void OnPointerClick(engine::PointerEvent& event) override;
    /// Takes the other tile's hand, icon, size and screen place.
    void CopyItem(const CraftLabUIItem& other);
    void ToggleVisual(bool state);
    void ToggleIndicator(bool state);
    void ToggleBlackout(bool state);
    void TogglePulseAnimation(bool state);

    engine::Event<CraftLabUIItem*> Click;

private:
    void OnCreate() override;
    void OnDestroy() override { Click.Clear(); }

    engine::Ref<engine::TweenAnimation> _animation;
    engine::Ref<data::HandConfig> _handConfig;
    engine::Ref<engine::SceneObject> _visual;
    engine::Ref<engine::SceneObject> _indicator;
    engine::Ref<engine::Image> _icon;
    engine::Color _normalColor{1, 1, 1, 1};
    engine::Color _blackoutColor{0.49f, 0.49f, 0.49f, 1};
    engine::Ref<engine::RectTransform> _rectTransform;
    bool _isBlackedOut = false;
};

/// Merges two picked hands into a new one: the previews of the picks slide together, an effect grows and the
/// result is shown turning. Merging is free; applying the result equips it and starts the level, and the first
/// application of a crafted hand costs a video.
class CraftLabUI final : public engine::Component, public data::IRewardedVideoListener, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void Toggle(bool state);
    void OnMergeBtnClicked();
    /// Applies the shown result, once: a second tap after the screen has closed does nothing.
    void OnApplyBtnClicked();
    void OnApplyForAdBtnClicked();
    void OnItemClicked(CraftLabUIItem* tile);
    void OnCloneItemClicked(CraftLabUIItem* slot);

    void ResetCombination();
    void ReviseItemsState();
    void RevisePanelsState();
    void ReviseButtonsState();
    void ReviseVisualState() {
        RevisePanelsState();
        ReviseButtonsState();
    }
    void SelectItem(CraftLabUIItem& tile);
    void AddItemToCombination(CraftLabUIItem& slot);
    void OnItemAdded(CraftLabUIItem& slot);
    void MergeCombination();
    void PlayMergeAnimation();
    void MergeAnimation();
    void OnMoveCompleted();
    void OnMergeVfxScaled();
    CraftLabUIItem* GetActiveCloneItem() const;
    CraftLabUIItem* GetDisabledCloneItem() const;

    bool IsOpen() const { return _root->ActiveSelf(); }
    bool Merged() const { return _merged; }
    bool MergeInProcess() const { return mergeInProcess; }
    const std::vector<std::string>& Combination() const { return _combination; }

    data::RVShowReason ShowReason() const override { return data::RVShowReason::CraftHand; }
    void RewardedVideoAdClosedEvent() override { VideoMissed(); }
    void RewardedVideoAdRewardedEvent() override;
    void RewardedVideoAdShowFailedEvent() override { VideoMissed(); }
    void OnSystemUpdate(float deltaTime) override;

private:
    /// Equips the result, closes the screen and starts the level.
    void ApplyResult();
    void OnCreate() override;
    void OnDestroy() override;
    void OnCloseClicked();
    void VideoMissed();
    /// Ends a merge wait and a merge animation under way, putting the side previews back.
    void StopMerge();
    void HideAllPreviews();
    void AddResults(data::OrderedSet<std::string>& ids) const;

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<data::HandsCraftConfig> _craftConfig;
    engine::Ref<hands::PreviewHandChooser> _handChooser;
    engine::Ref<hands::PreviewHandChooser> _lHandChooser;
    engine::Ref<hands::PreviewHandChooser> _rHandChooser;
    engine::Ref<engine::SceneObject> _elementsPanel;
    engine::Ref<engine::Text> _handNameText;
    engine::Ref<engine::Text> _chooseText;
    engine::Ref<engine::Button> _mergeBtn, applyAdButton, _applyBtn, _closeBtn;
    std::vector<engine::Ref<CraftLabUIItem>> _items;
    std::vector<engine::Ref<CraftLabUIItem>> _cloneItems;
    float _flyDuration = 0.1f;
    float delayBeforeMerge = 0.5f;
    engine::Ref<engine::SceneObject> mergeVfx;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<NotificationPopUp> _notificationPopUp;
    float _notificationShowTime = 3;
    engine::Ref<ObjectRotator> rotator;

    bool _itemAnimationInProcess = false;
    int32_t _selectedItemsCount = 0;
    std::vector<std::string> _combination;
    bool _merged = false;
    engine::Ref<data::HandConfig> _resultHand;
    std::optional<data::HandCraftRecipe> _resultRecipe;
    bool _waitForAd = false;
    engine::Vec3 lChooserStart{0}, rChooserStart{0};
    float delayCounter = 0;
    bool mergeInProcess = false;
    bool _waitingToMerge = false;
    engine::Tween _flight;
    engine::Tween _mergeTween;
};

/// The arrow buttons of the craft laboratory's row.
class ManualScroller final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void OnLeftArrowBtnClick();
    void OnRightArrowBtnClick();

private:
    void OnCreate() override;

    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::Button> _leftArrow, _rightArrow;
    /// One press moves the row by this times the frame's seconds, as a share of its scrollable width.
    float _scrollSensitivity = 15;
};

}  // namespace ui
