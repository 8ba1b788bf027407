// The region half of the pour engine: the pour outline less every obstacle, each
// region an outer contour with holes, plus the areas rings of obstacles enclose.
// Unions of obstacles live in a grid index, so connecting an obstacle looks only at
// the unions near it; the holes of a region are indexed the same way for the final
// check.

#include <algorithm>
#include <map>

#include "board/model/pour/BoxIndex.h"
#include "board/model/pour/PourEngineHelpers.h"
#include "board/model/pour/PourHelpers.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "geometry/GeoBasic.h"
#include "platform/NumberText.h"

namespace board::pour {

void Report(const TProgressText* progress, const char* head, std::int32_t i, std::int32_t n) {
  if (progress == nullptr || !*progress) return;
  (*progress)(std::string(head) + platform::IntToStr(i) + " of " + platform::IntToStr(n) + ")");
}

namespace {

// The unions in list order (ascending id) with their grid index.
class TUnionStore {
 public:
  TUnionStore(const TRect& area, std::int64_t cell) : Index(area, cell) {}

  void Add(std::unique_ptr<TObstacle> obstacle) {
    obstacle->UpdateBox();
    const auto id = static_cast<std::int32_t>(Slots.size());
    Index.Insert(id, obstacle->GetBox());
    Slots.push_back(std::move(obstacle));
  }
  // Takes every union whose box overlaps, in list order.
  std::vector<std::unique_ptr<TObstacle>> TakeOverlapping(const TRect& box) {
    std::vector<std::int32_t> ids;
    Index.Query(box, ids);
    std::vector<std::unique_ptr<TObstacle>> taken;
    for (std::int32_t id : ids) taken.push_back(Take(id));
    return taken;
  }
  std::vector<std::int32_t> Overlapping(const TRect& box) {
    std::vector<std::int32_t> ids;
    Index.Query(box, ids);
    return ids;
  }
  std::unique_ptr<TObstacle> Take(std::int32_t id) {
    Index.Remove(id);
    return std::move(Slots[static_cast<std::size_t>(id)]);
  }
  TObstacle* Get(std::int32_t id) { return Slots[static_cast<std::size_t>(id)].get(); }
  // What is left, in list order.
  TObstacleList Drain() {
    TObstacleList left;
    for (auto& slot : Slots) {
      if (slot != nullptr) left.push_back(std::move(slot));
    }
    Slots.clear();
    return left;
  }

