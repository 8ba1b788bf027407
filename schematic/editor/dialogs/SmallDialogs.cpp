/*
 * Builds five small dialogs on TSchPropertyDialog and carries the entered value or choice back to
 * the command. A constructor creates the controls and hands the OK and Cancel buttons to the frame
 * through SetButtons. Where there is an InitInfo, it keeps a pointer to the caller's variable, and
 * ModifyInfo later writes through that pointer, so InitInfo has to come first and the variable
 * must outlive the dialog's use. The footprint and export dialogs store no such pointer; their
 * result stays in the controls for the caller to read.
 */
#include "schematic/editor/dialogs/SmallDialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "schematic/editor/shell/DialogCaptions.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/model/TextShape.h"

namespace schematic {

namespace {

// Sets `key` for key presses only; for other events it keeps the caller's value. The type test has
// to come before the cast, because only a key event may be read as a QKeyEvent. Key_Return is the
// main key and Key_Enter the one on the keypad.
bool IsEnter(QEvent* event, int& key) {
  if (event->type() != QEvent::KeyPress) return false;
  key = static_cast<QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// ---- snap grid ------------------------------------------------------------------------

TFormSetGridDialog::TFormSetGridDialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Set Snap Grid Size");
  GridEdit = NewEdit(this, "GridEdit");
  OKButton = NewButton(this, "OKButton", "OK");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  LayOutForm(*this, nullptr, {{nullptr, GridEdit}}, OKButton, CancelButton);
  SetButtons(OKButton, CancelButton);
}

void TFormSetGridDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{1191, nullptr}};
  ApplyCaptions(language, targets);
}

void TFormSetGridDialog::InitInfo(std::int32_t& step, std::int32_t unitScale, std::string_view language) {
  SetActiVeLanguage(language);
  // Keeps the address, not the value: ModifyInfo uses it both to read the old step and to write
  // the new one.
  step_ = &step;
  // A sheet with neither unit system on shows its step in mils.
  SetUnitScale(unitScale > 0 ? unitScale : 10000);
  // Comes after SetUnitScale so that the step appears in the unit chosen there.
  ShowLength(GridEdit, step);
}

// Needs an earlier InitInfo, since step_ is null until then and is dereferenced without a test.
void TFormSetGridDialog::ModifyInfo() { *step_ = ReadEditLength(GridEdit, *step_); }

// ---- choose document -------------------------------------------------------------

TChooseDocumentToPlaceForm::TChooseDocumentToPlaceForm(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Choose Document To Place");
  ChooseListView = Named(new QTreeWidget(this), "ChooseListView");
  ChooseListView->setColumnCount(2);
  ChooseListView->setHeaderLabels({"Document Name", "Document Path"});
  ChooseListView->setRootIsDecorated(false);
  ChooseListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  ChooseListView->setStyleSheet("QTreeView::item { border: 1px solid #d0d0d0; }");
  OKButton = NewButton(this, "OKButton", "OK");
  CanelButton = NewButton(this, "CanelButton", "Canel");
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(ChooseListView, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKButton);
  buttons->addWidget(CanelButton);
  outer->addLayout(buttons);
  // The flag goes to 0 before the frame closes the form.
  connect(CanelButton, &QPushButton::clicked, this, [this] { CanelButtonClick(); });
  // Qt runs slots in the order they were connected, so this call has to stay below the Cancel
  // connection for the flag to be cleared first.
  SetButtons(OKButton, CanelButton);
  connect(ChooseListView, &QTreeWidget::itemClicked, this, [this] { ChooseListViewClick(); });
  // OK starts disabled; a click on a row enables it, and eventFilter uses that same state to judge
  // Enter.
  FormCreate();
}

void TChooseDocumentToPlaceForm::SetActiVeLanguage(std::string_view language) {
  // The columns are no controls of their own: one reading of the table for all.
  const std::uint32_t ids[] = {661, 644, 645, kOkCaptionId, kCancelCaptionId};
  ApplyDialogCaptions(language, ids, [this](std::size_t index, const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    // `index` is the position in `ids`, so the two must change together. Ids 644 and 645 arrive as
    // 1 and 2 and go to header columns 0 and 1.
    switch (index) {
      case 0: setWindowTitle(text); break;
      case 1:
      case 2: ChooseListView->headerItem()->setText(static_cast<int>(index - 1), text); break;
      case 3: OKButton->setText(text); break;
      default: CanelButton->setText(text); break;
    }
  });
}

// Lists the project's documents except the current one. Rows are added to those already in the
// list, so this is meant to run once per form. `flag` is only remembered here, not written.
void TChooseDocumentToPlaceForm::InitInfo(const TBaseSchProject& project, std::string_view currentName,
                                          std::string_view language, std::uint8_t& flag,
                                          std::string_view /*currentPath*/) {
  SetActiVeLanguage(language);
  flag_ = &flag;
  const std::string current = FoldedText(currentName);
  for (std::int32_t i = 0; i < project.GetEntryCount(); ++i) {
    const TToldanCon* entry = project.GetEntry(i);
    // Both names pass through FoldedText, so spellings that fold alike count as the same document.
    // Null entries are skipped before their name is read.
    if (entry == nullptr || FoldedText(entry->GetName()) == current) continue;
    // The item adds itself to the list given as its parent, and the list then owns it.
    new QTreeWidgetItem(ChooseListView, {Q(entry->GetName()), Q(entry->GetFolder())});
  }
}

