#pragma once

#include "data/feature.h"
#include "data/hands.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <string>

namespace data {

/// Keeps the profile's hand-pair unlock state (an index into the feature list and a progress of 0 to 100)
/// consistent with the unlocked hands: gives a new player the default hands and character, adds progress for won
/// levels, unlocks a pair when its progress reaches 100 and answers what is still locked. The first manager
/// created is the Instance; a second destroys its own object.
class FeaturesManager final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    static FeaturesManager* Instance() { return _instance.TryGet(); }
    bool IsInitialized() const { return _isInitialized; }

    /// Both hands' ids are among the unlocked hands.
    static bool IsUnlocked(const Feature& feature);
    static bool IsFirstHandUnlocked(const Feature& feature);
    static bool IsSecondHandUnlocked(const Feature& feature);
    /// True while the current pair's progress is below 100; at 100, whether another pair is still locked.
    bool HasLockedFeatures() const;
    /// Some pair is neither unlocked nor the current one.
    bool HasLockedMoreFeatures() const;
    int32_t LockedfeaturesCount() const;
    /// The pair at the saved index; an empty feature when the list is empty.
    Feature GetUnlockingFeature() const;
    /// Progress one won level adds: ceil(100 / LevelsToUnlock).
    static int32_t GetProgressForLevel(const Feature& feature);
    /// Adds progress, at least 1 and at most what is left to 100; at 100 unlocks the pair and moves on. Returns
    /// what was added.
    int32_t AddProgress(int32_t addition);
    int32_t AddProgressForLevel() { return AddProgress(GetProgressForLevel(GetUnlockingFeature())); }
    int32_t CompleteProgress() { return AddProgress(100); }
    int32_t LevelsToNextFeature() const;
    int32_t LevelsToPrevFeature() const;
    /// Another locked pair if there is one; else the current pair unless its progress is complete.
    bool GetNextLockedFeature(Feature& feature) const;
    /// The first pair that is not unlocked and not at the current index.
    bool GetLockedFeature(Feature& feature) const;
    /// Unlocks a pair at once and selects its hands, left then right; moves on first when it is the current pair.
    void UnlockFeature(const Feature& feature);
    void LockFeature(const Feature& feature);
    int32_t GetTotalLevelsToUnlock() const;
    Feature GetLastUnlockedFeature() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void GiveDefaults();
    void CheckFeatures();
    void SwitchToNextFeature();
    void OnHandUnlocked(const std::string& handId);
    int32_t Count() const;
    int32_t CurrentIndex() const;
    int32_t Progress() const;
    void Store(int32_t index, int32_t progress);
    const Feature& At(int32_t index) const;

    engine::Ref<UnlockFeatureConfig> _config;
    engine::Ref<HandConfig> _defaultRightHand;
    engine::Ref<HandConfig> _defaultLeftHand;
    engine::Ref<CharacterConfig> _defaultCharacter;
    bool _isInitialized = false;
    static inline engine::Ref<FeaturesManager> _instance;
};

}  // namespace data
