#include "levels/creative/creative_scene.h"
#include "data/debug_options.h"
#include "enemies/enemy.h"
#include "engine/content/builder.h"
#include "engine/content/json_fields.h"
#include "engine/physics/collider.h"
#include "engine/ragdoll/ragdoll.h"
#include "engine/spline/spline_follower.h"
#include "game_fixture.h"
#include "levels/creative/creative_interactables.h"
#include "levels/creative/creative_run_enemy.h"
#include "levels/creative/curved_movement.h"
#include "levels/creative/hoop_throw.h"

#include <nlohmann/json.hpp>

namespace {

using levels::CreativeSceneController;
using levels::CreativeStickEnemyMover;

/// The game with its creative scene loaded the way the debug panel loads it.
class CreativeScene : public levels_testing::GameFixture {
protected:
    CreativeScene() {
        LoadGame(0, 0);
        data::DebugOptions::Current().CreativeScene = true;
        data::Hub::LoadCreativeLevel.Raise();
        for (int i = 0; i < 600 && !engine::Scenes::Find("creative"); ++i) Seconds(1.0f / 60.0f);
        Seconds(0.5f);
        scene = engine::Scenes::Find("creative");
    }
    engine::SceneObject& Object(std::string_view path) const {
        engine::SceneObject* found = scene->Find(path);
        if (!found) throw std::runtime_error("no object at " + std::string(path));
        return *found;
    }
    enemies::Enemy& EnemyAt(std::string_view path) const { return *Object(path).GetComponent<enemies::Enemy>(); }
    /// One physics step a frame.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) app->RunFrame(0.02f);
    }
    /// A fresh copy of the green rope hand's carrier with `fields` read over its own, launched with `enemy`.
    CreativeStickEnemyMover& Launch(enemies::Enemy& enemy, const char* fields) {
        engine::SceneObject* carrier =
            engine::Scenes::Find("game")->Find("Player/Eyes/Hands/Left/GreenRopeLeft/RopeRig/BasketCarrier");
        if (!carrier) throw std::runtime_error("no carrier on the green rope hand");
        engine::SceneObject& copy = engine::Instantiate(*carrier);
        copy.SetActive(true);
        auto& mover = *copy.GetComponent<CreativeStickEnemyMover>();
        const nlohmann::json spec = nlohmann::json::parse(fields);
        engine::JsonReader reader(spec, engine::ReadPlace{"carrier.json", "Carrier"}, true);
        mover.Describe(reader);
        mover.StickEnemy(enemy);
        mover.StartMovement();
        return mover;
    }

    engine::Scene* scene = nullptr;
};

// A run shows the blue runner through its own camera, sets the enemies off along their splines after their
// delays and lets the tower shock them; a reset puts runner, camera and enemies back, while the tower goes on
// until its own shock runs out.
TEST_F(CreativeScene, RunsItsRunnerEnemiesAndTowerAndResetsThem) {
    ASSERT_NE(scene, nullptr);
    CreativeSceneController& controller = *CreativeSceneController::Instance();
    engine::SceneObject& runner = Object("Level/Showcase/BlueRunner");
    engine::SceneObject& camera = Object("Level/Showcase/BlueCam");
    const engine::Vec3 runnerStart = runner.Transform().Position();
    const engine::Vec3 leftStart = Object("Level/Showcase/RunEnemyLeft").Transform().Position();
    const engine::Vec3 rightStart = Object("Level/Showcase/RunEnemyRight").Transform().Position();
    EXPECT_FALSE(camera.ActiveSelf());

    controller.Run();
    EXPECT_TRUE(camera.ActiveSelf());
    Seconds(1.0f);
    EXPECT_GT(glm::distance(runner.Transform().Position(), runnerStart), 1.0f) << "the runner runs";
    Seconds(2.0f);
    EXPECT_GT(glm::distance(Object("Level/Showcase/RunEnemyLeft").Transform().Position(), leftStart), 1.0f);
    EXPECT_GT(glm::distance(Object("Level/Showcase/RunEnemyRight").Transform().Position(), rightStart), 1.0f);
    events.clear();
    Seconds(2.0f);
    EXPECT_EQ(Take({"EnemyConditionAdded"}).size(), 2u) << "the tower shocks both listed enemies";
    auto& tower = *Object("Level/Showcase/Tower").GetComponent<levels::CreativeElectricityTower>();
    EXPECT_TRUE(tower.IsShocking());

    controller.ResetState();
    Seconds(0.1f);
    EXPECT_FALSE(camera.ActiveSelf());
    EXPECT_FALSE(runner.ActiveSelf());
    EXPECT_LT(glm::distance(runner.Transform().Position(), runnerStart), 0.01f);
    EXPECT_LT(glm::distance(Object("Level/Showcase/RunEnemyLeft").Transform().Position(), leftStart), 0.2f);
    EXPECT_TRUE(tower.IsShocking()) << "only the tower's own reset stops its shock";
    Seconds(3.0f);
    EXPECT_FALSE(tower.IsShocking());
    EXPECT_TRUE(tower.IsActivated());
    tower.Interact();
    EXPECT_FALSE(tower.IsShocking()) << "a tower shocks once until it is reset";
    tower.ResetToInitialState();
    tower.Interact();
    EXPECT_TRUE(tower.IsShocking());
}

