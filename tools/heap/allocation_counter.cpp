// Counts the program's heap allocations by replacing every form of the global operator new and delete, so that
// each pair always matches.

#include "allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, so allocations made by the constructors of other globals are counted too.
std::atomic<uint64_t> allocations{0};

// The one place where memory is obtained and counted. Returns null on failure, which the throwing
// forms turn into bad_alloc and the nothrow forms pass on. An alignment of 0 means the caller
// asked for none in particular.
void* Allocate(std::size_t size, std::size_t alignment) {
    // Counted before the attempt, so a failed allocation counts as well.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for 0 bytes, which the callers would take for running out of memory.
    if (size == 0) size = 1;
    // malloc already meets alignments up to this one.
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    // Rounds up to a multiple of the alignment, as C11 asks of aligned_alloc: 100 bytes at 64
    // become 163 / 64 * 64 = 128.
    size = (size + alignment - 1) / alignment * alignment;
    return std::aligned_alloc(alignment, size);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* memory = Allocate(size, 0)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards to the single-object form instead of calling Allocate as well, so an array counts
    // once.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* memory = Allocate(size, static_cast<std::size_t>(alignment))) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept {
    // free takes memory from both malloc and aligned_alloc, so the forms below can ignore size and
    // alignment.
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

uint64_t heap::Allocations() {
    // Relaxed order is enough for a plain tally; reading it does not synchronise any other data
    // between threads.
    return allocations.load(std::memory_order_relaxed);
}
