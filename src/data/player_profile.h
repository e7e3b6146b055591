#pragma once

#include "data/player_data.h"
#include "engine/core/event.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace data {

/// The one live PlayerData record, kept for the whole run and saved whole to Data/PlayerData.dat in the data
/// folder. Every part of the game reads and changes it through the accessors below; nothing here saves except
/// SaveData and SaveWithName. Main thread only.
///
/// The file is a small header (magic, format version, body length, CRC-32 of the body) and a CBOR body of the
/// record's members by name. A missing file gives a new record. A file that cannot be read is set aside under
/// another name, with one warning, and the game goes on with a new record. Saves replace the file safely, so a
/// failure or a crash leaves the old file or the new one, whole.
class PlayerProfile final {
public:
    // ---- Storage ----

    /// Loads the profile, applies the sound and vibration switches, stamps the format version and hooks saving to
    /// focus loss, pause and quitting. Runs once per App, before its first scene; later calls do nothing. Without
    /// a data folder the record is a new one that is never saved.
    static void Init();
    /// Makes every App load the profile at the start of its first frame. Start-up code calls this once.
    static void InitWithEachApp();
    static bool IsLoaded() { return _loadedPreviously; }
    /// Writes the record. Unforced saves reach the file at most once a frame; forced ones always do.
    static void SaveData(bool forceSave);
    /// Writes the record to `profileFilename`, a plain file name in the profile folder.
    static void SaveWithName(const std::string& profileFilename);
    /// Makes the record in `profileFilename` the live one; nothing happens when the file is missing, and a copy
    /// that cannot be read leaves the live record as it was.
    static void LoadSpecific(const std::string& profileFilename);
    /// The profile folder and file.
    static std::filesystem::path DirPath();
    static std::filesystem::path FullPath();
    /// "PlayerData_" + the application's version + ".dat".
    static std::string DebugCopyName();
    /// The live record, for tools and tests.
    static const PlayerData& Record() { return Live(); }
    /// The live record as JSON, members by saved name.
    static std::string RecordJson();
    static void Reset();
    /// Raised with a copy of the record just before it is written; a handler may change the copy, never the live
    /// record (a temporary selection is written as the player's own).
    static inline engine::Event<PlayerData&> Writing;

    // ---- Level position ----

    static int32_t VisualLevelIndex() { return Live().VisualLevelIndex; }
    static void SetVisualLevelIndex(int32_t value) { Live().VisualLevelIndex = Clamped(value); }
    static int32_t VisualLocationIndex() { return Live().VisualLocationIndex; }
    static void SetVisualLocationIndex(int32_t value) { Live().VisualLocationIndex = Clamped(value); }
    static int32_t ActualLocationIndex() { return Live().ActualLocationIndex; }
    static void SetActualLocationIndex(int32_t value) { Live().ActualLocationIndex = Clamped(value); }
    static int32_t LocationLevelIndex() { return Live().LocationLevelIndex; }
    static void SetLocationLevelIndex(int32_t value) { Live().LocationLevelIndex = Clamped(value); }
    static int32_t LevelsLoopIteration() { return Live().LevelsLoopIteration; }
    static void SetLevelsLoopIteration(int32_t value) { Live().LevelsLoopIteration = value; }
    static IntMap<int32_t>& PassedLevels() { return Live().PassedLevels; }
    static void SetPassedLevels(IntMap<int32_t> value) { Live().PassedLevels = std::move(value); }
    static OrderedSet<int32_t>& CompletedLocations() { return Live().CompletedLocations; }
    static void SetCompletedLocations(OrderedSet<int32_t> value) { Live().CompletedLocations = std::move(value); }
    static OrderedSet<int32_t>& PurchasedLocations() { return Live().PurchasedLocations; }
    static void SetPurchasedLocations(OrderedSet<int32_t> value) { Live().PurchasedLocations = std::move(value); }
    static OrderedSet<int32_t>& PlayedSigmaCongrats() { return Live().PlayedSigmaCongrats; }
    static void SetPlayedSigmaCongrats(OrderedSet<int32_t> value) { Live().PlayedSigmaCongrats = std::move(value); }
    static bool WasLevelsShift() { return Live().WasLevelsShift; }
    static void SetWasLevelsShift(bool value) { Live().WasLevelsShift = value; }
    static bool AlphabetVersion() { return Live().AlphabetVersion; }
    static int32_t PrevAppVersion() { return Live().PrevVersion; }

    // ---- Currencies and counters ----

