// The mouse-move steps of the placement tools other than wire and bus: the floating
// object erased at its old place (the front image repaired from the back image),
// put where it would go now (an electrical point of the sheet, or the grid) and
// drawn onto the front image.
#include <array>
#include <cmath>

#include "board/editor/router/CreatDrawFigData.h"
#include "libraries/symbol/model/SchfigParameter.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {
// The stage of a multi-click tool: 0 before the first click, then one per flag set.
std::uint8_t StageOf(const TSchPCBFrame& frame) {
  // The flags are tested in click order, so a later one counts only while those before it are set:
  // ToolStarted and ToolStage2 set with ToolStage3 clear gives 2, whatever ToolStage4 holds.
  if (frame.ToolStarted == 0) return 0;
  if (frame.ToolStage2 == 0) return 1;
  if (frame.ToolStage3 == 0) return 2;
  if (frame.ToolStage4 == 0) return 3;
  return 4;
}

// An angle in 1/10000 degree from degrees, halves to the even neighbour.
std::int32_t AngleUnits(double degrees) { return static_cast<std::int32_t>(std::nearbyint(degrees * 10000.0)); }

// The distance from the centre to the point, rounded to a whole unit.
std::int32_t RoundedDistance(const TPoint& centre, const TPoint& point) {
  // The subtraction is done in double, so two coordinates far apart cannot overflow a 32-bit
  // difference. Offsets of 3 and 4 give a distance of 5.
  const double dx = static_cast<double>(point.X) - centre.X;
  const double dy = static_cast<double>(point.Y) - centre.Y;
  return static_cast<std::int32_t>(std::lround(std::hypot(dx, dy)));
}

// Writes the three attachment fields together. A miss writes 0 to each of them, so a shape that
// has moved off a point does not keep the owner of an earlier mouse move.
template <class Shape>
void SetAttachment(Shape& shape, bool hit, std::uint8_t kind, std::int32_t ownerId, std::int32_t subId) {
  shape.SetAttachKind(hit ? kind : 0);
  shape.SetAttachSubId(hit ? subId : 0);
  shape.SetAttachOwnerId(hit ? ownerId : 0);
}
}  // namespace

// The designator, the comment and each parameter have rectangles of their own besides the
// component's, so each is repaired separately; a text left out here could leave its old image
// behind when the part moves.
void TSchPCBFrame::RefreshComponentArea(const TSchComponent& component) {
  RefreshScreenRect(component.GetBoundRect());
  RefreshScreenRect(component.GetDesignatorText().GetBoundRect());
  RefreshScreenRect(component.GetCommentText().GetBoundRect());
  for (std::int32_t i = 0; i < component.GetParameterCount(); ++i)
    RefreshScreenRect(component.GetParameter(i)->GetBoundRect());
}

// The common move step of net labels and power ports. The drawing is passed in as a callable
// because the Draw methods of the two take different arguments; the rest goes through the same
// calls on either type.
template <class Symbol, class Draw>
void TSchPCBFrame::TrackAttachedSymbol(Symbol& symbol, std::uint8_t tool, Draw draw) {
  // Has to come before SetLocation: the rectangle is taken from the symbol's present place, and
  // once it has moved the area to repair can no longer be asked of it.
  RefreshScreenRect(symbol.GetBoundRect(1));
  // Starts as the raw pointer position and is handed to FindToolPoint to be adjusted; the symbol
  // and the cross then both take the resulting point, so they stay together.
  TPoint p = CursorPoint;
  std::uint8_t kind = 0;
  std::int32_t ownerId = 0, subId = 0;
  const bool hit = FindToolPoint(tool, p, kind, ownerId, subId);
  symbol.SetLocation(p);
  MoveCrossTo(p);
  symbol.SetConnected(hit ? 1 : 0);
  HotSpotsMark(nullptr);
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) { draw(canvas, view); });
  // Owner kind, id and sub-id all from the hit, whatever kind of point it was.
  SetAttachment(symbol, hit, kind, ownerId, subId);
}

void TSchPCBFrame::TrackNetLabel() {
  if (SheetDatabase == nullptr || PlacingNetLabel == nullptr) return;
  TNetLabel& label = *PlacingNetLabel;
  TrackAttachedSymbol(label, 7, [&](platform::Canvas& canvas, const TSchPCBView& view) {
    label.Draw(canvas, view, 1, DrawMode);
  });
}

