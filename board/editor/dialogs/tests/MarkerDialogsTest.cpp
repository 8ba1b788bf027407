// The coordinate marker and "original" dimension dialogs: values shown without
// origin, the layer lists, and OK writing each non-empty box.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/MarkerDialogs.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Original.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBText.h"

namespace board {
namespace {

// Gives each test a fresh layer stack in which the mechanical layers 49, 50 and 52 are on.
// GoogleTest builds a new fixture object per test, so a layer switched on or a caption table
// written here does not carry over.
class MarkerDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteCaptions("");
    // Layer 51 stays off on purpose: the gap between 50 and 52 shows that the list goes by the
    // enabled state and not by a run of codes.
    for (std::int32_t code : {50, 52}) Layers.GetLayer(code)->SetEnabled(1);
  }
  TLayerStack Layers;
};

TEST_F(MarkerDialogTest, CoordinateMarkerListsOnlyEnabledMechanicalLayers) {
  TCoordinate marker;
  marker.SetLayer(52);
  marker.SetLocation({1000000, -500000});
  marker.GetText()->SetHeight(600000);
  TCoordinateDialogue dialog;
  dialog.Init(&marker, kMilScale, "Test", &Layers);
  std::vector<std::string> names;
  // Names are gathered in combo box order, so the vector comparison below also fixes the order:
  // ascending layer code.
  for (int i = 0; i < dialog.LayerComboBox->count(); ++i) names.push_back(S(dialog.LayerComboBox->itemText(i)));
  std::vector<std::string> enabled;  // Mechanical1 is enabled in a new stack
  for (std::int32_t code = 49; code <= 64; ++code)
    if (Layers.GetLayer(code)->GetEnabled() == 1) enabled.push_back(Layers.GetLayer(code)->GetName());
  // Guards the indexes used later: with 49, 50 and 52 enabled, index 0 is 49, index 1 is 50 and
  // index 2 is 52.
  ASSERT_EQ(enabled.size(), 3u);
  EXPECT_EQ(names, enabled);
  EXPECT_EQ(S(dialog.LayerComboBox->currentText()), Layers.GetLayer(52)->GetName());
  // 10000 internal units make one mil, so 1000000 shows as 100 and -500000 as -50.
  EXPECT_EQ(S(dialog.LocationXEdit->text()), "100Mils");
  EXPECT_EQ(S(dialog.LocationYEdit->text()), "-50Mils");
  EXPECT_FALSE(dialog.TextHeightEdit->isEnabled());
  // Index 1 is the second enabled layer, code 50, which the marker must carry after ApplyChanges.
  dialog.LayerComboBox->setCurrentIndex(1);
  dialog.LineWidthEdit->setText("30");
  // A cleared box means no change, so X must still be 1000000 afterwards.
  dialog.LocationXEdit->clear();
  dialog.UnitStyleComboBox->setCurrentIndex(2);
  dialog.LockedCheckBox->setChecked(true);
  // The height box is disabled, so a new text height goes in through the working text and reaches
  // the marker with ApplyChanges.
  dialog.WorkingText().SetHeight(800000);
  dialog.ApplyChanges();
  EXPECT_EQ(marker.GetLayer(), 50);
  EXPECT_EQ(marker.GetLineWidth(), 300000);
  EXPECT_EQ(marker.GetLocation().X, 1000000);
  EXPECT_EQ(marker.GetStyle(), 2);
  EXPECT_EQ(marker.GetLocked(), 1);
  EXPECT_EQ(marker.GetText()->GetHeight(), 800000);
}

TEST_F(MarkerDialogTest, OriginalDimensionWritesTheFilledBoxes) {
  TOriginal dimension;
  dimension.SetLayer(1);
  dimension.SetStartPoint({0, 0});
  dimension.SetEndPoint({2000000, 0});
  // An odd height that no default is likely to equal, so the check after ApplyChanges shows that
  // it was really kept.
  dimension.SetTextHeight(123);
  TOriginoalDimensionForm dialog;
  dialog.Init(&dimension, kMilScale, "Test", &Layers);
  EXPECT_TRUE(dialog.TextHeightEdit->text().isEmpty());
  EXPECT_EQ(S(dialog.EndXEdit->text()), "200Mils");
  // The font list is empty here, so the name has to be typed as edit text instead of being picked
  // by index.
  EXPECT_EQ(dialog.FontComboBox->count(), 0);
  // A number without a unit is read in the dialog's scale: -10 mils times 10000 gives -100000.
  dialog.EndXEdit->setText("-10");
  dialog.FontComboBox->setEditText("Sans");
  dialog.UnitStyleComboBox->setEditText("mil");
  dialog.LayerComboBox->setCurrentText(QString::fromStdString(Layers.GetLayer(52)->GetName()));
  dialog.ApplyChanges();
  EXPECT_EQ(dimension.GetEndPoint().X, -100000);
  EXPECT_EQ(dimension.GetTextHeight(), 123) << "an empty box keeps the value";
  EXPECT_EQ(dimension.GetFontName(), "Sans");
  EXPECT_EQ(dimension.GetUnitStyle(), "mil");
  EXPECT_EQ(dimension.GetLayer(), 52);
}

}  // namespace
}  // namespace board
