// A live board saved through its snapshot and the board file and opened into a new
// live board: components with their pads on nets, tracks bound to their end pads,
// via styles, free primitives; the "No Net" rule and the dissolving of weak nets.

#include "board/model/document/BoardConversion.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/dimensions/DimensionSystem.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "platform/RecordWriter.h"

namespace board {
namespace {

std::vector<std::uint8_t> Saved(TBrevanDatabase& db) {
  TPureBrevanDatabase saved;
  CopyDatabaseToSnapshot(&db, &saved);
  platform::RecordWriter writer;
  EXPECT_TRUE(WriteBoardStream(saved, writer));
  return writer.Data();
}

std::unique_ptr<TBrevanDatabase> SaveAndOpen(TBrevanDatabase& db) {
  TPureBrevanDatabase read;
  std::string detail;
  EXPECT_TRUE(ReadBoardStream(read, Saved(db), "/b/", 0, "small.Brevan", &detail)) << detail;
  auto opened = std::make_unique<TBrevanDatabase>();
  CopySnapshotToDatabase(opened.get(), &read);
  return opened;
}

TEST(BoardConversion, ABoardSavedAndOpenedKeepsItsObjectsAndLinks) {
  const auto db = testing::SmallLiveBoard();
  const auto opened = SaveAndOpen(*db);
  EXPECT_EQ(opened->GetDocumentName(), "small.Brevan");
  ASSERT_EQ(opened->GetViaGroup().GetCount(), 2);
  EXPECT_EQ(opened->GetViaGroup().GetVia(1)->GetName(), "Blind");
  const TPCBComponentClass& components = *opened->GetComponentSystem().AllComponents();
  TPCBComponent* r2 = components.FindComponentByDesignator("R2");
  ASSERT_NE(r2, nullptr);
  EXPECT_EQ(r2->GetPosition(), (TPoint{1000000, 0}));
  ASSERT_EQ(r2->GetPadCount(), 2);

  const TNetClass& nets = *opened->GetNetSystem().AllNets();
  TSingleNet* a = nets.FindNetByName("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetPadCount(), 2);
  EXPECT_EQ(r2->FindPadByName("1")->GetNetID(), a->GetNetID());
  ASSERT_EQ(a->GetTrackCount(), 1);
  const TTrack& track = *a->GetTrack(0);
  EXPECT_EQ(track.GetSegCount(), 1);
  EXPECT_EQ(track.GetEndPad(), r2->FindPadByName("1"));
  // A net of one pad goes back to "No Net".
  TSingleNet* b = nets.FindNetByName("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetPadCount(), 0);
  EXPECT_EQ(components.FindComponentByDesignator("R1")->FindPadByName("2")->GetNetID(), 0);
}

TEST(BoardConversion, APadOfADissolvedNetLosesItsPlaneConnectionsAsOnNoNet) {
  const auto db = testing::SmallLiveBoard();
  db->GetComponentSystem().AllComponents()->FindComponentByDesignator("R1")->FindPadByName("2")->SetAllPlaneFlags(1);
  const auto opened = SaveAndOpen(*db);
  const TElecPad& pad = *opened->GetComponentSystem().AllComponents()->FindComponentByDesignator("R1")->FindPadByName("2");
  EXPECT_EQ(pad.GetNetID(), 0);
  EXPECT_EQ(pad.GetPlaneFlags(), TPlaneFlags{});
  // So the board opened once is saved as it is opened again.
  EXPECT_EQ(Saved(*SaveAndOpen(*opened)), Saved(*opened));
}

TEST(BoardConversion, ABaselineKeepsTheFontOfItsText) {
  TBrevanDatabase db;
  TDataBaseline baseline;
  db.GetDimensionSystem().AddBaseline(&baseline);
  TPCBText& text = *db.GetDimensionSystem().GetBaseline(0)->GetText();
  platform::CanvasFont face = text.GetFont();
  face.Name = "Arial";
  text.SetFont(face);
  const auto opened = SaveAndOpen(db);
  ASSERT_EQ(opened->GetDimensionSystem().GetBaselineCount(), 1);
  EXPECT_EQ(opened->GetDimensionSystem().GetBaseline(0)->GetText()->GetFont().Name, "Arial");
}

TEST(BoardConversion, AFontNumberedZeroIsNoTextsFont) {
  // The saver numbers fonts from 1, and a datum's value text, whose font its record
  // does not store, carries 0: a font 0 from elsewhere must not restyle it only at
  // the first open.
  TPureBrevanDatabase snapshot;
  TDFont font;
  font.SetDFontID(0);
  font.SetDFontSize(0);
  snapshot.GetFontSystem().AddCopy(&font);
  TDataDatum datum;
  snapshot.GetDimensionSystem().AddDatumCopy(&datum);
  TBrevanDatabase opened;
  CopySnapshotToDatabase(&opened, &snapshot);
  EXPECT_EQ(Saved(*SaveAndOpen(opened)), Saved(opened));
}

TEST(BoardConversion, AFootprintsOwnTextsKeepTheirHeightsAndFaces) {
  // A footprint text stores only the id of its font; the font, with the height, is
  // in the board's font table.
  TBrevanDatabase db;
  TFotrelDatabase& library = db.GetFootprintLibrary();
  TFootprint& footprint = *library.FindFootprintByID(library.NewFootprint());
  footprint.SetName("R0603");
  struct TCase {
    const char* text;
    std::int32_t height;
    const char* face;
  };
  const TCase cases[] = {{"REF", 196850, "Times New Roman"},  // 0.5 mm
                         {"VAL", 196850, "Arial"},
                         {"BIG", 1000000, "Times New Roman"},  // the height of the board's first font
                         {"TOP", 2540000, "Times New Roman"}};
  TPCBText text;
  for (const TCase& c : cases) {
    text.SetText(c.text);
    text.SetHeight(c.height);
    platform::CanvasFont face = text.GetFont();
    face.Name = c.face;
    text.SetFont(face);
    footprint.AddText(&text);
  }
  const auto opened = SaveAndOpen(db);
  const TFootprint* read = opened->GetFootprintLibrary().FindFootprintByName("R0603");
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetTextCount(), 4);
  for (std::int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].text);
    EXPECT_EQ(read->GetText(i)->GetText(), cases[i].text);
    EXPECT_EQ(read->GetText(i)->GetHeight(), cases[i].height);
    EXPECT_EQ(read->GetText(i)->GetFont().Name, cases[i].face);
  }
  EXPECT_EQ(Saved(*SaveAndOpen(*opened)), Saved(*opened));
}

TEST(BoardConversion, ARealNetStoredAsZeroComesLastAfterNoNet) {
  TPureBrevanDatabase snapshot;
  TPureNetClass& nets = *snapshot.GetNetSystem().GetClass(0);
  TPureSingleNet& real = *nets.NewNet();  // identifier 0
  real.SetDataName("REAL");
  nets.NewNet()->SetDataName("OTHER");
  TBrevanDatabase opened;
  CopySnapshotToDatabase(&opened, &snapshot);
  const TNetClass& live = *opened.GetNetSystem().AllNets();
  ASSERT_EQ(live.GetNetCount(), 3);
  EXPECT_EQ(live.GetNet(0)->GetName(), "No Net");
  EXPECT_EQ(live.GetNet(2)->GetName(), "REAL");
}

TEST(BoardConversion, ThePadsAtTheTrackEndsOfARealNetStoredAsZeroMoveWithIt) {
  const auto db = board::testing::SmallLiveBoard();
  TPCBComponentClass& components = *db->GetComponentSystem().AllComponents();
  TElecPad* r1Pad2 = components.FindComponentByDesignator("R1")->FindPadByName("2");
  TElecPad* r2Pad2 = components.FindComponentByDesignator("R2")->FindPadByName("2");
  TTrack& track = *db->GetNetSystem().AllNets()->GetNet(0)->AddNewTrack();
  track.SetStartPad(r2Pad2);
  track.SetEndPad(r1Pad2);
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(db.get(), &snapshot);
  TPureNetClass& plainNets = *snapshot.GetNetSystem().GetClass(0);
  ASSERT_EQ(plainNets.GetNetCount(), 3);
  plainNets.GetNet(0)->SetDataName("REAL");

  TBrevanDatabase opened;
  CopySnapshotToDatabase(&opened, &snapshot);
  const TNetClass& nets = *opened.GetNetSystem().AllNets();
  ASSERT_EQ(nets.GetNetCount(), 4);
  const TSingleNet& real = *nets.GetNet(3);
  EXPECT_EQ(real.GetName(), "REAL");
  EXPECT_EQ(real.GetNetID(), 3);
  const TPCBComponentClass& live = *opened.GetComponentSystem().AllComponents();
  TElecPad* start = live.FindComponentByDesignator("R2")->FindPadByName("2");
  TElecPad* end = live.FindComponentByDesignator("R1")->FindPadByName("2");
  EXPECT_EQ(start->GetNetID(), 3);
  EXPECT_EQ(end->GetNetID(), 3);
  ASSERT_EQ(real.GetTrackCount(), 1);
  EXPECT_EQ(real.GetTrack(0)->GetStartPad(), start);
  EXPECT_EQ(real.GetTrack(0)->GetEndPad(), end);
  EXPECT_EQ(nets.FindNetByName("B")->GetPadCount(), 0);
}

// Opening moves the snapshot into the board, freeing its pours and nets as they are
// taken: the board must be the one a copy gives, on a snapshot of every kind of
// object and on one whose net 0 is a real net (set aside while the others are freed).
TEST(BoardConversion, MovingASnapshotGivesTheBoardCopyingGives) {
  const auto realNetAtZero = [] {
    const auto db = board::testing::SmallLiveBoard();
    auto snapshot = std::make_unique<TPureBrevanDatabase>();
    CopyDatabaseToSnapshot(db.get(), snapshot.get());
    snapshot->GetNetSystem().GetClass(0)->GetNet(0)->SetDataName("REAL");
    return snapshot;
  };
  const std::vector<std::function<std::unique_ptr<TPureBrevanDatabase>()>> snapshots{
      [] { return board::testing::EveryKindBoard(); }, realNetAtZero};
  for (const auto& make : snapshots) {
    TBrevanDatabase copied;
    const std::unique_ptr<TPureBrevanDatabase> kept = make();
    CopySnapshotToDatabase(&copied, kept.get());
    TBrevanDatabase moved;
    MoveSnapshotToDatabase(&moved, make());
    const auto differences = board::testing::CompareBoards(copied, moved);
    EXPECT_TRUE(differences.Empty()) << differences.Text();
    const auto pours = board::testing::ComparePours(copied, moved);
    EXPECT_TRUE(pours.Empty()) << pours.Text();
    EXPECT_GT(moved.GetNetSystem().AllNets()->GetNetCount(), 1);
  }
  // Nothing to move: the board stays as it is.
  TBrevanDatabase untouched;
  const TBrevanDatabase fresh;
  MoveSnapshotToDatabase(&untouched, nullptr);
  EXPECT_EQ(untouched.GetNetSystem().AllNets()->GetNetCount(), fresh.GetNetSystem().AllNets()->GetNetCount());
}

// The library's footprints are numbered anew in the snapshot and again on open;
// every component still takes its own footprint, whatever gaps the ids had.
TEST(BoardConversion, ComponentsKeepTheirFootprintsWhenTheLibraryHasIdGaps) {
  TBrevanDatabase db;
  TFotrelDatabase& library = db.GetFootprintLibrary();
  const char* names[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) {
    TFootprint* f = library.FindFootprintByID(library.NewFootprint());
    f->SetName(names[i]);
    for (int p = 0; p <= i; ++p) f->AddNewPad()->SetDesignator(std::to_string(p + 1));
  }
  // Taken out and D, B, A put back: identifiers 5, 6, 7, with 0 to 4 free.
  auto taken = library.ClearListOnly();
  for (const int keep : {4, 2, 1}) library.AddFootprintObject(std::move(taken[static_cast<std::size_t>(keep)]));
  ASSERT_EQ(library.FindFootprintByName("A")->GetId(), 7);
  const char* placed[] = {"D", "B", "A"};
  for (const char* name : placed) {
    TPCBComponent* part = db.GetComponentSystem().AllComponents()->AddNewComponent();
    part->SetFootprintID(library.FindFootprintByName(name)->GetId());
    part->GetDesignator().SetText(std::string("U") + name);
  }
  const auto opened = SaveAndOpen(db);
  const TPCBComponentClass& components = *opened->GetComponentSystem().AllComponents();
  for (const int i : {0, 1, 3}) {
    const TPCBComponent* part = components.FindComponentByDesignator(std::string("U") + names[i]);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetFootprintName(), names[i]);
    EXPECT_EQ(part->GetPadCount(), i + 1) << names[i];
  }
}

