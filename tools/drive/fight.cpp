#include "fight.h"

#include "fight_objects.h"
#include "fight_rope.h"
#include "lab_commands.h"
#include "meta_commands.h"

#include "data/hub.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_system.h"
#include "hands/aimed/aim.h"
#include "hands/aimed/aim_hand.h"
#include "hands/aimed/area_hand.h"
#include "hands/aimed/beam_hand.h"
#include "hands/aimed/cast_detector.h"
#include "hands/hand_controller.h"
#include "hands/rope/rope_hand_controller.h"
#include "levels/control_point.h"
#include "levels/level_manager.h"
#include "levels/level_progress_handler.h"
#include "levels/player_controller.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace drive {
namespace {

/// Fingers of the two sides: above the ids a script names and the tap's.
constexpr int kLeftFinger = 101;
constexpr int kRightFinger = 102;

/// Where a side's finger rests, as a fraction of the screen from the bottom left: low on its half, clear of the
/// lobby's buttons and of the banner.
engine::Vec2 Home(bool left) {
    return engine::Vec2(left ? 0.27f : 0.73f, 0.45f) * engine::Input::ScreenSize();
}

/// The point on the screen, in pixels from the bottom left; none behind the camera.
std::optional<engine::Vec2> OnScreen(const engine::Vec3& world) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    glm::vec3 point = camera->WorldToScreenPoint(world);
    if (point.z <= 0.0f) return std::nullopt;
    return engine::Vec2(point.x, point.y);
}

/// Metres from the player within which an enemy takes both aimed hands.
constexpr float kCloseEnemy = 7.0f;

/// A point of the enemy to aim at: its hips.
engine::Vec3 AimPoint(enemies::Enemy& enemy) {
    return enemy.Body().RootBone().Position();
}

/// The living enemies of the fight, nearest to the player first.
std::vector<enemies::Enemy*> Targets() {
    std::vector<enemies::Enemy*> found;
    levels::LevelManager* manager = levels::LevelManager::Instance();
    levels::ControlPoint* point = manager ? manager->CurrentControlPoint() : nullptr;
    if (!point || !point->IsActivated()) return found;
    for (const engine::Ref<enemies::Enemy>& held : point->AllEnemies()) {
        enemies::Enemy* enemy = held.TryGet();
        if (!enemy || !enemy->IsAlive() || enemy->IsStuck() || !enemy->Owner().ActiveInHierarchy()) continue;
        if (!OnScreen(AimPoint(*enemy))) continue;
        found.push_back(enemy);
    }
    engine::Vec3 player = manager->Player() ? manager->Player()->Position() : engine::Vec3(0.0f);
    std::sort(found.begin(), found.end(), [&](enemies::Enemy* a, enemies::Enemy* b) {
        return glm::distance(AimPoint(*a), player) < glm::distance(AimPoint(*b), player);
    });
    return found;
}

/// One finger on one half of the screen.
class Finger {
public:
    Finger(int id, bool left) : _id(id), _left(left) {}

    bool IsDown() const { return _down; }
    void Press(engine::Vec2 at) {
        engine::Input::QueuePress(_id, Clamp(at));
        _down = true;
        _pressedAt = at;
    }
    void Drag(engine::Vec2 at) {
        if (_down) engine::Input::QueueMove(_id, Clamp(at));
    }
    void Lift() {
        if (_down) engine::Input::QueueRelease(_id);
        _down = false;
    }
    engine::Vec2 PressedAt() const { return _pressedAt; }

private:
    /// Keeps the finger on its own half and on the screen.
    engine::Vec2 Clamp(engine::Vec2 at) const {
        engine::Vec2 size = engine::Input::ScreenSize();
        float middle = size.x * 0.5f;
        at.x = _left ? std::clamp(at.x, 2.0f, middle - 2.0f) : std::clamp(at.x, middle + 2.0f, size.x - 2.0f);
        at.y = std::clamp(at.y, size.y * 0.12f, size.y - 2.0f);
        return at;
    }

    int _id;
    bool _left;
    bool _down = false;
    engine::Vec2 _pressedAt{0.0f};
};

/// Reaches for an enemy with a rope hand, pulls it home and throws it.
class RopeSide {
public:
    RopeSide(int finger, bool left) : _finger(finger, left), _left(left) {}

