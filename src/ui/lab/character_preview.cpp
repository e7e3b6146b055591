/*
 * Shows one character model at a time in the laboratory and dresses it in the hands selected in
 * the player profile. A choice switches the models by id, then passes to the matching model's
 * Character, which clears both sides and turns on one hand model per side. A hand model stands for
 * two hand ids, and which of the two matched decides whether its effect and looping sounds run.
 * Sounds are paused through the same conditions that started them.
 */
#include "ui/lab/character_preview.h"

#include "data/player_profile.h"
#include "engine/audio/sound.h"
#include "engine/content/resources.h"
#include "engine/tween/tween.h"
#include "foundation/extensions.h"

namespace ui {

using data::PlayerProfile;
using foundation::Extensions;

namespace {

std::string IdOf(const engine::Ref<data::HandConfig>& config) {
    const data::HandConfig* hand = config.TryGet();
    return hand ? hand->Id() : std::string();
}

// A path that does not load gives a null clip, which is handed to the player as it is.
std::shared_ptr<const engine::AudioClip> ClipOf(const std::string& path) {
    auto* sound = engine::Resources::TryLoad<engine::Sound>(path);
    return sound ? sound->Clip() : nullptr;
}

}  // namespace

void PreviewCharacterHand::Describe(engine::Fields& fields) {
    fields.Optional("handType", _handType);
    fields.Optional("firstAudio", firstAudio);
    fields.Optional("secondAudio", secondAudio);
    fields.Optional("ririrHandConfig", _ririrHandConfig);
    fields.Optional("stretchHandConfig", _stretchHandConfig);
    fields.Optional("previewVfx", previewVfx);
}

std::string PreviewCharacterHand::RirirHandId() const {
    return IdOf(_ririrHandConfig);
}

std::string PreviewCharacterHand::StretchHandId() const {
    return IdOf(_stretchHandConfig);
}

void PreviewCharacterHand::ShowVfx() {
    if (auto* vfx = previewVfx.TryGet()) Extensions::Show(*vfx);
}

void PreviewCharacterHand::HideVfx() {
    if (auto* vfx = previewVfx.TryGet()) Extensions::Hide(*vfx);
}

// The first sound is the gate for both: a hand config with an empty first path plays nothing, even
// if it names a second one. The two players are optional, and a missing first player does not keep
// the second from starting.
void PreviewCharacterHand::PlayRirirHandSound() {
    const data::HandConfig* hand = _ririrHandConfig.TryGet();
    if (!hand || hand->FirstSound().empty()) return;
    if (auto* first = firstAudio.TryGet()) {
        first->SetAudioClip(ClipOf(hand->FirstSound()));
        first->Play();
    }
    if (hand->SecondSound().empty()) return;
    if (auto* second = secondAudio.TryGet()) {
        second->SetAudioClip(ClipOf(hand->SecondSound()));
        second->Play();
    }
}

// Tests the same paths as PlayRirirHandSound, so the players it could have started are the ones
// paused.
void PreviewCharacterHand::StopRirirHandSound() {
    const data::HandConfig* hand = _ririrHandConfig.TryGet();
    if (!hand || hand->FirstSound().empty()) return;
    if (auto* first = firstAudio.TryGet()) first->SmoothPause();
    if (hand->SecondSound().empty()) return;
    if (auto* second = secondAudio.TryGet()) second->SmoothPause();
}

void Character::Describe(engine::Fields& fields) {
    fields.Optional("leftHands", _leftHands);
    fields.Optional("rightHands", _rightHands);
}

void Character::UpdateHands(bool showVfx) {
    // SetHand touches just the model it finds, so the hands of an earlier selection would stay
    // visible without this.
    HideAllHands();
    SetLeftHand(PlayerProfile::SelectedLeftHandId(), showVfx);
    SetRightHand(PlayerProfile::SelectedRightHandId(), showVfx);
}

void Character::HideAllHands() {
    for (auto* side : {&_leftHands, &_rightHands})
        for (auto& held : *side)
            if (auto* hand = held.TryGet()) hand->Owner().SetActive(false);
}

void Character::SetLeftHand(const std::string& handId, bool showVfx) {
    SetHand(_leftHands, handId, showVfx);
}

void Character::SetRightHand(const std::string& handId, bool showVfx) {
    SetHand(_rightHands, handId, showVfx);
}

// Takes the first model that answers to the id in either role. For a model with aimed id "a" and
// rope id "b", "a" can bring effect and sounds, while "b" shows the same model without them.
void Character::SetHand(std::vector<engine::Ref<PreviewCharacterHand>>& hands, const std::string& handId,
                        bool showVfx) {
    for (auto& held : hands) {
        PreviewCharacterHand* hand = held.TryGet();
        if (!hand) continue;
        bool aimed = hand->RirirHandId() == handId;
        if (!aimed && hand->StretchHandId() != handId) continue;
        hand->Owner().SetActive(true);
        if (showVfx && aimed) {
            hand->ShowVfx();
            hand->PlayRirirHandSound();
        } else {
            // The model may still carry effect and sounds from being shown in its aimed role, so
            // they are switched off here.
            hand->HideVfx();
            hand->StopRirirHandSound();
        }
        return;
    }
}

void PreviewCharacter::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Optional("playAudio", playAudio);
    fields.Optional("playSecondAudio", playSecondAudio);
    fields.Optional("attackAudio", attackAudio);
    fields.Optional("secondAttackSound", secondAttackSound);
    fields.Required("character", _character);
}

const std::string& PreviewCharacter::Id() const {
    return _config->Id();
}

// playAudio gates both sounds; playSecondAudio adds the second one and has no effect alone.
void PreviewCharacter::PlayAudio() {
    if (!playAudio) return;
    if (auto* audio = attackAudio.TryGet()) audio->Play();
    if (!playSecondAudio) return;
    if (auto* audio = secondAttackSound.TryGet()) audio->Play();
}

void PreviewCharacter::StopAudio() {
    if (!playAudio) return;
    if (auto* audio = attackAudio.TryGet()) audio->SmoothPause();
    if (!playSecondAudio) return;
    if (auto* audio = secondAttackSound.TryGet()) audio->SmoothPause();
}

void PreviewCharacterChooser::Describe(engine::Fields& fields) {
    fields.Optional("characters", _characters);
    fields.Optional("normalLocalPos", _normalLocalPos);
    fields.Optional("selectedLocalPos", _selectedLocalPos);
    fields.Optional("animDuration", _animDuration);
}

// Runs through the whole list without stopping at the match, because the models after it must be
// hidden and silenced too.
void PreviewCharacterChooser::Choose(const std::string& id) {
    for (auto& held : _characters) {
        PreviewCharacter* model = held.TryGet();
        if (!model) continue;
        bool match = model->Id() == id;
        Extensions::SwitchGO(*model, match);
        if (match) {
            model->GetCharacter().UpdateHands(true);
            _active = &model->Owner();
            model->PlayAudio();
        } else {
            model->StopAudio();
        }
    }
}

void PreviewCharacterChooser::ToggleSelection(bool state) {
    engine::Tweens::LocalMove(Transform(), state ? _selectedLocalPos : _normalLocalPos, _animDuration);
}

}  // namespace ui
