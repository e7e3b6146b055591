/*
 * Runs the figure model with its controller and checks three layers in turn: the controller's
 * state, the rotation of the bones, and the pixels drawn. The fixture copies the models and
 * animation content into its own folder, adds two small templates, and installs the shared test
 * renderer before anything is instantiated. The test then compares two frames taken half a stride
 * apart, so bone poses and images must be read at the same moments.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/app.h"
#include "engine/camera/camera.h"
#include "engine/content/builder.h"
#include "engine/content/types.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "support/content_folder.h"

#include <filesystem>
#include <vector>

namespace {

/// The enemy figure from content, animated by its controller and drawn side on.
class SkinnedFigure : public testing::Test {
protected:
    SkinnedFigure() {
        engine::ComponentTypes::Add<engine::Animator>("Animator");
        engine::ComponentTypes::Add<engine::Camera>("Camera");
        engine::ComponentTypes::Add<engine::ModelRenderer>("ModelRenderer");
        engine::AssetTypes::Add<engine::AnimationClip>("AnimationClip");
        engine::AssetTypes::Add<engine::AnimatorController>("AnimatorController");
        engine::Graphics::RegisterLoaders();
        // The model and animation files are the ones from the content root; only the templates are
        // written by the test.
        for (const char* part : {"models", "animation"})
            std::filesystem::copy(test::ContentRoot() / part, folder.Path() / part,
                                  std::filesystem::copy_options::recursive);
        folder.Write("templates/enemy.json", R"({"name": "Enemy", "components": [
            {"type": "ModelRenderer", "model": "models/figure"},
            {"type": "Animator", "controller": "animation/enemy"}]})");
        // The eye stands six units away along X and is turned 90 degrees about Y to face the
        // figure, so a leg swinging about its X axis moves across the picture.
        folder.Write("templates/eye.json", R"({"name": "Eye", "tag": "MainCamera", "position": [-6, 1.2, 0],
            "rotation": [0, 90, 0], "components": [{"type": "Camera", "fieldOfView": 40}]})");
        // The renderer belongs to the test Gpu and is only lent here; the destructor takes it out
        // again so that no later fixture finds it still installed.
        engine::Graphics::Install(&test::Gpu::Get().renderer);
        engine::Scenes::Create("Test");
        engine::Instantiate(engine::Resources::Load<engine::Template>("templates/eye"));
        figure = &engine::Instantiate(engine::Resources::Load<engine::Template>("templates/enemy"));
        animator = figure->GetComponent<engine::Animator>();
    }
    ~SkinnedFigure() override { engine::Graphics::Install(nullptr); }

    void Seconds(float seconds) {
        // Rounding keeps a division such as 0.3 / 0.02 from losing its last frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) app.RunFrame(0.02f);
    }
    /// Degrees forward (negative) or back (positive) about the bone's X axis.
    float Swing(const char* bone) const {
        float degrees = engine::ToEuler(figure->FindDeep(bone)->Transform().LocalRotation()).x;
        // Folds angles over 180 to negative ones, so 350 becomes -10. Without this, a small
        // forward swing would look like a huge one and the differences between the legs would be
        // meaningless.
        return degrees > 180.0f ? degrees - 360.0f : degrees;
    }
    void Read(std::vector<std::uint8_t>& out) const { test::Gpu::Get().renderer.ReadPixels(out); }

    testing_support::ContentFolder folder;
    engine::App app;
    engine::SceneObject* figure = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(SkinnedFigure, TheControllerRunsTheFiguresBonesAndTheSkinFollows) {
    Seconds(1);
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));
    EXPECT_LT(std::abs(Swing("thigh_l")), 10.0f) << "standing";

    animator->SetBool("run", true);
    Seconds(1);
    // An assertion that ends the test, because the stride measurements below mean nothing in
    // another state.
    ASSERT_TRUE(animator->CurrentState().IsName("Run"));
    // A stride: the legs swing opposite ways and change places half a stride later.
    float left = Swing("thigh_l"), right = Swing("thigh_r");
    // The signs are opposite in a stride: -20 on one side and 20 on the other give 40, while legs
    // moving together give about 0.
    EXPECT_GT(std::abs(left - right), 30.0f);
    std::vector<std::uint8_t> before, after;
    Read(before);
    test::SaveScreenshot("figure_run_a");
    Seconds(0.3f);
    // Compared with the angle the other leg had before the wait; 6 degrees allow for the stride
    // not being an exact multiple of the 0.02 s frame.
    EXPECT_NEAR(Swing("thigh_l"), right, 6.0f) << "the legs have changed places";
    EXPECT_NEAR(Swing("thigh_r"), left, 6.0f);
    Read(after);
    test::SaveScreenshot("figure_run_b");

    auto* renderer = figure->GetComponent<engine::ModelRenderer>();
    EXPECT_EQ(renderer->Bones()[0].TryGet(), figure->FindDeep("hips")) << "the animator moves the drawn bones";
    int changed = 0;
    // Steps one four-byte pixel at a time and compares its first byte only. A change must exceed
    // 40 of 255 to count, which keeps slight shading differences out of the total. Both reads must
    // have the same size, as the first one sets the bounds.
    for (std::size_t i = 0; i < before.size(); i += 4) changed += std::abs(int(before[i]) - int(after[i])) > 40 ? 1 : 0;
    EXPECT_GT(changed, 2000) << "the skinned mesh moves with the bones";

    animator->SetBool("run", false);
    Seconds(1);
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));
}

}  // namespace
