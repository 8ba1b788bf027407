// Moving the selection with the mouse: a drag of one part committed on the
// release and a drag of several parts dropped by the next click, each one undo
// group that Undo and Redo replay field for field; the re-pour question after
// a moved pour outline; and, on the 1,000-part synthetic board, a block of
// parts moved with their tracks keeps every joined pad joined and brings no
// copper of another net within the clearance, before and after Undo, as code
// of this test measures it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <numeric>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/document/tests/DatabaseFixtures.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

std::vector<int> CodesOf(const TCommandManger& log) {
  std::vector<int> codes;
  for (std::int32_t i = 0; i < log.GetCommandCount(); ++i) codes.push_back(log.GetCommand(i)->GetOperationCode());
  return codes;
}

void ExpectOneGroup(const TCommandManger& log) {
  const std::int32_t n = log.GetCommandCount();
  ASSERT_GT(n, 0);
  for (std::int32_t i = 0; i < n; ++i) EXPECT_EQ(log.GetCommand(i)->GetActionSize(), n) << i;
}

class FrameMoveDragTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    std::unique_ptr<TBrevanDatabase> board = testing::SmallLiveBoard();
    TPureBrevanDatabase snapshot;
    CopyDatabaseToSnapshot(board.get(), &snapshot);
    std::string error;
    ASSERT_TRUE(SaveBoardFile(snapshot, Folder.File("small.Brevan"), &error)) << error;
    ASSERT_TRUE(Frame->LoadNativeBoard(Folder.Folder(), "small.Brevan"));
    Frame->PCBiniData->SetOnlineDRCMode(kOnlineOff);
  }


  TPCBComponent& Part(const std::string& designator) { return *Frame->FindComponentByDesignator(designator); }
  void Select(TPCBComponent& c) {
    c.SetSelected(1);
    Frame->SelectDatabase->AddSelectedComponent(&c);
  }
  // Canvas pixel of a board point.
  std::int32_t Px(TPoint p) const { return static_cast<std::int32_t>(std::lround(Frame->View->ToScreenX(p.X))); }
  std::int32_t Py(TPoint p) const {
    return static_cast<std::int32_t>(kHeight - std::lround(Frame->View->ToScreenY(p.Y)));
  }
  // The left button went down on the selection (the idle click keeps a
  // selection it was pressed on), then the mouse moves with it held.
  void PressOnSelection() {
    Frame->DragMoving = 1;
    Frame->MovePrepPending = 1;
    Frame->PressOnSelection = 1;
  }
  void DragTo(TPoint p) { Frame->imgSchPCBFrameMouseMove(TImgBrevanFrame::ssLeft, Px(p), Py(p)); }

  platform::ScriptedMessageBox Script;
  platform::ScopedMessageBoxHandler Box{&Script};
};

// One part dragged: lifted on the first step that leaves the press point,
// followed, and committed on the release as one group; Undo and Redo.
TEST_F(FrameMoveDragTest, ADragOfOnePartIsOneGroupOnTheRelease) {
  TPCBComponent& r2 = Part("R2");
  Select(r2);
  const TPoint from = r2.GetPosition();
  PressOnSelection();
  DragTo(from);
  DragTo({from.X + 500000, from.Y});
  EXPECT_EQ(Frame->SelectionLifted, 1);
  EXPECT_EQ(Frame->EditTool, EditNone);
  EXPECT_EQ(Frame->PasteDropPoint, from);
  DragTo({from.X + 400000, from.Y + 300000});
  Frame->imgSchPCBFrameMouseUp(TImgBrevanFrame::mbLeft, 0, Px(from), Py(from));
  const TPoint to = r2.GetPosition();
  EXPECT_NE(to, from);
  EXPECT_EQ(Frame->SelectionLifted, 0);
  EXPECT_EQ(Frame->MoveBox->GetActive(), 0);
  // The routed segment at R2's pad: track ends (51) and the segment (146)
  // follow, a flying line (43) where it cannot; then the part (52).
  EXPECT_EQ(CodesOf(*Frame->UndoLog), (std::vector<int>{51, 146, 43, 52}));
  ExpectOneGroup(*Frame->UndoLog);
  Frame->Undo();
  EXPECT_EQ(DifferencesFromOpened(), "");
  Frame->Redo();
  EXPECT_EQ(r2.GetPosition(), to);
  EXPECT_NE(DifferencesFromOpened(), "");
}

