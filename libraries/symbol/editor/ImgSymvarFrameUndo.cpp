// The symbol editing frame's undo and redo steps and the records its own commands
// write into the log.
#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "libraries/symbol/model/UndoRedoOperateObject.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"

namespace symvar {

// The selection refers to objects of the part it was made in; it is forgotten (its
// objects may be gone) when another part becomes current.
void TImgSymvarFrame::BindUndoPart() {
  if (Selection != nullptr) Selection->ClearAll();
  if (UndoApplier != nullptr) UndoApplier->Part = CurrentPart;
}

void TImgSymvarFrame::RecordPinDeleted(const schematic::TPin& pin) {
  if (UndoLog != nullptr) UndoLog->RecordDeleted(&pin, 1);
}

// The pin list and the modified mark follow every step, the one that empties its
// side of the log included.
void TImgSymvarFrame::AfterUndoStep() {
  if (DocumentLoaded == 1) {
    FillPinList();
    Refresh();
    if (Library != nullptr) Library->SetModified(1);
  }
  Redraw(1, 0);
}

void TImgSymvarFrame::UndoStep() {
  if (UndoApplier == nullptr || UndoLog == nullptr || UndoLog->CanUndo() != 1) return;
  ClearSelection();  // a step may free selected objects
  UndoApplier->Undo(DocumentLoaded);
  AfterUndoStep();
}

void TImgSymvarFrame::RedoStep() {
  if (UndoApplier == nullptr || UndoLog == nullptr || UndoLog->CanRedo() != 1) return;
  ClearSelection();  // a step may free selected objects
  UndoApplier->Redo(DocumentLoaded);
  AfterUndoStep();
}

}  // namespace symvar
