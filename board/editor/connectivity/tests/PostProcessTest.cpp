// Document post-processing, the netlist merge and the island test on small
// boards built by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/editor/connectivity/tests/ConnectivityFixtures.h"
#include "board/editor/connectivity/tests/FootprintFixtures.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BoardCopy.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using testing::PadOf;
using testing::PlaceComponent;
using testing::SmallBoard;

// ---- island test ----

TEST(NetIslandTest, CountsGroupsLonePadsAndLoneCopper) {
  // Pads A..D along x; the tracks as the cases need them.
  struct Case {
    // The loop below reads the first letter of the name: a name starting with 'c' puts four pads
    // on the net, another letter two. A new case has to be named to suit the pad numbers it uses.
    const char* name;
    std::vector<std::pair<int, int>> routed;  // pad numbers joined by a routed track
    std::vector<std::pair<int, int>> flies;   // pad numbers joined by a flying-line track
    int leaveOut;                             // index among all tracks (routed first), -1 none
    bool connected;
  };
  // Pad numbers 0 to 3 stand for A to D. In both passing chains BC comes last, so it has to merge
  // two groups that already exist, AB and CD. The broken chain leaves out index 2, which is BC,
  // and those two groups stay apart.
  const Case cases[] = {
      {"lone fly between two pads", {}, {{0, 1}}, 0, false},
      {"redundant fly over a route", {{0, 1}}, {{0, 1}}, 1, true},
      {"chain in any order AB CD BC", {{0, 1}, {2, 3}, {1, 2}}, {}, -1, true},
      {"chain in any order CD AB BC", {{2, 3}, {0, 1}, {1, 2}}, {}, -1, true},
      {"chain broken in the middle", {{0, 1}, {2, 3}, {1, 2}}, {}, 2, false},
  };
  for (const Case& c : cases) {
    NetBoard b;
    TElecPad* pads[4];
    // Pads that a case does not join would stand alone in the net, so the cases between two pads
    // place only two.
    const int padCount = c.name[0] == 'c' ? 4 : 2;
    for (int i = 0; i < padCount; ++i) pads[i] = b.Pad(At(i, 0));
    std::vector<TTrack*> tracks;
    for (auto [s, e] : c.routed) tracks.push_back(b.Track(pads[s], pads[e], {{'S', At(s, 0), At(e, 0)}}));
    for (auto [s, e] : c.flies) tracks.push_back(b.Track(pads[s], pads[e], {{'F', At(s, 0), At(e, 0)}}));
    // The index counts the routed tracks first: in the redundant case index 1 is the flying line
    // behind the single route. Track ID -1 leaves no track out.
    const std::int32_t id = c.leaveOut < 0 ? -1 : tracks[static_cast<std::size_t>(c.leaveOut)]->GetTrackID();
    EXPECT_EQ(TLogicalPBDataBase::IsNetConnectedWithout(b.Net, id), c.connected) << c.name;
  }
}

TEST(NetIslandTest, ShapeReachedOnlyByTheLeftOutTrackIsAnIsland) {
  NetBoard b;
  TElecPad* a = b.Pad(At(0, 0));
  TElecPad* c = b.Pad(At(1, 0));
  b.Track(a, c, {{'S', At(0, 0), At(1, 0)}});
  TPCBPolygon polygon;
  polygon.SetLayer(1);
  TPCBPolygon* shape = b.Net.AddPolygon(&polygon, 0);
  // The track has a start pad but no end pad; its far end is tied to the polygon only by the
  // SetEndPolygon call that follows.
  TTrack* toShape = b.Track(a, nullptr, {{'F', At(0, 0), At(2, 0)}});
  toShape->SetEndPolygon(shape);
  EXPECT_TRUE(TLogicalPBDataBase::IsNetConnectedWithout(b.Net, -1));
  std::vector<TTrackGroup> groups;
  std::vector<TElecPad*> lonePads;
  std::vector<TCopperInfo> loneCopper;
  // The route keeps A and C in one group, and the polygon, reached by the left-out track alone, is
  // the second island: 1 + 1 = 2.
  EXPECT_EQ(TLogicalPBDataBase::CountNetIslands(b.Net, toShape->GetTrackID(), groups, lonePads, loneCopper), 2);
  ASSERT_EQ(loneCopper.size(), 1u);
  // Copper is reported as a shape kind with the shape's ID; 5 is the kind of a polygon.
  EXPECT_EQ(loneCopper[0], (TCopperInfo{5, shape->GetId()}));
  EXPECT_TRUE(lonePads.empty());

  NetBoard empty;
  empty.Pad(At(0, 0));
  EXPECT_FALSE(TLogicalPBDataBase::IsNetConnectedWithout(empty.Net, -1)) << "a net without tracks";
}

