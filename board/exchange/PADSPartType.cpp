/*
 * Keeps a part type's name and its decal names in the order added; a negative or too large index
 * yields an empty name.
 */
#include "board/exchange/PADSPartType.h"

#include "platform/Texts.h"

namespace board {

void TPADSPartType::SetName(std::string_view value) {
  if (!platform::SameText(Name, value)) Name = value;
}

void TPADSPartType::AddDecalName(std::string_view value) {
  if (!value.empty()) DecalNames.emplace_back(value);
}

std::string TPADSPartType::GetDecalName(std::int32_t index) const {
  if (index < 0 || index >= GetDecalCount()) return {};
  return DecalNames[static_cast<std::size_t>(index)];
}

}  // namespace board
