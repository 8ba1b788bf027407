#include "platform/CodePage936.h"

#include <gtest/gtest.h>

#include "platform/Texts.h"

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::Cp936ToUtf8;
using platform::Utf8ToCp936;

const std::string kFffd = "\xEF\xBF\xBD";

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string utf8;
};

class Cp936Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Cp936Decode, GivesUtf8) { EXPECT_EQ(Cp936ToUtf8(GetParam().bytes), GetParam().utf8); }

INSTANTIATE_TEST_SUITE_P(
    Table, Cp936Decode,
    ::testing::Values(
        DecodeCase{"Empty", "", ""},
        DecodeCase{"AsciiWithControls", std::string("A z\t\r\n~\x7F\0x", 10),
                   std::string("A z\t\r\n~\x7F\0x", 10)},
        DecodeCase{"Chinese", "\xD6\xD0\xCE\xC4", "中文"},
        DecodeCase{"MixedWithAscii", "R1\xB5\xE7\xD7\xE8.sch", "R1电阻.sch"},
        DecodeCase{"EuroSingleByte", "\x80", "€"},
        DecodeCase{"AsciiTrailByte", "\x81\x40", "丂"},
        DecodeCase{"InvalidByteInMiddle", "A\xFF" "B", "A" + kFffd + "B"},
        // A pair is one character: its trail byte must not start the next one (A1D6 is
        // a character too).
        DecodeCase{"UserDefinedPairIsOneCharacter", "\xAA\xA1\xD6\xD0", "\uE000中"},
        DecodeCase{"LeadBeforeDeleteByte", "\xAA\x7F", kFffd + "\x7F"},
        DecodeCase{"LeadBeforeLeadAtEnd", "\xAA\xFF", kFffd + kFffd},
        // A lead byte before an ASCII byte that is no trail byte keeps the ASCII byte.
        DecodeCase{"LeadBeforeNonTrailAscii", "\xD6" "1\xCE\xC4", kFffd + "1文"},
        DecodeCase{"TruncatedLeadAtEnd", "\xD6\xD0\xCE", "中" + kFffd},
        DecodeCase{"LoneLeadByte", "\xB0", kFffd},
        DecodeCase{"RunOfInvalidBytes", "\xFF\xFF\xFF", kFffd + kFffd + kFffd}),
    [](const auto& info) { return std::string(info.param.name); });

struct EncodeCase {
  const char* name;
  std::string utf8;
  std::string bytes;
};

class Cp936Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Cp936Encode, GivesCodePageBytes) {
  EXPECT_EQ(Utf8ToCp936(GetParam().utf8), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp936Encode,
    ::testing::Values(
        EncodeCase{"Empty", "", ""},
        EncodeCase{"Ascii", "Sheet1.SCH \x7F", "Sheet1.SCH \x7F"},
        EncodeCase{"Chinese", "中文", "\xD6\xD0\xCE\xC4"},
        EncodeCase{"MixedWithAscii", "R1电阻.sch", "R1\xB5\xE7\xD7\xE8.sch"},
        EncodeCase{"Euro", "€", "\x80"},
        EncodeCase{"EmojiIsQuestionMark", "a😀b", "a?b"},
        EncodeCase{"UnrepresentableBetweenChinese", "中\u0E01文", "\xD6\xD0?\xCE\xC4"},
        EncodeCase{"ReplacementCharacter", "\uFFFD", "?"},
        EncodeCase{"InvalidUtf8Byte", "a\xFF" "b", "a?b"},
        EncodeCase{"LoneContinuationBytes", "\x80\x80", "??"},
        EncodeCase{"OverlongSlash", "\xC0\xAF", "??"},
        // A cut-off sequence gives one "?" per byte, at the end as in the middle.
        EncodeCase{"TruncatedSequenceInTheMiddle", "中\xE6\x96" "a", "\xD6\xD0??a"},
        EncodeCase{"TruncatedSequenceAtEnd", "中\xE6\x96", "\xD6\xD0??"},
        EncodeCase{"TruncatedFourByteSequenceAtEnd", "a\xF0\x9F\x98", "a???"},
        EncodeCase{"StrayLeadAndContinuationsAtEnd", "a\xFA\x8F\x9B", "a???"}),
    [](const auto& info) { return std::string(info.param.name); });

// The short-text cut: the longest leading part of whole characters whose code page
// 936 form fits the limit.
struct CutCase {
  const char* name;
  std::string text;
  std::size_t limit;
  std::string cut;
};

class ShortTextCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(ShortTextCut, FitsTheLimit) {
  const std::string cut = platform::CutShortText(GetParam().text, GetParam().limit);
  EXPECT_EQ(cut, GetParam().cut);
  EXPECT_LE(Utf8ToCp936(cut).size(), GetParam().limit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShortTextCut,
    ::testing::Values(CutCase{"Fits", "ab", 2, "ab"},
                      CutCase{"AsciiCut", "abc", 2, "ab"},
                      CutCase{"TwoByteCharacterNotSplit", "a中", 2, "a"},
                      CutCase{"TwoByteCharacterFits", "a中b", 3, "a中"},
                      CutCase{"UnmappedCharacterIsOneByte", "\xDF\x9E" "ab", 2, "\xDF\x9E" "a"},
                      // Found by fuzzing: bad bytes at the end were counted one by one
                      // but encoded as a single '?', so the cut overran its limit.
                      CutCase{"BadBytesCountAsWritten", "/1\xFA\x8F\x9Bs\xDF\x9E \x80", 5, "/1\xFA\x8F\x9B"}),
    [](const auto& info) { return std::string(info.param.name); });

// CutShortText measures a text as Utf8ToCp936 converts it, also where a sequence is
// cut off by the end: the whole text fits exactly its converted length.
TEST(CodePage936, CutShortTextMeasuresTheConvertedLength) {
  const std::string texts[] = {"中\xE6\x96", "a\xF0\x9F\x98", "\xE6\x96" "b", "中文\xFF", "\xC0\xAF"};
  for (const std::string& text : texts) {
    const std::size_t converted = Utf8ToCp936(text).size();
    EXPECT_EQ(platform::CutShortText(text, converted), text) << text;
    EXPECT_LT(platform::CutShortText(text, converted - 1).size(), text.size()) << text;
    EXPECT_LE(Utf8ToCp936(platform::CutShortText(text, converted - 1)).size(), converted - 1) << text;
  }
}

// Every double-byte code (lead 0x81-0xFE, trail 0x40-0x7E and 0x80-0xFE) stands for
// one character of its own and encodes back to its bytes, the user-defined areas
// and the codes GBK leaves unassigned included: a text read from a file is written
// again as it was.
TEST(CodePage936, EveryDoubleByteCodeRoundTrips) {
  std::set<std::string> characters;
  int codes = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      ++codes;
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      const std::string text = Cp936ToUtf8(bytes);
      ASSERT_NE(text, kFffd) << std::hex << lead << ' ' << trail;
      ASSERT_EQ(Utf8ToCp936(text), bytes) << std::hex << lead << ' ' << trail;
      characters.insert(text);
    }
  }
  EXPECT_EQ(codes, 23940);
  EXPECT_EQ(characters.size(), 23940u);
  EXPECT_EQ(characters.count("€"), 0u);  // the single byte 0x80
}

