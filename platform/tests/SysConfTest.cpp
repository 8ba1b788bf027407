/*
 * Checks how the settings document is loaded, read, saved and created with defaults, and how layer
 * colours and language names are looked up. Some tests go through real files in a temporary
 * folder, others hand bytes straight to LoadFromBytes and take them back from ToBytes. Several
 * load a document, save it and load the result again, because what a save writes must itself be
 * loadable and read the same. Texts are reached through pugixml nodes, which are handles into the
 * tree the document owns, so the document has to outlive them.
 */
#include "platform/SysConf.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;
using platform::SysConfDocument;
using platform::SysConfState;

// GoogleTest builds a new fixture object for each test, so each one gets its own folder and no
// test sees files left by another.
class SysConfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sysconf-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the buffer must be writable and pattern holds
    // the real folder name only after this call. The fatal assertion leaves SetUp before root_
    // could take a name that was not created.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  // Binary mode keeps the bytes exactly as given, and an existing file of the name is overwritten.
  // The stream is a temporary, so it is flushed and closed at the end of its statement, before the
  // caller gets the path to load.
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = root_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // A file that cannot be opened reads as an empty string, so callers compare with expected
  // content rather than rely on an error.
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

// Covers both directions of the conversion: the four code page bytes must become two characters in
// UTF-8 after loading, and the same four bytes again in the saved file.
TEST_F(SysConfTest, ReadsGb2312TextsAsUtf8AndWritesThemBackAsTheyWere) {
  const std::string path = Write("SysConf.xml", kGbFile);
  SysConfDocument doc;
  ASSERT_EQ(doc.Load(path), SysConfState::Loaded);
  EXPECT_TRUE(doc.Message().empty());
  const pugi::xml_node libpath = doc.FindElement("brevan").child("libref").child("libpath");
  EXPECT_EQ(platform::ElementText(libpath), "/lib/\u7535\u963B.Fotrel");

  ASSERT_TRUE(doc.Save(path));
  const std::string saved = Read(path);
  // rfind with position 0 can match only at the very start, so this is a prefix test: nothing may
  // stand before the declaration.
  EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"GB2312\"?>", 0), 0u) << saved;
  EXPECT_NE(saved.find("/lib/\xB5\xE7\xD7\xE8.Fotrel"), std::string::npos);
  EXPECT_EQ(saved.find("<?xml", 1), std::string::npos) << "one declaration only";
}

// A failed load must still leave a usable document. The cut off case holds a brevan but no toldan,
// so finding toldan afterwards shows that the defaults replaced the partly read tree instead of
// being mixed with it.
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
    // The missing case points at a name that is never written in this folder; the others reuse
    // bad.xml, each replacing the bytes of the case before.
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

