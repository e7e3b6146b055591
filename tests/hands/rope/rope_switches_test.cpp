/*
 * Tests the smaller parts around the rope hands one at a time, without a whole hand in play. Most
 * cases write a tiny rig as JSON into a temporary content folder, load it as a template, then
 * raise hub events, run frames or call the part directly and look at what was switched or moved.
 * The config cases compare a hand's settings file with the debug options that can stand in for it.
 * The last case turns to the game's own content and loads its hand templates.
 */
#include "app/program.h"
#include "data/debug_options.h"
#include "data/hub.h"
#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/rope/rope_rigid_body.h"
#include "engine/rope/rope_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/extensions.h"
#include "hands/hand_visual.h"
#include "hands/rope/parent_rope_dynamic_point.h"
#include "hands/rope/rope_hand_config.h"
#include "hands/rope/rope_world_object.h"
#include "support/content_folder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

/// Small rope rigs written as content, in an App with the game's types.
class RopeSwitches : public ::testing::Test {
protected:
    RopeSwitches() {
        // The initialiser of a static runs on the first construction only, so this fixture
        // registers the types once however many of its tests run in the process.
        static const bool registered = [] {
            app::RegisterTypes();
            return true;
        }();
        (void)registered;
    }
    engine::SceneObject& Make(const std::string& json) {
        // A new path for each call, rig1, rig2 and so on, so a second rig in one test cannot be
        // mixed up with content already loaded for the first. The file is written with its
        // extension and loaded without it.
        const std::string path = "templates/rig" + std::to_string(++_made);
        folder.Write(path + ".json", json);
        return engine::Instantiate(engine::Resources::Load<engine::Template>(path));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app.RunFrame(0.02f);
    }

    // Members go in reverse order, so the app is torn down while its content folder still exists.
    testing_support::ContentFolder folder;
    engine::App app;
    int _made = 0;
};

TEST_F(RopeSwitches, AWorldObjectSwitchesTheRopeCollidersAndBodiesItFoundAtCreation) {
    engine::SceneObject& box = Make(R"({"name": "Box", "components": [
        {"type": "RigidBody"}, {"type": "BoxCollider"}, {"type": "RopeCollider"}, {"type": "RopeRigidBody"}],
      "children": [{"name": "Lid", "components": [{"type": "SphereCollider"}, {"type": "RopeCollider"}]},
                   {"name": "Spare", "active": false, "components": [{"type": "SphereCollider"},
                                                                     {"type": "RopeCollider"}]}]})");
    hands::RopeWorldObject rope(box);
    EXPECT_EQ(rope.Colliders().size(), 2u);  // The inactive child's is not taken.
    EXPECT_EQ(rope.RigidBodies().size(), 1u);
    rope.Deactivate();
    for (const auto& collider : rope.Colliders()) EXPECT_FALSE(collider->Enabled());
    EXPECT_FALSE(rope.RigidBodies()[0]->Enabled());
    rope.Colliders()[1]->SetEnabled(true);  // Something else turned one back on.
    // The rope object was already off, yet the call must still reach every collider. Skipping it
    // because the state had not changed would leave the second one on.
    rope.SwitchState(false);
    EXPECT_FALSE(rope.Colliders()[1]->Enabled());
    rope.SwitchState(true);
    // A repeated switch must be harmless.
    rope.SwitchState(true);
    for (const auto& collider : rope.Colliders()) EXPECT_TRUE(collider->Enabled());
    EXPECT_TRUE(rope.RigidBodies()[0]->Enabled());

    hands::RopeWorldObject empty(Make(R"({"name": "Rock"})"));
    EXPECT_TRUE(empty.Colliders().empty() && empty.RigidBodies().empty());
    // There is nothing to switch and nothing to check afterwards; the call only has to cope with
    // empty lists.
    empty.SwitchState(false);
}

