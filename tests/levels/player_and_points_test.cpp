/*
 * Checks how the player's hands, the control points and the finish show answer to hub events and
 * to the saved hand selection. The tests on PlayerAndPoints load the full game at location 2,
 * level 2, raise the events by hand and step the application until the effect is due. Timing
 * matters in them: a booster's hands arrive a fixed number of physics steps after the pickup, and
 * a bubbled enemy dies after a delay that a grab can cancel. The last two tests need no loaded
 * game: one calls a static function, the other builds a bare scene of its own.
 */
#include "data/hands.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "engine/content/json_fields.h"
#include "engine/core/application.h"
#include "engine/scene/scene_object.h"
#include "game_fixture.h"
#include "hands/hand_controller.h"
#include "hands/rope/rope_hand_controller.h"
#include "levels/finish_level_animation.h"

namespace {

using data::Hub;
using data::PlayerProfile;

class PlayerAndPoints : public levels_testing::GameFixture {
protected:
    // The ids of these two hands are RedRope and FireHand, which differ from the hands the tests
    // select as the player's own, so a swap shows on either side.
    static data::Feature Booster() {
        data::Feature feature;
        feature.FirstHand = &engine::Resources::Load<data::HandConfig>("config/hands/red_rope");
        feature.SecondHand = &engine::Resources::Load<data::HandConfig>("config/hands/fire_hand");
        return feature;
    }
    static levels::PlayerController& Player() { return *Manager().Player(); }
    /// The saved selection, as a new run would read it.
    static std::pair<std::string, std::string> SavedHands() {
        // What a save writes can differ from the selection in memory, so the profile is saved
        // under a side name and loaded back.
        PlayerProfile::SaveWithName("check.dat");
        const std::string left = PlayerProfile::SelectedLeftHandId(), right = PlayerProfile::SelectedRightHandId();
        PlayerProfile::LoadSpecific("check.dat");
        std::pair<std::string, std::string> saved{PlayerProfile::SelectedLeftHandId(),
                                                  PlayerProfile::SelectedRightHandId()};
        // The load replaced the live selection; without putting it back, the check itself would
        // end the loan it is looking at.
        PlayerProfile::SetSelectedLeftHandId(left);
        PlayerProfile::SetSelectedRightHandId(right);
        return saved;
    }
    // Each frame lasts 0.02 s and counts as one physics step, which lets the tests stop exactly
    // before or after a step.
    void PhysicsSteps(int steps) {
        for (int i = 0; i < steps; ++i) app->RunFrame(0.02f);
    }
};

// A picked-up booster lends its hands five physics steps later, for the rest of the level; every save in the
// meantime holds the player's own hands, also one made while the application pauses.
TEST_F(PlayerAndPoints, ABoostersHandsAreLentForOneLevelAndNeverSaved) {
    LoadGame(2, 2);
    PlayerProfile::SetSelectedLeftHandId("GreenRope");
    PlayerProfile::SetSelectedRightHandId("LightHand");
    ASSERT_EQ(Player().ActiveLeftHand()->HandId(), "GreenRope");
    ASSERT_EQ(Player().ActiveRightHand()->HandId(), "LightHand");
    Hub::LevelStarted.Raise();
    Hub::BoosterPickup.Raise(Booster());
    // Four steps are one short of the delay, so the player's own hand must still be selected; the
    // fifth brings the change.
    PhysicsSteps(4);
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "GreenRope");
    PhysicsSteps(1);
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "RedRope");
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "FireHand");
    EXPECT_EQ(SavedHands(), (std::pair<std::string, std::string>{"GreenRope", "LightHand"}));
    // The rig's slots for the lent hands take over.
    EXPECT_EQ(Player().ActiveLeftHand()->HandId(), "RedRope");
    EXPECT_EQ(Player().ActiveRightHand()->HandId(), "FireHand");
    EXPECT_TRUE(Player().ActiveLeftHand()->Owner().ActiveInHierarchy());

    // Pausing puts the player's own hands back in the selection, so a save made now holds them;
    // resuming lends the booster's hands again.
    engine::Application::SetPaused(true);
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "GreenRope");
    engine::Application::SetPaused(false);
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "RedRope");

    // A second booster in the same level keeps the first saved pair.
    Hub::BoosterPickup.Raise(Booster());
    // Six steps let the second loan take effect as well. If the pair to give back were taken again
    // from the current selection, it would be RedRope and FireHand, and the player's own hands
    // would be lost.
    PhysicsSteps(6);
    EXPECT_EQ(SavedHands(), (std::pair<std::string, std::string>{"GreenRope", "LightHand"}));

    // The loan ends within the event itself: the selection and the active slots are checked before
    // another frame runs.
    Hub::RequestLobbyTransition.Raise();
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "GreenRope");
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "LightHand");
    EXPECT_EQ(Player().ActiveLeftHand()->HandId(), "GreenRope");
    EXPECT_TRUE(Player().ActiveLeftHand()->Owner().ActiveSelf());
    EXPECT_TRUE(Until("LevelGenerationCompleted", 5.0f));
}

