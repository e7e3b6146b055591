/*
 * Keeps the cover up until the level has been generated and the minimum time has run out,
 * whichever comes later, then starts the uncovering tween. The disappearance is announced only
 * when that tween reaches B.
 */
#include "ui/screens/start_loading_screen.h"

#include "data/hub.h"

namespace ui {

using data::Hub;

void StartLoadingScreen::Describe(engine::Fields& fields) {
    fields.Optional("minDuration", _minDuration);
    fields.Required("screenTweener", _screenTweener);
}

void StartLoadingScreen::OnCreate() {
    Hub::LevelGenerationCompleted.Add(this, &StartLoadingScreen::OnLevelGenerated);
    _screenTweener->ForceA();
    _screenTweener->BReached.Add(this, &StartLoadingScreen::OnUncovered);
    Hub::LoadingScreenBetweenLevelsAppeared.Raise();
    _timer = _minDuration;
    foundation::StartUpdate(*this);
}

void StartLoadingScreen::OnDestroy() {
    Hub::LevelGenerationCompleted.RemoveAll(this);
    if (auto* tweener = _screenTweener.TryGet()) tweener->BReached.RemoveAll(this);
}

void StartLoadingScreen::OnSystemUpdate(float deltaTime) {
    _timer -= deltaTime;
    if (_timer <= 0 && _levelGenerationCompleted) {
        // Updates stop before the tween starts, so the finished wait cannot request DoB again on
        // the next frame.
        foundation::StopUpdate(*this);
        _screenTweener->DoB();
    }
}

void StartLoadingScreen::OnUncovered() {
    Hub::LoadingScreenBetweenLevelsDisappeared.Raise();
}

}  // namespace ui
