/*
 * Pins the stored bytes of design-rule records and the behaviour of the rule objects behind them.
 * The record tests build a body field by field, put its length in front, and either compare it
 * with what a rule writes or let a rule read it back. Short-text rules are read from a stream up
 * to their closing tag, while long-text rules read a bare body. The last tests cover the
 * constructors' defaults, the texts shown for codes, and how setters, Assign and layer renumbering
 * treat existing values. Each test builds its own rules, so none depends on another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/MaskRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/SMTRules.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {
namespace {

using testing::TRecordBytes;

// A short text as the rule records store it: a count n + 1, the length n, the bytes.
TRecordBytes& Counted(TRecordBytes& bytes, std::string_view text) {
  return bytes.Short(text);
}

TRecordBytes CountedTexts(std::initializer_list<std::string_view> texts) {
  TRecordBytes bytes;
  for (std::string_view text : texts) Counted(bytes, text);
  return bytes;
}

// Returns just the bytes a rule reports as written, its 2-byte length included. The 0xEE filling
// shows up in a comparison if the rule counts a byte that it never stored, and a count left at -1
// gives an empty result.
std::vector<std::uint8_t> Written(const TWritableRule& rule) {
  std::vector<std::uint8_t> buffer(kRuleRecordArea, 0xEE);
  std::int32_t count = -1;
  rule.WriteRecord(count, buffer);
  buffer.resize(static_cast<std::size_t>(std::max(count, 0)));
  return buffer;
}

// Wraps bytes that already begin with their length, so they go to Load without another call of
// Record.
TRecordBytes FromBytes(const std::vector<std::uint8_t>& bytes) {
  TRecordBytes record;
  record.Data = bytes;
  return record;
}

// Reads one record given as its length and body, followed by the closing tag.
bool Load(TShortTextRule& rule, const TRecordBytes& record, std::string* error = nullptr) {
  TRecordBytes stream = record;
  // The tag comes from the rule's own kind, which lets one helper serve every short-text kind.
  stream.U8(rule.Info().CloseTag);
  platform::RecordReader reader(stream.Data, "The File Format Is Error ", "test");
  const bool loaded = rule.LoadFromStream(reader, 0);
  if (error != nullptr) *error = reader.ErrorDetail();
  // Success also needs the reader to stand right behind the closing tag, so a rule that stops
  // early fails here even when it reports a good load.
  return loaded && reader.AtEnd();
}

// The body of a new clearance rule, byte by byte.
TRecordBytes NewClearanceBody() {
  // In order: Enabled, the two scope kinds, the gap, the texts (name, comment, first scope, second
  // scope) and AddedRule. That is 3 + 4 + 29 + 4 + 1 = 41 bytes, the 4 being the count bytes of
  // the texts.
  TRecordBytes body;
  body.U8(1).U8(0).U8(0).I32(100000);
  body.Append(CountedTexts({"Clearance", "", "All Nets", "All Nets"}));
  return body.U8(1);
}

TEST(RuleRecordTest, ClearanceRecordIsWrittenAndReadAsItsBytes) {
  TClearance rule;
  TRecordBytes record;
  record.Record(NewClearanceBody());
  ASSERT_EQ(record.Size(), 43u);  // 14 plus the text counts 10, 1, 9 and 9
  EXPECT_EQ(Written(rule), record.Data);
  // GetRecordSize covers the 41 bytes of the body; the 2 bytes of the length in front come on top.
  EXPECT_EQ(rule.GetRecordSize() + 2, 43);

  TRecordBytes changed;
  // The values differ from a new rule's, so a field that was not read would show its default. The
  // negative gap is taken as it stands: reading applies no range check to it.
  changed.U8(0).U8(kScopeNet).U8(kScopeNetClass).I32(-5);
  changed.Append(CountedTexts({"HV", "keep apart", "GND", "Power"})).U8(1);
  TClearance read;
  ASSERT_TRUE(Load(read, TRecordBytes().Record(changed)));
  EXPECT_EQ(read.GetEnabled(), 0);
  EXPECT_EQ(read.GetGap(), -5);
  EXPECT_EQ(read.GetName(), "HV");
  EXPECT_EQ(read.GetComment(), "keep apart");
  EXPECT_EQ(read.GetFirstScope()->GetKind(), kScopeNet);
  EXPECT_EQ(read.GetFirstScope()->GetName(), "GND");
  EXPECT_EQ(read.GetSecondScope()->GetKind(), kScopeNetClass);
  EXPECT_EQ(read.GetSecondScope()->GetName(), "Power");
  EXPECT_EQ(read.GetFirstScope()->GetNetId(), 0);  // identifiers are never stored
  EXPECT_EQ(read.GetSecondScope()->GetNetClassId(), 0);
  // Writing the read rule again must give the same bytes, which also covers fields that have no
  // assertion of their own above.
  EXPECT_EQ(Written(read), TRecordBytes().Record(changed).Data);
}

TEST(RuleRecordTest, OptionalLongTextsAndEmptyCounts) {
  struct Case {
    const char* name;
    TRecordBytes tail;  // after AddedRule, inside the body
    std::string name_;
    std::string comment;
    std::string firstScope;
  };
  // Long texts follow AddedRule in the order name, comment, first scope, and each one present
  // replaces its short text. In the last case -7 takes no bytes, so the 0 behind it is the
  // comment's length and "VCC" lands in the first scope.
  const Case cases[] = {
      {"NoLongTexts", {}, "HV", "c", "GND"},
      {"LongName", TRecordBytes().Long("High voltage"), "High voltage", "c", "GND"},
      {"LongNameOfLengthZeroKeeps", TRecordBytes().I32(0).Long("note"), "HV", "note", "GND"},
      {"NegativeLengthTakesNoBytes", TRecordBytes().I32(-7).I32(0).Long("VCC"), "HV", "c", "VCC"},
  };
  for (const Case& c : cases) {
    TRecordBytes body;
    body.U8(1).U8(1).U8(0).I32(1);
    // The tail goes inside the body, so Record counts it in the length. A body that ends at
    // AddedRule is complete too, as the case without long texts shows.
    body.Append(CountedTexts({"HV", "c", "GND", "All Nets"})).U8(1).Append(c.tail);
    TClearance rule;
    ASSERT_TRUE(Load(rule, TRecordBytes().Record(body))) << c.name;
    EXPECT_EQ(rule.GetName(), c.name_) << c.name;
    EXPECT_EQ(rule.GetComment(), c.comment) << c.name;
    EXPECT_EQ(rule.GetFirstScope()->GetName(), c.firstScope) << c.name;
  }

  // A count of 0 leaves the constructor's text; a count of 1 stores an empty one.
  TRecordBytes body;
  // After the gap come the name with count 0, the comment with count 1 and length 0, both scope
  // names with count 0, and AddedRule. A count of 0 has no length byte behind it.
  body.U8(1).U8(0).U8(0).I32(1).U8(0).U8(1).U8(0).U8(0).U8(0).U8(1);
  TClearance rule;
  ASSERT_TRUE(Load(rule, TRecordBytes().Record(body)));
  EXPECT_EQ(rule.GetName(), "Clearance");
  EXPECT_EQ(rule.GetComment(), "");
  EXPECT_EQ(rule.GetFirstScope()->GetName(), "All Nets");
}

TEST(RuleRecordTest, TextsThroughEveryCipherFlag) {
  // The deciphering layer hands back the stored bytes, so every flag reads them as stored.
  TRecordBytes body;
  // The name's two stored bytes come back as the single character U+5730, so texts are converted
  // when read and are not handed over as raw bytes.
  body.U8(1).U8(0).U8(0).I32(1).Append(CountedTexts({"\xB5\xD8", "c", "GND", "All Nets"})).U8(1);
  // The name's long text has length 0 and keeps the short one; the comment's replaces "c".
  body.I32(0).Long("long comment");
  for (std::uint8_t flag : {0, 1, 2}) {
    TRecordBytes stream = TRecordBytes().Record(body).U8(0x86);
    platform::RecordReader reader(stream.Data, "The File Format Is Error ", "test");
    TClearance rule;
    ASSERT_TRUE(rule.LoadFromStream(reader, flag)) << int(flag);
    EXPECT_EQ(rule.GetName(), "\u5730") << int(flag);
    EXPECT_EQ(rule.GetComment(), "long comment") << int(flag);
    EXPECT_EQ(rule.GetFirstScope()->GetName(), "GND") << int(flag);
  }
}

TEST(RuleRecordTest, DamagedRecordsFail) {
  struct Case {
    const char* name;
    TRecordBytes stream;  // without the closing tag unless given
    bool closeTag;
  };
  // On its own this record is good; its case fails because the data ends before a closing tag is
  // found.
  const TRecordBytes sound = TRecordBytes().Record(NewClearanceBody());
  TRecordBytes tooLong;
  tooLong.U16(10241).Append(NewClearanceBody());
  // The stream really holds all 10241 bytes, so the record is refused for its length and not
  // because the data runs out. The array is padded with zeros behind the real fields.
  tooLong.Data.resize(2 + 10241 + 1, 0);
  TRecordBytes lengthPastTheData;
  // The length claims 200 bytes where the body has 41 and one closing tag follows.
  lengthPastTheData.U16(200).Append(NewClearanceBody());
  TRecordBytes countBelowLength;  // "Clearance" counted as 5 but claiming 9 characters
  // The count covers the length byte as well, so 5 leaves room for four characters, not nine.
  countBelowLength.Record(TRecordBytes().U8(1).U8(0).U8(0).I32(1).U8(5).U8(9).Raw("Clearance").U8(1).U8(0).U8(1).U8(0).U8(1));
  TRecordBytes hugeLongText;
  // 102401 is one more than the longest text allowed, and none of its bytes follow.
  hugeLongText.Record(TRecordBytes().Append(NewClearanceBody()).I32(102401));
  const Case cases[] = {
      {"NoClosingTag", sound, false},
      {"BodyOver10240", tooLong, true},
      {"LengthPastTheData", lengthPastTheData, true},
      {"TextLongerThanItsCount", countBelowLength, true},
      {"LongTextOver102400", hugeLongText, true},
  };
  for (const Case& c : cases) {
    TRecordBytes stream = c.stream;
    if (c.closeTag) stream.U8(0x86);
    platform::RecordReader reader(stream.Data, "The File Format Is Error ", "test");
    TClearance rule;
    EXPECT_FALSE(rule.LoadFromStream(reader, 0)) << c.name;
    // Error gives the general text that the reader was built with; the particular reason is kept
    // apart in ErrorDetail.
    EXPECT_EQ(reader.Error(), "The File Format Is Error ") << c.name;
  }
}

TEST(RuleRecordTest, BytesBeforeTheClosingTagArePassedOver) {
  // Behind the body, 0x12 and 0x85 are skipped and 0x86 ends the record. The 0x99 must stay
  // unread, since in a rule-set section the next record's opening tag would stand there.
  TRecordBytes stream = TRecordBytes().Record(NewClearanceBody()).U8(0x12).U8(0x85).U8(0x86).U8(0x99);
  platform::RecordReader reader(stream.Data, "The File Format Is Error ", "test");
  TClearance rule;
  ASSERT_TRUE(rule.LoadFromStream(reader, 0));
  EXPECT_EQ(reader.BytesLeft(), 1u);
}

TEST(RuleRecordTest, RecordLayoutsOfKindsWithOwnFields) {
  // Each fixture is the body of a new rule of the kind, then a changed one.
  TRouteVia via;
  TRecordBytes viaBody;
  // The via list, a count of 1 and one entry, stands between the texts and AddedRule, whereas a
  // layer rule keeps its list in front of the texts. The 2-byte value before the texts is the
  // current via style.
  viaBody.U8(1).U8(0).U16(1).Append(CountedTexts({"Via", "", "All Nets"})).I32(1).I32(1).U8(1);
  EXPECT_EQ(Written(via), TRecordBytes().Record(viaBody).Data);

  TPlaneConnect plane;
  TRecordBytes planeBody;
  planeBody.U8(1).U8(0).U8(4).I32(100000).I32(100000).I32(100000).U8(0);
  planeBody.Append(CountedTexts({"PlaneConnect", "", "All Nets"})).U8(1);
  EXPECT_EQ(Written(plane), TRecordBytes().Record(planeBody).Data);

  TRouteLayer layer;
  TRecordBytes layerBody;
  layerBody.U8(1).U8(0).I32(2).I32(1).I32(48).Append(CountedTexts({"RouteLayer", "", "All Nets"})).U8(1);
  EXPECT_EQ(Written(layer), TRecordBytes().Record(layerBody).Data);
  // The 7 fixed bytes are Enabled, the scope kind, the 4-byte list count and AddedRule. With two
  // entries of 4 bytes and the three texts, the body comes to 7 + 8 + 12 + 2 + 10 = 39 bytes.
  EXPECT_EQ(layer.GetRecordSize(), 7 + 4 * 2 + (1 + 11) + (1 + 1) + (1 + 9));

  TRoomDefinition room;
  TRecordBytes roomBody;
  roomBody.U8(1).U8(3).U8(1).U8(1).I32(0).I32(10000000).I32(10000000).I32(60000000).I32(60000000);
  roomBody.Append(CountedTexts({"Room Definition", "", "All Components"})).U8(1);
  EXPECT_EQ(Written(room), TRecordBytes().Record(roomBody).Data);

  // The fan-out's reserved fields survive a read and a write, whatever they hold.
  TRecordBytes fanoutBody;
  // Neighbouring bytes hold different values, so a field read one place off would give a wrong
  // result. The direction is the 3 after the scope kind; the style, BGA direction and BGA via mode
  // are the 2, 4 and 1 before the texts.
  fanoutBody.U8(1).U8(4).U8(3).U8(9).U8(8).U8(7).U8(6).I32(-123456).U8(5).U8(2).U8(4).U8(1);
  fanoutBody.Append(CountedTexts({"F", "", "U1"})).U8(1);
  TFanout fanout;
  ASSERT_TRUE(Load(fanout, TRecordBytes().Record(fanoutBody)));
  EXPECT_EQ(fanout.GetDirection(), 3);
  EXPECT_EQ(fanout.GetStyle(), 2);
  EXPECT_EQ(fanout.GetBgaDirection(), 4);
  EXPECT_EQ(fanout.GetBgaViaMode(), 1);
  EXPECT_EQ(Written(fanout), TRecordBytes().Record(fanoutBody).Data);
}

TEST(RuleRecordTest, ReadOnlyAndComponentScopedKinds) {
  // Clearance to the outline: read, never written; a long name replaces just the name.
  TRecordBytes outline;
  outline.U8(1).U8(kScopeNetClass).I32(300000).Append(CountedTexts({"Edge", "near", "Power"})).U8(1);
  // Only one long text follows, so the comment and the scope name keep their short texts.
  outline.Long("Edge of the board");
  TClearanceToOutLine toOutline;
  ASSERT_TRUE(Load(toOutline, TRecordBytes().Record(outline)));
  EXPECT_EQ(toOutline.GetName(), "Edge of the board");
  EXPECT_EQ(toOutline.GetComment(), "near");
  EXPECT_EQ(toOutline.GetScope()->GetName(), "Power");
  EXPECT_EQ(toOutline.GetMinClearance(), 300000);

  // A polygon connection scoped to one component keeps that scope through a round trip.
  TPolygonConnect polygon;
  // This kind starts out scoped to all nets, so the component scope shows that reading keeps the
  // stored scope kind and does not force it back to a net kind.
  polygon.GetScope()->SetKind(kScopeComponent);
  polygon.GetScope()->SetName("U12");
  polygon.SetConnectStyle(2);
  TPolygonConnect read;
  ASSERT_TRUE(Load(read, FromBytes(Written(polygon))));
  EXPECT_EQ(read.GetScope()->GetKind(), kScopeComponent);
  EXPECT_EQ(read.GetScope()->GetName(), "U12");
  EXPECT_EQ(read.GetConnectStyle(), 2);
}

TEST(RuleRecordTest, ListCountsAreBoundedToTheRecord) {
  struct Case {
    const char* name;
    std::int32_t count;
    std::vector<std::uint32_t> expected;
  };
  const Case cases[] = {
      {"Zero", 0, {}},
      {"Negative", -3, {}},
      {"Oversized", 1000000, {5, 6}},  // only the two entries that the body holds
  };
  for (const Case& c : cases) {
    TRecordBytes body;
    body.U8(1).U8(0).I32(c.count);
    // The body stops after the list, without texts or AddedRule, and must still load. With the
    // count of -3 these eight bytes are not list entries.
    if (c.count != 0) body.I32(5).I32(6);
    TRouteLayer rule;
    ASSERT_TRUE(Load(rule, TRecordBytes().Record(body))) << c.name;
    ASSERT_EQ(rule.GetLayerCount(), static_cast<std::int32_t>(c.expected.size())) << c.name;
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(rule.GetLayer(static_cast<std::int32_t>(i)), c.expected[i]);
  }
  TRecordBytes viaBody;
  // The list count of -1 takes no entries, so the very next byte is AddedRule. Its 0 replaces the
  // 1 of a new rule, which proves that the reader went on at the right place.
  viaBody.U8(1).U8(0).U16(2).Append(CountedTexts({"V", "", "All Nets"})).I32(-1).U8(0);
  TRouteVia via;
  ASSERT_TRUE(Load(via, TRecordBytes().Record(viaBody)));
  EXPECT_EQ(via.GetViaStyleCount(), 0);
  EXPECT_EQ(via.GetCurrentViaStyle(), 2);
  EXPECT_EQ(via.GetAddedRule(), 0);
}

TEST(RuleRecordTest, WriterKeepsTextsAndListsWithinTheRecord) {
  TRouteLayer rule;
  rule.SetName(std::string(255, 'n'));  // the count of 255 characters would not fit
  // A new rule already lists 1 and 48, and a code already present is not added twice, so the list
  // ends with 4999 entries, about twice what a record can hold.
  for (std::uint32_t code = 2; code < 5000; ++code) rule.AddLayer(code);
  const std::vector<std::uint8_t> bytes = Written(rule);
  ASSERT_FALSE(bytes.empty());
  EXPECT_LE(bytes.size(), kRuleRecordArea);
  // GetRecordSize must allow for the same cuts as the writer, or it would count the dropped
  // entries and the dropped character of the name.
  EXPECT_EQ(bytes.size(), rule.GetRecordSize() + 2u);
  // 277 bytes besides the entries (the name takes 1 + 255), so 2490 entries fit.
  EXPECT_EQ(bytes.size(), 277u + 4 * 2490);
  TRouteLayer read;
  ASSERT_TRUE(Load(read, FromBytes(bytes)));
  // The count is one byte holding the length plus 1, so 254 characters with a count of 255 are the
  // most a short text can carry.
  EXPECT_EQ(read.GetName(), std::string(254, 'n'));
  EXPECT_EQ(read.GetLayerCount(), 2490);

  // Two-byte characters are never split: 254 bytes hold 127 of them.
  std::string wide;
  // Each character takes three bytes in this string but two in the record, so the 200 characters
  // would need 400 bytes there.
  for (int i = 0; i < 200; ++i) wide += "\u5730";
  TClearance named;
  named.SetComment(wide);
  TClearance namedRead;
  ASSERT_TRUE(Load(namedRead, FromBytes(Written(named))));
  // 254 / 2 = 127 characters remain, which are 127 * 3 = 381 bytes of the string in memory.
  EXPECT_EQ(namedRead.GetComment(), wide.substr(0, 127 * 3));

  std::int32_t count = -1;
  // The record needs 43 bytes. The count must be set to 0 and not left at -1, as callers take 0 to
  // mean that nothing was written.
  std::vector<std::uint8_t> small(10);
  TClearance().WriteRecord(count, small);
  EXPECT_EQ(count, 0);  // a buffer too small takes nothing
}

TEST(RuleRecordTest, EveryWritableKindReadsBackWhatItWrites) {
  TPCBDesignRuleSet set;
  for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind) {
    if (!RuleKindInfo(kind)->Writable) continue;
    // Relies on a new set holding at least one rule of every writable kind. These rules carry
    // AddedRule 0, unlike a rule made by Create.
    const auto& rule = static_cast<const TWritableRule&>(*set.GetRule(kind, 0));
    const std::vector<std::uint8_t> bytes = Written(rule);
    EXPECT_EQ(bytes.size(), rule.GetRecordSize() + 2u) << kind;
    TRulePtr read(RuleKindInfo(kind)->Create());
    ASSERT_TRUE(Load(static_cast<TShortTextRule&>(*read), FromBytes(bytes))) << kind;
    EXPECT_EQ(Written(static_cast<const TWritableRule&>(*read)), bytes) << kind;
    // The rule read into starts with AddedRule 1, so the 0 can only have come from the record.
    EXPECT_EQ(read->GetAddedRule(), 0) << kind;
  }
  TSMDNeckDown neck;
  neck.SetNeckDown(0.5);
  TSMDNeckDown neckRead;
  ASSERT_TRUE(Load(neckRead, FromBytes(Written(neck))));
  EXPECT_EQ(neckRead.GetNeckDown(), 0.5);
}

TEST(RuleRecordTest, LongTextBodies) {
  TRecordBytes shield;
  // Enabled, two scope kinds, the gap and AddedRule, then four long texts of length 0. Each leaves
  // the constructor's text in place, so the names checked below are the defaults.
  shield.U8(0).U8(kScopeNetClass).U8(kScopeNet).I32(250000).U8(1).I32(0).I32(0).I32(0).I32(0);
  TRuleShield rule;
  // ReadRecord takes the bare body, with no length in front and no closing tag behind it.
  ASSERT_TRUE(rule.ReadRecord(shield.Data, 0));
  EXPECT_EQ(rule.GetName(), "Shield");
  EXPECT_EQ(rule.GetComment(), "Comment");
  EXPECT_EQ(rule.GetFirstScope()->GetName(), "All Nets");
  EXPECT_EQ(rule.GetSecondScope()->GetName(), "No Net");
  EXPECT_EQ(rule.GetFirstScope()->GetKind(), kScopeNetClass);
  EXPECT_EQ(rule.GetGap(), 250000);
  EXPECT_EQ(rule.GetEnabled(), 0);

  TRecordBytes orientations;
  orientations.U8(1).U8(kScopeComponent);
  for (int i = 0; i < 9; ++i) orientations.U8(1);
  // The 1 is AddedRule. The empty text in the middle keeps the default comment, while the name and
  // the scope around it are replaced.
  orientations.U8(1).Long("Rot").Long("").Long("U7");
  TCompOrientations rotations;
  ASSERT_TRUE(rotations.ReadRecord(orientations.Data, 0));
  EXPECT_EQ(rotations.GetAllow45() + rotations.GetAllow135() + rotations.GetAllow225() + rotations.GetAllow315() +
                rotations.GetAllowAny() + rotations.GetAllow0(),
            6);
  EXPECT_EQ(rotations.GetName(), "Rot");
  EXPECT_EQ(rotations.GetComment(), "Comment");
  EXPECT_EQ(rotations.GetScope()->GetName(), "U7");

  TPermittedLayers layers;
  // The two zeros after the scope kind are the top and bottom flags; the 1 is AddedRule, and the
  // three lengths of 0 keep the default texts.
  ASSERT_TRUE(layers.ReadRecord(TRecordBytes().U8(1).U8(3).U8(0).U8(0).U8(1).I32(0).I32(0).I32(0).Data, 0));
  EXPECT_EQ(layers.GetTopAllowed(), 0);
  EXPECT_EQ(layers.GetBottomAllowed(), 0);

  TPcbRuleLength length;  // the texts run past the body
  EXPECT_FALSE(length.ReadRecord(TRecordBytes().U8(1).U8(0).U8(1).I32(0).I32(5).I32(40).Raw("x").Data, 0));
}

TEST(RuleRecordTest, LongTextBodyKeepsEmptyTexts) {
  // A long text of length 0 leaves the field as it was, so an emptied comment of a
  // long-text kind (default "Comment") and an emptied scope name are stored as one
  // zero byte, the text ending at its first zero.
  TRuleShield rule;
  rule.SetComment("");
  rule.GetSecondScope()->SetName("");
  platform::RecordWriter writer;
  // SaveRecord writes the body alone, so its output can go straight to ReadRecord.
  rule.SaveRecord(writer);
  TRuleShield read;
  ASSERT_TRUE(read.ReadRecord(writer.Data(), 0));
  EXPECT_EQ(read.GetName(), "Shield");
  // The rule read into starts with the comment "Comment", so an empty result shows that the stored
  // zero byte replaced it.
  EXPECT_EQ(read.GetComment(), "");
  EXPECT_EQ(read.GetFirstScope()->GetName(), "All Nets");
  EXPECT_EQ(read.GetSecondScope()->GetName(), "");
}

TEST(RuleRecordTest, KindDefaults) {
  struct Case {
    std::int32_t kind;
    const char* name;
    const char* category;
    const char* kindText;
    std::uint8_t scope;
    const char* comment;
  };
  // Names and texts are compared letter for letter, so a spelling such as "MathchedLengths" must
  // stay as it is. The kinds from 23 on listed here start with the comment "Comment", the lower
  // ones with an empty one.
  const Case cases[] = {
      {1, "Width", "Routing", "Width", 0, ""},
      {3, "Priority", "Routing", "Priority", 0, ""},
      {4, "RouteLayer", "Routing", "Layer", 0, ""},
      {7, "Fanout", "Routing", "Fanout", 3, ""},
      {8, "PlaneConnect", "Plane", "Plane Connect", 0, ""},
      {10, "PolygonConnect", "Plane", "Polygon Connect", 0, ""},
      {12, "SMDPlane", "SMT", "SMD To Plane", 3, ""},
      {15, "PasteMaskExp", "Mask", "Paste Mask Exp", 3, ""},
      {16, "Clearance", "Electrical", "Clearance", 0, ""},
      {17, "Room Definition", "Placement", "Room Definition", 3, ""},
      {20, "CompClearanceToOutLine", "Placement", "CompClearanceToOutLine", 3, ""},
      {23, "MathchedLengths", "High Speed", "Matched Nets Lengths", 0, "Comment"},
      {25, "ViasUnderSmd", "High Speed", "Vias Under SMD", 3, "Comment"},
      {28, "differentialpairs", "High Speed", "DifferentialPairs", 0, "Comment"},
      {30, "Component Orientations", "Placement", "Component Orientations", 3, "Comment"},
  };
  for (const Case& c : cases) {
    TRulePtr rule(RuleKindInfo(c.kind)->Create());
    std::string text;
    EXPECT_EQ(rule->GetName(), c.name);
    rule->GetCategoryText(text);
    EXPECT_EQ(text, c.category) << c.name;
    rule->GetKindText(text);
    EXPECT_EQ(text, c.kindText) << c.name;
    EXPECT_EQ(rule->GetScope()->GetKind(), c.scope) << c.name;
    // Scope kind 0 goes with the name "All Nets" and 3 with "All Components"; the default kind and
    // name have to agree.
    EXPECT_EQ(rule->GetScope()->GetName(), c.scope == 0 ? "All Nets" : "All Components") << c.name;
    EXPECT_EQ(rule->GetComment(), c.comment) << c.name;
    EXPECT_EQ(rule->GetPriority(), 1);
    EXPECT_EQ(rule->GetAddedRule(), 1);
  }
  for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind) {
    // The set's loops use the kind number as the index, so an entry at the wrong place would make
    // rules of one kind be treated as another.
    EXPECT_EQ(RuleKindInfo(kind)->Number, kind);
  }
  TRuleShield shield;
  // The second scope of a shield is a single net, not all nets, and its default name is the one
  // that stands for net identifier 0.
  EXPECT_EQ(shield.GetSecondScope()->GetKind(), kScopeNet);
  EXPECT_EQ(shield.GetSecondScope()->GetName(), "No Net");
  EXPECT_EQ(TDifferentialPairs().GetDistance(), 1010000);
  TRouteWidth width;
  EXPECT_EQ(width.GetWidthRange()->GetMinimum(), 10000);
  EXPECT_EQ(width.GetWidthRange()->GetMaximum(), 500000);
  EXPECT_EQ(width.GetWidthRange()->GetPreferred(), 100000);
}

TEST(RuleRecordTest, ValueTexts) {
  std::string text;
  // The eighth entry is for code 7, which has no text. Since the string is reused, the getter must
  // clear the "Starburst" left by code 6.
  const char* topologies[] = {"Shortest",        "Horizontal",     "Vertical", "Daisy-Simple",
                              "Daisy-MidDriven", "Daisy-Balanced", "Starburst", ""};
  TRouteTopology topology;
  for (std::uint8_t code = 0; code < 8; ++code) {
    topology.SetTopology(code);
    topology.GetTopologyText(text);
    EXPECT_EQ(text, topologies[code]);
  }
  TPCBMatchedLengths matched;
  // Code 3 is past the known styles and falls back to the text of code 0.
  const char* styles[] = {"90 Degrees", "45 Degrees", "Rounded", "90 Degrees"};
  for (std::uint8_t code = 0; code < 4; ++code) {
    matched.SetStyle(code);
    matched.GetStyleText(text);
    EXPECT_EQ(text, styles[code]);
  }
  TDifferentialPairs pairs;
  pairs.SetLayerChecking(1);
  pairs.GetLayerCheckingText(text);
  EXPECT_EQ(text, "Adjacent Layers");
  // Any code without a text of its own would be hard to show, so 7 must give the text "Same Layer"
  // and not an empty one.
  pairs.SetLayerChecking(7);
  pairs.GetLayerCheckingText(text);
  EXPECT_EQ(text, "Same Layer");
}

// Opens the protected category code to the test, so that a rule can be given a category that has
// no text.
class TForeignClearance : public TClearance {
 public:
  void SetCategoryCode(std::uint8_t code) { Category = code; }
};

TEST(RuleRecordTest, SettersAssignAndScopes) {
  TClearance clearance;
  // Setters differ in how they compare. A clearance name and a solder mask comment take a change
  // of letter case alone, while the shield's name and comment and the paste mask comment keep the
  // spelling they have.
  clearance.SetName("CLEARANCE");
  EXPECT_EQ(clearance.GetName(), "CLEARANCE");
  TRuleShield shield;
  shield.SetName("SHIELD");
  EXPECT_EQ(shield.GetName(), "Shield");
  shield.SetComment("comment");
  EXPECT_EQ(shield.GetComment(), "Comment");
  TPasteMaskExp paste;
  paste.SetComment("x");
  paste.SetComment("X");
  EXPECT_EQ(paste.GetComment(), "x");
  TSolderMaskExp solder;
  solder.SetComment("x");
  solder.SetComment("X");
  EXPECT_EQ(solder.GetComment(), "X");

  TRuteObject scope;
  scope.SetName("All Nets");
  scope.SetName("all nets");
  EXPECT_EQ(scope.GetName(), "All Nets");
  scope.SetName("GND");
  EXPECT_EQ(scope.GetName(), "GND");
  scope.Assign(nullptr);
  EXPECT_EQ(scope.GetName(), "GND");

  TClearance source;
  // The target keeps its own priority 3 through Assign, and the source's empty comment does not
  // erase "mine". The gap and the scopes are copied, including the net identifier that records
  // never store.
  source.SetPriority(7);
  source.SetGap(5);
  source.SetComment("");
  source.GetSecondScope()->SetKind(kScopeNet);
  source.GetSecondScope()->SetNetId(12);
  TClearance target;
  target.SetPriority(3);
  target.SetComment("mine");
  target.Assign(&source);
  EXPECT_EQ(target.GetPriority(), 3);
  EXPECT_EQ(target.GetGap(), 5);
  EXPECT_EQ(target.GetComment(), "mine");
  EXPECT_EQ(target.GetSecondScope()->GetNetId(), 12);
  target.Assign(nullptr);
  EXPECT_EQ(target.GetGap(), 5);

  TRouteLayer layers;
  // The marks must be cleared before a round of renumbering. The first call turns layer 1 into 2
  // and marks that entry, so the second call does not turn it back into 1; without marks a swap of
  // two layers would undo itself.
  layers.ResetRemapMarks(0);
  layers.RenumberLayer(1, 2);
  layers.RenumberLayer(2, 1);
  EXPECT_EQ(layers.GetLayer(0), 2u);
  EXPECT_EQ(layers.GetLayer(1), 48u);
  // The list has two entries, so index 2 is past its end and gives 0.
  EXPECT_EQ(layers.GetLayer(2), 0u);
  // Layer 48 is already listed, so the count stays at 2.
  layers.AddLayer(48);
  EXPECT_EQ(layers.GetLayerCount(), 2);
  EXPECT_TRUE(layers.HasLayer(48));
  EXPECT_FALSE(layers.HasLayer(1));

  TRoomDefinition room;
  // The two coordinates differ, so storing them in the wrong order would be noticed.
  room.SetFirstCorner({10000000, 5});
  EXPECT_EQ(room.GetFirstCorner(), (TPoint{10000000, 5}));

  TForeignClearance foreign;
  foreign.SetCategoryCode(9);
  // Starts non-empty to show that an unknown category clears the text and does not leave it alone.
  std::string text = "x";
  foreign.GetCategoryText(text);
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace board
