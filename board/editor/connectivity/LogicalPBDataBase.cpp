// Post-processing of a board database filled from a file: pads listed in their
// nets, texts measured, pours and planes bound to nets, rules bound and the copper
// of every net arranged into tracks.

#include "board/editor/connectivity/LogicalPBDataBase.h"

#include <cmath>
#include <unordered_map>

#include "board/editor/connectivity/NetCleanup.h"
#include "board/editor/connectivity/NetComb.h"
#include "board/editor/connectivity/PadsOptimizeNet.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BoardCopy.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Box given by UpdateTextExtent to a text without characters, which is not measured.
constexpr std::int32_t kEmptyTextWidth = 1502003;
constexpr std::int32_t kEmptyTextHeight = 767690;

// The direction of a point seen from the centre, in 1/10000 degree (0..3600000).
std::int32_t DirectionOf(TPoint centre, TPoint point) {
  // The coordinates are subtracted as doubles, so far apart points cannot overflow an integer. A
  // point straight below the centre (smaller Y) gives -90 degrees, becomes 270 and is returned as
  // 2700000.
  double degrees = std::atan2(static_cast<double>(point.Y) - centre.Y, static_cast<double>(point.X) - centre.X) *
                   180.0 / M_PI;
  if (degrees < 0) degrees += 360.0;
  return platform::RoundToInt(degrees * 10000.0);
}

}  // namespace

// Kinds 0 and 2 fill Database from source, while kind 1 works on Database in place and ignores
// source. Any other kind does nothing.
void TLogicalPBDataBase::Process(TBrevanDatabase* source, std::uint8_t kind) {
  switch (kind) {
    case 0: AfterImport(Database, source); break;
    case 1: AfterOpen(); break;
    case 2: AfterPadsImport(Database, source); break;
    default: break;
  }
}

// Texts are measured in the source before the copy is made. The nets are cleaned before pours and
// planes are bound, because the cleaning can delete nets and the binding looks up by name those
// that are left.
void TLogicalPBDataBase::AfterImport(TBrevanDatabase* document, TBrevanDatabase* source) {
  if (document == nullptr || source == nullptr) return;
  UpdateAllTextExtents(source);
  // A Protel/Altium board: inner copper layers renumbered in stack order, the
  // document's origin kept.
  CopyBoardRemapLayers(*document, *source);
  // The steps below are instance methods that read Database, so a worker is set up on the document
  // that was passed in.
  TLogicalPBDataBase worker(document);
  worker.CleanUpNets();
  document->NormalizeRules();
  document->ApplyRules();
  document->RebindDimensionTargets();
  worker.BindPourNets();
  worker.BindSplitPlaneNets();
  worker.ResetRouteLayers();
}

// The board is already in place, so nothing is copied or measured here and no net is dissolved:
// only derived data such as numbers, outlines and net names is refreshed.
void TLogicalPBDataBase::AfterOpen() {
  if (Database == nullptr) return;
  TBrevanDatabase& db = *Database;
  RefreshNetClass(*db.GetNetSystem().AllNets());
  db.Renumber();
  db.RebindDimensionTargets();
  db.UpdateOutlines(nullptr, nullptr);
  db.RefreshPourNetNames();
  db.GetSplitMixPlaneSystem().UpdateNetNamesById(db.GetNetSystem().AllNets());
}

void TLogicalPBDataBase::AfterPadsImport(TBrevanDatabase* document, TBrevanDatabase* source) {
  if (document == nullptr || source == nullptr) return;
  UpdateAllTextExtents(source);
  // A PADS board keeps its options, layer stack and origin as the file gives them.
  CopyBoard(*document, *source);
  // Pads are listed in their nets and track ends point at the document's own pads before the
  // optimizer loads each net.
  RelinkAllNets(document);
  RunPadsOptimizer(document);
  document->Renumber();
  document->ApplyRules();
  document->DropUnknownPlaneNets();
}

// The order matters. Plane names are pruned first because OptimizeNetTracks reads them to tell
// plane nets, and again at the end because dissolved nets may have left names behind. Pad lists
// are rebuilt before DissolveSinglePadNets, which decides by pad count.
void TLogicalPBDataBase::CleanUpNets() {
  PrunePlaneNetNames();
  TNetClass* nets = Database->GetNetSystem().AllNets();
  if (nets != nullptr && nets->GetNetCount() > 0) {
    RebuildPadNets();
    // Net 0 is the "No Net" entry and keeps no tracks; the track steps that follow skip it.
    if (TSingleNet* noNet = nets->FindNetByID(0)) noNet->FreeTracks();
    OptimizeNetTracks();
    DissolveSinglePadNets();
    AddCopperFlyLines();
  }
  PrunePlaneNetNames();
}

