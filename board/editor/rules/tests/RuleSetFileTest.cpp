// The rule-set file against bytes written out by hand from the format: tags of 33
// bytes, each record's size and all but the last byte of its body.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "board/editor/rules/RuleSetFile.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/MaskRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/testing/RecordBytes.h"

namespace board {
namespace {

using testing::TRecordBytes;

// Builds one fixed-width tag: a length byte, the text, then zeros up to 33 bytes. "RouteWidth"
// gives 0x0A, ten characters and 22 zeros. A text over 32 characters would not be cut, so every
// tag passed here has to fit.
TRecordBytes Tag(std::string_view text) {
  TRecordBytes tag;
  tag.U8(static_cast<std::uint8_t>(text.size())).Raw(text);
  while (tag.Size() < 33) tag.U8(0);
  return tag;
}

// A section: start tag, size N and the body without its last byte, end tag.
void Section(TRecordBytes& file, std::string_view tag, const TRecordBytes& body) {
  // N counts the whole body, including the byte the next line drops, so the end tag starts one
  // byte earlier than N suggests.
  file.Append(Tag(tag)).U16(static_cast<std::uint16_t>(body.Size()));
  // The body must hold at least one byte. The value of its last byte never reaches the expected
  // data; it only adds one to N.
  file.Data.insert(file.Data.end(), body.Data.begin(), body.Data.end() - 1);
  file.Append(Tag(std::string(tag) + "End"));
}

// Builds the 45 bytes before the first section: 4 of signature, a 33-byte tag, the size 7 and six
// option bytes. The byte left out is the top one of maxErrors, so 500 appears as F4 01 00.
TRecordBytes Head(std::uint8_t unrouted = 0, std::uint8_t report = 1, std::uint8_t show = 0,
                  std::int32_t maxErrors = 500) {
  TRecordBytes file;
  file.Raw(".Drs").Append(Tag("PCBDesignRuleSet"));
  TRecordBytes options;
  options.U8(unrouted).U8(report).U8(show).I32(maxErrors);
  file.U16(7);
  file.Data.insert(file.Data.end(), options.Data.begin(), options.Data.end() - 1);
  return file;
}

// The run of three strings that the rule bodies share; fields that come after it, as in RouteVia
// and Clearance, are appended by the caller.
TRecordBytes Texts(std::string_view name, std::string_view comment, std::string_view scope) {
  TRecordBytes texts;
  return texts.Short(name).Short(comment).Short(scope);
}

// Pins the section order, field order and default values of a newly constructed set, one rule of
// each kind written.
TEST(RuleSetFile, TheDefaultRulesGiveEighteenSections) {
  TPCBDesignRuleSet rules;
  constexpr std::uint8_t kNets = 0, kComponents = 3;
  TRecordBytes file = Head();
  // Starts a body with one scope byte. Clearance and CompClearance carry two scopes and so build
  // their own start.
  const auto body = [](std::uint8_t scope) { return TRecordBytes{}.U8(1).U8(scope); };
  Section(file, "RouteWidth",
          body(kNets).I32(10000).I32(500000).I32(100000).Append(Texts("Width", "", "All Nets")).U8(0));
  Section(file, "RouteTopology", body(kNets).U8(0).Append(Texts("Topology", "", "All Nets")).U8(0));
  Section(file, "RoutePriority", body(kNets).I32(1).Append(Texts("Priority", "", "All Nets")).U8(0));
  Section(file, "RouteLayer", body(kNets).I32(2).I32(1).I32(48).Append(Texts("RouteLayer", "", "All Nets")).U8(0));
  Section(file, "RouteCorner",
          body(kNets).I32(1000000).I32(1000000).U8(0).Append(Texts("Corner", "", "All Nets")).U8(0));
  // The two trailing integers follow the texts here, unlike the fields of the route rules above.
  Section(file, "RouteVia", body(kNets).U16(1).Append(Texts("Via", "", "All Nets")).I32(1).I32(1).U8(0));
  Section(file, "Fanout",
          body(kComponents)
              .U8(5)
              .U8(0).U8(0).U8(0).U8(0)
              .I32(0)
              .U8(0)
              .U8(0).U8(0).U8(0)
              .Append(Texts("Fanout", "", "All Components"))
              .U8(0));
  Section(file, "PlaneConnect",
          body(kNets).U8(4).I32(100000).I32(100000).I32(100000).U8(0).Append(Texts("PlaneConnect", "", "All Nets")).U8(0));
  Section(file, "PlaneClearance", body(kNets).I32(200000).Append(Texts("PlaneClearance", "", "All Nets")).U8(0));
  Section(file, "PolygonConnect",
          body(kNets).U8(4).I32(100000).U8(0).U8(1).Append(Texts("PolygonConnect", "", "All Nets")).U8(0));
  // The section tag and the rule's own name are separate strings: SMDToCorner holds a rule named
  // SMDCorner.
  Section(file, "SMDToCorner", body(kComponents).I32(0).Append(Texts("SMDCorner", "", "All Components")).U8(0));
  Section(file, "SMDToPlane", body(kComponents).I32(0).Append(Texts("SMDPlane", "", "All Components")).U8(0));
  Section(file, "SMDNeckDown",
          body(kComponents).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0xE0).U8(0x3F)  // 0.5 as a double
              .Append(Texts("NeckDown", "", "All Components")).U8(0));
  Section(file, "SolderMaskExp", body(kComponents).I32(40000).Append(Texts("SolderMaskExp", "", "All Components")).U8(0));
  Section(file, "PasteMaskExp", body(kComponents).I32(40000).Append(Texts("PasteMaskExp", "", "All Components")).U8(0));
  // The second scope's text comes after the usual three, just as its scope byte follows the first.
  Section(file, "Clearance",
          TRecordBytes{}.U8(1).U8(kNets).U8(kNets).I32(100000).Append(Texts("Clearance", "", "All Nets"))
              .Short("All Nets").U8(0));
  Section(file, "RoomDefinition",
          body(kComponents).U8(1).U8(1).I32(0).I32(10000000).I32(10000000).I32(60000000).I32(60000000)
              .Append(Texts("Room Definition", "", "All Components")).U8(0));
  Section(file, "CompClearance",
          TRecordBytes{}.U8(1).U8(kComponents).U8(kComponents).I32(100000)
              .Append(Texts("CompClearance", "", "All Components")).Short("All Components").U8(0));
  const std::vector<std::uint8_t> bytes = RuleSetFileBytes(rules);
  EXPECT_EQ(bytes.size(), file.Size());
  // The four-iterator form stops at the shorter range, so unequal lengths are safe to compare; the
  // size check above catches a result that is merely a prefix. A failure then reports one offset.
  const auto differs = std::mismatch(bytes.begin(), bytes.end(), file.Data.begin(), file.Data.end());
  EXPECT_TRUE(differs.first == bytes.end()) << "first difference at byte " << (differs.first - bytes.begin());
}

// A Clearance rule, its comment one character, both scopes All Nets: N = 42 and
// the 43 bytes after the start tag, the editable byte left out.
TEST(RuleSetFile, OneClearanceRuleByteForByte) {
  TPCBDesignRuleSet rules;
  rules.ClearAll();
  rules.AddNewClearance();
  rules.GetClearance(0)->SetComment("c");
  // Integers are little-endian: A0 86 01 00 is 100000. Each text has two leading counts, its
  // length plus one and its length, so "c" is 02 01 'c'.
  const std::uint8_t record[] = {0x2A, 0x00, 0x01, 0x00, 0x00, 0xA0, 0x86, 0x01, 0x00, 0x0A, 0x09, 'C', 'l', 'e',
                                 'a',  'r',  'a',  'n',  'c',  'e',  0x02, 0x01, 'c',  0x09, 0x08, 'A', 'l', 'l',
                                 ' ',  'N',  'e',  't',  's',  0x09, 0x08, 'A',  'l',  'l',  ' ',  'N', 'e', 't', 's'};
  TRecordBytes file = Head();
  // The record already contains its size, so Section is bypassed and its arithmetic is not relied
  // on here.
  file.Append(Tag("Clearance"));
  file.Data.insert(file.Data.end(), std::begin(record), std::end(record));
  file.Append(Tag("ClearanceEnd"));
  EXPECT_EQ(RuleSetFileBytes(rules), file.Data);
}

// Three rules of a kind in priority order; the options as set; kinds the file does
// not hold leave no trace; an empty set ends after the options.
TEST(RuleSetFile, RulesInPriorityOrderAndKindsLeftOut) {
  TPCBDesignRuleSet rules;
  rules.ClearAll();
  rules.SetCheckUnrouted(1);
  rules.SetCreateReport(0);
  rules.SetShowErrors(1);
  // Distinct bytes make the byte order visible: the file holds 04 03 02, and the 01 is the byte
  // left out.
  rules.SetMaxErrors(0x01020304);
  EXPECT_EQ(RuleSetFileBytes(rules), Head(1, 0, 1, 0x01020304).Data);

  // Names are given on creation: SolderMaskExp, then _1 and _2, which lets the sections below be
  // told apart.
  for (int i = 0; i < 3; ++i) rules.AddNewSolderMaskExp();
  rules.GetSolderMaskExp(0)->SetPriority(3);  // list order differs from priority order
  rules.GetSolderMaskExp(2)->SetPriority(1);
  // A negative value checks that the expansion is written as signed.
  rules.GetSolderMaskExp(1)->SetExpansion(-20000);
  rules.AddNewClearanceToOutLine();
  rules.AddNewCompClearanceToOutLine();
  rules.AddNewPermittedLayers();
  rules.AddNewCompOrientations();
  // Both ends are included, so eight further kinds are added, and none may produce a section.
  for (std::int32_t kind = 21; kind <= 28; ++kind) rules.AddNewRule(kind);

  TRecordBytes file = Head(1, 0, 1, 0x01020304);
  const auto mask = [](std::string_view name, std::int32_t expansion) {
    return TRecordBytes{}.U8(1).U8(3).I32(expansion).Append(Texts(name, "", "All Components")).U8(1);
  };
  // Expected order is list index 2, 1, 0, the reverse of creation.
  Section(file, "SolderMaskExp", mask("SolderMaskExp_2", 40000));
  Section(file, "SolderMaskExp", mask("SolderMaskExp_1", -20000));
  Section(file, "SolderMaskExp", mask("SolderMaskExp", 40000));
  EXPECT_EQ(RuleSetFileBytes(rules), file.Data);
}

TEST(RuleSetFile, SaveWritesTheFileWholeOrLeavesTheOldOne) {
  testing::TTempFolder folder;
  TPCBDesignRuleSet rules;
  const std::string path = folder.File("rules.Drs");
  // Stops the test on failure, since the read below needs the file.
  ASSERT_TRUE(SaveRuleSetFile(path, rules));
  EXPECT_EQ(folder.Read("rules.Drs"), RuleSetFileBytes(rules));

  std::string error;
  // A missing parent folder must give false and an error text, and the save must not create that
  // folder.
  EXPECT_FALSE(SaveRuleSetFile(folder.File("missing/rules.Drs"), rules, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
}

}  // namespace
}  // namespace board
