#pragma once
// The coordinate marker: a small cross at a location with a text above and to
// the right of it that shows the location's coordinates in whole mils or
// millimetres.
//
// Class chain: TDataCoordinate (stored fields, value text) -> TBaseCoordinate
// (the two lines, layout) -> TCoordinate (boxes, hit test, selection,
// drawing, moves). Coordinates in 1/10000 mil.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

class TDataCoordinate : public TBaseDimenShape {
 public:
  static constexpr std::int32_t kDefaultLineWidth = 200000;
  static constexpr std::int32_t kDefaultTextHeight = 1000000;
  static constexpr std::int32_t kDefaultTextBoxWidth = 1502003;
  static constexpr std::int32_t kDefaultTextBoxHeight = 767690;
  static constexpr const char* kDefaultText = "0.0";

  TDataCoordinate();
  TDataCoordinate(const TDataCoordinate&) = delete;
  TDataCoordinate& operator=(const TDataCoordinate&) = delete;

  TPCBText* GetText() { return &ValueText; }
  const TPCBText* GetText() const { return &ValueText; }
  std::int32_t GetSize() const { return Size; }
  std::int32_t GetLineWidth() const { return LineWidth; }
  TPoint GetLocation() const { return {LocationX, LocationY}; }
  const std::string& GetUnitText() const { return UnitText; }
  std::uint8_t GetStyle() const { return Unit; }

  // Plain stores; nothing is laid out again. SetLocation and SetLineWidth are
  // for readers of stored data: whoever uses them on a live marker runs Update.
  void SetSize(std::int32_t value);
  void SetLocation(const TPoint& point);
  void SetLineWidth(std::int32_t value);
  // Takes a changed name only when it is exactly "mil" or "mm"; the text is not redone.
  void SetUnitText(std::string_view value);
  // Stores a changed style and redoes the value text. The style is the Unit
  // byte: 0 the numbers alone, 1 the unit's name follows, 2 it follows in brackets.
  void SetStyle(std::uint8_t value);

  std::int32_t GetTextBoxWidth() const { return ValueText.GetBoxWidth(); }
  void SetTextBoxWidth(std::int32_t value) { ValueText.SetBoxWidth(value); }
  std::int32_t GetTextBoxHeight() const { return ValueText.GetBoxHeight(); }
  void SetTextBoxHeight(std::int32_t value) { ValueText.SetBoxHeight(value); }
  std::uint8_t GetFontKind() const { return GetTextFontKind(&ValueText); }
  void SetFontKind(std::uint8_t kind) { SetTextFontKind(&ValueText, kind); }

  // "x,y": the location in whole mils (UnitText "mil", letter case ignored) or
  // else millimetres, rounded, then the unit's name in the style.
  void UpdateValueText();

  // The root's fields, UnitText (only when the source's is not empty),
  // LineWidth, the location, Size, the font kind and the value text. Selected
  // is kept. Nothing for nil.
  void Assign(const TDataCoordinate* source);

 protected:
  std::int32_t Size = 0;  // length of each arm of the cross
  std::int32_t LineWidth = kDefaultLineWidth;
  std::int32_t LocationX = 0;  // the marked point
  std::int32_t LocationY = 0;
  TPCBText ValueText;
  std::string UnitText = "mil";  // "mil" or "mm"
};

class TBaseCoordinate : public TDataCoordinate {
 public:
  TBaseCoordinate() = default;

  const TPCBLine& GetHorizontalLine() const { return HorizontalLine; }
  const TPCBLine& GetVerticalLine() const { return VerticalLine; }

  // The cross about the location, the text's location at its right arm's end
  // raised by the text's box height, then the value text.
  void Update();

  // Stores a changed location and Update.
  void SetLocation(const TPoint& point);
  // A changed width goes to both lines.
  void SetLineWidth(std::int32_t value);
  // Stores the layer and gives it to both lines and the text.
  void SetLayer(std::uint16_t value);
  // A changed value goes to both lines and the text.
  void SetLocked(std::uint8_t value);
  void SetSelected(std::uint8_t value);

  // The stored fields, handed to the parts, then Update. Nothing for nil.
  void AssignData(const TDataCoordinate* source);
  // The stored fields and both lines, then Update. Nothing for nil.
  void AssignAll(const TBaseCoordinate* source);
  // Exchanges the whole contents with another marker. Nothing for nil.
  void Swap(TBaseCoordinate* other) { SwapDimensions(*this, other); }

 protected:
  TPCBLine HorizontalLine;
  TPCBLine VerticalLine;
};

class TCoordinate : public TBaseCoordinate {
 public:
  // Parts: 1 HorizontalLine, 2 VerticalLine, 3 the value text.
  static constexpr std::int32_t kPartCount = 3;

  TCoordinate() = default;

  template <class List>
  void SelectInBox(List& list, const TRect& box, std::uint8_t inside, std::uint8_t mode) {
    SelectDimensionInBox(*this, list, GetBox(), box, inside, mode);
  }
  // The outline of part 1..3 as last built by UpdateOutline; nothing for another number.
  void GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const;
  bool HitTest(const TPoint& point, std::int32_t distance) const;
  // Value text, HorizontalLine and VerticalLine united.
  TRect GetBox();
  // Both lines' outlines, then the text measured on the canvas (keeps its last
  // measurement without one).
  void UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view);
  // Both lines as two-point polygons.
  void CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const;
  // The location, the value text (which then shows the new location) and the parts.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // About (cx, cy), or about the marker's own location when aboutItself is not
  // 0: the location, the text and both lines turn; then the value text is redone.
  void Rotate(std::int32_t cx, std::int32_t cy, double degrees, std::uint8_t aboutItself);
  // Both lines, then the text.
  void Draw(std::uint8_t target, std::uint8_t direct);
  // The text, then both lines.
  void RefreshScreenArea(std::int32_t clientHeight);
};

}  // namespace board
