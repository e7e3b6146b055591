/*
 * Lets the player combine two hands into a third and start a level with the result. A tapped tile
 * is copied into a free slot, the copy flies into place, and on landing its hand joins
 * _combination; the second landing looks up the recipe. The merge then waits a short delay, slides
 * the two side models together, grows an effect and shows the result, which can be applied
 * directly or after a rewarded video. _selectedItemsCount rises at the tap and _combination at the
 * landing, so they differ during a flight. Taps are refused while _itemAnimationInProcess or
 * mergeInProcess is set. Panels, buttons and tiles are redrawn from _combination, _merged and the
 * profile, so those must change first.
 */
#include "ui/lab/craft_lab_ui.h"

#include "data/debug_options.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/time.h"
#include "foundation/extensions.h"
#include "foundation/haptic_wrapper.h"
#include "hands/preview/preview_hand.h"
#include "ui/lab/merge_notices.h"
#include "ui/lab/object_rotator.h"

#include <algorithm>

namespace ui {

using data::Hub;
using data::PlayerProfile;
using foundation::Extensions;

namespace {

constexpr float kSlideSeconds = 0.5f;
// Follows the slide, so the result appears 1.5 seconds after the delay has run out.
constexpr float kGrowSeconds = 1.0f;

bool IsUnlocked(const std::string& id) {
    return PlayerProfile::UnlockedHandIds().Contains(id);
}

}  // namespace

void CraftLabUIItem::Describe(engine::Fields& fields) {
    fields.Optional("animation", _animation);
    fields.Optional("handConfig", _handConfig);
    fields.Required("visual", _visual);
    fields.Optional("indicator", _indicator);
    fields.Required("icon", _icon);
    fields.Optional("normalColor", _normalColor);
    fields.Optional("blackoutColor", _blackoutColor);
    fields.Required("rectTransform", _rectTransform);
}

void CraftLabUIItem::OnCreate() {
    if (auto* hand = _handConfig.TryGet()) SetSpriteByPath(*_icon, hand->Icon());
}

bool CraftLabUIItem::IsPulsing() const {
    const engine::TweenAnimation* pulse = _animation.TryGet();
    return pulse && pulse->IsPlaying();
}

// A blacked-out tile swallows the tap without vibration or event. Missing haptics do not hold back
// the event.
void CraftLabUIItem::OnPointerClick(engine::PointerEvent& /*event*/) {
    if (_isBlackedOut) return;
    if (auto* haptics = foundation::HapticWrapper::Instance()) haptics->TryToVibrate(foundation::VibrateType::Medium);
    Click.Raise(this);
}

// The slot takes over the hand as well as the look, so its HandId later stands for the picked
// tile. Taking the tile's world position makes the flight begin where the tile was tapped.
void CraftLabUIItem::CopyItem(const CraftLabUIItem& other) {
    _handConfig = other._handConfig;
    _icon->SetSprite(other._icon->GetSprite());
    _rectTransform->SetSizeDelta(other._rectTransform->Size());
    Transform().SetPosition(other.Transform().Position());
}

void CraftLabUIItem::ToggleVisual(bool state) {
    Extensions::SwitchGO(*_visual, state);
}

void CraftLabUIItem::ToggleIndicator(bool state) {
    if (auto* indicator = _indicator.TryGet()) Extensions::SwitchGO(*indicator, state);
}

void CraftLabUIItem::ToggleBlackout(bool state) {
    _isBlackedOut = state;
    _icon->SetColor(state ? _blackoutColor : _normalColor);
}

void CraftLabUIItem::TogglePulseAnimation(bool state) {
    auto* pulse = _animation.TryGet();
    if (!pulse) return;
    if (state) {
        pulse->Play();
    } else {
        pulse->Pause();
        // Pausing alone would leave the tile frozen partway through a pulse.
        pulse->Rewind();
    }
}

void CraftLabUI::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("craftConfig", _craftConfig);
    fields.Required("handChooser", _handChooser);
    fields.Required("lHandChooser", _lHandChooser);
    fields.Required("rHandChooser", _rHandChooser);
    fields.Required("elementsPanel", _elementsPanel);
    fields.Required("handNameText", _handNameText);
    fields.Required("chooseText", _chooseText);
    fields.Required("mergeBtn", _mergeBtn);
    fields.Required("applyAdButton", applyAdButton);
    fields.Required("applyBtn", _applyBtn);
    fields.Required("closeBtn", _closeBtn);
    fields.Optional("items", _items);
    fields.Optional("cloneItems", _cloneItems);
    fields.Optional("flyDuration", _flyDuration);
    fields.Required("delayBeforeMerge", delayBeforeMerge);
    fields.Required("mergeVfx", mergeVfx);
    fields.Required("scroll", scroll);
    fields.Required("notificationPopUp", _notificationPopUp);
    fields.Optional("notificationShowTime", _notificationShowTime);
    fields.Required("rotator", rotator);
}

