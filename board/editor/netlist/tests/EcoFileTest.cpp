/*
 * Checks the reading of ECO files and the record type that holds their entries. The parsing tests
 * build a file as bytes from kHeader plus records, pass it to ParseEcoFile and compare the result
 * with entries built by Record, or match part of the error text when the file is damaged. A record
 * is a keyword line, an argument line split at bars and an empty line; a renumbering block holds
 * any number of pairs between its start and end keywords. The last test works on TEcoModifyData
 * alone, without a file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/editor/netlist/EcoFile.h"
#include "board/editor/netlist/tests/EcoTestFolder.h"

namespace board {
namespace {

const std::string kHeader = "ECOHEAD=Zentrio Eco File|FileName=C:\\boards\\amp.Brevan|DateTime=2026-12-14|\r\n";

// Fills the fields in the order of the layout table, so the values stand as they do on the
// argument line. The pair of kinds must have a layout, and there may be no more values than it has
// fields.
TEcoModifyData Record(std::uint8_t objectKind, std::uint8_t changeKind, std::vector<std::string> fields) {
  TEcoModifyData record;
  record.SetObjectKind(objectKind);
  record.SetChangeKind(changeKind);
  const TEcoRecordLayout* layout = FindEcoLayout(objectKind, changeKind);
  for (std::size_t i = 0; i < fields.size(); ++i) record.SetField(layout->Fields[i], fields[i]);
  return record;
}

TEST(EcoFile, ReadsKeywordsInAnyCaseLineFeedsAndEmptyLinesBetweenRecords) {
  // Line ends are mixed on purpose: SwapFootprint and its arguments end in a bare line feed, the
  // other lines in carriage return and line feed. The extra empty line after the first record must
  // not count as a record.
  const std::string bytes = kHeader +
                            "deleteComponent\r\nU1|10k|R0805\r\n\r\n"
                            "\r\n"
                            "SwapFootprint\nU1|R0805|R0603\n\n"
                            "startSortComponentDesignator\r\nA|B\r\nB|A\r\nendsortcomponentdesignator\r\n\r\n"
                            "ADDTRACK\r\nGND|COMPONENT0|1|R1|2\r\n\r\n";
  TEcoFile file;
  std::string error;
  ASSERT_TRUE(ParseEcoFile(bytes, file, &error)) << error;
  EXPECT_EQ(file.DocumentPath, "C:\\boards\\amp.Brevan");
  EXPECT_EQ(file.DateTime, "2026-12-14");
  TEcoEntry sort;
  sort.IsSortBlock = true;
  // A to B and B to A together are a swap, so both lines have to survive, in file order, inside
  // one entry.
  sort.SortLines = {Record(1, 6, {"A", "B"}), Record(1, 6, {"B", "A"})};
  std::vector<TEcoEntry> expected(4);
  expected[0].Record = Record(1, 2, {"U1", "10k", "R0805"});
  expected[1].Record = Record(1, 5, {"U1", "R0805", "R0603"});
  expected[2] = sort;
  expected[3].Record = Record(2, 3, {"GND", "COMPONENT0", "1", "R1", "2"});
  EXPECT_EQ(file.Entries, expected);
  // The expected records are built through the layout table, so this getter checks separately that
  // the second field, 10k, is the comment.
  EXPECT_EQ(expected[0].Record.GetComment(), "10k");

  // A header alone is a file without records; a renumbering block may be empty.
  ASSERT_TRUE(ParseEcoFile(kHeader, file, &error)) << error;
  // The four entries of the parse before are gone: a successful parse replaces the contents of
  // file.
  EXPECT_TRUE(file.Entries.empty());
  // Names in code page 936 are decoded; fields split after decoding.
  ASSERT_TRUE(ParseEcoFile(kHeader + "ADDNET\r\n\x81\x7C\xB5\xE7\r\n\r\n", file, &error)) << error;
  ASSERT_EQ(file.Entries.size(), 1u);
  // The second byte of the first character is 0x7C, the code of the bar. Splitting the raw bytes
  // would cut the name there, which is why decoding comes first.
  EXPECT_EQ(file.Entries[0].Record.GetNetName(), "\u4E85\u7535");
  // A net named like a keyword is its record's argument, never a record of its own.
  ASSERT_TRUE(ParseEcoFile(kHeader + "DELETENET\r\nSTARTSORTCOMPONENTDESIGNATOR\r\n\r\n", file, &error)) << error;
  ASSERT_EQ(file.Entries.size(), 1u);
  EXPECT_EQ(file.Entries[0].Record.GetNetName(), "STARTSORTCOMPONENTDESIGNATOR");
}

TEST(EcoFile, DamagedFilesAreRefusedWithTheirLineAndNothingRead) {
  struct Row {
    const char* name;
    std::string bytes;
    const char* detail;  // part of the reason
  };
  const std::vector<Row> rows = {
      {"empty file", "", "line 0: the file is empty"},
      {"other head", "ECOHEAD=Other File|FileName=a|DateTime=b|\r\n", "line 1: no ECO header"},
      {"head without date", "ECOHEAD=Zentrio Eco File|FileName=a|\r\n", "line 1: no ECO header"},
      {"head not closed by a bar", "ECOHEAD=Zentrio Eco File|FileName=a|DateTime=b\r\n", "line 1: no ECO header"},
      {"records without head", "ADDNET\r\nVCC\r\n\r\n", "line 1: no ECO header"},
      {"head cut inside its line", "ECOHEAD=Zentrio Eco File|FileName=a|DateTime=b|", "line 1: the file ends inside"},
      {"unknown record", kHeader + "ADDNET\r\nVCC\r\n\r\nMOVECOMPONENT\r\nU1\r\n\r\n",
       "line 5: \"MOVECOMPONENT\" is no ECO record"},
      {"keyword with trailing blank", kHeader + "ADDNET \r\nVCC\r\n\r\n", "line 2: \"ADDNET \" is no ECO record"},
      {"renumbering line outside a block", kHeader + "R1|R2\r\n", "line 2: \"R1|R2\" is no ECO record"},
      {"stray end of block", kHeader + "ENDSORTCOMPONENTDESIGNATOR\r\n\r\n", "is no ECO record"},
      {"too few fields", kHeader + "ADDCOMPONENT\r\nU1|10k\r\n\r\n", "line 3: ADDCOMPONENT needs 3 fields"},
      {"too many fields", kHeader + "MODIFYNETNAME\r\nA|B|C\r\n\r\n", "line 3: MODIFYNETNAME needs 2 fields"},
      {"renumbering line of one field",
       kHeader + "STARTSORTCOMPONENTDESIGNATOR\r\nR1\r\nENDSORTCOMPONENTDESIGNATOR\r\n\r\n",
       "line 3: a renumbering line needs 2 fields"},
      {"cut after the keyword", kHeader + "DELETENET\r\n", "the file ends before the argument line of DELETENET"},
      {"cut after the argument line", kHeader + "DELETENET\r\nVCC\r\n", "ends before the empty line"},
      {"cut inside the argument line", kHeader + "DELETENET\r\nVC", "line 3: the file ends inside the line"},
      {"record not closed", kHeader + "ADDNET\r\nA\r\nADDNET\r\nB\r\n\r\n", "line 4: the ADDNET record is not closed"},
      {"block without its end", kHeader + "STARTSORTCOMPONENTDESIGNATOR\r\nR1|R2\r\n",
       "ends inside a renumbering block"},
      {"block not closed", kHeader + "STARTSORTCOMPONENTDESIGNATOR\r\nENDSORTCOMPONENTDESIGNATOR\r\n",
       "before the empty line that closes the renumbering block"},
      {"carriage return inside a line", kHeader + "ADDNET\r\nV\rCC\r\n\r\n", "line 3: a carriage return"},
  };
  // Filled beforehand, so that a parser which cleared or partly filled its output before failing
  // would be noticed.
  TEcoFile kept;
  kept.DocumentPath = "kept";
  kept.Entries.resize(1);
  kept.Entries[0].Record = Record(2, 1, {"KEPT"});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TEcoFile file = kept;
    std::string error;
    EXPECT_FALSE(ParseEcoFile(row.bytes, file, &error));
    EXPECT_NE(error.find(row.detail), std::string::npos) << error;
    EXPECT_EQ(file, kept);
  }

  // From disk, the error names the file.
  testing::EcoTestFolder folder;
  const std::string path = folder.Path("cut.eco");
  testing::WriteWhole(path, kHeader + "DELETENET\r\n");
  TEcoFile file = kept;
  std::string error;
  EXPECT_FALSE(ReadEcoFile(path, file, &error));
  EXPECT_EQ(error.rfind(path + ": line 2:", 0), 0u) << error;
  EXPECT_EQ(file, kept);
  EXPECT_FALSE(ReadEcoFile(folder.Path("missing.eco"), file, &error));
  EXPECT_EQ(file, kept);
}

TEST(EcoModifyData, KindsKeywordsAndTheCaseBlindSetters) {
  TEcoModifyData record;
  EXPECT_EQ(record.GetKeyword(), "");
  EXPECT_EQ(record.GetArguments(), "");
  // A text equal but for letter case is not stored again.
  record.SetDesignator("u1");
  record.SetDesignator("U1");
  // The first spelling stays, so a change of letter case alone cannot be made through this setter.
  EXPECT_EQ(record.GetDesignator(), "u1");
  record.SetDesignator("U2");
  EXPECT_EQ(record.GetDesignator(), "U2");
  // The renumbering line has no keyword; pairs outside the table have neither.
  record.SetObjectKind(kEcoComponent);
  record.SetChangeKind(kEcoDesignatorSortLine);
  record.SetSecondDesignator("U3");
  EXPECT_EQ(record.GetKeyword(), "");
  // The first field is the U2 set further up: changing the kinds leaves the stored texts in place.
  EXPECT_EQ(record.GetArguments(), "U2|U3");
  record.SetChangeKind(7);
  EXPECT_EQ(record.GetKeyword(), "");
  // Both designators are still set, but without a layout for the pair there is nothing to say
  // which fields belong on the line.
  EXPECT_EQ(record.GetArguments(), "");
  EXPECT_FALSE(CheckEcoRecord(record));
  record.SetObjectKind(3);
  record.SetChangeKind(1);
  EXPECT_EQ(record.GetKeyword(), "");
  record.ClearRecord();
  // Clearing resets the kinds as well as the texts, since the record equals a newly made one.
  EXPECT_EQ(record, TEcoModifyData());
}

}  // namespace
}  // namespace board
