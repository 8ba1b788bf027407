#pragma once
// The PDF export's dialog ("PDFPrint"): the document's title, author and
// keywords and the scope of the export (0 "Current Sheet", 1 "Current Project",
// 2 "All Open Sheet", -1 none chosen). Save closes it with the OK result, Cancel,
// Esc and the close box with the Cancel result; it has no handlers of its own.
#include <QDialog>
#include <string>
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace schematic {

class TTSchPDFDlg : public QDialog {
 public:
  explicit TTSchPDFDlg(QWidget* parent = nullptr);

  // The captions of the language's table; with the table read, the first scope
  // is chosen. A missing table is named in a message, the stored captions stay
  // and no scope is chosen.
  void SetCaptions(std::string_view language);

  std::string GetTitle() const;
  std::string GetAuthor() const;
  std::string GetKeywords() const;
  int GetScope() const;

  QLabel* lblTitleLabel;
  QLineEdit* edtTitle;
  QLabel* lblEditorLabel;
  QLineEdit* edtAuthor;
  QLabel* lblKeyWordLabel;
  QLineEdit* edtKeyWordEdit;
  QLabel* lblScopeLabel;
  QComboBox* ScopeCom;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

}  // namespace schematic
