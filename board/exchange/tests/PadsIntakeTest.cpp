// The PADS intake: tokens, the file header's unit word and the unit conversion,
// section openings and ends, the pour filter and the layer block with its
// mapping onto the board's layer stack, on files written by hand.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/exchange/PADSPartType.h"
#include "board/exchange/PCBFileStream.h"
#include "board/exchange/PadsIntake.h"
#include "board/exchange/tests/PadsFeed.h"
#include "board/exchange/PadsReadState.h"
#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/pads/Pad.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

using testing::Feed;
using testing::Import;

TEST(PadsIntakeTest, Tokens) {
  struct Case {
    const char* line;
    std::int32_t first;
    std::int32_t count;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"", 0, 0, {}},
      {"    ", 0, 0, {}},
      {"A", 1, 1, {"A"}},
      {"  ab  cd e  ", 3, 3, {"ab", "cd", "e"}},
      {"x\ty z", 1, 2, {"x\ty", "z"}},  // only the space separates
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(TPadsIntake::FirstTokenPos(c.line), c.first);
    EXPECT_EQ(TPadsIntake::CountTokens(c.line), c.count);
    std::int32_t position = TPadsIntake::FirstTokenPos(c.line);
    std::string token;
    for (const std::string& expected : c.tokens) {
      TPadsIntake::NextToken(c.line, position, token);
      EXPECT_EQ(token, expected);
    }
    if (position != 0) {
      EXPECT_EQ(position, static_cast<std::int32_t>(std::string_view(c.line).size()) + 1);
      TPadsIntake::NextToken(c.line, position, token);  // beyond the line
      EXPECT_EQ(token, "");
      EXPECT_EQ(position, static_cast<std::int32_t>(std::string_view(c.line).size()) + 1);
    }
  }
}

TEST(PadsIntakeTest, HeaderUnitsAndConversion) {
  struct Case {
    const char* header;
    const char* units;
    const char* value;
    std::int32_t ordinary;
    std::int32_t decal;
  };
  const Case cases[] = {
      {"!PADS-POWERPCB-V2007.0-BASIC! DESIGN DATABASE ASCII FILE 1.0", "BASIC", "38100", 10000, 10000},
      {"!PADS-POWERPCB-V2007.0-MILS! DESIGN DATABASE ASCII FILE 1.0", "MILS", "12.5", 125000, 125000},
      {"!PADS-POWERPCB-V9.0-METRIC! DESIGN DATABASE ASCII FILE 1.0", "METRIC", "1", 393700, 10000},
      {"!PADS-POWERPCB-V9.0-INCHES! DESIGN DATABASE ASCII FILE 1.0", "INCHES", "0.5", 5000000, 5000},
      {"!PADS-POWERPCB-V9-MI-LS!", "MILS", "-2", -20000, -20000},     // further dashes left out
      {"!PADS-POWERPCB-V9.0-mils", "mils", "1", 10000, 10000},         // no closing "!", any case
      {"!PADS-POWERPCB! DESIGN", "", "1", 0, 0},                      // fewer than three dashes
      {"!PADS-POWERPCB-V9.0-FURLONG!", "FURLONG", "1", 0, 0},         // unknown unit word
      {"!", "BASIC", "76200", 20000, 20000},                          // too short: kept
      {"!PADS-POWERPCB-V9.0-MILS!", "MILS", "1,5", 0, 0},              // no number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    Import import;
    Feed(*import.Intake, c.header);
    EXPECT_EQ(import.Intake->GetUnitsMode(), c.units);
    EXPECT_EQ(import.Intake->PadsToBoardUnits(c.value, 0), c.ordinary);
    EXPECT_EQ(import.Intake->PadsToBoardUnits(c.value, 1), c.decal);
  }
}

