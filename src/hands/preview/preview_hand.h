#pragma once

#include "data/hands.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/music_player.h"

#include <string>
#include <vector>

namespace hands {

/// A 3D model of one hand for the craft laboratory, with its looped attack sounds.
class PreviewHand final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    const std::string& Id() const { return _config->Id(); }
    /// The part of the model that the laboratory's rotator turns.
    engine::SceneObject& HandRoot() const { return handRoot ? *handRoot : Owner(); }
    /// The second sound plays only together with the first.
    void PlayAudio();
    void StopAudio();

private:
    engine::Ref<data::HandConfig> _config;
    bool playAudio = false;
    bool playSecondAudio = false;
    engine::Ref<foundation::LoopSoundPlayer> attackAudio;
    engine::Ref<foundation::LoopSoundPlayer> secondAttackSound;
    engine::Ref<engine::SceneObject> handRoot;
};

/// One place of the craft laboratory that shows one hand model out of several, or an empty hand.
class PreviewHandChooser final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Shows the model of `id` (exact match) and starts its sounds; the others are hidden and fall silent. With no
    /// match every model is hidden and the active transform stays as it was.
    void Choose(const std::string& id);
    void HideAllHands();
    void ChooseEmptyHand();
    /// Slides the chooser to its selected place (true) or back.
    void ToggleSelection(bool state);
    engine::SceneObject* ActiveHandTr() const { return _active.TryGet(); }
    void SetActiveHandTr(engine::SceneObject* root) { _active = root; }

private:
    void HideModels();

    engine::Ref<engine::SceneObject> _emptyHand;
    std::vector<engine::Ref<PreviewHand>> _hands;
    engine::Vec3 _normalLocalPos{0};
    engine::Vec3 _selectedLocalPos{0};
    float _animDuration = 0.3f;
    engine::Vec3 lStartPos{0}, rStartPos{0};
    engine::Ref<engine::SceneObject> _active;
};

}  // namespace hands
