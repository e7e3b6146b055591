/*
 * Mirrors the placeholder ad network's state onto the objects of a template. Each update polls the
 * network and Follow writes the difference to the scene, while taps travel the other way as Click
 * and Close. The view keeps no ad state of its own, only what the countdown last displayed, so it
 * can be brought up to date from the network at any time.
 */
#include "platform/placeholder_ad_view.h"

#include "engine/content/builder.h"
#include "engine/content/fields.h"
#include "engine/content/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/placeholder_ads.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace platform {

PlaceholderAdView& PlaceholderAdView::Create() {
    engine::SceneObject& root = engine::Instantiate(engine::Resources::Load<engine::Template>(kTemplate));
    engine::Scenes::Keep(root);
    auto* view = root.GetComponent<PlaceholderAdView>();
    if (!view) throw engine::ContentError(kTemplate, ".", "", "the root has no PlaceholderAdView");
    return *view;
}

// All fields are required because the other methods dereference them without a null check.
void PlaceholderAdView::Describe(engine::Fields& fields) {
    fields.Required("screen", _screen);
    fields.Required("card", _card);
    fields.Required("kind", _kind);
    fields.Required("countdown", _countdown);
    fields.Required("progress", _progress);
    fields.Required("note", _note);
    fields.Required("hint", _hint);
    fields.Required("close", _close);
    fields.Required("banner", _banner);
    fields.Required("bannerFace", _bannerFace);
}

void PlaceholderAdView::OnCreate() {
    _card->Clicked.Add(this, &PlaceholderAdView::OnCardClicked);
    _close->Clicked.Add(this, &PlaceholderAdView::OnCloseClicked);
    ReceiveFrames(engine::FrameCall::Update);
    // Follows at once, so that the view matches the network before its first update instead of
    // showing the template's own state.
    if (PlaceholderAdNetwork* network = Network()) Follow(*network);
}

// Looked up at each use and not stored, since another network may be installed at any time; the
// cast then gives null.
PlaceholderAdNetwork* PlaceholderAdView::Network() {
    return dynamic_cast<PlaceholderAdNetwork*>(&AdNetwork::Current());
}

void PlaceholderAdView::OnUpdate(float) {
    if (PlaceholderAdNetwork* network = Network()) {
        Follow(*network);
    } else {
        _screen->SetActive(false);
        _banner->Owner().SetActive(false);
    }
}

void PlaceholderAdView::OnCardClicked() {
    if (PlaceholderAdNetwork* network = Network()) network->Click();
}

void PlaceholderAdView::OnCloseClicked() {
    if (PlaceholderAdNetwork* network = Network()) {
        network->Close();
        // Shows the result of Close in the same call, without waiting for the next update.
        Follow(*network);
    }
}

void PlaceholderAdView::Follow(const PlaceholderAdNetwork& network) {
    const AdScreen& screen = network.Screen();
    if (_screen->ActiveSelf() != screen.showing) _screen->SetActive(screen.showing);
    if (screen.showing) {
        bool rewarded = screen.format == AdFormat::Rewarded;
        bool done = screen.secondsLeft <= 0;
        // Rounded up, so 4.2 seconds left reads 5, and 0.3 still reads 1 until the countdown is
        // done.
        SetCountdown(static_cast<int>(std::ceil(screen.secondsLeft)), rewarded, done);
        float total = rewarded ? PlaceholderAdNetwork::kRewardedSeconds : PlaceholderAdNetwork::kInterstitialSeconds;
        // The right anchor is the elapsed share: with a quarter of the total left the fill reaches
        // 0.75 of its parent's width. The clamp holds it within the bar when secondsLeft is
        // negative or above the total.
        _progress->SetAnchorMax({std::clamp(1.0f - screen.secondsLeft / total, 0.0f, 1.0f), 1.0f});
        bool forfeits = rewarded && !screen.rewardEarned;
        if (_note->ActiveSelf() != forfeits) _note->SetActive(forfeits);
        // The hint is the note's opposite, so equal to `forfeits` means it is in the wrong state.
        // An interstitial never forfeits anything and shows the hint.
        if (_hint->ActiveSelf() == forfeits) _hint->SetActive(!forfeits);
        engine::SceneObject& close = _close->Owner();
        if (close.ActiveSelf() != screen.canClose) close.SetActive(screen.canClose);
    }

    // Outside the block above, because the banner is followed whether or not a full-screen ad is
    // up. Null means no banner is visible.
    const engine::Vec4* background = network.VisibleBannerBackground();
    engine::SceneObject& strip = _banner->Owner();
    if (strip.ActiveSelf() != (background != nullptr)) strip.SetActive(background != nullptr);
    if (background) {
        if (engine::Canvas* canvas = _banner->GetCanvas()) {
            // A canvas 1080 wide gives 168.75, rounded to 169. The size is set only when this
            // height changes, for instance after the canvas is resized, and the width stays as it
            // was.
            float height = std::round(canvas->Size().x * kBannerAspect);
            if (_banner->SizeDelta().y != height) _banner->SetSizeDelta({_banner->SizeDelta().x, height});
        }
        _bannerFace->SetColor({background->r, background->g, background->b, background->a});
    }
}

// Called on every update while an ad is up, but returns early unless the text would differ, so a
// running countdown sets it about once a second.
void PlaceholderAdView::SetCountdown(int seconds, bool rewarded, bool done) {
    int state = done ? 1 : 0;
    if (seconds == _shownSeconds && state == _shownState && rewarded == _shownRewarded) return;
    // Must run before the shown values are overwritten below. The negative state marks the first
    // call, when an interstitial would otherwise match the initial _shownRewarded and leave the
    // label unset.
    if (rewarded != _shownRewarded || _shownState < 0) _kind->SetContent(rewarded ? "Rewarded video" : "Interstitial");
    _shownSeconds = seconds;
    _shownState = state;
    _shownRewarded = rewarded;
    if (done)
        _countdown->SetContent(rewarded ? "Reward earned!" : "You can close the ad");
    else if (rewarded)
        _countdown->SetContent(fmt::format("Reward in {} s", seconds));
    else
        _countdown->SetContent(fmt::format("Close in {} s", seconds));
}

}  // namespace platform