// The drop draws the board whole; the settling after it shows that picture
// again instead of drawing the board a second time. The window must still end
// as a fresh redraw shows the board, also when something was drawn into the
// back image after the drop's redraw.
TEST_F(FrameMoveDragTest, TheScreenSettledAfterADropIsAFreshRedraw) {
  TPCBComponent& r2 = Part("R2");
  for (const bool backDrawnAfter : {false, true}) {
    SCOPED_TRACE(backDrawnAfter ? "the back image drawn into after the drop" : "nothing drawn after the drop");
    Frame->SettleScreen();
    Select(r2);
    const TPoint from = r2.GetPosition();
    PressOnSelection();
    DragTo(from);
    DragTo({from.X + 500000, from.Y});
    DragTo({from.X + 400000, from.Y + 300000});
    Frame->NoteCommandRunning();
    Frame->imgSchPCBFrameMouseUp(TImgBrevanFrame::mbLeft, 0, Px(from), Py(from));
    ASSERT_NE(r2.GetPosition(), from);
    if (backDrawnAfter)
      for (int x = 10; x < 20; ++x) Frame->BackImage().setPixel(x, 10, qRgb(255, 0, 0));
    Frame->SettleScreen();
    const QImage shown = Frame->WindowImage().copy();
    Frame->RedrawBoard(1);
    EXPECT_TRUE(shown == Frame->WindowImage());
    Frame->SelectDatabase->SetSelectionState(0, nullptr);
    Frame->SelectDatabase->ClearLists(0);
  }
}

// Two parts and their track: the drag lifts them into MoveSelection; the next
// click drops them. The track goes as its whole net, whose pads all move.
TEST_F(FrameMoveDragTest, ADragOfSeveralObjectsMovesUntilTheNextClick) {
  TPCBComponent& r1 = Part("R1");
  TPCBComponent& r2 = Part("R2");
  Select(r1);
  Select(r2);
  TTrackSeg* seg = Db().GetNetSystem().AllNets()->FindNetByName("A")->GetTrack(0)->GetSeg(0);
  seg->SetSelected(1);
  Frame->SelectDatabase->AddSelectedTrackSeg(seg);
  PressOnSelection();
  DragTo(r1.GetPosition());
  DragTo({300000, 0});
  EXPECT_EQ(Frame->EditTool, MoveSelection);
  EXPECT_EQ(Frame->MoveStarted, 1);
  EXPECT_EQ(Frame->SelectDatabase->GetSelectedNetCount(), 1);
  Frame->imgSchPCBFrameMouseUp(TImgBrevanFrame::mbLeft, 0, Px({300000, 0}), Py({300000, 0}));
  EXPECT_EQ(Frame->EditTool, MoveSelection) << "the release does not drop a lifted selection";
  Frame->imgSchPCBFrameMouseMove(0, Px({500000, 700000}), Py({500000, 700000}));
  Frame->MoveSelectionClick();
  const TPoint to1 = r1.GetPosition();
  EXPECT_NE(to1, (TPoint{0, 0}));
  EXPECT_EQ(r2.GetPosition().X - to1.X, 1000000);
  EXPECT_EQ(seg->GetStartPoint(), to1);
  EXPECT_EQ(CodesOf(*Frame->UndoLog), (std::vector<int>{141, 52, 52}));
  ExpectOneGroup(*Frame->UndoLog);
  Frame->Undo();
  EXPECT_EQ(DifferencesFromOpened(), "");
  Frame->Redo();
  EXPECT_EQ(r1.GetPosition(), to1);
  EXPECT_EQ(seg->GetStartPoint(), to1);
}

