#pragma once
// A pin: one electrical connection of a component part. A line of a given length
// runs from its electrical end, the location, toward the body of the symbol, with a
// name and a number text placed by its orientation and an arrow for its electrical
// type. The editor pin owns a hot-spot mark and a hidden junction (owner kind 46) at
// its location, through which the sheet's connection index finds what touches it.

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

class TBasePin : public TBaseShape {
 public:
  // Electrical types.
  static constexpr std::uint8_t kInput = 0;
  static constexpr std::uint8_t kIO = 1;
  static constexpr std::uint8_t kOutPut = 2;
  static constexpr std::uint8_t kPassive = 4;

  TBasePin() { Init(); }
  // Shape flags; at (0, 0), orientation 0, black, passive, no symbols, both texts "1"
  // of size 500000 (name at (0, 200000), number at (1000000, 200000)), then the
  // length 3000000, which places the texts.
  void Init();

  std::uint8_t GetHidden() const { return Hidden; }
  void SetHidden(std::uint8_t value) { Hidden = value; }
  TPoint GetLocation() const { return Location; }
  // The texts move by the same step (clearing their edit flags), then SetLength places them.
  void SetLocation(const TPoint& point);
  std::int32_t GetOrientation() const { return Orientation; }
  // 360 is stored as 0; the texts are placed by the next SetLength.
  void SetOrientation(std::int32_t value) { Orientation = value == 360 ? 0 : value; }
  std::int32_t GetLength() const { return Length; }
  // Stores the length; sets the end point and places both texts by the orientation,
  // from extents in world units that follow from each text's own size and string
  // (never from a draw), so a move, a turn, a copy and their undo give the texts back
  // exactly whatever the zoom.
  void SetLength(std::int32_t length);
  platform::TColor GetColor() const { return Color; }
  void SetColor(platform::TColor value) { Color = value; }
  std::uint8_t GetElectricalType() const { return ElectricalType; }
  void SetElectricalType(std::uint8_t value) { ElectricalType = value; }
  std::uint8_t GetInsideSymbol() const { return InsideSymbol; }
  void SetInsideSymbol(std::uint8_t value) { InsideSymbol = value; }
  std::uint8_t GetInsideEdgeSymbol() const { return InsideEdgeSymbol; }
  void SetInsideEdgeSymbol(std::uint8_t value) { InsideEdgeSymbol = value; }
  std::uint8_t GetOutsideEdgeSymbol() const { return OutsideEdgeSymbol; }
  void SetOutsideEdgeSymbol(std::uint8_t value) { OutsideEdgeSymbol = value; }
  std::uint8_t GetOutsideSymbol() const { return OutsideSymbol; }
  void SetOutsideSymbol(std::uint8_t value) { OutsideSymbol = value; }
  const std::string& GetDescription() const { return Description; }
  void SetDescription(std::string_view value) { Description = UpToNul(value); }
  const std::string& GetConnectTo() const { return ConnectTo; }
  void SetConnectTo(std::string_view value) { ConnectTo = UpToNul(value); }
  std::uint8_t GetConnectToUsed() const { return ConnectToUsed; }
  void SetConnectToUsed(std::uint8_t value) { ConnectToUsed = value; }
  TPoint GetEndPoint() const { return EndPoint; }
  TText& GetNameText() { return NameText; }
  const TText& GetNameText() const { return NameText; }
  TText& GetDesignatorText() { return DesignatorText; }
  const TText& GetDesignatorText() const { return DesignatorText; }

  // The stored fields and both texts, then SetLength with the source's length.
  void Assign(const TBasePin* source);

 protected:
  std::uint8_t Hidden = 0;  // 1: not drawn unless the part shows hidden pins; joins ConnectTo
  TPoint Location{0, 0};    // the electrical end
  std::int32_t Orientation = 0;  // 0, 90, 180, 270: from the location toward the body
  std::int32_t Length = 0;
  platform::TColor Color = 0;
  std::uint8_t ElectricalType = kPassive;  // 0 Input .. 7 Power; only 0..2 draw an arrow
  std::uint8_t InsideSymbol = 0;
  std::uint8_t InsideEdgeSymbol = 0;
  std::uint8_t OutsideEdgeSymbol = 0;
  std::uint8_t OutsideSymbol = 0;
  std::string Description;
  TText NameText;        // may use the overline notation
  TText DesignatorText;  // the pin number
  std::string ConnectTo;  // net a hidden pin joins
  std::uint8_t ConnectToUsed = 0;
  TPoint EndPoint{0, 0};  // inner end
};

