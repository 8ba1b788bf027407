// The fill half of the pour engine: prunes the spokes, decides which regions the net
// reaches, fills every region with hatch lines into a poured piece and removes dead
// copper and small islands. Each scan line looks only at the boundary elements that
// can reach it (elements are bucketed by the scan lines their boxes span), and the
// point tests look only at the holes whose boxes hold the point.

#include <algorithm>
#include <array>
#include <cmath>

#include "board/model/pour/BoxIndex.h"
#include "board/model/pour/ElementCrossing.h"
#include "board/model/pour/PourEngineHelpers.h"
#include "board/model/pour/PourHelpers.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/tracks/ElecVia.h"
#include "geometry/GeoBasic.h"

namespace board {

using platform::Extended;

namespace {

// Whether the two elements have a common point (a crossing or a touch).
bool Meet(TBasicLine& a, TBasicLine& b) {
  if (!pour::BoxesTouch(a.GetBoundRect(), b.GetBoundRect())) return false;
  a.SetCrossCount(0);
  b.SetCrossCount(0);
  CrossElement(a, &b);
  return a.HasCrossPoints() || a.HasTouchPoints();
}

// Whether the element meets an element of the region's outer contour or of a hole.
bool MeetsRegion(TBasicLine& line, TObstacle& region) {
  line.UpdateBoundRect();
  for (std::int32_t i = 0; i < region.GetLineCount(); ++i) {
    if (Meet(line, *region.GetLine(i))) return true;
  }
  for (std::int32_t h = 0; h < region.GetHoleCount(); ++h) {
    TObstacle& hole = *region.GetHole(h);
    if (!pour::BoxesTouch(hole.GetBox(), line.GetBoundRect())) continue;
    for (std::int32_t i = 0; i < hole.GetLineCount(); ++i) {
      if (Meet(line, *hole.GetLine(i))) return true;
    }
  }
  return false;
}

void UpdateRegionBoxes(TObstacle& region) {
  region.UpdateBox();
  for (std::int32_t i = 0; i < region.GetLineCount(); ++i) region.GetLine(i)->UpdateBoundRect();
  for (std::int32_t h = 0; h < region.GetHoleCount(); ++h) {
    TObstacle& hole = *region.GetHole(h);
    for (std::int32_t i = 0; i < hole.GetLineCount(); ++i) hole.GetLine(i)->UpdateBoundRect();
  }
}

// Step 8: spokes keep only the elements that reach a region, which is then connected.
void PruneSpokes(TRun_SmartCopper& pour) {
  TSmallCopperList& pieces = pour.GetPieceList();
  TObstacleList& obstacles = pour.GetObstacleList();
  for (auto& obstacle : obstacles) UpdateRegionBoxes(*obstacle);
  for (std::int32_t p = static_cast<std::int32_t>(pieces.size()) - 1; p >= 0; --p) {
    TSmallCopper& piece = *pieces[static_cast<std::size_t>(p)];
    if (piece.GetConnection() != 1) continue;
    TRect box{};
    if (piece.GetLineCount() == 0 || !piece.GetBoundRect(box)) continue;
    for (std::int32_t e = piece.GetLineCount() - 1; e >= 0; --e) {
      TBasicLine& line = *piece.GetLine(e);
      bool reached = false;
      for (auto& obstacle : obstacles) {
        if (obstacle->GetKeepClear() != 1 || !pour::BoxesTouch(obstacle->GetBox(), box)) continue;
        if (MeetsRegion(line, *obstacle)) {
          obstacle->SetIsolated(0);
          reached = true;
          break;
        }
      }
      if (!reached) piece.DeleteLine(e);
    }
    if (piece.GetLineCount() == 0) pieces.erase(pieces.begin() + p);
  }
}

// Whether copper of the net (an own-net object or piece) touches the region.
bool Touches(TPCBBoardOutLine& copper, TObstacle& region) {
  for (std::int32_t i = 0; i < copper.GetLineCount(); ++i) {
    TBasicLine& line = *copper.GetLine(i);
    if (region.IsPointInsideNumbered(line.GetStartPoint()) == 1 || region.IsPointInsideNumbered(line.GetEndPoint()) == 1) {
      return true;
    }
  }
  for (std::int32_t i = 0; i < copper.GetLineCount(); ++i) {
    if (MeetsRegion(*copper.GetLine(i), region)) return true;
  }
  return false;
}

// Step 9: which regions the net reaches.
void MarkConnectedRegions(TRun_SmartCopper& pour) {
  TObstacleList& obstacles = pour.GetObstacleList();
  if (obstacles.empty()) return;
  TSmallCopperList& pieces = pour.GetPieceList();
  TSmallCopperList ownNet;
  for (auto it = pieces.begin(); it != pieces.end();) {
    if ((*it)->GetConnection() == 0) {
      ownNet.push_back(std::move(*it));
      it = pieces.erase(it);
    } else {
      ++it;
    }
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) pieces[i]->SetOutlineNumber(static_cast<std::int32_t>(i + 1));
  pour.SetPieceCounter(static_cast<std::int32_t>(pieces.size()));
  if ((pour.GetRemoveIslands() == 0 && pour.GetRemoveDeadCopper() == 0) || pour.GetNetId() == 0) {
    for (auto& obstacle : obstacles) obstacle->SetIsolated(0);
    return;
  }
  std::vector<TObstacle*> objects;
  for (auto& obstacle : obstacles) {
    if (obstacle->GetOwnNet() == 1 && obstacle->GetKeepClear() == 0) {
      obstacle->UpdateBox();
      objects.push_back(obstacle.get());
    }
  }
  for (auto& piece : ownNet) {
    TRect box{};
    piece->GetBoundRect(box);
  }
  for (auto& region : obstacles) {
    if (region->GetIsolated() != 1 || region->GetOwnNet() != 0) continue;
    UpdateRegionBoxes(*region);
    bool touched = false;
    for (TObstacle* object : objects) {
      if (pour::BoxesTouch(object->GetBox(), region->GetBox()) && Touches(*object, *region)) {
        touched = true;
        break;
      }
    }
    for (std::size_t i = 0; !touched && i < ownNet.size(); ++i) {
      TRect box{};
      if (ownNet[i]->GetBoundRect(box) && pour::BoxesTouch(box, region->GetBox()) && Touches(*ownNet[i], *region)) {
        touched = true;
      }
    }
    if (touched) region->SetIsolated(0);
  }
}

// A crossing of a scan line with a boundary element; `End` when it is an end of it.
struct TScanPoint {
  TPoint Point{0, 0};
  bool End = false;
};

using TSegmentKey = std::array<std::int32_t, 4>;

TSegmentKey KeyOf(TPoint a, TPoint b) {
  if (b.X < a.X || (b.X == a.X && b.Y < a.Y)) std::swap(a, b);
  return {a.X, a.Y, b.X, b.Y};
}

// One hatch pass over a region: scan lines, their crossings, and the hatch lines.
class THatchPass {
 public:
  THatchPass(TObstacle& region, std::int32_t grid, std::uint8_t hatchMode, bool first, TSmallCopper& piece)
      : Region(region), Grid(grid), Mode(hatchMode), First(first), Piece(piece), Box(region.GetBox()) {}

