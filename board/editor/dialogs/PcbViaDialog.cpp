/*
 * Edits one placed via: its position, lock and test-point flags, and the style it uses. InitDialog
 * stores the borrowed objects and fills the boxes, FillViaStyles lists the style table and marks
 * the via's own style, and OKButtonClick reads both coordinates before ApplyChanges writes
 * anything. The style button edits the shared table through another dialog, after which the list
 * is filled again. InitDialog must run before the dialog is shown, because OK does nothing without
 * a via.
 */
#include "board/editor/dialogs/PcbViaDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/dialogs/ViaGroupDialog.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/tracks/ElecVia.h"
#include "platform/CaptionTable.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The test-point label and its two check boxes have no entry in this table; InitDialog sets their
// texts itself.
constexpr TCaptionTarget kPcbViaCaptions[] = {
    {2911, ""},
    {2912, "PropertiesGroupBox"},
    {2913, "NetNameLabel"},
    {2914, "LocationXLabel"},
    {2915, "LocationYLabel"},
    {2916, "ViaNameLabel"},
    {2917, "LockedCheckBox"},
    {2918, "ViaStackLabel"},
    {kOkCaptionId, "OKButton"},
    {kCancelCaptionId, "CancelButton"},
};

// Through against through, or partial against partial over the same layers.
bool StyleFits(const TVia* found, const TVia* current) {
  // A via whose present style is not in the table has no current style to compare with, so nothing
  // fits and it keeps its style id.
  if (found == nullptr || current == nullptr) return false;
  if (found->GetThrough() == 1 && current->GetThrough() == 1) return true;
  // Start is compared with start and end with end. A partial style over layers 1 to 2 fits another
  // 1 to 2, but not 2 to 3 and not a through style.
  return found->GetThrough() == 0 && current->GetThrough() == 0 &&
         found->GetStartLayer() == current->GetStartLayer() && found->GetEndLayer() == current->GetEndLayer();
}

}  // namespace

TPcbViaDialog::TPcbViaDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("ViaDialog"));
  auto* root = new QVBoxLayout(this);
  auto* group = Named(new QGroupBox(QStringLiteral("Properties")), "PropertiesGroupBox");
  auto* grid = new QGridLayout(group);
  NetNameEdit = Named(new QLineEdit, "NetNameEdit");
  // The net name is for display; ApplyChanges does not read this box.
  NetNameEdit->setEnabled(false);
  LocationXEdit = Named(new QLineEdit, "LocationXEdit");
  LocationYEdit = Named(new QLineEdit, "LocationYEdit");
  ViaNameComboBox = Named(new QComboBox, "ViaNameComboBox");
  ViaStackBitBtn = Named(new QPushButton(QStringLiteral("...")), "ViaStackBitBtn");
  LockedCheckBox = Named(new QCheckBox(QStringLiteral("Locked")), "LockedCheckBox");
  TestTopEn = Named(new QCheckBox(QStringLiteral("Top")), "TestTopEn");
  TestBotEn = Named(new QCheckBox(QStringLiteral("Bottom")), "TestBotEn");
  // The grid has three columns: labels stand in the first and most fields span the other two,
  // while the test-point row puts one check box in each.
  grid->addWidget(Named(new QLabel(QStringLiteral("NetName:")), "NetNameLabel"), 0, 0);
  grid->addWidget(NetNameEdit, 0, 1, 1, 2);
  grid->addWidget(Named(new QLabel(QStringLiteral("LocationX:")), "LocationXLabel"), 1, 0);
  grid->addWidget(LocationXEdit, 1, 1, 1, 2);
  grid->addWidget(Named(new QLabel(QStringLiteral("LocationY:")), "LocationYLabel"), 2, 0);
  grid->addWidget(LocationYEdit, 2, 1, 1, 2);
  grid->addWidget(Named(new QLabel(QStringLiteral("ViaName:")), "ViaNameLabel"), 3, 0);
  grid->addWidget(ViaNameComboBox, 3, 1, 1, 2);
  grid->addWidget(Named(new QLabel(QStringLiteral("ViaStack:")), "ViaStackLabel"), 4, 0);
  grid->addWidget(ViaStackBitBtn, 4, 1, 1, 2);
  grid->addWidget(LockedCheckBox, 5, 0, 1, 3);
  grid->addWidget(Named(new QLabel(QStringLiteral("TestPoint")), "TestPointLabel"), 6, 0);
  grid->addWidget(TestTopEn, 6, 1);
  grid->addWidget(TestBotEn, 6, 2);
  root->addWidget(group);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKButton = Named(new QPushButton(QStringLiteral("OK")), "OKButton");
  CancelButton = Named(new QPushButton(QStringLiteral("Cancel")), "CancelButton");
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  root->addLayout(buttons);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(ViaStackBitBtn, &QPushButton::clicked, this, [this] { ViaStackBitBtnClick(); });
  InstallDialogKeys(*this, "ESC1", "OK1", [this] { OKButtonClick(); });
}

TPcbViaDialog::~TPcbViaDialog() = default;