TEST(PadsIntakeTest, SectionHeadersOpenOnlyWhenWhole) {
  struct Case {
    const char* line;
    TPadsSection section;
    bool opens;
  };
  const Case cases[] = {
      {"*PARTDECAL*  ITEMS", psPartDecal, true},
      {"*PARTDECAL*  ITEMS ", psPartDecal, false},  // trailing blank
      {"*PARTDECAL* ITEMS", psPartDecal, false},    // one blank
      {"*partdecal*  items", psPartDecal, true},    // any case
      {"*PCB*        GENERAL PARAMETERS OF THE PCB DESIGN", psPcb, true},
      {"*VIA*  ITEMS", psVia, true},
      {"LAYER METRIC", psLayerData, true},
      {"*ROUTE*", psRoute, true},
      {"*LINES*      LINES ITEMS", psLines, true},
      {"*POUR*       POUR ITEMS", psPour, true},
      {"*TEXT*       FREE TEXT", psText, true},
      {"*MISC*      MISCELLANEOUS PARAMETERS", psMisc, true},
      {"*END*", psPart, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Import import;
    Feed(*import.Intake, std::string("!PADS-POWERPCB-V9.0-MILS!\n") + c.line + "\nnext");
    EXPECT_EQ(import.Intake->GetSectionActive(c.section), c.opens ? 1 : 0);
    if (c.section != psPcb && c.section != psPour && c.opens) {
      // The header is not stored by the section it opens.
      ASSERT_EQ(import.Intake->GetSectionLines(c.section).size(), 1u);
      EXPECT_EQ(import.Intake->GetSectionLines(c.section)[0], "next");
    }
  }
}

TEST(PadsIntakeTest, SectionEnds) {
  struct Case {
    const char* name;
    const char* text;
    TPadsSection section;
    std::size_t lines;  // buffered when the section ends
  };
  const Case cases[] = {
      {"via ends on two empty lines", "*VIA*  ITEMS\n\nSTD 20 1\n\n\nlater", psVia, 4},
      {"part needs seven lines", "*PART*       ITEMS\n\nU1 D\n\nU2 D\n\nU3 D\n\nlater", psPart, 7},
      {"decal ends on three empty lines", "*PARTDECAL*  ITEMS\n\nA\nB\n\n\n\nlater", psPartDecal, 6},
      {"text ends on an empty line", "*TEXT*       FREE TEXT\n\n1 2 0 1\nhi\n1 3 0 1\nlo\n\nlater", psText, 6},
      {"lines end on two empty lines", "*LINES*      LINES ITEMS\n\nB\n1\n2\n3\n4\n\n\nlater", psLines, 8},
      // *ROUTE* ends on the next section's header, which it keeps as its last line.
      {"route ends on the next header",
       "*ROUTE*\n\n*SIGNAL* A\n1 2\n\n*SIGNAL* B\n3 4\n\n*TEXT*       FREE TEXT\nlater", psRoute, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Import import;
    Feed(*import.Intake, std::string("!PADS-POWERPCB-V9.0-MILS!\n") + c.text);
    EXPECT_EQ(import.Intake->GetSectionActive(c.section), 0);
    EXPECT_EQ(import.Intake->GetSectionLines(c.section).size(), c.lines);
  }
  // Before its seventh line an empty-then-other pair does not end *ROUTE*.
  Import early;
  Feed(*early.Intake, "!PADS-POWERPCB-V9.0-MILS!\n*ROUTE*\n\n*SIGNAL* A\n\nX");
  EXPECT_EQ(early.Intake->GetSectionActive(psRoute), 1);
  Import route;
  Feed(*route.Intake, "!PADS-POWERPCB-V9.0-MILS!\n*ROUTE*\n\n*SIGNAL* A\n1\n2\n\n*SIGNAL* B\n");
  EXPECT_EQ(route.Intake->GetSectionActive(psRoute), 1);
  EXPECT_EQ(route.Intake->GetSectionLines(psText).size(), 0u);
}

TEST(PadsIntakeTest, PourKeepsOnlyPourOutlineItems) {
  Import import;
  Feed(*import.Intake,
       "!PADS-POWERPCB-V9.0-MILS!\n"
       "*POUR*       POUR ITEMS\n"
       "\n"
       "GND1 HATOUT 0 0 1 0 GND\n"
       "POLY 4\n"
       "\n"
       "GND2 POUROUT 0 0 1 0 GND\n"
       "POLY 4\n"
       "0 0\n"
       "\n"
       "X POUROUT\n"  // no blank after the keyword: dropped
       "\n"
       "\n"
       "later\n");
  // The dropped items' closing empty lines are not stored either.
  const std::vector<std::string> expected = {"", "GND2 POUROUT 0 0 1 0 GND", "POLY 4", "0 0", "", ""};
  EXPECT_EQ(import.Intake->GetSectionLines(psPour), expected);
  EXPECT_EQ(import.Intake->GetSectionActive(psPour), 0);
  EXPECT_EQ(import.Intake->GetPourItemState(), 0);
}

TEST(PadsIntakeTest, MiscHeaderInsideRuleSetClosesIt) {
  Import import;
  Feed(*import.Intake,
       "!PADS-POWERPCB-V9.0-MILS!\n"
       "*MISC*      MISCELLANEOUS PARAMETERS\n"
       "junk\n"
       "*MISC*      MISCELLANEOUS PARAMETERS\n"  // no rule set yet: starts over
       "rule_set (12)\n"
       "*MISC*      MISCELLANEOUS PARAMETERS\n"
       "after\n");
  EXPECT_EQ(import.Intake->GetSectionActive(psMisc), 0);
  const std::vector<std::string> expected = {"rule_set (12)", "*MISC*      MISCELLANEOUS PARAMETERS"};
  EXPECT_EQ(import.Intake->GetSectionLines(psMisc), expected);

  struct Case {
    const char* line;
    bool start;
  };
  const Case cases[] = {{"RULE_SET (1)", true}, {"Rule_Set (-3)", true}, {"RULE_SET (x)", false},
                        {"RULE_SET (1) ", false}, {"RULE_SET ()", false}, {" RULE_SET (1)", false}};
  for (const Case& c : cases) EXPECT_EQ(TPadsIntake::IsRuleSetStart(c.line), c.start) << c.line;
}

// A layer record as the file writes it.
std::string LayerRecord(int level, const char* name, const char* type, const char* plane, const char* extra = "") {
  return std::string("LAYER ") + std::to_string(level) + "\n{\nLAYER_NAME " + name + "\nLAYER_TYPE " + type +
         "\nPLANE " + plane + "\n" + extra + "}\n";
}

std::string LayerBlock(const std::string& records) {
  return "!PADS-POWERPCB-V9.0-MILS! DESIGN DATABASE ASCII FILE 1.0\nLAYER MILS\n{\n" + records + "}\n";
}

TEST(PadsIntakeTest, LayerBlockMapping) {
  struct Expect {
    std::int32_t code;
    std::int32_t level;  // 0: the layer took no record
    std::uint8_t kind;
  };
  struct Case {
    const char* name;
    std::string records;
    std::vector<Expect> layers;
  };
  const Case cases[] = {
      {"two routing layers",
       LayerRecord(1, "Top", "ROUTING", "NONE") + LayerRecord(2, "Bottom", "ROUTING", "NONE") +
           LayerRecord(3, "Doc", "DOCUMENTATION", "NONE"),
       {{1, 1, 1}, {48, 2, 48}, {2, 0, 0}}},
      {"inner planes",
       LayerRecord(1, "Top", "ROUTING", "NONE") + LayerRecord(2, "Gnd", "ROUTING", "CAM") +
           LayerRecord(3, "Pwr", "ROUTING", "MIXED") + LayerRecord(4, "Bot", "ROUTING", "NONE") +
           LayerRecord(5, "Silk", "SILK_SCREEN", "NONE"),
       {{1, 1, 1}, {2, 2, 3}, {3, 3, 4}, {48, 4, 48}}},
      {"last record routing: no bottom",
       LayerRecord(1, "Top", "ROUTING", "NONE") + LayerRecord(2, "Bot", "ROUTING", "NONE"),
       {{1, 1, 1}, {48, 0, 0}}},
      {"overlays, pastes, masks and drill from the end",
       LayerRecord(1, "Top", "ROUTING", "NONE") + LayerRecord(2, "Bot", "ROUTING", "NONE") +
           LayerRecord(3, "S1", "SILK_SCREEN", "NONE") + LayerRecord(4, "S2", "SILK_SCREEN", "NONE") +
           LayerRecord(5, "S3", "silk_screen", "NONE") + LayerRecord(6, "P1", "PASTE_MASK", "NONE") +
           LayerRecord(7, "M1", "SOLDER_MASK", "NONE") + LayerRecord(8, "M2", "SOLDER_MASK", "NONE") +
           LayerRecord(9, "D1", "DRILL", "NONE") + LayerRecord(10, "D2", "DRILL", "NONE"),
       {{70, 5, 70}, {69, 4, 69}, {66, 6, 66}, {65, 0, 0}, {68, 8, 68}, {67, 7, 67}, {72, 10, 72}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Import import;
    Feed(*import.Intake, LayerBlock(c.records));
    EXPECT_EQ(import.Intake->GetSectionActive(psLayerData), 0);
    for (const Expect& e : c.layers) {
      SCOPED_TRACE(e.code);
      const TLayer* layer = import.Database->GetLayerStack().GetLayer(e.code);
      ASSERT_NE(layer, nullptr);
      EXPECT_EQ(layer->GetImportNumber(), e.level);
      if (e.level == 0) continue;
      EXPECT_EQ(layer->GetEnabled(), 1);
      EXPECT_EQ(layer->GetLayerType(), e.kind);
      std::int32_t code = 0;
      EXPECT_TRUE(import.Intake->PadsLevelToLayer(e.level, code));
      EXPECT_EQ(code, e.code);
    }
  }
}

TEST(PadsIntakeTest, LayerRecordKeys) {
  Import import;
  Feed(*import.Intake,
       LayerBlock(LayerRecord(1, "Top  Side", "ROUTING", "NONE", "VISIBLE y\nSELECTABLE N\nNET GND\nNET gnd\nNET VCC\n") +
                  "LAYER 0\n{\nLAYER_NAME Ignored\n}\n" +
                  LayerRecord(5, "Doc", "DOCUMENTATION", "NONE") +
                  LayerRecord(2, "Bottom", "ROUTING", "NONE", "VISIBLE N\n") +
                  LayerRecord(4, "Silk", "SILK_SCREEN", "NONE")));
  ASSERT_EQ(import.Intake->GetPadsLayerCount(), 4);  // "LAYER 0" opens no record
  const TLayer* top = import.Database->GetLayerStack().GetLayer(1);
  EXPECT_EQ(top->GetName(), "TopSide");
  EXPECT_EQ(top->GetVisible(), 1);
  EXPECT_EQ(top->GetSelectable(), 0);
  ASSERT_EQ(top->GetNetCount(), 2);
  EXPECT_EQ(import.Database->GetLayerStack().GetLayer(48)->GetVisible(), 0);
  EXPECT_EQ(import.Database->GetLayerStack().GetLayer(70)->GetName(), "Silk");
  std::int32_t code = 0;
  EXPECT_FALSE(import.Intake->PadsLevelToLayer(0, code));
  EXPECT_FALSE(import.Intake->PadsLevelToLayer(5, code));  // documentation is not placed
  EXPECT_FALSE(import.Intake->PadsLevelToLayer(99, code));
}

// A footprint of the board library with pads 1..count, as a decal would leave it.
void AddFootprint(TBrevanDatabase& database, const char* name, int count) {
  TFotrelDatabase& library = database.GetFootprintLibrary();
  TFootprint* footprint = library.FindFootprintByID(library.NewFootprint());
  footprint->SetName(name);
  for (int i = 0; i < count; ++i) footprint->AddNewPad()->SetDesignator(std::to_string(i + 1));
}

std::string PadNames(const TBrevanDatabase& database, const char* footprint) {
  const TFootprint* f = database.GetFootprintLibrary().FindFootprintByName(footprint);
  std::string names;
  for (std::int32_t i = 0; i < f->GetPadCount(); ++i) names += (i ? " " : "") + f->GetPad(i)->GetDesignator();
  return names;
}

TEST(PadsIntakeTest, PartTypes) {
  Import import;
  AddFootprint(*import.Database, "DIP3", 3);
  AddFootprint(*import.Database, "SOT", 3);
  AddFootprint(*import.Database, "BGA", 2);
  Feed(*import.Intake,
       "!PADS-POWERPCB-V9.0-MILS!\n"
       "*PARTTYPE*   ITEMS\n"
       "\n"
       "LM1 DIP3 I TTL 0 0 0 0\n"
       "G 1 3\n"            // gate line: no names
       "SIGPIN 3 VCC\n"
       "1.1 A B\n"          // a dot: no names
       "A K G\n"
       "\n"
       "Q1 SOT23:SOT::X I 0\n"  // the pins name the last decal, X (none here): header lines follow
       "E B C\n"
       "\n"
       "BGA1 BGA\n"
       "A1 A2 A3\n"        // the third pad does not exist
       "\n"
       "\n"
       "\n"
       "LAYER MILS\n{\n" +
           LayerRecord(1, "Top", "ROUTING", "NONE") + "}\n");
  EXPECT_EQ(PadNames(*import.Database, "DIP3"), "A K G");
  EXPECT_EQ(PadNames(*import.Database, "BGA"), "A1 A2");
  EXPECT_EQ(PadNames(*import.Database, "SOT"), "1 2 3");
  ASSERT_EQ(import.Intake->GetPartTypeCount(), 4);  // "E B C" is a part type of its own
  EXPECT_EQ(import.Intake->GetPartType(1)->GetDecalCount(), 3);
  EXPECT_EQ(import.Intake->GetPartType(2)->GetName(), "E");
  struct Case {
    const char* type;
    std::int32_t index;
    const char* decal;
  };
  const Case cases[] = {{"lm1", 0, "DIP3"}, {"Q1", 1, "SOT"}, {"Q1", 2, "X"}, {"Q1", 3, ""},
                        {"Q1", -1, ""},     {"none", 0, ""}};
  for (const Case& c : cases) EXPECT_EQ(import.Intake->FindDecalOfPartType(c.type, c.index), c.decal) << c.type << c.index;
}

TEST(PadsIntakeTest, DecalsIntoFootprints) {
  Import import;
  const std::int32_t before = import.Database->GetFootprintLibrary().GetFootprintCount();
  Feed(*import.Intake,
       "!PADS-POWERPCB-V9.0-MILS!\n"
       "*PARTDECAL*  ITEMS\n"
       "\n"
       "R0805 I 0 0 4 2 2 0 0\n"
       "OPEN 2 10 26\n"
       "-50 25\n"
       "50 25\n"
       "CLOSED 5 8 26\n"
       "-60 -30\n"
       "60 -30\n"
       "60 30\n"
       "-60 30\n"
       "-60 -30\n"
       "CIRCLE 2 5 26\n"
       "-10 4\n"
       "11 0\n"
       "OPEN 2 10 26\n"
       "0 10 900 900 -10 -10 10 10\n"
       "-10 0\n"
       "OPEN 2 10 26\n"
       "0 10 900 -450 -10 -10 10 10\n"
       "-10 0\n"
       "VALUE 0 0 0 1 10 1 N LEFT DOWN\n"
       "T-50 0 -50 0 1\n"
       "T50 0 50 0 2\n"
       "PAD 0 3\n"
       "-2 60 R 35\n"
       "0 60 R\n"
       "PAD 2 1\n"
       "-2 60 S\n"
       "\n"
       "TWO I 0 0 0 2 0 0 0\n"
       "T0 0 0 0 A\n"
       "T10 0 10 0\n"
       "\n"
       "\n"
       "\n"
       "LAYER MILS\n{\n" +
           LayerRecord(1, "Top", "ROUTING", "NONE") + "}\n");
  const TFotrelDatabase& library = import.Database->GetFootprintLibrary();
  const TFootprint* r = library.FindFootprintByName("R0805");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(library.GetFootprintCount(), before + 2);
  EXPECT_EQ(r->GetLineCount(), 5);  // one open line, four of the closed outline
  EXPECT_EQ(r->GetLine(1)->GetStartPoint(), (TPoint{-600000, -300000}));
  EXPECT_EQ(r->GetLine(0)->GetWidth(), 100000);
  EXPECT_EQ(r->GetLine(0)->GetLayer(), kTopOverlay);
  // Sweep 90 from 90 degrees; a negative sweep is stored the other way round.
  ASSERT_EQ(r->GetArcCount(), 2);
  EXPECT_EQ(r->GetArc(0)->GetCenter(), (TPoint{0, 0}));
  EXPECT_EQ(r->GetArc(0)->GetRadius(), 100000);
  EXPECT_EQ(r->GetArc(0)->GetStartAngle(), 900000);
  EXPECT_EQ(r->GetArc(0)->GetEndAngle(), 1800000);
  EXPECT_EQ(r->GetArc(1)->GetStartAngle(), 450000);
  EXPECT_EQ(r->GetArc(1)->GetEndAngle(), 900000);
  ASSERT_EQ(r->GetCircleCount(), 1);
  EXPECT_EQ(r->GetCircle(0)->GetCenter(), (TPoint{5000, 40000}));
  EXPECT_EQ(r->GetCircle(0)->GetRadius(), 105000);
  ASSERT_EQ(r->GetPadCount(), 2);
  EXPECT_EQ(r->GetPad(0)->GetDesignator(), "1");
  EXPECT_EQ(r->GetPad(1)->GetNumber(), 2);
  EXPECT_EQ(r->GetPad(1)->GetLocation(), (TPoint{500000, 0}));
  EXPECT_EQ(r->GetPad(0)->GetPadStackId(), 1);
  EXPECT_EQ(r->GetPad(1)->GetPadStackId(), 2);  // "PAD 2" gave pin 2 a stack of its own
  const TFootprint* two = library.FindFootprintByName("TWO");
  ASSERT_NE(two, nullptr);
  ASSERT_EQ(two->GetPadCount(), 2);
  EXPECT_EQ(two->GetPad(0)->GetDesignator(), "A");
  EXPECT_EQ(two->GetPad(0)->GetNumber(), 1);  // not an integer: the pad's id
  EXPECT_EQ(two->GetPad(1)->GetDesignator(), "2");  // no pin name: the pad's id
}

// The PAD pieces of a two-terminal decal, pins 1 and 2, on a board of three
// copper layers: shapes, stack mode, drill and rotation of the stack the
// inspected pad ends with.
TEST(PadsIntakeTest, DecalPadStacks) {
  struct Shape {
    std::int32_t layer;
    std::uint8_t kind;
    std::int32_t x;
    std::int32_t y;
  };
  struct Case {
    const char* name;
    const char* pieces;
    std::int32_t pad;  // index of the inspected pad
    std::uint8_t mode;
    std::vector<Shape> shapes;  // by position in the stack
    std::int32_t drill;
    std::int32_t rotation;
    std::int32_t otherRotation;  // of the other pad
    bool shared;                 // both pads on the default stack
  };
  const Case cases[] = {
      {"equal round lines, one drilled", "PAD 0 3\n-2 60 R\n-1 60 R 35\n0 60 r\n", 0, kStackSimple,
       {{0, kPanRound, 600000, 600000}}, 350000, 0, 0, true},
      {"square, round, square", "PAD 0 3\n-2 60 S\n-1 60 R\n0 60 S\n", 1, kStackTopMiddleBottom,
       {{0, kPanRound, 600000, 600000}, {1, kPanRectangle, 600000, 600000}, {48, kPanRectangle, 600000, 600000}},
       0, 0, 0, true},
      {"two lines: the bottom takes the second", "PAD 0 2\n-2 60 S 30\n0 40 R\n", 0, kStackTopMiddleBottom,
       {{0, kPanRound, 400000, 400000}, {1, kPanRectangle, 600000, 600000}, {48, kPanRound, 400000, 400000}},
       300000, 0, 0, true},
      {"annular and oval finger", "PAD 0 3\n-2 60 OF 90 100 0 30\n-1 60 OF 90.5 100 0\n0 60 A 20 32\n", 0,
       kStackTopMiddleBottom,
       {{0, kPanRound, 1000000, 600000}, {1, kPanRound, 1000000, 600000}, {48, kPanRound, 600000, 600000}}, 320000,
       905000, 905000, true},
      {"no drill and no size", "PAD 0 3\n-2 0 R\n-1 0 R\n0 0 R\n", 0, kStackSimple,
       {{0, kPanRound, 500000, 500000}}, 0, 0, 0, true},
      {"unknown word keeps the default kind", "PAD 0 1\n-2 60 X 35\n", 0, kStackSimple,
       {{0, kPanRound, 600000, 600000}}, 0, 0, 0, true},
      {"full stack by level", "PAD 0 4\n-2 60 S 30\n-1 50 R\n0 40 S\n2 70 R\n", 0, kStackFull,
       {{0, kPanRound, 620000, 620000}, {1, kPanRectangle, 600000, 600000}, {48, kPanRectangle, 400000, 400000},
        {2, kPanRound, 700000, 700000}},
       300000, 0, 0, true},
      {"named pin gets its own stack and rotation", "PAD 0 1\n-2 60 R 30\nPAD 2 1\n-2 80 RF 45 120 10 30\n", 1,
       kStackSimple, {{0, kPanRectangle, 1200000, 800000}}, 300000, 450000, 0, false},
      {"default stack turns every pad", "PAD 0 1\n-2 60 RF 30 90 0 30\n", 1, kStackSimple,
       {{0, kPanRectangle, 900000, 600000}}, 300000, 300000, 300000, true},
      {"unknown pin is skipped", "PAD 9 1\n-2 80 S\n", 1, kStackSimple, {{0, kPanRound, 620000, 620000}}, 250000,
       0, 0, true},
      // A finger turned the other way round keeps its turn (as its equal within one
      // turn); of several, the largest counts, negative ones among them.
      {"negative finger orientation", "PAD 0 1\n-2 60 RF -90 90 0 30\n", 1, kStackSimple,
       {{0, kPanRectangle, 900000, 600000}}, 300000, 2700000, 2700000, true},
      {"largest of two negative fingers", "PAD 0 2\n-2 60 OF -45 90 0 30\n0 50 OF -30.5 90 0\n", 0,
       kStackTopMiddleBottom,
       {{0, kPanRound, 900000, 500000}, {1, kPanRound, 900000, 600000}, {48, kPanRound, 900000, 500000}}, 300000,
       3295000, 3295000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Import import;
    Feed(*import.Intake, std::string("!PADS-POWERPCB-V9.0-MILS!\n*PARTDECAL*  ITEMS\n\nD I 0 0 0 2 2 0 0\n"
                                     "T-50 0 -50 0 1\nT50 0 50 0 2\n") +
                             c.pieces + "\n\n\nLAYER MILS\n{\n" + LayerRecord(1, "Top", "ROUTING", "NONE") +
                             LayerRecord(2, "Inner", "ROUTING", "NONE") + LayerRecord(3, "Bottom", "ROUTING", "NONE") +
                             LayerRecord(26, "Silk", "SILK_SCREEN", "NONE") + "}\n");
    const TFootprint* d = import.Database->GetFootprintLibrary().FindFootprintByName("D");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->GetPadCount(), 2);
    const TPad* pad = d->GetPad(c.pad);
    const TPadModule* stack = pad->GetPadModule();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->GetStackMode(), c.mode);
    ASSERT_EQ(stack->GetPanCount(), static_cast<std::int32_t>(c.shapes.size()));
    for (std::size_t k = 0; k < c.shapes.size(); ++k) {
      const TPan* pan = stack->GetPan(static_cast<std::int32_t>(k));
      EXPECT_EQ(pan->GetLayer(), c.shapes[k].layer) << k;
      EXPECT_EQ(pan->GetShape(), c.shapes[k].kind) << k;
      EXPECT_EQ(pan->GetXSize(), c.shapes[k].x) << k;
      EXPECT_EQ(pan->GetYSize(), c.shapes[k].y) << k;
    }
    EXPECT_EQ(stack->GetHoleSize(), c.drill);
    EXPECT_EQ(stack->GetHoleYSize(), c.drill);
    EXPECT_EQ(pad->GetRotation(), c.rotation);
    EXPECT_EQ(d->GetPad(1 - c.pad)->GetRotation(), c.otherRotation);
    EXPECT_EQ(d->GetPad(0)->GetPadStackId() == d->GetPad(1)->GetPadStackId(), c.shared);
  }
}

// Parts placed, turned, mirrored and bound to their decals, with the labels
// that place and hide their texts.
// A decal's lengths follow its own unit letter: "M" millimetres, "I" mils; any
// other letter, and every decal of a BASIC file, as the file's decal lengths.
TEST(PadsIntakeTest, DecalUnitLetter) {
  struct Case {
    const char* units;
    const char* letter;
    const char* value;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"METRIC", "M", "2.54", 999998}, {"METRIC", "I", "100", 1000000}, {"METRIC", "X", "100", 1000000},
      {"METRIC", "m", "1", 393700},    {"MILS", "M", "1", 393700},      {"MILS", "I", "100", 1000000},
      {"INCHES", "I", "100", 1000000}, {"INCHES", "MM", "100", 1000000}, {"BASIC", "M", "38100", 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.units) + " " + c.letter);
    Import import;
    Feed(*import.Intake, std::string("!PADS-POWERPCB-V9.0-") + c.units + "!\n*PARTDECAL*  ITEMS\n\nD " + c.letter +
                             " 0 0 0 2 1 0 0\nT0 0 0 0 1\nT" + c.value + " 0 0 0 2\nPAD 0 1\n-2 " + c.value +
                             " R " + c.value + "\n\n\n\nLAYER MILS\n{\n" + LayerRecord(1, "Top", "ROUTING", "NONE") +
                             LayerRecord(2, "Bot", "ROUTING", "NONE") + LayerRecord(3, "Silk", "SILK_SCREEN", "NONE") +
                             "}\n");
    const TFootprint* decal = import.Database->GetFootprintLibrary().FindFootprintByName("D");
    ASSERT_NE(decal, nullptr);
    ASSERT_EQ(decal->GetPadCount(), 2);
    EXPECT_EQ(decal->GetPad(1)->GetLocation().X, c.expected);
    EXPECT_EQ(decal->GetPad(0)->GetPadModule()->GetHoleSize(), c.expected);
  }
}

TEST(PadsIntakeTest, Parts) {
  Import import;
  Feed(*import.Intake,
       "!PADS-POWERPCB-V9.0-MILS!\n"
       "*PARTDECAL*  ITEMS\n\n"
       "R0805 I 0 0 0 2 1 0 0\nT-50 0 -50 0 1\nT50 0 50 0 2\nPAD 0 3\n-2 60 S\n-1 0 R\n0 0 R\n\n"
       "ALT I 0 0 0 1 1 0 0\nT0 100 0 100 1\n\n\n\n"
       "*PARTTYPE*   ITEMS\n\nRES R0805:ALT 0 0 0 0\n\n\n\n"
       "*PART*       ITEMS\n\n"
       "*REMARK* REFNM PTYPENM X Y ORI GLUE MIRROR ALT CLSTID CLSTATTR BROTHERID LABELS\n\n"
       "R1 RES 1000 2000 90 G N 0 -1 0 -1 2\n"
       "VALUE 10 20 45 1 50 5 N LEFT DOWN\nRegular <Romansim Stroke Font>\nRef.Des.\n"
       "NONE 0 0 0 1 50 5 N LEFT DOWN\nRegular <Romansim Stroke Font>\nPart Type\n"
       "R2 RES 3000 0 0 U m 0 -1 0 -1 0\n"
       "R3 RES 0 0 0 U N 1\n"
       "R4 XYZ@R0805 0 0 0 U N 0\nVALUE 0 0 0 1 50 5 N LEFT DOWN\nArial\n"
       "R5 NOPE 0 0 0 U N 0\n"
       "FULL_BOTH 0 0 0 1 50 5 N LEFT DOWN\nRegular <Romansim Stroke Font>\nRef.Des.\n"
       "TEXT 0 0 0\n\n\n\n"
       "LAYER MILS\n{\n" +
           LayerRecord(1, "Top", "ROUTING", "NONE") + "}\n");
  const TPCBComponentClass* all = import.Database->GetComponentSystem().AllComponents();
  ASSERT_NE(all, nullptr);
  struct Expect {
    const char* designator;
    const char* comment;
    const char* footprint;  // empty: none bound
    std::int32_t pads;
    std::uint8_t side;
    std::uint8_t locked;
    TPoint firstPad;
  };
  const Expect expected[] = {
      {"R1", "RES", "R0805", 2, 1, 1, {10000000, 19500000}},  // (-50, 0) turned 90 degrees about (1000, 2000)
      {"R2", "RES", "R0805", 2, 0, 0, {30500000, 0}},         // mirrored about the position
      {"R3", "RES", "ALT", 1, 1, 0, {0, 1000000}},            // alternate 1: the second decal
      {"R4", "XYZ", "R0805", 2, 1, 0, {-500000, 0}},          // the decal after the at-sign
      {"R5", "NOPE", "", 0, 1, 0, {0, 0}},
      {"TEXT", "0", "", 0, 1, 0, {0, 0}},  // an unknown label word ends the part
  };
  // The class starts with its placeholder component.
  ASSERT_EQ(all->GetComponentCount(), 1 + 6);
  for (std::int32_t i = 0; i < 6; ++i) {
    const Expect& e = expected[i];
    SCOPED_TRACE(e.designator);
    const TPCBComponent* c = all->GetComponent(1 + i);
    EXPECT_EQ(c->GetDesignator().GetText(), e.designator);
    EXPECT_EQ(c->GetComment().GetText(), e.comment);
    EXPECT_EQ(c->GetFootprintName(), e.footprint);
    ASSERT_EQ(c->GetPadCount(), e.pads);
    if (e.pads > 0) EXPECT_EQ(c->GetPad(0)->GetPosition(), e.firstPad);
    EXPECT_EQ(c->GetSide(), e.side);
    EXPECT_EQ(c->GetLocked(), e.locked);
    const std::int32_t overlay = e.side == 1 ? kTopOverlay : kBottomOverlay;
    EXPECT_EQ(c->GetDesignator().GetLayer(), overlay);
    EXPECT_EQ(c->GetComment().GetLayer(), overlay);
  }
  const TPCBComponent* r1 = all->GetComponent(1);
  EXPECT_EQ(r1->GetPosition(), (TPoint{10000000, 20000000}));
  EXPECT_EQ(r1->GetRotation(), 900000);
  EXPECT_EQ(r1->GetDesignator().GetLocation(), (TPoint{10100000, 20200000}));
  EXPECT_EQ(r1->GetDesignator().GetRotation(), 450000);
  EXPECT_EQ(r1->GetDesignator().GetFont().Name, "Regular <Romansim Stroke Font>");
  EXPECT_EQ(r1->GetDesignatorHidden(), 0);
  EXPECT_EQ(r1->GetCommentHidden(), 1);  // "NONE" with "Part Type" hides the comment
  EXPECT_NE(all->GetComponent(4)->GetDesignator().GetFont().Name, "Arial");  // a two-line label changes nothing
  EXPECT_EQ(all->GetComponent(5)->GetDesignator().GetFont().Name, "Regular <Romansim Stroke Font>");
}

// Via styles: drill, layer span and the stack of round shapes.
TEST(PadsIntakeTest, ViaStyles) {
  Import import;
  const TViaGroup& group = import.Database->GetViaGroup();
  const std::int32_t before = group.GetCount();
  Feed(*import.Intake,
       "!PADS-POWERPCB-V9.0-MILS!\n"
       "*VIA*  ITEMS\n\n*REMARK* NAME  DRILL STACKLINES [DRILL START] [DRILL END]\n\n"
       "STANDARDVIA 37 3\n-2 55 R\n-1 55 R\n0 55 R\n\n"
       "BLIND 12 3 1 2\n-2 30 R\n-1 20 R\n0 25 R\n\n"
       "ODD 10 2 X 99\n-2 30 R\n\n\n\n"
       "LAYER MILS\n{\n" +
           LayerRecord(1, "Top", "ROUTING", "NONE") + LayerRecord(2, "Inner", "ROUTING", "NONE") +
           LayerRecord(3, "Bottom", "ROUTING", "NONE") + LayerRecord(26, "Silk", "SILK_SCREEN", "NONE") + "}\n");
  // The empty line before the first definition opens a style of defaults.
  ASSERT_EQ(group.GetCount(), before + 4);
  const TVia* standard = group.FindViaByName("STANDARDVIA");
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(standard->GetHoleSize(), 370000);
  EXPECT_EQ(standard->GetThrough(), group.GetVia(before)->GetThrough());  // a new style's through flag
  EXPECT_EQ(standard->GetStackMode(), kStackSimple);
  ASSERT_EQ(standard->GetPanCount(), 1);
  EXPECT_EQ(standard->GetPan(0)->GetXSize(), 550000);
  const TVia* blind = group.FindViaByName("BLIND");
  ASSERT_NE(blind, nullptr);
  EXPECT_EQ(blind->GetThrough(), 0);
  EXPECT_EQ(blind->GetStartLayer(), 1);
  EXPECT_EQ(blind->GetEndLayer(), 2);
  EXPECT_EQ(blind->GetStackMode(), kStackTopMiddleBottom);
  ASSERT_EQ(blind->GetPanCount(), 3);
  EXPECT_EQ(blind->GetPan(1)->GetXSize(), 300000);  // top: the first line
  EXPECT_EQ(blind->GetPan(0)->GetXSize(), 200000);  // middle and bottom: the second
  EXPECT_EQ(blind->GetPan(2)->GetXSize(), 200000);
  const TVia* odd = group.FindViaByName("ODD");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->GetStartLayer(), 1);  // not an integer
  EXPECT_EQ(odd->GetEndLayer(), 1);    // no layer carries level 99
}

