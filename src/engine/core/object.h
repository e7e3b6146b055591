#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

/// Thrown when a Ref to something destroyed is followed, or an index from content or a save is out of range.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The identity of a live engine object: a slot in the object table and the generation that filled it.
struct ObjectId {
    uint32_t slot = 0;  ///< 0 is never used, so a default id refers to nothing.
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object;

/// Maps ids to live objects. Slots are reused with a new generation, so a stale id never finds a newcomer.
class ObjectTable final {
public:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };

    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    /// The object with this id, or null when it is gone. Every Ref is followed through here, many times a frame,
    /// so it reads the slots in place.
    static Object* Find(ObjectId id) {
        if (id.slot == 0 || id.slot >= _slotCount) return nullptr;
        const Slot& entry = _slots[id.slot];
        return entry.generation == id.generation ? entry.object : nullptr;
    }
    /// Forgets every object; a new App starts from here.
    static void Reset();
    static size_t LiveCount();

private:
    friend struct ObjectTableStorage;
    // The table's slots where its storage keeps them now; plain values, so that they are set before any object is
    // made and stay valid as long as the storage does.
    static inline const Slot* _slots = nullptr;
    static inline uint32_t _slotCount = 0;
};

/// Base of everything that a Ref can point at: scene objects, components and assets that content refers to.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return _id; }
    /// True once destruction was asked for; the object itself lives to the frame's end.
    bool IsDestroying() const { return _destroying; }

protected:
    void MarkDestroying() { _destroying = true; }

private:
    ObjectId _id;
    bool _destroying = false;
};

/// A weak handle to an engine object. Tests false once its object is gone; following it then throws MissingReference.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _id(IdOf(object)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _id(other.Id()) {}

    explicit operator bool() const { return TryGet() != nullptr; }
    bool IsValid() const { return TryGet() != nullptr; }
    /// The object, or null when it is gone.
    T* TryGet() const {
        Object* object = ObjectTable::Find(_id);
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(object);
        else
            return dynamic_cast<T*>(object);
    }
    /// The object; throws MissingReference when it is gone.
    T* Get() const {
        T* object = TryGet();
        if (!object) ThrowMissing();
        return object;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    ObjectId Id() const { return _id; }
    bool operator==(const Ref& other) const { return _id == other._id; }
    /// Compares what the handle finds now: a handle to something destroyed equals null.
    bool operator==(const T* object) const { return TryGet() == object; }

private:
    static ObjectId IdOf(const T* object) {
        if (!object) return {};
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<const Object*>(object)->Id();
        else
            return dynamic_cast<const Object*>(object) ? dynamic_cast<const Object*>(object)->Id() : ObjectId{};
    }
    [[noreturn]] static void ThrowMissing();
    ObjectId _id;
};

[[noreturn]] void ThrowMissingReference(const char* typeName);

template <class T>
void Ref<T>::ThrowMissing() {
    ThrowMissingReference(typeid(T).name());
}

/// Reads element `index` of `items`, throwing MissingReference when it is out of range.
template <class Container>
auto& CheckedAt(Container& items, int64_t index, const char* what = "index") {
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        throw MissingReference(std::string(what) + " " + std::to_string(index) + " is out of range 0.." +
                               std::to_string(static_cast<int64_t>(items.size()) - 1));
    return items[static_cast<size_t>(index)];
}

}  // namespace engine
