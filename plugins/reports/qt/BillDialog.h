#pragma once
// The bill-of-materials dialog: the components as rows, the shown columns and
// the group columns chosen from the report column catalogue, the text report,
// the CSV exports and the report mail. The board and the schematic reports show
// the same dialog; they differ in how rows are filled (TBomComponents) and in
// their caption tables.

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/CaptionTable.h"
#include "plugins/reports/BomCell.h"
#include "plugins/reports/BomFiles.h"
#include "plugins/reports/ReportListView.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace reports {

class TFrmBilldialog : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmBilldialog(QWidget* owner, platform::CaptionFamily family = platform::CaptionFamily::Schematic);
  ~TFrmBilldialog() override;

  // Takes the catalogue, the components (already in designator order) and the
  // texts the files and mail need; fills the lists, builds and groups the rows.
  void Init(TReportListView* view, std::unique_ptr<TBomComponents> components, std::string settingsFolder,
            std::string documentPath, std::string languageName);

  // The rows as the main list shows them, all or only the selected one.
  TBomTable CollectRows(bool selectedOnly) const;
  // The captions of the group column entries, in order.
  std::vector<std::string> GroupColumnNames() const;
  const TBomCellSys& CellRows() const { return cellRows_; }

  // The commands, as their buttons run them.
  void OtherColumnsChanged();
  void AllSelectButtonClick();
  void AllUnSelectButtonClick();
  void MoveUpBitBtnClick();
  void MoveDownBitBtnClick();
  void OKButtonClick();
  void ReportCommand(bool selectedOnly);
  void ExportCommand(bool selectedOnly);
  void Button2Click();
  void SetMailButtonClick();
  void SendMailButtonClick();

  // The loaded template (after an export, or LoadTemplate).
  bool LoadTemplate();
  const TExportTemplate& Template() const { return template_; }

 private:
  void FillColumnLists();
  void RebuildRows();
  void Refresh();
  void ResetMainColumns();
  void LoadCaptions();
  std::string StartFolder() const;
  std::optional<std::string> ChooseFile(bool report, bool selectedOnly);

  platform::CaptionFamily family_;
  TReportListView* view_ = nullptr;
  std::unique_ptr<TBomComponents> components_;
  std::string settingsFolder_;
  std::string documentPath_;
  std::string languageName_;
  TBomCellSys cellRows_;
  TExportTemplate template_;
  bool filling_ = false;

  QTreeWidget* mainList_;
  QTreeWidget* groupList_;
  QTreeWidget* otherList_;
  QPushButton* moveUp_;
  QPushButton* moveDown_;
  QLabel* templateLabel_;
  QComboBox* templateBox_;
  QPushButton* templateButton_;
  QLabel* batchLabel_;
  QComboBox* batchBox_;
  QCheckBox* relative_;
  QCheckBox* openExported_;
  QCheckBox* forceColumns_;
  QPushButton* menuButton_;
  QPushButton* reportButton_;
  QPushButton* exportButton_;
  QPushButton* sendMailButton_;
  QPushButton* setMailButton_;
  QPushButton* allSelect_;
  QPushButton* allUnSelect_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
  QMenu* popup_;
};

}  // namespace reports
