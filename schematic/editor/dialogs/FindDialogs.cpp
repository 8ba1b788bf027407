/*
 * Builds four small search dialogs (find text, replace text, jump to a location, replace footprint
 * text) and moves their input into the caller's variables. The constructors create the controls
 * and register the OK and Cancel buttons with the frame. InitInfo then applies the captions for
 * the language, and in the first three dialogs also keeps the addresses of the caller's variables.
 * ModifyInfo writes through those addresses without a check, so InitInfo must have run before it
 * and the variables must still exist. The footprint dialog takes only a language and keeps no such
 * address here.
 */
#include "schematic/editor/dialogs/FindDialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "schematic/editor/shell/DialogCaptions.h"

namespace schematic {

namespace {

// The displayed text is itself the result: ModifyInfo hands the caller the chosen string, not its
// index, so rewording an entry changes the value that callers receive.
const char* const kSheetScopes[] = {"Current Document", "Open Documents", "Project Documents"};

QComboBox* NewScopeList(QWidget* parent) {
  QComboBox* list = NewList(parent, "SheetScopeComboBox");
  for (const char* scope : kSheetScopes) list->addItem(QString::fromLatin1(scope));
  list->setCurrentIndex(0);
  return list;
}

// An editable combo box lets the user type free text; currentText then returns what stands in the
// edit line, whether or not it matches a list entry.
QComboBox* NewTextCombo(QWidget* parent, const char* name) {
  auto* combo = Named(new QComboBox(parent), name);
  combo->setEditable(true);
  return combo;
}

// The limit counts bytes of the UTF-8 form, not characters. With a limit of 4, "resistor" becomes
// "resi" and "cap" is returned as it is. The size test matters because resize alone would pad a
// shorter string with null characters.
std::string Cut(const QString& text, std::size_t limit) {
  std::string value = text.toStdString();
  if (value.size() > limit) value.resize(limit);
  return value;
}

// The groups above each other, the buttons at the bottom right.
void LayOutGroups(QDialog& dialog, std::initializer_list<QWidget*> groups, QPushButton* ok, QPushButton* cancel) {
  auto* outer = new QVBoxLayout(&dialog);
  for (QWidget* group : groups) outer->addWidget(group);
  // Created without a parent; addLayout below hands it to the outer layout, which the dialog owns,
  // so nothing here has to be deleted.
  auto* buttons = new QHBoxLayout;
  // The stretch takes up the spare width and so pushes both buttons to the right edge.
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);
}

}  // namespace

// ---- find ---------------------------------------------------------------------------

TFrmFindTextdialog::TFrmFindTextdialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Find Text");
  // In a group box title a single ampersand marks a shortcut key, so it is doubled to show one.
  TextGroup = Named(new QGroupBox("Text to find && Scope", this), "TextGroup");
  TextLabel = NewLabel(TextGroup, "TextLabel", "Text to find ");
  TextTofindComboBox = NewTextCombo(TextGroup, "TextTofindComboBox");
  ScopeLabel = NewLabel(TextGroup, "ScopeLabel", "Sheet Scope");
  SheetScopeComboBox = NewScopeList(TextGroup);
  auto* rows = new QFormLayout(TextGroup);
  rows->addRow(TextLabel, TextTofindComboBox);
  rows->addRow(ScopeLabel, SheetScopeComboBox);
  SettingGroup = Named(new QGroupBox("Find Setting", this), "SettingGroup");
  WholeRadioButton = Named(new QRadioButton("Whole Words Only", SettingGroup), "WholeRadioButton");
  NotWholeRadioButton = Named(new QRadioButton("Not Whole Words Only", SettingGroup), "NotWholeRadioButton");
  // Radio buttons under one parent exclude each other, so with this one checked at the start one
  // of the two is on at any time, and ModifyInfo needs to test only one.
  WholeRadioButton->setChecked(true);
  auto* setting = new QVBoxLayout(SettingGroup);
  setting->addWidget(WholeRadioButton);
  setting->addWidget(NotWholeRadioButton);
  OKButton = NewButton(this, "OKButton", "OK");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  LayOutGroups(*this, {TextGroup, SettingGroup}, OKButton, CancelButton);
  SetButtons(OKButton, CancelButton);
}

