#include "board/editor/connectivity/ConnSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_set>

#include "board/editor/connectivity/ElementGrid.h"
#include "board/model/display/BoxGrid.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/ContourPolygon.h"
#include "board/model/pour/PourHelpers.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/shapes/BasePCBShape.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

constexpr std::uint8_t kPolygonConnectLink = 16;
constexpr std::uint8_t kInternalPlaneType = 3;
constexpr std::uint8_t kSplitPlaneType = 4;

// What one thread's searches of the pours' indexes keep: the marks of the grid
// searches, the elements found, the sets met in one pour, and the copy of an
// element that a shape is tried against (the test marks its crossings on both
// elements it compares, and the pours' elements are read by every thread).
struct TPourSearch {
  TElementGrid::TSeen Seen;
  std::vector<std::int32_t> Near;
  std::vector<std::int32_t> Local;
  TBasicLine Probe;
};

// The elements of every poured piece of one pour filed by their boxes, and the
// pieces in sets of pieces that touch one another (a piece of relief spokes and
// the piece it reaches are one copper). Built once per pour and only read after.
class TPourIndex {
 public:
  explicit TPourIndex(TSmartCopper& pour) {
    const std::int32_t count = pour.GetSmallCopperCount();
    std::size_t total = 0;
    for (std::int32_t p = 0; p < count; ++p) total += static_cast<std::size_t>(pour.GetSmallCopper(p)->GetLineCount());
    pieces_.reserve(static_cast<std::size_t>(count));
    boxes_.reserve(total);
    for (std::int32_t p = 0; p < count; ++p) {
      TSmallCopper& piece = *pour.GetSmallCopper(p);
      TPieceRange range{static_cast<std::int32_t>(boxes_.size()), 0, TRect{0, 0, 0, 0}, &piece};
      for (std::int32_t e = 0; e < piece.GetLineCount(); ++e) {
        TBasicLine* line = piece.GetLine(e);
        line->UpdateBoundRect();
        const TRect& b = line->GetBoundRect();
        Unite(area_, b, boxes_.empty());
        Unite(range.Box, b, e == 0);
        boxes_.push_back(b);
      }
      range.End = static_cast<std::int32_t>(boxes_.size());
      pieces_.push_back(range);
    }
    grid_.Build(boxes_, area_);
    JoinTouchingPieces(count);
  }

  std::int32_t GetSetCount() const { return setCount_; }
  std::int32_t GetPieceCount() const { return static_cast<std::int32_t>(pieces_.size()); }
  bool HasElements() const { return !boxes_.empty(); }
  // The box of a piece's elements; nil for a piece without elements.
  const TRect* GetPieceBox(std::int32_t piece) const {
    const TPieceRange& range = pieces_[static_cast<std::size_t>(piece)];
    return range.End > range.Begin ? &range.Box : nullptr;
  }
  // The box of every element (empty for a pour without elements).
  const TRect& GetArea() const { return area_; }
  std::int32_t GetSetOfPiece(std::int32_t piece) const { return setOf_[static_cast<std::size_t>(piece)]; }
  // Some element's box reaches the box. The index is only read.
  bool Reaches(const TRect& box, TPourSearch& search) const {
    if (boxes_.empty() || !pour::BoxesTouch(box, area_)) return false;
    return !grid_.Visit(
        box, 0, static_cast<std::int32_t>(boxes_.size()), [](std::int32_t) { return true; }, search.Seen);
  }
  // The pieces with elements whose boxes touch the box, into `out`.
  void PiecesNear(const TRect& box, std::vector<std::int32_t>& out) {
    out.clear();
    if (filled_.empty() || !pour::BoxesTouch(box, area_)) return;
    pieceGrid_.Query(box, pieceScratch_, slots_);
    for (const std::int32_t slot : slots_) out.push_back(filled_[static_cast<std::size_t>(slot)]);
  }
  // Some element of piece a of this pour meets some element of piece b of the
  // other: the elements of the piece with fewer that reach the other's box look
  // for its elements near them.
  bool PieceMeets(std::int32_t a, TPourIndex& other, std::int32_t b) {
    const TPieceRange& pa = pieces_[static_cast<std::size_t>(a)];
    const TPieceRange& pb = other.pieces_[static_cast<std::size_t>(b)];
    if (pa.End - pa.Begin > pb.End - pb.Begin) return other.PieceMeets(b, *this, a);
    for (std::int32_t i = pa.Begin; i < pa.End; ++i) {
      TBasicLine& line = pa.Line(i);
      if (!pour::BoxesTouch(line.GetBoundRect(), pb.Box)) continue;
      other.Near(line.GetBoundRect(), pb.Begin, pb.End);
      for (const std::int32_t j : other.near_)
        if (TRun_SmartCopper::ElementsMeet(line, pb.Line(j))) return true;
    }
    return false;
  }
  // The sets (ascending, each once) of the pieces the outline, its box current,
  // meets. The index and its elements are only read: each element is tried
  // through the search's copy of it.
  void SetsMeeting(TObstacle& outline, std::vector<std::int32_t>& sets, TPourSearch& search) const {
    sets.clear();
    search.Near.clear();
    grid_.Visit(
        outline.GetBox(), 0, static_cast<std::int32_t>(boxes_.size()),
        [&](std::int32_t i) {
          search.Near.push_back(i);
          return false;
        },
        search.Seen);
    std::sort(search.Near.begin(), search.Near.end());
    for (const std::int32_t i : search.Near) {
      const std::int32_t piece = PieceOf(i);
      const std::int32_t set = setOf_[static_cast<std::size_t>(piece)];
      if (std::find(sets.begin(), sets.end(), set) != sets.end()) continue;
      search.Probe.AssignBase(&pieces_[static_cast<std::size_t>(piece)].Line(i));
      if (TRun_SmartCopper::ShapeMeetsElement(outline, search.Probe)) sets.push_back(set);
    }
    std::sort(sets.begin(), sets.end());
  }

 private:
  // A piece's elements, [Begin, End) of the element list, and their box.
  struct TPieceRange {
    std::int32_t Begin;
    std::int32_t End;
    TRect Box;
    TSmallCopper* Piece;
    // Element i of the list, which lies in this range.
    TBasicLine& Line(std::int32_t i) const { return *Piece->GetLine(i - Begin); }
  };