  void Run() {
    CollectElements();
    const std::int64_t w = static_cast<std::int64_t>(Box.Right) - Box.Left;
    const std::int64_t h = static_cast<std::int64_t>(Box.Top) - Box.Bottom;
    for (std::int64_t k = 1;; ++k) {
      TPoint a{0, 0}, b{0, 0};
      const std::int64_t y = static_cast<std::int64_t>(Box.Top) - k * Grid;
      const std::int64_t x = static_cast<std::int64_t>(Box.Left) + k * Grid;
      if (First && Mode == 0) {
        if (y <= Box.Bottom) break;
        a = {Clamp(Box.Left - 100000LL), Clamp(y)};
        b = {Clamp(Box.Right + 100000LL), Clamp(y)};
      } else if (First) {
        if (y + w <= Box.Bottom) break;
        a = {Clamp(Box.Left - 100000LL), Clamp(y + w)};
        b = {Clamp(Box.Right + 100000LL), Clamp(y)};
      } else if (Mode == 0) {
        if (x >= Box.Right) break;
        a = {Clamp(x), Clamp(Box.Top + 100000LL)};
        b = {Clamp(x), Clamp(Box.Bottom - 100000LL)};
      } else {
        if (x >= Box.Right + h) break;
        a = {Clamp(x), Clamp(Box.Top + 100000LL)};
        b = {Clamp(x - h), Clamp(Box.Bottom - 100000LL)};
      }
      ScanLine(k, a, b);
    }
  }

