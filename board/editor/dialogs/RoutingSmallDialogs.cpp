/*
 * Five small forms that each edit one value owned by the caller, and two functions that test a
 * routing width against a net's width rule. Init keeps the address of the caller's variable and
 * fills the boxes from it, so the variable has to outlive every later store. The store methods
 * write through that address and write nothing while it is still null. The width form stores what
 * was typed without consulting the rule; AcceptRoutingWidth is a separate step on the stored
 * value, and TakeDialogWidth wraps it for forms that keep their box open on a refusal.
 */
#include "board/editor/dialogs/RoutingSmallDialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/dialogs/TrackWidthRule.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Via.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The OK and Cancel row every form here ends with.
void AddButtons(QDialog* dialog, QVBoxLayout* root, QPushButton*& ok, QPushButton*& cancel) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // Both pointers are references to the caller's members, so the form can use the buttons as soon
  // as this returns.
  ok = Named(new QPushButton(QStringLiteral("OK")), "OKButton");
  cancel = Named(new QPushButton(QStringLiteral("Cancel")), "CancelButton");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  root->addLayout(buttons);
  // Cancel is wired here because it is the same for every form: it closes without storing. OK is
  // left to the caller, since each form stores something different.
  QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(QDialog::Rejected); });
}

// A style counts as through only when it starts on the top layer and ends on the bottom one; any
// other span, or the same span given in reverse, is treated as partial.
bool IsThrough(const TVia* style) { return style->GetStartLayer() == kTopLayer && style->GetEndLayer() == kBottomLayer; }

}  // namespace

// ---- Jump To Location ----

TFrmJumpdialog::TFrmJumpdialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Jump To Location"));
  auto* root = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  XEdit = Named(new QLineEdit, "XEdit");
  YEdit = Named(new QLineEdit, "YEdit");
  grid->addWidget(NamedLabel("XLabel", "X"), 0, 0);
  grid->addWidget(XEdit, 0, 1);
  grid->addWidget(NamedLabel("YLabel", "Y"), 1, 0);
  grid->addWidget(YEdit, 1, 1);
  root->addLayout(grid);
  AddButtons(this, root, OKButton, CancelButton);
  connect(OKButton, &QPushButton::clicked, this, [this] { StorePoint(); });
  // StorePoint closes the form itself, so the key action and the OK button end the same way here,
  // unlike in the width and layer forms.
  InstallDialogKeys(*this, "ESC1", "OkEnter", [this] { StorePoint(); });
}

// Keeps the address of the point, not a copy, and shows its coordinates as they are, with no
// origin subtracted.
void TFrmJumpdialog::Init(TPoint& point, const TPCBBoardOption* boardOption, std::string_view language) {
  static constexpr TCaptionTarget kCaptions[] = {
      {1791, ""}, {1792, "XLabel"}, {1793, "YLabel"}, {kOkCaptionId, "OKButton"}, {kCancelCaptionId, "CancelButton"}};
  ApplyDialogCaptions(*this, language, kCaptions);
  Point = &point;
  // Unit 0 of the board option selects millimetres. Any other unit, or no option at all, gives
  // mils. StorePoint reads the texts back in this same unit, so it has to be set before the boxes
  // are filled.
  Unit = UnitOfScale(boardOption != nullptr && boardOption->GetUnit() == 0 ? kMillimetreScale : kMilScale);
  XEdit->setText(LengthQ(point.X, Unit));
  YEdit->setText(LengthQ(point.Y, Unit));
}

void TFrmJumpdialog::StorePoint() {
  if (Point != nullptr) {
    // The present coordinate is passed along as the value to fall back on, and the last argument
    // allows a sign, since a location may be negative.
    Point->X = ReadLength(XEdit->text(), Unit, Point->X, true);
    Point->Y = ReadLength(YEdit->text(), Unit, Point->Y, true);
  }
  done(QDialog::Accepted);
}

// ---- Width ----