// ---- post-processing ----

TSingleNet* Net(TBrevanDatabase& db, const char* name) { return db.GetNetSystem().AllNets()->FindNetByName(name); }

// VCC has a single pad on this board, R1 pad 1, so it dissolves: the pad, the shapes and the
// figures of its track pass to net 0. GND has two pads and must come through untouched.
TEST(PostProcessTest, SinglePadNetsDissolveIntoNoNetCopper) {
  auto db = SmallBoard(true);
  TSingleNet* vcc = Net(*db, "VCC");
  TTrack* t = vcc->AddNewTrack();
  TTrackSeg line;
  line.SetSeqNo(1);
  line.SetLayer(1);
  line.SetStartPoint({0, 0});
  line.SetEndPoint({0, 1000000});
  t->AddSeg(static_cast<const TBaseTrackSeg*>(&line));
  // A reversed quarter arc about (0, 1000000) from (0, 2000000) to (1000000, 1000000).
  TTrackSeg arc;
  arc.SetSeqNo(2);
  arc.SetLayer(48);
  arc.SetIsArc(1);
  arc.SetArcDirection(1);
  arc.SetArcCenter({0, 1000000});
  arc.SetRadius(1000000);
  arc.SetStartPoint({0, 2000000});
  arc.SetEndPoint({1000000, 1000000});
  t->AddSeg(static_cast<const TBaseTrackSeg*>(&arc));
  TPCBCircle circle;
  circle.SetLayer(1);
  vcc->AddCircle(&circle, 0);
  // A net of no pads goes as well.
  TSingleNet* empty = db->GetNetSystem().AllNets()->AddNewNet();
  empty->SetName("EMPTY");

  TLogicalPBDataBase(db.get()).DissolveSinglePadNets();

  EXPECT_EQ(Net(*db, "VCC"), nullptr);
  EXPECT_EQ(Net(*db, "EMPTY"), nullptr);
  ASSERT_NE(Net(*db, "GND"), nullptr);
  EXPECT_EQ(Net(*db, "GND")->GetPadCount(), 2);
  TSingleNet* noNet = db->GetNetSystem().AllNets()->FindNetByID(0);
  // The net number held by the pad and the pad list held by the net are separate records, so a
  // move has to update both.
  EXPECT_EQ(PadOf(*db, "R1", "1")->GetNetID(), 0);
  EXPECT_TRUE(TBaseSingleNet::IsPadInList(&noNet->GetPadList(), PadOf(*db, "R1", "1")));
  // Net 0 takes over no track. The straight segment turns up as a line and the arc segment as an
  // arc, counted under shape kinds 1 and 2; the circle is kind 3.
  EXPECT_EQ(noNet->GetTrackCount(), 0);
  ASSERT_EQ(noNet->GetShapeCount(1), 1);
  EXPECT_EQ(noNet->GetLine(0)->GetEndPoint(), (TPoint{0, 1000000}));
  ASSERT_EQ(noNet->GetShapeCount(2), 1);
  const TPCBArc* a = noNet->GetArc(0);
  EXPECT_EQ(a->GetLayer(), 48);
  // The start angle is taken at the segment's end point: 0 degrees, the end at 90.
  EXPECT_EQ(a->GetStartAngle(), 0);
  // Angles count in ten-thousandths of a degree, so 90 degrees is 900000. It belongs to the
  // segment's start point (0, 2000000), which lies in the +Y direction from the centre (0,
  // 1000000).
  EXPECT_EQ(a->GetEndAngle(), 900000);
  EXPECT_EQ(noNet->GetShapeCount(3), 1);
}

