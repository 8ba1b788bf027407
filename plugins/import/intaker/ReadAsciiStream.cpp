/*
 * Reads the token format one line at a time into a sheet database. ReadAsciiLine keeps the line in
 * Line and offers it to the font, library, grid and sheet handlers in turn; a step that has used
 * up the line clears it, and the later ones return at once on an empty Line. Flags kept between
 * calls tell which section, component, part or symbol is open. Fonts and library components are
 * collected in tables and looked up by id, so they have to be read before the sheet lines that use
 * them. Attribute lines go to the component or sheet symbol added last, which makes the line order
 * matter.
 */
#include "plugins/import/intaker/ReadAsciiStream.h"

#include <algorithm>

#include "platform/CodePage936.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Part.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace intaker {

namespace {

// Keeps the low 32 bits, so a value out of range wraps instead of failing: 2147483648 becomes
// -2147483648.
std::int32_t WrapAsciiValue(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint64_t>(value)); }
std::string AsciiText(std::string_view bytes) { return platform::Cp936ToUtf8(bytes); }

// A sheet net's distance along its side, a decimal number of file units, in
// schematic units: held at the ends of the 32-bit range, where an entry's location
// and position are kept.
std::int32_t EntryPosition(platform::Extended position) {
  // The factor is ten times that of Coord: a distance of 3 gives 3000000, as much as a coordinate
  // of 30.
  const platform::Extended units = position * 1000000;
  if (units >= static_cast<platform::Extended>(INT32_MAX)) return INT32_MAX;
  if (units <= static_cast<platform::Extended>(INT32_MIN)) return INT32_MIN;
  return static_cast<std::int32_t>(platform::Round(units));
}

// Pins, labels and power ports.
std::int32_t ShapeOrientation(std::int32_t code) {
  // An unknown code gives 0 here but 270 in TextOrientation; for codes 0 to 3 the two agree.
  return code == 1 ? 90 : code == 2 ? 180 : code == 3 ? 270 : 0;
}
// Net labels, designators, part types and sheet symbol texts.
std::int32_t TextOrientation(std::int32_t code) {
  return code == 0 ? 0 : code == 1 ? 90 : code == 2 ? 180 : 270;
}

}  // namespace

// The fields of one line from a position: words up to the next space, quoted texts.
// A line that ends before a space leaves the position at its last word, which the
// next read returns again.
class TReadAsciiStream::TFields {
 public:
  TFields(std::string_view line, std::size_t position) : line_(line), position_(position) {}

  // Fields are parted by exactly one space, so two spaces in a row give an empty word, which
  // counts as a field. For "a b" the calls return "a", "b" and then "b" again.
  std::string_view Next() {
    if (position_ >= line_.size()) return {};
    const std::size_t space = line_.find(' ', position_);
    if (space == std::string_view::npos) return line_.substr(position_);
    const std::string_view word = line_.substr(position_, space - position_);
    position_ = space + 1;
    return word;
  }
  // Takes everything left, spaces included, and moves to the end, so later reads give nothing.
  std::string_view Rest() {
    const std::string_view rest = position_ < line_.size() ? line_.substr(position_) : std::string_view();
    position_ = line_.size();
    return rest;
  }
  void Skip(int count = 1) {
    for (int i = 0; i < count; ++i) Next();
  }
  // A word that is not a number counts as 0 but is still passed over, which keeps the following
  // fields in step.
  std::int32_t Int() {
    std::int32_t value = 0;
    return platform::TryStrToInt(Next(), value) ? value : 0;
  }
  // Just the exact word "1" is true; an empty or other word is false.
  bool Switch() { return Next() == "1"; }
  platform::Extended Real() {
    platform::Extended value = 0;
    return platform::TryStrToFloat(Next(), value) ? value : 0;
  }
  // A decimal number of file units in schematic units.
  std::int32_t Coord() { return WrapAsciiValue(platform::Round(Real() * 100000)); }
  // Gives 1/10000 degree: 90 is read as 900000.
  std::int32_t Angle() { return WrapAsciiValue(platform::Round(Real() * 10000)); }
  // A text in single quotes.
  std::string Quoted() {
    if (position_ + 1 >= line_.size()) return {};
    // Anything before the opening quote is passed over. Without one the rest of the line is used
    // up and the text is empty; without a closing one the text runs to the end of the line. The
    // position is left right after the closing quote, so another Quoted can follow directly, while
    // a Next would first return the empty word before the space.
    const std::size_t open = line_.find('\'', position_);
    if (open == std::string_view::npos) {
      position_ = line_.size();
      return {};
    }
    position_ = open + 1;
    if (position_ + 1 > line_.size()) return {};
    std::size_t close = line_.find('\'', position_);
    if (close == std::string_view::npos) close = line_.size();
    const std::string_view text = line_.substr(position_, close - position_);
    position_ = std::min(close + 1, line_.size());
    return AsciiText(text);
  }
  // The length of the whole line, not of what is left. Callers use it as an upper bound for a
  // count read from the line.
  std::size_t Length() const { return line_.size(); }

 private:
  std::string_view line_;
  std::size_t position_;
};

TReadAsciiStream::TReadAsciiStream(schematic::TBaseToldanDataBase* database) : Database(database) {}
TReadAsciiStream::~TReadAsciiStream() = default;

// Index runs from 0 and equals the id that ReadLibraryLine gives the component.
const schematic::TSchComponent* TReadAsciiStream::GetLibraryComponent(std::int32_t index) const {
  if (index < 0 || index >= GetLibraryCount()) return nullptr;
  return Library[static_cast<std::size_t>(index)].get();
}

bool TReadAsciiStream::ReadAsciiLine(std::string_view line) {
  // The handlers share this copy and clear it as the sign that the line is dealt with, so their
  // order decides who sees a line first. An open font table takes its rows before the others can
  // mistake a font name for a keyword.
  Line.assign(line);
  FontHandler();
  LibraryHandler();
  GridHandler();
  SheetHandler();
  return true;
}

// Compares the whole line, so spaces at either end count; RestIs skips the leading ones.
bool TReadAsciiStream::LineIs(std::string_view text) const { return platform::SameText(Line, text); }

bool TReadAsciiStream::RestIs(std::string_view text) const {
  const std::size_t first = Line.find_first_not_of(' ');
  return first != std::string::npos && platform::SameText(std::string_view(Line).substr(first), text);
}

std::string TReadAsciiStream::FirstWord() const {
  const std::size_t first = Line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t end = Line.find(' ', first);
  return Line.substr(first, end == std::string::npos ? std::string::npos : end - first);
}

