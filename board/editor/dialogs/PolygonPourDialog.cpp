/*
 * Edits the settings of one copper pour: track width, grid, layer, hatch direction, net, and the
 * handling of dead copper and small islands. InitDialog loads the pour and the board's layers and
 * nets into the boxes, AreaCheckBoxClick ties the two lengths to the island option, and
 * OkButtonClick writes everything back. Layers and nets are matched by name, since their list
 * positions differ from those in the board. InitDialog must run first; without a pour and a
 * database, OK closes the dialog and changes nothing.
 */
#include "board/editor/dialogs/PolygonPourDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "platform/NumberText.h"

namespace board {

namespace {

// The side of the solid pour's track and grid that the island box sets, in the
// display unit.
constexpr const char* kSolidLength = "20";

// Used for net names both when the pour's net is selected in the list and when the chosen name is
// turned back into a net.
bool SameIgnoringCase(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

TPolygonPourForm::TPolygonPourForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Polygon Pour"));
  auto* root = new QVBoxLayout(this);
  auto* properties = Named(new QGroupBox(QStringLiteral("Properties")), "Properties");
  auto* grid = new QGridLayout(properties);
  grid->addWidget(NamedLabel("HatchedTrackWithLabel", "Track With"), 0, 0);
  // Despite its name this box holds the pour's track width; the island area has its own box,
  // AreaEdit.
  SolidRemoveLessEdit = Named(new QLineEdit, "SolidRemoveLessEdit");
  grid->addWidget(SolidRemoveLessEdit, 0, 1);
  grid->addWidget(NamedLabel("HatchedGridSizeLabel", "Grid Size"), 1, 0);
  HatchedGridSizeEdit = Named(new QLineEdit, "HatchedGridSizeEdit");
  grid->addWidget(HatchedGridSizeEdit, 1, 1);
  grid->addWidget(NamedLabel("Label1", "Layer"), 2, 0);
  LayerComboBox = Named(new QComboBox, "LayerComboBox");
  grid->addWidget(LayerComboBox, 2, 1);
  auto* hatch = Named(new QGroupBox(QStringLiteral("Hach Mode")), "HatchModeRadioGroup");
  auto* hatchColumn = new QVBoxLayout(hatch);
  Hatch90Radio = Named(new QRadioButton(QStringLiteral("90 Degree")), "Hatch90Radio");
  Hatch45Radio = Named(new QRadioButton(QStringLiteral("45 Degree")), "Hatch45Radio");
  hatchColumn->addWidget(Hatch90Radio);
  hatchColumn->addWidget(Hatch45Radio);
  // The group makes the two directions exclusive. The code reads the radio buttons themselves, not
  // these ids.
  auto* hatchGroup = new QButtonGroup(this);
  hatchGroup->addButton(Hatch90Radio, 0);
  hatchGroup->addButton(Hatch45Radio, 1);
  grid->addWidget(hatch, 0, 2, 3, 1);
  root->addWidget(properties);

  auto* options = Named(new QGroupBox(QStringLiteral("Net Options")), "GroupBox2");
  auto* optionGrid = new QGridLayout(options);
  optionGrid->addWidget(NamedLabel("Label4", "Connect to Net"), 0, 0);
  ConnectNetComboBox = Named(new QComboBox, "ConnectNetComboBox");
  ConnectNetComboBox->setEditable(true);
  // The box can be typed in, but typed text must not become an item, because OK accepts a net name
  // by finding it in the list.
  ConnectNetComboBox->setInsertPolicy(QComboBox::NoInsert);
  optionGrid->addWidget(ConnectNetComboBox, 0, 1, 1, 3);
  FuGaiComboBox = Named(new QComboBox, "FuGaiComboBox");
  // The order matters: the item index is used directly as the pour's flag, 0 for not pouring over
  // the same net and 1 for pouring over it.
  FuGaiComboBox->addItems({QStringLiteral("Don't Pour Over Same Net Objects"),
                           QStringLiteral("Pour over All Same Net Objects")});
  optionGrid->addWidget(FuGaiComboBox, 1, 0, 1, 4);
  DeadCopper = Named(new QCheckBox(QStringLiteral("Remove Dead Copper")), "DeadCopper");
  optionGrid->addWidget(DeadCopper, 2, 0, 1, 4);
  // The check box has no text of its own; its caption is split between the labels on either side
  // of the area box.
  AreaCheckBox = Named(new QCheckBox, "AreaCheckBox");
  AreaEdit = Named(new QLineEdit, "AreaEdit");
  auto* areaRow = new QHBoxLayout;
  areaRow->addWidget(AreaCheckBox);
  areaRow->addWidget(NamedLabel("AreaLabel", "Remove IsLands less than "));
  areaRow->addWidget(AreaEdit);
  areaRow->addWidget(NamedLabel("SqrUnitLabel", "Sqr Mis"));
  optionGrid->addLayout(areaRow, 3, 0, 1, 4);
  root->addWidget(options);

  AddOkCancelRow(*this, root, OkButton, "OkButton", "Ok", CancelButton, "CancelButton");
  // Shared by the button and the key. OkButtonClick reports no failure, so the dialog closes as
  // accepted even when some entries were not taken.
  const auto ok = [this] {
    OkButtonClick();
    done(QDialog::Accepted);
  };
  connect(OkButton, &QPushButton::clicked, this, ok);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // The signal is clicked and not toggled, because setChecked in InitDialog raises toggled but not
  // clicked. With toggled, loading a pour that has the flag set would replace its own lengths with
  // the fixed 20.
  connect(AreaCheckBox, &QCheckBox::clicked, this, [this] { AreaCheckBoxClick(); });
  InstallDialogKeys(*this, "ESC1", "Ok1", ok);
}

void TPolygonPourForm::InitDialog(TSmartCopper* pour, std::int32_t unitScale, std::string_view language,
                                  TBrevanDatabase* database) {
  static constexpr TCaptionTarget kCaptions[] = {
      {1131, ""},           {1137, "HatchedTrackWithLabel"}, {1139, "HatchedGridSizeLabel"},
      {1144, "HatchModeRadioGroup"}, {1145, "Hatch90Radio"}, {1146, "Hatch45Radio"},
      {1149, "Properties"}, {1150, "Label1"},                {1155, "DeadCopper"},
      {1136, "AreaLabel"},  {1138, "SqrUnitLabel"},          {1153, "GroupBox2"},
      {1154, "Label4"},     {kOkCaptionId, "OkButton"},      {kCancelCaptionId, "CancelButton"}};
  // This must come before the language texts below, which replace two of the captions it sets.
  ApplyDialogCaptions(*this, language, kCaptions);
  auto* trackLabel = findChild<QLabel*>(QStringLiteral("HatchedTrackWithLabel"));
  auto* areaLabel = findChild<QLabel*>(QStringLiteral("AreaLabel"));
  if (language == "SimpleChinese") {
    trackLabel->setText(QString::fromUtf8("填充线宽度"));
    areaLabel->setText(QString::fromUtf8("删除孤岛，当面积小于"));
  } else if (language == "TraditionalChinese") {
    trackLabel->setText(QString::fromUtf8("填充線寬度"));
    areaLabel->setText(QString::fromUtf8("刪除孤島，當面積小于"));
  }
  Pour = pour;
  Database = database;
  Scale = unitScale;
  Unit = UnitOfScale(unitScale);
  // The members are already stored here, so OkButtonClick sees the same null and leaves at once.
  if (pour == nullptr || database == nullptr) return;

  const TLayerStack& layers = database->GetLayerStack();
  LayerComboBox->clear();
  const TLayer* own = layers.GetLayer(pour->GetLayer());
  for (std::int32_t i = 0; i < layers.GetCount(); ++i) {
    const TLayer* layer = layers.GetLayerByIndex(i);
    // Disabled layers are left out, so an index in the box is not an index into the layer stack.
    if (layer == nullptr || layer->GetEnabled() != 1) continue;
    LayerComboBox->addItem(Q(layer->GetName()));
  }
  // A pour on a missing or disabled layer leaves nothing selected, and OK then keeps the pour's
  // layer as it is.
  LayerComboBox->setCurrentIndex(own != nullptr ? LayerComboBox->findText(Q(own->GetName()), Qt::MatchExactly) : -1);

  ConnectNetComboBox->clear();
  QStringList names;
  const TNetClass* all = database->GetNetSystem().AllNets();
  if (all != nullptr)
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i)
      if (const TSingleNet* net = all->GetNet(i)) names.push_back(Q(net->GetName()));
  // Sorting breaks the link between list position and net index, so from here on nets are found by
  // name.
  names.sort(Qt::CaseInsensitive);
  ConnectNetComboBox->addItems(names);
  ConnectNetComboBox->setCurrentIndex(names.isEmpty() ? -1 : 0);
  // The net is found by its id first, and its name then gives the place in the sorted list.
  if (const TSingleNet* net = all != nullptr ? all->FindNetByID(pour->GetNetId()) : nullptr)
    for (int i = 0; i < ConnectNetComboBox->count(); ++i)
      if (SameIgnoringCase(ConnectNetComboBox->itemText(i), Q(net->GetName()))) {
        ConnectNetComboBox->setCurrentIndex(i);
        break;
      }

