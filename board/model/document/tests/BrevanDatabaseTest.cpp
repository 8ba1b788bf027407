// The board database: a new board's state, held lists, primitive and dimension
// adds, moves by id, sets that refer and clipboards that own, grid lines and
// units, layer moves and room fitting.
#include <gtest/gtest.h>

#include <memory>

#include "board/model/document/BrevanDatabase.h"
#include "board/model/rules/RuleScopes.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/tests/DatabaseFixtures.h"
#include "board/model/shapes/DFont.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/RuteObject.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/tracks/TearDrop.h"

namespace board {
namespace {

// A new board starts unsaved and already marked modified, with an empty name and folder. Its
// rectangle runs from (10000000, 10000000) to (110000000, 90000000), and both grids are computed
// from it at construction, so their first and last lines can be read without a refresh.
TEST(BrevanDatabase, NewBoard) {
  TBrevanDatabase db;
  EXPECT_EQ(db.GetDocumentName(), "");
  EXPECT_EQ(db.GetDocumentFolder(), "");
  EXPECT_EQ(db.GetSaved(), 0);
  EXPECT_EQ(db.GetModified(), 1);
  EXPECT_EQ(db.GetKeptFlag(), 1);
  EXPECT_EQ(db.GetOrigin(), (TPoint{0, 0}));
  const TRect& board = db.GetBoardRect();
  EXPECT_EQ(board.Left, 10000000);
  EXPECT_EQ(board.Bottom, 10000000);
  EXPECT_EQ(board.Right, 110000000);
  EXPECT_EQ(board.Top, 90000000);
  EXPECT_EQ(db.GetGrid1Lines().FirstX, 10000000);
  EXPECT_EQ(db.GetGrid1Lines().LastX, 110000000);
  EXPECT_EQ(db.GetGrid2Lines().LastY, 90000000);
  EXPECT_EQ(db.GetTotalObjectCount(), 0);  // the free-pad holder counts for nothing
  db.ClearSelection();  // a live board's held lists are empty: nothing changes
  EXPECT_EQ(db.GetSelectedPadCount(), 0);

  // The folder is cut to 255 characters on setting: of the 300 given here the last 45 are lost
  // without an error.
  db.SetDocumentFolder(std::string(300, 'f'));
  EXPECT_EQ(db.GetDocumentFolder().size(), 255u);
}

// A selection holds pointers to objects that live elsewhere, here on the stack, so removing an
// entry must never free it. Whether a second add is refused depends on the kind: track segments
// are compared by their identifiers, pads are not compared at all.
TEST(BrevanDatabase, HeldListsKeepOneEntryPerIdentity) {
  TBrevanSelection set;
  TTrackSeg a, b, c;
  a.SetTrackID(1);
  a.SetSeqNo(1);
  b.SetTrackID(1);
  b.SetSeqNo(2);
  c.SetTrackID(1);
  c.SetSeqNo(1);  // the same segment as a by its identifiers
  set.AddSelectedTrackSeg(&a);
  set.AddSelectedTrackSeg(&b);
  set.AddSelectedTrackSeg(&c);
  // Null is ignored. Of the four adds only a and b count: c repeats track 1, segment 1, although
  // it is a different object.
  set.AddSelectedTrackSeg(nullptr);
  EXPECT_EQ(set.GetSelectedTrackSegCount(), 2);

  TElecPad pad;
  set.AddSelectedPad(&pad);
  set.AddSelectedPad(&pad);  // pads are not tested for duplicates
  EXPECT_EQ(set.GetSelectedPadCount(), 2);
  EXPECT_EQ(set.GetSelectedPad(-1), nullptr);
  EXPECT_EQ(set.GetSelectedPad(2), nullptr);
  // An index past the end does nothing. Index 0 then removes the first of two entries for the same
  // pad, so the one left still points to it.
  set.DeleteSelectedPad(5);
  set.DeleteSelectedPad(0);
  EXPECT_EQ(set.GetSelectedPadCount(), 1);
  EXPECT_EQ(set.GetSelectedPad(0), &pad);  // removed, not freed
  set.ClearSelectedTrackSegs();
  EXPECT_EQ(set.GetSelectedTrackSegCount(), 0);
}

TEST(BrevanDatabase, AddsGiveIdsAndCopperShapesBelongToNets) {
  TBrevanDatabase db;
  // Layer 1 is copper. A copper line without a net is refused by the board, and the refusal uses
  // up no id: the last added id stays 0, and the first accepted line gets 1.
  const TPCBLine copper = LineOn(1, {0, 0}, {1000, 0});
  db.AddLine(&copper);
  EXPECT_EQ(db.GetLineCount(), 0);
  EXPECT_EQ(db.GetLastAddedLineId(), 0);

  const TPCBLine silk = LineOn(69, {0, 0}, {1000, 0});
  db.AddLine(&silk);
  // The board stores a copy on each add, so the same source line gives two separate lines with the
  // ids 1 and 2.
  db.AddLine(&silk);
  EXPECT_EQ(db.GetLineCount(), 2);
  EXPECT_EQ(db.GetLastAddedLineId(), 2);
  TPCBLine* added = db.FindLineById(db.GetLastAddedLineId());
  ASSERT_NE(added, nullptr);
  EXPECT_NE(added, &silk);

  TPCBText text;
  text.SetLayer(1);  // texts stay free primitives on copper
  db.AddText(&text);
  EXPECT_EQ(db.GetTextCount(), 1);

  // Forward and back by id return the line to its place.
  const TPoint start = added->GetStartPoint();
  const TPoint end = added->GetEndPoint();
  // The last argument chooses the direction: 0 applies the shift and the turn about (100, 200), 1
  // takes back a move given with the same values. Undo relies on this, so the end points must come
  // back exactly, not just nearly.
  db.MoveRotateLineById(2, 5000, -3000, {100, 200}, 90.0, 0);
  EXPECT_NE(added->GetStartPoint(), start);
  db.MoveRotateLineById(2, 5000, -3000, {100, 200}, 90.0, 1);
  EXPECT_EQ(added->GetStartPoint(), start);
  EXPECT_EQ(added->GetEndPoint(), end);

  TPCBLine changed = LineOn(70, {0, 0}, {2000, 0});
  changed.SetId(1);
  db.UpdateLine(&changed);
  EXPECT_EQ(db.FindLineById(1)->GetLayer(), 70);
  db.DeleteLineById(1);
  EXPECT_EQ(db.GetLineCount(), 1);
  EXPECT_EQ(db.FindLineById(1), nullptr);

  // Dimensions count their ids apart from lines and texts: two lines and a text have been added by
  // now, and the second linear still gets id 2.
  TLinear linear;
  db.AddLinear(&linear);
  db.AddLinear(&linear);
  EXPECT_EQ(db.GetLastAddedLinearId(), 2);
  EXPECT_EQ(db.GetLinearCount(), 2);
  EXPECT_EQ(db.GetDimensionCount(), 2);  // the total over the twelve kinds
  EXPECT_EQ(db.GetDimensionObjectCount(), 2);
}

// The same class of lists is used in two ways. A selection set refers to objects of a live board
// and frees none of them; a database used as a clipboard makes its own copies of pads, vias and
// lines and frees those, while designators stay references.
TEST(BrevanDatabase, SetsReferAndClipboardsOwn) {
  TBrevanDatabase live;
  const TPCBLine silk = LineOn(69, {0, 0}, {1000, 0});
  live.AddLine(&silk);
  TPCBLine* line = live.GetLine(0);
  {
    // The set lives in an inner block so that its destructor has run before the live line is
    // checked below. A set that freed what it refers to would leave that line dangling.
    auto set = std::make_unique<TBrevanSelection>();
    set->AddLineRef(line);
    TElecPad pad;
    set->AddSelectedPad(&pad);
    EXPECT_EQ(set->GetLine(0), line);
    set->ClearLists(1);
    EXPECT_EQ(set->GetLineCount(), 0);
  }
  EXPECT_EQ(live.GetLine(0), line);  // the set freed nothing
  EXPECT_EQ(line->GetLayer(), 69);

  TBrevanDatabase clipboard;
  TElecPad pad;
  pad.SetNetID(4);
  TElecVia via;
  via.SetSeqNo(3);
  via.SetTrackID(2);
  // With 0 as the second argument the copy goes into the clipboard's own held list and loses its
  // ties to the source board: net 4 becomes 0, and the via's sequence number 3 and track 2 become
  // 0 as well.
  clipboard.AddPad(&pad, 0);
  clipboard.AddVia(&via, 0);
  TPCBText designator;
  clipboard.AddSelectedDesignator(&designator);
  clipboard.AddLine(&silk);
  ASSERT_EQ(clipboard.GetSelectedPadCount(), 1);
  EXPECT_NE(clipboard.GetSelectedPad(0), &pad);
  EXPECT_EQ(clipboard.GetSelectedPad(0)->GetNetID(), 0);
  EXPECT_EQ(clipboard.GetSelectedVia(0)->GetSeqNo(), 0);
  EXPECT_EQ(clipboard.GetSelectedVia(0)->GetTrackID(), 0);
  // The copied via is tied to the clipboard's own via group, so its style does not depend on the
  // group of the board it came from.
  EXPECT_EQ(clipboard.GetSelectedVia(0)->GetViaGroup(), &clipboard.GetViaGroup());
  clipboard.FreeObjects();
  EXPECT_EQ(clipboard.GetSelectedPadCount(), 0);
  EXPECT_EQ(clipboard.GetSelectedViaCount(), 0);
  EXPECT_EQ(clipboard.GetLineCount(), 0);
  EXPECT_EQ(clipboard.GetSelectedDesignatorCount(), 1);  // designators are not the clipboard's
  // The designator is declared after the clipboard and is therefore destroyed before it. Clearing
  // here drops held references while the text still exists.
  clipboard.ClearSelection();
}

// One row of the grid table: the board's origin, the grid step, and the x expected for the first
// grid line. The name is printed when a row fails.
struct GridCase {
  const char* Name;
  TPoint Origin;
  std::int32_t Step;
  std::int32_t FirstX;
};

// The first line is the leftmost x inside the board that lies a whole number of steps from the
// origin. With the origin at 10300000 and a step of 200000, one step back gives 10100000; another
// would give 9900000, left of the edge at 10000000. A step of 0 yields the board's edge.
TEST(BrevanDatabase, GridLinesAlignToTheOrigin) {
  const GridCase cases[] = {
      {"origin at zero", {0, 0}, 200000, 10000000},
      {"origin left of the board", {-200000, 0}, 200000, 10000000},
      {"origin right of the edge", {10100000, 0}, 200000, 10100000},
      {"origin far right", {10300000, 0}, 200000, 10100000},
      {"no step", {0, 0}, 0, 10000000},
  };
  for (const GridCase& c : cases) {
    TBrevanDatabase db;
    db.SetOrigin(c.Origin);
    const TGridLines lines = db.ComputeGridLines(c.Step);
    EXPECT_EQ(lines.FirstX, c.FirstX) << c.Name;
    // The last line must be the rightmost that still fits: from 10100000 in steps of 200000 it is
    // 109900000, as the next would pass 110000000. A step of 0 is left out because the remainder
    // below would divide by zero.
    if (c.Step > 0) {
      EXPECT_LE(lines.LastX, db.GetBoardRect().Right) << c.Name;
      EXPECT_GT(lines.LastX + c.Step, db.GetBoardRect().Right) << c.Name;
      EXPECT_EQ((lines.LastX - lines.FirstX) % c.Step, 0) << c.Name;
    }
  }

  TBrevanDatabase db;
  // A visible grid of 0 cannot be drawn, so refreshing the extents replaces it by a default:
  // 1000000 for the first grid and 100000 for the second, which is 100 mil and 10 mil.
  db.GetBoardOption().SetVisibleGrid1(0);
  db.GetBoardOption().SetVisibleGrid2(0);
  db.RefreshBoardExtents();
  EXPECT_EQ(db.GetBoardOption().GetVisibleGrid1(), 1000000);
  EXPECT_EQ(db.GetBoardOption().GetVisibleGrid2(), 100000);
}

// Coordinates are whole numbers of 10000 to the mil. A millimetre is 39.37 mil, hence the scale of
// 393700.
TEST(BrevanDatabase, Units) {
  TBrevanDatabase db;
  db.GetBoardOption().SetUnit(1);
  EXPECT_EQ(db.GetUnitText(), "mil");
  EXPECT_EQ(db.GetUnitScale(), 10000);
  db.ToggleUnit();
  EXPECT_EQ(db.GetUnitText(), "mm");
  EXPECT_EQ(db.GetUnitScale(), 393700);

  std::int32_t rounding = -1;
  std::string name = "unchanged";
  // The unit is recognised only by its exact scale. For an unknown one such as 12345 the name is
  // left as it was, so a caller has to set it beforehand. The names given here also differ from
  // GetUnitText: "mils" against "mil".
  TBrevanDatabase::GetUnitNameAndRounding(12345, rounding, name);
  EXPECT_EQ(name, "unchanged");
  TBrevanDatabase::GetUnitNameAndRounding(10000, rounding, name);
  EXPECT_EQ(name, "mils");
  EXPECT_EQ(rounding, 1000);
  TBrevanDatabase::GetUnitNameAndRounding(393700, rounding, name);
  EXPECT_EQ(name, "mm");
  EXPECT_EQ(rounding, 10000);
}

TEST(BrevanDatabase, LayerMovesAndRooms) {
  TBrevanDatabase db;
  const TPCBLine inner = LineOn(62, {0, 0}, {1000, 0});
  db.AddLine(&inner);
  // Moving a layer marks each object it moves, and a marked object is passed over until the marks
  // are reset. This lets a series of moves remap several layers without carrying one object along
  // the chain 62, 63, 64. Reset the marks before each new series.
  db.ResetLayerMoveMarks();
  db.MoveLayer(62, 63);
  db.MoveLayer(63, 64);  // marks not reset: the line moves once
  EXPECT_EQ(db.GetLine(0)->GetLayer(), 63);
  db.ResetLayerMoveMarks();
  db.MoveLayer(63, 64);
  EXPECT_EQ(db.GetLine(0)->GetLayer(), 64);

  db.GetDesignRuleSet().AddNewRoomDefinition();
  db.GetBoardOption().SetSheetX(1000);
  db.GetBoardOption().SetSheetWidth(5000);
  // Rooms take their x range from the sheet: the left edge of 1000 and the width of 5000 give
  // corners at 1000 and 6000.
  db.FitRoomsToBoard();
  const std::int32_t rooms = db.GetDesignRuleSet().GetRoomDefinitionCount();
  ASSERT_GT(rooms, 0);
  const TRoomDefinition* room = db.GetDesignRuleSet().GetRoomDefinition(rooms - 1);
  EXPECT_EQ(room->GetFirstCorner().X, 1000);
  EXPECT_EQ(room->GetSecondCorner().X, 6000);
}

// Deleting a component takes its pads out of their nets with the tracks that end
// at them, and its id out of the user classes; a copy of it deletes nothing.
TEST(BrevanDatabase, DeleteComponentTakesItsTracksAlong) {
  TBrevanDatabase db;
  TFotrelDatabase& library = db.GetFootprintLibrary();
  const std::int32_t footprint = library.NewFootprint();
  // The footprint gets its pads before the components take its id; each component then has two
  // pads of its own to connect.
  library.FindFootprintByID(footprint)->AddNewPad();
  library.FindFootprintByID(footprint)->AddNewPad();
  TComponentSystem& components = db.GetComponentSystem();
  // Class 0 holds every component of the board, including the holder of the free pads, which is
  // why the count below is 3 with two components added. The user class only lists members that
  // class 0 also holds.
  TPCBComponentClass& all = *components.FindClassByID(0);
  TPCBComponent* r1 = all.AddNewComponent();
  r1->SetFootprintID(footprint);
  TPCBComponent* r2 = all.AddNewComponent();
  r2->SetFootprintID(footprint);
  ASSERT_EQ(r1->GetPadCount(), 2);
  TPCBComponentClass* user = components.AddClass();
  user->AddMember(r1);
  user->AddMember(r2);

  TNetClass& nets = *db.GetNetSystem().FindClassByID(0);
  TSingleNet* vcc = nets.AddNewNet();
  TSingleNet* gnd = nets.AddNewNet();
  // Puts both pads into the net and joins them with a track that has no segments: deletion goes by
  // the tracks' end pads, not by their geometry.
  auto connect = [](TSingleNet* net, TElecPad* a, TElecPad* b) {
    net->AddPad(a);
    net->AddPad(b);
    TTrack* t = net->AddNewTrack();
    t->SetStartPad(a);
    t->SetEndPad(b);
  };
  connect(vcc, r1->GetPad(0), r2->GetPad(0));
  connect(gnd, r2->GetPad(1), r1->GetPad(1));  // r1's pad at the end
  TElecPad* loose = r2->GetPad(1);
  // This track ends at no pad of r1, so it has to survive although it shares its net, and one pad,
  // with a track that goes.
  TTrack* keep = gnd->AddNewTrack();
  keep->SetStartPad(loose);

  // The board recognises its component by the object itself and not by the id, so a copy with r1's
  // id is refused.
  TPCBComponent stranger;
  stranger.SetID(r1->GetID());
  db.DeleteComponent(&stranger);  // not the board's own: nothing happens
  db.DeleteComponent(nullptr);
  EXPECT_EQ(all.GetComponentCount(), 3);  // the free-pad holder, r1, r2
  EXPECT_EQ(vcc->GetPadCount(), 2);

  // The id is read first because r1 must not be used once it is deleted.
  const std::int32_t id = r1->GetID();
  db.DeleteComponent(r1);
  EXPECT_EQ(all.FindComponentByID(id), nullptr);
  EXPECT_EQ(user->GetComponentCount(), 1);
  EXPECT_EQ(user->GetComponent(0), r2);
  EXPECT_EQ(vcc->GetPadCount(), 1);
  EXPECT_EQ(vcc->GetTrackCount(), 0);
  EXPECT_EQ(gnd->GetPadCount(), 1);
  ASSERT_EQ(gnd->GetTrackCount(), 1);
  EXPECT_EQ(gnd->GetTrack(0), keep);
}

// The teardrop attribute reaches only the ends that carry a teardrop, and
// never "No Net".
TEST(BrevanDatabase, TeardropAttributeOnTeardropEnds) {
  TBrevanDatabase db;
  TNetClass& nets = *db.GetNetSystem().FindClassByID(0);
  TSingleNet* signal = nets.AddNewNet();
  // Index 0 is the segment on "No Net", index 1 the one on the signal net. Both carry a teardrop
  // at the start only.
  TTrackSeg* ends[2] = {};
  for (TSingleNet* net : {db.FindNetById(0), signal}) {
    TTrackSeg* seg = net->AddNewTrack()->AppendNewSeg();
    seg->SetTearDropAtStart(1);
    ends[net == signal ? 1 : 0] = seg;
  }
  // Teardrops start out visible, so the 0 found after the call can only come from it. In
  // GetTearDrop 1 selects the start and 0 the end.
  ASSERT_EQ(ends[1]->GetTearDrop(0)->GetVisible(), 1);
  db.SetTeardropAttribute(0);
  EXPECT_EQ(ends[1]->GetTearDrop(1)->GetVisible(), 0);  // start end
  EXPECT_EQ(ends[1]->GetTearDrop(0)->GetVisible(), 1);  // no teardrop at the end
  EXPECT_EQ(ends[0]->GetTearDrop(1)->GetVisible(), 1);  // "No Net"
}

// Connections are rebuilt on every net but "No Net"; the pads stay the nets'.
TEST(BrevanDatabase, OptimizeNetConnectionsBuildsEachNet) {
  TBrevanDatabase db;
  TNetClass& nets = *db.GetNetSystem().FindClassByID(0);
  TSingleNet* signal = nets.AddNewNet();
  // The vector owns the pads and the nets hold plain pointers to them. Each pad gets its own
  // component id, 1 to 6, so that no two share the pair of component and pad id.
  std::vector<std::unique_ptr<TElecPad>> pads;
  for (TSingleNet* net : {db.FindNetById(0), signal}) {
    for (TPoint at : {TPoint{0, 10}, TPoint{5, 10}, TPoint{20, 10}}) {
      pads.push_back(std::make_unique<TElecPad>());
      pads.back()->SetComponentID(static_cast<std::int32_t>(pads.size()));
      pads.back()->SetPadID(1);
      pads.back()->SetPosition(at);
      net->AddPad(pads.back().get());
    }
  }
  db.OptimizeNetConnections();
  EXPECT_EQ(db.FindNetById(0)->GetTrackCount(), 0);
  // Three pads in a row need two connections, one fewer than the pads, and both ends of each must
  // be tied to a pad.
  ASSERT_EQ(signal->GetTrackCount(), 2);  // a daisy chain without a rule
  EXPECT_EQ(signal->GetPadCount(), 3);
  for (std::int32_t t = 0; t < 2; ++t) {
    EXPECT_NE(signal->GetTrack(t)->GetStartPad(), nullptr);
    EXPECT_NE(signal->GetTrack(t)->GetEndPad(), nullptr);
  }
  db.OptimizeNetConnections();  // a built net keeps its connections
  EXPECT_EQ(signal->GetTrackCount(), 2);
}

// The outline pass reaches the nets' copper shapes.
TEST(BrevanDatabase, UpdateOutlinesReachesNetShapes) {
  TBrevanDatabase db;
  TSingleNet* net = db.GetNetSystem().FindClassByID(0)->AddNewNet();
  const TPCBLine line = LineOn(1, {0, 0}, {1000, 0});
  TPCBLine* live = net->AddLine(&line, 0);
  ASSERT_NE(live, nullptr);
  live->UpdateOutline();
  std::vector<TPoint> before;
  live->GetOutlinePoints(before);
  // Moving an end point does not rebuild the stored outline. The check that it is still the old
  // one makes sure that the later difference comes from UpdateOutlines and not from the setter.
  live->SetEndPoint({0, 1000});
  std::vector<TPoint> stale;
  live->GetOutlinePoints(stale);
  ASSERT_EQ(stale, before);
  db.UpdateOutlines(nullptr, nullptr);
  std::vector<TPoint> after;
  live->GetOutlinePoints(after);
  EXPECT_NE(after, before);
}

}  // namespace
}  // namespace board