bool TReadAsciiStream::Keyword(std::string_view keyword, std::size_t& position) const {
  const std::size_t first = Line.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const std::size_t end = Line.find(' ', first);
  // The whole first word has to match, so "Part" does not accept a "PartType" line, and the order
  // in which callers test keywords that begin alike does not matter.
  const std::string_view word =
      std::string_view(Line).substr(first, end == std::string::npos ? std::string::npos : end - first);
  if (!platform::SameText(word, keyword)) return false;
  // The start of the first field, just past the space after the keyword: in "  Wire 1 0" the word
  // starts at 2 and the position is 7. When the keyword ends the line this lies beyond its end,
  // which TFields answers with empty fields. On failure the position is left as it was.
  position = first + keyword.size() + 1;
  return true;
}

const schematic::files::TDFont* TReadAsciiStream::FindFont(std::int32_t id) const {
  // Ids start at 1, so id 1 is the first row of the font table; 0 and ids past the table give
  // null.
  if (id < 1 || id > static_cast<std::int32_t>(Fonts.size())) return nullptr;
  return &Fonts[static_cast<std::size_t>(id) - 1];
}

void TReadAsciiStream::ApplyFont(schematic::TText& text, std::int32_t fontId, std::int64_t sizeOffset,
                                 bool scaled) const {
  const schematic::files::TDFont* font = FindFont(fontId);
  // An id without a font leaves the text as it was.
  if (font == nullptr) return;
  // Scaled gives 0.66 of the font size and does not use the offset; otherwise the offset is added.
  // A font of 10 is kept as 1000000: scaled it becomes 660000, with an offset of -300000 it
  // becomes 700000.
  text.SetSize(scaled ? static_cast<std::int32_t>(platform::Round(font->DFontSize / 10.0L * 6.6L))
                      : WrapAsciiValue(font->DFontSize + sizeOffset));
  // Starts from the text's own font so that what is not set here is kept.
  platform::CanvasFont canvasFont = text.GetFont();
  canvasFont.Name = font->Font.Name;
  canvasFont.Charset = font->Font.Charset;
  canvasFont.Style = font->Font.Style;
  text.SetFont(canvasFont);
}

void TReadAsciiStream::FontHandler() {
  if (Line.empty()) return;
  if (LineIs("EndFont")) FontOpen = false;
  if (FontOpen) {
    // The first line after the table's heading is passed over; the rows begin with the second.
    if (FontFirstPassed) {
      const std::size_t first = Line.find_first_not_of(' ');
      TFields fields(Line, first == std::string::npos ? Line.size() : first);
      schematic::files::TDFont font;
      // Sizes are kept in units of 100000, so a row starting with 10 gives 1000000.
      font.DFontSize = WrapAsciiValue(static_cast<std::int64_t>(fields.Int()) * 100000);
      font.byteOrientation = static_cast<std::uint8_t>(fields.Int());
      std::uint8_t style = 0;
      // The four switches have to be read in this order, as each read moves on by one word.
      if (fields.Switch()) style |= platform::fsUnderline;
      if (fields.Switch()) style |= platform::fsItalic;
      if (fields.Switch()) style |= platform::fsBold;
      if (fields.Switch()) style |= platform::fsStrikeOut;
      font.Font.Style = style;
      // The name comes last and takes the rest of the line because it may contain spaces.
      font.Font.Name = AsciiText(fields.Rest());
      // A font id is a byte: fonts past the 255th are not kept.
      if (Fonts.size() < 255) {
        // The id is the row's place counted from 1, which is what FindFont relies on.
        font.DFontID = static_cast<std::uint8_t>(Fonts.size() + 1);
        Fonts.push_back(font);
      }
    } else {
      FontFirstPassed = true;
    }
    Line.clear();
    return;
  }
  if (LineIs("[Font_Table]")) {
    FontOpen = true;
    FontFirstPassed = false;
  }
}

void TReadAsciiStream::LibraryHandler() {
  if (Line.empty()) return;
  if (LibraryOpen && LineIs("EndLibrary")) LibraryOpen = false;
  if (LibraryOpen) {
    // As in the font table, the line after the heading is dropped. From then on the lines go to
    // ReadLibraryLine, which may leave one uncleared for the handlers that follow.
    if (LibraryFirstPassed) {
      ReadLibraryLine();
    } else {
      LibraryFirstPassed = true;
      Line.clear();
    }
    return;
  }
  if (LineIs("Library")) {
    LibraryOpen = true;
    LibraryFirstPassed = false;
  }
}

void TReadAsciiStream::ReadLibraryLine() {
  // Ends the component and moves it to Library. The test comes first so that this line is not
  // counted as a header line.
  if (Component != nullptr && RestIs("EndComponent")) {
    // The count is taken from the parts really in the list, and the last of them becomes the
    // current one.
    Component->SetPartCount(Component->GetPartListCount());
    Component->SetCurrentPart(Component->GetPartListCount());
    // Taken before the push, so ids run from 0 in file order and equal the index in Library.
    // PlacePart finds the component by this id.
    Component->SetId(static_cast<std::int32_t>(Library.size()));
    Library.push_back(std::move(Component));
    HeaderCounter = 0;
    PartNumber = 0;
    PartOpen = NormalOpen = false;
    Line.clear();
    return;
  }
  if (Component != nullptr) {
    // Part lines get the first look. Just what they leave while no part is open counts as a header
    // line, so the lines that open and close a part, being cleared, do not advance the header
    // count.
    ReadPartLine();
    if (!PartOpen && !Line.empty()) ReadComponentHeader();
  }
  // Reached with a line left over. If a component is still open at this point it is replaced and
  // does not enter Library.
  if (!Line.empty() && RestIs("Component")) {
    Component = std::make_unique<schematic::TSchComponent>();
    HeaderCounter = 0;
    PartNumber = 0;
    PartOpen = NormalOpen = false;
    Line.clear();
  }
}

