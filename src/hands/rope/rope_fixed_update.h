#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "foundation/singleton.h"
#include "foundation/update_system.h"

#include <cstdint>

namespace engine {
class RopeSystem;
class RopeUpdater;
}  // namespace engine

namespace hands {

/// The scene's one switch of the rope updater's substeps: the game's count, or the finish lift's larger one.
class RopeFixedUpdaterInstance final : public foundation::Singleton<RopeFixedUpdaterInstance> {
public:
    void Describe(engine::Fields& fields) override;

    /// The updater that steps the rope solvers at each physics step.
    engine::RopeUpdater& Updater() const;
    void SetFinishSubsteps();
    void SetGameSubsteps();
    int32_t FinishSubsteps() const { return finishSubsteps; }
    int32_t GameSubsteps() const { return gameSubsteps; }

private:
    void OnCreate() override;

    int32_t finishSubsteps = 16;
    int32_t gameSubsteps = 8;
};

/// Puts one hand's rope solver into the rope updater `framesBeforeSubscribe` physics steps after it is enabled,
/// and takes it out at once when disabled. Enabling again restarts the count.
class RopeFixedUpdateSubscriber final : public engine::Component, public foundation::IFixedUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void ResetFramesSkipped() { framesSkipped = 0; }
    void OnSystemFixedUpdate(float deltaTime) override;
    /// The solver is in the updater's list.
    bool IsJoined() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Ref<engine::RopeSystem> solver;
    int32_t framesBeforeSubscribe = 30;
    int32_t framesSkipped = 0;
};

}  // namespace hands
