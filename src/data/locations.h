#pragma once

#include "data/elements.h"
#include "data/rewards.h"
#include "data/world_type.h"
#include "engine/content/asset.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace data {

enum class LightType : int32_t { Directional, Point, Spot };
enum class FogMode : int32_t { Linear, Exponential, ExponentialSquared };

/// The light of a level's environment.
struct LightData {
    TranslationData lightSourceData;
    LightType type = LightType::Directional;
    engine::Color color;
    engine::Color ambientColor{0.4f, 0.4f, 0.45f, 1.0f};
    float intensity = 1;
    float strength = 1;  ///< Shadow strength, 0 to 1.
    float bias = 0.05f;  ///< Shadow bias.

    void Describe(engine::Fields& fields) {
        fields.Optional("lightSourceData", lightSourceData);
        fields.Optional("type", type);
        fields.Optional("color", color);
        fields.Optional("ambientColor", ambientColor);
        fields.Optional("intensity", intensity);
        fields.Optional("strength", strength);
        fields.Optional("bias", bias);
    }
};

struct FogData {
    bool enabled = false;
    engine::Color fogColor;
    float fogDensity = 0;
    float fogStart = 0;  ///< Metres.
    float fogEnd = 0;    ///< Metres.
    FogMode mode = FogMode::Linear;

    void Describe(engine::Fields& fields) {
        fields.Optional("enabled", enabled);
        fields.Optional("fogColor", fogColor);
        fields.Optional("fogDensity", fogDensity);
        fields.Optional("fogStart", fogStart);
        fields.Optional("fogEnd", fogEnd);
        fields.Optional("mode", mode);
    }
};

/// A level's environment: sky, fog and the one light.
struct SceneEnvironmentSetupData {
    LightData lightSetup;
    std::string skybox;  ///< Material path.
    FogData fogSetup;

    void Describe(engine::Fields& fields) {
        fields.Optional("lightSetup", lightSetup);
        fields.Optional("skybox", skybox);
        fields.Optional("fogSetup", fogSetup);
    }
};

/// One level: its scene and environment.
class LevelData final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    /// Coins announced for completing the level.
    int32_t CompletionReward() const { return _completionReward; }
    /// The level's scene, loaded additively.
    const std::string& SceneName() const { return _sceneName; }
    const SceneEnvironmentSetupData& EvnSetup() const { return evnSetup; }
    const std::string& MissionDescription() const { return missionDescription; }
    const engine::Ref<Rewards>& CompletionRewards() const { return completionRewards; }

private:
    int32_t _completionReward = 50;
    std::string _sceneName;
    SceneEnvironmentSetupData evnSetup;
    std::string missionDescription;
    engine::Ref<Rewards> completionRewards;
};

/// One location: levels in play order, world, priority, the locations it opens and its guard gate.
class LocationConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    /// Sprite path.
    const std::string& Icon() const { return _icon; }
    int32_t LevelsCount() const { return static_cast<int32_t>(_levels.size()); }
    /// Throws MissingReference outside 0..LevelsCount()-1.
    LevelData& GetLevel(int32_t index) const;
    EWorldType WorldType() const { return worldType; }
    int32_t Priority() const { return priority; }
    void SetPriority(int32_t value) { priority = value; }
    /// The locations that open when this one is completed. Links between locations may form loops, so they are
    /// kept as content paths and found when asked for.
    std::vector<LocationConfig*> ConnectedLocations() const;
    bool HasSigmaGuard() const { return hasSigmaGuard; }
    /// The guard location behind this location's gate; null when there is none.
    LocationConfig* SigmaGuardLocation() const;
    /// Loads every linked location; throws ContentError when a link names none.
    void CheckLinks() const;
    /// The price of this location's own guard gate, in coins: read on the guarded location.
    int32_t SigmaGuardPrice() const { return sigmaGuardPrice; }
    bool IsExtraLocation() const { return isExtraLocation; }

private:
    std::string _icon;
    std::vector<engine::Ref<LevelData>> _levels;
    EWorldType worldType = EWorldType::None;
    int32_t priority = 0;
    std::vector<std::string> connectedLocations;
    bool hasSigmaGuard = false;
    std::string sigmaGuardLocation;
    int32_t sigmaGuardPrice = 0;
    bool isExtraLocation = false;
};

/// Every location in play order; a location's place in this list is its index everywhere. Callers keep indices
/// in range; a wrong one throws MissingReference.
class LocationOrderConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    int32_t LocationsCount() const { return static_cast<int32_t>(_locations.size()); }
    LocationConfig& GetLocation(int32_t index) const;
    int32_t GetLocationLevels(int32_t index) const { return GetLocation(index).LevelsCount(); }
    /// Index of the first entry that is the same asset; -1 when none is.
    int32_t GetLocationIndex(const LocationConfig* location) const;
    int32_t GetTotalLevels() const;
    /// Levels of the locations before `targetLocationIdx`.
    int32_t GetLevelsBeforeLocation(int32_t targetLocationIdx) const;
    /// Appends the index of every location of that world, in list order.
    void GetWorldLocationsIndexes(EWorldType world, std::vector<int32_t>& indexes) const;
    int32_t GetFirstWorldLocationIndex(EWorldType world) const;
    /// 0-based number of the location's world among the worlds in order of first appearance.
    int32_t GetWorldIndex(int32_t locationIndex);
    /// 0-based number of a level inside its world.
    int32_t GetLevelInWorld(int32_t locationIndex, int32_t levelIndex) const;
    /// Levels of the same world that come before the location.
    int32_t GetLocationsShiftIndex(int32_t locationIndex) const;
    /// Any source index is accepted: one out of range gives an empty list.
    std::vector<int32_t> GetIndexesOfConnectedLocations(int32_t sourceLocation) const;
    /// For every location with a gate, in order, the index of its guard location (-1 when it is not listed).
    std::vector<int32_t> GetSigmaGuardLocationIndexes() const;
    /// Whether some location's gate leads to the guard location; `resultLocation` is the first such, else -1.
    bool GetSigmaGuardParentLocation(int32_t sigmaGuardLocationIndex, int32_t& resultLocation);
    /// Fills the priority tables; appends to what they hold, so it runs once a run.
    void PrepareLocationData();
    bool GetLocationsOfPriority(int32_t priority, std::vector<int32_t>*& list);
    int32_t CountWorldLevels(EWorldType world) const;
    std::vector<int32_t> GetHigherPriorityLocations() const;
    std::vector<EWorldType> GetWorlds() const;

    const engine::Ref<LevelData>& CreativeSceneLevelData() const { return creativeSceneLevelData; }
    std::map<int32_t, std::vector<int32_t>>& LocationsByPriority() { return _locationsByPriority; }
    std::vector<int32_t>& Priorities() { return _priorities; }

private:
    std::vector<engine::Ref<LocationConfig>> _locations;
    engine::Ref<LevelData> creativeSceneLevelData;
    std::map<EWorldType, int32_t> worldIndexes;
    std::map<int32_t, int32_t> sigmaGuardLocationsBackRef;
    std::map<int32_t, std::vector<int32_t>> _locationsByPriority;
    std::vector<int32_t> _priorities;
};

/// A plain list of levels.
class LevelList final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("availableLevels", _availableLevels); }
    const std::vector<engine::Ref<LevelData>>& AllLevels() const { return _availableLevels; }

private:
    std::vector<engine::Ref<LevelData>> _availableLevels;
};

}  // namespace data

LONGARM_ENUM(data::LightType, "Directional", "Point", "Spot");
LONGARM_ENUM(data::FogMode, "Linear", "Exponential", "ExponentialSquared");
