/*
 * Pointer events and frame updates meet in one press count: OnPointerDown and OnPointerUp change
 * it, and Refresh, run by OnUpdate, turns it into a tint and a scale that approach their targets
 * step by step. Refresh also clears the count while the control is not interactable, so the look
 * never depends on a stale press. Button and Toggle add a click action on top, and neither acts
 * unless active, enabled and interactable. A Toggle that turns on asks its ToggleGroup to turn the
 * others off before it announces its own change.
 */
#include "engine/ui/selectable.h"

#include "engine/content/types.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Color MoveTowards(const Color& from, const Color& to, float step) {
    // Each channel moves on its own, so those with less to cover arrive first. The qualifier
    // reaches the scalar overload, whose name this function hides here.
    return {engine::MoveTowards(from.r, to.r, step), engine::MoveTowards(from.g, to.g, step),
            engine::MoveTowards(from.b, to.b, step), engine::MoveTowards(from.a, to.a, step)};
}

}  // namespace

void Selectable::Describe(Fields& fields) {
    fields.Optional("interactable", _interactable);
    fields.Optional("targetGraphic", _target);
    fields.Optional("normalColor", _normalColor);
    fields.Optional("pressedColor", _pressedColor);
    fields.Optional("disabledColor", _disabledColor);
    fields.Optional("pressedScale", _pressedScale);
    fields.Optional("fadeTime", _fadeTime);
}

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) _presses = 0;
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::Of(Owner()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
    // An explicit target wins; without one, the graphic on this component's own object is used.
    if (Graphic* target = _target.TryGet()) return target;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEvent&) {
    if (!IsInteractable()) return;
    ++_presses;
}

void Selectable::OnPointerUp(PointerEvent&) {
    // The count may have been cleared while the finger was down, so its release must not take it
    // below zero.
    if (_presses > 0) --_presses;
}

void Selectable::OnEnable() {
    ReceiveFrames(FrameCall::Update);
    Refresh(true);
}

void Selectable::OnDisable() {
    _presses = 0;
    // No updates follow to finish a fade, so the look snaps to its unpressed state.
    Refresh(true);
}

void Selectable::OnUpdate(float) {
    Refresh(false);
}

void Selectable::Refresh(bool instant) {
    bool interactable = IsInteractable();
    if (!interactable) _presses = 0;
    bool pressed = _presses > 0 && IsActiveAndEnabled();
    Color tint = !interactable ? _disabledColor : pressed ? _pressedColor : _normalColor;
    float scale = pressed ? _pressedScale : 1.0f;
    if (tint == _tint && scale == _scale) return;

    float dt = Time::UnscaledDelta();
    if (instant || _fadeTime <= 0) {
        _tint = tint;
    } else {
        _tint = MoveTowards(_tint, tint, dt / _fadeTime);
    }
    if (Graphic* graphic = TargetGraphic()) graphic->SetTint(_tint);

    // The step is scaled so that the full press takes the fade time: with 0.94 and 0.07 seconds,
    // the scale covers 0.06 in 0.07 seconds.
    float next = instant || _fadeTime <= 0
                     ? scale
                     : engine::MoveTowards(_scale, scale, std::abs(1 - _pressedScale) * dt / _fadeTime);
    if (next != _scale) {
        Graphic* graphic = TargetGraphic();
        engine::Transform& transform = graphic ? graphic->Transform() : Transform();
        // Relative to what it was, so that other writers of the scale keep their part.
        Vec3 base = transform.LocalScale() / Vec3(_scale, _scale, 1);
        _scale = next;
        transform.SetLocalScale(base * Vec3(_scale, _scale, 1));
    }
}

void Button::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Optional("onClick", _onClick);
}

void Button::Invoke() {
    Clicked.Raise();
    _onClick.Invoke();
}

void Button::OnPointerClick(PointerEvent&) {
    // Checked again here because the state may have changed since the press.
    if (IsActiveAndEnabled() && IsInteractable()) Invoke();
}

void ToggleGroup::Describe(Fields& fields) {
    fields.Optional("allowSwitchOff", _allowSwitchOff);
}

void ToggleGroup::Join(Toggle& toggle) {
    // Members are weak entries that can die, so dead ones go first; the search then keeps a
    // re-enabled toggle from being listed twice.
    std::erase_if(_toggles, [](const Ref<Toggle>& member) { return !member; });
    if (std::find(_toggles.begin(), _toggles.end(), Ref<Toggle>(&toggle)) == _toggles.end())
        _toggles.push_back(&toggle);
}

void ToggleGroup::TurnOthersOff(const Toggle& on) {
    for (const Ref<Toggle>& member : _toggles)
        if (Toggle* other = member.TryGet(); other && other != &on && other->IsOn()) other->SetIsOn(false);
}

void Toggle::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Optional("isOn", _isOn);
    fields.Optional("checkmark", _checkmark);
    fields.Optional("group", _group);
    fields.Optional("onChanged", _onChanged);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = _group.TryGet()) group->Join(*this);
    // The loaded state never passed through SetIsOn, so the checkmark is matched to it here,
    // without raising events.
    if (SceneObject* mark = _checkmark.TryGet()) mark->SetActive(_isOn);
}

void Toggle::SetIsOn(bool on, bool silently) {
    if (on == _isOn) return;
    // Stored before the group or any listener runs, so they already see the new state.
    _isOn = on;
    if (SceneObject* mark = _checkmark.TryGet()) mark->SetActive(on);
    if (on)
        if (ToggleGroup* group = _group.TryGet()) group->TurnOthersOff(*this);
    if (silently) return;
    Changed.Raise(on);
    if (_onChanged.IsSet()) {
        if (std::holds_alternative<std::monostate>(_onChanged.argument))
            Operations::Invoke(_onChanged.name, on);
        else
            _onChanged.Invoke();
    }
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    ToggleGroup* group = _group.TryGet();
    // This limits clicks only: SetIsOn(false) from code can still leave the group with none on.
    if (_isOn && group && !group->AllowSwitchOff()) return;
    SetIsOn(!_isOn);
}

}  // namespace engine
