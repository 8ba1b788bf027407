/*
 * Lets the user edit four flags owned by the caller through three check boxes and a pair of radio
 * buttons. The constructor builds the form and its click rules, Init then binds the flags by
 * address and shows them, and StoreOptions writes the controls back and closes with Accepted.
 * Cancel closes without writing, so the flags keep their values. The flags must stay alive until
 * the dialog has closed, since only their addresses are held.
 */
#include "board/editor/dialogs/TeardropOptionsDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"

namespace board {

namespace {

// Each name has to match the object name given to Named in the constructor, because the captions
// are assigned by name and not through the member pointers.
constexpr TCaptionTarget kTeardropOptionsCaptions[] = {
    {2601, ""},
    {2602, "GeneralGroupBox"},
    {2603, "AllPadsCheckBox"},
    {2604, "AllViasCheckBox"},
    {2605, "SelectedOnlyCheckBox"},
    {2608, "ActionGroupBox"},
    {2609, "AddRadioButton"},
    {2610, "RemoveRadioButton"},
    {kOkCaptionId, "OKButton"},
    {kCancelCaptionId, "CancelButton"},
};

}  // namespace

TFrmTeardropOptionsDialog::TFrmTeardropOptionsDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Teardrop Options"));
  auto* root = new QVBoxLayout(this);
  auto* general = Named(new QGroupBox(QStringLiteral("&General")), "GeneralGroupBox");
  auto* generalLayout = new QVBoxLayout(general);
  AllPadsCheckBox = Named(new QCheckBox(QStringLiteral("All Pads")), "AllPadsCheckBox");
  AllViasCheckBox = Named(new QCheckBox(QStringLiteral("All Vias")), "AllViasCheckBox");
  SelectedOnlyCheckBox = Named(new QCheckBox(QStringLiteral("Selected Objects Only")), "SelectedOnlyCheckBox");
  generalLayout->addWidget(AllPadsCheckBox);
  generalLayout->addWidget(AllViasCheckBox);
  generalLayout->addWidget(SelectedOnlyCheckBox);
  auto* action = Named(new QGroupBox(QStringLiteral("Action")), "ActionGroupBox");
  auto* actionLayout = new QVBoxLayout(action);
  AddRadioButton = Named(new QRadioButton(QStringLiteral("Add")), "AddRadioButton");
  RemoveRadioButton = Named(new QRadioButton(QStringLiteral("Remove")), "RemoveRadioButton");
  actionLayout->addWidget(AddRadioButton);
  actionLayout->addWidget(RemoveRadioButton);
  auto* groups = new QHBoxLayout;
  groups->addWidget(general);
  groups->addWidget(action);
  root->addLayout(groups);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKButton = Named(new QPushButton(QStringLiteral("OK")), "OKButton");
  CancelButton = Named(new QPushButton(QStringLiteral("Cancel")), "CancelButton");
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  root->addLayout(buttons);
  // The clicked signal comes from the user and not from setChecked, so the two handlers can't set
  // each other off. With all three boxes ticked, a click that ticks this one leaves only it;
  // unticking it later doesn't bring the other two back.
  connect(SelectedOnlyCheckBox, &QCheckBox::clicked, this, [this](bool on) {
    if (!on) return;
    AllPadsCheckBox->setChecked(false);
    AllViasCheckBox->setChecked(false);
  });
  // All Pads and All Vias don't exclude each other; ticking either one only clears Selected
  // Objects Only.
  for (QCheckBox* box : {AllPadsCheckBox, AllViasCheckBox})
    connect(box, &QCheckBox::clicked, this, [this](bool on) {
      if (on) SelectedOnlyCheckBox->setChecked(false);
    });
  connect(OKButton, &QPushButton::clicked, this, [this] { StoreOptions(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  InstallDialogKeys(*this, "ESC1", "OkEnter", [this] { StoreOptions(); });
}

TFrmTeardropOptionsDialog::~TFrmTeardropOptionsDialog() = default;

// The four flags share one type and add comes before selectedOnly, so two swapped arguments would
// still compile.
void TFrmTeardropOptionsDialog::Init(std::uint8_t& allPads, std::uint8_t& allVias, std::string_view languageName,
                                     std::uint8_t& add, std::uint8_t& selectedOnly) {
  ApplyDialogCaptions(*this, languageName, kTeardropOptionsCaptions);
  AllPads = &allPads;
  AllVias = &allVias;
  Add = &add;
  SelectedOnly = &selectedOnly;
  // Only the value 1 shows as ticked; a flag of 2 shows as unticked and is stored as 0 on OK.
  AllPadsCheckBox->setChecked(allPads == 1);
  AllViasCheckBox->setChecked(allVias == 1);
  SelectedOnlyCheckBox->setChecked(selectedOnly == 1);
  (add == 1 ? AddRadioButton : RemoveRadioButton)->setChecked(true);
}

void TFrmTeardropOptionsDialog::StoreOptions() {
  // Init sets the four pointers together, so testing one covers all. Before Init, OK just closes
  // the dialog.
  if (AllPads != nullptr) {
    *AllPads = AllPadsCheckBox->isChecked() ? 1 : 0;
    *AllVias = AllViasCheckBox->isChecked() ? 1 : 0;
    *SelectedOnly = SelectedOnlyCheckBox->isChecked() ? 1 : 0;
    *Add = AddRadioButton->isChecked() ? 1 : 0;
  }
  done(QDialog::Accepted);
}

}  // namespace board