// Bytes that stand for no character load as U+FFFD, which a save writes as '?';
// in a name that would make the saved file one that no longer loads.
TEST_F(SysConfTest, NamesWithBytesThatStandForNoCharacterSaveToAFileThatLoads) {
  // Each such byte becomes one underscore in a name, so two of them in the attribute give a__b. In
  // the second case the space after the lead byte is no trail byte and still separates the name
  // from the slash. The b is spelt \x62 because a plain b would be read as another hex digit of
  // the escape before it.
  struct Case {
    const char* name;
    std::string bytes;
    const char* element;    // the root's child as loaded
    const char* attribute;  // its first attribute's name, or nullptr
  } cases[] = {
      {"byte that starts no character", "<halvorn><brevan\xFF /></halvorn>", "brevan_", nullptr},
      {"lead byte without its trail", "<halvorn><brevan\xEB /></halvorn>", "brevan_", nullptr},
      {"attribute name", "<halvorn><toldan a\xFF\xFF\x62=\"1\" /></halvorn>", "toldan", "a__b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SysConfDocument doc;
    ASSERT_EQ(doc.LoadFromBytes(c.bytes, "SysConf.xml"), SysConfState::Loaded);
    const pugi::xml_node element = doc.FindElement(c.element);
    ASSERT_TRUE(element);
    if (c.attribute != nullptr) {
      EXPECT_STREQ(element.first_attribute().name(), c.attribute);
    }
    const std::string saved = doc.ToBytes();
    SysConfDocument again;
    ASSERT_EQ(again.LoadFromBytes(saved, "SysConf.xml"), SysConfState::Loaded) << saved;
    EXPECT_TRUE(again.FindElement(c.element));
    // Saving the reloaded document must give identical bytes, so the replacement of names settles
    // after one pass and repeated saves do not keep changing the file.
    EXPECT_EQ(again.ToBytes(), saved);
  }
}

// A text reads as it will read after a save: comments and instructions are not
// read, and a save joins the texts they split and drops a text of white space alone.
TEST_F(SysConfTest, TextsReadAsTheyReadAfterASave) {
  // The expected text is checked twice, before and after a save, so a value cannot change merely
  // because the program saved its settings. Spaces around other characters stay, as in " a ",
  // while a text of nothing but white space reads as empty.
  struct Case {
    const char* name;
    std::string bytes;
    const char* text;  // of halvorn/brevan/libpath
  } cases[] = {
      {"split by a comment", "<halvorn><brevan><libpath>/lib/<!-- old -->a.Fotrel</libpath></brevan></halvorn>",
       "/lib/a.Fotrel"},
      {"split by an instruction", "<halvorn><brevan><libpath>a<?pi x?>b<!--c-->c</libpath></brevan></halvorn>",
       "abc"},
      {"white space by reference", "<halvorn><brevan><libpath>&#32;&#10;</libpath></brevan></halvorn>", ""},
      {"white space around a text", "<halvorn><brevan><libpath> a </libpath></brevan></halvorn>", " a "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SysConfDocument doc;
    ASSERT_EQ(doc.LoadFromBytes(c.bytes, "SysConf.xml"), SysConfState::Loaded);
    EXPECT_EQ(platform::ElementText(doc.FindElement("brevan").child("libpath")), c.text);
    SysConfDocument again;
    ASSERT_EQ(again.LoadFromBytes(doc.ToBytes(), "SysConf.xml"), SysConfState::Loaded);
    EXPECT_EQ(platform::ElementText(again.FindElement("brevan").child("libpath")), c.text);
  }
}

// The bytes are read and saved as code page 936 whatever the file declares, so the
// saved file carries the suite's declaration, once and first.
TEST_F(SysConfTest, ASavedFileCarriesTheSuitesOwnDeclaration) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"none", "<halvorn><brevan /></halvorn>"},
      {"another encoding", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><halvorn />"},
      // The byte that stands for no character is saved as '?', which with the '>'
      // after it would end the declaration early.
      {"value with a byte that is no character", "<?xml version=\"1.0\" encoding=\"G\x93>\"?><halvorn />"},
      {"after text", "text<?xml version=\"1.0\"?><halvorn />"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SysConfDocument doc;
    ASSERT_EQ(doc.LoadFromBytes(c.bytes, "SysConf.xml"), SysConfState::Loaded);
    const std::string saved = doc.ToBytes();
    // The prefix includes the closing ?> right after the encoding, so a leftover standalone
    // attribute would fail here, and so would the text that stood before the declaration in the
    // last case.
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"GB2312\"?>", 0), 0u) << saved;
    // The search starts at 1 to pass over the declaration at position 0; any hit is a second one.
    EXPECT_EQ(saved.find("<?xml", 1), std::string::npos) << saved;
    SysConfDocument again;
    ASSERT_EQ(again.LoadFromBytes(saved, "SysConf.xml"), SysConfState::Loaded) << saved;
    EXPECT_STREQ(again.Root().name(), "halvorn");
  }
}

// The document is never loaded from the old file and gets a child the file lacks, so a save that
// touched the file would show up in the final comparison of bytes.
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

// The element at a path of child names under the document element.
pugi::xml_node At(const SysConfDocument& doc, std::initializer_list<const char*> names) {
  pugi::xml_node node = doc.Root();
  // In pugixml, asking a null node for a child gives another null node, so a missing step makes
  // the whole path come out null instead of crashing.
  for (const char* name : names) node = node.child(name);
  return node;
}

// Names come in document order with a space after each, the last included, which is why the
// expected strings end in a space. Comparing the whole string checks order, completeness and the
// absence of extra children at once.
std::string ChildNames(pugi::xml_node node) {
  std::string names;
  for (pugi::xml_node child : node.children()) names += std::string(child.name()) + " ";
  return names;
}

