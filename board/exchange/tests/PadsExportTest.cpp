// The PADS PowerPCB sections of TExportPcbToAsscii against lines written by hand
// from the file layout: header and last lines, *PCB* of a mil and a mm board,
// units and levels, *LINES* items of every kind, via styles, decals of every
// piece kind and pad-stack mode, part types, parts and labels; the whole file
// written atomically and the board left as it was.
#include <gtest/gtest.h>

#include <cmath>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/tracks/ElecPad.h"

namespace board {
namespace {

// Splits a section at CR LF. A text that does not end in CR LF fails the test, and its
// unterminated rest is dropped. Two line ends in a row give an empty string, so blank lines count
// in the expected lists: "a", CR LF, CR LF gives "a" and "".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

using TSection = void (TExportPcbToAsscii::*)(std::string&);

// Runs one section writer on its own and returns its lines, so that each test can compare a
// section without the rest of the file.
std::vector<std::string> Section(const TBrevanDatabase& db, TSection section) {
  TExportPcbToAsscii writer(&db);
  // The names and the layer levels are prepared before the section is called, because the sections
  // take decal names and level numbers from the writer instead of working them out themselves.
  writer.PreparePadsNames();
  writer.FillPadsLayers();
  std::string text;
  (writer.*section)(text);
  return Lines(text);
}

// A board unit is a ten-thousandth of a mil, so the width of 100000 is 10 mil and appears in the
// file as 381000, at 3.81 basic units to the board unit.
TPCBLine MakeLine(std::int32_t layer, TPoint a, TPoint b) {
  TPCBLine line;
  line.SetLayer(layer);
  line.SetWidth(100000);
  line.SetStartPoint(a);
  line.SetEndPoint(b);
  return line;
}

// An arc of centre (0, 0) and radius 100 mil with the angles and end points given.
TPCBArc MakeArc(std::int32_t layer, std::int32_t start, std::int32_t end, TPoint from, TPoint to) {
  TPCBArc arc;
  arc.SetLayer(layer);
  arc.SetWidth(100000);
  arc.SetCenter({0, 0});
  arc.SetRadius(1000000);
  // Angles are in ten-thousandths of a degree: 900000 is 90 degrees, which the file writes as 900
  // tenths. The end points are set apart from the angles and not derived from them, so a caller
  // has to pass points that lie at those angles.
  arc.SetStartAngleValue(start);
  arc.SetEndAngleValue(end);
  arc.SetStartPoint(from);
  arc.SetEndPoint(to);
  return arc;
}

// The file has no centre and radius for a circle; the tests expect the two ends of its horizontal
// diameter, so the centre and radius given here decide both points.
TPCBCircle MakeCircle(std::int32_t layer, TPoint centre, std::int32_t radius) {
  TPCBCircle circle;
  circle.SetLayer(layer);
  circle.SetCenter(centre);
  circle.SetRadius(radius);
  return circle;
}

// Corners 1 (0, 0), 2 (100, 50), 3 (100, 0) and 4 (0, 50) mil.
TPCBRectangle MakeRectangle(std::int32_t layer) {
  TPCBRectangle rect;
  rect.SetLayer(layer);
  // The corner numbers do not run round the outline: 1 and 2 are opposite corners, as are 3 and 4.
  // A closed outline therefore visits 3, 2, 4, 1 and 3 again, the order the expected lines have.
  rect.SetCorner({0, 0}, 1);
  rect.SetCorner({1000000, 500000}, 2);
  rect.SetCorner({1000000, 0}, 3);
  rect.SetCorner({0, 500000}, 4);
  return rect;
}

TPCBPolygon MakePolygon(std::int32_t layer, std::vector<TPoint> vertices) {
  TPCBPolygon polygon;
  polygon.SetLayer(layer);
  // The count is taken while the vector still holds its points, since the move two lines down may
  // leave it empty. An empty list is allowed and gives a polygon with a count of 0.
  polygon.SetPointCount(static_cast<std::int32_t>(vertices.size()));
  polygon.GetPoints() = std::move(vertices);
  return polygon;
}

// Compares the start and the end of a whole file made from a new board. The middle is left to the
// tests of the single sections, so only the first line and the closing block are fixed here.
TEST(PadsExportFrame, HeaderMiscAndLastLine) {
  TBrevanDatabase db;
  TExportPcbToAsscii writer(&db);
  std::string text;
  writer.WritePadsSections(text, "board.asc");
  const std::vector<std::string> lines = Lines(text);
  ASSERT_GE(lines.size(), 30u);
  EXPECT_EQ(lines.front(), "!PADS-POWERPCB-V2007.0-BASIC! DESIGN DATABASE ASCII FILE 1.0");
  // The attribute part that comes before the layer block. It is kept apart from the layer records
  // because its text is constant, whereas those are built below.
  const std::vector<std::string> tail = {"*MISC*      MISCELLANEOUS PARAMETERS",
                                         "",
                                         "ATTRIBUTES DICTIONARY",
                                         "{",
                                         "ATTRIBUTE Value",
                                         "{",
                                         "TYPE FREETEXT N",
                                         "INHERITANCE PART PARTTYPE",
                                         "ECO_REGISTRATION Y",
                                         "READONLY N",
                                         "SYSTEM Y",
                                         "HIDDEN N",
                                         "}",
                                         "ATTRIBUTE Tolerance",
                                         "{",
                                         "TYPE FREETEXT N",
                                         "INHERITANCE PART PARTTYPE",
                                         "ECO_REGISTRATION Y",
                                         "READONLY N",
                                         "SYSTEM Y",
                                         "HIDDEN N",
                                         "}",
                                         "}",
                                         "ATTRIBUTE VALUES",
                                         "{",
                                         "}"};
  // The layer block: a record per level, the copper in use routing (the outer
  // copper naming its side's overlay, paste and mask), the other copper levels
  // unassigned (so the last routing one is the bottom), then the paste, mask,
  // overlay, drill and keep-out layers, then the mechanical layer a new board
  // enables, a drawing layer.
  std::vector<std::string> layers = {"LAYER DATA", "{"};
  // Appends one layer record to the expected block. The associated names go between the type and
  // the plane line, the place where the file has them; a layer without them gives a record of
  // eight lines, an outer copper layer one of eleven.
  const auto record = [&](int level, const std::string& name, const char* type, const char* visible,
                          std::vector<std::string> associated = {}) {
    std::vector<std::string> lines = {"LAYER " + std::to_string(level), "{", "LAYER_NAME " + name,
                                      std::string("LAYER_TYPE ") + type};
    lines.insert(lines.end(), associated.begin(), associated.end());
    for (const std::string& line : {std::string("PLANE NONE"), std::string("VISIBLE ") + visible,
                                    std::string("SELECTABLE Y"), std::string("}")})
      lines.push_back(line);
    layers.insert(layers.end(), lines.begin(), lines.end());
  };
  // Level 1 is the top copper and level 2 the bottom one, whatever number of inner layers follows;
  // the inner ones start at 3.
  record(1, "TopLayer", "ROUTING", "Y",
         {"ASSOCIATED_SILK_SCREEN TopOverlay", "ASSOCIATED_PASTE_MASK TopPaste", "ASSOCIATED_SOLDER_MASK TopSolder"});
  record(2, "BottomLayer", "ROUTING", "Y",
         {"ASSOCIATED_SILK_SCREEN BottomOverlay", "ASSOCIATED_PASTE_MASK BottomPaste",
          "ASSOCIATED_SOLDER_MASK BottomSolder"});
  // MidLayer1 gets level 3 and MidLayer19 level 21. They are listed though the board does not use
  // them, which is why their type is UNASSIGNED and not ROUTING.
  for (int mid = 1; mid <= 19; ++mid) record(2 + mid, "MidLayer" + std::to_string(mid), "UNASSIGNED", "Y");
  record(22, "TopPaste", "PASTE_MASK", "N");
  record(23, "BottomPaste", "PASTE_MASK", "N");
  record(24, "TopSolder", "SOLDER_MASK", "N");
  record(25, "BottomSolder", "SOLDER_MASK", "N");
  record(26, "TopOverlay", "SILK_SCREEN", "Y");
  record(27, "BottomOverlay", "SILK_SCREEN", "Y");
  record(28, "DrillGuide", "UNASSIGNED", "N");
  record(29, "DrillDrawing", "DRILL", "N");
  record(30, "KeepoutLayer", "UNASSIGNED", "Y");
  // Whether the mechanical layer shows is read from the board, so this line follows the default of
  // a new layer stack instead of fixing it a second time.
  record(31, "Mechanical1", "ASSEMBLY", db.GetLayerStack().GetLayer(kFirstMechanical)->GetVisible() == 1 ? "Y" : "N");
  for (const char* line : {"}", "", "*END*     OF ASCII OUTPUT FILE"}) layers.push_back(line);
  std::vector<std::string> ending = tail;
  ending.insert(ending.end(), layers.begin(), layers.end());
  // Takes as many lines from the end of the file as are expected, so a line too many or too few
  // inside the block shifts the rest and fails the comparison.
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(ending.size()), lines.end()), ending);
  // A board with only the "No Net" net: the *ROUTE* frame and no signal.
  const std::vector<std::string> route = {
      "*ROUTE*",
      "",
      "*REMARK* *SIGNAL* SIGNAME SIGFLAG COLOR",
      "*REMARK* REFNM.PIN .REUSE. INSTANCE RSIG REFNM.PIN .REUSE. INSTANCE RSIG",
      "*REMARK* XLOC YLOC LAYER SEGMENTWIDTH FLAGS [ARCDIR/VIANAME] [TEARDROP [P WID LEN [FLAGS]] [N WID LEN "
      "[FLAGS]]] [JMPNM JMPFLAG] REUSE INST RSIG",
      "",
      ""};
  EXPECT_EQ(Section(db, &TExportPcbToAsscii::WritePadsRoute), route);
}

