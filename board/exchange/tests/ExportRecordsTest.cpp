// The class, net, component, connection, polygon and rule records of the
// Protel/Altium writer against lines written by hand from the record layouts; the
// three Save As entries; a refused or failed export; an export leaves the board
// as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/SMTRules.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "platform/tests/FileSizeLimit.h"

namespace board {
namespace {

// The lines of a section's output, each checked to end in CR LF.
std::vector<std::string> Lines(const std::string& text) {
  // A lone line feed does not split; it stays inside its line and makes the comparison with the
  // expected text fail. Empty output gives an empty list.
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 2;
  }
  // Text left over after the last CR LF makes start fall short of the size. EXPECT lets the lines
  // found so far still be returned for comparison.
  EXPECT_EQ(start, text.size());
  return lines;
}

// Runs one section of the writer, chosen by member pointer, into a new output with no file opened,
// so its text can be read back from memory. Sections can thus be tested one at a time and
// repeatedly on the same writer.
template <class Section>
std::vector<std::string> Write(TExportPcbToAsscii& writer, Section section) {
  TAsciiOutput out;
  (writer.*section)(out);
  return Lines(out.GetText());
}

// Tests that compare the complete rule output call this first, because a new database already
// brings default rules. Kind numbers start at 1 and include kKindCount.
void ClearRules(TBrevanDatabase& db) {
  for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind)
    db.GetDesignRuleSet().ClearRuleList(kind);
}

void AddLine(TPCBBoardOutLine& contour, TPoint a, TPoint b) {
  TBasicLine line;
  line.SetStartPoint(a);
  line.SetEndPoint(b);
  contour.AddLine(&line);
}

// Two resistors R1 (top) and R2 (bottom, turned 90 degrees); nets A and B; a
// track of net A with three flying lines of which one is shown and not joined
// through a plane; the classes "Caps" (R2), "Empty" and the net class "Power" (B).
struct TNetBoard {
  // The constructor fills the board with fixed values, so two instances are equal. The test that
  // an export changes nothing relies on this: it exports one and compares it with the other.
  TBrevanDatabase Db;
  TNetBoard() {
    TFotrelDatabase& library = Db.GetFootprintLibrary();
    TFootprint* footprint = library.FindFootprintByID(library.NewFootprint());
    footprint->SetName("R0603");
    for (const char* name : {"1", "2"}) footprint->AddNewPad()->SetDesignator(name);
    TPCBComponentClass& all = *Db.GetComponentSystem().AllComponents();
    TPCBComponent* parts[2];
    for (int i = 0; i < 2; ++i) {
      // The parts get the board IDs 1 and 2 in this order, 0 being the free-pad component. The
      // file numbers them one lower, so R1 is ID=0 and R2 is ID=1.
      parts[i] = all.AddNewComponent();
      parts[i]->SetFootprintID(footprint->GetId());
      // One unit in the file is 10,000 board units: 1000000 is written as 100 and 25000 as 2.5.
      parts[i]->MoveTo({i * 1000000, 25000});
      parts[i]->GetDesignator().SetText("R" + std::to_string(i + 1));
    }
    parts[1]->SetSide(0);
    // Angles are held in ten-thousandths of a degree, so 900000 is 90 degrees. On the bottom side
    // the file holds 360 minus the angle, hence ROTATION=270 in the expected record.
    parts[1]->SetRotation(900000);
    parts[1]->SetLocked(1);
    // The file's auto-position numbers are one higher than the board's: 2 and 0 become 3 and 1 for
    // R1, 5 and 7 become 6 and 8 for R2.
    parts[0]->SetDesignatorAutoPosition(2);
    parts[0]->SetCommentAutoPosition(0);
    parts[1]->SetDesignatorAutoPosition(5);
    parts[1]->SetCommentAutoPosition(7);
    parts[0]->SetCommentHidden(1);
    // Both switches apply to R1 and R2 alike, so the different COMMENTON values in the expected
    // records come from the hidden flag of R1 alone.
    Db.GetSystemColor().SetDesignatorShow(1);
    Db.GetSystemColor().SetCommentShow(1);

    TNetClass& nets = *Db.GetNetSystem().AllNets();
    TSingleNet& a = *nets.AddNewNet();
    a.SetName("A");
    a.SetLocked(1);
    a.SetColor(255);
    TSingleNet& b = *nets.AddNewNet();
    b.SetName("B");
    b.SetVisible(0);
    TTrack& track = *a.AddNewTrack();
    for (int i = 0; i < 3; ++i) {
      // The three flying lines have the same ends and net; they differ just in the flags set after
      // the loop. The one record expected is therefore due to those flags and not to geometry.
      TDataSigFly fly;
      fly.SetStartPoint({10000, 20000});
      fly.SetEndPoint({1000000, -5000});
      fly.SetNetID(a.GetNetID());
      track.AddFly(&fly);
    }
    // Fly 1 is hidden and fly 2 is joined through a plane. Each flag alone must keep a line out of
    // the connection records, which leaves fly 0.
    track.GetFly(1)->SetVisible(0);
    track.GetFly(2)->SetPlaneConnected(1);

    // Classes come out with component classes (KIND=1) ahead of net classes (KIND=0), which is
    // also the order they are added in here.
    TPCBComponentClass& caps = *Db.GetComponentSystem().AddClass();
    caps.SetName("Caps");
    caps.AddMember(parts[1]);
    Db.GetComponentSystem().AddClass()->SetName("Empty");
    TNetClass& power = *Db.GetNetSystem().AddNewClass();
    power.SetName("Power");
    power.AddNetRef(&b);
  }
};

