#pragma once

#include <cstdint>

// Heap allocations made through operator new by this program so far: the program's operator new counts
// each one before it allocates.
namespace AllocationCounter {
std::int64_t Count();
}