void CraftLabUI::OnCreate() {
    for (auto& held : _items)
        if (auto* tile = held.TryGet()) tile->Click.Add(this, &CraftLabUI::OnItemClicked);
    for (auto& held : _cloneItems)
        if (auto* slot = held.TryGet()) slot->Click.Add(this, &CraftLabUI::OnCloneItemClicked);
    _mergeBtn->Clicked.Add(this, &CraftLabUI::OnMergeBtnClicked);
    _applyBtn->Clicked.Add(this, &CraftLabUI::OnApplyBtnClicked);
    applyAdButton->Clicked.Add(this, &CraftLabUI::OnApplyForAdBtnClicked);
    _closeBtn->Clicked.Add(this, &CraftLabUI::OnCloseClicked);
    Hub::ToggleCraftLab.Add(this, &CraftLabUI::Toggle);
    // With no merge under way, closing leaves the side choosers where they are, so the positions
    // read next are the ones from the scene.
    Toggle(false);
    lChooserStart = _lHandChooser->Transform().LocalPosition();
    rChooserStart = _rHandChooser->Transform().LocalPosition();
}

void CraftLabUI::OnDestroy() {
    Hub::ToggleCraftLab.RemoveAll(this);
    // Stops the animations, whose completion handlers work on this screen.
    _flight.Kill();
    _mergeTween.Kill();
}

void CraftLabUI::OnCloseClicked() {
    // Goes through the Hub event instead of calling Toggle, so other listeners learn of the
    // closing too.
    Hub::ToggleCraftLab.Raise(false);
}

void CraftLabUI::Toggle(bool state) {
    _root->SetActive(state);
    if (state) {
        rotator->ResetToStartRotation();
        // Left set, this flag would make both the tiles and the slots ignore taps.
        _itemAnimationInProcess = false;
        // Must precede the three refreshes below, which would otherwise draw the previous pair.
        ResetCombination();
        ReviseItemsState();
        RevisePanelsState();
        ReviseButtonsState();
        // Returns to the left end and keeps the vertical position.
        scroll->SetNormalizedPosition({0, scroll->NormalizedPosition().y});
        return;
    }
    // The recipe and result are kept on closing, because a video that ends afterwards still
    // applies them.
    StopMerge();
    _flight.Kill();
    _itemAnimationInProcess = false;
    HideAllPreviews();
    rotator->ResetToStartRotation();
    for (auto& held : _items)
        if (auto* tile = held.TryGet()) tile->TogglePulseAnimation(false);
    _notificationPopUp->ForceHide();
}

// Ends a merge in whichever stage it is: the delay, the slide or the growing effect.
void CraftLabUI::StopMerge() {
    foundation::StopUpdate(*this);
    _waitingToMerge = false;
    _mergeTween.Kill();
    // During the delay nothing has moved yet, so there is no effect to hide and no position to
    // restore.
    if (!mergeInProcess) return;
    mergeInProcess = false;
    Extensions::Hide(*mergeVfx);
    _lHandChooser->Transform().SetLocalPosition(lChooserStart);
    _rHandChooser->Transform().SetLocalPosition(rChooserStart);
}

void CraftLabUI::HideAllPreviews() {
    _handChooser->HideAllHands();
    _lHandChooser->HideAllHands();
    _rHandChooser->HideAllHands();
}

void CraftLabUI::ResetCombination() {
    // Comes before the result is cleared, so that no pending merge goes on without one.
    StopMerge();
    _resultHand = engine::Ref<data::HandConfig>();
    _resultRecipe.reset();
    _selectedItemsCount = 0;
    _merged = false;
    for (auto& held : _cloneItems)
        if (auto* slot = held.TryGet()) Extensions::Hide(*slot);
    _combination.clear();
    HideAllPreviews();
    rotator->ResetToStartRotation();
    engine::Vec3 scale = mergeVfx->Transform().LocalScale();
    mergeVfx->Transform().SetLocalScale({0, scale.y, scale.z});
    Extensions::Hide(*_lHandChooser);
    Extensions::Hide(*_rHandChooser);
    // StopMerge restores the positions just for a running merge, so they are set here for the
    // other cases.
    _lHandChooser->Transform().SetLocalPosition(lChooserStart);
    _rHandChooser->Transform().SetLocalPosition(rChooserStart);
}

