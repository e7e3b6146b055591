/*
 * Checks audio emitters against an AudioSystem directly, without scene or app. Loopback tests
 * render the mix into memory and measure its level, while silent ones look only at play state and
 * time. Two clocks are involved: Update moves the emitters' time and hands out voices, and
 * RenderMix produces sound without moving that time. Most tests therefore call Update, with 0
 * seconds when no time should pass, before they listen.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_system.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A mono sine with an amplitude of 0.5. Its root-mean-square level is about 0.35, so the tests
// take more than 0.1 as sounding and less than 0.0001 as silence.
std::shared_ptr<engine::AudioClip> Tone(float seconds, float hz = 440.0f, int rate = 48000) {
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / rate);
    return engine::AudioClip::FromFloat("tone", samples, 1, rate);
}

struct Levels {
    float left = 0.0f;
    float right = 0.0f;
    // The root mean square over both channels, not their sum: 0.3 and 0 give about 0.21.
    float Both() const { return std::sqrt((left * left + right * right) / 2.0f); }
};

/// Reads the loopback mix of one system.
class LoopbackMix : public testing::Test {
protected:
    void SetUp() override {
        // The system may come up with a different output than the one asked for, and then there is
        // no mix to read.
        if (audio.Output() != engine::AudioOutput::Loopback) GTEST_SKIP() << "no loopback mixer";
    }

    /// Root-mean-square level of each channel over the next `seconds` of the mix, after `settle` seconds unheard.
    Levels Listen(float seconds = 0.05f, float settle = 0.01f) {
        // Rendered and thrown away, so that the measurement leaves out the moment of the change.
        // The factor 2 is for the interleaved channels: 0.01 s at a mix rate of 48000 is 480
        // frames, or 960 floats.
        std::vector<float> skip(static_cast<size_t>(settle * audio.MixRate()) * 2);
        audio.RenderMix(skip);
        std::vector<float> mix(static_cast<size_t>(seconds * audio.MixRate()) * 2);
        audio.RenderMix(mix);
        double left = 0.0, right = 0.0;
        // Even places hold the left channel and odd ones the right. The sums are doubles, so
        // thousands of small squares add up without losing precision.
        for (size_t i = 0; i + 1 < mix.size(); i += 2) left += mix[i] * mix[i], right += mix[i + 1] * mix[i + 1];
        const double frames = static_cast<double>(mix.size() / 2);
        return {static_cast<float>(std::sqrt(left / frames)), static_cast<float>(std::sqrt(right / frames))};
    }

    engine::AudioSystem audio{{.output = engine::AudioOutput::Loopback}};
};

TEST_F(LoopbackMix, APlayingClipSoundsUntilStopped) {
    engine::AudioEmitter source(audio);
    source.SetClip(Tone(1.0f));
    EXPECT_LT(Listen().Both(), 1e-4f);
    source.Play();
    // No time passes, but the playing source gets its voice here and stops being virtual.
    audio.Update(0.0f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.IsVirtual());
    EXPECT_GT(Listen().Both(), 0.1f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(Listen().Both(), 1e-4f);
}

TEST_F(LoopbackMix, PitchZeroHoldsASourceSilentWhilePlaying) {
    engine::AudioEmitter source(audio);
    source.SetClip(Tone(0.5f));
    source.SetPitch(0.0f);
    source.Play();
    // One second of updates, twice the clip's length, so a source that ignored its pitch would
    // have ended.
    for (int frame = 0; frame < 60; ++frame) audio.Update(1.0f / 60.0f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.TimeSamples(), 0);
    EXPECT_LT(Listen().Both(), 1e-4f);
    source.SetPitch(1.0f);
    audio.Update(0.1f);
    EXPECT_GT(Listen().Both(), 0.1f);
    // Only the 0.1 s from Update count; the mix rendered by Listen in between leaves the time
    // alone.
    EXPECT_NEAR(source.Time(), 0.1f, 1e-4f);
}

TEST_F(LoopbackMix, ListenerPauseHoldsTimeWhileListenerVolumeDoesNot) {
    engine::AudioEmitter music(audio);
    engine::AudioEmitter click(audio);
    music.SetClip(Tone(2.0f));
    click.SetClip(Tone(2.0f, 880.0f));
    click.SetIgnoreListenerPause(true);
    music.Play();
    click.Play();
    // Uses up the starting frame, which adds no play time, so the half seconds below count in
    // full.
    audio.Update(0.0f);

    audio.SetPaused(true);
    audio.Update(0.5f);
    // A paused listener leaves the source playing in name, but its time stands still and it gives
    // up its voice. The click opted out and goes on.
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.Time(), 0.0f);
    EXPECT_FLOAT_EQ(click.Time(), 0.5f);
    EXPECT_TRUE(music.IsVirtual());
    EXPECT_FALSE(click.IsVirtual());

    audio.SetPaused(false);
    audio.SetListenerVolume(0.0f);
    audio.Update(0.5f);
    // Muting by volume does not stop the clock: the music moves from 0 to 0.5 s unheard.
    EXPECT_FLOAT_EQ(music.Time(), 0.5f);
    EXPECT_LT(Listen().Both(), 1e-4f);
    audio.SetListenerVolume(1.0f);
    audio.Update(0.0f);
    EXPECT_GT(Listen().Both(), 0.1f);
}

TEST_F(LoopbackMix, MixerGroupsScaleTheirSources) {
    engine::AudioMixerGroup& sound = audio.AddGroup("Sound");
    engine::AudioMixerGroup& effects = audio.AddGroup("Effects", &sound);
    EXPECT_EQ(audio.FindGroup("Effects"), &effects);
    // Group names are unique; a second one is refused, not merged.
    EXPECT_THROW(audio.AddGroup("Sound"), std::invalid_argument);

    engine::AudioEmitter source(audio);
    source.SetClip(Tone(2.0f));
    source.SetOutputGroup(&effects);
    source.Play();
    audio.Update(0.0f);
    const float full = Listen().Both();
    // Set on the parent group, while the source plays into the child, so the halved level shows
    // that volumes multiply down the chain.
    sound.SetVolume(0.5f);
    audio.Update(0.0f);
    EXPECT_NEAR(Listen().Both() / full, 0.5f, 0.03f);
    sound.SetMuted(true);
    audio.Update(0.0f);
    EXPECT_LT(Listen().Both(), 1e-4f);
    // Muting a group silences the source without ending it.
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(LoopbackMix, SpatialBlendPansAndAttenuates) {
    engine::AudioEmitter source(audio);
    source.SetClip(Tone(2.0f));
    source.SetPosition({3.0f, 0.0f, 0.0f});  // to the listener's right
    source.Play();
    audio.Update(0.0f);
    const Levels flat = Listen();
    // The spatial blend has not been set yet, so the position has no effect and both channels are
    // equal.
    EXPECT_NEAR(flat.left, flat.right, 1e-3f);

    source.SetSpatialBlend(1.0f);
    audio.Update(0.0f);
    // Waits longer than the default before measuring, to give the new panning time to take hold.
    const Levels placed = Listen(0.05f, 0.05f);
    EXPECT_GT(placed.right, 2.0f * placed.left);
    EXPECT_LT(placed.Both(), flat.Both() * 0.6f);

    // Turned round, the listener hears it on the left.
    audio.SetListenerPose({}, glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    audio.Update(0.0f);
    const Levels turned = Listen(0.05f, 0.05f);
    EXPECT_GT(turned.left, 2.0f * turned.right);
}

TEST_F(LoopbackMix, TheMostImportantSourcesGetTheVoices) {
    // A second system of its own with a single voice, so two playing sources have to compete for
    // it.
    engine::AudioSystem narrow({.output = engine::AudioOutput::Loopback, .maxVoices = 1});
    ASSERT_EQ(narrow.VoiceCount(), 1);
    engine::AudioEmitter ambient(narrow);
    engine::AudioEmitter alarm(narrow);
    ambient.SetClip(Tone(2.0f));
    alarm.SetClip(Tone(2.0f));
    alarm.SetPriority(10);
    ambient.Play();
    alarm.Play();
    narrow.Update(0.0f);
    // The ambient source started first, yet the alarm with its priority of 10 takes the only
    // voice.
    EXPECT_TRUE(ambient.IsVirtual());
    EXPECT_FALSE(alarm.IsVirtual());
    narrow.Update(0.25f);
    EXPECT_FLOAT_EQ(ambient.Time(), 0.25f);  // a virtual source keeps time
    alarm.Stop();
    // Voices are shared out anew in Update, so the freed one reaches the ambient source here.
    narrow.Update(0.0f);
    EXPECT_FALSE(ambient.IsVirtual());
}

TEST(AudioEmitter, AClipEndsOnTimeWithNoOutput) {
    engine::AudioSystem audio({.output = engine::AudioOutput::Silent});
    ASSERT_EQ(audio.Output(), engine::AudioOutput::Silent);
    engine::AudioEmitter once(audio);
    engine::AudioEmitter looped(audio);
    engine::AudioEmitter late(audio);
    const auto clip = Tone(0.5f);
    for (engine::AudioEmitter* source : {&once, &looped, &late}) source->SetClip(clip);
    looped.SetLoop(true);
    // Half of 24000 samples, which leaves 0.25 s to play.
    late.SetTimeSamples(clip->SampleCount() / 2);  // starts half way in
    once.Play();
    looped.Play();
    late.Play();
    audio.Update(0.1f);  // the frame in which they were started costs them nothing

    for (int frame = 1; frame <= 6; ++frame) {
        audio.Update(0.1f);
        const float elapsed = 0.1f * static_cast<float>(frame);
        // The small margin absorbs float rounding: after the fifth frame the elapsed time is meant
        // to be exactly 0.5, and the source must count as ended.
        EXPECT_EQ(once.IsPlaying(), elapsed < 0.5f - 1e-4f) << elapsed;
        EXPECT_EQ(late.IsPlaying(), elapsed < 0.25f - 1e-4f) << elapsed;
        EXPECT_TRUE(looped.IsPlaying());
        EXPECT_TRUE(once.IsVirtual());
    }
    // A clip that ran out is rewound to its start.
    EXPECT_EQ(once.TimeSamples(), 0);
    // After 0.6 s a 0.5 s loop is 0.1 s into its second round.
    EXPECT_NEAR(looped.Time(), 0.1f, 1e-3f);
}

TEST(AudioEmitter, PlayRestartsAndUnPauseResumes) {
    engine::AudioSystem audio({.output = engine::AudioOutput::Silent});
    engine::AudioEmitter source(audio);
    source.SetClip(Tone(1.0f));
    source.Play();
    audio.Update(0.0f);
    audio.Update(0.3f);
    source.Pause();
    audio.Update(0.3f);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.3f, 1e-4f);
    source.UnPause();
    // Resuming has a starting frame too, so a zero step goes first and the next 0.2 s bring 0.3 to
    // 0.5.
    audio.Update(0.0f);
    audio.Update(0.2f);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-4f);
    // Calling Play on a source that is already playing starts it over at once, without waiting for
    // Update.
    source.Play();
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

TEST(AudioEmitter, OutlivingItsSystemIsHarmless) {
    auto audio = std::make_unique<engine::AudioSystem>(engine::AudioSettings{.output = engine::AudioOutput::Loopback});
    engine::AudioEmitter source(*audio);
    source.SetClip(Tone(0.2f));
    source.Play();
    audio->Update(0.0f);
    // Destroys the system while the emitter still plays, so Stop and Play must cope without it;
    // the source can then only be virtual.
    audio.reset();
    source.Stop();
    source.Play();
    EXPECT_TRUE(source.IsVirtual());
}

}  // namespace
