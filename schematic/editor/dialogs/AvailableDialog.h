#pragma once
// "Available Libraries": installs, removes and reorders the installed symbol
// libraries, working on the workspace's list itself, so every change holds at
// once and there is no Cancel.

#include <QDialog>

#include <string_view>

class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace schematic {

class TEFotrelStack;

inline constexpr std::string_view kNoComponentLibrary = "This file have not any Component, So Cannot Add this file!";
inline constexpr std::string_view kLibraryJoinedQuestion = "The file had joined ! Do you want to replace the file?";

class TFrmAvailabledialog : public QDialog {
 public:
  explicit TFrmAvailabledialog(QWidget* parent = nullptr);

  QTabWidget* PageControl;
  QTreeWidget* LibInstallListView;
  QPushButton* InstallMoveUpButton;
  QPushButton* InstallMoveDownButton;
  QPushButton* InstallButton;
  QPushButton* RemoveButton;
  QTreeWidget* SearchPathListView;
  QPushButton* PathsButton;
  QPushButton* RefreshButton;
  QPushButton* CloseButton;

  void InitInfo(TEFotrelStack* libraries, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void FillLibraryList();
  void InstallButtonClick();
  void InstallMoveUpButtonClick();
  void InstallMoveDownButtonClick();
  void RemoveButtonClick();
  void CloseButtonClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The selected row's index, -1 when none.
  int SelectedIndex() const;

  TEFotrelStack* libraries_ = nullptr;
};

}  // namespace schematic
