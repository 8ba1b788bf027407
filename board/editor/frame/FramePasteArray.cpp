// Paste arrays: the rectangular array of the selection, the circular array of
// the clipboard placed by two clicks, the drop of a whole floating array, the
// designator numbering of array pastes, and the align dialog.

#include <QDialog>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/editor/dialogs/JumpPasteArrayDialogs.h"
#include "board/editor/dialogs/SmallDialogs.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/ArraySetup.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

namespace {

constexpr std::size_t kImmediateArrayByte = 3;

std::int32_t CopiesOf(const TArraySetup& setup) {
  const std::int64_t n = std::int64_t{setup.HorizontalCount} * setup.VerticalCount;
  return n > 0 && n <= 1000000 ? static_cast<std::int32_t>(n) : 0;
}

// Whether the selection holds anything the linear array copies: a component, a
// free pad, or a free shape or text. (A component's pads go with their
// component; tracks, vias, flying lines, nets and pours are not copied.)
bool HoldsWhatTheArrayCopies(const TBrevanSelection& sel) {
  if (sel.GetSelectedComponentCount() > 0) return true;
  for (std::int32_t i = 0; i < sel.GetSelectedPadCount(); ++i)
    if (sel.GetSelectedPad(i)->GetComponentID() == 0) return true;
  if (sel.GetPlanarSystem().GetObjectCount() == 0) return false;
  return sel.GetTextCount() > 0 || sel.GetArcCount() > 0 || sel.GetCircleCount() > 0 || sel.GetLineCount() > 0 ||
         sel.GetRectangleCount() > 0 || sel.GetPolygonCount() > 0;
}

}  // namespace

// ---- the rectangular array ----

void TImgBrevanFrame::PasteArray() {
  if (DocumentReady != 1 || ClipboardDatabase == nullptr || ClipboardDatabase->GetObjectCount() == 0) return;
  TPasteArrayDialog dialog(DocumentWindowHandle);
  dialog.Init(ArraySetup.get(), Database->GetUnitScale(), LanguageName());
  if (RunDialog(dialog) != QDialog::Accepted) return;
  if (ArraySetup->ArrayType == 1) {
    Database->SetModified(1);
    EditTool = PasteArrayPick;
    FirstPointTaken = 0;
    SetCanvasCursor(-1);
    return;
  }
  // The linear array copies the selection: with nothing to copy the board is
  // left as it was, and the status bar says why. A component's pads go with
  // their component: a selection of nothing else stays as it is (building the
  // array would take them out of it while they still show selected). Nor is a
  // selection of nothing the array copies touched (a flying line or a track
  // picked by a click, with or without pads).
  const TBrevanSelection& sel = *SelectDatabase;
  const char* refusal = nullptr;
  if (sel.GetObjectCount() == 0)
    refusal = "Paste Array copies the selected objects: nothing is selected";
  else if (SelectionIsOnlyComponentPads())
    refusal = "Paste Array copies nothing: a component's pads go with their component (select the component to "
              "copy it)";
  else if (!HoldsWhatTheArrayCopies(sel))
    refusal = "Paste Array copies nothing: it copies components, free pads, free shapes and texts";
  else if (CopiesOf(*ArraySetup) == 0)
    refusal = std::int64_t{ArraySetup->HorizontalCount} * ArraySetup->VerticalCount > 0
                  ? "Paste Array: too many copies (columns x rows is over 1000000)"
                  : "Paste Array: no copies to make (columns x rows is 0)";
  std::unique_ptr<TBrevanDatabase> array = refusal == nullptr ? BuildArrayDatabase(*ArraySetup) : nullptr;
  if (!array) {
    PressNotice = refusal != nullptr ? refusal : "Paste Array copies nothing";
    UpdateHoverText();
    return;
  }
  Database->SetModified(1);
  MoveArrayCopies(*array, *ArraySetup);
  CommitArrayCopies(*array, *ArraySetup);
  array->FreeObjects();
}

