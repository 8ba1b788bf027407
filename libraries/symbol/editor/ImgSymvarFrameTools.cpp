// The placement tools of the symbol editing frame: the Place commands arm a tool on
// the drawing parameters' prototype of its kind; every move makes the prototype (the
// tool's template) follow the pointer as a rubber figure on the front image, every
// left press fixes one of its defining points, and the press that completes it adds
// a copy to the current part as one undo step. The tool stays armed until the right
// button or Esc (CancelCommand).
#include <algorithm>
#include <cmath>

#include "geometry/GeoBasic.h"
#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SchfigParameter.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "outside/Wordane/Wordane.h"
#include "board/editor/router/CreatDrawFigData.h"
#include "platform/CursorService.h"
#include "platform/Numerics.h"
#include "platform/qt/QtCanvas.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/CursorCross.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/SchiniData.h"

namespace symvar {
namespace {

constexpr std::uint8_t kToolArc = 8, kToolEllipticalArc = 9, kToolEllipse = 10, kToolPie = 11, kToolLine = 12,
                       kToolRoundRectangle = 13, kToolRectangle = 14, kToolPolygon = 15, kToolText = 16,
                       kToolPin = 46;
constexpr std::int32_t kFullTurn = 3600000;

// The angle stages of arcs and pies in 1/10000 degree: a start angle reads a full
// turn as 0, an end angle reads 0 as a full turn; the centre itself gives 0 and a
// full turn.
std::int32_t StartAngleAt(TPoint centre, TPoint p) {
  if (p == centre) return 0;
  const std::int32_t a = platform::RoundToInt(TImgSymvarFrame::AngleOfPoint(p, centre) * 10000.0);
  return a == kFullTurn ? 0 : a;
}
std::int32_t EndAngleAt(TPoint centre, TPoint p) {
  if (p == centre) return kFullTurn;
  const std::int32_t a = platform::RoundToInt(TImgSymvarFrame::AngleOfPoint(p, centre) * 10000.0);
  return a == 0 ? kFullTurn : a;
}

// The name or number of the next pin: a text ending in a decimal number takes that
// number plus the step; any other text, or a sum past 32 bits, stays.
std::string NextPinText(const std::string& text, std::int32_t step) {
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  std::int32_t number = 0;
  if (GetNumberAndString(buffer.data(), &number) != 1) return text;
  const std::int64_t next = std::int64_t{number} + step;
  if (next > INT32_MAX || next < INT32_MIN) return text;
  return std::string(buffer.data()) + std::to_string(next);
}

}  // namespace

double TImgSymvarFrame::AngleOfPoint(TPoint point, TPoint centre) {
  return schematic::TSchPCBFrame::AngleOfPoint(point, centre);
}

std::uint8_t TImgSymvarFrame::GetClickStage(int stage) const {
  switch (stage) {
    case 1: return ClickStage1;
    case 2: return ClickStage2;
    case 3: return ClickStage3;
    case 4: return ClickStage4;
    default: return 0;
  }
}

// ---- arming ----

// A tool starts on its own: the stages an unfinished object of the previous tool
// reached would otherwise make a rectangle take its first press as its second
// corner, or keep a polygon tool from ever ending.
void TImgSymvarFrame::ArmTool(std::uint8_t tool) {
  if (DocumentLoaded != 1) return;
  if (tool != kToolText && CurrentComponentNo == 0) return;
  // A command still waiting for its click or area gives way: the next press is the
  // tool's, and one Escape ends the tool with nothing left armed under it.
  PutBackCarried();
  switch (State) {
    case 5: case 6: case 9: case 10: case 13: case 14: case 18: case 19:
      State = 0;
      AreaFirstCornerSet = 0;
      delete AreaRectangle;
      AreaRectangle = nullptr;
      break;
    default: break;
  }
  ClearSelection();
  GripsShown = 0;
  TSchfigParameter& prototypes = FigParameters();
  Tool = tool;
  AutoPanActive = 1;
  ClickStage1 = ClickStage2 = ClickStage3 = ClickStage4 = 0;
  FirstSegmentShown = SecondSegmentShown = 0;
  TextTemplate = prototypes.GetTextProto();
  PinTemplate = prototypes.GetPinProto();
  LineTemplate = prototypes.GetLineProto();
  LineTemplate2 = prototypes.GetSecondLineProto();
  ArcTemplate = prototypes.GetArcProto();
  EllipticalArcTemplate = prototypes.GetEllipticalArcProto();
  EllipseTemplate = prototypes.GetEllipseProto();
  PieTemplate = prototypes.GetPieProto();
  RectangleTemplate = prototypes.GetRectangleProto();
  RoundRectangleTemplate = prototypes.GetRoundRectangleProto();
  PolygonTemplate = prototypes.GetPolygonProto();
  if (tool == kToolPolygon && PolygonTemplate != nullptr) PolygonTemplate->SetVertexCount(1);
  if (tool == kToolLine && !LineGeometry) LineGeometry = std::make_shared<board::TCreatDrawFigData>();
  SetCursorCode(-1);
  Refresh();
  // Armed from the keys, the pointer may stand on the surface already.
  if (Host != nullptr) {
    const platform::CanvasPoint pointer = Host->PointerPosition(), origin = Host->SurfaceOrigin();
    ShowToolAt({pointer.X - origin.X, pointer.Y - origin.Y});
  }
}

void TImgSymvarFrame::ShowToolAt(platform::CanvasPoint pixel) {
  if (Tool == 0 || pixel.X < 0 || pixel.Y < 0 || pixel.X >= CanvasWidth() || pixel.Y >= CanvasHeight()) return;
  EraseCrossHair();
  TrackPlacement(pixel.X, pixel.Y);
  CursorPoint = CursorToWorld(pixel);
  if (CursorCode == -1 && CursorCross != nullptr) {
    CursorCross->SetPosition(pixel);
    DrawCrossHair();
  }
}

void TImgSymvarFrame::PlaceTextCommand() { ArmTool(kToolText); }
void TImgSymvarFrame::PlacePinCommand() { ArmTool(kToolPin); }
void TImgSymvarFrame::PlaceArcCommand() { ArmTool(kToolArc); }
void TImgSymvarFrame::PlaceEllipticalArcCommand() { ArmTool(kToolEllipticalArc); }
void TImgSymvarFrame::PlaceEllipseCommand() { ArmTool(kToolEllipse); }
void TImgSymvarFrame::PlacePieCommand() { ArmTool(kToolPie); }
void TImgSymvarFrame::PlaceLineCommand() { ArmTool(kToolLine); }
void TImgSymvarFrame::PlaceRectangleCommand() { ArmTool(kToolRectangle); }
void TImgSymvarFrame::PlaceRoundRectangleCommand() { ArmTool(kToolRoundRectangle); }
void TImgSymvarFrame::PlacePolygonCommand() { ArmTool(kToolPolygon); }

// ---- the rubber figure ----

TPoint TImgSymvarFrame::ToolPoint(std::int32_t x, std::int32_t y) const {
  TPoint p{platform::RoundToInt(View->ToWorldX(x)), platform::RoundToInt(View->ToWorldY(CanvasHeight() - y))};
  if (Library == nullptr) return p;
  const TSymvarOption& option = Library->GetOption();
  const TRect sheet = Library->GetSheetRect();
  const std::int32_t grid = option.GetSnapGrid();
  const GBool snap = option.GetSnapOn() == 1 && grid > 0 ? 1 : 0;
  if (Tool != kToolPin) {
    GetSch_SnapGridPoint(&p, sheet.Left, sheet.Top, sheet.Right, sheet.Bottom, snap, grid);
    return p;
  }
  // A pin is kept on the sheet first and snapped afterwards, so its end stays on the
  // grid even where a sheet edge is not.
  GetSch_SnapGridPoint(&p, sheet.Left, sheet.Top, sheet.Right, sheet.Bottom, 0, grid);
  if (snap == 1) {
    const auto onGrid = [grid](std::int32_t v) {
      const std::int64_t n = platform::Round(static_cast<double>(v) / grid);
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(n * grid, INT32_MIN, INT32_MAX));
    };
    p = {onGrid(p.X), onGrid(p.Y)};
  }
  return p;
}

