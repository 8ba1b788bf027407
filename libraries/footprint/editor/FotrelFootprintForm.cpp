/*
 * Lets the user edit one footprint's three values through line edits. Setup fills the edits and
 * keeps the pointer without owning it, so the footprint must live until the form's last Store.
 * Store reads the edits back and reports whether the height could be taken. The Ok button and the
 * Enter key reach it through separate handlers, and only the Enter one heeds the answer.
 */
#include "libraries/footprint/editor/FotrelFootprintForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/footprints/Footprint.h"
#include "platform/MessageBox.h"

namespace fotrel {

using board::Named;

TFotrelComponentForm::TFotrelComponentForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FotrelComponentForm"));
  setWindowTitle(QStringLiteral("PCB Library Component"));
  auto* root = new QVBoxLayout(this);
  ParametersGroupBox =
      Named(new QGroupBox(QStringLiteral("Library Component Parameters")), "ParametersGroupBox");
  auto* grid = new QGridLayout(ParametersGroupBox);
  // The control names given here are repeated in Setup's caption table, so a rename has to be made
  // in both places.
  NameEdit = board::AddGridRow(grid, 0, "NameLabel", "Name", "NameEdit");
  HeightEdit = board::AddGridRow(grid, 1, "HeightLabel", "Height", "HeightEdit");
  DescriptionEdit = board::AddGridRow(grid, 2, "DescriptionLabel", "Description", "DescriptionEdit");
  root->addWidget(ParametersGroupBox);
  board::AddOkCancelRow(*this, root, OkButton, "OkButton", "Ok", CancelButton, "CancelButton");
  connect(OkButton, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  board::InstallDialogKeys(*this, "ESC", "OkEnter", [this] { OkEnterClick(); });
}

void TFotrelComponentForm::Setup(board::TFootprint* footprint, std::string_view languageName) {
  static constexpr board::TCaptionTarget kCaptions[] = {
      {1801, ""},
      {1802, "ParametersGroupBox"},
      {1803, "NameLabel"},
      {1804, "HeightLabel"},
      {1805, "DescriptionLabel"},
      {board::kOkCaptionId, "OkButton"},
      {board::kCancelCaptionId, "CancelButton"},
  };
  board::ApplyDialogCaptions(*this, languageName, kCaptions);
  // Kept before the null test, so Setup(nullptr) also drops an earlier footprint; Store then
  // returns true without writing, and both ways of confirming still close the form.
  Footprint = footprint;
  if (footprint == nullptr) return;
  NameEdit->setText(board::Q(footprint->GetName()));
  HeightEdit->setText(QString::number(footprint->GetHeight()));
  DescriptionEdit->setText(board::Q(footprint->GetDescription()));
}

std::string TFotrelComponentForm::NotIntegerText(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value";
}

bool TFotrelComponentForm::Store() {
  if (Footprint == nullptr) return true;
  Footprint->SetName(board::S(NameEdit->text()));
  bool ok = false;
  // Base 10 after trimming: " 120 " gives 120 and "010" gives 10, while "12.5", "0x10", an empty
  // field and a number beyond the int range all clear ok.
  const int height = HeightEdit->text().trimmed().toInt(&ok, 10);
  if (!ok) {
    platform::ShowMessageBox(NotIntegerText(board::S(HeightEdit->text())), "Error", platform::MsgIcon::Error);
    return false;
  }
  Footprint->SetHeight(height);
  Footprint->SetDescription(board::S(DescriptionEdit->text()));
  return true;
}

// The button carries the confirming result itself: it closes whatever Store says.
void TFotrelComponentForm::OkClick() {
  Store();
  done(QDialog::Accepted);
}

void TFotrelComponentForm::OkEnterClick() {
  if (Store()) done(QDialog::Accepted);
}

}  // namespace fotrel