TEST(ProtelExportRecords, ClassNetComponentAndConnectionRecords) {
  TNetBoard board;
  TExportPcbToAsscii writer(&board.Db);
  // INDEXFORSAVE runs on from the component classes into the net classes. The empty class still
  // gets a record, just without a member key, and the net class alone carries SELECTION and
  // LOCKED.
  EXPECT_EQ(Write(writer, &TExportPcbToAsscii::WriteClassRecords),
            (std::vector<std::string>{
                "|RECORD=Class|INDEXFORSAVE=0|NAME=Caps|KIND=1|M0=R2",
                "|RECORD=Class|INDEXFORSAVE=1|NAME=Empty|KIND=1",
                "|RECORD=Class|INDEXFORSAVE=2|SELECTION=FALSE|LOCKED=FALSE|NAME=Power|KIND=0|M0=B",
            }));
  // Nets 1 and 2 are written as 0 and 1. Net B was given no color, so its record must show the
  // default.
  EXPECT_EQ(Write(writer, &TExportPcbToAsscii::WriteNetRecords),
            (std::vector<std::string>{
                "|RECORD=Net|ID=0|INDEXFORSAVE=0|SELECTION=FALSE|LOCKED=TRUE|NAME=A|VISIBLE=TRUE|COLOR=255",
                "|RECORD=Net|ID=1|INDEXFORSAVE=1|SELECTION=FALSE|LOCKED=FALSE|NAME=B|VISIBLE=FALSE|COLOR=" +
                    std::to_string(kDefaultNetColor),
            }));
  EXPECT_EQ(Write(writer, &TExportPcbToAsscii::WriteComponentRecords),
            (std::vector<std::string>{
                "|RECORD=Component|ID=0|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|X=0|Y=2.5"
                "|PATTERN=R0603|NAMEON=TRUE|COMMENTON=FALSE|ROTATION=0|NAMEAUTOPOSITION=3|COMMENTAUTOPOSITION=1",
                "|RECORD=Component|ID=1|INDEXFORSAVE=1|SELECTION=FALSE|LAYER=BOTTOM|LOCKED=TRUE|X=100|Y=2.5"
                "|PATTERN=R0603|NAMEON=TRUE|COMMENTON=TRUE|ROTATION=270|NAMEAUTOPOSITION=6|COMMENTAUTOPOSITION=8",
            }));
  // NET=0 is net A under its file number. The ends come from 10000, 20000, 1000000 and -5000
  // divided by 10,000, so fractions and signs must survive.
  EXPECT_EQ(Write(writer, &TExportPcbToAsscii::WriteConnectionRecords),
            (std::vector<std::string>{
                "|RECORD=Connection|NET=0|INDEXFORSAVE=0|SELECTION=FALSE|LOCKED=FALSE|X1=1|Y1=2|X2=100|Y2=-0.5",
            }));

  // A bottom component of rotation 0 is written at 360 degrees.
  board.Db.GetComponentSystem().AllComponents()->FindComponentByID(2)->SetRotation(0);
  // Entry 1 is R2. The bottom-side formula gives 360 - 0 = 360, and the result is not brought back
  // to 0.
  EXPECT_NE(Write(writer, &TExportPcbToAsscii::WriteComponentRecords)[1].find("|ROTATION=360|"), std::string::npos);
}

TEST(ProtelExportRecords, ABoardWithOnlyTheNoNetAndTheFreePadComponentWritesNoSuchRecords) {
  TBrevanDatabase db;
  TExportPcbToAsscii writer(&db);
  // The built-in lists of all nets and all components are classes on the board, yet no class
  // record is written for them.
  EXPECT_TRUE(Write(writer, &TExportPcbToAsscii::WriteClassRecords).empty());
  EXPECT_TRUE(Write(writer, &TExportPcbToAsscii::WriteNetRecords).empty());
  EXPECT_TRUE(Write(writer, &TExportPcbToAsscii::WriteComponentRecords).empty());
  EXPECT_TRUE(Write(writer, &TExportPcbToAsscii::WriteConnectionRecords).empty());
  EXPECT_TRUE(Write(writer, &TExportPcbToAsscii::WritePolygons).empty());
}

