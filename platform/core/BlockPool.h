#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

// Blocks of one size carved from large chunks. What one kind of object allocates sits together, in the
// order it was made, so that a frame that visits every object of a kind walks memory in order. Freed
// blocks are reused, last freed first; chunks are kept for the life of the process. Blocks of 64 bytes
// or more start on a cache line.
class BlockPool {
public:
    BlockPool(std::size_t blockSize, std::size_t alignment);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Allocate();
    // `block` came from Allocate on this pool.
    void Free(void* block);

    // The largest alignment a pool's blocks can have: that of the heap's chunks.
    static constexpr std::size_t MaxAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

private:
    std::byte* FirstBlock(std::byte* chunk) const;

    std::size_t _blockSize;
    std::size_t _blocksPerChunk;
    std::mutex _mutex;  // a reference dropped on another thread frees its block there
    std::vector<std::unique_ptr<std::byte[]>> _chunks;
    std::size_t _usedInLastChunk = 0;
    std::vector<void*> _free;
};

}  // namespace Platform
