#include "platform/LargeBlock.h"
#include "platform/LargeBlockArena.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Sizes below, at and past a huge page: each block starts zeroed on a huge page
// boundary, is writable to its last byte and goes back whole.
TEST(LargeBlockTest, BlocksAreZeroedAlignedAndWritable) {
  for (std::size_t bytes : {std::size_t{1}, std::size_t{2} << 20, (std::size_t{5} << 20) + 3}) {
    SCOPED_TRACE(bytes);
    auto* block = static_cast<unsigned char*>(AllocateLargeBlock(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::uintptr_t{2} << 20), 0u);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[bytes - 1], 0);
    std::memset(block, 0x5A, bytes);
    EXPECT_EQ(block[bytes - 1], 0x5A);
    FreeLargeBlock(block, bytes);
  }
  EXPECT_EQ(AllocateLargeBlock(0), nullptr);
  FreeLargeBlock(nullptr, 10);
}

// Arrays of every size cut from one arena: each aligned, apart from the others and
// writable whole (a large one past a shared block, many small ones across a block's
// end), and they stay readable while a moved container keeps the arena.
TEST(LargeBlockTest, ArenaArraysStayApartAndOutliveTheirCreator) {
  using Ints = std::vector<std::int32_t, ArenaAllocator<std::int32_t>>;
  std::vector<Ints> arrays;
  {
    const auto arena = std::make_shared<LargeBlockArena>();
    const ArenaAllocator<std::int32_t> allocator(arena);
    const std::size_t sizes[] = {1, 3, 1000, std::size_t{5} << 20, std::size_t{3} << 20, 7, std::size_t{3} << 20, 0};
    for (std::size_t size : sizes) {
      Ints array(allocator);
      array.reserve(size);
      for (std::size_t i = 0; i < size; ++i) array.push_back(static_cast<std::int32_t>(arrays.size() * 1000 + i % 997));
      if (!array.empty()) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(array.data()) % alignof(std::max_align_t), 0u);
      }
      arrays.push_back(std::move(array));
    }
    // Growing past the room reserved moves the array within the arena.
    arrays[1].resize(20000, 42);
  }
  for (std::size_t a = 0; a < arrays.size(); ++a) {
    SCOPED_TRACE(a);
    const Ints& array = arrays[a];
    for (std::size_t i = 0; i < array.size(); ++i) {
      const auto expected = a == 1 && i >= 3 ? 42 : static_cast<std::int32_t>(a * 1000 + i % 997);
      if (array[i] != expected) {
        ADD_FAILURE() << "element " << i << " is " << array[i];
        break;
      }
    }
  }
  // Without an arena the allocator is the heap's.
  Ints plain;
  plain.assign(100, 7);
  EXPECT_EQ(plain.get_allocator().GetArena(), nullptr);
  EXPECT_EQ(plain[99], 7);
}

// How many of the pages of [start, start + bytes) are backed.
std::size_t ResidentPages(void* start, std::size_t bytes) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> state((bytes + page - 1) / page);
  if (mincore(start, bytes, state.data()) != 0) return 0;
  std::size_t resident = 0;
  for (unsigned char s : state) resident += s & 1;
  return resident;
}

// Waits up to ten seconds for every page of the range to be backed.
bool AllResidentSoon(void* start, std::size_t bytes) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ResidentPages(start, bytes) < bytes / page) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Pages faulted in ahead: every page of a block comes in without its bytes being
// touched, while the block is written meanwhile; a part given back meanwhile ends
// the work without harm; destroyed at once, the helper stops long before the end
// of a large range.
TEST(LargeBlockTest, PagesComeInAheadWithoutTouchingTheBytes) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  {
    // Where the system cannot fault pages in on request, there is nothing to see.
    void* probe = AllocateLargeBlock(page);
    ASSERT_NE(probe, nullptr);
#if defined(MADV_POPULATE_WRITE)
    const bool supported = madvise(probe, page, MADV_POPULATE_WRITE) == 0;
#else
    const bool supported = false;
#endif
    FreeLargeBlock(probe, page);
    if (!supported) GTEST_SKIP() << "the system does not fault pages in on request";
  }
  constexpr std::size_t kBytes = std::size_t{24} << 20;
  auto* block = static_cast<unsigned char*>(AllocateLargeBlock(kBytes));
  ASSERT_NE(block, nullptr);
  block[0] = 0x11;
  block[kBytes / 2 + 5] = 0x22;
  {
    const PagesInAdvance ahead(block, kBytes);
    block[kBytes - 1] = 0x33;  // written while the helper works
    EXPECT_TRUE(AllResidentSoon(block, kBytes));
  }
  EXPECT_EQ(block[0], 0x11);
  EXPECT_EQ(block[kBytes / 2 + 5], 0x22);
  EXPECT_EQ(block[kBytes - 1], 0x33);
  EXPECT_EQ(block[1], 0);
  EXPECT_EQ(block[kBytes - 2], 0);
  FreeLargeBlock(block, kBytes);

  // The second half given back before the helper reaches it.
  block = static_cast<unsigned char*>(AllocateLargeBlock(kBytes));
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(munmap(block + kBytes / 2, kBytes / 2), 0);
  {
    const PagesInAdvance ahead(block, kBytes);
    EXPECT_TRUE(AllResidentSoon(block, kBytes / 2));
  }
  FreeLargeBlock(block, kBytes / 2);

  // A gigabyte, stopped at once.
  constexpr std::size_t kLarge = std::size_t{1} << 30;
  block = static_cast<unsigned char*>(AllocateLargeBlock(kLarge));
  ASSERT_NE(block, nullptr);
  { const PagesInAdvance ahead(block, kLarge); }
  EXPECT_LT(ResidentPages(block, kLarge), kLarge / page / 2);
  FreeLargeBlock(block, kLarge);

  // Nothing to do.
  { const PagesInAdvance none(nullptr, kBytes); }
}

// The heap room of a large reader: where the heap could grow in place, it has grown
// by the room at once, asked for huge pages over nearly all of it (a process whose
// heap cannot, such as this one after other tests mapped the room above it, is
// left alone); small allocations within it usable. A small room changes nothing.
TEST(LargeBlockTest, HeapRoomIsAdvisedWhereTheHeapGrows) {
  EXPECT_EQ(LargeHeapRoom(std::size_t{1} << 20).GetAdvisedBytes(), 0u);
#if defined(__GLIBC__)
  constexpr std::size_t kRoom = std::size_t{64} << 20;
  const std::size_t heapBefore = mallinfo2().arena;
  {
    const LargeHeapRoom room(kRoom);
    if (room.GetAdvisedBytes() != 0) {
      EXPECT_GE(room.GetAdvisedBytes(), kRoom - (std::size_t{4} << 20));
      EXPECT_GE(mallinfo2().arena, heapBefore + kRoom - (std::size_t{1} << 20));
    }
    std::vector<void*> objects;
    for (int i = 0; i < 100000; ++i) {
      objects.push_back(std::malloc(200));
      ASSERT_NE(objects.back(), nullptr);
      std::memset(objects.back(), i & 0xFF, 200);
    }
    for (void* object : objects) std::free(object);
  }
#endif
}

}  // namespace
}  // namespace platform
