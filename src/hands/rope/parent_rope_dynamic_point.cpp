/*
 * Three scene components that react to the state of play. The anchor asks a shared utility to move
 * its transform between two parents and keeps the handle of the outward move so that it can be
 * stopped. The other two subscribe to hub events on creation and unsubscribe on destruction, and
 * their handlers just write one of two states to a referenced object. A reference that does not
 * resolve turns the handler into a no-op.
 */
#include "hands/rope/parent_rope_dynamic_point.h"

#include "data/hub.h"
#include "engine/scene/scene_object.h"
#include "foundation/extensions.h"

namespace hands {

// Anchor point --------------------------------------------------------------------------------------------------------

void ParentRopeDynamicPoint::Describe(engine::Fields& fields) {
    fields.Optional("parentOrigin", parentOrigin);
    fields.Required("parentTo", parentTo);
    fields.Optional("savePos", savePos);
}

void ParentRopeDynamicPoint::Enable(std::function<void()> onComplete) {
    foundation::ParentChangerUtility* changer = foundation::ParentChangerUtility::Instance();
    engine::SceneObject* to = parentTo.TryGet();
    // On this exit `onComplete` is dropped without being called, so a caller cannot count on it
    // when the changer or the target is absent.
    if (!changer || !to) return;
    // The parent is remembered only once, before the first move. Reading it again on a later call
    // could record `parentTo` itself as the place to return to. An origin given in the fields is
    // kept.
    if (!parentOrigin && Owner().Parent()) parentOrigin = Owner().Parent();
    changeParentRoutine = changer->ChangeParent(Transform(), to->Transform(), savePos, std::move(onComplete));
    // Nothing here clears the flag when the move completes: it stays true until ForceDisable, so
    // HasRoutine says that a move was started, not that it is still running.
    hasRoutine = true;
}

void ParentRopeDynamicPoint::ForceDisable() {
    if (!hasRoutine) return;
    if (foundation::ParentChangerUtility* changer = foundation::ParentChangerUtility::Instance())
        changer->ForceStopParentChange(changeParentRoutine);
    // Cleared even when the changer is gone, so a second call returns at once.
    hasRoutine = false;
}

void ParentRopeDynamicPoint::OnDisable() {
    foundation::ParentChangerUtility* changer = foundation::ParentChangerUtility::Instance();
    engine::SceneObject* origin = parentOrigin.TryGet();
    // The handle of this return move is not stored, so ForceDisable cannot stop it.
    if (changer && origin) changer->ChangeParent(Transform(), origin->Transform(), savePos);
}

// Attachment switch ---------------------------------------------------------------------------------------------------

void RopeAttachmentSwitch::Describe(engine::Fields& fields) {
    fields.Required("target", target);
    fields.Optional("from", from);
    fields.Optional("to", to);
}

void RopeAttachmentSwitch::OnCreate() {
    // Each Add here has a matching Remove in OnDestroy; a new subscription needs both, or the hub
    // would keep a handler for a destroyed object.
    data::Hub::PlatformChangeStart.Add(this, &RopeAttachmentSwitch::OnPlatformChangeStart);
    data::Hub::PlatformChangeEnd.Add(this, &RopeAttachmentSwitch::OnPlatformChangeEnd);
    data::Hub::LevelStarted.Add(this, &RopeAttachmentSwitch::SetFrom);
    data::Hub::LevelFailed.Add(this, &RopeAttachmentSwitch::SetTo);
    data::Hub::LevelComplete.Add(this, &RopeAttachmentSwitch::SetTo);
    data::Hub::Revive.Add(this, &RopeAttachmentSwitch::SetFrom);
}

void RopeAttachmentSwitch::OnDestroy() {
    data::Hub::PlatformChangeStart.Remove(this, &RopeAttachmentSwitch::OnPlatformChangeStart);
    data::Hub::PlatformChangeEnd.Remove(this, &RopeAttachmentSwitch::OnPlatformChangeEnd);
    data::Hub::LevelStarted.Remove(this, &RopeAttachmentSwitch::SetFrom);
    data::Hub::LevelFailed.Remove(this, &RopeAttachmentSwitch::SetTo);
    data::Hub::LevelComplete.Remove(this, &RopeAttachmentSwitch::SetTo);
    data::Hub::Revive.Remove(this, &RopeAttachmentSwitch::SetFrom);
}

void RopeAttachmentSwitch::SetFrom() {
    if (engine::RopeAttachment* attachment = target.TryGet()) attachment->SetAttachmentType(from);
}

void RopeAttachmentSwitch::SetTo() {
    if (engine::RopeAttachment* attachment = target.TryGet()) attachment->SetAttachmentType(to);
}

void RopeAttachmentSwitch::OnPlatformChangeStart(engine::Ref<levels::ControlPoint> /*point*/) {
    SetTo();
}

void RopeAttachmentSwitch::OnPlatformChangeEnd(bool /*isFinish*/) {
    // The finish flag is ignored: arriving at the last platform also selects `from`, and `to`
    // returns only with a later event such as LevelComplete.
    SetFrom();
}

// Borders -------------------------------------------------------------------------------------------------------------

void StretchHandsBorderActivator::Describe(engine::Fields& fields) {
    fields.Required("handsBorders", handsBorders);
}

void StretchHandsBorderActivator::OnCreate() {
    // Hiding first gives a known start, whatever state the borders were saved in.
    Hide();
    data::Hub::LevelStarted.Add(this, &StretchHandsBorderActivator::Show);
    data::Hub::LevelFailed.Add(this, &StretchHandsBorderActivator::Hide);
    data::Hub::LevelComplete.Add(this, &StretchHandsBorderActivator::Hide);
}

void StretchHandsBorderActivator::OnDestroy() {
    data::Hub::LevelStarted.Remove(this, &StretchHandsBorderActivator::Show);
    data::Hub::LevelFailed.Remove(this, &StretchHandsBorderActivator::Hide);
    data::Hub::LevelComplete.Remove(this, &StretchHandsBorderActivator::Hide);
}

void StretchHandsBorderActivator::Show() {
    if (engine::SceneObject* borders = handsBorders.TryGet()) foundation::Extensions::Show(*borders);
}

void StretchHandsBorderActivator::Hide() {
    if (engine::SceneObject* borders = handsBorders.TryGet()) foundation::Extensions::Hide(*borders);
}

}  // namespace hands