TEST(ProtelExportRecords, PolygonsOfPoursSplitPlanesAndPlaneLayersShareOneCounter) {
  TBrevanDatabase db;
  // Unit 0 gives the plane layer's polygon its mm suffixes, as in CX0=0mm. The room test below
  // leaves the unit alone and gets mil. The vertex numbers carry no suffix and are the same in
  // both.
  db.GetBoardOption().SetUnit(0);
  // The sheet runs from -50000000 to -50000000 + 100000000 = 50000000 in x and from -40000000 to
  // 40000000 in y. In file units that is -5000 to 5000 and -4000 to 4000, the corners expected for
  // the plane layer.
  db.GetBoardOption().SetSheetX(-50000000);
  db.GetBoardOption().SetSheetY(-40000000);
  db.GetBoardOption().SetSheetWidth(100000000);
  db.GetBoardOption().SetSheetHeight(80000000);
  TNetClass& nets = *db.GetNetSystem().AllNets();
  // The nets get the IDs 1, 2 and 3, so the file refers to them as NET=0, 1 and 2.
  for (const char* name : {"GND", "VCC", "SIG"}) nets.AddNewNet()->SetName(name);

  TSmartCopper first;
  first.SetLayer(1);
  first.SetNetId(3);
  first.SetTrackWidth(100000);
  first.SetGridSize(150000);
  first.SetHatchMode(1);
  // Shows up twice in the record, as POUROVER=TRUE and as POUROVERSTYLE=1. The island flag set
  // next becomes REMOVEISLANDSBYAREA, while REMOVEDEAD stays FALSE.
  first.SetPourOverSameNet(1);
  first.SetRemoveIslands(1);
  // Four lines that close on themselves give five vertices: the start of each line and then the
  // end of the last, which repeats the first corner.
  AddLine(*first.GetOutLine(), {0, 0}, {1000000, 0});
  AddLine(*first.GetOutLine(), {1000000, 0}, {1000000, 500000});
  AddLine(*first.GetOutLine(), {1000000, 500000}, {0, 500000});
  AddLine(*first.GetOutLine(), {0, 500000}, {0, 0});
  db.GetSmartCopperSystem().AddSmartCopper(&first);
  // Without a net the NET key is left out altogether, and without an outline there are no KIND and
  // vertex keys.
  TSmartCopper second;  // no net, no outline
  second.SetLayer(48);
  second.SetTrackWidth(50000);
  second.SetGridSize(50000);
  db.GetSmartCopperSystem().AddSmartCopper(&second);

  db.GetLayerStack().GetLayer(2)->SetEnabled(1);
  // Type 4 is a plane whose areas are drawn as regions, and type 3, used below, a plane filled for
  // the net it names. Layer 2 appears in the file as PLANE1 and layer 3 as PLANE2.
  db.GetLayerStack().GetLayer(2)->SetLayerType(4);
  TPCBSplitMixPlane region;
  region.SetLayer(2);
  region.SetNetId(2);
  region.SetLineWidth(10000);
  // Tiny and uneven coordinates check that four decimals are kept: 5 is written as 0.0005, 7 as
  // 0.0007 and 12345 as 1.2345.
  AddLine(region, {5, 7}, {12345, 7});
  AddLine(region, {12345, 7}, {5, 7});
  db.GetSplitMixPlaneSystem().AddPlane(&region);

  TLayer& plane = *db.GetLayerStack().GetLayer(3);
  plane.SetEnabled(1);
  plane.SetLayerType(3);
  plane.AddNetName("gnd");  // found without regard to letter case
  TLayer& orphan = *db.GetLayerStack().GetLayer(4);
  orphan.SetEnabled(1);
  orphan.SetLayerType(3);
  // No net has this name, so the layer gets no polygon and the list ends at ID=3.
  orphan.AddNetName("MISSING");

  TExportPcbToAsscii writer(&db);
  const std::string tail = "|SHELVED=FALSE|RESTORELAYER=UNKNOWN|RESTORENET=";
  const std::string sheet =
      "|KIND0=0|VX0=-5000|VY0=-4000|CX0=0mm|CY0=0mm|SA0=0.000|EA0=0.000|R0=0mm"
      "|KIND1=0|VX1=5000|VY1=-4000|CX1=0mm|CY1=0mm|SA1=0.000|EA1=0.000|R1=0mm"
      "|KIND2=0|VX2=5000|VY2=4000|CX2=0mm|CY2=0mm|SA2=0.000|EA2=0.000|R2=0mm"
      "|KIND3=0|VX3=-5000|VY3=4000|CX3=0mm|CY3=0mm|SA3=0.000|EA3=0.000|R3=0mm"
      "|KIND4=0|VX4=-5000|VY4=-4000|CX4=0mm|CY4=0mm|SA4=0.000|EA4=0.000|R4=0mm";
  // IDs count on from the pours (0 and 1) to the region (2) and the plane layer (3). Letter case
  // is part of what is compared: POUROVER is False in the second and third records but FALSE in
  // the fourth, whose SELECTION is lower-case false.
  EXPECT_EQ(Write(writer, &TExportPcbToAsscii::WritePolygons),
            (std::vector<std::string>{
                "|RECORD=Polygon|ID=0|NET=2|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE"
                "|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|PRIMITIVELOCK=TRUE|POLYGONTYPE=Polygon|POUROVER=TRUE"
                "|REMOVEDEAD=FALSE|GRIDSIZE=15|TRACKWIDTH=10|HATCHSTYLE=45Degree|USEOCTAGONS=FALSE"
                "|KIND0=0|VX0=0|VY0=0|KIND1=0|VX1=100|VY1=0|KIND2=0|VX2=100|VY2=50|KIND3=0|VX3=0|VY3=50"
                "|KIND4=0|VX4=0|VY4=0" +
                    tail + "|REMOVEISLANDSBYAREA=TRUE|POUROVERSTYLE=1",
                "|RECORD=Polygon|ID=1|INDEXFORSAVE=1|SELECTION=FALSE|LAYER=BOTTOM|LOCKED=FALSE"
                "|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|PRIMITIVELOCK=TRUE|POLYGONTYPE=Polygon|POUROVER=False"
                "|REMOVEDEAD=FALSE|GRIDSIZE=5|TRACKWIDTH=5|HATCHSTYLE=90Degree|USEOCTAGONS=FALSE" +
                    tail + "|REMOVEISLANDSBYAREA=FALSE|POUROVERSTYLE=0",
                "|RECORD=Polygon|ID=2|NET=1|INDEXFORSAVE=2|SELECTION=FALSE|LAYER=PLANE1|LOCKED=FALSE"
                "|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|PRIMITIVELOCK=TRUE|POLYGONTYPE=Split Plane|POUROVER=False"
                "|REMOVEDEAD=FALSE|GRIDSIZE=0.002|TRACKWIDTH=1|HATCHSTYLE=Solid|USEOCTAGONS=FALSE"
                "|KIND0=0|VX0=0.0005|VY0=0.0007|KIND1=0|VX1=1.2345|VY1=0.0007|KIND2=0|VX2=0.0005|VY2=0.0007" +
                    tail + "|REMOVEISLANDSBYAREA=FALSE|POUROVERSTYLE=2",
                "|RECORD=Polygon|ID=3|NET=0|INDEXFORSAVE=3|SELECTION=false|LAYER=PLANE2|LOCKED=FALSE"
                "|POLYGONOUTLINE=FALSE|USERROUTED=FALSE|PRIMITIVELOCK=TRUE|POLYGONTYPE=Split Plane|POUROVER=FALSE"
                "|REMOVEDEAD=FALSE|GRIDSIZE=20mm|TRACKWIDTH=0.01mm|HATCHSTYLE=Solid|USEOCTAGONS=FALSE"
                "|MINPRIMLENGTH=3mm" +
                    sheet + tail +
                    "|REMOVEISLANDSBYAREA=TRUE|REMOVENECKS=TRUE|AREATHRESHOLD=250000000000.000000"
                    "|ARCRESOLUTION=0.5mm|NECKWIDTHTHRESHOLD=5mm|POUROVERSTYLE=2",
            }));
}

