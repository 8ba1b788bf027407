// The track's figure lists, numbering, end links, marks, copies and plane
// connection of its flying lines.
#include <algorithm>

#include "board/model/display/LayerStack.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/pads/Pan.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackGeometry.h"
#include "geometry/Geomira.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The figure of the list with that sequence number (the first of several in a list
// kept in order). A track keeps its figures of a kind in sequence order as a rule: a
// binary search then finds the figure, so that a walk along a track of n figures
// takes n log n steps and not n squared. Its find is taken when the figure before
// it has a lower number; otherwise (a list out of order, or no such figure) the
// list is searched from the start.
template <class List>
auto* FindBySeqNo(const List& list, std::int32_t n) {
  // Halves the range until low is the first place whose number is not below n. For 1, 2, 4, 5 and
  // n = 4 the range shrinks from 0..4 to 0..2 to 2..2, and place 2 holds the figure.
  std::size_t low = 0, high = list.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (list[middle]->GetSeqNo() < n) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // The check on the entry before guards against a list out of order. For 3, 1, 2 and n = 1 the
  // search ends at place 0, which holds 3, so the loop below finds the figure instead.
  if (low < list.size() && list[low]->GetSeqNo() == n && (low == 0 || list[low - 1]->GetSeqNo() < n))
    return list[low].get();
  for (const auto& figure : list)
    if (figure->GetSeqNo() == n) return figure.get();
  return static_cast<typename List::value_type::pointer>(nullptr);
}

template <class List>
void DeleteFirstBySeqNo(List& list, std::int32_t n) {
  // A negative number deletes nothing. Erasing the entry destroys the figure, so pointers to it
  // end here; the other figures keep their numbers and FigCount is not adjusted.
  if (n < 0) return;
  auto it = std::find_if(list.begin(), list.end(), [n](const auto& f) { return f->GetSeqNo() == n; });
  if (it != list.end()) list.erase(it);
}

template <class List>
auto At(const List& list, std::int32_t index) {
  // The sign is tested before the cast to an unsigned size, where a negative index would turn into
  // a huge one.
  return index >= 0 && index < static_cast<std::int32_t>(list.size()) ? list[static_cast<std::size_t>(index)].get()
                                                                       : nullptr;
}

template <class List>
auto UnlinkAt(List& list, std::int32_t index) {
  // Ownership passes to the caller, and an index out of range gives an empty pointer. The emptied
  // slot is erased as well, so later figures move down one place, but sequence numbers and
  // FigCount stay.
  typename List::value_type taken;
  if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return taken;
  taken = std::move(list[static_cast<std::size_t>(index)]);
  list.erase(list.begin() + index);
  return taken;
}

template <class Figure, class Source>
std::unique_ptr<Figure> CopyOf(const Source* source) {
  // The static type of the source picks the Assign overload, which is why callers holding a
  // derived figure cast it to its base class first.
  auto copy = std::make_unique<Figure>();
  copy->Assign(source);
  return copy;
}

// The figure goes before the first entry of a higher number.
template <class List, class Figure>
void PlaceInOrder(List& list, std::unique_ptr<Figure> figure) {
  // The number is read before the figure is moved into the list. A figure of equal number goes
  // behind those already there: a 2 added to 1, 2, 2, 5 lands just before the 5.
  const std::int32_t n = figure->GetSeqNo();
  auto at = std::find_if(list.begin(), list.end(), [n](const auto& f) { return f->GetSeqNo() > n; });
  list.insert(at, std::move(figure));
}

// A copy goes in the same place.
template <class List, class Source>
void InsertInOrder(List& list, const Source* source) {
  using Figure = typename List::value_type::element_type;
  // The list's own element type decides which class the copy gets, so the source may be of a base
  // class.
  PlaceInOrder(list, CopyOf<Figure>(source));
}

// A plane layer: a mid layer of the stack that is enabled and of plane kind.
bool IsPlaneLayer(std::int32_t code) {
  // Without a current layer stack, or for a code the stack does not know, the answer is false, so
  // the plane tests below then find no connection.
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  const TLayer* layer = stack != nullptr ? stack->GetLayer(code) : nullptr;
  return layer != nullptr && layer->GetEnabled() == 1 && (layer->GetLayerType() == 3 || layer->GetLayerType() == 4);
}

}  // namespace

// A new track is one flying line of no length with number 1, so it has a first and last figure
// from the start. The outline is not built for it.
TBaseTrack::TBaseTrack() {
  AppendFly(1, {0, 0}, {0, 0}, false);
  FigCount = 1;
}

// Leaves out the initial flying line, so that figures added afterwards are the track's only ones.
TBaseTrack::TBaseTrack(TEmptyTrack) {}

TBaseTrack::~TBaseTrack() { Clear(); }

// The end shapes belong to others and are just unlinked, while figures and saved copies are owned
// and freed. Pad links, end points and identifiers stay as they are.
void TBaseTrack::Clear() {
  ClearEndShapes();
  ClearFigures();
  ClearSaved();
}

