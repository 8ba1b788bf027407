/*
 * Builds the preferences window and moves settings between its controls, a working TInidata and
 * the caller's settings. Init copies the target into the working copy and ShowSettings fills the
 * controls; StoreSettings takes the boxes back, and ApplyButtonClick then assigns the whole copy
 * to the target. Font and library changes go straight into the working copy, while folders,
 * numbers and check boxes wait in the controls until StoreSettings runs. Save, Load and Set to
 * Default work on the working copy alone, so the target changes only through Apply or OK.
 */
#include "board/editor/dialogs/SystemPreferencesDialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/dialogs/LibraryListView.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/document/Inidata.h"
#include "platform/CaptionTable.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace board {

namespace {

// Pairs caption ids with the object names given in the constructor; an empty name stands for the
// window title. A name that matches no child is passed over silently, so renaming a control also
// means changing its entry here. Tab titles and list headers are not in the table, because
// LoadCaptions sets them by index.
constexpr struct {
  std::uint32_t Id;
  const char* Name;
} kSystemPreferencesCaptions[] = {
    {1751, ""},
    {1753, "DesktopLabel"},
    {1754, "ASDesktopCheckBox"},
    {1755, "AutoSaveGroupBox"},
    {1756, "ASFileCheckBox"},
    {1757, "MinutesLabel"},
    {1758, "VersionsLabel"},
    {1759, "ASPathLabel"},
    {1760, "LocationsGroupBox"},
    {1761, "DocumentPathLabel"},
    {1762, "SystemFontGroupBox"},
    {1763, "SystemFontCheckBox"},
    {1764, "FontLabel"},
    {1765, "ChangeFontButton"},
    {1774, "MoveUpButton"},
    {1775, "MoveDownButton"},
    {1776, "InstallButton"},
    {1777, "RemoveButton"},
    {1766, "DefaultButton"},
    {1767, "SaveButton"},
    {1768, "LoadButton"},
    {1769, "ApplyButton"},
    {kOkCaptionId, "OKButton"},
    {kCancelCaptionId, "CancelButton"},
};

// Removes spaces from the end only; leading spaces and other white space such as tabs stay.
QString TrimRight(QString text) {
  while (text.endsWith(QLatin1Char(' '))) text.chop(1);
  return text;
}

}  // namespace

