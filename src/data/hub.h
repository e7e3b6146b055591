#pragma once

#include "data/elements.h"
#include "data/feature.h"
#include "data/hub_event.h"
#include "data/level_meta_data.h"
#include "data/locations.h"
#include "data/rewards.h"
#include "data/service_types.h"
#include "data/skin_config.h"
#include "data/world_type.h"
#include "engine/core/math.h"

#include <cstdint>
#include <string>

namespace enemies {
class Enemy;
class Obstacle;
class InteractableObject;
}  // namespace enemies

namespace levels {
class ControlPoint;
class LevelManager;
}  // namespace levels

namespace data {

/// The game's event hub: what happened, told to whoever listens. Each event is declared once, here, and is an
/// engine::Event: handlers run in the order added, a raise sees the list as it began, and a destroyed listener's
/// handlers are skipped. Raising an event without handlers does nothing. Every list starts empty with each App.
/// Objects travel as Refs; records are copied to each handler.
struct Hub {
    static constexpr std::string_view kGroup = "";

    LONGARM_HUB_EVENT(Cleanup);
    LONGARM_HUB_EVENT(LevelStarted);
    /// The level asset.
    LONGARM_HUB_EVENT(LevelGenerationStarted, engine::Ref<LevelData>);
    /// The generated level's indices, labels, rewards, level asset and guard-level flag.
    LONGARM_HUB_EVENT(LevelGenerationCompleted, LevelMetaData);
    /// The level's progress, 0 at its reset and rising with each passed platform.
    LONGARM_HUB_EVENT(LevelProgressChanged, float);
    LONGARM_HUB_EVENT(PlayerFinished);
    LONGARM_HUB_EVENT(LevelComplete);
    LONGARM_HUB_EVENT(LevelFailed);
    LONGARM_HUB_EVENT(LoadNextLevel);
    LONGARM_HUB_EVENT(LoadLevel);
    LONGARM_HUB_EVENT(LoadCreativeLevel);
    LONGARM_HUB_EVENT(EnemyAttack);
    LONGARM_HUB_EVENT(PlayFinishAnimation);
    LONGARM_HUB_EVENT(FinishAnimationStarted);
    /// The enemy.
    LONGARM_HUB_EVENT(OnEnemyDied, engine::Ref<enemies::Enemy>);
    /// Target enemy and element condition.
    LONGARM_HUB_EVENT(EnemyConditionAdded, ConditonMessage);
    /// Target enemy and element condition.
    LONGARM_HUB_EVENT(EnemyConditionRemoved, ConditonMessage);
    /// The new current control point.
    LONGARM_HUB_EVENT(ControlPointChanged, engine::Ref<levels::ControlPoint>);
    /// The obstacle.
    LONGARM_HUB_EVENT(ObstacleDestroyed, engine::Ref<enemies::Obstacle>);
    /// The object.
    LONGARM_HUB_EVENT(InteractableObjectDestroyed, engine::Ref<enemies::InteractableObject>);
    /// The next control point.
    LONGARM_HUB_EVENT(PlatformChangeStart, engine::Ref<levels::ControlPoint>);
    /// The reached control point is the finish.
    LONGARM_HUB_EVENT(PlatformChangeEnd, bool);
    LONGARM_HUB_EVENT(FinishPlayerRotated);
    LONGARM_HUB_EVENT(FinishHandAnimationCompleted);
    /// The enemy.
    LONGARM_HUB_EVENT(BubbledEnemy, engine::Ref<enemies::Enemy>);
    /// The enemy.
    LONGARM_HUB_EVENT(StuckEnemy, engine::Ref<enemies::Enemy>);
    LONGARM_HUB_EVENT(LastEnemyPlatformCompleted);
    LONGARM_HUB_EVENT(LoadingScreenAppeared);
    LONGARM_HUB_EVENT(LoadingScreenDisappeared);
    LONGARM_HUB_EVENT(LoadingScreenBetweenLevelsAppeared);
    LONGARM_HUB_EVENT(LoadingScreenBetweenLevelsDisappeared);
    /// The level manager.
    LONGARM_HUB_EVENT(OnLevelInitialized, engine::Ref<levels::LevelManager>);
    /// Block taps.
    LONGARM_HUB_EVENT(SwitchTapLocker, bool);
    LONGARM_HUB_EVENT(Revive);
    /// Hand pair offered (first hand, second hand, levels to unlock).
    LONGARM_HUB_EVENT(BoosterPickup, Feature);
    /// The unlocked hand pair.
    LONGARM_HUB_EVENT(BoosterOwned, Feature);
    LONGARM_HUB_EVENT(CameraShake);
    LONGARM_HUB_EVENT(LongCollision);
    /// The enemy.
    LONGARM_HUB_EVENT(RirirHandEnemyPickup, engine::Ref<enemies::Enemy>);
    /// The enemy.
    LONGARM_HUB_EVENT(RirirHandEnemyDrop, engine::Ref<enemies::Enemy>);
    /// Show the hands (false in the guard scene).
    LONGARM_HUB_EVENT(SwitchPlayerHands, bool);
    LONGARM_HUB_EVENT(SkipSigmaGuardIntro);
    LONGARM_HUB_EVENT(SigmaGuardIntroStarted);
    LONGARM_HUB_EVENT(SigmaGuardIntroAnimationStart);
    LONGARM_HUB_EVENT(SigmaGuardGatesOpen);
    LONGARM_HUB_EVENT(SigmaGuardGatesOpened);
    LONGARM_HUB_EVENT(SigmaGuardOpenLocation);
    LONGARM_HUB_EVENT(SigmaGuardSceneActivated);
    /// Guard, player and payup camera poses, player and guard fields of view.
    LONGARM_HUB_EVENT(SigmaGuardSceneSetCamera, const SigmaGuardLevelData&);
    LONGARM_HUB_EVENT(SigmaGuardSceneDeactivated);
    LONGARM_HUB_EVENT(SigmaGuardCameraBlendCompleted);
    LONGARM_HUB_EVENT(SigmaGuardEndCameraBlend);
    LONGARM_HUB_EVENT(SigmaGuardSpawnCoins);
    LONGARM_HUB_EVENT(SigmaGuardDespawnCoins);
    LONGARM_HUB_EVENT(ShowMapConfetti);
    LONGARM_HUB_EVENT(HideMapConfetti);
    /// Coins gained.
    LONGARM_HUB_EVENT(CollectedCoins, int32_t);
    /// Meta currency gained.
    LONGARM_HUB_EVENT(CollectedMetaCoins, int32_t);
    LONGARM_HUB_EVENT(CountFPS);
    /// Rounded average FPS.
    LONGARM_HUB_EVENT(FPSCounted, int32_t);
    /// The island's rewards.
    LONGARM_HUB_EVENT(OnIslandCompleted, engine::Ref<Rewards>);
    LONGARM_HUB_EVENT(RewardClaimed);
    LONGARM_HUB_EVENT(NewIslandPrepared);
    LONGARM_HUB_EVENT(RefreshActiveIsland);
    LONGARM_HUB_EVENT(CheckInternetConnection);
    /// Internet available.
    LONGARM_HUB_EVENT(InternetConnectionChecked, bool);
    LONGARM_HUB_EVENT(CheckPassiveIncome);
    /// Coin income of the active island.
    LONGARM_HUB_EVENT(CheckedPassiveIncome, int64_t);
    LONGARM_HUB_EVENT(PassiveIncomeCollected);
    LONGARM_HUB_EVENT(PassiveIncomeReady);
    LONGARM_HUB_EVENT(FirstTutorialTap);
    LONGARM_HUB_EVENT(FirstTutorialGrab);
    LONGARM_HUB_EVENT(FirstTutorialThrow);
    LONGARM_HUB_EVENT(SecondTutorialTap);
    LONGARM_HUB_EVENT(FirstTutorialAttack);
    LONGARM_HUB_EVENT(FirstTutorialLevelCompleted);
    LONGARM_HUB_EVENT(TutorialComplete);
    LONGARM_HUB_EVENT(TutorialTap);
    LONGARM_HUB_EVENT(ForceTutorialComplete);
    LONGARM_HUB_EVENT(FirstTutorialHandReachedStart);
    LONGARM_HUB_EVENT(PassiveIncomeTutorialStarted);
    LONGARM_HUB_EVENT(PassiveIncomeTutorialCompleted);
    /// Tutorial step.
    LONGARM_HUB_EVENT(LaboratoryTutorialStep, int32_t);
    LONGARM_HUB_EVENT(RequestLobbyTransition);
    LONGARM_HUB_EVENT(CoinFlightComplete);
    /// Open.
    LONGARM_HUB_EVENT(ToggleLab, bool);
    /// Open.
    LONGARM_HUB_EVENT(ToggleCraftLab, bool);
    LONGARM_HUB_EVENT(WinSceenShown);
    LONGARM_HUB_EVENT(WinScreenClosed);
    LONGARM_HUB_EVENT(ScoresStageCompleted);
    LONGARM_HUB_EVENT(FailScreenClosed);
    /// The message.
    LONGARM_HUB_EVENT(ShowNotification, const std::string&);
    /// Show.
    LONGARM_HUB_EVENT(TogglePointer, bool);
    /// Level number, description, level, location and shift indexes.
    LONGARM_HUB_EVENT(ShowMissionPopup, const MissionPopupData&);
    /// The popup data.
    LONGARM_HUB_EVENT(MissionPopupPlayClicked, const MissionPopupData&);
    /// Open.
    LONGARM_HUB_EVENT(ToggleMap, bool);
    LONGARM_HUB_EVENT(PrepareRandomLevel);
    /// Open.
    LONGARM_HUB_EVENT(ToggleShop, bool);
    /// Show; every raiser passes false.
    LONGARM_HUB_EVENT(ToggleLobby, bool);
    LONGARM_HUB_EVENT(ShowPayupPopup);
    LONGARM_HUB_EVENT(MapJumpToGuard);
    /// Show.
    LONGARM_HUB_EVENT(ToggleFailScreen, bool);
    /// Meta currency to spend this step (fill interval x the island's fill speed, rounded half to even).
    LONGARM_HUB_EVENT(BuildIslandInput, int32_t);
    LONGARM_HUB_EVENT(BuildIslandInputStarted);
    LONGARM_HUB_EVENT(BuildIslandFinished);
    /// Open.
    LONGARM_HUB_EVENT(ToggleIslandsMeta, bool);
    /// Open.
    LONGARM_HUB_EVENT(TogglePassiveIncome, bool);
    /// Index of the completed building.
    LONGARM_HUB_EVENT(BuildingCompleted, int32_t);
    /// Show.
    LONGARM_HUB_EVENT(ToggleSoftCurrencyPanel, bool);
    /// Show.
    LONGARM_HUB_EVENT(ToggleMetaCurrencyPanel, bool);
    /// Side tab of the hand.
    LONGARM_HUB_EVENT(SelectRewardedHand, ETabType);
    LONGARM_HUB_EVENT(PrivacyPolicyClick);
    LONGARM_HUB_EVENT(TermsOfUseClick);
    LONGARM_HUB_EVENT(SwitchRopePhysicsOnScene, bool);
    LONGARM_HUB_EVENT(SwitchRopePhysicsOnCurrentCP, bool);
    LONGARM_HUB_EVENT(SigmaGuardIntroAnimationCompleted);
    LONGARM_HUB_EVENT(SigmaGuardApproveAnimationCompleted);
    LONGARM_HUB_EVENT(OnAllIslandsCompleted);
    LONGARM_HUB_EVENT(IntegrationsInitialized);

