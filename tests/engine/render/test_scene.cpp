/*
 * Stages a small scene with two running figures, a beam, a rope, coins, particles and a progress
 * bar, and draws it as one frame. The constructor loads the assets, places what never moves and
 * warms up the particles. Update works out poses, hands, beam and rope from the time and steps the
 * particles; Render draws what the last Update left behind and changes none of it but the
 * visibility flag. Call Update before each Render to move the picture on.
 */
#include "test_scene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace test {

namespace {

// Reads from the inside out: scale first, then yaw about Y, then the move. The position is
// therefore neither scaled nor turned.
glm::mat4 Place(glm::vec3 position, float yawDegrees = 0.0f, float scale = 1.0f) {
    return glm::scale(
        glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)),
        glm::vec3(scale));
}

}  // namespace

TestScene::TestScene(engine::RenderAssets& assets) {
    camera.SetPixelSize({540, 960});
    camera.SetFieldOfView(62.0f);
    camera.SetNearClip(0.1f);
    camera.SetFarClip(400.0f);
    camera.SetPosition({0.0f, 3.4f, -10.0f});
    camera.LookAt({0.0f, 1.0f, 6.0f});

    auto platform = assets.LoadModel("models/platform.json");
    auto crate = assets.LoadModel("models/crate.json");
    auto bush = assets.LoadModel("models/bush.json");
    _static.push_back({platform, Place({0.0f, 0.0f, 0.0f}), {}});
    _static.push_back({platform, Place({-10.0f, 1.5f, 44.0f}, 20.0f, 0.8f), {}});
    _static.push_back({platform, Place({13.0f, -1.0f, 32.0f}, -35.0f, 0.6f), {}});
    _static.push_back({platform, Place({2.0f, 4.0f, 80.0f}, 60.0f, 0.9f), {}});
    // The third crate sits one unit higher, between the first two, so they form a small stack. The
    // rope in Update ends at this stack, so move both together.
    const glm::vec3 crates[] = {{-3.4f, 0.5f, 2.0f}, {-3.0f, 0.5f, 3.2f}, {-3.3f, 1.5f, 2.6f}, {3.6f, 0.5f, 6.5f}};
    for (std::size_t i = 0; i < std::size(crates); ++i)
        _static.push_back({crate, Place(crates[i], float(i) * 17.0f), {}});
    const glm::vec3 bushes[] = {{4.6f, 0.0f, 1.0f}, {-4.8f, 0.0f, 8.0f}, {4.4f, 0.0f, 10.5f}, {-4.2f, 0.0f, -3.5f}};
    // The turn grows by 70 degrees a bush and the scale alternates between 0.8 and 0.95, so copies
    // of one model differ.
    for (std::size_t i = 0; i < std::size(bushes); ++i)
        _static.push_back({bush, Place(bushes[i], float(i) * 70.0f, 0.8f + 0.15f * float(i % 2)), {}});

    auto cloud = assets.LoadModel("models/cloud.json");
    const glm::vec4 clouds[] = {{-40.0f, 14.0f, 130.0f, 5.0f},
                                {30.0f, 24.0f, 160.0f, 7.0f},
                                {8.0f, 10.0f, 110.0f, 3.5f},
                                {-20.0f, 34.0f, 190.0f, 8.0f}};
    // The fourth number is the scale, and x also serves for the yaw: the cloud at x = -40 is
    // turned by -120 degrees and scaled by 5.
    for (glm::vec4 c : clouds) _static.push_back({cloud, Place(glm::vec3(c), c.x * 3.0f, c.w), {}});

    figure = assets.LoadModel("models/figure.json");
    // The pose is sized from the figure's skeleton, so the figure has to be loaded first.
    _pose = engine::SkeletonPose(*figure->GetSkeleton());

    _beamCore = assets.LoadMaterial("models/materials/beam_core.json");
    _beamGlow = assets.LoadMaterial("models/materials/beam_glow.json");
    _sparkle = assets.LoadMaterial("models/materials/sparkle.json");
    _rope = assets.LoadMaterial("models/materials/rope.json");
    // The tubes hold plain pointers to their materials. The members filled just above own them and
    // must live as long as the tubes.
    _core.material = _beamCore.get();
    _core.shape = {0.035f, 0.06f, 8, false, 1.0f};
    _core.smoothing = 1;
    _glow.material = _beamGlow.get();
    _glow.shape = {0.07f, 0.16f, 10, false, 2.0f};
    _glow.smoothing = 1;
    _ropeTube.material = _rope.get();
    _ropeTube.shape = {0.07f, 0.07f, 8, true, 1.0f};
    _ropeTube.smoothing = 6;

    engine::ParticleSettings sparks;
    sparks.shape = engine::EmitterShape::Sphere;
    sparks.shapeRadius = 0.15f;
    sparks.rateOverTime = 70.0f;
    sparks.startLifetime = {0.35f, 0.7f};
    sparks.startSpeed = {2.0f, 5.0f};
    sparks.startSize = {0.12f, 0.3f};
    sparks.angularVelocity = {-180.0f, 180.0f};
    sparks.startColorA = {1.0f, 0.95f, 0.6f, 1.0f};
    sparks.startColorB = {1.0f, 0.7f, 0.25f, 1.0f};
    sparks.gravity = 0.6f;
    sparks.drag = 1.5f;
    // Sparks stay nearly opaque for 70% of their life, with alpha going from 1 to 0.8, and lose
    // the rest in the last 30%.
    sparks.colorOverLifetime = {
        {0.0f, glm::vec4(1.0f)}, {0.7f, glm::vec4(1.0f, 1.0f, 1.0f, 0.8f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    sparks.sizeOverLifetime = engine::Curve({{0.0f, 0.6f}, {0.2f, 1.0f}, {1.0f, 0.2f}});
    _hitSparks = engine::ParticleSimulation(sparks, 7);
    _hitSparks.Play();

    engine::ParticleSettings motes;
    motes.shape = engine::EmitterShape::Box;
    motes.shapeBox = {14.0f, 6.0f, 24.0f};
    motes.rateOverTime = 25.0f;
    motes.startLifetime = {2.0f, 4.0f};
    motes.startSpeed = {0.2f, 0.5f};
    motes.startSize = {0.08f, 0.16f};
    motes.startColorA = {1.0f, 1.0f, 1.0f, 0.9f};
    motes.startColorB = {1.0f, 0.85f, 0.95f, 0.9f};
    // Motes start and end fully transparent, so they neither pop in nor vanish at once.
    motes.colorOverLifetime = {{0.0f, glm::vec4(1, 1, 1, 0)}, {0.3f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
    _ambientMotes = engine::ParticleSimulation(motes, 11);
    // The turn of -90 degrees about X points the emitter's own +Z axis straight up.
    _ambientMotes.SetTransform(glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, 3.0f, 6.0f}), glm::radians(-90.0f),
                                           glm::vec3(1.0f, 0.0f, 0.0f)));
    _ambientMotes.Play();

    _hand = assets.LoadModel("models/hand.json");
    _coin = assets.LoadModel("models/coin.json");
    // The second figure shares the model and skeleton but needs a pose of its own, or both would
    // move alike.
    _secondPose = engine::SkeletonPose(*figure->GetSkeleton());
    _secondTint.SetColor("_BaseColor", {1.0f, 0.42f, 0.3f, 1.0f});
    _pill = assets.LoadTexture("builtin:pill");
    _disc = assets.LoadTexture("builtin:disc");
    _leftTint.SetColor("_BaseColor", {0.45f, 0.95f, 0.55f, 1.0f});
    _rightTint.SetColor("_BaseColor", {1.0f, 0.9f, 0.45f, 1.0f});
    _rightTint.SetColor("_EmissionColor", {0.25f, 0.2f, 0.05f, 1.0f});
    // Warm up the particles so that the first frame already looks alive.
    for (int i = 0; i < 40; ++i) Update(float(i) * 0.05f, 0.05f);
}

// Poses, hands, beam and rope depend on the given time alone, so the same time gives the same
// picture of them. Only the particles build on earlier calls, through the step.
void TestScene::Update(float seconds, float step) {
    _seconds = seconds;
    // The figure runs on the spot toward the player, arms flailing.
    figureWorld = Place({0.4f, 0.0f, 4.5f}, 180.0f - 12.0f);
    const engine::Skeleton& skeleton = *figure->GetSkeleton();
    // The turns below multiply onto whatever the pose holds, so without the reset they would pile
    // up from frame to frame.
    _pose.Reset();
    float swing = glm::sin(seconds * 7.0f);
    // Multiplying on the right turns the bone about its own axes. A second turn of the same bone
    // goes about axes already moved by the first, so the order of calls matters. The name must be
    // a bone of the figure, since its index goes straight to Local.
    auto turn = [&](const char* bone, glm::vec3 axis, float degrees) {
        int index = skeleton.Find(bone);
        engine::BoneTransform& local = _pose.Local(index);
        local.rotation = local.rotation * glm::angleAxis(glm::radians(degrees), axis);
    };
    const glm::vec3 x{1.0f, 0.0f, 0.0f}, z{0.0f, 0.0f, 1.0f}, y{0.0f, 1.0f, 0.0f};
    // The absolute value lifts the hips twice in each full swing, once for either leg.
    _pose.Local(skeleton.Find("hips")).position.y += 0.05f * glm::abs(swing);
    turn("spine", x, 8.0f);
    turn("spine", y, swing * 6.0f);
    turn("head", x, -10.0f + swing * 3.0f);
    turn("head", z, swing * 5.0f);
    turn("upper_arm_l", z, -60.0f - swing * 25.0f);
    turn("upper_arm_l", x, -30.0f);
    turn("forearm_l", x, -50.0f - swing * 20.0f);
    turn("upper_arm_r", z, 65.0f - swing * 25.0f);
    turn("upper_arm_r", x, -35.0f);
    turn("forearm_r", x, -45.0f + swing * 20.0f);
    // The legs work against each other: at a swing of 1 the left thigh is at -35 degrees with its
    // shin at 45, while the right thigh is at 35 with its shin at 5.
    turn("thigh_l", x, -swing * 35.0f);
    turn("shin_l", x, 25.0f + swing * 20.0f);
    turn("thigh_r", x, swing * 35.0f);
    turn("shin_r", x, 25.0f - swing * 20.0f);
    // Has to come after the last turn, because the chest position below and the skin matrices in
    // Render are read from the updated pose.
    _pose.Update();

    // A second enemy further back runs in, the other way round in its stride.
    _secondWorld = Place({-2.6f, 0.0f, 9.5f}, 180.0f + 20.0f);
    _secondPose.Reset();
    auto turnSecond = [&](const char* bone, glm::vec3 axis, float degrees) {
        engine::BoneTransform& local = _secondPose.Local(skeleton.Find(bone));
        local.rotation = local.rotation * glm::angleAxis(glm::radians(degrees), axis);
    };
    turnSecond("spine", x, 14.0f);
    turnSecond("upper_arm_l", x, swing * 45.0f);
    turnSecond("upper_arm_r", x, -swing * 45.0f);
    turnSecond("forearm_l", x, -40.0f);
    turnSecond("forearm_r", x, -40.0f);
    turnSecond("thigh_l", x, swing * 40.0f);
    turnSecond("shin_l", x, 30.0f - swing * 25.0f);
    turnSecond("thigh_r", x, -swing * 40.0f);
    turnSecond("shin_r", x, 30.0f + swing * 25.0f);
    _secondPose.Update();

    // The right hand shoots a beam at the figure's chest; the left holds a rope that sags to a crate.
    float bob = glm::sin(seconds * 2.0f) * 0.03f;
    _rightHand = glm::rotate(Place({0.5f, 2.66f + bob, -8.45f}, -16.0f, 0.4f), glm::radians(-26.0f), x);
    _leftHand = glm::rotate(Place({-0.52f, 2.64f - bob, -8.5f}, 14.0f, 0.4f), glm::radians(-22.0f), x);
    // A point just ahead of the hand in its own space. The hand's scale of 0.4 applies, so 0.75
    // forward becomes 0.3 in the world, and the beam follows every movement of the hand.
    glm::vec3 beamStart = glm::vec3(_rightHand * glm::vec4(0.0f, 0.05f, 0.75f, 1.0f));
    // Goes from the bone's space through the model's to the world, so the target moves with the
    // animated chest.
    glm::vec3 chest = glm::vec3(figureWorld * _pose.BoneModel(skeleton.Find("chest")) * glm::vec4(0, 0.1f, 0, 1));
    // The beam stops 0.45 short of the chest bone, on the side facing the hand, since the bone
    // lies inside the body.
    glm::vec3 hit = chest + glm::normalize(beamStart - chest) * 0.45f;
    _core.points = {beamStart, hit};
    _glow.points = {beamStart, hit};
    // The third number falls by 3 each second, which makes the glow slide along with time.
    _glow.properties.SetVector("_MainTex_ST", {0.5f, 1.0f, -seconds * 3.0f, 0.0f});
    glm::vec3 ropeStart = glm::vec3(_leftHand * glm::vec4(0.0f, 0.05f, 0.6f, 1.0f));
    glm::vec3 ropeEnd{-3.2f, 1.0f, 2.6f};
    // The rope is rebuilt on every call, and without clearing it would gain nine more points each
    // time.
    _ropeTube.points.clear();
    for (int i = 0; i <= 8; ++i) {
        float t = float(i) / 8.0f;
        glm::vec3 p = glm::mix(ropeStart, ropeEnd, t);
        // The sine is 0 at both ends, which keeps them on the hand and the crate, and 1 in the
        // middle, where the rope hangs 0.9 lower.
        p.y -= glm::sin(t * 3.14159265f) * 0.9f;
        _ropeTube.points.push_back(p);
    }
    // The emitter moves before it is stepped, so new sparks start where the beam hits now and not
    // where it hit last time.
    _hitSparks.SetTransform(glm::translate(glm::mat4(1.0f), hit));
    _hitSparks.Simulate(step);
    _ambientMotes.Simulate(step);
}

// Works in pixels of a 540 by 960 picture with y growing upward, so 850 to 886 lies near the top.
// Later quads cover earlier ones, which makes the order of the calls the order of the layers.
void TestScene::DrawTopBar(engine::Renderer& renderer) const {
    auto quad = [&](const engine::Texture* texture, glm::vec2 low, glm::vec2 high, glm::vec4 color) {
        // The corners run around the quad from the lower left. The texture's v is 1 at the low
        // edge and 0 at the high one, which keeps the image upright.
        std::array<engine::OverlayVertex, 4> corners{{{{low.x, low.y}, {0, 1}, color},
                                                      {{low.x, high.y}, {0, 0}, color},
                                                      {{high.x, high.y}, {1, 0}, color},
                                                      {{high.x, low.y}, {1, 1}, color}}};
        renderer.DrawOverlayQuad(texture, corners);
    };
    // Level progress: a pill with three of five stages filled, a badge at each end.
    const glm::vec2 low{120.0f, 850.0f}, high{420.0f, 886.0f};
    quad(_pill.get(), low - 4.0f, high + 4.0f, {0.2f, 0.16f, 0.35f, 0.35f});
    quad(_pill.get(), low, high, {1.0f, 1.0f, 1.0f, 0.92f});
    // The fill keeps 5 pixels of margin: of the 290 pixels inside, 0.6 are 174, so it reaches from
    // x = 125 to 299.
    quad(_pill.get(), low + 5.0f, {low.x + 5.0f + (high.x - low.x - 10.0f) * 0.6f, high.y - 5.0f},
         {0.42f, 0.86f, 0.38f, 1.0f});
    // Each badge is a disc of 56 pixels with one of 36 inside it, centred on an end of the bar, at
    // x = 120 and x = 420.
    quad(_disc.get(), {92.0f, 840.0f}, {148.0f, 896.0f}, {1.0f, 0.78f, 0.2f, 1.0f});
    quad(_disc.get(), {102.0f, 850.0f}, {138.0f, 886.0f}, {1.0f, 0.93f, 0.55f, 1.0f});
    quad(_disc.get(), {392.0f, 840.0f}, {448.0f, 896.0f}, {0.55f, 0.42f, 1.0f, 1.0f});
    quad(_disc.get(), {402.0f, 850.0f}, {438.0f, 886.0f}, {0.78f, 0.7f, 1.0f, 1.0f});
}

// Scene draws belong between BeginFrame and EndFrame. The bar is laid over the finished frame, so
// its draw calls are added to the statistics afterwards.
engine::FrameStats TestScene::Render(engine::Renderer& renderer) {
    renderer.BeginFrame(camera, settings, _seconds);
    for (const Placed& placed : _static) renderer.Draw(*placed.model, placed.world);
    engine::DrawParams skinned;
    skinned.skin = _pose.SkinMatrices();
    // The result tells whether the figure was in view, and it is kept for the caller to read after
    // the frame.
    figureVisible = renderer.Draw(*figure, figureWorld, skinned);
    engine::DrawParams second;
    second.skin = _secondPose.SkinMatrices();
    const engine::PropertyBlock* bodyOnly[] = {&_secondTint};  // The body; belt, hands and face keep their colours.
    second.perMaterial = bodyOnly;
    renderer.Draw(*figure, _secondWorld, second);
    for (int i = 0; i < 5; ++i) {
        // Coins run from z = 1 to 6.2 while drifting 0.1 to the left each. Adding the index to the
        // angle puts each one radian ahead of the one before, so bob and spin pass along the row
        // as a wave.
        glm::vec3 at{2.2f - float(i) * 0.1f, 1.0f + 0.12f * glm::sin(_seconds * 3.0f + float(i)),
                     1.0f + float(i) * 1.3f};
        renderer.Draw(*_coin, glm::rotate(glm::translate(glm::mat4(1.0f), at), _seconds * 2.5f + float(i),
                                          glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    engine::DrawParams left;
    left.properties = &_leftTint;
    renderer.Draw(*_hand, _leftHand, left);
    engine::DrawParams right;
    right.properties = &_rightTint;
    renderer.Draw(*_hand, _rightHand, right);
    renderer.Draw(_ropeTube);
    renderer.Draw(_core);
    renderer.Draw(_glow);
    renderer.Draw(_hitSparks, *_sparkle);
    renderer.Draw(_ambientMotes, *_sparkle);
    engine::FrameStats stats = renderer.EndFrame();
    DrawTopBar(renderer);
    stats.drawCalls += renderer.FlushOverlay();
    return stats;
}

}  // namespace test
