/*
 * Opens and closes the laboratory screen, switches its tabs, and locks or opens lobby buttons by
 * level progress. LabUI and TabsController both listen to Hub::ToggleLab: one shows the root and
 * prepares the preview, the other returns to the hands tab. The close button raises that same
 * event instead of closing the screen itself. LockableLobbyButton works out its lock after a level
 * is generated and leaves the badge to its subclass through ReviseState. Subscriptions made on Hub
 * are removed in the OnDestroy of the class that made them.
 */
#include "ui/lab/lab_ui.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/log.h"
#include "foundation/extensions.h"
#include "ui/lab/character_preview.h"
#include "ui/lab/object_rotator.h"

#include <fmt/format.h>

namespace ui {

using data::Hub;
using data::PlayerProfile;
using foundation::Extensions;

void LabUI::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Optional("bgAudio", bgAudio);
    fields.Required("previewCharacterChooser", _previewCharacterChooser);
    fields.Required("closeBtn", _closeBtn);
    fields.Required("rotator", rotator);
    fields.Optional("screenElements", screenElements);
}

void LabUI::OnCreate() {
    Hub::Profile::LeftHandChanged.Add(this, &LabUI::OnLeftHandChanged);
    Hub::Profile::RightHandChanged.Add(this, &LabUI::OnRightHandChanged);
    Hub::Profile::CharacterChanged.Add(this, &LabUI::OnCharacterChanged);
    Hub::ToggleLab.Add(this, &LabUI::Toggle);
    _closeBtn->Clicked.Add(this, &LabUI::OnCloseBtnClicked);
    _root->SetActive(false);
    // Comes after the root is hidden, so the elements are initialized while the screen is closed.
    InitScreenElements();
}

void LabUI::OnDestroy() {
    Hub::Profile::LeftHandChanged.RemoveAll(this);
    Hub::Profile::RightHandChanged.RemoveAll(this);
    Hub::Profile::CharacterChanged.RemoveAll(this);
    Hub::ToggleLab.RemoveAll(this);
}

void LabUI::InitScreenElements() {
    // Empty slots in the list are skipped; the remaining elements keep their order.
    for (auto& held : screenElements)
        if (ScreenElementUI* element = held.TryGet()) element->Initialize();
}

void LabUI::Toggle(bool state) {
    // A repeated value does nothing. Without this, a second open would start the music again and
    // lose the handle needed to stop the first one.
    if (state == _isActive) return;
    _isActive = state;
    _root->SetActive(state);
    Hub::SwitchTapLocker.Raise(false);
    if (!state) {
        if (auto* music = storeMusic.TryGet()) music->Stop();
        // Clearing the handle keeps a later close from stopping a sound object that this screen no
        // longer uses.
        storeMusic = engine::Ref<foundation::AudioObject>();
        return;
    }
    // Must run before SetTarget below, which records the model's current rotation as its start. If
    // the same model is shown again, a turn left by dragging would otherwise become the new start
    // rotation.
    rotator->ResetToStartRotation();
    if (auto* music = bgAudio.TryGet()) {
        // Music is optional: with no bgAudio, or when PoolPlay throws a runtime_error, the screen
        // still opens and storeMusic stays empty.
        try {
            storeMusic = &foundation::AudioEventExt::PoolPlay(*music);
        } catch (const std::runtime_error& error) {
            engine::Log::Warning("lab_ui.cpp: Toggle: the laboratory's music did not start: {}", error.what());
        }
    }
    _previewCharacterChooser->Choose(PlayerProfile::SelectedCharacterId());
    rotator->SetTarget(_previewCharacterChooser->ActivePreviewCharacterTr());
}

void LabUI::OnCloseBtnClicked() {
    // Raising the event, not calling Toggle directly, lets the other listeners of the close hear
    // it; Toggle(false) then arrives through this object's own subscription.
    Hub::ToggleLab.Raise(false);
}

void LabUI::OnLeftHandChanged(const std::string& /*id*/) {
    _previewCharacterChooser->Choose(PlayerProfile::SelectedCharacterId());
}

void LabUI::OnRightHandChanged(const std::string& /*id*/) {
    _previewCharacterChooser->Choose(PlayerProfile::SelectedCharacterId());
}

void LabUI::OnCharacterChanged(const std::string& /*id*/) {
    ShowSelectedCharacter();
}

void LabUI::ShowSelectedCharacter() {
    _previewCharacterChooser->Choose(PlayerProfile::SelectedCharacterId());
    rotator->SetTarget(_previewCharacterChooser->ActivePreviewCharacterTr());
}

void TabButton::Describe(engine::Fields& fields) {
    fields.Required("enabledState", enabledState);
    fields.Required("disabledState", disabledState);
    fields.Required("button", button);
}

void TabButton::ToggleState(bool state) {
    Extensions::SwitchGO(*enabledState, state);
    Extensions::SwitchGO(*disabledState, !state);
    button->SetInteractable(!state);
}

void HandTabButton::Describe(engine::Fields& fields) {
    fields.Required("enabledState", _enabledState);
    fields.Required("disabledState", _disabledState);
    fields.Required("indicator", _indicator);
    fields.Required("button", _button);
}

// Unlike TabButton, this leaves the button's interactable flag alone; callers change it through
// SetInteractable.
void HandTabButton::ToggleState(bool state) {
    Extensions::SwitchGO(*_enabledState, state);
    Extensions::SwitchGO(*_disabledState, !state);
}

