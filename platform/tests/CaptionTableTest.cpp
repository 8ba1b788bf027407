/*
 * Follows captions from the bytes of a table to the dialog that shows them. The first tests hand
 * text straight to the parser and check ids, captions, the length cut and the file names built
 * from a language. The later ones write tables into a temporary program folder and let
 * ApplyCaptions find and read them, recording the captions set and the message boxes asked. A
 * damaged table gives no captions rather than some of them, and in the load tests only a missing
 * table brings up a box.
 */
#include "platform/CaptionTable.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordReader.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// A board table as a translator writes it: a byte-order mark, comments, a blank
// line, a CRLF line, captions with blanks at both ends, Chinese text, one byte that
// is not UTF-8 (0xFF) and a tab inside a caption.
constexpr std::string_view kBoardTable =
    "\xEF\xBB\xBF# board captions\n"
    "501\tOK\n"
    "502\tCancel\r\n"
    "\n"
    "973\t  Locked\n"
    "1382\t\xE5\xAD\x97\xE4\xBD\x93\n"  // 字体
    "1383\tFont\xFF name\n"
    "1384\tSize\tpt\n"
    "65535\tlast";

TEST(CaptionTableTest, ReadsAHandWrittenTable) {
  CaptionTable table;
  ASSERT_TRUE(table.Parse(kBoardTable));
  // The comment and the blank line are no entries, while the last line counts although no newline
  // ends it.
  EXPECT_EQ(table.Count(), 7u);
  struct Row {
    std::uint32_t id;
    const char* caption;  // nullptr: no entry
  };
  // Only the first tab separates, so 1384 keeps the one inside its caption. The byte 0xFF comes
  // back as U+FFFD (EF BF BD), and 502 loses its carriage return. The last id, 66037, would find
  // 501 if it were cut to 16 bits.
  const Row rows[] = {{501, "OK"},
                      {502, "Cancel"},
                      {973, "  Locked"},
                      {1382, "\xE5\xAD\x97\xE4\xBD\x93"},
                      {1383, "Font\xEF\xBF\xBD name"},
                      {1384, "Size\tpt"},
                      {65535, "last"},
                      {0, nullptr},
                      {503, nullptr},
                      {65536 + 501, nullptr}};
  for (const Row& row : rows) {
    const std::string* caption = table.Find(row.id);
    if (row.caption == nullptr) {
      EXPECT_EQ(caption, nullptr) << row.id;
    } else {
      ASSERT_NE(caption, nullptr) << row.id;
      EXPECT_EQ(*caption, row.caption) << row.id;
    }
  }
}

TEST(CaptionTableTest, ADamagedTableReadsNothing) {
  // Each table begins with a good line, so finding 501 afterwards would mean that entries read
  // before the bad line were kept.
  const char* damaged[] = {
      "501\tOK\n502 Cancel\n",       // no tab
      "501\tOK\n-2\tMinus\n",         // sign
      "501\tOK\n65536\tBig\n",        // past 16 bits
      "501\tOK\n 502\tBlank\n",       // blank before the id
      "501\tOK\n\tNo id\n",           // empty id
      "501\tOK\n1e3\tExponent\n",     // not decimal digits
      "501\tOK\n502\tA\n501\tAgain",  // an id twice
  };
  for (const char* bytes : damaged) {
    CaptionTable table;
    // Fills the table first: the count of 0 below then shows that a failed parse also drops the
    // earlier contents.
    ASSERT_TRUE(table.Parse("7\tkept"));
    EXPECT_FALSE(table.Parse(bytes)) << bytes;
    EXPECT_EQ(table.Count(), 0u) << bytes;
    EXPECT_EQ(table.Find(501), nullptr) << bytes;
  }
  CaptionTable table;
  // One byte too long, and otherwise a single comment line, so only the size can make it fail. An
  // empty table is valid.
  EXPECT_FALSE(table.Parse(std::string(kCaptionTableMaxBytes + 1, '#')));
  EXPECT_TRUE(table.Parse(""));
  EXPECT_EQ(table.Count(), 0u);
}

