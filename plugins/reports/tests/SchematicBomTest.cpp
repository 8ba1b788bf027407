// Rows of schematic components, parameter columns, designators that repeat, and
// the library System/Partova.so loaded by name.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "platform/MessageBox.h"
#include "platform/PluginLibrary.h"
#include "platform/qt/tests/QtTestApp.h"
#include "platform/ProgramFolder.h"
#include "plugins/reports/BomFillSchematic.h"
#include "plugins/reports/Partova.h"
#include "plugins/reports/tests/ReportsFixtures.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"

namespace reports {
namespace {

namespace fs = std::filesystem;

// Builds schematic components in memory and follows them to finished rows. DistinctByDesignator
// thins the caller's list and returns a sorted one, TSchematicBomComponents wraps that for Build,
// and GroupRows merges the result; the last test takes the same path through the loaded library
// and its dialog. This helper makes a component with one current part, and the pins must be on
// that part before the component takes its copy.
std::unique_ptr<schematic::TSchComponent> Component(const std::string& designator, TPoint at = {0, 0},
                                                    int pins = 0) {
  auto component = std::make_unique<schematic::TSchComponent>();
  schematic::TPart part;
  for (int i = 0; i < pins; ++i) {
    schematic::TPin pin;
    part.AddCopyPin(&pin);
  }
  component->AddPartCopy(&part);
  component->SetPartCount(1);
  component->SetCurrentPart(1);
  component->GetDesignatorText().SetText(designator);
  component->SetLocation(at);
  return component;
}

// The component keeps a copy, so name and value are set before the parameter is handed over.
void AddParameter(schematic::TSchComponent& component, const std::string& name, const std::string& value) {
  schematic::TParameterText parameter;
  parameter.SetName(name);
  parameter.SetValue(value);
  component.AddParameterCopy(&parameter);
}

TEST(SchematicBom, RowCellsFromTheComponentAndItsParameters) {
  auto u1 = Component("U1", {12345678, 1000000}, 8);
  u1->GetCommentText().SetText("LM358");
  u1->SetDescription("dual op-amp");
  u1->SetLibraryRef("OPAMP");
  u1->AddFootprint("SO8", "");
  // Both names match the column Value without regard to case, and the later parameter wins.
  AddParameter(*u1, "value", "first");
  AddParameter(*u1, "VALUE", "last");
  // A parameter with an empty value shows the same filler text as one that does not exist.
  AddParameter(*u1, "Empty", "");
  TBomCellGroup row;
  FillSchematicRow(*u1, {"Value", "Empty", "Missing"}, row);
  // The 63 fixed cells are followed by one for each of the three requested parameters. Numbers
  // start at 1, so index 65 holds number 66.
  ASSERT_EQ(row.GetCellCount(), 66);
  EXPECT_EQ(row.GetCell(65)->Number, 66);
  EXPECT_EQ(row.TextOf("Center-X(Mil)"), "1234.568");
  EXPECT_EQ(row.TextOf("Center-X(mm)"), "31.3581");
  EXPECT_EQ(row.TextOf("Center-Y(Mil)"), "100");
  EXPECT_EQ(row.TextOf("Comment"), "LM358");
  EXPECT_EQ(row.TextOf("Description"), "dual op-amp");
  EXPECT_EQ(row.TextOf("Designator"), "U1");
  EXPECT_EQ(row.TextOf("FootPrint"), "SO8");
  EXPECT_EQ(row.TextOf("LibRef"), "OPAMP");
  EXPECT_EQ(row.TextOf("Part Number"), "1");
  EXPECT_EQ(row.TextOf("Pins"), "8");
  EXPECT_EQ(row.TextOf("Value"), "last");
  EXPECT_EQ(row.TextOf("Empty"), "No Proterty");
  EXPECT_EQ(row.TextOf("Missing"), "No Proterty");
  TBomCellGroup bare;
  // A component without a footprint gets the filler text, not an empty cell.
  FillSchematicRow(*Component("R1"), {}, bare);
  EXPECT_EQ(bare.TextOf("FootPrint"), "No Proterty");
}

TEST(SchematicBom, ARepeatedDesignatorCountsOnceInTheCallersList) {
  auto a = Component("U1");
  auto b = Component("R2");
  auto c = Component("u1");
  auto d = Component("C1");
  std::vector<const schematic::TSchComponent*> list = {a.get(), b.get(), c.get(), d.get()};
  // u1 equals U1 without regard to case, so the later one is dropped. The caller's list keeps its
  // order U1, R2, C1, while the returned list is sorted: C1, R2, U1.
  const auto sorted = DistinctByDesignator(list);
  EXPECT_EQ(list, (std::vector<const schematic::TSchComponent*>{a.get(), b.get(), d.get()}));
  EXPECT_EQ(sorted, (std::vector<const schematic::TSchComponent*>{d.get(), b.get(), a.get()}));
  TBomCellSys rows;
  rows.Build(TSchematicBomComponents(sorted, {}));
  GroupRows(rows, {});
  EXPECT_EQ(rows.GetCount(), 3);
}

// Parts not yet annotated share a designator text but are parts of their own: each
// is listed, and the rows count them all.
TEST(SchematicBom, EveryUnannotatedPartCounts) {
  std::vector<std::unique_ptr<schematic::TSchComponent>> parts;
  std::vector<const schematic::TSchComponent*> list;
  // Four R? and two C? all stay, and U1 with u1 counts once: 4 + 2 + 1 = 7.
  for (const char* designator : {"R?", "C?", "R?", "R?", "U1", "C?", "u1", "R?"}) {
    parts.push_back(Component(designator));
    // The pointer stays valid as the vector grows, because only the owning pointers move, not the
    // components.
    list.push_back(parts.back().get());
  }
  const auto sorted = DistinctByDesignator(list);
  EXPECT_EQ(list.size(), 7u);
  ASSERT_EQ(sorted.size(), 7u);
  TBomCellSys rows;
  rows.Build(TSchematicBomComponents(sorted, {}));
  std::int32_t quantity = 0;
  // Summed before and after grouping, since parts could be lost at either step.
  for (std::int32_t i = 0; i < rows.GetCount(); ++i) quantity += std::stoi(rows.GetGroup(i)->TextOf("Quantity"));
  GroupRows(rows, {});
  std::int32_t grouped = 0;
  for (std::int32_t i = 0; i < rows.GetCount(); ++i) grouped += std::stoi(rows.GetGroup(i)->TextOf("Quantity"));
  EXPECT_EQ(quantity, 7);
  EXPECT_EQ(grouped, 7);
}

TEST(Partova, LoadedByNameShowsTheDialogOnceAndKeepsWhatOkStores) {
  EnsureQtApp();
  testing::TempFolder folder;
  fs::create_directories(folder.Path / "System");
  fs::copy_file(SUITE_PARTOVA_PLUGIN, folder.Path / "System" / "Partova.so");
  platform::SetProgramFolder(folder.Path.string());
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scope(&boxes);
  {
    std::string error;
    const auto partova = platform::PluginLibrary::Load("System\\Partova.dll", &error);
    ASSERT_TRUE(partova) << error;
    auto* partovaFile = partova->Find<TPartovaFileExport>("PartovaFile");
    ASSERT_NE(partovaFile, nullptr);
    TReportListView view;
    auto a = Component("U1");
    auto b = Component("u1");
    std::vector<schematic::TSchComponent*> list = {a.get(), b.get()};
    // With no owner the export returns without a dialog and without thinning the list, so both
    // components are still there for the real call.
    partovaFile(&view, &list, folder.Path.c_str(), "doc.sch", "English", nullptr);  // no owner: nothing
    EXPECT_EQ(list.size(), 2u);
    QWidget owner;
    // Stays -1 if no dialog was seen and becomes -2 if its main list is missing, which tells the
    // two failures apart.
    int rows = -1;
    // Queued before the call because the export blocks in the modal dialog; the timer fires inside
    // that dialog's event loop.
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      QTreeWidget* main = dialog->findChild<QTreeWidget*>("MainListView");
      rows = main ? main->topLevelItemCount() : -2;
      QTreeWidget* other = dialog->findChild<QTreeWidget*>("OtherColumnsListView");
      other->setCurrentItem(other->topLevelItem(5));  // "Comment"
      // Moves the selected column among the group columns; the OK click then stores the choice in
      // the view.
      dialog->findChild<QPushButton*>("MoveUpBitBtn")->click();
      dialog->findChild<QPushButton*>("OKButton")->click();
    });
    partovaFile(&view, &list, folder.Path.c_str(), "doc.sch", "English", &owner);
    EXPECT_EQ(rows, 1);  // U1 and u1 are one row in a schematic
    // The export thins the caller's own list: the repeated u1 is gone and the first component
    // stays.
    EXPECT_EQ(list, (std::vector<schematic::TSchComponent*>{a.get()}));
    // The first group column is stored at position 1, not 0.
    EXPECT_EQ(view.GroupNames[1], "Comment");
  }
  platform::SetProgramFolder({});
}

}  // namespace
}  // namespace reports
