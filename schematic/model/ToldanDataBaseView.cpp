// The live sheet's selection (clicks, rubber band, select all, picked texts, bounds,
// moving and turning a selection set) and its drawing (sheet area, grid, border and
// zones, the objects, the overlay of a selection or drag set).

#include <string>

#include "geometry/GeoBasic.h"
#include "geometry/LineGeometry.h"
#include "platform/Canvas.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/Part.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/SchiniData.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// The selection kinds in the order of the click, first-hit and area selections.
#define SCH_SELECT_KINDS(X) \
  X(Bus, Buses)             \
  X(BusEntry, BusEntries)   \
  X(Component, Components)  \
  X(Junction, Junctions)    \
  X(PowerPort, PowerPorts)  \
  X(Wire, Wires)            \
  X(NetLabel, NetLabels)    \
  X(Port, Ports)            \
  X(SheetSymbol, SheetSymbols) \
  X(NoERC, NoERCs)

bool InBox(const TPoint& p, const TRect& box) {
  return IsPointInBox(p.X, p.Y, box.Left, box.Top, box.Right, box.Bottom, 1) != 0;
}
bool InRectGrown(const TPoint& p, const TRect& box, std::int32_t t) {
  return IsPointInRect(p.X, p.Y, box.Left, box.Top, box.Right, box.Bottom, t) != 0;
}
// A component without a current part yields 0,0,0,0, which looks like a real box at the origin. A
// caller that must tell the two apart has to check GetCurrentPart itself, as HitAll does.
TRect PartBox(const TSchComponent& component) {
  TRect box{0, 0, 0, 0};
  if (const TPart* part = component.GetCurrentPart()) part->GetBoundRect(box);
  return box;
}

// Bounding rectangles as the selection reads them.
[[maybe_unused]] TRect BoxOf(const TSegmentedLine& line) { return line.GetBoundRect(); }
TRect BoxOf(const TBusEntry& entry) { return entry.GetBoundRect(); }
// This is the component's own whole rectangle, read by AnyBoxHolds and GetBoundRect. The clicks
// and the rubber band go through PartBox instead, so the two can give different answers for one
// component.
TRect BoxOf(const TSchComponent& component) { return component.GetBoundRect(); }
TRect BoxOf(const TJunction& junction) { return junction.GetBoundRect(0); }
TRect BoxOf(const TPowerPort& port) { return port.GetBoundRect(0); }
TRect BoxOf(const TNetLabel& label) { return label.GetBoundRect(0); }
TRect BoxOf(const TPort& port) { return port.GetBoundRect(0); }
TRect BoxOf(const TSheetSymbol& symbol) { return symbol.GetBoundRect(); }
TRect BoxOf(const TNoERC& mark) { return mark.GetBoundRect(); }
// The rubber band tests a component by its current part alone.
TRect AreaBoxOf(const TSchComponent& component) { return PartBox(component); }
// Fallback for the other kinds: overload resolution prefers the plain TSchComponent function above
// to this template, so a component does not land here.
template <class T>
TRect AreaBoxOf(const T& object) {
  return BoxOf(object);
}

// The hit test of a click (tolerance t).
bool HitAll(const TSegmentedLine& line, const TPoint& p, std::int32_t t) { return line.HitTest(p, t); }
bool HitAll(const TBusEntry& entry, const TPoint& p, std::int32_t t) { return entry.HitTest(p, t); }
bool HitAll(const TSchComponent& component, const TPoint& p, std::int32_t t) {
  // The part is checked first because PartBox gives a zero box without one, and a click near the
  // origin would then hit a component that has no part.
  return component.GetCurrentPart() != nullptr && InRectGrown(p, PartBox(component), t);
}
bool HitAll(const TPort& port, const TPoint& p, std::int32_t t) { return InRectGrown(p, port.GetBoundRect(0), t); }
bool HitAll(const TSheetSymbol& symbol, const TPoint& p, std::int32_t t) {
  return InRectGrown(p, symbol.GetBoundRect(), t);
}
// Junctions, power ports, net labels and no-ERC marks leave the tolerance unnamed and unused: the
// click must fall in the box itself, however large a tolerance the caller passes.
bool HitAll(const TJunction& junction, const TPoint& p, std::int32_t) { return InBox(p, BoxOf(junction)); }
bool HitAll(const TPowerPort& port, const TPoint& p, std::int32_t) { return InBox(p, BoxOf(port)); }
bool HitAll(const TNetLabel& label, const TPoint& p, std::int32_t) { return InBox(p, BoxOf(label)); }
bool HitAll(const TNoERC& mark, const TPoint& p, std::int32_t) { return InBox(p, BoxOf(mark)); }

