// Tools > Wizard Component as a user runs it: the menu item triggered on the open
// sample library, the pages answered, and the footprint list, the pad list and
// the library afterwards.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/testing/FotrelScenario.h"
#include "libraries/footprint/editor/wizard/tests/WizardPageRunner.h"
#include "libraries/footprint/model/FotrelDatabase.h"

namespace fotrel::testing {
namespace {

const std::string kWizardSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

TEST(WizardScenario, ADipOfFourteenPadsThroughTheToolsMenu) {
  TFotrelScenario s(kWizardSample);
  ASSERT_TRUE(s.Open());
  const std::vector<std::string> before = s.ListedFootprints();
  s.Library()->SetModified(0);
  TWizardPageRunner runner({{1},
                            {2, {{"ComponentListBox", "0"}, {"SecletUnitComboBox", "Metric (mm)"}}},
                            {3, {{"HoleSizeEdit", "0.8"}}},
                            {4},
                            {5},
                            {6, {{"PadCountEdit", "14"}}},
                            {7, {{"ComponentNameEdit", "DIP14  "}}},
                            {8, {}, TPress::Finish}});
  s.OnDialog(runner.Answerer());
  ASSERT_TRUE(s.Trigger("Tools", "Wizard Component"));
  TFotrelScenario::ProcessEvents();
  EXPECT_TRUE(runner.Mismatches.empty());
  EXPECT_EQ(runner.Shown, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));

  std::vector<std::string> after = before;
  after.push_back("DIP14");
  EXPECT_EQ(s.ListedFootprints(), after);
  const board::TFootprint* footprint = s.Frame()->GetOperateFootPrint();
  ASSERT_NE(footprint, nullptr);
  EXPECT_EQ(footprint->GetName(), "DIP14");
  EXPECT_EQ(footprint->GetId(), s.Library()->GetFootprintCount());
  ASSERT_EQ(footprint->GetPadCount(), 14);
  // 0.8 mm typed on the metric pages.
  EXPECT_EQ(footprint->GetPad(0)->GetHoleSize(), 314960);
  EXPECT_EQ(s.Form().GetPrimitivesList()->topLevelItemCount(), 14);
  EXPECT_EQ(s.Library()->GetModified(), 1);
  EXPECT_EQ(s.UnansweredDialogs(), 0);
}

TEST(WizardScenario, CancelLeavesTheLibraryAsItWas) {
  TFotrelScenario s(kWizardSample);
  ASSERT_TRUE(s.Open());
  const std::vector<std::string> before = s.ListedFootprints();
  TWizardPageRunner runner({{1}, {2, {{"ComponentListBox", "9"}}}, {85}, {86, {}, TPress::Cancel}});
  s.OnDialog(runner.Answerer());
  ASSERT_TRUE(s.Trigger("Tools", "Wizard Component"));
  TFotrelScenario::ProcessEvents();
  EXPECT_EQ(runner.Shown, (std::vector<std::int32_t>{1, 2, 85, 86}));
  EXPECT_EQ(s.ListedFootprints(), before);
  EXPECT_EQ(s.Frame()->GetOperateFootPrintCode(), 1);
  EXPECT_EQ(s.Library()->GetFootprintCount(), static_cast<std::int32_t>(before.size()));
}

}  // namespace
}  // namespace fotrel::testing
