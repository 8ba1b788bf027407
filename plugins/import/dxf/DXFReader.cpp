/*
 * Reads the HEADER and ENTITIES sections of a DXF file and adds what it finds to a schematic
 * planar system. ReadFile walks the sections, ReadEntities picks a method by entity name, and that
 * method gathers its groups and calls an Add function to build the shape. The entity methods share
 * one convention: they start on their own "0" group and stop on the next, which stays current for
 * the caller. Lengths depend on the header values, so the header has to come first in the file.
 * Shapes are added as they are read, so a later failure leaves the planar system partly filled.
 */
#include "plugins/import/dxf/DXFReader.h"

#include <cmath>

#include "platform/CodePage936.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "plugins/import/dxf/DXFCodes.h"

namespace dxfimport {

namespace {

// Stands for an entity without a colour group. It is looked up like any other number, and palette
// entry 250 is the dark grey 84, 84, 84.
constexpr std::int64_t kNoColour = 250;

// A colour group (62 or 420) replaces the colour number; false for other codes.
bool ReadColour(const TDXF_FileRead& file, std::int64_t& colour) {
  // When an entity has both groups, the one that comes later in the file wins.
  if (!file.IsCode("62") && !file.IsCode("420")) return false;
  colour = file.IntegerValue();
  return true;
}

platform::TColor Colour(std::int64_t number) { return TDXF_Codes::IndexToColor(number); }

}  // namespace

TDXF_Reader::TDXF_Reader(const std::string& fileName, TDXFProgress* progress)
    : File(std::make_unique<TDXF_FileRead>(fileName, progress, 10)) {}

TDXF_Reader::~TDXF_Reader() = default;

void TDXF_Reader::RequireMore() const {
  if (File->AtEnd()) throw TDXFImportError(std::string(messages::kTruncated));
}

std::int32_t TDXF_Reader::ConvertValue(std::int32_t kind, platform::Extended value) const {
  // Kinds 0 and 4 are lengths and give the same result, 1 is an angle in degrees and 2 an angle in
  // radians. Other kinds give 0.
  switch (kind) {
    case 0:
    case 4: {
      std::int32_t result = 0;
      // The sheet has no reduced scale: a drawing too large for it is refused.
      if (!FitInt32(ScaleLength(value, Header, false), result))
        throw TDXFImportError(std::string(messages::kTooLarge));
      return result;
    }
    case 1: return DegreesValue(value);
    case 2: return RadiansValue(value);
    default: return 0;
  }
}

std::uint8_t TDXF_Reader::WidthIndex(std::int32_t width) {
  // The bounds are inclusive and in 1/10000 mil: 39000, or 3.9 mil, is still class 0, 39001 is
  // class 1 and 295000 is class 2.
  if (width <= 39000) return 0;
  if (width <= 118000) return 1;
  if (width <= 295000) return 2;
  if (width <= 400000) return 3;
  return 0;
}

std::int32_t TDXF_Reader::AxisAngle(std::int32_t dx, std::int32_t dy) const {
  // A zero vector has no direction, and going on would divide by a zero length.
  if (dx == 0 && dy == 0) return 0;
  const platform::Extended length =
      std::sqrt(static_cast<platform::Extended>(dx) * dx + static_cast<platform::Extended>(dy) * dy);
  // Theta is the angle to the horizontal axis, 0 to 900000, whatever the signs; the tests below
  // place it in its quadrant. For (-3, 4) theta is 531301 and the result 1800000 - 531301 =
  // 1268699. Straight down passes the first three tests and gives 3600000 - 900000 = 2700000.
  const std::int32_t theta = ConvertValue(2, std::asin(std::fabs(static_cast<platform::Extended>(dy)) / length));
  if (dx > 0 && dy >= 0) return theta;
  if (dx <= 0 && dy > 0) return 1800000 - theta;
  if (dx < 0 && dy <= 0) return 1800000 + theta;
  return 3600000 - theta;
}

bool TDXF_Reader::ReadFile(schematic::TBaseSchPlanarSystem& planar) {
  // The planar system is borrowed: the Add functions write through this pointer, so the caller's
  // object must outlive the read.
  Planar = &planar;
  for (;;) {
    File->ReadPair();
    if (File->Is("2", "HEADER")) {
      if (!ReadDXFHeader(*File, Header)) {
        // This is the second box the user sees, after the one ReadDXFHeader showed for the
        // version.
        platform::ShowMessageBox(kHeaderRefused, {}, platform::MsgIcon::None, platform::MsgButtons::OK);
        // Closes the file. The successful return does the same, so a reader object serves for one
        // ReadFile call.
        File.reset();
        return false;
      }
    } else if (File->Is("2", "ENTITIES")) {
      ReadEntities();
    }
    // There are two ways to get here: the group reader ran out of file, or an "EOF" group was read
    // with more text behind it. In the second case AtEnd is still false and the drawing is
    // accepted.
    if (File->Is("0", "EOF")) {
      // A drawing cut anywhere, also in a section not read, is refused whole.
      if (File->AtEnd() && !File->CleanEnd()) throw TDXFImportError(std::string(messages::kTruncated));
      File.reset();
      return true;
    }
  }
}

void TDXF_Reader::ReadEntities() {
  while (!File->Is("0", "ENDSEC")) {
    // At the end of the file ReadPair gives "0"/"EOF" for ever, which is no known entity and no
    // ENDSEC. Without this check the loop would not end.
    RequireMore();
    if (!File->IsCode("0")) {
      File->ReadPair();
      continue;
    }
    const std::string kind = File->GetValue();
    // The entity methods have already moved on to the next "0" group, so nothing is read after
    // them; another ReadPair here would skip an entity's start. Unknown entities take the last
    // branch, and the code test above then passes over their remaining groups.
    if (platform::SameText(kind, "LINE")) ReadLine();
    else if (platform::SameText(kind, "CIRCLE")) ReadCircle();
    else if (platform::SameText(kind, "ARC")) ReadArc();
    else if (platform::SameText(kind, "LWPOLYLINE")) ReadLwPolyline();
    else if (platform::SameText(kind, "POLYLINE")) ReadPolyline();
    else if (platform::SameText(kind, "ELLIPSE")) ReadEllipse();
    else if (platform::SameText(kind, "TEXT")) ReadText();
    else File->ReadPair();
  }
}

void TDXF_Reader::ReadLine() {
  std::int64_t colour = kNoColour;
  TPoint start{0, 0}, end{0, 0};
  // The loop also ends when the file does, because the group reader then supplies a "0" group. The
  // groups may come in any order, and a coordinate that is missing stays 0.
  for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
    const std::string code = File->GetCode();
    if (code == "10") start.X = Length();
    else if (code == "20") start.Y = Length();
    else if (code == "11") end.X = Length();
    else if (code == "21") end.Y = Length();
    else ReadColour(*File, colour);
  }
  AddLine(start, end, Colour(colour), 0);
}