// Builds the controls with English texts, which remain wherever LoadCaptions finds no caption. The
// boxes stay empty until Init or ShowSettings fills them.
TFrmDesigndialog::TFrmDesigndialog(QWidget* owner) : QDialog(owner) {
  // Mode 0: the copy never touches the settings file.
  WorkingCopy = std::make_unique<TInidata>(0);
  setWindowTitle(QStringLiteral("Vidaru Zezazove Preferences"));
  auto* root = new QVBoxLayout(this);
  PageControl = Named(new QTabWidget, "PageControl");

  auto* general = new QWidget;
  auto* generalLayout = new QVBoxLayout(general);
  auto* locations = Named(new QGroupBox(QStringLiteral("Default Locations")), "LocationsGroupBox");
  auto* locationsLayout = new QGridLayout(locations);
  DocumentPathEdit = Named(new QLineEdit, "DocumentPathEdit");
  DFPathButton = Named(new QPushButton(QStringLiteral("...")), "DFPathButton");
  locationsLayout->addWidget(Named(new QLabel(QStringLiteral("Document Path")), "DocumentPathLabel"), 0, 0);
  locationsLayout->addWidget(DocumentPathEdit, 0, 1);
  locationsLayout->addWidget(DFPathButton, 0, 2);
  generalLayout->addWidget(locations);
  auto* font = Named(new QGroupBox(QStringLiteral("System Font")), "SystemFontGroupBox");
  auto* fontLayout = new QHBoxLayout(font);
  SystemFontCheckBox = Named(new QCheckBox(QStringLiteral("System Font")), "SystemFontCheckBox");
  ChangeFontButton = Named(new QPushButton(QStringLiteral("Change...")), "ChangeFontButton");
  fontLayout->addWidget(SystemFontCheckBox);
  fontLayout->addWidget(Named(new QLabel, "FontLabel"));
  fontLayout->addWidget(ChangeFontButton);
  generalLayout->addWidget(font);
  auto* autoSave = Named(new QGroupBox(QStringLiteral("Auto Save")), "AutoSaveGroupBox");
  auto* autoSaveLayout = new QGridLayout(autoSave);
  ASFileCheckBox = Named(new QCheckBox(QStringLiteral("Auto Save every")), "ASFileCheckBox");
  ASIntervalEdit = Named(new QLineEdit, "ASIntervalEdit");
  VersionsEdit = Named(new QLineEdit, "VersionsEdit");
  ASPathEdit = Named(new QLineEdit, "ASPathEdit");
  ASPathButton = Named(new QPushButton(QStringLiteral("...")), "ASPathButton");
  autoSaveLayout->addWidget(ASFileCheckBox, 0, 0);
  autoSaveLayout->addWidget(ASIntervalEdit, 0, 1);
  autoSaveLayout->addWidget(Named(new QLabel(QStringLiteral("minutes")), "MinutesLabel"), 0, 2);
  autoSaveLayout->addWidget(Named(new QLabel(QStringLiteral("Number of versions to keep")), "VersionsLabel"), 1, 0);
  autoSaveLayout->addWidget(VersionsEdit, 1, 1);
  autoSaveLayout->addWidget(Named(new QLabel(QStringLiteral("Path")), "ASPathLabel"), 2, 0);
  autoSaveLayout->addWidget(ASPathEdit, 2, 1);
  autoSaveLayout->addWidget(ASPathButton, 2, 2);
  generalLayout->addWidget(autoSave);
  auto* desktop = new QHBoxLayout;
  desktop->addWidget(Named(new QLabel(QStringLiteral("Desktop:")), "DesktopLabel"));
  desktop->addWidget(Named(new QCheckBox(QStringLiteral("AutoSave Desktop")), "ASDesktopCheckBox"));
  generalLayout->addLayout(desktop);
  // The order of the addTab calls fixes the tab indexes that LoadCaptions uses: General is 0 and
  // the libraries page is 1.
  PageControl->addTab(general, QStringLiteral("General"));

  auto* libraries = new QWidget;
  auto* librariesLayout = new QGridLayout(libraries);
  InstallListView = Named(new QTreeWidget, "InstallListView");
  InstallListView->setRootIsDecorated(false);
  InstallListView->setHeaderLabels({QStringLiteral("Installed"), QStringLiteral("Path"), QStringLiteral("Type")});
  MoveUpButton = Named(new QPushButton(QStringLiteral("Move Up")), "MoveUpButton");
  MoveDownButton = Named(new QPushButton(QStringLiteral("Move Down")), "MoveDownButton");
  InstallButton = Named(new QPushButton(QStringLiteral("Install....")), "InstallButton");
  RemoveButton = Named(new QPushButton(QStringLiteral("Remove")), "RemoveButton");
  // Spans four columns so that the list is as wide as the row of four buttons below it.
  librariesLayout->addWidget(InstallListView, 0, 0, 1, 4);
  librariesLayout->addWidget(MoveUpButton, 1, 0);
  librariesLayout->addWidget(MoveDownButton, 1, 1);
  librariesLayout->addWidget(InstallButton, 1, 2);
  librariesLayout->addWidget(RemoveButton, 1, 3);
  PageControl->addTab(libraries, QStringLiteral("Install   Libraries"));
  root->addWidget(PageControl);

  auto* buttons = new QHBoxLayout;
  DefaultButton = Named(new QPushButton(QStringLiteral("Set to Default")), "DefaultButton");
  SaveButton = Named(new QPushButton(QStringLiteral("Save")), "SaveButton");
  LoadButton = Named(new QPushButton(QStringLiteral("Load")), "LoadButton");
  ApplyButton = Named(new QPushButton(QStringLiteral("Apply")), "ApplyButton");
  OKButton = Named(new QPushButton(QStringLiteral("OK")), "OKButton");
  CancelButton = Named(new QPushButton(QStringLiteral("Cancel")), "CancelButton");
  for (QPushButton* b : {DefaultButton, SaveButton, LoadButton}) buttons->addWidget(b);
  // The stretch pushes the three buttons that close or apply to the right, away from the ones that
  // replace or store the settings.
  buttons->addStretch();
  for (QPushButton* b : {ApplyButton, OKButton, CancelButton}) buttons->addWidget(b);
  root->addLayout(buttons);

  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
  connect(LoadButton, &QPushButton::clicked, this, [this] { LoadButtonClick(); });
  connect(DefaultButton, &QPushButton::clicked, this, [this] { DefaultButtonClick(); });
  connect(ChangeFontButton, &QPushButton::clicked, this, [this] { ChangeFontButtonClick(); });
  connect(DFPathButton, &QPushButton::clicked, this, [this] { DFPathButtonClick(); });
  connect(ASPathButton, &QPushButton::clicked, this, [this] { ASPathButtonClick(); });
  // The clicked signal comes from the user only, not from setChecked, which is why ShowSettings
  // calls this handler and the auto-save one itself.
  connect(SystemFontCheckBox, &QCheckBox::clicked, this, [this] { SystemFontCheckBoxClick(); });
  connect(ASFileCheckBox, &QCheckBox::clicked, this, [this] { ASFileCheckBoxClick(); });
  connect(InstallButton, &QPushButton::clicked, this, [this] { InstallButtonClick(); });
  connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveButtonClick(); });
  connect(MoveUpButton, &QPushButton::clicked, this, [this] { MoveUpButtonClick(); });
  connect(MoveDownButton, &QPushButton::clicked, this, [this] { MoveDownButtonClick(); });
  connect(InstallListView, &QTreeWidget::itemClicked, this, [this] { InstallListViewClick(); });
  InstallDialogKeys(*this, "ESC1", "OkEnter1", [this] { OKButtonClick(); });

  // The choosers are replaceable functions, and their defaults look up the working copy's folder
  // when called, not when built here. An empty path from Qt means the user cancelled and becomes
  // nullopt.
  SaveFileChooser = [this]() -> std::optional<std::string> {
    // Qt's own overwrite question is switched off because SaveButtonClick asks it; otherwise the
    // user would be asked twice.
    const QString path = QFileDialog::getSaveFileName(
        this, QString(), Q(WorkingCopy->GetSystemFolder()),
        QStringLiteral("System Preferences Files(*.SysPrf);;All Files Format(*.*)"), nullptr,
        QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return std::nullopt;
    return S(path);
  };
  FolderChooser = [this](const std::string& start) -> std::optional<std::string> {
    const QString folder = QFileDialog::getExistingDirectory(this, QString(), Q(start));
    if (folder.isEmpty()) return std::nullopt;
    return S(folder);
  };
}

