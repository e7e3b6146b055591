#pragma once

#include <string>

namespace engine {

/// A named output bus. A source routed to a group sounds at its own volume times the volumes of the group and of
/// every parent up to the master group. Groups belong to their AudioSystem and live as long as it does.
class AudioMixerGroup final {
public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent) : _name(std::move(name)), _parent(parent) {}

    const std::string& Name() const { return _name; }
    AudioMixerGroup* Parent() const { return _parent; }

    /// Linear gain, 0 or more. Default 1.
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume > 0.0f ? volume : 0.0f; }
    /// A muted group and its children are silent; the volume is kept.
    bool Muted() const { return _muted; }
    void SetMuted(bool muted) { _muted = muted; }

    /// The product of the volumes up the chain, 0 if any group in it is muted.
    float EffectiveVolume() const {
        float volume = 1.0f;
        for (const AudioMixerGroup* group = this; group != nullptr; group = group->_parent) {
            if (group->_muted) return 0.0f;
            volume *= group->_volume;
        }
        return volume;
    }

private:
    std::string _name;
    AudioMixerGroup* _parent = nullptr;
    float _volume = 1.0f;
    bool _muted = false;
};

}  // namespace engine
