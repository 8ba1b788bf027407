// Cross-probing with the board editor from the sheet's side, the popup's
// find-all-same commands, the complete-net hand-over and Cancel.
#include <optional>
#include <string>
#include <vector>

#include "platform/LinkEndpoint.h"
#include "platform/SharedBlock.h"
#include "platform/Texts.h"
#include "platform/qt/QtLinkListener.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

// The selection's only object when it is a component, or nil.
TSchComponent* SingleSelectedComponent(const TToldanDataBase& selection) {
  if (selection.GetSelectionCount() != 1 || selection.GetComponentCount() != 1) return nullptr;
  return selection.GetComponent(0);
}

}  // namespace

void TSchPCBFrame::CrossProbeToBoard() {
  const TSchComponent* component = SingleSelectedComponent(*SelectionSet);
  if (component == nullptr) return;
  const std::string designator = component->GetDesignatorText().GetText();
  // The board editor selects whatever the block holds when the message arrives:
  // a designator the block cannot hold whole would reach it cut, another
  // component's name, so it is not sent.
  if (designator.size() >= kCrossProbeBlockSize) return;
  std::optional<platform::LinkPeer> board = platform::LinkPeer::Find(kBoardMainClass, kBoardMainCaption);
  if (!board) return;
  std::optional<platform::SharedBlock> block = platform::SharedBlock::Open(kCrossProbeBlock, kCrossProbeBlockSize);
  if (!block) return;
  block->WriteText(designator);
  if (block->ReadText() != designator) return;
  // Sent synchronously: the board editor has read the block when the call returns.
  if (LinkListener != nullptr)
    LinkListener->Send(*board, kCrossProbeMessage, 0, 0);
  else
    board->Send(kCrossProbeMessage, 0, 0);
}

void TSchPCBFrame::ListComponentsByDesignator(const std::string& designator,
                                              std::vector<TSchComponent*>& list) const {
  if (EditState != 0 || ToolMode != 0 || designator.empty() || SheetDatabase == nullptr) return;
  list.clear();
  FindComponentsByDesignator(designator, list);
}

void TSchPCBFrame::SelectComponents(const std::vector<TSchComponent*>& list) {
  if (list.empty() || DocumentAttached == 0) return;
  // The former selection is let go as Cancel lets it go, so that no object stays
  // marked selected outside the set.
  SelectionSet->ClearPicked();
  SelectionSet->SelectAll(1);
  SelectionSet->DetachAll();
  for (TSchComponent* component : list) {
    component->SetSelected(1);
    SelectionSet->AttachComponent(component);
  }
  HasSelection = 1;
  UpdateEditMenus();
  FitSelection();
}

void TSchPCBFrame::FindAllCompsSameLibRef1Click() {
  TSchComponent* component = SingleSelectedComponent(*SelectionSet);
  if (component == nullptr || SheetDatabase == nullptr) return;
  SheetDatabase->SelectComponentsLike(SelectionSet.get(), component, 1);
  HasSelection = SelectionSet->GetSelectionCount() > 0 ? 1 : 0;
  UpdateEditMenus();
  Redraw();
}

void TSchPCBFrame::FindAllCompsSameComment1Click() {
  TSchComponent* component = SingleSelectedComponent(*SelectionSet);
  if (component == nullptr || SheetDatabase == nullptr) return;
  SheetDatabase->SelectComponentsLike(SelectionSet.get(), component, 0);
  HasSelection = SelectionSet->GetSelectionCount() > 0 ? 1 : 0;
  UpdateEditMenus();
  Redraw();
}

void TSchPCBFrame::Cancel1Click() {
  SelectionSet->ClearPicked();
  SelectionSet->SelectAll(1);
  SelectionSet->DetachAll();
  HasSelection = 0;
  UpdateEditMenus();
  Redraw();
}

}  // namespace schematic