std::unique_ptr<TBrevanDatabase> TImgBrevanFrame::BuildArrayDatabase(const TArraySetup& setup) {
  const std::int32_t copies = CopiesOf(setup);
  if (copies == 0) return nullptr;
  auto array = std::make_unique<TBrevanDatabase>();
  TBrevanSelection& sel = *SelectDatabase;
  auto& planar = array->GetPlanarSystem();
  if (sel.GetPlanarSystem().GetObjectCount() > 0) {
    for (std::int32_t i = 0; i < sel.GetTextCount(); ++i)
      for (std::int32_t n = 0; n < copies; ++n) array->AddText(sel.GetText(i));
#define BOARD_ARRAY_PRIMITIVE(Word)                               \
    for (std::int32_t i = 0; i < sel.Get##Word##Count(); ++i)   \
      for (std::int32_t n = 0; n < copies; ++n) planar.Add##Word(sel.Get##Word(i), 0);
    BOARD_ARRAY_PRIMITIVE(Arc)
    BOARD_ARRAY_PRIMITIVE(Circle)
    BOARD_ARRAY_PRIMITIVE(Line)
    BOARD_ARRAY_PRIMITIVE(Rectangle)
    BOARD_ARRAY_PRIMITIVE(Polygon)
#undef BOARD_ARRAY_PRIMITIVE
  }
  for (std::int32_t i = 0; i < sel.GetSelectedComponentCount(); ++i)
    for (std::int32_t n = 0; n < copies; ++n) array->AddComponentCopy(sel.GetSelectedComponent(i));
  for (std::int32_t i = sel.GetSelectedPadCount() - 1; i >= 0; --i)
    if (sel.GetSelectedPad(i)->GetComponentID() != 0) sel.DeleteSelectedPad(i);
  for (std::int32_t i = 0; i < sel.GetSelectedPadCount(); ++i)
    for (std::int32_t n = 0; n < copies; ++n) array->AddPad(sel.GetSelectedPad(i), 0);
  if (array->GetObjectCount() == 0) {
    array->FreeObjects();
    return nullptr;
  }
  return array;
}

void TImgBrevanFrame::MoveArrayCopies(TBrevanDatabase& array, const TArraySetup& setup) {
  const std::int32_t copies = CopiesOf(setup);
  if (copies == 0) return;
  const std::int32_t columns = setup.HorizontalCount;
  const std::int32_t rows = setup.VerticalCount;
  // The copies of each source object fill the array row by row, columns first.
  const auto walk = [&](std::int32_t sources, const auto& move) {
    for (std::int32_t k = 0; k < sources; ++k) {
      std::int32_t c = 0;
      std::int32_t r = 0;
      for (std::int32_t n = 0; n < copies; ++n) {
        move(k * copies + n, platform::ClampToInt32(std::int64_t{c} * setup.HorizontalIncrement),
             platform::ClampToInt32(std::int64_t{r} * setup.VerticalIncrement));
        if (columns > 0 && rows > 0) {
          if (++c == columns) {
            ++r;
            c = 0;
          }
        } else if (columns > 0) {
          ++c;
        } else if (rows > 0) {
          ++r;
        }
      }
    }
  };
  TBrevanSelection& sel = *SelectDatabase;
#define BOARD_ARRAY_MOVE(Word)                                                                        \
  if (sel.Get##Word##Count() > 0 && array.Get##Word##Count() > 0)                                    \
    walk(sel.Get##Word##Count(), [&](std::int32_t i, std::int32_t dx, std::int32_t dy) {              \
      if (auto* shape = array.Get##Word(i)) shape->MoveBy(dx, dy);                                     \
    });
  BOARD_ARRAY_MOVE(Text)
  BOARD_ARRAY_MOVE(Line)
  BOARD_ARRAY_MOVE(Arc)
  BOARD_ARRAY_MOVE(Circle)
  BOARD_ARRAY_MOVE(Rectangle)
  BOARD_ARRAY_MOVE(Polygon)
#undef BOARD_ARRAY_MOVE
  if (sel.GetSelectedComponentCount() > 0 && array.GetSelectedComponentCount() > 0)
    walk(sel.GetSelectedComponentCount(), [&](std::int32_t i, std::int32_t dx, std::int32_t dy) {
      if (TPCBComponent* c = array.GetSelectedComponent(i)) c->MoveBy(dx, dy);
    });
  if (sel.GetSelectedPadCount() > 0 && array.GetSelectedPadCount() > 0)
    walk(sel.GetSelectedPadCount(), [&](std::int32_t i, std::int32_t dx, std::int32_t dy) {
      if (TElecPad* p = array.GetSelectedPad(i)) p->MoveBy(dx, dy);
    });
}

void TImgBrevanFrame::CommitArrayCopies(TBrevanDatabase& array, const TArraySetup& setup) {
  const std::int32_t copies = CopiesOf(setup);
  TBrevanDatabase& db = *Database;
  TSingleNet* noNet = db.FindNetById(0);
  TPCBComponentClass* all = db.GetComponentSystem().FindClassByID(0);
  const auto isCopy = [copies](std::int32_t i) { return copies > 0 && i % copies != 0; };
  // The group value is the number of copies recorded: every object of the array
  // database but the sources' own places. (The selection may hold tracks and
  // nets that the array does not copy, so its size says nothing about it.)
  const auto recorded = [copies](std::int32_t count) { return copies > 0 ? count - (count + copies - 1) / copies : 0; };
  std::int32_t g = recorded(array.GetTextCount()) + recorded(array.GetLineCount()) + recorded(array.GetArcCount()) +
                   recorded(array.GetCircleCount()) + recorded(array.GetRectangleCount()) +
                   recorded(array.GetPolygonCount()) + recorded(array.GetSelectedComponentCount()) +
                   recorded(array.GetSelectedPadCount());
  if (g > 0 && copies > 0 && noNet != nullptr && all != nullptr) {
    // A copper copy goes into "No Net" (which makes no connection track for it)
    // and is recorded as a shape of that net; any other becomes a free primitive.
    for (std::int32_t i = 0; i < array.GetTextCount(); ++i) {
      if (!isCopy(i)) continue;
      db.AddText(array.GetText(i));
      UndoLog->RecordTextAdded(db.FindTextById(db.GetLastAddedTextId()), g);
    }
#define BOARD_ARRAY_COMMIT(Word)                                                                      \
    for (std::int32_t i = 0; i < array.Get##Word##Count(); ++i) {                                    \
      if (!isCopy(i)) continue;                                                                      \
      auto* shape = array.Get##Word(i);                                                              \
      shape->SetNetID(0);                                                                            \
      db.Add##Word(shape);                                                                           \
      if (shape->IsOnCopperLayer()) {                                                                \
        UndoLog->RecordNet##Word##Added(noNet->Find##Word##ById(noNet->GetLast##Word##Id()), g);      \
      } else {                                                                                       \
        UndoLog->Record##Word##Added(db.Find##Word##ById(db.GetLastAdded##Word##Id()), g);            \
      }                                                                                              \
    }
    BOARD_ARRAY_COMMIT(Line)
    BOARD_ARRAY_COMMIT(Circle)
    BOARD_ARRAY_COMMIT(Arc)
    BOARD_ARRAY_COMMIT(Rectangle)
    BOARD_ARRAY_COMMIT(Polygon)
#undef BOARD_ARRAY_COMMIT
    // Each copy takes a designator of its own, as a plain paste gives it:
    // copies sharing the source's designator would merge in every netlist and
    // bill of materials. The designators of the board are gathered once for
    // all the copies.
    TUniqueDesignators designators(*all);
    for (std::int32_t i = 0; i < array.GetSelectedComponentCount(); ++i) {
      if (!isCopy(i)) continue;
      TPCBComponent* source = array.GetSelectedComponent(i);
      source->GetDesignator().SetText(designators.Make(source->GetDesignator().GetText()));
      TPCBComponent* copy = db.AddComponent(source);
      if (copy == nullptr) continue;
      designators.Take(copy->GetDesignator().GetText());
      copy->SetPadsNetID(0);
      for (std::int32_t p = 0; p < copy->GetPadCount(); ++p) noNet->AddPad(copy->GetPad(p));
      copy->SetSelected(0);
      copy->UpdateOutlines();
      UndoLog->RecordComponentAdded(copy, g);
    }
    TPCBComponent* holder = all->FindComponentByID(0);
    for (std::int32_t i = 0; i < array.GetSelectedPadCount() && holder != nullptr; ++i) {
      if (!isCopy(i)) continue;
      db.AddPad(array.GetSelectedPad(i), 1);
      TElecPad* pad = holder->GetPad(holder->GetPadCount() - 1);
      if (pad == nullptr) continue;
      noNet->AddPad(pad);
      UndoLog->RecordFreePadAdded(pad, g);
      pad->SetSelected(0);
    }
    db.SetModified(1);
  }
  SelectDatabase->SetSelectionState(0, nullptr);
  SelectDatabase->ClearLists(1);
  RedrawBoard(1);
}

// ---- the circular array and its designators ----

void TImgBrevanFrame::ArrayDesignator(const std::string& designator, std::int32_t increment, std::string& result) {
  TArraySetup& setup = *ArraySetup;
  if (setup.CounterFlag == 1) {
    setup.Counter += increment;
    result = setup.DesignatorPrefix + std::to_string(setup.Counter);
    return;
  }
  if (designator.empty()) {
    result = designator;
    return;
  }
  std::size_t cut = designator.size();
  while (cut > 0 && designator[cut - 1] >= '0' && designator[cut - 1] <= '9') --cut;
  setup.DesignatorPrefix = designator.substr(0, cut);
  setup.CounterFlag = 1;
  const TPCBComponentClass* all = Database->GetComponentSystem().FindClassByID(0);
  setup.Counter = increment + (all != nullptr ? all->GetLastComponentID() : 0);
  result = setup.DesignatorPrefix + std::to_string(setup.Counter);
}

void TImgBrevanFrame::PlaceCircularArray(TPoint p) {
  if (ClipboardDatabase == nullptr) return;
  const TPoint c = LegStart;
  // The clipboard copied by its own set lists into a scratch database.
  TBrevanDatabase copy;
  {
    TBrevanSelection view;
    for (std::int32_t i = 0; i < ClipboardDatabase->GetSelectedComponentCount(); ++i)
      view.AddSelectedComponent(ClipboardDatabase->GetSelectedComponent(i));
    for (std::int32_t i = 0; i < ClipboardDatabase->GetSelectedPadCount(); ++i)
      view.AddSelectedPad(ClipboardDatabase->GetSelectedPad(i));
    copy.CopySelection(view);
    copy.GetPlanarSystem().Assign(ClipboardDatabase->GetPlanarSystem(), 1);
    copy.GetDimensionSystem().Assign(ClipboardDatabase->GetDimensionSystem());
  }
  const std::int32_t n = ArraySetup->ItemCount;
  const std::int32_t m = copy.GetObjectCount();
  const std::int64_t total = std::int64_t{n} * m;
  if (n > 0 && total > 0 && total <= 2147483647 && c != p) {
    TPoint r = ClipboardReference;
    TPoint q = p;
    const double step = ArraySetup->Spacing / 10000.0;
    const std::int32_t start = UndoLog->GetPosition();
    for (std::int32_t i = 0; i < n; ++i) {
      copy.MoveSelection(q.X - r.X, q.Y - r.Y, 1, 0);
      copy.RotateSelection(q, step, 0);
      PasteObjects(&copy, static_cast<std::int32_t>(total));
      r = q;
      TPoint next = q;
      RotatePoint(&next, q.X, q.Y, c.X, c.Y, step);
      q = next;
    }
    // A footprint the copies appended adds to the group.
    GroupRecordedCommands(start);
  }
  copy.FreeObjects();
  ArraySetup->CounterFlag = 0;
  ArraySetup->Counter = 0;
  ArraySetup->DesignatorPrefix.clear();
}

void TImgBrevanFrame::DropArrayPaste() {
  if (ClipboardDatabase == nullptr || !ArrayOutline) return;
  TRect box{0, 0, 0, 0};
  if (ClipboardDatabase->GetBoundRect(box, nullptr, nullptr, nullptr, nullptr)) {
    const TPoint first = ArrayOutline->GetCorner1();
    const std::int32_t dx = platform::ClampToInt32(std::int64_t{first.X} - box.Left);
    const std::int32_t dy = platform::ClampToInt32(std::int64_t{first.Y} - box.Top);
    ClipboardDatabase->MoveSelection(dx, dy, 1, 0);
    // The pours the clipboard owns go along; the move of a set moves only held outlines.
    ClipboardDatabase->GetSmartCopperSystem().MoveBy(dx, dy);
  }
  // One plain copy of the whole array, vias and pours included, as Combine
  // Board places each of its copies: one undo group, or no history when pours
  // were added (they are not recorded).
  const std::int32_t start = UndoLog->GetPosition();
  InsertCopies(ClipboardDatabase, 0, 1);
  if (ClipboardDatabase->GetSmartCopperSystem().GetSmartCopperCount() > 0)
    UndoLog->Clear();
  else
    GroupRecordedCommands(start);
  if (SharedArraySetup != nullptr) SharedArraySetup->WorkBytes[kImmediateArrayByte] = 0;
  ClipboardDatabase->FreeObjects();
  PickAtCursor(1, 1);
  ZoomToBoard();
  EditTool = EditNone;
}

// ---- the align dialog ----

void TImgBrevanFrame::MergeMoveRecords(TCommandManger* log) {
  if (log == nullptr || log->GetCommandCount() == 0) return;
  for (std::int32_t i = 0; i < log->GetCommandCount(); ++i) {
    TCodeStoreObject* first = log->GetCommand(i)->GetCodeStore();
    if (first == nullptr) continue;
    for (std::int32_t j = i + 1; j < log->GetCommandCount(); ++j) {
      const TCodeStoreObject* later = log->GetCommand(j)->GetCodeStore();
      if (later == nullptr || later->GetObjectID() != first->GetObjectID()) continue;
      if (first->GetDX() == 0 && first->GetDY() != 0)
        first->SetDX(later->GetDX());
      else if (first->GetDX() != 0 && first->GetDY() == 0)
        first->SetDY(later->GetDY());
      log->DeleteCommand(j);
      break;
    }
  }
}

void TImgBrevanFrame::AlignObjectsDialog() {
  if (DocumentReady != 1) return;
  std::int32_t horizontal = 0;
  std::int32_t vertical = 0;
  if (AskAlignChoices) {
    if (!AskAlignChoices(horizontal, vertical)) return;
  } else {
    TFrmAlign form(DocumentWindowHandle);
    form.InitDialog(horizontal, vertical, LanguageName());
    RunDialog(form);
  }
  const bool any = (horizontal >= 1 && horizontal <= 3) || (vertical >= 1 && vertical <= 3);
  if (!any) return;
  PrepareSelectionForMove();
  PrepareMoveCheck();
  TCommandManger moves;
  switch (horizontal) {
    case 1: AlignComponentsLeft(moves); break;
    case 2: AlignComponentsCenterHorizontal(moves); break;
    case 3: AlignComponentsRight(moves); break;
    default: break;
  }
  switch (vertical) {
    case 1: AlignComponentsTop(moves); break;
    case 2: AlignComponentsCenterVertical(moves); break;
    case 3: AlignComponentsBottom(moves); break;
    default: break;
  }
  if (moves.GetCommandCount() == 0) return;
  CommitAlignMoves(moves, 1);
  Database->SetModified(1);
  RedrawBoard(1);
}

}  // namespace board