class TPin : public TBasePin {
 public:
  TPin() { Init(); }
  // The base's Init; part number 1, not marked, the junction hidden, red, owner kind 46.
  void Init();

  std::int32_t GetPartNumber() const { return PartNumber; }
  void SetPartNumber(std::int32_t value) { PartNumber = value; }
  std::uint8_t GetMarked() const { return Marked; }
  // Passed on to the mark.
  void SetMarked(std::uint8_t value);
  const TElecMark& GetMark() const { return Mark; }
  std::int32_t GetAttachedSegmentId() const { return AttachedSegmentId; }
  void SetAttachedSegmentId(std::int32_t value) { AttachedSegmentId = value; }
  std::int32_t GetAttachedWireId() const { return AttachedWireId; }
  void SetAttachedWireId(std::int32_t value) { AttachedWireId = value; }
  std::uint8_t GetNetted() const { return Netted; }
  void SetNetted(std::uint8_t value) { Netted = value; }
  std::uint8_t GetShowHidden() const { return ShowHidden; }
  void SetShowHidden(std::uint8_t value) { ShowHidden = value; }
  std::int32_t GetOwnerComponentId() const { return OwnerComponentId; }
  void SetOwnerComponentId(std::int32_t value) { OwnerComponentId = value; }
  const std::string& GetOwnerDesignator() const { return OwnerDesignator; }
  void SetOwnerDesignator(std::string_view value) { OwnerDesignator = value; }
  std::uint8_t GetReported() const { return Reported; }
  void SetReported(std::uint8_t value) { Reported = value; }
  TJunction& GetJunction() { return Junction; }
  const TJunction& GetJunction() const { return Junction; }

  // The base's location, then the junction's and the mark's.
  void SetLocation(const TPoint& point);
  void Assign(const TPin* source);
  void Exchange(TPin& other) { ExchangeShapes(*this, other); }
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // The location turned about the centre and the orientation by the angle (90, 180, 270).
  void Rotate(const TPoint& center, std::int32_t angle);
  // Mirrors the location; a pin across the mirror is turned round so that it keeps
  // pointing at the mirrored body.
  void Flip(const TPoint& center, std::uint8_t mode);
  // Kind 7 (a net label asking): on the pin's line, 600000 wide, within the distance;
  // the point is moved onto the line. Other kinds: at the electrical end within the
  // distance; the point becomes the location. 1 when hit.
  std::uint8_t HitTest(TPoint& point, std::uint8_t kind, std::int32_t distance, std::uint8_t useDistance) const;
  // The line and the number text's cell, from the extents the placement uses; with
  // the mark's box too when withMark is 1.
  TRect GetBoundRect(std::uint8_t withMark) const;
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t printPath, std::uint8_t mode,
            std::uint8_t drawMark);
  // The line, the type arrow, the junction and the selection frame, without texts.
  void DrawOutline(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode, std::uint8_t markPath) const;

 private:
  // Steps shared by Draw and DrawOutline: culling and the pen; false when culled.
  bool SetLinePen(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;
  bool IsShown() const { return !(Hidden == 1 && ShowHidden == 0); }
  void DrawLine(platform::Canvas& canvas, const TSchPCBView& view) const;
  void DrawTypeArrow(platform::Canvas& canvas, const TSchPCBView& view) const;
  void DrawSelectionFrame(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;

  std::int32_t PartNumber = 1;
  std::uint8_t Marked = 0;
  TElecMark Mark;
  std::int32_t AttachedSegmentId = 0;
  std::int32_t AttachedWireId = 0;
  std::uint8_t Netted = 0;
  std::uint8_t ShowHidden = 0;  // 1: the owning part shows hidden pins
  std::int32_t OwnerComponentId = 0;
  std::string OwnerDesignator;
  std::uint8_t Reported = 0;
  TJunction Junction;
};

}  // namespace schematic
