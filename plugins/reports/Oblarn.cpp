/*
 * Runs one board report per call, chosen by mode. PCBReport stores the document path, then either
 * shows the bill-of-materials dialog or builds a text and passes it to WriteAndOpenReport. The
 * database is only read, and exceptions end in a message box.
 */
#include "plugins/reports/Oblarn.h"

#include <QWidget>
#include <exception>
#include <string>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "platform/MessageBox.h"
#include "plugins/reports/BoardReports.h"
#include "plugins/reports/BomFillBoard.h"
#include "plugins/reports/qt/BillDialog.h"

namespace {

// The document path of the last call, kept while the library is loaded.
std::string ReportDocumentPath;

void ShowBoardBillOfMaterials(const board::TBrevanDatabase& database, const std::string& languageName) {
  std::vector<const board::TPCBComponent*> components;
  if (const board::TPCBComponentClass* all = database.GetComponentSystem().AllComponents())
    for (std::int32_t i = 0; i < all->GetComponentCount(); ++i)
      if (const board::TPCBComponent* component = all->GetComponent(i); component && component->GetID() != 0)
        components.push_back(component);
  auto rows = std::make_unique<reports::TBoardBomComponents>(std::move(components), database.GetOrigin());
  // Sort before Init, which takes over the rows.
  rows->SortByDesignator();
  // Declared before the dialog, which is given its address, so that it is destroyed after the
  // dialog.
  reports::TReportListView view;
  reports::TFrmBilldialog dialog(nullptr, platform::CaptionFamily::Board);
  dialog.Init(&view, std::move(rows), std::string(), ReportDocumentPath, languageName);
  dialog.exec();
}

}  // namespace

OBLARN_API void PCBReport(const char* documentPath, std::uint8_t mode, const board::TBrevanDatabase* database,
                          void* /*parentWindow*/, const char* languageName) {
  try {
    // Stored before the database is tested, so a call without a database still replaces the path.
    // A null path becomes an empty one.
    ReportDocumentPath = documentPath ? documentPath : "";
    if (!database) return;
    const std::string reportPath = reports::BoardReportPath(ReportDocumentPath);
    switch (mode) {
      case 1:
        ShowBoardBillOfMaterials(*database, languageName ? languageName : "");
        break;
      case 2:
        reports::WriteAndOpenReport(
            reportPath, reports::ComponentListText(*database, reportPath, reports::TReportStamp::Now()));
        break;
      case 3:
        reports::WriteAndOpenReport(reportPath, reports::NetReportText(*database, reports::TReportStamp::Now()));
        break;
      default:
        break;
    }
  } catch (const std::exception& error) {
    platform::ShowMessageBox(error.what(), "Error", platform::MsgIcon::Error);
  }
}
