#include "platform/SysConf.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::SysConfDocument;
using platform::SysConfState;

class SysConfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sysconf-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = root_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  fs::path root_;
};

// "电阻" (resistor) in code page 936 is the bytes B5 E7 D7 E8.
const std::string kGbFile =
    "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n"
    "<halvorn><brevan><libref><libpath>/lib/\xB5\xE7\xD7\xE8.Fotrel</libpath></libref></brevan></halvorn>";

TEST_F(SysConfTest, ReadsGb2312TextsAsUtf8AndWritesThemBackAsTheyWere) {
  const std::string path = Write("SysConf.xml", kGbFile);
  SysConfDocument doc;
  ASSERT_EQ(doc.Load(path), SysConfState::Loaded);
  EXPECT_TRUE(doc.Message().empty());
  const pugi::xml_node libpath = doc.FindElement("brevan").child("libref").child("libpath");
  EXPECT_EQ(platform::ElementText(libpath), "/lib/\u7535\u963B.Fotrel");

  ASSERT_TRUE(doc.Save(path));
  const std::string saved = Read(path);
  EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"GB2312\"?>", 0), 0u) << saved;
  EXPECT_NE(saved.find("/lib/\xB5\xE7\xD7\xE8.Fotrel"), std::string::npos);
  EXPECT_EQ(saved.find("<?xml", 1), std::string::npos) << "one declaration only";
}

TEST_F(SysConfTest, MissingAndDamagedFilesGiveTheDefaultsAndSayWhy) {
  struct Case {
    const char* name;
    const char* bytes;  // nullptr: no file
    SysConfState state;
  } cases[] = {
      {"missing", nullptr, SysConfState::Missing},
      {"cut off", "<?xml version=\"1.0\"?><halvorn><brevan>", SysConfState::Damaged},
      {"no element", "<?xml version=\"1.0\"?>", SysConfState::Damaged},
      {"garbage", "\xFF\xFE\x00\x01 not xml", SysConfState::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.bytes ? Write("bad.xml", std::string(c.bytes, std::char_traits<char>::length(c.bytes)))
                                     : (root_ / "none.xml").string();
    SysConfDocument doc;
    EXPECT_EQ(doc.Load(path), c.state);
    EXPECT_NE(doc.Message().find(path), std::string::npos) << doc.Message();
    EXPECT_STREQ(doc.Root().name(), "halvorn");
    EXPECT_TRUE(doc.FindElement("brevan"));
    EXPECT_TRUE(doc.FindElement("toldan"));
  }
}

TEST_F(SysConfTest, AFailedSaveLeavesTheOldFile) {
  const std::string path = Write("SysConf.xml", kGbFile);
  SysConfDocument doc;
  doc.Element("brevan").append_child("x");
  std::string error;
  // A path through a regular file cannot be written.
  EXPECT_FALSE(doc.Save(path + "/inner.xml", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Read(path), kGbFile);
}

TEST_F(SysConfTest, DefaultFileHoldsTheProgramElementsAndTheDefaultLibrary) {
  const std::string folder = root_.string() + "/";
  ASSERT_TRUE(platform::WriteDefaultSysConf(folder));
  SysConfDocument doc;
  ASSERT_EQ(doc.Load(folder + "Library/SysConf.xml"), SysConfState::Loaded);
  std::string order;
  for (pugi::xml_node child : doc.Root().children()) order += std::string(child.name()) + " ";
  EXPECT_EQ(order, "toldan symvar brevan fotrel ");
  EXPECT_EQ(platform::ElementText(doc.FindElement("brevan").child("libref").child("libpath")),
            folder + "Library/Miscellaneous Devices.Fotrel");
}

}  // namespace