namespace board {
namespace {

// Collecting gathers one font per distinct look and writes the font's id back into the board's
// texts. The two texts of height 250000 therefore share the third font, and the default of size
// 1000000 is always at index 0.
TEST(BrevanDatabase, CollectFontsStartsWithTheDefault) {
  TBrevanDatabase db;
  TPCBText text;
  text.SetLayer(69);
  text.SetHeight(250000);
  db.AddText(&text);
  db.AddText(&text);
  const std::unique_ptr<TDFontSystem> fonts = db.CollectFonts();
  // The default, the free-pad holder's texts' one and the free texts' one.
  ASSERT_EQ(fonts->GetCount(), 3);
  EXPECT_EQ(fonts->GetFont(0)->GetDFontSize(), 1000000);
  EXPECT_EQ(fonts->GetFont(2)->GetDFontSize(), 250000);
  EXPECT_EQ(db.GetText(0)->GetFontID(), fonts->GetFont(2)->GetDFontID());
  EXPECT_EQ(db.GetText(1)->GetFontID(), db.GetText(0)->GetFontID());
}

}  // namespace
}  // namespace board

namespace board {
namespace {

TEST(BrevanDatabase, CounterpartScopesAndNetPairClearance) {
  TBrevanDatabase db;
  TRuteObject a, b;
  a.SetKind(1);
  a.SetNetId(5);
  b.SetKind(1);
  b.SetNetId(7);
  // Given the two net scopes of a rule and one net, the result is the scope of the other side: net
  // 7 belongs to b, so a is returned. A net in neither scope gives null.
  EXPECT_EQ(db.GetCounterpartScope(&a, &b, 7), &a);
  EXPECT_EQ(db.GetCounterpartScope(&a, &b, 5), &b);
  EXPECT_EQ(db.GetCounterpartScope(&a, &b, 9), nullptr);

  // One enabled whole-board rule of 100000 answers for any pair.
  TClearance* rule = db.GetDesignRuleSet().GetDefaultClearance();
  ASSERT_NE(rule, nullptr);
  rule->SetGap(100000);
  TSingleNet* first = db.GetNetSystem().FindClassByID(0)->AddNewNet();
  TSingleNet* second = db.GetNetSystem().FindClassByID(0)->AddNewNet();
  // Rules reach the nets only through ApplyRules, so it has to run after the nets are added and
  // the gap is set. A null net in the pair gives a clearance of 0.
  db.ApplyRules();
  EXPECT_EQ(db.GetNetPairClearance(first, second), 100000);
  EXPECT_EQ(db.GetNetPairClearance(nullptr, second), 0);
  EXPECT_EQ(db.FindNetById(first->GetNetID()), first);
  EXPECT_EQ(db.GetModified(), 1);
}

}  // namespace
}  // namespace board

