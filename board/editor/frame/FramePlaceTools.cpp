// The placement tools of the board frame: arming each tool on its prototype, the
// click and move dispatchers of a running tool, and the steps of the simple
// tools (arcs, circles, fills, polygons, texts, solid circles, free pads,
// components and the distance measure).
//
// The prototypes are the program's placement defaults: a tool edits its
// prototype in place and adds copies of it to the board, so the next object
// starts from the last one placed, in any open board.
#include <QDialog>

#include <cmath>
#include <string>
#include <vector>

#include "board/editor/dialogs/ComponentDialog.h"
#include "board/editor/dialogs/LineDialogs.h"
#include "board/editor/dialogs/PcbViaDialog.h"
#include "board/editor/dialogs/PlaceComponentDialog.h"
#include "board/editor/dialogs/PolygonPourDialog.h"
#include "board/editor/dialogs/PrimitiveDialogs.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/netlist/NetListImportBuild.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/PadModuleSystem.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBShapeProtocol.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "geometry/GeoBasic.h"
#include "geometry/LineGeometry.h"
#include "board/model/document/FigParameter.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

constexpr TColorValue kRubberRed = RGB(255, 0, 0);
// 360 degrees in the 1/10000 degree unit of the angles here: 360 * 10000.
constexpr std::int32_t kPlaceFullTurn = 3600000;

// A primitive following the pointer, onto the window: in its layer's colour, as
// it will look once placed. Not in the rubber red: thin red strokes cannot be
// told from a red top-layer pour under them, which covers most of a board.
template <class Shape>
void DrawFloating(Shape& shape) {
  // Only the window is drawn on. The back buffer keeps the board without the floating shape, so
  // RestoreArea can wipe the shape at the next move.
  TShapeDrawArgs args;
  args.CanvasSel = kOnWindow;
  shape.Draw(args);
}

// A primitive just put down, onto the back buffer: in red when free, in its own
// colours when it went into a net.
template <class Shape>
void DrawPlaced(Shape& shape, bool red) {
  // Drawing into the back buffer makes the shape part of the image that RestoreArea copies from,
  // so later pointer moves do not wipe it.
  TShapeDrawArgs args;
  args.CanvasSel = kOnBackBuffer;
  args.Force = 1;
  args.UseAlt = red ? 1 : 0;
  args.AltColour = kRubberRed;
  shape.Draw(args);
}

// The direction from the centre to the point in 1/10000 degree, rounded.
std::int32_t DirectionAngle(TPoint centre, TPoint point) {
  // GetAngle's degrees are scaled before rounding, so 45.5 degrees becomes 455000. Callers handle
  // a point equal to the centre themselves, as it has no direction.
  return platform::RoundToInt(GetAngle(centre.X, centre.Y, point.X, point.Y) * 10000.0);
}

}  // namespace

TPCBfigParameter& BoardPlacementDefaults() {
  // Built on the first call and kept until the program ends. Each caller gets a reference to the
  // same object, so a change made through one is seen through the others.
  static TPCBfigParameter defaults;
  return defaults;
}

// ---- arming the tools ----

namespace {

std::int32_t CurrentLayerCode(const TBrevanDatabase& db) { return db.GetLayerStack().GetCurrentLayerCode(); }

}  // namespace

void TImgBrevanFrame::ResetFilterAll() { Database->GetFilter().SelectAnything(); }

void TImgBrevanFrame::StartArc(std::uint8_t fullCircle) {
  // EndToolUnderWay stands last, so a running tool is asked to end only when this one can start.
  // If it refuses, nothing has been changed yet. The other Start methods that call it follow the
  // same pattern.
  if (DocumentReady != 1 || FigParameter == nullptr || !EndToolUnderWay()) return;
  SelectDatabase->ClearLists(0);
  PlaceTool = fullCircle == 1 ? PlaceFullCircle : PlaceArc;
  RemovePopupShortcuts();
  SelectDatabase->ClearLists(0);
  NewArc = &FigParameter->GetArc();
  NewArc->SetLayer(CurrentLayerCode(*Database));
  if (fullCircle == 1) {
    // The full circle is committed on its second click, before MoveNewArc reaches its angle steps.
    // The angles are therefore reset here, or those of the last arc placed from this prototype
    // would remain.
    NewArc->SetStartAngle(0);
    NewArc->SetEndAngle(0);
  }
  GrabHandle = 0;
  FirstPointTaken = SecondPointTaken = ThirdPointTaken = 0;
  SetCanvasCursor(kCursorNone);
}

void TImgBrevanFrame::StartSolidCircle(std::uint8_t keepOut) {
  if (DocumentReady != 1 || FigParameter == nullptr || !EndToolUnderWay()) return;
  // The layer check runs before CurrentLayerCode is read below, so a change of current layer made
  // by it would reach the prototype.
  if (keepOut == 1) CheckKeepOutLayer();
  SelectDatabase->ClearLists(0);
  PlaceTool = PlaceSolidCircle;
  RemovePopupShortcuts();
  NewSolidCircle = &FigParameter->GetCircle();
  NewSolidCircle->SetLayer(CurrentLayerCode(*Database));
  // Written on every start, with 0 as well: the plain and the keep-out form share one prototype,
  // which would otherwise carry the flag of its last use.
  NewSolidCircle->SetKeepout(keepOut);
  GrabHandle = 0;
  FirstPointTaken = 0;
  SetCanvasCursor(kCursorNone);
}

void TImgBrevanFrame::StartFill(std::uint8_t keepOut) {
  if (DocumentReady != 1 || FigParameter == nullptr || !EndToolUnderWay()) return;
  if (keepOut == 1) CheckKeepOutLayer();
  SelectDatabase->ClearLists(0);
  PlaceTool = PlaceFill;
  RemovePopupShortcuts();
  NewFill = &FigParameter->GetRectangle();
  NewFill->SetLayer(CurrentLayerCode(*Database));
  NewFill->SetKeepout(keepOut);
  GrabHandle = 0;
  FirstPointTaken = 0;
  SetCanvasCursor(kCursorNone);
}

void TImgBrevanFrame::StartPolygon(std::uint8_t keepOut) {
  if (DocumentReady != 1 || FigParameter == nullptr || !EndToolUnderWay()) return;
  if (keepOut == 1) CheckKeepOutLayer();
  SelectDatabase->ClearLists(0);
  PlaceTool = PlacePolygon;
  RemovePopupShortcuts();
  NewPolygon = &FigParameter->GetPolygon();
  NewPolygon->SetLayer(CurrentLayerCode(*Database));
  NewPolygon->SetKeepout(keepOut);
  // One vertex: the one that follows the cursor.
  NewPolygon->SetPointCount(1);
  PolygonCrossed = 0;
  GrabHandle = 0;
  SetCanvasCursor(kCursorNone);
}

