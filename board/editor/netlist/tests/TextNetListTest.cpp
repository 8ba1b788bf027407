/*
 * Checks the text form of a net list: what the writer puts into the file, what the reader makes of
 * it, and what both refuse. The expected bytes and lists come from shared small-board fixtures, so
 * the write test and the read test meet on the same text. Tables of short hand-written inputs then
 * probe the reader's block handling and the writer's line limits. The last test reads one board in
 * its binary and its text form and compares the results pin by pin.
 */
#include "board/editor/netlist/TextNetList.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "board/editor/netlist/BinaryNetList.h"
#include "board/editor/netlist/tests/NetListFixtures.h"

namespace board {
namespace {

using testing::kSmallBoardText;

TEST(TextNetList, WritesTheSmallBoardAndAnEmptyBoardByteForByte) {
  testing::TScratchFolder folder;
  const auto path = folder.Path / "small.net";
  std::string message;
  ASSERT_TRUE(SaveTextNetList(path, testing::SmallBoardComponents(), testing::SmallBoardNets(), &message)) << message;
  EXPECT_EQ(testing::FileText(path), kSmallBoardText);

  std::string out;
  // A net without pins still gets its block: the name stands alone between the parentheses, and
  // each line ends with CR LF.
  ASSERT_TRUE(WriteTextNets(out, {{"NC", {}}}));
  EXPECT_EQ(out, "(\r\nNC\r\n)\r\n");

  // Saving goes over the file written above, so the empty result also proves that the old content
  // is replaced and that an empty board gets no header or blank line.
  ASSERT_TRUE(SaveTextNetList(path, {}, {}, &message)) << message;
  EXPECT_EQ(testing::FileText(path), "");
}

TEST(TextNetList, ReadsTheSmallBoard) {
  TNetListContents contents;
  std::string detail;
  ASSERT_TRUE(ReadProtelNetList(kSmallBoardText, "small.net", contents, &detail)) << detail;
  EXPECT_EQ(contents.Components, testing::SmallBoardComponents());
  // Pins stay whole texts such as "R1-2" at this stage. Dividing them into designator and pin is
  // left to SplitPinText.
  const std::vector<TNetListReadNet> nets{{"GND", {"R1-2", "C3-1"}}, {"VCC", {"R1-1"}}};
  EXPECT_EQ(contents.Nets, nets);
  // One count per net, in step with Nets: both components were read before either net, hence 2 and
  // 2.
  EXPECT_EQ(contents.ComponentsBeforeNet, (std::vector<std::size_t>{2, 2}));

  // Blocks may come in any order: each net knows the components before it.
  ASSERT_TRUE(ReadProtelNetList("(\r\nA\r\n)\r\n[\r\nR1\r\n]\r\n(\r\nB\r\n)\r\n", "mixed.net", contents, &detail));
  // Net A stands before R1 and gets 0, net B after it and gets 1. The earlier 2 and 2 are gone, so
  // a read replaces what the contents held before.
  EXPECT_EQ(contents.ComponentsBeforeNet, (std::vector<std::size_t>{0, 1}));
}

// The rows pin down how lines in a component block get their meaning. The first is the designator.
// If the block ends in three blank lines, the line before them is the comment and those in between
// are footprint names: U1, DIP8, SO8, LM358 and three blanks give two footprints and the comment
// LM358. Without those blanks the second line is the footprint and the third the comment, so R1,
// F, C, X gives F and C.
TEST(TextNetList, BlockStateMachine) {
  const struct {
    const char* name;
    std::string text;
    std::vector<TNetListComponent> components;
    std::vector<TNetListReadNet> nets;
  } rows[] = {
      {"an empty comment reads as none", "[\r\nR1\r\nF\r\n\r\n\r\n\r\n\r\n]\r\n", {{"R1", "", {"F"}}}, {}},
      // The schematic editor writes a line per footprint name, none without one.
      {"no footprint line: the comment stays a comment", "[\r\nR1\r\n10k\r\n\r\n\r\n\r\n]\r\n",
       {{"R1", "10k", {}}}, {}},
      {"two footprint lines", "[\r\nU1\r\nDIP8\r\nSO8\r\nLM358\r\n\r\n\r\n\r\n]\r\n",
       {{"U1", "LM358", {"DIP8", "SO8"}}}, {}},
      {"two footprint lines and no comment", "[\r\nU1\r\nDIP8\r\nSO8\r\n\r\n\r\n\r\n\r\n]\r\n",
       {{"U1", "", {"DIP8", "SO8"}}}, {}},
      {"no footprint and no comment", "[\r\nR1\r\n\r\n\r\n\r\n\r\n]\r\n", {{"R1", "", {}}}, {}},
      {"an empty footprint line of the board editor", "[\r\nR1\r\n\r\nC\r\n\r\n\r\n\r\n]\r\n",
       {{"R1", "C", {}}}, {}},
      {"only a designator: no footprint", "[\r\nR1\r\n]\r\n", {{"R1", "", {}}}, {}},
      {"lines past the third are ignored", "[\r\nR1\r\nF\r\nC\r\nX\r\n]\r\n", {{"R1", "C", {"F"}}}, {}},
      {"a blank before the bracket is no block start", " [\r\nR1\r\n]\r\n", {}, {}},
      {"... and is data inside a block", "[\r\nR1\r\n [\r\n]\r\n", {{"R1", "", {" ["}}}, {}},
      {"parentheses are data inside a component block", "[\r\n(\r\n)\r\n]\r\n", {{"(", "", {")"}}}, {}},
      {"a block interrupted by another is dropped", "[\r\nR1\r\n[\r\nR2\r\n]\r\n", {{"R2", "", {}}}, {}},
      {"a net interrupted by a component is dropped", "(\r\nGND\r\n[\r\nR2\r\n]\r\n", {{"R2", "", {}}}, {}},
      {"empty blocks build nothing", "[\r\n]\r\n(\r\n\r\n)\r\n", {}, {}},
      {"lines outside blocks are ignored", "junk\r\n]\r\n)\r\n(\r\nN\r\n)\r\n", {}, {{"N", {}}}},
      {"line feeds and lone carriage returns end lines", "(\nN\rR1-1\n\r)", {}, {{"N", {"R1-1"}}}},
      {"a net before its components keeps its order", "(\r\nN\r\nR1-1\r\n)\r\n[\r\nR1\r\n]\r\n",
       {{"R1", "", {}}}, {{"N", {"R1-1"}}}},
      {"texts are cut to 255", "[\r\n" + std::string(300, 'r') + "\r\n]\r\n", {{std::string(255, 'r'), "", {}}}, {}},
  };
  for (const auto& row : rows) {
    TNetListContents contents;
    std::string detail;
    // Malformed blocks are dropped or ignored without an error, so every row must read
    // successfully, even those that yield nothing.
    ASSERT_TRUE(ReadProtelNetList(row.text, "t.net", contents, &detail)) << row.name << ": " << detail;
    EXPECT_EQ(contents.Components, row.components) << row.name;
    EXPECT_EQ(contents.Nets, row.nets) << row.name;
  }
  // The split is at the last separator, since a designator may itself contain one: "R-TOP-1" is
  // pin 1 of R-TOP.
  EXPECT_EQ(SplitPinText("R-TOP-1", '-'), (TNetListPin{"R-TOP", "1"}));
}

// A file cut off inside a block would lose that block: it is refused.
TEST(TextNetList, RefusesAFileThatEndsInsideABlock) {
  // Dropping the last 3 bytes removes the closing parenthesis and its CR LF, so the last net stays
  // open. The lone "(" shows that a final line counts even without a line end.
  const struct {
    const char* name;
    std::string text;
    // Lines are counted from 1, and the message names the line that opened the block, not the one
    // where the text stops.
    const char* detail;
  } rows[] = {
      {"inside a component block", kSmallBoardText.substr(0, 20), "ends inside the component block started at line 1"},
      {"inside a net block", kSmallBoardText.substr(0, kSmallBoardText.size() - 3), "ends inside the net block started at line 22"},
      {"right after a net start", "(", "ends inside the net block started at line 1"},
  };
  for (const auto& row : rows) {
    TNetListContents contents;
    // An old entry is put in first, so that the check below shows a refused read leaves the
    // contents empty, with neither old nor partial data.
    contents.Components.push_back({"old", "", {}});
    std::string detail;
    EXPECT_FALSE(ReadProtelNetList(row.text, "cut.net", contents, &detail)) << row.name;
    EXPECT_TRUE(contents.Components.empty() && contents.Nets.empty()) << row.name;
    EXPECT_EQ(detail, std::string("cut.net: the file ") + row.detail) << row.name;
  }
}

TEST(TextNetList, WriterRefusesWhatALineCannotHold) {
  testing::TScratchFolder folder;
  const auto path = folder.Path / "old.net";
  testing::WriteFileText(path, kSmallBoardText);
  std::string chinese;
  // Each character takes 3 bytes in this string but 2 in the file, so the limit has to be measured
  // on the encoded text: 3072 bytes here are still accepted.
  for (int i = 0; i < 1024; ++i) chinese += "\xE4\xB8\xAD";  // 2048 bytes in the file
  std::string out;
  // Exactly 2048 bytes pass. The first row below adds one character and must fail.
  ASSERT_TRUE(WriteTextNets(out, {{chinese, {}}}));
  // The pin row counts the whole line: 2047 characters of designator, the separator and the pin
  // "1" make 2049 bytes, although neither part is too long alone.
  const struct {
    const char* name;
    std::vector<TNetListComponent> components;
    std::vector<TNetListNet> nets;
    const char* message;
  } rows[] = {
      {"a net name over 2048 bytes", {}, {{chinese + "x", {}}}, "more than the 2048 bytes"},
      {"a pin line over 2048 bytes", {}, {{"N", {{std::string(2047, 'u'), "1"}}}}, "The net N cannot be written"},
      {"two footprint names", {{"U1", "", {"SO8", "DIP8"}}}, {}, "holds one footprint name"},
  };
  for (const auto& row : rows) {
    std::string message;
    EXPECT_FALSE(SaveTextNetList(path, row.components, row.nets, &message)) << row.name;
    EXPECT_NE(message.find(row.message), std::string::npos) << row.name << ": " << message;
    // A refused save must leave the earlier file as it was, byte for byte.
    EXPECT_EQ(testing::FileText(path), kSmallBoardText) << row.name;
  }
}

// The two forms of one board give the same components and the same nets with the
// same pins (the binary form holds the nets from the last to the first).
TEST(NetListForms, BinaryAndTextOfOneBoardGiveTheSameNodes) {
  TNetListContents binary;
  TNetListContents text;
  ASSERT_TRUE(ReadSelfNetList(testing::BytesOf(testing::kSmallBoardBinary), "b.net", binary));
  ASSERT_TRUE(ReadProtelNetList(kSmallBoardText, "t.net", text));
  EXPECT_EQ(binary.Components, text.Components);
  // Only Nets is turned round. ComponentsBeforeNet keeps the order of the binary form and would no
  // longer match by index.
  std::reverse(binary.Nets.begin(), binary.Nets.end());
  ASSERT_EQ(binary.Nets.size(), text.Nets.size());
  for (std::size_t i = 0; i < text.Nets.size(); ++i) {
    EXPECT_EQ(binary.Nets[i].Name, text.Nets[i].Name);
    ASSERT_EQ(binary.Nets[i].PinTexts.size(), text.Nets[i].PinTexts.size());
    // The two forms join designator and pin with different characters, '.' in binary and '-' in
    // text, so the pins are compared after splitting.
    for (std::size_t k = 0; k < text.Nets[i].PinTexts.size(); ++k)
      EXPECT_EQ(SplitPinText(binary.Nets[i].PinTexts[k], '.'), SplitPinText(text.Nets[i].PinTexts[k], '-'));
  }
}

}  // namespace
}  // namespace board
