// The part sections of the PADS export: *PARTDECAL* (one decal per footprint that
// a component uses: pieces, labels, terminals, pad stacks), *PARTTYPE* (one type
// per such footprint) and *PART* (one part per component). A footprint carries
// one name in all three, the one PreparePadsNames gave it.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "board/exchange/ExportPcbPlacement.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/exchange/PadsExportShared.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/Pan.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "platform/NumberText.h"

namespace board {

namespace {

// Angles in this file are integers in ten-thousandths of a degree, so 3600000 is a full turn,
// 1800000 a half turn and 900000 a right angle.
constexpr std::int64_t kPartFullTurn = 3600000;
constexpr std::int64_t kPartHalfTurn = 1800000;
constexpr std::int64_t kQuarterTurn = 900000;
constexpr const char* kFontLine = "Regular <Romansim Stroke Font>";

std::string PartInt(std::int64_t value) { return platform::IntToStr(value); }
// Turns an internal angle into degrees for the file. The long double divisor keeps the fraction:
// 450000 gives 45, and 455000 gives 45.5 instead of a truncated 45.
std::string Degrees(std::int64_t angle) { return platform::FloatToStr(angle / 10000.0L); }

// A stack mode that writes a pad-stack entry: Simple, Top-Middle-Bottom, Full Stack.
bool WritesEntry(const TPadModule* stack) {
  // WriteStackEntry and CountDecalStacks both ask this, so the stack count in a decal's header and
  // the entries below it follow one rule. A null stack counts as one that writes nothing.
  return stack != nullptr && stack->GetStackMode() >= 1 && stack->GetStackMode() <= 3;
}

// Decals, part types and parts all filter by this test. Loosening it in one section alone would
// leave names there that the other sections never define.
bool HoldsSomething(const TFootprint* footprint) { return footprint != nullptr && footprint->GetObjectCount() > 0; }

// The footprints that components use, each once, in identifier order (decals) or
// in the order of their first component (part types).
std::vector<const TFootprint*> UsedFootprints(const TBrevanDatabase& database, bool byIdentifier) {
  // The pointers are borrowed from the database and stay usable only as long as its footprints do.
  // The list is empty when there is no component class.
  std::vector<const TFootprint*> list;
  const TPCBComponentClass* components = AllComponentsOf(database);
  if (components == nullptr) return list;
  std::unordered_set<std::int32_t> seen;
  for (std::int32_t i = 0; i < components->GetComponentCount(); ++i) {
    const TPCBComponent* component = components->GetComponent(i);
    const TFootprint* footprint = component != nullptr ? component->GetFootprint() : nullptr;
    // Footprints count as the same when their identifiers match, whatever their addresses.
    // Components that use footprints 7, 3, 7 give the list 7, 3, or 3, 7 after the sort below.
    if (footprint != nullptr && seen.insert(footprint->GetId()).second) list.push_back(footprint);
  }
  if (byIdentifier)
    std::stable_sort(list.begin(), list.end(),
                     [](const TFootprint* a, const TFootprint* b) { return a->GetId() < b->GetId(); });
  return list;
}

// Writes one decal into the output text: a header with counts, then the pieces, two labels, the
// terminals, the pad stacks and a blank line. The header goes out first, so its counts are worked
// out ahead and must agree with what the later steps write. The writer, the names and the text are
// held by reference, so an object must not outlive them; WritePartDecal uses a temporary for one
// footprint.
class TDecalWriter {
 public:
  TDecalWriter(const TExportPcbToAsscii& writer, const TPadsExportNames& names, std::string& file)
      : Writer(writer), Names(names), Shapes(writer, file) {}

