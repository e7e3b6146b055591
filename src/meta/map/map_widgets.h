#pragma once

#include "data/elements.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hands/fx/particle_fx.h"
#include "ui/widgets/indication.h"

namespace meta {

/// The dialog that shows a chosen level's number and mission and starts it.
class MissionPopup final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Show();
    void Hide();
    /// "Level {n}" with the number on the clicked button, the mission text, then shown.
    void OnShowMissionPopup(const data::MissionPopupData& data);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPlayBtnClick();

    engine::Ref<engine::Text> levelCaptionTxt;
    engine::Ref<engine::Text> missionDescriptionTxt;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> playBtn;
    data::MissionPopupData data;
};

/// The celebration of the first walk to each guard gate.
class MapGuardConfetti final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnShow();
    void OnHide();

    engine::Ref<hands::ParticleFX> confetti_l, confetti_r, awesomeCaption;
    bool playedConfetti = false;
};

/// The lobby's map button: locked with its level until the player gets there, with a badge until first opened.
class MapButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void CheckState();

private:
    void OnCreate() override;
    void OnEnable() override { CheckState(); }
    void OnDestroy() override;

    engine::Ref<engine::Text> lvlToUnlockTxt;
    engine::Ref<engine::SceneObject> unlockGO;
    engine::Ref<engine::Image> btnImg;
    engine::Ref<engine::Button> mapBtn;
    engine::Ref<data::LockableButtonSettings> settings;
    engine::Ref<ui::Indication> mapIndicator;
};

/// Marks the map tutorial passed when the game starts; the map scrolls to the marker only after that.
class MapTutorial final : public engine::Component {
private:
    void OnCreate() override;
};

}  // namespace meta