// Pairs caption numbers with the controls they belong to. The sheet scope list has no entry, so
// its lines keep the constructor's wording in every language and the scope string handed back does
// not vary with it.
void TFrmFindTextdialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{861, nullptr},       {862, TextGroup},          {863, TextLabel},
                                    {864, ScopeLabel},    {865, SettingGroup},       {866, WholeRadioButton},
                                    {867, NotWholeRadioButton}};
  ApplyCaptions(language, targets);
}

// Only the addresses are stored: the present contents of the caller's variables are not shown in
// the controls.
void TFrmFindTextdialog::InitInfo(std::string& findText, std::uint8_t& wholeWords, std::string_view language,
                                  std::string& scope) {
  SetActiVeLanguage(language);
  findText_ = &findText;
  whole_ = &wholeWords;
  scope_ = &scope;
}

// The base class runs first so that the focus request for the search text comes last.
void TFrmFindTextdialog::FormShow() {
  TSchPropertyDialog::FormShow();
  TextTofindComboBox->setFocus();
}

// Whole words is 1 unless "Not Whole Words Only" is chosen, which gives 0. Both strings are cut to
// their limits.
void TFrmFindTextdialog::ModifyInfo() {
  *findText_ = Cut(TextTofindComboBox->currentText(), kSearchTextLimit);
  *whole_ = NotWholeRadioButton->isChecked() ? 0 : 1;
  *scope_ = Cut(SheetScopeComboBox->currentText(), kScopeLimit);
}

// ---- replace ------------------------------------------------------------------------

TFrmReplaceTextdialog::TFrmReplaceTextdialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Find and Replace Text");
  TextGroup = Named(new QGroupBox("Text:", this), "TextGroup");
  FindLabel = NewLabel(TextGroup, "FindLabel", "&Text To Find");
  FindComboBox = NewTextCombo(TextGroup, "FindComboBox");
  ReplaceLabel = NewLabel(TextGroup, "ReplaceLabel", "Replace With");
  ReplaceComboBox = NewTextCombo(TextGroup, "ReplaceComboBox");
  // The buddy makes the ampersand in the label work: Alt+T moves the focus to the find box.
  // Without a buddy the label would show the ampersand as plain text.
  FindLabel->setBuddy(FindComboBox);
  auto* rows = new QFormLayout(TextGroup);
  rows->addRow(FindLabel, FindComboBox);
  rows->addRow(ReplaceLabel, ReplaceComboBox);
  ScopeGroup = Named(new QGroupBox("Scope && Option", this), "ScopeGroup");
  ScopeLabel = NewLabel(ScopeGroup, "ScopeLabel", "Sheet Scope");
  SheetScopeComboBox = NewScopeList(ScopeGroup);
  ReplaceAllCheckBox = NewCheck(ScopeGroup, "ReplaceAllCheckBox", "Replace All Text");
  WholeCheckBox = NewCheck(ScopeGroup, "WholeCheckBox", "Whole Words Only");
  ReplaceAllCheckBox->setChecked(false);
  WholeCheckBox->setChecked(true);
  auto* scope = new QFormLayout(ScopeGroup);
  scope->addRow(ScopeLabel, SheetScopeComboBox);
  // A row added with a single widget spans both columns, so the check box needs no label.
  scope->addRow(ReplaceAllCheckBox);
  scope->addRow(WholeCheckBox);
  OKButton = NewButton(this, "OKButton", "OK");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  LayOutGroups(*this, {TextGroup, ScopeGroup}, OKButton, CancelButton);
  SetButtons(OKButton, CancelButton);
}

void TFrmReplaceTextdialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{881, nullptr},    {882, TextGroup},          {883, FindLabel},
                                    {884, ReplaceLabel}, {885, ScopeGroup},       {886, ScopeLabel},
                                    {887, ReplaceAllCheckBox}, {888, WholeCheckBox}};
  ApplyCaptions(language, targets);
}

void TFrmReplaceTextdialog::InitInfo(std::string& findText, std::string& replaceText, std::string_view language,
                                     std::uint8_t& wholeWords, std::string& scope, std::uint8_t& replaceAll) {
  SetActiVeLanguage(language);
  findText_ = &findText;
  replaceText_ = &replaceText;
  whole_ = &wholeWords;
  scope_ = &scope;
  replaceAll_ = &replaceAll;
}

// An empty replacement is passed on as an empty string; nothing here refuses it.
void TFrmReplaceTextdialog::ModifyInfo() {
  *replaceAll_ = ReplaceAllCheckBox->isChecked() ? 1 : 0;
  *findText_ = Cut(FindComboBox->currentText(), kSearchTextLimit);
  *replaceText_ = Cut(ReplaceComboBox->currentText(), kSearchTextLimit);
  *scope_ = Cut(SheetScopeComboBox->currentText(), kScopeLimit);
  *whole_ = WholeCheckBox->isChecked() ? 1 : 0;
}

