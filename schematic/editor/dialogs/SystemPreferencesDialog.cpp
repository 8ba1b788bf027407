/*
 * Shows the system preferences and edits them in Copy, a private TInidata, so that the caller's
 * settings change only when ApplyButtonClick assigns Copy back to them. InitInfo must run first:
 * it fills Copy from the caller and ShowSettings puts the values into the controls. Check boxes,
 * font and library list write to Copy at once, while paths and counts stay in their edits until
 * ModifyInfo reads them. Default and Load replace the contents of Copy and show it again; Save
 * writes Copy to a file.
 */
#include "schematic/editor/dialogs/SystemPreferencesDialog.h"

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

#include "outside/Wordane/Wordane.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "schematic/editor/dialogs/SchPreferencesDialog.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/Inidata.h"

namespace schematic {

namespace {

constexpr const char* kSaveFilter = "System Preferences Files(*.SysPrf)|*.SysPrf|All Files Format(*.*)|*.*";
// The order of the pairs matters, because InstallButtonClick selects one of them by number.
constexpr const char* kOpenFilter =
    "System Preferences Files(*.SysPrf)|*.SysPrf|SymvarFle(*.Symvar),FotrelFle(*.Fotrel)|*.Symvar;*.Fotrel|"
    "All Files Format(*.*)|*.*";

// Returns the widget with its own type, so it can be created, named and stored in one expression.
template <class W>
W* PrefNamed(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// An edit's text cut to 255 characters without its trailing blanks.
std::string CleanPath(const QLineEdit* edit) {
  // The cut comes before the trimming: a text of 300 characters is first reduced to 255, then
  // loses the blanks now at its end. Leading blanks and tabs stay.
  std::string text = S(edit->text().left(255));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A count typed into an edit: taken when the outside number check accepts it and it
// has fewer than 7 characters, else the current value stays.
std::int32_t ReadCount(const QLineEdit* edit, std::int32_t current) {
  const std::string text = S(edit->text());
  // The length is tested first, so the largest accepted number is 999999, which fits 32 bits, and
  // std::stol cannot overflow. With 30 as the current value, typing 1234567 (7 characters) leaves
  // 30.
  if (text.size() >= 7 || IsLegitimationIntNumber(text.c_str()) == 0) return current;
  return static_cast<std::int32_t>(std::stol(text));
}

}  // namespace

// Most widgets are created here without a parent. Adding them to a layout or to the tab control
// gives them one, so a widget left out of both would not appear in the form or be deleted with it.
TFrmDesigndialog::TFrmDesigndialog(QWidget* owner)
    : TSchPropertyDialog(owner), Copy(std::make_unique<TInidata>(0)) {
  setWindowTitle(QStringLiteral("Vidaru Zezazove Preferences"));
  auto* root = new QVBoxLayout(this);
  PageControl = PrefNamed(new QTabWidget, "PageControl");

  auto* general = new QWidget;
  auto* generalLayout = new QVBoxLayout(general);
  auto* desktop = PrefNamed(new QGroupBox(QStringLiteral("Desktop:")), "DesktopGroupBox");
  ASDeskCheckBox = PrefNamed(new QCheckBox(QStringLiteral("AutoSave Desktop")), "ASDeskCheckBox");
  (new QHBoxLayout(desktop))->addWidget(ASDeskCheckBox);
  generalLayout->addWidget(desktop);

  auto* autoSave = PrefNamed(new QGroupBox(QStringLiteral("Auto Save")), "AutoSaveGroupBox");
  auto* autoSaveLayout = new QGridLayout(autoSave);
  ASFileCheckBox = PrefNamed(new QCheckBox(QStringLiteral("Auto Save every")), "ASFileCheckBox");
  AutoSaveTimeEvery = PrefNamed(new QLineEdit, "AutoSaveTimeEvery");
  Numberofversiontokeep = PrefNamed(new QLineEdit, "Numberofversiontokeep");
  AutoSavePathEdit = PrefNamed(new QLineEdit, "AutoSavePathEdit");
  ASPathButton = PrefNamed(new QPushButton(QStringLiteral("...")), "ASPathButton");
  auto* minutes = PrefNamed(new QLabel(QStringLiteral("minutes")), "MinutesLabel");
  auto* versions = PrefNamed(new QLabel(QStringLiteral("Number of versions to keep")), "VersionsLabel");
  auto* path = PrefNamed(new QLabel(QStringLiteral("Path")), "PathLabel");
  autoSaveLayout->addWidget(ASFileCheckBox, 0, 0);
  autoSaveLayout->addWidget(AutoSaveTimeEvery, 0, 1);
  autoSaveLayout->addWidget(minutes, 0, 2);
  autoSaveLayout->addWidget(versions, 1, 0);
  autoSaveLayout->addWidget(Numberofversiontokeep, 1, 1);
  autoSaveLayout->addWidget(path, 2, 0);
  autoSaveLayout->addWidget(AutoSavePathEdit, 2, 1);
  autoSaveLayout->addWidget(ASPathButton, 2, 2);
  generalLayout->addWidget(autoSave);

  auto* locations = PrefNamed(new QGroupBox(QStringLiteral("Default Locations")), "LocationsGroupBox");
  auto* locationsLayout = new QHBoxLayout(locations);
  auto* documentLabel = PrefNamed(new QLabel(QStringLiteral("Document Path")), "DocumentPathLabel");
  DocumentPathEdit = PrefNamed(new QLineEdit, "DocumentPathEdit");
  DFPathButton = PrefNamed(new QPushButton(QStringLiteral("...")), "DFPathButton");
  locationsLayout->addWidget(documentLabel);
  locationsLayout->addWidget(DocumentPathEdit);
  locationsLayout->addWidget(DFPathButton);
  generalLayout->addWidget(locations);

  auto* font = PrefNamed(new QGroupBox(QStringLiteral("System Font")), "FontGroupBox");
  auto* fontLayout = new QHBoxLayout(font);
  SystemFontCheckBox = PrefNamed(new QCheckBox(QStringLiteral("System Font")), "SystemFontCheckBox");
  auto* fontLabel = PrefNamed(new QLabel(QStringLiteral("MS Sans Senif,8pt,WindowText")), "FontLabel");
  ChangeFontButton = PrefNamed(new QPushButton(QStringLiteral("Change...")), "ChangeFontButton");
  fontLayout->addWidget(SystemFontCheckBox);
  fontLayout->addWidget(fontLabel);
  fontLayout->addWidget(ChangeFontButton);
  generalLayout->addWidget(font);
  PageControl->addTab(general, QStringLiteral("General"));

  auto* libraries = new QWidget;
  auto* librariesLayout = new QGridLayout(libraries);
  InstallListView = PrefNamed(new QTreeWidget, "InstallListView");
  InstallListView->setRootIsDecorated(false);
  // The list has these three columns; ShowLibraries gives its rows a fourth text, the library
  // number, which therefore stays out of sight.
  InstallListView->setHeaderLabels({QStringLiteral("Installed"), QStringLiteral("Path"), QStringLiteral("Type")});
  MoveUpButton = PrefNamed(new QPushButton(QStringLiteral("Move Up")), "MoveUpButton");
  MoveDownButton = PrefNamed(new QPushButton(QStringLiteral("Move Down")), "MoveDownButton");
  InstallButton = PrefNamed(new QPushButton(QStringLiteral("Install....")), "InstallButton");
  RemoveButton = PrefNamed(new QPushButton(QStringLiteral("Remove")), "RemoveButton");
  librariesLayout->addWidget(InstallListView, 0, 0, 1, 4);
  librariesLayout->addWidget(MoveUpButton, 1, 0);
  librariesLayout->addWidget(MoveDownButton, 1, 1);
  librariesLayout->addWidget(InstallButton, 1, 2);
  librariesLayout->addWidget(RemoveButton, 1, 3);
  PageControl->addTab(libraries, QStringLiteral("Install   Libraries"));
  root->addWidget(PageControl);

  auto* buttons = new QHBoxLayout;
  DefaultButton = PrefNamed(new QPushButton(QStringLiteral("Set to Default")), "DefaultButton");
  SaveButton = PrefNamed(new QPushButton(QStringLiteral("Save")), "SaveButton");
  LoadButton = PrefNamed(new QPushButton(QStringLiteral("Load")), "LoadButton");
  OKButton = PrefNamed(new QPushButton(QStringLiteral("OK")), "OKButton");
  CancelButton = PrefNamed(new QPushButton(QStringLiteral("Cancel")), "CancelButton");
  ApplyButton = PrefNamed(new QPushButton(QStringLiteral("Apply")), "ApplyButton");
  for (QPushButton* b : {DefaultButton, SaveButton, LoadButton, OKButton, CancelButton, ApplyButton})
    buttons->addWidget(b);
  // Joining the root layout also makes the dialog the parent of the six buttons.
  root->addLayout(buttons);
  SetButtons(OKButton, CancelButton);

  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  connect(DefaultButton, &QPushButton::clicked, this, [this] { DefaultButtonClick(); });
  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
  connect(LoadButton, &QPushButton::clicked, this, [this] { LoadButtonClick(); });
  // `clicked` is emitted for user clicks but not by setChecked, which is why ShowSettings calls
  // the two check box handlers itself.
  connect(SystemFontCheckBox, &QCheckBox::clicked, this, [this] { SystemFontCheckBoxClick(); });
  connect(ASFileCheckBox, &QCheckBox::clicked, this, [this] { ASFileCheckBoxClick(); });
  connect(ChangeFontButton, &QPushButton::clicked, this, [this] { ChangeFontButtonClick(); });
  connect(DFPathButton, &QPushButton::clicked, this, [this] { DFPathButtonClick(); });
  connect(ASPathButton, &QPushButton::clicked, this, [this] { ASPathButtonClick(); });
  connect(InstallButton, &QPushButton::clicked, this, [this] { InstallButtonClick(); });
  connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveButtonClick(); });
  connect(MoveUpButton, &QPushButton::clicked, this, [this] { MoveUpButtonClick(); });
  connect(MoveDownButton, &QPushButton::clicked, this, [this] { MoveDownButtonClick(); });
  connect(InstallListView, &QTreeWidget::itemClicked, this, [this] { InstallListViewClick(); });

