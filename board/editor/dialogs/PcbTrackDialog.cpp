/*
 * Shows one track's net, end points and length, and writes its lock flag and segment width back on
 * OK. The constructor builds the widgets under fixed object names, InitDialog fills them and keeps
 * the pointers it is given, and OkButtonClick reads the boxes and changes the track. InitDialog
 * has to come first, since the rules and OK handlers return at once while no track is set. The
 * track, the nets and the board are borrowed and must stay alive while the dialog is in use.
 */
#include "board/editor/dialogs/PcbTrackDialog.h"

#include <QCheckBox>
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
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

namespace {

// Each name has to match an object name given in the constructor, so renaming a widget there means
// changing it here too. The length and width labels have no entry.
constexpr TCaptionTarget kPcbTrackCaptions[] = {
    {2931, ""},
    {2932, "PropertiesGroupBox"},
    {2933, "NetNameLabel"},
    {2934, "StartXLabel"},
    {2935, "StartYLabel"},
    {2936, "EndXLabel"},
    {2937, "EndYLabel"},
    {2938, "LockedCheckBox"},
    {2939, "RulesLabel"},
    {kOkCaptionId, "OkButton"},
    {kCancelCaptionId, "CancelButton"},
};

// Collects the segments in index order as borrowed pointers, so the list must not be kept once the
// track's segments change. A track without segments gives an empty list.
std::vector<TTrackSeg*> TrackSegs(const TTrack& track) {
  std::vector<TTrackSeg*> segs;
  for (std::int32_t s = 0; s < track.GetSegCount(); ++s) segs.push_back(track.GetSeg(s));
  return segs;
}

}  // namespace

TPcbTrackDialog::TPcbTrackDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("TrackDialog"));
  auto* root = new QVBoxLayout(this);
  auto* group = Named(new QGroupBox(QStringLiteral("Properties")), "PropertiesGroupBox");
  auto* grid = new QGridLayout(group);
  // Each row holds the address of a member pointer, so the loop can create the box and store it in
  // the dialog in one step.
  const struct {
    const char* labelName;
    const char* labelText;
    QLineEdit** edit;
    const char* editName;
  } rows[] = {
      {"NetNameLabel", "NetName:", &NetNameEdit, "NetNameEdit"}, {"StartXLabel", "StartX:", &StartXEdit, "StartXEdit"},
      {"StartYLabel", "StartY:", &StartYEdit, "StartYEdit"},     {"EndXLabel", "EndX:", &EndXEdit, "EndXEdit"},
      {"EndYLabel", "EndY:", &EndYEdit, "EndYEdit"},             {"LengthLabel", "Length:", &LengthEdit, "LengthEdit"},
  };
  // The counter runs on past the loop: the six boxes take rows 0 to 5, then the lock box takes 6,
  // the rules button 7 and the width 8.
  int row = 0;
  for (const auto& r : rows) {
    *r.edit = Named(new QLineEdit, r.editName);
    (*r.edit)->setEnabled(false);
    grid->addWidget(Named(new QLabel(QString::fromLatin1(r.labelText)), r.labelName), row, 0);
    // The row moves on here and not at the label, which keeps both on the same line of the grid.
    grid->addWidget(*r.edit, row++, 1);
  }
  LockedCheckBox = Named(new QCheckBox(QStringLiteral("Locked")), "LockedCheckBox");
  grid->addWidget(LockedCheckBox, row++, 0, 1, 2);
  RulesBitBtn = Named(new QPushButton(QStringLiteral("...")), "RulesBitBtn");
  grid->addWidget(Named(new QLabel(QStringLiteral("Rules")), "RulesLabel"), row, 0);
  grid->addWidget(RulesBitBtn, row++, 1);
  WidthEdit = Named(new QLineEdit, "WidthEdit");
  grid->addWidget(Named(new QLabel(QStringLiteral("Width:")), "WidthLabel"), row, 0);
  grid->addWidget(WidthEdit, row++, 1);
  root->addWidget(group);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OkButton = Named(new QPushButton(QStringLiteral("Ok")), "OkButton");
  CancelButton = Named(new QPushButton(QStringLiteral("Cancel")), "CancelButton");
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  root->addLayout(buttons);
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(RulesBitBtn, &QPushButton::clicked, this, [this] { RulesBitBtnClick(); });
  // The key handler gets the same routine as the button, so both ways of confirming pass the same
  // width checks.
  InstallDialogKeys(*this, "ESC1", "OK1", [this] { OkButtonClick(); });
}

