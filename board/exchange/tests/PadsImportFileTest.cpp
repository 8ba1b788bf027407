// The PADS file import: a whole hand-written board with every section read into
// a database, and damaged files refused with their reason: binary bytes, a cut
// anywhere before the layer block closes, a file that is not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/exchange/PadsReadState.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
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