// ---- jump ---------------------------------------------------------------------------

TFrmJumpdialog::TFrmJumpdialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Jump To Location");
  XLabel = NewLabel(this, "XLabel", "X");
  XEdit = NewEdit(this, "XEdit");
  YLabel = NewLabel(this, "YLabel", "Y");
  YEdit = NewEdit(this, "YEdit");
  OKButton = NewButton(this, "OKButton", "OK");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  LayOutForm(*this, nullptr, {{XLabel, XEdit}, {YLabel, YEdit}}, OKButton, CancelButton);
  SetButtons(OKButton, CancelButton);
}

void TFrmJumpdialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{1151, nullptr}};
  ApplyCaptions(language, targets);
}

void TFrmJumpdialog::InitInfo(TPoint& point, std::int32_t unitScale, std::string_view language) {
  SetActiVeLanguage(language);
  point_ = &point;
  // A zero or negative scale is replaced by 10000. The scale is set before the two coordinates are
  // put into the edits.
  SetUnitScale(unitScale > 0 ? unitScale : 10000);
  ShowLength(XEdit, point.X);
  ShowLength(YEdit, point.Y);
}

// The present point goes in together with both edits, and the result overwrites the caller's
// point.
void TFrmJumpdialog::ModifyInfo() { *point_ = ReadEditPoint(XEdit, YEdit, *point_); }

// ---- footprint replace ----------------------------------------------------------------

TFootPrintReplaceTextDlg::TFootPrintReplaceTextDlg(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Replace Pin Text");
  TextGroup = Named(new QGroupBox("Text:", this), "TextGroup");
  Label1 = NewLabel(TextGroup, "Label1", "&FootPrint Find");
  Edit1 = NewEdit(TextGroup, "Edit1");
  Label2 = NewLabel(TextGroup, "Label2", "Replace With");
  Edit2 = NewEdit(TextGroup, "Edit2");
  Label1->setBuddy(Edit1);
  auto* rows = new QFormLayout(TextGroup);
  rows->addRow(Label1, Edit1);
  rows->addRow(Label2, Edit2);
  ConditionsGroup = Named(new QGroupBox("Conditions:", this), "ConditionsGroup");
  ScopeLabel = NewLabel(ConditionsGroup, "ScopeLabel", "Scope");
  ComboBox1 = NewList(ConditionsGroup, "ComboBox1");
  // These scopes differ in wording from the sheet scopes above, and unlike those they are given
  // captions by language.
  for (const char* scope : {"Current Sheet", "Current Project", "All Open Sheet"})
    ComboBox1->addItem(QString::fromLatin1(scope));
  ComboBox1->setCurrentIndex(0);
  auto* conditions = new QFormLayout(ConditionsGroup);
  conditions->addRow(ScopeLabel, ComboBox1);
  OKBtn = NewButton(this, "OKBtn", "OK");
  CancelBtn = NewButton(this, "CancelBtn", "Cancel");
  LayOutGroups(*this, {TextGroup, ConditionsGroup}, OKBtn, CancelBtn);
  // Enter clicks OK and Escape Cancel, through the frame's key handling.
  SetButtons(OKBtn, CancelBtn);
}

void TFootPrintReplaceTextDlg::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{2000, nullptr},   {480, TextGroup},  {2003, ConditionsGroup},
                                    {1276, ScopeLabel}, {2001, Label1},   {2002, Label2}};
  ApplyCaptions(language, targets);
  // The order must match that of the lines added in the constructor, since the index picks the
  // line to rename: index 1, number 1278, belongs to "Current Project". Renaming in place leaves
  // the number of lines and the selection as they were.
  const std::uint32_t scopeIds[] = {1277, 1278, 1279};
  ApplyDialogCaptions(language, scopeIds, [this](std::size_t index, const std::string& caption) {
    ComboBox1->setItemText(static_cast<int>(index), QString::fromStdString(caption));
  });
}

void TFootPrintReplaceTextDlg::InitInfo(std::string_view language) {
  SetActiVeLanguage(language);
  // Puts the scope back on its first line at each call; the two edits are not touched here.
  ComboBox1->setCurrentIndex(0);
}

}  // namespace schematic
