#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "foundation/audio/audio_event.h"

#include <functional>
#include <string>

namespace ui {

/// A button that shows a countdown while it cannot be pressed and a caption once it can.
class TimerBtn final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    bool Interactable() const;
    void SetInteractable(bool interactable);
    /// Replaces what a click runs.
    void SetClickCallback(std::function<void()> callback) { clickCallback = std::move(callback); }
    /// "{minutes}m {seconds}s" of a span in seconds; hours and days are not shown (1 h 5 min 3 s reads "5m 3s").
    void UpdateTimerValue(double secondsLeft);
    /// Not interactable.
    void TimerState();
    /// Interactable with the active caption; nothing when it already is.
    void ActiveState();

private:
    void OnCreate() override;
    void OnClicked();

    engine::Ref<engine::Text> timerTxt;
    std::string activeBtnCaption;
    engine::Ref<engine::Button> btn;
    std::function<void()> clickCallback;
};

/// A button with an "off" look: the off-state object shows while the state is off.
class DisabledStateBtn final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    engine::Event<>& OnClick() const { return _button->Clicked; }
    void SetState(bool on);

private:
    engine::Ref<engine::SceneObject> _offState;
    engine::Ref<engine::Button> _button;
};

/// Asks for a medium vibration each time the button on its object is clicked.
class VibroResponseBtn final : public engine::Component {
private:
    void OnCreate() override;
    void OnClicked();
};

/// Plays a sound event each time the button on its object is clicked.
class ButtonSound final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Required("sound", _sound); }

private:
    void OnCreate() override;
    void OnClicked();

    engine::Ref<foundation::AudioEvent> _sound;
};

/// Plays a sound event once, forgiving a scene without a sound pool.
void PlayUiSound(foundation::AudioEvent* sound);

}  // namespace ui
