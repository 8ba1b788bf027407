#pragma once
// The blocks of a board DXF drawing by name, in the order of their first mention
// (in BLOCKS or by an INSERT). Names are compared without regard to letter case,
// and a name always refers to its first block.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "plugins/import/dxf/BufferBlocks.h"

namespace dxfimport {

class TBufferBlockMgr {
 public:
  // Makes the block at the index current; nothing outside the list.
  void SelectBlock(std::int32_t index);
  // True when a block of the name exists, and then it is current.
  bool FindBlock(const std::string& name);
  // Appends a new block of the name and makes it current.
  void AddBlock(const std::string& name);
  void SelectOrAddBlock(const std::string& name);
  // No block current: the entities of a BLOCK that names none go nowhere.
  void Deselect() {
    Current = nullptr;
    CurrentName.clear();
  }

  std::int32_t GetCount() const { return static_cast<std::int32_t>(Blocks.size()); }
  TBufferBlock* GetBlock(std::int32_t index) const;
  // Nil while no block has been named.
  TBufferBlock* GetCurrent() const { return Current; }
  const std::string& GetCurrentName() const { return CurrentName; }

 private:
  std::vector<std::unique_ptr<TBufferBlock>> Blocks;
  // Folded name to the index of its first block: a large drawing's many blocks
  // are found without walking the list.
  std::unordered_map<std::string, std::int32_t> Index;
  TBufferBlock* Current = nullptr;
  std::string CurrentName;
};

}  // namespace dxfimport
