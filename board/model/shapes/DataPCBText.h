#pragma once
// Stored part of the text primitive: the string, its font id, anchor, rotation,
// mirror flag and the sizes of its last measurement. Coordinates in 1/10000 mil,
// angles in 1/10000 degree.

#include <cstdint>
#include <string>
#include <string_view>

#include "board/model/shapes/ClosePCBShape.h"
#include "geometry/GeoTypes.h"

namespace board {

class TDataPCBText : public TClosePCBShape {
 public:
  static constexpr std::int32_t kFullTurn = 3600000;
  static constexpr std::int32_t kDefaultHeight = 360000;
  static constexpr std::int32_t kPlaceholderSize = 10000;  // width and sizes before a measurement

  TDataPCBText() { Reset(); }

  // The values of a new text; FontID is kept.
  void Reset();

  std::int32_t GetRotation() const { return Rotation; }
  std::int32_t GetHeight() const { return Height; }
  std::int32_t GetWidth() const { return Width; }
  std::int32_t GetLocationX() const { return LocationX; }
  std::int32_t GetLocationY() const { return LocationY; }
  TPoint GetLocation() const { return {LocationX, LocationY}; }
  std::uint8_t GetMirror() const { return Mirror; }
  std::int32_t GetCharHeight() const { return CharHeight; }
  std::int32_t GetTextHeight() const { return TextHeight; }
  std::int32_t GetTextWidth() const { return TextWidth; }
  std::int32_t GetBoxHeight() const { return BoxHeight; }
  std::int32_t GetBoxWidth() const { return BoxWidth; }
  const std::string& GetText() const { return Text; }
  std::uint8_t GetFontID() const { return FontID; }

  // Every setter stores only a changed value and does nothing else.
  void SetLocation(const TPoint& point);
  // A negative angle gets one full turn added; then full turns are taken off while
  // it is a full turn or more. So -4500000 stays negative (-900000).
  void SetRotation(std::int32_t angle);
  void SetHeight(std::int32_t value);
  void SetWidth(std::int32_t value);
  void SetCharHeight(std::int32_t value);
  void SetTextHeight(std::int32_t value);
  void SetTextWidth(std::int32_t value);
  void SetBoxHeight(std::int32_t value);
  void SetBoxWidth(std::int32_t value);
  void SetText(std::string_view value);
  void SetMirror(std::uint8_t value);
  void SetFontID(std::uint8_t value);

  // The closed-shape part (without Selected), then the text's own fields. Nothing for nil.
  void AssignData(const TDataPCBText* source);

 protected:
  std::int32_t Rotation = 0;
  std::int32_t Height = kDefaultHeight;  // text size; its screen length is the font's point size
  std::int32_t Width = kPlaceholderSize;  // copied with Height when a dialog applies a font to a dimension
  std::int32_t LocationX = 0;  // anchor: top-left corner of the box before mirroring and rotation
  std::int32_t LocationY = 0;
  std::uint8_t Mirror = 0;
  std::int32_t CharHeight = kPlaceholderSize;  // from a foreign board file's text height
  std::int32_t TextHeight = kPlaceholderSize;  // pixels at the last measurement
  std::int32_t TextWidth = kPlaceholderSize;   // pixels at the last measurement
  std::int32_t BoxHeight = kPlaceholderSize;   // box from the anchor downward (toward smaller y)
  std::int32_t BoxWidth = kPlaceholderSize;    // box from the anchor to the right
  std::string Text;
  std::uint8_t FontID = 0;  // DFontID of the board font the text takes
};

}  // namespace board
