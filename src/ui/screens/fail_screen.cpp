/*
 * Opens the fail screen on a lost level and leads through its stages. A failed level or a request
 * through Hub::ToggleFailScreen shows it; a revive, a newly generated level, a rate-us request or
 * the end of the stages hides it. Both directions go through Toggle, which keeps _isActive for the
 * handlers.
 */
#include "ui/screens/fail_screen.h"

#include "data/hub.h"
#include "ui/screens/screen_services.h"

#include <fmt/format.h>

namespace ui {

using data::Hub;

void FailScreen::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("levelFailedText", _levelFailedText);
    fields.Required("fadeTweener", _fadeTweener);
    fields.Optional("stages", _stages.Stages());
}

void FailScreen::OnCreate() {
    Hub::RateUs::ShowRateUs.Add(this, &FailScreen::OnRateUsShown);
    Hub::LevelGenerationCompleted.Add(this, &FailScreen::OnLevelGenerated);
    Hub::LevelFailed.Add(this, &FailScreen::OnLevelFailed);
    Hub::Revive.Add(this, &FailScreen::OnRevive);
    _stages.Setup(this, &FailScreen::OnStageCompleted);
    // Hidden directly and not through Toggle(false), so creation raises no Hub::FailScreenClosed.
    _root->SetActive(false);
    Hub::ToggleFailScreen.Add(this, &FailScreen::OnToggleRequested);
}

void FailScreen::OnDestroy() {
    Hub::RateUs::ShowRateUs.RemoveAll(this);
    Hub::LevelGenerationCompleted.RemoveAll(this);
    Hub::LevelFailed.RemoveAll(this);
    Hub::Revive.RemoveAll(this);
    Hub::ToggleFailScreen.RemoveAll(this);
}

void FailScreen::OnRateUsShown(data::RateUsRequest /*request*/) {
    if (_isActive) Toggle(false);
}

void FailScreen::OnLevelGenerated(data::LevelMetaData meta) {
    // The indices count from zero: world 0, level 2 reads "Level 1-3".
    _levelFailedText->SetContent(fmt::format("Level {0}-{1}", meta.WorldIndex + 1, meta.WorldLevelIndex + 1));
    if (_isActive) Toggle(false);
}

void FailScreen::Toggle(bool state) {
    _isActive = state;
    if (state) {
        _fadeTweener->ForceA();
        _fadeTweener->DoB();
        _stages.ShowFirst(true);
    } else {
        // Runs on each call with false, so the _isActive tests in OnRateUsShown and
        // OnLevelGenerated keep a hidden screen from reporting another closing.
        _root->SetActive(false);
        Hub::FailScreenClosed.Raise();
    }
}

void FailScreen::OnStageCompleted() {
    if (_stages.Advance()) Toggle(false);
}

}  // namespace ui
