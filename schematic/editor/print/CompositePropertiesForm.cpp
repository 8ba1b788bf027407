/*
 * Builds the page set-up dialog in code and carries the print settings between their struct and
 * the controls. Filling the controls ends with a snapshot of what they show, and writing back
 * compares the controls with that snapshot instead of with the settings. A value the controls can
 * only approximate, such as a fractional scale, therefore survives unless its control is changed.
 * Close, and Esc with no control focused, write and accept; ESC1Click rejects without writing.
 */
#include "schematic/editor/print/CompositePropertiesForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "output/PrintInfo.h"
#include "schematic/editor/print/PrintParameter.h"

namespace schematic {

namespace {

// The settings' short strings hold at most 32 bytes.
constexpr int kShortStringBytes = 32;

// Hands the widget back with its own type, so it can be created, named and assigned in one
// expression. The object names repeat the member names, which lets findChild locate a control.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The range 0 to 10 has to agree with ClampToSpin, which prepares the settings' values for these
// boxes.
QSpinBox* SpinEdit(QWidget* parent, const char* name, int value) {
  auto* spin = Named(new QSpinBox(parent), name);
  spin->setRange(0, 10);
  spin->setValue(value);
  return spin;
}

// Decodes bytes in the system's local encoding, the reverse of ToSetting; the two must stay a
// pair, or names outside ASCII would change on a round trip.
QString FromSetting(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// The text as the settings keep it: its first characters that fit in 32 bytes.
std::string ToSetting(QString text) {
  // The first cut only bounds the work; the loop then enforces the byte limit. Twenty characters
  // of two bytes each make 40 bytes, so four are chopped and 16 remain. Shortening the text, not
  // the bytes, keeps a multi-byte sequence from being cut in the middle.
  text.truncate(kShortStringBytes);
  QByteArray bytes = text.toLocal8Bit();
  while (bytes.size() > kShortStringBytes) {
    text.chop(1);
    bytes = text.toLocal8Bit();
  }
  return bytes.toStdString();
}

// Infinity and NaN show as 0 and must be caught first, since lround has no defined result for
// them. Otherwise 2.5 gives 3, -4 gives 0 and 25 gives 10. The long literals match lround's type,
// as std::clamp needs a single type.
int ClampToSpin(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(std::lround(value), 0L, 10L));
}

}  // namespace

// Every control is a child of its group box or of the dialog, so Qt deletes them and the member
// pointers own nothing.
TCompositePropertiesForm::TCompositePropertiesForm(QWidget* parent) : QDialog(parent) {
  setObjectName("CompositePropertiesForm");
  setWindowTitle("Composite Properties");

  PaperGroup = Named(new QGroupBox("Printer Paper", this), "PaperGroup");
  SizeComboBox = Named(new QComboBox(PaperGroup), "SizeComboBox");
  SizeComboBox->setEditable(true);
  // Text typed into the box is kept as the current text but not added to the list when Enter is
  // pressed.
  SizeComboBox->setInsertPolicy(QComboBox::NoInsert);
  SizeComboBox->addItems({"A4", "A3", "A2", "A1", "A0", "A", "B", "C", "D", "E", "Letter", "Legal", "Taboid",
                          "OrCAD A", "OrCAD B", "OrCAD C", "OrCAD D", "OrCAD E"});
  // Adding items to an empty combo box selects the first, so the choice and the edit text are
  // cleared until settings arrive.
  SizeComboBox->setCurrentIndex(-1);
  SizeComboBox->setEditText({});
  // Radio buttons exclude each other within one parent, so this pair and the colour pair are
  // independent only because they sit in different group boxes.
  PortraitRadioButton = Named(new QRadioButton("Por&trait", PaperGroup), "PortraitRadioButton");
  LandscapeRadioButton = Named(new QRadioButton("&Landscape", PaperGroup), "LandscapeRadioButton");
  PortraitRadioButton->setChecked(true);
  auto* paper = new QGridLayout(PaperGroup);
  paper->addWidget(new QLabel("Size", PaperGroup), 0, 0);
  paper->addWidget(SizeComboBox, 0, 1);
  paper->addWidget(PortraitRadioButton, 1, 0);
  paper->addWidget(LandscapeRadioButton, 1, 1);

  ScalingGroup = Named(new QGroupBox("Scaling", this), "ScalingGroup");
  ScaleModeComboBox = Named(new QComboBox(ScalingGroup), "ScaleModeComboBox");
  // The items come from the same constants as the settings' default mode, which SetPrintParameter
  // matches by text.
  ScaleModeComboBox->addItem(QString::fromLatin1(output::kFitDocumentOnPage.data(),
                                                 static_cast<qsizetype>(output::kFitDocumentOnPage.size())));
  ScaleModeComboBox->addItem(
      QString::fromLatin1(output::kScaledPrint.data(), static_cast<qsizetype>(output::kScaledPrint.size())));
  ScaleModeComboBox->setCurrentIndex(-1);
  ScaleSpinEdit = SpinEdit(ScalingGroup, "ScaleSpinEdit", 1);
  auto* scaling = new QGridLayout(ScalingGroup);
  scaling->addWidget(new QLabel("Scale Mode", ScalingGroup), 0, 0);
  scaling->addWidget(ScaleModeComboBox, 0, 1);
  scaling->addWidget(new QLabel("&Scale:", ScalingGroup), 1, 0);
  scaling->addWidget(ScaleSpinEdit, 1, 1);

  MarginsGroup = Named(new QGroupBox("Margins", this), "MarginsGroup");
  HorixontalSpinEdit = SpinEdit(MarginsGroup, "HorixontalSpinEdit", 1);
  VerticalSpinEdit = SpinEdit(MarginsGroup, "VerticalSpinEdit", 1);
  HorixontalSpinEdit->setEnabled(false);
  VerticalSpinEdit->setEnabled(false);
  HorixontalCheckBox = Named(new QCheckBox("&Center", MarginsGroup), "HorixontalCheckBox");
  VerticalCheckBox = Named(new QCheckBox("C&enter", MarginsGroup), "VerticalCheckBox");
  HorixontalCheckBox->setChecked(true);
  VerticalCheckBox->setChecked(true);
  auto* margins = new QGridLayout(MarginsGroup);
  margins->addWidget(new QLabel("&Horixontal:", MarginsGroup), 0, 0);
  margins->addWidget(HorixontalSpinEdit, 0, 1);
  margins->addWidget(HorixontalCheckBox, 0, 2);
  margins->addWidget(new QLabel("&Vertical:", MarginsGroup), 1, 0);
  margins->addWidget(VerticalSpinEdit, 1, 1);
  margins->addWidget(VerticalCheckBox, 1, 2);

  ColorGroup = Named(new QGroupBox("Color Set", this), "ColorGroup");
  ColorRadioButton = Named(new QRadioButton("Color", ColorGroup), "ColorRadioButton");
  GrayRadioButton = Named(new QRadioButton("&Gray", ColorGroup), "GrayRadioButton");
  ColorRadioButton->setChecked(true);
  auto* colours = new QHBoxLayout(ColorGroup);
  colours->addWidget(ColorRadioButton);
  colours->addWidget(GrayRadioButton);

  PrintBitBtn = Named(new QPushButton("&Print", this), "PrintBitBtn");
  PreviewBitBtn = Named(new QPushButton("Pr&eview", this), "PreviewBitBtn");
  AdvancedBitBtn = Named(new QPushButton("Advanced...", this), "AdvancedBitBtn");
  PrintSetupBitBtn = Named(new QPushButton("Print Setup...", this), "PrintSetupBitBtn");
  CloseBitBtn = Named(new QPushButton("Close", this), "CloseBitBtn");
  // Push buttons in a QDialog are auto-default, so Enter in a field would otherwise press one of
  // them.
  for (QPushButton* button : {PrintBitBtn, PreviewBitBtn, AdvancedBitBtn, PrintSetupBitBtn, CloseBitBtn})
    button->setAutoDefault(false);

  auto* groups = new QGridLayout;
  groups->addWidget(PaperGroup, 0, 0);
  groups->addWidget(ScalingGroup, 0, 1);
  groups->addWidget(MarginsGroup, 1, 0);
  groups->addWidget(ColorGroup, 1, 1);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {PrintBitBtn, PreviewBitBtn, AdvancedBitBtn, PrintSetupBitBtn, CloseBitBtn})
    buttons->addWidget(button);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(groups, 1);
  layout->addLayout(buttons);

