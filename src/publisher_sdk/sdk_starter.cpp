/*
 * Runs the start-up sequence: an intro plays while the game scene loads behind it, then the SDK
 * root is switched on and the game scene may take over. SDKStarter controls the order, holding the
 * loaded scene back until its routine has finished with the SDK. The intro animation runs on its
 * own routines and does not signal SDKStarter, so the two agree only through their timings. The
 * attribution, social and statistics components each check their own settings switch before they
 * start a service.
 */
#include "publisher_sdk/sdk_starter.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/core/time.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "foundation/extensions.h"
#include "platform/analytics.h"
#include "platform/game_stats_object.h"
#include "publisher_sdk/velk_sdk_settings.h"

#include <algorithm>

namespace publisher_sdk {
namespace {

const bool kResets = engine::OnAppReset(&SDKStarter::Reset);

float Smooth(float x) {
    return x * x * (3 - 2 * x);
}

}  // namespace

void SDKStarter::Describe(engine::Fields& fields) {
    fields.Required("velkSDK", _velkSDK);
    fields.Required("intro", _intro);
    bool enabled = Enabled();
    fields.Optional("enabled", enabled);
    // The enabled state is described through a local copy, so it is applied to the component only
    // when fields are being read.
    if (fields.IsReading()) SetEnabled(enabled);
}

void SDKStarter::OnStart() {
    if (_intro) foundation::Extensions::Hide(*_intro);
    if (static_cast<int>(engine::Scenes::BuildList().size()) > kGameSceneIndex) {
        _asyncOperation = engine::Scenes::LoadAsync(kGameSceneIndex);
        // Holds the loaded scene back, so a fast load cannot cut the intro short. Starter gives
        // the permission at its end.
        _asyncOperation->SetAllowActivation(false);
    } else {
        engine::Log::Warning("SDKStarter '{}': the build has no game scene; the first scene stays", Owner().Path());
    }
    Start(Starter());
}

engine::Routine SDKStarter::Starter() {
    if (_intro) foundation::Extensions::Show(*_intro);
    // This wait and the next add up to the 4 s for which the intro stays up, with the tracking
    // request half a second in.
    co_await engine::Seconds(0.5);
    RequestATT();
    co_await engine::Seconds(3.5);
    // Must come before the activation below: the SDK root lives in the first scene and has to be
    // kept before that scene is replaced.
    InitializeVelkSDK();
    if (_intro) foundation::Extensions::Hide(*_intro);
    if (_asyncOperation) _asyncOperation->SetAllowActivation(true);
}

void SDKStarter::RequestATT() {
    // Tracking authorisation is asked for on other platforms only; here the answer is always "not needed".
}

void SDKStarter::InitializeVelkSDK() {
    engine::SceneObject* root = _velkSDK.TryGet();
    if (!root) {
        engine::Log::Error("SDKStarter '{}': the SDK root is gone", Owner().Path());
        // _sdkStarted stays false here, but Starter carries on and still lets the game scene in.
        return;
    }
    // Only an object without a parent is handed to Keep. A nested root depends on what happens to
    // its parent.
    if (!root->Parent()) engine::Scenes::Keep(*root);
    root->SetActive(true);
    _sdkStarted = true;
}

void IntroAnimationController::Describe(engine::Fields& fields) {
    fields.Optional("cards", _cards);
    fields.Required("logo", _logo);
    fields.Optional("studioLogo", _studioLogo);
    fields.Optional("cardMoveDuration", _cardMoveDuration);
    fields.Optional("cardMoveDelay", _cardMoveDelay);
    fields.Optional("logoAppearenceDuration", _logoAppearenceDuration);
    fields.Optional("eyeBlink", _eyeBlink);
}

void IntroAnimationController::OnStart() {
    Start(StartIntroAnimation());
}

engine::Routine IntroAnimationController::StartIntroAnimation() {
    engine::Application::SetTargetFrameRate(120);
    engine::Image& logo = *_logo;
    foundation::Extensions::Hide(logo);
    if (auto* rect = logo.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, -20});
    if (_studioLogo) foundation::Extensions::Hide(*_studioLogo);
    // Cards are parked far from their targets before the first wait, so none shows at its final
    // place early.
    for (const auto& card : _cards)
        if (card) card->SetAnchoredPosition({0, -2000});
    float step = 0;
    float delay = _cardMoveDelay;
    for (const auto& card : _cards) {
        // Started and not awaited, so the slides overlap. Targets step down by 40: 0, -40, -80 and
        // so on.
        Start(MoveCard(card, {0, -step}, _cardMoveDuration));
        step += 40;
        // The pause shrinks before it is used. From the default 0.25 the waits are 0.21, 0.17,
        // 0.13, 0.09, 0.05 and 0.01 s, and from the seventh card on it is one frame.
        delay -= 0.04f;
        if (delay > 0)
            co_await engine::Seconds(delay);
        else
            co_await engine::NextFrame();
    }
    co_await engine::Seconds(0.25);
    foundation::Extensions::Show(*_logo);
    engine::Color color = _logo->Color();
    // Made transparent first, because UnFadeLogoColor sets its first alpha only after a frame has
    // passed.
    color.a = 0;
    _logo->SetColor(color);
    // The rise from -20 and the fade below run side by side over the same duration.
    if (auto* rect = _logo->GetComponent<engine::RectTransform>())
        Start(MoveCard(rect, {0, 0}, _logoAppearenceDuration));
    Start(UnFadeLogoColor(_logo));
    const VelkSDKSettings& settings = VelkSDKSettings::Load();
    // Needs the setting, the image in the scene and a sprite. The image then takes the sprite's
    // size, so logos of other proportions are not stretched.
    if (settings.StudioLogo && _studioLogo && settings.studioLogoSprite) {
        _studioLogo->SetSprite(settings.studioLogoSprite.TryGet());
        if (auto* rect = _studioLogo->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta(settings.studioLogoSprite->Size());
        Start(UnFadeLogoColor(_studioLogo));
    }
}

engine::Routine IntroAnimationController::MoveCard(engine::Ref<engine::RectTransform> rectTransform,
                                                   engine::Vec2 targetPosition, float duration) {
    // The reference is taken by value and may be empty, as with an unset card; the routine then
    // ends at once.
    if (!rectTransform) co_return;
    engine::Vec2 start = rectTransform->AnchoredPosition();
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame();
        // Tested again after each wait, since the object can be destroyed between frames.
        if (!rectTransform) co_return;
        elapsed += engine::Time::Delta();
        float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Eased twice for a sharper start and stop: a quarter of the way through, 0.25 becomes
        // 0.156 and then about 0.066 of the distance.
        float e = Smooth(Smooth(t));
        rectTransform->SetAnchoredPosition(start + (targetPosition - start) * e);
    }
    // Lands exactly on the target. It is also the whole move when the duration is zero, as the
    // loop and its division are then skipped.
    rectTransform->SetAnchoredPosition(targetPosition);
}

