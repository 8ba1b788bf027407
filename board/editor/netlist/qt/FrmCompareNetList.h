#pragma once
// The Compare Netlist dialog: two netlist paths, each with a browse button, "Ok" to
// compare them (CompareNetList.h) and close, "Cancel" or Esc to close. The captions
// of the two labels and the buttons come from the caption table of the language
// given to SetLanguage.

#include <QDialog>
#include <QString>
#include <functional>
#include <string_view>

#include "board/editor/netlist/CompareNetList.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace board {

// The browse buttons' filter, in Qt's form.
inline constexpr const char* kCompareNetListFilter = "NetList Binary File(*.net);;NetList Ascii File(*.net)";

class TFrmCompareNetList : public QDialog {
 public:
  // Picks a file to open with the filter; an empty text when the user cancelled.
  using TFileChooser = std::function<QString(QWidget* parent, const QString& filter)>;

  // `opener` opens the report (the desktop's program when empty).
  explicit TFrmCompareNetList(QWidget* parent = nullptr, TPCBCompareNetList::TOpener opener = {});

  // The captions of the language's table: labels 506 and 507, "Ok" 501, "Cancel" 502.
  void SetLanguage(std::string_view language);
  // Replaces the open-file dialog (tests).
  void SetFileChooser(TFileChooser chooser) { Chooser = std::move(chooser); }

  // The result of the last comparison "Ok" ran, if any.
  bool HasCompared() const { return Compared; }
  TCompareResult LastResult() const { return Result; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Browse(QLineEdit* edit);
  void RunCompare();

  QLabel* FirstLabel;
  QLabel* SecondLabel;
  QLineEdit* FirstPath;
  QLineEdit* SecondPath;
  QPushButton* FirstBrowse;
  QPushButton* SecondBrowse;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  TFileChooser Chooser;
  TPCBCompareNetList::TOpener Opener;
  bool Compared = false;
  TCompareResult Result = TCompareResult::Refused;
};

}  // namespace board
