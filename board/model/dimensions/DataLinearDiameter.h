#pragma once
// Stored fields of the linear diameter dimension: the centre used when no arc
// or circle is attached, a point on the dimension line, the direction of the
// extension lines, widths and sizes of its parts, the number format, the texts
// kept for the foreign formats and what it measures. Coordinates and widths in
// 1/10000 mil, Angle in 1/10000 degree. The stores here never recompute.

#include <cstdint>
#include <string>
#include <string_view>

#include "board/model/dimensions/BaseDimenShape.h"
#include "board/model/shapes/PCBText.h"
#include "geometry/GeoTypes.h"

namespace board {

// What a diameter or radius dimension measures.
enum : std::uint8_t {
  kMeasuredNothing = 0,
  kMeasuredArc = 1,
  kMeasuredCircle = 2,
  kMeasuredCopperArc = 3,
  kMeasuredCopperCircle = 4,
};

class TDataLinearDiameter : public TBaseDimenShape {
 public:
  static constexpr std::int32_t kDefaultTextHeight = 2000000;
  static constexpr const char* kDefaultText = "0.0";

  TDataLinearDiameter();
  TDataLinearDiameter(const TDataLinearDiameter&) = delete;
  TDataLinearDiameter& operator=(const TDataLinearDiameter&) = delete;

  TPCBText* GetText() { return &ValueText; }
  const TPCBText* GetText() const { return &ValueText; }

  std::int32_t GetReference() const { return Reference; }
  const std::string& GetPrefix() const { return Prefix; }
  const std::string& GetText3() const { return Text3; }
  const std::string& GetTextFormat() const { return TextFormat; }
  std::int32_t GetExtensionOffset() const { return ExtensionOffset; }
  std::int32_t GetPickGap() const { return PickGap; }
  std::int32_t GetTextGap() const { return TextGap; }
  std::uint8_t GetArrowPosition() const { return ArrowPosition; }
  std::uint8_t GetTextPosition() const { return TextPosition; }
  const std::string& GetSuffix() const { return Suffix; }
  std::uint8_t GetPrecision() const { return Precision; }
  std::int32_t GetArrowLength() const { return ArrowLength; }
  std::int32_t GetArrowSize() const { return ArrowSize; }
  std::int32_t GetExtensionLineWidth() const { return ExtensionLineWidth; }
  std::int32_t GetAngle() const { return Angle; }
  std::int32_t GetArrowLineWidth() const { return ArrowLineWidth; }
  TPoint GetCenter() const { return {CenterX, CenterY}; }
  TPoint GetLocation() const { return {LocationX, LocationY}; }
  std::uint8_t GetMeasuredKind() const { return MeasuredKind; }
  std::int32_t GetMeasuredId() const { return MeasuredId; }
  std::int32_t GetMeasuredNetId() const { return MeasuredNetId; }

  // Stores of a changed value; nothing else.
  void SetReference(std::int32_t value);
  void SetArrowLength(std::int32_t value);
  void SetPickGap(std::int32_t value);
  void SetTextGap(std::int32_t value);
  void SetExtensionOffset(std::int32_t value);
  void SetTextFormat(std::string_view value);
  void SetTextPosition(std::uint8_t value);
  void SetArrowPosition(std::uint8_t value);
  void SetPrecision(std::uint8_t value);
  void SetPrefix(std::string_view value);
  void SetSuffix(std::string_view value);
  // Stores for readers of stored data; whoever uses them on a live dimension
  // runs Update afterwards (the live setters of the same names do).
  void SetText3(std::string_view value);
  void SetArrowSize(std::int32_t value);
  void SetExtensionLineWidth(std::int32_t value);
  void SetAngle(std::int32_t value);
  void SetArrowLineWidth(std::int32_t value);
  void SetCenter(const TPoint& point);
  void SetLocation(const TPoint& point);
  void SetMeasuredKind(std::uint8_t value);
  void SetMeasuredId(std::int32_t value);
  void SetMeasuredNetId(std::int32_t value);

  std::uint8_t GetFontKind() const { return GetTextFontKind(&ValueText); }
  void SetFontKind(std::uint8_t kind) { SetTextFontKind(&ValueText, kind); }
  std::int32_t GetTextBoxWidth() const { return ValueText.GetBoxWidth(); }
  std::int32_t GetTextBoxHeight() const { return ValueText.GetBoxHeight(); }
  void SetTextBoxHeight(std::int32_t value) { ValueText.SetBoxHeight(value); }

  // The root's fields, the four long texts outright (an empty source text
  // empties this one's), the stored fields, and last the value text. Selected is
  // kept. Nothing for nil.
  void Assign(const TDataLinearDiameter* source);

 protected:
  std::int32_t Reference = -1;  // of the measured primitive in a foreign file; stored only
  std::string Prefix;           // foreign formats only
  std::string Text3;            // stored and copied only
  std::string TextFormat;       // foreign formats only
  std::int32_t ExtensionOffset = 0;  // stored only
  std::int32_t PickGap = 0;          // stored only
  std::int32_t TextGap = 0;          // stored only
  std::uint8_t ArrowPosition = 0;
  std::uint8_t TextPosition = 0;
  std::string Suffix;  // appended to the value
  std::uint8_t Precision = 1;
  std::int32_t ArrowLength = 0;  // used when the text does not fit
  std::int32_t ArrowSize = 2000000;
  std::int32_t ExtensionLineWidth = 200000;
  std::int32_t Angle = 900000;  // of the extension lines
  std::int32_t ArrowLineWidth = 100000;
  std::int32_t CenterX = 0;  // used when nothing is attached
  std::int32_t CenterY = 0;
  std::int32_t LocationX = 0;  // a point on the dimension line
  std::int32_t LocationY = 0;
  std::uint8_t MeasuredKind = kMeasuredNothing;
  std::int32_t MeasuredId = 0;
  std::int32_t MeasuredNetId = 0;  // on a copper layer (1..48), else 0
  TPCBText ValueText;
};

}  // namespace board
