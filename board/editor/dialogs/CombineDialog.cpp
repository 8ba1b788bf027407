/*
 * Shows an array setup in two groups of text boxes and writes the typed values back into the
 * caller's structure. InitInfo has to run before the dialog is shown, since it binds the setup,
 * the mouse flag and the display unit that the later steps share. On OK, ModifyInfo passes each
 * box through ReadCount or ReadIncrement, which leave the old value in place when the text is
 * unusable. The check box for another board bypasses this path and writes into the setup on each
 * click.
 */
#include "board/editor/dialogs/CombineDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/document/ArraySetup.h"
#include "outside/Wordane/Wordane.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Builds one titled group with a count row above an increment row. The two boxes are handed back
// through the reference parameters, which the constructor points at the dialog's own fields. The
// labels start without a parent and get the group as theirs when its grid takes them in.
QGroupBox* Group(QWidget* parent, const char* name, const char* caption, const char* countLabel,
                 const char* countName, const char* countCaption, QLineEdit*& count, const char* incLabel,
                 const char* incName, const char* incCaption, QLineEdit*& increment) {
  auto* group = Named(new QGroupBox(QString::fromLatin1(caption), parent), name);
  auto* grid = new QGridLayout(group);
  count = Named(new QLineEdit(group), countName);
  increment = Named(new QLineEdit(group), incName);
  grid->addWidget(Named(new QLabel(QString::fromLatin1(countCaption)), countLabel), 0, 0);
  grid->addWidget(count, 0, 1);
  grid->addWidget(Named(new QLabel(QString::fromLatin1(incCaption)), incLabel), 1, 0);
  grid->addWidget(increment, 1, 1);
  return group;
}

// The count typed in a box when the string library reads it as a whole number.
void ReadCount(const QLineEdit* box, std::int32_t& count) {
  const std::string text = S(box->text());
  if (IsLegitimationIntNumber(text.c_str()) != 1) return;
  bool ok = false;
  // The second test is for range: a text of digits such as 3000000000 does not fit an int, so
  // toInt clears ok and the old count stays.
  const int value = box->text().trimmed().toInt(&ok);
  if (ok) count = value;
}

// The increment typed in a box, reduced to its number by the string library; a
// text that holds no number keeps the increment.
void ReadIncrement(const QLineEdit* box, std::int32_t scale, std::int32_t& increment) {
  double number = 0;
  if (!ReduceTypedNumber(box->text(), number)) return;
  // The typed number is in display units and the scale turns it into stored units: at a scale of
  // 1000, 2.5 becomes 2500. The product is kept as a double, so it can't overflow before the range
  // test; 3000000 would give 3000000000, above the limit of 2147483647, and the increment stays as
  // it was.
  const double value = std::round(number * scale);
  if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
    increment = static_cast<std::int32_t>(value);
}

}  // namespace

TCombineDialog::TCombineDialog(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("CombineDialog"));
  setWindowTitle(QStringLiteral("Setup Combine Board"));
  auto* layout = new QVBoxLayout(this);
  HorizontalGroupBox = Group(this, "HorizontalGroupBox", "Horizontal  Variables", "Label1", "HorizontalCountEdit",
                             "Horizontal Items Count:", HorizontalCountEdit, "Label3", "HorizontalIncEdit",
                             "Horizontal  Increment", HorizontalIncEdit);
  VerticalGroupBox = Group(this, "VerticalGroupBox", "Vertical  Variables", "Label2", "VerticalCountEdit",
                           "Vertical Items Count", VerticalCountEdit, "Label4", "VerticalIncEdit",
                           "Vertical  Increment", VerticalIncEdit);
  layout->addWidget(HorizontalGroupBox);
  layout->addWidget(VerticalGroupBox);
  GaponMouse = Named(new QCheckBox(QStringLiteral("Confirm Increment on Mouse"), this), "GaponMouse");
  OtherPCBEn = Named(new QCheckBox(QStringLiteral("Combine to Other PCB File"), this), "OtherPCBEn");
  layout->addWidget(GaponMouse);
  layout->addWidget(OtherPCBEn);
  // This call has to come before the lines below, which use the two button pointers it fills in.
  AddOkCancelRow(*this, layout, Okbtn, "Okbtn", "OK", Cancelbtn, "Cancelbtn");
  Cancelbtn->setText(QStringLiteral("Canel"));
  connect(Okbtn, &QPushButton::clicked, this, [this] { OkbtnClick(); });
  // Closes without ModifyInfo, so typed counts and increments are dropped.
  connect(Cancelbtn, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(GaponMouse, &QCheckBox::clicked, this, [this] { GaponMouseClick(); });
  connect(OtherPCBEn, &QCheckBox::clicked, this, [this] { OtherPCBEnClick(); });
  InstallDialogKeys(*this, "pasteArrayESC", "pasteArrayOkEnter", [this] { OkbtnClick(); });
  Okbtn->setFocus();
}