  void Write(const TFootprint& footprint) {
    // A shape of any of the five kinds is one piece, as WritePieces writes it. A new kind of shape
    // has to be added both to this sum and to WritePieces.
    const auto& planar = footprint.GetPlanarSystem();
    const std::int32_t pieces = planar.GetArcCount() + planar.GetLineCount() + planar.GetCircleCount() +
                                planar.GetRectangleCount() + planar.GetPolygonCount();
    // The fields follow the section's first remark: name, units I, origin 0 0, then pieces,
    // terminals and stacks. The closing 0 2 announces no text items and two labels, which is what
    // the loop below writes.
    Shapes.Line(Names.FootprintNameOf(footprint) + "             I 0 0  " + PartInt(pieces) + " " +
                PartInt(footprint.GetPadCount()) + " " + PartInt(TExportPcbToAsscii::CountDecalStacks(&footprint)) + " 0 2");
    WritePieces(planar);
    // Both labels sit at the decal's origin. They differ in vertical justification, UP against
    // DOWN, so they do not share the same anchoring, and in the name that tells which attribute
    // they show.
    const std::pair<const char*, const char*> labels[] = {{"     UP", "Part Type"}, {"   DOWN", "Ref.Des."}};
    for (const auto& [tail, name] : labels) {
      Shapes.Line(std::string("VALUE     0    0   0  1     1905000      190500 N   LEFT") + tail);
      Shapes.Line(kFontLine);
      Shapes.Line(name);
    }
    for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) {
      const TPad* pad = footprint.GetPad(i);
      if (pad == nullptr) continue;
      const std::string at = Shapes.XY(Names.PadPlace(*pad));
      // The place is written twice because a terminal line carries the pad's location and then the
      // location of its number; here the two coincide.
      Shapes.Line("T" + at + " " + at + " " + PartInt(pad->GetNumber()));
    }
    WriteStacks(footprint);
    Shapes.Empty();
  }

 private:
  // A template because the type that GetPlanarSystem returns is not named here. Each piece is a
  // heading line with the corner count, width and level, followed by its corners, so a heading
  // must never go out without them.
  template <class Planar>
  void WritePieces(const Planar& planar) {
    for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) {
      const TPCBLine* line = planar.GetLine(i);
      if (line == nullptr) continue;
      // Lines and partial arcs keep their own width. Circles, rectangles and polygons are written
      // with the fixed width 381000.
      Shapes.Line("OPEN   2   " + Shapes.U(line->GetWidth()) + " " + Level(line->GetLayer()));
      Shapes.LineCorners(*line);
    }
    for (std::int32_t i = 0; i < planar.GetArcCount(); ++i) {
      const TPCBArc* arc = planar.GetArc(i);
      if (arc == nullptr) continue;
      const std::int64_t start = arc->GetStartAngle(), end = arc->GetEndAngle();
      // Counterclockwise or not, the sweep runs from start up to end and wraps past the full turn
      // when end is smaller: start 2700000 and end 900000 give 3600000 - 2700000 + 900000 =
      // 1800000, half a turn. Equal angles give 0.
      const std::int64_t sweep = start < end ? end - start : start > end ? kPartFullTurn - start + end : 0;
      // A sweep of 0 stands for a closed arc here, just like a full turn, so both become a circle
      // piece. An open arc with coinciding ends would have no direction to draw.
      if (sweep == 0 || sweep == kPartFullTurn) {
        Circle(arc->GetCenterX(), arc->GetCenterY(), arc->GetRadius(), arc->GetLayer());
        continue;
      }
      Shapes.Line("OPEN   2   " + Shapes.U(arc->GetWidth()) + " " + Level(arc->GetLayer()));
      std::int64_t begin = 0, delta = 0;
      // The sweep above only tells circles from arcs. The begin and delta angles that go into the
      // file are filled in here through the reference arguments.
      PadsArcAngles(*arc, begin, delta);
      Shapes.ArcCorners(*arc, begin, delta);
    }
    for (std::int32_t i = 0; i < planar.GetCircleCount(); ++i) {
      if (const TPCBCircle* circle = planar.GetCircle(i))
        Circle(circle->GetCenterX(), circle->GetCenterY(), circle->GetRadius(), circle->GetLayer());
    }
    for (std::int32_t i = 0; i < planar.GetRectangleCount(); ++i) {
      const TPCBRectangle* rectangle = planar.GetRectangle(i);
      if (rectangle == nullptr) continue;
      // Five corners are announced for four sides because a closed outline names its starting
      // corner again at the end.
      Shapes.Line("CLOSED 5   381000 " + Level(rectangle->GetLayer()));
      Shapes.RectangleCorners(*rectangle);
    }
    for (std::int32_t i = 0; i < planar.GetPolygonCount(); ++i) {
      const TPCBPolygon* polygon = planar.GetPolygon(i);
      if (polygon == nullptr) continue;
      // One more than the number of points, for the closing corner: a triangle with 3 points is
      // announced with 4. PolygonCorners has to write that many lines.
      Shapes.Line("CLOSED " + PartInt(static_cast<std::int64_t>(polygon->GetPoints().size()) + 1) + "   381000 " +
                  Level(polygon->GetLayer()));
      Shapes.PolygonCorners(*polygon);
    }
  }