// Free shapes and net shapes numbered with gaps (as after deletions): the track
// ending on a net arc and the dimensions measuring arcs and circles keep their
// shapes through save and open, each shape told apart by its radius point.
TEST(BoardConversion, ShapeReferencesSurviveIdentifierGaps) {
  const auto db = board::testing::SmallLiveBoard();
  const auto arcAt = [](std::int32_t x, std::int32_t layer) {
    TDataPCBArc arc;
    arc.SetRadiusPointX(x);
    arc.SetLayer(layer);
    return arc;
  };
  TPCBPlanarSystem& free = db->GetPlanarSystem();
  for (const std::int32_t x : {100, 200}) {
    const TDataPCBArc arc = arcAt(x, 57);
    free.AddArc(&arc, 0);
  }
  free.GetArc(0)->SetId(4);
  free.GetArc(1)->SetId(9);
  TDataPCBCircle circle;
  circle.SetLayer(57);
  free.AddCircle(&circle, 0);
  free.AddCircle(&circle, 0);
  free.GetCircle(1)->SetId(7);
  TSingleNet& a = *db->GetNetSystem().AllNets()->FindNetByName("A");
  for (const std::int32_t x : {300, 400}) {
    const TDataPCBArc arc = arcAt(x, 1);
    a.AddArc(&arc, 0);
  }
  a.GetArc(0)->SetId(5);
  a.GetArc(1)->SetId(12);
  a.GetArc(1)->SetNetID(a.GetNetID());
  TTrack& toArc = *a.AddNewTrack();
  toArc.SetStartPad(a.GetPad(0));
  toArc.SetEndArc(a.GetArc(1));
  TRadial radial;
  radial.SetArc(a.GetArc(1));
  db->GetDimensionSystem().AddRadial(&radial);
  TLinearDiameter linearDiameter;
  linearDiameter.SetArc(free.GetArc(1));
  db->GetDimensionSystem().AddLinearDiameter(&linearDiameter);
  TRadialDiameter radialDiameter;
  radialDiameter.SetCircle(free.GetCircle(1));
  db->GetDimensionSystem().AddRadialDiameter(&radialDiameter);

  const auto opened = SaveAndOpen(*db);
  const TSingleNet& net = *opened->GetNetSystem().AllNets()->FindNetByName("A");
  ASSERT_EQ(net.GetTrackCount(), 2);
  ASSERT_NE(net.GetTrack(1)->GetEndArc(), nullptr);
  EXPECT_EQ(net.GetTrack(1)->GetEndArc()->GetRadiusPointX(), 400);
  const auto& dimensions = opened->GetDimensionSystem();
  const TRadial& openedRadial = *dimensions.GetRadial(0);
  EXPECT_EQ(openedRadial.GetMeasuredNetId(), net.GetNetID());
  ASSERT_NE(net.FindArcById(openedRadial.GetMeasuredId()), nullptr);
  EXPECT_EQ(net.FindArcById(openedRadial.GetMeasuredId())->GetRadiusPointX(), 400);
  const TPCBArc* measuredArc = opened->GetPlanarSystem().FindArcById(dimensions.GetLinearDiameter(0)->GetMeasuredId());
  ASSERT_NE(measuredArc, nullptr);
  EXPECT_EQ(measuredArc->GetRadiusPointX(), 200);
  EXPECT_EQ(dimensions.GetRadialDiameter(0)->GetMeasuredId(), opened->GetPlanarSystem().GetCircle(1)->GetId());
}