// Decides which tiles can be tapped from the number of landed picks. With none, the unlocked tiles
// are bright; with one, just the unlocked tiles that have a recipe with it; with two, none. Locked
// tiles stay dark throughout. With no picks, it also marks pairs worth trying.
void CraftLabUI::ReviseItemsState() {
    std::vector<CraftLabUIItem*> unlocked;
    for (auto& held : _items) {
        CraftLabUIItem* tile = held.TryGet();
        if (!tile) continue;
        Extensions::Show(*tile);
        // Brings back the tile that SelectItem hid while its copy was flying.
        tile->ToggleVisual(true);
        tile->ToggleIndicator(false);
        tile->TogglePulseAnimation(false);
        std::string id = tile->HandId();
        if (!IsUnlocked(id)) {
            tile->ToggleBlackout(true);
        } else if (_combination.size() == 1) {
            tile->ToggleBlackout(!_craftConfig->HasCombination(_combination[0], id));
        } else if (_combination.size() >= 2) {
            tile->ToggleBlackout(true);
        } else {
            tile->ToggleBlackout(false);
            unlocked.push_back(tile);
        }
    }
    if (!_combination.empty() || unlocked.size() < 2) return;
    for (size_t i = 0; i < unlocked.size(); ++i)
        for (size_t j = i + 1; j < unlocked.size(); ++j) {
            std::string first = unlocked[i]->HandId(), second = unlocked[j]->HandId();
            if (!_craftConfig->HasCombination(first, second)) continue;
            // A pair whose result is already owned gets no hint, though it can still be picked.
            if (IsUnlocked(_craftConfig->GetResultOf(first, second).Id())) continue;
            for (CraftLabUIItem* tile : {unlocked[i], unlocked[j]}) {
                tile->ToggleIndicator(true);
                tile->TogglePulseAnimation(true);
            }
        }
}

// Below two picks the prompt and the elements are shown. With two, the elements stay until the
// merge and then give way to the name of the result.
void CraftLabUI::RevisePanelsState() {
    if (_combination.size() < 2) {
        Extensions::Show(*_chooseText);
        Extensions::Show(*_elementsPanel);
        Extensions::Hide(*_handNameText);
        return;
    }
    Extensions::Hide(*_chooseText);
    Extensions::SwitchGO(*_elementsPanel, !_merged);
    Extensions::SwitchGO(*_handNameText, _merged);
}

// With two picks the buttons follow the state of the result. Not owned: merge. Owned but not
// applied: the video button, joined by apply when NoAds is set. Owned and applied: apply alone.
// While a video is awaited, all three are hidden.
void CraftLabUI::ReviseButtonsState() {
    if (_combination.size() < 2 || _waitForAd) {
        Extensions::Hide(*_mergeBtn);
        Extensions::Hide(*applyAdButton);
        Extensions::Hide(*_applyBtn);
        return;
    }
    const std::string& result = _craftConfig->GetResultOf(_combination[0], _combination[1]).Id();
    bool owned = IsUnlocked(result);
    bool applied = PlayerProfile::AppliedMergedHands().Contains(result);
    Extensions::SwitchGO(*_mergeBtn, !_merged && !owned);
    Extensions::SwitchGO(*applyAdButton, owned && !applied);
    Extensions::SwitchGO(*_applyBtn, owned && (applied || data::DebugOptions::Current().NoAds));
}

// Whether a slot is taken is recorded by its object being active: SelectItem shows it, and tapping
// the slot or resetting hides it again.
CraftLabUIItem* CraftLabUI::GetActiveCloneItem() const {
    for (auto& held : _cloneItems)
        if (auto* slot = held.TryGet(); slot && slot->Owner().ActiveSelf()) return slot;
    return nullptr;
}

CraftLabUIItem* CraftLabUI::GetDisabledCloneItem() const {
    for (auto& held : _cloneItems)
        if (auto* slot = held.TryGet(); slot && !slot->Owner().ActiveSelf()) return slot;
    return nullptr;
}

