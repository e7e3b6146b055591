/*
 * Covers the scene side of audio: sources and the listener as components, driven by the app's
 * frames through one system installed for the whole process. SetUp replaces that system for each
 * test, and Listen reads its loopback mix. Sound and play time move on only when a frame is run,
 * so changes to objects or the listener are followed by RunFrame before the mix is measured.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Mono at 48000 samples a second, with an amplitude of 0.5, or a level of about 0.35 when heard in
// full.
std::shared_ptr<engine::AudioClip> Tone(float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 48000));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / 48000.0f);
    return engine::AudioClip::FromFloat("tone", samples, 1, 48000);
}

class SceneAudio : public testing::Test {
protected:
    void SetUp() override {
        // Audio takes ownership of the new system. The app and the scene are members and so exist
        // already at this point.
        engine::Audio::Install(
            std::make_unique<engine::AudioSystem>(engine::AudioSettings{.output = engine::AudioOutput::Loopback}));
        if (engine::Audio::System().Output() != engine::AudioOutput::Loopback) GTEST_SKIP() << "no loopback mixer";
    }

    /// Left and right levels (root mean square) of the next 50 ms of the mix.
    std::pair<float, float> Listen() {
        // Holds 2400 stereo frames, which is 50 ms at 48000.
        std::vector<float> mix(4800);
        engine::Audio::System().RenderMix(mix);
        // The second call overwrites the first, so the 50 ms after a change are dropped and only
        // the next 50 ms are measured.
        engine::Audio::System().RenderMix(mix);
        double left = 0.0, right = 0.0;
        for (size_t i = 0; i < mix.size(); i += 2) left += mix[i] * mix[i], right += mix[i + 1] * mix[i + 1];
        return {static_cast<float>(std::sqrt(left / 2400)), static_cast<float>(std::sqrt(right / 2400))};
    }

    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Test");
};

TEST_F(SceneAudio, SourcesSoundFromTheirObjectAndStopWithIt) {
    engine::SceneObject& ears = engine::SceneObject::Create("Ears", scene);
    ears.AddComponent<engine::AudioListener>();
    engine::SceneObject& speaker = engine::SceneObject::Create("Speaker", scene);
    // Four units to the left of the listener, which stays at the origin.
    speaker.Transform().SetPosition({-4.0f, 0.0f, 0.0f});
    auto& source = speaker.AddComponent<engine::AudioSource>();
    source.SetClip(Tone(2.0f));
    source.SetSpatialBlend(1.0f);
    source.Play();
    app.RunFrame(0.02f);
    const auto [left, right] = Listen();
    EXPECT_GT(left, 2.0f * right);

    speaker.SetActive(false);
    // Deactivating the object stops its source at once, before another frame runs.
    EXPECT_FALSE(source.IsPlaying());
    app.RunFrame(0.02f);
    EXPECT_LT(Listen().first, 1e-4f);

    // Set while the object is inactive, so it is the activation on the next line that starts
    // playback.
    source.SetPlayOnEnable(true);
    speaker.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SceneAudio, SoundsKeepTimeWhileTheGameIsFrozen) {
    auto& source = engine::SceneObject::Create("Speaker", scene).AddComponent<engine::AudioSource>();
    source.SetClip(Tone(0.3f));
    source.Play();
    engine::Time::SetScale(0.0f);
    // The frame in which the source starts does not count towards its time.
    app.RunFrame(0.1f);
    for (int frame = 0; frame < 3; ++frame) {
        // Checked ahead of each frame: the source still plays at 0, 0.1 and 0.2 s, and the third
        // frame brings it to the clip's 0.3 s. With the time scale at 0, only unscaled time can
        // get it there.
        EXPECT_TRUE(source.IsPlaying()) << frame;
        app.RunFrame(0.1f);
    }
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SceneAudio, TheListenersPauseAndVolumeAreSeparate) {
    auto& source = engine::SceneObject::Create("Speaker", scene).AddComponent<engine::AudioSource>();
    source.SetClip(Tone(2.0f));
    source.Play();
    app.RunFrame(0.05f);
    engine::AudioListener::SetVolume(0.0f);
    EXPECT_FALSE(engine::AudioListener::Paused());
    app.RunFrame(0.05f);
    EXPECT_LT(Listen().first, 1e-4f);
    // Of the two frames run so far the first was the starting one, so 0.05 s have been played, and
    // at zero volume.
    EXPECT_NEAR(source.Time(), 0.05f, 1e-4f);
    engine::AudioListener::SetVolume(1.0f);
    engine::AudioListener::SetPaused(true);
    app.RunFrame(0.05f);
    // The pause holds the time at the same value and leaves the volume at 1.
    EXPECT_NEAR(source.Time(), 0.05f, 1e-4f);
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
}

}  // namespace
