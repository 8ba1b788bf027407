/*
 * Holds one joined group of a net's copper as lists of borrowed pointers, together with the tests
 * that decide what the group touches. Tracks, pads, vias, segments and shapes are put in by the
 * filling methods, and a loose track end leaves a junction, a pair of track ID and sequence number
 * naming the figure it was found on. For a pour or split plane the group's objects are tested
 * against the copper, those in contact are recorded in a TMarkedObjects, and TouchesMarked then
 * tells whether a group holds a recorded object. Objects are matched by their keys and numbers
 * rather than by address.
 */
#include "board/editor/connectivity/ConnectGroup.h"

#include <algorithm>
#include <array>

#include "board/editor/connectivity/PadCellSystem.h"
#include "board/model/pads/BasePan.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/PourHelpers.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "geometry/PolygonGeometry.h"

namespace board {

namespace {

// These codes serve twice: they are compared with the track's end shape kind, and they form the
// upper half of a marked shape's key. Both uses must stay in step if a kind is added.
constexpr std::uint8_t kLineKind = 1;
constexpr std::uint8_t kArcKind = 2;
constexpr std::uint8_t kCircleKind = 3;
constexpr std::uint8_t kRectangleKind = 4;
constexpr std::uint8_t kPolygonKind = 5;

// Packs two 32-bit numbers into one lookup key; PairKey(2, 7) gives 0x200000007. Both go through
// uint32 first, since a negative low number would otherwise be sign-extended and overwrite the
// upper half.
std::uint64_t PairKey(std::int32_t high, std::int32_t low) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) | static_cast<std::uint32_t>(low);
}
std::uint64_t FigureKey(const TBaseAloneRuteFig& figure) { return PairKey(figure.GetTrackID(), figure.GetSeqNo()); }

// Two figure objects count as the same when track ID and sequence number agree, even at different
// addresses.
bool SameFigure(const TBaseAloneRuteFig* a, const TBaseAloneRuteFig* b) {
  return a->GetTrackID() == b->GetTrackID() && a->GetSeqNo() == b->GetSeqNo();
}

// Numbers are compared within one list, that is within one shape kind, so a line and an arc may
// carry the same number without being confused.
template <class Shape>
bool HasNumber(const std::vector<Shape*>& list, const Shape* shape) {
  if (shape == nullptr) return false;
  return std::any_of(list.begin(), list.end(), [&](const Shape* s) { return s->GetId() == shape->GetId(); });
}

// On a repeated number the pointer already in the list stays and the new one is dropped.
template <class Shape>
void AddUnlessNumbered(std::vector<Shape*>& list, Shape* shape) {
  if (shape != nullptr && !HasNumber(list, shape)) list.push_back(shape);
}

// Appending 1, 2, 3 to a list holding 9 gives 9, 3, 2, 1. The source must not be the target
// itself, because the insertion would invalidate the iterators it reads from.
template <class T>
void AppendReversed(std::vector<T*>& target, const std::vector<T*>& source) {
  target.insert(target.end(), source.rbegin(), source.rend());
}

// The object's outline built by the pour meets the piece; an outline is built only
// for an object whose box reaches the piece's box.
bool OutlineMeetsPiece(const TRect& box, const TPourPiece& piece, const auto& build) {
  // A piece without a box meets nothing, and the box comparison spares the cost of building an
  // outline for distant objects.
  if (!piece.HasBox || !pour::BoxesTouch(box, piece.Box)) return false;
  std::unique_ptr<TObstacle> outline = build();
  if (outline == nullptr || outline->GetLineCount() == 0) return false;
  return TConnectGroup::ObstacleMeetsContour(*outline, *piece.Piece);
}

// All four corners of the object's box must lie inside the polygon, which is stricter than testing
// its outline: a round pad whose box corner sticks out is refused.
bool CornersInPlane(const TRect& box, const TPCBSplitMixPlane& plane) {
  const std::vector<TPoint>& polygon = plane.GetVertices();
  if (polygon.empty()) return false;
  // The polygon test is given the index of the last vertex, not the count: 3 for four vertices.
  // The empty case has already returned, so it cannot become -1.
  const std::int32_t last = static_cast<std::int32_t>(polygon.size()) - 1;
  const std::array<TPoint, 4> corners{TPoint{box.Left, box.Top}, TPoint{box.Right, box.Top},
                                      TPoint{box.Right, box.Bottom}, TPoint{box.Left, box.Bottom}};
  return std::all_of(corners.begin(), corners.end(),
                     [&](TPoint c) { return IsPiontInPolygon(c.X, c.Y, polygon.data(), last) == 1; });
}

