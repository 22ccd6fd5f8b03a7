#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"

namespace {

using engine::BlockPool;

// Blocks of every size, kept or not, hold what is written to them while others come and go,
// and a block given back comes again for the next request of its size class.
TEST(BlockPool, BlocksHoldTheirBytesAndComeBackForTheirSizeClass) {
    std::vector<std::pair<unsigned char*, size_t>> blocks;
    for (int round = 0; round < 3; ++round) {
        for (size_t size : {1u, 8u, 63u, 64u, 65u, 500u, 1984u, 1985u, 5000u}) {
            auto* block = static_cast<unsigned char*>(BlockPool::Take(size));
            std::memset(block, static_cast<int>((size + round) & 0xff), size);
            blocks.emplace_back(block, size);
        }
        for (size_t i = 0; i < blocks.size(); i += 2) {
            BlockPool::Give(blocks[i].first, blocks[i].second);
            blocks[i].first = nullptr;
        }
        std::erase_if(blocks, [](const auto& b) { return b.first == nullptr; });
    }
    for (const auto& [block, size] : blocks)
        for (size_t i = 0; i < size; ++i) ASSERT_EQ(block[i], block[0]) << "block of " << size << " at " << i;
    for (const auto& [block, size] : blocks) BlockPool::Give(block, size);

    void* given = BlockPool::Take(100);
    BlockPool::Give(given, 100);
    void* taken = BlockPool::Take(120);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(taken, given) << "100 and 120 bytes are one size class";
#endif
    BlockPool::Give(taken, 120);
}

}  // namespace
