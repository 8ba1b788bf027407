/*
 * Writes a schematic sheet as text in one of two foreign formats: keyed records (TRecordWriter) or
 * lines of tokens whose meaning lies in their position (TTokenWriter). Each writer walks the
 * sheet's object lists, appends to its Out and asks its Fonts for an id whenever a text needs a
 * size. The font table is therefore complete only at the end, so Write builds the head last and
 * puts it in front of Out. SheetToForeignAscii picks the writer, and ExportProtelFile settles the
 * format from the file's extension, stores the text and reports a failed write.
 */
#include "schematic/exports/Vantrel/Vantrel.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "platform/AtomicFileWriter.h"
#include "platform/CodePage936.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"
#include "schematic/exports/OutsideExports.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace vantrel {

namespace {

using namespace schematic;

constexpr std::int64_t kFileUnit = 100000;  // one file coordinate unit in world units
constexpr std::string_view kRecordHeader = "Protel for Windows - Schematic Capture Ascii File Version 5.0";
constexpr std::string_view kTokenHeader = "Protel for Windows - Schematic Capture Ascii File Version 1.2 - 2.0";
constexpr std::string_view kFontName = "Times New Roman";

// Plain division cuts toward zero; one is taken off when there is a remainder and the signs
// differ. So -150000 by 100000 gives -2, not -1. The divisor must not be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
// Nearest whole number for a positive divisor, with halves going up: 150000 by 100000 gives 2 and
// -150000 gives -1. The doubled operands avoid losing the half of an odd divisor.
std::int64_t RoundDiv(std::int64_t a, std::int64_t b) { return FloorDiv(2 * a + b, 2 * b); }

// A text in the file's code page with the characters the format cannot hold replaced.
std::string Clean(std::string_view text, char forbidden) {
  // Line breaks are replaced whatever the format, because a record or a token line ends at one.
  // The forbidden character is the caller's delimiter: the bar for records, the quote for quoted
  // tokens.
  std::string out = platform::Utf8ToCp936(text);
  for (char& c : out)
    if (c == forbidden || c == '\r' || c == '\n') c = ' ';
  return out;
}

// Angles are kept in 1/10000 degree, so four decimals lose nothing: 1234500 is written as 123.45.
std::string Degrees(std::int64_t angle) { return platform::FormatFloat("0.####", angle / 10000.0L); }
std::string Int(std::int64_t value) { return std::to_string(value); }
// The quarter turn code 0 .. 3 of an angle in degrees.
std::uint8_t Quarter(std::int64_t degrees) { return static_cast<std::uint8_t>(((degrees / 90) % 4 + 4) % 4); }

// The font table: one entry per size in whole file units, numbered from 1 in the
// order first asked for.
class TFontTable {
 public:
  std::int32_t Id(std::int64_t units) {
    // The limits come before the lookup, so a size of 0 or less shares the entry of size 1, and
    // sizes above 10000 share one entry too.
    units = std::clamp<std::int64_t>(units, 1, 10000);
    const auto found = Ids.find(units);
    if (found != Ids.end()) return found->second;
    // The size is stored first, so the new length of the list is its number. Asking for 10, 12 and
    // 10 again gives 1, 2 and 1. Entries are not removed or moved, so an id already written into
    // the output stays right.
    Sizes.push_back(units);
    return Ids[units] = static_cast<std::int32_t>(Sizes.size());
  }
  const std::vector<std::int64_t>& GetSizes() const { return Sizes; }

 private:
  std::map<std::int64_t, std::int32_t> Ids;
  std::vector<std::int64_t> Sizes;
};

// The polyline runs of a wire or bus: consecutive segments that meet.
std::vector<std::vector<TPoint>> Runs(const TSegmentedLine& line) {
  // Segments A-B, B-C and D-E give the runs A, B, C and D, E. A line without segments gives no
  // run, and so no output from either writer.
  std::vector<std::vector<TPoint>> runs;
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
    const TBaseSeg& segment = *line.GetSegment(i);
    // Only the end of the latest run is compared, so order and direction of the segments count:
    // C-B after A-B opens a new run although both touch B. The test for an empty list must come
    // first, as back() needs an element.
    if (runs.empty() || runs.back().back() != segment.GetStartPoint()) runs.push_back({segment.GetStartPoint()});
    runs.back().push_back(segment.GetEndPoint());
  }
  return runs;
}

// The end of a port that lies lowest or leftmost, where the files place a port.
TPoint PortOrigin(const TPort& port) {
  const std::int32_t rotation = port.GetOrientation();
  // At 180 and 270 degrees the port runs left or down from its location, so its far end is the one
  // wanted. Any other orientation keeps the location itself.
  return rotation == 180 || rotation == 270 ? port.GetEndPoint() : port.GetLocation();
}
bool PortVertical(const TPort& port) { return port.GetOrientation() == 90 || port.GetOrientation() == 270; }

// The distance of a sheet entry from its symbol's top-left corner along its side.
std::int64_t EntryDistance(const TSheetSymbol& symbol, const TSheetEntry& entry) {
  // Y grows upward, so an entry below the corner gets a positive distance on the vertical sides:
  // corner Y 5000000 and entry Y 3000000 give 2000000. The test relies on the side codes up to
  // kSideRight being the vertical ones. The casts keep the subtraction in 64 bits.
  const TPoint corner = symbol.GetLocation(), at = entry.GetLocation();
  return entry.GetSide() <= kSideRight ? static_cast<std::int64_t>(corner.Y) - at.Y
                                       : static_cast<std::int64_t>(at.X) - corner.X;
}

// The file keeps the inner end of a pin and the direction outwards: the connection
// end moved along the pin's length toward the body, with the direction turned round.
TPoint PinInnerEnd(const TPin& pin, std::int64_t length) {
  // A pin at (0, 0) with orientation 0 and length 3000000 has its inner end at (3000000, 0); the
  // callers write its direction as 180 degrees. An orientation other than 90, 180 or 270 is
  // treated as 0. The sum is made in 64 bits and clamped, so a pin near the edge of the range does
  // not wrap round.
  const TPoint at = pin.GetLocation();
  std::int64_t x = at.X, y = at.Y;
  switch (pin.GetOrientation()) {
    case 90: y += length; break;
    case 180: x -= length; break;
    case 270: y -= length; break;
    default: x += length; break;
  }
  return {static_cast<std::int32_t>(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX)),
          static_cast<std::int32_t>(std::clamp<std::int64_t>(y, INT32_MIN, INT32_MAX))};
}