void TBaseTrack::ClearFigures() {
  FreeEntriesLastToFirst(Segs);
  FreeEntriesLastToFirst(Vias);
  FreeEntriesLastToFirst(FlyFigures);
  FigCount = 0;
}

// The saved copies are a separate set that FigCount does not count, so it needs no change here.
void TBaseTrack::ClearSaved() {
  FreeEntriesLastToFirst(SavedSegs);
  FreeEntriesLastToFirst(SavedVias);
  FreeEntriesLastToFirst(SavedFlies);
}

// Turns the track back into a single flying line between its present end points, which Clear
// leaves alone. The links at the ends and the saved figures are gone afterwards.
void TBaseTrack::Reset() {
  Clear();
  AppendFly(1, StartPoint, EndPoint, false);
  FigCount = 1;
  StartPad = nullptr;
  SetEndPad(nullptr);
  EndShapeID = 0;
  EndShapeKind = eskNone;
  MergeMark = 0;
  TrackID = 0;
}

// The ends are taken from the links before the line is made, because the line copies the points;
// in the other order it would span the old ones. Links and saved figures are kept, unlike in
// Reset.
void TBaseTrack::ResetToFly() {
  ClearFigures();
  SetEndsFromLinks(1, 1);
  AppendFly(1, StartPoint, EndPoint)->SetVisible(1);
  FigCount = 1;
}

// The line takes over the track's net and track identifiers. The list owns it, and the returned
// pointer holds until the line is removed. FigCount is left to the caller.
TSigFly* TBaseTrack::AppendFly(std::int32_t seqNo, TPoint start, TPoint end, bool buildOutline) {
  auto fly = std::make_unique<TSigFly>();
  fly->SetSeqNo(seqNo);
  fly->SetNetID(NetID);
  fly->SetTrackID(TrackID);
  fly->SetStartPoint(start);
  fly->SetEndPoint(end);
  if (buildOutline) fly->UpdateOutline();
  FlyFigures.push_back(std::move(fly));
  return FlyFigures.back().get();
}

// Sets just the sequence number; net, track, points, layer and FigCount are for the caller to fill
// in.
TTrackSeg* TBaseTrack::AppendSeg(std::int32_t seqNo) {
  Segs.push_back(std::make_unique<TTrackSeg>());
  Segs.back()->SetSeqNo(seqNo);
  return Segs.back().get();
}

void TBaseTrack::Assign(const TBaseTrack* source) {
  // Assigning a track to itself must stop here, since Clear would destroy the figures about to be
  // copied.
  if (source == nullptr || source == this) return;
  Clear();
  TDataTrack::Assign(source);
  MergeMark = source->MergeMark;
  CarriedValue = source->CarriedValue;
  CarriedByte = source->CarriedByte;
  ConnectivityPoint = source->ConnectivityPoint;
  StartJoined = source->StartJoined;
  EndJoined = source->EndJoined;
  // Pads are shared and not copied: both tracks now point at the same pad objects, which must
  // outlive them or be linked anew.
  StartPad = source->StartPad;
  EndPad = source->EndPad;
  // Figures are copied one by one, so later changes to the source do not reach this track. Its
  // saved figures are not taken over, and the end shape is looked up separately by RelinkEndShape.
  for (const auto& s : source->Segs) Segs.push_back(CopyOf<TTrackSeg>(static_cast<const TBaseTrackSeg*>(s.get())));
  for (const auto& f : source->FlyFigures) FlyFigures.push_back(CopyOf<TSigFly>(static_cast<const TBaseSigFly*>(f.get())));
  for (const auto& v : source->Vias) Vias.push_back(CopyOf<TElecVia>(static_cast<const TBaseElecVia*>(v.get())));
  FigCount = GetFigCount();
  UpdateBox();
}

// For a copy whose end shape must be found among the given lists, for instance when the shapes
// were copied too.
void TBaseTrack::AssignRelinked(const TBaseTrack* source, const TEndShapeLists* shapes) {
  Assign(source);
  RelinkEndShape(shapes);
}

// Drops the state of an edit in progress: saved figures, selection on the track and its figures,
// and the drag and hold marks. The count is taken again before the end shape is relinked.
void TBaseTrack::KeepAsCopied(const TEndShapeLists* shapes) {
  ClearSaved();
  SetSelected(0);
  DragEnds = 0;
  StartHeld = 0;
  EndHeld = 0;
  FigCount = GetFigCount();
  RelinkEndShape(shapes);
}

// Turns the stored kind and identifier back into a pointer. The kind chooses the list, because an
// identifier is compared within that list alone; if no shape matches, the link of that kind
// becomes null. Without lists the links stay, but the box is still updated.
void TBaseTrack::RelinkEndShape(const TEndShapeLists* shapes) {
  if (shapes != nullptr) {
    auto find = [this](const auto& list) {
      for (auto* shape : list)
        if (shape != nullptr && static_cast<std::uint32_t>(shape->GetId()) == EndShapeID) return shape;
      return static_cast<typename std::decay_t<decltype(list)>::value_type>(nullptr);
    };
    switch (EndShapeKind) {
      case eskLine: EndLine = find(shapes->Lines); break;
      case eskArc: EndArc = find(shapes->Arcs); break;
      case eskCircle: EndCircle = find(shapes->Circles); break;
      case eskRectangle: EndRectangle = find(shapes->Rectangles); break;
      case eskPolygon: EndPolygon = find(shapes->Polygons); break;
      default: break;
    }
  }
  UpdateBox();
}

