// Preparing the selection for a move: which flying lines move with the copper
// at their two ends, whole nets taken as one, tracks whose end flying line is
// held split into the figures that do move, poured pieces exchanged for their
// pour's outline, and dimensions linked to an arc or circle left behind.
//
// A flying line moves only when the things at both its ends move; everything
// here keeps the selected flags and the selection lists in step.
#include <unordered_set>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/display/FigFilter.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"

namespace board {

namespace {

bool Same(TPoint a, TPoint b) { return IsPointEquel(a.X, a.Y, b.X, b.Y) != 0; }

// A segment touches the point with either of its ends, since a flying line may meet its start or
// its end.
bool SegEndAt(const TTrackSeg* s, TPoint p) { return Same(s->GetStartPoint(), p) || Same(s->GetEndPoint(), p); }

// A connection: a track of one figure, a flying line.
bool IsConnection(const TTrack* t) { return t->GetFigCount() == 1 && t->GetFlyCount() == 1; }

// The selected flag of the figure with sequence number n: the segment, else the via.
std::uint8_t FigureSelected(const TTrack* t, std::int32_t n) {
  if (const TTrackSeg* s = t->FindSegBySeqNo(n)) return s->GetSelected();
  if (const TElecVia* v = t->FindViaBySeqNo(n)) return v->GetSelected();
  // A number with neither a segment nor a via counts as not moving, so a flying line next to it
  // stays behind.
  return 0;
}

}  // namespace

// A pad of a component takes its answer from the component's flag, not its own, because selecting
// a part need not flag each pad. A free pad (component ID 0) answers with its own flag, and so
// does a pad whose component cannot be found. No pad means nothing moves.
std::uint8_t TImgBrevanFrame::PadMoves(const TElecPad* pad) const {
  if (pad == nullptr) return 0;
  if (pad->GetComponentID() == 0) return pad->GetSelected();
  const TPCBComponentClass* all = Database->GetComponentSystem().AllComponents();
  const TPCBComponent* c = all != nullptr ? all->FindComponentByID(pad->GetComponentID()) : nullptr;
  return c != nullptr ? c->GetSelected() : pad->GetSelected();
}

// Tells whether something in the selection lists touches one end of the flying line: end 1 is its
// start point, any other value its end point. It reads the lists and not the flags, so a figure
// counts only once it, or its track, has been added there. UpdateFlyLineMoveState falls back on it
// for a track end without a bound pad or shape.
bool TImgBrevanFrame::IsPointHeldBySelection(const TSigFly* fly, std::uint8_t end) const {
  const TPoint p = end == 1 ? fly->GetStartPoint() : fly->GetEndPoint();
  const TBrevanSelection& s = *SelectDatabase;
  for (std::int32_t i = 0; i < s.GetSelectedTrackCount(); ++i) {
    const TTrack* t = s.GetSelectedTrack(i);
    if (t->GetNetID() != fly->GetNetID() || t->GetTrackID() != fly->GetTrackID()) continue;
    for (std::int32_t k = 0; k < t->GetViaCount(); ++k)
      if (Same(t->GetVia(k)->GetPosition(), p)) return true;
    for (std::int32_t k = 0; k < t->GetSegCount(); ++k)
      if (SegEndAt(t->GetSeg(k), p)) return true;
  }
  // A selected via counts by position alone, whatever its net or track; the loose segments below
  // must also belong to the flying line's own net and track.
  for (std::int32_t i = 0; i < s.GetSelectedViaCount(); ++i)
    if (Same(s.GetSelectedVia(i)->GetPosition(), p)) return true;
  for (std::int32_t i = 0; i < s.GetSelectedTrackSegCount(); ++i) {
    const TTrackSeg* g = s.GetSelectedTrackSeg(i);
    if (g->GetNetID() == fly->GetNetID() && g->GetTrackID() == fly->GetTrackID() && SegEndAt(g, p)) return true;
  }
  return false;
}

std::uint8_t TImgBrevanFrame::UpdateFlyLineMoveState(TSigFly* fly) {
  if (fly == nullptr) return 0;
  const TTrack* t = FindTrackOfFigure(fly);
  if (t == nullptr) return 0;
  const std::int32_t a = fly->GetSeqNo();
  const std::int32_t f = t->GetFigCount();
  // Sequence numbers run from 1 to the figure count. Outside that range the answer is 0 and the
  // flag is left as it was, as when no track is found.
  if (a < 1 || a > f) return 0;
  std::uint8_t before = 0;
  // At the first figure a bound start pad decides, and a point shared with the selection counts
  // only without one. Further in, the figure numbered one lower decides.
  if (a == 1 && t->GetStartPad() != nullptr) before = PadMoves(t->GetStartPad());
  else if (a == 1) before = IsPointHeldBySelection(fly, 1) ? 1 : 0;
  else before = FigureSelected(t, a - 1);
  std::uint8_t after = 0;
  // The end side has one more case than the start: after the pad, a bound shape is asked, and an
  // unselected shape holds the line even if something selected touches the same point.
  if (a == f && t->GetEndPad() != nullptr) after = PadMoves(t->GetEndPad());
  else if (a == f && EndShapeOfTrack(t) != 0) after = EndShapeOfTrack(t) == 2 ? 1 : 0;
  else if (a == f) after = IsPointHeldBySelection(fly, 2) ? 1 : 0;
  else after = FigureSelected(t, a + 1);
  const bool moves = before != 0 && after != 0;
  if (fly->GetSelected() != 0 && !moves) fly->SetSelected(0);
  else if (fly->GetSelected() == 0 && moves) fly->SetSelected(1);
  return fly->GetSelected();
}

std::uint8_t TImgBrevanFrame::EndShapeOfTrack(const TTrack* t) const {
  // 0 no end shape; 1 bound to an unselected shape; 2 to a selected one.
  auto state = [](const auto* shape) -> std::uint8_t { return shape->GetSelected() != 0 ? 2 : 1; };
  // The first bound shape found in this order decides; later ones are not looked at.
  if (t->GetEndLine() != nullptr) return state(t->GetEndLine());
  if (t->GetEndArc() != nullptr) return state(t->GetEndArc());
  if (t->GetEndCircle() != nullptr) return state(t->GetEndCircle());
  if (t->GetEndRectangle() != nullptr) return state(t->GetEndRectangle());
  if (t->GetEndPolygon() != nullptr) return state(t->GetEndPolygon());
  return 0;
}

// Brings the selected flying lines into step with the loose copper in two stages. The first loop
// drops listed lines with an end that stays, and turns a connection into its track. The rest
// collects the tracks of the selected segments and vias and adds those of their flying lines that
// now have both ends moving.
void TImgBrevanFrame::SelectMovingFlyLines() {
  TBrevanSelection& s = *SelectDatabase;
  // Runs from the last entry down, so that a deletion does not shift the entries still to be
  // visited.
  for (std::int32_t i = s.GetSelectedSigFlyCount() - 1; i >= 0; --i) {
    TSigFly* fly = s.GetSelectedSigFly(i);
    if (fly == nullptr || fly->GetNetID() == 0 || UpdateFlyLineMoveState(fly) == 0) {
      s.DeleteSelectedSigFly(i);
      continue;
    }
    TTrack* t = FindTrackOfFigure(fly);
    if (t != nullptr && IsConnection(t)) {
      // A connection carried whole moves as its track.
      fly->SetSelected(0);
      s.DeleteSelectedSigFly(i);
      t->SetSelected(1);
      s.AddSelectedTrack(t);
      // Noted by net and track ID; LiftSelectionForMove consults the list when it counts how many
      // objects the click picked.
      CarriedConnections.emplace_back(t->GetNetID(), t->GetTrackID());
    }
  }
  std::vector<TTrack*> tracks;
  std::unordered_set<const TTrack*> seen;
  for (std::int32_t i = s.GetSelectedTrackSegCount() - 1; i >= 0; --i) {
    TTrackSeg* g = s.GetSelectedTrackSeg(i);
    // A segment without a net leaves the selection here, while a via without a net, in the loop
    // below, stays selected and merely contributes no track.
    if (g->GetNetID() == 0) {
      g->SetSelected(0);
      s.DeleteSelectedTrackSeg(i);
      continue;
    }
    TTrack* t = FindTrackOfFigure(g);
    // A track is taken once however many of its figures are selected: with two segments and a via
    // of one track listed, only the first adds it.
    if (t != nullptr && seen.insert(t).second) tracks.push_back(t);
  }
  for (std::int32_t i = 0; i < s.GetSelectedViaCount(); ++i) {
    TElecVia* v = s.GetSelectedVia(i);
    if (v->GetNetID() == 0) continue;
    TTrack* t = FindTrackOfFigure(v);
    if (t != nullptr && seen.insert(t).second) tracks.push_back(t);
  }
  for (TTrack* t : tracks)
    for (std::int32_t k = t->GetFlyCount() - 1; k >= 0; --k) {
      TSigFly* fly = t->GetFly(k);
      // Lines already selected were settled and listed by the first loop; skipping them keeps them
      // from being listed twice.
      if (fly->GetSelected() == 0 && UpdateFlyLineMoveState(fly) == 1) s.AddSelectedSigFly(fly);
    }
}

// Replaces the tracks of a net by the net itself when all its tracks are selected. With three
// tracks of one net selected, the first one notes the net and clears all three flags, the other
// two are then passed over, the second loop takes all three off the list, and the net is added
// once.
void TImgBrevanFrame::PromoteWholeNets() {
  TBrevanSelection& s = *SelectDatabase;
  std::vector<TSingleNet*> whole;
  std::unordered_set<std::int32_t> noted;
  for (std::int32_t i = 0; i < s.GetSelectedTrackCount(); ++i) {
    const TTrack* t = s.GetSelectedTrack(i);
    if (t->GetNetID() == 0 || t->GetSelected() == 0 || noted.count(t->GetNetID()) != 0) continue;
    TSingleNet* net = Database->FindNetById(t->GetNetID());
    if (net == nullptr || !net->AreAllTracksSelected()) continue;
    for (std::int32_t k = 0; k < net->GetTrackCount(); ++k) net->GetTrack(k)->SetSelected(0);
    noted.insert(t->GetNetID());
    whole.push_back(net);
  }
  // A cleared flag is the sign that the track's net has taken over. Tracks without a net go as
  // well.
  for (std::int32_t i = s.GetSelectedTrackCount() - 1; i >= 0; --i) {
    const TTrack* t = s.GetSelectedTrack(i);
    if (t->GetSelected() == 0 || t->GetNetID() == 0) s.DeleteSelectedTrack(i);
  }
  for (TSingleNet* net : whole) {
    net->SetSelected(1);
    s.AddSelectedNet(net);
  }
}

// True when the track's first or last figure is a flying line that does not move; an end that is a
// segment or via cannot hold the track. The test also updates the flags of the lines it asks
// about, and the last one is not asked once the first is found held. Tracks of a single figure
// answer false, as connections are judged separately.
bool TImgBrevanFrame::HasHeldEndFly(TTrack* t) {
  if (t->GetFigCount() < 2 || t->GetFlyCount() == 0) return false;
  const std::int32_t f = t->GetFigCount();
  TSigFly* first = t->FindFlyBySeqNo(1);
  TSigFly* last = t->FindFlyBySeqNo(f);
  return (first != nullptr && UpdateFlyLineMoveState(first) == 0) ||
         (last != nullptr && UpdateFlyLineMoveState(last) == 0);
}

// Selects a track piece by piece instead of whole, so that a held end line can stay while the rest
// moves. Both callers leave the track itself off the track list, or the same copper would be
// listed twice.
void TImgBrevanFrame::SelectTrackFigures(TTrack* t) {
  TBrevanSelection& s = *SelectDatabase;
  const std::int32_t f = t->GetFigCount();
  // Segments and vias are flagged and listed before the flying lines, because the test of an end
  // line reads the flag of its neighbour and may search these lists.
  for (std::int32_t k = 0; k < t->GetSegCount(); ++k) {
    t->GetSeg(k)->SetSelected(1);
    s.AddSelectedTrackSeg(t->GetSeg(k));
  }
  for (std::int32_t k = 0; k < t->GetViaCount(); ++k) {
    t->GetVia(k)->SetSelected(1);
    s.AddSelectedVia(t->GetVia(k));
  }
  // Inner flying lines run between moving figures; an end one only when the
  // pad or shape at its far end moves too.
  for (std::int32_t k = 0; k < t->GetFlyCount(); ++k) {
    TSigFly* fly = t->GetFly(k);
    const bool end = fly->GetSeqNo() == 1 || fly->GetSeqNo() == f;
    // An end line is cleared before its test, as UpdateFlyLineMoveState can answer 0 without
    // touching the flag, which would leave the line flagged but unlisted.
    if (!end) fly->SetSelected(1);
    else fly->SetSelected(0);
    if (end && UpdateFlyLineMoveState(fly) == 0) continue;
    s.AddSelectedSigFly(fly);
  }
}

// A net moves whole when each of its pads moves, by its component or its own flag, and each of its
// shapes is selected. Tracks are not looked at, and a net with no pads or shapes passes.
bool TImgBrevanFrame::IsNetFullyMoving(const TSingleNet* net) const {
  for (std::int32_t i = 0; i < net->GetPadCount(); ++i)
    if (PadMoves(net->GetPad(i)) == 0 && net->GetPad(i)->GetSelected() == 0) return false;
#define BOARD_NET_SHAPES_SELECTED(Word, Code)                                 \
  for (std::int32_t i = 0; i < net->GetShapeCount(Code); ++i) \
    if (net->Get##Word(i)->GetSelected() == 0) return false;
  // The code selects which kind is counted and the word which getter is called, so the two must
  // name the same kind.
  BOARD_NET_SHAPES_SELECTED(Line, 1)
  BOARD_NET_SHAPES_SELECTED(Arc, 2)
  BOARD_NET_SHAPES_SELECTED(Circle, 3)
  BOARD_NET_SHAPES_SELECTED(Rectangle, 4)
  BOARD_NET_SHAPES_SELECTED(Polygon, 5)
#undef BOARD_NET_SHAPES_SELECTED
  return true;
}

// Decides for each selected track and net whether it goes whole, in part or not at all. Selected
// tracks come first, then unselected connections across the board, then the selected nets, which
// the middle step leaves alone because the last one judges their tracks itself.
void TImgBrevanFrame::SettleTracksAndNets() {
  TBrevanSelection& s = *SelectDatabase;
  for (std::int32_t i = s.GetSelectedTrackCount() - 1; i >= 0; --i) {
    TTrack* t = s.GetSelectedTrack(i);
    if (t->GetNetID() == 0 || t->GetTrackID() == 0) {
      s.DeleteSelectedTrack(i);
      continue;
    }
    if (IsConnection(t)) {
      // A connection is nothing but its flying line, so it leaves the selection as soon as one end
      // stays.
      if (UpdateFlyLineMoveState(t->GetFly(0)) == 0) {
        t->SetSelected(0);
        s.DeleteSelectedTrack(i);
      }
      continue;
    }
    if (HasHeldEndFly(t)) {
      t->SetSelected(0);
      s.DeleteSelectedTrack(i);
      SelectTrackFigures(t);
    }
  }
  // Connections whose two ends move, in nets that do not move whole.
  if (const TNetClass* all = Database->GetNetSystem().AllNets()) {
    for (std::int32_t n = 0; n < all->GetNetCount(); ++n) {
      TSingleNet* net = all->GetNet(n);
      if (net->GetNetID() == 0 || net->GetSelected() != 0) continue;
      for (std::int32_t k = 0; k < net->GetTrackCount(); ++k) {
        TTrack* t = net->GetTrack(k);
        // A connection already selected was judged by the loop above and is not added again.
        if (t->GetTrackID() == 0 || t->GetSelected() != 0 || !IsConnection(t)) continue;
        const std::uint8_t moves = UpdateFlyLineMoveState(t->GetFly(0));
        t->SetSelected(moves);
        if (moves != 1) continue;
        s.AddSelectedTrack(t);
        CarriedConnections.emplace_back(t->GetNetID(), t->GetTrackID());
      }
    }
  }
  for (std::int32_t i = s.GetSelectedNetCount() - 1; i >= 0; --i) {
    TSingleNet* net = s.GetSelectedNet(i);
    if (net->GetNetID() == 0) {
      s.DeleteSelectedNet(i);
      continue;
    }
    if (IsNetFullyMoving(net)) {
      // With all pads and shapes of the net moving, no track end is left behind, so the held marks
      // of both ends are cleared.
      for (std::int32_t k = 0; k < net->GetTrackCount(); ++k) {
        net->GetTrack(k)->SetStartHeld(0);
        net->GetTrack(k)->SetEndHeld(0);
      }
      continue;
    }
    // The net stays; of its tracks only what moves with the selection goes.
    net->SetSelected(0);
    s.DeleteSelectedNet(i);
    for (std::int32_t k = net->GetTrackCount() - 1; k >= 0; --k) {
      TTrack* t = net->GetTrack(k);
      if (t->GetTrackID() == 0) continue;
      if (IsConnection(t)) {
        const std::uint8_t moves = UpdateFlyLineMoveState(t->GetFly(0));
        t->SetSelected(moves);
        if (moves == 1) s.AddSelectedTrack(t);
      } else if (t->GetFigCount() >= 2 && t->GetFlyCount() > 0 && HasHeldEndFly(t)) {
        SelectTrackFigures(t);
      } else if (t->GetFigCount() >= 2) {
        t->SetSelected(1);
        s.AddSelectedTrack(t);
      }
    }
  }
}

// Exchanges each selected poured piece for the outline of the pour that owns it, so that the pour
// moves by its outline. A piece whose pour is not found is simply deselected.
void TImgBrevanFrame::PromotePourPiecesToPours() {
  TBrevanSelection& s = *SelectDatabase;
  // A piece is let go for its pour's outline: where it was drawn selected is
  // drawn again (copper left outside a moved outline lies beyond the outline's
  // box, which the lift redraws).
  const std::vector<TFlaggedPiece> flagged = FlaggedPourPieces();
  for (std::int32_t i = s.GetSelectedPourPieceCount() - 1; i >= 0; --i) {
    TSmallCopper* piece = s.GetSelectedPourPiece(i);
    piece->SetSelected(0);
    s.DeleteSelectedPourPiece(i);
    TSmartCopper* pour = Database->GetSmartCopperSystem().FindSmartCopperById(piece->GetOwnerId());
    if (pour == nullptr) continue;
    // Several pieces may belong to one pour, and the outline may have been selected already;
    // comparing owner IDs keeps it listed once.
    bool listed = false;
    for (std::int32_t k = 0; k < s.GetSelectedPourOutlineCount() && !listed; ++k)
      listed = s.GetSelectedPourOutline(k)->GetOwnerId() == pour->GetOutLine()->GetOwnerId();
    if (listed) continue;
    pour->GetOutLine()->SetSelected(1);
    s.AddSelectedPourOutline(pour->GetOutLine());
  }
  RedrawDeselectedPieces(flagged);
  Database->GetFilter().SetShapeEn(1);
}

// Takes dimensions that measure an arc or circle out of the selection, flag and list entry
// together, while those tied to neither remain. BeginEditMove and RotateCommand call it before
// PrepareMoveCheck and before the selection's image is erased, so both work on the reduced
// selection.
void TImgBrevanFrame::DeselectLinkedDimensions() {
  TBrevanSelection& s = *SelectDatabase;
  auto& dims = s.GetDimensionSystem();
  // Each kind from the last to the first; a dimension measuring an arc or a
  // circle stays with it.
#define BOARD_DROP_LINKED(Word)                                                      \
  for (std::int32_t i = dims.Get##Word##Count() - 1; i >= 0; --i) {                  \
    auto* d = dims.Get##Word(i);                                                     \
    if (d->GetMeasuredArc() == nullptr && d->GetMeasuredCircle() == nullptr) continue; \
    d->SetSelected(0);                                                               \
    dims.Remove##Word##At(i);                                                        \
  }
  BOARD_DROP_LINKED(Radial)
  BOARD_DROP_LINKED(LinearDiameter)
  BOARD_DROP_LINKED(RadialDiameter)
#undef BOARD_DROP_LINKED
}

}  // namespace board
