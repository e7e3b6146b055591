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

/// The rope hand seen from the player's eye over a platform with crates, drawn through the game's renderer.
class RopeHandPictures : public RopeHandFixture {
protected:
    RopeHandPictures() {
        engine::Graphics::Install(&test::Gpu::Get().renderer);
        // Looking down a little over the hands, as the player's camera does.
        engine::SceneObject& eye = engine::SceneObject::Create("Eye", rig);
        eye.SetTag("MainCamera");
        eye.Transform().SetLocalEulerAngles({13.0f, 0.0f, 0.0f});
        eye.AddComponent<engine::Camera>().SetFieldOfView(62.0f);
        engine::SceneObject& sun = engine::SceneObject::Create("Sun", scene);
        sun.Transform().SetEulerAngles({48.0f, -35.0f, 0.0f});
        sun.AddComponent<engine::Light>().SetIntensity(0.85f);
        Place("models/platform", {0.0f, 0.0f, 9.0f}, Vec3(1.0f));
        Place("models/bush", {-4.5f, 0.0f, 14.0f}, Vec3(1.2f));
        Place("models/bush", {4.0f, 0.0f, 17.0f}, Vec3(1.0f));
    }
    ~RopeHandPictures() override { engine::Graphics::Install(nullptr); }

    engine::SceneObject& Place(const char* model, const Vec3& position, const Vec3& scale) {
        engine::SceneObject& object = engine::SceneObject::Create(model, scene);
        object.Transform().SetPosition(position);
        object.Transform().SetLocalScale(scale);
        object.AddComponent<engine::ModelRenderer>().SetModel(
            engine::Resources::Load<engine::ModelAsset>(model).Shared());
        return object;
    }
    /// The game's box, standing on the platform.
    engine::SceneObject& Crate(const Vec3& position) {
        return engine::Instantiate(engine::Resources::Load<engine::Template>("templates/enemies/objects/box"), position,
                                   engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    void Shot(const std::string& name) {
        app.RunFrame(0.02f);
        test::SaveScreenshot(("rope_hand_" + name).c_str());
    }
};

// Draws only when LONGARM_SCREENSHOTS names a folder for the pictures, to look at.
TEST_F(RopeHandPictures, StretchGrabAndThrowFrameByFrame) {
    if (!std::getenv("LONGARM_SCREENSHOTS")) GTEST_SKIP() << "set LONGARM_SCREENSHOTS to a folder to draw";
    Crate({-0.5f, 0.5f, 8.0f});
    Crate({-0.5f, 1.5f, 8.0f});  // In the hand's way.
    Steps(10);
    Shot("0_home");
    Press({300, 700});
    Drag({300, 690});
    for (int i = 1; i <= 3; ++i) {
        Steps(3);
        Shot("1_stretch_" + std::to_string(i));
    }
    for (int i = 0; i < 40 && !hand->HasStick(); ++i) Steps(1);
    EXPECT_TRUE(hand->HasStick());
    Shot("2_grab");
    Release();
    for (int i = 1; i <= 3; ++i) {
        Steps(6);
        Shot("3_back_" + std::to_string(i));
    }
    Steps(30);
    Shot("4_holding");
    Tap({300, 700});
    for (int i = 1; i <= 3; ++i) {
        Steps(4);
        Shot("5_throw_" + std::to_string(i));
    }
    // Riding to the next point, at a frame rate that is not the physics step's: the hand and its rope stay together.
    data::Hub::PlatformChangeStart.Raise(engine::Ref<levels::ControlPoint>());
    for (int i = 1; i <= 3; ++i) {
        for (int f = 0; f < 7; ++f) {
            rig.Transform().SetPosition(rig.Transform().Position() + Vec3(0.0f, 0.0f, 0.12f));
            app.RunFrame(1.0f / 60.0f);
        }
        rig.Transform().SetPosition(rig.Transform().Position() + Vec3(0.0f, 0.0f, 0.12f));
        app.RunFrame(1.0f / 60.0f);
        test::SaveScreenshot(("rope_hand_6_ride_" + std::to_string(i)).c_str());
    }
    data::Hub::PlatformChangeEnd.Raise(false);
    slot->SetHandSkin(std::string("GreenRope_gold"));
    Steps(20);
    Shot("7_gold_skin");
}

}  // namespace
}  // namespace hands_testing
