// The receiving side of the symbol round trip, in the process: the request's
// blocks, what a request may open, and the start-up's command line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/SharedBlock.h"
#include "platform/tests/ScopedRuntimeFolder.h"

namespace symvar::testing {
namespace {

const std::string kTripSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar";
constexpr std::uint32_t kWake = 1024 + 1;

// The blocks live in a runtime folder of the test's own.
class SymvarRoundTrip : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* block : {"SymvarMapName", "SymvarMapFilePath", "ToldanMapUpdateLib"})
      platform::SharedBlock::Remove(block);
  }
  static void Request(const std::string& path, const std::string& name) {
    platform::SharedBlock::Open("SymvarMapName", 512)->WriteText(name);
    platform::SharedBlock::Open("SymvarMapFilePath", 512)->WriteText(path);
  }

  testing_links::ScopedRuntimeFolder runtime_;
};

TEST_F(SymvarRoundTrip, OnlyAnExistingSymvarFileOpens) {
  TSymvarScenario s;
  const std::string trip = s.FilesFolder() + "Temp.Symvar";
  std::filesystem::copy_file(kTripSample, trip);
  std::filesystem::copy_file(kTripSample, s.FilesFolder() + "Temp.lib");
  std::filesystem::create_directory(s.FilesFolder() + "Dir.Symvar");
  for (const std::string& path : {s.FilesFolder() + "Missing.Symvar", s.FilesFolder() + "Dir.Symvar",
                                  s.FilesFolder() + "Temp.lib", s.FilesFolder(), std::string(600, 'a'),
                                  std::string()}) {
    Request(path, "NAND2");
    EXPECT_EQ(s.Form().LinkMessage(kWake, 0, 0), 0);
    EXPECT_EQ(s.Form().DocumentCount(), 0) << path;
  }
  // A request without a component is no request.
  Request(trip, "");
  s.Form().LinkMessage(kWake, 0, 0);
  EXPECT_EQ(s.Form().DocumentCount(), 0);
  // A block that holds no zero is read to 511 bytes.
  {
    Request(trip, "NAND2");
    std::optional<platform::SharedBlock> block = platform::SharedBlock::Open("SymvarMapName", 512);
    std::fill(block->Bytes().begin(), block->Bytes().end(), std::uint8_t{'b'});
    std::string path, name;
    EXPECT_TRUE(s.Form().ReadRoundTripRequest(path, name));
    EXPECT_EQ(name, std::string(511, 'b'));
    EXPECT_EQ(path, trip);
  }

  // The letter case of the extension does not matter.
  const std::string upper = s.FilesFolder() + "Upper.SYMVAR";
  std::filesystem::copy_file(kTripSample, upper);
  Request(upper, "RES");
  s.Form().LinkMessage(kWake, 0, 0);
  ASSERT_EQ(s.Form().DocumentCount(), 1);
  EXPECT_EQ(s.Library()->GetRoundTrip(), 1);
  EXPECT_EQ(s.Library()->GetRoundTripSaved(), 0);
  EXPECT_EQ(s.Tabs()[0], "Upper");
}

// A request for a library already open brings its window to the front without a
// second window; the saved mark is kept.
TEST_F(SymvarRoundTrip, ARequestForAnOpenLibraryBringsItsWindowForward) {
  TSymvarScenario s;
  const std::string trip = s.FilesFolder() + "Temp.Symvar";
  std::filesystem::copy_file(kTripSample, trip);
  Request(trip, "NAND2");
  s.Form().LinkMessage(kWake, 0, 0);
  ASSERT_EQ(s.Form().DocumentCount(), 1);
  TImgSymvarFrame* first = s.Frame();
  s.Library()->SetRoundTripSaved(1);
  ASSERT_TRUE(s.Trigger("File", "New"));
  EXPECT_EQ(s.Form().ActiveDocumentIndex(), 1);
  Request(trip, "RES");
  s.Form().LinkMessage(kWake, 0, 0);
  EXPECT_EQ(s.Form().DocumentCount(), 2);
  EXPECT_EQ(s.Form().ActiveDocumentIndex(), 0);
  EXPECT_EQ(s.Frame(), first);
  EXPECT_EQ(s.Library()->GetRoundTrip(), 1);
  EXPECT_EQ(s.Library()->GetRoundTripSaved(), 1);
}

// The command line: "path?component,part", a path alone, and paths that open nothing.
TEST_F(SymvarRoundTrip, CommandLine) {
  const struct {
    const char* what;
    std::string argument;  // after the files folder
    int documents;
  } cases[] = {
      {"path alone", "A.Symvar", 1},
      {"component and part", "A.Symvar?U74,2", 1},
      {"component without part", "A.Symvar?RES", 1},
      {"missing file", "None.Symvar?U74,2", 0},
      {"other extension", "A.txt", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The scenario's program folder is made before the window; the argument names
    // a file in a folder of the test's own.
    const std::filesystem::path folder = std::filesystem::path(runtime_.Path()) / "args";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(kTripSample, folder / "A.Symvar", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(kTripSample, folder / "A.txt", std::filesystem::copy_options::overwrite_existing);
    TSymvarScenarioOptions options;
    options.Arguments = {folder.string() + "/" + c.argument};
    TSymvarScenario s({}, options);
    EXPECT_EQ(s.Form().DocumentCount(), c.documents);
    if (c.documents == 1) {
      EXPECT_EQ(s.Library()->GetFileName(), "A.Symvar");
      EXPECT_EQ(s.Library()->GetPath(), folder.string() + "/");
      EXPECT_EQ(s.Library()->GetRoundTrip(), 0);
    }
  }
}

}  // namespace
}  // namespace symvar::testing