  void Circle(std::int64_t cx, std::int64_t cy, std::int64_t r, std::int32_t layer) {
    Shapes.Line("CIRCLE 2   381000 " + Level(layer));
    Shapes.CircleCorners(cx, cy, r);
  }

  // The first pad's stack is written as pin 0, the default for the whole decal, and a later pad
  // gets an entry under its own number only if its stack has another identifier. Pads with stacks
  // A, A, B give an entry for pin 0 and one for the third pad. CountDecalStacks repeats this walk,
  // so change the two together.
  void WriteStacks(const TFootprint& footprint) {
    if (footprint.GetPadCount() < 1) return;
    const TPadModule* first = footprint.GetPad(0) != nullptr ? footprint.GetPad(0)->GetPadModule() : nullptr;
    WriteStackEntry(first, "0");
    for (std::int32_t i = 1; i < footprint.GetPadCount(); ++i) {
      const TPad* pad = footprint.GetPad(i);
      const TPadModule* stack = pad != nullptr ? pad->GetPadModule() : nullptr;
      // If the first pad has no stack there is no default to compare with, so each later pad that
      // has a stack is passed on to WriteStackEntry.
      if (stack == nullptr || (first != nullptr && stack->GetId() == first->GetId())) continue;
      WriteStackEntry(stack, PartInt(pad->GetNumber()));
    }
  }

  void WriteStackEntry(const TPadModule* stack, const std::string& pin) {
    if (!WritesEntry(stack)) return;
    // The 3 announces three level lines. Every branch of the switch therefore calls StackLevel
    // three times, and StackLevel writes a line even for a missing shape.
    Shapes.Line("PAD " + pin + " 3");
    const std::int32_t hole = stack->GetHoleSize();
    switch (stack->GetStackMode()) {
      case 1: {
        // A surface-mount pad has copper on one level only: level -2 gets its shape with a drill
        // of 0, and the null shapes make the other two levels size 0. Other simple stacks fill all
        // three levels and pass the real hole size.
        const bool single = stack->GetIsSMD() == 1;
        StackLevel(stack->GetLayerPan(1, 1), single ? 0 : hole, *stack, -2);
        StackLevel(single ? nullptr : stack->GetLayerPan(0, 1), hole, *stack, -1);
        StackLevel(single ? nullptr : stack->GetLayerPan(48, 1), hole, *stack, 0);
        break;
      }
      case 2:
        StackLevel(stack->GetLayerPan(1, 1), hole, *stack, -2);
        StackLevel(stack->GetLayerPan(0, 1), hole, *stack, -1);
        StackLevel(stack->GetLayerPan(48, 1), hole, *stack, 0);
        break;
      default:
        for (std::int32_t level : {-2, -1, 0}) StackLevel(stack->GetLayerPan(0, 1), hole, *stack, level);
        break;
    }
  }

  // One level of a pad stack: size, shape and, on level -2, the hole.
  void StackLevel(const TPan* shape, std::int64_t hole, const TPadModule& stack, std::int32_t level) {
    const std::string head = PartInt(level) + " ";
    // A level without a shape still needs its line to keep the count of three, so it becomes a
    // round pad of size 0.
    if (shape == nullptr) {
      Shapes.Line(head + "0 R");
      return;
    }
    const std::int64_t x = shape->GetXSize(), y = shape->GetYSize();
    // The size field takes the shorter side, and the longer one follows as the finger length. A
    // rectangle of 10 by 30 has size 10 and length 30, each converted by U.
    std::string text = head + Shapes.U(std::min(x, y)) + " ";
    const bool drill = level == -2;
    // Round with equal sides is a plain circle and needs no direction; round with unequal sides is
    // an oval finger, OF, which needs an orientation and a length like the rectangular finger RF.
    if (shape->GetShape() == kPanRound && x == y) {
      text += "R   ";
      if (drill) text += Shapes.U(hole);
    } else if (shape->GetShape() == kPanRound) {
      text += "OF   " + Orientation(stack, x, y) + " " + Shapes.U(std::max(x, y)) + " 0 ";
      if (drill) text += Shapes.U(hole) + " ";
    } else if (shape->GetShape() == kPanRectangle) {
      text += "RF  " + Orientation(stack, x, y) + " " + Shapes.U(std::max(x, y)) + " 0   ";
      if (drill) text += Shapes.U(hole);
    }
    Shapes.Line(text);
  }

