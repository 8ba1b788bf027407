// The annotation dialogs through their controls: order and its picture, scope,
// start number and error range.
#include <QtTest/QTest>

#include <filesystem>
#include <stdexcept>

#include "schematic/editor/dialogs/AnnotateDialogs.h"
#include "schematic/editor/dialogs/tests/DialogFixture.h"

namespace schematic {
namespace {

using testing::DialogTest;
using testing::kMil;

// Checks the opening state first, then changes order, scope and start number and reads them
// through the getters after OK has closed the dialog.
TEST_F(DialogTest, AnnotateOpensOnOrderZeroCurrentSheetFromOneAndReturnsTheChoices) {
  TCompAnnotateDlg dialog;
  dialog.InitInfo("English", kMil);
  EXPECT_EQ(dialog.windowTitle(), "Annotate");
  EXPECT_EQ(dialog.GetOrder(), 0);
  EXPECT_EQ(dialog.ComboBox1->currentText(), "Current Sheet");
  EXPECT_EQ(dialog.GetScope(), 0);
  EXPECT_EQ(dialog.NumberEidt->text(), "1");
  EXPECT_EQ(dialog.Accuracy->text(), "0Mils");
  Show(dialog);
  // The mouse click goes through the button's own event handling, so the dialog has been shown
  // before.
  QTest::mouseClick(dialog.OrderButtons[3], Qt::LeftButton);
  EXPECT_EQ(dialog.OrderButtons[3]->text(), "Across Then Down");
  dialog.ComboBox1->setCurrentIndex(2);
  Type(dialog.NumberEidt, "");
  dialog.OKBtn->click();
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_EQ(dialog.GetOrder(), 3);
  EXPECT_EQ(dialog.GetScope(), 2);
  EXPECT_EQ(dialog.GetStartNumber(), 1);  // an empty field numbers from 1
  EXPECT_EQ(dialog.GetErrorRange(), 0);   // "0Mils" keeps 0
}

// The order number is the index into both the file table and OrderButtons. The images are copied
// to the test's own folder, so taking one away does not touch the build's files.
TEST_F(DialogTest, AnnotateShowsTheOrderPictureOnlyWhenItsFileExists) {
  CopyBuildImages();
  const char* files[] = {"UpThenAcross.bmp", "DownThenAcross.bmp", "AcrossThenUp.bmp", "AcrossThenDown.bmp"};
  for (int order = 0; order < 4; ++order) {
    EXPECT_EQ(AnnotateOrderPicture(order), std::string("Images\\Toldan\\CompAnnotate\\") + files[order]);
    ASSERT_TRUE(std::filesystem::exists(Folder / "Images" / "Toldan" / "CompAnnotate" / files[order])) << files[order];
  }
  // Renaming makes the picture for order 2 missing, while the other three still load.
  std::filesystem::rename(Folder / "Images" / "Toldan" / "CompAnnotate" / "AcrossThenUp.bmp",
                          Folder / "Images" / "Toldan" / "CompAnnotate" / "gone.bmp");
  TCompAnnotateDlg dialog;
  dialog.InitInfo("English", kMil);
  Show(dialog);
  // Another order is clicked first, so that going to order 0 has to replace a picture that is
  // already shown.
  QTest::mouseClick(dialog.OrderButtons[3], Qt::LeftButton);
  const QImage across = dialog.imgCompAnnotate->pixmap().toImage();
  // Without the null checks, two pictures that failed to load could pass or fail the comparison
  // for the wrong reason.
  ASSERT_FALSE(across.isNull());
  QTest::mouseClick(dialog.OrderButtons[0], Qt::LeftButton);
  const QImage up = dialog.imgCompAnnotate->pixmap().toImage();
  ASSERT_FALSE(up.isNull());
  EXPECT_NE(up, across);  // each order has its own drawing
  // A missing picture leaves the shown one.
  QTest::mouseClick(dialog.OrderButtons[2], Qt::LeftButton);
  EXPECT_EQ(dialog.GetOrder(), 2);
  // The order has changed to 2, yet the picture is still the one of order 0, the last that loaded.
  EXPECT_EQ(dialog.imgCompAnnotate->pixmap().toImage(), up);
}

// Each case starts from a range of 20000. One mil is 10000 internal units, so a typed 5 gives
// 50000.
TEST_F(DialogTest, AnnotateErrorRangeIsReadOnOkAndKeptWhenClearedOrCancelled) {
  struct Case {
    const char* Typed;
    bool Ok;
    std::int32_t Range;
  };
  const Case cases[] = {
      {"5", true, 50000},        // in the sheet's unit
      {"   ", true, 20000},      // cleared: the previous range stays
      {"7", false, 20000},       // Cancel reads nothing
      {"range", true, 20000},    // not a length: the current range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    TCompAnnotateDlg dialog;
    // Set before InitInfo, which turns the range into the text of the field: 20000 becomes
    // "2Mils".
    dialog.SetErrorRange(20000);
    dialog.InitInfo("English", kMil);
    EXPECT_EQ(dialog.Accuracy->text(), "2Mils");
    Show(dialog);
    Type(dialog.Accuracy, c.Typed);
    (c.Ok ? dialog.OKBtn : dialog.CancelBtn)->click();
    EXPECT_EQ(dialog.ModalResult(), c.Ok ? mrOk : mrCancel);
    EXPECT_EQ(dialog.GetErrorRange(), c.Range);
  }
}

// The getter parses the field when it is called, without OK. For "1x" a plain std::stoi would stop
// at the x and return 1; the test asks for an exception instead, so the whole text has to be a
// number.
TEST_F(DialogTest, AnnotateStartNumberThatIsNotAWholeNumberFailsWhenRead) {
  TCompAnnotateDlg dialog;
  dialog.InitInfo("English", kMil);
  Type(dialog.NumberEidt, "12");
  EXPECT_EQ(dialog.GetStartNumber(), 12);
  Type(dialog.NumberEidt, "1x");
  EXPECT_THROW(dialog.GetStartNumber(), std::invalid_argument);
}

TEST_F(DialogTest, ReAnnotateAsksForTheScopeOnly) {
  TCompReAnnotateDlg dialog;
  dialog.InitInfo("English");
  EXPECT_EQ(dialog.ComboBox1->currentText(), "Current Sheet");
  Show(dialog);
  dialog.ComboBox1->setCurrentIndex(1);
  // Enter in the list has to act as OK.
  Enter(dialog.ComboBox1);
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_EQ(dialog.GetScope(), 1);
  // Without a caption table: its path and " Not Find", the built-in caption.
  TCompReAnnotateDlg missing;
  missing.InitInfo("Nowhere");
  // Exactly one message: a missing table is reported once and not for each caption.
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts()[0].find(" Not Find"), std::string::npos);
  EXPECT_EQ(missing.windowTitle(), "CompReAnnotateDlg");
}

}  // namespace
}  // namespace schematic
