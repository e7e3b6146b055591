/*
 * Keeps a saved pair of numbers, the index of the hand pair being earned and its progress from 0
 * to 100, in step with the hands the profile has unlocked. PlayerProfile holds that state: Store
 * writes it, and CurrentIndex and Progress read it back clamped. At start the default hands are
 * given first, then pairs already due by level are unlocked, and only then does the manager listen
 * for HandUnlocked. Later, AddProgress fills the current pair, and SwitchToNextFeature moves the
 * index on when a pair is complete or its hands were unlocked elsewhere.
 */
#include "data/features_manager.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace data {
namespace {

// An empty ref counts as locked, so a pair that lacks a hand never passes IsUnlocked.
bool HandUnlocked(const engine::Ref<HandConfig>& hand) {
    return hand && PlayerProfile::IsContainHandUnlocked(hand->Id());
}

float PerLevel(const Feature& feature) {
    return static_cast<float>(FeaturesManager::GetProgressForLevel(feature));
}

}  // namespace

void FeaturesManager::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Required("defaultRightHand", _defaultRightHand);
    fields.Required("defaultLeftHand", _defaultLeftHand);
    fields.Required("defaultCharacter", _defaultCharacter);
}

void FeaturesManager::OnCreate() {
    if (FeaturesManager* existing = Instance(); existing && existing != this) {
        // A duplicate leaves before _isInitialized is set, so its OnDestroy returns early and
        // removes no handler.
        engine::Destroy(&Owner());
        return;
    }
    _instance = this;
    GiveDefaults();
    CheckFeatures();
    // Added after CheckFeatures, so the unlocks made there do not come back to this manager's own
    // handler.
    Hub::Profile::HandUnlocked.Add(this, &FeaturesManager::OnHandUnlocked);
    _isInitialized = true;
}

void FeaturesManager::OnDestroy() {
    if (!_isInitialized) return;
    Hub::Profile::HandUnlocked.Remove(this, &FeaturesManager::OnHandUnlocked);
    _isInitialized = false;
}

// ---- The saved state ----

int32_t FeaturesManager::Count() const {
    return _config ? static_cast<int32_t>(_config->AllFeatures().size()) : 0;
}

// With an empty list the upper bound is max(0, -1) = 0, which keeps the clamp valid. The result 0
// is then no usable index, so callers test Count() before passing it to At.
int32_t FeaturesManager::CurrentIndex() const {
    // The index comes from a save: one out of range counts as the nearest pair.
    return std::clamp(PlayerProfile::UnlockingFeatureData().Index, 0, std::max(0, Count() - 1));
}

int32_t FeaturesManager::Progress() const {
    return std::clamp(PlayerProfile::UnlockingFeatureData().Progress, 0, 100);
}

void FeaturesManager::Store(int32_t index, int32_t progress) {
    PlayerProfile::SetUnlockingFeatureData({index, progress});
}

// Reads _config without a check; callers stay within Count(), which is 0 when there is no config.
const Feature& FeaturesManager::At(int32_t index) const {
    return engine::CheckedAt(_config->AllFeatures(), index, "feature index");
}

// ---- Start ----

void FeaturesManager::GiveDefaults() {
    // Hands and characters are tested separately, and a profile that already holds one keeps its
    // selection.
    if (PlayerProfile::UnlockedHandIds().Empty()) {
        for (const engine::Ref<HandConfig>* hand : {&_defaultRightHand, &_defaultLeftHand}) {
            const std::string& id = (*hand)->Id();
            PlayerProfile::UnlockedHandIds().Add(id);
            if ((*hand)->IsAdditionalHand()) PlayerProfile::NewAdditionalHandsIds().Add(id);
            if (hand == &_defaultRightHand)
                PlayerProfile::SetSelectedRightHandId(id);
            else
                PlayerProfile::SetSelectedLeftHandId(id);
        }
    }
    if (PlayerProfile::UnlockedCharacterIds().Empty()) {
        PlayerProfile::UnlockedCharacterIds().Add(_defaultCharacter->Id());
        PlayerProfile::SetSelectedCharacterId(_defaultCharacter->Id());
    }
}

// Sums LevelsToUnlock down the list to find the level at which each pair is due. With 3 and 4
// levels, the second pair is due once VisualLevelIndex reaches 7. The first locked pair not yet
// due becomes the current one and ends the scan.
void FeaturesManager::CheckFeatures() {
    int32_t levels = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        const Feature& feature = At(i);
        levels += feature.LevelsToUnlock;
        if (IsUnlocked(feature)) continue;
        if (levels > PlayerProfile::VisualLevelIndex()) {
            // Progress is reset only when the index changes, so a half-earned pair keeps its
            // progress over a restart.
            if (PlayerProfile::UnlockingFeatureData().Index != i) Store(i, 0);
            return;
        }
        // AddProgress works on the saved index, so this pair must be made current first. The loop
        // then goes on, and several overdue pairs can be unlocked in one start.
        Store(i, Progress());
        AddProgress(100);
    }
}

// ---- Queries ----

bool FeaturesManager::IsUnlocked(const Feature& feature) {
    return HandUnlocked(feature.FirstHand) && HandUnlocked(feature.SecondHand);
}

bool FeaturesManager::IsFirstHandUnlocked(const Feature& feature) {
    return HandUnlocked(feature.FirstHand);
}

bool FeaturesManager::IsSecondHandUnlocked(const Feature& feature) {
    return HandUnlocked(feature.SecondHand);
}

bool FeaturesManager::HasLockedFeatures() const {
    return Progress() < 100 || HasLockedMoreFeatures();
}