  connect(CloseBitBtn, &QPushButton::clicked, this, [this] { CloseBitBtnClick(); });
  // Shown reads the controls through their pointers, so this has to follow their creation.
  Opened = Shown();
}

// For the editable size box currentText is whatever stands in the edit line, including a name that
// is not in the list.
TCompositePropertiesForm::TShown TCompositePropertiesForm::Shown() const {
  TShown shown;
  shown.PaperName = SizeComboBox->currentText();
  shown.ScaleModeIndex = ScaleModeComboBox->currentIndex();
  shown.Portrait = PortraitRadioButton->isChecked();
  shown.Scale = ScaleSpinEdit->value();
  shown.HorizontalMargin = HorixontalSpinEdit->value();
  shown.VerticalMargin = VerticalSpinEdit->value();
  shown.Color = ColorRadioButton->isChecked();
  return shown;
}

// A null pointer leaves the controls alone and turns ModifyInfo into a no-op.
void TCompositePropertiesForm::SetPrintParameter(TPrintParameter* settings) {
  Settings = settings;
  if (settings == nullptr) return;
  const QString paper = FromSetting(settings->PaperName);
  // An unlisted name makes findText return -1, which selects nothing. The edit text is set
  // afterwards because changing the index also changes it.
  SizeComboBox->setCurrentIndex(SizeComboBox->findText(paper));
  SizeComboBox->setEditText(paper);
  // A mode text of neither item (whatever wrote it) chooses none and stays as it is.
  int mode = -1;
  for (int i = 0; i < ScaleModeComboBox->count(); ++i)
    if (ScaleModeComboBox->itemText(i).compare(FromSetting(settings->ScaleMode), Qt::CaseInsensitive) == 0) mode = i;
  ScaleModeComboBox->setCurrentIndex(mode);
  (settings->Orientation == 0 ? PortraitRadioButton : LandscapeRadioButton)->setChecked(true);
  ScaleSpinEdit->setValue(ClampToSpin(settings->Scale));
  HorixontalSpinEdit->setValue(ClampToSpin(settings->HorizontalMargin));
  VerticalSpinEdit->setValue(ClampToSpin(settings->VerticalMargin));
  (settings->ColorSet == 2 ? GrayRadioButton : ColorRadioButton)->setChecked(true);
  // Taken from the controls after the last of them is set. A scale of 12.5 shows as 10 and is
  // remembered as 10, so the clamping does not count as an edit.
  Opened = Shown();
}

