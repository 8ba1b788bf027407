/*
 * Builds three modal dialogs in code and carries their values between the caller's data and the
 * boxes. InitDialog takes in pointers or references to the caller's objects and keeps their
 * addresses, so it has to run before the dialog is shown and those objects must outlive it. The
 * caller's objects are changed in the OK handlers; Cancel just ends with Rejected. The object
 * names given in the constructors are part of the contract, because the caption tables in
 * InitDialog refer to controls by these names.
 */
#include "board/editor/dialogs/SmallDialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/model/shapes/BasePCBText.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace board {

namespace {

constexpr std::int32_t kSizeStep = 100000;  // one shown size step: 10 mil

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit would
// then click one. Turning that off means these buttons answer to a click and not to a stray Enter
// in a box.
QPushButton* SmallButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// The stretch comes first, which pushes both buttons to the right edge. The row has no parent
// until the caller's addLayout takes it over.
QHBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

// Height in whole size steps for the size box. The value is rounded, not cut off: 1260000 / 100000
// = 12.6 shows as 13. In the default rounding mode a half goes to the even neighbour, so 250000
// shows as 2 and 350000 as 4.
std::int32_t ShownSize(std::int32_t height) {
  return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(height) / kSizeStep));
}

struct TFontNamePair {
  const char* Stored;
  const char* Shown;
  const char* WrittenBack;
};
// Three columns are needed because the way back is not the plain reverse of the way there:
// "Default" has to become "Times New Roman" again, while the other two shown names are written
// back as shown.
constexpr TFontNamePair kFontNames[] = {
    {"Times New Roman", "Default", "Times New Roman"},
    {"MS Sans Serif", "Sans Serif", "Sans Serif"},
    {"Ms Serif", "Serif", "Serif"},
};

}  // namespace

// A name that is not in the table is shown unchanged, so a new font needs a table row just when
// its shown name should differ.
std::string FontDisplayName(std::string_view fontName) {
  for (const TFontNamePair& pair : kFontNames) {
    if (platform::SameText(fontName, pair.Stored)) return pair.Shown;
  }
  return std::string(fontName);
}

// Searches the Shown column, the counterpart of FontDisplayName. "Default" gives "Times New
// Roman"; a name not found there, such as "Arial", comes back as it is.
std::string FontStoredName(std::string_view displayName) {
  for (const TFontNamePair& pair : kFontNames) {
    if (platform::SameText(displayName, pair.Shown)) return pair.WrittenBack;
  }
  return std::string(displayName);
}

