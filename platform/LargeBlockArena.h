#pragma once
// Room for many arrays that are filled once and go together, such as the elements of
// a large board's poured copper as its file is read: cut one after another from
// large blocks backed by huge pages (platform/LargeBlock.h), so that filling a
// hundred megabytes costs a few dozen page faults instead of one per 4 KiB. Nothing
// is given back before the arena goes; the allocator below keeps its arena alive as
// long as an array uses it.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace platform {

class LargeBlockArena {
 public:
  LargeBlockArena() = default;
  LargeBlockArena(const LargeBlockArena&) = delete;
  LargeBlockArena& operator=(const LargeBlockArena&) = delete;
  ~LargeBlockArena();

  // `bytes` bytes aligned for any object (room for at least one byte for 0); throws
  // std::bad_alloc when the system has no room.
  void* Allocate(std::size_t bytes);

 private:
  struct Block {
    void* Start;
    std::size_t Bytes;
    bool Large;  // from AllocateLargeBlock, else from operator new
  };
  void* NewBlock(std::size_t bytes);

  std::vector<Block> Blocks;
  std::byte* Next = nullptr;  // the free room of the last shared block
  std::size_t Left = 0;
};

// An allocator for standard containers: with an arena, room is cut from it and
// given back only with the arena; without one, it is the standard allocator.
// Moving or swapping a container takes its arena along.
template <class T>
class ArenaAllocator {
 public:
  using value_type = T;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  ArenaAllocator() noexcept = default;
  explicit ArenaAllocator(std::shared_ptr<LargeBlockArena> arena) noexcept : Arena(std::move(arena)) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) noexcept : Arena(other.GetArena()) {}

  T* allocate(std::size_t n) {
    if (Arena == nullptr) return std::allocator<T>().allocate(n);
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(Arena->Allocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (Arena == nullptr) std::allocator<T>().deallocate(p, n);
  }

  const std::shared_ptr<LargeBlockArena>& GetArena() const noexcept { return Arena; }

  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const noexcept {
    return Arena == other.GetArena();
  }

 private:
  std::shared_ptr<LargeBlockArena> Arena;
};

}  // namespace platform
