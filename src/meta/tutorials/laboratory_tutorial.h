#pragma once

#include "data/feature.h"
#include "data/level_meta_data.h"
#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/selectable.h"
#include "ui/lab/lab_types.h"
#include "ui/stages/screen_stage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace meta {

/// One step of the laboratory tutorial: a pointing hand over a real button of the laboratory, with a button of its
/// own on top. A tap on it does what a tap on the real button would, then completes the step.
class LaboratoryTutorialScreenStage final : public ui::ScreenStage {
public:
    void Describe(engine::Fields& fields) override;

    void Init() override;
    void Toggle(bool state) override;
    void PrepareStage() override {}

private:
    void OnProxyClicked();

    engine::Ref<engine::TweenAnimation> pulseHand;
    engine::Ref<engine::Button> proxyBtn;
    engine::Ref<engine::Button> originBtn;
    int32_t tutorialStep = 0;
};

/// Walks the player through the laboratory once, the first time it opens after a hand pair has come with a won
/// level. A pair that arrives without a won level (bought before playing) marks the tutorial passed unseen.
class LaboratoryTutorial final : public ui::ScreenElementUI {
public:
    void Describe(engine::Fields& fields) override;
    void Initialize() override;

    /// Sets the tutorial up when the pair is unlocked.
    void CheckAndSetupTutorial();
    /// Not passed, and set up, or to be set up at the next opening of the laboratory.
    bool Waiting() const;
    int32_t CurrentStage() const { return currentStage; }
    bool Running() const { return _running; }

private:
    void OnDestroy() override;
    bool ShouldShowTutorial() const;
    void Setup();
    void OnLabToggled(bool open);
    void OnHandUnlocked(const std::string& id);
    void OnLevelComplete() { passedLevel = true; }
    void OnLevelGenerationCompleted(data::LevelMetaData /*meta*/) { passedLevel = false; }
    void OnStageCompleted();
    void StopHearingLevels();

    std::vector<engine::Ref<ui::ScreenStage>> tutorialStages;
    int32_t startStep = 0;
    data::Feature tutorialHandPair;
    int32_t currentStage = 0;
    bool passedLevel = false;
    bool _running = false;
};

}  // namespace meta