void TSchPCBFrame::TrackPowerPort() {
  if (SheetDatabase == nullptr || PlacingPowerPort == nullptr) return;
  TPowerPort& port = *PlacingPowerPort;
  TrackAttachedSymbol(port, 5, [&](platform::Canvas& canvas, const TSchPCBView& view) {
    port.Draw(canvas, view, 1, DrawMode, 0);
  });
}

// Follows the steps of TrackAttachedSymbol but ignores the result of FindToolPoint: the junction
// takes the point only as its location, and no connected flag or owner is stored. The kind and id
// variables merely fill the call's arguments.
void TSchPCBFrame::TrackJunction() {
  if (SheetDatabase == nullptr || PlacingJunction == nullptr) return;
  TJunction& junction = *PlacingJunction;
  RefreshScreenRect(junction.GetBoundRect(1));
  TPoint p = CursorPoint;
  std::uint8_t kind = 0;
  std::int32_t ownerId = 0, subId = 0;
  FindToolPoint(4, p, kind, ownerId, subId);
  junction.SetLocation(p);
  MoveCrossTo(p);
  HotSpotsMark(nullptr);
  DrawOnFront(
      [&](platform::Canvas& canvas, const TSchPCBView& view) { junction.Draw(canvas, view, 0, DrawMode, 0); });
}

// Like TrackJunction, this uses the search only to settle the location and records nothing about
// what was found there.
void TSchPCBFrame::TrackNoERC() {
  if (SheetDatabase == nullptr || PlacingNoERC == nullptr) return;
  TNoERC& mark = *PlacingNoERC;
  RefreshScreenRect(mark.GetBoundRect());
  TPoint p = CursorPoint;
  std::uint8_t kind = 0;
  std::int32_t ownerId = 0, subId = 0;
  FindToolPoint(44, p, kind, ownerId, subId);
  mark.SetLocation(p);
  MoveCrossTo(p);
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) { mark.Draw(canvas, view, DrawMode); });
}

// Settles the start first, then looks for a point at the end that follows from it. When the end
// finds one, it decides the final position: with an offset of (10, 10) and the start at (100,
// 100), an end at (110, 110) that snaps to (112, 110) moves the start to (102, 100).
void TSchPCBFrame::TrackBusEntry() {
  if (SheetDatabase == nullptr || PlacingBusEntry == nullptr) return;
  TBusEntry& entry = *PlacingBusEntry;
  RefreshScreenRect(entry.GetBoundRect());
  TPoint p = CursorPoint;
  std::uint8_t kind = 0;
  std::int32_t ownerId = 0, subId = 0;
  const bool startHit = FindToolPoint(2, p, kind, ownerId, subId);
  // Read before either end is moved. Both placements below are computed from this one value, so
  // the entry shifts as a whole and keeps its length and slant.
  const TPoint offset = entry.GetOffset();
  entry.SetStartPoint(p);
  entry.SetEndPoint({p.X + offset.X, p.Y + offset.Y});
  MoveCrossTo(p);
  // The start's result must be stored before the end is searched, because FindHotSpot below is
  // given the same kind, ownerId and subId variables again.
  entry.SetStartConnected(startHit ? 1 : 0);
  entry.SetStartAttachKind(startHit ? kind : 0);
  entry.SetStartAttachSubId(startHit ? subId : 0);
  entry.SetStartAttachOwnerId(startHit ? ownerId : 0);
  // The end may meet a point too: the whole entry shifts onto it.
  TPoint end = entry.GetEndPoint();
  std::uint8_t found = 0;
  TPoint snapped = end;
  SheetDatabase->FindHotSpot(end, found, snapped, -1, 1, 2, ownerId, subId, kind);
  const bool endHit = found == 1;
  if (endHit) {
    entry.SetEndPoint(snapped);
    entry.SetStartPoint({snapped.X - offset.X, snapped.Y - offset.Y});
  }
  // From here kind and the ids belong to the end's search; they are used only when it found a
  // point, otherwise the end's fields are cleared to 0.
  entry.SetEndAttachKind(endHit ? kind : 0);
  entry.SetEndAttachSubId(endHit ? subId : 0);
  entry.SetEndAttachOwnerId(endHit ? ownerId : 0);
  entry.SetEndConnected(endHit ? 1 : 0);
  HotSpotsMark(nullptr);
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) { entry.Draw(canvas, view, 1, 1, DrawMode); });
}