TEST(PostProcessTest, PadListsRebuiltFromThePadsNetIdentifiers) {
  auto db = SmallBoard(true);
  TSingleNet* gnd = Net(*db, "GND");
  TSingleNet* vcc = Net(*db, "VCC");
  // Lists left stale by an import: emptied, and one pad pointing elsewhere.
  gnd->ClearPads();
  vcc->ClearPads();
  // C3 pad 2 was on no net before. Pointing it at VCC means the rebuilt list must hold two pads,
  // where VCC had one at first.
  PadOf(*db, "C3", "2")->SetNetID(vcc->GetNetID());
  PadOf(*db, "C3", "1")->SetNetID(gnd->GetNetID());
  PadOf(*db, "R1", "2")->SetNetID(gnd->GetNetID());
  PadOf(*db, "R1", "1")->SetNetID(vcc->GetNetID());
  TLogicalPBDataBase(db.get()).RebuildPadNets();
  EXPECT_EQ(gnd->GetPadCount(), 2);
  EXPECT_EQ(vcc->GetPadCount(), 2);
  // VCC's pads are R1-1 and C3-2, so the names "1" and then "2" also fix the order of the rebuilt
  // list: R1's pad before C3's.
  EXPECT_EQ(vcc->GetPad(0)->GetPadName(), "1");
  EXPECT_EQ(vcc->GetPad(1)->GetPadName(), "2");
}

TEST(PostProcessTest, PlaneNamesPourAndSplitPlaneBindByName) {
  auto db = SmallBoard(true);
  // Of the four names only GND and VCC survive the pruning: "GONE" matches no net, and "No Net" is
  // dropped although net 0 bears that name. Two remaining names turn layer type 3 into type 4.
  TLayer* plane = db->GetLayerStack().GetLayer(2);
  plane->SetLayerType(3);
  for (const char* name : {"GND", "VCC", "No Net", "GONE"}) plane->AddNetName(name);
  // This layer loses its only name. With none left the type must stay 3, since the change to 4
  // depends on how many names remain.
  TLayer* single = db->GetLayerStack().GetLayer(3);
  single->SetLayerType(3);
  single->AddNetName("GONE");
  TBaseSmartCopper pourOnGnd;
  // The lower-case spelling checks that nets are matched by name without regard to case.
  pourOnGnd.SetNetName("gnd");
  TBaseSmartCopper pourOnNothing;
  pourOnNothing.SetNetName("GONE");
  // A leftover net number that must not survive: the name finds no net, so binding has to set the
  // number back to 0 rather than keep 5.
  pourOnNothing.SetNetId(5);
  db->GetSmartCopperSystem().AddSmartCopper(&pourOnGnd);
  db->GetSmartCopperSystem().AddSmartCopper(&pourOnNothing);
  TPCBSplitMixPlane onVcc;
  onVcc.SetNetName("vcc");
  TPCBSplitMixPlane onNoNet;
  onNoNet.SetNetName("No Net");
  db->GetSplitMixPlaneSystem().AddPlane(&onVcc);
  db->GetSplitMixPlaneSystem().AddPlane(&onNoNet);

  TLogicalPBDataBase post(db.get());
  post.PrunePlaneNetNames();
  post.BindPourNets();
  post.BindSplitPlaneNets();

  ASSERT_EQ(plane->GetNetCount(), 2);
  EXPECT_EQ(plane->GetLayerType(), 4) << "two names left: a split plane";
  EXPECT_EQ(single->GetNetCount(), 0);
  EXPECT_EQ(single->GetLayerType(), 3);
  const TSmartCopperSystem& pours = db->GetSmartCopperSystem();
  ASSERT_EQ(pours.GetSmartCopperCount(), 2);
  EXPECT_EQ(pours.GetSmartCopper(0)->GetNetId(), Net(*db, "GND")->GetNetID());
  // A pour whose net is not found is kept and moved to "No Net".
  EXPECT_EQ(pours.GetSmartCopper(1)->GetNetId(), 0);
  EXPECT_EQ(pours.GetSmartCopper(1)->GetNetName(), "No Net");
  const TSplitMixPlaneSystem& planes = db->GetSplitMixPlaneSystem();
  // Unlike a pour, a split plane without a real net is removed, so only the one on VCC is left. It
  // also takes over the net's own spelling, "VCC" for "vcc".
  ASSERT_EQ(planes.GetPlaneCount(), 1);
  EXPECT_EQ(planes.GetPlane(0)->GetNetId(), Net(*db, "VCC")->GetNetID());
  EXPECT_EQ(planes.GetPlane(0)->GetNetName(), "VCC");
}