  FuGaiComboBox->setCurrentIndex(pour->GetPourOverSameNet() == 1 ? 1 : 0);
  // An area scales with the square of the unit. With a scale of 20000 the factor is 2, so a stored
  // area of 400 is shown as 100; a scale of 10000 shows it unchanged.
  const double perUnit = static_cast<double>(Scale) / 10000.0;
  AreaEdit->setText(Q(platform::FloatToStr(pour->GetIslandArea() / (perUnit * perUnit))));
  // The value is read back from the text and not taken from the pour, because formatting may round
  // it. An untouched box then gives exactly this number again on OK.
  ShownArea = AreaEdit->text().toDouble();
  (pour->GetHatchMode() == 1 ? Hatch45Radio : Hatch90Radio)->setChecked(true);
  ShowLengthInBox(SolidRemoveLessEdit, pour->GetTrackWidth(), Unit);
  ShowLengthInBox(HatchedGridSizeEdit, pour->GetGridSize(), Unit);
  DeadCopper->setChecked(pour->GetRemoveDeadCopper() == 1);
  // Ticking the box from code does not run AreaCheckBoxClick, so the disabling has to be repeated
  // below.
  AreaCheckBox->setChecked(pour->GetRemoveIslands() == 1);
  if (AreaCheckBox->isChecked()) {
    // Set up with the flag on: the pour's own lengths stay shown, disabled.
    SolidRemoveLessEdit->setEnabled(false);
    HatchedGridSizeEdit->setEnabled(false);
  }
}

// Ticking puts 20 in the display unit into both length boxes and locks them. Unticking just
// unlocks them: the 20 stays and the earlier lengths are not brought back.
void TPolygonPourForm::AreaCheckBoxClick() {
  const bool ticked = AreaCheckBox->isChecked();
  if (ticked) {
    const QString solid = QString::fromLatin1(kSolidLength) + Q(Unit.Unit);
    SolidRemoveLessEdit->setText(solid);
    HatchedGridSizeEdit->setText(solid);
  }
  SolidRemoveLessEdit->setEnabled(!ticked);
  HatchedGridSizeEdit->setEnabled(!ticked);
}

// Writes the boxes into the pour one by one. An entry that is blank, unreadable or not listed is
// skipped, and the pour keeps its old value for it while the others are still written.
void TPolygonPourForm::OkButtonClick() {
  if (Pour == nullptr || Database == nullptr) return;
  const std::string layerName = S(LayerComboBox->currentText());
  if (LayerComboBox->currentIndex() >= 0 && !layerName.empty()) {
    TLayerStack& layers = Database->GetLayerStack();
    if (const TLayer* layer = layers.FindLayerByName(layerName)) {
      // The chosen layer also becomes the board's current layer, not just the pour's.
      layers.SetCurrentLayer(layer->GetCode());
      Pour->SetLayer(layer->GetCode());
    }
  }
  // Only a listed net is taken; a typed name that matches no item is not.
  const int netIndex = ConnectNetComboBox->findText(ConnectNetComboBox->currentText(), Qt::MatchExactly);
  // An empty name stands for no listed net, and the pour then keeps both its net id and its net
  // name.
  const std::string netName = S(netIndex >= 0 ? ConnectNetComboBox->itemText(netIndex) : QString());
  if (!netName.empty())
    if (const TNetClass* all = Database->GetNetSystem().AllNets())
      for (std::int32_t i = 0; i < all->GetNetCount(); ++i)
        if (const TSingleNet* net = all->GetNet(i); net != nullptr && SameIgnoringCase(Q(net->GetName()), Q(netName))) {
          // Id and name are set from the same net so that they stay in step, and the first match
          // ends the search.
          Pour->SetNetId(net->GetNetID());
          Pour->SetNetName(net->GetName());
          break;
        }
  // The area is kept in square mils; an untouched box keeps the exact value.
  bool ok = false;
  const double area = AreaEdit->text().trimmed().toDouble(&ok);
  // Without the comparison, confirming an untouched dialog could replace the exact area with its
  // rounded text.
  if (ok && area != ShownArea) {
    const double perUnit = static_cast<double>(Scale) / 10000.0;
    // Reverses the division in InitDialog: at a scale of 20000, a typed 100 is stored as 100 * 2 *
    // 2 = 400.
    Pour->SetIslandArea(area * perUnit * perUnit);
  }
  Pour->SetRemoveIslands(AreaCheckBox->isChecked() ? 1 : 0);
  Pour->SetHatchMode(Hatch45Radio->isChecked() ? 1 : 0);
  Pour->SetPourOverSameNet(FuGaiComboBox->currentIndex() == 1 ? 1 : 0);
  Pour->SetRemoveDeadCopper(DeadCopper->isChecked() ? 1 : 0);
  // Disabled boxes are read as well, so the 20 set by ticking the island box reaches the pour. A
  // blank box keeps the old width, and the grid size below follows the same rule.
  if (!S(SolidRemoveLessEdit->text()).empty())
    Pour->SetTrackWidth(ReadLengthBox(SolidRemoveLessEdit, Unit, Pour->GetTrackWidth()));
  if (!S(HatchedGridSizeEdit->text()).empty())
    Pour->SetGridSize(ReadLengthBox(HatchedGridSizeEdit, Unit, Pour->GetGridSize()));
}

}  // namespace board