  // The piece whose range holds element i: the last to begin at or before it
  // (pieces without elements begin where the next one does).
  std::int32_t PieceOf(std::int32_t i) const {
    const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), i,
                                        [](std::int32_t at, const TPieceRange& range) { return at < range.Begin; });
    return static_cast<std::int32_t>(after - pieces_.begin()) - 1;
  }

  // The elements in [begin, end) whose boxes touch the box, ascending, into near_.
  void Near(const TRect& box, std::int32_t begin, std::int32_t end) {
    near_.clear();
    grid_.Visit(box, begin, end, [this](std::int32_t i) {
      near_.push_back(i);
      return false;
    });
    std::sort(near_.begin(), near_.end());
  }

  static void Unite(TRect& into, const TRect& b, bool first) {
    into = first ? b
                 : TRect{std::min(into.Left, b.Left), std::max(into.Top, b.Top), std::max(into.Right, b.Right),
                         std::min(into.Bottom, b.Bottom)};
  }

  void JoinTouchingPieces(std::int32_t count) {
    std::vector<std::int32_t> parent(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) parent[static_cast<std::size_t>(i)] = i;
    const auto find = [&](std::int32_t i) {
      while (parent[static_cast<std::size_t>(i)] != i) {
        parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
        i = parent[static_cast<std::size_t>(i)];
      }
      return i;
    };
    // Only pieces whose boxes touch can meet: the pairs come from a grid of the
    // boxes of the pieces with elements. Of such a pair the elements of the
    // smaller piece that reach the other's box look for its elements near them.
    for (std::int32_t p = 0; p < count; ++p) {
      const TPieceRange& range = pieces_[static_cast<std::size_t>(p)];
      if (range.End == range.Begin) continue;
      filled_.push_back(p);
      pieceBoxes_.push_back(range.Box);
    }
    pieceGrid_.Build(pieceBoxes_, 1);
    std::vector<std::int32_t> touching;
    for (std::size_t k = 0; k < filled_.size(); ++k) {
      const std::int32_t a = filled_[k];
      pieceGrid_.Query(pieceBoxes_[k], pieceScratch_, touching);
      for (const std::int32_t slot : touching) {
        const std::int32_t b = filled_[static_cast<std::size_t>(slot)];
        if (b <= a || find(a) == find(b)) continue;
        const TPieceRange& pa = pieces_[static_cast<std::size_t>(a)];
        const TPieceRange& pb = pieces_[static_cast<std::size_t>(b)];
        const bool aSmaller = pa.End - pa.Begin <= pb.End - pb.Begin;
        const TPieceRange& small = aSmaller ? pa : pb;
        const TPieceRange& big = aSmaller ? pb : pa;
        bool met = false;
        for (std::int32_t i = small.Begin; i < small.End && !met; ++i) {
          TBasicLine& line = small.Line(i);
          if (!pour::BoxesTouch(line.GetBoundRect(), big.Box)) continue;
          Near(line.GetBoundRect(), big.Begin, big.End);
          for (const std::int32_t j : near_) {
            if (!TRun_SmartCopper::ElementsMeet(line, big.Line(j))) continue;
            parent[static_cast<std::size_t>(find(a))] = find(b);
            met = true;
            break;
          }
        }
      }
    }
    // Sets numbered in the order of their first pieces.
    setOf_.assign(static_cast<std::size_t>(count), -1);
    std::vector<std::int32_t> setOfRoot(static_cast<std::size_t>(count), -1);
    for (std::int32_t p = 0; p < count; ++p) {
      std::int32_t& set = setOfRoot[static_cast<std::size_t>(find(p))];
      if (set < 0) set = setCount_++;
      setOf_[static_cast<std::size_t>(p)] = set;
    }
  }

  // The boxes of the elements of every piece, one piece after another; an
  // element is found through its piece's range.
  std::vector<TRect> boxes_;
  std::vector<TPieceRange> pieces_;
  TElementGrid grid_;
  TRect area_{0, 0, 0, 0};
  std::vector<std::int32_t> setOf_;
  std::int32_t setCount_ = 0;
  std::vector<std::int32_t> near_;
  // The pieces with elements and their boxes, filed in a grid.
  std::vector<std::int32_t> filled_;
  std::vector<TRect> pieceBoxes_;
  TBoxGrid pieceGrid_;
  TBoxGrid::TScratch pieceScratch_;
  std::vector<std::int32_t> slots_;
};

// The pours of a net on one layer, each indexed on its own (an index over the
// whole layer files its many long fill lines in far larger tables, which costs
// several times more), and their sets of touching pieces joined across pours: two
// pieces of different pours whose elements meet are one copper, so the pours of a
// net that touch or overlap are. The sets are numbered over the layer in the order
// of their first pieces, the pieces over the pours in order.
class TLayerPourIndex {
 public:
  // The indexes of the pours, each made on its own: the pours share no element,
  // so they are indexed side by side over the cores.
  static std::vector<std::unique_ptr<TPourIndex>> IndexPours(const TSmartCopperRefs& pours) {
    std::vector<std::unique_ptr<TPourIndex>> indexes(pours.size());
    RunInParallel(pours.size(), 0,
                  [&](std::size_t k, unsigned) { indexes[k] = std::make_unique<TPourIndex>(*pours[k]); });
    return indexes;
  }

  explicit TLayerPourIndex(const TSmartCopperRefs& pours) : TLayerPourIndex(IndexPours(pours)) {}

