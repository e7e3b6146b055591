/*
 * Checks the synthesiser that turns JSON recipes into 16-bit clips, and the WAV files such clips
 * are saved to. Peak and SeamRatio reduce a clip to one number each, so loudness and loop joins
 * can be tested without stored reference sounds. The remaining tests cover the length of tunes,
 * the wording of recipe errors and a round trip through a file on disk.
 */
#include <gtest/gtest.h>

#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using engine::SynthesiseSound;

int Peak(const engine::AudioClip& clip) {
    int peak = 0;
    // Widened to int because the magnitude of the lowest sample, 32768, does not fit in 16 bits.
    for (const int16_t sample : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

/// The jump from the last sample back to the first, against the largest jump between neighbours near the seam.
float SeamRatio(const engine::AudioClip& clip) {
    const auto samples = clip.Samples();
    const size_t n = samples.size();
    // Indexes wrap at n, so the pair n - 1 and n means the last sample and the first.
    auto step = [&](size_t a, size_t b) { return std::abs(samples[a % n] - samples[b % n]); };
    // Starts at 1 to keep the division below away from zero when the samples near the seam are all
    // equal.
    int nearby = 1;
    // Looks at 63 steps on each side of the seam, so the clip must have at least 64 samples.
    for (size_t i = 1; i < 64; ++i) nearby = std::max({nearby, step(i - 1, i), step(n - i - 1, n - i)});
    return static_cast<float>(step(n - 1, n)) / static_cast<float>(nearby);
}

TEST(SoundSynth, ShapesAndNormalisesBelowFullScale) {
    const auto clip = SynthesiseSound(R"({"length": 0.25, "peak": -6,
        "layers": [{"wave": "square", "freq": [880, 220], "gain": 9},
                   {"wave": "noise", "start": 0.1, "length": 0.05, "filter": {"type": "lowpass", "cutoff": 800}}]})",
                                      "test");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 44100);
    // 0.25 s at 44100 samples a second.
    EXPECT_EQ(clip->SampleCount(), 11025);
    // -6 dB is a factor of about 0.501, or 16422, against 16383 for the plain half; the tolerance
    // of 40 just covers the gap.
    EXPECT_NEAR(Peak(*clip), 32767 / 2, 40);  // -6 dB, however loud the layers were
    EXPECT_EQ(clip->Samples().front(), 0);    // a one-shot starts and ends at silence
    EXPECT_EQ(clip->Samples().back(), 0);

    // The same recipe once more, noise layer included: the noise has to be repeatable, or the
    // sample by sample comparison would fail.
    const auto again = SynthesiseSound(R"({"length": 0.25, "peak": -6,
        "layers": [{"wave": "square", "freq": [880, 220], "gain": 9},
                   {"wave": "noise", "start": 0.1, "length": 0.05, "filter": {"type": "lowpass", "cutoff": 800}}]})",
                                       "test");
    EXPECT_TRUE(std::ranges::equal(clip->Samples(), again->Samples()));
}

TEST(SoundSynth, LoopsJoinWithoutAClick) {
    // The first recipe does not close by itself: 97 Hz over 1.3 s makes 126.1 cycles and 311 Hz
    // makes 404.3, so the join has to be smoothed by the synthesiser.
    const char* recipes[] = {
        R"({"length": 1.3, "loop": true, "layers": [
            {"wave": "saw", "freq": 97, "filter": {"type": "lowpass", "cutoff": 1200}, "tremolo": {"rate": 3.3}},
            {"wave": "sine", "freq": 311, "vibrato": {"rate": 5.1, "depth": 0.5}}]})",
        // A tune whose last note rings on past the loop's end.
        R"({"loop": true, "sequence": {"tempo": 100, "voices": [
            {"instrument": {"wave": "triangle", "envelope": {"attack": 0.01, "release": 0.4}},
             "notes": "C4:1 E4:1 G4+C5:2"}]}})",
    };
    for (const char* recipe : recipes) {
        const auto clip = SynthesiseSound(recipe, "loop");
        // A ratio near 1 means the jump across the seam is no larger than ordinary steps beside
        // it; a click would stand out far above 1.2.
        EXPECT_LT(SeamRatio(*clip), 1.2f) << recipe;
        EXPECT_LT(Peak(*clip), 32767);
    }
}

