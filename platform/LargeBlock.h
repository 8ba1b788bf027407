#pragma once
// Room for a large, long-lived array, taken straight from the system and backed by
// huge pages where the system grants them on request: filling a few hundred
// megabytes then costs a few hundred page faults instead of tens of thousands.
// The pages are zero until written.

#include <atomic>
#include <cstddef>
#include <thread>

namespace platform {

// At least `bytes` bytes (1 or more), aligned for any object; nullptr when the
// system refuses.
void* AllocateLargeBlock(std::size_t bytes);
// Gives a block of AllocateLargeBlock back; `bytes` is the size it was asked with.
// Nothing for nil.
void FreeLargeBlock(void* block, std::size_t bytes);

// Faults in the pages of a range on a thread of its own, from the range's start on,
// while another thread fills it: the system clears each fresh page (the largest
// part of filling fresh memory) on this thread rather than on the filling one,
// which then mostly finds its pages mapped. The memory is not written (the pages
// are backed as a write would back them), so it may be in use meanwhile; the
// thread stops where it meets a part given back meanwhile, and at the next huge
// page when this is destroyed. Nothing where the system cannot fault pages in on
// request or no thread can be started.
class PagesInAdvance {
 public:
  PagesInAdvance(void* start, std::size_t bytes);
  PagesInAdvance(const PagesInAdvance&) = delete;
  PagesInAdvance& operator=(const PagesInAdvance&) = delete;
  ~PagesInAdvance();

 private:
  std::atomic<bool> Stop{false};
  std::thread Worker;
};

// While it lives, the heap of small allocations has room for about `bytes` more on
// huge pages: a reader that makes millions of small objects (a large board's pads,
// tracks and nets) then takes fresh pages a few hundred times instead of tens of
// thousands, each of which the system must clear and map. The room is taken at
// once but backed only where written; on leaving, the heap goes back to its usual
// growth, and requests up to 32 MiB are kept on the heap from then on (where the
// allocator's own tuning would have taken them). Nothing happens for less than
// 16 MiB, nor where the allocator does not grow its heap that way.
class LargeHeapRoom {
 public:
  explicit LargeHeapRoom(std::size_t bytes);
  LargeHeapRoom(const LargeHeapRoom&) = delete;
  LargeHeapRoom& operator=(const LargeHeapRoom&) = delete;
  ~LargeHeapRoom();

  // The bytes of heap asked for huge pages (0 when none were).
  std::size_t GetAdvisedBytes() const { return Advised; }

 private:
  bool Active = false;
  std::size_t Advised = 0;
};

// Gives the heap's free pages back to the system, after work that took much
// memory for a while and has freed it (a rule check of a large board): the
// allocator keeps freed room of the main heap otherwise, and the process stays
// as large as at the work's peak. Nothing where the allocator cannot.
void ReturnFreeHeap();

}  // namespace platform
