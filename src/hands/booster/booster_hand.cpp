/*
 * Repeats an attack animation on a shown hand by switching one animator flag on and off. Showing
 * the hand starts the updates that drive two timers; hiding it stops them but keeps their values,
 * so the cycle resumes where it stood.
 */
#include "hands/booster/booster_hand.h"

#include "data/hands.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "foundation/extensions.h"

namespace hands {

void BoosterHand::Describe(engine::Fields& fields) {
    fields.Required("handConfig", handConfig);
    fields.Optional("anim", anim);
    fields.Optional("attackPeriod", attackPeriod);
    fields.Optional("attackDuration", attackDuration);
    fields.Optional("attackAnimParam", attackAnimParam);
}

const std::string& BoosterHand::Id() const {
    // Static, so the returned reference stays valid when there is no config.
    static const std::string none;
    const data::HandConfig* config = handConfig.TryGet();
    return config ? config->Id() : none;
}

void BoosterHand::OnCreate() {
    if (!anim) anim = Owner().GetComponentInChildren<engine::Animator>(true);
    // Hashed once, so a later change of the parameter's name has no effect.
    attackAnimHash = engine::AnimatorHash(attackAnimParam);
}

void BoosterHand::OnDestroy() {
    foundation::UpdateSystem::StopUpdate(*this);
}

void BoosterHand::ShowGO() {
    foundation::Extensions::Show(Owner());
    foundation::UpdateSystem::StartUpdate(*this);
}

void BoosterHand::HideGO() {
    foundation::Extensions::Hide(Owner());
    foundation::UpdateSystem::StopUpdate(*this);
}

void BoosterHand::SetAttack(bool on) {
    setPlayingAttack = on;
    if (engine::Animator* animator = anim.TryGet()) animator->SetBool(attackAnimHash, on);
}

void BoosterHand::OnSystemUpdate(float deltaTime) {
    periodPassed += deltaTime;
    if (periodPassed < attackPeriod) return;
    if (!setPlayingAttack) SetAttack(true);
    // Counts the starting update too: with period 2, duration 1 and updates of 0.5 s, the flag
    // goes on at 2.0 and off at 2.5, when both timers return to 0.
    durationPassed += deltaTime;
    if (durationPassed < attackDuration) return;
    if (setPlayingAttack) SetAttack(false);
    periodPassed = 0;
    durationPassed = 0;
}

}  // namespace hands
