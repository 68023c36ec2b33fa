#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/PoolAllocator.h"

using namespace Platform;

namespace {

TEST(BlockPoolTest, BlocksMadeInARowLieInARowAlignedAndApart) {
    BlockPool pool(40, 16);
    std::vector<std::byte*> blocks;
    for (int i = 0; i < 5000; ++i) blocks.push_back(static_cast<std::byte*>(pool.Allocate()));
    std::set<std::byte*> distinct(blocks.begin(), blocks.end());
    EXPECT_EQ(distinct.size(), blocks.size());
    for (std::byte* block : blocks) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
    // A size rounds up to the alignment; blocks within a chunk follow each other.
    EXPECT_EQ(blocks[1] - blocks[0], 48);
    EXPECT_EQ(blocks[2] - blocks[1], 48);
    // Every block keeps its own bytes: writing one leaves its neighbours as they were.
    for (std::size_t i = 0; i < blocks.size(); ++i) std::fill_n(blocks[i], 40, static_cast<std::byte>(i));
    for (std::size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(blocks[i][39], static_cast<std::byte>(i));
    for (std::byte* block : blocks) pool.Free(block);
}

// What an object keeps first shares the cache line of its reference counts: large blocks start on a line.
TEST(BlockPoolTest, BlocksOfALineOrMoreStartOnALine) {
    BlockPool pool(100, 16);
    std::vector<void*> blocks;
    for (int i = 0; i < 3000; ++i) blocks.push_back(pool.Allocate());  // past the first chunk
    for (void* block : blocks) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u);
    EXPECT_EQ(static_cast<std::byte*>(blocks[1]) - static_cast<std::byte*>(blocks[0]), 128);
    for (void* block : blocks) pool.Free(block);
}

// A kind with many objects (a crowd's limbs) takes its further blocks from whole large pages: chunks of
// 2 MiB that start on 2 MiB, its blocks in a row, apart and keeping their bytes.
TEST(BlockPoolTest, APoolPastTwoMegabytesGrowsByLargePageChunks) {
    constexpr std::size_t Size = 256;
    constexpr std::size_t SmallBlocks = 32 * (64 * 1024 / Size);  // what the small chunks hold
    constexpr std::size_t LargeBlocks = 2 * 1024 * 1024 / Size;
    BlockPool pool(Size, 16);
    std::vector<std::byte*> blocks;
    for (std::size_t i = 0; i < SmallBlocks + 2 * LargeBlocks + 1; ++i)
        blocks.push_back(static_cast<std::byte*>(pool.Allocate()));
    EXPECT_EQ(std::set<std::byte*>(blocks.begin(), blocks.end()).size(), blocks.size());
    for (std::size_t first : {SmallBlocks, SmallBlocks + LargeBlocks, SmallBlocks + 2 * LargeBlocks}) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[first]) % (2 * 1024 * 1024), 0u) << first;
    }
    EXPECT_EQ(blocks[SmallBlocks + LargeBlocks - 1] - blocks[SmallBlocks],
              static_cast<std::ptrdiff_t>((LargeBlocks - 1) * Size));
    for (std::size_t i = 0; i < blocks.size(); ++i) std::fill_n(blocks[i], Size, static_cast<std::byte>(i));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_EQ(blocks[i][0], static_cast<std::byte>(i));
        ASSERT_EQ(blocks[i][Size - 1], static_cast<std::byte>(i));
    }
    pool.Free(blocks[SmallBlocks + 5]);
    EXPECT_EQ(pool.Allocate(), blocks[SmallBlocks + 5]);
    for (std::byte* block : blocks) pool.Free(block);
}

TEST(BlockPoolTest, AFreedBlockIsTheNextOneGiven) {
    BlockPool pool(24, 8);
    void* first = pool.Allocate();
    void* second = pool.Allocate();
    pool.Free(first);
    EXPECT_EQ(pool.Allocate(), first);
    pool.Free(second);
    pool.Free(first);
    EXPECT_EQ(pool.Allocate(), first);
    EXPECT_EQ(pool.Allocate(), second);
}

struct Counted {
    explicit Counted(int v) : value(v) { ++alive; }
    ~Counted() { --alive; }
    int value;
    static inline int alive = 0;
};

TEST(BlockPoolTest, APooledSharedObjectKeepsWeakReferenceSemantics) {
    std::weak_ptr<Counted> weak;
    {
        auto shared = MakePooled<Counted>(7);
        weak = shared;
        EXPECT_EQ(weak.lock()->value, 7);
        EXPECT_EQ(Counted::alive, 1);
    }
    // Destroyed with its last owner, though a weak reference still holds the block.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(Counted::alive, 0);
    weak.reset();
    // Arrays are not pooled but still work.
    std::vector<Counted, PoolAllocator<Counted>> several;
    for (int i = 0; i < 3; ++i) several.emplace_back(i);
    EXPECT_EQ(several[2].value, 2);
}

}  // namespace