TEST(ProtelExportRecords, AContourNotNumberedOneToNIsWalkedInListOrder) {
  TBrevanDatabase db;
  TSmartCopper pour;
  pour.SetLayer(1);
  AddLine(*pour.GetOutLine(), {0, 0}, {10000, 0});
  AddLine(*pour.GetOutLine(), {10000, 0}, {0, 20000});
  AddLine(*pour.GetOutLine(), {0, 20000}, {0, 0});
  // The changed number breaks the run 1 to N, so numbers can no longer give the order and the list
  // does. The walk then yields (0,0), (1,0), (0,2) and back to (0,0) in file units.
  pour.GetOutLine()->GetLine(0)->SetNumber(7);  // numbers 7, 2, 3
  db.GetSmartCopperSystem().AddSmartCopper(&pour);
  TExportPcbToAsscii writer(&db);
  const std::vector<std::string> lines = Write(writer, &TExportPcbToAsscii::WritePolygons);
  // An ASSERT, because the next check indexes into the list and must not run on an empty one.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("|KIND0=0|VX0=0|VY0=0|KIND1=0|VX1=1|VY1=0|KIND2=0|VX2=0|VY2=2|KIND3=0|VX3=0|VY3=0|"),
            std::string::npos)
      << lines[0];
}

TEST(ProtelExportRecords, APourOfAnyLengthIsWrittenWholeAndKeepsItsPlaceAsID) {
  TBrevanDatabase db;
  for (int p = 0; p < 2; ++p) {
    TSmartCopper pour;
    pour.SetLayer(1);
    const int n = p == 0 ? 3000 : 4;  // the first line runs far past 40,000 characters
    // Each line starts where the one before ended, at y = 1, and the contour is never closed. The
    // last end is 3000 * 12345 = 37035000, written as 3703.5.
    for (int k = 0; k < n; ++k) AddLine(*pour.GetOutLine(), {k * 12345, 1}, {(k + 1) * 12345, 1});
    db.GetSmartCopperSystem().AddSmartCopper(&pour);
  }
  TExportPcbToAsscii writer(&db);
  const std::vector<std::string> lines = Write(writer, &TExportPcbToAsscii::WritePolygons);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_GT(lines[0].size(), 40000u);
  EXPECT_TRUE(lines[0].starts_with("|RECORD=Polygon|ID=0|INDEXFORSAVE=0|"));
  // 3000 lines give the vertices 0 to 3000, the last being the end of the final line. Finding it
  // followed by the complete tail proves that nothing was cut off.
  EXPECT_TRUE(lines[0].ends_with("|KIND3000=0|VX3000=3703.5|VY3000=0.0001|SHELVED=FALSE|RESTORELAYER=UNKNOWN"
                                 "|RESTORENET=|REMOVEISLANDSBYAREA=FALSE|POUROVERSTYLE=0"));
  // The short pour after the long one must still be number 1, its place in the pour list.
  EXPECT_TRUE(lines[1].starts_with("|RECORD=Polygon|ID=1|INDEXFORSAVE=1|"));
}

// ---- rules ----