 private:
  TBoxIndex Index;
  TObstacleList Slots;
};

std::int64_t CellSizeFor(const TRect& area, std::size_t items) {
  const std::int64_t width = static_cast<std::int64_t>(area.Right) - area.Left;
  const std::int64_t height = static_cast<std::int64_t>(area.Top) - area.Bottom;
  const std::int64_t side = std::max<std::int64_t>({width, height, 1});
  // About two items a cell along a side for an even spread.
  std::int64_t perSide = 1;
  while (perSide * perSide < static_cast<std::int64_t>(items) / 2 + 1) ++perSide;
  return std::max<std::int64_t>(side / std::max<std::int64_t>(perSide, 1), 10000);
}

// The region cut by the cutter (a copy is used), replacing it in `list` at `index`.
// Answers the relation found.
std::uint8_t CutInList(TObstacleList& list, std::size_t index, const TObstacle& cutterSource, bool cutByHoles) {
  TObstacle& region = *list[index];
  auto cutter = CopyOf(cutterSource);
  const std::uint8_t relation = TRun_SmartCopper::ClippingRelation(*cutter, region);
  if (relation == 1) {
    TObstacleList pieces;
    if (TRun_SmartCopper::CutRegion(region, *cutter, cutByHoles, pieces)) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
      for (auto& piece : pieces) list.push_back(std::move(piece));
    }
  } else if (relation != 2) {
    CleanAfterRelation(region);
  }
  return relation;
}

// The obstacle as a hole of the region: added directly, or merged into its holes.
bool AddAsHole(TObstacle& region, const TObstacle& obstacle) {
  auto hole = CopyOf(obstacle);
  CleanAfterRelation(*hole);
  if (region.GetHoleCount() == 0) {
    region.AddHole(std::move(hole));
    return true;
  }
  return MergeIntoHoles(region, std::move(hole));
}

// Cuts the islands overlapping the obstacle; true when the obstacle became a hole of one.
bool CutIslands(TObstacleList& islands, TObstacle& obstacle) {
  for (std::int32_t j = static_cast<std::int32_t>(islands.size()) - 1; j >= 0; --j) {
    if (j >= static_cast<std::int32_t>(islands.size())) continue;
    TObstacle& island = *islands[static_cast<std::size_t>(j)];
    if (obstacle.BoxesOverlap(&island) != 1) continue;
    const std::uint8_t relation = CutInList(islands, static_cast<std::size_t>(j), obstacle, true);
    if (relation == 2) {
      islands.erase(islands.begin() + j);
    } else if (relation == 3) {
      AddAsHole(*islands[static_cast<std::size_t>(j)], obstacle);
      return true;
    }
  }
  return false;
}

// Merges the obstacle into the unions near it; areas the merge encloses go to `areas`.
void MergeIntoUnions(TUnionStore& unions, const TObstacle& obstacle, TObstacleList& areas) {
  auto c = CopyOf(obstacle);
  c->UpdateBox();
  auto taken = unions.TakeOverlapping(c->GetBox());
  if (taken.empty()) {
    c->SetOwnerMark(0);
    unions.Add(std::move(c));
    return;
  }
  bool stop = false;
  for (std::int32_t t = static_cast<std::int32_t>(taken.size()) - 1; t >= 0; --t) {
    std::unique_ptr<TObstacle> e = std::move(taken[static_cast<std::size_t>(t)]);
    if (stop || c == nullptr) {
      unions.Add(std::move(e));
      continue;
    }
    if (CutIslands(areas, *e)) continue;  // it became a hole of an enclosed area
    switch (TRun_SmartCopper::CrossingRelation(*c, *e)) {
      case 1: {
        TObstacleList enclosed;
        if (TRun_SmartCopper::UniteObstacles(c, *e, enclosed)) {
          for (auto& area : enclosed) areas.push_back(std::move(area));
        } else {
          CleanAfterRelation(*c);
          CleanAfterRelation(*e);
          unions.Add(std::move(e));
        }
        break;
      }
      case 2: {
        CleanAfterRelation(*c);
        CleanAfterRelation(*e);
        auto original = CopyOf(obstacle);
        auto probe = CopyOf(*e);
        original->UpdateBox();
        probe->UpdateBox();
        if (TRun_SmartCopper::CrossingRelation(*original, *probe) == 0) unions.Add(std::move(e));
        break;
      }
      case 3:
        CleanAfterRelation(*e);
        c.reset();
        unions.Add(std::move(e));
        stop = true;
        break;
      default:
        CleanAfterRelation(*c);
        CleanAfterRelation(*e);
        unions.Add(std::move(e));
        break;
    }
  }
  // Unions inside a newly enclosed area become its holes.
  for (auto& area : areas) {
    area->UpdateBox();
    std::vector<std::int32_t> ids = unions.Overlapping(area->GetBox());
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
      auto probeArea = CopyOf(*area);
      auto probe = CopyOf(*unions.Get(*it));
      probeArea->UpdateBox();
      probe->UpdateBox();
      if (TRun_SmartCopper::CrossingRelation(*probeArea, *probe) != 2) continue;
      auto hole = unions.Take(*it);
      CleanAfterRelation(*hole);
      area->AddHole(std::move(hole));
    }
  }
  if (c != nullptr) {
    CleanAfterRelation(*c);
    unions.Add(std::move(c));
  }
}

std::unique_ptr<TObstacle> PreparedOutline(TRun_SmartCopper& pour) {
  auto outline = std::make_unique<TObstacle>();
  outline->AssignShape(pour.GetPourOutLine());
  outline->NormaliseChain();
  outline->ResetWork();
  outline->UpdateBox();
  outline->MakeClockwise(0);
  return outline;
}

