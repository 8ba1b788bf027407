// Click selection, the grip hit test, the in-place text editor, the edit popup's
// default state, and the selection commands and the undo entry of the main
// window's Edit menu.
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdlib>

#include "platform/Texts.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/canvas/SweepMiddle.h"
#include "schematic/model/Arc.h"
#include "schematic/model/ArcAngles.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Line.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Port.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchiniData.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/UndoRedoOperateObject.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// A grip counts as hit strictly within this many pixels of the mouse on both axes.
constexpr std::int32_t kGripReach = 38;

// The edit popup's items the default state hides and disables.
const char* const kEditPopupHidden[] = {"EditPart1",
                                        "mirroredX1",
                                        "mirroredY1",
                                        "OpenSymvar1",
                                        "FindAllCompsSameLibRef1",
                                        "FindAllCompsSameComment1",
                                        "DisplayDesignator",
                                        "DisplayName",
                                        "FindNet",
                                        "AddFootPrint",
                                        "EditComment1",
                                        "FindCompInPcb"};

// The eight places of a box's grips in test order: (x1, y1), (x1, mid y), (x1, y2),
// (mid x, y2), (x2, y2), (x2, mid y), (x2, y1), (mid x, y1).
void BoxGrips(const TPoint& a, const TPoint& b, std::vector<TPoint>& grips) {
  const std::int32_t mx = frame::MidCoordinate(a.X, b.X);
  const std::int32_t my = frame::MidCoordinate(a.Y, b.Y);
  grips = {{a.X, a.Y}, {a.X, my}, {a.X, b.Y}, {mx, b.Y}, {b.X, b.Y}, {b.X, my}, {b.X, a.Y}, {mx, a.Y}};
}

// The point halfway along the arc, counter-clockwise from its start to its end
// (equal angles: the whole circle), found from the angles alone.
TPoint ArcMiddle(const TArc& arc) {
  return frame::SweepMiddle(arc.GetCenter(), arc.GetRadius(), arc.GetStartAngle(), arc.GetEndAngle());
}

}  // namespace

// ---- click selection ----

void TSchPCBFrame::SelectAt(std::uint8_t mode, std::int32_t x, std::uint8_t editText, std::int32_t y) {
  if (DocumentAttached == 0 || SheetDatabase == nullptr) return;
  const TGridGroup& grid = *SheetDatabase->GetOption()->GetGridGroup();
  const std::int32_t tolerance = grid.GetElectricalEnabled() != 0 ? grid.GetElectricalGridRange() : 0;
  if (mode == 1) {
    // Every object or none: no text or entry is picked, and an earlier pick goes.
    SelectionSet->ClearPicked();
    SheetDatabase->SelectObjectsAtPoint(*SelectionSet, 1, editText, 0, 0, tolerance);
  } else {
    const platform::CanvasPoint pixel = SheetToClient({x, y});
    SheetDatabase->SelectAtPoint(*SelectionSet, mode, editText, pixel.X, pixel.Y, tolerance);
  }
  if (SelectionSet->GetSelectionCount() > 0) {
    HasSelection = 1;
    if (SelectionSet->PickedSheetEntry != nullptr) {
      ScratchSheetEntry = std::make_shared<TSheetEntry>();
      ScratchSheetEntry->Assign(SelectionSet->PickedSheetEntry);
      ScratchSheetEntry->SetId(SelectionSet->PickedSheetEntry->GetId());
    }
  } else {
    HasSelection = 0;
  }
  if (editText == 1) UpdateTextEditor();
}


// ---- grips ----

