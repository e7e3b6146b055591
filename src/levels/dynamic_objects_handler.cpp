#include "levels/dynamic_objects_handler.h"

#include "data/hub.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace levels {

void DynamicObjectsHandler::OnCreate() {
    if (DynamicObjectsHandler* existing = Instance(); existing && existing != this) {
        engine::Destroy(&Owner());
        return;
    }
    _instance = this;
    data::Hub::Cleanup.Add(this, &DynamicObjectsHandler::OnCleanup);
    _isInitialized = true;
}

void DynamicObjectsHandler::OnDestroy() {
    if (!_isInitialized) return;
    data::Hub::Cleanup.Remove(this, &DynamicObjectsHandler::OnCleanup);
    _isInitialized = false;
}

void DynamicObjectsHandler::Track(foundation::IGenericPoolElement& element) {
    if (_cleanupInProcess) {
        element.Decommission();
        return;
    }
    if (std::find(_objectsStorage.begin(), _objectsStorage.end(), &element) == _objectsStorage.end())
        _objectsStorage.push_back(&element);
}

void DynamicObjectsHandler::StopTracking(foundation::IGenericPoolElement& element) {
    if (_cleanupInProcess) return;
    std::erase(_objectsStorage, &element);
}

void DynamicObjectsHandler::OnCleanup() {
    _cleanupInProcess = true;
    // An element that hands out another during its decommission has that one decommissioned at once by Track, so
    // the list does not grow under the walk.
    std::vector<foundation::IGenericPoolElement*> handedOut;
    handedOut.swap(_objectsStorage);
    for (foundation::IGenericPoolElement* element : handedOut) element->Decommission();
    _cleanupInProcess = false;
}

}  // namespace levels