    void Step(hands::RopeHandController& hand, enemies::Enemy* target, double now) {
        switch (_phase) {
            case Phase::Idle:
                if (rope_kind::Busy(hand)) return;
                if (rope_kind::Holds(hand) && !hand.ShouldThrow() && Resting(hand) && now >= _restUntil &&
                    rope_kind::ReadyToTap(hand, now - _since)) {
                    // It holds something it caught on its own: throw it.
                    _finger.Press(Home(_left));
                    _since = now;
                    _phase = Phase::Tap;
                    return;
                }
                // Home, or still where a reload put it (which the hand does not count as having come home).
                if (!target || !(hand.IsOnStart() || Resting(hand)) || rope_kind::Holds(hand) || hand.ShouldThrow() ||
                    now < _restUntil)
                    return;
                _target = target;
                _finger.Press(Home(_left));
                _since = now;
                _phase = Phase::Reach;
                return;
            case Phase::Reach: {
                // A wrap goes on only while the finger stays down; it ends with the enemy's death or release.
                if (rope_kind::Wrapping(hand)) return;
                enemies::Enemy* enemy = _target.TryGet();
                if (enemy && enemy->IsStuck() && rope_kind::WantsMore(hand, target) && now - _since < 3.0) {
                    _target = target;  // Room on the skewer: on to the next one.
                    enemy = target;
                }
                if (hand.HasStick() || (rope_kind::Holds(hand) && !rope_kind::WantsMore(hand, target)))
                    return Release(now, Phase::Return);
                if (!enemy || !enemy->IsAlive() || enemy->IsStuck() || now - _since > 2.0 || hand.ReachedMaxLength())
                    return Release(now, Phase::Return);
                Steer(hand, *enemy);
                return;
            }
            case Phase::Return:
                if (rope_kind::Busy(hand)) return;
                if (rope_kind::Holds(hand) && now - _since > 0.2 && Resting(hand) &&
                    rope_kind::ReadyToTap(hand, now - _since)) {
                    // A quick tap throws what the hand holds.
                    _finger.Press(Home(_left));
                    _since = now;
                    _phase = Phase::Tap;
                } else if (!rope_kind::Holds(hand) && (hand.IsOnStart() || (now - _since > 0.3 && Resting(hand)))) {
                    _phase = Phase::Idle;
                    _restUntil = now + 0.1;
                } else if (now - _since > 4.0 && rope_kind::ReadyToTap(hand, now - _since)) {
                    _phase = Phase::Idle;
                }
                return;
            case Phase::Tap:
                if (now - _since >= 0.05) {
                    _finger.Lift();
                    _since = now;
                    _phase = Phase::Thrown;
                }
                return;
            case Phase::Thrown:
                if (rope_kind::Busy(hand)) return;
                if ((!rope_kind::Holds(hand) && !hand.ShouldThrow()) || now - _since > 2.0) {
                    // Give the thrown body time to fly clear before reaching again.
                    _phase = Phase::Idle;
                    _restUntil = now + 0.6;
                }
                return;
        }
    }
    bool Busy() const { return _phase != Phase::Idle; }
    std::string Describe() const { return "phase " + std::to_string(int(_phase)); }
    void Stop() {
        _finger.Lift();
        _phase = Phase::Idle;
    }

private:
    enum class Phase { Idle, Reach, Return, Tap, Thrown };

    /// The hand has come back and rests where it holds its catch.
    static bool Resting(hands::RopeHandController& hand) {
        engine::RigidBody* body = hand.HandBody();
        return body && glm::length(body->Velocity()) < 0.05f;
    }

