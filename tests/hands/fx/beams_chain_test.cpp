/*
 * Checks how electricity spreads among wet enemies on the current platform and how many beams are
 * drawn for it. Conditions are applied straight to the enemies, the controller turns them into
 * chain links, and the beams follow on the next frame. The rig depends on order: the platform is
 * initialised and announced through the hub before any condition is applied, because that tells
 * the controller which enemies to track.
 */
#include "hands/fx/beams_chain.h"
#include "data/hub.h"
#include "enemies/enemy.h"
#include "engine/content/resources.h"
#include "hands/aimed/beam_rig.h"
#include "levels/control_point.h"

#include <string>

namespace {

// Three enemies on the current platform and one on another, a chain that spreads electricity along the wet ones,
// and the light hand the rig needs.
constexpr const char* kChainRig = R"({"name": "Rig", "children": [
  {"name": "Poolers", "components": [{"type": "GenericPooler"}]},
  {"name": "Chains", "components": [{"type": "BeamsChainController", "conditionElement": "config/elements/water",
    "causeElement": "config/elements/electricity", "beamPrefab": "templates/fx/electric_beam"}]},
  {"name": "Slot", "position": [-0.5, 2.4, 0], "template": "templates/hands/aimed/light_hand_left",
   "set": {".": {"AimHandController": {"handInput": "Touch/TouchAreaLeft"}}}},
  {"name": "Floor", "position": [0, -0.5, 10], "components": [{"type": "BoxCollider", "size": [40, 1, 30]}]},
  {"name": "Point", "components": [{"type": "ControlPoint", "contentRoot": "Point/Content"}], "children": [
    {"name": "Content", "children": [
      {"name": "A", "position": [-4, 0, 10], "template": "templates/enemies/normal"},
      {"name": "B", "position": [0, 0, 10], "template": "templates/enemies/normal"},
      {"name": "C", "position": [4, 0, 10], "template": "templates/enemies/normal"}]}]},
  {"name": "Elsewhere", "position": [10, 0, 14], "template": "templates/enemies/normal"},
  {"name": "Touch", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 5}],
   "children": [{"template": "templates/hands/aimed/touch_area_left"}]}]})";

class BeamChains : public aimed_testing::BeamRig {
protected:
    BeamChains() : BeamRig(kChainRig) {
        chains = rig->FindChild("Chains")->GetComponent<hands::BeamsChainController>();
        auto* point = rig->FindChild("Point")->GetComponent<levels::ControlPoint>();
        point->Init(nullptr, nullptr);
        // Makes this platform the current one, which leaves the enemy named "Elsewhere" out of the
        // chain.
        data::Hub::ControlPointChanged.Raise(engine::Ref<levels::ControlPoint>(point));
        for (const char* name : {"Point/Content/A", "Point/Content/B", "Point/Content/C", "Elsewhere"})
            enemy[name[0] == 'E' ? 3 : name[14] - 'A'] = rig->FindChild(name)->GetComponent<enemies::Enemy>();
        wet.Element = &engine::Resources::Load<data::Symbol>("config/elements/water");
        // Thirty seconds outlasts the few frames a test runs, so a condition ends only when a test
        // removes it.
        wet.Duration = 30;
        shock.Element = &engine::Resources::Load<data::Symbol>("config/elements/electricity");
        shock.Duration = 30;
        Frame(10);
    }
    int Beams() const { return static_cast<int>(chains->Chain().Beams().size()); }

    hands::BeamsChainController* chains = nullptr;
    enemies::Enemy* enemy[4] = {};
    data::Condition wet, shock;
};

TEST_F(BeamChains, ShockOnOneWetEnemySpreadsToEveryWetOneOnThePlatformWithABeamBetweenEachPair) {
    // The enemy on the other platform is wet too, so being wet cannot be what keeps it out of the
    // chain.
    for (int i = 0; i < 4; ++i) enemy[i]->ApplyCondition(wet);
    EXPECT_EQ(chains->Targets().size(), 3u) << "the enemy of another platform is not tracked";
    // One shock on B must reach A and C within this call, as the links and effects are checked
    // before the next frame.
    enemy[1]->ApplyCondition(shock);
    EXPECT_EQ(chains->Chain().Links().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(enemy[i]->HasEffect(shock.Element)) << i;
    EXPECT_FALSE(enemy[3]->HasEffect(shock.Element));
    Frame();
    // Beams join neighbours along the chain, one fewer than the links: three links give two beams,
    // not the three that joining every two enemies would give.
    EXPECT_EQ(Beams(), 2);

    // A leaves the chain, B and C stay linked, and one beam remains.
    enemy[0]->RemoveCondition(shock);
    Frame();
    EXPECT_EQ(Beams(), 1) << "a link whose shock ended leaves the chain";
}

TEST_F(BeamChains, ShockOnADryEnemyLinksNothingAndALoneLinkDrawsNoBeam) {
    enemy[0]->ApplyCondition(wet);
    // B is shocked but dry, so it starts no chain, and A, though wet, gets nothing from it.
    enemy[1]->ApplyCondition(shock);
    EXPECT_TRUE(chains->Chain().Links().empty());
    // Now A is both wet and shocked and becomes a link. B still does not count, so there is no
    // second link to draw a beam to.
    enemy[0]->ApplyCondition(shock);
    Frame();
    EXPECT_EQ(chains->Chain().Links().size(), 1u);
    EXPECT_EQ(Beams(), 0);
}

}  // namespace
