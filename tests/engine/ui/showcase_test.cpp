/*
 * Builds a 3D world and a phone HUD from two JSON templates, runs them for forty frames and saves
 * the result as a picture. The fixture copies game content into its own folder, installs the GPU
 * renderer, instantiates the world outside the canvas, loads the HUD under the canvas, and joins
 * the two by giving the card's SceneView a camera from the world. The test reaches objects by the
 * names in the JSON, so a rename there must be repeated in the code. Apart from one check on an
 * animation state, the result is judged by eye.
 */
#include "engine/animation/animator.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/model_renderer.h"
#include "engine/ui/scene_view.h"
#include "engine/ui/ui_system.h"
#include "ui_fixture.h"

#include <cstdlib>
#include <filesystem>

namespace {

// A fight in the game's look, built from content: the platform over the haze, an enemy running at the player
// with a beam on it and sparks where it hits, the player's hands, and the UI over it with a card that shows the
// next enemy turning in a 3D preview.
constexpr const char* kWorld = R"({"name": "World", "children": [
  {"name": "Eye", "tag": "MainCamera", "position": [0, 3.4, -10], "rotation": [8.5, 0, 0],
   "components": [{"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.1, "farClipPlane": 400,
                   "cullingMask": -257}]},
  {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
  {"name": "Platform", "components": [{"type": "ModelRenderer", "model": "models/platform"}]},
  {"name": "Far", "position": [-10, 1.5, 44], "rotation": [0, 20, 0], "scale": [0.8, 0.8, 0.8],
   "components": [{"type": "ModelRenderer", "model": "models/platform"}]},
  {"name": "Farther", "position": [13, -1, 32], "rotation": [0, -35, 0], "scale": [0.6, 0.6, 0.6],
   "components": [{"type": "ModelRenderer", "model": "models/platform"}]},
  {"name": "Crate", "position": [-3.4, 0.5, 2], "components": [{"type": "ModelRenderer", "model": "models/crate"}]},
  {"name": "Crate2", "position": [-3.0, 0.5, 3.2], "rotation": [0, 17, 0],
   "components": [{"type": "ModelRenderer", "model": "models/crate"}]},
  {"name": "Crate3", "position": [-3.3, 1.5, 2.6], "rotation": [0, 34, 0],
   "components": [{"type": "ModelRenderer", "model": "models/crate"}]},
  {"name": "Bush", "position": [4.6, 0, 1], "scale": [0.8, 0.8, 0.8],
   "components": [{"type": "ModelRenderer", "model": "models/bush"}]},
  {"name": "Bush2", "position": [4.4, 0, 10.5], "rotation": [0, 140, 0], "scale": [0.95, 0.95, 0.95],
   "components": [{"type": "ModelRenderer", "model": "models/bush"}]},
  {"name": "Cloud", "position": [-40, 14, 130], "scale": [5, 5, 5],
   "components": [{"type": "ModelRenderer", "model": "models/cloud"}]},
  {"name": "Cloud2", "position": [30, 24, 160], "rotation": [0, 90, 0], "scale": [7, 7, 7],
   "components": [{"type": "ModelRenderer", "model": "models/cloud"}]},
  {"name": "Enemy", "position": [0.4, 0, 4.5], "rotation": [0, 168, 0],
   "components": [{"type": "ModelRenderer", "model": "models/figure"},
                  {"type": "Animator", "controller": "animation/enemy"}]},
  {"name": "Runner", "position": [-2.6, 0, 9.5], "rotation": [0, 200, 0],
   "components": [{"type": "ModelRenderer", "model": "models/figure"},
                  {"type": "Animator", "controller": "animation/enemy"}]},
  {"name": "Coin", "position": [2.2, 1.0, 6.2], "rotation": [0, 30, 0],
   "components": [{"type": "ModelRenderer", "model": "models/coin"}]},
  {"name": "Coin2", "position": [2.9, 1.0, 6.8], "rotation": [0, 50, 0],
   "components": [{"type": "ModelRenderer", "model": "models/coin"}]},
  {"name": "Coin3", "position": [3.6, 1.0, 7.4], "rotation": [0, 70, 0],
   "components": [{"type": "ModelRenderer", "model": "models/coin"}]},
  {"name": "Cloud3", "position": [8, 10, 110], "rotation": [0, 24, 0], "scale": [3.5, 3.5, 3.5],
   "components": [{"type": "ModelRenderer", "model": "models/cloud"}]},
  {"name": "Cloud4", "position": [-20, 34, 190], "rotation": [0, 200, 0], "scale": [8, 8, 8],
   "components": [{"type": "ModelRenderer", "model": "models/cloud"}]},
  {"name": "LeftHand", "position": [-0.52, 2.64, -8.5], "rotation": [-22, 14, 0], "scale": [0.4, 0.4, 0.4],
   "components": [{"type": "ModelRenderer", "model": "models/hand"}]},
  {"name": "RightHand", "position": [0.5, 2.66, -8.45], "rotation": [-26, -16, 0], "scale": [0.4, 0.4, 0.4],
   "components": [{"type": "ModelRenderer", "model": "models/hand"}]},
  {"name": "Beam", "components": [{"type": "TubeRenderer", "material": "models/materials/beam_core",
                                   "points": [[0.42, 2.8, -8.1], [0.4, 1.55, 4.2]], "radius": 0.035}]},
  {"name": "Glow", "components": [{"type": "TubeRenderer", "material": "models/materials/beam_glow",
                                   "points": [[0.42, 2.8, -8.1], [0.4, 1.55, 4.2]], "radius": 0.1}]},
  {"name": "Sparks", "position": [0.4, 1.55, 4.2],
   "components": [{"type": "ParticleSystem", "material": "models/materials/sparkle",
     "settings": {"rateOverTime": 70, "shape": "sphere", "shapeRadius": 0.15,
                  "startLifetime": {"min": 0.35, "max": 0.7}, "startSpeed": {"min": 2, "max": 5},
                  "startSize": {"min": 0.12, "max": 0.3}, "gravity": 0.6, "drag": 1.5,
                  "startColorA": [1, 0.95, 0.6, 1], "startColorB": [1, 0.7, 0.25, 1]}}]},
  {"name": "Preview", "layer": 8, "position": [0, -60, 0],
   "components": [{"type": "ModelRenderer", "model": "models/figure"},
                  {"type": "Animator", "controller": "animation/enemy"}]},
  {"name": "PreviewEye", "position": [0, -58.8, -5.2],
   "components": [{"type": "Camera", "fieldOfView": 32, "cullingMask": 256}]}
]})";