// Defined here, where TInidata is complete, because the header only forward-declares it and the
// unique_ptr has to delete it.
TFrmDesigndialog::~TFrmDesigndialog() = default;

// Replaces the built-in texts with those of the given language. A missing table is reported with
// its path, any other load failure is silent, and in both cases the present texts stay.
void TFrmDesigndialog::LoadCaptions(std::string_view languageName) {
  platform::CaptionTable table;
  std::string path;
  const platform::CaptionLoad load =
      platform::LoadCaptionTable(platform::CaptionFamily::Board, languageName, table, &path);
  if (load == platform::CaptionLoad::Missing) {
    platform::ShowMessage(path + " Not Find");
    return;
  }
  if (load != platform::CaptionLoad::Loaded) return;
  for (const auto& target : kSystemPreferencesCaptions) {
    const std::string* caption = table.Find(target.Id);
    // An id without a caption leaves that control's text as it is.
    if (caption == nullptr) continue;
    if (*target.Name == '\0') {
      // The title has no child widget to look up, so the empty name is handled before the searches
      // by name.
      setWindowTitle(Q(*caption));
    } else if (auto* button = findChild<QAbstractButton*>(QString::fromLatin1(target.Name))) {
      // Push buttons and check boxes both derive from QAbstractButton, so this one search serves
      // both. Labels and group boxes do not, and group boxes take a title instead of a text.
      button->setText(Q(*caption));
    } else if (auto* label = findChild<QLabel*>(QString::fromLatin1(target.Name))) {
      label->setText(Q(*caption));
    } else if (auto* group = findChild<QGroupBox*>(QString::fromLatin1(target.Name))) {
      group->setTitle(Q(*caption));
    }
  }
  // Indexed by tab: page 0 takes caption 1752 and page 1 takes 1770. A new tab needs an id here
  // and a higher loop limit.
  const std::uint32_t pages[] = {1752, 1770};
  for (int i = 0; i < 2; ++i)
    if (const std::string* caption = table.Find(pages[i])) PageControl->setTabText(i, Q(*caption));
  // The column captions have consecutive ids, so column 0 reads 1771 and column 2 reads 1773.
  for (int c = 0; c < 3; ++c)
    if (const std::string* caption = table.Find(1771 + static_cast<std::uint32_t>(c)))
      InstallListView->headerItem()->setText(c, Q(*caption));
}

