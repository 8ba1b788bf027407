// The symbol editing frame's undo and redo steps and the records its own commands
// write into the log.
#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/ImgSymvarFrameKinds.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "libraries/symbol/model/UndoRedoOperateObject.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"

namespace symvar {

// The selection refers to objects of the part it was made in; it is forgotten (its
// objects may be gone) when another part becomes current. No object of the current
// part is drawn as selected then, whatever mark it kept from before it was left.
void TImgSymvarFrame::BindUndoPart() {
  PutBackCarried();
  if (Selection != nullptr) Selection->ClearAll();
  if (CurrentPart != nullptr) framekinds::ForEachObject(*CurrentPart, [](auto& object) { object.SetSelected(0); });
  if (UndoApplier != nullptr) UndoApplier->Part = CurrentPart;
  if (UndoLog != nullptr) UndoLog->SetPlace(CurrentPart);
}

void TImgSymvarFrame::RecordPinDeleted(const schematic::TPin& pin) {
  if (UndoLog != nullptr) UndoLog->RecordDeleted(&pin, 1);
}

// The pin list and the modified mark follow every step, the one that empties its
// side of the log included; the picture is drawn once (Refresh draws it with the
// scroll bars).
void TImgSymvarFrame::AfterUndoStep() {
  if (DocumentLoaded != 1) {
    Redraw(1, 0);
    return;
  }
  FillPinList();
  Refresh();
  if (Library != nullptr) Library->SetModified(1);
}

void TImgSymvarFrame::UndoStep() {
  if (UndoApplier == nullptr || UndoLog == nullptr || UndoLog->CanUndo() != 1) return;
  ClearSelection();  // a step may free selected objects
  StepInPlace(true);
  AfterUndoStep();
}

void TImgSymvarFrame::RedoStep() {
  if (UndoApplier == nullptr || UndoLog == nullptr || UndoLog->CanRedo() != 1) return;
  ClearSelection();  // a step may free selected objects
  StepInPlace(false);
  AfterUndoStep();
}

// Objects are found by their ids, which every part counts on its own: a step must
// replay in the part its edits were made in, never in whichever part is current.
bool TImgSymvarFrame::GoToPlaceOf(const TR_Command* command) {
  if (command == nullptr || command->PlaceGone == 1) return false;
  if (command->Place == nullptr || command->Place == CurrentPart) return true;
  if (Library == nullptr) return false;
  for (std::int32_t c = 0; c < Library->GetComponentCount(); ++c) {
    schematic::TSchComponent* component = Library->GetComponent(c);
    for (std::int32_t p = 0; component != nullptr && p < component->GetPartListCount(); ++p) {
      const schematic::TPart* part = component->GetPart(p);
      if (part != command->Place) continue;
      ShowComponent(component->GetId(), part->GetId());
      return CurrentPart == command->Place;
    }
  }
  return false;
}

void TImgSymvarFrame::StepInPlace(bool undo) {
  const bool found = GoToPlaceOf(undo ? UndoLog->GetUndoCommand() : UndoLog->GetRedoCommand());
  // A group whose part is gone steps the log on a part of its own and changes nothing.
  schematic::TPart nowhere;
  UndoApplier->Part = found ? CurrentPart : &nowhere;
  if (undo)
    UndoApplier->Undo(DocumentLoaded);
  else
    UndoApplier->Redo(DocumentLoaded);
  UndoApplier->Part = CurrentPart;
}

void TImgSymvarFrame::ForgetPlaces(const schematic::TSchComponent& component) {
  if (UndoLog == nullptr) return;
  for (std::int32_t p = 0; p < component.GetPartListCount(); ++p) UndoLog->ForgetPlace(component.GetPart(p));
}

void TImgSymvarFrame::BeginReplaceGroup() {
  if (UndoLog != nullptr) ReplaceGroupStart = UndoLog->GetPosition();
}

// The records written since the start, each run made in one part, become one group.
void TImgSymvarFrame::EndReplaceGroup() {
  const std::int32_t start = ReplaceGroupStart;
  ReplaceGroupStart = -1;
  if (UndoLog == nullptr || start < 0) return;
  const std::int32_t end = UndoLog->GetPosition();
  for (std::int32_t first = start; first < end;) {
    std::int32_t last = first + 1;
    while (last < end && UndoLog->GetCommand(last)->Place == UndoLog->GetCommand(first)->Place) ++last;
    for (std::int32_t i = first; i < last; ++i) UndoLog->GetCommand(i)->GroupSize = last - first;
    first = last;
  }
}

}  // namespace symvar
