/*
 * Runs whole levels through the app and checks what the scene's components draw and report. The
 * fixture registers the component types, copies the models into a temporary content folder and
 * installs the shared renderer. Each content test then writes its level, sets the source, loads
 * the scene and runs frames before it looks at pixels, statistics or events. The last test builds
 * its scene in code instead, and compares the matrices used for drawing with the physics
 * positions.
 */
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "engine/app.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/builder.h"
#include "engine/content/types.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/model_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "gpu.h"
#include "support/content_folder.h"

#include <filesystem>

namespace {

/// A level written as content, drawn by the scene's own components through the installed renderer.
class RenderedLevel : public testing::Test {
protected:
    // Types must be known by name before a level that mentions them is loaded, so they are added
    // here and not in the tests.
    RenderedLevel() {
        engine::ComponentTypes::Add<engine::Camera>("Camera");
        engine::ComponentTypes::Add<engine::CameraBrain>("CameraBrain");
        engine::ComponentTypes::Add<engine::VirtualCamera>("VirtualCamera");
        engine::ComponentTypes::Add<engine::Light>("Light");
        engine::ComponentTypes::Add<engine::ModelRenderer>("ModelRenderer");
        engine::ComponentTypes::Add<engine::ParticleSystem>("ParticleSystem");
        engine::ComponentTypes::Add<engine::LineRenderer>("LineRenderer");
        engine::ComponentTypes::Add<engine::TubeRenderer>("TubeRenderer");
        engine::ComponentTypes::Add<engine::SpriteRenderer>("SpriteRenderer");
        engine::Graphics::RegisterLoaders();
        // Levels are written to the temporary folder and name their models relative to it, so the
        // real models have to be there too.
        std::filesystem::copy(test::ContentRoot() / "models", folder.Path() / "models",
                              std::filesystem::copy_options::recursive);
        // The renderer is passed by address and belongs to the shared Gpu, which outlives every
        // fixture.
        engine::Graphics::Install(&test::Gpu::Get().renderer);
    }
    // This body runs before the members are destroyed, so the app goes away with no renderer
    // installed. The shared renderer itself stays for the next test.
    ~RenderedLevel() override { engine::Graphics::Install(nullptr); }

