#include "platform/rtl/Memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older kernels refuse it, which is harmless
#endif
#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25  // Linux 6.1, likewise
#endif

void PrefaultForWriting(void* address, size_t bytes) {
  static const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<uintptr_t>(address);
  // Whole pages inside the buffer only: the pages at its ends may hold other data.
  const uintptr_t first = (start + pageSize - 1) / pageSize * pageSize;
  const uintptr_t last = (start + bytes) / pageSize * pageSize;
  if (address == nullptr || last <= first) return;
  madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

namespace {

// The large pages of the system's memory, and the most bytes its allocator keeps in front of a
// buffer it maps on its own (its size and flags, rounded to its alignment).
constexpr size_t kLargePageBytes = size_t{2} << 20;
constexpr size_t kAllocatorFrontBytes = 64;

}  // namespace

void AdviseLargePages(void* address, size_t bytes) {
  static const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  if (address == nullptr || bytes == 0) return;
  // From the page the buffer begins in: the advice changes no byte of what shares that page.
  const uintptr_t first = reinterpret_cast<uintptr_t>(address) / pageSize * pageSize;
  const uintptr_t end = reinterpret_cast<uintptr_t>(address) + bytes;
  madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
  // The allocator has written its own bytes in front of a buffer it maps, which keeps the first
  // large page from being made large as it is written: it is made large now.
  madvise(reinterpret_cast<void*>(first), std::min<uintptr_t>(end - first, kLargePageBytes),
          MADV_COLLAPSE);
}

size_t LargePageRoom(size_t bytes) {
  if (bytes < kLargePageBytes) return bytes;
  const size_t pages = (bytes + kAllocatorFrontBytes + kLargePageBytes - 1) / kLargePageBytes;
  return pages * kLargePageBytes - kAllocatorFrontBytes;
}

uint64_t PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}
