#pragma once

namespace test {

/// Allocations through operator new since the program started.
long AllocationCount();

}  // namespace test
