#pragma once

#include "engine/content/fields.h"
#include "engine/core/routine.h"
#include "engine/rope/rope_rigid_body.h"
#include "engine/scene/component.h"

#include <functional>

namespace engine {
class SceneObject;
}  // namespace engine

namespace levels {
class ControlPoint;
}  // namespace levels

namespace hands {

/// A rope anchor that moves under the player rig while its hand is chosen, and back under its own parent when its
/// object is switched off. Both moves go through the scene's parent changer, a frame later; without one nothing
/// moves.
class ParentRopeDynamicPoint final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Starts the move under `parentTo`; `onComplete` runs once it has happened.
    void Enable(std::function<void()> onComplete = nullptr);
    /// Stops a move that Enable started and has not finished.
    void ForceDisable();
    bool HasRoutine() const { return hasRoutine; }

private:
    void OnDisable() override;

    engine::Ref<engine::SceneObject> parentOrigin;
    engine::Ref<engine::SceneObject> parentTo;
    bool savePos = true;
    engine::RoutineHandle changeParentRoutine;
    bool hasRoutine = false;
};

/// Flips one rope attachment between two types as the player rides between platforms and as a level starts,
/// ends or is revived: `from` while standing at a point of a running level, `to` while riding and after the end.
class RopeAttachmentSwitch final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void SetFrom();
    void SetTo();
    void OnPlatformChangeStart(engine::Ref<levels::ControlPoint> point);
    void OnPlatformChangeEnd(bool isFinish);

    engine::Ref<engine::RopeAttachment> target;
    engine::AttachmentType from = engine::AttachmentType::Static;
    engine::AttachmentType to = engine::AttachmentType::Static;
};

/// Shows the rope hands' border objects while a level runs; after a loss they stay hidden until the next start.
class StretchHandsBorderActivator final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Show();
    void Hide();

    engine::Ref<engine::SceneObject> handsBorders;
};

}  // namespace hands