void TImgBrevanFrame::StartText() {
  std::int32_t layer = 0;
  // CheckTextLayer comes last in the chain, because it supplies the layer used below and can still
  // refuse the start.
  if (DocumentReady != 1 || FigParameter == nullptr || !EndToolUnderWay() || !CheckTextLayer(layer)) return;
  SelectDatabase->ClearLists(0);
  PlaceTool = PlaceText;
  RemovePopupShortcuts();
  NewText = &FigParameter->GetText();
  NewText->SetLayer(layer);
  MeasureText(NewText);
  SelectDatabase->ClearLists(0);
  GrabHandle = 0;
  SetCanvasCursor(kCursorNone);
}

// The line tool shares the routing path: PlaceToolMove sends it to MoveRoute with the two routing
// tools, and TakeBackOutlineElement steps it back through RouteModule. Its two prototype lines are
// put on the same layer here.
void TImgBrevanFrame::StartLine() {
  if (DocumentReady != 1 || FigParameter == nullptr || !EndToolUnderWay()) return;
  SelectDatabase->ClearLists(0);
  PlaceTool = PlaceLine;
  NewLine = &FigParameter->GetLine();
  NewLineLeg = &FigParameter->GetSecondLine();
  NewLine->SetLayer(CurrentLayerCode(*Database));
  NewLineLeg->SetLayer(CurrentLayerCode(*Database));
  FirstPointTaken = 0;
  GrabHandle = 0;
  SetCanvasCursor(kCursorNone);
  RemovePopupShortcuts();
}

// Free pads belong to the component with id 0. The result is 0 when that holder is absent or
// empty. Pads numbered 1, 4 and 2 give 4, and PlacePadClick then numbers the next one 5.
std::int32_t TImgBrevanFrame::HighestFreePadNumber() const {
  const TPCBComponent* holder = Database->GetComponentSystem().FindComponentByID(0);
  std::int32_t most = 0;
  if (holder == nullptr) return 0;
  for (std::int32_t i = 0; i < holder->GetPadCount(); ++i)
    if (const TElecPad* pad = holder->GetPad(i)) most = std::max(most, pad->GetPadNumber());
  return most;
}

namespace {

// The prototype's pad stack keeps its name when no stack of the free pads'
// table has that name (letter case aside) with other content; else it takes the
// first free name of its text and a number after its trailing one (PAD7 -> PAD8,
// Round -> Round1).
void NameNewPadStack(TPadModule* stack, const TPadModuleSystem& table) {
  if (stack == nullptr) return;
  bool clash = false;
  for (std::int32_t i = 0; i < table.GetCount(); ++i) {
    const TPadModule* other = table.GetByIndex(i);
    if (other == nullptr || !platform::SameText(other->GetName(), stack->GetName())) continue;
    // A stack of the same name and the same content is no clash: the name is kept and the search
    // ends at once.
    if (TPadModuleSystem::IsSameStack(other, stack)) return;
    clash = true;
  }
  if (!clash) return;
  const std::string& name = stack->GetName();
  std::size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  const std::string text = name.substr(0, digits);
  // A trailing number of up to nine digits is raised by one; a longer one is dropped and counting
  // starts at 1, which keeps stoll within its range. PAD7 starts at 8, while Round and
  // PAD1234567890 both start at 1. The loop below then skips names already in the table.
  std::int64_t number = digits < name.size() && name.size() - digits < 10 ? std::stoll(name.substr(digits)) + 1 : 1;
  while (table.NameExists(text + std::to_string(number))) ++number;
  stack->SetName(text + std::to_string(number));
}

}  // namespace

void TImgBrevanFrame::StartPad() {
  if (DocumentReady != 1 || FigParameter == nullptr) return;
  EnsureCopperLayer();
  SelectDatabase->ClearLists(0);
  NewPad = &FigParameter->GetPlacedPad();
  const TPCBComponent* holder = Database->GetComponentSystem().FindComponentByID(0);
  if (holder != nullptr && holder->GetFootprint() != nullptr) {
    PlaceTool = PlacePad;
    RemovePopupShortcuts();
    // The count is taken from the board each time the tool starts, so numbering goes on from the
    // pads present now and not from the last use of the tool.
    LastPadNumber = HighestFreePadNumber();
    if (NewPad->GetPad() != nullptr)
      NameNewPadStack(NewPad->GetPad()->GetPadModule(), holder->GetFootprint()->GetPadStackTable());
  }
  GrabHandle = 0;
  SetCanvasCursor(kCursorNone);
}

// Removes the footprint that StartComponentWithFootprint appended for the tool when no component
// was placed with it. It stays in the library if it is no longer the last one or if a component on
// the board uses it.
void TImgBrevanFrame::DropUnplacedFootprint() {
  const std::int32_t id = UnplacedFootprintId;
  // Cleared before the tests, so that each early return also leaves no footprint pending and a
  // second call does nothing.
  UnplacedFootprintId = 0;
  TFotrelDatabase& library = Database->GetFootprintLibrary();
  TFootprint* footprint = id != 0 ? library.FindFootprintByID(id) : nullptr;
  // Taken out only as the last footprint: the others keep their ids.
  if (footprint == nullptr || id != library.GetLastFootprintId()) return;
  if (const TPCBComponentClass* all = Database->GetComponentSystem().AllComponents())
    for (std::int32_t i = 0; i < all->GetComponentCount(); ++i)
      if (all->GetComponent(i)->GetFootprint() == footprint) return;
  // The prototype lets go of the footprint before it is deleted; otherwise it would keep a pointer
  // to a footprint that is gone.
  ReleaseFootprint(*footprint);
  library.DeleteFootprint(id);
}

void TImgBrevanFrame::ReleaseFootprint(const TFootprint& footprint) {
  if (FigParameter == nullptr) return;
  TPCBComponent& prototype = FigParameter->GetComponent();
  // Compared by address: a prototype that uses another footprint keeps its pads. After the release
  // the id is -1, and StartComponentWithFootprint sets a new one.
  if (prototype.GetFootprint() != &footprint) return;
  prototype.FreePads();
  prototype.SetFootprintID(-1);
}