// Removes from the layers each net name that matches no net or matches net 0. Without a net class
// every name goes.
void TLogicalPBDataBase::PrunePlaneNetNames() {
  const TNetClass* nets = Database->GetNetSystem().AllNets();
  TLayerStack& stack = Database->GetLayerStack();
  for (std::int32_t code = 1; code <= 47; ++code) {
    TLayer* layer = stack.GetLayer(code);
    if (layer == nullptr) continue;
    std::string name;
    // Walked from the end, since deleting a name moves the later ones down.
    for (std::int32_t i = layer->GetNetCount() - 1; i >= 0; --i) {
      layer->GetNetName(i, name);
      const TSingleNet* net = nets != nullptr ? nets->FindNetByName(name) : nullptr;
      if (net == nullptr || net->GetNetID() == 0) layer->DeleteNetName(i);
    }
    // Decided after the pruning, so names just removed do not count. A layer left with one name or
    // none keeps its type.
    if (layer->GetNetCount() > 1) layer->SetLayerType(4);
  }
}

// The net id stored in each pad is the source here, and the nets' pad lists are derived from it.
// All lists are emptied first so that no pad is listed twice. Net 0 gets its pads too, and a pad
// whose id belongs to no net ends up in no list.
void TLogicalPBDataBase::RebuildPadNets() {
  TNetClass* nets = Database->GetNetSystem().AllNets();
  const TPCBComponentClass* components = Database->GetComponentSystem().AllComponents();
  if (nets == nullptr || components == nullptr) return;
  for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) nets->GetNet(i)->ClearPads();
  for (std::int32_t c = 0; c < components->GetComponentCount(); ++c) {
    const TPCBComponent* component = components->GetComponent(c);
    for (std::int32_t p = 0; p < component->GetPadCount(); ++p) {
      TElecPad* pad = component->GetPad(p);
      if (TSingleNet* net = nets->FindNetByID(pad->GetNetID())) net->AddPad(pad);
    }
  }
}

void TLogicalPBDataBase::OptimizeNetTracks() {
  const TNetClass* nets = Database->GetNetSystem().AllNets();
  if (nets == nullptr) return;
  TOptimizeSingleNet_Net worker;
  // One worker serves all nets, so the layer stack is set just once.
  worker.SetLayerStack(&Database->GetLayerStack());
  for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
    TSingleNet* net = nets->GetNet(i);
    if (net->GetNetID() == 0 || net->GetTrackCount() == 0) continue;
    // The flag tells the clean-up whether some layer lists this net by name, as IsPlaneNet finds
    // it.
    CleanUpNet(*net, IsPlaneNet(*Database, *net) ? 1 : 0, worker);
  }
}

void TLogicalPBDataBase::AddCopperFlyLines() {
  const TNetClass* nets = Database->GetNetSystem().AllNets();
  if (nets == nullptr) return;
  TOptimizeNetCopper_Net worker;
  for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
    TSingleNet* net = nets->GetNet(i);
    if (net->GetNetID() == 0 || net->GetTrackCount() == 0) continue;
    // The worker is reused, so it is emptied before it takes the next net. The work is done on the
    // worker, and the net changes only when the result is assigned back.
    worker.Clear(1);
    worker.Assign(net);
    worker.AddCopperTracks();
    net->Assign(&worker);
  }
}

