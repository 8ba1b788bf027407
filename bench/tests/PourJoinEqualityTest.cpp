// The copper connection refresh of every net on the synthetic boards gives each
// flying line the plane mark that a plain refresh gives it: the routine that joins
// a net's groups through its pours is checked here against a reference kept in
// this file (the elements of the net's pours on a layer filed in a growing box
// index, their pieces paired by a walk over all pairs, whichever pour holds them,
// and every group's candidates tried against each pour with that pour's option).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/ConnSystem.h"
#include "board/editor/connectivity/ConnectGroup.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoxIndex.h"
#include "board/model/pour/PourHelpers.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"

namespace bench {
namespace {

using namespace board;

// The reference index of the elements of a net's pours on one layer and their sets
// of touching pieces, the pieces numbered over the pours in order.
class TReferencePourIndex {
 public:
  explicit TReferencePourIndex(const TSmartCopperRefs& pours) {
    std::int32_t count = 0;
    TRect area{0, 0, 0, 0};
    const auto unite = [](TRect& into, const TRect& b, bool first) {
      into = first ? b
                   : TRect{std::min(into.Left, b.Left), std::max(into.Top, b.Top), std::max(into.Right, b.Right),
                           std::min(into.Bottom, b.Bottom)};
    };
    for (std::size_t k = 0; k < pours.size(); ++k)
      for (std::int32_t p = 0; p < pours[k]->GetSmallCopperCount(); ++p, ++count) {
        TSmallCopper& piece = *pours[k]->GetSmallCopper(p);
        pieces_.push_back({static_cast<std::int32_t>(elements_.size()), 0, TRect{0, 0, 0, 0}, k});
        for (std::int32_t e = 0; e < piece.GetLineCount(); ++e) {
          TBasicLine* line = piece.GetLine(e);
          line->UpdateBoundRect();
          const TRect& b = line->GetBoundRect();
          unite(area, b, elements_.empty());
          unite(pieces_.back().Box, b, e == 0);
          elements_.push_back({count, line});
        }
        pieces_.back().End = static_cast<std::int32_t>(elements_.size());
      }
    const std::int64_t side =
        std::max<std::int64_t>(std::int64_t{area.Right} - area.Left, std::int64_t{area.Top} - area.Bottom);
    const auto across = static_cast<std::int64_t>(std::sqrt(static_cast<double>(elements_.size()))) + 1;
    index_ = pour::TBoxIndex(area, std::max<std::int64_t>(1, side / std::min<std::int64_t>(across, 128)));
    std::vector<TRect> boxes;
    for (const TElementRef& e : elements_) boxes.push_back(e.Line->GetBoundRect());
    index_.InsertAll(boxes);
    area_ = area;
    JoinTouchingPieces(count);
  }

  std::int32_t GetSetCount() const { return setCount_; }
  const TRect& GetArea() const { return area_; }
  bool Reaches(const TRect& box) {
    if (elements_.empty() || !pour::BoxesTouch(box, area_)) return false;
    index_.Query(box, near_);
    return !near_.empty();
  }
  // The sets the outline meets through pieces of the pour at that position.
  void SetsMeeting(TObstacle& outline, std::size_t pour, std::vector<std::int32_t>& sets) {
    sets.clear();
    outline.UpdateBox();
    index_.Query(outline.GetBox(), near_);
    for (const std::int32_t i : near_) {
      const TElementRef& e = elements_[static_cast<std::size_t>(i)];
      if (pieces_[static_cast<std::size_t>(e.Piece)].Pour != pour) continue;
      const std::int32_t set = setOf_[static_cast<std::size_t>(e.Piece)];
      if (std::find(sets.begin(), sets.end(), set) != sets.end()) continue;
      if (TRun_SmartCopper::ShapeMeetsElement(outline, *e.Line)) sets.push_back(set);
    }
    std::sort(sets.begin(), sets.end());
  }

 private:
  struct TElementRef {
    std::int32_t Piece;
    TBasicLine* Line;
  };
  struct TPieceRange {
    std::int32_t Begin;
    std::int32_t End;
    TRect Box;
    std::size_t Pour;
  };