bool HasPositiveShape(const TPan* pan) { return pan != nullptr && pan->GetXSize() > 0 && pan->GetYSize() > 0; }

// Tells whether the object also lies inside another plane that has a different outline number,
// belongs to another net and stands in a relevant relation to this one.
template <class Object>
bool InOtherPlane(const Object& object, const TSplitPlaneRefs& planes, const TPCBSplitMixPlane& plane) {
  // A list of fewer than two planes has no second plane to find, so the object cannot be claimed
  // by another.
  if (planes.size() < 2) return false;
  for (const TPCBSplitMixPlane* other : planes) {
    if (other == nullptr || other->GetOutlineNumber() == plane.GetOutlineNumber() ||
        other->GetNetId() == plane.GetNetId())
      continue;
    // The cheap corner test first: the relation of two planes is a contour
    // computation, asked only for objects inside the other plane.
    if (!TConnectGroup::LiesInSplitPlane(object, *other)) continue;
    // A relation of 0 or 3 does not rule the object out and the search moves on to the next plane;
    // any other value ends it with true.
    const std::uint8_t relation = TRun_SmartCopper::RelateContours(&plane, other);
    if (relation != 0 && relation != 3) return true;
  }
  return false;
}

}  // namespace

// Files the figures in three parallel tables indexed by sequence number, so a track can be walked
// in number order whatever the order of its lists. Numbers start at 1 and slot 0 stays empty: a
// track of 3 figures gets 4 slots.
TFiguresByNumber::TFiguresByNumber(const TTrack& track) {
  const std::size_t size = static_cast<std::size_t>(track.GetFigCount()) + 1;
  Segs.assign(size, nullptr);
  Vias.assign(size, nullptr);
  Flies.assign(size, nullptr);
  // A number outside 1 to the figure count is left out, and when two figures of one kind share a
  // number the first in the list keeps the slot.
  const auto file = [&](auto& slots, const auto& list) {
    for (const auto& f : list) {
      const std::int32_t n = f->GetSeqNo();
      if (n >= 1 && static_cast<std::size_t>(n) < size && slots[static_cast<std::size_t>(n)] == nullptr)
        slots[static_cast<std::size_t>(n)] = f.get();
    }
  };
  file(Segs, track.Segments());
  file(Vias, track.ViaFigures());
  file(Flies, track.FlyLines());
}

// ---- marked objects ----

void TMarkedObjects::AddPad(TElecPad* pad) {
  // The list keeps each marking in order, repeats included, while the key set answers HasPad
  // without a walk. The pad is dereferenced at once, so it must not be nil.
  pads_.push_back(pad);
  padKeys_.insert(pad->SamePadKey());
}
void TMarkedObjects::AddVia(TElecVia* via) {
  vias_.push_back(via);
  viaKeys_.insert(FigureKey(*via));
}
void TMarkedObjects::AddSegment(TTrackSeg* segment) {
  segments_.push_back(segment);
  segmentKeys_.insert(FigureKey(*segment));
}
#define BOARD_MARK_SHAPE(Word, Type, Kind)           \
  void TMarkedObjects::Add##Word(Type* shape) {      \
    const std::uint64_t key = PairKey(Kind, shape->GetId()); \
    shapes_.push_back(key);                          \
    shapeKeys_.insert(key);                          \
  }
BOARD_MARK_SHAPE(Line, TPCBLine, kLineKind)
BOARD_MARK_SHAPE(Arc, TPCBArc, kArcKind)
BOARD_MARK_SHAPE(Circle, TPCBCircle, kCircleKind)
BOARD_MARK_SHAPE(Rectangle, TPCBRectangle, kRectangleKind)
BOARD_MARK_SHAPE(Polygon, TPCBPolygon, kPolygonKind)
#undef BOARD_MARK_SHAPE

void TMarkedObjects::Clear() {
  // Lists and key sets must be emptied together; a key left behind would make the lookups report
  // an object of an earlier marking.
  pads_.clear();
  vias_.clear();
  segments_.clear();
  shapes_.clear();
  padKeys_.clear();
  viaKeys_.clear();
  segmentKeys_.clear();
  shapeKeys_.clear();
}

