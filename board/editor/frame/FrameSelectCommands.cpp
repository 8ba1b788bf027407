// Popup commands that widen the selection to related objects or narrow the
// pick filter, and the small queries the main window asks of the frame.

#include <QDialog>

#include "board/editor/dialogs/RoutingSmallDialogs.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

namespace {

// Highest layer number that ChooseCurrentLayer accepts from its dialog.
constexpr std::int32_t kLastLayerCode = 73;

}  // namespace

void TImgBrevanFrame::QMTeardrop1Click() { RemovePopupShortcuts(); }

void TImgBrevanFrame::SelectShapeClick() {
  TFigFilter& filter = Database->GetFilter();
  // The filter is emptied before shapes are enabled; the other way round would switch shapes off
  // again.
  filter.SelectNothing();
  filter.SetShapeEn(1);
}

void TImgBrevanFrame::SelecSmartShapeClick() {
  PromotePourPiecesToPours();
  RedrawBoard(1);
}

void TImgBrevanFrame::SelectSameComponents(bool byFootprint) {
  if (DocumentReady != 1) return;
  TBrevanSelection& s = *SelectDatabase;
  // Exactly one component has to be selected, since it supplies the footprint name or comment that
  // the others are compared with.
  if (s.GetSelectedComponentCount() != 1) return;
  const TPCBComponent* picked = s.GetSelectedComponent(0);
  if (picked == nullptr) return;
  // Without a footprint there is no name to compare, so the command ends here.
  if (byFootprint && picked->GetFootprint() == nullptr) return;
  // Exact comparison, letter case included.
  const std::string value = byFootprint ? picked->GetFootprintName() : picked->GetComment().GetText();
  const TPCBComponentClass* all = Database->GetComponentSystem().AllComponents();
  if (all == nullptr) return;
  bool added = false;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    TPCBComponent* c = all->GetComponent(i);
    // Leaving out components already marked as selected, the picked one included, keeps the
    // selection list free of duplicates.
    if (c == nullptr || c->GetID() == 0 || c == picked || c->GetSelected() != 0) continue;
    if (byFootprint) {
      if (c->GetFootprint() == nullptr || c->GetFootprintName() != value) continue;
    } else if (c->GetComment().GetText() != value) {
      continue;
    }
    c->SetSelected(1);
    s.AddSelectedComponent(c);
    added = true;
  }
  if (added) RedrawBoard(1);
}

void TImgBrevanFrame::SameComment1Click() { SelectSameComponents(false); }

void TImgBrevanFrame::SameFootPrint1Click() { SelectSameComponents(true); }

void TImgBrevanFrame::LayerPageControlChanging(bool& allowChange) { allowChange = LayerChangeAllowed != 0; }

bool TImgBrevanFrame::GetMeasuredLine(TPoint& p1, TPoint& p2) const {
  // Both points are cleared first, so a caller that gets false still has defined values. One taken
  // point is enough for true, and the ends then come from the rubber line.
  p1 = TPoint{0, 0};
  p2 = TPoint{0, 0};
  if (PlaceTool != MeasureDistance || (FirstPointTaken != 1 && SecondPointTaken != 1) || RubberFly == nullptr)
    return false;
  p1 = RubberFly->GetStartPoint();
  p2 = RubberFly->GetEndPoint();
  return true;
}

void TImgBrevanFrame::SpecialLocation1Click() {
  // The order of the tests matters: the confirmation for locked objects is not asked for when the
  // tool is already waiting for its centre.
  if (EditTool != RotateAboutPointPick && ConfirmLockedSelection() && SelectDatabase->GetObjectCount() > 0) {
    // The next click gives the centre of the rotation.
    EditTool = RotateAboutPointPick;
    SetCanvasCursor(kCursorNone);
    SelectDatabase->DrawSelection(1);
    SelectDatabase->DrawSelection(0);
  }
  RemovePopupShortcuts();
}

