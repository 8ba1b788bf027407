// The grab handles of the one selected primitive: the hit test of a press, the
// reshape at each drag step, and the end of the drag: checked online, then one
// undo group (or the object put back as it was when the check refuses or the
// drag is cancelled). Dimensions and contours have their own files.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QTimer>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/frame/PcbDrawRect.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/UndoReplay.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {
namespace {

// A press hits a handle inside an open square of 2 x 18 pixels about it.
constexpr std::int32_t kGrabReach = 18;

// The direction from a to b in 1/10000 degree, rounded.
std::int32_t Degrees10000(TPoint a, TPoint b) { return platform::RoundToInt(GetAngle(a.X, a.Y, b.X, b.Y) * 10000.0); }

}  // namespace

// The bounds are strict: a handle drawn at pixel 100 is hit from 83 to 117, while 82 and 118 miss.
// The test is made in pixels, so the reach on screen does not depend on the view's scale.
bool TImgBrevanFrame::HitsHandle(TPoint p, std::int32_t x, std::int32_t y) const {
  const platform::CanvasPoint q = WorldToClient(p);
  return q.X - kGrabReach < x && x < q.X + kGrabReach && q.Y - kGrabReach < y && y < q.Y + kGrabReach;
}

// The handle routines act on the one selected object of their kind, and only
// when nothing else is selected.
bool TImgBrevanFrame::SingleSelected(std::int32_t kindCount) const {
  // Callers with no count of their own kind pass the total, which leaves just the test for one
  // selected object.
  return kindCount == 1 && SelectDatabase->GetObjectCount() == 1;
}

// Defined here because destroying the held copies needs their complete types, which the includes
// above provide.
THandleDragOrigin::THandleDragOrigin() = default;
THandleDragOrigin::~THandleDragOrigin() = default;

// A new member must be added here as well: StartHandleDrag relies on this to drop the copies of
// the previous drag, and a leftover one could be recorded or restored by the next.
void THandleDragOrigin::Reset() {
  Line.reset();
  Arc.reset();
  Circle.reset();
  Polygon.reset();
  Rectangle.reset();
  Linear.reset();
  Angular.reset();
  Radial.reset();
  Leader.reset();
  Datum.reset();
  Baseline.reset();
  Center.reset();
  LinearDiameter.reset();
  RadialDiameter.reset();
  Dimension.reset();
}

// A sweep through 0 degrees has an end below its start, so the end is raised by a full turn before
// averaging. From 350 to 10 becomes 350 to 370 with the middle at 360; without this the middle
// would be 180, on the far side of the circle.
TPoint TImgBrevanFrame::ArcMiddlePoint(const TPCBArc& arc) {
  double a0 = arc.GetStartAngle() / 10000.0;
  double a1 = arc.GetEndAngle() / 10000.0;
  if (a1 < a0) a1 += 360.0;
  const double mid = (a0 + a1) / 2.0 * M_PI / 180.0;
  return {platform::RoundToInt(arc.GetCenterX() + arc.GetRadius() * std::cos(mid)),
          platform::RoundToInt(arc.GetCenterY() + arc.GetRadius() * std::sin(mid))};
}

// The handle lies halfway between the centre and the middle of the side from corner 2 to corner 4.
// With corner 1 at (0,0), corner 2 at (100,60) and corner 4 at (100,0), the centre is (50,30), the
// side's middle (100,30) and the handle (75,30). Sums are taken in 64 bits because two large
// coordinates can overflow 32.
TPoint TImgBrevanFrame::FillRotationHandle(const TPCBRectangle& fill) {
  const TPoint c1 = fill.GetCorner1(), c2 = fill.GetCorner2(), c4 = fill.GetCorner4();
  const std::int32_t cx = platform::RoundToInt((std::int64_t{c1.X} + c2.X) / 2.0);
  const std::int32_t cy = platform::RoundToInt((std::int64_t{c1.Y} + c2.Y) / 2.0);
  const std::int64_t sx = (std::int64_t{c2.X} + c4.X) / 2, sy = (std::int64_t{c2.Y} + c4.Y) / 2;
  return {static_cast<std::int32_t>((cx + sx) / 2), static_cast<std::int32_t>((cy + sy) / 2)};
}