void CraftLabUI::OnItemClicked(CraftLabUIItem* tile) {
    if (!tile || _selectedItemsCount >= 2 || _itemAnimationInProcess || mergeInProcess) return;
    if (_selectedItemsCount == 1) {
        CraftLabUIItem* first = GetActiveCloneItem();
        // A second pick that has no recipe with the first starts over: the reset brings the count
        // to 0, and the new tile becomes the first pick.
        if (!first || !_craftConfig->HasCombination(first->HandId(), tile->HandId())) ResetCombination();
    }
    SelectItem(*tile);
}

void CraftLabUI::SelectItem(CraftLabUIItem& tile) {
    CraftLabUIItem* slot = GetDisabledCloneItem();
    // Leaves before the count is raised, so the count does not run ahead of the filled slots.
    if (!slot) return;
    ++_selectedItemsCount;
    // The count already includes this tile, so 1 means the left model and 2 the right one.
    hands::PreviewHandChooser* side = _selectedItemsCount == 1 ? _lHandChooser.TryGet() : _rHandChooser.TryGet();
    if (side && !side->Owner().ActiveSelf()) {
        Extensions::Show(*side);
        side->Choose(tile.HandId());
    }
    Extensions::Show(*slot);
    slot->CopyItem(tile);
    tile.ToggleVisual(false);
    AddItemToCombination(*slot);
}

void CraftLabUI::AddItemToCombination(CraftLabUIItem& slot) {
    _itemAnimationInProcess = true;
    engine::Ref<CraftLabUI> self = this;
    engine::Ref<CraftLabUIItem> landed = &slot;
    // The slot flies to the origin of its parent. The handler checks both references, as the
    // screen or the slot may be gone by the time it lands.
    _flight = engine::Tweens::LocalMove(slot.Transform(), engine::Vec3(0), _flyDuration)
                  .SetUnscaled()
                  .OnComplete([self, landed] {
                      if (self && landed) self->OnItemAdded(*landed);
                  });
}

void CraftLabUI::OnItemAdded(CraftLabUIItem& slot) {
    _itemAnimationInProcess = false;
    _combination.push_back(slot.HandId());
    ReviseItemsState();
    RevisePanelsState();
    ReviseButtonsState();
    if (_combination.size() == 1) {
        // After one pick, looks for partners that are still locked and tells the player to unlock
        // them. This follows ReviseItemsState because that call stops the pulses.
        const std::string& picked = _combination[0];
        for (auto& held : _items) {
            CraftLabUIItem* tile = held.TryGet();
            if (!tile || !tile->HandConfig()) continue;
            std::string id = tile->HandId();
            // Skips the picked hand itself and also a hand whose id is contained in the picked id:
            // with "ab_c" picked, both "ab_c" and "ab" are passed over.
            if (picked.find(id) != std::string::npos) continue;
            if (!_craftConfig->HasCombination(picked, id) || IsUnlocked(id)) continue;
            _notificationPopUp->Message().SetContent("Unlock <sprite name=" + tile->HandConfig()->FontIconId() +
                                                     "> to merge it");
            _notificationPopUp->ShowOnCertainTime(_notificationShowTime);
            tile->TogglePulseAnimation(true);
        }
        return;
    }
    _resultRecipe = _craftConfig->GetRecipeOf(_combination[0], _combination[1]);
    _resultHand = _resultRecipe->ResultHand;
    // For a result already owned there is no merge button, so the animation starts by itself.
    // _merged stays false, which keeps the elements panel on view.
    if (IsUnlocked(_resultHand->Id())) PlayMergeAnimation();
}

// Takes one pick back. It is refused during a flight or a running merge, so with two picks the
// merge is either still in its delay or already finished.
void CraftLabUI::OnCloneItemClicked(CraftLabUIItem* slot) {
    if (!slot || _itemAnimationInProcess || mergeInProcess) return;
    if (_selectedItemsCount == 2) {
        // Cancels a delay still being counted, which would otherwise start a merge for a pair that
        // no longer exists.
        foundation::StopUpdate(*this);
        _waitingToMerge = false;
        _handChooser->HideAllHands();
        rotator->ResetToStartRotation();
    }
    --_selectedItemsCount;
    auto removed = std::find(_combination.begin(), _combination.end(), slot->HandId());
    // Erases one entry, so if both picks have the same id the other one stays.
    if (removed != _combination.end()) _combination.erase(removed);
    // The pair is broken: whatever was merged belongs to it, and the remaining pick is shown on the left.
    _merged = false;
    _resultHand = engine::Ref<data::HandConfig>();
    _resultRecipe.reset();
    Extensions::Hide(*_rHandChooser);
    _rHandChooser->HideAllHands();
    _lHandChooser->Transform().SetLocalPosition(lChooserStart);
    _rHandChooser->Transform().SetLocalPosition(rChooserStart);
    if (_combination.empty()) {
        Extensions::Hide(*_lHandChooser);
        _lHandChooser->HideAllHands();
    } else {
        // Taking "a" out of the pair "a", "b" leaves "b", which moves from the right model to the
        // left, where a first pick belongs.
        Extensions::Show(*_lHandChooser);
        _lHandChooser->Choose(_combination[0]);
    }
    // Hiding the slot also frees it for the next pick.
    Extensions::Hide(*slot);
    ReviseItemsState();
    RevisePanelsState();
    ReviseButtonsState();
    _notificationPopUp->ForceHide();
}

