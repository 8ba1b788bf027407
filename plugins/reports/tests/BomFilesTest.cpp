// The text report, the plain CSV, export templates and the template export,
// byte for byte against hand-written files.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "plugins/reports/BomFiles.h"
#include "plugins/reports/tests/ReportsFixtures.h"

namespace reports {
namespace {

const TReportStamp kStamp{"2026-12-14", "08:30:05"};

TBomTable ThreeColumns() {
  return {{"Designator", "Comment", "Quantity"}, {{"R1,R2,R10", "10k", "3"}, {"C1", "100n", "1"}}};
}

TEST(BomReport, FieldWidthIsTheLongestTextPlusFive) {
  const TBomTable table = ThreeColumns();
  EXPECT_EQ(ColumnWidth(table), 10u);
  const std::string expected =
      "Date=2026-12-14\r\n\r\nTime=08:30:05\r\n\r\nPath=/boards/amp.sch\r\n\r\n"
      "Report Generated From Zentrio\r\n\r\n"
      "Designator     Comment        Quantity       \r\n"
      "\r\n"
      "R1,R2,R10      10k            3              \r\n"
      "C1             100n           1              \r\n";
  EXPECT_EQ(ReportText(table, table.Rows, "/boards/amp.sch", kStamp), expected);
  // The selected row alone keeps the width of the whole table.
  const std::string selected = ReportText(table, {table.Rows[1]}, "/boards/amp.sch", kStamp);
  EXPECT_TRUE(selected.ends_with("\r\n\r\nC1             100n           1              \r\n")) << selected;
  // No row selected: head and captions only.
  EXPECT_TRUE(ReportText(table, {}, "p", kStamp).ends_with("Quantity       \r\n\r\n"));
  // A text longer than a field pushes the next one on without padding.
  const TBomTable wide{{"A", "B"}, {{"abcdefghijklmnop", "x"}}};
  const std::string longer = "abcdefghijklmnopqrstuv";  // 22 characters, the field is 21
  EXPECT_TRUE(ReportText(wide, {{longer, "y"}}, "p", kStamp).ends_with(longer + "y" + std::string(19, ' ') + "\r\n"));
}

TEST(BomReport, NoColumnsOrNoTextGivesAnEmptyFile) {
  EXPECT_EQ(ReportText({}, {}, "p", kStamp), "");
  EXPECT_EQ(ReportText({{""}, {{""}}}, {{""}}, "p", kStamp), "");
}

// Every row has as many fields as the header: cells quoted, no comma after the last,
// a quote inside a cell doubled.
TEST(BomCsv, PlainCsvQuotesEveryCellAndLeavesTheLastCaptionBare) {
  EXPECT_EQ(PlainCsvText({"Designator", "FootPrint", "Quantity"}, {{"R1", "0805", "1"}}),
            "\"Designator\",\"FootPrint\",Quantity\r\n\"R1\",\"0805\",\"1\"\r\n");
  EXPECT_EQ(PlainCsvText({"Designator"}, {{"R1,R2"}, {"C1"}}), "Designator\r\n\"R1,R2\"\r\n\"C1\"\r\n");
  EXPECT_EQ(PlainCsvText({"Designator", "Comment"}, {{"R1", "2\" pitch"}, {"", ""}}),
            "\"Designator\",Comment\r\n\"R1\",\"2\"\" pitch\"\r\n\"\",\"\"\r\n");
  // A line far over 204,800 characters is written whole.
  const std::string designators(300000, 'R');
  const std::string csv = PlainCsvText({"Designator"}, {{designators}});
  EXPECT_EQ(csv, "Designator\r\n\"" + designators + "\"\r\n");
}

TEST(BomTemplate, LinesAreTitleKeysColumnsOrIgnored) {
  TExportTemplate layout;
  layout.ParseText(
      "bill OF materials\r\n"
      "\r\n"
      "Source Data From:=x\r\n"
      "Author:=y\n"
      "a:=1,b:=2\r\n"           // two marks and no column key: ignored
      "no mark here\r\n"
      "Clomumns:=Designator,Col2:=Comment,Col3:=Quantity\r\n"
      "x,CLOMUMNS:=FootPrint,Comment\r\n"
      "Clomumns:=,Col2:=LibRef\r\n");
  EXPECT_EQ(layout.Title, "bill OF materials");
  EXPECT_EQ(layout.Keys, (std::vector<std::string>{"Source Data From", "Author"}));
  EXPECT_EQ(layout.Columns, (std::vector<std::string>{"Designator", "Comment", "Quantity", "FootPrint", "LibRef"}));
  EXPECT_EQ(layout.GetEntryCount(), 7);
  EXPECT_EQ(layout.GetKey(5), "");
  EXPECT_EQ(layout.GetColumn(-1), "");
  TExportTemplate titleOnly;
  titleOnly.ParseText("Bill of Materials\r\n");
  EXPECT_EQ(titleOnly.GetEntryCount(), 0);
}

TEST(BomTemplate, ExportWritesKeysColumnsAndRows) {
  TExportTemplate layout;
  layout.ParseText("Source Data From:=x\r\nAuthor:=y\r\nClomumns:=Designator,B:=Quantity,C:=Nowhere\r\n");
  const std::string expected =
      "Source Data From:/out/bom.csv\r\n"
      "Author:\r\n"
      "\"Designator\",\"Quantity\",\"Nowhere\",\r\n"
      "\"R1,R2,R10\",\"3\",\"\",\r\n"
      "\"C1\",\"1\",\"\",\r\n";
  EXPECT_EQ(TemplateExportText(layout, ThreeColumns(), "/out/bom.csv", kStamp), expected);
  TExportTemplate keys;
  keys.ParseText("Bill of Materials\r\nProject:=\r\nvariant:=\r\nDate:=\r\nTime:=\r\nDateTime:=\r\nclomumns:=quantity\r\n");
  EXPECT_EQ(TemplateExportText(keys, ThreeColumns(), "/out/bom.csv", kStamp),
            "Bill of Materials\r\nProject:bom.csv\r\nvariant:\r\nDate:2026-12-14\r\nTime:08:30:05\r\n"
            "DateTime:2026-12-14\r\n\"quantity\",\r\n\"3\",\r\n\"1\",\r\n");
}

TEST(BomFiles, AFailedWriteLeavesTheOldFileAndSaysWhy) {
  testing::TempFolder folder;
  const std::string path = folder / "bom.csv";
  testing::WriteFile(path, "old");
  ASSERT_TRUE(WriteReportFile(path, "new", nullptr));
  EXPECT_EQ(testing::ReadFile(path), "new");
  chmod(folder.Path.c_str(), 0500);
  std::string error;
  const bool written = WriteReportFile(path, "newer", &error);
  chmod(folder.Path.c_str(), 0700);
  if (geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(testing::ReadFile(path), "new");
  }
  EXPECT_FALSE(WriteReportFile(folder / "missing/bom.csv", "x", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace reports