// Copies the stored data part alone, while the overload for TBaseTrackSeg goes through that
// class's own Assign. Both append at the end whatever the sequence number, so the caller answers
// for the order.
void TBaseTrack::AddSeg(const TDataTrackSeg* segment) {
  if (segment == nullptr) return;
  auto copy = std::make_unique<TTrackSeg>();
  copy->TDataTrackSeg::Assign(segment);
  Segs.push_back(std::move(copy));
  ++FigCount;
}

void TBaseTrack::AddSeg(const TBaseTrackSeg* segment) {
  if (segment == nullptr) return;
  Segs.push_back(CopyOf<TTrackSeg>(segment));
  ++FigCount;
}

// As with segments, the argument's type decides how much is copied: here the TDataElecVia part.
void TBaseTrack::AddVia(const TDataElecVia* via) {
  if (via == nullptr) return;
  auto copy = std::make_unique<TElecVia>();
  copy->TDataElecVia::Assign(via);
  Vias.push_back(std::move(copy));
  ++FigCount;
}

void TBaseTrack::AddVia(const TBaseElecVia* via) {
  if (via == nullptr) return;
  Vias.push_back(CopyOf<TElecVia>(via));
  ++FigCount;
}

// Copies the TDataSigFly part alone, so the line's remaining members keep their initial values.
void TBaseTrack::AddFly(const TDataSigFly* fly) {
  if (fly == nullptr) return;
  auto copy = std::make_unique<TSigFly>();
  copy->TDataSigFly::Assign(fly);
  FlyFigures.push_back(std::move(copy));
  ++FigCount;
}

void TBaseTrack::AddFly(const TBaseSigFly* fly) {
  if (fly == nullptr) return;
  FlyFigures.push_back(CopyOf<TSigFly>(fly));
  ++FigCount;
}

// Puts the copy in its place by number without moving other numbers; if the number is taken, two
// figures share it. InsertSeg makes room first.
void TBaseTrack::AddSegInOrder(const TBaseTrackSeg* segment) {
  if (segment == nullptr) return;
  InsertInOrder(Segs, segment);
  ++FigCount;
}

void TBaseTrack::AddViaInOrder(const TBaseElecVia* via) {
  if (via == nullptr) return;
  InsertInOrder(Vias, via);
  ++FigCount;
}

void TBaseTrack::AddFlyInOrder(const TBaseSigFly* fly) {
  if (fly == nullptr) return;
  InsertInOrder(FlyFigures, fly);
  ++FigCount;
}

void TBaseTrack::InsertSeg(const TBaseTrackSeg* segment) {
  // A segment of no length is refused before any number is shifted, so a refused call leaves no
  // gap in the numbering.
  if (segment == nullptr || segment->GetStartPoint() == segment->GetEndPoint()) return;
  // Room is made first, or the new segment would be shifted along. Inserting number 2 into figures
  // 1, 2, 3 gives 1, the new 2, then 3 and 4. The segment must not be one of this track's own,
  // since the shift would renumber it before it is copied.
  ShiftSeqNos(segment->GetSeqNo(), 1);
  AddSegInOrder(segment);
}

// Makes room in the same way as InsertSeg, but accepts a line whose two ends coincide.
void TBaseTrack::InsertFly(const TBaseSigFly* fly) {
  if (fly == nullptr) return;
  ShiftSeqNos(fly->GetSeqNo(), 1);
  AddFlyInOrder(fly);
}

// Takes ownership of the via itself and makes no copy. FigCount is not raised here, unlike in
// AddVia, so the caller has to keep it right; the same holds for the other methods that take an
// object.
void TBaseTrack::AddViaObject(std::unique_ptr<TElecVia> via) {
  if (via != nullptr) Vias.push_back(std::move(via));
}

void TBaseTrack::AddFlyObject(std::unique_ptr<TSigFly> fly) {
  if (fly != nullptr) FlyFigures.push_back(std::move(fly));
}

void TBaseTrack::AddSegObject(std::unique_ptr<TTrackSeg> segment) {
  if (segment != nullptr) Segs.push_back(std::move(segment));
}

// Needs the list to be in sequence order already, as the place is found by the first higher
// number.
void TBaseTrack::AddFlyObjectInOrder(std::unique_ptr<TSigFly> fly) {
  if (fly != nullptr) PlaceInOrder(FlyFigures, std::move(fly));
}

void TBaseTrack::AddSegObjectInOrder(std::unique_ptr<TTrackSeg> segment) {
  if (segment != nullptr) PlaceInOrder(Segs, std::move(segment));
}

// An index out of range gives null. The track keeps ownership, so the pointer must not be deleted.
TTrackSeg* TBaseTrack::GetSeg(std::int32_t index) const { return At(Segs, index); }
TElecVia* TBaseTrack::GetVia(std::int32_t index) const { return At(Vias, index); }
TSigFly* TBaseTrack::GetFly(std::int32_t index) const { return At(FlyFigures, index); }