TEST_F(SysConfTest, DefaultFileHoldsTheDefaultsOfAllFourPrograms) {
  // A "templates" folder spelt in lower case is the program's Templates folder.
  fs::create_directories(root_ / "templates");
  // The expected library and template paths are built by appending to this string, so it has to
  // end in a slash.
  const std::string folder = root_.string() + "/";
  ASSERT_TRUE(platform::WriteDefaultSysConf(folder));
  SysConfDocument doc;
  ASSERT_EQ(doc.Load(folder + "Library/SysConf.xml"), SysConfState::Loaded);
  EXPECT_STREQ(doc.Root().name(), "halvorn");
  EXPECT_EQ(ChildNames(doc.Root()), "toldan symvar brevan fotrel ");
  EXPECT_EQ(ChildNames(At(doc, {"toldan"})),
            "language fullscreen library navigator project message AssicReport libref SheetSize TemplateFileName ");
  EXPECT_EQ(ChildNames(At(doc, {"symvar"})), "language fullscreen libref ");
  EXPECT_EQ(ChildNames(At(doc, {"brevan"})), "Language defaultColorEnable libref pcbinidata SystemColor LayerStack ");
  EXPECT_EQ(ChildNames(At(doc, {"fotrel"})), "Language defaultColorEnable libref pcbinidata SystemColor LayerStack ");
  EXPECT_EQ(ChildNames(At(doc, {"brevan", "pcbinidata"})),
            "CreateImportReport displayPadsNet displayViasNet displayPadsNumber DragScreen mousecusorType ");
  EXPECT_EQ(ChildNames(At(doc, {"fotrel", "pcbinidata"})), "DragScreen ");

  const std::string symvarLibrary = folder + "Library/Miscellaneous Devices.Symvar";
  const std::string fotrelLibrary = folder + "Library/Miscellaneous Devices.Fotrel";
  // Names and values are compared with exact letter case, and the programs differ in it: language
  // holds english for toldan, but Language holds English for brevan, and fullscreen is False in
  // one and false in the other.
  const struct {
    std::initializer_list<const char*> path;
    std::string text;
  } cases[] = {
      {{"toldan", "language"}, "english"},
      {{"symvar", "language"}, "english"},
      {{"brevan", "Language"}, "English"},
      {{"fotrel", "Language"}, "English"},
      {{"toldan", "fullscreen"}, "False"},
      {{"symvar", "fullscreen"}, "false"},
      {{"toldan", "AssicReport"}, "True"},
      {{"toldan", "SheetSize"}, "A4"},
      {{"toldan", "TemplateFileName"}, folder + "templates/A4.Toldot"},
      {{"toldan", "libref", "libpath"}, symvarLibrary},
      {{"symvar", "libref", "libpath"}, symvarLibrary},
      {{"brevan", "libref", "libpath"}, fotrelLibrary},
      {{"fotrel", "libref", "libpath"}, fotrelLibrary},
      {{"brevan", "pcbinidata", "displayPadsNet"}, "True"},
      {{"brevan", "pcbinidata", "mousecusorType"}, "1"},
      {{"brevan", "SystemColor", "VisbleGrid1Color"}, "-16777212"},
      {{"fotrel", "SystemColor", "PadHoleColor"}, "15461320"},
      {{"fotrel", "SystemColor", "CopperColorEnable"}, "false"},
      {{"brevan", "LayerStack", "Layer3", "Color"}, "-16777212"},
      {{"brevan", "LayerStack", "Layer71", "Color"}, "2752767"},
      {{"fotrel", "LayerStack", "Layer48", "Color"}, "65535"},
  };
  for (const auto& c : cases) {
    std::string where;
    for (const char* name : c.path) where += std::string(name) + "/";
    EXPECT_EQ(platform::ElementText(At(doc, c.path)), c.text) << where;
  }
  // SigflyColor is 11 letters and the space makes 12, so only the first colour child is pinned
  // here.
  EXPECT_EQ(ChildNames(At(doc, {"brevan", "SystemColor"})).substr(0, 12), "SigflyColor ");
  for (const char* program : {"brevan", "fotrel"}) {
    // The counter is both the expected number in the layer's name and the argument for its colour,
    // so a gap or swap fails at once. The check after the loop requires Layer0 to Layer72, and
    // catches an empty stack, for which the loop body would not run.
    std::uint32_t n = 0;
    for (pugi::xml_node layer : At(doc, {program, "LayerStack"}).children()) {
      EXPECT_EQ(std::string(layer.name()), "Layer" + std::to_string(n)) << program;
      EXPECT_EQ(platform::ElementText(layer.child("Color")), std::to_string(platform::DefaultLayerColor(n)));
      ++n;
    }
    EXPECT_EQ(n, 73u) << program;
  }
}

// Number 72 is the last before the fallback: 73 and the largest 32-bit value both give white,
// 16777215.
TEST(DefaultLayerColorTest, TableAndWhiteBeyondIt) {
  const std::pair<std::uint32_t, std::int32_t> cases[] = {
      {0, 255},          {3, -16777212},  {27, -16777197}, {28, -16777197}, {48, 65535},
      {64, 128},         {71, 2752767},   {72, 16711935},  {73, 16777215},  {0xFFFFFFFFu, 16777215},
  };
  for (const auto& [n, colour] : cases) EXPECT_EQ(platform::DefaultLayerColor(n), colour) << n;
}

// Letter case does not matter but the whole name must match, so "English " with its trailing space
// is unknown. In the other direction a number without a language, such as 7, falls back to
// English.
TEST(LanguageNameTest, NamesAndNumbers) {
  const struct {
    const char* name;
    bool known;
    std::uint8_t number;
  } cases[] = {
      {"English", true, 0},      {"simplechinese", true, 1}, {"TRADITIONALCHINESE", true, 2},
      {"Chinese", false, 9},     {"", false, 9},             {"English ", false, 9},
  };
  for (const auto& c : cases) {
    // 9 is no expected language number, so finding it unchanged proves that a failed lookup leaves
    // the caller's variable alone.
    std::uint8_t number = 9;
    EXPECT_EQ(platform::FindLanguage(c.name, number), c.known) << c.name;
    EXPECT_EQ(number, c.number) << c.name;
  }
  EXPECT_STREQ(platform::LanguageName(2), "TraditionalChinese");
  EXPECT_STREQ(platform::LanguageName(7), "English");
}

}  // namespace