// Net A gets a third pad, on a part left in place: dragging R1 and R2 with the
// segment between them moves that track as a track, not as the whole net. Undo puts the
// track's ends back with its figures and the parts; Redo moves them again.
TEST_F(FrameMoveDragTest, ATrackMovedWithThePartsAtBothItsEndsComesBackWhole) {
  TPCBComponent& r3 = *Db().AddNewComponent();
  r3.GetDesignator().SetText("R3");
  TElecPad* pad = r3.AddNewFreePad();
  pad->SetPosition({3000000, 0});
  r3.SetPosition({3000000, 0});
  r3.UpdateOutlines();
  TSingleNet& a = *Db().GetNetSystem().AllNets()->FindNetByName("A");
  pad->SetNetID(a.GetNetID());
  a.AddPad(pad);
  // The track between R1 and R2 in two segments, so that it moves as a track.
  TTrack& track = *a.GetTrack(0);
  TTrackSeg& first = *track.GetSeg(0);
  TTrackSeg second;
  second.Assign(&first);
  second.SetSeqNo(2);
  second.SetStartPoint({500000, 0});
  first.SetEndPoint({500000, 0});
  first.UpdateOutline();
  track.AddSeg(static_cast<const TBaseTrackSeg*>(&second));
  track.SetFigCount(2);
  track.UpdateOutlines();
  const auto copy = [this] {
    auto kept = std::make_unique<TBrevanDatabase>();
    TPureBrevanDatabase snapshot;
    CopyDatabaseToSnapshot(&Db(), &snapshot);
    CopySnapshotToDatabase(kept.get(), &snapshot);
    return kept;
  };
  const std::unique_ptr<TBrevanDatabase> before = copy();
  TPCBComponent& r1 = Part("R1");
  TPCBComponent& r2 = Part("R2");
  Select(r1);
  Select(r2);
  for (std::int32_t i = 0; i < 2; ++i) {
    track.GetSeg(i)->SetSelected(1);
    Frame->SelectDatabase->AddSelectedTrackSeg(track.GetSeg(i));
  }
  PressOnSelection();
  DragTo(r1.GetPosition());
  DragTo({300000, 200000});
  ASSERT_EQ(Frame->EditTool, MoveSelection);
  EXPECT_EQ(Frame->SelectDatabase->GetSelectedNetCount(), 0);
  EXPECT_EQ(Frame->SelectDatabase->GetSelectedTrackCount(), 1);
  Frame->imgSchPCBFrameMouseUp(TImgBrevanFrame::mbLeft, 0, Px({300000, 200000}), Py({300000, 200000}));
  const TPoint drop{500000, 700000};
  Frame->imgSchPCBFrameMouseMove(0, Px(drop), Py(drop));
  Frame->imgSchPCBFrameMouseDown(TImgBrevanFrame::mbLeft, 0, Px(drop), Py(drop));
  Frame->imgSchPCBFrameMouseUp(TImgBrevanFrame::mbLeft, 0, Px(drop), Py(drop));
  ASSERT_EQ(Frame->EditTool, EditNone);
  const TPoint to1 = r1.GetPosition(), to2 = r2.GetPosition();
  ASSERT_NE(to1, (TPoint{0, 0}));
  EXPECT_EQ(CodesOf(*Frame->UndoLog), (std::vector<int>{140, 52, 52}));
  EXPECT_EQ(track.GetStartPoint(), to1);
  EXPECT_EQ(track.GetEndPoint(), to2);
  // The modified flag and the last ids follow every edit.
  const auto differences = [&copy](TBrevanDatabase& other) {
    const std::unique_ptr<TBrevanDatabase> now = copy();
    std::string text;
    for (const std::string& line : testing::CompareBoards(other, *now, 40).Lines)
      if (line.find("modified") == std::string::npos && line.find(": last ") == std::string::npos) text += line + "\n";
    return text;
  };
  const std::unique_ptr<TBrevanDatabase> after = copy();
  Frame->Undo();
  EXPECT_EQ(differences(*before), "");
  EXPECT_EQ(a.GetTrack(0)->GetStartPoint(), (TPoint{0, 0}));
  EXPECT_EQ(a.GetTrack(0)->GetEndPoint(), (TPoint{1000000, 0}));
  Frame->Redo();
  EXPECT_EQ(differences(*after), "");
}

// A locked part: the drag asks; No leaves everything as it was.
TEST_F(FrameMoveDragTest, ADragOfALockedPartAsksFirst) {
  TPCBComponent& r2 = Part("R2");
  r2.SetLocked(1);
  Select(r2);
  Script.Push(platform::MsgResult::No);
  PressOnSelection();
  DragTo(r2.GetPosition());
  DragTo({1300000, 0});
  ASSERT_EQ(Script.Asked().size(), 1u);
  EXPECT_EQ(Script.Asked()[0].Text, "This selection contains locked primitives. Continue?");
  EXPECT_EQ(Frame->SelectionLifted, 0);
  EXPECT_EQ(Frame->EditTool, EditNone);
  EXPECT_EQ(Frame->SelectDatabase->GetObjectCount(), 1);
}

