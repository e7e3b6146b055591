/*
 * Spawns enemies into the arena scene, lets simulated time run, and checks health, balance,
 * position and raised events after each stretch. Orders go in through the enemy, its body or a
 * single bone; results are read back from the ragdoll, the movement, the health and counters fed
 * by Hub events. Those handlers are registered with the fixture as their key and write to locals
 * of the test by reference. Time matters throughout: the waits are chosen to fall on one side or
 * the other of a delay, a fall or an interval, so changing one can change what a check proves.
 */
#include "enemy_arena.h"

#include "data/hub.h"
#include "enemies/enemy_movement.h"
#include "enemies/protective_element.h"
#include "engine/content/json_fields.h"
#include "foundation/audio/audio_event.h"
#include "foundation/pooling.h"

#include <nlohmann/json.hpp>
#include "engine/animation/animator.h"
#include "engine/content/resources.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/ragdoll/ragdoll.h"

#include <vector>

namespace enemies::testing {
namespace {

using data::Hub;
using engine::Vec3;

// Builds a fire condition that costs duration times dps in health when it runs its full length.
// Element points at the loaded symbol itself, so conditions built here share one element and can
// be matched by it.
data::Condition Burning(float duration, float dps) {
    data::Condition condition;
    condition.Element = &engine::Resources::Load<data::Symbol>("config/elements/fire");
    condition.Duration = duration;
    condition.DamagePerSecond = dps;
    condition.fxPower = 0.2f;
    return condition;
}

TEST_F(EnemyArena, EveryKindStandsOnItsRagdoll) {
    for (const char* kind : {"normal", "big", "armoured", "shielded"}) {
        // The four kinds take turns on the same spot, so each is destroyed and given 0.1 s to go
        // before the next one is spawned there.
        Enemy& enemy = Spawn(kind, {0.0f, 0.0f, 0.0f});
        Seconds(1.0f);
        EXPECT_TRUE(enemy.Body().GetRagdoll()->HasBalance()) << kind;
        EXPECT_GT(HipsOf(enemy).y, 0.9f) << kind;
        engine::Destroy(&enemy.Owner());
        Seconds(0.1f);
    }
}

TEST_F(EnemyArena, AChasingEnemyRunsOverTheMeshArrivesAndAttacksOnce) {
    int attacks = 0;
    Hub::EnemyAttack.Listen(this, [&] { ++attacks; });
    Enemy& enemy = Spawn("normal", {0.0f, 0.0f, 8.0f});
    Seconds(0.2f);
    auto& mover = static_cast<NavMeshMovement&>(enemy.Movement());
    EXPECT_TRUE(mover.IsDoubleDistanceThresh()) << "nothing measured yet";
    // This order comes before GameStarted and must lead to no movement, which is why the same
    // order is given again once the level has started.
    enemy.Chase({0.0f, 0.0f, -8.0f});
    Seconds(1.0f);
    EXPECT_FALSE(enemy.IsMoving()) << "a level that has not started holds its enemies";
    enemy.GameStarted();
    enemy.Chase({0.0f, 0.0f, -8.0f});
    Seconds(1.0f);
    EXPECT_TRUE(enemy.IsMoving());
    EXPECT_FALSE(enemy.IsDoubleDeathDistance());
    // It set out from z = 8 toward z = -8, so being below 6 after one second means it has covered
    // more than two units, not merely begun to turn.
    EXPECT_LT(enemy.Owner().Transform().Position().z, 6.0f);
    EXPECT_TRUE(enemy.Body().GetRagdoll()->HasBalance()) << "it runs on its own feet";
    Seconds(8.0f);
    EXPECT_TRUE(mover.DestReached());
    EXPECT_TRUE(enemy.IsDoubleDeathDistance());
    // The sum allows 1.48 units between the enemy and its destination at rest.
    EXPECT_LE(mover.DistanceLeft(), 1.0f + 0.4f + 0.08f);
    // Arrival must raise the attack by itself. The count is read again a second later because an
    // enemy that stays at its destination could otherwise raise it each frame.
    EXPECT_EQ(attacks, 1);
    Seconds(1.0f);
    EXPECT_EQ(attacks, 1);
}

// A body-moved enemy stands on a solid capsule around its own ragdoll: the capsule must neither knock its bones
// over nor fall through the deck, and the walking agent of its template must not pin it to the mesh.
TEST_F(EnemyArena, ABodyMovedEnemyStandsOnItsDeckAndRunsToItsDestinationOnItsFeet) {
    for (const char* kind : {"physics/normal", "physics/big"}) {
        SCOPED_TRACE(kind);
        Enemy& enemy = Spawn(kind, {1.0f, 0.0f, 6.0f});
        const engine::NavMeshAgent* agent = enemy.Owner().GetComponent<engine::NavMeshAgent>();
        // The agent has to exist and be switched off: a template without one would make the next
        // check meaningless, and the assertion also guards the dereference.
        ASSERT_NE(agent, nullptr);
        EXPECT_FALSE(agent->Enabled());
        Seconds(3.0f);
        EXPECT_TRUE(enemy.Body().GetRagdoll()->HasBalance());
        EXPECT_NEAR(enemy.Owner().Transform().Position().y, 0.0f, 0.05f) << "it rests on the deck";
        EXPECT_GT(HipsOf(enemy).y, 0.9f);
        enemy.GameStarted();
        enemy.Chase({1.0f, 0.0f, -8.0f});
        Seconds(1.0f);
        EXPECT_TRUE(enemy.IsMoving());
        EXPECT_TRUE(enemy.Body().GetRagdoll()->HasBalance()) << "it runs on its own feet";
        Seconds(8.0f);
        EXPECT_TRUE(enemy.Movement().DestReached());
        const Vec3 root = enemy.Owner().Transform().Position();
        // It comes from the positive side and stops one unit short of z = -8, so z must end
        // between -7.2 and -6.8.
        EXPECT_NEAR(root.z, -8.0f + 1.0f, 0.2f);
        EXPECT_NEAR(root.x, 1.0f, 0.1f) << "it keeps to its straight line";
        EXPECT_GT(HipsOf(enemy).y, 0.9f);
        engine::Destroy(&enemy.Owner());
        Seconds(0.1f);
    }
}

TEST_F(EnemyArena, HitsOnABoneAreWeighedThenTakenByTheEnemyWhichDiesOnce) {
    std::vector<Enemy*> died;
    // Keeps a pointer for each death rather than a count, so the later comparison proves both that
    // there was one death and that it was this enemy's.
    Hub::OnEnemyDied.Listen(this, [&](engine::Ref<Enemy> enemy) { died.push_back(enemy.TryGet()); });
    Enemy& enemy = Spawn("normal");
    Seconds(0.2f);
    EnemyBone& head = enemy.Body().Head();
    EnemyBone& hips = enemy.Body().RootBone();
    EXPECT_EQ(head.Target(), hips.Target()) << "every bone stands for its enemy";
    EXPECT_EQ(head.Type(), TargetType::Creature);
    const Element fire = &engine::Resources::Load<data::Symbol>("config/elements/fire");
    head.TakeDamage(10.0f, fire);  // The head burns one and a half times.
    hips.TakeDamage(10.0f, fire);
    // The head takes 10 * 1.5 = 15 and the hips take 10, which leaves 75 of 100. The hit of 75
    // further down therefore brings health to exactly zero.
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f - 15.0f - 10.0f);