// Draws the handles of the kinds that have exactly one object selected and, if anything was drawn,
// sets HandleDragActive, without which HandleDragStep does nothing. The points must match those
// FindGrabHandle tests, or a visible square could not be grabbed.
void TImgBrevanFrame::ShowGrabHandles() {
  if (View == nullptr || WindowCanvas_ == nullptr) return;
  const platform::TColor green = platform::RGBColor(0, 255, 0), white = platform::RGBColor(255, 255, 255),
                         black = platform::RGBColor(0, 0, 0);
  platform::Canvas& canvas = WindowCanvas();
  const auto square = [&](TPoint p) { TPcbDrawRect::DrawSquareMark(p, green, *View, canvas); };
  const TBrevanSelection& s = *SelectDatabase;
  bool drew = false;
  if (s.GetLineCount() == 1) {
    square(s.GetLine(0)->GetStartPoint());
    square(s.GetLine(0)->GetEndPoint());
    drew = true;
  }
  if (s.GetCircleCount() == 1) {
    const TPCBCircle* c = s.GetCircle(0);
    const std::int32_t r = c->GetRadius(), cx = c->GetCenterX(), cy = c->GetCenterY();
    TPcbDrawRect::DrawCrossMark(c->GetCenter(), white, *View, canvas);
    for (TPoint p : {TPoint{cx + r, cy}, TPoint{cx - r, cy}, TPoint{cx, cy - r}, TPoint{cx, cy + r}}) square(p);
    drew = true;
  }
  if (s.GetArcCount() == 1) {
    TPCBArc* arc = s.GetArc(0);
    arc->UpdateBox();
    TPcbDrawRect::DrawCrossMark(arc->GetCenter(), white, *View, canvas);
    for (TPoint p : {arc->GetStartPoint(), arc->GetEndPoint(), ArcMiddlePoint(*arc)}) {
      square(p);
      TPcbDrawRect::DrawDottedLine(arc->GetCenter(), p, green, *View, canvas);
    }
    drew = true;
  }
  if (s.GetRectangleCount() == 1) {
    const TPCBRectangle* f = s.GetRectangle(0);
    const TPoint c1 = f->GetCorner1(), c2 = f->GetCorner2();
    const TPoint centre{platform::RoundToInt((std::int64_t{c1.X} + c2.X) / 2.0),
                        platform::RoundToInt((std::int64_t{c1.Y} + c2.Y) / 2.0)};
    for (TPoint p : {c1, c2, f->GetCorner3(), f->GetCorner4(), FillRotationHandle(*f)}) square(p);
    TPcbDrawRect::DrawCircleMark(centre, black, *View, canvas);
    TPcbDrawRect::DrawDottedLine(centre, FillRotationHandle(*f), black, *View, canvas);
    drew = true;
  }
  if (s.GetPolygonCount() == 1) {
    const TPCBPolygon* polygon = s.GetPolygon(0);
    const std::vector<TPoint>& points = polygon->GetPoints();
    for (std::int32_t i = 0; i < polygon->GetPointCount() && i < static_cast<std::int32_t>(points.size()); ++i)
      square(points[i]);
    drew = true;
  }
  // The calls come first so that a primitive already drawn does not make the or skip them.
  drew = ShowDimensionHandles() || drew;
  drew = ShowOutlineHandles() || drew;
  if (!drew) return;
  HandleDragActive = 1;
  if (Host != nullptr) Host->UpdateRect({0, 0, CanvasW, CanvasH});
}