// Nets with fewer than two pads have nothing to connect. Their pad, segments and shapes are handed
// to net 0 and the net is deleted. Without a net 0 there is nowhere to put them, so every net is
// then left as it is.
void TLogicalPBDataBase::DissolveSinglePadNets() {
  TNetClass* nets = Database->GetNetSystem().AllNets();
  if (nets == nullptr) return;
  TSingleNet* noNet = nets->FindNetByID(0);
  std::int32_t index = 0;
  // The index moves on only past nets that stay. If the net at index 3 is deleted, the one that
  // was at 4 is looked at next, again with index 3.
  while (index < nets->GetNetCount()) {
    TSingleNet* net = nets->GetNet(index);
    if (net->GetNetID() == 0 || net->GetPadCount() >= 2 || noNet == nullptr) {
      ++index;
      continue;
    }
    // A net without pads reaches this point too and has only its copper to hand over.
    if (net->GetPadCount() == 1) noNet->AddPad(net->GetPad(0));
    // Its segments become "No Net" copper of their layers.
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      for (const auto& seg : track->Segments()) {
        if (seg->GetIsArc() == 0) {
          TPCBLine line;
          line.SetLayer(seg->GetLayer());
          line.SetWidth(seg->GetWidth());
          line.SetStartPoint(seg->GetStartPoint());
          line.SetEndPoint(seg->GetEndPoint());
          noNet->AddLine(&line, 0);
        } else {
          TPoint from = seg->GetStartPoint();
          TPoint to = seg->GetEndPoint();
          // The arc is given a start and an end direction but no turning direction, so a segment
          // with a non-zero direction has its ends exchanged. One running from 0 to 90 degrees is
          // then stored with start 900000 and end 0.
          if (seg->GetArcDirection() != 0) std::swap(from, to);
          TPCBArc arc;
          arc.SetLayer(seg->GetLayer());
          arc.SetWidth(seg->GetWidth());
          arc.SetGeometry(seg->GetArcCenter(), seg->GetRadius(), DirectionOf(seg->GetArcCenter(), from),
                          DirectionOf(seg->GetArcCenter(), to));
          noNet->AddArc(&arc, 0);
        }
      }
    }
// Expanded once for each shape kind in the list, this adds all the net's shapes of that kind to
// net 0. It has to run before DeleteNet, while the net can still be read.
#define BOARD_DISSOLVE_COPY_KIND(Word, Live, Data, Code) \
  for (std::int32_t s = 0; s < net->GetShapeCount(Code); ++s) noNet->Add##Word(net->Get##Word(s), 0);
    BOARD_NET_SHAPE_KINDS(BOARD_DISSOLVE_COPY_KIND)
#undef BOARD_DISSOLVE_COPY_KIND
    // Not advanced: the next net takes this index.
    Database->DeleteNet(net);
  }
}

// Without a current canvas and view nothing can be measured, and the text then keeps both its size
// and its box. The size is set before measuring, so the box fits the new size.
void TLogicalPBDataBase::UpdateTextExtent(TPCBText* text) {
  if (text == nullptr) return;
  platform::Canvas* canvas = DrawingContext.CurrentCanvas;
  const TSchPCBView* view = DrawingContext.CurrentView;
  if (canvas == nullptr || view == nullptr) return;
  // A character height a foreign file gave becomes the text's size: the size
  // the text is drawn at (points at the font's resolution) whose characters are
  // that high, whatever the zoom. A text without one keeps the size it has, and
  // is measured at the size it is drawn with.
  const std::int32_t charHeight = text->GetCharHeight();
  const std::int32_t ppi = text->GetFont().PixelsPerInch;
  // A height of 400 at 96 pixels per inch gives 400 * 72 / 96 = 300. The test on ppi avoids a
  // division by zero, and the product is formed as a double so that a large height cannot overflow
  // before it is clamped.
  if (charHeight > 0 && charHeight != TDataPCBText::kPlaceholderSize && ppi > 0)
    text->SetHeight(platform::ClampToInt32(platform::Round(static_cast<double>(charHeight) * 72 / ppi)));
  if (!text->GetText().empty()) {
    text->Measure(*canvas, *view);
  } else {
    text->SetBoxWidth(kEmptyTextWidth);
    text->SetBoxHeight(kEmptyTextHeight);
  }
}