    enemy.ForceCannotDie();
    // ForceCannotDie holds back Kill but not damage, so the two ways of dying are tried one after
    // the other under the same flag.
    hips.Kill();
    EXPECT_TRUE(enemy.IsAlive()) << "an instant kill waits while it may not die";
    hips.TakeDamage(75.0f);
    EXPECT_FALSE(enemy.IsAlive()) << "ordinary damage kills regardless";
    EXPECT_EQ(died, std::vector<Enemy*>{&enemy});
    // A hit on a dead enemy must not announce the death a second time.
    hips.TakeDamage(10.0f);
    EXPECT_EQ(died.size(), 1u);
    // The ragdoll is given half a second before its state is compared.
    Seconds(0.5f);
    EXPECT_EQ(enemy.Body().GetRagdoll()->State(), engine::RagdollState::Dead);
}

TEST_F(EnemyArena, AConditionShowsItsSignHurtsEachFrameAndMergesWithoutAnotherEvent) {
    int added = 0, removed = 0;
    Hub::EnemyConditionAdded.Listen(this, [&](data::ConditonMessage) { ++added; });
    Hub::EnemyConditionRemoved.Listen(this, [&](data::ConditonMessage message) {
        ++removed;
        // The removal message must still carry the element, since a listener uses it to tell which
        // condition ended.
        EXPECT_EQ(message.Condition.Element->Id(), "Fire");
    });
    Enemy& enemy = Spawn("normal");
    enemy.GameStarted();
    Seconds(0.2f);
    enemy.ApplyCondition(Burning(1.0f, 20.0f));
    // The second burn joins the first: 20 a second for 2 seconds, 40 in all, fits the health
    // checked below. Two separate burns would take 30 in the first second and leave 70 instead of
    // 80.
    enemy.ApplyCondition(Burning(2.0f, 10.0f));
    EXPECT_EQ(added, 1);
    // The zero duration and damage play no part here; the condition is built just to get at its
    // element.
    EXPECT_TRUE(enemy.HasEffect(Burning(0, 0).Element));
    engine::SceneObject* flames = enemy.Body().Owner().FindChild("Effects/Fire");
    ASSERT_NE(flames, nullptr);
    Seconds(1.0f);
    EXPECT_NEAR(enemy.CurrentHealth(), 80.0f, 1.0f);
    EXPECT_GT(enemy.FirePower(), 0.0f) << "the fire's effect power chars it";
    // With the second already run this makes 2.2 s, just past the longer duration of 2, so the
    // condition has ended and health rests at 60.
    Seconds(1.2f);
    EXPECT_EQ(removed, 1);
    EXPECT_NEAR(enemy.CurrentHealth(), 60.0f, 1.0f);
}

TEST_F(EnemyArena, AHandHoldsAnEnemyThenThrowsItAndItLandsAndStandsAgain) {
    int stuck = 0;
    Hub::StuckEnemy.Listen(this, [&](engine::Ref<Enemy>) { ++stuck; });
    Enemy& enemy = Spawn("normal");
    enemy.GameStarted();
    Seconds(0.5f);
    // The hand starts half a unit above the head, so the grab begins with a small gap and not with
    // overlapping bodies.
    engine::RigidBody& hand = Hand(enemy.Body().Head().Position() + Vec3(0.0f, 0.5f, 0.0f));
    // The hold is asked for through a bone, yet it is the whole enemy that becomes stuck,
    // immobilized and unable to die.
    enemy.Body().Head().StickTo(hand);
    enemy.StickTo(hand, false, false);  // Already held: nothing.
    EXPECT_EQ(stuck, 1);
    EXPECT_TRUE(enemy.IsStuck());
    EXPECT_TRUE(enemy.IsImmobilized());
    EXPECT_FALSE(enemy.CanDie());

    // Lifted two metres, it hangs from the hand.
    for (int i = 0; i < 50; ++i) {
        // Fifty steps of 0.04 make the two metres, spread over fifty frames of 0.02 s. The hand
        // thus pulls at two metres a second instead of jumping away from the body.
        hand.Transform().SetPosition(hand.Transform().Position() + Vec3(0.0f, 0.04f, 0.0f));
        app.RunFrame(0.02f);
    }
    Seconds(0.5f);
    EXPECT_NEAR(enemy.Body().Head().Position().y, hand.Transform().Position().y, 0.7f);
    EXPECT_GT(HipsOf(enemy).y, 2.0f);
    EXPECT_FALSE(enemy.HasBalance());

    // The grab is reset before the throw. Right after both calls the enemy can die again, although
    // it still counts as stuck until a little later.
    enemy.ResetGrabState(true);
    enemy.ThrewInDirection({0.0f, 2.0f, 8.0f}, false, 0.0f);
    EXPECT_TRUE(enemy.IsThrown());
    EXPECT_TRUE(enemy.IsStuck()) << "still counted as held for a moment";
    EXPECT_TRUE(enemy.CanDie());
    Seconds(0.3f);
    EXPECT_FALSE(enemy.IsStuck());
    EXPECT_GT(HipsOf(enemy).z, 0.8f) << "it flies the way it was thrown";
    Seconds(6.0f);
    EXPECT_FALSE(enemy.IsThrown());
    EXPECT_TRUE(enemy.HasBalance()) << "landed, it gets up and stands";
    EXPECT_FALSE(enemy.IsImmobilized());
    // Only x and z are compared, because the mover's position and the hips are at different
    // heights on a standing enemy.
    const Vec3 mover = enemy.Transform().Position();
    EXPECT_NEAR(mover.x, HipsOf(enemy).x, 0.25f) << "its mover came to where it got up";
    EXPECT_NEAR(mover.z, HipsOf(enemy).z, 0.25f);
}

TEST_F(EnemyArena, ReviveOfABubbledEnemyStandsItUpWithItsWeightAndNoPendingKill) {
    int died = 0;
    Hub::OnEnemyDied.Listen(this, [&](engine::Ref<Enemy>) { ++died; });
    Enemy& enemy = Spawn("normal", {1.0f, 0.0f, 2.0f});
    enemy.GameStarted();
    Seconds(0.5f);
    enemy.SetIsBubbled(true);
    enemy.Fly({0.0f, 1.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
    enemy.SetKillDelay(1.0f);
    // The kill is due after one second and Revive comes after half of one. The two seconds that
    // follow go well past the due time, so a kill still pending would show up in the count.
    enemy.KillWithDelay();
    Seconds(0.5f);
    EXPECT_GT(HipsOf(enemy).y, 1.3f) << "it floats up in its bubble";
    // The ragdoll is in its Dead state while the enemy itself lives, so limpness must not be read
    // as death.
    EXPECT_EQ(enemy.Body().GetRagdoll()->State(), engine::RagdollState::Dead);

    enemy.Revive();
    EXPECT_FALSE(enemy.IsBubbled());
    EXPECT_FALSE(enemy.IsFlying());
    EXPECT_EQ(enemy.Body().GetRagdoll()->State(), engine::RagdollState::Alive);
    Seconds(2.0f);
    EXPECT_EQ(died, 0) << "the delayed kill was cancelled";
    EXPECT_TRUE(enemy.IsAlive());
    EXPECT_TRUE(enemy.Body().GetRagdoll()->HasBalance());
    EXPECT_NEAR(HipsOf(enemy).y, 1.12f, 0.1f) << "back on its feet at its start, with its weight";
    // The hips must be back over the spawn point at x = 1, z = 2, wherever the bubble had drifted.
    EXPECT_NEAR(HipsOf(enemy).x, 1.0f, 0.1f);
    EXPECT_NEAR(HipsOf(enemy).z, 2.0f, 0.1f);
    Seconds(1.0f);
    EXPECT_TRUE(enemy.HasBalance());
}

TEST_F(EnemyArena, GlassFreezesTheBodyAndKillsEvenAHeldEnemy) {
    Enemy& enemy = Spawn("normal");
    Seconds(0.3f);
    int frozenChanges = 0;
    enemy.Body().OnFrozen.Listen(this, [&] { ++frozenChanges; });
    enemy.ForceCannotDie();
    // Half the glass power halves the speed and nothing more. The next 0.45 brings the sum to
    // 0.95, which already freezes and kills, so the limit lies below 1.
    enemy.AddGlassPower(0.5f);
    EXPECT_TRUE(enemy.IsAlive());
    EXPECT_FLOAT_EQ(enemy.Movement().SpeedModifier(), 0.5f);
    enemy.AddGlassPower(0.45f);
    EXPECT_TRUE(enemy.IsFrozen());
    EXPECT_EQ(frozenChanges, 1);
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_TRUE(enemy.Body().IsKinematic());
}

TEST_F(EnemyArena, ArmourTakesTheHitsOfItsBoneShedsPlatesAndThenLetsThemThrough) {
    Enemy& enemy = Spawn("armoured");
    Seconds(0.3f);
    EnemyBone& chest = enemy.Body().MiddleSpine();
    ASSERT_NE(chest.Protection(), nullptr);
    EXPECT_EQ(chest.Type(), TargetType::ProtectiveElement);
    EXPECT_EQ(chest.Target(), chest.Protection());
    const Element fire = &engine::Resources::Load<data::Symbol>("config/elements/fire");
    chest.TakeDamage(10.0f, fire);  // The plate halves fire.
    // Fire is halved, so 10 takes 5 and the armour started at 60. Three quarters of that is 45,
    // and 55 is still above it.
    EXPECT_FLOAT_EQ(chest.Protection()->CurrentHealth(), 55.0f);
    engine::SceneObject* plate = chest.Owner().FindChild("ChestPlate");
    ASSERT_NE(plate, nullptr);
    EXPECT_NE(plate->FindChild("Plate0"), nullptr) << "four plates stay while more than three quarters do";
    // Another 10 after halving leaves exactly 45. The first plate goes at three quarters, not only
    // below it.
    chest.TakeDamage(20.0f, fire);
    EXPECT_FLOAT_EQ(chest.Protection()->CurrentHealth(), 45.0f);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 120.0f);
    EXPECT_EQ(plate->FindChild("Plate0"), nullptr) << "one plate of four flew off";
    // This hit exceeds the 45 left by 55, and the excess is lost: the enemy stays at 120 until the
    // next hit of 20 brings it to 100.
    chest.TakeDamage(100.0f);
    EXPECT_FALSE(chest.Protection()->IsAlive());
    EXPECT_FALSE(plate->ActiveSelf());
    EXPECT_EQ(chest.Type(), TargetType::ProtectiveElement) << "it had armour, and says so";
    // With the armour gone the bone's target becomes the enemy, while its type keeps naming the
    // armour. The cast gives both sides of the comparison the same pointer type.
    EXPECT_EQ(chest.Target(), static_cast<IHealth*>(&enemy));
    chest.TakeDamage(20.0f);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f);
}

// The pieces on its shoulders hold still on it while it stands, and fly off under its control point's content the
// first time it falls; a second break throws nothing.
TEST_F(EnemyArena, AnArmouredEnemyShedsItsShoulderPiecesOnceWhenItFalls) {
    engine::SceneObject& content = engine::SceneObject::Create("Content", scene);
    Enemy& enemy = Spawn("armoured");
    enemy.SetCPParent(&content.Transform());
    Seconds(1.0f);
    engine::SceneObject* piece = enemy.Body().Owner().FindChild("upper arm left/Pauldron");
    ASSERT_NE(piece, nullptr);
    // The arm is remembered before the fall, so the check afterwards can show that the piece has
    // really left it.
    const engine::Transform* arm = piece->Transform().Parent();
    EXPECT_GT(piece->Transform().Position().y, 1.2f) << "it rides on the standing figure";

    enemy.Body().RootBone().HitMuscle({0.0f, 4000.0f, 20000.0f});
    // Waits up to 150 * 0.02 = 3 seconds for the fall but stops at the first frame without
    // balance, so the new parent is checked right after the break.
    for (int i = 0; i < 150 && enemy.HasBalance(); ++i) Seconds(0.02f);
    ASSERT_FALSE(enemy.HasBalance()) << "knocked over";
    EXPECT_EQ(piece->Transform().Parent(), &content.Transform());
    EXPECT_NE(piece->Transform().Parent(), arm);
    Seconds(3.0f);
    const Vec3 resting = piece->Transform().Position();
    EXPECT_LT(resting.y, 0.5f) << "it fell to the deck";
    EXPECT_GT(resting.y, -0.1f);
    // A piece thrown again would move away from where it came to rest; 0.05 leaves room for
    // settling only.
    enemy.Body().BreakShards();
    Seconds(0.5f);
    EXPECT_LT(glm::distance(piece->Transform().Position(), resting), 0.05f);
}

TEST_F(EnemyArena, AShieldGivesItsControllerWhileItStandsAndAPushKnocksItOffWhole) {
    Enemy& enemy = Spawn("shielded");
    Seconds(0.3f);
    auto* animator = enemy.Body().Owner().FindChild("Animated")->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The path is copied, so the check works on the name the controller had while the shield was
    // still up.
    const std::string shieldController = animator->Controller()->Path();
    EXPECT_NE(shieldController.find("shield"), std::string::npos);
    EnemyBone* found = enemy.Body().Owner().FindChild("forearm left")->GetComponent<EnemyBone>();
    ASSERT_NE(found, nullptr);
    EnemyBone& hand = *found;
    ASSERT_TRUE(hand.HasShield());
    // Once pushed, the shield must stop covering the bone at once: no frame runs between the push
    // and the check.
    enemy.Body().PushShield({0.0f, 3.0f, -3.0f});
    EXPECT_FALSE(hand.IsCovered());
    hand.TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f);
}

}  // namespace
}  // namespace enemies::testing

