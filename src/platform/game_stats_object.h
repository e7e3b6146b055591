#pragma once

#include "engine/scene/component.h"

namespace platform {

/// The game-statistics service's object in the scene, which the service knows by the name kObjectName. A top-level
/// one is kept across scene loads, as the service lives for the whole run.
class GameStatsObject final : public engine::Component {
public:
    static constexpr const char* kObjectName = "GameStats";

    void Describe(engine::Fields&) override {}

private:
    void OnCreate() override;
};

}  // namespace platform