void TImgBrevanFrame::StartComponentWithFootprint(const TFootprint* footprint) {
  if (footprint == nullptr || FigParameter == nullptr) return;
  // The footprint of an earlier choice that was never placed goes first, so trying several in a
  // row does not pile them up in the library.
  DropUnplacedFootprint();
  TFotrelDatabase& library = Database->GetFootprintLibrary();
  const std::int32_t count = library.GetFootprintCount();
  const std::int32_t id = library.AddOrFindFootprint(footprint);
  // A grown count tells an appended footprint from one found in the library: 12 before and 13
  // after marks the id as pending, 12 and 12 does not. Only a pending one may be deleted by
  // DropUnplacedFootprint.
  if (library.GetFootprintCount() > count) UnplacedFootprintId = id;
  if (TFootprint* own = library.FindFootprintByID(id)) own->UpdateBoundingBox(0);

  NewComponent = &FigParameter->GetComponent();
  NewComponent->SetLibDatabase(&library);
  NewComponent->FreePads();
  // The last rotation is set aside and component and texts are laid out at 0, so the texts are put
  // beside an unturned outline. The whole component is turned at the end.
  const std::int32_t rotation = NewComponent->GetRotation();
  NewComponent->SetRotation(0);
  NewComponent->GetDesignator().SetRotation(0);
  NewComponent->GetComment().SetRotation(0);
  NewComponent->SetFootprintID(id);
  if (NewComponent->GetDesignator().GetText().empty()) NewComponent->GetDesignator().SetText("U");
  if (NewComponent->GetComment().GetText().empty()) NewComponent->GetComment().SetText("Comment");
  NewComponent->GetDesignator().SetLayer(kTopOverlay);
  NewComponent->GetComment().SetLayer(kTopOverlay);

  // The following steps build on each other: the outline is made for the new footprint, moved to
  // the cursor, and only then do the texts take their places beside it.
  NewComponent->UpdateOutlines();
  NewComponent->MoveTo(CursorPoint);
  PutTextsBesideOutline(*NewComponent);
  MeasureText(&NewComponent->GetDesignator());
  MeasureText(&NewComponent->GetComment());
  if (rotation != 0) {
    const TPoint at = NewComponent->GetPosition();
    // Turned about the component's own position, so it stays at the cursor. The stored value is in
    // 1/10000 degree: 900000 becomes 90.0.
    NewComponent->Rotate(at.X, at.Y, 1, rotation / 10000.0);
  }
  // The enumerator needs its qualifier, because inside this class the plain name finds the
  // PlaceComponent method.
  PlaceTool = TPlaceTool::PlaceComponent;
  RemovePopupShortcuts();
  SetCanvasCursor(kCursorNone);
}

// A set ExecDialog answers in place of the modal loop. Callers compare the result with
// QDialog::Accepted, so it has to return a dialog code.
int TImgBrevanFrame::RunDialog(QDialog& dialog) { return ExecDialog ? ExecDialog(dialog) : dialog.exec(); }

void TImgBrevanFrame::PlaceComponent(std::uint8_t mode) {
  if (DocumentReady != 1 || FigParameter == nullptr) return;
  EnsureCopperLayer();
  NewComponent = &FigParameter->GetComponent();
  TFrmPlaceComponentDialog dialog;
  dialog.Init(&Database->GetLayerStack(), NewComponent, mode,
              Filesystem != nullptr ? Filesystem->GetLanguageName() : std::string(), Filesystem);
  const int result = RunDialog(dialog);
  BindDrawingContext();
  // Acceptance without a chosen footprint arms nothing. The footprint is handed on while the
  // dialog still exists, as the pointer comes from it.
  if (result == QDialog::Accepted && dialog.GetChosenFootprint() != nullptr) {
    RemovePopupShortcuts();
    PlaceTool = TPlaceTool::PlaceComponent;
    SetCanvasCursor(kCursorNone);
    StartComponentWithFootprint(dialog.GetChosenFootprint());
  }
  BindDrawingContext();
  RedrawBoard(1);
}

