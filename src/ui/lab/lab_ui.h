#pragma once

#include "data/elements.h"
#include "data/level_meta_data.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "foundation/audio/audio_event.h"
#include "ui/lab/lab_types.h"
#include "ui/widgets/indication.h"

#include <string>
#include <vector>

namespace ui {

class ObjectRotator;
class PreviewCharacterChooser;

/// The laboratory: the full screen where the player picks the hands of both sides and the character, and unlocks
/// them. It opens and closes on Hub::ToggleLab and hears the selection so that the preview follows it. Its screen
/// elements are set up once, in list order, after its own subscriptions.
class LabUI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    bool IsActive() const { return _isActive; }
    void Toggle(bool state);
    void OnCloseBtnClicked();
    void InitScreenElements();
    /// Left over from an earlier layout with side buttons and preview kinds: they do nothing.
    void OnLeftBtnClicked() {}
    void OnRightBtnClicked() {}
    void ChoosePreviewType(int /*type*/) {}

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLeftHandChanged(const std::string& id);
    void OnRightHandChanged(const std::string& id);
    void OnCharacterChanged(const std::string& id);
    void ShowSelectedCharacter();

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<foundation::AudioEvent> bgAudio;
    engine::Ref<PreviewCharacterChooser> _previewCharacterChooser;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<ObjectRotator> rotator;
    std::vector<engine::Ref<ScreenElementUI>> screenElements;
    bool _isActive = false;
    engine::Ref<foundation::AudioObject> storeMusic;
};

/// A tab of the laboratory: pressed and free looks; the current tab cannot be pressed again.
class TabButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    engine::Event<>& OnClick() const { return button->Clicked; }
    /// Runs every listener of the click, as a press would.
    void Click() const { button->Invoke(); }
    bool Interactable() const { return button->Interactable(); }
    void SetInteractable(bool interactable) { button->SetInteractable(interactable); }
    void ToggleState(bool state);

private:
    engine::Ref<engine::SceneObject> enabledState;
    engine::Ref<engine::SceneObject> disabledState;
    engine::Ref<engine::Button> button;
};

/// A tab button with a badge.
class HandTabButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    engine::Event<>& OnClick() const { return _button->Clicked; }
    bool Interactable() const { return _button->Interactable(); }
    void SetInteractable(bool interactable) { _button->SetInteractable(interactable); }
    void ToggleState(bool state);
    void ToggleIndicator(bool state);

private:
    engine::Ref<engine::SceneObject> _enabledState;
    engine::Ref<engine::SceneObject> _disabledState;
    engine::Ref<engine::SceneObject> _indicator;
    engine::Ref<engine::Button> _button;
};

/// Switches the laboratory between its hands and its characters; it always opens on the hands.
class TabsController final : public ScreenElementUI {
public:
    void Describe(engine::Fields& fields) override;
    void Initialize() override;

private:
    void OnDestroy() override;
    void OnLabToggled(bool state);
    void OnHandsTabClicked();
    void OnCharactersTabClicked();

    engine::Ref<TabButton> handsTab;
    engine::Ref<TabButton> charactersTab;
};

/// A lobby button that stays locked, showing "Lvl N", until the first location has N - 1 passed levels; from then
/// on it stays open for the run, and only its badge changes.
class LockableLobbyButton : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    bool CurrentlyUnlocked() const { return currentlyUnlocked; }
    void CheckState();
    virtual void ReviseState() = 0;
    void SetLockedState();
    void SetUnlockedState();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLevelGenerationCompleted(data::LevelMetaData meta);

    engine::Ref<engine::Text> lvlToUnlockTxt;
    engine::Ref<engine::SceneObject> unlockGO;
    engine::Ref<engine::Image> btnImg;
    engine::Ref<engine::RectTransform> btnRect;
    engine::Ref<engine::Button> btn;
    engine::Ref<Indication> _indication;
    engine::Ref<data::LockableButtonSettings> settings;
    bool currentlyUnlocked = false;

private:
    void SetFlip(float degrees);
};

/// The lobby's laboratory button; its badge marks new hands and new additional forms.
class LabButton final : public LockableLobbyButton {
public:
    void ReviseState() override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnHandChanged(const std::string& /*id*/) { ReviseState(); }
    void OnHandUnlocked(const std::string& /*id*/) { ReviseState(); }
    void OnAdditionalHandOpened() { ReviseState(); }
};

}  // namespace ui
