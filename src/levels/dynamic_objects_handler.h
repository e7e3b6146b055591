#pragma once

#include "engine/scene/component.h"
#include "foundation/pooling.h"

#include <vector>

namespace levels {

/// Keeps the pooled objects handed out during a level and gives them all back to their pools on Hub::Cleanup,
/// before the level's scene goes. The first one created is the Instance; a second destroys its own object.
class DynamicObjectsHandler final : public engine::Component {
public:
    static DynamicObjectsHandler* Instance() { return _instance.TryGet(); }

    /// Called by an element when it is handed out. During a cleanup the element is decommissioned at once.
    void Track(foundation::IGenericPoolElement& element);
    /// Called by an element when it goes back to its pool; ignored during a cleanup.
    void StopTracking(foundation::IGenericPoolElement& element);

    bool IsInitialized() const { return _isInitialized; }
    int TrackedCount() const { return static_cast<int>(_objectsStorage.size()); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnCleanup();

    bool _isInitialized = false;
    /// Each element at most once, in the order it was handed out.
    std::vector<foundation::IGenericPoolElement*> _objectsStorage;
    bool _cleanupInProcess = false;
    static inline engine::Ref<DynamicObjectsHandler> _instance;
};

}  // namespace levels
