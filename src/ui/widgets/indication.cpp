/*
 * Shows and hides a badge along two paths: ToggleIndication also drives the animation, while the
 * others touch only the object's active flag.
 */
#include "ui/widgets/indication.h"

namespace ui {

void Indication::Describe(engine::Fields& fields) {
    fields.Required("indicator", _indicator);
    fields.Optional("animation", _animation);
}

void Indication::ToggleIndication(bool state) {
    // The comparison is with isPlaying, not with the badge's active flag, so Show and Hide do not
    // change what counts as unchanged.
    if (state == isPlaying) return;
    isPlaying = state;
    if (state) {
        _indicator->SetActive(true);
        if (auto* animation = _animation.TryGet()) animation->Play();
    } else {
        _indicator->SetActive(false);
        if (auto* animation = _animation.TryGet()) animation->Pause();
        Transform().SetLocalScale(engine::Vec3(1));
    }
}

void Indication::Show() {
    if (!_indicator->ActiveSelf()) _indicator->SetActive(true);
}

void Indication::Hide() {
    if (_indicator->ActiveSelf()) _indicator->SetActive(false);
}

void Indication::SwitchState(bool state) {
    if (_indicator->ActiveSelf() != state) _indicator->SetActive(state);
}

}  // namespace ui