  // The layer's index over the indexes of its pours, in the order of the pours.
  explicit TLayerPourIndex(std::vector<std::unique_ptr<TPourIndex>> indexes) : pours_(std::move(indexes)) {
    std::vector<std::int32_t> base;  // the first set number of each pour
    std::int32_t sets = 0;
    for (const auto& made : pours_) {
      const TPourIndex& index = *made;
      base.push_back(sets);
      sets += index.GetSetCount();
      if (index.HasElements()) {
        Unite(area_, index.GetArea(), !hasArea_);
        hasArea_ = true;
      }
    }
    std::vector<std::int32_t> parent(static_cast<std::size_t>(sets));
    for (std::int32_t i = 0; i < sets; ++i) parent[static_cast<std::size_t>(i)] = i;
    const auto find = [&](std::int32_t i) {
      while (parent[static_cast<std::size_t>(i)] != i) {
        parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
        i = parent[static_cast<std::size_t>(i)];
      }
      return i;
    };
    // Pours whose areas touch, found through a grid of their areas; of each such
    // pair the pieces of the one whose boxes reach the other's area try its pieces
    // near them.
    std::vector<std::int32_t> filled;
    std::vector<TRect> areas;
    for (std::size_t k = 0; k < pours_.size(); ++k)
      if (pours_[k]->HasElements()) {
        filled.push_back(static_cast<std::int32_t>(k));
        areas.push_back(pours_[k]->GetArea());
      }
    if (filled.size() > 1) {
      TBoxGrid grid;
      grid.Build(areas, 1);
      TBoxGrid::TScratch scratch;
      std::vector<std::int32_t> touching, near;
      for (std::size_t i = 0; i < filled.size(); ++i) {
        grid.Query(areas[i], scratch, touching);
        const auto k = static_cast<std::size_t>(filled[i]);
        TPourIndex& a = *pours_[k];
        for (const std::int32_t slot : touching) {
          const auto l = static_cast<std::size_t>(filled[static_cast<std::size_t>(slot)]);
          if (l <= k) continue;
          TPourIndex& b = *pours_[l];
          for (std::int32_t p = 0; p < a.GetPieceCount(); ++p) {
            const TRect* box = a.GetPieceBox(p);
            if (box == nullptr) continue;
            b.PiecesNear(*box, near);
            const std::int32_t setA = base[k] + a.GetSetOfPiece(p);
            for (const std::int32_t q : near) {
              const std::int32_t setB = base[l] + b.GetSetOfPiece(q);
              if (find(setA) == find(setB) || !a.PieceMeets(p, b, q)) continue;
              parent[static_cast<std::size_t>(find(setA))] = find(setB);
            }
          }
        }
      }
    }
    // Sets numbered over the layer in the order of their first pieces.
    setOf_.resize(pours_.size());
    std::vector<std::int32_t> setOfRoot(static_cast<std::size_t>(sets), -1);
    for (std::size_t k = 0; k < pours_.size(); ++k) {
      const TPourIndex& index = *pours_[k];
      setOf_[k].assign(static_cast<std::size_t>(index.GetSetCount()), -1);
      for (std::int32_t p = 0; p < index.GetPieceCount(); ++p) {
        const std::int32_t local = index.GetSetOfPiece(p);
        std::int32_t& set = setOfRoot[static_cast<std::size_t>(find(base[k] + local))];
        if (set < 0) set = setCount_++;
        setOf_[k][static_cast<std::size_t>(local)] = set;
      }
    }
  }

  std::int32_t GetSetCount() const { return setCount_; }
  // The box of every element (empty without elements).
  const TRect& GetArea() const { return area_; }
  // The set of a piece, numbered over the pours in order.
  std::int32_t GetSetOfPiece(std::int32_t piece) const {
    for (std::size_t k = 0; k < pours_.size(); ++k) {
      if (piece < pours_[k]->GetPieceCount()) return setOf_[k][static_cast<std::size_t>(pours_[k]->GetSetOfPiece(piece))];
      piece -= pours_[k]->GetPieceCount();
    }
    return -1;
  }
  // Some element's box reaches the box. The index is only read, by any number
  // of threads, each with a search of its own.
  bool Reaches(const TRect& box, TPourSearch& search) const {
    if (!hasArea_ || !pour::BoxesTouch(box, area_)) return false;
    for (const auto& index : pours_)
      if (index->Reaches(box, search)) return true;
    return false;
  }
  // The sets (ascending, each once) of the pieces the outline meets, of the pours
  // whose flag is set (all with none); read as Reaches.
  void SetsMeeting(TObstacle& outline, std::vector<std::int32_t>& sets, TPourSearch& search,
                   const std::vector<bool>* pours = nullptr) const {
    sets.clear();
    outline.UpdateBox();
    for (std::size_t k = 0; k < pours_.size(); ++k) {
      if (pours != nullptr && !(*pours)[k]) continue;
      if (!pours_[k]->Reaches(outline.GetBox(), search)) continue;
      pours_[k]->SetsMeeting(outline, search.Local, search);
      for (const std::int32_t set : search.Local) sets.push_back(setOf_[k][static_cast<std::size_t>(set)]);
    }
    std::sort(sets.begin(), sets.end());
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
  }

 private:
  static void Unite(TRect& into, const TRect& b, bool first) {
    into = first ? b
                 : TRect{std::min(into.Left, b.Left), std::max(into.Top, b.Top), std::max(into.Right, b.Right),
                         std::min(into.Bottom, b.Bottom)};
  }

  std::vector<std::unique_ptr<TPourIndex>> pours_;
  std::vector<std::vector<std::int32_t>> setOf_;  // by pour, its local set's number over the layer
  TRect area_{0, 0, 0, 0};
  bool hasArea_ = false;
  std::int32_t setCount_ = 0;
};

}  // namespace

// ---- the group list and its index ----

namespace {

std::uint64_t Key(std::int32_t high, std::int32_t low) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) | static_cast<std::uint32_t>(low);
}
std::uint64_t ConnFigureKey(const TBaseAloneRuteFig& f) { return Key(f.GetTrackID(), f.GetSeqNo()); }
constexpr std::uint8_t kConnLineKind = 1, kConnArcKind = 2, kConnCircleKind = 3, kConnRectangleKind = 4, kConnPolygonKind = 5;

// The end shape of a track as a key of the shape index; false without one.
bool EndShapeKey(const TTrack& track, std::uint64_t& key) {
  const TBasePCBShape* shape = nullptr;
  switch (track.GetEndShapeKind()) {
    case kConnLineKind: shape = track.GetEndLine(); break;
    case kConnArcKind: shape = track.GetEndArc(); break;
    case kConnCircleKind: shape = track.GetEndCircle(); break;
    case kConnRectangleKind: shape = track.GetEndRectangle(); break;
    case kConnPolygonKind: shape = track.GetEndPolygon(); break;
    default: break;
  }
  if (shape == nullptr) return false;
  key = Key(track.GetEndShapeKind(), shape->GetId());
  return true;
}

}  // namespace

void TBasConnSys::TGroupIndex::Add(std::uint64_t key, TConnectGroup* group) {
  std::vector<TConnectGroup*>& list = map_[key];
  // A group files its objects in one go, so its own repeats are adjacent.
  if (list.empty() || list.back() != group) list.push_back(group);
}

void TBasConnSys::TGroupIndex::Remove(std::uint64_t key, const TConnectGroup* group) {
  const auto found = map_.find(key);
  if (found == map_.end()) return;
  std::erase(found->second, group);
  if (found->second.empty()) map_.erase(found);
}

const std::vector<TConnectGroup*>* TBasConnSys::TGroupIndex::Find(std::uint64_t key) const {
  const auto found = map_.find(key);
  return found == map_.end() ? nullptr : &found->second;
}

void TBasConnSys::TGroupIndex::Put(std::uint64_t key, TConnectGroup* group) {
  std::vector<TConnectGroup*>& list = map_[key];
  if (std::find(list.begin(), list.end(), group) == list.end()) list.push_back(group);
}