void TSchPCBFrame::TrackPart() {
  if (SheetDatabase == nullptr || ScratchComponent == nullptr) return;
  TSchComponent& component = *ScratchComponent;
  RefreshComponentArea(component);
  // The part is put at the raw pointer position before the connection check, since the shift that
  // comes back is applied from there. With the pointer at (103, 98) and a shift of (-3, 2), the
  // part lands on (100, 100).
  component.SetLocation(CursorPoint);
  std::int32_t sx = 0, sy = 0;
  if (DynamicCheck->FindConnection(0, 0, sx, sy)) {
    component.MoveBy(sx, sy);
    HotSpotsMark(nullptr);
  } else {
    // Without a connection the raw position is replaced by the grid point nearest in SnapToGrid's
    // terms, so the part does not stay between grid points.
    component.SetLocation(SnapToGrid(CursorPoint));
  }
  const std::uint8_t letter = UserSettings() != nullptr ? UserSettings()->GetAlphaSuffix() : 0;
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) {
    // The component draws through a canvas and view it holds as pointers. They are lent for this
    // one call and reset afterwards, so the part does not keep pointers to objects passed in just
    // for this callback.
    component.SetCanvas(&canvas, &view);
    component.Draw(DrawMode, letter, 1);
    component.SetCanvas(nullptr, nullptr);
  });
}

// Before the first click the whole port follows the pointer and may attach to a point. After it
// the location stays fixed and only the far end follows, on the grid, with the attachment left as
// it was.
void TSchPCBFrame::TrackPort() {
  if (SheetDatabase == nullptr || PlacingPort == nullptr) return;
  TPort& port = *PlacingPort;
  RefreshScreenRect(port.GetBoundRect(1));
  if (ToolStarted == 0) {
    TPoint p = CursorPoint;
    std::uint8_t kind = 0;
    std::int32_t ownerId = 0, subId = 0;
    const bool hit = FindToolPoint(41, p, kind, ownerId, subId);
    port.SetLocation(p);
    MoveCrossTo(p);
    port.SetConnected(hit ? 1 : 0);
    SetAttachment(port, hit, kind, ownerId, subId);
  } else {
    // Sized along its axis to the pointer: drawn back past its location, the
    // port turns to face the pointer and keeps the length drawn.
    const TPoint p = SnapToGrid(CursorPoint);
    const TPoint l = port.GetLocation();
    const std::int32_t orientation = port.GetOrientation();
    // Only the four right-angle orientations can be sized; at another angle the port is left
    // unchanged and just drawn again.
    const bool across = orientation == 0 || orientation == 180;
    if (across || orientation == 90 || orientation == 270) {
      // The pointer is projected onto the port's axis. For a port at (100, 50) with orientation 0
      // and the pointer at (60, 70), the end becomes (60, 50) and the facing below becomes 180. An
      // end exactly on the location keeps the present orientation, so the port does not flip at
      // zero length.
      const TPoint end = across ? TPoint{p.X, l.Y} : TPoint{l.X, p.Y};
      const std::int32_t facing = across ? (end.X > l.X ? 0 : end.X < l.X ? 180 : orientation)
                                         : (end.Y > l.Y ? 90 : end.Y < l.Y ? 270 : orientation);
      if (facing != orientation) port.SetOrientation(facing);
      port.SetEndPoint(end);
      // Runs after SetEndPoint, so the outline is updated with both the new facing and the new end
      // in place.
      if (facing != orientation) port.UpdateOutline();
    }
  }
  HotSpotsMark(nullptr);
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) { port.Draw(canvas, view, 1, DrawMode, 0); });
}

void TSchPCBFrame::TrackSheetSymbol() {
  if (SheetDatabase == nullptr || PlacingSheetSymbol == nullptr) return;
  TSheetSymbol& symbol = *PlacingSheetSymbol;
  RefreshScreenRect(symbol.GetFullBoundRect());
  TPoint p = SnapToGrid(CursorPoint);
  const TPoint l = symbol.GetLocation();
  if (ToolStarted == 0) {
    symbol.MoveBy(p.X - l.X, p.Y - l.Y);
  } else {
    // Up or left of the first corner the symbol has no size.
    if (!(p.X > l.X && p.Y < l.Y)) p = l;
    // Y grows upwards, so the height is the first corner's Y minus the pointer's. A corner at
    // (100, 200) and a pointer at (160, 150) give 60 by 50; where p was set back to l, both are 0.
    symbol.SetWidth(static_cast<std::int32_t>(std::int64_t{p.X} - l.X));
    symbol.SetHeight(static_cast<std::int32_t>(std::int64_t{l.Y} - p.Y));
  }
  DrawOnFront(
      [&](platform::Canvas& canvas, const TSchPCBView& view) { symbol.Draw(canvas, view, 0, DrawMode, 1, 0); });
}