// The booster's hands arrive five steps after the pickup let the hands' holds go; an enemy taken in between is let
// go when its hand leaves, and can die again.
TEST_F(PlayerAndPoints, AnEnemyHeldByAHandThatLeavesIsLetGo) {
    LoadGame(2, 2);
    PlayerProfile::SetSelectedLeftHandId("GreenRope");
    Hub::LevelStarted.Raise();
    Hub::BoosterPickup.Raise(Booster());
    // Two of the five steps pass, so the grab below falls between the pickup and the change of
    // hands.
    PhysicsSteps(2);
    auto* slot = dynamic_cast<hands::BasicHandController*>(Player().ActiveLeftHand().TryGet());
    ASSERT_NE(slot, nullptr);
    const engine::Ref<enemies::Enemy> enemy = Manager().CurrentControlPoint()->AllEnemies().at(0);
    engine::Collider* bone = enemy->Body().Head().Owner().GetComponent<engine::Collider>();
    ASSERT_NE(bone, nullptr);
    // The grab is made directly on the head's collider, with no throw to aim or wait for.
    slot->RopeHand()->Interact(*bone);
    PhysicsSteps(1);
    ASSERT_TRUE(enemy->IsStuck());
    // These two steps complete the five (2 + 1 + 2), and the hand holding the enemy is replaced.
    PhysicsSteps(2);
    ASSERT_EQ(Player().ActiveLeftHand()->HandId(), "RedRope");
    // The release may take some steps after the hand has gone; 20 steps are 0.4 s.
    PhysicsSteps(20);
    EXPECT_FALSE(enemy->IsStuck());
    EXPECT_TRUE(enemy->CanDie());
}

TEST_F(PlayerAndPoints, AnOwnedBoosterStaysSelected) {
    LoadGame(2, 2);
    Hub::LevelStarted.Raise();
    Hub::BoosterPickup.Raise(Booster());
    PhysicsSteps(5);
    // Owning the booster turns the loan into the player's own selection, so the next level load
    // must not give the old hands back, and a save now holds the new pair.
    Hub::BoosterOwned.Raise(Booster());
    Hub::LoadLevel.Raise();
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "RedRope");
    EXPECT_EQ(SavedHands(), (std::pair<std::string, std::string>{"RedRope", "FireHand"}));
}

