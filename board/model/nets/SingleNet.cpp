/*
 * Keeps a net's owned tracks and copper shapes and its borrowed pads in step with the net's
 * identifier, name and flags, and copies or hands the contents over between nets. A track may end
 * on one of the net's shapes, so copying fills the shape lists first and relinks the tracks to
 * them afterwards. Tracks share one identifier counter and each shape kind has its own; adding
 * counts up, clearing sets them back to 0. Pads are only referred to, and their net fields are
 * written as they join or leave. A change of name also moves a program-wide count that name
 * indexes compare against.
 */
#include "board/model/nets/SingleNet.h"

#include <algorithm>
#include <iterator>
#include <atomic>

#include "board/model/display/ExtendPolygon.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/TrackGeometry.h"
#include "geometry/AnyAngleRect.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

namespace {
// Relaxed ordering keeps every bump from being lost between threads but orders no other memory: a
// reader that sees the new count is not thereby sure to see the new name.
std::atomic<std::uint64_t> gNetNameGeneration{0};
}  // namespace

std::uint64_t NetNameGeneration() { return gNetNameGeneration.load(std::memory_order_relaxed); }
void BumpNetNameGeneration() { gNetNameGeneration.fetch_add(1, std::memory_order_relaxed); }

namespace {

// Where a flying line to a shape ends.
TPoint ReferencePoint(const TPCBLine& s) { return {s.GetX1(), s.GetY1()}; }
TPoint ReferencePoint(const TPCBArc& s) { return s.GetStartPoint(); }
// The leftmost point of the circle: centre (500, 200) with radius 50 gives (450, 200). The
// subtraction is done in 64 bits and clamped, so a centre near the lower limit cannot wrap round.
TPoint ReferencePoint(const TPCBCircle& s) {
  return {platform::ClampToInt32(static_cast<std::int64_t>(s.GetCenterX()) - s.GetRadius()), s.GetCenterY()};
}
TPoint ReferencePoint(const TPCBRectangle& s) { return s.GetCorner1(); }
// A polygon without points gives the origin, so its flying line would end at (0, 0).
TPoint ReferencePoint(const TPCBPolygon& s) {
  return s.GetPoints().empty() ? TPoint{0, 0} : s.GetPoints().front();
}

void LinkEnd(TTrack& track, TPCBLine* s) { track.SetEndLine(s); }
void LinkEnd(TTrack& track, TPCBArc* s) { track.SetEndArc(s); }
void LinkEnd(TTrack& track, TPCBCircle* s) { track.SetEndCircle(s); }
void LinkEnd(TTrack& track, TPCBRectangle* s) { track.SetEndRectangle(s); }
void LinkEnd(TTrack& track, TPCBPolygon* s) { track.SetEndPolygon(s); }

// A live source gives a whole copy, a stored record its stored fields.
template <class Shape>
void CopyInto(Shape& shape, const Shape* source) {
  shape.Assign(source);
}
// For a live source both overloads match and the one above wins as the more specialised; this one
// takes the stored-data classes.
template <class Shape, class Data>
void CopyInto(Shape& shape, const Data* source) {
  shape.AssignData(source);
}

template <class Shape>
Shape* FindById(const TNetShapeList<Shape>& kind, std::int32_t id) {
  for (const auto& s : kind.List)
    if (s->GetId() == id) return s.get();
  return nullptr;
}

// Erasing the entry frees the shape. LastId stays as it is, so the next shape added does not get
// the freed identifier again. An unknown identifier changes nothing.
template <class Shape>
void DeleteById(TNetShapeList<Shape>& kind, std::int32_t id) {
  auto it = std::find_if(kind.List.begin(), kind.List.end(), [id](const auto& s) { return s->GetId() == id; });
  if (it != kind.List.end()) kind.List.erase(it);
}

template <class Shape>
Shape* ShapeAt(const TNetShapeList<Shape>& kind, std::int32_t index) {
  // The index is taken as unsigned: a negative one is never valid.
  const auto i = static_cast<std::uint32_t>(index);
  return i < kind.List.size() ? kind.List[i].get() : nullptr;
}

template <class Shape>
std::vector<Shape*> Refs(const TNetShapeList<Shape>& kind) {
  std::vector<Shape*> refs;
  refs.reserve(kind.List.size());
  for (const auto& s : kind.List) refs.push_back(s.get());
  return refs;
}

// Kind 0 leaves the outline with the kind it was constructed with, as the arcs use it. The points
// are stored as given, so a caller that wants a closed ring repeats the first point itself.
std::unique_ptr<TExtendPolygon> NewOutline(std::int32_t netID, std::int32_t layer, std::uint8_t kind,
                                           const std::vector<TPoint>& points) {
  auto outline = std::make_unique<TExtendPolygon>();
  outline->SetNetID(netID);
  outline->SetLayer(static_cast<std::int16_t>(layer));
  if (kind != 0) outline->SetKind(kind);
  outline->SetPointCount(static_cast<std::int32_t>(points.size()));
  // SetPoint counts from 1 and the vector from 0: points[0] becomes point 1.
  for (std::size_t i = 0; i < points.size(); ++i) outline->SetPoint(static_cast<std::int32_t>(i) + 1, points[i]);
  return outline;
}

}  // namespace

