#pragma once
// "Available Libraries": adds, removes and reorders the installed footprint
// libraries. Every change goes to the list at once, whatever closes the dialog.

#include <QDialog>

#include <string>
#include <string_view>

class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace board {

class TEFotrelStack;

class TFrmAvailabledialog : public QDialog {
 public:
  explicit TFrmAvailabledialog(QWidget* owner = nullptr);
  ~TFrmAvailabledialog() override;

  void Init(std::string_view languageName, TEFotrelStack* libraries);
  void LoadCaptions(std::string_view languageName);

  void InstallButtonClick();
  // Installs the file of that path (what the file dialog chose).
  void InstallFile(const std::string& path);
  void RemoveButtonClick();
  void InstallMoveUpButtonClick();
  void InstallMoveDownButtonClick();
  void LibInstallListViewClick();
  void CloseButtonClick() { done(QDialog::Accepted); }

  QTabWidget* PageControl = nullptr;
  QTreeWidget* LibInstallListView = nullptr;
  QPushButton* InstallMoveUpButton = nullptr;
  QPushButton* InstallMoveDownButton = nullptr;
  QPushButton* InstallButton = nullptr;
  QPushButton* RemoveButton = nullptr;
  QPushButton* CloseButton = nullptr;

 private:
  TEFotrelStack* Libraries = nullptr;  // the caller's; not owned
};

}  // namespace board