bool TBasConnSys::TGroupIndex::Holds(std::uint64_t key, const TConnectGroup* group) const {
  const std::vector<TConnectGroup*>* list = Find(key);
  return list != nullptr && std::find(list->begin(), list->end(), group) != list->end();
}

template <class Visit>
void TBasConnSys::ForEachKey(const TConnectGroup& group, const Visit& visit) {
  for (std::int32_t i = 0; i < group.GetPadCount(); ++i) visit(PadIndex, group.GetPad(i)->SamePadKey());
  for (std::int32_t i = 0; i < group.GetSegmentCount(); ++i) visit(SegIndex, ConnFigureKey(*group.GetSegment(i)));
  for (std::int32_t i = 0; i < group.GetViaCount(); ++i) visit(ViaIndex, ConnFigureKey(*group.GetVia(i)));
  for (std::int32_t i = 0; i < group.GetLineCount(); ++i) visit(ShapeIndex, Key(kConnLineKind, group.GetLine(i)->GetId()));
  for (std::int32_t i = 0; i < group.GetArcCount(); ++i) visit(ShapeIndex, Key(kConnArcKind, group.GetArc(i)->GetId()));
  for (std::int32_t i = 0; i < group.GetCircleCount(); ++i)
    visit(ShapeIndex, Key(kConnCircleKind, group.GetCircle(i)->GetId()));
  for (std::int32_t i = 0; i < group.GetRectangleCount(); ++i)
    visit(ShapeIndex, Key(kConnRectangleKind, group.GetRectangle(i)->GetId()));
  for (std::int32_t i = 0; i < group.GetPolygonCount(); ++i)
    visit(ShapeIndex, Key(kConnPolygonKind, group.GetPolygon(i)->GetId()));
  for (std::int32_t i = 0; i < group.GetTrackCount(); ++i)
    if (group.GetTrack(i)->GetTrackID() >= 0) visit(WholeTrackIndex, Key(0, group.GetTrack(i)->GetTrackID()));
  for (std::int32_t i = 0; i < group.GetJunctionCount(); ++i)
    visit(JunctionIndex, Key(0, group.GetJunction(i).TrackID));
}

void TBasConnSys::File(TConnectGroup* group, TFiling filing) {
  ForEachKey(*group, [&](TGroupIndex& index, std::uint64_t key) {
    if (filing == kFile)
      index.Add(key, group);
    else
      index.Remove(key, group);
  });
}

void TBasConnSys::ClearGroups() {
  Groups.clear();
  SlotStamps.clear();
  Holes = 0;
  Stamps.clear();
  Filed.clear();
  for (TGroupIndex* index : {&PadIndex, &SegIndex, &ViaIndex, &ShapeIndex, &WholeTrackIndex, &JunctionIndex})
    index->Clear();
}

void TBasConnSys::AppendGroup(std::unique_ptr<TConnectGroup> group) {
  Stamps[group.get()] = NextStamp;
  SlotStamps.push_back(NextStamp++);
  if (Filed.insert(group.get()).second) File(group.get(), kFile);
  Groups.push_back(std::move(group));
}

void TBasConnSys::Compact() const {
  if (Holes == 0) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < Groups.size(); ++i) {
    if (Groups[i] == nullptr) continue;
    Groups[kept] = std::move(Groups[i]);
    SlotStamps[kept++] = SlotStamps[i];
  }
  Groups.resize(kept);
  SlotStamps.resize(kept);
  Holes = 0;
}

TConnectGroup* TBasConnSys::GetGroup(std::int32_t index) const {
  if (index < 0 || index >= GetGroupCount()) return nullptr;
  Compact();
  return Groups[static_cast<std::size_t>(index)].get();
}

std::unique_ptr<TConnectGroup> TBasConnSys::TakeGroup(const TConnectGroup* group) {
  if (group == nullptr) return nullptr;
  // The slots are in the order of the stamps; a taken group leaves a hole, so
  // taking costs no shift of the list, and the holes go when they are many.
  const auto at = std::lower_bound(SlotStamps.begin(), SlotStamps.end(), StampOf(group));
  auto& slot = Groups[static_cast<std::size_t>(at - SlotStamps.begin())];
  std::unique_ptr<TConnectGroup> taken = std::move(slot);
  ++Holes;
  Stamps.erase(taken.get());
  // Within a merge the group stays filed; the merge files its objects under the
  // group that survives.
  if (!KeepFiled) {
    File(taken.get(), kUnfile);
    Filed.erase(taken.get());
  }
  if (Holes * 2 > Groups.size()) Compact();
  return taken;
}

TConnectGroup* TBasConnSys::Latest(std::initializer_list<const std::vector<TConnectGroup*>*> candidates) const {
  TConnectGroup* best = nullptr;
  for (const std::vector<TConnectGroup*>* list : candidates)
    if (list != nullptr)
      for (TConnectGroup* g : *list)
        if (IsListed(g) && (best == nullptr || StampOf(g) > StampOf(best))) best = g;
  return best;
}

TConnectGroup* TBasConnSys::Earliest(const std::vector<TConnectGroup*>* candidates) const {
  TConnectGroup* best = nullptr;
  if (candidates != nullptr)
    for (TConnectGroup* g : *candidates)
      if (IsListed(g) && (best == nullptr || StampOf(g) < StampOf(best))) best = g;
  return best;
}

template <class Test>
void TBasConnSys::TakeAllLastFirst(TConnectGroupList& list, const std::vector<TConnectGroup*>* candidates,
                                   const Test& test) {
  if (candidates == nullptr) return;
  std::vector<TConnectGroup*> taken;
  for (TConnectGroup* g : *candidates)
    if (IsListed(g) && test(*g) && std::find(taken.begin(), taken.end(), g) == taken.end()) taken.push_back(g);
  std::sort(taken.begin(), taken.end(),
            [&](const TConnectGroup* a, const TConnectGroup* b) { return StampOf(a) > StampOf(b); });
  for (TConnectGroup* g : taken) list.push_back(TakeGroup(g));
}

// ---- building ----

void TBasConnSys::BuildNetGroups(TSingleNet& net) {
  net.SetFlyPlaneConnected(0);
  PadCells.LoadAndSearch(net);
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) AddTrack(net.GetTrack(i));
}

void TBasConnSys::AddTrack(TTrack* track) {
  if (track == nullptr) return;
  TConnectGroupList list;
  BuildTrackGroups(list, track);
  while (!list.empty()) {
    auto group = std::move(list.back());
    list.pop_back();
    AddGroup(std::move(group));
  }
}

