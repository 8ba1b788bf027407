// Grips of the one selected object: the marks drawn on it, the press that finds the
// grip under the pointer, the drag that reshapes or moves the object, and the undo
// record of a reshape made from the copy taken at the press. Also the selection's
// reference point, keeping a dragged selection on the sheet, the rubber band, and the
// before-state records of a whole set of objects.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/ImgSymvarFrameKinds.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/Numerics.h"
#include "platform/qt/QtCanvas.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/canvas/SweepMiddle.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchPCBView.h"

namespace symvar {

namespace {
namespace framegrips {

constexpr platform::TColor kGripGreen = 0x008000;
// A press hits a grip closer than this many pixels on both axes.
constexpr std::int64_t kGripReach = 38;

// Corner 1, (c1.x, mid y), (c1.x, c2.y), (mid x, c2.y), corner 2, (c2.x, mid y),
// (c2.x, c1.y), (mid x, c1.y).
std::vector<TPoint> BoxGrips(const TPoint& a, const TPoint& b) {
  const std::int32_t mx = schematic::frame::MidCoordinate(a.X, b.X);
  const std::int32_t my = schematic::frame::MidCoordinate(a.Y, b.Y);
  return {a, {a.X, my}, {a.X, b.Y}, {mx, b.Y}, b, {b.X, my}, {b.X, a.Y}, {mx, a.Y}};
}

// The box grip `index` (0 .. 7 in BoxGrips order) follows the cursor; the corners stay
// as they fall (corner 1 may end right of or above corner 2).
template <class Box>
void DragBoxGrip(Box& box, std::int32_t index, const TPoint& s) {
  if (index < 0 || index > 7) return;
  TPoint a = box.GetLocation(), b = box.GetCorner();
  schematic::TSchPCBFrame::MoveBoxGrip(index, a, b, s);
  box.SetLocation(a);  // moves corner 2 along; set again below
  box.SetCorner(b);
}

std::int32_t AngleUnits(const TPoint& point, const TPoint& centre) {
  return static_cast<std::int32_t>(
      platform::Round(schematic::TSchPCBFrame::AngleOfPoint(point, centre) * 10000.0));
}

bool IsMoveCode(std::uint8_t code) {
  switch (code) {
    case 39: case 42: case 43: case 44: case 53: case 59: case 60: case 61: case 67: case 80: return true;
    default: return false;
  }
}

// The grips that reshape the object rather than carry it (GripDrag's other branches).
bool IsReshapeCode(std::uint8_t code) {
  return code == 3 || code == 25 || code == 26 || (code >= 36 && code <= 38) || (code >= 45 && code <= 52) ||
         (code >= 55 && code <= 58) || (code >= 62 && code <= 65) || (code >= 68 && code <= 71);
}

}  // namespace framegrips
}  // namespace

// ---- the reference point ----

TPoint TImgSymvarFrame::ReferencePoint() const {
  const schematic::TPart& s = *Selection;
  if (s.GetPinCount() > 0) return s.GetPin(s.GetPinCount() - 1)->GetLocation();
  if (s.GetLineCount() > 0) return s.GetLine(s.GetLineCount() - 1)->GetStartPoint();
  if (s.GetTextCount() > 0) return s.GetText(s.GetTextCount() - 1)->GetLocation();
  if (s.GetEllipticalCount() > 0) return s.GetElliptical(s.GetEllipticalCount() - 1)->GetCenter();
  if (s.GetPolygonCount() > 0) {
    TPoint first{0, 0};
    const schematic::TPolygon& polygon = *s.GetPolygon(s.GetPolygonCount() - 1);
    if (polygon.GetVertexCount() > 0) polygon.GetVertex(0, first);
    return first;
  }
  if (s.GetArcCount() > 0) return s.GetArc(s.GetArcCount() - 1)->GetCenter();
  if (s.GetEllipticalArcCount() > 0) return s.GetEllipticalArc(s.GetEllipticalArcCount() - 1)->GetCenter();
  if (s.GetPieChartCount() > 0) return s.GetPieChart(s.GetPieChartCount() - 1)->GetCenter();
  if (s.GetRectangleCount() > 0) return s.GetRectangle(s.GetRectangleCount() - 1)->GetLocation();
  if (s.GetRoundRectangleCount() > 0) return s.GetRoundRectangle(s.GetRoundRectangleCount() - 1)->GetLocation();
  return {0, 0};
}

TPoint TImgSymvarFrame::GetReferencePoint() const { return ReferencePoint(); }

// ---- grips ----

void TImgSymvarFrame::DrawGrips() {
  GripsShown = 1;
  if (!BackCanvas || View == nullptr) return;
  std::vector<TPoint> marks;
  std::vector<TPoint> guides;  // lines from the centre
  TPoint centre{0, 0};
  const schematic::TPart& s = *Selection;
  platform::Canvas& canvas = *BackCanvas;
  const auto pixel = [&](const TPoint& p) { return WorldToSurface(p); };
  canvas.SetPenMode(platform::PenMode::Copy);
  canvas.SetBrushStyle(platform::BrushStyle::Clear);
  canvas.SetPenColor(framegrips::kGripGreen);
  canvas.SetPenWidth(1);
  canvas.SetPenStyle(platform::PenStyle::Dot);
  // A point beside the centre, in 64 bits: a radius may reach as far as a coordinate can.
  const auto offset = [](const TPoint& c, std::int64_t dx, std::int64_t dy) {
    return TPoint{platform::ClampToInt32(c.X + dx), platform::ClampToInt32(c.Y + dy)};
  };
  const auto dottedArc = [&](const TPoint& c, std::int32_t rx, std::int32_t ry, const TPoint& from, const TPoint& to) {
    const platform::CanvasPoint a = pixel(offset(c, -std::int64_t{rx}, ry)), b = pixel(offset(c, rx, -std::int64_t{ry}));
    const platform::CanvasPoint p = pixel(from), q = pixel(to);
    canvas.Arc(a.X, a.Y, b.X, b.Y, p.X, p.Y, q.X, q.Y);
  };
  if (s.GetLineCount() == 1) {
    const schematic::TLine& line = *s.GetLine(0);
    const TPoint a = line.GetStartPoint(), b = line.GetEndPoint();
    marks.insert(marks.end(), {a,
                               {static_cast<std::int32_t>(platform::Round((static_cast<double>(a.X) + b.X) / 2)),
                                static_cast<std::int32_t>(platform::Round((static_cast<double>(a.Y) + b.Y) / 2))},
                               b});
  }
  if (s.GetArcCount() == 1) {
    const schematic::TArc& arc = *s.GetArc(0);
    centre = arc.GetCenter();
    guides = {arc.GetStartPoint(), arc.GetEndPoint(),
              schematic::frame::SweepMiddle(centre, arc.GetRadius(), arc.GetStartAngle(), arc.GetEndAngle())};
    marks.insert(marks.end(), guides.begin(), guides.end());
  }
  if (s.GetRectangleCount() == 1) {
    const auto grips = framegrips::BoxGrips(s.GetRectangle(0)->GetLocation(), s.GetRectangle(0)->GetCorner());
    marks.insert(marks.end(), grips.begin(), grips.end());
  }
  if (s.GetRoundRectangleCount() == 1) {
    const auto grips =
        framegrips::BoxGrips(s.GetRoundRectangle(0)->GetLocation(), s.GetRoundRectangle(0)->GetCorner());
    marks.insert(marks.end(), grips.begin(), grips.end());
  }
  if (s.GetEllipticalArcCount() == 1) {
    const schematic::TEllipticalArc& arc = *s.GetEllipticalArc(0);
    centre = arc.GetCenter();
    guides = {arc.GetStartPoint(), arc.GetEndPoint(), offset(centre, arc.GetXRadius(), 0),
              offset(centre, 0, arc.GetYRadius())};
    marks.insert(marks.end(), guides.begin(), guides.end());
    dottedArc(centre, arc.GetXRadius(), arc.GetYRadius(), arc.GetStartPoint(), arc.GetEndPoint());
  }
  if (s.GetEllipticalCount() == 1) {
    const schematic::TElliptical& ellipse = *s.GetElliptical(0);
    centre = ellipse.GetCenter();
    guides = {offset(centre, ellipse.GetXRadius(), 0), offset(centre, 0, ellipse.GetYRadius())};
    marks.insert(marks.end(), guides.begin(), guides.end());
  }
  if (s.GetPolygonCount() == 1) {
    const schematic::TPolygon& polygon = *s.GetPolygon(0);
    for (std::int32_t i = 0; i < polygon.GetVertexCount(); ++i) {
      TPoint v{0, 0};
      polygon.GetVertex(i, v);
      marks.push_back(v);
    }
  }
  if (s.GetPieChartCount() == 1) {
    const schematic::TPieChart& pie = *s.GetPieChart(0);
    centre = pie.GetCenter();
    const TPoint middle =
        schematic::frame::SweepMiddle(centre, pie.GetRadius(), pie.GetStartAngle(), pie.GetEndAngle());
    marks.insert(marks.end(), {pie.GetStartPoint(), pie.GetEndPoint(), middle});
    guides = {middle};
    dottedArc(centre, pie.GetRadius(), pie.GetRadius(), pie.GetStartPoint(), pie.GetEndPoint());
  }
  const platform::CanvasPoint c = pixel(centre);
  for (const TPoint& g : guides) {
    const platform::CanvasPoint p = pixel(g);
    canvas.MoveTo(c.X, c.Y);
    canvas.LineTo(p.X, p.Y);
  }
  canvas.SetPenStyle(platform::PenStyle::Solid);
  canvas.SetPenWidth(5);
  for (const TPoint& m : marks) {
    const platform::CanvasPoint p = pixel(m);
    canvas.Rectangle(p.X - 1, p.Y - 1, p.X + 1, p.Y + 1);
  }
  GripsInBackImage = true;
  CopyBackToFront({0, 0, CanvasWidth(), CanvasHeight()});
}

void TImgSymvarFrame::HitTestGrips(std::int32_t x, std::int32_t y) {
  const schematic::TPart& s = *Selection;
  const auto hit = [&](const TPoint& grip) {
    const platform::CanvasPoint p = WorldToSurface(grip);
    return std::llabs(std::int64_t{p.X} - x) < framegrips::kGripReach &&
           std::llabs(std::int64_t{p.Y} - y) < framegrips::kGripReach;
  };
  // The first grip hit in the list's order gives codes[index]; none, the kind's move code.
  const auto test = [&](const std::vector<TPoint>& grips, std::initializer_list<std::uint8_t> codes,
                        std::uint8_t none) {
    auto code = codes.begin();
    for (std::size_t i = 0; i < grips.size() && code != codes.end(); ++i, ++code) {
      if (hit(grips[i])) {
        GripCode = *code;
        return;
      }
    }
    GripCode = none;
  };
  if (s.GetPinCount() == 1) GripCode = 60;
  if (s.GetLineCount() == 1) test({s.GetLine(0)->GetStartPoint(), s.GetLine(0)->GetEndPoint()}, {25, 26}, 39);
  if (s.GetArcCount() == 1) {
    const schematic::TArc& arc = *s.GetArc(0);
    test({schematic::frame::SweepMiddle(arc.GetCenter(), arc.GetRadius(), arc.GetStartAngle(), arc.GetEndAngle()),
          arc.GetStartPoint(), arc.GetEndPoint()},
         {38, 36, 37}, 44);
  }
  if (s.GetRectangleCount() == 1)
    test(framegrips::BoxGrips(s.GetRectangle(0)->GetLocation(), s.GetRectangle(0)->GetCorner()),
         {45, 46, 47, 48, 49, 50, 51, 52}, 53);
  if (s.GetRoundRectangleCount() == 1) {
    // the edge midpoints only
    const auto grips = framegrips::BoxGrips(s.GetRoundRectangle(0)->GetLocation(), s.GetRoundRectangle(0)->GetCorner());
    test({grips[1], grips[3], grips[5], grips[7]}, {68, 69, 70, 71}, 80);
  }
  if (s.GetEllipticalArcCount() == 1) {
    const schematic::TEllipticalArc& arc = *s.GetEllipticalArc(0);
    const TPoint c = arc.GetCenter();
    test({arc.GetStartPoint(), arc.GetEndPoint(), {c.X + arc.GetXRadius(), c.Y}, {c.X, c.Y + arc.GetYRadius()}},
         {55, 56, 57, 58}, 59);
  }
  if (s.GetEllipticalCount() == 1) {
    const schematic::TElliptical& ellipse = *s.GetElliptical(0);
    const TPoint c = ellipse.GetCenter();
    test({{c.X + ellipse.GetXRadius(), c.Y}, {c.X, c.Y + ellipse.GetYRadius()}}, {62, 63}, 61);
  }
  if (s.GetPolygonCount() == 1) {
    schematic::TPolygon& polygon = *s.GetPolygon(0);
    GripCode = 43;
    polygon.SetEditVertex(-1);
    for (std::int32_t i = 0; i < polygon.GetVertexCount(); ++i) {
      TPoint v{0, 0};
      polygon.GetVertex(i, v);
      if (hit(v)) {
        GripCode = 3;
        polygon.SetEditVertex(i + 1);
        break;
      }
    }
  }
  if (s.GetTextCount() == 1) GripCode = 42;
  if (s.GetPieChartCount() == 1)
    test({s.GetPieChart(0)->GetStartPoint(), s.GetPieChart(0)->GetEndPoint()}, {64, 65}, 67);
}

// The press with grips shown: the copy a reshape is undone from, and the grip under
// the pointer. What the drag does starts from here.
void TImgSymvarFrame::PressOnGrips(std::int32_t x, std::int32_t y) {
  GripDragged = 0;
  GripMoved = 0;
  TakeGripSnapshot();
  HitTestGrips(x, y);
}

bool TImgSymvarFrame::GripReshapeHeld() const {
  return State == 0 && Tool == 0 && LeftPressArmed == 1 && GripsShown == 1 && SelectedCount() == 1 &&
         framegrips::IsReshapeCode(GripCode);
}

void TImgSymvarFrame::GripDrag(std::int32_t x, std::int32_t y) {
  if (SelectedCount() != 1) return;
  const schematic::TPart& sel = *Selection;
  const std::uint8_t code = GripCode;
  const TPoint s = CursorPoint;
  if (framegrips::IsMoveCode(code)) {
    const bool kindMatches =
        (code == 60 && sel.GetPinCount() == 1) || (code == 39 && sel.GetLineCount() == 1) ||
        (code == 44 && sel.GetArcCount() == 1) || (code == 43 && sel.GetPolygonCount() == 1) ||
        (code == 42 && sel.GetTextCount() == 1) || (code == 53 && sel.GetRectangleCount() == 1) ||
        (code == 59 && sel.GetEllipticalArcCount() == 1) || (code == 61 && sel.GetEllipticalCount() == 1) ||
        (code == 67 && sel.GetPieChartCount() == 1) || (code == 80 && sel.GetRoundRectangleCount() == 1);
    if (!kindMatches) return;
    // The body is dragged: from here on an ordinary drag of the one object, whose
    // drop records the whole move from where the object stood at the press.
    TakeMoveOrigin();
    MovePending = 1;
    FirstDragStep = 0;
    DragDelta = {s.X - PressPoint.X, s.Y - PressPoint.Y};
    DragLast = s;
    MoveSelectionBy();
    GripMoved = 1;
    GripsShown = 0;
    return;
  }
  if (code == 3 && sel.GetPolygonCount() == 1) {
    schematic::TPolygon& polygon = *sel.GetPolygon(0);
    const std::int32_t number = polygon.GetEditVertex();
    if (number < 1 || number > polygon.GetVertexCount()) return;
    polygon.SetVertex(number - 1, s);
  } else if ((code == 25 || code == 26) && sel.GetLineCount() == 1) {
    if (code == 25)
      sel.GetLine(0)->SetStartPoint(s);
    else
      sel.GetLine(0)->SetEndPoint(s);
  } else if (code >= 36 && code <= 38 && sel.GetArcCount() == 1) {
    schematic::TArc& arc = *sel.GetArc(0);
    if (code == 36) arc.SetStartAngle(framegrips::AngleUnits(s, arc.GetCenter()));
    if (code == 37) arc.SetEndAngle(framegrips::AngleUnits(s, arc.GetCenter()));
    if (code == 38) arc.SetRadiusPoint(s);
  } else if (code >= 45 && code <= 52 && sel.GetRectangleCount() == 1) {
    framegrips::DragBoxGrip(*sel.GetRectangle(0), code - 45, s);
  } else if (code >= 68 && code <= 71 && sel.GetRoundRectangleCount() == 1) {
    // the edge midpoints: 68 (c1.x, mid y), 69 (mid x, c2.y), 70 (c2.x, mid y), 71 (mid x, c1.y)
    framegrips::DragBoxGrip(*sel.GetRoundRectangle(0), 1 + 2 * (code - 68), s);
  } else if (code >= 55 && code <= 58 && sel.GetEllipticalArcCount() == 1) {
    schematic::TEllipticalArc& arc = *sel.GetEllipticalArc(0);
    if (code == 55) arc.SetStartAngle(framegrips::AngleUnits(s, arc.GetCenter()));
    if (code == 56) arc.SetEndAngle(framegrips::AngleUnits(s, arc.GetCenter()));
    if (code == 57 || code == 58) {
      // the full pixel distance from the centre to the pointer, as a world length
      const platform::CanvasPoint c = WorldToSurface(arc.GetCenter());
      const double dx = static_cast<double>(x) - c.X, dy = static_cast<double>(y) - c.Y;
      const double pixels = static_cast<double>(platform::Round(std::sqrt(dx * dx + dy * dy)));
      if (View->ScaleY <= 0) return;
      const std::int64_t r = platform::Round(pixels / View->ScaleY);
      const std::int32_t radius = static_cast<std::int32_t>(std::min<std::int64_t>(r, INT32_MAX));
      if (code == 57)
        arc.SetXRadius(radius);
      else
        arc.SetYRadius(radius);
    }
  } else if ((code == 62 || code == 63) && sel.GetEllipticalCount() == 1) {
    if (code == 62)
      sel.GetElliptical(0)->SetXRadiusPoint(s);
    else
      sel.GetElliptical(0)->SetYRadiusPoint(s);
  } else if ((code == 64 || code == 65) && sel.GetPieChartCount() == 1) {
    schematic::TPieChart& pie = *sel.GetPieChart(0);
    if (code == 64)
      pie.SetStartAngle(framegrips::AngleUnits(s, pie.GetCenter()));
    else
      pie.SetEndAngle(framegrips::AngleUnits(s, pie.GetCenter()));
  } else {
    return;
  }
  GripMoved = 0;
  GripDragged = 1;
  // the object in its new shape over the back image's picture
  DrawFloating(Selection);
}

void TImgSymvarFrame::RecordGripEdit() {
  // A press and release that reshaped nothing leave no step in the log; a body drag
  // is written by the drop.
  if (GripDragged == 1 && SelectedCount() > 0 && UndoLog != nullptr) {
    const schematic::TPart& was = *GripSnapshot;
#define SYMVAR_GRIP_RECORD(Word) \
  if (was.Get##Word##Count() == 1) UndoLog->RecordAfter(was.Get##Word(0), 1);
    SYMVAR_GRIP_RECORD(Line)
    SYMVAR_GRIP_RECORD(Text)
    SYMVAR_GRIP_RECORD(Arc)
    SYMVAR_GRIP_RECORD(Rectangle)
    SYMVAR_GRIP_RECORD(Polygon)
    SYMVAR_GRIP_RECORD(EllipticalArc)
    SYMVAR_GRIP_RECORD(Elliptical)
    SYMVAR_GRIP_RECORD(PieChart)
    SYMVAR_GRIP_RECORD(RoundRectangle)
    SYMVAR_GRIP_RECORD(Pin)
#undef SYMVAR_GRIP_RECORD
    if (Library != nullptr) Library->SetModified(1);
  }
  GripDragged = 0;
  GripMoveTotal = {0, 0};
}

// A press cancelled by the right button puts a reshaped object back as it was.
void TImgSymvarFrame::CancelGripEdit() {
  if (GripDragged == 1 && CurrentPart != nullptr) {
    schematic::TPart& was = *GripSnapshot;
#define SYMVAR_GRIP_RESTORE(Word) \
  if (was.Get##Word##Count() == 1) CurrentPart->Update##Word(was.Get##Word(0));
    SYMVAR_GRIP_RESTORE(Line)
    SYMVAR_GRIP_RESTORE(Arc)
    SYMVAR_GRIP_RESTORE(Rectangle)
    SYMVAR_GRIP_RESTORE(Polygon)
    SYMVAR_GRIP_RESTORE(EllipticalArc)
    SYMVAR_GRIP_RESTORE(Elliptical)
    SYMVAR_GRIP_RESTORE(PieChart)
    SYMVAR_GRIP_RESTORE(RoundRectangle)
#undef SYMVAR_GRIP_RESTORE
  }
  GripDragged = 0;
}

void TImgSymvarFrame::DrawFloating(schematic::TPart* part) {
  if (part == nullptr || !FrontCanvas || View == nullptr || Library == nullptr) return;
  CopyBackToFront({0, 0, CanvasWidth(), CanvasHeight()});
  part->SetCanvas(FrontCanvas.get(), View);
  part->DrawFull(0, Library->GetOption().GetShowHiddenPins(), 0, 0);
  part->SetCanvas(nullptr, nullptr);  // the clipboard outlives this frame
  FrontCanvas->Flush();
  if (Host != nullptr) Host->UpdateRect({0, 0, CanvasWidth(), CanvasHeight()});
}

// ---- undo snapshots ----

void TImgSymvarFrame::TakeGripSnapshot() {
  GripSnapshot->FreeAll();
  const schematic::TPart& s = *Selection;
#define SYMVAR_GRIP_COPY(Word)                                                             \
  if (s.Get##Word##Count() == 1) {                                                         \
    GripSnapshot->AddCopy##Word(s.Get##Word(0));                                           \
    auto* copy = GripSnapshot->Get##Word(GripSnapshot->Get##Word##Count() - 1);            \
    copy->SetId(s.Get##Word(0)->GetId());                                                  \
    copy->SetSelected(0);                                                                  \
  }
  SYMVAR_GRIP_COPY(Line)
  SYMVAR_GRIP_COPY(Text)
  SYMVAR_GRIP_COPY(Arc)
  SYMVAR_GRIP_COPY(Rectangle)
  SYMVAR_GRIP_COPY(Polygon)
  SYMVAR_GRIP_COPY(EllipticalArc)
  SYMVAR_GRIP_COPY(Elliptical)
  SYMVAR_GRIP_COPY(PieChart)
  SYMVAR_GRIP_COPY(RoundRectangle)
  SYMVAR_GRIP_COPY(Pin)
#undef SYMVAR_GRIP_COPY
}

void TImgSymvarFrame::RecordPartSnapshot(const schematic::TPart& part, std::uint8_t record) {
  if (record != 1 || UndoLog == nullptr) return;
  const std::int32_t n = part.GetPinCount() + part.GetPlanarSystem().GetObjectCount();
  for (std::int32_t i = 0; i < part.GetPinCount(); ++i) UndoLog->RecordBefore(part.GetPin(i), n);
#define SYMVAR_BEFORE_KIND(Word) \
  for (std::int32_t i = 0; i < part.Get##Word##Count(); ++i) UndoLog->RecordBefore(part.Get##Word(i), n);
  SYMVAR_BEFORE_KIND(Line)
  SYMVAR_BEFORE_KIND(Text)
  SYMVAR_BEFORE_KIND(Arc)
  SYMVAR_BEFORE_KIND(EllipticalArc)
  SYMVAR_BEFORE_KIND(Elliptical)
  SYMVAR_BEFORE_KIND(PieChart)
  SYMVAR_BEFORE_KIND(Rectangle)
  SYMVAR_BEFORE_KIND(RoundRectangle)
  SYMVAR_BEFORE_KIND(Polygon)
#undef SYMVAR_BEFORE_KIND
}

// ---- keeping the selection on the sheet ----

bool TImgSymvarFrame::SelectionInsideSheet() const {
  if (Library == nullptr || SelectedCount() == 0) return true;
  TRect box{0, 0, 0, 0};
  Selection->GetBoundRect(box);
  const TRect sheet = Library->GetSheetRect();
  return box.Left >= sheet.Left && box.Top <= sheet.Top && box.Right <= sheet.Right && box.Bottom >= sheet.Bottom;
}

// A selection that fits on the sheet goes back as one block, so that it keeps its
// shape and one offset describes the move of every object; one larger than the
// sheet is pushed back object by object, each edge measured on the object's box as
// it was before its first push.
void TImgSymvarFrame::KeepSelectionInsideSheet() {
  if (SelectionInsideSheet()) return;
  const TRect sheet = Library->GetSheetRect();
  const auto push = [&](const TRect& b, std::int64_t& dx, std::int64_t& dy) {
    dx = dy = 0;
    if (b.Left < sheet.Left) dx = std::int64_t{sheet.Left} - b.Left;
    if (b.Top > sheet.Top) dy = -(std::int64_t{b.Top} - sheet.Top);
    if (b.Right > sheet.Right) dx = -(std::int64_t{b.Right} - sheet.Right);
    if (b.Bottom < sheet.Bottom) dy = std::int64_t{sheet.Bottom} - b.Bottom;
  };
  TRect box{0, 0, 0, 0};
  Selection->GetBoundRect(box);
  std::int64_t dx = 0, dy = 0;
  if (std::int64_t{box.Right} - box.Left <= std::int64_t{sheet.Right} - sheet.Left &&
      std::int64_t{box.Top} - box.Bottom <= std::int64_t{sheet.Top} - sheet.Bottom) {
    push(box, dx, dy);
    Selection->MoveBy(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy));
    return;
  }
  const TPoint before = ReferencePoint();
  std::vector<std::pair<const void*, TPoint>> pushed;
  framekinds::ForEachObject(*Selection, [&](auto& object) {
    push(framekinds::BoxOf(object), dx, dy);
    if (dx != 0 || dy != 0) object.MoveBy(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy));
    pushed.push_back({&object, {static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy)}});
  });
  // Each object's push beyond the reference point's, which the carry's offset holds.
  const TPoint after = ReferencePoint();
  for (const auto& [object, p] : pushed) {
    TPoint& total = CarryPushes[object];
    total.X += p.X - (after.X - before.X);
    total.Y += p.Y - (after.Y - before.Y);
  }
}

// ---- the rubber band ----

void TImgSymvarFrame::StartRubberBand() {
  RubberBand->SetLocation({0, 0});
  RubberBand->SetCorner({0, 0});
  RubberBand->SetLocation(CursorPoint);
  RubberBand->SetCorner(CursorPoint);
  RubberBandShown = 1;
}

void TImgSymvarFrame::TrackRubberBand() {
  RefreshScreenArea(RubberBand->GetBoundRect());
  RubberBand->SetCorner(CursorPoint);
  RubberBand->SetLineWidth(0);
  if (!FrontCanvas || View == nullptr) return;
  RubberBand->Draw(*FrontCanvas, *View, DrawMode);
  FrontCanvas->Flush();
  if (Host != nullptr) Host->UpdateRect({0, 0, CanvasWidth(), CanvasHeight()});
}

void TImgSymvarFrame::FinishRubberBand() {
  RubberBand->SetCorner(CursorPoint);
  const TRect box = RubberBand->GetBoundRect();
  RefreshScreenArea(box);
  if (CurrentPart != nullptr) CurrentPart->SelectInRect(*Selection, box.Left, box.Bottom, box.Right, box.Top, 1, 1);
  RubberBandShown = 0;
}

}  // namespace symvar