 private:
  static std::int32_t Clamp(std::int64_t v) { return platform::ClampToInt32(v); }

  // The scan-line number at which a point lies (real; line k passes at k).
  Extended LineAt(TPoint p) const {
    const Extended w = static_cast<Extended>(Box.Right) - Box.Left;
    const Extended h = static_cast<Extended>(Box.Top) - Box.Bottom;
    if (First && Mode == 0) return (static_cast<Extended>(Box.Top) - p.Y) / Grid;
    if (First) return (Box.Top + w - p.Y - (p.X - static_cast<Extended>(Box.Left) + 100000) * w / (w + 200000)) / Grid;
    if (Mode == 0) return (static_cast<Extended>(p.X) - Box.Left) / Grid;
    return (p.X - static_cast<Extended>(Box.Left) + (Box.Top + 100000.0L - p.Y) * h / (h + 200000)) / Grid;
  }

  // Whether the element runs parallel to this pass's scan lines.
  bool Parallel(const TBasicLine& line) const {
    if (line.GetIsArc() == 1) return false;
    const std::int64_t dx = static_cast<std::int64_t>(line.GetEndPoint().X) - line.GetStartPoint().X;
    const std::int64_t dy = static_cast<std::int64_t>(line.GetEndPoint().Y) - line.GetStartPoint().Y;
    if (Mode == 0) return First ? dy == 0 : dx == 0;
    return First ? dx == -dy : dx == dy;
  }

  void Collect(TPCBBoardOutLine& contour) {
    for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
      TBasicLine* line = contour.GetLine(i);
      line->UpdateBoundRect();
      if (Parallel(*line)) ParallelKeys.push_back(KeyOf(line->GetStartPoint(), line->GetEndPoint()));
      const TRect r = line->GetBoundRect();
      Extended low = LineAt({r.Left, r.Bottom}), high = low;
      for (const TPoint corner : {TPoint{r.Left, r.Top}, TPoint{r.Right, r.Bottom}, TPoint{r.Right, r.Top}}) {
        const Extended at = LineAt(corner);
        low = std::min(low, at);
        high = std::max(high, at);
      }
      const std::int64_t from = std::max<std::int64_t>(static_cast<std::int64_t>(std::floor(low)) - 1, 1);
      const std::int64_t to = static_cast<std::int64_t>(std::ceil(high)) + 1;
      if (to < from) continue;
      if (static_cast<std::size_t>(to) >= Buckets.size()) Buckets.resize(static_cast<std::size_t>(to) + 1);
      for (std::int64_t k = from; k <= to; ++k) Buckets[static_cast<std::size_t>(k)].push_back(line);
    }
  }