// ---------------------------------------------------------------------------------
// The record format.

class TRecordWriter {
 public:
  // The sheet is held by reference and must outlive the writer. Write appends to Out and does not
  // clear it, so a writer is good for one call.
  explicit TRecordWriter(const TBaseToldanDataBase& sheet) : Sheet(sheet) {}

  std::string Write() {
    const TSchPlanarSystem& graphics = *Sheet.GetSheetGraphics();
    // Part 0 stands for the sheet itself: its graphics get no owner key.
    Graphics(graphics, 0);
    // The kinds follow one another in a fixed order, and within a kind the sheet's list order is
    // kept. This order also decides the font numbers, since a size is numbered when a text first
    // needs it.
    for (std::int32_t i = 0; i < Sheet.GetBusCount(); ++i) Segmented(*Sheet.GetBus(i), 26);
    for (std::int32_t i = 0; i < Sheet.GetBusEntryCount(); ++i) {
      const TBusEntry& entry = *Sheet.GetBusEntry(i);
      Begin(37);
      Point("LOCATION", entry.GetStartPoint());
      Point("CORNER", entry.GetEndPoint());
      Key("LINEWIDTH", Int(entry.GetLineWidth()));
      Key("COLOR", Int(entry.GetColor()));
      End();
    }
    for (std::int32_t i = 0; i < Sheet.GetWireCount(); ++i) Segmented(*Sheet.GetWire(i), 27);
    for (std::int32_t i = 0; i < Sheet.GetJunctionCount(); ++i) {
      const TJunction& junction = *Sheet.GetJunction(i);
      Begin(29);
      Point("LOCATION", junction.GetLocation());
      Key("SIZE", Int(junction.GetSizeIndex()));
      Key("COLOR", Int(junction.GetColor()));
      Key("LOCKED", "T");
      End();
    }
    for (std::int32_t i = 0; i < Sheet.GetNetLabelCount(); ++i) {
      // A label of size 900000 asks for font 12 (900000 * 4 / 300000), and three quarters of 12
      // units is 900000 again. The factor 4 is applied in 64 bits before the one division, so
      // rounding happens once.
      const TNetLabel& label = *Sheet.GetNetLabel(i);
      Begin(25);
      Point("LOCATION", label.GetLocation());
      Key("ORIENTATION", Int(Quarter(label.GetOrientation())));
      Key("COLOR", Int(label.GetColor()));
      // A label takes three quarters of its font's size.
      Key("FONTID", Int(Fonts.Id(RoundDiv(static_cast<std::int64_t>(label.GetSize()) * 4, 3 * kFileUnit))));
      Key("TEXT", Clean(label.GetNetName(), '|'));
      End();
    }
    for (std::int32_t i = 0; i < Sheet.GetNoERCCount(); ++i) {
      const TNoERC& mark = *Sheet.GetNoERC(i);
      Begin(22);
      Point("LOCATION", mark.GetLocation());
      Key("COLOR", Int(mark.GetColor()));
      End();
    }
    for (std::int32_t i = 0; i < Sheet.GetPortCount(); ++i) Port(*Sheet.GetPort(i));
    for (std::int32_t i = 0; i < Sheet.GetPowerPortCount(); ++i) {
      const TPowerPort& power = *Sheet.GetPowerPort(i);
      Begin(17);
      Point("LOCATION", power.GetLocation());
      Key("STYLE", Int(power.GetStyle()));
      Key("ORIENTATION", Int(Quarter(power.GetOrientation())));
      Key("COLOR", Int(power.GetColor()));
      Key("TEXT", Clean(power.GetNameText().GetText(), '|'));
      End();
    }
    for (std::int32_t i = 0; i < Sheet.GetSheetSymbolCount(); ++i) SheetSymbol(*Sheet.GetSheetSymbol(i));
    for (std::int32_t i = 0; i < Sheet.GetComponentCount(); ++i) Component(*Sheet.GetComponent(i));

    // The header and the sheet record with the font table the objects asked for.
    std::string head = "|HEADER=" + std::string(kRecordHeader) + "\r\n";
    const TToldanOption& option = *Sheet.GetOption();
    const TGridGroup& grid = *option.GetGridGroup();
    // Entry k of the list has the id k + 1, so SIZE1 and FONTNAME1 describe what FONTID=1 means in
    // the objects. This may run only after the last object is written, or later sizes would be
    // missing from the table.
    head += "|RECORD=31|FONTIDCOUNT=" + Int(static_cast<std::int64_t>(Fonts.GetSizes().size()));
    for (std::size_t k = 0; k < Fonts.GetSizes().size(); ++k) {
      head += "|SIZE" + Int(static_cast<std::int64_t>(k + 1)) + "=" + Int(Fonts.GetSizes()[k]);
      head += "|FONTNAME" + Int(static_cast<std::int64_t>(k + 1)) + "=" + std::string(kFontName);
    }
    const auto on = [](std::uint8_t value) { return value != 0 ? "T" : "F"; };
    head += "|SYSTEMFONT=1|SHEETSTYLE=" + Int(option.GetStandardStyle());
    head += "|WORKSPACEORIENTATION=" + Int(option.GetOrientation());
    head += "|DOCUMENTBORDERSTYLE=" + Int(option.GetTitleStyle());
    head += std::string("|BORDERON=") + on(option.GetShowBorder());
    head += std::string("|TITLEBLOCKON=") + on(option.GetTitleBlock());
    head += std::string("|USECUSTOMSHEET=") + on(option.GetUseCustomStyle());
    // Sheet sizes and grid steps are rounded to whole file units and get no fraction key: a width
    // of 1050000 goes out as 11.
    head += "|CUSTOMX=" + Int(RoundDiv(option.GetCustomWidth(), kFileUnit));
    head += "|CUSTOMY=" + Int(RoundDiv(option.GetCustomHeight(), kFileUnit));
    head += std::string("|HOTSPOTGRIDON=") + on(grid.GetElectricalEnabled());
    head += "|HOTSPOTGRIDSIZE=" + Int(RoundDiv(grid.GetElectricalGridRange(), kFileUnit));
    head += std::string("|SNAPGRIDON=") + on(grid.GetSnapEnabled());
    head += "|SNAPGRIDSIZE=" + Int(RoundDiv(grid.GetSnapGrid(), kFileUnit));
    head += std::string("|VISIBLEGRIDON=") + on(grid.GetVisibleEnabled());
    head += "|VISIBLEGRIDSIZE=" + Int(RoundDiv(grid.GetVisibleGrid(), kFileUnit));
    head += "\r\n";
    // The head is built last but stands first, so a reader meets the fonts before the objects that
    // name them.
    return head + Out;
  }

