/*
 * Switches each side of the screen between tap and joystick input to suit the hand selected for
 * it. Most hub events end in CheckLeft or CheckRight, which read the selected id from the profile,
 * let InputFor turn it into an input type and pass that to the side's Set; the rest switch sides
 * off. While isLabActive is set, hand changes and a finished level generation are ignored, and
 * closing the menu reads the profile afresh. Until the hand tutorial is passed, extra listeners
 * hold back one side at a time.
 */
#include "hands/input/input_activator.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/scene/scene_object.h"

#include <cctype>

namespace hands {

// Inputs of a side ----------------------------------------------------------------------------------------------------

void InputComponents::Describe(engine::Fields& fields) {
    fields.Optional("sideInput", sideInput);
    fields.Optional("sideInputProxy", sideInputProxy);
}

// A missing object does not count against the pair: with only a proxy present, the proxy alone
// decides. With neither present the result is false, so an input that was never set up reads as
// off.
bool InputComponents::Active() const {
    const engine::SceneObject* input = sideInput.TryGet();
    const engine::SceneObject* proxy = sideInputProxy.TryGet();
    return (!input || input->ActiveSelf()) && (!proxy || proxy->ActiveSelf()) && (input || proxy);
}

void InputComponents::SetActive(bool active) {
    if (engine::SceneObject* input = sideInput.TryGet()) input->SetActive(active);
    if (engine::SceneObject* proxy = sideInputProxy.TryGet()) proxy->SetActive(active);
}

void InputSideComponents::Describe(engine::Fields& fields) {
    fields.Optional("tapInput", tapInput);
    fields.Optional("joystickInput", joystickInput);
}

void InputSideComponents::ActivateJoystick() {
    // The other input goes off before this one comes on, so the switch does not turn one on beside
    // the other. ActivateTap keeps the same order.
    tapInput.Deactivate();
    joystickInput.Activate();
}

void InputSideComponents::ActivateTap() {
    joystickInput.Deactivate();
    tapInput.Activate();
}

void InputSideComponents::DeactivateAll() {
    tapInput.Deactivate();
    joystickInput.Deactivate();
}

void InputSideComponents::Set(EInputType type) {
    switch (type) {
        case EInputType::None: DeactivateAll(); break;
        case EInputType::Joystick: ActivateJoystick(); break;
        case EInputType::Tap: ActivateTap(); break;
    }
}

void InputSideComponents::SaveState() {
    // Each pair shrinks to one flag here. A pair with its input on and its proxy off is saved as
    // false, and RestoreState then switches both objects off.
    _saved = {tapInput.Active(), joystickInput.Active()};
}

// Before any SaveState both flags are false, so restoring then turns the whole side off.
void InputSideComponents::RestoreState() {
    tapInput.SetActive(_saved[0]);
    joystickInput.SetActive(_saved[1]);
}

// Activator -----------------------------------------------------------------------------------------------------------

void InputActivator::Describe(engine::Fields& fields) {
    fields.Required("leftSideInput", leftSideInput);
    fields.Required("rightSideInput", rightSideInput);
}

// Searches for the word anywhere in the id, not just at its start: "BlueRope" matches at i = 4 and
// gives Joystick. An empty id gives Tap.
EInputType InputActivator::InputFor(const std::string& handId) {
    static constexpr std::string_view kRope = "rope";
    // The sum on the left keeps the test right for short ids: for "ro" it asks 0 + 4 <= 2 and the
    // loop ends at once, whereas handId.size() - kRope.size() would wrap round to a huge unsigned
    // number.
    for (size_t i = 0; i + kRope.size() <= handId.size(); ++i) {
        // k counts matching letters from position i. The cast to unsigned char in the comparison
        // matters because std::tolower is undefined for negative values other than EOF, which a
        // plain char can hold for non-ASCII bytes.
        size_t k = 0;
        while (k < kRope.size() && std::tolower(static_cast<unsigned char>(handId[i + k])) == kRope[k]) ++k;
        if (k == kRope.size()) return EInputType::Joystick;
    }
    return EInputType::Tap;
}

void InputActivator::CheckLeft() {
    leftSideInput.Set(InputFor(data::PlayerProfile::SelectedLeftHandId()));
}

void InputActivator::CheckRight() {
    rightSideInput.Set(InputFor(data::PlayerProfile::SelectedRightHandId()));
}

void InputActivator::CheckInput() {
    CheckLeft();
    CheckRight();
}

void InputActivator::RestoreStates() {
    leftSideInput.RestoreState();
    rightSideInput.RestoreState();
}

void InputActivator::AllOff() {
    leftSideInput.DeactivateAll();
    rightSideInput.DeactivateAll();
}

void InputActivator::OnCreate() {
    // Both sides start off and stay so until one of the events below asks for a check.
    AllOff();
    data::Hub::ToggleLab.Add(this, &InputActivator::OnMenu);
    data::Hub::ToggleCraftLab.Add(this, &InputActivator::OnMenu);
    data::Hub::ToggleMap.Add(this, &InputActivator::OnMenu);
    data::Hub::ToggleShop.Add(this, &InputActivator::OnMenu);
    data::Hub::ToggleIslandsMeta.Add(this, &InputActivator::OnMenu);
    data::Hub::Profile::LeftHandChanged.Add(this, &InputActivator::OnLeftHandChanged);
    data::Hub::Profile::RightHandChanged.Add(this, &InputActivator::OnRightHandChanged);
    data::Hub::LevelGenerationCompleted.Add(this, &InputActivator::OnLevelGenerationCompleted);
    data::Hub::LevelComplete.Add(this, &InputActivator::AllOff);
    data::Hub::LevelFailed.Add(this, &InputActivator::AllOff);
    // Undoes the AllOff that a lost level caused, so a revived player gets input for the selected
    // hands again.
    data::Hub::Revive.Add(this, &InputActivator::CheckInput);
    // The tutorial listeners are added only while the tutorial is still to be passed; later
    // sessions use the general rules alone.
    if (data::PlayerProfile::HandTutorialPassed()) return;
    data::Hub::LevelStarted.Add(this, &InputActivator::OnTutorialLevelStarted);
    data::Hub::FirstTutorialGrab.Add(this, &InputActivator::OnTutorialGrab);
    data::Hub::FirstTutorialHandReachedStart.Add(this, &InputActivator::OnTutorialReachedStart);
    data::Hub::TutorialComplete.Add(this, &InputActivator::OnTutorialComplete);
    data::Hub::ForceTutorialComplete.Add(this, &InputActivator::OnForceTutorialComplete);
}

void InputActivator::OnDestroy() {
    data::Hub::ToggleLab.RemoveAll(this);
    data::Hub::ToggleCraftLab.RemoveAll(this);
    data::Hub::ToggleMap.RemoveAll(this);
    data::Hub::ToggleShop.RemoveAll(this);
    data::Hub::ToggleIslandsMeta.RemoveAll(this);
    data::Hub::Profile::LeftHandChanged.RemoveAll(this);
    data::Hub::Profile::RightHandChanged.RemoveAll(this);
    data::Hub::LevelGenerationCompleted.RemoveAll(this);
    data::Hub::LevelComplete.RemoveAll(this);
    data::Hub::LevelFailed.RemoveAll(this);
    data::Hub::Revive.RemoveAll(this);
    if (data::PlayerProfile::HandTutorialPassed()) return;
    data::Hub::LevelStarted.RemoveAll(this);
    data::Hub::FirstTutorialGrab.RemoveAll(this);
    data::Hub::FirstTutorialHandReachedStart.RemoveAll(this);
    data::Hub::TutorialComplete.RemoveAll(this);
    data::Hub::ForceTutorialComplete.RemoveAll(this);
}

void InputActivator::OnMenu(bool open) {
    // All five menu events share this one flag, which holds the state given by the latest of them.
    isLabActive = open;
    if (open)
        AllOff();
    else
        CheckInput();
}

void InputActivator::OnLeftHandChanged(const std::string& /*id*/) {
    // A hand picked inside a menu must not switch input on behind it. The choice is not lost, as
    // OnMenu(false) runs CheckInput. The id argument is ignored, so the profile must already hold
    // the new hand when this event fires.
    if (!isLabActive) CheckLeft();
}

void InputActivator::OnRightHandChanged(const std::string& /*id*/) {
    if (!isLabActive) CheckRight();
}

void InputActivator::OnLevelGenerationCompleted(data::LevelMetaData /*meta*/) {
    if (!isLabActive) CheckInput();
}

void InputActivator::OnLevelGenerationStarted(engine::Ref<data::LevelData> /*levelData*/) {
    CheckInput();
}

// On level 0 only the right side is forced off, and the left keeps what the earlier checks gave
// it. On level 1 the roles swap, and the listener then removes itself. It has to survive level 0
// to be there for level 1.
void InputActivator::OnTutorialLevelStarted() {
    const int32_t level = data::PlayerProfile::VisualLevelIndex();
    if (level == 0) {
        rightSideInput.DeactivateAll();
    } else if (level == 1) {
        leftSideInput.DeactivateAll();
        CheckRight();
        data::Hub::LevelStarted.Remove(this, &InputActivator::OnTutorialLevelStarted);
    }
}

void InputActivator::OnTutorialGrab() {
    data::Hub::FirstTutorialGrab.Remove(this, &InputActivator::OnTutorialGrab);
    // The left side stays off from the first grab until OnTutorialReachedStart checks it again.
    // Both handlers unsubscribe on their first call, so later grabs do not block the input.
    leftSideInput.DeactivateAll();
}

void InputActivator::OnTutorialReachedStart() {
    data::Hub::FirstTutorialHandReachedStart.Remove(this, &InputActivator::OnTutorialReachedStart);
    CheckLeft();
}

void InputActivator::OnTutorialComplete() {
    data::Hub::TutorialComplete.Remove(this, &InputActivator::OnTutorialComplete);
    CheckInput();
}

void InputActivator::OnForceTutorialComplete() {
    data::Hub::ForceTutorialComplete.Remove(this, &InputActivator::OnForceTutorialComplete);
    // Running after OnTutorialComplete does no harm, because CheckInput sets both sides from the
    // profile whatever their present state.
    CheckInput();
}

}  // namespace hands