  void CollectElements() {
    Collect(Region);
    for (std::int32_t h = 0; h < Region.GetHoleCount(); ++h) Collect(*Region.GetHole(h));
    std::sort(ParallelKeys.begin(), ParallelKeys.end());
    HoleIndex = pour::TBoxIndex(Box, std::max<std::int64_t>(Grid, 10000) * 4);
    for (std::int32_t h = 0; h < Region.GetHoleCount(); ++h) {
      Region.GetHole(h)->UpdateBox();
      HoleIndex.Insert(h, Region.GetHole(h)->GetBox());
    }
  }

  bool OnParallel(TPoint a, TPoint b) const {
    return std::binary_search(ParallelKeys.begin(), ParallelKeys.end(), KeyOf(a, b));
  }

  bool InsideRegion(TPoint p) {
    if (!Region.ContainsPointByNumber(p)) return false;
    std::vector<std::int32_t> ids;
    HoleIndex.Query({p.X, p.Y, p.X, p.Y}, ids);
    for (std::int32_t id : ids) {
      if (Region.GetHole(id)->ContainsPointByNumber(p)) return false;
    }
    return true;
  }

  void AddHatch(TPoint a, TPoint b) {
    TBasicLine hatch;
    hatch.SetStartPoint(a);
    hatch.SetEndPoint(b);
    // The copper measure of island removal counts these: horizontal (falling) lines
    // along x, vertical (rising) ones along y.
    hatch.SetFillDirection(First ? 2 : 1);
    Piece.AddLine(&hatch);
  }

  void ScanLine(std::int64_t k, TPoint a, TPoint b) {
    Points.clear();
    if (static_cast<std::size_t>(k) < Buckets.size()) {
      for (TBasicLine* line : Buckets[static_cast<std::size_t>(k)]) {
        const TRect r = line->GetBoundRect();
        if (Mode == 0 && First && (a.Y < r.Bottom || a.Y > r.Top)) continue;
        if (Mode == 0 && !First && (a.X < r.Left || a.X > r.Right)) continue;
        TPoint p1{0, 0}, p2{0, 0};
        const std::int32_t count = CrossSegment(*line, a, b, p1, p2);
        for (std::int32_t i = 0; i < count; ++i) {
          const TPoint p = i == 0 ? p1 : p2;
          Points.push_back({p, p == line->GetStartPoint() || p == line->GetEndPoint()});
        }
      }
    }
    // x ascending on the first pass, y descending on the second. A plain exchange sort
    // for the usual handful of points; a long line (one crossing a field of holes)
    // takes an n log n sort, which orders every pair of different keys the same way.
    const auto before = [&](const TScanPoint& a, const TScanPoint& b) {
      return First ? a.Point.X < b.Point.X : a.Point.Y > b.Point.Y;
    };
    if (Points.size() > 32) {
      std::stable_sort(Points.begin(), Points.end(), before);
    } else {
      for (std::size_t i = 0; i < Points.size(); ++i) {
        for (std::size_t j = i + 1; j < Points.size(); ++j) {
          if (before(Points[j], Points[i])) std::swap(Points[i], Points[j]);
        }
      }
    }
    bool inside = false, unsure = false;
    for (std::size_t i = 0; i + 1 < Points.size(); ++i) {
      TScanPoint& p1 = Points[i];
      TScanPoint& p2 = Points[i + 1];
      if (p1.Point == p2.Point) {
        p1.End = false;
        p2.End = false;
        unsure = true;
        continue;
      }
      if (p1.End) unsure = true;
      const bool parallel = OnParallel(p1.Point, p2.Point);
      if (!unsure) {
        const bool was = inside;
        inside = !inside;
        if (!was) AddHatch(p1.Point, p2.Point);
        unsure = parallel;
      } else if (parallel) {
        AddHatch(p1.Point, p2.Point);
        inside = true;
      } else {
        const TPoint mid{pour::RoundCoord((static_cast<Extended>(p1.Point.X) + p2.Point.X) / 2),
                         pour::RoundCoord((static_cast<Extended>(p1.Point.Y) + p2.Point.Y) / 2)};
        if (InsideRegion(mid)) {
          AddHatch(p1.Point, p2.Point);
          inside = true;
          unsure = false;
        } else {
          inside = false;
        }
      }
    }
  }