// The lookup goes by key, so a different pad object with the same key also counts as marked.
bool TMarkedObjects::HasPad(const TElecPad* pad) const {
  return pad != nullptr && padKeys_.count(pad->SamePadKey()) != 0;
}
bool TMarkedObjects::HasVia(const TElecVia* via) const { return via != nullptr && viaKeys_.count(FigureKey(*via)) != 0; }
bool TMarkedObjects::HasSegment(const TTrackSeg* segment) const {
  return segment != nullptr && segmentKeys_.count(FigureKey(*segment)) != 0;
}
// The kind must be one of the codes used when marking, because it is half of the key.
bool TMarkedObjects::HasShape(std::uint8_t kind, std::int32_t number) const {
  return shapeKeys_.count(PairKey(kind, number)) != 0;
}

// Keeps a pointer to the piece, which must outlive this object. The box is computed once here so
// that many objects can be tested against it; when HasBox is false, Box must not be used.
TPourPiece::TPourPiece(TSmallCopper& piece, std::int32_t layer) : Piece(&piece), Layer(layer) {
  HasBox = piece.GetBoundRect(Box);
}

// ---- filling ----

void TConnectGroup::Clear() {
  // Only the pointers are dropped; the objects they name are not destroyed.
  tracks_.clear();
  pads_.clear();
  vias_.clear();
  segments_.clear();
  arcs_.clear();
  circles_.clear();
  lines_.clear();
  rectangles_.clear();
  polygons_.clear();
  junctions_.clear();
}

// Reads the figure from the cells' record of the loose end, so the ends must have been searched
// before groups are filled. With nil cells, or no record, the end leaves no junction.
void TConnectGroup::AddEndJunction(std::int32_t trackID, std::int32_t end, const TPadCellSystem* cells) {
  if (cells == nullptr) return;
  const TDuanPointInfo* record = cells->FindEnd(trackID, end);
  // An end found on no figure names none: its pair (-1, 0) would never match.
  if (record != nullptr && record->FoundTrackID >= 0) AddJunction({record->FoundTrackID, record->FoundNumber});
}

// Each end contributes either what it is connected to or a junction. The track's segments and vias
// are listed as well as the track itself, so the tests that look only at figures also work on a
// whole-track group.
void TConnectGroup::AddWholeTrack(TTrack* track, const TPadCellSystem* cells) {
  if (track == nullptr) return;
  if (track->IsEndConnected(1)) {
    if (track->GetStartPad() != nullptr) AddPad(track->GetStartPad());
  } else {
    AddEndJunction(track->GetTrackID(), 1, cells);
  }
  // Unlike the start, a connected end without a pad may rest on a shape, so the end shape is tried
  // next.
  if (track->IsEndConnected(2)) {
    if (track->GetEndPad() != nullptr)
      AddPad(track->GetEndPad());
    else
      AddEndShape(*track);
  } else {
    AddEndJunction(track->GetTrackID(), 2, cells);
  }
  // Figures go in by sequence number, and a segment wins over a via with the same number. A number
  // held only by a flying line adds nothing, since it is not copper.
  const TFiguresByNumber figures(*track);
  for (std::int32_t n = 1; n <= figures.Count(); ++n) {
    if (TTrackSeg* seg = figures.Seg(n))
      segments_.push_back(seg);
    else if (TElecVia* via = figures.Via(n))
      vias_.push_back(via);
  }
  // Listing the track makes HoldsFigure answer by track ID alone and GetTrackRange return the full
  // range. Tracks are not checked for repeats, so one must be added only once.
  tracks_.push_back(track);
}

// A pad can be reached from several tracks, so one that is the same by IsSamePad is not listed
// again.
void TConnectGroup::AddPad(TElecPad* pad) {
  if (pad != nullptr && !HasPad(pad)) pads_.push_back(pad);
}

// An end code of 1 or 2 says that the segment lies at that loose end of its track, whose junction
// is then looked up; any other code adds the segment alone. No check for repeats is made.
void TConnectGroup::AddSegment(TTrackSeg* segment, std::int32_t endCode, const TPadCellSystem* cells) {
  if (segment == nullptr) return;
  if (endCode == 1 || endCode == 2) AddEndJunction(segment->GetTrackID(), endCode, cells);
  segments_.push_back(segment);
}

