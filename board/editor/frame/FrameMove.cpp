// Moving, turning and flipping the selection: preparing the selection so that
// it holds what moves, the one commit that asks the online check and records
// the change as one undo group (or puts everything back), and the popup, spin
// and cancel steps that lead to it.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/DimensionSystem.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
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
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackGeometry.h"
#include "board/model/tracks/TrackRecord.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The status bar's word on a move the online check refused.
std::string RefusedEditNotice(TEditRefusal refusal, std::uint8_t mode) {
  std::string why;
  switch (refusal) {
    case TEditRefusal::OutsideBoard: why = "part of it would lie outside the board outline"; break;
    case TEditRefusal::Clearance: why = "it would break a clearance rule"; break;
    case TEditRefusal::Commit: why = "its connections could not be kept"; break;
    case TEditRefusal::None: why = "the online check did not keep it"; break;
  }
  const std::string setting = mode == kOnlinePrevent ? " (OnLine DRC: Prevent Errors)" : "";
  return "Move refused: " + why + setting;
}

constexpr std::string_view kLockedQuestion = "This selection contains locked primitives. Continue?";

bool OnCopper(std::int32_t layer) { return layer >= 1 && layer <= 48; }

std::uint64_t TrackKey(std::int32_t netId, std::int32_t trackId) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(netId)) << 32) | static_cast<std::uint32_t>(trackId);
}

// Which of its own start and end points each track the move carried took
// along, by net and track: a track moved whole its ends not held in place, a
// net moved whole every end. Read before the checker, which sets the held
// flags again for the tracks it repairs.
using TMovedEnds = std::unordered_map<std::uint64_t, std::pair<bool, bool>>;

TMovedEnds MovedTrackEnds(const TBrevanSelection& s) {
  TMovedEnds moved;
  for (std::int32_t i = 0; i < s.GetSelectedTrackCount(); ++i) {
    const TTrack* t = s.GetSelectedTrack(i);
    moved[TrackKey(t->GetNetID(), t->GetTrackID())] = {t->GetStartHeld() == 0, t->GetEndHeld() == 0};
  }
  for (std::int32_t i = 0; i < s.GetSelectedNetCount(); ++i) {
    const TSingleNet* net = s.GetSelectedNet(i);
    for (std::int32_t k = 0; k < net->GetTrackCount(); ++k)
      moved[TrackKey(net->GetNetID(), net->GetTrack(k)->GetTrackID())] = {true, true};
  }
  return moved;
}

// The track ends the checker recorded before changing them stood where the
// move had put them; Undo takes the move back before it puts them back, so
// the ends that went with the move go back as Undo takes a moved track back:
// turned back about the move's centre, then back by its offset.
void MoveRecordedEndsBack(const TCommandManger& pending, const TMovedEnds& moved, std::int32_t dx, std::int32_t dy,
                          std::int32_t angle, TPoint centre) {
  const TTurn turnBack(360.0 - angle / 10000.0);
  for (std::int32_t i = 0; i < pending.GetCommandCount(); ++i) {
    TR_Command* c = pending.GetCommand(i);
    TTrackStartAndEndInfo* ends = c != nullptr && c->GetOperationCode() == 51 ? c->GetTrackEnds() : nullptr;
    if (ends == nullptr) continue;
    const auto it = moved.find(TrackKey(ends->GetNetID(), ends->GetTrackID()));
    if (it == moved.end()) continue;
    const auto back = [&](TPoint p) {
      if (angle != 0) p = turnBack.Apply(p, centre.X, centre.Y);
      return TPoint{p.X - dx, p.Y - dy};
    };
    if (it->second.first) ends->SetStartPoint(back(ends->GetStartPoint()));
    if (it->second.second) ends->SetEndPoint(back(ends->GetEndPoint()));
  }
}

// The ends the move's check held on the tracks it carried are its own working
// marks: the record of a moved track has read them, and a later move of the
// track would leave those ends behind. Let go once the move is recorded, the
// tracks keep none, as on a board just opened, and Undo finds none to keep.
void ReleaseHeldEnds(const TBrevanSelection& s) {
  for (std::int32_t i = 0; i < s.GetSelectedTrackCount(); ++i) {
    s.GetSelectedTrack(i)->SetStartHeld(0);
    s.GetSelectedTrack(i)->SetEndHeld(0);
  }
}

// The designator and comment texts the move's pruning took out of the held
// lists (those reading as a moved component's, its own among them) are still
// marked selected, and letting go of the held objects does not reach them: a
// move that lets go of its selection lets go of every component text.
void UnselectComponentTexts(const TBrevanDatabase& db) {
  const TPCBComponentClass* all = db.GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; all != nullptr && i < all->GetComponentCount(); ++i) {
    TPCBComponent* c = all->GetComponent(i);
    c->GetDesignator().SetSelected(0);
    c->GetComment().SetSelected(0);
  }
}

// The first point of a track: its first segment's start, else its first via,
// else its first flying line's start.
bool FirstTrackPoint(const TTrack* track, TPoint& p) {
  if (track == nullptr) return false;
  if (track->GetSegCount() > 0) p = track->GetSeg(0)->GetStartPoint();
  else if (track->GetViaCount() > 0) p = track->GetVia(0)->GetPosition();
  else if (track->GetFlyCount() > 0) p = track->GetFly(0)->GetStartPoint();
  else return false;
  return true;
}

bool FirstElementStart(const TPCBBoardOutLine* outline, TPoint& p) {
  if (outline == nullptr || outline->GetLineCount() == 0) return false;
  p = outline->GetLine(0)->GetStartPoint();
  return true;
}

// The id of the component whose designator (flag 1) or comment the text is;
// 0 when none owns it.
std::int32_t OwnerOfText(const TBrevanDatabase& db, const TPCBText* text, std::uint8_t designator) {
  const TPCBComponentClass* all = db.GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; all != nullptr && i < all->GetComponentCount(); ++i) {
    const TPCBComponent* c = all->GetComponent(i);
    if ((designator == 1 ? &c->GetDesignator() : &c->GetComment()) == text) return c->GetID();
  }
  return 0;
}

}  // namespace