void TDXF_Reader::ReadCircle() {
  std::int64_t colour = kNoColour;
  TPoint centre{0, 0};
  std::int32_t radius = 0;
  for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
    const std::string code = File->GetCode();
    if (code == "10") centre.X = Length();
    else if (code == "20") centre.Y = Length();
    else if (code == "40") radius = Length();
    else ReadColour(*File, colour);
  }
  // The sheet receives a circle as an arc over the full turn, 0 to 3600000.
  AddArc(centre, radius, 0, 3600000, Colour(colour), 0);
}

void TDXF_Reader::ReadArc() {
  std::int64_t colour = kNoColour;
  TPoint centre{0, 0};
  std::int32_t radius = 0, start = 0, end = 0;
  for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
    const std::string code = File->GetCode();
    if (code == "10") centre.X = Length();
    else if (code == "20") centre.Y = Length();
    else if (code == "40") radius = Length();
    else if (code == "50") start = ConvertValue(1, File->NumberValue());
    else if (code == "51") end = ConvertValue(1, File->NumberValue());
    else ReadColour(*File, colour);
  }
  // DXF arcs run counter-clockwise from group 50 to group 51. Both angles are in degrees and are
  // passed on without being brought into one turn.
  AddArc(centre, radius, start, end, Colour(colour), 0);
}