void TImgSymvarFrame::TrackPlacement(std::int32_t x, std::int32_t y) {
  if (Tool == 0 || View == nullptr || Library == nullptr) return;
  // 1. the old figure is wiped from the front image
  switch (Tool) {
    case kToolText: RefreshScreenArea(TextTemplate->GetBoundRect()); break;
    case kToolPin: RefreshScreenArea(PinTemplate->GetBoundRect(0)); break;
    case kToolLine:
      RefreshScreenArea(LineTemplate->GetBoundRect());
      RefreshScreenArea(LineTemplate2->GetBoundRect());
      break;
    case kToolArc: RefreshScreenArea(ArcTemplate->GetBoundRect()); break;
    case kToolEllipticalArc: RefreshScreenArea(EllipticalArcTemplate->GetBoundRect()); break;
    case kToolEllipse: RefreshScreenArea(EllipseTemplate->GetBoundRect()); break;
    case kToolPie: RefreshScreenArea(PieTemplate->GetBoundRect()); break;
    case kToolRectangle: RefreshScreenArea(RectangleTemplate->GetBoundRect()); break;
    case kToolRoundRectangle: RefreshScreenArea(RoundRectangleTemplate->GetBoundRect()); break;
    case kToolPolygon: {
      TRect box{0, 0, 0, 0};
      PolygonTemplate->GetBoundRect(box);
      RefreshScreenArea(box);
      break;
    }
    default: return;
  }
  // 2. the template follows the point by the stage reached
  const TPoint p = ToolPoint(x, y);
  switch (Tool) {
    case kToolText: TextTemplate->SetLocation(p); break;
    case kToolPin: PinTemplate->SetLocation(p); break;
    case kToolLine:
      if (ClickStage1 == 0) {
        LineStart = p;
        LineTemplate->SetStartPoint(p);
        FirstSegmentShown = SecondSegmentShown = 0;
        break;
      }
      LineEnd = p;
      if (p == LineStart) {
        FirstSegmentShown = SecondSegmentShown = 0;
        break;
      }
      LineGeometry->SetPoints(LineStart, LineEnd, LineCornerMode, LineCornerToggle);
      LineTemplate->SetStartPoint(LineStart);
      LineTemplate->SetEndPoint(LineGeometry->Point2);
      LineTemplate2->SetStartPoint(LineGeometry->Point2);
      SecondSegmentShown = LineGeometry->HasCorner;
      if (SecondSegmentShown == 1) LineTemplate2->SetEndPoint(LineGeometry->Point3);
      FirstSegmentShown = 1;
      break;
    case kToolArc:
    case kToolPie: {
      const auto follow = [&](auto& shape) {
        if (ClickStage1 == 0)
          shape.SetCenter(p);
        else if (ClickStage2 == 0) {
          // The radius set first moves both ends onto the new circle: a pie's radius
          // point alone leaves them where they were, and an end angle clicked again
          // unchanged would keep its end off the circle that the file keeps.
          const std::int32_t radius = GetDistance(shape.GetCenter().X, shape.GetCenter().Y, p.X, p.Y);
          if (radius != 0) shape.SetRadius(radius);
          shape.SetRadiusPoint(p);
        } else if (ClickStage3 == 0)
          shape.SetStartAngle(StartAngleAt(shape.GetCenter(), p));
        else
          shape.SetEndAngle(EndAngleAt(shape.GetCenter(), p));
      };
      if (Tool == kToolArc)
        follow(*ArcTemplate);
      else
        follow(*PieTemplate);
      break;
    }
    case kToolEllipticalArc: {
      schematic::TEllipticalArc& arc = *EllipticalArcTemplate;
      if (ClickStage1 == 0)
        arc.SetCenter(p);
      else if (ClickStage2 == 0)
        arc.SetXRadiusPoint(p);
      else if (ClickStage3 == 0)
        arc.SetYRadiusPoint(p);
      else if (ClickStage4 == 0)
        arc.SetStartAngle(StartAngleAt(arc.GetCenter(), p));
      else
        arc.SetEndAngle(EndAngleAt(arc.GetCenter(), p));
      break;
    }
    case kToolEllipse:
      if (ClickStage1 == 0)
        EllipseTemplate->SetCenter(p);
      else if (ClickStage2 == 0)
        EllipseTemplate->SetXRadiusPoint(p);
      else
        EllipseTemplate->SetYRadiusPoint(p);
      break;
    case kToolRectangle:
    case kToolRoundRectangle: {
      schematic::TBaseRectangle& box = Tool == kToolRectangle
                                            ? static_cast<schematic::TBaseRectangle&>(*RectangleTemplate)
                                            : *RoundRectangleTemplate;
      if (ClickStage1 == 0)
        box.SetLocation(p);
      else
        box.SetCorner(p);
      break;
    }
    case kToolPolygon: {
      const std::int32_t n = std::max(PolygonTemplate->GetVertexCount(), 1);
      PolygonTemplate->SetVertexCount(n);
      PolygonTemplate->SetVertex(n - 1, p);
      break;
    }
    default: break;
  }
  DrawToolFigure();
}

