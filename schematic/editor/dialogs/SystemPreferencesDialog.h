#pragma once
// The schematic editor's system preferences: the document folder, auto-save, the
// system font and the installed symbol libraries, edited on a private copy of the
// caller's settings that OK and Apply copy back. Save and Load write and read the
// copy as a system preferences file ("*.SysPrf").

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schematic/editor/dialogs/DialogFrame.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace schematic {

class TInidata;

class TFrmDesigndialog : public TSchPropertyDialog {
 public:
  explicit TFrmDesigndialog(QWidget* owner = nullptr);
  ~TFrmDesigndialog() override;

  // Captions of the language; the copy takes the caller's settings and fills the form.
  void InitInfo(TInidata* settings, std::string_view languageName);
  void SetActiVeLanguage(std::string_view languageName);
  void ShowSettings(const TInidata& settings);
  void ShowLibraries();
  void ModifyInfo() override;

  void OKButtonClick() override;
  void ApplyButtonClick();
  void DefaultButtonClick();
  void SaveButtonClick();
  void LoadButtonClick();
  void SystemFontCheckBoxClick();
  void ASFileCheckBoxClick();
  void ChangeFontButtonClick();
  void DFPathButtonClick();
  void ASPathButtonClick();
  void InstallButtonClick();
  void RemoveButtonClick();
  void MoveUpButtonClick();
  void MoveDownButtonClick();
  void InstallListViewClick();

  TInidata& Working() const { return *Copy; }

  QTabWidget* PageControl = nullptr;
  QLineEdit* DocumentPathEdit = nullptr;
  QPushButton* DFPathButton = nullptr;
  QCheckBox* ASDeskCheckBox = nullptr;
  QCheckBox* ASFileCheckBox = nullptr;
  QLineEdit* AutoSaveTimeEvery = nullptr;
  QLineEdit* Numberofversiontokeep = nullptr;
  QLineEdit* AutoSavePathEdit = nullptr;
  QPushButton* ASPathButton = nullptr;
  QCheckBox* SystemFontCheckBox = nullptr;
  QPushButton* ChangeFontButton = nullptr;
  QTreeWidget* InstallListView = nullptr;
  QPushButton* MoveUpButton = nullptr;
  QPushButton* MoveDownButton = nullptr;
  QPushButton* InstallButton = nullptr;
  QPushButton* RemoveButton = nullptr;
  QPushButton* DefaultButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* LoadButton = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* ApplyButton = nullptr;

 private:
  int SelectedRow() const;
  std::unique_ptr<TInidata> Copy;
  TInidata* Settings = nullptr;  // the caller's, not owned
  std::string LanguageName;
  std::vector<TCaptionTarget> captions_;
};

}  // namespace schematic
