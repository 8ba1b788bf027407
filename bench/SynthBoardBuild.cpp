// Building a board database from a synthetic board description.
#include <string>

#include "bench/SynthBoard.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBText.h"

namespace bench {
namespace {


constexpr std::int32_t kFabLayer = board::kFirstMechanical;
constexpr std::int32_t kCourtyardLayer = board::kFirstMechanical + 1;

// Part-local millimetres to board units, y turned upward.
TPoint Local(double x, double y) { return {MmToUnits(x), MmToUnits(-y)}; }

std::int32_t LineLayer(const std::string& layer) {
  if (layer == "silk") return board::kTopOverlay;
  if (layer == "fab") return kFabLayer;
  return kCourtyardLayer;
}

void BuildPad(const TSynthPad& source, std::int32_t number, board::TFootprint& footprint) {
  board::TPad* pad = footprint.AddNewPad();
  pad->SetLocation(Local(source.X, source.Y));
  pad->SetDesignator(source.Pin);
  pad->SetNumber(number);
  if (source.Drill > 0) {
    pad->SetHoleSize(MmToUnits(source.Drill));
    pad->SetHoleYSize(MmToUnits(source.Drill));
  } else {
    pad->SetSMD(1);
  }
  if (board::TPan* shape = pad->GetLayerPan(board::kTopLayer, 1)) {
    shape->SetXSize(MmToUnits(source.SizeX));
    shape->SetYSize(MmToUnits(source.SizeY));
    shape->SetShape(source.Shape == "circle" ? board::kPanRound : board::kPanRectangle);
  }
}

void BuildFootprint(const TSynthFootprint& source, board::TFootprint& footprint) {
  footprint.SetName(source.Name);
  std::int32_t number = 0;
  for (const TSynthPad& pad : source.Pads) BuildPad(pad, ++number, footprint);
  board::TPCBLine line;
  for (const TSynthLine& l : source.Lines) {
    line.SetLayer(LineLayer(l.Layer));
    line.SetStartPoint(Local(l.X1, l.Y1));
    line.SetEndPoint(Local(l.X2, l.Y2));
    line.SetWidth(MmToUnits(l.Width));
    line.UpdateOutline();
    footprint.AddLine(&line);
  }
  board::TPCBText text;
  for (const TSynthText& t : source.Texts) {
    text.SetLayer(board::kTopOverlay);
    text.SetLocation(Local(t.X, t.Y));
    text.SetHeight(MmToUnits(t.Height));
    text.SetWidth(MmToUnits(t.Width));
    text.SetText(t.Kind == "reference" ? "REF" : "VAL");
    footprint.AddText(&text);
  }
}

void ApplyRules(const TSynthRules& rules, board::TBrevanDatabase& db) {
  board::TPCBDesignRuleSet& set = db.GetDesignRuleSet();
  if (board::TClearance* clearance = set.GetDefaultClearance()) clearance->SetGap(MmToUnits(rules.Clearance));
  if (board::TRouteWidth* width = set.GetDefaultRouteWidth()) {
    width->GetWidthRange()->SetMinimum(MmToUnits(rules.Track));
    width->GetWidthRange()->SetPreferred(MmToUnits(rules.Track));
  }
  if (board::TPolygonConnect* connect = set.GetDefaultPolygonConnect()) {
    connect->SetConnectStyle(0);
    connect->SetReliefAngle(1);
    connect->SetConductorCount(4);
    connect->SetConductorWidth(MmToUnits(rules.Spoke));
  }
  if (board::TVia* style = db.GetViaGroup().FindViaByID(1)) {
    style->SetHoleSize(MmToUnits(rules.ViaDrill));
    if (board::TPan* shape = style->GetPan(0)) {
      shape->SetXSize(MmToUnits(rules.Via));
      shape->SetYSize(MmToUnits(rules.Via));
    }
  }
}

}  // namespace

void BuildSynthBoard(const TSynthDescription& description, board::TBrevanDatabase& db) {
  ApplyRules(description.Rules, db);
  board::TFotrelDatabase& library = db.GetFootprintLibrary();
  for (const TSynthFootprint& source : description.Footprints) {
    const std::int32_t id = library.NewFootprint();
    if (board::TFootprint* footprint = library.FindFootprintByID(id)) BuildFootprint(source, *footprint);
  }
}

}  // namespace bench