// Positions and sizes are canvas units, which Canvas::ScaleFactor turns into pixels. Where the
// anchors stretch, sizeDelta is added to the parent's size, so a negative value is a margin:
// TopBar's -80 leaves 40 at either side. The card's parts are placed by hand from its top edge:
// the heading takes 24 to 100, the well 106 to 436, and the name starts at 446, so making one
// taller means moving those below it. Icons and labels inside the two buttons turn raycastTarget
// off, which leaves the button's own image to take the touch.
constexpr const char* kHud = R"({"name": "Hud", "components": [
  {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
  "children": [
  {"name": "TopBar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
      "anchoredPosition": [0, -40], "sizeDelta": [-80, 130]}],
    "children": [
    {"name": "Coins", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
        "pivot": [0, 0.5], "sizeDelta": [320, 100]},
      {"type": "Image", "sprite": "sprites/ui/pill", "mode": "Sliced", "color": "#2b1b5a88", "raycastTarget": false}],
      "children": [
      {"name": "Icon", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
          "anchoredPosition": [50, 2], "sizeDelta": [110, 110]}, {"type": "Image", "sprite": "sprites/ui/coin"}]},
      {"name": "Amount", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
          "anchoredPosition": [50, 0], "sizeDelta": [-120, 0]},
        {"type": "Text", "text": "1,250", "fontSize": 62, "wrap": false, "outlineColor": "#2b1b5a",
         "outlineWidth": 6, "raycastTarget": false}]}]},
    {"name": "Level", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
        "anchoredPosition": [60, 0], "sizeDelta": [300, 100]},
      {"type": "Image", "sprite": "sprites/ui/pill", "mode": "Sliced", "color": "#2b1b5a88", "raycastTarget": false}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [1, 1], "sizeDelta": [-30, 0]},
        {"type": "Text", "text": "LEVEL 3-2", "fontSize": 56, "wrap": false, "color": "#ffe45c",
         "outlineColor": "#2b1b5a", "outlineWidth": 6, "raycastTarget": false}]}]},
    {"name": "Pause", "components": [{"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
        "pivot": [1, 0.5], "sizeDelta": [130, 130]},
      {"type": "Image", "sprite": "sprites/ui/round_button", "color": "#7b61ff"}, {"type": "Button"}],
      "children": [{"name": "Icon", "components": [{"type": "RectTransform", "anchoredPosition": [0, 4],
          "sizeDelta": [76, 76]}, {"type": "Image", "sprite": "sprites/ui/gear", "raycastTarget": false}]}]}]},
  {"name": "Card", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
      "pivot": [0, 1], "anchoredPosition": [40, -200], "sizeDelta": [400, 640]},
    {"type": "Image", "sprite": "sprites/ui/panel", "mode": "Sliced", "color": "#fff7e8", "raycastTarget": false}],
    "children": [
    {"name": "Heading", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
        "pivot": [0.5, 1], "anchoredPosition": [0, -24], "sizeDelta": [-40, 76]},
      {"type": "Text", "text": "NEXT UP", "fontSize": 58, "wrap": false, "color": "#ff5d8f",
       "outlineColor": "#ffffff", "outlineWidth": 6, "raycastTarget": false}]},
    {"name": "Well", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
        "pivot": [0.5, 1], "anchoredPosition": [0, -106], "sizeDelta": [340, 330]},
      {"type": "Image", "sprite": "sprites/ui/panel", "mode": "Sliced", "color": "#c9b8ff", "raycastTarget": false}],
      "children": [{"name": "View", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [1, 1], "sizeDelta": [-16, -16]}, {"type": "SceneView"}]}]},
    {"name": "Name", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
        "pivot": [0.5, 1], "anchoredPosition": [0, -446], "sizeDelta": [-40, 64]},
      {"type": "Text", "text": "RED BRUISER", "fontSize": 54, "wrap": false, "color": "#3b2a86",
       "raycastTarget": false}]},
    {"name": "Boost", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
        "pivot": [0.5, 0], "anchoredPosition": [0, 26], "sizeDelta": [330, 110]},
      {"type": "Image", "sprite": "sprites/ui/button", "mode": "Sliced", "color": "#3bd16f"}, {"type": "Button"}],
      "children": [
      {"name": "Icon", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
          "anchoredPosition": [62, 5], "sizeDelta": [70, 70]},
        {"type": "Image", "sprite": "sprites/ui/star", "raycastTarget": false}]},
      {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
          "anchoredPosition": [36, 5], "sizeDelta": [-90, 0]},
        {"type": "Text", "text": "BOOST", "fontSize": 60, "wrap": false, "color": "#ffffff",
         "outlineColor": "#1d8a45", "outlineWidth": 8, "raycastTarget": false}]}]}]}]})";

