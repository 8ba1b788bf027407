#pragma once
// The datum (ordinate) dimension: for each point of a list, its distance from
// the datum line (through the first point, in the direction Angle), shown at
// the end of an extension line that runs from the point in that direction to
// a base line. One extension line and one value text serve every point: they
// are laid out afresh for each point whenever the dimension draws, hit-tests,
// boxes, refreshes or collects its lines.
//
// Class chain: TDataDatum (stored fields) -> TBaseDatum (the two parts) ->
// TDatum (layout per point, boxes, hit test, selection, drawing, moves).
// Coordinates in 1/10000 mil, Angle in 1/10000 degree.

#include <cstddef>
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

class TPCBBoardOutLine;
class TSchPCBView;

class TDataDatum : public TBaseDimenShape {
 public:
  static constexpr std::int32_t kDefaultTextLineWidth = 10000;
  static constexpr std::int32_t kDefaultExtensionLineWidth = 600000;
  static constexpr std::uint8_t kDefaultPrecision = 2;

  TDataDatum() = default;

  const std::string& GetPrefix() const { return Prefix; }
  const std::string& GetSuffix() const { return Suffix; }
  const std::string& GetText3() const { return Text3; }
  const std::string& GetTextFormat() const { return TextFormat; }
  std::int32_t GetTextGap() const { return TextGap; }
  std::int32_t GetTextLineWidth() const { return TextLineWidth; }
  std::int32_t GetPickGap() const { return PickGap; }
  std::uint8_t GetTextPosition() const { return TextPosition; }
  std::int32_t GetExtensionLineWidth() const { return ExtensionLineWidth; }
  std::int32_t GetAngle() const { return Angle; }
  std::uint16_t GetPointCount() const { return PointCount; }
  const std::vector<TPoint>& GetPoints() const { return Points; }
  TPoint GetBase() const { return {BaseX, BaseY}; }
  std::uint8_t GetAutoBase() const { return AutoBase; }
  std::uint8_t GetPrecision() const { return Precision; }

  // Plain stores of a changed value; nothing is laid out again.
  void SetPickGap(std::int32_t value);
  void SetTextGap(std::int32_t value);
  void SetAutoBase(std::uint8_t value);
  void SetAngle(std::int32_t value);
  void SetTextFormat(std::string_view value);
  void SetTextPosition(std::uint8_t value);
  void SetPrecision(std::uint8_t value);
  void SetPrefix(std::string_view value);
  void SetSuffix(std::string_view value);
  void SetText3(std::string_view value);
  void SetBase(const TPoint& point);
  // Stores the count when it differs, then always resizes Points to it (new
  // points (0, 0)).
  void SetPointCount(std::uint16_t count);
  // Point index 1..count; an index outside the list is ignored.
  void SetPoint(const TPoint& point, std::int32_t index);
  // (0, 0) for an index outside 1..count.
  TPoint GetPoint(std::int32_t index) const;

  // The root's fields, the long texts (each only when the source's is not
  // empty) and every stored field, the point list included. Selected is kept.
  // Nothing for nil.
  void Assign(const TDataDatum* source);

 protected:
  std::string Prefix;      // foreign formats only
  std::string Suffix;      // appended to each value
  std::string Text3;       // stored and copied only
  std::string TextFormat;  // foreign formats only
  std::int32_t TextGap = 0;  // stored only
  std::int32_t TextLineWidth = kDefaultTextLineWidth;  // written into the text's box width
  std::int32_t PickGap = 0;          // stored only
  std::uint8_t TextPosition = 0;     // 0 "Aligned", 1 "Unidirectional", 2 "Manual"; stored only
  std::int32_t ExtensionLineWidth = kDefaultExtensionLineWidth;
  std::int32_t Angle = 0;            // direction of the extension lines
  std::uint16_t PointCount = 0;
  std::vector<TPoint> Points;        // point 1 is the datum; each point, the datum too, gets a value
  std::int32_t BaseX = 0;            // a point of the base line, where the extension lines end
  std::int32_t BaseY = 0;
  std::uint8_t AutoBase = 0;         // 1 = base 3000000 from the datum along Angle at each layout
  std::uint8_t Precision = kDefaultPrecision;
};

