/*
 * Switches an attack's visuals and loops on and off and stretches its beams between two world
 * points. _multiVfx picks the list or the single effect, and the field not picked is ignored.
 * Start and Stop touch only the animator and the sounds, so showing and hiding the effects takes a
 * separate ToggleFX call.
 */
#include "hands/aimed/aim_fire.h"

#include "engine/animation/animator.h"
#include "engine/content/fields.h"
#include "foundation/audio/music_player.h"
#include "foundation/extensions.h"
#include "hands/fx/beam_fx.h"

#include <stdexcept>

namespace hands {
namespace {

const engine::Vec3 kSeveralLift{0, 0.07f, 0};  ///< Metres the several effects start above their start point.

}  // namespace

void AimFire::Describe(engine::Fields& fields) {
    fields.Optional("animator", _animator);
    fields.Optional("beamFX", _beamFX);
    fields.Optional("beamFXs", _beamFXs);
    fields.Optional("soundPlayer", _soundPlayer);
    fields.Optional("secondSound", _secondSound);
    fields.Optional("playSecondSound", _playSecondSound);
    fields.Optional("multiVfx", _multiVfx);
}

void AimFire::RequireEffect(const std::string& owner) const {
    // Describe makes each field optional, so a missing effect is caught here. For a list only its
    // emptiness is tested; the loops below skip entries that resolve to nothing.
    if (_multiVfx ? _beamFXs.empty() : !_beamFX) throw std::runtime_error(owner + " has no attack effect to show");
}

void AimFire::ToggleFX(bool state) {
    if (_multiVfx) {
        for (auto& effect : _beamFXs)
            if (BeamFX* found = effect.TryGet()) foundation::Extensions::SwitchGO(*found, state);
    } else if (BeamFX* found = _beamFX.TryGet()) {
        foundation::Extensions::SwitchGO(*found, state);
    }
}

void AimFire::Start() {
    if (_animator) _animator->SetBool("IsAttacking", true);
    if (_soundPlayer) _soundPlayer->Play();
    // The second loop needs both the switch and the reference; Stop tests the same pair.
    if (_playSecondSound && _secondSound) _secondSound->Play();
}

void AimFire::Stop() {
    if (_animator) _animator->SetBool("IsAttacking", false);
    if (_soundPlayer) _soundPlayer->SmoothPause();
    if (_playSecondSound && _secondSound) _secondSound->SmoothPause();
}

void AimFire::Place(const engine::Vec3& start, const engine::Vec3& end) {
    if (_multiVfx) {
        PlaceSeveral(start, end);
        return;
    }
    if (BeamFX* found = _beamFX.TryGet()) {
        found->SetStart(start);
        found->SetEnd(end);
    }
}

void AimFire::PlaceSeveral(const engine::Vec3& start, const engine::Vec3& end) {
    if (!_multiVfx) return;
    for (auto& effect : _beamFXs) {
        if (BeamFX* found = effect.TryGet()) {
            // Only the start is lifted: a beam from y 1 to y 1 leaves at 1.07 and slopes down to
            // its end.
            found->SetStart(start + kSeveralLift);
            found->SetEnd(end);
        }
    }
}

bool AimFire::IsSounding() const {
    return _soundPlayer && _soundPlayer->IsPlaying();
}

}  // namespace hands