TEST(PostProcessTest, TextExtentsMeasuredOnTheCurrentCanvas) {
  FillShapeTestContext context;
  platform::Canvas* canvas = DrawingContext.WindowCanvas;
  DrawingContext.CurrentCanvas = canvas;
  // Pen width and brush colour are set to recognisable values here, because measuring has to leave
  // the canvas as it found it; both are compared again after the update.
  canvas->SetPenWidth(7);
  canvas->SetBrushColor(platform::TColor{0x0000FF});
  auto db = SmallBoard(true);
  TPCBText two;
  two.SetText("AB");
  TPCBText four;
  four.SetText("ABCD");
  TPCBText empty;
  db->AddText(&two);
  db->AddText(&four);
  db->AddText(&empty);
  TLogicalPBDataBase::UpdateAllTextExtents(db.get());
  const TPCBText* measuredTwo = db->GetText(0);
  const TPCBText* measuredFour = db->GetText(1);
  // An unmeasured text reports the placeholder size, so a different width shows that the update
  // reached this text.
  EXPECT_NE(measuredTwo->GetBoxWidth(), TDataPCBText::kPlaceholderSize);
  EXPECT_EQ(measuredFour->GetBoxWidth(), 2 * measuredTwo->GetBoxWidth());
  // A text without a string has nothing to measure and gets a fixed box instead, 1502003 wide and
  // 767690 high.
  EXPECT_EQ(db->GetText(2)->GetBoxWidth(), 1502003);
  EXPECT_EQ(db->GetText(2)->GetBoxHeight(), 767690);
  // The components' designators are measured too.
  EXPECT_NE(PadOf(*db, "R1", "1") != nullptr ? db->GetComponentSystem().AllComponents()
                                                   ->FindComponentByDesignator("R1")
                                                   ->GetDesignator()
                                                   .GetBoxWidth()
                                             : 0,
            TDataPCBText::kPlaceholderSize);
  EXPECT_EQ(canvas->GetPenWidth(), 7);
  EXPECT_EQ(canvas->GetBrushColor(), platform::TColor{0x0000FF});

  // Without a canvas nothing is measured.
  DrawingContext.CurrentCanvas = nullptr;
  // This text is added after the canvas is taken away, so it has never been measured and must
  // still report the placeholder after the update.
  TPCBText later;
  later.SetText("X");
  db->AddText(&later);
  TLogicalPBDataBase::UpdateAllTextExtents(db.get());
  EXPECT_EQ(db->GetText(3)->GetBoxWidth(), TDataPCBText::kPlaceholderSize);
}

