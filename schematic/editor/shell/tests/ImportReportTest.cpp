// The pin fix of imported foreign sheets and the import report: which parts are
// renumbered, the rows recorded, and the report file against a text written here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "schematic/editor/shell/ImportReport.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic::import_report_tests {

// The number goes into a pin's designator text and the name into its name text; the pin fix under
// test writes the name over the number.
struct PinSpec {
  const char* Number;
  const char* Name;
  TPoint At;
};

using PartSpec = std::vector<PinSpec>;

// Builds one component whose parts follow the order of the list, so the first spec becomes part 1.
// Pins, parts and the component are locals passed by address, and the tests read them through the
// sheet after they are gone, so the sheet must end up with its own copies.
void AddComponent(TToldanDataBase& sheet, const char* description, std::initializer_list<PartSpec> parts) {
  TSchComponent component;
  for (const PartSpec& spec : parts) {
    TPart part;
    for (const PinSpec& p : spec) {
      TPin pin;
      pin.SetLocation(p.At);
      pin.GetDesignatorText().SetText(p.Number);
      pin.GetNameText().SetText(p.Name);
      part.AddCopyPin(&pin);
    }
    component.AddPartCopy(&part);
  }
  // Numbers() walks parts 1 to this count, so it has to match the parts added, an empty one
  // included.
  component.SetPartCount(static_cast<std::int32_t>(parts.size()));
  component.SetCurrentPart(1);
  component.SetDescription(description);
  sheet.AddComponent(&component);
}

// The pin numbers of each part of the component, "|" between parts.
std::string Numbers(const TToldanDataBase& sheet, std::int32_t component) {
  // Parts count from 1. A pin number is followed by a space and an empty part leaves just its
  // separator, so parts {1, 2}, {X, Y} and {} read "1 2 |X Y |".
  std::string out;
  const TSchComponent& c = *sheet.GetComponent(component);
  for (std::int32_t p = 1; p <= c.GetPartCount(); ++p) {
    if (p > 1) out += "|";
    for (const TPin* pin : c.FindPart(p)->GetPins()) out += pin->GetDesignatorText().GetText() + " ";
  }
  return out;
}

// Keeps the order in which the rows were recorded, so one comparison covers both the order and the
// contents of a report.
std::vector<std::vector<std::string>> Rows(const TImportSchAssciiReport& report) {
  std::vector<std::vector<std::string>> rows;
  for (std::int32_t i = 0; i < report.GetRowCount(); ++i) {
    const TPinReportDesignator& r = *report.GetRow(i);
    rows.push_back({r.GetComponent(), r.GetOldDesignator(), r.GetNewDesignator()});
  }
  return rows;
}

// A part is renumbered when it has pins and they all carry the number "1"; each of its pins then
// takes its name as the number and adds a row to the report.
TEST(ImportPinFixTest, OnlyPartsWhosePinsAllCarryOne) {
  TToldanDataBase sheet;
  AddComponent(sheet, "Diode", {{{"1", "A", {100, 200}}, {"1", "K", {300, -400}}}});
  // Part 1 is numbered already; part 2 is not; part 3 has no pins.
  AddComponent(sheet, "Dual", {{{"1", "IN", {0, 0}}, {"2", "OUT", {0, 100}}},
                               {{"1", "X", {500, 0}}, {"1", "Y", {500, 100}}},
                               {}});
  // Every pin "1" but of one pin named "1": renumbered to what it was.
  AddComponent(sheet, "Test point", {{{"1", "1", {7, 8}}}});
  // The second pin is a "2", so the part stays as it is and adds no row, although its other pin is
  // a "1".
  AddComponent(sheet, "Resistor", {{{"1", "1", {0, 0}}, {"2", "2", {0, 0}}}});
  // Fixing the pins records rows but opens nothing; the opener is called when a report has been
  // written.
  TImportSchAssciiReport report([](const std::string&) { ADD_FAILURE() << "nothing is opened"; });
  FixImportedPins(sheet, report);

  EXPECT_EQ(Numbers(sheet, 0), "A K ");
  EXPECT_EQ(Numbers(sheet, 1), "1 2 |X Y |");
  EXPECT_EQ(Numbers(sheet, 2), "1 ");
  EXPECT_EQ(Numbers(sheet, 3), "1 2 ");
  // A designator is the pin number followed by the pin's location in brackets. The test point gets
  // a row although its number does not change.
  const std::vector<std::vector<std::string>> expected = {
      {"Diode", "1(100,200)", "A(100,200)"},
      {"Diode", "1(300,-400)", "K(300,-400)"},
      {"Dual", "1(500,0)", "X(500,0)"},
      {"Dual", "1(500,100)", "Y(500,100)"},
      {"Test point", "1(7,8)", "1(7,8)"},
  };
  EXPECT_EQ(Rows(report), expected);
  // Five rows sit at indexes 0 to 4, so index 5 is the first one past the end and gives null.
  EXPECT_EQ(report.GetLastRow(), report.GetRow(4));
  EXPECT_EQ(report.GetRow(5), nullptr);
}