TEST_F(RopeSwitches, AnAttachmentSwitchFollowsTheRideAndTheLevelsEnd) {
    engine::SceneObject& rig = Make(R"({"name": "Rig", "components": [{"type": "RopeSystem"}], "children": [
        {"name": "Strand", "components": [{"type": "RopeStrand", "length": 1}]},
        {"name": "Anchor", "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "RopeRigidBody"},
            {"type": "RopeAttachment", "rope": "Strand", "target": "Anchor", "end": "First"},
            {"type": "RopeAttachmentSwitch", "target": "Anchor", "from": "Dynamic", "to": "Static"}]}]})");
    auto& attachment = *rig.FindChild("Anchor")->GetComponent<engine::RopeAttachment>();
    using engine::AttachmentType;
    // The lambdas capture nothing, so each converts to a plain function pointer and the table
    // needs no std::function.
    struct Step {
        void (*raise)();
        AttachmentType expected;
    };
    // One attachment goes through all the rows, so their order matters and each row starts from
    // the state the last one left. A running level asks for the "from" type, Dynamic, while a ride
    // or the level's end asks for the "to" type, Static.
    const Step steps[] = {
        {[] { data::Hub::LevelStarted.Raise(); }, AttachmentType::Dynamic},
        {[] { data::Hub::PlatformChangeStart.Raise(engine::Ref<levels::ControlPoint>()); }, AttachmentType::Static},
        {[] { data::Hub::LevelFailed.Raise(); }, AttachmentType::Static},  // A loss during the ride.
        {[] { data::Hub::Revive.Raise(); }, AttachmentType::Dynamic},
        {[] { data::Hub::PlatformChangeStart.Raise(engine::Ref<levels::ControlPoint>()); }, AttachmentType::Static},
        {[] { data::Hub::PlatformChangeEnd.Raise(false); }, AttachmentType::Dynamic},
        {[] { data::Hub::LevelComplete.Raise(); }, AttachmentType::Static},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].raise();
        EXPECT_EQ(attachment.Type(), steps[i].expected) << "step " << i;
    }
}

TEST_F(RopeSwitches, TheBordersShowWhileALevelRunsAndStayHiddenAfterARevive) {
    engine::SceneObject& root = Make(R"({"name": "Hands", "components": [
        {"type": "StretchHandsBorderActivator", "handsBorders": "Borders"}], "children": [{"name": "Borders"}]})");
    engine::SceneObject& borders = *root.FindChild("Borders");
    // The content does not mark the borders inactive, so it is the activator that has hidden them
    // before any level starts.
    EXPECT_FALSE(borders.ActiveSelf());
    data::Hub::LevelStarted.Raise();
    EXPECT_TRUE(borders.ActiveSelf());
    data::Hub::LevelFailed.Raise();
    // Only the state after the revive is checked: the level goes on, yet the borders wait for the
    // next LevelStarted.
    data::Hub::Revive.Raise();
    EXPECT_FALSE(borders.ActiveSelf());
    data::Hub::LevelStarted.Raise();
    EXPECT_TRUE(borders.ActiveSelf());
}

TEST_F(RopeSwitches, AnAnchorMovesUnderTheRigAFrameAfterEnableAndBackWhenSwitchedOff) {
    engine::SceneObject& root = Make(R"({"name": "Root", "children": [
        {"name": "Rig", "position": [0, 5, 0]},
        {"name": "Slot", "children": [{"name": "Anchor", "position": [1, 0, 0],
            "components": [{"type": "ParentRopeDynamicPoint", "parentTo": "Rig"}]}]}]})");
    engine::SceneObject& anchor = *root.FindChild("Slot/Anchor");
    auto& point = *anchor.GetComponent<hands::ParentRopeDynamicPoint>();
    int completed = 0;
    point.Enable([&] { ++completed; });  // No parent changer: nothing happens, ever.
    Frames(3);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(point.HasRoutine());

    Make(R"({"name": "Changer", "components": [{"type": "ParentChangerUtility"}]})");
    point.Enable([&] { ++completed; });
    // Both calls use the same counter, so a total of 1 further down shows that the cancelled move
    // never reported back.
    point.ForceDisable();  // Chosen again while the move is pending: one move remains.
    point.Enable([&] { ++completed; });
    // Enable only schedules the move, so the anchor is still in its slot until frames have run.
    EXPECT_EQ(anchor.Parent()->Name(), "Slot");
    Frames(2);
    EXPECT_EQ(anchor.Parent()->Name(), "Rig");
    EXPECT_EQ(completed, 1);
    // The world position is what stays: under a rig at height 5 the anchor's local position has to
    // become (1, -5, 0).
    EXPECT_EQ(anchor.Transform().Position(), engine::Vec3(1.0f, 0.0f, 0.0f));  // It keeps its place.

    // Switching the object off is enough to send the anchor back; no call to the component is
    // needed.
    anchor.SetActive(false);
    Frames(2);
    EXPECT_EQ(anchor.Parent()->Name(), "Slot");
}

