/*
 * Checks enemy effects by what reaches the renderers: whether a coat object is active, whether a
 * renderer is enabled, and which values its property block holds. Powers are set through the
 * Enemy, while effects are played and stopped on their own components under the body, and both act
 * on the same coats. No picture is drawn, so the tests need no graphics device.
 */
#include "enemies/fx/enemy_fx.h"
#include "enemy_arena.h"
#include "engine/render/model_renderer.h"

namespace enemies::testing {
namespace {

// Reads a shader value back from the object's renderer, which must exist.
float Block(const engine::SceneObject& object, const char* name) {
    engine::PropertyBlock block;
    object.GetComponent<engine::ModelRenderer>()->GetPropertyBlock(block);
    return block.GetFloat(name);
}

TEST_F(EnemyArena, CoatsShowAsMuchOfThemselvesAsThePowerAndHideAtNone) {
    Enemy& enemy = Spawn("normal");
    Seconds(0.1f);
    engine::SceneObject& body = enemy.Body().Owner();
    engine::SceneObject& glass = *body.FindChild("GlassCoat");
    engine::SceneObject& ice = *body.FindChild("IceCoat");
    EXPECT_FALSE(glass.ActiveSelf());
    enemy.SetGlassPower(0.25f, 0.0f);
    EXPECT_TRUE(glass.ActiveSelf());
    // The dissolve value is what the power leaves over: 1 - 0.25 = 0.75 here, and 1 - 0.6 = 0.4
    // for ice, whose property has another name.
    EXPECT_FLOAT_EQ(Block(glass, "_DissolveAmount"), 0.75f);
    enemy.SetIcePower(0.6f, 0.0f);
    EXPECT_FLOAT_EQ(Block(ice, "_DissolveValue"), 0.4f);
    enemy.SetGlassPower(0.0f, 0.0f);
    EXPECT_FALSE(glass.ActiveSelf());
}

TEST_F(EnemyArena, FireCharsThroughItsCurveAndOnlyAForcedStopTakesTheCharAway) {
    Enemy& enemy = Spawn("normal");
    Seconds(0.1f);
    engine::SceneObject& body = enemy.Body().Owner();
    engine::SceneObject& coal = *body.FindChild("CharCoat");
    auto& fire = *body.FindChild("Effects/Fire")->GetComponent<FireEnemyFX>();
    fire.Play();
    EXPECT_FALSE(coal.ActiveSelf()) << "playing starts the char at nothing";
    enemy.SetFirePower(0.25f);
    EXPECT_TRUE(coal.ActiveSelf());
    // Comes to 0.6375, where a straight 1 - power would give 0.75; the difference shows that the
    // curve is applied.
    EXPECT_FLOAT_EQ(Block(coal, "_DissolveAmount"), 0.85f * 0.75f);
    fire.Stop();
    EXPECT_TRUE(coal.ActiveSelf()) << "a plain stop leaves the char";
    fire.ForceStop();
    EXPECT_FALSE(coal.ActiveSelf());
}

TEST_F(EnemyArena, SparksBlinkEveryLoopUntilStoppedAndTheFadeOutRunsItsDuration) {
    Enemy& enemy = Spawn("normal");
    Seconds(0.1f);
    engine::SceneObject& body = enemy.Body().Owner();
    auto* sparks = body.FindChild("SparkCoat")->GetComponent<engine::ModelRenderer>();
    auto& electricity = *body.FindChild("Effects/Electricity")->GetComponent<ElectricityEnemyFX>();
    EXPECT_FALSE(sparks->Enabled()) << "condition signs start off";
    electricity.Play();
    EXPECT_TRUE(sparks->Enabled());
    std::vector<bool> seen;
    for (int frame = 0; frame < 8; ++frame) {
        app.RunFrame(0.02f);
        seen.push_back(sparks->Enabled());
    }
    // The renderer goes off in the fourth frame, 0.08 seconds after Play, and on again in the
    // eighth, at 0.16.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true, false, false, false, false, true}));
    electricity.Stop();
    // Ten more frames make eighteen since Play. In the rhythm above the sparks would be on by
    // then, so finding them off proves that the blinking ended.
    Seconds(0.2f);
    EXPECT_FALSE(sparks->Enabled());

    auto& fade = *body.FindChild("Effects/Fadeout")->GetComponent<FadeoutFx>();
    fade.Play();
    Seconds(0.76f);
    // The figure has several materials: each takes the fade-out material and its own block.
    auto* figure = body.GetComponent<engine::ModelRenderer>();
    // With a single material the loop could not show that the later ones are handled too.
    ASSERT_GT(figure->MaterialCount(), 1u);
    for (size_t i = 0; i < figure->MaterialCount(); ++i) {
        engine::PropertyBlock block;
        figure->GetPropertyBlock(block, i);
        // Half the alpha in 38 frames is about 0.013 a frame, so the tolerance allows a shift of
        // some two frames.
        EXPECT_NEAR(block.GetVector("_BaseColor").a, 0.5f, 0.03f) << i;
    }
    Seconds(0.8f);
    EXPECT_FALSE(fade.IsRunning());
}

}  // namespace
}  // namespace enemies::testing