  // The direction of the long side in degrees below a half turn.
  static std::string Orientation(const TPadModule& stack, std::int64_t x, std::int64_t y) {
    // A finger's direction is that of its longer side: the stack's rotation when x is longer, a
    // quarter turn more otherwise. With rotation 2700000 and x below y, the sum 3600000 wraps to
    // 0. With x above y, 2700000 drops by a half turn to 900000, written as 90. Each wrap
    // subtracts once, so the rotation must already lie from 0 to below a full turn.
    std::int64_t value = stack.GetRotation();
    if (x <= y) {
      value += kQuarterTurn;
      if (value >= kPartFullTurn) value -= kPartFullTurn;
    }
    if (value >= kPartHalfTurn) value -= kPartHalfTurn;
    return Degrees(value);
  }

  // A piece's level. A decal's drawing pieces name the side they mark: level 1 the
  // top, 2 the bottom, which readers put on that side's silkscreen; so the pieces of
  // the top and the bottom overlay. A piece of another layer that the file lists
  // besides the copper (a mechanical layer's fab or courtyard lines, a mask) takes
  // that layer's level; any other stays on level 0, every layer.
  std::string Level(std::int32_t layer) const {
    if (layer == kTopOverlay) return "1";
    if (layer == kBottomOverlay) return "2";
    // Layer codes up to kBottomLayer fail the first test and end on level 0 even if the file lists
    // them. PadsLevel is asked only for layers that IsPadsListed accepts.
    if (layer > kBottomLayer && Writer.IsPadsListed(layer)) return PartInt(Writer.PadsLevel(layer));
    return "0";
  }

  const TExportPcbToAsscii& Writer;
  const TPadsExportNames& Names;
  TPadsShapeWriter Shapes;
};

}  // namespace

// Gives the number of entries that WriteStacks will write, for the STACKS field of the decal
// header. It compares stacks with the first pad's by identifier, and so counts two later pads that
// share another stack twice, as they are written twice. No footprint or no pads gives 0.
std::int32_t TExportPcbToAsscii::CountDecalStacks(const TFootprint* footprint) {
  if (footprint == nullptr || footprint->GetPadCount() < 1) return 0;
  const TPadModule* first = footprint->GetPad(0) != nullptr ? footprint->GetPad(0)->GetPadModule() : nullptr;
  std::int32_t count = WritesEntry(first) ? 1 : 0;
  for (std::int32_t i = 1; i < footprint->GetPadCount(); ++i) {
    const TPad* pad = footprint->GetPad(i);
    const TPadModule* stack = pad != nullptr ? pad->GetPadModule() : nullptr;
    if (stack == nullptr || (first != nullptr && stack->GetId() == first->GetId())) continue;
    if (WritesEntry(stack)) ++count;
  }
  return count;
}