    /// Moves the stick toward where the enemy is seen, from where the hand is seen.
    void Steer(hands::RopeHandController& hand, enemies::Enemy& enemy) {
        engine::SceneObject* handObject = hand.HandObject();
        std::optional<engine::Vec2> from = handObject ? OnScreen(handObject->Transform().Position()) : std::nullopt;
        std::optional<engine::Vec2> to =
            handObject ? OnScreen(ReachPoint(handObject->Transform().Position(), AimPoint(enemy))) : std::nullopt;
        if (!from || !to) return;
        engine::Vec2 error = *to - *from;
        float radius = engine::Input::ScreenSize().x * 0.12f;
        engine::Vec2 stick = glm::length(error) > 1.0f ? error / glm::max(glm::length(error), radius) : engine::Vec2(0);
        // Both axes must move a little for the stick to count as held.
        for (int axis = 0; axis < 2; ++axis)
            if (std::abs(stick[axis]) < 0.08f) stick[axis] = stick[axis] < 0.0f ? -0.08f : 0.08f;
        _finger.Drag(_finger.PressedAt() + stick * radius);
    }
    void Release(double now, Phase next) {
        _finger.Lift();
        _since = now;
        _phase = next;
    }

    Finger _finger;
    bool _left;
    Phase _phase = Phase::Idle;
    engine::Ref<enemies::Enemy> _target;
    double _since = 0;
    double _restUntil = 0;
};

/// Where an aimed hand's attack starts: the beam's origin, or the start of the area's cast.
std::optional<engine::Vec3> AttackStart(hands::AimHand& hand) {
    if (auto* beam = dynamic_cast<hands::BeamHand*>(&hand)) return beam->RayOriginPosition();
    if (auto* area = dynamic_cast<hands::AreaHand*>(&hand)) return area->Detector().CastTransform().Position();
    return std::nullopt;
}

/// Where the aim must be for the hand's beam to pass through the enemy: on the line from the beam's start through
/// the enemy, at the aim's own distance from the camera.
engine::Vec3 WantedAim(hands::AimHandController& hand, enemies::Enemy& enemy, const engine::Vec3& aim) {
    engine::Vec3 target = AimPoint(enemy);
    engine::Camera* camera = engine::Camera::Main();
    std::optional<engine::Vec3> start = AttackStart(hand.Hand());
    if (!start || !camera) return target;
    engine::Vec3 origin = *start;
    engine::Vec3 forward = camera->Transform().Forward();
    float along = glm::dot(target - origin, forward);
    if (along < 0.1f) return target;
    return origin + (target - origin) * (glm::dot(aim - origin, forward) / along);
}

/// Holds an aimed hand's finger down and drags its aim onto the target.
class AimSide {
public:
    AimSide(int finger, bool left) : _finger(finger, left), _left(left) {}

    void Step(hands::AimHandController& hand, enemies::Enemy* target, double now) {
        if (Throw(hand, now)) return;
        if (!target) {
            if (_finger.IsDown()) _finger.Lift();
            return;
        }
        if (!_finger.IsDown()) {
            _offset = engine::Vec2(0.0f);
            _finger.Press(Home(_left));
            _since = now;
            return;
        }
        if (!hand.TakesAim() && now - _since > 0.5) {
            // The press went elsewhere (it started the level, or the side was off): press again.
            _finger.Lift();
            return;
        }
        engine::Vec3 aimWorld = hand.GetAim().TargetPosition();
        std::optional<engine::Vec2> aim = OnScreen(aimWorld);
        std::optional<engine::Vec2> seen = OnScreen(WantedAim(hand, *target, aimWorld));
        if (!aim || !seen) return;
        // The aim moves with the drag: close the gap a little every frame.
        _offset += (*seen - *aim) * 0.15f;
        float reach = engine::Input::ScreenSize().x * 0.5f;
        _offset = glm::clamp(_offset, engine::Vec2(-reach), engine::Vec2(reach));
        _finger.Drag(_finger.PressedAt() + _offset);
    }
    void Stop() { _finger.Lift(); }

private:
    /// In the additional mode, once the hand has held its catch a moment: lift the finger, then tap while the hand
    /// still holds on, which throws the catch away. True while the throw takes the finger.
    bool Throw(hands::AimHandController& hand, double now) {
        hands::AimHand& aimed = hand.Hand();
        if (!aimed.IsAdditionalEnabled()) return false;
        switch (_throw) {
            case ThrowStep::None:
                if (!aimed.HasStuckEnemy()) {
                    _heldSince = now;
                    return false;
                }
                if (now - _heldSince < 0.6) return false;
                _finger.Lift();
                _throw = ThrowStep::Lifted;
                return true;
            case ThrowStep::Lifted:
                _finger.Press(Home(_left));
                _throw = ThrowStep::Tapping;
                return true;
            case ThrowStep::Tapping:
                _finger.Lift();
                _throw = ThrowStep::None;
                _heldSince = now;
                return true;
        }
        return false;
    }