 private:
  // One record is Begin, then its keys, then End, all on a single line. Coord, Point, Owner and
  // Closed add keys to the record that is open, so they belong between the two, and one record
  // must end before the next begins.
  void Begin(int record) { Out += "|RECORD=" + Int(record); }
  // The value is written as it stands. Free text has to pass through Clean first, because a bar in
  // it would start another key.
  void Key(std::string_view key, std::string_view value) {
    Out += '|';
    Out.append(key);
    Out += '=';
    Out.append(value);
  }
  void End() { Out += "\r\n"; }
  // A coordinate as whole file units and the world units left over.
  void Coord(const std::string& key, std::int64_t value) {
    // The floor keeps the rest in 0 .. 99999 for negative values too: -150000 becomes -2 units and
    // a rest of 50000, and -2 * 100000 + 50000 is the value again. A coordinate on a whole unit
    // gets no _FRAC key.
    const std::int64_t units = FloorDiv(value, kFileUnit);
    Key(key, Int(units));
    if (const std::int64_t rest = value - units * kFileUnit; rest != 0) Key(key + "_FRAC", Int(rest));
  }
  void Point(const std::string& key, TPoint p) {
    Coord(key + ".X", p.X);
    Coord(key + ".Y", p.Y);
  }
  void Owner(std::int32_t part) {
    // Parts are numbered from 1, so 0 is free to mean that there is no owner.
    if (part > 0) Key("OWNERPARTID", Int(part));
  }
  void Closed(const TCloseShape& shape) {
    // The border colour goes out as COLOR and the fill colour as AREACOLOR. ISSOLID is written
    // only when set, as are the other flag keys of the objects.
    Key("LINEWIDTH", Int(shape.GetLineWidth()));
    Key("COLOR", Int(shape.GetBorderColor()));
    Key("AREACOLOR", Int(shape.GetFillColor()));
    if (shape.GetDrawSolid() != 0) Key("ISSOLID", "T");
  }
  // The size of a text whose font size is read back as 6.6 tenths of it.
  std::int32_t TextFont(const TText& text) {
    // Font 10 is 1000000 world units and is read back as 660000, so a size of 660000 must give 10:
    // 660000 * 10 / 660000. The size is widened first because ten times it may not fit 32 bits.
    return Fonts.Id(RoundDiv(static_cast<std::int64_t>(text.GetSize()) * 10, 66 * kFileUnit / 10));
  }

  // The graphics of the sheet (part 0) or of one part of the open component.
  void Graphics(const TBaseSchPlanarSystem& graphics, std::int32_t part) {
    // Shapes go out grouped by kind, not in the order they were drawn. Coordinates are written as
    // stored, for component parts as well, whereas the token writer makes those relative to the
    // component.
    for (const TLine* line : graphics.GetLineLines()) {
      Begin(13);
      Owner(part);
      Point("LOCATION", line->GetStartPoint());
      Point("CORNER", line->GetEndPoint());
      Key("LINEWIDTH", Int(line->GetLineWidth()));
      Key("COLOR", Int(line->GetColor()));
      End();
    }
    for (const TArc* arc : graphics.GetArcArcs()) {
      Begin(12);
      Owner(part);
      Point("LOCATION", arc->GetCenter());
      Coord("RADIUS", arc->GetRadius());
      Key("STARTANGLE", Degrees(arc->GetStartAngle()));
      Key("ENDANGLE", Degrees(arc->GetEndAngle()));
      Key("LINEWIDTH", Int(arc->GetLineWidth()));
      Key("COLOR", Int(arc->GetColor()));
      End();
    }
    for (const TEllipticalArc* arc : graphics.GetEllipticalArcEllipticalArcs()) {
      Begin(11);
      Owner(part);
      Point("LOCATION", arc->GetCenter());
      Coord("RADIUS", arc->GetXRadius());
      Coord("SECONDARYRADIUS", arc->GetYRadius());
      Key("STARTANGLE", Degrees(arc->GetStartAngle()));
      Key("ENDANGLE", Degrees(arc->GetEndAngle()));
      Key("LINEWIDTH", Int(arc->GetLineWidth()));
      Key("COLOR", Int(arc->GetColor()));
      End();
    }
    for (const TElliptical* ellipse : graphics.GetEllipticalEllipticals()) {
      Begin(8);
      Owner(part);
      Point("LOCATION", ellipse->GetCenter());
      Coord("RADIUS", ellipse->GetXRadius());
      Coord("SECONDARYRADIUS", ellipse->GetYRadius());
      Closed(*ellipse);
      End();
    }
    for (const TPieChart* pie : graphics.GetPieChartPieCharts()) {
      Begin(9);
      Owner(part);
      Point("LOCATION", pie->GetCenter());
      Coord("RADIUS", pie->GetRadius());
      Key("STARTANGLE", Degrees(pie->GetStartAngle()));
      Key("ENDANGLE", Degrees(pie->GetEndAngle()));
      Closed(*pie);
      End();
    }
    for (const TRectangle* box : graphics.GetRectangleRectangles()) {
      Begin(14);
      Owner(part);
      Point("LOCATION", box->GetLocation());
      Point("CORNER", box->GetCorner());
      Closed(*box);
      if (box->GetTransparent() != 0) Key("TRANSPARENT", "T");
      End();
    }
    for (const TRoundRectangle* box : graphics.GetRoundRectangleRoundRectangles()) {
      Begin(10);
      Owner(part);
      Point("LOCATION", box->GetLocation());
      Point("CORNER", box->GetCorner());
      // Corner radii are rounded to whole units: 250000 is written as 3.
      Key("CORNERXRADIUS", Int(RoundDiv(box->GetXRadius(), kFileUnit)));
      Key("CORNERYRADIUS", Int(RoundDiv(box->GetYRadius(), kFileUnit)));
      Closed(*box);
      End();
    }
    for (const TPolygon* polygon : graphics.GetPolygonPolygons()) {
      Begin(7);
      Owner(part);
      Closed(*polygon);
      // A negative vertex count is taken as 0, and the record is still written, with
      // LOCATIONCOUNT=0.
      const std::int32_t count = std::max(0, polygon->GetVertexCount());
      Key("LOCATIONCOUNT", Int(count));
      for (std::int32_t k = 0; k < count; ++k) {
        TPoint p{0, 0};
        polygon->GetVertex(k, p);
        // Vertices are rounded to whole units, while the points of wires and buses go through
        // Coord and keep their rest. The keys count from 1.
        Key("X" + Int(k + 1), Int(RoundDiv(p.X, kFileUnit)));
        Key("Y" + Int(k + 1), Int(RoundDiv(p.Y, kFileUnit)));
      }
      End();
    }
    for (const TText* text : graphics.GetTextTexts()) {
      Begin(4);
      Owner(part);
      Point("LOCATION", text->GetLocation());
      Key("ORIENTATION", Int(Quarter(text->GetOrientation())));
      Key("COLOR", Int(text->GetColor()));
      Key("FONTID", Int(TextFont(*text)));
      Key("TEXT", Clean(text->GetText(), '|'));
      End();
    }
  }