// A moved pour outline: the question is asked once; Yes pours the pour in
// its new place, No keeps the old pieces. A crossing outline is refused and
// the pour keeps the outline it was poured in.
TEST_F(FrameMoveDragTest, AMovedPourAsksWhetherToPourAgain) {
  TSingleNet* a = Db().GetNetSystem().AllNets()->FindNetByName("A");
  TSmartCopper made;
  made.SetLayer(1);
  made.SetNetId(a->GetNetID());
  made.SetTrackWidth(100000);
  made.SetGridSize(100000);
  Rectangle(*made.GetOutLine(), {3000000, 3000000}, {5000000, 5000000});
  TSmartCopperSystem& pours = Db().GetSmartCopperSystem();
  pours.AddSmartCopper(&made);
  TSmartCopper* pour = pours.GetSmartCopper(pours.GetSmartCopperCount() - 1);
  const auto move = [&](std::int32_t dx) {
    TPCBBoardOutLine* outline = pour->GetOutLine();
    outline->SetSelected(1);
    Frame->SelectDatabase->AddSelectedPourOutline(outline);
    Frame->PasteDropPoint = Frame->GetSelectionReferencePoint();
    Frame->SelectDatabase->MoveSelection(dx, 0, 1, 1);
    Frame->RecordSelectionMove(0);
    // The question waits for the input that dropped the pour to be handled.
    QCoreApplication::processEvents();
  };
  struct Row {
    const char* Name;
    platform::MsgResult Answer;
    bool Poured;
  };
  for (const Row& row : {Row{"No", platform::MsgResult::No, false}, Row{"Yes", platform::MsgResult::Yes, true}}) {
    SCOPED_TRACE(row.Name);
    Script.Push(row.Answer);
    const std::size_t asked = Script.Asked().size();
    move(1000000);
    ASSERT_EQ(Script.Asked().size(), asked + 1);
    EXPECT_EQ(Script.Asked().back().Text, "Do you Wanto Rebuild 0 Polygon");
    EXPECT_EQ(Script.Asked().back().Buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(Frame->SelectDatabase->GetSelectedPourOutlineCount(), 0);
    QElapsedTimer clock;
    clock.start();
    while (Frame->RepourBusy() && clock.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(Frame->RepourBusy());
    EXPECT_EQ(pour->GetSmallCopperCount() > 0, row.Poured);
    TRect box{};
    ASSERT_TRUE(pour->GetPourOutLine()->GetBoundRect(box));
    EXPECT_EQ(std::min(box.Left, box.Right), row.Poured ? 5000000 : 4000000);
  }
  // Turn of one of its sides asks the same question; the history ends there.
  ASSERT_TRUE(pour->GetOutLine()->HitTest({6000000, 3000000}, 0));
  pour->GetOutLine()->SetSelected(1);
  Frame->SelectDatabase->AddSelectedPourOutline(pour->GetOutLine());
  Script.Push(platform::MsgResult::No);
  const std::size_t asked = Script.Asked().size();
  Frame->TurnClick();
  QCoreApplication::processEvents();
  ASSERT_EQ(Script.Asked().size(), asked + 1);
  EXPECT_EQ(Script.Asked().back().Text, "Do you Wanto Rebuild 0 Polygon");
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  Frame->SelectDatabase->SetSelectionState(0, nullptr);
  Frame->SelectDatabase->ClearLists(0);

  // A bow tie cannot be poured: the edited outline goes back to the poured one.
  pour->GetOutLine()->ClearLines();
  const TPoint tie[4] = {{0, 0}, {2000000, 2000000}, {2000000, 0}, {0, 2000000}};
  for (int i = 0; i < 4; ++i) {
    TBasicLine side;
    side.SetStartPoint(tie[i]);
    side.SetEndPoint(tie[(i + 1) % 4]);
    pour->GetOutLine()->AddLine(&side);
  }
  move(500000);
  EXPECT_EQ(Script.Asked().back().Text, "Sorroy  SmartCopper Out Line Error ,Can not SmartCopper");
  EXPECT_EQ(Script.Asked().back().Icon, platform::MsgIcon::Error);
  TRect edited{}, poured{};
  ASSERT_TRUE(pour->GetOutLine()->GetBoundRect(edited));
  ASSERT_TRUE(pour->GetPourOutLine()->GetBoundRect(poured));
  EXPECT_EQ(edited, poured);
}

// ---- the synthetic board ----

// Copper of one net, in the test's own terms: a pad or via by its box (on
// every layer), a segment by its centre line and half width on its layer.
struct TCopper {
  std::string Key;  // stable name: a pad by part and pin, else net, layer and place
  std::int32_t Net = 0;
  std::int32_t Layer = 0;  // 0: every layer
  TRect Box{};
  TPoint A{}, B{};
  double HalfWidth = 0;
  bool Segment = false;
  bool Moved = false;
};

double PointSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len = dx * dx + dy * dy;
  double t = len > 0 ? ((px - ax) * dx + (py - ay) * dy) / len : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

bool SegmentsCross(TPoint a, TPoint b, TPoint c, TPoint d) {
  const auto cross = [](TPoint o, TPoint p, TPoint q) {
    return (static_cast<double>(p.X) - o.X) * (static_cast<double>(q.Y) - o.Y) -
           (static_cast<double>(p.Y) - o.Y) * (static_cast<double>(q.X) - o.X);
  };
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

double SegmentSegment(TPoint a, TPoint b, TPoint c, TPoint d) {
  if (SegmentsCross(a, b, c, d)) return 0;
  return std::min({PointSegment(a.X, a.Y, c.X, c.Y, d.X, d.Y), PointSegment(b.X, b.Y, c.X, c.Y, d.X, d.Y),
                   PointSegment(c.X, c.Y, a.X, a.Y, b.X, b.Y), PointSegment(d.X, d.Y, a.X, a.Y, b.X, b.Y)});
}

TRect Norm(TRect r) { return {std::min(r.Left, r.Right), std::max(r.Top, r.Bottom), std::max(r.Left, r.Right),
                              std::min(r.Top, r.Bottom)}; }

double BoxBox(TRect p, TRect q) {
  p = Norm(p), q = Norm(q);
  const double dx = std::max({0.0, static_cast<double>(q.Left) - p.Right, static_cast<double>(p.Left) - q.Right});
  const double dy = std::max({0.0, static_cast<double>(q.Bottom) - p.Top, static_cast<double>(p.Bottom) - q.Top});
  return std::hypot(dx, dy);
}

double SegmentBox(TPoint a, TPoint b, TRect r) {
  r = Norm(r);
  const auto inside = [&](TPoint p) { return p.X >= r.Left && p.X <= r.Right && p.Y >= r.Bottom && p.Y <= r.Top; };
  if (inside(a) || inside(b)) return 0;
  const TPoint c[4] = {{r.Left, r.Bottom}, {r.Right, r.Bottom}, {r.Right, r.Top}, {r.Left, r.Top}};
  double best = 1e300;
  for (int i = 0; i < 4; ++i) best = std::min(best, SegmentSegment(a, b, c[i], c[(i + 1) % 4]));
  return best;
}

double Gap(const TCopper& p, const TCopper& q) {
  if (p.Segment && q.Segment) return SegmentSegment(p.A, p.B, q.A, q.B) - p.HalfWidth - q.HalfWidth;
  if (p.Segment) return SegmentBox(p.A, p.B, q.Box) - p.HalfWidth;
  if (q.Segment) return SegmentBox(q.A, q.B, p.Box) - q.HalfWidth;
  return BoxBox(p.Box, q.Box);
}

std::string PointText(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

// Every pad, via and segment of every net. Objects that moved (the parts' pads
// and the carried tracks) are named by their place before the move, so that
// names stay the same across it.
std::vector<TCopper> CollectCopper(const TBrevanDatabase& db, const std::set<std::int32_t>& movedParts,
                                   const std::set<std::pair<std::int32_t, std::int32_t>>& movedTracks, TPoint offset) {
  std::vector<TCopper> all;
  const TNetClass& nets = *db.GetNetSystem().AllNets();
  const TPCBComponentClass& parts = *db.GetComponentSystem().AllComponents();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n) {
    const TSingleNet& net = *nets.GetNet(n);
    if (net.GetNetID() == 0) continue;
    for (std::int32_t i = 0; i < net.GetPadCount(); ++i) {
      const TElecPad* pad = net.GetPad(i);
      const TPCBComponent* part = parts.FindComponentByID(pad->GetComponentID());
      TCopper c;
      c.Key = "pad " + (part != nullptr ? part->GetDesignator().GetText() : std::string("?")) + "." + pad->GetName();
      c.Net = net.GetNetID();
      c.Box = pad->GetBox();
      c.Moved = movedParts.count(pad->GetComponentID()) != 0;
      all.push_back(c);
    }
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const TTrack* track = net.GetTrack(t);
      const bool moved = movedTracks.count({net.GetNetID(), track->GetTrackID()}) != 0;
      const TPoint back = moved ? TPoint{-offset.X, -offset.Y} : TPoint{0, 0};
      const auto shifted = [&](TPoint p) { return TPoint{p.X + back.X, p.Y + back.Y}; };
      for (std::int32_t k = 0; k < track->GetViaCount(); ++k) {
        const TElecVia* via = track->GetVia(k);
        TCopper c;
        c.Key = "via " + net.GetName() + " " + PointText(shifted(via->GetPosition()));
        c.Net = net.GetNetID();
        c.Box = via->GetBox();
        c.Moved = moved;
        all.push_back(c);
      }
      for (std::int32_t k = 0; k < track->GetSegCount(); ++k) {
        const TTrackSeg* seg = track->GetSeg(k);
        TCopper c;
        c.Key = "seg " + net.GetName() + " " + std::to_string(seg->GetLayer()) + " " +
                PointText(shifted(seg->GetStartPoint())) + " " + PointText(shifted(seg->GetEndPoint()));
        c.Net = net.GetNetID();
        c.Layer = seg->GetLayer();
        c.A = seg->GetStartPoint();
        c.B = seg->GetEndPoint();
        c.HalfWidth = seg->GetWidth() / 2.0;
        c.Segment = true;
        c.Moved = moved;
        c.Box = Norm({std::min(c.A.X, c.B.X), std::max(c.A.Y, c.B.Y), std::max(c.A.X, c.B.X), std::min(c.A.Y, c.B.Y)});
        all.push_back(c);
      }
    }
  }
  return all;
}

// The pairs of copper of different nets on a common layer that come nearer
// than the clearance, by name; a grid keeps it near linear.
std::set<std::pair<std::string, std::string>> NearPairs(const std::vector<TCopper>& copper, double clearance) {
  constexpr std::int64_t kCell = 4000000;  // 400 mil
  std::unordered_map<std::int64_t, std::vector<std::size_t>> grid;
  const auto cell = [](std::int64_t x, std::int64_t y) { return (x << 24) ^ (y & 0xFFFFFF); };
  const auto range = [&](const TRect& r, auto&& visit) {
    const TRect b = Norm(r);
    const std::int64_t m = static_cast<std::int64_t>(clearance) + 1;
    for (std::int64_t x = (b.Left - m) / kCell - 1; x <= (b.Right + m) / kCell; ++x)
      for (std::int64_t y = (b.Bottom - m) / kCell - 1; y <= (b.Top + m) / kCell; ++y) visit(cell(x, y));
  };
  for (std::size_t i = 0; i < copper.size(); ++i) {
    const TRect b = Norm(copper[i].Box);
    grid[cell(b.Left / kCell, b.Bottom / kCell)].push_back(i);
  }
  std::set<std::pair<std::string, std::string>> near;
  for (std::size_t i = 0; i < copper.size(); ++i) {
    const TCopper& p = copper[i];
    range(p.Box, [&](std::int64_t key) {
      const auto found = grid.find(key);
      if (found == grid.end()) return;
      for (std::size_t j : found->second) {
        const TCopper& q = copper[j];
        if (j <= i || p.Net == q.Net) continue;
        if (p.Layer != 0 && q.Layer != 0 && p.Layer != q.Layer) continue;
        if (BoxBox(p.Box, q.Box) - p.HalfWidth - q.HalfWidth >= clearance) continue;
        if (Gap(p, q) < clearance) near.insert(std::minmax(p.Key, q.Key));
      }
    });
  }
  return near;
}

// The pads that are joined, by a union-find over contacts inside each net:
// segment and flying-line ends that lie on a pad's box, on a via's box or on
// another end. Each pad maps to the names of the pads it is joined with.
std::map<std::string, std::set<std::string>> JoinedPads(const TBrevanDatabase& db) {
  std::map<std::string, std::set<std::string>> joined;
  const TNetClass& nets = *db.GetNetSystem().AllNets();
  const TPCBComponentClass& parts = *db.GetComponentSystem().AllComponents();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n) {
    const TSingleNet& net = *nets.GetNet(n);
    if (net.GetNetID() == 0) continue;
    std::vector<TRect> boxes;
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < net.GetPadCount(); ++i) {
      const TElecPad* pad = net.GetPad(i);
      const TPCBComponent* part = parts.FindComponentByID(pad->GetComponentID());
      boxes.push_back(Norm(pad->GetBox()));
      names.push_back((part != nullptr ? part->GetDesignator().GetText() : std::string("?")) + "." + pad->GetName());
    }
    const std::size_t pads = boxes.size();
    std::vector<std::pair<TPoint, TPoint>> links;
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const TTrack* track = net.GetTrack(t);
      for (std::int32_t k = 0; k < track->GetViaCount(); ++k) boxes.push_back(Norm(track->GetVia(k)->GetBox()));
      for (std::int32_t k = 0; k < track->GetSegCount(); ++k)
        links.emplace_back(track->GetSeg(k)->GetStartPoint(), track->GetSeg(k)->GetEndPoint());
      for (std::int32_t k = 0; k < track->GetFlyCount(); ++k)
        links.emplace_back(track->GetFly(k)->GetStartPoint(), track->GetFly(k)->GetEndPoint());
    }
    // Items: the boxes, then each link; a link's two ends join it to what they touch.
    std::vector<std::size_t> parent(boxes.size() + links.size());
    std::iota(parent.begin(), parent.end(), 0);
    const auto find = [&](std::size_t x) {
      while (parent[x] != x) x = parent[x] = parent[parent[x]];
      return x;
    };
    const auto unite = [&](std::size_t x, std::size_t y) { parent[find(x)] = find(y); };
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> ends;
    for (std::size_t l = 0; l < links.size(); ++l) {
      const std::size_t item = boxes.size() + l;
      for (const TPoint p : {links[l].first, links[l].second}) {
        const auto [at, fresh] = ends.emplace(std::make_pair(p.X, p.Y), item);
        if (!fresh) unite(item, at->second);
        for (std::size_t b = 0; b < boxes.size(); ++b)
          if (p.X >= boxes[b].Left && p.X <= boxes[b].Right && p.Y >= boxes[b].Bottom && p.Y <= boxes[b].Top)
            unite(item, b);
      }
    }
    std::map<std::size_t, std::set<std::string>> groups;
    for (std::size_t i = 0; i < pads; ++i) groups[find(i)].insert(names[i]);
    for (std::size_t i = 0; i < pads; ++i) joined[names[i]] = groups[find(i)];
  }
  return joined;
}

