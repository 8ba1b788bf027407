#pragma once
// The centre mark: a cross of two lines, turned by Angle, at the centre of an
// arc or circle, and a circle of the cross's size that shows while the mark is
// selected or ShowCircle is 1.
//
// Class chain: TDataCenter (stored fields) -> TBaseCenter (the lines and the
// circle, layout) -> TCenter (boxes, hit test, selection, drawing, moves).
// Coordinates in 1/10000 mil, Angle in 1/10000 degree.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/dimensions/BaseDimenShape.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBLine.h"
#include "geometry/GeoTypes.h"

namespace board {

class TExtendPolygon;

class TDataCenter : public TBaseDimenShape {
 public:
  static constexpr std::int32_t kDefaultLineWidth = 200000;
  static constexpr std::int32_t kDefaultSize = 3000000;

  TDataCenter() = default;

  std::int32_t GetAngle() const { return Angle; }
  TPoint GetCenter() const { return {CenterX, CenterY}; }
  std::int32_t GetLineWidth() const { return LineWidth; }
  std::uint8_t GetShowCircle() const { return ShowCircle; }
  std::int32_t GetSize() const { return Size; }

  void SetShowCircle(std::uint8_t value);
  // Plain stores for readers of stored data; whoever uses them on a live mark
  // runs Update afterwards.
  void SetAngle(std::int32_t value);
  void SetCenter(const TPoint& point);
  void SetLineWidth(std::int32_t value);
  void SetSize(std::int32_t value);

  // The root's fields, LineWidth, ShowCircle, Size, Angle and the centre.
  // Selected is kept. Nothing for nil.
  void Assign(const TDataCenter* source);

 protected:
  std::int32_t Angle = 0;  // turn of the cross
  std::int32_t CenterX = 0;
  std::int32_t CenterY = 0;
  std::int32_t LineWidth = kDefaultLineWidth;  // of the cross; the circle is drawn at half of it
  std::uint8_t ShowCircle = 0;                 // 1 = the circle shows also while not selected
  std::int32_t Size = kDefaultSize;            // length of each cross line, diameter of the circle
};

class TBaseCenter : public TDataCenter {
 public:
  // Both lines of width LineWidth; the circle a full circle about the centre of
  // radius Size div 2 and width LineWidth div 2.
  TBaseCenter();
  TBaseCenter(const TBaseCenter&) = delete;
  TBaseCenter& operator=(const TBaseCenter&) = delete;

  const TPCBLine& GetLine1() const { return Line1; }
  const TPCBLine& GetLine2() const { return Line2; }
  const TPCBArc& GetCircle() const { return Circle; }
  TPoint GetLine1Start() const { return Line1.GetStartPoint(); }
  TPoint GetLine1End() const { return Line1.GetEndPoint(); }
  TPoint GetLine2Start() const { return Line2.GetStartPoint(); }
  TPoint GetLine2End() const { return Line2.GetEndPoint(); }

  // Line1 through the centre at Angle, Line2 across it, each Size div 2 to either
  // side; the circle moved to the centre with radius Size div 2 (a radius of 0
  // leaves the circle's radius as it was).
  void Update();

  // Store a changed value and Update.
  void SetCenter(const TPoint& point);
  void SetAngle(std::int32_t value);
  // Stores a changed size, then Update.
  void SetSize(std::int32_t value);
  // A changed width goes to both lines, half of it (div 2) to the circle.
  void SetLineWidth(std::int32_t value);
  // Stores the layer and gives it to both lines and the circle.
  void SetLayer(std::uint16_t value);
  // A changed value goes to the circle and both lines.
  void SetLocked(std::uint8_t value);
  void SetSelected(std::uint8_t value);

  // The stored fields, handed to the parts, then Update. Nothing for nil.
  void AssignData(const TDataCenter* source);
  // The stored fields, both lines and the circle, then Update. Nothing for nil.
  void AssignAll(const TBaseCenter* source);
  // Exchanges the whole contents with another mark. Nothing for nil.
  void Swap(TBaseCenter* other) { SwapDimensions(*this, other); }

 protected:
  TPCBLine Line1;
  TPCBLine Line2;
  TPCBArc Circle;
};

class TCenter : public TBaseCenter {
 public:
  // Parts: 1 Line1, 2 Line2; the circle is not hit-tested.
  static constexpr std::int32_t kPartCount = 2;

  TCenter() = default;

  template <class List>
  void SelectInBox(List& list, const TRect& box, std::uint8_t inside, std::uint8_t mode) {
    SelectDimensionInBox(*this, list, GetBox(), box, inside, mode);
  }
  // The outline of part 1..2 as last built by UpdateOutline; nothing for another number.
  void GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const;
  bool HitTest(const TPoint& point, std::int32_t distance) const;
  // The circle's box alone, shown or not.
  TRect GetBox() const;
  // What drawing it can cover: the circle's box and both lines' boxes, whose
  // ends stand out of the circle by half their width.
  TRect GetDrawnBox();
  // Both lines' outlines; there is no text to measure.
  void UpdateOutline();
  // Both lines as two-point polygons.
  void CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const;
  // The centre, both lines and the circle; a turn leaves Angle as it is.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(std::int32_t cx, std::int32_t cy, double degrees);
  // Line1, Line2, and the circle while ShowCircle is 1 or the mark is selected.
  void Draw(std::uint8_t target, std::uint8_t direct);
  // Circle, Line1, Line2.
  void RefreshScreenArea(std::int32_t clientHeight);
};

}  // namespace board
