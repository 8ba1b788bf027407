// Taking over a board the main window read from a foreign file, the repairs an
// imported board needs (component texts on the side of their pads, surface-mount
// pad stacks with a usable shape), the question which pours to pour, and the
// rebuild of one pour from its properties.

#include <QDialog>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/editor/dialogs/PolygonPourDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/PickScope.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/PadModuleSystem.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/ElementCrossing.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/MessageBox.h"

namespace board {

namespace {

// Turns a board read from another format into the frame's working board and makes its pads, texts
// and pours usable. AdoptAsciiBoard and AdoptPadsBoard both pass the source to AdoptLoadedBoard,
// then bind the router to the result. All steps work on the frame's one Database, so adoption has
// to come before the repairs. For pours the order is fixed: outlines are repaired, sorted by their
// boxes, then poured, and PourNeedsCreation picks the pours that take part. EditPourAndRebuild
// puts one selected pour through the same outline repair and crossing check. Coordinates are
// 32-bit, 10000 units to the mil.
constexpr std::size_t kShortTextLength = 255;

// A span the board option takes over as its size (over 5000 mil, under 100000 mil).
constexpr std::int64_t kOwnSizeLow = 50000000;
constexpr std::int64_t kOwnSizeHigh = 1000000000;

const char* const kCrossingMessage = "Sorroy  SmartCopper OutLine Cross Error ,Can not SmartCopper!\r\r";

// A null shape counts as absent, so the result of GetPan can be passed in unchecked.
bool Present(const TBasePan* shape) { return shape != nullptr && shape->GetXSize() > 0 && shape->GetYSize() > 0; }

// Touching edges count as inside, so equal boxes contain each other. Top and Bottom may come in
// either order, but Left must not exceed Right.
bool Contains(const TRect& outer, const TRect& inner) {
  return inner.Left >= outer.Left && inner.Right <= outer.Right && std::min(inner.Top, inner.Bottom) >= std::min(outer.Top, outer.Bottom) &&
         std::max(inner.Top, inner.Bottom) <= std::max(outer.Top, outer.Bottom);
}

}  // namespace

// DocumentReady stays 0 while the data is half built, which makes the canvas mouse handlers return
// at once. The fit to the objects comes last, after the text extents are brought up to date.
void TImgBrevanFrame::AdoptLoadedBoard(TBrevanDatabase* source, std::uint8_t kind) {
  DocumentReady = 0;
  BindDrawingContext();
  TLogicalPBDataBase(Database.get()).Process(source, kind);
  DocumentReady = 1;
  RefreshLayerDisplay();
  RebuildLayerTabs();
  TLogicalPBDataBase::UpdateAllTextExtents(Database.get());
  FitBoardOptionToObjects();
}

// Content whose width and height both lie between the two limits gives the sheet its exact size,
// even if that shrinks it. Other content can only enlarge the sheet. For example, 6000 by 5500 mil
// is 60000000 by 55000000 units and is taken over as it is, while a width of 4000 mil (40000000)
// leads to the second way. A board without content keeps its option.
void TImgBrevanFrame::FitBoardOptionToObjects() {
  TRect box{0, 0, 0, 0};
  if (!Database->GetContentBox(box)) return;
  const std::int32_t left = std::min(box.Left, box.Right);
  const std::int32_t bottom = std::min(box.Top, box.Bottom);
  // Widened before the subtraction: edges at -1500000000 and 1500000000 lie 3000000000 apart, more
  // than 32 bits hold.
  const std::int64_t width = std::llabs(static_cast<std::int64_t>(box.Right) - box.Left);
  const std::int64_t height = std::llabs(static_cast<std::int64_t>(box.Top) - box.Bottom);
  TPCBBoardOption& option = Database->GetBoardOption();
  if (width > kOwnSizeLow && width < kOwnSizeHigh && height > kOwnSizeLow && height < kOwnSizeHigh) {
    option.SetSheetHeight(static_cast<std::int32_t>(height));
    option.SetSheetWidth(static_cast<std::int32_t>(width));
    // The sheet's corner follows the content only to positive coordinates; at zero or below the
    // old corner stays.
    if (left > 0) option.SetSheetX(left);
    if (bottom > 0) option.SetSheetY(bottom);
    return;
  }
  if (Contains(option.GetSheetRect(), box)) return;
  if (left > 0) option.SetSheetX(left);
  if (bottom > 0) option.SetSheetY(bottom);
  // Height and width are tested separately, so a board that is only too wide keeps its height.
  if (height > option.GetAreaHeight()) option.SetSheetHeight(static_cast<std::int32_t>(height));
  if (width > option.GetAreaWidth()) option.SetSheetWidth(static_cast<std::int32_t>(width));
}

// A null source leaves the current board untouched. The sheet is zoomed once before the board
// extents are refreshed and once after, and the layer defaults follow when the data is in place.
void TImgBrevanFrame::AdoptAsciiBoard(TBrevanDatabase* source, const std::string& folder, const std::string& fileName) {
  if (source == nullptr) return;
  AdoptLoadedBoard(source, static_cast<std::uint8_t>(TPostProcessKind::AfterImport));
  RouteModule->Bind(Database.get(), Database.get(), UndoLog.get(), PCBiniData);
  // Folder and name are cut to 255 bytes; a shorter string passes whole, and an empty one is no
  // error.
  Database->SetDocumentFolder(folder.substr(0, kShortTextLength));
  Database->SetDocumentName(fileName.substr(0, kShortTextLength));
  ZoomToSheet(1);
  Database->RefreshBoardExtents();
  ZoomToSheet(0);
  ApplyDefaultLayersAndColors();
  UpdateCursorBounds();
  RefreshLayerDisplay();
}

// Sets no document name, folder or zoom of its own, unlike AdoptAsciiBoard; a caller that needs
// them must see to them.
void TImgBrevanFrame::AdoptPadsBoard(TBrevanDatabase* source) {
  if (source == nullptr) return;
  AdoptLoadedBoard(source, static_cast<std::uint8_t>(TPostProcessKind::AfterPadsImport));
  RouteModule->Bind(Database.get(), Database.get(), UndoLog.get(), PCBiniData);
}

void TImgBrevanFrame::PrepareOpenedBoard() {
  // A file's flying lines may carry plane marks from before its pours or planes
  // last changed: every net with a pour or plane takes them from its copper.
  RebuildCopperConnections(0);
  AlignFootprintsToFirstPad();
  UpdateScrollBars();
  // The point pick's index built now, with the open, rather than by the first
  // click: a pick's scope taken at a point off every board (the origin may hold
  // texts never laid out). It is built on a thread of its own while this one
  // draws the board at its fit: both only read the board, and the index is the
  // database's own, which the drawing does not use.
  std::exception_ptr failed;
  std::thread indexer;
  const auto buildIndex = [this, &failed] {
    // An exception that left the thread's function would end the program, so it is stored here and
    // thrown again on the calling thread after the join.
    try {
      TPickScope scope;
      // The scope itself is thrown away; the call is made for the index it leaves in the database.
      Database->ScopePick(*SelectDatabase, {INT32_MIN + 1, INT32_MIN + 1}, scope);
    } catch (...) {
      failed = std::current_exception();
    }
  };
  try {
    indexer = std::thread(buildIndex);
  } catch (const std::system_error&) {
    // When the system grants no thread, the index is built here before the drawing starts: slower,
    // with the same result.
    buildIndex();
  }
  {
    // Joins on every way out of the block, also when the drawing throws. Destroying a thread that
    // is still joinable ends the program, and the indexer writes to a local of this function.
    // After the fallback there is no thread to join.
    struct TJoin {
      std::thread& Thread;
      ~TJoin() {
        if (Thread.joinable()) Thread.join();
      }
    } join{indexer};
    ZoomToSheet(1);
  }
  // Read only after the join, so the indexer can no longer be writing it.
  if (failed) std::rethrow_exception(failed);
}

void TImgBrevanFrame::PlaceTextsOnPadSide() {
  const TPCBComponentClass* all = Database->GetComponentSystem().AllComponents();
  if (all == nullptr) return;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i)
    if (TPCBComponent* component = all->GetComponent(i); component != nullptr && component->GetID() != 0)
      PlaceComponentTexts(component);
}