// Fixes the whole parameter section, then writes it again with the other unit to see the unit code
// change.
TEST(PadsExportFrame, PcbSectionOfAMilAndAMmBoard) {
  TBrevanDatabase db;
  TPCBBoardOption& option = db.GetBoardOption();
  option.SetUnit(1);
  // Each option gets a value of its own, so the expected lines show which one ends up where:
  // DOTGRID has the second visible grid before the first, USERGRID the snap steps and FANOUTGRID
  // the component steps. These and the origin appear with the numbers set here, without the factor
  // 3.81.
  option.SetSnapX(50000);
  option.SetSnapY(60000);
  option.SetVisibleGrid1(200000);
  option.SetVisibleGrid2(1000000);
  option.SetComponentX(250000);
  option.SetComponentY(300000);
  db.SetOrigin({123, -456});
  TExportPcbToAsscii writer(&db);
  std::string text;
  writer.WritePadsPcb(text, "job.asc");
  // Spaces count in these lines, including those at the end of MAXIMUMLAYER and TEARDROPDATA.
  // MAXIMUMLAYER and the second number of LAYERPAIR are both 2 for a board with two copper layers
  // in use.
  const std::vector<std::string> expected = {
      "*PCB*        GENERAL PARAMETERS OF THE PCB DESIGN",
      "",
      "UNITS        0              2=Inches 1=Metric 0=Mils",
      "USERGRID     50000 60000  Space between USER grid points",
      "MAXIMUMLAYER 2              Maximum routing layer ",
      "WORKLEVEL    1              Level items will be created on",
      "DISPLAYLEVEL 1              toggle for displaying working level last",
      "LAYERPAIR    1      2       Layer pair used to route connection",
      "VIAMODE      A              Type of via to use when routing between layers",
      "LINEWIDTH    381000         Width items will be created with",
      "TEXTSIZE     3810000 381000  Height and LineWidth text will be created with",
      "JOBTIME      29             Amount of time spent on this PCB design",
      "DOTGRID      1000000 200000  Space between graphic dots",
      "SCALE        13.409          Scale of window expansion",
      "ORIGIN       123 -456  User defined origin location",
      "WINDOWCENTER 296483545 453910527  Point defining the center of the window",
      "BACKUPTIME   20             Number of minutes between database backups",
      "ALLSIGONOFF  1              All signal nets displayed on/off",
      "REFNAMESIZE  3810000 381000  Height and LineWidth used by part ref. names",
      "HIGHLIGHT    0              Highlight nets flag",
      "JOBNAME      job.asc",
      "CONCOL 1",
      "FBGCOL 1 0",
      "HATCHGRID    381000         Copper pour hatching grid",
      "TEARDROP     2713690        Teardrop tracks",
      "THERLINEWID  571500         Copper pour thermal line width",
      "PSVIAGRID    952500 952500  Push & Shove Via Grid",
      "PADFILLWID   381000         CAM finger pad fill width",
      "THERSMDWID   381000         Copper pour thermal line width for SMD",
      "MINHATAREA   0              Minimum hatch area",
      "MINHATAREA   0              Minimum hatch area",
      "HATCHMODE    0              Hatch generation mode",
      "HATCHDISP    0              Hatch display flag",
      "DRILLHOLE    228600         Drill hole checking spacing",
      "MITRERADII   0.5 1.0 1.5 2.0 2.5 3.0 3.5",
      "MITRETYPE    1              Mitring type",
      "HATCHRAD     0.500000       Hatch outline smoothing radius",
      "MITREANG     180 180 180 180 180 180 90",
      "HATCHANG     0              Hatch angle",
      "THERFLAGS    0              Copper pour thermal line flags",
      "DRLOVERSIZE  114300         Drill oversize for plated holes",
      "PLANERAD     0.000000       Plane outline smoothing radius",
      "PLANEFLAGS   OUTLINE THERMALS Y Y Y N N Y Y Y N N Y Y N Y Y N N N   Plane and Test Points flags",
      "COMPHEIGHT   0              Board Top Component Height Restriction",
      "KPTHATCHGRID 3810000        Copper pour hatching grid",
      "BOTCMPHEIGHT 0              Board Bottom Component Height Restriction",
      "FANOUTGRID   250000 300000  Fanout grid",
      "FANOUTLENGTH 9525000        Maximum fanout length",
      "ROUTERFLAGS  83879441       Autorouter specific flags",
      "VERIFYFLAGS  1861           Verify Design flags",
      "FABCHKFLAGS  3967           Fabrication checks flags",
      "ATMAXSIZE    114300         Acid Traps Maximum Size",
      "ATMAXANGLE   161999820      Acid Traps Maximum Angle",
      "SLMINCOPPER  114300         Slivers Minimum Copper",
      "SLMINMASK    114300         Slivers Minimum Mask",
      "STMINCLEAR   5              Starved Thermal Minimum Clearance",
      "STMINSPOKES  4              Starved Thermal Minimum Spokes",
      "TPMINWIDTH   114300         Minimum Trace Width",
      "TPMINSIZE    114300         Mimimum Pad Size",
      "SSMINGAP     114300         Silk Screen Over Pads Minimum Gap",
      "SBMINGAP     114300         Solder Bridges Minimum Gap",
      "SBLAYER      1              Solder Bridges Layer",
      "ARPTOM       114300         Pad To Mask Annular Ring",
      "ARPTOMLAYER  1              Pad To Mask Annular Ring Layer",
      "ARDTOM       114300         Drill To Mask Annular Ring",
      "ARDTOMLAYER  1              Drill To Mask Annular Ring Layer",
      "ARDTOP       114300         Drill To Pad Annular Ring",
      "ARDTOPLAYER  0              Drill To Pad Annular Ring Layer",
      "VIAPSPACING  3810000        Via patterns via spacing",
      "VIAPSHAPE    228600         Via patterns via to shape spacing",
      "VIAPTOTRACE  -1             Via patterns via to edge spacing",
      "VIAPFILL     1              Via patterns fill type",
      "VIAPSHSIG    NONE",
      "VIAPSHVIA    NONE",
      "VIAPFLAG     4              Via patterns flags",
      "PLNSEPGAP    228600         Plane separation gap",
      "IDFSHAPELAY  0              IDF shapes layer",
      "",
      "TEARDROPDATA     90     90 ",
  };
  EXPECT_EQ(Lines(text), expected);

  // The board's unit codes are the reverse of the file's: 1 on the board is mil and gives UNITS 0,
  // and 0 is mm and gives UNITS 1.
  option.SetUnit(0);
  // Emptied so that index 2 is the UNITS line of the second run and not that of the first.
  text.clear();
  writer.WritePadsPcb(text, "job.asc");
  EXPECT_EQ(Lines(text)[2], "UNITS        1              2=Inches 1=Metric 0=Mils");
}