// A text with descenders measured by the post-processing keeps the height it is
// drawn with, and its box is the one the text measures at that height: the
// same at any zoom.
TEST(PostProcessTest, TextExtentIsTheHeightTheTextDrawsWith) {
  FillShapeTestContext context;
  DrawingContext.CurrentCanvas = DrawingContext.WindowCanvas;
  auto db = SmallBoard(true);
  TPCBText text;
  text.SetText("gjpqy");
  text.SetHeight(393700);  // 1 mm
  db->AddText(&text);
  // The reference is a copy taken before the update and measured directly, so the box stored by
  // the update can be compared with one obtained independently.
  TPCBText drawn;
  drawn.Assign(db->GetText(0));
  drawn.Measure(*DrawingContext.CurrentCanvas, *DrawingContext.CurrentView);
  // Without this check two boxes of height 0 would compare equal and the test would prove nothing.
  ASSERT_GT(drawn.GetBoxHeight(), 0);
  TLogicalPBDataBase::UpdateAllTextExtents(db.get());
  EXPECT_EQ(db->GetText(0)->GetHeight(), 393700);
  EXPECT_EQ(db->GetText(0)->GetBoxHeight(), drawn.GetBoxHeight());
  EXPECT_EQ(db->GetText(0)->GetBoxWidth(), drawn.GetBoxWidth());

  // A character height from a foreign file: the size whose characters are that
  // high at the font's resolution, the same at another zoom.
  TPCBText foreign;
  foreign.SetText("gjpqy");
  foreign.SetCharHeight(960000);
  db->AddText(&foreign);
  const std::int32_t ppi = db->GetText(1)->GetFont().PixelsPerInch;
  // The resolution is the divisor of the expected size below, so it must not be 0.
  ASSERT_GT(ppi, 0);
  TLogicalPBDataBase::UpdateAllTextExtents(db.get());
  const std::int32_t size = db->GetText(1)->GetHeight();
  // The character height is in pixels scaled by 10000 and the size in points scaled alike, hence
  // 72 / ppi. At 96 pixels per inch, 960000 would give 720000.
  EXPECT_EQ(size, static_cast<std::int32_t>(std::lround(960000.0 * 72 / ppi)));
  // The larger view area changes the zoom only. The update then runs again over both texts, so a
  // size that depended on the view, or that was converted a second time, would show up here.
  const_cast<TSchPCBView*>(DrawingContext.CurrentView)->SetViewArea(0, 4000000, 8000000, 0);  // zoomed out
  TLogicalPBDataBase::UpdateAllTextExtents(db.get());
  EXPECT_EQ(db->GetText(1)->GetHeight(), size);
  EXPECT_EQ(db->GetText(0)->GetHeight(), 393700);
  DrawingContext.CurrentCanvas = nullptr;
}

TEST(PostProcessTest, AfterOpenConnectsEveryNetAndOtherKindsChangeNothing) {
  auto db = SmallBoard(true);
  TLogicalPBDataBase post(db.get());
  // Kind 3 stands for the kinds that do no work. No source board is passed, because the document
  // itself is what gets processed.
  post.Process(nullptr, 3);
  EXPECT_EQ(Net(*db, "GND")->GetTrackCount(), 0);
  // Kind 1 is the step after opening a file; it works on the board in place.
  post.Process(nullptr, 1);
  // GND's two pads joined by one flying line; VCC, of one pad, needs none.
  ASSERT_EQ(Net(*db, "GND")->GetTrackCount(), 1);
  EXPECT_EQ(Net(*db, "GND")->GetTrack(0)->GetFlyCount(), 1);
  EXPECT_NE(Net(*db, "VCC"), nullptr) << "an open dissolves no net";
}

// A track whose segment a file numbered 0 keeps it through the open: the segment
// joins GND's two pads, so no flying line is needed.
TEST(PostProcessTest, AfterOpenKeepsASegmentNumberedZero) {
  auto db = SmallBoard(true);
  TSingleNet& gnd = *Net(*db, "GND");
  TTrack& track = *gnd.AddNewTrack();
  track.SetStartPad(PadOf(*db, "R1", "2"));
  track.SetEndPad(PadOf(*db, "C3", "1"));
  TTrackSeg segment;
  segment.SetSeqNo(0);
  segment.SetLayer(1);
  segment.SetWidth(100000);
  segment.SetStartPoint(PadOf(*db, "R1", "2")->GetPosition());
  segment.SetEndPoint(PadOf(*db, "C3", "1")->GetPosition());
  track.AddSeg(static_cast<const TBaseTrackSeg*>(&segment));
  // The figure count is set by hand to match the one segment just added.
  track.SetFigCount(1);
  TLogicalPBDataBase(db.get()).Process(nullptr, 1);
  // Segments and flying lines are summed over all tracks of the net, so a lost segment and a
  // flying line put in its place on another track would both be noticed.
  std::int32_t segments = 0;
  std::int32_t flies = 0;
  for (std::int32_t t = 0; t < gnd.GetTrackCount(); ++t) {
    segments += gnd.GetTrack(t)->GetSegCount();
    flies += gnd.GetTrack(t)->GetFlyCount();
  }
  EXPECT_EQ(segments, 1);
  EXPECT_EQ(flies, 0);
  ASSERT_EQ(gnd.GetTrackCount(), 1);
  // The segment is kept but renumbered: figure numbers start at 1, so 0 becomes 1.
  EXPECT_EQ(gnd.GetTrack(0)->GetSeg(0)->GetSeqNo(), 1);
}