TEST(CaptionTableTest, AnOverlongCaptionIsCutTo253CharactersNeverInsideOne) {
  // 300 two-byte characters (é), 300 ASCII letters, and 252 letters then a
  // three-byte character then more: each keeps its first 253 characters.
  std::string accents, letters, mixed;
  for (int i = 0; i < 300; ++i) accents += "\xC3\xA9";
  letters.assign(300, 'a');
  // The three-byte character is the 253rd: 252 + 1 characters take 255 bytes, so the cut counts
  // characters, not bytes, and drops only "cc".
  mixed = std::string(252, 'b') + "\xE5\xAD\x97" + "cc";
  CaptionTable table;
  ASSERT_TRUE(table.Parse("1\t" + accents + "\n2\t" + letters + "\n3\t" + mixed + "\n4\t" +
                          std::string(253, 'd') + "\n"));
  // Two bytes for each character, so 506 bytes remain of 600.
  EXPECT_EQ(*table.Find(1), accents.substr(0, 2 * 253));
  EXPECT_EQ(*table.Find(2), std::string(253, 'a'));
  EXPECT_EQ(*table.Find(3), std::string(252, 'b') + "\xE5\xAD\x97");
  EXPECT_EQ(*table.Find(4), std::string(253, 'd'));
}

TEST(CaptionTableTest, TheBoardProgramsEnglishTableReadsWhole) {
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(SUITE_BOARD_CAPTION_TABLE, bytes));
  CaptionTable table;
  ASSERT_TRUE(table.Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  // A lower bound, so the table can gain entries without breaking the test.
  EXPECT_GT(table.Count(), 500u);
  EXPECT_EQ(*table.Find(501), "OK");
  EXPECT_EQ(*table.Find(502), "Cancel");
  EXPECT_EQ(*table.Find(1911), "Gerber Setup");
}

TEST(CaptionTableTest, OnlyPlainLanguageNamesFormATableName) {
  EXPECT_EQ(CaptionTableName(CaptionFamily::Board, "English"), "Tessaravonk_English.cap");
  EXPECT_EQ(CaptionTableName(CaptionFamily::Schematic, "SimpleChinese"), "Orvellianth_SimpleChinese.cap");
  EXPECT_EQ(CaptionTableName(CaptionFamily::Board, "TraditionalChinese"), "Tessaravonk_TraditionalChinese.cap");
  // Separators, dots, blanks, a line break and non-ASCII letters each make the name empty, so a
  // language name cannot lead out of the languages folder.
  for (const char* bad : {"", "../English", "..", "a/b", "a\\b", "English.dll", "Eng lish", "English\n",
                          "/etc/passwd", "\xE4\xB8\xAD"})
    EXPECT_EQ(CaptionTableName(CaptionFamily::Board, bad), "") << bad;
  // Plain letters throughout: 65 of them fail by length alone.
  EXPECT_FALSE(IsPlainLanguageName(std::string(65, 'a')));
}

// A program folder with System/languages/ holding a board table (spelt in other
// letter case on disk), a damaged schematic table and a folder named like a table.
class CaptionLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "captions-XXXXXX").string();
    // mkdtemp writes the folder's final name over the X's, so it needs a string it may change, and
    // root_ is taken from it afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "System" / "languages" / "Tessaravonk_Folder.cap");
    std::ofstream(root_ / "System" / "languages" / "tessaravonk_english.CAP", std::ios::binary)
        << "501\tOK\n502\tCancel\n900\tLayers\n";
    std::ofstream(root_ / "System" / "languages" / "Orvellianth_English.cap", std::ios::binary) << "501 OK\n";
    // Text beside the folder that a name leaving it would reach.
    std::ofstream(root_ / "System" / "Tessaravonk_Escape.cap", std::ios::binary) << "501\tEscaped\n";
    SetProgramFolder(root_.string());
  }
  // The program folder is set for the whole process and must not outlive the test. The error_code
  // form of remove_all reports a failed cleanup without throwing.
  void TearDown() override {
    SetProgramFolder("");
    std::error_code error;
    fs::remove_all(root_, error);
  }

  // Runs ApplyCaptions for ids 900, 501, 502, 777 over the built-in captions.
  CaptionLoad Apply(CaptionFamily family, const std::string& language) {
    // Set anew on each call, so a result shows this load alone. Ids and captions pair by index:
    // 900 belongs to "Layer Stack", 777 to "Built in".
    captions_ = {"Layer Stack", "&OK", "&Cancel", "Built in"};
    const std::uint32_t ids[] = {900, 501, 502, 777};
    ScopedMessageBoxHandler scope(&boxes_);
    return ApplyCaptions(family, language, ids,
                         [&](std::size_t index, const std::string& caption) { captions_[index] = caption; });
  }

  fs::path root_;
  ScriptedMessageBox boxes_;
  std::vector<std::string> captions_;
};