  // Pairs caption ids with controls. It is filled here because several group boxes and labels
  // exist only as local variables of this constructor. Ids 952, 953 and 967 to 969 are absent,
  // since tabs and columns are not widgets that could be listed; SetActiVeLanguage passes them
  // separately.
  captions_ = {{951, nullptr},           {954, desktop},          {955, ASDeskCheckBox},
               {956, autoSave},          {957, ASFileCheckBox},   {958, versions},
               {959, minutes},           {960, path},             {961, locations},
               {962, documentLabel},     {963, font},             {964, SystemFontCheckBox},
               {965, fontLabel},         {966, ChangeFontButton}, {970, MoveUpButton},
               {971, MoveDownButton},    {972, InstallButton},    {973, RemoveButton},
               {974, DefaultButton},     {975, SaveButton},       {976, LoadButton},
               {233, ApplyButton}};
}

// Defined in this file, where Inidata.h is included, because deleting the TInidata behind the
// std::unique_ptr needs the complete type.
TFrmDesigndialog::~TFrmDesigndialog() = default;

// The two id arrays follow the order of the tabs and of the list columns, so a new tab or column
// needs its id at the matching place.
void TFrmDesigndialog::SetActiVeLanguage(std::string_view languageName) {
  const std::uint32_t tabIds[] = {952, 953};
  const std::uint32_t columnIds[] = {967, 968, 969};
  ApplyPreferenceCaptions(*this, languageName, captions_, OKButton, CancelButton, PageControl, tabIds,
                          InstallListView, columnIds);
}

void TFrmDesigndialog::InitInfo(TInidata* settings, std::string_view languageName) {
  SetActiVeLanguage(languageName);
  LanguageName = std::string(languageName);
  // The object stays the caller's and must live as long as Apply or OK can be pressed.
  Settings = settings;
  // Must come before ShowSettings, which reads the library list from Copy.
  Copy->Assign(settings);
  ShowSettings(*Copy);
}

// Rebuilds the rows from the stack in Copy. Libraries are numbered from 1 and rows from 0, and the
// button handlers turn row r into number r + 1. That holds as long as each number up to GetCount
// has an entry, because a missing one is skipped and later rows would move up.
void TFrmDesigndialog::ShowLibraries() {
  InstallListView->clear();
  const TEFotrelStack& stack = Copy->GetLibraryStack();
  for (std::int32_t number = 1; number <= stack.GetCount(); ++number) {
    const TEFotrel* entry = stack.FindByNumber(number);
    if (entry == nullptr) continue;
    auto* row = new QTreeWidgetItem(
        {Q(entry->GetFileName()), Q(entry->GetFolder()), Q(entry->GetExtension()), QString::number(number)});
    InstallListView->addTopLevelItem(row);
  }
  // The list ends up with no selection, so SelectedRow gives -1 and Remove and the Move buttons do
  // nothing until a row is selected again.
  InstallListView->setCurrentItem(nullptr);
  InstallListView->clearSelection();
}

// Fills the controls from `settings`, but the library rows come from Copy, so callers pass *Copy
// to keep the two in step. Text typed and not yet read by ModifyInfo is overwritten.
void TFrmDesigndialog::ShowSettings(const TInidata& settings) {
  ShowLibraries();
  DocumentPathEdit->setText(Q(settings.GetDocumentFolder()));
  // Any switch value other than 1 shows as off.
  SystemFontCheckBox->setChecked(settings.GetSystemFontSwitch() == 1);
  // Called by hand because setChecked emits no `clicked`; without it the Change button would keep
  // its former enabled state.
  SystemFontCheckBoxClick();
  AutoSavePathEdit->setText(Q(settings.GetRecoveryFolder()));
  AutoSaveTimeEvery->setText(QString::number(settings.GetAutoSaveInterval()));
  Numberofversiontokeep->setText(QString::number(settings.GetVersionsToKeep()));
  ASFileCheckBox->setChecked(settings.GetAutoSave() == 1);
  ASFileCheckBoxClick();
  // ShowLibraries cleared the selection, so the first row is picked here, once the list is filled.
  if (InstallListView->topLevelItemCount() > 0) InstallListView->setCurrentItem(InstallListView->topLevelItem(0));
}

// Reads the controls into Copy and leaves the caller's settings alone. An input that is not
// accepted keeps the former value in Copy, without a message, while the edit still shows what was
// typed.
void TFrmDesigndialog::ModifyInfo() {
  const std::string document = CleanPath(DocumentPathEdit);
  std::error_code error;
  // The document folder must already exist as a directory. The error_code form returns false for
  // an unreadable path instead of throwing.
  if (!document.empty() && std::filesystem::is_directory(document, error)) Copy->SetDocumentFolder(document);
  const std::string recovery = CleanPath(AutoSavePathEdit);
  // Needs only to be non-empty; unlike the document folder, it is not looked up on disk.
  if (!recovery.empty()) Copy->SetRecoveryFolder(recovery);
  Copy->SetSystemFontSwitch(CheckFlag(SystemFontCheckBox));
  Copy->SetAutoSave(CheckFlag(ASFileCheckBox));
  Copy->SetAutoSaveInterval(ReadCount(AutoSaveTimeEvery, Copy->GetAutoSaveInterval()));
  Copy->SetVersionsToKeep(ReadCount(Numberofversiontokeep, Copy->GetVersionsToKeep()));
}

void TFrmDesigndialog::ApplyButtonClick() {
  // Needed first, since typed paths and counts are not in Copy before this call.
  ModifyInfo();
  if (Settings != nullptr) Settings->Assign(Copy.get());
}

// Closes the dialog even when ModifyInfo kept an old value in place of a typed one.
void TFrmDesigndialog::OKButtonClick() {
  ApplyButtonClick();
  done(QDialog::Accepted);
}

// Touches Copy alone; the defaults reach the caller's settings with the next Apply or OK.
void TFrmDesigndialog::DefaultButtonClick() {
  Copy->SetDefaults();
  ShowSettings(*Copy);
}

void TFrmDesigndialog::SaveButtonClick() {
  // The loop repeats when the user declines to replace a file, so another name can be chosen. A
  // finished save, a dismissed chooser or another reply leaves it.
  while (true) {
    // The typed values have to be in Copy before SaveToFile writes it. They stay there even if the
    // save is then abandoned.
    ModifyInfo();
    platform::SaveFileRequest request;
    request.Filter = kSaveFilter;
    request.Folder = Copy->GetSystemFolder();
    const std::optional<platform::SaveFileAnswer> answer = platform::ChooseSaveFile(request);
    if (!answer || answer->Path.empty()) return;
    // The save dialog's default extension.
    const std::string file = platform::AddMissingExtension(answer->Path, ".PCBPrf");
    std::error_code error;
    // Tested after the extension was added, so the question concerns the very file that would be
    // written. If the lookup fails, the file counts as not existing and no question is asked.
    if (std::filesystem::exists(file, error)) {
      const std::string name = std::filesystem::path(file).filename().string();
      const platform::MsgResult reply =
          platform::ShowMessageBox(name + " already exist. \r\rDo you want to replace them?", "Confirm",
                                   platform::MsgIcon::Question, platform::MsgButtons::YesNoCancel);
      // No goes back to the file chooser, Yes falls through to the save, and any other reply
      // leaves without writing.
      if (reply == platform::MsgResult::No) continue;
      if (reply != platform::MsgResult::Yes) return;
    }
    Copy->SaveToFile(file);
    return;
  }
}

void TFrmDesigndialog::LoadButtonClick() {
  platform::OpenFileRequest request;
  request.Filter = kOpenFilter;
  request.Folder = Copy->GetSystemFolder();
  const std::optional<std::string> file = platform::ChooseOpenFile(request);
  // A dismissed chooser leaves both Copy and the controls as they are.
  if (!file) return;
  Copy->LoadFromFile(*file);
  ShowSettings(*Copy);
}

// Serves user clicks and ShowSettings alike, keeping the Change button and the switch in Copy in
// line with the box.
void TFrmDesigndialog::SystemFontCheckBoxClick() {
  ChangeFontButton->setEnabled(SystemFontCheckBox->isChecked());
  Copy->SetSystemFontSwitch(CheckFlag(SystemFontCheckBox));
}

void TFrmDesigndialog::ASFileCheckBoxClick() {
  const bool on = ASFileCheckBox->isChecked();
  // The casts give the braced list one element type, which the loop needs to deduce it. Disabled
  // edits keep their text, and ModifyInfo still reads them when auto save is off.
  for (QWidget* control : {static_cast<QWidget*>(AutoSaveTimeEvery), static_cast<QWidget*>(Numberofversiontokeep),
                           static_cast<QWidget*>(AutoSavePathEdit), static_cast<QWidget*>(ASPathButton)})
    control->setEnabled(on);
  Copy->SetAutoSave(CheckFlag(ASFileCheckBox));
}

void TFrmDesigndialog::ChangeFontButtonClick() {
  TFontChoice choice{Copy->GetSystemFont(), 8};
  // The font enters Copy only when the chooser returns true; otherwise the former one stays.
  if (CurrentChooserDialogs().ChooseFont(this, choice)) Copy->SetSystemFont(choice.Font);
}

void TFrmDesigndialog::DFPathButtonClick() {
  // Opens at the folder held in Copy, which may differ from a path just typed. The choice goes
  // into the edit alone and reaches Copy through ModifyInfo. A cancelled dialog returns an empty
  // string, which leaves the edit unchanged.
  const QString folder = QFileDialog::getExistingDirectory(this, QString(), Q(Copy->GetDocumentFolder()));
  if (!folder.isEmpty()) DocumentPathEdit->setText(folder);
}

void TFrmDesigndialog::ASPathButtonClick() {
  const QString folder = QFileDialog::getExistingDirectory(this, QString(), Q(Copy->GetRecoveryFolder()));
  // As with the document folder, Copy gets this path at the next ModifyInfo.
  if (!folder.isEmpty()) AutoSavePathEdit->setText(folder);
}

// Gives the zero-based row, or -1 without a selection; callers must test for that before adding 1
// to get a library number.
int TFrmDesigndialog::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = InstallListView->selectedItems();
  return selected.isEmpty() ? -1 : InstallListView->indexOfTopLevelItem(selected.front());
}