void TImgBrevanFrame::ShowRules1Click() {
  const TBrevanSelection& s = *SelectDatabase;
  if (s.GetObjectCount() == 1) {
    std::int32_t id = 0;
    // Kind 1 goes with a net ID, kind 4 with a component ID. An object of another type leaves the
    // ID at 0 and no rules are opened.
    std::uint8_t kind = 1;
    if (s.GetSelectedComponentCount() == 1) {
      id = s.GetSelectedComponent(0)->GetID();
      kind = 4;
    } else if (s.GetSelectedNetCount() == 1) {
      id = s.GetSelectedNet(0)->GetNetID();
    } else if (s.GetSelectedTrackCount() == 1) {
      id = s.GetSelectedTrack(0)->GetNetID();
    } else if (s.GetSelectedTrackSegCount() == 1) {
      id = s.GetSelectedTrackSeg(0)->GetNetID();
    } else if (s.GetSelectedViaCount() == 1) {
      id = s.GetSelectedVia(0)->GetNetID();
    } else if (s.GetSelectedSigFlyCount() == 1) {
      id = s.GetSelectedSigFly(0)->GetNetID();
    }
    if (id > 0) OpenDesignRules(id, kind);
  }
  RemovePopupShortcuts();
}

void TImgBrevanFrame::TurnTextByStep(TPCBText* text, std::uint16_t code) {
  if (text == nullptr) return;
  // The setting is divided by 10000; without settings 900000 gives a step of 90.0.
  const double step = (PCBiniData != nullptr ? PCBiniData->GetRotationStep() : 900000) / 10000.0;
  TPCBText before;
  // The copy has to be taken before the rotation, because it is the earlier state that goes into
  // the Undo record. The code then picks the kind of record: 118 designator, 119 comment, anything
  // else plain text.
  before.Assign(text);
  text->Rotate(0, 0, step, 1);
  if (code == 118)
    PendingLog->RecordDesignatorChange(&before, 1);
  else if (code == 119)
    PendingLog->RecordCommentChange(&before, 1);
  else
    PendingLog->RecordTextChange(&before, 1);
  CommitPendingLog(*PendingLog, *UndoLog);
}

void TImgBrevanFrame::RotateSelectedComment() {
  if (SelectDatabase->GetSelectedCommentCount() == 0) return;
  TurnTextByStep(SelectDatabase->GetSelectedComment(0), 119);
}

void TImgBrevanFrame::ChooseCurrentLayer() {
  if (DocumentReady != 1) return;
  // The layer cannot be changed here while a track is being routed from its first point.
  if ((PlaceTool == RouteManual || PlaceTool == RouteDynamic || PlaceTool == RouteWithTrackMenu) &&
      FirstPointTaken == 1)
    return;
  TLayerStack& stack = Database->GetLayerStack();
  const std::int32_t current = stack.GetCurrentLayerCode();
  // The copper layers are shown numbered as they are used, the bottom layer as
  // the first number after them.
  std::int32_t bottomNumber = kBottomLayer + 1;
  // Stops at the first layer that is missing or disabled. With 1 to 4 enabled and 5 not, the
  // bottom layer is shown as 5, and entering 5 selects kBottomLayer.
  for (std::int32_t code = 1; code <= kBottomLayer; ++code) {
    const TLayer* layer = stack.GetLayer(code);
    if (layer == nullptr || layer->GetEnabled() == 0) {
      bottomNumber = code;
      break;
    }
  }
  std::int32_t number = current == kBottomLayer ? bottomNumber : current;
  {
    TFrmLayerDialog dialog(MainWindowHandle);
    dialog.Init(number, LanguageName());
    RunDialog(dialog);
  }
  // Copper numbers above the one shown for the bottom layer are unused and refused, as are 0,
  // negative numbers and those beyond the last layer.
  if (!((number >= 1 && number <= bottomNumber) || (number > kBottomLayer && number <= kLastLayerCode))) return;
  const std::int32_t chosen = number == bottomNumber ? kBottomLayer : number;
  // Choosing the current layer again, or one the stack does not have, changes nothing.
  if (chosen == current || stack.GetLayer(chosen) == nullptr) return;
  stack.SetCurrentLayer(chosen);
  SelectCurrentLayerTab();
}

void TImgBrevanFrame::SelectCurrentLayerTab() { ActivateLayerTab(Database->GetLayerStack().GetCurrentLayerCode()); }

void TImgBrevanFrame::ViaShortcut() {
  if (DocumentReady != 1) return;
  // With no tool active the shortcut starts placing a via; during manual or dynamic routing it
  // adds one to the track, provided the first point is taken. In other states it does nothing.
  if (PlaceTool == 0)
    StartVia(0);
  else if ((PlaceTool == RouteManual || PlaceTool == RouteDynamic) && FirstPointTaken == 1)
    AddVia1Click();
}

}  // namespace board
