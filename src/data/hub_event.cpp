/*
 * Keeps two process-wide lists, events and observers, and joins them. Constructing an event adds
 * it to the first; AddObserver hooks the new observer into each listed event. ResetAll, registered
 * to run on an app reset, empties the events and hooks the observers in again.
 */
#include "data/hub_event.h"

#include "engine/core/event.h"

#include "engine/core/reset.h"

namespace data {
namespace {

// Filled at static initialisation, as each event of the catalogue is constructed.
std::vector<HubEventBase*>& Registry() {
    // Built on first call, so events constructed during static initialisation elsewhere find a
    // ready list.
    static std::vector<HubEventBase*> events;
    return events;
}

std::vector<HubObserver*>& Observers() {
    static std::vector<HubObserver*> observers;
    return observers;
}

const bool kResets = engine::OnAppReset(&HubEventBase::ResetAll);

}  // namespace

HubEventBase::HubEventBase(std::string_view group, std::string_view name)
    : _name(group.empty() ? std::string(name) : std::string(group) + "." + std::string(name)) {
    Registry().push_back(this);
}

const std::vector<HubEventBase*>& HubEventBase::All() {
    return Registry();
}

HubEventBase* HubEventBase::Find(std::string_view name) {
    for (HubEventBase* event : Registry())
        if (event->_name == name) return event;
    return nullptr;
}

void HubEventBase::AddObserver(HubObserver& observer) {
    (void)kResets;
    Observers().push_back(&observer);
    for (HubEventBase* event : Registry()) event->Observe(observer);
}

void HubEventBase::RemoveObserver(HubObserver& observer) {
    std::erase(Observers(), &observer);
    for (HubEventBase* event : Registry()) event->StopObserving(observer);
}

void HubEventBase::RemoveAllOf(const void* owner) {
    for (HubEventBase* event : All())
        if (auto* handlers = dynamic_cast<engine::EventBase*>(event)) handlers->RemoveAll(owner);
}

void HubEventBase::ResetAll() {
    for (HubEventBase* event : Registry()) {
        // Clearing must come first: it drops the observers' handlers too, and the loop below puts
        // them back.
        event->ClearHandlers();
        for (HubObserver* observer : Observers()) event->Observe(*observer);
    }
}

}  // namespace data