void TReadAsciiStream::ReadComponentHeader() {
  // Header lines are known by their place alone, so the counter moves for each one, used or not,
  // and a line of nothing but spaces takes a place too. Places start at 0.
  const std::int32_t counter = HeaderCounter++;
  const std::size_t first = Line.find_first_not_of(' ');
  const std::string rest = first == std::string::npos ? std::string() : Line.substr(first);
  // From the 21st line on nothing is cleared, so the line stays for the tests that come after.
  if (counter >= 20) return;
  switch (counter) {
    case 0: {
      std::int32_t parts = 0;
      // A part count beyond what a sheet can use is refused with its line.
      if (platform::TryStrToInt(Line, parts) && parts > 0 && parts <= 255) {
        // The parts are made empty here, before their drawings arrive; ReadPartLine later picks
        // them by number, and the header line has to come first for them to exist.
        for (std::int32_t k = 0; k < parts; ++k) {
          schematic::TPart part;
          Component->AddPartCopy(&part);
        }
      }
      break;
    }
    case 2: Component->SetLibrary(AsciiText(rest)); break;
    case 3: Component->SetDescription(AsciiText(rest)); break;
    case 4:
    case 5:
    case 6:
    case 7: {
      if (rest.empty()) break;
      const std::string name = AsciiText(rest);
      bool known = false;
      for (std::int32_t i = 1; i <= Component->GetFootprintCount(); ++i)
        known = known || platform::SameText(Component->GetFootprint(i), name);
      if (!known) Component->AddFootprint(name, Component->GetLibrary());
      break;
    }
    case 18: Component->SetLibraryRef(AsciiText(rest)); break;
    default: break;
  }
  Line.clear();
}

void TReadAsciiStream::ReadPartLine() {
  // A part runs from "Part" to "EndIEEEPart", but its shapes are taken just up to "EndNormalPart".
  // What lies between the two ends is cleared unread, so one drawing of each part is kept.
  if (PartOpen && RestIs("EndIEEEPart")) {
    PartOpen = NormalOpen = false;
    Line.clear();
    return;
  }
  if (PartOpen && !Line.empty()) {
    if (platform::SameText(FirstWord(), "EndNormalPart")) NormalOpen = false;
    if (NormalOpen) {
      // A line that is no known shape stays in Line, so the test for "Part" below still sees it.
      ReadGraphicLine(Component->FindPart(PartNumber), false);
    } else {
      Line.clear();
    }
  }
  if (!Line.empty() && RestIs("Part")) {
    PartOpen = NormalOpen = true;
    // Numbers start at 1: the counter is 0 when a component begins, and the first "Part" raises
    // it.
    ++PartNumber;
    Line.clear();
  }
}