void TLogicalPBDataBase::UpdateAllTextExtents(TBrevanDatabase* database) {
  platform::Canvas* canvas = DrawingContext.CurrentCanvas;
  if (canvas == nullptr || DrawingContext.CurrentView == nullptr || database == nullptr) return;
  // Measuring works on the shared drawing canvas, so its brush and pen are saved here and put back
  // at the end. A return added in between would have to restore them as well.
  const platform::TColor brushColor = canvas->GetBrushColor();
  const platform::TColor penColor = canvas->GetPenColor();
  const std::int32_t penWidth = canvas->GetPenWidth();
  const platform::BrushStyle brushStyle = canvas->GetBrushStyle();
  const platform::PenStyle penStyle = canvas->GetPenStyle();
  for (std::int32_t i = 0; i < database->GetTextCount(); ++i) UpdateTextExtent(database->GetText(i));
  const TFotrelDatabase& library = database->GetFootprintLibrary();
  // Footprint texts are measured once in the board's library, while designators and comments are
  // measured for each component.
  for (std::int32_t f = 0; f < library.GetFootprintCount(); ++f) {
    TFootprint* footprint = library.GetFootprint(f);
    for (std::int32_t i = 0; i < footprint->GetTextCount(); ++i) UpdateTextExtent(footprint->GetText(i));
  }
  if (const TPCBComponentClass* components = database->GetComponentSystem().AllComponents()) {
    for (std::int32_t c = 0; c < components->GetComponentCount(); ++c) {
      TPCBComponent* component = components->GetComponent(c);
      UpdateTextExtent(&component->GetDesignator());
      UpdateTextExtent(&component->GetComment());
    }
  }
// The nine dimension kinds have separate accessors of the same pattern, which the macro spells
// out. A missing dimension is skipped here, and a missing text by UpdateTextExtent.
#define BOARD_MEASURE_DIMENSIONS(Word)                                  \
  for (std::int32_t i = 0; i < database->Get##Word##Count(); ++i)       \
    if (auto* dimension = database->Get##Word(i)) UpdateTextExtent(dimension->GetText());
  BOARD_MEASURE_DIMENSIONS(Linear)
  BOARD_MEASURE_DIMENSIONS(Angular)
  BOARD_MEASURE_DIMENSIONS(Radial)
  BOARD_MEASURE_DIMENSIONS(Leader)
  BOARD_MEASURE_DIMENSIONS(Datum)
  BOARD_MEASURE_DIMENSIONS(Baseline)
  BOARD_MEASURE_DIMENSIONS(LinearDiameter)
  BOARD_MEASURE_DIMENSIONS(RadialDiameter)
  BOARD_MEASURE_DIMENSIONS(Coordinate)
#undef BOARD_MEASURE_DIMENSIONS
  canvas->SetBrushColor(brushColor);
  canvas->SetPenColor(penColor);
  canvas->SetPenWidth(penWidth);
  canvas->SetBrushStyle(brushStyle);
  canvas->SetPenStyle(penStyle);
}

// The net name is what counts, and the id is set from it. A pour whose name finds no net, or finds
// net 0, is kept but gets id 0 and the "No Net" name, so id and name agree.
void TLogicalPBDataBase::BindPourNets() {
  const TNetClass* nets = Database->GetNetSystem().AllNets();
  TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    TSmartCopper* pour = pours.GetSmartCopper(i);
    const TSingleNet* net = nets != nullptr ? nets->FindNetByName(pour->GetNetName()) : nullptr;
    if (net != nullptr && net->GetNetID() != 0) {
      pour->SetNetId(net->GetNetID());
    } else {
      pour->SetNetId(0);
      pour->SetNetName(std::string(kNoNetName));
    }
  }
}

// Unlike a pour, a split plane whose name finds no real net is removed.
void TLogicalPBDataBase::BindSplitPlaneNets() {
  const TNetClass* nets = Database->GetNetSystem().AllNets();
  TSplitMixPlaneSystem& planes = Database->GetSplitMixPlaneSystem();
  // Runs backwards because removing a plane moves the later ones down.
  for (std::int32_t i = planes.GetPlaneCount() - 1; i >= 0; --i) {
    TPCBSplitMixPlane* plane = planes.GetPlane(i);
    const TSingleNet* net = nets != nullptr ? nets->FindNetByName(plane->GetNetName()) : nullptr;
    if (net != nullptr && net->GetNetID() != 0) {
      plane->SetNetId(net->GetNetID());
      // Spelled as the net spells it: the setter keeps a name equal but for case.
      plane->SetNetName(std::string());
      plane->SetNetName(net->GetName());
    } else {
      planes.RemovePlaneAt(i);
    }
  }
}

// Each routing layer rule loses its own list and gets every enabled layer with a code from 1 to
// 48, whatever it allowed before.
void TLogicalPBDataBase::ResetRouteLayers() {
  TPCBDesignRuleSet& rules = Database->GetDesignRuleSet();
  const TLayerStack& stack = Database->GetLayerStack();
  for (std::int32_t i = 0; i < rules.GetRouteLayerCount(); ++i) {
    TRouteLayer* rule = rules.GetRouteLayer(i);
    rule->ClearLayers();
    for (std::uint32_t code = 1; code <= 48; ++code) {
      const TLayer* layer = stack.GetLayer(static_cast<std::int32_t>(code));
      if (layer != nullptr && layer->GetEnabled() != 0) rule->AddLayer(code);
    }
  }
}

// A net counts as a plane net when any layer lists its name, letter case aside; the layer's type
// is not looked at. Each call scans all the layers.
bool TLogicalPBDataBase::IsPlaneNet(const TBrevanDatabase& database, const TSingleNet& net) {
  const TLayerStack& stack = database.GetLayerStack();
  std::string name;
  for (std::int32_t code = 1; code <= 48; ++code) {
    const TLayer* layer = stack.GetLayer(code);
    if (layer == nullptr) continue;
    for (std::int32_t i = 0; i < layer->GetNetCount(); ++i) {
      layer->GetNetName(i, name);
      if (platform::SameText(name, net.GetName())) return true;
    }
  }
  return false;
}

void TLogicalPBDataBase::RunPadsOptimizer(TBrevanDatabase* database) {
  if (database == nullptr) return;
  const TNetClass* nets = database->GetNetSystem().AllNets();
  if (nets == nullptr || nets->GetNetCount() == 0) return;
  // Reused for every net, so each round clears it, loads the net, optimizes and assigns the result
  // back. Nets without tracks go through it too; only net 0 is skipped.
  TPADS_OptimizeSingleNet_Net worker;
  for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
    TSingleNet* net = nets->GetNet(i);
    if (net->GetNetID() == 0) continue;
    worker.Clear(1);
    worker.Assign(net);
    worker.Optimize();
    net->Assign(&worker);
  }
  // The worker was last loaded with a net whose pads belong to the components, so its pad list is
  // emptied before it is destroyed.
  worker.ClearPads();
}

