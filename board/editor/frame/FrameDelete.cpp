// The Delete command: every object of the selection set leaves the board in a
// fixed order of kinds, each recorded in PendingLog, and the whole is committed
// as one undo group. The components' question comes before anything changes.
// Copper of nets goes through FrameDeleteCopper.cpp; pads leaving their nets
// through FramePadRemoval.cpp. Poured pieces are recorded with their pours'
// fill, whole pours with all they hold; split planes and the board outline are
// deleted without a record. The nets that lost poured copper have their
// connections built once, at the end, and the board is drawn once.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/connectivity/NetComb.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/model/check/ErrorInfo.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace board {

namespace {

constexpr const char* kDeleteComponentsQuestion =
    "Delete components may be changes in the morning network data! Whether to proceed with the operation ?";

template <class Object>
void DropViolations(TErrorSystem* errors, const Object* object) {
  if (errors == nullptr || object == nullptr) return;
  for (std::int32_t i = errors->GetViolationCount() - 1; i >= 0; --i) {
    const TErrorInfo* e = errors->GetViolation(i);
    if (e != nullptr && e->Involves(object)) errors->DeleteViolation(e->GetSequenceNumber());
  }
}

bool SameText(const std::string& a, const std::string& b) { return platform::SameText(a, b); }

constexpr const char* kNothingDeleted =
    "Nothing deleted: a component's pads go with their component (select the component to delete it)";

}  // namespace

#define BOARD_FRAME_DROP_VIOLATIONS(Class) \
  void TImgBrevanFrame::RemoveViolationsOf(const Class* object) { DropViolations(ErrorSystem.get(), object); }
BOARD_FRAME_DROP_VIOLATIONS(TTrack)
BOARD_FRAME_DROP_VIOLATIONS(TElecPad)
BOARD_FRAME_DROP_VIOLATIONS(TElecVia)
BOARD_FRAME_DROP_VIOLATIONS(TTrackSeg)
BOARD_FRAME_DROP_VIOLATIONS(TPCBComponent)
BOARD_FRAME_DROP_VIOLATIONS(TPCBLine)
BOARD_FRAME_DROP_VIOLATIONS(TPCBArc)
BOARD_FRAME_DROP_VIOLATIONS(TPCBCircle)
BOARD_FRAME_DROP_VIOLATIONS(TPCBRectangle)
BOARD_FRAME_DROP_VIOLATIONS(TPCBPolygon)
#undef BOARD_FRAME_DROP_VIOLATIONS

void TImgBrevanFrame::RemoveViolationsOf(const TSingleNet* object) {
  if (object == nullptr) return;
  // A violation names a net through its tracks and copper (any of the net).
  TTrack probe(kEmptyTrack);
  probe.SetNetID(object->GetNetID());
  DropViolations(ErrorSystem.get(), &probe);
  TPCBLine line;
  line.SetNetID(object->GetNetID());
  DropViolations(ErrorSystem.get(), &line);
}

bool TImgBrevanFrame::SelectionIsOnlyComponentPads() const {
  const TBrevanSelection& sel = *SelectDatabase;
  if (sel.GetSelectedPadCount() == 0 || sel.GetObjectCount() != sel.GetSelectedPadCount()) return false;
  for (std::int32_t i = 0; i < sel.GetSelectedPadCount(); ++i)
    if (sel.GetSelectedPad(i)->GetComponentID() == 0) return false;
  return true;
}

namespace {

// A track that lost segments is built again with new flying lines: the
// selection's flying lines that are no longer on the board leave it, without
// being read.
void DropGoneFlyLinesFromSelection(TBrevanSelection& sel, const TBrevanDatabase& board) {
  if (sel.GetSelectedSigFlyCount() == 0) return;
  std::unordered_set<const TSigFly*> live;
  const TNetClass* all = board.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < all->GetNetCount(); ++n) {
    const TSingleNet* net = all->GetNet(n);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      for (std::int32_t k = 0; k < track->GetFlyCount(); ++k) live.insert(track->GetFly(k));
    }
  }
  for (std::int32_t i = sel.GetSelectedSigFlyCount() - 1; i >= 0; --i)
    if (live.count(sel.GetSelectedSigFly(i)) == 0) sel.DeleteSelectedSigFly(i);
}

}  // namespace

