/*
 * Builds the language chooser and decides what its OK means. The constructor makes the controls
 * and connects them; Init must then hand over the caller's string and the names before the dialog
 * is run. OkButtonClick writes through that kept pointer, and the caller learns of a change by the
 * Accepted result.
 */
#include "board/editor/shell/LanguageDialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"

namespace board {

namespace {

constexpr std::uint32_t kLanguageCaptionId = 1821;

}  // namespace

TLanguageDialog::TLanguageDialog(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("LanguageDialog"));
  setWindowTitle(QStringLiteral("LanguageDialog"));
  auto* layout = new QVBoxLayout(this);
  LanguageComboBox = new QComboBox(this);
  LanguageComboBox->setObjectName(QStringLiteral("LanguageComboBox"));
  LanguageComboBox->setMinimumWidth(240);
  layout->addWidget(LanguageComboBox);
  AddOkCancelRow(*this, layout, OkButton, "OkButton", "OK", CancelButton, "CancelButton");
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  // The handler looks at the focus, so that confirming by key while Cancel is focused rejects the
  // dialog.
  InstallDialogKeys(*this, "LanguageESC", "OkEnter", [this] {
    if (CancelButton->hasFocus())
      done(QDialog::Rejected);
    else
      OkButtonClick();
  });
}

void TLanguageDialog::Init(std::string* language, const QStringList& names) {
  Language = language;
  static const TCaptionTarget kCaptions[] = {
      {kLanguageCaptionId, ""}, {kOkCaptionId, "OkButton"}, {kCancelCaptionId, "CancelButton"}};
  ApplyDialogCaptions(*this, language != nullptr ? *language : std::string(), kCaptions);
  LanguageComboBox->clear();
  // The prompt takes row 0, so the languages start at row 1; OkButtonClick relies on this to
  // reject an untouched list.
  LanguageComboBox->addItem(QString::fromLatin1(kPrompt));
  LanguageComboBox->addItems(names);
  LanguageComboBox->setCurrentIndex(0);
}

void TLanguageDialog::OkButtonClick() {
  const int row = LanguageComboBox->currentIndex();
  const std::string chosen = LanguageComboBox->currentText().toStdString();
  if (row <= 0 || Language == nullptr || chosen == *Language) {
    done(QDialog::Rejected);
    return;
  }
  *Language = chosen;
  done(QDialog::Accepted);
}

}  // namespace board