// Carries a moved figure's points over to the track's ends. In a track of one figure that figure
// is both first and last, so both points are set; a figure in the middle changes neither.
void TBaseTrack::FollowFigureEnds(std::int32_t n, TPoint first, TPoint last) {
  if (n == 1) SetStartPoint(first);
  if (n == GetStoredFigCount()) SetEndPoint(last);
}

TTrackSeg* TBaseTrack::FindSegBySeqNo(std::int32_t n) const { return FindBySeqNo(Segs, n); }
TElecVia* TBaseTrack::FindViaBySeqNo(std::int32_t n) const { return FindBySeqNo(Vias, n); }
TSigFly* TBaseTrack::FindFlyBySeqNo(std::int32_t n) const { return FindBySeqNo(FlyFigures, n); }
void TBaseTrack::DeleteSegBySeqNo(std::int32_t n) { DeleteFirstBySeqNo(Segs, n); }
void TBaseTrack::DeleteViaBySeqNo(std::int32_t n) { DeleteFirstBySeqNo(Vias, n); }
void TBaseTrack::DeleteFlyBySeqNo(std::int32_t n) { DeleteFirstBySeqNo(FlyFigures, n); }
std::unique_ptr<TTrackSeg> TBaseTrack::UnlinkSegAt(std::int32_t index) { return UnlinkAt(Segs, index); }
std::unique_ptr<TElecVia> TBaseTrack::UnlinkViaAt(std::int32_t index) { return UnlinkAt(Vias, index); }
std::unique_ptr<TSigFly> TBaseTrack::UnlinkFlyAt(std::int32_t index) { return UnlinkAt(FlyFigures, index); }

// One numbering runs through segments, vias and flying lines, so all three lists shift together. A
// negative delta closes a gap: once figure 3 is gone, from 4 with delta -1 turns 4 and 5 into 3
// and 4.
void TBaseTrack::ShiftSeqNos(std::int32_t from, std::int32_t delta) {
  auto shift = [&](auto& list) {
    for (auto& f : list)
      if (f->GetSeqNo() >= from) f->SetSeqNo(f->GetSeqNo() + delta);
  };
  shift(Segs);
  shift(Vias);
  shift(FlyFigures);
}

// Keeps the pointer and the stored pad and component identifiers in step; null sets them to zero.
// The track's start point does not move, which is left to SetEndsFromLinks.
void TBaseTrack::SetStartPad(TElecPad* pad) {
  StartPad = pad;
  HasStartPad = pad != nullptr ? 1 : 0;
  StartPadID = pad != nullptr ? pad->GetPadID() : 0;
  StartComponentID = pad != nullptr ? pad->GetComponentID() : 0;
}

void TBaseTrack::SetEndPad(TElecPad* pad) {
  EndPad = pad;
  HasEndPad = pad != nullptr ? 1 : 0;
  EndPadID = pad != nullptr ? pad->GetPadID() : 0;
  EndComponentID = pad != nullptr ? pad->GetComponentID() : 0;
}

namespace {

template <class Shape>
void LinkEnd(Shape*& link, Shape* shape, std::uint8_t kind, std::uint32_t& id, std::uint8_t& storedKind) {
  // The identifier and kind are shared by all five links, so passing null for one kind wipes them
  // even when a shape of another kind is linked.
  link = shape;
  id = shape != nullptr ? static_cast<std::uint32_t>(shape->GetId()) : 0;
  storedKind = shape != nullptr ? kind : std::uint8_t{eskNone};
}

template <class Shape>
bool SameShape(const Shape* link, const Shape* shape) {
  // Compares identifiers and nets and not addresses, so a copy of the linked shape counts as the
  // same; null matches nothing.
  return link != nullptr && shape != nullptr && link->GetId() == shape->GetId() && link->GetNetID() == shape->GetNetID();
}

}  // namespace

// Setting a shape of one kind leaves the pointers of the other kinds standing. Call ClearEndShapes
// first when the kind changes, since GetEndShapePoint takes the first pointer that is set.
void TBaseTrack::SetEndLine(TPCBLine* shape) { LinkEnd(EndLine, shape, eskLine, EndShapeID, EndShapeKind); }
void TBaseTrack::SetEndArc(TPCBArc* shape) { LinkEnd(EndArc, shape, eskArc, EndShapeID, EndShapeKind); }
void TBaseTrack::SetEndCircle(TPCBCircle* shape) { LinkEnd(EndCircle, shape, eskCircle, EndShapeID, EndShapeKind); }
void TBaseTrack::SetEndRectangle(TPCBRectangle* shape) {
  LinkEnd(EndRectangle, shape, eskRectangle, EndShapeID, EndShapeKind);
}
void TBaseTrack::SetEndPolygon(TPCBPolygon* shape) { LinkEnd(EndPolygon, shape, eskPolygon, EndShapeID, EndShapeKind); }

