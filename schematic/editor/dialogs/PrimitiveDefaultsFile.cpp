#include "schematic/editor/dialogs/PrimitiveDefaultsFile.h"

#include <filesystem>
#include <memory>

#include "libraries/symbol/model/SchfigParameter.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

constexpr std::uint8_t kOnSheet = TBaseToldanDataBase::kSheetGraphics;

// The folder (with its separator) and the name of a path, as the plug-ins take them.
std::pair<std::string, std::string> Split(const std::string& path) {
  const std::filesystem::path p(path);
  std::string folder = p.parent_path().string();
  if (!folder.empty()) folder += '/';
  return {folder, p.filename().string()};
}

// The graphic kinds with their single default object; the lines are stored apart.
#define TOLDAN_DEFAULT_GRAPHICS(X)                  \
  X(Text, GetTextProto)                             \
  X(Arc, GetArcProto)                               \
  X(EllipticalArc, GetEllipticalArcProto)           \
  X(Elliptical, GetEllipseProto)                    \
  X(PieChart, GetPieProto)                          \
  X(Rectangle, GetRectangleProto)                   \
  X(RoundRectangle, GetRoundRectangleProto)         \
  X(Polygon, GetPolygonProto)
// The wiring kinds with their single default object; the sheet symbol is stored apart.
#define TOLDAN_DEFAULT_WIRING(X)  \
  X(Bus, GetBusProto)             \
  X(BusEntry, GetBusEntryProto)   \
  X(Junction, GetJunctionProto)   \
  X(PowerPort, GetPowerPortProto) \
  X(Wire, GetWireProto)           \
  X(NetLabel, GetNetLabelProto)   \
  X(Port, GetPortProto)           \
  X(NoERC, GetNoErcProto)

}  // namespace

bool SavePrimitiveDefaults(const symvar::TSchfigParameter& d, const std::string& path) {
  TToldanDataBase sheet;
#define TOLDAN_PUT_GRAPHIC(Word, Proto) sheet.Add##Word(kOnSheet, d.Proto());
  TOLDAN_DEFAULT_GRAPHICS(TOLDAN_PUT_GRAPHIC)
#undef TOLDAN_PUT_GRAPHIC
  sheet.AddLine(kOnSheet, d.GetLineProto());
  sheet.AddLine(kOnSheet, d.GetSecondLineProto());
#define TOLDAN_PUT_WIRING(Word, Proto) sheet.Add##Word(d.Proto());
  TOLDAN_DEFAULT_WIRING(TOLDAN_PUT_WIRING)
#undef TOLDAN_PUT_WIRING
  // The sheet entry rides last in the sheet symbol, the pin in a part of its own.
  TSheetSymbol symbol;
  symbol.Assign(d.GetSheetSymbolProto());
  symbol.AddEntryCopy(d.GetSheetEntryProto());
  sheet.AddSheetSymbol(&symbol);
  TSchComponent carrier;
  TPart part;
  part.AddCopyPin(d.GetPinProto());
  carrier.AddPartCopy(&part);
  sheet.AddComponent(&carrier);

  const auto [folder, name] = Split(path);
  WriteToldanFile(folder, name, &sheet);
  return sheet.GetSaved() == 1;
}

bool LoadPrimitiveDefaults(symvar::TSchfigParameter& d, const std::string& path, std::string* error) {
  TToldanDataBase sheet;
  const auto [folder, name] = Split(path);
  ReadToldanFile(&sheet, folder, name);

  // Exactly what a defaults file holds, or nothing is taken.
  bool whole = sheet.GetSheetLineCount() == 2;
#define TOLDAN_COUNT_GRAPHIC(Word, Proto) whole = whole && sheet.GetSheet##Word##Count() == 1;
  TOLDAN_DEFAULT_GRAPHICS(TOLDAN_COUNT_GRAPHIC)
#undef TOLDAN_COUNT_GRAPHIC
#define TOLDAN_COUNT_WIRING(Word, Proto) whole = whole && sheet.Get##Word##Count() == 1;
  TOLDAN_DEFAULT_WIRING(TOLDAN_COUNT_WIRING)
#undef TOLDAN_COUNT_WIRING
  const TSheetSymbol* symbol = sheet.GetSheetSymbolCount() == 1 ? sheet.GetSheetSymbol(0) : nullptr;
  const TSchComponent* carrier = sheet.GetComponentCount() == 1 ? sheet.GetComponent(0) : nullptr;
  const TPart* part = carrier != nullptr && carrier->GetPartListCount() == 1 ? carrier->GetPart(0) : nullptr;
  whole = whole && symbol != nullptr && symbol->GetEntryCount() >= 1 && part != nullptr && part->GetPinCount() == 1;
  if (!whole) {
    if (error != nullptr) *error = path + " holds no primitive defaults. Nothing was loaded.";
    return false;
  }

#define TOLDAN_TAKE_GRAPHIC(Word, Proto) d.Proto()->Assign(sheet.GetGraphic##Word(kOnSheet, 0));
  TOLDAN_DEFAULT_GRAPHICS(TOLDAN_TAKE_GRAPHIC)
#undef TOLDAN_TAKE_GRAPHIC
  d.GetLineProto()->Assign(sheet.GetGraphicLine(kOnSheet, 0));
  d.GetSecondLineProto()->Assign(sheet.GetGraphicLine(kOnSheet, 1));
#define TOLDAN_TAKE_WIRING(Word, Proto) d.Proto()->Assign(sheet.Get##Word(0));
  TOLDAN_DEFAULT_WIRING(TOLDAN_TAKE_WIRING)
#undef TOLDAN_TAKE_WIRING
  TSheetEntry* entry = symbol->GetEntry(symbol->GetEntryCount() - 1);
  d.GetSheetEntryProto()->Assign(entry);
  TSheetSymbol kept;
  kept.Assign(symbol);
  kept.DeleteEntry(entry->GetId());
  d.GetSheetSymbolProto()->Assign(&kept);
  d.GetPinProto()->Assign(part->GetPin(0));
  // Placement hands the defaults out unselected, as they were written.
  return true;
}

}  // namespace schematic