void TDXF_Reader::ReadLwPolyline() {
  std::int64_t colour = kNoColour;
  std::int32_t width = 0;
  bool vertexPart = false, closed = false, bulged = false;
  std::vector<TDXFVertex> vertices;
  // Passed as a function so that the value is converted only for codes "10" and "20"; other groups
  // may hold text that is no number.
  const auto length = [this] { return Length(); };
  for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
    const std::string code = File->GetCode();
    // Tested before the vertexPart check, because the colour normally stands ahead of the "90"
    // group and would be skipped there.
    if (ReadColour(*File, colour)) continue;
    if (code == "90") {
      vertexPart = true;  // the count is not trusted: vertices are counted as read
    } else if (!vertexPart) {
      continue;
    } else if (code == "70") {
      closed = File->IntegerValue() == 1;
    } else if (code == "40" || code == "43") {
      // One width serves the whole polyline, so the last "40" or "43" group read decides it.
      width = Length();
    } else {
      ReadVertexGroup(*File, code, length, vertices, bulged);
    }
  }
  BuildPolyline(vertices, closed, bulged, colour, width);
}

void TDXF_Reader::ReadPolyline() {
  std::int32_t width = 0;
  bool closed = false, bulged = false;
  std::vector<TDXFVertex> vertices;
  const auto length = [this] { return Length(); };
  // Reads the groups of the POLYLINE record itself. Its "10" and "20" groups are passed over,
  // since the vertices come from the VERTEX records that follow.
  for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
    const std::string code = File->GetCode();
    if (code == "70") closed = File->IntegerValue() == 1;
    else if (code == "40" || code == "43") width = Length();
  }
  // The inner loop stops on the next "0" group, which is either another VERTEX or the end of the
  // list. A closing SEQEND stays current, and ReadEntities skips it as an unknown entity.
  while (File->Is("0", "VERTEX")) {
    for (File->ReadPair(); !File->IsCode("0"); File->ReadPair())
      ReadVertexGroup(*File, File->GetCode(), length, vertices, bulged);
  }
  BuildPolyline(vertices, closed, bulged, kNoColour, width);
}

void TDXF_Reader::BuildPolyline(const std::vector<TDXFVertex>& vertices, bool closed, bool bulged,
                                std::int64_t colourNumber, std::int32_t width) {
  // Every piece carries the colour and the width class; the two-vertex full circle
  // is always an arc; a closed figure of four vertices is a rectangle from the
  // first vertex to the third.
  class TSheetPieces : public TPolylinePieces {
   public:
    TSheetPieces(TDXF_Reader& reader, platform::TColor colour, std::uint8_t width)
        : Reader(reader), Colour(colour), Width(width) {}
    void Line(const TPoint& from, const TPoint& to) override { Reader.AddLine(from, to, Colour, Width); }
    void Arc(const TBulgeArc& arc) override {
      Reader.AddArc(arc.Centre, arc.Radius, arc.Start, arc.End, Colour, Width);
    }
    void FullCircle(const TPoint& centre, std::int32_t radius) override {
      Reader.AddArc(centre, radius, 0, 3600000, Colour, Width);
    }
    void ClosedFigure(const std::vector<TDXFVertex>& vertices) override {
      if (vertices.size() == 4) {
        Reader.AddRectangle(vertices[0].Point, vertices[2].Point, Colour, Width);
        return;
      }
      std::vector<TPoint> points;
      points.reserve(vertices.size());
      // Bulges can be dropped here: a closed figure comes only from a polyline without any "42"
      // group, so they are all still 0.
      for (const TDXFVertex& vertex : vertices) points.push_back(vertex.Point);
      Reader.AddPolygon(points, Colour, Width);
    }

   private:
    TDXF_Reader& Reader;
    platform::TColor Colour;
    std::uint8_t Width;
  } pieces(*this, Colour(colourNumber), WidthIndex(width));
  // The qualified name is needed, because the member function of the same name hides the shared
  // one inside this class.
  dxfimport::BuildPolyline(vertices, closed, bulged, pieces);
}

