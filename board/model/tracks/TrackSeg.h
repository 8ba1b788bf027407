#pragma once
// A track segment: one straight or arc piece of copper of a given width on one
// copper layer, one figure of a track. Also lives on its own as a copy in
// selection sets, undo records and scratch lists. Coordinates in 1/10000 mil.
//
// An arc's sense: its first and second ends are (start, end), or (end, start)
// when ArcDirection is 1, and it runs counter-clockwise from the first to the second.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/display/ExtendPolygon.h"
#include "board/model/tracks/DataTrackSeg.h"

namespace board {

class TPCBBoardOutLine;

class TBaseTrackSeg : public TDataTrackSeg {
 public:
  std::uint8_t GetRouteMark() const { return RouteMark; }
  std::uint8_t GetLayerRenumbered() const { return LayerRenumbered; }
  void SetRouteMark(std::uint8_t value) { StoreChanged(RouteMark, value); }
  void SetLayerRenumbered(std::uint8_t value) { StoreChanged(LayerRenumbered, value); }
  std::uint8_t GetRouterValue() const { return RouterValue; }
  std::uint8_t GetRouterFlag() const { return RouterFlag; }
  std::uint8_t GetRouterDirection() const { return RouterDirection; }
  void SetRouterValue(std::uint8_t value) { RouterValue = value; }
  void SetRouterFlag(std::uint8_t value) { RouterFlag = value; }
  void SetRouterDirection(std::uint8_t value) { RouterDirection = value; }

  const TExtendPolygon& GetOutline() const { return Outline; }
  // The outline's points in order (4 for a straight segment).
  void GetOutlinePoints(std::vector<TPoint>& points) const { points = Outline.GetPoints(); }
  const std::vector<TPoint>& GetClearanceOutline() const { return ClearanceOutline; }
  const std::vector<TPoint>& GetDistinctPoints() const { return DistinctPoints; }
  void ClearDistinctPoints() { DistinctPoints.clear(); }

  // A whole copy (not Selected): the stored fields, teardrops, marks, both point
  // arrays, the outline and the router bytes. Nothing for nil.
  void Assign(const TBaseTrackSeg* source);
  using TDataTrackSeg::Assign;

 protected:
  std::uint8_t RouteMark = 0;
  std::uint8_t LayerRenumbered = 0;  // layer changed in the current renumbering pass
  TExtendPolygon Outline;            // straight segments: the rectangle the copper covers
  std::vector<TPoint> ClearanceOutline;
  std::vector<TPoint> DistinctPoints;  // no two equal
  std::uint8_t RouterValue = 0;        // the router's bytes: stored, cleared and copied only
  std::uint8_t RouterFlag = 0;
  std::uint8_t RouterDirection = 0;
};

class TTrackSeg : public TBaseTrackSeg {
 public:
  void UpdateOutline();
  void UpdateBox();
  // The chord length, for arcs too.
  double GetLength() const;
  bool IsPointOnCentreLine(TPoint p) const;
  bool GetNearestPoint(TPoint p, TPoint& result) const;
  // Straight segments need a current outline.
  bool HitTest(TPoint p, std::int32_t tolerance) const;
  // Eight points of the square-capped rectangle about the chord, reaching
  // clearance + width div 2 beyond it on every side.
  void BuildClearanceOutline(std::int32_t clearance);
  void AddDistinctPoint(TPoint p);
  // A new closed contour around the segment, appended to the list (which owns
  // it). Nothing for nil.
  void AppendContour(std::vector<std::unique_ptr<TPCBBoardOutLine>>* list) const;
  void AddLineContour(TPCBBoardOutLine& contour) const;
  void AddArcContour(TPCBBoardOutLine& contour) const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(std::int32_t cx, std::int32_t cy, double angle);

  void Draw(TColorValue colour, std::uint8_t useColour, std::uint8_t target, std::uint8_t force,
            std::uint8_t mode) const;
  void GetDrawPoints(TPoint& start, TPoint& end, TPoint& centre) const;
  void DrawTearDrops(std::uint8_t target, TColorValue colour) const;
  // Both return the number of rounds drawn.
  std::int32_t FillLineTearDrop(const TDataTearDrop& t, std::uint8_t target, std::int32_t h, TColorValue colour) const;
  std::int32_t FillArcTearDrop(const TDataTearDrop& t, std::uint8_t target, std::int32_t h, TColorValue colour) const;
  void RepaintFromBuffer(std::int32_t clientHeight);
  void SelectInBox(std::vector<TTrackSeg*>& list, const TRect& box, std::uint8_t select, std::uint8_t inside);
  void SelectAtPoint(std::uint8_t whole, TPoint p, std::uint8_t mode, std::uint8_t redraw,
                     std::vector<TTrackSeg*>& list, std::int32_t tolerance);

  // First and second ends in the arc's counter-clockwise sense.
  TPoint FirstEnd() const { return ArcDirection == 1 ? EndPoint : StartPoint; }
  TPoint SecondEnd() const { return ArcDirection == 1 ? StartPoint : EndPoint; }
  // The two ends exchanged; an arc's sense toggles so the copper stays where it is.
  void Reverse();

 private:
  void Redraw(std::uint8_t direct);
};

}  // namespace board
