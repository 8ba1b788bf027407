// The board set-up commands: via styles, test points, connection lengths, the
// layer stack, layers and colours, board options. The layer stack manager may
// renumber or drop copper layers; every object on a copper layer then follows
// its layer to the new code, or goes with it. That change clears the undo
// history: the copper deletes it makes are recorded in PendingLog only so that
// the track repairs run as they do for a delete, and that log is thrown away.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include <QDialog>

#include "board/editor/connectivity/ConnSystem.h"
#include "board/editor/connectivity/ConnectGroup.h"
#include "board/editor/dialogs/BoardOptionsDialog.h"
#include "board/editor/dialogs/LayerStackManagerDialog.h"
#include "board/editor/dialogs/LayersAndColorsDialog.h"
#include "board/editor/dialogs/LineDialogs.h"
#include "board/editor/dialogs/ViaGroupDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/LengthMin_Net.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"

namespace board {

namespace {

constexpr std::int32_t kLastCopper = 48;
constexpr std::int32_t kSplitPlaneLayerKind = 4;

// Code 0 and codes above 48 are not copper, so the remapping leaves objects on them alone.
bool IsCopper(std::int32_t code) { return code >= 1 && code <= kLastCopper; }

bool LayerInUse(const TLayerStack& stack, std::int32_t code) {
  const TLayer* layer = stack.GetLayer(code);
  return layer != nullptr && layer->GetEnabled() == 1;
}

std::int32_t CountUsedCopper(const TLayerStack& stack) {
  std::int32_t count = 0;
  for (std::int32_t code = 1; code <= kLastCopper; ++code)
    if (LayerInUse(stack, code)) ++count;
  return count;
}

}  // namespace

// Where a copper layer went: Map[old code] is its present code, the identity
// for codes the stack manager did not renumber. Objects off copper keep theirs.
struct TImgBrevanFrame::TLayerMap {
  // One slot more than the copper layers, so a code is its own index; slot 0 is only a filler.
  std::array<std::int32_t, kLastCopper + 1> Code{};
  const TLayerStack* Stack = nullptr;
  // The net shapes already moved: several tracks may end on one shape.
  mutable std::unordered_set<const void*> Moved;
  std::int32_t Of(std::int32_t layer) const { return IsCopper(layer) ? Code[static_cast<std::size_t>(layer)] : layer; }
  // The object's new layer, or false when that layer is not in use.
  bool Move(std::int32_t layer, std::int32_t& to) const {
    // `to` is written even when the answer is false. A layer off copper always passes; a copper
    // layer passes only if its new code is enabled in the stack.
    to = Of(layer);
    return !IsCopper(to) || LayerInUse(*Stack, to);
  }
};

void TImgBrevanFrame::SetupViaStyles() {
  if (DocumentReady != 1) return;
  TViaGroupDialog dialog;
  dialog.InitDialog(&Database->GetLayerStack(), &Database->GetViaGroup(), LanguageName(), Database->GetUnitScale(),
                    Database->GetNetSystem().AllNets());
  // The dialog works on the document's own stack and styles, and its result is not looked at: the
  // refreshes and the modified mark follow however it closes.
  RunDialog(dialog);
  RefreshLayerDisplay();
  Database->SetModified(1);
  RefreshRouteViaRules();
}

// Each routing via rule is emptied and refilled with the ids of all present styles, so a rule
// never names a style that was deleted. Any narrower choice a rule held is replaced too.
void TImgBrevanFrame::RefreshRouteViaRules() {
  TPCBDesignRuleSet& rules = Database->GetDesignRuleSet();
  const TViaGroup& styles = Database->GetViaGroup();
  for (std::int32_t i = 0; i < rules.GetRouteViaCount(); ++i) {
    TRouteVia* rule = rules.GetRouteVia(i);
    if (rule == nullptr) continue;
    rule->ClearViaStyles();
    for (std::int32_t k = 0; k < styles.GetCount(); ++k)
      if (const TVia* style = styles.GetVia(k)) rule->AddViaStyle(style->GetID());
  }
}

void TImgBrevanFrame::SetupTestPoints() {
  if (DocumentReady != 1) return;
  TTestPointDialog dialog;
  dialog.Init(&Database->GetTestPointSettings(), LanguageName());
  if (RunDialog(dialog) == QDialog::Accepted) Database->SetModified(1);
}

void TImgBrevanFrame::MinimizeConnectionLengths() {
  if (DocumentReady != 1) return;
  // Each net takes new tracks in place of its own, which the selection may list.
  DropSelection();
  if (TNetClass* nets = Database->GetNetSystem().AllNets()) {
    for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
      TSingleNet* net = nets->GetNet(i);
      // Net 0 holds the copper of no net, so there are no connections to shorten.
      if (net == nullptr || net->GetNetID() == 0) continue;
      // The shortening runs on a working copy, and the net then takes the result back from it.
      TLengthMin_Net work;
      work.Assign(net);
      work.ApplyShortest();
      net->Assign(&work);
    }
  }
  ZoomToBoard();
  Database->SetModified(1);
}

