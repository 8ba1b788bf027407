#pragma once
// A net label: text on a wire, bus or pin that names the net there. Its anchor is the
// connection point, with a hot-spot mark and a hidden connection node (owner kind 7).
// The label measures its text on every screen draw and keeps the extent for hit tests
// and culling, so its box is the anchor alone until it has been drawn once.

#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/BaseShape.h"
#include "schematic/model/Attachment.h"
#include "schematic/model/Junction.h"

namespace schematic {

class TSchPCBView;

class TBaseNetLabel : public TBaseShape {
 public:
  TBaseNetLabel() { Init(); }
  // Shape flags; maroon, at (0, 0), "No Name", orientation 0, font id 0, maroon
  // "Times New Roman" charset 50 default pitch, size 800000.
  void Init();

  TPoint GetLocation() const { return Location; }
  const std::string& GetNetName() const { return NetName; }
  platform::TColor GetColor() const { return Color; }
  std::int32_t GetOrientation() const { return Orientation; }
  const platform::CanvasFont& GetFont() const { return Font; }
  void SetFont(const platform::CanvasFont& font) { Font = font; }
  std::int32_t GetSize() const { return Size; }
  std::int16_t GetFontId() const { return FontId; }
  void SetFontId(std::int16_t value) { FontId = value; }
  void SetLocation(const TPoint& point) { Location = point; }
  // Kept up to its first NUL; empty clears.
  void SetNetName(std::string_view value);
  void SetColor(platform::TColor value) { Color = value; }
  void SetOrientation(std::int32_t value) { Orientation = value; }
  void SetSize(std::int32_t value) { Size = value; }

  // Visible flag, location, net name, colour, orientation, font id, font and size.
  void Assign(const TBaseNetLabel* source);

 protected:
  platform::CanvasFont Font;  // face, style, charset, pitch, colour, pixels per inch
  std::int32_t Size = 0;      // world units
  TPoint Location{0, 0};      // the anchor and the connection point
  std::string NetName;
  platform::TColor Color = 0;    // of the drawn text
  std::int32_t Orientation = 0;  // 0, 90, 180, 270 (360 draws as 0)
  std::int16_t FontId = 0;
};

class TNetLabel : public TBaseNetLabel, public TAttached {
 public:
  TNetLabel() { Init(); }
  // The base's Init; node and mark to the location, the node hidden.
  void Init();

  // The base location, then node and mark.
  void SetLocation(const TPoint& point);
  std::uint8_t GetConnected() const { return Connected; }
  // Passed on to the mark.
  void SetConnected(std::uint8_t value);
  std::uint8_t GetVisited() const { return Visited; }
  void SetVisited(std::uint8_t value) { Visited = value; }
  std::int32_t GetPixelHeight() const { return PixelHeight; }
  std::int32_t GetPixelWidth() const { return PixelWidth; }
  std::int32_t GetWorldHeight() const { return WorldHeight; }
  std::int32_t GetWorldWidth() const { return WorldWidth; }
  const TElecMark& GetMark() const { return Mark; }
  const TJunction& GetNode() const { return Node; }
  TJunction& GetNode() { return Node; }

  void Assign(const TNetLabel* source);
  void Exchange(TNetLabel& other) { ExchangeShapes(*this, other); }
  // From the extents of the last screen draw, by orientation; (0, 0, 0, 0) for an
  // orientation other than 0, 90, 180, 270, 360; with the mark's box when withMark is 1.
  TRect GetBoundRect(std::uint8_t withMark) const;
  // Culled; measures the name, writes it turned by the orientation, draws the hidden
  // node and, selected or in mode 2, the hatched box of the text.
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t connection, std::uint8_t mode);
  // Printing and export: the name in the font's colour, scaled to the canvas's pixels
  // per inch; nothing culled, measured or marked.
  void DrawForOutput(platform::Canvas& canvas, const TSchPCBView& view) const;
  // Only for kind 7, and only at the location itself.
  bool IsAtLocation(const TPoint& point, std::uint8_t kind) const { return kind == 7 && point == Location; }
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // 90, 180 and 270 turn the location exactly and add to the orientation (mod 360);
  // other angles change nothing.
  void Rotate(const TPoint& center, std::int32_t angle);

 private:
  std::uint8_t Connected = 0;
  TElecMark Mark;
  std::int32_t WorldHeight = 0;  // the last drawn extent
  std::int32_t WorldWidth = 0;
  std::int32_t PixelHeight = 0;
  std::int32_t PixelWidth = 0;
  TJunction Node;
  std::uint8_t Visited = 0;
};

}  // namespace schematic
