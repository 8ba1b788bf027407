// The PADS file import: a whole hand-written board with every section read into
// a database, and damaged files refused with their reason: binary bytes, a cut
// anywhere before the layer block closes, a file that is not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>
#include <string>

#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/exchange/PadsReadState.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"

namespace board {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string WriteTemp(const std::string& bytes) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("pads-import-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                             "-" + std::to_string(bytes.size()) + ".asc"))
                               .string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::unique_ptr<TBrevanDatabase> Import(const std::string& bytes, std::string& message) {
  const std::string path = WriteTemp(bytes);
  auto database = ImportPadsFile(path, message);
  std::filesystem::remove(path);
  return database;
}

const std::string kWhole = std::string(PADS_FUZZ_SEEDS) + "/whole_board";

// Every object of the file, in the database the reader fills and in the
// document the editor makes of it after the import.
TEST(PadsImportFileTest, WholeBoard) {
  std::string message;
  const auto source = ImportPadsFile(kWhole, message);
  ASSERT_NE(source, nullptr) << message;
  EXPECT_EQ(message, "");
  TBrevanDatabase document;
  TLogicalPBDataBase(&document).Process(source.get(), static_cast<std::uint8_t>(TPostProcessKind::AfterPadsImport));
  for (const TBrevanDatabase* database : {static_cast<const TBrevanDatabase*>(source.get()), static_cast<const TBrevanDatabase*>(&document)}) {
    SCOPED_TRACE(database == &document ? "document" : "read");
    EXPECT_EQ(database->GetComponentSystem().AllComponents()->GetComponentCount(), 1 + 2);
    const TNetSystem& nets = database->GetNetSystem();
    ASSERT_NE(nets.AllNets()->FindNetByName("GND"), nullptr);
    ASSERT_NE(nets.AllNets()->FindNetByName("VCC"), nullptr);
    ASSERT_NE(nets.FindClassByName("PWR"), nullptr);
    EXPECT_EQ(nets.FindClassByName("PWR")->GetNetCount(), 1);
    EXPECT_EQ(database->GetBoardSystem().GetBoardOutLine()->GetLineCount(), 4);
    EXPECT_EQ(database->GetBoardSystem().GetOutLineCutCount(), 1);
    EXPECT_EQ(database->GetSmartCopperSystem().GetSmartCopperCount(), 1);
    EXPECT_EQ(database->GetSplitMixPlaneSystem().GetPlaneCount(), 1);
    EXPECT_EQ(database->GetDesignRuleSet().GetPCBParallelSegMentCount(), 1 + 2);
  }
}

// Four resistors whose pins A share net N: U1.A to U2.A and U3.A to U4.A in
// copper, and the only join between the two pairs an unrouted connection from
// U1.A to U3.A, listed first. Pins B stay without a net.
const char kTwoRoutedPairs[] =
    "!PADS-POWERPCB-V9.0-MILS! DESIGN DATABASE ASCII FILE 1.0\n"
    "*PARTDECAL*  ITEMS\n\n"
    "R0805 I 0 0 0 2 1 0 0\n"
    "T-50 0 -50 0 1\n"
    "T50 0 50 0 2\n"
    "PAD 0 3\n"
    "-2 60 R\n"
    "-1 60 R\n"
    "0 60 R\n\n"
    "*PARTTYPE*   ITEMS\n\n"
    "RES R0805:R0805 UND 0 0 0 0 Y\n"
    "G 0 2\n"
    "A B\n\n"
    "*PART*       ITEMS\n\n\n"
    "U1 RES@R0805 0 0 0 U N 0 -1 0 -1 0\n"
    "U2 RES@R0805 1000 0 0 U N 0 -1 0 -1 0\n"
    "U3 RES@R0805 2000 0 0 U N 0 -1 0 -1 0\n"
    "U4 RES@R0805 3000 0 0 U N 0 -1 0 -1 0\n\n"
    "*ROUTE*\n\n"
    "*SIGNAL* N\n"
    "U1.A U3.A\n"
    "-50 0 0 8 0\n"
    "1950 0 0 8 0\n"
    "U1.A U2.A\n"
    "-50 0 1 8 0\n"
    "-50 200 1 8 0\n"
    "950 200 1 8 0\n"
    "950 0 1 8 0\n"
    "U3.A U4.A\n"
    "1950 0 1 8 0\n"
    "1950 -200 1 8 0\n"
    "2950 -200 1 8 0\n"
    "2950 0 1 8 0\n\n"
    "*LINES*      LINES ITEMS\n\n"
    "BRD BOARD 0 0 1 0\n"
    "CLOSED 5 10 0\n"
    "-500 -500\n"
    "3500 -500\n"
    "3500 500\n"
    "-500 500\n"
    "-500 -500\n\n"
    "*END*\n"
    "LAYER MILS\n"
    "{\n"
    "LAYER 1\n{\nLAYER_NAME Top\nLAYER_TYPE ROUTING\nPLANE NONE\n}\n"
    "LAYER 2\n{\nLAYER_NAME Bottom\nLAYER_TYPE ROUTING\nPLANE NONE\n}\n"
    "}\n"
    "*END*     OF ASCII OUTPUT FILE\n";

// After the import's clean-up every pad of every net is joined to the net's
// other pads by copper or flying lines, found by a union of their own over the
// pads' places and the ends of every segment, via and flying line.
TEST(PadsImportFileTest, TheCleanUpKeepsEveryNetJoined) {
  std::string message;
  const auto source = Import(kTwoRoutedPairs, message);
  ASSERT_NE(source, nullptr) << message;
  TBrevanDatabase document;
  TLogicalPBDataBase(&document).Process(source.get(), static_cast<std::uint8_t>(TPostProcessKind::AfterPadsImport));
  std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> place;
  std::vector<std::size_t> up;
  const auto node = [&](TPoint p) {
    const auto [it, added] = place.emplace(std::pair{p.X, p.Y}, up.size());
    if (added) up.push_back(up.size());
    return it->second;
  };
  const auto root = [&](std::size_t i) {
    while (up[i] != i) i = up[i] = up[up[i]];
    return i;
  };
  const auto join = [&](TPoint a, TPoint b) { up[root(node(a))] = root(node(b)); };
  const TNetClass& nets = *document.GetNetSystem().AllNets();
  std::map<std::int32_t, std::vector<TPoint>> padsOfNet;
  const TPCBComponentClass& parts = *document.GetComponentSystem().AllComponents();
  for (std::int32_t c = 0; c < parts.GetComponentCount(); ++c)
    for (std::int32_t p = 0; p < parts.GetComponent(c)->GetPadCount(); ++p) {
      const TElecPad* pad = parts.GetComponent(c)->GetPad(p);
      if (pad->GetNetID() != 0) padsOfNet[pad->GetNetID()].push_back(pad->GetPosition());
    }
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n)
    for (std::int32_t t = 0; t < nets.GetNet(n)->GetTrackCount(); ++t) {
      const TTrack& track = *nets.GetNet(n)->GetTrack(t);
      for (std::int32_t k = 0; k < track.GetSegCount(); ++k)
        join(track.GetSeg(k)->GetStartPoint(), track.GetSeg(k)->GetEndPoint());
      for (std::int32_t k = 0; k < track.GetFlyCount(); ++k)
        join(track.GetFly(k)->GetStartPoint(), track.GetFly(k)->GetEndPoint());
    }
  const TSingleNet* net = nets.FindNetByName("N");
  ASSERT_NE(net, nullptr);
  ASSERT_EQ(padsOfNet[net->GetNetID()].size(), 4u);
  for (const auto& [id, pads] : padsOfNet) {
    std::set<std::size_t> groups;
    for (const TPoint p : pads) groups.insert(root(node(p)));
    EXPECT_EQ(groups.size(), 1u) << "net " << nets.FindNetByID(id)->GetName() << " falls into " << groups.size()
                                 << " groups";
  }
}

// A file cut at any line end before its layer block closes is refused; from the
// closing line on, what was read is a board.
TEST(PadsImportFileTest, TruncatedFilesRefused) {
  const std::string whole = ReadAll(kWhole);
  ASSERT_FALSE(whole.empty());
  const std::size_t close = whole.find("\n}\n*MISC*") + 3;
  std::size_t refused = 0;
  for (std::size_t end = 0; end <= whole.size(); end = whole.find('\n', end + 1)) {
    if (end == std::string::npos) break;
    std::string message;
    const auto database = Import(whole.substr(0, end), message);
    if (end < close - 1) {
      EXPECT_EQ(database, nullptr) << end;
      EXPECT_NE(message.find("ends before its layer definitions close"), std::string::npos) << end;
      ++refused;
    } else {
      EXPECT_NE(database, nullptr) << end << " " << message;
    }
  }
  EXPECT_GT(refused, 100u);
}

TEST(PadsImportFileTest, DamagedFilesRefused) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const std::string whole = ReadAll(kWhole);
  std::string binary = whole;
  binary.insert(binary.find("*ROUTE*"), std::string("\0\x01\xff", 3));
  const Case cases[] = {
      {"binary bytes", binary, "holds binary bytes"},
      {"empty", "", "ends before its layer definitions close"},
      {"overlong line", whole + std::string(600000, 'x') + "\n", "is longer than 512000 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    EXPECT_EQ(Import(c.bytes, message), nullptr);
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
  }
  std::string message;
  EXPECT_EQ(ImportPadsFile("/nonexistent/board.asc", message), nullptr);
  EXPECT_FALSE(message.empty());
}

}  // namespace
}  // namespace board
