// The writer on a small live board: file names, the fixed lines of a layer file,
// flashes and strokes of pads and tracks, the separate-aperture form, names with
// "*" and "%", refused folders, and the board left exactly as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>

#include "board/editor/outputs/GerberWriter.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/BasicLine.h"

namespace board {
namespace {

namespace fs = std::filesystem;

std::string ReadGerberFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string BoardBytes(TBrevanDatabase& board, const fs::path& folder) {
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(&board, &snapshot);
  const fs::path path = folder / "snapshot.Brevan";
  EXPECT_TRUE(SaveBoardFile(snapshot, path.string()));
  std::string bytes = ReadGerberFile(path);
  fs::remove(path);
  return bytes;
}

class GerberWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("gerber-writer-" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    Board = testing::SmallLiveBoard();
    Board->SetDocumentName("sm*all%.Brevan");
    TLayerStack& stack = Board->GetLayerStack();
    for (std::int32_t code : {kTopLayer, kBottomLayer, kTopSolder}) stack.GetLayer(code)->SetPlot(1);
    stack.GetLayer(kTopLayer)->SetName("Top*%Layer");
    Setup.SetCamPath((Folder / "out").string());
  }
  void TearDown() override { fs::remove_all(Folder); }

  fs::path Folder;
  std::unique_ptr<TBrevanDatabase> Board;
  TGerberSetup Setup;
};

TEST_F(GerberWriterTest, WritesOneFilePerPlottedLayerAndLeavesTheBoardAlone) {
  const std::string before = BoardBytes(*Board, Folder);
  TWriteGerberFiles writer;
  std::string error;
  ASSERT_TRUE(writer.WriteFiles(*Board, Setup, &error)) << error;
  EXPECT_EQ(BoardBytes(*Board, Folder), before);
  const fs::path out = Folder / "out";
  EXPECT_TRUE(fs::exists(out / "sm*all%.gtl"));
  EXPECT_TRUE(fs::exists(out / "sm*all%.gbl"));
  EXPECT_TRUE(fs::exists(out / "sm*all%.gts"));
  EXPECT_EQ(writer.GetWrittenFiles().size(), 3u);
  const std::string top = ReadGerberFile(out / "sm*all%.gtl");
  // The fixed lines, with the names made safe inside the statements.
  const std::string head =
      "%FSTAX24Y24*%\r\n%MOIN*%\r\n%SFA1B1*%\r\n\r\n%IPPOS*%\r\nG04 sm_all_.Brevan_Top__Layer*\r\nG04 Layer_Color=";
  EXPECT_EQ(top.substr(0, head.size()), head);
  EXPECT_NE(top.find("%ADD10C,0.01*%\r\n"), std::string::npos);
  EXPECT_NE(top.find("%LNsm_all_.Brevan -Top__Layer*%\r\n%LPD*%\r\n"), std::string::npos);
  EXPECT_EQ(top.substr(top.size() - 6), "M02*\r\n");
  // The routed track from (0, 0) to (1000000, 0): a move and a stroke.
  EXPECT_NE(top.find("X00Y00D02*\r\nX001D01*\r\n"), std::string::npos) << top;
  // Every line ends in CR LF; no name opened a statement.
  std::size_t lines = 0;
  for (std::size_t i = 0; i < top.size(); ++i) {
    if (top[i] == '\n') {
      ++lines;
      EXPECT_EQ(top[i - 1], '\r');
    }
  }
  EXPECT_GT(lines, 10u);
  for (const std::string& name : {std::string("sm*all"), std::string("Top*%")}) EXPECT_EQ(top.find(name), std::string::npos);
}

TEST_F(GerberWriterTest, SeparateFormWritesLayerAndApertureListFiles) {
  Setup.SetEmbeddedApertures(0);
  TWriteGerberFiles writer;
  std::string error;
  ASSERT_TRUE(writer.WriteFiles(*Board, Setup, &error)) << error;
  const fs::path out = Folder / "out";
  const std::string layer = ReadGerberFile(out / "sm*all%.GTL");
  const std::string plainHead = "%FSTAX24Y24*%\r\n%MOIN*%\r\nG70*\r\nG01*\r\nG75*\r\nG04 sm_all_.Brevan_Top__Layer*\r\n";
  EXPECT_EQ(layer.substr(0, plainHead.size()), plainHead);
  EXPECT_EQ(layer.find("%ADD"), std::string::npos);
  const std::string list = ReadGerberFile(out / "sm*all%.ATL");
  const std::string d10 = "D10   " "ROUNDED       " "    10.000  " "    10.000  " "     0.000  " "MULTI \r\n";
  EXPECT_EQ(list.substr(0, d10.size()), d10);
  EXPECT_EQ(writer.GetWrittenFiles().size(), 6u);
}

TEST_F(GerberWriterTest, NoPlottedLayerWritesNothing) {
  for (std::int32_t code : {kTopLayer, kBottomLayer, kTopSolder}) Board->GetLayerStack().GetLayer(code)->SetPlot(0);
  TWriteGerberFiles writer;
  std::string error;
  EXPECT_TRUE(writer.WriteFiles(*Board, Setup, &error));
  EXPECT_TRUE(writer.GetWrittenFiles().empty());
  EXPECT_FALSE(fs::exists(Folder / "out"));
}

TEST_F(GerberWriterTest, AFolderThatCannotBeMadeIsReported) {
  std::ofstream(Folder / "plain") << "x";
  Setup.SetCamPath((Folder / "plain" / "out").string());
  TWriteGerberFiles writer;
  std::string error;
  EXPECT_FALSE(writer.WriteFiles(*Board, Setup, &error));
  EXPECT_NE(error.find("cannot be made"), std::string::npos) << error;
  EXPECT_TRUE(writer.GetWrittenFiles().empty());
}

TEST_F(GerberWriterTest, ACoordinateBeyondTheFormatIsRefusedWithoutAFile) {
  // 100 inch out: a component (its pads flashed) or filled polygons (regions,
  // written apart from the flashes and strokes, on several threads when there are
  // many).
  TPCBPolygon polygon;
  polygon.SetLayer(kTopLayer);
  polygon.SetPointCount(3);
  polygon.GetPoints() = {{1000000000, 0}, {1010000000, 0}, {1005000000, 5000000}};
  const std::function<void()> moves[] = {
      [&] { Board->GetComponentSystem().AllComponents()->GetComponent(1)->MoveTo({1000000000, 0}); },
      [&] {
        for (int i = 0; i < 2000; ++i) Board->GetNetSystem().AllNets()->FindNetByName("A")->AddPolygon(&polygon, 0);
      }};
  for (const auto& move : moves) {
    SetUp();
    Setup.ClearApertures();
    Setup.SetUnits(0);
    Setup.SetFormat(0);
    move();
    TWriteGerberFiles writer;
    std::string error;
    EXPECT_FALSE(writer.WriteFiles(*Board, Setup, &error));
    EXPECT_NE(error.find("does not fit"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(Folder / "out" / "sm*all%.gtl"));
    // The layers are formed at once: the folder holds the files written before the
    // failing layer's and nothing else, no part of a later layer's file.
    std::set<std::string> left, written(writer.GetWrittenFiles().begin(), writer.GetWrittenFiles().end());
    for (const auto& entry : fs::directory_iterator(Folder / "out")) left.insert(entry.path().string());
    EXPECT_EQ(left, written);
  }
}

TEST_F(GerberWriterTest, SplitPlaneRegionsArePouredIntoTheirLayerFile) {
  // A square region of net "B" on a split plane layer, 0 to 1000 mil; the pour
  // keeps 5 mil inside it and clear of the net "A" pad at (1000000, 0) and track.
  TLayer* plane = Board->GetLayerStack().GetLayer(40);
  ASSERT_NE(plane, nullptr);
  plane->SetLayerType(4);
  plane->SetEnabled(1);
  plane->SetPlot(1);
  TPCBSplitMixPlane region;
  region.SetLayer(40);
  region.SetNetName("B");
  const TPoint corners[] = {{-5000000, -5000000}, {5000000, -5000000}, {5000000, 5000000}, {-5000000, 5000000}};
  for (int k = 0; k < 4; ++k) {
    TBasicLine edge;
    edge.SetStartPoint(corners[k]);
    edge.SetEndPoint(corners[(k + 1) % 4]);
    region.AddLine(&edge);
  }
  Board->GetSplitMixPlaneSystem().AddPlane(&region);
  Setup.SetUnits(0);
  Setup.SetFormat(1);
  Setup.SetZeroSuppression(0);
  Setup.SetOptimizeChangeLocations(0);
  const std::string before = BoardBytes(*Board, Folder);
  TWriteGerberFiles writer;
  const std::string text = writer.LayerFileText(*Board, Setup, *plane);
  EXPECT_EQ(BoardBytes(*Board, Folder), before);
  // Every stroke of the poured copper lies inside the region shrunk by 5 mil
  // (the pieces' 5 mil strokes reach at most to its edge).
  std::istringstream in(text);
  std::string line;
  int strokes = 0;
  while (std::getline(in, line)) {
    if (line.size() < 20 || line[0] != 'X' || line.find("D01") == std::string::npos) continue;
    const std::size_t y = line.find('Y');
    const long x = std::stol(line.substr(1, y - 1)) * 1000, yy = std::stol(line.substr(y + 1, 7)) * 1000;
    EXPECT_LE(std::labs(x), 5000000 - 50000 + 1000) << line;
    EXPECT_LE(std::labs(yy), 5000000 - 50000 + 1000) << line;
    ++strokes;
  }
  EXPECT_GT(strokes, 4) << text;
  // Written with its pieces again from the kept pour.
  EXPECT_EQ(writer.LayerFileText(*Board, Setup, *plane), text);
}

TEST_F(GerberWriterTest, NetShapesReachTheListAndTheFileAndArcsCanBeStrokes) {
  TSingleNet& net = *Board->GetNetSystem().AllNets()->FindNetByName("A");
  TPCBLine line;
  line.SetLayer(kTopLayer);
  line.SetWidth(123000);
  line.SetStartPoint({0, 20000000});
  line.SetEndPoint({10000000, 20000000});
  net.AddLine(&line, 0);
  TPCBArc arc;
  arc.SetLayer(kTopLayer);
  arc.SetWidth(77000);
  arc.SetGeometry({0, 40000000}, 5000000, 0, 900000);  // a quarter of 500 mil radius
  net.AddArc(&arc, 0);
  TPCBPolygon polygon;
  polygon.SetLayer(kTopLayer);
  polygon.SetPointCount(3);
  polygon.GetPoints() = {{30000000, 30000000}, {40000000, 30000000}, {35000000, 35000000}};
  net.AddPolygon(&polygon, 0);
  TPCBCircle circle;
  circle.SetLayer(kTopLayer);
  circle.SetCenter({50000000, 50000000});
  circle.SetRadius(1000000);
  net.AddCircle(&circle, 0);
  Setup.SetUnits(0);
  Setup.SetFormat(1);
  Setup.SetZeroSuppression(0);
  Setup.SetOptimizeChangeLocations(0);
  TWriteGerberFiles writer;
  const TLayer& top = *Board->GetLayerStack().GetLayer(kTopLayer);
  std::string text = writer.LayerFileText(*Board, Setup, top);
  // The widths are apertures of their own; the line and the polygon are drawn.
  EXPECT_NE(text.find("C,0.0123*%"), std::string::npos) << text;
  EXPECT_NE(text.find("C,0.0077*%"), std::string::npos);
  EXPECT_NE(text.find("X000000Y020000D02*\r\nX010000Y020000D01*\r\n"), std::string::npos);
  EXPECT_NE(text.find("G36*\r\nX030000Y030000D02*\r\nX040000Y030000D01*\r\nX035000Y035000D01*\r\n"),
            std::string::npos);
  // The arc as circular interpolation, the circle flashed.
  EXPECT_NE(text.find("G03*\r\nX000000Y045000I-005000J0D01*\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("X050000Y050000D02*\r\nD03*\r\n"), std::string::npos);
  // Software arcs: the arc a run of short strokes on its circle, the circle a region.
  Setup.SetUseSoftwareArcs(1);
  text = writer.LayerFileText(*Board, Setup, top);
  EXPECT_EQ(text.find("G03*"), std::string::npos);
  EXPECT_EQ(text.find("X050000Y050000D02*\r\nD03*\r\n"), std::string::npos);
  const std::size_t from = text.find("X005000Y040000D02*\r\n");
  ASSERT_NE(from, std::string::npos) << text;
  std::istringstream in(text.substr(from));
  std::string l;
  int points = 0;
  while (std::getline(in, l) && l.rfind('X', 0) == 0) {
    const double x = std::stod(l.substr(1, 6)) / 10000, y = std::stod(l.substr(8, 6)) / 10000 - 4;
    if (x < 0 || y < 0) break;
    EXPECT_NEAR(std::hypot(x, y), 0.5, 0.0002) << l;  // on the circle within the digits
    ++points;
    if (l.find("X000000Y045000") == 0) break;
  }
  EXPECT_GT(points, 8);
  EXPECT_NE(text.find("G36*\r\nX051000Y050000D02*\r\n"), std::string::npos);
}

}  // namespace
}  // namespace board
