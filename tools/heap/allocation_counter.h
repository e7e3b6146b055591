#pragma once

#include <cstdint>

namespace heap {

/// Every call of the global `operator new` in this program so far, on any thread.
uint64_t Allocations();

/// Counts calls of the global `operator new`, on any thread, from its construction on.
class AllocationCounter {
public:
    AllocationCounter() : _start(Allocations()) {}
    uint64_t Count() const { return Allocations() - _start; }

private:
    uint64_t _start;
};

}  // namespace heap
