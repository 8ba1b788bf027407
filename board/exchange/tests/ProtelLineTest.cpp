/*
 * Checks the reading of Protel text from the smallest piece upwards: cutting a line into fields,
 * turning field texts into lengths, angles and layer codes, and gathering lines from raw bytes
 * into records. The conversions are called as static functions and checked against tables, while
 * the field cursor and the layer number flag are state kept in a reader. The last two tests start
 * from bytes in a TPCBFileStream, first with ReadProtelStream feeding a reader and then with the
 * stream alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/exchange/ImportSequence.h"
#include "board/exchange/PCBFileStream.h"
#include "board/exchange/ReadPCBStream.h"
#include "board/model/document/BrevanDatabase.h"

namespace board {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ProtelFields, CutsFieldsAndSplitsKeys) {
  TBrevanDatabase db;
  TReadPCBStream reader(db);
  reader.SetProtelLine("|RECORD=Pad|KEY=a=b|KEY||X=1");
  // A leading bar is skipped, so reading starts at 1; without one it starts at 0, as checked
  // further down.
  EXPECT_EQ(reader.Cursor, 1);
  // An empty field between two bars and the end of the line both read as "", so the loop must go
  // by the cursor and not by the text.
  std::vector<std::string> fields;
  while (reader.Cursor <= reader.LastIndex) fields.push_back(reader.ReadNextField());
  EXPECT_EQ(fields, (std::vector<std::string>{"RECORD=Pad", "KEY=a=b", "KEY", "", "X=1"}));
  EXPECT_EQ(reader.ReadNextField(), "");
  // The cut is at the first equals sign; later ones belong to the value.
  const TKeyValue kv = TReadPCBStream::SplitKeyValue("KEY=a=b");
  EXPECT_EQ(kv.Key, "KEY");
  EXPECT_EQ(kv.Value, "a=b");
  EXPECT_EQ(TReadPCBStream::SplitKeyValue("KEY").Value, "");
  // The length 7 is given so that the zero byte gets into the view; the value stops there.
  EXPECT_EQ(TReadPCBStream::SplitKeyValue(std::string_view("K=ab\0cd", 7)).Value, "ab");
  reader.SetProtelLine("RECORD=Pad|X=1");
  EXPECT_EQ(reader.Cursor, 0);
  EXPECT_EQ(reader.ReadNextField(), "RECORD=Pad");
}

TEST(ProtelFields, ConvertsLengthsAndAngles) {
  struct TCase {
    const char* Text;
    bool Ok;
    std::int32_t Value;
  };
  // A mil is 10000 units. Fractions are cut, not rounded: 0.3mil gives 2999. A number too large
  // stops at INT32_MAX and still counts as read.
  const TCase lengths[] = {{"100mil", true, 1000000}, {"100", true, 1000000}, {"1000MIL", true, 10000000},
                           {"-0.5mil", true, -5000},  {"0.3mil", true, 2999},  {"25.4mm", true, 253999},
                           {"abc", false, 0},         {"", false, 0},          {"1e12", true, INT32_MAX}};
  for (const TCase& c : lengths) {
    // Starts at -1, which no row expects, so a failed parse is seen to write 0.
    std::int32_t value = -1;
    EXPECT_EQ(TReadPCBStream::ParseBoardLength(c.Text, value), c.Ok) << c.Text;
    EXPECT_EQ(value, c.Value) << c.Text;
  }
  // Angles have 10000 units per degree and are rounded, unlike lengths: 0.00004 is 0.4 units and
  // gives 0, 0.00006 is 0.6 and gives 1.
  const TCase angles[] = {{"45", true, 450000}, {"-90", true, -900000}, {"abc", false, 0}, {"0.00004", true, 0},
                          {"0.00006", true, 1}};
  for (const TCase& c : angles) {
    std::int32_t value = -1;
    EXPECT_EQ(TReadPCBStream::ParseAngle(c.Text, value), c.Ok) << c.Text;
    EXPECT_EQ(value, c.Value) << c.Text;
  }
  EXPECT_TRUE(TReadPCBStream::IsOverlongNumber("12345678901234567"));
  EXPECT_FALSE(TReadPCBStream::IsOverlongNumber("1234567890123456"));
  // An exponent counts as overlong however short the text is; otherwise the limit is 16
  // characters.
  EXPECT_TRUE(TReadPCBStream::IsOverlongNumber("1e3"));
}

TEST(ProtelFields, MapsLayerNamesNumbersAndKeys) {
  // TOPOVERLAY matches only in capitals, while MID and PLANE names match in either case. MID n
  // gives n + 1 and PLANE n gives n + 31, so MID31 and PLANE1 share code 32. Names without a match
  // or out of range fall back to 1.
  const std::pair<const char*, std::int32_t> names[] = {
      {"TOP", 1},          {"BOTTOM", 48},        {"topoverlay", 1},     {"TOPOVERLAY", 69}, {"mid5", 6},
      {"MID31", 32},       {"Plane3", 34},        {"PLANE1", 32},        {"MECHANICAL16", 64}, {"MID32", 1},
      {"KEEPOUT", 73},     {"DRILLDRAWING", 72},  {"MULTILAYER", 1},     {"nonsense", 1}};
  for (const auto& [name, code] : names) EXPECT_EQ(TReadPCBStream::LayerNameToCode(name), code) << name;
  TBrevanDatabase db;
  TReadPCBStream reader(db);
  const std::pair<std::int32_t, std::int32_t> numbers[] = {{1, 1},   {31, 31}, {32, 48}, {33, 69}, {38, 68},
                                                           {39, 32}, {54, 47}, {55, 71}, {56, 73}, {57, 49},
                                                           {72, 64}, {73, 72}, {74, 1}};
  for (const auto& [number, code] : numbers) EXPECT_EQ(reader.LayerNumberToCode(number), code) << number;
  // The flag is kept in the reader, so a new one is needed after the loop. Numbers 74 and 0 both
  // give code 1, but only 0 raises the flag.
  TReadPCBStream fresh(db);
  EXPECT_FALSE(fresh.LayerNumberFlag());
  EXPECT_EQ(fresh.LayerNumberToCode(74), 1);
  EXPECT_FALSE(fresh.LayerNumberFlag());
  EXPECT_EQ(fresh.LayerNumberToCode(0), 1);
  EXPECT_TRUE(fresh.LayerNumberFlag());
  EXPECT_EQ(TReadPCBStream::LayerKeyNumber("LAYER12NAME"), 12);
  // Zero means the key does not match: the case must be exact and NAME must follow the digits
  // directly.
  EXPECT_EQ(TReadPCBStream::LayerKeyNumber("layer12name"), 0);
  EXPECT_EQ(TReadPCBStream::LayerKeyNumber("LAYER1XNAME"), 0);
  // The digits start after three characters here and after two in IndexFromKey2.
  EXPECT_EQ(TReadPCBStream::IndexFromKey3("MVX12"), 12);
  EXPECT_EQ(TReadPCBStream::IndexFromKey2("VX12"), 12);
  EXPECT_EQ(TReadPCBStream::IndexFromKey2("VXa"), 0);
}

TEST(ProtelIntake, DeliversOnlyLinesLongerThanFiveBytes) {
  struct TCase {
    const char* Name;
    std::string File;
    std::int32_t Records;
    const char* Version;
  };
  // Version "5.00" is what a reader reports when no Board record was taken, so the rows that
  // expect a record use other versions.
  const TCase cases[] = {
      {"empty", "", 0, "5.00"},
      {"crlf", "|RECORD=Board|VERSION=3.00\r\n", 1, "3.00"},
      {"no line end", "|RECORD=Board|VERSION=3.00", 0, "5.00"},
      {"no leading bar", "RECORD=Board|VERSION=3.00\n", 1, "3.00"},
      {"small letters", "|RECORD=board|VERSION=3.00\n|record=Board|VERSION=4\n", 0, "5.00"},
      {"ECORD", "ECORD=Board|VERSION=2\n", 1, "2"},
      // A five-byte line runs on into the next: "|RECO" + "RD=Board|..." is one line.
      {"short line runs on", "|RECO\nRD=Board|VERSION=7\n", 1, "7"},
      {"blank lines", "\n\n\r\n|RECORD=Board|VERSION=8\n\n", 1, "8"},
  };
  for (const TCase& c : cases) {
    TBrevanDatabase db;
    TReadPCBStream reader(db);
    TPCBFileStream stream;
    stream.OpenBytes(Bytes(c.File));
    // Input without a single record still counts as a success.
    EXPECT_TRUE(ReadProtelStream(stream, reader).Ok) << c.Name;
    EXPECT_EQ(reader.RecordsRead, c.Records) << c.Name;
    EXPECT_EQ(reader.Version(), c.Version) << c.Name;
  }
}

TEST(PCBFileStream, ReadsLinesWithEveryLineEnd) {
  TPCBFileStream stream;
  // One line for each kind of end: CR LF, LF, CR and the end of the data. The stream does return
  // the unterminated "gh", whereas ReadProtelStream drops such a last line.
  stream.OpenBytes(Bytes("ab\r\ncd\nef\rgh"));
  std::uint8_t buffer[8] = {};
  std::vector<std::string> lines;
  while (!stream.AtEnd()) {
    const std::int32_t n = stream.ReadLine(buffer, 8);
    lines.emplace_back(reinterpret_cast<char*>(buffer), n);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"ab", "cd", "ef", "gh"}));
  EXPECT_FALSE(stream.Overlong());
  stream.OpenBytes(Bytes("0123456789\n"));
  // A line longer than the given size fills it to the limit and sets the overlong mark.
  EXPECT_EQ(stream.ReadLine(buffer, 4), 4);
  EXPECT_TRUE(stream.Overlong());
  EXPECT_FALSE(stream.Open("/nonexistent/board.PcbDoc"));
  EXPECT_FALSE(stream.Error().empty());
}

}  // namespace
}  // namespace board
