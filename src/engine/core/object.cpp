#include "engine/core/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

/// The object table's storage; `ObjectTable::Find` reads its slots through the table's own pointer to them.
struct ObjectTableStorage {
    std::vector<ObjectTable::Slot> slots = std::vector<ObjectTable::Slot>(1);  // slot 0 stays empty
    std::vector<uint32_t> free;
    size_t live = 0;

    ObjectTableStorage() { Published(); }
    ~ObjectTableStorage() {
        ObjectTable::_slots = nullptr;
        ObjectTable::_slotCount = 0;
    }
    /// Tells the table where its slots are after they were added to.
    void Published() {
        ObjectTable::_slots = slots.data();
        ObjectTable::_slotCount = static_cast<uint32_t>(slots.size());
    }
};

namespace {

using Slot = ObjectTable::Slot;
using Table = ObjectTableStorage;

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

ObjectId ObjectTable::Register(Object* object) {
    Table& table = TheTable();
    uint32_t slot;
    if (!table.free.empty()) {
        slot = table.free.back();
        table.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back({});
        table.Published();
    }
    Slot& entry = table.slots[slot];
    entry.object = object;
    ++entry.generation;
    ++table.live;
    return {slot, entry.generation};
}

void ObjectTable::Unregister(ObjectId id) {
    Table& table = TheTable();
    if (id.slot == 0 || id.slot >= table.slots.size()) return;
    Slot& entry = table.slots[id.slot];
    if (entry.generation != id.generation || !entry.object) return;
    entry.object = nullptr;
    table.free.push_back(id.slot);
    --table.live;
}

void ObjectTable::Reset() {
    // Generations carry on, so that a Ref kept from an earlier App never finds a new object.
    Table& table = TheTable();
    table.free.clear();
    for (uint32_t slot = static_cast<uint32_t>(table.slots.size()) - 1; slot > 0; --slot) {
        table.slots[slot].object = nullptr;
        table.free.push_back(slot);
    }
    table.live = 0;
}

size_t ObjectTable::LiveCount() {
    return TheTable().live;
}

Object::Object() : _id(ObjectTable::Register(this)) {}

Object::~Object() {
    ObjectTable::Unregister(_id);
}

void ThrowMissingReference(const char* typeName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(typeName, nullptr, nullptr, &status),
                                                    std::free);
    throw MissingReference(std::string("Followed a reference to a destroyed ") +
                           (status == 0 && readable ? readable.get() : typeName));
}

}  // namespace engine