TPcbTrackDialog::~TPcbTrackDialog() = default;

void TPcbTrackDialog::InitDialog(TTrack* track, std::int32_t unitScale, std::string_view languageName,
                                 TBrevanDatabase* board, std::uint8_t onlineCheckMode, TPCBDesignRuleSet* /*rules*/,
                                 TNetSystem* nets) {
  Mode = onlineCheckMode;
  ApplyDialogCaptions(*this, languageName, kPcbTrackCaptions);
  Nets = nets;
  Track = track;
  Board = board;
  LanguageName = std::string(languageName);
  Unit = UnitOfScale(unitScale);
  if (track == nullptr) return;
  // A net id that matches no net gives null, and the name box is then left as it is.
  const TSingleNet* net = nets != nullptr ? nets->FindNetByID(track->GetNetID()) : nullptr;
  if (net != nullptr) NetNameEdit->setText(Q(net->GetName()));
  StartXEdit->setText(LengthQ(track->GetStartPoint().X, Unit));
  StartYEdit->setText(LengthQ(track->GetStartPoint().Y, Unit));
  EndXEdit->setText(LengthQ(track->GetEndPoint().X, Unit));
  EndYEdit->setText(LengthQ(track->GetEndPoint().Y, Unit));
  // The length is rounded to a whole number before it is formatted, so 1234.5 becomes 1235.
  LengthEdit->setText(LengthQ(static_cast<std::int32_t>(std::lround(track->GetLength())), Unit));
  LockedCheckBox->setChecked(track->GetLocked() == 1);
  const TSegWidths widths = CompareSegWidths(TrackSegs(*track));
  // Segments of differing widths leave the box enabled but blank, and equal ones show their common
  // width. With 100000 and 150000 it starts empty, and leaving it so keeps both widths on OK. It
  // is disabled when there is no segment to set.
  WidthEdit->setEnabled(!widths.Same || widths.Count > 0);
  if (widths.Same && widths.Count > 0) WidthEdit->setText(LengthQ(widths.First, Unit));
  else WidthEdit->clear();
}

// Opens the rule editor on the track's net. The boxes are not refreshed afterwards, and the typed
// width is not tested until OK.
void TPcbTrackDialog::RulesBitBtnClick() {
  if (Board == nullptr || Track == nullptr) return;
  RunDesignRuleDialog(this, *Board, Track->GetNetID(), LanguageName, kFocusNet);
}

bool TPcbTrackDialog::OkButtonClick() {
  if (Track == nullptr) return false;
  // The width is read and checked before anything is changed: refused, the
  // dialog stays open and the track as it was.
  const std::vector<TTrackSeg*> segs = TrackSegs(*Track);
  bool setWidth = false;
  std::int32_t width = 0;
  // A disabled or blank box means no width change, so a track of mixed widths can have its lock
  // flag edited alone.
  if (WidthEdit->isEnabled() && !S(WidthEdit->text()).empty() && !segs.empty()) {
    const std::int32_t current = segs.front()->GetWidth();
    if (!TakeLengthBox(WidthEdit, Unit, current, width, "Width")) return false;
    const TNetClass* all = Nets != nullptr ? Nets->AllNets() : nullptr;
    const TSingleNet* net = all != nullptr ? all->FindNetByID(Track->GetNetID()) : nullptr;
    const TSegWidths widths = CompareSegWidths(segs);
    // A width that all segments already have skips the rule check and the write, so an unchanged
    // track can be confirmed whatever its net's rule says. Mixed segments go through the check
    // even if the typed value equals the first one's width.
    const bool same = widths.Same && widths.First == width;
    if (!same && !TakeDialogWidth(WidthEdit, Mode, net, width, Unit)) return false;
    setWidth = !same;
  }
  // The last refusal lies above, so from here on the lock flag and the width are written together.
  Track->SetLocked(LockedCheckBox->isChecked() ? 1 : 0);
  if (setWidth)
    for (TTrackSeg* seg : segs) seg->SetWidth(width);
  done(QDialog::Accepted);
  return true;
}

}  // namespace board