    /// Coins. Setting stores max(value, 0), then raises Hub::Profile::SoftCurrencyChanged with the balance and
    /// SoftCurrencyDelta with the change, also when the balance is unchanged.
    static int64_t SoftCurrency() { return Live().SoftCurrency; }
    static void SetSoftCurrency(int64_t value);
    /// Meta coins. Setting stores max(value, 0), then raises Hub::Profile::MetaCurrencyChanged.
    static int64_t MetaCurrency() { return Live().MetaCurrency; }
    static void SetMetaCurrency(int64_t value);
    static int32_t Killings() { return Live().Killings; }
    static void SetKillings(int32_t value) { Live().Killings = Clamped(value); }

    // ---- Settings ----

    /// Setting switches the listener's volume (0 when disabled), then raises Hub::Profile::SoundDisabled.
    static bool SoundDisabled() { return Live().SoundDisabled; }
    static void SetSoundDisabled(bool value);
    /// Setting switches the haptics off or on, then raises Hub::Profile::VibroDisabled.
    static bool VibroDisabled() { return Live().VibroDisabled; }
    static void SetVibroDisabled(bool value);
    static data::RateUsData RateUsData() { return Live().RateUsData; }
    static void SetRateUsData(const data::RateUsData& value) { Live().RateUsData = value; }

    // ---- Characters and hands ----

    static OrderedSet<std::string>& UnlockedCharacterIds() { return Live().UnlockedCharactersIds; }
    static OrderedSet<std::string>& UnlockedHandIds() { return Live().UnlockedHandsIds; }
    static OrderedSet<std::string>& AppliedMergedHands() { return Live().AppliedMergedHands; }
    static OrderedSet<std::string>& NewCharactersIds() { return Live().NewCharactersIds; }
    static OrderedSet<std::string>& NewHandsIds() { return Live().NewHandsIds; }
    static OrderedSet<std::string>& NewAdditionalHandsIds() { return Live().AdditionalHandsMenuOpened; }
    static OrderedSet<std::string>& FullUnlockedHandsIds() { return Live().FullUnlockedHandsIds; }
    static void SetFullUnlockedHandsIds(OrderedSet<std::string> value) {
        Live().FullUnlockedHandsIds = std::move(value);
    }
    static HandTypePairs& UnlockedAdditionalLeftHands() { return Live().UnlockedAdditionLeftHands; }
    static void SetUnlockedAdditionalLeftHands(HandTypePairs value) {
        Live().UnlockedAdditionLeftHands = std::move(value);
    }
    static HandTypePairs& UnlockedAdditionalRightHands() { return Live().UnlockedAdditionRightHands; }
    static void SetUnlockedAdditionalRightHands(HandTypePairs value) {
        Live().UnlockedAdditionRightHands = std::move(value);
    }
    /// Setting stores the id, drops it from NewCharactersIds, then raises Hub::Profile::CharacterChanged.
    static const std::string& SelectedCharacterId() { return Live().SelectedCharacterId; }
    static void SetSelectedCharacterId(const std::string& id);
    /// Setting stores the id, drops it from NewHandsIds, then raises Hub::Profile::RightHandChanged.
    static const std::string& SelectedRightHandId() { return Live().SelectedRightHandId; }
    static void SetSelectedRightHandId(const std::string& id);
    /// Setting stores the id, drops it from NewHandsIds, then raises Hub::Profile::LeftHandChanged.
    static const std::string& SelectedLeftHandId() { return Live().SelectedLeftHandId; }
    static void SetSelectedLeftHandId(const std::string& id);
    static bool IsContainHandUnlocked(const std::string& handId) { return UnlockedHandIds().Contains(handId); }
    static bool IsContainFullHandUnlocked(const std::string& handId) { return FullUnlockedHandsIds().Contains(handId); }
    /// The first pair of that side whose key is `handId`: the saved pair itself. Null when there is none.
    static HandTypePair* GetUnlockedAdditionalLeftHandByHandId(const std::string& handId) {
        return Live().UnlockedAdditionLeftHands.Find(handId);
    }
    static HandTypePair* GetUnlockedAdditionalRightHandByHandId(const std::string& handId) {
        return Live().UnlockedAdditionRightHands.Find(handId);
    }
    /// The form saved for that hand on that side; Default when there is none.
    static RirirHandType GetLeftRirirHandTypeByHandId(const std::string& handId);
    static RirirHandType GetRightRirirHandTypeByHandId(const std::string& handId);
    static FeatureData UnlockingFeatureData() { return Live().UnlockingFeatureData; }
    static void SetUnlockingFeatureData(const FeatureData& value) { Live().UnlockingFeatureData = value; }
    static int32_t BoosterHandsIndex() { return Live().BoosterHandsIndex; }
    static void SetBoosterHandsIndex(int32_t value) { Live().BoosterHandsIndex = value; }
    static bool BoosterAlreadyShown() { return Live().BoosterAlreadyShown; }
    static void SetBoosterAlreadyShown(bool value) { Live().BoosterAlreadyShown = value; }
    static std::vector<HandCrasftRecipeData>& MergeNotificationsState() { return Live().MergeNotificationsState; }
    static void SetMergeNotificationsState(std::vector<HandCrasftRecipeData> value) {
        Live().MergeNotificationsState = std::move(value);
    }