TEST(ProtelExportRules, ClearanceRulesAreWrittenWithTheirPrioritiesTurnedAround) {
  TBrevanDatabase db;
  ClearRules(db);
  TPCBDesignRuleSet& rules = db.GetDesignRuleSet();
  TNetClass& nets = *db.GetNetSystem().AllNets();
  nets.AddNewNet()->SetName("CLK");
  TNetClass& power = *db.GetNetSystem().AddNewClass();
  power.SetName("Power");
  // Added one after the other, the rules keep this order in the file. The priority is the count
  // minus the position, so three rules get 3, 2 and 1.
  for (int i = 0; i < 3; ++i) rules.AddNewClearance();
  ASSERT_EQ(rules.GetClearanceCount(), 3);
  TClearance& all = *rules.GetClearance(0);
  all.SetName("Clearance");
  all.SetComment("everywhere");
  all.SetGap(100000);
  TClearance& net = *rules.GetClearance(1);
  net.SetName("Clock");
  // Needs all four decimals, 12.3456 in the file; the third rule's gap of 0 checks that zero is
  // written as a plain 0.
  net.SetGap(123456);
  // The scope kind decides which identifier counts: the net ID here, the class ID for the second
  // scope. The file shows names instead, InNet('CLK') and InNetClass('Power'), so both must be
  // found on the board.
  net.GetFirstScope()->SetKind(kScopeNet);
  net.GetFirstScope()->SetNetId(1);
  net.GetSecondScope()->SetKind(kScopeNetClass);
  net.GetSecondScope()->SetNetClassId(power.GetID());
  net.SetEnabled(0);
  rules.GetClearance(2)->SetName("Third");
  rules.GetClearance(2)->SetGap(0);

  TExportPcbToAsscii writer(&db);
  // Each rule gives two lines with the same INDEXFORSAVE. The DXPRule line has no leading bar, the
  // Rule line has one. For clearances the gap, comment, priority and enabled state appear just in
  // the DXPRule line.
  EXPECT_EQ(Write(writer, &TExportPcbToAsscii::WriteRules),
            (std::vector<std::string>{
                "RECORD=DXPRule|INDEXFORSAVE=0|RULEKIND=Clearance|Scope1Expression=All|Scope2Expression=All"
                "|NAME=Clearance|ENABLED=TRUE|PRIORITY=3|COMMENT=everywhere|GAP=10",
                "|RECORD=Rule|INDEXFORSAVE=0|RULEKIND=Clearance|SCOPE1COUNT=1|SCOPE1_0_KIND=Board"
                "|SCOPE1_0_VALUE=Board|SCOPE2COUNT=1|SCOPE2_0_KIND=Board|SCOPE2_0_VALUE=Board|NAME=Clearance",
                "RECORD=DXPRule|INDEXFORSAVE=1|RULEKIND=Clearance|Scope1Expression=InNet('CLK')"
                "|Scope2Expression=InNetClass('Power')|NAME=Clock|ENABLED=FALSE|PRIORITY=2|COMMENT=|GAP=12.3456",
                "|RECORD=Rule|INDEXFORSAVE=1|RULEKIND=Clearance|SCOPE1COUNT=1|SCOPE1_0_KIND=Net|SCOPE1_0_VALUE=CLK"
                "|SCOPE2COUNT=1|SCOPE2_0_KIND=NetClass|SCOPE2_0_VALUE=Power|NAME=Clock",
                "RECORD=DXPRule|INDEXFORSAVE=2|RULEKIND=Clearance|Scope1Expression=All|Scope2Expression=All"
                "|NAME=Third|ENABLED=TRUE|PRIORITY=1|COMMENT=|GAP=0",
                "|RECORD=Rule|INDEXFORSAVE=2|RULEKIND=Clearance|SCOPE1COUNT=1|SCOPE1_0_KIND=Board"
                "|SCOPE1_0_VALUE=Board|SCOPE2COUNT=1|SCOPE2_0_KIND=Board|SCOPE2_0_VALUE=Board|NAME=Third",
            }));
}

TEST(ProtelExportRules, OneWidthAndOneClearanceGiveFourLinesOrTwoWithoutTheDXPForm) {
  TBrevanDatabase db;
  ClearRules(db);
  TPCBDesignRuleSet& rules = db.GetDesignRuleSet();
  // The clearance is added first but written second: the order of the rule kinds decides, not the
  // order of adding. Hence the width rule has index 0 and the gap index 1.
  rules.AddNewClearance();
  rules.GetClearance(0)->SetName("Gap");
  rules.GetClearance(0)->SetGap(80000);
  rules.AddNewRouteWidth();
  TRouteWidth& width = *rules.GetRouteWidth(0);
  width.SetName("Width");
  // Width records have no COMMENT key in either form, so this text must not turn up in the
  // expected lines.
  width.SetComment("not written");
  width.GetWidthRange()->SetMinimum(50000);
  width.GetWidthRange()->SetMaximum(500000);
  width.GetWidthRange()->SetPreferred(100000);

  // The key order differs by kind: a width rule has NAME ahead of the scopes, a clearance after
  // them. The limits follow as maximum, minimum, preferred.
  const std::string dxpWidth =
      "RECORD=DXPRule|INDEXFORSAVE=0|RULEKIND=Width|NAME=Width|Scope1Expression=All|Scope2Expression=All"
      "|ENABLED=TRUE|PRIORITY=1|MAXLIMIT=50|MINLIMIT=5|PREFEREDWIDTH=10";
  const std::string ruleWidth =
      "|RECORD=Rule|INDEXFORSAVE=0|RULEKIND=Width|SCOPE1COUNT=1|SCOPE1_0_KIND=Board|SCOPE1_0_VALUE=Board"
      "|SCOPE2COUNT=1|SCOPE2_0_KIND=Board|SCOPE2_0_VALUE=Board|NAME=Width|MAXLIMIT=50|MINLIMIT=5|PREFEREDWIDTH=10";
  const std::string dxpGap =
      "RECORD=DXPRule|INDEXFORSAVE=1|RULEKIND=Clearance|Scope1Expression=All|Scope2Expression=All|NAME=Gap"
      "|ENABLED=TRUE|PRIORITY=1|COMMENT=|GAP=8";
  const std::string ruleGap =
      "|RECORD=Rule|INDEXFORSAVE=1|RULEKIND=Clearance|SCOPE1COUNT=1|SCOPE1_0_KIND=Board|SCOPE1_0_VALUE=Board"
      "|SCOPE2COUNT=1|SCOPE2_0_KIND=Board|SCOPE2_0_VALUE=Board|NAME=Gap";
  TExportPcbToAsscii writer(&db);
  EXPECT_EQ(Write(writer, &TExportPcbToAsscii::WriteRules),
            (std::vector<std::string>{dxpWidth, ruleWidth, dxpGap, ruleGap}));
  // Leaving out the DXPRule lines does not renumber the rest; the Rule lines are the same strings
  // with the same indexes as before.
  writer.SetSkipDXPRules(1);
  EXPECT_EQ(Write(writer, &TExportPcbToAsscii::WriteRules), (std::vector<std::string>{ruleWidth, ruleGap}));

  ClearRules(db);
  // The writer was made before the rules were cleared, so this also shows that it reads the board
  // when a section is written.
  EXPECT_TRUE(Write(writer, &TExportPcbToAsscii::WriteRules).empty());
}