// ---- netlist merge ----

std::string NetsOf(TBrevanDatabase& db) {
  // Writes each net in list order as its name with its pads in brackets, such as "GND[R1-2 C3-1]".
  // Pad order is part of the text, so a comparison also catches a reordered list. A pad whose
  // component is not found shows "?".
  std::string text;
  const TNetClass* nets = db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
    const TSingleNet* n = nets->GetNet(i);
    text += n->GetName() + "[";
    for (std::int32_t p = 0; p < n->GetPadCount(); ++p) {
      const TElecPad* pad = n->GetPad(p);
      const TPCBComponent* c = db.GetComponentSystem().AllComponents()->FindComponentByID(pad->GetComponentID());
      text += (p ? " " : "") + (c ? c->GetDesignator().GetText() : "?") + "-" + pad->GetPadName();
    }
    text += "]";
  }
  return text;
}

// Lists designators in class order, each followed by a space, which is why the expected texts end
// in one. The component with ID 0 is skipped.
std::string ComponentsOf(TBrevanDatabase& db) {
  std::string text;
  const TPCBComponentClass* all = db.GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i)
    if (all->GetComponent(i)->GetID() != 0) text += all->GetComponent(i)->GetDesignator().GetText() + " ";
  return text;
}

std::unique_ptr<TBrevanDatabase> CopyOf(TBrevanDatabase& source) {
  auto copy = std::make_unique<TBrevanDatabase>();
  CopyBoard(*copy, source);
  return copy;
}

TEST(NetlistMergeTest, OwnNetlistChangesNothing) {
  auto board = SmallBoard(true);
  // The second pad makes VCC a net that needs a connection, so AfterOpen gives it the one track
  // expected below.
  Net(*board, "VCC")->AddPad(PadOf(*board, "C3", "2"));
  // The copy is taken before AfterOpen, so the netlist holds the same nets and components but none
  // of the connections. The merge must not take that for a reason to drop the board's tracks.
  auto netlist = CopyOf(*board);
  const std::string nets = NetsOf(*board);
  const std::string components = ComponentsOf(*board);
  // The nets as a frame holds them, each with its connection.
  TLogicalPBDataBase(board.get()).AfterOpen();
  const std::int32_t tracks = Net(*board, "GND")->GetTrackCount();
  EXPECT_TRUE(TLogicalPBDataBase(board.get()).ApplyNetlist(netlist.get(), 0));
  EXPECT_EQ(NetsOf(*board), nets);
  EXPECT_EQ(nets, "No Net[]GND[R1-2 C3-1]VCC[R1-1 C3-2]");
  EXPECT_EQ(Net(*board, "VCC")->GetTrackCount(), 1);
  EXPECT_EQ(ComponentsOf(*board), components);
  EXPECT_EQ(Net(*board, "GND")->GetTrackCount(), tracks);
  EXPECT_EQ(board->GetFootprintLibrary().GetFootprintCount(), netlist->GetFootprintLibrary().GetFootprintCount());
}

