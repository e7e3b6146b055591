#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

#include <vector>

namespace engine {

/// Something a finger presses: it shows a pressed state while held and a greyed one while not interactable, by
/// tinting its target graphic and scaling the target's object. Interactable means its own flag and every canvas
/// group above it.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    void Describe(Fields& fields) override;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Its own flag and the groups above it.
    bool IsInteractable() const;
    /// Held by at least one finger.
    bool IsPressed() const { return _presses > 0; }
    Graphic* TargetGraphic() const;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;
    /// Moves the look toward its state; at once when `instant`.
    void Refresh(bool instant);

private:
    bool _interactable = true;
    Ref<Graphic> _target;
    Color _normalColor{1, 1, 1, 1};
    Color _pressedColor{0.82f, 0.82f, 0.82f, 1};
    Color _disabledColor{0.62f, 0.62f, 0.62f, 0.75f};
    float _pressedScale = 0.94f;
    float _fadeTime = 0.07f;  ///< seconds of unscaled time to reach a state's look
    int _presses = 0;
    Color _tint{1, 1, 1, 1};
    float _scale = 1;  ///< the factor applied to the target object's scale now
};

/// A button: a click while interactable raises Clicked and runs `onClick`. Invoke does the same from code, whether
/// or not the button is shown or interactable.
class Button final : public Selectable, public PointerClickHandler {
public:
    void Describe(Fields& fields) override;

    Event<> Clicked;
    void Invoke();
    void OnPointerClick(PointerEvent& event) override;

private:
    OperationCall _onClick;
};

class Toggle;

/// Keeps at most one of its toggles on.
class ToggleGroup final : public Component {
public:
    void Describe(Fields& fields) override;
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    /// Switches the group's other toggles off.
    void TurnOthersOff(const Toggle& on);
    /// Toggles join their group when enabled.
    void Join(Toggle& toggle);

private:
    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

/// A switch: a click flips it (in a group: turns it on and the others off). `checkmark` is shown while on.
class Toggle final : public Selectable, public PointerClickHandler {
public:
    void Describe(Fields& fields) override;

    bool IsOn() const { return _isOn; }
    /// Raises Changed and runs `onChanged` (with the new state when the operation has no argument of its own) when
    /// the state changes, unless `silently`.
    void SetIsOn(bool on, bool silently = false);
    ToggleGroup* Group() const { return _group.TryGet(); }

    Event<bool> Changed;
    void OnPointerClick(PointerEvent& event) override;

private:
    void OnEnable() override;

    bool _isOn = false;
    Ref<SceneObject> _checkmark;
    Ref<ToggleGroup> _group;
    OperationCall _onChanged;
};

}  // namespace engine
