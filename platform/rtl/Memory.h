#pragma once
// Memory advice to the system for large buffers, and the size of the machine's memory.
#include <cstddef>
#include <cstdint>

/// Asks the system to provide the pages of [address, address + bytes) for writing now, in one
/// step, instead of one page fault each as they are first written; the contents stay. Worth it
/// for buffers of megabytes about to be filled, where first touching fresh memory costs more
/// than filling it. Only advice: where the system cannot do it, nothing happens.
void PrefaultForWriting(void* address, size_t bytes);

/// Asks the system to back the large pages (2 MiB) wholly inside [address, address + bytes) with
/// large pages as they are first written: a buffer of megabytes about to be filled then takes one
/// page fault for each 2 MiB instead of one for each 4 KiB. Only advice: the contents stay, and
/// where the system cannot do it, nothing happens.
void AdviseLargePages(void* address, size_t bytes);

/// The room to allocate for a buffer of at least bytes so that it lies in whole large pages: the
/// most bytes whose allocation, with the allocator's own bytes in front, fills whole large pages,
/// which the system then maps aligned to them. bytes itself below one large page, where no large
/// page is worth it.
size_t LargePageRoom(size_t bytes);

/// Bytes of physical memory of the machine; 0 when the system does not tell.
uint64_t PhysicalMemoryBytes();
