/*
 * Drives every enabled brain from one shared director, once in each camera phase. The phase calls
 * the static OnCameras, which lets the first enabled brain step for all: it refreshes the shots,
 * updates the director and copies the resulting view to each brain's object and Camera. Activation
 * handlers live from OnCreate to OnDestroy, so a disabled brain still raises CameraActivated.
 */
#include "engine/camera/camera_brain.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_director.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/fields.h"
#include "engine/core/frame.h"
#include "engine/core/reset.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {

// A function-local static is built on first use, so it is ready even when asked for during another
// file's static initialisation.
std::unique_ptr<CameraDirector>& DirectorSlot() {
    static std::unique_ptr<CameraDirector> director;
    return director;
}

std::vector<CameraBrain*>& Brains() {
    static std::vector<CameraBrain*> brains;
    return brains;
}

const bool registered = OnAppReset(&CameraBrain::Reset);

// The cast is valid only if the user data was stored as a VirtualCamera pointer; a shot without
// user data gives null.
VirtualCamera* ComponentOf(CameraShot* shot) {
    return shot ? static_cast<VirtualCamera*>(shot->UserData()) : nullptr;
}

}  // namespace

CameraDirector& CameraBrain::Director() {
    std::unique_ptr<CameraDirector>& director = DirectorSlot();
    if (!director) director = std::make_unique<CameraDirector>();
    return *director;
}

void CameraBrain::Reset() {
    Brains().clear();
    // Shots still alive forget the director as it goes; a new App starts with an empty one.
    DirectorSlot().reset();
}

void CameraBrain::Describe(Fields& fields) {
    fields.Optional("defaultBlend", _defaultBlend);
    fields.Optional("easeInOut", _easeInOut);
}

void CameraBrain::OnCreate() {
    _handler = Director().AddActivationHandler([this](CameraShot* incoming, CameraShot* outgoing) {
        CameraActivated.Raise(ComponentOf(incoming), ComponentOf(outgoing));
    });
}

void CameraBrain::OnEnable() {
    Brains().push_back(this);
    // Removing before adding keeps a single registration of the static handler, however many
    // brains are enabled.
    Frame::Cameras.Remove(&CameraBrain::OnCameras);
    Frame::Cameras.Add(&CameraBrain::OnCameras);
}

void CameraBrain::OnDisable() {
    std::erase(Brains(), this);
}

void CameraBrain::OnDestroy() {
    Director().RemoveActivationHandler(_handler);
}

void CameraBrain::OnCameras(float deltaTime) {
    std::vector<CameraBrain*>& brains = Brains();
    // The director moves once a frame, however many brains watch it.
    if (!brains.empty()) brains.front()->Step(deltaTime);
}

void CameraBrain::Step(float deltaTime) {
    CameraDirector& director = Director();
    // The first enabled brain's settings apply to all, and must be set before Update, which may
    // start a blend with them.
    director.SetDefaultBlend({_defaultBlend, _easeInOut});
    for (CameraShot* shot : director.Shots())
        if (VirtualCamera* camera = ComponentOf(shot)) camera->State();
    CameraView view;
    director.Update(deltaTime, view);
    // With nothing live the view still holds its defaults, and copying it would throw the brains
    // to the origin.
    if (!director.LiveCamera()) return;
    for (CameraBrain* brain : Brains()) {
        brain->Transform().SetPose(view.Position(), view.Rotation());
        if (Camera* camera = brain->GetComponent<Camera>()) {
            // Orthographic mode and size are not passed on; they stay as the Camera has them.
            camera->SetFieldOfView(view.FieldOfView());
            camera->SetNearClipPlane(view.NearClip());
            camera->SetFarClipPlane(view.FarClip());
        }
    }
}

bool CameraBrain::IsBlending() const {
    return Director().IsBlending();
}

void CameraBrain::ClearBlend() {
    Director().ClearBlend();
}

VirtualCamera* CameraBrain::ActiveVirtualCamera() const {
    return ComponentOf(Director().LiveCamera());
}

}  // namespace engine