void CraftLabUI::OnMergeBtnClicked() {
    if (_merged || _combination.size() < 2 || mergeInProcess) return;
    MergeCombination();
}

void CraftLabUI::MergeCombination() {
    if (!_resultRecipe) return;
    _handNameText->SetContent(_resultHand->Name());
    if (!IsUnlocked(_resultHand->Id())) {
        PlayerProfile::UnlockedHandIds().Add(_resultHand->Id());
        // A recipe for a pair of hands unlocks its second hand together with the first, while the
        // event below names just the first.
        if (_resultRecipe->handPair && _resultRecipe->ResultSecondHand)
            PlayerProfile::UnlockedHandIds().Add(_resultRecipe->ResultSecondHand->Id());
        Hub::Profile::HandUnlocked.Raise(_resultHand->Id());
    }
    // Set before the two refreshes, which read it to show the name and drop the merge button.
    _merged = true;
    PlayMergeAnimation();
    RevisePanelsState();
    ReviseButtonsState();
}

void CraftLabUI::PlayMergeAnimation() {
    // Starting from zero gives each merge its full delay, even if an earlier one was cancelled
    // halfway.
    delayCounter = 0;
    _waitingToMerge = true;
    foundation::StartUpdate(*this);
}

// Adds up frame times until the delay is reached. With a delay of 0.5 and frames of 0.2, the sums
// are 0.2, 0.4 and 0.6, so the merge starts on the third frame.
void CraftLabUI::OnSystemUpdate(float deltaTime) {
    if (!_waitingToMerge) return;
    delayCounter += deltaTime;
    if (delayCounter < delayBeforeMerge) return;
    _waitingToMerge = false;
    foundation::StopUpdate(*this);
    MergeAnimation();
}

void CraftLabUI::MergeAnimation() {
    // From here until the result is shown, taps on tiles, slots and the merge button are refused.
    mergeInProcess = true;
    engine::Ref<CraftLabUI> self = this;
    engine::Vec3 left = _lHandChooser->Transform().LocalPosition();
    engine::Vec3 right = _rHandChooser->Transform().LocalPosition();
    _mergeTween = engine::Tweens::NewSequence(this)
                      .Append(engine::Tweens::LocalMove(_lHandChooser->Transform(), {0, left.y, left.z}, kSlideSeconds))
                      .Join(engine::Tweens::LocalMove(_rHandChooser->Transform(), {0, right.y, right.z}, kSlideSeconds))
                      .OnComplete([self] {
                          if (self) self->OnMoveCompleted();
                      });
}

void CraftLabUI::OnMoveCompleted() {
    // Zeroed before it is shown, so that the effect grows from nothing and does not flash at an
    // old size.
    mergeVfx->Transform().SetLocalScale(engine::Vec3(0));
    Extensions::Show(*mergeVfx);
    engine::Ref<CraftLabUI> self = this;
    _mergeTween = engine::Tweens::Scale(mergeVfx->Transform(), 1.0f, kGrowSeconds).OnComplete([self] {
        if (self) self->OnMergeVfxScaled();
    });
}

void CraftLabUI::OnMergeVfxScaled() {
    if (!_resultHand) return;
    Extensions::Hide(*_lHandChooser);
    Extensions::Hide(*_rHandChooser);
    // Put back for the next pair, because SelectItem shows the side models wherever they stand.
    _lHandChooser->Transform().SetLocalPosition(lChooserStart);
    _rHandChooser->Transform().SetLocalPosition(rChooserStart);
    Extensions::Hide(*mergeVfx);
    mergeVfx->Transform().SetLocalScale({0, 1, 1});
    // The chooser must show the result before the rotator asks it for the active hand.
    _handChooser->Choose(_resultHand->Id());
    rotator->SetTarget(_handChooser->ActiveHandTr());
    mergeInProcess = false;
}

