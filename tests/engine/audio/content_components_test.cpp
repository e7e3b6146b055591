/*
 * Loads a whole level from JSON and checks that audio, navigation and spline components take over
 * their fields, find each other by name and keep their settings when copied. The fixture registers
 * the component types and the sound loader, and each test writes its own files before loading
 * them. The level goes through the scene source, the build list and the scene file; the broken
 * recipe goes straight through Resources.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/content/builder.h"
#include "engine/content/types.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/scene_object.h"
#include "engine/spline/spline_follower.h"
#include "support/content_folder.h"

namespace {

/// A level written as content: a floor, a wall, a walker, a path with a rider, and a speaker.
class LevelContent : public testing::Test {
protected:
    LevelContent() {
        // These names are what the "type" fields in the scene file refer to, so they must be
        // registered before a level is loaded.
        engine::ComponentTypes::Add<engine::AudioSource>("AudioSource");
        engine::ComponentTypes::Add<engine::NavMeshSurface>("NavMeshSurface");
        engine::ComponentTypes::Add<engine::NavMeshBox>("NavMeshBox");
        engine::ComponentTypes::Add<engine::NavMeshAgent>("NavMeshAgent");
        engine::ComponentTypes::Add<engine::NavMeshObstacle>("NavMeshObstacle");
        engine::ComponentTypes::Add<engine::Spline>("Spline");
        engine::ComponentTypes::Add<engine::SplineFollower>("SplineFollower");
        engine::Sound::RegisterLoader();
        // Points to a folder the tests do not write, so sounds have to come from their JSON
        // recipes. The setting is static and outlives the fixture, which is why the destructor
        // clears it.
        engine::Sound::SetBuiltFolder(folder.Path() / "no-built-sounds");
    }
    ~LevelContent() override { engine::Sound::SetBuiltFolder({}); }

    testing_support::ContentFolder folder;
    engine::App app;
    // Scenes is given only a raw pointer, so the fixture keeps the source alive while the level is
    // in use.
    std::unique_ptr<engine::ContentSceneSource> source;
};

TEST_F(LevelContent, ComponentsReadTheirFieldsAndCopyWithThem) {
    // The recipe, the build list and the scene must all be in place before LoadNow, because the
    // speaker refers to the sound and the level is looked up by name.
    folder.Write("sounds/blip.json", R"({"length": 0.1, "layers": [{"wave": "sine", "freq": 660}]})");
    folder.Write("config/build.json", R"({"scenes": ["level"]})");
    folder.Write("scenes/level.json", R"({"objects": [
        {"name": "Level", "components": [{"type": "NavMeshSurface", "agentRadius": 0.4, "tileSize": 32}],
         "children": [
            {"name": "Floor", "position": [0, -0.5, 0],
             "components": [{"type": "NavMeshBox", "size": [20, 1, 20]}]},
            {"name": "Pillar", "components": [{"type": "NavMeshObstacle", "shape": "Cylinder", "radius": 1}]}
         ]},
        {"name": "Walker", "position": [0, 0, -6],
         "components": [{"type": "NavMeshAgent", "speed": 5, "stoppingDistance": 0.5, "updateRotation": false}]},
        {"name": "Path", "components": [{"type": "Spline"}],
         "children": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [0, 0, 10]}]},
        {"name": "Rider", "components": [{"type": "SplineFollower", "spline": "Path", "speed": 4,
                                          "rotationSmoothing": 0}]},
        {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "sounds/blip", "loop": true,
                                            "priority": 3, "volume": 0.5, "spatialBlend": 1}]}
    ]})");
    source = std::make_unique<engine::ContentSceneSource>();
    engine::Scenes::SetSource(source.get());
    engine::Scene& scene = engine::Scenes::LoadNow("level");

    auto* surface = scene.Find("Level")->GetComponent<engine::NavMeshSurface>();
    // The mesh is there straight after loading, with no frame run. The assertion stops the test
    // here if it is not, since the walker depends on it.
    ASSERT_NE(surface->Mesh(), nullptr);
    EXPECT_FLOAT_EQ(surface->Settings().agentRadius, 0.4f);
    auto* walker = scene.Find("Walker")->GetComponent<engine::NavMeshAgent>();
    EXPECT_FLOAT_EQ(walker->Speed(), 5.0f);
    EXPECT_FALSE(walker->UpdateRotation());
    // The floor box is 1 high and centred at -0.5, so its top lies at 0, and it reaches 10 units
    // each way. The walker at z -6 stands on it.
    EXPECT_TRUE(walker->IsOnNavMesh());
    // Nested objects are found by their path from the root, parent first.
    EXPECT_EQ(scene.Find("Level/Pillar")->GetComponent<engine::NavMeshObstacle>()->Shape(),
              engine::NavObstacleShape::Cylinder);

    auto* rider = scene.Find("Rider")->GetComponent<engine::SplineFollower>();
    // The file gives only the name "Path"; loading has turned it into the spline component of that
    // object.
    EXPECT_EQ(rider->GetSpline(), scene.Find("Path")->GetComponent<engine::Spline>());
    app.RunFrame(0.1f);
    // A speed of 4 for 0.1 s along a straight path from z 0 to z 10 gives 0.4.
    EXPECT_NEAR(rider->Transform().Position().z, 0.4f, 1e-3f);

    auto* speaker = scene.Find("Speaker")->GetComponent<engine::AudioSource>();
    ASSERT_NE(speaker->Clip(), nullptr);
    // The length comes from the synthesised recipe, which shows that the clip was really made and
    // not just named.
    EXPECT_NEAR(speaker->Clip()->Length(), 0.1f, 1e-3f);
    EXPECT_TRUE(speaker->Loop());
    EXPECT_EQ(speaker->Priority(), 3);
    EXPECT_FLOAT_EQ(speaker->Volume(), 0.5f);

    // A copy carries every setting.
    auto& copy = engine::Instantiate(*scene.Find("Walker"));
    // Copied from the live object and not from the file, so the value must have survived in the
    // component itself.
    EXPECT_FLOAT_EQ(copy.GetComponent<engine::NavMeshAgent>()->Params().stoppingDistance, 0.5f);
    auto& speakerCopy = *engine::Instantiate(*scene.Find("Speaker")).GetComponent<engine::AudioSource>();
    // Both speakers point to the same clip; copying a source does not synthesise its sound again.
    EXPECT_EQ(speakerCopy.Clip(), speaker->Clip());
    EXPECT_EQ(speakerCopy.Priority(), 3);
}

TEST_F(LevelContent, ABrokenRecipeNamesItsFile) {
    // The key "frq" is misspelt on purpose. An unknown field has to be an error, as otherwise a
    // typing mistake would quietly fall back to something else.
    folder.Write("sounds/bad.json", R"({"length": 1, "layers": [{"wave": "sine", "frq": 440}]})");
    try {
        engine::Resources::Load<engine::Sound>("sounds/bad");
        // Reached only if the load did not throw. A plain check for an exception would not allow
        // the message to be read.
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("sounds/bad.json"), std::string::npos) << error.what();
        // The message must lead to the layer as well as the file, counting layers from 0.
        EXPECT_NE(std::string(error.what()).find("layers[0]"), std::string::npos) << error.what();
    }
}

}  // namespace
