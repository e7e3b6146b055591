/*
 * Films rope hands of several kinds as each reaches for two enemies, comes back, holds its catch
 * and answers a tap. The fixture installs the test renderer, then builds an eye on the rig, a sun
 * and a platform; the test alternates simulation steps with drawn frames and saves a numbered
 * picture after each group. It expects nothing of the hand itself: the pictures are for a person
 * to judge.
 */
#include "engine/camera/camera.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_renderer.h"
#include "hands/rope/rope_hand_fixture.h"

#include <cstdlib>
#include <string>

namespace hands_testing {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kThumb{270, 600};

/// One rope hand of each kind at work on two enemies, seen from the player's eye, to look at.
class RopeKindPictures : public RopeHandAndEnemies, public ::testing::WithParamInterface<const char*> {
protected:
    // TemplateOf and GetParam are both static, so they can be called here before any base exists.
    // The temporary string lives only until the base constructor returns.
    RopeKindPictures() : RopeHandAndEnemies(TemplateOf(GetParam()).c_str()) {
        engine::Graphics::Install(&test::Gpu::Get().renderer);
        engine::SceneObject& eye = engine::SceneObject::Create("Eye", rig);
        eye.SetTag("MainCamera");
        eye.Transform().SetLocalPosition({0.6f, 0.8f, -1.5f});
        eye.Transform().SetLocalEulerAngles({13.0f, 0.0f, 0.0f});
        eye.AddComponent<engine::Camera>().SetFieldOfView(62.0f);
        engine::SceneObject& sun = engine::SceneObject::Create("Sun", scene);
        sun.Transform().SetEulerAngles({48.0f, -35.0f, 0.0f});
        sun.AddComponent<engine::Light>().SetIntensity(0.85f);
        engine::SceneObject& platform = engine::SceneObject::Create("Platform", scene);
        platform.Transform().SetPosition({0.0f, 0.0f, 9.0f});
        platform.AddComponent<engine::ModelRenderer>().SetModel(
            engine::Resources::Load<engine::ModelAsset>("models/platform").Shared());
    }
    ~RopeKindPictures() override { engine::Graphics::Install(nullptr); }
    static std::string TemplateOf(const char* stem) { return std::string("templates/hands/rope/") + stem + "_left"; }
    void Shot(const std::string& name) {
        app.RunFrame(0.02f);
        test::SaveScreenshot((std::string("rope_kind_") + GetParam() + "_" + name).c_str());
    }
    // Steps come before each picture, so Film("1_reach", 4, 6) saves 1_reach_1 after six steps and
    // 1_reach_4 after 24, not counting the frame that each Shot runs itself.
    void Film(const std::string& name, int shots, int every) {
        for (int i = 1; i <= shots; ++i) {
            Steps(every);
            Shot(name + "_" + std::to_string(i));
        }
    }
};

// Draws only when LONGARM_SCREENSHOTS names a folder for the pictures, to look at.
TEST_P(RopeKindPictures, AtWork) {
    if (!std::getenv("LONGARM_SCREENSHOTS")) GTEST_SKIP() << "set LONGARM_SCREENSHOTS to a folder to draw";
    AddEnemy(6.0f);
    AddEnemy(9.0f, 0.3f);
    Shot("0_home");
    Press(kThumb);
    Film("1_reach", 4, 6);
    Release();
    Film("2_back", 3, 10);
    Steps(150);  // An ice hand's catch freezes meanwhile.
    Shot("3_holding");
    // Set right before the tap, because the purple hand decides by a roll whether to smash.
    SeedRolls(0, 30);
    Tap(kThumb);
    Film("4_after_tap", 6, 5);
}

// Each value is a file stem that serves twice: red_rope loads templates/hands/rope/red_rope_left
// and its first picture is rope_kind_red_rope_0_home.
INSTANTIATE_TEST_SUITE_P(Kinds, RopeKindPictures,
                         ::testing::Values("red_rope", "orange_rope", "blue_rope", "yellow_rope", "purple_rope",
                                           "ice_rope", "blue_green_rope", "red_yellow_rope"));

}  // namespace
}  // namespace hands_testing
