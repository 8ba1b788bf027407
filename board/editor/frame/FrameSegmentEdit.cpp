// Editing one straight track segment with the mouse: the clearance test of a
// segment, the split tool (the segment is cut and the cut pulled out as a bend)
// and the stretch tool (the segment moved sideways between its neighbours).
//
// Undo records name segments by their sequence numbers, so every commit keeps
// the track numbered 1..n in chain order by shifting the figures behind the edit
// explicitly and recording that shift (code 144) in the same group: one Undo
// then gives every figure of the track its number back.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ClearanceLookup.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/display/Layer.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/AnyAngleRect.h"
#include "geometry/GeoBasic.h"
#include "geometry/LineGeometry.h"
#include "geometry/SegmentCrossing.h"
#include "platform/Numerics.h"

namespace board {
namespace {

constexpr std::uint8_t kBackBuffer = 0;
constexpr std::uint8_t kWindow = 1;

// A segment of zero length also counts as axis-parallel, because its ends share both coordinates.
bool IsAxisParallel(const TTrackSeg& s) {
  return s.GetStartPoint().X == s.GetEndPoint().X || s.GetStartPoint().Y == s.GetEndPoint().Y;
}
// Accepts null and answers false, so SplitSegment can pass a neighbour that the track does not
// have without testing it first.
bool IsStraightAxis(const TTrackSeg* s) { return s != nullptr && s->GetIsArc() == 0 && IsAxisParallel(*s); }

// The foot of the perpendicular from p onto the segment a-b, moved to the
// nearer end when it falls outside.
TPoint ProjectOnto(TPoint a, TPoint b, TPoint p) {
  // The coordinates go to double before the subtraction, so far-apart points cannot overflow 32
  // bits here or in the products below.
  const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
  const double len2 = dx * dx + dy * dy;
  // A segment of zero length would divide by zero below; its one point is the answer.
  if (len2 == 0) return a;
  // t is the position of the foot as a fraction of a-b. With a = (0,0), b = (100,0) and p =
  // (30,40) it is 3000 / 10000 = 0.3, giving (30,0); with p = (130,5) it is 1.3 and the result is
  // b.
  const double t = ((static_cast<double>(p.X) - a.X) * dx + (static_cast<double>(p.Y) - a.Y) * dy) / len2;
  if (t <= 0) return a;
  if (t >= 1) return b;
  return {static_cast<std::int32_t>(platform::Round(a.X + t * dx)),
          static_cast<std::int32_t>(platform::Round(a.Y + t * dy))};
}

// Whole degrees of the segment's direction, reduced below 360, lie on an axis.
bool IsDiagonal(const TTrackSeg& s) {
  const TPoint a = s.GetStartPoint(), b = s.GetEndPoint();
  if (a.X == b.X || a.Y == b.Y) return false;
  // Rounding to whole degrees makes a nearly axis-parallel line count as axis-parallel: 89.7
  // becomes 90 and gives false, 45 gives true. Adding 360 before the second reduction keeps a
  // negative angle in range, so -90 becomes 270, also an axis.
  const std::int64_t d = platform::Round(static_cast<platform::Extended>(GetAngle(a.X, a.Y, b.X, b.Y)));
  return ((d % 360) + 360) % 360 % 90 != 0;
}

// The other box widened by the reach meets S's box.
bool BoxesMeet(const TRect& other, std::int32_t reach, const TRect& s) {
  TRect grown{};
  GetExtendDistanceBox(&grown, other.Left, other.Top, other.Right, other.Bottom, reach);
  return IsRectCrossRectExcludeOnLine(grown.Left, grown.Top, grown.Right, grown.Bottom, s.Left, s.Top, s.Right,
                                      s.Bottom) != 0;
}

// The line a-b crosses the rectangle around S of that half-width.
bool CrossesSegmentRectangle(const TTrackSeg& s, std::int32_t half, TPoint a, TPoint b) {
  std::array<TPoint, 5> corners{};
  const TPoint p = s.GetStartPoint(), q = s.GetEndPoint();
  LineToAnyAngleRectangle(p.X, p.Y, q.X, q.Y, half, corners.data(), 3);
  // The fifth corner repeats the first, so that the four sides form a closed outline for the
  // crossing test.
  corners[4] = corners[0];
  std::int32_t code = 0;
  return IsLineCrossAnyAngleBox(a.X, a.Y, b.X, b.Y, corners.data(), 3, &code, 1) != 0;
}

// The null test matters: without it a missing pad would match any track that has no pad at one of
// its ends.
bool EndsAtPad(const TTrack& track, const TElecPad* pad) {
  return pad != nullptr && (track.GetStartPad() == pad || track.GetEndPad() == pad);
}

// Lowest number among the segments, vias and fly lines, or 0 for a track without figures. The flag
// lets the first number found replace the initial 0, which would otherwise win against every
// positive number.
std::int32_t FirstSeqNo(const TTrack& t) {
  std::int32_t n = 0;
  bool any = false;
  const auto take = [&](std::int32_t k) {
    if (!any || k < n) n = k;
    any = true;
  };
  for (const auto& s : t.Segments()) take(s->GetSeqNo());
  for (const auto& v : t.ViaFigures()) take(v->GetSeqNo());
  for (const auto& f : t.FlyLines()) take(f->GetSeqNo());
  return n;
}
// Highest number over the same three lists, again 0 for an empty track. The commits use it to see
// whether any figure lies behind the edit and needs shifting.
std::int32_t LastSeqNo(const TTrack& t) {
  std::int32_t n = 0;
  for (const auto& s : t.Segments()) n = std::max(n, s->GetSeqNo());
  for (const auto& v : t.ViaFigures()) n = std::max(n, v->GetSeqNo());
  for (const auto& f : t.FlyLines()) n = std::max(n, f->GetSeqNo());
  return n;
}

// A new segment with the source's data, running from a to b.
TTrackSeg* NewPiece(std::vector<std::unique_ptr<TTrackSeg>>& owner, const TTrackSeg& source, TPoint a, TPoint b,
                    std::int32_t seqNo, std::uint8_t selected) {
  // The piece belongs to the owner list and the caller gets a bare pointer. That pointer survives
  // growth of the list, since only the unique_ptr moves, but it dies when the list is cleared.
  // Assign has to come first, because the setters after it replace part of what it copies.
  auto piece = std::make_unique<TTrackSeg>();
  piece->Assign(static_cast<const TBaseTrackSeg*>(&source));
  piece->SetStartPoint(a);
  piece->SetEndPoint(b);
  piece->SetSeqNo(seqNo);
  piece->SetSelected(selected);
  piece->UpdateOutline();
  owner.push_back(std::move(piece));
  return owner.back().get();
}

// Keeps ends and number as they are at the moment of the call, so it has to run before the live
// segment is changed. The commits record these copies as the removed state, and CancelStretch
// restores from them.
TTrackSeg* CopyAsItWas(std::vector<std::unique_ptr<TTrackSeg>>& owner, const TTrackSeg& source) {
  return NewPiece(owner, source, source.GetStartPoint(), source.GetEndPoint(), source.GetSeqNo(), 0);
}

}  // namespace

// ---------------------------------------------------------------- clearance

bool TImgBrevanFrame::IsSegmentClear(TSingleNet* net, TTrackSeg* segment) {
  // Missing input, or a board whose class of all nets is absent or empty, is reported as not
  // clear, so callers treat it like a violation.
  if (net == nullptr || segment == nullptr) return false;
  const TNetClass* all = Database->GetNetSystem().AllNets();
  if (all == nullptr || all->GetNetCount() == 0) return false;
  // The tests below read the box, which has to match the present ends; callers may just have moved
  // them.
  segment->UpdateOutline();
  // The copper of the other nets: the online check's window test, and their
  // poured copper as a move's check sees it.
  ErrorSystem->BeginMove(Database.get(), SelectDatabase.get());
  // A result of 0 from either check means a conflict with other nets and ends the test before the
  // net's own tracks are looked at.
  if (ErrorSystem->CheckSeg(net, segment) == 0 || ErrorSystem->CheckSegAgainstPours(net, segment) == 0) return false;

  // The net's other tracks: a track that ends at the pad where this segment's
  // track ends may touch it with its end figures there.
  const TScopeSystems systems{&Database->GetNetSystem(), &Database->GetComponentSystem()};
  // Half the segment's own width plus the clearance the net keeps to itself. With width 10 and
  // clearance 8 the reach is 5 + 8 = 13.
  const std::int32_t reach = segment->GetWidth() / 2 + GetNetClearance(systems, net, net);
  const TRect& box = segment->GetBox();
  const std::int32_t layer = segment->GetLayer();
  const bool diagonal = IsDiagonal(*segment);
  // The track may be null when the segment is not found in one. Then no track is skipped as its
  // own and the pad exemption below does not apply.
  const TTrack* own = FindTrackOfFigure(segment);
  const bool first = own != nullptr && segment->GetSeqNo() == FirstSeqNo(*own);
  const bool last = own != nullptr && segment->GetSeqNo() == LastSeqNo(*own);
  // Lets a first segment use the exemption at the end pad too, which is needed for a track of a
  // single segment: it is first and last at once, and the plain end-pad rule asks for a segment
  // that is not first.
  const bool segmentsOnly = own != nullptr && own->GetViaCount() == 0 && own->GetFlyCount() == 0;
  for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
    const TTrack* other = net->GetTrack(t);
    if (other == nullptr || other == own) continue;
    // Vias get no pad exemption: one whose box on this layer comes within reach refuses the
    // segment, even at a shared pad.
    for (const auto& via : other->ViaFigures()) {
      TRect vb{};
      if (via->GetLayerBox(0, 1, vb, layer) && BoxesMeet(vb, reach, box)) return false;
    }
    const std::int32_t otherFirst = FirstSeqNo(*other), otherLast = LastSeqNo(*other);
    for (const auto& seg : other->Segments()) {
      if (seg->GetLayer() != layer) continue;
      // Only the lowest and highest numbered figures of the other track can be exempt; its inner
      // segments are tested even when both tracks share a pad.
      if (own != nullptr && (seg->GetSeqNo() == otherFirst || seg->GetSeqNo() == otherLast)) {
        const bool exempt = (first && EndsAtPad(*other, own->GetStartPad())) ||
                            (first && segmentsOnly && EndsAtPad(*other, own->GetEndPad())) ||
                            (!first && last && EndsAtPad(*other, own->GetEndPad()));
        if (exempt) continue;
      }
      // The boxes are a cheap first test. When neither segment is diagonal they also decide the
      // matter; the box of a diagonal covers much empty board, so a meeting of boxes proves
      // nothing there and the rectangle test has to follow.
      if (!BoxesMeet(seg->GetBox(), reach, box)) continue;
      if (!diagonal && !IsDiagonal(*seg)) return false;
      // All the spacing goes into the rectangle around the tested segment, so the other one can be
      // treated as a bare centre line. With its width 12 and a reach of 13 the half-width is 6 +
      // 13 = 19.
      if (CrossesSegmentRectangle(*segment, seg->GetWidth() / 2 + reach, seg->GetStartPoint(), seg->GetEndPoint()))
        return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------- split and bend

void TImgBrevanFrame::SplitSegment(TTrackSeg* s) {
  // Starts the tool: cuts the segment at the pick point and prepares the pieces that
  // DragSplitSegments moves and CommitSplitSegments puts into the track. Arcs are ignored. The new
  // pieces belong to EditSegCopies and are not in the track yet, while the live segments are
  // renumbered at once.
  if (DocumentReady != 1 || s == nullptr || s->GetIsArc() == 1) return;
  TTrack* track = FindTrackOfFigure(s);
  if (track == nullptr) return;
  EraseSelectionImage(0);
  s->RepaintFromBuffer(CanvasHeight());
  const std::uint8_t mode = RouteModule != nullptr ? RouteModule->GetCornerMode() : 1;
  const TPoint p = ProjectOnto(s->GetStartPoint(), s->GetEndPoint(), OutlinePickPoint);
  const std::int32_t n = s->GetSeqNo();
  TTrackSeg* prev = track->FindSegBySeqNo(n - 1);
  // The following segment is looked up only when there is no preceding one, so a preceding segment
  // that does not qualify leads to kind 3 and not to kind 5.
  TTrackSeg* next = prev == nullptr ? track->FindSegBySeqNo(n + 1) : nullptr;
  // Kind 3 pulls the cut out as a free bend of two pieces. Kinds 4 and 5 keep the bend
  // axis-parallel by involving the preceding or the following segment, which takes two straight
  // axis-parallel segments and a corner mode other than 3 and 4.
  std::uint8_t kind = 3;
  if (mode != 3 && mode != 4 && IsAxisParallel(*s)) {
    if (prev != nullptr) kind = IsStraightAxis(prev) ? 4 : 3;
    else kind = IsStraightAxis(next) ? 5 : 3;
  }
  SplitSegments.clear();
  EditSegCopies.clear();
  auto& own = EditSegCopies;
  if (kind == 3) {
    // Order matters: the two new pieces, the live remainder, then the copy for Undo, taken before
    // the live segment changes below. A segment numbered 5 gives pieces 5 and 6 and itself becomes
    // 7; figures behind it keep their numbers until the commit.
    SplitSegments = {NewPiece(own, *s, s->GetStartPoint(), p, n, 1), NewPiece(own, *s, p, p, n + 1, 1), s,
                     CopyAsItWas(own, *s)};
    s->SetStartPoint(p);
    s->SetSeqNo(n + 2);
    s->UpdateOutline();
  } else if (kind == 4) {
    const std::int32_t pn = prev->GetSeqNo();
    prev->RepaintFromBuffer(CanvasHeight());
    // The same scheme with two live segments: the first four entries are the chain in track order,
    // the last two the untouched copies. The second entry starts with zero length at the corner
    // and gets its extent from the first drag.
    SplitSegments = {prev,
                     NewPiece(own, *prev, prev->GetEndPoint(), prev->GetEndPoint(), pn + 1, 1),
                     NewPiece(own, *s, s->GetStartPoint(), p, pn + 2, 1),
                     s,
                     CopyAsItWas(own, *prev),
                     CopyAsItWas(own, *s)};
    s->SetSeqNo(pn + 3);
  } else {
    next->RepaintFromBuffer(CanvasHeight());
    // Mirror image of kind 4: here the cut segment leads the chain and the following one ends it,
    // so it is the following one that moves up by two numbers.
    SplitSegments = {s,
                     NewPiece(own, *s, s->GetEndPoint(), s->GetEndPoint(), n + 1, 1),
                     NewPiece(own, *next, p, next->GetEndPoint(), n + 2, 1),
                     next,
                     CopyAsItWas(own, *s),
                     CopyAsItWas(own, *next)};
    next->SetSeqNo(n + 3);
  }
  SplitKind = kind;
  EditTool = SplitTrack;
  SetCanvasCursor(-1);
  RemovePopupShortcuts();
}

namespace {

// Shows the segments where they are now: their old images are restored from the
// back buffer first.
void ShowPieces(TImgBrevanFrame& frame, std::initializer_list<TTrackSeg*> pieces, bool erase) {
  // The outline is brought up to date before drawing. Callers that pass no erase must therefore
  // have restored the old images before they changed the ends.
  if (frame.GetDocumentReady() != 1) return;
  frame.BindDrawingContext();
  for (TTrackSeg* s : pieces) {
    if (s == nullptr) continue;
    if (erase) s->RepaintFromBuffer(frame.CanvasHeight());
    s->UpdateOutline();
    s->Draw(0, 0, kWindow, 1, 0);
  }
}

}  // namespace

// Runs for each cursor move and changes only the pieces' ends; numbers and the track's lists stay
// untouched until the commit. The size tests keep the indices valid for each kind.
void TImgBrevanFrame::DragSplitSegments() {
  if (SplitSegments.empty()) return;
  const TPoint c = CursorPoint;
  SelectionLifted = 1;
  if (SplitKind == 3 && SplitSegments.size() == 4) {
    TTrackSeg* p0 = SplitSegments[0];
    TTrackSeg* p1 = SplitSegments[1];
    // The old image has to be restored while the ends still describe it, hence before the setters.
    for (TTrackSeg* s : {p0, p1}) s->RepaintFromBuffer(CanvasHeight());
    // The piece before the cut keeps its start and the one after it keeps its end at the cut
    // point; both meet at the cursor. The live remainder does not move.
    p0->SetEndPoint(c);
    p1->SetStartPoint(c);
    ShowPieces(*this, {p0, p1, SplitSegments[2]}, false);
  } else if ((SplitKind == 4 || SplitKind == 5) && SplitSegments.size() == 6) {
    // The untouched copy of the first segment gives the axis, because the live one may have shrunk
    // to a point, which would look horizontal whatever it was.
    const TTrackSeg* ref = SplitSegments[4];
    const bool horizontal = ref->GetStartPoint().Y == ref->GetEndPoint().Y;
    for (std::size_t i = 0; i < 4; ++i) SplitSegments[i]->RepaintFromBuffer(CanvasHeight());
    // The first segment slides along its own axis, the second runs from there to the cursor, the
    // third goes on parallel to the first, and the fourth starts where that ends. With
    // (0,0)-(100,0), (100,0)-(100,80) and the cursor at (60,30), the corners become (60,0),
    // (60,30) and (100,30).
    TPoint a = SplitSegments[0]->GetEndPoint();
    (horizontal ? a.X : a.Y) = horizontal ? c.X : c.Y;
    SplitSegments[0]->SetEndPoint(a);
    SplitSegments[1]->SetStartPoint(a);
    SplitSegments[1]->SetEndPoint(c);
    TPoint b = SplitSegments[2]->GetEndPoint();
    (horizontal ? b.Y : b.X) = horizontal ? c.Y : c.X;
    SplitSegments[2]->SetStartPoint(c);
    SplitSegments[2]->SetEndPoint(b);
    SplitSegments[3]->SetStartPoint(b);
    ShowPieces(*this, {SplitSegments[0], SplitSegments[1], SplitSegments[2], SplitSegments[3]}, false);
  }
}

// Puts the pieces into the track, tests them, and then either takes them out again or records the
// Undo group. The test needs them in the track, since IsSegmentClear looks up the segment's own
// track and its place there.
void TImgBrevanFrame::CommitSplitSegments() {
  const bool fourOrFive = SplitKind == 4 || SplitKind == 5;
  if (SplitSegments.size() != (fourOrFive ? 6u : 4u) || (!fourOrFive && SplitKind != 3)) return;
  TTrackSeg* cut = SelectDatabase->GetSelectedTrackSegCount() > 0 ? SelectDatabase->GetSelectedTrackSeg(0) : nullptr;
  if (cut == nullptr) cut = SplitSegments[fourOrFive ? 3 : 2];
  TNetClass* all = Database->GetNetSystem().AllNets();
  TSingleNet* net = all != nullptr ? all->FindNetByID(cut->GetNetID()) : nullptr;
  TTrack* track = net != nullptr ? net->FindTrackByID(cut->GetTrackID()) : nullptr;
  if (track == nullptr) return;

  // The live piece that moved two numbers up, and its number before the split:
  // everything behind it makes room for the two inserted pieces.
  TTrackSeg* moved = SplitSegments[fourOrFive ? 3 : 2];
  // Read from the copy, as the live piece already has its new number. In all three kinds the
  // inserted pieces hold was and was + 1, and the moved one was + 2.
  const std::int32_t was = SplitSegments[fourOrFive ? 5 : 3]->GetSeqNo();
  TTrackSeg* in1 = SplitSegments[fourOrFive ? 1 : 0];
  TTrackSeg* in2 = SplitSegments[fourOrFive ? 2 : 1];
  // While dragging, the moved piece may share its number with a figure further on. Setting it back
  // to its old number keeps it out of the shift. With was = 5, figure 6 becomes 8 while the
  // inserted pieces take 5 and 6 and the moved one 7.
  moved->SetSeqNo(was);
  track->ShiftSeqNos(was + 1, 2);
  moved->SetSeqNo(was + 2);
  for (TTrackSeg* piece : {in1, in2}) {
    piece->SetSelected(0);
    piece->UpdateOutline();
    track->AddSegInOrder(static_cast<const TBaseTrackSeg*>(piece));
  }
  for (TTrackSeg* s : SplitSegments) s->UpdateOutline();
  track->SetFigCount(track->GetFigCount());

  bool clear = true;
  // Without settings, or in a mode above kOnlineWarn, nothing is tested and the split is accepted.
  if (PCBiniData != nullptr && PCBiniData->GetOnlineDRCMode() <= kOnlineWarn) {
    SelectDatabase->ClearLists(0);
    // Kind 3 tests just the two new pieces, since the remainder lies on the old line. Kinds 4 and
    // 5 test the second to fourth entries.
    const std::size_t from = fourOrFive ? 1 : 0, to = fourOrFive ? 3 : 1;
    for (std::size_t i = from; i <= to && clear; ++i) {
      TTrackSeg* live = track->FindSegBySeqNo(SplitSegments[i]->GetSeqNo());
      clear = IsSegmentClear(net, live != nullptr ? live : SplitSegments[i]);
    }
  }
  if (!clear) {
    // Refused silently: the pieces come back out and the tool keeps running.
    SelectDatabase->ClearLists(0);
    for (std::size_t i = 0; i < (fourOrFive ? 4u : 3u); ++i) SplitSegments[i]->SetSelected(1);
    // Undoes the insertion in reverse. The pieces go first, then the moved one steps back to its
    // old number so that the shift by -2, starting at was + 3, passes it by. With was = 5, figure
    // 8 becomes 6 again and the moved piece returns to 7, as it was while dragging.
    track->DeleteSegBySeqNo(in2->GetSeqNo());
    track->DeleteSegBySeqNo(in1->GetSeqNo());
    moved->SetSeqNo(was);
    track->ShiftSeqNos(was + 3, -2);
    moved->SetSeqNo(was + 2);
    track->SetFigCount(track->GetFigCount());
    // The selection was emptied for the test; the next commit looks for the cut segment there
    // first.
    SelectDatabase->AddSelectedTrackSeg(cut);
    return;
  }

  PendingLog->Clear();
  if (fourOrFive) {
    PendingLog->RecordSegRemoved(SplitSegments[5], 1);
    PendingLog->RecordSegRemoved(SplitSegments[4], 1);
  } else {
    PendingLog->RecordSegRemoved(SplitSegments[3], 1);
  }
  // The moved piece itself stands at was + 2, so a higher number proves that a figure behind it
  // was really shifted. The record goes between the removals and the additions.
  if (LastSeqNo(*track) >= was + 3) PendingLog->RecordSeqNoShift(track, was + 1, 2, 1);
  for (std::size_t i = 0; i < (fourOrFive ? 4u : 3u); ++i) {
    TTrackSeg* live = track->FindSegBySeqNo(SplitSegments[i]->GetSeqNo());
    PendingLog->RecordSegAdded(live != nullptr ? live : SplitSegments[i], 1);
  }
  CommitPendingLog(*PendingLog, *UndoLog);
  Database->SetModified(1);
  // The pointers are dropped before the list that owns the copies they refer to.
  SplitSegments.clear();
  EditSegCopies.clear();
  SelectDatabase->ClearLists(0);
  SelectionLifted = 0;
  SplitKind = 0;
  EditTool = EditNone;
}

// ---------------------------------------------------------------- stretch

namespace {

// In these codes 0 and 6 are horizontal, 3 and 9 vertical, and two codes that differ by 6 point in
// opposite ways. The diagonal codes are the 45-degree lines, 1 and 7 rising in Y with X, 4 and 10
// falling. Any other code needs the stored slope.
bool IsAxisCode(std::uint8_t code) { return code == 0 || code == 3 || code == 6 || code == 9; }
bool IsDiagonalCode(std::uint8_t code) { return code == 1 || code == 4 || code == 7 || code == 10; }
// Direction of a segment taken from its end to its start.
std::uint8_t DirectionCode(TPoint start, TPoint end) { return GetLineQuadrant(end.X, end.Y, start.X, start.Y); }
// In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int32_t RoundHalfEven(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

// Seg stays null unless the track was found, so testing it covers Net and Track as well. Prev or
// Next is null where the chain has no segment on that side.
struct TStretchParts {
  TSingleNet* Net = nullptr;
  TTrack* Track = nullptr;
  TTrackSeg* Prev = nullptr;
  TTrackSeg* Seg = nullptr;
  TTrackSeg* Next = nullptr;
};

TStretchParts FindStretchParts(TBrevanDatabase& db, TBrevanSelection& selection) {
  TStretchParts parts;
  if (selection.GetSelectedTrackSegCount() == 0) return parts;
  TTrackSeg* s = selection.GetSelectedTrackSeg(0);
  TNetClass* all = db.GetNetSystem().AllNets();
  parts.Net = all != nullptr ? all->FindNetByID(s->GetNetID()) : nullptr;
  parts.Track = parts.Net != nullptr ? parts.Net->FindTrackByID(s->GetTrackID()) : nullptr;
  if (parts.Track == nullptr) return parts;
  parts.Seg = s;
  parts.Prev = parts.Track->FindSegBySeqNo(s->GetSeqNo() - 1);
  parts.Next = parts.Track->FindSegBySeqNo(s->GetSeqNo() + 1);
  return parts;
}

void SlopeAndOffset(const TTrackSeg& s, double& slope, std::int32_t& offset) {
  const TPoint a = s.GetStartPoint(), b = s.GetEndPoint();
  // The line as y = slope * x + offset: (0,10)-(100,60) gives slope 0.5 and offset 60 - 50 = 10. A
  // vertical segment would divide by zero, so callers test the direction code first.
  slope = (static_cast<double>(b.Y) - a.Y) / (static_cast<double>(b.X) - a.X);
  offset = static_cast<std::int32_t>(b.Y - RoundHalfEven(b.X * slope));
}

// A neighbour's moved inner end when S moves to the line through the cursor.
TPoint MovedEnd(TPoint inner, TPoint oldSegPoint, std::uint8_t segCode, double segSlope, std::uint8_t code,
                double slope, std::int32_t offset, TPoint c) {
  TPoint r = inner;
  // A vertical segment follows just the cursor's X, and its neighbour's end slides along the
  // neighbour's own line.
  if (segCode == 3 || segCode == 9) {
    if (code == 0 || code == 6) {
      r.X = c.X;
    } else if (IsDiagonalCode(code)) {
      // On a 45-degree neighbour Y changes by as much as X. Moving from X = 100 to 130 takes an
      // end at (100,50) to (130,80) for code 1 and to (130,20) for code 4.
      const std::int32_t d = c.X - oldSegPoint.X;
      r.X = c.X;
      r.Y = inner.Y + ((code == 1 || code == 7) ? d : -d);
    } else {
      // Computed from the stored line and not from the last position, so rounding errors do not
      // add up over many moves.
      r = {c.X, RoundHalfEven(c.X * slope) + offset};
    }
  } else if (segCode == 0 || segCode == 6) {
    if (code == 3 || code == 9) {
      r.Y = c.Y;
    } else if (IsDiagonalCode(code)) {
      const std::int32_t d = c.Y - oldSegPoint.Y;
      r.Y = c.Y;
      r.X = inner.X + ((code == 1 || code == 7) ? d : -d);
    } else {
      r = {RoundHalfEven((c.Y - offset) / slope), c.Y};
    }
  } else {
    // A sloped segment moves to y = c.Y + m * (x - c.X), which is crossed with the neighbour's
    // line. With m = 1 and c = (50,20), a horizontal neighbour at Y = 0 is met at X = 50 - 20 =
    // 30; one with slope -1 and offset 100 at X = 130 / 2 = 65, Y = 35.
    const double m = segSlope;
    if (code == 0 || code == 6) {
      r.X = RoundHalfEven((inner.Y + RoundHalfEven(c.X * m) - c.Y) / m);
    } else if (code == 3 || code == 9) {
      r.Y = c.Y + RoundHalfEven(m * inner.X) - RoundHalfEven(c.X * m);
    } else {
      r.X = RoundHalfEven((offset + RoundHalfEven(c.X * m) - c.Y) / (m - slope));
      r.Y = RoundHalfEven(r.X * slope) + offset;
    }
  }
  return r;
}

}  // namespace

void TImgBrevanFrame::Stretch1Click() {
  if (DocumentReady != 1) return;
  EditTool = StretchTrack;
  SetCanvasCursor(-1);
  const TStretchParts parts = FindStretchParts(*Database, *SelectDatabase);
  // Without both neighbours there is nothing to hold the segment's ends: the
  // tool stays entered and the next click ends it.
  if (parts.Seg == nullptr || parts.Seg->GetIsArc() == 1 || parts.Prev == nullptr || parts.Next == nullptr) return;
  SelectionLifted = 1;
  parts.Prev->SetSelected(1);
  parts.Next->SetSelected(1);
  for (TTrackSeg* s : {parts.Prev, parts.Next, parts.Seg}) s->RepaintFromBuffer(CanvasHeight());
  // Directions and lines are taken once, before the first move, and hold for the whole drag:
  // StretchMove compares against them to notice a reversed neighbour.
  StretchPrevDir = DirectionCode(parts.Prev->GetStartPoint(), parts.Prev->GetEndPoint());
  StretchSegDir = DirectionCode(parts.Seg->GetStartPoint(), parts.Seg->GetEndPoint());
  StretchNextDir = DirectionCode(parts.Next->GetStartPoint(), parts.Next->GetEndPoint());
  if (!IsAxisCode(StretchPrevDir)) SlopeAndOffset(*parts.Prev, StretchPrevSlope, StretchPrevOffset);
  if (!IsAxisCode(StretchSegDir)) SlopeAndOffset(*parts.Seg, StretchSegSlope, StretchSegOffset);
  if (!IsAxisCode(StretchNextDir)) SlopeAndOffset(*parts.Next, StretchNextSlope, StretchNextOffset);
  StretchSegments.clear();
  EditSegCopies.clear();
  // The order preceding, stretched, following is relied on by CancelStretch and by the records of
  // StretchFinish.
  for (TTrackSeg* s : {parts.Prev, parts.Seg, parts.Next}) StretchSegments.push_back(CopyAsItWas(EditSegCopies, *s));
  RemovePopupShortcuts();
}

void TImgBrevanFrame::StretchMove() {
  const TStretchParts parts = FindStretchParts(*Database, *SelectDatabase);
  if (parts.Seg == nullptr || parts.Seg->GetIsArc() == 1 || parts.Prev == nullptr || parts.Next == nullptr ||
      StretchSegments.size() != 3)
    return;
  TTrackSeg& p1 = *parts.Prev;
  TTrackSeg& s = *parts.Seg;
  TTrackSeg& n1 = *parts.Next;
  const TPoint c = CursorPoint;
  // Both new ends are worked out before any segment changes, because the present ends are inputs
  // to the calculation.
  const TPoint newStart = MovedEnd(p1.GetEndPoint(), s.GetStartPoint(), StretchSegDir, StretchSegSlope,
                                   StretchPrevDir, StretchPrevSlope, StretchPrevOffset, c);
  const TPoint newEnd = MovedEnd(n1.GetStartPoint(), s.GetEndPoint(), StretchSegDir, StretchSegSlope,
                                 StretchNextDir, StretchNextSlope, StretchNextOffset, c);
  const TPoint farStart = p1.GetStartPoint(), farEnd = n1.GetEndPoint();
  bool accept;
  // If the two neighbours would cross or meet, the move is accepted only when they meet in one
  // point, with the stretched segment shrunk to nothing between them.
  if (IsIntersectLineSegment(farStart.X, farStart.Y, newStart.X, newStart.Y, newEnd.X, newEnd.Y, farEnd.X,
                             farEnd.Y) != 0) {
    accept = newStart == newEnd;
  } else {
    // A neighbour shrunk to nothing has no direction left to reverse.
    const auto reversed = [](TPoint a, TPoint b, std::uint8_t was) {
      // Codes 6 apart are opposite directions, such as 3 and 9: the neighbour would have been
      // pulled past its far end.
      return a != b && std::abs(DirectionCode(a, b) - was) == 6;
    };
    accept = !reversed(farStart, newStart, StretchPrevDir) && !reversed(newEnd, farEnd, StretchNextDir);
  }
  if (accept) {
    for (TTrackSeg* x : {&p1, &s, &n1}) x->RepaintFromBuffer(CanvasHeight());
    p1.SetEndPoint(newStart);
    s.SetStartPoint(newStart);
    s.SetEndPoint(newEnd);
    n1.SetStartPoint(newEnd);
  }
  // A refused move also draws the three segments, at the place they kept.
  if (DocumentReady == 1) {
    BindDrawingContext();
    for (TTrackSeg* x : {&p1, &s, &n1}) {
      x->UpdateOutline();
      x->Draw(RGB(0, 128, 0), 1, kWindow, 1, 0);
    }
  }
}

namespace {

bool IsPoint(const TTrackSeg* s) { return s->GetStartPoint() == s->GetEndPoint(); }
bool OnLineWith(const TTrackSeg* a, const TTrackSeg* s) {
  if (a == nullptr) return false;
  const TPoint p = a->GetStartPoint(), q = a->GetEndPoint(), r = s->GetStartPoint(), t = s->GetEndPoint();
  return IsColinear(p.X, p.Y, q.X, q.Y, r.X, r.Y, t.X, t.Y) != 0;
}

}  // namespace

// One rule set for every neighbourhood of the stretched segment: which of the
// five segments vanish, merge or are renumbered, and the records in the order
// the group replays them.
void TImgBrevanFrame::StretchFinish() {
  // Stays true when a neighbour or the copies are missing, so that the click then simply ends the
  // tool. It turns false only on a clearance conflict, which leaves track and tool as they are.
  bool ok = true;
  const TStretchParts parts = FindStretchParts(*Database, *SelectDatabase);
  if (parts.Seg != nullptr && parts.Prev != nullptr && parts.Next != nullptr && StretchSegments.size() == 3) {
    TTrack& track = *parts.Track;
    TTrackSeg* p1 = parts.Prev;
    TTrackSeg* s = parts.Seg;
    TTrackSeg* n1 = parts.Next;
    for (TTrackSeg* x : {p1, s, n1}) x->UpdateOutline();
    if (PCBiniData != nullptr && PCBiniData->GetOnlineDRCMode() <= kOnlineWarn)
      ok = IsSegmentClear(parts.Net, s) && IsSegmentClear(parts.Net, p1) && IsSegmentClear(parts.Net, n1);
    if (ok) {
      for (TTrackSeg* x : {p1, s, n1}) x->SetSelected(0);
      const std::int32_t k = s->GetSeqNo();
      TTrackSeg* p2 = track.FindSegBySeqNo(k - 2);
      TTrackSeg* n2 = track.FindSegBySeqNo(k + 2);
      // Tested before any merge moves an end. A missing outer neighbour counts as not in line.
      const bool p2Line = OnLineWith(p2, s), n2Line = OnLineWith(n2, s);
      const bool p1Point = IsPoint(p1), n1Point = IsPoint(n1);
      TCommandManger& log = *PendingLog;
      log.Clear();
      std::int32_t removed = 0;
      bool n2Removed = false;
      const auto copies = [&] {
        for (TTrackSeg* c : StretchSegments) log.RecordSegRemoved(c, 1);
      };
      // Deletes by number, so numbers must be unique at that moment; survivors are renumbered
      // after the deletions. The count becomes the size of the closing shift.
      const auto remove = [&](TTrackSeg* x) {
        track.DeleteSegBySeqNo(x->GetSeqNo());
        ++removed;
      };
      const auto renumber = [](TTrackSeg* x) { x->SetSeqNo(x->GetSeqNo() - 1); };
      const auto after = [&](TTrackSeg* x) {
        x->UpdateOutline();
        log.RecordSegAdded(x, 1);
      };
      if (p1Point && n1Point) {
        if (p2Line && n2Line) {
          // The outer neighbours have no copies from the start of the drag, so they are recorded
          // before their ends change.
          log.RecordSegRemoved(p2, 1);
          copies();
          log.RecordSegRemoved(n2, 1);
          // All five lie on one line and become one segment. With k = 5, segments 4 to 7 go, 3
          // runs to the far end of 7, and the figure numbered 8 becomes 4.
          p2->SetEndPoint(n2->GetEndPoint());
          remove(p1), remove(s), remove(n1), remove(n2);
          n2Removed = true;
          after(p2);
        } else if (p2Line) {
          log.RecordSegRemoved(p2, 1);
          copies();
          p2->SetEndPoint(s->GetEndPoint());
          remove(p1), remove(s), remove(n1);
          after(p2);
        } else if (n2Line) {
          copies();
          log.RecordSegRemoved(n2, 1);
          // The vanished neighbour sits at the stretched segment's start, so giving it the far end
          // turns it into the merged segment under the number k - 1, and no survivor needs
          // renumbering.
          p1->SetEndPoint(n2->GetEndPoint());
          remove(s), remove(n1), remove(n2);
          n2Removed = true;
          after(p1);
        } else {
          copies();
          p1->SetEndPoint(s->GetEndPoint());
          remove(s), remove(n1);
          after(p1);
        }
      } else if (p1Point) {
        if (p2Line) {
          log.RecordSegRemoved(p2, 1);
          copies();
          p2->SetEndPoint(s->GetEndPoint());
          remove(p1), remove(s);
          // Two numbers before it are gone, and it lies in front of the range shifted below, so it
          // gets its number here.
          n1->SetSeqNo(k - 1);
          after(p2);
          after(n1);
        } else {
          copies();
          remove(p1);
          // Runs after the deletion has freed k - 1; the stretched segment then takes k - 1 and
          // the following one k.
          renumber(s), renumber(n1);
          after(s);
          after(n1);
        }
      } else if (n1Point) {
        if (n2Line) {
          copies();
          log.RecordSegRemoved(n2, 1);
          s->SetEndPoint(n2->GetEndPoint());
          remove(n1), remove(n2);
          n2Removed = true;
          after(p1);
          after(s);
        } else {
          copies();
          remove(n1);
          after(p1);
          after(s);
        }
      } else if (IsPoint(s)) {
        // The segment itself vanished and its neighbours now meet; the following one takes over
        // the number k.
        copies();
        remove(s);
        renumber(n1);
        after(p1);
        after(n1);
      } else {
        copies();
        after(p1);
        after(s);
        after(n1);
      }
      // The figures behind the edit close the gap its removals left.
      const std::int32_t from = n2Removed ? k + 3 : k + 2;
      // Skipped when nothing lies behind the edit, so the group gets no empty shift record. With k
      // = 5 and one segment removed, figure 7 becomes 6.
      if (removed > 0 && LastSeqNo(track) >= from) {
        track.ShiftSeqNos(from, -removed);
        log.RecordSeqNoShift(&track, from, -removed, 1);
      }
      track.SetFigCount(track.GetFigCount());
      track.UpdateOutlines();
      StretchSegments.clear();
      EditSegCopies.clear();
      SelectDatabase->ClearLists(0);
      CommitPendingLog(log, *UndoLog);
      Database->SetModified(1);
    }
  }
  if (ok) {
    EditTool = EditNone;
    SelectionLifted = 0;
  }
}

void TImgBrevanFrame::CancelStretch() {
  const TStretchParts parts = FindStretchParts(*Database, *SelectDatabase);
  if (parts.Seg == nullptr || parts.Prev == nullptr || parts.Next == nullptr || StretchSegments.size() != 3) return;
  SelectionLifted = 0;
  // Erased first, while the segments still have the dragged ends that their images show.
  for (TTrackSeg* x : {parts.Prev, parts.Seg, parts.Next}) x->RepaintFromBuffer(CanvasHeight());
  parts.Next->Assign(static_cast<const TBaseTrackSeg*>(StretchSegments[2]));
  parts.Seg->Assign(static_cast<const TBaseTrackSeg*>(StretchSegments[1]));
  parts.Prev->Assign(static_cast<const TBaseTrackSeg*>(StretchSegments[0]));
  StretchSegments.clear();
  EditSegCopies.clear();
  // The copies were made unselected, so the flags are set here: the stretched segment stays the
  // selected one and its neighbours lose the mark Stretch1Click gave them.
  parts.Seg->SetSelected(1);
  parts.Prev->SetSelected(0);
  parts.Next->SetSelected(0);
  for (TTrackSeg* x : {parts.Prev, parts.Seg, parts.Next}) x->UpdateOutline();
  if (DocumentReady == 1) {
    BindDrawingContext();
    parts.Seg->Draw(RGB(255, 0, 0), 1, kWindow, 1, 0);
    for (TTrackSeg* x : {parts.Prev, parts.Next}) {
      // The neighbours are no longer marked, so they go into the back buffer and reach the window
      // from there, while the selected segment is drawn on the window alone.
      x->Draw(0, 0, kBackBuffer, 1, 0);
      x->RepaintFromBuffer(CanvasHeight());
    }
  }
}

}  // namespace board
