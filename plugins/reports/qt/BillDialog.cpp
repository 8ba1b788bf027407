/*
 * Runs the bill-of-materials dialog: two check lists choose the grouping and the shown columns,
 * and a table shows the resulting rows. Init takes the data, fills the lists from the view, builds
 * the rows and applies the captions, so it has to run before the dialog is of use. A change of
 * grouping goes through RebuildRows, while a change of shown columns needs only ResetMainColumns
 * and Refresh. Reports and exports read their cells back from the table, so they contain what the
 * user sees. The view is written only by OKButtonClick; cancelling leaves it as it was.
 */
#include "plugins/reports/qt/BillDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <filesystem>
#include <fstream>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "plugins/reports/qt/MailDialogs.h"

namespace reports {

namespace {
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string S(const QString& text) { return text.toStdString(); }

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(name);
  // In a QDialog, push buttons are auto-default unless told otherwise, and Enter would press the
  // focused one. Return is bound to OK at the end of the constructor instead.
  button->setAutoDefault(false);
  return button;
}

QTreeWidget* CheckList(QWidget* parent, const char* name, const char* header, int width) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setColumnCount(1);
  list->setHeaderLabels({QString::fromUtf8(header)});
  list->setColumnWidth(0, width);
  list->setRootIsDecorated(false);
  return list;
}

// The item joins the list as it is constructed, so setting its check state already emits
// itemChanged. Callers that fill otherList_ therefore raise filling_ first.
QTreeWidgetItem* CheckItem(QTreeWidget* list, const std::string& caption, bool checked) {
  auto* item = new QTreeWidgetItem(list, {Q(caption)});
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  return item;
}

bool Checked(const QTreeWidgetItem* item) { return item->checkState(0) == Qt::Checked; }

// Replaces only the last extension, or adds one if there is none: with ".csv", "parts.v2" becomes
// "parts.csv" and "parts" becomes "parts.csv".
std::string WithExtension(const std::string& path, std::string_view extension) {
  std::filesystem::path p(path);
  p.replace_extension(std::string(extension));
  return p.string();
}
}  // namespace

