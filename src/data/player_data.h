#pragma once

#include "data/craft.h"
#include "data/saved_collections.h"
#include "data/service_types.h"
#include "data/skin_config.h"
#include "engine/content/fields.h"
#include "engine/core/time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace data {

/// The rate-us answer.
struct RateUsData {
    bool RateUsDeniedCompletely = false;  ///< The player refused to rate for good.
    int32_t RateValue = 0;                ///< The chosen star's index + 1; 0 before any rating.

    void Describe(engine::Fields& fields) {
        fields.Optional("RateUsDeniedCompletely", RateUsDeniedCompletely);
        fields.Optional("RateValue", RateValue);
    }
};

/// The hand pair being unlocked and its progress.
struct FeatureData {
    int32_t Index = 0;     ///< Position in the feature list.
    int32_t Progress = 0;  ///< 0 to 100.

    void Describe(engine::Fields& fields) {
        fields.Optional("Index", Index);
        fields.Optional("Progress", Progress);
    }
};

struct LevelTrackData {
    int32_t Index = 0;
    int32_t PassesCount = 0;

    void Describe(engine::Fields& fields) {
        fields.Optional("Index", Index);
        fields.Optional("PassesCount", PassesCount);
    }
};

/// A key and a value; as a member of a pair set it is a saved object of its own, found by key.
template <class TKey, class TValue>
struct CustomDictionary {
    TKey Key{};
    TValue Value{};

    void Describe(engine::Fields& fields) {
        fields.Optional("Key", Key);
        fields.Optional("Value", Value);
    }
};

using HandTypePair = CustomDictionary<std::string, RirirHandType>;

/// Pairs kept as objects of their own, so that a pair found by key stays the saved one until it is removed.
/// Two pairs with the same key may stand side by side.
class HandTypePairs {
public:
    HandTypePairs() = default;
    HandTypePairs(const HandTypePairs& other) { *this = other; }
    HandTypePairs& operator=(const HandTypePairs& other);
    HandTypePairs(HandTypePairs&&) = default;
    HandTypePairs& operator=(HandTypePairs&&) = default;

    HandTypePair& Add(std::string key, RirirHandType value);
    /// Removes that very pair; false when it is not in the set.
    bool Remove(const HandTypePair* pair);
    /// The first pair with that key, or null.
    HandTypePair* Find(const std::string& key) const;
    size_t Count() const { return _pairs.size(); }
    bool Empty() const { return _pairs.empty(); }
    void Clear() { _pairs.clear(); }
    const HandTypePair& At(size_t index) const { return *_pairs.at(index); }

    void Describe(engine::Fields& fields);

private:
    std::vector<std::unique_ptr<HandTypePair>> _pairs;
};

/// Build progress of one island, copied by value: whoever changes it writes the copy back into the profile.
struct IslandBuilder {
    static constexpr float FULL_PROGRESS = 100;
    int32_t totalBuildings = 0;
    int32_t currentBuilding = 0;
    float buildProgress = 0;
    float buildingProgressStep = 0;

    IslandBuilder() = default;
    IslandBuilder(int32_t totalBuildings_, int32_t currentBuilding_, float buildProgress_, float step)
        : totalBuildings(totalBuildings_),
          currentBuilding(currentBuilding_),
          buildProgress(buildProgress_),
          buildingProgressStep(step) {}
    explicit IslandBuilder(int32_t buildings)
        : totalBuildings(buildings), buildingProgressStep(buildings > 0 ? 1.0f / static_cast<float>(buildings) : 0) {}

    int32_t TotalBuildings() const { return totalBuildings; }
    int32_t CurrentBuilding() const { return currentBuilding; }
    float BuildProgress() const { return buildProgress; }
    bool IslandCompleted() const { return totalBuildings == currentBuilding; }
    /// Percent of the current building: progress x 1000 rounded half to even, then divided by 10.
    int32_t BuildProgressInt() const;
    /// The whole island's progress, 0 to 1.
    float TotalProgress() const {
        return buildingProgressStep * static_cast<float>(currentBuilding) + buildingProgressStep * buildProgress;
    }
    /// The meta currency still to spend on the current building of price `totalPrice`.
    int32_t GetPriceLeft(int32_t totalPrice) const;
    float GetPayedPrice(int32_t totalPrice) const { return buildProgress * static_cast<float>(totalPrice); }
    float CountDeltaProgress(int32_t deltaPrice, int32_t totalPrice) const {
        return static_cast<float>(deltaPrice) / static_cast<float>(totalPrice);
    }
    void ResetProgress() {
        currentBuilding = 0;
        buildProgress = 0;
    }
    /// Building index, new progress, price left, the record.
    using ProcessCallback = std::function<void(int32_t, float, int32_t, IslandBuilder)>;
    /// Completed building, new current building, the record.
    using CompletedCallback = std::function<void(int32_t, int32_t, IslandBuilder)>;
    /// One build step of `deltaPrice` on a building of price `totalPrice`. A step that completes the building drops
    /// what it paid beyond; the island completes with its last building. Each callback may be empty.
    void BuildCurrentBuilding(int32_t deltaPrice, int32_t totalPrice, const ProcessCallback& onBuildingProcess,
                              const CompletedCallback& onBuildingCompleted,
                              const std::function<void()>& onIslandCompleted);