// The first pad with a shape on an outer layer sets the side, the top being tested first; pads
// with neither are passed over. A later pad with a shape on the opposite layer cancels the choice.
// So pads on top, top, top send both texts to the top overlay, while top, top, bottom moves
// nothing.
void TImgBrevanFrame::PlaceComponentTexts(TPCBComponent* component) {
  std::int32_t side = 0;
  for (std::int32_t i = 0; i < component->GetPadCount(); ++i) {
    const TElecPad* pad = component->GetPad(i);
    if (pad == nullptr) continue;
    if (side == 0) {
      if (pad->HasShapeOn(kTopLayer))
        side = kTopOverlay;
      else if (pad->HasShapeOn(kBottomLayer))
        side = kBottomOverlay;
      continue;
    }
    if (pad->HasShapeOn(side == kTopOverlay ? kBottomLayer : kTopLayer)) {
      side = 0;  // pads on both sides: the texts stay where they are
      // Without the break the next pad would find side at 0 and choose a side anew.
      break;
    }
  }
  if (side == 0) return;
  for (TPCBText* text : {&component->GetDesignator(), &component->GetComment()}) {
    if (text->GetLayer() == side) continue;
    text->SetLayer(side);
    // The mirror flips together with the layer change and not otherwise, so a second run finds the
    // layer right and leaves the text alone.
    text->SetMirror(text->GetMirror() != 0 ? 0 : 1);
  }
}

