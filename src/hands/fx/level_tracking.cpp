#include "hands/fx/level_tracking.h"

#if __has_include("levels/dynamic_objects_handler.h")
#include "levels/dynamic_objects_handler.h"
#define LONGARM_HAS_LEVEL_TRACKER 1
#endif

namespace hands {

void TrackLevelObject([[maybe_unused]] foundation::IGenericPoolElement& element) {
#ifdef LONGARM_HAS_LEVEL_TRACKER
    if (auto* handler = levels::DynamicObjectsHandler::Instance()) handler->Track(element);
#endif
}

void StopTrackingLevelObject([[maybe_unused]] foundation::IGenericPoolElement& element) {
#ifdef LONGARM_HAS_LEVEL_TRACKER
    if (auto* handler = levels::DynamicObjectsHandler::Instance()) handler->StopTracking(element);
#endif
}

}  // namespace hands
