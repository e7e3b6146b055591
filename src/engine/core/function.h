/*
 * Holds any copyable callable of a given signature inside the object itself. The constructor
 * records two plain functions that know the erased type: one calls the stored object, the other
 * copies, moves or destroys it. Both pointers are set and cleared together, so a null _invoke
 * means that the storage holds no object.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Capacity = 32>
class InlineFunction;

/// A callable kept in place, never on the heap: what does not fit in Capacity bytes fails to compile.
template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    // Excludes InlineFunction itself; otherwise copying a non-const one would prefer this template
    // and try to store the wrapper inside itself.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction>>>
    InlineFunction(F&& callable) {
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= Capacity, "callable too large for InlineFunction: raise its capacity");
        static_assert(alignof(Stored) <= alignof(std::max_align_t));
        new (_storage) Stored(std::forward<F>(callable));
        _invoke = [](void* storage, Args... args) -> R {
            return (*static_cast<Stored*>(storage))(std::forward<Args>(args)...);
        };
        _manage = [](void* target, void* source, Operation operation) {
            switch (operation) {
                case Operation::Copy: new (target) Stored(*static_cast<const Stored*>(source)); break;
                case Operation::Move: new (target) Stored(std::move(*static_cast<Stored*>(source))); break;
                case Operation::Destroy: static_cast<Stored*>(target)->~Stored(); break;
            }
        };
    }

    InlineFunction(const InlineFunction& other) { CopyFrom(other); }
    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            // The old callable must be destroyed before its storage is reused; the self-check
            // keeps that from destroying the source.
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Clear();
            MoveFrom(other);
        }
        return *this;
    }
    ~InlineFunction() { Clear(); }

    explicit operator bool() const { return _invoke != nullptr; }

    // Requires a callable to be set, so test with operator bool first. The const_cast lets a
    // mutable lambda change its own captures even through a const wrapper.
    R operator()(Args... args) const { return _invoke(const_cast<std::byte*>(_storage), std::forward<Args>(args)...); }

    void Clear() {
        if (_manage) _manage(_storage, nullptr, Operation::Destroy);
        // Nulling both pointers makes a second Clear, or the destructor after it, do nothing.
        _invoke = nullptr;
        _manage = nullptr;
    }

private:
    enum class Operation { Copy, Move, Destroy };

    // Expects empty storage: the constructors start that way and the assignments call Clear first.
    void CopyFrom(const InlineFunction& other) {
        if (!other._invoke) return;
        other._manage(_storage, const_cast<std::byte*>(other._storage), Operation::Copy);
        _invoke = other._invoke;
        _manage = other._manage;
    }
    void MoveFrom(InlineFunction& other) {
        if (!other._invoke) return;
        other._manage(_storage, other._storage, Operation::Move);
        _invoke = other._invoke;
        _manage = other._manage;
        // Destroys the moved-from callable and leaves the source empty, so it tests false
        // afterwards.
        other.Clear();
    }

    // Aligned for any ordinary type, since the callable's own type is unknown here.
    alignas(std::max_align_t) std::byte _storage[Capacity];
    R (*_invoke)(void*, Args...) = nullptr;
    void (*_manage)(void*, void*, Operation) = nullptr;
};

}  // namespace engine
