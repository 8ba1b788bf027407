#pragma once
// The folder dialog of the destination page: a path box, a folder list and a
// drive box, with Ok and Cancel. The folder list shows the folders from the root
// down to the current one, then its subfolders; opening one (double click or
// Enter) makes it current, and every change of the current folder copies it into
// the path box. There are no drive letters: the drive box lists the one root "/".

#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace setup {

inline constexpr const char* kDirCaption = "The destination directory";

class TDirFrm : public QDialog {
 public:
  explicit TDirFrm(QWidget* parent = nullptr);

  // Makes `folder` the folder list's current folder.
  void SetDirectory(const std::string& folder);
  const std::string& GetDirectory() const { return Directory; }
  // The path box's text: the chosen folder.
  std::string GetPath() const;

  // The folder list moves to the chosen drive's root.
  void DriveComboBoxChange();
  // The folder list's current folder into the path box.
  void DirectoryListBoxChange();

  QLineEdit* DirEdit = nullptr;
  QListWidget* DirectoryListBox = nullptr;
  QComboBox* DriveComboBox = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void OpenItem(QListWidgetItem* item);
  std::string Directory;
};

}  // namespace setup
