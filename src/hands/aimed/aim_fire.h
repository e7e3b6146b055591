#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Fields;
}  // namespace engine

namespace foundation {
class LoopSoundPlayer;
}

namespace hands {

class BeamFX;

/// The looks and sounds of an aimed hand's attack, which the area and beam hands share: one effect or several, the
/// animator's "IsAttacking" flag and one or two looped sounds. The hand owns one and turns it on and off as the
/// finger goes down and up.
class AimFire {
public:
    /// The effect, sound and animator fields under their content names.
    void Describe(engine::Fields& fields);
    /// Throws, naming `owner`, when the fields that `multiVfx` picks hold no effect.
    void RequireEffect(const std::string& owner) const;

    /// Shows or hides the effect objects.
    void ToggleFX(bool state);
    /// The attack starts: the animator attacks and the loops play. The hand shows its effects itself.
    void Start();
    /// The attack stops: the animator idles and the loops fade out.
    void Stop();
    /// Places every effect from `start` to `end`, world. Several effects each start a little above `start`.
    void Place(const engine::Vec3& start, const engine::Vec3& end);
    /// The same for the several effects only: a single effect stays where the scene put it.
    void PlaceSeveral(const engine::Vec3& start, const engine::Vec3& end);

    bool MultiVfx() const { return _multiVfx; }
    /// The first looped sound is playing.
    bool IsSounding() const;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<BeamFX> _beamFX;
    std::vector<engine::Ref<BeamFX>> _beamFXs;
    engine::Ref<foundation::LoopSoundPlayer> _soundPlayer;
    engine::Ref<foundation::LoopSoundPlayer> _secondSound;
    bool _playSecondSound = false;
    bool _multiVfx = false;
};

}  // namespace hands
