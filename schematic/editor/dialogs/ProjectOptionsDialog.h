#pragma once
// The project options: the report mode of every violation type (a tree of rows
// bound to the rule fields by their texts, stored on OK) and the connection
// matrix (every cell click changes the project's rule settings at once). The
// dialog works on the project's own rule settings and records no undo.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "schematic/editor/dialogs/DialogFrame.h"

namespace schematic {

class TRuleSystem;

// The picture colour of a report mode 0..3; 4 is the neutral icon.
platform::TColor ReportModeColor(int mode);

// One cell of the connection matrix as the page shows it: kinds numbered 1..17
// (Input Pin .. Unconnected), row <= column.
struct TMatrixCell {
  int Row;
  int Column;
  const char* Name;
};
// The 153 cells, row by row from the diagonal outwards.
const std::array<TMatrixCell, 153>& MatrixCells();

class TOptionsForPCBProjectForm : public TSchPropertyDialog {
 public:
  explicit TOptionsForPCBProjectForm(QWidget* parent = nullptr);

  QTabWidget* Notebook;
  QLabel* DescriptionLabel;
  QTreeWidget* ErrorReportingTreeView;
  QLabel* ReportModeLabel;
  QComboBox* ReportModeComboBox;
  std::array<QLabel*, 4> LegendLabels{};
  QPushButton* SetDefaultButton;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  // The matrix cells in the order of MatrixCells(), named after them.
  std::vector<QLabel*> Cells;

  void InitInfo(TRuleSystem& rules, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ShowRuleModes();
  // Stores the mode into the rule field bound to the row's text; other rows
  // are ignored.
  void SetRuleMode(QTreeWidgetItem* row, std::int32_t mode);
  void ModifyInfo() override;
  void ErrorReportingTreeViewMouseDown();
  void ReportModeComboBoxChange();
  void SetDefaultButtonClick();
  void ShowConnectionMatrix();
  // The click on a cell (index into MatrixCells()).
  void CellClick(int cell);

  // The icon index a row shows (0..4).
  static int RowIcon(const QTreeWidgetItem* row);
  // The row of a text, nullptr when none.
  QTreeWidgetItem* Row(const QString& text) const;
  // The picture index a cell shows (-1 when cleared).
  int CellPicture(int cell) const;
  QLabel* Cell(const char* name) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetRowIcon(QTreeWidgetItem* row, int icon);
  void SetCellPicture(int cell, int mode);
  TRuleSystem* rules_ = nullptr;
};

}  // namespace schematic