// A board of two parts and its signals: pin pairs become tracks between the
// pads, corners become segments, vias and flying lines, and a route that comes
// back to an earlier corner continues as a second track of the net.
std::string RouteBoard(const std::string& signals,
                       const std::string& vias = "STD 20 1\n-2 40 R\n\nBIG 30 1\n-2 60 R\n") {
  return "!PADS-POWERPCB-V9.0-MILS!\n"
         "*VIA*  ITEMS\n\n\n" + vias + "\n\n"
         "*PARTDECAL*  ITEMS\n\n"
         "R0805 I 0 0 0 2 1 0 0\nT-50 0 -50 0 1\nT50 0 50 0 2\nPAD 0 3\n-2 60 S 30\n-1 60 S\n0 60 S\n\n\n\n"
         "*PART*       ITEMS\n\n\nU1 X@R0805 0 0 0 U N\nU2 X@R0805 1000 0 0 U N\n\n\n\n\n"
         "*ROUTE*\n\n" +
         signals +
         "*END*\n"
         "LAYER MILS\n{\n" +
         LayerRecord(1, "Top", "ROUTING", "NONE") + LayerRecord(2, "Inner", "ROUTING", "NONE") +
         LayerRecord(3, "Bottom", "ROUTING", "NONE") + LayerRecord(26, "Silk", "SILK_SCREEN", "NONE") + "}\n";
}

