// Board-wide component commands: re-annotation of the designators (recorded
// for undo and reported to the ECO log) and the dispersal of components into
// rows beside the board.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "board/editor/dialogs/PcbAnnotateDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBText.h"
#include "platform/Texts.h"

namespace board {

namespace {

constexpr std::int32_t kDisperseGap = 1000000;  // 100 mil between rows and between parts

}  // namespace

void TImgBrevanFrame::ReAnnotate() {
  if (DocumentReady != 1) return;
  std::int32_t tolerance = 0;
  std::int32_t start = 1;
  std::int32_t order = 0;
  TPCBCompAnnotateDlg dialog;
  dialog.Load(Database->GetUnitScale(), LanguageName(), &tolerance, &start, &order);
  if (RunDialog(dialog) != QDialog::Accepted) return;
  TPCBComponentClass* all = Database->GetComponentSystem().AllComponents();
  if (all == nullptr) return;
  std::vector<TPCBComponent*> parts;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    TPCBComponent* c = all->GetComponent(i);
    if (c != nullptr && c->GetID() != 0) parts.push_back(c);
  }
  if (parts.empty()) return;
  const auto count = static_cast<std::int32_t>(parts.size());
  std::vector<std::string> before;
  before.reserve(parts.size());
  for (TPCBComponent* c : parts) {
    UndoLog->RecordDesignatorChange(&c->GetDesignator(), count);
    before.push_back(c->GetDesignator().GetText());
  }
  Database->GetComponentSystem().Annotate(order, start, tolerance);
  if (EcoLog && EcoLog->BeginDesignatorSort()) {
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const std::string& now = parts[k]->GetDesignator().GetText();
      if (!platform::SameText(before[k], now)) EcoLog->WriteDesignatorSortLine(before[k], now);
    }
    EcoLog->EndDesignatorSort();
  }
  Database->SetModified(1);
  RedrawBoard(1);
}

void TImgBrevanFrame::DisperseAllComponents() {
  if (DocumentReady != 1) return;
  SelectDatabase->ClearSelection();
  TPCBComponentClass* all = Database->GetComponentSystem().AllComponents();
  if (all == nullptr) return;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    TPCBComponent* c = all->GetComponent(i);
    if (c != nullptr && c->GetID() != 0) SelectDatabase->AddSelectedComponent(c);
  }
  PendingLog->Clear();
  DisperseComponents(*PendingLog);
  if (PendingLog->GetCommandCount() == 0) return;
  CommitPendingLog(*PendingLog, *UndoLog);
  Database->SetModified(1);
  RedrawBoard(1);
}

void TImgBrevanFrame::DisperseComponents(TCommandManger& log) {
  TBrevanSelection& s = *SelectDatabase;
  if (s.GetSelectedComponentCount() <= 1) return;
  TRect board{};
  TPoint p{};
  if (Database->GetBoardSystem().GetBoardOutLine()->GetBoundRect(board)) {
    p = {board.Right + kDisperseGap, board.Bottom};
  } else {
    p = Database->GetOrigin();
    p.X += kDisperseGap;
  }
  const std::int32_t startX = p.X;
  std::vector<TPCBComponent*> work;
  for (std::int32_t i = 0; i < s.GetSelectedComponentCount(); ++i) work.push_back(s.GetSelectedComponent(i));
  while (!work.empty()) {
    // The topmost component (the first of equals) heads the row.
    std::size_t head = 0;
    for (std::size_t k = 1; k < work.size(); ++k)
      if (work[k]->GetPosition().Y > work[head]->GetPosition().Y) head = k;
    std::vector<TPCBComponent*> row{work[head]};
    const std::int32_t footprint = work[head]->GetFootprintID();
    for (std::size_t k = work.size(); k-- > 0;)
      if (k != head && work[k]->GetFootprintID() == footprint) row.push_back(work[k]);
    std::erase_if(work, [&](TPCBComponent* c) { return std::find(row.begin(), row.end(), c) != row.end(); });
    std::int32_t tallest = 0;
    for (auto it = row.rbegin(); it != row.rend(); ++it) {
      TPCBComponent* c = *it;
      TRect box{};
      if (!c->GetOutlineBox(0, box)) continue;
      const std::int32_t dx = p.X - box.Left;
      const std::int32_t dy = p.Y - box.Bottom;
      c->MoveBy(dx, dy);
      c->UpdateOutlines();
      log.RecordComponentMove(c, dx, dy, 0, 0, 0, 1);
      p.X += (box.Right - box.Left) + kDisperseGap;
      tallest = std::max(tallest, box.Top - box.Bottom);
    }
    p.X = startX;
    p.Y += tallest + kDisperseGap;
  }
}

}  // namespace board
