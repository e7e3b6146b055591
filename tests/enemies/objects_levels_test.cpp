/*
 * Loads levels by index and sets off the traps standing in them, so a check covers where a level
 * puts a trap as well as what the trap does. Most tests go through PlayAt, which starts a level
 * and clears points until the wanted one is current, then fetch the trap, empty its health and let
 * game time run before looking at enemies, profile or events. The fixture's event list is shared:
 * PlayAt empties it after each ride and Count reads it, so a count covers what came since the last
 * clearing. The last test sweeps several levels and judges them by the log.
 */
#include "../levels/game_fixture.h"
#include "data/features_manager.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "enemies/objects/booster.h"
#include "enemies/objects/element_traps.h"
#include "enemies/objects/explosive_barrel.h"
#include "enemies/objects/fan.h"
#include "enemies/objects/gidrant.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"

#include <string>

namespace {

using data::Hub;
using data::PlayerProfile;

/// The traps as they stand in the shipped levels, in the running game.
class TrapsInLevels : public levels_testing::GameFixture {
protected:
    /// Loads the level of location 0 at `index`, starts it and rides on past `cleared` points.
    levels::ControlPoint& PlayAt(int index, int cleared) {
        LoadGame(index, index);
        Hub::LevelStarted.Raise();
        Seconds(0.2f);
        // Each pass finishes the current point and waits for the ride to end, so `cleared` is also
        // the index of the point returned: 0 stays at the first stop, 2 arrives at the third.
        for (int k = 0; k < cleared; ++k) {
            KillCurrentEnemies();
            EXPECT_TRUE(Until("PlatformChangeEnd", 15.0f));
            events.clear();
            Seconds(0.3f);
        }
        return *Manager().CurrentControlPoint();
    }
    template <class T>
    static T& Trap(const levels::ControlPoint& point) {
        T* trap = point.ContentRoot()->GetComponentInChildren<T>();
        // A missing trap becomes an exception, which GoogleTest reports as a failure of this one
        // test, rather than a null reference that would take down the run.
        if (!trap) throw std::runtime_error("no such trap at the point");
        return *trap;
    }
    // Damage equal to the health left brings it to exactly zero whatever the trap's maximum. A
    // trap already activated ignores the hit until it is reset.
    static void SetOff(enemies::InteractableObject& trap) { trap.TakeDamage(trap.CurrentHealth()); }
    static const engine::Ref<data::Symbol>& Element(const std::string& name) {
        // The cache lives as long as the process, so its references outlast the single test.
        // operator[] adds an empty entry for a new name, and the check below fills it once.
        static std::map<std::string, engine::Ref<data::Symbol>> loaded;
        auto& found = loaded[name];
        if (!found) found = &engine::Resources::Load<data::Symbol>("config/elements/" + name);
        return found;
    }
    size_t Count(const std::string& event) const {
        return static_cast<size_t>(std::count_if(events.begin(), events.end(), [&](const std::string& line) {
            // A line is the bare event name or the name, a space and details. Asking for the space
            // keeps "BoosterPickup" from also counting a longer name that merely begins with it.
            return line == event || line.starts_with(event + " ");
        }));
    }
};

// The hanging barrel of the seventh level keeps its place in the air while the level settles and the first stops
// are fought, and drops onto its deck and blows up only when the player arrives there.
TEST_F(TrapsInLevels, AHangingBarrelWaitsInTheAirUntilThePlayerReachesItsStop) {
    // PlayAt would start the level at once; loading by hand leaves time to watch the barrel before
    // LevelStarted is raised.
    LoadGame(6, 6);
    levels::ControlPoint& third = *Manager().ControlPoints()[2];
    auto& barrel = *third.ContentRoot()->GetComponentInChildren<enemies::ExplosiveBarrel>();
    const float hangs = barrel.Owner().Transform().LocalPosition().y;
    Seconds(3.0f);
    EXPECT_FALSE(barrel.IsActivated()) << "it stays up while the level settles";
    EXPECT_NEAR(barrel.Owner().Transform().LocalPosition().y, hangs, 0.01f);
    Hub::LevelStarted.Raise();
    for (int k = 0; k < 2; ++k) {
        KillCurrentEnemies();
        ASSERT_TRUE(Until("PlatformChangeEnd", 15.0f));
        events.clear();
        // Checked after the first ride only. The second ride ends at the barrel's own stop, where
        // it is free to fall, so its state there is left to the wait below.
        if (k == 0) {
            EXPECT_FALSE(barrel.IsActivated());
        }
    }
    EXPECT_TRUE(Until("InteractableObjectDestroyed", 3.0f)) << "it lands on the deck and explodes";
    EXPECT_TRUE(barrel.IsActivated());
}

TEST_F(TrapsInLevels, TheHydrantsJetsSoakAndHurtTheEnemyAndAResetPutsItBack) {
    levels::ControlPoint& point = PlayAt(6, 0);
    ASSERT_TRUE(point.HasGidrant());
    enemies::Gidrant& hydrant = Trap<enemies::Gidrant>(point);
    enemies::Enemy& enemy = *point.AllEnemies().front();
    // Fetched while it is still a child: once it flies off it has another parent, and a search
    // under the hydrant would no longer find it.
    engine::SceneObject& cap = *hydrant.Owner().FindChild("Cap");
    const engine::Vec3 capAt = cap.Transform().LocalPosition();
    SetOff(hydrant);
    EXPECT_EQ(Count("InteractableObjectDestroyed"), 1u);
    bool soaked = false;
    // Looks every frame for up to 180 / 60 = 3 s and stops at the first soaking, since a sweeping
    // jet touches the enemy at no fixed moment.
    for (int i = 0; i < 180 && !soaked; ++i) {
        Seconds(1.0f / 60.0f);
        soaked = enemy.Conditions().HasCondition(Element("water"));
    }
    EXPECT_TRUE(soaked) << "a sweeping jet reaches the enemy";
    EXPECT_TRUE(hydrant.IsJetting());
    EXPECT_NE(cap.Parent(), &hydrant.Owner()) << "the cap flew off";
    hydrant.ResetToInitialState();
    EXPECT_FALSE(hydrant.IsJetting());
    EXPECT_EQ(cap.Parent(), &hydrant.Owner());
    EXPECT_EQ(cap.Transform().LocalPosition(), capAt);
}

TEST_F(TrapsInLevels, TheTowerHoldsEveryEnemyOfItsPointUnderABeamForTheConditionsTime) {
    levels::ControlPoint& point = PlayAt(5, 0);
    ASSERT_TRUE(point.HasElectricityTower());
    enemies::ElectricityTower& tower = Trap<enemies::ElectricityTower>(point);
    SetOff(tower);
    // No frame has run since SetOff, so the beams must be made inside the activation itself, one
    // for each enemy.
    EXPECT_EQ(tower.BeamCount(), point.AllEnemies().size());
    Seconds(0.1f);
    for (const auto& enemy : point.AllEnemies()) EXPECT_TRUE(enemy->IsImmobilized());
    Seconds(3.0f);
    EXPECT_FALSE(tower.IsFiring()) << "the beams go with the condition's 3 s";
    EXPECT_TRUE(tower.IsActivated()) << "spent until it is reset";
    // Needed before the second SetOff: a spent tower would ignore the hit, and IsFiring would stay
    // false.
    tower.ResetToInitialState();
    SetOff(tower);
    EXPECT_TRUE(tower.IsFiring());
    tower.ResetToInitialState();
    EXPECT_FALSE(tower.IsFiring()) << "a reset takes the beams back at once";
}

TEST_F(TrapsInLevels, TheFanBlowsThePointsEnemiesAlongItsFacingAndHurtsThem) {
    levels::ControlPoint& point = PlayAt(5, 1);
    enemies::Fan& fan = Trap<enemies::Fan>(point);
    const engine::Vec3 f = fan.Owner().Transform().Forward();
    enemies::Enemy& enemy = *point.AllEnemies().front();
    const engine::Vec3 before = enemy.Body().RootBone().Position();
    const float health = enemy.CurrentHealth();
    SetOff(fan);
    // With a facing of (0, 0, 1) the expected x is 25; with (1, 0, 0) it is 0.
    EXPECT_FLOAT_EQ(fan.TorqueVector().x, f.z * 25.0f) << "x and z of the facing swapped";
    Seconds(1.0f);
    EXPECT_TRUE(fan.IsBlowing());
    // The dot product keeps only the movement along the facing: 0.5 forward and 2 sideways counts
    // as 0.5, so being knocked aside does not pass.
    EXPECT_GT(glm::dot(enemy.Body().RootBone().Position() - before, f), 0.3f);
    EXPECT_LT(enemy.CurrentHealth(), health);
    Seconds(2.0f);
    // By now 1 + 2 = 3 s have gone by since SetOff. A fan that has stopped is accepted only if its
    // point is already passed.
    EXPECT_TRUE(point.IsPassed() || fan.IsBlowing()) << "it blows on until it is done or its point is left behind";
}

TEST_F(TrapsInLevels, ABurningFlowerSetsTheEnemiesAroundItOnFire) {
    levels::ControlPoint& point = PlayAt(4, 2);
    ASSERT_TRUE(point.HasFireFlower());
    enemies::FireFlower& flower = Trap<enemies::FireFlower>(point);
    SetOff(flower);
    Seconds(0.1f);
    for (const auto& enemy : point.AllEnemies()) EXPECT_TRUE(enemy->Conditions().HasCondition(Element("fire")));
    EXPECT_TRUE(flower.Owner().FindChild("Head/SideL")->ActiveSelf());
}

TEST_F(TrapsInLevels, ABoosterOffersTheNextLockedPairAndLendsItsHandsForTheLevel) {
    levels::ControlPoint& point = PlayAt(9, 0);
    enemies::Booster& booster = Trap<enemies::Booster>(point);
    ASSERT_TRUE(booster.Owner().ActiveSelf()) << "shown at level start";
    data::Feature next;
    ASSERT_TRUE(data::FeaturesManager::Instance()->GetNextLockedFeature(next));
    EXPECT_TRUE(booster.BoosterFeature().CompareFeature(next));
    // Read before the pickup, because the loan changes what SelectedLeftHandId returns.
    const std::string ownLeft = PlayerProfile::SelectedLeftHandId();
    events.clear();
    SetOff(booster);
    EXPECT_EQ(Count("BoosterPickup"), 1u);
    EXPECT_FALSE(booster.Owner().ActiveSelf());
    Seconds(0.5f);
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), next.FirstHand->Id()) << "the pair's hands for the level";
    // The id is read straight after Raise with no frame between, so the loan has to end within the
    // event.
    Hub::LoadLevel.Raise();
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), ownLeft) << "the player's own come back";
}