// Only living enemies count for the bubble rules: a bubbled enemy that died does not doom the others.
TEST_F(PlayerAndPoints, TheBubbleRulesCountTheLiving) {
    LoadGame(2, 2);
    Hub::LevelStarted.Raise();
    Seconds(0.2f);
    levels::ControlPoint& point = *Manager().CurrentControlPoint();
    // The steps below rely on exactly two enemies: one dies bubbled, the other is then the only
    // one living.
    ASSERT_EQ(point.AllEnemies().size(), 2u);
    enemies::Enemy& first = *point.AllEnemies()[0];
    enemies::Enemy& second = *point.AllEnemies()[1];
    // The flag and the event are separate, so a test that bubbles an enemy by hand has to set
    // both.
    first.SetIsBubbled(true);
    Hub::BubbledEnemy.Raise(&first);
    first.Kill();
    Seconds(0.2f);
    EXPECT_TRUE(second.IsAlive());
    EXPECT_TRUE(point.IsActivated());

    // Now every living enemy is bubbled, which starts the delayed kill.
    second.SetIsBubbled(true);
    Hub::BubbledEnemy.Raise(&second);
    Hub::StuckEnemy.Raise(&second);  // a grab cancels the pending kill
    // The same wait is long enough for the kill further down, so surviving it shows that the grab
    // cancelled the kill.
    Seconds(0.5f);
    EXPECT_TRUE(second.IsAlive());
    // The event alone starts the delay again; the bubbled flag is still set from before. With the
    // last enemy dead, the point counts as passed.
    Hub::BubbledEnemy.Raise(&second);
    Seconds(0.5f);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_TRUE(point.IsPassed());
}

TEST_F(PlayerAndPoints, AnEnemyIsInViewWithinAMarginOfTheScreen) {
    LoadGame(2, 2);
    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Transform& eye = camera.Owner().Transform();
    const float distance = 10.0f;
    struct Case {
        // x and y are viewport shares, with 0 to 1 on screen; z is the distance from the camera,
        // negative for behind it. The rows put the margin between 0.04 and 0.06 beyond the edge.
        float x, y, z;
        bool inView;
    };
    for (const Case& row : {Case{0.5f, 0.5f, distance, true}, Case{1.04f, 0.5f, distance, true},
                            Case{1.06f, 0.5f, distance, false}, Case{0.5f, -0.04f, distance, true},
                            Case{0.5f, -0.06f, distance, false}, Case{0.5f, 0.5f, -distance, false}}) {
        const engine::Vec3 world = camera.ViewportToWorldPoint({row.x, row.y, std::abs(row.z)});
        // A point behind the camera is made by mirroring the one in front through the eye. It lies
        // on the same line of sight, so screen position alone could not tell the two apart.
        const engine::Vec3 point = row.z > 0 ? world : eye.Position() - (world - eye.Position());
        EXPECT_EQ(levels::ControlPoint::InView(camera, point), row.inView) << row.x << ", " << row.y << ", " << row.z;
    }
}