// Opens the dialog of the running tool on the tool's own prototype, so the changes apply to the
// object under the cursor and to those placed after it. A tool whose prototype is null is passed
// over, and with no tool running nothing opens.
void TImgBrevanFrame::EditToolDefaults() {
  if (DocumentReady != 1) return;
  const std::string language = Filesystem != nullptr ? Filesystem->GetLanguageName() : std::string();
  const std::int32_t scale = Database->GetUnitScale();
  const TPoint origin = Database->GetOrigin();
  const TNetClass* nets = Database->GetNetSystem().AllNets();
  const TLayerStack* layers = &Database->GetLayerStack();
  switch (PlaceTool) {
    case PlaceArc:
    case PlaceFullCircle:
      if (NewArc != nullptr) {
        TFrmArcDialog dialog;
        dialog.InitDialog(NewArc, scale, 0, language, 0, origin, nets, layers);
        RunDialog(dialog);
      }
      break;
    case PlaceSolidCircle:
      if (NewSolidCircle != nullptr) {
        TFrmFullCircleDialog dialog;
        dialog.InitDialog(NewSolidCircle, scale, 0, language, origin, nets, layers);
        RunDialog(dialog);
      }
      break;
    case PlaceFill:
      if (NewFill != nullptr) {
        // The fill follows the cursor unturned: a rotation from the dialog is taken back.
        const std::int32_t rotation = NewFill->GetRotation();
        TFrmRectangleDialog dialog;
        dialog.InitDialog(NewFill, scale, 0, language, 0, origin, nets, layers);
        RunDialog(dialog);
        if (NewFill->GetRotation() != rotation) NewFill->SetRotation(rotation);
      }
      break;
    case PlacePolygon:
      if (NewPolygon != nullptr) {
        TFrmPolygonDialog dialog;
        dialog.InitDialog(NewPolygon, layers, 0, language, origin, nets);
        RunDialog(dialog);
      }
      break;
    case PlaceText:
      if (NewText != nullptr) {
        const std::vector<std::string> none;
        TextDialog(NewText, 0, 0, &none);
      }
      break;
    case PlaceLine:
      if (NewLine != nullptr) {
        TFrmLineDialog dialog;
        dialog.Init(NewLine, scale, 0, language, origin, nets, layers);
        if (RunDialog(dialog) == QDialog::Accepted) {
          // Routing draws the line, so the accepted width has to reach RouteModule as well as the
          // prototype. The layer is passed on through the layer tab.
          if (RouteModule) RouteModule->SetWidth(NewLine->GetWidth());
          ActivateLayerTab(NewLine->GetLayer());
        }
      }
      break;
    case PlaceVia:
      if (CurrentVia) {
        TPcbViaDialog dialog;
        dialog.InitDialog(CurrentVia.get(), &Database->GetViaGroup(), language, origin, scale, layers,
                          &Database->GetNetSystem());
        RunDialog(dialog);
      }
      break;
    case TPlaceTool::PlaceComponent:
      if (NewComponent != nullptr) {
        std::vector<std::string> designators;
        if (const TPCBComponentClass* all = Database->GetComponentSystem().AllComponents())
          all->GetDesignators(designators);
        TFrmComponentDialog dialog;
        dialog.Init(NewComponent, scale, 0, &designators, language, Database.get(), &Database->GetDesignRuleSet(),
                    origin, layers);
        RunDialog(dialog);
      }
      break;
    case PlacePourOutline:
      if (NewPour != nullptr) {
        TPolygonPourForm dialog;
        dialog.InitDialog(NewPour, scale, language, Database.get());
        if (RunDialog(dialog) == QDialog::Accepted) {
          ShowCurrentLayerTab();
          // The colour is looked up again after the dialog, which may have put the pour on another
          // layer. If the layer is not in the stack the old colour stays.
          if (const TLayer* own = Database->GetLayerStack().GetLayer(NewPour->GetLayer()))
            NewPour->SetColor(static_cast<std::int32_t>(own->GetColor()));
        }
      }
      break;
    case PlaceLinearDimension:
      if (PlacingLinear != nullptr) LinearDialog(PlacingLinear);
      break;
    case PlaceCoordinateDimension:
      if (PlacingCoordinate != nullptr) CoordinateDialog(PlacingCoordinate);
      break;
    case PlaceStandardDimension:
      if (PlacingStandardDimension != nullptr) StandardDimensionDialog(PlacingStandardDimension);
      break;
    case PlaceAngularDimension:
      if (PlacingAngular != nullptr) AngularDialog(PlacingAngular);
      break;
    case PlaceRadialDimension:
      if (PlacingRadial != nullptr) RadialDialog(PlacingRadial);
      break;
    case PlaceLeaderDimension:
      if (PlacingLeader != nullptr) LeaderDialog(PlacingLeader);
      break;
    case PlaceDatumDimension:
      if (PlacingDatum != nullptr) DatumDialog(PlacingDatum);
      break;
    case PlaceBaselineDimension:
      if (PlacingBaseline != nullptr) BaselineDialog(PlacingBaseline);
      break;
    case PlaceCenterDimension:
      if (PlacingCenter != nullptr) CenterDialog(PlacingCenter);
      break;
    case PlaceLinearDiameterDimension:
      if (PlacingLinearDiameter != nullptr) LinearDiameterDialog(PlacingLinearDiameter);
      break;
    case PlaceRadialDiameterDimension:
      if (PlacingRadialDiameter != nullptr) RadialDiameterDialog(PlacingRadialDiameter);
      break;
    default:
      break;
  }
}

void TImgBrevanFrame::ToggleMeasure() {
  if (DocumentReady != 1 || !RubberFly) return;
  // The same command ends a running measurement: the line is painted over in the board's
  // background colour on back buffer and window, and its ends go back to (0, 0).
  if (PlaceTool == MeasureDistance) {
    PlaceTool = 0;
    RubberFly->SetSelected(0);
    const TColorValue background = Database->GetSystemColor().GetBoardAreaColor();
    RubberFly->Draw(background, 1, kOnBackBuffer, 1);
    RubberFly->Draw(background, 1, kOnWindow, 1);
    if (Cursor) Cursor->Erase();
    SetCanvasCursor(kCursorArrow);
    RubberFly->SetStartPoint({0, 0});
    RubberFly->SetEndPoint({0, 0});
  } else {
    // A tool under way ends first, as the other placing tools end it: its pick
    // would go on beside the measuring.
    if (!EndToolUnderWay()) return;
    RemovePopupShortcuts();
    PlaceTool = MeasureDistance;
    SetCanvasCursor(kCursorNone);
    RubberFly->SetStartPoint({0, 0});
    RubberFly->SetEndPoint({0, 0});
    RubberFly->SetVisible(1);
    RubberFly->SetPlaneConnected(0);
    RubberFly->SetSelected(1);
  }
  // Reset whether the tool was just started or ended, so the next click counts as the first point.
  FirstPointTaken = 0;
  SecondPointTaken = 0;
}

// Takes back the last fixed element of an outline under way and lets the moving legs start where
// that element began. With lines (0, 0)-(100, 0) and (100, 0)-(100, 50), the second goes and the
// legs start at (100, 0). With no fixed line left nothing happens.
void TImgBrevanFrame::TakeBackOutlineElement() {
  if (DocumentReady != 1) return;
  if (PlaceTool == PlaceLine) {
    std::uint8_t changed = 0;
    if (RouteModule) RouteModule->StepBack(changed);
    return;
  }
  if (PlaceTool != PlacePourOutline && PlaceTool != PlaceBoardOutline && PlaceTool != PlaceBoardOutlineCut &&
      PlaceTool != PlaceSplitPlane)
    return;
  if (OutlineBuilder == nullptr || OutlineBuilder->GetLineCount() < 1 || OutlineLeg1 == nullptr) return;
  TBasicLine* last = OutlineBuilder->GetLine(OutlineBuilder->GetLineCount() - 1);
  // The outline's legs are drawn on the window alone: the back image puts the
  // areas of the element taken back and of the legs from its end back.
  last->RefreshScreenArea(CanvasHeight());
  OutlineLeg1->RefreshScreenArea(CanvasHeight());
  if (OutlineLeg2 != nullptr) OutlineLeg2->RefreshScreenArea(CanvasHeight());
  // The start point is read before DeleteLastLine, since the pointer to the last line must not be
  // used after it.
  LegStart = last->GetStartPoint();
  LegOrderFlip = LegOrderFlip == 0 ? 1 : 0;
  OutlineLeg1->SetStartPoint(LegStart);
  OutlineBuilder->DeleteLastLine();
}

// ---- dispatchers ----

