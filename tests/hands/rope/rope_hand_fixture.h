#pragma once

#include "app/program.h"
#include "data/hub.h"
#include "data/platform.h"
#include "data/player_profile.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/nav_mesh_surface.h"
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
#include "hands/rope/rope_hand_config.h"
#include "hands/rope/rope_hand_controller.h"
#include "support/temporary_data_folder.h"

#include <gtest/gtest.h>

namespace hands_testing {

/// One of the game's left rope slots (the green one unless told) on a player rig 2.2 m above a floor, switched on in a
/// running level, with its joystick's touch area on the left half of a 540 x 960 screen; touches go through the
/// engine's input.
class RopeHandFixture : public ::testing::Test {
protected:
    explicit RopeHandFixture(const char* handTemplate = "templates/hands/rope/green_rope_left") {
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
        slotObject = &engine::Instantiate(engine::Resources::Load<engine::Template>(handTemplate), &rig);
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

    /// The game's 1.5 kg box, floating weightless `ahead` metres in front of the hand's home.
    engine::SceneObject& Box(float ahead) {
        const engine::Vec3 home = HomeWorld();
        engine::SceneObject& box =
            engine::Instantiate(engine::Resources::Load<engine::Template>("templates/enemies/objects/box"),
                                engine::Vec3(home.x, home.y, home.z + ahead), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        box.GetComponent<engine::RigidBody>()->SetUseGravity(false);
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

/// Seeds the game's generator so that its next `draws` whole-number rolls of 0 to 99 all fall in [lowest, below),
/// whatever else draws in between: a move left to chance then happens on cue.
inline void SeedRolls(int lowest, int below, int draws = 6) {
    for (uint64_t seed = 1;; ++seed) {
        engine::RandomGenerator generator(seed);
        bool fits = true;
        for (int i = 0; i < draws && fits; ++i) {
            const int roll = generator.Range(0, 100);
            fits = roll >= lowest && roll < below;
        }
        if (!fits) continue;
        engine::Random::Seed(seed);
        return;
    }
}

/// The rope slot over a floor that enemies can walk.
class RopeHandAndEnemies : public RopeHandFixture {
protected:
    explicit RopeHandAndEnemies(const char* handTemplate = "templates/hands/rope/green_rope_left")
        : RopeHandFixture(handTemplate) {
        engine::SceneObject& floor = *scene.Find("Floor");
        floor.AddComponent<engine::NavMeshBox>().SetSize({40.0f, 1.0f, 60.0f});
        floor.AddComponent<data::Platform>();
        floor.AddComponent<engine::NavMeshSurface>();
        data::Hub::StuckEnemy.Listen(this, [this](engine::Ref<enemies::Enemy>) { ++stuckCount; });
    }
    ~RopeHandAndEnemies() override { data::Hub::StuckEnemy.RemoveAll(this); }

    /// An enemy of the game's content (`kind` names its template), `ahead` metres in front of the rig in line
    /// with the hand's home, facing the player, given 25 steps to stand.
    enemies::Enemy* AddEnemy(float ahead, float sideways = 0.0f, const char* kind = "normal") {
        engine::SceneObject& made = engine::Instantiate(
            engine::Resources::Load<engine::Template>(std::string("templates/enemies/") + kind),
            engine::Vec3(HomeWorld().x + sideways, 0.0f, ahead), engine::Euler({0.0f, 180.0f, 0.0f}));
        Steps(25);
        return made.GetComponent<enemies::Enemy>();
    }

    int stuckCount = 0;
};

}  // namespace hands_testing