// Follows the same end code rule as AddSegment: only 1 and 2 look up a junction.
void TConnectGroup::AddVia(TElecVia* via, std::int32_t endCode, const TPadCellSystem* cells) {
  if (via == nullptr) return;
  if (endCode == 1 || endCode == 2) AddEndJunction(via->GetTrackID(), endCode, cells);
  vias_.push_back(via);
}

void TConnectGroup::AddArc(TPCBArc* shape) { AddUnlessNumbered(arcs_, shape); }
void TConnectGroup::AddCircle(TPCBCircle* shape) { AddUnlessNumbered(circles_, shape); }
void TConnectGroup::AddLine(TPCBLine* shape) { AddUnlessNumbered(lines_, shape); }
void TConnectGroup::AddRectangle(TPCBRectangle* shape) { AddUnlessNumbered(rectangles_, shape); }
void TConnectGroup::AddPolygon(TPCBPolygon* shape) { AddUnlessNumbered(polygons_, shape); }

// The kind selects which of the track's end shape pointers is read. An unlisted kind adds nothing,
// and a nil pointer is ignored by the Add methods.
void TConnectGroup::AddEndShape(const TTrack& track) {
  switch (track.GetEndShapeKind()) {
    case kLineKind: AddLine(track.GetEndLine()); break;
    case kArcKind: AddArc(track.GetEndArc()); break;
    case kCircleKind: AddCircle(track.GetEndCircle()); break;
    case kRectangleKind: AddRectangle(track.GetEndRectangle()); break;
    case kPolygonKind: AddPolygon(track.GetEndPolygon()); break;
    default: break;
  }
}

// Each pair is kept once, so two loose ends found on the same figure leave a single junction.
void TConnectGroup::AddJunction(TFigurePair pair) {
  if (std::find(junctions_.begin(), junctions_.end(), pair) == junctions_.end()) junctions_.push_back(pair);
}

// The source's lists are added from last to first, so a, b joined by c, d becomes a, b, d, c.
// Nothing is checked for repeats, and the junctions are not carried over: the caller has to deal
// with them.
void TConnectGroup::AppendListsOf(const TConnectGroup& source) {
  AppendReversed(tracks_, source.tracks_);
  AppendReversed(pads_, source.pads_);
  AppendReversed(vias_, source.vias_);
  AppendReversed(segments_, source.segments_);
  AppendReversed(arcs_, source.arcs_);
  AppendReversed(circles_, source.circles_);
  AppendReversed(lines_, source.lines_);
  AppendReversed(rectangles_, source.rectangles_);
  AppendReversed(polygons_, source.polygons_);
}

// Exchanges all ten lists without copying their elements. A list added to the class must also be
// added here and in Clear, or part of a group would stay behind.
void TConnectGroup::SwapContents(TConnectGroup& other) {
  tracks_.swap(other.tracks_);
  pads_.swap(other.pads_);
  vias_.swap(other.vias_);
  segments_.swap(other.segments_);
  arcs_.swap(other.arcs_);
  circles_.swap(other.circles_);
  lines_.swap(other.lines_);
  rectangles_.swap(other.rectangles_);
  polygons_.swap(other.polygons_);
  junctions_.swap(other.junctions_);
}

// keep[i] decides on junction i, and order is preserved. Junctions beyond the end of keep are
// dropped: three junctions with keep {true, false} leave only the first.
void TConnectGroup::KeepJunctions(const std::vector<bool>& keep) {
  std::vector<TFigurePair> kept;
  for (std::size_t i = 0; i < junctions_.size() && i < keep.size(); ++i)
    if (keep[i]) kept.push_back(junctions_[i]);
  junctions_ = std::move(kept);
}

// ---- counting and reading ----

std::int32_t TConnectGroup::GetItemCount() const {
  // Junctions are not counted, and a whole track counts besides its own figures: one track with
  // two segments and one pad gives 4.
  return GetTrackCount() + GetPadCount() + GetViaCount() + GetSegmentCount() + GetArcCount() + GetCircleCount() +
         GetLineCount() + GetRectangleCount() + GetPolygonCount();
}

TFigurePair TConnectGroup::GetJunction(std::int32_t index) const {
  // An index outside the range yields the pair that names no figure, so callers need no separate
  // check.
  if (index < 0 || index >= GetJunctionCount()) return {-1, 0};
  return junctions_[static_cast<std::size_t>(index)];
}