// Reads one shape line into a part or, with sheet set, into the database. True means that the
// keyword was known and the line is used up, even if the shape was dropped; false leaves Line
// untouched.
bool TReadAsciiStream::ReadGraphicLine(schematic::TPart* part, bool sheet) {
  std::size_t position = 0;
  // The common ending of most shapes: hand over, clear, report success. Without a part to go to,
  // the shape is read and dropped.
  auto add = [&](auto& shape, auto toPart, auto toSheet) {
    if (sheet) toSheet(shape);
    else if (part != nullptr) toPart(*part, shape);
    Line.clear();
    return true;
  };
  // Pins belong to parts, so on a sheet the keyword is not recognised.
  if (!sheet && Keyword("Pin", position)) {
    TFields fields(Line, position);
    schematic::TPin pin;
    fields.Skip(2);
    pin.SetElectricalType(static_cast<std::uint8_t>(fields.Int()));
    pin.SetHidden(fields.Switch());
    pin.GetDesignatorText().SetVisible(fields.Switch());
    pin.GetNameText().SetVisible(fields.Switch());
    pin.SetLength(fields.Coord());
    // X and Y are read in separate steps since each read moves on by one word; swapping them would
    // swap the axes. The other shapes read their points the same way.
    TPoint at{fields.Coord(), 0};
    at.Y = fields.Coord();
    const std::int32_t orientation = ShapeOrientation(fields.Int());
    pin.SetColor(static_cast<platform::TColor>(fields.Int()));
    pin.GetNameText().SetText(fields.Quoted());
    pin.GetDesignatorText().SetText(fields.Quoted());
    // The length is widened to 64 bits so that the sums below are made without overflow and then
    // wrapped.
    const std::int64_t length = pin.GetLength();
    // Stores the other end of the pin: the point moves by the length along the orientation read,
    // and the orientation turns by 180 degrees. At X 100 with length 30 and orientation 0, the
    // location becomes X 13000000 and the orientation 180.
    switch (orientation) {
      case 0: at.X = WrapAsciiValue(at.X + length); pin.SetOrientation(180); break;
      case 90: at.Y = WrapAsciiValue(at.Y + length); pin.SetOrientation(270); break;
      case 180: at.X = WrapAsciiValue(at.X - length); pin.SetOrientation(0); break;
      default: at.Y = WrapAsciiValue(at.Y - length); pin.SetOrientation(90); break;
    }
    pin.SetLocation(at);
    if (part != nullptr) part->AddCopyPin(&pin);
    Line.clear();
    return true;
  }
  // Picks the database call by the shape's type at compile time, so that one add serves all
  // shapes. A new shape type needs its own branch here, or it would be read and dropped without an
  // error.
  auto toSheet = [this](const auto& shape) {
    using Shape = std::decay_t<decltype(shape)>;
    if constexpr (std::is_same_v<Shape, schematic::TRectangle>) Database->AddRectangle(1, &shape);
    else if constexpr (std::is_same_v<Shape, schematic::TArc>) Database->AddArc(1, &shape);
    else if constexpr (std::is_same_v<Shape, schematic::TLine>) Database->AddLine(1, &shape);
    else if constexpr (std::is_same_v<Shape, schematic::TEllipticalArc>) Database->AddEllipticalArc(1, &shape);
    else if constexpr (std::is_same_v<Shape, schematic::TElliptical>) Database->AddElliptical(1, &shape);
    else if constexpr (std::is_same_v<Shape, schematic::TPolygon>) Database->AddPolygon(1, &shape);
    else if constexpr (std::is_same_v<Shape, schematic::TText>) Database->AddText(1, &shape);
    else if constexpr (std::is_same_v<Shape, schematic::TPieChart>) Database->AddPieChart(1, &shape);
    else if constexpr (std::is_same_v<Shape, schematic::TRoundRectangle>) Database->AddRoundRectangle(1, &shape);
  };
  // The counterpart for parts. It has no branch for pie charts and round rectangles, which are
  // therefore recognised on sheets alone.
  auto toPart = [](schematic::TPart& target, const auto& shape) {
    using Shape = std::decay_t<decltype(shape)>;
    if constexpr (std::is_same_v<Shape, schematic::TRectangle>) target.AddCopyRectangle(&shape);
    else if constexpr (std::is_same_v<Shape, schematic::TArc>) target.AddCopyArc(&shape);
    else if constexpr (std::is_same_v<Shape, schematic::TLine>) target.AddCopyLine(&shape);
    else if constexpr (std::is_same_v<Shape, schematic::TEllipticalArc>) target.AddCopyEllipticalArc(&shape);
    else if constexpr (std::is_same_v<Shape, schematic::TElliptical>) target.AddCopyElliptical(&shape);
    else if constexpr (std::is_same_v<Shape, schematic::TPolygon>) target.AddCopyPolygon(&shape);
    else if constexpr (std::is_same_v<Shape, schematic::TText>) target.AddCopyText(&shape);
  };
  if (Keyword("Rectangle", position)) {
    TFields fields(Line, position);
    schematic::TRectangle rectangle;
    TPoint a{fields.Coord(), 0};
    a.Y = fields.Coord();
    TPoint b{fields.Coord(), 0};
    b.Y = fields.Coord();
    rectangle.SetLocation(a);
    rectangle.SetCorner(b);
    rectangle.SetLineWidth(static_cast<std::uint8_t>(fields.Int()));
    rectangle.SetBorderColor(static_cast<platform::TColor>(fields.Int()));
    rectangle.SetFillColor(static_cast<platform::TColor>(fields.Int()));
    fields.Skip();
    rectangle.SetDrawSolid(fields.Switch());
    return add(rectangle, toPart, toSheet);
  }
  if (Keyword("Arc", position)) {
    TFields fields(Line, position);
    schematic::TArc arc;
    TPoint centre{fields.Coord(), 0};
    centre.Y = fields.Coord();
    const std::int32_t radius = fields.Coord();
    arc.SetLineWidth(static_cast<std::uint8_t>(fields.Int()));
    const std::int32_t start = fields.Angle();
    const std::int32_t end = fields.Angle();
    arc.SetColor(static_cast<platform::TColor>(fields.Int()));
    arc.SetCenter(centre);
    arc.SetRadius(radius);
    arc.SetStartAngle(start);
    arc.SetEndAngle(end);
    return add(arc, toPart, toSheet);
  }
  // The two differ in their leading fields, then share a skipped field, the point count and the
  // points.
  if (Keyword("Polyline", position) || Keyword("Polygon", position)) {
    const bool polygon = platform::SameText(FirstWord(), "Polygon");
    TFields fields(Line, position);
    schematic::TLine line;
    schematic::TPolygon shape;
    if (polygon) {
      shape.SetLineWidth(static_cast<std::uint8_t>(fields.Int()));
      shape.SetBorderColor(static_cast<platform::TColor>(fields.Int()));
      shape.SetFillColor(static_cast<platform::TColor>(fields.Int()));
      shape.SetDrawSolid(fields.Switch());
    } else {
      line.SetLineWidth(static_cast<std::uint8_t>(fields.Int()));
      line.SetLineStyle(static_cast<std::uint8_t>(fields.Int()));
      line.SetColor(static_cast<platform::TColor>(fields.Int()));
    }
    fields.Skip();
    const std::int32_t count = fields.Int();
    // A count the line cannot describe drops the line.
    if (count < 0 || static_cast<std::size_t>(count) > fields.Length()) {
      Line.clear();
      return true;
    }
    std::vector<TPoint> points;
    points.reserve(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
      TPoint point{fields.Coord(), 0};
      point.Y = fields.Coord();
      points.push_back(point);
    }
    if (polygon) {
      // A polygon needs three points; with fewer it is dropped and the line cleared below.
      if (points.size() > 2) {
        shape.SetVertexCount(static_cast<std::int32_t>(points.size()));
        for (std::size_t k = 0; k < points.size(); ++k) shape.SetVertex(static_cast<std::int32_t>(k), points[k]);
        return add(shape, toPart, toSheet);
      }
    } else {
      // A polyline becomes separate lines, each a copy of the template with the width, style and
      // colour read above: 3 points give 2 lines, and 0 or 1 point gives none.
      for (std::size_t k = 1; k < points.size(); ++k) {
        schematic::TLine piece;
        piece.Assign(&line);
        piece.SetStartPoint(points[k - 1]);
        piece.SetEndPoint(points[k]);
        if (sheet) toSheet(piece);
        else if (part != nullptr) toPart(*part, piece);
      }
    }
    Line.clear();
    return true;
  }
  if (Keyword("Line", position)) {
    TFields fields(Line, position);
    schematic::TLine line;
    TPoint a{fields.Coord(), 0};
    a.Y = fields.Coord();
    TPoint b{fields.Coord(), 0};
    b.Y = fields.Coord();
    line.SetStartPoint(a);
    line.SetEndPoint(b);
    line.SetLineWidth(static_cast<std::uint8_t>(fields.Int()));
    line.SetLineStyle(static_cast<std::uint8_t>(fields.Int()));
    line.SetColor(static_cast<platform::TColor>(fields.Int()));
    return add(line, toPart, toSheet);
  }
  if (Keyword("EllipticalArc", position)) {
    TFields fields(Line, position);
    schematic::TEllipticalArc arc;
    TPoint centre{fields.Coord(), 0};
    centre.Y = fields.Coord();
    const std::int32_t rx = fields.Coord();
    const std::int32_t ry = fields.Coord();
    fields.Skip();
    const std::int32_t start = fields.Angle();
    const std::int32_t end = fields.Angle();
    arc.SetCenter(centre);
    arc.SetXRadius(rx);
    arc.SetYRadius(ry);
    arc.SetStartAngle(start);
    arc.SetEndAngle(end);
    return add(arc, toPart, toSheet);
  }
  if (Keyword("Ellipse", position)) {
    TFields fields(Line, position);
    schematic::TElliptical ellipse;
    TPoint centre{fields.Coord(), 0};
    centre.Y = fields.Coord();
    ellipse.SetCenter(centre);
    ellipse.SetXRadius(fields.Coord());
    ellipse.SetYRadius(fields.Coord());
    ellipse.SetLineWidth(static_cast<std::uint8_t>(fields.Int()));
    ellipse.SetBorderColor(static_cast<platform::TColor>(fields.Int()));
    ellipse.SetFillColor(static_cast<platform::TColor>(fields.Int()));
    ellipse.SetDrawSolid(fields.Switch());
    return add(ellipse, toPart, toSheet);
  }
  if (Keyword("Label", position)) {
    TFields fields(Line, position);
    schematic::TText text;
    TPoint at{fields.Coord(), 0};
    at.Y = fields.Coord();
    const std::int32_t orientation = fields.Int();
    text.SetColor(static_cast<platform::TColor>(fields.Int()));
    const std::int32_t font = fields.Int();
    fields.Skip();
    text.SetText(fields.Quoted());
    text.SetLocation(at);
    // The same font gives different sizes in the two places: a font of 10 becomes 660000 on a
    // sheet and 700000 in a part.
    if (sheet) ApplyFont(text, font, 0, true);
    else ApplyFont(text, font, -300000, false);
    text.SetOrientation(ShapeOrientation(orientation));
    return add(text, toPart, toSheet);
  }
  // Inside a part this line is not taken, and the method ends with false.
  if (sheet && Keyword("Pie", position)) {
    TFields fields(Line, position);
    schematic::TPieChart pie;
    TPoint centre{fields.Coord(), 0};
    centre.Y = fields.Coord();
    const std::int32_t radius = fields.Coord();
    pie.SetLineWidth(static_cast<std::uint8_t>(fields.Int()));
    const std::int32_t start = fields.Angle();
    const std::int32_t end = fields.Angle();
    pie.SetBorderColor(static_cast<platform::TColor>(fields.Int()));
    pie.SetFillColor(static_cast<platform::TColor>(fields.Int()));
    pie.SetDrawSolid(fields.Switch());
    pie.SetCenter(centre);
    pie.SetRadius(radius);
    pie.SetStartAngle(start);
    pie.SetEndAngle(end);
    return add(pie, toPart, toSheet);
  }
  if (sheet && Keyword("RoundRectangle", position)) {
    TFields fields(Line, position);
    schematic::TRoundRectangle rectangle;
    TPoint a{fields.Coord(), 0};
    a.Y = fields.Coord();
    TPoint b{fields.Coord(), 0};
    b.Y = fields.Coord();
    rectangle.SetLocation(a);
    rectangle.SetCorner(b);
    rectangle.SetXRadius(fields.Coord());
    rectangle.SetYRadius(fields.Coord());
    rectangle.SetLineWidth(static_cast<std::uint8_t>(fields.Int()));
    rectangle.SetBorderColor(static_cast<platform::TColor>(fields.Int()));
    rectangle.SetFillColor(static_cast<platform::TColor>(fields.Int()));
    fields.Skip();
    rectangle.SetDrawSolid(fields.Switch());
    return add(rectangle, toPart, toSheet);
  }
  return false;
}

