#pragma once
// The dialogs that take components from the installed symbol libraries: "Place
// Part" with its "Borwse Libraries" chooser, the caption-only "Browse Libraries",
// and "Update from libraries", which replaces placed components by the current
// version of their library components. Also the mask both the chooser and the
// main window's library pane filter by, and the preview of one component.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schematic/editor/dialogs/DialogFrame.h"

namespace symvar {
class TBaseSymvarDataBase;
}

namespace schematic {

class TEFotrelStack;
class TSchComponent;

// A text against a mask cut at every "*" (empty pieces ignored): the text begins
// with the first piece unless the mask begins with "*", each further piece occurs
// after the end of the previous one, letter case ignored, the end not anchored.
bool TextMatchesMask(std::string_view text, std::string_view mask);
// Whether a mask lists everything: empty or a lone "*".
bool MaskListsAll(std::string_view mask);

// The component drawn into the image (cleared first) through a view fitted to its
// bounding box; the current drawing area holds that box while it draws and gets
// its saved values back afterwards.
void DrawComponentPreview(QImage& image, TSchComponent& component, std::uint8_t letter);

// "Borwse Libraries": the components of one installed library, filtered by a mask.
class TBrowseLibDlg : public TSchPropertyDialog {
 public:
  explicit TBrowseLibDlg(QWidget* parent = nullptr);

  QComboBox* LibComboBox;
  QPushButton* Button1;  // "Find"
  QLineEdit* MaskEdit;
  QTreeWidget* ListView1;
  QLabel* Image1;
  QPushButton* Button2;  // OK
  QPushButton* CancelButton;

  // componentRef is the target, written on OK.
  void Setup(TEFotrelStack* libraries, TSchComponent* componentRef, std::string_view language);
  // The library box: every installed library in number order, the first listed.
  void FormShow() override;
  // The library of that number listed.
  void ListLibrary(std::int32_t number);
  void LibComboBoxChange();
  void MaskEditChange();
  void ListView1Click();
  void Button1Click();
  void ModifyInfo() override;

  // The library shown (nil when none) and the component shown.
  std::int32_t ShownLibrary() const { return shownLibrary_; }
  TSchComponent* ShownComponent() const { return shown_; }

 private:
  void Preview(TSchComponent* component);
  void FillLibraryBox();

  TEFotrelStack* libraries_ = nullptr;
  TSchComponent* target_ = nullptr;
  TSchComponent* shown_ = nullptr;
  std::int32_t shownLibrary_ = 0;
  std::vector<std::string> names_;
  std::vector<std::string> descriptions_;
  std::vector<std::int32_t> ids_;
  QImage picture_;
};

// "Place Part": the component the place-part command places next.
class TSchPlacePartForm : public TSchPropertyDialog {
 public:
  explicit TSchPlacePartForm(QWidget* parent = nullptr);

  QLineEdit* LibRefEdit;
  QPushButton* HistoryButton;
  QPushButton* SpeedButton1;  // "..."
  QLineEdit* DesignatorEdit;
  QLineEdit* CommentEdit;
  QComboBox* FootPrintComboBox;
  QLineEdit* LibPathEdit;
  QPushButton* OKButton;
  QPushButton* CancelButton;

  void Setup(TEFotrelStack* libraries, TSchComponent* componentRef, std::string_view language);
  void SpeedButton1Click();
  // The four fields, each cut to 255 characters without its trailing blanks; an
  // empty one leaves the target's value.
  void ModifyInfo() override;
  // The browse dialog while it is open, so that a test can answer it.
  TBrowseLibDlg* Browser() const { return browser_; }
  std::function<int(TBrowseLibDlg&)> RunBrowser;

 private:
  void ShowTarget();

  TEFotrelStack* libraries_ = nullptr;
  TSchComponent* target_ = nullptr;
  std::string language_;
  TBrowseLibDlg* browser_ = nullptr;
};

// "Browse Libraries": captions and the first installed library's name.
class TBrowseLibrariesForm : public TSchPropertyDialog {
 public:
  explicit TBrowseLibrariesForm(QWidget* parent = nullptr);

  QComboBox* LibrariesComboBox;
  QTreeWidget* UpperList;
  QTreeWidget* LowerList;
  QPushButton* OKButton;
  QPushButton* CancelButton;

  void Setup(TSchComponent* part, TEFotrelStack* libraries, std::string_view language);
  void ModifyInfo() override {}
  void OKButtonClick() override {}
};

// One group of like components of the update dialog.
struct TFootPrintRecord {
  std::vector<TSchComponent*> Components;  // not owned
  std::string LibraryRef;
  std::string LibraryPath;
};

// "Update from libraries".
class TUpdateFromLibDlg : public TSchPropertyDialog {
 public:
  explicit TUpdateFromLibDlg(QWidget* parent = nullptr);
  ~TUpdateFromLibDlg() override;

  QTreeWidget* ListView1;
  QCheckBox* SelectAllBox;
  QCheckBox* SelectNoneBox;
  QPushButton* OKButton;
  QPushButton* CancelButton;

  // libraryPaths: folder + file name of each installed library in number order.
  void Setup(const std::vector<TSchComponent*>& components, const std::vector<std::string>& libraryPaths,
             std::string_view language);
  std::uint8_t WasUpdated() const { return updated_; }
  const std::vector<TFootPrintRecord>& Groups() const { return groups_; }
  void FormShow() override;
  void SelectAllClick();
  void SelectNoneClick();
  void ModifyInfo() override;

  // A fresh library read from the file; empty when it cannot be read.
  static std::unique_ptr<symvar::TBaseSymvarDataBase> LoadLibraryFile(const std::string& path);

 private:
  void RowChanged();
  bool UpdateGroup(TFootPrintRecord& group, const symvar::TBaseSymvarDataBase& library);

  std::vector<TFootPrintRecord> groups_;
  std::vector<std::unique_ptr<symvar::TBaseSymvarDataBase>> loaded_;
  std::uint8_t updated_ = 0;
  bool settingChecks_ = false;
};

}  // namespace schematic