void TChooseDocumentToPlaceForm::ChooseListViewClick() {
  const QList<QTreeWidgetItem*> rows = ChooseListView->selectedItems();
  if (rows.isEmpty()) return;
  // Enabling comes before setFocus below, because Qt gives no focus to a disabled button.
  OKButton->setEnabled(true);
  // Column 0 holds the document name; the path in column 1 is not kept.
  ChosenName = S(rows.front()->text(0));
  OKButton->setFocus();
}

void TChooseDocumentToPlaceForm::ModifyInfo() {
  if (flag_ != nullptr) *flag_ = 1;
}

void TChooseDocumentToPlaceForm::CanelButtonClick() {
  if (flag_ != nullptr) *flag_ = 0;
}

bool TChooseDocumentToPlaceForm::eventFilter(QObject* watched, QEvent* event) {
  // Enter does nothing until a document was chosen.
  int key = 0;
  // Returning true swallows the key, so neither the watched control nor the frame sees it. Once a
  // row click has enabled OK, Enter goes on to the frame.
  if (IsEnter(event, key) && !OKButton->isEnabled()) return true;
  return TSchPropertyDialog::eventFilter(watched, event);
}

// ---- add footprint ------------------------------------------------------------------

TFrmAddNewSchModel::TFrmAddNewSchModel(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Add FootPrint");
  Label1 = NewLabel(this, "Label1", "Name");
  FootPrintNameEdit = NewEdit(this, "FootPrintNameEdit");
  Label2 = NewLabel(this, "Label2", "ModeType");
  Label2->setEnabled(false);
  ModeTypeComboBox = NewList(this, "ModeTypeComboBox");
  ModeTypeComboBox->addItem("Footprint");
  OkButton = NewButton(this, "OkButton", "Ok");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  LayOutForm(*this, nullptr, {{Label1, FootPrintNameEdit}, {Label2, ModeTypeComboBox}}, OkButton, CancelButton);
  SetButtons(OkButton, CancelButton);
}

void TFrmAddNewSchModel::SetActiVeLanguage(std::string_view language) {
  const std::uint32_t ids[] = {419, 420, kOkCaptionId, kCancelCaptionId};
  QWidget* controls[] = {Label1, Label2, OkButton, CancelButton};
  const platform::CaptionLoad load =
      ApplyDialogCaptions(language, ids, [&controls](std::size_t index, const std::string& caption) {
        const QString text = QString::fromStdString(caption);
        // The cast gives null for the two buttons, which sends them to the other branch. A control
        // added to the array must therefore be a QLabel or a QPushButton, at the same position as
        // its id.
        if (auto* label = qobject_cast<QLabel*>(controls[index]))
          label->setText(text);
        else
          static_cast<QPushButton*>(controls[index])->setText(text);
      });
  // Without loaded captions the help file stays as it was, so it does not switch language alone.
  if (load != platform::CaptionLoad::Loaded) return;
  if (language == "English")
    HelpFile = "help\\Sch_EngLishHelp.chm";
  else if (language == "Chinese")
    HelpFile = "help\\Sch_ChineseHelp.chm";
}

// ---- comment ------------------------------------------------------------------------------

TCommentEdit::TCommentEdit(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("CommentEdit");
  CommentEdit = NewEdit(this, "CommentEdit");
  OkButton = NewButton(this, "OkButton", "Ok");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  LayOutForm(*this, nullptr, {{nullptr, CommentEdit}}, OkButton, CancelButton);
  SetButtons(OkButton, CancelButton);
}

void TCommentEdit::InitInfo(std::string& comment) {
  comment_ = &comment;
  CommentEdit->setText(Q(comment));
}

// Returning before the base call leaves the dialog open. The test is for length zero, so a single
// blank is accepted as a comment.
void TCommentEdit::OKButtonClick() {
  if (CommentEdit->text().isEmpty()) return;
  TSchPropertyDialog::OKButtonClick();
}

void TCommentEdit::ModifyInfo() {
  if (comment_ != nullptr) *comment_ = S(CommentEdit->text());
}

bool TCommentEdit::eventFilter(QObject* watched, QEvent* event) {
  // The form's Enter shortcut confirms wherever the focus is.
  int key = 0;
  if (IsEnter(event, key)) {
    // Goes through the override above, so Enter is also refused for an empty text. The key is
    // consumed in both cases.
    OKButtonClick();
    return true;
  }
  return TSchPropertyDialog::eventFilter(watched, event);
}

// ---- drawing-exchange export --------------------------------------------------------

TExportCadDlg::TExportCadDlg(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Dialog");
  GroupBox1 = Named(new QGroupBox(" Schematic Options ", this), "GroupBox1");
  chkTemplate = NewCheck(GroupBox1, "chkTemplate", "Include Template");
  // Starts clear, so GetIncludeTemplate gives 0 unless the box gets checked.
  chkTemplate->setChecked(false);
  (new QVBoxLayout(GroupBox1))->addWidget(chkTemplate);
  OKBtn = NewButton(this, "OKBtn", "OK");
  CancelBtn = NewButton(this, "CancelBtn", "Cancel");
  LayOutForm(*this, nullptr, {{nullptr, GroupBox1}}, OKBtn, CancelBtn);
  SetButtons(OKBtn, CancelBtn);
}

}  // namespace schematic