void TSchPCBFrame::HitTestGrips(std::int32_t x, std::int32_t y) {
  if (DocumentAttached == 0 || SelectionSet->GetSelectionCount() != 1) return;
  const auto hit = [&](const TPoint& grip) {
    const platform::CanvasPoint p = SheetToClient(grip);
    return std::abs(std::int64_t{p.X} - x) < kGripReach && std::abs(std::int64_t{p.Y} - y) < kGripReach;
  };
  // The first grip hit in table order sets the code; returns its index or -1.
  const auto first = [&](const std::vector<TPoint>& grips) -> std::int32_t {
    for (std::size_t i = 0; i < grips.size(); ++i)
      if (hit(grips[i])) return static_cast<std::int32_t>(i);
    return -1;
  };
  const auto take = [&](const std::vector<TPoint>& grips, std::uint8_t firstCode) {
    const std::int32_t index = first(grips);
    if (index >= 0) GripCode = static_cast<std::uint8_t>(firstCode + index);
  };
  const TSchPlanarSystem& graphics = *SelectionSet->GetSheetGraphics();
  std::vector<TPoint> grips;
  if (graphics.GetLineCount() == 1) {
    const TLine& line = *graphics.GetLine(0);
    take({line.GetStartPoint(), line.GetEndPoint()}, 25);
  } else if (graphics.GetArcCount() == 1) {
    const TArc& arc = *graphics.GetArc(0);
    const TPoint middle = ArcMiddle(arc);
    const std::int32_t index = first({middle, arc.GetStartPoint(), arc.GetEndPoint()});
    if (index >= 0) GripCode = static_cast<std::uint8_t>(index == 0 ? 38 : 35 + index);
  } else if (graphics.GetRectangleCount() == 1) {
    const TRectangle& rectangle = *graphics.GetRectangle(0);
    BoxGrips(rectangle.GetLocation(), rectangle.GetCorner(), grips);
    take(grips, 45);
  } else if (graphics.GetRoundRectangleCount() == 1) {
    const TRoundRectangle& rectangle = *graphics.GetRoundRectangle(0);
    BoxGrips(rectangle.GetLocation(), rectangle.GetCorner(), grips);
    take(grips, 68);
  } else if (graphics.GetEllipticalArcCount() == 1) {
    const TEllipticalArc& arc = *graphics.GetEllipticalArc(0);
    const TPoint c = arc.GetCenter();
    take({arc.GetStartPoint(), arc.GetEndPoint(), {c.X + arc.GetXRadius(), c.Y}, {c.X, c.Y + arc.GetYRadius()}}, 55);
  } else if (graphics.GetEllipticalCount() == 1) {
    const TElliptical& ellipse = *graphics.GetElliptical(0);
    const TPoint c = ellipse.GetCenter();
    take({{c.X + ellipse.GetXRadius(), c.Y}, {c.X, c.Y + ellipse.GetYRadius()}}, 62);
  } else if (graphics.GetPieChartCount() == 1) {
    const TPieChart& pie = *graphics.GetPieChart(0);
    take({pie.GetStartPoint(), pie.GetEndPoint()}, 64);
  } else if (graphics.GetPolygonCount() == 1) {
    TPolygon& polygon = *graphics.GetPolygon(0);
    for (std::int32_t i = 0; i < polygon.GetVertexCount(); ++i) {
      TPoint vertex;
      polygon.GetVertex(i, vertex);
      grips.push_back(vertex);
    }
    const std::int32_t index = first(grips);
    if (index >= 0) {
      GripCode = 3;
      polygon.SetEditVertex(index + 1);
    }
  } else if (SelectionSet->GetWireCount() == 1 || SelectionSet->GetBusCount() == 1) {
    const bool wire = SelectionSet->GetWireCount() == 1;
    const TSegmentedLine& line = wire ? static_cast<const TSegmentedLine&>(*SelectionSet->GetWire(0))
                                      : static_cast<const TSegmentedLine&>(*SelectionSet->GetBus(0));
    if (line.GetSegmentCount() == 0) return;
    take({line.GetSegment(0)->GetStartPoint(), line.GetSegment(line.GetSegmentCount() - 1)->GetEndPoint()},
         wire ? 22 : 11);
  } else if (SelectionSet->GetPortCount() == 1) {
    take({SelectionSet->GetPort(0)->GetEndPoint()}, 27);
  } else if (SelectionSet->GetSheetSymbolCount() == 1) {
    const TSheetSymbol& symbol = *SelectionSet->GetSheetSymbol(0);
    BoxGrips(symbol.GetLocation(), symbol.GetBottomRight(), grips);
    take(grips, 28);
  }
}

// ---- the in-place text editor ----

void TSchPCBFrame::PlaceTextEditor() {
  if (SelectionSet->GetSelectionCount() != 1 || SelectionSet->GetSheetGraphics()->GetTextCount() != 1) return;
  const TText& text = *SelectionSet->GetSheetGraphics()->GetText(0);
  const platform::CanvasPoint at = SheetToClient(text.GetLocation());
  const std::int32_t h = text.GetPixelHeight();
  const std::int32_t w = text.GetPixelWidth();
  // The orientation in tenths of a degree; a slanted text leaves the editor where it was.
  switch (text.GetOrientation() * 10) {
    case 0:
      TextMemo.Top = at.Y;
      TextMemo.Left = at.X;
      TextMemo.Height = h;
      TextMemo.Width = w;
      break;
    case 900:
      TextMemo.Top = at.Y - w;
      TextMemo.Left = at.X;
      TextMemo.Height = w;
      TextMemo.Width = h;
      break;
    case 1800:
      TextMemo.Top = at.Y - h;
      TextMemo.Left = at.X - w;
      TextMemo.Height = h;
      TextMemo.Width = w;
      break;
    case 2700:
      TextMemo.Top = at.Y;
      TextMemo.Left = at.X - h;
      TextMemo.Height = w;
      TextMemo.Width = h;
      break;
    default:
      break;
  }
  TextMemo.Font = text.GetFont();
  TextMemo.Font.Color = text.GetColor();
  TextMemo.Font.Escapement = 0;
  TextMemo.Font.Orientation = 0;
  TextMemo.Font.SetSize(text.GetSize() / 100000);
  TextMemo.Text = text.GetText();
  Host->TextMemoChanged();
}

