#include "platform/LargeBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// The huge page size of x86-64 and of arm64 with 4 KiB pages.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundedSize(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

#if defined(__GLIBC__)
// The allocator's own pad above the heap's top (its documented default).
constexpr int kUsualTopPad = 128 * 1024;
// Requests this small never get a mapping of their own, whatever the allocator's
// threshold has become.
constexpr std::size_t kProbeBytes = 64 * 1024;
// Room beyond this is not worth a second heap growth on a small board.
constexpr std::size_t kLeastRoom = std::size_t{16} << 20;
constexpr std::size_t kMostRoom = std::size_t{1} << 30;
// The largest request the allocator's own tuning keeps on the heap (64-bit).
constexpr int kLargestHeapRequest = 32 * 1024 * 1024;
#endif

// Blocks given back and kept for reuse, the oldest first.
constexpr std::size_t kMostKept = std::size_t{1} << 30;

class TKeptBlocks {
 public:
  // The smallest kept block of at least `size` bytes, cut to `size`; nil when none.
  // A block more than twice the size is left for a larger request.
  void* Take(std::size_t size) {
    const std::lock_guard<std::mutex> hold(Lock);
    auto best = Blocks.end();
    for (auto it = Blocks.begin(); it != Blocks.end(); ++it)
      if (it->Bytes >= size && it->Bytes / 2 <= size && (best == Blocks.end() || it->Bytes < best->Bytes)) best = it;
    if (best == Blocks.end()) return nullptr;
    const TBlock block = *best;
    Blocks.erase(best);
    Bytes -= block.Bytes;
    if (block.Bytes > size) munmap(static_cast<char*>(block.Start) + size, block.Bytes - size);
    return block.Start;
  }
  // Keeps the block, giving the oldest back to the system beyond the most kept.
  void Keep(void* start, std::size_t size) {
    std::vector<TBlock> gone;
    {
      const std::lock_guard<std::mutex> hold(Lock);
      Blocks.push_back({start, size});
      Bytes += size;
      while (Bytes > kMostKept) {
        gone.push_back(Blocks.front());
        Bytes -= Blocks.front().Bytes;
        Blocks.erase(Blocks.begin());
      }
    }
    for (const TBlock& block : gone) munmap(block.Start, block.Bytes);
  }

 private:
  struct TBlock {
    void* Start;
    std::size_t Bytes;
  };
  std::mutex Lock;
  std::vector<TBlock> Blocks;
  std::size_t Bytes = 0;
};

// Never destroyed: a block may be given back while the program ends.
TKeptBlocks& KeptBlocks() {
  static TKeptBlocks* const kept = new TKeptBlocks;
  return *kept;
}

}  // namespace

void* ReuseLargeBlock(std::size_t bytes) {
  if (bytes == 0 || bytes > SIZE_MAX / 2) return nullptr;
  if (void* kept = KeptBlocks().Take(RoundedSize(bytes))) return kept;
  return AllocateLargeBlock(bytes);
}

void* AllocateLargeBlock(std::size_t bytes) {
  if (bytes == 0 || bytes > SIZE_MAX / 2) return nullptr;
  const std::size_t size = RoundedSize(bytes);
  // Mapped one huge page larger and trimmed, so that the block starts on a huge page
  // boundary and every one of its huge pages can be backed whole.
  void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start) munmap(mapped, aligned - start);
  const std::size_t tail = kHugePage - (aligned - start);
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + size), tail);
  // Only a request: without huge pages the block is plain pages.
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreeLargeBlock(void* block, std::size_t bytes) {
  if (block == nullptr) return;
  KeptBlocks().Keep(block, RoundedSize(bytes));
}

LargeHeapRoom::LargeHeapRoom(std::size_t bytes) {
#if defined(__GLIBC__)
  // Beyond a gigabyte the heap grows in steps of that.
  bytes = std::min(bytes, kMostRoom);
  if (bytes < kLeastRoom) return;
  // The heap grows by `bytes` beyond what a request needs, and a free keeps that
  // much on top rather than giving it back.
  if (mallopt(M_TOP_PAD, static_cast<int>(bytes)) != 1) return;
  Active = true;
  // Setting the pad ends the allocator's own tuning of when a request gets a
  // mapping of its own (it raises the bar to the size of the largest such mapping
  // freed): the bar and the heap's trimming are set where that tuning ends, so
  // requests of a few megabytes keep reusing the heap's pages.
  mallopt(M_MMAP_THRESHOLD, kLargestHeapRequest);
  mallopt(M_TRIM_THRESHOLD, 2 * kLargestHeapRequest);
  // Requests taken until the heap grows (they come from its free room first, then
  // from its top); the room it grows by is asked for huge pages. A heap whose free
  // room already holds `bytes` is left as it is.
  const struct mallinfo2 heap = mallinfo2();
  if (heap.keepcost >= bytes) return;
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::size_t most = heap.fordblks / kProbeBytes + 4;
  std::vector<void*> probes;
  std::uintptr_t after = before;
  for (std::size_t i = 0; i < most && after == before; ++i) {
    void* probe = std::malloc(kProbeBytes);
    if (probe == nullptr) break;
    probes.push_back(probe);
    after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  }
  for (auto it = probes.rbegin(); it != probes.rend(); ++it) std::free(*it);
  if (after <= before) return;
  const std::uintptr_t first = (before + kHugePage - 1) / kHugePage * kHugePage;
  const std::uintptr_t last = after / kHugePage * kHugePage;
  if (last > first && madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0)
    Advised = last - first;
#else
  (void)bytes;
#endif
}

LargeHeapRoom::~LargeHeapRoom() {
#if defined(__GLIBC__)
  if (Active) mallopt(M_TOP_PAD, kUsualTopPad);
#endif
}

}  // namespace platform
