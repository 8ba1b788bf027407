#pragma once
// An obstacle: a closed contour the copper pour keeps clear of, built around one board
// object grown by the clearance plus half the pour's hatch width (so hatch centre
// lines may run up to it), or copied from another area. While the pour engine works
// an obstacle also serves as a fill region, which is why it carries the region flags
// and may own holes. The combination operations (snapping, classifying shared
// vertices, tracing union, difference and intersection) are in ObstacleCombination.cpp.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/shapes/BoardOutLine.h"
#include "geometry/GeoTypes.h"

namespace board {

class TPCBArc;
class TPCBCircle;
class TPCBLine;
class TPCBPolygon;
class TPCBRectangle;
class TObstacle;

using TObstacleList = std::vector<std::unique_ptr<TObstacle>>;
// Runs of consecutive elements with one OverlapKind.
using TElementRuns = std::vector<std::vector<TBasicLine*>>;

class TObstacle : public TPCBBoardOutLine {
 public:
  // How the contour was built.
  enum TShapeKind : std::uint8_t { kCopied = 0, kCircle = 1, kRectangle = 2, kArc = 3, kSlot = 4, kPolygon = 5 };

  TObstacle() = default;
  ~TObstacle();

  // Flags, shape kind and box, the holes and extra elements, then the contour. The
  // owner mark, inside mark, start index, merge-failed mark and point arrays stay.
  void Assign(const TObstacle* source);
  void AssignHoles(const TObstacle* source);
  void AssignExtraLines(const TObstacle* source);
  // Appends a full copy numbered with the new count. Nothing for nil.
  void AddExtraLine(const TBasicLine* line);
  void ClearHoles();
  void ClearExtraLines();
  // Takes ownership; the hole is numbered with the new hole count. Nothing for nil.
  void AddHole(std::unique_ptr<TObstacle> hole);
  TObstacle* GetHole(std::int32_t index) const;
  TBasicLine* GetExtraLine(std::int32_t index) const;
  std::int32_t GetHoleCount() const { return static_cast<std::int32_t>(Holes.size()); }
  std::int32_t GetExtraLineCount() const { return static_cast<std::int32_t>(ExtraLines.size()); }
  TObstacleList& GetHoleList() { return Holes; }

  std::uint8_t GetKeepClear() const { return KeepClear; }
  std::uint8_t GetIsolated() const { return Isolated; }
  std::uint8_t GetOwnNet() const { return OwnNet; }
  std::uint8_t GetOwnerMark() const { return OwnerMark; }
  std::uint8_t GetInsideMark() const { return InsideMark; }
  std::int32_t GetStartIndex() const { return StartIndex; }
  std::uint8_t GetMergeFailed() const { return MergeFailed; }
  std::uint8_t GetShapeKind() const { return ShapeKind; }
  const TRect& GetBox() const { return Box; }
  std::vector<TPoint>& GetCutPoints() { return CutPoints; }
  std::vector<TPoint>& GetTouchPoints() { return TouchPoints; }

  void SetKeepClear(std::uint8_t value);
  void SetIsolated(std::uint8_t value);
  void SetOwnNet(std::uint8_t value);
  void SetInsideMark(std::uint8_t value);
  void SetMergeFailed(std::uint8_t value);
  void SetStartIndex(std::int32_t value);
  void SetShapeKind(std::uint8_t value);
  // Stores the mark and writes it into every element's OwnerMark.
  void SetOwnerMark(std::uint8_t value);
  void SetBox(const TRect& box) { Box = box; }
  // The contour's box (when it has elements), then every hole's.
  void UpdateBox();
  // 1 when the boxes overlap or touch; 0 for nil.
  std::uint8_t BoxesOverlap(const TObstacle* other) const;
  void SetSelectedAll(std::uint8_t value);
  void SetWidthAll(std::int32_t value);

  // 0 outside the box, else the contour's point test.
  std::uint8_t IsPointInside(TPoint point);
  std::uint8_t IsPointInsideNumbered(TPoint point);
  std::uint8_t IsSelfCrossing();
  // Empties the point arrays, clears the inside mark and start index and the
  // elements' tracing state.
  void ResetWork();
  // The contour's polygon grown by the distance (negative shrinks); 1 when done.
  std::uint8_t Grow(std::int32_t distance);
  void SplitArcsAtQuadrants();
  // The numbered quadrant cut, when any element is an arc.
  void PrepareArcs();
  void RemoveLoops();
  // Cuts both contours at their mutual crossings; the count of crossing points.
  std::int32_t SplitAgainst(TObstacle* other, std::uint8_t& overlap, std::uint8_t flag);
  // Inserts zero-length crossing markers at the points (of which `last` is the last index).
  void MarkPoints(const std::vector<TPoint>& points, std::int32_t last, std::uint8_t flag);

