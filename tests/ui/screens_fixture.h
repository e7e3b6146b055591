#pragma once

#include "data/hub.h"
#include "data/player_profile.h"
#include "data/rewards.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_query.h"
#include "levels/stats_tracker.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace ui_testing {

/// How the stand-in for the ad service answers a rewarded video. `Later` keeps the video playing until the test ends
/// it with `EndVideo`.
enum class VideoAnswer { Watched, ClosedEarly, Fails, Later };

/// The game's screens from their real content and the level's coin tracker, over a hub that the test drives as the
/// level flow would, with a stand-in for the ad service and the rate-us screen. Taps go through the real hit test.
template <class Base>
class ScreensFixtureOf : public Base {
protected:
    explicit ScreensFixtureOf(engine::Vec2 screen = {540, 960}) : Base(screen) {
        std::error_code error;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        std::filesystem::path content = engine::Resources::FindRoot(exe.parent_path());
        for (const char* part : {"sprites", "templates", "config", "sounds", "models"})
            std::filesystem::copy(
                content / part, this->folder.Path() / part,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
        using data::Hub;
        Hub::Ads::ShowRewardedVideo.Listen(this, [this](engine::Ref<data::IRewardedVideoListener> listener) {
            ++videosAsked;
            switch (videoAnswer) {
                case VideoAnswer::Watched:
                    listener->RewardedVideoAdRewardedEvent();
                    listener->RewardedVideoAdClosedEvent();
                    break;
                case VideoAnswer::ClosedEarly: listener->RewardedVideoAdClosedEvent(); break;
                case VideoAnswer::Fails:
                    Hub::ShowNotification.Raise(std::string("No video available!\r\nPlease try again later"));
                    listener->RewardedVideoAdShowFailedEvent();
                    break;
                case VideoAnswer::Later: playingVideo = listener; break;
            }
        });
        Hub::Ads::ShowInterstitial.Listen(this, [this](engine::Ref<data::IInterstitialListener> listener) {
            ++interstitialsAsked;
            listener->InterstitialAdClosedEvent();
        });
        Hub::RateUs::ShowRateUs.Listen(this, [](data::RateUsRequest request) {
            if (!request.IsCalledFromSettings) Hub::RateUs::HideRateUs.Raise();
        });
        Hub::SwitchTapLocker.Listen(this, [this](bool on) { tapLocked = on; });
        Hub::RequestLobbyTransition.Listen(this, [this] { ++lobbyTransitions; });
        Hub::ScoresStageCompleted.Listen(this, [this] { ++scoresCompleted; });
        Hub::FailScreenClosed.Listen(this, [this] { ++failClosed; });
        Hub::Revive.Listen(this, [this] { ++revives; });
        Hub::LoadNextLevel.Listen(this, [this] { ++nextLevels; });
        Hub::ToggleShop.Listen(this, [this](bool open) { shopOpen = open; });

        engine::SceneObject& stats = engine::SceneObject::Create("Stats", this->scene);
        stats.AddComponent<levels::StatsTracker>();
        engine::Instantiate(engine::Resources::Load<engine::Template>("templates/ui/game_screens"));
        this->Frame();
    }

    /// A level announced as generated, then started, with `coins` collected in it.
    void StartLevel(int32_t world = 0, int32_t worldLevel = 0, int32_t visual = 0, int32_t coins = 0,
                    data::Rewards* rewards = nullptr) {
        data::LevelMetaData meta;
        meta.Rewards = rewards;
        meta.WorldIndex = world;
        meta.WorldLevelIndex = worldLevel;
        meta.VisualLevelIndex = visual;
        data::Hub::LevelGenerationStarted.Raise(engine::Ref<data::LevelData>());
        data::Hub::LevelGenerationCompleted.Raise(meta);
        this->Frame();
        data::Hub::LevelStarted.Raise();
        if (coins > 0) data::Hub::CollectedCoins.Raise(coins);
        this->Frame();
    }
    /// Ends the video that is playing: watched to its end, or closed early.
    void EndVideo(bool watched) {
        engine::Ref<data::IRewardedVideoListener> listener = playingVideo;
        playingVideo = engine::Ref<data::IRewardedVideoListener>();
        ASSERT_TRUE(listener.TryGet()) << "no video is playing";
        if (watched) listener->RewardedVideoAdRewardedEvent();
        listener->RewardedVideoAdClosedEvent();
        this->Frame();
    }
    /// Seconds of frames at 60 a second.
    void Wait(double seconds) { this->Frame(static_cast<int>(seconds * 60 + 0.5)); }

    /// Taps the shown object whose path ends with `name`, through the real hit test; fails the test when a tap
    /// cannot reach it.
    void TapOn(const std::string& name) {
        engine::UiQuery::Tap tap = engine::UiQuery::FindTap(name);
        ASSERT_TRUE(tap.error.empty()) << tap.error;
        engine::Input::QueuePress(7, tap.point);
        this->Frame();
        engine::Input::QueueRelease(7);
        this->Frame();
    }
    bool Reachable(const std::string& name) const {
        std::vector<std::string> buttons = engine::UiQuery::ReachableButtons();
        return std::any_of(buttons.begin(), buttons.end(), [&](const std::string& button) {
            return button == name || (button.size() > name.size() &&
                                      button.compare(button.size() - name.size(), name.size(), name) == 0 &&
                                      button[button.size() - name.size() - 1] == '/');
        });
    }
    bool Shows(const std::string& text) const {
        std::vector<std::string> texts = engine::UiQuery::VisibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    /// An object of the screens by its path below their root.
    engine::SceneObject& At(const std::string& path) const {
        engine::SceneObject* found = this->scene.Find("GameScreens/" + path);
        if (!found) throw std::runtime_error("no object GameScreens/" + path);
        return *found;
    }
    template <class T>
    T& Component(const std::string& path) const {
        engine::SceneObject& object = At(path);
        T* found = object.GetComponent<T>();
        if (!found) throw std::runtime_error("no component on " + path);
        return *found;
    }
    std::string TextAt(const std::string& path) const { return Component<engine::Text>(path).Content(); }

    VideoAnswer videoAnswer = VideoAnswer::Watched;
    engine::Ref<data::IRewardedVideoListener> playingVideo;
    int videosAsked = 0, interstitialsAsked = 0, lobbyTransitions = 0, scoresCompleted = 0, failClosed = 0, revives = 0,
        nextLevels = 0;
    bool tapLocked = false, shopOpen = false;
};

using ScreensFixture = ScreensFixtureOf<UiFixture>;

}  // namespace ui_testing