    // ---- Skins ----

    static std::vector<SkinData>& SkinDatas() { return Live().SkinDatas; }
    static std::vector<SkinSelectionData>& SkinSelectionDatas() { return Live().SkinSelectionDatas; }
    static std::vector<SkinShopData>& SkinShopDatas() { return Live().SkinShopDatas; }

    // ---- Tutorials, screens and analytics marks ----

    static bool HandTutorialPassed() { return Live().HandTutorialPassed; }
    static void SetHandTutorialPassed(bool value) { Live().HandTutorialPassed = value; }
    static bool MapTutorialPassed() { return Live().MapTutorialPassed; }
    static void SetMapTutorialPassed(bool value) { Live().MapTutorialPassed = value; }
    static bool LaboratoryTutorialPassed() { return Live().LaboratoryTutorialPassed; }
    static void SetLaboratoryTutorialPassed(bool value) { Live().LaboratoryTutorialPassed = value; }
    static bool MetaTutorialPassed() { return Live().MetaTutorialPassed; }
    static void SetMetaTutorialPassed(bool value) { Live().MetaTutorialPassed = value; }
    static bool PassiveIncomeTutorialPassed() { return Live().PassiveIncomeTutorialPassed; }
    static void SetPassiveIncomeTutorialPassed(bool value) { Live().PassiveIncomeTutorialPassed = value; }
    static bool MapBeOpenedFirstTime() { return Live().MapBeOpenedFirstTime; }
    static void SetMapBeOpenedFirstTime(bool value) { Live().MapBeOpenedFirstTime = value; }
    static bool ShopBeOpenedFirstTime() { return Live().ShopBeOpenedFirstTime; }
    static void SetShopBeOpenedFirstTime(bool value) { Live().ShopBeOpenedFirstTime = value; }
    static bool OpenedMetaFirstTime() { return Live().OpenedMetaFirstTime; }
    static void SetOpenedMetaFirstTime(bool value) { Live().OpenedMetaFirstTime = value; }
    static bool CanShowMeta() { return Live().CanShowMeta; }
    static void SetCanShowMeta(bool value) { Live().CanShowMeta = value; }
    static bool TrackMapTutorial() { return Live().TrackMapTutorial; }
    static void SetTrackMapTutorial(bool value) { Live().TrackMapTutorial = value; }
    static bool OpenedFromPush() { return Live().OpenedFromPush; }
    static void SetOpenedFromPush(bool value) { Live().OpenedFromPush = value; }
    static bool IsNewPlayer() { return Live().isNewPlayer; }
    static void SetIsNewPlayer(bool value) { Live().isNewPlayer = value; }
    static int32_t LastTrackedLevelStart() { return Live().LastTrackedLevelStart; }
    static void SetLastTrackedLevelStart(int32_t value) { Live().LastTrackedLevelStart = value; }
    static OrderedSet<int32_t>& MapTutorialStepsTracked() { return Live().MapTutorialStepsTracked; }
    static void SetMapTutorialStepsTracked(OrderedSet<int32_t> value) {
        Live().MapTutorialStepsTracked = std::move(value);
    }
    static OrderedSet<int32_t>& TrackedLevelsOfFirstLocation_Win() { return Live().TrackedLevelsOfFirstLocation_Win; }
    static void SetTrackedLevelsOfFirstLocation_Win(OrderedSet<int32_t> value) {
        Live().TrackedLevelsOfFirstLocation_Win = std::move(value);
    }
    static OrderedSet<int32_t>& TrackedLevelsOfFirstLocation_Fail() { return Live().TrackedLevelsOfFirstLocation_Fail; }
    static void SetTrackedLevelsOfFirstLocation_Fail(OrderedSet<int32_t> value) {
        Live().TrackedLevelsOfFirstLocation_Fail = std::move(value);
    }
    static OrderedSet<int32_t>& TrackedIslands() { return Live().TrackedIslands; }
    static void SetTrackedIslands(OrderedSet<int32_t> value) { Live().TrackedIslands = std::move(value); }
    static IntMap<OrderedSet<int32_t>>& TrackedLevelsOfFirstLocation_TrackedLvlCPs() {
        return Live().TrackedLevelsOfFirstLocation_TrackedLvlCPs;
    }
    static void SetTrackedLevelsOfFirstLocation_TrackedLvlCPs(IntMap<OrderedSet<int32_t>> value) {
        Live().TrackedLevelsOfFirstLocation_TrackedLvlCPs = std::move(value);
    }

