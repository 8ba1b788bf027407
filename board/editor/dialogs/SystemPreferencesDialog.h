#pragma once
// The system preferences: default folders, the system font switch, auto-save and
// the installed-library list, on a working copy that OK, Enter and Apply copy into
// the caller's settings. Save and Load write and read a system preferences file
// ("*.SysPrf").

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace board {

class TInidata;

class TFrmDesigndialog : public QDialog {
 public:
  explicit TFrmDesigndialog(QWidget* owner = nullptr);
  ~TFrmDesigndialog() override;

  void Init(TInidata* target, std::string_view languageName);
  void LoadCaptions(std::string_view languageName);
  void ShowSettings();
  void StoreSettings();

  void OKButtonClick();
  void ApplyButtonClick();
  void SaveButtonClick();
  void LoadButtonClick();
  void DefaultButtonClick();
  void ChangeFontButtonClick();
  void DFPathButtonClick();
  void ASPathButtonClick();
  void SystemFontCheckBoxClick();
  void ASFileCheckBoxClick();
  void InstallButtonClick();
  void RemoveButtonClick();
  void MoveUpButtonClick();
  void MoveDownButtonClick();
  void InstallListViewClick();
  bool WriteSysCfgFile(const std::string& path);
  bool ReadSysCfgFile(const std::string& path);

  TInidata& Working() { return *WorkingCopy; }

  // The save dialog and the folder chooser; nullopt when the user cancels. Tests
  // replace them.
  std::function<std::optional<std::string>()> SaveFileChooser;
  std::function<std::optional<std::string>(const std::string& start)> FolderChooser;

  QTabWidget* PageControl = nullptr;
  QLineEdit* DocumentPathEdit = nullptr;
  QCheckBox* SystemFontCheckBox = nullptr;
  QPushButton* ChangeFontButton = nullptr;
  QCheckBox* ASFileCheckBox = nullptr;
  QLineEdit* ASPathEdit = nullptr;
  QLineEdit* ASIntervalEdit = nullptr;
  QLineEdit* VersionsEdit = nullptr;
  QPushButton* DFPathButton = nullptr;
  QPushButton* ASPathButton = nullptr;
  QTreeWidget* InstallListView = nullptr;
  QPushButton* MoveUpButton = nullptr;
  QPushButton* MoveDownButton = nullptr;
  QPushButton* InstallButton = nullptr;
  QPushButton* RemoveButton = nullptr;
  QPushButton* DefaultButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* LoadButton = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  std::unique_ptr<TInidata> WorkingCopy;
  TInidata* Target = nullptr;  // not owned
  std::string LanguageName;
};

}  // namespace board
