// What a move takes with it: the preparation of the selection rule by rule on
// a board of three parts, a connection and a track that ends in a flying line;
// then the commands that start from it (Move, Designator Move, Rotate, Nudge,
// Disperse) and the point test on the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/display/FigFilter.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/document/tests/DatabaseFixtures.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/tracks/DataElecVia.h"
#include "board/model/tracks/DataTrackSeg.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

constexpr TPoint kBend{1000000, 1000000};

// U1, U2, U3 (footprint P2, pads "1" and "2" 20 mil left and right of the
// origin) at x = 0, 200 and 400 mil. N1 is a connection: one flying line from
// U1.1 to U2.1. N2 runs from U1.2 by a segment to a via at kBend, then by a
// flying line to U3.2.
class FrameMovePrepTest : public testing::FrameTest {
 public:
  void SetUp() override {
    FrameTest::SetUp();
    Frame->SetDocumentReady(1);
    Frame->PCBiniData->SetOnlineDRCMode(kOnlineOff);
    TBrevanDatabase& db = Db();
    const std::int32_t p2 = AddFootprint("P2");
    for (int i = 0; i < 3; ++i) U[i] = AddPart(p2, "U" + std::to_string(i + 1), {i * 2000000, 0});
    TNetClass& nets = *db.GetNetSystem().AllNets();
    N1 = nets.AddNewNet();
    N1->SetName("N1");
    N1->AddPad(Pad(0, "1"));
    N1->AddPad(Pad(1, "1"));
    Connection = N1->AddNewTrack();
    Connection->SetStartPad(Pad(0, "1"));
    Connection->SetEndPad(Pad(1, "1"));
    AddFly(*Connection, 1, Pad(0, "1")->GetPosition(), Pad(1, "1")->GetPosition());
    N2 = nets.AddNewNet();
    N2->SetName("N2");
    N2->AddPad(Pad(0, "2"));
    N2->AddPad(Pad(2, "2"));
    Routed = N2->AddNewTrack();
    Routed->SetStartPad(Pad(0, "2"));
    Routed->SetEndPad(Pad(2, "2"));
    TDataTrackSeg seg;
    seg.SetSeqNo(1);
    seg.SetLayer(1);
    seg.SetWidth(100000);
    seg.SetStartPoint(Pad(0, "2")->GetPosition());
    seg.SetEndPoint(kBend);
    Routed->AddSeg(&seg);
    TDataElecVia via;
    via.SetSeqNo(2);
    via.SetPosition(kBend);
    Routed->AddVia(&via);
    AddFly(*Routed, 3, kBend, Pad(2, "2")->GetPosition());
    // The figures carry their net and track, as on a read board.
    for (TTrack* t : {Connection, Routed}) {
      t->SetNetID(t == Connection ? N1->GetNetID() : N2->GetNetID());
      t->SetTrackID(t->GetTrackID());
    }
    Routed->GetSeg(0)->UpdateOutline();
    Routed->GetVia(0)->UpdateOutline();
  }

  std::int32_t AddFootprint(const std::string& name, std::int32_t half = 200000) {
    TFotrelDatabase& library = Db().GetFootprintLibrary();
    const std::int32_t id = library.NewFootprint();
    TFootprint* f = library.FindFootprintByID(id);
    f->SetName(name);
    const std::pair<const char*, std::int32_t> pads[] = {{"1", -half}, {"2", half}};
    for (const auto& [pad, x] : pads) {
      TPad* p = f->AddNewPad();
      p->SetDesignator(pad);
      p->SetLocation({x, 0});
    }
    f->UpdateBoundingBox(0);
    return id;
  }
  TPCBComponent* AddPart(std::int32_t footprint, const std::string& designator, TPoint at) {
    TPCBComponent* c = Db().GetComponentSystem().AllComponents()->AddNewComponent();
    c->SetFootprintID(footprint);
    c->MoveTo(at);
    c->GetDesignator().SetText(designator);
    c->UpdateOutlines();
    return c;
  }
  static void AddFly(TTrack& track, std::int32_t seqNo, TPoint from, TPoint to) {
    TDataSigFly fly;
    fly.SetSeqNo(seqNo);
    fly.SetStartPoint(from);
    fly.SetEndPoint(to);
    track.AddFly(&fly);
  }
  TElecPad* Pad(int part, const char* name) const { return U[part]->FindPadByName(name); }

