/*
 * Teaches the hands over the first two levels by reacting to Hub events. A level start picks the
 * setup from the visual level index, the setup subscribes to that level's steps, and a step's
 * handler drops its own subscription before moving the hints on. Hints 0 to 2 belong to the first
 * level and 3 to 4 to the second, with the global time scale set alongside the hint. The tutorial
 * ends when the second level is completed, when a forced completion arrives, or when a level
 * beyond the second starts.
 */
#include "meta/tutorials/rope_hand_tutorial.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/time.h"

namespace meta {

using data::Hub;
using data::PlayerProfile;

void RopeHandTutorial::Describe(engine::Fields& fields) {
    fields.Required("stages", stages);
    fields.Optional("leftHand", leftHand);
    fields.Optional("rightHand", rightHand);
    fields.Optional("tutorialLeftHand", tutorialLeftHand);
    fields.Optional("normalLeftHand", normalLeftHand);
    fields.Optional("tutorialRightHand", tutorialRightHand);
    fields.Optional("normalRightHand", normalRightHand);
    fields.Required("lHandConfig", lHandConfig);
    fields.Required("rHandConfig", rHandConfig);
}

// Hub events have to reach this object while it is hidden, since OnLevelStarted is what shows it
// again. ForceTutorialComplete is heard even by a player who has already passed.
void RopeHandTutorial::OnCreate() {
    if (!PlayerProfile::HandTutorialPassed()) {
        Hub::LevelStarted.Add(this, &RopeHandTutorial::OnLevelStarted);
        Hub::LevelComplete.Add(this, &RopeHandTutorial::OnLevelCompleted);
        _hearingLevels = true;
    }
    Hide();
    Hub::ForceTutorialComplete.Add(this, &RopeHandTutorial::OnForceTutorialComplete);
}

void RopeHandTutorial::OnDestroy() {
    StopHearingLevels();
    StopHearingSteps();
    Hub::ForceTutorialComplete.RemoveAll(this);
}

void RopeHandTutorial::Show() {
    Owner().SetActive(true);
}

void RopeHandTutorial::Hide() {
    Owner().SetActive(false);
}

// Hints are matched by position, so an empty slot is skipped without shifting the others. An index
// outside the list hides every hint, and the time scale is still applied.
void RopeHandTutorial::ActivateStage(int32_t stageIndex, float timeScale) {
    for (size_t i = 0; i < stages.size(); ++i)
        if (engine::SceneObject* stage = stages[i].TryGet()) stage->SetActive(static_cast<int32_t>(i) == stageIndex);
    engine::Time::SetScale(timeScale);
}

// Unlike ActivateStage, this leaves the time scale alone; an index out of range is ignored.
void RopeHandTutorial::DeactivateStage(int32_t stageIndex) {
    if (stageIndex < 0 || stageIndex >= static_cast<int32_t>(stages.size())) return;
    if (engine::SceneObject* stage = stages[static_cast<size_t>(stageIndex)].TryGet()) stage->SetActive(false);
}

void RopeHandTutorial::OnLevelStarted() {
    // The tutorial can be passed after OnCreate subscribed: a forced completion sets the flag but
    // leaves the level events connected.
    if (PlayerProfile::HandTutorialPassed()) {
        PlayerProfile::TutorialActive = false;
        return;
    }
    switch (PlayerProfile::VisualLevelIndex()) {
        case 0: FirstLevelSetup(); break;
        case 1: SecondLevelSetup(); break;
        default:
            // The tutorial's levels are behind this player, so its steps can never come: the hands must not wait
            // for them.
            PassTutorial();
            return;
    }
    Show();
}

// Overwrites the player's selected hands in the profile, so the level is played with the two hands
// the hints are about.
void RopeHandTutorial::SelectTutorialHands() {
    PlayerProfile::SetSelectedLeftHandId(lHandConfig->Id());
    PlayerProfile::SetSelectedRightHandId(rHandConfig->Id());
    PlayerProfile::TutorialActive = true;
}

void RopeHandTutorial::FirstLevelSetup() {
    SelectTutorialHands();
    // Clears subscriptions left from an earlier attempt; a restarted level would otherwise add the
    // same handlers a second time.
    StopHearingSteps();
    Hub::FirstTutorialTap.Add(this, &RopeHandTutorial::OnFirstTap);
    Hub::FirstTutorialHandReachedStart.Add(this, &RopeHandTutorial::OnHandReachedStart);
    Hub::FirstTutorialThrow.Add(this, &RopeHandTutorial::OnFirstThrow);
    SetSkin(rightHand, tutorialRightHand);
    // Hint 0 with time scale 0: the game stands still until the tap, and stays so through hints 1
    // and 2 until OnFirstThrow restores 1.
    ActivateStage(0, 0);
}

void RopeHandTutorial::SecondLevelSetup() {
    SelectTutorialHands();
    StopHearingSteps();
    Hub::SecondTutorialTap.Add(this, &RopeHandTutorial::OnSecondTap);
    Hub::FirstTutorialAttack.Add(this, &RopeHandTutorial::OnFirstAttack);
    SetSkin(leftHand, tutorialLeftHand);
    // The right hand goes back to its normal skin, whatever the first level left on it, so only
    // the left one stands out.
    SetSkin(rightHand, normalRightHand);
    // Time runs normally during hint 3; the tap then brings hint 4 and stops it.
    ActivateStage(3, 1);
}

void RopeHandTutorial::OnFirstTap() {
    Hub::FirstTutorialTap.RemoveAll(this);
    ActivateStage(1, 0);
}

void RopeHandTutorial::OnHandReachedStart() {
    Hub::FirstTutorialHandReachedStart.RemoveAll(this);
    ActivateStage(2, 0);
}

void RopeHandTutorial::OnFirstThrow() {
    Hub::FirstTutorialThrow.RemoveAll(this);
    DeactivateStage(2);
    Hide();
    engine::Time::SetScale(1);
}

void RopeHandTutorial::OnSecondTap() {
    Hub::SecondTutorialTap.RemoveAll(this);
    ActivateStage(4, 0);
}

void RopeHandTutorial::OnFirstAttack() {
    Hub::FirstTutorialAttack.RemoveAll(this);
    Hide();
}

// Relies on the visual index still naming the level just finished. Index 0 keeps the level events
// connected because the second level is yet to come; index 1 records the pass and disconnects
// them.
void RopeHandTutorial::OnLevelCompleted() {
    if (PlayerProfile::HandTutorialPassed()) {
        PlayerProfile::TutorialActive = false;
        return;
    }
    switch (PlayerProfile::VisualLevelIndex()) {
        case 0:
            PlayerProfile::TutorialActive = false;
            Hub::FirstTutorialLevelCompleted.Raise();
            NormalSkins();
            break;
        case 1:
            PlayerProfile::SetHandTutorialPassed(true);
            PlayerProfile::TutorialActive = false;
            Hub::TutorialComplete.Raise();
            StopHearingLevels();
            NormalSkins();
            break;
        default: break;
    }
}

// Ends the tutorial the way a forced completion does, but also disconnects the level events and
// raises TutorialComplete, which OnForceTutorialComplete alone does not.
void RopeHandTutorial::PassTutorial() {
    StopHearingLevels();
    OnForceTutorialComplete();
    Hub::TutorialComplete.Raise();
}

void RopeHandTutorial::OnForceTutorialComplete() {
    StopHearingSteps();
    NormalSkins();
    PlayerProfile::SetHandTutorialPassed(true);
    PlayerProfile::TutorialActive = false;
    // A hint may have stopped time, and with the step handlers gone nothing here would start it
    // again.
    engine::Time::SetScale(1);
    Hide();
}

void RopeHandTutorial::NormalSkins() {
    SetSkin(leftHand, normalLeftHand);
    SetSkin(rightHand, normalRightHand);
}

// The hands and skins are optional fields, so a missing one leaves the hand as it is.
void RopeHandTutorial::SetSkin(const engine::Ref<hands::HandController>& hand,
                               const engine::Ref<data::HandSkinConfig>& skin) {
    hands::HandController* controller = hand.TryGet();
    data::HandSkinConfig* config = skin.TryGet();
    if (controller && config) controller->SetHandSkin(*config);
}

void RopeHandTutorial::StopHearingSteps() {
    Hub::FirstTutorialTap.RemoveAll(this);
    Hub::FirstTutorialHandReachedStart.RemoveAll(this);
    Hub::FirstTutorialThrow.RemoveAll(this);
    Hub::SecondTutorialTap.RemoveAll(this);
    Hub::FirstTutorialAttack.RemoveAll(this);
}

// The flag makes a repeated call do nothing, as when OnDestroy follows a completed tutorial or the
// player had passed before OnCreate.
void RopeHandTutorial::StopHearingLevels() {
    if (!_hearingLevels) return;
    _hearingLevels = false;
    Hub::LevelStarted.RemoveAll(this);
    Hub::LevelComplete.RemoveAll(this);
}

}  // namespace meta
