#pragma once

#include "data/feature.h"
#include "data/locations.h"
#include "data/skin_config.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_follower.h"
#include "foundation/audio/audio_event.h"
#include "foundation/singleton.h"
#include "foundation/update_system.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hands {
class HandController;
}

namespace levels {

class ControlPoint;

/// The player's rig in the game scene, kept for the whole run. It rides the level's path with a spline follower,
/// stops at every knot that carries a ControlPoint, waits until it has turned to the path there and reports the
/// stop; it keeps its eyes on the rider at every physics step; it shows one hand slot a side, chosen by the hand
/// ids selected in the profile, with their skins; it puts a picked-up booster's hands into the selection for the
/// rest of the level (the profile is never saved with them while they are not the player's own); and it slides
/// the hands away for the finish show and the guard scene.
class PlayerController final : public engine::Component,
                               public foundation::IFixedUpdatable,
                               public foundation::ILateUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Raised when the rider has stopped and turned at a control point.
    engine::Event<engine::Ref<ControlPoint>> ControlPointReached;

    /// Stops the rider and puts it at the spline's start, facing along it.
    void SetLevelSpline(engine::Spline* spline);
    void PauseMovement();
    /// Rides on at the riding speed.
    void ContinueMovement();
    void ChooseLeftHand(const std::string& id);
    void ChooseRightHand(const std::string& id);
    /// The right hand, then the left, from the profile's selection.
    void ChooseHands();
    /// Puts the hands back at the rig and chooses them.
    void ShowHands();
    /// Lets the active hands go, slides the hands away and switches their control off.
    void HideHands();

    bool IsMoving() const;
    /// The rider's world position.
    engine::Vec3 Position() const;
    /// The eyes' forward direction.
    engine::Vec3 Forward() const;
    /// A selected hand id contains "AirHand".
    static bool IsOrangeAirHandActive();

    const engine::Ref<hands::HandController>& ActiveLeftHand() const { return _activeLHand; }
    const engine::Ref<hands::HandController>& ActiveRightHand() const { return _activeRHand; }
    bool PickedBooster() const { return _pickedBooster; }
    bool BoosterOwned() const { return _boosterOwned; }
    engine::SplineFollower* Follower() const { return _splineController.TryGet(); }
    engine::Transform* Eyes() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnSystemFixedUpdate(float deltaTime) override;
    /// Also after each frame's riding, so that the view never lags the rider between two physics steps.
    void OnSystemLateUpdate(float /*deltaTime*/) override { TranslateEyes(); }

    void InitHands();
    void SetHandSkins();
    void ChooseHand(std::vector<engine::Ref<hands::HandController>>& slots, engine::Ref<hands::HandController>& active,
                    const std::string& id, bool left);
    engine::Routine CheckDirection(engine::Ref<ControlPoint> point, engine::Quat target);
    engine::Routine HideHandsRoutine();
    void TranslateEyes();
    void BoosterHandsArrive();
    void GrowBoosterVfx(engine::SceneObject* vfx);
    /// The player's own ids back into the selection (right first, then left).
    void RestoreOwnHands();
    /// The booster's ids into the selection (left first, then right).
    void ReturnBoosterHands();
    bool BoosterIsTemporary() const { return _pickedBooster && !_boosterOwned; }
    void BeforeProfileSave();
    void AfterProfileSave();

    void OnKnotPassed(int knot);
    void OnLoadLevel();
    void OnFinishAnimationStarted();
    void OnLevelGenerationStarted(engine::Ref<data::LevelData> level);
    void OnLevelStarted();
    void OnRightHandChanged(const std::string& id);
    void OnLeftHandChanged(const std::string& id);
    void OnSelectedSkinChanged(data::SkinSelectionData selection);
    void OnBoosterPickup(data::Feature feature);
    void OnBoosterOwned(data::Feature feature);
    void OnRequestLobbyTransition();
    void OnSwitchPlayerHands(bool show);
    void OnSigmaGuardSceneActivated();
    void OnPause(bool paused);

    engine::Ref<engine::SceneObject> _eyes;
    engine::Ref<engine::SplineFollower> _splineController;
    float _movementSpeed = 15;  ///< Metres a second while riding.
    std::vector<engine::Ref<hands::HandController>> _leftHands;
    std::vector<engine::Ref<hands::HandController>> _rightHands;
    engine::Ref<engine::SceneObject> _handsParent;
    engine::Vec3 _finalHandsMove{0.0f, -2.0f, 0.0f};  ///< Local position the hands slide to when hidden.
    float _finalHandsMoveDuration = 1;                ///< Seconds.
    engine::Ref<engine::SceneObject> _lBoosterVfx;
    engine::Ref<engine::SceneObject> _rBoosterVfx;
    float _duration = 0.5f;  ///< Seconds a booster effect grows.
    engine::Vec3 _startScale{1.0f};
    engine::Ref<foundation::AudioEvent> _thankYouAudio;
    bool _useAddHand = false;

    std::string _selectedLHand;
    std::string _selectedRHand;
    bool _pickedBooster = false;
    bool _boosterOwned = false;
    bool _ownHandsForSave = false;  ///< The booster's ids are out of the selection while the profile is written.
    engine::Ref<hands::HandController> _activeLHand;
    engine::Ref<hands::HandController> _activeRHand;
    bool _skipFramesBeforeChange = false;
    int32_t _framesToSkip = 5;
    int32_t _framesSkipped = 0;
    data::Feature _feature;
    engine::RoutineHandle _checkDirection;
};

/// Holds the main camera and its brain for the hands and the finish hand.
class MainCameraInstance final : public foundation::Singleton<MainCameraInstance> {
public:
    void Describe(engine::Fields& fields) override;

    engine::Camera* Cam() const { return _cam.TryGet(); }
    engine::CameraBrain* CameraBrain() const { return _cbrain.TryGet(); }
    engine::Transform& CameraTransform() const { return Owner().Transform(); }

private:
    void OnCreate() override;

    engine::Ref<engine::Camera> _cam;
    engine::Ref<engine::CameraBrain> _cbrain;
};

/// Moves its object through a list of points at a steady speed and calls back at the last.
class PlayerMovement final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// An empty path does nothing.
    void Move(const std::vector<engine::Ref<engine::SceneObject>>& path, engine::InlineFunction<void(), 32> callback);
    bool IsMoving() const { return _isMoving; }

private:
    void OnDisable() override;
    void OnSystemUpdate(float deltaTime) override;

    float _speed = 0;  ///< Metres a second.
    bool _isMoving = false;
    std::vector<engine::Ref<engine::SceneObject>> _path;
    int32_t _pointId = 0;
    engine::InlineFunction<void(), 32> _callback;
};

}  // namespace levels
