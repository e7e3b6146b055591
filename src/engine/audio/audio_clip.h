#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A sound held in memory as 16-bit PCM, mono or interleaved stereo. Shared by identity between sources.
class AudioClip final {
public:
    /// Quantises `samples` (interleaved, -1..1, clamped) to 16 bits. Throws std::invalid_argument on a channel count
    /// other than 1 or 2, a rate of 0, or a sample count that is not a whole number of frames.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, std::span<const float> samples, int channels,
                                                int frequency);
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::vector<int16_t> samples, int channels,
                                                int frequency);
    /// Reads a 16-bit PCM WAV file. Throws std::runtime_error naming the file and what is wrong with it.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

    /// Writes the clip as a 16-bit PCM WAV file. Throws std::runtime_error naming the file on failure.
    void SaveWav(const std::string& path) const;

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    /// Frames a second.
    int Frequency() const { return _frequency; }
    /// Frames (one sample for each channel).
    int SampleCount() const { return static_cast<int>(_samples.size()) / _channels; }
    /// Seconds.
    float Length() const { return static_cast<float>(SampleCount()) / static_cast<float>(_frequency); }
    /// Interleaved samples.
    std::span<const int16_t> Samples() const { return _samples; }
    /// Never reused within a run, so it can key caches that outlive the clip.
    uint64_t Id() const { return _id; }

private:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);

    std::string _name;
    std::vector<int16_t> _samples;
    int _channels = 1;
    int _frequency = 44100;
    uint64_t _id = 0;
};

}  // namespace engine
