#pragma once
// Counting replacements of the global allocation functions, for the benchmarks' "no heap
// allocation in a steady frame" checks. Include in exactly one file of a benchmark program.
// Kept out of line, so that the compiler does not see malloc paired with a delete expression.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> allocations{0};
}

[[gnu::noinline]] void* operator new(std::size_t n) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
