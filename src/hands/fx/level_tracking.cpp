/*
 * Forwards an effect's hand-out and return to the level's tracker, looking the tracker up on every
 * call because it may be absent.
 */
#include "hands/fx/level_tracking.h"

#include "levels/dynamic_objects_handler.h"

namespace hands {

void TrackLevelObject(foundation::IGenericPoolElement& element) {
    if (auto* handler = levels::DynamicObjectsHandler::Instance()) handler->Track(element);
}

void StopTrackingLevelObject(foundation::IGenericPoolElement& element) {
    if (auto* handler = levels::DynamicObjectsHandler::Instance()) handler->StopTracking(element);
}

}  // namespace hands
