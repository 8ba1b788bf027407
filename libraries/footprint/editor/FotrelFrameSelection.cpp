// The frame's selection and editing commands: picking, handles, move and rotate,
// delete, the clipboard, paste array, alignment, the reference point and the
// property dialogs, each writing its undo records.

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

#include "board/model/display/CursorCross.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/ArraySetup.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "libraries/footprint/editor/FotrelDialogs.h"
#include "libraries/footprint/editor/FotrelFrameKinds.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "libraries/footprint/model/UndoReplay.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"
#include "platform/Numerics.h"

namespace fotrel {

using namespace frame_kinds;

namespace {

// The half size of the square around a handle that grabs it, in pixels.
constexpr std::int32_t kHandleReach = 18;

// A handle's pixel, held within half the int range: a mark and a grab square
// about a handle far off the surface keep their sides inside the range.
platform::CanvasPoint HandlePixel(platform::CanvasPoint p) {
  // With the limit at 1073741823, a handle mapped to 2147483647 is drawn and grabbed at
  // 1073741823, and adding or subtracting 18 or 4 pixels still fits a 32-bit integer.
  constexpr std::int32_t limit = std::numeric_limits<std::int32_t>::max() / 2;
  return {std::clamp(p.X, -limit, limit), std::clamp(p.Y, -limit, limit)};
}

// No object of a footprint reaches past the coordinate range on either side.
constexpr std::int64_t kWorldEdge = std::numeric_limits<std::int32_t>::max();

// A point of an object and how far the object reaches about it in any direction:
// a pad its offset and half its largest shape or hole, a line or arc half its
// width, an arc or circle its radius.
struct TReachPoint {
  TPoint At;
  std::int64_t Reach = 0;
};

// Rounds up, so an odd width is not counted short: 5 gives 3, and 4 gives 2. The magnitude is
// taken in 64 bits because the lowest 32-bit value has no positive counterpart in 32 bits.
std::int64_t HalfWidth(std::int32_t width) { return (std::abs(std::int64_t{width}) + 1) / 2; }

// The container's objects as reach points; its pads only with `pads`.
template <class Container>
std::vector<TReachPoint> ReachPoints(const Container& s, bool pads) {
  std::vector<TReachPoint> points;
  // The flag sits in the loop condition, so without pads the loop ends before its first pass.
  for (std::int32_t i = 0; pads && i < s.GetPadCount(); ++i) {
    const board::TPad& pad = *s.GetPad(i);
    points.push_back({pad.GetLocation(), PadReach(pad)});
  }
  for (std::int32_t i = 0; i < s.GetLineCount(); ++i) {
    const board::TPCBLine& l = *s.GetLine(i);
    points.push_back({l.GetStartPoint(), HalfWidth(l.GetWidth())});
    points.push_back({l.GetEndPoint(), HalfWidth(l.GetWidth())});
  }
  for (std::int32_t i = 0; i < s.GetArcCount(); ++i) {
    const board::TPCBArc& a = *s.GetArc(i);
    // An arc counts as its whole circle whatever its sweep. The extent may come out larger than
    // what is drawn, but it holds at any angle, which lets TurnStaysInWorld use the same reach
    // after a turn.
    points.push_back({a.GetCenter(), std::abs(std::int64_t{a.GetRadius()}) + HalfWidth(a.GetWidth())});
  }
  for (std::int32_t i = 0; i < s.GetCircleCount(); ++i) {
    const board::TPCBCircle& c = *s.GetCircle(i);
    points.push_back({c.GetCenter(), std::abs(std::int64_t{c.GetRadius()})});
  }
  for (std::int32_t i = 0; i < s.GetRectangleCount(); ++i) {
    const board::TPCBRectangle& r = *s.GetRectangle(i);
    for (const TPoint p : {r.GetCorner1(), r.GetCorner2(), r.GetCorner3(), r.GetCorner4()}) points.push_back({p, 0});
  }
  for (std::int32_t i = 0; i < s.GetPolygonCount(); ++i)
    for (const TPoint p : s.GetPolygon(i)->GetPoints()) points.push_back({p, 0});
  for (std::int32_t i = 0; i < s.GetTextCount(); ++i) {
    const board::TPCBText& t = *s.GetText(i);
    // The location is listed besides the corners because it is a stored coordinate of its own and
    // has to stay in range as well.
    points.push_back({t.GetLocation(), 0});
    for (const TPoint p : t.GetCorners()) points.push_back({p, 0});
  }
  return points;
}

// A step of one axis held where some point would pass the coordinate range; a
// point already beyond only keeps the step from taking it farther out.
std::int32_t HeldStep(std::int32_t step, std::int64_t least, std::int64_t most) {
  // Room left on the far side, and on the next line room on the near side as a negative number.
  // With most at 2147483640 a step of 100 is cut to 7. An extent already past the edge gives 0
  // rather than a step back inward.
  const std::int64_t out = std::max<std::int64_t>(0, kWorldEdge - most);
  const std::int64_t back = std::min<std::int64_t>(0, -kWorldEdge - least);
  // The low bound is at most 0 and the high bound at least 0, so the clamp's bounds are in order.
  // The result lies between 0 and the asked step, so it keeps its sign and the narrowing loses
  // nothing.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(step, step < 0 ? back : 0, step > 0 ? out : 0));
}

// The step (dx, dy) held so that every point stays inside the coordinate range.
template <class Container>
TPoint StepInWorld(const Container& s, std::int32_t dx, std::int32_t dy) {
  // The extents start inside out, so the first point replaces all four. With no objects they stay
  // that way and leave twice the range as room, so the step comes back unchanged.
  std::int64_t left = kWorldEdge, right = -kWorldEdge, bottom = kWorldEdge, top = -kWorldEdge;
  for (const TReachPoint& p : ReachPoints(s, true)) {
    // The reach is a 64-bit value, which widens the sum: a pad near the edge of the range gives an
    // extent past it instead of wrapping round.
    left = std::min(left, p.At.X - p.Reach);
    right = std::max(right, p.At.X + p.Reach);
    bottom = std::min(bottom, p.At.Y - p.Reach);
    top = std::max(top, p.At.Y + p.Reach);
  }
  return {HeldStep(dx, left, right), HeldStep(dy, bottom, top)};
}

// Whether the turn of the container's shapes by `degrees` about `centre` (as the
// shapes turn: counterclockwise) keeps them inside the coordinate range; pads keep
// their places in a turn.
template <class Container>
bool TurnStaysInWorld(const Container& s, TPoint centre, double degrees) {
  const long double radians = degrees / 180.0L * static_cast<long double>(M_PI);
  const long double c = std::cos(radians), n = std::sin(radians);
  // A point rounds by one unit at most in the turn.
  for (const TReachPoint& p : ReachPoints(s, false)) {
    // The point is turned relative to the centre and moved back: by 90 degrees about the origin,
    // (10, 0) goes to (0, 10). Long double carries the products, which can pass the 32-bit range
    // before the test below.
    const long double rx = static_cast<long double>(p.At.X) - centre.X;
    const long double ry = static_cast<long double>(p.At.Y) - centre.Y;
    const long double x = rx * c - ry * n + centre.X, y = ry * c + rx * n + centre.Y;
    // The reach is the same in all directions, so it needs no turning and simply narrows the room.
    // The further 1 covers the rounding of the turned point to whole units.
    const long double room = static_cast<long double>(kWorldEdge - p.Reach - 1);
    if (std::fabs(x) > room || std::fabs(y) > room) return false;
  }
  return true;
}

bool InBox(const TRect& box, TPoint p) {
  // The box is put in order first because ObjectBox gives its sides in any order. The edges count
  // as inside, so a box of zero width or height can still be hit.
  const TRect b = Normalized(box);
  return p.X >= b.Left && p.X <= b.Right && p.Y >= b.Bottom && p.Y <= b.Top;
}

// The angle of a point about a centre in degrees, exact on the axes.
double AngleAbout(TPoint centre, TPoint p) {
  const double dx = static_cast<double>(p.X) - centre.X;
  const double dy = static_cast<double>(p.Y) - centre.Y;
  // This case also takes a point lying on the centre and answers 0, which keeps the division by
  // the distance below away from zero.
  if (dy == 0) return dx >= 0 ? 0.0 : 180.0;
  if (dx == 0) return dy > 0 ? 90.0 : 270.0;
  // The arc cosine covers only 0 to 180 degrees, so points below the centre are mirrored: (3, -4)
  // about the origin gives 53.13 and then 306.87. Results run from 0 to below 360.
  const double a = std::acos(dx / std::hypot(dx, dy)) * 180.0 / M_PI;
  return dy < 0 ? 360.0 - a : a;
}

// The rectangle's centre and rotate point (the handle that turns it).
TPoint RectangleCentre(const board::TPCBRectangle& r) {
  // Corners 1 and 2 are taken as the ends of a diagonal, so their midpoint is the centre even when
  // the rectangle is turned. The sums are made in 64 bits because two coordinates together can
  // pass the 32-bit range.
  const TPoint a = r.GetCorner1(), b = r.GetCorner2();
  return {static_cast<std::int32_t>((static_cast<std::int64_t>(a.X) + b.X) / 2),
          static_cast<std::int32_t>((static_cast<std::int64_t>(a.Y) + b.Y) / 2)};
}
TPoint RectangleRotatePoint(const board::TPCBRectangle& r) {
  const TPoint c = RectangleCentre(r);
  const TPoint b = r.GetCorner2(), d = r.GetCorner4();
  // Takes the middle of the side between corners 2 and 4, then goes halfway back to the centre.
  // With corners 1 (0, 0), 2 (100, 40) and 4 (100, 0), the centre is (50, 20), the side's middle
  // (100, 20) and the handle (75, 20).
  const std::int64_t mx = (static_cast<std::int64_t>(b.X) + d.X) / 2, my = (static_cast<std::int64_t>(b.Y) + d.Y) / 2;
  return {static_cast<std::int32_t>((c.X + mx) / 2), static_cast<std::int32_t>((c.Y + my) / 2)};
}

TPoint ArcMiddlePoint(const board::TPCBArc& arc) {
  double start = arc.GetStartAngle() / 10000.0, end = arc.GetEndAngle() / 10000.0;
  // Angles are stored in ten-thousandths of a degree. An end at or before the start means the arc
  // passes through zero: from 350 to 10 the end becomes 370 and the middle 360. Equal angles count
  // as a full turn, with the middle opposite the start.
  if (end <= start) end += 360.0;
  const double mid = (start + end) / 2.0 * M_PI / 180.0;
  return {platform::ClampToInt32(platform::Round(arc.GetCenterX() + arc.GetRadius() * std::cos(mid))),
          platform::ClampToInt32(platform::Round(arc.GetCenterY() + arc.GetRadius() * std::sin(mid)))};
}

}  // namespace

// ---- selection ----

TPoint TImgFotrelFrame::SurfaceToWorld(std::int32_t x, std::int32_t y) const {
  // Surface rows count downward and world y grows upward, so the row is taken from the surface's
  // height before the view converts it. The results are clamped because a pixel far outside can
  // map past the 32-bit range.
  return {platform::ClampToInt32(platform::Round(View->ToWorldX(x))),
          platform::ClampToInt32(platform::Round(View->ToWorldY(platform::ClampToInt32(std::int64_t{SurfaceH} - y))))};
}

void TImgFotrelFrame::ClearSelection() {
  // The marks come off while the selection still lists its objects; once it has forgotten them
  // they can no longer be reached through it.
  SelectFootPrint->SetSelected(0);
  SelectFootPrint->ForgetAll();
}

// The two flags select the job: all 1 with replace 0 selects everything, 1 with 1 deselects
// everything, 0 with 1 is a plain click and 0 with 0 adds to the selection. Mind the parameter
// order, as x stands between the flags and y comes last.
void TImgFotrelFrame::SelectAtPoint(std::uint8_t all, std::int32_t x, std::uint8_t replace, std::int32_t y) {
  if (OperateFootPrint == nullptr || !LibDatabase) return;
  BindDrawGlobals();
  const board::TPCBBoardOption& option = LibDatabase->GetBoardOption();
  // The pick gets a tolerance only while the electrical grid is on; otherwise the distance is 0.
  const std::int32_t distance = option.GetElectricalGrid() == 1 ? option.GetElectricalRange() : 0;
  // Select All takes every object: the picking lists only the objects it newly
  // selects, so the selection starts empty.
  if (all == 1 && replace == 0) ClearSelection();
  OperateFootPrint->PickAtPoint(*SelectFootPrint, all, replace, SurfaceToWorld(x, y), distance);
  // The pick passes over shapes on layers that cannot be picked, which an area
  // selection or an earlier click may have marked: a click that replaces the
  // selection unmarks them, one that adds to it keeps them in it.
  if (all == 0) MatchSelectionToMarks(replace == 1 ? 1 : 0);
  if (all == 1 && replace == 1) ClearSelection();
  if (all == 0 && replace == 1) TextEditorStep();
  // Handles belong to a selection of exactly one object, so a handle remembered from before is
  // dropped as soon as several are selected.
  if (SelectFootPrint->GetObjectCount() > 1) {
    HandleEdit = 0;
    HandleKind = 0;
  }
}

// A selection by command within a click's double-click wait is the user's own:
// the wait asks nothing about it. A move that follows the mouse ends first, with
// the objects it took.
void TImgFotrelFrame::SelectAllClick() {
  if (Ready != 1) return;
  TimeofDuble->stop();
  // This has to come before the selection changes: FinishMove writes its records from the objects
  // in the selection and measures the offset from their anchor.
  EndRunningMove();
  SelectAtPoint(1, 0, 0, 0);
  Redraw();
  UpdateEditMenu();
}

void TImgFotrelFrame::DeselectAllClick() {
  if (Ready != 1) return;
  TimeofDuble->stop();
  EndRunningMove();
  SelectAtPoint(1, 0, 1, 0);
  HandleEdit = 0;
  HandleKind = 0;
  Redraw();
  UpdateEditMenu();
}

void TImgFotrelFrame::StartAreaSelect(std::uint8_t state) {
  if (Ready != 1 || OperateFootPrint == nullptr) return;
  EndRunningMove();
  // Set after EndRunningMove, which puts EditState back to 0 when it ends a move. The other
  // commands that enter a state follow the same order.
  EditState = state;
  FirstCornerTaken = 0;
  SetToolCursor(-1);
}

// Tests the boxes ObjectBox gives, not the drawn outlines, so a point beside a slanted line but
// within its box counts as a hit. Objects without a box are passed over.
bool TImgFotrelFrame::HitSelection(TPoint point) const {
  const board::TFootprintSelection& s = *SelectFootPrint;
  for (const TKind kind : {TKind::Pad, TKind::Line, TKind::Arc, TKind::Circle, TKind::Rectangle, TKind::Polygon,
                           TKind::Text}) {
    bool hit = false;
    VisitKind(s, kind, [&](const auto* object) {
      // VisitKind cannot be stopped from inside, so after a hit the remaining objects of the kind
      // are skipped here.
      if (hit) return;
      TRect box{};
      if (ObjectBox(*object, box) && InBox(box, point)) hit = true;
    });
    if (hit) return true;
  }
  return false;
}

void TImgFotrelFrame::ChooseObject(board::TFootprintSelection& container, std::uint8_t flag) {
  if (!LibDatabase) return;
  // The objects the dialog drops from the container are no longer selected.
  container.SetSelected(0);
  const platform::CanvasPoint at = Host != nullptr ? Host->PointerPosition() : platform::CanvasPoint{0, 0};
  Dialogs().Choose(container, LibDatabase->GetBoardOption(), flag, at);
  // What the dialog left in the container gets its mark back, so marks and list agree again.
  container.SetSelected(1);
  Redraw();
}

void TImgFotrelFrame::UpdateEditMenu() {
  if (EditMenuChanged) EditMenuChanged();
}

void TImgFotrelFrame::UpdatePopupMenu() {
  // Properties is offered for none or one selected object, while Align needs at least two, since a
  // lone object already fills the selection's box.
  const std::int32_t count = SelectFootPrint->GetObjectCount();
  if (QAction* item = PopupMenu1->findChild<QAction*>("PopupMenuProperties")) item->setEnabled(count < 2);
  for (QAction* action : PopupMenu1->actions())
    if (action->objectName() == "PopupMenuAlign") action->setEnabled(count > 1);
  SetPopupCaptions();
}

void TImgFotrelFrame::ConnectEditActions() {
  // Actions are found by object name, and a name the menu lacks is passed over. The connection has
  // no context object and captures the frame, so the frame must outlive the actions. Calling this
  // function twice would connect the handlers twice and run each command twice per click.
  const auto on = [this](const char* name, auto handler) {
    if (QAction* action = PopupMenu1->findChild<QAction*>(name))
      QObject::connect(action, &QAction::triggered, [this, handler] {
        (this->*handler)();
        UpdateEditMenu();
      });
  };
  on("PopupMenuMove", &TImgFotrelFrame::PopupMoveClick);
  on("PopupMenuRotate", &TImgFotrelFrame::PopupRotateClick);
  on("PopupMenuDelete", &TImgFotrelFrame::DeleteSelection);
  on("Copy1", &TImgFotrelFrame::CopySelection);
  on("Paste1", &TImgFotrelFrame::StartPaste);
  on("Cut1", &TImgFotrelFrame::CutSelection);
  on("PopupMenuProperties", &TImgFotrelFrame::ShowProperties);
  // The codes are those of AlignSelection's switch and have to change together with it. The two
  // centring codes, 3 and 6, have no menu entry here and are reached through AlignDialogClick.
  const auto align = [this](const char* name, std::uint8_t code) {
    if (QAction* action = PopupMenu1->findChild<QAction*>(name))
      QObject::connect(action, &QAction::triggered, [this, code] {
        AlignSelection(code, 1);
        UpdateEditMenu();
      });
  };
  align("PopupMenuLeft", 1);
  align("PopupMenuRight", 2);
  align("PopupMenuTop", 4);
  align("PopupMenuBottom", 5);
}

void TImgFotrelFrame::ShowPopupMenu() {
  if (SelectFootPrint->GetObjectCount() == 0) return;
  const platform::CanvasPoint at = Host != nullptr ? Host->PointerPosition() : platform::CanvasPoint{0, 0};
  PopupMenu1->popup(QPoint(at.X, at.Y));
}

void TImgFotrelFrame::SelectObjectByCode(std::int32_t code) {
  if (OperateFootPrint == nullptr) return;
  board::TPad* pad = OperateFootPrint->FindPadById(code);
  if (pad == nullptr) return;
  // Deselecting first also ends a running move with the objects it took. The pad is then listed
  // and marked by hand, because this path does not go through the pick that would do both.
  DeselectAllClick();
  SelectFootPrint->AppendPad(pad);
  pad->SetSelected(1);
  CentreOn(pad->GetLocation());
  WarpCursorTo(pad->GetLocation());
  Redraw();
  UpdateEditMenu();
}

// ---- handles ----

std::vector<TImgFotrelFrame::THandle> TImgFotrelFrame::Handles() const {
  // The kind numbers are shared with the switch in DragHandle: 1 and 2 line ends, 3 circle radius,
  // 4 polygon vertex, 5 and 6 arc ends, 7 arc radius, 14 to 17 rectangle corners, 23 rotation.
  // Pads and texts get none. The order matters, since FindHandle takes the first handle in reach.
  std::vector<THandle> handles;
  if (SelectFootPrint->GetObjectCount() != 1) return handles;
  const board::TFootprintSelection& s = *SelectFootPrint;
  if (s.GetLineCount() == 1) {
    const board::TPCBLine& line = *s.GetLine(0);
    handles.push_back({1, line.GetStartPoint(), 0});
    handles.push_back({2, line.GetEndPoint(), 0});
  } else if (s.GetCircleCount() == 1) {
    const board::TPCBCircle& c = *s.GetCircle(0);
    const TPoint o = c.GetCenter();
    // Held in 64 bits so that centre plus or minus radius is computed in full before it is
    // clamped.
    const std::int64_t r = c.GetRadius();
    // A radius typed up to the coordinates' edge puts a handle past it: held at the edge.
    const auto at = [](std::int64_t v) { return platform::ClampToInt32(v); };
    for (const TPoint p : {TPoint{at(o.X + r), o.Y}, TPoint{at(o.X - r), o.Y}, TPoint{o.X, at(o.Y + r)},
                           TPoint{o.X, at(o.Y - r)}})
      handles.push_back({3, p, 0});
  } else if (s.GetArcCount() == 1) {
    const board::TPCBArc& arc = *s.GetArc(0);
    // The radius handle is listed first, so on a small arc whose handles crowd together it wins
    // the grab over the two ends.
    handles.push_back({7, ArcMiddlePoint(arc), 0});
    handles.push_back({5, arc.GetStartPoint(), 0});
    handles.push_back({6, arc.GetEndPoint(), 0});
  } else if (s.GetRectangleCount() == 1) {
    const board::TPCBRectangle& r = *s.GetRectangle(0);
    handles.push_back({14, r.GetCorner1(), 0});
    handles.push_back({15, r.GetCorner2(), 0});
    handles.push_back({16, r.GetCorner3(), 0});
    handles.push_back({17, r.GetCorner4(), 0});
    handles.push_back({23, RectangleRotatePoint(r), 0});
  } else if (s.GetPolygonCount() == 1) {
    const board::TPCBPolygon& polygon = *s.GetPolygon(0);
    const auto& points = polygon.GetPoints();
    // The vertex number starts at 1, leaving 0 to mean no vertex for the other kinds; DragHandle
    // subtracts the 1 again. The loop stops at the smaller of the stored count and the list's
    // size, so it cannot read past the points.
    for (std::int32_t v = 0; v < polygon.GetPointCount() && v < static_cast<std::int32_t>(points.size()); ++v)
      handles.push_back({4, points[v], v + 1});
  }
  return handles;
}

// Draws on the window canvas over the painted picture, so it has to follow Paint, as it does in
// DragHandle. The marks are sized in pixels after conversion and keep their size at any zoom.
void TImgFotrelFrame::DrawHandles() {
  if (SelectFootPrint->GetObjectCount() != 1) return;
  platform::Canvas& canvas = WindowCanvas();
  const auto square = [&](TPoint world, platform::TColor colour) {
    const platform::CanvasPoint p = HandlePixel(WorldToSurface(world));
    canvas.SetBrushStyle(platform::BrushStyle::Solid);
    canvas.SetBrushColor(colour);
    canvas.FillRect({p.X - 4, p.Y - 4, p.X + 4, p.Y + 4});
  };
  const auto dotted = [&](TPoint a, TPoint b, platform::TColor colour) {
    const platform::CanvasPoint p = WorldToSurface(a), q = WorldToSurface(b);
    canvas.SetPenColor(colour);
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(platform::PenStyle::Dot);
    canvas.MoveTo(p.X, p.Y);
    canvas.LineTo(q.X, q.Y);
    // The pen goes back to solid so that later strokes on the shared canvas are not dotted.
    canvas.SetPenStyle(platform::PenStyle::Solid);
  };
  const auto cross = [&](TPoint world) {
    const platform::CanvasPoint p = HandlePixel(WorldToSurface(world));
    canvas.SetPenColor(platform::RGBColor(0xFF, 0xFF, 0xFF));
    canvas.SetPenWidth(1);
    canvas.MoveTo(p.X - 4, p.Y);
    canvas.LineTo(p.X + 5, p.Y);
    canvas.MoveTo(p.X, p.Y - 4);
    canvas.LineTo(p.X, p.Y + 5);
  };
  const platform::TColor green = platform::RGBColor(0x00, 0x80, 0x00);
  const board::TFootprintSelection& s = *SelectFootPrint;
  if (s.GetCircleCount() == 1) cross(s.GetCircle(0)->GetCenter());
  if (s.GetArcCount() == 1) {
    const board::TPCBArc& arc = *s.GetArc(0);
    cross(arc.GetCenter());
    for (const TPoint p : {arc.GetStartPoint(), arc.GetEndPoint(), ArcMiddlePoint(arc)})
      dotted(arc.GetCenter(), p, green);
  }
  if (s.GetRectangleCount() == 1) {
    const board::TPCBRectangle& r = *s.GetRectangle(0);
    const platform::CanvasPoint c = HandlePixel(WorldToSurface(RectangleCentre(r)));
    canvas.SetBrushStyle(platform::BrushStyle::Solid);
    canvas.SetBrushColor(platform::RGBColor(0, 0, 0));
    canvas.SetPenColor(platform::RGBColor(0, 0, 0));
    canvas.Ellipse(c.X - 4, c.Y - 4, c.X + 4, c.Y + 4);
    dotted(RectangleCentre(r), RectangleRotatePoint(r), platform::RGBColor(0, 0, 0));
  }
  // The squares come last and so lie on top of the dotted lines that lead to them.
  for (const THandle& handle : Handles()) square(handle.At, green);
  if (Host != nullptr) Host->UpdateRect({0, 0, SurfaceW, SurfaceH});
}

void TImgFotrelFrame::FindHandle(std::int32_t x, std::int32_t y) {
  // Cleared before the search, so a miss leaves 0, which DragHandle takes as nothing to drag.
  HandleKind = 0;
  HandleVertex = 0;
  for (const THandle& handle : Handles()) {
    const platform::CanvasPoint p = HandlePixel(WorldToSurface(handle.At));
    // Both comparisons are strict: a handle at pixel 100 is grabbed from 83 to 117.
    if (p.X - kHandleReach < x && x < p.X + kHandleReach && p.Y - kHandleReach < y && y < p.Y + kHandleReach) {
      HandleKind = handle.Kind;
      HandleVertex = handle.Vertex;
      return;
    }
  }
}

// Changes the selected object in place at each call and writes no undo record; EndHandleDrag
// writes one for the whole drag from the copy taken before it. Ends and radii follow the local
// point p, while angles are measured to MousePoint.
void TImgFotrelFrame::DragHandle(std::int32_t x, std::int32_t y) {
  if (HandleKind == 0 || SelectFootPrint->GetObjectCount() != 1) return;
  TPoint p = SurfaceToWorld(x, y);
  if (LibDatabase->GetBoardOption().GetDisplaySheet() == 1) p = SnapSurfacePoint(x, y);
  board::TFootprintSelection& s = *SelectFootPrint;
  switch (HandleKind) {
    case 1:
    case 2:
      if (board::TPCBLine* line = s.GetLine(0)) {
        // A point far in the margin is held where the line's width stays in the coordinate range.
        const TPoint end = PointInWorld(p, HalfWidth(line->GetWidth()));
        if (HandleKind == 1) line->SetStartPoint(end);
        else line->SetEndPoint(end);
        line->UpdateOutline();
        line->UpdateBox();
      }
      break;
    case 3:
      if (board::TPCBCircle* circle = s.GetCircle(0)) {
        circle->SetRadiusByPoint(p);
        // A radius point far in the margin is held where the circle stays in the coordinate range.
        const std::int32_t held = RadiusInWorld(circle->GetCenter(), p, 0);
        if (held != circle->GetRadius()) circle->SetRadius(held);
        circle->UpdateOutline();
        circle->UpdateBox();
      }
      break;
    case 4:
      if (board::TPCBPolygon* polygon = s.GetPolygon(0)) {
        auto& points = polygon->GetPoints();
        // The vertex number was stored when the handle was found, so it is checked against the
        // present list before it is used as an index.
        if (HandleVertex >= 1 && HandleVertex <= static_cast<std::int32_t>(points.size())) points[HandleVertex - 1] = p;
        polygon->UpdateBox();
      }
      break;
    case 5:
    case 6:
    case 7:
      if (board::TPCBArc* arc = s.GetArc(0)) {
        const bool atCentre = MousePoint == arc->GetCenter();
        // Converted to the stored unit of ten-thousandths of a degree: 90 degrees becomes 900000.
        const std::int32_t angle =
            platform::ClampToInt32(platform::Round(AngleAbout(arc->GetCenter(), MousePoint) * 10000.0));
        // On the centre the mouse gives no direction, so the start falls back to 0 and the end, on
        // the next line, to 3600000, a full 360 degrees.
        if (HandleKind == 5) arc->SetStartAngle(atCentre ? 0 : angle);
        else if (HandleKind == 6) arc->SetEndAngle(atCentre ? 3600000 : angle);
        else {
          arc->SetRadiusByPoint(p);
          const std::int32_t held = RadiusInWorld(arc->GetCenter(), p, HalfWidth(arc->GetWidth()));
          if (held != arc->GetRadius()) arc->SetRadius(held);
        }
        arc->UpdateBox();
      }
      break;
    case 14:
    case 15:
    case 16:
    case 17:
    case 23:
      if (board::TPCBRectangle* r = s.GetRectangle(0)) {
        if (HandleKind == 14) {
          // Corner 2 is read before corner 1 changes and set again afterwards, so the opposite
          // corner is held while this one is dragged.
          const TPoint second = r->GetCorner2();
          r->SetCorner(p, 1);
          r->SetSecondCorner(second);
        } else if (HandleKind == 15) {
          r->SetSecondCorner(p);
        } else if (HandleKind == 16) {
          r->SetThirdCorner(p);
        } else if (HandleKind == 17) {
          r->SetFourthCorner(p);
        } else {
          // On its own centre the rotate handle gives no angle: the rectangle stays.
          const TPoint c = RectangleCentre(*r);
          if (MousePoint == c) break;
          // Rotate takes a turn relative to the present position, so the stored rotation is
          // subtracted from the wanted angle: with the mouse at 90 degrees and a rotation of
          // 300000, the rectangle turns by 60.
          r->Rotate(c.X, c.Y, AngleAbout(c, MousePoint) - r->GetRotation() / 10000.0, 0);
        }
        r->UpdateOutline();
        r->UpdateBox();
      }
      break;
    default: break;
  }
  LibDatabase->SetModified(1);
  // Paint redraws the picture, so the handles are drawn again after it.
  Paint(1);
  DrawHandles();
}

void TImgFotrelFrame::EndHandleDrag() {
  if (!BeforeEditFootPrint || BeforeEditFootPrint->GetObjectCount() != 1) return;
  const board::TFootprint& before = *BeforeEditFootPrint;
  // The record is given the copy from before the drag, since the live shape already holds the new
  // state. It forms an undo group of one.
  if (before.GetLineCount() == 1) CommandManger->RecordLineModified(before.GetLine(0), 1);
  else if (before.GetArcCount() == 1) CommandManger->RecordArcModified(before.GetArc(0), 1);
  else if (before.GetCircleCount() == 1) CommandManger->RecordCircleModified(before.GetCircle(0), 1);
  else if (before.GetRectangleCount() == 1) CommandManger->RecordRectangleModified(before.GetRectangle(0), 1);
  else if (before.GetPolygonCount() == 1) CommandManger->RecordPolygonModified(before.GetPolygon(0), 1);
  else return;
  // One drag, one record: the copy is taken again at the next grab.
  BeforeEditFootPrint.reset();
}

void TImgFotrelFrame::CancelHandleDrag() {
  // No undo record is needed here, because the drag logs nothing until EndHandleDrag. Dropping the
  // copy at the end keeps a later EndHandleDrag from recording the cancelled drag.
  if (!BeforeEditFootPrint || BeforeEditFootPrint->GetObjectCount() != 1 || OperateFootPrint == nullptr) return;
  board::TFootprint& before = *BeforeEditFootPrint;
  // The copy keeps the shape's id: the exchange puts its state back in the footprint.
  if (before.GetLineCount() == 1) OperateFootPrint->ReplaceLine(before.GetLine(0));
  else if (before.GetArcCount() == 1) OperateFootPrint->ReplaceArc(before.GetArc(0));
  else if (before.GetCircleCount() == 1) OperateFootPrint->ReplaceCircle(before.GetCircle(0));
  else if (before.GetRectangleCount() == 1) OperateFootPrint->ReplaceRectangle(before.GetRectangle(0));
  else if (before.GetPolygonCount() == 1) OperateFootPrint->ReplacePolygon(before.GetPolygon(0));
  BeforeEditFootPrint.reset();
}

// ---- move and rotate ----

void TImgFotrelFrame::WarpCursorTo(TPoint world) {
  const platform::CanvasPoint screen = WorldToScreen(world);
  platform::SetCursorPos(screen.X, screen.Y);
}

void TImgFotrelFrame::ShowCrossHair(bool on) {
  CrossHairShown = on ? 1 : 0;
  SetToolCursor(on ? -1 : 0);
}

TPoint TImgFotrelFrame::SelectionAnchor() const { return AnchorOf(*SelectFootPrint); }

template <class Container>
TPoint TImgFotrelFrame::AnchorOf(const Container& s) {
  // Picks one fixed point of the last object of the first kind present. FinishMove and CancelMove
  // find the offset by comparing two such points, so the selection's contents and order must not
  // change during a move. Turns are made about this same point, which leaves it in place.
  if (s.GetPadCount() > 0) return s.GetPad(s.GetPadCount() - 1)->GetLocation();
  if (s.GetLineCount() > 0) return s.GetLine(s.GetLineCount() - 1)->GetStartPoint();
  if (s.GetTextCount() > 0) return s.GetText(s.GetTextCount() - 1)->GetLocation();
  if (s.GetCircleCount() > 0) return s.GetCircle(s.GetCircleCount() - 1)->GetCenter();
  if (s.GetPolygonCount() > 0) {
    const auto& points = s.GetPolygon(s.GetPolygonCount() - 1)->GetPoints();
    return points.empty() ? TPoint{0, 0} : points.front();
  }
  if (s.GetArcCount() > 0) return s.GetArc(s.GetArcCount() - 1)->GetCenter();
  if (s.GetRectangleCount() > 0) return s.GetRectangle(s.GetRectangleCount() - 1)->GetCorner1();
  return {0, 0};
}

// Returns the step really made, which can be shorter than the one asked for, or zero, when an
// object meets the edge of the range. A step held to zero changes nothing and skips the repaint.
TPoint TImgFotrelFrame::MoveStep(std::uint8_t clipboard, std::int32_t dx, std::int32_t dy) {
  // The container moves rigidly by the snapped step, so the move records (one
  // offset for every object) give back exactly where each object was; the step
  // stops where an object would reach past the coordinate range.
  if (dx == 0 && dy == 0) return {0, 0};
  if (clipboard == 1) {
    board::TFootprint& clip = Filesystem->GetClipboardFootprint();
    const TPoint step = StepInWorld(clip, dx, dy);
    if (step.X == 0 && step.Y == 0) return step;
    clip.MoveBy(step.X, step.Y);
    Paint(1);
    DrawClipboard();
    return step;
  }
  const TPoint step = StepInWorld(*SelectFootPrint, dx, dy);
  if (step.X == 0 && step.Y == 0) return step;
  SelectFootPrint->MoveBy(step.X, step.Y);
  Paint(1);
  return step;
}

void TImgFotrelFrame::DrawClipboard() {
  board::TFootprint& clip = Filesystem->GetClipboardFootprint();
  if (clip.GetObjectCount() == 0) return;
  board::TPlanarDrawArgs args;
  args.Shape.CanvasSel = 0;
  args.Shape.Force = 1;
  clip.Draw(args, 0, 0);
  if (Host != nullptr) Host->UpdateRect({0, 0, SurfaceW, SurfaceH});
}

// A move follows the mouse only with no tool in hand: a placement tool ends first.
void TImgFotrelFrame::MoveClick() {
  if (OperateFootPrint == nullptr) return;
  // EndRunningMove does nothing while Tool is nonzero, so the tool has to be cancelled before it.
  if (Tool != 0) ToolCancel();
  EndRunningMove();
  EditState = 4;
  // The move is only armed: with MoveRunning at 0, EndRunningMove leaves this state alone and
  // writes no records.
  MoveRunning = 0;
  MoveFirstStep = 0;
  SetToolCursor(-1);
  LibDatabase->SetModified(1);
}

void TImgFotrelFrame::MoveSelectedClick() {
  if (OperateFootPrint == nullptr || SelectFootPrint->GetObjectCount() == 0) return;
  if (Tool != 0) ToolCancel();
  EndRunningMove();
  LibDatabase->SetModified(1);
  TRect box{};
  SelectFootPrint->GetBox(box);
  const TRect b = Normalized(box);
  WarpCursorTo({b.Left, b.Top});
  EditState = 4;
  MoveRunning = 1;
  MoveFirstStep = 0;
  LastMovePoint = {static_cast<std::int32_t>(platform::Round((static_cast<double>(b.Left) + b.Right) / 2.0)),
                   static_cast<std::int32_t>(platform::Round((static_cast<double>(b.Top) + b.Bottom) / 2.0))};
  // Recorded as the popup Move is: the anchor taken, so the click that ends the
  // move writes the move records.
  MoveAnchor = SelectionAnchor();
  // Besides the cursor, this flag marks a move whose anchor has been taken. EndRunningMove ends a
  // move only when it is set, and PopupRotateClick uses it to decide whether a turn belongs to the
  // move.
  CursorWarped = 1;
  ShowCrossHair(true);
}

void TImgFotrelFrame::PopupMoveClick() {
  if (OperateFootPrint == nullptr) return;
  EditState = 4;
  MoveRunning = 1;
  MoveFirstStep = 0;
  LibDatabase->SetModified(1);
  // With nothing selected there is no anchor to take, so the state is entered without warping the
  // cursor.
  if (SelectFootPrint->GetObjectCount() == 0) return;
  MoveAnchor = SelectionAnchor();
  LastMovePoint = MoveAnchor;
  WarpCursorTo(MoveAnchor);
  CursorWarped = 1;
  ShowCrossHair(true);
}

void TImgFotrelFrame::FinishMove() {
  // The offset is measured from the anchor rather than added up from the steps: from (100, 50) to
  // (140, 50) gives dx 40 and dy 0. This relies on the selection moving rigidly, as MoveStep does.
  const TPoint anchor = SelectionAnchor();
  const std::int32_t dx = platform::ClampToInt32(static_cast<std::int64_t>(anchor.X) - MoveAnchor.X);
  const std::int32_t dy = platform::ClampToInt32(static_cast<std::int64_t>(anchor.Y) - MoveAnchor.Y);
  const double angle = RotateAngle;
  // Cleared before the early return below, so the next move cannot inherit this turn.
  RotateAngle = 0;
  if (dx == 0 && dy == 0 && !(angle > 0)) return;
  const std::int32_t n = SelectFootPrint->GetObjectCount();
  const bool moved = dx != 0 || dy != 0;
  // The group is the number of records that form one undo step. Three objects that were both moved
  // and turned write six records, three moved without a turn write three, so each pass has to
  // write one record per object.
  const std::int32_t group = moved && angle > 0 ? 2 * n : n;
  board::TFootprintSelection& s = *SelectFootPrint;
  if (moved)
    for (const TKind kind : {TKind::Line, TKind::Text, TKind::Arc, TKind::Circle, TKind::Rectangle, TKind::Polygon,
                             TKind::Pad})
      VisitKind(s, kind, [&](const auto* object) { RecordMoved(*CommandManger, object, dx, dy, group); });
  // The turns are recorded after the moves and about the anchor's final place, so they describe
  // the objects as they stand once moved. Swapping the two passes would pair that centre with
  // objects still at their old place.
  if (angle > 0)
    for (const TKind kind : {TKind::Line, TKind::Text, TKind::Arc, TKind::Rectangle, TKind::Polygon, TKind::Circle,
                             TKind::Pad})
      VisitKind(s, kind, [&](const auto* object) { RecordRotated(*CommandManger, object, anchor, angle, group); });
}

void TImgFotrelFrame::EndRunningMove() {
  // Ends only a move that has started and taken its anchor; in any other state this is harmless to
  // call, which is why so many commands begin with it.
  if (Tool != 0 || EditState != 4 || MoveRunning != 1 || CursorWarped != 1) return;
  EditState = 0;
  MoveRunning = 0;
  MoveFirstStep = 0;
  CursorWarped = 0;
  FinishMove();
  SetToolCursor(0);
  CrossHairShown = 0;
}

void TImgFotrelFrame::TurnContainer(std::uint8_t clipboard, double degrees) {
  // The owner is the footprint handed to RotatePadStack along with each pad. Selected pads belong
  // to the edited footprint, clipboard pads to the clipboard's own.
  board::TFootprint& owner = clipboard == 1 ? Filesystem->GetClipboardFootprint() : *OperateFootPrint;
  const auto turn = [&](auto& s) {
    // The centre is fetched once, before anything turns, so that all shapes turn about the same
    // point.
    const TPoint c = AnchorOf(s);
    s.GetPlanarSystem().Rotate(c.X, c.Y, 0, degrees);
    // Pads keep their places; only their pad stacks turn.
    const std::int32_t step = platform::ClampToInt32(platform::Round(degrees * 10000.0));
    for (std::int32_t i = 0; i < s.GetPadCount(); ++i) RotatePadStack(owner, *s.GetPad(i), step);
  };
  if (clipboard == 1) turn(owner);
  else turn(*SelectFootPrint);
}

void TImgFotrelFrame::CancelMove() {
  if (OperateFootPrint == nullptr) return;
  // The turn is taken back first, about the anchor where it now stands. That leaves the anchor in
  // place, so what remains between it and MoveAnchor is the plain offset: from (140, 50) back to
  // (100, 50) is a move by -40.
  if (RotateAngle > 0) {
    TurnContainer(0, -RotateAngle);
    RotateAngle = 0;
  }
  const TPoint anchor = SelectionAnchor();
  SelectFootPrint->MoveBy(platform::ClampToInt32(static_cast<std::int64_t>(MoveAnchor.X) - anchor.X),
                          platform::ClampToInt32(static_cast<std::int64_t>(MoveAnchor.Y) - anchor.Y));
}

bool TImgFotrelFrame::TurnFits(std::uint8_t clipboard) const {
  // Uses the same step and the same centre as RotateObjects and TurnContainer; if one of them
  // changes, this check has to follow.
  const double degrees = PCBiniData->GetRotationStep() / 10000.0;
  if (clipboard == 1) {
    const board::TFootprint& clip = Filesystem->GetClipboardFootprint();
    return TurnStaysInWorld(clip, AnchorOf(clip), degrees);
  }
  return TurnStaysInWorld(*SelectFootPrint, SelectionAnchor(), degrees);
}

void TImgFotrelFrame::RotateObjects(std::uint8_t clipboard) {
  const std::int32_t count = clipboard == 1 ? Filesystem->GetClipboardFootprint().GetObjectCount()
                                            : SelectFootPrint->GetObjectCount();
  if (count == 0 || OperateFootPrint == nullptr || !TurnFits(clipboard)) return;
  LibDatabase->SetModified(1);
  // Writes no undo record itself. For the selection, PopupRotateClick either records the state
  // beforehand or adds the step to RotateAngle.
  TurnContainer(clipboard, PCBiniData->GetRotationStep() / 10000.0);
}

void TImgFotrelFrame::PopupRotateClick() {
  if (OperateFootPrint == nullptr) return;
  const std::int32_t n = SelectFootPrint->GetObjectCount();
  // A turn that would take a shape past the coordinate range is not made.
  if (n == 0 || !TurnFits(0)) return;
  if (CursorWarped == 1) {
    // A started move writes its turn with its offset when it ends (FinishMove)
    // or takes both back (CancelMove).
    RotateAngle += PCBiniData->GetRotationStep() / 10000.0;
    // Whole turns drop out: 270 plus 90 becomes 0, so FinishMove records no turn and CancelMove
    // takes none back.
    if (RotateAngle >= 360.0) RotateAngle -= 360.0;
  } else {
    // Outside a move the full state of each object is recorded, which has to happen before
    // RotateObjects changes it.
    for (const TKind kind : {TKind::Pad, TKind::Line, TKind::Text, TKind::Arc, TKind::Rectangle, TKind::Circle,
                             TKind::Polygon})
      VisitKind(*SelectFootPrint, kind, [&](const auto* object) { RecordModified(*CommandManger, object, n); });
  }
  // TurnFits has already passed above, so the turn is not refused here after its records or angle
  // were stored.
  RotateObjects(0);
  Paint(1);
}

void TImgFotrelFrame::RotateSelectedClick() {
  if (OperateFootPrint == nullptr) return;
  if (SelectFootPrint->GetObjectCount() == 0) {
    platform::ShowMessageBox("Please Select Object First", "", platform::MsgIcon::Error, platform::MsgButtons::OK);
    return;
  }
  PopupRotateClick();
}

// ---- delete, copy, cut, paste ----

void TImgFotrelFrame::DeleteStateClick() {
  if (OperateFootPrint == nullptr) return;
  EndRunningMove();
  EditState = 8;
  SetToolCursor(-1);
}

void TImgFotrelFrame::ChangeStateClick() {
  if (OperateFootPrint == nullptr) return;
  EndRunningMove();
  EditState = 9;
  SetToolCursor(-1);
}

void TImgFotrelFrame::DeleteSelection() {
  if (OperateFootPrint == nullptr) return;
  // Taken once, before the loop shrinks the selection: all the delete records must carry the same
  // group size.
  const std::int32_t n = SelectFootPrint->GetObjectCount();
  if (n == 0) return;
  EndRunningMove();
  LibDatabase->SetModified(1);
  board::TFootprintSelection& s = *SelectFootPrint;
  // Within each kind the objects go from last to first, so removing one does not shift the
  // positions still to come.
  for (const TKind kind : {TKind::Pad, TKind::Line, TKind::Circle, TKind::Text, TKind::Polygon, TKind::Arc,
                           TKind::Rectangle})
    for (std::int32_t i = CountOf(s, kind) - 1; i >= 0; --i) {
      VisitOne(s, kind, i, [&](auto* object) {
        // The order matters: the record and the id need the object alive, the selection must let
        // go of it before the footprint deletes it, and the deletion comes last. DeleteById uses
        // the pointer only to choose the overload for the class and does not read through it.
        RecordDeleted(*CommandManger, object, n);
        const std::int32_t id = object->GetId();
        RemoveAt(s, kind, i);
        DeleteById(*OperateFootPrint, object, id);
      });
    }
  HandleEdit = 0;
  HandleKind = 0;
  // A copy kept from a handle grab would otherwise let EndHandleDrag record a change to a shape
  // that is gone.
  BeforeEditFootPrint.reset();
  Redraw();
  FillPadList();
}

void TImgFotrelFrame::CopySelection() {
  if (OperateFootPrint == nullptr || SelectFootPrint->GetObjectCount() == 0) return;
  // A running move is ended first, so its records are written before EditState changes below and
  // the copy is taken from the objects' final places.
  EndRunningMove();
  board::TFootprint& clip = Filesystem->GetClipboardFootprint();
  clip.Clear();
  clip.CopyFrom(*SelectFootPrint, 0);
  clip.SetSelected(0);
  TRect box{};
  if (clip.GetBox(box)) {
    // The centre of the clipboard's box becomes the paste reference. The sides are added as
    // doubles because their sum can pass the 32-bit range; without a box the old reference stays.
    const TRect b = Normalized(box);
    PasteReference = {platform::ClampToInt32(platform::Round((static_cast<double>(b.Left) + b.Right) / 2.0)),
                      platform::ClampToInt32(platform::Round((static_cast<double>(b.Top) + b.Bottom) / 2.0))};
  }
  ShowCrossHair(true);
  EditState = 1;
}

void TImgFotrelFrame::CutSelection() {
  if (OperateFootPrint == nullptr || SelectFootPrint->GetObjectCount() == 0) return;
  // The copy has to come first, as deleting empties the selection. It also leaves EditState at 1,
  // so the EndRunningMove inside DeleteSelection has nothing to do.
  CopySelection();
  DeleteSelection();
}

void TImgFotrelFrame::StartPaste() {
  if (OperateFootPrint == nullptr || Filesystem->GetClipboardFootprint().GetObjectCount() == 0) return;
  EndRunningMove();
  EditState = 2;
  ShowCrossHair(true);
  LibDatabase->SetModified(1);
}

void TImgFotrelFrame::PasteClipboard() {
  if (OperateFootPrint == nullptr) return;
  board::TFootprint& clip = Filesystem->GetClipboardFootprint();
  const std::int32_t n = clip.GetObjectCount();
  if (n == 0) return;
  // The records take the objects just added, whose pads are bound to this
  // footprint's pad stacks (the clipboard's pads are bound to its own).
  std::vector<std::function<void()>> records;
  for (const TKind kind : {TKind::Pad, TKind::Circle, TKind::Line, TKind::Text, TKind::Polygon, TKind::Arc,
                           TKind::Rectangle})
    VisitKind(clip, kind, [&](auto* object) {
      // The last argument, 1, marks the pad as coming from another footprint, so its pad stack is
      // brought into this footprint's table.
      auto* added = AddCopy(*OperateFootPrint, object, 1);
      if (added == nullptr) return;
      // The clipboard object takes over the new identifier, so after each paste the clipboard
      // carries the ids of the latest copies.
      object->SetId(added->GetId());
      // The record is held back until all objects are added. The captured pointers therefore have
      // to stay valid while further objects go into the footprint.
      records.push_back([this, added, n] { RecordAdded(*CommandManger, added, n); });
    });
  for (auto& record : records) record();
  LibDatabase->SetModified(1);
  FillPadList();
}

void TImgFotrelFrame::PasteArrayClick() {
  if (OperateFootPrint == nullptr || SelectFootPrint->GetObjectCount() == 0) return;
  board::TArraySetup& setup = Filesystem->GetArraySetup();
  if (!Dialogs().PasteArray(setup, LibDatabase->GetUnitFactor(), LanguageName())) return;
  // Counted in 64 bits so that the products below do not wrap. The original is the first cell: 3
  // by 2 gives 6 cells and 5 new copies of each selected object.
  const std::int64_t cx = setup.HorizontalCount, cy = setup.VerticalCount;
  const std::int64_t copies = cx * cy;
  if (cx <= 0 || cy <= 0 || copies <= 1) return;
  const std::int32_t sx = setup.HorizontalIncrement, sy = setup.VerticalIncrement;
  const std::int64_t total = (copies - 1) * SelectFootPrint->GetObjectCount();
  // Bounds the work of one command and ensures that the total fits the 32-bit group size below.
  if (total > 1000000) return;
  const auto group = static_cast<std::int32_t>(total);
  // The copies go after every pad there is: the pad list only gains their rows.
  const std::int32_t padsBefore = OperateFootPrint->GetPadCount();
  board::TFootprintSelection& s = *SelectFootPrint;
  for (const TKind kind : {TKind::Line, TKind::Arc, TKind::Circle, TKind::Rectangle, TKind::Polygon, TKind::Text,
                           TKind::Pad}) {
    // The selection's own list does not grow while copies are added.
    const std::int32_t count = CountOf(s, kind);
    for (std::int32_t i = 0; i < count; ++i)
      VisitOne(s, kind, i, [&](auto* object) {
        // Cells are numbered row by row, and k starts at 1 because cell 0 is the original. With 3
        // columns, k = 4 lies in column 1 of row 1, so the copy is moved by one increment on each
        // axis.
        for (std::int64_t k = 1; k < copies; ++k) {
          const std::int32_t dx = platform::ClampToInt32((k % cx) * sx);
          const std::int32_t dy = platform::ClampToInt32((k / cx) * sy);
          auto* added = AddCopy(*OperateFootPrint, object, 0);
          if (added == nullptr) continue;
          // The copy comes from a selected object but is not listed in the selection, so its mark
          // is taken off.
          added->SetSelected(0);
          // Moved before it is recorded, so the record describes the copy at its final place.
          added->MoveBy(dx, dy);
          RecordAdded(*CommandManger, added, group);
        }
      });
  }
  LibDatabase->SetModified(1);
  AppendPadRows(padsBefore);
  Redraw();
}

// ---- alignment ----

void TImgFotrelFrame::AlignSelection(std::uint8_t code, std::uint8_t record) {
  if (OperateFootPrint == nullptr) return;
  EndRunningMove();
  const std::int32_t n = SelectFootPrint->GetObjectCount();
  if (n == 0) return;
  LibDatabase->SetModified(1);
  board::TFootprintSelection& s = *SelectFootPrint;
  const std::array kinds{TKind::Pad, TKind::Line, TKind::Text, TKind::Arc, TKind::Rectangle, TKind::Circle,
                         TKind::Polygon};
  // With record 0 the caller has already recorded these objects, as AlignDialogClick has for its
  // second pass. The records are written before anything moves, so they hold the old places.
  if (record == 1)
    for (const TKind kind : kinds)
      VisitKind(s, kind, [&](const auto* object) { RecordModified(*CommandManger, object, n); });
  // The selection's box is taken once, from the same boxes the objects are moved
  // by, before anything moves.
  std::vector<std::pair<TRect, std::function<void(std::int32_t, std::int32_t)>>> objects;
  bool any = false;
  TRect b{};
  for (const TKind kind : kinds)
    VisitKind(s, kind, [&](auto* object) {
      TRect box{};
      if (!ObjectBox(*object, box)) return;
      box = Normalized(box);
      // The first box starts the union and later ones widen it. Starting from the empty box
      // instead would wrongly pull the origin into the selection.
      b = any ? TRect{std::min(b.Left, box.Left), std::max(b.Top, box.Top), std::max(b.Right, box.Right),
                      std::min(b.Bottom, box.Bottom)}
              : box;
      any = true;
      // The function hides the object's class, so all seven kinds fit in one list. The captured
      // pointer stays good because nothing is added or removed before the moves below.
      objects.emplace_back(box, [object](std::int32_t dx, std::int32_t dy) { object->MoveBy(dx, dy); });
    });
  if (any && code >= 1 && code <= 6) {
    const auto centre = [](std::int32_t lo, std::int32_t hi) {
      // Half the span is added to the lower side, rounded down: 10 to 15 gives 12. The selection
      // and each object are measured in this same way.
      return static_cast<std::int64_t>(lo) + std::llabs(static_cast<std::int64_t>(hi) - lo) / 2;
    };
    for (auto& [box, move] : objects) {
      std::int64_t dx = 0, dy = 0;
      // Codes 1, 2 and 3 align left, right and horizontal centre; 4, 5 and 6 align top, bottom and
      // vertical centre. Each moves along one axis only: with the selection's left side at 0, an
      // object whose left side is at 25 moves by -25 under code 1.
      switch (code) {
        case 1: dx = static_cast<std::int64_t>(b.Left) - box.Left; break;
        case 2: dx = static_cast<std::int64_t>(b.Right) - box.Right; break;
        case 3: dx = centre(b.Left, b.Right) - centre(box.Left, box.Right); break;
        case 4: dy = static_cast<std::int64_t>(b.Top) - box.Top; break;
        case 5: dy = static_cast<std::int64_t>(b.Bottom) - box.Bottom; break;
        case 6: dy = centre(b.Bottom, b.Top) - centre(box.Bottom, box.Top); break;
        default: break;
      }
      if (dx != 0 || dy != 0) move(platform::ClampToInt32(dx), platform::ClampToInt32(dy));
    }
  }
  Redraw();
}

void TImgFotrelFrame::AlignDialogClick() {
  if (OperateFootPrint == nullptr) return;
  std::int32_t horizontal = 0, vertical = 0;
  if (!Dialogs().Align(horizontal, vertical, LanguageName())) return;
  if (horizontal <= 0 && vertical <= 0) return;
  // Turns the dialog's choices into AlignSelection's codes: the second horizontal choice is
  // centring, code 3, and the third is right, code 2. Entry 0 means no alignment on that axis and
  // is not used.
  static constexpr std::uint8_t kHorizontal[] = {0, 1, 3, 2};
  static constexpr std::uint8_t kVertical[] = {0, 4, 6, 5};
  if (horizontal >= 1 && horizontal <= 3) AlignSelection(kHorizontal[horizontal], 1);
  // With both axes chosen, the horizontal pass has already recorded the original state, so this
  // one records nothing and a single undo takes back both. Choices 2 and 1 run code 3 with records
  // and then code 4 without.
  if (vertical >= 1 && vertical <= 3) AlignSelection(kVertical[vertical], horizontal == 0 ? 1 : 0);
}

// ---- reference point ----

// A reference far in the margin is held where no object is moved past the
// coordinate range; the reference is then the point that came to the origin.
void TImgFotrelFrame::MoveReference(TPoint r) {
  // Bringing r to the origin means moving everything by minus r. The negation is made in 64 bits
  // and clamped, because the lowest 32-bit value cannot be negated in 32 bits.
  const TPoint step = StepInWorld(*OperateFootPrint, platform::ClampToInt32(-static_cast<std::int64_t>(r.X)),
                                  platform::ClampToInt32(-static_cast<std::int64_t>(r.Y)));
  if (step.X != 0 || step.Y != 0) {
    OperateFootPrint->MoveBy(step.X, step.Y);
    // The older records hold the old coordinates: they cannot be replayed now.
    CommandManger->Clear();
  }
  // The origin is derived from the step really made, not from r: a reference of (300, -200) moves
  // the objects by (-300, 200) and sets the origin to (300, -200). Where the step was held short,
  // the origin follows the shorter step.
  LibDatabase->SetOrigin({platform::ClampToInt32(-static_cast<std::int64_t>(step.X)),
                          platform::ClampToInt32(-static_cast<std::int64_t>(step.Y))});
}

void TImgFotrelFrame::SetReference(std::uint8_t kind) {
  if (OperateFootPrint == nullptr) return;
  EndRunningMove();
  if (kind == 1) {
    if (const board::TPad* pad = OperateFootPrint->FindPadByNumber(1)) MoveReference(pad->GetLocation());
  } else if (kind == 2) {
    const std::int32_t count = OperateFootPrint->GetPadCount();
    if (count > 0) {
      // The reference is the mean of the pad locations. The sums are kept in 64 bits because a few
      // far pads would pass the 32-bit range, and the division drops the fraction.
      std::int64_t sx = 0, sy = 0;
      for (std::int32_t i = 0; i < count; ++i) {
        sx += OperateFootPrint->GetPad(i)->GetLocationX();
        sy += OperateFootPrint->GetPad(i)->GetLocationY();
      }
      MoveReference({platform::ClampToInt32(sx / count), platform::ClampToInt32(sy / count)});
    }
  } else if (kind == 3) {
    // Without exactly one selected pad the reference cannot be settled yet. EditState 10 waits for
    // a click, and ReferenceClick then does the move, the fit and the modified mark that this
    // early return skips.
    if (SelectFootPrint->GetPadCount() != 1) {
      EditState = 10;
      ShowCrossHair(true);
      return;
    }
    MoveReference(SelectFootPrint->GetPad(0)->GetLocation());
  } else {
    return;
  }
  FitAllObjects();
  LibDatabase->SetModified(1);
}

void TImgFotrelFrame::ReferenceClick(std::int32_t x, std::int32_t y) {
  SelectAtPoint(0, x, 1, y);
  // Several objects under the click are put to the user first, which may narrow the selection to
  // the one pad the next line looks for.
  if (SelectFootPrint->GetObjectCount() > 1) ChooseObject(*SelectFootPrint, 0);
  // A single picked pad gives its exact location; anything else, including an empty pick, uses the
  // mouse point.
  const TPoint r = SelectFootPrint->GetPadCount() == 1 ? SelectFootPrint->GetPad(0)->GetLocation() : MousePoint;
  MoveReference(r);
  EditState = 0;
  ShowCrossHair(false);
  FitAllObjects();
  LibDatabase->SetModified(1);
}

// ---- properties ----

void TImgFotrelFrame::ShowProperties() {
  if (OperateFootPrint == nullptr) return;
  // Switched off while the dialogs are open and on again in the last line. There is no return
  // between the two, and one added there would leave the cursor keys dead.
  CursorKeysEnabled = 0;
  LibDatabase->SetModified(1);
  board::TFootprintSelection& s = *SelectFootPrint;
  const board::TLayerStack& layers = LibDatabase->GetLayerStack();
  const std::int32_t unit = LibDatabase->GetUnitFactor();
  const std::string language = LanguageName();
  TFotrelDialogs& dialogs = Dialogs();
  // These tests are independent, not a chain: a selection of one line and one arc opens both
  // dialogs in turn, each with its own undo group of one. A kind with two or more objects selected
  // opens none.
  if (s.GetLineCount() == 1) {
    board::TPCBLine& line = *s.GetLine(0);
    // Recorded before the dialog opens, because the dialog edits the object in place and the old
    // values would be gone afterwards. The other kinds below follow the same order.
    CommandManger->RecordLineModified(&line, 1);
    if (dialogs.EditLine(line, layers, unit, language)) {
      // The outline and the box depend on the edited values, so they are rebuilt once the dialog
      // is accepted.
      line.UpdateOutline();
      line.UpdateBox();
    }
  }
  if (s.GetPolygonCount() == 1) {
    board::TPCBPolygon& polygon = *s.GetPolygon(0);
    CommandManger->RecordPolygonModified(&polygon, 1);
    if (dialogs.EditPolygon(polygon, layers, language)) polygon.UpdateBox();
  }
  if (s.GetRectangleCount() == 1) {
    board::TPCBRectangle& r = *s.GetRectangle(0);
    CommandManger->RecordRectangleModified(&r, 1);
    if (dialogs.EditRectangle(r, layers, unit, language)) {
      r.UpdateOutline();
      r.UpdateBox();
    }
  }
  if (s.GetCircleCount() == 1) {
    board::TPCBCircle& c = *s.GetCircle(0);
    CommandManger->RecordCircleModified(&c, 1);
    if (dialogs.EditCircle(c, layers, unit, language)) {
      c.UpdateOutline();
      c.UpdateBox();
    }
  }
  if (s.GetArcCount() == 1) {
    board::TPCBArc& arc = *s.GetArc(0);
    CommandManger->RecordArcModified(&arc, 1);
    if (dialogs.EditArc(arc, layers, unit, language)) arc.UpdateBox();
  }
  if (s.GetTextCount() == 1) {
    board::TPCBText& text = *s.GetText(0);
    CommandManger->RecordTextModified(&text, 1);
    dialogs.EditText(text, layers, unit, language);
    // A text's extent depends on how its characters come out on a canvas, so it is measured again
    // there instead of being worked out from its fields alone.
    text.Measure(BackCanvas(), *View);
  }
  if (s.GetPadCount() == 1) EditPad(s.GetPad(0)->GetId());
  FillPadList();
  Paint(1);
  CursorKeysEnabled = 1;
}

}  // namespace fotrel