TEST(PadsIntakeTest, SignalsAndRoutes) {
  struct Item {
    char kind;  // 's' segment, 'f' flying line, 'v' via
    TPoint a;
    TPoint b;             // segments and flying lines
    std::int32_t layer;   // segments; via: the style's name index (0 STD, 1 BIG)
  };
  struct Case {
    const char* name;
    const char* signals;
    std::int32_t nets;  // added to the board
    std::vector<std::vector<Item>> tracks;  // of the last net, in order
  };
  const std::int32_t x50 = 500000, x500 = 5000000, x950 = 9500000;
  const Case cases[] = {
      {"straight", "*SIGNAL* N1 0 0\nU1.2 U2.1\n50 0 1 8 0\n950 0 1 8 0\n\n", 1,
       {{{'s', {x50, 0}, {x950, 0}, 1}}}},
      {"through a via", "*SIGNAL* N1\nU1.2 U2.1\n50 0 1 8 0\n500 0 3 8 0 BIG\n950 0 3 8 0\n\n", 1,
       {{{'s', {x50, 0}, {x500, 0}, 1}, {'v', {x500, 0}, {}, 1}, {'s', {x500, 0}, {x950, 0}, 48}}}},
      {"unknown via name, teardrop and thermal",
       "*SIGNAL* N1\nU1.2 U2.1\n50 0 1 8 0 TEARDROP\n300 0 1 8 0 THERMAL\n500 0 1 8 0 NOSUCH\n950 0 1 8 0\n\n",
       1,
       {{{'s', {x50, 0}, {3000000, 0}, 1},
         {'s', {3000000, 0}, {x500, 0}, 1},
         {'v', {x500, 0}, {}, 0},
         {'s', {x500, 0}, {x950, 0}, 1}}}},
      {"unrouted steps stretch one flying line", "*SIGNAL* N1\nU1.2 U2.1\n50 0 0 8 0\n300 0 0 8 0\n950 0 0 8 0\n\n",
       1, {{{'f', {x50, 0}, {x950, 0}, 0}}}},
      {"a branch back from an earlier corner",
       "*SIGNAL* N1\nU1.2 U2.1\n50 0 1 8 0\n500 0 1 8 0\n500 300 1 8 0\n500 0 1 8 0\n950 0 1 8 0\n\n", 1,
       {{{'s', {x50, 0}, {x500, 0}, 1}, {'s', {x500, 0}, {x950, 0}, 1}}, {{'s', {x500, 0}, {x500, 3000000}, 1}}}},
      {"a second block of a net adds to it",
       "*SIGNAL* N1\nU1.2 U2.1\n50 0 1 8 0\n950 0 1 8 0\n\n*SIGNAL* n1\nU1.1 U2.2\n-50 0 0 8 0\n1050 0 0 8 0\n\n", 1,
       {{{'s', {x50, 0}, {x950, 0}, 1}}, {{'f', {-x50, 0}, {10500000, 0}, 0}}}},
      {"a pin that names no pad drops its pair", "*SIGNAL* N1\nU1.9 U2.1\n50 0 1 8 0\n950 0 1 8 0\n\n", 1, {}},
      {"a signal line without an empty line before it joins the previous signal",
       "*SIGNAL* N1\nU1.2 U2.1\n50 0 1 8 0\n950 0 1 8 0\n*SIGNAL* N2 0 0\n\n", 1,
       {{{'s', {x50, 0}, {x950, 0}, 1}, {'s', {x950, 0}, {0, 0}, 1}}}},  // read as a corner at (0, 0)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Import import;
    const TNetClass* allNets = import.Database->GetNetSystem().AllNets();
    const std::int32_t before = allNets->GetNetCount();
    Feed(*import.Intake, RouteBoard(c.signals));
    ASSERT_EQ(allNets->GetNetCount(), before + c.nets);
    const TSingleNet* net = allNets->GetNet(allNets->GetNetCount() - 1);
    EXPECT_EQ(net->GetName(), "N1");
    ASSERT_EQ(net->GetTrackCount(), static_cast<std::int32_t>(c.tracks.size()));
    for (std::size_t t = 0; t < c.tracks.size(); ++t) {
      const TTrack* track = net->GetTrack(static_cast<std::int32_t>(t));
      std::int32_t segs = 0, vias = 0, flies = 0;
      ASSERT_EQ(track->GetFigCount(), static_cast<std::int32_t>(c.tracks[t].size())) << t;
      for (std::size_t k = 0; k < c.tracks[t].size(); ++k) {
        const Item& e = c.tracks[t][k];
        const std::int32_t seq = static_cast<std::int32_t>(k) + 1;
        if (e.kind == 's') {
          const TTrackSeg* seg = track->GetSeg(segs++);
          ASSERT_NE(seg, nullptr) << t << " " << k;
          EXPECT_EQ(seg->GetSeqNo(), seq);
          EXPECT_EQ(seg->GetStartPoint(), e.a) << t << " " << k;
          EXPECT_EQ(seg->GetEndPoint(), e.b) << t << " " << k;
          EXPECT_EQ(seg->GetLayer(), e.layer) << t << " " << k;
          EXPECT_EQ(seg->GetWidth(), 80000);
        } else if (e.kind == 'f') {
          const TSigFly* fly = track->GetFly(flies++);
          ASSERT_NE(fly, nullptr) << t << " " << k;
          EXPECT_EQ(fly->GetStartPoint(), e.a);
          EXPECT_EQ(fly->GetEndPoint(), e.b);
        } else {
          const TElecVia* via = track->GetVia(vias++);
          ASSERT_NE(via, nullptr) << t << " " << k;
          EXPECT_EQ(via->GetSeqNo(), seq);
          EXPECT_EQ(via->GetPosition(), e.a);
          // The first style is the one the empty line before the definitions opens.
          const TViaGroup& group = import.Database->GetViaGroup();
          EXPECT_EQ(via->GetStyleName(), e.layer == 1 ? std::string("BIG") : group.GetVia(0)->GetName());
        }
      }
    }
    if (!c.tracks.empty()) {
      const TTrack* first = net->GetTrack(0);
      ASSERT_NE(first->GetStartPad(), nullptr);
      EXPECT_EQ(first->GetStartPad()->GetNetID(), net->GetNetID());
      EXPECT_EQ(first->GetEndPad()->GetNetID(), net->GetNetID());
    }
  }
}

