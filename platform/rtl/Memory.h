#pragma once
// Memory advice to the system for large buffers, and the size of the machine's memory.
#include <cstddef>
#include <cstdint>

/// Asks the system to provide the pages of [address, address + bytes) for writing now, in one
/// step, instead of one page fault each as they are first written; the contents stay. Worth it
/// for buffers of megabytes about to be filled, where first touching fresh memory costs more
/// than filling it. Only advice: where the system cannot do it, nothing happens.
void PrefaultForWriting(void* address, size_t bytes);

/// Bytes of physical memory of the machine; 0 when the system does not tell.
uint64_t PhysicalMemoryBytes();