    // ---- Islands and passive income ----

    static std::vector<IslandBuilder>& IslandsProgression() { return Live().IslandsProgression; }
    static void SetIslandsProgression(std::vector<IslandBuilder> value) {
        Live().IslandsProgression = std::move(value);
    }
    static int32_t ActiveIslandIndex() { return Live().ActiveIslandIndex; }
    static void SetActiveIslandIndex(int32_t value) { Live().ActiveIslandIndex = value; }
    static int32_t IslandsLoopNumber() { return Live().IslandsLoopNumber; }
    static void SetIslandsLoopNumber(int32_t value) { Live().IslandsLoopNumber = value; }
    static engine::Date PassiveIncomeStartTime() { return Live().PassiveIncomeStartTime; }
    static void SetPassiveIncomeStartTime(engine::Date value) { Live().PassiveIncomeStartTime = value; }
    static TimerState PassiveIncomeButtonTimer() { return Live().PassiveIncomeButtonTimer; }
    static void SetPassiveIncomeButtonTimer(const TimerState& value) { Live().PassiveIncomeButtonTimer = value; }
    static bool CollectedPassiveIncome() { return Live().CollectedPassiveIncome; }
    static void SetCollectedPassiveIncome(bool value) { Live().CollectedPassiveIncome = value; }
    static std::vector<std::string>& CompletedIslands() { return Live().CompletedIslands; }
    static void SetCompletedIslands(std::vector<std::string> value) { Live().CompletedIslands = std::move(value); }

    // ---- Meta switch ----

    static bool MetaEnabled() { return Live().MetaEnabled; }
    static void SetMetaEnabled(bool value) { Live().MetaEnabled = value; }
    static bool OppositeABGroup() { return Live().OverrideABGroup; }
    static void SetOppositeABGroup(bool value) { Live().OverrideABGroup = value; }

    // ---- Kept with the record, read by nothing yet ----

    static int32_t CurrentLevelIndex() { return Live().CurrentLevelIndex; }
    static void SetCurrentLevelIndex(int32_t value) { Live().CurrentLevelIndex = Clamped(value); }
    static int32_t PlaceInLeaderboard() { return Live().PlaceInLeaderboard; }
    static void SetPlaceInLeaderboard(int32_t value) { Live().PlaceInLeaderboard = Clamped(value); }
    static int32_t TotalSessionsPlayed() { return Live().TotalSessionsPlayed; }
    static void SetTotalSessionsPlayed(int32_t value) { Live().TotalSessionsPlayed = value; }
    static bool RandomNextLevel() { return Live().RandomNextLevel; }
    static void SetRandomNextLevel(bool value) { Live().RandomNextLevel = value; }
    static bool LabTutorialPassed() { return Live().LabTutorialPassed; }
    static void SetLabTutorialPassed(bool value) { Live().LabTutorialPassed = value; }
    static bool FreeCombinationUsed() { return Live().FreeCombinationUsed; }
    static void SetFreeCombinationUsed(bool value) { Live().FreeCombinationUsed = value; }
    static bool KnifeTurorialPassed() { return Live().KnifeTutorialPassed; }
    static void SetKnifeTurorialPassed(bool value) { Live().KnifeTutorialPassed = value; }
    static engine::Date LastFetchedNetworkTime() { return Live().LastFetchedNetworkTime; }
    static void SetLastFetchedNetworkTime(engine::Date value) { Live().LastFetchedNetworkTime = value; }

    // ---- Values of the run, never saved ----

    static inline bool TutorialActive = false;
    /// The next level load is the guard scene.
    static inline bool LoadSigmaGuard = false;
    /// Coins asked for the guard location on offer.
    static inline int32_t SigmaLocationPrice = 0;
    /// The guard location on offer or being played; -1 when a normal level is started from the map.
    static inline int32_t CurrentSigmaLocation = 0;
    /// Network time minus the device's UTC time, in seconds.
    static inline double NetworkLocalTimeDelta = 0;
    static inline bool HasInternet = false;
    static inline bool PassiveIncomeTutorialStarted = false;
    /// The meta switch has been latched this run.
    static inline bool FetchedMeta = false;
    static inline int32_t PrevRandomBoss = -1;
    /// 1-based overall number of the level being played.
    static inline int32_t CurrentLevelNmb = 0;
    static inline bool IsFirstLaunch = false;

private:
    static PlayerData& Live();
    static int32_t Clamped(int32_t value) { return value < 0 ? 0 : value; }
    static void PostProcessLoadedData();
    static void HandleVersioning();

    static inline bool _loadedPreviously = false;
    static inline bool _savedThisFrame = false;
};

}  // namespace data