// A via style the file defines under the name of the board's own first style
// ("Standard" on a new board) is the one its vias take, with the file's sizes; a
// second definition of the name takes the next style of the name that the file has
// not defined, here the one of defaults its leading empty line opened.
TEST(PadsIntakeTest, ViasTakeTheStyleTheFileDefines) {
  Import import;
  const TViaGroup& group = import.Database->GetViaGroup();
  const std::string builtIn = group.GetVia(0)->GetName();
  ASSERT_EQ(builtIn, "Standard");
  const std::int32_t before = group.GetCount();
  Feed(*import.Intake,
       RouteBoard("*SIGNAL* N1\nU1.2 U2.1\n50 0 1 8 0\n500 0 3 8 0 Standard\n950 0 3 8 0\n\n",
                  "Standard 11.8 1\n-2 23.6 R\n\nStandard 40 1\n-2 80 R\n"));
  const TElecVia* via = import.Database->GetNetSystem().AllNets()->FindNetByName("N1")->GetTrack(0)->GetVia(0);
  ASSERT_NE(via, nullptr);
  const TVia* style = group.FindViaByID(via->GetViaStyleID());
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->GetName(), "Standard");
  EXPECT_EQ(style->GetHoleSize(), 118000);
  ASSERT_EQ(style->GetPanCount(), 1);
  EXPECT_EQ(style->GetPan(0)->GetXSize(), 236000);
  EXPECT_EQ(style->GetPan(0)->GetYSize(), 236000);
  ASSERT_EQ(group.GetCount(), before + 1);
  EXPECT_EQ(group.GetVia(0), style);
  EXPECT_EQ(group.GetVia(1)->GetName(), "Standard");
  EXPECT_EQ(group.GetVia(1)->GetHoleSize(), 400000);
}