// Compares the stack before and after the dialog to learn where each copper layer went. The old
// codes have to be stamped before the dialog opens, because afterwards they are the only link
// between a layer and its former code.
void TImgBrevanFrame::EditLayerStack(std::int32_t page) {
  if (DocumentReady != 1) return;
  TLayerStack& stack = Database->GetLayerStack();
  for (std::int32_t code = 1; code <= kLastCopper; ++code)
    if (TLayer* layer = stack.GetLayer(code)) layer->SetOldCode(code);
  // Switching a layer on or off changes no code, so the count of used layers is compared as well
  // as the codes.
  const std::int32_t usedBefore = CountUsedCopper(stack);

  TLayerStackManagerForm form;
  form.InitDialog(&stack, &Database->GetNetSystem(), page > 0 ? page : kLastCopper, LanguageName());
  const bool accepted = RunDialog(form) == QDialog::Accepted;

  TLayerMap map;
  map.Stack = &stack;
  // Starts as the identity, so a code that no layer claims as its old one maps to itself.
  for (std::int32_t code = 0; code <= kLastCopper; ++code) map.Code[static_cast<std::size_t>(code)] = code;
  bool changed = false;
  // A layer stamped 2 that now has code 3 gives map.Code[2] = 3, and objects on layer 2 will go to
  // 3.
  for (std::int32_t code = 1; code <= kLastCopper; ++code) {
    const TLayer* layer = stack.GetLayer(code);
    if (layer == nullptr) continue;
    const std::int32_t old = layer->GetOldCode();
    if (old != layer->GetCode()) changed = true;
    if (IsCopper(old)) map.Code[static_cast<std::size_t>(old)] = layer->GetCode();
  }
  if (CountUsedCopper(stack) != usedBefore) changed = true;
  if (!accepted) return;

  // The undo records date from before the renumbering, so they are dropped before any object
  // changes layer. A change of names or settings alone keeps the history.
  if (changed) {
    UndoLog->Clear();
    RemapLayers(map);
    RebuildLayerTabs();
  }
  // The order matters: planes are relinked or removed before the connections are rebuilt, so that
  // the rebuild sees only the planes that remain, with their present net ids.
  PrunePlaneNetNames();
  RelinkSplitPlaneNets();
  RefreshRouteLayerRules();
  RebuildCopperConnections(1);
  Database->SetModified(1);
  RefreshLayerDisplay();
}

void TImgBrevanFrame::RemapLayers(const TLayerMap& map) {
  PendingLog->Clear();
  if (TNetClass* nets = Database->GetNetSystem().AllNets()) {
    for (std::int32_t i = 0; i < nets->GetNetCount(); ++i)
      if (TSingleNet* net = nets->GetNet(i)) RemapNetLayers(net, map);
  }
  RemapPours(map);
  RemapSplitPlanes(map);
  PendingLog->Clear();
}

