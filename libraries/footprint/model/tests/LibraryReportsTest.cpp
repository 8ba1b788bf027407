/*
 * Checks the text reports on a footprint library: the component report, the rule check and the
 * listing, down to column spacing and line ends. The Build functions take the time as an argument
 * and return a string, so they can be compared with fixed text. The Write functions put their
 * result in a file named after the library, one report replacing another, and the tests make sure
 * that a failure keeps the previous file. The last test covers the per-user report folder, which
 * depends on an environment variable.
 */
#include "libraries/footprint/model/LibraryReports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "libraries/footprint/model/FotrelDatabase.h"

namespace fotrel {
namespace {

// Gives 2026-03-04 05:06:07. Years count from 1900 and months from 0, so tm_mon 2 is March.
std::tm FixedTime() {
  std::tm when{};
  when.tm_year = 126;
  when.tm_mon = 2;
  when.tm_mday = 4;
  when.tm_hour = 5;
  when.tm_min = 6;
  when.tm_sec = 7;
  return when;
}

std::string Dashes(std::size_t n) { return std::string(n, '-'); }

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps each carriage return and line feed as written, so the result can be compared
  // with the report text byte by byte.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

board::TPCBLine LineOn(std::int32_t layer, TPoint from, TPoint to) {
  board::TPCBLine line;
  line.SetLayer(layer);
  // The width matters for the dimension: the box reaches half of it, 50000 units or 5 mil, beyond
  // the line on each side.
  line.SetWidth(100000);
  line.SetStartPoint(from);
  line.SetEndPoint(to);
  return line;
}

const char* const kHeader =
    "Layer(s)           Pad(s)   Line(s)   FullCircle(s)   Arc(s)   Text(s)   Rectangle   Polyon \r\n";

TEST(ComponentReport, EmptyFootprintGivesZerosAndNoRows) {
  TFotrelDatabase library(0);
  board::TFootprint footprint;
  footprint.SetName("EMPTY");
  // A layer without objects gets no row, so for an empty footprint the two dashed rules follow
  // each other directly. The last line has no line end.
  const std::string expected = std::string("Component :  EMPTY \r\n") +
                               "PCB Library:Fotrel.Fotrel.FFotrel \r\n"
                               "2026-03-04 05:06:07 \r\n"
                               " \r\n"
                               "Dimension:  0  *  0  Mil \r\n"
                               " \r\n" +
                               kHeader + Dashes(88) + " \r\n" + Dashes(88) + " \r\n" +
                               "Total              0        0         0               0        0         0           0        ";
  EXPECT_EQ(BuildComponentReport(library, footprint, FixedTime()), expected);
}

TEST(ComponentReport, RowsPerLayerPadsOnTheTopLayerAndTheMetricDimension) {
  TFotrelDatabase library(0);
  board::TFootprint footprint;
  footprint.SetName("R1");
  for (int i = 0; i < 2; ++i) footprint.AddNewPad();  // pads count on code 1 whatever their shapes
  // Layer 69 is the one printed as "Top Overlay".
  const board::TPCBLine first = LineOn(69, {0, 0}, {1000000, 0});
  const board::TPCBLine second = LineOn(69, {0, 0}, {0, 500000});
  footprint.AddLine(&first);
  footprint.AddLine(&second);
  board::TPCBLine outside = LineOn(0, {0, 0}, {0, 0});  // no layer: only in the total
  // With no width, and lying at a point the other lines already cover, this line leaves the box as
  // it was while raising the total to 3 against 2 in the layer row.
  outside.SetWidth(0);
  footprint.AddLine(&outside);

  TRect box{};
  // The default pads also take part in the box, so the expected size is read from the footprint
  // and not written as a constant.
  ASSERT_TRUE(footprint.GetBox(box));
  library.GetBoardOption().SetUnit(0);
  const std::string report = BuildComponentReport(library, footprint, FixedTime());
  // Repeats the conversion of the report: 393700 units to the millimetre, rounded to a whole
  // number.
  const auto mm = [](std::int64_t length) { return std::to_string(std::llround(double(length) / 393700)); };
  EXPECT_NE(report.find("Dimension:  " + mm(std::int64_t(box.Right) - box.Left) + "  *  " +
                        mm(std::int64_t(box.Top) - box.Bottom) + "  mm \r\n"),
            std::string::npos);
  const std::string rows = kHeader + Dashes(88) + " \r\n" +
                           "TopLayer           2        0         0               0        0         0           0         \r\n"
                           "Top Overlay        0        2         0               0        0         0           0         \r\n" +
                           Dashes(88) + " \r\n" +
                           "Total              2        3         0               0        0         0           0        ";
  // Compares the end of the report alone, because the lines above hold the dimension checked
  // separately. A report shorter than the expected rows would make substr throw.
  EXPECT_EQ(report.substr(report.size() - rows.size()), rows);
}

TEST(ComponentReport, LineBoxInWholeUnits) {
  TFotrelDatabase library(0);
  board::TFootprint footprint;
  // The length grows by 50000 at both ends to 1100000, which is 110 mil; the height is the bare
  // width, 100000 or 10 mil.
  const board::TPCBLine line = LineOn(1, {0, 0}, {1000000, 0});  // box 1100000 x 100000 with the pen
  footprint.AddLine(&line);
  EXPECT_NE(BuildComponentReport(library, footprint, FixedTime()).find("Dimension:  110  *  10  Mil \r\n"),
            std::string::npos);
  // 1100000 / 393700 is 2.794 and rounds to 3, while 100000 / 393700 is 0.254 and rounds to 0, so
  // a small part can show a zero dimension in millimetres.
  library.GetBoardOption().SetUnit(0);  // 2.794 mm, 0.254 mm
  EXPECT_NE(BuildComponentReport(library, footprint, FixedTime()).find("Dimension:  3  *  0  mm \r\n"),
            std::string::npos);
}

TEST(RuleCheckReport, HeadingAndFindingColumns) {
  TFotrelDatabase library(0);
  library.SetFileName("Parts.Fotrel");
  const std::string heading = "Halvorn Design System: Library Component Rule Check \r\n"
                              "PCBFile:Parts.Fotrel \r\n"
                              "Date   :2026-03-04 \r\n"
                              "Time   :05:06:07 \r\n"
                              " \r\n \r\n \r\n \r\n"
                              "Name                             Waring \r\n" +
                              Dashes(61) + " \r\n";
  EXPECT_EQ(BuildRuleCheckReport(library, FixedTime()), heading);  // ten lines without findings

  // The name column is 34 characters wide: a name of 33 is followed by one space, a name of 34 by
  // none, so the message then joins it directly.
  const std::string name33(33, 'A');
  const std::string name34(34, 'B');
  for (const std::string& name : {name33, name34}) {
    board::TFootprint* footprint = library.FindFootprintByID(library.NewFootprint());
    footprint->SetName(name);
    board::TPad* first = footprint->AddNewPad();
    first->SetDesignator("1");
    board::TPad* second = footprint->AddNewPad();
    second->SetDesignator("1");
    // Gives the second pad a position of its own in the message, with a negative Y: -20000 units
    // are -2 mil.
    second->SetLocation({15000, -20000});
  }
  const std::string message =
      "Duplicate Pad Name On Pads Pad Free-1(0mil,0mil)And Pad Free-1(1.5mil,-2mil)";
  EXPECT_EQ(BuildRuleCheckReport(library, FixedTime()),
            heading + name33 + " " + message + " \r\n" + name34 + message + " \r\n");
}

// Gives each test an empty folder, named after the process so that parallel runs do not meet, and
// removes it afterwards.
class ReportFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("fotrel_reports_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string Folder() const { return folder.string() + "/"; }
  std::filesystem::path folder;
};

TEST_F(ReportFiles, AllThreeWriteTheOneFileAndAFailureLeavesItWhole) {
  TFotrelDatabase library(0);
  library.SetFileName("Parts.Fotrel");
  board::TFootprint* footprint = library.FindFootprintByID(library.NewFootprint());
  footprint->SetName("DIP8");
  const std::filesystem::path file = folder / "Parts.Fotrel.txt";
  // The path is the folder, the library's file name and ".txt". It does not depend on the kind of
  // report, which is why the three writers share one file.
  EXPECT_EQ(ReportPath(library, Folder()), file.string());

  std::string error;
  ASSERT_TRUE(WriteComponentReport(library, footprint, Folder(), &error)) << error;
  // A search backwards from position 0 can match just at the start, so a result of 0 means the
  // file begins with this text. That also shows the earlier report was replaced, not appended to.
  EXPECT_EQ(ReadFile(file).rfind("Component :  DIP8 \r\n", 0), 0u);
  ASSERT_TRUE(WriteRuleCheckReport(library, Folder(), &error)) << error;
  EXPECT_EQ(ReadFile(file).rfind("Halvorn Design System", 0), 0u);
  ASSERT_TRUE(library.WriteListing(Folder(), &error)) << error;
  // Kept as the reference for the failures below, after which the file must still hold exactly
  // this.
  const std::string listing = ReadFile(file);
  EXPECT_EQ(listing.rfind("PCB Library:   Parts.Fotrel.Fotrel \r\n", 0), 0u);
  EXPECT_NE(listing.find("Component Count:  1 \r\n \r\nComponent Name \r\n" + Dashes(88) + " \r\nDIP8 \r\n"),
            std::string::npos);

  EXPECT_FALSE(WriteComponentReport(library, nullptr, Folder(), &error));  // no footprint: nothing written
  EXPECT_EQ(ReadFile(file), listing);

  // A report that cannot be written says why and leaves the file it would replace.
  error.clear();
  EXPECT_FALSE(WriteRuleCheckReport(library, Folder() + "missing/", &error));
  EXPECT_FALSE(error.empty());
  // Taking write permission from the folder does not stop an existing file from being overwritten
  // in place; it stops new entries. The failure expected below therefore relies on the writer
  // creating a new file in the folder before replacing the old one.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::access(folder.c_str(), W_OK) != 0) {  // root writes anyway
    EXPECT_FALSE(WriteRuleCheckReport(library, Folder(), &error));
    EXPECT_EQ(ReadFile(file), listing);
  }
  // Write permission has to come back before TearDown, or the folder's contents could not be
  // removed.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  // The report is the one entry left, so neither the successful nor the failed writes leave a
  // temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(ReportFiles, TheUserFolderIsMadeUnderTheDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copies the value at once, because the pointer from getenv may no longer be valid after setenv.
  const std::string before = saved != nullptr ? saved : "";
  ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
  std::string error;
  // The call creates the missing folders and returns the path with a closing slash, ready to have
  // a file name appended.
  EXPECT_EQ(UserReportFolder(&error), folder.string() + "/Fotrel/Library/");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Fotrel" / "Library"));
  // A regular file where a folder is needed makes creation fail, which is reported by an empty
  // path and an error text. The temporary stream closes at the end of this statement.
  std::ofstream(folder / "blocked") << "x";
  ::setenv("XDG_DATA_HOME", (folder / "blocked").c_str(), 1);
  EXPECT_EQ(UserReportFolder(&error), "");
  EXPECT_FALSE(error.empty());
  // The variable belongs to the whole process, so it is put back for later tests, and removed if
  // it was not set before: an empty value is not the same as none.
  if (saved != nullptr) ::setenv("XDG_DATA_HOME", before.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace fotrel
