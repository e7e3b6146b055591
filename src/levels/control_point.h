#pragma once

#include "engine/camera/camera.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "foundation/update_system.h"

#include <vector>

namespace enemies {
class Enemy;
class Obstacle;
class InteractableObject;
class IDamagable;
}  // namespace enemies

namespace levels {

class PlayerController;

/// A group of enemies under a control point that joins its fight only while the player holds an air hand.
class ExtraEnemies final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    const std::vector<engine::Ref<enemies::Enemy>>& EnemiesList() const { return _enemies; }
    /// Shows the group, then starts each of its enemies.
    void Activate();
    /// Hides the group, then ends each of its enemies.
    void Deactivate();

private:
    std::vector<engine::Ref<enemies::Enemy>> _enemies;
};

/// One platform stop of a level. Its content root holds the enemies, traps, interactables and breakable obstacles
/// of the stop; its collider's bounds are the fighting area. While active the point kills every enemy that leaves
/// the fight (out of the camera's view, more than 3 m below the point, or out of bounds), kills the bubbled ones
/// once only bubbled ones are left, and raises Passed once no enemy of it is alive. A point without enemies is the
/// finish: activating it passes it at once.
class ControlPoint final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Raised once, when the point is passed.
    engine::Event<engine::Ref<ControlPoint>> Passed;

    // ---- Set by the level manager ----

    /// Stores the player and the camera and collects the content of the active objects under the content root.
    void Init(PlayerController* player, engine::Camera* mainCamera);
    void Activate();
    /// Kinematic (true) or simulated (false) bodies for every enemy, interactable and obstacle of the point;
    /// with `switchRopePhysics` their rope physics goes the other way.
    void SwitchKinematicStateCPObjects(bool state, bool switchRopePhysics);
    void ActivateExtraEnemies();
    void DeactivateExtraEnemies();
    /// Shows or hides the content root; hiding only when the point allows it.
    void ToggleContent(bool state);
    /// Destroys the content root and everything under it.
    void DestroyContent();
    /// After a revive: unpaused, live enemies restored and every enemy chasing the player again.
    void Rewind();
    bool IsPaused() const { return _isPaused; }
    void SetPaused(bool paused) { _isPaused = paused; }
    bool IsPassive() const { return _isPassive; }
    void SetIsPassive(bool passive) { _isPassive = passive; }

    // ---- Read by traps, hands and screens ----

    bool IsActivated() const { return _isActivated; }
    bool IsPassed() const { return _isPassed; }
    bool HasEnemies() const { return !_enemies.empty(); }
    /// Dead enemies included; live while the level runs.
    const std::vector<engine::Ref<enemies::Enemy>>& AllEnemies() const { return _enemies; }
    const std::vector<engine::Ref<enemies::IDamagable>>& AllDamagables() const { return _damagables; }
    engine::SceneObject* ContentRoot() const { return _contentRoot.TryGet(); }
    bool HasFireFlower() const { return _hasFireFlower; }
    bool HasGidrant() const { return _hasGidrant; }
    bool HasSpikeTree() const { return _hasSpikeTree; }
    bool HasElectricityTower() const { return _hasElectricityTower; }
    bool ContainsEnemy(const enemies::Enemy* enemy) const;
    /// `spikeTree` is the spike tree component asking.
    bool ContainsSpikeTree(const engine::Component* spikeTree) const;
    /// Stops the loop of every guillotine of the point.
    void DeactivateGuillotinesLoop();

    /// How far, in metres, an enemy may sink below the point before it is out of the fight.
    static constexpr float kUnderPointMaxDistance = 3.0f;
    /// Viewport margin beyond which an enemy is out of view.
    static constexpr float kViewMargin = 0.05f;
    /// Whether a world point lies in the camera's view with the margin.
    static bool InView(const engine::Camera& camera, const engine::Vec3& world);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnSystemUpdate(float deltaTime) override;

    void CollectContent();
    void KillStrayEnemies();
    void KillOutOfBoundsEnemies();
    bool AnyEnemyAlive() const;
    void CountBubbled(int& bubbled, int& alive) const;
    void Pass();
    void Listen(bool listen);
    void OnEnemyDied(engine::Ref<enemies::Enemy> enemy);
    void OnBubbledEnemy(engine::Ref<enemies::Enemy> enemy);
    void OnStuckEnemy(engine::Ref<enemies::Enemy> enemy);

    engine::Ref<engine::SceneObject> _contentRoot;
    engine::Ref<engine::Collider> _boundsCollider;
    engine::Ref<ExtraEnemies> _extraEnemies;
    bool _allowToDisableContent = true;

    bool _isActivated = false;
    bool _isPassive = false;
    bool _isPassed = false;
    bool _isPaused = false;
    bool _listening = false;
    std::vector<engine::Ref<enemies::Enemy>> _enemies;
    std::vector<engine::Ref<enemies::IDamagable>> _damagables;
    std::vector<engine::Ref<enemies::Obstacle>> _obstacles;
    std::vector<engine::Ref<enemies::InteractableObject>> _interactables;
    std::vector<engine::Ref<engine::Component>> _spikeTrees;
    std::vector<engine::Ref<engine::Component>> _guillotines;
    bool _hasSpikeTree = false;
    bool _hasFireFlower = false;
    bool _hasElectricityTower = false;
    bool _hasGidrant = false;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<PlayerController> _player;
};

}  // namespace levels
