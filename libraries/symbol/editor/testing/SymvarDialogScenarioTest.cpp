// Scenarios of the symbol editor's property dialogs, opened as a user opens them
// (a double click on the pin list's row) and answered in the real dialog, each
// ending in the whole-library check and the screen check.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <string>
#include <vector>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/testing/SymbolChecker.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/editor/dialogs/PinDialog.h"
#include "schematic/model/Part.h"

namespace symvar::testing {
namespace {

const std::string kDialogSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar";

void ExpectSoundLibrary(TSymvarScenario& s) {
  std::vector<std::string> faults = CheckSymbolLibrary(*s.Library());
  for (const std::string& fault : CheckSymbolFrame(*s.Frame())) faults.push_back(fault);
  EXPECT_TRUE(faults.empty()) << faults.front();
}

// A pin of part B: the dialog names part 2, not the number the pin never had; and
// its picture turns with the orientation chosen.
TEST(SymvarDialogScenario, PinPropertiesShowThePinsPartAndTurnThePicture) {
  TSymvarScenario s(kDialogSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickComponentRow("RES"));
  ASSERT_TRUE(s.Trigger("Tools", "New Part"));
  ASSERT_EQ(s.Frame()->GetCurrentPartNo(), 2);
  ASSERT_TRUE(s.Trigger("View", "Fit Document"));
  ASSERT_TRUE(s.Trigger("Place", "Pin"));
  s.Click({1000000, 1000000});
  s.Key(Qt::Key_Escape);
  const std::vector<std::string> pins = s.ListedPins();
  ASSERT_EQ(pins.size(), 1u);
  const std::vector<std::string> before = SymbolLibraryLines(*s.Library());

  std::vector<std::string> shownParts;
  QSize upright, turned, back;
  s.OnDialog([&](QDialog& dialog) {
    auto* pin = dynamic_cast<schematic::TFrmPinProertiesdialog*>(&dialog);
    if (pin == nullptr) return static_cast<int>(QDialog::Rejected);
    pin->show();
    TSymvarScenario::ProcessEvents();
    for (int i = 0; i < pin->PartNumberListBox->count(); ++i)
      shownParts.push_back(pin->PartNumberListBox->item(i)->text().toStdString());
    upright = pin->Image->pixmap().size();
    pin->OrientationComboBox->setCurrentIndex(1);
    turned = pin->Image->pixmap().size();
    pin->OrientationComboBox->setCurrentIndex(0);
    back = pin->Image->pixmap().size();
    pin->reject();
    return static_cast<int>(QDialog::Rejected);
  });
  ASSERT_TRUE(s.ClickPinRow(pins[0], true));
  EXPECT_EQ(shownParts, (std::vector<std::string>{"2"}));
  ASSERT_FALSE(upright.isEmpty());
  EXPECT_GT(upright.width(), upright.height());
  EXPECT_LT(turned.width(), turned.height()) << "the picture did not turn";
  EXPECT_EQ(back, upright);
  EXPECT_EQ(SymbolLibraryLines(*s.Library()), before);
  ExpectSoundLibrary(s);
}

// With nothing selected the Edit items that work on the selection are off, from
// the library's opening on; a selection turns them on and Deselect All off again.
// (Rotate Selected with nothing selected arms the rotate tool: it stays on.)
TEST(SymvarDialogScenario, EditItemsFollowTheSelection) {
  TSymvarScenario s(kDialogSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickComponentRow("RES"));
  const std::vector<std::pair<std::string, std::string>> items = {
      {"Edit", "Cut"}, {"Edit", "Copy"}, {"Edit", "Clear"}, {"Edit/Align", "Align Left"}};
  const auto enabled = [&] {
    std::vector<std::string> on;
    for (const auto& [menu, item] : items)
      if (s.Enabled(menu, item)) on.push_back(item);
    return on;
  };
  EXPECT_EQ(enabled(), std::vector<std::string>{}) << "with nothing selected";
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  EXPECT_EQ(enabled().size(), items.size()) << "with everything selected: " << ::testing::PrintToString(enabled());
  ASSERT_TRUE(s.Trigger("Edit/Deselect", "All"));
  EXPECT_EQ(enabled(), std::vector<std::string>{}) << "after Deselect All";
  ExpectSoundLibrary(s);
}

}  // namespace
}  // namespace symvar::testing