    enum class ThrowStep { None, Lifted, Tapping };
    Finger _finger;
    bool _left;
    engine::Vec2 _offset{0.0f};
    double _since = 0;
    ThrowStep _throw = ThrowStep::None;
    double _heldSince = 0;
};

/// Both sides of the player, each played by the kind of hand it has.
class TwoHands {
public:
    void Step(double now) {
        levels::LevelManager* manager = levels::LevelManager::Instance();
        levels::PlayerController* player = manager ? manager->Player() : nullptr;
        std::vector<enemies::Enemy*> targets = Targets();
        hands::HandController* left = player ? player->ActiveLeftHand().TryGet() : nullptr;
        hands::HandController* right = player ? player->ActiveRightHand().TryGet() : nullptr;
        // The two sides take different enemies when there are two, but two aimed hands both fire at an enemy that
        // has come close.
        enemies::Enemy* first = targets.empty() ? nullptr : targets[0];
        enemies::Enemy* second = targets.size() > 1 ? targets[1] : first;
        bool bothAimed =
            dynamic_cast<hands::AimHandController*>(left) && dynamic_cast<hands::AimHandController*>(right);
        if (first && bothAimed && player && glm::distance(AimPoint(*first), player->Position()) < kCloseEnemy)
            second = first;
        StepSide(left, _leftRope, _leftAim, first, now);
        StepSide(right, _rightRope, _rightAim, second, now);
    }
    std::string Describe() const {
        levels::LevelManager* manager = levels::LevelManager::Instance();
        levels::PlayerController* player = manager ? manager->Player() : nullptr;
        std::string text = "time scale " + std::to_string(engine::Time::Scale()) + ", left " + _leftRope.Describe() +
                           ", right " + _rightRope.Describe() + ", targets " + std::to_string(Targets().size());
        for (hands::HandController* slot : {player ? player->ActiveLeftHand().TryGet() : nullptr,
                                            player ? player->ActiveRightHand().TryGet() : nullptr})
            if (auto* basic = dynamic_cast<hands::BasicHandController*>(slot))
                if (hands::RopeHandController* hand = basic->RopeHand())
                    text += std::string(", rope: stick ") + (hand->HasStick() ? "1" : "0") + " start " +
                            (hand->IsOnStart() ? "1" : "0") + " throw " + (hand->ShouldThrow() ? "1" : "0") + " grow " +
                            (hand->CanGrowth() ? "1" : "0") + " started " + (hand->GameStarted() ? "1" : "0");
        return text;
    }
    /// A finger is down or a throw is on its way.
    bool Busy() const { return _leftRope.Busy() || _rightRope.Busy(); }
    void Stop() {
        _leftRope.Stop();
        _rightRope.Stop();
        _leftAim.Stop();
        _rightAim.Stop();
    }

private:
    static void StepSide(hands::HandController* slot, RopeSide& rope, AimSide& aim, enemies::Enemy* target,
                         double now) {
        if (auto* basic = dynamic_cast<hands::BasicHandController*>(slot)) {
            if (hands::RopeHandController* hand = basic->RopeHand()) rope.Step(*hand, target, now);
        } else if (auto* aimed = dynamic_cast<hands::AimHandController*>(slot)) {
            aim.Step(*aimed, target, now);
        }
    }

    RopeSide _leftRope{kLeftFinger, true};
    RopeSide _rightRope{kRightFinger, false};
    AimSide _leftAim{kLeftFinger, true};
    AimSide _rightAim{kRightFinger, false};
};

/// A level has started and is neither won nor lost yet: the campaign may begin in the middle of one.
bool LevelInPlay() {
    for (size_t i = 0; i < engine::Scenes::Count(); ++i)
        if (auto* progress = engine::Scenes::At(i).FindComponent<levels::LevelProgressHandler>())
            if (progress->LevelStarted()) return true;
    return false;
}

}  // namespace

bool TapIfReachable(Driver& driver, const std::string& name) {
    engine::UiQuery::Tap tap = engine::UiQuery::FindTap(name);
    if (!tap.error.empty()) return false;
    driver.TapAt(engine::Ui::ToInput(tap.point));
    return true;
}

