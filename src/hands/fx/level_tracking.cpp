#include "hands/fx/level_tracking.h"

namespace hands {

// The level's tracker of pooled objects joins here once its definitions are part of the build.
void TrackLevelObject(foundation::IGenericPoolElement& /*element*/) {}

void StopTrackingLevelObject(foundation::IGenericPoolElement& /*element*/) {}

}  // namespace hands