// Gives the span of sequence numbers the group covers, for use with HasJunctionInRange. Segments 4
// and 6 with via 5 give 4 to 6; a group with neither tracks nor figures returns false with all
// three values 0.
bool TConnectGroup::GetTrackRange(std::int32_t& trackID, std::int32_t& low, std::int32_t& high) const {
  trackID = low = high = 0;
  // Exactly one whole track covers every number from 1 to its figure count, flying lines included.
  // With more than one, the range is taken from the figures below.
  if (tracks_.size() == 1) {
    trackID = tracks_.front()->GetTrackID();
    low = 1;
    high = tracks_.front()->GetFigCount();
    return true;
  }
  bool met = false;
  // The track ID comes from the first figure met, and the IDs of later figures are not compared,
  // so the range is meaningful only when the figures are all of one track.
  const auto take = [&](const TBaseAloneRuteFig& f) {
    if (!met) {
      met = true;
      trackID = f.GetTrackID();
      low = high = f.GetSeqNo();
      return;
    }
    low = std::min(low, f.GetSeqNo());
    high = std::max(high, f.GetSeqNo());
  };
  for (const TTrackSeg* s : segments_) take(*s);
  for (const TElecVia* v : vias_) take(*v);
  return met;
}

// ---- membership ----

bool TConnectGroup::HasPad(const TElecPad* pad) const {
  if (pad == nullptr) return false;
  return std::any_of(pads_.begin(), pads_.end(), [&](const TElecPad* p) { return pad->IsSamePad(p); });
}
bool TConnectGroup::HasSegment(const TTrackSeg* segment) const {
  if (segment == nullptr) return false;
  return std::any_of(segments_.begin(), segments_.end(), [&](const TTrackSeg* s) { return SameFigure(s, segment); });
}
bool TConnectGroup::HasVia(const TElecVia* via) const {
  if (via == nullptr) return false;
  return std::any_of(vias_.begin(), vias_.end(), [&](const TElecVia* v) { return SameFigure(v, via); });
}
bool TConnectGroup::HasArc(const TPCBArc* shape) const { return HasNumber(arcs_, shape); }
bool TConnectGroup::HasCircle(const TPCBCircle* shape) const { return HasNumber(circles_, shape); }
bool TConnectGroup::HasLine(const TPCBLine* shape) const { return HasNumber(lines_, shape); }
bool TConnectGroup::HasRectangle(const TPCBRectangle* shape) const { return HasNumber(rectangles_, shape); }
bool TConnectGroup::HasPolygon(const TPCBPolygon* shape) const { return HasNumber(polygons_, shape); }

bool TConnectGroup::HasEndShape(const TTrack& track) const {
  switch (track.GetEndShapeKind()) {
    case kLineKind: return HasLine(track.GetEndLine());
    case kArcKind: return HasArc(track.GetEndArc());
    case kCircleKind: return HasCircle(track.GetEndCircle());
    case kRectangleKind: return HasRectangle(track.GetEndRectangle());
    case kPolygonKind: return HasPolygon(track.GetEndPolygon());
    default: return false;
  }
}

// A whole track in the group answers for every number of that track without looking at its
// figures. The check for a negative ID keeps the pair that names no figure from matching a track
// here.
bool TConnectGroup::HoldsFigure(TFigurePair pair) const {
  if (pair.TrackID >= 0 &&
      std::any_of(tracks_.begin(), tracks_.end(), [&](const TTrack* t) { return t->GetTrackID() == pair.TrackID; }))
    return true;
  const auto matches = [&](const TBaseAloneRuteFig* f) {
    return f->GetTrackID() == pair.TrackID && f->GetSeqNo() == pair.SeqNo;
  };
  return std::any_of(segments_.begin(), segments_.end(), matches) ||
         std::any_of(vias_.begin(), vias_.end(), matches);
}

bool TConnectGroup::HasJunctionOnTrack(std::int32_t trackID) const {
  return std::any_of(junctions_.begin(), junctions_.end(), [&](TFigurePair j) { return j.TrackID == trackID; });
}

// Both bounds are included: with the range 4 to 6, a junction on figure 6 counts and one on figure
// 7 does not.
bool TConnectGroup::HasJunctionInRange(std::int32_t trackID, std::int32_t low, std::int32_t high) const {
  return std::any_of(junctions_.begin(), junctions_.end(),
                     [&](TFigurePair j) { return j.TrackID == trackID && j.SeqNo >= low && j.SeqNo <= high; });
}