    testing_support::ContentFolder folder;
    engine::App app;
    std::unique_ptr<engine::ContentSceneSource> source;
};

TEST_F(RenderedLevel, ComponentsDrawTheirObjectsThroughTheLiveCamera) {
    folder.Write("config/build.json", R"({"scenes": ["level"]})");
    folder.Write("scenes/level.json", R"({"objects": [
        {"name": "Main", "tag": "MainCamera",
         "components": [{"type": "Camera", "fieldOfView": 60}, {"type": "CameraBrain", "defaultBlend": 0.5}]},
        {"name": "Near", "position": [0, 3, -9], "rotation": [12, 0, 0],
         "components": [{"type": "VirtualCamera", "priority": 10, "farClipPlane": 300}]},
        {"name": "Far", "active": false, "position": [0, 30, -40], "rotation": [35, 0, 0],
         "components": [{"type": "VirtualCamera", "priority": 10, "farClipPlane": 120}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "intensity": 0.8}]},
        {"name": "Platform", "components": [{"type": "ModelRenderer", "model": "models/platform"}]},
        {"name": "Figure", "position": [0, 0, 3], "rotation": [0, 180, 0],
         "components": [{"type": "ModelRenderer", "model": "models/figure"}]},
        {"name": "Sparks", "position": [0, 1.4, 2.5],
         "components": [{"type": "ParticleSystem", "material": "models/materials/sparkle",
                         "settings": {"rateOverTime": 80, "shape": "sphere", "startSpeed": {"min": 1, "max": 3},
                                      "startLifetime": {"min": 0.5, "max": 1}}}]},
        {"name": "Beam", "components": [{"type": "TubeRenderer", "material": "models/materials/beam_core",
                                         "points": [[0.6, 2, -7], [0, 1.4, 2.6]], "radius": 0.05}]},
        {"name": "Trail", "components": [{"type": "LineRenderer", "material": "models/materials/beam_glow",
                                          "positions": [[-2, 0.2, 0], [2, 0.2, 0]], "startWidth": 0.3}]}
    ]})");
    // Scenes gets a plain pointer, so the fixture keeps ownership and the source stays alive for
    // the whole test.
    source = std::make_unique<engine::ContentSceneSource>();
    engine::Scenes::SetSource(source.get());
    engine::Scene& scene = engine::Scenes::LoadNow("level");

    auto* figure = scene.Find("Figure")->GetComponent<engine::ModelRenderer>();
    ASSERT_NE(figure->GetModel()->GetSkeleton(), nullptr);
    ASSERT_NE(scene.Find("Figure")->FindDeep("upper_arm_l"), nullptr);  // Bones made at the bind pose.
    int visibleReports = 0;
    // Handlers are registered by object address, so a counter must be removed from its event
    // before it leaves the stack, as the end of this test does.
    struct Counter {
        int* count;
        void Hit() { ++*count; }
    } counter{&visibleReports};
    figure->BecameVisible.Add(&counter, &Counter::Hit);

    // Raise the figure's left arm through its bone object, as the animator or the ragdoll would.
    engine::SceneObject* arm = scene.Find("Figure")->FindDeep("upper_arm_l");
    // The new turn is multiplied on the left, so it goes about the Z axis of the arm's parent and
    // not about the arm's own turned axis.
    arm->Transform().SetLocalRotation(glm::angleAxis(glm::radians(-80.0f), glm::vec3(0, 0, 1)) *
                                      arm->Transform().LocalRotation());
    // The first frames may allocate while buffers and pools grow to their working size. They run
    // outside the counted block, so only the steady state is measured.
    for (int frame = 0; frame < 3; ++frame) app.RunFrame(1.0f / 60.0f);
    {
        // Counting is confined to this block, which keeps the allocations of the checks that
        // follow out of the result.
        heap::AllocationCounter allocations;
        for (int frame = 0; frame < 3; ++frame) app.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(allocations.Count(), 0u) << "a steady frame of the scene allocates";
    }

    const engine::FrameStats& stats = engine::Graphics::LastFrame();
    EXPECT_GE(stats.drawCalls, 8);
    EXPECT_LT(stats.drawCalls, 20);
    EXPECT_TRUE(figure->IsVisible());
    // Six frames have drawn the figure, yet there is one report: the event marks the change to
    // visible, not each visible frame.
    EXPECT_EQ(visibleReports, 1);
    EXPECT_GT(scene.Find("Sparks")->GetComponent<engine::ParticleSystem>()->ParticleCount(), 0u);
    test::SaveScreenshot("scene_components");

    engine::SceneObject* main = scene.Find("Main");
    // Main has no position in the level, so z = -9 shows that the brain has moved it to the Near
    // camera. The far clip plane of 300 comes from there as well.
    EXPECT_NEAR(main->Transform().Position().z, -9.0f, 1e-4f);
    EXPECT_EQ(main->GetComponent<engine::Camera>()->FarClipPlane(), 300.0f);
    // The point is 12 ahead of the camera and 1 below it. Pitched down 12 degrees, the camera sees
    // it at a depth of 12 cos 12 + 1 sin 12, about 11.9, and x = 0 falls in the middle of the
    // view.
    glm::vec3 head = main->GetComponent<engine::Camera>()->WorldToViewportPoint({0.0f, 2.0f, 3.0f});
    EXPECT_NEAR(head.x, 0.5f, 0.01f);
    EXPECT_NEAR(head.z, 12.0f, 1.0f);

    // The far camera, enabled last, wins and blends in; its activation reports a blend.
    auto* brain = main->GetComponent<engine::CameraBrain>();
    struct Watcher {
        engine::CameraBrain* brain;
        bool blendingAtActivation = false;
        engine::VirtualCamera* incoming = nullptr;
        // The brain is asked inside the callback, so the test learns the state at the moment of
        // activation and not at the end of the frame.
        void Seen(engine::VirtualCamera* in, engine::VirtualCamera*) {
            incoming = in;
            blendingAtActivation = brain->IsBlending();
        }
    } watcher{brain};
    brain->CameraActivated.Add(&watcher, &Watcher::Seen);
    // Both cameras have priority 10, so it is the order of enabling that decides between them.
    scene.Find("Far")->SetActive(true);
    // A quarter of a second is half of the 0.5 s blend. The height must therefore lie strictly
    // between Near's 3 and Far's 30, which the two bounds below check with some margin.
    app.RunFrame(0.25f);
    EXPECT_EQ(watcher.incoming, scene.Find("Far")->GetComponent<engine::VirtualCamera>());
    EXPECT_TRUE(watcher.blendingAtActivation);
    EXPECT_GT(main->Transform().Position().y, 3.5f);
    EXPECT_LT(main->Transform().Position().y, 29.0f);
    // One second more is well past the end of the blend, so position and far clip plane must have
    // settled on Far's values.
    for (int frame = 0; frame < 10; ++frame) app.RunFrame(0.1f);
    EXPECT_NEAR(main->Transform().Position().y, 30.0f, 1e-3f);
    EXPECT_EQ(main->GetComponent<engine::Camera>()->FarClipPlane(), 120.0f);

    // Out of view, the figure reports it.
    int hidden = 0;
    Counter hiddenCounter{&hidden};
    figure->BecameInvisible.Add(&hiddenCounter, &Counter::Hit);
    // The camera now stands at z = -40 and looks toward +Z, so z = -500 is far behind it.
    scene.Find("Figure")->Transform().SetPosition({0.0f, 0.0f, -500.0f});
    app.RunFrame(0.1f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(figure->IsVisible());

    // The box follows the bones: a ragdoll carried back into view is seen, though its object stays away.
    engine::SceneObject* hips = scene.Find("Figure")->FindDeep("hips");
    // This sets the world position of the bone, while the figure's own object stays at z = -500.
    // Culling by the object alone would keep the figure hidden.
    hips->Transform().SetPosition({0.0f, 1.0f, 3.0f});
    app.RunFrame(0.1f);
    EXPECT_TRUE(figure->IsVisible());

    // Tearing the scene down reports the renderers hidden; these handlers live on this stack.
    figure->BecameVisible.RemoveAll(&counter);
    figure->BecameInvisible.RemoveAll(&hiddenCounter);
    brain->CameraActivated.RemoveAll(&watcher);
}

