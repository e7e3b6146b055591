/*
 * Turns what a hand is doing into animator flags, part poses, an extra model and pooled effects.
 * HandVisual keeps no copy of the attacking and grabbed flags: they live in the animator, and the
 * queries read them back from there. The pierce calls depend on order: Pierce records where the
 * extra model stands, the shifts are measured from that place, and Unpierce returns the model to
 * it. HandComponents and HandVisualComponents hold the parts of a hand and share one helper for
 * their effects.
 */
#include "hands/hand_visual.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/content/resources.h"
#include "engine/render/line_renderer.h"
#include "engine/render/model_renderer.h"
#include "engine/rope/rope_strand.h"
#include "engine/rope/rope_system.h"
#include "engine/scene/scene_object.h"
#include "foundation/pooling.h"
#include "hands/fx/particle_fx.h"

namespace hands {

// Hand visual ---------------------------------------------------------------------------------------------------------

void HandVisual::Describe(engine::Fields& fields) {
    fields.Optional("handTr", handTr);
    fields.Optional("attackAngle", attackAngle);
    fields.Optional("idleAngle", idleAngle);
    fields.Optional("attackPos", attackPos);
    fields.Optional("idlePos", idlePos);
    fields.Optional("anim", anim);
    fields.Optional("piercedHand", piercedHand);
    fields.Optional("isAttackingPName", isAttackingPName);
    fields.Optional("grabbedPName", grabbedPName);
}

void HandVisual::OnCreate() {
    // The names are hashed once, here, so a name changed later would not reach the animator calls
    // below.
    isAttackingPHash = engine::AnimatorHash(isAttackingPName);
    grabbedPHash = engine::AnimatorHash(grabbedPName);
}

void HandVisual::Attack(bool state) {
    // Sets this flag alone; a grabbed flag that is on stays on, and Idle is the call that clears
    // both.
    if (engine::Animator* animator = anim.TryGet()) animator->SetBool(isAttackingPHash, state);
}

void HandVisual::Grab(bool state) {
    if (engine::Animator* animator = anim.TryGet()) animator->SetBool(grabbedPHash, state);
}

void HandVisual::Idle() {
    Attack(false);
    Grab(false);
}

bool HandVisual::IsAttacking() const {
    const engine::Animator* animator = anim.TryGet();
    // Without an animator the answer is false, whatever Attack was last given.
    return animator && animator->GetBool(isAttackingPHash);
}

bool HandVisual::IsGrabbed() const {
    const engine::Animator* animator = anim.TryGet();
    return animator && animator->GetBool(grabbedPHash);
}

void HandVisual::AttackView() {
    if (engine::SceneObject* part = handTr.TryGet())
        part->Transform().SetLocalPose(attackPos, engine::Euler(attackAngle));
}

void HandVisual::IdleView() {
    if (engine::SceneObject* part = handTr.TryGet()) part->Transform().SetLocalPose(idlePos, engine::Euler(idleAngle));
}

void HandVisual::Pierce() {
    engine::SceneObject* pierced = piercedHand.TryGet();
    if (!pierced) return;
    pierced->Transform().SetLocalScale(engine::Vec3(1.0f));
    // Taken before any shift. Calling Pierce again while the model is shifted would make the
    // shifted place the new start, so Unpierce belongs between two calls.
    pierceStartPos = pierced->Transform().LocalPosition();
    pierced->SetActive(true);
}

void HandVisual::ShiftPierceHand(const engine::Vec3& shift, const engine::Vec3& scale) {
    engine::SceneObject* pierced = piercedHand.TryGet();
    if (!pierced) return;
    // Measured from the recorded start, so shifts replace each other: from (0, 1, 0), a shift of
    // (0, 0, 0.5) and then (0, 0, 0.7) ends at (0, 1, 0.7).
    pierced->Transform().SetLocalPosition(pierceStartPos + shift);
    pierced->Transform().SetLocalScale(scale);
}

void HandVisual::Unpierce() {
    engine::SceneObject* pierced = piercedHand.TryGet();
    if (!pierced) return;
    // Scale and position are put back before hiding, so the next Pierce records the true start.
    pierced->Transform().SetLocalScale(engine::Vec3(1.0f));
    pierced->Transform().SetLocalPosition(pierceStartPos);
    pierced->SetActive(false);
}

// Hand components -----------------------------------------------------------------------------------------------------

void HandComponents::Describe(engine::Fields& fields) {
    fields.Optional("throwFx", throwFx);
    fields.Optional("squezeeFx", squezeeFx);
    fields.Optional("fxRoot", fxRoot);
    fields.Optional("squezeeRoot", squezeeRoot);
    fields.Required("handVisual", handVisual);
    fields.Required("rope", rope);
    fields.Required("ropeSolver", ropeSolver);
}

engine::RopeStrand* HandComponents::Rope() const {
    return rope.TryGet();
}

engine::RopeSystem* HandComponents::RopeSolver() const {
    return ropeSolver.TryGet();
}

namespace {

/// A pooled effect of a template at an object's position; nothing without a template or a pooler.
void PlayPooled(const engine::Ref<engine::Template>& effect, const engine::Ref<engine::SceneObject>& at) {
    // The pooler is tested as well because effects can be asked for in a scene that has none.
    if (!effect || !foundation::PoolingExt::GenericPoolerInstance()) return;
    ParticleFX& fx = foundation::PoolingExt::Pool<ParticleFX>(*effect);
    // Only the position is taken from the root, not its rotation or parent, so the effect does not
    // follow a moving hand.
    if (const engine::SceneObject* root = at.TryGet()) fx.SetPosition(root->Transform().Position());
    fx.Play();
}

}  // namespace

void HandComponents::PlayThrowFx() {
    PlayPooled(throwFx, fxRoot);
}

void HandComponents::PlaySquezeFx() {
    PlayPooled(squezeeFx, squezeeRoot);
}

// Interchangeable visuals ---------------------------------------------------------------------------------------------

void HandVisualComponents::Describe(engine::Fields& fields) {
    // This class is no component, so the object that holds it must call this with the fields meant
    // for it.
    fields.Optional("handPalm", handPalm);
    fields.Optional("handForeArm", handForeArm);
    fields.Optional("handPalmRend", handPalmRend);
    fields.Optional("handForeArmRend", handForeArmRend);
    fields.Optional("throwFx", throwFx);
    fields.Optional("fxRoot", fxRoot);
    fields.Optional("anim", anim);
    fields.Optional("handVisual", handVisual);
    fields.Optional("cursor", cursor);
    fields.Optional("rope", rope);
    fields.Optional("grabObjects", grabObjects);
}

bool HandVisualComponents::IsSet() const {
    // Either part is enough to count as a look; an animator, rope or effect without palm and
    // forearm does not.
    return static_cast<bool>(handPalm) || static_cast<bool>(handForeArm);
}

void HandVisualComponents::Show() {
    // Each part is switched by itself, so a look with only a palm or only a forearm works too.
    if (engine::SceneObject* palm = handPalm.TryGet()) palm->SetActive(true);
    if (engine::SceneObject* forearm = handForeArm.TryGet()) forearm->SetActive(true);
}

void HandVisualComponents::Hide() {
    if (engine::SceneObject* palm = handPalm.TryGet()) palm->SetActive(false);
    if (engine::SceneObject* forearm = handForeArm.TryGet()) forearm->SetActive(false);
}

void HandVisualComponents::SwitchOffShadows() {
    // The rope's tube takes its shadow setting from its material.
    if (engine::ModelRenderer* palm = handPalmRend.TryGet()) palm->SetCastShadows(false);
}

void HandVisualComponents::PlayThrowFx() {
    PlayPooled(throwFx, fxRoot);
}

engine::Animator* HandVisualComponents::Anim() const {
    return anim.TryGet();
}

engine::RopeStrand* HandVisualComponents::Rope() const {
    // The cursor stands in only where no rope is set; the result can still be null, so callers
    // need to test it.
    return rope ? rope.TryGet() : cursor.TryGet();
}

}  // namespace hands
