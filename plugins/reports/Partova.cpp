/*
 * Shows the bill-of-materials dialog for schematic components. The caller's list is reduced to
 * distinct parts, the parameter names are read from the view's columns, and both go to the dialog
 * as a row source.
 */
#include "plugins/reports/Partova.h"

#include <exception>
#include <string>

#include "platform/MessageBox.h"
#include "plugins/reports/BomFillSchematic.h"
#include "plugins/reports/ReportListView.h"
#include "plugins/reports/qt/BillDialog.h"

PARTOVA_API void PartovaFile(reports::TReportListView* view, std::vector<schematic::TSchComponent*>* components,
                             const char* programFolder, const char* documentPath, const char* languageName,
                             QWidget* owner) {
  // Without an owner or a view nothing happens, and the caller's list stays as it was.
  if (!owner || !view) return;
  try {
    std::vector<const schematic::TSchComponent*> list;
    if (components) list.assign(components->begin(), components->end());
    std::vector<const schematic::TSchComponent*> sorted = reports::DistinctByDesignator(list);
    // DistinctByDesignator has shortened `list` in place, so the caller gets back the kept
    // components in their original order, while the dialog gets the sorted ones.
    if (components) {
      components->clear();
      for (const schematic::TSchComponent* kept : list) components->push_back(const_cast<schematic::TSchComponent*>(kept));
    }
    std::vector<std::string> parameters;
    // Columns 1 to kFixedColumnCount are the fixed ones. Starting right after them matches the
    // cell numbers that FillSchematicRow gives the parameters.
    for (std::int32_t i = static_cast<std::int32_t>(reports::kFixedColumnCount) + 1; i < view->GetColumnCount(); ++i)
      parameters.push_back(view->GetColumnName(i));
    reports::TFrmBilldialog dialog(owner, platform::CaptionFamily::Schematic);
    dialog.Init(view, std::make_unique<reports::TSchematicBomComponents>(std::move(sorted), std::move(parameters)),
                programFolder ? programFolder : "", documentPath ? documentPath : "", languageName ? languageName : "");
    dialog.exec();
  } catch (const std::exception& error) {
    platform::ShowMessageBox(error.what(), "Error", platform::MsgIcon::Error);
  }
}