// ---- stored fields ----

void TDataSingleNet::Assign(const TDataSingleNet* source) {
  if (source == nullptr) return;
  TBaseComplexRuteFig::Assign(source);
  UseOwnColor = source->UseOwnColor;
  Color = source->Color;
  Visible = source->Visible;
  NetID = source->NetID;
  // An equal name does not move the count, so copying between nets of the same name leaves the
  // name indexes valid.
  if (Name != source->Name) {
    Name = source->Name;
    BumpNetNameGeneration();
  }
}

// ---- construction ----

TBaseSingleNet::TBaseSingleNet() = default;

// Only the tracks and shapes are freed. The pads belong to their components and are merely
// unlisted, still carrying this net's identifier and name.
TBaseSingleNet::~TBaseSingleNet() { Clear(1); }

void TBaseSingleNet::Clear(std::uint8_t all) {
  // The tracks go before the shapes they may end on.
  FreeTracks();
  if (all == 1) {
    PadList.clear();
    PadLookup.Reset();
    FreeLines();
    FreeArcs();
    FreeRectangles();
    FreePolygons();
    FreeCircles();
  }
  // The counters drop to 0 even when the shapes are kept. A caller of Clear(0) must set them again
  // before adding shapes, as AssignTracks does, or identifiers would repeat.
  LastTrackID = 0;
#define BOARD_NET_ZERO_COUNTER(Word, Live, Data, Code) Word##s.LastId = 0;
  BOARD_NET_SHAPE_KINDS(BOARD_NET_ZERO_COUNTER)
#undef BOARD_NET_ZERO_COUNTER
}

// SetDataName ignores an equal name, but the loops run all the same, so pads and tracks that carry
// another name are brought into line.
void TBaseSingleNet::SetName(std::string_view name) {
  SetDataName(name);
  for (TElecPad* pad : PadList) pad->SetNetName(Name);
  for (auto& t : TrackList) t->SetNetName(Name);
}

void TBaseSingleNet::SetSelected(std::uint8_t flag) {
  TBaseRuteFig::SetSelected(flag);
  for (auto& t : TrackList) t->SetSelected(flag);
}

void TBaseSingleNet::SetNetID(std::int32_t id) {
  NetID = id;
  for (TElecPad* pad : PadList) pad->SetNetID(id);
  for (auto& t : TrackList) t->SetNetID(id);
  // Other identifiers do not reach the shapes' own field; GetShapeOutlines therefore takes the
  // identifier from the net and not from the shape.
  if (id != 0) return;
  for (auto& s : Arcs.List) s->SetNetID(0);
  for (auto& s : Circles.List) s->SetNetID(0);
  for (auto& s : Lines.List) s->SetNetID(0);
  for (auto& s : Rectangles.List) s->SetNetID(0);
  for (auto& s : Polygons.List) s->SetNetID(0);
}