// One pin pair of 20,000 corners: a trunk of 12,000 zig-zag corners on the top,
// then back to its corner 6,000 and on along a branch of 8,000 corners on the
// bottom to the end pad. The tree and its paths are built in about linear time and
// space (a search of the whole tree per corner and a copy of the path per node took
// seconds and hundreds of megabytes at 10,000 corners); the result is the path to
// the end pad as the pin pair's track and the rest of the trunk as a second track.
TEST(PadsIntakeTest, LongRouteBuildsInNearLinearTime) {
  constexpr int kTrunk = 12000, kFork = 6000, kBranch = 8000;
  std::string signal = "*SIGNAL* N1\nU1.2 U2.1\n";
  const auto trunk = [](int i) { return TPoint{(100 + i) * 10000, (i % 2) * 50000}; };
  const auto branch = [](int i) { return TPoint{(6100 + i) * 10000, 1000000 + (i % 2) * 50000}; };
  const auto corner = [&](TPoint p, int level) {
    signal += std::to_string(p.X / 10000) + " " + std::to_string(p.Y / 10000) + " " + std::to_string(level) + " 8 0\n";
  };
  for (int i = 0; i < kTrunk; ++i) corner(trunk(i), 1);
  corner(trunk(kFork), 1);
  for (int i = 0; i < kBranch; ++i) corner(branch(i), 3);
  signal += "\n";

  Import import;
  const auto started = std::chrono::steady_clock::now();
  Feed(*import.Intake, RouteBoard(signal));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_LT(seconds, 10.0);  // generous for sanitized builds on a shared machine

  const TNetClass* allNets = import.Database->GetNetSystem().AllNets();
  const TSingleNet* net = allNets->GetNet(allNets->GetNetCount() - 1);
  ASSERT_EQ(net->GetName(), "N1");
  ASSERT_EQ(net->GetTrackCount(), 2);
  const TTrack& main = *net->GetTrack(0);
  EXPECT_EQ(main.GetStartPoint(), trunk(0));
  EXPECT_EQ(main.GetEndPoint(), branch(kBranch - 1));
  EXPECT_EQ(main.GetEndPad()->GetPosition(), branch(kBranch - 1));
  ASSERT_EQ(main.GetSegCount(), kFork + kBranch);
  ASSERT_EQ(main.GetFigCount(), kFork + kBranch);
  for (int i = 0; i < kFork; ++i) {
    const TTrackSeg& seg = *main.GetSeg(i);
    ASSERT_EQ(seg.GetStartPoint(), trunk(i)) << i;
    ASSERT_EQ(seg.GetEndPoint(), trunk(i + 1)) << i;
    ASSERT_EQ(seg.GetLayer(), 1) << i;
  }
  // The step from the fork to the branch's first corner is drawn on the fork's layer.
  EXPECT_EQ(main.GetSeg(kFork)->GetStartPoint(), trunk(kFork));
  EXPECT_EQ(main.GetSeg(kFork)->GetEndPoint(), branch(0));
  for (int i = 1; i < kBranch; ++i) {
    const TTrackSeg& seg = *main.GetSeg(kFork + i);
    ASSERT_EQ(seg.GetStartPoint(), branch(i - 1)) << i;
    ASSERT_EQ(seg.GetEndPoint(), branch(i)) << i;
    ASSERT_EQ(seg.GetLayer(), 48) << i;
  }
  const TTrack& rest = *net->GetTrack(1);
  EXPECT_EQ(rest.GetStartPoint(), trunk(kFork));
  EXPECT_EQ(rest.GetEndPoint(), trunk(kTrunk - 1));
  ASSERT_EQ(rest.GetSegCount(), kTrunk - 1 - kFork);
  for (int i = 0; i < rest.GetSegCount(); ++i) {
    ASSERT_EQ(rest.GetSeg(i)->GetStartPoint(), trunk(kFork + i)) << i;
    ASSERT_EQ(rest.GetSeg(i)->GetEndPoint(), trunk(kFork + i + 1)) << i;
  }
}

// Drawn items: free graphics on the board or on "No Net" by their layer,
// copper on the net the item names, item texts passed over.
TEST(PadsIntakeTest, LinesItems) {
  Import import;
  const auto& planar = import.Database->GetPlanarSystem();
  const std::int32_t polygons = planar.GetPolygonCount();
  const std::int32_t circles = planar.GetCircleCount();
  const std::int32_t arcs = planar.GetArcCount();
  const std::int32_t lines = planar.GetLineCount();
  Feed(*import.Intake,
       RouteBoard("*SIGNAL* N1\nU1.2 U2.1\n50 0 1 8 0\n950 0 1 8 0\n\n"
                  "*LINES*      LINES ITEMS\n\n"
                  "*REMARK* NAME TYPE XLOC YLOC PIECES TEXT SIGSTR\n\n"
                  "L1 LINES 0 0 1 0\nOPEN 2 10 99\n0 0\n10 0\n\n"
                  "G2 DRAFT 100 200 4 1\n"
                  "CLOSED 5 10 1\n0 0\n100 0\n100 100\n0 100\n0 0\n"
                  "CLOSED 4 10 99\n0 0\n10 0\n10 10\n0 0\n"
                  " 100 200 0 1 50 5 N LEFT DOWN\nRegular <Romansim Stroke Font>\nA TEXT\n"
                  "CIRCLE 2 5 99\n-50 0\n50 0\n"
                  "OPEN 2 10 99\n0 10 900 900 -10 -10 10 10\n-10 0\n\n"
                  "C3 COPPER 0 0 2 0 n1\nCOPCLS 4 10 1\n0 0\n10 0\n10 10\n0 0\nCOPOPN 2 12 1\n0 0\n20 0\n\n"
                  "C4 COPPER 0 0 1 0 NOSUCH\nCOPCIR 2 10 1\n0 0\n30 0\n\n\n"));
  // Level 99 has no board layer: the board's first mechanical layer.
  ASSERT_EQ(planar.GetPolygonCount(), polygons + 1);
  const TPCBPolygon* polygon = planar.GetPolygon(planar.GetPolygonCount() - 1);
  EXPECT_EQ(polygon->GetLayer(), kFirstMechanical);
  EXPECT_EQ(polygon->GetPoints(),
            (std::vector<TPoint>{{1000000, 2000000}, {1100000, 2000000}, {1100000, 2100000}}));
  ASSERT_EQ(planar.GetCircleCount(), circles + 1);
  EXPECT_EQ(planar.GetCircle(planar.GetCircleCount() - 1)->GetCenter(), (TPoint{1000000, 2000000}));
  EXPECT_EQ(planar.GetCircle(planar.GetCircleCount() - 1)->GetRadius(), 500000);
  ASSERT_EQ(planar.GetArcCount(), arcs + 1);
  const TPCBArc* arc = planar.GetArc(planar.GetArcCount() - 1);
  EXPECT_EQ(arc->GetCenter(), (TPoint{1000000, 2000000}));
  EXPECT_EQ(arc->GetRadius(), 100000);
  EXPECT_EQ(arc->GetStartAngle(), 900000);
  EXPECT_EQ(arc->GetEndAngle(), 1800000);
  EXPECT_EQ(planar.GetLineCount(), lines + 1);  // the LINES item is drawn like free graphics

  const TNetClass* allNets = import.Database->GetNetSystem().AllNets();
  const TSingleNet* noNet = allNets->FindNetByID(0);
  const TSingleNet* n1 = allNets->FindNetByName("N1");
  ASSERT_NE(noNet, nullptr);
  ASSERT_NE(n1, nullptr);
  // The copper polygon goes on the net its item names; the item's second piece
  // has no signal name and goes on "No Net", as do the drawn copper polygon and
  // the copper circle of an unknown net.
  ASSERT_EQ(n1->GetShapeCount(5), 1);
  EXPECT_EQ(n1->GetShapeCount(0), 1);
  EXPECT_EQ(n1->GetPolygon(0)->GetPoints().size(), 3u);
  EXPECT_EQ(noNet->GetShapeCount(5), 1);
  EXPECT_EQ(noNet->GetPolygon(0)->GetLayer(), kTopLayer);
  ASSERT_EQ(noNet->GetShapeCount(1), 1);
  EXPECT_EQ(noNet->GetLine(0)->GetWidth(), 120000);
  EXPECT_EQ(noNet->GetLine(0)->GetEndPoint(), (TPoint{200000, 0}));
  ASSERT_EQ(noNet->GetShapeCount(3), 1);
  EXPECT_EQ(noNet->GetCircle(0)->GetRadius(), 150000);
}

