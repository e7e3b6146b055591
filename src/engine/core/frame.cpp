/*
 * Unsubscribes everything from the static phase events; a phase added to Frame needs its own line
 * here, or its handlers survive a reset.
 */
#include "engine/core/frame.h"

namespace engine {

void Frame::Reset() {
    Input.Clear();
    FixedUpdate.Clear();
    PhysicsStep.Clear();
    Contacts.Clear();
    Update.Clear();
    Animate.Clear();
    LateUpdate.Clear();
    Cameras.Clear();
    Draw.Clear();
    EndOfFrame.Clear();
}

}  // namespace engine