void TImgBrevanFrame::PlaceToolClick(bool isDouble) {
  switch (PlaceTool) {
    case PlaceArc: PlaceArcClick(); break;
    case PlaceFullCircle: PlaceFullCircleClick(); break;
    case PlaceFill: PlaceFillClick(); break;
    case PlacePolygon: AddPolygonPoint(); break;
    case PlaceText: PlaceTextClick(); break;
    case PlaceSolidCircle: PlaceSolidCircleClick(); break;
    case PlacePad: PlacePadClick(NewPad); break;
    case TPlaceTool::PlaceComponent: PlaceComponentClick(); break;
    case PlacePourOutline:
      if (isDouble) ClosePourOutline(); else AddPourOutlineLeg();
      break;
    case PlaceBoardOutline:
      if (isDouble) CloseBoardOutline(); else AddBoardOutlineLeg();
      break;
    case PlaceBoardOutlineCut:
      if (isDouble) CloseOutlineCut(); else AddOutlineCutLeg();
      break;
    case PlaceSplitPlane:
      if (isDouble) {
        CloseSplitPlane();
        RefreshLayerDisplay();
      } else {
        AddSplitPlaneLeg();
      }
      break;
    case MeasureDistance: MeasureClick(); break;
    case PlaceLine: PlaceLineClick(); break;
    case PlaceVia: PlaceViaClick(); break;
    case PlaceConnection: ConnectionClick(); break;
    case RouteManual:
    case RouteDynamic: RouteClick(isDouble); break;
    default:
      if (IsDimensionTool(PlaceTool)) DimensionToolClick();
      break;
  }
}

// Keeps the object of the running tool under the pointer; PlaceToolClick is its counterpart. A new
// tool needs a case in both, or it would take clicks without following the pointer, or the
// reverse.
void TImgBrevanFrame::PlaceToolMove() {
  switch (PlaceTool) {
    case PlaceArc:
    case PlaceFullCircle: MoveNewArc(); break;
    case PlaceFill: MoveNewFill(); break;
    case PlacePolygon: MoveNewPolygon(); break;
    case PlaceText: MoveNewText(); break;
    case PlaceSolidCircle: MoveNewSolidCircle(); break;
    case PlacePad: MoveNewPad(); break;
    case TPlaceTool::PlaceComponent: MoveNewComponent(); break;
    case PlacePourOutline: MovePourOutlineLegs(); break;
    case PlaceBoardOutline: MoveBoardOutlineLegs(); break;
    case PlaceBoardOutlineCut: MoveOutlineCutLegs(); break;
    case PlaceSplitPlane: MoveSplitPlaneLegs(); break;
    case MeasureDistance: MoveMeasureLine(); break;
    case PlaceLine:
    case RouteManual:
    case RouteDynamic: MoveRoute(); break;
    case PlaceVia: MoveCurrentVia(); break;
    case PlaceConnection: MoveConnection(); break;
    default:
      if (IsDimensionTool(PlaceTool)) DimensionToolMove();
      break;
  }
}

// ---- committing a free primitive ----

namespace {

// The net's newest track, made by the net for a shape just added (nil when the
// net made none: no pad to connect from).
TTrack* NewestTrack(TSingleNet& net, std::int32_t trackIdBefore) {
  // The caller reads the last track id before adding its shape. If it was 7 and still is, no track
  // was made; if it is now 8, track 8 is returned.
  if (net.GetLastTrackID() == trackIdBefore) return nullptr;
  return net.FindTrackByID(net.GetLastTrackID());
}

}  // namespace

// Adds a copy of the shape to the board and records it: a copy on a copper layer
// goes into its net (which connects it to the net's nearest pad unless it is "No
// Net"), any other into the free primitives.
#define BOARD_FRAME_COMMIT_SHAPE(Word, Class, FreeRecord, NetRecord)                                     \
  namespace {                                                                                            \
  void Commit##Word(TImgBrevanFrame& f, Class* shape) {                                                  \
    TBrevanDatabase& db = *f.Database;                                                                   \
    if (shape->IsOnCopperLayer()) {                                                                      \
      TSingleNet* net = db.FindNetById(shape->GetNetID());                                               \
      if (net == nullptr) return;                                                                        \
      const std::int32_t trackBefore = net->GetLastTrackID();                                            \
      Class* copy = net->Add##Word(shape, 1);                                                            \
      db.SetModified(1);                                                                                 \
      TTrack* track = net->GetNetID() != 0 ? NewestTrack(*net, trackBefore) : nullptr;                   \
      f.UndoLog->NetRecord(copy, track != nullptr ? 2 : 1);                                              \
      if (track != nullptr) {                                                                            \
        f.UndoLog->RecordTrackAdded(track, 2);                                                           \
        track->Draw(1, 0, 0, kOnBackBuffer, 0, 0, 0);                                                    \
        if (TSigFly* fly = track->GetFly(0)) fly->Draw(0, 0, kOnWindow, 0);                              \
      }                                                                                                  \
      if (copy != nullptr) DrawPlaced(*copy, false);                                                     \
      return;                                                                                            \
    }                                                                                                    \
    db.Add##Word(shape);                                                                                 \
    db.SetModified(1);                                                                                   \
    shape->SetId(db.GetLastAdded##Word##Id());                                                           \
    f.UndoLog->FreeRecord(shape, 1);                                                                     \
    DrawPlaced(*shape, true);                                                                            \
  }                                                                                                      \
  }
// Each use defines a commit function for one shape. The undo group is 1 for a lone shape and 2
// when the net also made a track, so that both records form one step. A copper shape whose net is
// not found is not added. A free shape's prototype takes the id of the copy just added, because
// the prototype is what gets recorded.
BOARD_FRAME_COMMIT_SHAPE(Arc, TPCBArc, RecordArcAdded, RecordNetArcAdded)
BOARD_FRAME_COMMIT_SHAPE(Rectangle, TPCBRectangle, RecordRectangleAdded, RecordNetRectangleAdded)
BOARD_FRAME_COMMIT_SHAPE(Circle, TPCBCircle, RecordCircleAdded, RecordNetCircleAdded)
BOARD_FRAME_COMMIT_SHAPE(Polygon, TPCBPolygon, RecordPolygonAdded, RecordNetPolygonAdded)
#undef BOARD_FRAME_COMMIT_SHAPE

// ---- arcs ----

