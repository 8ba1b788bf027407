/*
 * Checks how a rule set is written to bytes and read back. Small builders put a section together
 * from a length-prefixed options record, which may carry one long-text rule, then tagged width
 * records and the closing byte 0x66. Load runs such a section through a reader into a set, and
 * Names turns the resulting lists into text that can be compared. The cases cover what a good
 * section changes, how repeated loads into one set add up, and that a damaged section leaves the
 * set as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/RecordReader.h"

namespace board {
namespace {

using testing::TRecordBytes;

constexpr std::int32_t kWidth = 1;
// Long-text types map to kinds by adding 20: type 2 in the options record is kind 22, type 1 is
// kind 21.
constexpr std::int32_t kLength = 22;
constexpr std::int32_t kParallel = 21;

TRecordBytes& CountedText(TRecordBytes& bytes, std::string_view text) {
  return bytes.Short(text);
}

// The options record: N, CheckUnrouted, CreateReport, ShowErrors, MaxErrors, and
// when given a long-text type with its rule body.
TRecordBytes Options(std::uint8_t unrouted, std::uint8_t report, std::uint8_t show, std::int32_t maxErrors,
                     std::int32_t type = 0, const TRecordBytes& rule = {}) {
  TRecordBytes body;
  body.U8(unrouted).U8(report).U8(show).I32(maxErrors);
  // Type 0 leaves the body at 7 bytes; another type adds four bytes of type, two of rule length
  // and the rule itself.
  if (type != 0) body.I32(type).U16(static_cast<std::uint16_t>(rule.Size())).Append(rule);
  return TRecordBytes().Record(body);
}

// A width rule record behind its opening tag, through its closing tag.
TRecordBytes WidthRecord(std::string_view name, std::uint8_t added) {
  TRecordBytes body;
  body.U8(1).U8(0).I32(1).I32(2).I32(3);
  CountedText(body, name);
  CountedText(body, "");
  CountedText(body, "All Nets");
  body.U8(added);
  return TRecordBytes().Block(0x67, body, 0x68);
}

// A parallel-segment long-text body.
TRecordBytes ParallelBody(std::string_view name) {
  return TRecordBytes().U8(1).U8(0).U8(0).U8(1).U8(1).I32(5).I32(6).Long(name).I32(0).I32(0).I32(0);
}

bool Load(TPCBDesignRuleSet& set, const TRecordBytes& section, std::string* error = nullptr) {
  platform::RecordReader reader(section.Data, "The File Format Is Error ", "board");
  const bool loaded = set.LoadFromStream(reader, 0);
  if (error != nullptr) *error = reader.Error();
  // Bytes left over count as failure, so a loader that stops early is caught even when it reports
  // success.
  return loaded && reader.AtEnd();
}

std::string Names(const TPCBDesignRuleSet& set, std::int32_t kind) {
  std::string text;
  for (std::int32_t i = 0; i < set.GetRuleCount(kind); ++i) {
    const TRuleFrame* rule = set.GetRule(kind, i);
    text += rule->GetName() + ":" + std::to_string(rule->GetPriority()) + " ";
  }
  return text;
}

TEST(RuleSetStorageTest, WriteOptionsRecord) {
  TPCBDesignRuleSet set;
  std::vector<std::uint8_t> buffer(16, 0xEE);
  std::int32_t count = 0;
  set.WriteOptionsRecord(count, buffer);
  // Nine bytes are the two-byte length 7, three flag bytes and the four-byte error limit, where F4
  // 01 00 00 is 500.
  EXPECT_EQ(count, 9);
  buffer.resize(9);
  EXPECT_EQ(buffer, (std::vector<std::uint8_t>{0x07, 0x00, 0x00, 0x01, 0x00, 0xF4, 0x01, 0x00, 0x00}));
  // One byte too few for the record: the count comes back as 0, not as a partial length.
  std::vector<std::uint8_t> small(8);
  set.WriteOptionsRecord(count, small);
  EXPECT_EQ(count, 0);
}

TEST(RuleSetStorageTest, SectionWithOnlyOptions) {
  TPCBDesignRuleSet set;
  set.SetCheckRoute(0);
  TRecordBytes section = Options(1, 0, 1, 77).U8(0x66);
  ASSERT_TRUE(Load(set, section));
  EXPECT_EQ(set.GetCheckUnrouted(), 1);
  EXPECT_EQ(set.GetCreateReport(), 0);
  EXPECT_EQ(set.GetShowErrors(), 1);
  EXPECT_EQ(set.GetMaxErrors(), 77);
  EXPECT_EQ(set.GetCheckRoute(), 0);  // never stored
  for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind) EXPECT_EQ(set.GetRuleCount(kind), 1);

  // A record shorter than the options gives 0 for those it lacks.
  ASSERT_TRUE(Load(set, TRecordBytes().U16(2).U8(1).U8(1).U8(0x66)));
  // The length 2 covers only the first two flags, so the 77 left by the previous load gives way to
  // 0.
  EXPECT_EQ(set.GetCheckUnrouted(), 1);
  EXPECT_EQ(set.GetShowErrors(), 0);
  EXPECT_EQ(set.GetMaxErrors(), 0);
}

TEST(RuleSetStorageTest, RulesTakeTheNextPriorities) {
  TPCBDesignRuleSet empty;
  empty.ClearAll();
  TRecordBytes section = Options(0, 1, 0, 500);
  // The 0x00 and 0x68 stand where an opening tag could come; the loader has to pass over them and
  // still read both rules.
  section.U8(0x00).U8(0x68).Append(WidthRecord("W0", 0)).Append(WidthRecord("W1", 1)).U8(0x66);
  ASSERT_TRUE(Load(empty, section));
  EXPECT_EQ(Names(empty, kWidth), "W0:1 W1:2 ");
  EXPECT_EQ(empty.GetRouteWidth(0)->GetAddedRule(), 0);
  EXPECT_EQ(empty.GetRouteWidth(0)->GetWidthRange()->GetPreferred(), 3);

  // Into a new set: the first length rule read replaces the default one, the width
  // rule is appended after the default width rule.
  TPCBDesignRuleSet set;
  TRecordBytes length = TRecordBytes().U8(1).U8(0).U8(1).I32(10).I32(20).Long("Len").I32(0).I32(0);
  ASSERT_TRUE(Load(set, Options(0, 1, 0, 500, 2, length).Append(WidthRecord("W", 1)).U8(0x66)));
  EXPECT_EQ(Names(set, kLength), "Len:1 ");
  EXPECT_EQ(set.GetPcbRuleLength(0)->GetMaxLength(), 20);
  EXPECT_EQ(Names(set, kWidth), "Width:1 W:2 ");
  // The mark for type 2 is set once its default rule has been replaced. It outlasts the load,
  // which is why P2 below is appended and does not replace P1.
  EXPECT_EQ(set.GetLongTextTypeRead(2), 1);

  // Each section carries one long-text rule; later ones of the type append.
  TPCBDesignRuleSet twice;
  ASSERT_TRUE(Load(twice, Options(0, 1, 0, 5, 1, ParallelBody("P1")).U8(0x66)));
  ASSERT_TRUE(Load(twice, Options(1, 1, 1, 6, 1, ParallelBody("P2")).U8(0x66)));
  EXPECT_EQ(Names(twice, kParallel), "P1:1 P2:2 ");
  EXPECT_EQ(twice.GetMaxErrors(), 6);
  EXPECT_EQ(twice.GetShowErrors(), 1);
}

TEST(RuleSetStorageTest, OptionsRecordEdges) {
  struct Case {
    const char* name;
    TRecordBytes body;
    std::int32_t type;
  };
  const Case cases[] = {
      // The type is read from two bytes of the record and two zero bytes beyond it.
      {"NineBytes", TRecordBytes().U8(0).U8(0).U8(0).I32(1).U8(1).U8(0), 1},
      {"TypeZero", TRecordBytes().U8(0).U8(0).U8(0).I32(1).I32(0).U16(0), 0},
      {"TypeEleven", TRecordBytes().U8(0).U8(0).U8(0).I32(1).I32(11).U16(4).I32(0), 11},
  };
  for (const Case& c : cases) {
    TPCBDesignRuleSet set;
    // The area is zeroed well past the copied body, because the NineBytes case takes the upper
    // half of its type from there.
    std::vector<std::uint8_t> area(102401, 0);
    std::copy(c.body.Data.begin(), c.body.Data.end(), area.begin());
    std::int32_t type = -1;
    ASSERT_TRUE(set.ReadOptionsRecord(area, type, static_cast<std::uint16_t>(c.body.Size()), 0)) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    // A type without a rule body, type 0 and type 11, which would be kind 31, must not append a
    // rule to a long-text kind.
    for (std::int32_t kind = 21; kind <= 30; ++kind) EXPECT_EQ(set.GetRuleCount(kind), 1) << c.name;
  }
}

TEST(RuleSetStorageTest, DamagedSectionFailsAndChangesNothing) {
  TRecordBytes damagedRule = WidthRecord("W", 1);
  // Byte 0 is the tag 0x67 and byte 1 the low half of the length, which now reads 255.
  damagedRule.Data[1] = 0xFF;  // a body length past the data
  struct Case {
    const char* name;
    TRecordBytes section;
  };
  // The sections break at different depths. DamagedRuleRecord has an intact rule before the broken
  // one, and DamagedLongTextRule puts 200000 where the length of the name belongs.
  const Case cases[] = {
      {"EndsInsideTheOptions", TRecordBytes().U16(7).U8(0).U8(0)},
      {"EndsBeforeTheClosingTag", Options(1, 0, 0, 9).Append(WidthRecord("W", 1))},
      {"EndsInsideARuleRecord", Options(1, 0, 0, 9).U8(0x67).U16(40).U8(1)},
      {"DamagedRuleRecord", Options(1, 0, 0, 9).Append(WidthRecord("W", 1)).Append(damagedRule).U8(0x66)},
      {"DamagedLongTextRule", Options(1, 0, 0, 9, 2, TRecordBytes().U8(1).U8(0).U8(1).I32(0).I32(0).I32(200000))
                                  .U8(0x66)},
  };
  for (const Case& c : cases) {
    TPCBDesignRuleSet set;
    std::string error;
    EXPECT_FALSE(Load(set, c.section, &error)) << c.name;
    EXPECT_EQ(error, "The File Format Is Error ") << c.name;
    // Loading is all or nothing: the intact rule W and the error limit 9 were readable in some
    // cases, yet neither may reach the set.
    EXPECT_EQ(Names(set, kWidth), "Width:1 ") << c.name;
    EXPECT_EQ(Names(set, kLength), "RuleLength:1 ") << c.name;
    EXPECT_EQ(set.GetMaxErrors(), 500) << c.name;
    EXPECT_EQ(set.GetLongTextTypeRead(2), 0) << c.name;
  }
}

}  // namespace
}  // namespace board
