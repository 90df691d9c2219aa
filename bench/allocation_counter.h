#pragma once
// Counts every heap allocation of the benchmark program that includes this
// header (include it in exactly one file of the program), so a benchmark can
// report how often its timed work allocates and how many heap bytes its data
// holds (malloc's usable sizes, so the allocator's rounding counts too).
// Atomic: the renderer's driver allocates from threads of its own.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<std::size_t> allocations{0};
inline std::atomic<long> liveBytes{0};  // signed: a stretch of a program may free more than it takes
inline std::size_t Allocations() { return allocations.load(std::memory_order_relaxed); }
inline long LiveBytes() { return liveBytes.load(std::memory_order_relaxed); }
}  // namespace bench

namespace bench_detail {
inline void* Allocate(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        bench::liveBytes.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
        return p;
    }
    throw std::bad_alloc();
}
// out of line, so the compiler does not pair this free with a visible new
[[gnu::noinline]] inline void Release(void* p) noexcept {
    if (p) bench::liveBytes.fetch_sub(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace bench_detail

void* operator new(std::size_t size) { return bench_detail::Allocate(size); }
void* operator new[](std::size_t size) { return bench_detail::Allocate(size); }
void operator delete(void* p) noexcept { bench_detail::Release(p); }
void operator delete[](void* p) noexcept { bench_detail::Release(p); }
void operator delete(void* p, std::size_t) noexcept { bench_detail::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { bench_detail::Release(p); }