// Every pad joined before is joined to at least the same pads now.
std::string LostJoints(const std::map<std::string, std::set<std::string>>& before,
                       const std::map<std::string, std::set<std::string>>& now) {
  std::string lost;
  for (const auto& [pad, with] : before) {
    const auto found = now.find(pad);
    for (const std::string& other : with)
      if (found == now.end() || found->second.count(other) == 0) {
        lost = pad + " from " + other;
        return lost;
      }
  }
  return lost;
}

// The test's own measure sees a segment that passes a pad of another net too
// near, and not one that keeps the clearance.
TEST(FrameMoveSynthBoard, TheClearanceMeasureOfTheTestSeesANearPair) {
  TCopper pad;
  pad.Key = "pad";
  pad.Net = 1;
  pad.Box = {0, 100000, 100000, 0};
  TCopper seg;
  seg.Key = "seg";
  seg.Net = 2;
  seg.Layer = 1;
  seg.Segment = true;
  seg.HalfWidth = 50000;
  for (const auto& [y, near] : {std::pair{200000, true}, std::pair{240000, false}}) {
    seg.A = {-500000, y};
    seg.B = {500000, y};
    seg.Box = {-500000, y, 500000, y};
    EXPECT_EQ(NearPairs({pad, seg}, 78740).size(), near ? 1u : 0u) << y;
  }
}