CampaignResult Campaign(Driver& driver, int levels) {
    // The buttons that move on from a screen without spending a video, in the order they are tried.
    static const char* const kOnwards[] = {"AdClose", "Continue", "NoThanks", "Restart", "Skip"};
    CampaignResult result;
    bool running = LevelInPlay();
    static int listener;
    data::Hub::LevelStarted.Listen(&listener, [&] { running = true; });
    data::Hub::Revive.Listen(&listener, [&] { running = true; });
    struct Unlisten {
        ~Unlisten() {
            data::Hub::LevelStarted.RemoveAll(&listener);
            data::Hub::Revive.RemoveAll(&listener);
        }
    } unlisten;

    const double start = engine::Time::UnscaledNow();
    const double limit = 60.0 + 300.0 * std::max(levels, 1);
    double idleSince = start;
    while (true) {
        if (engine::Time::UnscaledNow() - start > limit)
            throw CommandError("campaign: " + std::to_string(result.won) + " of " + std::to_string(levels) +
                               " levels won after " + std::to_string(int(limit)) + " s");
        bool inLobby = engine::UiQuery::FindTap("Play").error.empty();
        if (inLobby && FollowLaboratoryTutorial(driver)) continue;
        if (result.won >= levels && inLobby) return result;
        if (result.won < levels && (inLobby || running)) {
            FightResult fought = Fight(driver);
            running = false;
            (fought == FightResult::Won ? result.won : result.lost)++;
            idleSince = engine::Time::UnscaledNow();
            continue;
        }
        bool tapped = false;
        for (const char* name : kOnwards)
            if ((tapped = TapIfReachable(driver, name))) break;
        // Out of the laboratory before its video offers look like the islands' ones.
        if (!tapped) tapped = TapIfReachable(driver, "Lab/Root/Top/Close");
        if (!tapped) tapped = TapMetaOnwards(driver);
        // Last, out of another screen the player opened from the lobby (the shop, a settings page).
        static const char* const kBack[] = {"Back", "Close"};
        for (const char* name : kBack)
            if (!tapped) tapped = TapIfReachable(driver, name);
        if (tapped) {
            idleSince = engine::Time::UnscaledNow();
            driver.Wait(0.3);
        } else {
            if (engine::Time::UnscaledNow() - idleSince > 90.0) {
                std::string seen;
                for (const std::string& name : engine::UiQuery::ReachableButtons()) seen += " " + name;
                for (const std::string& text : engine::UiQuery::VisibleTexts()) seen += " '" + text + "'";
                throw CommandError("campaign: stuck on a screen with" + seen);
            }
            driver.Wait(0.25);
        }
    }
}

const char* FightResultName(FightResult result) {
    return result == FightResult::Won ? "won" : "lost";
}

FightResult Fight(Driver& driver, double timeoutSeconds) {
    std::optional<FightResult> result;
    static int listener;
    data::Hub::LevelComplete.Listen(&listener, [&] { result = FightResult::Won; });
    data::Hub::LevelFailed.Listen(&listener, [&] { result = FightResult::Lost; });
    struct Unlisten {
        ~Unlisten() {
            data::Hub::LevelComplete.RemoveAll(&listener);
            data::Hub::LevelFailed.RemoveAll(&listener);
        }
    } unlisten;

    // From the lobby, the play button starts the level.
    TapIfReachable(driver, "Play");

    TwoHands hands;
    double start = engine::Time::UnscaledNow();
    while (!result) {
        double now = engine::Time::UnscaledNow();
        if (now - start > timeoutSeconds) {
            std::string state = hands.Describe();
            hands.Stop();
            driver.Frame();
            throw CommandError(state + "; fight: neither won nor lost after " + std::to_string(int(timeoutSeconds)) +
                               " s");
        }
        if (engine::Time::Scale() == 0.0f && !hands.Busy()) {
            // A hint holds the game until the next touch: touch the rope side.
            driver.TapAt(Home(true));
            continue;
        }
        hands.Step(now);
        driver.Frame();
    }
    hands.Stop();
    driver.Frame();
    return *result;
}

}  // namespace drive