void TReadAsciiStream::GridHandler() {
  if (Line.empty()) return;
  std::size_t position = 0;
  // These settings are recognised by the keyword alone, with no open section needed, but a line
  // that an earlier handler has cleared does not get here.
  if (Keyword("Future", position)) {
    TFields fields(Line, position);
    schematic::TGridGroup& grid = *Database->GetOption()->GetGridGroup();
    grid.SetElectricalEnabled(fields.Switch());
    grid.SetElectricalGridRange(fields.Coord());
    Database->GetOption()->SetStandardStyle(static_cast<std::uint8_t>(fields.Int()));
    Line.clear();
  } else if (platform::SameText(FirstWord(), "EndFuture")) {
    Line.clear();
  }
}

void TReadAsciiStream::SheetHandler() {
  if (Line.empty()) return;
  // LineIs compares the whole line, so the two trailing spaces are part of what has to match.
  if (LineIs("EndSheet  ")) SheetOpen = OptionsPending = false;
  if (SheetOpen) {
    // The line right after "Sheet" has no keyword; it is known as the options line by its place,
    // so it must be taken before the keyword tests.
    if (OptionsPending) {
      ReadSheetOptions();
      OptionsPending = false;
      Line.clear();
      return;
    }
    const std::string first = FirstWord();
    if (platform::SameText(first, "EndTemplate")) {
      TemplateOpen = false;
      Line.clear();
    } else if (platform::SameText(first, "Template")) {
      TemplateOpen = true;
      Line.clear();
    }
    // Lines between "Template" and "EndTemplate" are ignored and not drawn on the sheet.
    if (TemplateOpen || Line.empty()) return;
    // Each step runs just if the one before left the line uncleared. PlacedPartGroup comes first
    // because it has to see "SheetFileName" to close the part's attributes, and it leaves that
    // line for SheetSymbolGroup.
    PlacedPartGroup();
    if (!Line.empty()) ReadWiringLine();
    if (!Line.empty()) SheetSymbolGroup();
    if (!Line.empty()) {
      std::size_t position = 0;
      if (Keyword("NoERC", position)) {
        TFields fields(Line, position);
        schematic::TNoERC mark;
        TPoint at{fields.Coord(), 0};
        at.Y = fields.Coord();
        mark.SetLocation(at);
        mark.SetColor(static_cast<platform::TColor>(fields.Int()));
        // One above the last id, so ids rise in file order; the other sheet objects numbered here
        // follow the same rule.
        mark.SetId(Database->GetLastNoERCId() + 1);
        Database->AddNoERC(&mark);
      } else {
        ReadGraphicLine(nullptr, true);
      }
    }
    return;
  }
  if (LineIs("Sheet")) {
    SheetOpen = true;
    OptionsPending = true;
  }
}

void TReadAsciiStream::ReadSheetOptions() {
  const std::size_t first = Line.find_first_not_of(' ');
  TFields fields(Line, first == std::string::npos ? Line.size() : first);
  schematic::TToldanOption& option = *Database->GetOption();
  schematic::TGridGroup& grid = *option.GetGridGroup();
  std::vector<std::string_view> words;
  // The words are views into Line, which therefore must not change until the settings are applied;
  // SheetHandler clears it afterwards. Word 1 is read but not used.
  for (int i = 0; i < 14; ++i) words.push_back(fields.Next());
  // Unlike TFields::Int, a word that is not a number leaves the setting at its present value
  // instead of making it 0.
  auto integer = [&](int index, auto apply) {
    std::int32_t value = 0;
    if (platform::TryStrToInt(words[index], value)) apply(value);
  };
  auto coord = [&](int index, auto apply) {
    platform::Extended value = 0;
    if (platform::TryStrToFloat(words[index], value)) apply(WrapAsciiValue(platform::Round(value * 100000)));
  };
  auto flag = [&](int index, auto apply) {
    // An empty word changes nothing and any word but "0" switches on, whereas Switch accepts just
    // "1".
    if (!words[index].empty()) apply(static_cast<std::uint8_t>(words[index] == "0" ? 0 : 1));
  };
  integer(0, [&](std::int32_t v) { option.SetTitleStyle(static_cast<std::uint8_t>(v)); });
  integer(2, [&](std::int32_t v) { option.SetOrientation(static_cast<std::uint8_t>(v)); });
  flag(3, [&](std::uint8_t v) { option.SetShowBorder(v); });
  flag(4, [&](std::uint8_t v) { option.SetTitleBlock(v); });
  integer(5, [&](std::int32_t v) { option.SetBorderColor(static_cast<platform::TColor>(v)); });
  integer(6, [&](std::int32_t v) { option.SetSheetColor(static_cast<platform::TColor>(v)); });
  flag(7, [&](std::uint8_t v) { grid.SetSnapEnabled(v); });
  coord(8, [&](std::int32_t v) { grid.SetSnapGrid(v); });
  flag(9, [&](std::uint8_t v) { grid.SetVisibleEnabled(v); });
  coord(10, [&](std::int32_t v) { grid.SetVisibleGrid(v); });
  coord(11, [&](std::int32_t v) { option.SetCustomWidth(v); });
  coord(12, [&](std::int32_t v) { option.SetCustomHeight(v); });
  flag(13, [&](std::uint8_t v) { option.SetUseCustomStyle(v); });
}

