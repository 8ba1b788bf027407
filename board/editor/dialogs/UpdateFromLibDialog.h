#pragma once
// "Update from libraries": the board's components grouped by footprint, each group
// a checkable row; OK gives every checked group the current version of its
// footprint from the library it came from, else from the installed libraries.

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "board/editor/connectivity/FootprintReplace.h"

class QPushButton;
class QTreeWidget;

namespace board {

class TUpdateFromLibDlg : public QDialog {
 public:
  explicit TUpdateFromLibDlg(QWidget* owner = nullptr);
  ~TUpdateFromLibDlg() override;

  void Prepare(TBrevanDatabase* database, const std::vector<std::string>& libraryPaths,
               std::string_view languageName);
  void LoadInstalledLibraries(const std::vector<std::string>& paths);
  void FillList();
  void SelectAll(bool checked);
  void UpdateChecked();

  std::vector<TFootPrintRecord> Groups;
  std::vector<std::unique_ptr<TFotrelDatabase>> Installed;

  QTreeWidget* List = nullptr;
  QPushButton* AllSelectButton = nullptr;
  QPushButton* AllUnSelectButton = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  TBrevanDatabase* Database = nullptr;
};

}  // namespace board
