#pragma once
// Stored fields of the linear dimension: two measured points, a point on the
// dimension line, the direction of the extension lines, widths and sizes of its
// parts, the number format and the texts kept for the foreign formats.
// Coordinates and widths in 1/10000 mil, Angle in 1/10000 degree. The stores
// here never recompute; the geometric setters of TBaseLinear do.

#include <cstdint>
#include <string>
#include <string_view>

#include "board/model/dimensions/BaseDimenShape.h"
#include "board/model/shapes/PCBText.h"
#include "geometry/GeoTypes.h"

namespace board {

class TDataLinear : public TBaseDimenShape {
 public:
  static constexpr std::int32_t kDefaultTextHeight = 1000000;
  static constexpr const char* kDefaultText = "0.000";

  TDataLinear();
  TDataLinear(const TDataLinear&) = delete;
  TDataLinear& operator=(const TDataLinear&) = delete;

  TPCBText* GetText() { return &ValueText; }
  const TPCBText* GetText() const { return &ValueText; }

  const std::string& GetPrefix() const { return Prefix; }
  const std::string& GetSuffix() const { return Suffix; }
  const std::string& GetTextFormat() const { return TextFormat; }
  std::int32_t GetPickGap() const { return PickGap; }
  std::int32_t GetTextGap() const { return TextGap; }
  std::int32_t GetExtensionOffset() const { return ExtensionOffset; }
  std::uint8_t GetArrowPosition() const { return ArrowPosition; }
  std::uint8_t GetTextPosition() const { return TextPosition; }
  TPoint GetLocation() const { return {LocationX, LocationY}; }
  TPoint GetPoint1() const { return {Point1X, Point1Y}; }
  TPoint GetPoint2() const { return {Point2X, Point2Y}; }
  std::int32_t GetAngle() const { return Angle; }
  std::int32_t GetExtensionLineWidth() const { return ExtensionLineWidth; }
  std::int32_t GetArrowLineWidth() const { return ArrowLineWidth; }
  std::int32_t GetArrowSize() const { return ArrowSize; }
  std::int32_t GetArrowLength() const { return ArrowLength; }
  std::uint8_t GetPrecision() const { return Precision; }

  // Stores of a changed value; nothing else.
  void SetPickGap(std::int32_t value);
  void SetTextGap(std::int32_t value);
  void SetExtensionOffset(std::int32_t value);
  void SetTextFormat(std::string_view value);
  void SetTextPosition(std::uint8_t value);
  void SetArrowPosition(std::uint8_t value);
  void SetPrecision(std::uint8_t value);
  void SetPrefix(std::string_view value);
  void SetSuffix(std::string_view value);
  void SetArrowLength(std::int32_t value);
  // Stores of the geometric fields for readers of stored data; whoever uses them
  // on a live dimension runs Update afterwards.
  void SetLocation(const TPoint& point);
  void SetPoint1(const TPoint& point);
  void SetPoint2(const TPoint& point);
  void SetAngle(std::int32_t value);
  void SetExtensionLineWidth(std::int32_t value);
  void SetArrowLineWidth(std::int32_t value);
  void SetArrowSize(std::int32_t value);

  std::uint8_t GetFontKind() const { return GetTextFontKind(&ValueText); }
  void SetFontKind(std::uint8_t kind) { SetTextFontKind(&ValueText, kind); }
  std::int32_t GetTextBoxWidth() const { return ValueText.GetBoxWidth(); }
  std::int32_t GetTextBoxHeight() const { return ValueText.GetBoxHeight(); }
  void SetTextBoxWidth(std::int32_t value) { ValueText.SetBoxWidth(value); }
  void SetTextBoxHeight(std::int32_t value) { ValueText.SetBoxHeight(value); }

  // The root's fields, the value text, the stored fields (the three long texts
  // only when the source's is not empty) and last the three points. Selected is
  // kept. Nothing for nil.
  void Assign(const TDataLinear* source);

 protected:
  std::string Prefix;      // foreign formats only
  std::string Suffix;      // foreign formats only; not appended to the value
  std::string TextFormat;  // foreign formats only
  std::int32_t PickGap = 0;          // stored only
  std::int32_t TextGap = 0;          // stored only
  std::int32_t ExtensionOffset = 0;  // stored only
  std::uint8_t ArrowPosition = 0;    // 0 inside, 1 outside; stored only
  std::uint8_t TextPosition = 0;     // 0 automatic .. 9 manual; stored only
  std::int32_t LocationX = 0;        // a point on the dimension line
  std::int32_t LocationY = 0;
  std::int32_t Point1X = 0;
  std::int32_t Point1Y = 0;
  std::int32_t Point2X = 0;
  std::int32_t Point2Y = 0;
  std::int32_t Angle = 0;  // of the extension lines; the dimension line runs at Angle - 90 degrees
  std::int32_t ExtensionLineWidth = 100000;
  std::int32_t ArrowLineWidth = 50000;
  std::int32_t ArrowSize = 2000000;
  std::int32_t ArrowLength = 2000000;  // used when the text does not fit between the arrows
  std::uint8_t Precision = 3;          // decimals of the value
  TPCBText ValueText;
};

}  // namespace board