    /// Changes of the saved profile.
    struct Profile {
        static constexpr std::string_view kGroup = "Profile";

        /// The new coin balance.
        LONGARM_HUB_EVENT(SoftCurrencyChanged, int64_t);
        /// New balance minus old balance.
        LONGARM_HUB_EVENT(SoftCurrencyDelta, int64_t);
        /// The new balance.
        LONGARM_HUB_EVENT(MetaCurrencyChanged, int64_t);
        /// Vibration switched off.
        LONGARM_HUB_EVENT(VibroDisabled, bool);
        /// Sound switched off.
        LONGARM_HUB_EVENT(SoundDisabled, bool);
        /// Character id.
        LONGARM_HUB_EVENT(CharacterChanged, const std::string&);
        /// Hand id.
        LONGARM_HUB_EVENT(RightHandChanged, const std::string&);
        /// Hand id.
        LONGARM_HUB_EVENT(LeftHandChanged, const std::string&);
        /// Character id.
        LONGARM_HUB_EVENT(CharacterUnlocked, const std::string&);
        /// Hand id.
        LONGARM_HUB_EVENT(HandUnlocked, const std::string&);
        /// Hand id.
        LONGARM_HUB_EVENT(AdditionalHandOpened, const std::string&);
        LONGARM_HUB_EVENT(AdditionalHandUpdated);
        /// Hand id.
        LONGARM_HUB_EVENT(FullHandUnlocked, const std::string&);
        /// Entity id and skin id.
        LONGARM_HUB_EVENT(SelectedSkinChanged, SkinSelectionData);
    };