// Finds the sheet symbol under the pointer and puts the entry on one of its four edges. The old
// image is repaired before the search, so over no symbol the entry is not drawn and
// EntryHostSymbol stays null.
void TSchPCBFrame::TrackSheetEntry() {
  if (SheetDatabase == nullptr || PlacingSheetEntry == nullptr) return;
  if (SheetDatabase->GetSheetSymbolCount() == 0) return;
  TSheetEntry& entry = *PlacingSheetEntry;
  RefreshScreenRect(entry.GetBoundRect());
  const TPoint p = SnapToGrid(CursorPoint);
  TPoint q = p;
  const std::int64_t h = entry.GetHalfHeight();
  EntryHostSymbol = nullptr;
  TRect r{};
  for (std::int32_t i = 0; i < SheetDatabase->GetSheetSymbolCount(); ++i) {
    TSheetSymbol* symbol = SheetDatabase->GetSheetSymbol(i);
    const TRect box = symbol->GetBoundRect();
    // The pointer must lie inside the symbol by more than the entry's half height on each side.
    // For a box from 0 to 200 in X and a half height of 5, X must be 6 to 194. Where symbols
    // overlap, the first in the sheet's list wins.
    if (box.Left + h < p.X && p.X < box.Right - h && box.Bottom + h < p.Y && p.Y < box.Top - h) {
      EntryHostSymbol = symbol;
      r = box;
      break;
    }
  }
  if (EntryHostSymbol == nullptr) return;
  // Strips of eight half heights along the left and right edges choose those sides; between them
  // the upper or lower half chooses top or bottom. In a box of 200 by 100 with half height 5 the
  // strips are 40 wide: X 30 gives side 0, X 170 gives side 1, and (100, 80) gives side 2 at (100,
  // 100).
  const std::int64_t band = 8 * h;
  const std::int64_t mid = r.Bottom + (std::int64_t{r.Top} - r.Bottom) / 2;
  if (r.Left < p.X && p.X < r.Left + band) {
    entry.SetSide(0);
    q.X = r.Left;
  }
  // In a symbol narrower than two strips both side tests can hold; this later one then wins and
  // the entry goes to the right edge.
  if (r.Right - band < p.X && p.X < r.Right) {
    entry.SetSide(1);
    q.X = r.Right;
  }
  if (r.Left + band <= p.X && p.X <= r.Right - band && mid <= p.Y && p.Y <= r.Top) {
    entry.SetSide(2);
    q.Y = r.Top;
  }
  // At exactly the middle height the test above holds too, and this one overrides it, so the entry
  // goes to the bottom edge.
  if (r.Left + band <= p.X && p.X <= r.Right - band && r.Bottom <= p.Y && p.Y <= mid) {
    entry.SetSide(3);
    q.Y = r.Bottom;
  }
  entry.SetLocation(q);
  // The cross stays at the pointer's grid point p, while the entry itself sits on the edge at q.
  MoveCrossTo(p);
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) { entry.Draw(canvas, view, 1, DrawMode, 0); });
}

void TSchPCBFrame::TrackText() {
  if (SheetDatabase == nullptr || PlacingText == nullptr) return;
  TText& text = *PlacingText;
  RefreshScreenRect(text.GetBoundRect());
  text.SetLocation(SnapToGrid(CursorPoint));
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) { text.Draw(canvas, view, 0, 0, DrawMode); });
}

