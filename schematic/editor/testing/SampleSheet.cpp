#include "schematic/editor/testing/SampleSheet.h"

#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/Text.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {

std::vector<TSampleWire> SampleWires() {
  std::vector<TSampleWire> wires;
  // Four rails across and five rungs between the outer two.
  for (std::int32_t i = 0; i < 4; ++i)
    wires.push_back({{20000000, 20000000 + i * 12000000}, {95000000, 20000000 + i * 12000000}});
  for (std::int32_t i = 0; i < 5; ++i)
    wires.push_back({{25000000 + i * 16000000, 20000000}, {25000000 + i * 16000000, 56000000}});
  return wires;
}

void FillSampleSheet(TBaseToldanDataBase& sheet) {
  sheet.GetOption()->SetOrientation(0);
  sheet.GetOption()->SetStandardStyle(0);
  for (const TSampleWire& sample : SampleWires()) {
    TWire wire;
    TWireSeg segment;
    segment.SetStartPoint(sample.From);
    segment.SetEndPoint(sample.To);
    wire.AppendSegmentCopy(&segment);
    wire.SetColor(kSampleWireColor);
    wire.SetWidth(kSampleWireWidth);
    sheet.AddWire(&wire);
  }
  TRectangle frame;
  frame.SetLocation({15000000, 64000000});
  frame.SetCorner({60000000, 70000000});
  frame.SetBorderColor(0x000080);
  sheet.GetSheetGraphics()->AddRectangle(&frame);
  TText title;
  title.SetText("Toldan sample sheet");
  title.SetLocation({16000000, 65500000});
  title.SetColor(0x000000);
  sheet.GetSheetGraphics()->AddText(&title);
}

}  // namespace schematic::testing

#include "schematic/files/SchFileSaver.h"

namespace schematic::testing {

bool SaveSheetFile(TBaseToldanDataBase& sheet, const std::string& folder, const std::string& name) {
  std::string error;
  return files::SaveSheet(sheet, folder, name, &error);
}

bool SaveSampleSheet(const std::string& folder, const std::string& name) {
  TBaseToldanDataBase sheet;
  FillSampleSheet(sheet);
  return SaveSheetFile(sheet, folder, name);
}

}  // namespace schematic::testing
