#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "board/model/shapes/PCBPlanarSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numerics.h"
#include "geometry/GeoBasic.h"
#include "plugins/import/dxf/DXFDrawing.h"
#include "plugins/import/tests/ImportTestSupport.h"

namespace dxfimport {
namespace {

using importtest::Dxf;
using importtest::EzdxfFolder;
using importtest::TRecordingProgress;
using importtest::WriteScratch;

using ImportFn = board::TPCBPlanarSystem* (*)(const char*, TDXFProgress*, std::uint8_t*, std::vector<std::string>*);

struct TResult {
  std::unique_ptr<board::TPCBPlanarSystem> Planar;
  std::vector<std::string> Layers;
  std::uint8_t Reduced = 9;
  std::vector<platform::MessageRequest> Messages;
  TRecordingProgress Progress;
};

// Loads System/Duvessa.so, calls its export once and frees it, as the board
// editor does; the caller owns the planar system.
TResult Import(const std::string& path) {
  TResult result;
  auto plugin = importtest::LoadPlugin("Duvessa.dll");
  EXPECT_TRUE(plugin.has_value());
  if (!plugin) return result;
  const auto import = plugin->Find<std::remove_pointer_t<ImportFn>>("ImportAutoCadInfo");
  EXPECT_NE(import, nullptr);
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scoped(&boxes);
  result.Layers.push_back("stale");
  result.Planar.reset(import(path.c_str(), &result.Progress, &result.Reduced, &result.Layers));
  result.Messages = boxes.Asked();
  return result;
}

bool HasLine(const board::TPCBPlanarSystem& planar, TPoint a, TPoint b) {
  for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) {
    const board::TPCBLine* line = planar.GetLine(i);
    if (line->GetStartPoint() == a && line->GetEndPoint() == b) return true;
  }
  return false;
}

const board::TPCBArc* FindArc(const board::TPCBPlanarSystem& planar, TPoint centre, std::int32_t radius) {
  for (std::int32_t i = 0; i < planar.GetArcCount(); ++i) {
    const board::TPCBArc* arc = planar.GetArc(i);
    if (arc->GetCenter() == centre && arc->GetRadius() == radius) return arc;
  }
  return nullptr;
}

const board::TPCBText* FindText(const board::TPCBPlanarSystem& planar, const std::string& text) {
  for (std::int32_t i = 0; i < planar.GetTextCount(); ++i)
    if (planar.GetText(i)->GetText() == text) return planar.GetText(i);
  return nullptr;
}

std::int32_t Units(double inches, double divisor = 1) {
  return platform::RoundToInt(static_cast<platform::Extended>(inches) / divisor * 10000000);
}

bool Empty(const TResult& result) {
  return result.Planar != nullptr && result.Planar->GetObjectCount() == 0 && result.Layers.empty() &&
         result.Reduced == 0;
}

std::vector<std::string> ListingRows(const std::string& name) {
  std::ifstream in(EzdxfFolder() + "/" + name + ".txt");
  std::vector<std::string> rows;
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

// Every LINE, CIRCLE and ARC that ezdxf reads back from the drawing is in the
// planar system, converted by the board rules (lengths in inches times 10000000
// after the divisor, angles in 1/10000 degree), on the index of its layer.
void ExpectListedEntities(const TResult& result, const std::string& name, double divisor) {
  const auto rows = ListingRows(name);
  ASSERT_FALSE(rows.empty());
  std::istringstream layerRow(rows[0]);
  std::string word;
  layerRow >> word;
  std::vector<std::string> layers;
  while (layerRow >> word) layers.push_back(word);
  EXPECT_EQ(result.Layers, layers);
  auto layerIndex = [&](const std::string& layer) {
    for (std::size_t i = 0; i < layers.size(); ++i)
      if (std::equal(layer.begin(), layer.end(), layers[i].begin(), layers[i].end(),
                     [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
        return static_cast<std::int32_t>(i);
    return 0;
  };
  std::int32_t lines = 0, arcs = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    std::istringstream row(rows[r]);
    std::string kind, layer;
    row >> kind;
    double a = 0, b = 0, c = 0, d = 0, e = 0;
    if (kind == "LINE") {
      row >> a >> b >> c >> d >> layer;
      ++lines;
      const TPoint start{Units(a, divisor), Units(b, divisor)}, end{Units(c, divisor), Units(d, divisor)};
      bool found = false;
      for (std::int32_t i = 0; i < result.Planar->GetLineCount(); ++i) {
        const board::TPCBLine* line = result.Planar->GetLine(i);
        if (line->GetStartPoint() == start && line->GetEndPoint() == end) {
          found = true;
          EXPECT_EQ(line->GetLayer(), layerIndex(layer)) << rows[r];
        }
      }
      EXPECT_TRUE(found) << rows[r];
    } else if (kind == "CIRCLE" || kind == "ARC") {
      row >> a >> b >> c;
      if (kind == "ARC") row >> d >> e;
      row >> layer;
      ++arcs;
      const board::TPCBArc* arc = FindArc(*result.Planar, {Units(a, divisor), Units(b, divisor)}, Units(c, divisor));
      ASSERT_NE(arc, nullptr) << rows[r];
      EXPECT_EQ(arc->GetLayer(), layerIndex(layer)) << rows[r];
      if (kind == "ARC") {
        EXPECT_EQ(arc->GetStartAngle(), platform::RoundToInt(d * 10000)) << rows[r];
        EXPECT_EQ(arc->GetEndAngle(), platform::RoundToInt(e * 10000)) << rows[r];
      }
    }
  }
  EXPECT_GT(lines, 0);
  EXPECT_GT(arcs, 0);
}

class DuvessaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (EzdxfFolder().empty()) GTEST_FAIL() << "ezdxf (python3-ezdxf) could not write the drawings";
  }
  static std::string Drawing(const std::string& name) { return EzdxfFolder() + "/" + name + ".dxf"; }
};

TEST_F(DuvessaTest, EveryVersionGivesTheEntitiesEzdxfReports) {
  for (const char* name : {"every_R12", "every_R2000", "every_R2004"}) {
    SCOPED_TRACE(name);
    const TResult result = Import(Drawing(name));
    // ezdxf's R12 drawings are old drawings of unset (huge) extents: millimetres.
    const double divisor = std::string(name) == "every_R12" ? 25.4 : 1;
    ASSERT_NE(result.Planar, nullptr);
    EXPECT_TRUE(result.Messages.empty());
    EXPECT_EQ(result.Reduced, 0);
    ExpectListedEntities(result, name, divisor);
    // The progress bar went over the file in twenty steps.
    EXPECT_GT(result.Progress.Maximum, 0);
    EXPECT_EQ(result.Progress.Step, result.Progress.Maximum / 20);
    EXPECT_GE(result.Progress.Steps, 15);
    EXPECT_LE(result.Progress.Steps, 20);
  }
}

TEST_F(DuvessaTest, TheBoardRulesForEachEntityKind) {
  const TResult result = Import(Drawing("every_R2000"));
  const board::TPCBPlanarSystem& planar = *result.Planar;
  // LINE (0, 0)-(1, 2) in an AC1015 drawing with measurement 0.
  EXPECT_TRUE(HasLine(planar, {0, 0}, {10000000, 20000000}));
  // A TEXT turned 90 degrees hangs one height (1.15 x 0.2 inch) towards negative x.
  const board::TPCBText* r90 = FindText(planar, "R90");
  ASSERT_NE(r90, nullptr);
  EXPECT_EQ(r90->GetHeight(), 2300000);
  EXPECT_EQ(r90->GetLocation(), (TPoint{20000000 - 2300000, 20000000}));
  EXPECT_EQ(r90->GetRotation(), 900000);
  const board::TPCBText* r45 = FindText(planar, "R45");
  ASSERT_NE(r45, nullptr);
  EXPECT_EQ(r45->GetRotation(), 456000);
  const platform::Extended theta = 45.6L * 3.14159265358979323846L / 180;
  EXPECT_EQ(r45->GetLocation(), (TPoint{10000000 - static_cast<std::int32_t>(platform::Round(platform::Sin(theta) * 1150000)),
                                        10000000 + static_cast<std::int32_t>(platform::Round(platform::Cos(theta) * 1150000))}));
  ASSERT_NE(FindText(planar, "MIR"), nullptr);
  EXPECT_EQ(FindText(planar, "MIR")->GetMirror(), 1);
  EXPECT_EQ(r90->GetMirror(), 0);
  // The SOLID: one rectangle from its third point to its second.
  // A SOLID: one rectangle whose corners are its four points.
  ASSERT_EQ(planar.GetRectangleCount(), 1);
  const board::TPCBRectangle& solid = *planar.GetRectangle(0);
  std::vector<TPoint> corners = {solid.GetCorner1(), solid.GetCorner2(), solid.GetCorner3(), solid.GetCorner4()};
  const auto byXY = [](const TPoint& a, const TPoint& b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; };
  std::sort(corners.begin(), corners.end(), byXY);
  EXPECT_EQ(corners, (std::vector<TPoint>{{0, 0}, {0, 10000000}, {10000000, 0}, {10000000, 10000000}}));
  EXPECT_EQ(solid.GetLayer(), 3);
  // The closed square LWPOLYLINE and POLYLINE: a polygon of four vertices each;
  // the open one three lines; the one of two equal vertices nothing.
  ASSERT_EQ(planar.GetPolygonCount(), 2);
  EXPECT_EQ(planar.GetPolygon(0)->GetPoints(),
            (std::vector<TPoint>{{0, 0}, {10000000, 0}, {10000000, 10000000}, {0, 10000000}}));
  EXPECT_TRUE(HasLine(planar, {10000000, 10000000}, {0, 10000000}));
  EXPECT_FALSE(HasLine(planar, {50000000, 50000000}, {50000000, 50000000}));
  // The two-vertex polyline with both bulges 1: a full arc of half the distance.
  const board::TPCBArc* full = FindArc(planar, {10000000, 0}, 10000000);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->GetStartAngle(), 0);
  EXPECT_EQ(full->GetEndAngle(), 3600000);
  // The POLYLINE's bulge 1 from (0,0) to (2,0): a half circle below the chord.
  const board::TPCBArc* half = FindArc(planar, {10000000, 0}, 10000000);
  EXPECT_NE(half, nullptr);
  // The block line (1,0)-(2,0): at (10,10) turned 90 degrees, and at (0,0):
  // every INSERT places its own copy, after the section's own primitives.
  EXPECT_TRUE(HasLine(planar, {100000000, 110000000}, {100000000, 120000000}));
  EXPECT_TRUE(HasLine(planar, {10000000, 0}, {20000000, 0}));
  const std::int32_t last = planar.GetLineCount() - 1;
  EXPECT_EQ(planar.GetLine(last)->GetStartPoint(), (TPoint{10000000, 0}));
  EXPECT_EQ(planar.GetLine(last - 1)->GetStartPoint(), (TPoint{100000000, 110000000}));
  // Its circle of radius 0.25 at (1,0) placed at (10,10) turned 90: (10, 11).
  EXPECT_NE(FindArc(planar, {100000000, 110000000}, 2500000), nullptr);
}

TEST_F(DuvessaTest, MillimetreDrawingsAreDividedBy254) {
  const TResult metric = Import(Drawing("metric"));
  EXPECT_TRUE(HasLine(*metric.Planar, {0, 0}, {10000000, 20000000}));
  // An AC1009 drawing wider than 100 units: once by 25.4; with measurement 1
  // twice; angles never.
  for (const char* measurement : {"0", "1"}) {
    SCOPED_TRACE(measurement);
    const TResult old = Import(WriteScratch(
        "old.dxf", Dxf({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009", "9", "$EXTMIN", "10", "0", "20",
                        "0", "30", "0", "9", "$EXTMAX", "10", "200", "20", "5", "9", "$MEASUREMENT", "70", measurement,
                        "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "ARC", "10", "645.16", "20", "0", "40",
                        "64.516", "50", "30", "51", "60", "0", "ENDSEC", "0", "EOF"})));
    EXPECT_TRUE(old.Messages.empty());
    ASSERT_EQ(old.Planar->GetArcCount(), 1);
    const board::TPCBArc& arc = *old.Planar->GetArc(0);
    const bool twice = measurement[0] == '1';
    EXPECT_EQ(arc.GetCenter(), (TPoint{twice ? 10000000 : 254000000, 0}));
    EXPECT_EQ(arc.GetRadius(), twice ? 1000000 : 25400000);
    EXPECT_EQ(arc.GetStartAngle(), 300000);
    EXPECT_EQ(arc.GetEndAngle(), 600000);
  }
}

TEST_F(DuvessaTest, LargeDrawingsAreReadAtReducedScaleOrRefused) {
  for (const char* name : {"large", "large_negative"}) {
    SCOPED_TRACE(name);
    const TResult large = Import(Drawing(name));
    EXPECT_EQ(large.Reduced, 1);
    EXPECT_TRUE(large.Messages.empty());
    ASSERT_EQ(large.Planar->GetLineCount(), 1);
  }
  const TResult large = Import(Drawing("large"));
  EXPECT_EQ(large.Planar->GetLine(0)->GetEndPoint(), (TPoint{30000000, -30000000}));
  const TResult negative = Import(Drawing("large_negative"));
  EXPECT_EQ(negative.Planar->GetLine(0)->GetStartPoint(), (TPoint{-30000000, 0}));

  const TResult tooLarge = Import(Drawing("too_large"));
  EXPECT_TRUE(Empty(tooLarge));
  ASSERT_EQ(tooLarge.Messages.size(), 1u);
  EXPECT_EQ(tooLarge.Messages[0].Text, messages::kTooLarge);
}

TEST_F(DuvessaTest, ARefusedVersionGivesBothMessagesAndNothing) {
  const TResult refused = Import(Drawing("refused_R2007"));
  EXPECT_TRUE(Empty(refused));
  ASSERT_EQ(refused.Messages.size(), 2u);
  EXPECT_EQ(refused.Messages[0].Text, kVersionRefused);
  EXPECT_EQ(refused.Messages[1].Text, kHeaderRefused);
}

TEST_F(DuvessaTest, DamagedDrawingsAreRefusedWithNothingLoaded) {
  const std::string bytes = importtest::ReadWhole(Drawing("every_R2000"));
  const std::size_t endOfData = bytes.rfind("EOF");
  // Cut inside every section: refused, with the message once the header began.
  for (std::size_t cut = 0; cut < endOfData; cut += 211) {
    const TResult result = Import(WriteScratch("cut.dxf", bytes.substr(0, cut)));
    ASSERT_TRUE(Empty(result)) << cut;
    ASSERT_EQ(result.Messages.size(), 1u) << cut;
    EXPECT_EQ(result.Messages[0].Text, messages::kTruncated);
  }
  // A value that is no number: refused, the message names its line.
  std::string damaged = bytes;
  const std::size_t line = damaged.find("AcDbLine\n");
  const std::size_t value = damaged.find(" 10\n", line) + 4;
  damaged.replace(value, damaged.find('\n', value) - value, "0.0x");
  const std::int64_t lineNumber = std::count(damaged.begin(), damaged.begin() + value, '\n') + 1;
  const TResult notANumber = Import(WriteScratch("nan.dxf", damaged));
  EXPECT_TRUE(Empty(notANumber));
  ASSERT_EQ(notANumber.Messages.size(), 1u);
  EXPECT_EQ(notANumber.Messages[0].Text, messages::NotANumber(lineNumber, "0.0x"));
  // A file that cannot be opened.
  const TResult missing = Import("/nonexistent/board.dxf");
  EXPECT_TRUE(Empty(missing));
  EXPECT_EQ(missing.Messages.size(), 1u);
}

// Hand-written drawings for the block cases ezdxf does not write.
TEST(DuvessaBlocksTest, BlockNamesInsertsAndTheirEdgeCases) {
  const std::vector<std::string> head = {"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015",
                                         "0", "ENDSEC", "0", "SECTION", "2", "BLOCKS"};
  auto line = [](const char* x1, const char* x2) {
    return std::vector<std::string>{"0", "LINE", "8", "0", "10", x1, "20", "0", "11", x2, "21", "0"};
  };
  std::vector<std::string> text = head;
  auto add = [&text](const std::vector<std::string>& more) { text.insert(text.end(), more.begin(), more.end()); };
  // Block "Pad": a nested INSERT whose "2" names another block, then a line that
  // still belongs to "Pad"; block "Unused" is never inserted.
  add({"0", "BLOCK", "8", "0", "2", "Pad", "70", "0"});
  add({"0", "INSERT", "2", "Other", "10", "0", "20", "0"});
  add(line("1", "2"));
  add({"0", "ENDBLK", "0", "BLOCK", "2", "Unused"});
  add(line("5", "6"));
  add({"0", "ENDBLK", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"});
  // Inserted under another letter case, twice; an INSERT of an undefined name
  // places nothing; scale factors are not applied.
  add({"0", "INSERT", "2", "PAD", "10", "0", "20", "0", "41", "2", "42", "2", "43", "1"});
  add({"0", "INSERT", "2", "pad", "10", "3", "20", "0", "50", "45.6"});
  add({"0", "INSERT", "2", "Missing", "10", "1", "20", "1"});
  add({"0", "ENDSEC", "0", "EOF"});
  const TResult result = Import(WriteScratch("blocks.dxf", Dxf(text)));
  EXPECT_TRUE(result.Messages.empty());
  const board::TPCBPlanarSystem& planar = *result.Planar;
  ASSERT_EQ(planar.GetLineCount(), 2);
  EXPECT_TRUE(HasLine(planar, {10000000, 0}, {20000000, 0}));
  // At (3, 0) turned by 46 degrees (45.6 rounded).
  TPoint a{0, 0}, b{0, 0};
  RotatePoint(&a, 40000000, 0, 30000000, 0, 46);
  RotatePoint(&b, 50000000, 0, 30000000, 0, 46);
  EXPECT_TRUE(HasLine(planar, a, b));

  // An INSERT with no name while no block exists is ignored.
  const TResult orphan = Import(WriteScratch(
      "orphan.dxf", Dxf({"0", "SECTION", "2", "ENTITIES", "0", "INSERT", "10", "1", "20", "1", "0", "LINE", "10", "0",
                         "20", "0", "11", "1", "21", "0", "0", "ENDSEC", "0", "EOF"})));
  EXPECT_TRUE(orphan.Messages.empty());
  EXPECT_EQ(orphan.Planar->GetObjectCount(), 1);
  EXPECT_TRUE(orphan.Layers.empty());
  EXPECT_EQ(orphan.Planar->GetLine(0)->GetLayer(), 0);

  // A drawing cut inside a block.
  std::vector<std::string> cut = head;
  cut.insert(cut.end(), {"0", "BLOCK", "2", "Pad", "0", "LINE", "10", "0"});
  const TResult truncated = Import(WriteScratch("cutblock.dxf", Dxf(cut)));
  EXPECT_TRUE(Empty(truncated));
  ASSERT_EQ(truncated.Messages.size(), 1u);
  EXPECT_EQ(truncated.Messages[0].Text, messages::kTruncated);
}

}  // namespace
}  // namespace dxfimport