// 3. the template on the front image only; the back image keeps the part.
void TImgSymvarFrame::DrawToolFigure() {
  if (!FrontCanvas) return;
  platform::Canvas& canvas = *FrontCanvas;
  switch (Tool) {
    case kToolText: TextTemplate->Draw(canvas, *View, 0, 0, DrawMode); break;
    case kToolPin: PinTemplate->Draw(canvas, *View, 0, DrawMode, 0); break;
    case kToolLine:
      if (FirstSegmentShown == 1) LineTemplate->Draw(canvas, *View, DrawMode);
      if (FirstSegmentShown == 1 && SecondSegmentShown == 1) LineTemplate2->Draw(canvas, *View, DrawMode);
      break;
    case kToolArc: ArcTemplate->Draw(canvas, *View, DrawMode); break;
    case kToolEllipticalArc: EllipticalArcTemplate->Draw(canvas, *View, DrawMode); break;
    case kToolEllipse: EllipseTemplate->Draw(canvas, *View, DrawMode); break;
    case kToolPie: PieTemplate->Draw(canvas, *View, DrawMode); break;
    case kToolRectangle: RectangleTemplate->Draw(canvas, *View, DrawMode); break;
    case kToolRoundRectangle: RoundRectangleTemplate->Draw(canvas, *View, DrawMode); break;
    case kToolPolygon: PolygonTemplate->Draw(canvas, *View, DrawMode); break;
    default: return;
  }
  FrontCanvas->Flush();
  if (Host != nullptr) Host->UpdateRect({0, 0, CanvasWidth(), CanvasHeight()});
}