  TBrevanSelection& Sel() { return *Frame->SelectDatabase; }
  void Select(TPCBComponent* c) {
    c->SetSelected(1);
    Sel().AddSelectedComponent(c);
  }
  void Select(TTrackSeg* s) {
    s->SetSelected(1);
    Sel().AddSelectedTrackSeg(s);
  }
  void Select(TElecVia* v) {
    v->SetSelected(1);
    Sel().AddSelectedVia(v);
  }
  void Select(TSigFly* f) {
    f->SetSelected(1);
    Sel().AddSelectedSigFly(f);
  }
  void Select(TTrack* t) {
    t->SetSelected(1);
    Sel().AddSelectedTrack(t);
  }
  void Select(TSingleNet* n) {
    n->SetSelected(1);
    Sel().AddSelectedNet(n);
  }

  TPCBComponent* U[3] = {};
  TSingleNet* N1 = nullptr;
  TSingleNet* N2 = nullptr;
  TTrack* Connection = nullptr;
  TTrack* Routed = nullptr;
  platform::ScriptedMessageBox Script;
  platform::ScopedMessageBoxHandler Box{&Script};
};

// Each row: what the user picked, then what the prepared selection holds (by
// kind, "parts tracks nets segs vias flies"), the carried connections and the
// result.
TEST_F(FrameMovePrepTest, ThePreparedSelectionHoldsExactlyWhatMoves) {
  using Pick = std::function<void(FrameMovePrepTest&)>;
  struct Row {
    const char* Name;
    Pick Picked;
    std::string Held;
    std::vector<std::pair<std::int32_t, std::int32_t>> Carried;
    bool CanMove;
  };
  const auto n1 = [this] { return N1->GetNetID(); };
  const std::vector<Row> rows = {
      {"both parts of a connection: the connection is carried",
       [](FrameMovePrepTest& t) { t.Select(t.U[0]), t.Select(t.U[1]); }, "2 1 0 0 0 0", {{n1(), 1}}, true},
      {"one part of a connection: its flying line stretches",
       [](FrameMovePrepTest& t) { t.Select(t.U[0]); }, "1 0 0 0 0 0", {}, true},
      {"a flying line alone whose ends stay: dropped",
       [](FrameMovePrepTest& t) { t.Select(t.Connection->GetFly(0)); }, "0 0 0 0 0 0", {}, false},
      {"the flying line of a connection with both parts: its track, carried, then its whole net",
       [](FrameMovePrepTest& t) { t.Select(t.U[0]), t.Select(t.U[1]), t.Select(t.Connection->GetFly(0)); },
       "2 0 1 0 0 0", {{n1(), 1}}, true},
      {"every figure of a track and both its parts: the net moves whole",
       [](FrameMovePrepTest& t) {
         t.Select(t.U[0]), t.Select(t.U[2]);
         t.Select(t.Routed->GetSeg(0)), t.Select(t.Routed->GetVia(0)), t.Select(t.Routed->GetFly(0));
       },
       "2 0 1 0 0 0", {}, true},
      {"every figure of a track, its far part stays: the end flying line stays",
       [](FrameMovePrepTest& t) {
         t.Select(t.U[0]);
         t.Select(t.Routed->GetSeg(0)), t.Select(t.Routed->GetVia(0)), t.Select(t.Routed->GetFly(0));
       },
       "1 0 0 1 1 0", {}, true},
      {"a whole track with a held end flying line: split into what moves",
       [](FrameMovePrepTest& t) { t.Select(t.U[0]), t.Select(t.Routed); }, "1 0 0 1 1 0", {}, true},
      {"a net whose pads stay: dissolved into its moving figures",
       [](FrameMovePrepTest& t) { t.Select(t.N2); }, "0 0 0 1 1 0", {}, true},
      {"a net whose pads all move: stays whole, its tracks hold nothing",
       [](FrameMovePrepTest& t) {
         t.Routed->SetStartHeld(1);
         t.Select(t.U[0]), t.Select(t.U[2]), t.Select(t.N2);
       },
       "2 0 1 0 0 0", {}, true},
      {"the via and the flying line after it with the far part: the flying line joins",
       [](FrameMovePrepTest& t) { t.Select(t.U[2]), t.Select(t.Routed->GetVia(0)); }, "1 0 0 0 1 1", {}, true},
      {"pads of a part and a flying line only: nothing can move",
       [](FrameMovePrepTest& t) {
         TElecPad* pad = t.Pad(0, "1");
         pad->SetSelected(1);
         t.Sel().AddSelectedPad(pad);
         t.Select(t.Connection->GetFly(0));
       },
       "0 0 0 0 0 0", {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Frame->CarriedConnections = {{99, 99}};
    row.Picked(*this);
    EXPECT_EQ(Frame->PrepareSelectionForMove(), row.CanMove);
    const TBrevanSelection& s = Sel();
    const std::string held = std::to_string(s.GetSelectedComponentCount()) + " " +
                             std::to_string(s.GetSelectedTrackCount()) + " " + std::to_string(s.GetSelectedNetCount()) +
                             " " + std::to_string(s.GetSelectedTrackSegCount()) + " " +
                             std::to_string(s.GetSelectedViaCount()) + " " + std::to_string(s.GetSelectedSigFlyCount());
    EXPECT_EQ(held, row.Held);
    EXPECT_EQ(Frame->CarriedConnections, row.Carried);
    // The flags follow the lists.
    for (std::int32_t i = 0; i < s.GetSelectedSigFlyCount(); ++i) EXPECT_EQ(s.GetSelectedSigFly(i)->GetSelected(), 1);
    for (std::int32_t i = 0; i < s.GetSelectedTrackCount(); ++i) EXPECT_EQ(s.GetSelectedTrack(i)->GetSelected(), 1);
    for (std::int32_t i = 0; i < s.GetSelectedNetCount(); ++i) {
      for (std::int32_t k = 0; k < s.GetSelectedNet(i)->GetTrackCount(); ++k) {
        EXPECT_EQ(s.GetSelectedNet(i)->GetTrack(k)->GetStartHeld(), 0);
        EXPECT_EQ(s.GetSelectedNet(i)->GetTrack(k)->GetEndHeld(), 0);
      }
    }
    if (s.GetSelectedSigFlyCount() == 0 && s.GetSelectedTrackCount() == 0 && s.GetSelectedNetCount() == 0) {
      EXPECT_EQ(Routed->GetFly(0)->GetSelected(), 0);
      EXPECT_EQ(Connection->GetFly(0)->GetSelected(), 0);
    }
    Sel().SetSelectionState(0, nullptr);
    Sel().ClearLists(0);
    Db().GetNetSystem().AllNets()->GetNet(0)->SetSelected(0);
    N1->SetSelected(0);
    N2->SetSelected(0);
    for (TPCBComponent* c : U) c->SetSelected(0);
    Pad(0, "1")->SetSelected(0);
  }
}

// A poured piece moves as its whole pour: the piece gives way to the pour's
// outline, listed once however many of its pieces were picked.
TEST_F(FrameMovePrepTest, PouredPiecesMoveAsTheirPour) {
  TSmartCopper made;
  made.SetLayer(1);
  made.SetNetId(N1->GetNetID());
  made.SetTrackWidth(100000);
  made.SetGridSize(100000);
  Rectangle(*made.GetOutLine(), {0, 3000000}, {2000000, 5000000});
  TSmartCopperSystem& pours = Db().GetSmartCopperSystem();
  pours.AddSmartCopper(&made);
  TSmartCopper* pour = pours.GetSmartCopper(pours.GetSmartCopperCount() - 1);
  Frame->RepourSmartCopper(pour, 0);
  ASSERT_GT(pour->GetSmallCopperCount(), 0);
  for (std::int32_t i = 0; i < std::min(pour->GetSmallCopperCount(), 2); ++i) {
    pour->GetSmallCopper(i)->SetSelected(1);
    Sel().AddSelectedPourPiece(pour->GetSmallCopper(i));
  }
  Sel().AddSelectedPourPiece(pour->GetSmallCopper(0));
  Db().GetFilter().SetShapeEn(0);
  EXPECT_TRUE(Frame->PrepareSelectionForMove());
  EXPECT_EQ(Sel().GetSelectedPourPieceCount(), 0);
  ASSERT_EQ(Sel().GetSelectedPourOutlineCount(), 1);
  EXPECT_EQ(Sel().GetSelectedPourOutline(0), pour->GetOutLine());
  EXPECT_EQ(pour->GetOutLine()->GetSelected(), 1);
  EXPECT_EQ(pour->GetSmallCopper(0)->GetSelected(), 0);
  EXPECT_EQ(Db().GetFilter().GetShapeEn(), 1);
}

// A radial dimension that measures an arc stays with the arc; one that
// measures nothing moves.
TEST_F(FrameMovePrepTest, DimensionsLinkedToAnArcStayBehind) {
  TPCBArc arc;
  arc.SetLayer(13);
  TRadial linked;
  linked.SetArc(&arc);
  TRadial loose;
  Sel().GetDimensionSystem().AttachRadial(&linked);
  Sel().GetDimensionSystem().AttachRadial(&loose);
  Frame->DeselectLinkedDimensions();
  ASSERT_EQ(Sel().GetDimensionSystem().GetRadialCount(), 1);
  EXPECT_EQ(Sel().GetDimensionSystem().GetRadial(0), &loose);
  Sel().ClearLists(0);
}

TEST_F(FrameMovePrepTest, APointIsOnTheSelectionWhenAnObjectThereHoldsIt) {
  EXPECT_FALSE(Frame->IsPointOnSelection({600000, 500000}));
  Select(Routed->GetSeg(0));
  EXPECT_TRUE(Frame->IsPointOnSelection({600000, 500000}));  // the segment's middle
  Select(U[2]);
  EXPECT_TRUE(Frame->IsPointOnSelection(U[2]->GetPosition()));
  EXPECT_FALSE(Frame->IsPointOnSelection({6000000, 0}));
}

// Move (components) and Designator Move: the right kinds are lifted or
// marked and the filter picks only those kinds next; other kinds drop the
// selection and leave the tool as it was.
TEST_F(FrameMovePrepTest, EditMoveTakesOnlyItsKindsAndSetsThePickFilter) {
  Select(U[0]);
  Select(U[1]);
  Frame->BeginEditMove(0);
  EXPECT_EQ(Frame->EditTool, MoveSelection);
  EXPECT_EQ(Frame->SelectionLifted, 1);
  EXPECT_EQ(Frame->MoveStarted, 1);
  EXPECT_EQ(Frame->EndEditToolAfterCommit, 0);
  EXPECT_EQ(Frame->PasteDropPoint, U[0]->GetPosition());
  EXPECT_NE(Frame->MoveBox->GetActive(), 0);
  EXPECT_EQ(Sel().GetSelectedTrackCount(), 1) << "the connection between them is carried";
  const TFigFilter& filter = Db().GetFilter();
  EXPECT_EQ(filter.GetComponentEn(), 1);
  EXPECT_EQ(filter.GetTraceEn(), 0);
  EXPECT_EQ(filter.GetDesignatorEn(), 0);
  Frame->CancelCurrentTool();

  SetUp();
  Select(Routed->GetSeg(0));
  Select(U[0]);
  Frame->BeginEditMove(0);
  EXPECT_EQ(Frame->EditTool, EditNone);
  EXPECT_EQ(Sel().GetObjectCount(), 0);
  EXPECT_EQ(U[0]->GetSelected(), 0);
  EXPECT_EQ(Routed->GetSeg(0)->GetSelected(), 0);

  TPCBText& designator = U[2]->GetDesignator();
  designator.SetLocation({4000000, 300000});
  designator.SetSelected(1);
  Sel().AddSelectedDesignator(&designator);
  Frame->BeginEditMove(1);
  EXPECT_EQ(Frame->EditTool, MoveSelection);
  EXPECT_EQ(Frame->MoveStarted, 1);
  EXPECT_EQ(Frame->SelectionLifted, 0);
  EXPECT_EQ(Frame->PasteDropPoint, (TPoint{4000000, 300000}));
  EXPECT_EQ(Db().GetFilter().GetComponentEn(), 0);
  EXPECT_EQ(Db().GetFilter().GetDesignatorEn(), 1);
  EXPECT_EQ(Db().GetFilter().GetCommentEn(), 1);
}

// Rotate: parts only turn once by the step about the reference point and the
// tool waits for more parts; anything else drops the selection.
TEST_F(FrameMovePrepTest, RotateTurnsPartsOnceAndThenPicksParts) {
  Frame->PCBiniData->SetRotationStep(900000);
  Select(U[0]);
  Select(U[1]);
  Frame->RotateCommand();
  EXPECT_EQ(U[0]->GetPosition(), (TPoint{0, 0}));
  EXPECT_EQ(U[1]->GetPosition(), (TPoint{0, 2000000}));
  EXPECT_EQ(U[0]->GetRotation(), 900000);
  EXPECT_EQ(U[1]->GetRotation(), 900000);
  const std::int32_t n = Frame->UndoLog->GetCommandCount();
  ASSERT_GE(n, 2);
  for (std::int32_t i = 0; i < n; ++i) EXPECT_EQ(Frame->UndoLog->GetCommand(i)->GetActionSize(), n);
  EXPECT_EQ(Frame->EditTool, RotateComponentPick);
  EXPECT_EQ(Db().GetFilter().GetComponentEn(), 1);
  EXPECT_EQ(Db().GetFilter().GetViaEn(), 0);
  Frame->CancelCurrentTool();
  Frame->Undo();
  EXPECT_EQ(U[1]->GetPosition(), (TPoint{2000000, 0}));
  EXPECT_EQ(U[1]->GetRotation(), 0);

  SetUp();
  Select(U[0]);
  Select(Routed->GetVia(0));
  Frame->RotateCommand();
  EXPECT_EQ(Frame->EditTool, EditNone);
  EXPECT_EQ(Sel().GetObjectCount(), 0);
  EXPECT_EQ(U[0]->GetRotation(), 0);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
}

// Nudge checks one part as "Prevent Errors" whatever the setting, and puts
// the setting back; with anything but one part it does nothing.
TEST_F(FrameMovePrepTest, NudgeChecksInPreventModeAndRestoresTheSetting) {
  Frame->PCBiniData->SetOnlineDRCMode(kOnlineWarn);
  U[2]->MoveBy(900000000, 0);  // off the board: a violation
  Select(U[2]);
  Frame->Nudge1Click();
  EXPECT_TRUE(Script.Asked().empty()) << "Prevent Errors refuses without asking";
  EXPECT_EQ(Frame->PCBiniData->GetOnlineDRCMode(), kOnlineWarn);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);

  Select(U[0]);
  Frame->PCBiniData->SetOnlineDRCMode(kOnlineOff);
  Frame->Nudge1Click();  // two parts: nothing
  EXPECT_EQ(Frame->PCBiniData->GetOnlineDRCMode(), kOnlineOff);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
}

// Disperse: two footprints make two rows beside the board, the row of the
// topmost part first; one undo group of the part moves.
TEST_F(FrameMovePrepTest, DisperseLaysPartsOutInRowsByFootprint) {
  const std::int32_t wide = AddFootprint("W", 500000);
  TPCBComponent* w1 = AddPart(wide, "W1", {0, 5000000});
  TPCBComponent* w2 = AddPart(wide, "W2", {3000000, -5000000});
  // An origin on the sheet, where the rows start (one off the sheet gives way to
  // the sheet's corner).
  Db().SetOrigin({20000000, 20000000});
  const TPoint origin = Db().GetOrigin();
  Frame->DisperseAllComponents();
  // W1 is topmost: its row (W1, W2) is first, laid out from its last member.
  TRect box{};
  ASSERT_TRUE(w2->GetOutlineBox(0, box));
  const std::int32_t start = origin.X + 1000000;
  EXPECT_EQ(std::min(box.Left, box.Right), start);
  EXPECT_EQ(std::min(box.Top, box.Bottom), origin.Y);
  const std::int32_t w2Width = std::abs(box.Right - box.Left);
  ASSERT_TRUE(w1->GetOutlineBox(0, box));
  EXPECT_EQ(std::min(box.Left, box.Right), start + w2Width + 1000000);
  const std::int32_t rowHeight = std::abs(box.Top - box.Bottom);
  // The P2 row above it: U1 first, then U3 and U2 found from the list's end,
  // laid out from the last member.
  ASSERT_TRUE(U[1]->GetOutlineBox(0, box));
  EXPECT_EQ(std::min(box.Left, box.Right), start);
  EXPECT_EQ(std::min(box.Top, box.Bottom), origin.Y + rowHeight + 1000000);
  const std::int32_t n = Frame->UndoLog->GetCommandCount();
  std::int32_t moves = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    EXPECT_EQ(Frame->UndoLog->GetCommand(i)->GetActionSize(), n);
    moves += Frame->UndoLog->GetCommand(i)->GetOperationCode() == 52 ? 1 : 0;
  }
  EXPECT_EQ(moves, 5);
  EXPECT_EQ(Sel().GetObjectCount(), 0);
  Frame->Undo();
  EXPECT_EQ(w1->GetPosition(), (TPoint{0, 5000000}));
  EXPECT_EQ(U[1]->GetPosition(), (TPoint{2000000, 0}));
}

}  // namespace
}  // namespace board
