#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

// Blocks of one size carved from large chunks. What one kind of object allocates sits together, in the
// order it was made, so that a frame that visits every object of a kind walks memory in order. Freed
// blocks are reused, last freed first; chunks are kept for the life of the process. Blocks of 64 bytes
// or more start on a cache line. A kind that has grown past a few megabytes takes further chunks as
// large pages where the system has them, so that a frame over its many objects is not held up by
// address translation as well.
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
    struct ChunkDelete {
        std::size_t alignment;
        void operator()(std::byte* chunk) const;
    };
    using Chunk = std::unique_ptr<std::byte, ChunkDelete>;

    void AddChunk();

    std::size_t _blockSize;
    std::size_t _blocksPerChunk;
    std::mutex _mutex;  // a reference dropped on another thread frees its block there
    std::vector<Chunk> _chunks;
    std::size_t _blocksInLastChunk = 0;
    std::size_t _usedInLastChunk = 0;
    std::vector<void*> _free;
};

}  // namespace Platform
