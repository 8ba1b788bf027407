#pragma once
// The electrical mark (the small X that shows an electrical point as a hot spot) and
// the junction: both the dot placed where wires meet and the connection node of one
// electrical point, whose nine lists the sheet database fills with the objects that
// touch it.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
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

// One list of a node: the objects of one kind that touch its point. The nodes of one
// kind at one point touch the same objects, so they share one list (a thousand wire
// ends on one spot hold one list, not a thousand copies); adding to a shared list
// first gives the node a copy of its own.
template <class T>
class TTouchList {
 public:
  TTouchList() = default;
  TTouchList(std::initializer_list<T*> items) { *this = items; }
  TTouchList& operator=(std::initializer_list<T*> items) {
    Items = items.size() == 0 ? nullptr : std::make_shared<std::vector<T*>>(items);
    return *this;
  }

  bool empty() const { return Items == nullptr || Items->empty(); }
  std::size_t size() const { return Items == nullptr ? 0 : Items->size(); }
  T* front() const { return Items->front(); }
  T* operator[](std::size_t i) const { return (*Items)[i]; }
  T* const* begin() const { return Items == nullptr ? nullptr : Items->data(); }
  T* const* end() const { return Items == nullptr ? nullptr : Items->data() + Items->size(); }

  void push_back(T* item) {
    if (Items == nullptr)
      Items = std::make_shared<std::vector<T*>>();
    else if (Items.use_count() > 1)
      Items = std::make_shared<std::vector<T*>>(*Items);
    Items->push_back(item);
  }
  void clear() { Items.reset(); }

 private:
  std::shared_ptr<std::vector<T*>> Items;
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
  TTouchList<TWire> Wires;
  TTouchList<TBus> Buses;
  TTouchList<TPin> Pins;
  TTouchList<TSheetEntry> SheetEntries;
  TTouchList<TNoERC> NoERCs;
  TTouchList<TBusEntry> BusEntries;
  TTouchList<TNetLabel> NetLabels;
  TTouchList<TPort> Ports;
  TTouchList<TPowerPort> PowerPorts;
  // The point's group in the last build of the whole index: nodes of one kind at one
  // point share their lists and their group (1, 2, ...); 0 for a node built alone.
  std::uint32_t TouchGroup = 0;

  void ClearTouching();
  // The lists and group of another node of the same kind at the same point.
  void ShareTouching(const TJunction& other);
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