void TImgBrevanFrame::RepairSmdPadStacks() {
  const TPCBComponentClass* all = Database->GetComponentSystem().AllComponents();
  if (all == nullptr) return;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i)
    if (TPCBComponent* component = all->GetComponent(i); component != nullptr && component->GetID() != 0)
      RepairComponentPadStacks(component);
}

void TImgBrevanFrame::RepairComponentPadStacks(TPCBComponent* component) {
  // The reader clears the first extra flag of what it reads; a component that
  // carries it keeps its stacks as they are.
  if (component->GetSide() != 1 || component->GetExtraFlag1() != 0 || component->GetFootprint() == nullptr) return;
  TPadModuleSystem& stacks = component->GetFootprint()->GetPadModuleSystem();
  for (std::int32_t i = 0; i < stacks.GetCount(); ++i) {
    TPadModule* stack = stacks.GetByIndex(i);
    // Drilled stacks and stacks in other modes are left alone. A repaired stack is in simple mode,
    // so a second run passes it by.
    if (stack == nullptr || stack->GetStackMode() != kStackTopMiddleBottom || stack->GetHoleSize() != 0) continue;
    // Top-Middle-Bottom: position 0 the middle shape, 1 the top, 2 the bottom.
    TPan* middle = stack->GetPan(0);
    const TPan* top = stack->GetPan(1);
    // The repair is for stacks with neither a middle nor a bottom shape. With a middle of 0 by 0,
    // a top of 60 by 40 and no bottom, the middle becomes 60 by 40.
    if (middle == nullptr || top == nullptr || Present(middle) || Present(stack->GetPan(2))) continue;
    // Kept aside because the pan must stay on its own layer, whatever Assign brings over from the
    // top.
    const std::int32_t layer = middle->GetLayer();
    middle->Assign(top);
    middle->SetLayer(layer);
    stack->SetStackMode(kStackSimple);
    stack->SetSMD(1);
    stack->SetHoleSize(0);
    stack->SetHoleYSize(0);
  }
}

// A pour counts as created when it has exactly one piece and that piece has lines. No piece,
// several pieces or one empty piece mean it is to be poured. The count is tested first, so the
// piece list is not indexed when empty.
bool TImgBrevanFrame::PourNeedsCreation(TSmartCopper* pour) const {
  return !(pour->GetSmallCopperCount() == 1 && pour->GetPieceList()[0]->GetLineCount() > 0);
}

// Puts each pour before the first listed one whose box contains its own, or at the end if none
// does. With A spanning 0 to 100 listed, B at 20 to 40 goes before it, then C at 10 to 60 goes
// before A but after B: B, C, A. Boxes are compared, not outlines, so a pour in the notch of an L
// counts as inside it.
void TImgBrevanFrame::SortPoursInnerFirst(std::vector<TSmartCopper*>& list) {
  const TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
  for (std::int32_t i = pours.GetSmartCopperCount() - 1; i >= 0; --i) {
    TSmartCopper* pour = pours.GetSmartCopper(i);
    if (pour == nullptr || !PourNeedsCreation(pour)) continue;
    TRect box{0, 0, 0, 0};
    pour->GetOutLine()->GetBoundRect(box);
    auto at = std::find_if(list.begin(), list.end(), [&box](TSmartCopper* listed) {
      TRect outer{0, 0, 0, 0};
      listed->GetOutLine()->GetBoundRect(outer);
      return Contains(outer, box);
    });
    list.insert(at, pour);
  }
}

