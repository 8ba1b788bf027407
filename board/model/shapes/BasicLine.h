#pragma once
// One element of a closed contour: a straight line or a circular arc from a start
// point to an end point, in coordinate units (1/10000 mil). An arc is held by its
// ends, centre, radius and sense; angles are derived when needed. Besides its
// geometry an element carries the working state of the contour algorithms
// (crossing points, tracing links, a bounding box).
//
// Class chain: TDataBasicLine (stored fields), TBaseBasicLine (tracing state and
// box), TBasicLine (point lists and the operations).

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/display/Layer.h"
#include "board/model/display/PCBDrawMode.h"
#include "geometry/GeoTypes.h"

namespace platform {
class RecordReader;
}  // namespace platform

namespace board {

class TDataBasicLine {
 public:
  // Sense of an arc from StartPoint to EndPoint.
  static constexpr std::uint8_t kClockwise = 0;
  static constexpr std::uint8_t kCounterClockwise = 1;

  TDataBasicLine() = default;

  // Number, Selected, FillDirection, the points, the arc data and Visible. Nothing for nil.
  void AssignData(const TDataBasicLine* source);

  std::int32_t GetNumber() const { return Number; }
  std::uint8_t GetSelected() const { return Selected; }
  std::uint8_t GetFillDirection() const { return FillDirection; }
  TPoint GetStartPoint() const { return StartPoint; }
  TPoint GetEndPoint() const { return EndPoint; }
  std::uint8_t GetIsArc() const { return IsArc; }
  TPoint GetCenterPoint() const { return CenterPoint; }
  std::uint8_t GetArcDirection() const { return ArcDirection; }
  std::int32_t GetRadius() const { return Radius; }
  std::uint8_t GetVisible() const { return Visible; }

  void SetNumber(std::int32_t value);
  void SetSelected(std::uint8_t value);
  void SetStartPoint(TPoint value);
  void SetEndPoint(TPoint value);
  void SetIsArc(std::uint8_t value);
  void SetCenterPoint(TPoint value);
  void SetArcDirection(std::uint8_t value);
  void SetRadius(std::int32_t value);
  // The pour's hatch passes mark the axis a poured piece's copper measure counts.
  void SetFillDirection(std::uint8_t value) { FillDirection = value; }

 protected:
  // The bytes lie together (and the derived classes' bytes in this class's tail):
  // a large board holds millions of elements.
  std::int32_t Number = 0;           // 1-based position in the contour
  std::uint8_t Selected = 0;
  std::uint8_t FillDirection = 0;    // copper measure axis of a poured piece: 1 y, 2 x, 0 none
  std::uint8_t IsArc = 0;
  std::uint8_t ArcDirection = kCounterClockwise;
  TPoint StartPoint{0, 0};
  TPoint EndPoint{0, 0};
  TPoint CenterPoint{0, 0};
  std::int32_t Radius = 0;
  std::uint8_t Visible = 1;          // drawn when Visible or Selected is 1
};

// Tracing state kept by obstacle merging and the copper pour; this class only holds,
// clears and copies it.
class TBaseBasicLine : public TDataBasicLine {
 public:
  TBaseBasicLine() = default;

  // AssignData plus the whole tracing state and BoundRect. Nothing for nil.
  void AssignBase(const TBaseBasicLine* source);

  std::uint8_t GetOverlapKind() const { return OverlapKind; }
  std::int32_t GetStartLink() const { return StartLink; }
  std::int32_t GetEndLink() const { return EndLink; }
  std::uint8_t GetStartAtCross() const { return StartAtCross; }
  std::uint8_t GetEndAtCross() const { return EndAtCross; }
  std::uint8_t GetOwnerMark() const { return OwnerMark; }
  std::uint8_t GetUsed() const { return Used; }
  std::int32_t GetVisitCount() const { return VisitCount; }
  std::uint8_t GetOverlapping() const { return Overlapping; }
  std::uint8_t GetHasCross() const { return HasCross; }
  std::int32_t GetListIndex() const { return ListIndex; }
  // Left, top, right, bottom; top is the larger y. Current after UpdateBoundRect.
  TRect GetBoundRect() const { return BoundRect; }

  void SetOverlapKind(std::uint8_t value);
  void SetStartLink(std::int32_t value);
  void SetEndLink(std::int32_t value);
  void SetStartAtCross(std::uint8_t value);
  void SetEndAtCross(std::uint8_t value);
  void SetOwnerMark(std::uint8_t value);
  void SetUsed(std::uint8_t value);
  void SetVisitCount(std::int32_t value);
  void SetOverlapping(std::uint8_t value);
  void SetHasCross(std::uint8_t value);
  void SetListIndex(std::int32_t value);

 protected:
  std::uint8_t OverlapKind = 0;   // 0 none; 1 the other contour runs on it the opposite way; 2 the same way
  std::uint8_t StartAtCross = 0;
  std::uint8_t EndAtCross = 0;
  std::uint8_t OwnerMark = 0;     // the owning obstacle's mark
  std::uint8_t Used = 0;          // taken into a result contour; drawn with a 5-pixel pen
  std::uint8_t Overlapping = 0;
  std::uint8_t HasCross = 0;
  std::int32_t StartLink = 0;     // element of the other contour where tracing goes on at the start
  std::int32_t EndLink = 0;       // the same at the end
  std::int32_t VisitCount = 0;
  std::int32_t ListIndex = -1;    // position in its contour as the obstacle code recorded it
  TRect BoundRect{0, 0, 0, 0};
};

class TBasicLine : public TBaseBasicLine {
 public:
  // Closing tag of the stored element record.
  static constexpr std::uint8_t kCloseTag = 0x96;