// The stored identifier and kind remain, so RelinkEndShape can still find the shape again.
void TBaseTrack::ClearEndShapes() {
  EndLine = nullptr;
  EndArc = nullptr;
  EndCircle = nullptr;
  EndRectangle = nullptr;
  EndPolygon = nullptr;
}

bool TBaseTrack::IsPadAtEnd(std::int32_t end, const TElecPad* pad) const {
  // End 1 is the start and 2 the end; another number finds no pad and gives false.
  const TElecPad* own = end == 1 ? StartPad : end == 2 ? EndPad : nullptr;
  return own != nullptr && pad != nullptr && own->IsSamePad(pad);
}

// Gives 1 for the start, 2 for the end and 0 for neither. A pad linked at both ends is reported as
// 1.
std::uint8_t TBaseTrack::GetPadEnd(const TElecPad* pad) const {
  if (pad == nullptr) return 0;
  if (IsPadAtEnd(1, pad)) return 1;
  return IsPadAtEnd(2, pad) ? 2 : 0;
}

bool TBaseTrack::IsEndLine(const TPCBLine* shape) const { return SameShape(EndLine, shape); }
bool TBaseTrack::IsEndArc(const TPCBArc* shape) const { return SameShape(EndArc, shape); }
bool TBaseTrack::IsEndCircle(const TPCBCircle* shape) const { return SameShape(EndCircle, shape); }
bool TBaseTrack::IsEndRectangle(const TPCBRectangle* shape) const { return SameShape(EndRectangle, shape); }
bool TBaseTrack::IsEndPolygon(const TPCBPolygon* shape) const { return SameShape(EndPolygon, shape); }

// Each kind of shape has one fixed point where a track may end, and a track ending elsewhere on
// the shape does not count as joined. When there is no shape, or a polygon without points, the
// result is false and both outputs are left untouched.
bool TBaseTrack::GetEndShapePoint(TPoint& point, std::int32_t& layer) const {
  if (EndLine != nullptr) {
    point = EndLine->GetStartPoint();
    layer = EndLine->GetLayer();
  } else if (EndArc != nullptr) {
    point = EndArc->GetStartPoint();
    layer = EndArc->GetLayer();
  } else if (EndCircle != nullptr) {
    // The point lies one radius below the centre in X: centre (100, 50) and radius 30 give (70,
    // 50). The 64-bit subtraction keeps a centre near the lower limit from overflowing before it
    // is clamped.
    point = {ClampShapeCoord(static_cast<std::int64_t>(EndCircle->GetCenterX()) - EndCircle->GetRadius()),
             EndCircle->GetCenterY()};
    layer = EndCircle->GetLayer();
  } else if (EndRectangle != nullptr) {
    point = EndRectangle->GetCorner1();
    layer = EndRectangle->GetLayer();
  } else if (EndPolygon != nullptr && !EndPolygon->GetPoints().empty()) {
    point = EndPolygon->GetPoints().front();
    layer = EndPolygon->GetLayer();
  } else {
    return false;
  }
  return true;
}

// Only a flag of 1 moves its end, and an end without a link keeps its point. At the end side a pad
// goes before a shape; the start side can have a pad only.
void TBaseTrack::SetEndsFromLinks(std::uint8_t startFlag, std::uint8_t endFlag) {
  if (startFlag == 1 && StartPad != nullptr) StartPoint = StartPad->GetPosition();
  if (endFlag != 1) return;
  if (EndPad != nullptr) {
    EndPoint = EndPad->GetPosition();
    return;
  }
  std::int32_t layer = 0;
  TPoint point;
  if (GetEndShapePoint(point, layer)) EndPoint = point;
}

TElecPad* TBaseTrack::GetNearerEndPad(TPoint p) const {
  auto sqr = [&](TPoint q) { return GetSqrDistance(p.X, p.Y, q.X, q.Y); };
  // At equal distance the end pad wins: with p at (0, 0) and pads at (3, 4) and (5, 0), the end
  // pad is returned.
  if (StartPad != nullptr && EndPad != nullptr)
    return sqr(StartPad->GetPosition()) >= sqr(EndPad->GetPosition()) ? EndPad : StartPad;
  if (StartPad != nullptr && EndShapeKind != eskNone) {
    TPoint ref;
    std::int32_t layer = 0;
    if (!GetEndShapePoint(ref, layer)) return nullptr;
    // Null here means that the shape is as near as the start pad or nearer, and a shape end has no
    // pad to return.
    return sqr(StartPad->GetPosition()) >= sqr(ref) ? nullptr : StartPad;
  }
  return nullptr;
}