TEST(ProtelExportRules, RoutingLayersComponentScopesAndTheRoom) {
  TBrevanDatabase db;
  ClearRules(db);
  db.GetBoardOption().SetSheetX(-50000000);
  db.GetBoardOption().SetSheetY(-40000000);
  db.GetBoardOption().SetSheetWidth(100000000);
  db.GetBoardOption().SetSheetHeight(80000000);
  TLayerStack& stack = db.GetLayerStack();
  stack.GetLayer(3)->SetEnabled(1);   // MID LAYER 1
  stack.GetLayer(5)->SetEnabled(1);
  stack.GetLayer(5)->SetLayerType(3);  // a plane: no key
  TPCBDesignRuleSet& rules = db.GetDesignRuleSet();

  rules.AddNewRouteLayer();
  TRouteLayer& layers = *rules.GetRouteLayer(0);
  layers.SetName("Layers");
  layers.SetComment("c");
  // Top and bottom are already in a new rule, which is why both are expected without being added
  // here. Layer 3 gives the MID LAYER 1 key and layer 5, being a plane, gives none.
  layers.AddLayer(3);
  layers.AddLayer(5);
  // Written as FALSE in the DXPRule line but as False in the Rule line.
  layers.SetEnabled(0);
  rules.AddNewRouteLayer();
  rules.GetRouteLayer(1)->SetName("None");
  // Takes out the top and bottom layers a new rule starts with, so both lines must end at the
  // empty comment with no layer keys.
  rules.GetRouteLayer(1)->ClearLayers();

  rules.AddNewSMDtoPlane();
  TSMDtoPlane& plane = *rules.GetSMDtoPlane(0);
  plane.SetName("Plane");
  plane.GetScope()->SetKind(kScopeAllNets);  // neither 3 nor 4: the class of its identifier

  rules.AddNewRoomDefinition();
  TRoomDefinition& room = *rules.GetRoomDefinition(0);
  room.SetName("Room");
  // These corners do not reach the file. The expected vertices are those of the sheet set above.
  room.SetFirstCorner({1, 2});
  room.SetSecondCorner({3, 4});
  room.SetRoomLocked(0);
  room.SetComponentsLocked(0);

  TExportPcbToAsscii writer(&db);
  const std::string head = "|RECORD=Rule|INDEXFORSAVE=";
  const std::string board = "|SCOPE1COUNT=1|SCOPE1_0_KIND=Board|SCOPE1_0_VALUE=Board|SCOPE2COUNT=1"
                            "|SCOPE2_0_KIND=Board|SCOPE2_0_VALUE=Board";
  std::string vertices;
  // The sheet's corners in file units, with the first repeated at the end to close the outline;
  // the loop adds the constant keys to each.
  const char* xs[] = {"-5000", "5000", "5000", "-5000", "-5000"};
  const char* ys[] = {"-4000", "-4000", "4000", "4000", "-4000"};
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i);
    vertices += "|KIND" + n + "=0|VX" + n + "=" + xs[i] + "|VY" + n + "=" + ys[i] + "|CX" + n + "=0mil|CY" + n +
                "=0mil|SA" + n + "=0.000|EA" + n + "=0.000|R" + n + "=0mil";
  }
  // INDEXFORSAVE runs through all kinds, from 0 to 3, while priorities start again for each kind:
  // 2 and 1 for the two layer rules, then 1 and 1. The room's Rule line is spelled out instead of
  // using the shared scope text because it has no SCOPE2COUNT key.
  EXPECT_EQ(Write(writer, &TExportPcbToAsscii::WriteRules),
            (std::vector<std::string>{
                "RECORD=DXPRule|INDEXFORSAVE=0|RULEKIND=RoutingLayers|Scope1Expression=All|Scope2Expression=All"
                "|NAME=Layers|ENABLED=FALSE|PRIORITY=2|COMMENT=c|TOP LAYER_V5=True|BOTTOM LAYER_V5=TRUE"
                "|MID LAYER 1_V5=True",
                head + "0|RULEKIND=RoutingLayers" + board +
                    "|NAME=Layers|ENABLED=False|COMMENT=c|TOP LAYER=Automatic|BOTTOM LAYER=Automatic"
                    "|MID LAYER 1=Automatic",
                "RECORD=DXPRule|INDEXFORSAVE=1|RULEKIND=RoutingLayers|Scope1Expression=All|Scope2Expression=All"
                "|NAME=None|ENABLED=TRUE|PRIORITY=1|COMMENT=",
                head + "1|RULEKIND=RoutingLayers" + board + "|NAME=None|ENABLED=TRUE|COMMENT=",
                "RECORD=DXPRule|INDEXFORSAVE=2|RULEKIND=SMDToPlane|Scope1Expression=InComponentClass('All Components')"
                "|Scope2Expression=All|NAME=Plane|ENABLED=TRUE|PRIORITY=1|COMMENT=|DISTANCE=" +
                    std::to_string(plane.GetDistance()),
                head + "2|RULEKIND=SMDToPlane|SCOPE1COUNT=1|SCOPE1_0_KIND=ComponentClass"
                       "|SCOPE1_0_VALUE=All Components|SCOPE2COUNT=1|SCOPE2_0_KIND=Board|SCOPE2_0_VALUE=Board"
                       "|NAME=Plane|ENABLED=TRUE|COMMENT=|DISTANCE=" +
                    std::to_string(plane.GetDistance()),
                "RECORD=DXPRule|INDEXFORSAVE=3|RULEKIND=RoomDefinition|Scope1Expression=All|Scope2Expression=All"
                "|NAME=Room|ENABLED=TRUE|PRIORITY=1|LOCKED=False|LOCKCOMPONENTS=FALSE" +
                    vertices,
                head + "3|RULEKIND=RoomDefinition|SCOPE1COUNT=1|SCOPE1_0_KIND=Board|SCOPE1_0_VALUE=Board"
                       "|SCOPE2_0_KIND=Board|SCOPE2_0_VALUE=Board|NAME=Room",
            }));
}