  // A zero-length line at (0,0), counter-clockwise, visible, ListIndex -1.
  TBasicLine() = default;
  TBasicLine(const TBasicLine& other);
  TBasicLine& operator=(const TBasicLine& other);
  TBasicLine(TBasicLine&&) noexcept = default;
  TBasicLine& operator=(TBasicLine&&) noexcept = default;
  ~TBasicLine();

  // AssignBase plus CrossPoints when the source has any (an empty source list keeps
  // this one's). TouchPoints, OutlinePoints and BulgeSide are not copied. Nothing for nil.
  void Assign(const TBasicLine* source);

  std::uint8_t GetBulgeSide() const { return BulgeSide; }
  // The chord side a press on the bend handle found (1 left or on it, 0 right).
  void SetBulgeSide(std::uint8_t value) { BulgeSide = value; }
  // Polyline outline of an arc (built by the contour polygon code).
  std::vector<TPoint>& GetOutlinePoints() { return Lists().Outline; }
  const std::vector<TPoint>& GetOutlinePoints() const { return PointLists ? PointLists->Outline : NoPoints(); }
  // Crossings with other elements away from any end point; no duplicates.
  std::vector<TPoint>& GetCrossPoints() { return Lists().Cross; }
  const std::vector<TPoint>& GetCrossPoints() const { return PointLists ? PointLists->Cross : NoPoints(); }
  bool HasCrossPoints() const { return PointLists && !PointLists->Cross.empty(); }
  // Common points at an end point, or where two elements only touch; no duplicates.
  std::vector<TPoint>& GetTouchPoints() { return Lists().Touch; }
  const std::vector<TPoint>& GetTouchPoints() const { return PointLists ? PointLists->Touch : NoPoints(); }
  bool HasTouchPoints() const { return PointLists && !PointLists->Touch.empty(); }

  // Sets the length of both CrossPoints and TouchPoints to n (new entries (0,0); 0 empties).
  void SetCrossCount(std::int32_t n);
  // Clears the tracing state (ListIndex to 0) and empties both crossing lists.
  void ResetTraceState();

  // Degrees, counter-clockwise from +x, as seen from the centre: the from end is where
  // the arc's counter-clockwise sweep begins (the start when ArcDirection is 1, the
  // end when 0). 0 for a line.
  double GetFromAngle() const;
  double GetToAngle() const;
  // Arc: the box of the arc; line: the normalised box of its ends.
  void UpdateBoundRect();
  // Whether the point lies within `distance` of the element (an arc's hit also needs
  // the point inside the arc's box).
  bool HitTest(TPoint point, std::int32_t distance) const;
  // The point of the element nearest to the given one, as used to insert a vertex.
  TPoint ProjectPoint(TPoint point) const;
  TPoint GetMiddlePoint() const;
  // For arcs: whether the point lies between the arc and its chord (ends included).
  bool IsPointInArcSegment(TPoint point) const;

  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Turns start, end and centre about (x, y) by `angle` degrees, rounding each coordinate.
  void Rotate(std::int32_t x, std::int32_t y, double angle);
  // The arc over the chord start-end as diameter; the sense stays.
  void MakeHalfCircle();
  // Makes the element the arc through start, the point and end (IsArc is not set);
  // the sense flips when the point moves to the other side of the chord.
  void BendThroughPoint(TPoint point);
  // A line takes the new end; an arc becomes the half circle over the fixed end and it.
  void MoveEndPoint(TPoint point);
  void MoveStartPoint(TPoint point);

  // Draws through the drawing layer when Visible or Selected is 1. With `useColor` 1
  // in `color`, else in the board line colour; selected elements in the selection
  // colour. With `mirror` 1 mirrored about the board area's vertical centre line.
  // In `display` dmDraft with a one-pixel pen, in dmHidden not at all.
  void Draw(std::uint8_t mode, std::int32_t tag, std::int32_t width, std::uint8_t useColor,
            TColorValue color, std::uint8_t mirror, std::uint8_t display = dmFinal) const;
  // Start, end and centre as drawn (mirrored, with start and end exchanged for an
  // arc, when `mirror` is 1).
  void GetDrawPoints(std::uint8_t mirror, TPoint& start, TPoint& end, TPoint& center) const;
  // Recomputes BoundRect and copies its screen area from the back buffer to the window.
  void RefreshScreenArea(std::int32_t surfaceHeight);

  // One element record after its opening tag: length, body, bytes up to the closing
  // tag 0x96. Takes the points, the arc data and Visible; fields missing from a short
  // body read as zero. False, with the element unchanged, when the record is damaged
  // (a body over the reader's limit or past the data, no closing tag).
  bool ReadRecord(platform::RecordReader& reader);

 private:
  // The point lists, made when first asked for to change: most elements (all the
  // poured copper of an opened board) never have any, and three empty lists in each
  // were a third of its size.
  struct TPointLists {
    std::vector<TPoint> Outline;
    std::vector<TPoint> Cross;
    std::vector<TPoint> Touch;
  };
  TPointLists& Lists();
  static const std::vector<TPoint>& NoPoints();

  std::uint8_t BulgeSide = 0;       // chord side of the last bend point: 1 left (or on it), 0 right
  std::unique_ptr<TPointLists> PointLists;
};

}  // namespace board
