#pragma once

#include <cstddef>

namespace engine {

// Small blocks kept for reuse by size class (64-byte steps up to 2 KiB), one free list per
// thread: what play makes and ends by the hundred (routine frames, tween drivers) comes from
// here instead of the heap once the game has run a while. Larger blocks, and every block in a
// build with AddressSanitizer (so that it sees each one's use), come from the heap.
class BlockPool {
public:
    static void* Take(std::size_t size);
    // `size` is the size the block was taken with.
    static void Give(void* block, std::size_t size) noexcept;
};

}  // namespace engine