TEST_F(TrapsInLevels, ASmashShakesThePlayersCameraAndItSettlesBack) {
    PlayAt(3, 0);
    engine::SceneObject& camera = *Manager().Player()->Owner().FindChild("Eyes/PlayerCamera");
    // A local position, so movement of the camera's parents does not count as shaking.
    const engine::Vec3 rest = camera.Transform().LocalPosition();
    Hub::CameraShake.Raise();
    Seconds(0.1f);
    EXPECT_GT(glm::distance(camera.Transform().LocalPosition(), rest), 0.01f);
    Seconds(0.5f);
    EXPECT_LT(glm::distance(camera.Transform().LocalPosition(), rest), 1e-4f);
}

/// Counts what the game logs at warning level and above, but for the time server nobody can reach here.
class LogCounter {
public:
    // The sink is registered with this object's address, so the destructor has to remove the same
    // pair before the object goes.
    LogCounter() { engine::Log::AddSink(this, &LogCounter::Sink); }
    ~LogCounter() { engine::Log::RemoveSink(this, &LogCounter::Sink); }
    std::vector<std::string> lines;

private:
    static void Sink(void* user, engine::LogLevel level, std::string_view text) {
        if (level < engine::LogLevel::Warning || text.starts_with("TimeController")) return;
        // The view is copied into a string of its own, as the text behind it need not outlive the
        // call.
        static_cast<LogCounter*>(user)->lines.emplace_back(text);
    }
};

