// Building a board database from a synthetic board description.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/SynthBoard.h"
#include <map>
#include <vector>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/tracks/DataElecVia.h"
#include "board/model/tracks/DataTrackSeg.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/PureBrevanDatabase.h"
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

// The footprint's reference and value texts (kept in the footprint as its own
// texts too) are where its components' designator and comment stand: the designator on the top overlay above the body, the comment
// on the fab layer below it, as a board drawn from such footprints has them. A
// description gives a text's centre; a board text hangs below and to the right of
// its location, so the location is put half a line up and about half the text's
// length (an advance of 0.7 of the height per character) to the left.
void PlaceComponentText(const TSynthFootprint& source, const std::string& kind, std::int32_t layer,
                        board::TPCBComponent& component, board::TPCBText& text) {
  for (const TSynthText& t : source.Texts) {
    if (t.Kind != kind) continue;
    const double advance = 0.7 * t.Height * static_cast<double>(text.GetText().size());
    const TPoint offset = Local(t.X - advance / 2, t.Y - t.Height / 2);
    const TPoint at = component.GetPosition();
    text.SetLayer(layer);
    text.SetLocation({at.X + offset.X, at.Y + offset.Y});
    text.SetHeight(MmToUnits(t.Height));
    text.SetWidth(MmToUnits(t.Width));
    return;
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

// Board coordinates of a description point: y turned upward about the
// outline's middle, so the board keeps the outline's place.
struct TBoardFrame {
  double FlipY = 0;
  TPoint At(double x, double y) const { return {MmToUnits(x), MmToUnits(FlipY - y)}; }
};

std::int32_t CopperLayer(const std::string& side) { return side == "bottom" ? board::kBottomLayer : board::kTopLayer; }

}  // namespace

void AddRectangle(board::TPCBBoardOutLine& contour, TPoint a, TPoint b) {
  const TPoint corners[4] = {{a.X, a.Y}, {b.X, a.Y}, {b.X, b.Y}, {a.X, b.Y}};
  board::TBasicLine element;
  for (int i = 0; i < 4; ++i) {
    element.SetStartPoint(corners[i]);
    element.SetEndPoint(corners[(i + 1) % 4]);
    contour.AddLine(&element);
  }
}

void BuildSynthBoard(const TSynthDescription& description, board::TBrevanDatabase& db) {
  const TBoardFrame frame{description.OutlineY0 + description.OutlineY1};
  ApplyRules(description.Rules, db);

  board::TPCBBoardOption& options = db.GetBoardOption();
  const TPoint low = frame.At(description.OutlineX0, description.OutlineY1);
  const TPoint high = frame.At(description.OutlineX1, description.OutlineY0);
  options.SetSheetX(low.X);
  options.SetSheetY(low.Y);
  options.SetSheetWidth(high.X - low.X);
  options.SetSheetHeight(high.Y - low.Y);
  db.RefreshBoardExtents();
  AddRectangle(*db.GetBoardSystem().GetBoardOutLine(), low, high);

  board::TFotrelDatabase& library = db.GetFootprintLibrary();
  std::map<std::string, std::int32_t> footprints;
  std::map<std::string, const TSynthFootprint*> sources;
  for (const TSynthFootprint& source : description.Footprints) {
    const std::int32_t id = library.NewFootprint();
    if (board::TFootprint* footprint = library.FindFootprintByID(id)) BuildFootprint(source, *footprint);
    footprints[source.Name] = id;
    sources[source.Name] = &source;
  }

  board::TNetClass& allNets = *db.GetNetSystem().FindClassByID(0);
  std::map<std::string, board::TSingleNet*> nets;
  for (const std::string& name : description.Nets) {
    board::TSingleNet* net = allNets.AddNewNet();
    net->SetName(name);
    nets[name] = net;
  }

  board::TPCBComponentClass& allComponents = *db.GetComponentSystem().FindClassByID(0);
  std::map<std::string, board::TPCBComponent*> parts;
  for (const TSynthPart& part : description.Parts) {
    board::TPCBComponent* component = allComponents.AddNewComponent();
    component->SetPosition(frame.At(part.X, part.Y));
    component->GetDesignator().SetText(part.Ref);
    // The texts belong to the component, as they do once it is placed.
    for (board::TPCBText* text : {&component->GetDesignator(), &component->GetComment()}) {
      text->SetIsLinked(1);
      text->SetLinkID(component->GetID());
      text->SetLinkExtra(board::kComponentTextOwner);
      text->SetLinkPoint(component->GetPosition());
    }
    PlaceComponentText(*sources[part.Footprint], "reference", board::kTopOverlay, *component,
                       component->GetDesignator());
    PlaceComponentText(*sources[part.Footprint], "value", kFabLayer, *component, component->GetComment());
    component->SetFootprintID(footprints[part.Footprint]);
    component->UpdateOutlines();
    parts[part.Ref] = component;
  }
  // Every pad joins its net, the pin-less ones "No Net", in component and pad order,
  // as on a board read from its file: the nets' pad lists hold every pad (the pour
  // and the check walk those lists), in the order an opened net lists them (the
  // file keeps the pads with their components, not with their nets).
  std::map<const board::TElecPad*, board::TSingleNet*> padNets;
  for (const TSynthPin& pin : description.Pins)
    if (const board::TElecPad* pad = parts[pin.Ref]->FindPadByName(pin.Pin)) padNets[pad] = nets[pin.Net];
  board::TSingleNet* noNet = allNets.FindNetByID(0);
  for (std::int32_t c = 0; c < allComponents.GetComponentCount(); ++c) {
    const board::TPCBComponent& component = *allComponents.GetComponent(c);
    for (std::int32_t p = 0; p < component.GetPadCount(); ++p) {
      board::TElecPad* pad = component.GetPad(p);
      const auto it = padNets.find(pad);
      board::TSingleNet* net = it != padNets.end() ? it->second : noNet;
      if (net != nullptr) net->AddPad(pad);
    }
  }

  // One track per routed net holds its segments and vias, as a router leaves
  // them: in order along the route from a pad, each segment turned to run on
  // from where the last figure ended, so that the track is one string of copper
  // from pad to pad. A route starts and ends on pad centres. A pad's centre is
  // the part's place plus the pad's offset, each rounded to board units, so the
  // route's own end may round a unit away from it: such an end is put on the
  // centre, as a router puts it; otherwise the track would stop short of its pad.
  struct TRoute {
    std::vector<const TSynthSeg*> Segs;
    std::vector<TPoint> Vias;
  };
  std::map<board::TSingleNet*, TRoute> routes;
  std::vector<board::TSingleNet*> routeOrder;
  const auto routeOf = [&](board::TSingleNet* net) -> TRoute& {
    if (routes.find(net) == routes.end()) routeOrder.push_back(net);
    return routes[net];
  };
  for (const TSynthSeg& s : description.Segs) routeOf(nets[s.Net]).Segs.push_back(&s);
  for (const TSynthVia& v : description.Vias) routeOf(nets[v.Net]).Vias.push_back(frame.At(v.X, v.Y));
  const auto onPad = [](const board::TSingleNet& net, TPoint p, bool& found) {
    for (std::int32_t i = 0; i < net.GetPadCount(); ++i) {
      const TPoint c = net.GetPad(i)->GetPosition();
      if (std::abs(c.X - p.X) <= 2 && std::abs(c.Y - p.Y) <= 2) {
        found = true;
        return c;
      }
    }
    return p;
  };
  std::map<board::TSingleNet*, board::TTrack*> tracks;
  board::TDataTrackSeg seg;
  board::TDataElecVia via;
  for (board::TSingleNet* net : routeOrder) {
    const TRoute& route = routes[net];
    struct TEnds {
      TPoint A, B;
      bool PadA = false, PadB = false;
    };
    std::vector<TEnds> ends;
    for (const TSynthSeg* s : route.Segs) {
      TEnds e;
      e.A = onPad(*net, frame.At(s->X1, s->Y1), e.PadA);
      e.B = onPad(*net, frame.At(s->X2, s->Y2), e.PadB);
      ends.push_back(e);
    }
    std::vector<char> segUsed(ends.size(), 0), viaUsed(route.Vias.size(), 0);
    board::TTrack* track = net->AddNewTrack();
    tracks[net] = track;
    const auto addSeg = [&](std::size_t i, bool reversed) {
      const TSynthSeg& s = *route.Segs[i];
      segUsed[i] = 1;
      seg.SetStartPoint(reversed ? ends[i].B : ends[i].A);
      seg.SetEndPoint(reversed ? ends[i].A : ends[i].B);
      seg.SetLayer(CopperLayer(s.Layer));
      seg.SetWidth(MmToUnits(s.Width));
      seg.SetNetID(net->GetNetID());
      seg.SetTrackID(track->GetTrackID());
      seg.SetSeqNo(track->GetFigCount() + 1);
      track->AddSeg(&seg);
      return reversed ? ends[i].A : ends[i].B;
    };
    const auto addVia = [&](std::size_t i) {
      viaUsed[i] = 1;
      via.SetPosition(route.Vias[i]);
      via.SetNetID(net->GetNetID());
      via.SetTrackID(track->GetTrackID());
      via.SetSeqNo(track->GetFigCount() + 1);
      track->AddVia(&via);
    };
    // Walk from the first segment end on a pad; at each point a via there comes
    // next, then a segment with an end there. Figures the walk leaves follow in
    // the description's order.
    std::size_t first = 0;
    while (first < ends.size() && !ends[first].PadA && !ends[first].PadB) ++first;
    if (first < ends.size()) {
      TPoint at = addSeg(first, !ends[first].PadA);
      for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t v = 0; v < route.Vias.size(); ++v)
          if (viaUsed[v] == 0 && route.Vias[v] == at) addVia(v);
        for (std::size_t i = 0; i < ends.size() && !moved; ++i) {
          if (segUsed[i] != 0 || (ends[i].A != at && ends[i].B != at)) continue;
          at = addSeg(i, ends[i].A != at);
          moved = true;
        }
      }
    }
    for (std::size_t i = 0; i < ends.size(); ++i)
      if (segUsed[i] == 0) addSeg(i, false);
    for (std::size_t v = 0; v < route.Vias.size(); ++v)
      if (viaUsed[v] == 0) addVia(v);
  }
  for (auto& [net, track] : tracks) {
    track->SetViaGroup(&db.GetViaGroup());
    track->SetFigCount(track->GetFigCount());
    track->UpdateOutlines();
  }

  std::int32_t number = 0;
  for (const TSynthPour& p : description.Pours) {
    board::TSmartCopper pour;
    const board::TSingleNet* net = nets[p.Net];
    pour.SetId(++number);
    pour.SetLayer(CopperLayer(p.Layer));
    pour.SetNetId(net->GetNetID());
    pour.SetNetName(net->GetName());
    pour.SetTrackWidth(MmToUnits(description.Rules.MinWidth));
    pour.SetGridSize(MmToUnits(description.Rules.MinWidth));
    AddRectangle(*pour.GetOutLine(), frame.At(p.X0, p.Y1), frame.At(p.X1, p.Y0));
    pour.CopyOutLineToPourOutLine();
    db.GetSmartCopperSystem().AddSmartCopper(&pour);
  }
  // The footprints' boxes, then the outlines and boxes of everything on the board.
  db.UpdateOutlines(nullptr, nullptr);
  db.ApplyRules();
}