// The hit test of the first-hit selection; a wire or bus records the hit segment. A
// width index outside 0..3 keeps the width of the previous object of the kind.
struct TFirstHit {
  // SelectFirstAtPoint makes a new TFirstHit for each kind, so a width carried from one object to
  // the next does not cross from buses to wires.
  std::int32_t LastWidth = 0;
  bool operator()(TWire& wire, const TPoint& p, std::int32_t t) { return Line(wire, p, t); }
  bool operator()(TBus& bus, const TPoint& p, std::int32_t t) { return Line(bus, p, t); }
  bool Line(TSegmentedLine& line, const TPoint& p, std::int32_t t) {
    // GetWidth is the width index and GetWorldWidth the width in world units; the index is only
    // used to decide whether the world width is taken over.
    if (line.GetWidth() <= 3) LastWidth = line.GetWorldWidth();
    for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
      const TBaseSeg& segment = *line.GetSegment(i);
      // The line's width is added to the tolerance, so a thick line can be hit further from its
      // axis. With t = 5 and a width of 10, a point up to 15 away is asked for.
      if (IsPointNearSegment(segment, p, t + LastWidth)) {
        // Segments are tried in order and the first near one wins, so where two segments meet the
        // lower index is recorded. What is stored is the segment's id, not its index i.
        line.SetSelectedSegment(segment.GetId());
        return true;
      }
    }
    return false;
  }
  bool operator()(TBusEntry& entry, const TPoint& p, std::int32_t t) {
    // The index is checked before LineWidthValue is called, so an index above 3 is not passed to
    // it.
    if (entry.GetLineWidth() <= 3) LastWidth = LineWidthValue(entry.GetLineWidth());
    return entry.HitTest(p, t + LastWidth);
  }
  bool operator()(TSchComponent& component, const TPoint& p, std::int32_t t) { return HitAll(component, p, t); }
  bool operator()(TSheetSymbol& symbol, const TPoint& p, std::int32_t t) { return HitAll(symbol, p, t); }
  // Junctions, power ports, net labels and no-ERC marks: P in the box, edges included.
  bool operator()(TJunction& junction, const TPoint& p, std::int32_t) { return InBox(p, BoxOf(junction)); }
  bool operator()(TPowerPort& port, const TPoint& p, std::int32_t) { return InBox(p, BoxOf(port)); }
  bool operator()(TNetLabel& label, const TPoint& p, std::int32_t) { return InBox(p, BoxOf(label)); }
  // A port takes no tolerance here, unlike in HitAll, where its box is grown by t. The same click
  // can therefore hit a port in SelectObjectsAtPoint and miss it in SelectFirstAtPoint.
  bool operator()(TPort& port, const TPoint& p, std::int32_t) { return InBox(p, BoxOf(port)); }
  bool operator()(TNoERC& mark, const TPoint& p, std::int32_t) { return InBox(p, BoxOf(mark)); }
};

// Both box edges of an axis are tested against both limits, so the result does not depend on
// whether Top or Bottom is the larger value. Touching does not count: with limits 0 to 100, a box
// from 0 to 50 is outside and one from 1 to 50 is inside. Limits given in reverse order hold
// nothing.
bool StrictlyInside(const TRect& box, std::int32_t left, std::int32_t bottom, std::int32_t right, std::int32_t top) {
  return left < box.Left && box.Left < right && left < box.Right && box.Right < right && bottom < box.Top &&
         box.Top < top && bottom < box.Bottom && box.Bottom < top;
}

// Gives the text as shown, for example "Value:10k" with the name visible and "10k" without. A
// hidden name with an empty value gives an empty string, which PickParameterText takes as nothing
// to click; a visible name leaves at least the colon.
std::string ShownParameterText(const TParameterText& parameter) {
  if (parameter.GetNameVisible() == 1) return parameter.GetName() + ":" + parameter.GetValue();
  return parameter.GetValue();
}

}  // namespace

// Without a view there is no conversion, and the screen coordinates are used as world coordinates
// unchanged.
TPoint TToldanDataBase::ClickPoint(std::int32_t sx, std::int32_t sy) const {
  return View != nullptr ? ClickToWorld(*View, sx, sy) : TPoint{sx, sy};
}

// ---- drawing one object ----

namespace {

// Holds the settings of one drawing pass and maps them onto the differing Draw signatures. The
// macros can then write draw(object) for whichever kind they run over; a new kind needs an
// operator() here before it can join those loops.
struct TObjectDraw {
  platform::Canvas& Canvas;
  const TSchPCBView& View;
  std::uint8_t Mode;
  std::uint8_t Marks;
  std::uint8_t TextFlag;
  std::uint8_t ShowSelected;
  std::uint8_t Letter;
  bool Overlay;  // components take their lightweight drawing

  void operator()(TSegmentedLine& line) const { line.Draw(Canvas, View, Mode, Marks, 0); }
  void operator()(TBusEntry& entry) const { entry.Draw(Canvas, View, Marks, Marks, Mode); }
  void operator()(TSchComponent& component) const {
    // The component's draw calls below take no canvas argument, so it has to be given the canvas
    // and view first.
    component.SetCanvas(&Canvas, &View);
    if (Overlay)
      component.Draw(Mode, Letter, Marks);
    else
      component.DrawFull(Mode, ShowSelected, component.GetShowAllPins(), 0, Letter, TextFlag);
  }
  void operator()(TJunction& junction) const { junction.Draw(Canvas, View, 0, Mode, Marks); }
  void operator()(TPowerPort& port) const { port.Draw(Canvas, View, Marks, Mode, TextFlag); }
  void operator()(TNetLabel& label) const {
    // A text flag of 1, as DrawTo passes it, sends net labels through a separate output routine
    // that takes neither the marks nor the colour mode.
    if (TextFlag == 1)
      label.DrawForOutput(Canvas, View);
    else
      label.Draw(Canvas, View, Marks, Mode);
  }
  void operator()(TPort& port) const { port.Draw(Canvas, View, Marks, Mode, TextFlag); }
  void operator()(TSheetSymbol& symbol) const { symbol.Draw(Canvas, View, Marks, Mode, ShowSelected, TextFlag); }
  void operator()(TNoERC& mark) const { mark.Draw(Canvas, View, Mode); }
  void operator()(TText& text) const { text.Draw(Canvas, View, 0, TextFlag, Mode); }
  void operator()(TParameterText& parameter) const { parameter.Draw(Canvas, View, 0, TextFlag, Mode); }
  void operator()(TSheetEntry& entry) const { entry.Draw(Canvas, View, Marks, Mode, TextFlag); }
};

}  // namespace

