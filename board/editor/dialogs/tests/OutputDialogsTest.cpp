// The drawing import layer mapping, component annotation, planar layer,
// serpentine, library choice and panelising dialogs.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "board/editor/dialogs/ChoiceDialogs.h"
#include "board/editor/dialogs/CombineDialog.h"
#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DraxelDialog.h"
#include "board/editor/dialogs/PcbAnnotateDialog.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/check/SnakeTrackSetup.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/ArraySetup.h"

namespace board {
namespace {

using OutputDialogsTest = DialogTest;

// The error texts begin with a path that depends on the machine, so only their ending is compared.
// The size test must come first: for a text shorter than the ending the unsigned subtraction would
// wrap round, and compare would throw for a start beyond the text.
bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(OutputDialogsTest, DrawingLayersMapByNameWithoutBlanks) {
  TLayerStack stack;
  ASSERT_EQ(stack.GetLayer(kTopLayer)->GetName(), "TopLayer");
  // The blank is put into the stack's name on purpose. "topoverlay" still finds "Top Overlay", so
  // blanks in the stack's name and the case of letters do not count.
  stack.GetLayer(kTopOverlay)->SetName("Top Overlay");
  std::vector<std::unique_ptr<TLayer>> made;
  std::vector<TDrawingLayer> layers;
  // Four outcomes are covered: a match apart from case, a match apart from case and a blank, and
  // two names without a match. "TOP LAYER" is one of those, because a blank in the drawing's own
  // name is not dropped.
  for (const char* name : {"TOPLAYER", "topoverlay", "TOP LAYER", "CUTOUTS"}) {
    // The list entries hold plain pointers while `made` owns the layers. Each layer has its own
    // allocation, so the pointers stay good when the vector grows.
    made.push_back(std::make_unique<TLayer>());
    layers.push_back({name, made.back().get()});
  }
  // Both start with values that differ from the results expected below, so a write by the dialog
  // can be seen. Load itself already replaces the width with 50000, which is 5 mil at 10000 units
  // per mil.
  std::int32_t width = 1;
  std::uint8_t unit = 7;
  TDraxelDialog dialog;
  dialog.Load(&stack, &layers, &width, &unit);
  EXPECT_EQ(width, 50000);
  EXPECT_EQ(dialog.WidthEdit->text(), "5");
  EXPECT_TRUE(dialog.ImperialButton->isChecked());
  ASSERT_EQ(dialog.LayerBoxes.size(), 4u);
  EXPECT_EQ(dialog.LayerBoxes[0]->count(), stack.GetCount());
  const std::string first = stack.GetLayerByIndex(0)->GetName();
  // Names without a match fall back to the first layer of the stack. `first` is a copy of that
  // name, which keeps the c_str() pointers valid for the loop.
  const char* chosen[] = {"TopLayer", "Top Overlay", first.c_str(), first.c_str()};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(S(dialog.LayerBoxes[i]->currentText()), chosen[i]) << i;
  dialog.LayerBoxes[3]->setCurrentIndex(dialog.LayerBoxes[3]->findText("Mechanical1"));
  dialog.MetricButton->setChecked(true);
  // Blanks after the number are accepted. The width is not converted for the metric choice: 8
  // gives 8 x 10000 = 80000, and only the unit byte records that metric was chosen.
  dialog.WidthEdit->setText("8  ");
  dialog.OkButtonClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(unit, 1);
  EXPECT_EQ(width, 80000);
  EXPECT_EQ(made[0]->GetCode(), kTopLayer);
  EXPECT_EQ(made[1]->GetCode(), kTopOverlay);
  // The row without a match was not touched, yet OK still writes it, so the layer ends up with the
  // code of the first stack layer.
  EXPECT_EQ(made[2]->GetCode(), stack.GetLayerByIndex(0)->GetCode());
  EXPECT_EQ(made[3]->GetCode(), kFirstMechanical);

  // An empty width keeps 5 mil; Cancel writes nothing.
  for (const bool ok : {true, false}) {
    TDraxelDialog again;
    std::int32_t w = 0;
    std::uint8_t u = 0;
    // Cleared in each pass, so that the code can only come from this pass. Otherwise kTopLayer
    // from the dialog before would hide a missing write after OK, or look like a write after
    // Cancel.
    made[0]->SetCode(0);
    again.Load(&stack, &layers, &w, &u);
    again.WidthEdit->clear();
    again.MetricButton->setChecked(true);
    if (ok) {
      again.OkButtonClick();
      EXPECT_EQ(w, 50000);
      EXPECT_EQ(made[0]->GetCode(), kTopLayer);
    } else {
      again.CancelButton->click();
      EXPECT_EQ(again.result(), QDialog::Rejected);
      // Metric was chosen before Cancel, so a 0 here shows that the choice was dropped. The width
      // is not compared, since Load has already set it.
      EXPECT_EQ(u, 0);
      EXPECT_EQ(made[0]->GetCode(), 0);
    }
  }
}

TEST_F(OutputDialogsTest, AnnotationDirectionStartAndAccuracy) {
  std::int32_t accuracy = 0, start = 1, direction = 0;
  TPCBCompAnnotateDlg dialog;
  dialog.Load(kMilScale, "English", &accuracy, &start, &direction);
  // "English" loads without a message box, unlike "SimpleChinese" further down, whose table is not
  // found.
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(dialog.DirectionButtons[0]->isChecked());
  EXPECT_EQ(S(dialog.DirectionButtons[0]->text()), "Up Then Across");
  EXPECT_FALSE(dialog.DirectionImages[0]->isHidden());
  // The four pictures go with the four direction buttons by index, and only the picture of the
  // checked button is shown.
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(dialog.DirectionImages[i]->isHidden());
  EXPECT_EQ(dialog.NumberEidt->text(), "1");
  EXPECT_EQ(S(dialog.accuracyEdit->text()), "0" + UnitOfScale(kMilScale).Unit);

  dialog.DirectionButtons[2]->click();
  EXPECT_FALSE(dialog.DirectionImages[2]->isHidden());
  EXPECT_TRUE(dialog.DirectionImages[0]->isHidden());
  // Neither "1a" nor an empty field may disturb the result: start and accuracy come back as the 1
  // and 0 they had before, while the direction from the same OK is written.
  dialog.NumberEidt->setText("1a");
  dialog.accuracyEdit->setText("");
  dialog.OKBtnClick();
  EXPECT_EQ(direction, 2);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(accuracy, 0);

  TPCBCompAnnotateDlg second;
  second.Load(kMillimetreScale, "English", &accuracy, &start, &direction);
  second.NumberEidt->setText("12");
  second.accuracyEdit->setText("0.5 ");
  second.OKBtnClick();
  EXPECT_EQ(start, 12);
  // Half a millimetre is 0.5 / 25.4 x 1000 = 19.68504 mil, or 196850.4 units, and the fraction is
  // dropped. The blank after the number does no harm.
  EXPECT_EQ(accuracy, 196850);

  // Without the language's table: the path and " Not Find", built-in captions.
  TPCBCompAnnotateDlg missing;
  missing.Load(kMilScale, "SimpleChinese", &accuracy, &start, &direction);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_TRUE(EndsWith(Texts()[0], " Not Find")) << Texts()[0];
  EXPECT_EQ(missing.windowTitle(), "Annotate");
  // A caption line is a number, a tab, the text and a line end. Here 229 sets the window title and
  // 3661 the label of the start number; the table is read when "Test" is loaded, so it has to be
  // written before that.
  WriteCaptions("229\tRenumber\n3661\tFirst:\n");
  TPCBCompAnnotateDlg translated;
  translated.Load(kMilScale, "Test", &accuracy, &start, &direction);
  EXPECT_EQ(translated.windowTitle(), "Renumber");
  EXPECT_EQ(translated.NumberLabel->text(), "First:");
}

TEST_F(OutputDialogsTest, PlanarListsShownLayersAndKeepsAHiddenOne) {
  TLayerStack stack;
  stack.GetLayer(kTopLayer)->SetEnabled(1);
  stack.GetLayer(kTopLayer)->SetVisible(1);
  stack.GetLayer(kTopOverlay)->SetEnabled(1);
  stack.GetLayer(kTopOverlay)->SetVisible(1);
  // The bottom layer is enabled but not visible. It is the case that shows that being enabled is
  // not enough for a layer to be listed.
  stack.GetLayer(kBottomLayer)->SetEnabled(1);
  stack.GetLayer(kBottomLayer)->SetVisible(0);
  std::int32_t layer = kTopLayer;
  TFrmPlanarDialog dialog;
  dialog.Load(&layer, &stack, "English", 0, 0, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Modify Planar");
  std::vector<std::string> listed;
  for (int i = 0; i < dialog.LayerComboBox->count(); ++i) listed.push_back(S(dialog.LayerComboBox->itemText(i)));
  // The expected list is worked out from the stack with the same two conditions, in index order,
  // so the test does not depend on which other layers are on by default.
  std::vector<std::string> expected;
  for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
    const TLayer* l = stack.GetLayerByIndex(i);
    if (l->GetEnabled() != 0 && l->GetVisible() != 0) expected.push_back(l->GetName());
  }
  EXPECT_EQ(listed, expected);
  // Names the hidden layer outright, as a check that does not lean on the list worked out above.
  EXPECT_EQ(std::find(listed.begin(), listed.end(), "BottomLayer"), listed.end());
  EXPECT_EQ(S(dialog.LayerComboBox->currentText()), "TopLayer");
  // Right after Load the three controls are off, even on the top layer. The net box comes on only
  // once a layer change has been handled, as the steps below show.
  EXPECT_FALSE(dialog.NetComboBox->isEnabled());
  EXPECT_FALSE(dialog.LockedCheckBox->isEnabled());
  EXPECT_FALSE(dialog.KeepoutCheckBox->isEnabled());

  dialog.LayerComboBox->setCurrentIndex(dialog.LayerComboBox->findText(Q(stack.GetLayer(kTopOverlay)->GetName())));
  dialog.LayerComboBoxChange();
  // An overlay layer cannot carry a net but can be a keepout, so the two controls differ here. On
  // the top layer the net box is on as well.
  EXPECT_FALSE(dialog.NetComboBox->isEnabled());
  EXPECT_TRUE(dialog.KeepoutCheckBox->isEnabled());
  dialog.LayerComboBox->setCurrentIndex(dialog.LayerComboBox->findText("TopLayer"));
  dialog.LayerComboBoxChange();
  EXPECT_TRUE(dialog.NetComboBox->isEnabled());
  // A keepout has no net, so ticking the box switches the net list off again, although the layer
  // is still the top layer.
  dialog.KeepoutCheckBox->setChecked(true);
  dialog.KeepoutCheckBoxClick();
  EXPECT_FALSE(dialog.NetComboBox->isEnabled());
  dialog.LayerComboBox->setCurrentIndex(dialog.LayerComboBox->findText(Q(stack.GetLayer(kTopOverlay)->GetName())));
  dialog.OKButtonClick();
  EXPECT_EQ(layer, kTopOverlay);

  // A primitive on a hidden layer: nothing selected, OK keeps its layer.
  std::int32_t hidden = kBottomLayer;
  TFrmPlanarDialog second;
  second.Load(&hidden, &stack, "English", 0, 0, nullptr);
  // The combo box has no entry for the hidden layer, so its index is -1. OK must treat that as no
  // choice and leave the caller's value alone, not look up a layer by -1.
  EXPECT_EQ(second.LayerComboBox->currentIndex(), -1);
  second.OKButtonClick();
  EXPECT_EQ(hidden, kBottomLayer);
  EXPECT_TRUE(Texts().empty());
  // Without the language's table the error box shows and the caption stays.
  TFrmPlanarDialog missing;
  missing.Load(&hidden, &stack, "SimpleChinese", 0, 0, nullptr);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_TRUE(EndsWith(Texts()[0], " Not Find! The Dialog will use the default language")) << Texts()[0];
  // "Modify Planar" came from the English table; without a table the dialog keeps its built-in
  // title "Planar".
  EXPECT_EQ(missing.windowTitle(), "Planar");
}

TEST_F(OutputDialogsTest, SnakeTrackSettingsShownAndReadBack) {
  TSnakeTrackSetup setup;
  TSnakeTrackSetupDialog dialog;
  dialog.Load(&setup, kMilScale, "English");
  const std::string unit = UnitOfScale(kMilScale).Unit;
  // A fresh setup holds 800000, 500000 and 400000 units, shown as 80, 50 and 40 mil with the unit
  // added behind the number.
  EXPECT_EQ(S(dialog.WidthEdit->text()), "80" + unit);
  EXPECT_EQ(S(dialog.HeightEdit->text()), "50" + unit);
  EXPECT_EQ(S(dialog.GapEdit->text()), "40" + unit);
  EXPECT_EQ(dialog.AngleModeComboBox->currentText(), "Orthogonal");
  EXPECT_EQ(dialog.directionComboBox->currentText(), "Left/Up");
  // The three fields cover an empty text, a number with a blank behind it and a text that is no
  // number. Only the second one is written, as 60 x 10000 = 600000; the other two keep 80 and 40
  // mil.
  dialog.WidthEdit->setText("");
  dialog.HeightEdit->setText("60 ");
  dialog.GapEdit->setText("nonsense");
  dialog.AngleModeComboBox->setCurrentIndex(1);
  dialog.directionComboBox->setCurrentIndex(1);
  dialog.OKButtonClick();
  EXPECT_EQ(setup.GetWidth(), 800000);
  EXPECT_EQ(setup.GetHeight(), 600000);
  EXPECT_EQ(setup.GetGap(), 400000);
  EXPECT_EQ(setup.GetAngleMode(), 1);
  EXPECT_EQ(setup.GetDirection(), 1);

  TSnakeTrackSetupDialog metric;
  metric.Load(&setup, kMillimetreScale, "English");
  // The same 800000 units are 80 mil, and 80 x 0.0254 = 2.032 mm, so the stored value does not
  // depend on the scale it is shown in.
  EXPECT_EQ(S(metric.WidthEdit->text()), "2.032" + UnitOfScale(kMillimetreScale).Unit);
  EXPECT_EQ(metric.AngleModeComboBox->currentText(), "Diagonal");
}

TEST_F(OutputDialogsTest, LibraryChoiceGivesThePathOfTheChosenRow) {
  // One path uses slashes and the other backslashes. Both are split after the last separator,
  // which stays with the folder in column 1, and the file name goes to column 0.
  const std::vector<std::string> paths{"/libs/one/Resistors.Fotrel", "C:\\Lib\\Caps.Fotrel"};
  std::string chosen;
  TFrmSelectLibDlg dialog;
  dialog.Load(paths, &chosen);
  ASSERT_EQ(dialog.SelLibraryListView->topLevelItemCount(), 2);
  EXPECT_EQ(dialog.SelLibraryListView->topLevelItem(0)->text(0), "Resistors.Fotrel");
  EXPECT_EQ(dialog.SelLibraryListView->topLevelItem(0)->text(1), "/libs/one/");
  EXPECT_EQ(dialog.SelLibraryListView->topLevelItem(1)->text(0), "Caps.Fotrel");
  EXPECT_EQ(dialog.SelLibraryListView->topLevelItem(1)->text(1), "C:\\Lib\\");
  dialog.OkButtonClick();
  EXPECT_EQ(chosen, "") << "no row selected adds nothing";
  TFrmSelectLibDlg second;
  second.Load(paths, &chosen);
  second.SelLibraryListView->setCurrentItem(second.SelLibraryListView->topLevelItem(1));
  second.OkButtonClick();
  // The caller gets back the full path as it was passed in, not the bare name shown in the row.
  EXPECT_EQ(chosen, "C:\\Lib\\Caps.Fotrel");
}

TEST_F(OutputDialogsTest, PanelisingCountsIncrementsAndFlags) {
  TArraySetup setup;
  setup.HorizontalIncrement = 12000000;  // 1.2 x a 1000 mil selection
  // 0.7 mil x 1.2 is 0.84 mil or 8400 units, less than one whole mil, so the increment handed to
  // the dialog is 0.
  setup.VerticalIncrement = 0;           // a 0.7 mil selection: 8400 cut to whole mils
  std::uint8_t onMouse = 0;
  TCombineDialog dialog;
  dialog.InitInfo(&setup, &onMouse, kMilScale, "English");
  const std::string unit = UnitOfScale(kMilScale).Unit;
  EXPECT_EQ(S(dialog.HorizontalIncEdit->text()), "1200" + unit);
  EXPECT_EQ(S(dialog.VerticalIncEdit->text()), "0" + unit);
  EXPECT_EQ(dialog.HorizontalCountEdit->text(), "1");
  EXPECT_FALSE(dialog.GaponMouse->isChecked());
  EXPECT_FALSE(dialog.OtherPCBEn->isChecked());
  EXPECT_EQ(dialog.Cancelbtn->text(), "Canel");
  // The four fields mix good and bad input. "3" and "150" are taken, the latter as 150 mil =
  // 1500000 units. "2.5" is not a whole number and "abc" is not a number, so the vertical count
  // stays 1 and the vertical increment 0.
  dialog.HorizontalCountEdit->setText("3");
  dialog.VerticalCountEdit->setText("2.5");
  dialog.HorizontalIncEdit->setText("150");
  dialog.VerticalIncEdit->setText("abc");
  dialog.OkbtnClick();
  EXPECT_EQ(setup.HorizontalCount, 3);
  EXPECT_EQ(setup.VerticalCount, 1);
  EXPECT_EQ(setup.HorizontalIncrement, 1500000);
  EXPECT_EQ(setup.VerticalIncrement, 0);
  EXPECT_EQ(onMouse, 0);

  // Increments shown with the mouse: both 0 and the flag set, whatever the boxes say.
  TCombineDialog mouse;
  mouse.InitInfo(&setup, &onMouse, kMilScale, "English");
  // The increments can be typed when the mouse box is off or the other-board box is on. With the
  // mouse box left ticked, the first click on the other-board box opens the fields and the second
  // closes them again.
  mouse.GaponMouse->click();
  EXPECT_FALSE(mouse.HorizontalIncEdit->isEnabled());
  mouse.OtherPCBEn->click();
  EXPECT_TRUE(mouse.HorizontalIncEdit->isEnabled());
  EXPECT_EQ(setup.CombineOtherBoard, 1);
  mouse.OtherPCBEn->click();
  EXPECT_FALSE(mouse.HorizontalIncEdit->isEnabled());
  EXPECT_FALSE(mouse.VerticalIncEdit->isEnabled());
  EXPECT_EQ(setup.CombineOtherBoard, 0);
  mouse.OkbtnClick();
  EXPECT_EQ(onMouse, 1);
  // The setup still held 1500000 from the first dialog, so this 0 is written by OK because of the
  // mouse box.
  EXPECT_EQ(setup.HorizontalIncrement, 0);
  EXPECT_EQ(setup.VerticalIncrement, 0);

  // The combine flag is written at the click: Cancel does not take it back.
  TCombineDialog cancelled;
  cancelled.InitInfo(&setup, &onMouse, kMilScale, "English");
  cancelled.OtherPCBEn->click();
  cancelled.HorizontalCountEdit->setText("9");
  cancelled.Cancelbtn->click();
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
  EXPECT_EQ(setup.CombineOtherBoard, 1);
  // The count typed as 9 is dropped by Cancel, and the 3 from the first dialog stays. Of the two
  // changes made here only the combine flag gets through.
  EXPECT_EQ(setup.HorizontalCount, 3);

  // No table for "SimpleChinese": the error box, and still the Chinese check boxes.
  TCombineDialog chinese;
  // The language is passed in small letters, so the test for Chinese must ignore case. It is also
  // separate from the table: the box text is Chinese while the title falls back to the built-in
  // one.
  chinese.InitInfo(&setup, &onMouse, kMilScale, "simplechinese");
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_TRUE(EndsWith(Texts()[0], " Not Find! The Dialog will use the default language"));
  EXPECT_EQ(chinese.OtherPCBEn->text(), QString::fromUtf8("拼到其它电路板上"));
  EXPECT_EQ(chinese.windowTitle(), "Setup Combine Board");
}

// Pictures of the dialogs, for a person to look at, when SUITE_SHOTS names a folder.
TEST_F(OutputDialogsTest, Screenshots) {
  // When the variable is not set the folder is empty and no picture is saved, but each dialog is
  // still drawn and checked. The test therefore also serves as a plain drawing test in normal
  // runs.
  const QByteArray folder = qgetenv("SUITE_SHOTS");
  TLayerStack stack;
  // The planar dialog lists only layers that are enabled and visible, so these are switched on to
  // give its box something to show.
  for (std::int32_t code : {kTopLayer, kBottomLayer, kTopOverlay}) {
    stack.GetLayer(code)->SetEnabled(1);
    stack.GetLayer(code)->SetVisible(1);
  }
  std::vector<std::unique_ptr<TLayer>> made;
  std::vector<TDrawingLayer> layers;
  for (const char* name : {"TOPLAYER", "BOARD_OUTLINE", "TEXT", "DIMENSIONS"}) {
    made.push_back(std::make_unique<TLayer>());
    layers.push_back({name, made.back().get()});
  }
  std::int32_t width = 0, layer = kTopLayer, accuracy = 0, start = 1, direction = 0;
  std::uint8_t unit = 0, onMouse = 0;
  TDraxelDialog draxel;
  draxel.Load(&stack, &layers, &width, &unit);
  TPCBCompAnnotateDlg annotate;
  annotate.Load(kMilScale, "English", &accuracy, &start, &direction);
  TFrmPlanarDialog planar;
  planar.Load(&layer, &stack, "English", 0, 0, nullptr);
  TSnakeTrackSetup snake;
  TSnakeTrackSetupDialog snakeDialog;
  snakeDialog.Load(&snake, kMilScale, "English");
  TFrmSelectLibDlg library;
  std::string chosen;
  library.Load({"/home/user/libs/Resistors.Fotrel", "/home/user/libs/Connectors.Fotrel"}, &chosen);
  TArraySetup array;
  array.HorizontalIncrement = 12000000;
  array.VerticalIncrement = 8400000;
  TCombineDialog combine;
  combine.InitInfo(&array, &onMouse, kMilScale, "English");
  const std::pair<QDialog*, const char*> shots[] = {{&draxel, "draxel"},       {&annotate, "annotate"},
                                                    {&planar, "planar"},       {&snakeDialog, "snaketrack"},
                                                    {&library, "selectlib"},   {&combine, "combine"}};
  for (const auto& [dialog, name] : shots) {
    dialog->show();
    // Lets Qt handle the pending show and layout events first, so that the grab gets the dialog as
    // laid out.
    QApplication::processEvents();
    const QImage image = dialog->grab().toImage();
    EXPECT_FALSE(image.isNull()) << name;
    if (!folder.isEmpty()) image.save(QString::fromUtf8(folder) + "/" + name + ".png");
  }
}

}  // namespace
}  // namespace board