  TObstacle& Region;
  const std::int32_t Grid;
  const std::uint8_t Mode;
  const bool First;
  TSmallCopper& Piece;
  const TRect Box;
  std::vector<std::vector<TBasicLine*>> Buckets;
  std::vector<TSegmentKey> ParallelKeys;
  pour::TBoxIndex HoleIndex;
  std::vector<TScanPoint> Points;
};

// The distance between neighbouring hatch lines. A grid larger than the track
// width by no more than a rounding of a few units (as a grid and width that went
// through another unit come back) asks for solid copper as a grid equal to the
// width does: the lines then stand one width apart and meet, where one grid apart
// they would leave a seam in each pass and the seams would cross in a lattice of
// pinholes. Any other grid is kept: at or below the width the lines meet or
// overlap already, and a grid deliberately larger than the width is a real hatch.
std::int32_t HatchStep(std::int32_t grid, std::int32_t width) {
  constexpr std::int64_t kRoundingSlack = 100;  // 0.01 mil
  if (grid > width && static_cast<std::int64_t>(grid) <= static_cast<std::int64_t>(width) + kRoundingSlack) return width;
  return grid;
}

void FillRegion(TRun_SmartCopper& pour, TObstacle& region) {
  auto piece = std::make_unique<TSmallCopper>();
  piece->AssignShape(&region);
  for (std::int32_t h = 0; h < region.GetHoleCount(); ++h) {
    const TObstacle& hole = *region.GetHole(h);
    for (std::int32_t i = 0; i < hole.GetLineCount(); ++i) piece->AddLine(hole.GetLine(i));
  }
  for (std::int32_t i = region.GetExtraLineCount() - 1; i >= 0; --i) piece->AddLine(region.GetExtraLine(i));
  piece->SetOwnerId(pour.GetId());
  piece->SetLineWidth(pour.GetTrackWidth());
  piece->SetOutlineNumber(pour.GetPieceCounter() + 1);
  region.UpdateBox();
  // A grid of 0 means 100000; a copied or stored grid below the 5 mil floor is
  // raised to it, so a damaged value cannot make the scan lines run away.
  const std::int32_t grid = HatchStep(pour.GetGridSize() == 0 ? 100000 : std::max(pour.GetGridSize(), TDataSmartCopper::kMinimumWidth),
                                       pour.GetTrackWidth());
  THatchPass(region, grid, pour.GetHatchMode(), true, *piece).Run();
  THatchPass(region, grid, pour.GetHatchMode(), false, *piece).Run();
  pour.GetPieceList().push_back(std::move(piece));
}

// Step 10: fill the regions as the options ask.
void Fill(TRun_SmartCopper& pour, const pour::TProgressText* progress) {
  TObstacleList& obstacles = pour.GetObstacleList();
  const auto n = static_cast<std::int32_t>(obstacles.size());
  for (std::int32_t k = n - 1; k >= 0; --k) {
    TObstacle& region = *obstacles[static_cast<std::size_t>(k)];
    if (region.GetKeepClear() != 1) continue;
    pour::Report(progress, "Processing Fill Line(", n - k, n);
    if (pour.GetNetId() == 0) {
      FillRegion(pour, region);
    } else if (pour.GetRemoveDeadCopper() == 1) {
      if (region.GetIsolated() == 0) FillRegion(pour, region);
    } else if (pour.GetRemoveIslands() == 1) {
      FillRegion(pour, region);
      if (region.GetIsolated() == 1 &&
          pour.GetPieceList().back()->GetCopperMeasure(pour.GetHatchMode()) < pour.GetIslandArea()) {
        pour.GetPieceList().pop_back();
      }
    } else {
      FillRegion(pour, region);
    }
  }
}

}  // namespace

