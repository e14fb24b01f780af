#include "platform/rtl/Memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older kernels refuse it, which is harmless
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

uint64_t PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}