void TImgBrevanFrame::DeleteSelection() {
  if (DocumentReady != 1 || SelectDatabase->GetObjectCount() <= 0) return;
  // Nothing would leave the board: no empty undo group (which would drop the
  // history) and no modified mark.
  if (SelectionIsOnlyComponentPads()) {
    // The delete pick's click shows the notice as its press ends.
    PressNotice = kNothingDeleted;
    if (EditTool != DeletePick) UpdateHoverText();
    return;
  }
  // "No" leaves the board and the selection as they are.
  if (SelectDatabase->GetSelectedComponentCount() > 0 &&
      platform::ConfirmYesNo(kDeleteComponentsQuestion) != platform::MsgResult::Yes) {
    if (EditTool != DeletePick) UpdateHoverText();
    UpdateEditCommands();
    return;
  }
  // The move box of a move under way lists the objects that go.
  DropMoveOfSelection();
  PendingLog->Clear();
  PruneSelectionForDelete();
  // Split planes and the board outline leave without a record; everything else
  // that leaves is recorded.
  const TBrevanSelection& sel = *SelectDatabase;
  const bool unrecorded = sel.GetSelectedSplitPlaneCount() > 0 || sel.GetBoardSystem().GetOutLineCutCount() > 0 ||
                          sel.GetBoardSystem().GetBoardOutLine()->GetLineCount() > 0;
  DeleteSelectedPrimitives();
  DeleteSelectedDimensions();
  std::vector<std::int32_t> pouredNets;
  DeleteSelectedPourPieces(pouredNets);
  DeleteSelectedPours(pouredNets);
  DeleteSelectedSplitPlanes();
  DeleteSelectedBoardOutline();
  DeleteSelectedVias();
  DeleteSelectedTrackSegs();
  DeleteSelectedTracks();
  DeleteSelectedNets();
  DeleteSelectedComponents();
  DeleteSelectedFreePads();
  // Pads the poured copper joined may be apart now (a net the delete dissolved
  // has none left to join). The net is recorded as the rest of the delete left
  // it, so that its copy refers to no pad of a deleted component.
  for (const std::int32_t id : pouredNets)
    if (TSingleNet* net = Database->FindNetById(id)) {
      PendingLog->RecordNetChange(net, 1);
      RebuildNet(net);
    }
  // Nothing left the board: no undo step, which would drop the history, and no
  // modified mark.
  if (PendingLog->GetCommandCount() == 0 && !unrecorded) {
    if (EditTool != DeletePick) UpdateHoverText();
    UpdateEditCommands();
    return;
  }
  // A commit of records draws the board once; one of nothing (what left had no
  // record) drops the history and draws nothing, so it is drawn here.
  const bool drawn = PendingLog->GetCommandCount() > 0;
  CommitPendingLog(*PendingLog, *UndoLog);
  if (!drawn) RefreshLayerDisplay();
  Database->SetModified(1);
  DropGoneFlyLinesFromSelection(*SelectDatabase, *Database);
  // What was selected is gone: the status bar describes none of it (a pick
  // command's prompt may show again) and the commands on a selection follow.
  // The delete pick's own click shows the panel as its press ends.
  if (EditTool != DeletePick) UpdateHoverText();
  UpdateEditCommands();
}