// Class members are bound to class 0 by name, letter case ignored: the first net
// of that name is the member, also when the class held a later namesake.
TEST(BoardConversion, NetClassMembersAreTheFirstNetOfTheirName) {
  const auto db = board::testing::SmallLiveBoard();
  TNetClass& all = *db->GetNetSystem().AllNets();
  TSingleNet& lower = *all.AddNewNet();
  lower.SetName("a");
  TNetClass& power = *db->GetNetSystem().AddNewClass();
  power.SetName("Power");
  power.AddNetRef(&lower);
  power.AddNetRef(all.FindNetByName("B"));
  const auto opened = SaveAndOpen(*db);
  const TNetSystem& nets = opened->GetNetSystem();
  ASSERT_EQ(nets.GetClassCount(), 2);
  const TNetClass& openedPower = *nets.GetClass(1);
  EXPECT_EQ(openedPower.GetName(), "Power");
  ASSERT_EQ(openedPower.GetNetCount(), 2);
  EXPECT_EQ(openedPower.GetNet(0), nets.AllNets()->FindNetByName("A"));
  EXPECT_EQ(openedPower.GetNet(0)->GetName(), "A");
  EXPECT_EQ(openedPower.GetNet(1)->GetName(), "B");
}

// A net of many pads finds its track ends by hash rather than by walking its list.
TEST(BoardConversion, TheTracksOfANetOfManyPadsBindToTheirPads) {
  TBrevanDatabase db;
  TFotrelDatabase& library = db.GetFootprintLibrary();
  const std::int32_t footprint = library.NewFootprint();
  for (const char* name : {"1", "2"}) library.FindFootprintByID(footprint)->AddNewPad()->SetDesignator(name);
  TSingleNet& chain = *db.GetNetSystem().AllNets()->AddNewNet();
  chain.SetName("CHAIN");
  constexpr int kParts = 40;
  std::vector<TElecPad*> pads;
  for (int i = 0; i < kParts; ++i) {
    TPCBComponent* part = db.GetComponentSystem().AllComponents()->AddNewComponent();
    part->SetFootprintID(footprint);
    part->MoveTo({i * 100000, 0});
    part->GetDesignator().SetText("U" + std::to_string(i));
    for (const char* name : {"1", "2"}) {
      pads.push_back(part->FindPadByName(name));
      chain.AddPad(pads.back());
    }
  }
  for (std::size_t p = 1; p < pads.size(); ++p) {
    TTrack& track = *chain.AddNewTrack();
    track.SetStartPad(pads[p - 1]);
    track.SetEndPad(pads[p]);
  }
  const auto opened = SaveAndOpen(db);
  const TSingleNet& net = *opened->GetNetSystem().AllNets()->FindNetByName("CHAIN");
  ASSERT_EQ(net.GetPadCount(), 2 * kParts);
  ASSERT_EQ(net.GetTrackCount(), 2 * kParts - 1);
  const TPCBComponentClass& live = *opened->GetComponentSystem().AllComponents();
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
    const auto at = [&live](std::size_t p) {
      return live.FindComponentByDesignator("U" + std::to_string(p / 2))->FindPadByName(p % 2 == 0 ? "1" : "2");
    };
    EXPECT_EQ(net.GetTrack(t)->GetStartPad(), at(static_cast<std::size_t>(t))) << t;
    EXPECT_EQ(net.GetTrack(t)->GetEndPad(), at(static_cast<std::size_t>(t) + 1)) << t;
  }
}