// ---- preparing the selection ----

bool TImgBrevanFrame::IsTextOfSelectedComponent(const TPCBText* text, std::uint8_t designator) const {
  if (text == nullptr) return false;
  const TBrevanSelection& s = *SelectDatabase;
  for (std::int32_t i = 0; i < s.GetSelectedComponentCount(); ++i) {
    const TPCBComponent* c = s.GetSelectedComponent(i);
    const TPCBText& own = designator == 1 ? c->GetDesignator() : c->GetComment();
    if (platform::SameText(own.GetText(), text->GetText())) return true;
  }
  return false;
}

void TImgBrevanFrame::ReduceSelectionForMove() {
  TBrevanSelection& s = *SelectDatabase;
  std::unordered_set<std::int32_t> components;
  for (std::int32_t i = 0; i < s.GetSelectedComponentCount(); ++i) components.insert(s.GetSelectedComponent(i)->GetID());
  // Only free pads move on their own; a component's pads move with it. The
  // pads and texts of a selected component leave the set without their
  // selected flags (the component draws them selected while it is): nothing
  // that deselects the set (Escape, a fresh pick) would find them again, and
  // they would stay drawn selected.
  for (std::int32_t i = s.GetSelectedPadCount() - 1; i >= 0; --i) {
    TElecPad* pad = s.GetSelectedPad(i);
    if (pad->GetComponentID() == 0) continue;
    if (components.count(pad->GetComponentID()) != 0) pad->SetSelected(0);
    s.DeleteSelectedPad(i);
  }
  for (std::int32_t i = s.GetSelectedDesignatorCount() - 1; i >= 0; --i)
    if (IsTextOfSelectedComponent(s.GetSelectedDesignator(i), 1)) {
      s.GetSelectedDesignator(i)->SetSelected(0);
      s.DeleteSelectedDesignator(i);
    }
  for (std::int32_t i = s.GetSelectedCommentCount() - 1; i >= 0; --i)
    if (IsTextOfSelectedComponent(s.GetSelectedComment(i), 0)) {
      s.GetSelectedComment(i)->SetSelected(0);
      s.DeleteSelectedComment(i);
    }
  // Figures and tracks of a selected net, figures of a selected track.
  std::unordered_set<std::int32_t> nets;
  for (std::int32_t i = 0; i < s.GetSelectedNetCount(); ++i)
    if (s.GetSelectedNet(i)->GetNetID() != 0) nets.insert(s.GetSelectedNet(i)->GetNetID());
  std::unordered_set<std::uint64_t> tracks;
  for (std::int32_t i = s.GetSelectedTrackCount() - 1; i >= 0; --i) {
    const TTrack* t = s.GetSelectedTrack(i);
    if (nets.count(t->GetNetID()) != 0) s.DeleteSelectedTrack(i);
    else if (t->GetNetID() != 0) tracks.insert(TrackKey(t->GetNetID(), t->GetTrackID()));
  }
  auto carried = [&](std::int32_t netId, std::int32_t trackId) {
    return netId != 0 && (nets.count(netId) != 0 || tracks.count(TrackKey(netId, trackId)) != 0);
  };
  for (std::int32_t i = s.GetSelectedTrackSegCount() - 1; i >= 0; --i) {
    const TTrackSeg* f = s.GetSelectedTrackSeg(i);
    if (carried(f->GetNetID(), f->GetTrackID())) s.DeleteSelectedTrackSeg(i);
  }
  for (std::int32_t i = s.GetSelectedViaCount() - 1; i >= 0; --i) {
    const TElecVia* f = s.GetSelectedVia(i);
    if (carried(f->GetNetID(), f->GetTrackID())) s.DeleteSelectedVia(i);
  }
}

void TImgBrevanFrame::PromoteWholeTracks() {
  TBrevanSelection& s = *SelectDatabase;
  std::vector<TTrack*> whole;
  std::unordered_set<std::uint64_t> seen;
  auto note = [&](std::int32_t netId, std::int32_t trackId, TTrack* track) {
    if (track == nullptr || netId == 0 || !seen.insert(TrackKey(netId, trackId)).second) return;
    if (track->IsAllSelected()) whole.push_back(track);
  };
  for (std::int32_t i = 0; i < s.GetSelectedTrackSegCount(); ++i) {
    TTrackSeg* f = s.GetSelectedTrackSeg(i);
    note(f->GetNetID(), f->GetTrackID(), FindTrackOfFigure(f));
  }
  for (std::int32_t i = 0; i < s.GetSelectedViaCount(); ++i) {
    TElecVia* f = s.GetSelectedVia(i);
    note(f->GetNetID(), f->GetTrackID(), FindTrackOfFigure(f));
  }
  for (std::int32_t i = 0; i < s.GetSelectedSigFlyCount(); ++i) {
    TSigFly* f = s.GetSelectedSigFly(i);
    note(f->GetNetID(), f->GetTrackID(), FindTrackOfFigure(f));
  }
  std::unordered_set<std::uint64_t> promoted;
  for (TTrack* t : whole) promoted.insert(TrackKey(t->GetNetID(), t->GetTrackID()));
  auto gone = [&](std::int32_t netId, std::int32_t trackId) { return promoted.count(TrackKey(netId, trackId)) != 0; };
  // Figures of promoted tracks leave their lists; segments and flying lines
  // of no net are dropped, vias of no net stay.
  for (std::int32_t i = s.GetSelectedTrackSegCount() - 1; i >= 0; --i) {
    const TTrackSeg* f = s.GetSelectedTrackSeg(i);
    if (f->GetNetID() == 0 || gone(f->GetNetID(), f->GetTrackID())) s.DeleteSelectedTrackSeg(i);
  }
  for (std::int32_t i = s.GetSelectedViaCount() - 1; i >= 0; --i) {
    const TElecVia* f = s.GetSelectedVia(i);
    if (f->GetNetID() != 0 && gone(f->GetNetID(), f->GetTrackID())) s.DeleteSelectedVia(i);
  }
  for (std::int32_t i = s.GetSelectedSigFlyCount() - 1; i >= 0; --i) {
    const TSigFly* f = s.GetSelectedSigFly(i);
    if (f->GetNetID() == 0 || gone(f->GetNetID(), f->GetTrackID())) s.DeleteSelectedSigFly(i);
  }
  for (TTrack* t : whole) {
    t->SetSelected(1);
    s.AddSelectedTrack(t);
  }
}

