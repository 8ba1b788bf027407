// The outline tools of the board frame: the board outline, an outline cut, a
// pour outline and a split plane are drawn leg by leg. A click fixes the pending
// leg, a double click closes the outline and makes the object; while the mouse
// moves, two rubber legs run from the last fixed point to the cursor and a
// closing leg back to the first point.
#include <QDialog>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/connectivity/NetComb.h"
#include "board/editor/dialogs/PolygonPourDialog.h"
#include "board/editor/dialogs/RoutingSmallDialogs.h"
#include "board/editor/router/CreatDrawFigData.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/ContourPolygon.h"
#include "board/model/pour/ElementCrossing.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "geometry/ArcGeometry.h"
#include "geometry/GeoBasic.h"
#include "geometry/PolygonGeometry.h"
#include "board/model/document/FigParameter.h"
#include "platform/MessageBox.h"

namespace board {

namespace {

constexpr TColorValue kRed = RGB(255, 0, 0);
constexpr std::int32_t kBoardLegWidth = 10000;
constexpr std::int32_t kWorldSize = 1000000000;
constexpr const char* kPourCross = "Sorry Line Cross";
constexpr const char* kOutlineCross = "Sorry  Line Cross  ";

// The element crosses an element of the outline (meeting at end points aside).
bool CrossesLine(TPCBBoardOutLine& outline, TBasicLine& element) { return TouchesElement(outline, element); }

}  // namespace

// ---- arming ----

namespace {

// The outline tools start on the emptied outline prototype and its two rubber
// legs, in corner mode 1 with no point fixed.
void ArmOutlineBuilder(TImgBrevanFrame& f, std::int32_t width) {
  f.OutlineBuilder = &f.FigParameter->GetBoardOutline();
  f.OutlineBuilder->ClearAndFree();
  f.OutlineBuilder->SetLineWidth(width);
  f.OutlineLeg1 = &f.FigParameter->GetContourElement(0);
  f.OutlineLeg2 = &f.FigParameter->GetContourElement(1);
  f.GrabHandle = 0;
  f.SetCanvasCursor(kCursorNone);
  f.CornerMode = 1;
  f.FirstPointTaken = 0;
}

}  // namespace

void TImgBrevanFrame::ArmSplitPlaneOutline() {
  // A split plane's outline is drawn in the width a new outline has, whatever
  // width the tool before it left on the prototype.
  ArmOutlineBuilder(*this, TPCBBoardOutLine::kDefaultLineWidth);
}

void TImgBrevanFrame::StartBoardOutline() {
  if (DocumentReady != 1 || FigParameter == nullptr) return;
  SelectDatabase->ClearLists(0);
  PlaceTool = PlaceBoardOutline;
  RemovePopupShortcuts();
  ArmOutlineBuilder(*this, 100000);
}

void TImgBrevanFrame::StartBoardOutlineCut() {
  StartBoardOutline();
  if (PlaceTool != PlaceBoardOutline) return;
  PlaceTool = PlaceBoardOutlineCut;
  OutlineBuilder->SetLineWidth(1000);
}

void TImgBrevanFrame::StartPour() {
  if (DocumentReady != 1 || FigParameter == nullptr || RepourBusy()) return;
  // With one pour or pour outline selected its properties are edited instead.
  const TBrevanSelection& sel = *SelectDatabase;
  if (sel.GetObjectCount() == 1 && (sel.GetSelectedPourOutlineCount() == 1 || sel.GetSelectedPourPieceCount() == 1)) {
    EditPourAndRebuild();
    return;
  }
  EnsureCopperLayer();
  NewPour = &FigParameter->GetSmartCopper();
  NewPour->SetNetId(0);
  const std::int32_t layer = Database->GetLayerStack().GetCurrentLayerCode();
  NewPour->SetLayer(layer >= 1 && layer <= 48 ? layer : 1);
  std::string language = Filesystem != nullptr ? Filesystem->GetLanguageName() : std::string();
  TPolygonPourForm form;
  form.InitDialog(NewPour, Database->GetUnitScale(), language, Database.get());
  if (RunDialog(form) != QDialog::Accepted) return;
  ShowCurrentLayerTab();
  PlaceTool = PlacePourOutline;
  RemovePopupShortcuts();
  NewPour->GetOutLine()->ClearAndFree();
  NewPour->GetPourOutLine()->ClearAndFree();
  if (const TLayer* own = Database->GetLayerStack().GetLayer(NewPour->GetLayer()))
    NewPour->SetColor(static_cast<std::int32_t>(own->GetColor()));
  ArmOutlineBuilder(*this, NewPour->GetTrackWidth());
}

// ---- snapping and legs ----

void TImgBrevanFrame::SnapPoint(TPoint& point) const {
  // The point stays inside the board world (0 to 1000000000 on both axes).
  const TPCBBoardOption& option = Database->GetBoardOption();
  GetPcb_SnapGridPoint(&point, 0, kWorldSize, kWorldSize, 0, 1, option.GetSnapX(), option.GetSnapY());
}

void TImgBrevanFrame::ComputeStraightLegs() {
  Leg1Shown = 1;
  LineBuilder->SetPoints(LegStart, LegEnd, LegOrderFlip, CornerMode);
  OutlineLeg1->SetIsArc(0);
  OutlineLeg2->SetIsArc(0);
  OutlineLeg1->SetStartPoint(LegStart);
  OutlineLeg1->SetEndPoint(LineBuilder->Point2);
  OutlineLeg2->SetStartPoint(LineBuilder->Point2);
  if (LineBuilder->HasCorner == 1) {
    OutlineLeg2->SetEndPoint(LineBuilder->Point3);
    Leg2Shown = 1;
  } else {
    Leg2Shown = 0;
  }
}

bool TImgBrevanFrame::ComputeArcLeg() {
  TPoint d = LegStart;
  if (OutlineBuilder->GetLineCount() > 0) {
    const TBasicLine* last = OutlineBuilder->GetLine(OutlineBuilder->GetLineCount() - 1);
    if (last->GetIsArc() == 1) {
      // A point on the tangent at the arc's end, on the side the arc came from.
      const TPoint c = last->GetCenterPoint();
      const TPoint e = last->GetEndPoint();
      TPoint t{e.X - (e.Y - c.Y), e.Y + (e.X - c.X)};
      if (last->GetArcDirection() == 1) t = {e.X + (e.Y - c.Y), e.Y - (e.X - c.X)};
      d = t;
    } else if (last->GetStartPoint() == LegStart) {
      d = last->GetEndPoint();
    } else if (last->GetEndPoint() == LegStart) {
      d = last->GetStartPoint();
    }
  }
  Leg1Shown = 1;
  std::int32_t radius = 0;
  if (LegStart == LegEnd || (d == LegStart && LegStart.Y == LegEnd.Y) ||
      (static_cast<std::int64_t>(LegStart.X - d.X) * (LegEnd.Y - d.Y) ==
       static_cast<std::int64_t>(LegEnd.X - d.X) * (LegStart.Y - d.Y)) ||
      !LineBuilder->SetArc(d, LegStart, LegEnd, radius)) {
    OutlineLeg1->SetIsArc(0);
    return false;
  }
  OutlineLeg1->SetIsArc(1);
  OutlineLeg1->SetStartPoint(LegStart);
  OutlineLeg1->SetEndPoint(LegEnd);
  OutlineLeg2->SetStartPoint(LegEnd);
  std::uint8_t sense = 1;
  const bool adjust = IsAdjustArcPointStartAndEnd(d.X, d.Y, LegStart.X, LegStart.Y, LegEnd.X, LegEnd.Y, 0) != 0;
  if (adjust) sense = 0;
  if (LegOrderFlip == 1 && !adjust) sense = sense == 1 ? 0 : 1;
  OutlineLeg1->SetArcDirection(sense);
  OutlineLeg1->SetCenterPoint(LineBuilder->Point3);
  OutlineLeg1->SetRadius(radius);
  Leg2Shown = 0;
  return true;
}

namespace {

struct TLegLook {
  TColorValue Colour;
  std::int32_t Width;
};

}  // namespace

static void MoveOutlineLegs(TImgBrevanFrame& f, TLegLook look) {
  TPCBBoardOutLine& outline = *f.OutlineBuilder;
  f.OutlineLeg1->RefreshScreenArea(f.CanvasHeight());
  f.OutlineLeg2->RefreshScreenArea(f.CanvasHeight());
  // The legs fixed so far are drawn on the window alone, as the legs following
  // the pointer: their areas too are put back from the back image first.
  if (outline.GetLineCount() > 1) outline.RefreshScreenArea(f.CanvasHeight());
  else if (outline.GetLineCount() == 1) outline.GetLine(0)->RefreshScreenArea(f.CanvasHeight());
  if (f.Cursor) f.Cursor->Erase();
  TPoint p = f.CursorPoint;
  f.SnapPoint(p);
  if (f.FirstPointTaken == 0) {
    f.LegStart = p;
    f.OutlineLeg1->SetStartPoint(p);
    outline.GetSpareLine()->SetEndPoint(p);
    return;
  }
  f.LegEnd = p;
  if (f.LegEnd == f.LegStart) {
    f.Leg1Shown = f.Leg2Shown = 0;
  } else if (f.CornerMode >= 1 && f.CornerMode <= 3) {
    f.ComputeStraightLegs();
  } else if (!f.ComputeArcLeg()) {
    f.CornerMode = 3;
    f.ComputeStraightLegs();
    f.CornerMode = 4;
  }
  // The legs are xor-ed onto the window: on the bare board they show in their
  // colour, and over copper of that colour (a pour of their layer) they still
  // show instead of vanishing.
  platform::Canvas& window = f.WindowCanvas();
  const platform::PenMode was = window.GetPenMode();
  window.SetPenMode(platform::PenMode::Xor);
  if (f.Leg1Shown == 1) f.OutlineLeg1->Draw(kOnWindow, 1, look.Width, 1, look.Colour, 0);
  if (f.Leg2Shown == 1) f.OutlineLeg2->Draw(kOnWindow, 1, look.Width, 1, look.Colour, 0);
  if (outline.GetLineCount() > 1) {
    outline.GetSpareLine()->SetStartPoint(f.LegEnd);
    outline.GetSpareLine()->Draw(kOnWindow, 1, outline.GetLineWidth(), 1, look.Colour, 0);
  }
  outline.DrawInColor(kOnWindow, 1, 0, look.Colour, 0, 1);
  window.SetPenMode(was);
}

void TImgBrevanFrame::MoveBoardOutlineLegs() {
  if (OutlineBuilder != nullptr) MoveOutlineLegs(*this, {kRed, kBoardLegWidth});
}

void TImgBrevanFrame::MoveOutlineCutLegs() {
  if (OutlineBuilder != nullptr) MoveOutlineLegs(*this, {kRed, kBoardLegWidth});
}

void TImgBrevanFrame::MoveSplitPlaneLegs() {
  if (OutlineBuilder == nullptr) return;
  const TLayer* layer = Database->GetLayerStack().GetCurrentLayer();
  MoveOutlineLegs(*this, {layer != nullptr ? layer->GetColor() : kRed, OutlineBuilder->GetLineWidth()});
}

void TImgBrevanFrame::MovePourOutlineLegs() {
  if (OutlineBuilder == nullptr || NewPour == nullptr) return;
  const TPCBsystemColor& colors = Database->GetSystemColor();
  const TColorValue colour = colors.GetCopperColorEnable() != 0 ? colors.GetCopperColor()
                                                                 : static_cast<TColorValue>(NewPour->GetColor());
  MoveOutlineLegs(*this, {colour, NewPour->GetTrackWidth()});
}

bool TImgBrevanFrame::IsInsideBoard(TPoint point) {
  TPCBBoardOutLine* board = Database->GetBoardSystem().GetBoardOutLine();
  if (board->GetLineCount() == 0) return true;
  BuildVertices(*board);
  const std::vector<TPoint>& v = board->GetVertices();
  if (v.empty()) return true;
  return IsPiontInPolygon(point.X, point.Y, v.data(), static_cast<std::int32_t>(v.size()) - 1) != 0;
}

// ---- fixing a leg ----

namespace {

// A copy of the pending leg joins the outline; the next legs start at the
// corner the builder computed last (the end of an arc leg). The window shows
// it as it showed the pending leg: the back image keeps the board alone.
void FixLeg(TImgBrevanFrame& f, const char* crossText) {
  if (f.LegStart == f.LegEnd) return;
  if (CrossesLine(*f.OutlineBuilder, *f.OutlineLeg1)) {
    platform::ShowMessage(crossText);
    return;
  }
  f.OutlineBuilder->AddLine(f.OutlineLeg1);
  f.LegStart = f.OutlineLeg1->GetIsArc() == 1 ? f.LegEnd : f.OutlineLeg1->GetEndPoint();
  f.LegOrderFlip = f.LegOrderFlip == 0 ? 1 : 0;
  f.OutlineLeg1->SetStartPoint(f.LegStart);
}

}  // namespace

void TImgBrevanFrame::AddBoardOutlineLeg() {
  if (OutlineBuilder == nullptr) return;
  if (FirstPointTaken == 0) {
    FirstPointTaken = 1;
    return;
  }
  FixLeg(*this, kOutlineCross);
}

void TImgBrevanFrame::AddOutlineCutLeg() {
  if (OutlineBuilder == nullptr) return;
  if (FirstPointTaken == 0) {
    FirstPointTaken = 1;
    return;
  }
  const std::int32_t before = OutlineBuilder->GetLineCount();
  FixLeg(*this, kOutlineCross);
  if (OutlineBuilder->GetLineCount() != before) Database->SetModified(1);
}

void TImgBrevanFrame::AddSplitPlaneLeg() {
  if (OutlineBuilder == nullptr) return;
  if (FirstPointTaken == 0) {
    FirstPointTaken = 1;
    return;
  }
  FixLeg(*this, kOutlineCross);
}

void TImgBrevanFrame::AddPourOutlineLeg() {
  if (OutlineBuilder == nullptr || NewPour == nullptr) return;
  if (FirstPointTaken == 0) {
    if (IsInsideBoard(CursorPoint)) FirstPointTaken = 1;
    return;
  }
  if (LegStart == LegEnd || !IsInsideBoard(CursorPoint)) return;
  FixLeg(*this, kPourCross);
}

// ---- closing ----

namespace {

// The crossing tests of a close and the last leg added; false (after the
// message) when the last leg or the closing leg would cross the outline.
bool TakeLastLeg(TImgBrevanFrame& f, const char* crossText) {
  TPCBBoardOutLine& outline = *f.OutlineBuilder;
  TBasicLine& closing = *outline.GetSpareLine();
  if (outline.GetLineCount() > 0) {
    closing.SetIsArc(0);
    closing.SetStartPoint(outline.GetLine(outline.GetLineCount() - 1)->GetEndPoint());
    closing.SetEndPoint(outline.GetLine(0)->GetStartPoint());
  }
  if (f.CornerMode != 4) {
    if (f.LegStart != f.LegEnd && CrossesLine(outline, *f.OutlineLeg1)) {
      platform::ShowMessage(crossText);
      return false;
    }
    if (outline.GetLineCount() > 1) {
      TBasicLine probe;
      probe.SetStartPoint(f.LegStart != f.LegEnd ? f.OutlineLeg1->GetEndPoint() : closing.GetStartPoint());
      probe.SetEndPoint(closing.GetEndPoint());
      if (CrossesLine(outline, probe)) {
        platform::ShowMessage(crossText);
        return false;
      }
    }
    if (f.LegStart != f.LegEnd) outline.AddLine(f.OutlineLeg1);
  }
  return true;
}

// The closing leg runs from the end of the last element to the first point.
void AddClosingLeg(TPCBBoardOutLine& outline) {
  TBasicLine closing;
  closing.SetIsArc(0);
  closing.SetStartPoint(outline.GetLine(outline.GetLineCount() - 1)->GetEndPoint());
  closing.SetEndPoint(outline.GetLine(0)->GetStartPoint());
  if (closing.GetStartPoint() != closing.GetEndPoint()) outline.AddLine(&closing);
  outline.Renumber();
}

}  // namespace

void TImgBrevanFrame::CloseBoardOutline() {
  if (DocumentReady != 1 || OutlineBuilder == nullptr) return;
  if (!TakeLastLeg(*this, kOutlineCross)) return;
  if (OutlineBuilder->GetLineCount() < 2) return;
  AddClosingLeg(*OutlineBuilder);
  TPCBBoardOutLine* board = Database->GetBoardSystem().GetBoardOutLine();
  UndoLog->RecordBoardOutlineReplace(board, 1);
  board->AssignShape(OutlineBuilder);
  OutlineBuilder->ClearAndFree();
  FirstPointTaken = 0;
  Database->SetModified(1);
  RefreshLayerDisplay();
}

void TImgBrevanFrame::CloseOutlineCut() {
  if (DocumentReady != 1 || OutlineBuilder == nullptr) return;
  if (!TakeLastLeg(*this, kOutlineCross)) return;
  if (OutlineBuilder->GetLineCount() < 2) return;
  AddClosingLeg(*OutlineBuilder);
  TBoardSystem& system = Database->GetBoardSystem();
  system.AddCut(OutlineBuilder);
  if (TPCBBoardOutLine* cut = system.GetOutLineCut(system.GetOutLineCutCount() - 1)) {
    cut->Draw(kOnBackBuffer, 1, 0);
    cut->Draw(kOnWindow, 1, 0);
    UndoLog->RecordOutlineCutAdded(cut, 1);
  }
  OutlineBuilder->ClearAndFree();
  FirstPointTaken = 0;
  Database->SetModified(1);
}

void TImgBrevanFrame::ClosePourOutline() {
  if (DocumentReady != 1 || OutlineBuilder == nullptr || NewPour == nullptr) return;
  if (!IsInsideBoard(CursorPoint)) return;
  if (const TLayer* own = Database->GetLayerStack().GetLayer(NewPour->GetLayer()))
    NewPour->SetColor(static_cast<std::int32_t>(own->GetColor()));
  if (!TakeLastLeg(*this, kPourCross)) return;
  TPoint crossing{0, 0};
  if (OutlineBuilder->GetLineCount() < 2 || FindSelfCrossing(*OutlineBuilder, crossing) || PouringId != 0) return;
  // A new pour cannot be undone: the history ends here, once the close is
  // taken (a refused close leaves it as it was).
  UndoLog->Clear();
  AddClosingLeg(*OutlineBuilder);
  NewPour->GetOutLine()->AssignShape(OutlineBuilder);
  NewPour->CopyOutLineToPourOutLine();
  TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
  pours.AddSmartCopper(NewPour);
  OutlineBuilder->ClearAndFree();
  FirstPointTaken = 0;
  Database->SetModified(1);
  if (TSmartCopper* added = pours.GetSmartCopper(pours.GetSmartCopperCount() - 1)) RepourSmartCopper(added, 1);
}

void TImgBrevanFrame::CloseSplitPlane() {
  if (DocumentReady != 1 || OutlineBuilder == nullptr) return;
  if (!TakeLastLeg(*this, kPourCross)) return;
  if (OutlineBuilder->GetLineCount() < 2) return;
  AddClosingLeg(*OutlineBuilder);
  FirstPointTaken = 0;
  TPCBSplitMixPlane plane;
  plane.AssignShape(OutlineBuilder);
  const std::int32_t layer = Database->GetLayerStack().GetCurrentLayerCode();
  const std::string name = AskSplitNetName(layer, "");
  const TNetClass* all = Database->GetNetSystem().AllNets();
  TSingleNet* net = all != nullptr && !name.empty() ? all->FindNetByName(name) : nullptr;
  if (net != nullptr && net->GetNetID() != 0) {
    plane.SetNetId(net->GetNetID());
    plane.SetNetName(net->GetName());
    plane.SetLayer(layer);
    TSplitMixPlaneSystem& planes = Database->GetSplitMixPlaneSystem();
    planes.AddPlane(&plane);
    if (TPCBSplitMixPlane* added = planes.GetPlane(planes.GetPlaneCount() - 1)) {
      if (const TLayer* own = Database->GetLayerStack().GetLayer(layer)) added->SetColor(own->GetColor());
      added->Draw(kOnBackBuffer, 0);
      added->Draw(kOnWindow, 0);
    }
    RebuildNetConnections(net);
  } else {
    CancelCurrentTool();
  }
  OutlineBuilder->ClearAndFree();
}

void TImgBrevanFrame::RebuildNetConnections(TSingleNet* net) {
  if (net == nullptr) return;
  RebuildNet(net);
  RefreshLayerDisplay();
}

void TImgBrevanFrame::RebuildSplitPlaneNets() {
  for (std::int32_t i = 0; i < SelectDatabase->GetSplitMixPlaneSystem().GetPlaneCount(); ++i) {
    const TPCBSplitMixPlane* plane = SelectDatabase->GetSplitMixPlaneSystem().GetPlane(i);
    if (plane == nullptr) continue;
    if (TSingleNet* net = Database->FindNetById(plane->GetNetId())) RebuildNetConnections(net);
  }
}

std::string TImgBrevanFrame::AskSplitNetName(std::int32_t layer, std::string current) {
  if (ChooseSplitNet) return ChooseSplitNet(layer);
  TChooseSplitFrm dialog;
  dialog.Init(Database->GetLayerStack().GetLayer(layer), current);
  return RunDialog(dialog) == QDialog::Accepted ? current : std::string();
}

void TImgBrevanFrame::ChangeSplitPlaneNet() {
  if (SelectDatabase->GetSelectedSplitPlaneCount() != 1) return;
  TPCBSplitMixPlane* plane = SelectDatabase->GetSelectedSplitPlane(0);
  const TNetClass* all = Database->GetNetSystem().AllNets();
  const TSingleNet* current = plane != nullptr && all != nullptr ? all->FindNetByID(plane->GetNetId()) : nullptr;
  if (current == nullptr) return;
  const std::string name = AskSplitNetName(plane->GetLayer(), current->GetName());
  const TSingleNet* chosen = name.empty() ? nullptr : all->FindNetByName(name);
  const std::int32_t oldId = plane->GetNetId();
  if (chosen == nullptr || chosen->GetNetID() == 0 || chosen->GetNetID() == oldId) return;
  plane->SetNetName(chosen->GetName());
  plane->SetNetId(chosen->GetNetID());
  // Not recorded: the history stays, and a later undo of the plane's moves
  // leaves its net as chosen here.
  Database->SetModified(1);
  RebuildTwoNets(chosen->GetNetID(), oldId);
}

void TImgBrevanFrame::RebuildTwoNets(std::int32_t newId, std::int32_t oldId) {
  if (newId != oldId && oldId > 0)
    if (TSingleNet* net = Database->FindNetById(oldId)) RebuildNetConnections(net);
  if (newId > 0)
    if (TSingleNet* net = Database->FindNetById(newId)) RebuildNetConnections(net);
}

}  // namespace board