  void Segmented(const TSegmentedLine& line, int record) {
    // Each run becomes a record of its own with the line's width and colour repeated, so a wire
    // with a gap in it gives two records.
    for (const std::vector<TPoint>& run : Runs(line)) {
      Begin(record);
      Key("LINEWIDTH", Int(line.GetWidth()));
      Key("COLOR", Int(line.GetColor()));
      // The count tells how many numbered pairs follow: a run of three points writes X1, Y1 to X3,
      // Y3, with a key such as X1_FRAC where a point is off the unit grid.
      Key("LOCATIONCOUNT", Int(static_cast<std::int64_t>(run.size())));
      for (std::size_t k = 0; k < run.size(); ++k) {
        Coord("X" + Int(static_cast<std::int64_t>(k + 1)), run[k].X);
        Coord("Y" + Int(static_cast<std::int64_t>(k + 1)), run[k].Y);
      }
      End();
    }
  }

  void Port(const TPort& port) {
    const std::uint8_t type = port.GetIOType();
    const bool vertical = PortVertical(port);
    // For a vertical port the alignments 1 and 2 change places; 0 and other values stay.
    const auto swapped = [](std::int32_t a) { return a == 1 ? 2 : a == 2 ? 1 : a; };
    Begin(18);
    Point("LOCATION", PortOrigin(port));
    Coord("WIDTH", port.GetLength());
    // The style tells only the direction and whether the port is bidirectional: 4 or 7 for a
    // vertical port, 0 or 3 for a horizontal one. The exact type goes out separately as IOTYPE.
    Key("STYLE", Int(vertical ? (type == kIOBidirectional ? 7 : 4) : (type == kIOBidirectional ? 3 : 0)));
    Key("IOTYPE", Int(type));
    Key("ALIGNMENT", Int(vertical ? swapped(port.GetAlignment()) : port.GetAlignment()));
    Key("COLOR", Int(port.GetBorderColor()));
    Key("AREACOLOR", Int(port.GetFillColor()));
    Key("NAME", Clean(port.GetNameText().GetText(), '|'));
    End();
  }

  // A hidden text is written in full and marked, so its content and place are kept.
  void SheetText(const TText& text, int record) {
    Begin(record);
    Point("LOCATION", text.GetLocation());
    Key("ORIENTATION", Int(Quarter(text.GetOrientation())));
    Key("COLOR", Int(text.GetColor()));
    Key("FONTID", Int(TextFont(text)));
    Key("TEXT", Clean(text.GetText(), '|'));
    if (text.GetVisible() == 0) Key("ISHIDDEN", "T");
    End();
  }

  void SheetSymbol(const TSheetSymbol& symbol) {
    Begin(15);
    Point("LOCATION", symbol.GetLocation());
    Coord("XSIZE", symbol.GetWidth());
    Coord("YSIZE", symbol.GetHeight());
    Closed(symbol);
    if (symbol.GetShowHidden() != 0) Key("SHOWHIDDENFIELDS", "T");
    End();
    // Entry records name no owner. What ties them to their symbol is that they come right after
    // its record, so nothing else may be written in between.
    for (std::int32_t i = 0; i < symbol.GetEntryCount(); ++i) {
      const TSheetEntry& entry = *symbol.GetEntry(i);
      Begin(16);
      Key("SIDE", Int(entry.GetSide()));
      Key("STYLE", Int(entry.GetIOType()));
      // The distance is given in steps of 1000000 world units and rounded to a whole step: 2400000
      // becomes 2.
      Key("DISTANCEFROMTOP", Int(RoundDiv(EntryDistance(symbol, entry), 1000000)));
      Key("COLOR", Int(entry.GetBorderColor()));
      Key("AREACOLOR", Int(entry.GetFillColor()));
      Key("NAME", Clean(entry.GetNameText().GetText(), '|'));
      End();
    }
    SheetText(symbol.GetDesignatorText(), 32);
    SheetText(symbol.GetFileNameText(), 33);
  }