TEST(SoundSynth, ATuneLastsItsBeats) {
    // At 120 beats a minute a beat lasts 0.5 s. The note, the rest and the chord take 1 + 2 + 1
    // beats, so 2 s; notes joined by a plus sound together and count once. A release of 0 leaves
    // no tail to lengthen the clip.
    const auto clip = SynthesiseSound(R"({"sequence": {"tempo": 120, "voices": [
        {"instrument": {"wave": "sine", "envelope": {"release": 0}}, "notes": "A4:1 r:2 Bb3+D4:1"}]}})",
                                      "tune");
    EXPECT_NEAR(clip->Length(), 2.0f, 1e-3f);
}

TEST(SoundSynth, ErrorsNameTheRecipeAndTheField) {
    // Each recipe is paired with a part of the message it must cause. The last one is cut off in
    // mid JSON, so only the prefix is expected there and not the parser's own words.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"length": 1, "layers": [{"wave": "sine", "freq": 440, "volume": 1}]})", "layers[0].volume: unknown field"},
        {R"({"length": 1, "layers": [{"wave": "organ", "freq": 440}]})", "layers[0].wave: unknown wave 'organ'"},
        {R"({"length": 1, "layers": [{"wave": "sine"}]})", "layers[0].freq: missing"},
        {R"({"length": 1, "layers": [{"wave": "sine", "freq": 440, "filter": {"type": "lowpass"}}]})",
         "layers[0].filter.cutoff: missing"},
        {R"({"length": 1, "peak": 0, "layers": [{"wave": "sine", "freq": 440}]})", "peak: 0 is outside"},
        {R"({"sequence": {"voices": [{"instrument": {"wave": "sine"}, "notes": "H4:1"}]}})",
         "sequence.voices[0].notes: bad note 'H4'"},
        {R"({"length": 1})", "no layers and no sequence"},
        {R"({"length": 1, "layers": [{"wave": "sine", "freq": 440, "gain": 0}]})", "only silence"},
        {R"({"length": 1, "layers": [)", "test.json: "},
    };
    for (const auto& [recipe, expected] : cases) {
        try {
            SynthesiseSound(recipe, "test.json");
            ADD_FAILURE() << "accepted " << recipe;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
            // Searching backwards from position 0 can match only at the very start, so this
            // demands that the message begins with the recipe's name.
            EXPECT_EQ(std::string(error.what()).rfind("test.json: ", 0), 0u) << error.what();
        }
    }
}

TEST(AudioClip, WavFilesRoundTrip) {
    const auto clip = SynthesiseSound(R"({"length": 0.1, "layers": [{"wave": "sine", "freq": 500}]})", "tone");
    const auto path = (std::filesystem::temp_directory_path() / "longarm-clip-test.wav").string();
    clip->SaveWav(path);
    const auto loaded = engine::AudioClip::LoadWav(path);
    EXPECT_EQ(loaded->Frequency(), clip->Frequency());
    // Samples come back bit for bit, since saving and loading both keep 16-bit values.
    EXPECT_TRUE(std::ranges::equal(loaded->Samples(), clip->Samples()));

    std::FILE* file = std::fopen(path.c_str(), "wb");
    // Reuses the path, replacing the good file with one that has the RIFF and WAVE marks in place
    // but no usable chunk after them. A loader that checked only the marks would accept it.
    std::fputs("RIFF....WAVEjunk", file);
    std::fclose(file);
    EXPECT_THROW(
        {
            try {
                engine::AudioClip::LoadWav(path);
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
                // Thrown on after the message has been checked, so that the surrounding
                // EXPECT_THROW still sees it.
                throw;
            }
        },
        std::runtime_error);
    std::filesystem::remove(path);
}

}  // namespace
