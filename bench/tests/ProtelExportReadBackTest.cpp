// Boards written by the Protel/Altium writer and read back by the import: a small
// board of every object kind and the 1,000-part synthetic board with its pours
// filled. Every object kind is counted on both sides; components, pads and vias
// are compared by place, within a unit of rounding.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "bench/SynthBoard.h"
#include "board/exchange/tests/ExportReadBack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"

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

TEST(ProtelExportReadBack, TheSynthBoardIsReadBackWithEveryObject) {
  TSynthDescription description;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", description, error)) << error;
  board::TBrevanDatabase source;
  BuildSynthBoard(description, source);
  board::TDealSmartCopper(&source).RepourBoard(2);

  TFolder folder;
  std::string bytes;
  std::string message;
  const auto read = board::testing::ExportAndImport(source, folder.Folder(), bytes, message);
  ASSERT_NE(read, nullptr) << message;
  auto sourceCounts = board::testing::CountObjects(source);
  auto readCounts = board::testing::CountObjects(*read);
  // The file names a pour edge's pour but not its piece: the import gathers every
  // edge of a pour into one piece.
  EXPECT_GT(sourceCounts["pour pieces"], sourceCounts["pours"]);
  EXPECT_EQ(readCounts["pour pieces"], readCounts["pours"]);
  sourceCounts.erase("pour pieces");
  readCounts.erase("pour pieces");
  EXPECT_EQ(Text(readCounts), Text(sourceCounts));
  EXPECT_EQ(sourceCounts.at("components"), 1000);
  std::printf("read back:%s\nrecords:%s\n", Text(sourceCounts).c_str(), Text(board::testing::CountRecords(bytes)).c_str());
  for (const char* kind : {"component", "pad", "via"})
    EXPECT_EQ(board::testing::PlaceDifferences(board::testing::Places(source, kind), board::testing::Places(*read, kind), 1),
              "")
        << kind;
}

}  // namespace
}  // namespace bench