    void Describe(engine::Fields& fields) {
        fields.Optional("totalBuildings", totalBuildings);
        fields.Optional("currentBuilding", currentBuilding);
        fields.Optional("buildProgress", buildProgress);
        fields.Optional("buildingProgressStep", buildingProgressStep);
    }
};

/// The passive-income collect button's cooldown.
struct TimerState {
    int64_t EndTicks = 0;  ///< When the cooldown ends, as a Date's ticks.
    int32_t TimerId = 0;

    void Describe(engine::Fields& fields) {
        fields.Optional("EndTicks", EndTicks);
        fields.Optional("TimerId", TimerId);
    }
};

/// Everything saved about the player. Members are saved by name, in this order. A record made with New() is a
/// first start's; a plain PlayerData holds the zero values that a member takes when an older file lacks it.
struct PlayerData {
    /// Format version written by this build of the game.
    static constexpr int32_t kCurrentVersion = 6;

    /// A new player's record.
    static PlayerData New();
    /// Before the members are read from a file: the defaults of members that older files lack.
    void SetDefaultNewFieldsValue();
    /// After the members are read: `hadPurchasedLocations` tells whether the file held that member.
    void OnDataDeserialized(bool hadPurchasedLocations);

    void Describe(engine::Fields& fields);

    int32_t Version = 0;
    int32_t PrevVersion = 0;
    int32_t CurrentLevelIndex = 0;
    int32_t VisualLevelIndex = 0;
    int32_t ActualLevelIndex = 0;
    int32_t MaxActualLevelIndex = 0;
    int32_t VisualLocationIndex = 0;
    int32_t ActualLocationIndex = 0;
    int32_t LocationLevelIndex = 0;
    int64_t SoftCurrency = 0;
    int64_t MetaCurrency = 0;
    int32_t PlaceInLeaderboard = 0;
    int32_t Killings = 0;
    bool VibroDisabled = false;
    bool SoundDisabled = false;
    data::RateUsData RateUsData;
    int32_t TotalSessionsPlayed = 0;
    OrderedSet<std::string> UnlockedCharactersIds;
    OrderedSet<std::string> UnlockedHandsIds;
    OrderedSet<std::string> AppliedMergedHands;
    HandTypePairs UnlockedAdditionLeftHands;
    HandTypePairs UnlockedAdditionRightHands;
    OrderedSet<std::string> FullUnlockedHandsIds;
    std::string SelectedCharacterId;
    std::string SelectedRightHandId;
    std::string SelectedLeftHandId;
    FeatureData UnlockingFeatureData;
    std::vector<LevelTrackData> LevelTrackDatas;
    bool KnifeTutorialPassed = false;
    bool HandTutorialPassed = false;
    std::vector<SkinData> SkinDatas;
    std::vector<SkinSelectionData> SkinSelectionDatas;
    std::vector<SkinShopData> SkinShopDatas;
    OrderedSet<std::string> NewCharactersIds;
    OrderedSet<std::string> NewHandsIds;
    OrderedSet<std::string> AdditionalHandsMenuOpened;
    bool LabTutorialPassed = false;
    bool FreeCombinationUsed = false;
    bool RandomNextLevel = false;
    int32_t BoosterHandsIndex = 0;
    bool BoosterAlreadyShown = false;
    int32_t LastTrackedLevelStart = 0;
    bool MapBeOpenedFirstTime = false;
    bool MapTutorialPassed = false;
    bool ShopBeOpenedFirstTime = false;
    IntMap<int32_t> PassedLevels;
    OrderedSet<int32_t> CompletedLocations;
    OrderedSet<int32_t> PurchasedLocations;
    bool WasLevelsShift = false;
    OrderedSet<int32_t> PlayedSigmaCongrats;
    bool AlphabetVersion = false;
    bool TrackMapTutorial = false;
    bool isNewPlayer = false;
    OrderedSet<int32_t> MapTutorialStepsTracked;
    OrderedSet<int32_t> TrackedLevelsOfFirstLocation_Win;
    OrderedSet<int32_t> TrackedLevelsOfFirstLocation_Fail;
    IntMap<OrderedSet<int32_t>> TrackedLevelsOfFirstLocation_TrackedLvlCPs;
    std::vector<IslandBuilder> IslandsProgression;
    int32_t ActiveIslandIndex = 0;
    engine::Date PassiveIncomeStartTime;
    data::TimerState PassiveIncomeButtonTimer;
    engine::Date LastFetchedNetworkTime;
    bool CollectedPassiveIncome = false;
    int32_t IslandsLoopNumber = 0;
    bool MetaTutorialPassed = false;
    bool PassiveIncomeTutorialPassed = false;
    IntMap<OrderedSet<int32_t>> CollectedMetaOnLevels;
    OrderedSet<int32_t> TrackedIslands;
    bool OpenedFromPush = false;
    std::vector<std::string> CompletedIslands;
    bool LaboratoryTutorialPassed = false;
    bool OpenedMetaFirstTime = false;
    bool CanShowMeta = false;
    bool OverrideABGroup = false;
    bool MetaEnabled = false;
    std::vector<HandCrasftRecipeData> MergeNotificationsState;
    int32_t LevelsLoopIteration = 0;
};

}  // namespace data