// Besides the group's own list, the segments of its whole tracks are searched. The segment must
// not be nil when the group holds tracks, because the comparison dereferences it.
bool TConnectGroup::HasMarkedSegment(const TTrackSeg* segment) const {
  if (HasSegment(segment)) return true;
  for (const TTrack* t : tracks_)
    for (const auto& s : t->Segments())
      if (SameFigure(s.get(), segment)) return true;
  return false;
}

bool TConnectGroup::HasMarkedVia(const TElecVia* via) const {
  if (HasVia(via)) return true;
  for (const TTrack* t : tracks_)
    for (const auto& v : t->ViaFigures())
      if (SameFigure(v.get(), via)) return true;
  return false;
}

bool TConnectGroup::TouchesMarked(const TMarkedObjects& marked) const {
  // The marked objects are filed by identity, so the group's own objects are
  // looked up there: the answer of testing every marked object against the group.
  if (marked.IsEmpty()) return false;
  if (std::any_of(pads_.begin(), pads_.end(), [&](const TElecPad* p) { return marked.HasPad(p); })) return true;
  // The tracks' figures are walked only when at least one via is marked, which saves the walk in
  // the common case of pads alone.
  if (!marked.Vias().empty()) {
    if (std::any_of(vias_.begin(), vias_.end(), [&](const TElecVia* v) { return marked.HasVia(v); })) return true;
    for (const TTrack* t : tracks_)
      for (const auto& v : t->ViaFigures())
        if (marked.HasVia(v.get())) return true;
  }
  if (!marked.Segments().empty()) {
    if (std::any_of(segments_.begin(), segments_.end(), [&](const TTrackSeg* s) { return marked.HasSegment(s); }))
      return true;
    for (const TTrack* t : tracks_)
      for (const auto& s : t->Segments())
        if (marked.HasSegment(s.get())) return true;
  }
  if (marked.GetShapeCount() == 0) return false;
  // The number is looked up together with the kind of the list it comes from, so a marked circle
  // cannot match a rectangle with the same number.
  const auto any = [&](const auto& list, std::uint8_t kind) {
    return std::any_of(list.begin(), list.end(), [&](const auto* s) { return marked.HasShape(kind, s->GetId()); });
  };
  return any(lines_, kLineKind) || any(arcs_, kArcKind) || any(circles_, kCircleKind) ||
         any(rectangles_, kRectangleKind) || any(polygons_, kPolygonKind);
}

// ---- contact with poured pieces ----

bool TConnectGroup::ObstacleMeetsContour(TObstacle& obstacle, TPCBBoardOutLine& contour) {
  return TRun_SmartCopper::ShapeMeetsContour(obstacle, contour);
}

// The box is that of the whole pad while the outline is made for the piece's layer, so the box
// only filters and the outline decides.
bool TConnectGroup::PadMeetsPiece(const TElecPad& pad, const TPourPiece& piece) {
  return OutlineMeetsPiece(pad.GetBox(), piece,
                           [&] { return TSmartCopper::MakePadOutLine(&pad, piece.Layer, 0); });
}

bool TConnectGroup::ViaMeetsPiece(const TElecVia& via, const TPourPiece& piece) {
  return OutlineMeetsPiece(via.GetBox(), piece,
                           [&] { return TSmartCopper::MakeViaOutLine(&via, piece.Layer, 0); });
}

bool TConnectGroup::SegmentMeetsPiece(const TTrackSeg& segment, const TPourPiece& piece) {
  // A segment's outline is its centre line, cheap to build; its box is taken from
  // it rather than from the segment's stored box.
  if (!piece.HasBox) return false;
  std::unique_ptr<TObstacle> outline = TSmartCopper::MakeTrackSegOutLine(&segment);
  if (outline == nullptr || outline->GetLineCount() == 0) return false;
  // The outline's box has to be computed before the comparison below reads it.
  outline->UpdateBox();
  return pour::BoxesTouch(outline->GetBox(), piece.Box) && ObstacleMeetsContour(*outline, *piece.Piece);
}

