/*
 * Walks the list of all hub events and clears the owner's handlers from those that are also
 * engine::EventBase.
 */
#include "levels/hub_listening.h"

#include "data/hub_event.h"
#include "engine/core/event.h"

namespace levels {

void StopHearingHub(const void* owner) {
    for (data::HubEventBase* event : data::HubEventBase::All())
        if (auto* handlers = dynamic_cast<engine::EventBase*>(event)) handlers->RemoveAll(owner);
}

}  // namespace levels
