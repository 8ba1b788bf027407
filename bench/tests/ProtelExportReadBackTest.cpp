// Boards written by the Protel/Altium writer and read back by the import: a small
// board of every object kind and the 1,000-part synthetic board with its pours
// filled. Every object kind is counted on both sides; components, pads and vias
// are compared by place, within a unit of rounding.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "bench/SynthBoard.h"
#include "bench/tests/SmallExportBoard.h"
#include "board/exchange/tests/ExportReadBack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace bench {
namespace {

class TFolder {
 public:
  TFolder() {
    Path = std::filesystem::temp_directory_path() / ("protel-readback-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(Path);
  }
  ~TFolder() { std::filesystem::remove_all(Path); }
  std::string Folder() const { return Path.string(); }
  std::filesystem::path Path;
};

std::string Text(const std::map<std::string, std::int64_t>& counts) {
  std::string text;
  for (const auto& [kind, n] : counts) text += "  " + kind + "=" + std::to_string(n);
  return text;
}

// Two parts (one turned over to the bottom), two nets with a routed track, a via
// and an arc segment, a filled pour; then by hand a free line, arc, circle, fill,
// region and text, a net arc and circle, a split plane region, an internal plane, a
// plain dimension, a coordinate, a linear dimension and a centre mark, the default
// rules, and a net name, a designator and a layer name holding "=", quotes and
// letters outside ASCII.
const std::string kSmallBoard = std::string(kSmallExportBoardHead) + R"(pin R1 1 SIG
pin R1 2 GND
pin C1 1 SIG
pin C1 2 GND
seg 4.175 5 4.175 8 top 0.25 SIG
seg 4.175 8 13.75 8 bottom 0.25 SIG
via 4.175 8 0.6 0.3 SIG
seg 13.75 8 13.75 5 bottom 0.25 SIG
pour top GND 1 1 29 19
)";

constexpr std::int32_t kMil = 10000;

// Names holding "=", quotes and Chinese letters (a "|" cannot be written: the
// export refuses it).
constexpr const char* kNetName = "SIG=A=\"时钟\"";
constexpr const char* kDesignator = "R=1=\"电阻\"";
constexpr const char* kLayerName = "Top=\"顶层\"";

void AddEveryOtherKind(board::TBrevanDatabase& db) {
  using namespace board;
  TNetClass& nets = *db.GetNetSystem().AllNets();
  TSingleNet& sig = *nets.FindNetByName("SIG");
  auto& planar = db.GetPlanarSystem();
  TPCBLine line;
  line.SetLayer(69);
  line.SetStartPoint({100 * kMil, 100 * kMil});
  line.SetEndPoint({300 * kMil, 100 * kMil});
  planar.AddLine(&line, 0);
  TPCBArc arc;
  arc.SetLayer(69);
  arc.SetGeometry({400 * kMil, 400 * kMil}, 50 * kMil, 0, 900000);
  planar.AddArc(&arc, 0);
  TPCBCircle circle;
  circle.SetLayer(70);
  circle.SetCenter({500 * kMil, 400 * kMil});
  circle.SetRadius(30 * kMil);
  planar.AddCircle(&circle, 0);
  TPCBRectangle fill;
  fill.SetLayer(73);
  fill.SetCorner({600 * kMil, 600 * kMil}, 1);
  fill.SetCorner({700 * kMil, 650 * kMil}, 2);
  planar.AddRectangle(&fill, 0);
  TPCBPolygon region;
  region.SetLayer(1);
  region.SetPointCount(3);
  region.GetPoints() = {{800 * kMil, 100 * kMil}, {900 * kMil, 100 * kMil}, {900 * kMil, 200 * kMil}};
  planar.AddPolygon(&region, 0);
  TPCBText text;
  text.SetLayer(69);
  text.SetLocation({100 * kMil, 700 * kMil});
  text.SetHeight(60 * kMil);
  text.SetText("BOARD");
  planar.AddText(&text, 0);

  TPCBArc netArc;
  netArc.SetLayer(48);
  netArc.SetNetID(sig.GetNetID());
  netArc.SetGeometry({1000 * kMil, 600 * kMil}, 40 * kMil, 450000, 2250000);
  sig.AddArc(&netArc, 0);
  TPCBCircle netCircle;
  netCircle.SetLayer(1);
  netCircle.SetNetID(sig.GetNetID());
  netCircle.SetCenter({1100 * kMil, 600 * kMil});
  netCircle.SetRadius(20 * kMil);
  sig.AddCircle(&netCircle, 0);
  TDataTrackSeg bend;
  bend.SetLayer(1);
  bend.SetWidth(10 * kMil);
  bend.SetIsArc(1);
  bend.SetStartPoint({1000 * kMil, 700 * kMil});
  bend.SetEndPoint({1100 * kMil, 700 * kMil});
  bend.SetArcCenter({1050 * kMil, 700 * kMil});
  sig.AddNewTrack()->AddSeg(&bend);

  TLayer& split = *db.GetLayerStack().GetLayer(2);
  split.SetEnabled(1);
  split.SetLayerType(4);
  split.AddNetName("GND");
  board::TPCBSplitMixPlane area;
  area.SetLayer(2);
  area.SetNetId(nets.FindNetByName("GND")->GetNetID());
  const TPoint corners[] = {{0, 0}, {1000 * kMil, 0}, {1000 * kMil, 700 * kMil}, {0, 700 * kMil}};
  for (int i = 0; i < 4; ++i) {
    TBasicLine edge;
    edge.SetStartPoint(corners[i]);
    edge.SetEndPoint(corners[(i + 1) % 4]);
    area.AddLine(&edge);
  }
  db.GetSplitMixPlaneSystem().AddPlane(&area);
  TLayer& plane = *db.GetLayerStack().GetLayer(3);
  plane.SetEnabled(1);
  plane.SetLayerType(3);
  plane.AddNetName("GND");

  auto& dims = db.GetDimensionSystem();
  TDimension dimension;
  dimension.SetLayer(69);
  dimension.SetStart({0, 0});
  dimension.SetEnd({1000 * kMil, 0});
  dimension.SetHeight(50 * kMil);
  dimension.SetLineWidth(10 * kMil);
  dims.AddDimension(&dimension);
  TCoordinate coordinate;
  coordinate.SetLayer(69);
  coordinate.SetLocation({100 * kMil, 100 * kMil});
  coordinate.SetSize(10 * kMil);
  coordinate.SetLineWidth(2 * kMil);
  dims.AddCoordinate(&coordinate);
  TLinear linear;
  linear.SetLayer(69);
  linear.SetPoint1({10 * kMil, 20 * kMil});
  linear.SetPoint2({110 * kMil, 20 * kMil});
  linear.SetLocation({60 * kMil, 40 * kMil});
  linear.SetTextGap(10 * kMil);
  linear.SetPrecision(3);
  linear.SetArrowSize(200 * kMil);
  linear.SetArrowLineWidth(5 * kMil);
  linear.SetArrowLength(200 * kMil);
  linear.SetExtensionOffset(10 * kMil);
  linear.SetExtensionLineWidth(10 * kMil);
  dims.AddLinear(&linear);
  TCenter centre;
  centre.SetLayer(69);
  centre.SetCenter({1000 * kMil, 600 * kMil});
  centre.SetLineWidth(20 * kMil);
  centre.SetSize(300 * kMil);
  dims.AddCenter(&centre);

  TPCBComponent& turned = *db.GetComponentSystem().AllComponents()->FindComponentByID(2);
  turned.SetSide(0);

  // Names holding "=", quotes and letters outside ASCII.
  sig.SetName(kNetName);
  db.GetComponentSystem().AllComponents()->FindComponentByID(1)->GetDesignator().SetText(kDesignator);
  db.GetLayerStack().GetLayer(1)->SetName(kLayerName);
}

// The counts with the kinds that the import folds together summed: it puts a
// copper region without a net into "No Net". (The file has no circle record: a
// circle is written as a full turn that covers it to its centre, read back as a
// circle.)
std::map<std::string, std::int64_t> Folded(std::map<std::string, std::int64_t> counts) {
  auto fold = [&](const char* into, std::initializer_list<const char*> kinds) {
    std::int64_t sum = 0;
    for (const char* kind : kinds) {
      sum += counts[kind];
      counts.erase(kind);
    }
    counts[into] = sum;
  };
  fold("regions", {"free regions", "net regions"});
  return counts;
}

// `planeLayers`: enabled internal plane layers with a net, which the file writes as
// split plane polygons and the import reads as split plane regions.
std::unique_ptr<board::TBrevanDatabase> ExpectReadBack(const board::TBrevanDatabase& source,
                                                       std::int64_t planeLayers) {
  TFolder folder;
  std::string bytes;
  std::string message;
  auto read = board::testing::ExportAndImport(source, folder.Folder(), bytes, message);
  if (read == nullptr) {
    ADD_FAILURE() << message;
    return nullptr;
  }
  auto sourceCounts = Folded(board::testing::CountObjects(source));
  auto readCounts = Folded(board::testing::CountObjects(*read));
  auto records = board::testing::CountRecords(bytes);
  std::printf("source:%s\nrecords:%s\n", Text(sourceCounts).c_str(), Text(records).c_str());

  // The file names a pour edge's pour but not its piece: the import gathers every
  // edge of a pour into one piece.
  EXPECT_GT(sourceCounts["pour pieces"], sourceCounts["pours"]);
  EXPECT_EQ(readCounts["pour pieces"], readCounts["pours"]);
  EXPECT_EQ(readCounts["split planes"], sourceCounts["split planes"] + planeLayers);
  // Each dimension is written once, as a plain or an embedded record; each rule
  // in both forms.
  EXPECT_EQ(records["Dimension"] + records["Coordinate"] + records["Embedded"], sourceCounts["dimensions"]);
  EXPECT_EQ(records["Rule"], sourceCounts["rules"]);
  EXPECT_EQ(records["DXPRule"], sourceCounts["rules"]);
  // The file's reader starts from the default rule of each of the seventeen kinds
  // and adds every rule of the file beside them (the two records of a rule make
  // one); the editor's import then lets each board-wide rule of the file take its
  // default's place (board/exchange/tests/ProtelReadBackTest.cpp).
  EXPECT_EQ(readCounts["rules"], sourceCounts["rules"] + 17);
  for (const char* kind : {"pour pieces", "split planes", "rules"}) {
    sourceCounts.erase(kind);
    readCounts.erase(kind);
  }
  EXPECT_EQ(Text(readCounts), Text(sourceCounts));
  for (const char* kind : {"component", "pad", "via"})
    EXPECT_EQ(board::testing::PlaceDifferences(board::testing::Places(source, kind), board::testing::Places(*read, kind), 1),
              "")
        << kind;
  return read;
}

TEST(ProtelExportReadBack, ASmallBoardOfEveryKindIsReadBackWithEveryObject) {
  TSynthDescription description;
  std::string error;
  ASSERT_TRUE(ReadSynthDescription(kSmallBoard, description, error)) << error;
  board::TBrevanDatabase source;
  BuildSynthBoard(description, source);
  board::TDealSmartCopper(&source).RepourBoard(1);
  AddEveryOtherKind(source);
  const auto read = ExpectReadBack(source, 1);
  ASSERT_NE(read, nullptr);
  // Names are written and read back as the board holds them.
  EXPECT_NE(read->GetNetSystem().AllNets()->FindNetByName(kNetName), nullptr);
  EXPECT_EQ(read->GetComponentSystem().AllComponents()->FindComponentByID(1)->GetDesignator().GetText(), kDesignator);
  EXPECT_EQ(read->GetLayerStack().GetLayer(1)->GetName(), kLayerName);
}

TEST(ProtelExportReadBack, TheSynthBoardIsReadBackWithEveryObject) {
  TSynthDescription description;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", description, error)) << error;
  board::TBrevanDatabase source;
  BuildSynthBoard(description, source);
  board::TDealSmartCopper(&source).RepourBoard(2);
  EXPECT_EQ(board::testing::CountObjects(source).at("components"), 1000);
  ExpectReadBack(source, 0);
}

}  // namespace
}  // namespace bench