bool TImgBrevanFrame::SelectionCanMove() {
  const TBrevanSelection& s = *SelectDatabase;
  for (std::int32_t i = 0; i < s.GetSelectedPadCount(); ++i)
    if (s.GetSelectedPad(i)->GetComponentID() == 0) return true;
  return s.GetObjectCount() > s.GetSelectedPadCount() + s.GetSelectedSigFlyCount();
}

bool TImgBrevanFrame::PrepareSelectionForMove() {
  CarriedConnections.clear();
  ReduceSelectionForMove();
  SelectMovingFlyLines();
  PromoteWholeTracks();
  PromoteWholeNets();
  SettleTracksAndNets();
  PromotePourPiecesToPours();
  return SelectionCanMove();
}

// ---- the popup's questions and points ----

bool TImgBrevanFrame::ConfirmLockedSelection() {
  if (!SelectionHasLocked()) return true;
  return platform::ShowMessageBox(kLockedQuestion, "", platform::MsgIcon::Warning, platform::MsgButtons::YesNo) ==
         platform::MsgResult::Yes;
}

TPoint TImgBrevanFrame::GetSelectionReferencePoint() const {
  const TBrevanSelection& s = *SelectDatabase;
  TPoint p{0, 0};
  bool found = false;
  auto take = [&](TPoint q) {
    if (!found) p = q;
    found = true;
  };
  if (s.GetSelectedComponentCount() > 0) take(s.GetSelectedComponent(0)->GetPosition());
  if (s.GetSelectedPadCount() > 0) take(s.GetSelectedPad(0)->GetPosition());
  if (s.GetSelectedDesignatorCount() > 0) take(s.GetSelectedDesignator(0)->GetLocation());
  if (s.GetSelectedCommentCount() > 0) take(s.GetSelectedComment(0)->GetLocation());
  TPoint q{0, 0};
  if (s.GetSelectedNetCount() > 0 && s.GetSelectedNet(0)->GetTrackCount() > 0 &&
      FirstTrackPoint(s.GetSelectedNet(0)->GetTrack(0), q))
    take(q);
  if (s.GetSelectedTrackCount() > 0 && FirstTrackPoint(s.GetSelectedTrack(0), q)) take(q);
  if (s.GetSelectedTrackSegCount() > 0) take(s.GetSelectedTrackSeg(0)->GetStartPoint());
  if (s.GetSelectedViaCount() > 0) take(s.GetSelectedVia(0)->GetPosition());
  // An outline's first point leads only a block without the objects above: a
  // block turned where it lies turns about it, and the board's outline or a
  // pour's reaches far beyond the parts the block holds.
  TBoardSystem& board = s.GetBoardSystem();
  if (FirstElementStart(board.GetBoardOutLine(), q)) take(q);
  if (board.GetOutLineCutCount() > 0 && FirstElementStart(board.GetOutLineCut(0), q)) take(q);
  if (s.GetSelectedPourOutlineCount() > 0 && FirstElementStart(s.GetSelectedPourOutline(0), q)) take(q);
  if (s.GetSelectedSplitPlaneCount() > 0 && FirstElementStart(s.GetSelectedSplitPlane(0), q)) take(q);
  if (s.GetLineCount() > 0) take(s.GetLine(0)->GetStartPoint());
  if (s.GetTextCount() > 0) take(s.GetText(0)->GetLocation());
  if (s.GetCircleCount() > 0) take(s.GetCircle(0)->GetCenter());
  if (s.GetPolygonCount() > 0 && s.GetPolygon(0)->GetPointCount() > 0) take(s.GetPolygon(0)->GetPoints().front());
  if (s.GetArcCount() > 0) take(s.GetArc(0)->GetCenter());
  if (s.GetRectangleCount() > 0) take(s.GetRectangle(0)->GetCorner1());
  // Dimensions alone: a point of the first that moves and turns with it (without
  // one a move of them had no offset and was not recorded).
  const auto& dimensions = s.GetDimensionSystem();
  if (dimensions.GetDimensionCount() > 0) take(dimensions.GetDimension(0)->GetStart());
  if (s.GetLinearCount() > 0) take(s.GetLinear(0)->GetLocation());
  if (s.GetCoordinateCount() > 0) take(s.GetCoordinate(0)->GetLocation());
  if (s.GetAngularCount() > 0) take(s.GetAngular(0)->GetLocation());
  if (s.GetLinearDiameterCount() > 0) take(s.GetLinearDiameter(0)->GetLocation());
  if (s.GetCenterCount() > 0) take(s.GetCenter(0)->GetCenter());
  if (s.GetDatumCount() > 0) take(s.GetDatum(0)->GetBase());
  if (s.GetRadialCount() > 0) take(s.GetRadial(0)->GetRimPoint());
  if (s.GetRadialDiameterCount() > 0) take(s.GetRadialDiameter(0)->GetRimPoint());
  if (s.GetLeaderCount() > 0 && s.GetLeader(0)->GetPointCount() > 0) take(s.GetLeader(0)->GetPoint(0));
  if (s.GetBaselineCount() > 0 && s.GetBaseline(0)->GetPointCount() > 0) take(s.GetBaseline(0)->GetPoint(0));
  return p;
}

TPoint TImgBrevanFrame::GetLiftOffset() const {
  const TPoint r = GetSelectionReferencePoint();
  return {r.X - PasteDropPoint.X, r.Y - PasteDropPoint.Y};
}