// The arc a band, filled or wide arc obstacle was built from, read back from the
// builder's layout: the first element is the cap about the arc's start point, the
// outer arc (about the centre, radius R + G) comes last, in one or more pieces, and
// the element before it is the cap about the end point. Both caps have the radius
// G, which stands in for the half width: the arc rebuilt with width 2G and no pour
// width grows by exactly the clearance it is built with. False for another layout
// (a whole circle among them).
bool RecoverArc(const TObstacle& check, TPCBArc& arc) {
  const std::int32_t count = check.GetLineCount();
  if (count < 3) return false;
  const TBasicLine& startCap = *check.GetLine(0);
  const TBasicLine& outer = *check.GetLine(count - 1);
  if (startCap.GetIsArc() != 1 || outer.GetIsArc() != 1) return false;
  const auto isOuter = [&](const TBasicLine& line) {
    return line.GetIsArc() == 1 && line.GetCenterPoint() == outer.GetCenterPoint() &&
           line.GetRadius() == outer.GetRadius();
  };
  std::int32_t k = count - 1;
  while (k > 0 && isOuter(*check.GetLine(k))) --k;
  const TBasicLine& endCap = *check.GetLine(k);
  if (k < 1 || endCap.GetIsArc() != 1 || endCap.GetRadius() != startCap.GetRadius()) return false;
  const std::int32_t g = startCap.GetRadius();
  const std::int32_t radius = outer.GetRadius() - g;
  if (g <= 0 || radius <= 0) return false;
  const TPoint centre = outer.GetCenterPoint(), ps = startCap.GetCenterPoint(), pe = endCap.GetCenterPoint();
  const auto angle = [&](TPoint p) {
    return RoundCoord(static_cast<platform::Extended>(GetAngle(centre.X, centre.Y, p.X, p.Y)) * 10000);
  };
  arc.SetGeometry(centre, radius, angle(ps), angle(pe));
  arc.SetEndPoints(ps, pe);
  arc.SetWidth(platform::ClampToInt32(2 * static_cast<std::int64_t>(g)));
  return true;
}