bool TBaseTrack::IsEndConnected(std::int32_t end) const {
  // The figure that touches the end has number 1 at the start and the highest number at the end,
  // so the numbering must be without gaps for this test to find it.
  const std::int32_t n = end == 1 ? 1 : GetFigCount();
  const TElecPad* pad = end == 1 ? StartPad : EndPad;
  const TPoint at = end == 1 ? StartPoint : EndPoint;
  if (pad != nullptr) {
    if (pad->GetPosition() != at) return false;
    // Meeting at one point is not enough: the pad must also have a shape on the segment's layer.
    if (const TTrackSeg* seg = FindSegBySeqNo(n)) return pad->HasShapeOn(seg->GetLayer());
    if (const TElecVia* via = FindViaBySeqNo(n)) {
      if (via->GetVia() == nullptr) return false;
      if (via->IsThrough()) return true;
      // A via that does not go through all layers needs one layer in its own range where the pad
      // has a shape; with layers 2 to 5, a pad shape on 4 will do.
      for (std::int32_t code = via->GetStartLayer(); code <= via->GetEndLayer(); ++code)
        if (pad->HasShapeOn(code)) return true;
      return false;
    }
    return FindFlyBySeqNo(n) != nullptr;
  }
  // Shapes are linked at the end side only, so a start without a pad is not connected.
  if (end != 2) return false;
  TPoint ref;
  std::int32_t layer = 0;
  if (!GetEndShapePoint(ref, layer) || ref != EndPoint) return false;
  // A negative layer code never counts as a match, even when both sides carry the same one.
  if (const TTrackSeg* seg = FindSegBySeqNo(n)) return layer >= 0 && layer == seg->GetLayer();
  if (const TElecVia* via = FindViaBySeqNo(n)) return via->GetVia() != nullptr && (via->IsThrough() || via->SpansLayer(layer));
  return FindFlyBySeqNo(n) != nullptr;
}

// The linked end shape changes net together with the track, which also changes what SameShape
// compares. Linked pads are not touched.
void TBaseTrack::SetNetID(std::int32_t id) {
  NetID = id;
  for (auto& s : Segs) s->SetNetID(id);
  for (auto& v : Vias) v->SetNetID(id);
  for (auto& f : FlyFigures) f->SetNetID(id);
  if (EndLine != nullptr) EndLine->SetNetID(id);
  if (EndArc != nullptr) EndArc->SetNetID(id);
  if (EndCircle != nullptr) EndCircle->SetNetID(id);
  if (EndRectangle != nullptr) EndRectangle->SetNetID(id);
  if (EndPolygon != nullptr) EndPolygon->SetNetID(id);
}

void TBaseTrack::SetTrackID(std::int32_t id) {
  TrackID = id;
  for (auto& s : Segs) s->SetTrackID(id);
  for (auto& v : Vias) v->SetTrackID(id);
  for (auto& f : FlyFigures) f->SetTrackID(id);
}

void TBaseTrack::SetSelected(std::uint8_t flag) {
  Selected = flag;
  for (auto& s : Segs) s->SetSelected(flag);
  for (auto& f : FlyFigures) f->SetSelected(flag);
  for (auto& v : Vias) v->SetSelected(flag);
}

// Nothing is passed down when the track already has the flag, so a figure whose own lock differs
// stays that way. Flying lines are not locked.
void TBaseTrack::SetLocked(std::uint8_t flag) {
  if (Locked == flag) return;
  Locked = flag;
  for (auto it = Segs.rbegin(); it != Segs.rend(); ++it) (*it)->SetLocked(flag);
  for (auto& v : Vias) v->SetLocked(flag);
}

// Marks segments and vias; flying lines and the track's own mark stay as they are.
void TBaseTrack::SetErrorMarks(std::uint8_t flag) {
  for (auto& s : Segs) s->SetErrorMark(flag);
  for (auto& v : Vias) v->SetErrorMark(flag);
}

void TBaseTrack::SetRouteMarks(std::uint8_t flag) {
  for (auto& s : Segs) s->SetRouteMark(flag);
  for (auto& v : Vias) v->SetRouteMark(flag);
}

void TBaseTrack::SetSegPourMarks(std::uint8_t flag) {
  for (auto& s : Segs) s->SetPourMark(flag);
}

void TBaseTrack::SetViaPourMarks(std::uint8_t flag) {
  for (auto& v : Vias) v->SetPourMark(flag);
}

// An empty name is ignored and does not clear the names. The name also reaches the linked pads,
// which the track does not own.
void TBaseTrack::SetNetName(std::string_view name) {
  if (name.empty()) return;
  for (auto& v : Vias) v->SetNetName(name);
  if (StartPad != nullptr) StartPad->SetNetName(name);
  if (EndPad != nullptr) EndPad->SetNetName(name);
}

void TBaseTrack::SetViaGroup(TViaGroup* table) {
  for (auto& v : Vias) {
    // The style number is read before the table changes and set again afterwards, so that each via
    // looks up the same number in the new table.
    const std::int32_t id = v->GetViaStyleID();
    v->SetViaGroup(table);
    v->SetViaStyleID(id);
  }
}

// A plane flag on the pad counts only if the current stack has a plane on that layer. Null gives
// false, which UpdatePlaneFlags relies on for a track without an end pad.
bool TBaseTrack::PadTouchesPlane(const TElecPad* pad) const {
  if (pad == nullptr) return false;
  for (std::int32_t code = 2; code <= 47; ++code)
    if (pad->GetPlaneFlag(static_cast<std::uint32_t>(code)) == 1 && IsPlaneLayer(code)) return true;
  return false;
}

