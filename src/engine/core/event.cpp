/*
 * Edits the handler list by copy-on-write, so that a raise can go on walking the list it started
 * with. Adding or removing first makes the list private, then changes it. Entries hold callables
 * of erased type, so copying, moving and destroying one goes through its manage function.
 */
#include "engine/core/event.h"

namespace engine {

EventBase::Entry::Entry(const Entry& other)
    : key(other.key), liveness(other.liveness), invoke(other.invoke), manage(other.manage) {
    if (manage) manage(storage, const_cast<std::byte*>(other.storage), Operation::Copy);
}

EventBase::Entry::Entry(Entry&& other) noexcept
    : key(other.key), liveness(other.liveness), invoke(other.invoke), manage(other.manage) {
    // The source keeps its manage function, so its destructor still destroys the moved-from
    // callable.
    if (manage) manage(storage, other.storage, Operation::Move);
}

EventBase::Entry& EventBase::Entry::operator=(const Entry& other) {
    if (this == &other) return *this;
    // The two stored callables may differ in type, so the old one is destroyed and the new one
    // constructed in its place.
    this->~Entry();
    new (this) Entry(other);
    return *this;
}

EventBase::Entry& EventBase::Entry::operator=(Entry&& other) noexcept {
    if (this == &other) return *this;
    this->~Entry();
    new (this) Entry(std::move(other));
    return *this;
}

EventBase::Entry::~Entry() {
    if (manage) manage(storage, nullptr, Operation::Destroy);
}

bool EventBase::Entry::IsAlive() const {
    // Slot 0 marks a handler with no object to follow, which counts as alive.
    if (liveness.slot == 0) return true;
    const Object* object = ObjectTable::Find(liveness);
    return object && !object->IsDestroying();
}

// A raise holds a second owner of the list; changing it then makes a private copy first.
void EventBase::EnsureUnshared() {
    if (!_entries)
        _entries = std::make_shared<List>();
    else if (_entries.use_count() > 1)
        _entries = std::make_shared<List>(*_entries);
}

void EventBase::Append(Entry&& entry) {
    EnsureUnshared();
    _entries->push_back(std::move(entry));
}

void EventBase::RemoveLast(const HandlerKey& key) {
    if (!_entries) return;
    for (size_t i = _entries->size(); i-- > 0;) {
        if ((*_entries)[i].key == key) {
            // The position is kept as an index because this call may replace the list, which would
            // invalidate an iterator.
            EnsureUnshared();
            _entries->erase(_entries->begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void EventBase::RemoveAll(const void* owner) {
    if (!_entries) return;
    EnsureUnshared();
    std::erase_if(*_entries, [owner](const Entry& entry) { return entry.key.owner == owner; });
}

}  // namespace engine