TFrmWidthDialog::TFrmWidthDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Width"));
  auto* root = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // Each row holds the address of the member that receives its edit, so one loop can create the
  // box, store it in the member and place it in the grid.
  const struct {
    const char* label;
    const char* text;
    QLineEdit** edit;
    const char* name;
  } rows[] = {{"NetNameLabel", "Net Name", &NetNameEdit, "NetNameEdit"},
              {"MinLabel", "Min", &MinEdit, "MinEdit"},
              {"PreferLabel", "Prefer", &PreferEdit, "PreferEdit"},
              {"MaxLabel", "Max", &MaxEdit, "MaxEdit"},
              {"FillLabel", "Current Width", &FillEdit, "FillEdit"}};
  int row = 0;
  // Comparing the new edit with FillEdit makes that box alone writable. It works because the
  // member has been assigned just before; the net name and the three rule values are for display
  // only.
  for (const auto& r : rows) {
    *r.edit = Named(new QLineEdit, r.name);
    (*r.edit)->setReadOnly(*r.edit != FillEdit);
    grid->addWidget(NamedLabel(r.label, r.text), row, 0);
    grid->addWidget(*r.edit, row++, 1);
  }
  root->addLayout(grid);
  AddButtons(this, root, OKButton, CancelButton);
  // Closing is added here and not in StoreWidth, because the key action below shares that method
  // and must not end the dialog.
  connect(OKButton, &QPushButton::clicked, this, [this] {
    StoreWidth();
    done(QDialog::Accepted);
  });
  // Enter stores and leaves the dialog open.
  InstallDialogKeys(*this, "ESC1", "OkEnter", [this] { StoreWidth(); });
}

void TFrmWidthDialog::Init(const TSingleNet* net, std::int32_t& width, std::string_view language,
                           std::int32_t unitScale) {
  static constexpr TCaptionTarget kCaptions[] = {{3071, ""},          {3072, "NetNameLabel"},       {3073, "MinLabel"},
                                                 {3074, "PreferLabel"}, {3075, "MaxLabel"},           {3076, "FillLabel"},
                                                 {kOkCaptionId, "OKButton"}, {kCancelCaptionId, "CancelButton"}};
  ApplyDialogCaptions(*this, language, kCaptions);
  Width = &width;
  Unit = UnitOfScale(unitScale);
  if (net != nullptr) NetNameEdit->setText(Q(net->GetName()));
  // A net may have no width rule; the four length boxes are then left as they were, and only the
  // net name is shown.
  if (const TRouteWidth* rule = NetWidthRule(net)) {
    PreferEdit->setText(LengthQ(rule->GetWidthRange()->GetPreferred(), Unit));
    MinEdit->setText(LengthQ(rule->GetWidthRange()->GetMinimum(), Unit));
    MaxEdit->setText(LengthQ(rule->GetWidthRange()->GetMaximum(), Unit));
    FillEdit->setText(LengthQ(width, Unit));
  }
  FillEdit->setFocus();
}

void TFrmWidthDialog::StoreWidth() {
  // The width held so far is the fallback for ReadLength. No sign argument is passed, so the text
  // is read as an unsigned length.
  if (Width != nullptr) *Width = ReadLength(FillEdit->text(), Unit, *Width);
}

bool AcceptRoutingWidth(std::uint8_t onlineCheckMode, const TSingleNet* net, std::int32_t width) {
  // The rule is tested first, so the question below comes up only for a width that was refused,
  // and only in mode 1. A refusal in any other mode is final and silent; telling the user is left
  // to the caller.
  if (WidthRuleAllows(onlineCheckMode, NetWidthRule(net), width)) return true;
  if (onlineCheckMode != 1) return false;
  return platform::ConfirmYesNo("This Value has exceed Width Range, whether Yes or not to continue ?") ==
         platform::MsgResult::Yes;
}

// The caller should write the width into its object only after true. Both refusing branches leave
// the typed text in the box so that it can be corrected.
bool TakeDialogWidth(QLineEdit* box, std::uint8_t onlineCheckMode, const TSingleNet* net, std::int32_t width,
                     const TDisplayUnit& unit) {
  if (AcceptRoutingWidth(onlineCheckMode, net, width)) return true;
  if (onlineCheckMode == 1) {
    // The user answered No to the question: nothing more to say.
    box->setFocus();
    box->selectAll();
    return false;
  }
  // The rule is used without a null test because a net without one sets no bound: a width refused
  // in this branch means that a rule exists.
  const TDataRangeSet* range = NetWidthRule(net)->GetWidthRange();
  return RefuseBox(box, "Width " + LengthText(width, unit) + " lies outside the width rule of net " + net->GetName() +
                            " (" + LengthText(range->GetMinimum(), unit) + " to " +
                            LengthText(range->GetMaximum(), unit) + ")");
}