TEST_F(RenderedLevel, PropertyBlocksAndMaterialSwapsReachTheDraw) {
    folder.Write("config/build.json", R"({"scenes": ["level"]})");
    folder.Write("scenes/level.json", R"({"objects": [
        {"name": "Main", "position": [0, 0, -3], "components": [{"type": "Camera"}]},
        {"name": "Crate", "components": [{"type": "ModelRenderer", "model": "models/crate",
                                          "materials": ["models/materials/rope"]}]}
    ]})");
    source = std::make_unique<engine::ContentSceneSource>();
    engine::Scenes::SetSource(source.get());
    engine::Scene& scene = engine::Scenes::LoadNow("level");
    auto* crate = scene.Find("Crate")->GetComponent<engine::ModelRenderer>();
    // The level lists one material for a model with two. The list replaces from the front, and the
    // remaining slot keeps the model's own material.
    ASSERT_EQ(crate->MaterialCount(), 2u);
    EXPECT_EQ(crate->SharedMaterials()[0]->Name(), "rope");  // The first material is swapped by content.
    EXPECT_EQ(crate->SharedMaterials()[1]->Name(), "frame");

    engine::PropertyBlock red;
    red.SetColor("_BaseColor", {1.0f, 0.0f, 0.0f, 1.0f});
    // The block is set for material 0 only, and its red must win over the base colour of the rope
    // material.
    crate->SetPropertyBlock(red, 0);
    app.RunFrame(1.0f / 60.0f);
    // The camera looks straight at the crate in the origin, so the centre of the 540 by 960
    // picture lies on it.
    glm::u8vec4 middle = test::Gpu::Get().renderer.ReadPixel(270, 480);
    EXPECT_GT(middle.r, 120);
    EXPECT_LT(middle.g, 60);
    engine::PropertyBlock readBack;
    crate->GetPropertyBlock(readBack, 0);
    // The numbers come back as they were set, so the block stores the colour without converting
    // it.
    EXPECT_EQ(readBack.GetVector("_BaseColor"), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(RenderedLevel, SpritesFadeWithTheirColour) {
    // A plain red square gives the sampled pixel a known colour, whatever the scaling. At 2 by 2
    // units around the origin it covers the middle of the picture.
    folder.Write("sprites/badge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
        <rect width="64" height="64" fill="#ff0000"/></svg>)");
    folder.Write("config/build.json", R"({"scenes": ["level"]})");
    folder.Write("scenes/level.json", R"({"objects": [
        {"name": "Main", "position": [0, 0, -3], "components": [{"type": "Camera"}]},
        {"name": "Badge", "components": [{"type": "SpriteRenderer", "sprite": "sprites/badge.svg", "size": [2, 2]}]}
    ]})");
    source = std::make_unique<engine::ContentSceneSource>();
    engine::Scenes::SetSource(source.get());
    engine::Scene& scene = engine::Scenes::LoadNow("level");
    auto* badge = scene.Find("Badge")->GetComponent<engine::SpriteRenderer>();
    app.RunFrame(1.0f / 60.0f);
    // This has to be read before the next frame, which draws over the same picture.
    glm::u8vec4 solid = test::Gpu::Get().renderer.ReadPixel(270, 480);
    // Only the alpha differs from plain white, so any change in the pixel comes from the fading.
    badge->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    app.RunFrame(1.0f / 60.0f);
    glm::u8vec4 faded = test::Gpu::Get().renderer.ReadPixel(270, 480);
    EXPECT_GT(solid.r, 200);
    EXPECT_LT(solid.b, 40);
    EXPECT_GT(faded.b, faded.r);  // The sky shows through.
}