void TBasConnSys::BuildTrackGroups(TConnectGroupList& list, TTrack* track) {
  if (track->AllFliesPlaneConnected()) {
    auto group = std::make_unique<TConnectGroup>();
    group->AddWholeTrack(track, &PadCells);
    list.push_back(std::move(group));
    return;
  }
  SplitTrackAtFlies(list, track);
}

void TBasConnSys::SplitTrackAtFlies(TConnectGroupList& list, TTrack* track) {
  const bool s = track->IsEndConnected(1);
  const bool e = track->IsEndConnected(2);
  const TFiguresByNumber figures(*track);
  const std::int32_t n = figures.Count();
  list.push_back(std::make_unique<TConnectGroup>());
  TConnectGroup* current = list.back().get();
  if (s) current->AddPad(track->GetStartPad());
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t endCode = (k == 1 && !s) ? 1 : (k == n && !e) ? 2 : 0;
    if (TTrackSeg* seg = figures.Seg(k)) {
      current->AddSegment(seg, endCode, &PadCells);
    } else if (TElecVia* via = figures.Via(k)) {
      current->AddVia(via, endCode, &PadCells);
    } else if (figures.Fly(k) != nullptr && current->GetItemCount() != 0) {
      list.push_back(std::make_unique<TConnectGroup>());
      current = list.back().get();
    }
  }
  if (e) {
    if (track->GetEndPad() != nullptr)
      current->AddPad(track->GetEndPad());
    else
      current->AddEndShape(*track);
  }
  if (current->GetItemCount() == 0) list.pop_back();
}

void TBasConnSys::AddGroup(std::unique_ptr<TConnectGroup> group) {
  if (group == nullptr) return;
  const TKeepFiled keep(*this);
  if (GetGroupCount() != 0) {
    TConnectGroupList work;
    if (group->GetTrackCount() == 1)
      TakeGroupsWithJunctionOnTrack(work, group->GetTrack(0)->GetTrackID());
    else if (group->GetTrackCount() == 0)
      TakeGroupsWithJunctionInRange(work, *group);
    TakeTouchingGroups(work, *group);
    if (!work.empty()) {
      work.push_back(std::move(group));
      group = MergeGroups(work);
    }
  }
  AppendGroup(std::move(group));
}

// ---- finding ----

TConnectGroup* TBasConnSys::FindGroupByPad(const TElecPad* pad) const {
  return pad == nullptr ? nullptr : Latest({PadIndex.Find(pad->SamePadKey())});
}

std::unique_ptr<TConnectGroup> TBasConnSys::TakeGroupByPad(const TElecPad* pad) {
  return TakeGroup(FindGroupByPad(pad));
}
std::unique_ptr<TConnectGroup> TBasConnSys::TakeGroupByArc(const TPCBArc* shape) {
  return shape == nullptr ? nullptr : TakeGroup(Latest({ShapeIndex.Find(Key(kConnArcKind, shape->GetId()))}));
}
std::unique_ptr<TConnectGroup> TBasConnSys::TakeGroupByCircle(const TPCBCircle* shape) {
  return shape == nullptr ? nullptr : TakeGroup(Latest({ShapeIndex.Find(Key(kConnCircleKind, shape->GetId()))}));
}
std::unique_ptr<TConnectGroup> TBasConnSys::TakeGroupByLine(const TPCBLine* shape) {
  return shape == nullptr ? nullptr : TakeGroup(Latest({ShapeIndex.Find(Key(kConnLineKind, shape->GetId()))}));
}
std::unique_ptr<TConnectGroup> TBasConnSys::TakeGroupByRectangle(const TPCBRectangle* shape) {
  return shape == nullptr ? nullptr : TakeGroup(Latest({ShapeIndex.Find(Key(kConnRectangleKind, shape->GetId()))}));
}
std::unique_ptr<TConnectGroup> TBasConnSys::TakeGroupByPolygon(const TPCBPolygon* shape) {
  return shape == nullptr ? nullptr : TakeGroup(Latest({ShapeIndex.Find(Key(kConnPolygonKind, shape->GetId()))}));
}
std::unique_ptr<TConnectGroup> TBasConnSys::TakeGroupByFigure(TFigurePair pair) {
  const std::uint64_t key = Key(pair.TrackID, pair.SeqNo);
  return TakeGroup(Latest({pair.TrackID >= 0 ? WholeTrackIndex.Find(Key(0, pair.TrackID)) : nullptr,
                           SegIndex.Find(key), ViaIndex.Find(key)}));
}

TConnectGroup* TBasConnSys::FindGroupBySegment(const TTrackSeg* segment) const {
  return segment == nullptr ? nullptr : Earliest(SegIndex.Find(ConnFigureKey(*segment)));
}

TConnectGroup* TBasConnSys::FindGroupByVia(const TElecVia* via) const {
  return via == nullptr ? nullptr : Earliest(ViaIndex.Find(ConnFigureKey(*via)));
}

// ---- taking and merging ----

void TBasConnSys::TakeGroupsWithJunctionOnTrack(TConnectGroupList& list, std::int32_t trackID) {
  TakeAllLastFirst(list, JunctionIndex.Find(Key(0, trackID)),
                   [&](const TConnectGroup& g) { return g.HasJunctionOnTrack(trackID); });
}

void TBasConnSys::TakeGroupsWithJunctionInRange(TConnectGroupList& list, const TConnectGroup& group) {
  std::int32_t trackID = 0;
  std::int32_t low = 0;
  std::int32_t high = 0;
  if (!group.GetTrackRange(trackID, low, high)) return;
  TakeAllLastFirst(list, JunctionIndex.Find(Key(0, trackID)),
                   [&](const TConnectGroup& g) { return g.HasJunctionInRange(trackID, low, high); });
}

void TBasConnSys::TakeTouchingGroups(TConnectGroupList& list, TConnectGroup& group) {
  const auto take = [&](std::unique_ptr<TConnectGroup> found) {
    if (found == nullptr) return false;
    list.push_back(std::move(found));
    return true;
  };
  for (std::int32_t i = 0; i < group.GetPadCount(); ++i) take(TakeGroupByPad(group.GetPad(i)));
  for (std::int32_t i = group.GetArcCount() - 1; i >= 0; --i) take(TakeGroupByArc(group.GetArc(i)));
  for (std::int32_t i = group.GetCircleCount() - 1; i >= 0; --i) take(TakeGroupByCircle(group.GetCircle(i)));
  for (std::int32_t i = group.GetLineCount() - 1; i >= 0; --i) take(TakeGroupByLine(group.GetLine(i)));
  for (std::int32_t i = group.GetRectangleCount() - 1; i >= 0; --i)
    take(TakeGroupByRectangle(group.GetRectangle(i)));
  for (std::int32_t i = group.GetPolygonCount() - 1; i >= 0; --i) take(TakeGroupByPolygon(group.GetPolygon(i)));
  std::vector<bool> keep(static_cast<std::size_t>(group.GetJunctionCount()), true);
  for (std::int32_t i = group.GetJunctionCount() - 1; i >= 0; --i)
    if (take(TakeGroupByFigure(group.GetJunction(i)))) keep[static_cast<std::size_t>(i)] = false;
  group.KeepJunctions(keep);
}

