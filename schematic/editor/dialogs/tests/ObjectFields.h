/*
 * Turns a schematic object into one line of "name=value" text, through an overload of Fields() for
 * each kind of object. A test takes the text before and after a dialog and compares the two
 * strings, so an unwanted change shows up along with the wanted one, and a failure prints both
 * states. Closed shapes start with the shared text of CloseFields(), and points are written by the
 * operator below. A field missing from an overload goes unnoticed by the comparison, so a new
 * property needs adding here.
 */
#pragma once
// Every field a property dialog may touch, of each object kind, as one text, so
// that a test compares an object before and after a dialog as a whole.
#include <sstream>
#include <string>

#include "schematic/model/Arc.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Line.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/Text.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {

// Writes a point as "(3,4)". It stands above the Fields() functions because they look it up where
// they are defined.
inline std::ostream& operator<<(std::ostream& out, const TPoint& p) { return out << '(' << p.X << ',' << p.Y << ')'; }

// Includes the font's own colour beside the text colour, so the two can be told apart. The int()
// casts make enumerations and byte-sized values print as numbers, not characters.
inline std::string Fields(const TText& t) {
  std::ostringstream out;
  const auto& f = t.GetFont();
  out << "text=" << t.GetText() << " color=" << t.GetColor() << " size=" << t.GetSize() << " font=" << f.Name << '/'
      << int(f.Style) << '/' << int(f.Pitch) << '/' << int(f.Charset) << '/' << f.Color << " mirror=" << int(t.GetMirror())
      << " just=" << int(t.GetHorizontalJustification()) << ',' << int(t.GetVerticalJustification())
      << " orient=" << t.GetOrientation() << " at=" << t.GetLocation();
  return out.str();
}
// Prints angles and end points, although they describe the same ends, so a change to one that
// leaves the other behind is visible.
inline std::string Fields(const TArc& a) {
  std::ostringstream out;
  out << "center=" << a.GetCenter() << " r=" << a.GetRadius() << " angles=" << a.GetStartAngle() << ',' << a.GetEndAngle()
      << " ends=" << a.GetStartPoint() << a.GetEndPoint() << " color=" << a.GetColor() << " width=" << int(a.GetLineWidth());
  return out.str();
}
inline std::string Fields(const TEllipticalArc& a) {
  std::ostringstream out;
  out << "center=" << a.GetCenter() << " r=" << a.GetXRadius() << ',' << a.GetYRadius() << " angles=" << a.GetStartAngle()
      << ',' << a.GetEndAngle() << " ends=" << a.GetStartPoint() << a.GetEndPoint() << " color=" << a.GetColor()
      << " width=" << int(a.GetLineWidth());
  return out.str();
}
// The border and fill part shared by the closed shapes. It has a name of its own because a call to
// Fields() from within an overload would pick that same overload again.
inline std::string CloseFields(const TCloseShape& s) {
  std::ostringstream out;
  out << "border=" << s.GetBorderColor() << " fill=" << s.GetFillColor() << " solid=" << int(s.GetDrawSolid())
      << " width=" << int(s.GetLineWidth());
  return out.str();
}
inline std::string Fields(const TElliptical& e) {
  std::ostringstream out;
  out << CloseFields(e) << " center=" << e.GetCenter() << " r=" << e.GetXRadius() << ',' << e.GetYRadius()
      << " transparent=" << int(e.GetTransparent());
  return out.str();
}
inline std::string Fields(const TPieChart& p) {
  std::ostringstream out;
  out << CloseFields(p) << " center=" << p.GetCenter() << " r=" << p.GetRadius() << " angles=" << p.GetStartAngle()
      << ',' << p.GetEndAngle() << " ends=" << p.GetStartPoint() << p.GetEndPoint();
  return out.str();
}
inline std::string Fields(const TLine& l) {
  std::ostringstream out;
  out << "from=" << l.GetStartPoint() << " to=" << l.GetEndPoint() << " color=" << l.GetColor()
      << " width=" << int(l.GetLineWidth()) << " style=" << int(l.GetLineStyle());
  return out.str();
}
inline std::string Fields(const TRectangle& r) {
  std::ostringstream out;
  out << CloseFields(r) << " at=" << r.GetLocation() << " corner=" << r.GetCorner()
      << " transparent=" << int(r.GetTransparent());
  return out.str();
}
inline std::string Fields(const TRoundRectangle& r) {
  std::ostringstream out;
  out << CloseFields(r) << " at=" << r.GetLocation() << " corner=" << r.GetCorner() << " r=" << r.GetXRadius() << ','
      << r.GetYRadius();
  return out.str();
}
// Vertices follow one another without a separator, as in "(0,0)(5,0)", so their number and order
// are compared as well as their places.
inline std::string Fields(const TPolygon& p) {
  std::ostringstream out;
  out << CloseFields(p) << " transparent=" << int(p.GetTransparent()) << " vertices=";
  for (std::int32_t i = 0; i < p.GetVertexCount(); ++i) {
    // Fresh and zeroed for each vertex, so no value is carried over from the one before.
    TPoint v{};
    p.GetVertex(i, v);
    out << v;
  }
  return out.str();
}
inline std::string Fields(const TBusEntry& e) {
  std::ostringstream out;
  out << "from=" << e.GetStartPoint() << " to=" << e.GetEndPoint() << " color=" << e.GetColor()
      << " width=" << int(e.GetLineWidth());
  return out.str();
}
// Compares the number of segments, not their coordinates.
inline std::string Fields(const TSegmentedLine& w) {
  std::ostringstream out;
  out << "color=" << w.GetColor() << " width=" << int(w.GetWidth()) << " segments=" << w.GetSegmentCount();
  return out.str();
}
// Size index and radius are both printed, so a change that reaches one and not the other is seen.
inline std::string Fields(const TJunction& j) {
  std::ostringstream out;
  out << "at=" << j.GetLocation() << " size=" << int(j.GetSizeIndex()) << " radius=" << j.GetRadius()
      << " color=" << j.GetColor();
  return out.str();
}
// The mark and its node have separate locations; printing both shows whether they moved together.
inline std::string Fields(const TNoERC& n) {
  std::ostringstream out;
  out << "at=" << n.GetLocation() << " node=" << n.GetNode().GetLocation() << " color=" << n.GetColor();
  return out.str();
}

}  // namespace schematic::testing
