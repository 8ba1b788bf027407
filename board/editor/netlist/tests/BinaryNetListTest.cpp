/*
 * Checks the binary netlist format in both directions: records to text, text to records, and whole
 * files written and read. Expected files are spelt out byte by byte, so a change of a tag, a
 * length or a separator shows up at once. A record in these bytes is an opening tag, a four-byte
 * payload length, a four-byte text length, the text and a closing tag, with the low byte of each
 * length first. The payload length counts the text length field too, so it is the text's length
 * plus 4. The limits at the buffer's edge are tested from both the reading and the writing side.
 */
#include "board/editor/netlist/BinaryNetList.h"

#include <gtest/gtest.h>

#include "board/editor/netlist/tests/NetListFixtures.h"
#include "platform/RecordWriter.h"

namespace board {
namespace {

using namespace std::string_literals;
using testing::BytesOf;
using testing::kSmallBoardBinary;

TEST(BinaryNetList, WritesTheSmallBoardAndAnEmptyBoardByteForByte) {
  testing::TScratchFolder folder;
  const auto path = folder.Path / "small.net";
  std::string message;
  ASSERT_TRUE(SaveBinaryNetList(path, testing::SmallBoardComponents(), testing::SmallBoardNets(), &message)) << message;
  EXPECT_EQ(testing::FileText(path), kSmallBoardBinary);

  // Over the old file: the empty board's 31 bytes, header and four section tags.
  ASSERT_TRUE(SaveBinaryNetList(path, {}, {}, &message)) << message;
  // The new file is shorter than the one it replaces, so equality also shows that no old bytes
  // remain behind it.
  EXPECT_EQ(testing::FileText(path), "*Tarnevo Netlist File 1.0#\n\xDE\xDF\xE2\xE3");
}

// A slash ends the name, "$" ends the comment, "@" separates footprints or pins, and "#" closes
// the text. A net without pins ends at its slash, with no "#", and the reader has to take that
// form as well.
TEST(BinaryNetList, RecordTextsAsTheBoardEditorWritesThem) {
  EXPECT_EQ(SelfComponentText({"R1", "10K", {"AXIAL0.4"}}), "*R1/10K$AXIAL0.4#");
  EXPECT_EQ(SelfComponentText({"U1", "", {"SO8", "DIP8"}}), "*U1/$SO8@DIP8#");
  EXPECT_EQ(SelfNetText({"GND", {{"R1", "2"}, {"C3", "1"}}}), "*GND/R1.2@C3.1#");
  EXPECT_EQ(SelfNetText({"NC", {}}), "*NC/");
}

TEST(BinaryNetList, ReadsTheSmallBoard) {
  TNetListContents contents;
  std::string detail;
  ASSERT_TRUE(ReadSelfNetList(BytesOf(kSmallBoardBinary), "small.net", contents, &detail)) << detail;
  EXPECT_EQ(contents.Components, testing::SmallBoardComponents());
  // The reader keeps a pin as one joined text, "R1.2", while the writer takes designator and pin
  // apart; SplitPinText makes the step between the two.
  const std::vector<TNetListReadNet> nets{{"VCC", {"R1.1"}}, {"GND", {"R1.2", "C3.1"}}};
  EXPECT_EQ(contents.Nets, nets);
  // There is one number for each net: how many components had been read when that net came. Here
  // both nets follow both components.
  EXPECT_EQ(contents.ComponentsBeforeNet, (std::vector<std::size_t>{2, 2})) << "every component comes first";
}

// A footprint name counts only once "@" or "#" ends it, which is why "*R7/1k$R0603" yields none.
// Without a slash nothing is taken as the designator, and the text before "$" becomes the comment.
TEST(BinaryNetList, ComponentTextGrammar) {
  // 300 characters are well over the 255 that are kept, so the cut is visible in the expected row.
  const std::string longName(300, 'x');
  const struct {
    const char* name;
    std::string text;
    TNetListComponent expected;
  } rows[] = {
      {"only the first slash ends the designator", "*U1/OPAMP/DUAL$SO8#", {"U1", "OPAMP/DUAL", {"SO8"}}},
      {"several footprint names", "*U2/LM358$SO8@DIP8@TSSOP8#", {"U2", "LM358", {"SO8", "DIP8", "TSSOP8"}}},
      {"stars are dropped anywhere", "**R*5/1*k$**R0805#", {"R5", "1k", {"R0805"}}},
      {"what follows the hash is ignored", "*R6/1k$R0603#@junk#", {"R6", "1k", {"R0603"}}},
      {"an unterminated footprint is dropped", "*R7/1k$R0603", {"R7", "1k", {}}},
      {"no slash: the designator stays empty", "*1k$R0603#", {"", "1k", {"R0603"}}},
      {"texts are cut to 255", "*" + longName + "/c$f#", {std::string(255, 'x'), "c", {"f"}}},
  };
  for (const auto& row : rows) EXPECT_EQ(SplitSelfComponentText(row.text), row.expected) << row.name;
}

// The schematic editor writes every footprint name of a component joined by "@" and
// the chosen name directly behind the last one; the chosen name is read first.
TEST(BinaryNetList, TheSchematicEditorsFootprintListAndChoice) {
  // The last piece decides. In "DIP8@SO8DIP8" it is SO8DIP8, the listed name SO8 followed by the
  // choice DIP8, so DIP8 moves to the front. In "SO8@DIP8@TSSOP8" the last piece neither ends in a
  // listed name nor is one name twice, so the order stays as written.
  const struct {
    const char* name;
    const char* text;
    std::vector<std::string> footprints;
  } rows[] = {
      {"two names, the second chosen", "*U1/LM358$DIP8@SO8SO8#", {"SO8", "DIP8"}},
      {"two names, the first chosen", "*U1/LM358$DIP8@SO8DIP8#", {"DIP8", "SO8"}},
      {"one name, chosen", "*R1/10k$AXIAL0.4AXIAL0.4#", {"AXIAL0.4"}},
      {"three names, none chosen", "*U2/x$SO8@DIP8@TSSOP8#", {"SO8", "DIP8", "TSSOP8"}},
      {"no name", "*R2/10k$#", {""}},
      {"one name as the board editor writes it", "*R3/10K$AXIAL0.4#", {"AXIAL0.4"}},
  };
  for (const auto& row : rows) EXPECT_EQ(SplitSelfComponentText(row.text).Footprints, row.footprints) << row.name;

  // A board footprint named 1010 reads as 10 chosen from the list 10, unless only
  // 1010 can be had (the writer puts such a name down twice, below).
  EXPECT_EQ(SplitSelfComponentText("*D1/LED$1010#").Footprints, std::vector<std::string>{"10"});
  // The callback tells which names can be had and so settles the double meaning: with only 1010
  // known the text stays whole, with only 10 known it is split.
  const TKnownFootprint only1010 = [](std::string_view name) { return name == "1010"; };
  EXPECT_EQ(SplitSelfComponentText("*D1/LED$1010#", only1010).Footprints, std::vector<std::string>{"1010"});
  const TKnownFootprint only10 = [](std::string_view name) { return name == "10"; };
  EXPECT_EQ(SplitSelfComponentText("*D1/LED$1010#", only10).Footprints, std::vector<std::string>{"10"});
}

// What the writer puts down reads back as it was, without a library to ask: one
// name however it is spelt, and lists that look like the schematic editor's.
TEST(BinaryNetList, WrittenFootprintNamesReadBackAsWritten) {
  // Several of these lists would be misread if they were simply joined. "SO8@DIP8SO8" looks like
  // SO8 chosen from SO8 and DIP8, and "5050" looks like 50 chosen from the list 50.
  const std::vector<std::vector<std::string>> lists = {
      {"5050"}, {"1010"}, {"AXIAL0.4"}, {"ab"}, {"SO8", "DIP8"}, {"A", "BB"},
      {"SO8", "DIP8SO8"}, {"50", "5050"}, {"X", "X"}, {"", "X"}, {"DIP8", "SO8", "TSSOP8"}};
  for (const auto& footprints : lists) {
    const TNetListComponent written{"U1", "x", footprints};
    std::string text = SelfComponentText(written);
    // Each round writes what the round before has read, so a name that is halved or doubled a
    // little more with each save is caught too.
    for (int round = 0; round < 3; ++round) {
      const TNetListComponent read = SplitSelfComponentText(text);
      EXPECT_EQ(read, written) << text << " (round " << round << ")";
      text = SelfComponentText(read);
    }
  }
}

TEST(BinaryNetList, NetTextGrammarAndPins) {
  // In "*A/x.1@B/y.2#" the second slash makes B the net's name in place of A, yet the pin x.1 read
  // before it is kept.
  const struct {
    const char* name;
    const char* text;
    TNetListReadNet expected;
  } rows[] = {
      {"pins in order", "*GND/R1.2@C3.1#", {"GND", {"R1.2", "C3.1"}}},
      {"a net without pins", "*NC/", {"NC", {}}},
      {"a second slash renames", "*A/x.1@B/y.2#", {"B", {"x.1", "y.2"}}},
      {"what follows the hash is ignored", "*N/J1.A.3#X.1#", {"N", {"J1.A.3"}}},
  };
  for (const auto& row : rows) EXPECT_EQ(SplitSelfNetText(row.text), row.expected) << row.name;
  // The split is at the last dot, so a designator may hold dots itself. Without a dot the whole
  // text is the pin and the designator is empty.
  EXPECT_EQ(SplitPinText("J1.A.3", '.'), (TNetListPin{"J1.A", "3"}));
  EXPECT_EQ(SplitPinText("VCC", '.'), (TNetListPin{"", "VCC"}));
}

// A double-byte character whose trail byte is "@" (丂, 81 40) stays one character;
// a zero byte ends the kept text; a record with an empty text contributes nothing.
TEST(BinaryNetList, TextsAreDecodedBeforeTheyAreSplit) {
  // The first text has 10 bytes (0x0A): five up to "$", two for the character, then "#", a zero
  // byte and X; with the 4 bytes of the length field the payload is 14 (0x0E). The second record
  // has a payload of 4 and no text. The s suffix is needed because a plain literal would end at
  // its first zero byte.
  const std::string bytes = "*Tarnevo Netlist File 1.0#\n\xDE"s
                            "\xE0" "\x0E\0\0\0"s "\x0A\0\0\0"s "*U1/$\x81\x40#\0X"s "\xE1"
                            "\xE0" "\x04\0\0\0"s "\0\0\0\0"s "\xE1"
                            "\xDF\xE2\xE3"s;
  TNetListContents contents;
  std::string detail;
  ASSERT_TRUE(ReadSelfNetList(BytesOf(bytes), "cjk.net", contents, &detail)) << detail;
  ASSERT_EQ(contents.Components.size(), 1u);
  // The name is the character's UTF-8 form. Splitting the raw bytes first would have cut it at
  // 0x40 into two broken names.
  EXPECT_EQ(contents.Components[0], (TNetListComponent{"U1", "", {"\xE4\xB8\x82"}}));
  EXPECT_TRUE(contents.Nets.empty());
}

// The longest payload a reader's buffer takes: L = 10241, a text of 10237 bytes.
TEST(BinaryNetList, ReadsAPayloadThatFillsTheBuffer) {
  // The fixed parts "*R1/" and "$F#" take 4 + 3 = 7 bytes, and the comment fills the rest.
  const std::string text = "*R1/" + std::string(10237 - 7, 'c') + "$F#";
  ASSERT_EQ(text.size(), 10237u);
  // 10241 is 0x2801 and 10237 is 0x27FD, each written with its low byte first.
  const std::string bytes = "*Tarnevo Netlist File 1.0#\n\xDE\xE0"s + "\x01\x28\0\0"s + "\xFD\x27\0\0"s + text +
                            "\xE1\xDF\xE2\xE3"s;
  TNetListContents contents;
  std::string detail;
  ASSERT_TRUE(ReadSelfNetList(BytesOf(bytes), "full.net", contents, &detail)) << detail;
  ASSERT_EQ(contents.Components.size(), 1u);
  // The whole payload is accepted, but of the comment's 10230 characters only 255 are kept.
  EXPECT_EQ(contents.Components[0].Comment.size(), 255u);
}

TEST(BinaryNetList, RefusesDamagedFilesAndHandsOnNothing) {
  const std::string header = "*Tarnevo Netlist File 1.0#\n";
  // A sound record to build the damaged files from: the text has 17 bytes (0x11), so the payload
  // is 21 (0x15).
  const std::string r1 = "\xE0" "\x15\0\0\0"s "\x11\0\0\0"s "*R1/10K$AXIAL0.4#" "\xE1";
  const std::string vcc = "\xE4" "\x0E\0\0\0"s "\x0A\0\0\0"s "*VCC/R1.1#" "\xE5";
  // Puts one record into an otherwise sound file, so that only the lengths, text or closing tag
  // passed in can be the reason for the refusal.
  const auto component = [&](const std::string& lengths, const std::string& text, const std::string& end = "\xE1") {
    return header + "\xDE\xE0" + lengths + text + end + "\xDF\xE2\xE3";
  };
  // Each row breaks one rule and names the words its message must hold. The payload of 10242 has a
  // matching text length of 10238, so only the buffer limit can refuse it. The text lengths 18 and
  // 16 stand on either side of the 17 that a payload of 21 allows. Lengths are read as signed
  // numbers, hence the -1 for four 0xFF bytes.
  const struct {
    const char* name;
    std::string bytes;
    const char* detail;  // a part of the detail that says what was wrong
  } rows[] = {
      {"empty file", "", "needs 27 bytes"},
      {"header cut short", header.substr(0, 20), "needs 27 bytes"},
      {"wrong header", "*Tarnevo Netlist File 2.0#\n\xDE\xDF\xE2\xE3", "header"},
      {"header without its line feed", "*Tarnevo Netlist File 1.0#\r\xDE\xDF\xE2\xE3", "header"},
      {"header only", header, "ends before the component section"},
      {"no component section start", header + r1 + "\xDF\xE2\xE3", "where the component section (0xDE) belongs"},
      {"ends after a component record", header + "\xDE" + r1, "ends inside the component section"},
      {"ends before the net section", header + "\xDE" + r1 + "\xDF", "ends before the net section"},
      {"ends inside the net section", header + "\xDE\xDF\xE2" + vcc, "ends inside the net section"},
      {"stray byte between records", header + "\xDE" + r1 + "\x41" + r1 + "\xDF\xE2\xE3", "byte 0x41 in the component section"},
      {"net record before the net section", header + "\xDE\xDF" + vcc + "\xE2\xE3", "where the net section (0xE2) belongs"},
      {"component record in the net section", header + "\xDE\xDF\xE2" + r1 + "\xE3", "byte 0xE0 in the net section"},
      {"stray bytes after the end", header + "\xDE\xDF\xE2\xE3\x00"s, "1 stray bytes after the end"},
      {"second file appended", kSmallBoardBinary + kSmallBoardBinary, "stray bytes after the end"},
      {"payload length over the buffer", component("\x02\x28\0\0"s "\xFE\x27\0\0"s, std::string(10238, 'x')), "payload length 10242"},
      {"huge payload length", component("\xFF\xFF\xFF\x7F"s "\x11\0\0\0"s, "*R1/10K$AXIAL0.4#"), "payload length 2147483647"},
      {"negative payload length", component("\xFF\xFF\xFF\xFF"s "\x11\0\0\0"s, "*R1/10K$AXIAL0.4#"), "payload length -1"},
      {"zero payload length", component("\0\0\0\0"s, "*R1/10K$AXIAL0.4#"), "payload length 0"},
      {"payload too short for the text length", component("\x02\0\0\0"s, ""), "payload length 2"},
      {"payload past the end of the file", header + "\xDE\xE0" + "\x15\0\0\0"s "\x11\0\0\0"s "*R1/10K", "cannot fit"},
      {"text length past its payload", component("\x15\0\0\0"s "\x12\0\0\0"s, "*R1/10K$AXIAL0.4#"), "text length 18"},
      {"text length short of its payload", component("\x15\0\0\0"s "\x10\0\0\0"s, "*R1/10K$AXIAL0.4#"), "text length 16"},
      {"negative text length", component("\x15\0\0\0"s "\xFF\xFF\xFF\xFF"s, "*R1/10K$AXIAL0.4#"), "text length -1"},
      {"wrong closing tag", component("\x15\0\0\0"s "\x11\0\0\0"s, "*R1/10K$AXIAL0.4#", "\xE5"), "end of the component record"},
  };
  for (const auto& row : rows) {
    TNetListContents contents;
    // An old component is put in first, so an empty result shows that a refused read clears what
    // the caller passed in.
    contents.Components.push_back({"old", "", {}});
    std::string detail;
    EXPECT_FALSE(ReadSelfNetList(BytesOf(row.bytes), "damaged.net", contents, &detail)) << row.name;
    EXPECT_TRUE(contents.Components.empty() && contents.Nets.empty()) << row.name;
    EXPECT_NE(detail.find("damaged.net: offset "), std::string::npos) << row.name << ": " << detail;
    EXPECT_NE(detail.find(row.detail), std::string::npos) << row.name << ": " << detail;
  }
}

TEST(BinaryNetList, ReadsAFileAndRefusesOneThatCannotBeRead) {
  testing::TScratchFolder folder;
  const auto path = folder.Path / "small.net";
  testing::WriteFileText(path, kSmallBoardBinary);
  TNetListContents contents;
  std::string detail;
  ASSERT_TRUE(ReadSelfNetListFile(path, contents, &detail)) << detail;
  EXPECT_EQ(contents.Components.size(), 2u);
  EXPECT_FALSE(ReadSelfNetListFile(folder.Path / "missing.net", contents, &detail));
  EXPECT_NE(detail.find("missing.net"), std::string::npos);
  // The path is that of a folder, which exists but cannot be read as a file.
  EXPECT_FALSE(ReadSelfNetListFile(folder.Path, contents, &detail));
  // The first read left two components here, so the failed reads have emptied them.
  EXPECT_TRUE(contents.Components.empty());
}

// A text of 10233 bytes in code page 936 (measured after conversion: the comment's
// characters take 3 bytes in UTF-8, 2 in the file) is written; one byte more, as in a
// ground net with thousands of pins, is refused with a message and the old file stays.
TEST(BinaryNetList, WriterRefusesARecordTextLongerThanItsBuffer) {
  // 5113 characters make 10226 bytes in the file but 15339 in UTF-8, so a limit measured before
  // conversion would wrongly refuse this comment.
  std::string comment;
  for (int i = 0; i < 5113; ++i) comment += "\xE4\xB8\xAD";  // 中
  const TNetListComponent fits{"R1", comment, {"F"}};  // 4 + 10226 + 3 bytes
  platform::RecordWriter writer;
  ASSERT_TRUE(WriteComponentRecords(writer, {fits}));
  // The sum is the section's opening tag, the record's opening tag, two lengths of 4 bytes, the
  // text, the record's closing tag and the section's closing tag.
  EXPECT_EQ(writer.Size(), 1u + 1 + 8 + 10233 + 1 + 1);

  // The pins U1.1 to U1500.1, each with its separator, take 45 + 540 + 6300 + 4008 = 10893 bytes,
  // which is over the limit before the net's name is counted.
  TNetListNet ground{"GND", {}};
  for (int i = 1; ground.Pins.size() < 1500; ++i) ground.Pins.push_back({"U" + std::to_string(i), "1"});
  // The added "x" takes one byte in the file, so the text is 10234 bytes, the smallest that must
  // be refused.
  const TNetListComponent overlong{"R2", comment + "x", {"F"}};
  testing::TScratchFolder folder;
  const auto path = folder.Path / "old.net";
  testing::WriteFileText(path, kSmallBoardBinary);
  // The same pins under another name give a second net that is too long, and the test can tell the
  // two apart in the message.
  TNetListNet supply{"+3V3", ground.Pins};
  const TNetListNet small{"SIG", {{"R1", "1"}, {"R2", "2"}}};
  // Every net that does not fit is named, not only the first the writer meets.
  const struct {
    const char* name;
    std::vector<TNetListComponent> components;
    std::vector<TNetListNet> nets;
    std::vector<const char*> messages;
  } rows[] = {
      {"a large ground net", {}, {ground}, {"The net GND cannot be written"}},
      {"a component one byte over", {overlong}, {}, {"The component R2 cannot be written"}},
      {"two large nets among small ones",
       {fits},
       {small, ground, small, supply},
       {"The net GND cannot be written", "The net +3V3 cannot be written"}},
  };
  for (const auto& row : rows) {
    std::string message;
    EXPECT_FALSE(SaveBinaryNetList(path, row.components, row.nets, &message)) << row.name;
    for (const char* expected : row.messages)
      EXPECT_NE(message.find(expected), std::string::npos) << row.name << ": " << message;
    EXPECT_NE(message.find("more than the 10233 bytes"), std::string::npos) << row.name << ": " << message;
    // The good netlist is still there byte for byte, so a refused save has not touched the file it
    // was to replace.
    EXPECT_EQ(testing::FileText(path), kSmallBoardBinary) << row.name;
  }
  // Only the old file is in the folder: the refused saves have left no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace board