void TDXF_Reader::ReadEllipse() {
  std::int64_t colour = kNoColour;
  TPoint centre{0, 0};
  std::int32_t a = 0, b = 0, start = 0, end = 0;
  platform::Extended ratio = 1.0;
  for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
    const std::string code = File->GetCode();
    if (code == "10") centre.X = Length();
    else if (code == "20") centre.Y = Length();
    else if (code == "11") a = Length();
    else if (code == "21") b = Length();
    else if (code == "40") ratio = File->NumberValue();
    else if (code == "41") start = ConvertValue(2, File->NumberValue());
    else if (code == "42") end = ConvertValue(2, File->NumberValue());
    else ReadColour(*File, colour);
  }
  // Groups 11 and 21 give the end of the major axis relative to the centre, so their length is the
  // major radius. Group 40 is the ratio of the minor axis to it.
  const platform::Extended length =
      std::sqrt(static_cast<platform::Extended>(a) * a + static_cast<platform::Extended>(b) * b);
  const auto major = static_cast<std::int32_t>(platform::Round(length));
  const auto minor = static_cast<std::int32_t>(platform::Round(major * ratio));
  std::int32_t xRadius = major, yRadius = minor;
  // The larger radius goes to the axis the vector leans towards. With a = 0, b = 300000 and ratio
  // 0.5, xRadius is 150000 and yRadius 300000; a tie keeps the major radius on x. The values are
  // widened first because the absolute value of the smallest 32-bit integer does not fit 32 bits.
  if (std::abs(static_cast<std::int64_t>(a)) < std::abs(static_cast<std::int64_t>(b))) {
    xRadius = minor;
    yRadius = major;
  }
  // A full ellipse runs from 0 to two pi, which RadiansValue keeps as 3600000; anything else
  // becomes an arc.
  if (start != 0 || end < 3600000) {
    // DXF counts the two angles from the major axis, so its direction is added. With an upright
    // axis, 0 to 1800000 becomes 900000 to 2700000.
    const std::int32_t axis = AxisAngle(a, b);
    AddEllipticalArc(centre, xRadius, yRadius, start + axis, end + axis, Colour(colour));
  } else {
    AddEllipse(centre, xRadius, yRadius, Colour(colour));
  }
}

void TDXF_Reader::ReadText() {
  std::int64_t colour = kNoColour;
  TPoint location{0, 0};
  std::string text;
  std::int32_t size = 25000000, orientation = 0;
  std::uint8_t mirrored = 0;
  // The text is converted from code page 936 to UTF-8 after its outer blanks are trimmed. The
  // orientation is kept in whole degrees, not in 1/10000 degree as for arcs. Group 41 is parsed
  // and its value dropped, so a value that is no number still refuses the drawing. In group 71 the
  // value 2 means mirrored, and other values change nothing.
  for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
    const std::string code = File->GetCode();
    if (code == "10") location.X = Length();
    else if (code == "20") location.Y = Length();
    else if (code == "1") text = platform::Cp936ToUtf8(File->GetValue());
    else if (code == "40") size = ConvertValue(4, File->NumberValue());
    else if (code == "50") orientation = static_cast<std::int32_t>(platform::Round(File->NumberValue()));
    else if (code == "62") colour = File->IntegerValue();
    else if (code == "41") File->NumberValue();
    else if (code == "71") mirrored = File->GetValue() == "2" ? 1 : mirrored;
  }
  AddText(location, text, size, orientation, mirrored, Colour(colour));
}

void TDXF_Reader::AddLine(const TPoint& start, const TPoint& end, platform::TColor colour, std::uint8_t width) {
  // The shape is a local object, so its address holds only during the call that hands it to
  // Planar. The other Add functions work the same way.
  schematic::TLine line;
  line.SetStartPoint(start);
  line.SetEndPoint(end);
  line.SetLineWidth(width);
  line.SetColor(colour);
  line.SetVisible(1);
  line.SetSelected(0);
  Planar->AddLine(&line);
}

