#pragma once

namespace Platform {

// Asks the processor to start loading the cache line at `address` for reading, so that a loop over
// objects scattered on the heap can fetch the next ones while it works on this one. A hint only: the
// address is never read, and may lie anywhere.
inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

}  // namespace Platform
