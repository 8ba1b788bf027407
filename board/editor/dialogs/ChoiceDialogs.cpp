/*
 * Builds three small dialogs that hand one result back through pointers the caller lends them. In
 * each, the constructor creates and wires the widgets, Load stores the pointers and fills the
 * widgets, and the OK handler writes the user's choice through them. Load therefore has to run
 * before the dialog is shown, and the objects behind the pointers have to live until it closes.
 * Cancel closes without writing. OK closes with Accepted even when there was nothing to write, so
 * that result alone does not prove a change.
 */
#include "board/editor/dialogs/ChoiceDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/check/SnakeTrackSetup.h"
#include "board/model/display/LayerStack.h"
#include "platform/Texts.h"

namespace board {

namespace {

// A small picture of a filled polygon, for the layer dialog.
QPixmap PolygonPicture() {
  QPixmap picture(64, 64);
  // A new QPixmap has undefined pixels, so it is filled before painting; transparent lets the
  // dialog's background show around the shape.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 90, 0), 2));
  painter.setBrush(QColor(80, 200, 80));
  // The points span 8 to 58 across and 6 to 58 down, which leaves room for the 2 pixel pen inside
  // the 64 pixel square. drawPolygon joins the last point to the first, and its count of 5 has to
  // match this array.
  const QPointF points[] = {{8, 50}, {18, 10}, {46, 6}, {58, 30}, {40, 58}};
  painter.drawPolygon(points, 5);
  return picture;
}

}  // namespace

// The labels are created without a parent; adding them to the grid makes them children of the
// group box, which then owns them.
TFrmPlanarDialog::TFrmPlanarDialog(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FrmPlanarDialog"));
  setWindowTitle(QStringLiteral("Planar"));
  auto* layout = new QHBoxLayout(this);
  PolygonImage = Named(new QLabel(this), "PolygonImage");
  PolygonImage->setPixmap(PolygonPicture());
  PolygonImage->setAlignment(Qt::AlignTop);
  layout->addWidget(PolygonImage);
  auto* right = new QVBoxLayout;
  PropertiesGroupBox = Named(new QGroupBox(QStringLiteral("Properties"), this), "PropertiesGroupBox");
  auto* grid = new QGridLayout(PropertiesGroupBox);
  LayerLabel = NamedLabel("LayerLabel", "Layer");
  LayerComboBox = Named(new QComboBox(PropertiesGroupBox), "LayerComboBox");
  NetLabel = NamedLabel("NetLabel", "Net");
  NetComboBox = Named(new QComboBox(PropertiesGroupBox), "NetComboBox");
  LockedCheckBox = Named(new QCheckBox(QStringLiteral("Locked"), PropertiesGroupBox), "LockedCheckBox");
  KeepoutCheckBox = Named(new QCheckBox(QStringLiteral("Keepout"), PropertiesGroupBox), "KeepoutCheckBox");
  grid->addWidget(LayerLabel, 0, 0);
  grid->addWidget(LayerComboBox, 0, 1);
  grid->addWidget(NetLabel, 1, 0);
  grid->addWidget(NetComboBox, 1, 1);
  grid->addWidget(LockedCheckBox, 2, 0);
  grid->addWidget(KeepoutCheckBox, 2, 1);
  LayerComboBox->setMinimumWidth(140);
  right->addWidget(PropertiesGroupBox);
  // This call sets OKButton and CancelButton, so the connections to them have to come after it.
  AddOkCancelRow(*this, right, OKButton, "OKButton", "OK", CancelButton, "CancelButton");
  layout->addLayout(right, 1);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  // Qt emits activated for a user's choice and not for setCurrentIndex, so Load can fill and
  // preselect the box without running LayerComboBoxChange.
  connect(LayerComboBox, &QComboBox::activated, this, [this](int) { LayerComboBoxChange(); });
  connect(KeepoutCheckBox, &QCheckBox::clicked, this, [this] { KeepoutCheckBoxClick(); });
  InstallDialogKeys(*this, "ESC1", "Ok1", [this] { OKButtonClick(); });
}

// Can be called again for another layer: the list is rebuilt from empty. layerCode is read here to
// preselect a row and written later by OKButtonClick.
void TFrmPlanarDialog::Load(std::int32_t* layerCode, TLayerStack* layerStack, std::string_view language,
                            std::int32_t originX, std::int32_t originY, TNetClass* allNets) {
  layerCode_ = layerCode;
  layerStack_ = layerStack;
  originX_ = originX;
  originY_ = originY;
  allNets_ = allNets;
  // The captions of the table; the form's caption then follows the language.
  const std::vector<std::function<void(const QString&)>> setters = {
      [this](const QString& t) { setWindowTitle(t); },
      [this](const QString& t) { PropertiesGroupBox->setTitle(t); },
      [this](const QString& t) { LayerLabel->setText(t); },
      [this](const QString& t) { NetLabel->setText(t); },
      [this](const QString& t) { LockedCheckBox->setText(t); },
      [this](const QString& t) { KeepoutCheckBox->setText(t); },
      [this](const QString& t) { OKButton->setText(t); },
      [this](const QString& t) { CancelButton->setText(t); }};
  // The position of an id here picks the setter at the same position above, so 1111 goes to the
  // window title and 1114 to the group box. Both lists hold eight entries and have to be changed
  // together.
  static constexpr std::uint32_t kIds[] = {1111, 1114, 1115, 1116, 1117, 1118, kOkCaptionId, kCancelCaptionId};
  const platform::CaptionLoad load = platform::ApplyCaptions(
      platform::CaptionFamily::Board, language, kIds,
      [&setters](std::size_t index, const std::string& caption) { setters[index](Q(caption)); });
  // The title set from id 1111 is replaced for these three languages; another loaded language
  // keeps the caption from the table.
  if (load == platform::CaptionLoad::Loaded) {
    if (platform::SameText(language, "English"))
      setWindowTitle(QStringLiteral("Modify Planar"));
    else if (platform::SameText(language, "SimpleChinese"))
      setWindowTitle(QString::fromUtf8("修改图形"));
    else if (platform::SameText(language, "TraditionalChinese"))
      setWindowTitle(QString::fromUtf8("修改圖形"));
  }
  LayerComboBox->clear();
  if (layerStack_ != nullptr) {
    // Stays null without a code variable or when the stack has no layer for the code; no row is
    // preselected then.
    const TLayer* current = layerCode_ != nullptr ? layerStack_->GetLayer(*layerCode_) : nullptr;
    for (std::int32_t index = 0; index < layerStack_->GetCount(); ++index) {
      const TLayer* layer = layerStack_->GetLayerByIndex(index);
      // Skipped layers make the row number differ from the index in the stack, which is why rows
      // are matched to layers by name here and in the handlers.
      if (layer->GetEnabled() == 0 || layer->GetVisible() == 0) continue;
      LayerComboBox->addItem(Q(layer->GetName()));
    }
    // A current layer that is disabled or hidden is not in the list, so findText gives -1 and the
    // box shows no choice. OK then leaves the caller's code as it was.
    LayerComboBox->setCurrentIndex(current != nullptr ? LayerComboBox->findText(Q(current->GetName())) : -1);
  }
  // These start disabled; LayerComboBoxChange enables the net and keepout boxes once the user
  // picks a layer.
  NetComboBox->setEnabled(false);
  LockedCheckBox->setEnabled(false);
  KeepoutCheckBox->setEnabled(false);
}

// The net box is usable just for layers from kTopLayer to kBottomLayer, both included, while the
// keepout box becomes usable after any pick.
void TFrmPlanarDialog::LayerComboBoxChange() {
  const std::int32_t code =
      layerStack_ != nullptr ? layerStack_->FindCodeByName(S(LayerComboBox->currentText())) : 0;
  NetComboBox->setEnabled(code >= kTopLayer && code <= kBottomLayer);
  KeepoutCheckBox->setEnabled(true);
}

void TFrmPlanarDialog::KeepoutCheckBoxClick() { NetComboBox->setEnabled(!KeepoutCheckBox->isChecked()); }

// Writes the layer code if a row is chosen and its name resolves to a positive code; otherwise the
// caller's variable keeps its value.
void TFrmPlanarDialog::OKButtonClick() {
  if (layerCode_ != nullptr && layerStack_ != nullptr && LayerComboBox->currentIndex() >= 0) {
    const std::int32_t code = layerStack_->FindCodeByName(S(LayerComboBox->currentText()));
    if (code > 0) *layerCode_ = code;
  }
  done(QDialog::Accepted);
}

TSnakeTrackSetupDialog::TSnakeTrackSetupDialog(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("SnakeTrackSetupDialog"));
  setWindowTitle(QStringLiteral("SnakeTrackSetupDialog"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  WidthEdit = Named(new QLineEdit(this), "WidthEdit");
  HeightEdit = Named(new QLineEdit(this), "HeightEdit");
  GapEdit = Named(new QLineEdit(this), "GapEdit");
  AngleModeComboBox = Named(new QComboBox(this), "AngleModeComboBox");
  // The row number itself is stored as the angle mode, 0 for Orthogonal and 1 for Diagonal, so
  // changing the order changes the meaning of saved setups.
  AngleModeComboBox->addItems({QStringLiteral("Orthogonal"), QStringLiteral("Diagonal")});
  directionComboBox = Named(new QComboBox(this), "directionComboBox");
  // Stored by row number as well: 0 is Left/Up and 1 is Right/Down.
  directionComboBox->addItems({QStringLiteral("Left/Up"), QStringLiteral("Right/Down")});
  grid->addWidget(NamedLabel("WidthLabel", "Width:"), 0, 0);
  grid->addWidget(WidthEdit, 0, 1);
  grid->addWidget(NamedLabel("HeigthLabel", "Heigth:"), 1, 0);
  grid->addWidget(HeightEdit, 1, 1);
  grid->addWidget(NamedLabel("GapLabel", "Gap:"), 2, 0);
  grid->addWidget(GapEdit, 2, 1);
  grid->addWidget(NamedLabel("AngleModeLabel", "AngleMode:"), 3, 0);
  grid->addWidget(AngleModeComboBox, 3, 1);
  grid->addWidget(NamedLabel("directionLabel", "direction:"), 4, 0);
  grid->addWidget(directionComboBox, 4, 1);
  layout->addLayout(grid);
  AddOkCancelRow(*this, layout, OKButton, "OKButton", "OK", CancelButton, "CancelButton");
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// Keeps the unit used to write the lengths, because OKButtonClick has to parse the texts in that
// same unit. With a null setup the fields stay as they are and OK just closes the dialog.
void TSnakeTrackSetupDialog::Load(TSnakeTrackSetup* setup, std::int32_t unitScale, std::string_view) {
  setup_ = setup;
  unit_ = UnitOfScale(unitScale);
  if (setup_ == nullptr) return;
  WidthEdit->setText(LengthQ(setup_->GetWidth(), unit_));
  HeightEdit->setText(LengthQ(setup_->GetHeight(), unit_));
  GapEdit->setText(LengthQ(setup_->GetGap(), unit_));
  // A mode other than 1 is shown as row 0. A stored 2, for example, appears as Orthogonal, and OK
  // then writes 0.
  AngleModeComboBox->setCurrentIndex(setup_->GetAngleMode() == 1 ? 1 : 0);
  directionComboBox->setCurrentIndex(setup_->GetDirection() == 1 ? 1 : 0);
}

void TSnakeTrackSetupDialog::OKButtonClick() {
  if (setup_ != nullptr) {
    setup_->SetWidth(ReadLength(WidthEdit->text(), unit_, setup_->GetWidth()));
    setup_->SetHeight(ReadLength(HeightEdit->text(), unit_, setup_->GetHeight()));
    setup_->SetGap(ReadLength(GapEdit->text(), unit_, setup_->GetGap()));
    // Qt selects the first row when a box is filled, and Load sets 0 or 1, so the index fits the
    // byte without a -1 turning into 255.
    setup_->SetAngleMode(static_cast<std::uint8_t>(AngleModeComboBox->currentIndex()));
    setup_->SetDirection(static_cast<std::uint8_t>(directionComboBox->currentIndex()));
  }
  done(QDialog::Accepted);
}

TFrmSelectLibDlg::TFrmSelectLibDlg(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FrmSelectLibDlg"));
  setWindowTitle(QStringLiteral("Select Lib "));
  auto* layout = new QVBoxLayout(this);
  Label1 = NamedLabel("Label1", "Please Select One Library To Add FootPrint");
  layout->addWidget(Label1);
  SelLibraryListView = Named(new QTreeWidget(this), "SelLibraryListView");
  SelLibraryListView->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Path")});
  SelLibraryListView->setRootIsDecorated(false);
  SelLibraryListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  // OkButtonClick rebuilds the path from the row's texts, so they must stay exactly as Load wrote
  // them.
  SelLibraryListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SelLibraryListView->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"));
  SelLibraryListView->setColumnWidth(0, 160);
  layout->addWidget(SelLibraryListView, 1);
  AddOkCancelRow(*this, layout, OkButton, "OkButton", "Ok", CancelButton, "CancelButton");
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  resize(480, 260);
}

void TFrmSelectLibDlg::Load(const std::vector<std::string>& paths, std::string* chosen) {
  chosen_ = chosen;
  SelLibraryListView->clear();
  for (const std::string& path : paths) {
    // Cuts after the last separator of either style. For "C:\libs\a.lib" the cut is 7, the folder
    // is "C:\libs\" and the name is "a.lib". A path without a separator gets an empty folder and
    // keeps its whole text as the name.
    const std::size_t cut = path.find_last_of("/\\");
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    // The tree given as parent owns the item and deletes it on clear.
    new QTreeWidgetItem(SelLibraryListView, {Q(name), Q(folder)});
  }
}

void TFrmSelectLibDlg::OkButtonClick() {
  if (chosen_ != nullptr) {
    const QTreeWidgetItem* row = SelLibraryListView->currentItem();
    // Qt can make a row current without selecting it, so both are tested; without a selected row
    // the caller's string is left alone. Folder plus name restores the path because the folder
    // kept its closing separator.
    if (row != nullptr && row->isSelected()) *chosen_ = S(row->text(1) + row->text(0));
  }
  done(QDialog::Accepted);
}

}  // namespace board
