// The sheet-wide commands on a sheet opened in the main window: the designator
// reset and the annotation run on the active frame (their menu commands come
// with the compiler), taken back by Edit > Undo; the hierarchy click by canvas
// events.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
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
  const char* designators[] = {"R12", "C3", "U?"};
  for (int i = 0; i < 3; ++i) {
    TSchComponent component;
    component.SetLocation({(20 + 30 * i) * 1000000, 70 * 1000000});
    component.GetDesignatorText().SetText(designators[i]);
    sample.AddComponent(&component);
  }
  if (!SaveSheetFile(sample, folder, "parts.Toldan")) return nullptr;
  s->Files().Push(folder + "parts.Toldan");
  if (!s->Trigger("File", "Open") || s->Form().DocumentCount() != 1) return nullptr;
  return s;
}

TEST(SheetCommandsScenario, ResetThenAnnotateAreTakenBackByUndo) {
  std::unique_ptr<TScenario> s = OpenWithParts();
  ASSERT_NE(s, nullptr);
  const std::string opened = DesignatorsOf(s->Sheet());
  ASSERT_EQ(opened, "R12|C3|U?");
  s->Frame().ResetDesignators();
  EXPECT_EQ(DesignatorsOf(s->Sheet()), "R?|C?|U?");
  std::vector<TSchComponent*> annotated;
  s->Frame().AnnotateSheet(3, annotated, 0, 1);
  EXPECT_EQ(DesignatorsOf(s->Sheet()), "R1|C1|U1");
  EXPECT_EQ(annotated.size(), 3u);
  ASSERT_TRUE(s->Trigger("Edit", "Undo"));
  EXPECT_EQ(DesignatorsOf(s->Sheet()), "R?|C?|U?");
  ASSERT_TRUE(s->Trigger("Edit", "Undo"));
  EXPECT_EQ(DesignatorsOf(s->Sheet()), opened);
  EXPECT_EQ(s->Frame().GetUndoLog().GetCanUndo(), 0);
  const TSheetReport report = CheckSheet(s->Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

TEST(SheetCommandsScenario, HierarchyClickOnEmptySpaceKeepsWaiting) {
  std::unique_ptr<TScenario> s = OpenWithParts();
  ASSERT_NE(s, nullptr);
  s->Frame().StartUpDownHierarchy();
  int opened = 0;
  s->Frame().OpenSymbolDocumentHook = [&](const std::string&, std::uint8_t, TSheetSymbol*) { ++opened; };
  s->Frame().GoUpHierarchyHook = [&] { ++opened; };
  s->Click({150 * 1000000, 5 * 1000000});
  EXPECT_EQ(s->Frame().EditState, 17);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(s->Frame().GetUndoLog().GetCommandCount(), 0);
}

}  // namespace
}  // namespace schematic::testing