  void JoinTouchingPieces(std::int32_t count) {
    std::vector<std::int32_t> parent(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) parent[static_cast<std::size_t>(i)] = i;
    const auto find = [&](std::int32_t i) {
      while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)];
      return i;
    };
    for (std::int32_t a = 0; a < count; ++a)
      for (std::int32_t b = a + 1; b < count; ++b) {
        const TPieceRange& pa = pieces_[static_cast<std::size_t>(a)];
        const TPieceRange& pb = pieces_[static_cast<std::size_t>(b)];
        if (pa.End == pa.Begin || pb.End == pb.Begin || !pour::BoxesTouch(pa.Box, pb.Box) || find(a) == find(b))
          continue;
        const bool aSmaller = pa.End - pa.Begin <= pb.End - pb.Begin;
        const TPieceRange& small = aSmaller ? pa : pb;
        const TPieceRange& big = aSmaller ? pb : pa;
        const std::int32_t bigPiece = aSmaller ? b : a;
        bool met = false;
        for (std::int32_t i = small.Begin; i < small.End && !met; ++i) {
          TBasicLine& line = *elements_[static_cast<std::size_t>(i)].Line;
          if (!pour::BoxesTouch(line.GetBoundRect(), big.Box)) continue;
          index_.Query(line.GetBoundRect(), near_);
          for (const std::int32_t j : near_) {
            const TElementRef& other = elements_[static_cast<std::size_t>(j)];
            if (other.Piece != bigPiece || !TRun_SmartCopper::ElementsMeet(line, *other.Line)) continue;
            parent[static_cast<std::size_t>(find(a))] = find(b);
            met = true;
            break;
          }
        }
      }
    setOf_.assign(static_cast<std::size_t>(count), -1);
    std::vector<std::int32_t> setOfRoot(static_cast<std::size_t>(count), -1);
    for (std::int32_t p = 0; p < count; ++p) {
      std::int32_t& set = setOfRoot[static_cast<std::size_t>(find(p))];
      if (set < 0) set = setCount_++;
      setOf_[static_cast<std::size_t>(p)] = set;
    }
  }

  std::vector<TElementRef> elements_;
  std::vector<TPieceRange> pieces_;
  pour::TBoxIndex index_;
  TRect area_{0, 0, 0, 0};
  std::vector<std::int32_t> setOf_;
  std::int32_t setCount_ = 0;
  std::vector<std::int32_t> near_;
};

// The reference refresh of one net: the system's own steps, with the reference
// joining through the pours, layer by layer.
class TReferenceConnSystem : public TConnSystem {
 public:
  explicit TReferenceConnSystem(const TLayerStack* stack) : TConnSystem(stack), Stack(stack) {}

  void UpdateAll(TNetClass& nets, const TSmartCopperRefs& pours) {
    for (std::int32_t i = 0; i < nets.GetNetCount(); ++i) {
      TSingleNet* net = nets.GetNet(i);
      if (net == nullptr || net->GetNetID() == 0 || !NeedsPlaneCheck(*net, pours, {})) continue;
      Reset();
      BuildNetGroups(*net);
      ConnectPlaneLayers(*net);
      if (net->GetFlyCount() != 0)
        for (std::int32_t layer = 1; layer <= 48; ++layer) {
          TSmartCopperRefs own;
          for (TSmartCopper* pour : pours)
            if (pour != nullptr && pour->GetNetId() != 0 && pour->GetNetId() == net->GetNetID() &&
                pour->GetSmallCopperCount() > 0 && pour->GetLayer() == layer)
              own.push_back(pour);
          if (!own.empty()) ConnectLayerAsReference(*net, own);
        }
      Finish(*net);
    }
  }

