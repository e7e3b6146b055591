/*
 * Runs an aimed hand from touch to attack, and lets it hold an enemy in its additional mode. On
 * each fixed step the controller turns the drag into a target position, poses the hand toward it
 * and passes the step to the hand through StartAiming, TakeAim and EndAiming. A held enemy is
 * tracked by _stuckBone together with _hasStuckEnemy, and it can delay the end of an aim until a
 * countdown runs out. The controller also saves and restores the rope's particle poses, so that
 * the rope can be put back after a reset.
 */
#include "hands/aimed/aim_hand.h"

#include "data/hands.h"
#include "data/hub.h"
#include "data/skin_config.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "engine/content/fields.h"
#include "engine/content/resources.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_renderer.h"
#include "engine/rope/rope_system.h"
#include "engine/scene/scene_object.h"
#include "foundation/extensions.h"
#include "hands/aimed/hand_input.h"
#include "hands/rope/rope_fixed_update.h"
#include "levels/player_controller.h"

#include <algorithm>
#include <stdexcept>

namespace hands {
namespace {

/// Gives a renderer a skin's material by its content path; an empty path leaves it as it is. On a model the skin
/// takes the main (first) material, so trims and glows keep theirs.
void ApplySkinMaterial(engine::Renderable* renderer, const std::string& materialPath) {
    if (!renderer || materialPath.empty()) return;
    const auto& material = engine::Resources::Load<engine::MaterialAsset>(materialPath).Shared();
    if (auto* model = dynamic_cast<engine::ModelRenderer*>(renderer)) {
        // The list is copied, changed and set again as a whole, so a model with three materials
        // gets a new first one and keeps the other two.
        std::vector<std::shared_ptr<engine::Material>> materials = model->SharedMaterials();
        if (materials.empty()) return;
        materials.front() = material;
        model->SetSharedMaterials(std::move(materials));
    } else if (auto* tube = dynamic_cast<engine::TubeRenderer*>(renderer))
        tube->SetMaterial(material);
    else if (auto* line = dynamic_cast<engine::LineRenderer*>(renderer))
        line->SetMaterial(material);
}

/// The main camera's forward axis, along which held enemies are thrown.
engine::Vec3 ThrowDirection(const engine::Transform& fallback) {
    // Without a main camera the throw follows the hand's own forward axis.
    if (auto* camera = levels::MainCameraInstance::Instance()) return camera->CameraTransform().Forward();
    return fallback.Forward();
}

}  // namespace

// ---- Hand ----

void AimHand::Describe(engine::Fields& fields) {
    fields.Optional("renderer", _renderer);
    fields.Optional("ropeRenderer", _ropeRenderer);
    fields.Optional("initialRotation", _initialRotation);
    fields.Optional("stickRb", _stickRb);
    fields.Optional("handForearm", _handForearm);
    fields.Optional("grip", _grip);
}

void AimHand::ShowGrip(bool aiming) {
    // Stored before the early return, because later changes of the held enemy call ShowGrip again
    // with this value. A held enemy outranks aiming: the grip stays clenched either way.
    _gripAiming = aiming;
    HandGrip* grip = _grip.TryGet();
    if (!grip) return;
    grip->SetPose(_hasStuckEnemy ? HandGrip::Pose::Clench : aiming ? HandGrip::Pose::Reach : HandGrip::Pose::Open);
}

const std::string& AimHand::Id() const {
    return Config().Id();
}

void AimHand::ResetToInitialState() {
    Transform().SetLocalPose(engine::Vec3(0), engine::Euler(_initialRotation));
}

void AimHand::SetSkin(const data::HandSkinConfig& skin) {
    ApplySkinMaterial(_renderer.TryGet(), skin.Arm());
    ApplySkinMaterial(_ropeRenderer.TryGet(), skin.Forearm());
}

void AimHand::SendShotEvent() {
    data::Hub::Analytics::TrackShootRirir.Raise();
}

float AimHand::DamageRate(const enemies::IDamagable& target) const {
    const data::AimedHandConfig& config = Config();
    switch (target.Type()) {
        case enemies::TargetType::Creature:
            // The additional mode swaps the damage for creatures only; protective elements and
            // obstacles take the same as in the normal mode.
            return _isAdditionalEnabled ? config.AdditionalMechDamage() : config.CreatureDamage();
        case enemies::TargetType::ProtectiveElement: return config.ProtectionDamage();
        case enemies::TargetType::Obstacle: return config.ObstacleDamage();
    }
    return 0;
}

bool AimHand::MayDamage(enemies::IDamagable& target) const {
    // The limit applies only while an enemy is held in the additional mode: then just the target
    // that the held bone belongs to may be hurt. If that bone is gone, nothing may be.
    if (!_isAdditionalEnabled || !_hasStuckEnemy) return true;
    enemies::EnemyBone* held = _stuckBone.TryGet();
    return held && target.Target() == held->Target();
}

bool AimHand::CanPickUp(const enemies::EnemyBone& bone) const {
    const enemies::Enemy* enemy = bone.enemy();
    return enemy && !enemy->IsStuck() && enemy->IsAlive() && !enemy->IsFrozen();
}

enemies::Enemy* AimHand::StuckEnemy() const {
    // Releasing an enemy does not clear _stuckBone, so a non-null result does not mean that one is
    // held; _hasStuckEnemy tells that. The flag can also be set while this returns null, once the
    // bone has gone, so callers have to check both.
    enemies::EnemyBone* bone = _stuckBone.TryGet();
    return bone ? bone->enemy() : nullptr;
}

// -- Additional mode --

void AimHand::ToggleHandType(bool isAdditional) {
    // Repeated calls with the same mode end here, and only a real change touches the subscription.
    if (isAdditional == _isAdditionalEnabled) return;
    _isAdditionalEnabled = isAdditional;
    if (isAdditional)
        SubscribeEnemyDeath();
    else
        UnsubscribeEnemyDeath();
}

void AimHand::OnEnable() {
    if (engine::SceneObject* forearm = _handForearm.TryGet()) foundation::Extensions::Show(*forearm);
    if (!_isAdditionalEnabled) return;
    SubscribeEnemyDeath();
    // The flag keeps the handler from being added twice, and tells OnDisable and OnDestroy whether
    // there is one to remove.
    if (!_hearsLongCollision) data::Hub::LongCollision.Add(this, &AimHand::OnLongCollision);
    _hearsLongCollision = true;
}

void AimHand::OnDisable() {
    if (engine::SceneObject* forearm = _handForearm.TryGet()) foundation::Extensions::Hide(*forearm);
    if (!_isAdditionalEnabled) return;
    UnsubscribeEnemyDeath();
    if (_hearsLongCollision) data::Hub::LongCollision.Remove(this, &AimHand::OnLongCollision);
    _hearsLongCollision = false;
}

void AimHand::OnDestroy() {
    // Does not depend on the mode, unlike OnDisable: whatever is still subscribed has to go, or
    // the events would keep a pointer to a destroyed hand.
    UnsubscribeEnemyDeath();
    if (_hearsLongCollision) data::Hub::LongCollision.Remove(this, &AimHand::OnLongCollision);
}

void AimHand::SubscribeEnemyDeath() {
    // Both ToggleHandType and OnEnable come here, so the flag makes a second call harmless and
    // keeps one death from being handled twice.
    if (_subscribedOnEnemyDeath) return;
    data::Hub::OnEnemyDied.Add(this, &AimHand::OnEnemyDied);
    _subscribedOnEnemyDeath = true;
}

void AimHand::UnsubscribeEnemyDeath() {
    if (!_subscribedOnEnemyDeath) return;
    data::Hub::OnEnemyDied.Remove(this, &AimHand::OnEnemyDied);
    _subscribedOnEnemyDeath = false;
}

void AimHand::BeginAdditionalAim() {
    // Refills the countdown that EndAimingDelay uses up after the finger lifts.
    if (_isAdditionalEnabled) _aimEndedTime = Config().EndAimDelay();
}

void AimHand::StickEnemy(enemies::EnemyBone& bone, const engine::Vec3& hitPoint) {
    // The bone must have an enemy, as the pointer is dereferenced unchecked; CanPickUp tests for
    // that, and that the enemy is alive, not frozen and not already stuck.
    enemies::Enemy& enemy = *bone.enemy();
    const data::AimedHandConfig& config = Config();
    enemy.ApplyCondition(config.AddMechCondition());
    enemy.Body().BreakProtectiveElements();
    enemy.Body().BreakShards();
    _stuckBone = &bone;
    data::Hub::RirirHandEnemyPickup.Raise(engine::Ref<enemies::Enemy>(&enemy));
    _hasStuckEnemy = true;
    // The holding body moves to the hit point before the enemy is attached to it, so the hold
    // starts where the hand struck.
    _stickRb->Transform().SetPosition(hitPoint);
    enemy.SetStickByAddHandValues(config.ImpulseForce());
    enemy.StickTo(*_stickRb, false, true);
    // Runs after _hasStuckEnemy is set, since ShowGrip reads it to choose the clenched pose.
    ShowGrip(_gripAiming);
}

void AimHand::FreeUpEnemy() {
    // Leaves _hasStuckEnemy set. ReleaseHeld clears it once the rest of the release is done.
    if (!_hasStuckEnemy) return;
    if (enemies::Enemy* enemy = StuckEnemy()) enemy->FreeUp(true);
}

bool AimHand::EndAimingDelay(float dt) {
    if (!_isAdditionalEnabled || !_hasStuckEnemy) return false;
    // True tells the caller to keep the aim open. With a delay of 0.05 and steps of 0.02 the
    // countdown goes to 0.03, 0.01 and -0.01, each call returning true; the fourth call drops the
    // enemy, refills the countdown and returns false.
    if (_aimEndedTime > 0) {
        _aimEndedTime -= dt;
        return true;
    }
    ReleaseHeld(Release::Drop);
    _aimEndedTime = Config().EndAimDelay();
    return false;
}

// Lets go of the held enemy with the drop event: dropped with a little hop, thrown, or let go when it died.
void AimHand::ReleaseHeld(Release how) {
    // The enemy is looked up once and the drop event goes out while it is still attached.
    // FreeUpEnemy does nothing unless _hasStuckEnemy is set, so the flag may be cleared only after
    // it. If the enemy no longer exists, just the flag and the grip are reset.
    enemies::Enemy* enemy = StuckEnemy();
    if (enemy) data::Hub::RirirHandEnemyDrop.Raise(engine::Ref<enemies::Enemy>(enemy));
    FreeUpEnemy();
    if (enemy) {
        enemy->RemoveCondition(Config().AddMechCondition());
        switch (how) {
            case Release::Drop: {
                enemies::EnemyBone& root = enemy->Body().RootBone();
                // The upward hit on the root bone is the hop, applied after the enemy has been
                // freed.
                root.HitMuscle({0, 1, 0}, root.Position());
                enemy->ForceCanDie();
                break;
            }
            case Release::Throw:
                enemy->ThrewInDirection(ThrowDirection(Transform()) * Config().ThrowForce(), false, 0);
                break;
            case Release::LetGo: break;
        }
    }
    _hasStuckEnemy = false;
    ShowGrip(_gripAiming);
}

void AimHand::OnTapEvent() {
    if (_isAdditionalEnabled && _hasStuckEnemy) ReleaseHeld(Release::Throw);
}

void AimHand::OnEnemyDied(engine::Ref<enemies::Enemy> enemy) {
    // Other enemies' deaths are ignored. The held one goes through the full release, with its drop
    // event and the removal of its condition, but without a hop or a throw.
    if (_hasStuckEnemy && enemy.TryGet() == StuckEnemy()) ReleaseHeld(Release::LetGo);
}

void AimHand::OnLongCollision() {
    // Frees the enemy at once but keeps _hasStuckEnemy set. With the countdown at 0, the next
    // EndAimingDelay call goes straight to the drop, which clears the flag and raises the event.
    _aimEndedTime = 0;
    FreeUpEnemy();
}

void AimHand::ResetHandGrab() {
    if (!_hasStuckEnemy) return;
    // Cleared before ShowGrip so that the hand unclenches. StuckEnemy still finds the enemy
    // afterwards, as it reads only _stuckBone. Unlike ReleaseHeld, this path raises no drop event.
    _hasStuckEnemy = false;
    ShowGrip(_gripAiming);
    enemies::Enemy* enemy = StuckEnemy();
    if (!enemy) return;
    // Asked before ResetGrabState, so the answer describes the enemy as it was held. It decides
    // between a throw and simply letting the enemy move again.
    bool beyond = enemy->IsDoubleDeathDistance();
    enemy->ResetGrabState(true);
    enemy->RemoveCondition(Config().AddMechCondition());
    if (beyond)
        enemy->ThrewInDirection(ThrowDirection(Transform()) * Config().ThrowBoosterPickupForce(), false, 0);
    else
        enemy->BreakImmobilization();
}

// ---- Slot ----

void AimHandController::Describe(engine::Fields& fields) {
    HandController::Describe(fields);
    fields.Required("hand", _hand);
    fields.Optional("handInput", _handInput);
    fields.Required("aim", _aim);
    fields.Optional("aimSensitivity", _aimSensitivity);
    fields.Optional("positiveMoveLimit", _positiveMoveLimit);
    fields.Optional("negativeMoveLimit", _negativeMoveLimit);
    fields.Optional("angleShift", _angleShift);
    fields.Optional("useAngleCorrection", _useAngleCorrection);
    fields.Optional("idleAngle", _idleAngle);
    fields.Optional("attackAngle", _attackAngle);
    fields.Optional("aimOffset", _aimOffset);
    fields.Optional("handPalm", _handPalm);
    fields.Optional("rope", _rope);
}

AimHand& AimHandController::Hand() const {
    return *_hand;
}

Aim& AimHandController::GetAim() const {
    return *_aim;
}

void AimHandController::OnCreate() {
    // The field is optional in the content, but the fixed update uses it unchecked, so a slot
    // without one fails here with its path in the message.
    if (!_handInput)
        throw std::runtime_error(Owner().Path() + ": AimHandController: field 'handInput': the slot has no touch area");
    _hand->ResetToInitialState();
    // The hand is reset first because the aim's starting point is taken from the hand's position.
    _aim->SetWorldPosition(_hand->Transform().Position() + _aimOffset);
    _handInput->OnTapEvent.Add(this, &AimHandController::OnTap);
}

void AimHandController::OnEnable() {
    // A slot whose control is off stays out of the loop when enabled; ToggleControl(true)
    // registers it later.
    if (_controlEnabled) foundation::StartFixedUpdate(*this);
}

void AimHandController::OnDisable() {
    foundation::StopFixedUpdate(*this);
}

void AimHandController::OnTap() {
    _hand->OnTapEvent();
}

std::string AimHandController::HandId() const {
    return _hand->Id();
}

void AimHandController::SetHandSkin(const data::HandSkinConfig& skin) {
    _hand->SetSkin(skin);
}

void AimHandController::ToggleControl(bool state) {
    if (state == _controlEnabled) return;
    _controlEnabled = state;
    if (state) {
        foundation::StartFixedUpdate(*this);
    } else {
        foundation::StopFixedUpdate(*this);
        _takesAim = false;
        // Called even when no aim was under way, so a hand's EndAiming must cope with having had
        // no StartAiming before it. The step is 0, as no physics time passes here.
        _hand->EndAiming(*_aim, 0);
    }
    if (RopeFixedUpdateSubscriber* subscriber = ropeSubscriber.TryGet()) subscriber->SetEnabled(state);
}

void AimHandController::ResetAim() {
    _hand->ResetToInitialState();
    _aim->SetWorldPosition(_hand->Transform().Position() + _aimOffset);
    // Goes back to the rotation that Init stored, so Init has to run before the first reset.
    if (engine::SceneObject* palm = _handPalm.TryGet()) palm->Transform().SetLocalRotation(_startRot);
}

void AimHandController::Init() {
    if (engine::SceneObject* palm = _handPalm.TryGet()) _startRot = palm->Transform().LocalRotation();
}

void AimHandController::ResetRopeHand() {
    engine::RopeSystem* system = _rope.TryGet();
    engine::RopeSolver* solver = system ? system->Solver() : nullptr;
    if (!solver) return;
    // Velocities are cleared on each rope of the solver, while the saved poses put back below
    // belong to the first rope only. Without this, particles would carry their old motion into the
    // restored pose.
    for (const auto& rope : solver->Ropes()) {
        for (int slot : rope->Slots()) {
            solver->SetVelocity(slot, glm::vec4(0));
            solver->SetAngularVelocity(slot, glm::vec4(0));
        }
    }
    RestoreStartTranslation();
}

void AimHandController::ToggleHandType(bool isAdditional) {
    _hand->ToggleHandType(isAdditional);
}

void AimHandController::ResetRopeGrab() {
    _hand->ResetHandGrab();
}

void AimHandController::SaveStartTranslation() {
    engine::RopeSystem* system = _rope.TryGet();
    engine::RopeSolver* solver = system ? system->Solver() : nullptr;
    if (!solver || solver->Ropes().empty()) return;
    const engine::Rope& rope = *solver->Ropes().front();
    // The buffers hold at least 100 entries: a rope with 40 active particles fills the first 40,
    // and the others keep the zero position and default rotation.
    std::size_t count = std::max<std::size_t>(100, static_cast<std::size_t>(rope.ActiveCount()));
    _poses.assign(count, engine::Vec3(0));
    _rots.assign(count, engine::Quat(1, 0, 0, 0));
    for (int i = 0; i < rope.ActiveCount(); ++i) {
        _poses[i] = engine::Vec3(solver->Position(rope.Slot(i)));
        _rots[i] = solver->Orientation(rope.Slot(i));
    }
}

void AimHandController::RestoreStartTranslation() {
    engine::RopeSystem* system = _rope.TryGet();
    engine::RopeSolver* solver = system ? system->Solver() : nullptr;
    if (!solver || solver->Ropes().empty() || _poses.empty() || _rots.empty()) return;
    const engine::Rope& rope = *solver->Ropes().front();
    // The active count may have changed since the save, so the smaller number keeps the index
    // inside the buffers. Both buffers are filled together and have the same size.
    int count = std::min(rope.ActiveCount(), static_cast<int>(_poses.size()));
    for (int i = 0; i < count; ++i) {
        solver->SetPosition(rope.Slot(i), glm::vec4(_poses[i], 0));
        solver->SetOrientation(rope.Slot(i), _rots[i]);
    }
}

void AimHandController::OnSystemFixedUpdate(float dt) {
    if (_handInput->HasPointer()) {
        // Only the first step of a press gets in here. The target's position is saved before any
        // drag is applied, since each later step adds the full drag to that saved point.
        if (!_takesAim) {
            _takesAim = true;
            _aim->SaveLocalPos();
            _hand->StartAiming(*_aim);
            if (_useAngleCorrection && _handPalm) _handPalm->Transform().SetLocalEulerAngles(_attackAngle);
        }
        engine::Vec2 drag = _handInput->NormDrag();
        // With a drag of 0.5 and a sensitivity of 2, the target sits 1 unit from its saved
        // position, before clamping. The aim moves first, then the hand turns to it, so TakeAim
        // works with this step's pose.
        _aim->TranslateFromSavedPos({drag.x * _aimSensitivity.x, drag.y * _aimSensitivity.y, 0});
        FollowAndTurn();
        _hand->TakeAim(*_aim, dt);
        return;
    }
    if (!_takesAim) return;
    // While a held enemy delays the end, _takesAim stays true. A new press in that time continues
    // the same aim, without another StartAiming or a newly saved position.
    if (_hand->IsAdditionalEnabled() && _hand->EndAimingDelay(dt)) return;
    _takesAim = false;
    _hand->EndAiming(*_aim, dt);
    if (_useAngleCorrection && _handPalm) {
        engine::Vec3 e = _hand->Transform().LocalEulerAngles();
        // Takes the hand's own turn out of the palm's idle angles: with idle (0, 90, 0) and the
        // hand at (10, 20, 0), the palm gets (0, 70, -10).
        _handPalm->Transform().SetLocalEulerAngles({_idleAngle.x, _idleAngle.y - e.y, _idleAngle.z - e.x});
    }
}

// The hand leans a little toward the target, by its own limits on each side, and points at it.
void AimHandController::FollowAndTurn() {
    engine::Vec3 n = _aim->GetNormalizedTargetPosition();
    // Each side has its own limit: at n.x 0.5 a positive limit of 0.2 shifts the hand by 0.1, and
    // at -0.5 a negative limit of 0.1 shifts it by -0.05. Limits are given as positive sizes, as n
    // carries the sign.
    float a = n.x > 0 ? _positiveMoveLimit.x : _negativeMoveLimit.x;
    float b = n.y > 0 ? _positiveMoveLimit.y : _negativeMoveLimit.y;
    engine::Transform& hand = _hand->Transform();
    hand.SetLocalPosition({n.x * a, n.y * b, 0});
    // Comes after the move, because the direction is measured from the hand's new position.
    hand.SetForward(_aim->TargetPosition() - hand.Position());
    if (_handPalm) _handPalm->Transform().SetLocalEulerAngles(_angleShift);
}

}  // namespace hands
