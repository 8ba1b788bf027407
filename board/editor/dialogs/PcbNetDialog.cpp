/*
 * Edits one net's name, colour, visibility and track width, and shows its routed length.
 * InitDialog keeps the net and its surroundings and fills the controls. OKButtonClick checks the
 * name and width first and then writes everything to the net at once, so Cancel or a refusal
 * leaves these settings alone. PanelColor holds the colour between the two; the panel only
 * displays it. Without a net, neither OK nor the rules button does anything.
 */
#include "board/editor/dialogs/PcbNetDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/RoutingSmallDialogs.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/dialogs/TrackWidthRule.h"
#include "board/editor/rules/DesignRuleDialog.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The names are the object names set in the constructor. LengthLabel and WidthLabel have no entry
// in this table.
constexpr TCaptionTarget kPcbNetCaptions[] = {
    {2951, ""},
    {2952, "PropertiesGroupBox"},
    {2953, "NameLabel"},
    {2954, "ColorLabel"},
    {2955, "ColorEnCheckBox"},
    {2956, "ShowCheckBox"},
    {2957, "RulesLabel"},
    {kOkCaptionId, "OKButton"},
    {kCancelCaptionId, "CancelButton"},
};

// Gathers the segments of all the net's tracks in track order. The pointers still belong to the
// tracks, so the list must not outlive a change to them; a net without tracks gives an empty list.
std::vector<TTrackSeg*> NetSegs(const TSingleNet& net) {
  std::vector<TTrackSeg*> segs;
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
    const TTrack* track = net.GetTrack(t);
    for (std::int32_t s = 0; s < track->GetSegCount(); ++s) segs.push_back(track->GetSeg(s));
  }
  return segs;
}

}  // namespace

TPcbNetDialog::TPcbNetDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("NetDialog"));
  auto* root = new QVBoxLayout(this);
  auto* group = Named(new QGroupBox(QStringLiteral("Properties")), "PropertiesGroupBox");
  auto* grid = new QGridLayout(group);
  NameEdit = Named(new QLineEdit, "NameEdit");
  ColorLabel = Named(new QLabel(QStringLiteral("Color:")), "ColorLabel");
  ColorPanel = Named(new QPushButton, "ColorPanel");
  ColorPanel->setFlat(true);
  // A flat button draws no face of its own, so the filled background is what makes the palette
  // colour set by SetPanelColor visible.
  ColorPanel->setAutoFillBackground(true);
  ColorEnCheckBox = Named(new QCheckBox(QStringLiteral("ColorEn")), "ColorEnCheckBox");
  ShowCheckBox = Named(new QCheckBox(QStringLiteral("Show")), "ShowCheckBox");
  RulesBitBtn = Named(new QPushButton(QStringLiteral("...")), "RulesBitBtn");
  LengthEdit = Named(new QLineEdit, "LengthEdit");
  // The length is computed from the routing and is for display only.
  LengthEdit->setEnabled(false);
  WidthEdit = Named(new QLineEdit, "WidthEdit");
  grid->addWidget(Named(new QLabel(QStringLiteral("Name:")), "NameLabel"), 0, 0);
  grid->addWidget(NameEdit, 0, 1);
  grid->addWidget(ColorLabel, 1, 0);
  grid->addWidget(ColorPanel, 1, 1);
  grid->addWidget(ColorEnCheckBox, 2, 0);
  grid->addWidget(ShowCheckBox, 2, 1);
  grid->addWidget(Named(new QLabel(QStringLiteral("Rules")), "RulesLabel"), 3, 0);
  grid->addWidget(RulesBitBtn, 3, 1);
  grid->addWidget(Named(new QLabel(QStringLiteral("Length:")), "LengthLabel"), 4, 0);
  grid->addWidget(LengthEdit, 4, 1);
  grid->addWidget(Named(new QLabel(QStringLiteral("Width:")), "WidthLabel"), 5, 0);
  grid->addWidget(WidthEdit, 5, 1);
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
  connect(ColorPanel, &QPushButton::clicked, this, [this] { ColorPanelClick(); });
  connect(ColorEnCheckBox, &QCheckBox::clicked, this, [this] { ColorEnCheckBoxClick(); });
  connect(RulesBitBtn, &QPushButton::clicked, this, [this] { RulesBitBtnClick(); });
  // The keys lead to the same OKButtonClick as the button, so the checks there hold for both.
  InstallDialogKeys(*this, "ESC1", "OK1", [this] { OKButtonClick(); });
}

TPcbNetDialog::~TPcbNetDialog() = default;

