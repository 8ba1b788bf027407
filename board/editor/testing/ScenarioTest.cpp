// The scenario layer itself: the board opens in the main window through
// File > Open, the canvas pixels of board points come back to those points
// through the frame, clicks reach the frame, and menu items are found by their
// captions and triggered only while enabled.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/LanguageDialog.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/shell/PaneDocking.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/check/ErrorInfo.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/shapes/BoardOutLine.h"
#include "platform/qt/QtCanvas.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"

namespace board::testing {
namespace {

TEST(Scenario, OpensTheBoardAndMapsBoardPointsToCanvasPixels) {
  TBoardFile file("layer.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  for (const char* part : {"R1", "R6"})
    EXPECT_NE(s.Board().GetComponentSystem().FindClassByID(0)->FindComponentByDesignator(part), nullptr) << part;
  EXPECT_GT(s.Canvas().width(), 400);
  EXPECT_GT(s.Canvas().height(), 300);
  // Fit Board shows the whole outline.
  const TPoint corner1 = MmPoint(1, 1), corner2 = MmPoint(39, 29);
  EXPECT_TRUE(s.InView(corner1));
  EXPECT_TRUE(s.InView(corner2));
  // A move puts the frame's cursor on the point, within a snap step.
  const TPCBBoardOption& options = s.Board().GetBoardOption();
  for (const TPoint p : {MmPoint(10, 10), MmPoint(30, 20)}) {
    s.MoveTo(p);
    const TPoint at = s.Frame().CursorPoint;
    EXPECT_LE(std::abs(std::int64_t{at.X} - p.X), std::int64_t{options.GetSnapX()} + s.UnitsPerPixel()) << p.X;
    EXPECT_LE(std::abs(std::int64_t{at.Y} - p.Y), std::int64_t{options.GetSnapY()} + s.UnitsPerPixel()) << p.Y;
  }
}

// A Protel board opened through File > Open draws each via's copper ring about its
// hole, as the file gives its sizes: half way across the ring, at the board's fit,
// the canvas shows neither the hole's colour nor the empty board's.
TEST(Scenario, AProtelBoardsViasAreDrawnWithTheirCopper) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "scenario-vias.PcbDoc";
  std::ofstream(file, std::ios::binary)
      << "|RECORD=Board|VERSION=5.00|VX0=0|VY0=0|VX1=2000mil|VY1=0|VX2=2000mil|VY2=1000mil|VX3=0|VY3=1000mil\r\n"
         "|RECORD=Net|ID=0|NAME=SIG\r\n"
         "|RECORD=Component|ID=0|X=200mil|Y=300mil|LAYER=TOP|PATTERN=R0805|ROTATION=0\r\n"
         "|RECORD=Component|ID=1|X=900mil|Y=300mil|LAYER=BOTTOM|PATTERN=C0603|ROTATION=0\r\n"
         "|RECORD=Pad|COMPONENT=0|NET=0|NAME=1|X=200mil|Y=300mil|XSIZE=40mil|YSIZE=50mil|SHAPE=RECTANGLE|LAYER=TOP\r\n"
         "|RECORD=Pad|COMPONENT=1|NET=0|NAME=1|X=900mil|Y=300mil|XSIZE=30mil|YSIZE=30mil|LAYER=BOTTOM\r\n"
         "|RECORD=Track|NET=0|LAYER=TOP|X1=200mil|Y1=300mil|X2=500mil|Y2=300mil|WIDTH=10mil\r\n"
         "|RECORD=Via|NET=0|LAYER=MULTILAYER|X=500mil|Y=300mil|DIAMETER=40mil|HOLESIZE=20mil"
         "|STARTLAYER=TOP|ENDLAYER=BOTTOM|CSE=0\r\n"
         "|RECORD=Track|NET=0|LAYER=BOTTOM|X1=500mil|Y1=300mil|X2=900mil|Y2=300mil|WIDTH=10mil\r\n";
  TScenario s(file.string());
  std::filesystem::remove(file);
  ASSERT_TRUE(s.Open());
  constexpr std::int32_t kMil = 10000;
  const TSingleNet* net = s.Board().GetNetSystem().AllNets()->FindNetByName("SIG");
  ASSERT_NE(net, nullptr);
  ASSERT_EQ(net->GetTrackCount(), 1);
  ASSERT_EQ(net->GetTrack(0)->GetViaCount(), 1);
  const TPoint via = net->GetTrack(0)->GetVia(0)->GetPosition();
  TScenario::ProcessEvents();
  const QImage image = static_cast<platform::QtCanvas&>(s.Frame().WindowCanvas()).Image().copy();
  const auto colour = [&](TPoint at) { return image.pixelColor(s.ToWidget(at)); };
  const QColor hole = colour(via);
  const QColor ring = colour({via.X, via.Y + 15 * kMil});  // hole radius 10 mil, ring out to 20 mil
  const QColor ground = colour({via.X, via.Y + 40 * kMil});
  EXPECT_NE(ring, hole) << ring.name().toStdString();
  EXPECT_NE(ring, ground) << ring.name().toStdString();
}

// A Protel board taken in through File > Import, its vias of 23.622/11.811 mil
// (the board's usual style) in a pour of another net: every via keeps its
// file's hole and copper on its net, is drawn with its copper ring about the
// hole, and a click on it picks it.
TEST(Scenario, ImportedProtelViasInAPourAreDrawnAndPicked) {
  TScenario s("");
  ASSERT_TRUE(s.Open());
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "scenario-pour-vias.Pcb";
  std::ofstream(file, std::ios::binary)
      << "|RECORD=Board|VERSION=5.00|VX0=0|VY0=0|VX1=2000mil|VY1=0|VX2=2000mil|VY2=1000mil|VX3=0|VY3=1000mil\r\n"
         "|RECORD=Net|ID=0|NAME=GND\r\n"
         "|RECORD=Net|ID=1|NAME=SIG\r\n"
         "|RECORD=Component|ID=0|X=300mil|Y=500mil|LAYER=TOP|PATTERN=R0805|ROTATION=0\r\n"
         "|RECORD=Component|ID=1|X=1600mil|Y=500mil|LAYER=TOP|PATTERN=R0805|ROTATION=0\r\n"
         "|RECORD=Pad|COMPONENT=0|NET=1|NAME=1|X=300mil|Y=500mil|XSIZE=40mil|YSIZE=50mil|SHAPE=RECTANGLE|LAYER=TOP\r\n"
         "|RECORD=Pad|COMPONENT=0|NET=0|NAME=2|X=300mil|Y=700mil|XSIZE=40mil|YSIZE=50mil|SHAPE=RECTANGLE|LAYER=TOP\r\n"
         "|RECORD=Pad|COMPONENT=1|NET=1|NAME=1|X=1600mil|Y=500mil|XSIZE=40mil|YSIZE=50mil|SHAPE=RECTANGLE|LAYER=TOP\r\n"
         "|RECORD=Pad|COMPONENT=1|NET=0|NAME=2|X=1600mil|Y=700mil|XSIZE=40mil|YSIZE=50mil|SHAPE=RECTANGLE|LAYER=TOP\r\n"
         "|RECORD=Track|NET=1|LAYER=TOP|X1=300mil|Y1=500mil|X2=700mil|Y2=500mil|WIDTH=10mil\r\n"
         "|RECORD=Via|NET=1|LAYER=MULTILAYER|X=700mil|Y=500mil|DIAMETER=23.622|HOLESIZE=11.811"
         "|STARTLAYER=TOP|ENDLAYER=BOTTOM|CSE=0\r\n"
         "|RECORD=Track|NET=1|LAYER=BOTTOM|X1=700mil|Y1=500mil|X2=1300mil|Y2=500mil|WIDTH=10mil\r\n"
         "|RECORD=Via|NET=1|LAYER=MULTILAYER|X=1300mil|Y=500mil|DIAMETER=23.622|HOLESIZE=11.811"
         "|STARTLAYER=TOP|ENDLAYER=BOTTOM|CSE=0\r\n"
         "|RECORD=Track|NET=1|LAYER=TOP|X1=1300mil|Y1=500mil|X2=1600mil|Y2=500mil|WIDTH=10mil\r\n"
         "|RECORD=Polygon|ID=0|LAYER=TOP|NET=0|TRACKWIDTH=10mil|GRIDSIZE=10mil|POUROVER=TRUE|VX0=100mil|VY0=100mil"
         "|VX1=1900mil|VY1=100mil|VX2=1900mil|VY2=900mil|VX3=100mil|VY3=900mil\r\n";
  s.Files().Push(file.string());
  ASSERT_TRUE(s.Trigger("File", "Import"));
  std::filesystem::remove(file);
  ASSERT_EQ(s.Board().GetDocumentName(), file.filename().string());
  TScenario::ProcessEvents();
  constexpr std::int32_t kMil = 10000;
  const TSingleNet* net = s.Board().GetNetSystem().AllNets()->FindNetByName("SIG");
  ASSERT_NE(net, nullptr);
  std::vector<const TElecVia*> vias;
  for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
    for (std::int32_t v = 0; v < net->GetTrack(t)->GetViaCount(); ++v) vias.push_back(net->GetTrack(t)->GetVia(v));
  ASSERT_EQ(vias.size(), 2u);
  const QImage image = static_cast<platform::QtCanvas&>(s.Frame().WindowCanvas()).Image().copy();
  const auto colour = [&](TPoint at) { return image.pixelColor(s.ToWidget(at)); };
  for (const TElecVia* via : vias) {
    const TPoint at = via->GetPosition();
    SCOPED_TRACE(at.X);
    EXPECT_EQ(via->GetNetID(), net->GetNetID());
    EXPECT_EQ(via->GetHoleSize(), 118109);
    for (const std::int32_t layer : {1, 48}) {
      const TPan* copper = via->GetLayerPan(layer);
      ASSERT_NE(copper, nullptr);
      EXPECT_EQ(copper->GetXSize(), 236219);
    }
    // The ring reaches 11.8 mil from the centre, the hole 5.9 mil; the pour keeps
    // its clearance beyond the ring: copper at 9 mil, the clearance at 15 mil and
    // the pour at 40 mil, each in a colour of its own.
    const auto name = [&](TPoint p) { return colour(p).name().toStdString(); };
    const std::string hole = name(at), ring = name({at.X, at.Y + 9 * kMil});
    const std::string clearance = name({at.X, at.Y + 15 * kMil}), pour = name({at.X, at.Y + 40 * kMil});
    EXPECT_NE(ring, hole) << "no copper ring about the hole";
    EXPECT_NE(ring, clearance) << "the ring is lost in the pour";
    EXPECT_NE(clearance, pour) << "the pour runs into the via";
    EXPECT_TRUE(via->GetBox().Right > via->GetBox().Left) << "the via has no extent";
  }
  s.ZoomArea({vias[0]->GetPosition().X - 60 * kMil, vias[0]->GetPosition().Y - 60 * kMil},
             {vias[0]->GetPosition().X + 60 * kMil, vias[0]->GetPosition().Y + 60 * kMil});
  s.Click({vias[0]->GetPosition().X + 8 * kMil, vias[0]->GetPosition().Y});
  TScenario::ProcessEvents();
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedViaCount(), 1);
  EXPECT_EQ(s.Frame().GetSelectDatabase()->GetSelectedVia(0), vias[0]);
}

// With no board open the File menu's board items are disabled and the status
// bar says what to do; the toolbar's Save and Print Preview buttons and the
// items of the board's own commands say it too; a new board brings the items
// back.
TEST(Scenario, TheBoardItemsWaitForABoard) {
  TScenario s("");
  ASSERT_TRUE(s.Open());
  const std::vector<std::pair<std::string, std::string>> items = {
      {"File", "Close"}, {"File", "Save"}, {"File", "Save As"}, {"File", "Save All"}, {"File", "Export"},
      {"File", "Print/Preview"}, {"File", "Create PDF"}, {"File/Fabrication Outputs", "Gerber Files"},
      {"File/Fabrication Outputs", "NC Drill Files"}};
  for (const auto& [menu, item] : items) EXPECT_TRUE(s.Enabled(menu, item)) << item << " with a board";
  s.Boxes().Push(platform::MsgResult::No);  // not saved
  ASSERT_TRUE(s.Trigger("File", "Close"));
  ASSERT_EQ(s.Form().DocumentCount(), 0);
  for (const auto& [menu, item] : items) EXPECT_FALSE(s.Enabled(menu, item)) << item << " without a board";
  EXPECT_TRUE(s.Enabled("File", "New"));
  EXPECT_TRUE(s.Enabled("File", "Open"));
  const std::string say = "No board is open: File > New or File > Open";
  EXPECT_EQ(s.Form().GetStatusPanel(3)->text().toStdString(), say);
  for (const char* button : {"Save", "Genetate Print Preview of Active Document"}) {
    s.Boxes().Clear();
    ASSERT_TRUE(s.ToolbarClick(button)) << button;
    ASSERT_EQ(s.Boxes().Asked().size(), 1u) << button;
    EXPECT_EQ(s.Boxes().Asked()[0].Text, say) << button;
  }
  const std::vector<std::pair<std::string, std::string>> boardCommands = {
      {"Place", "Line"}, {"Edit/Select", "All"}, {"View", "Fit Board"}, {"Tools", "Design Rule Check"}};
  for (const auto& [menu, item] : boardCommands) {
    s.Boxes().Clear();
    ASSERT_TRUE(s.Trigger(menu, item)) << item;
    ASSERT_EQ(s.Boxes().Asked().size(), 1u) << item << " said nothing";
    EXPECT_EQ(s.Boxes().Asked()[0].Text, say) << item;
  }
  ASSERT_TRUE(s.Trigger("File", "New"));
  EXPECT_NE(s.Form().GetStatusPanel(3)->text().toStdString(), say);
  for (const auto& [menu, item] : items) EXPECT_TRUE(s.Enabled(menu, item)) << item << " on the new board";
}

TEST(Scenario, MenuItemsAreTriggeredOnlyWhileEnabled) {
  TBoardFile file("menus.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  EXPECT_FALSE(s.Trigger("Edit", "No Such Item"));
  EXPECT_FALSE(s.Trigger("Nowhere", "Undo"));
  EXPECT_TRUE(s.Trigger("Place", "Manual Routing"));
  EXPECT_NE(s.Frame().GetPlaceTool(), 0);
  s.Key(Qt::Key_Escape);
  EXPECT_TRUE(s.SetOnlineCheck(TOnlineCheck::Warn));
  EXPECT_EQ(s.OnlineCheck(), TOnlineCheck::Warn);
  EXPECT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
  EXPECT_EQ(s.OnlineCheck(), TOnlineCheck::Prevent);
}

// A click on a component selects it; the picture shows the board.
TEST(Scenario, AClickOnAComponentSelectsIt) {
  TBoardFile file("click.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  s.Click(MmPoint(5, 15));
  EXPECT_EQ(s.Frame().GetSelectDatabase()->GetSelectedComponentCount(), 1);
  const std::string picture = (std::filesystem::temp_directory_path() / "board-scenario-click.png").string();
  ASSERT_TRUE(s.Screenshot(picture));
  EXPECT_FALSE(QImage(QString::fromStdString(picture)).isNull());
}

// The choice among picked objects follows a press that picked several: a band
// drawn from empty ground round three parts, however quickly, keeps all three
// and asks nothing once the double-click wait has run out.
TEST(Scenario, ABandSelectionAsksNothingAfterTheDoubleClickWait) {
  TBoardFile file("band.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  s.Drag(MmPoint(2, 5), MmPoint(16, 25), 2);
  QTest::qWait(1000);
  EXPECT_EQ(s.UnansweredDialogs(), 0);
  EXPECT_EQ(s.Frame().GetSelectDatabase()->GetSelectedComponentCount(), 3);
}

}  // namespace
}  // namespace board::testing

namespace board::testing {
namespace {

// A component picked and cleared through Edit > Clear goes; the board stays
// whole, and Undo and Redo through the menu give the opened and the edited
// board back.
TEST(Scenario, ADeletedComponentComesBackWithUndo) {
  TBoardFile file("delete.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  s.Click(MmPoint(5, 15));
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedComponentCount(), 1);
  ASSERT_TRUE(s.Trigger("Edit", "Clear"));
  EXPECT_EQ(s.Board().GetComponentSystem().FindClassByID(0)->FindComponentByDesignator("R1"), nullptr);
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
  // The undo brings R1 back at its place in the component list, and the net
  // that the deletion dissolved at its place in the net list.
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_EQ(replay.Undos, 1);
  EXPECT_TRUE(replay.Clean()) << replay.Text();
}

// Design > Netlist > Import NetList File with the schematic editor's binary
// netlist: R1 lists R0805 and R0603 and has R0603 chosen (written behind the list);
// R7 sits on sub-sheet S1 and is the only R7. The board's own library holds R0603.
TEST(Scenario, AnImportedSchematicNetlistGivesTheChosenFootprintsAndNets) {
  TBoardFile file("netlist.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const auto record = [](char open, const std::string& text, char close) {
    std::string out(1, open);
    for (const std::uint32_t v : {static_cast<std::uint32_t>(text.size() + 4), static_cast<std::uint32_t>(text.size())})
      for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out + text + close;
  };
  const std::string netlist = std::filesystem::path(file.Path()).parent_path() / "sheet.net";
  std::ofstream(netlist, std::ios::binary)
      << std::string("*Tarnevo Netlist File 1.0#\n\xDE") + record('\xE0', "*R1/10k$R0805@R0603R0603#", '\xE1') +
             record('\xE0', "*R7(S1)/1k$R0603R0603#", '\xE1') + "\xDF\xE2" +
             record('\xE4', "*N/R1.1@R7(S1).2#", '\xE5') + "\xE3";
  s.Files().Push(netlist);
  for (const platform::MsgResult answer : {platform::MsgResult::No, platform::MsgResult::Yes, platform::MsgResult::No})
    s.Boxes().Push(answer);  // match by designator, keep the other components, disperse
  ASSERT_TRUE(s.Trigger("Design/Netlist", "Import NetList  File"));

  const TPCBComponentClass& parts = *s.Board().GetComponentSystem().FindClassByID(0);
  const TPCBComponent* r1 = parts.FindComponentByDesignator("R1");
  const TPCBComponent* r7 = parts.FindComponentByDesignator("R7");
  ASSERT_NE(r1, nullptr);
  ASSERT_NE(r7, nullptr) << "R7(S1) is the only R7: it comes without its sheet path";
  EXPECT_EQ(r1->GetFootprintName(), "R0603");
  EXPECT_EQ(r7->GetFootprintName(), "R0603");
  const auto netOf = [&s](const TPCBComponent* part, const char* pad) {
    const TSingleNet* net = s.Board().GetNetSystem().AllNets()->FindNetByID(part->FindPadByName(pad)->GetNetID());
    return net != nullptr ? net->GetName() : std::string("(none)");
  };
  EXPECT_EQ(netOf(r1, "1"), "N");
  EXPECT_EQ(netOf(r7, "2"), "N");
  EXPECT_TRUE(s.Files().Opened().empty()) << "no import error log";
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
}

// File > Save As, PowerPcb 2007 Ascii, of a board with its outline and two
// pours, then the file opened through File > Open: the outline and the pours
// (net, layer, size) come back.
TEST(Scenario, APadsExportKeepsTheOutlineAndThePours) {
  TBoardFile file("pads.Brevan", std::string(kRouteFieldBoard) + "pour bottom W1 1 1 10 8\npour top SIG 25 20 38 28\n");
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  ASSERT_EQ(s.Board().GetSmartCopperSystem().GetSmartCopperCount(), 2);
  const std::filesystem::path out = std::filesystem::path(file.Path()).parent_path() / "export.asc";
  s.Files().PushSave(platform::SaveFileAnswer{out.string(), 6});
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  ASSERT_TRUE(std::filesystem::exists(out));

  TScenario read(out.string());
  ASSERT_TRUE(read.Open());
  const auto size = [](TPCBBoardOutLine& contour) {
    TRect box{};
    EXPECT_TRUE(contour.GetBoundRect(box));
    return std::pair<std::int32_t, std::int32_t>{std::abs(box.Right - box.Left), std::abs(box.Top - box.Bottom)};
  };
  TBoardSystem& board = read.Board().GetBoardSystem();
  EXPECT_EQ(board.GetBoardOutLine()->GetLineCount(), 4);
  EXPECT_EQ(size(*board.GetBoardOutLine()), size(*s.Board().GetBoardSystem().GetBoardOutLine()));
  TSmartCopperSystem& pours = read.Board().GetSmartCopperSystem();
  ASSERT_EQ(pours.GetSmartCopperCount(), 2);
  for (std::int32_t i = 0; i < 2; ++i) {
    TSmartCopper& written = *s.Board().GetSmartCopperSystem().GetSmartCopper(i);
    TSmartCopper& back = *pours.GetSmartCopper(i);
    EXPECT_EQ(back.GetNetName(), written.GetNetName());
    EXPECT_EQ(back.GetLayer(), written.GetLayer());
    EXPECT_EQ(size(*back.GetOutLine()), size(*written.GetOutLine()));
  }
}

// File > Save As, Altium Design Ascii, of a board whose net name holds "|": the
// format cannot carry it, so the export says so and writes no file.
TEST(Scenario, AnAltiumExportOfANameTheFormatCannotCarryIsRefused) {
  std::string description = kRouteFieldBoard;
  for (const std::string from : {"net SIG\n", " SIG\n"}) {
    for (std::size_t at = description.find(from); at != std::string::npos; at = description.find(from, at + 1))
      description.replace(at, from.size(), from.substr(0, from.size() - 1) + "|A\n");
  }
  TBoardFile file("bar.Brevan", description);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  ASSERT_NE(s.Board().GetNetSystem().AllNets()->FindNetByName("SIG|A"), nullptr);
  // The Altium entry keeps the board's own extension.
  const std::filesystem::path out = std::filesystem::path(file.Path()).parent_path() / "export.Brevan";
  s.Files().PushSave(platform::SaveFileAnswer{out.string(), 2});
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  ASSERT_FALSE(s.Boxes().Asked().empty());
  EXPECT_NE(s.Boxes().Asked().back().Text.find("\"SIG|A\""), std::string::npos) << s.Boxes().Asked().back().Text;
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace board::testing

namespace board::testing {
namespace {

// Two places where pads of different nets overlap: R1 and R2 on the left, R3
// and R4 on the right.
const std::string kOverlapBoard =
    SmallBoard({kR0603Pads}, R"(net A
net B
part R1 R0603 5 15
pin R1 2 A
part R2 R0603 6.2 15
pin R2 1 B
part R3 R0603 34 15
pin R3 2 A
part R4 R0603 35.2 15
pin R4 1 B
)");

// Tools > Design Rule Check lists the board's violations; a click on a row,
// while another board is in front, brings the board forward, selects the
// objects of that row's violation (and only those) and shows its place.
TEST(Scenario, AViolationRowClickLocatesItsObjects) {
  TBoardFile file("violations.Brevan", kOverlapBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  TImgBrevanFrame& checked = s.Frame();
  s.OnDialog([](QDialog& dialog) {
    for (const char* box : {"CheckRouteCheckBox", "ShowErrorCheckBox"})
      if (auto* b = dialog.findChild<QCheckBox*>(box); b != nullptr && !b->isChecked()) b->click();
    if (auto* b = dialog.findChild<QCheckBox*>("CreateReoprotFile"); b != nullptr && b->isChecked()) b->click();
    return TScenario::ClickChild(dialog, "RunDesignRuleCheckButton") ? QDialog::Accepted : QDialog::Rejected;
  });
  ASSERT_TRUE(s.Trigger("Tools", "Design Rule Check"));
  QTreeWidget* list = s.Form().GetMessageListView();
  ASSERT_GE(list->topLevelItemCount(), 2);
  s.Form().GetMessagePane()->show();
  TScenario::ProcessEvents();

  // The pad violations, one on each side.
  const TErrorSystem& errors = *checked.ErrorSystem;
  std::vector<int> rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const TErrorInfo* v = errors.FindViolation(list->topLevelItem(i)->text(6).toInt());
    ASSERT_NE(v, nullptr) << "row " << i;
    if (v->GetKind() == kErrorPad && v->Pad1 != nullptr && v->Pad2 != nullptr) rows.push_back(i);
  }
  ASSERT_GE(rows.size(), 2u);

  for (const int i : {rows.front(), rows.back()}) {
    ASSERT_TRUE(s.Trigger("File", "New"));
    ASSERT_NE(&s.Frame(), &checked);
    QTreeWidgetItem* row = list->topLevelItem(i);
    list->scrollToItem(row);
    // On the row's first column: the pane may show no more of it.
    const QRect cell = list->visualItemRect(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.left() + 4, cell.center().y()));
    TScenario::ProcessEvents();
    ASSERT_EQ(&s.Frame(), &checked) << "row " << i;
    const TErrorInfo* v = errors.FindViolation(row->text(6).toInt());
    const TBrevanSelection& selected = *checked.GetSelectDatabase();
    EXPECT_EQ(selected.GetSelectedPadCount(), 2) << "row " << i;
    EXPECT_EQ(selected.GetObjectCount(), 2) << "row " << i;
    EXPECT_EQ(v->Pad1->GetSelected(), 1);
    EXPECT_EQ(v->Pad2->GetSelected(), 1);
    EXPECT_TRUE(s.InView(v->GetMarker())) << "row " << i;
  }
  // The violations on the two sides are told apart: the second click left the
  // first's pads.
  const TErrorInfo* first = errors.FindViolation(list->topLevelItem(rows.front())->text(6).toInt());
  const TErrorInfo* last = errors.FindViolation(list->topLevelItem(rows.back())->text(6).toInt());
  if (first->Pad1 != last->Pad1 && first->Pad1 != last->Pad2) EXPECT_EQ(first->Pad1->GetSelected(), 0);
}

// The second board of the scenarios with two tabs: C7 and C8 on the net Q.
std::string SecondTabBoard() {
  return SmallBoard({kR0603Pads}, R"(net Q
part C7 R0603 10 10
pin C7 1 Q
part C8 R0603 30 20
pin C8 2 Q
)");
}

// The board pane lists the nets of the board in front from the first open on,
// and again each time the user comes back to a board by its tab, without a
// click on "All Nets" first.
TEST(Scenario, BoardPaneListsTheNetsOfTheBoardInFrontWithoutAClassClick) {
  TBoardFile first("violations.Brevan", kOverlapBoard);
  TBoardFile second("other.Brevan", SecondTabBoard());
  ASSERT_TRUE(first.Ok()) << first.Error();
  ASSERT_TRUE(second.Ok()) << second.Error();
  TScenario s(first.Path());
  ASSERT_TRUE(s.Open());
  TMainForm& form = s.Form();
  form.Pane(kBoardPane)->show();
  TScenario::ProcessEvents();
  auto listed = [&form] { return BrowserRows(form); };
  const std::vector<std::string> firstNets{"A", "B"}, secondNets{"Q"};
  EXPECT_EQ(listed(), firstNets) << "after the first open";
  s.Files().Push(second.Path());
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_EQ(form.DocumentCount(), 2);
  EXPECT_EQ(listed(), secondNets) << "after the second open";
  QTabBar* tabs = form.findChild<QTabBar*>("NewPageControl");
  ASSERT_NE(tabs, nullptr);
  for (const int tab : {0, 1, 0}) {
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
    TScenario::ProcessEvents();
    EXPECT_EQ(listed(), tab == 0 ? firstNets : secondNets) << "back on tab " << tab;
    EXPECT_TRUE(s.CheckScreen("after the tab click"));
  }
}

// With two boards open, the board pane and the status bar follow the tab the
// user clicks: the pane lists the front board's components (or nets), filled
// again without moving that board's view, and the status bar holds no text
// written for the other board; closing the last board empties the pane and
// leaves the status bar saying only what to do without a board.
TEST(Scenario, BoardPaneAndStatusBarFollowTheActiveTab) {
  TBoardFile first("violations.Brevan", kOverlapBoard);
  TBoardFile second("other.Brevan", SecondTabBoard());
  ASSERT_TRUE(first.Ok()) << first.Error();
  ASSERT_TRUE(second.Ok()) << second.Error();
  TScenario s(first.Path());
  ASSERT_TRUE(s.Open());
  TMainForm& form = s.Form();
  TImgBrevanFrame& checked = s.Frame();
  s.OnDialog([](QDialog& dialog) {
    return TScenario::ClickChild(dialog, "RunDesignRuleCheckButton") ? QDialog::Accepted : QDialog::Rejected;
  });
  ASSERT_TRUE(s.Trigger("Tools", "Design Rule Check"));
  s.MoveTo(MmPoint(20, 20));
  QLabel* summary = form.GetStatusPanel(3);
  ASSERT_TRUE(summary->text().startsWith("Design Rule Check")) << summary->text().toStdString();
  const std::string firstPosition = form.GetStatusPanel(0)->text().toStdString();
  ASSERT_FALSE(firstPosition.empty());

  // The user lists all components of the first board in the board pane.
  form.Pane(kBoardPane)->show();
  TScenario::ProcessEvents();
  QTreeWidget* rows = form.GetSecListView();
  auto chooseMode = [&form](int index) { ChooseBrowserClass(form, index); };
  auto listed = [&form] { return BrowserRows(form); };
  const std::vector<std::string> firstParts{"R1", "R2", "R3", "R4"};
  chooseMode(1);
  ASSERT_EQ(listed(), firstParts);

  // A second board opened comes to the front.
  s.Files().Push(second.Path());
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_EQ(form.DocumentCount(), 2);
  TImgBrevanFrame& other = s.Frame();
  ASSERT_NE(&other, &checked);
  QTabBar* tabs = form.findChild<QTabBar*>("NewPageControl");
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 2);
  auto clickTab = [&](int tab) {
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
    TScenario::ProcessEvents();
  };
  auto noTextOfTheFirstBoard = [&](const std::string& step) {
    EXPECT_FALSE(summary->text().contains("Design Rule Check")) << step;
    EXPECT_NE(form.GetStatusPanel(0)->text().toStdString(), firstPosition) << step;
  };
  const std::vector<std::string> secondParts{"C7", "C8"};
  EXPECT_EQ(listed(), secondParts) << "after the open";
  noTextOfTheFirstBoard("after the open");
  EXPECT_TRUE(s.CheckScreen("after the open"));

  // Tab by tab, through the tab strip as the user clicks it; each board's view
  // stays where it was.
  auto viewMiddle = [&s] { return s.ToBoard(QPoint(s.Canvas().width() / 2, s.Canvas().height() / 2)); };
  std::map<const TImgBrevanFrame*, TPoint> views{{&other, viewMiddle()}};
  for (const int tab : {0, 1, 0, 1}) {
    clickTab(tab);
    const TImgBrevanFrame& front = s.Frame();
    ASSERT_EQ(&front, tab == 0 ? &checked : &other) << "tab " << tab;
    EXPECT_EQ(listed(), tab == 0 ? firstParts : secondParts) << "tab " << tab;
    if (const auto seen = views.find(&front); seen != views.end()) EXPECT_EQ(viewMiddle(), seen->second) << "tab " << tab;
    views[&front] = viewMiddle();
    if (tab == 1) noTextOfTheFirstBoard("on the second tab");
    EXPECT_TRUE(s.CheckScreen("after the tab click"));
  }
  // The nets, on the second board, then on the first.
  chooseMode(0);
  EXPECT_EQ(listed(), std::vector<std::string>{"Q"});
  clickTab(0);
  EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B"}));
  clickTab(1);
  noTextOfTheFirstBoard("back on the second tab");

  // Closing the front board shows the other; closing that one empties the pane
  // and the status bar.
  clickTab(0);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  ASSERT_EQ(form.DocumentCount(), 1);
  ASSERT_EQ(&s.Frame(), &other);
  EXPECT_EQ(listed(), std::vector<std::string>{"Q"});
  noTextOfTheFirstBoard("after the close");
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
  EXPECT_TRUE(s.CheckScreen("after the close"));
  ASSERT_TRUE(s.Trigger("File", "Close"));
  ASSERT_EQ(form.DocumentCount(), 0);
  EXPECT_EQ(rows->topLevelItemCount(), 0);
  // Only what to do without a board is left.
  for (int i = 0; i < kStatusPanelCount; ++i)
    EXPECT_EQ(form.GetStatusPanel(i)->text().toStdString(), i + 1 < kStatusPanelCount ? "" : kNoBoardText)
        << "panel " << i;
}

// A board opened and left alone closes without a question: what the open does
// after reading (connections from the copper, flying lines, the fit) changes
// nothing its file keeps. Once edited, even with the edit undone, the close
// asks.
TEST(Scenario, AnOpenedBoardLeftAloneClosesWithoutAQuestion) {
  std::string error;
  const std::string& path = Synth1000BoardFile(error);
  ASSERT_FALSE(path.empty()) << error;
  {
    TScenario s(path);
    ASSERT_TRUE(s.Open());
    s.MoveTo(MmPoint(20, 20, 176.5));
    ASSERT_TRUE(s.Trigger("File", "Close"));
    EXPECT_TRUE(s.Boxes().Asked().empty());
    EXPECT_EQ(s.Form().DocumentCount(), 0);
  }
  TBoardFile file("edited.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  s.Click(MmPoint(5, 15));
  ASSERT_TRUE(s.Trigger("Edit", "Clear"));
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  const std::size_t before = s.Boxes().Asked().size();
  s.Boxes().Push(platform::MsgResult::Cancel);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  ASSERT_EQ(s.Boxes().Asked().size(), before + 1) << s.Boxes().Asked()[0].Text;
  EXPECT_EQ(s.Boxes().Asked().back().Text, "Do you want to save edited.Brevan");
  EXPECT_EQ(s.Form().DocumentCount(), 1) << "Cancel keeps the board";

  // File > Exit asks for each edited board by its name: a second board,
  // edited, is asked about first; Cancel on the first, after No on the second,
  // keeps the window and both boards.
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_EQ(s.Form().DocumentCount(), 2);
  s.Board().SetModified(1);
  s.Boxes().Clear();
  s.Boxes().Push(platform::MsgResult::No);
  s.Boxes().Push(platform::MsgResult::Cancel);
  ASSERT_TRUE(s.Trigger("File", "Exit"));
  std::vector<std::string> asked;
  for (const auto& request : s.Boxes().Asked()) asked.push_back(request.Text);
  EXPECT_EQ(asked, (std::vector<std::string>{"Do you want to save Brevan1.Brevan", "Do you want to save edited.Brevan"}));
  EXPECT_EQ(s.Form().DocumentCount(), 2);
}

// File > Save (Ctrl+S) of a board read from its file writes it without a
// question, also after another board was closed earlier in the session: the
// close's own question belongs to that close alone.
TEST(Scenario, SaveAfterAnEarlierCloseWritesWithoutAQuestion) {
  TBoardFile file("saved.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.Trigger("File", "New"));
  s.Boxes().Push(platform::MsgResult::No);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  ASSERT_EQ(s.Form().DocumentCount(), 1);
  s.Boxes().Clear();

  const auto r1 = [&s] { return s.Board().GetComponentSystem().FindClassByID(0)->FindComponentByDesignator("R1"); };
  ASSERT_NE(r1(), nullptr);
  const TPoint before = r1()->GetPosition();
  s.Drag(MmPoint(5, 15), MmPoint(5, 24));
  ASSERT_NE(r1()->GetPosition().Y, before.Y) << "the drag moved nothing";
  s.Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(s.Boxes().Asked().empty()) << s.Boxes().Asked().front().Text;
  const std::filesystem::path path(s.BoardPath());
  const auto saved = OpenBoardFile(path.parent_path().string() + "/", path.filename().string());
  ASSERT_TRUE(saved) << "Save wrote no board that reads back";
  const TBoardDifferences differences = CompareBoards(s.Board(), *saved);
  EXPECT_TRUE(differences.Empty()) << "Save did not write the edited board: " << differences.Text();

  // A close of the edited board cancelled at its question leaves nothing for
  // the next save to ask.
  s.Drag(MmPoint(35, 15), MmPoint(35, 24));
  s.Boxes().Push(platform::MsgResult::Cancel);
  ASSERT_TRUE(s.Trigger("File", "Close"));
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_EQ(s.Boxes().Asked()[0].Text, "Do you want to save saved.Brevan");
  EXPECT_EQ(s.Form().DocumentCount(), 1) << "Cancel keeps the board";
  s.Boxes().Clear();
  ASSERT_TRUE(s.Trigger("File", "Save"));
  EXPECT_TRUE(s.Boxes().Asked().empty()) << s.Boxes().Asked().front().Text;
  const auto again = OpenBoardFile(path.parent_path().string() + "/", path.filename().string());
  ASSERT_TRUE(again);
  EXPECT_TRUE(CompareBoards(s.Board(), *again).Empty()) << CompareBoards(s.Board(), *again).Text();

  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
  EXPECT_TRUE(s.CheckScreen("after the save"));
}

// Undo and Redo clear the selection: the status bar's object panel then
// describes nothing, least of all an object the replay took away.
TEST(Scenario, UndoAndRedoLeaveNoDescriptionOfAnObjectInTheStatusBar) {
  TBoardFile file("status.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const auto described = [&s] { return s.Form().GetStatusPanel(3)->text().toStdString(); };
  s.Click(MmPoint(35, 15));
  ASSERT_NE(described().find("Designator  R2"), std::string::npos) << described();
  ASSERT_TRUE(s.Trigger("Edit", "Clear"));
  s.Click(MmPoint(5, 15));
  ASSERT_NE(described().find("Designator  R1"), std::string::npos) << described();
  ASSERT_TRUE(s.Trigger("Edit", "Clear"));
  ASSERT_EQ(s.Board().GetComponentSystem().FindClassByID(0)->FindComponentByDesignator("R1"), nullptr);
  // R1 back, unselected; then R2 picked, and R1 taken away again.
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(described(), "") << "after Undo";
  s.Click(MmPoint(12, 9));
  ASSERT_NE(described().find("Designator  R5"), std::string::npos) << described();
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  ASSERT_EQ(s.Board().GetComponentSystem().FindClassByID(0)->FindComponentByDesignator("R1"), nullptr);
  EXPECT_EQ(described(), "") << "after Redo";
  s.Click(MmPoint(12, 21));
  ASSERT_NE(described().find("Designator  R6"), std::string::npos) << described();
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(described(), "") << "after the second Undo";

  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
  EXPECT_TRUE(s.CheckScreen("after the replays"));
  EXPECT_EQ(s.DifferencesFromOpened(), "");
}

// The board pane's list of components or nets follows every edit, its Undo
// and its Redo: after each it lists what the board holds, and a click on a row
// picks that object.
TEST(Scenario, TheBoardPaneListsFollowEditsUndoAndRedo) {
  TBoardFile file("listed.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  TMainForm& form = s.Form();
  form.Pane(kBoardPane)->show();
  TScenario::ProcessEvents();
  QTreeWidget* rows = form.GetSecListView();
  auto chooseMode = [&form](int index) { ChooseBrowserClass(form, index); };
  auto listed = [&form] { return BrowserRows(form); };
  // What the board holds, read from it apart from the pane.
  auto boardParts = [&s] {
    std::vector<std::string> names;
    const TPCBComponentClass* all = s.Board().GetComponentSystem().FindClassByID(0);
    for (std::int32_t i = 1; i < all->GetComponentCount(); ++i)
      if (const TPCBComponent* c = all->GetComponent(i)) names.push_back(c->GetDesignator().GetText());
    std::sort(names.begin(), names.end());
    return names;
  };
  auto boardNets = [&s] {
    std::vector<std::string> names;
    const TNetClass* all = s.Board().GetNetSystem().AllNets();
    for (std::int32_t i = 1; i < all->GetNetCount(); ++i)
      if (const TSingleNet* net = all->GetNet(i)) names.push_back(net->GetName());
    std::sort(names.begin(), names.end());
    return names;
  };
  auto clickRow = [&](const std::string& name) {
    for (int i = 0; i < rows->topLevelItemCount(); ++i) {
      QTreeWidgetItem* row = rows->topLevelItem(i);
      if (row->text(0).toStdString() != name) continue;
      rows->scrollToItem(row);
      QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rows->visualItemRect(row).center());
      TScenario::ProcessEvents();
      return true;
    }
    return false;
  };

  chooseMode(1);
  ASSERT_EQ(listed(), (std::vector<std::string>{"R1", "R2", "R3", "R4", "R5", "R6"}));
  s.Click(MmPoint(5, 15));
  s.Boxes().Push(platform::MsgResult::Yes);
  ASSERT_TRUE(s.Trigger("Edit", "Clear"));
  ASSERT_EQ(boardParts(), (std::vector<std::string>{"R2", "R3", "R4", "R5", "R6"}));
  EXPECT_EQ(listed(), boardParts()) << "after the Clear";
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(listed(), boardParts()) << "after Undo";
  ASSERT_TRUE(clickRow("R1")) << "R1 is not listed after Undo";
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedComponentCount(), 1);
  EXPECT_EQ(s.Frame().GetSelectDatabase()->GetSelectedComponent(0)->GetDesignator().GetText(), "R1");
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(listed(), boardParts()) << "after Redo";

  chooseMode(0);
  EXPECT_EQ(listed(), boardNets());
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(listed(), boardNets()) << "the nets after Undo";
  ASSERT_TRUE(clickRow("SIG")) << "SIG is not listed after Undo";
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedNetCount(), 1);

  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
  EXPECT_TRUE(s.CheckScreen("after the lists were used"));
}

// Tools > Design Rule Check: while the check runs the window goes on painting
// with the progress bar shown, and at its end the status bar says how many
// violations it found, and that it stopped at the limit when it did.
TEST(Scenario, TheRuleCheckPaintsAsItRunsAndSaysHowManyItFound) {
  TBoardFile file("counted.Brevan", kOverlapBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  // Paints of the canvas while the check runs, and whether the bar showed then.
  // Once the bar comes up the canvas is given something to paint, as a window
  // uncovered during the check would be.
  struct TPaintWatch : QObject {
    TImgBrevanFrame* Frame = nullptr;
    QWidget* Canvas = nullptr;
    QProgressBar* Bar = nullptr;
    int Paints = 0;
    int WithBar = 0;
    bool eventFilter(QObject* target, QEvent* event) override {
      if (!Frame->TimersMustDefer()) return false;
      if (target == Bar && event->type() == QEvent::Show) Canvas->update();
      if (target == Canvas && event->type() == QEvent::Paint) {
        ++Paints;
        if (Bar->isVisible()) ++WithBar;
      }
      return false;
    }
  } watch;
  watch.Frame = &s.Frame();
  watch.Canvas = &s.Canvas();
  watch.Bar = s.Form().statusBar()->findChild<QProgressBar*>();
  ASSERT_NE(watch.Bar, nullptr);
  s.Canvas().installEventFilter(&watch);
  watch.Bar->installEventFilter(&watch);
  QString limit = "500";
  s.OnDialog([&limit](QDialog& dialog) {
    for (const char* box : {"CheckRouteCheckBox", "ShowErrorCheckBox"})
      if (auto* b = dialog.findChild<QCheckBox*>(box); b != nullptr && !b->isChecked()) b->click();
    if (auto* b = dialog.findChild<QCheckBox*>("CreateReoprotFile"); b != nullptr && b->isChecked()) b->click();
    if (auto* edit = dialog.findChild<QLineEdit*>("MaxErrorNumberEdit")) edit->setText(limit);
    return TScenario::ClickChild(dialog, "RunDesignRuleCheckButton") ? QDialog::Accepted : QDialog::Rejected;
  });
  QLabel* panel = s.Form().statusBar()->findChild<QLabel*>("StatusPanel3");
  ASSERT_NE(panel, nullptr);

  ASSERT_TRUE(s.Trigger("Tools", "Design Rule Check"));
  const std::int32_t found = s.Frame().ErrorSystem->GetViolationCount();
  ASSERT_GE(found, 2);
  EXPECT_EQ(s.Form().GetMessageListView()->topLevelItemCount(), found);
  EXPECT_EQ(panel->text().toStdString(), "Design Rule Check: " + std::to_string(found) + " violations");
  EXPECT_GT(watch.Paints, 0);
  EXPECT_EQ(watch.WithBar, watch.Paints);
  EXPECT_FALSE(watch.Bar->isVisible());
  EXPECT_FALSE(s.Frame().TimersMustDefer());

  limit = "1";
  ASSERT_TRUE(s.Trigger("Tools", "Design Rule Check"));
  const std::int32_t cut = s.Frame().ErrorSystem->GetViolationCount();
  ASSERT_GE(cut, 1);
  ASSERT_LT(cut, found);
  EXPECT_EQ(panel->text().toStdString(), "Design Rule Check: " + std::to_string(cut) +
                                             (cut == 1 ? " violation" : " violations") + ", limit 1 reached");
  s.Canvas().removeEventFilter(&watch);
  watch.Bar->removeEventFilter(&watch);
}

// Tools > Design Rule Check on an edited board: the board on disk stays as it
// was saved, the edit can still be undone, and the report lies beside the
// board under its name; where no viewer shows the report, the status bar names
// it and no box comes up.
TEST(Scenario, TheRuleCheckLeavesTheFileAndTheUndoHistoryAndWritesItsReportBesideTheBoard) {
  TBoardFile file("checked.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const std::filesystem::path path(s.BoardPath());
  const auto bytes = [&path] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string saved = bytes();
  const auto r1 = [&s] { return s.Board().GetComponentSystem().FindClassByID(0)->FindComponentByDesignator("R1"); };
  ASSERT_NE(r1(), nullptr);
  const TPoint before = r1()->GetPosition();
  s.Drag(MmPoint(5, 15), MmPoint(5, 24));
  ASSERT_NE(r1()->GetPosition(), before) << "the drag moved nothing";
  const TPoint moved = r1()->GetPosition();
  s.OnDialog([](QDialog& dialog) {
    for (const char* box : {"CheckRouteCheckBox", "ShowErrorCheckBox", "CreateReoprotFile"})
      if (auto* b = dialog.findChild<QCheckBox*>(box); b != nullptr && !b->isChecked()) b->click();
    return TScenario::ClickChild(dialog, "RunDesignRuleCheckButton") ? QDialog::Accepted : QDialog::Rejected;
  });
  const std::filesystem::path report = path.parent_path() / "checked.txt";
  for (const bool viewer : {true, false}) {
    SCOPED_TRACE(viewer ? "a viewer shows the report" : "no viewer answers");
    if (!viewer) s.Files().FailOpening();
    std::filesystem::remove(report);
    ASSERT_TRUE(s.Trigger("Tools", "Design Rule Check"));
    EXPECT_EQ(bytes(), saved) << "the check wrote the board";
    EXPECT_EQ(r1()->GetPosition(), moved);
    EXPECT_TRUE(std::filesystem::exists(report));
    ASSERT_FALSE(s.Files().Opened().empty());
    EXPECT_EQ(std::filesystem::path(s.Files().Opened().back()), report);
    EXPECT_TRUE(s.Boxes().Asked().empty()) << s.Boxes().Asked().front().Text;
    const QString summary = s.Form().GetStatusPanel(3)->text();
    EXPECT_TRUE(summary.startsWith("Design Rule Check")) << summary.toStdString();
    EXPECT_EQ(summary.endsWith(", report in checked.txt"), !viewer) << summary.toStdString();
    EXPECT_TRUE(s.Enabled("Edit", "Undo"));
    EXPECT_TRUE(s.CheckScreen("after the check"));
  }
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(r1()->GetPosition(), before) << "the drag before the check was not undone";
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
  EXPECT_TRUE(s.CheckScreen("after the undo"));
}

// File > Language > Change offers the languages whose tables lie in the
// program folder's System/languages (the built English one at least).
TEST(Scenario, TheLanguageChooserListsTheTablesOfTheProgramFolder) {
  TScenario s("");
  QStringList rows;
  s.OnDialog([&rows](QDialog& dialog) {
    if (auto* chooser = dynamic_cast<TLanguageDialog*>(&dialog))
      for (int i = 0; i < chooser->LanguageComboBox->count(); ++i) rows << chooser->LanguageComboBox->itemText(i);
    return static_cast<int>(QDialog::Rejected);
  });
  ASSERT_TRUE(s.Trigger("File/Language", "Change"));
  EXPECT_TRUE(rows.contains("English")) << rows.join(", ").toStdString();
}

// The rule check in a window of the size the program first opens with: its
// status text shows whole, also where the check stopped at the limit and names
// a report no viewer could show (no box comes up for it); the board is left
// unmodified (closing asks nothing).
TEST(Scenario, TheRuleCheckShowsItsCountWholeLeavesTheBoardUnmodifiedAndNamesAReportNoViewerShows) {
  TBoardFile file("reported.Brevan", kOverlapBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenarioOptions options;
  options.Width = 1100;
  options.Height = 760;
  TScenario s(file.Path(), options);
  ASSERT_TRUE(s.Open());
  s.Files().FailOpening();
  QString limit = "500";
  s.OnDialog([&limit](QDialog& dialog) {
    for (const char* box : {"CheckRouteCheckBox", "ShowErrorCheckBox", "CreateReoprotFile"})
      if (auto* b = dialog.findChild<QCheckBox*>(box); b != nullptr && !b->isChecked()) b->click();
    if (auto* edit = dialog.findChild<QLineEdit*>("MaxErrorNumberEdit")) edit->setText(limit);
    return TScenario::ClickChild(dialog, "RunDesignRuleCheckButton") ? QDialog::Accepted : QDialog::Rejected;
  });
  QLabel* panel = s.Form().statusBar()->findChild<QLabel*>("StatusPanel3");
  ASSERT_NE(panel, nullptr);
  std::string atLimit;
  for (const char* max : {"1", "500"}) {
    SCOPED_TRACE(std::string("limit ") + max);
    limit = max;
    const std::size_t asked = s.Boxes().Asked().size();
    ASSERT_TRUE(s.Trigger("Tools", "Design Rule Check"));
    const std::string text = panel->text().toStdString();
    EXPECT_NE(text.find("violation"), std::string::npos) << text;
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width())
        << "cut off in the status bar: " << text;
    if (atLimit.empty()) atLimit = text;
    EXPECT_EQ(s.Board().GetModified(), 0) << "the check left the board modified";
    EXPECT_EQ(s.Boxes().Asked().size(), asked) << s.Boxes().Asked().back().Text;
    ASSERT_FALSE(s.Files().Opened().empty());
    const std::string report = s.Files().Opened().back();
    EXPECT_TRUE(std::filesystem::exists(report)) << report;
    EXPECT_EQ(std::filesystem::path(report), std::filesystem::path(s.BoardPath()).parent_path() / "reported.txt");
    EXPECT_NE(text.find(", report in reported.txt"), std::string::npos) << text;
    EXPECT_EQ(panel->toolTip().toStdString(), report);
  }
  EXPECT_NE(atLimit.find("limit 1 reached"), std::string::npos) << atLimit;
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_EQ(r.Lists, 0) << r.Text();
  const std::size_t asked = s.Boxes().Asked().size();
  ASSERT_TRUE(s.Trigger("File", "Close"));
  EXPECT_EQ(s.Boxes().Asked().size(), asked) << s.Boxes().Asked().back().Text;
  EXPECT_EQ(s.Form().DocumentCount(), 0);
}

// Design > Netlist > Compare NetList of two netlists that differ: where no
// viewer shows the report, the status bar names it (its path as tooltip) as
// the rule check's report is named, and no box comes up.
TEST(Scenario, CompareNetListNamesItsReportWhereNoViewerShowsIt) {
  TBoardFile file("compared.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const std::string folder = std::filesystem::path(s.BoardPath()).parent_path().string() + "/";
  const std::string first = folder + "first.net", second = folder + "second.net";
  const std::string nets = "[\r\nR1\r\nR0603\r\n\r\n\r\n\r\n\r\n]\r\n[\r\nR2\r\nR0603\r\n\r\n\r\n\r\n\r\n]\r\n";
  std::ofstream(first, std::ios::binary) << nets + "(\r\nSIG\r\nR1-2\r\nR2-1\r\n)\r\n";
  std::ofstream(second, std::ios::binary) << nets + "(\r\nSIG\r\nR1-2\r\nR2-2\r\n)\r\n";
  s.Files().FailOpening();
  s.OnDialog([&](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("FirstPath")->setText(QString::fromStdString(first));
    dialog.findChild<QLineEdit*>("SecondPath")->setText(QString::fromStdString(second));
    return TScenario::ClickChild(dialog, "OkButton") ? QDialog::Accepted : QDialog::Rejected;
  });
  ASSERT_TRUE(s.Trigger("Design/Netlist", "Compare NetList"));
  const std::string report = folder + "first-ErrorReport.txt";
  EXPECT_TRUE(std::filesystem::exists(report));
  ASSERT_EQ(s.Files().Opened(), std::vector<std::string>{report});
  EXPECT_TRUE(s.Boxes().Asked().empty()) << s.Boxes().Asked().front().Text;
  const QLabel* panel = s.Form().GetStatusPanel(3);
  EXPECT_EQ(panel->text().toStdString(), "Netlists differ, report in first-ErrorReport.txt");
  EXPECT_EQ(panel->toolTip().toStdString(), report);
  EXPECT_TRUE(s.CheckScreen("after the comparison"));
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
}

// The first File > Save As and File > Create PDF of a board start beside it; of
// a new board, in the user's documents folder (the home folder without one),
// never in the program's Files folder.
TEST(Scenario, SaveAsAndCreatePdfStartBesideTheBoardOrInTheDocumentsFolder) {
  TBoardFile file("beside.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const std::filesystem::path userFolder =
      std::filesystem::is_directory(documents.toStdString())
          ? documents.toStdString()
          : QStandardPaths::writableLocation(QStandardPaths::HomeLocation).toStdString();
  const std::filesystem::path beside = std::filesystem::path(s.BoardPath()).parent_path();
  for (const bool fresh : {false, true}) {
    SCOPED_TRACE(fresh ? "a new board" : "an opened board");
    if (fresh) ASSERT_TRUE(s.Trigger("File", "New"));
    for (const char* command : {"Save As", "Create PDF"}) {
      SCOPED_TRACE(command);
      s.Files().PushSave(std::nullopt);
      ASSERT_TRUE(s.Trigger("File", command));
      ASSERT_FALSE(s.Files().SaveAsked().empty());
      const std::filesystem::path start = s.Files().SaveAsked().back().Folder;
      std::error_code error;
      EXPECT_TRUE(std::filesystem::equivalent(start, fresh ? userFolder : beside, error)) << start;
      EXPECT_FALSE(std::filesystem::equivalent(start, s.ProgramFolder() + "Files", error)) << start;
    }
    EXPECT_TRUE(s.CheckScreen("after the cancelled dialogs"));
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_TRUE(r.Clean()) << r.Text();
  }
}

// File > Fabrication Outputs > Generate pick and place Files of a board whose
// parts are all through-hole: the file is written and the user is told that no
// surface-mount part was found; a board with one gets no such word.
TEST(Scenario, PickAndPlaceOfAnAllThroughHoleBoardSaysNoSurfaceMountPartWasFound) {
  constexpr std::string_view kThroughHolePads =
      "  pad 1 -1.27 0 circle 1.6 1.6 0 0.8\n"
      "  pad 2 1.27 0 circle 1.6 1.6 0 0.8\n";
  const struct {
    const char* name;
    std::string board;
    bool told;
  } rows[] = {{"through-hole", SmallBoard({kThroughHolePads}, "net A\npart R1 R0603 10 15\npin R1 1 A\n"), true},
              {"surface-mount", SmallBoard({kR0603Pads}, "net A\npart R1 R0603 10 15\npin R1 1 A\n"), false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TBoardFile file(std::string(row.name) + ".Brevan", row.board);
    ASSERT_TRUE(file.Ok()) << file.Error();
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Trigger("File/Fabrication Outputs", "Generate pick and place Files"));
    const std::filesystem::path written = std::filesystem::path(s.BoardPath()).parent_path() / "CamFiles" /
                                          (std::string("Pick Place for ") + row.name + ".Txt");
    EXPECT_TRUE(std::filesystem::exists(written)) << written;
    if (row.told) {
      ASSERT_EQ(s.Boxes().Asked().size(), 1u);
      EXPECT_EQ(s.Boxes().Asked()[0].Text,
                "No surface-mount part was found on the board: the pick and place file lists no part.");
      EXPECT_EQ(s.Boxes().Asked()[0].Icon, platform::MsgIcon::Information);
    } else {
      EXPECT_TRUE(s.Boxes().Asked().empty()) << s.Boxes().Asked().front().Text;
    }
    EXPECT_TRUE(s.CheckScreen("after the output"));
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_TRUE(r.Clean()) << r.Text();
  }
}

}  // namespace
}  // namespace board::testing