bool TBaseTrack::ViaTouchesPlane(const TElecVia* via) const {
  if (via == nullptr) return false;
  for (std::int32_t code = 2; code <= 47; ++code)
    if (via->GetPlaneFlag(static_cast<std::uint32_t>(code)) == 1 && IsPlaneLayer(code)) return true;
  return false;
}

// Each side is a via or a pad, the via being preferred. Both must be flagged on the same plane
// layer: one on layer 3 and the other on layer 5 share nothing.
bool TBaseTrack::ShareAPlane(const TElecVia* firstVia, const TElecPad* firstPad, const TElecPad* secondPad,
                             const TElecVia* secondVia) const {
  auto flag = [](const TElecVia* via, const TElecPad* pad, std::int32_t code) {
    return via != nullptr ? via->GetPlaneFlag(static_cast<std::uint32_t>(code)) : pad->GetPlaneFlag(static_cast<std::uint32_t>(code));
  };
  // Must come before the loop, as the lambda reads the pad without a test when there is no via.
  if ((firstVia == nullptr && firstPad == nullptr) || (secondVia == nullptr && secondPad == nullptr)) return false;
  for (std::int32_t code = 2; code <= 47; ++code)
    if (IsPlaneLayer(code) && flag(firstVia, firstPad, code) == 1 && flag(secondVia, secondPad, code) == 1) return true;
  return false;
}

// Looks at the direct neighbours of the line: the vias numbered one below and one above, or the
// pad if the line is first or last. Beside a segment there is neither, so the flag becomes 0.
void TBaseTrack::UpdateFlyPlaneFlag(TSigFly* fly) {
  if (fly == nullptr) return;
  const std::int32_t s = fly->GetSeqNo();
  const TElecPad* firstPad = s == 1 ? StartPad : nullptr;
  const TElecPad* secondPad = s == GetFigCount() ? EndPad : nullptr;
  fly->SetPlaneConnected(ShareAPlane(FindViaBySeqNo(s - 1), firstPad, secondPad, FindViaBySeqNo(s + 1)) ? 1 : 0);
}

void TBaseTrack::UpdatePlaneFlags() {
  const std::int32_t n = GetFigCount();
  // Walks from one end towards the other and stops at the first flying line, because copper runs
  // unbroken only that far. Comparing with to + step lets it run both ways: from 3 to 1 by -1 it
  // ends at 0.
  auto walk = [&](std::int32_t from, std::int32_t to, std::int32_t step) {
    for (std::int32_t i = from; i != to + step; i += step) {
      if (const TElecVia* via = FindViaBySeqNo(i); via != nullptr && ViaTouchesPlane(via)) return true;
      if (FindFlyBySeqNo(i) != nullptr) return false;
    }
    return false;
  };
  bool start = false;
  // The start counts only with a pad, while the end is walked without one too, since a track may
  // end at a shape.
  if (StartPad != nullptr) start = PadTouchesPlane(StartPad) || (n >= 1 && walk(1, n, 1));
  const bool end = PadTouchesPlane(EndPad) || (n >= 1 && walk(n, 1, -1));
  for (auto& f : FlyFigures) {
    if (start && end) {
      f->SetPlaneConnected(1);
    } else {
      UpdateFlyPlaneFlag(f.get());
    }
  }
}

void TBaseTrack::SetViaPlaneLayer(std::int32_t layer, std::uint8_t flag, std::vector<TElecVia*>* list) {
  for (auto& v : Vias) {
    v->SetLayerConnected(layer, flag);
    // Vias are added to the list when the flag is switched on and they have a pan on that layer.
    // The list may be null, is not emptied first and does not own the vias.
    if (flag == 1 && list != nullptr && v->GetLayerPan(layer) != nullptr) list->push_back(v.get());
  }
}

void TBaseTrack::SetFliesPlaneConnected(std::uint8_t flag) {
  for (auto& f : FlyFigures) f->SetPlaneConnected(flag);
}

// Lines joined by a plane keep their visibility whatever is asked. With show at 1,
// keepJoinedHidden hides the lines already joined by copper; a value of show other than 0 or 1
// changes nothing.
void TBaseTrack::ShowFlies(std::uint8_t show, std::uint8_t keepJoinedHidden) {
  for (auto& f : FlyFigures) {
    if (f->GetPlaneConnected() == 1) continue;
    if (show == 0) f->SetVisible(0);
    if (show == 1) f->SetVisible(keepJoinedHidden == 1 && f->GetCopperConnected() == 1 ? 0 : 1);
  }
}

// True as well for a track without flying lines.
bool TBaseTrack::AllFliesPlaneConnected() const {
  return std::all_of(FlyFigures.begin(), FlyFigures.end(), [](const auto& f) { return f->GetPlaneConnected() == 1; });
}

// Empty lists count as selected, so a track without figures gives true.
bool TBaseTrack::IsAllSelected() const {
  auto all = [](const auto& list) {
    return std::all_of(list.begin(), list.end(), [](const auto& f) { return f == nullptr || f->GetSelected() != 0; });
  };
  return all(Segs) && all(Vias) && all(FlyFigures);
}

