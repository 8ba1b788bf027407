/*
 * Builds a fixed-size form with three text fields and a scope list, and hands out what was
 * entered. The constructor creates the controls with English texts, SetCaptions swaps those for
 * the language's captions and picks a scope, and the getters read the controls at the moment they
 * are called. No field is required, so callers must expect empty texts and scope -1 after Save.
 */
#include "schematic/editor/dialogs/SchPDFDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cstdint>

#include "schematic/editor/dialogs/DialogFrame.h"
#include "schematic/editor/shell/DialogCaptions.h"

namespace schematic {

TTSchPDFDlg::TTSchPDFDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("TSchPDFDlg");
  setWindowTitle("PDFPrint");
  auto* bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(bevel);
  lblTitleLabel = NewLabel(bevel, "lblTitleLabel", "Title:");
  edtTitle = NewEdit(bevel, "edtTitle");
  lblEditorLabel = NewLabel(bevel, "lblEditorLabel", "Author:");
  edtAuthor = NewEdit(bevel, "edtAuthor");
  lblKeyWordLabel = NewLabel(bevel, "lblKeyWordLabel", "KeyWord:");
  edtKeyWordEdit = NewEdit(bevel, "edtKeyWordEdit");
  lblScopeLabel = NewLabel(bevel, "lblScopeLabel", "PrintScope:");
  ScopeCom = NewList(bevel, "ScopeCom");
  ScopeCom->addItems({"Current Sheet", "Current Project", "All Open Sheet"});
  // Adding items to an empty list selects the first one, so the choice is cleared afterwards;
  // GetScope answers -1 until SetCaptions or the user picks a row.
  ScopeCom->setCurrentIndex(-1);
  int row = 0;
  for (auto [label, control] : std::array<std::pair<QWidget*, QWidget*>, 4>{
           {{lblTitleLabel, edtTitle}, {lblEditorLabel, edtAuthor}, {lblKeyWordLabel, edtKeyWordEdit},
            {lblScopeLabel, ScopeCom}}}) {
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row++, 1);
  }
  OKBtn = NewButton(this, "OKBtn", "Save");
  CancelBtn = NewButton(this, "CancelBtn", "Cancel");
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* column = new QVBoxLayout(this);
  column->addWidget(bevel);
  column->addLayout(buttons);
  setFixedSize(sizeHint());
}

void TTSchPDFDlg::SetCaptions(std::string_view language) {
  QWidget* targets[] = {nullptr,       OKBtn,          CancelBtn, lblTitleLabel, lblEditorLabel,
                        lblScopeLabel, lblKeyWordLabel, nullptr,   nullptr,       nullptr};
  // Runs parallel to targets: position 0 is the window title, 1 to 6 are controls, and 7 to 9 are
  // the three scope rows, which have no widget of their own.
  static constexpr std::uint32_t kIds[] = {2030, 6, 232, 2031, 2032, 2034, 2033, 1277, 1278, 1279};
  const platform::CaptionLoad load =
      ApplyDialogCaptions(language, kIds, [&](std::size_t index, const std::string& caption) {
        const QString text = QString::fromStdString(caption);
        // Has to come before the null test, because positions 7 to 9 are null in targets too and
        // would land in the window title. Caption 1278 arrives at index 8 and renames row 1.
        if (index >= 7) {
          ScopeCom->setItemText(static_cast<int>(index - 7), text);
        } else if (targets[index] == nullptr) {
          setWindowTitle(text);
        } else if (auto* label = qobject_cast<QLabel*>(targets[index])) {
          label->setText(text);
        } else if (auto* button = qobject_cast<QPushButton*>(targets[index])) {
          button->setText(text);
        }
      });
  if (load == platform::CaptionLoad::Loaded) ScopeCom->setCurrentIndex(0);
}

std::string TTSchPDFDlg::GetTitle() const { return S(edtTitle->text()); }
std::string TTSchPDFDlg::GetAuthor() const { return S(edtAuthor->text()); }
std::string TTSchPDFDlg::GetKeywords() const { return S(edtKeyWordEdit->text()); }
int TTSchPDFDlg::GetScope() const { return ScopeCom->currentIndex(); }

}  // namespace schematic
