#pragma once
// "Edit Layer": the name, kind and plane nets of one row of the layer stack
// manager. OK writes into the row itself, so its label changes at once; a name
// that another row already bears is refused and the dialog stays open.

#include <QDialog>

#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace board {

class TLayerEditControl;
class TNetSystem;

class TFrmEditLayerDialog : public QDialog {
 public:
  explicit TFrmEditLayerDialog(QWidget* owner = nullptr);

  // Fills the dialog from the row; `rows` are the manager's, for the name check.
  // The net system may be nil (then the lists stay empty).
  void InitDialog(TLayerEditControl* row, const TNetSystem* nets,
                  const std::vector<std::unique_ptr<TLayerEditControl>>* rows);

  void TypeComboBoxChange();
  void AllNetsListBoxClick();
  void SelectNetsListBoxClick();
  void AddButtonClick();
  void AddAllButtonClick();
  void RemoveButtonClick();
  void RemoveAllButtonClick();
  // Writes the dialog into the row and accepts; refuses a name another row bears.
  void OKButtonClick();

  QGroupBox* EditLayerGroup = nullptr;
  QLineEdit* NameEdit = nullptr;
  QComboBox* TypeComboBox = nullptr;
  QGroupBox* EditNetNamesGroup = nullptr;
  QListWidget* AllNetsListBox = nullptr;
  QListWidget* SelectNetsListBox = nullptr;
  QPushButton* AddButton = nullptr;
  QPushButton* RemoveButton = nullptr;
  QPushButton* AddAllButton = nullptr;
  QPushButton* RemoveAllButton = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  // Both lists and the two "all" buttons by the kind chosen (a plane or not).
  void EnableNetControls(bool plane);

  TLayerEditControl* Row = nullptr;
  const TNetSystem* Nets = nullptr;
  const std::vector<std::unique_ptr<TLayerEditControl>>* Rows = nullptr;
};

}  // namespace board