void TSchPCBFrame::UpdateTextEditor() {
  if (DocumentAttached == 0) return;
  PlaceTextEditor();
  TSchPlanarSystem& sheetGraphics = *SheetDatabase->GetSheetGraphics();
  const auto clearEditReady = [&] {
    for (std::int32_t i = 0; i < sheetGraphics.GetTextCount(); ++i) sheetGraphics.GetText(i)->SetEditReady(0);
  };
  if (SelectionSet->GetSelectionCount() != 1 || SelectionSet->GetSheetGraphics()->GetTextCount() != 1) {
    clearEditReady();
    if (TextMemo.Visible) {
      TextMemo.Visible = false;
      Host->TextMemoChanged();
    }
    return;
  }
  TText& text = *SelectionSet->GetSheetGraphics()->GetText(0);
  if (text.GetEditReady() == 0) {
    text.SetEditReady(1);
    return;
  }
  const TSchiniData* settings = SheetDatabase->GetSettings();
  if (settings == nullptr || settings->GetInPlaceEditing() != 0) {
    TextMemo.Visible = true;
    clearEditReady();
    Host->TextMemoChanged();
  }
}

// ---- the edit popup ----

TSchMenuItemState* TSchPCBFrame::FindEditPopupItem(const std::string& caption) {
  BuildPopupItems();
  for (TSchMenuItemState& item : EditPopupItems)
    if (item.Name == caption) return &item;
  for (TSchMenuItemState& item : EditPopupItems)
    if (item.Caption == caption) return &item;
  return nullptr;
}

void TSchPCBFrame::ResetEditPopup() {
  BuildPopupItems();
  for (TSchMenuItemState& item : EditPopupItems) {
    if (item.Name == "ObjProperties" || item.Name == "objAlign") {
      item.Visible = true;
      item.Enabled = item.Name == "ObjProperties";
    }
    for (const char* hidden : kEditPopupHidden)
      if (item.Name == hidden) item.Visible = item.Enabled = false;
  }
}

std::uint8_t TSchPCBFrame::SelectedComponentsShareLibRef() const {
  const std::int32_t count = SelectionSet->GetComponentCount();
  for (std::int32_t i = 0; i < count; ++i)
    for (std::int32_t k = i + 1; k < count; ++k)
      if (!platform::SameText(SelectionSet->GetComponent(i)->GetLibraryRef(),
                              SelectionSet->GetComponent(k)->GetLibraryRef()))
        return 0;
  return 1;
}

// ---- selection commands ----

void TSchPCBFrame::SelectAll() {
  if (DocumentAttached == 0) return;
  // A carry under way moves the selection: it goes back before the selection changes.
  PutBackPendingEdit();
  SelectAt(1, 0, 0, 0);
  UpdateEditMenus();
  // The pick draws each object it selects over the picture, those already
  // selected a second time: the picture is drawn afresh.
  Redraw();
}

void TSchPCBFrame::DeselectAll() {
  if (DocumentAttached == 0) return;
  SelectAt(1, 0, 1, 0);
  UpdateEditMenus();
  Redraw();
}

void TSchPCBFrame::StartAreaRect(std::int32_t x, std::int32_t y) {
  AreaRectCorner1 = {0, 0};
  AreaRectCorner2 = {0, 0};
  AreaSelecting = 1;
  const TPoint at = ClientToSheet(x, y);
  AreaRectCorner1 = at;
  AreaRectCorner2 = at;
}

void TSchPCBFrame::FinishAreaSelection() {
  if (DocumentAttached == 0) return;
  EraseCrossHair();
  TRect area{std::min(AreaRectCorner1.X, AreaRectCorner2.X), std::max(AreaRectCorner1.Y, AreaRectCorner2.Y),
             std::max(AreaRectCorner1.X, AreaRectCorner2.X), std::min(AreaRectCorner1.Y, AreaRectCorner2.Y)};
  TRect repaired = area;
  if (repaired.Left == repaired.Right) {
    repaired.Left -= 400000;
    repaired.Right += 400000;
  }
  if (repaired.Top == repaired.Bottom) {
    repaired.Top += 400000;
    repaired.Bottom -= 400000;
  }
  RefreshScreenRect(repaired);
  SheetDatabase->SelectInArea(*SelectionSet, area.Left, area.Bottom, area.Right, area.Top, 1, 1);
  HasSelection = SelectionSet->GetSelectionCount() > 0 ? 1 : 0;
  AreaSelecting = 0;
  UpdateEditMenus();
}

