#pragma once

#include "hands/rope/rope_hand_controller.h"

namespace hands {

class GrabRopeHandConfig;

/// The plain rope hand: grabs what it touches, carries it back and throws it forward at the next tap. While the
/// first tutorial runs it reports the grab, the throw and each return home while holding.
class GrabRopeHandController final : public RopeHandController {
public:
    void Init() override;

protected:
    void OnTapEvent() override;
    void OnLevelGenerationStarted(engine::Ref<data::LevelData> levelData) override;
    void OnLoadingScreenAppeared() override;
    void ResetGrabHandInternal() override;
    void CustomUpdate(float dt) override;
    void BuildUpCondition(float dt) override;
    void Interact(engine::Collider& col) override;
    void OnTakingHold(bool sticky) override;
    void ThrowBone() override;
    void ThrowCondition() override;
    void ThrowObstacle() override;
    void ThrowInteractableObject() override;
    void ZeroRopeEvent() override;
    void MoveBack(float passedDist, float dt) override;
    void MoveForward(float passedDist, float dt) override;

private:
    const GrabRopeHandConfig* grabHandConfig = nullptr;
};

}  // namespace hands