TEST(RopeHandConfig, TheDebugRopeValuesReplaceTwelveSettingsWhileSwitchedOn) {
    engine::App app;
    testing_support::ContentFolder folder;
    app::RegisterTypes();
    folder.Write("config/hand.json", R"({"type": "GrabRopeHandConfig", "id": "GreenRope", "growthSpeed": 750,
        "growthBackSpeed": 1000, "stickModifier": 0.8, "maxLength": 20, "throwForce": 320})");
    // The same config object serves the whole test. Its getters look at the options on each call,
    // so flipping the switch changes their answers without a reload.
    const auto& config = engine::Resources::Load<hands::RopeHandConfig>("config/hand");
    data::DebugOptions& options = data::DebugOptions::Current();
    EXPECT_EQ(config.GrowthSpeed(), 750.0f);
    EXPECT_EQ(config.GrowthSpeedModifier(), 1.0f);  // The one value that is not 0 by default.
    options.ApplyRopeSettings = true;
    // Never edited, the options give a hand that does not grow.
    EXPECT_EQ(config.GrowthSpeed(), 0.0f);
    // The file says 0.8, so a 1 here can only come from the option's own default.
    EXPECT_EQ(config.StickModifier(), 1.0f);
    EXPECT_EQ(config.MaxLength(), 20.0f);  // Not among the twelve.
    EXPECT_EQ(config.ThrowForce(), 320.0f);
    // Copies the values of the file even though the switch is on. Had it gone through the getters,
    // it would have read the option's 0 and written it back, and the 750 below would never appear.
    config.CopyToDebugOptions();
    EXPECT_EQ(options.GrowthSpeed, 750.0f);
    EXPECT_EQ(options.GrowthBackSpeed, 1000.0f);
    // Still read from the options, which now hold the file's 0.8.
    EXPECT_EQ(config.StickModifier(), 0.8f);
    options.ApplyRopeSettings = false;
}

TEST(RopeHandConfig, EachReplaceableValueReadsItsOwnFieldAndItsOwnOption) {
    engine::App app;
    testing_support::ContentFolder folder;
    app::RegisterTypes();
    // Ties together the three places where a setting lives: its key in the file, its getter and
    // its debug option. A new replaceable setting needs a row in the table below to be covered.
    struct Value {
        const char* key;
        float (hands::RopeHandConfig::*property)() const;
        float data::DebugOptions::*option;
    };
    using C = hands::RopeHandConfig;
    using D = data::DebugOptions;
    const Value values[] = {
        {"growthSpeed", &C::GrowthSpeed, &D::GrowthSpeed},
        {"growthBackSpeed", &C::GrowthBackSpeed, &D::GrowthBackSpeed},
        {"growthBackFinishSpeed", &C::GrowthBackFinishSpeed, &D::GrowthBackFinishSpeed},
        {"handGrowthSpeedPercent", &C::HandGrowthSpeedPercent, &D::HandGrowthSpeedPercent},
        {"moveSpeed", &C::MoveSpeed, &D::MoveSpeed},
        {"moveSpeedCoef", &C::MoveSpeedCoef, &D::MoveSpeedCoef},
        {"ropeDecreaseCoef", &C::RopeDecreaseCoef, &D::RopeDecreaseCoef},
        {"distanceToUseRopeCoef", &C::DistanceToUseRopeCoef, &D::DistanceToUseRopeCoef},
        {"stickModifier", &C::StickModifier, &D::StickModifier},
        {"forwardSpeedStickModifier", &C::ForwardSpeedStickModifier, &D::ForwardSpeedStickModifier},
        {"distanceToUseGrowthSpeedModifier", &C::DistanceToUseGrowthSpeedModifier,
         &D::DistanceToUseGrowthSpeedModifier},
        {"growthSpeedModifier", &C::GrowthSpeedModifier, &D::GrowthSpeedModifier},
    };
    // Distinct values, so that a value read from a neighbour's field or option shows.
    std::string json = R"({"type": "GrabRopeHandConfig", "id": "GreenRope")";
    // Numbers the settings from 1 to 12 in table order. The object stays open until the closing
    // brace is added as the file is written.
    for (size_t i = 0; i < std::size(values); ++i) json += fmt::format(R"(, "{}": {})", values[i].key, i + 1);
    folder.Write("config/hand.json", json + "}");
    const auto& config = engine::Resources::Load<hands::RopeHandConfig>("config/hand");
    data::DebugOptions& options = data::DebugOptions::Current();
    // The options get 100 to 111, a range that does not meet the file's 1 to 12, so a wrong source
    // shows as clearly as a wrong neighbour.
    for (size_t i = 0; i < std::size(values); ++i) options.*values[i].option = 100.0f + static_cast<float>(i);
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i].key);
        // Take the fifth row, moveSpeed: it must read 5 with the switch off and 104 with it on.
        EXPECT_EQ(std::invoke(values[i].property, config), static_cast<float>(i + 1));
        options.ApplyRopeSettings = true;
        EXPECT_EQ(std::invoke(values[i].property, config), 100.0f + static_cast<float>(i));
        options.ApplyRopeSettings = false;
    }
    // Overwrites the hundreds set above, so afterwards each option must hold the number its key
    // has in the file.
    config.CopyToDebugOptions();
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(options.*values[i].option, static_cast<float>(i + 1)) << values[i].key;
}

}  // namespace