TEST(NetlistMergeTest, EmptyNetlistIsRefusedAndTheBoardKept) {
  auto board = SmallBoard(true);
  const std::string nets = NetsOf(*board);
  const std::string components = ComponentsOf(*board);
  TBrevanDatabase empty;
  platform::ScriptedMessageBox script;
  // The scope holds a pointer to the script, so the script is declared first and outlives it.
  platform::ScopedMessageBoxHandler scope(&script);
  // Refusal must not depend on the keep flag. Each pass brings up one message, which makes two in
  // the script afterwards.
  for (std::uint8_t keep : {0, 1}) {
    EXPECT_TRUE(TLogicalPBDataBase::IsEmptyNetlist(empty));
    EXPECT_FALSE(TLogicalPBDataBase(board.get()).ApplyNetlist(&empty, keep));
    EXPECT_EQ(NetsOf(*board), nets);
    EXPECT_EQ(ComponentsOf(*board), components);
  }
  ASSERT_EQ(script.Asked().size(), 2u);
  EXPECT_EQ(script.Asked()[0].Text, kEmptyNetlistMessage);
  // The answer is queued before the question is asked; No comes back as 0, the flag value that
  // deletes missing components.
  script.Push(platform::MsgResult::No);
  EXPECT_EQ(AskKeepMissingComponents(), 0);
  EXPECT_EQ(script.Asked().back().Text,
            "Do you want to remain the Components \rnot being in new New NetList File?\rChoose Yes to Remain.\r"
            "Choose No to Delete.\r");
  EXPECT_FALSE(TLogicalPBDataBase::IsEmptyNetlist(*board));
}

TEST(NetlistMergeTest, ComponentsKeptOrNotNetsRenamedAddedAndDeleted) {
  for (std::uint8_t keep : {0, 1}) {
    auto board = SmallBoard(true);
    // The netlist: R1 and a new U5; C3 gone; R1's pad 2 on a net renamed
    // "GROUND", its pad 1 on a new net "SIG" with U5's pad 1.
    TBrevanDatabase netlist;
    // R1 differs from the board's R1 in position and comment. The checks at the end expect the
    // comment to be taken over and the position to be ignored.
    PlaceComponent(netlist, "AXIAL0.4", "R1", "22K", {5000000, 5000000});
    PlaceComponent(netlist, "DIP2", "U5", "X", {0, 0});
    TNetClass& nets = *netlist.GetNetSystem().AllNets();
    TSingleNet& ground = *nets.AddNewNet();
    ground.SetName("GROUND");
    // R1 pad 2 is on GND on the board, and this shared pad is what ties "GROUND" to it. VCC's only
    // pad moves to "SIG", so VCC is gone whichever flag is used.
    ground.AddPad(PadOf(netlist, "R1", "2"));
    ground.AddPad(PadOf(netlist, "U5", "2"));
    TSingleNet& sig = *nets.AddNewNet();
    sig.SetName("SIG");
    sig.AddPad(PadOf(netlist, "R1", "1"));
    sig.AddPad(PadOf(netlist, "U5", "1"));

    EXPECT_TRUE(TLogicalPBDataBase(board.get()).ApplyNetlist(&netlist, keep));
    if (keep == 1) {
      // With the flag at 1 the component missing from the netlist stays, and the new U5 is listed
      // after the existing ones.
      EXPECT_EQ(ComponentsOf(*board), "R1 C3 U5 ");
      // C3 is left alone: its pad 1 stays on the renamed net.
      EXPECT_EQ(NetsOf(*board), "No Net[]GROUND[C3-1 R1-2 U5-2]SIG[R1-1 U5-1]");
    } else {
      EXPECT_EQ(ComponentsOf(*board), "R1 U5 ");
      EXPECT_EQ(NetsOf(*board), "No Net[]GROUND[R1-2 U5-2]SIG[R1-1 U5-1]");
    }
    const TPCBComponent* r1 = board->GetComponentSystem().AllComponents()->FindComponentByDesignator("R1");
    EXPECT_EQ(r1->GetPosition(), (TPoint{0, 0})) << "R1 keeps its place";
    EXPECT_EQ(r1->GetComment().GetText(), "22K");
  }
}

}  // namespace
}  // namespace board

