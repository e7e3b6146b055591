#pragma once

namespace engine::testing {

/// Counts every operator new of the test program while counting is on.
void CountAllocations(bool on);
int Allocations();

}  // namespace engine::testing