// Tells the current pair apart by CompareFeature, while GetLockedFeature does it by index.
bool FeaturesManager::HasLockedMoreFeatures() const {
    Feature current = GetUnlockingFeature();
    for (int32_t i = 0; i < Count(); ++i)
        if (!IsUnlocked(At(i)) && !At(i).CompareFeature(current)) return true;
    return false;
}

int32_t FeaturesManager::LockedfeaturesCount() const {
    int32_t locked = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (!IsUnlocked(At(i))) ++locked;
    return locked;
}

Feature FeaturesManager::GetUnlockingFeature() const {
    return Count() > 0 ? At(CurrentIndex()) : Feature{};
}

// Rounding up makes the last level reach 100: 3 levels give 34 each, and rounding down to 33 would
// stop at 99. The lower bound of 1 avoids a division by zero.
int32_t FeaturesManager::GetProgressForLevel(const Feature& feature) {
    float levels = static_cast<float>(std::max(1, feature.LevelsToUnlock));
    return static_cast<int32_t>(std::ceil(100.0f / levels));
}

// With 3 levels to unlock and a progress of 34, 66 are left, and 66 / 34 rounds up to 2 levels.
int32_t FeaturesManager::LevelsToNextFeature() const {
    float left = static_cast<float>(100 - Progress());
    return static_cast<int32_t>(std::ceil(left / PerLevel(GetUnlockingFeature())));
}

int32_t FeaturesManager::LevelsToPrevFeature() const {
    float done = static_cast<float>(Progress());
    return static_cast<int32_t>(std::ceil(done / PerLevel(GetUnlockingFeature()))) + 1;
}

bool FeaturesManager::GetNextLockedFeature(Feature& feature) const {
    if (HasLockedMoreFeatures()) return GetLockedFeature(feature);
    if (Progress() == 100) {
        feature = {};
        return false;
    }
    feature = GetUnlockingFeature();
    return true;
}

bool FeaturesManager::GetLockedFeature(Feature& feature) const {
    for (int32_t i = 0; i < Count(); ++i) {
        if (IsUnlocked(At(i)) || i == CurrentIndex()) continue;
        feature = At(i);
        return true;
    }
    feature = {};
    return false;
}

// Counts the pairs before the current one; the current pair's own levels are not included.
int32_t FeaturesManager::GetTotalLevelsToUnlock() const {
    int32_t levels = 0;
    for (int32_t i = 0; i < CurrentIndex() && i < Count(); ++i) levels += At(i).LevelsToUnlock;
    return levels;
}

Feature FeaturesManager::GetLastUnlockedFeature() const {
    if (Count() == 0) return {};
    int32_t current = CurrentIndex();
    // The last pair has no successor to move to, so its completion shows as progress 100 at the
    // last index. Otherwise the pair before the current one is returned, and at index 0 the clamp
    // gives the first pair.
    if (current == Count() - 1 && Progress() >= 100) return At(current);
    return At(std::clamp(current - 1, 0, Count() - 1));
}

// ---- Changes ----

int32_t FeaturesManager::AddProgress(int32_t addition) {
    if (Count() == 0) return 0;
    int32_t progress = Progress();
    // The cap is applied last, so at progress 100 nothing is added and 0 is returned. With steps
    // of 34 the third one is cut to 32.
    addition = std::min(std::max(addition, 1), 100 - progress);
    progress += addition;
    // Must come before the HandUnlocked raise below: OnHandUnlocked sees 100 and leaves the switch
    // to this method.
    Store(CurrentIndex(), progress);
    if (progress == 100) {
        const Feature& feature = At(CurrentIndex());
        for (const engine::Ref<HandConfig>* hand : {&feature.FirstHand, &feature.SecondHand}) {
            const std::string& id = HandId(*hand);
            if (id.empty() || !PlayerProfile::UnlockedHandIds().Add(id)) continue;
            PlayerProfile::NewHandsIds().Add(id);
            Hub::Profile::HandUnlocked.Raise(id);
        }
        SwitchToNextFeature();
    }
    return addition;
}

// Looks only at later pairs and starts the next locked one at 0. If none follows, the last index
// with progress 100 marks the list as finished.
void FeaturesManager::SwitchToNextFeature() {
    int32_t index = CurrentIndex(), last = Count() - 1;
    if (index < last) {
        for (int32_t next = index + 1; next <= last; ++next) {
            if (!IsUnlocked(At(next))) {
                Store(next, 0);
                return;
            }
        }
        Store(last, 100);
    } else if (Progress() < 100) {
        Store(index, 100);
    }
}

void FeaturesManager::UnlockFeature(const Feature& feature) {
    // Compared before anything moves, because SwitchToNextFeature changes what GetUnlockingFeature
    // returns.
    if (feature.CompareFeature(GetUnlockingFeature())) SwitchToNextFeature();
    for (const engine::Ref<HandConfig>* hand : {&feature.FirstHand, &feature.SecondHand})
        if (!HandId(*hand).empty()) PlayerProfile::UnlockedHandIds().Add(HandId(*hand));
    PlayerProfile::SetSelectedLeftHandId(HandId(feature.FirstHand));
    PlayerProfile::SetSelectedRightHandId(HandId(feature.SecondHand));
}

// Removes the hands only; the saved index and progress are not written here.
void FeaturesManager::LockFeature(const Feature& feature) {
    PlayerProfile::UnlockedHandIds().Remove(HandId(feature.FirstHand));
    PlayerProfile::UnlockedHandIds().Remove(HandId(feature.SecondHand));
}

void FeaturesManager::OnHandUnlocked(const std::string& /*handId*/) {
    // Without the test for 100, the raise for a pair's second hand would switch here and
    // AddProgress would switch again, skipping a pair.
    if (Progress() == 100 || Count() == 0) return;
    if (IsUnlocked(At(CurrentIndex()))) SwitchToNextFeature();
}

}  // namespace data
