// The pad section of the Protel/Altium writer: one "Pad" record per placed pad,
// the free pads of the placeholder component included.
#include "board/exchange/ExportPcbPlacement.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/pads/Pan.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/NumberText.h"

namespace board {

namespace {

// Writes one Pad record for each pad, component by component in list order. A single counter is
// passed by reference from WritePads down to WritePadRecord, so the index runs on across
// components. WritePadsOfComponent turns the component's side and rotation into a rotation term,
// which PadRotationText needs for bottom pads. Angles are held in units of which 3600000 make a
// full turn.
constexpr std::int64_t kPadFullTurn = 3600000;
constexpr std::int64_t kHalfTurn = 1800000;

// The side matters for surface-mount pads only; every other pad is MULTILAYER whatever its side.
std::string PadLayerText(const TElecPad& pad) {
  if (pad.GetSurfaceMount() != 1) return "MULTILAYER";
  return pad.GetSide() == 1 ? "TOP" : "BOTTOM";
}

// Only shape code 1 is round; all other codes are written as a rectangle.
const char* ShapeText(const TPan& shape) { return shape.GetShape() == 1 ? "ROUND" : "RECTANGLE"; }

// "<prefix>XSIZE", "<prefix>YSIZE" and "SHAPE" of the pad's shape on the layer;
// nothing when it has none there.
void AddShapeGroup(TAsciiRecordLine& line, const TElecPad& pad, std::int32_t layer, std::string_view prefix) {
  const TPan* shape = pad.GetLayerPan(layer);
  if (shape == nullptr) return;
  line.AddMils(std::string(prefix) + "XSIZE", shape->GetXSize());
  line.AddMils(std::string(prefix) + "YSIZE", shape->GetYSize());
  line.Add("SHAPE", ShapeText(*shape));
}

void AddSizeFields(TAsciiRecordLine& line, const TElecPad& pad) {
  const std::uint8_t mode = pad.GetStackMode();
  // A surface-mount pad takes this path whatever its stack mode, so its single size comes from the
  // shape stored at layer 0.
  if (pad.GetSurfaceMount() == 1 || mode == 1) return AddShapeGroup(line, pad, 0, "");
  if (mode == 2) {
    // Mode 2 has three shapes: layer 1 for the top, layer 0 for all inner layers together and
    // layer 48 for the bottom.
    AddShapeGroup(line, pad, 1, "TOP");
    AddShapeGroup(line, pad, 0, "MID");
    AddShapeGroup(line, pad, 48, "BOT");
    return;
  }
  // Every remaining mode, 0 included, is written layer by layer.
  AddShapeGroup(line, pad, 1, "TOP");
  AddShapeGroup(line, pad, 48, "BOT");
  // The file numbers mid layers 1 to 30 only.
  for (std::int32_t code = 2; code <= 31; ++code) {
    const TPan* shape = pad.GetLayerPan(code);
    if (shape == nullptr) continue;
    // Code 2 is MID1 and code 31 is MID30. A layer without a shape is skipped and does not shift
    // the names of those after it.
    const std::string mid = "MID" + platform::IntToStr(code - 1);
    line.AddMils(mid + "XSIZE", shape->GetXSize());
    line.AddMils(mid + "YSIZE", shape->GetYSize());
  }
}

// A bottom pad is turned by twice the rotation term, then half a turn.
std::string PadRotationText(const TElecPad& pad, std::int64_t rotationTerm) {
  std::int64_t r = pad.GetRotation();
  if (pad.GetSide() == 0) {
    // Example: a bottom pad at 900000 on a bottom component at 900000 has the term 2700000. The
    // sum 6300000 is reduced to 2700000, and the half turn brings it to 900000, which is 90
    // degrees.
    r += 2 * rotationTerm;
    while (r >= kPadFullTurn) r -= kPadFullTurn;
    if (r >= 0 && r <= kHalfTurn) r += kHalfTurn;
    else r -= kHalfTurn;
  }
  return RoundedAngleText(r);
}

void WritePadRecord(const TExportPcbToAsscii&, TAsciiOutput& file, std::int32_t& counter, const TElecPad* pad,
                    std::int64_t rotationTerm) {
  if (pad == nullptr) return;
  const bool smd = pad->GetSurfaceMount() == 1;
  TAsciiRecordLine line;
  line.Start("Pad");
  // Matches the identifier less 1 in the Net and Component records. Identifier 0 writes no field,
  // so a free pad names no component.
  if (pad->GetNetID() >= 1) line.AddInt("NET", static_cast<std::int64_t>(pad->GetNetID()) - 1);
  if (pad->GetComponentID() >= 1) line.AddInt("COMPONENT", static_cast<std::int64_t>(pad->GetComponentID()) - 1);
  line.AddInt("INDEXFORSAVE", counter);
  line.Add("SELECTION", UpperFlagText(pad->GetSelected()));
  line.Add("LAYER", PadLayerText(*pad));
  line.Add("LOCKED", "False");
  line.Add("NAME", pad->GetPadName());
  line.AddMils("X", pad->GetPosition().X);
  line.AddMils("Y", pad->GetPosition().Y);
  AddSizeFields(line, *pad);
  // A surface-mount pad is written with hole size 0 even if a hole size is stored.
  line.AddMils("HOLESIZE", smd ? 0 : pad->GetHoleSize());
  line.Add("ROTATION", PadRotationText(*pad, rotationTerm));
  line.Add("PLATED", UpperFlagText(pad->GetPlated()));
  // 1 says that the expansion comes from the rules, 2 that it is the pad's own; the CPE and CSE
  // values are written in both cases.
  line.Add("CPEV", pad->GetPasteFromRules() == 1 ? "1" : "2");
  line.Add("CSEV", pad->GetSolderFromRules() == 1 ? "1" : "2");
  line.AddMils("CPE", pad->GetPasteMaskExpansion());
  line.AddMils("CSE", pad->GetSolderMaskExpansion());
  // Mode 0 has no number in the file and leaves the field out; mode 2 is written as 1.
  if (pad->GetStackMode() != 0) line.AddInt("PADMODE", pad->GetStackMode() - 1);
  file.WriteLine(line);
  ++counter;
}

void WritePadsOfComponent(const TExportPcbToAsscii& writer, TAsciiOutput& file, std::int32_t& counter,
                          const TPCBComponent* component) {
  if (component == nullptr) return;
  // A bottom component contributes the rest of a full turn, the same reversal that its Component
  // record applies to ROTATION.
  const std::int64_t rotationTerm =
      component->GetSide() != 0 ? component->GetRotation() : kPadFullTurn - component->GetRotation();
  for (std::int32_t i = 0; i < component->GetPadCount(); ++i) {
    WritePadRecord(writer, file, counter, component->GetPad(i), rotationTerm);
  }
}

}  // namespace

void TExportPcbToAsscii::WritePads(TAsciiOutput& file) {
  if (Database == nullptr) return;
  std::int32_t counter = 0;
  const TPCBComponentClass* components = AllComponentsOf(*Database);
  if (components == nullptr) return;
  for (std::int32_t i = 0; i < components->GetComponentCount(); ++i) {
    WritePadsOfComponent(*this, file, counter, components->GetComponent(i));
  }
}

}  // namespace board
