/*
 * Holds one entry of the compiled list: its own copied texts and paths plus borrowed pointers to a
 * component, sheet symbol or port. Kind selects which pointer is read, and a null pointer or
 * another kind gives an empty or zero result. ObjectDesignator, ObjectReported and the two netlist
 * texts read the object itself rather than the stored Designator, so the object must still exist
 * when they are called.
 */
#include "schematic/model/CompInfo.h"

#include "platform/Texts.h"
#include "schematic/model/Port.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"

namespace schematic {

std::string ComponentEntryDesignator(const TSchComponent& component) {
  std::string designator = platform::CutShortText(component.GetDesignatorText().GetText(), kNetlistDesignatorLimit);
  if (component.GetPartCount() > 1) {
    // Part 2 of U1 gives 64 + 2 = 66, the code of B, hence U1B.
    const std::string tagged = designator + static_cast<char>(64 + component.GetCurrentPartNo());
    // The letter only when it still fits (a character code outside ASCII counts as cut).
    const std::string cut = platform::CutShortText(tagged, kNetlistDesignatorLimit);
    if (cut == tagged) designator = tagged;
  }
  return designator;
}

void TCompInfo::SetDesignator(std::string_view designator) {
  std::string cut = platform::CutShortText(designator, kNetlistLongLimit);
  if (cut != Designator) Designator = std::move(cut);
}

void TCompInfo::SetDocumentName(std::string_view name) {
  std::string cut = platform::CutShortText(name, kNetlistLongLimit);
  if (cut != DocumentName) DocumentName = std::move(cut);
}

std::string TCompInfo::GetPath(std::int32_t index) const {
  if (index < 0 || index >= GetPathCount()) return {};
  return Paths[static_cast<std::size_t>(index)];
}

// A negative count becomes 0 first, since the cast would turn it into a huge size. Growing the
// list adds empty paths.
void TCompInfo::SetPathCount(std::int32_t count) { Paths.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }

void TCompInfo::AddPath(std::string_view path) { Paths.push_back(platform::CutShortText(path, kNetlistLongLimit)); }

std::string TCompInfo::ObjectDesignator() const {
  switch (Kind) {
    case kCompInfoComponent:
      return Component != nullptr ? Component->GetDesignatorText().GetText() : std::string();
    case kCompInfoSheetSymbol:
      return SheetSymbol != nullptr ? SheetSymbol->GetDesignatorText().GetText() : std::string();
    case kCompInfoPort:
      return Port != nullptr ? Port->GetNameText().GetText() : std::string();
    default:
      return {};
  }
}

// The mark is kept on the object, under a different accessor for each kind, so entries that share
// an object report the same value.
std::uint8_t TCompInfo::ObjectReported() const {
  switch (Kind) {
    case kCompInfoComponent:
      return Component != nullptr ? Component->GetHandled() : 0;
    case kCompInfoSheetSymbol:
      return SheetSymbol != nullptr ? SheetSymbol->GetFlagged() : 0;
    case kCompInfoPort:
      return Port != nullptr ? Port->GetVisited() : 0;
    default:
      return 0;
  }
}

// The paths are copied but the pointers are shared, so both entries then refer to the same object.
// A field added to the class must be added here too, or copies lose it.
void TCompInfo::Assign(const TCompInfo* source) {
  if (source == nullptr) return;
  Number = source->Number;
  Designator = source->Designator;
  DocumentName = source->DocumentName;
  Paths = source->Paths;
  Kind = source->Kind;
  PartNumber = source->PartNumber;
  Component = source->Component;
  SheetSymbol = source->SheetSymbol;
  Port = source->Port;
}

void TCompInfo::SelectObject(std::uint8_t selected) const {
  switch (Kind) {
    case kCompInfoComponent:
      if (Component != nullptr) Component->SetSelected(selected);
      break;
    case kCompInfoSheetSymbol:
      if (SheetSymbol != nullptr) SheetSymbol->SetSelected(selected);
      break;
    case kCompInfoPort:
      if (Port != nullptr) Port->SetSelected(selected);
      break;
    default:
      break;
  }
}

// The markers delimit the fields: * before the designator, / before the comment, $ before the
// footprints, # at the end. Footprint numbers start at 1.
std::string TCompInfo::BinaryText(std::uint8_t withSheetPaths, std::uint8_t withPinPaths) const {
  if (Kind != kCompInfoComponent || Component == nullptr) return {};
  std::string text = "*" + Component->GetDesignatorText().GetText();
  if (withSheetPaths == 1 && withPinPaths == 1) text += PathSuffix(Paths);
  text += '/';
  text += Component->GetCommentText().GetText();
  text += '$';
  for (std::int32_t i = 1; i <= Component->GetFootprintCount(); ++i) {
    if (i > 1) text += '@';
    text += Component->GetFootprint(i);
  }
  text += Component->GetCurrentFootprintName();
  text += '#';
  return text;
}

// R1 with footprint AXIAL and comment 10k gives the lines [, R1, AXIAL, 10k, three blank ones and
// ]. The comment follows the footprints here, unlike in the binary record.
std::string TCompInfo::TextBlock(std::uint8_t withSheetPaths, std::uint8_t withPinPaths) const {
  if (Kind != kCompInfoComponent || Component == nullptr) return {};
  std::string out = "[\r\n" + Component->GetDesignatorText().GetText();
  if (withSheetPaths == 1 && withPinPaths == 1) out += PathSuffix(Paths);
  out += "\r\n";
  for (std::int32_t i = 1; i <= Component->GetFootprintCount(); ++i) out += Component->GetFootprint(i) + "\r\n";
  out += Component->GetCommentText().GetText() + "\r\n";
  out += "\r\n\r\n\r\n]\r\n";
  return out;
}

}  // namespace schematic
