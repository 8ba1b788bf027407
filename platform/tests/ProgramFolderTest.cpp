/*
 * Resolves Windows-style paths against a throwaway program folder whose entries differ in case.
 * The program folder is a setting that outlives a test, so SetUp points it at the temporary tree
 * and TearDown clears it before deleting the tree. Expected results are written relative to that
 * tree and completed by At. The temporary folder must be on a case-sensitive file system, because
 * Library and library, or README and readme, have to exist side by side.
 */
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::ProgramFolder;
using platform::ResolveModulePath;
using platform::ResolvePath;
using platform::SetProgramFolder;

// A program folder with mixed-case names:
//   System/Geomira.so  System/Welmar.SO  System/Kelvane.so  System/Data.dll
//   System/languages/  Library/SysConf.xml  library/other.xml
//   Files/README  Files/readme  Files/ReadMe.txt  help/
class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and root_ can be
    // set only afterwards.
    std::string pattern = (fs::temp_directory_path() / "programfolder-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "System" / "languages");
    fs::create_directories(root_ / "Library");
    fs::create_directories(root_ / "library");
    fs::create_directories(root_ / "Files");
    fs::create_directories(root_ / "help");
    for (const char* file : {"System/Geomira.so", "System/Welmar.SO", "System/Kelvane.so",
                             "System/Data.dll", "Library/SysConf.xml", "library/other.xml",
                             "Files/README", "Files/readme", "Files/ReadMe.txt"})
      std::ofstream(root_ / file) << "x";
    SetProgramFolder(root_.string());
  }

  void TearDown() override {
    SetProgramFolder("");
    std::error_code error;
    // The overload with an error code keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(root_, error);
  }

  std::string At(const std::string& relative) const {
    // Joining with an empty path would add a trailing slash, which the resolved program folder
    // does not have.
    return relative.empty() ? root_.string() : (root_ / relative).string();
  }

  fs::path root_;
};

struct ResolveCase {
  const char* name;
  const char* path;
  const char* expected;  // relative to the program folder; nullptr: no result
  // Selects ResolveModulePath in place of ResolvePath.
  bool module;
};

TEST_F(ProgramFolderTest, ResolvesTable) {
  // Each component is matched by exact spelling first and then with case ignored; between two such
  // matches the smallest name in byte order wins, so rEADME finds README and not readme. From the
  // first missing component on, the given spelling is kept, which lets a caller name a file yet to
  // be created. For modules a final .dll is swapped for .so before the lookup: welmar.Dll is
  // sought as welmar.so and found as Welmar.SO. Only a component of exactly two dots is rejected.
  const ResolveCase cases[] = {
      {"ExactSpelling", "System\\Geomira.so", "System/Geomira.so", false},
      {"FolderAndFileCaseFolded", "SYSTEM\\geomira.SO", "System/Geomira.so", false},
      {"ForwardSlashes", "system/languages", "System/languages", false},
      {"MixedSeparatorsAndDots", ".\\System//./Kelvane.so", "System/Kelvane.so", false},
      {"ExactFolderWinsOverFoldedOne", "library\\other.xml", "library/other.xml", false},
      {"ExactFolderWinsTheOtherWay", "Library\\SysConf.xml", "Library/SysConf.xml", false},
      {"FoldedMatchAmongTwoTakesSmallestName", "Files\\rEADME", "Files/README", false},
      {"ExactFileWinsAmongFolded", "files\\readme", "Files/readme", false},
      {"MissingFileKeepsSpelling", "LIBRARY\\New.XML", "Library/New.XML", false},
      {"MissingFolderKeepsRestSpelling", "system\\Recovery\\Backup.SCH",
       "System/Recovery/Backup.SCH", false},
      {"DataFileEndingInDllKeepsName", "system\\data.DLL", "System/Data.dll", false},
      {"EmptyPathIsTheFolder", "", "", false},
      {"DotDotIsRejected", "..\\secret", nullptr, false},
      {"DotDotInsideIsRejected", "System\\..\\Library\\SysConf.xml", nullptr, false},
      {"TrailingDotDotIsRejected", "System/..", nullptr, false},
      {"ThreeDotsIsAName", "System\\...", "System/...", false},
      {"ModuleDllBecomesSo", "System\\Geomira.dll", "System/Geomira.so", true},
      {"ModuleFoldsCaseOfSo", "system\\welmar.Dll", "System/Welmar.SO", true},
      {"ModuleMissingKeepsSpelling", "System\\Glimra.dll", "System/Glimra.so", true},
      {"ModuleWithoutDllUnchanged", "System\\Kelvane.so", "System/Kelvane.so", true},
      {"ModuleDllOnlyInLastComponent", "Files.dll\\x", "Files.dll/x", true},
      {"ModuleDotDotIsRejected", "..\\System\\Geomira.dll", nullptr, true},
  };
  for (const ResolveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> result = c.module ? ResolveModulePath(c.path) : ResolvePath(c.path);
    if (c.expected == nullptr) {
      EXPECT_FALSE(result.has_value());
    } else {
      // Reading an empty optional is undefined, so this has to be an ASSERT; a failure also ends
      // the remaining rows.
      ASSERT_TRUE(result.has_value());
      EXPECT_EQ(*result, At(c.expected));
    }
  }
}

TEST_F(ProgramFolderTest, AbsolutePathsAreReturnedUnchanged) {
  EXPECT_EQ(ResolvePath("/usr/share/../lib/X.dll"), "/usr/share/../lib/X.dll");
  // An absolute module path still has its .dll ending replaced; only the folders before it are
  // left alone.
  EXPECT_EQ(ResolveModulePath("/opt/suite/System/Welmar.dll"), "/opt/suite/System/Welmar.so");
}

TEST_F(ProgramFolderTest, SetProgramFolderOverridesAndEmptyRestores) {
  EXPECT_EQ(ProgramFolder(), root_.string());
  // An empty string brings back the default, the folder of the running executable, which is worked
  // out here separately through Linux's /proc.
  SetProgramFolder("");
  char buffer[4096];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  ASSERT_GT(length, 0);
  // readlink writes no terminating zero, so the string is built from the returned length.
  EXPECT_EQ(ProgramFolder(), fs::path(std::string(buffer, length)).parent_path().string());
}

}  // namespace
