#pragma once

#include "engine/camera/camera.h"
#include "engine/content/fields.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/spline/spline.h"
#include "foundation/update_system.h"
#include "levels/control_point.h"
#include "levels/player_controller.h"

#include <cstdint>
#include <vector>

namespace data {
struct Feature;
}

namespace levels {

/// The director of a running level, one in each level scene. At its start it gives the player the level's path,
/// sets up the control points laid under it and lets the level's loose bodies settle for a while before it freezes
/// them. When play starts it activates the first point; each passed point raises the progress to k / (points - 1)
/// and sends the player on to the next; reaching a point activates it and destroys the content of the one before.
/// The last point is the finish. Instance is the manager of the level scene created last; it is never cleared.
class LevelManager final : public engine::Component, public foundation::IFixedUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    static LevelManager* Instance() { return _instance.TryGet(); }

    PlayerController* Player() const { return _player.TryGet(); }
    ControlPoint* CurrentControlPoint() const { return _currentControlPoint.TryGet(); }
    int32_t CurrentControlPointIndex() const { return _currentControlPointIndex; }
    bool CurrentControlPointIsFinish() const;
    const std::vector<engine::Ref<ControlPoint>>& ControlPoints() const { return _controlPoints; }
    float Progress() const { return _progress; }
    bool IsWarmingUp() const { return _skippingTime; }

    /// Analytics marks for the first location of a new player; nothing in the level flow calls them.
    void TrackEnterCP();
    void TrackLevelWin();
    void TrackLevelFailed();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnSystemFixedUpdate(float deltaTime) override;

    void SetupLevel();
    void SetCurrentControlPoint(int32_t index);
    void SwitchAll(bool state, bool switchRopePhysics, int32_t from = 0);
    engine::Routine StartLevel();
    engine::Routine ContinueAfterDelay();

    void OnLevelStarted();
    void OnLevelFailed();
    void OnRevive();
    void OnBoosterPickup(data::Feature feature);
    void OnFpsCounted(int32_t fps);
    void OnControlPointReached(engine::Ref<ControlPoint> point);
    void OnControlPointPassed(engine::Ref<ControlPoint> point);

    float _continueDelay = 0.6f;
    float _startLevelDelay = 0.1f;
    engine::Ref<engine::Spline> _spline;
    std::vector<engine::Ref<ControlPoint>> _controlPoints;
    engine::Ref<ControlPoint> _currentControlPoint;
    int32_t _currentControlPointIndex = 0;
    bool _continueInProcess = false;
    engine::Ref<PlayerController> _player;
    float _progress = 0;
    bool _levelFailed = false;
    engine::Ref<engine::Camera> _mainCamera;
    float _timeToSkip = 2.0f;  ///< Seconds of physics steps in which the level's bodies settle.
    float _timeSkipped = 0;
    bool _skippingTime = false;
    bool _subscribed = false;
    static inline engine::Ref<LevelManager> _instance;
};

}  // namespace levels