// Free texts: location, rotation, the layer of their level (the first
// mechanical layer for copper or unplaced levels), font line and string.
TEST(PadsIntakeTest, FreeTexts) {
  Import import;
  const auto& planar = import.Database->GetPlanarSystem();
  const std::int32_t before = planar.GetTextCount();
  Feed(*import.Intake,
       "!PADS-POWERPCB-V9.0-MILS!\n*TEXT*       FREE TEXT\n\n"
       "*REMARK* XLOC YLOC ORI LEVEL HEIGHT WIDTH MIRRORED HJUST VJUST .REUSE. INSTANCENM\n\n"
       "100 200 90.5 26 50 5 N LEFT DOWN\nRegular <Romansim Stroke Font>\nSILK TEXT\n"
       "0 0 0 1 50 5 N LEFT DOWN\nON COPPER\n"
       "10 10 X 99 50 5\nNOWHERE\n\n\n"
       "LAYER MILS\n{\n" +
           LayerRecord(1, "Top", "ROUTING", "NONE") + LayerRecord(2, "Bottom", "ROUTING", "NONE") +
           LayerRecord(26, "Silk", "SILK_SCREEN", "NONE") + "}\n");
  struct Expect {
    const char* text;
    TPoint location;
    std::int32_t rotation;
    std::int32_t layer;
    bool font;  // the font line names the font
  };
  const Expect expected[] = {{"SILK TEXT", {1000000, 2000000}, 905000, kBottomOverlay, true},
                             {"ON COPPER", {0, 0}, 0, kFirstMechanical, false},
                             {"NOWHERE", {100000, 100000}, 0, kFirstMechanical, false}};
  ASSERT_EQ(planar.GetTextCount(), before + 3);
  for (std::int32_t k = 0; k < 3; ++k) {
    const Expect& e = expected[k];
    SCOPED_TRACE(e.text);
    const TPCBText* text = planar.GetText(before + k);
    EXPECT_EQ(text->GetText(), e.text);
    EXPECT_EQ(text->GetLocation(), e.location);
    EXPECT_EQ(text->GetRotation(), e.rotation);
    EXPECT_EQ(text->GetLayer(), e.layer);
    EXPECT_EQ(text->GetFont().Name == "Regular <Romansim Stroke Font>", e.font);
  }
}

// Net classes of a *MISC* block with rule sets, read after the nets exist.
TEST(PadsIntakeTest, NetClasses) {
  for (const bool rules : {true, false}) {
    SCOPED_TRACE(rules ? "with a rule set" : "without a rule set");
    Import import;
    TNetSystem& nets = import.Database->GetNetSystem();
    const std::int32_t before = nets.GetClassCount();
    Feed(*import.Intake, RouteBoard("*SIGNAL* N1\nU1.2 U2.1\n50 0 1 8 0\n950 0 1 8 0\n\n") +
                             "*MISC*      MISCELLANEOUS PARAMETERS\nMISC\n{\n" + (rules ? "RULE_SET (1)" : "RULES") +
                             "\n{\n}\nNET_CLASS DATA\n{\nNET_CLASS POWER\n{\nNET n1\nNET NOSUCH\n}\n"
                             "NET_CLASS EMPTY\n{\n}\n}\n}\n");
    if (!rules) {
      EXPECT_EQ(nets.GetClassCount(), before);
      continue;
    }
    ASSERT_EQ(nets.GetClassCount(), before + 2);
    const TNetClass* power = nets.FindClassByName("POWER");
    ASSERT_NE(power, nullptr);
    ASSERT_EQ(power->GetNetCount(), 1);
    EXPECT_EQ(power->GetNet(0), nets.AllNets()->FindNetByName("N1"));
    const TNetClass* empty = nets.FindClassByName("EMPTY");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetNetCount(), 0);
  }
}

// The test driver in place of the main window: the import into a fresh database,
// then the post-processing of a PADS import into the document. Null, with the
// message, when the file is refused: the caller never sees the half-read board.
struct Driven {
  std::unique_ptr<TBrevanDatabase> Document;
  std::string Message;
  std::string UnitsMode;
};

Driven ImportPads(const std::string& bytes) {
  Driven result;
  TPCBFileStream stream;
  stream.OpenBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  auto source = std::make_unique<TBrevanDatabase>();
  TReadPCBStream reader(*source);
  const TImportResult read = ReadPadsStream(stream, reader);
  if (!read.Ok) {
    result.Message = read.Message;
    return result;
  }
  if (PadsStateOf(reader) != nullptr) result.UnitsMode = PadsStateOf(reader)->Intake.GetUnitsMode();
  result.Document = std::make_unique<TBrevanDatabase>();
  TLogicalPBDataBase(result.Document.get()).Process(source.get(), static_cast<std::uint8_t>(TPostProcessKind::AfterPadsImport));
  return result;
}

TEST(PadsImportSequenceTest, LinesReachTheIntake) {
  const std::string layers = LayerRecord(1, "Top", "ROUTING", "NONE") + LayerRecord(2, "Bot", "ROUTING", "NONE") +
                             LayerRecord(3, "Silk", "SILK_SCREEN", "NONE");
  struct Case {
    const char* name;
    std::string bytes;
    const char* units;  // "-": nothing read
  };
  const Case cases[] = {
      {"CR LF lines", "!PADS-POWERPCB-V9.0-MILS!\r\nLAYER MILS\r\n{\r\n" + layers + "}\r\n", "MILS"},
      {"lone LF lines lose no byte", "!PADS-POWERPCB-V9.0-METRIC!\nLAYER MILS\n{\n" + layers + "}", "METRIC"},
      // The remark line is never the header; the one in small letters is.
      {"remark skipped", "*REMARK* x-y-z-MILS\n!PADS-POWERPCB-V9.0-INCHES!\n", "INCHES"},
      {"small-letter remark read", "*remark* a-b-c-MILS\n!PADS-POWERPCB-V9.0-INCHES!\n", "MILS"},
      {"empty file", "", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Driven driven = ImportPads(c.bytes);
    ASSERT_NE(driven.Document, nullptr) << driven.Message;
    if (std::string(c.units) == "-") continue;
    EXPECT_EQ(driven.UnitsMode, c.units);
  }
  // Layers mapped by the import survive the post-processing into the document.
  const Driven driven = ImportPads(cases[0].bytes);
  EXPECT_EQ(driven.Document->GetLayerStack().GetLayer(70)->GetName(), "Silk");
}

// After reading, the board moves so that its lowest corner lies at 500 mil or more,
// and the move is kept as the board's origin: positions less the origin are the
// file's. A board reaching far to the left moves no further than its right edge
// allows (the move once overflowed); one already in place stays.
TEST(PadsImportSequenceTest, MoveIntoPlaceKeptAsOrigin) {
  struct Case {
    const char* name;
    TPoint from, to;  // the line's ends in the file, in mils
    TPoint origin;    // the move, in board units
  };
  const Case cases[] = {
      {"left of and below the corner", {100, -200}, {300, -200}, {4000000, 7000000}},
      {"in place", {600, 700}, {800, 900}, {0, 0}},
      {"reaching near the coordinate limit", {-214748, 600}, {100, 600}, {INT32_MAX - 1000000, 0}},
  };
  const std::string layers = LayerRecord(1, "Top", "ROUTING", "NONE") + LayerRecord(2, "Bot", "ROUTING", "NONE") +
                             LayerRecord(3, "Silk", "SILK_SCREEN", "NONE");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto point = [](TPoint p) { return std::to_string(p.X) + " " + std::to_string(p.Y) + "\n"; };
    const Driven driven = ImportPads("!PADS-POWERPCB-V9.0-MILS!\n*LINES*      LINES ITEMS\n\n\n\n"
                                     "L1 LINES 0 0 1 0\nOPEN 2 0 99\n" +
                                     point(c.from) + point(c.to) + "\n\nLAYER MILS\n{\n" + layers + "}\n");
    ASSERT_NE(driven.Document, nullptr) << driven.Message;
    const TPCBPlanarSystem& planar = driven.Document->GetPlanarSystem();
    ASSERT_EQ(planar.GetLineCount(), 1);
    const TPoint origin = driven.Document->GetOrigin();
    EXPECT_EQ(origin, c.origin);
    const TPCBLine& line = *planar.GetLine(0);
    EXPECT_EQ((TPoint{line.GetStartPoint().X - origin.X, line.GetStartPoint().Y - origin.Y}),
              (TPoint{c.from.X * 10000, c.from.Y * 10000}));
    EXPECT_EQ((TPoint{line.GetEndPoint().X - origin.X, line.GetEndPoint().Y - origin.Y}),
              (TPoint{c.to.X * 10000, c.to.Y * 10000}));
  }
}

// An empty two-layer-pair board saved by pcb-rnd's PADS writer (CR LF and LF
// line ends mixed, the layer block inside *MISC*).
TEST(PadsImportSequenceTest, OutsideWriterLayerStack) {
  std::ifstream in(std::string(BOARD_EXCHANGE_FIXTURES) + "/pcbrnd-empty.asc", std::ios::binary);
  ASSERT_TRUE(in.good());
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Driven driven = ImportPads(bytes);
  ASSERT_NE(driven.Document, nullptr) << driven.Message;
  EXPECT_EQ(driven.UnitsMode, "METRIC");
  struct Case {
    std::int32_t code;
    const char* name;
    std::uint8_t kind;
  };
  // The writer puts the top paste layer after the bottom one, so walking up from
  // the end the top paste lands on Bottom Paste.
  const Case cases[] = {{1, "top_copper", 1},   {2, "Intern", 2},      {3, "Intern", 2},
                        {48, "bottom_copper", 48}, {67, "top_mask", 67}, {68, "bottom_mask", 68},
                        {69, "top_silk", 69},   {70, "bottom_silk", 70}, {65, "bottom_paste", 65},
                        {66, "top_paste", 66}};
  for (const Case& c : cases) {
    const TLayer* layer = driven.Document->GetLayerStack().GetLayer(c.code);
    EXPECT_EQ(layer->GetName(), c.name) << c.code;
    EXPECT_EQ(layer->GetLayerType(), c.kind) << c.code;
    EXPECT_EQ(layer->GetEnabled(), 1) << c.code;
  }
}

