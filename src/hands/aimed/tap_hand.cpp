/*
 * Passes the clicks of a slot's input to a tap hand as camera rays, and gives the hand the arm
 * material of its skin. The controller listens to the input only while it has control, so clicks
 * at other times do not reach the hand.
 */
#include "hands/aimed/tap_hand.h"

#include "engine/camera/camera.h"
#include "engine/content/fields.h"
#include "engine/content/resources.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/scene_object.h"
#include "hands/aimed/hand_input.h"

namespace hands {

void TapHand::Describe(engine::Fields& fields) {
    fields.Optional("renderer", _renderer);
}

void TapHand::SetSkin(const data::HandSkinConfig& skin) {
    auto* model = dynamic_cast<engine::ModelRenderer*>(_renderer.TryGet());
    // A hand without a model renderer, or a skin that names no arm material, leaves the look as it
    // is.
    if (!model || skin.Arm().empty()) return;
    std::vector<std::shared_ptr<engine::Material>> materials = model->SharedMaterials();
    if (materials.empty()) return;
    // Only the first material is replaced. The list is a local copy, so the change reaches the
    // model when it is set back.
    materials.front() = engine::Resources::Load<engine::MaterialAsset>(skin.Arm()).Shared();
    model->SetSharedMaterials(std::move(materials));
}

void TapHandController::Describe(engine::Fields& fields) {
    HandController::Describe(fields);
    fields.Required("hand", _hand);
    fields.Required("input", _input);
    fields.Optional("camera", _camera);
}

void TapHandController::OnCreate() {
    if (!_camera) _camera = engine::Camera::Main();
}

void TapHandController::OnDestroy() {
    if (_controlEnabled && _input) _input->Click.Remove(this, &TapHandController::OnClick);
}

std::string TapHandController::HandId() const {
    return _hand->Id();
}

void TapHandController::SetHandSkin(const data::HandSkinConfig& skin) {
    _hand->SetSkin(skin);
}

void TapHandController::ToggleControl(bool state) {
    // Repeated calls with the same state end here, which pairs each subscription with one removal.
    if (state == _controlEnabled) return;
    _controlEnabled = state;
    if (state)
        _input->Click.Add(this, &TapHandController::OnClick);
    else
        _input->Click.Remove(this, &TapHandController::OnClick);
}

void TapHandController::OnClick(engine::Vec2 position) {
    engine::Camera* camera = _camera.TryGet();
    // The main camera stands in for this click only and is looked up again at the next one.
    if (!camera) camera = engine::Camera::Main();
    if (camera) _hand->Tap(camera->ScreenPointToRay({position.x, position.y, 0}));
}

}  // namespace hands