void TImgBrevanFrame::FindGrabHandle(std::int32_t x, std::int32_t y) {
  GrabHandle = 0;
  if (!SingleSelected(SelectDatabase->GetObjectCount())) return;
  GrabVertexIndex = -1;
  const auto hit = [&](TPoint p) { return HitsHandle(p, x, y); };
  const TBrevanSelection& s = *SelectDatabase;
  if (s.GetLineCount() == 1) {
    const TPCBLine* line = s.GetLine(0);
    if (hit(line->GetStartPoint()))
      GrabHandle = 1;
    else if (hit(line->GetEndPoint()))
      GrabHandle = 2;
    if (GrabHandle != 0) return;
  }
  if (s.GetCircleCount() == 1) {
    const TPCBCircle* c = s.GetCircle(0);
    const std::int32_t r = c->GetRadius(), cx = c->GetCenterX(), cy = c->GetCenterY();
    // The four points share one code, since DragCircleRadius needs only the cursor's distance from
    // the centre.
    for (TPoint p : {TPoint{cx + r, cy}, TPoint{cx - r, cy}, TPoint{cx, cy - r}, TPoint{cx, cy + r}})
      if (hit(p)) return void(GrabHandle = 3);
  }
  if (s.GetArcCount() == 1) {
    const TPCBArc* arc = s.GetArc(0);
    // The middle is tested before the ends, so on an arc so short that its handles overlap it is
    // the radius that gets dragged.
    if (hit(ArcMiddlePoint(*arc)))
      GrabHandle = 7;
    else if (hit(arc->GetStartPoint()))
      GrabHandle = 5;
    else if (hit(arc->GetEndPoint()))
      GrabHandle = 6;
    if (GrabHandle != 0) return;
  }
  if (s.GetRectangleCount() == 1) {
    const TPCBRectangle* f = s.GetRectangle(0);
    const TPoint points[] = {f->GetCorner1(), f->GetCorner2(), f->GetCorner3(), f->GetCorner4(),
                             FillRotationHandle(*f)};
    // Paired with the points by index and matched by the cases in DragGrabHandle; the two lists
    // must keep the same order.
    const std::uint8_t codes[] = {14, 15, 16, 17, 23};
    for (int i = 0; i < 5; ++i)
      if (hit(points[i])) return void(GrabHandle = codes[i]);
  }
  if (s.GetPolygonCount() == 1) {
    TPCBPolygon* polygon = s.GetPolygon(0);
    const std::vector<TPoint>& points = polygon->GetPoints();
    for (std::int32_t i = 0; i < polygon->GetPointCount() && i < static_cast<std::int32_t>(points.size()); ++i)
      if (hit(points[i])) {
        // The vertex is stored counting from 1; DragPolygonVertex subtracts the 1 again.
        polygon->SetEditVertex(i + 1);
        return void(GrabHandle = 4);
      }
  }
  if (FindDimensionHandle(x, y)) return;
  FindOutlineHandle(x, y);
}

// Must run before the first drag step, since the copies have to show the object before it is
// reshaped. A press that hits no handle takes no copies and clears HandleDragActive, so
// HandleDragStep leaves the following moves alone.
void TImgBrevanFrame::StartHandleDrag(std::int32_t x, std::int32_t y) {
  HandleOrigin.Reset();
  FindGrabHandle(x, y);
  if (GrabHandle == 0) {
    HandleDragActive = 0;
    return;
  }
  // The object as it was: the undo group's previous state, or what a cancel puts back.
  const TBrevanSelection& s = *SelectDatabase;
  if (s.GetLineCount() == 1) HandleOrigin.Line = std::make_unique<TPCBLine>(*s.GetLine(0));
  if (s.GetArcCount() == 1) HandleOrigin.Arc = std::make_unique<TPCBArc>(*s.GetArc(0));
  if (s.GetCircleCount() == 1) HandleOrigin.Circle = std::make_unique<TPCBCircle>(*s.GetCircle(0));
  if (s.GetPolygonCount() == 1) HandleOrigin.Polygon = std::make_unique<TPCBPolygon>(*s.GetPolygon(0));
  if (s.GetRectangleCount() == 1) HandleOrigin.Rectangle = std::make_unique<TPCBRectangle>(*s.GetRectangle(0));
  KeepDimensionOrigin();
  PrepareMoveCheck();
}

void TImgBrevanFrame::DragGrabHandle() {
  if (GrabHandle != 0) SelectionLifted = 1;
  // Codes up to 23 belong to primitives, 24 to 45 to dimensions and 46 to 57 to contours. A new
  // code has to respect these ranges: ShowHandleDragImage draws the selection itself only up to
  // 23, and the contour drags subtract their first code to get the role.
  switch (GrabHandle) {
    case 1: case 2: DragLineEnd(); break;
    case 3: DragCircleRadius(); break;
    case 4: DragPolygonVertex(); break;
    case 5: DragArcStartAngle(); break;
    case 6: DragArcEndAngle(); break;
    case 7: DragArcRadius(); break;
    case 14: DragRectangleCorner1(); break;
    case 15: DragRectangleCorner2(); break;
    case 16: DragRectangleCorner3(); break;
    case 17: DragRectangleCorner4(); break;
    case 23: DragRectangleRotation(); break;
    case 24: DragCenterDimension(); break;
    case 25: case 26: DragStandardDimension(); break;
    case 27: case 28: case 29: case 30: case 31: DragAngularDimension(); break;
    case 32: case 33: case 34: DragLinearDimension(); break;
    case 35: DragBaselineDimension(); break;
    case 36: DragDatumDimension(); break;
    case 37: DragLeaderDimension(); break;
    case 38: case 39: case 40: DragRadialDimension(); break;
    case 41: case 42: DragLinearDiameter(); break;
    case 43: case 44: case 45: DragRadialDiameter(); break;
    case 46: case 47: case 48: DragBoardOutline(); break;
    case 49: case 50: case 51: DragPourOutline(); break;
    case 52: case 53: case 54: DragSplitPlane(); break;
    case 55: case 56: case 57: DragOutlineCut(); break;
    default: break;
  }
}