// The style table, layers and nets are stored before the null check on the via, so the style
// button works even without one. The unit is set after it, which is enough because OK refuses a
// null via before using the unit.
void TPcbViaDialog::InitDialog(TElecVia* via, TViaGroup* styles, std::string_view languageName, TPoint origin,
                               std::int32_t unitScale, const TLayerStack* layers, TNetSystem* nets) {
  Via = via;
  Styles = styles;
  LanguageName = std::string(languageName);
  Origin = origin;
  UnitScale = unitScale;
  Layers = layers;
  Nets = nets;
  ApplyDialogCaptions(*this, languageName, kPcbViaCaptions);
  platform::CaptionTable captions;
  // The loaded table is not read here. Its load result decides whether the built-in Chinese
  // test-point texts are used at all; if loading fails, the constructor's English stays.
  if (platform::LoadCaptionTable(platform::CaptionFamily::Board, languageName, captions) ==
      platform::CaptionLoad::Loaded) {
    auto* label = findChild<QLabel*>(QStringLiteral("TestPointLabel"));
    // Any other language keeps the English texts for these three widgets.
    if (platform::SameText(languageName, "SimpleChinese")) {
      label->setText(QStringLiteral("测试点"));
      TestTopEn->setText(QStringLiteral("顶层测试点"));
      TestBotEn->setText(QStringLiteral("底层测试点"));
    } else if (platform::SameText(languageName, "TraditionalChinese")) {
      label->setText(QStringLiteral("測試點"));
      TestTopEn->setText(QStringLiteral("頂層測試點"));
      TestBotEn->setText(QStringLiteral("底層測試點"));
    }
  }
  if (via == nullptr) return;
  const TNetClass* all = nets != nullptr ? nets->AllNets() : nullptr;
  if (const TSingleNet* net = all != nullptr ? all->FindNetByID(via->GetNetID()) : nullptr)
    NetNameEdit->setText(Q(net->GetName()));
  Unit = UnitOfScale(unitScale);
  // Coordinates are shown relative to the origin: a via at X 50000 with the origin at 20000 shows
  // the length 30000 in the display unit. OKButtonClick passes the same origin when it reads the
  // boxes back.
  ShowCoordinateInBox(LocationXEdit, via->GetPosition().X, origin.X, Unit);
  ShowCoordinateInBox(LocationYEdit, via->GetPosition().Y, origin.Y, Unit);
  LockedCheckBox->setChecked(via->GetLocked() == 1);
  TestTopEn->setChecked(via->GetTestPointTop() == 1);
  TestBotEn->setChecked(via->GetTestPointBottom() == 1);
  FillViaStyles();
}

// Rebuilds the list from the table, one item per style in table order, so an item's index equals
// the style's index. It is called at set-up and again after the table has been edited.
void TPcbViaDialog::FillViaStyles() {
  ViaNameComboBox->clear();
  if (Styles == nullptr) return;
  for (std::int32_t i = 0; i < Styles->GetCount(); ++i) {
    const TVia* style = Styles->GetVia(i);
    ViaNameComboBox->addItem(Q(style->GetName()));
    // If no id matches, Qt leaves the first item selected. That does not change the via on OK,
    // because StyleFits refuses when the current style is missing.
    if (Via != nullptr && style->GetID() == Via->GetViaStyleID()) ViaNameComboBox->setCurrentIndex(i);
  }
}

void TPcbViaDialog::ViaStackBitBtnClick() {
  if (Styles == nullptr) return;
  {
    // The inner block destroys the style dialog before the list is rebuilt. The refill runs
    // whatever the dialog returned, and it selects the via's stored style again, so a choice not
    // yet confirmed with OK has to be made anew.
    TViaGroupDialog dialog(this);
    dialog.InitDialog(Layers, Styles, LanguageName, UnitScale, Nets != nullptr ? Nets->AllNets() : nullptr);
    dialog.exec();
  }
  FillViaStyles();
}

// Expects a via and a position that has already been read; OKButtonClick ensures both.
void TPcbViaDialog::ApplyChanges(TPoint at) {
  // Pressing OK without moving the via does not call SetPosition.
  if (at.X != Via->GetPosition().X || at.Y != Via->GetPosition().Y) Via->SetPosition(at);
  Via->SetLocked(LockedCheckBox->isChecked() ? 1 : 0);
  Via->SetTestPointTop(TestTopEn->isChecked() ? 1 : 0);
  Via->SetTestPointBottom(TestBotEn->isChecked() ? 1 : 0);
  // Position and flags are already written at this point, so a missing style table holds back just
  // the style.
  if (Styles == nullptr) return;
  const std::string chosen = S(ViaNameComboBox->currentText());
  // The present style is looked up before the loop because it decides which candidates fit.
  const TVia* current = Styles->FindViaByID(Via->GetViaStyleID());
  for (std::int32_t i = 0; i < Styles->GetCount(); ++i) {
    const TVia* style = Styles->GetVia(i);
    // The style is found by name and fit together, not by the selected index. If a through style
    // and a partial one share a name, a through via gets the through one. The first match wins,
    // and with no match the via keeps its style.
    if (platform::SameText(style->GetName(), chosen) && StyleFits(style, current)) {
      Via->SetViaStyleID(style->GetID());
      return;
    }
  }
}

bool TPcbViaDialog::OKButtonClick() {
  if (Via == nullptr) return false;
  // The location is read before anything is changed: refused, the dialog
  // stays open and the via as it was.
  TPoint at = Via->GetPosition();
  // The local copy serves as both the present value and the result. If X is refused, Y is not
  // read; if Y is refused, the new X is lost with the copy and the via is untouched.
  if (!TakeCoordinateBox(LocationXEdit, Origin.X, Unit, at.X, at.X, "Location X") ||
      !TakeCoordinateBox(LocationYEdit, Origin.Y, Unit, at.Y, at.Y, "Location Y"))
    return false;
  ApplyChanges(at);
  done(QDialog::Accepted);
  return true;
}

}  // namespace board