// Adds up the segments alone; vias and flying lines contribute no length.
double TBaseTrack::GetLength() const {
  double sum = 0;
  for (const auto& s : Segs) sum += s->GetLength();
  return sum;
}

void TBaseTrack::UpdateBox() {
  bool first = true;
  TRect box = Box;
  auto add = [&](const TRect& b) {
    // The first figure replaces the old box instead of being united with it, or the box could
    // never shrink. A track without figures keeps the box it had.
    box = first ? b : UniteBoxes(box, b);
    first = false;
  };
  for (auto it = Vias.rbegin(); it != Vias.rend(); ++it) add((*it)->GetBox());
  for (auto it = Segs.rbegin(); it != Segs.rend(); ++it) add((*it)->TBaseRuteFig::GetBox());
  for (auto it = FlyFigures.rbegin(); it != FlyFigures.rend(); ++it) add((*it)->TBaseRuteFig::GetBox());
  if (!first) Box = box;
}

TSigFly* TBaseTrack::FindFlyAtPoint(TPoint p) const {
  for (const auto& f : FlyFigures)
    if (f->GetStartPoint() == p || f->GetEndPoint() == p) return f.get();
  return nullptr;
}

// Finds a segment that p would split: on the given layer, with p on it but not at either end.
TTrackSeg* TBaseTrack::FindSegThroughPoint(TPoint p, std::int32_t layer) const {
  for (const auto& s : Segs) {
    if (s->GetLayer() != layer || s->GetStartPoint() == p || s->GetEndPoint() == p) continue;
    const TPoint a = s->GetStartPoint(), b = s->GetEndPoint();
    if (IsPointOnLine(p.X, p.Y, a.X, a.Y, b.X, b.Y) != 0) return s.get();
  }
  return nullptr;
}

// The inner search returns the first segment on the layer that runs through the pad's position;
// comparing it with the current one accepts a segment only if it is that first hit.
TTrackSeg* TBaseTrack::FindSegThroughPad(const TElecPad* pad) const {
  if (pad == nullptr) return nullptr;
  for (const auto& s : Segs)
    if (pad->HasShapeOn(s->GetLayer()) && FindSegThroughPoint(pad->GetPosition(), s->GetLayer()) == s.get())
      return s.get();
  return nullptr;
}

// Direction matters: a line from A to B is not found when asked for B to A. Zero stands for no
// match, which is free because numbering starts at 1.
std::int32_t TBaseTrack::FindFlySeqNo(TPoint start, TPoint end) const {
  for (const auto& f : FlyFigures)
    if (f->GetStartPoint() == start && f->GetEndPoint() == end) return f->GetSeqNo();
  return 0;
}

std::int32_t TBaseTrack::FindSegSeqNo(TPoint start, TPoint end) const {
  for (const auto& s : Segs)
    if (s->GetStartPoint() == start && s->GetEndPoint() == end) return s->GetSeqNo();
  return 0;
}

// Replaces an earlier saved set, so there is one level of going back.
void TBaseTrack::SaveFigures() {
  ClearSaved();
  for (const auto& s : Segs) SavedSegs.push_back(CopyOf<TTrackSeg>(static_cast<const TBaseTrackSeg*>(s.get())));
  for (const auto& v : Vias) SavedVias.push_back(CopyOf<TElecVia>(static_cast<const TBaseElecVia*>(v.get())));
  for (const auto& f : FlyFigures) SavedFlies.push_back(CopyOf<TSigFly>(static_cast<const TBaseSigFly*>(f.get())));
}

// Restores copies and keeps the saved set, so it can be repeated. Without a saved set the track
// ends up with no figures. Pointers to the former figures are no longer valid, and the end points
// and the box are not restored.
void TBaseTrack::RestoreFigures() {
  ClearFigures();
  for (const auto& s : SavedSegs) Segs.push_back(CopyOf<TTrackSeg>(static_cast<const TBaseTrackSeg*>(s.get())));
  for (const auto& v : SavedVias) Vias.push_back(CopyOf<TElecVia>(static_cast<const TBaseElecVia*>(v.get())));
  for (const auto& f : SavedFlies) FlyFigures.push_back(CopyOf<TSigFly>(static_cast<const TBaseSigFly*>(f.get())));
  FigCount = GetFigCount();
}

void TBaseTrack::AddSavedSeg(const TBaseTrackSeg* segment) {
  // Segments of no length are left out here as they are in InsertSeg.
  if (segment == nullptr || segment->GetStartPoint() == segment->GetEndPoint()) return;
  SavedSegs.push_back(CopyOf<TTrackSeg>(segment));
}

TTrackSeg* TBaseTrack::GetSavedSeg(std::int32_t index) const { return At(SavedSegs, index); }

// Unlike FindSegSeqNo this also compares the layer, so equal points on another layer do not match;
// zero again means none.
std::int32_t TBaseTrack::FindSavedSegSeqNo(TPoint start, TPoint end, std::int32_t layer) const {
  for (const auto& s : SavedSegs)
    if (s->GetLayer() == layer && s->GetStartPoint() == start && s->GetEndPoint() == end) return s->GetSeqNo();
  return 0;
}

}  // namespace board
