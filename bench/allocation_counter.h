#pragma once

#include <cstdint>

namespace bench {

/// Every call of the global `operator new` in this program so far, on any thread.
uint64_t Allocations();

}  // namespace bench