void TFrmDesigndialog::InstallButtonClick() {
  platform::OpenFileRequest request;
  request.Filter = kOpenFilter;
  request.FilterIndex = 2;
  request.Folder = Copy->GetLibraryFolder();
  const std::optional<std::string> file = platform::ChooseOpenFile(request);
  if (!file) return;
  const std::filesystem::path chosen(*file);
  std::string folder = chosen.parent_path().string();
  // parent_path drops the separator before the file name, so it is put back: "/lib/a.Symvar" gives
  // the folder "/lib/" and the name "a.Symvar". A bare file name keeps an empty folder.
  if (!folder.empty()) folder += '/';
  Copy->GetLibraryStack().AddFile(folder, chosen.filename().string());
  ShowLibraries();
  // Remembered in Copy so that the next Install opens in the same folder.
  Copy->SetLibraryFolder(folder);
}

void TFrmDesigndialog::RemoveButtonClick() {
  const int row = SelectedRow();
  if (row < 0) return;
  // Row 0 is library number 1. The rows are rebuilt afterwards so that the later ones match their
  // new numbers.
  Copy->GetLibraryStack().RemoveByNumber(row + 1);
  ShowLibraries();
}

void TFrmDesigndialog::MoveUpButtonClick() {
  const int row = SelectedRow();
  // Covers both no selection (-1) and the top row, which has nowhere to go.
  if (row <= 0) return;
  Copy->GetLibraryStack().MoveUp(row + 1);
  InstallListView->setFocus();
  ShowLibraries();
  // `row` is still the position before the move: an entry from row 1 is now in row 0, so it can go
  // down but no further up.
  if (row == 1) {
    MoveUpButton->setEnabled(false);
    MoveDownButton->setEnabled(true);
  }
}

void TFrmDesigndialog::MoveDownButtonClick() {
  const int row = SelectedRow();
  const int count = InstallListView->topLevelItemCount();
  // The last row is count - 1. The test also covers an empty list, where SelectedRow gives -1.
  if (row < 0 || row >= count - 1) return;
  Copy->GetLibraryStack().MoveDown(row + 1);
  InstallListView->setFocus();
  ShowLibraries();
  // True when the entry has just become the last one: with 5 rows, an entry from row 3 moves to
  // row 4, and 5 equals 3 + 2. `count` was read before the rebuild, but a move does not change it.
  if (count == row + 2) {
    MoveUpButton->setEnabled(true);
    MoveDownButton->setEnabled(false);
  }
}

void TFrmDesigndialog::InstallListViewClick() {
  const int row = SelectedRow();
  if (row < 0) return;
  // With a single library, row 0 is both first and last, so both Move buttons are disabled.
  MoveUpButton->setEnabled(row != 0);
  MoveDownButton->setEnabled(row != InstallListView->topLevelItemCount() - 1);
  RemoveButton->setEnabled(true);
}

}  // namespace schematic
