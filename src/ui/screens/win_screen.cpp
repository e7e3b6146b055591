/*
 * Shows the level's title and walks the win stages, then runs a chain of hub events that leads out
 * of the level. Each step starts from the answer to the one before: the last stage asks for the
 * rating, the hidden rating screen asks for the interstitial, and its end opens the islands or
 * requests the lobby. Two flags carry the state between these callbacks.
 */
#include "ui/screens/win_screen.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "ui/screens/screen_services.h"
#include "ui/widgets/buttons.h"

#include <fmt/format.h>

namespace ui {

using data::Hub;
using data::PlayerProfile;

void WinScreen::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("fadeTweener", _fadeTweener);
    fields.Required("levelCompleteText", _levelCompleteText);
    fields.Optional("totalLvlsTxt", totalLvlsTxt);
    fields.Optional("stages", _stages.Stages());
    fields.Optional("showSound", showSound);
}

void WinScreen::OnCreate() {
    Hub::LevelGenerationCompleted.Add(this, &WinScreen::OnLevelGenerated);
    Hub::FinishPlayerRotated.Add(this, &WinScreen::OnShowRequested);
    Hub::Cheats::ForceWinLevel.Add(this, &WinScreen::OnShowRequested);
    Hub::RateUs::HideRateUs.Add(this, &WinScreen::OnRateUsHidden);
    _stages.Setup(this, &WinScreen::OnStageCompleted);
    _root->SetActive(false);
}

void WinScreen::OnDestroy() {
    Hub::LevelGenerationCompleted.RemoveAll(this);
    Hub::FinishPlayerRotated.RemoveAll(this);
    Hub::Cheats::ForceWinLevel.RemoveAll(this);
    Hub::RateUs::HideRateUs.RemoveAll(this);
    Hub::ToggleIslandsMeta.RemoveAll(this);
}

void WinScreen::OnLevelGenerated(data::LevelMetaData meta) {
    _metaData = std::move(meta);
    Toggle(false);
}

void WinScreen::OnShowRequested() {
    Toggle(true);
}

void WinScreen::Toggle(bool state) {
    if (state == _isActive) return;
    // Stored first, so that a stage chain that finishes inside the first showing sees the screen as shown.
    _isActive = state;
    if (state) {
        _fadeTweener->DoB();
        PlayUiSound(showSound.TryGet());
        WriteTexts();
        _stages.ShowFirst(false);
        // When the stages run out inside ShowFirst, OnStageCompleted has already hidden the screen
        // and raised WinScreenClosed, so no shown event may follow it.
        if (_isActive) Hub::WinSceenShown.Raise();
    } else {
        _root->SetActive(false);
        Hub::WinScreenClosed.Raise();
    }
}

void WinScreen::WriteTexts() {
    // The indices count from zero: world 0, level 4 reads "Level 1-5".
    std::string title = fmt::format("Level {0}-{1}", _metaData.WorldIndex + 1, _metaData.WorldLevelIndex + 1);
    for (auto& label : _levelCompleteText)
        if (auto* text = label.TryGet()) text->SetContent(title);
    if (auto* total = totalLvlsTxt.TryGet())
        total->SetContent(fmt::format("Total: {0}", _metaData.VisualLevelIndex + 1));
}

void WinScreen::OnStageCompleted() {
    if (!_stages.Advance()) return;
    if (ScreenStage* last = _stages.Current()) last->Toggle(false);
    Toggle(false);
    openMap = PlayerProfile::LoadSigmaGuard;
    // Set before the request is raised, so that a rating screen that hides at once still continues
    // the chain.
    _awaitingRating = true;
    data::RateUsRequest request;
    request.IsCalledFromSettings = false;
    request.ShouldTransitionToLobby = !PlayerProfile::LoadSigmaGuard;
    request.OpenSigmaGuardMap = false;
    Hub::RateUs::ShowRateUs.Raise(request);
}

void WinScreen::OnRateUsHidden() {
    // HideRateUs matters only after a finished stage chain; clearing the flag first keeps a
    // repeated event from requesting a second ad.
    if (!_awaitingRating) return;
    _awaitingRating = false;
    Hub::Ads::ShowInterstitial.Raise(engine::Ref<data::IInterstitialListener>(this));
}

void WinScreen::AfterInterstitial() {
    if (PlayerProfile::CanShowMeta() && PlayerProfile::MetaCurrency() != 0 && ScreenServices::MetaEnabled()) {
        // Removing first leaves one subscription however often this runs. The raise below also
        // reaches the new handler, which ignores opening and waits for the close.
        Hub::ToggleIslandsMeta.RemoveAll(this);
        Hub::ToggleIslandsMeta.Add(this, &WinScreen::OnIslandsToggled);
        Hub::ToggleIslandsMeta.Raise(true);
    } else {
        Hub::RequestLobbyTransition.Raise();
    }
}

void WinScreen::OnIslandsToggled(bool open) {
    if (open) return;
    Hub::ToggleIslandsMeta.RemoveAll(this);
    if (openMap) {
        openMap = false;
        Hub::MapJumpToGuard.Raise();
    } else {
        Hub::RequestLobbyTransition.Raise();
    }
}

}  // namespace ui