// Whether every element is an arc of one circle.
bool IsWholeCircle(const TObstacle& check) {
  const TBasicLine& first = *check.GetLine(0);
  for (std::int32_t i = 0; i < check.GetLineCount(); ++i) {
    const TBasicLine& line = *check.GetLine(i);
    if (line.GetIsArc() != 1 || line.GetCenterPoint() != first.GetCenterPoint() ||
        line.GetRadius() != first.GetRadius())
      return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<TObstacle> RebuildCheckObstacle(const TObstacle& check, std::int32_t m) {
  auto rebuilt = std::make_unique<TObstacle>();
  const std::int32_t count = check.GetLineCount();
  if (count == 0) return rebuilt;
  TPCBArc arc;
  switch (check.GetShapeKind()) {
    case TObstacle::kArc:
      if (RecoverArc(check, arc)) {
        // An arc grown so far that it would close into a ring keeps the polygon
        // growth below: its ring contour would cover the disc inside it as well.
        TObstacle hole;
        std::uint8_t holeFlag = 0;
        rebuilt->BuildArc(&hole, m, holeFlag, &arc, 0);
        if (holeFlag == 0 && rebuilt->GetLineCount() > 0) break;
      } else if (IsWholeCircle(check)) {
        TPCBCircle circle;
        circle.SetCenter(check.GetLine(0)->GetCenterPoint());
        circle.SetRadius(check.GetLine(0)->GetRadius());
        rebuilt->BuildCircle(m, 0, &circle);
        break;
      }
      rebuilt->Assign(&check);
      rebuilt->Grow(m);
      break;
    case TObstacle::kCircle: {
      TPCBCircle circle;
      circle.SetCenter(check.GetLine(0)->GetCenterPoint());
      circle.SetRadius(check.GetLine(0)->GetRadius());
      rebuilt->BuildCircle(m, 0, &circle);
      break;
    }
    case TObstacle::kSlot: {
      const TBasicLine* firstCap = nullptr;
      const TBasicLine* otherCap = nullptr;
      for (std::int32_t i = 0; i < count; ++i) {
        const TBasicLine* line = check.GetLine(i);
        if (line->GetIsArc() != 1) continue;
        if (firstCap == nullptr) {
          firstCap = line;
        } else if (otherCap == nullptr && line->GetCenterPoint() != firstCap->GetCenterPoint()) {
          otherCap = line;
        }
      }
      if (firstCap == nullptr) {
        rebuilt->Assign(&check);
        rebuilt->Grow(m);
        break;
      }
      const TPoint a = firstCap->GetCenterPoint();
      const TPoint b = otherCap != nullptr ? otherCap->GetCenterPoint() : a;
      rebuilt->BuildLineFrom(m, 0, 0, a, b, 2 * firstCap->GetRadius());
      break;
    }
    // A rectangle is grown through all four of its corners: the same as the
    // rectangle spanned by two opposite corners while it lies along the axes, and
    // still the rectangle once a pad's rotation has turned it.
    case TObstacle::kRectangle:
    case TObstacle::kPolygon: {
      std::vector<TPoint> points;
      for (std::int32_t i = 0; i < count; ++i) points.push_back(check.GetLine(i)->GetStartPoint());
      rebuilt->BuildPolygonFrom(m, 0, points);
      break;
    }
    default:
      rebuilt->Assign(&check);
      rebuilt->Grow(m);
      break;
  }
  rebuilt->SplitArcsAtQuadrants();
  rebuilt->RemoveLoops();
  rebuilt->UpdateBox();
  return rebuilt;
}

namespace {

// Whether the check obstacle lies inside exactly one of the region's holes and
// crosses none of them.
bool InsideOneHole(TObstacle& region, const TObstacle& check, std::map<const TObstacle*, TBoxIndex>& holeIndexes) {
  if (region.GetHoleCount() == 0) return false;
  auto found = holeIndexes.find(&region);
  if (found == holeIndexes.end()) {
    TBoxIndex index(region.GetBox(), CellSizeFor(region.GetBox(), static_cast<std::size_t>(region.GetHoleCount())));
    for (std::int32_t h = 0; h < region.GetHoleCount(); ++h) {
      region.GetHole(h)->UpdateBox();
      index.Insert(h, region.GetHole(h)->GetBox());
    }
    found = holeIndexes.emplace(&region, std::move(index)).first;
  }
  std::vector<std::int32_t> ids;
  found->second.Query(check.GetBox(), ids);
  std::int32_t inside = 0, crossing = 0;
  for (std::int32_t id : ids) {
    auto a = CopyOf(check);
    TObstacle& hole = *region.GetHole(id);
    const std::uint8_t r = TRun_SmartCopper::ClippingRelation(*a, hole);
    CleanAfterRelation(hole);
    inside += r == 3 ? 1 : 0;
    crossing += r == 1 ? 1 : 0;
  }
  return inside == 1 && crossing == 0;
}

// Whether the region lets copper over the check obstacle and must be cut again. A
// check obstacle inside exactly one hole (crossing none) lies inside the region too,
// as its holes do, and needs nothing: that common case is settled by the holes near
// it before the region's whole outline is tested.
bool NeedsNewCut(TObstacle& region, const TObstacle& check, std::map<const TObstacle*, TBoxIndex>& holeIndexes) {
  if (InsideOneHole(region, check, holeIndexes)) return false;
  auto probe = CopyOf(check);
  const std::uint8_t relation = TRun_SmartCopper::ClippingRelation(*probe, region);
  CleanAfterRelation(region);
  if (relation == 1 || relation == 2) return true;
  return relation == 3;
}

// Replaces the region at the index by its cut with the check obstacle grown by growing
// margins; answers whether the obstacle became a hole.
bool Recut(TObstacleList& regions, std::size_t index, const TObstacle& check) {
  std::unique_ptr<TObstacle> region = std::move(regions[index]);
  regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(index));
  for (std::int32_t m = 11000; m <= 29000; m += 1000) {
    auto obstacle = RebuildCheckObstacle(check, m);
    if (obstacle->GetLineCount() == 0) break;
    auto attempt = CopyOf(*region);
    attempt->UpdateBox();
    switch (TRun_SmartCopper::ClippingRelation(*obstacle, *attempt)) {
      case 0:
        CleanAfterRelation(*attempt);
        regions.push_back(std::move(attempt));
        return false;
      case 1: {
        TObstacleList pieces;
        if (!TRun_SmartCopper::CutRegion(*attempt, *obstacle, true, pieces)) continue;
        for (auto& piece : pieces) regions.push_back(std::move(piece));
        return false;
      }
      case 2:
        return false;
      default:
        CleanAfterRelation(*attempt);
        if (!AddAsHole(*attempt, *obstacle)) return false;
        regions.push_back(std::move(attempt));
        return true;
    }
  }
  return false;
}

void FinalCheck(TObstacleList& regions, TObstacleList& checks) {
  std::stable_sort(regions.begin(), regions.end(), [](const auto& a, const auto& b) {
    auto area = [](const TObstacle& o) {
      const TRect& r = o.GetBox();
      return (static_cast<double>(r.Right) - r.Left) / 10000 * ((static_cast<double>(r.Top) - r.Bottom) / 10000);
    };
    return area(*a) > area(*b);
  });
  for (auto& region : regions) region->SetMergeFailed(0);
  std::map<const TObstacle*, TBoxIndex> holeIndexes;
  for (std::int32_t c = static_cast<std::int32_t>(checks.size()) - 1; c >= 0; --c) {
    TObstacle& check = *checks[static_cast<std::size_t>(c)];
    check.UpdateBox();
    for (std::int32_t r = static_cast<std::int32_t>(regions.size()) - 1; r >= 0; --r) {
      if (r >= static_cast<std::int32_t>(regions.size())) continue;
      TObstacle& region = *regions[static_cast<std::size_t>(r)];
      if (check.BoxesOverlap(&region) != 1 || !NeedsNewCut(region, check, holeIndexes)) continue;
      holeIndexes.erase(&region);
      if (Recut(regions, static_cast<std::size_t>(r), check)) break;
    }
    checks[static_cast<std::size_t>(c)].reset();
  }
  checks.clear();
}

}  // namespace

void ComputeRegions(TRun_SmartCopper& pour, const TProgressText* progress, TObstacleList& keepClear) {
  TObstacleList& obstacles = pour.GetObstacleList();
  for (std::int32_t i = static_cast<std::int32_t>(obstacles.size()) - 1; i >= 0; --i) {
    if (obstacles[static_cast<std::size_t>(i)]->GetKeepClear() != 1) continue;
    // An obstacle without elements (a full-circle arc built without its hole) keeps
    // nothing clear; it takes no part, so its zero box cannot meet anything.
    if (obstacles[static_cast<std::size_t>(i)]->GetLineCount() > 0) {
      keepClear.push_back(std::move(obstacles[static_cast<std::size_t>(i)]));
    }
    obstacles.erase(obstacles.begin() + i);
  }
  std::unique_ptr<TObstacle> outline = PreparedOutline(pour);
  TRect area = outline->GetBox();
  for (auto& obstacle : keepClear) {
    obstacle->UpdateBox();
    const TRect& b = obstacle->GetBox();
    area = {std::min(area.Left, b.Left), std::max(area.Top, b.Top), std::max(area.Right, b.Right),
            std::min(area.Bottom, b.Bottom)};
  }
  TUnionStore unions(area, CellSizeFor(area, keepClear.size() + 1));
  for (auto& ring : pour.GetRingObstacleList()) unions.Add(std::move(ring));
  pour.GetRingObstacleList().clear();
  // Islands and regions keep their boxes current from here on: every one is made by
  // a boolean operation, which boxes its results.
  TObstacleList islands;
  for (auto& island : pour.GetRingIslandList()) {
    island->UpdateBox();
    islands.push_back(std::move(island));
  }
  pour.GetRingIslandList().clear();

  // Connect objects.
  const auto n = static_cast<std::int32_t>(keepClear.size());
  for (std::int32_t k = n - 1, i = 1; k >= 0; --k, ++i) {
    Report(progress, "Processing Connect Object (", i, n);
    TObstacle& obstacle = *keepClear[static_cast<std::size_t>(k)];
    obstacle.UpdateBox();
    if (CutIslands(islands, obstacle)) continue;
    TObstacleList areas;
    MergeIntoUnions(unions, obstacle, areas);
    for (auto& enclosed : areas) islands.push_back(std::move(enclosed));
  }

  // Connect islands.
  outline->UpdateBox();
  std::erase_if(islands, [&](const auto& island) {
    island->UpdateBox();
    return outline->BoxesOverlap(island.get()) != 1;
  });
  const auto islandCount = static_cast<std::int32_t>(islands.size());
  for (std::int32_t j = islandCount - 1, i = 1; j >= 0; --j, ++i) {
    if (j >= static_cast<std::int32_t>(islands.size())) continue;
    Report(progress, "Processing Connect IsLand (", i, islandCount);
    auto copy = CopyOf(*outline);
    copy->UpdateBox();
    TObstacle& island = *islands[static_cast<std::size_t>(j)];
    const std::uint8_t relation = TRun_SmartCopper::ClippingRelation(*copy, island);
    if (relation == 0) {
      islands.erase(islands.begin() + j);
    } else if (relation == 1) {
      TObstacleList pieces;
      if (TRun_SmartCopper::IntersectIsland(*copy, island, pieces)) {
        islands.erase(islands.begin() + j);
        for (auto& piece : pieces) islands.push_back(std::move(piece));
      }
    } else if (relation == 2) {
      CleanAfterRelation(island);
    } else {
      islands.clear();
      islands.push_back(PreparedOutline(pour));
      break;
    }
  }

  // Cut the regions.
  TObstacleList left = unions.Drain();
  std::erase_if(left, [&](const auto& u) { return outline->BoxesOverlap(u.get()) != 1; });
  TObstacleList regions;
  regions.push_back(std::move(outline));
  const auto unionCount = static_cast<std::int32_t>(left.size());
  for (std::int32_t u = unionCount - 1, i = 1; u >= 0; --u, ++i) {
    Report(progress, "Processing Connect BigObject With IsLandObject (", i, unionCount);
    TObstacle& cutter = *left[static_cast<std::size_t>(u)];
    cutter.UpdateBox();
    for (std::int32_t r = static_cast<std::int32_t>(regions.size()) - 1; r >= 0; --r) {
      if (r >= static_cast<std::int32_t>(regions.size())) continue;
      TObstacle& region = *regions[static_cast<std::size_t>(r)];
      if (cutter.BoxesOverlap(&region) != 1) continue;
      const std::uint8_t relation = CutInList(regions, static_cast<std::size_t>(r), cutter, false);
      if (relation == 2) {
        regions.erase(regions.begin() + r);
      } else if (relation == 3) {
        auto hole = CopyOf(cutter);
        CleanAfterRelation(*hole);
        regions[static_cast<std::size_t>(r)]->AddHole(std::move(hole));
        break;
      }
    }
    left[static_cast<std::size_t>(u)].reset();
  }
  left.clear();
  for (auto& region : regions) {
    region->UpdateBox();
    islands.push_back(std::move(region));
  }
  regions = std::move(islands);

  // Split touching regions.
  for (std::int32_t r = static_cast<std::int32_t>(regions.size()) - 1; r >= 0; --r) {
    TObstacleList loops;
    if (!TRun_SmartCopper::SplitTouchingLoops(*regions[static_cast<std::size_t>(r)], loops)) continue;
    regions.erase(regions.begin() + r);
    for (auto& loop : loops) regions.push_back(std::move(loop));
  }

  // Sort and final check.
  if (!pour.GetCheckObstacleList().empty()) FinalCheck(regions, pour.GetCheckObstacleList());

  for (auto it = regions.rbegin(); it != regions.rend(); ++it) {
    (*it)->SetKeepClear(1);
    (*it)->UpdateBox();
    obstacles.push_back(std::move(*it));
  }
}

}  // namespace board::pour