template <class T>
void TToldanDataBase::DrawNow(T& object, std::uint8_t mode) {
  // Without a canvas or view the call does nothing. The selection methods rely on this: their
  // flags and sets change just the same when no sheet is on screen.
  if (Canvas == nullptr || View == nullptr) return;
  TObjectDraw{*Canvas, *View, mode, MarksFlag, 0, 1, 1, false}(object);
}

// ---- selection ----

void TToldanDataBase::ClearPicked() {
  // The pointer is taken by reference so that one lambda can null members of different types. The
  // flag is cleared first, since the text can no longer be reached from here once the pointer is
  // null. Nothing is deleted: the picked objects belong to the sheet.
  auto drop = [](auto*& picked) {
    if (picked != nullptr) picked->SetSelected(0);
    picked = nullptr;
  };
  drop(PickedPin);
  drop(PickedComment);
  drop(PickedParameter);
  drop(PickedDesignator);
  drop(PickedSymbolDesignator);
  drop(PickedFileName);
  drop(PickedSheetEntry);
}

// Texts are tried before objects, so a click on a comment lying over a component picks the comment
// and not the component. The first text hit ends the chain, which makes the order of the branches
// the priority between overlapping texts.
void TToldanDataBase::SelectAtPoint(TToldanDataBase& selection, std::uint8_t all, std::uint8_t exclusive,
                                    std::int32_t sx, std::int32_t sy, std::int32_t tolerance) {
  // Must come before the pick calls: they set the selected flag on the text they find, and
  // clearing afterwards would take it away again when the same text is clicked twice.
  selection.ClearPicked();
  if (TParameterText* parameter = PickParameterText(sx, sy)) {
    selection.PickedParameter = parameter;
    // The pointer is stored before this call, which runs on the selection set, drops the other
    // picks and empties the set of objects. A picked text is thus held without objects beside it.
    selection.KeepPickedText(6);
  } else if (TText* comment = PickComponentText(sx, sy, 1)) {
    selection.PickedComment = comment;
    selection.KeepPickedText(1);
  } else if (TText* designator = PickComponentText(sx, sy, 0)) {
    selection.PickedDesignator = designator;
    selection.KeepPickedText(2);
  } else if (TSheetEntry* entry = PickSheetEntry(sx, sy)) {
    selection.PickedSheetEntry = entry;
    selection.KeepPickedText(3);
  } else if (TText* symbolDesignator = PickSheetSymbolText(sx, sy, 1)) {
    selection.PickedSymbolDesignator = symbolDesignator;
    selection.KeepPickedText(4);
  } else if (TText* fileName = PickSheetSymbolText(sx, sy, 0)) {
    selection.PickedFileName = fileName;
    selection.KeepPickedText(5);
  } else {
    // Reached when none of the six text tests hit. ClearPicked has already run, so the set now
    // holds objects and no picked text.
    SelectObjectsAtPoint(selection, all, exclusive, sx, sy, tolerance);
  }
}

