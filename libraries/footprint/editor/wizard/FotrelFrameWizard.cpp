// The wizard's step machine on the editing frame, and the main window's command
// that starts it.

#include <memory>
#include <optional>

#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/wizard/WizardPage.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "libraries/footprint/wizards/WizardComp.h"
#include "libraries/footprint/wizards/WizardGenerators.h"

namespace fotrel {

void TImgFotrelFrame::RunComponentWizard() {
  if (!LibDatabase) return;
  NewFootprint();
  std::int32_t step = wizard_pages::kFirstStep;
  std::uint8_t cancelled = 0;
  std::uint8_t finished = 0;
  // Each run starts from the defaults.
  TWizardComp wizard;
  // The first page opens centred on the screen; each next one where the last
  // stood, so that the wizard stays in place while the user goes through it.
  std::optional<QPoint> place;
  while (finished != 1 && cancelled != 1) {
    const std::unique_ptr<TWizardPage> page = CreateWizardPage(step);
    if (!page) break;
    const wizard_pages::TPageKind kind = page->Entry().Kind;
    const bool edits = kind == wizard_pages::TPageKind::Parameter || kind == wizard_pages::TPageKind::Kind;
    page->InitPage(step, cancelled, finished, edits ? &wizard : nullptr, LanguageName());
    if (place) page->move(*place);
    RunModalDialog(*page);
    if (page->PlaceShown()) place = page->PlaceShown();
    // A page that came back without being closed (a runner that answers every
    // dialog alike) counts as closed by its close box, so the run cannot loop.
    if (!page->WasClosed()) page->close();
  }
  const bool done = finished == 1;
  // The selection refers to the edited footprint's objects: it never outlives a removal.
  if (!done) SelectFootPrint->ForgetAll();
  CompleteWizardRun(*LibDatabase, OperateFootPrint, wizard, done);
  if (done) {
    if (OperateFootPrint != nullptr) {
      FillPadList();
      FitAllObjects();
    }
  } else {
    SelectFootprintByID(1);
  }
}

void TMainForm::WizardComponentClick() {
  TImgFotrelFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  frame->RunComponentWizard();
  RefreshFootprintList();
  // The row of the footprint the run left current.
  const int row = frame->GetOperateFootPrintCode() != 0 ? RowOfFootprint(frame->GetOperateFootPrintCode()) : -1;
  if (row >= 0)
    MoveToRow(row);
  else
    frame->Redraw();
  frame->UpdateScrollBars();
  frame->Paint(1);
}

}  // namespace fotrel
