/*
 * Gives enemy tests a small running world: a floor with a navigation mesh, enemies made from the
 * game's own templates, and a clock moved by hand. The constructor prepares types, content root
 * and level, after which a test spawns enemies and calls Seconds to let them act. Nothing moves
 * between those calls, since frames run only on request.
 */
#pragma once

#include "app/program.h"
#include "data/platform.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ragdoll/ragdoll.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace enemies::testing {

/// A platform of the game's size with a navigation mesh, and the game's enemy templates from content.
class EnemyArena : public ::testing::Test {
protected:
    EnemyArena() {
        // A fixture is built anew for each test, while type registration belongs to the process;
        // the static makes it happen once.
        static const bool registered = [] {
            app::RegisterTypes();
            return true;
        }();
        (void)registered;
        _previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(app::Program::FindContent());
        engine::SceneObject& level = engine::SceneObject::Create("Level", scene);
        platform = &engine::SceneObject::Create("Platform", level);
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height at which
        // Spawn places enemies by default.
        platform->Transform().SetPosition({0.0f, -0.5f, 0.0f});
        platform->AddComponent<engine::BoxCollider>().SetSize({14.0f, 1.0f, 26.0f});
        platform->AddComponent<engine::NavMeshBox>().SetSize({14.0f, 1.0f, 26.0f});
        platform->AddComponent<data::Platform>();
        level.AddComponent<engine::NavMeshSurface>();
    }
    ~EnemyArena() override { engine::Resources::SetRoot(_previousRoot); }

    /// One of the four kinds: normal, big, armoured, shielded; facing +Z.
    Enemy& Spawn(const std::string& kind, engine::Vec3 position = {0.0f, 0.0f, 0.0f}) {
        engine::SceneObject& made =
            engine::Instantiate(engine::Resources::Load<engine::Template>("templates/enemies/" + kind), position,
                                engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        // The template must carry its Enemy on the root object, as the result is dereferenced
        // unchecked.
        return *made.GetComponent<Enemy>();
    }

    /// A heavy kinematic hand body that grabs can join.
    engine::RigidBody& Hand(engine::Vec3 position) {
        engine::SceneObject& hand = engine::SceneObject::Create("Hand", scene);
        hand.Transform().SetPosition(position);
        auto& body = hand.AddComponent<engine::RigidBody>();
        // A kinematic body is not moved by gravity or by the pull of a joint, so the hand stays
        // where it was put.
        body.SetKinematic(true);
        hand.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        return body;
    }

    void Seconds(float seconds) {
        // Rounds to the nearest whole frame: 0.1 seconds gives 5. Without the 0.5, a quotient that
        // float division leaves just under 5 would be cut to 4.
        for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) app.RunFrame(0.02f);
    }

    static engine::Vec3 HipsOf(const Enemy& enemy) { return enemy.Body().RootBone().Position(); }

    // Declared before `scene`, because members are built in this order and the App must exist when
    // Scenes::Create runs.
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Arena");
    engine::SceneObject* platform = nullptr;

private:
    std::filesystem::path _previousRoot;
};

}  // namespace enemies::testing
