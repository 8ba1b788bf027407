#pragma once
// The leader: a note with a pointer. A polyline whose first point carries an
// arrow head or a dot and whose last point carries a label text, optionally
// inside a round or square frame. It measures nothing; the label is whatever
// the user typed.
//
// Class chain: TDataLeader -> TBaseLeader -> TLeader.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/dimensions/Arrow.h"
#include "board/model/dimensions/BaseDimenShape.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "geometry/GeoTypes.h"

namespace platform {
class Canvas;
}  // namespace platform

namespace board {

class TPCBBoardOutLine;
class TSchPCBView;

// Frame around the label.
enum : std::uint8_t {
  kLeaderFrameNone = 0,
  kLeaderFrameRound = 1,
  kLeaderFrameSquare = 2,
};

class TDataLeader : public TBaseDimenShape {
 public:
  static constexpr std::int32_t kDefaultDotSize = 400000;
  static constexpr std::int32_t kDefaultHeight = 9000000;
  static constexpr std::int32_t kDefaultArrowSize = 2000000;
  static constexpr std::int32_t kDefaultArrowLineWidth = 100000;
  static constexpr std::int32_t kDefaultTextHeight = 3000000;
  static constexpr const char* kDefaultString = "String";

  TDataLeader();
  TDataLeader(const TDataLeader&) = delete;
  TDataLeader& operator=(const TDataLeader&) = delete;

  TPCBText* GetText() { return &LabelText; }
  const TPCBText* GetText() const { return &LabelText; }

  std::int32_t GetPickGap() const { return PickGap; }
  std::int32_t GetTextGap() const { return TextGap; }
  std::uint8_t GetDot() const { return Dot; }
  std::int32_t GetDotSize() const { return DotSize; }
  std::int32_t GetHeight() const { return Height; }
  std::int32_t GetArrowSize() const { return ArrowSize; }
  std::uint8_t GetShape() const { return Shape; }
  std::int32_t GetArrowLineWidth() const { return ArrowLineWidth; }
  std::uint8_t GetTextPosition() const { return TextPosition; }
  std::uint16_t GetPointCount() const { return PointCount; }
  const std::vector<TPoint>& GetPoints() const { return Points; }

  // Plain stores: each writes a changed value and recomputes nothing.
  void SetDot(std::uint8_t value);
  void SetTextGap(std::int32_t value);
  void SetPickGap(std::int32_t value);
  void SetShape(std::uint8_t value);
  void SetTextPosition(std::uint8_t value);
  // A changed count resizes the points (new ones (0, 0)).
  void SetPointCount(std::uint16_t count);
  // Point 1..PointCount; an index outside the list is ignored.
  void SetPoint(const TPoint& point, std::int32_t index);
  // Point 1..PointCount; (0, 0) for an index outside the list.
  TPoint GetPoint(std::int32_t index) const;

  std::int32_t GetTextBoxWidth() const { return LabelText.GetBoxWidth(); }
  std::int32_t GetTextBoxHeight() const { return LabelText.GetBoxHeight(); }
  std::uint8_t GetFontKind() const { return GetTextFontKind(&LabelText); }
  void SetFontKind(std::uint8_t kind) { SetTextFontKind(&LabelText, kind); }
  const std::string& GetString() const { return LabelText.GetText(); }
  // A change of letter case alone is ignored.
  void SetString(std::string_view value);

  // The root part, the stored fields, the points and the label. Nothing for nil.
  void Assign(const TDataLeader* source);

 protected:
  std::int32_t PickGap = 0;        // stored only
  std::int32_t TextGap = 0;        // stored only
  std::uint8_t Dot = 0;            // 1 = a dot instead of an arrow head at the first point
  std::int32_t DotSize = kDefaultDotSize;  // diameter of the dot
  std::int32_t Height = kDefaultHeight;    // diameter of the round frame, side of the square
  std::int32_t ArrowSize = kDefaultArrowSize;
  std::uint8_t Shape = kLeaderFrameNone;
  std::int32_t ArrowLineWidth = kDefaultArrowLineWidth;  // polyline, arrow lines, round frame
  std::uint8_t TextPosition = 0;   // 0 "Aligned", 1 "Unidirectional", 2 "Manual"; stored only
  std::uint16_t PointCount = 0;
  std::vector<TPoint> Points;      // point 1 carries the arrow or dot, the last the label
  TPCBText LabelText;
};

class TBaseLeader : public TDataLeader {
 public:
  TBaseLeader();

