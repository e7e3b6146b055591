#pragma once

#include "data/level_meta_data.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "foundation/tweening/ab_tweener.h"
#include "foundation/update_system.h"

namespace ui {

/// The curtain over the game from start-up until the first level is ready and a minimum time has passed.
/// End A of its tweener covers the screen, end B uncovers it.
class StartLoadingScreen final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnSystemUpdate(float deltaTime) override;
    void OnLevelGenerated(data::LevelMetaData) { _levelGenerationCompleted = true; }
    void OnUncovered();

    float _minDuration = 2;  ///< Seconds.
    engine::Ref<foundation::ABTweener> _screenTweener;
    float _timer = 0;  ///< Seconds left.
    bool _levelGenerationCompleted = false;
};

}  // namespace ui
