#pragma once

#include "engine/content/fields.h"

#include <cstdint>

// Types that the screens, the meta game and the game services hand to the hub and the profile.

namespace data {

/// A side tab of the laboratory.
enum class ETabType : int32_t { None = 0, Left = 1, Right = 2 };

/// What kind of hand a hand configuration describes.
enum class HandProperty : int32_t { Stretch = 0, Ririr = 1 };

/// The form in which an aimed hand was unlocked on one side.
enum class RirirHandType : int32_t { Default = 0, Additional = 1 };

/// A request to show the rate-us screen.
struct RateUsRequest {
    bool IsCalledFromSettings = false;
    bool ShouldTransitionToLobby = false;
    bool OpenSigmaGuardMap = false;

    void Describe(engine::Fields& fields) {
        fields.Optional("IsCalledFromSettings", IsCalledFromSettings);
        fields.Optional("ShouldTransitionToLobby", ShouldTransitionToLobby);
        fields.Optional("OpenSigmaGuardMap", OpenSigmaGuardMap);
    }
};

/// The rating the player chose, 1 to 5.
struct RateUsTrackData {
    int32_t RateResult = 0;

    void Describe(engine::Fields& fields) { fields.Optional("RateResult", RateResult); }
};

/// The placements of rewarded videos.
enum class RVShowReason : int32_t {
    None = 0,
    FeatureUnlock = 1,
    RewardMultiplier = 2,
    CraftHand = 3,
    CharacterUnlock = 4,
    HandUnlock = 5,
    AdditionalHandUnlock = 6,
    NextLevel = 7,
    Revive = 8,
    SigmaGuardPayup = 9,
    Booster = 10,
    HandOffer = 11,
    CharacterOffer = 12,
    ShopCoins = 13,
};

struct RVTrackData {
    RVShowReason ShowReason = RVShowReason::None;

    void Describe(engine::Fields& fields) { fields.Optional("ShowReason", ShowReason); }
};

/// Whoever asks for a rewarded video, and hears how it went.
class IRewardedVideoListener {
public:
    virtual ~IRewardedVideoListener() = default;
    virtual RVShowReason ShowReason() const = 0;
    virtual void RewardedVideoAdClosedEvent() = 0;
    virtual void RewardedVideoAdRewardedEvent() = 0;
    virtual void RewardedVideoAdShowFailedEvent() = 0;
};

/// Whoever asks for an interstitial, and hears how it went. When none plays, the listener hears "closed" at once.
class IInterstitialListener {
public:
    virtual ~IInterstitialListener() = default;
    virtual void InterstitialAdClosedEvent() = 0;
    virtual void InterstitialAdShowFailedEvent() = 0;
};

/// Kinds of local notification.
enum class ENotificationType : int32_t { None = 0, PassiveIncome = 1 };

}  // namespace data

LONGARM_ENUM(data::ETabType, "None", "Left", "Right");
LONGARM_ENUM(data::HandProperty, "Stretch", "Ririr");
LONGARM_ENUM(data::RirirHandType, "Default", "Additional");
LONGARM_ENUM(data::RVShowReason, "None", "FeatureUnlock", "RewardMultiplier", "CraftHand", "CharacterUnlock",
             "HandUnlock", "AdditionalHandUnlock", "NextLevel", "Revive", "SigmaGuardPayup", "Booster", "HandOffer",
             "CharacterOffer", "ShopCoins");
LONGARM_ENUM(data::ENotificationType, "None", "PassiveIncome");