void TReadAsciiStream::PlacedPartGroup() {
  // The line opens the texts of a sheet symbol, so from here on attribute lines no longer belong
  // to a placed part. It is not cleared, since SheetSymbolGroup still needs it.
  if (platform::SameText(FirstWord(), "SheetFileName")) AttributesOpen = false;
  std::size_t position = 0;
  if (AttributesOpen) {
    if (Keyword("Designator", position) || Keyword("PartType", position)) {
      TFields fields(Line, position);
      ReadPlacedText(fields, platform::SameText(FirstWord(), "Designator"));
      Line.clear();
      return;
    }
    // Taken out of Line without being stored.
    if (Keyword("PartDescription", position)) {
      Line.clear();
      return;
    }
  }
  // Starts a new placed part whether or not the attributes of the one before are still open.
  if (Keyword("Part", position)) {
    TFields fields(Line, position);
    PlacePart(fields);
  }
}

void TReadAsciiStream::PlacePart(TFields& fields) {
  AttributesOpen = true;
  TPoint at{fields.Coord(), 0};
  at.Y = fields.Coord();
  fields.Skip();
  const bool mirrored = fields.Switch();
  const std::int32_t orientation = fields.Int();
  fields.Skip();
  const std::int32_t currentPart = fields.Int();
  const std::int32_t libraryId = fields.Int();
  fields.Skip(2);
  // Read just to move past the first quoted text; the footprint is the second.
  fields.Quoted();
  const std::string footprint = fields.Quoted();
  const schematic::TSchComponent* source = nullptr;
  // Compares with the ids given in ReadLibraryLine, which start at 0 and are unique within
  // Library.
  for (const auto& candidate : Library)
    if (candidate->GetId() == libraryId) source = candidate.get();
  // A part of a library component that was never read places nothing.
  if (source == nullptr) return;
  Database->AddComponent(source);
  // The component just added is the last one, so it is fetched back by the highest index and
  // changed there.
  schematic::TSchComponent& copy = *Database->GetComponent(Database->GetComponentCount() - 1);
  copy.SetLocation(at);
  copy.SetCurrentPart(currentPart);
  // The names are copied out first because the list is cleared and rebuilt with the line's
  // footprint in front.
  std::vector<std::string> names;
  for (std::int32_t i = 1; i <= copy.GetFootprintCount(); ++i) names.push_back(copy.GetFootprint(i));
  const auto named = std::find_if(names.begin(), names.end(),
                                  [&](const std::string& name) { return platform::SameText(name, footprint); });
  // Moves the matching name to the front and keeps the order of the others: A, B, C with B chosen
  // becomes B, A, C.
  if (named != names.end()) std::rotate(names.begin(), named, named + 1);
  copy.ClearFootprints();
  std::vector<std::string> added;
  // The lambda returns its list by value and the loop keeps it alive to the end. The chosen
  // footprint is put before the names, so it usually appears twice (B, B, A, C), and the test
  // below drops the repeat.
  for (const std::string& name : [&] {
         std::vector<std::string> all{footprint};
         all.insert(all.end(), names.begin(), names.end());
         return all;
       }()) {
    const bool seen = std::any_of(added.begin(), added.end(),
                                  [&](const std::string& other) { return platform::SameText(other, name); });
    if (seen) continue;
    copy.AddFootprint(name, copy.GetLibrary());
    added.push_back(name);
  }
  // One quarter turn about the location for each step: code 2 turns twice, making 180 degrees.
  // Codes outside 1 to 3 do not turn.
  for (std::int32_t k = 0; k < orientation && orientation >= 1 && orientation <= 3; ++k) copy.Rotate(at, 90, 0);
  // The flip follows the turns; a turn and a flip do not give the same result in the other order.
  if (mirrored) {
    copy.SetMirrored(1);
    copy.Flip(copy.GetLocation(), 0, 0);
  }
}

void TReadAsciiStream::ReadPlacedText(TFields& fields, bool designator) {
  const std::int32_t count = Database->GetComponentCount();
  // Before any placed part there is no text to set.
  if (count <= 0) return;
  schematic::TSchComponent& component = *Database->GetComponent(count - 1);
  // Both kinds of line have the same fields, and the text of a "PartType" line becomes the
  // component's comment.
  schematic::TText& text = designator ? component.GetDesignatorText() : component.GetCommentText();
  TPoint at{fields.Coord(), 0};
  at.Y = fields.Coord();
  const std::int32_t orientation = fields.Int();
  const auto colour = static_cast<platform::TColor>(fields.Int());
  const std::int32_t font = fields.Int();
  fields.Skip();
  const bool hidden = fields.Switch();
  text.SetLocation(at);
  text.SetText(fields.Quoted());
  text.SetColor(colour);
  // The file tells whether the text is hidden, the model whether it is visible, so the switch is
  // inverted.
  text.SetVisible(hidden ? 0 : 1);
  text.SetOrientation(TextOrientation(orientation));
  ApplyFont(text, font, 0, true);
}