void TBaseSingleNet::SetLocked(std::uint8_t flag) {
  // Unlike the selection, an unchanged lock is not passed on to the tracks.
  if (Locked == flag) return;
  Locked = flag;
  for (auto& t : TrackList) t->SetLocked(flag);
}

// ---- pads ----

void TBaseSingleNet::AddPad(TElecPad* pad) {
  if (pad == nullptr || PadLookup.Contains(PadList, pad)) return;
  pad->SetNetID(NetID);
  pad->SetNetName(Name);
  if (NetID == 0) pad->SetAllPlaneFlags(0);
  PadList.push_back(pad);
  // The index is told after the pad is in the list, since it is given the list as it now stands.
  PadLookup.Appended(PadList, pad);
}

void TBaseSingleNet::AddDistinctPads(std::span<TElecPad* const> pads) {
  PadList.reserve(PadList.size() + pads.size());
  for (TElecPad* pad : pads) {
    if (pad == nullptr) continue;
    pad->SetNetID(NetID);
    pad->SetNetName(Name);
    if (NetID == 0) pad->SetAllPlaneFlags(0);
    PadList.push_back(pad);
  }
}

// Pads are compared with IsSamePad and not by address, so another object standing for the same pad
// also counts as listed.
bool TBaseSingleNet::IsPadInList(const TPadRefs* list, const TElecPad* pad) {
  if (list == nullptr || pad == nullptr) return false;
  return std::any_of(list->begin(), list->end(), [pad](const TElecPad* p) { return pad->IsSamePad(p); });
}

TElecPad* TBaseSingleNet::GetPad(std::int32_t index) const {
  return index >= 0 && index < GetPadCount() ? PadList[static_cast<std::size_t>(index)] : nullptr;
}

// The pad keeps its net identifier and name, unlike in RemovePad. TakePadsFrom relies on this: by
// the time it deletes the pad here, AddPad has already written the new net's values.
void TBaseSingleNet::DeletePad(std::int32_t index) {
  if (index < 0 || index >= GetPadCount()) return;
  // The pointer is kept because the index is told of the removal only after the list has closed
  // up.
  const TElecPad* taken = PadList[static_cast<std::size_t>(index)];
  PadList.erase(PadList.begin() + index);
  PadLookup.Removed(PadList, taken);
}

void TBaseSingleNet::RemovePad(TElecPad* pad) {
  if (pad == nullptr) return;
  auto it = std::find_if(PadList.begin(), PadList.end(), [pad](const TElecPad* p) { return pad->IsSamePad(p); });
  if (it == PadList.end()) return;
  const TElecPad* taken = *it;
  PadList.erase(it);
  PadLookup.Removed(PadList, taken);
  pad->SetNetID(0);
  pad->SetNetName(kNoNetName);
}

void TBaseSingleNet::TakePadsFrom(TBaseSingleNet* other) {
  if (other == nullptr || other == this) return;
  // Going backwards, each deletion takes the last entry, so nothing shifts and the remaining
  // indexes stay right. Pads A, B, C arrive as C, B, A. A pad that AddPad refuses as already
  // listed still leaves the other net.
  for (std::int32_t i = other->GetPadCount() - 1; i >= 0; --i) {
    AddPad(other->GetPad(i));
    other->DeletePad(i);
  }
}

// ---- tracks ----

TTrack* TBaseSingleNet::GetTrack(std::int32_t index) const {
  return index >= 0 && index < GetTrackCount() ? TrackList[static_cast<std::size_t>(index)].get() : nullptr;
}

