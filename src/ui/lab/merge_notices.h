#pragma once

#include "data/craft.h"
#include "data/elements.h"
#include "data/level_meta_data.h"
#include "engine/content/fields.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/lab/lab_ui.h"

#include <deque>
#include <string>
#include <vector>

namespace ui {

/// The lobby's craft laboratory button; its badge pulses while some merge would unlock a new hand.
class CraftLabButton final : public LockableLobbyButton {
public:
    void Describe(engine::Fields& fields) override;
    void ReviseState() override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnHandUnlocked(const std::string& /*id*/) { ReviseState(); }

    engine::Ref<data::HandsCraftConfig> _craftConfig;
};

/// Announces, once per pair of hands, that a newly unlocked hand can be merged with another unlocked hand into a
/// hand not yet owned, with a button that opens the craft laboratory. Waits for a level or the laboratory's
/// closing, and never shows over the islands, the guard scene or the passive-income tutorial.
class MergeUnlockedPopUp final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    bool IsRequested() const { return !recipesToShow.empty(); }
    bool IsUnlocked() const;
    void ReviseState(const std::string& id);
    void PrepareToShowCraftPair();
    void Show();
    void Hide();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnHandUnlocked(const std::string& id) { ReviseState(id); }
    void OnLobbyTransition(data::LevelMetaData /*meta*/) { TryShow(); }
    void OnToggleLab(bool open);
    void OnMetaIslandToggle(bool open) { metaOpened = open; }
    void OnSigmaActivated() { sigmaActive = true; }
    void OnSigmaDeactivated() { sigmaActive = false; }
    void OnContinueBtnClick() { Hide(); }
    void OnLaboratoryBtnClick();
    void TryShow();

    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::Image> firstHandImage;
    engine::Ref<engine::Image> secondHandImage;
    engine::Ref<engine::Button> continueButton;
    std::vector<engine::Ref<engine::Button>> laboratoryButtons;
    engine::Ref<data::HandsCraftConfig> handsCraftConfig;
    engine::Ref<data::LockableButtonSettings> craftLabSettings;
    bool metaOpened = false;
    bool sigmaActive = false;
    std::deque<data::HandCraftRecipe> recipesToShow;
};

/// A message that hides itself after a while.
class NotificationPopUp final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Show();
    void Hide();
    /// Stops the latest countdown, then hides.
    void ForceHide();
    /// Shows, then hides after `showDuration` seconds; an earlier countdown still runs and hides it when it ends.
    void ShowOnCertainTime(float showDuration);
    void SetMessage(const std::string& message);
    engine::Text& Message() const { return *_notificationTxt; }

private:
    void OnCreate() override { Hide(); }
    engine::Routine WaitAndHide(float seconds);

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Text> _notificationTxt;
    engine::RoutineHandle _waitAndDoActionCor;
};

}  // namespace ui
