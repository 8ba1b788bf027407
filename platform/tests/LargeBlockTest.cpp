#include "platform/LargeBlock.h"
#include "platform/LargeBlockArena.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdint>
#include <cstdlib>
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