class TBaseDatum : public TDataDatum {
 public:
  static constexpr std::int32_t kDefaultTextHeight = 2000000;
  static constexpr std::int32_t kDefaultTextBoxHeight = 767690;
  static constexpr const char* kDefaultText = "0.000";

  // Layer 1, not selected; the value text 2000000 high, "0.000" in font kind 0,
  // box height 767690. The line keeps the line defaults until a width is set.
  TBaseDatum();
  TBaseDatum(const TBaseDatum&) = delete;
  TBaseDatum& operator=(const TBaseDatum&) = delete;

  const TPCBLine& GetExtensionLine() const { return ExtensionLine; }
  TPCBText* GetText() { return &ValueText; }
  const TPCBText* GetText() const { return &ValueText; }
  // The extension line's second end point (the foot on the base line).
  TPoint GetLineEnd() const { return ExtensionLine.GetEndPoint(); }

  // Stores a changed width; the text's box width takes the value in any case.
  void SetTextLineWidth(std::int32_t value);
  // Stores the width and gives it to the extension line.
  void SetExtensionLineWidth(std::int32_t value);
  // Store and hand the value to the line and the text.
  void SetLayer(std::uint16_t value);
  void SetLocked(std::uint8_t value);
  void SetSelected(std::uint8_t value);

  std::int32_t GetTextBoxHeight() const { return ValueText.GetBoxHeight(); }
  void SetTextBoxHeight(std::int32_t value) { ValueText.SetBoxHeight(value); }
  std::uint8_t GetFontKind() const { return GetTextFontKind(&ValueText); }
  void SetFontKind(std::uint8_t kind) { SetTextFontKind(&ValueText, kind); }

  // Assign, then the text's box width, the line's width, layer and lock from the
  // source's values. Nothing is laid out. Nothing for nil.
  void AssignData(const TDataDatum* source);
  // Assign, then the line's and the text's Assign. Nothing for nil.
  void AssignAll(const TBaseDatum* source);
  // Exchanges the whole contents with another datum. Nothing for nil.
  void Swap(TBaseDatum* other) { SwapDimensions(*this, other); }

 protected:
  TPCBLine ExtensionLine;
  TPCBText ValueText;
};

class TDatum : public TBaseDatum {
 public:
  // Distance from the datum along Angle at which AutoBase puts the base point.
  static constexpr std::int32_t kAutoBaseDistance = 3000000;
  // Longest value text (characters of the code page 936 form).
  static constexpr std::size_t kMaxValueLength = 32;

  TDatum() = default;

  // Lays the line and the text out for point `index` (1-based; nothing outside
  // 1..count). With AutoBase 1 the base point is moved first and stored.
  void LayOut(std::int32_t index);

  template <class List>
  void SelectInBox(List& list, const TRect& box, std::uint8_t inside, std::uint8_t mode) {
    SelectDimensionInBox(*this, list, GetBox(), box, inside, mode);
  }
  // For each point in order: laid out, the rebuilt outline of the line, then of
  // the text (without a measurement), widened by the distance, holds the point.
  bool HitTest(const TPoint& point, std::int32_t distance);
  // Union of the line's and the text's boxes over all points; (0, 0, 0, 0)
  // without points.
  TRect GetBox();
  // For each point: laid out, the line, then the text.
  void Draw(std::uint8_t target, std::uint8_t direct);
  void RefreshScreenArea(std::int32_t clientHeight);
  // Appends one closed contour holding, for each point, a line element along
  // its extension line.
  void CollectLines(std::vector<std::unique_ptr<TPCBBoardOutLine>>& list);
  // The line's outline and the text's measurement, for the point last laid out.
  void UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view);
  // Every point and the base point; the parts follow at the next layout.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Every point and the base point turn about (cx, cy); Angle grows by the turn
  // and is brought below 3600000.
  void Rotate(std::int32_t cx, std::int32_t cy, double degrees);
};

}  // namespace board
