/*
 * Checks the pooled effects: how long a particle effect stays out, how beams place their ends and
 * redraw, and how the level's cleanup takes effects back. The Effects tests use small templates
 * written to a temporary folder, so the expected numbers follow from values visible here.
 * AuthoredEffects then runs one test for each template in the game's own effects folder. Both need
 * a GenericPooler in the scene before anything is pooled.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "data/hub.h"
#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "foundation/pooling.h"
#include "hands/fx/beam_fx.h"
#include "hands/fx/flight_coin.h"
#include "hands/fx/particle_fx.h"
#include "levels/dynamic_objects_handler.h"
#include "support/content_folder.h"

#include <filesystem>
#include <string>

namespace test {
std::filesystem::path ContentRoot();
}

namespace {

using foundation::PoolingExt;

// Particles live 5 s, well beyond the 2 s after which the effect goes back, so the tests can tell
// the effect's own countdown from the end of its particles.
constexpr const char* kSparks = R"({"name": "Sparks", "components": [
  {"type": "ParticleFX"},
  {"type": "ParticleSystem", "material": "models/materials/glow", "settings": {"rateOverTime": 30, "startLifetime": {"min": 5, "max": 5}}}]})";

// One beam of each kind. The straight one starts turned 90 degrees about y, so it faces +x; the
// helix takes a point for each 0.2 of length.
constexpr const char* kBeams = R"({"name": "Beams", "children": [
  {"name": "Straight", "components": [
    {"type": "LineRenderer", "material": "models/materials/glow", "positions": [[0, 0, 0], [0, 0, 1]]},
    {"type": "StraightBeamFX", "start": "Straight/Start", "end": "Straight/End", "updateScale": true,
     "textureLengthScale": 2, "updateOffset": true, "textureScrollSpeed": 1}],
   "children": [{"name": "Start", "rotation": [0, 90, 0]}, {"name": "End"}]},
  {"name": "Spiral", "components": [{"type": "SpiralBeamFX", "start": "Spiral/Start", "end": "Spiral/End",
                                     "spiralLine": "Spiral/Start/Helix"}],
   "children": [{"name": "Start", "children": [{"name": "Helix", "components": [
                   {"type": "LineRenderer", "material": "models/materials/glow"}, {"type": "SpiralLineDrawer", "step": 0.2}]}]},
                {"name": "End"}]},
  {"name": "Particles", "components": [{"type": "ParticlesBeamFX", "start": "Particles/Start", "end": "Particles/End"}],
   "children": [{"name": "Start"}, {"name": "End"}]}]})";

class Effects : public ::testing::Test {
protected:
    Effects() {
        static const bool registered = [] {
            app::RegisterTypes();
            return true;
        }();
        (void)registered;
        // The files are written before any test asks Resources for them; the material is shared by
        // all the templates.
        content.Write("models/materials/glow.json",
                      R"({"shader": "unlit", "blend": "additive", "texture": "builtin:stripes",
                                              "tiling": [0.5, 1, 0.25, 0]})");
        content.Write("templates/sparks.json", kSparks);
        content.Write("templates/beams.json", kBeams);
        engine::SceneObject::Create("Poolers", scene).AddComponent<foundation::GenericPooler>();
    }
    const engine::Template& Sparks() { return engine::Resources::Load<engine::Template>("templates/sparks"); }
    engine::SceneObject& Beams() {
        engine::SceneObject& made = engine::Instantiate(engine::Resources::Load<engine::Template>("templates/beams"));
        // One frame lets the new components start before a test moves the beam.
        Frame();
        return made;
    }
    void Frame(int count = 1) {
        // A frame is 0.02 s, so 50 frames make a second and 100 frames the 2 s lifetime the tests
        // count on.
        for (int i = 0; i < count; ++i) app.RunFrame(1.0f / 50.0f);
    }
    // Counts the effects lying in the pool, not those handed out. The pool is looked up by
    // template, so something must have been pooled from it first.
    int Available() { return PoolingExt::GenericPoolerInstance()->FindPool(Sparks())->AvailableElementsCount(); }

    // Declared before the app and so destroyed after it, which keeps the files in place until the
    // app has shut down.
    testing_support::ContentFolder content;
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Game");
};

TEST_F(Effects, APooledEffectGoesBackAfterItsLifetimeOfGameTimeEvenWhileItsParticlesLive) {
    hands::ParticleFX& fx = PoolingExt::Pool<hands::ParticleFX>(Sparks());
    EXPECT_TRUE(fx.IsPlaying()) << "handed out restarted";
    EXPECT_TRUE(fx.Owner().ActiveSelf());
    engine::Time::SetScale(0);
    // Four seconds of frames, twice the lifetime, yet none of it is game time.
    Frame(200);
    EXPECT_TRUE(fx.IsCommissioned()) << "no countdown while time stands still";
    engine::Time::SetScale(1);
    // 98 frames are 1.96 s, just short of the lifetime; three more make 2.02 s, just past it. Two
    // frames of slack keep rounding from deciding the result.
    Frame(98);
    EXPECT_TRUE(fx.IsCommissioned());
    Frame(3);
    EXPECT_FALSE(fx.IsCommissioned());
    EXPECT_FALSE(fx.Owner().ActiveSelf());
    EXPECT_EQ(Available(), 1);
    EXPECT_EQ(&PoolingExt::Pool<hands::ParticleFX>(Sparks()), &fx) << "the same effect is handed out again";
}

TEST_F(Effects, WithoutItsDisappearFlagAnEffectStaysOutUntilDecommissioned) {
    hands::ParticleFX& fx = PoolingExt::Pool<hands::ParticleFX>(Sparks());
    Frame(50);
    // Switching the flag off drops the countdown that was halfway through, and switching it on
    // again does not bring it back.
    fx.SwitchDisappearState(false);
    fx.SwitchDisappearState(true);
    Frame(200);
    EXPECT_TRUE(fx.IsCommissioned()) << "switching the flag on starts no countdown";
    fx.Decommission();
    EXPECT_EQ(Available(), 1);
    // If the second call returned the effect again, the pool would list it twice and could hand it
    // to two users.
    fx.Decommission();
    EXPECT_EQ(Available(), 1) << "a second decommission does nothing";
    // Reuses the effect whose countdown was dropped above, so this also shows that nothing of that
    // state is carried over.
    hands::ParticleFX& again = PoolingExt::Pool<hands::ParticleFX>(Sparks());
    Frame(101);
    EXPECT_FALSE(again.IsCommissioned()) << "the next hand-out counts down again";
}

TEST_F(Effects, APlacedEffectIsStoppedNotDeactivatedAfterItsLifetime) {
    // Instantiated directly and not through the pool, so there is no pool to go back to and the
    // object has to stay active.
    engine::SceneObject& placed = engine::Instantiate(Sparks());
    auto& fx = *placed.GetComponent<hands::ParticleFX>();
    Frame();
    fx.Stop();
    // Starts the lifetime afresh after the stop; 101 frames then carry it past 2 s.
    fx.PlayInstance();
    EXPECT_TRUE(fx.IsPlaying());
    Frame(101);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_TRUE(placed.ActiveSelf());
    auto& system = *placed.GetComponent<engine::ParticleSystem>();
    // The particles have lived about 2 s of their 5, so stopping may end emission but must not
    // clear them.
    EXPECT_GT(system.ParticleCount(), 0u) << "live particles finish";
}

TEST_F(Effects, AGroupFitsEachLifetimeToTheDistance) {
    engine::SceneObject& object = engine::SceneObject::Create("Group", scene);
    auto& slow = engine::SceneObject::Create("Slow", object).AddComponent<engine::ParticleSystem>();
    auto& fast = engine::SceneObject::Create("Fast", object).AddComponent<engine::ParticleSystem>();
    slow.Settings().startSpeed = {2, 5};
    fast.Settings().startSpeed = {20, 20};
    auto& group = object.AddComponent<hands::ParticleGroupSetup>();
    group.Particles() = {&slow, &fast};
    // Lifetime is distance over the highest start speed: 10 / 5 = 2 and 10 / 20 = 0.5. Both ends
    // of the range get the same value, so slower particles of the first system fall short of the
    // end.
    group.SetDistance(10);
    EXPECT_FLOAT_EQ(slow.Settings().startLifetime.min, 2);
    EXPECT_FLOAT_EQ(slow.Settings().startLifetime.max, 2);
    EXPECT_FLOAT_EQ(fast.Settings().startLifetime.max, 0.5f);
}

TEST_F(Effects, TheEndIsPulledBackAlongTheStartsFacingAndTheLineReachesThePoint) {
    engine::SceneObject& beams = Beams();
    auto& beam = *beams.FindChild("Straight")->GetComponent<hands::StraightBeamFX>();
    auto& line = *beams.FindChild("Straight")->GetComponent<engine::LineRenderer>();
    beam.SetStart({0, 0, 0});
    beam.SetEnd({10, 0, 0});
    engine::Vec3 end = beam.EndPoint().Transform().Position();
    // The end object sits 0.5 short of the requested point, measured along the start's facing,
    // here +x: 10 - 0.5 = 9.5. The line itself still runs to the full 10.
    EXPECT_NEAR(glm::distance(end, engine::Vec3(9.5f, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(beam.StartPoint().Transform().Forward(), engine::Vec3(1, 0, 0)), 0, 1e-5f);
    EXPECT_EQ(line.GetPosition(1), engine::Vec3(10, 0, 0));

    // The pull-back happens before the start is turned, so it still uses +x and gives (-0.5, 10,
    // 0). Only afterwards does the start turn towards the end object, as the last check shows.
    beam.SetEnd({0, 10, 0});
    end = beam.EndPoint().Transform().Position();
    EXPECT_NEAR(glm::distance(end, engine::Vec3(-0.5f, 10, 0)), 0, 1e-5f)
        << "pulled back along the facing of the previous call";
    EXPECT_NEAR(glm::dot(beam.StartPoint().Transform().Forward(), glm::normalize(end)), 1, 1e-5f);
}

TEST_F(Effects, AStraightBeamRepeatsItsTextureByLengthAndScrollsIt) {
    engine::SceneObject& beams = Beams();
    auto& beam = *beams.FindChild("Straight")->GetComponent<hands::StraightBeamFX>();
    beam.SetStart({0, 0, 0});
    // The pull-back of 0.5 leaves 10 m between the two end objects, and at 2 m a repeat that makes
    // 5 repeats.
    beam.SetEnd({10.5f, 0, 0});
    // Kept for comparison, as the scroll adds to whatever offset the beam already has. Five frames
    // are 0.1 s, which at speed 1 moves it by -0.1.
    float offset = beam.ScaleOffset().z;
    Frame(5);
    EXPECT_FLOAT_EQ(beam.ScaleOffset().x, 5) << "10 m of beam at 2 m a repeat";
    EXPECT_NEAR(beam.ScaleOffset().z, offset - 0.1f, 1e-5f) << "one texture length a second";
}

TEST_F(Effects, ASpiralIsRedrawnOnlyWhenItsLengthChangesMoreThanTheError) {
    engine::SceneObject& beams = Beams();
    auto& beam = *beams.FindChild("Spiral")->GetComponent<hands::SpiralBeamFX>();
    auto& line = *beams.FindChild("Spiral/Start/Helix")->GetComponent<engine::LineRenderer>();
    beam.SetStart({0, 0, 0});
    beam.SetEnd({0, 0, 6.0f});
    // The length runs to the requested point, 6, and not to the end object pulled back to 5.5; 6 /
    // 0.2 gives the 30 points.
    EXPECT_FLOAT_EQ(beam.LastLength(), 6.0f);
    EXPECT_EQ(line.PositionCount(), 30u);
    // A change of 0.2 is within the allowed error, so the old helix stays.
    beam.SetEnd({0, 0, 6.2f});
    EXPECT_FLOAT_EQ(beam.LastLength(), 6.0f);
    // Compared with the length last drawn, 6.0, and not the 6.2 just asked for; a step of 0.1 from
    // there would not redraw. 6.3 / 0.2 = 31.5 then rounds to the even 32.
    beam.SetEnd({0, 0, 6.3f});
    EXPECT_FLOAT_EQ(beam.LastLength(), 6.3f);
    EXPECT_EQ(line.PositionCount(), 32u);
}

TEST_F(Effects, AHelixHasAPointPerStepRoundedHalfToEven) {
    engine::SceneObject& beams = Beams();
    auto& drawer = *beams.FindChild("Spiral/Start/Helix")->GetComponent<hands::SpiralLineDrawer>();
    auto& line = *beams.FindChild("Spiral/Start/Helix")->GetComponent<engine::LineRenderer>();
    struct Case {
        float length;
        std::size_t points;
    };
    // With a step of 0.2, 0.5 gives 2.5 and rounds down to 2, while 0.7 gives 3.5 and rounds up to
    // 4. 0.05 gives no points at all, and a negative length counts by its size, so -1 gives 5.
    for (Case c : {Case{5, 25}, Case{0.5f, 2}, Case{0.7f, 4}, Case{0.05f, 0}, Case{-1, 5}}) {
        drawer.SetLength(c.length);
        EXPECT_EQ(line.PositionCount(), c.points) << "length " << c.length;
    }
    // Three points. The first lies on the radius of 0.5 along x, and each step turns by 25 degrees
    // while moving 0.2 along the axis.
    drawer.SetLength(0.6f);
    EXPECT_EQ(line.GetPosition(0), engine::Vec3(0.5f, 0, 0));
    engine::Vec3 second = line.GetPosition(1);
    EXPECT_NEAR(second.z, 0.2f, 1e-6f) << "one step along the axis";
    EXPECT_NEAR(glm::length(engine::Vec2(second.x, second.y)), 0.5f, 1e-6f) << "on the radius";
    EXPECT_NEAR(std::atan2(second.y, second.x), glm::radians(25.0f), 1e-5f);
}

TEST_F(Effects, AParticlesBeamWithoutSetupOnlyMovesItsPoints) {
    engine::SceneObject& beams = Beams();
    auto& beam = *beams.FindChild("Particles")->GetComponent<hands::ParticlesBeamFX>();
    beam.SetStart({1, 0, 0});
    beam.SetEnd({1, 0, 4});
    // This start has no rotation and faces +z, so the end lands at 4 - 0.5 = 3.5 although no
    // particle setup is present.
    EXPECT_NEAR(glm::distance(beam.EndPoint().Transform().Position(), engine::Vec3(1, 0, 3.5f)), 0, 1e-5f);
}

TEST_F(Effects, TheLevelsCleanupTakesBackWhatIsStillOut) {
    engine::SceneObject::Create("Tracker", scene).AddComponent<levels::DynamicObjectsHandler>();
    // The tracker needs a frame to start before effects are handed out, or they would not be
    // counted.
    Frame();
    hands::ParticleFX& early = PoolingExt::Pool<hands::ParticleFX>(Sparks());
    hands::ParticleFX& late = PoolingExt::Pool<hands::ParticleFX>(Sparks());
    // With its countdown off, this effect is still out when the other has gone back, so the
    // cleanup has something to collect.
    late.SwitchDisappearState(false);
    EXPECT_EQ(levels::DynamicObjectsHandler::Instance()->TrackedCount(), 2);
    Frame(101);
    EXPECT_FALSE(early.IsCommissioned());
    EXPECT_EQ(levels::DynamicObjectsHandler::Instance()->TrackedCount(), 1) << "it went back on its own";
    data::Hub::Cleanup.Raise();
    EXPECT_FALSE(late.IsCommissioned());
    // Both are in the pool: one returned by its own countdown, the other by the cleanup event.
    EXPECT_EQ(Available(), 2);
}

// Every pooled effect the game uses is handed out playing and, if it is a beam, stretches between two points.
class AuthoredEffects : public ::testing::TestWithParam<std::string> {
protected:
    AuthoredEffects() { engine::Resources::SetRoot(test::ContentRoot()); }
    ~AuthoredEffects() override { engine::Resources::SetRoot(previousRoot); }
    // The initialiser runs before the constructor's body, so it records the root as it was before
    // SetRoot replaces it; the destructor puts that root back.
    std::filesystem::path previousRoot = engine::Resources::Root();
};

TEST_P(AuthoredEffects, IsHandedOutReady) {
    static const bool registered = [] {
        app::RegisterTypes();
        return true;
    }();
    (void)registered;
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Game");
    engine::SceneObject::Create("Poolers", scene).AddComponent<foundation::GenericPooler>();
    const auto& effect = engine::Resources::Load<engine::Template>("templates/fx/" + GetParam());
    // The ending of the file name decides which component the template must carry, so a new effect
    // has to follow the same naming to be tested as the right kind.
    if (GetParam().ends_with("_beam")) {
        auto& beam = PoolingExt::Pool<hands::BeamFX>(effect);
        beam.SetStart({0, 1, 0});
        beam.SetEnd({0, 1, 8});
        app.RunFrame(1.0f / 60.0f);
        // The same 0.5 pull-back holds for the authored beams: 8 - 0.5 = 7.5.
        EXPECT_NEAR(beam.EndPoint().Transform().Position().z, 7.5f, 1e-4f);
        beam.Decommission();
        EXPECT_FALSE(beam.Owner().ActiveSelf());
    } else if (GetParam().ends_with("_coin")) {
        auto& coin = PoolingExt::Pool<hands::FlightCoin>(effect);
        EXPECT_TRUE(coin.Owner().ActiveSelf());
        coin.Decommission();
        EXPECT_FALSE(coin.Owner().ActiveSelf());
    } else {
        auto& fx = PoolingExt::Pool<hands::ParticleFX>(effect);
        EXPECT_TRUE(fx.IsPlaying());
        EXPECT_FALSE(fx.ParticleSystems().empty());
        app.RunFrame(1.0f / 60.0f);
        // A lifetime of 0 would give the effect no time to be seen before it goes back.
        EXPECT_GT(fx.LifeTime(), 0);
    }
}

// Runs while the test program sets up its tests, so a template added to the folder gets a test
// without any change here. The stem serves as both template name and test name, so it may hold
// only letters, digits and underscores, and no two files may share one.
std::vector<std::string> AuthoredEffectNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(test::ContentRoot() / "templates/fx"))
        names.push_back(entry.path().stem().string());
    // A directory is listed in no fixed order; sorting keeps the order of the tests the same from
    // run to run.
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Templates, AuthoredEffects, ::testing::ValuesIn(AuthoredEffectNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