    /// The rate-us screen.
    struct RateUs {
        static constexpr std::string_view kGroup = "RateUs";

        /// Called-from-settings, transition-to-lobby and open-guard-map flags.
        LONGARM_HUB_EVENT(ShowRateUs, RateUsRequest);
        LONGARM_HUB_EVENT(HideRateUs);
        LONGARM_HUB_EVENT(ShownRateUs);
    };

    /// Tracking requests for the analytics controller.
    struct Analytics {
        static constexpr std::string_view kGroup = "Analytics";

        /// The chosen rating, 1-5.
        LONGARM_HUB_EVENT(TrackRateUs, RateUsTrackData);
        LONGARM_HUB_EVENT(TrackShowInsterstitial);
        LONGARM_HUB_EVENT(TrackShowBanner);
        LONGARM_HUB_EVENT(TrackFastHandUnlock);
        /// Analytics id of the hand.
        LONGARM_HUB_EVENT(TrackRVHandUnlock, const std::string&);
        LONGARM_HUB_EVENT(TrackRVExtraCoins);
        LONGARM_HUB_EVENT(TrackRVOpenSkinLab);
        LONGARM_HUB_EVENT(TrackRVMergeHands);
        LONGARM_HUB_EVENT(TrackRVNextLevel);
        LONGARM_HUB_EVENT(TrackRVRevive);
        LONGARM_HUB_EVENT(TrackRVBoosterHands);
        LONGARM_HUB_EVENT(TrackShootStretch);
        LONGARM_HUB_EVENT(TrackShootRirir);
        /// Analytics id of the character.
        LONGARM_HUB_EVENT(TrackRVSkin, const std::string&);
        /// Analytics id of the crafted hand.
        LONGARM_HUB_EVENT(TrackRVLab, const std::string&);
        /// Analytics id of the additional hand.
        LONGARM_HUB_EVENT(TrackRVHandAdd, const std::string&);
        LONGARM_HUB_EVENT(OnAdWatched);
        /// Step, 1-based.
        LONGARM_HUB_EVENT(MapTutorialStep, int32_t);
        LONGARM_HUB_EVENT(MapTutorialStepPlay);
        /// Int32 level number, int32 control point number, both 1-based.
        LONGARM_HUB_EVENT(LevelEnterCP, int32_t, int32_t);
        /// Int32 level number, int32 control point number.
        LONGARM_HUB_EVENT(LevelWinCP, int32_t, int32_t);
        /// Int32 level number, int32 control point number.
        LONGARM_HUB_EVENT(LevelLoseCP, int32_t, int32_t);
        /// Int32 level number, int32 control point number, int32 average FPS.
        LONGARM_HUB_EVENT(LevelFpsCP, int32_t, int32_t, int32_t);
        /// Island number (active island index + loop number x island count + 1).
        LONGARM_HUB_EVENT(MetaIslandStarted, int32_t);
        /// Island number, counted as for MetaIslandStarted.
        LONGARM_HUB_EVENT(MetaIslandPassed, int32_t);
        LONGARM_HUB_EVENT(PassiveIncomePushTapped);
        LONGARM_HUB_EVENT(PassiveIncomePushCollected);
        LONGARM_HUB_EVENT(MetaIslandTutorialStart);
        LONGARM_HUB_EVENT(MetaIslandTutorialEnd);
        /// Step (1 build stage shown, 2 build stage completed).
        LONGARM_HUB_EVENT(MetaIslandTutorialStep, int32_t);
        /// Step.
        LONGARM_HUB_EVENT(PassiveIncomeTutorialStep, int32_t);
        LONGARM_HUB_EVENT(TrackShowRewarded, RVTrackData);
        LONGARM_HUB_EVENT(TrackCompleteRewarded, RVTrackData);
    };