void TImgBrevanFrame::PruneSelectionForDelete() {
  TBrevanSelection& sel = *SelectDatabase;
  // Unselects every selected segment and via of a net id (vias of "No Net" only
  // when asked).
  auto dropFigures = [&](std::int32_t netId, bool noNetVias) {
    for (std::int32_t i = sel.GetSelectedTrackSegCount() - 1; i >= 0; --i)
      if (sel.GetSelectedTrackSeg(i)->GetNetID() == netId) {
        sel.GetSelectedTrackSeg(i)->SetSelected(0);
        sel.DeleteSelectedTrackSeg(i);
      }
    if (netId == 0 && !noNetVias) return;
    for (std::int32_t i = sel.GetSelectedViaCount() - 1; i >= 0; --i)
      if (sel.GetSelectedVia(i)->GetNetID() == netId) {
        sel.GetSelectedVia(i)->SetSelected(0);
        sel.DeleteSelectedVia(i);
      }
  };
  // And every selected track, and net (only the first match when
  // `firstNetOnly`), of that net id.
  auto dropNetParts = [&](std::int32_t netId, bool dropNets, bool firstNetOnly) {
    if (dropNets) {
      for (std::int32_t i = 0; i < sel.GetSelectedNetCount(); ++i) {
        if (sel.GetSelectedNet(i)->GetNetID() != netId) continue;
        sel.GetSelectedNet(i)->SetSelected(0);
        sel.DeleteSelectedNet(i--);
        if (firstNetOnly) break;
      }
    }
    for (std::int32_t i = sel.GetSelectedTrackCount() - 1; i >= 0; --i)
      if (sel.GetSelectedTrack(i)->GetNetID() == netId) {
        sel.GetSelectedTrack(i)->SetSelected(0);
        sel.DeleteSelectedTrack(i);
      }
    dropFigures(netId, false);
  };
  for (std::int32_t c = 0; c < sel.GetSelectedComponentCount(); ++c) {
    const TPCBComponent* component = sel.GetSelectedComponent(c);
    for (std::int32_t p = 0; p < component->GetPadCount(); ++p) {
      const TElecPad* pad = component->GetPad(p);
      if (pad != nullptr && pad->GetPadID() != 0) dropNetParts(pad->GetNetID(), true, false);
    }
    for (std::int32_t i = sel.GetSelectedPadCount() - 1; i >= 0; --i)
      if (sel.GetSelectedPad(i)->GetComponentID() == component->GetID()) {
        sel.GetSelectedPad(i)->SetSelected(0);
        sel.DeleteSelectedPad(i);
      }
  }
  for (std::int32_t i = 0; i < sel.GetSelectedPadCount(); ++i)
    if (sel.GetSelectedPad(i)->GetNetID() != 0) dropNetParts(sel.GetSelectedPad(i)->GetNetID(), true, true);
  for (std::int32_t i = 0; i < sel.GetSelectedNetCount(); ++i) dropNetParts(sel.GetSelectedNet(i)->GetNetID(), false, false);
  for (std::int32_t i = 0; i < sel.GetSelectedTrackCount(); ++i) dropFigures(sel.GetSelectedTrack(i)->GetNetID(), true);
  // Texts of selected components are never deleted on their own.
  auto ofSelectedComponent = [&](const TPCBText* text, bool designator) {
    for (std::int32_t c = 0; c < sel.GetSelectedComponentCount(); ++c) {
      const TPCBComponent* component = sel.GetSelectedComponent(c);
      const std::string& own = designator ? component->GetDesignator().GetText() : component->GetComment().GetText();
      if (SameText(text->GetText(), own)) return true;
    }
    return false;
  };
  for (std::int32_t i = sel.GetSelectedDesignatorCount() - 1; i >= 0; --i)
    if (ofSelectedComponent(sel.GetSelectedDesignator(i), true)) sel.DeleteSelectedDesignator(i);
  for (std::int32_t i = sel.GetSelectedCommentCount() - 1; i >= 0; --i)
    if (ofSelectedComponent(sel.GetSelectedComment(i), false)) sel.DeleteSelectedComment(i);
}

