/*
 * Replaces the global operator new and delete so that heap requests raise an atomic counter; under
 * the address sanitizer the replacements are left out and the count stays 0.
 */
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

#if defined(__SANITIZE_ADDRESS__)

namespace allocationcount {
bool counted() { return false; }
long long allocations() { return 0; }
}  // namespace allocationcount

#else

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // A request for zero bytes must still return a non-null pointer, which malloc(0) doesn't
  // promise.
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
// Goes through the single-object form, so an array counts once.
void* operator new[](std::size_t size) { return ::operator new(size); }
// Out of line, so the compiler sees no new paired with free.
[[gnu::noinline]] void ReleaseCounted(void* p) noexcept { std::free(p); }
void operator delete(void* p) noexcept { ReleaseCounted(p); }
void operator delete[](void* p) noexcept { ReleaseCounted(p); }
void operator delete(void* p, std::size_t) noexcept { ReleaseCounted(p); }
void operator delete[](void* p, std::size_t) noexcept { ReleaseCounted(p); }

namespace allocationcount {
bool counted() { return true; }
long long allocations() { return gAllocations.load(); }
}  // namespace allocationcount

#endif