// Checks the numbers the section writers build on: the conversion of lengths, the level of each
// layer code and the counts of copper layers in use.
TEST(PadsExportFrame, UnitsLevelsAndLayerOrdinals) {
  TBrevanDatabase db;
  TExportPcbToAsscii writer(&db);
  struct TUnitCase {
    std::uint8_t Unit;
    // A length in the board's unit and, below, the basic units expected for it.
    std::int64_t Value;
    std::int64_t Basic;
  };
  // 50 x 3.81 = 190.5 rounds to the even 190; 50 x 1500000 / 393700 = 190.5017.
  const TUnitCase units[] = {{1, 50, 190},         {1, 150, 572},   {1, -50, -190},     {1, 10000, 38100},
                             {1, 3, 11},           {0, 393700, 1500000}, {0, 50, 191}, {0, -787400, -3000000},
                             {7, 12345, 12345}};
  for (const TUnitCase& c : units) {
    // The unit is read from the board at the time of the call, so one writer can serve all the
    // cases.
    db.GetBoardOption().SetUnit(c.Unit);
    // The unit is a byte and would print as a character; the cast shows its number when a case
    // fails.
    EXPECT_EQ(writer.ToPadsUnits(c.Value), c.Basic) << int(c.Unit) << " " << c.Value;
  }

  // Two layers: top 1, bottom 2, the first nineteen inner layers 3 to 21, then
  // Top Paste 22 .. Keepout 30, then the enabled Mechanical1 31; the other inner
  // and mechanical layers 1.
  writer.FillPadsLayers();
  // 2 outer copper layers, 19 inner ones, 9 fixed layers from paste to keep-out and 1 enabled
  // mechanical layer make 31.
  EXPECT_EQ(writer.GetPadsLayers().size(), 31u);
  // The pairs take the edges of each range: code 20 is the last inner layer with a level of its
  // own, 21 the first without. Codes without one, 0 among them, fall back to level 1, so a result
  // of 1 does not prove that the code was the top layer.
  const std::pair<std::int32_t, std::int32_t> levels[] = {{1, 1},   {48, 2},  {2, 3},   {20, 21}, {21, 1},
                                                          {47, 1},  {65, 22}, {66, 23}, {67, 24}, {68, 25},
                                                          {69, 26}, {70, 27}, {71, 28}, {72, 29}, {73, 30},
                                                          {49, 31}, {50, 1},  {64, 1},  {0, 1}};
  for (const auto& [code, level] : levels) EXPECT_EQ(writer.PadsLevel(code), level) << code;
  EXPECT_EQ(writer.CountUsedCopperLayers(), 2);
  EXPECT_EQ(writer.CopperLayerOrdinal(1), 1);
  EXPECT_EQ(writer.CopperLayerOrdinal(48), 2);
  // An inner layer that is not in use has no ordinal and gives -2, so a caller must test for a
  // negative result before using it as a position.
  EXPECT_EQ(writer.CopperLayerOrdinal(5), -2);
  EXPECT_EQ(writer.CountUsedLayersInRange(1, 48), 2);
  // A range whose start lies above its end counts as empty; it is not turned round. The blind via
  // style "BL" in the via test has such a range.
  EXPECT_EQ(writer.CountUsedLayersInRange(48, 1), 0);
}

