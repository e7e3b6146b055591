// The whole game in a fight, without drawing: many enemies chasing the player over the level's navigation mesh,
// one of them held by the rope hand, while the beam hand fires.

#include "allocation_counter.h"
#include "data/hub.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "enemies/enemy_movement.h"
#include "engine/content/builder.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "game_session.h"
#include "hands/aimed/aim_hand.h"
#include "hands/hand_controller.h"
#include "hands/rope/rope_hand_controller.h"
#include "levels/control_point.h"
#include "levels/level_manager.h"
#include "levels/player_controller.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kLevel = 10;  // a level whose enemies chase from the first stop
constexpr float kStep = 0.02f;
constexpr int kBeamFinger = 102;
/// Timed frames per fresh fight: short enough that the farthest-back enemy is still on its way at the end.
constexpr int kTimedFrames = 100;
/// The least height of a standing enemy's hips over the ground below it.
constexpr float kStandingHips = 0.6f;

levels::ControlPoint& FirstStop(engine::Scene& level) {
    auto* point = level.FindComponent<levels::ControlPoint>();
    if (!point || !point->ContentRoot()) throw std::runtime_error("bench: the level has no stop with content");
    return *point;
}

/// Puts `count` enemies, the authored ones first, in rows at the far end of the first stop's platform, all facing
/// the rider; the nearest row starts 16 m from it. Each stands up afresh where it is put, as an enemy rewound to its
/// start does: one that only had its transform moved would drag its ragdoll over from where it was built.
void FillFirstStop(engine::Scene& level, int count) {
    engine::SceneObject& content = *FirstStop(level).ContentRoot();
    constexpr int kColumns = 5;
    const int rows = (count + kColumns - 1) / kColumns;
    const float rowGap = rows > 1 ? std::min(1.6f, 6.0f / float(rows - 1)) : 0.0f;
    const engine::Quat facing = engine::Euler({0.0f, 180.0f, 0.0f});
    auto place = [&](int i) {
        return engine::Vec3{-4.0f + 2.0f * float(i % kColumns), 0.0f, 5.5f + rowGap * float(i / kColumns)};
    };

    std::vector<enemies::Enemy*> placed;
    content.GetComponentsInChildren(placed);
    const auto& normal = engine::Resources::Load<engine::Template>("templates/enemies/normal");
    while (int(placed.size()) < count) {
        const int i = int(placed.size());
        // Made where it will stand, so that no two ragdolls are ever built inside each other.
        engine::SceneObject& enemy = engine::Instantiate(normal, content.Transform().TransformPoint(place(i)),
                                                         content.Transform().Rotation() * facing, &content);
        placed.push_back(enemy.GetComponent<enemies::Enemy>());
    }
    for (int i = 0; i < int(placed.size()); ++i) {
        enemies::Enemy& enemy = *placed[size_t(i)];
        if (i >= count) {
            enemy.Owner().SetActive(false);
            continue;
        }
        engine::Transform& transform = enemy.Owner().Transform();
        transform.SetLocalPosition(place(i));
        transform.SetLocalRotation(facing);
        enemy.Body().StandAt(transform.Position(), transform.Rotation());
    }
}

/// A fight of `count` enemies in the loaded level, set up and warmed: every enemy is on its way, the rope hand
/// holds the nearest one and the beam hand's finger is down.
class Fight {
public:
    explicit Fight(int count) : _count(count) {
        engine::Scenes::Loaded.Listen(this, [this](engine::Scene& scene) {
            if (scene.FindComponent<levels::LevelManager>() && scene.FindComponent<levels::ControlPoint>())
                FillFirstStop(scene, _count);
        });
        _session.OpenLevel(kLevel, "GreenRope", "LightHand");
        engine::Scenes::Loaded.RemoveAll(this);
        data::Hub::LevelFailed.Listen(this, [this] { _lost = true; });

        _session.Tap("Play");
        _session.RunUntil([this] { return Stop().IsActivated(); }, 10, "fight");
        _session.Wait(0.3);
        GrabNearest();
        const engine::Vec2 screen = engine::Input::ScreenSize();
        engine::Input::QueuePress(kBeamFinger, {screen.x * 0.73f, screen.y * 0.45f});
        _session.Frame();
        // Aimed high, over the heads of the crowd, so that the beam fires all through without killing anyone.
        engine::Input::QueueMove(kBeamFinger, {screen.x * 0.76f, screen.y * 0.75f});
        _session.Wait(0.5);
        Check("set-up");
    }
    ~Fight() {
        data::Hub::LevelFailed.RemoveAll(this);
        engine::Input::QueueRelease(kBeamFinger);
        _session.Frame();
    }

    /// Not inlined, so that a profiler can count this alone.
    [[gnu::noinline]] void Step() {
        _session.Frame(kStep);
        benchmark::ClobberMemory();  // no tail call, so that the profiler sees it return
    }