namespace {

// Several tracks may end on one shape; it moves once.
template <class Shape>
bool MoveEndShape(Shape* shape, const TImgBrevanFrame::TLayerMap& map) {
  // A shape must go through the map only once. With 2 going to 3 and 3 going to 4, a second pass
  // would carry a shape from layer 2 on to 4. A shape met before therefore counts as moved and is
  // left alone.
  if (!map.Moved.insert(shape).second) return true;
  std::int32_t to = 0;
  if (!map.Move(shape->GetLayer(), to)) return false;
  shape->SetLayer(to);
  return true;
}

}  // namespace

// False means the end shape's layer is no longer in use and the shape was deleted. The delete may
// change the net's tracks, so the caller must not use its track pointer after that.
bool TImgBrevanFrame::RemapTrackEndShape(TTrack* track, const TLayerMap& map) {
  if (TPCBLine* s = track->GetEndLine(); s != nullptr && !MoveEndShape(s, map)) return DeleteNetLine(s), false;
  if (TPCBArc* s = track->GetEndArc(); s != nullptr && !MoveEndShape(s, map)) return DeleteNetArc(s), false;
  if (TPCBCircle* s = track->GetEndCircle(); s != nullptr && !MoveEndShape(s, map))
    return DeleteNetCircle(s), false;
  if (TPCBRectangle* s = track->GetEndRectangle(); s != nullptr && !MoveEndShape(s, map))
    return DeleteNetFill(s), false;
  if (TPCBPolygon* s = track->GetEndPolygon(); s != nullptr && !MoveEndShape(s, map))
    return DeleteNetPolygon(s), false;
  return true;
}

void TImgBrevanFrame::RemapNetLayers(TSingleNet* net, const TLayerMap& map) {
  if (net->GetNetID() == 0) {
    // Copper of no net: each shape moves or goes.
#define BOARD_FRAME_REMAP_FREE_SHAPES(Word, Routine)                          \
  for (std::int32_t i = net->GetShapeCount(Kind##Word) - 1; i >= 0; --i) {   \
    auto* shape = net->Get##Word(i);                                          \
    std::int32_t to = 0;                                                      \
    if (map.Move(shape->GetLayer(), to)) shape->SetLayer(to);                 \
    else Routine(shape);                                                      \
  }
    // The macro pastes Kind and the shape's word together to find these names. The numbers are the
    // shape kinds that GetShapeCount takes. The loops run from the last shape down so that a
    // delete does not shift those still to be visited.
    constexpr std::uint8_t KindLine = 1, KindArc = 2, KindCircle = 3, KindRectangle = 4, KindPolygon = 5;
    BOARD_FRAME_REMAP_FREE_SHAPES(Line, DeleteNetLine)
    BOARD_FRAME_REMAP_FREE_SHAPES(Arc, DeleteNetArc)
    BOARD_FRAME_REMAP_FREE_SHAPES(Circle, DeleteNetCircle)
    BOARD_FRAME_REMAP_FREE_SHAPES(Rectangle, DeleteNetFill)
    BOARD_FRAME_REMAP_FREE_SHAPES(Polygon, DeleteNetPolygon)
#undef BOARD_FRAME_REMAP_FREE_SHAPES
    return;
  }
  // The repairs below may splice tracks away or append new ones; each track is
  // found again by its id, and one that went is passed over.
  std::vector<std::int32_t> ids;
  ids.reserve(static_cast<std::size_t>(net->GetTrackCount()));
  for (std::int32_t i = 0; i < net->GetTrackCount(); ++i) ids.push_back(net->GetTrack(i)->GetTrackID());
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    const std::int32_t id = *it;
    TTrack* track = net->FindTrackByID(id);
    if (track == nullptr) continue;
    if (!RemapTrackEndShape(track, map)) continue;
    // Looked up again by id, as after every step that may have altered the net. A null track gives
    // the loops a start of -1, so they do not run.
    track = net->FindTrackByID(id);
    for (std::int32_t v = track != nullptr ? track->GetViaCount() - 1 : -1; v >= 0; --v) {
      TElecVia* via = track->GetVia(v);
      // A through via stays whatever the stack became. Any other via is removed without asking the
      // map, even if its layers are still in use.
      if (!via->IsThrough()) RemoveViaFromTrack(via, 1, 1);
      track = net->FindTrackByID(id);
      if (track == nullptr) break;
      // One removal may take several vias. If v is 4 and only 2 vias remain, v becomes 2 and the
      // loop's decrement brings it to 1, the last valid index.
      if (v > track->GetViaCount()) v = track->GetViaCount();
    }
    for (std::int32_t s = track != nullptr ? track->GetSegCount() - 1 : -1; s >= 0; --s) {
      TTrackSeg* seg = track->GetSeg(s);
      std::int32_t to = 0;
      if (map.Move(seg->GetLayer(), to)) {
        seg->SetLayer(to);
        continue;
      }
      // The segment's layer is gone. The removal may repair or drop the track, so the pointer is
      // fetched again and the index is pulled back as in the via loop.
      RemoveSegment(net, track, 1, 1, seg);
      track = net->FindTrackByID(id);
      if (track == nullptr) break;
      if (s > track->GetSegCount()) s = track->GetSegCount();
    }
  }
  // Runs after all tracks are done, because only then is it known which shapes still have a track
  // ending on them.
  DropUnattachedNetShapes(net);
}

