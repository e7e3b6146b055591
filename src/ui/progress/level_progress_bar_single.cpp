/*
 * Keeps one progress bar in step with the level's course as the hub reports it. Generation start
 * resets and shows the bar, generation end resets it again and writes the label, and progress
 * events then animate the fill. Visibility is switched on the bar's object, and the latest event
 * decides it.
 */
#include "ui/progress/level_progress_bar_single.h"

#include "data/hub.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

namespace ui {

using data::Hub;

void LevelProgressBarSingle::Describe(engine::Fields& fields) {
    fields.Required("progressBar", _progressBar);
    fields.Optional("startProgress", startProgress);
    fields.Optional("currentLevelText", _currentLevelText);
}

void LevelProgressBarSingle::OnCreate() {
    _progressBar->ProgressChanged(startProgress, true);
    Hub::LevelGenerationStarted.Add(this, &LevelProgressBarSingle::OnGenerationStarted);
    Hub::LevelProgressChanged.Add(this, &LevelProgressBarSingle::OnProgress);
    Hub::LevelGenerationCompleted.Add(this, &LevelProgressBarSingle::OnGenerated);
    Hub::ToggleLab.Add(this, &LevelProgressBarSingle::OnLabToggled);
    Hub::WinSceenShown.Add(this, &LevelProgressBarSingle::OnHide);
    Hub::LevelFailed.Add(this, &LevelProgressBarSingle::OnHide);
    Hub::Revive.Add(this, &LevelProgressBarSingle::OnShow);
}

void LevelProgressBarSingle::OnDestroy() {
    Hub::LevelGenerationStarted.RemoveAll(this);
    Hub::LevelProgressChanged.RemoveAll(this);
    Hub::LevelGenerationCompleted.RemoveAll(this);
    Hub::ToggleLab.RemoveAll(this);
    Hub::WinSceenShown.RemoveAll(this);
    Hub::LevelFailed.RemoveAll(this);
    Hub::Revive.RemoveAll(this);
}

void LevelProgressBarSingle::OnGenerationStarted(engine::Ref<data::LevelData> /*level*/) {
    // The instant form also stops an animation left from the level before.
    _progressBar->ProgressChanged(startProgress, true);
    _progressBar->Owner().SetActive(true);
}

void LevelProgressBarSingle::OnGenerated(data::LevelMetaData meta) {
    _progressBar->ProgressChanged(startProgress, true);
    // Indices count from zero and the label from one: world 0, level 4 reads "1-5". The label is
    // optional.
    if (auto* text = _currentLevelText.TryGet())
        text->SetContent(fmt::format("{0}-{1}", meta.WorldIndex + 1, meta.WorldLevelIndex + 1));
}

void LevelProgressBarSingle::OnProgress(float progress) {
    // Progress is added to the base fill, not scaled into the rest: with the default 0.212, a
    // progress of 0.5 sets the target to 0.712.
    _progressBar->ProgressChanged(startProgress + progress, false);
}

void LevelProgressBarSingle::OnLabToggled(bool open) {
    _progressBar->Owner().SetActive(!open);
}

void LevelProgressBarSingle::OnHide() {
    // Deactivating the object disables ProgressBarUI, which stops its running animation.
    _progressBar->Owner().SetActive(false);
}

void LevelProgressBarSingle::OnShow() {
    _progressBar->Owner().SetActive(true);
}

}  // namespace ui