    /// Requests to the ads controller.
    struct Ads {
        static constexpr std::string_view kGroup = "Ads";

        /// The requester (its ShowReason names the placement; it gets rewarded, closed and show-failed callbacks).
        LONGARM_HUB_EVENT(ShowRewardedVideo, engine::Ref<IRewardedVideoListener>);
        /// The requester (gets closed and show-failed callbacks).
        LONGARM_HUB_EVENT(ShowInterstitial, engine::Ref<IInterstitialListener>);
        LONGARM_HUB_EVENT(ShownInterstitial);
        LONGARM_HUB_EVENT(ShowBanner);
        LONGARM_HUB_EVENT(HideBanner);
    };

    /// Debug options, and one gameplay notice kept here.
    struct Cheats {
        static constexpr std::string_view kGroup = "Cheats";

        LONGARM_HUB_EVENT(ForceRefreshSoftCurrency);
        LONGARM_HUB_EVENT(ForceRefreshMetaCurrency);
        LONGARM_HUB_EVENT(ForceMapTutorialCompleted);
        LONGARM_HUB_EVENT(ForceWinLevel);
        /// The world.
        LONGARM_HUB_EVENT(OpenWorld, EWorldType);
        /// The world.
        LONGARM_HUB_EVENT(CloseWorld, EWorldType);
        /// Location index, 0-based.
        LONGARM_HUB_EVENT(PassLocation, int32_t);
        /// Location index, 0-based.
        LONGARM_HUB_EVENT(LockLocation, int32_t);
        /// Location index, 0-based.
        LONGARM_HUB_EVENT(PurchaseLocation, int32_t);
        /// Location index, 0-based.
        LONGARM_HUB_EVENT(RemovePurchasedLocation, int32_t);
        /// World of the location being played.
        LONGARM_HUB_EVENT(WorldLevelStarted, EWorldType);
        LONGARM_HUB_EVENT(UnlockAllLevels);
        /// Int32 location index (0-based), int32 number of passed levels.
        LONGARM_HUB_EVENT(OpenLevels, int32_t, int32_t);
        LONGARM_HUB_EVENT(SkipCollectTimer);
        LONGARM_HUB_EVENT(ResetCollectTimer);
        LONGARM_HUB_EVENT(IncreaseMinTimer);
        LONGARM_HUB_EVENT(DecreaseMinTimer);
        LONGARM_HUB_EVENT(ApplyActiveRopeConfigSettings);
        /// 3D vector (three floats): new grab-area size.
        LONGARM_HUB_EVENT(ResizeGrabArea, engine::Vec3);
    };

    /// Start-up of the gaming services.
    struct GamingServices {
        static constexpr std::string_view kGroup = "GamingServices";

        LONGARM_HUB_EVENT(ServicesInitialized);
        LONGARM_HUB_EVENT(ServicesFailedInitialize);
    };

    /// Local notifications.
    struct LocalNotifications {
        static constexpr std::string_view kGroup = "LocalNotifications";

        /// Kind of notification (PassiveIncome).
        LONGARM_HUB_EVENT(CreateNotification, ENotificationType);
        LONGARM_HUB_EVENT(CancelNotification, ENotificationType);
    };

    /// Remote configuration.
    struct RemoteConfig {
        static constexpr std::string_view kGroup = "RemoteConfig";

        LONGARM_HUB_EVENT(RemoteConfigFetched);
    };
};

}  // namespace data