TTrack* TBaseSingleNet::FindTrackByID(std::int32_t id) const {
  // A net's tracks carry distinct identifiers, numbered 1, 2, ... along the list
  // as the net is built or normalised; removals only close gaps and copies taken
  // back go to the end. So the track is looked for from place id - 1 down to the
  // list's start, then after that place: a net of thousands of connections is
  // not walked for each look-up.
  if (TrackList.empty()) return nullptr;
  const auto count = static_cast<std::int64_t>(TrackList.size());
  // With three tracks, id 2 starts at place 1, id 9 is held to place 2 and id 0 to place 0. The
  // 64-bit arithmetic keeps id - 1 from overflowing for the lowest identifier.
  const std::int64_t hint = std::clamp<std::int64_t>(std::int64_t{id} - 1, 0, count - 1);
  for (std::int64_t i = hint; i >= 0; --i)
    if (TrackList[static_cast<std::size_t>(i)]->GetTrackID() == id) return TrackList[static_cast<std::size_t>(i)].get();
  for (std::int64_t i = hint + 1; i < count; ++i)
    if (TrackList[static_cast<std::size_t>(i)]->GetTrackID() == id) return TrackList[static_cast<std::size_t>(i)].get();
  return nullptr;
}

// Whatever identifier the track had is overwritten. Its net identifier and name are not set here,
// so the caller has to provide them.
void TBaseSingleNet::AppendTrack(std::unique_ptr<TTrack> track) {
  if (track == nullptr) return;
  ++LastTrackID;
  track->SetTrackID(LastTrackID);
  TrackList.push_back(std::move(track));
}

// The pointers refer to shapes held by unique_ptr, so they survive growth of the lists but not the
// freeing of a shape.
TEndShapeLists TBaseSingleNet::EndShapeLists() const {
  TEndShapeLists shapes;
  shapes.Lines = Refs(Lines);
  shapes.Arcs = Refs(Arcs);
  shapes.Rectangles = Refs(Rectangles);
  shapes.Polygons = Refs(Polygons);
  shapes.Circles = Refs(Circles);
  return shapes;
}

// The shape lists are passed in so that a caller copying many tracks gathers them once. Without
// renumbering, LastTrackID does not move, even when the copy's identifier is higher.
TTrack* TBaseSingleNet::AddTrackCopyWith(const TTrack* track, std::uint8_t renumber, const TEndShapeLists& shapes) {
  if (track == nullptr) return nullptr;
  auto copy = std::make_unique<TTrack>(kEmptyTrack);
  copy->AssignRelinked(track, &shapes);
  copy->SetNetName(Name);
  if (renumber == 1) {
    ++LastTrackID;
    copy->SetTrackID(LastTrackID);
  }
  TrackList.push_back(std::move(copy));
  return TrackList.back().get();
}

TTrack* TBaseSingleNet::AddTrackCopy(const TTrack* track, std::uint8_t renumber) {
  if (track == nullptr) return nullptr;
  return AddTrackCopyWith(track, renumber, EndShapeLists());
}

TTrack* TBaseSingleNet::AddTrackCopyInIdOrder(const TTrack* track) {
  if (AddTrackCopy(track, 0) == nullptr) return nullptr;
  const std::int32_t id = track->GetTrackID();
  // The copy was just appended, so the list is not empty and the search leaves out its last entry.
  // Adding 3 to 1, 2, 4, 5 gives 1, 2, 4, 5, 3; the search stops at 4 and the rotation makes it 1,
  // 2, 3, 4, 5. With no higher identifier, place is the copy itself and nothing moves.
  const auto place = std::find_if(TrackList.begin(), std::prev(TrackList.end()),
                                  [id](const auto& t) { return t->GetTrackID() > id; });
  std::rotate(place, std::prev(TrackList.end()), TrackList.end());
  return place->get();
}

