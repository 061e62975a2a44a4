#pragma once
// Counts heap allocations at the allocator itself, for the benchmarks' "no heap allocation
// in a steady frame" checks: malloc, calloc and realloc are replaced in the benchmark
// program, so SDL's and the C++ library's blocks are counted as well as our own (operator
// new comes through malloc). Include in exactly one file of a benchmark program. glibc only:
// the replacements hand the work to its own allocator.
#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}

namespace bench {
inline std::atomic<long> allocations{0};
// The calling thread's own: a steady frame's are the drawing thread's, not those of the
// threads that make textures and write them to disk beside it.
inline thread_local long ownAllocations = 0;
}  // namespace bench

extern "C" {
[[gnu::noinline]] void* malloc(size_t n) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  ++bench::ownAllocations;
  return __libc_malloc(n);
}
[[gnu::noinline]] void* calloc(size_t n, size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  ++bench::ownAllocations;
  return __libc_calloc(n, size);
}
[[gnu::noinline]] void* realloc(void* p, size_t n) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  ++bench::ownAllocations;
  return __libc_realloc(p, n);
}
}
