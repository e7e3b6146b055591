#pragma once

#include "engine/core/object.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// The handler list of every Event, whatever its payload: kept apart from the typed part so that the list's code
/// is compiled once, not once per kind of event.
class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    /// Removes every handler of this owner, methods and callables alike.
    void RemoveAll(const void* owner);
    void Clear() { _entries.reset(); }
    bool HasHandlers() const { return _entries && !_entries->empty(); }
    size_t HandlerCount() const { return _entries ? _entries->size() : 0; }

protected:
    static constexpr size_t kCapacity = 40;

    struct HandlerKey {
        const void* owner = nullptr;
        std::array<std::byte, 16> method{};
        bool operator==(const HandlerKey&) const = default;
    };

    /// One handler: its key, the object whose life it follows, and a callable kept in place with its type erased.
    struct Entry {
        enum class Operation { Copy, Move, Destroy };
        HandlerKey key;
        ObjectId liveness;  ///< When set, the handler runs only while this object lives and is not being destroyed.
        void* invoke = nullptr;  ///< the typed thunk, cast back by Event<Args...>
        void (*manage)(void* target, void* source, Operation operation) = nullptr;
        alignas(std::max_align_t) std::byte storage[kCapacity];

        Entry() = default;
        Entry(const Entry& other);
        Entry(Entry&& other) noexcept;
        Entry& operator=(const Entry& other);
        Entry& operator=(Entry&& other) noexcept;
        ~Entry();
        bool IsAlive() const;
    };

    using List = std::vector<Entry>;

    void Append(Entry&& entry);
    void RemoveLast(const HandlerKey& key);
    /// The list as it is now, shared with the caller for the length of a raise; null when empty.
    std::shared_ptr<const List> Snapshot() const { return _entries; }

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

    /// Fills `entry` with `callable`, which must fit in place.
    template <class F, class Invoke>
    static void Store(Entry& entry, F&& callable, Invoke invoke) {
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= kCapacity, "handler too large for an Event: capture less");
        static_assert(alignof(Stored) <= alignof(std::max_align_t));
        new (entry.storage) Stored(std::forward<F>(callable));
        entry.invoke = reinterpret_cast<void*>(invoke);
        entry.manage = [](void* target, void* source, Entry::Operation operation) {
            switch (operation) {
                case Entry::Operation::Copy: new (target) Stored(*static_cast<const Stored*>(source)); break;
                case Entry::Operation::Move: new (target) Stored(std::move(*static_cast<Stored*>(source))); break;
                case Entry::Operation::Destroy: static_cast<Stored*>(target)->~Stored(); break;
            }
        };
    }

private:
    void EnsureUnshared();
    std::shared_ptr<List> _entries;
};

/// An ordered list of handlers. A raise walks the list as it was when the raise began, without allocating;
/// handlers may add and remove handlers meanwhile. The same handler may be added twice and then runs twice;
/// removal takes the last equal entry. Handlers whose owner is being destroyed are skipped. An exception thrown by
/// a handler reaches the raiser. Each handler receives its own copy of a payload taken by value.
template <class... Args>
class Event : public EventBase {
public:
    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        struct Bound {
            T* owner;
            void (T::*method)(Args...);
        };
        Entry entry;
        entry.key = Key(owner, method);
        entry.liveness = LivenessOf(owner);
        Store(entry, Bound{owner, method}, static_cast<Thunk>([](void* storage, Args... args) {
                  Bound& bound = *static_cast<Bound*>(storage);
                  (bound.owner->*bound.method)(std::forward<Args>(args)...);
              }));
        Append(std::move(entry));
    }
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        RemoveLast(Key(owner, method));
    }

    /// A free function or static method.
    void Add(void (*function)(Args...)) {
        Entry entry;
        entry.key = Key(nullptr, function);
        Store(entry, function, static_cast<Thunk>([](void* storage, Args... args) {
                  (*static_cast<void (**)(Args...)>(storage))(std::forward<Args>(args)...);
              }));
        Append(std::move(entry));
    }
    void Remove(void (*function)(Args...)) { RemoveLast(Key(nullptr, function)); }

    /// A lambda or other callable, tied to an owner for removal and for skipping once the owner is destroyed.
    template <class T, class F, class = std::enable_if_t<std::is_invocable_v<F, Args...>>>
    void Listen(T* owner, F&& callable) {
        using Stored = std::decay_t<F>;
        Entry entry;
        entry.key = Key(owner, nullptr);
        entry.liveness = LivenessOf(owner);
        Store(entry, std::forward<F>(callable), static_cast<Thunk>([](void* storage, Args... args) {
                  (*static_cast<Stored*>(storage))(std::forward<Args>(args)...);
              }));
        Append(std::move(entry));
    }

    template <class... Passed>
    void Raise(Passed&&... args) const {
        std::shared_ptr<const List> snapshot = Snapshot();
        if (!snapshot) return;
        for (const Entry& entry : *snapshot)
            if (entry.IsAlive()) reinterpret_cast<Thunk>(entry.invoke)(const_cast<std::byte*>(entry.storage), args...);
    }

private:
    using Thunk = void (*)(void* storage, Args... args);
};

}  // namespace engine
