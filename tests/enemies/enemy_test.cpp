#include "enemy_arena.h"

#include "data/hub.h"
#include "enemies/enemy_movement.h"

namespace enemies::testing {
namespace {

TEST_F(EnemyArena, EveryKindStandsOnItsRagdoll) {
    for (const char* kind : {"normal", "big", "armoured", "shielded"}) {
        Enemy& enemy = Spawn(kind, {0.0f, 0.0f, 0.0f});
        Seconds(1.0f);
        EXPECT_TRUE(enemy.Body().GetRagdoll()->HasBalance()) << kind;
        EXPECT_GT(HipsOf(enemy).y, 0.9f) << kind;
        engine::Destroy(&enemy.Owner());
        Seconds(0.1f);
    }
}

}  // namespace
}  // namespace enemies::testing