std::unique_ptr<TConnectGroup> TBasConnSys::MergeGroups(TConnectGroupList& list) {
  if (list.empty()) return nullptr;
  TConnectGroup* target = list.back().get();
  std::vector<TFigurePair> own;
  std::int32_t trackID = 0;
  std::int32_t low = 0;
  std::int32_t high = 0;
  if (target->GetTrackRange(trackID, low, high))
    for (std::int32_t n = low; n <= high; ++n) own.push_back({trackID, n});
  // Within a merge of the system the largest group keeps its filing and takes
  // over the others' objects, so that a large group is not filed again whenever
  // a small one joins it; it then holds what the target would, in its order.
  std::size_t survivor = list.size() - 1;
  if (KeepFiled) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i]->GetItemCount() > list[survivor]->GetItemCount()) survivor = i;
    TConnectGroup* keeper = list[survivor].get();
    if (Filed.insert(keeper).second) File(keeper, kFile);
    for (std::size_t i = 0; i < list.size(); ++i)
      if (i != survivor) Refile(list[i].get(), keeper);
  }
  for (std::size_t i = list.size() - 1; i-- > 0;) MergeInto(*target, *list[i], own);
  if (survivor != list.size() - 1) list[survivor]->SwapContents(*target);
  std::unique_ptr<TConnectGroup> merged = std::move(list[survivor]);
  list.clear();
  return merged;
}

void TBasConnSys::Refile(TConnectGroup* from, TConnectGroup* to) {
  const bool filed = Filed.erase(from) != 0;
  ForEachKey(*from, [&](TGroupIndex& index, std::uint64_t key) {
    if (filed) index.Remove(key, from);
    index.Put(key, to);
  });
}

void TBasConnSys::MergeInto(TConnectGroup& target, TConnectGroup& source, const std::vector<TFigurePair>& own) {
  target.AppendListsOf(source);
  for (std::int32_t i = 0; i < source.GetJunctionCount(); ++i) {
    const TFigurePair j = source.GetJunction(i);
    if (j.TrackID >= 0 && !IsOwnPosition(j, own)) target.AddJunction(j);
  }
  source.Clear();
}

bool TBasConnSys::IsOwnPosition(TFigurePair pair, const std::vector<TFigurePair>& own) {
  // The positions are one track's numbers low..high in a row.
  if (own.empty() || pair.TrackID != own.front().TrackID) return false;
  return pair.SeqNo >= own.front().SeqNo && pair.SeqNo <= own.back().SeqNo;
}

void TBasConnSys::MergeMarkedGroups() {
  // The groups that hold a marked object (TConnectGroup::TouchesMarked), found
  // through the index from the marked objects rather than by a walk of every group.
  std::vector<TConnectGroup*> found;
  const auto all = [&](const std::vector<TConnectGroup*>* list) {
    if (list != nullptr) found.insert(found.end(), list->begin(), list->end());
  };
  for (const TElecPad* pad : Marked.Pads()) all(PadIndex.Find(pad->SamePadKey()));
  for (const TElecVia* via : Marked.Vias()) {
    all(ViaIndex.Find(ConnFigureKey(*via)));
    if (const auto* whole = WholeTrackIndex.Find(Key(0, via->GetTrackID())))
      for (TConnectGroup* g : *whole)
        if (g->HasMarkedVia(via)) found.push_back(g);
  }
  for (const TTrackSeg* seg : Marked.Segments()) {
    all(SegIndex.Find(ConnFigureKey(*seg)));
    if (const auto* whole = WholeTrackIndex.Find(Key(0, seg->GetTrackID())))
      for (TConnectGroup* g : *whole)
        if (g->HasMarkedSegment(seg)) found.push_back(g);
  }
  for (const std::uint64_t key : Marked.ShapeKeys()) all(ShapeIndex.Find(key));
  if (found.empty()) return;
  // Taken from the last in the list to the first, as the walk takes them.
  std::erase_if(found, [&](const TConnectGroup* g) { return !IsListed(g); });
  if (found.empty()) return;
  std::sort(found.begin(), found.end(),
            [&](const TConnectGroup* a, const TConnectGroup* b) { return StampOf(a) > StampOf(b); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  const TKeepFiled keep(*this);
  TConnectGroupList work;
  for (TConnectGroup* g : found) work.push_back(TakeGroup(g));
  AppendGroup(MergeGroups(work));
}

// ---- flying lines ----

bool TBasConnSys::IsFlyJoined(std::int32_t a, const TTrack& track) const {
  const TConnectGroup* g = nullptr;
  if (a == 1) {
    if (track.GetStartPad() != nullptr) g = FindGroupByPad(track.GetStartPad());
  } else {
    if (const TTrackSeg* seg = track.FindSegBySeqNo(a - 1)) g = FindGroupBySegment(seg);
    if (g == nullptr)
      if (const TElecVia* via = track.FindViaBySeqNo(a - 1)) g = FindGroupByVia(via);
  }
  if (g == nullptr) return false;
  // Membership read from the index: the group is in the list.
  if (a != track.GetFigCount()) {
    const TTrackSeg* seg = track.FindSegBySeqNo(a + 1);
    if (seg != nullptr && SegIndex.Holds(ConnFigureKey(*seg), g)) return true;
    const TElecVia* via = track.FindViaBySeqNo(a + 1);
    return via != nullptr && ViaIndex.Holds(ConnFigureKey(*via), g);
  }
  if (track.GetEndPad() != nullptr) return PadIndex.Holds(track.GetEndPad()->SamePadKey(), g);
  std::uint64_t key = 0;
  return EndShapeKey(track, key) && ShapeIndex.Holds(key, g);
}

void TBasConnSys::UpdateTrackFlies(TTrack& track) const {
  const std::int32_t count = track.GetFigCount();
  for (std::int32_t i = 0; i < track.GetFlyCount(); ++i) {
    TSigFly* fly = track.GetFly(i);
    if (fly->GetSeqNo() < 1 || fly->GetSeqNo() > count) continue;
    fly->SetPlaneConnected(IsFlyJoined(fly->GetSeqNo(), track) ? 1 : 0);
  }
}

void TBasConnSys::UpdateNetFlies(TSingleNet& net) const {
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) UpdateTrackFlies(*net.GetTrack(i));
}

// ---- the system of planes and pours ----

void TConnSystem::UpdateNetClass(TNetClass& nets, const TSmartCopperRefs& pours, std::uint8_t clear,
                                 const TSplitPlaneRefs& planes) {
  // NeedsPlaneCheck for every net, with the nets of poured pours and the enabled
  // plane layers found once for the class rather than the pours and layers
  // walked again for each of its nets.
  std::unordered_set<std::int32_t> poured;
  for (const TSmartCopper* pour : pours)
    if (pour != nullptr && pour->GetNetId() != 0 && pour->GetSmallCopperCount() > 0) poured.insert(pour->GetNetId());
  std::vector<std::int32_t> planeCodes;
  for (std::int32_t code = 1; code <= kPlaneFlagCount; ++code) {
    const TLayer* layer = Layers != nullptr ? Layers->GetLayer(code) : nullptr;
    if (layer != nullptr && layer->GetEnabled() == 1 &&
        (layer->GetLayerType() == kInternalPlaneType || layer->GetLayerType() == kSplitPlaneType))
      planeCodes.push_back(code);
  }
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i) {
    TSingleNet* net = nets.GetNet(i);
    if (net == nullptr || net->GetNetID() == 0) continue;
    bool needs = poured.contains(net->GetNetID());
    for (std::size_t k = 0; k < planeCodes.size() && !needs; ++k)
      needs = IsPlaneLayerOf(planeCodes[k], kInternalPlaneType, *net) ||
              (IsPlaneLayerOf(planeCodes[k], kSplitPlaneType, *net) && HasSplitPlaneOfNet(planeCodes[k], *net, planes));
    if (needs)
      Rebuild(*net, pours, planes);
    else if (clear == 1)
      net->ClearPlaneConnections();
  }
}

