#pragma once

#include "foundation/pooling.h"
#include "levels/dynamic_objects_handler.h"

namespace enemies {

/// Pooled objects handed out during a level join the level's set, which gives them all back at its clean-up.
inline void TrackDynamicObject(foundation::IGenericPoolElement& element) {
    if (levels::DynamicObjectsHandler* handler = levels::DynamicObjectsHandler::Instance()) handler->Track(element);
}
inline void StopTrackingDynamicObject(foundation::IGenericPoolElement& element) {
    if (levels::DynamicObjectsHandler* handler = levels::DynamicObjectsHandler::Instance())
        handler->StopTracking(element);
}

}  // namespace enemies