// By the time this class adds anything, the base constructor has made the canvas on its default
// 540 by 960 screen and run one frame. The base's folder and app are still alive while this
// class's destructor body runs.
class Showcase : public ui_testing::UiFixture {
protected:
    Showcase() {
        // The recursive option is needed because a plain directory copy takes only the files
        // directly inside, and the templates use subfolders such as sprites/ui and
        // models/materials. No overwrite option is given, so a file already at the target would
        // make the copy throw.
        for (const char* part : {"models", "animation", "sprites"})
            std::filesystem::copy(test::ContentRoot() / part, folder.Path() / part,
                                  std::filesystem::copy_options::recursive);
        // The fixture lends a pointer to a renderer it does not own. This comes before the
        // templates are instantiated, so the frame that Load runs below already has a renderer.
        engine::Graphics::Install(&test::Gpu::Get().renderer);
        folder.Write("templates/world.json", kWorld);
        world = &engine::Instantiate(engine::Resources::Load<engine::Template>("templates/world"));
        Load(kHud);
        // Needs both trees in place: Get throws when the HUD path is missing, and the camera comes
        // from the world. The path starts with Hud because Load hangs the template's root under
        // the canvas. The culling masks keep the two views apart: the preview figure is on layer
        // 8, whose bit is 1 << 8 = 256, the mask of PreviewEye, while the main camera's -257 is
        // ~256, every layer but that one.
        Get<engine::SceneView>("Hud/Card/Well/View").SetSource(world->FindChild("PreviewEye"));
    }
    // Takes the renderer out before the base class destroys its app and folder, so Graphics does
    // not keep the pointer past this test.
    ~Showcase() override { engine::Graphics::Install(nullptr); }