void TImgBrevanFrame::MoveNewArc() {
  // The three flags say what the pointer sets now: centre, radius, start angle, then end angle.
  // PlaceArcClick advances them.
  if (NewArc == nullptr) return;
  // The old box is restored before the arc changes, and UpdateBox below records the new one for
  // the next move. Without that pair the arc would leave trails on the window.
  RestoreArea(NewArc->GetBox());
  if (Cursor) Cursor->Erase();
  if (FirstPointTaken == 0) {
    NewArc->MoveCenterTo(CursorPoint);
  } else if (SecondPointTaken == 0) {
    const std::int32_t r = platform::RoundToInt(
        std::hypot(static_cast<double>(CursorPoint.X) - NewArc->GetCenterX(),
                   static_cast<double>(CursorPoint.Y) - NewArc->GetCenterY()));
    // A pointer on the centre gives radius 0, which is ignored, so the arc keeps its last usable
    // radius. With centre (0, 0) the pointer at (300, 400) gives 500.
    if (r != 0) NewArc->SetRadius(r);
  } else if (ThirdPointTaken == 0) {
    NewArc->SetStartAngle(CursorPoint == NewArc->GetCenter() ? 0 : DirectionAngle(NewArc->GetCenter(), CursorPoint));
  } else {
    std::int32_t angle = CursorPoint == NewArc->GetCenter() ? 0 : DirectionAngle(NewArc->GetCenter(), CursorPoint);
    // An end direction of 0 is stored as a full turn, so the end does not fall below the start: an
    // arc starting at 900000 then ends at 3600000.
    if (angle == 0) angle = kPlaceFullTurn;
    NewArc->SetEndAngle(angle);
  }
  NewArc->UpdateBox();
  DrawFloating(*NewArc);
}

namespace {

void MovePointerTo(TImgBrevanFrame& f, TPoint p) {
  // Board coordinates become desktop pixels, because SetCursorPos moves the system pointer over
  // the whole screen.
  const platform::CanvasPoint at = f.WorldToDesktop(p);
  platform::SetCursorPos(at.X, at.Y);
}

}  // namespace

// Four clicks make an arc: the first three fix centre, radius and start angle, and the fourth
// commits. Each of the first three also puts the pointer where the next value already is, so the
// following move goes on from it without a jump.
void TImgBrevanFrame::PlaceArcClick() {
  if (NewArc == nullptr) return;
  if (FirstPointTaken == 0) {
    // This is the point of the circle at angle 0. With centre (1000, 500) and radius 200 the
    // pointer goes to (1200, 500), from which MoveNewArc works out 200 again, apart from pixel
    // rounding.
    MovePointerTo(*this, {NewArc->GetCenterX() + NewArc->GetRadius(), NewArc->GetCenterY()});
    FirstPointTaken = 1;
    return;
  }
  if (SecondPointTaken == 0) {
    MovePointerTo(*this, NewArc->GetStartPoint());
    SecondPointTaken = 1;
    return;
  }
  if (ThirdPointTaken == 0) {
    MovePointerTo(*this, NewArc->GetEndPoint());
    ThirdPointTaken = 1;
    return;
  }
  NewArc->UpdateBox();
  CommitArc(*this, NewArc);
  // With the flags back at 0 the tool stays armed, and the next arc starts again with its centre.
  FirstPointTaken = SecondPointTaken = ThirdPointTaken = 0;
  NewArc = &FigParameter->GetArc();
}

void TImgBrevanFrame::PlaceFullCircleClick() {
  if (NewArc == nullptr) return;
  if (FirstPointTaken == 0) {
    FirstPointTaken = 1;
    return;
  }
  if (SecondPointTaken == 1) return;
  MovePointerTo(*this, NewArc->GetStartPoint());
  NewArc->UpdateBox();
  // The circle is complete at the second click: the centre was fixed by the first one and the
  // radius follows from the moves in between.
  CommitArc(*this, NewArc);
  FirstPointTaken = SecondPointTaken = ThirdPointTaken = 0;
  NewArc = &FigParameter->GetArc();
}

// ---- fills and solid circles ----

void TImgBrevanFrame::MoveNewFill() {
  if (NewFill == nullptr) return;
  RestoreArea(NewFill->GetBox());
  if (Cursor) Cursor->Erase();
  // Until the first click the whole fill follows the pointer by its first corner; after it that
  // corner stays and the pointer drags the opposite one.
  if (FirstPointTaken == 0)
    NewFill->MoveFirstCornerTo(CursorPoint);
  else
    NewFill->SetSecondCorner(CursorPoint);
  NewFill->UpdateOutline();
  DrawFloating(*NewFill);
}

// A click reads no position of its own: the corners are those of the last MoveNewFill. The first
// click only switches the corner being dragged, and the second commits.
void TImgBrevanFrame::PlaceFillClick() {
  if (NewFill == nullptr) return;
  if (FirstPointTaken == 0) {
    FirstPointTaken = 1;
    return;
  }
  NewFill->UpdateOutline();
  CommitRectangle(*this, NewFill);
  FirstPointTaken = 0;
  NewFill = &FigParameter->GetRectangle();
}

void TImgBrevanFrame::MoveNewSolidCircle() {
  if (NewSolidCircle == nullptr) return;
  RestoreArea(NewSolidCircle->GetBox());
  if (Cursor) Cursor->Erase();
  // The pointer carries the centre until the first click, and after it sets the radius by its
  // distance from the fixed centre.
  if (FirstPointTaken == 0)
    NewSolidCircle->SetCenter(CursorPoint);
  else
    NewSolidCircle->SetRadiusByPoint(CursorPoint);
  NewSolidCircle->UpdateBox();
  DrawFloating(*NewSolidCircle);
}

// The first click fixes the centre and the second commits the circle with the radius of the last
// move. The tool then waits for a new centre.
void TImgBrevanFrame::PlaceSolidCircleClick() {
  if (NewSolidCircle == nullptr) return;
  if (FirstPointTaken == 0) {
    FirstPointTaken = 1;
    return;
  }
  NewSolidCircle->UpdateBox();
  CommitCircle(*this, NewSolidCircle);
  FirstPointTaken = 0;
  NewSolidCircle = &FigParameter->GetCircle();
}

// ---- polygons ----

void TImgBrevanFrame::MoveNewPolygon() {
  if (NewPolygon == nullptr) return;
  RestoreArea(NewPolygon->GetBox());
  if (Cursor) Cursor->Erase();
  // At least one vertex is kept, so the index count - 1 below is valid even for an empty
  // prototype. The last vertex is the one that moves.
  const std::int32_t count = std::max<std::int32_t>(NewPolygon->GetPointCount(), 1);
  NewPolygon->SetPointCount(count);
  NewPolygon->GetPoints()[static_cast<std::size_t>(count - 1)] = CursorPoint;
  NewPolygon->UpdateBox();
  DrawFloating(*NewPolygon);
}