bool TRun_SmartCopper::ElementsMeet(TBasicLine& a, TBasicLine& b) { return Meet(a, b); }

bool TRun_SmartCopper::ShapeMeetsContour(TObstacle& shape, TPCBBoardOutLine& contour) {
  shape.UpdateBox();
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    TBasicLine& line = *contour.GetLine(i);
    line.UpdateBoundRect();
    if (ShapeMeetsElement(shape, line)) return true;
  }
  return false;
}

bool TRun_SmartCopper::ShapeMeetsElement(TObstacle& shape, TBasicLine& line) {
  // An element whose box misses the shape's has no end, middle or common point
  // with it: a piece's many fill lines cost one box test each.
  if (!pour::BoxesTouch(line.GetBoundRect(), shape.GetBox())) return false;
  for (const TPoint p : {line.GetStartPoint(), line.GetEndPoint(), line.GetMiddlePoint()}) {
    if (shape.IsPointInsideNumbered(p) == 1) return true;
  }
  for (std::int32_t j = 0; j < shape.GetLineCount(); ++j) {
    if (Meet(line, *shape.GetLine(j))) return true;
  }
  return false;
}

namespace pour {

void FillRegions(TRun_SmartCopper& pour, const TProgressText* progress) {
  PruneSpokes(pour);
  MarkConnectedRegions(pour);
  if (!pour.GetObstacleList().empty()) Fill(pour, progress);
}

}  // namespace pour

void TRun_SmartCopper::Pour(const TProgress* progress) {
  TObstacleList keepClear;
  pour::ComputeRegions(*this, progress, keepClear);
  pour::FillRegions(*this, progress);
  keepClear.clear();
}

namespace {

// The first piece touching the shape, when the shape lies inside the pour outline.
TSmallCopper* PieceTouching(TRun_SmartCopper& pour, std::unique_ptr<TObstacle> shape) {
  if (shape == nullptr || shape->GetLineCount() == 0) return nullptr;
  if (TRun_SmartCopper::RelateContours(pour.GetPourOutLine(), shape.get()) != 2) return nullptr;
  shape->UpdateBox();
  for (auto& piece : pour.GetPieceList()) {
    TRect box{};
    if (!piece->GetBoundRect(box) || !pour::BoxesTouch(box, shape->GetBox())) continue;
    if (TRun_SmartCopper::ShapeMeetsContour(*shape, *piece)) return piece.get();
  }
  return nullptr;
}

}  // namespace

TSmallCopper* TRun_SmartCopper::FindSmallCopperAtPad(const TElecPad* pad, std::int32_t layer) {
  if (pad == nullptr) return nullptr;
  const TPourPadShape shape = PourPadShapeOf(*pad, layer);
  return FindSmallCopperAtPad(&shape, layer);
}

TSmallCopper* TRun_SmartCopper::FindSmallCopperAtPad(const TPourPadShape* pad, std::int32_t layer) {
  if (pad == nullptr || layer != Layer) return nullptr;
  return PieceTouching(*this, MakePadOutLine(pad, 0));
}

TSmallCopper* TRun_SmartCopper::FindSmallCopperAtVia(const TElecVia* via, std::int32_t layer) {
  return via != nullptr ? FindSmallCopperAtVia(via->GetVia(), via->GetPosition(), layer) : nullptr;
}

TSmallCopper* TRun_SmartCopper::FindSmallCopperAtVia(const TVia* via, TPoint center, std::int32_t layer) {
  if (via == nullptr || layer != Layer) return nullptr;
  return PieceTouching(*this, MakeViaOutLine(via, center, layer, 0));
}

void PourInParallel(const std::vector<TRun_SmartCopper*>& pours, unsigned threads) {
  RunInParallel(pours.size(), threads, [&](std::size_t i, unsigned) {
    if (pours[i] != nullptr) pours[i]->Pour(nullptr);
  });
}

}  // namespace board
