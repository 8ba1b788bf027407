#pragma once
// A port: joins a net of one sheet to the same-named net of another sheet. A banner
// from the location (the connection point) to a far end along the orientation, shaped
// by the I/O type, with the name written inside; a hot-spot mark and a hidden node
// (owner kind 41) at the location.

#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/BaseShape.h"
#include "schematic/model/Attachment.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Text.h"

namespace schematic {

class TSchPCBView;

// I/O types of ports and sheet entries.
constexpr std::uint8_t kIOUnspecified = 0;
constexpr std::uint8_t kIOOutPut = 1;
constexpr std::uint8_t kIOInPut = 2;
constexpr std::uint8_t kIOBidirectional = 3;

class TBasePort : public TBaseShape {
 public:
  TBasePort() { Init(); }
  // Maroon border, light yellow fill, name "Port" (maroon, black "Times New Roman"
  // charset 50, size 500000), input, aligned left, style 2, at (0, 0), end point
  // (3000000, 0), orientation 0, length 0. The shape flags are kept.
  void Init();

  std::uint8_t GetStyle() const { return Style; }
  void SetStyle(std::uint8_t value) { Style = value; }
  std::uint8_t GetAlignment() const { return Alignment; }
  void SetAlignment(std::uint8_t value) { Alignment = value; }
  std::uint8_t GetIOType() const { return IOType; }
  void SetIOType(std::uint8_t value) { IOType = value; }
  platform::TColor GetBorderColor() const { return BorderColor; }
  void SetBorderColor(platform::TColor value) { BorderColor = value; }
  platform::TColor GetFillColor() const { return FillColor; }
  void SetFillColor(platform::TColor value) { FillColor = value; }
  std::int32_t GetLength() const { return Length; }
  TPoint GetLocation() const { return Location; }
  TPoint GetEndPoint() const { return EndPoint; }
  std::int32_t GetOrientation() const { return Orientation; }
  TText& GetNameText() { return NameText; }
  const TText& GetNameText() const { return NameText; }
  std::int16_t GetFontId() const { return FontId; }
  void SetFontId(std::int16_t value) { FontId = value; }

  // The end point follows at the length along the orientation.
  void SetLength(std::int32_t length);
  // 0, 90, 180 or 270: the end point from location and length, the name turned.
  void SetOrientation(std::int32_t orientation);
  // The end point moves with the location.
  void SetLocation(const TPoint& point);
  // The length becomes the distance along the orientation's axis.
  void SetEndPoint(const TPoint& point);

  // Everything but the font id. Nothing for nil.
  void Assign(const TBasePort* source);

 protected:
  void PlaceEndPoint();

  std::uint8_t Style = 0;      // kept for the files
  std::uint8_t Alignment = 0;  // 0 centre, 1 left, 2 right
  std::uint8_t IOType = 0;
  platform::TColor BorderColor = 0;
  platform::TColor FillColor = 0;
  std::int32_t Length = 0;
  TPoint Location{0, 0};
  TPoint EndPoint{0, 0};
  std::int32_t Orientation = 0;  // from the location toward the end point
  TText NameText;
  std::int16_t FontId = 0;
};

class TPort : public TBasePort, public TAttached {
 public:
  // Node owner kind 41, hidden; half height 500000.
  TPort();
  void Init();

  void SetLocation(const TPoint& point);
  void SetEndPoint(const TPoint& point);
  // Passed on to the mark.
  void SetConnected(std::uint8_t value) { Mark.SetMarked(value); }
  const std::string& GetListText() const { return ListText; }
  std::uint8_t GetVisited() const { return Visited; }
  void SetVisited(std::uint8_t value) { Visited = value; }
  std::int32_t GetHalfHeight() const { return HalfHeight; }
  const TElecMark& GetMark() const { return Mark; }
  const TJunction& GetNode() const { return Node; }
  TJunction& GetNode() { return Node; }
  const TPoint* GetOutline() const { return Outline; }

  // The six outline points from location, end point, half height and I/O type; an
  // I/O type beyond 3 keeps the outline.
  void UpdateOutline();
  // A square of half side h when the ends meet; else the banner's box; the mark's too
  // when withMark is 1.
  TRect GetBoundRect(std::uint8_t withMark) const;
  // Kinds 1, 2, 5, 6, 41, 43, 46, 47, 48, at the location.
  bool Snap(TPoint& point, std::uint8_t kind, std::int32_t distance, std::uint8_t snapFlag) const;
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t connection, std::uint8_t mode,
            std::uint8_t textFlag);
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Location and end point through RotatePoint, the orientation turned (mod 360).
  void Rotate(const TPoint& center, std::int32_t angle);

  void Assign(const TPort* source);
  void Exchange(TPort& other) { ExchangeShapes(*this, other); }

 private:
  void PlaceName();

  TElecMark Mark;
  std::int32_t HalfHeight = 500000;
  TJunction Node;
  std::string ListText;    // shown in the net listing beside the name
  std::string SecondText;  // copied only
  std::uint8_t Visited = 0;
  TPoint Outline[6] = {};
};

}  // namespace schematic
