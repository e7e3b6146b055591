/*
 * Tells the player in the lobby about merges that have become possible, and shows short timed
 * messages. MergeUnlockedPopUp works in two stages: an unlocked hand may put a recipe in
 * recipesToShow, and a later lobby event takes one out and shows it. Flags set by the islands and
 * guard scene events hold the second stage back without losing the queue. CraftLabButton reuses
 * the level lock of LockableLobbyButton and adds its own badge rule. NotificationPopUp is
 * independent of both and hides itself through a routine.
 */
#include "ui/lab/merge_notices.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/content/resources.h"
#include "engine/ui/sprite.h"
#include "foundation/extensions.h"

#include <algorithm>

namespace ui {

using data::Hub;
using data::PlayerProfile;
using foundation::Extensions;

void CraftLabButton::Describe(engine::Fields& fields) {
    // The base fields must be described too, because CheckState and the locked and unlocked looks
    // read them.
    LockableLobbyButton::Describe(fields);
    fields.Required("craftConfig", _craftConfig);
}

void CraftLabButton::OnCreate() {
    Hub::Profile::HandUnlocked.Add(this, &CraftLabButton::OnHandUnlocked);
    LockableLobbyButton::OnCreate();
}

void CraftLabButton::OnDestroy() {
    Hub::Profile::HandUnlocked.RemoveAll(this);
    LockableLobbyButton::OnDestroy();
}

void CraftLabButton::ReviseState() {
    // The badge needs both an open craft laboratory and a recipe for a hand that is still locked.
    _indication->ToggleIndication(currentlyUnlocked && _craftConfig->LockedCombinationAvailable());
}

void MergeUnlockedPopUp::Describe(engine::Fields& fields) {
    fields.Required("root", root);
    fields.Required("firstHandImage", firstHandImage);
    fields.Required("secondHandImage", secondHandImage);
    fields.Required("continueButton", continueButton);
    fields.Optional("laboratoryButtons", laboratoryButtons);
    fields.Required("handsCraftConfig", handsCraftConfig);
    fields.Required("craftLabSettings", craftLabSettings);
}

void MergeUnlockedPopUp::OnCreate() {
    Hide();
    continueButton->Clicked.Add(this, &MergeUnlockedPopUp::OnContinueBtnClick);
    for (auto& held : laboratoryButtons)
        if (auto* button = held.TryGet()) button->Clicked.Add(this, &MergeUnlockedPopUp::OnLaboratoryBtnClick);
    Hub::Profile::HandUnlocked.Add(this, &MergeUnlockedPopUp::OnHandUnlocked);
    Hub::LevelGenerationCompleted.Add(this, &MergeUnlockedPopUp::OnLobbyTransition);
    Hub::ToggleLab.Add(this, &MergeUnlockedPopUp::OnToggleLab);
    Hub::ToggleIslandsMeta.Add(this, &MergeUnlockedPopUp::OnMetaIslandToggle);
    Hub::SigmaGuardSceneActivated.Add(this, &MergeUnlockedPopUp::OnSigmaActivated);
    Hub::SigmaGuardSceneDeactivated.Add(this, &MergeUnlockedPopUp::OnSigmaDeactivated);
}

void MergeUnlockedPopUp::OnDestroy() {
    Hub::Profile::HandUnlocked.RemoveAll(this);
    Hub::LevelGenerationCompleted.RemoveAll(this);
    Hub::ToggleLab.RemoveAll(this);
    Hub::ToggleIslandsMeta.RemoveAll(this);
    Hub::SigmaGuardSceneActivated.RemoveAll(this);
    Hub::SigmaGuardSceneDeactivated.RemoveAll(this);
}

bool MergeUnlockedPopUp::IsUnlocked() const {
    // Same rule as LockableLobbyButton::CheckState, read afresh on each call: with unlockAtLevel
    // 3, two passed levels are enough.
    return PassedLevelsOfFirstLocation() + 1 >= craftLabSettings->unlockAtLevel;
}

void MergeUnlockedPopUp::ReviseState(const std::string& id) {
    std::vector<data::HandCraftRecipe> found;
    if (!handsCraftConfig->GetAvailableLockedCombination(id, found) || found.empty()) return;
    // Only the first recipe found for this hand is considered; if it was announced before, the
    // others are not tried.
    const data::HandCraftRecipe& recipe = found.front();
    const auto& announced = PlayerProfile::MergeNotificationsState();
    if (std::any_of(announced.begin(), announced.end(),
                    [&](const data::HandCrasftRecipeData& pair) { return pair.CombinationEqual(recipe); }))
        return;
    std::string first = recipe.FirstHand->Id(), second = recipe.SecondHand->Id();
    // The profile learns of a pair only when it is shown, so pairs still waiting have to be
    // checked separately. Otherwise unlocking both hands of a pair before the next lobby event
    // could queue it twice.
    bool queued = std::any_of(recipesToShow.begin(), recipesToShow.end(), [&](const data::HandCraftRecipe& waiting) {
        return waiting.CombinationEqual(first, second);
    });
    if (!queued) recipesToShow.push_back(recipe);
}

void MergeUnlockedPopUp::OnToggleLab(bool open) {
    if (!open) TryShow();
}

void MergeUnlockedPopUp::TryShow() {
    // A blocked request stays queued. The flags' own handlers do not try again, so it waits for
    // the next generated level or closing of the laboratory.
    if (!IsRequested() || metaOpened || !IsUnlocked() || PlayerProfile::PassiveIncomeTutorialStarted || sigmaActive)
        return;
    // One pair is taken per call: with two queued, the second waits for another lobby event.
    PrepareToShowCraftPair();
    Show();
}

void MergeUnlockedPopUp::PrepareToShowCraftPair() {
    // Requires a non-empty queue, which TryShow ensures through IsRequested. The recipe is copied
    // because pop_front would destroy the element that a reference points to.
    data::HandCraftRecipe recipe = recipesToShow.front();
    recipesToShow.pop_front();
    for (auto [image, hand] : {std::pair{firstHandImage.TryGet(), recipe.FirstHand.TryGet()},
                               std::pair{secondHandImage.TryGet(), recipe.SecondHand.TryGet()}}) {
        if (!image || !hand) continue;
        auto* sprite = engine::Resources::TryLoad<engine::Sprite>(hand->SmallIcon());
        // When an icon does not load, the image keeps its previous sprite and size.
        if (!sprite) continue;
        image->SetSprite(sprite);
        if (auto* rect = image->Rectangle()) rect->SetSizeDelta(sprite->Size());
    }
    data::HandCrasftRecipeData announced;
    announced.FirstHandId = recipe.FirstHand->Id();
    announced.SecondHandId = recipe.SecondHand->Id();
    // Recorded at showing, not at queueing, so a pair that never reached the screen can still be
    // announced later.
    PlayerProfile::MergeNotificationsState().push_back(announced);
}

void MergeUnlockedPopUp::Show() {
    Extensions::Show(*root);
}

void MergeUnlockedPopUp::Hide() {
    Extensions::Hide(*root);
}

void MergeUnlockedPopUp::OnLaboratoryBtnClick() {
    Hub::ToggleCraftLab.Raise(true);
    Hide();
}

void NotificationPopUp::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("notificationTxt", _notificationTxt);
}

void NotificationPopUp::Show() {
    Extensions::Show(*_root);
}

void NotificationPopUp::Hide() {
    Extensions::Hide(*_root);
}

void NotificationPopUp::ForceHide() {
    // Without the stop, the countdown would still run: a message shown for 3 seconds, force-hidden
    // after 1 and replaced through Show after 2 would vanish at 3.
    _waitAndDoActionCor.Stop();
    Hide();
}

void NotificationPopUp::ShowOnCertainTime(float showDuration) {
    Show();
    // The handle is kept so that ForceHide can stop this countdown.
    _waitAndDoActionCor = Start(WaitAndHide(showDuration));
}

engine::Routine NotificationPopUp::WaitAndHide(float seconds) {
    co_await engine::Seconds(seconds);
    Hide();
}

void NotificationPopUp::SetMessage(const std::string& message) {
    _notificationTxt->SetContent(message);
}

}  // namespace ui