// Each pad of a dissolved net joins "No Net" by a flying line to the nearest pad
// that "No Net" already holds: the smallest rounded distance, and among equals the
// pad listed first. Q0, Q1, Q2 start on "No Net"; nets "A" (X), "B1" (Y1), "B2"
// (Y2) and "B3" (Y3) have one pad each. The last net goes first.
TEST(BoardConversion, DissolvedPadsJoinTheNearestNoNetPadEarliestListedOnTies) {
  TBrevanDatabase db;
  TFotrelDatabase& library = db.GetFootprintLibrary();
  const std::int32_t footprint = library.NewFootprint();
  library.FindFootprintByID(footprint)->AddNewPad()->SetDesignator("1");
  TPCBComponentClass& components = *db.GetComponentSystem().AllComponents();
  const std::pair<const char*, TPoint> placed[] = {
      {"Q0", {0, 0}},       {"Q1", {2000, 0}},    {"Q2", {1029, 3000}}, {"Y1", {1000, 2000}},
      {"Y2", {3000, 0}},    {"Y3", {1000, 1000}}, {"X", {1000, 0}}};
  for (const auto& [name, at] : placed) {
    TPCBComponent* part = components.AddNewComponent();
    part->SetFootprintID(footprint);
    part->MoveTo(at);
    part->GetDesignator().SetText(name);
  }
  const auto pad = [](TBrevanDatabase& board, const char* name) {
    return board.GetComponentSystem().AllComponents()->FindComponentByDesignator(name)->FindPadByName("1");
  };
  TNetClass& nets = *db.GetNetSystem().AllNets();
  TSingleNet& a = *nets.AddNewNet();
  a.SetName("A");
  a.AddPad(pad(db, "X"));
  for (const char* name : {"Y1", "Y2", "Y3"}) {
    TSingleNet& b = *nets.AddNewNet();
    b.SetName(std::string("B") + (name + 1));
    b.AddPad(pad(db, name));
  }

  const auto opened = SaveAndOpen(db);
  const TSingleNet& noNet = *opened->GetNetSystem().AllNets()->GetNet(0);
  ASSERT_EQ(noNet.GetName(), "No Net");
  // Y3: Q0 and Q1 both 1414 away, Q0 listed first. Y2: Q1 at 1000. Y1: Q2 at
  // 1000.42 and Y3 at 1000 round alike, Q2 listed first. X: Q0, Q1 and Y3 all
  // 1000 away, Q0 listed first.
  const std::pair<const char*, const char*> joins[] = {{"Y3", "Q0"}, {"Y2", "Q1"}, {"Y1", "Q2"}, {"X", "Q0"}};
  ASSERT_EQ(noNet.GetTrackCount(), 4);
  for (std::int32_t t = 0; t < 4; ++t) {
    const TTrack& track = *noNet.GetTrack(t);
    EXPECT_EQ(track.GetStartPad(), pad(*opened, joins[t].first)) << joins[t].first;
    EXPECT_EQ(track.GetEndPad(), pad(*opened, joins[t].second)) << joins[t].first;
    EXPECT_EQ(track.GetFlyCount(), 1);
  }
  EXPECT_EQ(noNet.GetPadCount(), 7);
  EXPECT_EQ(opened->GetNetSystem().AllNets()->FindNetByName("B1")->GetPadCount(), 0);
}

