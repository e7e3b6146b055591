#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"

#include <cstdint>
#include <string>

namespace engine {
class Animator;
}
namespace data {
class HandConfig;
}

namespace hands {

/// One hand model floating in a booster pickup. While shown it idles for `attackPeriod` seconds, holds its
/// animator's attack flag on for `attackDuration` seconds, and repeats.
class BoosterHand final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// The id of the hand it shows.
    const std::string& Id() const;
    void ShowGO();
    void HideGO();
    bool IsAttacking() const { return setPlayingAttack; }
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void SetAttack(bool on);

    engine::Ref<data::HandConfig> handConfig;
    engine::Ref<engine::Animator> anim;
    float attackPeriod = 2.0f;    ///< Seconds.
    float attackDuration = 0.5f;  ///< Seconds.
    std::string attackAnimParam = "isAttacking";
    float periodPassed = 0;
    float durationPassed = 0;
    int32_t attackAnimHash = 0;
    bool setPlayingAttack = false;
};

}  // namespace hands
