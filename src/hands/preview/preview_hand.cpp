/*
 * Shows one hand model at a time in a chooser and keeps its sounds in step. Choose goes through
 * the whole list, showing and playing the match while hiding and pausing the others, and remembers
 * the match's root as the active object. The empty hand is a separate object, shown only by
 * ChooseEmptyHand after the models are hidden.
 */
#include "hands/preview/preview_hand.h"

#include "engine/tween/tween.h"
#include "foundation/extensions.h"

namespace hands {

using foundation::Extensions;

void PreviewHand::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Optional("playAudio", playAudio);
    fields.Optional("playSecondAudio", playSecondAudio);
    fields.Optional("attackAudio", attackAudio);
    fields.Optional("secondAttackSound", secondAttackSound);
    fields.Optional("handRoot", handRoot);
}

void PreviewHand::PlayAudio() {
    if (!playAudio) return;
    if (auto* audio = attackAudio.TryGet()) audio->Play();
    if (!playSecondAudio) return;
    if (auto* audio = secondAttackSound.TryGet()) audio->Play();
}

void PreviewHand::StopAudio() {
    // Tests the same flags as PlayAudio, so a sound that is not allowed to start is not paused
    // either.
    if (!playAudio) return;
    if (auto* audio = attackAudio.TryGet()) audio->SmoothPause();
    if (!playSecondAudio) return;
    if (auto* audio = secondAttackSound.TryGet()) audio->SmoothPause();
}

void PreviewHandChooser::Describe(engine::Fields& fields) {
    fields.Optional("emptyHand", _emptyHand);
    fields.Optional("hands", _hands);
    fields.Optional("normalLocalPos", _normalLocalPos);
    fields.Optional("selectedLocalPos", _selectedLocalPos);
    fields.Optional("animDuration", _animDuration);
    fields.Optional("lStartPos", lStartPos);
    fields.Optional("rStartPos", rStartPos);
}

void PreviewHandChooser::Choose(const std::string& id) {
    if (auto* empty = _emptyHand.TryGet()) Extensions::Hide(*empty);
    for (auto& held : _hands) {
        PreviewHand* hand = held.TryGet();
        if (!hand) continue;
        // Id reads the hand's config, so each hand in the list needs one. The loop does not stop
        // at a match, because later models must still be hidden; if two share an id, both are
        // shown and the last becomes active.
        bool shown = hand->Id() == id;
        Extensions::SwitchGO(*hand, shown);
        if (shown) {
            _active = &hand->HandRoot();
            hand->PlayAudio();
        } else {
            hand->StopAudio();
        }
    }
}

// Leaves _active alone, so ActiveHandTr still returns the last chosen root after everything is
// hidden.
void PreviewHandChooser::HideModels() {
    for (auto& held : _hands)
        if (PreviewHand* hand = held.TryGet()) {
            Extensions::Hide(*hand);
            hand->StopAudio();
        }
}

void PreviewHandChooser::HideAllHands() {
    HideModels();
    if (auto* empty = _emptyHand.TryGet()) Extensions::Hide(*empty);
}

void PreviewHandChooser::ChooseEmptyHand() {
    HideModels();
    if (auto* empty = _emptyHand.TryGet()) Extensions::Show(*empty);
}

void PreviewHandChooser::ToggleSelection(bool state) {
    // The target is a fixed place, not an offset, so repeating the same state does not move the
    // chooser further.
    engine::Tweens::LocalMove(Transform(), state ? _selectedLocalPos : _normalLocalPos, _animDuration);
}

}  // namespace hands