TEST_F(TrapsInLevels, RidingOnAndReloadingWhileEveryTrapIsGoingOffLogNothing) {
    for (int index = 3; index <= 9; ++index) {
        SCOPED_TRACE("level index " + std::to_string(index));
        // Made before the level loads, so warnings from loading count too, and made anew on each
        // pass so that one level's lines are not blamed on the next.
        LogCounter log;
        PlayAt(index, 0);
        std::vector<enemies::InteractableObject*> traps;
        // Gathers traps from every point, not just the current one, so those at stops the player
        // has not reached go off as well.
        for (const auto& point : Manager().ControlPoints())
            if (engine::SceneObject* content = point->ContentRoot()) content->GetComponentsInChildren(traps);
        ASSERT_FALSE(traps.empty());
        for (enemies::InteractableObject* trap : traps) SetOff(*trap);
        Seconds(0.3f);
        KillCurrentEnemies();
        EXPECT_TRUE(Until("PlatformChangeStart", 10.0f));
        Seconds(0.5f);
        // Raised half a second after the ride starts, so the level is torn down while the platform
        // change and the trap effects may still be under way.
        Hub::RequestLobbyTransition.Raise();
        EXPECT_TRUE(Until("LevelGenerationCompleted", 10.0f));
        Seconds(0.5f);
        // Comparing whole vectors makes a failure print the offending lines, which a check on the
        // count would not.
        EXPECT_EQ(log.lines, std::vector<std::string>{});
    }
}

}  // namespace
