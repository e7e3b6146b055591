/*
 * Shares a limited set of OpenAL voices among any number of emitters. Construction opens a sound
 * card, a loopback mixer or neither; with neither, playheads still advance and clips still end.
 * Update advances the playheads, drops the buffers of dead clips, then gives voices to the sources
 * that should sound, most important first. An emitter's _voice index and the voice's owner pointer
 * mirror each other: StartVoice sets both and ReleaseVoice clears both. OpenAL's current context
 * is shared state, so MakeCurrent comes before the work on voices and buffers.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_emitter.h"
#include "engine/core/log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

const char* OutputName(AudioOutput output) {
    switch (output) {
        case AudioOutput::Auto: return "auto";
        case AudioOutput::Device: return "sound card";
        case AudioOutput::Loopback: return "loopback";
        case AudioOutput::Silent: return "silent";
    }
    return "?";
}

/// Runs `open` with the standard error stream sent to /dev/null: the sound libraries report a missing card there,
/// line after line, and a machine without one is normal for us.
template <class Open>
auto WithoutStandardError(Open open) {
    // Text buffered earlier must leave before the descriptor is swapped, and the second flush
    // sends what `open` wrote to /dev/null before it is swapped back. The descriptor belongs to
    // the whole process, so other threads' error output is lost meanwhile too.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    // Redirects only when a saved copy exists, as there would be no way back without it.
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    auto result = open();
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0) close(null);
    return result;
}

// One OpenAL source, passed from emitter to emitter. The owner is null while the voice is free.
struct Voice {
    ALuint source = 0;
    AudioEmitter* owner = nullptr;
};

// The sound data uploaded for one clip. The weak pointer lets the clip die while cached, and its
// expiry marks the buffer for deletion.
struct ClipBuffer {
    ALuint buffer = 0;
    std::weak_ptr<const AudioClip> clip;
};

/// Our world is +X right, +Y up, +Z forward; the mixer's listener looks down -Z.
glm::vec3 ToMixerSpace(glm::vec3 v) {
    // A source straight ahead, (0, 0, 1), becomes (0, 0, -1).
    return {v.x, v.y, -v.z};
}

}  // namespace

struct AudioSystem::Impl {
    AudioSettings settings;
    AudioOutput output = AudioOutput::Silent;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<Voice> voices;
    std::unordered_map<uint64_t, ClipBuffer> buffers;
    // Borrowed pointers: each emitter adds itself when constructed and takes itself out when
    // destroyed.
    std::vector<AudioEmitter*> sources;  ///< In creation order.
    uint64_t nextSerial = 1;
    // Held by pointer, so the group addresses that emitters and child groups keep survive growth
    // of the vector. Element 0 is the master group.
    std::vector<std::unique_ptr<AudioMixerGroup>> groups;
    glm::vec3 listenerPosition{0.0f};
    glm::quat listenerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float listenerVolume = 1.0f;
    bool paused = false;
    std::vector<AudioEmitter*> wanting;  ///< Scratch list of the sources that should sound.

    bool OpenDevice() {
        device = WithoutStandardError([] { return alcOpenDevice(nullptr); });
        if (device == nullptr) return false;
        context = alcCreateContext(device, nullptr);
        if (context == nullptr) {
            alcCloseDevice(device);
            device = nullptr;
            return false;
        }
        output = AudioOutput::Device;
        return true;
    }

    bool OpenLoopback() {
        device = alcLoopbackOpenDeviceSOFT(nullptr);
        if (device == nullptr) return false;
        // RenderMix writes straight into the caller's stereo floats, so a device that cannot
        // render that format at the mix rate is no use.
        if (alcIsRenderFormatSupportedSOFT(device, settings.mixRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) == ALC_FALSE) {
            alcCloseDevice(device);
            device = nullptr;
            return false;
        }
        // Pairs of key and value, ended by the single 0.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     settings.mixRate,
                                     ALC_HRTF_SOFT,
                                     ALC_FALSE,
                                     0};
        context = alcCreateContext(device, attributes);
        if (context == nullptr) {
            alcCloseDevice(device);
            device = nullptr;
            return false;
        }
        output = AudioOutput::Loopback;
        return true;
    }

    void Open() {
        // The mixer library logs every failed probe unless told otherwise; we report the outcome once, below.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        const AudioOutput wanted = settings.output;
        bool opened = false;
        // Auto tries the card and then loopback. Device and Loopback try only themselves, and a
        // failure leaves the output silent rather than throwing.
        if (wanted == AudioOutput::Auto || wanted == AudioOutput::Device) opened = OpenDevice();
        if (!opened && (wanted == AudioOutput::Auto || wanted == AudioOutput::Loopback)) opened = OpenLoopback();
        if (!opened) output = AudioOutput::Silent;
        // The voices are created in the current context, so it has to be made current first.
        if (opened) MakeCurrent(), CreateVoices();
        if (output != wanted && wanted != AudioOutput::Auto)
            Log::Info("audio: no {} output, using {}", OutputName(wanted), OutputName(output));
        else if (wanted == AudioOutput::Auto && output != AudioOutput::Device)
            Log::Info("audio: no sound card, using {}", OutputName(output));
    }

    void MakeCurrent() {
        if (context != nullptr && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    void CreateVoices() {
        ALCint mono = 0;
        alcGetIntegerv(device, ALC_MONO_SOURCES, 1, &mono);
        // The device's limit caps the setting: 64 wanted with 32 offered gives 32. A reported 0
        // counts as no answer and leaves the setting as it is.
        const int wanted = std::max(0, std::min(settings.maxVoices, mono > 0 ? mono : settings.maxVoices));
        // Clears any earlier error, so the check in the loop sees only what alGenSources caused.
        alGetError();
        for (int i = 0; i < wanted; ++i) {
            ALuint source = 0;
            alGenSources(1, &source);
            // Running out is not a failure; the voices made so far are used.
            if (alGetError() != AL_NO_ERROR) break;
            // Positions are relative to the listener, whose pose is never given to OpenAL:
            // Spatialise applies it.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);  // distance gain is ours, so that it can be blended
            voices.push_back({source, nullptr});
        }
        alDistanceModel(AL_NONE);
    }

    void Close() {
        // Emitters are detached even when there is no context, since they may outlive the system
        // and would otherwise call into it from Stop or their destructor.
        for (AudioEmitter* source : sources) {
            source->_voice = -1;
            source->_system = nullptr;
        }
        sources.clear();
        if (context == nullptr) return;
        MakeCurrent();
        for (Voice& voice : voices) {
            alSourceStop(voice.source);
            // OpenAL refuses to delete a buffer that a source still holds, so the voices go before
            // the buffers. The context goes after both, once it is no longer current.
            alSourcei(voice.source, AL_BUFFER, 0);
            alDeleteSources(1, &voice.source);
        }
        voices.clear();
        for (auto& [id, entry] : buffers) alDeleteBuffers(1, &entry.buffer);
        buffers.clear();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
    }

    // Uploads a clip the first time it is voiced; all later voices share that buffer. Ids are not
    // reused, so an entry left by a dead clip cannot be taken for a new one.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto found = buffers.find(clip->Id());
        if (found != buffers.end()) return found->second.buffer;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        const auto samples = clip->Samples();
        // OpenAL copies the samples here, so the buffer does not depend on the clip's memory
        // afterwards.
        alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size_bytes()), clip->Frequency());
        buffers.emplace(clip->Id(), ClipBuffer{buffer, clip});
        return buffer;
    }

    void DropUnusedBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            // An expired clip is held by no emitter, and changing a clip or destroying an emitter
            // releases its voice, so no voice still uses this buffer.
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    float Gain(const AudioEmitter& source) const {
        const float group = source._group != nullptr ? source._group->EffectiveVolume() : groups[0]->EffectiveVolume();
        return source._volume * group;
    }

    // A source at zero gain gives up its voice while its playhead runs on. The listener's volume
    // is not counted, so turning that to 0 frees no voices.
    bool ShouldSound(const AudioEmitter& source) const {
        return source._state == AudioEmitter::State::Playing && source._clip != nullptr && source._pitch > 0.0f &&
               (!paused || source._ignoreListenerPause) && Gain(source) > 0.0f;
    }

    void ReleaseVoice(AudioEmitter& source) {
        // Lets callers release without asking first, also on silent output, where no emitter ever
        // has a voice.
        if (source._voice < 0) return;
        Voice& voice = voices[static_cast<size_t>(source._voice)];
        MakeCurrent();
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        voice.owner = nullptr;
        source._voice = -1;
    }

    // The order matters: Seek finds the voice through the emitter's index, the offset applies to
    // the attached buffer, and playing must start from that offset.
    void StartVoice(AudioEmitter& source, int index) {
        Voice& voice = voices[static_cast<size_t>(index)];
        voice.owner = &source;
        source._voice = index;
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(BufferFor(source._clip)));
        Seek(source);
        alSourcePlay(voice.source);
    }

    void Seek(AudioEmitter& source) {
        const Voice& voice = voices[static_cast<size_t>(source._voice)];
        alSourcei(voice.source, AL_SAMPLE_OFFSET, static_cast<ALint>(source._playhead));
        source._playheadMoved = false;
    }

    // Works out gain and direction for one voice. With an unturned listener at the origin, a
    // source at (0, 0, 4), minimum distance 1 and blend 0.5, the attenuation is 1/4, the gain
    // factor 1 - 0.75 * 0.5 = 0.625 and the position (0, 0, -0.5). Past the maximum distance the
    // gain stops falling; it does not drop to 0.
    void Spatialise(const AudioEmitter& source, ALuint voice) {
        float gain = Gain(source);
        glm::vec3 pan{0.0f};
        if (source._spatialBlend > 0.0f) {
            const glm::vec3 local = glm::conjugate(listenerRotation) * (source._position - listenerPosition);
            const float distance = glm::length(local);
            // Keeps a minimum distance of 0 from giving 0 / 0 when the source sits on the
            // listener.
            const float minDistance = std::max(source._minDistance, 1e-3f);
            const float attenuation = minDistance / std::clamp(distance, minDistance, source._maxDistance);
            gain *= 1.0f + (attenuation - 1.0f) * source._spatialBlend;
            // Too close to have a direction, a source stays centred.
            if (distance > 1e-4f) pan = ToMixerSpace(local / distance) * source._spatialBlend;
        }
        alSourcef(voice, AL_GAIN, gain);
        alSource3f(voice, AL_POSITION, pan.x, pan.y, pan.z);
    }

    void AssignVoices() {
        wanting.clear();
        for (AudioEmitter* source : sources)
            if (ShouldSound(*source))
                wanting.push_back(source);
            else
                ReleaseVoice(*source);
        // The serial breaks ties, so equal sources keep the same order each update and do not
        // trade voices back and forth. With two voices and priorities 128, 0, 128, the 0 and the
        // older 128 sound.
        std::sort(wanting.begin(), wanting.end(), [](const AudioEmitter* a, const AudioEmitter* b) {
            return a->_priority != b->_priority ? a->_priority < b->_priority : a->_serial < b->_serial;
        });
        const size_t sounding = std::min(wanting.size(), voices.size());
        // The losers let go before the winners look for a voice.
        for (size_t i = sounding; i < wanting.size(); ++i) ReleaseVoice(*wanting[i]);
        // By now every owned voice belongs to one of the `sounding` sources, and there are at
        // least as many voices as those, so the search below finds a free one before the end.
        // Nothing is released in the loop, so the index need not go back.
        size_t freeVoice = 0;
        for (size_t i = 0; i < sounding; ++i) {
            AudioEmitter& source = *wanting[i];
            if (source._voice < 0) {
                while (voices[freeVoice].owner != nullptr) ++freeVoice;
                StartVoice(source, static_cast<int>(freeVoice));
            } else if (source._playheadMoved) {
                Seek(source);
            }
            const ALuint voice = voices[static_cast<size_t>(source._voice)].source;
            // Written on every update, so the emitter's setters need not touch OpenAL.
            alSourcei(voice, AL_LOOPING, source._loop ? AL_TRUE : AL_FALSE);
            alSourcef(voice, AL_PITCH, source._pitch);
            Spatialise(source, voice);
        }
        alListenerf(AL_GAIN, listenerVolume);
    }
};

AudioSystem::AudioSystem(const AudioSettings& settings) : _impl(std::make_unique<Impl>()) {
    _impl->settings = settings;
    // Must be the first group, as Gain and Master() read element 0.
    _impl->groups.push_back(std::make_unique<AudioMixerGroup>("Master", nullptr));
    _impl->Open();
}

AudioSystem::~AudioSystem() {
    _impl->Close();
}

AudioOutput AudioSystem::Output() const {
    return _impl->output;
}
int AudioSystem::VoiceCount() const {
    return static_cast<int>(_impl->voices.size());
}
int AudioSystem::MixRate() const {
    return _impl->settings.mixRate;
}

void AudioSystem::Update(float seconds) {
    // Runs before voices are assigned, so a clip that ends here frees its voice for another source
    // in the same update.
    for (AudioEmitter* source : _impl->sources) source->Advance(seconds, _impl->paused);
    if (_impl->context != nullptr) {
        _impl->MakeCurrent();
        _impl->DropUnusedBuffers();
        _impl->AssignVoices();
    }
    // Sources without a voice never reach Seek, and a flag left set would stop their playheads for
    // good.
    for (AudioEmitter* source : _impl->sources) source->_playheadMoved = false;
}

// Counts in frames: a span of 1024 floats renders 512. With any other output it returns 0 and
// leaves the span untouched.
int AudioSystem::RenderMix(std::span<float> interleavedStereo) {
    if (_impl->output != AudioOutput::Loopback) return 0;
    const auto frames = static_cast<ALCsizei>(interleavedStereo.size() / 2);
    _impl->MakeCurrent();
    alcRenderSamplesSOFT(_impl->device, interleavedStereo.data(), frames);
    return frames;
}

void AudioSystem::SetListenerPose(glm::vec3 position, glm::quat rotation) {
    _impl->listenerPosition = position;
    // Spatialise uses the conjugate as the inverse, which holds only for a unit quaternion.
    _impl->listenerRotation = glm::normalize(rotation);
}
glm::vec3 AudioSystem::ListenerPosition() const {
    return _impl->listenerPosition;
}
glm::quat AudioSystem::ListenerRotation() const {
    return _impl->listenerRotation;
}
float AudioSystem::ListenerVolume() const {
    return _impl->listenerVolume;
}
void AudioSystem::SetListenerVolume(float volume) {
    _impl->listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}
bool AudioSystem::Paused() const {
    return _impl->paused;
}
void AudioSystem::SetPaused(bool paused) {
    _impl->paused = paused;
}

AudioMixerGroup& AudioSystem::Master() {
    return *_impl->groups[0];
}

AudioMixerGroup& AudioSystem::AddGroup(std::string name, AudioMixerGroup* parent) {
    // Names are the lookup key, so they must be unique; "Master" is already taken.
    if (FindGroup(name) != nullptr)
        throw std::invalid_argument(fmt::format("audio: a mixer group named '{}' exists already", name));
    // Without a parent the group hangs under the master group, so the master's volume and mute
    // reach it.
    _impl->groups.push_back(std::make_unique<AudioMixerGroup>(std::move(name), parent ? parent : &Master()));
    return *_impl->groups.back();
}

AudioMixerGroup* AudioSystem::FindGroup(std::string_view name) {
    for (const auto& group : _impl->groups)
        if (group->Name() == name) return group.get();
    return nullptr;
}

void AudioSystem::Register(AudioEmitter& source) {
    // Serials only grow, so a lower one means an older source.
    source._serial = _impl->nextSerial++;
    _impl->sources.push_back(&source);
}

void AudioSystem::ReleaseVoice(AudioEmitter& source) {
    _impl->ReleaseVoice(source);
}

void AudioSystem::Unregister(AudioEmitter& source) {
    // Released first, or the voice would keep a pointer to a destroyed emitter.
    _impl->ReleaseVoice(source);
    auto& sources = _impl->sources;
    // The search finds the emitter: its constructor registered it once, and Close, which empties
    // the list, also clears the pointer that leads here.
    sources.erase(std::find(sources.begin(), sources.end(), &source));
}

}  // namespace engine