void CraftLabUI::AddResults(data::OrderedSet<std::string>& ids) const {
    if (!_resultRecipe) return;
    ids.Add(_resultRecipe->ResultHand->Id());
    if (_resultRecipe->handPair && _resultRecipe->ResultSecondHand) ids.Add(_resultRecipe->ResultSecondHand->Id());
}

void CraftLabUI::OnApplyForAdBtnClicked() {
    if (_waitForAd || !_resultRecipe) return;
    // Hides the buttons through ReviseButtonsState, stops a second request, and lets the listener
    // methods tell an awaited video from one that is not.
    _waitForAd = true;
    ReviseButtonsState();
    Hub::SwitchTapLocker.Raise(true);
    Hub::Ads::ShowRewardedVideo.Raise(engine::Ref<data::IRewardedVideoListener>(this));
}

void CraftLabUI::RewardedVideoAdRewardedEvent() {
    if (!_waitForAd) return;
    Hub::Analytics::TrackRVLab.Raise(_resultHand->GetAnalyticsAdditionalId());
    _waitForAd = false;
    // The result is recorded as applied and marked as new before ApplyResult closes the screen.
    AddResults(PlayerProfile::AppliedMergedHands());
    AddResults(PlayerProfile::NewHandsIds());
    Hub::SwitchTapLocker.Raise(false);
    // The video was watched for this result: it is applied even when the screen was closed meanwhile.
    ApplyResult();
}

void CraftLabUI::VideoMissed() {
    // A miss reported after the reward finds the flag already cleared and changes nothing.
    if (!_waitForAd) return;
    _waitForAd = false;
    Hub::SwitchTapLocker.Raise(false);
    RevisePanelsState();
    ReviseButtonsState();
}

void CraftLabUI::OnApplyBtnClicked() {
    if (IsOpen()) ApplyResult();
}

void CraftLabUI::ApplyResult() {
    if (!_resultRecipe) return;
    // With NoAds the apply button stands in for the video, so the result is recorded as applied
    // here.
    if (data::DebugOptions::Current().NoAds) AddResults(PlayerProfile::AppliedMergedHands());
    // Being a copy, the recipe stays whole even if _resultRecipe is reset during the calls below.
    const data::HandCraftRecipe recipe = *_resultRecipe;
    bool pair = recipe.handPair && recipe.ResultSecondHand;
    // For a pair, the second hand goes to the left and the main result to the right. A single
    // result is worn on both sides.
    PlayerProfile::SetSelectedLeftHandId(pair ? recipe.ResultSecondHand->Id() : recipe.ResultHand->Id());
    PlayerProfile::SetSelectedRightHandId(recipe.ResultHand->Id());
    // The laboratory is closed before the level is announced.
    Hub::ToggleCraftLab.Raise(false);
    Hub::LevelStarted.Raise();
}

void ManualScroller::Describe(engine::Fields& fields) {
    fields.Required("scrollRect", _scrollRect);
    fields.Optional("leftArrow", _leftArrow);
    fields.Optional("rightArrow", _rightArrow);
    fields.Optional("scrollSensitivity", _scrollSensitivity);
}

void ManualScroller::OnCreate() {
    if (auto* arrow = _leftArrow.TryGet()) arrow->Clicked.Add(this, &ManualScroller::OnLeftArrowBtnClick);
    if (auto* arrow = _rightArrow.TryGet()) arrow->Clicked.Add(this, &ManualScroller::OnRightArrowBtnClick);
}

// Moves one step per click event, scaled by the frame time and stopped at the edge. With a
// sensitivity of 2 and a frame of 0.02 the step is 0.04, so a position of 0.03 becomes 0 and not
// -0.01.
void ManualScroller::OnLeftArrowBtnClick() {
    engine::Vec2 position = _scrollRect->NormalizedPosition();
    float step = _scrollSensitivity * engine::Time::UnscaledDelta();
    if (position.x > 0) _scrollRect->SetNormalizedPosition({std::max(0.0f, position.x - step), position.y});
}

void ManualScroller::OnRightArrowBtnClick() {
    engine::Vec2 position = _scrollRect->NormalizedPosition();
    float step = _scrollSensitivity * engine::Time::UnscaledDelta();
    // The same step to the right stops at 1: from 0.98, a step of 0.04 ends at 1 and not at 1.02.
    if (position.x < 1) _scrollRect->SetNormalizedPosition({std::min(1.0f, position.x + step), position.y});
}

}  // namespace ui