void TImgBrevanFrame::LiftSelectionAtReference() {
  const TPoint p = GetSelectionReferencePoint();
  MoveBox->Load(SelectDatabase.get());
  MoveBox->SetCentre(p);
  PasteDropPoint = p;
  CursorPoint = p;
  MoveLastPoint = p;
}

void TImgBrevanFrame::PrepareMoveCheck() {
  MoveBox->ClearFlyRecords();
  ErrorSystem->BeginMove(Database.get(), SelectDatabase.get());
  const TBrevanSelection& s = *SelectDatabase;
  const bool copper = s.GetSelectedComponentCount() > 0 || s.GetSelectedPadCount() > 0 ||
                      s.GetCopperPrimitiveCount() > 0 || s.GetSelectedCopperLineCount() > 0 ||
                      s.GetSelectedCopperArcCount() > 0 || s.GetSelectedCopperCircleCount() > 0 ||
                      s.GetSelectedCopperRectangleCount() > 0 || s.GetSelectedCopperPolygonCount() > 0;
  if (copper) ErrorSystem->CollectMoveLinks(&MoveBox->GetFlyRecords(), 1);
}

// ---- the commit ----

void TImgBrevanFrame::CommitPendingMoveRecords(TCommandManger& log, std::int32_t dx, std::int32_t dy) {
  // The picked segments the move carried, by net, track and number: the checker
  // copied those it changed where the move had put them, and Undo takes the
  // move back before it puts the copy back.
  std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> carried;
  if (dx != 0 || dy != 0)
    for (std::int32_t i = 0; i < SelectDatabase->GetSelectedTrackSegCount(); ++i) {
      const TTrackSeg* seg = SelectDatabase->GetSelectedTrackSeg(i);
      carried.emplace(seg->GetNetID(), seg->GetTrackID(), seg->GetSeqNo());
    }
  for (std::unique_ptr<TR_Command>& c : PendingLog->TakeCommands()) {
    switch (c->GetOperationCode()) {
      case 146:
        if (const TTrackSeg* seg = c->GetSeg();
            seg != nullptr && carried.contains({seg->GetNetID(), seg->GetTrackID(), seg->GetSeqNo()}))
          c->GetSeg()->MoveBy(-dx, -dy);
        break;
      case 45:
        if (c->GetSeg() != nullptr) c->GetSeg()->MoveBy(-dx, -dy);
        break;
      case 49:
        if (c->GetVia() != nullptr) c->GetVia()->MoveBy(-dx, -dy);
        break;
      case 43: case 46: case 47: case 50: case 51: case 52: case 53: case 71: case 144: case 145:
        break;
      default: continue;  // not kept by a move's commit
    }
    log.AppendCommand(std::move(c));
  }
  PendingLog->Clear();
}