    /// Throws unless every enemy is alive, on its feet and on its way (the held one aside), the rope holds, the beam
    /// fires and no error was logged.
    void Check(const char* when) {
        if (_lost) throw std::runtime_error(std::string("bench: ") + when + ": the level was lost");
        hands::RopeHandController& rope = RopeHand();
        if (!rope.HasStick() || !rope.HasBone())
            throw std::runtime_error(std::string("bench: ") + when + ": the rope hand holds nothing");
        if (!BeamHand().TakesAim())
            throw std::runtime_error(std::string("bench: ") + when + ": the beam hand does not fire");
        int chasing = 0;
        for (const engine::Ref<enemies::Enemy>& held : Stop().AllEnemies()) {
            enemies::Enemy* enemy = held.TryGet();
            if (!enemy || !enemy->Owner().ActiveInHierarchy()) continue;
            // The held one hangs at the hand's rest, where the stop may end it for leaving the view; it stays held.
            if (held == _held) continue;
            if (!enemy->IsAlive()) {
                const engine::Vec3 at = enemy->Body().RootBone().Position() - Player().Position();
                throw std::runtime_error(std::string("bench: ") + when + ": an enemy died, at " + std::to_string(at.x) +
                                         " " + std::to_string(at.y) + " " + std::to_string(at.z) + " from the player");
            }
            // On its feet: balanced, its hips well above the ground that its mover walks on.
            const float hips = enemy->Body().RootBone().Position().y - enemy->Owner().Transform().Position().y;
            if (!enemy->HasBalance() || hips < kStandingHips) {
                throw std::runtime_error(std::string("bench: ") + when + ": an enemy is down, its hips " +
                                         std::to_string(hips) + " m up");
            }
            if (enemy->Movement().IsMoving().Value() && !enemy->Movement().DestReached()) ++chasing;
        }
        if (chasing < _count - 1)
            throw std::runtime_error(std::string("bench: ") + when + ": " + std::to_string(chasing) + " of " +
                                     std::to_string(_count) + " enemies chase");
        if (_session.Errors() > 0) throw std::runtime_error("bench: the game logged " + _session.FirstError());
    }

private:
    levels::ControlPoint& Stop() const {
        levels::LevelManager* manager = levels::LevelManager::Instance();
        levels::ControlPoint* point = manager ? manager->CurrentControlPoint() : nullptr;
        if (!point) throw std::runtime_error("bench: no current stop");
        return *point;
    }
    levels::PlayerController& Player() const {
        levels::PlayerController* player = levels::LevelManager::Instance()->Player();
        if (!player) throw std::runtime_error("bench: no player");
        return *player;
    }
    hands::RopeHandController& RopeHand() const {
        auto* slot = dynamic_cast<hands::BasicHandController*>(Player().ActiveLeftHand().TryGet());
        hands::RopeHandController* hand = slot ? slot->RopeHand() : nullptr;
        if (!hand) throw std::runtime_error("bench: the left hand is no rope hand");
        return *hand;
    }
    hands::AimHandController& BeamHand() const {
        auto* slot = dynamic_cast<hands::AimHandController*>(Player().ActiveRightHand().TryGet());
        if (!slot) throw std::runtime_error("bench: the right hand is no aimed hand");
        return *slot;
    }

    /// The rope hand's trigger touches the hips of the enemy nearest to the hand, whose flight home then crosses no
    /// other enemy.
    void GrabNearest() {
        engine::SceneObject* hand = RopeHand().HandObject();
        const engine::Vec3 player = hand ? hand->Transform().Position() : Player().Position();
        enemies::Enemy* nearest = nullptr;
        for (const engine::Ref<enemies::Enemy>& held : Stop().AllEnemies()) {
            enemies::Enemy* enemy = held.TryGet();
            if (!enemy || !enemy->Owner().ActiveInHierarchy()) continue;
            if (!nearest || glm::distance(enemy->Owner().Transform().Position(), player) <
                                glm::distance(nearest->Owner().Transform().Position(), player))
                nearest = enemy;
        }
        if (!nearest) throw std::runtime_error("bench: no enemy to hold");
        auto* collider = nearest->Body().RootBone().Owner().GetComponent<engine::Collider>();
        if (!collider) throw std::runtime_error("bench: the enemy's hips have no collider");
        RopeHand().Interact(*collider);
        _held = nearest;
    }

    int _count;
    bool _lost = false;
    engine::Ref<enemies::Enemy> _held;
    bench::GameSession _session;
};

/// One 0.02 s physics step and one frame of the whole game, `range(0)` enemies in the fight.
void BM_Fight(benchmark::State& state) {
    try {
        Fight fight(int(state.range(0)));
        const double startTime = engine::Time::FixedNow();
        const uint64_t before = heap::Allocations();
        int quietFrames = 0;
        uint64_t mostInAFrame = 0;
        for (auto _ : state) {
            const uint64_t frameStart = heap::Allocations();
            fight.Step();
            const uint64_t inFrame = heap::Allocations() - frameStart;
            if (inFrame == 0) ++quietFrames;
            mostInAFrame = std::max(mostInAFrame, inFrame);
        }
        const uint64_t allocations = heap::Allocations() - before;
        const double steps = (engine::Time::FixedNow() - startTime) / double(engine::Time::kFixedDelta);
        fight.Check("after the timed frames");
        state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
        state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
        // The most that any one frame allocated.
        state.counters["max_allocations"] = double(mostInAFrame);
        // The share of frames that allocate nothing at all.
        state.counters["quiet_frames"] = benchmark::Counter(double(quietFrames), benchmark::Counter::kAvgIterations);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(BM_Fight)
    ->Name("Fight")
    ->Arg(10)
    ->Arg(40)
    ->Iterations(kTimedFrames)
    ->Repetitions(5)
    // What another process on the machine takes only ever adds time: the quickest fresh fight shows the work itself.
    ->ComputeStatistics("min",
                        [](const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); })
    ->Unit(benchmark::kMicrosecond);

}  // namespace
