#pragma once
// A sheet entry: a small banner on an edge of a sheet symbol that stands for a port of
// the sub-sheet. It reaches from the edge into the symbol, shaped by its I/O type,
// with its name beyond the inner tip; its location on the edge is the connection
// point, with a hot-spot mark and a hidden node (owner kind 43).

#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/BaseShape.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Text.h"

namespace schematic {

class TSchPCBView;

// The symbol edge an entry sits on.
constexpr std::uint8_t kSideLeft = 0;
constexpr std::uint8_t kSideRight = 1;
constexpr std::uint8_t kSideTop = 2;
constexpr std::uint8_t kSideBottom = 3;  // and any value above

class TBaseSheetEntry : public TBaseShape {
 public:
  TBaseSheetEntry() { Init(); }
  // Shape flags; "SheetEntry" (red font, "Times New Roman" charset 50, size 150000,
  // maroon text), maroon text and border, light yellow fill, position 1, unspecified,
  // right side, font id 0. The location is kept.
  void Init();

  TPoint GetLocation() const { return Location; }
  void SetLocation(const TPoint& point) { Location = point; }
  std::int32_t GetPosition() const { return Position; }
  void SetPosition(std::int32_t value) { Position = value; }
  std::uint8_t GetIOType() const { return IOType; }
  void SetIOType(std::uint8_t value) { IOType = value; }
  platform::TColor GetTextColor() const { return TextColor; }
  void SetTextColor(platform::TColor value) { TextColor = value; }
  platform::TColor GetBorderColor() const { return BorderColor; }
  void SetBorderColor(platform::TColor value) { BorderColor = value; }
  platform::TColor GetFillColor() const { return FillColor; }
  void SetFillColor(platform::TColor value) { FillColor = value; }
  std::uint8_t GetSide() const { return Side; }
  void SetSide(std::uint8_t value) { Side = value; }
  std::int16_t GetFontId() const { return FontId; }
  void SetFontId(std::int16_t value) { FontId = value; }
  TText& GetNameText() { return NameText; }
  const TText& GetNameText() const { return NameText; }

  void Assign(const TBaseSheetEntry* source);

 protected:
  std::int32_t Position = 0;  // distance from the symbol's corner along its side
  std::uint8_t IOType = 0;
  TPoint Location{0, 0};      // on the symbol's edge
  platform::TColor TextColor = 0;
  platform::TColor BorderColor = 0;
  platform::TColor FillColor = 0;
  std::uint8_t Side = 0;
  std::int16_t FontId = 0;
  TText NameText;
};

class TSheetEntry : public TBaseSheetEntry {
 public:
  // Node owner kind 43; length 600000, half height 300000; node hidden at the location.
  TSheetEntry();
  void Init();

  // The base location, then mark and node.
  void SetLocation(const TPoint& point);
  const std::string& GetNetName() const { return NetName; }
  void SetNetName(std::string_view value) { NetName = UpToNul(value); }
  std::uint8_t GetNameFixed() const { return NameFixed; }
  void SetNameFixed(std::uint8_t value) { NameFixed = value; }
  std::int32_t GetLength() const { return Length; }
  std::int32_t GetHalfHeight() const { return HalfHeight; }
  std::uint8_t GetVisited() const { return Visited; }
  void SetVisited(std::uint8_t value) { Visited = value; }
  std::uint8_t GetFlagged() const { return Flagged; }
  void SetFlagged(std::uint8_t value) { Flagged = value; }
  std::int32_t GetOwnerId() const { return OwnerId; }
  void SetOwnerId(std::int32_t value) { OwnerId = value; }
  const std::string& GetOwnerDesignator() const { return OwnerDesignator; }
  void SetOwnerDesignator(std::string_view value) { OwnerDesignator = UpToNul(value); }
  const std::string& GetNamePart() const { return NamePart; }
  void SetNamePart(std::string_view value) { NamePart = UpToNul(value); }
  void SetNamePart2(std::string_view value) { NamePart2 = UpToNul(value); }
  const TElecMark& GetMark() const { return Mark; }
  const TJunction& GetNode() const { return Node; }
  TJunction& GetNode() { return Node; }
  const TPoint* GetOutline() const { return Outline; }

  // The six banner points by side and I/O type; an I/O type beyond 3 keeps them.
  void UpdateOutline();
  // The banner's box with the name's, the mark's while selected; widened when of zero size.
  TRect GetBoundRect() const;
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t connection, std::uint8_t mode,
            std::uint8_t textFlag);
  // At the location; the kind is left to the symbol.
  bool Snap(TPoint& point, std::uint8_t kind, std::int32_t distance, std::uint8_t snapFlag) const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // The location through RotatePoint; the symbol remaps the side.
  void Rotate(const TPoint& center, std::int32_t angle);

  void Assign(const TSheetEntry* source);
  void Exchange(TSheetEntry& other) { ExchangeShapes(*this, other); }

 private:
  std::int32_t Reserved = 0;  // copied only
  TElecMark Mark;
  std::string NetName;        // the netlist compiler's
  TPoint Outline[6] = {};
  std::uint8_t NameFixed = 0;
  std::int32_t Length = 600000;
  std::int32_t HalfHeight = 300000;
  std::uint8_t Visited = 0;
  std::uint8_t Flagged = 0;
  std::int32_t OwnerId = 0;   // the holding sheet symbol
  std::string OwnerDesignator;
  std::string NamePart;
  std::string NamePart2;
  TJunction Node;
};

}  // namespace schematic
