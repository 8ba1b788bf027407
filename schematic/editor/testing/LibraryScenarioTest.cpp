// Placing from the library pane through the user's path: a row of the pane's
// component list clicked, "Place" pressed, the part put down by the mouse on the
// canvas, checked, and undone back to the sheet as it was.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic::testing {
namespace {

TEST(LibraryScenario, PartPlacedFromThePane) {
  TScenario s("");
  ASSERT_TRUE(s.Trigger("File", "New"));
  TScenario::ProcessEvents();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(s.Trigger("View", "Zoom In"));
  const std::string files = s.ProgramFolder() + "parts/";
  std::filesystem::create_directories(files);
  {
    symvar::TBaseSymvarDataBase library;
    for (const char* name : {"AND2", "RES"}) {
      TSchComponent component;
      component.SetLibraryRef(name);
      component.GetDesignatorText().SetText("U?");
      component.AddNewPart();
      if (std::string(name) == "AND2") component.AddNewPart();
      library.AddComponent(&component, 0);
    }
    WriteSymvarFile(files, "Parts.Symvar", &library);
  }
  s.Form().GetWorkspace().GetLibraryStack()->AddFile(files, "Parts.Symvar");
  // The preferences put the list in place; they are left without a change.
  s.Form().RunModal = [](QDialog&) { return 0; };
  ASSERT_TRUE(s.Trigger("Tools", "System Perferences"));
  auto* list = s.Form().findChild<QTreeWidget*>("ComponentList");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->topLevelItemCount(), 4);  // AND2, Part A, Part B, RES
  const std::int32_t start = s.Sheet().GetObjectCount();

  // "Part B" of AND2 clicked, then Place.
  QTreeWidgetItem* row = list->topLevelItem(2);
  ASSERT_EQ(row->text(0), "Part B");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
  TScenario::ProcessEvents();
  QTest::mouseClick(s.Form().findChild<QPushButton*>("PlaceButton"), Qt::LeftButton);
  TScenario::ProcessEvents();
  ASSERT_EQ(s.Frame().ToolMode, 3);

  const TSchPCBView& view = s.Frame().GetView();
  const TPoint at{static_cast<std::int32_t>(view.ToWorldX(s.Frame().CanvasWidth() / 2) / 1000000) * 1000000,
                  static_cast<std::int32_t>(view.ToWorldY(s.Frame().CanvasHeight() / 2) / 1000000) * 1000000};
  s.MoveTo(at);
  s.Press(at);
  s.Release(at);
  {
    TModalAnswer closing({}, [](QMenu& menu) { menu.close(); });
    s.Press(at, Qt::RightButton);
    s.Release(at, Qt::RightButton);
  }
  EXPECT_EQ(s.Frame().ToolMode, 0);
  ASSERT_EQ(s.Sheet().GetComponentCount(), 1);
  const TSchComponent& placed = *s.Sheet().GetComponent(0);
  EXPECT_EQ(placed.GetLibraryRef(), "AND2");
  EXPECT_EQ(placed.GetCurrentPartNo(), 2);
  EXPECT_EQ(placed.GetLocation(), at);
  TSheetReport report = CheckSheet(s.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();

  while (s.Frame().GetUndoLog().GetCanUndo() == 1 && s.Trigger("Edit", "Undo")) {
  }
  EXPECT_EQ(s.Sheet().GetObjectCount(), start);
  EXPECT_EQ(s.Sheet().GetComponentCount(), 0);
  report = CheckSheet(s.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

}  // namespace
}  // namespace schematic::testing