namespace {

TEST_F(RopeSwitches, AHandVisualClearsBothFlagsWhenIdleAndPutsThePiercedHandBackWhereItFoundIt) {
    // Resources load from the temporary folder in this fixture, so the animator's controller and
    // what it refers to must be copied there before the hand is made.
    std::filesystem::copy(app::Program::FindContent() / "animation", folder.Path() / "animation",
                          std::filesystem::copy_options::recursive);
    engine::SceneObject& hand = Make(R"({"name": "Hand", "components": [
        {"type": "Animator", "controller": "animation/hands/rope_hand"},
        {"type": "HandVisual", "anim": ".", "piercedHand": "Skewer", "handTr": ".", "attackPos": [0, 0, 0.2],
         "attackAngle": [0, 90, 0]}],
      "children": [{"name": "Skewer", "active": false, "position": [0, 0.1, 0.5]}]})");
    auto& visual = *hand.GetComponent<hands::HandVisual>();
    // Both flags are set together first; otherwise Idle could clear just one of them and still
    // pass.
    visual.Attack(true);
    visual.Grab(true);
    EXPECT_TRUE(visual.IsAttacking() && visual.IsGrabbed());
    visual.Idle();
    EXPECT_FALSE(visual.IsAttacking() || visual.IsGrabbed());

    visual.AttackView();
    EXPECT_EQ(hand.Transform().LocalPosition(), engine::Vec3(0.0f, 0.0f, 0.2f));
    // Compared with a tolerance, unlike the position, because reading an angle back from a
    // rotation can cost a little precision.
    EXPECT_NEAR(hand.Transform().LocalEulerAngles().y, 90.0f, 1e-3f);

    engine::SceneObject& skewer = *hand.FindChild("Skewer");
    visual.Pierce();
    EXPECT_TRUE(skewer.ActiveSelf());
    visual.ShiftPierceHand({0.0f, 0.0f, 0.4f}, engine::Vec3(1.3f));
    // The shift is added to the place the content gave: 0.5 + 0.4 = 0.9 along z.
    EXPECT_EQ(skewer.Transform().LocalPosition(), engine::Vec3(0.0f, 0.1f, 0.9f));
    // A zero shift brings it back to 0.5, which shows that shifts are measured from the original
    // place and do not add up from call to call.
    visual.ShiftPierceHand(engine::Vec3(0.0f), engine::Vec3(1.0f));
    EXPECT_EQ(skewer.Transform().LocalPosition(), engine::Vec3(0.0f, 0.1f, 0.5f));
    visual.Unpierce();
    EXPECT_FALSE(skewer.ActiveSelf());
    EXPECT_EQ(skewer.Transform().LocalScale(), engine::Vec3(1.0f));
}

}  // namespace

namespace {

TEST(RopeHandContent, EveryHandTemplateOfTheGameLoadsAndMakesItsObjects) {
    engine::App app;
    app::RegisterTypes();
    engine::Resources::SetRoot(app::Program::FindContent());
    // The joysticks and the input area are interface templates, so they get a canvas as parent;
    // the hands, borders and updater below are made without one.
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas", engine::Scenes::Create("Game"));
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    for (const char* path : {"templates/hands/rope/joystick_left", "templates/hands/rope/joystick_right",
                             "templates/hands/rope/hand_inputs"})
        EXPECT_NO_THROW(engine::Instantiate(engine::Resources::Load<engine::Template>(path), &canvas)) << path;
    for (const char* path : {"templates/hands/rope/green_rope_left", "templates/hands/rope/green_rope_right",
                             "templates/hands/rope/rope_borders", "templates/hands/rope/rope_updater",
                             "templates/hands/finish/finish_hand"})
        EXPECT_NO_THROW(engine::Instantiate(engine::Resources::Load<engine::Template>(path))) << path;
    // Loading alone would miss what happens only once objects run, so a single frame is played
    // with all of them in place.
    app.RunFrame(0.02f);
}

}  // namespace