void TImgBrevanFrame::DeleteSelectedPrimitives() {
  TBrevanSelection& sel = *SelectDatabase;
  TBrevanDatabase& db = *Database;
  for (std::int32_t i = sel.GetTextCount() - 1; i >= 0; --i) {
    TPCBText* text = sel.GetText(i);
    sel.RemoveTextAt(i);
    if (db.FindTextById(text->GetId()) != text) continue;
    PendingLog->RecordTextDeleted(text, 1);
    db.DeleteTextById(text->GetId());
  }
  // A free shape on a copper layer belongs to its net; a line whose layer code
  // is no layer at all stays, selected.
#define BOARD_FRAME_DELETE_FREE(Word, NetRoutine, Record, Detach)                 \
  for (std::int32_t i = sel.Get##Word##Count() - 1; i >= 0; --i) {               \
    auto* shape = sel.Get##Word(i);                                              \
    if (!valid(shape)) continue;                                                 \
    Detach;                                                                      \
    sel.Remove##Word##At(i);                                                     \
    const std::uint32_t layer = static_cast<std::uint32_t>(shape->GetLayer());  \
    if (layer >= 1 && layer <= 48) {                                             \
      NetRoutine(shape);                                                         \
      continue;                                                                  \
    }                                                                            \
    if (db.Find##Word##ById(shape->GetId()) != shape) continue;                  \
    PendingLog->Record(shape, 1);                                                \
    db.Delete##Word##ById(shape->GetId());                                       \
  }
  {
    auto valid = [](const TPCBLine* line) {
      const std::uint32_t layer = static_cast<std::uint32_t>(line->GetLayer());
      return layer >= 1 && layer <= 73;
    };
    BOARD_FRAME_DELETE_FREE(Line, DeleteNetLine, RecordLineDeleted, (void)0)
  }
  auto valid = [](const void*) { return true; };
  BOARD_FRAME_DELETE_FREE(Rectangle, DeleteNetFill, RecordRectangleDeleted, (void)0)
  BOARD_FRAME_DELETE_FREE(Polygon, DeleteNetPolygon, RecordPolygonDeleted, (void)0)
  BOARD_FRAME_DELETE_FREE(Arc, DeleteNetArc, RecordArcDeleted, DetachDimensionsFromArc(shape, *PendingLog))
  BOARD_FRAME_DELETE_FREE(Circle, DeleteNetCircle, RecordCircleDeleted,
                          DetachDimensionsFromCircle(shape, *PendingLog))
#undef BOARD_FRAME_DELETE_FREE
  // Copper shapes picked on the board are those of nets.
#define BOARD_FRAME_DELETE_COPPER(Word, NetRoutine, Detach)                \
  for (std::int32_t i = sel.GetSelected##Word##Count() - 1; i >= 0; --i) { \
    auto* shape = sel.GetSelected##Word(i);                                \
    sel.DeleteSelected##Word(i);                                           \
    Detach;                                                                \
    NetRoutine(shape);                                                     \
  }
  BOARD_FRAME_DELETE_COPPER(CopperLine, DeleteNetLine, (void)0)
  BOARD_FRAME_DELETE_COPPER(CopperRectangle, DeleteNetFill, (void)0)
  BOARD_FRAME_DELETE_COPPER(CopperPolygon, DeleteNetPolygon, (void)0)
  BOARD_FRAME_DELETE_COPPER(CopperArc, DeleteNetArc, DetachDimensionsFromArc(shape, *PendingLog))
  BOARD_FRAME_DELETE_COPPER(CopperCircle, DeleteNetCircle, DetachDimensionsFromCircle(shape, *PendingLog))
#undef BOARD_FRAME_DELETE_COPPER
}

void TImgBrevanFrame::DeleteSelectedDimensions() {
  TBrevanSelection& sel = *SelectDatabase;
  TBrevanDatabase& db = *Database;
#define BOARD_FRAME_DELETE_DIMENSION(Word, Record)                     \
  for (std::int32_t i = sel.Get##Word##Count() - 1; i >= 0; --i) {    \
    auto* d = sel.Get##Word(i);                                        \
    sel.Remove##Word##At(i);                                           \
    if (d == nullptr || db.Find##Word##ById(d->GetId()) != d) continue; \
    PendingLog->Record(d, 1);                                          \
    db.Delete##Word##ById(d->GetId());                                 \
  }
  BOARD_FRAME_DELETE_DIMENSION(Coordinate, RecordCoordinateDeleted)
  BOARD_FRAME_DELETE_DIMENSION(Dimension, RecordDimensionDeleted)
  BOARD_FRAME_DELETE_DIMENSION(Baseline, RecordBaselineDeleted)
  BOARD_FRAME_DELETE_DIMENSION(LinearDiameter, RecordLinearDiameterDeleted)
  BOARD_FRAME_DELETE_DIMENSION(RadialDiameter, RecordRadialDiameterDeleted)
  BOARD_FRAME_DELETE_DIMENSION(Linear, RecordLinearDeleted)
  BOARD_FRAME_DELETE_DIMENSION(Angular, RecordAngularDeleted)
  BOARD_FRAME_DELETE_DIMENSION(Datum, RecordDatumDeleted)
  BOARD_FRAME_DELETE_DIMENSION(Leader, RecordLeaderDeleted)
  BOARD_FRAME_DELETE_DIMENSION(Center, RecordCenterDeleted)
  BOARD_FRAME_DELETE_DIMENSION(Radial, RecordRadialDeleted)
#undef BOARD_FRAME_DELETE_DIMENSION
}

namespace {

// The radial and diameter dimensions of the board measuring the object:
// recorded unchanged, unlinked and laid out again.
template <class Measured>
void DetachMeasuring(TBrevanDatabase& db, const Measured* object, TCommandManger& log) {
  if (object == nullptr) return;
  auto measures = [&](const auto* d) {
    if constexpr (std::is_same_v<Measured, TPCBArc>) return d->GetMeasuredArc() == object;
    else return d->GetMeasuredCircle() == object;
  };
  auto unlink = [](auto* d) {
    if constexpr (std::is_same_v<Measured, TPCBArc>) d->SetArc(nullptr);
    else d->SetCircle(nullptr);
    d->Update();
  };
  for (std::int32_t i = 0; i < db.GetRadialCount(); ++i)
    if (TRadial* d = db.GetRadial(i); d != nullptr && measures(d)) {
      log.RecordRadialChange(d, 1);
      unlink(d);
    }
  for (std::int32_t i = 0; i < db.GetLinearDiameterCount(); ++i)
    if (TLinearDiameter* d = db.GetLinearDiameter(i); d != nullptr && measures(d)) {
      log.RecordLinearDiameterChange(d, 1);
      unlink(d);
    }
  for (std::int32_t i = 0; i < db.GetRadialDiameterCount(); ++i)
    if (TRadialDiameter* d = db.GetRadialDiameter(i); d != nullptr && measures(d)) {
      log.RecordRadialDiameterChange(d, 1);
      unlink(d);
    }
}

}  // namespace

void TImgBrevanFrame::DetachDimensionsFromArc(const TPCBArc* arc, TCommandManger& log) {
  DetachMeasuring(*Database, arc, log);
}

void TImgBrevanFrame::DetachDimensionsFromCircle(const TPCBCircle* circle, TCommandManger& log) {
  DetachMeasuring(*Database, circle, log);
}

void TImgBrevanFrame::DetachDimensionsFromSelectedArcs(TCommandManger& log) {
  TBrevanSelection& sel = *SelectDatabase;
  for (std::int32_t i = 0; i < sel.GetArcCount(); ++i) DetachDimensionsFromArc(sel.GetArc(i), log);
  for (std::int32_t i = 0; i < sel.GetSelectedCopperArcCount(); ++i)
    DetachDimensionsFromArc(sel.GetSelectedCopperArc(i), log);
  for (std::int32_t i = 0; i < sel.GetCircleCount(); ++i) DetachDimensionsFromCircle(sel.GetCircle(i), log);
  for (std::int32_t i = 0; i < sel.GetSelectedCopperCircleCount(); ++i)
    DetachDimensionsFromCircle(sel.GetSelectedCopperCircle(i), log);
}

namespace {

// Lists the net id once; "No Net" (0) has no connections to build.
void ListPouredNetOnce(std::vector<std::int32_t>& nets, std::int32_t id) {
  if (id > 0 && std::find(nets.begin(), nets.end(), id) == nets.end()) nets.push_back(id);
}

}  // namespace

void TImgBrevanFrame::DeleteSelectedPourPieces(std::vector<std::int32_t>& nets) {
  TBrevanSelection& sel = *SelectDatabase;
  if (sel.GetSelectedPourPieceCount() == 0) return;
  // Each pour's pieces are recorded once, before its first piece goes: the
  // flags go first, so that an undo brings back no piece marked selected.
  std::vector<TSmartCopper*> recorded;
  for (std::int32_t i = 0; i < sel.GetSelectedPourPieceCount(); ++i) sel.GetSelectedPourPiece(i)->SetSelected(0);
  for (std::int32_t i = sel.GetSelectedPourPieceCount() - 1; i >= 0; --i) {
    TSmallCopper* piece = sel.GetSelectedPourPiece(i);
    sel.DeleteSelectedPourPiece(i);
    TSmartCopper* pour = Database->GetSmartCopperSystem().FindSmartCopperById(piece->GetOwnerId());
    if (pour == nullptr) continue;
    if (std::find(recorded.begin(), recorded.end(), pour) == recorded.end()) {
      recorded.push_back(pour);
      ListPouredNetOnce(nets, pour->GetNetId());
      PendingLog->RecordPourFill(pour, 1);
    }
    pour->DeleteSmallCopper(piece->GetOutlineNumber());
  }
}

void TImgBrevanFrame::DeleteSelectedPours(std::vector<std::int32_t>& nets) {
  TBrevanSelection& sel = *SelectDatabase;
  for (std::int32_t i = sel.GetSelectedPourOutlineCount() - 1; i >= 0; --i) {
    TPCBBoardOutLine* outline = sel.GetSelectedPourOutline(i);
    sel.DeleteSelectedPourOutline(i);
    outline->SetSelected(0);
    // Waits for a background fill of that pour first.
    std::int32_t place = -1;
    std::unique_ptr<TSmartCopper> pour = TakeSmartCopper(outline->GetOwnerId(), place);
    if (pour == nullptr) continue;
    ListPouredNetOnce(nets, pour->GetNetId());
    pour->SetSelected(0);
    PendingLog->RecordPourDeleted(std::move(pour), place, 1);
  }
}

void TImgBrevanFrame::DeleteSelectedSplitPlanes() {
  TBrevanSelection& sel = *SelectDatabase;
  if (sel.GetSelectedSplitPlaneCount() == 0) return;
  for (std::int32_t i = sel.GetSelectedSplitPlaneCount() - 1; i >= 0; --i) {
    TPCBSplitMixPlane* plane = sel.GetSelectedSplitPlane(i);
    sel.DeleteSelectedSplitPlane(i);
    plane->SetSelected(0);
    Database->GetSplitMixPlaneSystem().DeletePlane(plane->GetOutlineNumber());
  }
  RefreshLayerDisplay();
}

void TImgBrevanFrame::DeleteSelectedBoardOutline() {
  TBoardSystem& selected = SelectDatabase->GetBoardSystem();
  TBoardSystem& live = Database->GetBoardSystem();
  for (std::int32_t i = selected.GetOutLineCutCount() - 1; i >= 0; --i) {
    const std::int32_t number = selected.GetOutLineCut(i)->GetOutlineNumber();
    selected.RemoveCutAt(i);  // a reference: the board owns the cut
    live.DeleteCut(number);
  }
  if (selected.GetBoardOutLine()->GetLineCount() > 0) {
    selected.GetBoardOutLine()->ClearLines();
    live.GetBoardOutLine()->ClearAndFree();
  }
}

void TImgBrevanFrame::DeleteSelectedComponents() {
  TBrevanSelection& sel = *SelectDatabase;
  if (sel.GetSelectedComponentCount() == 0) return;
  TPCBComponentClass* all = Database->GetComponentSystem().FindClassByID(0);
  for (std::int32_t i = sel.GetSelectedComponentCount() - 1; i >= 0; --i) {
    TPCBComponent* component = sel.GetSelectedComponent(i);
    sel.DeleteSelectedComponent(i);
    if (all == nullptr || all->FindComponentByID(component->GetID()) != component) continue;
    RemoveComponentPadsFromNets(component);
    PendingLog->RecordComponentDeleted(component, 1);
    TR_Command* recorded = PendingLog->GetCommand(PendingLog->GetCommandCount() - 1);
    EcoLog->WriteComponentDeleted(component->GetDesignator().GetText(), component->GetComment().GetText(),
                                  component->GetFootprintName());
    RemoveViolationsOf(component);
    // Undo puts the component back where it stood in the classes it leaves here.
    std::vector<std::int32_t> places = Database->DeleteComponentById(component->GetID());
    if (recorded != nullptr) recorded->SetComponentClassIDs(std::move(places));
  }
}

void TImgBrevanFrame::RemoveComponentPadsFromNets(TPCBComponent* component) {
  if (component == nullptr) return;
  for (std::int32_t p = component->GetPadCount() - 1; p >= 0; --p) {
    TElecPad* pad = component->GetPad(p);
    RemoveViolationsOf(pad);
    RemovePadFromNet(pad, 0);
  }
}

void TImgBrevanFrame::DeleteSelectedFreePads() {
  TBrevanSelection& sel = *SelectDatabase;
  TPCBComponentClass* all = Database->GetComponentSystem().FindClassByID(0);
  TPCBComponent* holder = all != nullptr ? all->FindComponentByID(0) : nullptr;
  if (sel.GetSelectedPadCount() == 0 || holder == nullptr) return;
  for (std::int32_t i = sel.GetSelectedPadCount() - 1; i >= 0; --i) {
    TElecPad* pad = sel.GetSelectedPad(i);
    if (pad->GetComponentID() != 0) continue;
    sel.DeleteSelectedPad(i);
    if (holder->FindPadByID(pad->GetPadID()) != pad) continue;
    RemoveViolationsOf(pad);
    RemovePadFromNet(pad, 0);
    PendingLog->RecordFreePadDeleted(pad, 1);
    Database->DeleteFreePad(pad->GetPadID());
  }
}

void TImgBrevanFrame::RemovePadFromNet(TElecPad* pad, std::int32_t formerNetId) {
  if (pad == nullptr) return;
  TNetClass* all = Database->GetNetSystem().AllNets();
  TSingleNet* net = all != nullptr ? all->FindNetByID(pad->GetNetID()) : nullptr;
  TSingleNet* noNet = all != nullptr ? all->FindNetByID(0) : nullptr;
  if (net == nullptr) return;
  if (net->GetNetID() == 0) {
    RecordPadNet(pad, formerNetId);
    net->RemovePad(pad);
    return;
  }
  DetachPadConnections(pad, net);
  RecordPadNet(pad, formerNetId);
  net->RemovePad(pad);
  if (noNet != nullptr) noNet->AddPad(pad);
  const std::int32_t tracks = net->GetTrackCount();
  if (tracks == 1 && net->GetTrack(0)->GetEndPad() == nullptr) {
    DissolveOneTrackNet(net, noNet);
  } else if (tracks == 0) {
    DissolveEmptyNet(net, noNet);
    all->DeleteNetByID(net->GetNetID());
  }
}

}  // namespace board