    // Root of the tree made from kWorld, set in the constructor. The test looks up its named
    // children through it.
    engine::SceneObject* world = nullptr;
};

// Draws only when LONGARM_SCREENSHOTS names a folder for the picture, to look at.
TEST_F(Showcase, LooksLikeAFinishedPhoneGame) {
    const char* shots = std::getenv("LONGARM_SCREENSHOTS");
    // The macro returns from the test, so shots is not null below. The fixture's constructor has
    // already run by now, so even a skipped run needs the content folders and the GPU renderer.
    if (!shots) GTEST_SKIP() << "set LONGARM_SCREENSHOTS to a folder to draw the showcase";
    // Each figure has its own Animator, though all three share one controller, so the flag is set
    // on each runner and the preview figure is left without it. FindChild gives null for an
    // unknown name and the result is used directly, so these names must match kWorld.
    world->FindChild("Enemy")->GetComponent<engine::Animator>()->SetBool("run", true);
    world->FindChild("Runner")->GetComponent<engine::Animator>()->SetBool("run", true);
    // Tints the game gives its objects: the player's two hands, and a second enemy's body.
    auto tint = [&](const char* name, glm::vec4 color, int materialIndex) {
        // The colour goes on the renderer and not on the model, because objects share models: both
        // hands use models/hand yet get different tints, and Enemy keeps the figure's own colours
        // while Runner is repainted.
        engine::PropertyBlock block;
        block.SetColor("_BaseColor", color);
        auto* renderer = world->FindChild(name)->GetComponent<engine::ModelRenderer>();
        // A negative index means the whole renderer, and zero or more means one material slot. The
        // test must come before the cast, since -1 as a size_t becomes the largest possible index.
        if (materialIndex < 0)
            renderer->SetPropertyBlock(block);
        else
            renderer->SetPropertyBlock(block, std::size_t(materialIndex));
    };
    tint("LeftHand", {0.45f, 0.95f, 0.55f, 1.0f}, -1);
    tint("RightHand", {1.0f, 0.9f, 0.45f, 1.0f}, -1);
    // Runner and Preview get the same colour on slot 0 alone, so the figure on the card matches
    // the second enemy in the fight and their other materials stay as they are.
    tint("Runner", {1.0f, 0.42f, 0.3f, 1.0f}, 0);
    tint("Preview", {1.0f, 0.42f, 0.3f, 1.0f}, 0);
    engine::SceneObject* preview = world->FindChild("Preview");
    // Forty steps of 1/60 s make about 0.67 s, time for the run animation to take hold and for the
    // sparks, at 70 a second, to emit some 46 particles.
    for (int frame = 0; frame < 40; ++frame) {
        // The angle is worked out from the frame number, not added to the last rotation, so the
        // final pose is fixed: 100 degrees at frame 0 and 100 + 39 * 2.5 = 197.5 at frame 39.
        // Changing the frame count therefore also changes which side of the figure the picture
        // shows.
        preview->Transform().SetRotation(
            glm::angleAxis(glm::radians(100.0f + float(frame) * 2.5f), glm::vec3(0, 1, 0)));
        // One frame per turn, after the rotation is set, so that each frame sees the new angle.
        Frame();
    }
    // EXPECT rather than ASSERT lets the test go on and save the picture even when the state is
    // wrong.
    EXPECT_TRUE(world->FindChild("Enemy")->GetComponent<engine::Animator>()->CurrentState().IsName("Run"));
    test::Gpu::Get().renderer.SaveScreenshot(std::filesystem::path(shots) / "showcase.png");
}

}  // namespace
