// The polygon records of the Protel/Altium writer: pours, split and mixed plane
// regions, and internal plane layers, numbered on one counter. A pour's ID is
// always its place in the pour list, the number that the POLYGON fields of the
// track and arc records name it by.
#include <vector>

#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "platform/NumberText.h"

namespace board {

namespace {

// The elements of a contour in the order its vertex list visits them: by their
// numbers 1 to n when they carry exactly those, else in list order.
std::vector<const TBasicLine*> ContourElements(const TPCBBoardOutLine& contour) {
  // A count of zero leaves the numbered flag true, so an empty contour returns an empty vector
  // from the first return.
  const std::int32_t n = contour.GetLineCount();
  std::vector<const TBasicLine*> byNumber(static_cast<std::size_t>(n), nullptr);
  bool numbered = true;
  for (std::int32_t i = 0; i < n && numbered; ++i) {
    const TBasicLine* element = contour.GetLine(i);
    // A null element counts as number 0, which the range test below rejects, so one gap in the
    // list sends the whole contour to list order.
    const std::int32_t number = element != nullptr ? element->GetNumber() : 0;
    // With n elements, n distinct numbers within 1 to n must fill every slot, so byNumber holds no
    // null once the loop ends with the flag still set. Numbers 2, 1, 3 pass and reorder the list;
    // 1, 1, 3 fail at the second element.
    if (number < 1 || number > n || byNumber[static_cast<std::size_t>(number - 1)] != nullptr)
      numbered = false;
    else
      byNumber[static_cast<std::size_t>(number - 1)] = element;
  }
  if (numbered) return byNumber;
  // The partly filled byNumber is dropped here and the list read afresh. Nulls are left out, so
  // callers may dereference every entry on either path.
  std::vector<const TBasicLine*> inOrder;
  for (std::int32_t i = 0; i < n; ++i)
    if (const TBasicLine* element = contour.GetLine(i)) inOrder.push_back(element);
  return inOrder;
}

// KINDk, VXk, VYk of each element's start, and after the last one its end.
void AddContourVertices(TAsciiRecordLine& line, const TPCBBoardOutLine& contour) {
  const std::vector<const TBasicLine*> elements = ContourElements(contour);
  for (std::size_t k = 0; k < elements.size(); ++k) {
    const std::string n = platform::IntToStr(static_cast<std::int64_t>(k));
    line.Add("KIND" + n, "0");
    line.AddMils("VX" + n, elements[k]->GetStartPoint().X);
    line.AddMils("VY" + n, elements[k]->GetStartPoint().Y);
  }
  // Without elements there is no last end point, and back() on an empty vector is undefined.
  if (elements.empty()) return;
  // The closing vertex takes the next free index: four elements give starts 0 to 3 and the end as
  // 4.
  const std::string n = platform::IntToStr(static_cast<std::int64_t>(elements.size()));
  line.Add("KIND" + n, "0");
  line.AddMils("VX" + n, elements.back()->GetEndPoint().X);
  line.AddMils("VY" + n, elements.back()->GetEndPoint().Y);
}

// The fields that open a Polygon record, up to USEOCTAGONS; the three kinds
// differ only in these values.
struct TPolygonHead {
  // Callers fill this struct by position in a braced list, and several neighbours share a type, so
  // reordering members would shift values silently between fields.
  std::int64_t Id;
  std::int32_t NetId;  // 0: no NET field
  const char* Selection;
  std::string Layer;
  const char* UserRouted;
  const char* Type;
  const char* PourOver;
  std::string GridSize;
  std::string TrackWidth;
  const char* Hatch;
};

void StartPolygon(TAsciiRecordLine& line, const TPolygonHead& head) {
  line.Start("Polygon");
  line.AddInt("ID", head.Id);
  // Net IDs start at 1 on the board while the record counts from 0, so net 5 is written as 4. Zero
  // would become -1, hence the test.
  if (head.NetId != 0) line.AddInt("NET", std::int64_t{head.NetId} - 1);
  line.AddInt("INDEXFORSAVE", head.Id);
  line.Add("SELECTION", head.Selection);
  line.Add("LAYER", head.Layer);
  line.Add("LOCKED", "FALSE");
  line.Add("POLYGONOUTLINE", "FALSE");
  line.Add("USERROUTED", head.UserRouted);
  line.Add("PRIMITIVELOCK", "TRUE");
  line.Add("POLYGONTYPE", head.Type);
  line.Add("POUROVER", head.PourOver);
  line.Add("REMOVEDEAD", "FALSE");
  line.Add("GRIDSIZE", head.GridSize);
  line.Add("TRACKWIDTH", head.TrackWidth);
  line.Add("HATCHSTYLE", head.Hatch);
  line.Add("USEOCTAGONS", "FALSE");
}

// SHELVED, RESTORELAYER, RESTORENET (empty) and REMOVEISLANDSBYAREA.
void AddPolygonRestore(TAsciiRecordLine& line, bool removeIslands) {
  line.Add("SHELVED", "FALSE");
  line.Add("RESTORELAYER", "UNKNOWN");
  line.Add("RESTORENET", "");
  line.Add("REMOVEISLANDSBYAREA", removeIslands ? "TRUE" : "FALSE");
}

}  // namespace

void TExportPcbToAsscii::WritePolygons(TAsciiOutput& file) {
  if (Database == nullptr) return;
  std::int64_t counter = 0;

  const TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    // The ID follows the list position, not the number of records written, so a null pour leaves a
    // gap instead of shifting the later IDs.
    counter = i;
    if (TSmartCopper* pour = pours.GetSmartCopper(i)) WritePourPolygonRecord(file, counter, *pour);
  }
  // Set from the list length because the loop leaves the counter one short. Three pours with a
  // null in the middle get IDs 0 and 2, and the first region gets 3.
  counter = pours.GetSmartCopperCount();

