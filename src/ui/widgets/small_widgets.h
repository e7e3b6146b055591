#pragma once

#include "engine/camera/camera.h"
#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "foundation/update_system.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

/// One fill segment of a progress panel.
class ProgressSegmentUI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("fillImg", fillImg); }
    void SetFillValue(float amount);

private:
    engine::Ref<engine::Image> fillImg;
};

/// A label whose rectangle is as wide as its text: a fixed width per character (UTF-16 units), in canvas units.
class ResizableText final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void SetText(std::string_view text);

private:
    engine::Ref<engine::Text> _text;
    float _symbolLength = 20;
    engine::Ref<engine::RectTransform> _rectTransform;
};

/// A marker on the UI that sits over a point of the world.
class TrackTargetUI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Toggle(bool state);
    /// Places the marker over `worldPosition` as the main camera sees it; at the parent's origin when the point
    /// cannot be mapped.
    void TrackPosition(const engine::Vec3& worldPosition);

private:
    engine::Ref<engine::RectTransform> _markerParent;
    engine::Ref<engine::RectTransform> _targetMarker;
    bool _screenSpaceIsOverlay = true;
    engine::Ref<engine::Camera> _camera;
};

/// A sprite for one screen shape: the aspect is the width over the height, times 100, rounded down.
struct ImageSpec {
    int32_t aspectValue = 0;
    engine::Ref<engine::Sprite> sprite;

    void Describe(engine::Fields& fields) {
        fields.Optional("aspectValue", aspectValue);
        fields.Optional("sprite", sprite);
    }
};

/// Picks its image's sprite by the screen's aspect when it starts: an exact match, else the last larger one.
class AdaptiveImage final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void SetImages(std::vector<ImageSpec> specs) { images = std::move(specs); }
    /// The choice for a given aspect; null when no spec fits. Logs nothing.
    engine::Sprite* Choose(int32_t aspect) const;

private:
    void OnStart() override;

    std::vector<ImageSpec> images;
    engine::Ref<engine::Image> target;
};

/// Keeps every pointer from reaching the game while the start-up splash runs, and for a short delay after it.
class SplashScreenBlocker final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnEnable() override { foundation::StartUpdate(*this); }
    void OnDisable() override { foundation::StopUpdate(*this); }
    void OnSystemUpdate(float deltaTime) override;

    float _delayBeforeDisable = 0.1f;  ///< Seconds.
    float _delayTimer = 0;             ///< Seconds.
    bool _delayBeforeHiding = false;
};

/// A new image that draws, and takes touches, only outside the innermost mask around it: a cover with a hole.
/// Content names it "CutoutMaskUI"; it is an ordinary image in every other way.
std::unique_ptr<engine::Component> MakeCutoutMaskUI();

/// Plays its animation while its object is enabled, pauses it otherwise.
class PauseTweenersOnState final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Required("animation", _animation); }

private:
    void OnEnable() override { _animation->Play(); }
    void OnDisable() override {
        if (auto* animation = _animation.TryGet()) animation->Pause();
    }

    engine::Ref<engine::TweenAnimation> _animation;
};

}  // namespace ui
