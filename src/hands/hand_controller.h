#pragma once

#include "data/skin_config.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <string>

namespace engine {
class Renderable;
}

namespace hands {

class ParentRopeDynamicPoint;
class RopeFixedUpdateSubscriber;
class RopeHandController;

/// The input one side of the screen gives its hand.
enum class EInputType : int32_t { None = 0, Joystick = 1, Tap = 2 };

/// One hand the player can hold on one side. The player rig holds a slot per hand for each side, shows the chosen
/// one and drives every slot only through this contract.
class HandController : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// The id of the hand in this slot, the same text as its configuration's id.
    virtual std::string HandId() const = 0;
    /// Applies a skin to the hand's visuals.
    virtual void SetHandSkin(const data::HandSkinConfig& config) = 0;
    /// Switches the slot's hand and its control on or off.
    virtual void ToggleControl(bool state) = 0;
    virtual void ResetAim() = 0;
    /// Once, before the first level.
    virtual void Init() = 0;
    /// Back to the start state: for a rope hand, drop what it holds and pull it home at once.
    virtual void ResetRopeHand() = 0;
    /// Between the hand's normal and additional mode.
    virtual void ToggleHandType(bool isAdditional) = 0;
    /// Lets go of what the hand holds without the usual throw.
    virtual void ResetRopeGrab() {}
    /// Forces whether the hand's step runs.
    virtual void ForceToggleHandState(bool /*state*/) {}

    /// The slot has a skin list; callers test this before SetHandSkin(id).
    bool HasSkins() const { return static_cast<bool>(_skinList); }
    /// The rope anchor that moves under the player rig while the slot is chosen; may be null.
    ParentRopeDynamicPoint* GetParentRopeDynamicPoint() const;
    /// Looks the skin up in the slot's list (an unknown id gives the list's default) and applies it.
    void SetHandSkin(const std::string& skinId);

protected:
    engine::Ref<data::SkinConfigList> _skinList;
    engine::Ref<RopeFixedUpdateSubscriber> ropeSubscriber;
    engine::Ref<ParentRopeDynamicPoint> parentRopeDynamicPoint;
};

/// A slot holding one rope hand and the two renderers that draw its rope (the forearm) and its hand (the arm).
class BasicHandController final : public HandController {
public:
    void Describe(engine::Fields& fields) override;

    using HandController::SetHandSkin;
    std::string HandId() const override;
    void SetHandSkin(const data::HandSkinConfig& config) override;
    void ToggleControl(bool state) override;
    void ResetAim() override {}
    void Init() override;
    void ResetRopeHand() override;
    void ToggleHandType(bool /*isAdditional*/) override {}
    void ResetRopeGrab() override;
    void ForceToggleHandState(bool state) override;

    RopeHandController* RopeHand() const;

private:
    engine::Ref<RopeHandController> ropeHandController;
    engine::Ref<engine::Renderable> ropeRenderer;
    engine::Ref<engine::Renderable> handRenderer;
};

}  // namespace hands

LONGARM_ENUM(hands::EInputType, "None", "Joystick", "Tap");
