// The wizard page built from its table entry, and its reading and showing of
// lengths, counts, names and choices.

#include "libraries/footprint/editor/wizard/WizardPage.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "libraries/footprint/wizards/WizardComp.h"
#include "outside/Wordane/Wordane.h"
#include "platform/CaptionTable.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace fotrel {

using namespace wizard_pages;

namespace {

// The longest short text the number routines take.
constexpr std::size_t kShortTextLength = 255;

// Runs a routine of the number library on the text as its counted form.
std::string OnCountedText(const std::string& text, void (*routine)(std::uint8_t*)) {
  // The counted form is a length byte followed by the characters: "25mm" goes in as 4 and then its
  // four bytes. A longer text is cut at 255, the most the length byte can hold.
  std::array<std::uint8_t, kWordaneCountedTextSize> counted{};
  const std::size_t length = std::min(text.size(), kShortTextLength);
  counted[0] = static_cast<std::uint8_t>(length);
  std::memcpy(counted.data() + 1, text.data(), length);
  // The routine rewrites the buffer in place, length byte included, so the result is read back by
  // the new counted[0] and not by the old length.
  routine(counted.data());
  return std::string(reinterpret_cast<const char*>(counted.data() + 1), counted[0]);
}

// Only spaces and tabs at the end go; leading blanks stay. A text made of nothing but blanks comes
// back empty, which ReadCount treats as no entry.
std::string WithoutTrailingBlanks(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(0, end);
}

// A count's text: trailing blanks dropped; nothing for an empty text, else the
// whole number it holds or 0 for any other text.
std::optional<std::int32_t> ReadCount(const std::string& text) {
  const std::string trimmed = WithoutTrailingBlanks(text);
  // Nothing and 0 must stay apart: on nothing, ApplyControl keeps the number already in the
  // record, while 0 is handled like a typed 0 and can meet a rule's lower limit.
  if (trimmed.empty()) return std::nullopt;
  std::int32_t value = 0;
  if (IsLegitimationIntNumber(trimmed.c_str()) == 0 || !platform::TryStrToInt(trimmed, value)) return 0;
  return value;
}

void CountMessage(const char* text) {
  platform::ShowMessageBox(text, "Confirm", platform::MsgIcon::Question, platform::MsgButtons::OK);
}

// The pads of one side of a dual row: half the count, an odd count less one.
std::int32_t PerSide(std::int32_t count) {
  // 7 gives 3 and 8 gives 4. Taking one off before halving also matters below zero: -3 gives -2,
  // where plain division would give -1.
  return count % 2 != 0 ? static_cast<std::int32_t>((static_cast<std::int64_t>(count) - 1) / 2) : count / 2;
}

// Corner and centre counts of a staggered layout may not pass this limit.
std::int32_t StaggeredLimit(std::int32_t cutout) {
  // The sum is made in Extended, so adding 1 to the largest count cannot overflow. For an odd
  // cutout the second division is exact: 7 gives 4. A cutout whose half rounds to 0 leaves no room
  // for any pad.
  if (platform::Round(static_cast<platform::Extended>(cutout) / 2) == 0) return 0;
  return platform::ClampToInt32(platform::Round((static_cast<platform::Extended>(cutout) + 1) / 2));
}

// The one size of every page: room for the tallest page (the DIP pad page with
// its seven captioned lengths) and the widest label.
constexpr int kPageWidth = 620;
constexpr int kPageHeight = 400;

QString Q(const char* text) { return QString::fromUtf8(text); }
std::string S(const QString& text) { return text.toStdString(); }

}  // namespace

// FormCreate works on Back and KindListBox, so the widgets have to be built first. The values of
// the wizard come later, through InitPage.
TWizardPage::TWizardPage(const TWizardPageEntry& entry, QWidget* parent) : QDialog(parent), Page(entry) {
  Build();
  FormCreate();
}

TWizardPage::~TWizardPage() = default;

