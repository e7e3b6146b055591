/*
 * Answers each question about a rope hand by finding its concrete kind with dynamic_cast and
 * reading that kind's state. A kind the question does not concern gets a plain default, such as
 * ready to tap or not busy. Nothing is remembered between calls, so the caller has to measure the
 * waiting time itself.
 */
#include "fight_rope.h"

#include "enemies/enemy.h"
#include "engine/physics/rigid_body.h"
#include "engine/spline/spline_follower.h"
#include "hands/rope/pierce_rope_hand_controller.h"
#include "hands/rope/rope_hand_config.h"
#include "hands/rope/smash_rope_hand_controller.h"
#include "hands/rope/wrap_rope_hand_controller.h"

namespace drive::rope_kind {

namespace {

/// Seconds an ice hand's catch may take to freeze before it is thrown anyway.
constexpr double kFreezeWait = 6.0;

}  // namespace

bool Holds(const hands::RopeHandController& hand) {
    // Pierced enemies count even when the hand has no stick.
    if (const auto* pierce = dynamic_cast<const hands::PierceRopeHandController*>(&hand))
        return pierce->EnemiesPierced() > 0 || hand.HasStick();
    return hand.HasStick();
}

bool ReadyToTap(const hands::RopeHandController& hand, double waited) {
    if (!dynamic_cast<const hands::IceRopeHandController*>(&hand)) return true;
    const enemies::Enemy* enemy = hand.HeldEnemy();
    // With no held enemy there is no freeze to wait for, so the tap is allowed at once.
    return !enemy || enemy->IsDiedFromIce() || waited > kFreezeWait;
}

bool Busy(const hands::RopeHandController& hand) {
    if (const auto* smash = dynamic_cast<const hands::SmashRopeHandController*>(&hand)) return smash->IsSmashing();
    if (const auto* wrap = dynamic_cast<const hands::WrapRopeHandController*>(&hand))
        return wrap->IsOnSpline() || wrap->IsSmashing();
    return false;
}

bool WantsMore(const hands::RopeHandController& hand, const enemies::Enemy* next) {
    const auto* pierce = dynamic_cast<const hands::PierceRopeHandController*>(&hand);
    // The config is looked up only for a pierce hand, so a non-null config also proves that
    // `pierce` can be dereferenced below.
    const auto* config = pierce ? dynamic_cast<const hands::PierceRopeHandConfig*>(hand.Config()) : nullptr;
    // With a maximum of 3, one or two pierced enemies ask for more; none or three do not.
    return config && next && !next->IsStuck() && pierce->EnemiesPierced() > 0 &&
           pierce->EnemiesPierced() < config->maxEnemiesToCollect;
}

bool Wrapping(const hands::RopeHandController& hand) {
    // Busy is true in these states too, but also during a smash hand's smash, so it cannot tell
    // when the finger must stay down.
    const auto* wrap = dynamic_cast<const hands::WrapRopeHandController*>(&hand);
    return wrap && (wrap->IsOnSpline() || wrap->IsSmashing());
}

}  // namespace drive::rope_kind