// ---- presses ----

// The pointer stays on the canvas and off the auto-pan's edge band (TimerDragSrcTimer):
// put beyond it, the next press could not reach the point and the view would run off.
void TImgSymvarFrame::WarpCursorTo(TPoint world) {
  constexpr std::int32_t kEdge = 6;
  platform::CanvasPoint at = WorldToSurface(world);
  at.X = std::clamp(at.X, kEdge, std::max(kEdge, CanvasWidth() - 1 - kEdge));
  at.Y = std::clamp(at.Y, kEdge, std::max(kEdge, CanvasHeight() - 1 - kEdge));
  const platform::CanvasPoint origin = Host != nullptr ? Host->SurfaceOrigin() : platform::CanvasPoint{0, 0};
  platform::SetCursorPos(at.X + origin.X, at.Y + origin.Y);
  ToolPointer = at;
}

// A press places the figure where it is pressed, whether or not a move came first.
void TImgSymvarFrame::ToolClick(std::int32_t x, std::int32_t y) {
  if (CurrentPart == nullptr) return;
  TrackPlacement(x, y);
  ToolPointer = {x, y};
  switch (Tool) {
    case kToolText: CommitTextClick(); break;
    case kToolPin: CommitPinClick(); break;
    case kToolLine: CommitLineClick(); break;
    case kToolArc: CommitArcClick(); break;
    case kToolEllipticalArc: CommitEllipticalArcClick(); break;
    case kToolEllipse: CommitEllipseClick(); break;
    case kToolPie: CommitPieClick(); break;
    case kToolRectangle: CommitRectangleClick(); break;
    case kToolRoundRectangle: CommitRoundRectangleClick(); break;
    case kToolPolygon: AddPolygonVertex(); break;
    default: break;
  }
  // The next figure stands at the pointer, where the press left or put it, before any move.
  ShowToolAt(ToolPointer);
}

