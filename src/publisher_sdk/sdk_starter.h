#pragma once

#include "engine/content/fields.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class SceneOperation;
}  // namespace engine

namespace platform {
class GameStatsObject;
}

namespace publisher_sdk {

/// Starts the rest of the publisher SDK once consent is settled; authored disabled, and enabled by the consent
/// controller. It loads the game scene (build index 1) behind the intro, asks for tracking authorisation, switches
/// on the SDK root (kept across loads from then on) and lets the game scene replace the first scene. The intro is on
/// screen for at least 4 s of scaled time. Without a second scene in the build the first scene stays.
class SDKStarter final : public engine::Component {
public:
    static constexpr int kGameSceneIndex = 1;

    void Describe(engine::Fields& fields) override;

    /// The routine of the start-up, after the game scene's load has begun.
    engine::Routine Starter();
    void InitializeVelkSDK();
    static void RequestATT();
    /// The start-up has switched on the SDK root.
    static bool IsSdkStarted() { return _sdkStarted; }
    static void Reset() { _sdkStarted = false; }

private:
    void OnStart() override;

    engine::Ref<engine::SceneObject> _velkSDK;  ///< the SDK root, inactive in the first scene
    engine::Ref<engine::SceneObject> _intro;
    std::shared_ptr<engine::SceneOperation> _asyncOperation;
    static inline bool _sdkStarted = false;
};

/// The intro: cards slide up one after another, then the logo rises and fades in, with the studio logo beside it
/// when the settings ask for it. Seconds of scaled time.
class IntroAnimationController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    engine::Routine StartIntroAnimation();
    engine::Routine MoveCard(engine::Ref<engine::RectTransform> rectTransform, engine::Vec2 targetPosition,
                             float duration);
    engine::Routine UnFadeLogoColor(engine::Ref<engine::Image> logo);

private:
    void OnStart() override;

    std::vector<engine::Ref<engine::RectTransform>> _cards;
    engine::Ref<engine::Image> _logo;
    engine::Ref<engine::Image> _studioLogo;
    float _cardMoveDuration = 0.5f;
    float _cardMoveDelay = 0.25f;
    float _logoAppearenceDuration = 1;
    engine::Ref<engine::SceneObject> _eyeBlink;
};

/// Starts the attribution service with the app's token, when the settings use it.
class AttributionStarter final : public engine::Component {
public:
    void Describe(engine::Fields&) override {}

private:
    void OnCreate() override;
};

/// Starts the social network's SDK when the settings use it; its own screens stop the game while they hide it.
class SocialSdkManager final : public engine::Component {
public:
    void Describe(engine::Fields&) override {}
    void InitCallback();
    void OnHideGame(bool isGameShown);

private:
    void OnCreate() override;
};

/// Starts the game-statistics service when the settings use it, first giving the service its object in the scene:
/// the one there is, under the name the service knows, or a new one.
class GameStatsManager final : public engine::Component {
public:
    void Describe(engine::Fields&) override {}
    /// The answers of the tracking-authorisation request: whatever the player chose, the service starts.
    void GameStatsATTListenerNotDetermined();
    void GameStatsATTListenerRestricted();
    void GameStatsATTListenerDenied();
    void GameStatsATTListenerAuthorized();

    /// The service's object: the first found in any loaded scene, renamed, else a new one.
    static platform::GameStatsObject& PrepareServiceObject();

private:
    void OnStart() override;
    void InitializeService();
};

}  // namespace publisher_sdk
