/*
 * Builds clips from float or 16-bit samples and moves them to and from WAV files. Every factory
 * ends in FromPcm16, which checks the shape before the private constructor runs, so a clip has 1
 * or 2 channels, a positive rate and whole frames; the accessors divide by those values without
 * checking. The reader walks the chunks by their sizes, while the writer emits one fixed 44-byte
 * header and then the samples.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {
namespace {

// Starts at 1, so no clip gets 0, the member's default. Atomic, so clips made on different threads
// still get different ids.
std::atomic<uint64_t> nextClipId{1};

// The channel count is checked before it is used as a divisor. Seven stereo samples fail (7 % 2 =
// 1); an empty list passes.
void CheckShape(const std::string& name, size_t sampleCount, int channels, int frequency) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument(fmt::format("clip '{}': {} channels, expected 1 or 2", name, channels));
    if (frequency <= 0) throw std::invalid_argument(fmt::format("clip '{}': frequency {} Hz", name, frequency));
    if (sampleCount % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument(fmt::format("clip '{}': {} samples do not make whole frames", name, sampleCount));
}

// Assembled from bytes, so neither the host's byte order nor alignment matters. The top byte is
// widened to unsigned first, because shifting a promoted int by 24 could reach the sign bit.
uint32_t ReadU32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t ReadU16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Low byte first: 44100 (0xAC44) goes out as 44 AC 00 00.
void PutU32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void PutU16(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _channels(channels),
      _frequency(frequency),
      _id(nextClipId.fetch_add(1)) {}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::span<const float> samples, int channels,
                                                int frequency) {
    CheckShape(name, samples.size(), channels, frequency);
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const float clamped = std::fmax(-1.0f, std::fmin(1.0f, samples[i]));
        // The factor 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767, so
        // -32768 does not occur here.
        pcm[i] = static_cast<int16_t>(std::lrint(clamped * 32767.0f));
    }
    return FromPcm16(std::move(name), std::move(pcm), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, std::vector<int16_t> samples, int channels,
                                                int frequency) {
    CheckShape(name, samples.size(), channels, frequency);
    // std::make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(fmt::format("{}: cannot open", path));
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error(fmt::format("{}: not a RIFF WAVE file", path));

    int channels = 0;
    int frequency = 0;
    int bits = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    // The loop condition guarantees a readable 8-byte chunk header; fewer than 8 bytes left at the
    // end are ignored.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const size_t size = ReadU32(chunk + 4);
        // Every read of a chunk's body below relies on this bound.
        if (at + 8 + size > bytes.size())
            throw std::runtime_error(fmt::format("{}: chunk at byte {} runs past the end", path, at));
        // The furthest field read is the bit depth, at body bytes 14 and 15, so 16 bytes are
        // enough. Longer chunks are accepted and the rest skipped.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (ReadU16(chunk + 8) != 1)
                throw std::runtime_error(fmt::format("{}: format {} is not PCM", path, ReadU16(chunk + 8)));
            channels = ReadU16(chunk + 10);
            frequency = static_cast<int>(ReadU32(chunk + 12));
            bits = ReadU16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size;
        }
        // Chunks are padded to an even length that their size leaves out: a 5-byte body moves on
        // by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (channels == 0) throw std::runtime_error(fmt::format("{}: no fmt chunk", path));
    if (data == nullptr) throw std::runtime_error(fmt::format("{}: no data chunk", path));
    if (bits != 16) throw std::runtime_error(fmt::format("{}: {}-bit samples, expected 16", path, bits));

    // An odd last byte is dropped by the division.
    std::vector<int16_t> samples(dataSize / 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(ReadU16(data + 2 * i));
    // A bad shape is rethrown as std::runtime_error, so callers see one exception type for a bad
    // file.
    try {
        return FromPcm16(path, std::move(samples), channels, frequency);
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(fmt::format("{}: {}", path, error.what()));
    }
}

void AudioClip::SaveWav(const std::string& path) const {
    const uint32_t dataBytes = static_cast<uint32_t>(_samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, static_cast<uint16_t>(_channels));
    PutU32(out, static_cast<uint32_t>(_frequency));
    // Bytes a second, then bytes a frame: 44100 Hz stereo gives 176400 and 4.
    PutU32(out, static_cast<uint32_t>(_frequency * _channels * 2));
    PutU16(out, static_cast<uint16_t>(_channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const int16_t sample : _samples) PutU16(out, static_cast<uint16_t>(sample));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // Closing flushes, so the one test below catches a failed open, write or flush.
    file.close();
    if (!file) throw std::runtime_error(fmt::format("{}: cannot write", path));
}

}  // namespace engine