// A copy of the finished template joins the part under the next id of its kind as
// one placed record; the template keeps its shape for the next object.
template <class T>
void TImgSymvarFrame::CommitTemplate(T& object) {
  if (CurrentPart == nullptr) return;
  const T* added = nullptr;
  if constexpr (std::is_same_v<T, schematic::TPin>) {
    CurrentPart->AddCopyPin(&object);
    added = CurrentPart->GetPin(CurrentPart->GetPinCount() - 1);
  }
#define SYMVAR_COMMIT_KIND(Word, Class, Slot, Field)                   \
  else if constexpr (std::is_same_v<T, Class>) {                       \
    CurrentPart->AddCopy##Word(&object);                               \
    added = CurrentPart->Get##Word(CurrentPart->Get##Word##Count() - 1); \
  }
  SYMVAR_UNDO_KINDS(SYMVAR_COMMIT_KIND)
#undef SYMVAR_COMMIT_KIND
  if (added == nullptr) return;
  if (BackCanvas) {
    CurrentPart->SetCanvas(BackCanvas.get(), View);
    if constexpr (std::is_same_v<T, schematic::TPin>)
      object.Draw(*BackCanvas, *View, 0, DrawMode, 0);
    else if constexpr (std::is_same_v<T, schematic::TText>)
      object.Draw(*BackCanvas, *View, 0, 0, DrawMode);
    else
      object.Draw(*BackCanvas, *View, DrawMode);
    BackCanvas->Flush();
  }
  object.SetId(added->GetId());
  if (UndoLog != nullptr) UndoLog->RecordPlaced(added, 1);
  if (Library != nullptr) Library->SetModified(1);
  FillPinList();
}

void TImgSymvarFrame::CommitTextClick() {
  CommitTemplate(*TextTemplate);
  TextTemplate = FigParameters().GetTextProto();
  WarpCursorTo(TextTemplate->GetLocation());
}

void TImgSymvarFrame::CommitPinClick() {
  CommitTemplate(*PinTemplate);
  PinTemplate = FigParameters().GetPinProto();
  schematic::TPin& pin = *PinTemplate;
  TPoint inner = pin.GetLocation();
  switch (pin.GetOrientation()) {
    case 90: inner.Y += pin.GetLength(); break;
    case 180: inner.X -= pin.GetLength(); break;
    case 270: inner.Y -= pin.GetLength(); break;
    default: inner.X += pin.GetLength(); break;
  }
  WarpCursorTo(inner);
  const std::int32_t step = Settings != nullptr ? Settings->GetAutoIncrement() : 1;
  pin.GetNameText().SetText(NextPinText(pin.GetNameText().GetText(), step));
  pin.GetDesignatorText().SetText(NextPinText(pin.GetDesignatorText().GetText(), step));
}

// Each press after the first adds the first leg up to the corner and starts the
// next leg there, bent the other way; the second leg is never added by itself.
void TImgSymvarFrame::CommitLineClick() {
  if (ClickStage1 == 0) {
    ClickStage1 = 1;
    return;
  }
  if (FirstSegmentShown != 1) return;
  CommitTemplate(*LineTemplate);
  LineTemplate = FigParameters().GetLineProto();
  LineTemplate2 = FigParameters().GetSecondLineProto();
  LineStart = LineGeometry->Point2;
  LineTemplate->SetStartPoint(LineStart);
  if (DocumentLoaded == 1) LineCornerMode ^= 1;
}

namespace {

// Arcs and pies: the first three presses fix the centre, the radius and the start
// angle, each after the pointer is put on the point the next stage starts from;
// true at the fourth, which completes the figure.
template <class Shape, class Warp>
bool NextAngleStage(const Shape& shape, std::uint8_t& stage1, std::uint8_t& stage2, std::uint8_t& stage3,
                    Warp&& warp) {
  if (stage1 == 0) {
    warp(TPoint{shape.GetCenter().X + shape.GetRadius(), shape.GetCenter().Y});
    stage1 = 1;
  } else if (stage2 == 0) {
    warp(shape.GetStartPoint());
    stage2 = 1;
  } else if (stage3 == 0) {
    warp(shape.GetEndPoint());
    stage3 = 1;
  } else {
    stage1 = stage2 = stage3 = 0;
    return true;
  }
  return false;
}

}  // namespace