TFrmBilldialog::TFrmBilldialog(QWidget* owner, platform::CaptionFamily family) : QDialog(owner), family_(family) {
  setObjectName("FrmBilldialog");
  setWindowTitle("Bill of Materials");
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  resize(904, 692);

  auto* left = new QWidget(this);
  // The fixed width keeps the splitter from resizing this side; the stretch factor below gives
  // spare width to the table.
  left->setFixedWidth(241);
  groupList_ = CheckList(left, "GroupCulumnsListView", "Group Columns", 235);
  groupList_->setFixedHeight(264);
  moveUp_ = Button(left, "MoveUpBitBtn", "Move Up");
  moveDown_ = Button(left, "MoveDownBitBtn", "Move Down");
  otherList_ = CheckList(left, "OtherColumnsListView", "Other  Columns", 220);
  otherList_->setMinimumHeight(298);
  auto* moves = new QHBoxLayout;
  moves->addWidget(moveUp_);
  moves->addWidget(moveDown_);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(groupList_);
  leftLayout->addLayout(moves);
  leftLayout->addWidget(otherList_);

  mainList_ = new QTreeWidget(this);
  mainList_->setObjectName("MainListView");
  mainList_->setRootIsDecorated(false);
  // Selecting whole rows makes isSelected of the current item mean the entire row, which the
  // one-row report and export rely on.
  mainList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  mainList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mainList_->setContextMenuPolicy(Qt::CustomContextMenu);
  popup_ = new QMenu(this);
  popup_->setObjectName("ManiListViewPopupMenu");
  QAction* exportOne = popup_->addAction("Export ");
  exportOne->setObjectName("ExportOneRow");
  QAction* reportOne = popup_->addAction("Report");
  reportOne->setObjectName("ReportOneRow");

  auto* splitter = new QSplitter(this);
  splitter->setHandleWidth(2);
  splitter->addWidget(left);
  splitter->addWidget(mainList_);
  splitter->setStretchFactor(1, 1);

  auto* bottom = new QWidget(this);
  bottom->setFixedHeight(63);
  templateLabel_ = new QLabel("Template", bottom);
  templateLabel_->setObjectName("Label1");
  templateBox_ = new QComboBox(bottom);
  templateBox_->setObjectName("TemplateComboBox");
  templateBox_->setEditable(true);
  templateBox_->setMinimumWidth(180);
  templateButton_ = Button(bottom, "Button2", "...");
  batchLabel_ = new QLabel("Batch Mode", bottom);
  batchLabel_->setObjectName("Label2");
  batchBox_ = new QComboBox(bottom);
  batchBox_->setObjectName("BatchModeComboBox");
  relative_ = new QCheckBox("Relative", bottom);
  relative_->setObjectName("CheckBox1");
  openExported_ = new QCheckBox("Open Exported", bottom);
  openExported_->setObjectName("OpenExportedCheckBox");
  forceColumns_ = new QCheckBox("Force Columns Into View", bottom);
  forceColumns_->setObjectName("ForceColumnsCheckBox");
  menuButton_ = Button(bottom, "MenuButton", "&Menu");
  reportButton_ = Button(bottom, "ReportButton", "Report...");
  exportButton_ = Button(bottom, "ExportButton", "Export...");
  sendMailButton_ = Button(bottom, "SendMailButton", "Send E-Mail");
  setMailButton_ = Button(bottom, "SetMailButton", "Set E-Mail");
  allSelect_ = Button(bottom, "AllSelectButton", "All Select");
  allUnSelect_ = Button(bottom, "AllUnSelectButton", "All UnSelect");
  okButton_ = Button(bottom, "OKButton", "&OK");
  cancelButton_ = Button(bottom, "CancelButton", "&Cancel");
  // The order in these two lists is the order on screen, from left to right.
  auto* row1 = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{templateLabel_, templateBox_, templateButton_, relative_,
                                                    openExported_, reportButton_, exportButton_, sendMailButton_,
                                                    setMailButton_})
    row1->addWidget(w);
  auto* row2 = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{batchLabel_, batchBox_, forceColumns_, menuButton_, allSelect_,
                                                    allUnSelect_, okButton_, cancelButton_})
    row2->addWidget(w);
  auto* bottomLayout = new QVBoxLayout(bottom);
  bottomLayout->setContentsMargins(4, 2, 4, 2);
  bottomLayout->addLayout(row1);
  bottomLayout->addLayout(row2);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter, 1);
  layout->addWidget(bottom);

  // Fires for each single check mark, including those set by code, so filling_ silences it during
  // bulk changes.
  connect(otherList_, &QTreeWidget::itemChanged, this, [this] {
    if (!filling_) OtherColumnsChanged();
  });
  connect(moveUp_, &QPushButton::clicked, this, [this] { MoveUpBitBtnClick(); });
  connect(moveDown_, &QPushButton::clicked, this, [this] { MoveDownBitBtnClick(); });
  connect(allSelect_, &QPushButton::clicked, this, [this] { AllSelectButtonClick(); });
  connect(allUnSelect_, &QPushButton::clicked, this, [this] { AllUnSelectButtonClick(); });
  // The buttons work on the whole table (false), the popup menu's actions on the selected row
  // (true).
  connect(reportButton_, &QPushButton::clicked, this, [this] { ReportCommand(false); });
  connect(exportButton_, &QPushButton::clicked, this, [this] { ExportCommand(false); });
  connect(reportOne, &QAction::triggered, this, [this] { ReportCommand(true); });
  connect(exportOne, &QAction::triggered, this, [this] { ExportCommand(true); });
  connect(templateButton_, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(setMailButton_, &QPushButton::clicked, this, [this] { SetMailButtonClick(); });
  connect(sendMailButton_, &QPushButton::clicked, this, [this] { SendMailButtonClick(); });
  // The choices are stored before accept closes the dialog, so the caller finds them in the view
  // as soon as it returns.
  connect(okButton_, &QPushButton::clicked, this, [this] {
    OKButtonClick();
    accept();
  });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  // A scroll area reports this position relative to its viewport, so it is mapped from there;
  // mapping from the list itself would shift the menu by the header's height.
  connect(mainList_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(mainList_->viewport()->mapToGlobal(at)); });
  auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
  // Goes through the button's click, so Return runs the same storing and closing steps as the
  // mouse.
  connect(enter, &QShortcut::activated, okButton_, &QPushButton::click);
}

