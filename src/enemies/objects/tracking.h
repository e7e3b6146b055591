#pragma once

namespace foundation {
class IGenericPoolElement;
}

namespace enemies {

// TODO: hand these to the level's set of handed-out objects (cleared on the hub's clean-up) once it lands; until
// then a pooled object is only returned by its own decommissioning.
inline void TrackDynamicObject(foundation::IGenericPoolElement& /*element*/) {}
inline void StopTrackingDynamicObject(foundation::IGenericPoolElement& /*element*/) {}

}  // namespace enemies