  void Component(const TSchComponent& component) {
    const std::int32_t parts = component.GetPartListCount();
    Begin(1);
    Point("LOCATION", component.GetLocation());
    Key("LIBREFERENCE", Clean(component.GetLibraryRef(), '|'));
    Key("COMPONENTDESCRIPTION", Clean(component.GetDescription(), '|'));
    // The count goes out one higher than the number of parts: a component with 2 parts writes 3,
    // while its objects carry the owner numbers 1 and 2.
    Key("PARTCOUNT", Int(parts + 1));
    Key("CURRENTPARTID", Int(component.GetCurrentPartNo()));
    Key("SOURCELIBRARYNAME", Clean(component.GetLibrary(), '|'));
    Key("ORIENTATION", Int(Quarter(component.GetOrientation())));
    if (component.GetShowAllPins() != 0) Key("SHOWHIDDENPINS", "T");
    if (component.GetMirrored() != 0) Key("ISMIRRORED", "T");
    End();
    for (std::int32_t k = 0; k < parts; ++k) {
      const TPart& part = *component.GetPart(k);
      // Numbering starts at 1 because Owner writes no key for 0, which would make the first part's
      // objects look like graphics of the sheet.
      const std::int32_t number = k + 1;
      Graphics(part.GetPlanarSystem(), number);
      for (const TPin* pin : part.GetPins()) {
        // The length is rounded before the inner end is worked out from it, so that stepping
        // outward by the written length returns exactly to the connection point. A length of
        // 2040000 is written as 20, and the inner end lies 2000000 away, not 2040000.
        const std::int64_t length = RoundDiv(pin->GetLength(), kFileUnit);
        // The opposite direction as a quarter code: 0 degrees gives 2, and 270 gives 450 degrees,
        // which wraps to 1.
        const std::int32_t outward = Quarter(pin->GetOrientation() + 180LL);
        Begin(2);
        Owner(number);
        Point("LOCATION", PinInnerEnd(*pin, length * kFileUnit));
        Key("PINLENGTH", Int(length));
        Key("ELECTRICAL", Int(pin->GetElectricalType()));
        // The direction fills the two low bits, and the flags 4, 8 and 16 lie above it, so the
        // parts cannot disturb one another. A shown pin with both texts visible and direction 2
        // gives 16 + 8 + 2 = 26.
        Key("PINCONGLOMERATE", Int((pin->GetDesignatorText().GetVisible() != 0 ? 16 : 0) |
                                   (pin->GetNameText().GetVisible() != 0 ? 8 : 0) |
                                   (pin->GetHidden() != 0 ? 4 : 0) | outward));
        Key("COLOR", Int(pin->GetColor()));
        Key("NAME", Clean(pin->GetNameText().GetText(), '|'));
        Key("DESIGNATOR", Clean(pin->GetDesignatorText().GetText(), '|'));
        End();
      }
    }
    const TText& designator = component.GetDesignatorText();
    // Designator and comment each get a record whether visible or not; a hidden one is marked at
    // its end. Like the pins, they follow the component's record without naming it.
    Begin(34);
    Key("NAME", "Designator");
    Point("LOCATION", designator.GetLocation());
    Key("ORIENTATION", Int(Quarter(designator.GetOrientation())));
    Key("COLOR", Int(designator.GetColor()));
    Key("FONTID", Int(TextFont(designator)));
    Key("TEXT", Clean(designator.GetText(), '|'));
    if (designator.GetVisible() == 0) Key("ISHIDDEN", "T");
    End();
    const TText& comment = component.GetCommentText();
    Begin(41);
    Key("NAME", "Comment");
    Point("LOCATION", comment.GetLocation());
    Key("ORIENTATION", Int(Quarter(comment.GetOrientation())));
    Key("COLOR", Int(comment.GetColor()));
    Key("FONTID", Int(TextFont(comment)));
    Key("TEXT", Clean(comment.GetText(), '|'));
    if (comment.GetVisible() == 0) Key("ISHIDDEN", "T");
    End();
    // This record has no keys of its own. It comes before the footprint records and is written
    // even when the component has no footprints.
    Begin(44);
    End();
    // Footprints are counted from 1, as is the current number they are compared with. A current
    // number outside the list marks none of them.
    for (std::int32_t k = 1; k <= component.GetFootprintCount(); ++k) {
      Begin(45);
      Key("MODELNAME", Clean(component.GetFootprint(k), '|'));
      Key("MODELTYPE", "Fotrel");
      if (k == component.GetCurrentFootprint()) Key("ISCURRENT", "T");
      End();
    }
  }

  const TBaseToldanDataBase& Sheet;
  // One table serves the sheet's own texts and those of the components, so texts of equal font
  // size share an entry.
  TFontTable Fonts;
  std::string Out;
};

// ---------------------------------------------------------------------------------
// The token format.

class TTokenWriter {
 public:
  // As with the record writer, the sheet must outlive this object and Write is meant for a single
  // call, since Out only grows.
  explicit TTokenWriter(const TBaseToldanDataBase& sheet) : Sheet(sheet) {}