TFrmBilldialog::~TFrmBilldialog() = default;

// The view is only borrowed and must outlive the dialog's use of it, while the components are
// taken over. The lists are filled before the rows are built, because RebuildRows reads the group
// columns and the shown columns from them.
void TFrmBilldialog::Init(TReportListView* view, std::unique_ptr<TBomComponents> components,
                          std::string settingsFolder, std::string documentPath, std::string languageName) {
  view_ = view;
  components_ = std::move(components);
  settingsFolder_ = std::move(settingsFolder);
  documentPath_ = std::move(documentPath);
  languageName_ = std::move(languageName);
  FillColumnLists();
  RebuildRows();
  mainList_->setAlternatingRowColors(components_ && components_->Count() > 0);
  LoadCaptions();
}

void TFrmBilldialog::FillColumnLists() {
  // Without this flag every item added to otherList_ would reset and refill the table while the
  // list is still half built.
  filling_ = true;
  groupList_->clear();
  otherList_->clear();
  mainList_->clear();
  if (view_) {
    // Slot 0 is skipped, so row i of otherList_ stands for slot i + 1; OKButtonClick relies on
    // this when it writes the check marks back.
    for (std::int32_t i = 1; i < view_->GetColumnCount(); ++i) {
      const std::size_t slot = static_cast<std::size_t>(i);
      CheckItem(otherList_, view_->ColumnNames[slot], slot < view_->ColumnChecked.size() && view_->ColumnChecked[slot]);
      // Empty group names are unused slots and get no row, so the group list can be much shorter
      // than the catalogue.
      if (slot < view_->GroupNames.size() && !view_->GroupNames[slot].empty())
        CheckItem(groupList_, view_->GroupNames[slot],
                  slot < view_->GroupChecked.size() && view_->GroupChecked[slot]);
    }
  }
  filling_ = false;
  // Called once after the flag is lowered, since the handler was silent during filling. The table
  // has its columns now but no rows until Refresh runs.
  ResetMainColumns();
}

// Rebuilds the table's header from the checked names in otherList_. It also empties the table, so
// a Refresh has to follow to bring the rows back.
void TFrmBilldialog::ResetMainColumns() {
  mainList_->clear();
  QStringList captions;
  for (int i = 0; i < otherList_->topLevelItemCount(); ++i)
    if (Checked(otherList_->topLevelItem(i))) captions << otherList_->topLevelItem(i)->text(0);
  // The table keeps at least one column even when nothing is checked; its header is then blank and
  // hidden.
  mainList_->setColumnCount(static_cast<int>(std::max<qsizetype>(captions.size(), 1)));
  mainList_->setHeaderLabels(captions.isEmpty() ? QStringList{QString()} : captions);
  mainList_->setHeaderHidden(captions.isEmpty());
  for (int c = 0; c < captions.size(); ++c) mainList_->setColumnWidth(c, 100);
  // The true number of shown columns, which columnCount cannot tell: with nothing checked it is 0
  // here but 1 there. CollectRows reads it back.
  mainList_->setProperty("shownColumns", static_cast<int>(captions.size()));
}

// Every listed column counts, in list order, whether or not it is checked; the check marks are
// only stored for the view.
std::vector<std::string> TFrmBilldialog::GroupColumnNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < groupList_->topLevelItemCount(); ++i) names.push_back(S(groupList_->topLevelItem(i)->text(0)));
  return names;
}

void TFrmBilldialog::RebuildRows() {
  // Rows are built afresh from the components before each grouping, so taking a group column away
  // starts again from ungrouped rows. Without components the table ends up empty.
  cellRows_.Clear();
  if (components_) cellRows_.Build(*components_);
  GroupRows(cellRows_, GroupColumnNames());
  Refresh();
}

