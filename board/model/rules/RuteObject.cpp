/*
 * Changes a rule scope or a width range one field at a time, or copies a whole scope at once. The
 * setters work independently: a new kind leaves the name and identifiers of the earlier kind in
 * place.
 */
#include "board/model/rules/RuteObject.h"

#include "board/model/ModelHelpers.h"
#include "platform/Texts.h"

namespace board {

void TRuteObject::SetKind(std::uint8_t value) { StoreChanged(Kind, value); }
void TRuteObject::SetNetId(std::int32_t value) { StoreChanged(NetId, value); }
void TRuteObject::SetNetClassId(std::int32_t value) { StoreChanged(NetClassId, value); }
void TRuteObject::SetComponentId(std::int32_t value) { StoreChanged(ComponentId, value); }
void TRuteObject::SetCompClassId(std::int32_t value) { StoreChanged(CompClassId, value); }

void TRuteObject::SetName(std::string_view value) {
  if (!platform::SameText(Name, value)) Name = value;
}

void TRuteObject::Assign(const TRuteObject* source) {
  if (source == nullptr) return;
  // Copies the fields directly, so a name differing only in letter case is taken here though
  // SetName would keep the old spelling.
  Kind = source->Kind;
  Name = source->Name;
  NetId = source->NetId;
  NetClassId = source->NetClassId;
  ComponentId = source->ComponentId;
  CompClassId = source->CompClassId;
}

void TDataRangeSet::SetMinimum(std::int32_t value) { StoreChanged(Minimum, value); }
void TDataRangeSet::SetMaximum(std::int32_t value) { StoreChanged(Maximum, value); }
void TDataRangeSet::SetPreferred(std::int32_t value) { StoreChanged(Preferred, value); }

}  // namespace board
