#include "schematic/editor/testing/SheetChecker.h"

#include <set>

#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {

std::string TSheetReport::Text() const {
  std::string text;
  for (const std::string& fault : Faults) text += fault + "\n";
  return text;
}

namespace {

template <class Get>
void CheckIds(const char* kind, std::int32_t count, const Get& get, TSheetReport& report) {
  std::set<std::int32_t> seen;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t id = get(i)->GetId();
    if (id <= 0) report.Faults.push_back(std::string(kind) + " " + std::to_string(i) + " has id " + std::to_string(id));
    if (!seen.insert(id).second)
      report.Faults.push_back(std::string(kind) + " id " + std::to_string(id) + " is taken twice");
  }
}

void CheckLine(const char* kind, std::int32_t index, const TSegmentedLine& line, TSheetReport& report) {
  const std::string name = std::string(kind) + " " + std::to_string(index);
  if (line.GetSegmentCount() == 0) {
    report.Faults.push_back(name + " has no segment");
    return;
  }
  for (std::int32_t s = 0; s + 1 < line.GetSegmentCount(); ++s)
    if (!(line.GetSegment(s)->GetEndPoint() == line.GetSegment(s + 1)->GetStartPoint()))
      report.Faults.push_back(name + " breaks after segment " + std::to_string(s));
}

// Where the placement tools leave things: a wire's or bus's end node at the end of
// its last segment, every sheet entry owned by the symbol that holds it.
void CheckPlacedEnds(const TBaseToldanDataBase& sheet, TSheetReport& report) {
  auto checkEnd = [&](const char* kind, std::int32_t index, const TSegmentedLine& line) {
    if (line.GetSegmentCount() == 0) return;
    if (!(line.GetEndNode().GetLocation() == line.GetSegment(line.GetSegmentCount() - 1)->GetEndPoint()))
      report.Faults.push_back(std::string(kind) + " " + std::to_string(index) + " has its end node off its end");
  };
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) checkEnd("Wire", i, *sheet.GetWire(i));
  for (std::int32_t i = 0; i < sheet.GetBusCount(); ++i) checkEnd("Bus", i, *sheet.GetBus(i));
  for (std::int32_t i = 0; i < sheet.GetSheetSymbolCount(); ++i) {
    const TSheetSymbol& symbol = *sheet.GetSheetSymbol(i);
    for (std::int32_t e = 0; e < symbol.GetEntryCount(); ++e)
      if (symbol.GetEntry(e)->GetOwnerId() != symbol.GetId())
        report.Faults.push_back("SheetSymbol " + std::to_string(i) + " holds entry " + std::to_string(e) +
                                " of another owner");
  }
}

}  // namespace

TSheetReport CheckSheet(const TBaseToldanDataBase& sheet) {
  TSheetReport report;
#define SCH_CHECK_IDS(Word, Plural, Class) \
  CheckIds(#Word, sheet.Get##Word##Count(), [&](std::int32_t i) { return sheet.Get##Word(i); }, report);
  TOLDAN_DATABASE_KINDS(SCH_CHECK_IDS)
#undef SCH_CHECK_IDS
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) CheckLine("Wire", i, *sheet.GetWire(i), report);
  for (std::int32_t i = 0; i < sheet.GetBusCount(); ++i) CheckLine("Bus", i, *sheet.GetBus(i), report);
  CheckPlacedEnds(sheet, report);
  return report;
}

TSheetReport CheckSheet(const TToldanDataBase& sheet) {
  TSheetReport report = CheckSheet(static_cast<const TBaseToldanDataBase&>(sheet));
  const TToldanOption& option = *sheet.GetOption();
  if (option.GetUseCustomStyle() == 0 && option.GetOrientation() <= 1) {
    const std::int64_t width = std::int64_t{sheet.GetSheetRight()} - sheet.GetSheetLeft();
    const std::int64_t height = std::int64_t{sheet.GetSheetTop()} - sheet.GetSheetBottom();
    const std::int64_t wide = option.GetOrientation() == 0 ? option.GetSheetWidth() : option.GetSheetHeight();
    const std::int64_t high = option.GetOrientation() == 0 ? option.GetSheetHeight() : option.GetSheetWidth();
    if (width != wide || height != high)
      report.Faults.push_back("the sheet box " + std::to_string(width) + " x " + std::to_string(height) +
                              " is not the options' " + std::to_string(wide) + " x " + std::to_string(high));
  }
  return report;
}

}  // namespace schematic::testing
