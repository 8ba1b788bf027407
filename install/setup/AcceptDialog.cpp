/*
 * Shows the read-me in the chosen language and holds Next back until the box is ticked. The
 * constructor builds the widgets without captions; SetLanguage fills those in and loads the file
 * through LoadReadMe, which settles the encoding with IsUtf8. The tick alone drives Next, so the
 * result of the load has no say in it.
 */
#include "install/setup/AcceptDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <fstream>
#include <iterator>

#include "platform/CodePage936.h"
#include "platform/ProgramFolder.h"

namespace setup {

namespace {

// One bad sequence makes the whole text fail, while empty input passes.
bool IsUtf8(const std::string& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  while (left > 0) {
    const std::size_t length = platform::Utf8SequenceLength(p, left);
    // Without this exit a zero length would leave p and left unchanged and the loop would never
    // end.
    if (length == 0) return false;
    p += length;
    left -= length;
  }
  return true;
}

}  // namespace

TAcceptProtelFrm::TAcceptProtelFrm(QWidget* parent) : TSetupPage(parent) {
  setObjectName("TAcceptProtelFrm");
  ReadMeLabel = new QLabel(this);
  ReadMeLabel->setObjectName("ReadMeLabel");
  Body->addWidget(ReadMeLabel);
  ReadMeMemo = new QTextEdit(this);
  ReadMeMemo->setObjectName("ReadMeMemo");
  ReadMeMemo->setReadOnly(true);
  ReadMeMemo->setAcceptRichText(false);
  Body->addWidget(ReadMeMemo, 1);
  AcceptCheckBox = new QCheckBox(this);
  AcceptCheckBox->setObjectName("AcceptCheckBox");
  Body->addWidget(AcceptCheckBox);
  connect(AcceptCheckBox, &QCheckBox::toggled, this, [this] { AcceptCheckBoxClick(); });
  // The box starts unticked and toggled fires only on a change, so the first state has to be set
  // by hand.
  NextButton->setEnabled(false);
  // The keyboard starts on the accept box: Space ticks it, Return goes on.
  AcceptCheckBox->setFocus();
}

const char* TAcceptProtelFrm::ReadMeFileName(const std::string& language) {
  return language == kChinese ? "ChineseAccept.txt" : "EnglishAccept.txt";
}

bool TAcceptProtelFrm::LoadReadMe(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return false;
  // The caller's text is written only here, so a failed read leaves it as it was.
  text = IsUtf8(bytes) ? std::move(bytes) : platform::Cp936ToUtf8(bytes);
  return true;
}

void TAcceptProtelFrm::SetLanguage(const std::string& language) {
  TSetupPage::SetLanguage(language);
  ReadMeLabel->setText(QString::fromUtf8(Texts().ReadMe));
  AcceptCheckBox->setText(QString::fromUtf8(Texts().Accept));
  // A missing read-me leaves the box empty; the accept box still enables Next.
  const std::optional<std::string> path = platform::ResolvePath(ReadMeFileName(Language()));
  std::string text;
  // Clearing first keeps the former language's read-me from staying when the new one cannot be
  // loaded.
  ReadMeMemo->clear();
  if (path && LoadReadMe(*path, text)) ReadMeMemo->setPlainText(QString::fromStdString(text));
}

void TAcceptProtelFrm::AcceptCheckBoxClick() { NextButton->setEnabled(AcceptCheckBox->isChecked()); }

}  // namespace setup