// With a scale of 2.5 shown as 3, leaving the box at 3 keeps 2.5, and choosing 4 stores 4.
void TCompositePropertiesForm::ModifyInfo() {
  if (Settings == nullptr) return;
  const TShown now = Shown();
  if (now.PaperName != Opened.PaperName) Settings->PaperName = ToSetting(now.PaperName);
  // With index -1 no mode is chosen, and writing would replace the stored text with an empty one.
  if (now.ScaleModeIndex != Opened.ScaleModeIndex && now.ScaleModeIndex >= 0)
    Settings->ScaleMode = ToSetting(ScaleModeComboBox->currentText());
  if (now.Portrait != Opened.Portrait) Settings->Orientation = now.Portrait ? 0 : 1;
  if (now.Scale != Opened.Scale) Settings->Scale = now.Scale;
  if (now.HorizontalMargin != Opened.HorizontalMargin) Settings->HorizontalMargin = now.HorizontalMargin;
  if (now.VerticalMargin != Opened.VerticalMargin) Settings->VerticalMargin = now.VerticalMargin;
  if (now.Color != Opened.Color) Settings->ColorSet = now.Color ? 1 : 2;
}

void TCompositePropertiesForm::CloseBitBtnClick() {
  ModifyInfo();
  accept();
}

void TCompositePropertiesForm::ESC1Click() { reject(); }

// QDialog's own handling of Esc rejects, which would drop the edits; plain Esc is therefore caught
// before the base class sees it.
void TCompositePropertiesForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // A control that had the focus passed the key on: nothing happens then.
    QWidget* focus = focusWidget();
    if (focus == nullptr || focus == this) CloseBitBtnClick();
    // Accepted even when nothing is done, so the key does not travel on to a parent widget.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace schematic