// ---- Layer ----

TFrmLayerDialog::TFrmLayerDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Layer"));
  auto* root = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  LayerCodeEdit = Named(new QLineEdit, "LayerCodeEdit");
  row->addWidget(NamedLabel("FillLabel", "Fill in data"));
  row->addWidget(LayerCodeEdit);
  root->addLayout(row);
  AddButtons(this, root, OKButton, CancelButton);
  connect(OKButton, &QPushButton::clicked, this, [this] {
    StoreLayer();
    done(QDialog::Accepted);
  });
  // The key action stores the number but leaves the form open; only the OK button also closes it.
  InstallDialogKeys(*this, "ESC1", "OkEnter", [this] { StoreLayer(); });
}

// Keeps the address of the caller's number, which StoreLayer overwrites. The number is shown as it
// is, with no check that such a layer exists.
void TFrmLayerDialog::Init(std::int32_t& number, std::string_view language) {
  static constexpr TCaptionTarget kCaptions[] = {
      {3221, ""}, {3222, "FillLabel"}, {kOkCaptionId, "OKButton"}, {kCancelCaptionId, "CancelButton"}};
  ApplyDialogCaptions(*this, language, kCaptions);
  Number = &number;
  LayerCodeEdit->setText(QString::number(number));
  LayerCodeEdit->setFocus();
}

void TFrmLayerDialog::StoreLayer() {
  // A plain number: an unsigned length at a unit scale of 1.
  if (Number != nullptr) *Number = ReadLength(LayerCodeEdit->text(), TDisplayUnit{1, 1, ""}, *Number);
}

// ---- Via type ----

TFrmViaTypeDiaog::TFrmViaTypeDiaog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("ViaType"));
  auto* root = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  auto* modes = Named(new QGroupBox(QStringLiteral("Via Mode")), "ViaModeGroupBox");
  auto* modesLayout = new QVBoxLayout(modes);
  ViaModeRadioGroup = new QButtonGroup(this);
  int index = 0;
  // The position in this list serves as button id, as mode number in FillViaList and as suffix of
  // the object name the captions look for. Reordering the items means changing all three uses.
  for (const char* item : {"Automatic", "Partial", "Through"}) {
    auto* radio = new QRadioButton(QString::fromLatin1(item));
    radio->setObjectName(QStringLiteral("ViaModeRadioGroup") + QString::number(index));
    ViaModeRadioGroup->addButton(radio, index++);
    modesLayout->addWidget(radio);
  }
  ViaModeRadioGroup->button(0)->setChecked(true);
  body->addWidget(modes);
  ViaListBox = Named(new QListWidget, "ViaListBox");
  body->addWidget(ViaListBox);
  root->addLayout(body);
  auto* extra = new QHBoxLayout;
  ApplyButton = Named(new QPushButton(QStringLiteral("Apply")), "ApplyButton");
  extra->addWidget(ApplyButton);
  extra->addWidget(Named(new QPushButton(QStringLiteral("Help")), "HelpButton"));
  extra->addStretch();
  root->addLayout(extra);
  AddButtons(this, root, OKButton, CancelButton);
  // idClicked reports clicks by the user, not setChecked calls from the program, which is why Init
  // has to call FillViaList itself after choosing a mode.
  connect(ViaModeRadioGroup, &QButtonGroup::idClicked, this, [this] { FillViaList(); });
  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  InstallDialogKeys(*this, "ESC1", "OkEnter", [this] { OKButtonClick(); });
}

void TFrmViaTypeDiaog::Init(const std::vector<TVia*>& styles, std::int32_t& currentId, std::string_view language) {
  static constexpr TCaptionTarget kCaptions[] = {
      {3231, ""},           {3232, "ViaModeGroupBox"},  {3233, "ViaModeRadioGroup0"},      {3234, "ViaModeRadioGroup1"},
      {3235, "ViaModeRadioGroup2"}, {3236, "ApplyButton"}, {3237, "HelpButton"}, {kOkCaptionId, "OKButton"},
      {kCancelCaptionId, "CancelButton"}};
  ApplyDialogCaptions(*this, language, kCaptions);
  // Only the pointers are copied, so the styles themselves have to stay alive while the dialog is
  // in use.
  Styles = styles;
  CurrentId = &currentId;
  // Opens in the mode that fits the current style: Through (2) or Partial (1). If no style has the
  // current id, the mode stays Automatic and the list is not filled here.
  for (const TVia* style : Styles) {
    if (style->GetID() != currentId) continue;
    ViaModeRadioGroup->button(IsThrough(style) ? 2 : 1)->setChecked(true);
    FillViaList();
    break;
  }
}

