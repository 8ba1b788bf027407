/*
 * Drives the sheet import of DXF drawings from the plugin's export to the finished schematic
 * objects, and checks the colour palette and two reader helpers directly. ImportSheet is the
 * common path: it loads the plugin, catches its message boxes, runs the import and hands back the
 * sheet, the messages and the progress record. The fixture tests read drawings written by ezdxf;
 * the hand tests build theirs from lists of groups. A refused drawing is expected to give an empty
 * sheet and messages, not a null pointer. Lengths count 10000000 to the inch and angles 10000 to
 * the degree.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/MessageBox.h"
#include "plugins/import/dxf/DXFCodes.h"
#include "plugins/import/dxf/DXFDrawing.h"
#include "plugins/import/dxf/DXFReader.h"
#include "plugins/import/tests/ImportTestSupport.h"
#include "schematic/model/PlanarSystem.h"

namespace dxfimport {
namespace {

using importtest::Dxf;
using importtest::EzdxfFolder;
using importtest::TRecordingProgress;
using importtest::WriteScratch;

using SheetImportFn = schematic::TBaseSchPlanarSystem*(const char*, TDXFProgress*);

// What one import left behind. Planar is owned here and stays null when the plugin could not be
// loaded.
struct TSheetResult {
  std::unique_ptr<schematic::TBaseSchPlanarSystem> Planar;
  std::vector<platform::MessageRequest> Messages;
  TRecordingProgress Progress;
};

// Loads System/Draxel.so, calls its export once and frees it; the caller owns
// the planar system.
TSheetResult ImportSheet(const std::string& path) {
  TSheetResult result;
  auto plugin = importtest::LoadPlugin("Draxel.dll");
  EXPECT_TRUE(plugin.has_value());
  // An ASSERT cannot be used in a function that returns a value, so the missing plugin is recorded
  // above and the function leaves here by hand.
  if (!plugin) return result;
  const auto import = plugin->Find<SheetImportFn>("ImportAutoCadInfo");
  EXPECT_NE(import, nullptr);
  platform::ScriptedMessageBox boxes;
  // The handler has to be in place before the import runs, so that its messages are recorded
  // instead of waiting for a user; it is removed when the function returns.
  platform::ScopedMessageBoxHandler scoped(&boxes);
  // The sheet outlives the plugin, which goes out of scope on return, so reading and destroying it
  // later must not depend on the library still being loaded.
  result.Planar.reset(import(path.c_str(), &result.Progress));
  result.Messages = boxes.Asked();
  return result;
}

// Red sits in the low byte: Rgb(255, 0, 0) is 0x0000FF and Rgb(0, 0, 255) is 0xFF0000.
constexpr platform::TColor Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); }

// The direction counts: a line drawn from b to a is not found. The first match wins, and null
// means there is none.
const schematic::TLine* FindLine(const schematic::TBaseSchPlanarSystem& planar, TPoint a, TPoint b) {
  for (const schematic::TLine* line : planar.GetLineLines())
    if (line->GetStartPoint() == a && line->GetEndPoint() == b) return line;
  return nullptr;
}

TEST(DraxelCodesTest, ThePaletteAndItsSpecialNumbers) {
  struct Case {
    std::int64_t number;
    platform::TColor colour;
  };
  // Numbers 10 to 19 show the pattern of one hue: the even ones darken through 255, 166, 128, 76
  // and 38, and the odd ones raise the other channels to half of that. The hue moves on with the
  // tens, from red at 10 to green at 90 and blue at 170. Both 0 and 256 give white, while
  // 0x123456, far past the palette, comes back unchanged.
  const Case cases[] = {
      {1, Rgb(255, 0, 0)},     {2, Rgb(255, 255, 0)},   {7, Rgb(255, 255, 255)}, {0, Rgb(255, 255, 255)},
      {256, Rgb(255, 255, 255)}, {8, Rgb(128, 128, 128)}, {9, Rgb(191, 191, 191)}, {10, Rgb(255, 0, 0)},
      {11, Rgb(255, 128, 128)}, {12, Rgb(166, 0, 0)},    {13, Rgb(166, 83, 83)},  {14, Rgb(128, 0, 0)},
      {15, Rgb(128, 64, 64)},  {16, Rgb(76, 0, 0)},     {17, Rgb(76, 38, 38)},   {18, Rgb(38, 0, 0)},
      {19, Rgb(38, 19, 19)},   {90, Rgb(0, 255, 0)},    {170, Rgb(0, 0, 255)},   {250, Rgb(84, 84, 84)},
      {255, Rgb(255, 255, 255)}, {0x123456, 0x123456u},
  };
  for (const Case& c : cases) EXPECT_EQ(TDXF_Codes::IndexToColor(c.number), c.colour) << c.number;
}

TEST(DraxelReaderTest, WidthClassesAndAxisAngles) {
  EXPECT_EQ(TDXF_Reader::WidthIndex(39000), 0);
  EXPECT_EQ(TDXF_Reader::WidthIndex(50000), 1);
  EXPECT_EQ(TDXF_Reader::WidthIndex(295000), 2);
  EXPECT_EQ(TDXF_Reader::WidthIndex(400000), 3);
  // A width of 0.05 inch, above the widest class, falls back to class 0 and is not held at 3.
  EXPECT_EQ(TDXF_Reader::WidthIndex(500000), 0);
  // AxisAngle is a member, so a reader is needed, but the smallest file will do; the progress bar
  // may be null.
  const TDXF_Reader reader(WriteScratch("axis.dxf", "0\nEOF\n"), nullptr);
  // A vector of no length has no direction and gives 0. The results run counterclockwise from the
  // x axis and are not negative: straight down is 270 degrees, not -90.
  EXPECT_EQ(reader.AxisAngle(0, 0), 0);
  EXPECT_EQ(reader.AxisAngle(5, 0), 0);
  EXPECT_EQ(reader.AxisAngle(0, 5), 900000);
  EXPECT_EQ(reader.AxisAngle(-5, 0), 1800000);
  EXPECT_EQ(reader.AxisAngle(0, -5), 2700000);
  EXPECT_EQ(reader.AxisAngle(5, 5), 450000);
}

class DraxelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to open a path
    // built from an empty folder name.
    if (EzdxfFolder().empty()) GTEST_FAIL() << "ezdxf (python3-ezdxf) could not write the drawings";
  }
  static std::string Drawing(const std::string& name) { return EzdxfFolder() + "/" + name + ".dxf"; }
};

TEST_F(DraxelTest, TheSheetRulesForEachEntityKind) {
  // Both file versions have to give the same sheet, so one set of expectations serves them.
  for (const char* name : {"every_R2000", "every_R2004"}) {
    SCOPED_TRACE(name);
    const TSheetResult result = ImportSheet(Drawing(name));
    ASSERT_NE(result.Planar, nullptr);
    EXPECT_TRUE(result.Messages.empty());
    const schematic::TBaseSchPlanarSystem& planar = *result.Planar;
    // The sheet import divides the bar into 10 steps, so a whole drawing may move it ten times at
    // most.
    EXPECT_EQ(result.Progress.Step, result.Progress.Maximum / 10);
    EXPECT_LE(result.Progress.Steps, 10);
    // Colours: none (index 250), 1 red; ezdxf writes no group for 256 (by layer).
    const schematic::TLine* plain = FindLine(planar, {0, 0}, {10000000, 20000000});
    // The pointer is used next, so a missing line has to end the test here; that also skips the
    // drawings still to come.
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetColor(), Rgb(84, 84, 84));
    EXPECT_EQ(plain->GetLineWidth(), 0);
    ASSERT_NE(FindLine(planar, {5000000, 2500000}, {-15000000, 30000000}), nullptr);
    EXPECT_EQ(FindLine(planar, {5000000, 2500000}, {-15000000, 30000000})->GetColor(), Rgb(255, 0, 0));
    ASSERT_NE(FindLine(planar, {0, 0}, {0, 10000000}), nullptr);
    EXPECT_EQ(FindLine(planar, {0, 0}, {0, 10000000})->GetColor(), Rgb(84, 84, 84));
    // No blocks: the INSERTs place nothing (the block line (1,0)-(2,0) is absent).
    EXPECT_EQ(FindLine(planar, {10000000, 0}, {20000000, 0}), nullptr);
    // The closed square LWPOLYLINE: a rectangle from vertex 0 to vertex 2; the
    // closed square POLYLINE likewise.
    ASSERT_EQ(planar.GetRectangleCount(), 2);
    EXPECT_EQ(planar.GetRectangle(0)->GetLocation(), (TPoint{0, 0}));
    EXPECT_EQ(planar.GetRectangle(0)->GetCorner(), (TPoint{10000000, 10000000}));
    // The polyline of width 0.005 inch: width class 1 on its line and its arc.
    std::int32_t wide = 0;
    for (const schematic::TLine* line : planar.GetLineLines()) wide += line->GetLineWidth() == 1 ? 1 : 0;
    for (const schematic::TArc* arc : planar.GetArcArcs()) wide += arc->GetLineWidth() == 1 ? 1 : 0;
    // The sum runs over all lines and arcs of the sheet, so it also fails when some other entity
    // wrongly gets class 1.
    EXPECT_EQ(wide, 2);
    // The ellipse of major axis (0, 2) and ratio 0.5: x radius 1, y radius 2.
    ASSERT_EQ(planar.GetEllipticalCount(), 1);
    EXPECT_EQ(planar.GetElliptical(0)->GetCenter(), (TPoint{40000000, 40000000}));
    EXPECT_EQ(planar.GetElliptical(0)->GetXRadius(), 10000000);
    EXPECT_EQ(planar.GetElliptical(0)->GetYRadius(), 20000000);
    // The half ellipse of major axis (2, 0): an elliptical arc from 0 to 180 degrees.
    ASSERT_EQ(planar.GetEllipticalArcCount(), 1);
    EXPECT_EQ(planar.GetEllipticalArc(0)->GetXRadius(), 20000000);
    EXPECT_EQ(planar.GetEllipticalArc(0)->GetYRadius(), 10000000);
    EXPECT_EQ(planar.GetEllipticalArc(0)->GetStartAngle(), 0);
    EXPECT_EQ(planar.GetEllipticalArc(0)->GetEndAngle(), 1800000);
    // Texts: orientation in whole degrees, the mirror flag.
    bool sawTurned = false, sawMirrored = false;
    // Texts are found by their content, not by position. The two flags prove that they were met,
    // since the checks inside the loop would otherwise pass unseen.
    for (const schematic::TText* text : planar.GetTextTexts()) {
      if (text->GetText() == "R45") {
        sawTurned = true;
        EXPECT_EQ(text->GetOrientation(), 46);
        EXPECT_EQ(text->GetSize(), 1000000);
        EXPECT_EQ(text->GetLocation(), (TPoint{10000000, 10000000}));
      }
      if (text->GetText() == "MIR") sawMirrored = text->GetMirror() == 1;
    }
    EXPECT_TRUE(sawTurned);
    EXPECT_TRUE(sawMirrored);
  }
}

TEST_F(DraxelTest, RefusedAndDamagedDrawingsGiveAnEmptySheet) {
  const TSheetResult refused = ImportSheet(Drawing("refused_R2007"));
  EXPECT_EQ(refused.Planar->GetObjectCount(), 0);
  // A refused version is reported twice, first for the version itself and then for the header that
  // could not be accepted.
  ASSERT_EQ(refused.Messages.size(), 2u);
  EXPECT_EQ(refused.Messages[0].Text, kVersionRefused);
  EXPECT_EQ(refused.Messages[1].Text, kHeaderRefused);
  // The sheet has no reduced scale: a drawing beyond 32-bit units is refused.
  for (const char* name : {"large", "large_negative"}) {
    // At 10000000 units to the inch, a 32-bit coordinate ends near 214.7 inches on either side of
    // zero.
    const TSheetResult large = ImportSheet(Drawing(name));
    EXPECT_EQ(large.Planar->GetObjectCount(), 0) << name;
    ASSERT_EQ(large.Messages.size(), 1u) << name;
    EXPECT_EQ(large.Messages[0].Text, messages::kTooLarge);
  }
  const std::string bytes = importtest::ReadWhole(Drawing("every_R2000"));
  const std::size_t endOfData = bytes.rfind("EOF");
  // The cuts run from the section name up to the final EOF, 97 bytes apart, and so can fall inside
  // a code or a value. Entities read before the cut must not stay on the sheet, and each damaged
  // file gives exactly one message.
  for (std::size_t cut = bytes.find("ENTITIES"); cut < endOfData; cut += 97) {
    const TSheetResult result = ImportSheet(WriteScratch("cut.dxf", bytes.substr(0, cut)));
    ASSERT_EQ(result.Planar->GetObjectCount(), 0) << cut;
    ASSERT_EQ(result.Messages.size(), 1u) << cut;
  }
}

TEST(DraxelHandTest, HandWrittenCases) {
  // An AC1012 drawing wider than 100 units: lengths by 25.4, angles not; a closed
  // polyline of five vertices is a polygon; a text turned 44.6 degrees reads 45.
  const std::string text = Dxf(
      {"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1012", "9", "$EXTMIN", "10", "0", "20", "0", "9",
       "$EXTMAX", "10", "254", "20", "10", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "ARC", "10", "25.4",
       "20", "0", "40", "2.54", "50", "30", "51", "90", "62", "3", "0", "LWPOLYLINE", "90", "5", "70", "1", "10", "0",
       "20", "0", "10", "25.4", "20", "0", "10", "25.4", "20", "25.4", "10", "12.7", "20", "50.8", "10", "0", "20",
       "25.4", "0", "TEXT", "10", "0", "20", "0", "1", "A", "50", "44.6", "0", "LINE", "62", "256", "0", "LINE", "420",
       "1193046", "0", "ENDSEC", "0", "EOF"});
  const TSheetResult result = ImportSheet(WriteScratch("ac1012.dxf", text));
  EXPECT_TRUE(result.Messages.empty());
  const schematic::TBaseSchPlanarSystem& planar = *result.Planar;
  ASSERT_EQ(planar.GetArcCount(), 1);
  // The extent of 254 exceeds 100, so the numbers are millimetres: 25.4 becomes one inch, or
  // 10000000, and the radius 2.54 becomes 1000000. The angles 30 and 90 are just multiplied by
  // 10000.
  EXPECT_EQ(planar.GetArc(0)->GetCenter(), (TPoint{10000000, 0}));
  EXPECT_EQ(planar.GetArc(0)->GetRadius(), 1000000);
  EXPECT_EQ(planar.GetArc(0)->GetStartAngle(), 300000);
  EXPECT_EQ(planar.GetArc(0)->GetEndAngle(), 900000);
  EXPECT_EQ(planar.GetArc(0)->GetColor(), Rgb(0, 255, 0));
  ASSERT_EQ(planar.GetPolygonCount(), 1);
  // The closing flag adds no vertex: the first point is not repeated at the end.
  EXPECT_EQ(planar.GetPolygon(0)->GetVertexCount(), 5);
  ASSERT_EQ(planar.GetTextCount(), 1);
  EXPECT_EQ(planar.GetText(0)->GetOrientation(), 45);
  // The text has no height group 40, so this is the size given to a text without one.
  EXPECT_EQ(planar.GetText(0)->GetSize(), 25000000);
  // Colour 256 (by layer) is white; a true colour is its own value.
  ASSERT_EQ(planar.GetLineCount(), 2);
  // Neither line has any coordinates, yet both are placed and keep the order of the file. The
  // second one's 1193046 is 0x123456.
  EXPECT_EQ(planar.GetLine(0)->GetColor(), Rgb(255, 255, 255));
  EXPECT_EQ(planar.GetLine(1)->GetColor(), 0x123456u);

  // A colour group that is no number names its line.
  const TSheetResult bad = ImportSheet(WriteScratch(
      "badcolour.dxf", Dxf({"0", "SECTION", "2", "ENTITIES", "0", "LINE", "62", "red", "0", "ENDSEC", "0", "EOF"})));
  EXPECT_EQ(bad.Planar->GetObjectCount(), 0);
  ASSERT_EQ(bad.Messages.size(), 1u);
  // Dxf writes each string on its own line, which makes "red" the eighth. The drawing has no
  // HEADER section either, and that adds no second message.
  EXPECT_EQ(bad.Messages[0].Text, messages::NotANumber(8, "red"));
}

}  // namespace
}  // namespace dxfimport