void TFrmBilldialog::Refresh() {
  mainList_->clear();
  // Walks otherList_ in the same order as ResetMainColumns, so cell c of a row falls under caption
  // c. Changing the order in one place means changing it in the other.
  std::vector<std::string> columns;
  for (int i = 0; i < otherList_->topLevelItemCount(); ++i)
    if (Checked(otherList_->topLevelItem(i))) columns.push_back(S(otherList_->topLevelItem(i)->text(0)));
  QList<QTreeWidgetItem*> items;
  items.reserve(cellRows_.GetCount());
  for (const auto& row : cellRows_.Groups) {
    QStringList texts;
    for (const std::string& column : columns) texts << Q(row->TextOf(column));
    items << new QTreeWidgetItem(texts);
  }
  // The table takes ownership of the items, and adding them in one call spares a layout update for
  // each row.
  mainList_->addTopLevelItems(items);
}

void TFrmBilldialog::OtherColumnsChanged() {
  // The grouped rows do not depend on which columns are shown, so cellRows_ is kept and only the
  // table is redrawn.
  ResetMainColumns();
  Refresh();
}

void TFrmBilldialog::AllSelectButtonClick() {
  // Checking 63 unchecked names one by one would redraw the table 63 times; with the flag up it is
  // redrawn once at the end.
  filling_ = true;
  for (int i = 0; i < otherList_->topLevelItemCount(); ++i) otherList_->topLevelItem(i)->setCheckState(0, Qt::Checked);
  filling_ = false;
  OtherColumnsChanged();
}

void TFrmBilldialog::AllUnSelectButtonClick() {
  filling_ = true;
  for (int i = 0; i < otherList_->topLevelItemCount(); ++i)
    otherList_->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
  filling_ = false;
  OtherColumnsChanged();
}

void TFrmBilldialog::MoveUpBitBtnClick() {
  // The current item can remain after its selection is gone, so both are tested.
  const QTreeWidgetItem* selected = otherList_->currentItem();
  if (!selected || !selected->isSelected()) return;
  // A column may group only once. The chosen item is copied, not moved, so it stays in otherList_
  // and can still be shown as a column.
  for (int i = 0; i < groupList_->topLevelItemCount(); ++i)
    if (groupList_->topLevelItem(i)->text(0) == selected->text(0)) return;
  CheckItem(groupList_, S(selected->text(0)), Checked(selected));
  RebuildRows();
}

void TFrmBilldialog::MoveDownBitBtnClick() {
  QTreeWidgetItem* selected = groupList_->currentItem();
  if (!selected || !selected->isSelected()) return;
  // Deleting a tree item also takes it out of its list, so the rebuild below no longer sees it.
  delete selected;
  RebuildRows();
}

void TFrmBilldialog::OKButtonClick() {
  if (!view_) return;
  // The name array sets the length, and the other three are brought to it, so the indexed writes
  // below stay in range.
  const std::size_t slotCount = view_->ColumnNames.size();
  view_->ColumnChecked.resize(slotCount, false);
  view_->GroupNames.resize(slotCount);
  view_->GroupChecked.resize(slotCount, false);
  for (int i = 0; i < otherList_->topLevelItemCount() && static_cast<std::size_t>(i) + 1 < slotCount; ++i)
    view_->ColumnChecked[static_cast<std::size_t>(i) + 1] = Checked(otherList_->topLevelItem(i));
  // Old group names are cleared first; otherwise a shorter new list would leave former groups in
  // the later slots.
  for (std::size_t i = 1; i < slotCount; ++i) {
    view_->GroupNames[i].clear();
    view_->GroupChecked[i] = false;
  }
  // Groups are stored by their place in the list, not by their column's own slot: "LibRef"
  // followed by "Comment" goes to slots 1 and 2. This keeps the grouping order for the next time
  // the dialog is filled.
  for (int i = 0; i < groupList_->topLevelItemCount() && static_cast<std::size_t>(i) + 1 < slotCount; ++i) {
    view_->GroupNames[static_cast<std::size_t>(i) + 1] = S(groupList_->topLevelItem(i)->text(0));
    view_->GroupChecked[static_cast<std::size_t>(i) + 1] = Checked(groupList_->topLevelItem(i));
  }
}