// Deletes the net's copper shapes that no routed track ends on. A net without tracks can hold
// none, so all five kinds are freed at once.
void TImgBrevanFrame::DropUnattachedNetShapes(TSingleNet* net) {
  if (net->GetTrackCount() == 0) {
    net->FreeLines();
    net->FreeArcs();
    net->FreeCircles();
    net->FreeRectangles();
    net->FreePolygons();
    return;
  }
  // The ids of the shapes some routed track ends on, by kind.
  std::array<std::unordered_set<std::int32_t>, 6> held;
  for (std::int32_t i = 0; i < net->GetTrackCount(); ++i) {
    const TTrack* track = net->GetTrack(i);
    // A track with neither segments nor vias is not routed and does not keep its end shape alive.
    if (track->GetSegCount() + track->GetViaCount() == 0) continue;
    if (const auto* s = track->GetEndLine()) held[1].insert(s->GetId());
    if (const auto* s = track->GetEndArc()) held[2].insert(s->GetId());
    if (const auto* s = track->GetEndCircle()) held[3].insert(s->GetId());
    if (const auto* s = track->GetEndRectangle()) held[4].insert(s->GetId());
    if (const auto* s = track->GetEndPolygon()) held[5].insert(s->GetId());
  }
// Goes by id and from the last shape down, so that deleting one leaves the lower indexes valid.
// The kind number also picks the set of held ids; slot 0 of that array stays empty.
#define BOARD_FRAME_DROP_UNATTACHED(Word, Kind)                                          \
  for (std::int32_t i = net->GetShapeCount(Kind) - 1; i >= 0; --i) {                    \
    const std::int32_t id = net->Get##Word(i)->GetId();                                   \
    if (held[Kind].count(id) == 0) net->Delete##Word##ById(id);                           \
  }
  BOARD_FRAME_DROP_UNATTACHED(Line, 1)
  BOARD_FRAME_DROP_UNATTACHED(Arc, 2)
  BOARD_FRAME_DROP_UNATTACHED(Circle, 3)
  BOARD_FRAME_DROP_UNATTACHED(Rectangle, 4)
  BOARD_FRAME_DROP_UNATTACHED(Polygon, 5)
#undef BOARD_FRAME_DROP_UNATTACHED
}

