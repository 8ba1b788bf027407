/*
 * Checks what a saved token sheet becomes once it is read. The first two tests push the fixture
 * line by line through a TReadAsciiStream, then look at the fonts and library held by the reader
 * and at the database it fills. The other two hand whole byte strings to ImportSchematicBytes and
 * look at the database and message it returns. Sheet symbol coordinates are expected at 100000
 * database units to one file unit, so an x of 200 in the file shows up as 20000000. The expected
 * values mirror the fixture, so a change to that file needs a matching change here.
 */
#include <gtest/gtest.h>

#include "plugins/import/intaker/IntakerFile.h"
#include "plugins/import/intaker/ReadAsciiStream.h"
#include "plugins/import/tests/ImportTestSupport.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Part.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace intaker {
namespace {

using schematic::TBaseToldanDataBase;

// IMPORT_TEST_DATA has to expand to a string literal, because the compiler joins it to the file
// name beside it.
std::string TokenFixture() { return importtest::ReadWhole(IMPORT_TEST_DATA "/token_sheet.sch"); }

// The library as the reader keeps it, and the sheet it builds.
struct TTokenRead {
  TTokenRead() : reader(&db) {
    const std::string bytes = TokenFixture();
    std::size_t start = 0;
    while (start < bytes.size()) {
      std::size_t end = bytes.find('\n', start);
      // The last line may lack its line feed: `end` then becomes the size, and a `start` one past
      // it ends the loop. A CR in front of the LF would stay on the line handed to the reader.
      if (end == std::string::npos) end = bytes.size();
      reader.ReadAsciiLine(std::string_view(bytes).substr(start, end - start));
      start = end + 1;
    }
  }
  // Declared before the reader because members are built in declaration order and destroyed in
  // reverse: the database exists when its address goes to the reader, and it outlives the reader.
  TBaseToldanDataBase db;
  TReadAsciiStream reader;
};

TEST(IntakerTokenTest, FontsAndTheLibrary) {
  TTokenRead read;
  // ASSERT rather than EXPECT where an index follows: a wrong count leaves the test here, before
  // the element access below can run past the end.
  ASSERT_EQ(read.reader.GetFonts().size(), 2u);
  EXPECT_EQ(read.reader.GetFonts()[1].DFontSize, 1200000);
  EXPECT_EQ(read.reader.GetFonts()[1].byteOrientation, 90);
  EXPECT_EQ(read.reader.GetFonts()[1].Font.Name, "Arial");
  EXPECT_EQ(read.reader.GetFonts()[1].Font.Style, platform::fsUnderline | platform::fsBold);
  ASSERT_EQ(read.reader.GetLibraryCount(), 1);
  const schematic::TSchComponent& gate = *read.reader.GetLibraryComponent(0);
  EXPECT_EQ(gate.GetLibrary(), "Logic.lib");
  EXPECT_EQ(gate.GetDescription(), "Quad NAND");
  EXPECT_EQ(gate.GetLibraryRef(), "74HC00");
  ASSERT_EQ(gate.GetFootprintCount(), 2);  // "dip14" repeats "DIP14"
  EXPECT_EQ(gate.GetFootprint(1), "DIP14");
  ASSERT_EQ(gate.GetPartListCount(), 2);
  EXPECT_EQ(gate.GetPartCount(), 2);
  const schematic::TPart& part1 = *gate.FindPart(1);
  ASSERT_EQ(part1.GetPinCount(), 1);
  const schematic::TPin& vcc = *part1.GetPin(0);
  EXPECT_EQ(vcc.GetNameText().GetText(), "VCC");
  EXPECT_EQ(vcc.GetDesignatorText().GetText(), "14");
  EXPECT_EQ(vcc.GetElectricalType(), 7);
  EXPECT_EQ(vcc.GetLocation(), (TPoint{13000000, 20000000}));
  EXPECT_EQ(vcc.GetOrientation(), 180);
  // The graphics up to "EndNormalPart" only.
  const schematic::TSchPlanarSystem& graphics = part1.GetPlanarSystem();
  EXPECT_EQ(graphics.GetRectangleCount(), 1);
  EXPECT_EQ(graphics.GetLineCount(), 3);  // the line and the polyline's two
  EXPECT_EQ(graphics.GetPolygonCount(), 1);
  ASSERT_EQ(graphics.GetTextCount(), 1);
  // Written as a difference to show the rule: the text is expected at a font size less 300000, so
  // 700000 here, and 900000 for the first net label of the sheet test.
  EXPECT_EQ(graphics.GetText(0)->GetSize(), 1000000 - 300000);
  EXPECT_EQ(graphics.GetText(0)->GetOrientation(), 90);
  const schematic::TPin& a = *gate.FindPart(2)->GetPin(0);
  EXPECT_EQ(a.GetLocation(), (TPoint{5000000, 7000000}));
  EXPECT_EQ(a.GetHidden(), 1);
}

TEST(IntakerTokenTest, TheSheetSection) {
  TTokenRead read;
  const TBaseToldanDataBase& db = read.db;
  const schematic::TToldanOption& option = *db.GetOption();
  EXPECT_EQ(option.GetTitleStyle(), 1);
  EXPECT_EQ(option.GetShowBorder(), 1);
  EXPECT_EQ(option.GetTitleBlock(), 0);
  EXPECT_EQ(option.GetCustomWidth(), 150000000);
  EXPECT_EQ(option.GetUseCustomStyle(), 1);
  EXPECT_EQ(option.GetGridGroup()->GetElectricalGridRange(), 400000);
  // The template's line is not read; the part of library id 7 places nothing.
  ASSERT_EQ(db.GetComponentCount(), 1);
  const schematic::TSchComponent& placed = *db.GetComponent(0);
  // The placed component has SO14 ahead of DIP14, the footprint that its library component carries
  // as well.
  EXPECT_EQ(placed.GetFootprint(1), "SO14");
  EXPECT_EQ(placed.GetFootprint(2), "DIP14");
  EXPECT_EQ(placed.GetOrientation(), 180);
  EXPECT_EQ(placed.GetDesignatorText().GetText(), "U1");
  EXPECT_EQ(placed.GetDesignatorText().GetSize(), 660000);
  EXPECT_EQ(placed.GetCommentText().GetText(), "74HC00");
  EXPECT_EQ(placed.GetCommentText().GetVisible(), 0);
  EXPECT_EQ(placed.GetCommentText().GetOrientation(), 90);
  ASSERT_EQ(db.GetWireCount(), 1);
  EXPECT_EQ(db.GetWire(0)->GetSegmentCount(), 1);
  ASSERT_EQ(db.GetBusCount(), 1);
  // A bus without a single segment is still expected in the database, so code that walks the buses
  // must cope with an empty one.
  EXPECT_EQ(db.GetBus(0)->GetSegmentCount(), 0);
  EXPECT_EQ(db.GetBusEntryCount(), 1);
  EXPECT_EQ(db.GetJunctionCount(), 1);  // the one after "EndSheet  " is not read
  EXPECT_EQ(db.GetPowerPortCount(), 1);
  // Net labels: the whole name between the quotes, with or without a space after.
  ASSERT_EQ(db.GetNetLabelCount(), 2);
  EXPECT_EQ(db.GetNetLabel(0)->GetNetName(), "CLK");
  EXPECT_EQ(db.GetNetLabel(1)->GetNetName(), "DATA");
  EXPECT_EQ(db.GetNetLabel(0)->GetSize(), 1200000 - 300000);
  ASSERT_EQ(db.GetPortCount(), 1);
  EXPECT_EQ(db.GetPort(0)->GetIOType(), 1);
  EXPECT_EQ(db.GetPort(0)->GetOrientation(), 90);
  EXPECT_EQ(db.GetPort(0)->GetAlignment(), 2);
  ASSERT_EQ(db.GetSheetSymbolCount(), 1);
  const schematic::TSheetSymbol& symbol = *db.GetSheetSymbol(0);
  EXPECT_EQ(symbol.GetDesignatorText().GetText(), "Sub");
  EXPECT_EQ(symbol.GetFileNameText().GetText(), "sub.sch");
  EXPECT_EQ(symbol.GetFileNameText().GetSize(), 1000000);
  ASSERT_EQ(symbol.GetEntryCount(), 2);
  EXPECT_EQ(symbol.GetEntry(0)->GetLocation(), (TPoint{22000000, 42000000}));
  EXPECT_EQ(symbol.GetEntry(0)->GetIOType(), 2);
  EXPECT_EQ(symbol.GetEntry(1)->GetIOType(), 1);
  EXPECT_EQ(db.GetNoERCCount(), 1);
  const schematic::TSchPlanarSystem& sheet = *db.GetSheetGraphics();
  EXPECT_EQ(sheet.GetArcCount(), 1);
  EXPECT_EQ(sheet.GetArc(0)->GetStartAngle(), 455000);
  EXPECT_EQ(sheet.GetEllipticalCount(), 1);
  EXPECT_EQ(sheet.GetPieChartCount(), 1);
  EXPECT_EQ(sheet.GetRoundRectangleCount(), 1);
  EXPECT_EQ(sheet.GetLineCount(), 0);  // the polyline of 999999 points is dropped
  ASSERT_EQ(sheet.GetTextCount(), 1);
  EXPECT_EQ(sheet.GetText(0)->GetSize(), 660000);
}

// Three separate checks: both line endings give the same number of objects, a file cut off at some
// byte still gives a database, and lines that refer to an object not yet read are passed over.
TEST(IntakerTokenTest, TheExportReadsCrLfAndLfAlikeAndSurvivesCuts) {
  const TIntakerResult lf = ImportSchematicBytes(TokenFixture(), 1, nullptr);
  std::string crlf;
  for (char c : TokenFixture()) {
    // Puts a CR in front of each LF, so "a\nb\n" becomes "a\r\nb\r\n". The fixture must be stored
    // with bare LFs, or this copy would hold two CRs per line.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const TIntakerResult both = ImportSchematicBytes(crlf, 1, nullptr);
  EXPECT_TRUE(lf.Message.empty());
  EXPECT_EQ(lf.Database->GetObjectCount(), both.Database->GetObjectCount());
  EXPECT_EQ(lf.Database->GetComponentCount(), 1);
  const std::string bytes = TokenFixture();
  // The cuts start at 0, so empty input must give a database too. A step of 5 bytes takes no
  // notice of line ends, so cuts can fall inside a token, and it needs only a fifth of the imports
  // that cutting at each byte would take.
  for (std::size_t cut = 0; cut < bytes.size(); cut += 5) {
    const TIntakerResult result = ImportSchematicBytes(bytes.substr(0, cut), 1, nullptr);
    ASSERT_NE(result.Database, nullptr);
  }
  // Lines before their objects: texts and nets with nothing to act on.
  const TIntakerResult early = ImportSchematicBytes(
      "Sheet\n1\nDesignator 1 1 0 0 1 0 0 'U1'\nSheetNet 0 1 3 2 255 128 0 0 'IN'\n"
      "SheetName 1 1 0 0 1 0 0 'S'\nEndSheet\nJunction 1 1 0 0 0\n",
      1, nullptr);
  EXPECT_EQ(early.Database->GetComponentCount(), 0);
  EXPECT_EQ(early.Database->GetJunctionCount(), 1);  // "EndSheet" alone does not close
}

// Sheet nets whose positions lie beyond the 64-bit range (kept among the harness's
// regressions): the position is held at the ends of the 32-bit range, and so is
// the location that moves by it; the symbol's other coordinate stays.
TEST(IntakerTokenTest, SheetNetPositionsOutOfRangeAreHeldAtItsEnds) {
  // The saved input supplies the first symbol with its two entries, the appended lines the second.
  // It must therefore end at a line break with its sheet still open, or the added lines would not
  // be read as lines of that sheet.
  const TIntakerResult result = ImportSchematicBytes(
      importtest::ReadWhole(FUZZ_REGRESSIONS "/intaker_token/sheet_net_position_beyond_64_bits_overflowed") +
          "SheetSymbol 200 500 100 80 1 255 128 0 1\nSheetNet 0 1 2 -1e300 255 128 0 0 'TOP'\n"
          "SheetNet 0 1 3 4e3 255 128 0 0 'BOTTOM'\n",
      1, nullptr);
  ASSERT_TRUE(result.Message.empty()) << result.Message;
  ASSERT_EQ(result.Database->GetSheetSymbolCount(), 2);
  const schematic::TSheetSymbol& left = *result.Database->GetSheetSymbol(0);
  ASSERT_EQ(left.GetEntryCount(), 2);
  EXPECT_EQ(left.GetEntry(0)->GetPosition(), INT32_MAX);
  // The location is the symbol's top less the position. 50000000 - 2147483647 is -2097483647,
  // which still fits 32 bits; for the next entry 50000000 + 2147483648 does not, so its y stops at
  // INT32_MAX.
  EXPECT_EQ(left.GetEntry(0)->GetLocation(), (TPoint{20000000, 50000000 - INT32_MAX}));
  EXPECT_EQ(left.GetEntry(1)->GetPosition(), INT32_MIN);
  EXPECT_EQ(left.GetEntry(1)->GetLocation(), (TPoint{20000000, INT32_MAX}));
  const schematic::TSheetSymbol& other = *result.Database->GetSheetSymbol(1);
  ASSERT_EQ(other.GetEntryCount(), 2);
  // The third number of this net is 2, and the entry moves along x while y stays at the symbol's
  // top. 20000000 - 2147483648 fits 32 bits, so only the position was held, not the sum.
  EXPECT_EQ(other.GetEntry(0)->GetLocation(), (TPoint{20000000 + INT32_MIN, 50000000}));
  // 4000 file units, past the 32-bit range but well inside 64 bits.
  EXPECT_EQ(other.GetEntry(1)->GetPosition(), INT32_MAX);
  // With 3 as the third number the entry lies on the lower edge: the symbol is 80 file units high,
  // hence 8000000 below the top. The x would be 20000000 + 2147483647 and is held.
  EXPECT_EQ(other.GetEntry(1)->GetLocation(), (TPoint{INT32_MAX, 50000000 - 8000000}));
}

}  // namespace
}  // namespace intaker