  std::string Write() {
    // The library: one component for each placed one, numbered from 0.
    Line("Library");
    Line(Int(Sheet.GetComponentCount()));
    // The library block holds the graphics and pins of the components; the placed lines further
    // down refer to it by position.
    for (std::int32_t i = 0; i < Sheet.GetComponentCount(); ++i) LibraryComponent(*Sheet.GetComponent(i));
    Line("EndLibrary");
    const TToldanOption& option = *Sheet.GetOption();
    const TGridGroup& grid = *option.GetGridGroup();
    Line("Future " + Switch(grid.GetElectricalEnabled()) + " " + Coord(grid.GetElectricalGridRange()) + " " +
         Int(option.GetStandardStyle()));
    Line("EndFuture");
    Line("Sheet");
    // Tokens carry no names, so a reader can tell them apart only by their place. The fixed 0
    // holds a place as well: leaving it out would shift every token after it.
    Line(Int(option.GetTitleStyle()) + " 0 " + Int(option.GetOrientation()) + " " + Switch(option.GetShowBorder()) +
         " " + Switch(option.GetTitleBlock()) + " " + Int(option.GetBorderColor()) + " " +
         Int(option.GetSheetColor()) + " " + Switch(grid.GetSnapEnabled()) + " " + Coord(grid.GetSnapGrid()) + " " +
         Switch(grid.GetVisibleEnabled()) + " " + Coord(grid.GetVisibleGrid()) + " " +
         Coord(option.GetCustomWidth()) + " " + Coord(option.GetCustomHeight()) + " " +
         Switch(option.GetUseCustomStyle()));
    // The index i is the component's place in the library block above. Both loops must walk the
    // same list in the same order, or a placed part would point at another component's graphics.
    for (std::int32_t i = 0; i < Sheet.GetComponentCount(); ++i) PlacedComponent(*Sheet.GetComponent(i), i);
    for (std::int32_t i = 0; i < Sheet.GetBusCount(); ++i) Segmented(*Sheet.GetBus(i), "Bus");
    for (std::int32_t i = 0; i < Sheet.GetBusEntryCount(); ++i) {
      const TBusEntry& entry = *Sheet.GetBusEntry(i);
      Line("BusEntry " + Point(entry.GetStartPoint()) + " " + Point(entry.GetEndPoint()) + " " +
           Int(entry.GetLineWidth()) + " " + Int(entry.GetColor()));
    }
    for (std::int32_t i = 0; i < Sheet.GetWireCount(); ++i) Segmented(*Sheet.GetWire(i), "Wire");
    for (std::int32_t i = 0; i < Sheet.GetJunctionCount(); ++i) {
      const TJunction& junction = *Sheet.GetJunction(i);
      Line("Junction " + Point(junction.GetLocation()) + " " + Int(junction.GetSizeIndex()) + " " +
           Int(junction.GetColor()));
    }
    for (std::int32_t i = 0; i < Sheet.GetPowerPortCount(); ++i) {
      const TPowerPort& power = *Sheet.GetPowerPort(i);
      Line("PowerObject " + Int(power.GetStyle()) + " " + Point(power.GetLocation()) + " " +
           Int(Quarter(power.GetOrientation())) + " " + Int(power.GetColor()) + " 0 " +
           Quoted(power.GetNameText().GetText()));
    }
    for (std::int32_t i = 0; i < Sheet.GetNetLabelCount(); ++i) {
      // A label of size 900000 gives (900000 + 300000) / 100000 = 12, and font 12 less 300000 is
      // 900000 again. The record format uses a different rule for the same label.
      const TNetLabel& label = *Sheet.GetNetLabel(i);
      // A label is read 300000 smaller than its font.
      const std::int32_t font = Fonts.Id(RoundDiv(static_cast<std::int64_t>(label.GetSize()) + 300000, kFileUnit));
      Line("NetLabel " + Point(label.GetLocation()) + " " + Int(Quarter(label.GetOrientation())) + " " +
           Int(label.GetColor()) + " " + Int(font) + " 0 " + Quoted(label.GetNetName()));
    }
    for (std::int32_t i = 0; i < Sheet.GetPortCount(); ++i) Port(*Sheet.GetPort(i));
    for (std::int32_t i = 0; i < Sheet.GetSheetSymbolCount(); ++i) SheetSymbol(*Sheet.GetSheetSymbol(i));
    for (std::int32_t i = 0; i < Sheet.GetNoERCCount(); ++i) {
      const TNoERC& mark = *Sheet.GetNoERC(i);
      Line("NoERC " + Point(mark.GetLocation()) + " " + Int(mark.GetColor()));
    }
    // The origin (0, 0) leaves the sheet's coordinates absolute.
    Graphics(*Sheet.GetSheetGraphics(), true, {0, 0});
    Line("EndSheet  ");

    // The font table can be written only now, after the last text has asked for its font, yet it
    // has to stand before the library.
    std::string head = std::string(kTokenHeader) + "\r\n[Font_Table]\r\n";
    head += Int(static_cast<std::int64_t>(Fonts.GetSizes().size())) + "\r\n";
    // An entry does not carry its number: the first line is font 1, the second font 2. The order
    // of the list must therefore be kept.
    for (const std::int64_t size : Fonts.GetSizes()) head += Int(size) + " 0 0 0 0 0 " + std::string(kFontName) + "\r\n";
    head += "EndFont\r\n";
    return head + Out;
  }

 private:
  void Line(const std::string& text) {
    Out += text;
    Out += "\r\n";
  }
  static std::string Switch(std::uint8_t value) { return value != 0 ? "1" : "0"; }
  // Decimal file units, every world unit kept.
  static std::string Coord(std::int64_t value) {
    std::string out = value < 0 ? "-" : "";
    // Negating as an unsigned number is defined even for the smallest 64-bit value, which has no
    // positive counterpart. Sign and magnitude are handled apart, so -150000 is written as -1.5,
    // not as a floor and a rest.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    out += std::to_string(magnitude / kFileUnit);
    if (std::uint64_t rest = magnitude % kFileUnit; rest != 0) {
      std::string digits = std::to_string(rest);
      // The rest is filled up to five digits, matching the 100000 world units in a file unit:
      // 105000 leaves 5000, which becomes 05000 and then 1.05. Cutting the trailing zeros cannot
      // empty the string, because the rest is not 0 here.
      digits.insert(0, 5 - digits.size(), '0');
      while (digits.back() == '0') digits.pop_back();
      out += "." + digits;
    }
    return out;
  }
  static std::string Point(TPoint p) { return Coord(p.X) + " " + Coord(p.Y); }
  static std::string Relative(TPoint p, TPoint origin) {
    // The casts make the subtraction 64-bit, so two points at opposite ends of the coordinate
    // range do not overflow.
    return Coord(static_cast<std::int64_t>(p.X) - origin.X) + " " + Coord(static_cast<std::int64_t>(p.Y) - origin.Y);
  }
  // The text stands between single quotes, so a quote inside it becomes a space instead of ending
  // the token early.
  static std::string Quoted(std::string_view text) { return "'" + Clean(text, '\'') + "'"; }
  // Sheet texts are read at 6.6 tenths of their font's size.
  std::int32_t ScaledFont(const TText& text) {
    // A size of 660000 gives font 10, the same rule as in the record writer.
    return Fonts.Id(RoundDiv(static_cast<std::int64_t>(text.GetSize()) * 10, 66 * kFileUnit / 10));
  }