std::unique_ptr<TTrack> TBaseSingleNet::DeleteTrack(std::int32_t index) {
  if (index < 0 || index >= GetTrackCount()) return nullptr;
  // The pointer is moved out first, so erasing removes an empty entry and the track lives on with
  // the caller. LastTrackID stays.
  std::unique_ptr<TTrack> track = std::move(TrackList[static_cast<std::size_t>(index)]);
  TrackList.erase(TrackList.begin() + index);
  return track;
}

void TBaseSingleNet::DeleteTrackByID(std::int32_t id) {
  auto it = std::find_if(TrackList.begin(), TrackList.end(), [id](const auto& t) { return t->GetTrackID() == id; });
  if (it != TrackList.end()) TrackList.erase(it);
}

void TBaseSingleNet::FreeTracks() { FreeEntriesLastToFirst(TrackList); }

TTrackRefs TBaseSingleNet::TrackRefs() const {
  TTrackRefs refs;
  refs.reserve(TrackList.size());
  for (const auto& t : TrackList) refs.push_back(t.get());
  return refs;
}

// ---- copying ----

void TBaseSingleNet::Assign(const TBaseSingleNet* source) {
  // Assigning a net to itself must stop here, because Clear would empty the source before it is
  // read.
  if (source == nullptr || source == this) return;
  Clear(1);
  TDataSingleNet::Assign(source);
  // The copies keep their identifiers: the tracks' end shapes are found by them.
  auto copyKind = [](auto& own, const auto& theirs) {
    own.List.reserve(theirs.List.size());
    for (const auto& s : theirs.List) {
      auto copy = std::make_unique<std::remove_cvref_t<decltype(*s)>>();
      copy->Assign(s.get());
      copy->SetId(s->GetId());
      own.List.push_back(std::move(copy));
    }
    own.LastId = theirs.LastId;
  };
  copyKind(Lines, source->Lines);
  copyKind(Rectangles, source->Rectangles);
  copyKind(Arcs, source->Arcs);
  copyKind(Circles, source->Circles);
  copyKind(Polygons, source->Polygons);
  // The pads are now listed by both nets; their own net fields are not touched.
  PadList = source->PadList;
  PadLookup.Reset();
  // Gathered after all shapes are in place, so the copied tracks link to this net's shapes and not
  // to the source's.
  const TEndShapeLists shapes = EndShapeLists();
  TrackList.reserve(source->TrackList.size());
  // Clear set the counter to 0, so the copies are numbered from 1 in list order: source tracks 2,
  // 5, 9 become 1, 2, 3. TakeTrackIdsFrom can put the old identifiers back.
  for (const auto& t : source->TrackList) AddTrackCopyWith(t.get(), 1, shapes);
  if (!TrackList.empty()) LastTrackID = GetTrackCount();
  UpdateBox();
}