// Snaps a copy, so CursorPoint keeps the exact position, which the arc angle and rotation drags
// read directly.
TPoint TImgBrevanFrame::SnappedCursor() const {
  TPoint p = CursorPoint;
  SnapPoint(p);
  return p;
}

void TImgBrevanFrame::DragLineEnd() {
  if (!SingleSelected(SelectDatabase->GetLineCount())) return;
  TPCBLine* line = SelectDatabase->GetLine(0);
  const TPoint p = SnappedCursor();
  if (GrabHandle == 1)
    line->SetStartPoint(p);
  else
    line->SetEndPoint(p);
  line->UpdateOutline();
}

void TImgBrevanFrame::DragCircleRadius() {
  if (!SingleSelected(SelectDatabase->GetCircleCount())) return;
  TPCBCircle* c = SelectDatabase->GetCircle(0);
  const TPoint p = SnappedCursor();
  // The radius is the cursor's distance from the fixed centre: centre (0,0) and cursor (300,400)
  // give 500.
  c->SetRadius(GetDistance(c->GetCenterX(), c->GetCenterY(), p.X, p.Y));
  c->UpdateOutline();
}

void TImgBrevanFrame::DragPolygonVertex() {
  if (!SingleSelected(SelectDatabase->GetPolygonCount())) return;
  TPCBPolygon* polygon = SelectDatabase->GetPolygon(0);
  const TPoint p = SnappedCursor();
  const std::int32_t v = polygon->GetEditVertex();
  // A vertex number outside 1 to the size of the list moves nothing, which keeps the index within
  // the points.
  if (v >= 1 && v <= static_cast<std::int32_t>(polygon->GetPoints().size())) polygon->GetPoints()[v - 1] = p;
  polygon->UpdateBox();
}

// The arc's angle handles follow the cursor itself, not the grid.
void TImgBrevanFrame::DragArcStartAngle() {
  if (!SingleSelected(SelectDatabase->GetArcCount())) return;
  TPCBArc* arc = SelectDatabase->GetArc(0);
  arc->SetStartAngle(Degrees10000(arc->GetCenter(), CursorPoint));
  arc->UpdateBox();
}

void TImgBrevanFrame::DragArcEndAngle() {
  if (!SingleSelected(SelectDatabase->GetArcCount())) return;
  TPCBArc* arc = SelectDatabase->GetArc(0);
  arc->SetEndAngle(Degrees10000(arc->GetCenter(), CursorPoint));
  arc->UpdateBox();
}

void TImgBrevanFrame::DragArcRadius() {
  if (!SingleSelected(SelectDatabase->GetArcCount())) return;
  TPCBArc* arc = SelectDatabase->GetArc(0);
  arc->SetRadiusByPoint(SnappedCursor());
  arc->UpdateBox();
}

void TImgBrevanFrame::DragRectangleCorner1() {
  if (!SingleSelected(SelectDatabase->GetRectangleCount())) return;
  TPCBRectangle* f = SelectDatabase->GetRectangle(0);
  f->SetCorner(SnappedCursor(), 1);
  // The second corner stays; the side corners follow from the two.
  f->SetSecondCorner(f->GetCorner2());
  f->UpdateOutline();
}

void TImgBrevanFrame::DragRectangleCorner2() {
  if (!SingleSelected(SelectDatabase->GetRectangleCount())) return;
  TPCBRectangle* f = SelectDatabase->GetRectangle(0);
  f->SetSecondCorner(SnappedCursor());
  f->UpdateOutline();
}

void TImgBrevanFrame::DragRectangleCorner3() {
  if (!SingleSelected(SelectDatabase->GetRectangleCount())) return;
  TPCBRectangle* f = SelectDatabase->GetRectangle(0);
  f->SetThirdCorner(SnappedCursor());
  f->UpdateOutline();
}

