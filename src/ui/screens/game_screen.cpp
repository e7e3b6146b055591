/*
 * Fades the level HUD in and out with the course of play. A started level or a revive fades it in
 * through DoB; a completed or failed level, or the way back to the lobby, fades it out through
 * DoA. _isActive follows the direction last asked for, not the progress of the fade.
 */
#include "ui/screens/game_screen.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "ui/panels/currency_panel.h"

namespace ui {

using data::Hub;

void GameScreen::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("fadeTweener", _fadeTweener);
    fields.Required("softCurrencyPanel", _softCurrencyPanel);
}

void GameScreen::OnCreate() {
    if (!_root->ActiveSelf()) _root->SetActive(true);
    Hub::LevelStarted.Add(this, &GameScreen::OnLevelStarted);
    Hub::LevelComplete.Add(this, &GameScreen::OnLevelEnded);
    Hub::LevelFailed.Add(this, &GameScreen::OnLevelEnded);
    Hub::Revive.Add(this, &GameScreen::OnRevive);
    Hub::RequestLobbyTransition.Add(this, &GameScreen::OnLobbyTransition);
}

void GameScreen::OnStart() {
    _root->SetActive(false);
    _isActive = false;
    _fadeTweener->DoA();
}

void GameScreen::OnDestroy() {
    Hub::LevelStarted.RemoveAll(this);
    Hub::LevelComplete.RemoveAll(this);
    Hub::LevelFailed.RemoveAll(this);
    Hub::Revive.RemoveAll(this);
    Hub::RequestLobbyTransition.RemoveAll(this);
}

void GameScreen::OnLevelStarted() {
    // The balance may have changed since the last level, so the panel is refreshed before the fade
    // shows it.
    _softCurrencyPanel->SetValue(data::PlayerProfile::SoftCurrency());
    _isActive = true;
    _fadeTweener->DoB();
}

void GameScreen::OnLevelEnded() {
    _isActive = false;
    _fadeTweener->DoA();
}

void GameScreen::OnRevive() {
    _isActive = true;
    _fadeTweener->DoB();
}

void GameScreen::OnLobbyTransition() {
    // After a fail the HUD has already been sent out, so the transition that FailStage requests
    // starts no second fade.
    if (!_isActive) return;
    _isActive = false;
    _fadeTweener->DoA();
}

}  // namespace ui