// The walker goes from point to point on the showcase deck with its agent once a run starts it, stays on its last
// point, aiming at it again at every step, and a reset stops it where the scene puts it back.
TEST_F(CreativeScene, TheWalkerGoesPointToPointAndHoldsItsLastPoint) {
    ASSERT_NE(scene, nullptr);
    CreativeSceneController& controller = *CreativeSceneController::Instance();
    engine::SceneObject& walker = Object("Level/Showcase/Walker");
    auto& mover = *walker.GetComponent<levels::CurvedMovement>();
    const engine::Vec3 start = walker.Transform().Position();
    Seconds(1.0f);
    EXPECT_LT(glm::distance(walker.Transform().Position(), start), 0.05f) << "it waits for the run";

    controller.Run();
    Seconds(1.5f);
    EXPECT_EQ(mover.PathIndex(), 1) << "its first point is where it stands";
    EXPECT_GT(glm::distance(walker.Transform().Position(), start), 1.0f);
    Seconds(12.0f);
    const engine::Vec3 last = Object("Level/Showcase/WalkerPath/D").Transform().Position();
    EXPECT_EQ(mover.PathIndex(), 3);
    EXPECT_LT(glm::distance(mover.Destination(), last), 1e-4f);
    EXPECT_LT(glm::distance(walker.Transform().Position(), last), 0.9f);

    controller.ResetState();
    Seconds(0.5f);
    EXPECT_FALSE(mover.IsStarted());
    EXPECT_LT(glm::distance(walker.Transform().Position(), start), 0.2f);
}

// The carrier flies toward the ring or the backboard as its odds say, carries its enemy for a share of the
// straight flight, lets go, and throws ten physics steps later; one that starts with no flight to make lets go
// on its first step.
TEST_F(CreativeScene, TheHoopCarrierLetsGoAndThrowsTenStepsLater) {
    ASSERT_NE(scene, nullptr);
    engine::Vec3 ringMin, ringMax, boardMin, boardMax;
    Object("Level/Showcase/Hoop/Ring").GetComponent<engine::Collider>()->Bounds(ringMin, ringMax);
    Object("Level/Showcase/Hoop/Board").GetComponent<engine::Collider>()->Bounds(boardMin, boardMax);
    const auto inside = [](const engine::Vec3& p, const engine::Vec3& min, const engine::Vec3& max) {
        return glm::all(glm::greaterThanEqual(p, min - 1e-4f)) && glm::all(glm::lessThanEqual(p, max + 1e-4f));
    };
    struct Case {
        const char* fields;
        bool atRing;
        bool noFlight;
        const char* enemy;
    };
    const Case cases[] = {
        {R"({"circleProbability": 100})", true, false, "Level/Showcase/RunEnemyLeft"},
        {R"({"circleProbability": 0})", false, false, "Level/Showcase/RunEnemyRight"},
        {R"({"circleProbability": 100, "timeMultiplier": 0})", true, true,
         "Level/Path/Point0/Content/Encounter/Enemy0"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fields);
        enemies::Enemy& enemy = EnemyAt(test.enemy);
        CreativeStickEnemyMover& carrier = Launch(enemy, test.fields);
        const engine::Ref<CreativeStickEnemyMover> alive(&carrier);
        EXPECT_TRUE(test.atRing ? inside(carrier.EndPoint(), ringMin, ringMax)
                                : inside(carrier.EndPoint(), boardMin, boardMax));
        EXPECT_TRUE(enemy.IsStuck());
        const float flight = carrier.MoveDuration();
        EXPECT_EQ(flight == 0.0f, test.noFlight);
        int flightSteps = 0;
        while (!carrier.ShouldThrow() && flightSteps < 500) {
            Steps(1);
            ++flightSteps;
        }
        EXPECT_EQ(flightSteps, test.noFlight ? 1 : int(std::ceil(flight / 0.02f - 1e-4f)));
        EXPECT_FALSE(enemy.IsStuck()) << "freed when the flight ends";
        EXPECT_FALSE(enemy.IsThrown());
        Steps(8);
        EXPECT_TRUE(alive) << "still counting";
        Steps(1);
        EXPECT_FALSE(alive) << "the tenth step throws and removes the carrier";
        EXPECT_TRUE(enemy.IsThrown());
        Steps(20);
    }
}

// The dummy sways on the deck until its clip's event turns its ragdoll dead.
TEST_F(CreativeScene, TheDummysClipTurnsItsRagdollDead) {
    ASSERT_NE(scene, nullptr);
    const engine::Ragdoll& ragdoll = *Object("Level/Showcase/Dummy/Body").GetComponent<engine::Ragdoll>();
    EXPECT_EQ(ragdoll.State(), engine::RagdollState::Alive);
    Seconds(3.5f);
    EXPECT_EQ(ragdoll.State(), engine::RagdollState::Dead);
}

// The turn's percentage of its loop, rounded half to even at the permille, then cut to a whole percent; the
// very end of a loop rounds up to 100.
TEST(CreativeEnemyVisual, TheTurnCountsWholePercentsOfItsCurrentLoop) {
    struct Case {
        float time;
        int32_t percent;
    };
    for (const Case& test : {Case{0.0f, 0}, Case{0.699f, 69}, Case{0.7f, 70}, Case{1.705f, 70}, Case{2.9999f, 100},
                             Case{0.0625f, 6}, Case{0.1875f, 18}}) {
        EXPECT_EQ(levels::CreativeEnemyVisual::LoopPercent(test.time), test.percent) << test.time;
    }
}

}  // namespace
