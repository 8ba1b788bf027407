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

void TImgBrevanFrame::ReAnnotate() {
  // Nothing is asked or changed until a document is ready.
  if (DocumentReady != 1) return;
  std::int32_t tolerance = 0;
  std::int32_t start = 1;
  std::int32_t order = 0;
  TPCBCompAnnotateDlg dialog;
  // The dialog gets the addresses of the three locals, which are declared before it and so outlive
  // it. They are used only after it is accepted.
  dialog.Load(Database->GetUnitScale(), LanguageName(), &tolerance, &start, &order);
  if (RunDialog(dialog) != QDialog::Accepted) return;
  TPCBComponentClass* all = Database->GetComponentSystem().AllComponents();
  if (all == nullptr) return;
  std::vector<TPCBComponent*> parts;
  // Component 0 is left out: it only holds the free pads and has no designator of its own.
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    TPCBComponent* c = all->GetComponent(i);
    if (c != nullptr && c->GetID() != 0) parts.push_back(c);
  }
  if (parts.empty()) return;
  const auto count = static_cast<std::int32_t>(parts.size());
  std::vector<std::string> before;
  before.reserve(parts.size());
  // The undo records and the old texts must both be taken before Annotate overwrites the
  // designators. Each record carries the full count, so 12 parts give 12 records with group 12.
  for (TPCBComponent* c : parts) {
    UndoLog->RecordDesignatorChange(&c->GetDesignator(), count);
    before.push_back(c->GetDesignator().GetText());
  }
  Database->GetComponentSystem().Annotate(order, start, tolerance);
  // `before` and `parts` share their index, which pairs each old name with its new one. A
  // designator that kept its text gets no line, and nothing is written unless the section could be
  // begun.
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

}  // namespace board
