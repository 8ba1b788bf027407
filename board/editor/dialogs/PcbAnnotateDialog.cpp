/*
 * Lets the user pick one of four numbering directions, a start number and an accuracy, and writes
 * them through pointers that the caller supplies. One index from 0 to 3 ties everything together:
 * the label, the radio button and its group id, the picture and the stored direction. The
 * constructor builds the controls and draws the pictures. Load keeps the pointers and the unit,
 * and OKBtnClick stores the results, so Load has to run before the dialog can deliver anything.
 */
#include "board/editor/dialogs/PcbAnnotateDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"

namespace board {

namespace {

// The position is the direction's number, which OKBtnClick stores and DirectionPicture interprets.
// Reordering these texts means changing the picture logic and the image names as well.
constexpr const char* kDirections[4] = {"Up Then Across", "Down Then Across", "Across Then Up", "Across Then Down"};
constexpr const char* kImageNames[4] = {"UptheArcrossAnnotateImage", "DownThenArcRossImage", "ArcCrossThenUpImage",
                                        "AcrossThenDownImage"};

// A picture of the order in which a 3 x 3 block of components is numbered.
QPixmap DirectionPicture(int direction) {
  constexpr int kCell = 26, kSide = 3 * kCell;
  QPixmap picture(kSide, kSide);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  std::vector<QPointF> order;
  // Up or down within a column, then across; or across within a row, then up or down.
  const bool columns = direction < 2;
  // Directions 0 and 1 run along columns, 2 and 3 along rows; the even ones go upward.
  const bool upward = direction == 0 || direction == 2;
  for (int outer = 0; outer < 3; ++outer)
    for (int inner = 0; inner < 3; ++inner) {
      const int column = columns ? outer : inner;
      // Pixel rows grow downward, so going up starts at row 2. Direction 0 begins at column 0, row
      // 2, whose centre is (13, 65), and climbs to (13, 39); direction 3 begins at (13, 13) and
      // moves right to (39, 13).
      const int row = columns ? (upward ? 2 - inner : inner) : (upward ? 2 - outer : outer);
      order.emplace_back(column * kCell + kCell / 2.0, row * kCell + kCell / 2.0);
    }
  painter.setPen(QPen(QColor(0, 0, 160), 1.5));
  // The path is drawn before the dots so that the dots lie on top of it.
  for (std::size_t i = 1; i < order.size(); ++i) painter.drawLine(order[i - 1], order[i]);
  painter.setBrush(QColor(200, 40, 40));
  painter.setPen(Qt::NoPen);
  // The larger dot marks the component that is numbered first.
  for (std::size_t i = 0; i < order.size(); ++i) painter.drawEllipse(order[i], i == 0 ? 5.0 : 3.5, i == 0 ? 5.0 : 3.5);
  return picture;
}

}  // namespace

TPCBCompAnnotateDlg::TPCBCompAnnotateDlg(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("PCBCompAnnotateDlg"));
  setWindowTitle(QStringLiteral("Annotate"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  rgSelDir = Named(new QGroupBox(QStringLiteral("Dir"), this), "rgSelDir");
  auto* dirLayout = new QVBoxLayout(rgSelDir);
  directions_ = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    DirectionButtons[i] = new QRadioButton(QString::fromLatin1(kDirections[i]), rgSelDir);
    DirectionButtons[i]->setObjectName(QStringLiteral("rgSelDir%1").arg(i));
    // The explicit id makes checkedId return the direction itself; ids assigned by Qt would be
    // negative.
    directions_->addButton(DirectionButtons[i], i);
    dirLayout->addWidget(DirectionButtons[i]);
  }
  top->addWidget(rgSelDir, 1);
  auto* pictures = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    DirectionImages[i] = Named(new QLabel(this), kImageNames[i]);
    DirectionImages[i]->setPixmap(DirectionPicture(i));
    // All four pictures share one grid cell, and rgSelDirClick leaves only the selected one
    // visible.
    pictures->addWidget(DirectionImages[i], 0, 0);
  }
  top->addLayout(pictures);
  layout->addLayout(top);
  auto* fields = new QGridLayout;
  NumberLabel = NamedLabel("NumberLabel", "Start No.");
  NumberEidt = Named(new QLineEdit(QStringLiteral("1"), this), "NumberEidt");
  accuracyLabel = NamedLabel("accuracyLabel", "accuracy:");
  accuracyEdit = Named(new QLineEdit(this), "accuracyEdit");
  fields->addWidget(NumberLabel, 0, 0);
  fields->addWidget(NumberEidt, 0, 1);
  fields->addWidget(accuracyLabel, 1, 0);
  fields->addWidget(accuracyEdit, 1, 1);
  layout->addLayout(fields);
  // Has to come before the lines below, which use the OKBtn and CancelBtn it fills in.
  AddOkCancelRow(*this, layout, OKBtn, "OKBtn", "OK", CancelBtn, "CancelBtn");
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(directions_, &QButtonGroup::idClicked, this, [this](int) { rgSelDirClick(); });
  DirectionButtons[0]->setChecked(true);
  // Checking a button from code does not emit idClicked, so the first picture has to be selected
  // by a direct call.
  rgSelDirClick();
}

void TPCBCompAnnotateDlg::rgSelDirClick() {
  const int selected = directions_->checkedId();
  for (int i = 0; i < 4; ++i) DirectionImages[i]->setVisible(i == selected);
}

// The pointers are kept until OK, so their targets must live at least that long; each may be null.
// Only the accuracy is shown from its target, with 0 standing in for a null pointer.
void TPCBCompAnnotateDlg::Load(std::int32_t unitScale, std::string_view language, std::int32_t* accuracy,
                               std::int32_t* startNumber, std::int32_t* direction) {
  accuracy_ = accuracy;
  startNumber_ = startNumber;
  direction_ = direction;
  scale_ = unitScale;
  // Set before the accuracy is shown. OKBtnClick reads the text back in the same unit, so the two
  // must not differ.
  unit_ = UnitOfScale(unitScale);
  accuracyEdit->setText(LengthQ(accuracy_ != nullptr ? *accuracy_ : 0, unit_));
  // The rgSelDir names are the ones the constructor composes from the button index, so 3663
  // belongs to direction 0 and 3666 to direction 3.
  static constexpr TCaptionTarget kTargets[] = {{229, ""},           {3661, "NumberLabel"}, {3662, "accuracyLabel"},
                                                {3663, "rgSelDir0"}, {3664, "rgSelDir1"},   {3665, "rgSelDir2"},
                                                {3666, "rgSelDir3"}, {kOkCaptionId, "OKBtn"}, {kCancelCaptionId, "CancelBtn"}};
  static constexpr platform::CaptionFailureTexts kFailures{" Not Find", true, {}};
  ApplyDialogCaptions(*this, language, kTargets, kFailures);
}

void TPCBCompAnnotateDlg::OKBtnClick() {
  // With no button checked, checkedId is -1, which is stored as direction 0.
  if (direction_ != nullptr) *direction_ = std::max(directions_->checkedId(), 0);
  if (startNumber_ != nullptr && IsWholeText(NumberEidt->text())) {
    bool ok = false;
    const int number = NumberEidt->text().trimmed().toInt(&ok);
    // Text that is not a whole number, or one too large for an int such as 99999999999, leaves the
    // caller's start number as it was; the dialog still closes as accepted.
    if (ok) *startNumber_ = number;
  }
  if (accuracy_ != nullptr) *accuracy_ = ReadLength(accuracyEdit->text(), unit_, *accuracy_);
  done(QDialog::Accepted);
}

}  // namespace board
