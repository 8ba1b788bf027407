#pragma once
// The plain point-to-point dimension: two arrow heads pointing at a start and
// an end point, a bar across each end, and the distance in mils or millimetres
// with three decimals in the middle (beside the start when it does not fit).
// Two 400-mil marks across the ends show while it is selected.
//
// Class chain: TDataDimension (stored fields, value text) -> TBaseDimension
// (parts, layout) -> TDimension (boxes, hit test, selection, drawing, moves).
// Coordinates in 1/10000 mil.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/dimensions/Arrow.h"
#include "board/model/dimensions/BaseDimenShape.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBText.h"
#include "geometry/GeoTypes.h"

namespace platform {
class Canvas;
}  // namespace platform

namespace board {

class TExtendPolygon;
class TSchPCBView;

class TDataDimension : public TBaseDimenShape {
 public:
  static constexpr std::int32_t kDefaultLineWidth = 200000;
  static constexpr std::int32_t kDefaultTextHeight = 2000000;
  static constexpr std::int32_t kDefaultTextBoxWidth = 1502003;
  static constexpr std::int32_t kDefaultTextBoxHeight = 767690;
  static constexpr const char* kDefaultText = "0.0";

  TDataDimension();
  TDataDimension(const TDataDimension&) = delete;
  TDataDimension& operator=(const TDataDimension&) = delete;

  TPCBText* GetText() { return &ValueText; }
  const TPCBText* GetText() const { return &ValueText; }
  const std::string& GetUnitText() const { return UnitText; }
  std::uint8_t GetShowMarks() const { return ShowMarks; }
  std::int32_t GetLineWidth() const { return LineWidth; }
  TPoint GetStart() const { return {StartX, StartY}; }
  TPoint GetEnd() const { return {EndX, EndY}; }
  std::int32_t GetHeight() const { return Height; }
  std::uint8_t GetStyle() const { return Unit; }

  // Stores the name when it differs, letter case ignored; the text is not redone.
  void SetUnitText(std::string_view value);
  // Plain stores for readers of stored data; whoever uses them on a live
  // dimension runs Update afterwards.
  void SetShowMarks(std::uint8_t value);
  void SetLineWidth(std::int32_t value);
  void SetStart(const TPoint& point);
  void SetEnd(const TPoint& point);
  void SetHeight(std::int32_t value);
  // Stores a changed style and redoes the value text. The style is the Unit
  // byte: 0 the number alone, 1 the unit's name follows, 2 it follows in brackets.
  void SetStyle(std::uint8_t value);

  std::int32_t GetTextBoxWidth() const { return ValueText.GetBoxWidth(); }
  void SetTextBoxWidth(std::int32_t value) { ValueText.SetBoxWidth(value); }
  std::int32_t GetTextBoxHeight() const { return ValueText.GetBoxHeight(); }
  void SetTextBoxHeight(std::int32_t value) { ValueText.SetBoxHeight(value); }
  TPoint GetTextLocation() const { return ValueText.GetLocation(); }
  std::uint8_t GetFontKind() const { return GetTextFontKind(&ValueText); }

  // The distance of start and end in mils (UnitText "mil", letter case
  // ignored) or else millimetres, with three decimals, then the unit's name
  // in the style.
  void UpdateValueText();

  // The root's fields, Height, LineWidth, UnitText (only when the source's is
  // not empty), the text's box, the value text, then end and start. ShowMarks
  // and Selected are kept. Nothing for nil.
  void Assign(const TDataDimension* source);

 protected:
  std::string UnitText;          // "mil" (letter case ignored) means mils, anything else millimetres
  std::uint8_t ShowMarks = 0;    // 1 = the marks count in the box and the refreshed area
  std::int32_t LineWidth = kDefaultLineWidth;  // of the arrows and the end bars
  std::int32_t StartX = 0;
  std::int32_t StartY = 0;
  std::int32_t EndX = 0;
  std::int32_t EndY = 0;
  std::int32_t Height = 0;       // length of the end bars
  TPCBText ValueText;
};

class TBaseDimension : public TDataDimension {
 public:
  static constexpr std::int32_t kMarkWidth = 10000;
  static constexpr std::int32_t kMarkHalfLength = 2000000;     // 400-mil marks
  static constexpr std::int32_t kOutsideArrowLength = 3000000;  // 300-mil arrows outside the ends

  // Arrows of size 2000000, marks 10000 wide; the other parts with their defaults.
  TBaseDimension();

  const TArrow& GetArrow1() const { return Arrow1; }
  const TArrow& GetArrow2() const { return Arrow2; }
  const TPCBLine& GetStartBar() const { return StartBar; }
  const TPCBLine& GetEndBar() const { return EndBar; }
  const TPCBLine& GetStartMark() const { return StartMark; }
  const TPCBLine& GetEndMark() const { return EndMark; }

  // Store a changed value and Update.
  void SetHeight(std::int32_t value);
  void SetStart(const TPoint& point);
  void SetEnd(const TPoint& point);
  // A changed width goes to both arrows and both bars.
  void SetLineWidth(std::int32_t value);
  // Stores the layer and gives it to the value text, both arrows and the four lines.
  void SetLayer(std::uint16_t value);
  // A changed value goes to the value text and the four lines.
  void SetLocked(std::uint8_t value);
  // A changed value goes to both arrows.
  void SetArrowFlag(std::uint8_t value);
  // A changed value goes to the value text, both arrows and the four lines.
  void SetSelected(std::uint8_t value);

  // Lays every part out from start, end, Height and the text's box.
  void Update();

  // The stored fields, handed to the parts, then Update. Nothing for nil.
  void AssignData(const TDataDimension* source);
  // The stored fields and every part, then Update. Nothing for nil.
  void AssignAll(const TBaseDimension* source);
  // Exchanges the whole contents with another dimension. Nothing for nil.
  void Swap(TBaseDimension* other) { SwapDimensions(*this, other); }

 protected:
  TArrow Arrow1;  // points at the start
  TArrow Arrow2;  // points at the end
  TPCBLine StartBar;
  TPCBLine EndBar;
  TPCBLine StartMark;
  TPCBLine EndMark;
};

class TDimension : public TBaseDimension {
 public:
  // Parts: 1..3 Arrow1's shaft and barbs, 4..6 Arrow2's, 7 the value text,
  // 8 StartBar, 9 EndBar, 10 StartMark, 11 EndMark (hit even while not shown).
  static constexpr std::int32_t kPartCount = 11;

  TDimension() = default;

  template <class List>
  void SelectInBox(List& list, const TRect& box, std::uint8_t inside, std::uint8_t mode) {
    SelectDimensionInBox(*this, list, GetBox(), box, inside, mode);
  }
  // The outline of part 1..11 as last built by UpdateOutline; nothing for another number.
  void GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const;
  bool HitTest(const TPoint& point, std::int32_t distance) const;
  // Value text, both bars, both arrows, and both marks while selected or ShowMarks is 1.
  TRect GetBox();
  // Measures the value text on the canvas (keeps its last measurement without
  // one), then the outlines of the four lines and both arrows.
  void UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view);
  // The four lines, then both arrows, as two-point polygons.
  void CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const;
  // Start, end and every part.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(std::int32_t cx, std::int32_t cy, double degrees);
  // Value text, both bars, the marks while selected, Arrow1, Arrow2.
  void Draw(std::uint8_t target, std::uint8_t direct);
  // Value text, both arrows, both bars, the marks while selected or ShowMarks is 1.
  void RefreshScreenArea(std::int32_t clientHeight);
};

}  // namespace board