// Builds the form with the toolkit's chooser preset in ChooseFont, which a caller may replace
// afterwards. The name box is disabled, so the user changes the name through FontButtonClick,
// while the size can also be typed.
TExtendFontFrm::TExtendFontFrm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("ExtendFontFrm"));
  setWindowTitle(QStringLiteral("ExtendFontFrm"));
  ChooseFont = [this](platform::CanvasFont& font) { return ChooseFontWithDialog(this, font); };
  auto* layout = new QVBoxLayout(this);
  FontKindGroupBox = new QGroupBox(this);
  FontKindGroupBox->setObjectName(QStringLiteral("FontKindGroupBox"));
  auto* grid = new QGridLayout(FontKindGroupBox);
  FontLabel = new QLabel(QStringLiteral("Name:"), FontKindGroupBox);
  FontLabel->setObjectName(QStringLiteral("FontLabel"));
  NameEdit = new QLineEdit(FontKindGroupBox);
  NameEdit->setObjectName(QStringLiteral("NameEdit"));
  NameEdit->setEnabled(false);
  FontSizeLabel = new QLabel(QStringLiteral("Size"), FontKindGroupBox);
  FontSizeLabel->setObjectName(QStringLiteral("FontSizeLabel"));
  SizeEdit = new QLineEdit(FontKindGroupBox);
  SizeEdit->setObjectName(QStringLiteral("SizeEdit"));
  FontTypeLabel = new QLabel(QStringLiteral("Font Type:"), FontKindGroupBox);
  FontTypeLabel->setObjectName(QStringLiteral("FontTypeLabel"));
  FontButton = SmallButton(FontKindGroupBox, "FontButton", "Change...");
  grid->addWidget(FontTypeLabel, 0, 0);
  grid->addWidget(FontButton, 0, 1);
  grid->addWidget(FontLabel, 1, 0);
  grid->addWidget(NameEdit, 1, 1);
  grid->addWidget(FontSizeLabel, 2, 0);
  grid->addWidget(SizeEdit, 2, 1);
  layout->addWidget(FontKindGroupBox);
  OkButton = SmallButton(this, "OkButton", "Ok");
  CancelButton = SmallButton(this, "CancelButton", "Cancel");
  layout->addLayout(ButtonRow(OkButton, CancelButton));
  connect(FontButton, &QPushButton::clicked, this, [this] { FontButtonClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// The captions are set before the check for a missing text, so a dialog without one is still
// translated. The text is kept by pointer and is not changed until OkButtonClick.
void TExtendFontFrm::InitDialog(TBasePCBText* text, std::string_view languageName) {
  static constexpr TCaptionTarget kTargets[] = {{1382, ""},
                                                {1383, "FontLabel"},
                                                {1384, "FontSizeLabel"},
                                                {kOkCaptionId, "OkButton"},
                                                {kCancelCaptionId, "CancelButton"}};
  ApplyDialogCaptions(*this, languageName, kTargets);
  Text = text;
  if (Text == nullptr) return;
  // The chooser starts from the text's font, so OK without "Change..." keeps
  // the text's style.
  DialogFont = Text->GetFont();
  NameEdit->setText(Q(FontDisplayName(Text->GetFont().Name)));
  SizeEdit->setText(QString::number(ShownSize(Text->GetHeight())));
}

// Opens the chooser on a copy, so a cancelled choice leaves DialogFont and the boxes alone. Style,
// size and name are preset from the text at each opening, not from an earlier choice that OK has
// not yet written; the font's remaining properties come from DialogFont.
void TExtendFontFrm::FontButtonClick() {
  if (Text == nullptr || !ChooseFont) return;
  platform::CanvasFont font = DialogFont;
  font.Style = Text->GetFont().Style;
  font.SetSize(ShownSize(Text->GetHeight()));
  font.Name = Text->GetFont().Name;
  if (!ChooseFont(font)) return;
  DialogFont = font;
  NameEdit->setText(Q(FontDisplayName(font.Name)));
  // The chooser's size is taken as a count of size steps: 12 in the box becomes a height of 12 *
  // 100000 = 1200000 on OK.
  SizeEdit->setText(QString::number(font.Size()));
}

// Writes size, name and style into the text and accepts. A size that is not a whole number leaves
// the height as it was, and the dialog still closes.
void TExtendFontFrm::OkButtonClick() {
  if (Text != nullptr) {
    if (IsWholeText(SizeEdit->text())) {
      // The product is formed in 64 bits so that the range check can see a height too large for
      // the text. Size 21474 gives 2147400000 and fits; 21475 gives 2147500000, which is above
      // INT32_MAX, so the old height stays.
      const std::int64_t height = static_cast<std::int64_t>(SizeEdit->text().trimmed().toLongLong()) * kSizeStep;
      if (height >= INT32_MIN && height <= INT32_MAX) Text->SetHeight(static_cast<std::int32_t>(height));
    }
    // Starts from the text's own font and replaces name and style, so what else the chooser
    // changed in the font is not carried over. The size travels through SetHeight instead.
    platform::CanvasFont font = Text->GetFont();
    font.Name = FontStoredName(S(NameEdit->text()));
    font.Style = DialogFont.Style;
    Text->SetFont(font);
  }
  done(QDialog::Accepted);
}

TDesignatorDlg::TDesignatorDlg(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("DesignatorDlg"));
  setWindowTitle(QStringLiteral("Designator"));
  setWindowFlag(Qt::WindowSystemMenuHint, false);
  auto* layout = new QVBoxLayout(this);
  DesignatorGroupBox = new QGroupBox(this);
  DesignatorGroupBox->setObjectName(QStringLiteral("DesignatorGroupBox"));
  auto* inner = new QVBoxLayout(DesignatorGroupBox);
  DesignatorEdit = new QLineEdit(DesignatorGroupBox);
  DesignatorEdit->setObjectName(QStringLiteral("DesignatorEdit"));
  inner->addWidget(DesignatorEdit);
  layout->addWidget(DesignatorGroupBox);
  OkButton = SmallButton(this, "OkButton", "Ok");
  CancelButton = SmallButton(this, "CancelButton", "Cancel");
  layout->addLayout(ButtonRow(OkButton, CancelButton));
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// Keeps the addresses of the string and the list without copying them. The string is both the
// preset of the box and the place where OK puts the result.
void TDesignatorDlg::InitDialog(std::string& designator, const std::vector<std::string>* taken) {
  Designator = &designator;
  Taken = taken;
  DesignatorEdit->setText(Q(designator));
}

// Both refusals return without calling done, so the dialog stays open with the typed text for
// another try. The caller's string is written after the checks have passed.
void TDesignatorDlg::OkButtonClick() {
  const std::string text = S(DesignatorEdit->text());
  if (text.empty()) {
    platform::ShowMessage("Component Designator is Null");
    return;
  }
  if (Taken != nullptr) {
    // The comparison makes no exception for the designator being edited. If the list holds the
    // component's present name, OK without a change is refused, so the caller decides whether to
    // leave it out.
    for (const std::string& held : *Taken) {
      if (platform::SameText(held, text)) {
        platform::ShowMessage("Find Same Component Designator");
        return;
      }
    }
  }
  if (Designator != nullptr) *Designator = text;
  done(QDialog::Accepted);
}

TFrmAlign::TFrmAlign(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FrmAlign"));
  setWindowTitle(QStringLiteral("Align Objects"));
  auto* layout = new QVBoxLayout(this);
  TabbedNotebook1 = new QTabWidget(this);
  TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("OptionsPage"));
  TabbedNotebook1->addTab(page, QStringLiteral("Options"));
  auto* pageLayout = new QHBoxLayout(page);
  // Makes one box of radio buttons whose ids are their positions, starting at 0. Those ids are
  // what OKButtonClick hands out, so changing the order of the items changes the meaning of the
  // result.
  const auto radioGroup = [page, pageLayout](const char* name, const char* caption,
                                             std::initializer_list<const char*> items, QButtonGroup*& group) {
    auto* box = new QGroupBox(QString::fromLatin1(caption), page);
    box->setObjectName(QString::fromLatin1(name));
    auto* boxLayout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    int index = 0;
    for (const char* item : items) {
      auto* radio = new QRadioButton(QString::fromLatin1(item), box);
      radio->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item%1").arg(index));
      group->addButton(radio, index++);
      boxLayout->addWidget(radio);
    }
    // With the first item checked from the start, checkedId gives 0 instead of -1 when the user
    // picks nothing. The item list must therefore not be empty.
    group->button(0)->setChecked(true);
    pageLayout->addWidget(box);
    return box;
  };
  HorizontalAlignmentRadioGroup = radioGroup("HorizontalAlignmentRadioGroup", "Horizontal Alignment",
                                             {"No Change", "Left", "Centre", "Right"}, Horizontal);
  VerticalAlignmentRadioGroup = radioGroup("VerticalAlignmentRadioGroup", "Vertical Alignment",
                                           {"No Change", "Top", "Centre", "Bottom"}, Vertical);
  layout->addWidget(TabbedNotebook1);
  OKButton = SmallButton(this, "OKButton", "OK");
  CancelButton = SmallButton(this, "CancelButton", "Cancel");
  layout->addLayout(ButtonRow(OKButton, CancelButton));
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  InstallDialogKeys(*this, "ESC1", "", nullptr);
}

// Does not read the two values into the radio buttons: the dialog opens on its present marks, "No
// Change" in a new one. The references serve as targets for OK.
void TFrmAlign::InitDialog(std::int32_t& horizontal, std::int32_t& vertical, std::string_view languageName) {
  static constexpr TCaptionTarget kTargets[] = {
      {521, ""},
      {522, "OptionsPage"},
      {523, "HorizontalAlignmentRadioGroup"},
      {524, "HorizontalAlignmentRadioGroupItem0"},
      {525, "HorizontalAlignmentRadioGroupItem1"},
      {526, "HorizontalAlignmentRadioGroupItem2"},
      {527, "HorizontalAlignmentRadioGroupItem3"},
      {528, "VerticalAlignmentRadioGroup"},
      {529, "VerticalAlignmentRadioGroupItem0"},
      {530, "VerticalAlignmentRadioGroupItem1"},
      {531, "VerticalAlignmentRadioGroupItem2"},
      {532, "VerticalAlignmentRadioGroupItem3"},
      {kOkCaptionId, "OKButton"},
      {kCancelCaptionId, "CancelButton"},
  };
  ApplyDialogCaptions(*this, languageName, kTargets);
  HorizontalChoice = &horizontal;
  VerticalChoice = &vertical;
}

// Writes 0 for no change, 1 for left or top, 2 for centre and 3 for right or bottom. Picking
// "Right" and "Centre" stores 3 and 2.
void TFrmAlign::OKButtonClick() {
  if (HorizontalChoice != nullptr) *HorizontalChoice = Horizontal->checkedId();
  if (VerticalChoice != nullptr) *VerticalChoice = Vertical->checkedId();
  done(QDialog::Accepted);
}

// Ends as Cancel does, so the caller's two values stay as they were.
void TFrmAlign::ESC1Click() { done(QDialog::Rejected); }

}  // namespace board
