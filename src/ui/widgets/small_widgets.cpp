/*
 * Implements several small widgets that share no state with each other. SetText measures its text
 * through Utf16Length and resizes a rectangle, TrackPosition projects a world point into the
 * marker's parent, and AdaptiveImage measures the screen once in OnStart and leaves the choice to
 * Choose. SplashScreenBlocker runs on the update loop until it switches its own object off.
 */
#include "ui/widgets/small_widgets.h"

#include "engine/core/log.h"
#include "engine/input/input.h"

#include <cmath>
#include <limits>

namespace ui {

void ProgressSegmentUI::SetFillValue(float amount) {
    if (auto* fill = fillImg.TryGet()) fill->SetFillAmount(amount);
}

void ResizableText::Describe(engine::Fields& fields) {
    fields.Required("text", _text);
    fields.Optional("symbolLength", _symbolLength);
    fields.Optional("rectTransform", _rectTransform);
}

namespace {

/// The length of a UTF-8 text in UTF-16 units.
size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence. Only four-byte sequences lie above
        // U+FFFF and need a surrogate pair, so a text of one 1-byte, one 2-byte and one 4-byte
        // character counts 1 + 1 + 2 = 4.
        size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

}  // namespace

void ResizableText::SetText(std::string_view text) {
    _text->SetContent(text);
    engine::RectTransform* rect = _rectTransform.TryGet();
    // Without an assigned rectangle, the one on the text's own object is resized.
    if (!rect) rect = _text->Owner().GetComponent<engine::RectTransform>();
    if (rect) rect->SetSizeWithCurrentAnchors(0, _symbolLength * static_cast<float>(Utf16Length(text)));
}

void TrackTargetUI::Describe(engine::Fields& fields) {
    fields.Required("markerParent", _markerParent);
    fields.Required("targetMarker", _targetMarker);
    fields.Optional("screenSpaceIsOverlay", _screenSpaceIsOverlay);
    fields.Optional("camera", _camera);
}

void TrackTargetUI::Toggle(bool state) {
    Owner().SetActive(state);
}

void TrackTargetUI::TrackPosition(const engine::Vec3& worldPosition) {
    // The main camera is looked up only while no camera is set, then kept for later calls.
    if (!_camera) _camera = engine::Camera::Main();
    engine::Vec2 local{0.0f};
    if (engine::Camera* camera = _camera.TryGet()) {
        engine::Vec3 screen = camera->WorldToScreenPoint(worldPosition);
        // A negative depth means the point is behind the camera, where the projected x and y would
        // be misleading.
        if (screen.z < 0 || !_markerParent->ScreenToLocal({screen.x, screen.y}, local)) local = engine::Vec2(0.0f);
    }
    _targetMarker->SetAnchoredPosition(local);
}

void AdaptiveImage::Describe(engine::Fields& fields) {
    fields.Optional("images", images);
    fields.Required("target", target);
}

// Each larger spec overwrites the one before, so list order decides: for aspect 50, specs 56 and
// then 75 give the sprite of 75. A spec holding the largest int32 can match only exactly.
engine::Sprite* AdaptiveImage::Choose(int32_t aspect) const {
    engine::Sprite* larger = nullptr;
    for (const ImageSpec& spec : images) {
        if (spec.aspectValue == aspect) return spec.sprite.TryGet();
        if (spec.aspectValue > aspect && spec.aspectValue != std::numeric_limits<int32_t>::max())
            larger = spec.sprite.TryGet();
    }
    return larger;
}

void AdaptiveImage::OnStart() {
    engine::Vec2 screen = engine::Input::ScreenSize();
    // A 1080 by 1920 screen gives 56.25, floored to 56; a zero height gives 0 instead of dividing
    // by it.
    float ratio = screen.y > 0 ? screen.x / screen.y * 100.0f : 0.0f;
    auto aspect = static_cast<int32_t>(std::floor(ratio));
    if (engine::Sprite* sprite = Choose(aspect))
        target->SetSprite(sprite);
    else
        engine::Log::Warning("No candidate for aspect");
}

void SplashScreenBlocker::Describe(engine::Fields& fields) {
    fields.Optional("delayBeforeDisable", _delayBeforeDisable);
}

void SplashScreenBlocker::OnSystemUpdate(float deltaTime) {
    // The object's full-screen graphic takes every pointer while it is shown. The engine shows no splash of its
    // own, so the splash counts as finished from the first frame.
    if (_delayBeforeHiding) {
        _delayTimer -= deltaTime;
        if (_delayTimer <= 0) Owner().SetActive(false);
    } else {
        // The first update only arms the timer; its own delta is not counted.
        _delayBeforeHiding = true;
        _delayTimer = _delayBeforeDisable;
    }
}

std::unique_ptr<engine::Component> MakeCutoutMaskUI() {
    auto image = std::make_unique<engine::Image>();
    image->SetDrawsOutsideMask(true);
    return image;
}

}  // namespace ui