// The finish character follows the left hand; a hand of no colour gets none from the table, but the show still
// draws one for it, so that the win screen always comes.
TEST_F(PlayerAndPoints, TheFinishCharacterFollowsTheLeftHand) {
    LoadGame(2, 2);
    // The show belongs to the level's scene, not the game scene; location 2, level 2 opens
    // sky_academy_03.
    levels::FinishLevelAnimation& show =
        *engine::Scenes::Find("sky_academy_03")->FindComponent<levels::FinishLevelAnimation>();
    using levels::EPlayerBossType;
    const std::vector<EPlayerBossType> random = {EPlayerBossType::Yellow, EPlayerBossType::Purple, EPlayerBossType::Ice,
                                                 EPlayerBossType::YellowRed};
    auto isRandom = [&](EPlayerBossType boss) { return std::find(random.begin(), random.end(), boss) != random.end(); };
    struct Case {
        const char* hand;
        EPlayerBossType expected;
        bool drawn;  ///< One drawn at random.
    };
    // In rows marked as drawn, the expected value is not read, since the answer varies; it just
    // has to be one of the random colours. An id the table does not know gives None.
    for (const Case& row :
         {Case{"RedYellowRope", EPlayerBossType::YellowRed, false}, Case{"IceRope", EPlayerBossType::Ice, false},
          Case{"DarkEnergyHand", EPlayerBossType::Yellow, false}, Case{"GlassHand", EPlayerBossType::Purple, false},
          Case{"BlueGreenRope", EPlayerBossType::None, true}, Case{"GreenRope", EPlayerBossType::None, true},
          Case{"SomethingElse", EPlayerBossType::None, false}}) {
        PlayerProfile::SetSelectedLeftHandId(row.hand);
        const EPlayerBossType boss = show.GetCurrentLevelBossType();
        if (row.drawn)
            EXPECT_TRUE(isRandom(boss)) << row.hand;
        else
            EXPECT_EQ(boss, row.expected) << row.hand;
    }
    // The loop left SomethingElse selected, for which the table gives None, so the character found
    // here can come just from the show's own draw.
    Hub::LastEnemyPlatformCompleted.Raise();
    EXPECT_TRUE(isRandom(show.CurrentPlayerBoss())) << "the show draws a character for a hand of no colour";
    int previous = PlayerProfile::PrevRandomBoss;
    // With four colours, a free draw would repeat the last one about one time in four, so thirty
    // draws without a repeat are very unlikely by chance.
    for (int i = 0; i < 30; ++i) {
        show.GetRandomBoss();
        EXPECT_NE(PlayerProfile::PrevRandomBoss, previous);
        previous = PlayerProfile::PrevRandomBoss;
    }
    // Ice is followed by Green and Orange by Yellow, while None has no successor and stays None.
    EXPECT_EQ(levels::FinishLevelAnimation::GetNextLevelBossType(EPlayerBossType::Ice), EPlayerBossType::Green);
    EXPECT_EQ(levels::FinishLevelAnimation::GetNextLevelBossType(EPlayerBossType::Orange), EPlayerBossType::Yellow);
    EXPECT_EQ(levels::FinishLevelAnimation::GetNextLevelBossType(EPlayerBossType::None), EPlayerBossType::None);
}

TEST(FinishTurn, ANewRoundOfTheTurnIsSeenWhenItsPercentageFalls) {
    using levels::FinishPlayerVisual;
    // Whole turns are dropped before the percentage is taken: 1.02 gives 2 and 0.99 gives 99, so a
    // fall marks a new round. Within one turn the value rises, and 2.255 gives 25, not 26.
    EXPECT_LT(FinishPlayerVisual::RoundPercent(1.02f), FinishPlayerVisual::RoundPercent(0.99f));
    EXPECT_LT(FinishPlayerVisual::RoundPercent(0.50f), FinishPlayerVisual::RoundPercent(0.60f));
    EXPECT_EQ(FinishPlayerVisual::RoundPercent(2.255f), 25);
}

}  // namespace

namespace {

// A draw must be able to differ from the last one, so the show refuses fewer than two random colours.
TEST(FinishShow, FewerThanTwoRandomColoursAreRefusedAtLoad) {
    // No fixture is used here, so the test brings its own application for the scene and the
    // object.
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Show");
    auto& show = engine::SceneObject::Create("Show", scene).AddComponent<levels::FinishLevelAnimation>();
    for (const char* colours : {R"({"randomBosses": ["Ice"]})", R"({"randomBosses": []})"}) {
        nlohmann::json spec = nlohmann::json::parse(colours);
        engine::JsonReader reader(spec, engine::ReadPlace{"show.json", "Show"});
        EXPECT_THROW(show.Describe(reader), engine::ContentError) << colours;
    }
    // Two colours are the smallest list accepted, because after either one the other is left to
    // draw.
    nlohmann::json two = nlohmann::json::parse(R"({"randomBosses": ["Ice", "Purple"]})");
    engine::JsonReader reader(two, engine::ReadPlace{"show.json", "Show"});
    EXPECT_NO_THROW(show.Describe(reader));
}

}  // namespace