// True when the line was one of the wiring kinds, even if nothing was added. The caller does not
// use the result but looks at whether Line is empty.
bool TReadAsciiStream::ReadWiringLine() {
  std::size_t position = 0;
  if (Keyword("Wire", position) || Keyword("Bus", position)) {
    const bool bus = platform::SameText(FirstWord(), "Bus");
    TFields fields(Line, position);
    const auto width = static_cast<std::uint8_t>(fields.Int());
    const auto colour = static_cast<platform::TColor>(fields.Int());
    const bool selected = fields.Switch();
    const std::int32_t count = fields.Int();
    Line.clear();
    // The same bound as for polylines: a count above the line's length drops the line before the
    // points are read.
    if (count < 0 || static_cast<std::size_t>(count) > fields.Length()) return true;
    std::vector<TPoint> points;
    for (std::int32_t k = 0; k < count; ++k) {
      TPoint point{fields.Coord(), 0};
      point.Y = fields.Coord();
      points.push_back(point);
    }
    // Serves both wires and buses. The second argument is there just for its type, from which the
    // segments are made. Neighbouring points share an end: 4 points give 3 segments.
    auto fill = [&](auto& line, auto segmentType) {
      line.SetWidth(width);
      line.SetColor(colour);
      for (std::size_t k = 1; k < points.size(); ++k) {
        decltype(segmentType) segment;
        segment.SetStartPoint(points[k - 1]);
        segment.SetEndPoint(points[k]);
        line.AppendSegmentCopy(&segment);
      }
    };
    if (bus) {
      // A bus with a single point is still added, without segments, while a wire needs two points.
      if (points.empty()) return true;
      schematic::TBus line;
      fill(line, schematic::TBusSeg());
      line.SetId(Database->GetLastBusId() + 1);
      Database->AddBus(&line);
    } else {
      if (points.size() < 2) return true;
      schematic::TWire line;
      fill(line, schematic::TWireSeg());
      line.SetSelected(selected);
      line.SetId(Database->GetLastWireId() + 1);
      Database->AddWire(&line);
    }
    return true;
  }
  if (Keyword("BusEntry", position)) {
    TFields fields(Line, position);
    schematic::TBusEntry entry;
    TPoint a{fields.Coord(), 0};
    a.Y = fields.Coord();
    TPoint b{fields.Coord(), 0};
    b.Y = fields.Coord();
    entry.SetStartPoint(a);
    entry.SetEndPoint(b);
    entry.SetLineWidth(static_cast<std::uint8_t>(fields.Int()));
    entry.SetColor(static_cast<platform::TColor>(fields.Int()));
    entry.SetId(Database->GetLastBusEntryId() + 1);
    Database->AddBusEntry(&entry);
    Line.clear();
    return true;
  }
  if (Keyword("Junction", position)) {
    TFields fields(Line, position);
    schematic::TJunction junction;
    TPoint at{fields.Coord(), 0};
    at.Y = fields.Coord();
    junction.SetLocation(at);
    junction.SetSizeIndex(static_cast<std::uint8_t>(fields.Int()));
    junction.SetColor(static_cast<platform::TColor>(fields.Int()));
    junction.SetId(Database->GetLastJunctionId() + 1);
    Database->AddJunction(&junction);
    Line.clear();
    return true;
  }
  if (Keyword("PowerObject", position)) {
    TFields fields(Line, position);
    schematic::TPowerPort port;
    const auto style = static_cast<std::uint8_t>(fields.Int());
    TPoint at{fields.Coord(), 0};
    at.Y = fields.Coord();
    const std::int32_t orientation = fields.Int();
    port.SetLocation(at);
    port.SetColor(static_cast<platform::TColor>(fields.Int()));
    fields.Skip();
    schematic::TText& name = port.GetNameText();
    name.SetText(fields.Quoted());
    // The size is lowered from the port's own default and not taken from the font table.
    name.SetSize(name.GetSize() - 300000);
    port.SetOrientation(ShapeOrientation(orientation));
    port.SetStyle(style);
    port.SetId(Database->GetLastPowerPortId() + 1);
    Database->AddPowerPort(&port);
    Line.clear();
    return true;
  }
  if (Keyword("NetLabel", position)) {
    TFields fields(Line, position);
    schematic::TNetLabel label;
    TPoint at{fields.Coord(), 0};
    at.Y = fields.Coord();
    const std::int32_t orientation = fields.Int();
    label.SetLocation(at);
    label.SetColor(static_cast<platform::TColor>(fields.Int()));
    label.SetOrientation(TextOrientation(orientation));
    const std::int32_t font = fields.Int();
    fields.Skip();
    // The name between the quotes: the rest ends with the closing quote, or with one
    // character after it.
    const std::string_view rest = fields.Rest();
    std::string_view name;
    // With 'CLK' the rest has 5 characters, and 3 from the second on are the name. With one more
    // character after the closing quote it has 6, and the other branch again takes 3. A shorter
    // rest gives an empty name.
    if (rest.size() >= 2 && rest.back() == '\'') name = rest.substr(1, rest.size() - 2);
    else if (rest.size() > 3) name = rest.substr(1, rest.size() - 3);
    label.SetNetName(AsciiText(name));
    if (const schematic::files::TDFont* found = FindFont(font)) {
      // The same reduction as for labels in a part: a font of 10 gives 700000. An unknown font id
      // leaves the label's own font and size.
      label.SetSize(WrapAsciiValue(static_cast<std::int64_t>(found->DFontSize) - 300000));
      platform::CanvasFont canvasFont = label.GetFont();
      canvasFont.Name = found->Font.Name;
      canvasFont.Charset = found->Font.Charset;
      canvasFont.Style = found->Font.Style;
      label.SetFont(canvasFont);
    }
    label.SetId(Database->GetLastNetLabelId() + 1);
    Database->AddNetLabel(&label);
    Line.clear();
    return true;
  }
  if (Keyword("Port", position)) {
    TFields fields(Line, position);
    schematic::TPort port;
    const std::int32_t style = fields.Int();
    std::int32_t type = fields.Int();
    std::int32_t alignment = fields.Int();
    const std::int32_t length = fields.Coord();
    TPoint at{fields.Coord(), 0};
    at.Y = fields.Coord();
    port.SetBorderColor(static_cast<platform::TColor>(fields.Int()));
    port.SetFillColor(static_cast<platform::TColor>(fields.Int()));
    fields.Skip(2);
    port.GetNameText().SetText(fields.Quoted());
    std::int32_t rotation = 0;
    // Derives the type from the style, so for styles 1 to 7 the type read is replaced. Styles 1
    // and 2 give types 2 and 1. Styles 4 to 7 are the upright ones: style 6 gives type 2 and a
    // rotation of 90. The style itself is stored as read.
    switch (style) {
      case 0: if (type >= 1 && type <= 3) type = 0; break;
      case 1: type = 2; break;
      case 2: type = 1; break;
      case 3: type = 3; break;
      case 4:
      case 5:
      case 6:
      case 7:
        type = style - 4;
        rotation = 90;
        // Swaps alignments 1 and 2 for the upright styles and leaves 0 as it is.
        if (alignment > 0) alignment = 3 - alignment;
        break;
      default: break;
    }
    port.SetStyle(static_cast<std::uint8_t>(style));
    port.SetIOType(static_cast<std::uint8_t>(type));
    port.SetOrientation(rotation);
    port.SetAlignment(static_cast<std::uint8_t>(alignment));
    port.SetLength(length);
    port.SetLocation(at);
    port.SetId(Database->GetLastPortId() + 1);
    Database->AddPort(&port);
    Line.clear();
    return true;
  }
  return false;
}

