// INI files as the installer and the report mail read them: names without
// regard to case, raw values, a missing value reading as empty, one value read or
// written at a time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/IniFile.h"

namespace {

namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "inifile-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string Read(const std::string& name) const {
    std::ifstream in(root_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path root_;
};

TEST_F(IniFileTest, ReadsNamesWithoutRegardToCaseAndValuesRaw) {
  std::ofstream(root_ / "SetUp.Ini", std::ios::binary)
      << "[File]\r\nnum1=Common.zip\r\nNUM7=  Sym var.zip ; not a "
         "comment\r\nNum8=\r\nNum9=a=b\r\n[file]\r\nnum15=Last.zip\r\n";
  struct Case {
    const char* Section;
    const char* Key;
    const char* Value;
  };
  const Case cases[] = {
      {"File", "Num1", "Common.zip"}, {"FILE", "num7", "  Sym var.zip ; not a comment"},  // the value as it stands
      {"File", "Num8", ""},                                                               // empty
      {"File", "Num9", "a=b"},        {"File", "Num15", "Last.zip"},  // a section named twice is one
      {"File", "Num10", ""},                                          // missing key
      {"Other", "num1", ""},                                          // missing section
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::ReadIniValue(c.Section, c.Key, root_.string(), "SetUp.Ini"), c.Value) << c.Key;
  EXPECT_EQ(platform::ReadIniValue("File", "num1", root_.string() + "/", "SetUp.Ini"), "Common.zip");
  EXPECT_EQ(platform::ReadIniValue("File", "num1", root_.string(), "Missing.Ini"), "");
}

TEST_F(IniFileTest, WritesOneValueAtATimeKeepingTheRest) {
  const std::string folder = root_.string() + "/";
  ASSERT_TRUE(platform::WriteIniValue("Count", "Count", "1", "UnInstall.Ini", folder));
  ASSERT_TRUE(platform::WriteIniValue("File", "1", "/home/u/Halvorn/Toldan", "UnInstall.Ini", folder));
  ASSERT_TRUE(platform::WriteIniValue("count", "COUNT", "2", "UnInstall.Ini", folder));
  ASSERT_TRUE(platform::WriteIniValue("File", "2", "two\r\nlines", "UnInstall.Ini", folder));
  EXPECT_EQ(Read("UnInstall.Ini"), "[Count]\r\nCount=2\r\n\r\n[File]\r\n1=/home/u/Halvorn/Toldan\r\n2=two\r\n\r\n");

  // A folder that cannot be written: false with the reason.
  std::string error;
  EXPECT_FALSE(platform::WriteIniValue("Count", "Count", "3", "UnInstall.Ini", folder + "missing", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