// The line being placed is shown as up to two legs held in two TLine objects. Both old rectangles
// are repaired on each move, because the previous move may have drawn a corner that this one no
// longer has.
void TSchPCBFrame::TrackLine() {
  if (SheetDatabase == nullptr || PlacingLine1 == nullptr || PlacingLine2 == nullptr) return;
  TLine& first = *PlacingLine1;
  TLine& second = *PlacingLine2;
  RefreshScreenRect(first.GetBoundRect());
  RefreshScreenRect(second.GetBoundRect());
  const TPoint p = SnapToGrid(CursorPoint);
  if (ToolStarted == 0) {
    // Until the first click the anchor follows the pointer, and the first leg is kept at zero
    // length there; its start is not set again in the later stage.
    ToolAnchor = p;
    first.SetStartPoint(p);
    first.SetEndPoint(p);
    return;
  }
  ToolEnd = p;
  if (p == ToolAnchor) {
    // With the pointer back on the anchor there is no leg to show; the flag records that, and the
    // method returns before the path is computed or drawn.
    LineLegShown = 0;
    return;
  }
  LineLegShown = 1;
  board::TCreatDrawFigData& path = PathData();
  path.SetPoints(ToolAnchor, ToolEnd, LegOrder, CornerMode);
  first.SetEndPoint(path.Point2);
  second.SetStartPoint(path.Point2);
  const bool twoLegs = path.HasCorner == 1;
  // Without a corner the second leg shrinks to a point at the first leg's end and is not drawn, so
  // it keeps no end from an earlier move.
  if (twoLegs) second.SetEndPoint(path.Point3);
  else second.SetEndPoint(path.Point2);
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) {
    first.Draw(canvas, view, DrawMode);
    if (twoLegs) second.Draw(canvas, view, DrawMode);
  });
}

void TSchPCBFrame::TrackRectangle() {
  if (SheetDatabase == nullptr || PlacingRectangle == nullptr) return;
  TRectangle& rectangle = *PlacingRectangle;
  RefreshScreenRect(rectangle.GetBoundRect());
  const TPoint p = SnapToGrid(CursorPoint);
  // The first click separates the two stages: before it only the location follows the pointer,
  // after it only the corner does.
  if (ToolStarted == 0) rectangle.SetLocation(p);
  else rectangle.SetCorner(p);
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) { rectangle.Draw(canvas, view, DrawMode); });
}

void TSchPCBFrame::TrackRoundRectangle() {
  if (SheetDatabase == nullptr || PlacingRoundRectangle == nullptr) return;
  TRoundRectangle& rectangle = *PlacingRoundRectangle;
  RefreshScreenRect(rectangle.GetBoundRect());
  const TPoint p = SnapToGrid(CursorPoint);
  if (ToolStarted == 0) rectangle.SetLocation(p);
  else rectangle.SetCorner(p);
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) { rectangle.Draw(canvas, view, DrawMode); });
}

void TSchPCBFrame::TrackEllipse() {
  if (SheetDatabase == nullptr || PlacingEllipse == nullptr) return;
  TElliptical& ellipse = *PlacingEllipse;
  RefreshScreenRect(ellipse.GetBoundRect());
  const TPoint p = SnapToGrid(CursorPoint);
  const TPoint c = ellipse.GetCenter();
  // Each radius takes just its own axis of the pointer's offset: with the centre at (100, 100) and
  // the pointer at (130, 80), stage 1 sets an X radius of 30 and stage 2 a Y radius of 20. Later
  // stages change nothing but still redraw the ellipse.
  switch (StageOf(*this)) {
    case 0: ellipse.SetCenter(p); break;
    case 1: ellipse.SetXRadius(static_cast<std::int32_t>(std::llabs(std::int64_t{p.X} - c.X))); break;
    case 2: ellipse.SetYRadius(static_cast<std::int32_t>(std::llabs(std::int64_t{p.Y} - c.Y))); break;
    default: break;
  }
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) { ellipse.Draw(canvas, view, DrawMode); });
}