// Fixes the order of the items and the piece written for each kind. The net without a name comes
// first, then N1, then the items that belong to no net; numbering starts at DRW2 and runs on
// through all three groups.
TEST(PadsExportLines, ItemsOfEveryKindNetByNetThenTheFreeOnes) {
  TBrevanDatabase db;
  TSingleNet& noNet = *db.GetNetSystem().AllNets()->FindNetByID(0);
  // Belongs to net 0, so its head line has no net name, unlike the items of N1.
  const TPCBLine loose = MakeLine(1, {0, 1000000}, {1000000, 1000000});
  noNet.AddLine(&loose, 0);
  TSingleNet& n1 = *db.GetNetSystem().AllNets()->AddNewNet();
  n1.SetName("N1");
  const TPCBLine line = MakeLine(1, {0, 0}, {1000000, 0});
  n1.AddLine(&line, 0);
  const TPCBArc arc = MakeArc(1, 0, 900000, {1000000, 0}, {0, 1000000});
  n1.AddArc(&arc, 0);
  // On layer 48, so the level is 2. The centre of 3810000 less and plus the radius of 1905000
  // gives the two points 1905000 and 5715000, both at the height of the centre.
  const TPCBCircle circle = MakeCircle(48, {1000000, 1000000}, 500000);
  n1.AddCircle(&circle, 0);
  const TPCBRectangle rectangle = MakeRectangle(1);
  n1.AddRectangle(&rectangle, 0);
  // Three vertices give a count of 4, because the first one is repeated to close the outline.
  const TPCBPolygon polygon = MakePolygon(1, {{0, 0}, {1000000, 0}, {0, 1000000}});
  n1.AddPolygon(&polygon, 0);
  // Free ones: a full-circle arc on the top overlay, a line on a mechanical
  // layer, a polygon without vertices.
  const TPCBLine mechanical = MakeLine(49, {0, 0}, {1000000, 0});
  db.GetPlanarSystem().AddLine(&mechanical, 0);
  // Equal start and end angles stand for a full turn, so the sweep is written as 3600 and not as
  // 0. The piece remains an open one with two corners, which here are the same point.
  const TPCBArc round = MakeArc(69, 0, 0, {1000000, 0}, {1000000, 0});
  db.GetPlanarSystem().AddArc(&round, 0);
  // Without vertices the count is 1, the closing corner alone, yet no corner line follows. The
  // test holds the writer to not reading a first vertex that does not exist.
  const TPCBPolygon empty = MakePolygon(69, {});
  db.GetPlanarSystem().AddPolygon(&empty, 0);

  // Every item here is placed at 0 0 with one piece, so the corner lines hold board positions and
  // need no offset.
  const std::string head = "      COPPER   0  0  1   0";
  // An arc puts six more numbers on the line of its start point: begin angle, sweep and the box of
  // its full circle. For the quarter arc these are 0, 900 and -3810000 to 3810000 both ways,
  // though only a quarter is drawn. A blank line ends each item and one more ends the section.
  const std::vector<std::string> expected = {
      "*LINES*      LINES ITEMS",
      "",
      "*REMARK* NAME TYPE XLOC YLOC PIECES TEXT SIGSTR",
      "*REMARK* .REUSE. INSTANCE RSIGNAL",
      "*REMARK* PIECETYPE CORNERS WIDTHHGHT LEVEL RESTRICTIONS",
      "*REMARK* XLOC YLOC BEGINANGLE DELTAANGLE",
      "*REMARK* XLOC YLOC ORI LEVEL HEIGHT WIDTH MIRRORED HJUST VJUST",
      "",
      "DRW2" + head,
      "COPOPN 2   381000  1",
      "0 3810000",
      "3810000 3810000",
      "",
      "DRW3" + head + " N1",
      "COPOPN 2   381000  1",
      "0 0",
      "3810000 0",
      "",
      "DRW4" + head + " N1",
      "COPOPN 2   381000  1",
      "3810000 0 0 900 -3810000 -3810000 3810000 3810000 ",
      "0 3810000",
      "",
      "DRW5" + head + " N1",
      "COPCIR 2   10  2",
      "1905000 3810000",
      "5715000 3810000",
      "",
      "DRW6" + head + " N1",
      "COPCLS 5   10 1",
      "3810000 0",
      "3810000 1905000",
      "0 1905000",
      "0 0",
      "3810000 0",
      "",
      "DRW7" + head + " N1",
      "COPCLS 4   10 1",
      "0 0 ",
      "3810000 0 ",
      "0 3810000 ",
      "0 0",
      "",
      "DRW8" + head,
      "COPOPN 2   381000  26",
      "3810000 0 0 3600 -3810000 -3810000 3810000 3810000 ",
      "3810000 0",
      "",
      "DRW9" + head,
      "COPOPN 2   381000  31",
      "0 0",
      "3810000 0",
      "",
      "DRW10" + head,
      "COPCLS 1   10 26",
      "",
      "",
  };
  EXPECT_EQ(Section(db, &TExportPcbToAsscii::WritePadsLines), expected);
}

// Adds one side to a contour. Only arcs use the centre and direction, and the direction is
// counter-clockwise unless given. The sides must be added in order, each starting where the one
// before ended, as the corners are expected in that order.
void AddElement(TPCBBoardOutLine& contour, TPoint from, TPoint to, bool arc = false, TPoint centre = {},
                std::uint8_t direction = TBasicLine::kCounterClockwise) {
  TBasicLine element;
  element.SetStartPoint(from);
  element.SetEndPoint(to);
  if (arc) {
    element.SetIsArc(1);
    element.SetCenterPoint(centre);
    // The radius follows from the start point and the centre, so a test cannot give one that
    // disagrees with them. For the cut below, (400000, 200000) about (300000, 200000) gives
    // 100000.
    element.SetRadius(static_cast<std::int32_t>(std::lround(std::hypot(from.X - centre.X, from.Y - centre.Y))));
    element.SetArcDirection(direction);
  }
  contour.AddLine(&element);
}

// The outline (a 100 x 50 mil rectangle) and its cut close the board item of
// *LINES*; a pour with a clockwise arc and a plane follow *ROUTE* as pour outlines,
// priorities in pour order. A *LINES* arc corner is the arc's start with its box,
// a *POUR* arc a line of its centre between the corners of its ends.
TEST(PadsExportLines, OutlineCutsPoursAndPlanes) {
  TBrevanDatabase db;
  TBoardSystem& board = db.GetBoardSystem();
  board.GetBoardOutLine()->SetLineWidth(100000);
  const TPoint a{0, 0}, b{1000000, 0}, c{1000000, 500000}, d{0, 500000};
  // Four sides that end where they began give five corners in the file, since the first point is
  // written again at the end.
  AddElement(*board.GetBoardOutLine(), a, b);
  AddElement(*board.GetBoardOutLine(), b, c);
  AddElement(*board.GetBoardOutLine(), c, d);
  AddElement(*board.GetBoardOutLine(), d, a);
  TPCBBoardOutLine cut;
  cut.SetLineWidth(100000);
  AddElement(cut, {200000, 200000}, {400000, 200000});
  // The lower half-circle or the upper one would fit these ends; counter-clockwise from the right
  // end means the upper one, written as begin 0 and sweep 1800. The box is the centre 1143000
  // 762000 less and plus 381000.
  AddElement(cut, {400000, 200000}, {200000, 200000}, true, {300000, 200000});
  board.AddCut(&cut);
  TSingleNet& gnd = *db.GetNetSystem().AllNets()->AddNewNet();
  gnd.SetName("GND");
  // The pour lies on the bottom layer, which is level 2, and its grid of 200000 comes out as
  // 762000 in the head line.
  TSmartCopper pour;
  pour.SetNetName("GND");
  pour.SetNetId(gnd.GetNetID());
  pour.SetLayer(kBottomLayer);
  pour.SetTrackWidth(100000);
  pour.SetGridSize(200000);
  AddElement(*pour.GetOutLine(), a, b);
  // The start lies straight below the centre, at 270 degrees, and the arc runs clockwise, so it is
  // written as 2700 and -1800.
  AddElement(*pour.GetOutLine(), b, c, true, {1000000, 250000}, TBasicLine::kClockwise);
  AddElement(*pour.GetOutLine(), c, a);
  db.GetSmartCopperSystem().AddSmartCopper(&pour);
  // The plane is itself the contour, so its sides are added to it directly, where the pour has
  // them in its outline. It has no grid, hence the 0 in its head line, and layer 2 makes it level
  // 3.
  TPCBSplitMixPlane plane;
  plane.SetNetName("GND");
  plane.SetLayer(2);
  plane.SetLineWidth(50000);
  AddElement(plane, a, b);
  AddElement(plane, b, d);
  AddElement(plane, d, a);
  db.GetSplitMixPlaneSystem().AddPlane(&plane);

  const std::vector<std::string> lines = Section(db, &TExportPcbToAsscii::WritePadsLines);
  // Leaves out the 8 lines of title, remarks and blanks that the previous test has already
  // compared.
  const std::vector<std::string> item(lines.begin() + 8, lines.end());
  // Outline and cut share one item of 2 pieces: CLOSED with the five corners, then BRDCLS with
  // three, both on level 0.
  EXPECT_EQ(item, (std::vector<std::string>{"DRW2      BOARD    0  0  2   0", "CLOSED 5   381000  0", "0 0", "3810000 0",
                                            "3810000 1905000", "0 1905000", "0 0", "BRDCLS 3   381000  0",
                                            "762000 762000", "1524000 762000 0 1800 762000 381000 1524000 1143000",
                                            "762000 762000", "", ""}));
  const std::vector<std::string> pours = Section(db, &TExportPcbToAsscii::WritePadsPours);
  // POLY gives corners, arcs, width and level. The first pour has 4 corners and 1 arc; the arc's
  // centre line stands between corners without being counted as one. The plane has 4 corners and
  // no arc.
  EXPECT_EQ(pours, (std::vector<std::string>{
                       "*POUR*       POUR ITEMS",
                       "",
                       "*REMARK* NAME TYPE XLOC YLOC PIECES FLAGS [OWNERNAME SIGNAME [HATCHGRID HATCHRAD [PRIORITY]]]",
                       "*REMARK* PIECETYPE  CORNERS  ARCS  WIDTH  LEVEL",
                       "*REMARK* XLOC YLOC BEGINANGLE DELTAANGLE",
                       "",
                       "POUR1      POUROUT  0  0  1  0  POUR1 GND 762000 0.500000 0",
                       "POLY 4 1 381000 2",
                       "0 0",
                       "3810000 0",
                       "3810000 952500 2700 -1800",
                       "3810000 1905000",
                       "0 0",
                       "",
                       "POUR2      POUROUT  0  0  1  0  POUR2 GND 0 0.500000 1",
                       "POLY 4 0 190500 3",
                       "0 0",
                       "3810000 0",
                       "0 1905000",
                       "0 0",
                       "",
                       "",
                   }));
}