engine::Routine IntroAnimationController::UnFadeLogoColor(engine::Ref<engine::Image> logo) {
    if (!logo) co_return;
    foundation::Extensions::Show(*logo);
    float elapsed = 0;
    while (elapsed < _logoAppearenceDuration) {
        co_await engine::NextFrame();
        if (!logo) co_return;
        elapsed += engine::Time::Delta();
        // The colour is read afresh each frame and only its alpha replaced, so a tint set
        // meanwhile is kept.
        engine::Color color = logo->Color();
        color.a = std::clamp(elapsed / _logoAppearenceDuration, 0.0f, 1.0f);
        logo->SetColor(color);
    }
    // Reached at the end of each logo's fade, so the first one to finish shows it.
    if (_eyeBlink) foundation::Extensions::Show(*_eyeBlink);
    co_await engine::Seconds(0.5);
}

void AttributionStarter::OnCreate() {
    const VelkSDKSettings& settings = VelkSDKSettings::Load();
    if (settings.AttributionBasic) platform::Attribution::Current().Start(settings.attributionToken);
}

void SocialSdkManager::OnCreate() {
    if (!VelkSDKSettings::Load().SocialSdk) {
        engine::Lifecycle::QueueDestroy(*this);
        return;
    }
    platform::SocialEvents& social = platform::SocialEvents::Current();
    // The social service can outlive this component. If it is already initialised, only the
    // activation is reported and no new callbacks are registered.
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The service keeps these callbacks, so they hold a reference to test and do nothing once the
    // component is gone.
    engine::Ref<SocialSdkManager> self(this);
    social.Initialize(
        [self] {
            if (SocialSdkManager* manager = self.TryGet()) manager->InitCallback();
        },
        [self](bool isGameShown) {
            if (SocialSdkManager* manager = self.TryGet()) manager->OnHideGame(isGameShown);
        });
}

void SocialSdkManager::InitCallback() {
    platform::SocialEvents& social = platform::SocialEvents::Current();
    // Being called back is not taken as success; the service's own state decides.
    if (social.IsInitialized())
        social.ActivateApp();
    else
        engine::Log::Warning("The social SDK failed to initialise");
}

void SocialSdkManager::OnHideGame(bool isGameShown) {
    // Scale 0 stops everything that counts scaled time, the intro's waits included. Coming back
    // sets 1, not the scale from before.
    engine::Time::SetScale(isGameShown ? 1.0f : 0.0f);
}

void GameStatsManager::OnStart() {
    if (!VelkSDKSettings::Load().GameStats) {
        engine::Lifecycle::QueueDestroy(*this);
        return;
    }
    // The object comes first, so it exists under its expected name when the service starts.
    PrepareServiceObject();
    // Tracking authorisation is asked for on other platforms only: here the service starts at once.
    InitializeService();
}

platform::GameStatsObject& GameStatsManager::PrepareServiceObject() {
    for (size_t i = 0; i < engine::Scenes::Count(); ++i)
        if (auto* found = engine::Scenes::At(i).FindComponent<platform::GameStatsObject>(true)) {
            // Renamed even if it was authored under another name, because the service knows its
            // object by this one.
            found->Owner().SetName(platform::GameStatsObject::kObjectName);
            return *found;
        }
    engine::SceneObject& created =
        engine::SceneObject::Create(platform::GameStatsObject::kObjectName, engine::Scenes::Active());
    auto& added = created.AddComponent<platform::GameStatsObject>();
    created.SetActive(true);
    return added;
}

void GameStatsManager::InitializeService() {
    platform::GameStats& stats = platform::GameStats::Current();
    // The guard lets OnStart and the four authorisation answers all call this without starting the
    // service twice.
    if (!stats.IsInitialized()) stats.Initialize();
}

void GameStatsManager::GameStatsATTListenerNotDetermined() {
    InitializeService();
}

void GameStatsManager::GameStatsATTListenerRestricted() {
    InitializeService();
}

void GameStatsManager::GameStatsATTListenerDenied() {
    InitializeService();
}

void GameStatsManager::GameStatsATTListenerAuthorized() {
    InitializeService();
}

}  // namespace publisher_sdk
