#pragma once

#include "app/program.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope_strand.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "hands/hand_controller.h"
#include "hands/hand_visual.h"
#include "hands/input/joystick.h"
#include "hands/input/stretch_hand_input_sender.h"
#include "hands/rope/rope_fixed_update.h"
#include "hands/rope/rope_grabbable.h"
#include "hands/rope/rope_hand_config.h"
#include "hands/rope/rope_hand_controller.h"
#include "support/temporary_data_folder.h"

#include <gtest/gtest.h>

namespace hands_testing {

/// The game's left green rope slot on a player rig 2.2 m above a floor, switched on in a running level, with its
/// joystick's touch area on the left half of a 540 x 960 screen; touches go through the engine's input.
class RopeHandFixture : public ::testing::Test {
protected:
    RopeHandFixture() {
        static const bool registered = [] {
            app::RegisterTypes();
            return true;
        }();
        (void)registered;
        engine::Resources::SetRoot(app::Program::FindContent());
        engine::Input::SetScreenSize({540, 960});
        app.RunFrame(0.02f);  // The profile loads on the first frame.
        data::PlayerProfile::SetHandTutorialPassed(true);

        engine::SceneObject& floor = engine::SceneObject::Create("Floor", scene);
        floor.Transform().SetPosition({0.0f, -0.5f, 10.0f});
        floor.AddComponent<engine::BoxCollider>().SetSize({40.0f, 1.0f, 60.0f});
        engine::SceneObject::Create("RopeUpdater", scene).AddComponent<hands::RopeFixedUpdaterInstance>();

        canvasObject.AddComponent<engine::RectTransform>();
        canvasObject.AddComponent<engine::Canvas>();
        touchArea = &engine::Instantiate(
            engine::Resources::Load<engine::Template>("templates/hands/rope/joystick_left"), &canvasObject);
        sender = touchArea->GetComponent<hands::StretchHandInputSender>();
        joystick = touchArea->GetComponentInChildren<hands::Joystick>();

        rig.Transform().SetPosition({0.0f, 2.2f, 0.0f});
        slotObject = &engine::Instantiate(
            engine::Resources::Load<engine::Template>("templates/hands/rope/green_rope_left"), &rig);
        slot = slotObject->GetComponent<hands::BasicHandController>();
        hand = slot->RopeHand();
        hand->SetJoystick(joystick);
        slot->Init();
        slot->ToggleControl(true);
        data::Hub::LevelStarted.Raise();
        Steps(35);  // The solver joins the rope updater after 30 steps.
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) app.RunFrame(0.02f);
    }
    /// Screen pixels of a canvas point.
    engine::Vec2 Screen(engine::Vec2 canvasPoint) const {
        const engine::Canvas& canvas = *canvasObject.GetComponent<engine::Canvas>();
        return canvas.ScreenArea().min + canvasPoint * canvas.ScaleFactor();
    }
    void Press(engine::Vec2 canvasPoint) {
        engine::Input::QueuePress(0, Screen(canvasPoint));
        Steps(1);
    }
    void Drag(engine::Vec2 canvasPoint) {
        engine::Input::QueueMove(0, Screen(canvasPoint));
        Steps(1);
    }
    void Release() {
        engine::Input::QueueRelease(0);
        Steps(1);
    }
    /// A press and release a frame apart: a tap.
    void Tap(engine::Vec2 canvasPoint) {
        Press(canvasPoint);
        Release();
    }

    engine::SceneObject& HandObject() const { return *hand->HandObject(); }
    engine::Vec3 HandPosition() const { return HandObject().Transform().Position(); }
    /// Metres in front of the rig, along its forward axis.
    float Reach() const { return HandPosition().z - rig.Transform().Position().z; }
    float RopeLength() const { return hand->Components()->Rope()->RestLength(); }
    engine::Vec3 HomeWorld() const { return rig.Transform().TransformPoint(hand->StartPos()); }
    engine::Vec3 StickWorld() const { return slotObject->FindChild("RopeRig/StickOrigin")->Transform().Position(); }

    /// A loose 2 kg box standing on the floor, `ahead` metres in front of the hand's home.
    engine::SceneObject& Box(float ahead) {
        engine::SceneObject& box = engine::SceneObject::Create("Box", scene);
        const engine::Vec3 home = HomeWorld();
        box.Transform().SetPosition({home.x, home.y, home.z + ahead});
        auto& body = box.AddComponent<engine::RigidBody>();
        body.SetMass(2.0f);
        body.SetUseGravity(false);
        box.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(0.9f));
        box.AddComponent<hands::GrabbableBody>();
        return box;
    }

    testing_support::TemporaryDataFolder dataFolder;
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Level");
    engine::SceneObject& canvasObject = engine::SceneObject::Create("Canvas", scene);
    engine::SceneObject& rig = engine::SceneObject::Create("Rig", scene);
    engine::SceneObject* touchArea = nullptr;
    engine::SceneObject* slotObject = nullptr;
    hands::StretchHandInputSender* sender = nullptr;
    hands::Joystick* joystick = nullptr;
    hands::BasicHandController* slot = nullptr;
    hands::RopeHandController* hand = nullptr;
};

}  // namespace hands_testing