// Tells whether a footprint in use has at least one line, arc, circle, rectangle or polygon on the
// given layer. Pads and texts are not looked at, and without a database the answer is false.
bool TExportPcbToAsscii::DecalsDrawOn(std::int32_t code) const {
  if (Database == nullptr) return false;
  // The getter is a generic parameter because each kind of shape comes back as its own pointer
  // type. The search stops at the first match.
  const auto on = [code](std::int32_t count, auto get) {
    for (std::int32_t i = 0; i < count; ++i)
      if (const auto* shape = get(i); shape != nullptr && shape->GetLayer() == code) return true;
    return false;
  };
  for (const TFootprint* footprint : UsedFootprints(*Database, false)) {
    const auto& p = footprint->GetPlanarSystem();
    if (on(p.GetLineCount(), [&](std::int32_t i) { return p.GetLine(i); }) ||
        on(p.GetArcCount(), [&](std::int32_t i) { return p.GetArc(i); }) ||
        on(p.GetCircleCount(), [&](std::int32_t i) { return p.GetCircle(i); }) ||
        on(p.GetRectangleCount(), [&](std::int32_t i) { return p.GetRectangle(i); }) ||
        on(p.GetPolygonCount(), [&](std::int32_t i) { return p.GetPolygon(i); }))
      return true;
  }
  return false;
}

// The heading and remarks are written even without a database or a usable footprint, which leaves
// an empty section. WritePadsPartTypes, in contrast, leaves its section out when no footprint is
// in use.
void TExportPcbToAsscii::WritePadsPartDecals(std::string& file) {
  WritePadsLine(file, "*PARTDECAL*  ITEMS");
  WritePadsLine(file, "", true);
  for (const char* remark : {"*REMARK* NAME UNITS ORIX ORIY PIECES TERMINALS STACKS TEXT LABELS",
                             "*REMARK* PIECETYPE CORNERS WIDTHHGHT LEVEL RESTRICTIONS",
                             "*REMARK* PIECETYPE CORNERS WIDTH LEVEL PINNUM", "*REMARK* XLOC YLOC BEGINANGLE DELTAANGLE",
                             "*REMARK* XLOC YLOC ORI LEVEL HEIGHT WIDTH MIRRORED HJUST VJUST",
                             "*REMARK* VISIBLE XLOC YLOC ORI LEVEL HEIGTH WIDTH MIRRORED HJUST VJUST RIGHTREADING",
                             "*REMARK* FONTSTYLE FONTFACE", "*REMARK* T XLOC YLOC NMXLOC NMYLOC PINNUMBER",
                             "*REMARK* PAD PIN STACKLINES", "*REMARK* LEVEL SIZE SHAPE IDIA DRILL [PLATED]",
                             "*REMARK* LEVEL SIZE SHAPE FINORI FINLENGTH FINOFFSET DRILL [PLATED]"})
    WritePadsLine(file, remark);
  WritePadsLine(file, "", true);
  if (Database != nullptr) {
    for (const TFootprint* footprint : UsedFootprints(*Database, true))
      if (HoldsSomething(footprint)) WritePartDecal(file, *footprint);
  }
  WritePadsLine(file, "", true);
  WritePadsLine(file, "", true);
}

void TExportPcbToAsscii::WritePartDecal(std::string& file, const TFootprint& footprint) {
  // The names are prepared on first need, and the same check stands in the part type and part
  // sections. Whichever section runs first sets them up, and the later ones reuse them, which
  // keeps a footprint's name the same throughout.
  if (PadsNames == nullptr) PreparePadsNames();
  TDecalWriter(*this, *PadsNames, file).Write(footprint);
}

void TExportPcbToAsscii::WritePadsPartTypes(std::string& file) {
  if (Database == nullptr) return;
  // This list is taken before anything is written, so the early returns leave the text untouched.
  const std::vector<const TFootprint*> footprints = UsedFootprints(*Database, false);
  if (footprints.empty()) return;
  if (PadsNames == nullptr) PreparePadsNames();
  WritePadsLine(file, "*PARTTYPE*   ITEMS");
  WritePadsLine(file, "", true);
  for (const char* remark : {"*REMARK* NAME DECALNM TYPE GATES SIGPINS UNUSEDPINNMS FLAGS ECO",
                             "*REMARK* G/S SWAPTYPE PINS", "*REMARK* PINNUMBER SWAPTYPE.PINTYPE",
                             "*REMARK* SIGPIN PINNUMBER SIGNAME", "*REMARK* PINNUMBER"})
    WritePadsLine(file, remark);
  WritePadsLine(file, "", true);
  for (const TFootprint* footprint : footprints) {
    if (!HoldsSomething(footprint)) continue;
    // The name goes out twice, as the part type's name and as the decal it refers to, so it must
    // be spelled as in the decal section. The four zeros announce no gates, signal pins, unused
    // pins or flags, so no pin lines follow.
    const std::string name = PadsNames->FootprintNameOf(*footprint);
    // The logic family field holds at most six characters.
    WritePadsLine(file, name + " " + name + " Zentri 0 0 0 0 Y");
    WritePadsLine(file, "", true);
  }
  WritePadsLine(file, "", true);
  WritePadsLine(file, "", true);
}