void TConnSystem::UpdateNet(TSingleNet* net, const TSmartCopperRefs& pours, std::uint8_t clear,
                            const TSplitPlaneRefs& planes) {
  if (net == nullptr || net->GetNetID() == 0) return;
  if (NeedsPlaneCheck(*net, pours, planes))
    Rebuild(*net, pours, planes);
  else if (clear == 1)
    net->ClearPlaneConnections();
}

bool TConnSystem::IsPlaneLayerOf(std::int32_t code, std::uint8_t type, const TSingleNet& net) const {
  const TLayer* layer = Layers != nullptr ? Layers->GetLayer(code) : nullptr;
  return layer != nullptr && layer->GetEnabled() == 1 && layer->GetLayerType() == type &&
         layer->HasNetName(net.GetName());
}

bool TConnSystem::NeedsPlaneCheck(const TSingleNet& net, const TSmartCopperRefs& pours,
                                  const TSplitPlaneRefs& planes) const {
  for (std::int32_t code = 1; code <= kPlaneFlagCount; ++code) {
    if (IsPlaneLayerOf(code, kInternalPlaneType, net)) return true;
    if (IsPlaneLayerOf(code, kSplitPlaneType, net) && HasSplitPlaneOfNet(code, net, planes)) return true;
  }
  for (const TSmartCopper* pour : pours)
    if (pour != nullptr && pour->GetNetId() != 0 && pour->GetNetId() == net.GetNetID() &&
        pour->GetSmallCopperCount() > 0)
      return true;
  return false;
}

bool TConnSystem::HasSplitPlaneOfNet(std::int32_t layer, const TSingleNet& net, const TSplitPlaneRefs& planes) {
  for (const TPCBSplitMixPlane* plane : planes)
    if (plane != nullptr && plane->GetLayer() == layer && plane->GetNetId() == net.GetNetID()) return true;
  return false;
}

void TConnSystem::Reset() {
  ClearGroups();
  PadCells.Clear();
  Marked.Clear();
}

namespace {
std::atomic<std::uint64_t> ConnRebuildRuns{0};
}  // namespace

std::uint64_t TConnSystem::RebuildRuns() { return ConnRebuildRuns.load(); }

void TConnSystem::Rebuild(TSingleNet& net, const TSmartCopperRefs& pours, const TSplitPlaneRefs& planes) {
  ++ConnRebuildRuns;
  Reset();
  BuildNetGroups(net);
  ConnectPlaneLayers(net);
  ConnectSplitPlanes(net, planes);
  ConnectPours(net, pours);
  Finish(net);
}

void TConnSystem::ConnectPlaneLayers(TSingleNet& net) {
  for (std::int32_t code = 1; code <= kPlaneFlagCount; ++code) {
    if (!IsPlaneLayerOf(code, kInternalPlaneType, net)) continue;
    TPadRefs pads;
    std::vector<TElecVia*> vias;
    net.SetPlaneLayerConnected(code, 1, &pads, &vias);
    for (TElecPad* pad : pads) Marked.AddPad(pad);
    for (TElecVia* via : vias) Marked.AddVia(via);
    MergeMarkedGroups();
    Marked.Clear();
  }
}

void TConnSystem::CollectSplitPlanesOfLayer(TSplitPlaneRefs& out, std::int32_t layer, const TSplitPlaneRefs& planes) {
  out.clear();
  for (TPCBSplitMixPlane* plane : planes) {
    if (plane == nullptr || plane->GetLayer() != layer) continue;
    BuildVertices(*plane);
    out.push_back(plane);
  }
}

void TConnSystem::ConnectSplitPlanes(TSingleNet& net, const TSplitPlaneRefs& planes) {
  if (planes.empty()) return;
  TSplitPlaneRefs layerPlanes;
  for (std::int32_t code = 1; code <= kPlaneFlagCount; ++code) {
    // Only the layers that list the net are read, so the polygons of the other
    // layers' planes are not rebuilt for every net of a whole-board refresh.
    if (!IsPlaneLayerOf(code, kSplitPlaneType, net)) continue;
    CollectSplitPlanesOfLayer(layerPlanes, code, planes);
    ConnectSplitPlanesOfLayer(code, layerPlanes, net);
  }
}

void TConnSystem::ConnectSplitPlanesOfLayer(std::int32_t layer, const TSplitPlaneRefs& layerPlanes,
                                            const TSingleNet& net) {
  for (const TPCBSplitMixPlane* plane : layerPlanes) {
    if (plane->GetLayer() != layer || plane->GetNetId() != net.GetNetID()) continue;
    ConnectSplitPlane(*plane, net, layerPlanes);
    MergeMarkedGroups();
    Marked.Clear();
  }
}

