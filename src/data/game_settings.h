#pragma once

#include "engine/content/asset.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace data {

/// Tuning that belongs to no level.
class GameSettingsConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override {
        fields.Optional("targetFPS", _targetFPS);
        fields.Optional("passiveLevelsCount", _passiveLevelsCount);
    }
    /// Frames a second the game asks for.
    int32_t TargetFPS() const { return _targetFPS; }
    /// Levels, from the player's first, whose control points are passive.
    int32_t PassiveLevelsCount() const { return _passiveLevelsCount; }

private:
    int32_t _targetFPS = 60;
    int32_t _passiveLevelsCount = 2;
};

/// Applies the frame rate when the game scene starts and hands the settings to the level flow. The first one
/// created is the Instance; a second destroys its own object.
class GameSettings final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Required("config", _config); }

    static GameSettings* Instance() { return _instance.TryGet(); }
    int32_t PassiveLevelsCount() const { return _config->PassiveLevelsCount(); }

private:
    void OnCreate() override;

    engine::Ref<GameSettingsConfig> _config;
    static inline engine::Ref<GameSettings> _instance;
};

}  // namespace data