// ---- the whole file ----

std::string ReadFile(const std::string& path) {
  // Binary mode keeps CR LF and code page bytes as they are. A file that can't be opened gives an
  // empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A temporary folder for one test. The destructor removes it with its contents, also when an
// ASSERT leaves the test early. The process ID and the object's address in the name keep test
// processes and folders alive at the same time apart.
class TFolder {
 public:
  TFolder() {
    Path = std::filesystem::temp_directory_path() / ("protel-export-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(Path);
  }
  ~TFolder() { std::filesystem::remove_all(Path); }
  std::string File(const std::string& name) const { return (Path / name).string(); }
  std::filesystem::path Path;
};

// Cuts out the first DATE and the first TIME field with their values. The search for the end
// starts at at + 1 to step over the field's own bar: "|A=1|DATE=d|B=2" becomes "|A=1|B=2".
std::string WithoutMoment(std::string text) {
  for (const char* key : {"|DATE=", "|TIME="}) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos) continue;
    text.erase(at, text.find('|', at + 1) - at);
  }
  return text;
}

// Goes through Lines, so the file's line ends are checked on the way, and puts CR LF back after
// each kept line so the result can be compared with a complete file.
std::string WithoutDXPRules(const std::string& text) {
  std::string kept;
  for (const std::string& line : Lines(text))
    if (!line.starts_with("RECORD=DXPRule")) kept += line + "\r\n";
  return kept;
}

TEST(ProtelExportFile, TheThreeSaveAsEntriesDifferOnlyByTheMomentAndTheDXPRules) {
  TNetBoard board;  // with the default rules
  TFolder folder;
  std::string message;
  EXPECT_EQ(ProtelExportExtension(2), ".Brevan");
  EXPECT_EQ(ProtelExportExtension(3), ".Brevan");
  EXPECT_EQ(ProtelExportExtension(4), ".Pcb");
  EXPECT_EQ(ProtelExportExtension(6), "");
  ASSERT_TRUE(ExportProtelAscii(board.Db, 2, folder.File("altium.Brevan"), message)) << message;
  ASSERT_TRUE(ExportProtelAscii(board.Db, 3, folder.File("protel.Brevan"), message)) << message;
  ASSERT_TRUE(ExportProtelAscii(board.Db, 4, folder.File("protel99.Pcb"), message)) << message;
  // An entry number without an extension is refused. The folder count further down shows that it
  // left no file behind.
  EXPECT_FALSE(ExportProtelAscii(board.Db, 6, folder.File("pads.asc"), message));
  const std::string altium = ReadFile(folder.File("altium.Brevan"));
  const std::string protel = ReadFile(folder.File("protel.Brevan"));
  const std::string protel99 = ReadFile(folder.File("protel99.Pcb"));
  // The files are written one after another and may carry different times, so the moment is
  // removed before comparing.
  EXPECT_EQ(WithoutMoment(altium), WithoutMoment(protel));
  EXPECT_NE(altium.find("RECORD=DXPRule"), std::string::npos);
  EXPECT_EQ(protel99.find("RECORD=DXPRule"), std::string::npos);
  EXPECT_EQ(WithoutMoment(WithoutDXPRules(altium)), WithoutMoment(protel99));
  // Nothing but the file is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path), std::filesystem::directory_iterator()), 3);
  EXPECT_EQ(ProtelReplaceQuestion("a.Pcb"), "a.Pcb already exist. \r\rDo you want to replace them?");
}

TEST(ProtelExportFile, TooManyLayersOrAnUnwritablePlaceLeaveTheOldFileAndSayWhy) {
  TFolder folder;
  const std::string file = folder.File("board.Pcb");
  // The unnamed stream is closed at the end of this statement, so the old content is on disk
  // before the export starts.
  std::ofstream(file, std::ios::binary) << "old";
  std::string message;

  TBrevanDatabase mids;
  // Codes 2 to 32 are 31 layers, one above the limit of 30. Switching off layer 32 below leaves
  // exactly 30, which must pass.
  for (int code = 2; code <= 32; ++code) mids.GetLayerStack().GetLayer(code)->SetEnabled(1);
  TExportPcbToAsscii tooManyMids(&mids);
  EXPECT_FALSE(tooManyMids.WriteAltiumFile(file, message));
  EXPECT_NE(message.find("31 enabled mid layers"), std::string::npos) << message;
  EXPECT_NE(message.find("at most 30"), std::string::npos) << message;
  mids.GetLayerStack().GetLayer(32)->SetEnabled(0);
  EXPECT_EQ(tooManyMids.CheckLayerLimits(), "");

  TBrevanDatabase planes;
  // Codes 2 to 18 are 17 layers, nine of type 3 and eight of type 4. Neither type alone exceeds
  // 16, so the refusal shows that both count towards the same limit.
  for (int code = 2; code <= 18; ++code) {
    planes.GetLayerStack().GetLayer(code)->SetEnabled(1);
    planes.GetLayerStack().GetLayer(code)->SetLayerType(code % 2 == 0 ? 3 : 4);
  }
  TExportPcbToAsscii tooManyPlanes(&planes);
  EXPECT_FALSE(tooManyPlanes.WriteAltiumFile(file, message));
  EXPECT_NE(message.find("17 enabled internal planes"), std::string::npos) << message;
  EXPECT_NE(message.find("at most 16"), std::string::npos) << message;
  EXPECT_EQ(ReadFile(file), "old");

  TBrevanDatabase empty;
  TExportPcbToAsscii writer(&empty);
  // The parent folder does not exist. The export must report this with the path in the message and
  // must not create the folder.
  const std::string nowhere = folder.File("missing/board.Pcb");
  EXPECT_FALSE(writer.WriteAltiumFile(nowhere, message));
  EXPECT_NE(message.find("Cannot create " + nowhere + ": "), std::string::npos) << message;
  EXPECT_FALSE(std::filesystem::exists(folder.Path / "missing"));

  // The writer that has just failed is used again, so an error must not stick to it; this time the
  // old file is replaced. The single folder entry checked afterwards rules out a leftover working
  // file.
  ASSERT_TRUE(writer.WriteAltiumFile(file, message)) << message;
  EXPECT_TRUE(ReadFile(file).starts_with("|RECORD=Board|"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path), std::filesystem::directory_iterator()), 1);
}