void TImgBrevanFrame::RemapPours(const TLayerMap& map) {
  TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
  // Walks backwards because DeleteSmartCopper may take the pour out of the list being walked.
  // Pours off copper keep their layer.
  for (std::int32_t i = pours.GetSmartCopperCount() - 1; i >= 0; --i) {
    TSmartCopper* pour = pours.GetSmartCopper(i);
    if (!IsCopper(pour->GetLayer())) continue;
    std::int32_t to = 0;
    if (map.Move(pour->GetLayer(), to)) pour->SetLayer(to);
    else DeleteSmartCopper(pour->GetId());
  }
}

void TImgBrevanFrame::RemapSplitPlanes(const TLayerMap& map) {
  TSplitMixPlaneSystem& planes = Database->GetSplitMixPlaneSystem();
  // Backwards for the same reason as the pours: RemovePlaneAt shifts the planes above the index.
  for (std::int32_t i = planes.GetPlaneCount() - 1; i >= 0; --i) {
    TPCBSplitMixPlane* plane = planes.GetPlane(i);
    if (!IsCopper(plane->GetLayer())) continue;
    std::int32_t to = 0;
    if (map.Move(plane->GetLayer(), to)) plane->SetLayer(to);
    else planes.RemovePlaneAt(i);
  }
}

void TImgBrevanFrame::PrunePlaneNetNames() {
  TLayerStack& stack = Database->GetLayerStack();
  const TNetClass* nets = Database->GetNetSystem().AllNets();
  for (std::int32_t index = 0; index < stack.GetCount(); ++index) {
    TLayer* layer = stack.GetLayerByIndex(index);
    for (std::int32_t i = layer->GetNetCount() - 1; i >= 0; --i) {
      std::string name;
      layer->GetNetName(i, name);
      const TSingleNet* net = nets != nullptr ? nets->FindNetByName(name) : nullptr;
      // A name goes when its net no longer exists or is net 0. Without a net class no name can be
      // found, so every name goes.
      if (net == nullptr || net->GetNetID() == 0) layer->DeleteNetName(i);
    }
  }
}

// Gives each split plane the id of the net it names, since ids may differ from those it stored.
// Only planes on enabled layers of the split plane kind are treated; there, a plane with an empty
// name, an unknown net or net 0 is removed.
void TImgBrevanFrame::RelinkSplitPlaneNets() {
  const TLayerStack& stack = Database->GetLayerStack();
  const TNetClass* nets = Database->GetNetSystem().AllNets();
  TSplitMixPlaneSystem& planes = Database->GetSplitMixPlaneSystem();
  for (std::int32_t i = planes.GetPlaneCount() - 1; i >= 0; --i) {
    TPCBSplitMixPlane* plane = planes.GetPlane(i);
    const TLayer* layer = stack.GetLayer(plane->GetLayer());
    if (layer == nullptr || layer->GetEnabled() != 1 || layer->GetLayerType() != kSplitPlaneLayerKind) continue;
    const TSingleNet* net =
        nets != nullptr && !plane->GetNetName().empty() ? nets->FindNetByName(plane->GetNetName()) : nullptr;
    if (net != nullptr && net->GetNetID() != 0) plane->SetNetId(net->GetNetID());
    else planes.RemovePlaneAt(i);
  }
}

void TImgBrevanFrame::RefreshRouteLayerRules() {
  TPCBDesignRuleSet& rules = Database->GetDesignRuleSet();
  const TLayerStack& stack = Database->GetLayerStack();
  for (std::int32_t i = 0; i < rules.GetRouteLayerCount(); ++i) {
    TRouteLayer* rule = rules.GetRouteLayer(i);
    if (rule == nullptr) continue;
    // Emptied first, so that layers no longer in use drop out and the others are not listed twice.
    // Every rule ends up with all copper layers in use.
    rule->ClearLayers();
    for (std::int32_t code = 1; code <= kLastCopper; ++code)
      if (LayerInUse(stack, code)) rule->AddLayer(static_cast<std::uint32_t>(code));
  }
}

