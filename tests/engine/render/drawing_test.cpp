/*
 * Draws small scenes through one shared renderer and judges them in two ways: by the counts that
 * EndFrame returns and by pixels read back afterwards. Each frame runs from BeginFrame through the
 * Draw calls to EndFrame, and PixelAt must then get the same camera that the frame was drawn with.
 * The counts include the sky, which adds one draw call and one triangle. Colour checks mostly
 * compare channels with a margin, so that modest changes in lighting do not break them.
 */
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "engine/render/shapes.h"
#include "engine/render/texture.h"
#include "engine/render/visibility.h"
#include "gpu.h"
#include "test_scene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

// Screen points count rows from the bottom and ReadPixel from the top, hence the flip: in a
// picture 960 high, a point at y = 930 is read from row 29. The pixel shows whatever was drawn in
// front at that place, so the point must be in view and not hidden by something nearer.
glm::u8vec4 PixelAt(const engine::CameraView& camera, glm::vec3 world) {
    glm::vec3 screen = camera.WorldToScreenPoint(world);
    return test::Gpu::Get().renderer.ReadPixel(int(screen.x), camera.PixelSize().y - 1 - int(screen.y));
}

// Without fog and shadows a pixel's colour depends on fewer things, and no shadow pass is asked
// for. Tests that count shadow draws use the default settings instead.
engine::RenderSettings PlainSettings() {
    engine::RenderSettings settings;
    settings.fog.enabled = false;
    settings.sun.shadows = false;
    return settings;
}

TEST(Drawing, TwoHundredCopiesAreInstanced) {
    auto& g = test::Gpu::Get();
    auto crate = g.assets.LoadModel("models/crate.json");
    ASSERT_EQ(crate->Materials().size(), 2u);
    engine::CameraView camera = test::PortraitCamera({0.0f, 14.0f, -16.0f}, {0.0f, 0.0f, 8.0f});
    g.renderer.BeginFrame(camera, engine::RenderSettings{});
    // Ten columns by twenty rows, 1.6 apart: x runs from -7.2 to 7.2 and z from 0 to 30.4.
    for (int i = 0; i < 200; ++i)
        g.renderer.Draw(*crate,
                        glm::translate(glm::mat4(1.0f), {float(i % 10) * 1.6f - 7.2f, 0.5f, float(i / 10) * 1.6f}));
    engine::FrameStats stats = g.renderer.EndFrame();
    // Each crate counts once per material range: 200 * 2.
    EXPECT_EQ(stats.objects, 400);
    EXPECT_LE(stats.drawCalls, 5);
    EXPECT_LE(stats.shadowDrawCalls, 4);
    // The total holds only if no crate is culled and each is drawn with its full mesh; the one
    // extra triangle is the sky.
    EXPECT_EQ(stats.triangles, int(crate->TriangleCount()) * 200 + 1);
    // The top of the crate in column 4, row 5 (i = 54), at x = -0.8 and z = 8.
    glm::u8vec4 wood = PixelAt(camera, {-7.2f + 1.6f * 4, 1.0f, 1.6f * 5});
    EXPECT_GT(wood.r, wood.b + 60);
}