// Decides for each object whether it stays selected and rebuilds the set from those that do. With
// exclusive at 0 a click toggles the object under it and leaves the others; with 1 the object hit
// is selected and the others are dropped. With all at 1 the position does not matter to these
// kinds: exclusive 0 selects them and 1 clears them.
void TToldanDataBase::SelectObjectsAtPoint(TToldanDataBase& selection, std::uint8_t all, std::uint8_t exclusive,
                                           std::int32_t sx, std::int32_t sy, std::int32_t tolerance) {
  const TPoint p = ClickPoint(sx, sy);
  auto treat = [&](auto& object, auto attach) {
    const bool selected = object.GetSelected() == 1;
    bool keep;
    if (all == 1) {
      keep = exclusive == 0;
    } else if (HitAll(object, p, tolerance)) {
      // Under exclusive 0, an object that is hit and already selected is the one case that gives
      // false, which is the toggle; a hit under exclusive 1 keeps it selected.
      keep = !(exclusive == 0 && selected);
    } else if (selected) {
      // An object away from the click keeps its earlier selection only when exclusive is 0.
      keep = exclusive == 0;
    } else {
      // Neither hit nor selected before: there is no flag to change and nothing to redraw.
      return;
    }
    if (!keep) {
      // The object is not attached and so stays out of the rebuilt set. It is not redrawn here
      // either, so its look on the canvas changes with the next drawing of the sheet.
      object.SetSelected(0);
      return;
    }
    object.SetSelected(1);
    attach(&object);
    DrawNow(object, 2);
  };
// The set's list of a kind is emptied before the loop, because treat attaches the objects that
// stay selected anew; otherwise they would be attached on top of their earlier entries.
#define SCH_CLICK_KIND(Word, Plural)                                                          \
  selection.DetachAll##Plural();                                                              \
  for (std::int32_t i = 0; i < Get##Word##Count(); ++i)                                       \
    treat(*Get##Word(i), [&](auto* object) { selection.Attach##Word(object); });
  SCH_SELECT_KINDS(SCH_CLICK_KIND)
#undef SCH_CLICK_KIND
  GetSheetGraphics()->ClickSelect(*selection.GetSheetGraphics(), all, exclusive, sx, sy);
}

// The point is compared as given, in world units: unlike the pick methods, this one does not call
// ClickPoint, so a caller holding screen coordinates must convert them first. It changes no flags.
bool TToldanDataBase::AnyBoxHolds(const TPoint& point) const {
#define SCH_BOX_KIND(Word, Plural)                                \
  for (std::int32_t i = 0; i < Get##Word##Count(); ++i)            \
    if (InBox(point, BoxOf(*Get##Word(i)))) return true;
  SCH_SELECT_KINDS(SCH_BOX_KIND)
#undef SCH_BOX_KIND
  const auto pickedHolds = [&](const auto* picked) { return picked != nullptr && InBox(point, picked->GetBoundRect()); };
  if (pickedHolds(PickedComment) || pickedHolds(PickedParameter) || pickedHolds(PickedDesignator) ||
      pickedHolds(PickedFileName) || pickedHolds(PickedSymbolDesignator) || pickedHolds(PickedSheetEntry))
    return true;
  return GetSheetGraphics()->AnyBoxHolds(point);
}

// Takes at most one object of each kind, so a click where a wire crosses a component box can
// select both. Which one of a kind is taken depends on the list order, not on the distance to the
// point.
void TToldanDataBase::SelectFirstAtPoint(TToldanDataBase& selection, std::int32_t sx, std::int32_t sy,
                                         std::int32_t tolerance) {
  const TPoint p = ClickPoint(sx, sy);
// The braces give each kind its own TFirstHit, and the break leaves just that kind's loop, so the
// next kind is still searched.
#define SCH_FIRST_KIND(Word, Plural)                          \
  {                                                           \
    selection.DetachAll##Plural();                            \
    TFirstHit hit;                                            \
    for (std::int32_t i = 0; i < Get##Word##Count(); ++i) {   \
      auto& object = *Get##Word(i);                           \
      if (hit(object, p, tolerance)) {                        \
        object.SetSelected(1);                                \
        selection.Attach##Word(&object);                      \
        DrawNow(object, 2);                                   \
        break;                                                \
      }                                                       \
    }                                                         \
  }
  SCH_SELECT_KINDS(SCH_FIRST_KIND)
#undef SCH_FIRST_KIND
  GetSheetGraphics()->PickAt(*selection.GetSheetGraphics(), sx, sy);
}

// The limits come in world units as left, bottom, right, top, with left below right and bottom
// below top. The AreaSelect call at the end takes the same values in another order, with select
// and inside between left and bottom.
void TToldanDataBase::SelectInArea(TToldanDataBase& selection, std::int32_t left, std::int32_t bottom,
                                   std::int32_t right, std::int32_t top, std::uint8_t select,
                                   std::uint8_t inside) {
  auto treat = [&](auto& object, auto attach) {
    const bool within = StrictlyInside(AreaBoxOf(object), left, bottom, right, top);
    // With inside other than 1 the band works on what is not wholly within it. A box from 10 to 20
    // on both axes in a band from 0 to 100 is affected when inside is 1 and left alone when it is
    // 0.
    const bool affected = inside == 1 ? within : !within;
    if (affected) {
      object.SetSelected(select == 1 ? 1 : 0);
      if (select == 1) {
        attach(&object);
        DrawNow(object, 2);
      } else {
        // Colour mode 0 paints the object as unselected again over its earlier drawing; the
        // selection methods use mode 2 for selected objects.
        DrawNow(object, 0);
      }
    } else if (object.GetSelected() == 1 && select != 1) {
      // When deselecting, objects that are not affected and still selected must be attached again,
      // since the set was emptied before the loop.
      attach(&object);
      DrawNow(object, 2);
    }
  };
#define SCH_AREA_KIND(Word, Plural)                             \
  selection.DetachAll##Plural();                                \
  for (std::int32_t i = 0; i < Get##Word##Count(); ++i)         \
    treat(*Get##Word(i), [&](auto* object) { selection.Attach##Word(object); });
  SCH_SELECT_KINDS(SCH_AREA_KIND)
#undef SCH_AREA_KIND
  GetSheetGraphics()->AreaSelect(*selection.GetSheetGraphics(), left, select, inside, bottom, right, top);
}

// Works on the selected flags of this database's own objects and attaches nothing to a selection
// set. Clearing does not redraw, while selecting does.
void TToldanDataBase::SelectAll(std::uint8_t clear) {
  GetSheetGraphics()->SelectAll(clear);
  auto treat = [&](auto& object) {
    if (clear == 1) {
      object.SetSelected(0);
    } else {
      object.SetSelected(1);
      DrawNow(object, 2);
    }
  };
#define SCH_ALL_KIND(Word) \
  for (std::int32_t i = Get##Word##Count() - 1; i >= 0; --i) treat(*Get##Word(i));
  SCH_ALL_KIND(Component)
  SCH_ALL_KIND(Wire)
  SCH_ALL_KIND(Bus)
  SCH_ALL_KIND(BusEntry)
  SCH_ALL_KIND(PowerPort)
  SCH_ALL_KIND(NetLabel)
  SCH_ALL_KIND(Port)
  SCH_ALL_KIND(SheetSymbol)
  SCH_ALL_KIND(NoERC)
#undef SCH_ALL_KIND
}

void TToldanDataBase::SelectComponentsLike(TToldanDataBase* selection, const TSchComponent* component,
                                           std::uint8_t byLibraryRef) {
  // Both pointers are optional: if either is null the existing selection is left untouched,
  // because this comes before the detach.
  if (selection == nullptr || component == nullptr) return;
  // Chooses the text to compare by: the library reference when byLibraryRef is 1, otherwise the
  // comment text.
  auto key = [byLibraryRef](const TSchComponent& c) -> const std::string& {
    return byLibraryRef == 1 ? c.GetLibraryRef() : c.GetCommentText().GetText();
  };
  // The wanted text is read once before the loop. The given component is compared like the others,
  // so it joins the selection too if it is on this sheet.
  const std::string wanted = key(*component);
  selection->DetachAllComponents();
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) {
    TSchComponent& each = *GetComponent(i);
    if (!platform::SameText(key(each), wanted)) continue;
    // Sets the flag without drawing, so the caller has to redraw to show the new selection.
    each.SetSelected(1);
    selection->AttachComponent(&each);
  }
}

TParameterText* TToldanDataBase::PickParameterText(std::int32_t sx, std::int32_t sy) {
  const TPoint p = ClickPoint(sx, sy);
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) {
    const TSchComponent& component = *GetComponent(i);
    for (std::int32_t k = 0; k < component.GetParameterCount(); ++k) {
      TParameterText& parameter = *component.GetParameter(k);
      // A parameter that shows no text is skipped even if its rectangle holds the point, as there
      // is nothing visible to click.
      if (!ShownParameterText(parameter).empty() && InBox(p, parameter.GetBoundRect())) {
        parameter.SetSelected(1);
        // Picked texts are redrawn in ColorMode, the mode last stored by Draw or DrawOverlay,
        // whereas a picked sheet entry uses mode 2.
        DrawNow(parameter, ColorMode);
        return &parameter;
      }
      // Parameters passed on the way lose an old selection. The search returns at the first hit,
      // so those after it are not visited and keep their flag.
      if (parameter.GetSelected() == 1) parameter.SetSelected(0);
    }
  }
  return nullptr;
}

// The flag chooses which of the two texts is tested; the other is not tried as a second choice.
// SelectAtPoint therefore calls this twice, with 1 for the comment and then 0 for the designator.
TText* TToldanDataBase::PickComponentText(std::int32_t sx, std::int32_t sy, std::uint8_t commentFirst) {
  const TPoint p = ClickPoint(sx, sy);
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) {
    TSchComponent& component = *GetComponent(i);
    TText& other = commentFirst == 1 ? component.GetDesignatorText() : component.GetCommentText();
    TText& tested = commentFirst == 1 ? component.GetCommentText() : component.GetDesignatorText();
    // The text not being tested loses its selection on each component visited, even when the
    // search finds nothing in the end.
    if (other.GetSelected() == 1) other.SetSelected(0);
    if (!tested.GetText().empty() && InBox(p, tested.GetBoundRect())) {
      tested.SetSelected(1);
      DrawNow(tested, ColorMode);
      return &tested;
    }
  }
  return nullptr;
}

// Entries are reached through their sheet symbols; the entry's own rectangle decides, and the
// symbol's box is not looked at.
TSheetEntry* TToldanDataBase::PickSheetEntry(std::int32_t sx, std::int32_t sy) {
  const TPoint p = ClickPoint(sx, sy);
  for (std::int32_t i = 0; i < GetSheetSymbolCount(); ++i) {
    const TSheetSymbol& symbol = *GetSheetSymbol(i);
    for (std::int32_t k = 0; k < symbol.GetEntryCount(); ++k) {
      TSheetEntry& entry = *symbol.GetEntry(k);
      if (InBox(p, entry.GetBoundRect())) {
        entry.SetSelected(1);
        DrawNow(entry, 2);
        return &entry;
      }
      if (entry.GetSelected() == 1) entry.SetSelected(0);
    }
  }
  return nullptr;
}

TText* TToldanDataBase::PickSheetSymbolText(std::int32_t sx, std::int32_t sy, std::uint8_t designator) {
  const TPoint p = ClickPoint(sx, sy);
  for (std::int32_t i = 0; i < GetSheetSymbolCount(); ++i) {
    TSheetSymbol& symbol = *GetSheetSymbol(i);
    TText& text = designator == 1 ? symbol.GetDesignatorText() : symbol.GetFileNameText();
    // Cleared before the test, so a text that was selected and is not hit now ends up unselected,
    // while a hit sets the flag again two lines further on.
    if (text.GetSelected() == 1) text.SetSelected(0);
    if (!text.GetText().empty() && InBox(p, text.GetBoundRect())) {
      text.SetSelected(1);
      DrawNow(text, ColorMode);
      return &text;
    }
  }
  return nullptr;
}

// Runs on a selection set once the new pick is stored. The kind numbers are those in the drop
// calls below and must match the ones SelectAtPoint passes; a wrong number would drop the text
// just picked and keep another.
void TToldanDataBase::KeepPickedText(std::uint8_t kind) {
  auto drop = [kind](std::uint8_t own, auto*& picked) {
    if (own == kind) return;
    if (picked != nullptr) picked->SetSelected(0);
    picked = nullptr;
  };
  drop(1, PickedComment);
  drop(2, PickedDesignator);
  drop(3, PickedSheetEntry);
  drop(4, PickedSymbolDesignator);
  drop(5, PickedFileName);
  drop(6, PickedParameter);
  // The flags are cleared before the detach, because SelectAll finds the objects through this
  // set's lists, and these are empty afterwards.
  SelectAll(1);
  DetachAll();
}

// Picked items count as one together, however many pointers are set: three attached objects and a
// picked comment give 4. A result of 0 means that nothing is selected.
std::int32_t TToldanDataBase::GetSelectionCount() const {
  const bool picked = PickedSheetEntry != nullptr || PickedPin != nullptr || PickedComment != nullptr ||
                      PickedParameter != nullptr || PickedDesignator != nullptr || PickedFileName != nullptr ||
                      PickedSymbolDesignator != nullptr;
  return GetObjectCount() + (picked ? 1 : 0);
}

void TToldanDataBase::GetBoundRect(TRect& rect) const {
  bool any = false;
  auto add = [&](const TRect& box) {
    // The first box replaces rect instead of being united with it. A lone object from 100 to 200
    // would otherwise give 0 to 200, because the starting rectangle at the origin would count as
    // content.
    rect = any ? UniteRects(rect, box) : box;
    any = true;
  };
#define SCH_BOUND_KIND(Word) \
  for (std::int32_t i = 0; i < Get##Word##Count(); ++i) add(BoxOf(*Get##Word(i)));
  SCH_BOUND_KIND(Bus)
  SCH_BOUND_KIND(Component)
  SCH_BOUND_KIND(BusEntry)
  SCH_BOUND_KIND(Junction)
  SCH_BOUND_KIND(PowerPort)
  SCH_BOUND_KIND(Wire)
  SCH_BOUND_KIND(NetLabel)
  SCH_BOUND_KIND(Port)
  SCH_BOUND_KIND(SheetSymbol)
  SCH_BOUND_KIND(NoERC)
#undef SCH_BOUND_KIND
  if (PickedSheetEntry != nullptr) add(PickedSheetEntry->GetBoundRect());
  if (PickedPin != nullptr) add(PickedPin->GetBoundRect(0));
  if (PickedComment != nullptr) add(PickedComment->GetBoundRect());
  if (PickedDesignator != nullptr) add(PickedDesignator->GetBoundRect());
  if (PickedParameter != nullptr) add(PickedParameter->GetBoundRect());
  if (PickedFileName != nullptr) add(PickedFileName->GetBoundRect());
  if (PickedSymbolDesignator != nullptr) add(PickedSymbolDesignator->GetBoundRect());
  // An empty graphics list is left out for the same reason: its zero rectangle would stretch the
  // bounds to the origin.
  if (GetSheetGraphics()->GetObjectCount() > 0) {
    TRect graphics{0, 0, 0, 0};
    GetSheetGraphics()->GetBoundRect(graphics);
    add(graphics);
  }
  // With nothing to bound, the caller gets a zero rectangle and not its old values.
  if (!any) rect = TRect{0, 0, 0, 0};
}

// The offsets are in world units and may be negative. Nothing is redrawn, so the caller draws the
// old and new positions.
void TToldanDataBase::MoveAllBy(std::int32_t dx, std::int32_t dy) {
#define SCH_MOVE_KIND(Word) \
  for (std::int32_t i = 0; i < Get##Word##Count(); ++i) Get##Word(i)->MoveBy(dx, dy);
  SCH_MOVE_KIND(Bus)
  SCH_MOVE_KIND(BusEntry)
  SCH_MOVE_KIND(Component)
  SCH_MOVE_KIND(Junction)
  SCH_MOVE_KIND(PowerPort)
  SCH_MOVE_KIND(Port)
  SCH_MOVE_KIND(Wire)
  SCH_MOVE_KIND(NetLabel)
  SCH_MOVE_KIND(SheetSymbol)
  SCH_MOVE_KIND(NoERC)
#undef SCH_MOVE_KIND
  GetSheetGraphics()->MoveBy(dx, dy);
}

// The parameter text's angle is first brought into 0 to 359 and then divided into quarter turns:
// -90 becomes 270 and gives three turns, 450 becomes 90 and gives one. An angle below 90, such as
// 45, gives none.
void TToldanDataBase::RotateAll(const TPoint& center, std::int32_t angle) {
  if (PickedComment != nullptr) PickedComment->Rotate(center, angle);
  // The designator turns about its own location, so it changes direction but keeps its anchor,
  // while a picked comment swings around the common centre.
  if (PickedDesignator != nullptr) PickedDesignator->Rotate(PickedDesignator->GetLocation(), angle);
  // A parameter text turns its orientation only on a 90: a larger angle is taken
  // as that many quarter turns, so that turning back undoes it.
  if (PickedParameter != nullptr)
    for (std::int32_t k = ((angle % 360) + 360) % 360 / 90; k > 0; --k) PickedParameter->Rotate(center, 90);
  GetSheetGraphics()->Rotate(center, angle);
#define SCH_TURN_KIND(Word) \
  for (std::int32_t i = 0; i < Get##Word##Count(); ++i) Get##Word(i)->Rotate(center, angle);
  // Components stand outside the macro in this sequence because their Rotate takes a third
  // argument.
  SCH_TURN_KIND(NetLabel)
  SCH_TURN_KIND(Port)
  SCH_TURN_KIND(PowerPort)
  SCH_TURN_KIND(BusEntry)
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) GetComponent(i)->Rotate(center, angle, 0);
  SCH_TURN_KIND(Bus)
  SCH_TURN_KIND(Wire)
#undef SCH_TURN_KIND
}

// ---- drawing the sheet ----

void TToldanDataBase::Draw(std::uint8_t colorMode, std::uint8_t letter, std::uint8_t includeSelected,
                           std::uint8_t textFlag) {
  // Stored before the canvas check, so that texts picked later are redrawn in this mode even if
  // nothing could be drawn now.
  ColorMode = colorMode;
  if (Canvas == nullptr || View == nullptr) return;
  // Must come first: it computes the sheet box that DrawGridAndBorder reads, and its fill would
  // cover whatever had been drawn earlier.
  DrawSheetArea();
  DrawGridAndBorder();
  const TObjectDraw draw{*Canvas, *View, colorMode, MarksFlag, textFlag, includeSelected, letter, false};
// Selected objects are left out unless includeSelected is 1, which lets a caller draw them apart,
// for instance through DrawOverlay on the selection set.
#define SCH_DRAW_KIND(Word)                                                  \
  for (std::int32_t i = 0; i < Get##Word##Count(); ++i) {                    \
    auto& object = *Get##Word(i);                                            \
    if (object.GetSelected() == 0 || includeSelected == 1) draw(object);     \
  }
  // Kinds drawn later lie over earlier ones; junctions follow the wires so that a wire does not
  // paint over its dot.
  SCH_DRAW_KIND(Bus)
  SCH_DRAW_KIND(BusEntry)
  SCH_DRAW_KIND(Component)
  SCH_DRAW_KIND(PowerPort)
  SCH_DRAW_KIND(Wire)
  SCH_DRAW_KIND(Junction)
  for (std::int32_t i = 0; i < GetNetLabelCount(); ++i) {
    TNetLabel& label = *GetNetLabel(i);
    // Written out because of the extra condition: with textFlag at 1 a selected label is drawn
    // even when the other selected objects are left out.
    if (textFlag == 1 || label.GetSelected() == 0 || includeSelected == 1) draw(label);
  }
  SCH_DRAW_KIND(Port)
  SCH_DRAW_KIND(SheetSymbol)
  SCH_DRAW_KIND(NoERC)
#undef SCH_DRAW_KIND
  GetSheetGraphics()->DrawAll(colorMode, includeSelected, textFlag);
  // The template's graphics are passed 1 for the selected argument whatever includeSelected says,
  // since they are not part of the sheet's selection handling here.
  GetTemplateGraphics()->DrawAll(colorMode, 1, textFlag);
}

void TToldanDataBase::DrawTo(platform::Canvas* canvas, const TSchPCBView* view, std::uint8_t letter) {
  // Canvas and view are kept after the call, and later selections draw on them through DrawNow.
  // They must outlive that use or be replaced first.
  Canvas = canvas;
  View = view;
  GetSheetGraphics()->SetCanvas(canvas, view);
  GetTemplateGraphics()->SetCanvas(canvas, view);
  // Colour mode 0 with selected objects included, so nothing is missing from the output and
  // nothing is drawn in the selection mode by this pass.
  Draw(0, letter, 1, 1);
}

void TToldanDataBase::DrawOverlay(std::uint8_t colorMode, std::uint8_t marksFlag, std::uint8_t letter) {
  if (Canvas == nullptr || View == nullptr) return;
  TRect box{0, 0, 0, 0};
  GetBoundRect(box);
  TRect window{0, 0, 0, 0};
  // Skips the drawing when the set's bounds do not cross the visible area. If GetDrawArea reports
  // no area, the test is passed over and everything is drawn. The return comes before the modes
  // are stored, so a skipped overlay leaves them as they were.
  if (GetDrawArea(window) &&
      IsRectCrossRectExcludeOnLine(box.Left, box.Top, box.Right, box.Bottom, window.Left, window.Top, window.Right,
                                   window.Bottom) == 0)
    return;
  ColorMode = colorMode;
  // Kept in the member because DrawNow and Draw read the marks setting from there.
  MarksFlag = marksFlag;
  const TObjectDraw draw{*Canvas, *View, colorMode, marksFlag, 0, 1, letter, true};
#define SCH_OVERLAY_KIND(Word, Plural) \
  for (std::int32_t i = 0; i < Get##Word##Count(); ++i) draw(*Get##Word(i));
  SCH_SELECT_KINDS(SCH_OVERLAY_KIND)
#undef SCH_OVERLAY_KIND
  GetSheetGraphics()->DrawAll(colorMode, 1, 0);
}

namespace {

// World to canvas for the sheet frame: y through the height of the clip rectangle.
struct TFrameMapper {
  const TSchPCBView& View;
  std::int32_t Height;
  std::int32_t X(std::int32_t x) const { return View.ToScreenX(x); }
  // World y grows upwards and canvas y downwards, so y is mirrored in the height: with a height of
  // 600, a screen y of 100 lands at 500.
  std::int32_t Y(std::int32_t y) const { return Height - View.ToScreenY(y); }
  void Line(platform::Canvas& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
    canvas.MoveTo(X(x1), Y(y1));
    canvas.LineTo(X(x2), Y(y2));
  }
  void Outline(platform::Canvas& canvas, std::int32_t l, std::int32_t b, std::int32_t r, std::int32_t t) const {
    // Five points for four corners: the first is repeated, as a polyline does not close itself.
    const platform::CanvasPoint points[] = {{X(l), Y(b)}, {X(r), Y(b)}, {X(r), Y(t)}, {X(l), Y(t)}, {X(l), Y(b)}};
    canvas.Polyline(points);
  }
};

// The height is copied from the current clip rectangle, so a mapper has to be made again whenever
// the clip changes. Both drawing methods build their own for this reason.
TFrameMapper MapperOf(const platform::Canvas& canvas, const TSchPCBView& view) {
  const platform::CanvasRect clip = canvas.ClipRect();
  return {view, clip.Bottom - clip.Top};
}

}  // namespace

void TToldanDataBase::DrawSheetArea() {
  // Done before the canvas check, so the sheet box is brought up to date even when there is
  // nothing to draw on.
  ComputeSheetBox();
  if (Canvas == nullptr || View == nullptr) return;
  const TFrameMapper map = MapperOf(*Canvas, *View);
  Canvas->SetPenColor(kBlack);
  Canvas->SetPenWidth(1);
  Canvas->SetPenStyle(platform::PenStyle::Solid);
  if (GetOption()->GetShowBorder() == 1) map.Outline(*Canvas, SheetLeft, SheetBottom, SheetRight, SheetTop);
  Canvas->SetBrushColor(GetOption()->GetSheetColor());
  Canvas->SetBrushStyle(platform::BrushStyle::Solid);
  // The world top goes in as the canvas top because the mapper mirrors y, which makes it the
  // smaller canvas value. The fill follows the outline, and DrawGridAndBorder strokes the border
  // again over it.
  Canvas->FillRect({map.X(SheetLeft), map.Y(SheetTop), map.X(SheetRight), map.Y(SheetBottom)});
}

void TToldanDataBase::DrawGridAndBorder() {
  if (Canvas == nullptr || View == nullptr) return;
  const TToldanOption& option = *GetOption();
  const TFrameMapper map = MapperOf(*Canvas, *View);
  const TZoneBand band = ZoneBandOf(option);
  const std::int32_t w = band.Width;
  const std::int32_t left = SheetLeft, right = SheetRight, bottom = SheetBottom, top = SheetTop;
  const TGridGroup& grid = *option.GetGridGroup();
  const std::int32_t g = grid.GetVisibleGrid();
  // A step of 0 or less (a loaded or imported sheet may carry one) would never end.
  if (grid.GetVisibleEnabled() == 1 && g > 0) {
    // Without settings the grid falls back to light grey lines, style 1.
    const platform::TColor gridColor = Settings != nullptr ? Settings->GetGridColor() : 0xC0C0C0;
    const std::uint8_t gridStyle = Settings != nullptr ? Settings->GetGridStyle() : 1;
    Canvas->SetPenColor(gridColor);
    Canvas->SetPenWidth(1);
    Canvas->SetPenStyle(platform::PenStyle::Solid);
    // The division and multiplication put the lines on multiples of g counted from the world
    // origin, not from the sheet edge. With right = 1005, w = 20 and g = 10, the last vertical
    // line is at 980. The 64-bit type keeps x += g from overflowing when the limit is near the
    // 32-bit maximum.
    const std::int64_t x0 = (static_cast<std::int64_t>(left) + w) / g * g;
    const std::int64_t x1 = (static_cast<std::int64_t>(right) - w) / g * g;
    const std::int64_t y0 = (static_cast<std::int64_t>(bottom) + w) / g * g;
    const std::int64_t y1 = (static_cast<std::int64_t>(top) - w) / g * g;
    const std::int32_t s = View->ToScreenLength(g);
    if (gridStyle == 1) {
      // Lines closer than 2 canvas units would merge into a solid area and cost a great many
      // calls, so the grid is left out when zoomed out that far.
      if (s >= 2) {
        for (std::int64_t x = x0; x <= x1; x += g)
          map.Line(*Canvas, static_cast<std::int32_t>(x), bottom + w, static_cast<std::int32_t>(x), top - w);
        for (std::int64_t y = y0; y <= y1; y += g)
          map.Line(*Canvas, left + w, static_cast<std::int32_t>(y), right - w, static_cast<std::int32_t>(y));
      }
    } else if (s >= 4) {
      // Any style other than 1 draws dots, which need a step of at least 4. The work grows with
      // columns times rows: 100 by 80 grid points mean 8000 ellipses.
      for (std::int64_t x = x0; x <= x1; x += g)
        for (std::int64_t y = y0; y <= y1; y += g) {
          const std::int32_t sx = map.X(static_cast<std::int32_t>(x));
          const std::int32_t sy = map.Y(static_cast<std::int32_t>(y));
          Canvas->Ellipse(sx - 1, sy - 1, sx + 1, sy + 1);
        }
    }
  }
  // Ends the method after the grid, so the reference zones are not drawn on a sheet without a
  // border.
  if (option.GetShowBorder() != 1) return;
  // Only the colour is set; the width of 1 and the solid style carry over from DrawSheetArea,
  // which Draw calls just before.
  Canvas->SetPenColor(option.GetBorderColor());
  map.Outline(*Canvas, left, bottom, right, top);
  if (option.GetShowReferenceZones() != 1) return;
  const platform::CanvasPoint inner[] = {{map.X(left + w), map.Y(top - w)},
                                         {map.X(right - w), map.Y(top - w)},
                                         {map.X(right - w), map.Y(bottom + w)},
                                         {map.X(left + w), map.Y(bottom + w)},
                                         {map.X(left + w), map.Y(top - w)}};
  Canvas->Polyline(inner);
  // Guards the division below, and a count of 0 leaves out the marks on this axis.
  if (band.CountY > 0) {
    // Whole-number division, so the zone at the top takes the remainder: a height of 1000 in 3
    // zones gives 333, marks at 333 and 666, and a last zone of 334. The loop starts at 1 and
    // stops before the count because the outer edges are already drawn by the frame.
    const std::int32_t hy = (top - bottom) / band.CountY;
    for (std::int32_t k = 1; k < band.CountY; ++k) {
      const std::int32_t y = bottom + k * hy;
      map.Line(*Canvas, left, y, left + w, y);
      map.Line(*Canvas, right, y, right - w, y);
    }
  }
  if (band.CountX > 0) {
    const std::int32_t hx = (right - left) / band.CountX;
    for (std::int32_t k = 1; k < band.CountX; ++k) {
      // Columns are counted from the right edge, so here the remainder falls to the leftmost zone:
      // a width of 1000 from 0 in 3 zones puts the marks at 667 and 334.
      const std::int32_t x = right - k * hx;
      map.Line(*Canvas, x, top, x, top - w);
      map.Line(*Canvas, x, bottom + w, x, bottom);
    }
  }
}

}  // namespace schematic
