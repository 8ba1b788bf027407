// Undo and redo and the placement tools of the frame. The mouse handlers and the
// Esc, Space, Shift+Space and Tab keys reach a running tool through the hooks here.
//
// A tool places from its template, the figure parameters' own object of its kind:
// the template follows the mouse as the rubber figure, each commit adds a copy of
// it to the edited footprint with one add record, and the template stays under
// the mouse for the next object.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "board/editor/router/CreatDrawFigData.h"
#include "board/model/display/LayerStack.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "geometry/GeoBasic.h"
#include "libraries/footprint/editor/FotrelDialogs.h"
#include "libraries/footprint/editor/FotrelFrameKinds.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/model/CommandManger.h"
#include "board/model/document/FigParameter.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "libraries/footprint/model/UndoReplay.h"
#include "platform/Numerics.h"

namespace fotrel {

using frame_kinds::PointInWorld;
using frame_kinds::RadiusInWorld;

namespace {

// Tool holds one of these values while a tool runs and 0 when none does, so 0 must not be given to
// a tool.
enum TToolCode : std::uint8_t {
  kToolArc = 17,
  kToolLine = 20,
  kToolRectangle = 22,
  kToolPolygon = 23,
  kToolString = 24,
  kToolCircle = 25,
  kToolPad = 26,
  kToolMeasure = 68,
};

constexpr std::int32_t kFullTurn = 3600000;  // 1/10000 degree
constexpr std::int32_t kTopOverlay = 69;

// The direction of a point seen from a centre, in 1/10000 degree: 0 to the right,
// 900000 above, 1800000 to the left, 2700000 below.
std::int32_t DirectionAngle(TPoint centre, TPoint point) {
  return platform::RoundToInt(GetAngle(centre.X, centre.Y, point.X, point.Y) * 10000.0);
}

std::int32_t Distance(TPoint a, TPoint b) { return GetDistance(a.X, a.Y, b.X, b.Y); }

}  // namespace

// ---- undo and redo ----

// Objects that a replay deletes must leave the selection first; a replay that only
// moves, turns or exchanges keeps the objects where they are in memory.
void TImgFotrelFrame::Undo() {
  if (Ready != 1 || OperateFootPrint == nullptr) return;
  // The order counts here and in Redo: a running move ends and the selection is emptied before the
  // replay touches the footprint, and the pad list is rebuilt only after it.
  EndRunningMove();
  ClearSelection();
  const TReplayResult result = UndoGroup(*OperateFootPrint, *CommandManger);
  // Exchanged copies bring back the selected flag they were recorded with.
  OperateFootPrint->SetSelected(0);
  if (result.AddedOrDeleted) FillPadList();
  // An undo is an edit like any other: only a successful save clears the flag.
  if (result.Replayed > 0) LibDatabase->SetModified(1);
  Paint(1);
}

void TImgFotrelFrame::Redo() {
  if (Ready != 1 || OperateFootPrint == nullptr) return;
  EndRunningMove();
  ClearSelection();
  // The same frame as Undo with the group replayed the other way. A call with nothing to replay
  // still ends a running move and clears the selection, but leaves the modified flag alone.
  const TReplayResult result = RedoGroup(*OperateFootPrint, *CommandManger);
  OperateFootPrint->SetSelected(0);
  if (result.AddedOrDeleted) FillPadList();
  if (result.Replayed > 0) LibDatabase->SetModified(1);
  Paint(1);
}

// ---- starting and ending a tool ----

board::TPCBfigParameter& TImgFotrelFrame::FigParameters() {
  // A function-local static is built on the first call and lives until the program ends. Every
  // frame therefore shares one set of templates, and what a dialog sets on a template is still
  // there when its tool is started again, except for what PrepareTemplate resets.
  static board::TPCBfigParameter parameters;
  return parameters;
}

void TImgFotrelFrame::PrepareTemplate() {
  board::TPCBfigParameter& fig = FigParameters();
  const std::int32_t layer = LibDatabase->GetLayerStack().GetCurrentLayerCode();
  switch (Tool) {
    case kToolArc: fig.GetArc().SetLayer(layer); break;
    case kToolLine:
      fig.GetLine().SetLayer(layer);
      // Both legs need the layer, because the second is drawn as rubber beside the first although
      // only the first is ever committed.
      fig.GetSecondLine().SetLayer(layer);
      break;
    case kToolRectangle: fig.GetRectangle().SetLayer(layer); break;
    case kToolPolygon:
      fig.GetPolygon().SetLayer(layer);
      // The one point left is the rubber vertex that ToolFollow moves with the mouse. Vertices
      // from an earlier polygon are dropped here.
      fig.GetPolygon().SetPointCount(1);
      break;
    // Text ignores the current layer. As this runs again after each placed text, a layer chosen in
    // the dialog lasts for one placement only.
    case kToolString: fig.GetText().SetLayer(kTopOverlay); break;
    case kToolCircle: fig.GetCircle().SetLayer(layer); break;
    default: break;
  }
}

void TImgFotrelFrame::StartPlaceTool(std::uint8_t tool) {
  if (Ready != 1) return;
  // Measuring has no template and works as a switch: starting it while it runs turns it off. It
  // must leave before the placement setup below.
  if (tool == kToolMeasure) {
    ToggleMeasure();
    return;
  }
  EndRunningMove();
  // Tool has to be set before PrepareTemplate and ToolFollow, since both choose the template by
  // it.
  Tool = tool;
  ClearSelection();
  HandleKind = 0;
  ToolStep1 = ToolStep2 = ToolStep3 = 0;
  PrepareTemplate();
  if (tool == kToolString) SelectLayerTab(kTopOverlay);
  SetToolCursor(-1);
  PlacementRunning = 1;
  // The template shows at the mouse at once, not from its first move.
  ToolFollow(MousePoint);
  DrawToolRubber();
}

void TImgFotrelFrame::ToggleMeasure() {
  const bool running = Tool == kToolMeasure;
  Tool = running ? 0 : kToolMeasure;
  MeasureStart = MeasureEnd = TPoint{0, 0};
  MeasureFirst = 0;
  MeasureDone = 0;
  if (running) {
    SetToolCursor(0);
    Paint(1);
  } else {
    ClearSelection();
    SetToolCursor(-1);
  }
}

void TImgFotrelFrame::CancelTool() { Cancel(); }

void TImgFotrelFrame::ToolCancel() {
  HandleKind = 0;
  // The polygon must be finished while Tool still names it, because CommitTemplate switches on
  // Tool. Clearing Tool first would lose the placed vertices.
  if (Tool == kToolPolygon) FinishPolygon();
  if (Tool == kToolMeasure) {
    MeasureFirst = 0;
    MeasureDone = 0;
  }
  ToolStep1 = ToolStep2 = ToolStep3 = 0;
  PlacementRunning = 0;
  Tool = 0;
  SetToolCursor(0);
  Redraw();
}

// The rubber vertex is not a placed one: a polygon needs three placed vertices.
void TImgFotrelFrame::FinishPolygon() {
  board::TPCBPolygon& polygon = FigParameters().GetPolygon();
  // The last point is the rubber vertex. With 5 points, 4 are placed and the polygon is committed
  // with those 4; with 3 points only 2 are placed and nothing is added.
  const std::int32_t placed = polygon.GetPointCount() - 1;
  if (placed >= 3) {
    polygon.SetPointCount(placed);
    polygon.UpdateBox();
    CommitTemplate();
  }
  // Reached with or without a commit, so the template is back to its single rubber vertex either
  // way.
  polygon.SetPointCount(1);
}

// ---- rubber figures ----

void TImgFotrelFrame::ToolFollow(TPoint p) {
  board::TPCBfigParameter& fig = FigParameters();
  switch (Tool) {
    case kToolArc: {
      board::TPCBArc& arc = fig.GetArc();
      // The three step flags are set in turn by the clicks and decide what the mouse moves: first
      // the centre, then the radius, then the start angle, and with all three set the end angle.
      if (ToolStep1 == 0) {
        arc.MoveCenterTo(p);
      } else if (ToolStep2 == 0) {
        arc.SetRadiusByPoint(p);
        // The margin is half the arc's width rounded up: a width of 7 gives 4, a width of 10 gives
        // 5. The sum is made in 64 bits so that adding 1 to the largest width cannot overflow. The
        // radius is set a second time only when the limit really changed it.
        const std::int32_t held = RadiusInWorld(arc.GetCenter(), p, (std::int64_t{arc.GetWidth()} + 1) / 2);
        if (held != Distance(arc.GetCenter(), p)) arc.SetRadius(held);
      } else if (ToolStep3 == 0) {
        // A point on the centre has no direction. The start then falls to 0 and, in the last step,
        // the end to 3600000, which together make a full turn.
        arc.SetStartAngle(p == arc.GetCenter() ? 0 : DirectionAngle(arc.GetCenter(), p));
      } else {
        arc.SetEndAngle(p == arc.GetCenter() ? kFullTurn : DirectionAngle(arc.GetCenter(), p));
      }
      break;
    }
    case kToolLine: {
      board::TPCBLine& first = fig.GetLine();
      // A point far in the margin is held where the line's width stays in the
      // coordinate range; the corner between two points lies within their box.
      p = PointInWorld(p, (std::abs(std::int64_t{first.GetWidth()}) + 1) / 2);
      if (ToolStep1 == 0) {
        // Before the first click all the points coincide, which ToolMouseDown and DrawToolRubber
        // read as a segment without length.
        LineStart = LineEnd = LineCorner = p;
        LineHasCorner = 0;
        first.SetStartPoint(p);
        first.SetEndPoint(p);
        break;
      }
      LineEnd = p;
      // With the mouse back on the start there is no path to work out. Clearing LineHasCorner
      // keeps the second leg, which still has its old coordinates, from being drawn.
      if (LineStart == p) {
        LineCorner = p;
        LineHasCorner = 0;
        first.SetEndPoint(p);
        break;
      }
      board::TCreatDrawFigData path;
      // The path runs from the start over Point2 to Point3, shaped by LegOrder and CornerMode. The
      // second line is updated only if there is a corner, so LineHasCorner must be checked before
      // it is used.
      path.SetPoints(LineStart, LineEnd, LegOrder, CornerMode);
      LineCorner = path.Point2;
      LineHasCorner = path.HasCorner;
      first.SetStartPoint(LineStart);
      first.SetEndPoint(LineCorner);
      if (LineHasCorner == 1) {
        fig.GetSecondLine().SetStartPoint(LineCorner);
        fig.GetSecondLine().SetEndPoint(path.Point3);
      }
      break;
    }
    case kToolRectangle:
      if (ToolStep1 == 0)
        fig.GetRectangle().MoveFirstCornerTo(p);
      else
        fig.GetRectangle().SetSecondCorner(p);
      break;
    case kToolPolygon: {
      board::TPCBPolygon& polygon = fig.GetPolygon();
      // The count is raised to at least 1 and the vector cut or grown to match it, so that back()
      // exists and is the rubber vertex, not a placed one.
      if (polygon.GetPointCount() < 1) polygon.SetPointCount(1);
      polygon.GetPoints().resize(static_cast<std::size_t>(polygon.GetPointCount()));
      polygon.GetPoints().back() = p;
      break;
    }
    case kToolString: fig.GetText().SetLocation(p); break;
    case kToolCircle:
      if (ToolStep1 == 0)
        fig.GetCircle().SetCenter(p);
      else
        fig.GetCircle().SetRadius(RadiusInWorld(fig.GetCircle().GetCenter(), p, 0));
      break;
    case kToolPad: fig.GetPad().SetLocation(PointInWorld(p, frame_kinds::PadReach(fig.GetPad()))); break;
    case kToolMeasure:
      // The end follows the mouse only between the first and second click; afterwards the finished
      // measurement stays put.
      if (MeasureFirst == 1) MeasureEnd = p;
      break;
    default: break;
  }
}

void TImgFotrelFrame::DrawToolRubber() {
  // Copying the back picture over the whole window wipes the last rubber figure. It comes before
  // the test for a running tool, so it happens without one too.
  CopyBackToWindow({0, 0, SurfaceW, SurfaceH});
  if (Tool == 0) return;
  if (!IsBound()) BindDrawGlobals();
  board::TPCBfigParameter& fig = FigParameters();
  board::TFootprintSelection rubber;
  switch (Tool) {
    case kToolArc:
      if (ToolStep1 == 1) rubber.AppendArc(&fig.GetArc());
      break;
    case kToolLine:
      if (ToolStep1 == 1 && LineStart != LineEnd) {
        rubber.AppendLine(&fig.GetLine());
        if (LineHasCorner == 1) rubber.AppendLine(&fig.GetSecondLine());
      }
      break;
    case kToolRectangle:
      if (ToolStep1 == 1) rubber.AppendRectangle(&fig.GetRectangle());
      break;
    case kToolPolygon:
      if (fig.GetPolygon().GetPointCount() > 1) rubber.AppendPolygon(&fig.GetPolygon());
      break;
    case kToolString: rubber.AppendText(&fig.GetText()); break;
    case kToolCircle:
      if (ToolStep1 == 1) rubber.AppendCircle(&fig.GetCircle());
      break;
    case kToolPad: rubber.AppendPad(&fig.GetPad()); break;
    default: break;
  }
  board::TPlanarDrawArgs args;
  args.Shape.CanvasSel = 0;
  args.Shape.Force = 1;
  rubber.Draw(args, 0, 0);
  // The list only borrows pointers to the shared templates, so it is made to forget them before it
  // goes out of scope.
  rubber.ForgetAll();
  // Measuring adds no figure to the rubber list, so an open measurement asks for a repaint
  // instead.
  if (Tool == kToolMeasure && MeasureFirst == 1) Paint(1);
}

void TImgFotrelFrame::ToolMouseMove(std::int32_t x, std::int32_t y) {
  if (Tool == 0) return;
  // The pixel position is kept so that the Space and Shift+Space handlers can repeat the last
  // mouse move with the new setting.
  ToolPixelX = x;
  ToolPixelY = y;
  ToolFollow(SnapSurfacePoint(x, y));
  DrawToolRubber();
}

// ---- clicks ----

void TImgFotrelFrame::CommitTemplate() {
  if (OperateFootPrint == nullptr) return;
  board::TPCBfigParameter& fig = FigParameters();
  board::TFootprint& footprint = *OperateFootPrint;
  TCommandManger& log = *CommandManger;
  switch (Tool) {
    case kToolPad: {
      board::TPad* added = footprint.AddPadCopy(&fig.GetPad());
      // Without a new pad there is nothing to record, and the pad list and the modified flag stay
      // as they are.
      if (added == nullptr) return;
      fig.GetPad().SetId(added->GetId());
      log.RecordPadAdded(added, 1);
      break;
    }
// Unlike pads, these kinds are fetched again by the last id given, so that the record refers to
// the footprint's own copy and not to the template. For Arc the names become AddArc, GetLastArcId,
// FindArcById and RecordArcAdded.
#define FOTREL_COMMIT(Code, Kind, Template)                                    \
  case Code: {                                                                 \
    footprint.Add##Kind(&Template);                                            \
    const std::int32_t id = footprint.GetLast##Kind##Id();                     \
    Template.SetId(id);                                                        \
    log.Record##Kind##Added(footprint.Find##Kind##ById(id), 1);                \
    break;                                                                     \
  }
      FOTREL_COMMIT(kToolArc, Arc, fig.GetArc())
      FOTREL_COMMIT(kToolLine, Line, fig.GetLine())
      FOTREL_COMMIT(kToolRectangle, Rectangle, fig.GetRectangle())
      FOTREL_COMMIT(kToolPolygon, Polygon, fig.GetPolygon())
      FOTREL_COMMIT(kToolString, Text, fig.GetText())
      FOTREL_COMMIT(kToolCircle, Circle, fig.GetCircle())
#undef FOTREL_COMMIT
    default: return;
  }
  FillPadList();
  LibDatabase->SetModified(1);
  Paint(1);
}

void TImgFotrelFrame::ToolMouseDown(std::uint8_t /*shift*/) {
  if (Tool == 0 || OperateFootPrint == nullptr) return;
  board::TPCBfigParameter& fig = FigParameters();
  // The template stands where the click is, moved there or not.
  if (Tool != kToolMeasure) ToolFollow(MousePoint);
  switch (Tool) {
    case kToolMeasure:
      // A third click clears the finished result and, as MeasureFirst is 0 again, goes straight on
      // to start the next measurement at the same point.
      if (MeasureDone == 1) {
        MeasureDone = 0;
        Paint(1);
      }
      if (MeasureFirst == 0) {
        MeasureStart = MeasureEnd = MousePoint;
        MeasureFirst = 1;
      } else {
        MeasureEnd = MousePoint;
        MeasureFirst = 0;
        MeasureDone = 1;
        Paint(1);
      }
      return;
    case kToolString: {
      board::TPCBText& text = fig.GetText();
      // The box must be current before its size is read. Width plus height is never less than the
      // diagonal: a box of 300 by 400 has a diagonal of 500 and a reach of 700.
      text.UpdateOutline(&BackCanvas(), View.get(), 0, 0);
      // Held where every corner, at any turn, stays in the coordinate range (a click far in the margin).
      const std::int64_t reach = std::abs(std::int64_t{text.GetBoxWidth()}) + std::abs(std::int64_t{text.GetBoxHeight()});
      const TPoint held = PointInWorld(text.GetLocation(), reach);
      if (held != text.GetLocation()) {
        text.SetLocation(held);
        text.LayOut(0, 0);
      }
      CommitTemplate();
      PrepareTemplate();
      break;
    }
    case kToolPad:
      // The number is chosen at the click, just before the copy is made, so it takes account of
      // pads placed or deleted since the last one.
      NextPadNumber();
      CommitTemplate();
      break;
    case kToolLine:
      if (ToolStep1 == 0) {
        ToolStep1 = 1;
        break;
      }
      if (LineStart == LineEnd) break;
      fig.GetLine().UpdateOutline();
      // Only the first leg is added. With a start of (0,0), a corner at (100,0) and the mouse at
      // (100,50), the line to (100,0) is committed and the next segment starts there.
      CommitTemplate();
      // The second leg becomes the first leg of the next segment.
      LineStart = LineCorner;
      LegOrder = LegOrder == 0 ? 1 : 0;
      fig.GetLine().SetStartPoint(LineStart);
      // The rubber is worked out again from the new start to the unchanged mouse point, with the
      // leg order just swapped.
      ToolFollow(LineEnd);
      break;
    case kToolArc: {
      board::TPCBArc& arc = fig.GetArc();
      // A radius typed up to the coordinates' edge puts the point past it: held at the edge.
      WarpCursorTo({platform::ClampToInt32(std::int64_t{arc.GetCenterX()} + arc.GetRadius()), arc.GetCenterY()});
      // The warp above puts the cursor to the right of the centre: centre (1000,500) and radius
      // 200 give (1200,500). The second and third clicks then move it on to the arc's start or
      // end, the point whose angle is set next. The fourth click commits.
      if (ToolStep1 == 0) {
        ToolStep1 = 1;
      } else if (ToolStep2 == 0) {
        WarpCursorTo(arc.GetStartPoint());
        ToolStep2 = 1;
      } else if (ToolStep3 == 0) {
        WarpCursorTo(arc.GetEndPoint());
        ToolStep3 = 1;
      } else {
        // A click picks an arc inside its box first: the setters above leave the box behind.
        arc.UpdateOutline(0);
        arc.UpdateBox();
        CommitTemplate();
        ToolStep1 = ToolStep2 = ToolStep3 = 0;
        PrepareTemplate();
      }
      break;
    }
    case kToolRectangle:
    case kToolCircle:
      if (ToolStep1 == 0) {
        ToolStep1 = 1;
        break;
      }
      if (Tool == kToolRectangle)
        fig.GetRectangle().UpdateOutline();
      else
        fig.GetCircle().UpdateOutline();
      CommitTemplate();
      ToolStep1 = 0;
      PrepareTemplate();
      break;
    case kToolPolygon: {
      board::TPCBPolygon& polygon = fig.GetPolygon();
      // ToolFollow has already put the rubber vertex at the click, so raising the count turns it
      // into a placed one and adds a new rubber vertex on the same spot. Three clicks take the
      // count from 1 to 4.
      polygon.SetPointCount(polygon.GetPointCount() + 1);
      polygon.GetPoints().back() = MousePoint;
      break;
    }
    default: break;
  }
  DrawToolRubber();
}

// ---- keys ----

void TImgFotrelFrame::ToolSpace() {
  if (Tool == kToolLine) {
    LegOrder = LegOrder == 0 ? 1 : 0;
  } else if (Tool == kToolString) {
    board::TPCBText& text = FigParameters().GetText();
    // The text turns a quarter about its own location, so it stays at the mouse.
    text.Rotate(text.GetLocationX(), text.GetLocationY(), 90, 0);
  } else {
    return;
  }
  ToolMouseMove(ToolPixelX, ToolPixelY);
}

void TImgFotrelFrame::ToolShiftSpace() {
  if (Tool != kToolLine) return;
  // The mode steps up by one and returns to kCornerOrthogonal after kCornerDirect.
  CornerMode = CornerMode >= board::kCornerDirect ? board::kCornerOrthogonal : CornerMode + 1;
  ToolMouseMove(ToolPixelX, ToolPixelY);
}

void TImgFotrelFrame::ToolTab() { EditToolTemplate(); }

void TImgFotrelFrame::EditToolTemplate() {
  if (Ready != 1 || Tool == 0) return;
  board::TPCBfigParameter& fig = FigParameters();
  TFotrelDialogs& dialogs = Dialogs();
  const board::TLayerStack& layers = LibDatabase->GetLayerStack();
  const std::int32_t unit = LibDatabase->GetUnitFactor();
  const std::string language = LanguageName();
  bool changed = false;
  switch (Tool) {
    case kToolArc:
      if ((changed = dialogs.EditArc(fig.GetArc(), layers, unit, language))) fig.GetArc().UpdateOutline(0);
      break;
    case kToolCircle:
      if ((changed = dialogs.EditCircle(fig.GetCircle(), layers, unit, language))) fig.GetCircle().UpdateOutline();
      break;
    case kToolLine:
      if ((changed = dialogs.EditLine(fig.GetLine(), layers, unit, language))) fig.GetLine().UpdateOutline();
      break;
    case kToolRectangle: {
      board::TPCBRectangle& rectangle = fig.GetRectangle();
      // The rotation is noted before the dialog and put back if the dialog changed it, whatever
      // the dialog returns.
      const std::int32_t rotation = rectangle.GetRotation();
      changed = dialogs.EditRectangle(rectangle, layers, unit, language);
      if (rectangle.GetRotation() != rotation) rectangle.SetRotation(rotation);
      if (changed) rectangle.UpdateOutline();
      break;
    }
    case kToolPolygon:
      // The polygon dialog leaves the modified flag alone.
      dialogs.EditPolygon(fig.GetPolygon(), layers, language);
      break;
    case kToolString: changed = dialogs.EditText(fig.GetText(), layers, unit, language); break;
    case kToolPad: {
      board::TPad& pad = fig.GetPad();
      board::TFootprint& owner = fig.GetPadFootprint();
      // The dialog edits a working copy that is written back only for a result above 0, so
      // otherwise the template keeps its values. The pad stack id is carried across separately in
      // both directions.
      board::TPad working(&owner.GetPadModuleSystem());
      working.TBasePad::Assign(&pad);
      working.SetPadStackId(pad.GetPadStackId());
      if (dialogs.EditPad(working, owner, unit, layers, language) > 0) {
        pad.TBasePad::Assign(&working);
        pad.SetPadStackId(working.GetPadStackId());
        changed = true;
      }
      break;
    }
    default: break;
  }
  if (changed) LibDatabase->SetModified(1);
  Paint(1);
  DrawToolRubber();
}

void TImgFotrelFrame::NextPadNumber() {
  if (OperateFootPrint == nullptr) return;
  const board::TFootprint& footprint = *OperateFootPrint;
  const std::int32_t counter = footprint.GetPadCounter();
  // The lowest unused number up to the counter wins, otherwise the one after it. With a counter of
  // 4 and pads 1, 2 and 4 the number is 3; with a counter of 0 it is 1.
  std::int32_t number = counter + 1;
  for (std::int32_t i = 1; i <= counter; ++i)
    if (footprint.FindPadByNumber(i) == nullptr) {
      number = i;
      break;
    }
  // The designator starts at the number and counts up past names in use, so the two can differ:
  // number 3 with "3" and "4" taken gets "5".
  std::int32_t shown = number;
  while (footprint.FindPadByDesignator(std::to_string(shown)) != nullptr) ++shown;
  board::TPad& pad = FigParameters().GetPad();
  pad.SetNumber(number);
  pad.SetDesignator(std::to_string(shown));
}

}  // namespace fotrel