void TExportPcbToAsscii::WritePadsParts(std::string& file) {
  WritePadsLine(file, "*PART*       ITEMS");
  WritePadsLine(file, "", true);
  for (const char* remark : {"*REMARK* REFNM PTYPENM X Y ORI GLUE MIRROR ALT CLSTID CLSTATTR BROTHERID LABELS",
                             "*REMARK* .REUSE. INSTANCE RPART",
                             "*REMARK* VISIBLE XLOC YLOC ORI LEVEL HEIGTH WIDTH MIRRORED HJUST VJUST RIGHTREADING",
                             "*REMARK* FONTSTYLE FONTFACE"})
    WritePadsLine(file, remark);
  WritePadsLine(file, "", true);
  const TPCBComponentClass* components = Database != nullptr ? AllComponentsOf(*Database) : nullptr;
  if (components != nullptr) {
    if (PadsNames == nullptr) PreparePadsNames();
    for (std::int32_t i = 0; i < components->GetComponentCount(); ++i) {
      const TPCBComponent* component = components->GetComponent(i);
      // A component whose footprint is missing or empty is left out, since neither a decal nor a
      // part type was written for it to refer to.
      if (component == nullptr || !HoldsSomething(component->GetFootprint())) continue;
      const TPoint at = component->GetPosition();
      // After the rotation come G for a locked part or U for a free one, and N for side 1 or M for
      // a mirrored part. The 2 at the end announces the two labels written below.
      WritePadsLine(file, PadsNames->DesignatorOf(*component) + "             " +
                              PadsNames->FootprintNameOf(*component->GetFootprint()) + " " +
                              PartInt(ToPadsUnits(at.X)) + " " + PartInt(ToPadsUnits(at.Y)) + " " +
                              Degrees(component->GetRotation()) + " " + (component->GetLocked() == 1 ? "G" : "U") +
                              " " + (component->GetSide() == 1 ? "N" : "M") + " 0 -1 0 -1 2 ");
      // The designator's label and the comment's: placed from the part's origin in
      // the file's units along the board's axes, their top left corner on the text's
      // anchor, as high as the board draws the text and a tenth of that wide.
      const std::string mirrored = component->GetSide() == 0 ? "M" : "N";
      // The entries point at texts owned by the component and are used only within this pass of
      // the loop. A hidden label is still written, marked NONE instead of VALUE, so the announced
      // count of two holds.
      const struct {
        const TPCBText* Text;
        bool Hidden;
        const char* Name;
      } labels[] = {{&component->GetDesignator(), component->GetDesignatorHidden() == 1, "Ref.Des."},
                    {&component->GetComment(), component->GetCommentHidden() == 1, "Part Type"}};
      for (const auto& label : labels) {
        const TPCBText& text = *label.Text;
        // The coordinate is widened to 64 bits before the subtraction, so a text far from its part
        // cannot overflow a narrower type. A text at 500 with the part at 200 gives an offset of
        // 300, which is then converted to the file's units.
        WritePadsLine(file, std::string(label.Hidden ? "NONE" : "VALUE") + "         " +
                                PartInt(ToPadsUnits(static_cast<std::int64_t>(text.GetLocationX()) - at.X)) +
                                "          " +
                                PartInt(ToPadsUnits(static_cast<std::int64_t>(text.GetLocationY()) - at.Y)) + "   " +
                                Degrees(text.GetRotation()) + "  1         " + PartInt(ToPadsUnits(text.GetHeight())) +
                                "          " + PartInt(ToPadsUnits(text.GetHeight() / 10)) + " " + mirrored +
                                "   LEFT   UP");
        WritePadsLine(file, kFontLine);
        WritePadsLine(file, label.Name);
      }
    }
  }
  WritePadsLine(file, "", true);
}

}  // namespace board