// Compares a through style with two blind ones that differ only in the order of their start and
// end layers.
TEST(PadsExportVias, ThroughAndBlindStyles) {
  TBrevanDatabase db;
  TViaGroup& styles = db.GetViaGroup();
  // Gives a style a round shape of the size. A style may not have a shape yet, so one is added
  // first; asking for shape 0 without that would return null.
  auto shaped = [](TVia& style, std::int32_t size) {
    if (style.GetPan(0) == nullptr) {
      TPan shape;
      style.AddPanCopy(&shape);
    }
    style.GetPan(0)->SetXSize(size);
  };
  // The style a new board already has is changed instead of adding another, so it stays the first
  // one in the section.
  TVia& through = *styles.GetVia(0);
  through.SetName("STD");
  through.SetThrough(1);
  through.SetStartLayer(1);
  through.SetEndLayer(48);
  through.SetHoleSize(300000);
  shaped(through, 600000);
  for (const auto& [name, start, end] : {std::tuple{"BL", 48, 1}, std::tuple{"BV", 1, 48}}) {
    TVia blind;
    blind.SetName(name);
    blind.SetThrough(0);
    blind.SetStartLayer(start);
    blind.SetEndLayer(end);
    blind.SetHoleSize(200000);
    styles.AddCopy(&blind);
    // The shape is put on the style held by the group, found as its last entry, and not on the
    // local one it was copied from.
    shaped(*styles.GetVia(styles.GetCount() - 1), 400000);
  }
  // Levels -2, -1 and 0 are written for each style, here with one size: 600000 gives 2286000 and
  // the hole of 300000 gives 1143000. A blind style adds its two drill levels in the head line,
  // and "BV", from layer 1 to 48, also has a line for each copper level in use, 1 and 2.
  const std::vector<std::string> expected = {
      "*VIA*  ITEMS",
      "",
      "*REMARK* NAME  DRILL STACKLINES [DRILL START] [DRILL END]",
      "*REMARK* LEVEL SIZE SHAPE [INNER DIAMETER]",
      "",
      "STD     1143000 3",
      "-2 2286000 R",
      "-1 2286000 R",
      "0 2286000 R",
      "",
      // Start above end: no layer of the range has a shape, drill levels ascending.
      "BL     762000 5 1 2",
      "-2 1524000 R",
      "-1 1524000 R",
      "0 1524000 R",
      "",
      "BV     762000 5 1 2",
      "-2 1524000 R",
      "-1 1524000 R",
      "0 1524000 R",
      "1 1524000 R",
      "2 1524000 R",
      "",
      "",
  };
  EXPECT_EQ(Section(db, &TExportPcbToAsscii::WritePadsVias), expected);
}

// A footprint pad numbered `number` at the location, on a new stack of the mode,
// every shape of the kind and sizes.
TPadModule& AddPad(TFootprint& footprint, std::int32_t number, TPoint at, std::uint8_t mode, std::uint8_t kind,
                   std::int32_t x, std::int32_t y) {
  TPad& pad = *footprint.AddNewPad();
  pad.SetNumber(number);
  pad.SetDesignator(std::to_string(number));
  pad.SetLocation(at);
  TPadModule& stack = *pad.GetPadModule();
  // The mode comes before the loop below because it decides how many shapes the stack has; shapes
  // that appeared afterwards would keep their own sizes.
  stack.SetStackMode(mode);
  stack.SetHoleSize(300000);
  stack.SetRotation(0);
  for (std::int32_t i = 0; i < stack.GetPanCount(); ++i) {
    stack.GetPan(i)->SetXSize(x);
    stack.GetPan(i)->SetYSize(y);
    stack.GetPan(i)->SetShape(kind);
  }
  // Returned so that the caller can go on to change the stack, such as its rotation or the
  // surface-mount mark.
  return stack;
}

