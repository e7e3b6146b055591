/*
 * Runs the lobby between levels: shows and hides its root, starts play and opens the other
 * screens. The buttons raise Hub events and hide nothing themselves; the lobby hears the same
 * events and answers them in Toggle. Level generation clears and then sets _levelGenerated, which
 * play depends on, while gameStarted tells a shop or islands visit before play from one during a
 * level.
 */
#include "ui/screens/lobby_screen.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "ui/panels/currency_panel.h"

#include <fmt/format.h>

namespace ui {

using data::Hub;
using data::PlayerProfile;

void LobbyScreen::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Optional("levelText", _levelText);
    fields.Required("playBtn", _playBtn);
    fields.Required("labBtn", _labBtn);
    fields.Required("craftLabBtn", _craftLabBtn);
    fields.Required("mapBtn", mapBtn);
    fields.Required("shopBtn", shopBtn);
    fields.Required("islandBtn", islandBtn);
    fields.Required("softCurrencyPanel", _softCurrencyPanel);
    fields.Required("overlayClickBlocker", _overlayClickBlocker);
}

void LobbyScreen::OnCreate() {
    _playBtn->Clicked.Add(this, &LobbyScreen::OnPlayClicked);
    _labBtn->Clicked.Add(this, &LobbyScreen::OnLabClicked);
    _craftLabBtn->Clicked.Add(this, &LobbyScreen::OnCraftLabClicked);
    mapBtn->Clicked.Add(this, &LobbyScreen::OnMapClicked);
    shopBtn->Clicked.Add(this, &LobbyScreen::OnShopClicked);
    islandBtn->Clicked.Add(this, &LobbyScreen::OnIslandsClicked);

    Hub::LevelStarted.Add(this, &LobbyScreen::OnLevelStarted);
    Hub::ToggleLab.Add(this, &LobbyScreen::OnScreenToggled);
    Hub::ToggleCraftLab.Add(this, &LobbyScreen::OnScreenToggled);
    Hub::ToggleMap.Add(this, &LobbyScreen::OnScreenToggled);
    Hub::ToggleShop.Add(this, &LobbyScreen::OnBeforePlayScreenToggled);
    Hub::ToggleLobby.Add(this, &LobbyScreen::OnLobbyToggled);
    Hub::ToggleIslandsMeta.Add(this, &LobbyScreen::OnBeforePlayScreenToggled);
    Hub::LevelGenerationStarted.Add(this, &LobbyScreen::OnLevelGenerationStarted);
    Hub::LevelGenerationCompleted.Add(this, &LobbyScreen::OnLevelGenerationCompleted);
    Hub::SigmaGuardSceneActivated.Add(this, &LobbyScreen::OnGuardSceneActivated);
    Hub::SigmaGuardSceneDeactivated.Add(this, &LobbyScreen::OnGuardSceneDeactivated);

    _overlayClickBlocker->SetActive(false);
    // _isActive starts out false, so this call passes the guard in Toggle and also fills the
    // currency panel.
    Toggle(true);
}

void LobbyScreen::OnDestroy() {
    // A braced list in a range-for needs a single element type, so an event with a different
    // signature cannot join it and has to be removed on its own line.
    for (auto* event : {&Hub::ToggleLab, &Hub::ToggleCraftLab, &Hub::ToggleMap, &Hub::ToggleShop, &Hub::ToggleLobby,
                        &Hub::ToggleIslandsMeta})
        event->RemoveAll(this);
    Hub::LevelStarted.RemoveAll(this);
    Hub::LevelGenerationStarted.RemoveAll(this);
    Hub::LevelGenerationCompleted.RemoveAll(this);
    Hub::SigmaGuardSceneActivated.RemoveAll(this);
    Hub::SigmaGuardSceneDeactivated.RemoveAll(this);
}

void LobbyScreen::Toggle(bool state) {
    // While the guard scene runs, requests in both directions are dropped, not kept for later.
    if (state == _isActive || sigmaGuardSceneActive) return;
    _root->SetActive(state);
    _isActive = state;
    if (state) _softCurrencyPanel->SetValue(PlayerProfile::SoftCurrency());
}

void LobbyScreen::OnLevelGenerationStarted(engine::Ref<data::LevelData> /*level*/) {
    gameStarted = false;
    _levelGenerated = false;
}

void LobbyScreen::OnLevelGenerationCompleted(data::LevelMetaData meta) {
    _levelGenerated = true;
    levelData = std::move(meta);
    // Lifts the blocker that OnPlayClicked and OnLevelStarted put up for the previous level.
    _overlayClickBlocker->SetActive(false);
    Toggle(true);
    if (auto* text = _levelText.TryGet())
        text->SetContent(fmt::format("LEVEL {0}-{1}", levelData.WorldIndex + 1, levelData.WorldLevelIndex + 1));
}

void LobbyScreen::OnPlayClicked() {
    // Taps that come before the level is generated, or while the lobby is hidden, do nothing.
    if (!_isActive || !_levelGenerated) return;
    _overlayClickBlocker->SetActive(true);
    Hub::LevelStarted.Raise();
}

void LobbyScreen::OnLevelStarted() {
    _overlayClickBlocker->SetActive(true);
    Toggle(false);
    gameStarted = true;
}

void LobbyScreen::OnBeforePlayScreenToggled(bool open) {
    // When ReviveStage opens the shop during a level, gameStarted is true, so closing the shop
    // does not bring the lobby up over the level.
    if (!gameStarted) Toggle(!open);
}

void LobbyScreen::OnGuardSceneActivated() {
    // Hides before the flag is set, because Toggle refuses any change once sigmaGuardSceneActive
    // is true. OnGuardSceneDeactivated only clears the flag, so the lobby returns with the next
    // request to show it.
    Toggle(false);
    sigmaGuardSceneActive = true;
}

void LobbyScreen::OnLabClicked() {
    Hub::ToggleLab.Raise(true);
}

void LobbyScreen::OnCraftLabClicked() {
    Hub::ToggleCraftLab.Raise(true);
}

void LobbyScreen::OnMapClicked() {
    Hub::ToggleMap.Raise(true);
    // Cleared after the raise, so a ToggleMap handler that runs inside it still reads true on the
    // first opening.
    if (PlayerProfile::MapBeOpenedFirstTime()) PlayerProfile::SetMapBeOpenedFirstTime(false);
}

void LobbyScreen::OnShopClicked() {
    Hub::ToggleShop.Raise(true);
}

void LobbyScreen::OnIslandsClicked() {
    // Set before the raise, the reverse of the map's order: a handler that runs inside it already
    // finds the mark set.
    if (!PlayerProfile::OpenedMetaFirstTime()) PlayerProfile::SetOpenedMetaFirstTime(true);
    Hub::ToggleIslandsMeta.Raise(true);
}

}  // namespace ui