// Call this before showing the dialog. The target pointer is kept for Apply and OK, so the
// settings must outlive the dialog's use. With a null target the working copy keeps its present
// contents and Apply changes nothing outside the dialog.
void TFrmDesigndialog::Init(TInidata* target, std::string_view languageName) {
  LoadCaptions(languageName);
  LanguageName = std::string(languageName);
  Target = target;
  if (target != nullptr) WorkingCopy->Assign(*target);
  ShowSettings();
}

// Fills the controls from the working copy, overwriting whatever was typed but not yet stored. It
// runs after Init, Load and Set to Default, each of which replaces the settings as a whole.
void TFrmDesigndialog::ShowSettings() {
  FillLibraryView(InstallListView, WorkingCopy->GetLibraryStack(), true);
  DocumentPathEdit->setText(Q(WorkingCopy->GetDocumentFolder()));
  SystemFontCheckBox->setChecked(WorkingCopy->GetUseSystemFont() == 1);
  // setChecked does not emit clicked, so the handler is called by hand to bring the Change button
  // in line with the box.
  SystemFontCheckBoxClick();
  ASPathEdit->setText(Q(WorkingCopy->GetAutoSaveFolder()));
  ASIntervalEdit->setText(QString::number(WorkingCopy->GetAutoSaveInterval()));
  VersionsEdit->setText(QString::number(WorkingCopy->GetVersionsKept()));
  ASFileCheckBox->setChecked(WorkingCopy->GetAutoSaveOn() == 1);
  ASFileCheckBoxClick();
  // Makes the first library current so that the list starts with a row chosen; an empty list has
  // no item to pick.
  if (InstallListView->topLevelItemCount() > 0) InstallListView->setCurrentItem(InstallListView->topLevelItem(0));
}