  const TPCBLine& GetFirstSegment() const { return FirstSegment; }
  const TArrow& GetArrow() const { return Arrow; }
  const TPCBCircle& GetDotCircle() const { return DotCircle; }
  const TPCBArc& GetFrameArc() const { return FrameArc; }
  const TPCBRectangle& GetFrameRect() const { return FrameRect; }

  // Each acts only on a changed value: stores it and gives it to the parts.
  void SetArrowSize(std::int32_t value);       // the arrow's size
  void SetHeight(std::int32_t value);          // the round frame's radius Round(Height / 2)
  void SetDotSize(std::int32_t value);         // the dot's radius Round(DotSize / 2)
  void SetArrowLineWidth(std::int32_t value);  // first segment, arrow, round frame
  void SetLocked(std::uint8_t value);          // label, dot, frames, first segment
  void SetArrowFlag(std::uint8_t value);       // arrow
  void SetSelected(std::uint8_t value);        // every part
  // Stores the layer and gives it to every part.
  void SetLayer(std::uint16_t value);

  // Places the arrow or dot at the first point and the frame and label at the
  // last; nothing with fewer than two points. The label's string is not touched.
  void Update();

  void AssignData(const TDataLeader* source);
  // The stored fields and every part, then Update. Nothing for nil.
  void AssignAll(const TBaseLeader* source);
  void Swap(TBaseLeader* other) { SwapDimensions(*this, other); }

 protected:
  // Gives sizes, widths, layer, lock and arrow flag to the parts as they stand.
  void PassSettingsToParts();
  // A line with FirstSegment's settings (width, layer, selection) from point
  // `index` to the next one.
  void SetScratchSegment(TPCBLine& line, std::int32_t index) const;

  TPCBLine FirstSegment;  // the first segment, drawn with a dot
  TArrow Arrow;
  TPCBCircle DotCircle;
  TPCBArc FrameArc;       // a full circle
  TPCBRectangle FrameRect;  // a keep-out, drawn hollow
};

class TLeader : public TBaseLeader {
 public:
  // Parts: 1 the label text, 2..4 the arrow's shaft and barbs.
  static constexpr std::int32_t kPartCount = 4;

  TLeader() = default;

  // SetPoint, then Update.
  void SetPointAndUpdate(const TPoint& point, std::int32_t index);

  template <class List>
  void SelectInBox(List& list, const TRect& box, std::uint8_t inside, std::uint8_t mode) {
    SelectDimensionInBox(*this, list, GetBox(), box, inside, mode);
  }
  void GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const;
  // The label, then the dot's segment or the arrow, then each further segment,
  // each widened by the distance. The frame is not tested.
  bool HitTest(const TPoint& point, std::int32_t distance) const;
  // The first segment (dot and segment, or the arrow), every further segment
  // and the frame; not the label.
  TRect GetBox();
  // What drawing it can cover: GetBox and, once it has two points, the box of
  // the label's corners.
  TRect GetDrawnBox();
  // Measures the label on the canvas; with an arrow, its outlines too.
  void UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view);
  // Appends one contour holding a line element for each segment of the polyline.
  void CollectLines(std::vector<std::unique_ptr<TPCBBoardOutLine>>& list) const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(std::int32_t cx, std::int32_t cy, double degrees);
  // Nothing with fewer than two points. Dot and first segment (the dot in the
  // draw mode's display mode for coordinates) or the arrow, every further
  // segment, the frame, the label.
  void Draw(std::uint8_t target, std::uint8_t direct);
  void RefreshScreenArea(std::int32_t clientHeight);

 private:
  // The half width of the segments' hit rectangles.
  std::int32_t HitHalfWidth(std::int32_t distance) const;
};

}  // namespace board
