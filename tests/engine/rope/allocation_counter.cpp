/*
 * Replaces the program's global operator new and delete with malloc and free, adding to an atomic
 * count while a flag is on.
 */
#include "engine/rope/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would end in a throw here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace engine::testing {

void CountAllocations(bool on) {
    // Switching off keeps the total for Allocations() to read.
    if (on) gAllocations = 0;
    gCounting = on;
}

int Allocations() {
    return gAllocations;
}

}  // namespace engine::testing
