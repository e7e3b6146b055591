#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"

namespace ui {

/// A pulsing badge that marks something new on a button.
class Indication final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// On: badge shown and pulsing. Off: badge hidden, pulse paused, own scale back to one. Nothing when unchanged.
    void ToggleIndication(bool state);
    /// These three switch the badge only, leaving the pulse alone.
    void Show();
    void Hide();
    void SwitchState(bool state);
    bool IsPlaying() const { return isPlaying; }

private:
    engine::Ref<engine::SceneObject> _indicator;
    engine::Ref<engine::TweenAnimation> _animation;
    bool isPlaying = false;
};

}  // namespace ui