// Red is in the lowest byte, then green, then blue: 0xFF8000 shows as red 0, green 128, blue 255.
// Higher bits do not affect the display but stay in PanelColor, and OK writes them back unless
// another colour is chosen.
void TPcbNetDialog::SetPanelColor(std::int32_t color) {
  PanelColor = color;
  QPalette palette = ColorPanel->palette();
  palette.setColor(QPalette::Button, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
  ColorPanel->setPalette(palette);
}

void TPcbNetDialog::InitDialog(TSingleNet* net, std::int32_t unitScale, std::string_view languageName,
                               TBrevanDatabase* board, std::uint8_t onlineCheckMode, TPCBDesignRuleSet* rules,
                               TNetSystem* nets) {
  Mode = onlineCheckMode;
  ApplyDialogCaptions(*this, languageName, kPcbNetCaptions);
  Nets = nets;
  Net = net;
  Rules = rules;
  Board = board;
  LanguageName = std::string(languageName);
  Unit = UnitOfScale(unitScale);
  // The members are already set at this point, so a null net leaves a dialog whose handlers can
  // test Net.
  if (net == nullptr) return;
  NameEdit->setText(Q(net->GetName()));
  SetPanelColor(net->GetColor());
  ColorEnCheckBox->setChecked(net->GetUseOwnColor() == 1);
  ShowCheckBox->setChecked(net->GetVisible() == 1);
  // Rounded to a whole internal unit before it is converted to the display unit.
  LengthEdit->setText(LengthQ(static_cast<std::int32_t>(std::lround(net->GetRoutedLength())), Unit));
  const TSegWidths widths = CompareSegWidths(NetSegs(*net));
  // Three cases: equal widths are shown, differing widths leave the box enabled but blank, and
  // Same with a Count of 0 disables it. A blank box tells OKButtonClick to leave the widths alone.
  WidthEdit->setEnabled(!widths.Same || widths.Count > 0);
  if (widths.Same && widths.Count > 0) WidthEdit->setText(LengthQ(widths.First, Unit));
  else WidthEdit->clear();
  // setChecked does not emit clicked, so the colour controls are brought into line by hand.
  ColorEnCheckBoxClick();
}

// Only enables or disables the controls. PanelColor is kept when the box is cleared, and OK stores
// it together with the cleared flag.
void TPcbNetDialog::ColorEnCheckBoxClick() {
  ColorPanel->setEnabled(ColorEnCheckBox->isChecked());
  ColorLabel->setEnabled(ColorEnCheckBox->isChecked());
}

void TPcbNetDialog::ColorPanelClick() {
  const QColor start(PanelColor & 0xFF, (PanelColor >> 8) & 0xFF, (PanelColor >> 16) & 0xFF);
  const QColor chosen = QColorDialog::getColor(start, this);
  // Cancelling the colour dialog returns an invalid colour, and the old one stays. The bytes are
  // packed in the order that SetPanelColor unpacks.
  if (chosen.isValid()) SetPanelColor(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
}

void TPcbNetDialog::RulesBitBtnClick() {
  if (Board == nullptr || Net == nullptr) return;
  RunDesignRuleDialog(this, *Board, Net->GetNetID(), LanguageName, kFocusNet);
}

// Returns true only when the net was changed and the dialog closed. Every refusal returns before
// the first setter.
bool TPcbNetDialog::OKButtonClick() {
  if (Net == nullptr) return false;
  const std::string name = S(NameEdit->text());
  const TNetClass* all = Nets != nullptr ? Nets->AllNets() : nullptr;
  if (all != nullptr) {
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
      const TSingleNet* other = all->GetNet(i);
      // Comparing identifiers skips the net itself, so an unchanged name passes. A name held by
      // another net keeps the dialog open; without a net list, this check does not take place.
      if (other->GetNetID() != Net->GetNetID() && platform::SameText(other->GetName(), name)) return false;
    }
  }
  // The width is read and checked before anything is changed: refused, the
  // dialog stays open and the net as it was.
  const std::vector<TTrackSeg*> segs = NetSegs(*Net);
  bool setWidth = false;
  std::int32_t width = 0;
  // A blank box must not count as a width, or pressing OK on a net with mixed widths would even
  // them out.
  if (WidthEdit->isEnabled() && !S(WidthEdit->text()).empty() && !segs.empty()) {
    const std::int32_t current = segs.front()->GetWidth();
    if (!TakeLengthBox(WidthEdit, Unit, current, width, "Width")) return false;
    const TSegWidths widths = CompareSegWidths(segs);
    // True only if every segment already has this width. With all at 10 and 10 entered,
    // TakeDialogWidth and the write are both skipped; with 10 and 20 and 10 entered, the width is
    // checked and all segments get 10.
    const bool same = widths.Same && widths.First == width;
    if (!same && !TakeDialogWidth(WidthEdit, Mode, Net, width, Unit)) return false;
    setWidth = !same;
  }
  Net->SetName(name);
  Net->SetColor(PanelColor);
  Net->SetUseOwnColor(ColorEnCheckBox->isChecked() ? 1 : 0);
  Net->SetVisible(ShowCheckBox->isChecked() ? 1 : 0);
  // Reuses the list gathered before the checks, so the segments written are the ones that were
  // compared.
  if (setWidth)
    for (TTrackSeg* seg : segs) seg->SetWidth(width);
  done(QDialog::Accepted);
  return true;
}

}  // namespace board