void HandTabButton::ToggleIndicator(bool state) {
    Extensions::SwitchGO(*_indicator, state);
}

void TabsController::Describe(engine::Fields& fields) {
    fields.Required("handsTab", handsTab);
    fields.Required("charactersTab", charactersTab);
}

void TabsController::Initialize() {
    Hub::ToggleLab.Add(this, &TabsController::OnLabToggled);
    handsTab->OnClick().Add(this, &TabsController::OnHandsTabClicked);
    charactersTab->OnClick().Add(this, &TabsController::OnCharactersTabClicked);
}

void TabsController::OnDestroy() {
    Hub::ToggleLab.RemoveAll(this);
}

void TabsController::OnLabToggled(bool state) {
    // Goes through the button's click, so listeners added to it elsewhere run as well as
    // OnHandsTabClicked. Closing the laboratory leaves the tabs as they are.
    if (state) handsTab->Click();
}

void TabsController::OnHandsTabClicked() {
    handsTab->ToggleState(true);
    charactersTab->ToggleState(false);
}

void TabsController::OnCharactersTabClicked() {
    handsTab->ToggleState(false);
    charactersTab->ToggleState(true);
}

void LockableLobbyButton::Describe(engine::Fields& fields) {
    fields.Required("lvlToUnlockTxt", lvlToUnlockTxt);
    fields.Required("unlockGO", unlockGO);
    fields.Required("btnImg", btnImg);
    fields.Required("btnRect", btnRect);
    fields.Required("btn", btn);
    fields.Required("indication", _indication);
    fields.Required("settings", settings);
}

void LockableLobbyButton::OnCreate() {
    Hub::LevelGenerationCompleted.Add(this, &LockableLobbyButton::OnLevelGenerationCompleted);
}

void LockableLobbyButton::OnDestroy() {
    Hub::LevelGenerationCompleted.RemoveAll(this);
}

void LockableLobbyButton::OnLevelGenerationCompleted(data::LevelMetaData /*meta*/) {
    CheckState();
}

void LockableLobbyButton::CheckState() {
    // The level being played is one past the passed ones. With unlockAtLevel 5, four passed levels
    // give 4 + 1 >= 5 and unlock the button; three give 4 and keep it locked.
    currentlyUnlocked = PassedLevelsOfFirstLocation() + 1 >= settings->unlockAtLevel;
    // Needs currentlyUnlocked to be up to date, since a subclass may read it to decide on the
    // badge.
    ReviseState();
    if (!currentlyUnlocked) {
        SetLockedState();
        return;
    }
    // Once open, the button has no more need of level events, so it stops listening and is not
    // locked again by a later one.
    Hub::LevelGenerationCompleted.RemoveAll(this);
    SetUnlockedState();
}

void LockableLobbyButton::SetLockedState() {
    lvlToUnlockTxt->SetEnabled(true);
    lvlToUnlockTxt->SetContent(fmt::format("Lvl {0}", settings->unlockAtLevel));
    unlockGO->SetActive(true);
    SetSpriteByPath(*btnImg, settings->lockedImg);
    btn->SetInteractable(false);
    // The locked look is turned half a circle about Y and the unlocked look is set back to 0. Both
    // are absolute angles, so repeated calls do not add up.
    if (settings->flipLockedByY) SetFlip(180);
}

void LockableLobbyButton::SetUnlockedState() {
    lvlToUnlockTxt->SetEnabled(false);
    unlockGO->SetActive(false);
    SetSpriteByPath(*btnImg, settings->unlockedImg);
    btn->SetInteractable(true);
    if (settings->flipLockedByY) SetFlip(0);
}

void LockableLobbyButton::SetFlip(float degrees) {
    engine::Transform& rect = btnRect->Transform();
    // X and Z are read back and kept, so only the Y angle changes.
    engine::Vec3 euler = rect.LocalEulerAngles();
    rect.SetLocalEulerAngles({euler.x, degrees, euler.z});
}

void LabButton::OnCreate() {
    Hub::Profile::LeftHandChanged.Add(this, &LabButton::OnHandChanged);
    Hub::Profile::RightHandChanged.Add(this, &LabButton::OnHandChanged);
    Hub::Profile::HandUnlocked.Add(this, &LabButton::OnHandUnlocked);
    Hub::Profile::AdditionalHandUpdated.Add(this, &LabButton::OnAdditionalHandOpened);
    // The base subscription is what leads to CheckState; an override that left this call out would
    // never unlock the button.
    LockableLobbyButton::OnCreate();
}

void LabButton::OnDestroy() {
    Hub::Profile::LeftHandChanged.RemoveAll(this);
    Hub::Profile::RightHandChanged.RemoveAll(this);
    Hub::Profile::HandUnlocked.RemoveAll(this);
    Hub::Profile::AdditionalHandUpdated.RemoveAll(this);
    LockableLobbyButton::OnDestroy();
}

void LabButton::ReviseState() {
    // Either kind of new hand is enough for the badge, but a locked button shows none. The hand
    // events call this directly, without checking the lock again.
    bool fresh = !PlayerProfile::NewHandsIds().Empty() || !PlayerProfile::NewAdditionalHandsIds().Empty();
    _indication->ToggleIndication(currentlyUnlocked && fresh);
}

}  // namespace ui