void TImgSymvarFrame::CommitArcClick() {
  schematic::TArc& arc = *ArcTemplate;
  if (!NextAngleStage(arc, ClickStage1, ClickStage2, ClickStage3, [this](TPoint p) { WarpCursorTo(p); })) return;
  if (arc.GetStartAngle() == arc.GetEndAngle() % kFullTurn) {
    arc.SetStartAngle(0);
    arc.SetEndAngle(kFullTurn);
  }
  CommitTemplate(arc);
  ArcTemplate = FigParameters().GetArcProto();
}

void TImgSymvarFrame::CommitPieClick() {
  if (!NextAngleStage(*PieTemplate, ClickStage1, ClickStage2, ClickStage3, [this](TPoint p) { WarpCursorTo(p); }))
    return;
  CommitTemplate(*PieTemplate);
  PieTemplate = FigParameters().GetPieProto();
}

void TImgSymvarFrame::CommitEllipticalArcClick() {
  schematic::TEllipticalArc& arc = *EllipticalArcTemplate;
  if (ClickStage1 == 0) {
    WarpCursorTo({arc.GetCenter().X + arc.GetXRadius(), arc.GetCenter().Y});
    ClickStage1 = 1;
  } else if (ClickStage2 == 0) {
    WarpCursorTo({arc.GetCenter().X, arc.GetCenter().Y + arc.GetYRadius()});
    ClickStage2 = 1;
  } else if (ClickStage3 == 0) {
    WarpCursorTo(arc.GetStartPoint());
    ClickStage3 = 1;
  } else if (ClickStage4 == 0) {
    WarpCursorTo(arc.GetEndPoint());
    ClickStage4 = 1;
  } else {
    CommitTemplate(arc);
    EllipticalArcTemplate = FigParameters().GetEllipticalArcProto();
    ClickStage1 = ClickStage2 = ClickStage3 = ClickStage4 = 0;
  }
}

void TImgSymvarFrame::CommitEllipseClick() {
  schematic::TElliptical& ellipse = *EllipseTemplate;
  if (ClickStage1 == 0) {
    WarpCursorTo({ellipse.GetCenter().X + ellipse.GetXRadius(), ellipse.GetCenter().Y});
    ClickStage1 = 1;
  } else if (ClickStage2 == 0) {
    WarpCursorTo({ellipse.GetCenter().X, ellipse.GetCenter().Y + ellipse.GetYRadius()});
    ClickStage2 = 1;
  } else {
    CommitTemplate(ellipse);
    EllipseTemplate = FigParameters().GetEllipseProto();
    ClickStage1 = ClickStage2 = 0;
  }
}

namespace {

// Rectangles of both kinds: the first press fixes the first corner, the second
// completes the figure; each puts the pointer on the second corner.
template <class Box, class Warp>
bool NextCornerStage(const Box& box, std::uint8_t& stage1, Warp&& warp) {
  warp(box.GetCorner());
  if (stage1 == 0) {
    stage1 = 1;
    return false;
  }
  stage1 = 0;
  return true;
}

}  // namespace

void TImgSymvarFrame::CommitRectangleClick() {
  if (!NextCornerStage(*RectangleTemplate, ClickStage1, [this](TPoint p) { WarpCursorTo(p); })) return;
  CommitTemplate(*RectangleTemplate);
  RectangleTemplate = FigParameters().GetRectangleProto();
}

void TImgSymvarFrame::CommitRoundRectangleClick() {
  if (!NextCornerStage(*RoundRectangleTemplate, ClickStage1, [this](TPoint p) { WarpCursorTo(p); })) return;
  CommitTemplate(*RoundRectangleTemplate);
  RoundRectangleTemplate = FigParameters().GetRoundRectangleProto();
}

// The pressed vertex stays; a new last one follows the pointer from there.
void TImgSymvarFrame::AddPolygonVertex() {
  schematic::TPolygon& polygon = *PolygonTemplate;
  const std::int32_t n = std::max(polygon.GetVertexCount(), 1);
  TPoint last{0, 0};
  polygon.GetVertex(n - 1, last);
  polygon.SetVertexCount(n + 1);
  polygon.SetVertex(n, last);
}

