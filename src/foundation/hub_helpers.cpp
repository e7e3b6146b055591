/*
 * Scene components that mostly react to events of data::Hub. They subscribe in OnCreate, and the
 * handlers then switch objects, colliders or themselves on and off or adjust a camera. Two of them
 * answer through the hub: the frame-rate probe raises FPSCounted and the contact counter raises
 * LongCollision. Pointer has no subscription here and works from the update loop.
 */
#include "foundation/hub_helpers.h"

#include "data/hub.h"
#include "data/platform.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "foundation/extensions.h"

#include <cmath>

namespace foundation {

// ---- Tap locker ----

void TapLocker::OnCreate() {
    // The subscription has to hold while the object is inactive, since OnSwitch is what shows it
    // again.
    data::Hub::SwitchTapLocker.Add(this, &TapLocker::OnSwitch);
    Owner().SetActive(false);
}

void TapLocker::OnSwitch(bool state) {
    Extensions::SwitchGO(Owner(), state);
}

// ---- Pointer ----

void Pointer::Describe(engine::Fields& fields) {
    fields.Required("rectTransform", _rectTransform);
    fields.Optional("canvas", _canvas);
}

// Follows the first pointer that is down, in the input's order, and ignores the rest. With none
// down the marker stays at its last place.
void Pointer::OnSystemUpdate(float) {
    engine::Canvas* canvas = _canvas.TryGet();
    if (!canvas || !_rectTransform) return;
    for (const engine::Pointer& touch : engine::Input::Pointers()) {
        if (!touch.down) continue;
        _positionOnCanvas = canvas->ScreenToCanvas(touch.position);
        _rectTransform->SetAnchoredPosition(_positionOnCanvas);
        return;
    }
}

void PointerController::Describe(engine::Fields& fields) {
    fields.Required("root", root);
    fields.Required("pointer", pointer);
    fields.Optional("canvas", canvas);
}

// A toggle from the hub runs through SetActive, which raises Activation, and OnActivation then
// switches the root. The pointer gets its canvas here; without one its update does nothing.
void PointerController::OnCreate() {
    Activation.Add(this, &PointerController::OnActivation);
    data::Hub::TogglePointer.Add(this, &PointerController::SetActive);
    if (pointer) pointer->Initialize(canvas.TryGet());
}

void PointerController::SetActive(bool active) {
    _isActive = active;
    Activation.Raise(active);
}

void PointerController::OnActivation(bool active) {
    if (root) root->SetActive(active);
}

// ---- Frame-rate probe ----

void FPS::Describe(engine::Fields& fields) {
    fields.Required("updateInterval", updateInterval);
    fields.Required("fpsStep", fpsStep);
}

void FPS::OnCreate() {
    data::Hub::CountFPS.Add(this, &FPS::OnCount);
    SetEnabled(false);
}

// Starts one measurement; a request during a running one changes nothing, as Count ends it and
// disables the probe.
void FPS::OnCount() {
    if (!Enabled()) SetEnabled(true);
}

void FPS::OnSystemUpdate(float deltaTime) {
    // Samples are unscaled frame times, while the interval runs on the update loop's time.
    collectedDeltas.push_back(engine::Time::UnscaledDelta());
    timer += deltaTime;
    if (timer < updateInterval) return;
    timer = 0;
    Count();
}

// Averages the frame times, not the rates, and rounds the rate down to a multiple of fpsStep.
// Frames of 0.016 and 0.024 have a mean of 0.02, so 50; with a step of 15, 50 / 15 * 15 gives 45.
void FPS::Count() {
    double sum = 0;
    for (float delta : collectedDeltas) sum += delta;
    double mean = collectedDeltas.empty() ? 0 : sum / static_cast<double>(collectedDeltas.size());
    _avgFPS = mean > 0 ? engine::RoundToInt32(1.0 / mean) : 0;
    // Keeps the division below from dividing by zero.
    int32_t step = fpsStep < 1 ? 1 : fpsStep;
    _roundedAvgFPS = _avgFPS / step * step;
    collectedDeltas.clear();
    if (data::Hub::FPSCounted.HasHandlers()) data::Hub::FPSCounted.Raise(_roundedAvgFPS);
    SetEnabled(false);
}

// ---- Far plane per level ----

void LimitCameraFarPlane::Describe(engine::Fields& fields) {
    fields.Required("farValue", farValue);
    fields.Required("levelToApply", levelToApply);
    fields.Required("locationToApply", locationToApply);
    fields.Required("vCam", vCam);
}

void LimitCameraFarPlane::OnCreate() {
    data::Hub::LevelGenerationCompleted.Add(this, &LimitCameraFarPlane::OnLevelGenerated);
    // Read before any level changes the lens, so that OnLevelGenerated can restore it on levels
    // that are not the chosen one.
    if (vCam) defaultFarPlane = vCam->Lens().farClip;
}

void LimitCameraFarPlane::OnLevelGenerated(data::LevelMetaData meta) {
    if (!vCam) return;
    bool chosen = meta.LocationIndex == locationToApply && meta.LocationLevelIndex == levelToApply;
    vCam->Lens().farClip = chosen ? farValue : defaultFarPlane;
}

// ---- Long contact of a held enemy ----

void LongCollisionEvent::Describe(engine::Fields& fields) {
    fields.Required("collisionCount", collisionCount);
    fields.Required("owner", owner);
    fields.Required("col", col);
}

void LongCollisionEvent::OnCreate() {
    data::Hub::RirirHandEnemyPickup.Add(this, &LongCollisionEvent::OnPickup);
    data::Hub::RirirHandEnemyDrop.Add(this, &LongCollisionEvent::OnDrop);
}

void LongCollisionEvent::OnPickup(engine::Ref<enemies::Enemy> enemy) {
    if (enemy.Id() == owner.Id()) SwitchCollider(true);
}

void LongCollisionEvent::OnDrop(engine::Ref<enemies::Enemy> enemy) {
    if (enemy.Id() == owner.Id()) SwitchCollider(false);
}

// Being picked up turns the collider on; being dropped, or a finished count, turns it off.
void LongCollisionEvent::SwitchCollider(bool on) {
    if (col) col->SetEnabled(on);
    // Contacts stop being reported while the collider is off, so a count from before would never finish.
    if (!on) ClearState();
}

void LongCollisionEvent::ClearState() {
    hasPlatform = false;
    platform = nullptr;
    collisionCounted = 0;
}

// Locks onto the first platform touched. Others are ignored until ClearState, so contacts with two
// platforms are never added together.
void LongCollisionEvent::ContactStarted(engine::Collider* other) {
    if (!other || hasPlatform) return;
    auto* marker = other->Owner().GetComponent<data::Platform>();
    if (!marker) return;
    platform = marker;
    hasPlatform = true;
    collisionCounted = 0;
}

// Counts stay reports from the locked platform and returns true on the one that reaches
// collisionCount: with 3, the third report raises LongCollision. Owners are compared by their
// Platform marker, so several colliders on one object count as the same platform. Counting starts
// at 1, so a collisionCount of 0 never matches.
bool LongCollisionEvent::ContactContinued(engine::Collider* other) {
    if (!other || !hasPlatform || !platform || other->Owner().GetComponent<data::Platform>() != platform.TryGet())
        return false;
    if (++collisionCounted != collisionCount) return false;
    data::Hub::LongCollision.Raise();
    // Also clears the count, so the event cannot repeat until the next pickup turns the collider
    // on again.
    SwitchCollider(false);
    return true;
}

void LongCollisionEvent::OnCollisionEnter(engine::Collider&, const engine::Collision& other) {
    ContactStarted(other.collider.TryGet());
}

void LongCollisionEvent::OnCollisionStay(engine::Collider&, const engine::Collision& other) {
    ContactContinued(other.collider.TryGet());
}

void LongCollisionEvent::OnCollisionExit(engine::Collider&, const engine::Collision&) {
    ClearState();
}

void LongCollisionEvent::OnTriggerEnter(engine::Collider&, engine::Collider& other) {
    ContactStarted(&other);
}

void LongCollisionEvent::OnTriggerStay(engine::Collider&, engine::Collider& other) {
    if (ContactContinued(&other)) ClearState();
}

void LongCollisionEvent::OnTriggerExit(engine::Collider&, engine::Collider& other) {
    // Leaving anything but the locked platform keeps the count.
    if (hasPlatform && other.Owner().GetComponent<data::Platform>() == platform.TryGet()) ClearState();
}

}  // namespace foundation
