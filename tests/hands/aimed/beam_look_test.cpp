/*
 * Draws both light hands firing at enemies and saves pictures for a person to judge, so it asserts
 * little beyond both slots aiming. The hands are children of the camera, as they are for a player.
 * BeamRig sets up the left one, the BeamLook constructor does the same for the right one and
 * installs a renderer, and the test then moves two fingers and takes screenshots along the way.
 */
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "hands/aimed/beam_rig.h"
#include "hands/aimed/hand_grip.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The player's two light hands as the rig holds them before the camera, on a platform with two enemies to fire at.
constexpr const char* kLookRig = R"({"name": "Rig", "children": [
  {"name": "Eye", "tag": "MainCamera", "position": [0, 3.4, -10], "rotation": [8.5, 0, 0],
   "components": [{"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.1, "farClipPlane": 400}],
   "children": [
     {"name": "LeftHand", "position": [-0.46, -0.52, 1.3], "template": "templates/hands/aimed/light_hand_left",
      "set": {".": {"AimHandController": {"handInput": "Touch/TouchAreaLeft"}}}},
     {"name": "RightHand", "position": [0.46, -0.52, 1.3], "template": "templates/hands/aimed/light_hand_right",
      "set": {".": {"AimHandController": {"handInput": "Touch/TouchAreaRight"}}}}]},
  {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
  {"name": "Platform", "components": [{"type": "ModelRenderer", "model": "models/platform"}]},
  {"name": "Far", "position": [-10, 1.5, 44], "rotation": [0, 20, 0], "scale": [0.8, 0.8, 0.8],
   "components": [{"type": "ModelRenderer", "model": "models/platform"}]},
  {"name": "Crate", "position": [-3.4, 0.5, 2], "components": [{"type": "ModelRenderer", "model": "models/crate"}]},
  {"name": "Crate2", "position": [-3.0, 0.5, 3.2], "rotation": [0, 17, 0],
   "components": [{"type": "ModelRenderer", "model": "models/crate"}]},
  {"name": "Bush", "position": [4.6, 0, 1], "scale": [0.8, 0.8, 0.8],
   "components": [{"type": "ModelRenderer", "model": "models/bush"}]},
  {"name": "Cloud", "position": [-40, 14, 130], "scale": [5, 5, 5],
   "components": [{"type": "ModelRenderer", "model": "models/cloud"}]},
  {"name": "Ground", "position": [0, -0.5, 8], "components": [{"type": "BoxCollider", "size": [12, 1, 25]}]},
  {"name": "Enemy", "position": [-1.6, 0, 5], "rotation": [0, 170, 0], "template": "templates/enemies/normal"},
  {"name": "Runner", "position": [2.2, 0, 8], "rotation": [0, 200, 0], "template": "templates/enemies/big"},
  {"name": "Touch", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 5}],
   "children": [{"template": "templates/hands/aimed/touch_area_left"},
                {"template": "templates/hands/aimed/touch_area_right"}]}]})";

class BeamLook : public aimed_testing::BeamRig {
protected:
    // The hands sit below Eye, so the default slot path would not find them. BeamRig gives control
    // to one slot only, which is why the right one is found, given control and has its aim reset
    // here. This rig has no Post, so `post` stays null.
    BeamLook() : BeamRig(kLookRig, "Eye/LeftHand", "Touch/TouchAreaLeft") {
        right = rig->FindChild("Eye/RightHand")->GetComponent<hands::AimHandController>();
        right->ToggleControl(true);
        right->ResetAim();
        rightArea = CenterOf(*rig->FindChild("Touch/TouchAreaRight"));
        engine::Graphics::Install(&test::Gpu::Get().renderer);
    }
    // The renderer is shared and lives on after this fixture, so it is taken out again and the
    // next test starts without one installed.
    ~BeamLook() override { engine::Graphics::Install(nullptr); }

    hands::AimHandController* right = nullptr;
    engine::Vec2 rightArea{0};
};

// Draws only when LONGARM_SCREENSHOTS names a folder for the pictures, to look at.
TEST_F(BeamLook, BothHandsFiringAtEnemies) {
    const char* shots = std::getenv("LONGARM_SCREENSHOTS");
    // The skip comes in the test body, after the constructor has already built the rig and
    // installed the renderer. The variable's folder is used for every picture, and each name is
    // fixed, so a new run writes to the same file names.
    if (!shots) GTEST_SKIP() << "set LONGARM_SCREENSHOTS to a folder to draw the beams";
    Frame(5);
    test::Gpu::Get().renderer.SaveScreenshot(std::filesystem::path(shots) / "beam_idle.png");
    // Each finger drags toward its enemy; the beams follow over several frames.
    Down(0, area);
    Down(1, rightArea);
    for (int frame = 1; frame <= 36; ++frame) {
        // Offsets count from the point of the press, so they grow with the frame and do not add
        // up: at frame 36 the left finger is at (-36, 54) and the right one at (54, 90). Pictures
        // fall on frames 12, 24 and 36 and are numbered 1 to 3.
        Move(0, area + engine::Vec2(-1.0f * frame, 1.5f * frame));
        Move(1, rightArea + engine::Vec2(1.5f * frame, 2.5f * frame));
        if (frame % 12 == 0)
            test::Gpu::Get().renderer.SaveScreenshot(std::filesystem::path(shots) /
                                                     ("beam_" + std::to_string(frame / 12) + ".png"));
    }
    EXPECT_TRUE(slot->TakesAim());
    EXPECT_TRUE(right->TakesAim());
    // The left hand close up, its fingers reaching, open and clenched.
    {
        auto& t = rig->FindChild("Eye/LeftHand")->Transform();
        // The position is local to the camera: 0.9 m ahead instead of 1.3, and turned by 150
        // degrees to show the hand from another side. The finger is still down, so the first
        // picture shows the reaching pose.
        t.SetLocalPosition({0.1f, -0.25f, 0.9f});
        t.SetLocalRotation(engine::Euler({20, 150, 0}));
        Frame(12);
        test::Gpu::Get().renderer.SaveScreenshot(std::filesystem::path(shots) / "closeup_reach.png");
        Up(0);
        // A third of a second lets the fingers blend into the new pose before the picture is
        // taken.
        Frame(20);
        test::Gpu::Get().renderer.SaveScreenshot(std::filesystem::path(shots) / "closeup_open.png");
        // No touch leads to this pose here, so it is set on the grip directly, after the release
        // has opened the hand.
        rig->FindChild("Eye/LeftHand/Pivot/Hand")
            ->GetComponent<hands::HandGrip>()
            ->SetPose(hands::HandGrip::Pose::Clench);
        Frame(20);
        test::Gpu::Get().renderer.SaveScreenshot(std::filesystem::path(shots) / "closeup_clench.png");
    }
}

}  // namespace