// Takes the texts from the table widget rather than from cellRows_. The captions are filled in
// either case; with selectedOnly there is one row, or none if nothing is selected.
TBomTable TFrmBilldialog::CollectRows(bool selectedOnly) const {
  TBomTable table;
  const int shown = mainList_->property("shownColumns").toInt();
  for (int c = 0; c < shown; ++c) table.Captions.push_back(S(mainList_->headerItem()->text(c)));
  const auto rowOf = [&](const QTreeWidgetItem* item) {
    std::vector<std::string> row(static_cast<std::size_t>(shown));
    for (int c = 0; c < shown; ++c) row[static_cast<std::size_t>(c)] = S(item->text(c));
    return row;
  };
  if (selectedOnly) {
    const QTreeWidgetItem* current = mainList_->currentItem();
    if (current && current->isSelected()) table.Rows.push_back(rowOf(current));
  } else {
    for (int i = 0; i < mainList_->topLevelItemCount(); ++i) table.Rows.push_back(rowOf(mainList_->topLevelItem(i)));
  }
  return table;
}

// Beside the document the table was made from (the project's last sheet for a
// project); the home folder for a document that was never saved.
std::string TFrmBilldialog::StartFolder() const {
  // A bare file name has an empty parent path and so leads to the home folder, as does a folder
  // that no longer exists.
  const std::filesystem::path folder = std::filesystem::path(documentPath_).parent_path();
  std::error_code ec;
  if (!folder.empty() && std::filesystem::is_directory(folder, ec)) return folder.string();
  return QDir::homePath().toStdString();
}

std::optional<std::string> TFrmBilldialog::ChooseFile(bool report, bool selectedOnly) {
  // Refusing to overwrite opens the file dialog again; the loop ends with an accepted path or when
  // the user cancels the dialog.
  for (;;) {
    platform::SaveFileRequest request;
    request.Filter = report ? "Report File(*.txt)| *.txt|" : "Report File(*.csv)| *.csv|";
    request.FilterIndex = 1;
    request.Folder = StartFolder();
    const auto answer = platform::ChooseSaveFile(request);
    if (!answer) return std::nullopt;
    // The extension is forced before the existence test, so the question concerns the file that
    // will really be written. Typing "parts.doc" for a report tests and returns "parts.txt".
    const std::string path = WithExtension(answer->Path, report ? ".txt" : ".csv");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return path;
    const std::string question = (!report && selectedOnly) ? "Do you Want to  replace them?" : "Do you want to replace them?";
    const platform::MsgResult reply = platform::ShowMessageBox(
        FileNameOnly(path) + " already exist. \r\r" + question, "Confirm", platform::MsgIcon::Question,
        platform::MsgButtons::YesNo);
    // The two cases differ only for a reply that is neither Yes nor No: reports and one-row
    // exports then go on, while an export of the whole table asks for a file again.
    if (report || selectedOnly) {
      if (reply != platform::MsgResult::No) return path;
    } else if (reply == platform::MsgResult::Yes) {
      return path;
    }
  }
}

void TFrmBilldialog::ReportCommand(bool selectedOnly) {
  const auto path = ChooseFile(true, selectedOnly);
  if (!path) return;
  // ReportText receives the whole table besides the rows to report, so it is collected even when
  // only one row was asked for.
  const TBomTable all = CollectRows(false);
  const TBomTable rows = selectedOnly ? CollectRows(true) : all;
  std::string error;
  if (!WriteReportFile(*path, ReportText(all, rows.Rows, documentPath_, TReportStamp::Now()), &error)) {
    platform::ShowMessageBox("Cannot create file " + *path + ". " + error, "Error", platform::MsgIcon::Error);
    // Leaves before the editor is opened, since the report was not written.
    return;
  }
  platform::OpenInTextEditor(*path);
}

bool TFrmBilldialog::LoadTemplate() {
  // Cleared first, so entries of an earlier template cannot remain when the name is now empty or
  // the file is gone. False makes ExportCommand write plain CSV.
  template_.Clear();
  const std::string name = S(templateBox_->currentText());
  std::error_code ec;
  if (name.empty() || !std::filesystem::is_regular_file(name, ec)) return false;
  std::ifstream in(name, std::ios::binary);
  // The extra parentheses round the first argument keep this from being read as a function
  // declaration. Binary mode hands the file's bytes to the parser unchanged.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  template_.ParseText(text);
  return template_.GetEntryCount() > 0;
}