namespace enemies::testing {
namespace {

TEST_F(EnemyArena, HitSoundsPlayAtMostOncePerInterval) {
    engine::SceneObject& audio = engine::SceneObject::Create("Audio", scene);
    audio.SetActive(false);
    {
        const nlohmann::json spec = {{"AudioObjectPrefab", "templates/audio/sound_object"}};
        engine::JsonReader reader(spec, engine::ReadPlace{"audio.json", "Audio", nullptr, nullptr, nullptr});
        // The pooler is added and configured while its object is inactive, so its settings are in
        // place before the object is switched on.
        audio.AddComponent<foundation::AutoPooler>().Describe(reader);
    }
    audio.SetActive(true);
    // Sounds go back to the pool only at its sweeps, five seconds apart: each one played is one more player.
    auto played = [] {
        size_t total = 0;
        for (size_t i = 0; i < engine::Scenes::Count(); ++i) {
            // A fresh list for each scene keeps the total right, and all loaded scenes are
            // searched because a player need not live in the arena's own.
            std::vector<foundation::AudioObject*> players;
            engine::Scenes::At(i).FindComponents(players, true);
            total += players.size();
        }
        return int(total);
    };
    Enemy& enemy = Spawn("normal");
    Seconds(0.2f);
    enemy.TakeDamage(5.0f);
    EXPECT_EQ(played(), 2) << "the hit and the voice";
    // The second hit comes 0.3 s after the first and must be silent; the third comes 0.7 s after
    // the first and sounds again. The interval must lie between those two.
    Seconds(0.3f);
    enemy.TakeDamage(5.0f);
    EXPECT_EQ(played(), 2);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 90.0f) << "the second hit still hurts";
    Seconds(0.4f);
    enemy.TakeDamage(5.0f);
    EXPECT_EQ(played(), 4);
}

}  // namespace
}  // namespace enemies::testing
