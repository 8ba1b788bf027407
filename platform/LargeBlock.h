#pragma once
// Room for a large, long-lived array, taken straight from the system and backed by
// huge pages where the system grants them on request: filling a few hundred
// megabytes then costs a few hundred page faults instead of tens of thousands.
// The pages are zero until written.

#include <cstddef>

namespace platform {

// At least `bytes` bytes (1 or more), aligned for any object; nullptr when the
// system refuses.
void* AllocateLargeBlock(std::size_t bytes);
// Gives a block of AllocateLargeBlock back; `bytes` is the size it was asked with.
// Nothing for nil.
void FreeLargeBlock(void* block, std::size_t bytes);

}  // namespace platform
