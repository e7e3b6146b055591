#pragma once

#include "data/elements.h"
#include "data/feature.h"
#include "engine/animation/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/ragdoll/ragdoll.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/component.h"
#include "foundation/state_events.h"
#include "foundation/update_system.h"
#include "hands/finish_hand.h"
#include "levels/player_boss_type.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levels {

/// The finish character's animator, by the names of its states: run, turn on the spot, wave, jump, idle. Raises
/// Hub::FinishPlayerRotated each time the looped turn begins a new round.
class FinishPlayerVisual final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Raised when the animator leaves the start of a jump.
    engine::Event<> JumpStartCompleted;

    void Init();
    /// Hears the animator's state reports; safe to call again.
    void InitAnimator();
    void Run();
    void Rotate();
    void HandWave();
    void Jump();
    void JumpEnded();
    void Idle();
    void ResetBool(int32_t hash);
    void ResetTrigger(int32_t hash);
    void PlayBoolAnimation(const data::AnimationState& state);
    void PlayTriggerAnimation(const data::AnimationState& state);
    engine::Animator* Anim() const { return _anim.TryGet(); }

    /// The state-update rule of the looped turn: the whole percentage of the round at `normalizedTime`.
    static int32_t RoundPercent(float normalizedTime);

private:
    void OnCreate() override;
    void OnStateEnter(int32_t hash);
    void OnStateUpdate(int32_t hash, float normalizedTime);
    void OnStateExit(int32_t hash);

    engine::Ref<engine::Animator> _anim;
    engine::Ref<foundation::StateEvents> _stateEvents;
    data::AnimationState _run, _rotate, _waveHand, _startJump, _jump, _idle;
    int32_t _prevProgressInt = 0;
};

/// A finish character: runs to its mark, turns on the spot and waves, until the finish hand lifts it by the head.
class FinishPlayer final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields);

    /// Runs from where it stands to the target over movementDuration seconds, then turns.
    void ActivateMovement();
    /// Goes limp and hangs from the hand's body by the head.
    void StickToHand(engine::RigidBody& handBody);
    void ActivateRagdoll();
    void SwitchOffShadows();
    /// Reads each body's velocity; changes nothing.
    void LimitVelocities(const engine::Vec3& limit);
    engine::Vec3 Position() const;
    engine::Vec3 Forward() const;
    /// World height of the head bone plus the head offset.
    float HeadHeight() const;

    engine::Transform* HeadBone() const;
    engine::Transform& CharacterTransform() const { return Owner().Transform(); }
    FinishPlayerVisual* PlayerVisual() const { return _playerVisual.TryGet(); }
    /// Metres behind the character that the finish hand starts from.
    float FwdShift() const { return _fwdShift; }
    /// Offset above the head bone at which the finish hand closes.
    const engine::Vec3& HeadOffset() const { return _headOffset; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnSystemUpdate(float deltaTime) override;
    void OnRotated();

    float _movementDuration = 1;  ///< Seconds.
    engine::Ref<engine::SceneObject> _target;
    engine::Ref<engine::SceneObject> _headBone;
    engine::Ref<FinishPlayerVisual> _playerVisual;
    engine::Ref<engine::ModelRenderer> _rend;
    engine::Ref<engine::Ragdoll> _ragdoll;
    engine::Vec3 _connectAnchor{0.0f};
    bool _justRun = false;
    bool _waveRotate180 = false;
    float _fwdShift = 0;
    engine::Vec3 _headOffset{0.0f};
    engine::Vec3 _start{0.0f};
    engine::Vec3 _end{0.0f};
    float _timePassed = 0;
    engine::JointId _headJoint;
};

/// Directs the show at the finish: picks the character's colour from the left hand the player holds, tells the
/// finish hand whom to lift and which colour comes next, fades the rainbow in, runs the character and hands the view
/// to the finish camera.
class FinishLevelAnimation final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// The character for the selected left hand: a colour of its own, or one drawn at random.
    EPlayerBossType GetCurrentLevelBossType();
    /// A colour from randomBosses, never the same index twice in a row.
    EPlayerBossType GetRandomBoss();
    /// The colour whose hand the finish hand shows after `boss`.
    static EPlayerBossType GetNextLevelBossType(EPlayerBossType boss);

    void Play();
    void SetBoss(EPlayerBossType boss, EPlayerBossType handColor);
    EPlayerBossType CurrentPlayerBoss() const { return _currentPlayerBoss; }
    FinishPlayer* PlayerOf(EPlayerBossType boss) const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnSystemUpdate(float deltaTime) override;

    void SetupFinishBoss();
    void ShowRainbow();
    void SetRainbowAlpha(float alpha);

    engine::Ref<FinishPlayer> _playerGreen, _playerOrange, _playerBlue, _playerBlueGreen, _playerRed, _playerYellow,
        _playerYellowRed, _playerPurple, _playerIce;
    engine::Ref<hands::FinishHand> _hand;
    engine::Ref<engine::VirtualCamera> _camera;
    int _cameraPriority = 0;  ///< The finish camera's own priority, which it takes when the show plays.
    static constexpr int kIdleCameraPriority = -1000;
    engine::Ref<engine::ModelRenderer> _rainbowRend;
    float _fadeDuration = 1;  ///< Seconds.
    data::Feature _blueHand, _orangeHand, _redHand, _yellowHand, _purpleHand;
    EPlayerBossType _currentPlayerBoss = EPlayerBossType::None;
    std::string _shaderPropName = "_BaseColor";
    engine::Color _startC{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color _endC{1.0f, 1.0f, 1.0f, 1.0f};
    float _fadePassed = 0;
    std::vector<EPlayerBossType> _randomBosses{EPlayerBossType::Yellow, EPlayerBossType::Purple, EPlayerBossType::Ice,
                                               EPlayerBossType::YellowRed};
};

}  // namespace levels
