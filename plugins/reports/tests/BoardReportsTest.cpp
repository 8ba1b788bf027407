// The board reports: rows of board components, the component list and the net
// report byte for byte, and the library System/Oblarn.so loaded by name.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/PluginLibrary.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"
#include "plugins/reports/BoardReports.h"
#include "plugins/reports/BomFillBoard.h"
#include "plugins/reports/Oblarn.h"
#include "plugins/reports/tests/BoardFixture.h"
#include "plugins/reports/tests/ReportsFixtures.h"

namespace reports {
namespace {

namespace fs = std::filesystem;
using testing::ReportBoard;

// Checks the board reports at three levels: the cells of one row, the two text reports built as
// strings, and the same reports requested through the PCBReport export of the loaded library. The
// string tests pass this fixed stamp, so date and time can be compared exactly; the library tests
// compare only the start or end of a file. Each library test sets a program folder before loading,
// and installs scripted dialogs or queues a timer before the call they have to answer.
const TReportStamp kReportStamp{"2026-12-14", "08:30:05"};

TEST(BoardBom, RowsMeasureTheCentreFromTheOriginAndKeepEqualDesignatorsApart) {
  ReportBoard b;
  board::TFootprint& footprint = b.Footprint("SOIC8");
  footprint.SetDescription("small outline");
  board::TPCBComponent& u1 = b.Part("U1", &footprint, {1000000, 0}, "op-amp");
  // Moves the designator text away from its part, so the row must take Designator-X from the text
  // and Center-X from the part.
  u1.GetDesignator().SetLocation({12345678, 1000000});
  b.Part("u1", &footprint, {0, 0});
  TBomCellGroup row;
  // The part sits at x = 1000000 and the origin at 500000, which leaves 500000 units: 50 mil at
  // 10000 units per mil, or 1.27 mm.
  FillBoardRow(u1, {500000, 0}, row);
  // One cell for each named column of the fixed catalogue. A schematic row can be longer, because
  // parameter columns follow these.
  ASSERT_EQ(row.GetCellCount(), 63);
  EXPECT_EQ(row.TextOf("Center-X(Mil)"), "50");
  EXPECT_EQ(row.TextOf("Center-X(mm)"), "1.27");
  EXPECT_EQ(row.TextOf("Center-Y(Mil)"), "0");
  EXPECT_EQ(row.TextOf("Designator-X(Mil)"), "1234.568");  // the origin is not subtracted here
  EXPECT_EQ(row.TextOf("Designator-X(mm)"), "31.3581");
  EXPECT_EQ(row.TextOf("Comment"), "op-amp");
  EXPECT_EQ(row.TextOf("Description"), "small outline");
  EXPECT_EQ(row.TextOf("FootPrint"), "SOIC8");
  EXPECT_EQ(row.TextOf("LibRef"), "No Proterty");
  EXPECT_EQ(row.TextOf("Part Number"), "1");
  EXPECT_EQ(row.TextOf("Quantity"), "1");
  EXPECT_EQ(row.TextOf("Capacitance"), "No Proterty");

  const board::TPCBComponentClass& all = *b.Db->GetComponentSystem().AllComponents();
  // The two parts stand at positions 1 and 2 of the class of all components, not at 0 and 1.
  TBoardBomComponents components({all.GetComponent(1), all.GetComponent(2)}, {0, 0});
  TBomCellSys rows;
  rows.Build(components);
  // Grouping with no columns does not merge equal designators. Schematic lists are thinned
  // beforehand by DistinctByDesignator, a step that is not taken here.
  GroupRows(rows, {});
  EXPECT_EQ(rows.GetCount(), 2);  // U1 and u1 are two rows on a board
}

TEST(BoardReports, ComponentListGroupsByFootprint) {
  ReportBoard b;
  b.Populate();
  // The order is part of the check: 0805 comes before 0603 and R1,R3,R2 is not in text order, so
  // sorting either the groups or the designators would fail here.
  const std::string expected =
      "\"/boards/amp.brd.txt\" \r\n"
      "\"On  2026-12-14    at 08:30:05\" \r\n"
      " \r\n"
      "\"Comment\",\"Pattern\",\"Quantity\",\"Components\" \r\n"
      " \r\n"
      "\"Comment\",\"0805\",3,\"R1,R3,R2\" \r\n"
      "\"Comment\",\"0603\",1,\"C1\" \r\n";
  EXPECT_EQ(ComponentListText(*b.Db, "/boards/amp.brd.txt", kReportStamp), expected);
}

TEST(BoardReports, NetReportInTheBoardsUnitSortedByName) {
  ReportBoard b;
  b.Populate();
  const std::string head = " Net Reprot For \r\n On  2026-12-14    at 08:30:05 \r\n \r\n";
  // Unit 1 gives mils and unit 0 gives millimetres. The board stays the same between the two
  // calls, so GND reads 100mils and then 2.54mm.
  b.Db->GetBoardOption().SetUnit(1);
  // The names sort without regard to case: clk stands before GND, while a plain byte comparison
  // would put the lower case name last.
  EXPECT_EQ(NetReportText(*b.Db, kReportStamp),
            head + "clk   Signal Layers Only   Length: 1234.568mils \r\n"
                   "GND   Signal Layers Only   Length: 100mils \r\n"
                   "VCC   Signal Layers Only   Length: 39.37mils \r\n");
  b.Db->GetBoardOption().SetUnit(0);
  EXPECT_EQ(NetReportText(*b.Db, kReportStamp),
            head + "clk   Signal Layers Only   Length: 31.3581mm \r\n"
                   "GND   Signal Layers Only   Length: 2.54mm \r\n"
                   "VCC   Signal Layers Only   Length: 1mm \r\n");
}

// Without Populate the component list still writes its caption line and the blank line after it,
// and the net report stops after the blank line under the date.
TEST(BoardReports, ABoardWithNothingToListGetsTheHeadOnly) {
  ReportBoard b;
  EXPECT_EQ(ComponentListText(*b.Db, "r.txt", kReportStamp),
            "\"r.txt\" \r\n\"On  2026-12-14    at 08:30:05\" \r\n \r\n"
            "\"Comment\",\"Pattern\",\"Quantity\",\"Components\" \r\n \r\n");
  EXPECT_EQ(NetReportText(*b.Db, kReportStamp), " Net Reprot For \r\n On  2026-12-14    at 08:30:05 \r\n \r\n");
}

// A program folder of the test's own with System/Oblarn.so in it.
struct ProgramFolderWithOblarn {
  // As a member, the folder is deleted only after the destructor body has run, so the program
  // folder is reset before its files disappear.
  testing::TempFolder Folder;
  ProgramFolderWithOblarn() {
    // The directory must exist first, because copy_file throws when it cannot create the target.
    fs::create_directories(Folder.Path / "System");
    fs::copy_file(SUITE_OBLARN_PLUGIN, Folder.Path / "System" / "Oblarn.so");
    platform::SetProgramFolder(Folder.Path.string());
  }
  ~ProgramFolderWithOblarn() { platform::SetProgramFolder({}); }
};

TEST(Oblarn, LoadedByNameWritesEachReportAndOpensIt) {
  ProgramFolderWithOblarn program;
  ReportBoard b;
  b.Populate();
  b.Db->GetBoardOption().SetUnit(1);
  platform::ScriptedFileDialog files;
  // Declared after the script it points to, so the handler's scope ends before the script is
  // destroyed.
  platform::ScopedFileDialogHandler filesScope(&files);
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler boxesScope(&boxes);
  // No such document is created. The export uses only its name, to which it appends .txt for the
  // report.
  const std::string document = program.Folder / "amp.brd";
  const std::string report = document + ".txt";
  {
    std::string error;
    // The name keeps its backslash and .dll ending; the loader turns it into System/Oblarn.so
    // below the program folder.
    const auto oblarn = platform::PluginLibrary::Load("System\\Oblarn.dll", &error);
    ASSERT_TRUE(oblarn) << error;
    auto* pcbReport = oblarn->Find<TPCBReportExport>("PCBReport");
    ASSERT_NE(pcbReport, nullptr);
    pcbReport(document.c_str(), 4, b.Db.get(), nullptr, "English");  // mode 4 does nothing
    EXPECT_FALSE(fs::exists(report));
    EXPECT_TRUE(files.Opened().empty());
    pcbReport(document.c_str(), 2, b.Db.get(), nullptr, "English");
    const std::string list = testing::ReadFile(report);
    // The list's first line quotes the path of the report itself, not that of the document.
    EXPECT_TRUE(list.starts_with("\"" + report + "\" \r\n")) << list;
    EXPECT_TRUE(list.ends_with("\"Comment\",\"0603\",1,\"C1\" \r\n")) << list;
    pcbReport(document.c_str(), 3, b.Db.get(), nullptr, "English");  // replaces the list
    EXPECT_TRUE(testing::ReadFile(report).ends_with("VCC   Signal Layers Only   Length: 39.37mils \r\n"));
    pcbReport(document.c_str(), 2, nullptr, nullptr, "English");  // no board: nothing
  }
  // Modes 2 and 3 each open the same path once. Mode 4 and the call without a board add no entry.
  EXPECT_EQ(files.Opened(), (std::vector<std::string>{report, report}));
  EXPECT_TRUE(boxes.Asked().empty());
}

TEST(Oblarn, ModeOneShowsTheBoardBillOfMaterials) {
  EnsureQtApp();
  ProgramFolderWithOblarn program;
  ReportBoard b;
  board::TFootprint& footprint = b.Footprint("SOIC8");
  b.Part("u1", &footprint, {0, 0});
  b.Part("U1", &footprint, {1000000, 0});
  b.Db->SetOrigin({500000, 0});
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scope(&boxes);
  std::vector<std::string> designators;
  // The export blocks while its modal dialog is up, so this reader is queued beforehand and runs
  // inside the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    QTreeWidget* main = dialog->findChild<QTreeWidget*>("MainListView");
    for (int i = 0; i < main->topLevelItemCount(); ++i) designators.push_back(main->topLevelItem(i)->text(0).toStdString());
    // Closing the dialog ends the modal loop; without the click the export would not return and
    // the test would hang.
    dialog->findChild<QPushButton*>("CancelButton")->click();
  });
  const auto oblarn = platform::PluginLibrary::Load("System\\Oblarn.dll");
  ASSERT_TRUE(oblarn);
  oblarn->Find<TPCBReportExport>("PCBReport")("amp.brd", 1, b.Db.get(), nullptr, "English");
  EXPECT_EQ(designators.size(), 2u);  // U1 and u1 are two rows on a board
}

TEST(Oblarn, AReportThatCannotBeWrittenSaysSoAndOpensNothing) {
  ProgramFolderWithOblarn program;
  ReportBoard b;
  platform::ScriptedFileDialog files;
  platform::ScopedFileDialogHandler filesScope(&files);
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler boxesScope(&boxes);
  // The missing parent folder makes the write fail for every user, root included, which a
  // permission change would not do.
  const std::string document = program.Folder / "no-such-folder/amp.brd";
  const auto oblarn = platform::PluginLibrary::Load("System\\Oblarn.dll");
  ASSERT_TRUE(oblarn);
  oblarn->Find<TPCBReportExport>("PCBReport")(document.c_str(), 3, b.Db.get(), nullptr, "English");
  EXPECT_TRUE(files.Opened().empty());
  // Stops the test here if no box was shown, because the next line reads the first entry.
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_NE(boxes.Asked()[0].Text.find(document + ".txt"), std::string::npos);
}

}  // namespace
}  // namespace reports
