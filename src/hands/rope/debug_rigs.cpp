/*
 * Two debug components sit here and share no state. The first keeps a box collider, a visualizer
 * object and the shared debug options in step: enabling copies the collider's size and the
 * visualizer's visibility into the options, a resize event writes the collider and refits the
 * visualizer, and a per-frame poll carries the option's visibility back to the object. The second
 * reads held keys on each fixed step, changes a rope's rest length and pushes a rigid body.
 */
#include "hands/rope/debug_rigs.h"

#include "data/debug_options.h"
#include "data/hub.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope_strand.h"
#include "engine/scene/scene_object.h"

namespace hands {

namespace {

// Keyboard scancodes.
constexpr int kKeyW = 26, kKeyA = 4, kKeyS = 22, kKeyD = 7;

}  // namespace

// Grab area ----------------------------------------------------------------------------------------------------------

void GrabAreaChanger::Describe(engine::Fields& fields) {
    fields.Required("grabAreaCollider", grabAreaCollider);
    fields.Optional("grabVisualizerTr", grabVisualizerTr);
    fields.Optional("grabVisualizer", grabVisualizer);
}

void GrabAreaChanger::OnCreate() {
    shown = data::DebugOptions::Current().ShowGrabAreaVisualizer;
    foundation::StartUpdate(*this);
    watching = true;
    data::Hub::Cheats::ResizeGrabArea.Add(this, &GrabAreaChanger::OnResizeGrabArea);
    Owner().SetActive(false);
}

void GrabAreaChanger::OnEnable() {
    data::DebugOptions& options = data::DebugOptions::Current();
    if (const engine::BoxCollider* box = grabAreaCollider.TryGet()) {
        options.GrabAreaXSize = box->Size().x;
        options.GrabAreaYSize = box->Size().y;
        options.GrabAreaZSize = box->Size().z;
    }
    // The scene object's own state wins over the option here. Setting the option and `shown`
    // together means the next poll sees no difference and toggles nothing.
    if (const engine::SceneObject* visualizer = grabVisualizer.TryGet())
        options.ShowGrabAreaVisualizer = shown = visualizer->ActiveSelf();
    PlaceVisualizer();
}

void GrabAreaChanger::OnDestroy() {
    // `watching` is set only by OnCreate, so an object destroyed without it never stops an update
    // it did not start.
    if (watching) foundation::StopUpdate(*this);
    watching = false;
    data::Hub::Cheats::ResizeGrabArea.Remove(this, &GrabAreaChanger::OnResizeGrabArea);
}

void GrabAreaChanger::OnSystemUpdate(float /*deltaTime*/) {
    const bool show = data::DebugOptions::Current().ShowGrabAreaVisualizer;
    // Acts only when the option changes, so a visibility set elsewhere is not overwritten every
    // frame.
    if (show == shown) return;
    shown = show;
    if (engine::SceneObject* visualizer = grabVisualizer.TryGet()) visualizer->SetActive(show);
}

void GrabAreaChanger::OnResizeGrabArea(engine::Vec3 size) {
    engine::BoxCollider* box = grabAreaCollider.TryGet();
    if (!box) return;
    box->SetSize(size);
    // Half the depth keeps the near face at the collider's local origin: a depth of 2 puts the
    // centre at z = 1 and the box spans 0 to 2.
    box->SetCenter(engine::Vec3(0.0f, 0.0f, size.z * 0.5f));
    PlaceVisualizer();
}

void GrabAreaChanger::PlaceVisualizer() {
    const engine::BoxCollider* box = grabAreaCollider.TryGet();
    engine::SceneObject* visualizer = grabVisualizerTr.TryGet();
    if (!box || !visualizer) return;
    visualizer->Transform().SetLocalPosition(box->Center());
    visualizer->Transform().SetLocalScale(box->Size());
}

// Keyboard rig
// ---------------------------------------------------------------------------------------------------------

void TestControlls::Describe(engine::Fields& fields) {
    fields.Optional("acceleration", acceleration);
    fields.Optional("rb", rb);
    fields.Optional("cursor", cursor);
    fields.Optional("rope", rope);
    fields.Optional("ropeChangeSpeed", ropeChangeSpeed);
}

void TestControlls::OnCreate() {
    if (!rb) rb = Owner().GetComponent<engine::RigidBody>();
    ReceiveFrames(engine::FrameCall::FixedUpdate);
}

void TestControlls::OnFixedUpdate(float /*deltaTime*/) {
    const float step = engine::Time::FixedDelta();
    // A `cursor` that is set takes precedence, and `rope` is used only without one. With neither,
    // the keys still push the body.
    engine::RopeStrand* strand = cursor ? cursor.TryGet() : rope.TryGet();
    engine::Vec3 direction(0.0f);
    if (engine::Input::KeyHeld(kKeyW)) {
        if (strand) strand->SetLength(strand->RestLength() + ropeChangeSpeed * step);
        direction += engine::axis::Forward * acceleration;
    }
    if (engine::Input::KeyHeld(kKeyA)) direction -= engine::axis::Right * acceleration;
    if (engine::Input::KeyHeld(kKeyS)) {
        if (strand) strand->SetLength(strand->RestLength() - ropeChangeSpeed * step);
        direction -= engine::axis::Forward * acceleration;
    }
    if (engine::Input::KeyHeld(kKeyD)) direction += engine::axis::Right * acceleration;
    // Normalising keeps diagonals no stronger than straight pushes: two perpendicular pushes of 50
    // sum to about 70.7, are cut to length 1 and scaled back to 50. Opposite keys cancel to zero,
    // which the threshold keeps out of the division.
    const float length = glm::length(direction);
    direction = length > 0.00001f ? direction / length : engine::Vec3(0.0f);
    if (engine::RigidBody* body = rb.TryGet())
        body->AddForce(direction * acceleration, engine::ForceMode::Acceleration);
}

}  // namespace hands