// Rebuilds the pad lists from the pads' net ids, as RebuildPadNets does, and also points the track
// ends at the pads of these components.
void TLogicalPBDataBase::RelinkAllNets(TBrevanDatabase* database) {
  if (database == nullptr) return;
  const TNetClass* nets = database->GetNetSystem().AllNets();
  const TPCBComponentClass* components = database->GetComponentSystem().AllComponents();
  if (nets == nullptr || components == nullptr) return;
  // One walk over the pads sorts them by net, in the order RelinkNetPads finds
  // them; a walk per net would be quadratic on a large board.
  std::unordered_map<std::int32_t, std::vector<TElecPad*>> padsOfNet;
  for (std::int32_t c = 0; c < components->GetComponentCount(); ++c) {
    const TPCBComponent* component = components->GetComponent(c);
    for (std::int32_t p = 0; p < component->GetPadCount(); ++p)
      padsOfNet[component->GetPad(p)->GetNetID()].push_back(component->GetPad(p));
  }
  for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
    TSingleNet* net = nets->GetNet(i);
    // Cleared even when no pad carries this net's id, so such a net ends with an empty list.
    net->ClearPads();
    const auto found = padsOfNet.find(net->GetNetID());
    if (found != padsOfNet.end())
      for (TElecPad* pad : found->second) net->AddPad(pad);
    RebindTrackPads(*components, net);
  }
}

// Does for one net what RelinkAllNets does for all, in the same order by component and then by
// pad. It walks every pad of the board on each call.
void TLogicalPBDataBase::RelinkNetPads(TBrevanDatabase* database, TSingleNet* net) {
  if (database == nullptr || net == nullptr) return;
  const TPCBComponentClass* components = database->GetComponentSystem().AllComponents();
  if (components == nullptr) return;
  net->ClearPads();
  for (std::int32_t c = 0; c < components->GetComponentCount(); ++c) {
    const TPCBComponent* component = components->GetComponent(c);
    for (std::int32_t p = 0; p < component->GetPadCount(); ++p)
      if (component->GetPad(p)->GetNetID() == net->GetNetID()) net->AddPad(component->GetPad(p));
  }
  RebindTrackPads(*components, net);
}

// The old pad is used only as a key: its component id and pad name are read to find the matching
// pad among the given components. The old pads must therefore still exist when this runs. An end
// that had no pad stays without one, and net 0 is left alone.
void TLogicalPBDataBase::RebindTrackPads(const TPCBComponentClass& components, TSingleNet* net) {
  if (net->GetNetID() == 0) return;
  // A pad whose component or name is gone leaves its track end without a pad.
  const auto rebind = [&](const TElecPad* pad) -> TElecPad* {
    const TPCBComponent* component = components.FindComponentByID(pad->GetComponentID());
    return component != nullptr ? component->FindPadByName(pad->GetPadName()) : nullptr;
  };
  for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
    TTrack* track = net->GetTrack(t);
    if (track->GetStartPad() != nullptr) track->SetStartPad(rebind(track->GetStartPad()));
    if (track->GetEndPad() != nullptr) track->SetEndPad(rebind(track->GetEndPad()));
  }
}

}  // namespace board
