#pragma once

#include "data/hands.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/music_player.h"
#include "ui/lab/lab_types.h"

#include <string>
#include <vector>

namespace ui {

/// One hand model of a preview character. It stands for a pair of hands that share a look: a rope hand and an
/// aimed hand. Shown for the aimed one, it shows the aimed hand's effect and plays its looping sounds.
class PreviewCharacterHand final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    std::string RirirHandId() const;
    std::string StretchHandId() const;

    void ShowVfx();
    void HideVfx();
    void PlayRirirHandSound();
    void StopRirirHandSound();

private:
    HandType _handType = HandType::Left;
    engine::Ref<foundation::LoopSoundPlayer> firstAudio;
    engine::Ref<foundation::LoopSoundPlayer> secondAudio;
    engine::Ref<data::HandConfig> _ririrHandConfig;
    engine::Ref<data::HandConfig> _stretchHandConfig;
    engine::Ref<engine::SceneObject> previewVfx;
};

/// The hand models that a preview character can hold on each side.
class Character final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Every hand hidden, then the profile's selected hands shown on their sides.
    void UpdateHands(bool showVfx);
    void HideAllHands();
    /// Shows the first model of that side whose aimed or rope hand id is `handId`; none when no model matches.
    void SetLeftHand(const std::string& handId, bool showVfx);
    void SetRightHand(const std::string& handId, bool showVfx);

private:
    static void SetHand(std::vector<engine::Ref<PreviewCharacterHand>>& hands, const std::string& handId, bool showVfx);

    std::vector<engine::Ref<PreviewCharacterHand>> _leftHands;
    std::vector<engine::Ref<PreviewCharacterHand>> _rightHands;
};

/// The turning 3D model of one character in the laboratory.
class PreviewCharacter final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    const std::string& Id() const;
    ui::Character& GetCharacter() const { return *_character; }
    void PlayAudio();
    void StopAudio();

private:
    engine::Ref<data::CharacterConfig> _config;
    bool playAudio = false;
    bool playSecondAudio = false;
    engine::Ref<foundation::LoopSoundPlayer> attackAudio;
    engine::Ref<foundation::LoopSoundPlayer> secondAttackSound;
    engine::Ref<ui::Character> _character;
};

/// Shows one character model out of several, holding the selected hands.
class PreviewCharacterChooser final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Shows the model of `id` with the selected hands and hides the others; an unknown id hides them all and keeps
    /// the previous active transform.
    void Choose(const std::string& id);
    /// Slides the chooser to its moved-aside place (true) or back.
    void ToggleSelection(bool state);
    engine::SceneObject* ActivePreviewCharacterTr() const { return _active.TryGet(); }

private:
    std::vector<engine::Ref<PreviewCharacter>> _characters;
    engine::Vec3 _normalLocalPos{0};
    engine::Vec3 _selectedLocalPos{0};
    float _animDuration = 0.3f;
    engine::Ref<engine::SceneObject> _active;
};

}  // namespace ui