 private:
  void ConnectLayerAsReference(TSingleNet& net, const TSmartCopperRefs& pours) {
    const std::uint8_t padMode = PadModeOf(net);
    TReferencePourIndex index(pours);
    std::vector<TMarkedObjects> joins(static_cast<std::size_t>(index.GetSetCount()));
    std::vector<TPourCandidate> candidates;
    std::vector<std::int32_t> sets;
    for (std::size_t k = 0; k < pours.size(); ++k)
      for (const auto& group : Groups) {
        if (group == nullptr) continue;
        candidates.clear();
        group->CollectPourCandidates(pours[k]->GetLayer(), pours[k]->GetPourOverSameNet() == 1 ? 1 : 0, padMode,
                                     Stack, candidates, &index.GetArea());
        for (const TPourCandidate& c : candidates) {
          if (!index.Reaches(c.Box)) continue;
          index.SetsMeeting(*c.Outline, k, sets);
          for (const std::int32_t set : sets) c.Mark(joins[static_cast<std::size_t>(set)]);
        }
      }
    for (TMarkedObjects& joined : joins) {
      if (joined.IsEmpty()) continue;
      Marked = std::move(joined);
      MergeMarkedGroups();
      Marked.Clear();
    }
  }

  // The board's layer stack, which the pads' shapes on a pour's layer are read through.
  const TLayerStack* Stack;
};

// The plane marks of every flying line, net by net.
std::vector<std::vector<std::uint8_t>> Marks(const TNetClass& nets) {
  std::vector<std::vector<std::uint8_t>> marks;
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i) {
    const TSingleNet& net = *nets.GetNet(i);
    marks.emplace_back();
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t)
      for (const auto& f : net.GetTrack(t)->FlyLines()) marks.back().push_back(f->GetPlaneConnected());
  }
  return marks;
}

// Every flying line given the same stale mark pattern (alternating), so each
// refresh starts from the same state and must set every mark it owns.
void Stale(TNetClass& nets) {
  std::uint8_t mark = 0;
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i) {
    TSingleNet& net = *nets.GetNet(i);
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t)
      for (const auto& f : net.GetTrack(t)->FlyLines()) {
        f->SetPlaneConnected(mark);
        mark = static_cast<std::uint8_t>(1 - mark);
      }
  }
}

TEST(PourJoinEquality, EveryFlyingLineTakesTheMarkOfTheReferenceRefresh) {
  TSynthDescription kept;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", kept, error)) << error;
  struct Row {
    const char* Name;
    TSynthDescription Board;
    std::uint8_t OverSameNet;
  };
  const Row rows[] = {{"1,000 parts, whole ground pours", kept, 0},
                      {"1,000 parts, tiles of two nets over same-net objects", TileSynthPours(kept), 1},
                      {"10,000 parts in 6 tiles", GenerateSynthDescription(10000, 6), 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // The generated board needs the generator script, which a bare checkout may lack;
    // the kept 1,000-part board is always compared.
    if (row.Board.Parts.empty()) {
      std::printf("%s: not generated, not compared\n", row.Name);
      continue;
    }
    TBrevanDatabase db;
    BuildSynthBoard(row.Board, db);
    db.GetNetSystem().ApplyTopologies();
    TSmartCopperRefs pours;
    TSmartCopperSystem& system = db.GetSmartCopperSystem();
    for (std::int32_t i = 0; i < system.GetSmartCopperCount(); ++i) {
      pours.push_back(system.GetSmartCopper(i));
      pours.back()->SetPourOverSameNet(row.OverSameNet);
    }
    TDealSmartCopper(&db).RepourBoard(2);
    const TLayerStack* before = DrawingContext.CurrentLayerStack;
    DrawingContext.CurrentLayerStack = &db.GetLayerStack();
    TNetClass& nets = *db.GetNetSystem().AllNets();

    Stale(nets);
    TReferenceConnSystem(&db.GetLayerStack()).UpdateAll(nets, pours);
    const std::vector<std::vector<std::uint8_t>> expected = Marks(nets);
    Stale(nets);
    TConnSystem(&db.GetLayerStack()).UpdateNetClass(nets, pours, 0, {});
    const std::vector<std::vector<std::uint8_t>> marks = Marks(nets);
    ASSERT_EQ(marks.size(), expected.size());
    std::int32_t joined = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
      EXPECT_EQ(marks[i], expected[i]) << nets.GetNet(static_cast<std::int32_t>(i))->GetName();
      joined += static_cast<std::int32_t>(std::count(marks[i].begin(), marks[i].end(), 1));
    }
    EXPECT_GT(joined, 0);
    DrawingContext.CurrentLayerStack = before;
  }
}

}  // namespace
}  // namespace bench
