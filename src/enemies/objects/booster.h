#pragma once

#include "data/feature.h"
#include "enemies/objects/interactable_object.h"

#include <vector>

namespace hands {
class BoosterHand;
}

namespace enemies {

/// A floating pickup that offers a pair of hands: the next pair the player has not unlocked yet or, once every
/// pair is unlocked, one the player is not using, in rotation. Emptied by a hand or a thrown object, it announces
/// the pair on the hub and every booster of the level hides.
class Booster final : public InteractableObject {
public:
    void Describe(engine::Fields& fields) override;

    bool CanDie() const override { return true; }
    void SwitchToKinematicState(bool, bool) override {}
    const data::Feature& BoosterFeature() const { return boosterFeature; }

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnDestroyEvent() override;
    void OnVisibilityChangedTo(bool) override {}
    void OnPlatformChangeStart(engine::Ref<levels::ControlPoint>) override {}
    void Activate() override;
    void OnLevelStarted();
    void OnBoosterPickup(data::Feature feature);
    /// False when no pair qualifies; the booster then stays hidden.
    bool ChooseUnlockedPair();
    void LoadContent();
    void Show();
    void Hide();
    void PlayAppearance();

    std::vector<engine::Ref<hands::BoosterHand>> lhands;
    std::vector<engine::Ref<hands::BoosterHand>> rhands;
    engine::Ref<data::UnlockFeatureConfig> allHandsPairs;
    engine::Ref<engine::SceneObject> showVfx;
    float duration = 0.4f;  ///< Seconds of the appearance's growth.
    bool useBoosterByIndex = false;
    int32_t boosterIndex = 0;
    data::Feature boosterFeature;
};

}  // namespace enemies
