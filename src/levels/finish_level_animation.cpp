/*
 * Runs the show at the end of a level: a coloured character runs in, turns and waves while a
 * rainbow fades and the finish camera takes over. FinishLevelAnimation reacts to hub events: it
 * picks the character and the hand's next colour when the last enemy platform is completed, and
 * Play later starts the character chosen then. FinishPlayer moves its object and tells its
 * FinishPlayerVisual which animation to play. The visual reports the finished turn back through
 * the hub, which is what sets off the wave.
 */
#include "levels/finish_level_animation.h"

#include "data/features_manager.h"
#include "data/hub.h"
#include "data/hub_event.h"
#include "data/player_profile.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "foundation/extensions.h"
#include "hands/finish_hand.h"

#include <cmath>
#include <string_view>

namespace levels {
namespace {

// True when the id contains at least one of the parts, matched by case and at any position. An
// empty id matches none of the names asked for here.
bool ContainsAny(const std::string& id, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts)
        if (id.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

// ---- Visual ----

void FinishPlayerVisual::Describe(engine::Fields& fields) {
    fields.Required("anim", _anim);
    fields.Optional("stateEvents", _stateEvents);
    fields.Optional("run", _run);
    fields.Optional("rotate", _rotate);
    fields.Optional("waveHand", _waveHand);
    fields.Optional("startJump", _startJump);
    fields.Optional("jump", _jump);
    fields.Optional("idle", _idle);
}

void FinishPlayerVisual::OnCreate() {
    Init();
}

void FinishPlayerVisual::Init() {
    // The states are prepared before the animator events are connected, because the handlers
    // compare incoming hashes with those of the states.
    for (data::AnimationState* state : {&_run, &_rotate, &_waveHand, &_startJump, &_jump, &_idle}) state->Init();
    InitAnimator();
}

void FinishPlayerVisual::InitAnimator() {
    // An assigned event source wins; otherwise it is looked up on the animator. With neither, the
    // animations can still be started, but no turn or jump start is reported.
    if (!_stateEvents && _anim) _stateEvents = _anim->GetComponent<foundation::StateEvents>();
    foundation::StateEvents* events = _stateEvents.TryGet();
    if (!events) return;
    // Heard once however often a run starts.
    events->OnStateEnterEvent.RemoveAll(this);
    events->OnStateUpdateEvent.RemoveAll(this);
    events->OnStateExitEvent.RemoveAll(this);
    events->OnStateEnterEvent.Add(this, &FinishPlayerVisual::OnStateEnter);
    events->OnStateUpdateEvent.Add(this, &FinishPlayerVisual::OnStateUpdate);
    events->OnStateExitEvent.Add(this, &FinishPlayerVisual::OnStateExit);
}

void FinishPlayerVisual::Run() {
    PlayBoolAnimation(_run);
}

void FinishPlayerVisual::Rotate() {
    PlayTriggerAnimation(_rotate);
}

void FinishPlayerVisual::HandWave() {
    PlayBoolAnimation(_waveHand);
}

void FinishPlayerVisual::Jump() {
    PlayTriggerAnimation(_startJump);
    // This flag stays set until JumpEnded clears it together with the run flag, unlike the two
    // triggers around it.
    PlayBoolAnimation(_jump);
    PlayTriggerAnimation(_idle);
}

void FinishPlayerVisual::JumpEnded() {
    ResetBool(_jump.stateEnterHash);
    ResetBool(_run.stateEnterHash);
}

void FinishPlayerVisual::Idle() {
    PlayTriggerAnimation(_idle);
}

void FinishPlayerVisual::ResetBool(int32_t hash) {
    if (_anim) _anim->SetBool(hash, false);
}

void FinishPlayerVisual::ResetTrigger(int32_t hash) {
    if (_anim) _anim->ResetTrigger(hash);
}

void FinishPlayerVisual::PlayBoolAnimation(const data::AnimationState& state) {
    // Two hashes are in play: stateEnterHash names the animator parameter that is set here, while
    // stateHash names the state that the event handlers recognise.
    if (_anim) _anim->SetBool(state.stateEnterHash, true);
}

void FinishPlayerVisual::PlayTriggerAnimation(const data::AnimationState& state) {
    if (_anim) _anim->SetTrigger(state.stateEnterHash);
}

// Turns a running animation time into whole percent of the current loop. For 1.256 the fraction
// 0.256 becomes 256 thousandths and then 25, as the integer division drops the last digit. A time
// just below a full loop, such as 0.9996, rounds up to 100, so the range is 0 to 100 inclusive.
int32_t FinishPlayerVisual::RoundPercent(float normalizedTime) {
    const float fraction = normalizedTime - std::floor(normalizedTime);
    return static_cast<int32_t>(std::nearbyint(fraction * 1000.0f)) / 10;
}

void FinishPlayerVisual::OnStateEnter(int32_t hash) {
    // The run flag is dropped only once the turn has really begun, so the run holds until the
    // animator has changed state.
    if (hash == _rotate.stateHash) ResetBool(_run.stateEnterHash);
}

void FinishPlayerVisual::OnStateUpdate(int32_t hash, float normalizedTime) {
    if (hash != _rotate.stateHash) return;
    const int32_t percent = RoundPercent(normalizedTime);
    // Progress only falls when the animation wraps round, for example from 98 to 3, and that marks
    // a completed turn. The comparison needs the percent of the previous update, so the value is
    // stored after the test.
    if (percent < _prevProgressInt) data::Hub::FinishPlayerRotated.Raise();
    _prevProgressInt = percent;
}

void FinishPlayerVisual::OnStateExit(int32_t hash) {
    // Clears a trigger that may still be pending, which could otherwise start the turn a second
    // time.
    if (hash == _rotate.stateHash) ResetTrigger(_rotate.stateEnterHash);
    if (hash == _startJump.stateHash) JumpStartCompleted.Raise();
}

// ---- Character ----

void FinishPlayer::Describe(engine::Fields& fields) {
    fields.Optional("movementDuration", _movementDuration);
    fields.Required("target", _target);
    fields.Optional("headBone", _headBone);
    fields.Required("playerVisual", _playerVisual);
    fields.Optional("rend", _rend);
    fields.Optional("ragdoll", _ragdoll);
    fields.Optional("connectAnchor", _connectAnchor);
    fields.Optional("justRun", _justRun);
    fields.Optional("waveRotate180", _waveRotate180);
    fields.Optional("fwdShift", _fwdShift);
    fields.Optional("headOffset", _headOffset);
}

void FinishPlayer::OnCreate() {
    // The event is shared through the hub, so each finish character hears it, whichever of them
    // turned; OnRotated sorts out the inactive ones.
    data::Hub::FinishPlayerRotated.Add(this, &FinishPlayer::OnRotated);
}

void FinishPlayer::OnDestroy() {
    data::Hub::FinishPlayerRotated.Remove(this, &FinishPlayer::OnRotated);
    foundation::StopUpdate(*this);
    // Existing is used so that a teardown without a physics world is simply skipped. The validity
    // test covers a character that was never hung from a hand as well as a joint that has already
    // gone.
    if (engine::PhysicsWorld* world = engine::Physics::Existing(); world && world->IsValid(_headJoint))
        world->DestroyJoint(_headJoint);
}

// Looks in three places, from the most to the least specific: the assigned object, the ragdoll's
// head bone, then a search by name. Callers must expect null when none of them has a head.
engine::Transform* FinishPlayer::HeadBone() const {
    if (engine::SceneObject* head = _headBone.TryGet()) return &head->Transform();
    if (engine::Ragdoll* ragdoll = _ragdoll.TryGet())
        if (engine::SceneObject* head = ragdoll->BoneObject(engine::Bone::Head)) return &head->Transform();
    // A skinned character's bones are made by its renderer, under its own object.
    if (engine::SceneObject* head = Owner().FindDeep("head", true)) return &head->Transform();
    return nullptr;
}

engine::Vec3 FinishPlayer::Position() const {
    return Owner().Transform().Position();
}

engine::Vec3 FinishPlayer::Forward() const {
    return Owner().Transform().Forward();
}

float FinishPlayer::HeadHeight() const {
    const engine::Transform* head = HeadBone();
    // Without a head the object's own height is the base. Only the vertical part of the offset
    // counts.
    return (head ? head->Position().y : Position().y) + _headOffset.y;
}

void FinishPlayer::ActivateMovement() {
    _start = Owner().Transform().Position();
    // Without a target the character stays where it is for the whole duration and then turns as
    // usual.
    _end = _target ? _target->Transform().Position() : _start;
    _timePassed = 0;
    if (engine::Ragdoll* ragdoll = _ragdoll.TryGet()) ragdoll->SetMode(engine::RagdollMode::Kinematic);
    if (FinishPlayerVisual* visual = _playerVisual.TryGet()) {
        // The events are connected before the run starts, so the state changes that follow are
        // heard.
        visual->InitAnimator();
        visual->Run();
    }
    foundation::StartUpdate(*this);
}

void FinishPlayer::OnSystemUpdate(float deltaTime) {
    if (_timePassed < _movementDuration) {
        _timePassed += deltaTime;
        // The clamp makes the last step land exactly on the end: with a duration of 1, 0.98 plus a
        // frame of 0.05 gives 1.03, which is cut to 1. The turn is requested on the update after
        // that.
        const float t = _movementDuration > 0 ? std::clamp(_timePassed / _movementDuration, 0.0f, 1.0f) : 1.0f;
        Owner().Transform().SetPosition(_start + (_end - _start) * t);
        return;
    }
    // A character that is only meant to run never asks for the turn, so its run flag is not
    // cleared by one.
    if (_justRun) return;
    if (FinishPlayerVisual* visual = _playerVisual.TryGet()) visual->Rotate();
    foundation::StopUpdate(*this);
}

void FinishPlayer::OnRotated() {
    // Characters that are not being shown also receive the event and must not wave or turn.
    if (!Owner().ActiveInHierarchy()) return;
    if (FinishPlayerVisual* visual = _playerVisual.TryGet()) visual->HandWave();
    if (_waveRotate180) {
        engine::Transform& transform = Owner().Transform();
        // The half turn is multiplied on the right, so it is about the character's own up axis,
        // whatever way it faces.
        transform.SetLocalRotation(transform.LocalRotation() * glm::angleAxis(engine::kPi, engine::axis::Up));
    }
}

void FinishPlayer::ActivateRagdoll() {
    if (engine::Ragdoll* ragdoll = _ragdoll.TryGet()) {
        ragdoll->SetMode(engine::RagdollMode::Active);
        ragdoll->SetMappingWeight(1.0f);
        // Limp, so that it hangs from the hand rather than holding its pose.
        ragdoll->SetState(engine::RagdollState::Dead);
    }
}

void FinishPlayer::StickToHand(engine::RigidBody& handBody) {
    // The ragdoll is switched on before Active is asked for below, since the joint needs the body
    // of its head.
    ActivateRagdoll();
    engine::Ragdoll* ragdoll = _ragdoll.TryGet();
    if (!ragdoll || !ragdoll->Active()) {
        // A character without a ragdoll hangs from the hand as one piece.
        Owner().Transform().SetParent(&handBody.Owner().Transform(), true);
        return;
    }
    engine::JointDesc joint;
    joint.massScale = 2.0f;
    joint.connectedAnchor = _connectAnchor;
    // The head may swing about one axis only, up to the limit set below; the other two are locked
    // to the hand.
    joint.angular = {engine::JointMotion::Limited, engine::JointMotion::Locked, engine::JointMotion::Locked};
    joint.highAngularX = 30.0f;
    engine::PhysicsWorld& world = engine::Physics::World();
    // The handle is kept because OnDestroy has to remove the joint from the world.
    _headJoint = world.CreateJoint(ragdoll->Active()->BodyOf(engine::Bone::Head), handBody.Body(), joint);
}

void FinishPlayer::SwitchOffShadows() {
    if (engine::ModelRenderer* renderer = _rend.TryGet()) renderer->SetCastShadows(false);
}

void FinishPlayer::LimitVelocities(const engine::Vec3&) {}

// ---- Show ----

void FinishLevelAnimation::Describe(engine::Fields& fields) {
    fields.Optional("player_green", _playerGreen);
    fields.Optional("player_orange", _playerOrange);
    fields.Optional("player_blue", _playerBlue);
    fields.Optional("player_blue_green", _playerBlueGreen);
    fields.Optional("player_red", _playerRed);
    fields.Optional("player_yellow", _playerYellow);
    fields.Optional("player_yellow_red", _playerYellowRed);
    fields.Optional("player_purple", _playerPurple);
    fields.Optional("player_ice", _playerIce);
    fields.Optional("hand", _hand);
    fields.Optional("camera", _camera);
    fields.Optional("rainbowRend", _rainbowRend);
    fields.Optional("fadeDuration", _fadeDuration);
    fields.Optional("blueHand", _blueHand);
    fields.Optional("orangeHand", _orangeHand);
    fields.Optional("redHand", _redHand);
    fields.Optional("yellowHand", _yellowHand);
    fields.Optional("purpleHand", _purpleHand);
    fields.Optional("shaderPropName", _shaderPropName);
    fields.Optional("randomBosses", _randomBosses);
    // Checked only while content is being read. GetRandomBoss relies on it too, as it indexes the
    // list without testing for an empty one.
    if (fields.IsReading() && _randomBosses.size() < 2)
        throw engine::ContentError("", Owner().Path(), "randomBosses",
                                   "needs at least two colours, so that a draw can differ from the last");
}

void FinishLevelAnimation::OnCreate() {
    data::Hub::LastEnemyPlatformCompleted.Add(this, &FinishLevelAnimation::SetupFinishBoss);
    data::Hub::PlayerFinished.Add(this, &FinishLevelAnimation::ShowRainbow);
    data::Hub::PlayFinishAnimation.Add(this, &FinishLevelAnimation::Play);
    // The finish camera waits at the lowest priority rather than switched off, so that the camera director always
    // knows it (a switched-off camera outliving the director at the end of a run would point at nothing).
    if (engine::VirtualCamera* camera = _camera.TryGet()) {
        // The configured priority has to be saved before it is lowered, because Play puts this
        // value back to bring the camera in.
        _cameraPriority = camera->Priority();
        camera->SetPriority(kIdleCameraPriority);
    }
}

void FinishLevelAnimation::OnStart() {
    // The rainbow's renderer, below this object, has its materials by now.
    SetRainbowAlpha(_startC.a);
}

void FinishLevelAnimation::OnDestroy() {
    // One call drops all three hub subscriptions made in OnCreate.
    data::HubEventBase::RemoveAllOf(this);
    foundation::StopUpdate(*this);
}

// Maps the selected left hand to a character colour by parts of its id. The order matters:
// "RedYellowRope" also contains "YellowRope", so the two-colour test has to come before the yellow
// one. An id that matches nothing gives None, which SetupFinishBoss replaces with a random colour.
EPlayerBossType FinishLevelAnimation::GetCurrentLevelBossType() {
    const std::string& id = data::PlayerProfile::SelectedLeftHandId();
    if (ContainsAny(id, {"LightningHand", "BlueGreenRope"})) return GetRandomBoss();
    if (ContainsAny(id, {"CremationHand", "RedYellowRope"})) return EPlayerBossType::YellowRed;
    if (ContainsAny(
            id, {"LightHand", "GreenRope", "WaterHand", "BlueRope", "AirHand", "OrangeRope", "FireHand", "RedRope"}))
        return GetRandomBoss();
    if (ContainsAny(id, {"DarkEnergyHand", "YellowRope"})) return EPlayerBossType::Yellow;
    if (ContainsAny(id, {"GlassHand", "PurpleRope"})) return EPlayerBossType::Purple;
    if (ContainsAny(id, {"IceHand", "IceRope"})) return EPlayerBossType::Ice;
    return EPlayerBossType::None;
}

// Draws an index until it differs from the previous one: with three colours and 1 drawn last, the
// result is 0 or 2. A list of one skips the repeat, which could never end. Each call overwrites
// the index remembered in the profile, so a call made just to look would change the next draw.
EPlayerBossType FinishLevelAnimation::GetRandomBoss() {
    const auto count = static_cast<int32_t>(_randomBosses.size());
    int32_t index = engine::Random::Range(0, count);
    while (count > 1 && index == data::PlayerProfile::PrevRandomBoss) index = engine::Random::Range(0, count);
    data::PlayerProfile::PrevRandomBoss = index;
    return _randomBosses[static_cast<size_t>(index)];
}

EPlayerBossType FinishLevelAnimation::GetNextLevelBossType(EPlayerBossType boss) {
    // Six colours form a ring: green, blue, orange, yellow, purple, ice and back to green.
    // Blue-green, red and yellow-red lead into it, but no colour leads to them.
    switch (boss) {
        case EPlayerBossType::Green: return EPlayerBossType::Blue;
        case EPlayerBossType::Orange: return EPlayerBossType::Yellow;
        case EPlayerBossType::Blue: return EPlayerBossType::Orange;
        case EPlayerBossType::BlueGreen: return EPlayerBossType::Blue;
        case EPlayerBossType::Red: return EPlayerBossType::Blue;
        case EPlayerBossType::Yellow: return EPlayerBossType::Purple;
        case EPlayerBossType::YellowRed: return EPlayerBossType::Purple;
        case EPlayerBossType::Purple: return EPlayerBossType::Ice;
        case EPlayerBossType::Ice: return EPlayerBossType::Green;
        default: return EPlayerBossType::None;
    }
}

// Null for None and for a colour whose character is not assigned; Play then goes on without a
// character.
FinishPlayer* FinishLevelAnimation::PlayerOf(EPlayerBossType boss) const {
    switch (boss) {
        case EPlayerBossType::Green: return _playerGreen.TryGet();
        case EPlayerBossType::Orange: return _playerOrange.TryGet();
        case EPlayerBossType::Blue: return _playerBlue.TryGet();
        case EPlayerBossType::BlueGreen: return _playerBlueGreen.TryGet();
        case EPlayerBossType::Red: return _playerRed.TryGet();
        case EPlayerBossType::Yellow: return _playerYellow.TryGet();
        case EPlayerBossType::YellowRed: return _playerYellowRed.TryGet();
        case EPlayerBossType::Purple: return _playerPurple.TryGet();
        case EPlayerBossType::Ice: return _playerIce.TryGet();
        default: return nullptr;
    }
}

void FinishLevelAnimation::SetBoss(EPlayerBossType boss, EPlayerBossType handColor) {
    // Sets both colours directly, with no look at which hands are unlocked. A later
    // SetupFinishBoss replaces them.
    _currentPlayerBoss = boss;
    if (hands::FinishHand* hand = _hand.TryGet()) hand->SetNextPlayerBossType(handColor);
}

void FinishLevelAnimation::SetupFinishBoss() {
    _currentPlayerBoss = GetCurrentLevelBossType();
    // A hand of no colour still gets a character: its turn is what brings the win screen.
    if (_currentPlayerBoss == EPlayerBossType::None) _currentPlayerBoss = GetRandomBoss();
    using data::FeaturesManager;
    // The ring decides only when all five hands below are unlocked. Otherwise the first locked one
    // in the order red, orange, blue, yellow, purple wins: with red and orange unlocked and blue
    // still locked, the next colour is blue whatever the current character is.
    EPlayerBossType next = GetNextLevelBossType(_currentPlayerBoss);
    if (!FeaturesManager::IsUnlocked(_redHand))
        next = EPlayerBossType::Red;
    else if (!FeaturesManager::IsUnlocked(_orangeHand))
        next = EPlayerBossType::Orange;
    else if (!FeaturesManager::IsUnlocked(_blueHand))
        next = EPlayerBossType::Blue;
    else if (!FeaturesManager::IsUnlocked(_yellowHand))
        next = EPlayerBossType::Yellow;
    else if (!FeaturesManager::IsUnlocked(_purpleHand))
        next = EPlayerBossType::Purple;
    if (hands::FinishHand* hand = _hand.TryGet()) hand->SetNextPlayerBossType(next);
}

void FinishLevelAnimation::ShowRainbow() {
    // Starting from zero lets the fade run again in full if the event comes twice.
    _fadePassed = 0;
    foundation::StartUpdate(*this);
}

void FinishLevelAnimation::OnSystemUpdate(float deltaTime) {
    _fadePassed += deltaTime;
    if (_fadePassed >= _fadeDuration) {
        foundation::StopUpdate(*this);
        return;
    }
    const float t = _fadeDuration > 0 ? std::clamp(_fadePassed / _fadeDuration, 0.0f, 1.0f) : 1.0f;
    // A quarter of the way through, an alpha going from 0 to 1 stands at 0.25.
    SetRainbowAlpha(_startC.a + (_endC.a - _startC.a) * t);
}

void FinishLevelAnimation::SetRainbowAlpha(float alpha) {
    engine::ModelRenderer* rainbow = _rainbowRend.TryGet();
    if (!rainbow) return;
    // Each band keeps its own colour, tinted by the end colour; only the alpha fades.
    const std::vector<std::shared_ptr<engine::Material>>& materials = rainbow->SharedMaterials();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        // An empty material slot counts as white and so takes the plain end colour. The base is
        // read from the shared materials, which are not written to, so the tint does not build up
        // from frame to frame.
        const glm::vec4 base = materials[i] ? materials[i]->values.baseColor : glm::vec4(1.0f);
        engine::PropertyBlock block;
        block.SetColor(_shaderPropName, glm::vec4(base.r * _endC.r, base.g * _endC.g, base.b * _endC.b, alpha));
        // The block is set for each slot by its index, which lets every band keep a different
        // colour on one renderer.
        rainbow->SetPropertyBlock(block, i);
    }
}

// Needs the character chosen beforehand, by SetupFinishBoss or SetBoss. The hand gets its target
// before the character is shown and starts to run.
void FinishLevelAnimation::Play() {
    if (FinishPlayer* player = PlayerOf(_currentPlayerBoss)) {
        if (hands::FinishHand* hand = _hand.TryGet()) hand->SetTarget(*player);
        foundation::Extensions::Show(player->Owner());
        player->ActivateMovement();
    }
    if (engine::VirtualCamera* camera = _camera.TryGet()) {
        camera->Owner().SetActive(true);
        camera->SetPriority(_cameraPriority);
    }
    // Raised even when there is no character, hand or camera, so listeners are not left waiting on
    // an incomplete scene.
    data::Hub::FinishAnimationStarted.Raise();
}

}  // namespace levels