void TBaseSingleNet::TakeOver(TBaseSingleNet& source) {
  if (&source == this) return;
  Clear(1);
  TDataSingleNet::Assign(&source);
// The shape objects keep their addresses and identifiers as the lists move; only their selection
// is dropped.
#define BOARD_NET_TAKE_SHAPES(Word, Live, Data, Code) \
  Word##s.List = std::move(source.Word##s.List);       \
  Word##s.LastId = source.Word##s.LastId;              \
  for (const auto& shape : Word##s.List) shape->SetSelected(0);
  BOARD_NET_SHAPE_KINDS(BOARD_NET_TAKE_SHAPES)
#undef BOARD_NET_TAKE_SHAPES
  // The lists change hands: the source gets this net's emptied pad list back, so
  // a working net handed one net after another keeps reusing the same buffers.
  PadList.swap(source.PadList);
  PadLookup.Reset();
  TrackList = std::move(source.TrackList);
  // This must follow the taking of lists and counters, since it frees whatever the source still
  // holds and zeroes its counters.
  source.Clear(1);
  const TEndShapeLists shapes = EndShapeLists();
  for (const auto& t : TrackList) {
    t->KeepAsCopied(&shapes);
    t->SetNetName(Name);
    // The numbering starts again from 1, as in Assign, because Clear zeroed the counter.
    t->SetTrackID(++LastTrackID);
  }
  UpdateBox();
}

void TBaseSingleNet::AssignTracks(const TBaseSingleNet* source) {
  if (source == nullptr || source == this) return;
  // Only this net's tracks go; its pads and shapes stay listed.
  Clear(0);
  TDataSingleNet::Assign(source);
  for (const auto& t : source->TrackList) {
    auto copy = std::make_unique<TTrack>();
    copy->Assign(t.get());
    copy->SetTrackID(t->GetTrackID());
    copy->ClearPads();
    TrackList.push_back(std::move(copy));
  }
  // Clear zeroed the counters: a renumbered counter would hand out an
  // identifier that a kept track or shape still carries.
  LastTrackID = source->LastTrackID;
#define BOARD_NET_TAKE_COUNTER(Word, Live, Data, Code) Word##s.LastId = source->Word##s.LastId;
  BOARD_NET_SHAPE_KINDS(BOARD_NET_TAKE_COUNTER)
#undef BOARD_NET_TAKE_COUNTER
  UpdateBox();
}

// Tracks are paired by place alone, so this has to run before either list is reordered. An equal
// count is the only check made.
void TBaseSingleNet::TakeTrackIdsFrom(const TBaseSingleNet& source) {
  if (source.TrackList.size() != TrackList.size()) return;
  for (std::size_t i = 0; i < TrackList.size(); ++i) TrackList[i]->SetTrackID(source.TrackList[i]->GetTrackID());
  LastTrackID = source.LastTrackID;
}

// ---- lengths, state, boxes ----

double TBaseSingleNet::GetRoutedLength() const {
  // Tracks of "No Net" do not count as routed length.
  if (NetID == 0) return 0;
  double sum = 0;
  for (const auto& t : TrackList) sum += t->GetLength();
  return sum;
}

// A net without pads or without tracks counts as fully routed. Otherwise each track must have no
// flying line, or only ones marked as connected through a plane.
bool TBaseSingleNet::IsFullyRouted() const {
  if (PadList.empty() || TrackList.empty()) return true;
  return std::all_of(TrackList.begin(), TrackList.end(),
                     [](const auto& t) { return t->GetFlyCount() == 0 || t->AllFliesPlaneConnected(); });
}

namespace {

// The stored boxes of the tracks from the first with figures on; false when no
// track has figures.
bool TracksBox(const std::vector<std::unique_ptr<TTrack>>& tracks, TRect& box) {
  bool started = false;
  for (const auto& t : tracks) {
    if (!started) {
      // The union starts from a real track box; starting from a zero rectangle would stretch it to
      // the origin. Once started, later tracks are united without this test, even those without
      // figures.
      if (t->GetFigCount() <= 0) continue;
      box = t->GetBox();
      started = true;
    } else {
      box = UniteBoxes(box, t->GetBox());
    }
  }
  return started;
}

}  // namespace

void TBaseSingleNet::UpdateBox() {
  TRect box;
  if (TracksBox(TrackList, box)) Box = box;
}

// ---- copper shapes ----

template <class Shape, class Source>
Shape* TBaseSingleNet::AddShape(TNetShapeList<Shape>& kind, const Source* source, std::uint8_t withFlyLine) {
  if (source == nullptr) return nullptr;
  ++kind.LastId;
  auto shape = std::make_unique<Shape>();
  CopyInto(*shape, source);
  // Set after the copying, so the new shape carries this net's number whatever the source held.
  // The first shape of a cleared kind gets 1.
  shape->SetId(kind.LastId);
  // Taken before the move into the list, which leaves the local pointer empty.
  Shape* added = shape.get();
  kind.List.push_back(std::move(shape));
  if (withFlyLine == 1 && NetID != 0) ConnectShape(added);
  return added;
}

template <class Shape>
void TBaseSingleNet::ConnectShape(Shape* shape) {
  // The flying line is aimed at this one point of the shape, not at the place on its copper
  // nearest the pad.
  const TPoint p = ReferencePoint(*shape);
  TElecPad* pad = FindNearestPad(p);
  // Without a pad there is nothing to connect from; no track is made.
  if (pad == nullptr) return;
  auto track = std::make_unique<TTrack>();
  ++LastTrackID;
  track->SetTrackID(LastTrackID);
  track->SetNetID(NetID);
  track->SetStartPad(pad);
  track->SetStartPoint(pad->GetPosition());
  track->SetEndPoint(p);
  if (TSigFly* fly = track->GetFly(0)) {
    fly->SetStartPoint(pad->GetPosition());
    fly->SetEndPoint(p);
    // Comes after both ends are set, so the outline is made from the final points.
    fly->UpdateOutline();
  }
  // The shape's type chooses the overload, so a new shape kind needs its own LinkEnd and
  // ReferencePoint.
  LinkEnd(*track, shape);
  TrackList.push_back(std::move(track));
}

#define BOARD_NET_DEFINE_SHAPE_KIND(Word, Live, Data, Code)                                   \
  Live* TBaseSingleNet::Add##Word(const Live* source, std::uint8_t withFlyLine) {             \
    return AddShape(Word##s, source, withFlyLine);                                            \
  }                                                                                           \
  Live* TBaseSingleNet::Add##Word(const Data* source, std::uint8_t withFlyLine) {             \
    return AddShape(Word##s, source, withFlyLine);                                            \
  }                                                                                           \
  Live* TBaseSingleNet::Get##Word(std::int32_t index) const { return ShapeAt(Word##s, index); } \
  Live* TBaseSingleNet::Find##Word##ById(std::int32_t id) const { return FindById(Word##s, id); } \
  void TBaseSingleNet::Delete##Word##ById(std::int32_t id) { DeleteById(Word##s, id); }       \
  void TBaseSingleNet::Free##Word##s() { FreeEntriesLastToFirst(Word##s.List); }              \
  void TBaseSingleNet::Set##Word##Counter(std::int32_t value) { StoreChanged(Word##s.LastId, value); }
// Defines what the header declares for each kind. For Line this gives both AddLine forms, GetLine,
// FindLineById, DeleteLineById, FreeLines and SetLineCounter, all working on Lines.
BOARD_NET_SHAPE_KINDS(BOARD_NET_DEFINE_SHAPE_KIND)
#undef BOARD_NET_DEFINE_SHAPE_KIND

std::int32_t TBaseSingleNet::GetShapeCount(std::uint8_t kind) const {
  const auto n = [](const auto& k) { return static_cast<std::int32_t>(k.List.size()); };
  switch (kind) {
    case 0: return n(Lines) + n(Arcs) + n(Circles) + n(Rectangles) + n(Polygons);
    case 1: return n(Lines);
    case 2: return n(Arcs);
    case 3: return n(Circles);
    case 4: return n(Rectangles);
    case 5: return n(Polygons);
    default: return 0;
  }
}

void TBaseSingleNet::SetShapeLayerMarks(std::uint8_t value) {
  for (auto& s : Lines.List) s->SetMarked(value);
  for (auto& s : Rectangles.List) s->SetMarked(value);
  for (auto& s : Arcs.List) s->SetMarked(value);
  for (auto& s : Polygons.List) s->SetMarked(value);
  for (auto& s : Circles.List) s->SetMarked(value);
}

void TBaseSingleNet::SetLayerMarks(std::uint8_t value) {
  SetShapeLayerMarks(value);
  for (auto& t : TrackList) t->ClearRenumberMarks(value);
}

// Appends to the list without clearing it. The outlines hold copies of the points, so later
// changes to the shapes do not reach them.
void TBaseSingleNet::GetShapeOutlines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const {
  for (const auto& s : Lines.List) {
    const std::int64_t h = platform::Round(static_cast<platform::Extended>(s->GetWidth()) / 2);
    // A line of width 0 has no area and gives no outline, so the list can grow by fewer entries
    // than there are shapes.
    if (h <= 0) continue;
    // Room for four corners and the first one again, which closes the ring.
    std::vector<TPoint> corners(5);
    LineToAnyAngleRectangle(s->GetX1(), s->GetY1(), s->GetX2(), s->GetY2(), static_cast<std::int32_t>(h),
                            corners.data(), 3);
    corners[4] = corners[0];
    list.push_back(NewOutline(NetID, s->GetLayer(), 1, corners));
  }
  for (const auto& s : Arcs.List) {
    // The method is const, but the shapes behind the pointers are not: arcs and circles are
    // updated here before their points are read.
    s->UpdateOutline(0);
    list.push_back(NewOutline(NetID, s->GetLayer(), 0, s->GetOutlinePoints()));
  }
  for (const auto& s : Circles.List) {
    s->UpdatePoints();
    list.push_back(NewOutline(NetID, s->GetLayer(), 2, s->GetPoints()));
  }
  for (const auto& s : Rectangles.List) {
    std::vector<TPoint> points;
    s->GetOutlinePoints(points);
    // An empty outline has no first point to repeat, hence the test.
    if (!points.empty()) points.push_back(points.front());
    list.push_back(NewOutline(NetID, s->GetLayer(), 4, points));
  }
  for (const auto& s : Polygons.List) {
    // Takes the first GetPointCount points, never more than are stored, and none for a negative
    // count. With 6 stored and a count of 4, the outline gets 4 points and the closing one, 5 in
    // all.
    std::vector<TPoint> points(s->GetPoints().begin(),
                               s->GetPoints().begin() + std::min<std::size_t>(s->GetPoints().size(),
                                                                              std::max(s->GetPointCount(), 0)));
    if (!points.empty()) points.push_back(points.front());
    list.push_back(NewOutline(NetID, s->GetLayer(), 5, points));
  }
}

TElecPad* TBaseSingleNet::FindNearestPad(TPoint point) const {
  if (PadList.empty()) return nullptr;
  TElecPad* best = nullptr;
  std::int32_t bestDistance = 1000000000;
  for (TElecPad* pad : PadList) {
    if (pad == nullptr) continue;
    const TPoint c = pad->GetPosition();
    const std::int32_t d = GetDistance(point.X, point.Y, c.X, c.Y);
    // The strict comparison lets the first listed pad win a tie: distances 40, 25, 25 give the
    // second pad.
    if (d < bestDistance) {
      bestDistance = d;
      best = pad;
    }
  }
  return best != nullptr ? best : PadList.front();
}

void TBaseSingleNet::SetFlyPlaneConnected(std::uint8_t value) {
  for (auto& t : TrackList) t->SetFliesPlaneConnected(value);
}

void TBaseSingleNet::SetPlaneLayerConnected(std::int32_t layer, std::uint8_t value, TPadRefs* pads,
                                            std::vector<TElecVia*>* vias) {
  // Layers count from 1; one out of range changes nothing and collects nothing.
  if (layer < 1 || layer > kPlaneFlagCount) return;
  // SetPlaneFlag stands first in the condition, so the flag is set even when there is no list to
  // fill. Pads are collected only when it returns true and the value is 1; the vias below follow
  // the same rule. Entries are appended to what the lists already hold.
  for (TElecPad* pad : PadList)
    if (pad->SetPlaneFlag(static_cast<std::uint32_t>(layer), value) && value == 1 && pads != nullptr)
      pads->push_back(pad);
  for (auto& t : TrackList)
    for (const auto& v : t->ViaFigures())
      if (v->SetPlaneFlag(layer, value) && value == 1 && vias != nullptr) vias->push_back(v.get());
}

void TBaseSingleNet::SetViaGroup(TViaGroup* table) {
  for (auto& t : TrackList) t->SetViaGroup(table);
}

}  // namespace board