TEST(Drawing, ShadowsAreBatchedByMeshAlone) {
    // The shadow shows no material: crates drawn with their own materials and with others cast in one draw, as
    // long as the ranges of each crate follow each other in its mesh and share the way faces are culled. They cast
    // with the coarse twin of their mesh.
    auto& g = test::Gpu::Get();
    auto crate = g.assets.LoadModel("models/crate.json");
    ASSERT_EQ(crate->Materials().size(), 2u);
    const engine::Mesh& mesh = crate->GetMesh();
    engine::Material paint, twoSided, noShadow;
    twoSided.doubleSided = true;
    noShadow.castShadows = false;
    const engine::Mesh& coarse = mesh.Coarse();
    ASSERT_EQ(coarse.SubMeshes().size(), mesh.SubMeshes().size());
    // The expected shadow triangles are taken from the coarse mesh: both ranges together, and the
    // first range alone for the crate whose second range casts nothing.
    const int whole = int(coarse.IndexCount() / 3);
    const int first = int(coarse.SubMeshes()[0].indexCount / 3);
    EXPECT_LT(whole, int(crate->TriangleCount()));
    struct Case {
        const char* name;
        const engine::Material* second;  ///< The second range's material in one crate of the row; none for its own.
        int shadowDraws;
        int shadowTriangles;
    };
    // Only crate 7 differs between the rows. When all ranges agree, the 20 crates cast in one
    // draw. With a two-sided second range, crate 7 can't be cast whole: 19 whole crates, its first
    // range and its second make three draws with the same triangles. With a second range that
    // casts nothing, the 19 crates and its first range make two.
    const Case cases[] = {
        {"own and repainted", &paint, 1, whole * 20},
        {"one with a two-sided range", &twoSided, 3, whole * 20},
        {"one with a range that casts no shadow", &noShadow, 2, whole * 19 + first},
    };
    engine::CameraView camera = test::PortraitCamera({0.0f, 14.0f, -16.0f}, {0.0f, 0.0f, 8.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.renderer.BeginFrame(camera, engine::RenderSettings{});
        for (int i = 0; i < 20; ++i) {
            glm::mat4 world = glm::translate(glm::mat4(1.0f), {float(i % 5) * 1.6f - 3.2f, 0.5f, float(i / 5) * 1.6f});
            // Even crates go in as a whole model and odd ones as two separate ranges, so the test
            // also covers merging between the two ways of drawing.
            if (i % 2 == 0) {
                g.renderer.Draw(*crate, world);
                continue;
            }
            // The last argument picks the range. Range 1 must follow range 0 of the same crate
            // directly, since only ranges that follow each other in the mesh can be joined into
            // one cast.
            g.renderer.Draw(mesh, paint, world, {}, 0);
            g.renderer.Draw(mesh, i == 7 ? *c.second : paint, world, {}, 1);
        }
        engine::FrameStats stats = g.renderer.EndFrame();
        EXPECT_EQ(stats.shadowDrawCalls, c.shadowDraws);
        EXPECT_EQ(stats.shadowTriangles, c.shadowTriangles);
    }
}

TEST(Drawing, SteadyFrameAllocatesNothing) {
    auto& g = test::Gpu::Get();
    test::TestScene scene(g.assets);
    float time = 2.0f;
    // Warm-up: buffers and caches that grow during the first frames may allocate here without
    // failing the test.
    for (int frame = 0; frame < 5; ++frame, time += 1.0f / 60.0f) {
        scene.Update(time, 1.0f / 60.0f);
        scene.Render(g.renderer);
    }
    // Must be created after the warm-up and read before anything else allocates.
    heap::AllocationCounter allocations;
    // Time runs on from the warm-up, so these are new moments of the animation and not repeats of
    // frames already drawn.
    for (int frame = 0; frame < 5; ++frame, time += 1.0f / 60.0f) {
        scene.Update(time, 1.0f / 60.0f);
        scene.Render(g.renderer);
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(Drawing, PropertyBlocksOverrideByRendererAndByMaterialIndex) {
    auto& g = test::Gpu::Get();
    auto crate = g.assets.LoadModel("models/crate.json");
    int frame = crate->FindMaterial("frame");
    // The array below is indexed by material, and its blue block sits in slot 1; with another
    // index the block would colour the wrong part.
    ASSERT_EQ(frame, 1);
    engine::CameraView camera = test::PortraitCamera({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f});
    engine::PropertyBlock blue;
    blue.SetColor("_BaseColor", {0.1f, 0.2f, 1.0f, 1.0f});
    // A null entry leaves that material as authored.
    const engine::PropertyBlock* perMaterial[] = {nullptr, &blue};
    engine::DrawParams params;
    params.perMaterial = perMaterial;
    g.renderer.BeginFrame(camera, PlainSettings());
    g.renderer.Draw(*crate, glm::mat4(1.0f), params);
    g.renderer.EndFrame();
    // The two points lie on different parts of the near face: the wood in its middle, at z =
    // -0.45, and the frame along its upper edge, 0.05 nearer to the camera.
    glm::u8vec4 woodPixel = PixelAt(camera, {0.0f, 0.0f, -0.45f});
    glm::u8vec4 framePixel = PixelAt(camera, {0.0f, 0.45f, -0.5f});
    EXPECT_GT(woodPixel.r, woodPixel.b + 60);
    EXPECT_GT(framePixel.b, framePixel.r + 60);

    // A block for the whole renderer reaches every material; a dissolved draw shows what is behind it.
    engine::PropertyBlock gone;
    gone.SetFloat("_DissolveAmount", 1.0f);
    // Reset first, or the blue block for the frame would still apply alongside the new one.
    params = {};
    params.properties = &gone;
    g.renderer.BeginFrame(camera, PlainSettings());
    g.renderer.Draw(*crate, glm::mat4(1.0f), params);
    g.renderer.EndFrame();
    // The same point that showed wood above now has to show the sky, which has more blue than red.
    glm::u8vec4 sky = PixelAt(camera, {0.0f, 0.0f, -0.45f});
    EXPECT_GT(sky.b, sky.r);

    // Half dissolved: some of the surface is gone, and the rest glows at the edge.
    gone.SetFloat("_DissolveValue", 0.0f);
    // The block is reused, so this replaces the full dissolve set before.
    gone.SetFloat("_DissolveAmount", 0.5f);
    g.renderer.BeginFrame(camera, PlainSettings());
    g.renderer.Draw(*crate, glm::mat4(1.0f), params);
    g.renderer.EndFrame();
    std::vector<std::uint8_t> pixels;
    g.renderer.ReadPixels(pixels);
    int skyPixels = 0;
    int woodPixels = 0;
    glm::vec3 a = camera.WorldToScreenPoint({-0.35f, -0.35f, -0.45f});
    glm::vec3 b = camera.WorldToScreenPoint({0.35f, 0.35f, -0.45f});
    // The pixels are four bytes each in rows of 540, counted from the top, while a and b are
    // measured from the bottom of the 960 rows. The higher point b therefore gives the first row:
    // a y of 600 becomes row 360. Every fourth pixel in both directions is enough of a sample.
    for (int y = 960 - int(b.y); y < 960 - int(a.y); y += 4)
        for (int x = int(a.x); x < int(b.x); x += 4) {
            // Blue above red counts as sky and anything else as wood, the same test of the sky as
            // above.
            const std::uint8_t* p = &pixels[std::size_t((y * 540 + x) * 4)];
            (p[2] > p[0] ? skyPixels : woodPixels)++;
        }
    // Both counts must be well above zero: a crate drawn whole would fail the first and one
    // dissolved entirely the second.
    EXPECT_GT(skyPixels, 50);
    EXPECT_GT(woodPixels, 50);

    // A texture in the block replaces the material's for that renderer only, so two crates side by side
    // draw apart, one green and one as authored.
    const std::uint8_t green[] = {20, 230, 40, 255};
    // A single texel gives the same green wherever the mesh samples it.
    engine::Texture plain({1, 1}, green);
    engine::PropertyBlock painted;
    // An unknown name is refused through the return value, not by an exception.
    EXPECT_FALSE(painted.SetTexture("_NoSuchTexture", &plain));
    ASSERT_TRUE(painted.SetTexture("_MainTex", &plain));
    params = {};
    params.properties = &painted;
    engine::DrawParams authored;
    g.renderer.BeginFrame(camera, PlainSettings());
    g.renderer.Draw(*crate, glm::translate(glm::mat4(1.0f), {-0.6f, 0.0f, 0.0f}), params);
    g.renderer.Draw(*crate, glm::translate(glm::mat4(1.0f), {0.6f, 0.0f, 0.0f}), authored);
    g.renderer.EndFrame();
    glm::u8vec4 left = PixelAt(camera, {-0.6f, 0.0f, -0.45f});
    glm::u8vec4 right = PixelAt(camera, {0.6f, 0.0f, -0.45f});
    EXPECT_GT(left.g, left.r + 60);
    EXPECT_GT(right.r, right.g);
}

TEST(Drawing, SkinnedFigureFollowsItsBones) {
    auto& g = test::Gpu::Get();
    auto figure = g.assets.LoadModel("models/figure.json");
    const engine::Skeleton* skeleton = figure->GetSkeleton();
    ASSERT_NE(skeleton, nullptr);
    engine::SkeletonPose pose(*skeleton);
    engine::CameraView camera = test::PortraitCamera({0.0f, 1.3f, 5.0f}, {0.0f, 1.3f, 0.0f});
    engine::DrawParams params;
    // Set once and not again after the pose changes: the second draw depends on this referring to
    // the pose's own matrices, which Update rewrites. The pose must therefore outlive the params.
    params.skin = pose.SkinMatrices();
    glm::vec3 raisedHand{-1.2f, 1.55f, 0.0f};  // Where the left hand goes when its arm is raised sideways.

    g.renderer.BeginFrame(camera, PlainSettings());
    EXPECT_TRUE(g.renderer.Draw(*figure, glm::mat4(1.0f), params));
    g.renderer.EndFrame();
    // The same spot is read before and after the arm moves, so a change there can only come from
    // the pose.
    glm::u8vec4 before = PixelAt(camera, raisedHand);
    glm::u8vec4 face = PixelAt(camera, {-0.16f, 2.11f, 0.33f});

    int arm = skeleton->Find("upper_arm_l");
    pose.Local(arm).rotation = glm::angleAxis(glm::radians(-80.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    // Changing a local rotation does not reach the skin matrices until Update runs; without it the
    // second frame would look like the first.
    pose.Update();
    g.renderer.BeginFrame(camera, PlainSettings());
    g.renderer.Draw(*figure, glm::mat4(1.0f), params);
    g.renderer.EndFrame();
    test::SaveScreenshot("skinned");
    glm::u8vec4 after = PixelAt(camera, raisedHand);
    EXPECT_GT(before.b, before.r);                     // sky
    EXPECT_GT(after.r + after.g, int(after.b) + 100);  // the yellow hand
    EXPECT_GT(test::Brightness(face), 380);            // the white of an eye, in the shade
    // Red and green close together tell white from the yellow of the hand.
    EXPECT_LT(std::abs(int(face.r) - int(face.g)), 25);
}

TEST(Drawing, EachSkinnedFigureDrawsAndCastsInOneDraw) {
    // Two figures of several materials, in different poses: one draw each in view and one into the shadow map,
    // never one for both. Each range keeps its own values: the belt of the right figure, painted blue by a block
    // of its own, shows blue while the left one's stays yellow and both bodies stay as authored.
    auto& g = test::Gpu::Get();
    auto figure = g.assets.LoadModel("models/figure.json");
    ASSERT_EQ(figure->Materials().size(), 3u);
    const int accent = figure->FindMaterial("accent");
    const int face = figure->FindMaterial("face");
    ASSERT_EQ(face, 2);
    // Both poses belong to one shared model, so the figures differ only in their matrices and
    // blocks.
    engine::SkeletonPose standing(*figure->GetSkeleton()), waving(*figure->GetSkeleton());
    waving.Local(figure->GetSkeleton()->Find("upper_arm_l")).rotation =
        glm::angleAxis(glm::radians(-80.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    waving.Update();
    engine::CameraView camera = test::PortraitCamera({0.0f, 2.0f, 8.0f}, {0.0f, 1.0f, 0.0f});
    engine::PropertyBlock blue;
    blue.SetColor("_BaseColor", {0.1f, 0.2f, 1.0f, 1.0f});
    // One entry for each of the three materials, all null but the belt's, so only the belt is
    // overridden.
    std::vector<const engine::PropertyBlock*> perMaterial(3, nullptr);
    perMaterial[std::size_t(accent)] = &blue;
    engine::DrawParams first, second;
    first.skin = standing.SkinMatrices();
    second.skin = waving.SkinMatrices();
    second.perMaterial = perMaterial;
    g.renderer.BeginFrame(camera, engine::RenderSettings{});
    g.renderer.Draw(*figure, glm::translate(glm::mat4(1.0f), {-1.0f, 0.0f, 0.0f}), first);
    g.renderer.Draw(*figure, glm::translate(glm::mat4(1.0f), {1.0f, 0.0f, 0.0f}), second);
    engine::FrameStats stats = g.renderer.EndFrame();
    test::SaveScreenshot("figures");
    EXPECT_EQ(stats.shadowDrawCalls, 2);
    EXPECT_EQ(stats.drawCalls, 3);  // and the sky
    glm::u8vec4 leftBelt = PixelAt(camera, {-1.0f, 0.98f, 0.38f});
    glm::u8vec4 rightBelt = PixelAt(camera, {1.0f, 0.98f, 0.38f});
    glm::u8vec4 leftBody = PixelAt(camera, {-1.0f, 1.35f, 0.35f});
    glm::u8vec4 rightBody = PixelAt(camera, {1.0f, 1.35f, 0.35f});
    // Yellow has strong red and green and little blue, so their sum must clearly exceed twice the
    // blue.
    EXPECT_GT(leftBelt.r + leftBelt.g, 2 * int(leftBelt.b) + 100);
    EXPECT_GT(rightBelt.b, rightBelt.r + 60);
    EXPECT_GT(leftBody.b, leftBody.g + 40);
    // The bodies share a material, so nearly equal brightness shows that the belt's block did not
    // leak into the rest of the right figure.
    EXPECT_LT(std::abs(test::Brightness(leftBody) - test::Brightness(rightBody)), 40);

    // A range with a texture of its own cannot share the draw: the face of the right figure draws apart.
    const std::uint8_t grey[] = {128, 128, 128, 255};
    engine::Texture plain({1, 1}, grey);
    engine::PropertyBlock painted;
    painted.SetTexture("_MainTex", &plain);
    // The blue belt stays in the array, so the right figure now has a block with a colour and one
    // with a texture. Only the texture costs a draw.
    perMaterial[std::size_t(face)] = &painted;
    second.perMaterial = perMaterial;
    g.renderer.BeginFrame(camera, engine::RenderSettings{});
    g.renderer.Draw(*figure, glm::translate(glm::mat4(1.0f), {-1.0f, 0.0f, 0.0f}), first);
    g.renderer.Draw(*figure, glm::translate(glm::mat4(1.0f), {1.0f, 0.0f, 0.0f}), second);
    stats = g.renderer.EndFrame();
    // One for the left figure, two for the right and one for the sky. The shadow map shows no
    // texture, so its count stays at two.
    EXPECT_EQ(stats.drawCalls, 4);
    EXPECT_EQ(stats.shadowDrawCalls, 2);
}

TEST(Drawing, FiguresSmallOnScreenAndAllShadowsUseTheCoarseMesh) {
    auto& g = test::Gpu::Get();
    auto figure = g.assets.LoadModel("models/figure.json");
    auto crate = g.assets.LoadModel("models/crate.json");
    const int fine = int(figure->TriangleCount());
    const int coarse = int(figure->GetMesh().Coarse().IndexCount() / 3);
    const int crateFine = int(crate->TriangleCount());
    const int crateCoarse = int(crate->GetMesh().Coarse().IndexCount() / 3);
    // A material is matched to a range by index, so the coarse mesh needs the same number of
    // ranges as the model has materials.
    ASSERT_EQ(figure->GetMesh().Coarse().SubMeshes().size(), figure->Materials().size());
    // The coarse mesh must save a good deal without losing the shape: for a fine mesh of 3000
    // triangles it has to lie between 600 and 2000.
    EXPECT_LT(coarse, fine * 2 / 3);
    EXPECT_GT(coarse, fine / 5);
    engine::SkeletonPose pose(*figure->GetSkeleton());
    engine::DrawParams params;
    params.skin = pose.SkinMatrices();
    struct Case {
        float distance;  ///< Metres from the camera to the figure and the crate beside it.
        int triangles;   ///< In view, and the sky.
    };
    // Only the figure changes mesh with distance: fine at 6 metres and coarse at 40, while the
    // crate keeps its full mesh in both.
    for (Case c : {Case{6.0f, fine + crateFine + 1}, Case{40.0f, coarse + crateFine + 1}}) {
        SCOPED_TRACE(c.distance);
        engine::CameraView camera = test::PortraitCamera({0.0f, 1.0f, c.distance}, {0.0f, 1.0f, 0.0f});
        g.renderer.BeginFrame(camera, engine::RenderSettings{});
        g.renderer.Draw(*figure, glm::mat4(1.0f), params);
        g.renderer.Draw(*crate, glm::translate(glm::mat4(1.0f), {1.5f, 0.5f, 0.0f}));
        engine::FrameStats stats = g.renderer.EndFrame();
        EXPECT_EQ(stats.triangles, c.triangles);
        // Shadows use the coarse meshes at either distance, so this sum does not depend on the
        // case.
        EXPECT_EQ(stats.shadowTriangles, coarse + crateCoarse);
    }
}

TEST(Drawing, CullingReportsBecomingVisibleAndInvisible) {
    auto& g = test::Gpu::Get();
    engine::Mesh box(engine::RoundedBox(glm::vec3(1.0f), 0.1f));
    engine::Material material;
    engine::VisibilityTracker tracker;
    std::vector<std::string> reports;
    tracker.onBecameVisible = [&] { reports.push_back("visible"); };
    tracker.onBecameInvisible = [&] { reports.push_back("invisible"); };
    engine::CameraView camera = test::PortraitCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    // The camera stands at z = -5 and looks towards +z, so -20 is behind it. The repeats matter: 0
    // then 1 stays visible and -20 twice stays invisible, and neither may report again. Five
    // frames therefore give three reports.
    for (float z : {0.0f, 1.0f, -20.0f, -20.0f, 3.0f}) {
        g.renderer.BeginFrame(camera, PlainSettings());
        // Draw returns whether the box passed culling, and that result is all the tracker learns.
        tracker.Report(g.renderer.Draw(box, material, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, z})));
        engine::FrameStats stats = g.renderer.EndFrame();
        // A culled box leaves only the sky's draw.
        EXPECT_EQ(stats.drawCalls, z < -5.0f ? 1 : 2);
    }
    EXPECT_EQ(reports, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

TEST(Drawing, ParticlesAndLinesDrawInOneCallEach) {
    auto& g = test::Gpu::Get();
    auto sparkle = g.assets.LoadMaterial("models/materials/sparkle.json");
    engine::ParticleSettings settings;
    settings.shape = engine::EmitterShape::Sphere;
    // With no speed, a long lifetime and no update of the simulation, the particles stay where
    // Emit placed them.
    settings.startSpeed = {0.0f, 0.0f};
    settings.startLifetime = {10.0f, 10.0f};
    settings.startSize = {0.5f, 0.5f};
    engine::ParticleSimulation particles(settings);
    particles.Emit(150);
    engine::Material red;
    // Unlit, so that the red read back does not depend on the sun.
    red.shader = engine::ShaderKind::Unlit;
    red.values.baseColor = {1.0f, 0.0f, 0.0f, 1.0f};
    engine::LineMesh line;
    line.material = &red;
    line.points = {{-2.0f, -1.0f, 0.0f}, {0.0f, -1.5f, 0.0f}, {2.0f, -1.0f, 0.0f}};
    line.startWidth = 0.3f;
    engine::CameraView camera = test::PortraitCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    g.renderer.BeginFrame(camera, PlainSettings());
    g.renderer.Draw(particles, *sparkle);
    g.renderer.Draw(line);
    engine::FrameStats stats = g.renderer.EndFrame();
    test::SaveScreenshot("particles_and_line");
    // All 150 particles in one draw, the line in one and the sky in one.
    EXPECT_EQ(stats.drawCalls, 3);
    // The middle point of the line, where its two segments meet.
    glm::u8vec4 onLine = PixelAt(camera, {0.0f, -1.5f, 0.0f});
    EXPECT_GT(onLine.r, onLine.b + 100);
    EXPECT_GT(test::Brightness(PixelAt(camera, {0.0f, 0.0f, 0.0f})), 720);  // Where the sparks crowd.
}

TEST(Drawing, OverlayQuadsDrawOverTheWorldInOrderAndClipped) {
    auto& g = test::Gpu::Get();
    engine::CameraView camera = test::PortraitCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    // An empty frame gives the overlay a background of sky; the quads are drawn on top after
    // EndFrame.
    g.renderer.BeginFrame(camera, PlainSettings());
    g.renderer.EndFrame();
    auto quad = [](glm::vec2 low, glm::vec2 high, glm::vec4 color) {
        return std::array<engine::OverlayVertex, 4>{{{{low.x, low.y}, {0, 0}, color},
                                                     {{low.x, high.y}, {0, 1}, color},
                                                     {{high.x, high.y}, {1, 1}, color},
                                                     {{high.x, low.y}, {1, 0}, color}}};
    };
    auto red = quad({100, 100}, {300, 300}, {1, 0, 0, 1});
    auto halfBlue = quad({200, 200}, {400, 400}, {0, 0, 1, 0.5f});
    // Spans the full width and the top 160 rows, so both points checked at height 930 lie inside
    // it and only the clip can tell them apart.
    auto clipped = quad({0, 800}, {540, 960}, {0, 1, 0, 1});
    g.renderer.DrawOverlayQuad(nullptr, red);
    g.renderer.DrawOverlayQuad(nullptr, halfBlue);
    // The rectangle is x, y, width and height from the bottom left: x from 0 to 100 and y from 900
    // to 960. It applies to the quads submitted after it, not to the two before.
    g.renderer.SetOverlayClip(glm::ivec4(0, 900, 100, 60));
    g.renderer.DrawOverlayQuad(nullptr, clipped);
    // The first two quads share a draw, since they have the same texture and clip; the new clip
    // forces a second one.
    EXPECT_EQ(g.renderer.FlushOverlay(), 2);
    // ReadPixel counts rows from the top; overlay positions from the bottom.
    glm::u8vec4 redOnly = g.renderer.ReadPixel(150, 960 - 150);
    // Lies in the overlap of the two quads, which covers 200 to 300 in both directions.
    glm::u8vec4 mixed = g.renderer.ReadPixel(250, 960 - 250);
    glm::u8vec4 inClip = g.renderer.ReadPixel(50, 960 - 930);
    glm::u8vec4 outOfClip = g.renderer.ReadPixel(300, 960 - 930);
    EXPECT_EQ(redOnly, glm::u8vec4(255, 0, 0, 255));
    // Half of 255 red remains under half of 255 blue, about 128 each. Had the blue been drawn
    // first, the opaque red would have covered it.
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 128, 2);
    EXPECT_EQ(inClip.g, 255);
    // The sky has some green of its own, so the check is only that the full green of the quad is
    // absent.
    EXPECT_LT(outOfClip.g, 250);
}

TEST(Drawing, TransparentSurfacesBlendFarToNear) {
    auto& g = test::Gpu::Get();
    engine::Mesh panel(engine::RoundedBox({2.0f, 2.0f, 0.1f}, 0.02f));
    engine::Material red;
    red.shader = engine::ShaderKind::Unlit;
    // Channels of 0.8 stay below the tone curve's shoulder.
    red.values.baseColor = {0.8f, 0.0f, 0.0f, 1.0f};
    // Each material starts as a copy of the one before: green keeps the unlit shader, and blue
    // also takes over the transparent blending.
    engine::Material green = red;
    green.blend = engine::BlendMode::Transparent;
    green.values.baseColor = {0.0f, 0.8f, 0.0f, 0.5f};
    engine::Material blue = green;
    blue.values.baseColor = {0.0f, 0.0f, 0.8f, 0.5f};
    engine::CameraView camera = test::PortraitCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    auto at = [](float z) { return glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, z}); };
    g.renderer.BeginFrame(camera, PlainSettings());
    // Submitted near first: drawing must still go far to near, over the opaque wall.
    g.renderer.Draw(panel, blue, at(-1.0f));
    g.renderer.Draw(panel, green, at(0.0f));
    g.renderer.Draw(panel, red, at(1.0f));
    g.renderer.EndFrame();
    glm::u8vec4 pixel = g.renderer.ReadPixel(270, 480);
    // ((red * 0.5 + green * 0.5) * 0.5 + blue * 0.5): a quarter red, a quarter green, half blue.
    EXPECT_NEAR(pixel.r, 51, 4);
    // A channel of 0.8 is 204 of 255, so a quarter is 51 and a half is 102. Blending in the order
    // of submission would end with green on top and swap the values of green and blue.
    EXPECT_NEAR(pixel.g, 51, 4);
    EXPECT_NEAR(pixel.b, 102, 4);
}

}  // namespace