// Takes the boxes into the working copy and leaves a setting unchanged where its box holds nothing
// usable. The font, the library list and the library folder are not read here, because their
// handlers have already changed the copy.
void TFrmDesigndialog::StoreSettings() {
  const QString document = TrimRight(DocumentPathEdit->text());
  // A document folder is taken only if it exists as a directory; otherwise the earlier one stays,
  // without a message.
  if (!document.isEmpty() && std::filesystem::is_directory(S(document))) WorkingCopy->SetDocumentFolder(S(document));
  QString autoSave = TrimRight(ASPathEdit->text());
  if (!autoSave.isEmpty()) {
    // Makes the stored folder end in a backslash: "D:\save" becomes "D:\save\", and a path that
    // already ends in one is left alone. Unlike the document folder, it is not checked for
    // existence.
    if (!autoSave.endsWith(QLatin1Char('\\'))) autoSave += QLatin1Char('\\');
    WorkingCopy->SetAutoSaveFolder(S(autoSave));
  }
  WorkingCopy->SetUseSystemFont(SystemFontCheckBox->isChecked() ? 1 : 0);
  WorkingCopy->SetAutoSaveOn(ASFileCheckBox->isChecked() ? 1 : 0);
  // Reads a whole number or falls back to the current value. The length limit counts every
  // character, so at most six remain and the result is no larger than 999999, which fits 32 bits;
  // "1000000" has seven and is refused.
  const auto count = [](const QLineEdit* edit, std::int32_t current) {
    const QString text = edit->text();
    if (text.size() >= 7 || !IsWholeText(text)) return current;
    return static_cast<std::int32_t>(text.trimmed().toLong());
  };
  WorkingCopy->SetAutoSaveInterval(count(ASIntervalEdit, WorkingCopy->GetAutoSaveInterval()));
  WorkingCopy->SetVersionsKept(count(VersionsEdit, WorkingCopy->GetVersionsKept()));
}

// Storing must come first, since the assignment copies the working copy and not the controls. The
// dialog stays open, and a later Cancel does not take back what was applied here.
void TFrmDesigndialog::ApplyButtonClick() {
  StoreSettings();
  if (Target != nullptr) Target->Assign(*WorkingCopy);
}

void TFrmDesigndialog::OKButtonClick() {
  ApplyButtonClick();
  done(QDialog::Accepted);
}

// Resets the working copy only; the caller's settings keep their values until Apply or OK.
void TFrmDesigndialog::DefaultButtonClick() {
  WorkingCopy->SetDefaults();
  ShowSettings();
}

// Edits a local font and stores it only if the user accepts, so cancelling leaves the working
// copy's font alone.
void TFrmDesigndialog::ChangeFontButtonClick() {
  platform::CanvasFont font = WorkingCopy->GetSystemFont();
  if (ChooseFontWithDialog(this, font)) WorkingCopy->SetSystemFont(font);
}

// The chooser starts at the stored folder, not at text typed since. The choice goes into the box
// only and is checked later by StoreSettings; a cancelled or unset chooser changes nothing.
void TFrmDesigndialog::DFPathButtonClick() {
  if (!FolderChooser) return;
  if (const std::optional<std::string> folder = FolderChooser(WorkingCopy->GetDocumentFolder()))
    DocumentPathEdit->setText(Q(*folder));
}

void TFrmDesigndialog::ASPathButtonClick() {
  if (!FolderChooser) return;
  if (const std::optional<std::string> folder = FolderChooser(WorkingCopy->GetAutoSaveFolder()))
    ASPathEdit->setText(Q(*folder));
}

void TFrmDesigndialog::SystemFontCheckBoxClick() { ChangeFontButton->setEnabled(SystemFontCheckBox->isChecked()); }

// Auto-save details can be edited only while auto-save is on. Disabled boxes keep their text and
// StoreSettings still reads them, so switching auto-save off does not lose the interval, the
// version count or the path.
void TFrmDesigndialog::ASFileCheckBoxClick() {
  const bool on = ASFileCheckBox->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{ASPathEdit, ASIntervalEdit, VersionsEdit, ASPathButton})
    w->setEnabled(on);
}