  // Graphics of the sheet (absolute) or of a library part (relative to the origin).
  void Graphics(const TBaseSchPlanarSystem& graphics, bool sheet, TPoint origin) {
    // For a library part the component's location is taken off: a point (5300000, 2000000) in a
    // component at (5000000, 2000000) is written as 3 0.
    const auto at = [&](TPoint p) { return Relative(p, origin); };
    for (const TLine* line : graphics.GetLineLines())
      Line("Line " + at(line->GetStartPoint()) + " " + at(line->GetEndPoint()) + " " + Int(line->GetLineWidth()) +
           " " + Int(line->GetLineStyle()) + " " + Int(line->GetColor()));
    for (const TArc* arc : graphics.GetArcArcs())
      Line("Arc " + at(arc->GetCenter()) + " " + Coord(arc->GetRadius()) + " " + Int(arc->GetLineWidth()) + " " +
           Degrees(arc->GetStartAngle()) + " " + Degrees(arc->GetEndAngle()) + " " + Int(arc->GetColor()));
    for (const TEllipticalArc* arc : graphics.GetEllipticalArcEllipticalArcs())
      Line("EllipticalArc " + at(arc->GetCenter()) + " " + Coord(arc->GetXRadius()) + " " +
           Coord(arc->GetYRadius()) + " " + Int(arc->GetLineWidth()) + " " + Degrees(arc->GetStartAngle()) + " " +
           Degrees(arc->GetEndAngle()) + " " + Int(arc->GetColor()));
    for (const TElliptical* e : graphics.GetEllipticalEllipticals())
      Line("Ellipse " + at(e->GetCenter()) + " " + Coord(e->GetXRadius()) + " " + Coord(e->GetYRadius()) + " " +
           Int(e->GetLineWidth()) + " " + Int(e->GetBorderColor()) + " " + Int(e->GetFillColor()) + " " +
           Switch(e->GetDrawSolid()));
    // Pies and round rectangles are written for the sheet only; a library part gets no line for
    // them.
    if (sheet) {
      for (const TPieChart* pie : graphics.GetPieChartPieCharts())
        Line("Pie " + at(pie->GetCenter()) + " " + Coord(pie->GetRadius()) + " " + Int(pie->GetLineWidth()) + " " +
             Degrees(pie->GetStartAngle()) + " " + Degrees(pie->GetEndAngle()) + " " + Int(pie->GetBorderColor()) +
             " " + Int(pie->GetFillColor()) + " " + Switch(pie->GetDrawSolid()));
      for (const TRoundRectangle* box : graphics.GetRoundRectangleRoundRectangles())
        Line("RoundRectangle " + at(box->GetLocation()) + " " + at(box->GetCorner()) + " " +
             Coord(box->GetXRadius()) + " " + Coord(box->GetYRadius()) + " " + Int(box->GetLineWidth()) + " " +
             Int(box->GetBorderColor()) + " " + Int(box->GetFillColor()) + " 0 " + Switch(box->GetDrawSolid()));
    }
    for (const TRectangle* box : graphics.GetRectangleRectangles())
      Line("Rectangle " + at(box->GetLocation()) + " " + at(box->GetCorner()) + " " + Int(box->GetLineWidth()) +
           " " + Int(box->GetBorderColor()) + " " + Int(box->GetFillColor()) + " 0 " + Switch(box->GetDrawSolid()));
    for (const TPolygon* polygon : graphics.GetPolygonPolygons()) {
      const std::int32_t count = std::max(0, polygon->GetVertexCount());
      // A polygon is a single line, so its text is gathered first. The vertex count comes before
      // the coordinates to tell how many pairs follow.
      std::string line = "Polygon " + Int(polygon->GetLineWidth()) + " " + Int(polygon->GetBorderColor()) + " " +
                         Int(polygon->GetFillColor()) + " " + Switch(polygon->GetDrawSolid()) + " 0 " + Int(count);
      for (std::int32_t k = 0; k < count; ++k) {
        TPoint p{0, 0};
        polygon->GetVertex(k, p);
        line += " " + at(p);
      }
      Line(line);
    }
    // The two rules differ: a sheet text of size 660000 and a part label of size 700000 both ask
    // for font 10.
    for (const TText* text : graphics.GetTextTexts()) {
      // Part labels are read 300000 smaller than their font, sheet labels scaled.
      const std::int32_t font = sheet ? ScaledFont(*text)
                                      : Fonts.Id(RoundDiv(static_cast<std::int64_t>(text->GetSize()) + 300000,
                                                          kFileUnit));
      Line("Label " + at(text->GetLocation()) + " " + Int(Quarter(text->GetOrientation())) + " " +
           Int(text->GetColor()) + " " + Int(font) + " 0 " + Quoted(text->GetText()));
    }
  }

  void LibraryComponent(const TSchComponent& component) {
    // Each field takes one line, and an empty one still writes a blank, so the lines after it keep
    // their places. The fields are not quoted, so no printable delimiter has to be replaced, only
    // line breaks.
    const auto field = [&](std::string_view text) {
      const std::string clean = Clean(text, '\0');
      Line(clean.empty() ? " " : " " + clean);
    };
    Line("Component");
    Line(Int(component.GetPartListCount()));
    field("");
    field(component.GetLibrary());
    field(component.GetDescription());
    // Four footprint lines are written whatever the component's own count. They are fields 4 to 7,
    // the fillers below are 8 to 17, and the library reference is field 18. Changing one of these
    // counts moves the fields behind it.
    for (std::int32_t k = 1; k <= 4; ++k) field(component.GetFootprint(k));
    for (int filler = 8; filler < 18; ++filler) field("");
    field(component.GetLibraryRef());
    const TPoint origin = component.GetLocation();
    for (std::int32_t k = 0; k < component.GetPartListCount(); ++k) {
      const TPart& part = *component.GetPart(k);
      Line("Part");
      // Parts are passed as library graphics, with coordinates relative to the component's
      // location, the same origin the pins below use.
      Graphics(part.GetPlanarSystem(), false, origin);
      for (const TPin* pin : part.GetPins()) {
        // The length needs no rounding here as it does in the record format: Coord writes each
        // world unit, so the inner end and the length agree as they are.
        const std::int32_t length = pin->GetLength();
        Line("Pin 0 0 " + Int(pin->GetElectricalType()) + " " + Switch(pin->GetHidden()) + " " +
             Switch(pin->GetDesignatorText().GetVisible()) + " " + Switch(pin->GetNameText().GetVisible()) + " " +
             Coord(length) + " " + Relative(PinInnerEnd(*pin, length), origin) + " " +
             Int(Quarter(pin->GetOrientation() + 180LL)) + " " + Int(pin->GetColor()) + " " +
             Quoted(pin->GetNameText().GetText()) + " " + Quoted(pin->GetDesignatorText().GetText()));
      }
      // Both end lines are written for each part, one right after the other, so the second section
      // stays empty.
      Line("EndNormalPart");
      Line("EndIEEEPart");
    }
    Line("EndComponent");
  }

  void PlacedComponent(const TSchComponent& component, std::int32_t libraryId) {
    Line("Part " + Point(component.GetLocation()) + " 0 0 0 0 " + Int(component.GetCurrentPartNo()) + " " +
         Int(libraryId) + " 0 0 '' " + Quoted(component.GetCurrentFootprintName()));
    // Both texts share one layout and differ in the keyword. The last switch means hidden, the
    // reverse of the stored flag: a visible text writes 0.
    for (const auto& [keyword, text] : {std::pair<const char*, const TText*>{"Designator", &component.GetDesignatorText()},
                                        {"PartType", &component.GetCommentText()}})
      Line(std::string(keyword) + " " + Point(text->GetLocation()) + " " + Int(Quarter(text->GetOrientation())) +
           " " + Int(text->GetColor()) + " " + Int(ScaledFont(*text)) + " 0 " +
           Switch(text->GetVisible() == 0 ? 1 : 0) + " " + Quoted(text->GetText()));
  }

