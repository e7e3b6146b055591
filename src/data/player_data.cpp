/*
 * Holds the hand-pair set's ownership rules and the saved form of the player record. One Describe
 * serves both directions: engine::Fields either writes the members out or reads them in, and code
 * that differs by direction asks IsReading(). A load is meant to run in three steps:
 * SetDefaultNewFieldsValue, then Describe, then OnDataDeserialized, which settles what depends on
 * the file's contents. New() skips that path and prepares a first start's record.
 */
#include "data/player_data.h"

#include <algorithm>

namespace data {
namespace {

/// Dates are saved as their 100 ns ticks.
void DescribeDate(engine::Fields& fields, const char* key, engine::Date& date) {
    // The local starts from the current ticks, so if the reader leaves it alone because the key is
    // absent, the date keeps its value.
    int64_t ticks = date.ticks;
    fields.Optional(key, ticks);
    if (fields.IsReading()) date.ticks = ticks;
}

}  // namespace

// Makes a deep copy: each pair is cloned into an object of its own, so changing a pair in one set
// doesn't touch the other. Pointers and references to this set's former pairs dangle afterwards.
// The copy constructor goes through here too.
HandTypePairs& HandTypePairs::operator=(const HandTypePairs& other) {
    // Without this check, self-assignment would clear the very list it is about to copy from.
    if (this == &other) return *this;
    _pairs.clear();
    for (const auto& pair : other._pairs) _pairs.push_back(std::make_unique<HandTypePair>(*pair));
    return *this;
}

// Doesn't look for an existing key, so a repeated one adds a second pair that Find won't reach
// while the first is there. The returned reference survives later Adds, because growing the vector
// moves the owning pointers and not the pairs.
HandTypePair& HandTypePairs::Add(std::string key, RirirHandType value) {
    _pairs.push_back(std::make_unique<HandTypePair>(HandTypePair{std::move(key), value}));
    return *_pairs.back();
}

// Compares addresses, not contents: a copy with the same key and value isn't found. On success the
// pair is destroyed, so the caller's pointer must not be used again.
bool HandTypePairs::Remove(const HandTypePair* pair) {
    auto found = std::find_if(_pairs.begin(), _pairs.end(), [pair](const auto& each) { return each.get() == pair; });
    if (found == _pairs.end()) return false;
    _pairs.erase(found);
    return true;
}

HandTypePair* HandTypePairs::Find(const std::string& key) const {
    for (const auto& pair : _pairs)
        if (pair->Key == key) return pair.get();
    return nullptr;
}

// Fields gets a plain vector of values, so the owning pointers stay out of the saved form. Writing
// fills that vector with copies first; reading turns its elements into new objects. The old pairs
// are dropped after Visit has returned, so an exception from it leaves them in place, while a
// successful read invalidates pointers obtained from Find or Add.
void HandTypePairs::Describe(engine::Fields& fields) {
    std::vector<HandTypePair> pairs;
    if (!fields.IsReading())
        for (const auto& pair : _pairs) pairs.push_back(*pair);
    fields.Visit("", pairs, engine::Fields::Need::Required);
    if (!fields.IsReading()) return;
    _pairs.clear();
    for (HandTypePair& pair : pairs) _pairs.push_back(std::make_unique<HandTypePair>(std::move(pair)));
}

// Sets just the members whose first-start value differs from their zero initializer. Version stays
// 0, which PlayerProfile::HandleVersioning later sees as a different version and stamps.
PlayerData PlayerData::New() {
    PlayerData record;
    record.LastTrackedLevelStart = -1;
    record.MapBeOpenedFirstTime = true;
    record.ShopBeOpenedFirstTime = true;
    record.TrackMapTutorial = true;
    record.isNewPlayer = true;
    return record;
}

// Values set here survive for members that the file lacks, so this must run before Describe;
// afterwards it would wipe what was loaded. isNewPlayer and TrackMapTutorial are left out, so on a
// plain PlayerData they stay false when the file lacks them, unlike in New().
void PlayerData::SetDefaultNewFieldsValue() {
    LastTrackedLevelStart = -1;
    MapBeOpenedFirstTime = true;
    ShopBeOpenedFirstTime = true;
    MapTutorialPassed = false;
    PassedLevels.clear();
    CompletedLocations.Clear();
    PlayedSigmaCongrats.Clear();
    CollectedMetaOnLevels.clear();
    MetaEnabled = false;
}

// Overrides the AlphabetVersion just read: it is true exactly when the file had no
// PurchasedLocations.
void PlayerData::OnDataDeserialized(bool hadPurchasedLocations) {
    AlphabetVersion = !hadPurchasedLocations;
    if (!hadPurchasedLocations) PurchasedLocations.Clear();
    // A saved 0 becomes 1, but HandleVersioning may replace it later. With Version 6 and
    // PrevVersion 0 the result stays 1; with Version 5 and PrevVersion 0 it becomes 1 here and
    // then 5.
    if (PrevVersion == 0) PrevVersion = 1;
    // The meta switch is latched afresh each run.
    MetaEnabled = false;
}

// The key strings are the file format: renaming one makes the value in existing files unreachable,
// even if the C++ member keeps its name. A new member needs a line here to be saved, and a default
// in SetDefaultNewFieldsValue if zero is wrong for older files.
void PlayerData::Describe(engine::Fields& fields) {
    fields.Optional("Version", Version);
    fields.Optional("PrevVersion", PrevVersion);
    fields.Optional("CurrentLevelIndex", CurrentLevelIndex);
    fields.Optional("VisualLevelIndex", VisualLevelIndex);
    fields.Optional("ActualLevelIndex", ActualLevelIndex);
    fields.Optional("MaxActualLevelIndex", MaxActualLevelIndex);
    fields.Optional("VisualLocationIndex", VisualLocationIndex);
    fields.Optional("ActualLocationIndex", ActualLocationIndex);
    fields.Optional("LocationLevelIndex", LocationLevelIndex);
    fields.Optional("SoftCurrency", SoftCurrency);
    fields.Optional("MetaCurrency", MetaCurrency);
    fields.Optional("PlaceInLeaderboard", PlaceInLeaderboard);
    fields.Optional("Killings", Killings);
    fields.Optional("VibroDisabled", VibroDisabled);
    fields.Optional("SoundDisabled", SoundDisabled);
    fields.Optional("RateUsData", RateUsData);
    fields.Optional("TotalSessionsPlayed", TotalSessionsPlayed);
    fields.Optional("UnlockedCharactersIds", UnlockedCharactersIds);
    fields.Optional("UnlockedHandsIds", UnlockedHandsIds);
    fields.Optional("AppliedMergedHands", AppliedMergedHands);
    fields.Optional("UnlockedAdditionLeftHands", UnlockedAdditionLeftHands);
    fields.Optional("UnlockedAdditionRightHands", UnlockedAdditionRightHands);
    fields.Optional("FullUnlockedHandsIds", FullUnlockedHandsIds);
    fields.Optional("SelectedCharacterId", SelectedCharacterId);
    fields.Optional("SelectedRightHandId", SelectedRightHandId);
    fields.Optional("SelectedLeftHandId", SelectedLeftHandId);
    fields.Optional("UnlockingFeatureData", UnlockingFeatureData);
    fields.Optional("LevelTrackDatas", LevelTrackDatas);
    fields.Optional("KnifeTutorialPassed", KnifeTutorialPassed);
    fields.Optional("HandTutorialPassed", HandTutorialPassed);
    fields.Optional("SkinDatas", SkinDatas);
    fields.Optional("SkinSelectionDatas", SkinSelectionDatas);
    fields.Optional("SkinShopDatas", SkinShopDatas);
    fields.Optional("NewCharactersIds", NewCharactersIds);
    fields.Optional("NewHandsIds", NewHandsIds);
    fields.Optional("AdditionalHandsMenuOpened", AdditionalHandsMenuOpened);
    fields.Optional("LabTutorialPassed", LabTutorialPassed);
    fields.Optional("FreeCombinationUsed", FreeCombinationUsed);
    fields.Optional("RandomNextLevel", RandomNextLevel);
    fields.Optional("BoosterHandsIndex", BoosterHandsIndex);
    fields.Optional("BoosterAlreadyShown", BoosterAlreadyShown);
    fields.Optional("LastTrackedLevelStart", LastTrackedLevelStart);
    fields.Optional("MapBeOpenedFirstTime", MapBeOpenedFirstTime);
    fields.Optional("MapTutorialPassed", MapTutorialPassed);
    fields.Optional("ShopBeOpenedFirstTime", ShopBeOpenedFirstTime);
    fields.Optional("PassedLevels", PassedLevels);
    fields.Optional("CompletedLocations", CompletedLocations);
    fields.Optional("PurchasedLocations", PurchasedLocations);
    fields.Optional("WasLevelsShift", WasLevelsShift);
    fields.Optional("PlayedSigmaCongrats", PlayedSigmaCongrats);
    fields.Optional("AlphabetVersion", AlphabetVersion);
    fields.Optional("TrackMapTutorial", TrackMapTutorial);
    fields.Optional("isNewPlayer", isNewPlayer);
    fields.Optional("MapTutorialStepsTracked", MapTutorialStepsTracked);
    fields.Optional("TrackedLevelsOfFirstLocation_Win", TrackedLevelsOfFirstLocation_Win);
    fields.Optional("TrackedLevelsOfFirstLocation_Fail", TrackedLevelsOfFirstLocation_Fail);
    fields.Optional("TrackedLevelsOfFirstLocation_TrackedLvlCPs", TrackedLevelsOfFirstLocation_TrackedLvlCPs);
    fields.Optional("IslandsProgression", IslandsProgression);
    fields.Optional("ActiveIslandIndex", ActiveIslandIndex);
    DescribeDate(fields, "PassiveIncomeStartTime", PassiveIncomeStartTime);
    fields.Optional("PassiveIncomeButtonTimer", PassiveIncomeButtonTimer);
    DescribeDate(fields, "LastFetchedNetworkTime", LastFetchedNetworkTime);
    fields.Optional("CollectedPassiveIncome", CollectedPassiveIncome);
    fields.Optional("IslandsLoopNumber", IslandsLoopNumber);
    fields.Optional("MetaTutorialPassed", MetaTutorialPassed);
    fields.Optional("PassiveIncomeTutorialPassed", PassiveIncomeTutorialPassed);
    fields.Optional("CollectedMetaOnLevels", CollectedMetaOnLevels);
    fields.Optional("TrackedIslands", TrackedIslands);
    fields.Optional("OpenedFromPush", OpenedFromPush);
    fields.Optional("CompletedIslands", CompletedIslands);
    fields.Optional("LaboratoryTutorialPassed", LaboratoryTutorialPassed);
    fields.Optional("OpenedMetaFirstTime", OpenedMetaFirstTime);
    fields.Optional("CanShowMeta", CanShowMeta);
    fields.Optional("OverrideABGroup", OverrideABGroup);
    // Written like the rest, but a loaded value lasts just until OnDataDeserialized sets it back
    // to false.
    fields.Optional("MetaEnabled", MetaEnabled);
    fields.Optional("MergeNotificationsState", MergeNotificationsState);
    fields.Optional("LevelsLoopIteration", LevelsLoopIteration);
}

}  // namespace data