// Setting a text that differs from the stored one by letter case alone keeps the stored text:
// "DIODE" after "Diode" is dropped, while "b(1,2)" after "a(1,2)" is taken.
TEST(ImportPinFixTest, RowSettersIgnoreLetterCase) {
  TPinReportDesignator row;
  row.SetComponent("Diode");
  row.SetComponent("DIODE");
  EXPECT_EQ(row.GetComponent(), "Diode");
  row.SetNewDesignator("a(1,2)");
  row.SetNewDesignator("b(1,2)");
  EXPECT_EQ(row.GetNewDesignator(), "b(1,2)");
}

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
    // writable array.
    char pattern[] = "/tmp/import-report-test-XXXXXX";
    Path = mkdtemp(pattern);
  }
  ~TempFolder() {
    std::error_code ignored;
    // The error code overload reports a failed removal instead of throwing out of the destructor.
    std::filesystem::remove_all(Path, ignored);
  }
  std::filesystem::path Path;
};

// Binary mode keeps the "\r\n" pairs as they are in the file. A file that cannot be opened reads
// as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The report of the two diode pins and of a component whose text is longer than a
// column, with a fixed date line.
std::string ExpectedReport(const std::string& path, const std::string& dateLine) {
  // Columns are 30 characters wide: "Diode" gets 25 spaces. The opto coupler text has 37
  // characters, is written whole and pushes the rest of its row 7 places to the right.
  return "\"" + path + "\"\r\n" +
         " \r\n" +
         dateLine + "\r\n" +
         " \r\n"
         " \r\n"
         "      Pin Designator Modified \r\n"
         " \r\n"
         "Component                     Old Pin  Designator           new Pin  Designator           \r\n"
         " \r\n"
         "Diode                         1(100,200)                    A(100,200)                    \r\n"
         "Diode                         1(300,-400)                   K(300,-400)                   \r\n"
         "Opto coupler with Schmitt trigger out1(0,0)                        LED+(0,0)                     \r\n"
         "Opto coupler with Schmitt trigger out1(1000000,-2500000)           E(1000000,-2500000)           \r\n";
}

TEST(ImportReportTest, ReportFileAndOpener) {
  TToldanDataBase sheet;
  AddComponent(sheet, "Diode", {{{"1", "A", {100, 200}}, {"1", "K", {300, -400}}}});
  AddComponent(sheet, "Opto coupler with Schmitt trigger out",
               {{{"1", "LED+", {0, 0}}, {"1", "E", {1000000, -2500000}}}});
  std::vector<std::string> opened;
  TImportSchAssciiReport report([&](const std::string& path) { opened.push_back(path); });
  FixImportedPins(sheet, report);
  ASSERT_EQ(report.GetRowCount(), 4);

  // The date and time are arguments here, so the complete text can be compared exactly.
  EXPECT_EQ(report.ReportText("C:\\imports\\amp.txt", "2024-05-06", "07:08:09"),
            ExpectedReport("C:\\imports\\amp.txt", "\"On  2024-05-06    at 07:08:09\""));

  TempFolder folder;
  const std::string path = (folder.Path / "amp.txt").string();
  // An existing file must be replaced; if the report were appended, the comparison below would
  // find this text in front.
  std::ofstream(path) << "an older report";
  std::string error;
  ASSERT_TRUE(report.WriteReport(path, &error)) << error;
  EXPECT_EQ(opened, std::vector<std::string>{path});
  std::string written = ReadFile(path);
  // WriteReport takes the current date and time itself, so that line is checked by its shape and
  // then replaced by a fixed word.
  const std::regex dateLine("\"On  \\d{4}-\\d{2}-\\d{2}    at \\d{2}:\\d{2}:\\d{2}\"");
  EXPECT_TRUE(std::regex_search(written, dateLine));
  written = std::regex_replace(written, dateLine, "DATE");
  EXPECT_EQ(written, ExpectedReport(path, "DATE"));

  // A folder that does not exist: the reason comes back and nothing is opened.
  opened.clear();
  const std::string missing = (folder.Path / "gone" / "amp.txt").string();
  EXPECT_FALSE(report.WriteReport(missing, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// The boundary of the padding: 26 letters and 4 digits fill the 30 character column exactly, so
// the old pin follows without a space.
TEST(ImportReportTest, TextOfExactlyAColumnIsWrittenUnpadded) {
  TImportSchAssciiReport report([](const std::string&) {});
  // The report keeps the row and hands out a pointer to it, so the setters below change what
  // ReportText prints.
  TPinReportDesignator* row = report.AddRow();
  row->SetComponent("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  row->SetOldDesignator("1(0,0)");
  row->SetNewDesignator("2(0,0)");
  const std::string text = report.ReportText("r.txt", "d", "t");
  EXPECT_NE(text.find("\r\nABCDEFGHIJKLMNOPQRSTUVWXYZ0123"
                      "1(0,0)                        2(0,0)                        \r\n"),
            std::string::npos);
}

}  // namespace schematic::import_report_tests
