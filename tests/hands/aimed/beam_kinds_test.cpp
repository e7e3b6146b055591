/*
 * Tries what the ice, glass, dark energy and water beams add to a plain beam: power built up on an
 * enemy, dissolving it at low health, and pools left on the ground. KindRig writes a small scene
 * around one hand type, KindRigTest finds the enemy in it, and each fixture only names its type
 * and config.
 */
#include "enemies/enemy.h"
#include "engine/content/resources.h"
#include "foundation/pooling.h"
#include "hands/aimed/beam_rig.h"

#include <string>

namespace {

// A plain slot of one beam kind with a single line for its beam, and an enemy where the beam rests.
std::string KindRig(const std::string& kind, const std::string& config, const std::string& extra = "") {
    // `extra` follows the last field of the hand's component, so it must begin with a comma, as
    // the water hand's does. The ray starts at the hand object itself.
    return R"({"name": "Rig", "children": [
  {"name": "Poolers", "components": [{"type": "GenericPooler"}]},
  {"name": "Slot", "position": [-0.5, 2.4, 0],
   "components": [{"type": "AimHandController", "hand": "Slot/Pivot/Hand", "aim": "Slot/Aim",
                   "handInput": "Touch/TouchAreaLeft", "aimOffset": [0, -1.2, 12]}],
   "children": [
     {"name": "Pivot", "children": [{"name": "Hand", "components": [
       {"type": ")" +
           kind + R"(", "config": "config/hands/)" + config + R"(", "rayOrigin": "Slot/Pivot/Hand",
        "beamFX": "Slot/Pivot/Hand/Beam")" +
           extra + R"(}],
       "children": [{"name": "Beam", "components": [
         {"type": "LineRenderer", "material": "models/materials/beam_core"},
         {"type": "StraightBeamFX", "start": "Slot/Pivot/Hand/Beam/Start", "end": "Slot/Pivot/Hand/Beam/End"}],
         "children": [{"name": "Start"}, {"name": "End"}]}]}]},
     {"name": "Aim", "position": [0, -1.2, 12],
      "components": [{"type": "Aim", "target": "Slot/Aim/Target", "radius": [6, 3.5, 0.5]}],
      "children": [{"name": "Target"}]}]},
  {"name": "Floor", "position": [0, -0.5, 10], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
  {"name": "Enemy", "position": [-0.5, 0, 9], "rotation": [0, 180, 0], "template": "templates/enemies/normal"},
  {"name": "Touch", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 5}],
   "children": [{"template": "templates/hands/aimed/touch_area_left"}]}]})";
}

class KindRigTest : public aimed_testing::BeamRig {
protected:
    explicit KindRigTest(const std::string& rig) : BeamRig(rig.c_str()) {
        // Read without a check, so a rig passed to this fixture must contain an Enemy, even for
        // tests that switch it off.
        enemy = this->rig->FindChild("Enemy")->GetComponent<enemies::Enemy>();
        Frame(30);
    }
    /// Fires at the enemy for `steps` physics steps.
    void Fire(int steps) {
        Down(0, area);
        Move(0, area + engine::Vec2(0, -6));
        Steps(steps);
    }
    enemies::Enemy* enemy = nullptr;
};

class IceBeam : public KindRigTest {
protected:
    IceBeam() : KindRigTest(KindRig("IceHand", "ice_hand")) {}
};
class GlassBeam : public KindRigTest {
protected:
    GlassBeam() : KindRigTest(KindRig("GlassHand", "glass_hand")) {}
};
class DarkBeam : public KindRigTest {
protected:
    DarkBeam() : KindRigTest(KindRig("DarkHand", "dark_energy_hand")) {}
};
class WaterBeam : public KindRigTest {
protected:
    WaterBeam()
        : KindRigTest(KindRig("WaterHand", "water_hand",
                              R"(, "waterPoolFX": "templates/fx/water_pool", "groundLayers": 1, "fxInterval": 0.3)")) {}
};

TEST_F(IceBeam, AddsIcePowerEachHit) {
    Fire(5);
    EXPECT_GT(enemy->IcePower(), 0);
    // Five steps at 0.3 a second give 5 * 0.3 * 0.02 = 0.03. The bound allows a sixth step, 0.036,
    // and a little float rounding.
    EXPECT_LE(enemy->IcePower(), 0.3f * 0.02f * 6 + 1e-5f) << "at most its rate times each step";
}

TEST_F(GlassBeam, AddsGlassPowerEachHit) {
    Fire(5);
    float normal = enemy->GlassPower();
    EXPECT_GT(normal, 0);
    EXPECT_LE(normal, 0.3f * 0.02f * 6 + 1e-5f);
}

TEST_F(DarkBeam, DissolvesAnEnemyWhoseHealthFallsToTheThreshold) {
    // Leaves 30% of the maximum, so two steps of beam must not reach the quarter, while the next
    // twenty must take the remaining five points.
    enemy->TakeDamage(enemy->MaxHealth() * 0.7f);
    Fire(2);
    EXPECT_FALSE(enemy->IsDissolved()) << "still above a quarter";
    Fire(20);
    EXPECT_TRUE(enemy->IsDissolved());
}

TEST_F(WaterBeam, LeavesPoolsOnFlatGroundAtMostOnceAnInterval) {
    rig->FindChild("Enemy")->SetActive(false);
    Down(0, area);
    // The enemy is gone, so the beam can reach the floor, and a drag of 216 units down makes it
    // land there.
    Move(0, area + engine::Vec2(0, -0.4f * 540));
    Steps(60);
    auto& pools = *foundation::PoolingExt::GenericPoolerInstance();
    int count = pools.GetTotalObjectCount(engine::Resources::Load<engine::Template>("templates/fx/water_pool"));
    EXPECT_GE(count, 2);
    // 1.2 s holds four intervals of 0.3 s, and a pool at the very start makes five. The lower
    // bound of two shows that pools keep coming after the first.
    EXPECT_LE(count, 5) << "1.2 s of beam at one pool every 0.3 s";
}

TEST_F(WaterBeam, LeavesNoPoolOnASlope) {
    rig->FindChild("Enemy")->SetActive(false);
    rig->FindChild("Floor")->Transform().SetEulerAngles({-8, 0, 0});
    Down(0, area);
    Move(0, area + engine::Vec2(0, -0.4f * 540));
    Steps(30);
    auto& pools = *foundation::PoolingExt::GenericPoolerInstance();
    EXPECT_EQ(pools.GetTotalObjectCount(engine::Resources::Load<engine::Template>("templates/fx/water_pool")), 0);
    // Zero pools would also be counted if the beam missed the tilted floor altogether. The end
    // point, closer than 20 m, shows that it did land, so the slope is what kept the pools away.
    // On flat ground 0.6 s would be enough for some.
    engine::Vec3 end = rig->FindChild("Slot/Pivot/Hand/Beam/End")->Transform().Position();
    EXPECT_LT(end.z, 20) << "the beam does meet the slope";
}

}  // namespace
