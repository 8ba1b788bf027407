// The component pin report and the pin list rows, and the status bar's position text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>

#include "libraries/symbol/editor/SymvarPinReport.h"
#include "libraries/symbol/editor/SymvarImgForm.h"
#include "libraries/symbol/model/SymvarOption.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"

namespace symvar {
namespace {

// Small literal pin and component descriptions are turned into real model objects, and the exact
// text produced from them is compared: the component report, the same report written to disk, and
// the rows of the pin list. MakePart builds the pins of one part, and MakeComponent gathers such
// parts under a reference and a description. The status bar cases stand apart: each fills an
// option object and checks the position text for one point. Nearly all expectations are whole
// strings, so a changed space or line end fails a test.
struct TPinSpec {
  const char* Name;
  const char* Designator;
  std::uint8_t Type;
  std::uint8_t Hidden;
};

// The type goes in as a raw number, so a test can also give a pin a type that has no text, such as
// 9 or 200. Pins keep the order of the list.
std::unique_ptr<schematic::TPart> MakePart(std::initializer_list<TPinSpec> pins) {
  auto part = std::make_unique<schematic::TPart>();
  for (const TPinSpec& spec : pins) {
    schematic::TPin pin;
    pin.GetNameText().SetText(spec.Name);
    pin.GetDesignatorText().SetText(spec.Designator);
    pin.SetElectricalType(spec.Type);
    pin.SetHidden(spec.Hidden);
    // The local pin ends with each pass of the loop, so the part must hold a pin of its own
    // afterwards.
    part->AddCopyPin(&pin);
  }
  return part;
}

// The description is what the report prints on each "Part:" line, so two parts of one component
// show the same text there.
std::unique_ptr<schematic::TSchComponent> MakeComponent(const char* reference, const char* description,
                                                        const std::vector<const schematic::TPart*>& parts) {
  auto component = std::make_unique<schematic::TSchComponent>();
  component->SetLibraryRef(reference);
  component->SetDescription(description);
  for (const schematic::TPart* part : parts) component->AddPartCopy(part);
  // The report's "Part Count" line is expected to match this number, including 0 when no parts are
  // given.
  component->SetPartCount(static_cast<std::int32_t>(parts.size()));
  component->SetCurrentPart(1);
  return component;
}

TEST(SymvarPinReport, Nand2ExampleByteForByte) {
  // Types 0, 2 and 7 print as Input, OutPut and Power. VCC is hidden, so it goes under its own
  // heading but still counts in the total of 4.
  const auto part = MakePart({{"A", "1", 0, 0}, {"B", "2", 0, 0}, {"Y", "3", 2, 0}, {"VCC", "14", 7, 1}});
  const auto component = MakeComponent("NAND2", "100", {part.get()});
  // Each column is as wide as its longest text plus three spaces: VCC makes the name column 6
  // wide, so A is followed by five spaces, and 14 makes the designator column 5 wide.
  const std::string expected =
      "Comment Name:  NAND2 \r\n"
      " \r\n"
      "Part Count: 1 \r\n"
      " \r\n"
      "Part:100 \r\n"
      " \r\n"
      "  Pin-(Normal): 4 \r\n"
      " \r\n"
      "      A     1    Input \r\n"
      "      B     2    Input \r\n"
      "      Y     3    OutPut \r\n"
      "      Hidden Pins: \r\n"
      " \r\n"
      "      VCC   14   Power \r\n"
      " \r\n"
      " \r\n";
  EXPECT_EQ(ComponentPinReportText(*component), expected);
}

// A part without pins has no pin heading, only its closing blank lines; a part with only hidden
// pins goes straight from the total to the hidden heading.
TEST(SymvarPinReport, PartsWithoutPinsAllHiddenAndNoParts) {
  const auto empty = std::make_unique<schematic::TPart>();
  const auto hidden = MakePart({{"GND", "7", 7, 1}, {"VCC", "14", 7, 1}});
  const auto component = MakeComponent("U", "Gate", {empty.get(), hidden.get()});
  EXPECT_EQ(ComponentPinReportText(*component),
            "Comment Name:  U \r\n \r\nPart Count: 2 \r\n \r\n"
            "Part:Gate \r\n \r\n \r\n \r\n"
            "Part:Gate \r\n \r\n"
            "  Pin-(Normal): 2 \r\n \r\n"
            "      Hidden Pins: \r\n \r\n"
            "      GND   7    Power \r\n"
            "      VCC   14   Power \r\n"
            " \r\n \r\n");
  // Without parts the report ends after the count.
  const auto none = MakeComponent("X", "", {});
  EXPECT_EQ(ComponentPinReportText(*none), "Comment Name:  X \r\n \r\nPart Count: 0 \r\n \r\n");
}

// Twelve pins are more than the old layout held; a long hidden name widens every
// row, and a type outside the table writes no text.
TEST(SymvarPinReport, TwelvePinsLaidOutByTheLongestTexts) {
  const auto part =
      MakePart({{"A0", "1", 0, 0},  {"A1", "2", 0, 0},  {"A2", "3", 0, 0},  {"A3", "4", 0, 0},
                {"B0", "5", 1, 0},  {"B1", "6", 1, 0},  {"B2", "7", 1, 0},  {"B3", "8", 1, 0},
                {"CLK", "9", 3, 0}, {"Q", "10", 9, 0},  {"NC", "11", 4, 0}, {"SUPPLY", "12", 7, 1}});
  const auto component = MakeComponent("REG", "Register", {part.get()});
  // SUPPLY has 6 letters, so names fill 9 places, and A0 is followed by seven spaces although
  // SUPPLY itself is listed last. Q has type 9, so its row ends after the designator's padding and
  // the closing space.
  const std::string expected =
      "Comment Name:  REG \r\n \r\nPart Count: 1 \r\n \r\n"
      "Part:Register \r\n \r\n"
      "  Pin-(Normal): 12 \r\n \r\n"
      "      A0       1    Input \r\n"
      "      A1       2    Input \r\n"
      "      A2       3    Input \r\n"
      "      A3       4    Input \r\n"
      "      B0       5    IO \r\n"
      "      B1       6    IO \r\n"
      "      B2       7    IO \r\n"
      "      B3       8    IO \r\n"
      "      CLK      9    OpenCollector \r\n"
      "      Q        10    \r\n"
      "      NC       11   Passive \r\n"
      "      Hidden Pins: \r\n \r\n"
      "      SUPPLY   12   Power \r\n"
      " \r\n \r\n";
  EXPECT_EQ(ComponentPinReportText(*component), expected);
}

TEST(SymvarPinReport, WrittenWholeOrNotAtAll) {
  const auto part = MakePart({{"A", "1", 0, 0}});
  const auto component = MakeComponent("R", "", {part.get()});
  // The process id keeps test programs running at the same time out of each other's folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("symvar_pinreport_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string error;
  ASSERT_TRUE(WriteComponentPinReport(*component, folder.string() + "/", &error)) << error;
  // Binary mode keeps the CR LF line ends as written, so the comparison is byte for byte.
  std::ifstream in(folder / "Symvar2.txt", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), ComponentPinReportText(*component));
  // A folder that is not there: the failure is reported, nothing is left behind.
  error.clear();
  EXPECT_FALSE(WriteComponentPinReport(*component, (folder / "missing").string() + "/", &error));
  // The string was emptied before the call, so any text in it comes from this failure.
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(folder);
}

TEST(SymvarPinList, RowsInListOrder) {
  // The hidden pin stands between two visible ones to show that the list, unlike the report, does
  // not group hidden pins at the end.
  const auto part = MakePart({{"A", "1", 0, 0}, {"VCC", "14", 7, 1}, {"X", "2", 200, 0}});
  const std::vector<TPinListRow> rows = PinListRows(part.get());
  ASSERT_EQ(rows.size(), 3u);
  // A row holds designator, name, type, hidden flag and id, with the designator first. The extra
  // parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(rows[0], (TPinListRow{"1", "A", "Input", "false", std::to_string(part->GetPin(0)->GetId())}));
  EXPECT_EQ(rows[1], (TPinListRow{"14", "VCC", "Power", "true", std::to_string(part->GetPin(1)->GetId())}));
  // Type 200 has no text, so the cell is empty but the row remains.
  EXPECT_EQ(rows[2][2], "");
  EXPECT_TRUE(PinListRows(nullptr).empty());
}

// The cases are filled by position, so the order of the fields must match the rows of the table.
struct TStatusCase {
  std::uint8_t Imperial, ImperialUnit, Metric, MetricUnit, SnapOn;
  std::int32_t Snap;
  TPoint At;
  const char* Text;
};

// With snap on, a position goes to the nearest grid point and halves go upwards: on a grid of
// 100000, or 10mil, 150000 becomes 20mil and -250000 becomes -20mil. With snap off, the point is
// shown with up to six decimals and no grid, so 12345678 reads 1.234568in. A zero grid shows the
// unsnapped position, and no unit system shows the bare numbers, both without the grid text.
TEST(SymvarStatusText, FiveUnitsSnapOnAndOff) {
  const TStatusCase cases[] = {
      {1, 0, 0, 0, 1, 100000, {149000, 0}, "X: 10mil Y: 0mil Grids: 10mil"},
      {1, 0, 0, 0, 1, 100000, {150000, -250000}, "X: 20mil Y: -20mil Grids: 10mil"},
      {1, 0, 0, 0, 0, 100000, {149000, 10}, "X: 14.9mil Y: 0.001mil"},
      {1, 1, 0, 0, 1, 100000, {150000, 0}, "X: 0.02in Y: 0in Grids: 0.01in"},
      {1, 1, 0, 0, 0, 100000, {12345678, 0}, "X: 1.234568in Y: 0in"},
      {0, 0, 1, 0, 1, 393700, {600000, 0}, "X: 2mm Y: 0mm Grids: 1mm"},
      {0, 0, 1, 0, 0, 393700, {196850, -393700}, "X: 0.5mm Y: -1mm"},
      {0, 0, 1, 1, 0, 393700, {3937000, 0}, "X: 1cm Y: 0cm"},
      {0, 0, 1, 2, 1, 39370000, {393700000, 0}, "X: 1m Y: 0m Grids: 0.1m"},
      // A library file can hold a zero grid or no unit system at all.
      {1, 0, 0, 0, 1, 0, {149000, 0}, "X: 14.9mil Y: 0mil"},
      {0, 0, 0, 0, 1, 100000, {149000, 7}, "X: 149000 Y: 7"},
  };
  for (const TStatusCase& c : cases) {
    // A new option for each case keeps one row's settings out of the next.
    TSymvarOption option;
    option.SetUseImperial(c.Imperial);
    option.SetImperialUnit(c.ImperialUnit);
    option.SetUseMetric(c.Metric);
    option.SetMetricUnit(c.MetricUnit);
    option.SetSnapOn(c.SnapOn);
    option.SetSnapGrid(c.Snap);
    EXPECT_EQ(BuildSymvarStatusText(option, c.At.X, c.At.Y), c.Text) << c.At.X;
  }
}

}  // namespace
}  // namespace symvar
