/*
 * Applies skins to a hand slot and passes the player rig's calls on to the rope hand in it. A skin
 * asked for by id is looked up in the slot's list by the base class, then handed to the virtual
 * overload, which dresses the rope and hand renderers one by one. The control calls do their work
 * in the rope hand and skip it when that reference does not resolve. ToggleControl is the one call
 * that also switches the slot's object and its rope subscriber.
 */
#include "hands/hand_controller.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/scene_object.h"
#include "hands/rope/parent_rope_dynamic_point.h"
#include "hands/rope/rope_fixed_update.h"
#include "hands/rope/rope_hand_controller.h"

namespace hands {

namespace {

/// Gives a renderer a material from content as its shared material; without one it takes the skin's colour.
void ApplyMaterial(engine::Renderable* renderer, const std::string& path, const engine::Color& color,
                   const char* what) {
    if (!renderer) return;
    auto* material = path.empty() ? nullptr : engine::Resources::TryLoad<engine::MaterialAsset>(path);
    if (!material) {
        // An empty path is a skin that means to be tinted, so only a path that fails to load is
        // worth a warning.
        if (!path.empty())
            engine::Log::Warning("hand_controller.cpp: SetHandSkin: no {} material '{}'; tinted instead", what, path);
        engine::PropertyBlock tint;
        tint.SetColor("_BaseColor", color.ToVec4());
        if (auto* tube = dynamic_cast<engine::TubeRenderer*>(renderer)) tube->SetPropertyBlock(tint);
        if (auto* model = dynamic_cast<engine::ModelRenderer*>(renderer)) {
            // The glove takes the colour; cuff and trim keep theirs.
            const engine::Model* shape = model->GetModel();
            // -1 stands for no such material, including a renderer that has no model yet; the tint
            // then covers the whole model.
            const int glove = shape ? shape->FindMaterial("glove") : -1;
            if (glove >= 0)
                model->SetPropertyBlock(tint, size_t(glove));
            else
                model->SetPropertyBlock(tint);
        }
        return;
    }
    if (auto* tube = dynamic_cast<engine::TubeRenderer*>(renderer)) {
        tube->SetMaterial(material->Shared());
    } else if (auto* model = dynamic_cast<engine::ModelRenderer*>(renderer)) {
        // One entry per material slot, so a model with 3 slots gets the same material three times;
        // a count of 0 still gives one entry.
        std::vector<std::shared_ptr<engine::Material>> materials(std::max<size_t>(1, model->MaterialCount()),
                                                                 material->Shared());
        model->SetSharedMaterials(std::move(materials));
    }
}

}  // namespace

// Slot contract -------------------------------------------------------------------------------------------------------

void HandController::Describe(engine::Fields& fields) {
    fields.Optional("skinList", _skinList);
    fields.Optional("ropeSubscriber", ropeSubscriber);
    fields.Optional("parentRopeDynamicPoint", parentRopeDynamicPoint);
}

ParentRopeDynamicPoint* HandController::GetParentRopeDynamicPoint() const {
    return parentRopeDynamicPoint.TryGet();
}

void HandController::SetHandSkin(const std::string& skinId) {
    const data::SkinConfigList* list = _skinList.TryGet();
    if (!list) {
        engine::Log::Error("hand_controller.cpp: SetHandSkin: '{}' has no skin list", Owner().Path());
        return;
    }
    // The cast gives null both for a missing entry and for a skin of another kind, so the one test
    // below covers both.
    const auto* skin = dynamic_cast<const data::HandSkinConfig*>(list->GetById(skinId));
    if (!skin) {
        engine::Log::Error("hand_controller.cpp: SetHandSkin: skin '{}' of '{}' is not a hand skin", skinId,
                           Owner().Path());
        return;
    }
    // Goes to the derived slot's overload, as the base knows no renderers.
    SetHandSkin(*skin);
}

// Rope slot -----------------------------------------------------------------------------------------------------------

void BasicHandController::Describe(engine::Fields& fields) {
    // The base's skin list, rope subscriber and rope anchor are bound only through this call.
    HandController::Describe(fields);
    fields.Required("ropeHandController", ropeHandController);
    fields.Optional("ropeRenderer", ropeRenderer);
    fields.Optional("handRenderer", handRenderer);
}

RopeHandController* BasicHandController::RopeHand() const {
    return ropeHandController.TryGet();
}

std::string BasicHandController::HandId() const {
    // A slot without a hand answers with an empty id, which callers comparing ids must expect.
    const RopeHandController* hand = ropeHandController.TryGet();
    return hand ? hand->HandId() : std::string();
}

void BasicHandController::SetHandSkin(const data::HandSkinConfig& config) {
    // Forearm dresses the rope and arm the hand. Each falls back to the skin's colour by itself,
    // so one may be textured while the other is tinted.
    ApplyMaterial(ropeRenderer.TryGet(), config.Forearm(), config.Color(), "forearm");
    ApplyMaterial(handRenderer.TryGet(), config.Arm(), config.Color(), "arm");
}

void BasicHandController::ToggleControl(bool state) {
    // The object and the subscriber follow the state even when the slot has no rope hand, hence
    // their place before the early return.
    Owner().SetActive(state);
    if (RopeFixedUpdateSubscriber* subscriber = ropeSubscriber.TryGet()) subscriber->SetEnabled(state);
    RopeHandController* hand = ropeHandController.TryGet();
    if (!hand) return;
    // Runs for both states: the hand goes back to its start and loses its rope's velocity, so that
    // no motion carries over from before the switch.
    hand->RestoreStartTranslation();
    hand->ZeroParticlesVelocity();
    hand->SwitchGameState(state);
    hand->SwitchHandState(state);
    // Switched on again in a running level, the hand takes its steps and touches at once.
    if (state) hand->Rejoin();
}

void BasicHandController::Init() {
    if (RopeHandController* hand = ropeHandController.TryGet()) hand->Init();
}

void BasicHandController::ResetRopeHand() {
    if (RopeHandController* hand = ropeHandController.TryGet()) hand->ResetHand();
}

void BasicHandController::ResetRopeGrab() {
    RopeHandController* hand = ropeHandController.TryGet();
    if (!hand) return;
    // Has to come before the reset, which would otherwise let go with the usual throw.
    hand->SetShouldThrow(false);
    hand->ResetGrabHandInternal();
}

void BasicHandController::ForceToggleHandState(bool state) {
    // Narrower than ToggleControl: the slot's object, the subscriber and the hand's game state
    // stay as they are.
    if (RopeHandController* hand = ropeHandController.TryGet()) hand->SwitchHandState(state);
}

}  // namespace hands