// Builds one footprint with a piece of each kind and a pad for each way a stack is written, then
// compares the complete decal.
TEST(PadsExportParts, DecalOfEveryPieceKindAndStackMode) {
  TBrevanDatabase db;
  TFotrelDatabase& library = db.GetFootprintLibrary();
  TFootprint& f = *library.FindFootprintByID(library.NewFootprint());
  // The file name of the decal has the space taken out: R0805.
  f.SetName("R 0805");
  auto& planar = f.GetPlanarSystem();
  const TPCBLine line = MakeLine(0, {0, 0}, {1000000, 0});
  planar.AddLine(&line, 0);
  const TPCBArc arc = MakeArc(0, 0, 900000, {1000000, 0}, {0, 1000000});
  planar.AddArc(&arc, 0);
  // In a decal an arc over the full 360 degrees becomes a CIRCLE with the two ends of its
  // diameter, unlike the full arc in *LINES*, which stays an open piece.
  const TPCBArc whole = MakeArc(0, 0, 3600000, {1000000, 0}, {1000000, 0});
  planar.AddArc(&whole, 0);
  const TPCBCircle circle = MakeCircle(0, {0, 0}, 500000);
  planar.AddCircle(&circle, 0);
  const TPCBRectangle rectangle = MakeRectangle(0);
  planar.AddRectangle(&rectangle, 0);
  const TPCBPolygon polygon = MakePolygon(0, {{0, 0}, {1000000, 0}, {0, 1000000}});
  planar.AddPolygon(&polygon, 0);
  const TPCBPolygon empty = MakePolygon(0, {});
  planar.AddPolygon(&empty, 0);
  // 1: round 60 mil with a 30 mil hole, Top-Middle-Bottom; 2: oval 60 x 100 mil;
  // 3: surface-mount rectangle 100 x 60 mil; 4: Full Stack oval 60 x 50 mil turned
  // 270 degrees, shared by pad 5; 6: a stack of no mode, which writes nothing.
  AddPad(f, 1, {0, 0}, 2, kPanRound, 600000, 600000);
  // Taller than wide, so the finger form is used: the short side 2286000 as size, the long side
  // 3810000 as length and 90 as orientation.
  AddPad(f, 2, {1000000, 0}, 1, kPanRound, 600000, 1000000);
  TPadModule& smd = AddPad(f, 3, {2000000, 0}, 1, kPanRectangle, 1000000, 600000);
  // A surface-mount pad has copper on one side only: levels -1 and 0 get size 0, and the drill is
  // 0 although the stack has a hole size of 300000.
  smd.SetSMD(1);
  TPadModule& full = AddPad(f, 4, {3000000, 0}, 3, kPanRound, 600000, 500000);
  // The long side lies along X and a turn of 270 degrees puts it along Y. A finger looks the same
  // after half a turn, so 270 is written as 90.
  full.SetRotation(2700000);
  TPad& shared = *f.AddNewPad();
  shared.SetNumber(5);
  shared.SetLocation({4000000, 0});
  // Points pad 5 at the stack of pad 4; the decal must then write the same stack lines under both
  // pins.
  shared.SetPadStackId(full.GetId());
  AddPad(f, 6, {5000000, 0}, 1, kPanRound, 600000, 600000).SetStackMode(0);
  // Counted by pad and not by stack: pads 4 and 5 share one and count twice, pad 6 has a stack
  // without a mode and does not count, which makes 5.
  EXPECT_EQ(TExportPcbToAsscii::CountDecalStacks(&f), 5);
  // The footprint is put on a component because the decals written are those the board's
  // components use.
  TPCBComponent& part = *db.GetComponentSystem().AllComponents()->AddNewComponent();
  part.SetFootprintID(f.GetId());

  const std::vector<std::string> lines = Section(db, &TExportPcbToAsscii::WritePadsPartDecals);
  const std::vector<std::string> head = {
      "*PARTDECAL*  ITEMS",
      "",
      "*REMARK* NAME UNITS ORIX ORIY PIECES TERMINALS STACKS TEXT LABELS",
      "*REMARK* PIECETYPE CORNERS WIDTHHGHT LEVEL RESTRICTIONS",
      "*REMARK* PIECETYPE CORNERS WIDTH LEVEL PINNUM",
      "*REMARK* XLOC YLOC BEGINANGLE DELTAANGLE",
      "*REMARK* XLOC YLOC ORI LEVEL HEIGHT WIDTH MIRRORED HJUST VJUST",
      "*REMARK* VISIBLE XLOC YLOC ORI LEVEL HEIGTH WIDTH MIRRORED HJUST VJUST RIGHTREADING",
      "*REMARK* FONTSTYLE FONTFACE",
      "*REMARK* T XLOC YLOC NMXLOC NMYLOC PINNUMBER",
      "*REMARK* PAD PIN STACKLINES",
      "*REMARK* LEVEL SIZE SHAPE IDIA DRILL [PLATED]",
      "*REMARK* LEVEL SIZE SHAPE FINORI FINLENGTH FINOFFSET DRILL [PLATED]",
      "",
  };
  // The head line counts 7 pieces, 6 terminals, 5 stacks, 0 texts and 2 labels. Pad 6 still has
  // its terminal line though no stack. The stack of pad 1 goes out as pin 0, the others under
  // their own numbers, and the hole stands on the -2 line alone.
  const std::vector<std::string> decal = {
      "R0805             I 0 0  7 6 5 0 2",
      "OPEN   2   381000 0",
      "0 0",
      "3810000 0",
      "OPEN   2   381000 0",
      "3810000 0 0 900 -3810000 -3810000 3810000 3810000 ",
      "0 3810000",
      "CIRCLE 2   381000 0",
      "-3810000 0",
      "3810000 0",
      "CIRCLE 2   381000 0",
      "-1905000 0",
      "1905000 0",
      "CLOSED 5   381000 0",
      "3810000 0",
      "3810000 1905000",
      "0 1905000",
      "0 0",
      "3810000 0",
      "CLOSED 4   381000 0",
      "0 0 ",
      "3810000 0 ",
      "0 3810000 ",
      "0 0",
      "CLOSED 1   381000 0",
      "VALUE     0    0   0  1     1905000      190500 N   LEFT     UP",
      "Regular <Romansim Stroke Font>",
      "Part Type",
      "VALUE     0    0   0  1     1905000      190500 N   LEFT   DOWN",
      "Regular <Romansim Stroke Font>",
      "Ref.Des.",
      "T0 0 0 0 1",
      "T3810000 0 3810000 0 2",
      "T7620000 0 7620000 0 3",
      "T11430000 0 11430000 0 4",
      "T15240000 0 15240000 0 5",
      "T19050000 0 19050000 0 6",
      "PAD 0 3",
      "-2 2286000 R   1143000",
      "-1 2286000 R   ",
      "0 2286000 R   ",
      "PAD 2 3",
      "-2 2286000 OF   90 3810000 0 1143000 ",
      "-1 2286000 OF   90 3810000 0 ",
      "0 2286000 OF   90 3810000 0 ",
      "PAD 3 3",
      "-2 2286000 RF  0 3810000 0   0",
      "-1 0 R",
      "0 0 R",
      "PAD 4 3",
      "-2 1905000 OF   90 2286000 0 1143000 ",
      "-1 1905000 OF   90 2286000 0 ",
      "0 1905000 OF   90 2286000 0 ",
      "PAD 5 3",
      "-2 1905000 OF   90 2286000 0 1143000 ",
      "-1 1905000 OF   90 2286000 0 ",
      "0 1905000 OF   90 2286000 0 ",
      "",
  };
  std::vector<std::string> expected = head;
  expected.insert(expected.end(), decal.begin(), decal.end());
  expected.insert(expected.end(), {"", ""});
  EXPECT_EQ(lines.size(), expected.size());
  // Compares line by line up to the shorter list, so a failure names the index of each wrong line
  // instead of printing both lists whole.
  for (std::size_t i = 0; i < std::min(lines.size(), expected.size()); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
}

// R1 and R2 on "R 0805"; U1 on "R0805" (the same name without spaces); L1 on a
// name of 40 characters; X1 on an empty footprint; a free pad; a footprint
// "footprint0" nobody uses, which the free-pad footprint's name avoids.
struct TPartsBoard {
  TBrevanDatabase Db;
  // The components in the order R1, R2, U1, L1, X1; they belong to the database above, and the
  // pointers are for the constructor's later changes.
  TPCBComponent* Parts[5] = {};

  // Adds a footprint to the library and returns it by reference. Without a pad it serves as the
  // empty one, whose component the part sections leave out.
  TFootprint& NewFootprint(const char* name, bool withPad) {
    TFotrelDatabase& library = Db.GetFootprintLibrary();
    TFootprint& f = *library.FindFootprintByID(library.NewFootprint());
    f.SetName(name);
    if (withPad) {
      TPad& pad = *f.AddNewPad();
      pad.SetNumber(1);
      pad.SetDesignator("1");
    }
    return f;
  }

  TPartsBoard() {
    NewFootprint("footprint0", true);
    TFootprint& spaced = NewFootprint("R 0805", true);
    TFootprint& plain = NewFootprint("R0805", true);
    TFootprint& longName = NewFootprint("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd", true);
    TFootprint& empty = NewFootprint("EMPTY", false);
    // R1 and R2 share a footprint, so its name must appear once among the types and decals but in
    // both part lines.
    TFootprint* of[] = {&spaced, &spaced, &plain, &longName, &empty};
    const char* names[] = {"R1", "R2", "U1", "L1", "X1"};
    for (int i = 0; i < 5; ++i) {
      TPCBComponent& part = *Db.GetComponentSystem().AllComponents()->AddNewComponent();
      part.SetFootprintID(of[i]->GetId());
      part.MoveTo({1000000 * (i + 1), 2000000});
      if (i == 1) part.SetSide(0);
      part.GetDesignator().SetText(names[i]);
      // The labels are placed after the component has been moved and put on its side, so neither
      // step decides where they end up. The positions are on the board and not relative to the
      // component, which is why the expected lines subtract its origin.
      part.GetDesignator().SetLocation({10 * (i + 1), 20});
      part.GetDesignator().SetRotation(900000);
      part.GetComment().SetLocation({30, 40 * (i + 1)});
      part.GetComment().SetRotation(0);
      Parts[i] = &part;
    }
    // Only R2 is locked, turned and hidden, besides lying on the bottom, so its line shows all the
    // marks that R1 on the same footprint lacks.
    Parts[1]->SetLocked(1);
    Parts[1]->SetRotation(1234567);
    Parts[1]->SetDesignatorHidden(1);
    // Component 0 holds the pads that belong to no real component. With a free pad in it, it is
    // written as a part too, with a footprint name made up for it.
    TPCBComponent& placeholder = *Db.GetComponentSystem().FindComponentByID(0);
    TElecPad& free = *placeholder.AddNewFreePad();
    free.GetPad()->SetNumber(1);
    free.SetPosition({500000, 500000});
  }
};

// A decal piece names the level of its layer where the file lists one besides the
// copper: the overlays their side's 1 and 2; a mechanical layer (fab, courtyard)
// the level after the fixed ones that the layer block gives it, enabled or not;
// copper and the layers of no code stay on level 0, every layer.
TEST(PadsExportParts, DecalPiecesTakeTheLevelOfTheirLayer) {
  TBrevanDatabase db;
  TFotrelDatabase& library = db.GetFootprintLibrary();
  TFootprint& f = *library.FindFootprintByID(library.NewFootprint());
  f.SetName("FAB");
  // The layer of each line and the level expected for it, in the order the lines are added and
  // come out. In a decal the top overlay is 1, while *LINES* gives the same layer 26.
  const std::pair<std::int32_t, const char*> rows[] = {
      {kTopOverlay, "1"}, {kBottomOverlay, "2"}, {kFirstMechanical, "31"}, {kFirstMechanical + 1, "32"},
      {kKeepoutLayer, "30"}, {kTopLayer, "0"}, {0, "0"}};
  for (const auto& [layer, level] : rows) {
    const TPCBLine line = MakeLine(layer, {0, 0}, {1000000, 0});
    f.GetPlanarSystem().AddLine(&line, 0);
  }
  // The row for the second mechanical layer is meant for a layer that is off, so the test stops if
  // a new board ever has it on. PadsLevel gives 1 for this layer, whereas the decal is expected to
  // name 32.
  ASSERT_EQ(db.GetLayerStack().GetLayer(kFirstMechanical + 1)->GetEnabled(), 0);
  db.GetComponentSystem().AllComponents()->AddNewComponent()->SetFootprintID(f.GetId());
  std::vector<std::string> levels;
  // Each line is an OPEN piece whose last word is the level, so the text after the last space is
  // all that is needed.
  for (const std::string& line : Section(db, &TExportPcbToAsscii::WritePadsPartDecals))
    if (line.starts_with("OPEN ")) levels.push_back(line.substr(line.rfind(' ') + 1));
  std::vector<std::string> expected;
  for (const auto& row : rows) expected.push_back(row.second);
  EXPECT_EQ(levels, expected);
}

// The three sections must call a footprint by the same name, otherwise a part would refer to a
// type or decal that the file does not have. The names are therefore compared in each of them.
TEST(PadsExportParts, PartTypesPartsAndLabelsUseOneNamePerFootprint) {
  TPartsBoard board;
  // "R 0805" loses its space and meets the real "R0805", so the second gets _2. The free pads'
  // name takes number 1, since "footprint0" exists and differs from it only in case. EMPTY has no
  // pad and is missing, and the name of 40 characters is not cut.
  const std::vector<std::string> types = {
      "*PARTTYPE*   ITEMS",
      "",
      "*REMARK* NAME DECALNM TYPE GATES SIGPINS UNUSEDPINNMS FLAGS ECO",
      "*REMARK* G/S SWAPTYPE PINS",
      "*REMARK* PINNUMBER SWAPTYPE.PINTYPE",
      "*REMARK* SIGPIN PINNUMBER SIGNAME",
      "*REMARK* PINNUMBER",
      "",
      "FootPrint1 FootPrint1 Zentri 0 0 0 0 Y",
      "",
      "R0805 R0805 Zentri 0 0 0 0 Y",
      "",
      "R0805_2 R0805_2 Zentri 0 0 0 0 Y",
      "",
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd Zentri 0 0 0 0 Y",
      "",
      "",
      "",
  };
  EXPECT_EQ(Section(board.Db, &TExportPcbToAsscii::WritePadsPartTypes), types);

  // Labels: the designator's ("Ref.Des.") and then the comment's ("Part Type"), each
  // from the part's origin in basic units (3.81 to a board unit), as high as the text
  // and a tenth of that wide, the anchor their top left corner.
  const auto basic = [](std::int64_t units) { return std::to_string(std::llround(static_cast<double>(units) * 3.81)); };
  // Builds one label line. The text height of 360000 gives 1371600 and a tenth of it, the line
  // width, 137160. For R1 the X of the designator is 10 - 1000000 = -999990, which gives -3809962.
  auto label = [&](const char* visible, std::int64_t dx, std::int64_t dy, const char* turn, const char* side) {
    return std::string(visible) + "         " + basic(dx) + "          " + basic(dy) + "   " + turn +
           "  1         " + basic(360000) + "          " + basic(36000) + " " + side + "   LEFT   UP";
  };
  // The number counts from 1, as in the positions the constructor set. The comment label is always
  // VALUE here, for only the designator can be hidden in these cases.
  auto labels = [&](const char* designator, int i, const char* side) {
    const std::int64_t x = 1000000 * i, y = 2000000;
    return std::vector<std::string>{label(designator, 10 * i - x, 20 - y, "90", side),
                                    "Regular <Romansim Stroke Font>",
                                    "Ref.Des.",
                                    label("VALUE", 30 - x, 40 * i - y, "0", side),
                                    "Regular <Romansim Stroke Font>",
                                    "Part Type"};
  };
  std::vector<std::string> parts = {
      "*PART*       ITEMS",
      "",
      "*REMARK* REFNM PTYPENM X Y ORI GLUE MIRROR ALT CLSTID CLSTATTR BROTHERID LABELS",
      "*REMARK* .REUSE. INSTANCE RPART",
      "*REMARK* VISIBLE XLOC YLOC ORI LEVEL HEIGTH WIDTH MIRRORED HJUST VJUST RIGHTREADING",
      "*REMARK* FONTSTYLE FONTFACE",
      "",
  };
  // Component 0 sits at the origin, so its label positions are used as they are; they are read
  // from the board because the test does not set them.
  const TPCBText& freeText = board.Db.GetComponentSystem().FindComponentByID(0)->GetDesignator();
  const TPCBText& freeComment = board.Db.GetComponentSystem().FindComponentByID(0)->GetComment();
  parts.push_back("Component0             FootPrint1 0 0 0 U N 0 -1 0 -1 2 ");
  for (const std::string& l :
       {label("VALUE", freeText.GetLocationX(), freeText.GetLocationY(), "0", "N"),
        std::string("Regular <Romansim Stroke Font>"), std::string("Ref.Des."),
        label("VALUE", freeComment.GetLocationX(), freeComment.GetLocationY(), "0", "N"),
        std::string("Regular <Romansim Stroke Font>"), std::string("Part Type")})
    parts.push_back(l);
  // R2 shows the marks: rotation 1234567 as 123.4567 degrees, G for locked where others have U, M
  // for the bottom side where others have N, and NONE for the hidden designator. X1 has no row
  // because its footprint has no pads.
  const std::pair<std::string, std::vector<std::string>> rows[] = {
      {"R1             R0805 3810000 7620000 0 U N 0 -1 0 -1 2 ", labels("VALUE", 1, "N")},
      {"R2             R0805 7620000 7620000 123.4567 G M 0 -1 0 -1 2 ", labels("NONE", 2, "M")},
      {"U1             R0805_2 11430000 7620000 0 U N 0 -1 0 -1 2 ", labels("VALUE", 3, "N")},
      {"L1             ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd 15240000 7620000 0 U N 0 -1 0 -1 2 ",
       labels("VALUE", 4, "N")},
  };
  for (const auto& [line, texts] : rows) {
    parts.push_back(line);
    parts.insert(parts.end(), texts.begin(), texts.end());
  }
  parts.push_back("");
  EXPECT_EQ(Section(board.Db, &TExportPcbToAsscii::WritePadsParts), parts);

  // The free-pad decal has the free pad where the board has it.
  const std::vector<std::string> decals = Section(board.Db, &TExportPcbToAsscii::WritePadsPartDecals);
  ASSERT_GE(decals.size(), 23u);
  // The 14 lines before it are the title and remarks. The counts say no piece, 1 terminal, 1
  // stack, no text and 2 labels, so the terminal is found after the two labels of three lines
  // each, at index 21.
  EXPECT_EQ(decals[14], "FootPrint1             I 0 0  0 1 1 0 2");
  // 500000 on the board is 1905000 here. The part is placed at 0 0, so the decal has to carry the
  // position of the pad itself.
  EXPECT_EQ(decals[21], "T1905000 1905000 1905000 1905000 1");
  std::vector<std::string> names;
  // The spaces with I 0 0 mark the head line of a decal; its name is the part before the first
  // space.
  for (const std::string& l : decals)
    if (l.find("             I 0 0  ") != std::string::npos) names.push_back(l.substr(0, l.find(' ')));
  EXPECT_EQ(names, (std::vector<std::string>{"FootPrint1", "R0805", "R0805_2", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"}));
}

TEST(PadsExportParts, ABoardWithoutComponentsWritesTheFramesOnly) {
  TBrevanDatabase db;
  // A new board already holds component 0, so the list has to be emptied to have none.
  db.GetComponentSystem().AllComponents()->Clear();
  // This section writes nothing at all without components, not even its title. The other two keep
  // title, remarks and closing blanks, 8 and 16 lines.
  EXPECT_EQ(Section(db, &TExportPcbToAsscii::WritePadsPartTypes), std::vector<std::string>{});
  EXPECT_EQ(Section(db, &TExportPcbToAsscii::WritePadsParts).size(), 8u);
  EXPECT_EQ(Section(db, &TExportPcbToAsscii::WritePadsPartDecals).size(), 16u);
}

// A folder for one test, removed with its contents when the test ends, also when an assertion
// returns early. The process number in the name keeps test programs running at the same time
// apart.
class TFolder {
 public:
  TFolder() : Path(std::filesystem::temp_directory_path() / ("pads-export-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(Path);
  }
  ~TFolder() { std::filesystem::remove_all(Path); }
  // Only joins the names, so a path through a folder that does not exist can be asked for and is
  // not created.
  std::string File(const std::string& name) const { return (Path / name).string(); }
  std::filesystem::path Path;
};

// Reads in binary mode so that CR LF arrives unchanged. A file that cannot be opened gives an
// empty text and not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PadsExportFile, TheExportChangesNothingOnTheBoardAndWritesLongLinesWhole) {
  // Two boards built by the same steps. One is exported and then compared with the other, so a
  // change the export leaves behind shows up as a difference.
  TPartsBoard exported;
  TPartsBoard untouched;
  // A name far longer than usual, to show that the line holding it is neither cut nor broken.
  const std::string longName(2000, 'N');
  for (TPartsBoard* b : {&exported, &untouched}) {
    TSingleNet& net = *b->Db.GetNetSystem().AllNets()->AddNewNet();
    net.SetName(longName);
    const TPCBLine line = MakeLine(1, {0, 0}, {1000000, 0});
    net.AddLine(&line, 0);
  }
  TFolder folder;
  TExportPcbToAsscii writer(&exported.Db);
  std::string message;
  ASSERT_TRUE(writer.WritePadsFile(folder.File("board.asc"), message)) << message;
  const testing::TBoardDifferences differences = testing::CompareBoards(exported.Db, untouched.Db);
  EXPECT_TRUE(differences.Empty()) << differences.Text();
  // The decal lists the free pad at its board position. This confirms that the position was worked
  // out for the file only and that the pad of the footprint is still at its origin.
  EXPECT_EQ(exported.Db.GetComponentSystem().FindComponentByID(0)->GetFootprint()->GetPad(0)->GetLocation(),
            (TPoint{0, 0}));

  const std::string text = ReadFile(folder.File("board.asc"));
  // The line ends on both sides make sure that the name of 2000 characters is complete and stands
  // on one line.
  EXPECT_NE(text.find("\r\nDRW2      COPPER   0  0  1   0 " + longName + "\r\n"), std::string::npos);
  // The job name is the file name without its folder.
  EXPECT_NE(text.find("\r\nJOBNAME      board.asc\r\n"), std::string::npos);
  // The closing line is 30 characters and CR LF adds 2, so it must start 32 before the end, with
  // nothing after it.
  EXPECT_EQ(text.rfind("*END*     OF ASCII OUTPUT FILE\r\n"), text.size() - 32);
  // One entry in the folder means that no temporary file is left beside the finished one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path), {}), 1);
}

TEST(PadsExportFile, AFailedWriteLeavesTheOldFileAndSaysWhy) {
  TBrevanDatabase db;
  TFolder folder;
  TExportPcbToAsscii writer(&db);
  std::string message;
  EXPECT_FALSE(writer.WritePadsFile(folder.File("missing/board.asc"), message));
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the message and leaves the system's reason after it open.
  EXPECT_EQ(message.rfind("Cannot write " + folder.File("missing/board.asc") + ": ", 0), 0u) << message;
  // A missing folder is reported and must not be created on the way.
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));

  std::ofstream(folder.File("old.asc")) << "old";
  // Without write permission on the folder no entry can be added or replaced in it, though the old
  // file itself could still be opened for writing. An export that wrote straight into that file
  // would succeed here and destroy its text.
  std::filesystem::permissions(folder.Path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool refused = !writer.WritePadsFile(folder.File("old.asc"), message);
  // Given back before the checks, because the folder could not be emptied otherwise when it is
  // removed at the end of the test.
  std::filesystem::permissions(folder.Path, std::filesystem::perms::owner_all);
  // Root is not bound by folder permissions, so the export may succeed there and the result is
  // checked for other users only.
  if (::geteuid() != 0) {
    EXPECT_TRUE(refused);
    EXPECT_EQ(ReadFile(folder.File("old.asc")), "old");
  }
}

}  // namespace
}  // namespace board
