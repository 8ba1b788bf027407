/*
 * Keeps a flying line's box and outline in step with its ends, and hit-tests, turns, draws and
 * selects it. The outline is built late: UpdateOutline only saves the two ends and marks it
 * pending, and MakeOutline turns the saved ends into four corners. Selection runs through the
 * shared helpers, which store the Selected flag and then call back into Redraw, so that Draw
 * already sees the new state.
 */
#include "board/model/tracks/SigFly.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/tracks/FigureSelection.h"
#include "board/model/tracks/TrackGeometry.h"
#include "geometry/Geomira.h"

namespace board {

// Works from the ends saved by UpdateOutline, not from StartPoint and EndPoint, which may have
// changed since.
void TBaseSigFly::MakeOutline() const {
  TPoint corners[4];
  LineToAnyAngleRectangle(OutlineStart.X, OutlineStart.Y, OutlineEnd.X, OutlineEnd.Y, TSigFly::kOutlineReach, corners,
                          3);
  Outline.SetPointCount(4);
  for (std::int32_t i = 0; i < 4; ++i) Outline.SetPoint(i + 1, corners[i]);
  OutlinePending = false;
}

void TSigFly::UpdateOutline() {
  OutlineStart = StartPoint;
  OutlineEnd = EndPoint;
  OutlinePending = true;
  UpdateBox();
}

void TSigFly::UpdateBox() {
  Box = {std::min(StartPoint.X, EndPoint.X), std::max(StartPoint.Y, EndPoint.Y), std::max(StartPoint.X, EndPoint.X),
         std::min(StartPoint.Y, EndPoint.Y)};
}

void TSigFly::GetOutlinePoints(TPoint (&points)[4]) const {
  const TExtendPolygon& outline = GetOutline();
  for (std::int32_t i = 0; i < 4; ++i) outline.GetPoint(i + 1, points[i]);
}

namespace {

// Every corner of the hit outline (the line's rectangle reaching `reach` beyond
// it on every side, grown by the distance) lies within (reach + |distance|)
// times the root of two of the line, give or take the rounding of its turns,
// and so does every point the outline holds. A point farther than that misses
// for sure; the test is only trusted where no coordinate of the outline's
// making can leave the 32-bit range.
bool SurelyOffFly(TPoint p, TPoint a, TPoint b, std::int32_t reach, std::int32_t distance) {
  constexpr std::int64_t kSafe = std::int64_t{1} << 29;
  constexpr std::int64_t kSafeDistance = std::int64_t{1} << 24;
  const auto safe = [](TPoint q) { return std::llabs(q.X) <= kSafe && std::llabs(q.Y) <= kSafe; };
  // False means undecided here, and the caller goes on to the outline test.
  if (!safe(p) || !safe(a) || !safe(b) || std::llabs(distance) > kSafeDistance) return false;
  // The factor 1.5 stays above the root of two (about 1.414) and 10000 leaves room for rounding:
  // reach plus distance of 20000 gives a bound of 40000, while a corner lies about 28284 away.
  const double bound = 1.5 * (double(reach) + std::fabs(double(distance))) + 10000.0;
  const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
  const double px = double(p.X) - a.X, py = double(p.Y) - a.Y;
  const double length2 = dx * dx + dy * dy;
  // The nearest point's place along the line, held to 0..1 so that a point past an end is measured
  // from that end. A line of no length gives 0, which measures from a.
  const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
  const double ox = px - t * dx, oy = py - t * dy;
  return ox * ox + oy * oy > bound * bound;
}

}  // namespace

bool TSigFly::IsPointOnFly(TPoint p, std::int32_t distance) {
  // A pick meets the many long flying lines whose box holds the point: most of
  // them are told apart by the distance alone, without building their outline.
  if (SurelyOffFly(p, StartPoint, EndPoint, kOutlineReach, distance)) return false;
  // Takes the present ends, so the test does not depend on an outline saved before a move.
  UpdateOutline();
  TPoint corners[5];
  GetOutlinePoints(reinterpret_cast<TPoint(&)[4]>(corners));
  PolygonExtendDistance(corners, 3, distance);
  // Repeats the first corner to close the polygon.
  corners[4] = corners[0];
  return IsPiontInPolygon(p.X, p.Y, corners, 4) != 0;
}

void TSigFly::MoveBy(std::int32_t dx, std::int32_t dy) {
  SetStartPoint(OffsetPoint(StartPoint, dx, dy));
  SetEndPoint(OffsetPoint(EndPoint, dx, dy));
  UpdateBox();
}

void TSigFly::Rotate(std::int32_t cx, std::int32_t cy, double angle) {
  const TTurn turn(angle);
  StartPoint = turn.Apply(StartPoint, cx, cy);
  EndPoint = turn.Apply(EndPoint, cx, cy);
  // A pending outline must be made before it is turned: the saved ends are still unturned, so the
  // corners then turn once, as the line did.
  if (OutlinePending) MakeOutline();
  Outline.Rotate(cx, cy, turn.C, turn.S);
  UpdateBox();
}

// Box and outline stay as they were; UpdateOutline brings both in line with the copied ends.
void TSigFly::CopyPlacement(const TSigFly& source) {
  SeqNo = source.SeqNo;
  StartPoint = source.StartPoint;
  EndPoint = source.EndPoint;
  NetID = source.NetID;
  TrackID = source.TrackID;
}

void TSigFly::Draw(TColorValue colour, std::uint8_t useColour, std::uint8_t canvasSel,
                   std::uint8_t skipViewTest) const {
  if (Visible != 1 || PlaneConnected != 0 || CopperConnected != 0) return;
  // A slanting line can miss the view although its box overlaps it, so the line is tested too.
  if (skipViewTest == 0 && (!IsBoxInView(Box) || !IsLineInView(StartPoint, EndPoint))) return;
  const TPCBsystemColor* colours = DrawingContext.CurrentColors;
  TDrawArgs args;
  args.CanvasSel = canvasSel;
  args.Mode = dmFinal;
  args.Overlay = 1;
  // The caller's colour also serves as the fallback when there is no current colour table.
  args.Colour = useColour == 1 ? colour : colours != nullptr ? colours->GetSigflyColor() : colour;
  args.Selected = Selected != 0 ? 1 : 0;
  DrawLine(args, StartPoint, EndPoint, 1);
}

void TSigFly::RepaintFromBuffer(std::int32_t clientHeight) {
  UpdateBox();
  CopyScreenArea(Box, clientHeight, DrawingContext.CurrentView, DrawingContext.WindowCanvas,
                 DrawingContext.BufferCanvas);
}

// Selecting draws on canvas 0 at once; otherwise the line is drawn on canvas 1 and its box copied
// to the window. The red counts only without a colour table, since useColour is 0.
void TSigFly::Redraw(std::uint8_t selecting) {
  if (selecting == 1) {
    Draw(RGB(255, 0, 0), 0, 0, 0);
  } else {
    Draw(RGB(255, 0, 0), 0, 1, 0);
    RepaintFromBuffer(GetCurrentClientHeight());
  }
}

void TSigFly::SelectInBox(std::vector<TSigFly*>& list, const TRect& box, std::uint8_t inside, std::uint8_t select) {
  SelectFigureInBox(*this, list, Box, box, inside, select, [this] { Redraw(Selected != 0 ? 1 : 0); });
}

void TSigFly::SelectAtPoint(std::uint8_t select, TPoint p, std::uint8_t single, std::uint8_t redraw,
                            std::vector<TSigFly*>& list, std::int32_t distance) {
  // A line that is not visible or is joined by a plane keeps its selection and is not listed, even
  // when select is 1.
  if (Visible != 1 || PlaneConnected == 1) return;
  SelectFigureAtPoint(
      *this, list, select, single, redraw, [&] { return IsPointOnFly(p, distance); }, [this] { Redraw(1); },
      [this] { Redraw(0); });
}

// Each call adds a separate contour of one line, which the list then owns.
void TSigFly::AddAsBoardOutline(std::vector<std::unique_ptr<TPCBBoardOutLine>>* list) const {
  if (list == nullptr) return;
  auto contour = std::make_unique<TPCBBoardOutLine>();
  auto element = std::make_unique<TBasicLine>();
  element->SetStartPoint(StartPoint);
  element->SetEndPoint(EndPoint);
  contour->AttachLine(std::move(element));
  list->push_back(std::move(contour));
}

}  // namespace board
