#pragma once

namespace foundation {
class IGenericPoolElement;
}

namespace hands {

/// Tells the level's tracker of pooled objects that an effect was handed out (or went back), so that the level's
/// cleanup returns whatever is still out. Does nothing while the game scene has no tracker.
void TrackLevelObject(foundation::IGenericPoolElement& element);
void StopTrackingLevelObject(foundation::IGenericPoolElement& element);

}  // namespace hands
