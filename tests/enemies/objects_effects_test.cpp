/*
 * Checks three scene effects against small templates written for each test: particles pulled to a
 * target, the finish show, and the camera shake. Make turns JSON into a live object and runs one
 * frame; Frame then counts time in steps of 0.02 s. The last two effects are set off by Hub
 * events, whose handlers can outlive a test unless they are removed or their owner is destroyed.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "data/hub.h"
#include "enemies/objects/scene_effects.h"
#include "engine/app.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween_animation.h"
#include "support/content_folder.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace {

// Particles that neither move nor die by themselves, so that only the pull moves them.
constexpr const char* kStill = R"({"type": "ParticleSystem", "material": "models/materials/glow", "playOnEnable": false,
  "settings": {"rateOverTime": 0, "startSpeed": {"min": 0, "max": 0}, "gravity": 0,
               "startLifetime": {"min": 100, "max": 100}}})";

/// `json` with its one "STILL" standing for the still particle system.
std::string WithStill(std::string json) {
    // Replaces the first occurrence of the five letters only. Without the marker find returns npos
    // and replace throws, so a template must contain it.
    json.replace(json.find("STILL"), 5, kStill);
    return json;
}

class SceneEffects : public ::testing::Test {
protected:
    SceneEffects() {
        static const bool registered = [] {
            app::RegisterTypes();
            return true;
        }();
        (void)registered;
        // The still particle system names this material, so it has to be in the content folder
        // before a template using it is loaded.
        content.Write("models/materials/glow.json", R"({"shader": "unlit", "blend": "additive"})");
    }
    // Writes the template, instantiates it and runs a frame, so callers get an object that has
    // already been through one update. The scene object belongs to the engine, and only a
    // reference is returned.
    engine::SceneObject& Make(const std::string& name, const std::string& json) {
        content.Write("templates/" + name + ".json", json);
        engine::SceneObject& made = engine::Instantiate(engine::Resources::Load<engine::Template>("templates/" + name));
        Frame();
        return made;
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) app.RunFrame(1.0f / 50.0f);
    }

    // The folder is declared first, so it exists before the app is built and is removed after the
    // app is gone.
    testing_support::ContentFolder content;
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Game");
};

TEST_F(SceneEffects, FlyingParticlesArePulledToTheTargetAndATimedPlayTellsItsListenersOnce) {
    engine::SceneObject& made = Make("fly", WithStill(R"({"name": "Fly", "components": [
        {"type": "ParticleFX", "disappear": false, "lifeTime": 10}, STILL,
        {"type": "FlyingToTargetParticlesFX", "target": "Target", "particlesFX": ".", "useDuration": true,
         "duration": 0.5, "speed": 5, "shiftOffset": [0, 1, 0]}],
      "children": [{"name": "Target", "position": [0, 0, 10]}]})"));
    auto& fly = *made.GetComponent<enemies::FlyingToTargetParticlesFX>();
    auto& system = *made.GetComponent<engine::ParticleSystem>();
    int heard = 0;
    fly.fxCompleted.Listen(this, [&] { ++heard; });

    fly.Play();
    EXPECT_TRUE(fly.IsPlaying());
    std::vector<engine::Particle> placed(2);
    placed[0].position = {0, 0, 0};
    // At 0.05 from the target's axis and level with it, this one is inside the 0.1 limit, while
    // the first starts ten units away.
    placed[1].position = {0.05f, 0, 10};
    for (engine::Particle& particle : placed) particle.remainingLifetime = particle.startLifetime = 100;
    system.SetParticles(placed);
    // The pull moves the first particle 5 * 0.02 = 0.1 of its ten units, so z becomes 1; the
    // offset of 1 a second adds 0.02 in y.
    Frame();
    // There is room for four although two were placed, so the returned count can reveal particles
    // that should not be there.
    std::vector<engine::Particle> now(4);
    ASSERT_EQ(system.GetParticles(now), 2u);
    // A tenth of the way in one 0.02 s frame at speed 5, plus the drift of that frame.
    EXPECT_NEAR(glm::distance(now[0].position, glm::vec3(0, 0.02f, 1)), 0, 1e-4f);
    EXPECT_EQ(now[1].position, placed[1].position) << "a particle within 0.1 of the target stays put";

    Frame(10);
    fly.Play();
    // That makes 1 + 10 + 12 = 23 frames, 0.46 s of the 0.5 s duration. Three more reach 0.52 s.
    // Had the second Play restarted the clock, only 0.3 s would have passed and nothing would be
    // heard.
    Frame(12);
    EXPECT_EQ(heard, 0);
    Frame(3);
    EXPECT_EQ(heard, 1) << "playing again while playing does not restart the clock";
    EXPECT_FALSE(fly.IsPlaying());

    fly.Play();
    // Forty frames are 0.8 s, enough for this play to end; the listener was dropped when the first
    // one completed.
    Frame(40);
    EXPECT_EQ(heard, 1) << "a listener of one play does not hear the next";
    EXPECT_FALSE(fly.IsPlaying());

    // A screen that hides the effect mid-play still waits for its end: the play must not hang as playing.
    fly.fxCompleted.Listen(this, [&] { ++heard; });
    fly.Play();
    Frame(5);
    made.SetActive(false);
    // Five frames ran before the object was switched off and 25 run after, 0.6 s in all, so the
    // clock must go on while it is inactive.
    Frame(25);
    EXPECT_EQ(heard, 2) << "a switched-off effect ends its play on time";
    EXPECT_FALSE(fly.IsPlaying());
    made.SetActive(true);
    fly.Play();
    EXPECT_TRUE(fly.IsPlaying()) << "and plays again";
}

TEST_F(SceneEffects, TheFinishShowStartsAtTheFinishAndItsParticlesFollowAfterTheDelay) {
    engine::SceneObject& made = Make("finish", WithStill(R"({"name": "Finish", "components": [
        {"type": "FinishAnimation", "_animator": "Cheerer", "_character": "Cheerer", "_camera": "Camera",
         "_particlesDelay": 0.3, "_particles": ["Confetti"]}],
      "children": [{"name": "Cheerer", "components": [{"type": "Animator"}]},
                   {"name": "Camera", "components": [{"type": "VirtualCamera"}]},
                   {"name": "Confetti", "components": [STILL]}]})"));
    engine::SceneObject& cheerer = *made.FindChild("Cheerer");
    engine::SceneObject& camera = *made.FindChild("Camera");
    auto& confetti = *made.FindChild("Confetti")->GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(cheerer.ActiveSelf()) << "hidden until the finish";
    EXPECT_FALSE(camera.ActiveSelf());

    // Starts as true so that the check below also fails if the event is never raised.
    bool confettiAtStart = true;
    data::Hub::FinishAnimationStarted.Listen(this, [&] { confettiAtStart = confetti.IsPlaying(); });
    data::Hub::PlayFinishAnimation.Raise();
    EXPECT_FALSE(confettiAtStart) << "the start is told before the particles play";
    EXPECT_TRUE(cheerer.ActiveSelf());
    EXPECT_TRUE(camera.ActiveSelf());
    // Thirteen frames are 0.26 s, short of the 0.3 s delay; three more make 0.32 s.
    Frame(13);
    EXPECT_FALSE(confetti.IsPlaying());
    Frame(3);
    EXPECT_TRUE(confetti.IsPlaying());
    // The handler refers to locals of this test and the Hub outlives them, so it must be removed
    // before they go out of scope.
    data::Hub::FinishAnimationStarted.RemoveAll(this);
}

TEST_F(SceneEffects, TheCameraShakesWhenARopeHandSmashesAndStopsListeningWhenGone) {
    engine::SceneObject& made = Make("shake", R"({"name": "Rig", "components": [
        {"type": "TweenAnimation", "kind": "ShakePosition", "end": [0.22, 0.18, 0], "duration": 0.3, "vibrato": 14,
         "autoPlay": false},
        {"type": "CameraShakeFX", "shakeAnim": "."}]})");
    auto& shake = *made.GetComponent<engine::TweenAnimation>();
    EXPECT_FALSE(shake.IsPlaying());
    data::Hub::CameraShake.Raise();
    EXPECT_TRUE(shake.IsPlaying());
    // The shake lasts 0.3 s, which is 15 frames; 25 leave a margin.
    Frame(25);
    EXPECT_FALSE(shake.IsPlaying());
    engine::Destroy(&made);
    Frame();
    // This holds only if nothing else in the process listens to the event, so a handler left
    // behind by another test would fail it too.
    EXPECT_FALSE(data::Hub::CameraShake.HasHandlers());
}

}  // namespace