  void Segmented(const TSegmentedLine& line, const char* keyword) {
    // Each run is a line of its own that repeats the width and colour and gives the number of
    // points before the points.
    for (const std::vector<TPoint>& run : Runs(line)) {
      std::string text = std::string(keyword) + " " + Int(line.GetWidth()) + " " + Int(line.GetColor()) + " 0 " +
                         Int(static_cast<std::int64_t>(run.size()));
      for (const TPoint& p : run) text += " " + Point(p);
      Line(text);
    }
  }

  void Port(const TPort& port) {
    const std::int32_t type = port.GetIOType();
    const bool vertical = PortVertical(port);
    std::int32_t style = 0, alignment = port.GetAlignment();
    if (vertical) {
      // A vertical port takes its style straight from the type, held to 0 .. 3 so that the result
      // stays within 4 .. 7.
      style = 4 + std::clamp(type, 0, 3);
      // Alignments 1 and 2 change places as 3 - 1 = 2 and 3 - 2 = 1; 0 must stay out of this, as
      // it would become 3.
      if (alignment > 0) alignment = 3 - alignment;
    } else {
      // A horizontal port uses styles 0 to 3, chosen by name, because its numbering does not
      // follow the type codes as the vertical one does.
      style = type == kIOOutPut ? 2 : type == kIOInPut ? 1 : type == kIOBidirectional ? 3 : 0;
    }
    Line("Port " + Int(style) + " " + Int(type) + " " + Int(alignment) + " " + Coord(port.GetLength()) + " " +
         Point(PortOrigin(port)) + " " + Int(port.GetBorderColor()) + " " + Int(port.GetFillColor()) + " 0 0 " +
         Quoted(port.GetNameText().GetText()));
  }

  void SheetSymbol(const TSheetSymbol& symbol) {
    Line("SheetSymbol " + Point(symbol.GetLocation()) + " " + Coord(symbol.GetWidth()) + " " +
         Coord(symbol.GetHeight()) + " " + Int(symbol.GetLineWidth()) + " " + Int(symbol.GetBorderColor()) + " " +
         Int(symbol.GetFillColor()) + " 0 " + Switch(symbol.GetDrawSolid()));
    for (const auto& [keyword, text] : {std::pair<const char*, const TText*>{"SheetName", &symbol.GetDesignatorText()},
                                        {"SheetFileName", &symbol.GetFileNameText()}}) {
      // The symbol's two texts take their size directly as the font size, without the scaling of
      // other sheet texts: 1000000 gives font 10.
      const std::int32_t font = Fonts.Id(RoundDiv(text->GetSize(), kFileUnit));
      Line(std::string(keyword) + " " + Point(text->GetLocation()) + " " + Int(Quarter(text->GetOrientation())) +
           " " + Int(text->GetColor()) + " " + Int(font) + " 0 0 " + Quoted(text->GetText()));
    }
    // The entries stand between the symbol's line and EndSheetSymbol, which is what assigns them
    // to it.
    for (std::int32_t i = 0; i < symbol.GetEntryCount(); ++i) {
      const TSheetEntry& entry = *symbol.GetEntry(i);
      const std::int32_t io = entry.GetIOType();
      // The right and bottom sides read input and output the other way round.
      const bool turned = entry.GetSide() == kSideRight || entry.GetSide() == kSideBottom;
      // Taking the type from 3 swaps the input and output codes, which relies on the two adding up
      // to 3. Other types pass unchanged.
      const std::int32_t type = turned && (io == kIOOutPut || io == kIOInPut) ? 3 - io : io;
      // The type is written twice, first as stored and then as turned for the side. The distance
      // keeps six decimals in steps of 1000000, so no world unit is lost: 2400000 is written as
      // 2.4, where the record format rounds to 2.
      Line("SheetNet " + Int(io) + " " + Int(type) + " " + Int(entry.GetSide()) + " " +
           platform::FormatFloat("0.######", EntryDistance(symbol, entry) / 1000000.0L) + " " +
           Int(entry.GetBorderColor()) + " " + Int(entry.GetFillColor()) + " " + Int(entry.GetTextColor()) + " 0 " +
           Quoted(entry.GetNameText().GetText()));
    }
    Line("EndSheetSymbol");
  }

  const TBaseToldanDataBase& Sheet;
  TFontTable Fonts;
  std::string Out;
};

}  // namespace

// Kind 0 selects the records; any other value selects the tokens. A new writer is made for each
// call, so no text or font number carries over from an earlier export.
std::string SheetToForeignAscii(const schematic::TBaseToldanDataBase& sheet, std::int32_t kind) {
  return kind == 0 ? TRecordWriter(sheet).Write() : TTokenWriter(sheet).Write();
}

}  // namespace vantrel

extern "C" __attribute__((visibility("default"))) std::int32_t ExportProtelFile(
    const char* path, const schematic::TBaseToldanDataBase* sheet, std::int32_t kind) {
  // The build stops here if the definition and the type that callers use for it drift apart.
  static_assert(std::is_same_v<decltype(ExportProtelFile), schematic::outside::TExportProtelFileExport>);
  // Returns before a file is opened, so an existing target is not touched.
  if (path == nullptr || sheet == nullptr) return 0;
  try {
    // The foreign import reads a ".asc" file in the token format whatever it was
    // written for, so such a target is written in that format too.
    const std::string_view target(path);
    // The length is tested first, because size() - 4 would wrap round for a shorter path. A target
    // such as sheet.asc is written in the token format even when kind is 0.
    const bool asc = target.size() >= 4 && platform::SameText(target.substr(target.size() - 4), ".asc");
    // The whole text is made before the file is opened, so an exception while reading the sheet
    // leaves the target alone.
    const std::string text = vantrel::SheetToForeignAscii(*sheet, asc ? 1 : kind);
    platform::AtomicFileWriter file;
    // The steps stop at the first failure, and Commit runs only once the full text is written. The
    // message below then takes its reason from the same file object.
    if (file.Open(path) && file.Write(text) && file.Commit()) return 1;
    platform::ShowMessageBox("Can not write the file " + std::string(path) + ": " + file.Error(), {},
                             platform::MsgIcon::Error, platform::MsgButtons::OK);
  } catch (...) {
  }
  // Reached after a failed write and after a caught exception alike, so the caller sees 0 in both
  // cases.
  return 0;
}