void TCombineDialog::InitInfo(TArraySetup* setup, std::uint8_t* confirmOnMouse, std::int32_t unitScale,
                              std::string_view language) {
  // The names repeat those given to the widgets in the constructor, so a rename has to be made in
  // both places. The two check boxes are not in the table; their Chinese texts are set below, and
  // other languages leave their captions alone.
  static constexpr TCaptionTarget kTargets[] = {
      {1091, ""},       {1092, "HorizontalGroupBox"}, {1093, "Label1"}, {1094, "Label3"},
      {1095, "VerticalGroupBox"}, {1096, "Label2"},   {1097, "Label4"}, {kOkCaptionId, "Okbtn"},
      {kCancelCaptionId, "Cancelbtn"}};
  ApplyDialogCaptions(*this, language, kTargets);
  if (platform::SameText(language, "SimpleChinese")) {
    GaponMouse->setText(QString::fromUtf8("用鼠标确认水平和垂直方向的间距"));
    OtherPCBEn->setText(QString::fromUtf8("拼到其它电路板上"));
  } else if (platform::SameText(language, "TraditionalChinese")) {
    GaponMouse->setText(QString::fromUtf8("用鼠標確認水平和垂直方向的間距"));
    OtherPCBEn->setText(QString::fromUtf8("拼到其它電路板上"));
  }
  // Only the pointers are kept, so both targets must outlive the dialog's use of them.
  setup_ = setup;
  confirmOnMouse_ = confirmOnMouse;
  unit_ = UnitOfScale(unitScale);
  // setChecked does not emit clicked, so neither click handler runs here and CombineOtherBoard
  // keeps the caller's value until the user clicks.
  GaponMouse->setChecked(false);
  OtherPCBEn->setChecked(false);
  if (setup_ == nullptr) return;
  HorizontalIncEdit->setText(LengthQ(setup_->HorizontalIncrement, unit_));
  VerticalIncEdit->setText(LengthQ(setup_->VerticalIncrement, unit_));
  HorizontalCountEdit->setText(QString::number(setup_->HorizontalCount));
  VerticalCountEdit->setText(QString::number(setup_->VerticalCount));
}

// Without a setup nothing is written, not even the mouse flag.
void TCombineDialog::ModifyInfo() {
  if (setup_ == nullptr) return;
  if (GaponMouse->isChecked()) {
    // The flag is only raised here; with the box unchecked it stays as the caller had it.
    if (confirmOnMouse_ != nullptr) *confirmOnMouse_ = 1;
    // Distances to be shown with the mouse are stored as 0, whatever the boxes hold.
    setup_->HorizontalIncrement = 0;
    setup_->VerticalIncrement = 0;
  } else {
    // The factor belongs to the unit in which InitInfo displayed the lengths, so both directions
    // of the conversion agree.
    ReadIncrement(HorizontalIncEdit, unit_.Factor, setup_->HorizontalIncrement);
    ReadIncrement(VerticalIncEdit, unit_.Factor, setup_->VerticalIncrement);
  }
  ReadCount(HorizontalCountEdit, setup_->HorizontalCount);
  ReadCount(VerticalCountEdit, setup_->VerticalCount);
}

// clicked arrives after the box has changed, so isChecked already gives the new state.
void TCombineDialog::GaponMouseClick() {
  const bool enabled = !GaponMouse->isChecked();
  HorizontalIncEdit->setEnabled(enabled);
  VerticalIncEdit->setEnabled(enabled);
}

void TCombineDialog::OtherPCBEnClick() {
  const bool combine = OtherPCBEn->isChecked();
  if (combine) {
    HorizontalIncEdit->setEnabled(true);
    // Unchecking locks the distance boxes again only while the mouse box is checked.
    VerticalIncEdit->setEnabled(true);
  } else if (GaponMouse->isChecked()) {
    HorizontalIncEdit->setEnabled(false);
    VerticalIncEdit->setEnabled(false);
  }
  if (setup_ != nullptr) setup_->CombineOtherBoard = combine ? 1 : 0;
}

void TCombineDialog::OkbtnClick() {
  // The values are written before done, so they are in place when its signals reach the caller.
  // Unusable text does not keep the dialog open.
  ModifyInfo();
  done(QDialog::Accepted);
}

}  // namespace board
