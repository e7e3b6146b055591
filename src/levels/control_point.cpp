/*
 * Runs one fight of a level, from gathering its enemies to announcing that it is over. Init has to
 * come first, as it fills the lists that the other methods work on. Activate wakes the enemies,
 * starts the update and listens to the hub; each update kills enemies that left the area and calls
 * Pass once none is alive. Pass stops the update and the listening before it raises Passed. Extra
 * enemies join the same list, so they count toward the end of the fight as well.
 */
#include "levels/control_point.h"

#include "data/hub.h"
#include "data/hub_event.h"
#include "data/platform.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "enemies/objects/guillotine.h"
#include "enemies/objects/interactable_object.h"
#include "enemies/objects/obstacle.h"
#include "enemies/objects/scene_helpers.h"
#include "engine/scene/scene_object.h"
#include "foundation/extensions.h"
#include "levels/player_controller.h"

#include <algorithm>

namespace levels {

// ---- Extra enemies ----

void ExtraEnemies::Describe(engine::Fields& fields) {
    fields.Optional("enemies", _enemies);
}

void ExtraEnemies::Activate() {
    // The object is shown before its enemies are started, so they do not begin the game hidden.
    foundation::Extensions::Show(Owner());
    for (const engine::Ref<enemies::Enemy>& enemy : _enemies)
        if (enemy) enemy->GameStarted();
}

void ExtraEnemies::Deactivate() {
    foundation::Extensions::Hide(Owner());
    for (const engine::Ref<enemies::Enemy>& enemy : _enemies)
        if (enemy) enemy->GameEnded();
}

// ---- Control point ----

void ControlPoint::Describe(engine::Fields& fields) {
    fields.Required("contentRoot", _contentRoot);
    fields.Optional("boundsCollider", _boundsCollider);
    fields.Optional("extraEnemies", _extraEnemies);
    fields.Optional("allowToDisableContent", _allowToDisableContent);
}

void ControlPoint::OnCreate() {
    // The content root's own collider stands in when none is set. If there is neither,
    // KillOutOfBoundsEnemies has no box to test and does nothing.
    if (!_boundsCollider && _contentRoot) _boundsCollider = _contentRoot->GetComponent<engine::Collider>();
    if (_contentRoot && !_contentRoot->GetComponent<enemies::ParentToTrigger>())
        _contentRoot->AddComponent<enemies::ParentToTrigger>();
}

// The hub's events outlive this point, so its handlers have to come off here; otherwise a later
// event would call a destroyed object.
void ControlPoint::OnDestroy() {
    Passed.Clear();
    data::HubEventBase::RemoveAllOf(this);
}

void ControlPoint::Init(PlayerController* player, engine::Camera* mainCamera) {
    _player = player;
    _mainCamera = mainCamera;
    // The lists are added to, not cleared first, so Init is meant to run once: a second call would
    // enter each enemy twice.
    if (_contentRoot) CollectContent();
}

void ControlPoint::CollectContent() {
    engine::SceneObject& root = *_contentRoot;
    engine::Transform* contentParent = &root.Transform();

    std::vector<enemies::Enemy*> foundEnemies;
    root.GetComponentsInChildren(foundEnemies);
    for (enemies::Enemy* enemy : foundEnemies) {
        enemy->SetCPParent(contentParent);
        _enemies.emplace_back(enemy);
    }

    std::vector<enemies::IDamagable*> damagables;
    root.GetComponentsInChildren(damagables);
    for (enemies::IDamagable* damagable : damagables) {
        _damagables.emplace_back(damagable);
        auto* obstacle = dynamic_cast<enemies::Obstacle*>(damagable);
        if (!obstacle) continue;
        // An obstacle already in the list is passed over, so its parent is set and its body
        // switched once.
        if (std::find(_obstacles.begin(), _obstacles.end(), obstacle) != _obstacles.end()) continue;
        obstacle->SetCPParent(contentParent);
        _obstacles.emplace_back(obstacle);
    }

    std::vector<enemies::InteractableObject*> interactables;
    root.GetComponentsInChildren(interactables);
    for (enemies::InteractableObject* interactable : interactables) {
        // The trap kinds are told apart by their content names, which the traps' own Parts fix.
        const std::string& kind = interactable->TypeName();
        if (kind == "FireFlower") _hasFireFlower = true;
        // Spike trees and guillotines are kept in lists of their own because later calls look them
        // up or act on them; the other kinds leave a flag.
        if (kind == "SpikeTree") {
            _spikeTrees.emplace_back(interactable);
            _hasSpikeTree = true;
        }
        if (kind == "ElectricityTower") _hasElectricityTower = true;
        if (kind == "Gidrant") _hasGidrant = true;
        if (kind == "Guillotine") _guillotines.emplace_back(interactable);
        interactable->SetTargetPoint(this);
        _interactables.emplace_back(interactable);
    }

    // The platform's collider sits beside the content root, under the same parent.
    if (engine::SceneObject* parent = root.Parent())
        if (auto* platform = parent->GetComponentInChildren<data::Platform>()) platform->cp = this;
}

bool ControlPoint::ContainsEnemy(const enemies::Enemy* enemy) const {
    return std::find(_enemies.begin(), _enemies.end(), enemy) != _enemies.end();
}

bool ControlPoint::ContainsSpikeTree(const engine::Component* spikeTree) const {
    return std::find(_spikeTrees.begin(), _spikeTrees.end(), spikeTree) != _spikeTrees.end();
}

// ---- The fight ----

void ControlPoint::Activate() {
    // A point with nobody to fight passes at once, without the update or the hub handlers ever
    // starting. The finish animation is raised on this path and not in Pass.
    if (!HasEnemies()) {
        _isPassed = true;
        Passed.Raise(engine::Ref<ControlPoint>(this));
        data::Hub::PlayFinishAnimation.Raise();
        return;
    }
    _isActivated = true;
    foundation::StartUpdate(*this);
    // In a passive point the enemies are not started or sent after the player, yet the update and
    // the listening run, so it can still be passed.
    if (!_isPassive) {
        const engine::Vec3 target = _player ? _player->Position() : Transform().Position();
        for (const engine::Ref<enemies::Enemy>& enemy : _enemies) {
            if (!enemy) continue;
            enemy->GameStarted();
            enemy->Chase(target);
        }
    }
    Listen(true);
}

void ControlPoint::Listen(bool listen) {
    // Repeated calls change nothing, which keeps a handler from being added twice and then running
    // twice for one event.
    if (listen == _listening) return;
    _listening = listen;
    if (listen) {
        data::Hub::OnEnemyDied.Add(this, &ControlPoint::OnEnemyDied);
        data::Hub::BubbledEnemy.Add(this, &ControlPoint::OnBubbledEnemy);
        data::Hub::StuckEnemy.Add(this, &ControlPoint::OnStuckEnemy);
    } else {
        data::Hub::StuckEnemy.Remove(this, &ControlPoint::OnStuckEnemy);
        data::Hub::OnEnemyDied.Remove(this, &ControlPoint::OnEnemyDied);
        data::Hub::BubbledEnemy.Remove(this, &ControlPoint::OnBubbledEnemy);
    }
}

void ControlPoint::OnSystemUpdate(float) {
    // While paused the point neither kills nor passes. Rewind lifts the pause.
    if (_isPaused) return;
    if (_isActivated) {
        KillStrayEnemies();
        KillOutOfBoundsEnemies();
    }
    // Tested after the two sweeps, so enemies they have just killed can already end the fight in
    // this step.
    if (!AnyEnemyAlive()) Pass();
}

// Update, state and handlers are settled before Passed is raised, so whoever hears it finds the
// point finished, and the next update cannot raise it again.
void ControlPoint::Pass() {
    foundation::StopUpdate(*this);
    _isActivated = false;
    _isPassed = true;
    Listen(false);
    Passed.Raise(engine::Ref<ControlPoint>(this));
}

bool ControlPoint::InView(const engine::Camera& camera, const engine::Vec3& world) {
    const engine::Vec3 viewport = camera.WorldToViewportPoint(world);
    // The screen spans 0 to 1 on both axes, widened by the margin: with a margin of 0.1, an x of
    // -0.05 is still in view and 1.2 is not. The test on z drops points behind the camera, whose x
    // and y can look valid.
    return viewport.z > 0.0f && viewport.x > -kViewMargin && viewport.x < 1.0f + kViewMargin &&
           viewport.y > -kViewMargin && viewport.y < 1.0f + kViewMargin;
}

void ControlPoint::KillStrayEnemies() {
    engine::Camera* camera = _mainCamera.TryGet();
    const float pointHeight = Transform().Position().y;
    // Kill can set off hub events whose handlers run inside this loop. An index with the size read
    // anew each turn keeps working if the list changes meanwhile, where iterators could become
    // invalid.
    for (size_t i = 0; i < _enemies.size(); ++i) {
        enemies::Enemy* enemy = _enemies[i].TryGet();
        if (!enemy || !enemy->IsAlive()) continue;
        enemies::EnemyBody& body = enemy->Body();
        const engine::Vec3 spine = body.MiddleSpine().Position();
        bool inView = false;
        if (camera) {
            engine::Transform* model = body.ModelRoot();
            // Either point is enough, so an enemy whose body has been flung away from its model
            // root, or the other way round, is not lost while one of them is visible.
            inView = (model && InView(*camera, model->Position())) || InView(*camera, spine);
        }
        // Falling too far counts even in full view. With a limit of 5, a point at height 10 and a
        // spine at 4 differ by 6, so the enemy is killed.
        const bool below = pointHeight - spine.y > kUnderPointMaxDistance;
        if (!inView || below) enemy->Kill();
    }
}

void ControlPoint::KillOutOfBoundsEnemies() {
    engine::Collider* bounds = _boundsCollider.TryGet();
    if (!bounds) return;
    engine::Vec3 min, max;
    bounds->Bounds(min, max);
    for (size_t i = 0; i < _enemies.size(); ++i) {
        enemies::Enemy* enemy = _enemies[i].TryGet();
        if (!enemy || !enemy->IsAlive()) continue;
        const engine::Vec3 root = enemy->Body().RootBone().Position();
        // All three axes must lie within the box, its faces included: with x from -5 to 5, a root
        // at 5 stays and one at 5.1 is killed.
        const bool inside = glm::all(glm::greaterThanEqual(root, min)) && glm::all(glm::lessThanEqual(root, max));
        if (!inside) enemy->Kill();
    }
}

// References that have gone empty count as dead, so an enemy removed from the scene cannot hold up
// the end of the fight.
bool ControlPoint::AnyEnemyAlive() const {
    return std::any_of(_enemies.begin(), _enemies.end(),
                       [](const engine::Ref<enemies::Enemy>& enemy) { return enemy && enemy->IsAlive(); });
}

// Bubbled enemies are counted among the living alone, so bubbled equals alive exactly when no free
// enemy is left.
void ControlPoint::CountBubbled(int& bubbled, int& alive) const {
    bubbled = 0;
    alive = 0;
    for (const engine::Ref<enemies::Enemy>& enemy : _enemies) {
        if (!enemy || !enemy->IsAlive()) continue;
        ++alive;
        if (enemy->IsBubbled()) ++bubbled;
    }
}

void ControlPoint::OnBubbledEnemy(engine::Ref<enemies::Enemy> enemy) {
    if (!ContainsEnemy(enemy.TryGet())) return;
    int bubbled = 0, alive = 0;
    CountBubbled(bubbled, alive);
    // With three alive and two bubbled nothing happens yet; the third bubble makes it three of
    // three, and all are killed after a delay.
    if (alive == 0 || bubbled != alive) return;
    for (size_t i = 0; i < _enemies.size(); ++i)
        if (enemies::Enemy* each = _enemies[i].TryGet(); each && each->IsAlive()) each->KillWithDelay();
}

void ControlPoint::OnEnemyDied(engine::Ref<enemies::Enemy> enemy) {
    if (!ContainsEnemy(enemy.TryGet())) return;
    int bubbled = 0, alive = 0;
    CountBubbled(bubbled, alive);
    // A death can leave just bubbled enemies behind: of three alive with two bubbled, the free one
    // dies, two of two remain, and they are killed at once. Each of those kills may lead back
    // here, so the loop asks IsAlive again before every kill.
    if (alive == 0 || bubbled != alive) return;
    for (size_t i = 0; i < _enemies.size(); ++i)
        if (enemies::Enemy* each = _enemies[i].TryGet(); each && each->IsAlive()) each->Kill();
}

// Catching one enemy of this point calls off the delayed kills of all that still live, not just
// its own.
void ControlPoint::OnStuckEnemy(engine::Ref<enemies::Enemy> enemy) {
    if (!ContainsEnemy(enemy.TryGet())) return;
    for (size_t i = 0; i < _enemies.size(); ++i)
        if (enemies::Enemy* each = _enemies[i].TryGet(); each && each->IsAlive()) each->CancelDelayedKill();
}

void ControlPoint::Rewind() {
    _isPaused = false;
    const engine::Vec3 target = _player ? _player->Position() : Transform().Position();
    // Dead and living enemies alike are revived, and each is sent toward the player afterwards, or
    // toward the point itself when there is no player.
    for (size_t i = 0; i < _enemies.size(); ++i) {
        enemies::Enemy* enemy = _enemies[i].TryGet();
        if (!enemy) continue;
        enemy->Revive();
        enemy->Chase(target);
    }
}

// ---- Bodies and content ----

void ControlPoint::SwitchKinematicStateCPObjects(bool state, bool switchRopePhysics) {
    for (const engine::Ref<enemies::Enemy>& enemy : _enemies) {
        if (!enemy) continue;
        // A state of true freezes the content: bodies become kinematic and colliders go off. Rope
        // physics follows the same inverse rule, but only if the caller asks for it.
        enemies::EnemyBody& body = enemy->Body();
        body.SetKinematic(state);
        if (switchRopePhysics) body.SwitchRopePhysics(!state);
        body.SwitchColliders(!state);
    }
    for (const engine::Ref<enemies::InteractableObject>& interactable : _interactables)
        if (interactable) interactable->SwitchToKinematicState(state, switchRopePhysics);
    for (const engine::Ref<enemies::Obstacle>& obstacle : _obstacles)
        if (obstacle) obstacle->SwitchToKinematicState(state, switchRopePhysics);
}

void ControlPoint::ActivateExtraEnemies() {
    ExtraEnemies* extra = _extraEnemies.TryGet();
    if (!extra) return;
    // Enemies already listed are skipped, so calling this again does not double them. They join
    // before they are started, so events they cause at once already pass ContainsEnemy.
    for (const engine::Ref<enemies::Enemy>& enemy : extra->EnemiesList())
        if (enemy && !ContainsEnemy(enemy.TryGet())) _enemies.push_back(enemy);
    extra->Activate();
}

void ControlPoint::DeactivateExtraEnemies() {
    ExtraEnemies* extra = _extraEnemies.TryGet();
    if (!extra || extra->EnemiesList().empty()) return;
    // Once taken out they no longer count as alive for this point, so a fight that was waiting for
    // them alone ends at the next update.
    for (const engine::Ref<enemies::Enemy>& enemy : extra->EnemiesList()) std::erase(_enemies, enemy);
    extra->Deactivate();
}

void ControlPoint::ToggleContent(bool state) {
    engine::SceneObject* root = _contentRoot.TryGet();
    // The permission guards switching off alone; switching on goes through whenever the root
    // exists.
    if (!root || (!state && !_allowToDisableContent)) return;
    root->SetActive(state);
}

void ControlPoint::DestroyContent() {
    if (engine::SceneObject* root = _contentRoot.TryGet()) engine::Destroy(root);
}

void ControlPoint::DeactivateGuillotinesLoop() {
    // Entries were picked by type name and stored as plain components, so the cast passes over one
    // that is gone or of another class.
    for (const engine::Ref<engine::Component>& guillotine : _guillotines)
        if (auto* each = dynamic_cast<enemies::Guillotine*>(guillotine.TryGet())) each->DeactivateLoop();
}

}  // namespace levels