void TDXF_Reader::AddArc(const TPoint& centre, std::int32_t radius, std::int32_t start, std::int32_t end,
                         platform::TColor colour, std::uint8_t width) {
  schematic::TArc arc;
  arc.SetCenter(centre);
  arc.SetRadius(radius);
  arc.SetStartAngle(start);
  arc.SetEndAngle(end);
  arc.SetLineWidth(width);
  arc.SetColor(colour);
  arc.SetVisible(1);
  arc.SetSelected(0);
  Planar->AddArc(&arc);
}

void TDXF_Reader::AddPolygon(const std::vector<TPoint>& vertices, platform::TColor colour, std::uint8_t width) {
  schematic::TPolygon polygon;
  // The count is set first, then the vertices go in by index, from 0 to count - 1, in the order of
  // the drawing.
  polygon.SetVertexCount(static_cast<std::int32_t>(vertices.size()));
  for (std::size_t i = 0; i < vertices.size(); ++i) polygon.SetVertex(static_cast<std::int32_t>(i), vertices[i]);
  polygon.SetLineWidth(width);
  polygon.SetBorderColor(colour);
  polygon.SetDrawSolid(0);
  polygon.SetVisible(1);
  polygon.SetSelected(0);
  Planar->AddPolygon(&polygon);
}

void TDXF_Reader::AddRectangle(const TPoint& corner, const TPoint& opposite, platform::TColor colour,
                               std::uint8_t width) {
  schematic::TRectangle rectangle;
  // The two corners are passed on as drawn and not sorted, so the first may lie to the right of
  // the second or above it.
  rectangle.SetLocation(corner);
  rectangle.SetCorner(opposite);
  rectangle.SetLineWidth(width);
  rectangle.SetBorderColor(colour);
  rectangle.SetDrawSolid(0);
  rectangle.SetVisible(1);
  rectangle.SetSelected(0);
  Planar->AddRectangle(&rectangle);
}

void TDXF_Reader::AddText(const TPoint& location, const std::string& text, std::int32_t size,
                          std::int32_t orientation, std::uint8_t mirrored, platform::TColor colour) {
  schematic::TText shape;
  shape.SetLocation(location);
  shape.SetText(text);
  shape.SetSize(size);
  shape.SetOrientation(orientation);
  shape.SetMirror(mirrored);
  shape.SetColor(colour);
  shape.SetVisible(1);
  shape.SetSelected(0);
  Planar->AddText(&shape);
}

void TDXF_Reader::AddEllipse(const TPoint& centre, std::int32_t xRadius, std::int32_t yRadius,
                             platform::TColor colour) {
  schematic::TElliptical ellipse;
  ellipse.SetCenter(centre);
  ellipse.SetXRadius(xRadius);
  ellipse.SetYRadius(yRadius);
  // ReadEllipse gathers no width, so ellipses and elliptical arcs take class 0.
  ellipse.SetLineWidth(0);
  ellipse.SetBorderColor(colour);
  ellipse.SetDrawSolid(0);
  ellipse.SetVisible(1);
  ellipse.SetSelected(0);
  Planar->AddElliptical(&ellipse);
}

void TDXF_Reader::AddEllipticalArc(const TPoint& centre, std::int32_t xRadius, std::int32_t yRadius,
                                   std::int32_t start, std::int32_t end, platform::TColor colour) {
  schematic::TEllipticalArc arc;
  arc.SetCenter(centre);
  arc.SetXRadius(xRadius);
  arc.SetYRadius(yRadius);
  // Both angles already include the direction of the major axis, so they can exceed 3600000.
  arc.SetStartAngle(start);
  arc.SetEndAngle(end);
  arc.SetLineWidth(0);
  arc.SetColor(colour);
  arc.SetVisible(1);
  arc.SetSelected(0);
  Planar->AddEllipticalArc(&arc);
}

}  // namespace dxfimport