// Damaged files: every cut of the outside-written file, binary bytes and wild
// layer numbers read without a fault; a layer block that never closes leaves the
// layer stack of a new board.
// A board of three parts, two nets, a via and two tracks (pcbrnd-small.pcb)
// written as PADS by an outside tool, counted against its source: every part at
// its place, every pad at its place, every net, segment and via. The source is in
// 1/100 mil with y downward; the file in millimetres, decals under the unit
// letter "M".
TEST(PadsImportSequenceTest, OutsideWriterSmallBoard) {
  std::ifstream in(std::string(BOARD_EXCHANGE_FIXTURES) + "/pcbrnd-small.asc", std::ios::binary);
  ASSERT_TRUE(in.good());
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Driven driven = ImportPads(bytes);
  ASSERT_NE(driven.Document, nullptr) << driven.Message;
  // Millimetres are 393700 units, so a source length comes back within a few units.
  constexpr std::int32_t kSlack = 40;
  const auto near = [](TPoint got, TPoint want) {
    return std::abs(got.X - want.X) <= kSlack && std::abs(got.Y - want.Y) <= kSlack;
  };
  const auto fromSource = [](std::int32_t x, std::int32_t y) { return TPoint{x * 100, -y * 100}; };
  struct Part {
    const char* designator;
    TPoint mark;                 // the source's element mark
    std::vector<TPoint> pads;    // pad centres relative to the mark
  };
  const Part parts[] = {
      {"R1", fromSource(100000, 100000), {fromSource(-3937, 0), fromSource(3937, 0)}},
      // The writer names the source's pin U1-1 "U1.2" in its pin pair, and a pin
      // pair's end pad is moved onto the route's last corner, which is pin 1's
      // place: both pads of U1 end up there (the footprint keeps its pitch, below).
      {"U1", fromSource(200000, 100000), {fromSource(0, 0), fromSource(0, 0)}},
      {"R2", fromSource(100000, 200000), {fromSource(-3937, 0), fromSource(3937, 0)}},
  };
  const TPCBComponentClass* all = driven.Document->GetComponentSystem().AllComponents();
  EXPECT_EQ(all->GetComponentCount(), 1 + 3);  // the class's first entry is no part
  const TPCBComponent* first = all->FindComponentByDesignator("R1");
  ASSERT_NE(first, nullptr);
  // The board was moved into place after reading: positions count from R1's first pad.
  const TPoint base = first->GetPad(0)->GetPosition();
  const TPoint sourceBase{parts[0].mark.X + parts[0].pads[0].X, parts[0].mark.Y + parts[0].pads[0].Y};
  std::int32_t pads = 0;
  for (const Part& part : parts) {
    SCOPED_TRACE(part.designator);
    const TPCBComponent* component = all->FindComponentByDesignator(part.designator);
    ASSERT_NE(component, nullptr);
    ASSERT_EQ(component->GetPadCount(), static_cast<std::int32_t>(part.pads.size()));
    for (std::int32_t k = 0; k < component->GetPadCount(); ++k) {
      const TPoint got = component->GetPad(k)->GetPosition();
      const TPoint want{part.mark.X + part.pads[static_cast<std::size_t>(k)].X - sourceBase.X,
                        part.mark.Y + part.pads[static_cast<std::size_t>(k)].Y - sourceBase.Y};
      EXPECT_TRUE(near({got.X - base.X, got.Y - base.Y}, want)) << k << ": " << got.X - base.X << " " << got.Y - base.Y;
      ++pads;
    }
  }
  EXPECT_EQ(pads, 6);
  // The writer puts no empty line between its two *SIGNAL* lines, so the second
  // is read as a line of the first: the one routed pin pair lands on SIG1 and
  // SIG2 is never made.
  const TNetClass* nets = driven.Document->GetNetSystem().AllNets();
  const TSingleNet* sig1 = nets->FindNetByName("SIG1");
  ASSERT_NE(sig1, nullptr);
  EXPECT_EQ(nets->FindNetByName("SIG2"), nullptr);
  ASSERT_EQ(sig1->GetTrackCount(), 1);
  const TTrack* track = sig1->GetTrack(0);
  ASSERT_EQ(track->GetSegCount(), 2);
  ASSERT_EQ(track->GetViaCount(), 1);
  EXPECT_EQ(track->GetVia(0)->GetStyleName(), "PSPROTO_0");
  const TPoint via = track->GetVia(0)->GetPosition();
  EXPECT_TRUE(near({via.X - base.X, via.Y - base.Y}, {fromSource(150000, 100000).X - sourceBase.X, 0}));
  // The source's two lines: top copper to the via, bottom copper on to U1's pin.
  EXPECT_EQ(track->GetSeg(0)->GetLayer(), kTopLayer);
  EXPECT_EQ(track->GetSeg(0)->GetEndPoint(), via);
  EXPECT_EQ(track->GetSeg(1)->GetStartPoint(), via);
  EXPECT_TRUE(near(track->GetSeg(1)->GetEndPoint(), all->FindComponentByDesignator("U1")->GetPad(0)->GetPosition()));
  // The decal's own letter: the 2.54 mm pin pitch of subc_0 is 100 mil.
  const TFootprint* decal = driven.Document->GetFootprintLibrary().FindFootprintByName("subc_0");
  ASSERT_NE(decal, nullptr);
  ASSERT_EQ(decal->GetPadCount(), 2);
  EXPECT_EQ(decal->GetPad(1)->GetLocation().X - decal->GetPad(0)->GetLocation().X, 999998);
  // The board has no free text: the next section's header, buffered with the
  // texts, makes none.
  EXPECT_EQ(driven.Document->GetPlanarSystem().GetTextCount(), 0);
  // Nor any free graphics: the via definitions buffered with the drawn items
  // have no piece of two corners.
  const auto& planar = driven.Document->GetPlanarSystem();
  EXPECT_EQ(planar.GetLineCount() + planar.GetArcCount() + planar.GetCircleCount() + planar.GetPolygonCount(), 0);
  EXPECT_EQ(driven.Document->GetNetSystem().AllNets()->FindNetByID(0)->GetShapeCount(0), 0);
}

TEST(PadsImportSequenceTest, DamagedFilesReadSafely) {
  std::ifstream in(std::string(BOARD_EXCHANGE_FIXTURES) + "/pcbrnd-empty.asc", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const TBrevanDatabase fresh;
  const std::string freshTop = fresh.GetLayerStack().GetLayer(1)->GetName();
  const std::size_t blockEnd = whole.rfind('}');
  for (std::size_t cut = 0; cut < whole.size(); cut += 97) {
    const Driven driven = ImportPads(whole.substr(0, cut));
    ASSERT_NE(driven.Document, nullptr) << cut;
    if (cut <= blockEnd) EXPECT_EQ(driven.Document->GetLayerStack().GetLayer(1)->GetName(), freshTop) << cut;
  }
  std::string binary = "!PADS-POWERPCB-V9.0-MILS!\n";
  for (int b = 0; b < 256; ++b) binary += static_cast<char>(b);
  binary += std::string("\0\0\0\xff\n", 5);
  EXPECT_NE(ImportPads(binary + whole).Document, nullptr);
  const std::string wild = LayerBlock("LAYER 99999999999\n{\nLAYER_NAME Huge\n}\nLAYER -3\n{\nLAYER_NAME Neg\n}\n" +
                                      LayerRecord(1, "Top", "ROUTING", "NONE"));
  Import import;
  Feed(*import.Intake, wild);
  ASSERT_EQ(import.Intake->GetPadsLayerCount(), 1);
  EXPECT_EQ(import.Database->GetLayerStack().GetLayer(1)->GetName(), "Top");
}

TEST(PadsImportSequenceTest, OverlongLineRefusesTheFile) {
  const std::size_t capacity = TPCBFileStream::kLineCapacity;
  struct Case {
    const char* name;
    std::size_t length;
    bool refused;
  };
  const Case cases[] = {{"at the capacity", capacity, false}, {"one byte over", capacity + 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = "!PADS-POWERPCB-V9.0-MILS!\n*TEXT*       FREE TEXT\n" + std::string(c.length, 'x') + "\nend\n";
    TPCBFileStream stream;
    stream.OpenBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    TBrevanDatabase database;
    TReadPCBStream reader(database);
    const TImportResult read = ReadPadsStream(stream, reader);
    EXPECT_EQ(read.Ok, !c.refused);
    if (c.refused) {
      EXPECT_EQ(read.Message, "Line 3 is longer than 512000 bytes: the file is not a PADS ASCII file this reader can take.");
      EXPECT_EQ(PadsStateOf(reader), nullptr);  // not one line reached the reader
      EXPECT_EQ(ImportPads(bytes).Document, nullptr);
    } else {
      ASSERT_NE(PadsStateOf(reader), nullptr);
      ASSERT_EQ(PadsStateOf(reader)->Intake.GetSectionLines(psText).size(), 2u);
      EXPECT_EQ(PadsStateOf(reader)->Intake.GetSectionLines(psText)[0].size(), capacity);
    }
  }
}

}  // namespace
}  // namespace board
