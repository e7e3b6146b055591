/*
 * Guides the player through the laboratory stage by stage, once both hands of a configured pair
 * are unlocked. LaboratoryTutorial listens to the hub, runs Setup at an opening of the laboratory
 * and then moves on whenever a stage reports completion. Each stage has a proxy button whose tap
 * is passed to a real one. The lasting state is the passed flag in PlayerProfile; the stage index
 * and the running flag live in memory only.
 */
#include "meta/tutorials/laboratory_tutorial.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "foundation/extensions.h"

namespace meta {

using data::Hub;
using data::PlayerProfile;
using foundation::Extensions;

void LaboratoryTutorialScreenStage::Describe(engine::Fields& fields) {
    fields.Optional("pulseHand", pulseHand);
    fields.Required("proxyBtn", proxyBtn);
    fields.Required("originBtn", originBtn);
    fields.Optional("tutorialStep", tutorialStep);
}

void LaboratoryTutorialScreenStage::Init() {
    proxyBtn->Clicked.Add(this, &LaboratoryTutorialScreenStage::OnProxyClicked);
}

void LaboratoryTutorialScreenStage::Toggle(bool state) {
    Owner().SetActive(state);
    // A stage shown again can be completed again. While the flag is set, OnProxyClicked ignores
    // taps, so the real button is not invoked twice.
    if (state) _isCompleted = false;
    auto* pulse = pulseHand.TryGet();
    if (!pulse) return;
    if (state) {
        Extensions::Show(*pulse);
        pulse->Play();
    } else {
        pulse->Pause();
        pulse->Rewind();
        Extensions::Hide(*pulse);
    }
}

void LaboratoryTutorialScreenStage::OnProxyClicked() {
    if (_isCompleted) return;
    originBtn->Invoke();
    Complete();
    Hub::LaboratoryTutorialStep.Raise(tutorialStep);
}

void LaboratoryTutorial::Describe(engine::Fields& fields) {
    fields.Optional("tutorialStages", tutorialStages);
    fields.Optional("startStep", startStep);
    fields.Required("tutorialHandPair", tutorialHandPair);
}

void LaboratoryTutorial::Initialize() {
    if (PlayerProfile::LaboratoryTutorialPassed()) {
        Owner().SetActive(false);
        return;
    }
    Hub::ToggleLab.Add(this, &LaboratoryTutorial::OnLabToggled);
    Hub::Profile::HandUnlocked.Add(this, &LaboratoryTutorial::OnHandUnlocked);
    Hub::LevelComplete.Add(this, &LaboratoryTutorial::OnLevelComplete);
    Hub::LevelGenerationCompleted.Add(this, &LaboratoryTutorial::OnLevelGenerationCompleted);
}

void LaboratoryTutorial::OnDestroy() {
    Hub::ToggleLab.RemoveAll(this);
    Hub::Profile::HandUnlocked.RemoveAll(this);
    StopHearingLevels();
}

void LaboratoryTutorial::StopHearingLevels() {
    Hub::LevelComplete.RemoveAll(this);
    Hub::LevelGenerationCompleted.RemoveAll(this);
}

// A pair with either hand unset does not qualify, so the tutorial then stays idle.
bool LaboratoryTutorial::ShouldShowTutorial() const {
    const data::HandConfig* first = tutorialHandPair.FirstHand.TryGet();
    const data::HandConfig* second = tutorialHandPair.SecondHand.TryGet();
    return first && second && PlayerProfile::UnlockedHandIds().Contains(first->Id()) &&
           PlayerProfile::UnlockedHandIds().Contains(second->Id());
}

void LaboratoryTutorial::CheckAndSetupTutorial() {
    if (ShouldShowTutorial()) Setup();
}

bool LaboratoryTutorial::Waiting() const {
    return !PlayerProfile::LaboratoryTutorialPassed() && (_running || ShouldShowTutorial());
}

void LaboratoryTutorial::OnLabToggled(bool open) {
    if (open) CheckAndSetupTutorial();
}

// Drops its own ToggleLab listener so that the next opening does not set the stages up again. With
// the level events gone too, passedLevel keeps its present value for OnHandUnlocked, which stays
// subscribed.
void LaboratoryTutorial::Setup() {
    StopHearingLevels();
    Hub::ToggleLab.RemoveAll(this);
    for (auto& held : tutorialStages)
        if (ui::ScreenStage* stage = held.TryGet()) {
            stage->AddCompleted(this, &LaboratoryTutorial::OnStageCompleted);
            stage->Init();
        }
    currentStage = 0;
    _running = true;
    for (size_t i = 0; i < tutorialStages.size(); ++i)
        if (ui::ScreenStage* stage = tutorialStages[i].TryGet()) stage->Toggle(i == 0);
    Hub::LaboratoryTutorialStep.Raise(startStep);
}

// With three stages, completing 0 and 1 moves on, and completing 2 marks the tutorial passed. The
// flag is set only at the end, so leaving halfway lets the tutorial start over after a restart.
void LaboratoryTutorial::OnStageCompleted() {
    ui::ScreenStage* stage = tutorialStages[static_cast<size_t>(currentStage)].TryGet();
    if (currentStage < static_cast<int32_t>(tutorialStages.size()) - 1) {
        if (stage) {
            stage->Toggle(false);
            stage->RemoveCompleted(this, &LaboratoryTutorial::OnStageCompleted);
        }
        ++currentStage;
        if (ui::ScreenStage* next = tutorialStages[static_cast<size_t>(currentStage)].TryGet()) next->Toggle(true);
        return;
    }
    if (stage) stage->Toggle(false);
    _running = false;
    PlayerProfile::SetLaboratoryTutorialPassed(true);
}

void LaboratoryTutorial::OnHandUnlocked(const std::string& /*id*/) {
    // passedLevel is true from a win until the next level is generated. A pair completed in that
    // span waits for the laboratory to open; at other times the tutorial is marked passed and its
    // listeners go.
    if (!ShouldShowTutorial() || passedLevel) return;
    PlayerProfile::SetLaboratoryTutorialPassed(true);
    _running = false;
    Hub::Profile::HandUnlocked.RemoveAll(this);
    Hub::ToggleLab.RemoveAll(this);
    StopHearingLevels();
    Owner().SetActive(false);
}

}  // namespace meta