// Every widget is created with the page as its parent, so Qt deletes them with it and the stored
// pointers own nothing. Object names come from the table entry, and the lookups at the end of the
// class find the controls by them. Labels are made before controls because placing a control looks
// its labels up.
void TWizardPage::Build() {
  setObjectName(Q(Page.FormClass));
  setWindowTitle(Q(Page.Caption));
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  outer->addLayout(body);
  // The page's picture: a plain panel.
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setFrameShape(QFrame::Panel);
  Image1->setFrameShadow(QFrame::Sunken);
  Image1->setFixedSize(120, 220);
  body->addWidget(Image1, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  body->addLayout(column, 1);
  // The labels in their order (the captions follow it); a label that names a
  // control stands beside it in the grid, the others above the grid.
  for (const TLabelEntry& entry : Page.Labels) {
    auto* label = new QLabel(Q(entry.Text), this);
    label->setObjectName(Q(entry.Name));
    Labels.push_back(label);
    const auto is = [&](const char* name) { return name != nullptr && std::strcmp(name, entry.Name) == 0; };
    const bool namesControl = std::any_of(Page.Controls.begin(), Page.Controls.end(), [&](const TControlEntry& c) {
      return is(c.CaptionLabel) || is(c.LeadLabel);
    });
    if (!namesControl) column->addWidget(label);
  }
  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 1);
  column->addLayout(grid);
  int row = 0;
  // A control takes its row's second column with its caption in the first, or
  // the whole row when nothing names it.
  auto place = [&](QWidget* widget, const TControlEntry& control) {
    // A lead label takes a whole row of its own above the control; the row counter moves on here
    // so that the control lands below it.
    if (QLabel* lead = control.LeadLabel != nullptr ? Label(control.LeadLabel) : nullptr)
      grid->addWidget(lead, row++, 0, 1, 2);
    QLabel* caption = control.CaptionLabel != nullptr ? Label(control.CaptionLabel) : nullptr;
    const std::string_view own = OwnCaption(control);
    // This caption is not added to Labels, so LoadCaptions does not touch it and the positions of
    // the table's captions do not shift.
    if (caption == nullptr && !own.empty()) {
      caption = new QLabel(QString::fromUtf8(own.data(), static_cast<qsizetype>(own.size())), this);
      caption->setObjectName(Q(control.Name) + "Caption");
    }
    if (caption == nullptr) {
      grid->addWidget(widget, row++, 0, 1, 2);
      return;
    }
    // As the label's buddy, the control receives the focus when the label's shortcut key is
    // pressed.
    caption->setBuddy(widget);
    grid->addWidget(caption, row, 0);
    grid->addWidget(widget, row++, 1);
  };
  for (const TControlEntry& control : Page.Controls) {
    const QString name = Q(control.Name);
    switch (control.Kind) {
      case TControlKind::Length:
      case TControlKind::Count:
      case TControlKind::Name:
      case TControlKind::Side: {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setToolTip(name);
        // A side box is output only: FillControl and the count's change handler write half of the
        // count into it.
        if (control.Kind == TControlKind::Side) {
          edit->setReadOnly(true);
          edit->setEnabled(false);
        }
        place(edit, control);
        // This signal also fires when FillControl sets the text, since Filling does not hold it
        // back. The handler writes to LeftEdit and RightEdit without a null test, so an entry that
        // has PadCountEdit must have both of these too.
        if (name == "PadCountEdit") connect(edit, &QLineEdit::textChanged, this, [this] { PadCountEditChange(); });
        if (name == "PinEdit") connect(edit, &QLineEdit::textChanged, this, [this] { PinEditChange(); });
        break;
      }
      case TControlKind::Choice: {
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        box->setEditable(control.Editable);
        for (const char* item : control.Items) box->addItem(Q(item));
        box->setCurrentIndex(control.DefaultItem);
        if (control.Editable && control.DefaultItem < 0) box->setEditText(QString());
        place(box, control);
        // Connected only after the items and the default are in, so building the box does not run
        // the handlers, which reach for pictures that are created further down. The lambda keeps a
        // reference to the table entry, so Page.Controls must not be moved or changed while the
        // page lives.
        connect(box, &QComboBox::currentTextChanged, this, [this, &control](const QString& text) {
          if (Filling) return;
          ShowPictures(control, S(text));
          if (std::strcmp(control.Name, "ChooseStyleComboBox") == 0) ChooseStyleComboBoxChange();
          if (std::strcmp(control.Name, "ChooseGeometryComboBox") == 0) ChooseGeometryComboBoxChange();
        });
        // The activated signal comes only from a choice by the user, not from a setCurrentIndex in
        // code, so filling the page never writes the mounting back to the wizard.
        if (name == "ResistorsComboBox") connect(box, &QComboBox::activated, this, [this] { ResistorsComboBoxChange(); });
        break;
      }
      case TControlKind::Order: {
        auto* group = new QButtonGroup(this);
        auto* buttons = new QGridLayout;
        for (std::size_t i = 0; i < control.Items.size(); ++i) {
          // Button i shows i + 1 and has that number as its id, matching the stored order, which
          // starts at 1. Four stand in a row: the fifth, i = 4, goes to row 1, column 0.
          auto* radio = new QRadioButton(QString::number(i + 1), this);
          radio->setObjectName(Q(control.Items[i]));
          group->addButton(radio, static_cast<int>(i) + 1);
          buttons->addWidget(radio, static_cast<int>(i) / 4, static_cast<int>(i) % 4);
        }
        grid->addLayout(buttons, row++, 0, 1, 2, Qt::AlignLeft);
        // An order always has a checked button from the start, which requires at least one item in
        // the entry.
        group->button(1)->setChecked(true);
        break;
      }
      case TControlKind::KindList: {
        KindListBox = new QListWidget(this);
        KindListBox->setObjectName(name);
        KindListBox->setSelectionMode(QAbstractItemView::SingleSelection);
        for (const char* item : KindListItems()) KindListBox->addItem(Q(item));
        place(KindListBox, control);
        break;
      }
      case TControlKind::UnitBox: {
        UnitBox = new QComboBox(this);
        UnitBox->setObjectName(name);
        for (const char* item : UnitItems()) UnitBox->addItem(Q(item));
        UnitBox->setCurrentIndex(0);
        place(UnitBox, control);
        break;
      }
    }
  }
  if (!Page.Pictures.empty()) {
    auto* pictures = new QHBoxLayout;
    column->addLayout(pictures);
    for (const auto& [pictureName, shown] : Page.Pictures) {
      auto* picture = new QLabel(this);
      picture->setObjectName(Q(pictureName));
      picture->setFrameShape(QFrame::Panel);
      picture->setFixedSize(60, 40);
      picture->setVisible(shown);
      pictures->addWidget(picture);
    }
  }
  column->addStretch(1);
  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  outer->addWidget(separator);
  auto* buttons = new QHBoxLayout;
  outer->addLayout(buttons);
  buttons->addStretch(1);
  auto button = [&](const char* text, const char* objectName) {
    auto* b = new QPushButton(Q(text), this);
    b->setObjectName(Q(objectName));
    // Qt makes push buttons in a dialog auto-default, so Enter would press whichever has the
    // focus. With that off, Next remains the default button.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  Back = button(Page.BackText, Page.BackName);
  Next = button(Page.NextText, Page.NextName);
  Cancel = button(Page.CancelText, Page.CancelName);
  Next->setDefault(true);
  connect(Back, &QPushButton::clicked, this, [this] { BackButtonClick(); });
  connect(Next, &QPushButton::clicked, this, [this] { NextButtonClick(); });
  connect(Cancel, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
  setFixedSize(PageSize());
  // The geometry choice starts hidden on this page; ChooseStyleComboBoxChange shows it once a
  // style other than "Axial" is picked.
  if (Page.Step == 36) {
    Label("ChoosegeometryLabel")->setVisible(false);
    Box("ChooseGeometryComboBox")->setVisible(false);
  }
}

// While CancelOnClose is 1, any closing of the page counts as cancelling the run. Next and Back
// clear it before they close the page.
void TWizardPage::FormCreate() {
  // The quad pack finish page has no close flag.
  CancelOnClose = Page.CloseHandler ? 1 : 0;
  if (Page.Kind == TPageKind::Welcome) Back->setEnabled(false);
  // A selected row keeps currentRow from being -1 until InitPage selects the wizard's stored kind.
  if (KindListBox != nullptr) KindListBox->setCurrentRow(0);
}

// ---- captions ----

void TWizardPage::LoadCaptions(const std::string& language) {
  // The ids stand in a fixed order: window title, labels in table order, then Back, Next and
  // Cancel. With two labels, index 0 is the title, 1 and 2 the labels, and 3 to 5 the buttons. An
  // entry may therefore give at most Labels.size() + 4 ids, or the button index would run past its
  // array.
  const std::vector<std::uint32_t> ids = Page.CaptionIds();
  platform::ApplyCaptions(platform::CaptionFamily::Board, language, ids,
                          [this](std::size_t index, const std::string& caption) {
                            const QString text = QString::fromStdString(caption);
                            if (index == 0) {
                              setWindowTitle(text);
                            } else if (index <= Labels.size()) {
                              Labels[index - 1]->setText(text);
                            } else {
                              QPushButton* buttons[] = {Back, Next, Cancel};
                              buttons[index - 1 - Labels.size()]->setText(text);
                            }
                          });
}

// ---- filling the controls ----

void TWizardPage::InitPage(std::int32_t& step, std::uint8_t& cancelled, std::uint8_t& finished, TWizardComp* wizard,
                           const std::string& language) {
  LoadCaptions(language);
  // The page writes its outcome straight into the caller's variables, so these must outlive it.
  // The button handlers use Step, Cancelled and Finished, which makes this call necessary before
  // the page is run.
  Step = &step;
  Cancelled = &cancelled;
  Finished = &finished;
  Wizard = wizard;
  // A page that edits nothing gets no wizard. FillControl and ApplyValues test for that again
  // before they reach the record.
  if (Wizard == nullptr) return;
  // Must be set before the controls are filled, as LengthText divides by it. The record holds
  // lengths as scaled integers, and this factor converts them in both directions, for showing and
  // for reading.
  UnitFactor = Wizard->GetUnits() == kImperialUnits ? kWordaneImperialFactor : kWordaneMetricFactor;
  // Holds back the change handler of the choice boxes, so that showing stored values is not taken
  // for a choice by the user.
  Filling = true;
  if (KindListBox != nullptr) KindListBox->setCurrentRow(Wizard->GetKind());
  if (UnitBox != nullptr) {
    const int unit = UnitBox->findText(QString::fromStdString(Wizard->GetUnits()), Qt::MatchExactly);
    // A unit text that is not in the list leaves the first unit selected.
    if (unit >= 0) UnitBox->setCurrentIndex(unit);
  }
  for (const TControlEntry& control : Page.Controls) FillControl(control);
  Filling = false;
}

void TWizardPage::FillControl(const TControlEntry& control) {
  // The null test has to precede Record(), which dereferences Wizard.
  if (Wizard == nullptr || control.Field == TField::None) return;
  const TWizardCompParameter& record = Record();
  const std::string name = control.Name;
  switch (control.Kind) {
    case TControlKind::Length:
      Edit(name)->setText(QString::fromStdString(LengthText(GetIntField(record, control.Field), UnitFactor)));
      return;
    case TControlKind::Count: {
      const std::int32_t count = GetIntField(record, control.Field);
      Edit(name)->setText(QString::fromStdString(platform::IntToStr(count)));
      // The side boxes of the dual rows show the pads of one side.
      for (const TControlEntry& side : Page.Controls)
        if (side.Kind == TControlKind::Side) Edit(side.Name)->setText(QString::number(PerSide(count)));
      return;
    }
    case TControlKind::Name:
      Edit(name)->setText(QString::fromStdString(GetTextField(*Wizard, record, control.Field)));
      return;
    case TControlKind::Choice: {
      QComboBox* box = Box(name);
      QString shown;
      if (control.Rule == TRule::ItemIndex) {
        const std::int32_t index = GetIntField(record, control.Field);
        // An index outside the list selects nothing instead of a wrong item.
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
        shown = box->currentText();
      } else {
        shown = QString::fromStdString(GetTextField(*Wizard, record, control.Field));
        const int item = box->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A stored text that matches no item exactly, case included, leaves the box at the default
        // set when it was built.
        if (item >= 0) box->setCurrentIndex(item);
      }
      // Needed by hand here, because Filling keeps the box's own handler from switching the
      // pictures.
      if (control.PicturesFollowInit) ShowPictures(control, S(box->currentText()));
      return;
    }
    case TControlKind::Order: {
      const std::int32_t order = GetIntField(record, control.Field);
      // Orders count from 1, so order 3 checks Items[2]. A value out of range leaves the first
      // button checked, as Build set it.
      if (order >= 1 && order <= static_cast<std::int32_t>(control.Items.size()))
        Radio(control.Items[static_cast<std::size_t>(order - 1)])->setChecked(true);
      return;
    }
    default:
      return;
  }
}

void TWizardPage::ShowPictures(const TControlEntry& control, const std::string& text) {
  // Without a key the control switches no pictures. With one, exactly one of the pair is to be
  // visible: the first on an equal text, the second on any other.
  if (control.Pictures.Key == nullptr) return;
  const bool equal = text == control.Pictures.Key;
  if (QWidget* picture = Picture(control.Pictures.Equal)) picture->setVisible(equal);
  if (QWidget* picture = Picture(control.Pictures.Other)) picture->setVisible(!equal);
}

// ---- showing and reading lengths ----

std::string TWizardPage::LengthText(std::int32_t value, std::int32_t unitFactor) {
  std::array<char, kWordaneCountedTextSize> unit{};
  std::int32_t precision = 1;
  GetUnitName(unit.data(), static_cast<std::int32_t>(unit.size()), &precision, unitFactor);
  // Rounds to the unit's precision before dividing back, so the text carries no more digits than
  // the unit allows. With precision 100 and factor 1000, for example, 1234 gives 123.4, rounded to
  // 123 and shown as 1.23. The product is formed in Extended and cannot overflow 32 bits.
  const platform::Extended shown =
      static_cast<platform::Extended>(platform::Round(static_cast<platform::Extended>(precision) * value / unitFactor)) /
      precision;
  return platform::FloatToStr(shown) + unit.data();
}

// Returns false for a text that is no usable length and leaves value untouched, so the caller can
// keep what it had. The cleaning routines run first and the tests look at their result, not at the
// typed text.
bool TWizardPage::ReadLength(const std::string& text, std::int32_t unitFactor, std::int32_t& value) {
  std::string number = OnCountedText(text.substr(0, kShortTextLength), DeleteStringLastAllSpace);
  if (number.empty()) return false;
  number = OnCountedText(OnCountedText(number, GetString), SaveNumber);
  // "0" itself, and anything that sorts before it (a sign), is never taken.
  if (platform::FoldedText(number).compare("0") <= 0) return false;
  // The no-number mark of SaveNumber is refused with the other texts that are no number.
  if (IsLegitimationVectorNumber(number.c_str()) == 0) return false;
  platform::Extended typed = 0;
  if (!platform::TryStrToFloat(number, typed)) return false;
  // The reverse of LengthText: with factor 1000, a typed 1.5 becomes 1500. The result is held in
  // 64 bits so that the range can be tested before narrowing.
  const std::int64_t scaled = platform::Round(typed * unitFactor);
  // A length outside the 32-bit field would wrap into another size: refused.
  if (scaled < INT32_MIN || scaled > INT32_MAX || scaled == INT64_MIN) return false;
  value = static_cast<std::int32_t>(scaled);
  return true;
}

// ---- storing the controls ----

TWizardCompParameter& TWizardPage::Record() const { return Wizard->Record(Page.Record); }

void TWizardPage::ApplyValues() {
  if (Wizard == nullptr) return;
  // The kind and the units belong to the wizard itself and not to a record, so this page bypasses
  // the control rules.
  if (Page.Kind == TPageKind::Kind) {
    StoreKindPage();
    return;
  }
  // Table order matters: the limit rules compare with the pad count or cutout size in the record,
  // so they see a value typed on the same page only if its control comes earlier.
  for (const TControlEntry& control : Page.Controls) ApplyControl(control);
}

void TWizardPage::StoreKindPage() {
  Wizard->SetKind(KindListBox->currentRow());
  Wizard->SetUnits(S(UnitBox->currentText()));
}

void TWizardPage::ApplyControl(const TControlEntry& control) {
  if (control.Field == TField::None) return;
  TWizardCompParameter& record = Record();
  const std::string name = control.Name;
  // Where an entry names a second field, both receive the same value, so one control keeps the two
  // equal.
  auto setInt = [&](std::int32_t value) {
    SetIntField(record, control.Field, value);
    if (control.Field2 != TField::None) SetIntField(record, control.Field2, value);
  };
  // Reads the stored value back. The lower limits are tested on this and not on the text, so they
  // also catch a bad number left in the record when the box is empty.
  auto field = [&] { return GetIntField(record, control.Field); };
  std::string text;
  // At most one of the two lookups is meant to match. An order has neither an edit nor a box under
  // its name, so text stays empty and its rule reads the radio buttons.
  if (QLineEdit* edit = Edit(name)) text = S(edit->text());
  if (QComboBox* box = Box(name)) text = S(box->currentText());
  switch (control.Rule) {
    case TRule::Length: {
      std::int32_t value = 0;
      // A refused length keeps the previous one, without a message.
      if (ReadLength(text, UnitFactor, value)) setInt(value);
      return;
    }
    case TRule::Trimmed: {
      const std::string trimmed = WithoutTrailingBlanks(platform::CutShortText(text, kShortTextLength));
      // A blank entry does not erase the stored text; the AsTyped rule, by contrast, stores an
      // empty text too.
      if (!trimmed.empty()) SetTextField(*Wizard, record, control.Field, trimmed);
      return;
    }
    case TRule::AsTyped:
      SetTextField(*Wizard, record, control.Field, text);
      return;
    case TRule::ItemIndex:
      if (control.Kind == TControlKind::Order) {
        for (std::size_t i = 0; i < control.Items.size(); ++i)
          if (Radio(control.Items[i])->isChecked()) setInt(static_cast<std::int32_t>(i) + 1);
      } else {
        // With nothing selected this stores -1, which FillControl shows again as no selection.
        setInt(Box(name)->currentIndex());
      }
      return;
    case TRule::DipPadCount:
    case TRule::SopPinCount:
    case TRule::QuadCount: {
      // Store first, then correct. For a DIP, "abc" reads as 0, is stored, fails the least of 2,
      // brings the message and is replaced by 2.
      if (const auto count = ReadCount(text)) setInt(*count);
      const bool dip = control.Rule == TRule::DipPadCount;
      const std::int32_t least = dip ? 2 : 1;
      if (field() < least) {
        CountMessage(dip ? kLessThanTwoMessage : control.Rule == TRule::SopPinCount ? kSopLessThanOneMessage
                                                                                     : kQuadZeroMessage);
        // A pin count below 1 becomes 2 and not 1, because the pins stand in two equal rows; a
        // quad count starts again at 1.
        setInt(control.Rule == TRule::QuadCount ? 1 : 2);
      }
      return;
    }
    case TRule::EdgeCount:
      if (const auto count = ReadCount(text)) setInt(*count);
      return;
    case TRule::GridRows:
      if (const auto count = ReadCount(text)) setInt(*count);
      // Text that is no number also reads as 0 and so ends up here as 1.
      if (field() == 0) {
        CountMessage(kGridZeroMessage);
        setInt(1);
      }
      return;
    case TRule::StaggeredRows:
      if (const auto count = ReadCount(text)) {
        // Forces an odd count: 7 stays and 6 becomes 5. A 0 becomes -1, which the test below turns
        // into 1. The subtraction is done in 64 bits and clamped, since the smallest 32-bit number
        // has no room for one less.
        const std::int64_t odd = *count % 2 != 0 ? *count : static_cast<std::int64_t>(*count) - 1;
        setInt(platform::ClampToInt32(odd));
      }
      if (field() <= 0) {
        CountMessage(kGridZeroMessage);
        setInt(1);
      }
      return;
    case TRule::GridLimit:
    case TRule::StaggeredCutout:
    case TRule::StaggeredLimit: {
      const auto count = ReadCount(text);
      if (!count) return;
      // The limit comes from the record, not from this page's text. With a stored cutout size of 7
      // the staggered limit is 4, so a typed 6 is silently lowered to 4.
      const std::int32_t limit =
          control.Rule == TRule::StaggeredLimit ? StaggeredLimit(record.GetCutoutSize()) : record.GetPadCount();
      setInt(*count > limit ? limit : *count);
      return;
    }
    case TRule::None:
      return;
  }
}

// ---- buttons ----

std::int32_t TWizardPage::NextStep() const {
  switch (Page.Branch) {
    case TBranch::KindList: {
      // A kind without a first step gives 0; the page's own step is then returned and the run
      // opens this page again.
      const std::int32_t first = FirstStepOfKind(KindListBox->currentRow());
      return first != 0 ? first : Page.Step;
    }
    case TBranch::MountingBox:
      // Reads the box itself, because NextButtonClick asks for the step before the values are
      // stored. The mounting box has to be the first control of such a page.
      return S(Box(Page.Controls.front().Name)->currentText()) == kThroughHole ? Page.Next : Page.NextB;
    case TBranch::CapacitorOutline: {
      const std::string style = S(Box("ChooseStyleComboBox")->currentText());
      const std::string geometry = S(Box("ChooseGeometryComboBox")->currentText());
      // The geometry does not matter for "Axial". "Radial" needs one of the three geometries
      // below; any other combination stays on this step.
      if (style == "Axial") return 37;
      if (style == "Radial") {
        if (geometry == "Circle") return 40;
        if (geometry == "Oval") return 43;
        if (geometry == "Rectangle") return 46;
      }
      return Page.Step;
    }
    case TBranch::ResistorMounting:
      // Reads the mounting from the wizard, where ResistorsComboBoxChange puts it at the moment of
      // choice.
      return Wizard != nullptr && platform::SameText(Wizard->GetMounting(), kThroughHole) ? Page.Next : Page.NextB;
    case TBranch::None:
      break;
  }
  return Page.Next;
}

void TWizardPage::NextButtonClick() {
  if (Page.Kind == TPageKind::Finish) {
    // Finish leaves the close flag set: the close that follows cancels too, and
    // the step machine, which tests Finished first, generates.
    *Finished = 1;
    Close(QDialog::Accepted);
    return;
  }
  // Has to come before the flag is cleared: the page stays open after a refusal, and closing it
  // then must still cancel the run.
  if (RefuseOddCount()) return;
  // Cleared before Close, because FormClose reads it there and would otherwise report a cancel
  // along with the new step.
  CancelOnClose = 0;
  *Step = NextStep();
  ApplyValues();
  Close(QDialog::Accepted);
}

// A dual row stands its pads in two rows of one length: an odd count would make
// another number of pads than the page shows. The page stays, the count selected.
bool TWizardPage::RefuseOddCount() {
  for (const TControlEntry& control : Page.Controls) {
    if (control.Rule != TRule::DipPadCount && control.Rule != TRule::SopPinCount) continue;
    QLineEdit* edit = Edit(control.Name);
    const auto count = ReadCount(S(edit->text()));
    // Below the least the count rule itself shows its message and takes two.
    const std::int32_t least = control.Rule == TRule::DipPadCount ? 2 : 1;
    // For a DIP, 7 is refused, 8 passes, and 1 passes on to the count rule. For pins the least is
    // 1, so 1 is refused here as odd. An empty box passes and keeps the stored count.
    if (!count || *count < least || *count % 2 == 0) continue;
    const char* field = control.Rule == TRule::DipPadCount ? "Pad Count" : "Pin Count";
    platform::ShowMessageBox(std::string(field) + ": \"" + platform::IntToStr(*count) +
                                 "\" is odd: the pads stand in two rows of the same length, so type an even number",
                             "Error", platform::MsgIcon::Error, platform::MsgButtons::OK);
    edit->setFocus();
    edit->selectAll();
    return true;
  }
  return false;
}

void TWizardPage::BackButtonClick() {
  // A Back of 0 means there is no step to return to; the page stays open with its close flag
  // intact.
  if (Page.Back == 0) return;
  CancelOnClose = 0;
  *Step = Page.Back;
  // Whether going back keeps the typed values depends on the page's entry; a finish page has none
  // to store.
  if (Page.Kind != TPageKind::Finish && Page.BackApplies) ApplyValues();
  Close(QDialog::Accepted);
}

void TWizardPage::CancelButtonClick() {
  *Cancelled = 1;
  Close(QDialog::Rejected);
}

// Can run more than once for one closing without harm, since all it does is set the cancel flag to
// 1.
void TWizardPage::FormClose() {
  if (!Page.CloseHandler) return;
  if (CancelOnClose == 1 && Cancelled != nullptr) *Cancelled = 1;
}

// The run ignores the dialog result and goes by the step and the two flags, so these must be
// settled before done ends the modal loop.
void TWizardPage::Close(int result) {
  Closed = true;
  FormClose();
  done(result);
}

// QDialog's handler calls reject only while the dialog is visible. A page closed without being on
// screen gets no reject, so Closed and the cancel flag are set here as well.
void TWizardPage::closeEvent(QCloseEvent* event) {
  Closed = true;
  FormClose();
  QDialog::closeEvent(event);
  event->accept();
}

void TWizardPage::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ShownAt = pos();
}

void TWizardPage::hideEvent(QHideEvent* event) {
  // Takes the position at hiding, so a page the user dragged passes its new place on to the next
  // one. A page that was never shown has no place to record.
  if (ShownAt) ShownAt = pos();
  QDialog::hideEvent(event);
}

QSize TWizardPage::PageSize() { return {kPageWidth, kPageHeight}; }

// Escape ends a QDialog through reject without a close event, so it needs the same steps as the
// close box.
void TWizardPage::reject() {
  Closed = true;
  FormClose();
  QDialog::reject();
}

// ---- change handlers ----

void TWizardPage::PadCountEditChange() {
  QLineEdit* edit = Edit("PadCountEdit");
  std::int32_t value = 0;
  // While the text is no number, as when the box has just been emptied, the side boxes keep their
  // last values.
  if (!platform::TryStrToInt(S(edit->text()), value)) return;
  const QString plain = QString::fromStdString(platform::IntToStr(value));
  // setText fires textChanged and enters this handler again; the comparison ends that, as the text
  // is then already in its plain form.
  if (edit->text() != plain) edit->setText(plain);
  Edit("LeftEdit")->setText(QString::number(value / 2));
  Edit("RightEdit")->setText(QString::number(value / 2));
}

void TWizardPage::PinEditChange() {
  std::int32_t value = 0;
  // Trailing blanks are dropped as in ReadCount, so the sides follow the same number that will be
  // stored.
  if (!platform::TryStrToInt(WithoutTrailingBlanks(S(Edit("PinEdit")->text())), value)) return;
  // As the DIP's: a count that is taken is even, and half of it stands on each side.
  const auto half = QString::number(value / 2);
  Edit("LeftHeihghEdit")->setText(half);
  Edit("RightHeightEdit")->setText(half);
}

// Stores at once instead of waiting for ApplyValues, because NextStep may branch on the mounting
// before the values are applied.
void TWizardPage::ResistorsComboBoxChange() {
  if (Wizard != nullptr) Wizard->SetMounting(S(Box("ResistorsComboBox")->currentText()));
}

void TWizardPage::ChooseStyleComboBoxChange() {
  const bool axial = S(Box("ChooseStyleComboBox")->currentText()) == "Axial";
  Picture("AxialImage")->setVisible(axial);
  Picture("RadialImage")->setVisible(!axial);
  Label("ChoosegeometryLabel")->setVisible(!axial);
  Box("ChooseGeometryComboBox")->setVisible(!axial);
  Picture("CircleImage")->setVisible(!axial);
  Picture("OvalImage")->setVisible(false);
  Picture("RectangleImage")->setVisible(false);
}

void TWizardPage::ChooseGeometryComboBoxChange() {
  QComboBox* box = Box("ChooseGeometryComboBox");
  // Text that is not exactly one of the items changes nothing, so the last pictures remain while
  // the user is typing.
  const int item = box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (item < 0) return;
  if (box->currentIndex() != item) box->setCurrentIndex(item);
  Picture("RadialImage")->setVisible(true);
  // Stands in the order of the box's items, because the item's index picks the picture; reordering
  // one means reordering the other.
  const char* pictures[] = {"CircleImage", "OvalImage", "RectangleImage"};
  for (int i = 0; i < 3; ++i) Picture(pictures[i])->setVisible(i == item);
}

// ---- controls by name ----

QLineEdit* TWizardPage::Edit(const std::string& name) const { return findChild<QLineEdit*>(QString::fromStdString(name)); }
// Returns null when no child of this type has the name. ApplyControl relies on that to tell a box
// from an edit.
QComboBox* TWizardPage::Box(const std::string& name) const { return findChild<QComboBox*>(QString::fromStdString(name)); }
QRadioButton* TWizardPage::Radio(const std::string& name) const {
  return findChild<QRadioButton*>(QString::fromStdString(name));
}
// Searches only the labels made from the table, so a caption made for a control's own text is not
// found here.
QLabel* TWizardPage::Label(const std::string& name) const {
  for (QLabel* label : Labels)
    if (label->objectName() == QString::fromStdString(name)) return label;
  return nullptr;
}
QWidget* TWizardPage::Picture(const std::string& name) const {
  // Only names listed for this page, and "Image1", are found; any other gives null, which
  // ShowPictures skips.
  for (const auto& picture : Page.Pictures)
    if (name == picture.first) return findChild<QLabel*>(QString::fromStdString(name));
  return name == "Image1" ? Image1 : nullptr;
}

// ---- the pages by step ----

TComponentWizardForm::TComponentWizardForm(QWidget* parent) : TWizardPage(*WizardPageEntry(1), parent) {}

namespace {

using TMake = std::unique_ptr<TWizardPage> (*)(QWidget*);

template <std::int32_t Step>
std::unique_ptr<TWizardPage> MakePage(QWidget* parent) {
  // Decided at compile time, so each step instantiates only its own class; the first step has a
  // named class of its own.
  if constexpr (Step == 1) {
    return std::make_unique<TComponentWizardForm>(parent);
  } else {
    return std::make_unique<TWizardPageOf<Step>>(parent);
  }
}

template <std::size_t... Index>
constexpr std::array<TMake, sizeof...(Index)> MakeTable(std::index_sequence<Index...>) {
  // Entry 0 makes the page of kFirstStep and each further entry the next step, which is why
  // CreateWizardPage subtracts kFirstStep.
  return {&MakePage<static_cast<std::int32_t>(Index) + kFirstStep>...};
}

constexpr auto kMakers = MakeTable(std::make_index_sequence<kLastStep - kFirstStep + 1>{});

}  // namespace

std::unique_ptr<TWizardPage> CreateWizardPage(std::int32_t step, QWidget* parent) {
  // The range is tested before the subtraction, as a negative difference would turn into a huge
  // index. The null result ends the loop in RunComponentWizard.
  if (step < kFirstStep || step > kLastStep) return nullptr;
  return kMakers[static_cast<std::size_t>(step - kFirstStep)](parent);
}

}  // namespace fotrel