TEST_F(CaptionLoadTest, AFoundTableSetsTheCaptionsItHolds) {
  EXPECT_EQ(Apply(CaptionFamily::Board, "English"), CaptionLoad::Loaded);
  // Id 900 at index 0 turns "Layer Stack" into "Layers"; 777 is not in the table, so its caption
  // stays.
  EXPECT_EQ(captions_, (std::vector<std::string>{"Layers", "OK", "Cancel", "Built in"}));
  EXPECT_TRUE(boxes_.Asked().empty());
  CaptionTable table;
  std::string path;
  EXPECT_EQ(LoadCaptionTable(CaptionFamily::Board, "English", table, &path), CaptionLoad::Loaded);
  // The path is reported as spelt on disk, although the name built for the language differs in
  // letter case.
  EXPECT_EQ(path, (root_ / "System" / "languages" / "tessaravonk_english.CAP").string());
}

TEST_F(CaptionLoadTest, AMissingTableIsNamedAndTheBuiltInCaptionsStay) {
  EXPECT_EQ(Apply(CaptionFamily::Board, "SimpleChinese"), CaptionLoad::Missing);
  EXPECT_EQ(captions_, (std::vector<std::string>{"Layer Stack", "&OK", "&Cancel", "Built in"}));
  ASSERT_EQ(boxes_.Asked().size(), 1u);
  const MessageRequest& box = boxes_.Asked()[0];
  // With no file to take a spelling from, the box shows the name as CaptionTableName builds it.
  EXPECT_EQ(box.Text, (root_ / "System" / "languages" / "Tessaravonk_SimpleChinese.cap").string() +
                          " Not Find! The Dialog will use the default language");
  EXPECT_EQ(box.Buttons, MsgButtons::OK);
  EXPECT_EQ(box.Icon, MsgIcon::Error);
}

TEST_F(CaptionLoadTest, DamagedTablesAndBadNamesReadNothingAndSayNothing) {
  struct Case {
    CaptionFamily family;
    const char* language;
    CaptionLoad result;
  };
  // Unreadable: something lies under the table's name but cannot be read as one. BadName: the
  // language name itself is refused.
  const Case cases[] = {
      {CaptionFamily::Schematic, "English", CaptionLoad::Unreadable},  // damaged
      {CaptionFamily::Board, "Folder", CaptionLoad::Unreadable},       // a folder
      {CaptionFamily::Board, "../Tessaravonk_Escape", CaptionLoad::BadName},
      {CaptionFamily::Board, "..\\Escape", CaptionLoad::BadName},
      {CaptionFamily::Board, "/English", CaptionLoad::BadName},
      {CaptionFamily::Board, "", CaptionLoad::BadName},
  };
  for (const Case& c : cases) {
    // boxes_ gathers requests across calls, so it is emptied for the check of each case.
    boxes_.Clear();
    EXPECT_EQ(Apply(c.family, c.language), c.result) << c.language;
    EXPECT_EQ(captions_, (std::vector<std::string>{"Layer Stack", "&OK", "&Cancel", "Built in"})) << c.language;
    EXPECT_TRUE(boxes_.Asked().empty()) << c.language;
  }
  CaptionTable table;
  // Starts filled, to show that a refused name clears the path instead of leaving the old one.
  std::string path = "old";
  EXPECT_EQ(LoadCaptionTable(CaptionFamily::Board, "../x", table, &path), CaptionLoad::BadName);
  EXPECT_EQ(path, "");
}

}  // namespace
