// The board saver: a board and a board's footprint library written from a snapshot
// and read back, another kind refused, and a failed save that keeps the old file.

#include "outside/Tovrin/Tovrin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/model/document/BoardFile.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "board/model/testing/RecordBytes.h"

namespace board {
namespace {

using testing::TTempFolder;

TEST(Tovrin, SavesABoardAndItsLibrary) {
  TTempFolder folder;
  TPureBrevanDatabase board;
  board.SetOrigin({5, 6});
  TPureFootprint footprint;
  footprint.SetName("SO8");
  board.GetFootprintLibrary().AddFootprintCopy(&footprint);  // id 0
  board.GetFootprintLibrary().AddFootprintCopy(&footprint);  // id 1

  ASSERT_EQ(SaveBrevanToFile(&board, kTovrinBoard, folder.Folder().c_str(), "b.Brevan", 0, 0), 1);
  TPureBrevanDatabase read;
  ASSERT_TRUE(ReadBoardStream(read, folder.Read("b.Brevan"), folder.Folder(), 0, "b.Brevan"));
  EXPECT_EQ(read.GetOrigin(), (TPoint{5, 6}));
  EXPECT_EQ(read.GetFootprintLibrary().GetFootprintCount(), 2);
}

// The library of a fresh snapshot numbers its footprints from 0: the first one
// is a real footprint and is written like the others; a board's nameless
// placeholder of id 0 is not.
TEST(Tovrin, WritesEveryFootprintOfAFreshSnapshotsLibrary) {
  TTempFolder folder;
  for (const bool withPlaceholder : {false, true}) {
    SCOPED_TRACE(withPlaceholder ? "after the placeholder" : "fresh snapshot");
    TPureBrevanDatabase board;
    if (withPlaceholder) board.GetFootprintLibrary().AddFootprint(std::make_unique<TPureFootprint>());
    for (const char* name : {"SO8", "DIP14", "R0603"}) {
      TPureFootprint footprint;
      footprint.SetName(name);
      board.GetFootprintLibrary().AddFootprintCopy(&footprint);
    }
    ASSERT_EQ(board.GetFootprintLibrary().GetFootprint(0)->GetId(), 0);
    ASSERT_EQ(SaveBrevanToFile(&board, kTovrinFootprintLibrary, folder.Folder().c_str(), "l.Fotrel", 0, 0), 1);
    // Each footprint record holds its name as its first short field.
    const std::vector<std::uint8_t> bytes = folder.Read("l.Fotrel");
    for (const char* name : {"SO8", "DIP14", "R0603"}) {
      const std::vector<std::uint8_t> field = testing::TRecordBytes().Short(name).Data;
      EXPECT_NE(std::search(bytes.begin(), bytes.end(), field.begin(), field.end()), bytes.end()) << name;
    }
    TPureFotrelDatabase library(0);
    ASSERT_TRUE(ReadFootprintLibraryFile(library, folder.File("l.Fotrel"), 0));
    ASSERT_EQ(library.GetFootprintCount(), 3);
    EXPECT_EQ(library.GetFootprint(0)->GetName(), "SO8");
    EXPECT_EQ(library.GetFootprint(1)->GetName(), "DIP14");
    EXPECT_EQ(library.GetFootprint(2)->GetName(), "R0603");
  }
}

TEST(Tovrin, RefusesAnotherKindOrNoSnapshot) {
  TTempFolder folder;
  TPureBrevanDatabase board;
  EXPECT_EQ(SaveBrevanToFile(&board, 2, folder.Folder().c_str(), "x.Brevan", 0, 0), 0);
  EXPECT_EQ(SaveBrevanToFile(nullptr, kTovrinBoard, folder.Folder().c_str(), "x.Brevan", 0, 0), 0);
  EXPECT_TRUE(folder.Read("x.Brevan").empty());
}

TEST(Tovrin, AFailedSaveKeepsTheOldFile) {
  TTempFolder folder;
  const std::vector<std::uint8_t> old{1, 2, 3};
  folder.Write("b.Brevan", old);
  TPureBrevanDatabase board;
  // A leader of more points than a record holds cannot be written.
  struct TLongLeader : TDataLeader {
    TLongLeader() {
      Points.assign(2000, TPoint{1, 1});
      PointCount = 2000;
    }
  } longLeader;
  board.GetDimensionSystem().AddLeaderCopy(&longLeader);
  EXPECT_EQ(SaveBrevanToFile(&board, kTovrinBoard, folder.Folder().c_str(), "b.Brevan", 0, 0), 0);
  EXPECT_EQ(folder.Read("b.Brevan"), old);
  // A folder that does not exist: nothing written, nothing claimed.
  TPureBrevanDatabase plain;
  EXPECT_EQ(SaveBrevanToFile(&plain, kTovrinBoard, (folder.Folder() + "none/").c_str(), "b.Brevan", 0, 0), 0);
}

}  // namespace
}  // namespace board
