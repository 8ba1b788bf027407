/*
 * Lets the user install, remove and reorder footprint libraries in a list object that belongs to
 * the caller. The constructor builds the widgets and connects their signals; Init then hands in
 * the list, and without one the handlers leave everything as it is. InstallFile and
 * RemoveButtonClick change the list first and refill the tree from it afterwards, so a tree row
 * stands for the library at the same place in the list. Captions are looked up by language and
 * replace the English texts set at construction.
 */
#include "board/editor/dialogs/AvailableLibrariesDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/LibraryListView.h"
#include "board/model/components/EFotrelStack.h"
#include "platform/CaptionTable.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace board {

namespace {

// A name here must equal the object name given in the constructor, so rename both together. Ids
// 2662 to 2665 and 2670 are left out because LoadCaptions applies them by index.
constexpr TCaptionTarget kAvailableLibrariesCaptions[] = {
    {2661, ""},
    {2666, "InstallMoveUpButton"},
    {2667, "InstallMoveDownButton"},
    {2668, "InstallButton"},
    {2669, "RemoveButton"},
    {2671, "PathsButton"},
    {2672, "RefreshButton"},
    {2673, "CloseButton"},
};

// The button is made without a parent; it gets one, and with it an owner, once its layout belongs
// to a widget.
QPushButton* Button(const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromLatin1(text));
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// Splits a path after its last '/' or '\'.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  // The folder keeps its trailing separator: "C:/lib/a.Fotrel" is cut at index 6 into "C:/lib/"
  // and "a.Fotrel". A bare file name gives an empty folder.
  const std::size_t cut = path.find_last_of("/\\");
  folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  name = cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

TFrmAvailabledialog::TFrmAvailabledialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Available Libraries"));
  auto* root = new QVBoxLayout(this);
  PageControl = new QTabWidget;
  PageControl->setObjectName(QStringLiteral("PageControl"));
  auto* installed = new QWidget;
  auto* installedLayout = new QGridLayout(installed);
  LibInstallListView = new QTreeWidget;
  LibInstallListView->setObjectName(QStringLiteral("LibInstallListView"));
  LibInstallListView->setRootIsDecorated(false);
  LibInstallListView->setHeaderLabels(
      {QStringLiteral("Installled Libraies"), QStringLiteral("Path"), QStringLiteral("Type")});
  installedLayout->addWidget(LibInstallListView, 0, 0, 1, 4);
  InstallMoveUpButton = Button("InstallMoveUpButton", "Move &Up");
  InstallMoveDownButton = Button("InstallMoveDownButton", "Move &Down ");
  InstallButton = Button("InstallButton", "&Install...");
  RemoveButton = Button("RemoveButton", "&Remove");
  installedLayout->addWidget(InstallMoveUpButton, 1, 0);
  installedLayout->addWidget(InstallMoveDownButton, 1, 1);
  installedLayout->addWidget(InstallButton, 1, 2);
  installedLayout->addWidget(RemoveButton, 1, 3);
  PageControl->addTab(installed, QStringLiteral("Installed"));
  auto* search = new QWidget;
  auto* searchLayout = new QGridLayout(search);
  searchLayout->addWidget(new QListWidget, 0, 0, 1, 2);
  searchLayout->addWidget(Button("PathsButton", "&Paths..."), 1, 0);
  searchLayout->addWidget(Button("RefreshButton", "&Refresh"), 1, 1);
  PageControl->addTab(search, QStringLiteral("Search Path"));
  root->addWidget(PageControl);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  CloseButton = Button("CloseButton", "Close");
  buttons->addWidget(CloseButton);
  root->addLayout(buttons);
  connect(InstallButton, &QPushButton::clicked, this, [this] { InstallButtonClick(); });
  connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveButtonClick(); });
  connect(InstallMoveUpButton, &QPushButton::clicked, this, [this] { InstallMoveUpButtonClick(); });
  connect(InstallMoveDownButton, &QPushButton::clicked, this, [this] { InstallMoveDownButtonClick(); });
  connect(LibInstallListView, &QTreeWidget::itemClicked, this, [this] { LibInstallListViewClick(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
  InstallDialogKeys(*this, "addRemoveLibraryESC", "OkEnter", [this] { done(QDialog::Accepted); });
}

TFrmAvailabledialog::~TFrmAvailabledialog() = default;

void TFrmAvailabledialog::LoadCaptions(std::string_view languageName) {
  ApplyDialogCaptions(*this, languageName, kAvailableLibrariesCaptions);
  // Page titles and column headers have no object of their own.
  const std::vector<std::uint32_t> ids = {2662, 2670, 2663, 2664, 2665};
  platform::CaptionTable table;
  // Without a table the tabs and column headers keep the texts from the constructor.
  if (platform::LoadCaptionTable(platform::CaptionFamily::Board, languageName, table) !=
      platform::CaptionLoad::Loaded)
    return;
  // The position in ids decides the target: 0 and 1 are the tabs, 2 to 4 are columns 0 to 2. Id
  // 2664 at i = 3, for example, goes to column 1. An id without a caption leaves its text alone.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::string* caption = table.Find(ids[i]);
    if (caption == nullptr) continue;
    if (i < 2) PageControl->setTabText(static_cast<int>(i), Q(*caption));
    else LibInstallListView->headerItem()->setText(static_cast<int>(i - 2), Q(*caption));
  }
}

// Keeps the pointer without taking ownership, so the list must outlive the use of the dialog. With
// null the captions are still set but the tree is not filled.
void TFrmAvailabledialog::Init(std::string_view languageName, TEFotrelStack* libraries) {
  LoadCaptions(languageName);
  Libraries = libraries;
  if (libraries != nullptr) FillLibraryView(LibInstallListView, *libraries, false);
}

void TFrmAvailabledialog::InstallButtonClick() {
  platform::OpenFileRequest request;
  request.Filter = "Fotrel File(*.Fotrel)|*.Fotrel|All Files Format(*.*)|*.*";
  // No path means nothing was chosen. The "All Files" filter lets other file types through, which
  // InstallFile then turns away.
  if (const std::optional<std::string> path = platform::ChooseOpenFile(request)) InstallFile(*path);
}

void TFrmAvailabledialog::InstallFile(const std::string& path) {
  if (Libraries == nullptr) return;
  std::string folder;
  std::string name;
  SplitPath(path, folder, name);
  // The dot is looked for in the name alone, so one in a folder name does not count. The last one
  // decides: "a.b.Fotrel" has the extension ".Fotrel", and a name without a dot is refused without
  // a message.
  const std::size_t dot = name.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  if (!platform::SameText(extension, ".Fotrel")) return;
  // The whole path is compared, so files of the same name in different folders can both be
  // installed.
  for (std::int32_t i = 0; i < Libraries->GetLibCount(); ++i) {
    if (platform::SameText(Libraries->GetLib(i)->GetPath(), path)) {
      platform::ShowMessage("The File has been Loaded ");
      return;
    }
  }
  Libraries->AddFile(folder, name);
  FillLibraryView(LibInstallListView, *Libraries, false);
}

void TFrmAvailabledialog::RemoveButtonClick() {
  const int row = SelectedLibraryRow(LibInstallListView);
  if (Libraries == nullptr || row < 0) return;
  // The last remaining library cannot be removed; the row count of the tree serves as the size of
  // the list.
  if (LibInstallListView->topLevelItemCount() < 2) {
    platform::ShowMessage(" Can not Delete Library");
    return;
  }
  // Rows count from 0 but DeleteByNumber counts from 1, so the first row deletes number 1.
  Libraries->DeleteByNumber(row + 1);
  FillLibraryView(LibInstallListView, *Libraries, false);
}

void TFrmAvailabledialog::InstallMoveUpButtonClick() {
  if (Libraries != nullptr)
    MoveLibraryUp(LibInstallListView, *Libraries, false, InstallMoveUpButton, InstallMoveDownButton);
}

void TFrmAvailabledialog::InstallMoveDownButtonClick() {
  if (Libraries != nullptr)
    MoveLibraryDown(LibInstallListView, *Libraries, false, InstallMoveUpButton, InstallMoveDownButton);
}

void TFrmAvailabledialog::LibInstallListViewClick() {
  FollowLibrarySelection(LibInstallListView, InstallMoveUpButton, InstallMoveDownButton);
}

}  // namespace board
