/*
 * Replaces the global new and delete with versions on malloc and free that count allocations while
 * at least one AllocationCounter exists. A counter notes the running total when it is made and
 * reports the growth since.
 */
#include "support/allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> allocations{0};
std::atomic<int> counting{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed) > 0) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so one byte is requested
    // instead.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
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

namespace testing_support {

AllocationCounter::AllocationCounter() : _start(allocations.load()) {
    counting.fetch_add(1);
}
AllocationCounter::~AllocationCounter() {
    counting.fetch_sub(1);
}
size_t AllocationCounter::Count() const {
    return allocations.load() - _start;
}

}  // namespace testing_support