void TSchPCBFrame::DrawAreaOutline(const TPoint& a, const TPoint& b) {
  const platform::CanvasPoint p = SheetToClient(a);
  const platform::CanvasPoint q = SheetToClient(b);
  const QRect outline(QPoint(std::min(p.X, q.X), std::min(p.Y, q.Y)), QPoint(std::max(p.X, q.X), std::max(p.Y, q.Y)));
  {
    QPainter painter(WindowImage.get());
    painter.setPen(QPen(QColor(0, 128, 128), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outline);
  }
  Host->UpdateRect({outline.left(), outline.top(), outline.right() + 2, outline.bottom() + 2});
}

void TSchPCBFrame::OpenSelectionProperties() {
  if (SelectionSet->GetSelectionCount() > 0) ObjPropertiesClick();
}

void TSchPCBFrame::StartDrag() {
  if (DocumentAttached == 0) return;
  EditState = 7;
  SetCursorCode(-1);
  SheetDatabase->SetModified(1);
}

void TSchPCBFrame::StartDragTool() { StartDrag(); }

// ---- undo and redo ----

namespace {

// Replays one user action through `step` in one edit batch of the sheet, whose end
// builds every connection node and works out every dot once, whatever the action held;
// true when the log moved.
template <class Step>
bool Replay(TToldanDataBase& sheet, TCommandManger& log, Step&& step) {
  const std::int32_t before = log.GetCurrentPosition();
  sheet.BeginEditBatch();
  sheet.BuildConnectionIndex();
  sheet.RefreshAllDots();
  step();
  const bool moved = log.GetCurrentPosition() != before;
  sheet.EndEditBatch();
  return moved;
}

}  // namespace

void TSchPCBFrame::UndoStep() {
  SettleBeforeReplay();
  // The selection refers to objects the replay may free: it goes first.
  SelectAt(1, 0, 1, 0);
  SelectionSet->DetachAll();
  GripsShown = 0;
  bool replayed = false;
  if (DocumentAttached != 0 && UndoLog->GetCanUndo() == 1 && UndoBudget > 0)
    replayed = Replay(*SheetDatabase, *UndoLog, [this] { UndoPlayer->Undo(1, UndoBudget); });
  if (DocumentAttached == 0) return;
  if (!replayed) SheetDatabase->BuildConnectionIndex();
  RearmToolAfterReplay();
  // Every replayed step changes the sheet, the last one in the log too.
  if (replayed) {
    Redraw();
    SheetDatabase->SetModified(1);
  }
  Repaint(true);
  DrawFloatingPaste();
}

void TSchPCBFrame::RedoStep() {
  SettleBeforeReplay();
  SelectAt(1, 0, 1, 0);
  SelectionSet->DetachAll();
  GripsShown = 0;
  bool replayed = false;
  if (DocumentAttached != 0 && UndoLog->GetCanRedo() == 1)
    replayed = Replay(*SheetDatabase, *UndoLog, [this] { UndoPlayer->Redo(1, UndoBudget); });
  if (DocumentAttached == 0) return;
  if (!replayed) SheetDatabase->BuildConnectionIndex();
  RearmToolAfterReplay();
  if (replayed) {
    Redraw();
    SheetDatabase->SetModified(1);
  }
  Repaint(true);
  DrawFloatingPaste();
}

// A tool still armed, or a paste still hanging on the cursor, snaps to the sheet
// as the replay left it.
void TSchPCBFrame::RearmToolAfterReplay() {
  if (ToolMode != 0) HotSpotsStart(ToolMode);
  if (EditState == 2) PrepareHotSpots(2);
}

void TSchPCBFrame::Undo() { UndoStep(); }
void TSchPCBFrame::Redo() { RedoStep(); }

void TSchPCBFrame::SetSnapGridStep(std::int32_t step) {
  if (DocumentAttached == 0) return;
  SheetDatabase->GetOption()->GetGridGroup()->SetSnapGrid(step);
  Redraw();
}

void TSchPCBFrame::SetSnapGrid(std::int32_t step) { SetSnapGridStep(step); }

}  // namespace schematic