void TFrmDesigndialog::InstallButtonClick() {
  platform::OpenFileRequest request;
  request.Filter =
      "System Preferences Files(*.SysPrf)|*.SysPrf|SymvarFle(*.Symvar),FotrelFle(*.Fotrel)|*.Symvar;*.Fotrel|"
      "All Files Format(*.*)|*.*";
  const std::optional<std::string> path = platform::ChooseOpenFile(request);
  if (!path) return;
  // Splits the path after its last separator of either kind, which stays with the folder:
  // "C:/libs/a.Fotrel" gives "C:/libs/" and "a.Fotrel". A path without a separator gives an empty
  // folder and the whole text as the name.
  const std::size_t cut = path->find_last_of("/\\");
  const std::string folder = cut == std::string::npos ? std::string() : path->substr(0, cut + 1);
  const std::string name = cut == std::string::npos ? *path : path->substr(cut + 1);
  WorkingCopy->GetLibraryStack().AddFile(folder, name);
  // The view does not follow the stack by itself, so it is refilled after each change to the stack
  // made here.
  FillLibraryView(InstallListView, WorkingCopy->GetLibraryStack(), true);
  WorkingCopy->SetLibraryFolder(folder);
}

void TFrmDesigndialog::RemoveButtonClick() {
  const int row = SelectedLibraryRow(InstallListView);
  if (row < 0) return;
  // View rows count from 0 and the stack's numbers from 1, so the first row deletes number 1. With
  // no row selected the method has already returned.
  WorkingCopy->GetLibraryStack().DeleteByNumber(row + 1);
  FillLibraryView(InstallListView, WorkingCopy->GetLibraryStack(), true);
}

// Passes both the view and the working copy's stack, so that the shown order and the stored order
// are handled together. The new order reaches the caller with Apply or OK.
void TFrmDesigndialog::MoveUpButtonClick() {
  MoveLibraryUp(InstallListView, WorkingCopy->GetLibraryStack(), true, MoveUpButton, MoveDownButton);
}

void TFrmDesigndialog::MoveDownButtonClick() {
  MoveLibraryDown(InstallListView, WorkingCopy->GetLibraryStack(), true, MoveUpButton, MoveDownButton);
}

void TFrmDesigndialog::InstallListViewClick() { FollowLibrarySelection(InstallListView, MoveUpButton, MoveDownButton); }

bool TFrmDesigndialog::WriteSysCfgFile(const std::string& path) { return WorkingCopy->SaveToFile(path); }

bool TFrmDesigndialog::ReadSysCfgFile(const std::string& path) { return WorkingCopy->LoadFromFile(path); }

// Writes the settings as they stand in the controls, without touching the caller's settings. The
// loop repeats only when the user declines to overwrite an existing file.
void TFrmDesigndialog::SaveButtonClick() {
  while (true) {
    // Runs before the chooser opens, so the boxes are in the working copy even if the user then
    // cancels the save.
    StoreSettings();
    if (!SaveFileChooser) return;
    const std::optional<std::string> path = SaveFileChooser();
    if (!path) return;
    if (std::filesystem::exists(*path)) {
      const std::string name = std::filesystem::path(*path).filename().string();
      const platform::MsgResult answer =
          platform::ShowMessageBox(name + " already exist. \r\rDo you want to replace them?", "Confirm",
                                   platform::MsgIcon::Question, platform::MsgButtons::YesNoCancel);
      // No goes back to the chooser for another name, while any answer other than Yes or No gives
      // up the save.
      if (answer == platform::MsgResult::No) continue;
      if (answer != platform::MsgResult::Yes) return;
    }
    WriteSysCfgFile(*path);
    return;
  }
}

void TFrmDesigndialog::LoadButtonClick() {
  platform::OpenFileRequest request;
  request.Filter = "System Preferences Files(*.SysPrf)|*.SysPrf|All Files Format(*.*)|*.*";
  const std::optional<std::string> path = platform::ChooseOpenFile(request);
  if (!path) return;
  ReadSysCfgFile(*path);
  // Shows what the working copy holds after the read, in place of unsaved entries in the boxes.
  // The caller's settings follow only with Apply or OK.
  ShowSettings();
}

}  // namespace board