void TImgBrevanFrame::RecordMovedObjects(TBrevanSelection& s, TCommandManger& log, std::uint8_t flip,
                                         std::uint8_t ownCentre, std::int32_t angle, TPoint c, std::int32_t dy,
                                         std::int32_t dx) {
  // A moved segment, via or flying line that is the first or last figure of its
  // track carries the track's end with it, as Redo of its record does.
  const auto carryEnds = [this](const TBaseAloneRuteFig& figure, TPoint first, TPoint last) {
    const TSingleNet* net = Database->FindNetById(figure.GetNetID());
    if (TTrack* t = net != nullptr ? net->FindTrackByID(figure.GetTrackID()) : nullptr)
      t->FollowFigureEnds(figure.GetSeqNo(), first, last);
  };
  // Route objects.
  for (std::int32_t i = 0; i < s.GetSelectedTrackSegCount(); ++i) {
    const TTrackSeg* seg = s.GetSelectedTrackSeg(i);
    log.RecordSegMove(seg, dx, dy, c.X, c.Y, angle, 1);
    carryEnds(*seg, seg->GetStartPoint(), seg->GetEndPoint());
  }
  for (std::int32_t i = 0; i < s.GetSelectedTrackCount(); ++i)
    log.RecordTrackMove(s.GetSelectedTrack(i), dx, dy, c.X, c.Y, angle, 1);
  for (std::int32_t i = 0; i < s.GetSelectedNetCount(); ++i)
    log.RecordNetMove(s.GetSelectedNet(i), dx, dy, c.X, c.Y, angle, 1);
  for (std::int32_t i = 0; i < s.GetSelectedComponentCount(); ++i) {
    const TPCBComponent* comp = s.GetSelectedComponent(i);
    if (flip == 1) {
      log.RecordComponentFlip(comp, 1);
    } else {
      const TPoint own = ownCentre == 1 ? comp->GetPosition() : c;
      log.RecordComponentMove(comp, dx, dy, own.X, own.Y, angle, 1);
    }
  }
  for (std::int32_t i = 0; i < s.GetSelectedDesignatorCount(); ++i) {
    const TPCBText* t = s.GetSelectedDesignator(i);
    log.RecordDesignatorMove(t, OwnerOfText(*Database, t, 1), dx, dy, c.X, c.Y, angle, 1);
  }
  for (std::int32_t i = 0; i < s.GetSelectedCommentCount(); ++i) {
    const TPCBText* t = s.GetSelectedComment(i);
    log.RecordCommentMove(t, OwnerOfText(*Database, t, 0), dx, dy, c.X, c.Y, angle, 1);
  }
  for (std::int32_t i = 0; i < s.GetSelectedViaCount(); ++i) {
    const TElecVia* via = s.GetSelectedVia(i);
    log.RecordViaMove(via, dx, dy, c.X, c.Y, angle, 1);
    carryEnds(*via, via->GetPosition(), via->GetPosition());
  }
  for (std::int32_t i = 0; i < s.GetSelectedSigFlyCount(); ++i) {
    const TSigFly* fly = s.GetSelectedSigFly(i);
    log.RecordFlyMove(fly, dx, dy, c.X, c.Y, angle, 1);
    carryEnds(*fly, fly->GetStartPoint(), fly->GetEndPoint());
  }
  for (std::int32_t i = 0; i < s.GetSelectedPadCount(); ++i)
    log.RecordComponentPadMove(s.GetSelectedPad(i), dx, dy, c.X, c.Y, angle, 1);
  // Free primitives: on a copper layer they belong to their net.
#define BOARD_MOVE_RECORD_PRIMITIVE(Word)                                             \
  for (std::int32_t i = 0; i < s.Get##Word##Count(); ++i) {                            \
    const auto* o = s.Get##Word(i);                                                    \
    if (OnCopper(o->GetLayer())) log.RecordNet##Word##Move(o, dx, dy, c.X, c.Y, angle, 1); \
    else log.Record##Word##Move(o, dx, dy, c.X, c.Y, angle, 1);                        \
  }
  BOARD_MOVE_RECORD_PRIMITIVE(Line)
  BOARD_MOVE_RECORD_PRIMITIVE(Arc)
  BOARD_MOVE_RECORD_PRIMITIVE(Circle)
  BOARD_MOVE_RECORD_PRIMITIVE(Rectangle)
  BOARD_MOVE_RECORD_PRIMITIVE(Polygon)
#undef BOARD_MOVE_RECORD_PRIMITIVE
  for (std::int32_t i = 0; i < s.GetTextCount(); ++i) log.RecordTextMove(s.GetText(i), 0, dx, dy, c.X, c.Y, angle, 1);
  // Dimensions, one code per kind.
#define BOARD_MOVE_RECORD_DIMENSION(Word)                        \
  for (std::int32_t i = 0; i < s.Get##Word##Count(); ++i)        \
    log.Record##Word##Move(s.Get##Word(i), dx, dy, c.X, c.Y, angle, 1);
  BOARD_MOVE_RECORD_DIMENSION(Linear)
  BOARD_MOVE_RECORD_DIMENSION(Angular)
  BOARD_MOVE_RECORD_DIMENSION(Radial)
  BOARD_MOVE_RECORD_DIMENSION(Leader)
  BOARD_MOVE_RECORD_DIMENSION(Datum)
  BOARD_MOVE_RECORD_DIMENSION(Baseline)
  BOARD_MOVE_RECORD_DIMENSION(Center)
  BOARD_MOVE_RECORD_DIMENSION(LinearDiameter)
  BOARD_MOVE_RECORD_DIMENSION(RadialDiameter)
  BOARD_MOVE_RECORD_DIMENSION(Coordinate)
#undef BOARD_MOVE_RECORD_DIMENSION
  for (std::int32_t i = 0; i < s.GetDimensionSystem().GetDimensionCount(); ++i)
    log.RecordDimensionMove(s.GetDimension(i), dx, dy, c.X, c.Y, angle, 1);
  // Outlines.
  TBoardSystem& board = s.GetBoardSystem();
  if (board.GetBoardOutLine()->GetLineCount() > 0) log.RecordBoardOutlineMove(dx, dy, c.X, c.Y, angle, 1);
  for (std::int32_t i = 0; i < board.GetOutLineCutCount(); ++i)
    log.RecordOutlineCutMove(board.GetOutLineCut(i), dx, dy, c.X, c.Y, angle, 1);
  for (std::int32_t i = 0; i < s.GetSelectedSplitPlaneCount(); ++i)
    log.RecordSplitPlaneMove(s.GetSelectedSplitPlane(i), dx, dy, c.X, c.Y, angle, 1);
  for (std::int32_t i = 0; i < s.GetSelectedPourOutlineCount(); ++i)
    log.RecordPourOutlineMove(s.GetSelectedPourOutline(i), dx, dy, c.X, c.Y, angle, 1);
}

void TImgBrevanFrame::CommitSelectionMove(TBrevanSelection& set, std::uint8_t keepSelected, std::uint8_t flip,
                                          std::uint8_t ownCentre, std::int32_t angle, TPoint centre,
                                          std::int32_t dy, std::int32_t dx) {
  if (dx == 0 && dy == 0 && angle == 0 && flip != 1) {
    if (EditTool != MoveSelection && EditTool != SpinSelection) MoveBox->RestoreNetFlyLines();
    SelectionMoved = 0;
    SelectionLifted = 0;
    return;
  }
  if (set.GetObjectCount() == 0) return;
  // A pour still filling on the worker is taken over before the move is
  // recorded: the moved pours are then asked about and poured again, and the
  // records of the pours queued behind it join the action they belong to.
  if (set.GetSelectedPourOutlineCount() > 0) CompleteBackgroundRepour();
  MoveBox->EraseFlyLines();
  const std::uint8_t mode = PCBiniData != nullptr ? PCBiniData->GetOnlineDRCMode() : kOnlineOff;
  const std::uint8_t stretch = PCBiniData != nullptr ? PCBiniData->GetStretchTraces() : 0;
  const TMovedEnds movedEnds = MovedTrackEnds(set);
  const std::int32_t kept =
      ErrorSystem->CheckEdit(Database.get(), &set, PendingLog.get(), &MoveBox->GetFlyRecords(), mode, stretch);
  if (kept == 1) {
    // The checker's edits first, then the moved objects, as one group. The
    // group's size is the number of commands it holds, so that Undo takes back
    // exactly this commit.
    if (flip != 1) MoveRecordedEndsBack(*PendingLog, movedEnds, dx, dy, angle, centre);
    TCommandManger group;
    CommitPendingMoveRecords(group, dx, dy);
    RecordMovedObjects(set, group, flip, ownCentre, angle, centre, dy, dx);
    ReleaseHeldEnds(set);
    CommitMoveGroup(group);
    Database->SetModified(1);
    if (SelectDatabase->GetSelectedPourOutlineCount() > 0 && !RepourBusy()) {
      MovedPourLog = UndoLog->GetGeneration();
      AskRepourMovedPours();
      SetCanvasCursor(kCursorArrow);
    }
    RebuildSplitPlaneNets();
    if (keepSelected == 0) {
      UnselectComponentTexts(*Database);
      set.SetSelectionState(0, nullptr);
      set.ClearLists(0);
    }
  } else {
    // Refused: the selection goes back where it was and stays picked, and the
    // status bar says why.
    PressNotice = RefusedEditNotice(ErrorSystem->GetLastRefusal(), mode);
    if (!HandlingPress) UpdateHoverText();
    PendingLog->Clear();
    if (flip == 1) {
      ToggleSelectedComponentSides();
    } else {
      if (SpinAngle != 0.0) set.RotateSelection(centre, 360.0 - SpinAngle, ownCentre);
      set.MoveSelection(-dx, -dy, 1, 1);
    }
  }
  // Kept or refused, the move is over: a move tool that ends with its commit
  // ends here, so that the next press lifts the selection from the point
  // pressed on rather than from its reference point.
  SpinAngle = 0.0;
  if (Cursor) Cursor->Erase();
  if (EndEditToolAfterCommit == 1) {
    EditTool = EditNone;
    MoveStarted = 0;
  }
  SelectionMoved = 0;
  if (DocumentReady == 1) RedrawBoard(1);
}

bool TImgBrevanFrame::RecordSelectionMove(std::uint8_t keepSelected) {
  const TPoint offset = GetLiftOffset();
  if (offset.X == 0 && offset.Y == 0 && SpinAngle == 0.0) return false;
  TPoint centre{0, 0};
  std::int32_t angle = 0;
  if (SpinAngle != 0.0) {
    centre = GetSelectionReferencePoint();
    double a = SpinAngle;
    if (a >= 360.0) a -= 360.0;
    angle = static_cast<std::int32_t>(std::lround(a * 10000.0));
  }
  // The commit draws the board again at its end unless it had nothing to do.
  const bool drawn =
      DocumentReady == 1 && SelectDatabase->GetObjectCount() > 0 && (offset.X != 0 || offset.Y != 0 || angle != 0);
  CommitSelectionMove(*SelectDatabase, keepSelected, 0, 0, angle, centre, offset.Y, offset.X);
  SpinAngle = 0.0;
  return drawn;
}

// ---- flips and spins ----

void TImgBrevanFrame::ToggleSelectedComponentSides() {
  TBrevanSelection& s = *SelectDatabase;
  for (std::int32_t i = 0; i < s.GetSelectedComponentCount(); ++i) {
    TPCBComponent* c = s.GetSelectedComponent(i);
    // The texts read the other way round on the other side.
    c->SetSide(c->GetSide() == 0 ? 1 : 0);
    c->GetDesignator().SetMirror(c->GetDesignator().GetMirror() == 0 ? 1 : 0);
    c->GetComment().SetMirror(c->GetComment().GetMirror() == 0 ? 1 : 0);
    c->UpdateOutlines();
  }
}

void TImgBrevanFrame::FlipSelectedComponents() {
  if (!ConfirmLockedSelection()) return;
  EraseSelectionImage(0);
  PrepareMoveCheck();
  ToggleSelectedComponentSides();
  if (Cursor) Cursor->Erase();
  CommitSelectionMove(*SelectDatabase, 0, 1, 0, 0, {0, 0}, 0, 0);
}

void TImgBrevanFrame::FlipSide1Click() {
  FlipSelectedComponents();
  RemovePopupShortcuts();
}

void TImgBrevanFrame::SpinSelectionStep(std::uint8_t turnSelection) {
  if (SelectDatabase->GetObjectCount() == 0 || !ConfirmLockedSelection()) return;
  const double step = (PCBiniData != nullptr ? PCBiniData->GetRotationStep() : 900000) / 10000.0;
  SpinAngle += step;
  if (SpinAngle >= 360.0) SpinAngle -= 360.0;
  Database->SetModified(1);
  if (turnSelection == 1) SelectDatabase->RotateSelection(GetSelectionReferencePoint(), step, 0);
  if (MoveBox->GetActive() != 0) MoveBox->RotateBy(step);
}

void TImgBrevanFrame::StartSpin() {
  if (DocumentReady != 1) return;
  TBrevanSelection& s = *SelectDatabase;
  const std::int32_t count = s.GetObjectCount();
  if (count == 0) {
    // The next click picks components alone, whatever lies under them.
    EndEditToolAfterCommit = 0;
    EditTool = SpinSelection;
    HandleDragActive = 0;
    SetCanvasCursor(kCursorNone);
    Database->GetFilter().SelectNothing();
    Database->GetFilter().SetComponentEn(1);
    return;
  }
  if (count == s.GetSelectedComponentCount() && ConfirmLockedSelection()) {
    SpinLastAngle = std::round(s.GetSelectedComponent(0)->GetRotation() / 10.0) / 1000.0;
    MoveBox->RestoreNetFlyLines();
    PrepareMoveCheck();
    EraseSelectionImage(0);
    EndEditToolAfterCommit = 0;
    EditTool = SpinSelection;
    HandleDragActive = 0;
    RemovePopupShortcuts();
    return;
  }
  DropSelectionShown();
}

void TImgBrevanFrame::Spin2Click() { StartSpin(); }

void TImgBrevanFrame::SpinStep() {
  TBrevanSelection& s = *SelectDatabase;
  if (s.GetSelectedComponentCount() == 0) return;
  const TPoint o = s.GetSelectedComponent(0)->GetPosition();
  const double raw = std::atan2(static_cast<double>(CursorPoint.Y) - o.Y, static_cast<double>(CursorPoint.X) - o.X);
  double a = raw * 180.0 / M_PI;
  if (a < 0) a += 360.0;
  a = std::round(a * 1000.0) / 1000.0;
  const double d = a - SpinLastAngle;
  SpinLastAngle = a;
  if (d == 0.0) return;
  SelectionLifted = 1;
  // A spin starts from the components as they stand; later steps turn them
  // from there by the whole angle.
  if (SpinAngle == 0.0) TakeSpinStarts();
  SpinAngle += d;
  while (SpinAngle >= 360.0) SpinAngle -= 360.0;
  if (!SpinStartsHoldSelection()) {
    for (std::int32_t i = 0; i < s.GetSelectedComponentCount(); ++i) s.GetSelectedComponent(i)->Rotate(0, 0, 1, d);
  } else {
    for (const TSpinStart& start : SpinStarts) {
      TPCBComponent& c = *start.Component;
      c.SetPosition(start.Position);
      c.SetRotation(start.Rotation);
      TPCBText* texts[2] = {&c.GetDesignator(), &c.GetComment()};
      for (std::size_t k = 0; k < 2; ++k) {
        texts[k]->SetLocation(start.TextAt[k]);
        texts[k]->SetRotation(start.TextRotation[k]);
        texts[k]->SetLinkPoint(start.Position);
      }
      for (std::size_t p = 0; p < start.Pads.size(); ++p) {
        TElecPad* pad = c.GetPad(static_cast<std::int32_t>(p));
        pad->SetPosition(start.Pads[p].first);
        pad->SetRotation(start.Pads[p].second);
      }
      // The outlines laid out where the component stood, then turned with it.
      c.UpdateOutlines();
      c.Rotate(0, 0, 1, SpinAngle);
    }
  }
  MoveBox->Drop();
}

void TImgBrevanFrame::TakeSpinStarts() {
  SpinStarts.clear();
  const TBrevanSelection& s = *SelectDatabase;
  for (std::int32_t i = 0; i < s.GetSelectedComponentCount(); ++i) {
    TPCBComponent* c = s.GetSelectedComponent(i);
    TSpinStart start;
    start.Component = c;
    start.Position = c->GetPosition();
    start.Rotation = c->GetRotation();
    const TPCBText* texts[2] = {&c->GetDesignator(), &c->GetComment()};
    for (std::size_t k = 0; k < 2; ++k) {
      start.TextAt[k] = texts[k]->GetLocation();
      start.TextRotation[k] = texts[k]->GetRotation();
    }
    for (std::int32_t p = 0; p < c->GetPadCount(); ++p)
      start.Pads.emplace_back(c->GetPad(p)->GetPosition(), c->GetPad(p)->GetRotation());
    SpinStarts.push_back(std::move(start));
  }
}

bool TImgBrevanFrame::SpinStartsHoldSelection() const {
  const TBrevanSelection& s = *SelectDatabase;
  if (static_cast<std::int32_t>(SpinStarts.size()) != s.GetSelectedComponentCount()) return false;
  for (std::int32_t i = 0; i < s.GetSelectedComponentCount(); ++i) {
    const TSpinStart& start = SpinStarts[static_cast<std::size_t>(i)];
    if (start.Component != s.GetSelectedComponent(i) || s.GetSelectedComponent(i)->GetPadCount() !=
                                                           static_cast<std::int32_t>(start.Pads.size()))
      return false;
  }
  return true;
}

void TImgBrevanFrame::FinishSpin() {
  if (Cursor) Cursor->Erase();
  const auto angle = static_cast<std::int32_t>(std::lround(SpinAngle * 10000.0));
  CommitSelectionMove(*SelectDatabase, 0, 0, 1, angle, {0, 0}, 0, 0);
  SpinAngle = 0.0;
  if (EndEditToolAfterCommit == 1) {
    EndEditToolAfterCommit = 0;
    EditTool = EditNone;
    PlaceTool = 0;
  } else {
    SelectDatabase->SetSelectionState(0, nullptr);
    SelectDatabase->ClearLists(0);
  }
  SelectionLifted = 0;
}

// ---- finishing and cancelling ----

void TImgBrevanFrame::EndMoveOrSpin(std::uint8_t ownCentre) {
  if (!((EditTool == EditNone && DragMoving == 1) || EditTool == MoveSelection || EditTool == SpinSelection)) return;
  TBrevanSelection& s = *SelectDatabase;
  const TPoint d = GetLiftOffset();
  double a = SpinAngle;
  if (a >= 360.0) a -= 360.0;
  if ((d.X == 0 && d.Y == 0 && a == 0.0) || s.GetObjectCount() == 0) return;
  const TPoint c = a != 0.0 ? GetSelectionReferencePoint() : TPoint{0, 0};
  MoveBox->RestoreNetFlyLines();
  MoveBox->ClearFlyRecords();
  const bool moveComponents = EditTool == EditNone || EditTool == MoveSelection;
  for (std::int32_t i = s.GetSelectedComponentCount() - 1; i >= 0; --i) {
    TPCBComponent* comp = s.GetSelectedComponent(i);
    if (a != 0.0) comp->Rotate(c.X, c.Y, ownCentre, -a);
    if (moveComponents) comp->MoveBy(-d.X, -d.Y);
    comp->UpdateOutlines();
  }
  // Everything else turns about the common centre and moves back; the board
  // outline, cuts and dimensions only move.
  TBrevanSelection rest;
#define BOARD_COPY_HELD(Word)                                                          \
  for (std::int32_t i = 0; i < s.GetSelected##Word##Count(); ++i) rest.AddSelected##Word(s.GetSelected##Word(i));
  BOARD_COPY_HELD(Pad)
  BOARD_COPY_HELD(TrackSeg)
  BOARD_COPY_HELD(Track)
  BOARD_COPY_HELD(Net)
  BOARD_COPY_HELD(Via)
  BOARD_COPY_HELD(Designator)
  BOARD_COPY_HELD(Comment)
#undef BOARD_COPY_HELD
  for (std::int32_t i = 0; i < s.GetLineCount(); ++i) rest.AddLineRef(s.GetLine(i));
  for (std::int32_t i = 0; i < s.GetArcCount(); ++i) rest.AddArcRef(s.GetArc(i));
  for (std::int32_t i = 0; i < s.GetCircleCount(); ++i) rest.AddCircleRef(s.GetCircle(i));
  for (std::int32_t i = 0; i < s.GetRectangleCount(); ++i) rest.AddRectangleRef(s.GetRectangle(i));
  for (std::int32_t i = 0; i < s.GetPolygonCount(); ++i) rest.AddPolygonRef(s.GetPolygon(i));
  for (std::int32_t i = 0; i < s.GetTextCount(); ++i) rest.AddTextRef(s.GetText(i));
  if (a != 0.0) rest.RotateSelection(c, -a, 0);
  rest.MoveSelection(-d.X, -d.Y, 0, 1);
  rest.ClearLists(0);
  for (std::int32_t i = s.GetSelectedTrackCount() - 1; i >= 0; --i) {
    s.GetSelectedTrack(i)->SetSelected(0);
    s.DeleteSelectedTrack(i);
  }
  for (std::int32_t i = s.GetSelectedNetCount() - 1; i >= 0; --i) {
    s.GetSelectedNet(i)->SetSelected(0);
    s.DeleteSelectedNet(i);
  }
  TBoardSystem& board = s.GetBoardSystem();
  if (board.GetBoardOutLine()->GetLineCount() > 0) board.GetBoardOutLine()->MoveBy(-d.X, -d.Y);
  for (std::int32_t i = 0; i < board.GetOutLineCutCount(); ++i) board.GetOutLineCut(i)->MoveBy(-d.X, -d.Y);
  s.GetDimensionSystem().MoveBy(-d.X, -d.Y);
  SpinAngle = 0.0;
  SelectionLifted = 0;
  if (Cursor) Cursor->Erase();
  if (EndEditToolAfterCommit == 1) {
    EditTool = EditNone;
    MoveStarted = 0;
  }
  if (DocumentReady == 1) RedrawBoard(1);
}

void TImgBrevanFrame::CancelMoveSelection() {
  if (EditTool != MoveSelection) return;
  SpinAngle = 0.0;
  MoveOffset = {0, 0};
  SelectionLifted = 0;
  if (EndEditToolAfterCommit == 1) {
    EditTool = EditNone;
    MoveStarted = 0;
  }
  MoveBox->Clear();
  if (DocumentReady == 1) RedrawBoard(1);
}

void TImgBrevanFrame::DropMoveOfSelection() {
  if (EditTool != MoveSelection || SelectionLifted != 1) return;
  CancelMoveSelection();
  EditTool = EditNone;
  MoveStarted = 0;
  if (Cursor) Cursor->Erase();
  SetCanvasCursor(kCursorArrow);
  ResetFilterAll();
}

void TImgBrevanFrame::ApplyMoveBox() {
  TBrevanSelection& s = *SelectDatabase;
  if (MoveBox->GetAngle() != 0.0) {
    s.RotateSelection(PasteDropPoint, MoveBox->GetAngle(), 0);
    SelectionMoved = 1;
  }
  const TPoint c = MoveBox->GetCentre();
  if (c.X != PasteDropPoint.X || c.Y != PasteDropPoint.Y) {
    s.MoveSelection(c.X - PasteDropPoint.X, c.Y - PasteDropPoint.Y, 1, 1);
    SelectionMoved = 1;
  }
  MoveBox->Drop();
  MoveBox->Clear();
  SelectionLifted = 0;
}

void TImgBrevanFrame::MoveSelectionClick() {
  if (MoveStarted == 1) {
    ApplyMoveBox();
    PressOnSelection = 0;
    bool drawn = false;
    if (SelectionMoved == 1) {
      drawn = RecordSelectionMove(0);
      SelectionMoved = 0;
    }
    if (!drawn && DocumentReady == 1) RedrawBoard(1);
    MoveStarted = 0;
    return;
  }
  if (SelectDatabase->GetObjectCount() == 0) PickAtCursor(0, 1);
  PrepareSelectionForMove();
  if (SelectDatabase->GetObjectCount() == 0 || !ConfirmLockedSelection()) return;
  LiftSelectionAtReference();
  SelectionLifted = 1;
  MoveBox->RestoreNetFlyLines();
  DeselectLinkedDimensions();
  SelectionMoved = 1;
  MoveStarted = 1;
  PrepareMoveCheck();
  EraseSelectionImage(0);
}

// ---- popup items ----

void TImgBrevanFrame::PopupMenuMoveClick() {
  if (EditTool != EditNone || DragMoving == 1) return;
  PrepareSelectionForMove();
  if (SelectDatabase->GetObjectCount() == 0 || !ConfirmLockedSelection()) return;
  EndEditToolAfterCommit = 1;
  EditTool = MoveSelection;
  DeselectLinkedDimensions();
  LiftSelectionAtReference();
  MoveStarted = 1;
  PrepareMoveCheck();
  EraseSelectionImage(0);
  RemovePopupShortcuts();
  SelectionMoved = 1;
  SelectionLifted = 1;
}

void TImgBrevanFrame::PopupMenuDeleteClick() {
  DeleteSelection();
  RemovePopupShortcuts();
}

void TImgBrevanFrame::PopupMenuLeftClick() { AlignSelectedComponents(1); }
void TImgBrevanFrame::PopupMenuRightClick() { AlignSelectedComponents(2); }
void TImgBrevanFrame::PopupMenuTopClick() { AlignSelectedComponents(4); }
void TImgBrevanFrame::PopupMenuBottomClick() { AlignSelectedComponents(5); }

void TImgBrevanFrame::Rotate2Click() {
  if (!ConfirmLockedSelection()) return;
  TBrevanSelection& s = *SelectDatabase;
  DeselectLinkedDimensions();
  EraseSelectionImage(0);
  SelectionMoved = 1;
  const std::int32_t count = s.GetObjectCount();
  if (count > 0 && count == s.GetSelectedComponentCount()) {
    EndEditToolAfterCommit = 1;
    RotateComponentsByStep(0, 0, 0);
  } else if (count == 1) {
    if (s.GetSelectedDesignatorCount() == 1) TurnTextByStep(s.GetSelectedDesignator(0), 118);
    else if (s.GetSelectedCommentCount() == 1) RotateSelectedComment();
    else if (s.GetTextCount() == 1) TurnTextByStep(s.GetText(0), 27);
  }
  RemovePopupShortcuts();
}

}  // namespace board
