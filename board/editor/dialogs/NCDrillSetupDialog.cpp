/*
 * Shows the NC drill output settings as radio buttons and writes the choice back on OK. LoadSetUp
 * stores the settings pointer and checks the buttons that match; OK runs SaveSetUp, which turns
 * the checked buttons back into numbers, and then closes. The units choice also drives the
 * captions of the three format buttons and the explanation below them, while the stored format is
 * just the button's position from 0 to 2. Cancel closes without saving.
 */
#include "board/editor/dialogs/NCDrillSetupDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/outputs/NCDrillSetUp.h"

namespace board {

namespace {

// Pairs caption numbers with the object names given in the constructor, so a renamed widget must
// be renamed here too. The three format buttons are left out because ShowFormats sets their text.
constexpr TCaptionTarget kNCDrillSetupCaptions[] = {
    {3515, "GroupBox1"},
    {3516, "Label1"},
    {3517, "Label2"},
    {3518, "GroupBox2"},
    {3519, "FormatRadioGroup"},
    {3520, "Label3"},
    {3521, "RadioGroup2"},
    {3522, "RadioGroup4"},
    {3523, "RadioGroup3"},
    {3524, "KeepZeroeRadioButton"},
    {3525, "LeadRadioButton"},
    {3526, "trailRadioButton"},
    {3527, "absRadioButton"},
    {3528, "relRadioButton"},
    {3529, "OptimizeCheckBox"},
    {3530, "InchesRadioButton"},
    {3531, "MillimeterRadioButton"},
    {kOkCaptionId, "OkButton"},
    {kCancelCaptionId, "CancelButton"},
};

// The pieces of an explanation, each followed by two line breaks.
QString Joined(std::initializer_list<const char*> pieces) {
  // The break is added before a piece, and only once there is text, so none trails at the end: "a"
  // and "b" give "a", an empty line, then "b".
  QString text;
  for (const char* piece : pieces) {
    if (!text.isEmpty()) text += QStringLiteral("\n\n");
    text += QString::fromLatin1(piece);
  }
  return text;
}

QRadioButton* Radio(const char* name, const char* caption) {
  return Named(new QRadioButton(QString::fromLatin1(caption)), name);
}

// The layout is built on the box, so each added child becomes a child of the box. Radio buttons
// exclude one another among siblings, which is why each group needs a frame of its own.
QGroupBox* Frame(const char* name, const char* caption, std::initializer_list<QWidget*> children) {
  auto* box = Named(new QGroupBox(QString::fromLatin1(caption)), name);
  auto* layout = new QVBoxLayout(box);
  for (QWidget* child : children) layout->addWidget(child);
  return box;
}

}  // namespace

TNCDrillSetupDialog::TNCDrillSetupDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("NC Drill Setup"));
  setModal(true);
  Label1 = NamedLabel("Label1", "Specify the units and format to be used in the NC Drill output files.");
  Label2 = NamedLabel("Label2",
                      "This contrils the units (inches or millimeters), and the number of digits before and after \n"
                      "the decimal point.");
  Label3 = NamedLabel("Label3", "");
  Label3->setWordWrap(true);
  // All three start with the same text; ShowFormats replaces it as soon as units are chosen.
  Fomat1RadioButton = Radio("Fomat1RadioButton", "2:3");
  Fomat2RadioButton = Radio("Fomat2RadioButton", "2:3");
  Fomat3RadioButton = Radio("Fomat3RadioButton", "2:3");
  InchesRadioButton = Radio("InchesRadioButton", "Inches");
  MillimeterRadioButton = Radio("MillimeterRadioButton", "Millimeters");
  KeepZeroeRadioButton = Radio("KeepZeroeRadioButton", "Keep Leading and Trailing zeroes");
  LeadRadioButton = Radio("LeadRadioButton", "Suppress Leading zeroes");
  trailRadioButton = Radio("trailRadioButton", "Suppress Trailing zeroes");
  absRadioButton = Radio("absRadioButton", "Reference to  absolute  origin");
  relRadioButton = Radio("relRadioButton", "Reference to  relative  origin");
  OptimizeCheckBox = Named(new QCheckBox(QStringLiteral("Optimize Change Location Commands")), "OptimizeCheckBox");

  // Each frame is the parent of its buttons, so the buttons of one frame exclude one another.
  auto* units = Frame("GroupBox2", "Units", {InchesRadioButton, MillimeterRadioButton});
  auto* formats = Frame("FormatRadioGroup", "Format", {Fomat1RadioButton, Fomat2RadioButton, Fomat3RadioButton});
  auto* format = Named(new QGroupBox(QStringLiteral("NC Drill Format")), "GroupBox1");
  auto* formatLayout = new QVBoxLayout(format);
  formatLayout->addWidget(Label1);
  formatLayout->addWidget(Label2);
  auto* choice = new QHBoxLayout;
  choice->addWidget(units);
  choice->addWidget(formats);
  formatLayout->addLayout(choice);
  formatLayout->addWidget(Label3);

  auto* root = new QVBoxLayout(this);
  root->addWidget(format);
  auto* lower = new QHBoxLayout;
  lower->addWidget(Frame("RadioGroup2", "Leading/Trailing Zeroes", {KeepZeroeRadioButton, LeadRadioButton, trailRadioButton}));
  lower->addWidget(Frame("RadioGroup4", "Coordinate Positions", {absRadioButton, relRadioButton}));
  lower->addWidget(Frame("RadioGroup3", "Other", {OptimizeCheckBox}));
  root->addLayout(lower);
  // Sets OkButton and CancelButton, so it has to run before the connects below.
  AddOkCancelRow(*this, root, OkButton, "OkButton", "OK", CancelButton, "CancelButton");

  connect(InchesRadioButton, &QRadioButton::clicked, this, [this] { InchesRadioButtonClick(); });
  connect(MillimeterRadioButton, &QRadioButton::clicked, this, [this] { MillimeterRadioButtonClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

TNCDrillSetupDialog::~TNCDrillSetupDialog() = default;

// Changes texts only. The checked format button stays checked, so a change of units keeps the
// position and not the digits: the second button turns from "2 : 4" into "4 : 3".
void TNCDrillSetupDialog::ShowFormats(const char* first, const char* second, const char* third,
                                      const QString& explanation) {
  Fomat1RadioButton->setText(QString::fromLatin1(first));
  Fomat2RadioButton->setText(QString::fromLatin1(second));
  Fomat3RadioButton->setText(QString::fromLatin1(third));
  Label3->setText(explanation);
}

// Runs on a user's click and from LoadSetUp. The second number is the count of decimals: 2 : 3
// resolves 0.001 inch, which is 1 mil, and 2 : 5 resolves 0.00001 inch, which is 0.01 mil.
void TNCDrillSetupDialog::InchesRadioButtonClick() {
  ShowFormats("2 : 3", "2 : 4", "2 : 5",
              Joined({"The number format should be set to suit the requirements of your design.The 2 : 3",
                      "format has a 1 mil resolution, 2 : 4 has a 0.1 mil resolution, and 2 : 5 has a 0.01 mil "
                      "resolution.",
                      "If you are using one of the higher resolutions you should check the PCB manufacturer supports",
                      "the format. The 2 : 4 and 2 : 5 formats only need to be chosenif there are holes on a grid "
                      "finer",
                      "then 1 mil."}));
}

void TNCDrillSetupDialog::MillimeterRadioButtonClick() {
  ShowFormats("4 : 2", "4 : 3", "4 : 4",
              Joined({"The number format should be set to suit the requirements of your design.The 4 : 2",
                      "format has a 1 mm resolution, 4 : 3 has a 1 um resolution, and 4 : 4 has a 0.1 um resolution.",
                      "If you are using one of the higher resolutions you should check the PCB manufacturer supports",
                      "the format."}));
}

// Null settings return at once, leaving captions, buttons and any earlier settings pointer as they
// were. Otherwise the pointer is kept for SaveSetUp and must stay valid until the dialog closes.
void TNCDrillSetupDialog::LoadSetUp(TNCDrillSetUp* settings, std::string_view languageName) {
  if (settings == nullptr) return;
  // Captions come first: the table also names Label3, whose explanation is filled in by the units
  // handlers below.
  ApplyDialogCaptions(*this, languageName, kNCDrillSetupCaptions);
  SetUp = settings;
  if (settings->GetUnits() == 0) {
    InchesRadioButton->setChecked(true);
    // setChecked doesn't emit clicked, so the handler is called directly to bring the format texts
    // in line with the units.
    InchesRadioButtonClick();
  } else if (settings->GetUnits() == 1) {
    MillimeterRadioButton->setChecked(true);
    MillimeterRadioButtonClick();
  }
  // The array position is the stored number, and SaveSetUp uses the same order. A stored 1 with
  // inches checks "2 : 4". Numbers above 2 check nothing, which also keeps the index inside the
  // array.
  QRadioButton* formats[] = {Fomat1RadioButton, Fomat2RadioButton, Fomat3RadioButton};
  if (settings->GetNumberFormat() <= 2) formats[settings->GetNumberFormat()]->setChecked(true);
  QRadioButton* zeros[] = {KeepZeroeRadioButton, LeadRadioButton, trailRadioButton};
  if (settings->GetZeroSuppression() <= 2) zeros[settings->GetZeroSuppression()]->setChecked(true);
  (settings->GetReference() == 1 ? absRadioButton : relRadioButton)->setChecked(true);
  OptimizeCheckBox->setChecked(settings->GetOptimize() != 0);
}

// Does nothing until LoadSetUp has stored a settings object. In a group with no button checked,
// the stored value is kept.
void TNCDrillSetupDialog::SaveSetUp() {
  if (SetUp == nullptr) return;
  if (InchesRadioButton->isChecked()) SetUp->SetUnits(0);
  if (MillimeterRadioButton->isChecked()) SetUp->SetUnits(1);
  const QRadioButton* formats[] = {Fomat1RadioButton, Fomat2RadioButton, Fomat3RadioButton};
  const QRadioButton* zeros[] = {KeepZeroeRadioButton, LeadRadioButton, trailRadioButton};
  // One loop serves both groups because each has three buttons numbered 0 to 2; with
  // trailRadioButton checked, zero suppression becomes 2.
  for (std::uint8_t i = 0; i < 3; ++i) {
    if (formats[i]->isChecked()) SetUp->SetNumberFormat(i);
    if (zeros[i]->isChecked()) SetUp->SetZeroSuppression(i);
  }
  // LoadSetUp treats every value but 1 as relative, and such a value is saved back as 0.
  if (absRadioButton->isChecked()) SetUp->SetReference(1);
  if (relRadioButton->isChecked()) SetUp->SetReference(0);
  SetUp->SetOptimize(OptimizeCheckBox->isChecked() ? 1 : 0);
}

// Saves before closing, so the settings are already up to date when the caller sees the accepted
// result.
void TNCDrillSetupDialog::OkButtonClick() {
  SaveSetUp();
  done(QDialog::Accepted);
}

}  // namespace board