  const TSplitMixPlaneSystem& regions = Database->GetSplitMixPlaneSystem();
  for (std::int32_t i = 0; i < regions.GetPlaneCount(); ++i) {
    const TPCBSplitMixPlane* region = regions.GetPlane(i);
    // Unlike a missing pour, a skipped region uses up no number, since the counter moves only
    // after a record is written.
    if (region == nullptr) continue;
    TAsciiRecordLine line;
    StartPolygon(line, {counter, region->GetNetId(), "FALSE", LayerKeyText(region->GetLayer()), "TRUE", "Split Plane",
                        "False", Mils(20), Mils(region->GetLineWidth()), "Solid"});
    // The region is itself the contour, whereas a pour holds its outline as a separate object.
    AddContourVertices(line, *region);
    AddPolygonRestore(line, false);
    line.Add("POUROVERSTYLE", "2");
    file.WriteLine(line);
    ++counter;
  }

  const TLayerStack& stack = Database->GetLayerStack();
  const TNetClass* allNets = Database->GetNetSystem().AllNets();
  const std::string unit = GetUnitText();
  // Layer codes run from 1 to the count inclusive, unlike the zero-based lists above.
  for (std::int32_t code = 1; code <= stack.GetCount(); ++code) {
    const TLayer* layer = stack.GetLayer(code);
    // Only an enabled layer of type 3 with at least one net gets a polygon; GetNetCount is tested
    // first so that net 0 exists when its name is read below.
    if (layer == nullptr || layer->GetLayerType() != 3 || layer->GetNetCount() < 1 || layer->GetEnabled() != 1)
      continue;
    std::string netName;
    layer->GetNetName(0, netName);
    const TSingleNet* net = allNets != nullptr ? allNets->FindNetByName(netName) : nullptr;
    // The layer knows its net by name only, so the ID comes from the class of all nets. A name
    // that finds no net, or a net with ID 0, drops the layer without using up a number, and every
    // plane record written therefore has a NET field.
    if (net == nullptr || net->GetNetID() == 0) continue;
    TAsciiRecordLine line;
    StartPolygon(line, {counter, net->GetNetID(), "false", LayerKeyText(layer->GetCode()), "FALSE", "Split Plane",
                        "FALSE", "20" + unit, "0.01" + unit, "Solid"});
    line.Add("MINPRIMLENGTH", "3" + unit);
    // A plane layer has no contour of its own here, so the sheet polygon takes the place that
    // AddContourVertices fills in the other two kinds.
    AddSheetPolygon(line);
    AddPolygonRestore(line, true);
    line.Add("REMOVENECKS", "TRUE");
    line.Add("AREATHRESHOLD", "250000000000.000000");
    line.Add("ARCRESOLUTION", "0.5" + unit);
    line.Add("NECKWIDTHTHRESHOLD", "5" + unit);
    line.Add("POUROVERSTYLE", "2");
    file.WriteLine(line);
    ++counter;
  }
}

void TExportPcbToAsscii::WritePourPolygonRecord(TAsciiOutput& file, std::int64_t id, TSmartCopper& pour) {
  TAsciiRecordLine line;
  // Hatch mode 1 gives 45Degree and every other value 90Degree; likewise only a same-net setting
  // of exactly 1 gives TRUE.
  StartPolygon(line, {id, pour.GetNetId(), "FALSE", LayerKeyText(pour.GetLayer()), "TRUE", "Polygon",
                      pour.GetPourOverSameNet() == 1 ? "TRUE" : "False", Mils(pour.GetGridSize()),
                      Mils(pour.GetTrackWidth()), pour.GetHatchMode() == 1 ? "45Degree" : "90Degree"});
  AddContourVertices(line, *pour.GetOutLine());
  AddPolygonRestore(line, pour.GetRemoveIslands() == 1);
  line.AddInt("POUROVERSTYLE", pour.GetHatchMode());
  file.WriteLine(line);
}

}  // namespace board