  // Builders: each replaces the contour (unless stated), builds the vertex list and
  // sets the shape kind. Nothing for a nil source.
  void BuildCircle(std::int32_t clearance, std::int32_t pourWidth, const TPCBCircle* circle);
  void BuildLine(std::int32_t clearance, std::int32_t pourWidth, std::uint8_t keepShort, const TPCBLine* line);
  // A slot (or a circle for a point) from the ends and width of a straight piece.
  void BuildLineFrom(std::int32_t clearance, std::int32_t pourWidth, std::uint8_t keepShort, TPoint start, TPoint end,
                     std::int32_t width);
  void BuildRectangle(std::int32_t clearance, std::int32_t pourWidth, const TPCBRectangle* rectangle);
  void BuildPolygon(std::int32_t clearance, std::int32_t pourWidth, const TPCBPolygon* polygon);
  // The polygon of the vertices grown by clearance + pourWidth div 2. The list is
  // taken open; a repeated closing vertex, and a vertex repeated in a row, count once.
  void BuildPolygonFrom(std::int32_t clearance, std::int32_t pourWidth, const std::vector<TPoint>& points);
  // The arc grown into a band or a filled shape; `holeFlag` tells that `hole` received
  // the disc the arc's copper leaves free (full circles and wide arcs).
  void BuildArc(TObstacle* hole, std::int32_t clearance, std::uint8_t& holeFlag, const TPCBArc* arc,
                std::int32_t pourWidth);
  void BuildArcBand(std::int32_t clearance, std::int32_t pourWidth, const TPCBArc* arc);
  void BuildArcFilled(std::int32_t clearance, std::int32_t pourWidth, const TPCBArc* arc);
  std::uint8_t BuildArcWide(TObstacle* hole, std::int32_t clearance, std::uint8_t full, const TPCBArc* arc,
                            std::int32_t pourWidth);
  // Appends a clockwise circle of four arcs to the target and builds its vertex list;
  // this obstacle's shape kind becomes circle.
  void AddCircleTo(std::int32_t radius, TPoint centre, TPCBBoardOutLine* target);
  // Appends the outer arc of a band cut, clockwise from its start, into pieces short
  // enough that each chord stays clear of the inner circle.
  void SplitOuterArc(TBasicLine& element, const TPCBArc* arc, std::int32_t growth);

  // --- Combination (ObstacleCombination.cpp) ---
  // Moves every vertex of `other` within 10 units of one of ours onto it; short arcs
  // of both become lines.
  void SnapVertices(TObstacle* other);
  void SnapToPoint(TPoint point);
  void MarkCrossingAt(TPoint point);
  void MarkCutPointsOnBoth(TObstacle* other);
  void MarkCutPointsOnBoth2(TObstacle* other);
  void GetOppositeOverlapRuns(TElementRuns& runs);
  void GetSameOverlapRuns(TElementRuns& runs);
  std::int32_t CountOverlapKind(std::uint8_t kind) const;
  TBasicLine* FindElementFrom(TPoint point, std::uint8_t choice);
  void FindTouchPair(TPoint point, TBasicLine*& previous, TBasicLine*& element);
  std::int32_t TakeElementAt(TPoint point);
  static std::int32_t FindSameElement(const TBasicLine& line, const TPCBBoardOutLine& contour);
  static std::uint8_t SameBox(const TRect& a, const TRect& b);
  static TPoint PointNearEnd(const TBasicLine& arc, std::int32_t distance);
  static TPoint PointNearStart(const TBasicLine& arc, std::int32_t distance);
  static void TieBreakAngles(TPoint vertex, TPoint p, std::uint8_t flag, double& a, double& b, TPoint q);
  // 1 the contours only touch at V, 2 they cross, 3 the other lies inside this one,
  // 4 this one lies inside the other.
  static std::uint8_t ClassifyVertex(TPoint vertex, TPoint p1, std::uint8_t flag, TPoint q2, TPoint q1, TPoint p2);
  void ClassifyTouches(TObstacle* other, std::int32_t& crossings, std::uint8_t flag);
  void ClassifyTouchesFinal(TObstacle* other, std::int32_t& crossings, std::uint8_t flag);
  // Orients the elements into a chain and clears their numbers' tracing marks.
  void NormaliseChain();
  // The traces; result contours hold the traced elements by reference.
  std::uint8_t TraceUnion(TObstacle* other, TObstacleList& results, const TRect& box);
  std::uint8_t TraceDifference(std::uint8_t& failure, TObstacle* other, TObstacleList& results);
  std::uint8_t TraceIntersection(TObstacle* other, TObstacleList& results);

 private:
  // Moves the end of the element at the index (and the next one's start) onto the
  // point when it lies within 10 units of it on both axes.
  void SnapElementEnd(std::int32_t index, TPoint point);
  void ClearContourForBuild();
  void FinishBuild(std::uint8_t kind);
  void GetOverlapRuns(std::uint8_t kind, TElementRuns& runs);
  void ClassifyTouchesCommon(TObstacle* other, std::int32_t& crossings, std::uint8_t flag, bool final);
  TPoint ArcCornerX(const TPCBArc& arc, std::int32_t growth, bool fromChord) const;

  std::uint8_t KeepClear = 1;   // the pour keeps clear; as a fill region: fill it
  std::uint8_t Isolated = 1;    // as a fill region: not yet found connected to the net
  std::uint8_t OwnNet = 0;      // surrounds copper of the pour's own net
  std::uint8_t OwnerMark = 0;   // which contour of a combination the elements came from
  TRect Box{0, 0, 0, 0};
  std::uint8_t InsideMark = 0;  // at a shared vertex this contour lies inside the other
  std::vector<std::unique_ptr<TBasicLine>> ExtraLines;
  TObstacleList Holes;
  std::int32_t StartIndex = 0;  // element where a trace starts
  std::uint8_t MergeFailed = 0;
  std::vector<TPoint> CutPoints;
  std::vector<TPoint> TouchPoints;
  std::uint8_t ShapeKind = kCopied;
};

}  // namespace board