namespace board {
namespace {

// An imported board as a reader leaves it: stale pad lists, a net of one pad, a
// text without a string, a pour and a split plane named by net, plane net names.
std::unique_ptr<TBrevanDatabase> ImportedBoard() {
  auto source = testing::SmallBoard(true);
  TNetClass& nets = *source->GetNetSystem().AllNets();
  // Only the lists of the nets are emptied. The pads keep their net numbers, and from these the
  // processing has to build the lists again.
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i) nets.GetNet(i)->ClearPads();
  TPCBText empty;
  source->AddText(&empty);
  TBaseSmartCopper pour;
  pour.SetNetName("gnd");
  source->GetSmartCopperSystem().AddSmartCopper(&pour);
  TPCBSplitMixPlane plane;
  plane.SetNetName("VCC");
  source->GetSplitMixPlaneSystem().AddPlane(&plane);
  return source;
}

TEST(PostProcessTest, AfterImportBuildsPadListsDissolvesAndBindsByName) {
  FillShapeTestContext context;
  DrawingContext.CurrentCanvas = DrawingContext.WindowCanvas;
  auto source = ImportedBoard();
  TBrevanDatabase document;
  // Kind 0 fills the empty document from the source board and then processes the document.
  TLogicalPBDataBase(&document).Process(source.get(), 0);

  // The order of steps shows here. The lists are rebuilt first, or each net would look empty and
  // dissolve, GND too. C3-2 is on net 0 from the rebuild, and R1-1 follows when VCC dissolves.
  EXPECT_EQ(NetsOf(document), "No Net[C3-2 R1-1]GND[R1-2 C3-1]");
  ASSERT_EQ(document.GetTextCount(), 1);
  EXPECT_EQ(document.GetText(0)->GetBoxWidth(), 1502003);
  ASSERT_EQ(document.GetSmartCopperSystem().GetSmartCopperCount(), 1);
  EXPECT_EQ(document.GetSmartCopperSystem().GetSmartCopper(0)->GetNetId(), Net(document, "GND")->GetNetID());
  // VCC was dissolved, so the plane naming it goes.
  EXPECT_EQ(document.GetSplitMixPlaneSystem().GetPlaneCount(), 0);
  TPCBDesignRuleSet& rules = document.GetDesignRuleSet();
  for (std::int32_t i = 0; i < rules.GetRouteLayerCount(); ++i) {
    const TRouteLayer* rule = rules.GetRouteLayer(i);
    std::int32_t enabled = 0;
    for (std::int32_t code = 1; code <= 48; ++code)
      if (document.GetLayerStack().GetLayer(code)->GetEnabled() != 0) {
        EXPECT_TRUE(rule->HasLayer(static_cast<std::uint32_t>(code))) << code;
        ++enabled;
      }
    // With every enabled layer found in the rule, an equal count means that the rule holds no
    // disabled layer besides.
    EXPECT_EQ(rule->GetLayerCount(), enabled);
  }
}

TEST(PostProcessTest, AfterPadsImportRelinksPadsAndRepairsLooseEnds) {
  auto source = ImportedBoard();
  // A route from R1 pad 2 that stops short of C3 pad 1, as the PADS reader leaves it.
  testing::AddRoute(*Net(*source, "GND"), PadOf(*source, "R1", "2"), nullptr, {1000000, 0}, {1000000, 2000000});
  TBrevanDatabase document;
  // Kind 2 also copies the source into the document, but repairs loose track ends and leaves nets
  // of one pad alone.
  TLogicalPBDataBase(&document).Process(source.get(), 2);

  // Pad lists rebuilt from the pads; no net is dissolved after a PADS import.
  EXPECT_EQ(NetsOf(document), "No Net[C3-2]GND[R1-2 C3-1]VCC[R1-1]");
  const TSingleNet* net = Net(document, "GND");
  ASSERT_EQ(net->GetTrackCount(), 1);
  const TTrack& t = *net->GetTrack(0);
  // The pads are looked up in the document, not in the source: the copied track has to point to
  // the document's own pads.
  EXPECT_EQ(t.GetStartPad(), PadOf(document, "R1", "2"));
  EXPECT_EQ(t.GetEndPad(), PadOf(document, "C3", "1"));
  EXPECT_EQ(t.GetEndPoint(), (TPoint{0, 3000000}));
  // The part up to the first space names the two pads and is cut off. "SF" is the original segment
  // followed by a flying line that covers the gap from (1000000, 2000000) to C3 pad 1 at (0,
  // 3000000).
  EXPECT_EQ(FigureKinds(t).substr(FigureKinds(t).find(' ') + 1), "SF");
}

}  // namespace
}  // namespace board