void TConnSystem::ConnectSplitPlane(const TPCBSplitMixPlane& plane, const TSingleNet&, const TSplitPlaneRefs& planes) {
  for (const auto& group : Groups)
    if (group != nullptr) group->ConnectToSplitPlane(plane, 0, planes, Marked);
}

std::uint8_t TConnSystem::PadModeOf(const TSingleNet& net) {
  const auto* rule = static_cast<const TPolygonConnect*>(net.GetLink(kPolygonConnectLink));
  return rule != nullptr ? rule->GetConnectStyle() : 0;
}

void TConnSystem::ConnectPours(TSingleNet& net, const TSmartCopperRefs& pours) {
  // What pours join only decides which flying lines are marked (they set no plane
  // flags): a net without flying lines has nothing for them to change, and
  // indexing a large pour is the dearest step of a board's rebuild.
  if (net.GetFlyCount() == 0) return;
  // The net's poured pours by layer, the layers in the order of their first pours:
  // pours of one layer are one copper where they touch or overlap.
  std::vector<TSmartCopperRefs> layers;
  for (TSmartCopper* pour : pours) {
    if (pour == nullptr || pour->GetNetId() == 0 || pour->GetNetId() != net.GetNetID() ||
        pour->GetSmallCopperCount() <= 0)
      continue;
    const auto same = std::find_if(layers.begin(), layers.end(), [&](const TSmartCopperRefs& l) {
      return l.front()->GetLayer() == pour->GetLayer();
    });
    (same != layers.end() ? *same : layers.emplace_back()).push_back(pour);
  }
  for (const TSmartCopperRefs& layerPours : layers) ConnectLayerPours(net, layerPours);
}

void TConnSystem::ConnectLayerPours(TSingleNet& net, const TSmartCopperRefs& layerPours) {
  const std::uint8_t padMode = PadModeOf(net);
  const std::int32_t layer = layerPours.front()->GetLayer();
  // A pour over same-net objects joins the vias, segments and shapes it meets; one
  // without joins only pads.
  std::vector<bool> overSameNet;
  for (const TSmartCopper* pour : layerPours) overSameNet.push_back(pour->GetPourOverSameNet() == 1);
  const bool anyOver = std::find(overSameNet.begin(), overSameNet.end(), true) != overSameNet.end();
  // The candidates of every object of the net's groups, their outline boxes
  // filed in a grid, so that pours over a part of the board try only the
  // candidates within their reach.
  TLayerCandidates candidates;
  for (const auto& group : Groups)
    if (group != nullptr) group->CollectPourCandidates(layer, anyOver ? 1 : 0, padMode, Layers, candidates.List);
  std::vector<TRect> boxes;
  boxes.reserve(candidates.List.size());
  for (const TPourCandidate& c : candidates.List) boxes.push_back(c.Box);
  candidates.Boxes.Build(std::move(boxes));
  TLayerPourIndex index(layerPours);
  // What each set of touching pieces joins, found once for every object of the
  // net's groups through the index of the pours' elements; the merges of one set
  // do not change which objects touch the next. Only a candidate whose box
  // touches the pours' area can reach an element: the grid gives those, in the
  // order of the list.
  // The candidates are tried side by side over the cores (each owns its outline,
  // and the index is only read), then marked in the order of the list.
  std::vector<TMarkedObjects> joins(static_cast<std::size_t>(index.GetSetCount()));
  candidates.Boxes.Query(index.GetArea(), candidates.Scratch, candidates.Found);
  const std::vector<std::int32_t>& found = candidates.Found;
  std::vector<std::vector<std::int32_t>> setsOf(found.size());
  constexpr std::size_t kCandidatesPerItem = 64;
  const std::size_t items = (found.size() + kCandidatesPerItem - 1) / kCandidatesPerItem;
  const unsigned threads = found.size() < 4 * kCandidatesPerItem ? 1 : 0;
  std::vector<TPourSearch> searches(ParallelWorkers(items, threads));
  RunInParallel(items, threads, [&](std::size_t item, unsigned worker) {
    TPourSearch& search = searches[worker];
    const std::size_t last = std::min(found.size(), (item + 1) * kCandidatesPerItem);
    for (std::size_t k = item * kCandidatesPerItem; k < last; ++k) {
      TPourCandidate& c = candidates.List[static_cast<std::size_t>(found[k])];
      if (!c.InArea(index.GetArea()) || !index.Reaches(c.Box, search)) continue;
      const bool onlyOver = anyOver && c.Kind != TPourCandidate::kPad;
      index.SetsMeeting(*c.Outline, setsOf[k], search, onlyOver ? &overSameNet : nullptr);
    }
  });
  for (std::size_t k = 0; k < found.size(); ++k)
    for (const std::int32_t set : setsOf[k])
      candidates.List[static_cast<std::size_t>(found[k])].Mark(joins[static_cast<std::size_t>(set)]);
  for (TMarkedObjects& joined : joins) {
    if (joined.IsEmpty()) continue;
    Marked = std::move(joined);
    MergeMarkedGroups();
    Marked.Clear();
  }
}

std::vector<std::vector<std::int32_t>> TConnSystem::JoinedPieces(const TSmartCopperRefs& pours) {
  const TLayerPourIndex index(pours);
  std::vector<std::vector<std::int32_t>> sets(static_cast<std::size_t>(index.GetSetCount()));
  std::int32_t count = 0;
  for (const TSmartCopper* pour : pours) count += pour->GetSmallCopperCount();
  for (std::int32_t p = 0; p < count; ++p) sets[static_cast<std::size_t>(index.GetSetOfPiece(p))].push_back(p);
  return sets;
}

std::vector<std::vector<std::int32_t>> TConnSystem::JoinedPieces(TSmartCopper& pour) { return JoinedPieces({&pour}); }

void TConnSystem::ConnectPourPiece(TSmallCopper& piece, const TSmartCopper& pour, std::uint8_t includeOthers,
                                   std::uint8_t padMode) {
  const TPourPiece probe(piece, pour.GetLayer());
  for (const auto& group : Groups)
    if (group != nullptr) group->CollectPourContacts(probe, Marked, includeOthers, padMode, Layers);
}

void TConnSystem::Finish(TSingleNet& net) {
  if (GetGroupCount() == 1)
    net.SetFlyPlaneConnected(1);
  else if (GetGroupCount() > 1)
    UpdateNetFlies(net);
}

}  // namespace board
