#pragma once

// Counts every heap allocation of the program, C++ and C alike (SQLite, Recast and the C
// library allocate with malloc): the program's malloc family stands in front of the C
// library's own. Include it in one source file of a benchmark program only.

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" {
void* __libc_malloc(size_t size) noexcept;
void* __libc_calloc(size_t count, size_t size) noexcept;
void* __libc_realloc(void* pointer, size_t size) noexcept;
void* __libc_memalign(size_t alignment, size_t size) noexcept;
void* __libc_valloc(size_t size) noexcept;
void* __libc_pvalloc(size_t size) noexcept;
void __libc_free(void* pointer) noexcept;
}

namespace bench {

inline std::atomic<uint64_t> allocations{0};

// Allocations made so far by every thread.
inline uint64_t Allocations() {
    return allocations.load(std::memory_order_relaxed);
}

inline void CountAllocation() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace bench

extern "C" {

void* malloc(size_t size) noexcept {
    bench::CountAllocation();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    bench::CountAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size) noexcept {
    bench::CountAllocation();
    return __libc_realloc(pointer, size);
}

void* memalign(size_t alignment, size_t size) noexcept {
    bench::CountAllocation();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    bench::CountAllocation();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    bench::CountAllocation();
    void* pointer = __libc_memalign(alignment, size);
    if (!pointer && size != 0) return ENOMEM;
    *out = pointer;
    return 0;
}

void* valloc(size_t size) noexcept {
    bench::CountAllocation();
    return __libc_valloc(size);
}

void* pvalloc(size_t size) noexcept {
    bench::CountAllocation();
    return __libc_pvalloc(size);
}

void free(void* pointer) noexcept {
    __libc_free(pointer);
}
}