// Returns true when a crossing was found and shown, which callers take as the sign not to pour.
bool TImgBrevanFrame::ShowPourOutlineCrossing(TSmartCopper* pour) {
  TPoint at{0, 0};
  if (!FindSelfCrossing(*pour->GetOutLine(), at)) return false;
  platform::ShowMessageBox(kCrossingMessage, "", platform::MsgIcon::Question, platform::MsgButtons::OK);
  JumpToPoint(at);
  ZoomIn(1);
  const std::int32_t unit = Database->GetUnitScale();
  const std::string units = Database->GetUnitText();
  // Whole-number division drops the fraction: at a scale of 10000, 1234567 shows as 123.
  platform::ShowMessageBox("Location: X= " + std::to_string(at.X / unit) + units + ", " + "Location: Y= " +
                               std::to_string(at.Y / unit) + units + "  ",
                           "", platform::MsgIcon::Question, platform::MsgButtons::OK);
  return true;
}

// Splits a copy of the outline and keeps the loop with the largest box. Say the pieces run A-X,
// X-B, B-C, C-X, X-D, D-A. C-X ends where X-B starts, so X-B, B-C, C-X form a loop and A-X stays
// open; D-A then closes A-X, X-D, D-A. Returns 0, with the pour unchanged, when there was nothing
// to resolve.
std::uint8_t TImgBrevanFrame::RepairPourOutline(TSmartCopper* pour) {
  TPCBBoardOutLine split;
  split.Assign(pour->GetOutLine());
  if (!ResolveSelfCrossings(split)) return 0;
  // Walking the pieces in order, a piece that ends where a kept piece starts
  // closes a loop of the pieces from that one on.
  std::vector<std::unique_ptr<TPCBBoardOutLine>> loops;
  TPCBBoardOutLine open;
  open.Assign(&split);
  // Assign followed by clearing leaves the outline's other properties without its lines; each loop
  // starts the same way.
  open.ClearAndFree();
  for (std::int32_t i = 0; i < split.GetLineCount(); ++i) {
    const TBasicLine* piece = split.GetLine(i);
    std::int32_t at = -1;
    for (std::int32_t k = 0; k < open.GetLineCount() && at < 0; ++k)
      if (open.GetLine(k)->GetStartPoint() == piece->GetEndPoint()) at = k;
    if (at < 0) {
      open.AddLine(piece);
      continue;
    }
    auto loop = std::make_unique<TPCBBoardOutLine>();
    loop->Assign(&open);
    loop->ClearAndFree();
    // The loop takes its pieces before they are deleted from the open chain, which keeps those
    // before index at for later loops.
    for (std::int32_t k = at; k < open.GetLineCount(); ++k) loop->AddLine(open.GetLine(k));
    loop->AddLine(piece);
    while (open.GetLineCount() > at) open.DeleteLine(open.GetLineCount() - 1);
    loops.push_back(std::move(loop));
  }
  if (!loops.empty()) {
    std::size_t largest = 0;
    // Below zero, so that even a loop with an empty box is chosen over none. Of equal boxes the
    // first stays.
    double largestArea = -1.0;
    for (std::size_t k = 0; k < loops.size(); ++k) {
      TRect box{0, 0, 0, 0};
      loops[k]->GetBoundRect(box);
      const double area = std::fabs((static_cast<double>(box.Right) - box.Left) / 10000.0) *
                          std::fabs((static_cast<double>(box.Top) - box.Bottom) / 10000.0);
      if (area > largestArea) {
        largestArea = area;
        largest = k;
      }
    }
    // The old pieces were poured for the outline being replaced, so they go with it.
    pour->DeleteSmallCoppers();
    pour->GetOutLine()->Assign(loops[largest].get());
    pour->GetPourOutLine()->Assign(loops[largest].get());
  }
  // Says that crossings were found, not that the outline changed: if no loop closed, it is still
  // the old one.
  return 1;
}

// Created pours are skipped, since a repair can delete their pieces.
void TImgBrevanFrame::RepairPourOutlines() {
  const TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
  for (std::int32_t i = pours.GetSmartCopperCount() - 1; i >= 0; --i)
    if (TSmartCopper* pour = pours.GetSmartCopper(i); pour != nullptr && PourNeedsCreation(pour)) RepairPourOutline(pour);
}