namespace {

// The edge from the last fixed vertex to the moving one crosses an earlier edge
// (edges that share a vertex with it do not count).
bool MovingEdgeCrosses(const TPCBPolygon& polygon) {
  const std::vector<TPoint>& p = polygon.GetPoints();
  const std::int32_t n = polygon.GetPointCount();
  if (n <= 2) return false;
  const TPoint a = p[static_cast<std::size_t>(n - 2)];
  const TPoint b = p[static_cast<std::size_t>(n - 1)];
  // The bound leaves out the edge that ends in the last fixed vertex. With 5 points the moving
  // edge is 3-4, and edges 0-1 and 1-2 are tested, while 2-3 shares vertex 3. With 3 points
  // nothing is tested.
  for (std::int32_t i = 0; i + 1 < n - 2; ++i) {
    const TPoint c = p[static_cast<std::size_t>(i)];
    const TPoint d = p[static_cast<std::size_t>(i + 1)];
    if (IsIntersectExcludeOnLine(a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y) != 0) return true;
  }
  return false;
}

}  // namespace

void TImgBrevanFrame::AddPolygonPoint() {
  if (NewPolygon == nullptr) return;
  if (NewPolygon->GetPointCount() > 2 && MovingEdgeCrosses(*NewPolygon)) {
    platform::ShowMessage("Sorroy  Cross Point");
    return;
  }
  const std::int32_t count = NewPolygon->GetPointCount();
  // The moving vertex is copied by value, as growing the list may relocate its points. It stays as
  // a fixed vertex and the copy becomes the new moving one: one point at (10, 10) becomes two
  // there, and the next move drags the second.
  const TPoint moving = NewPolygon->GetPoints()[static_cast<std::size_t>(count - 1)];
  NewPolygon->SetPointCount(count + 1);
  NewPolygon->GetPoints()[static_cast<std::size_t>(count)] = moving;
}

void TImgBrevanFrame::FinishPolygon() {
  if (NewPolygon == nullptr) return;
  // The last vertex only follows the cursor and is dropped, so more than 3 points means at least
  // three fixed ones: 4 are committed as a triangle. With fewer nothing is placed. Either way the
  // tool goes back to a single moving vertex.
  if (NewPolygon->GetPointCount() > 3) {
    NewPolygon->SetPointCount(NewPolygon->GetPointCount() - 1);
    NewPolygon->UpdateBox();
    CommitPolygon(*this, NewPolygon);
    Database->SetModified(1);
  }
  NewPolygon->SetPointCount(1);
}

// ---- texts ----

void TImgBrevanFrame::MoveNewText() {
  if (NewText == nullptr) return;
  RestoreArea(NewText->GetBox());
  if (Cursor) Cursor->Erase();
  NewText->SetLocation(CursorPoint);
  // The outline is computed again after each move, since RestoreArea takes its box at the next
  // one.
  NewText->UpdateOutline(&BackCanvas(), View.get(), 0, 0);
  DrawFloating(*NewText);
}

void TImgBrevanFrame::PlaceTextClick() {
  if (NewText == nullptr) return;
  Database->AddText(NewText);
  // AddText is given the prototype, so the text now on the board is fetched by the last id.
  // Drawing and undo work on that one, while the prototype goes on following the cursor.
  if (TPCBText* copy = Database->FindTextById(Database->GetLastAddedTextId())) {
    copy->UpdateOutline(&BackCanvas(), View.get(), 0, 0);
    DrawPlaced(*copy, true);
    Database->SetModified(1);
    UndoLog->RecordTextAdded(copy, 1);
  }
  NewText = &FigParameter->GetText();
}

// ---- free pads ----

void TImgBrevanFrame::MoveNewPad() {
  if (NewPad == nullptr) return;
  TRect box{0, 0, 0, 0};
  // Without a box there is nothing to restore, and the pad is simply moved and drawn.
  if (NewPad->GetLayerBox(0, box)) RestoreArea(box);
  if (Cursor) Cursor->Erase();
  NewPad->SetPosition(CursorPoint);
  NewPad->UpdateOutline();
  NewPad->Draw(kOnWindow, 1, 0, 0, 1, 0, 0, 1);
}

void TImgBrevanFrame::PlacePadClick(TElecPad* pad) {
  if (pad == nullptr) return;
  TPCBComponent* holder = Database->GetComponentSystem().FindComponentByID(0);
  if (holder == nullptr) return;
  // The number is raised only once the holder is known, so a failed lookup uses none up. With 4 as
  // the highest the pad gets number 5 and the name "5".
  ++LastPadNumber;
  pad->SetPadNumber(LastPadNumber);
  pad->SetPadName(std::to_string(LastPadNumber));
  // The new pad's id is the holder's largest plus 1, never its pad count plus 1:
  // after a deletion the count repeats a live id, and undo would find the wrong pad.
  TElecPad* copy = holder->AddPadCopy(pad);
  if (copy == nullptr) return;
  // Id 0 marks the pad as free, that is, as belonging to the holder. Number and name are written
  // to the copy as well, so they do not depend on what AddPadCopy carries over.
  copy->SetComponentID(0);
  copy->SetPadNumber(LastPadNumber);
  copy->SetPadName(std::to_string(LastPadNumber));
  // The new pad joins the net with id 0, where it stays unconnected until it is given another net.
  if (TSingleNet* noNet = Database->FindNetById(0)) noNet->AddPad(copy);
  UndoLog->RecordFreePadAdded(copy, 1);
  copy->Draw(kOnBackBuffer, 1, 0, 0, 0, 0, 0, 0);
  Database->SetModified(1);
}

// ---- components ----

void TImgBrevanFrame::ApplyNetRules(TSingleNet* net) {
  if (net != nullptr) net->BindAllNetsRules(&Database->GetDesignRuleSet());
}

void TImgBrevanFrame::ApplyComponentRules(TPCBComponent* component) {
  if (component != nullptr) component->BindAllComponentsRules(&Database->GetDesignRuleSet());
}

void TImgBrevanFrame::MoveNewComponent() {
  if (NewComponent == nullptr) return;
  TRect box{0, 0, 0, 0};
  // The box includes the designator and comment, which stand beside the outline; restoring the
  // outline's area alone would leave their old image on the window.
  NewComponent->GetBoxWithTexts(box);
  RestoreArea(box);
  if (Cursor) Cursor->Erase();
  NewComponent->MoveTo(CursorPoint);
  // In its layers' colours with its pads as outlines: pads filled in over a pour
  // of their own colour hid the vias and pads under them until it moved on.
  NewComponent->Draw(kOnWindow, 0, 0, 0, 1, 1, 1, 1);
  NewComponent->Draw(kOnWindow, 0, 0, 0, 1, 0, 1, 1);
}