TEST(FrameMoveSynthBoard, AMovedBlockKeepsItsJointsAndItsClearanceAndUndoGivesItBack) {
  testing::TSynthFrame synth;
  std::string error;
  ASSERT_TRUE(synth.Open(error)) << error;
  TImgBrevanFrame& frame = *synth.Frame;
  TBrevanDatabase& db = *frame.GetDatabase();
  // "Prevent Errors", traces not stretched: what the check lets through is
  // what the user keeps.
  frame.PCBiniData->SetOnlineDRCMode(kOnlinePrevent);
  frame.PCBiniData->SetStretchTraces(0);

  // The block: the parts whose reference points lie in the lower left eighth
  // of the parts' box, with every track both of whose ends are on them.
  TPCBComponentClass& parts = *db.GetComponentSystem().AllComponents();
  TRect all{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
  for (std::int32_t i = 0; i < parts.GetComponentCount(); ++i) {
    const TPoint p = parts.GetComponent(i)->GetPosition();
    if (parts.GetComponent(i)->GetID() == 0) continue;
    all = {std::min(all.Left, p.X), std::max(all.Top, p.Y), std::max(all.Right, p.X), std::min(all.Bottom, p.Y)};
  }
  const std::int32_t cutX = all.Left + (all.Right - all.Left) / 4;
  const std::int32_t cutY = all.Bottom + (all.Top - all.Bottom) / 2;
  std::set<std::int32_t> block;
  std::map<std::int32_t, TPoint> placed;
  for (std::int32_t i = 0; i < parts.GetComponentCount(); ++i) {
    TPCBComponent* c = parts.GetComponent(i);
    if (c->GetID() == 0 || c->GetPosition().X > cutX || c->GetPosition().Y > cutY) continue;
    block.insert(c->GetID());
    placed[c->GetID()] = c->GetPosition();
    c->SetSelected(1);
    frame.SelectDatabase->AddSelectedComponent(c);
  }
  ASSERT_GT(block.size(), 20u);
  std::set<std::pair<std::int32_t, std::int32_t>> carried;
  const TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n)
    for (std::int32_t t = 0; t < nets.GetNet(n)->GetTrackCount(); ++t) {
      TTrack* track = nets.GetNet(n)->GetTrack(t);
      if (track->GetSegCount() == 0 || track->GetStartPad() == nullptr || track->GetEndPad() == nullptr) continue;
      if (block.count(track->GetStartPad()->GetComponentID()) == 0 ||
          block.count(track->GetEndPad()->GetComponentID()) == 0)
        continue;
      carried.insert({track->GetNetID(), track->GetTrackID()});
      track->SetSelected(1);
      frame.SelectDatabase->AddSelectedTrack(track);
    }
  ASSERT_GT(carried.size(), 5u);

  const double clearance = 78740;  // the generator keeps 0.2 mm between nets
  const auto joinedBefore = JoinedPads(db);
  const auto nearBefore = NearPairs(CollectCopper(db, {}, {}, {0, 0}), clearance);

  // Beside the copper, clear of everything: the board outline is widened to
  // take the block there, so that the check's board test lets it through.
  TPCBBoardOutLine& outline = *db.GetBoardSystem().GetBoardOutLine();
  TRect edge{};
  ASSERT_TRUE(outline.GetBoundRect(edge));
  const TPoint offset{edge.Right - all.Left + 4000000, 0};
  outline.ClearLines();
  Rectangle(outline, {std::min(edge.Left, edge.Right), std::min(edge.Top, edge.Bottom)},
            {std::max(edge.Left, edge.Right) + offset.X + 4000000, std::max(edge.Top, edge.Bottom)});
  ASSERT_TRUE(frame.PrepareSelectionForMove());
  frame.PrepareMoveCheck();
  frame.PasteDropPoint = frame.GetSelectionReferencePoint();
  frame.SelectDatabase->MoveSelection(offset.X, offset.Y, 1, 1);
  frame.RecordSelectionMove(0);
  ASSERT_GT(frame.UndoLog->GetCommandCount(), 0) << "the check refused the move";
  ExpectOneGroup(*frame.UndoLog);
  for (const auto& [id, p] : placed)
    ASSERT_EQ(parts.FindComponentByID(id)->GetPosition(), (TPoint{p.X + offset.X, p.Y + offset.Y}));

  EXPECT_EQ(LostJoints(joinedBefore, JoinedPads(db)), "");
  std::string fresh;
  for (const auto& pair : NearPairs(CollectCopper(db, block, carried, offset), clearance))
    if (nearBefore.count(pair) == 0 && fresh.empty()) fresh = pair.first + " near " + pair.second;
  EXPECT_EQ(fresh, "") << "copper of another net within clearance after the move";

  frame.Undo();
  for (const auto& [id, p] : placed) EXPECT_EQ(parts.FindComponentByID(id)->GetPosition(), p);
  EXPECT_EQ(LostJoints(joinedBefore, JoinedPads(db)), "");
  const auto nearAfterUndo = NearPairs(CollectCopper(db, {}, {}, {0, 0}), clearance);
  EXPECT_EQ(nearAfterUndo.size(), nearBefore.size());
  EXPECT_TRUE(std::includes(nearBefore.begin(), nearBefore.end(), nearAfterUndo.begin(), nearAfterUndo.end()));
  platform::SetProgramFolder("");
}

}  // namespace
}  // namespace board