// Outlines are repaired before the sort because the sort reads their boxes. Yes asks about each
// pour, YesToAll pours without asking, and any other answer pours none.
void TImgBrevanFrame::CreateImportedPours() {
  TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
  if (pours.GetSmartCopperCount() == 0) return;
  RepairPourOutlines();
  std::vector<TSmartCopper*> list;
  SortPoursInnerFirst(list);
  if (list.empty()) return;
  const platform::MsgResult first = platform::ShowMessageBox(
      Database->GetDocumentName() + " have Smart Copper! \r\rDo you want to All to Create or Prompt to Create or No Create ?",
      "Confirm", platform::MsgIcon::Question, platform::MsgButtons::YesNoToAllYesToAll);
  // Declared outside the loop: an answer that is neither Yes nor No repeats the choice made for
  // the pour before.
  bool create = false;
  RepourClearedPours = false;
  for (TSmartCopper* pour : list) {
    if (first == platform::MsgResult::Yes) {
      const platform::MsgResult answer = platform::ConfirmYesNo("If Create Net " + pour->GetNetName() + " Smart Copper?");
      if (answer == platform::MsgResult::Yes) create = true;
      if (answer == platform::MsgResult::No) create = false;
    } else {
      create = first == platform::MsgResult::YesToAll;
    }
    if (create && !ShowPourOutlineCrossing(pour)) RepourSmartCopper(pour, 0);
  }
  // A second pass for pours that have no piece after the first. Crossings are tested without a
  // message here, as the first pass has already shown them.
  if (first == platform::MsgResult::YesToAll) {
    TPoint at{0, 0};
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      TSmartCopper* pour = pours.GetSmartCopper(i);
      if (pour != nullptr && pour->GetSmallCopperCount() == 0 && !FindSelfCrossing(*pour->GetOutLine(), at))
        RepourSmartCopper(pour, 0);
    }
  }
  RepourClearedPours = true;
  Database->GetFilter().SetDefaults();
}

void TImgBrevanFrame::EditPourAndRebuild() {
  // The pour that owns the selected outline, else the selected piece.
  const TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
  // Compares addresses, not geometry, so it finds the pour that holds this very outline or piece,
  // or null.
  const auto owner = [&pours](const TPCBBoardOutLine* contour) -> TSmartCopper* {
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      TSmartCopper* candidate = pours.GetSmartCopper(i);
      if (candidate == nullptr) continue;
      if (candidate->GetOutLine() == contour) return candidate;
      for (const auto& piece : candidate->GetPieceList())
        if (piece.get() == contour) return candidate;
    }
    return nullptr;
  };
  TSmartCopper* pour = nullptr;
  if (SelectDatabase->GetSelectedPourOutlineCount() == 1) {
    pour = owner(SelectDatabase->GetSelectedPourOutline(0));
    if (pour != nullptr) SelectDatabase->DeleteSelectedPourOutline(0);
  } else if (SelectDatabase->GetSelectedPourPieceCount() == 1) {
    pour = owner(SelectDatabase->GetSelectedPourPiece(0));
    if (pour != nullptr) SelectDatabase->DeleteSelectedPourPiece(0);
  }
  if (pour == nullptr) return;
  // Read before the dialog, which can give the pour another net.
  const std::int32_t oldNet = pour->GetNetId();
  pour->SetSelected(0);
  int result = QDialog::Rejected;
  // A dialog function set on the frame takes the place of the built-in form and must return the
  // same result codes.
  if (EditPourDialog) {
    result = EditPourDialog(*pour);
  } else {
    TPolygonPourForm dialog(MainWindowHandle);
    dialog.InitDialog(pour, Database->GetUnitScale(),
                      Filesystem != nullptr ? Filesystem->GetLanguageName() : std::string("English"), Database.get());
    result = RunDialog(dialog);
  }
  if (result != QDialog::Accepted || platform::ConfirmYesNo("Do you Wanto Rebuild 1 Polygon") != platform::MsgResult::Yes)
    return;
  RepairPourOutline(pour);
  // The crossing is tested first, so its message appears even while PouringId bars the rebuild.
  // Both checks stand before the undo log is cleared, so giving up here keeps the history.
  if (ShowPourOutlineCrossing(pour) || PouringId != 0) return;
  // The rebuild cannot be undone, nor can anything before it.
  UndoLog->Clear();
  // The net the pour has left needs its connections worked out again without this copper. A pour
  // that had no net, or kept its own, skips this.
  if (oldNet > 0 && oldNet != pour->GetNetId())
    if (TSingleNet* net = Database->FindNetById(oldNet)) RebuildNetConnections(net);
  // The pour outline must match the edited outline before the rebuild.
  pour->CopyOutLineToPourOutLine();
  RepourSmartCopper(pour, 1);
}

}  // namespace board