void TReadAsciiStream::SheetSymbolGroup() {
  // Closes the block, so that later name and net lines are not taken as belonging to the symbol.
  if (platform::SameText(FirstWord(), "EndSheetSymbol")) SymbolBlockOpen = false;
  std::size_t position = 0;
  if (SymbolBlockOpen) {
    // The lines of this group are not cleared; the tests that follow in SheetHandler do not match
    // their keywords, so they end there.
    if (Keyword("SheetFileName", position) || Keyword("SheetName", position)) {
      TFields fields(Line, position);
      ReadSheetSymbolText(fields, platform::SameText(FirstWord(), "SheetFileName"));
    } else if (Keyword("SheetNet", position)) {
      TFields fields(Line, position);
      ReadSheetNet(fields);
    }
  }
  if (Keyword("SheetSymbol", position)) {
    TFields fields(Line, position);
    // Opens the block; the name and net lines that follow apply to the symbol added here, as the
    // last one in the database.
    SymbolBlockOpen = true;
    ReadSheetSymbolLine(fields);
  }
}

void TReadAsciiStream::ReadSheetSymbolLine(TFields& fields) {
  schematic::TSheetSymbol symbol;
  TPoint at{fields.Coord(), 0};
  at.Y = fields.Coord();
  const std::int32_t width = fields.Coord();
  const std::int32_t height = fields.Coord();
  symbol.SetLineWidth(static_cast<std::uint8_t>(fields.Int()));
  symbol.SetBorderColor(static_cast<platform::TColor>(fields.Int()));
  symbol.SetFillColor(static_cast<platform::TColor>(fields.Int()));
  fields.Skip();
  symbol.SetDrawSolid(fields.Switch());
  symbol.SetLocation(at);
  symbol.SetWidth(width);
  symbol.SetHeight(height);
  // The location is the top left corner and Y grows upward, so the height is subtracted: at (100,
  // 500) with width 200 and height 150 the corner is (300, 350).
  symbol.SetBottomRight({WrapAsciiValue(static_cast<std::int64_t>(at.X) + width), WrapAsciiValue(static_cast<std::int64_t>(at.Y) - height)});
  symbol.SetId(Database->GetLastSheetSymbolId() + 1);
  Database->AddSheetSymbol(&symbol);
}

void TReadAsciiStream::ReadSheetSymbolText(TFields& fields, bool fileName) {
  const std::int32_t count = Database->GetSheetSymbolCount();
  // Without a symbol there is no text to set.
  if (count <= 0) return;
  schematic::TSheetSymbol& symbol = *Database->GetSheetSymbol(count - 1);
  schematic::TText& text = fileName ? symbol.GetFileNameText() : symbol.GetDesignatorText();
  TPoint at{fields.Coord(), 0};
  at.Y = fields.Coord();
  const std::int32_t orientation = fields.Int();
  const auto colour = static_cast<platform::TColor>(fields.Int());
  const std::int32_t font = fields.Int();
  fields.Skip(2);
  text.SetLocation(at);
  text.SetText(fields.Quoted());
  text.SetColor(colour);
  text.SetOrientation(TextOrientation(orientation));
  // Uses the font's size unchanged, so a font of 10 gives 1000000 here, unlike the texts of placed
  // parts.
  ApplyFont(text, font, 0, false);
}

void TReadAsciiStream::ReadSheetNet(TFields& fields) {
  const std::int32_t count = Database->GetSheetSymbolCount();
  // A sheet net before any sheet symbol has no symbol to sit on.
  if (count <= 0) return;
  schematic::TSheetSymbol& symbol = *Database->GetSheetSymbol(count - 1);
  const std::int32_t candidate = fields.Int();
  const std::int32_t type = fields.Int();
  const std::int32_t side = fields.Int();
  // Kept in 64 bits for the sums below, though the value itself is already held to the 32-bit
  // range.
  const std::int64_t p = EntryPosition(fields.Real());
  schematic::TSheetEntry entry;
  entry.SetBorderColor(static_cast<platform::TColor>(fields.Int()));
  entry.SetFillColor(static_cast<platform::TColor>(fields.Int()));
  const auto textColour = static_cast<platform::TColor>(fields.Int());
  fields.Skip();
  const std::string name = fields.Quoted();
  const TPoint corner = symbol.GetLocation();
  const std::int64_t x = corner.X, y = corner.Y, w = symbol.GetWidth(), h = symbol.GetHeight();
  TPoint at{0, 0};
  // Sides 0 to 3 are left, right, top and bottom. The distance runs down from the top on the first
  // two and rightwards from the left on the others. With the corner at (100, 500), width 200, side
  // 1 and distance 3, the entry lies at (30000000, 47000000). Sums with the distance are clamped,
  // the others wrapped. Another side leaves the entry at (0, 0).
  switch (side) {
    case 0: at = {WrapAsciiValue(x), platform::ClampToInt32(y - p)}; break;
    case 1: at = {WrapAsciiValue(x + w), platform::ClampToInt32(y - p)}; break;
    case 2: at = {platform::ClampToInt32(x + p), WrapAsciiValue(y)}; break;
    case 3: at = {platform::ClampToInt32(x + p), WrapAsciiValue(y - h)}; break;
    default: break;
  }
  // The first field stands unless the second is a type from 0 to 3 and the side is known. On the
  // left and top the type is used as read; on the right and bottom 1 and 2 change places, so type
  // 1 on side 1 is stored as 2.
  std::int32_t ioType = candidate;
  if ((side == 0 || side == 2) && type >= 0 && type <= 3) ioType = type;
  if ((side == 1 || side == 3) && type >= 0 && type <= 3) ioType = type == 1 ? 2 : type == 2 ? 1 : type;
  entry.SetLocation(at);
  entry.SetIOType(static_cast<std::uint8_t>(ioType));
  // The narrowing loses nothing, because EntryPosition has already limited the value.
  entry.SetPosition(static_cast<std::int32_t>(p));
  entry.SetSide(static_cast<std::uint8_t>(side));
  entry.GetNameText().SetText(name);
  entry.GetNameText().SetColor(textColour);
  entry.SetTextColor(textColour);
  symbol.AddEntryCopy(&entry);
}

}  // namespace intaker