// Object is an untyped pointer and Kind alone tells its type. The two must be set as a matching
// pair when the candidate is made, or the cast would yield a pointer of the wrong type.
void TPourCandidate::Mark(TMarkedObjects& marked) const {
  switch (Kind) {
    case kPad: marked.AddPad(static_cast<TElecPad*>(Object)); break;
    case kVia: marked.AddVia(static_cast<TElecVia*>(Object)); break;
    case kSegment: marked.AddSegment(static_cast<TTrackSeg*>(Object)); break;
    case kArc: marked.AddArc(static_cast<TPCBArc*>(Object)); break;
    case kCircle: marked.AddCircle(static_cast<TPCBCircle*>(Object)); break;
    case kLine: marked.AddLine(static_cast<TPCBLine*>(Object)); break;
    case kRectangle: marked.AddRectangle(static_cast<TPCBRectangle*>(Object)); break;
    case kPolygon: marked.AddPolygon(static_cast<TPCBPolygon*>(Object)); break;
  }
}

// A candidate without an area box counts as inside every area, so it is never skipped here and
// must be settled by its outline.
bool TPourCandidate::InArea(const TRect& area) const { return !HasAreaBox || pour::BoxesTouch(AreaBox, area); }

// Builds the outlines of the objects a pour on this layer may join, each list from last to first.
// Pads depend on the connect style, while vias, segments and shapes need includeOthers to be 1.
// The optional area only skips objects early, before their outline is built; it is not a contact
// test.
void TConnectGroup::CollectPourCandidates(std::int32_t layer, std::uint8_t includeOthers, std::uint8_t padMode,
                                          const TLayerStack* stack, std::vector<TPourCandidate>& out,
                                          const TRect* area) const {
  const auto misses = [&](const TRect& box) { return area != nullptr && !pour::BoxesTouch(box, *area); };
  const auto add = [&](TPourCandidate::TKind kind, void* object, std::unique_ptr<TObstacle> outline,
                       const TRect* areaBox) {
    // An object that has no outline on this layer has nothing to touch and is left out.
    if (outline == nullptr || outline->GetLineCount() == 0) return;
    outline->UpdateBox();
    // The box is copied before the outline is moved into the candidate, since the local pointer is
    // nil afterwards.
    const TRect box = outline->GetBox();
    out.push_back({kind, object, std::move(outline), box, areaBox != nullptr ? *areaBox : TRect{0, 0, 0, 0},
                   areaBox != nullptr});
  };
  // Styles 0 and 1 both join pads; with style 2, no connect, no pad becomes a candidate.
  if (padMode == 0 || padMode == 1)
    for (auto p = pads_.rbegin(); p != pads_.rend(); ++p)
      if (const TRect padBox = (*p)->GetBox(); !misses(padBox))
        add(TPourCandidate::kPad, *p, TSmartCopper::MakePadOutLine(*p, layer, 0, stack), &padBox);
  if (includeOthers != 1) return;
  for (auto v = vias_.rbegin(); v != vias_.rend(); ++v)
    if (const TRect viaBox = (*v)->GetBox(); !misses(viaBox))
      add(TPourCandidate::kVia, *v, TSmartCopper::MakeViaOutLine(*v, layer, 0), &viaBox);
  // Vias are collected even for a negative layer, but segments and shapes are matched by their
  // layer number and so need a real one.
  if (layer < 0) return;
  for (auto s = segments_.rbegin(); s != segments_.rend(); ++s) {
    if ((*s)->GetLayer() != layer) continue;
    // A straight segment's outline is its centre line: the box of its ends.
    const TPoint a = (*s)->GetStartPoint(), b = (*s)->GetEndPoint();
    // Top takes the larger Y: ends (10, 50) and (40, 20) give left 10, top 50, right 40, bottom
    // 20.
    const TRect ends{std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
    // An arc can bulge beyond the box of its two ends, so that box may reject only straight
    // segments. An arc is collected without an area box.
    const bool straight = (*s)->GetIsArc() != 1;
    if (straight && misses(ends)) continue;
    add(TPourCandidate::kSegment, *s, TSmartCopper::MakeTrackSegOutLine(*s), straight ? &ends : nullptr);
  }
  // Shapes are chosen by layer alone and carry no area box, so the area never filters them.
  const auto shapes = [&](const auto& list, TPourCandidate::TKind kind, const auto& build) {
    for (auto s = list.rbegin(); s != list.rend(); ++s)
      if ((*s)->GetLayer() == layer) add(kind, *s, build(*s), nullptr);
  };
  shapes(arcs_, TPourCandidate::kArc, [](const TPCBArc* s) { return TSmartCopper::MakeArcOutLine(s); });
  shapes(circles_, TPourCandidate::kCircle, [](const TPCBCircle* s) { return TSmartCopper::MakeCircleOutLine(s); });
  shapes(lines_, TPourCandidate::kLine, [](const TPCBLine* s) { return TSmartCopper::MakeLineOutLine(s); });
  shapes(rectangles_, TPourCandidate::kRectangle,
         [](const TPCBRectangle* s) { return TSmartCopper::MakeRectangleOutLine(s); });
  shapes(polygons_, TPourCandidate::kPolygon,
         [](const TPCBPolygon* s) { return TSmartCopper::MakePolygonOutLine(s); });
}

// Finds the contacts of a single piece, with no area given, so outlines are built for all eligible
// objects. The box comparison then keeps the costlier contour test to those near the piece.
void TConnectGroup::CollectPourContacts(const TPourPiece& piece, TMarkedObjects& marked, std::uint8_t includeOthers,
                                        std::uint8_t padMode, const TLayerStack* stack) const {
  if (!piece.HasBox) return;
  std::vector<TPourCandidate> candidates;
  CollectPourCandidates(piece.Layer, includeOthers, padMode, stack, candidates);
  for (const TPourCandidate& c : candidates)
    if (pour::BoxesTouch(c.Box, piece.Box) && ObstacleMeetsContour(*c.Outline, *piece.Piece)) c.Mark(marked);
}

// ---- split planes ----

bool TConnectGroup::LiesInSplitPlane(const TElecPad& pad, const TPCBSplitMixPlane& plane) {
  // The pad needs a pan with positive width and height on the plane's own layer; without copper
  // there it cannot join, even if its box lies inside the polygon.
  if (!HasPositiveShape(pad.GetLayerPan(plane.GetLayer()))) return false;
  return CornersInPlane(pad.GetBox(), plane);
}

bool TConnectGroup::LiesInSplitPlane(const TElecVia& via, const TPCBSplitMixPlane& plane) {
  // The via is held to the same rule as a pad: real copper on the plane's layer first, then its
  // whole box inside.
  if (!HasPositiveShape(via.GetLayerPan(plane.GetLayer()))) return false;
  return CornersInPlane(via.GetBox(), plane);
}

bool TConnectGroup::LiesInOtherSplitPlane(const TElecPad& pad, const TSplitPlaneRefs& planes,
                                          const TPCBSplitMixPlane& plane) {
  return InOtherPlane(pad, planes, plane);
}

bool TConnectGroup::LiesInOtherSplitPlane(const TElecVia& via, const TSplitPlaneRefs& planes,
                                          const TPCBSplitMixPlane& plane) {
  return InOtherPlane(via, planes, plane);
}

// The pad joins when it lies in this plane and in no conflicting one. The flag is set only on
// success and is never cleared here, so flags from an earlier run must be reset elsewhere.
bool TConnectGroup::ConnectPadToSplitPlane(TElecPad& pad, const TPCBSplitMixPlane& plane,
                                           const TSplitPlaneRefs& planes) {
  if (!LiesInSplitPlane(pad, plane) || LiesInOtherSplitPlane(pad, planes, plane)) return false;
  pad.SetPlaneFlag(static_cast<std::uint32_t>(plane.GetLayer()), 1);
  return true;
}

// Applies the pad's conditions to a via, and likewise leaves the flag untouched on refusal.
bool TConnectGroup::ConnectViaToSplitPlane(TElecVia& via, const TPCBSplitMixPlane& plane,
                                           const TSplitPlaneRefs& planes) {
  if (!LiesInSplitPlane(via, plane) || LiesInOtherSplitPlane(via, planes, plane)) return false;
  via.SetPlaneFlag(plane.GetLayer(), 1);
  return true;
}

// Although the group itself stays unchanged, this sets plane flags on its pads and vias, and marks
// those that joined so that their groups can be merged.
void TConnectGroup::ConnectToSplitPlane(const TPCBSplitMixPlane& plane, std::uint8_t padMode,
                                        const TSplitPlaneRefs& planes, TMarkedObjects& marked) const {
  if (padMode == 0 || padMode == 1)
    for (auto p = pads_.rbegin(); p != pads_.rend(); ++p)
      if (ConnectPadToSplitPlane(**p, plane, planes)) marked.AddPad(*p);
  // Vias are tried whatever the pad style, so a net whose pads do not connect can still reach the
  // plane through a via.
  for (auto v = vias_.rbegin(); v != vias_.rend(); ++v)
    if (ConnectViaToSplitPlane(**v, plane, planes)) marked.AddVia(*v);
}

}  // namespace board
