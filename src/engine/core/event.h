#pragma once

#include "engine/core/function.h"
#include "engine/core/object.h"

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

/// An ordered list of handlers. A raise walks the list as it was when the raise began, without allocating;
/// handlers may add and remove handlers meanwhile. The same handler may be added twice and then runs twice;
/// removal takes the last equal entry. Handlers whose owner is being destroyed are skipped. An exception thrown by
/// a handler reaches the raiser. Each handler receives its own copy of a payload taken by value.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        Append(Entry{Key(owner, method), LivenessOf(owner),
                     [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); }});
    }
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        RemoveLast(Key(owner, method));
    }

    /// A free function or static method.
    void Add(void (*function)(Args...)) {
        Append(Entry{Key(nullptr, function), {}, [function](Args... args) { function(std::forward<Args>(args)...); }});
    }
    void Remove(void (*function)(Args...)) { RemoveLast(Key(nullptr, function)); }

    /// A lambda or other callable, tied to an owner for removal and for skipping once the owner is destroyed.
    template <class T, class F, class = std::enable_if_t<std::is_invocable_v<F, Args...>>>
    void Listen(T* owner, F&& callable) {
        Append(Entry{Key(owner, nullptr), LivenessOf(owner), std::forward<F>(callable)});
    }
    /// Removes every handler of this owner, methods and callables alike.
    void RemoveAll(const void* owner) {
        if (!_entries) return;
        EnsureUnshared();
        std::erase_if(*_entries, [owner](const Entry& entry) { return entry.key.owner == owner; });
    }
    void Clear() { _entries.reset(); }

    bool HasHandlers() const { return _entries && !_entries->empty(); }
    size_t HandlerCount() const { return _entries ? _entries->size() : 0; }

    template <class... Passed>
    void Raise(Passed&&... args) const {
        if (!_entries) return;
        std::shared_ptr<const std::vector<Entry>> snapshot = _entries;
        for (const Entry& entry : *snapshot)
            if (entry.IsAlive()) entry.call(args...);
    }

private:
    struct HandlerKey {
        const void* owner = nullptr;
        std::array<std::byte, 16> method{};
        bool operator==(const HandlerKey&) const = default;
    };

    struct Entry {
        HandlerKey key;
        ObjectId liveness;  ///< When set, the handler runs only while this object lives and is not being destroyed.
        InlineFunction<void(Args...), 40> call;

        bool IsAlive() const {
            if (liveness.slot == 0) return true;
            const Object* object = ObjectTable::Find(liveness);
            return object && !object->IsDestroying();
        }
    };

    template <class M>
    static HandlerKey Key(const void* owner, M method) {
        static_assert(sizeof(M) <= 16);
        HandlerKey key;
        key.owner = owner;
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }
    static HandlerKey Key(const void* owner, std::nullptr_t) { return HandlerKey{owner, {}}; }

    template <class T>
    static ObjectId LivenessOf(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>)
            return owner ? static_cast<const Object*>(owner)->Id() : ObjectId{};
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const Object*>(owner) ? dynamic_cast<const Object*>(owner)->Id() : ObjectId{};
        else
            return {};
    }

    // A raise holds a second owner of the list; changing it then makes a private copy first.
    void EnsureUnshared() {
        if (!_entries)
            _entries = std::make_shared<std::vector<Entry>>();
        else if (_entries.use_count() > 1)
            _entries = std::make_shared<std::vector<Entry>>(*_entries);
    }
    void Append(Entry&& entry) {
        EnsureUnshared();
        _entries->push_back(std::move(entry));
    }
    void RemoveLast(const HandlerKey& key) {
        if (!_entries) return;
        for (size_t i = _entries->size(); i-- > 0;) {
            if ((*_entries)[i].key == key) {
                EnsureUnshared();
                _entries->erase(_entries->begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::shared_ptr<std::vector<Entry>> _entries;
};

}  // namespace engine
