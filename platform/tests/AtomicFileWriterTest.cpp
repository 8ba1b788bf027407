/*
 * Drives the atomic writer against a real folder and checks that the target holds either its old
 * bytes or the complete new ones. Each test starts with a single file in the folder and judges the
 * outcome by the target's text and by the number of entries, since a leftover temporary file shows
 * up as one entry too many. Calls run from Open through Write and an optional Flush to Commit or
 * Discard; failures come from folders that cannot take a file and from a limit on the file size.
 */
#include "platform/AtomicFileWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/tests/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class AtomicFileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder;
    // remove_all clears what an earlier run with the same id left behind.
    Folder = fs::temp_directory_path() / ("atomic-writer-" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    Target = (Folder / "board.out").string();
    std::ofstream(Target, std::ios::binary) << "old file";
  }
  void TearDown() override { fs::remove_all(Folder); }
  // Counts by walking to the default-constructed end iterator; entries inside subfolders are not
  // counted.
  std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(Folder), {})); }

  fs::path Folder;
  std::string Target;
};

TEST_F(AtomicFileWriterTest, PiecesAppearOnlyWhenCommitted) {
  platform::AtomicFileWriter file;
  ASSERT_TRUE(file.Open(Target)) << file.Error();
  EXPECT_TRUE(file.Write(std::string_view("new ")));
  const std::uint8_t bytes[] = {'f', 'i', 'l', 'e'};
  EXPECT_TRUE(file.Write(std::span<const std::uint8_t>(bytes)));
  EXPECT_EQ(file.Size(), 8u);
  EXPECT_EQ(ReadAll(Target), "old file") << "the target is untouched while writing";
  // The target and the temporary file, which lies in the same folder until the commit.
  EXPECT_EQ(Entries(), 2u);
  ASSERT_TRUE(file.Commit()) << file.Error();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(ReadAll(Target), "new file");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFileWriterTest, AFlushBeforeTheCommitKeepsWhatIsWrittenAfterIt) {
  platform::AtomicFileWriter file;
  EXPECT_FALSE(file.Flush()) << "nothing open";
  ASSERT_TRUE(file.Open(Target)) << file.Error();
  EXPECT_TRUE(file.Write(std::string_view("new ")));
  EXPECT_TRUE(file.Flush()) << file.Error();
  EXPECT_TRUE(file.Flush()) << "a second flush with nothing new";
  EXPECT_EQ(ReadAll(Target), "old file") << "a flush puts nothing in place";
  EXPECT_TRUE(file.Write(std::string_view("file")));
  // The folder left to the caller, as a writer of several files does.
  ASSERT_TRUE(file.Commit(platform::AtomicFileWriter::FolderSync::ByCaller)) << file.Error();
  platform::SyncFolderOf(Target);
  EXPECT_EQ(ReadAll(Target), "new file");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFileWriterTest, AFolderThatCannotTakeTheFileIsReported) {
  // A missing folder, and a "folder" that is a file.
  for (const fs::path& path : {Folder / "missing" / "x.out", fs::path(Target) / "x.out"}) {
    // A new writer for each path, so the error seen comes from this Open. After it fails, Write
    // and Commit must refuse as well.
    platform::AtomicFileWriter file;
    EXPECT_FALSE(file.Open(path.string()));
    EXPECT_NE(file.Error().find("cannot create a temporary file: "), std::string::npos) << file.Error();
    EXPECT_NE(file.ErrorCode(), 0);
    EXPECT_FALSE(file.Write(std::string_view("x")));
    EXPECT_FALSE(file.Commit());
  }
  EXPECT_EQ(ReadAll(Target), "old file");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFileWriterTest, AFailedWriteLeavesTheOldFileWhole) {
  const std::string piece(40000, 'x');
  platform::AtomicFileWriter file;
  ASSERT_TRUE(file.Open(Target));
  {
    // Two pieces make 80000 bytes and fit; the third would bring the file to 120000, past the
    // limit of 100000.
    platform::testing::FileSizeLimit limit(100000);
    EXPECT_TRUE(file.Write(piece));
    EXPECT_TRUE(file.Write(piece));
    EXPECT_FALSE(file.Write(piece));  // past the limit: the disk is full
    EXPECT_FALSE(file.Write(std::string_view("y"))) << "nothing is written after a failure";
  }
  EXPECT_TRUE(file.Failed());
  EXPECT_EQ(file.ErrorCode(), EFBIG);
  EXPECT_NE(file.Error().find("cannot write: "), std::string::npos) << file.Error();
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(file.ErrorCode(), EFBIG) << "the first failure is the one reported";
  EXPECT_EQ(ReadAll(Target), "old file");
  EXPECT_EQ(Entries(), 1u) << "no temporary file is left";
}

TEST_F(AtomicFileWriterTest, AWriterDroppedOrDiscardedLeavesNoTrace) {
  {
    platform::AtomicFileWriter file;
    ASSERT_TRUE(file.Open(Target));
    // The writer leaves scope without a commit, so its destructor has to remove the temporary
    // file.
    file.Write(std::string_view("half"));
  }
  EXPECT_EQ(ReadAll(Target), "old file");
  EXPECT_EQ(Entries(), 1u);
  platform::AtomicFileWriter file;
  ASSERT_TRUE(file.Open((Folder / "new.out").string()));
  file.Write(std::string_view("half"));
  file.Discard();
  EXPECT_FALSE(fs::exists(Folder / "new.out"));
  // The one entry is the file from SetUp; new.out never came into being.
  EXPECT_EQ(Entries(), 1u);
  // Opened again, the writer starts afresh.
  ASSERT_TRUE(file.Open((Folder / "new.out").string()));
  ASSERT_TRUE(file.Write(std::string_view("whole")) && file.Commit());
  EXPECT_EQ(ReadAll(Folder / "new.out"), "whole");
}

TEST_F(AtomicFileWriterTest, SaveFileAtomicReportsAFailedWrite) {
  // Twice the limit below, so the save must fail partway.
  const std::vector<std::uint8_t> bytes(200000, 7);
  std::string error;
  {
    platform::testing::FileSizeLimit limit(100000);
    EXPECT_FALSE(platform::SaveFileAtomic(Target, bytes, &error));
  }
  EXPECT_NE(error.find("cannot write: "), std::string::npos) << error;
  EXPECT_EQ(ReadAll(Target), "old file");
  EXPECT_EQ(Entries(), 1u);
}

}  // namespace