namespace board {
namespace {

TEST(BrevanDatabase, PoursFollowTheirNetsAndNetsRenumber) {
  TBrevanDatabase db;
  TNetClass& all = *db.GetNetSystem().FindClassByID(0);
  TSingleNet* gnd = all.AddNewNet();
  gnd->SetName("GND");
  TSmartCopper pour;
  pour.SetNetName("GND");
  db.GetSmartCopperSystem().AddSmartCopper(&pour);
  pour.SetNetName("GONE");  // names no net
  db.GetSmartCopperSystem().AddSmartCopper(&pour);
  // A pour is tied to its net by name and the id is looked up again from it. A name that no net
  // has turns the pour into one of "No Net", with id 0 and the name replaced.
  db.RefreshPourNetIds();
  EXPECT_EQ(db.GetSmartCopperSystem().GetSmartCopper(0)->GetNetId(), gnd->GetNetID());
  EXPECT_EQ(db.GetSmartCopperSystem().GetSmartCopper(1)->GetNetId(), 0);
  EXPECT_EQ(db.GetSmartCopperSystem().GetSmartCopper(1)->GetNetName(), "No Net");
  EXPECT_EQ(db.GetSmartCopperSystem().GetSmartCopper(1)->GetId(), 2);

  // Nets loaded with ids 3, 8, 12 take 1, 2, 3.
  TSingleNet* a = all.AddNewNet();
  TSingleNet* b = all.AddNewNet();
  gnd->SetNetID(3);
  a->SetNetID(8);
  b->SetNetID(12);
  // Renumbering closes the gaps but keeps the order of the nets. "No Net" stays at 0, so the first
  // real net gets 1.
  db.Renumber();
  EXPECT_EQ(gnd->GetNetID(), 1);
  EXPECT_EQ(a->GetNetID(), 2);
  EXPECT_EQ(b->GetNetID(), 3);

  // A net scope naming a net that does not exist keeps its name and names no net.
  TRuteObject scope;
  scope.SetKind(1);
  scope.SetName("MISSING");
  // Unlike a pour, a rule scope keeps a name it cannot find and is marked with kScopeGone, so it
  // does not slide over to "No Net".
  db.BindNetScope(&scope);
  EXPECT_EQ(scope.GetKind(), 1);
  EXPECT_EQ(scope.GetName(), "MISSING");
  EXPECT_EQ(scope.GetNetId(), kScopeGone);
  scope.SetKind(1);
  scope.SetName("GND");
  db.BindNetScope(&scope);
  EXPECT_EQ(scope.GetNetId(), 1);

  // Free vias go to the track 0 of "No Net", which is made once.
  TElecVia via;
  // With 1 as the second argument the via goes to the board's nets and not to the held list. The
  // vias on the shared track are numbered in turn, so the second gets sequence number 2.
  db.AddVia(&via, 1);
  db.AddVia(&via, 1);
  const TSingleNet* noNet = db.FindNetById(0);
  ASSERT_NE(noNet->FindTrackByID(0), nullptr);
  EXPECT_EQ(noNet->GetTrackCount(), 1);
  EXPECT_EQ(noNet->FindTrackByID(0)->GetViaCount(), 2);
  EXPECT_EQ(noNet->FindTrackByID(0)->GetVia(1)->GetSeqNo(), 2);

  // Plane layers keep only the names of nets of a non-zero id.
  TLayer* plane = db.GetLayerStack().GetLayer(5);
  plane->SetLayerType(3);
  for (const char* name : {"GND", "", "No Net", "GONE"}) plane->AddNetName(name);
  db.DropUnknownPlaneNets();
  ASSERT_EQ(plane->GetNetCount(), 1);
  std::string kept;
  plane->GetNetName(0, kept);
  EXPECT_EQ(kept, "GND");

  // Deleting a net leaves its number free: four nets become three, and nothing moves up into id 2
  // until the next renumbering.
  db.DeleteNet(a);
  EXPECT_EQ(db.FindNetById(2), nullptr);
  EXPECT_EQ(all.GetNetCount(), 3);
}

}  // namespace
}  // namespace board