// A board saved without its connections keeps every net of two or more pads,
// however few tracks it holds; only a net of fewer than two pads is dissolved.
TEST(BoardConversion, NetsOfTwoOrMorePadsStayWithoutTracks) {
  TBrevanDatabase db;
  TFotrelDatabase& library = db.GetFootprintLibrary();
  const std::int32_t footprint = library.NewFootprint();
  library.FindFootprintByID(footprint)->AddNewPad()->SetDesignator("1");
  TPCBComponentClass& components = *db.GetComponentSystem().AllComponents();
  for (int i = 0; i < 7; ++i) {
    TPCBComponent* part = components.AddNewComponent();
    part->SetFootprintID(footprint);
    part->MoveTo({i * 1000000, 0});
    part->GetDesignator().SetText("P" + std::to_string(i));
  }
  const auto pad = [](TBrevanDatabase& board, int i) {
    return board.GetComponentSystem().AllComponents()->FindComponentByDesignator("P" + std::to_string(i))->FindPadByName("1");
  };
  // "FOUR" of four pads and no track (below the pad count less 2), "TWO" of two, "ONE" of one.
  TNetClass& nets = *db.GetNetSystem().AllNets();
  const std::pair<const char*, std::vector<int>> made[] = {{"FOUR", {0, 1, 2, 3}}, {"TWO", {4, 5}}, {"ONE", {6}}};
  for (const auto& [name, pads] : made) {
    TSingleNet& net = *nets.AddNewNet();
    net.SetName(name);
    for (int i : pads) net.AddPad(pad(db, i));
  }
  // Through the file's bytes, and through the snapshot alone.
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(&db, &snapshot);
  std::vector<std::unique_ptr<TBrevanDatabase>> boards;
  boards.push_back(SaveAndOpen(db));
  boards.push_back(std::make_unique<TBrevanDatabase>());
  CopySnapshotToDatabase(boards.back().get(), &snapshot);
  for (const auto& opened : boards) {
    const TNetClass& live = *opened->GetNetSystem().AllNets();
    const std::pair<const char*, std::int32_t> expected[] = {{"No Net", 1}, {"FOUR", 4}, {"TWO", 2}, {"ONE", 0}};
    for (const auto& [name, count] : expected) {
      const TSingleNet* net = live.FindNetByName(name);
      ASSERT_NE(net, nullptr) << name;
      EXPECT_EQ(net->GetPadCount(), count) << name;
      for (std::int32_t p = 0; p < net->GetPadCount(); ++p)
        EXPECT_EQ(net->GetPad(p)->GetNetID(), net->GetNetID()) << name;
    }
    EXPECT_EQ(pad(*opened, 3)->GetNetName(), "FOUR");
    EXPECT_EQ(pad(*opened, 6)->GetNetID(), 0);
  }
}

}  // namespace
}  // namespace board
