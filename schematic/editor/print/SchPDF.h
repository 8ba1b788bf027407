#pragma once
// One schematic sheet drawn onto one page of a PDF document: every object kind
// becomes drawing items of the page, in the page's device space (one pixel of
// the sheet window's view per point, y down from the top), and the page's
// outline entry gets a "Components" branch (each component with its pins) and a
// "Port" branch. It draws through the shared writer's page only and owns nothing.

#include <cstdint>
#include <string>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "platform/Numerics.h"

namespace output {
class TPDFPage;
}

namespace schematic {

class TToldanDataBase;
class TSchPCBView;
class TSchPlanarSystem;
class TText;
class TTextShape;
class TPin;
class TPort;
class TSheetEntry;
class TPowerPort;
class TJunction;
class TSegmentedLine;
class TNetLabel;
class TRectangle;
class TElliptical;
class TEllipticalArc;
class TArc;
class TRoundRectangle;
class TPolygon;
class TLine;
class TPieChart;

class TSchPDF {
 public:
  // The page, the sheet window's view (its client size taken now) and the sheet.
  TSchPDF(output::TPDFPage& page, const TSchPCBView& view, TToldanDataBase& sheet);
  TSchPDF(const TSchPDF&) = delete;
  TSchPDF& operator=(const TSchPDF&) = delete;

  // The page sized to the view's client area, then the whole sheet.
  void DrawSheet();
  // A text when visible: its colour, font and size, backslashes dropped.
  void DrawText(const TText& text);

 private:
  using Extended = platform::Extended;
  Extended X(double x) const;
  Extended Y(double y) const;
  Extended Len(double length) const;
  std::int32_t RLen(double length) const;
  void Colors(platform::TColor color);
  // The string at the shape's place, in its colour, font, size and orientation.
  void DrawShapeString(const TTextShape& shape, const std::string& string);
  void Stroke(platform::TColor color);
  void Fill(platform::TColor color);
  void Line(TPoint a, TPoint b);
  void Polygon(const TPoint* points, std::size_t count);

  // One object of a graphics container.
  void Figure(const TRectangle& rectangle);
  void Figure(const TText& text);
  void Figure(const TElliptical& ellipse);
  void Figure(const TEllipticalArc& arc);
  void Figure(const TArc& arc);
  void Figure(const TRoundRectangle& rectangle);
  void Figure(const TPolygon& polygon);
  void Figure(const TLine& line);
  void Figure(const TPieChart& pie);
  // Every object of one list, first to last.
  template <class List>
  void Figures(const List& list);
  void DrawComponents();
  void DrawPin(const TPin& pin);
  void DrawPinMark(const TPin& pin);
  void DrawJunction(const TJunction& junction);
  void DrawSegmentedLine(const TSegmentedLine& line, bool wire);
  void DrawNetLabel(const TNetLabel& label);
  void DrawPort(const TPort& port);
  void DrawSheetEntry(const TSheetEntry& entry);
  void DrawPowerPort(const TPowerPort& port);
  void DrawBorder();

  output::TPDFPage& Page;
  const TSchPCBView& View;
  TToldanDataBase& Sheet;
  TSchPlanarSystem& SheetGraphics;
  std::int32_t ViewHeight;
  std::int32_t ViewWidth;
  TPoint PortOutline[6]{};
  TPoint EntryOutline[6]{};
  std::int32_t SheetLeft = 0, SheetRight = 0, SheetBottom = 0, SheetTop = 0;
};

}  // namespace schematic