// Rebuilds the list for the checked mode, with the current style first and selected and the others
// after it in their given order.
void TFrmViaTypeDiaog::FillViaList() {
  ViaListBox->clear();
  const int mode = ViaModeRadioGroup->checkedId();
  // Mode 0 lets everything pass. Otherwise the two truth values must agree: a partial style in
  // mode 1 gives false == false and passes, a through style in mode 1 gives false == true and is
  // left out.
  const auto passes = [mode](const TVia* style) { return mode == 0 || (mode == 2) == IsThrough(style); };
  const TVia* current = nullptr;
  for (const TVia* style : Styles)
    if (CurrentId != nullptr && style->GetID() == *CurrentId) current = style;
  // A current style that the mode filters out is not listed, and no row is selected here. Applying
  // without a selection then keeps the caller's id.
  if (current != nullptr && passes(current)) {
    ViaListBox->addItem(Q(current->GetName()));
    ViaListBox->setCurrentRow(0);
  }
  // The current style is skipped by pointer, so it does not appear twice.
  for (const TVia* style : Styles)
    if (style != current && passes(style)) ViaListBox->addItem(Q(style->GetName()));
}

// Writes the id into the caller's variable at once, while the dialog stays open. The style is
// found by name because list rows do not match positions in Styles; with equal names the first one
// wins.
void TFrmViaTypeDiaog::ApplyButtonClick() {
  const QListWidgetItem* item = ViaListBox->currentItem();
  if (item != nullptr && CurrentId != nullptr) {
    const std::string name = S(item->text());
    for (const TVia* style : Styles) {
      if (platform::SameText(style->GetName(), name)) {
        *CurrentId = style->GetID();
        break;
      }
    }
  }
  // Refilling moves the style just chosen to the top and selects it.
  FillViaList();
}

void TFrmViaTypeDiaog::OKButtonClick() {
  ApplyButtonClick();
  done(QDialog::Accepted);
}

// ---- Choose split net ----

TChooseSplitFrm::TChooseSplitFrm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Choose Split Net"));
  // Only OK ends it: no close button.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
  auto* root = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  LayerValueLabel = NamedLabel("LayerValueLabel", "");
  NetComboBox = Named(new QComboBox, "NetComboBox");
  grid->addWidget(NamedLabel("LayerLabel", "Layer"), 0, 0);
  grid->addWidget(LayerValueLabel, 0, 1);
  grid->addWidget(NamedLabel("NetLabel", "Net"), 1, 0);
  grid->addWidget(NetComboBox, 1, 1);
  root->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKButton = Named(new QPushButton(QStringLiteral("OK")), "OKButton");
  buttons->addWidget(OKButton);
  root->addLayout(buttons);
  connect(OKButton, &QPushButton::clicked, this, [this] { StoreNet(); });
}

// Without a layer the net list stays empty, and StoreNet then leaves the caller's name as it is.
void TChooseSplitFrm::Init(const TLayer* layer, std::string& netName) {
  NetName = &netName;
  NetComboBox->clear();
  if (layer == nullptr) return;
  LayerValueLabel->setText(Q(layer->GetName()));
  int selected = -1;
  for (std::int32_t i = 0; i < layer->GetNetCount(); ++i) {
    std::string name;
    layer->GetNetName(i, name);
    // Only the first match is kept, should the layer list a name twice.
    if (selected < 0 && platform::SameText(name, netName)) selected = i;
    NetComboBox->addItem(Q(name));
  }
  // Preselects the caller's net, or the first one when it is not on this layer: with nets A, B, C
  // and the name B, row 1; with the name D, row 0. An empty list gets -1.
  NetComboBox->setCurrentIndex(NetComboBox->count() > 0 ? std::max(selected, 0) : -1);
}

void TChooseSplitFrm::StoreNet() {
  const std::string chosen = S(NetComboBox->currentText());
  // An empty text means that there was nothing to choose, so the old name survives. The dialog is
  // accepted either way.
  if (NetName != nullptr && !chosen.empty()) *NetName = chosen;
  done(QDialog::Accepted);
}

}  // namespace board
