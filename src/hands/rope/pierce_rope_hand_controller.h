#pragma once

#include "hands/rope/rope_hand_controller.h"

#include <vector>

namespace hands {

class PierceRopeHandConfig;

/// The rope hand that skewers: each live enemy it touches on its way is run through at the next place along the
/// rope, up to a configured number, and the hand flies on; a tap lets them all go and the next step throws them
/// together. A hand model sits beyond the last one. Obstacles are grabbed and thrown as by the plain hand.
class PierceRopeHandController final : public RopeHandController {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    int32_t EnemiesPierced() const { return enemiesPierced; }
    const std::vector<engine::Ref<enemies::Enemy>>& PiercedEnemies() const { return piercedEnemies; }
    /// Lets the last skewered enemy go for a throw at the next step.
    void LaunchForwardStuckObject();

protected:
    void OnTapEvent() override;
    void OnLevelGenerationStarted(engine::Ref<data::LevelData> levelData) override;
    void OnLoadingScreenAppeared() override;
    void OnLevelStarted() override;
    void OnLastPlatformCompleted() override {}
    void ResetGrabHandInternal() override;
    void CustomUpdate(float dt) override;
    void BuildUpCondition(float dt) override;
    void OnLevelFailed() override;
    void ResetHandVisual() override;
    void Interact(engine::Collider& col) override;
    void ResetGrabFlags() override;
    void ThrowBone() override;
    void ThrowObstacle() override;
    void ZeroRopeEvent() override;
    void MoveBack(float passedDist, float dt) override;
    void MoveForward(float passedDist, float dt) override;
    void OnEnemyDied(engine::Ref<enemies::Enemy> enemy) override;

private:
    void PierceEnemy(enemies::EnemyBone& bone);
    void PierceBone(enemies::EnemyBone& bone);
    void ShiftPiercedEnemies();
    void LaunchAllPiercedEnemies();
    void StopHearingDeaths();

    engine::Ref<engine::SceneObject> pierceOrigin;  ///< Where the hand rests while enemies are skewered.
    const PierceRopeHandConfig* pierceHandConfig = nullptr;
    int32_t enemiesPierced = 0;
    std::vector<engine::Ref<enemies::Enemy>> piercedEnemies;  ///< In the order they were run through.
    engine::Ref<enemies::Enemy> launched;  ///< Taken off the skewer alone, waiting for the throw step.
};

}  // namespace hands
