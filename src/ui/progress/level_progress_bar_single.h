#pragma once

#include "data/level_meta_data.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "ui/progress/progress_bar_ui.h"

namespace ui {

/// The bar of a level being played: fills as platforms are passed and carries the world-level label.
class LevelProgressBarSingle final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnGenerationStarted(engine::Ref<data::LevelData> level);
    void OnGenerated(data::LevelMetaData meta);
    void OnProgress(float progress);
    void OnLabToggled(bool open);
    void OnHide();
    void OnShow();

    engine::Ref<ProgressBarUI> _progressBar;
    float startProgress = 0.212f;  ///< The fill that stands for no progress.
    engine::Ref<engine::Text> _currentLevelText;
};

}  // namespace ui
