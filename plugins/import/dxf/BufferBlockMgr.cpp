/*
 * Finds and appends blocks through an index of folded names. Both routes end in SelectBlock, so
 * the current block and its name change together, and a failed lookup leaves both as they were.
 */
#include "plugins/import/dxf/BufferBlockMgr.h"

#include "platform/Texts.h"

namespace dxfimport {

TBufferBlock* TBufferBlockMgr::GetBlock(std::int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return Blocks[static_cast<std::size_t>(index)].get();
}

void TBufferBlockMgr::SelectBlock(std::int32_t index) {
  TBufferBlock* block = GetBlock(index);
  if (block == nullptr) return;
  Current = block;
  CurrentName = block->GetName();
}

bool TBufferBlockMgr::FindBlock(const std::string& name) {
  const auto found = Index.find(platform::FoldedText(name));
  if (found == Index.end()) return false;
  SelectBlock(found->second);
  return true;
}

void TBufferBlockMgr::AddBlock(const std::string& name) {
  // Each block has its own allocation, so the current pointer stays valid when the vector grows.
  Blocks.push_back(std::make_unique<TBufferBlock>(name));
  const auto index = static_cast<std::int32_t>(Blocks.size() - 1);
  // emplace keeps an existing entry: adding "A" at 0 and "a" at 3 leaves the name at 0, although
  // block 3 becomes current.
  Index.emplace(platform::FoldedText(name), index);
  SelectBlock(index);
}

void TBufferBlockMgr::SelectOrAddBlock(const std::string& name) {
  if (!FindBlock(name)) AddBlock(name);
}

}  // namespace dxfimport