namespace {

// Gathers the pours and planes that the connection rebuild needs: the callers pass net 0 with
// `all` 1 for the whole board, or a net's id with `all` 0 for that net.
void PlaneLists(const TBrevanDatabase& db, std::int32_t netId, std::uint8_t all, TSmartCopperRefs& pours,
                TSplitPlaneRefs& planes) {
  db.GetSmartCopperSystem().CollectByNet(pours, netId, all);
  db.GetSplitMixPlaneSystem().CollectByNet(planes, netId, all);
}

}  // namespace

// Works out the connections of all nets again from the present layer stack, pours and planes, so
// it belongs after any change to these. RebuildNetConnections does the same for one net and is the
// cheaper choice when only that net changed.
void TImgBrevanFrame::RebuildCopperConnections(std::uint8_t flag) {
  TNetClass* nets = Database->GetNetSystem().AllNets();
  if (nets == nullptr) return;
  TConnSystem system(&Database->GetLayerStack());
  TSmartCopperRefs pours;
  TSplitPlaneRefs planes;
  PlaneLists(*Database, 0, 1, pours, planes);
  system.UpdateNetClass(*nets, pours, flag, planes);
}

void TImgBrevanFrame::RebuildNetConnections(TSingleNet* net, std::uint8_t flag) {
  if (net == nullptr) return;
  TConnSystem system(&Database->GetLayerStack());
  TSmartCopperRefs pours;
  TSplitPlaneRefs planes;
  PlaneLists(*Database, net->GetNetID(), 0, pours, planes);
  system.UpdateNet(net, pours, flag, planes);
}

void TImgBrevanFrame::EditLayersAndColors() {
  if (DocumentReady != 1) return;
  TLayerandColorForm form;
  form.InitDialog(&Database->GetLayerStack(), &Database->GetSystemColor(), LanguageName());
  if (RunDialog(form) != QDialog::Accepted) return;
  // The text heights are set from the new colour settings before the display refresh draws them.
  ApplyComponentTextFonts();
  RebuildLayerTabs();
  UpdateCursorColor();
  Database->SetModified(1);
  RefreshLayerDisplay();
}

void TImgBrevanFrame::ApplyComponentTextFonts() {
  TPCBsystemColor& colors = Database->GetSystemColor();
  const bool designators = colors.GetAllDesignatorFont() == 1;
  const bool comments = colors.GetAllCommentFont() == 1;
  const TPCBComponentClass* all = Database->GetComponentSystem().AllComponents();
  // Nothing to do unless a font is to apply to all designators or all comments. The component with
  // id 0 is skipped below, and a list of one or none returns here.
  if ((!designators && !comments) || all == nullptr || all->GetComponentCount() <= 1) return;
  const auto take = [this](TPCBText& text, const platform::CanvasFont& font) {
    // The font size becomes a height in board units: size 10 gives 1000000. The text is measured
    // afterwards because its extent depends on the height.
    text.SetHeight(font.Size() * 100000);
    MeasureText(&text);
  };
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    TPCBComponent* component = all->GetComponent(i);
    if (component == nullptr || component->GetID() == 0) continue;
    if (designators) take(component->GetDesignator(), colors.GetDesignatorFont());
    if (comments) take(component->GetComment(), colors.GetCommentFont());
  }
}

void TImgBrevanFrame::EditBoardOptions() {
  if (DocumentReady != 1) return;
  TFrmBoardOptionsDialog dialog;
  dialog.InitDialog(&Database->GetBoardOption(), LanguageName());
  if (RunDialog(dialog) != QDialog::Accepted) return;
  // The extents follow from the options just accepted, so they are renewed before the display is.
  Database->RefreshBoardExtents();
  RefreshLayerDisplay();
  Database->SetModified(1);
}

}  // namespace board
