/*
 * Lets the user pick a language from a list and writes the choice back through a pointer to the
 * caller's string. Setup has to run before the dialog is shown, as it stores that pointer, sets
 * the captions and fills the list. The dialog is accepted only when the string was changed, so the
 * caller can act on the result alone.
 */
#include "schematic/editor/shell/LanguageDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "schematic/editor/shell/DialogCaptions.h"

namespace schematic {

namespace {

constexpr std::uint32_t kLanguageDialogCaptionId = 931;

}  // namespace

TLanguageDialog::TLanguageDialog(QWidget* owner) : QDialog(owner) {
  setObjectName("LanguageDialog");
  setWindowTitle("Language");
  auto* layout = new QVBoxLayout(this);
  LanguageBox = new QComboBox(this);
  LanguageBox->setObjectName("LanguageBox");
  LanguageBox->setMinimumWidth(240);
  layout->addWidget(LanguageBox);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  OkButton = new QPushButton("OK", this);
  OkButton->setObjectName("OkButton");
  OkButton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  row->addWidget(OkButton);
  row->addWidget(CancelButton);
  layout->addLayout(row);
  // Enter presses the default button, or the button that has the focus; Esc
  // rejects: QDialog's own keys give both.
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void TLanguageDialog::Setup(std::string* language, const QStringList& names) {
  Language = language;
  // The order matters: the callback below tells the captions apart by their position here, 0 for
  // the title, 1 for OK and 2 for Cancel.
  static constexpr std::array<std::uint32_t, 3> kIds = {kLanguageDialogCaptionId, kOkCaptionId, kCancelCaptionId};
  ApplyDialogCaptions(language != nullptr ? *language : std::string(), kIds,
                      [this](std::size_t index, const std::string& caption) {
                        const QString text = QString::fromStdString(caption);
                        if (index == 0) setWindowTitle(text);
                        else if (index == 1) OkButton->setText(text);
                        else CancelButton->setText(text);
                      });
  // Emptied first, so that a repeated Setup does not list the languages twice.
  LanguageBox->clear();
  LanguageBox->addItem(QString::fromLatin1(kPrompt));
  LanguageBox->addItems(names);
  // Starting on the prompt means that OK without a choice changes nothing.
  LanguageBox->setCurrentIndex(0);
}

void TLanguageDialog::OkButtonClick() {
  const int row = LanguageBox->currentIndex();
  const std::string chosen = LanguageBox->currentText().toStdString();
  // Row 0 is the prompt and -1 means no row. The comparison is exact: with "English" in use,
  // choosing "English" closes the dialog as Cancel would.
  if (row <= 0 || Language == nullptr || chosen == *Language) {
    reject();
    return;
  }
  *Language = chosen;
  accept();
}

}  // namespace schematic