namespace {
// The angle stages of arcs and pies: the start angle (3600000 read as 0, the centre
// itself as 0) and the end angle (0 read as 3600000, the centre itself as 3600000).
std::int32_t StartAngleAt(const TPoint& centre, const TPoint& p) {
  if (p == centre) return 0;
  const std::int32_t a = AngleUnits(TSchPCBFrame::AngleOfPoint(p, centre));
  // Compared after rounding, so an angle just short of a full turn is caught too: 359.99996
  // degrees rounds to 3600000 and becomes 0.
  return a == 3600000 ? 0 : a;
}
std::int32_t EndAngleAt(const TPoint& centre, const TPoint& p) {
  if (p == centre) return 3600000;
  const std::int32_t a = AngleUnits(TSchPCBFrame::AngleOfPoint(p, centre));
  // The counterpart of the start rule: an end on the zero direction counts as a full turn, so with
  // a start of 0 it spans the whole circle instead of nothing.
  return a == 0 ? 3600000 : a;
}


// The radius fields a centred shape takes in its radius stages, in their order.
template <class Shape>
struct RadiusField {
  // Pointers to member functions let StepCentredShape serve shapes whose radius accessors have
  // different names.
  std::int32_t (Shape::*Get)() const;
  void (Shape::*Set)(std::int32_t);
};

// Moves an arc, pie or elliptical arc being placed on to the point `p` in its
// stage: the centre, then each of its radii (a radius of 0 or an unchanged one is
// not set), then the start and the end angle.
template <class Shape, std::size_t Radii>
void StepCentredShape(Shape& shape, std::size_t stage, const TPoint& p,
                      const std::array<RadiusField<Shape>, Radii>& radii) {
  const TPoint c = shape.GetCenter();
  if (stage == 0) {
    shape.SetCenter(p);
  } else if (stage <= Radii) {
    // Stage 1 uses the first entry of the table. With one radius the angles follow in stages 2 and
    // 3, with two radii in stages 3 and 4; a stage beyond the end angle leaves the shape
    // unchanged.
    const RadiusField<Shape>& field = radii[stage - 1];
    // The radius is the straight distance to the pointer, not its offset along one axis as in
    // TrackEllipse.
    const std::int32_t radius = RoundedDistance(c, p);
    if (radius != 0 && radius != (shape.*field.Get)()) (shape.*field.Set)(radius);
  } else if (stage == Radii + 1) {
    shape.SetStartAngle(StartAngleAt(c, p));
  } else if (stage == Radii + 2) {
    shape.SetEndAngle(EndAngleAt(c, p));
  }
}
}  // namespace

void TSchPCBFrame::TrackArc() {
  if (SheetDatabase == nullptr || PlacingArc == nullptr) return;
  TArc& arc = *PlacingArc;
  RefreshScreenRect(arc.GetBoundRect());
  StepCentredShape<TArc, 1>(arc, StageOf(*this), SnapToGrid(CursorPoint), {{{&TArc::GetRadius, &TArc::SetRadius}}});
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) { arc.Draw(canvas, view, DrawMode); });
}

void TSchPCBFrame::TrackPie() {
  if (SheetDatabase == nullptr || PlacingPie == nullptr) return;
  TPieChart& pie = *PlacingPie;
  RefreshScreenRect(pie.GetBoundRect());
  StepCentredShape<TPieChart, 1>(pie, StageOf(*this), SnapToGrid(CursorPoint),
                                 {{{&TPieChart::GetRadius, &TPieChart::SetRadius}}});
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) { pie.Draw(canvas, view, DrawMode); });
}

void TSchPCBFrame::TrackEllipticalArc() {
  if (SheetDatabase == nullptr || PlacingEllipticalArc == nullptr) return;
  TEllipticalArc& arc = *PlacingEllipticalArc;
  RefreshScreenRect(arc.GetBoundRect());
  // The order of the table is the order of the clicks: X radius first, then Y radius. Swapping the
  // entries would swap the stages.
  StepCentredShape<TEllipticalArc, 2>(arc, StageOf(*this), SnapToGrid(CursorPoint),
                                      {{{&TEllipticalArc::GetXRadius, &TEllipticalArc::SetXRadius},
                                        {&TEllipticalArc::GetYRadius, &TEllipticalArc::SetYRadius}}});
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) { arc.Draw(canvas, view, DrawMode); });
}

void TSchPCBFrame::TrackPolygon() {
  if (SheetDatabase == nullptr || PlacingPolygon == nullptr) return;
  TPolygon& polygon = *PlacingPolygon;
  TRect box{};
  polygon.GetBoundRect(box);
  RefreshScreenRect(box);
  // An empty polygon gets one vertex first; otherwise the index below would be -1.
  if (polygon.GetVertexCount() < 1) polygon.SetVertexCount(1);
  // Only the last vertex follows the pointer. With three vertices index 2 moves, and indices 0 and
  // 1 stay where they were set.
  polygon.SetVertex(polygon.GetVertexCount() - 1, SnapToGrid(CursorPoint));
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) { polygon.Draw(canvas, view, DrawMode); });
}

}  // namespace schematic