// The cancel ends a polygon: with three pressed vertices or more it is added without
// its floating last vertex; with fewer nothing is added.
void TImgSymvarFrame::CommitPolygon() {
  if (PolygonTemplate == nullptr) return;
  schematic::TPolygon& polygon = *PolygonTemplate;
  if (polygon.GetVertexCount() > 3) {
    polygon.SetVertexCount(polygon.GetVertexCount() - 1);
    CommitTemplate(polygon);
    PolygonTemplate = FigParameters().GetPolygonProto();
  }
  PolygonTemplate->SetVertexCount(1);
}

// ---- Space and Tab on a running tool ----

std::uint8_t TImgSymvarFrame::TurnToolPrototype() {
  if (DocumentLoaded != 1 || Tool == 0) return 0;
  TSchfigParameter& prototypes = FigParameters();
  switch (Tool) {
    case kToolLine:
      // (1, 0) (1, 1) (2, 0) (2, 1) (3, 0) and round
      if (LineCornerMode == 0 && LineCornerToggle < 3) {
        LineCornerMode = 1;
      } else {
        LineCornerMode = 0;
        LineCornerToggle = LineCornerToggle >= 3 ? 1 : LineCornerToggle + 1;
      }
      // The legs bend the new way on the screen at once: the next press takes them so.
      if (CursorCross != nullptr) ShowToolAt({CursorCross->GetX(), CursorCross->GetY()});
      return 1;
    case kToolPolygon: return 1;
    case kToolPin: prototypes.GetPinProto()->Rotate(prototypes.GetPinProto()->GetLocation(), 90); break;
    case kToolArc: prototypes.GetArcProto()->Rotate(prototypes.GetArcProto()->GetCenter(), 90); break;
    case kToolEllipticalArc:
      prototypes.GetEllipticalArcProto()->Rotate(prototypes.GetEllipticalArcProto()->GetCenter(), 90);
      break;
    case kToolEllipse: prototypes.GetEllipseProto()->Rotate(prototypes.GetEllipseProto()->GetCenter(), 90); break;
    case kToolPie: prototypes.GetPieProto()->Rotate(prototypes.GetPieProto()->GetCenter(), 90); break;
    case kToolRectangle:
      prototypes.GetRectangleProto()->Rotate(prototypes.GetRectangleProto()->GetLocation(), 90);
      break;
    case kToolRoundRectangle:
      prototypes.GetRoundRectangleProto()->Rotate(prototypes.GetRoundRectangleProto()->GetLocation(), 90);
      break;
    case kToolText: prototypes.GetTextProto()->Rotate(prototypes.GetTextProto()->GetLocation(), 90); break;
    default: return 0;
  }
  Refresh();
  DrawToolFigure();
  return 1;
}

// The dialog edits the prototype itself, so the next placements take the change;
// auto-pan is as it was afterwards (the dialog routines keep it).
void TImgSymvarFrame::TabKey() {
  if (DocumentLoaded != 1 || Tool == 0) return;
  TSchfigParameter& prototypes = FigParameters();
  switch (Tool) {
    case kToolArc: EditArcProperties(*prototypes.GetArcProto()); break;
    case kToolEllipticalArc: EditEllipticalArcProperties(*prototypes.GetEllipticalArcProto()); break;
    case kToolEllipse: EditEllipseProperties(*prototypes.GetEllipseProto()); break;
    case kToolPie: EditPieProperties(*prototypes.GetPieProto()); break;
    case kToolLine: EditLineProperties(*prototypes.GetLineProto()); break;
    case kToolRectangle: EditRectangleProperties(*prototypes.GetRectangleProto()); break;
    case kToolRoundRectangle: EditRoundRectangleProperties(*prototypes.GetRoundRectangleProto()); break;
    case kToolPolygon: EditPolygonProperties(*prototypes.GetPolygonProto()); break;
    case kToolText: EditTextProperties(*prototypes.GetTextProto()); break;
    case kToolPin: EditPinProperties(*prototypes.GetPinProto()); break;
    default: return;
  }
  Refresh();
  DrawToolFigure();
}

}  // namespace symvar
