/*
 * Keeps the component classes in a list whose first element, class 0, is created by the
 * constructor and stays for the object's lifetime. AllComps dereferences that element unchecked,
 * and both writers output only its entries.
 */
#include "schematic/model/CompSystem.h"

#include "platform/RecordWriter.h"

namespace schematic {

TCompSystem::TCompSystem() { Classes.push_back(std::make_unique<TCompClass>(0)); }

TCompSystem::~TCompSystem() = default;

TCompClass* TCompSystem::GetClass(std::int32_t number) const {
  for (const auto& compClass : Classes)
    if (compClass->GetNumber() == number) return compClass.get();
  return nullptr;
}

TCompClass* TCompSystem::GetClassAt(std::int32_t index) const {
  if (index < 0 || index >= GetClassCount()) return nullptr;
  return Classes[static_cast<std::size_t>(index)].get();
}

void TCompSystem::Clear() {
  // Stops before index 0, so the class 0 object survives and pointers to it stay valid.
  for (std::size_t i = Classes.size(); i-- > 1;) Classes.erase(Classes.begin() + static_cast<std::ptrdiff_t>(i));
  Classes.front()->Clear();
}

bool TCompSystem::WriteBinary(platform::RecordWriter& file, std::uint8_t withSheetPaths,
                              std::uint8_t withPinPaths) const {
  file.U8(0xDE);
  // A failure here leaves the opening byte written without its closing 0xDF.
  if (!AllComps().WriteBinary(file, withSheetPaths, withPinPaths)) return false;
  file.U8(0xDF);
  return !file.Failed();
}

void TCompSystem::WriteText(std::string& out, std::uint8_t withSheetPaths, std::uint8_t withPinPaths) const {
  AllComps().WriteText(out, withSheetPaths, withPinPaths);
}

}  // namespace schematic