void TImgBrevanFrame::DragRectangleCorner4() {
  if (!SingleSelected(SelectDatabase->GetRectangleCount())) return;
  TPCBRectangle* f = SelectDatabase->GetRectangle(0);
  f->SetFourthCorner(SnappedCursor());
  f->UpdateOutline();
}

void TImgBrevanFrame::DragRectangleRotation() {
  if (!SingleSelected(SelectDatabase->GetRectangleCount())) return;
  TPCBRectangle* f = SelectDatabase->GetRectangle(0);
  const TPoint c1 = f->GetCorner1(), c2 = f->GetCorner2();
  const TPoint centre{static_cast<std::int32_t>((std::int64_t{c1.X} + c2.X) / 2),
                      static_cast<std::int32_t>((std::int64_t{c1.Y} + c2.Y) / 2)};
  // Rotate is given a difference, not a target: a fill that stands at 30 degrees with the cursor
  // at 50 is turned by 20.
  const double angle = GetAngle(centre.X, centre.Y, CursorPoint.X, CursorPoint.Y) - f->GetRotation() / 10000.0;
  f->Rotate(centre.X, centre.Y, angle, 0);
}

// Ends the drag by one of two paths. An accepted shape is already in the live object, so only the
// undo records are left to make; a refused one is overwritten from the saved copy. Either way the
// copies are dropped and SelectionLifted is cleared.
void TImgBrevanFrame::FinishHandleDrag() {
  const bool contour = SelectionHoldsContour();
  std::int32_t kept = 1;
  if (SelectDatabase->GetObjectCount() > 0) {
    const std::uint8_t mode = PCBiniData != nullptr ? PCBiniData->GetOnlineDRCMode() : std::uint8_t{kOnlineOff};
    const std::uint8_t stretch = PCBiniData != nullptr ? PCBiniData->GetStretchTraces() : 0;
    kept = ErrorSystem->CheckEdit(Database.get(), SelectDatabase.get(), PendingLog.get(), &MoveBox->GetFlyRecords(),
                                  mode, stretch);
  }
  if (kept == 1) {
    // The checker's edits, then the saved copy (the previous state that undo
    // exchanges with the live object), as one group.
    TCommandManger group;
    CommitPendingMoveRecords(group, 0, 0);
    if (HandleOrigin.Line) group.RecordLineChange(HandleOrigin.Line.get(), 1);
    if (HandleOrigin.Arc) group.RecordArcChange(HandleOrigin.Arc.get(), 1);
    if (HandleOrigin.Circle) group.RecordCircleChange(HandleOrigin.Circle.get(), 1);
    if (HandleOrigin.Polygon) group.RecordPolygonChange(HandleOrigin.Polygon.get(), 1);
    if (HandleOrigin.Rectangle) group.RecordRectangleChange(HandleOrigin.Rectangle.get(), 1);
    RecordDimensionOrigin(group);
    // The saved shapes recorded above include no contour, so a contour drag can leave the group
    // empty and has to mark the document modified by itself.
    if (MoveAsOneGroup(group, *UndoLog) > 0 || contour) Database->SetModified(1);
  } else {
    // Refused (the check asked its own question): the object as it was, nothing recorded.
    PendingLog->Clear();
    CancelHandleDrag();
    if (DocumentReady == 1 && BackImage_ != nullptr) RedrawBoard(1);
  }
  // A reshaped contour cannot be taken back: the history goes.
  if (contour) UndoLog->Clear();
  HandleOrigin.Reset();
  SelectionLifted = 0;
}

// Each copy is assigned into the live object rather than put in its place, so pointers to that
// object stay valid. The count is tested again because item 0 may be read only while the selection
// still holds one of that kind. Once the copies are reset, a second call restores none of these
// shapes.
void TImgBrevanFrame::CancelHandleDrag() {
  const TBrevanSelection& s = *SelectDatabase;
  if (HandleOrigin.Line && s.GetLineCount() == 1) *s.GetLine(0) = *HandleOrigin.Line;
  if (HandleOrigin.Arc && s.GetArcCount() == 1) *s.GetArc(0) = *HandleOrigin.Arc;
  if (HandleOrigin.Circle && s.GetCircleCount() == 1) *s.GetCircle(0) = *HandleOrigin.Circle;
  if (HandleOrigin.Polygon && s.GetPolygonCount() == 1) *s.GetPolygon(0) = *HandleOrigin.Polygon;
  if (HandleOrigin.Rectangle && s.GetRectangleCount() == 1) *s.GetRectangle(0) = *HandleOrigin.Rectangle;
  RestoreDimensionOrigin();
  HandleOrigin.Reset();
  SelectionLifted = 0;
}

}  // namespace board

