/*
 * Builds the scene that the aimed hand tests share and gives them simple ways to touch it. BeamRig
 * copies the real content into the test's folder, writes the rig's JSON beside it, instantiates
 * it, looks up the slot, hand, post and touch area, and gives the slot control. Dummy stands in
 * for an enemy and logs its hits. Steps converts physics steps to frames, so 5 steps of 0.02 s
 * become 6 frames; the division rounds down, and only multiples of five come out exact.
 */
#pragma once

#include "data/player_profile.h"
#include "enemies/damage_contracts.h"
#include "engine/content/builder.h"
#include "engine/content/fields.h"
#include "engine/content/resources.h"
#include "engine/content/types.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_fixture.h"
#include "hands/aimed/aim_hand.h"
#include "hands/aimed/beam_hand.h"

#include <filesystem>
#include <string>
#include <vector>

namespace test {
// Root of the folders that the fixture copies its models, configs and templates from.
std::filesystem::path ContentRoot();
}

namespace aimed_testing {

/// Health behind a plain collider, which notes every hit it takes.
struct Dummy final : engine::Component, enemies::IDamagable, enemies::IHealth {
    void Describe(engine::Fields& fields) override { fields.Optional("health", health); }
    bool IsAlive() const override { return health > 0; }
    float MaxHealth() const override { return 100; }
    float CurrentHealth() const override { return health; }
    engine::SceneObject& Root() const override { return Owner(); }
    IHealth* Target() override { return this; }
    enemies::TargetType Type() const override { return type; }
    bool CanDie() const override { return true; }
    // Damage without an element lowers health but adds nothing to `elements`. Health is not held
    // at zero, so tests can compare the full loss even after the post counts as dead.
    void TakeDamage(float damage) override { health -= damage; }
    void TakeDamage(float damage, const enemies::Element& element) override {
        health -= damage;
        // A hit with no element is noted as an empty string, so the length of the list still
        // equals the number of hits.
        elements.push_back(element ? element->Id() : "");
    }
    void TakeDamage(float damage, const enemies::Element& element, float) override { TakeDamage(damage, element); }
    void Kill() override { health = 0; }
    void Heal(float value) override { health += value; }
    // Conditions go into their own list and cost no health, which lets a test check that each hit
    // brought one.
    void ApplyCondition(const data::Condition& condition) override { conditions.push_back(condition); }
    void ApplyConditions(std::span<const data::Condition> list) override {
        conditions.insert(conditions.end(), list.begin(), list.end());
    }

    float health = 100;
    enemies::TargetType type = enemies::TargetType::Creature;
    std::vector<std::string> elements;
    std::vector<data::Condition> conditions;
};

// The left light hand where the rig holds it, its touch area on a canvas of its own, and a post 12 m ahead where
// the aim rests, 1.2 m lower than the hand.
inline constexpr const char* kRig = R"({"name": "Rig", "children": [
  {"name": "Slot", "position": [-0.5, 2.4, 0], "template": "templates/hands/aimed/light_hand_left",
   "set": {".": {"AimHandController": {"handInput": "Touch/TouchAreaLeft"}}}},
  {"name": "Post", "position": [0, 1.2, 12], "components": [
    {"type": "BoxCollider", "size": [1.5, 2.4, 0.5]}, {"type": "BeamTarget"}]},
  {"name": "Crate", "position": [-5, 1.2, 12], "components": [
    {"type": "RigidBody", "mass": 2, "useGravity": false}, {"type": "BoxCollider", "size": [1, 1, 1]}]},
  {"name": "Touch", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 5}],
   "children": [{"template": "templates/hands/aimed/touch_area_left"}]}]})";

class BeamRig : public ui_testing::UiFixture {
protected:
    explicit BeamRig(const char* rigJson = kRig, const char* slotPath = "Slot",
                     const char* areaPath = "Touch/TouchAreaLeft") {
        // Runs once per process, however many fixtures are built. It has to come before the rig is
        // instantiated, because the JSON names this component BeamTarget.
        static const bool registered = [] {
            engine::ComponentTypes::Add<Dummy>("BeamTarget");
            return true;
        }();
        (void)registered;
        // Only these folders are copied, so a rig that refers to content elsewhere needs its
        // folder added here.
        for (const char* part :
             {"models", "animation", "config", "sounds", "templates/enemies", "templates/hands", "templates/fx"}) {
            std::filesystem::create_directories(folder.Path() / part);
            std::filesystem::copy(
                test::ContentRoot() / part, folder.Path() / part,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
        data::PlayerProfile::SetHandTutorialPassed(true);
        folder.Write("templates/test/rig.json", rigJson);
        rig = &engine::Instantiate(engine::Resources::Load<engine::Template>("templates/test/rig"));
        Frame();
        slot = rig->FindChild(slotPath)->GetComponent<hands::AimHandController>();
        // Null when the slot holds a hand that is not a BeamHand. The slot and the touch area are
        // used without a check, so both paths must exist in the rig.
        hand = dynamic_cast<hands::BeamHand*>(&slot->Hand());
        if (engine::SceneObject* found = rig->FindChild("Post")) post = found->GetComponent<Dummy>();
        area = CenterOf(*rig->FindChild(areaPath));
        slot->ToggleControl(true);
        slot->ResetAim();
    }

    /// Presses the area and moves the finger by `drag` canvas units, so that the slot aims at once.
    void Press(engine::Vec2 drag = {1, 0}) {
        Down(0, area);
        // The press alone is not relied on to start the aim, so even the default drag moves the
        // finger by one unit.
        Move(0, area + drag);
    }
    /// Frames of 1/60 s until `steps` more physics steps of 0.02 s have run.
    void Steps(int steps) { Frame(steps * 6 / 5); }

    engine::SceneObject* rig = nullptr;
    hands::AimHandController* slot = nullptr;
    hands::BeamHand* hand = nullptr;
    // Stays null in rigs without an object named Post.
    Dummy* post = nullptr;
    engine::Vec2 area{0};
};

}  // namespace aimed_testing
