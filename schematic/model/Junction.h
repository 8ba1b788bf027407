#pragma once
// The electrical mark (the small X that shows an electrical point as a hot spot) and
// the junction: both the dot placed where wires meet and the connection node of one
// electrical point, whose nine lists the sheet database fills with the objects that
// touch it.

#include <cstdint>
#include <vector>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/BaseShape.h"

namespace schematic {

class TSchPCBView;
class TWire;
class TBus;
class TPin;
class TSheetEntry;
class TNoERC;
class TBusEntry;
class TNetLabel;
class TPort;
class TPowerPort;

// A point within `distance` of the target (with useDistance 1; else only the target
// itself) is replaced by the target; 1 when it was. A negative distance reaches no
// point.
std::uint8_t SnapToPoint(TPoint& point, const TPoint& target, std::int32_t distance, std::uint8_t useDistance);

class TElecMark {
 public:
  std::int32_t GetHalfSize() const { return HalfSize; }
  std::uint8_t GetMarked() const { return Marked; }
  TPoint GetLocation() const { return Location; }
  void SetMarked(std::uint8_t value) { Marked = value; }
  void SetLocation(const TPoint& point) { Location = point; }

  // All three fields. Nothing for nil.
  void Assign(const TElecMark* source);
  // Location +- (HalfSize + 40000) on both axes.
  TRect GetBoundRect() const;
  // Culled; pen ToScreenLength(80000): mode 1 black, mode 0 red when marked else grey,
  // other modes the pen colour as found; mode 2 leaves a green dash-dot-dot pen and a
  // clear brush behind.
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;

 private:
  std::int32_t HalfSize = 400000;  // half the width of the X, world units
  std::uint8_t Marked = 0;         // 1 draws the X red
  TPoint Location{0, 0};
};

class TBaseJunction : public TBaseShape {
 public:
  // Location (0, 0), size index 0, colour 128 (maroon), not marked.
  void Init();

  TPoint GetLocation() const { return Location; }
  // The mark follows the location.
  void SetLocation(const TPoint& point);
  std::uint8_t GetSizeIndex() const { return SizeIndex; }
  void SetSizeIndex(std::uint8_t value) { SizeIndex = value; }
  platform::TColor GetColor() const { return Color; }
  void SetColor(platform::TColor value) { Color = value; }
  std::uint8_t GetMarked() const { return Marked; }
  // Passed on to the mark.
  void SetMarked(std::uint8_t value);
  const TElecMark& GetMark() const { return Mark; }
  TElecMark& GetMark() { return Mark; }

  // Visible flag, colour, size index, location, marked flag and the mark.
  void Assign(const TBaseJunction* source);

 protected:
  TPoint Location{0, 0};
  std::uint8_t SizeIndex = 0;  // dot size 0..3
  platform::TColor Color = 0;  // 0 until Init
  std::uint8_t Marked = 0;
  TElecMark Mark;
};

class TJunction : public TBaseJunction {
 public:
  // Owner kinds.
  static constexpr std::uint8_t kOwnerBus = 1;
  static constexpr std::uint8_t kOwnerBusEntry = 2;
  static constexpr std::uint8_t kOwnerNone = 4;  // a free junction placed by the user
  static constexpr std::uint8_t kOwnerPowerPort = 5;
  static constexpr std::uint8_t kOwnerWire = 6;
  static constexpr std::uint8_t kOwnerNetLabel = 7;
  static constexpr std::uint8_t kOwnerPort = 41;
  static constexpr std::uint8_t kOwnerSheetEntry = 43;
  static constexpr std::uint8_t kOwnerNoERC = 44;
  static constexpr std::uint8_t kOwnerPin = 46;

  // Radius 150000 (size index 0), owner kind 4, colour 0 until Init.
  TJunction() = default;
  ~TJunction() { OwnerKind = 0; }

  std::int32_t GetRadius() const { return Radius; }
  std::uint8_t GetOwnerKind() const { return OwnerKind; }
  void SetOwnerKind(std::uint8_t value) { OwnerKind = value; }
  // Sizes 0..3 set the radius 150000, 300000, 450000, 900000; another keeps it.
  void SetSizeIndex(std::uint8_t value);

  // The objects that touch the point; owned elsewhere.
  std::vector<TWire*> Wires;
  std::vector<TBus*> Buses;
  std::vector<TPin*> Pins;
  std::vector<TSheetEntry*> SheetEntries;
  std::vector<TNoERC*> NoERCs;
  std::vector<TBusEntry*> BusEntries;
  std::vector<TNetLabel*> NetLabels;
  std::vector<TPort*> Ports;
  std::vector<TPowerPort*> PowerPorts;

  void ClearTouching();
  std::int32_t TouchCount() const;

  // The base's fields, the radius and the owner kind; never the lists.
  void Assign(const TJunction* source);
  void Exchange(TJunction& other) { ExchangeShapes(*this, other); }
  // With UseDistance 1, a point within Distance of the location; else only the
  // location itself. A near point is replaced by the location; 1 when near.
  std::uint8_t Snap(TPoint& point, std::int32_t distance, std::uint8_t useDistance) const;
  // Location +- Radius; with the mark's box too when withMark is 1.
  TRect GetBoundRect(std::uint8_t withMark) const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // The location turned by 90, 180 or 270 degrees about the centre.
  void Rotate(const TPoint& center, std::int32_t angle);
  // Never culled. With markPath 1 the mark first, and the dot only for a free
  // junction; otherwise the dot only while visible. Mode 1 enlarges the dot by extra.
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::int32_t extra, std::uint8_t mode,
            std::uint8_t markPath) const;

 private:
  std::int32_t Radius = 150000;  // world units
  std::uint8_t OwnerKind = kOwnerNone;
};

}  // namespace schematic