namespace board {

// Carries out one step of a handle drag. False means that no single object is held by a handle and
// nothing was done; true means the step was dealt with here, even if a locked object kept it from
// reshaping anything.
bool TImgBrevanFrame::HandleDragStep() {
  if (HandleDragActive != 1 || GrabHandle == 0 || SelectDatabase->GetObjectCount() != 1) return false;
  // Tested before anything is reshaped, so LockedDragStep can drop the saved copies without having
  // to restore them.
  if (SelectionHasLocked()) {
    LockedDragStep();
    return true;
  }
  PressOnSelection = 0;
  // The image the last step drew gives way to the board beneath it before the
  // reshaped object is drawn, so that only one outline follows the cursor.
  TRect before{0, 0, 0, 0};
  // The bounds are measured before DragGrabHandle, because afterwards the object no longer tells
  // where its old image lies.
  if (DocumentReady == 1 && View != nullptr && SelectDatabase->GetBoundRect(before, nullptr, nullptr, nullptr, nullptr))
    RestoreArea(before);
  DragGrabHandle();
  ShowHandleDragImage();
  return true;
}

void TImgBrevanFrame::LockedDragStep() {
  // The handle is let go whatever the answer; after a No the rest of the press
  // moves nothing and asks no more, and its release picks nothing anew: the
  // selection stays as it is.
  GrabHandle = 0;
  // With no handle held, HandleDragStep returns at once and the release commits nothing, so the
  // copies have no further use.
  HandleOrigin.Reset();
  PressOnSelection = 0;
  if (LockedDragAsked == 1) return;
  // Set before the question is put, so it stays set after either answer.
  LockedDragAsked = 1;
  if (!ConfirmLockedSelection()) return;
  // After a Yes the press turns from a handle drag into a move of the whole selection, which is
  // lifted only if its preparation succeeds.
  HandleDragActive = 0;
  if (TimerofDbClick) TimerofDbClick->stop();
  if (PrepareSelectionForMove()) LiftPreparedSelection(0);
}

void TImgBrevanFrame::ShowHandleDragImage() {
  if (DocumentReady != 1 || View == nullptr || BackImage_ == nullptr) return;
  TRect after{0, 0, 0, 0};
  if (!SelectDatabase->GetBoundRect(after, nullptr, nullptr, nullptr, nullptr)) return;
  // Dimensions and contours drew themselves at their step; a primitive is drawn
  // here in the selection's colour.
  if (GrabHandle <= 23) {
    BindDrawingContext();
    SelectDatabase->DrawSelection(0);
  }
  if (Host != nullptr) Host->UpdateRect(WindowAreaOf(after));
}

void TImgBrevanFrame::HandleDragMouseUp(TMouseButton button) {
  // Noted before the work below, which can change the selection. The commit further down depends
  // on this alone, so FinishHandleDrag runs for whichever button was released.
  const bool grabbed = HandleDragActive == 1 && GrabHandle != 0;
  if (button == mbLeft && grabbed && SelectDatabase->GetObjectCount() == 1) {
    if (GrabHandle >= 49 && GrabHandle <= 51 && PouringId == 0 && !RepourBusy()) {
      // Cleared here because AskRepourAfterHandleDrag can take the outline out of the selection,
      // after which FinishHandleDrag may no longer find a contour.
      UndoLog->Clear();
      AskRepourAfterHandleDrag();
    } else if (GrabHandle >= 52 && GrabHandle <= 54) {
      const TBrevanSelection& s = *SelectDatabase;
      // The plane's contour has been reshaped, so the connections of its net are worked out again.
      for (std::int32_t i = 0; i < s.GetSelectedSplitPlaneCount(); ++i)
        RebuildNetConnections(Database->FindNetById(s.GetSelectedSplitPlane(i)->GetNetId()));
    }
  }
  // Only a press that grabbed a handle has something to commit.
  if (grabbed) {
    FinishHandleDrag();
    GrabHandle = 0;
  }
  // Showing the handles sets HandleDragActive again, so the same object can be grabbed anew
  // without being selected again.
  if (button == mbLeft && PlaceTool == 0 && EditTool == 0 && SelectDatabase->GetObjectCount() == 1) ShowGrabHandles();
}

}  // namespace board