// Checks the place, gives the component a unique designator, adds a copy to the board, and records
// it for undo. A refused place returns without a message and leaves the tool armed, so the user
// can move on and click again.
void TImgBrevanFrame::PlaceComponentClick() {
  if (NewComponent == nullptr) return;
  TPCBComponentClass* all = Database->GetComponentSystem().AllComponents();
  if (all == nullptr) return;
  bool ok = true;
  TRect box{0, 0, 0, 0};
  // Without settings the mode counts as 3, which skips the checks. Only modes 0 and 1 refuse a
  // placement, and only when the component has an outline box.
  const std::uint8_t mode = PCBiniData != nullptr ? PCBiniData->GetOnlineDRCMode() : 3;
  if (NewComponent->GetOutlineBox(0, box) && mode <= 1) {
    for (std::int32_t i = 0; i < all->GetComponentCount() && ok; ++i) {
      const TPCBComponent* other = all->GetComponent(i);
      TRect otherBox{0, 0, 0, 0};
      // The component with id 0 holds the free pads and is not a body to collide with, so its box
      // is not compared.
      if (other == nullptr || other->GetID() == 0 || !other->GetOutlineBox(0, otherBox)) continue;
      if (IsRectCrossRect(box.Left, box.Top, box.Right, box.Bottom, otherBox.Left, otherBox.Top, otherBox.Right,
                          otherBox.Bottom) != 0)
        ok = false;
    }
    // The pads are checked only after the outline boxes prove free of overlap. They are tested
    // against net 0, the net they join once placed.
    if (ok) {
      ErrorSystem->BeginMove(Database.get(), SelectDatabase.get());
      const TSingleNet* noNet = Database->FindNetById(0);
      for (std::int32_t i = 0; i < NewComponent->GetPadCount() && ok; ++i)
        if (ErrorSystem->CheckPad(noNet, NewComponent->GetPad(i), 1) == 0) ok = false;
    }
  }
  if (!ok) return;

  // The name is made unique before the copy is added, so the copy already carries it. The
  // prototype gets its next free name at the end of the method.
  NewComponent->GetDesignator().SetText(all->MakeUniqueDesignator(NewComponent->GetDesignator().GetText()));
  NewComponent->UpdateOutlines();
  Database->AddComponent(NewComponent);
  if (TPCBComponent* copy = all->FindComponentByID(all->GetLastComponentID())) {
    ApplyComponentRules(copy);
    const std::uint8_t single = PCBiniData != nullptr ? PCBiniData->GetSingleLayerMode() : 1;
    if (single == 0) copy->Draw(kOnBackBuffer, 0, 0, 0, 0, 1, 0, 1);
    copy->Draw(kOnBackBuffer, 0, 0, 0, 0, 0, 0, 1);
    // The first placement of a footprint the tool appended to the library
    // takes the append into its undo group.
    const TFootprint* appended = UnplacedFootprintId != 0 && copy->GetFootprintID() == UnplacedFootprintId
                                     ? copy->GetFootprint()
                                     : nullptr;
    // Once a component uses the footprint it is no longer pending; left set, the id would mark it
    // for DropUnplacedFootprint and give later placements an append record too.
    UnplacedFootprintId = 0;
    if (appended != nullptr) UndoLog->RecordFootprintAdded(appended, 2);
    // Both records get group 2 when the footprint was appended, so one undo takes back the two
    // together. The footprint is recorded first because the component depends on it. A later
    // placement of the same footprint is recorded alone with group 1.
    UndoLog->RecordComponentAdded(copy, appended != nullptr ? 2 : 1);
    if (TSingleNet* noNet = Database->FindNetById(0))
      for (std::int32_t i = 0; i < copy->GetPadCount(); ++i) noNet->AddPad(copy->GetPad(i));
    copy->UpdateOutlines();
    if (EcoLog) EcoLog->WriteComponentAdded(copy->GetDesignator().GetText(), copy->GetComment().GetText(),
                                            copy->GetFootprintName());
  }
  Database->SetModified(1);
  // The copy now holds the name used so far, so the prototype needs another before the next click
  // and shows it while it floats.
  NewComponent->GetDesignator().SetText(all->MakeUniqueDesignator(NewComponent->GetDesignator().GetText()));
}

// ---- measuring ----

void TImgBrevanFrame::MoveMeasureLine() {
  if (!RubberFly) return;
  if (Cursor) Cursor->Erase();
  // The cross is erased on every move, but the line follows only between the first and the second
  // click; a finished measurement stays as it is.
  if (FirstPointTaken != 1) return;
  TRect box{0, 0, 0, 0};
  RubberFly->GetBox(1, box);
  RestoreArea(box);
  RubberFly->SetEndPoint(CursorPoint);
  RubberFly->UpdateOutline();
  RubberFly->Draw(kRubberRed, 1, kOnWindow, 1);
}

void TImgBrevanFrame::MeasureClick() {
  if (!RubberFly) return;
  // The third click finds a finished measurement: its line is drawn once more unselected in the
  // selection colour. As FirstPointTaken is 0 by then, the same click goes on to the last branch
  // and starts the next measurement.
  if (SecondPointTaken == 1) {
    RubberFly->SetSelected(0);
    const TColorValue colour = Database->GetSystemColor().GetSelectionsColor();
    RubberFly->Draw(colour, 1, kOnWindow, 1);
    SecondPointTaken = 0;
  }
  if (FirstPointTaken == 1) {
    // The second click ends the measurement. With FirstPointTaken at 0 MoveMeasureLine no longer
    // moves the end, and SecondPointTaken tells the next click that a finished line is there.
    FirstPointTaken = 0;
    SecondPointTaken = 1;
    TRect box{0, 0, 0, 0};
    RubberFly->GetBox(1, box);
    RestoreArea(box);
    RubberFly->Draw(kRubberRed, 1, kOnWindow, 1);
    RubberFly->Draw(kRubberRed, 1, kOnWindow, 1);
  } else {
    RubberFly->SetSelected(1);
    // Both ends start at the cursor, so the line has no length until the pointer moves.
    RubberFly->SetStartPoint(CursorPoint);
    RubberFly->SetEndPoint(CursorPoint);
    FirstPointTaken = 1;
  }
}

}  // namespace board