bool SavePouredSynthBoard(std::int32_t parts, std::int32_t zoneTiles, const std::string& path) {
  const TSynthDescription description = GenerateSynthDescription(parts, zoneTiles);
  if (description.Parts.empty()) return false;
  board::TBrevanDatabase db;
  BuildSynthBoard(description, db);
  db.GetNetSystem().ApplyTopologies();
  board::TDealSmartCopper(&db).RepourBoard(8);
  board::TPureBrevanDatabase snapshot;
  board::CopyDatabaseToSnapshot(&db, &snapshot);
  std::string error;
  if (!board::SaveBoardFile(snapshot, path, &error)) {
    std::fprintf(stderr, "saving the board: %s\n", error.c_str());
    return false;
  }
  return true;
}

bool UnroutedPairNear(board::TBrevanDatabase& db, double mx, double my, const board::TSingleNet* other,
                      board::TElecPad*& a, board::TElecPad*& b) {
  board::TNetClass* all = db.GetNetSystem().AllNets();
  double nearest = 0;
  a = b = nullptr;
  for (std::int32_t i = 1; i < all->GetNetCount(); ++i) {
    board::TSingleNet* n = all->GetNet(i);
    if (n == other || n->GetPadCount() != 2 || n->GetTrackCount() != 1) continue;
    const board::TTrack* t = n->GetTrack(0);
    if (t->GetSegCount() != 0 || t->GetViaCount() != 0 || t->GetStartPad() == nullptr || t->GetEndPad() == nullptr)
      continue;
    const TPoint p = n->GetPad(0)->GetPosition();
    const double d = std::hypot(p.X - mx, p.Y - my);
    if (a == nullptr || d < nearest) {
      a = n->GetPad(0);
      b = n->GetPad(1);
      nearest = d;
    }
  }
  return a != nullptr;
}

bool UnroutedPairNearMiddle(board::TBrevanDatabase& db, board::TElecPad*& a, board::TElecPad*& b) {
  const TRect area = db.GetBoardRect();
  return UnroutedPairNear(db, (double(area.Left) + area.Right) / 2, (double(area.Top) + area.Bottom) / 2, nullptr, a,
                          b);
}

}  // namespace bench
