#pragma once

#include <cstddef>

namespace testing_support {

/// Counts calls of the global operator new while alive.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    size_t Count() const;

private:
    size_t _start;
};

}  // namespace testing_support
