/*
 * Handles the mission popup, the guard confetti, the lobby's map button and the map tutorial flag.
 * The first three are driven by Hub events, which they subscribe to on creation and leave on
 * destruction. What they show or record comes from the event's data or the player profile.
 */
#include "meta/map/map_widgets.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/content/resources.h"

#include <fmt/format.h>

namespace meta {

using data::Hub;
using data::PlayerProfile;

// ---- Mission popup ----

void MissionPopup::Describe(engine::Fields& fields) {
    fields.Required("levelCaptionTxt", levelCaptionTxt);
    fields.Required("missionDescriptionTxt", missionDescriptionTxt);
    fields.Required("closeBtn", closeBtn);
    fields.Required("playBtn", playBtn);
}

void MissionPopup::OnCreate() {
    closeBtn->Clicked.Add(this, &MissionPopup::Hide);
    playBtn->Clicked.Add(this, &MissionPopup::OnPlayBtnClick);
    // The subscription lasts from creation to destruction, not just while the popup is active:
    // hiding deactivates the popup's own object, and it must still hear the event that shows it
    // again.
    Hub::ShowMissionPopup.Add(this, &MissionPopup::OnShowMissionPopup);
    Hide();
}

void MissionPopup::OnDestroy() {
    // The event belongs to Hub, not to the popup, and would otherwise keep a handler to a
    // destroyed object.
    Hub::ShowMissionPopup.RemoveAll(this);
}

void MissionPopup::Show() {
    if (!Owner().ActiveSelf()) Owner().SetActive(true);
}

void MissionPopup::Hide() {
    if (Owner().ActiveSelf()) Owner().SetActive(false);
}

void MissionPopup::OnShowMissionPopup(const data::MissionPopupData& popup) {
    // The sum is shown as it is: level 3 with a shift of 10 reads "Level 13".
    levelCaptionTxt->SetContent(fmt::format("Level {0}", popup.level + popup.levelShiftIndex));
    missionDescriptionTxt->SetContent(popup.description);
    Show();
    // Kept so that the play button can send back the data of the mission shown last.
    data = popup;
}

void MissionPopup::OnPlayBtnClick() {
    // Hiding comes first, so a handler that opens the popup again does not have it closed straight
    // afterwards.
    Hide();
    Hub::MissionPopupPlayClicked.Raise(data);
}

// ---- Guard confetti ----

void MapGuardConfetti::Describe(engine::Fields& fields) {
    fields.Required("confetti_l", confetti_l);
    fields.Required("confetti_r", confetti_r);
    fields.Required("awesomeCaption", awesomeCaption);
}

void MapGuardConfetti::OnCreate() {
    Hub::ShowMapConfetti.Add(this, &MapGuardConfetti::OnShow);
    Hub::HideMapConfetti.Add(this, &MapGuardConfetti::OnHide);
}

void MapGuardConfetti::OnDestroy() {
    Hub::ShowMapConfetti.RemoveAll(this);
    Hub::HideMapConfetti.RemoveAll(this);
}

void MapGuardConfetti::OnShow() {
    // The location is entered in the profile's record of played congratulations, and the effects
    // run only if Add reports true. The result is kept for OnHide.
    playedConfetti = PlayerProfile::PlayedSigmaCongrats().Add(PlayerProfile::CurrentSigmaLocation);
    if (!playedConfetti) return;
    confetti_l->PlayInstance();
    confetti_r->PlayInstance();
    awesomeCaption->PlayInstance();
}

void MapGuardConfetti::OnHide() {
    // When the last show event played nothing, there is nothing to stop.
    if (!playedConfetti) return;
    confetti_l->StopInstance();
    confetti_r->StopInstance();
    awesomeCaption->StopInstance();
}

// ---- Lobby map button ----

void MapButton::Describe(engine::Fields& fields) {
    fields.Required("lvlToUnlockTxt", lvlToUnlockTxt);
    fields.Required("unlockGO", unlockGO);
    fields.Required("btnImg", btnImg);
    fields.Required("mapBtn", mapBtn);
    fields.Required("settings", settings);
    fields.Required("mapIndicator", mapIndicator);
}

void MapButton::OnCreate() {
    // Creation only subscribes; the button's look is not worked out until CheckState runs.
    Hub::Cheats::ForceMapTutorialCompleted.Add(this, &MapButton::CheckState);
}

void MapButton::OnDestroy() {
    Hub::Cheats::ForceMapTutorialCompleted.RemoveAll(this);
}

void MapButton::CheckState() {
    const data::LockableButtonSettings& lock = *settings;
    // The level index counts from 0 and unlockAtLevel from 1. With unlockAtLevel = 5, index 3
    // gives 4 < 5 and stays locked, while index 4 unlocks.
    const bool locked = PlayerProfile::VisualLevelIndex() + 1 < lock.unlockAtLevel;
    const std::string& picture = locked ? lock.lockedImg : lock.unlockedImg;
    // If the picture cannot be loaded, the old one stays, but the lock still takes effect below.
    if (auto* sprite = engine::Resources::TryLoad<engine::Sprite>(picture)) btnImg->SetSprite(sprite);
    mapBtn->SetInteractable(!locked);
    if (locked) {
        lvlToUnlockTxt->SetEnabled(true);
        lvlToUnlockTxt->SetContent(fmt::format("Lvl {0}", lock.unlockAtLevel));
        if (!unlockGO->ActiveSelf()) unlockGO->SetActive(true);
        // A locked button leaves the indicator as it was; only the unlocked path updates it.
        return;
    }
    lvlToUnlockTxt->SetEnabled(false);
    if (unlockGO->ActiveSelf()) unlockGO->SetActive(false);
    mapIndicator->SwitchState(PlayerProfile::MapBeOpenedFirstTime());
    mapIndicator->ToggleIndication(PlayerProfile::MapBeOpenedFirstTime());
}

// ---- Map tutorial ----

void MapTutorial::OnCreate() {
    // Creating this component is enough to mark the tutorial as passed; the check avoids setting
    // the flag again.
    if (!PlayerProfile::MapTutorialPassed()) PlayerProfile::SetMapTutorialPassed(true);
}

}  // namespace meta