// Rows of bytes and the text they stand for, both ways.
class Cp936Code : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Cp936Code, DecodesAndEncodesBack) {
  EXPECT_EQ(Cp936ToUtf8(GetParam().bytes), GetParam().utf8);
  EXPECT_EQ(Utf8ToCp936(GetParam().utf8), GetParam().bytes);
}

// Known codes: user-defined areas run row by row, trail bytes in order without 0x7F.
INSTANTIATE_TEST_SUITE_P(
    Table, Cp936Code,
    ::testing::Values(
        DecodeCase{"Gb2312Hanzi", "\xB0\xA1", "啊"},
        DecodeCase{"Gb2312LastHanzi", "\xF7\xFE", "齄"},
        DecodeCase{"GbkExtensionFirst", "\x81\x40", "丂"},
        DecodeCase{"GbkExtensionAfterTrail7E", "\x81\x80", "亐"},
        DecodeCase{"UserArea1Start", "\xAA\xA1", "\uE000"},
        DecodeCase{"UserArea1SecondRow", "\xAB\xA1", "\uE05E"},
        DecodeCase{"UserArea1End", "\xAF\xFE", "\uE233"},
        DecodeCase{"UserArea2Start", "\xF8\xA1", "\uE234"},
        DecodeCase{"UserArea2LastRowStart", "\xFE\xA1", "\uE468"},
        DecodeCase{"UserArea2End", "\xFE\xFE", "\uE4C5"},
        DecodeCase{"UserArea3Start", "\xA1\x40", "\uE4C6"},
        DecodeCase{"UserArea3SkipsTrail7F", "\xA1\x80", "\uE505"},
        DecodeCase{"UserArea3End", "\xA7\xA0", "\uE765"},
        // Codes GBK leaves unassigned take the private-use characters after the areas.
        DecodeCase{"UnassignedFirst", "\xA2\xAB", "\uE766"},
        // Not U+20AC, which the single byte 0x80 stands for.
        DecodeCase{"UnassignedA2E3", "\xA2\xE3", "\uE76C"},
        DecodeCase{"UnassignedA6D9", "\xA6\xD9", "\uE78D"},
        DecodeCase{"UnassignedD7FA", "\xD7\xFA", "\uE810"},
        DecodeCase{"UnassignedFE51", "\xFE\x51", "\uE816"},
        DecodeCase{"UnassignedLast", "\xFE\xA0", "\uE864"},
        // Assigned codes amid the unassigned ones keep their characters.
        DecodeCase{"AssignedA996", "\xA9\x96", "\u3007"},
        DecodeCase{"AssignedFE4F", "\xFE\x4F", "\uFA29"}),
    [](const auto& info) { return std::string(info.param.name); });

// Characters that no code stands for stay '?': private use past the table's, what
// other GB tables give some of the unassigned codes, a character past U+FFFF, and a
// tag character (which glibc's converter used to drop without a mark).
TEST(CodePage936, CharactersWithoutACodeAreQuestionMarks) {
  for (const char* text : {"\uE865", "\uFE10", "\u1E3F", "\U00020087", "\U000E0041"}) {
    EXPECT_EQ(Utf8ToCp936(text), "?") << text;
  }
}

TEST(CodePage936, LongTextsGrowTheBuffer) {
  std::string bytes, utf8;
  // Three bytes of UTF-8 for each bad byte: the output outgrows twice the input.
  for (int i = 0; i < 5000; ++i) {
    bytes += "\xD6\xD0" "a\xFF\xFF\xFF";
    utf8 += "中a" + kFffd + kFffd + kFffd;
  }
  EXPECT_EQ(Cp936ToUtf8(bytes), utf8);
  std::string back;
  for (int i = 0; i < 5000; ++i) back += "\xD6\xD0" "a???";
  EXPECT_EQ(Utf8ToCp936(utf8), back);
}

TEST(CodePage936, ThreadsConvertAtTheSameTime) {
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < 2000; ++i) {
        if (Cp936ToUtf8("\xD6\xD0\xFF\xCE") != "中" + kFffd + kFffd) ++failures[t];
        if (Utf8ToCp936("文😀") != "\xCE\xC4?") ++failures[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int f : failures) EXPECT_EQ(f, 0);
}

}  // namespace
