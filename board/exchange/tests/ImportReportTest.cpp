/*
 * Checks how a pad-change report is laid out as text, how its rows take new values and how it is
 * saved. Rows come from AddRow and are filled with texts that already carry their quotes; Text
 * then lays them out, while SaveToFile writes them to disk, returning false and leaving a reason
 * in Error when it cannot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/exchange/ImportPcbAssciiReport.h"

namespace board {
namespace {

TEST(ImportReport, LaysOutRowsInThirtyCharacterColumns) {
  TImportPcbAssciiReport report;
  TPadReportDesignator& row = report.AddRow();
  row.SetComponent("\"U3\"");
  row.SetOldDesignator("\" 1(150,200) \"");
  row.SetNewDesignator("\"2\"");
  TPadReportDesignator& free = report.AddRow();
  free.SetComponent("\" \"");
  // With its quotes this text is 39 characters, over the 30 of a column, so it is written whole
  // and the next field follows without a space. The 4 characters of "U3" get 26 spaces instead.
  free.SetOldDesignator("\" A-very-long-pad-designator-xyz(0,0) \"");
  free.SetNewDesignator("\"1\"");
  free.SetNewDesignator("\"1\"");
  const std::string expected =
      "\"/tmp/b.PcbDoc\"\n"
      " \n"
      "\"On  14/12/26    at 03:40:00\"\n"
      " \n"
      " \n"
      "      Pad Designator Modified \n"
      " \n"
      "Component                     Old Pad  Designator           new Pad  Designator           \n"
      " \n"
      "\"U3\"                          \" 1(150,200) \"                \"2\"                           \n"
      "\" \"                           \" A-very-long-pad-designator-xyz(0,0) \"\"1\"                           \n";
  EXPECT_EQ(report.Text("/tmp/b.PcbDoc", "14/12/26    at 03:40:00"), expected);
}

TEST(ImportReport, SettersKeepTextsThatDifferOnlyInCase) {
  TPadReportDesignator row;
  row.SetComponent("\"u3\"");
  // A text equal but for case counts as no change, so the row keeps "u3"; "U4" below does replace
  // it.
  row.SetComponent("\"U3\"");
  EXPECT_EQ(row.Component(), "\"u3\"");
  row.SetComponent("\"U4\"");
  EXPECT_EQ(row.Component(), "\"U4\"");
}

TEST(ImportReport, SavedWholeOrNotAtAll) {
  TImportPcbAssciiReport report;
  report.AddRow().SetComponent("\"R1\"");
  const auto folder = std::filesystem::temp_directory_path() / ("import-report-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "board.txt").string();
  ASSERT_TRUE(report.SaveToFile(file, false)) << report.Error();
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  EXPECT_NE(text.str().find("\"R1\""), std::string::npos);
  // The parent folder "missing" does not exist, which makes the save fail.
  EXPECT_FALSE(report.SaveToFile((folder / "missing" / "board.txt").string(), false));
  EXPECT_FALSE(report.Error().empty());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace board