TEST(ProtelExportFile, AWriteThatFailsIsReportedWithItsReasonAndLeavesTheOldFile) {
  TFolder folder;
  const std::string file = folder.File("board.Pcb");
  std::ofstream(file, std::ios::binary) << "old";
  TAsciiOutput out;
  std::string reason;
  ASSERT_TRUE(out.OpenFile(file, reason)) << reason;
  const std::string line(1000, 'x');
  {
    // 2000 lines of 1000 characters make 2,000,000, twenty times the limit, so writing must fail
    // before the file is closed. The limit object lives just for this block.
    platform::testing::FileSizeLimit full(100000);
    for (int i = 0; i < 2000; ++i) out.WriteLine(line, false);  // past the kept buffer
  }
  EXPECT_TRUE(out.Failed());
  // A failure during writing must be remembered until the close, which returns false with the
  // reason and must not put the partial output in place of the old file.
  EXPECT_FALSE(out.CloseFile(reason));
  EXPECT_NE(reason.find("too large"), std::string::npos) << reason;
  EXPECT_EQ(ReadFile(file), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path), std::filesystem::directory_iterator()), 1);
}

TEST(ProtelExportFile, TheStepsBeforeAnExportNumberNetsAndTieThePoursAgain) {
  TBrevanDatabase db;
  TNetClass& nets = *db.GetNetSystem().AllNets();
  for (const char* name : {"A", "B", "C"}) nets.AddNewNet()->SetName(name);
  TSmartCopper pour;
  pour.SetLayer(1);
  // The pour names net C by ID and by name. Once B is deleted and the nets are renumbered, C is 2
  // and the ID 3 is out of date, so the pour has to be tied again.
  pour.SetNetId(3);
  pour.SetNetName("C");
  db.GetSmartCopperSystem().AddSmartCopper(&pour);
  db.GetNetSystem().DeleteNet(nets.FindNetByName("B"));
  TCommandManger undoLog;
  PrepareBoardForExport(db, undoLog);
  EXPECT_EQ(nets.FindNetByName("C")->GetNetID(), 2);
  EXPECT_EQ(db.GetSmartCopperSystem().GetSmartCopper(0)->GetNetId(), 2);
  TExportPcbToAsscii writer(&db);
  // rfind with position 0 can match just at the start, so a result of 0 means the line begins with
  // this text. Net C, now 2, is written as ID=1, and the pour below must use that same number.
  EXPECT_EQ(Write(writer, &TExportPcbToAsscii::WriteNetRecords)[1].rfind("|RECORD=Net|ID=1|INDEXFORSAVE=1|", 0), 0u);
  EXPECT_EQ(Write(writer, &TExportPcbToAsscii::WritePolygons)[0].rfind("|RECORD=Polygon|ID=0|NET=1|", 0), 0u);
}

TEST(ProtelExportFile, AnExportChangesNothingOnTheBoard) {
  // Both boards come from the same constructor and one is exported, so a difference found later
  // can only come from the export.
  TNetBoard exported;
  TNetBoard untouched;
  TFolder folder;
  std::string message;
  ASSERT_TRUE(ExportProtelAscii(exported.Db, 2, folder.File("board.Brevan"), message)) << message;
  const testing::TBoardDifferences differences = testing::CompareBoards(exported.Db, untouched.Db);
  EXPECT_TRUE(differences.Empty()) << differences.Text();
}

TEST(ProtelExportFile, TextsAreWrittenInCodePage936AsTheBoardHoldsThem) {
  TBrevanDatabase db;
  // The equals signs and the quote are characters that could upset a key=value format; they must
  // come out unchanged and unescaped.
  db.GetNetSystem().AllNets()->AddNewNet()->SetName("时钟=A=B\"");
  db.GetNetSystem().AllNets()->AddNewNet()->SetName("X");
  TExportPcbToAsscii writer(&db);
  const std::vector<std::string> lines = Write(writer, &TExportPcbToAsscii::WriteNetRecords);
  ASSERT_EQ(lines.size(), 2u);
  // The name's two Chinese characters take two bytes each in code page 936. The equals sign after
  // \xD3 also ends that escape; a hex digit there would be read as part of it.
  EXPECT_NE(lines[0].find("|NAME=\xCA\xB1\xD6\xD3=A=B\"|VISIBLE="), std::string::npos);
}

}  // namespace
}  // namespace board
