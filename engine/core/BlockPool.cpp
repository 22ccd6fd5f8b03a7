#include "engine/core/BlockPool.h"

#include <array>
#include <new>

namespace engine {

namespace {

constexpr std::size_t Grain = 64;
constexpr std::size_t Classes = 32;  // blocks up to 31 grains are kept

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Keeps = false;
#else
constexpr bool Keeps = true;
#endif

struct FreeLists {
    std::array<void*, Classes> heads{};
    ~FreeLists();
};

// Blocks given back after the thread's lists are gone (a world freed at exit) go to the heap.
thread_local bool listsGone = false;
thread_local FreeLists lists;

FreeLists::~FreeLists() {
    for (void*& head : heads)
        while (head) {
            void* next = *static_cast<void**>(head);
            ::operator delete(head);
            head = next;
        }
    listsGone = true;
}

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 1 : (size + Grain - 1) / Grain;
}

}  // namespace

void* BlockPool::Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!Keeps || c >= Classes || listsGone) return ::operator new(size);
    if (void* block = lists.heads[c]) {
        lists.heads[c] = *static_cast<void**>(block);
        return block;
    }
    return ::operator new(c* Grain);
}

void BlockPool::Give(void* block, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!Keeps || c >= Classes || listsGone) {
        ::operator delete(block);
        return;
    }
    *static_cast<void**>(block) = lists.heads[c];
    lists.heads[c] = block;
}

}  // namespace engine
