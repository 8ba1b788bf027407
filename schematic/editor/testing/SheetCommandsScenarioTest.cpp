// The sheet-wide commands on a sheet opened in the main window: the designator
// reset and the annotation from the Tools menu, their dialogs worked by their
// controls, taken back whole by Edit > Undo.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/AnnotateDialogs.h"
#include "schematic/editor/dialogs/tests/NextModal.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic::testing {
namespace {

// Drives the designator reset and the annotation through the menus and checks the designators
// after each step. A sample sheet with three added parts is saved to disk and opened in a
// scenario, so the commands act on a loaded sheet. The designators, joined by "|" in component
// order, show the visible result, while the text of the whole sheet, taken before the first
// command, is what the two undos must give back.
std::string DesignatorsOf(const TToldanDataBase& sheet) {
  std::string all;
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
    all += (i ? "|" : "") + sheet.GetComponent(i)->GetDesignatorText().GetText();
  return all;
}

// The sample sheet with three components, opened through File > Open.
std::unique_ptr<TScenario> OpenWithParts() {
  auto s = std::make_unique<TScenario>("");
  const std::string folder = s->ProgramFolder() + "sheets/";
  TBaseToldanDataBase sample;
  FillSampleSheet(sample);
  // Two parts have numbers to lose and U? has none, so the reset must leave it as it is.
  const char* designators[] = {"R12", "C3", "U?"};
  for (int i = 0; i < 3; ++i) {
    TSchComponent component;
    // The parts stand in one row, at X 20, 50 and 80 million.
    component.SetLocation({(20 + 30 * i) * 1000000, 70 * 1000000});
    component.GetDesignatorText().SetText(designators[i]);
    sample.AddComponent(&component);
  }
  if (!SaveSheetFile(sample, folder, "parts.Toldan")) return nullptr;
  // The path has to be queued before Open is triggered.
  s->Files().Push(folder + "parts.Toldan");
  if (!s->Trigger("File", "Open") || s->Form().DocumentCount() != 1) return nullptr;
  return s;
}

TEST(SheetCommandsScenario, ResetThenAnnotateAreTakenBackByUndo) {
  std::unique_ptr<TScenario> s = OpenWithParts();
  ASSERT_NE(s, nullptr);
  const std::string opened = DesignatorsOf(s->Sheet());
  ASSERT_EQ(opened, "R12|C3|U?");
  const std::string whole = WholeSheet(s->Sheet());

  // Tools > ReAnnotate on the current sheet: every number goes.
  TNextModal<TCompReAnnotateDlg> reset{[](TCompReAnnotateDlg& d) {
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  }};
  // Armed before the trigger, so that the handler is ready when the dialog opens.
  reset.Arm();
  ASSERT_TRUE(s->Trigger("Tools", "ReAnnotate"));
  ASSERT_TRUE(reset.Seen);
  EXPECT_FALSE(reset.LeftOpen);
  EXPECT_EQ(DesignatorsOf(s->Sheet()), "R?|C?|U?");

  // Tools > Annotate in the last order, from 1, on the current sheet.
  TNextModal<TCompAnnotateDlg> annotate{[](TCompAnnotateDlg& d) {
    QTest::mouseClick(d.OrderButtons[3], Qt::LeftButton);
    d.ComboBox1->setCurrentIndex(0);
    // Emptied first, since typed keys would otherwise join the text already there.
    d.NumberEidt->clear();
    QTest::keyClicks(d.NumberEidt, "1");
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  }};
  annotate.Arm();
  ASSERT_TRUE(s->Trigger("Tools", "Annotate"));
  ASSERT_TRUE(annotate.Seen);
  EXPECT_FALSE(annotate.LeftOpen);
  // Each prefix counts by itself from 1, so all three parts get number 1.
  EXPECT_EQ(DesignatorsOf(s->Sheet()), "R1|C1|U1");
  const TSheetReport annotated = CheckSheet(s->Sheet());
  EXPECT_TRUE(annotated.Clean()) << annotated.Text();

  ASSERT_TRUE(s->Trigger("Edit", "Undo"));
  EXPECT_EQ(DesignatorsOf(s->Sheet()), "R?|C?|U?");
  ASSERT_TRUE(s->Trigger("Edit", "Undo"));
  EXPECT_EQ(DesignatorsOf(s->Sheet()), opened);
  // Two undos empty the log: each command left exactly one record, and opening the sheet left
  // none.
  EXPECT_EQ(s->Frame().GetUndoLog().GetCanUndo(), 0);
  // Equal designators alone would miss a change to another field or a dot.
  EXPECT_EQ(WholeSheet(s->Sheet()), whole);
  ASSERT_TRUE(s->Trigger("Edit", "Redo"));
  ASSERT_TRUE(s->Trigger("Edit", "Redo"));
  EXPECT_EQ(DesignatorsOf(s->Sheet()), "R1|C1|U1");
  const TSheetReport report = CheckSheet(s->Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

}  // namespace
}  // namespace schematic::testing
