#pragma once

#include "engine/camera/camera_view.h"
#include "engine/core/math.h"
#include "hands/hand_controller.h"

#include <string>

namespace engine {
class Camera;
class Renderable;
}  // namespace engine

namespace hands {

class FullScreenInput;

/// A hand that acts wherever the player taps: its slot hands it a world ray from the camera through the tapped
/// point. Each kind decides what a tap does.
class TapHand : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    virtual const std::string& Id() const = 0;
    /// A ray from the camera through the tapped screen point, world.
    virtual void Tap(const engine::Ray& ray) = 0;
    /// The renderer takes the skin's arm material.
    virtual void SetSkin(const data::HandSkinConfig& skin);

protected:
    engine::Ref<engine::Renderable> _renderer;
};

/// The slot of one tap hand: while it has control, every click on its input's touch areas reaches the hand as a
/// camera ray, once.
class TapHandController final : public HandController {
public:
    void Describe(engine::Fields& fields) override;

    using HandController::SetHandSkin;
    std::string HandId() const override;
    void SetHandSkin(const data::HandSkinConfig& skin) override;
    void ToggleControl(bool state) override;
    void ResetAim() override {}
    void Init() override {}
    void ResetRopeHand() override {}
    void ToggleHandType(bool /*isAdditional*/) override {}

private:
    void OnCreate() override;
    void OnDestroy() override;
    /// Screen pixels.
    void OnClick(engine::Vec2 position);

    engine::Ref<TapHand> _hand;
    engine::Ref<FullScreenInput> _input;
    engine::Ref<engine::Camera> _camera;
    bool _controlEnabled = false;
};

}  // namespace hands