void TFrmBilldialog::ExportCommand(bool selectedOnly) {
  const auto path = ChooseFile(false, selectedOnly);
  if (!path) return;
  std::string content;
  // A one-row export does not look at the template. An export of the whole table uses it if it
  // loads with at least one entry, and falls back to plain CSV otherwise.
  if (selectedOnly) {
    const TBomTable rows = CollectRows(true);
    content = PlainCsvText(rows.Captions, rows.Rows);
  } else if (LoadTemplate()) {
    content = TemplateExportText(template_, CollectRows(false), *path, TReportStamp::Now());
  } else {
    const TBomTable rows = CollectRows(false);
    content = PlainCsvText(rows.Captions, rows.Rows);
  }
  std::string error;
  if (!WriteReportFile(*path, content, &error)) {
    if (!selectedOnly)
      platform::ShowMessageBox(" File " + FileNameOnly(*path) + " Is Used  Please Close them\n" + error, "Error",
                               platform::MsgIcon::Error, platform::MsgButtons::OK);
    else
      platform::ShowMessageBox("Cannot create file " + *path + ". " + error, "Error", platform::MsgIcon::Error);
  }
}

void TFrmBilldialog::Button2Click() {
  platform::OpenFileRequest request;
  request.Filter = "Template  File(*.csv)|*.csv|";
  const auto chosen = platform::ChooseOpenFile(request);
  std::error_code ec;
  // Only the name is put into the box; the file is read at each export, so edits made to it in
  // between take effect. Cancelling leaves the box alone.
  if (chosen && std::filesystem::exists(*chosen, ec)) templateBox_->setEditText(Q(*chosen));
}

void TFrmBilldialog::SetMailButtonClick() {
  // A local dialog is enough here, because exec returns only after it is closed.
  TFrmMailSet dialog(this, family_);
  dialog.SettingsFolder = settingsFolder_;
  dialog.Init(languageName_);
  dialog.exec();
}

void TFrmBilldialog::SendMailButtonClick() {
  TFrmSendMailDialog dialog(this, family_);
  dialog.SettingsFolder = settingsFolder_;
  dialog.Init(languageName_);
  dialog.exec();
}

void TFrmBilldialog::LoadCaptions() {
  // Each text number belongs to the target at the same position below: 838 is at index 6,
  // relative_, and 232 at index 16, cancelButton_. Adding a caption means extending both lists at
  // the same place.
  static constexpr std::array<std::uint32_t, 19> kIds = {831, 832, 833, 834, 835, 836, 838, 839, 840, 841,
                                                         843, 844, 845, 846, 847, 231, 232, 848, 849};
  QWidget* const targets[] = {nullptr,        moveUp_,         moveDown_,     menuButton_,   templateLabel_,
                              batchLabel_,    relative_,       reportButton_, setMailButton_, exportButton_,
                              sendMailButton_, openExported_,  forceColumns_, nullptr,        nullptr,
                              okButton_,      cancelButton_,   allSelect_,    allUnSelect_};
  // Both variants of this dialog read the schematic programs' table.
  platform::ApplyCaptions(
      platform::CaptionFamily::Schematic, languageName_, kIds,
      [&](std::size_t index, const std::string& caption) {
        const QString text = Q(caption);
        // Indexes 0, 13 and 14 have no widget in the list and are handled by number: the window
        // title and the two list headers. The button cast covers check boxes as well as push
        // buttons, since both derive from QAbstractButton.
        if (index == 0) setWindowTitle(text);
        else if (index == 13) groupList_->setHeaderLabels({text});
        else if (index == 14) otherList_->setHeaderLabels({text});
        else if (auto* button = qobject_cast<QAbstractButton*>(targets[index])) button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(targets[index])) label->setText(text);
      },
      kReportCaptionFailures);
}

}  // namespace reports