/// Keeps the matrix it would be drawn with.
class DrawnAt final : public engine::Renderable {
public:
    // Takes the matrix at the moment of drawing, after the frame's physics steps, and returns
    // false because it draws nothing.
    bool Submit(engine::Renderer&) override {
        drawn = DrawMatrix();
        return false;
    }
    // The fourth column of the matrix holds the translation.
    glm::vec3 Position() const { return glm::vec3(drawn[3]); }
    glm::mat4 drawn{0.0f};
};

TEST_F(RenderedLevel, BodiesAreDrawnBetweenTheirLastTwoStepsWhileTheGameReadsTheLastOne) {
    engine::Scene& scene = engine::Scenes::Create("Test");
    engine::SceneObject::Create("Main", scene).AddComponent<engine::Camera>();
    engine::SceneObject& falling = engine::SceneObject::Create("Falling", scene);
    falling.Transform().SetPosition({0.0f, 10.0f, 5.0f});
    auto& body = falling.AddComponent<engine::RigidBody>();
    // Without gravity the speed stays at what the test sets, so each step moves the body by the
    // same known amount.
    body.SetUseGravity(false);
    auto& drawn = falling.AddComponent<DrawnAt>();
    engine::SceneObject& shell = engine::SceneObject::Create("Shell", falling);
    // The shell has no body of its own, so it can move smoothly only if its draw matrix is built
    // on its parent's smoothed one.
    shell.Transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto& shellDrawn = shell.AddComponent<DrawnAt>();
    app.RunFrame(0.02f);
    body.SetVelocity({0.0f, -5.0f, 0.0f});

    // Frames of 0.03 s against steps of 0.02 s land at every place between two steps.
    for (int frame = 0; frame < 8; ++frame) {
        app.RunFrame(0.03f);
        float stepped = falling.Transform().Position().y;
        float alpha = engine::Time::FixedAlpha();
        // At 5 units a second a step of 0.02 s covers 0.1. The body is drawn between the step
        // before, 0.1 higher, and the last one: at alpha 0.5 it is 0.05 above the position the
        // game reads, and at alpha 1 it would be exactly there.
        EXPECT_NEAR(drawn.Position().y, stepped + 0.1f * (1.0f - alpha), 1e-3f) << "frame " << frame;
        EXPECT_NEAR(shellDrawn.Position().x, 1.0f, 1e-4f) << "a child keeps its place on the body";
        EXPECT_NEAR(shellDrawn.Position().y, drawn.Position().y, 1e-4f);
    }
    float before = falling.Transform().Position().y;
    // Eight frames are 0.24 s, a fall of about 1.2 from y = 10, so the comparisons above were made
    // on a body that really moved.
    EXPECT_LT(before, 9.5f);

    body.SetKinematic(true);
    app.RunFrame(0.03f);
    EXPECT_NEAR(drawn.Position().y, falling.Transform().Position().y, 1e-5f) << "a kinematic body is drawn as placed";
}

}  // namespace
