/*
 * Turns a symbol library into text that can be compared line by line, and looks for broken rules
 * in a library and in the frame that shows it. The text goes from the options through the
 * components down to their parts, where the static type of an object picks the overload of Fields
 * that writes it. The library check walks the same tree but gathers sentences about what is wrong,
 * and an empty result means nothing was found. Both reach a part's objects through ForEachObject,
 * whose kinds come from SYMVAR_UNDO_KINDS. The library and the frame are taken by const reference,
 * and no state is kept between calls.
 */
#include "libraries/symbol/editor/testing/SymbolChecker.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/GeoTypes.h"
#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/ImgSymvarFrameKinds.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "libraries/symbol/model/SymvarOption.h"
#include "schematic/model/Arc.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Line.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/Part.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Text.h"

namespace symvar::testing {
namespace {

// No sheet reaches this far from the origin; a coordinate beyond it has run away.
constexpr std::int64_t kWorldLimit = std::int64_t{1} << 30;

// The parentheses keep points apart when they are written back to back, as a polygon's vertices
// are: (0,0)(10,0).
std::ostream& operator<<(std::ostream& out, const TPoint& p) { return out << '(' << p.X << ',' << p.Y << ')'; }

// Widens a byte to int so that a stream prints it as a number. Streamed directly, 65 would come
// out as the letter A and 10 as a line break, which would split the line.
int N(std::uint8_t value) { return value; }

void Shape(std::ostream& out, const schematic::TBaseShape& shape) { out << " visible=" << N(shape.GetVisible()); }

// Leaves the string itself to the caller: Text writes it in quotes beforehand, while a parameter
// has already written it as name and value.
void TextFields(std::ostream& out, const schematic::TTextShape& text) {
  const platform::CanvasFont& font = text.GetFont();
  Shape(out, text);
  out << " font=" << font.Name << '/' << font.Height << '/' << N(font.Style) << " size=" << text.GetSize()
      << " at=" << text.GetLocation() << " orientation=" << text.GetOrientation() << " mirror=" << N(text.GetMirror())
      << " color=" << text.GetColor() << " justify=" << N(text.GetHorizontalJustification()) << '/'
      << N(text.GetVerticalJustification());
}

void Text(std::ostream& out, const schematic::TBaseText& text) {
  out << " \"" << text.GetText() << '"';
  TextFields(out, text);
}

// Writes what Text writes except the location, for texts whose place must not count as a
// difference. A field added to TextFields has to be added here as well, or changes to it go unseen
// in designators and comments.
void PlacedText(std::ostream& out, const schematic::TBaseText& text) {
  const platform::CanvasFont& font = text.GetFont();
  out << " \"" << text.GetText() << '"';
  Shape(out, text);
  out << " font=" << font.Name << '/' << font.Height << '/' << N(font.Style) << " size=" << text.GetSize()
      << " orientation=" << text.GetOrientation() << " mirror=" << N(text.GetMirror()) << " color=" << text.GetColor()
      << " justify=" << N(text.GetHorizontalJustification()) << '/' << N(text.GetVerticalJustification());
}

// The part shared by the outlined and filled shapes; their Fields overloads call it first and then
// add their own geometry.
void Closed(std::ostream& out, const schematic::TCloseShape& shape) {
  Shape(out, shape);
  out << " border=" << shape.GetBorderColor() << '/' << N(shape.GetLineWidth()) << " fill=" << shape.GetFillColor()
      << " solid=" << N(shape.GetDrawSolid());
}

// First of the Fields overloads, chosen at compile time from the visitor in SymbolLibraryLines. A
// kind in SYMVAR_UNDO_KINDS with no overload that fits does not compile. The overloads write no
// ids, so an object that was deleted and restored under another id still gives the same line.
void Fields(std::ostream& out, const schematic::TLine& o) {
  Shape(out, o);
  out << ' ' << o.GetStartPoint() << '-' << o.GetEndPoint() << " width=" << N(o.GetLineWidth())
      << " color=" << o.GetColor() << " style=" << N(o.GetLineStyle());
}

// The ends are written exactly as stored, so a shift of one unit shows as a difference, unlike in
// the elliptical arc below.
void Fields(std::ostream& out, const schematic::TArc& o) {
  Shape(out, o);
  out << " centre=" << o.GetCenter() << " radius=" << o.GetRadius() << " angles=" << o.GetStartAngle() << ','
      << o.GetEndAngle() << " ends=" << o.GetStartPoint() << '-' << o.GetEndPoint() << " color=" << o.GetColor()
      << " width=" << N(o.GetLineWidth());
}

// Whether the point lies within two units of the one the model gives the angle
// (1/10000 degree) on the ellipse, as the reader places it.
bool OnEllipseAt(const TPoint& centre, std::int32_t rx, std::int32_t ry, std::int32_t angle, const TPoint& point) {
  // The axes are judged separately: for an exact point of (1000,500), (1002,498) passes and
  // (1003,500) does not. The subtraction is done in 64 bits because the difference of two 32-bit
  // coordinates may not fit in 32.
  const TPoint exact = schematic::EllipsePoint(centre, rx, ry, angle);
  return std::llabs(std::int64_t{exact.X} - point.X) <= 2 && std::llabs(std::int64_t{exact.Y} - point.Y) <= 2;
}

// When both ends pass, a fixed phrase stands in for their coordinates, so a small drift cannot
// change the line. If either end fails, both stored points are written.
void Fields(std::ostream& out, const schematic::TEllipticalArc& o) {
  Shape(out, o);
  out << " centre=" << o.GetCenter() << " radii=" << o.GetXRadius() << ',' << o.GetYRadius()
      << " angles=" << o.GetStartAngle() << ',' << o.GetEndAngle() << " ends=";
  // The ends follow from the centre, radii and angles, all the file keeps of them:
  // ends moved with their arc may lie a unit off the points the reader takes afresh,
  // which no user sees. Only ends off their angles' points are told apart.
  if (OnEllipseAt(o.GetCenter(), o.GetXRadius(), o.GetYRadius(), o.GetStartAngle(), o.GetStartPoint()) &&
      OnEllipseAt(o.GetCenter(), o.GetXRadius(), o.GetYRadius(), o.GetEndAngle(), o.GetEndPoint()))
    out << "on their angles";
  else
    out << o.GetStartPoint() << '-' << o.GetEndPoint();
  out << " color=" << o.GetColor() << " width=" << N(o.GetLineWidth());
}

void Fields(std::ostream& out, const schematic::TPieChart& o) {
  Closed(out, o);
  out << " centre=" << o.GetCenter() << " radius=" << o.GetRadius() << " angles=" << o.GetStartAngle() << ','
      << o.GetEndAngle() << " ends=" << o.GetStartPoint() << '-' << o.GetEndPoint();
}

void Fields(std::ostream& out, const schematic::TRectangle& o) {
  Closed(out, o);
  out << ' ' << o.GetLocation() << '-' << o.GetCorner() << " transparent=" << N(o.GetTransparent());
}

void Fields(std::ostream& out, const schematic::TRoundRectangle& o) {
  Closed(out, o);
  out << ' ' << o.GetLocation() << '-' << o.GetCorner() << " radii=" << o.GetXRadius() << ',' << o.GetYRadius();
}

// Vertices keep their stored order, so the same outline started from another vertex gives a
// different line.
void Fields(std::ostream& out, const schematic::TPolygon& o) {
  Closed(out, o);
  out << " transparent=" << N(o.GetTransparent()) << " vertices=";
  for (std::int32_t i = 0; i < o.GetVertexCount(); ++i) {
    // Set before the call, so the loop never prints an uninitialised point, even if GetVertex
    // should leave it untouched.
    TPoint p{0, 0};
    o.GetVertex(i, p);
    out << p;
  }
}

void Fields(std::ostream& out, const schematic::TText& o) { Text(out, o); }

void Fields(std::ostream& out, const schematic::TElliptical& o) {
  Closed(out, o);
  out << " centre=" << o.GetCenter() << " radii=" << o.GetXRadius() << ',' << o.GetYRadius()
      << " transparent=" << N(o.GetTransparent());
}

// The name and number texts go on the pin's own line, places included. On lines of their own, the
// sort in SymbolLibraryLines would part them from their pin.
void Fields(std::ostream& out, const schematic::TPin& o) {
  Shape(out, o);
  out << " hidden=" << N(o.GetHidden()) << " at=" << o.GetLocation() << " orientation=" << o.GetOrientation()
      << " length=" << o.GetLength() << " end=" << o.GetEndPoint() << " color=" << o.GetColor()
      << " type=" << N(o.GetElectricalType()) << " symbols=" << N(o.GetInsideSymbol()) << ','
      << N(o.GetInsideEdgeSymbol()) << ',' << N(o.GetOutsideEdgeSymbol()) << ',' << N(o.GetOutsideSymbol())
      << " description=\"" << o.GetDescription() << "\" connect=\"" << o.GetConnectTo() << "\"/"
      << N(o.GetConnectToUsed()) << " name=";
  Text(out, o.GetNameText());
  out << " number=";
  Text(out, o.GetDesignatorText());
}

// Calls visit(kind, object) for every object of the part, kind by kind.
template <class Visit>
void ForEachObject(const schematic::TPart& part, Visit&& visit) {
// Expands to one loop per kind: a Word of Pin would call GetPinCount and GetPin(i) and pass "Pin"
// as the kind. The object arrives as its own type, not as a common base, so the visitor must be
// generic. Class, Slot and Field are not used here.
#define SYMBOL_CHECK_KIND(Word, Class, Slot, Field) \
  for (std::int32_t i = 0; i < part.Get##Word##Count(); ++i) visit(#Word, *part.Get##Word(i));
  SYMVAR_UNDO_KINDS(SYMBOL_CHECK_KIND)
#undef SYMBOL_CHECK_KIND
}

// Takes an index from 0 and names it from 1, so index 0 reads as component 1, matching the ids
// that CheckSymbolLibrary expects.
std::string Name(const schematic::TSchComponent& component, std::int32_t index) {
  return "component " + std::to_string(index + 1) + " \"" + component.GetLibraryRef() + '"';
}

}  // namespace

// The options come first, then for each component its own line, designator, comment, parameters
// and parts. Lines below the options start with the component's prefix, so a line found to differ
// tells by itself where it belongs.
std::vector<std::string> SymbolLibraryLines(const TSymvarDataBase& library, bool objects) {
  std::vector<std::string> lines;
  {
    const TSymvarOption& o = library.GetOption();
    std::ostringstream out;
    out << "options title=" << N(o.GetTitleStyle()) << " sheet=" << N(o.GetSheetSize()) << '/'
        << N(o.GetSheetOrientation()) << " border=" << N(o.GetShowBorder()) << '/' << o.GetBorderColor()
        << " hidden=" << N(o.GetShowHiddenPins()) << " custom=" << N(o.GetUseCustomSize()) << '/'
        << o.GetCustomWidth() << 'x' << o.GetCustomHeight() << " workspace=" << o.GetWorkspaceColor()
        << " snap=" << N(o.GetSnapOn()) << '/' << o.GetSnapGrid() << " grid=" << N(o.GetVisibleGridOn()) << '/'
        << o.GetVisibleGrid() << " units=" << N(o.GetUseImperial()) << '/' << N(o.GetImperialUnit()) << ','
        << N(o.GetUseMetric()) << '/' << N(o.GetMetricUnit()) << " description=\"" << o.GetDescription() << '"';
    lines.push_back(out.str());
  }
  // Components by their reference (the reader sorts them by it), the n-th of a
  // reference met again numbered; the library each came from is the reader's.
  std::map<std::string, int> met;
  for (std::int32_t c = 0; c < library.GetComponentCount(); ++c) {
    const schematic::TSchComponent& component = *library.GetComponent(c);
    const int n = ++met[component.GetLibraryRef()];
    // Two components with the reference R become "R" and "R"#2. Without the number their lines
    // could not be told apart once they are compared as loose text.
    const std::string prefix = '"' + component.GetLibraryRef() + '"' + (n > 1 ? "#" + std::to_string(n) : "");
    std::ostringstream out;
    out << prefix << " description=\"" << component.GetDescription() << "\" locked=" << N(component.GetLocked())
        << " colors=" << N(component.GetLocalColors()) << " lockpins=" << N(component.GetLockPins())
        << " mirrored=" << N(component.GetMirrored()) << " at=" << component.GetLocation()
        << " orientation=" << component.GetOrientation() << " parts=" << component.GetPartCount()
        << " allpins=" << N(component.GetShowAllPins()) << " footprint=" << N(component.GetCurrentFootprint());
    // Footprints are numbered from 1 up to and including the count, while the other lists here
    // start at 0.
    for (std::int32_t f = 1; f <= component.GetFootprintCount(); ++f)
      out << " [" << component.GetFootprint(f) << '|' << component.GetFootprintSecond(f) << ']';
    lines.push_back(out.str());
    // The designator and the comment are placed beside part 1 by every save, so
    // their places are the editor's, not the user's.
    std::ostringstream designator, comment;
    designator << prefix << " designator";
    PlacedText(designator, component.GetDesignatorText());
    comment << prefix << " comment";
    PlacedText(comment, component.GetCommentText());
    lines.push_back(designator.str());
    lines.push_back(comment.str());
    // Parameters are not sorted, so a change in their order counts as a difference.
    for (std::int32_t k = 0; k < component.GetParameterCount(); ++k) {
      const schematic::TParameterText& p = *component.GetParameter(k);
      std::ostringstream parameter;
      parameter << prefix << " parameter \"" << p.GetName() << "\"=\"" << p.GetValue()
                << "\" shown=" << N(p.GetNameVisible()) << '/' << N(p.GetValueVisible())
                << " type=" << N(p.GetParameterType()) << " sync=" << N(p.GetAllowDataBaseSync()) << '/'
                << N(p.GetAllowLibrarySync()) << " locked=" << N(p.GetNameLocked()) << '/' << N(p.GetValueLocked());
      // Uses TextFields and not PlacedText: a parameter's location is part of what is compared,
      // unlike the designator's and the comment's.
      TextFields(parameter, p);
      lines.push_back(parameter.str());
    }
    // Walks the list of parts held, not the stored part count, which may disagree with it. An
    // empty slot is skipped but keeps its number: with slots 0 and 2 filled, the prefixes end in
    // /p1 and /p3.
    for (std::int32_t p = 0; p < component.GetPartListCount(); ++p) {
      const schematic::TPart* part = component.GetPart(p);
      if (part == nullptr) continue;
      const std::string partPrefix = prefix + "/p" + std::to_string(p + 1);
      std::ostringstream head;
      head << partPrefix << " at=" << part->GetLocation() << " orientation=" << part->GetOrientation()
           << " flags=" << N(part->GetPartFlagA()) << N(part->GetPartFlagB()) << N(part->GetPartFlagC())
           << " hidden=" << N(part->GetShowHiddenPins());
      lines.push_back(head.str());
      // Comes after the part's own line has been added, so without objects the parts are still
      // listed and an edit to a shape alone leaves the result unchanged.
      if (!objects) continue;
      // Gathered apart from lines so that the sort touches this part's objects alone and leaves
      // the order of everything before them.
      std::vector<std::string> shapes;
      ForEachObject(*part, [&](const char* kind, const auto& object) {
        std::ostringstream line;
        line << partPrefix << ' ' << kind;
        Fields(line, object);
        shapes.push_back(line.str());
      });
      // The order is that of text, where 10 comes before 9; it has to be repeatable, not numeric.
      // Equal lines are kept, so two identical shapes stacked on each other still differ from one.
      std::sort(shapes.begin(), shapes.end());
      lines.insert(lines.end(), shapes.begin(), shapes.end());
    }
  }
  return lines;
}

// Goes on after a finding, so one call can report several faults. The part and object checks need
// a component to read, hence a missing one is reported and passed over.
std::vector<std::string> CheckSymbolLibrary(const TSymvarDataBase& library) {
  std::vector<std::string> problems;
  const TSymvarLibraryPicture picture = PictureOfLibrary(library);
  if (picture.DuplicateIds > 0)
    problems.push_back(std::to_string(picture.DuplicateIds) + " object ids met twice within a kind of a part");
  if (library.GetComponentCounter() != library.GetComponentCount())
    problems.push_back("the component counter is " + std::to_string(library.GetComponentCounter()) + " for " +
                       std::to_string(library.GetComponentCount()) + " components");
  for (std::int32_t c = 0; c < library.GetComponentCount(); ++c) {
    const schematic::TSchComponent* component = library.GetComponent(c);
    if (component == nullptr) {
      problems.push_back("component " + std::to_string(c + 1) + " is missing");
      continue;
    }
    const std::string name = Name(*component, c);
    // Ids must follow the position in the list. If the second of three components were removed
    // without renumbering, the one now at index 1 would still have the id 3 where 2 is expected.
    if (component->GetId() != c + 1) problems.push_back(name + " has the id " + std::to_string(component->GetId()));
    if (component->GetPartCount() != component->GetPartListCount())
      problems.push_back(name + " counts " + std::to_string(component->GetPartCount()) + " parts and holds " +
                         std::to_string(component->GetPartListCount()));
    const schematic::TPart* current = component->GetCurrentPart();
    // Having no current part is allowed, so the flag starts true in that case. Otherwise it turns
    // true once a held part is the very same object, compared by address and not by id.
    bool currentHeld = current == nullptr;
    for (std::int32_t p = 0; p < component->GetPartListCount(); ++p) {
      const schematic::TPart* part = component->GetPart(p);
      if (part == nullptr) continue;
      currentHeld = currentHeld || part == current;
      if (part->GetId() != p + 1)
        problems.push_back(name + " part " + std::to_string(p + 1) + " has the id " + std::to_string(part->GetId()));
      ForEachObject(*part, [&](const char* kind, const auto& object) {
        const TRect b = framekinds::BoxOf(object);
        const std::string what = name + " part " + std::to_string(p + 1) + ' ' + kind + ' ' +
                                 std::to_string(object.GetId());
        // Top is the larger Y, as the axis points up. A box of zero width or height is accepted.
        if (b.Left > b.Right || b.Bottom > b.Top)
          problems.push_back(what + " has an inverted box " + std::to_string(b.Left) + ',' + std::to_string(b.Top) +
                             ',' + std::to_string(b.Right) + ',' + std::to_string(b.Bottom));
        // The limit itself is allowed: 1073741824 passes and 1073741825 is reported. The break
        // stops at the first side that is too far, so an object gives at most one such line,
        // although it may also be reported as inverted.
        for (const std::int64_t v : {std::int64_t{b.Left}, std::int64_t{b.Top}, std::int64_t{b.Right},
                                     std::int64_t{b.Bottom}})
          if (v < -kWorldLimit || v > kWorldLimit) {
            problems.push_back(what + " reaches " + std::to_string(v) + ", beyond the world's limits");
            break;
          }
      });
    }
    // Can be decided only after all the slots have been looked at. The current part is compared
    // but never read through, so a pointer to a part that is gone is not followed here.
    if (!currentHeld) problems.push_back(name + " shows a part it does not hold");
  }
  return problems;
}

std::vector<std::string> CheckSymbolFrame(const TImgSymvarFrame& frame) {
  std::vector<std::string> problems;
  const TSymvarDataBase* library = frame.GetLibrary();
  // With no library, or with a document not marked as loaded, there is nothing to hold the frame's
  // pointers against, so no problem is reported.
  if (library == nullptr || frame.GetDocumentLoaded() != 1) return problems;
  const schematic::TSchComponent* component = frame.GetCurrentComponent();
  const schematic::TPart* part = frame.GetCurrentPart();
  // A frame showing no component is in order, and the loop is then skipped.
  bool componentHeld = component == nullptr;
  for (std::int32_t c = 0; c < library->GetComponentCount() && !componentHeld; ++c)
    componentHeld = library->GetComponent(c) == component;
  if (!componentHeld) {
    problems.push_back("the frame shows a component the library does not hold");
    // Returns at once because the part loop below reads through component, which must first be
    // known to belong to the library.
    return problems;
  }
  bool partHeld = part == nullptr;
  // Without a component the loop does not run, so a part shown with no component is reported as
  // not held.
  for (std::int32_t p = 0; component != nullptr && p < component->GetPartListCount() && !partHeld; ++p)
    partHeld = component->GetPart(p) == part;
  if (!partHeld) {
    problems.push_back("the frame shows a part its component does not hold");
    // The selection check reads through part, so it runs only with a part found in the component
    // or with none at all.
    return problems;
  }
  const schematic::TPart& selection = frame.GetSelection();
  std::int32_t strays = 0;
// The selection is itself a part whose lists point at the chosen objects, so membership is tested
// by address within the same kind. With three objects selected and two of them in the current
// part, strays becomes 1. With no current part, each selected object counts as a stray.
#define SYMBOL_CHECK_SELECTED(Word, Class, Slot, Field)                                      \
  for (std::int32_t i = 0; i < selection.Get##Word##Count(); ++i) {                          \
    bool held = false;                                                                       \
    for (std::int32_t j = 0; part != nullptr && j < part->Get##Word##Count() && !held; ++j)  \
      held = part->Get##Word(j) == selection.Get##Word(i);                                   \
    if (!held) ++strays;                                                                     \
  }
  SYMVAR_UNDO_KINDS(SYMBOL_CHECK_SELECTED)
#undef SYMBOL_CHECK_SELECTED
  if (strays > 0)
    problems.push_back("the selection holds " + std::to_string(strays) + " objects that are not in the current part");
  return problems;
}

}  // namespace symvar::testing
