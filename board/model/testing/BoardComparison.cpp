/*
 * Compares two boards part by part and gathers the differences under paths that say where each was
 * found. An entry point creates one result and one comparer and hands the comparer down through
 * the functions for each part of the board. Objects with a written record are compared by the
 * bytes their writer produces, with ids, boxes, outlines and links compared by value beside that.
 * Lists are paired by position, except footprints, which pair by id. Pointers cannot match across
 * two boards, so what they point to is compared by ids, names or text keys.
 */
#include "board/model/testing/BoardComparison.h"

#include <cstdio>
#include <type_traits>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/DimensionSystem.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BoardRecords.h"
#include "board/model/document/DimensionRecords.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/SaveFotrelLibrary.h"
#include "board/model/footprints/Save_PCBArc.h"
#include "board/model/footprints/Save_PCBCircle.h"
#include "board/model/footprints/Save_PCBLine.h"
#include "board/model/footprints/Save_PCBPolygon.h"
#include "board/model/footprints/Save_PCBRectangle.h"
#include "board/model/footprints/Save_PCBText.h"
#include "board/model/footprints/Save_PadModule.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RuleFrame.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/RecordWriter.h"

namespace board::testing {

// Count is the full total while Lines stops at the comparer's limit, and the closing dots mark
// that gap. With 5 differences and a limit of 2, the text has the total, one tally per kind, two
// lines and the dots.
std::string TBoardDifferences::Text() const {
  std::string text = std::to_string(Count) + " differences";
  for (const auto& [kind, count] : Kinds) text += "\n  " + std::to_string(count) + " x " + kind;
  for (const std::string& line : Lines) text += "\n  " + line;
  if (Count > Lines.size()) text += "\n  ...";
  return text;
}

namespace {

// A std::uint8_t prints as a number here, not as a character, because std::to_string takes it as
// an int.
template <class T>
  requires std::is_integral_v<T>
std::string Show(T v) {
  return std::to_string(v);
}
std::string Show(double v) {
  // Seventeen significant digits tell any two different finite doubles apart, so a reported pair
  // never looks equal. The longest such text, with sign, point and a three-digit exponent, has 24
  // characters and fits the buffer.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}
std::string Show(const std::string& v) { return "\"" + v + "\""; }
std::string Show(TPoint p) { return "(" + Show(p.X) + "," + Show(p.Y) + ")"; }
std::string Show(const TRect& r) {
  return "[" + Show(r.Left) + "," + Show(r.Top) + "," + Show(r.Right) + "," + Show(r.Bottom) + "]";
}
std::string Show(const std::vector<TPoint>& points) {
  std::string text = std::to_string(points.size()) + " points";
  // Later points show only in the total, so two lists that first part at the seventh point print
  // the same six points on both sides.
  for (std::size_t i = 0; i < points.size() && i < 6; ++i) text += " " + Show(points[i]);
  return text;
}
std::string Show(const std::vector<std::uint8_t>& bytes) {
  std::string text = std::to_string(bytes.size()) + " bytes";
  if (bytes.size() <= 16)
    for (std::uint8_t b : bytes) text += " " + std::to_string(b);
  return text;
}
// Where two byte strings part.
std::string ShowPair(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  // Stops at the first unequal byte or at the end of the shorter string: {1,2} against {1,2,3}
  // gives 2, the position where only one side still has a byte.
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return Show(a) + " | " + Show(b) + " (first difference at byte " + std::to_string(at) + ")";
}

// Runs the given callback on a fresh writer and returns what it wrote. This lets a caller compare
// two objects by their written form without naming each field; a new writer per call keeps the
// bytes of one object out of the next.
template <class Write>
std::vector<std::uint8_t> Bytes(Write write) {
  platform::RecordWriter writer;
  write(writer);
  return writer.Data();
}

// Turns pairs of values into entries of a TBoardDifferences. It holds the result by reference, so
// the result must outlive the comparer, and several compare functions can add to the same one in
// turn.
class TComparer {
 public:
  TComparer(TBoardDifferences& out, std::size_t keep) : Out(out), Keep(keep) {}

  // Both values must have the same type, which picks the branch at compile time. Integers and
  // enums are widened to 64 bits for printing, byte strings also report where they part, and
  // rectangles are compared side by side. Other types need operator== and a Show overload. For a
  // double, NaN counts as different even from NaN, because the test is !(a == b).
  template <class T>
  void Field(const std::string& path, const char* what, const T& a, const T& b) {
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      if (a != b) Add(path, what, Show(static_cast<std::int64_t>(a)) + " | " + Show(static_cast<std::int64_t>(b)));
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
      if (a != b) Add(path, what, ShowPair(a, b));
    } else if constexpr (std::is_same_v<T, TRect>) {
      if (a.Left != b.Left || a.Top != b.Top || a.Right != b.Right || a.Bottom != b.Bottom)
        Add(path, what, Show(a) + " | " + Show(b));
    } else {
      if (!(a == b)) Add(path, what, Show(a) + " | " + Show(b));
    }
  }
  // Lists of different lengths are one difference; the shorter length is then walked.
  std::int32_t Count(const std::string& path, const char* what, std::int32_t a, std::int32_t b) {
    Field(path, what, a, b);
    // The smaller count keeps every index of the caller's loop valid on both sides.
    return a < b ? a : b;
  }

 private:
  void Add(const std::string& path, const char* what, const std::string& values) {
    // Only the detailed lines are limited; the total and the tallies below go on counting after
    // the limit is reached.
    if (Out.Lines.size() < Keep) Out.Lines.push_back(path + ": " + what + ": " + values);
    ++Out.Count;
    std::string kind;
    char closing = 0;  // inside a list position or a name
    // Drops the bracketed parts so that the same difference on many objects falls into one tally:
    // "nets/class[0]/net[12](GND)" with "box" becomes "nets/class/net: box". The order of the
    // three tests matters: the opening bracket sets closing before the append and the closing one
    // clears it after, so neither is copied. Inside a name only ')' ends the skip, so a '[' in it
    // has no effect.
    for (char ch : path) {
      if (closing == 0 && (ch == '[' || ch == '(')) closing = ch == '[' ? ']' : ')';
      if (closing == 0) kind += ch;
      if (ch == closing) closing = 0;
    }
    ++Out.Kinds[kind + ": " + what];
  }

  TBoardDifferences& Out;
  std::size_t Keep;
};

// The square brackets around the index are what TComparer::Add leaves out when it forms the kind.
std::string At(const std::string& path, const char* kind, std::int32_t index) {
  return path + "/" + kind + "[" + std::to_string(index) + "]";
}

// What another object is known by across two boards.
std::string PadKey(const TElecPad* pad) {
  return pad == nullptr ? "none" : Show(pad->GetComponentID()) + ":" + Show(pad->GetPadID());
}
// Two missing rules give the same "none" and so compare equal, while a rule on one side only is a
// difference. The name goes last, after the number and the priority.
std::string RuleKey(const TRuleFrame* rule) {
  return rule == nullptr ? "none"
                         : Show(rule->Info().Number) + ":" + Show(rule->GetPriority()) + ":" + rule->GetName();
}
template <class Shape>
std::string ShapeKey(const Shape* shape) {
  return shape == nullptr ? "none" : Show(shape->GetId());
}

// The outline points of a shape, whichever way its kind keeps them.
template <class Shape>
std::vector<TPoint> OutlineOf(const Shape& shape) {
  // The tests run at compile time and the first that fits wins. The second also checks the return
  // type, so a GetOutlinePoints that returns no points but fills a vector given to it falls
  // through to the last branch. The result is returned by value, so it stays valid whatever
  // happens to the shape.
  if constexpr (requires { shape.GetOutline().GetPoints(); }) {
    return shape.GetOutline().GetPoints();
  } else if constexpr (requires { { shape.GetOutlinePoints() } -> std::convertible_to<std::vector<TPoint>>; }) {
    return shape.GetOutlinePoints();
  } else if constexpr (requires { shape.GetSecondPoints(); }) {
    return shape.GetSecondPoints();
  } else {
    std::vector<TPoint> points;
    shape.GetOutlinePoints(points);
    return points;
  }
}

std::vector<TPoint> PadOutlineOf(const TElecPadOutLine& outline) {
  // Packs the single values in pairs into points so that one comparison covers the whole outline:
  // entry 2 is radius and kind, entry 3 vertical and side, and the corners start at entry 4. As
  // Show prints six points, a report lists the first two corners.
  std::vector<TPoint> points{outline.GetCenter1(), outline.GetCenter2(), {outline.GetRadius(), outline.GetKind()},
                             {outline.GetVertical(), outline.GetSide()}};
  for (TPoint p : outline.GetCorners()) points.push_back(p);
  return points;
}

void CompareLinks(TComparer& c, const std::string& path, const TRuleLinks& a, const TRuleLinks& b) {
  for (std::uint8_t code = 0; code < kRuleLinkCount; ++code) {
    const std::string ka = RuleKey(a.Get(code));
    const std::string kb = RuleKey(b.Get(code));
    // Field makes the same test again; asking first only saves building the path for links that
    // agree.
    if (ka != kb) c.Field(path + "/link[" + std::to_string(code) + "]", "rule", ka, kb);
  }
  const std::int32_t n = c.Count(path, "clearance links", static_cast<std::int32_t>(a.Clearances.size()),
                                 static_cast<std::int32_t>(b.Clearances.size()));
  for (std::int32_t i = 0; i < n; ++i)
    c.Field(At(path, "clearance link", i), "rule", RuleKey(a.Clearances[static_cast<std::size_t>(i)]),
            RuleKey(b.Clearances[static_cast<std::size_t>(i)]));
}

// A net's or component's links are protected; both kinds answer GetLink and the
// clearance list through their own getters.
template <class Object, class ClearanceAt>
TRuleLinks LinksOf(const Object& object, std::int32_t clearances, ClearanceAt clearanceAt) {
  // Copies the links into a TRuleLinks of its own, so CompareLinks can serve nets and components
  // alike. The caller gives the clearance count and a function from index to rule, since those
  // getters differ between the two.
  TRuleLinks links;
  for (std::uint8_t code = 0; code < kRuleLinkCount; ++code) links.Single[code] = object.GetLink(code);
  for (std::int32_t i = 0; i < clearances; ++i) links.Clearances.push_back(clearanceAt(i));
  return links;
}

// A contour's vertex array and its elements' boxes are caches that every reader
// builds first (BuildVertices, GetBoundRect) and are not compared. A poured piece's
// number and colour and its elements' numbers are work values of the fill and of
// drawing that the file does not keep (`piece` true leaves them out).
void CompareContour(TComparer& c, const std::string& path, const TPCBBoardOutLine& a, const TPCBBoardOutLine& b,
                    bool piece = false) {
  if (!piece) c.Field(path, "number", a.GetOutlineNumber(), b.GetOutlineNumber());
  c.Field(path, "owner", a.GetOwnerId(), b.GetOwnerId());
  c.Field(path, "width", a.GetLineWidth(), b.GetLineWidth());
  if (!piece) c.Field(path, "colour", a.GetColor(), b.GetColor());
  const std::int32_t n = c.Count(path, "elements", a.GetLineCount(), b.GetLineCount());
  // Elements pair by position, so one inserted at the front shifts those after it and can be
  // reported as many differences.
  for (std::int32_t i = 0; i < n; ++i) {
    const TBasicLine& ea = *a.GetLine(i);
    const TBasicLine& eb = *b.GetLine(i);
    const std::string p = At(path, "element", i);
    c.Field(p, "record", Bytes([&](auto& w) { WriteBasicLineBlock(w, ea); }),
            Bytes([&](auto& w) { WriteBasicLineBlock(w, eb); }));
    if (!piece) c.Field(p, "number", ea.GetNumber(), eb.GetNumber());
  }
}

template <class Save, class Shape>
std::vector<std::uint8_t> ShapeRecord(const Shape& shape) {
  // Texts have a writer that takes the shape directly. Other kinds go through a Save object, which
  // must take over the shape's data before it can build the record. Save is not used for texts, so
  // TextRecord can pass void for it.
  if constexpr (std::is_base_of_v<TDataPCBText, Shape>) {
    return Bytes([&](auto& w) { WritePCBTextRecord(w, shape); });
  } else {
    Save save;
    save.AssignData(&shape);
    return Bytes([&](auto& w) { save.BuildRecord(w); });
  }
}

// A text's font identifier is its entry in the font table of the last save (every
// save numbers them anew, and a datum's value text does not store it); the face it
// names is compared instead.
std::vector<std::uint8_t> TextRecord(const TPCBText& text) {
  TDataPCBText copy;
  copy.AssignData(&text);
  // Set on a copy, so the board's text keeps its identifier, and after AssignData, which could
  // otherwise bring the old value back. With 0 on both sides the field cannot cause a difference.
  copy.SetFontID(0);
  return ShapeRecord<void>(copy);
}

// `links` false leaves out whom the text belongs to.
void CompareText(TComparer& c, const std::string& path, const TPCBText& a, const TPCBText& b, bool links = true) {
  c.Field(path, "record", TextRecord(a), TextRecord(b));
  c.Field(path, "id", a.GetId(), b.GetId());
  c.Field(path, "box", a.GetBox(), b.GetBox());
  c.Field(path, "outline", OutlineOf(a), OutlineOf(b));
  // Stands in for the font identifier that TextRecord sets to 0: two texts may use different table
  // entries and still match if the font's name, height and style agree.
  c.Field(path, "font", a.GetFont().Name, b.GetFont().Name);
  c.Field(path, "font height", a.GetFont().Height, b.GetFont().Height);
  c.Field(path, "font style", a.GetFont().Style, b.GetFont().Style);
  if (!links) return;
  c.Field(path, "linked", a.GetIsLinked(), b.GetIsLinked());
  c.Field(path, "link id", a.GetLinkID(), b.GetLinkID());
  c.Field(path, "link point", a.GetLinkPoint(), b.GetLinkPoint());
}

// Serves the kinds that have a Save class; texts go through CompareText. The record covers what is
// written, while the box and the outline are read from the shape as it stands in memory.
template <class Save, class Shape>
void CompareShape(TComparer& c, const std::string& path, const Shape& a, const Shape& b) {
  c.Field(path, "record", ShapeRecord<Save>(a), ShapeRecord<Save>(b));
  c.Field(path, "id", a.GetId(), b.GetId());
  c.Field(path, "net", a.GetNetID(), b.GetNetID());
  c.Field(path, "box", a.GetBox(), b.GetBox());
  c.Field(path, "outline", OutlineOf(a), OutlineOf(b));
}

void CompareBoardLevel(TComparer& c, const TBrevanDatabase& a, const TBrevanDatabase& b) {
  const std::string p = "board";
  c.Field(p, "origin", a.GetOrigin(), b.GetOrigin());
  c.Field(p, "board rectangle", a.GetBoardRect(), b.GetBoardRect());
  // The two boards alternate, so a pair starts at each even index: i = 0 compares entries 0 and 1
  // as grid 1, i = 2 compares 2 and 3 as grid 2. TRect serves only to print four numbers in one
  // text, and it is these texts that are compared.
  const TGridLines g[4] = {a.GetGrid1Lines(), b.GetGrid1Lines(), a.GetGrid2Lines(), b.GetGrid2Lines()};
  for (int i = 0; i < 4; i += 2)
    c.Field(p, i == 0 ? "grid 1" : "grid 2", Show(TRect{g[i].FirstX, g[i].FirstY, g[i].LastX, g[i].LastY}),
            Show(TRect{g[i + 1].FirstX, g[i + 1].FirstY, g[i + 1].LastX, g[i + 1].LastY}));
  c.Field(p, "layer stack", Bytes([&](auto& w) { a.GetLayerStack().SaveToFile(w); }),
          Bytes([&](auto& w) { b.GetLayerStack().SaveToFile(w); }));
  c.Field(p, "colours", Bytes([&](auto& w) { a.GetSystemColor().SaveToFile(w); }),
          Bytes([&](auto& w) { b.GetSystemColor().SaveToFile(w); }));
  c.Field(p, "board options", Bytes([&](auto& w) { a.GetBoardOption().WriteRecord(w); }),
          Bytes([&](auto& w) { b.GetBoardOption().WriteRecord(w); }));
}

void CompareViaStyles(TComparer& c, const TViaGroup& a, const TViaGroup& b) {
  const std::int32_t n = c.Count("via styles", "count", a.GetCount(), b.GetCount());
  for (std::int32_t i = 0; i < n; ++i) {
    const TVia& va = *a.GetVia(i);
    const TVia& vb = *b.GetVia(i);
    const std::string p = At("via styles", "style", i);
    c.Field(p, "id", va.GetID(), vb.GetID());
    c.Field(p, "record", Bytes([&](auto& w) { WriteViaStyleRecord(w, va); }),
            Bytes([&](auto& w) { WriteViaStyleRecord(w, vb); }));
    const std::int32_t shapes = c.Count(p, "shapes", va.GetPanCount(), vb.GetPanCount());
    for (std::int32_t k = 0; k < shapes; ++k)
      c.Field(At(p, "shape", k), "record", Bytes([&](auto& w) { WritePadShapeBlock(*va.GetPan(k), w, 2); }),
              Bytes([&](auto& w) { WritePadShapeBlock(*vb.GetPan(k), w, 2); }));
  }
}

// An opened library is sorted by name, so footprints pair by identifier.
void CompareLibrary(TComparer& c, const TFotrelDatabase& a, const TFotrelDatabase& b) {
  TPureFotrelDatabase pa(1), pb(1);
  std::vector<std::int32_t> ia, ib;  // the snapshot position of each footprint id
  a.SaveToSnapshot(pa, &ia);
  b.SaveToSnapshot(pb, &ib);
  // The smaller count is not used, because the loop walks the first library and looks up each id
  // in the second. A footprint found only in the second library therefore shows up through the
  // count, or through the first library's footprint that is missing in its place.
  c.Count("library", "footprints", a.GetFootprintCount(), b.GetFootprintCount());
  for (std::int32_t i = 0; i < a.GetFootprintCount(); ++i) {
    const TFootprint& fa = *a.GetFootprint(i);
    const TFootprint* fb = b.FindFootprintByID(fa.GetId());
    const std::string p = "library/footprint(" + fa.GetName() + ")";
    c.Field(p, "present", 1, fb != nullptr ? 1 : 0);
    if (fb == nullptr) continue;
    c.Field(p, "box", fa.GetStoredBox(), fb->GetStoredBox());
    const auto id = static_cast<std::size_t>(fa.GetId());
    // The table is indexed by the live footprint's id and gives the id to look for in the
    // snapshot, so the search compares ids and not positions. It returns null when the id lies
    // beyond the table or no snapshot footprint matches. A negative id becomes a huge std::size_t
    // in the cast above and also fails the bound.
    const auto find = [](const TPureFotrelDatabase& library, const std::vector<std::int32_t>& ids, std::size_t id) {
      for (std::int32_t k = 0; id < ids.size() && k < library.GetFootprintCount(); ++k)
        if (library.GetFootprint(k)->GetId() == ids[id]) return library.GetFootprint(k);
      return static_cast<TPureFootprint*>(nullptr);
    };
    const TPureFootprint* sa = find(pa, ia, id);
    const TPureFootprint* sb = find(pb, ib, id);
    if (sa != nullptr && sb != nullptr)
      c.Field(p, "records", Bytes([&](auto& w) { WriteFootprintBlock(w, *sa); }),
              Bytes([&](auto& w) { WriteFootprintBlock(w, *sb); }));
  }
}

void CompareRules(TComparer& c, const TPCBDesignRuleSet& a, const TPCBDesignRuleSet& b) {
  // The stream comparison says whether the written rules agree as a whole; the walk below names
  // the kind, rule and scope where the objects in memory part. One changed name can thus be
  // counted in both.
  c.Field("rules", "records", Bytes([&](auto& w) { a.SaveToStream(w); }), Bytes([&](auto& w) { b.SaveToStream(w); }));
  // Kinds count from 1, while the rules within a kind count from 0.
  for (std::int32_t kind = 1; kind <= 30; ++kind) {
    const std::string p = "rules/kind[" + std::to_string(kind) + "]";
    const std::int32_t n = c.Count(p, "count", a.GetRuleCount(kind), b.GetRuleCount(kind));
    for (std::int32_t i = 0; i < n; ++i) {
      const TRuleFrame& ra = *a.GetRule(kind, i);
      const TRuleFrame& rb = *b.GetRule(kind, i);
      const std::string q = At(p, "rule", i);
      c.Field(q, "priority", ra.GetPriority(), rb.GetPriority());
      c.Field(q, "enabled", ra.GetEnabled(), rb.GetEnabled());
      c.Field(q, "name", ra.GetName(), rb.GetName());
      for (std::int32_t s = 0; s < ra.GetScopeCount(); ++s) {
        const TRuteObject& sa = *ra.GetScopeAt(s);
        const TRuteObject& sb = *rb.GetScopeAt(s);
        const std::string r = At(q, "scope", s);
        c.Field(r, "kind", sa.GetKind(), sb.GetKind());
        c.Field(r, "name", sa.GetName(), sb.GetName());
        c.Field(r, "net", sa.GetNetId(), sb.GetNetId());
        c.Field(r, "net class", sa.GetNetClassId(), sb.GetNetClassId());
        c.Field(r, "component", sa.GetComponentId(), sb.GetComponentId());
        c.Field(r, "component class", sa.GetCompClassId(), sb.GetCompClassId());
      }
    }
  }
}

void ComparePad(TComparer& c, const std::string& p, const TElecPad& a, const TElecPad& b) {
  c.Field(p, "record", Bytes([&](auto& w) { WriteElecPadBlock(w, a, a.GetNetID()); }),
          Bytes([&](auto& w) { WriteElecPadBlock(w, b, b.GetNetID()); }));
  c.Field(p, "key", PadKey(&a), PadKey(&b));
  c.Field(p, "net", a.GetNetID(), b.GetNetID());
  c.Field(p, "net name", a.GetNetName(), b.GetNetName());
  c.Field(p, "box", a.GetBox(), b.GetBox());
  c.Field(p, "outline", PadOutlineOf(a.GetOutline()), PadOutlineOf(b.GetOutline()));
  // The two boards hold different pad objects, so the designator is compared, with "none" when the
  // pad has no footprint pad.
  c.Field(p, "footprint pad", a.GetPad() != nullptr ? a.GetPad()->GetDesignator() : std::string("none"),
          b.GetPad() != nullptr ? b.GetPad()->GetDesignator() : std::string("none"));
  c.Field(p, "error mark", a.GetErrorMark(), b.GetErrorMark());
}

// Gives LinksOf the component's own clearance getters. The lambda refers to the component, which
// is fine because LinksOf calls it before returning.
TRuleLinks ComponentLinks(const TPCBComponent& component) {
  return LinksOf(component, component.GetClearanceRuleCount(),
                 [&](std::int32_t i) { return component.GetClearanceRule(i); });
}

// Compares the classes first, then their members by position. Only class 0 gets the full
// comparison of placement, texts, rule links and pads; in the others the id and the designator
// show whether the same component is listed. Differences in a component are thus reported once,
// however many classes list it.
void CompareComponents(TComparer& c, const TComponentSystem& a, const TComponentSystem& b) {
  const std::int32_t classes = c.Count("components", "classes", a.GetClassCount(), b.GetClassCount());
  c.Field("components", "last class id", a.GetLastClassID(), b.GetLastClassID());
  for (std::int32_t k = 0; k < classes; ++k) {
    const TPCBComponentClass& ca = *a.GetClass(k);
    const TPCBComponentClass& cb = *b.GetClass(k);
    const std::string p = At("components", "class", k);
    c.Field(p, "id", ca.GetID(), cb.GetID());
    c.Field(p, "name", ca.GetName(), cb.GetName());
    c.Field(p, "last id", ca.GetLastComponentID(), cb.GetLastComponentID());
    const std::int32_t n = c.Count(p, "components", ca.GetComponentCount(), cb.GetComponentCount());
    for (std::int32_t i = 0; i < n; ++i) {
      const TPCBComponent& ma = *ca.GetComponent(i);
      const TPCBComponent& mb = *cb.GetComponent(i);
      const std::string q = At(p, "component", i);
      c.Field(q, "id", ma.GetID(), mb.GetID());
      c.Field(q, "designator", ma.GetDesignator().GetText(), mb.GetDesignator().GetText());
      if (k > 0) continue;  // the other classes only refer to class 0's components
      c.Field(q, "position", ma.GetPosition(), mb.GetPosition());
      c.Field(q, "side", ma.GetSide(), mb.GetSide());
      c.Field(q, "rotation", ma.GetRotation(), mb.GetRotation());
      c.Field(q, "locked", ma.GetLocked(), mb.GetLocked());
      // Extra flag 3 is not in the file (it opens as 0) and nothing reads it.
      c.Field(q, "flags",
              std::vector<std::uint8_t>{ma.GetDesignatorHidden(), ma.GetDesignatorAutoPosition(), ma.GetCommentHidden(),
                                        ma.GetCommentAutoPosition(), ma.GetExtraFlag1(), ma.GetExtraFlag2(),
                                        ma.GetPadLayerFlag()},
              std::vector<std::uint8_t>{mb.GetDesignatorHidden(), mb.GetDesignatorAutoPosition(), mb.GetCommentHidden(),
                                        mb.GetCommentAutoPosition(), mb.GetExtraFlag1(), mb.GetExtraFlag2(),
                                        mb.GetPadLayerFlag()});
      c.Field(q, "footprint", ma.GetFootprintID(), mb.GetFootprintID());
      c.Field(q, "box", ma.GetBox(), mb.GetBox());
      c.Field(q, "outline", ma.GetOutline().GetPoints(), mb.GetOutline().GetPoints());
      // A new board's free-pad holder (component 0) has texts of no owner; an open
      // links them to it as every component's; nothing shows or moves them.
      const bool links = ma.GetID() != 0;
      CompareText(c, q + "/designator", ma.GetDesignator(), mb.GetDesignator(), links);
      CompareText(c, q + "/comment", ma.GetComment(), mb.GetComment(), links);
      CompareLinks(c, q, ComponentLinks(ma), ComponentLinks(mb));
      const std::int32_t pads = c.Count(q, "pads", ma.GetPadCount(), mb.GetPadCount());
      for (std::int32_t j = 0; j < pads; ++j) ComparePad(c, At(q, "pad", j), *ma.GetPad(j), *mb.GetPad(j));
    }
  }
}

void CompareTrack(TComparer& c, const std::string& p, const TTrack& a, const TTrack& b) {
  c.Field(p, "id", a.GetTrackID(), b.GetTrackID());
  c.Field(p, "net", a.GetNetID(), b.GetNetID());
  c.Field(p, "start", a.GetStartPoint(), b.GetStartPoint());
  c.Field(p, "end", a.GetEndPoint(), b.GetEndPoint());
  // Puts both flags in one number: with flags of 0 or 1, 2 means a start pad only, 1 an end pad
  // only and 3 both.
  c.Field(p, "has pads", a.GetHasStartPad() * 2 + a.GetHasEndPad(), b.GetHasStartPad() * 2 + b.GetHasEndPad());
  c.Field(p, "stored start pad", Show(a.GetStartComponentID()) + ":" + Show(a.GetStartPadID()),
          Show(b.GetStartComponentID()) + ":" + Show(b.GetStartPadID()));
  c.Field(p, "stored end pad", Show(a.GetEndComponentID()) + ":" + Show(a.GetEndPadID()),
          Show(b.GetEndComponentID()) + ":" + Show(b.GetEndPadID()));
  c.Field(p, "stored end shape", Show(a.GetEndShapeKind()) + ":" + Show(a.GetEndShapeID()),
          Show(b.GetEndShapeKind()) + ":" + Show(b.GetEndShapeID()));
  c.Field(p, "locked", a.GetLocked(), b.GetLocked());
  // The stored ids above and the pointers here are compared separately, because a track may carry
  // the right ids while its pointer is null or leads to another pad. PadKey reads the ids from the
  // pad itself, not from the track.
  c.Field(p, "start pad", PadKey(a.GetStartPad()), PadKey(b.GetStartPad()));
  c.Field(p, "end pad", PadKey(a.GetEndPad()), PadKey(b.GetEndPad()));
  c.Field(p, "end line", ShapeKey(a.GetEndLine()), ShapeKey(b.GetEndLine()));
  c.Field(p, "end arc", ShapeKey(a.GetEndArc()), ShapeKey(b.GetEndArc()));
  c.Field(p, "end circle", ShapeKey(a.GetEndCircle()), ShapeKey(b.GetEndCircle()));
  c.Field(p, "end rectangle", ShapeKey(a.GetEndRectangle()), ShapeKey(b.GetEndRectangle()));
  c.Field(p, "end polygon", ShapeKey(a.GetEndPolygon()), ShapeKey(b.GetEndPolygon()));
  c.Field(p, "figure count", a.GetStoredFigCount(), b.GetStoredFigCount());
  c.Field(p, "box", a.GetBox(), b.GetBox());
  std::int32_t n = c.Count(p, "segments", a.GetSegCount(), b.GetSegCount());
  for (std::int32_t i = 0; i < n; ++i) {
    const TTrackSeg& sa = *a.GetSeg(i);
    const TTrackSeg& sb = *b.GetSeg(i);
    const std::string q = At(p, "segment", i);
    c.Field(q, "record", Bytes([&](auto& w) { WriteTrackSegBlock(w, sa); }),
            Bytes([&](auto& w) { WriteTrackSegBlock(w, sb); }));
    c.Field(q, "net and track", Show(sa.GetNetID()) + ":" + Show(sa.GetTrackID()),
            Show(sb.GetNetID()) + ":" + Show(sb.GetTrackID()));
    c.Field(q, "box", sa.GetBox(), sb.GetBox());
    c.Field(q, "outline", sa.GetOutline().GetPoints(), sb.GetOutline().GetPoints());
    c.Field(q, "error mark", sa.GetErrorMark(), sb.GetErrorMark());
  }
  n = c.Count(p, "vias", a.GetViaCount(), b.GetViaCount());
  for (std::int32_t i = 0; i < n; ++i) {
    const TElecVia& va = *a.GetVia(i);
    const TElecVia& vb = *b.GetVia(i);
    const std::string q = At(p, "via", i);
    c.Field(q, "record", Bytes([&](auto& w) { WriteElecViaBlock(w, va, va.GetViaStyleID()); }),
            Bytes([&](auto& w) { WriteElecViaBlock(w, vb, vb.GetViaStyleID()); }));
    c.Field(q, "net and track", Show(va.GetNetID()) + ":" + Show(va.GetTrackID()),
            Show(vb.GetNetID()) + ":" + Show(vb.GetTrackID()));
    // A via without a style gives -1, so a style missing on one board only is reported, unless the
    // other's id is -1 as well.
    c.Field(q, "style", va.GetVia() != nullptr ? va.GetVia()->GetID() : -1, vb.GetVia() != nullptr ? vb.GetVia()->GetID() : -1);
    c.Field(q, "box", va.GetBox(), vb.GetBox());
    c.Field(q, "outline", PadOutlineOf(va.GetOutline()), PadOutlineOf(vb.GetOutline()));
    c.Field(q, "error mark", va.GetErrorMark(), vb.GetErrorMark());
  }
  n = c.Count(p, "flying lines", a.GetFlyCount(), b.GetFlyCount());
  for (std::int32_t i = 0; i < n; ++i) {
    const TSigFly& fa = *a.GetFly(i);
    const TSigFly& fb = *b.GetFly(i);
    const std::string q = At(p, "flying line", i);
    c.Field(q, "record", Bytes([&](auto& w) { WriteSigFlyBlock(w, fa); }), Bytes([&](auto& w) { WriteSigFlyBlock(w, fb); }));
    // Net and track are joined into one text, so a flying line that moved to another track counts
    // once even if its net changed too.
    c.Field(q, "net and track", Show(fa.GetNetID()) + ":" + Show(fa.GetTrackID()),
            Show(fb.GetNetID()) + ":" + Show(fb.GetTrackID()));
    c.Field(q, "copper connected", fa.GetCopperConnected(), fb.GetCopperConnected());
    c.Field(q, "box", fa.GetBox(), fb.GetBox());
    c.Field(q, "outline", fa.GetOutline().GetPoints(), fb.GetOutline().GetPoints());
  }
}

TRuleLinks NetLinks(const TSingleNet& net) {
  // The cast gives the lambda the TRuleFrame pointer that the clearance list holds.
  return LinksOf(net, net.GetClearanceCount(), [&](std::int32_t i) { return static_cast<TRuleFrame*>(net.GetClearance(i)); });
}

void CompareNet(TComparer& c, const std::string& p, const TSingleNet& a, const TSingleNet& b) {
  c.Field(p, "colour", a.GetColor(), b.GetColor());
  c.Field(p, "own colour", a.GetUseOwnColor(), b.GetUseOwnColor());
  c.Field(p, "visible", a.GetVisible(), b.GetVisible());
  c.Field(p, "locked", a.GetLocked(), b.GetLocked());
  // The qualified name picks the box of TBaseRuteFig itself; a plain call could reach a GetBox
  // declared closer to TSingleNet.
  c.Field(p, "box", a.TBaseRuteFig::GetBox(), b.TBaseRuteFig::GetBox());
  c.Field(p, "last track id", a.GetLastTrackID(), b.GetLastTrackID());
  std::int32_t n = c.Count(p, "pads", a.GetPadCount(), b.GetPadCount());
  // Only the keys are compared: this list tells which pads belong to the net, and
  // CompareComponents already goes through the pads in full.
  for (std::int32_t i = 0; i < n; ++i) c.Field(At(p, "pad", i), "key", PadKey(a.GetPad(i)), PadKey(b.GetPad(i)));
  CompareLinks(c, p, NetLinks(a), NetLinks(b));
// Expanded once per shape kind of a net. Word builds the names, so Arc gives GetArc, TSave_PCBArc
// and GetLastArcId, and Code selects the count. Live and Data are there because the kind list
// passes four arguments. Each expansion assigns to the n declared above, so that variable must
// exist and must not be const.
#define BOARD_COMPARE_NET_SHAPES(Word, Live, Data, Code)                                   \
  n = c.Count(p, #Word "s", a.GetShapeCount(Code), b.GetShapeCount(Code));                 \
  for (std::int32_t i = 0; i < n; ++i)                                                     \
    CompareShape<TSave_PCB##Word>(c, At(p, #Word, i), *a.Get##Word(i), *b.Get##Word(i));   \
  c.Field(p, "last " #Word " id", a.GetLast##Word##Id(), b.GetLast##Word##Id());
  BOARD_NET_SHAPE_KINDS(BOARD_COMPARE_NET_SHAPES)
#undef BOARD_COMPARE_NET_SHAPES
  n = c.Count(p, "tracks", a.GetTrackCount(), b.GetTrackCount());
  for (std::int32_t i = 0; i < n; ++i) CompareTrack(c, At(p, "track", i), *a.GetTrack(i), *b.GetTrack(i));
}

void CompareNets(TComparer& c, const TNetSystem& a, const TNetSystem& b) {
  const std::int32_t classes = c.Count("nets", "classes", a.GetClassCount(), b.GetClassCount());
  c.Field("nets", "last class id", a.GetLastClassID(), b.GetLastClassID());
  for (std::int32_t k = 0; k < classes; ++k) {
    const TNetClass& ca = *a.GetClass(k);
    const TNetClass& cb = *b.GetClass(k);
    const std::string p = At("nets", "class", k);
    c.Field(p, "id", ca.GetID(), cb.GetID());
    c.Field(p, "name", ca.GetName(), cb.GetName());
    c.Field(p, "last id", ca.GetLastNetID(), cb.GetLastNetID());
    const std::int32_t n = c.Count(p, "nets", ca.GetNetCount(), cb.GetNetCount());
    for (std::int32_t i = 0; i < n; ++i) {
      const std::string q = At(p, "net", i);
      c.Field(q, "id", ca.GetNet(i)->GetNetID(), cb.GetNet(i)->GetNetID());
      c.Field(q, "name", ca.GetNet(i)->GetName(), cb.GetNet(i)->GetName());
      // Nets are compared in full in class 0 only; the other classes are covered by the id and
      // name of each member. The name in the path helps the reader and is dropped from the tally.
      if (k == 0) CompareNet(c, q + "(" + ca.GetNet(i)->GetName() + ")", *ca.GetNet(i), *cb.GetNet(i));
    }
  }
}

void ComparePoursInto(TComparer& c, const TSmartCopperSystem& a, const TSmartCopperSystem& b) {
  const std::int32_t n = c.Count("pours", "count", a.GetSmartCopperCount(), b.GetSmartCopperCount());
  c.Field("pours", "counter", a.GetCounter(), b.GetCounter());
  for (std::int32_t i = 0; i < n; ++i) {
    const TSmartCopper& pa = *a.GetSmartCopper(i);
    const TSmartCopper& pb = *b.GetSmartCopper(i);
    const std::string p = At("pours", "pour", i);
    c.Field(p, "id", pa.GetId(), pb.GetId());
    c.Field(p, "layer", pa.GetLayer(), pb.GetLayer());
    c.Field(p, "net", pa.GetNetId(), pb.GetNetId());
    c.Field(p, "net name", pa.GetNetName(), pb.GetNetName());
    c.Field(p, "colour", pa.GetColor(), pb.GetColor());
    c.Field(p, "width", pa.GetTrackWidth(), pb.GetTrackWidth());
    c.Field(p, "grid", pa.GetGridSize(), pb.GetGridSize());
    c.Field(p, "island area", pa.GetIslandArea(), pb.GetIslandArea());
    // The flags travel as one byte string, so a pour counts once here however many options differ.
    // The reported byte tells the first one: 0 remove islands, 1 remove dead copper, 2 hatch mode,
    // 3 pour over same net, 4 shown.
    c.Field(p, "options",
            std::vector<std::uint8_t>{pa.GetRemoveIslands(), pa.GetRemoveDeadCopper(), pa.GetHatchMode(),
                                      pa.GetPourOverSameNet(), pa.GetShown()},
            std::vector<std::uint8_t>{pb.GetRemoveIslands(), pb.GetRemoveDeadCopper(), pb.GetHatchMode(),
                                      pb.GetPourOverSameNet(), pb.GetShown()});
    // The pour's outlines are reached through its non-const accessors only.
    auto& wa = const_cast<TSmartCopper&>(pa);
    auto& wb = const_cast<TSmartCopper&>(pb);
    CompareContour(c, p + "/outline", *wa.GetOutLine(), *wb.GetOutLine());
    CompareContour(c, p + "/pour outline", *wa.GetPourOutLine(), *wb.GetPourOutLine());
    // Only the number of obstacles is compared, not the obstacles themselves.
    c.Field(p, "obstacles", pa.GetObstacleCount(), pb.GetObstacleCount());
    const std::int32_t pieces = c.Count(p, "pieces", pa.GetSmallCopperCount(), pb.GetSmallCopperCount());
    for (std::int32_t k = 0; k < pieces; ++k) {
      const TSmallCopper& sa = *pa.GetSmallCopper(k);
      const TSmallCopper& sb = *pb.GetSmallCopper(k);
      // The flag bytes (the spokes' connection mark among them) are not in the file.
      CompareContour(c, At(p, "piece", k), sa, sb, true);
    }
  }
}

void ComparePlanes(TComparer& c, const TSplitMixPlaneSystem& a, const TSplitMixPlaneSystem& b) {
  const std::int32_t n = c.Count("planes", "count", a.GetPlaneCount(), b.GetPlaneCount());
  c.Field("planes", "counter", a.GetCounter(), b.GetCounter());
  for (std::int32_t i = 0; i < n; ++i) {
    const TPCBSplitMixPlane& pa = *a.GetPlane(i);
    const TPCBSplitMixPlane& pb = *b.GetPlane(i);
    const std::string p = At("planes", "plane", i);
    c.Field(p, "net", pa.GetNetId(), pb.GetNetId());
    c.Field(p, "layer", pa.GetLayer(), pb.GetLayer());
    c.Field(p, "net name", pa.GetNetName(), pb.GetNetName());
    // A plane is passed as a contour itself, so its elements are reported directly under the
    // plane's path.
    CompareContour(c, p, pa, pb);
  }
}

void CompareOutlines(TComparer& c, TBoardSystem& a, TBoardSystem& b) {
  CompareContour(c, "board outline", *a.GetBoardOutLine(), *b.GetBoardOutLine());
  const std::int32_t n = c.Count("board outline", "cuts", a.GetOutLineCutCount(), b.GetOutLineCutCount());
  c.Field("board outline", "cut counter", a.GetCutCounter(), b.GetCutCounter());
  for (std::int32_t i = 0; i < n; ++i)
    CompareContour(c, At("board outline", "cut", i), *a.GetOutLineCut(i), *b.GetOutLineCut(i));
}

void ComparePrimitives(TComparer& c, const TBrevanDatabase& a, const TBrevanDatabase& b) {
  std::int32_t n = c.Count("free", "texts", a.GetTextCount(), b.GetTextCount());
  for (std::int32_t i = 0; i < n; ++i) CompareText(c, At("free", "text", i), *a.GetText(i), *b.GetText(i));
  // The last ids are compared apart from the lists, because two boards can hold the same shapes
  // and still stand at different counters.
  c.Field("free", "last text id", a.GetPlanarSystem().GetLastTextId(), b.GetPlanarSystem().GetLastTextId());
// Does for the free shapes what the net macro does for a net's, but each kind has its own count
// getter, so no code is needed. Texts are handled above because they also need their font and
// links compared. Each expansion reuses the n declared for the texts.
#define BOARD_COMPARE_FREE(Word)                                                                   \
  c.Field("free", "last " #Word " id", a.GetPlanarSystem().GetLast##Word##Id(),                     \
          b.GetPlanarSystem().GetLast##Word##Id());                                                  \
  n = c.Count("free", #Word "s", a.Get##Word##Count(), b.Get##Word##Count());                        \
  for (std::int32_t i = 0; i < n; ++i)                                                             \
    CompareShape<TSave_PCB##Word>(c, At("free", #Word, i), *a.Get##Word(i), *b.Get##Word(i));
  BOARD_COMPARE_FREE(Line) BOARD_COMPARE_FREE(Arc) BOARD_COMPARE_FREE(Circle) BOARD_COMPARE_FREE(Rectangle)
  BOARD_COMPARE_FREE(Polygon)
#undef BOARD_COMPARE_FREE
}

template <class Dimension, class Write>
void CompareDimension(TComparer& c, const std::string& p, Dimension& a, Dimension& b, Write write) {
  c.Field(p, "record", Bytes([&](auto& w) { write(w, a); }), Bytes([&](auto& w) { write(w, b); }));
  c.Field(p, "id", a.GetId(), b.GetId());
  c.Field(p, "box", a.GetBox(), b.GetBox());
  // Not every kind of dimension has a text or a measured shape. The requires test leaves the block
  // out at compile time for a class without that getter, so one template serves them all.
  if constexpr (requires { a.GetText(); }) {
    // CompareText takes references, so both texts must exist.
    if (a.GetText() != nullptr && b.GetText() != nullptr) CompareText(c, p + "/text", *a.GetText(), *b.GetText());
  }
  if constexpr (requires { a.GetMeasuredArc(); }) {
    c.Field(p, "measured arc", ShapeKey(a.GetMeasuredArc()), ShapeKey(b.GetMeasuredArc()));
    c.Field(p, "measured circle", ShapeKey(a.GetMeasuredCircle()), ShapeKey(b.GetMeasuredCircle()));
  }
}

void CompareDimensions(TComparer& c, TBrevanDatabase& a, TBrevanDatabase& b) {
  auto& da = a.GetDimensionSystem();
  auto& db = b.GetDimensionSystem();
// The braces give each expansion its own scope, which lets every kind declare its own n. The
// lambda wraps the block writer named after the kind, so CompareDimension can call any of them in
// the same way. DataClass is only there to match the arguments of the kind list.
#define BOARD_COMPARE_DIMENSION(Word, Class, DataClass)                                                     \
  {                                                                                                         \
    c.Field("dimensions", "last " #Word " id", da.GetLast##Word##Id(), db.GetLast##Word##Id());            \
    const std::int32_t n = c.Count("dimensions", #Word "s", da.Get##Word##Count(), db.Get##Word##Count());  \
    for (std::int32_t i = 0; i < n; ++i)                                                                    \
      CompareDimension(c, At("dimensions", #Word, i), *da.Get##Word(i), *db.Get##Word(i),                   \
                       [](platform::RecordWriter& w, const Class& d) { Write##Word##Block(w, d); });        \
  }
  BOARD_DB_DIMENSIONS(BOARD_COMPARE_DIMENSION)
#undef BOARD_COMPARE_DIMENSION
}

}  // namespace

// The order of the calls decides which details are kept: once keep lines are stored, later parts
// add only to the total and the tallies. With keep 0 there are no lines at all, but the counts are
// still complete. The boards are not const because the outline and dimension steps take them that
// way.
TBoardDifferences CompareBoards(TBrevanDatabase& first, TBrevanDatabase& second, std::size_t keep) {
  TBoardDifferences out;
  TComparer c(out, keep);
  CompareBoardLevel(c, first, second);
  CompareViaStyles(c, first.GetViaGroup(), second.GetViaGroup());
  CompareLibrary(c, first.GetFootprintLibrary(), second.GetFootprintLibrary());
  CompareRules(c, first.GetDesignRuleSet(), second.GetDesignRuleSet());
  CompareComponents(c, first.GetComponentSystem(), second.GetComponentSystem());
  CompareNets(c, first.GetNetSystem(), second.GetNetSystem());
  ComparePoursInto(c, first.GetSmartCopperSystem(), second.GetSmartCopperSystem());
  ComparePlanes(c, first.GetSplitMixPlaneSystem(), second.GetSplitMixPlaneSystem());
  CompareOutlines(c, first.GetBoardSystem(), second.GetBoardSystem());
  ComparePrimitives(c, first, second);
  CompareDimensions(c, first, second);
  return out;
}

// Runs the pour step alone and reports it under the same paths as the full comparison. Const
// boards are enough here, since ComparePoursInto does the cast it needs itself.
TBoardDifferences ComparePours(const TBrevanDatabase& first, const TBrevanDatabase& second, std::size_t keep) {
  TBoardDifferences out;
  TComparer c(out, keep);
  ComparePoursInto(c, first.GetSmartCopperSystem(), second.GetSmartCopperSystem());
  return out;
}

}  // namespace board::testing
