#pragma once
// A power port ties the point it stands on to a global net named by its text (a
// supply or ground). TBasePowerPort is the data the document files read and write;
// TPowerPort draws one of seven symbol styles turned in quarter steps, four of them
// with the net name, and owns a hot-spot mark and a hidden node (owner kind 5). The
// extent of the text styles depends on the measured name, so a port is drawn once
// without culling before its box is trusted.

#include <cstdint>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/BaseShape.h"
#include "schematic/model/Attachment.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Text.h"

namespace schematic {

class TSchPCBView;

class TBasePowerPort : public TBaseShape {
 public:
  // Styles, in the order of the style dialog's list.
  static constexpr std::uint8_t kCircle = 0;
  static constexpr std::uint8_t kArrow = 1;
  static constexpr std::uint8_t kBar = 2;
  static constexpr std::uint8_t kWave = 3;
  static constexpr std::uint8_t kPowerGround = 4;
  static constexpr std::uint8_t kSignalGround = 5;
  static constexpr std::uint8_t kEarth = 6;

  TBasePowerPort() { Init(); }
  // At (0, 0); the name "NoName" of size 500000 in black "Times New Roman" charset 50;
  // signal ground; colour 128 (the name keeps its own colour); orientation 0.
  void Init();

  std::int32_t GetOrientation() const { return Orientation; }
  void SetOrientation(std::int32_t value) { Orientation = value; }
  std::uint8_t GetStyle() const { return Style; }
  void SetStyle(std::uint8_t value) { Style = value; }
  platform::TColor GetColor() const { return Color; }
  // A changed colour is given to the name too.
  void SetColor(platform::TColor value);
  TPoint GetLocation() const { return Location; }
  void SetLocation(const TPoint& point) { Location = point; }
  std::int16_t GetFontId() const { return FontId; }
  void SetFontId(std::int16_t value) { FontId = value; }
  TText& GetNameText() { return NameText; }
  const TText& GetNameText() const { return NameText; }

  // Visible flag, style, colour, location, name, font id and orientation.
  void Assign(const TBasePowerPort* source);

 protected:
  std::int32_t Orientation = 0;  // 0, 90, 180, 270 degrees
  std::uint8_t Style = kSignalGround;
  platform::TColor Color = 128;
  TPoint Location{0, 0};  // the connection point
  std::int16_t FontId = 0;
  TText NameText;
};

class TPowerPort : public TBasePowerPort, public TAttached {
 public:
  // Not drawn yet; the node hidden, red, owner kind 5.
  TPowerPort();

  void SetLocation(const TPoint& point);
  void SetConnected(std::uint8_t value) { Mark.SetMarked(value); }
  std::uint8_t GetVisited() const { return Visited; }
  void SetVisited(std::uint8_t value) { Visited = value; }
  std::uint8_t GetDrawnOnce() const { return DrawnOnce; }
  // The next draw measures again (after the style changed).
  void ClearDrawnOnce() { DrawnOnce = 0; }
  const TElecMark& GetMark() const { return Mark; }
  const TJunction& GetNode() const { return Node; }
  TJunction& GetNode() { return Node; }

  // Culled only once drawn; the style's figure, the node and, selected or in mode 2,
  // the dotted green box.
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t connection, std::uint8_t mode,
            std::uint8_t textFlag);
  void DrawCircle(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode, std::uint8_t textFlag);
  void DrawArrow(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode, std::uint8_t textFlag);
  void DrawBar(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode, std::uint8_t textFlag);
  void DrawWave(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode, std::uint8_t textFlag);
  void DrawPowerGround(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;
  void DrawSignalGround(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;
  void DrawEarth(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;
  // By style and orientation, from the name's box for the text styles; (0, 0, 0, 0)
  // for another style or orientation; the mark's box too when withMark is 1.
  TRect GetBoundRect(std::uint8_t withMark) const;
  // Kinds 1, 5, 6, 41, 43, 46, 47, 48, at the location.
  bool Snap(TPoint& point, std::uint8_t kind, std::int32_t distance, std::uint8_t snapFlag) const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // The location through RotatePoint, the orientation turned (mod 360); the name is
  // placed by the next draw.
  void Rotate(const TPoint& center, std::int32_t angle);

  // The base's fields, attachment, mark, node and visited mark; not the drawn-once flag.
  void Assign(const TPowerPort* source);
  void Exchange(TPowerPort& other) { ExchangeShapes(*this, other); }

 private:
  // Pen width ToScreenLength(100000); black in mode 1, else the colour (+1 in mode 2).
  void SetStylePen(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;
  // A world point of the orientation-0 figure, turned about the location.
  platform::CanvasPoint FigurePoint(const TSchPCBView& view, std::int32_t dx, std::int32_t dy) const;
  void FigureLine(platform::Canvas& canvas, const TSchPCBView& view, std::int32_t x1, std::int32_t y1,
                  std::int32_t x2, std::int32_t y2) const;
  // The name's anchor from the offsets of each orientation, then its draw.
  void DrawName(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode, std::uint8_t textFlag,
                std::int32_t along, std::int32_t along90, std::uint8_t fullHeight90);

  std::uint8_t DrawnOnce = 0;
  TElecMark Mark;
  TJunction Node;
  std::uint8_t Visited = 0;
};

}  // namespace schematic
