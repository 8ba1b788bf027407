// The drawing index draws what the whole walk draws: on a board with objects of
// every kind and on the kept 1,000-part synthetic board (connected and poured),
// the canvas calls recorded for a redraw through the index equal those of the
// whole walk, which culls object by object, for a fit, a zoomed corner, an empty
// area, windows straddling objects and a scroll strip; and an index whose board
// lost or gained objects is refused, never read; one refreshed over a net whose
// tracks changed is not drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/DrawIndex.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/tracks/Track.h"
#include "platform/RecordingCanvas.h"

namespace bench {
namespace {

constexpr std::int32_t kWidth = 400;
constexpr std::int32_t kHeight = 250;

// The board bound as the frame binds it, drawing into recording canvases.
class Drawing {
 public:
  explicit Drawing(board::TBrevanDatabase& db) : Db(db), View(1) {
    View.Init(kWidth, kHeight);
    board::DrawingContext = board::TDrawingContext{};
    board::DrawingContext.CurrentView = &View;
    board::DrawingContext.CurrentLayerStack = &db.GetLayerStack();
    board::DrawingContext.CurrentColors = &db.GetSystemColor();
    board::DrawingContext.CurrentFilter = &db.GetFilter();
    board::DrawingContext.CurrentBoardOption = &db.GetBoardOption();
    board::DrawingContext.CurrentDrawMode = &Mode;
    board::DrawingContext.ViewEdges = &Edges;
  }
  ~Drawing() { board::DrawingContext = board::TDrawingContext{}; }

  void Show(const TRect& window) {
    View.SetViewArea(window.Left, window.Top, window.Right, window.Bottom);
    View.SetClientSize(kWidth, kHeight);
    Edges = window;
  }
  // The calls of one redraw of the board (recorded into the display list and
  // replayed, as the frame draws), through the index or by the whole walk.
  // Each on new canvases, so that both start from the same pen and brush.
  std::vector<std::string> Calls(const board::TDrawIndex* index) {
    platform::RecordingCanvas window(kWidth, kHeight);
    platform::RecordingCanvas buffer(kWidth, kHeight);
    board::DrawingContext.WindowCanvas = &window;
    board::DrawingContext.BufferCanvas = &buffer;
    board::DrawingContext.CurrentCanvas = &buffer;
    board::ToggleRecording();
    Db.Draw(1, 0, 0, 0, index);
    board::ToggleRecording();
    board::DrawingContext.WindowCanvas = nullptr;
    board::DrawingContext.BufferCanvas = nullptr;
    board::DrawingContext.CurrentCanvas = nullptr;
    std::vector<std::string> calls = buffer.Lines();
    calls.insert(calls.end(), window.Lines().begin(), window.Lines().end());
    return calls;
  }
  // No cull window: everything is drawn, and the index hands out every unit.
  void Unculled() { board::DrawingContext.ViewEdges = nullptr; }
  std::vector<std::string> StripCalls(const TRect& strip, const board::TDrawIndex* index) {
    board::DrawingContext.StripMode = 1;
    board::DrawingContext.StripWindow = strip;
    std::vector<std::string> calls = Calls(index);
    board::DrawingContext.StripMode = 0;
    return calls;
  }

 private:
  board::TBrevanDatabase& Db;
  board::TPCBDrawMode Mode;
  board::TSchPCBView View;
  TRect Edges{0, 0, 0, 0};
};

// The box of everything the board draws: its area and every unit the index files.
TRect Extent(board::TBrevanDatabase& db) {
  db.RefreshBoardExtents();
  return db.GetBoardRect();
}

TRect Part(const TRect& r, double left, double bottom, double right, double top) {
  const double w = static_cast<double>(r.Right) - r.Left;
  const double h = static_cast<double>(r.Top) - r.Bottom;
  return {static_cast<std::int32_t>(r.Left + w * left), static_cast<std::int32_t>(r.Bottom + h * top),
          static_cast<std::int32_t>(r.Left + w * right), static_cast<std::int32_t>(r.Bottom + h * bottom)};
}

// Every window of the table draws the same calls both ways.
// The 1,000-part synthetic board with one pour tile, its connections by topology.
bool BuildSynthBoard1000(board::TBrevanDatabase& db) {
  TSynthDescription d;
  std::string error;
  if (!ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) {
    ADD_FAILURE() << error;
    return false;
  }
  BuildSynthBoard(d, db);
  db.GetNetSystem().ApplyTopologies();
  return true;
}

void ExpectSameDrawing(board::TBrevanDatabase& db) {
  Drawing drawing(db);
  board::TDrawIndex index;
  index.Build(db);
  ASSERT_TRUE(index.Fits(db));
  const TRect all = Extent(db);
  const TRect far{all.Right + 5000000, all.Top + 6000000, all.Right + 6000000, all.Top + 5000000};
  struct Window {
    const char* Name;
    TRect Area;
  };
  const Window windows[] = {
      {"fit", Part(all, -0.05, -0.05, 1.05, 1.05)},
      {"zoomed corner", Part(all, 0.0, 0.0, 0.2, 0.15)},
      {"middle", Part(all, 0.4, 0.4, 0.55, 0.52)},
      {"thin band across", Part(all, -0.1, 0.49, 1.1, 0.51)},
      {"upper right", Part(all, 0.7, 0.75, 1.0, 1.0)},
      {"empty area", far},
  };
  std::size_t fitCalls = 0;
  for (const Window& w : windows) {
    drawing.Show(w.Area);
    const std::vector<std::string> whole = drawing.Calls(nullptr);
    const std::vector<std::string> indexed = drawing.Calls(&index);
    EXPECT_EQ(indexed, whole) << w.Name;
    if (std::string(w.Name) == "fit") fitCalls = whole.size();
  }
  EXPECT_GT(fitCalls, 100u) << "the board is drawn";
  // A scroll strip: the view's edges cull the nets, components and texts, the
  // strip the figures.
  const TRect view = Part(all, 0.2, 0.2, 0.6, 0.6);
  drawing.Show(view);
  const TRect strip{view.Right - (view.Right - view.Left) / 4, view.Top, view.Right, view.Bottom};
  EXPECT_EQ(drawing.StripCalls(strip, &index), drawing.StripCalls(strip, nullptr)) << "strip";
  EXPECT_FALSE(index.GetMissed());
}

TEST(DrawIndex, EveryKindBoardDrawsAsTheWholeWalk) {
  std::unique_ptr<board::TPureBrevanDatabase> snapshot = board::testing::EveryKindBoard();
  board::TBrevanDatabase db;
  board::CopySnapshotToDatabase(&db, snapshot.get());
  board::PrepareOpenedDatabase(db);
  ExpectSameDrawing(db);
}

TEST(DrawIndex, SyntheticBoardDrawsAsTheWholeWalk) {
  board::TBrevanDatabase db;
  ASSERT_TRUE(BuildSynthBoard1000(db));
  board::TDealSmartCopper(&db).RepourBoard(4);
  ASSERT_GT(db.GetSmartCopperSystem().GetSmartCopperCount(), 0);
  ASSERT_GT(db.GetSmartCopperSystem().GetSmartCopper(0)->GetSmallCopperCount(), 0);
  ExpectSameDrawing(db);
}

TEST(DrawIndex, AnIndexOfOtherListsIsRefused) {
  std::unique_ptr<board::TPureBrevanDatabase> snapshot = board::testing::EveryKindBoard();
  board::TBrevanDatabase db;
  board::CopySnapshotToDatabase(&db, snapshot.get());
  board::PrepareOpenedDatabase(db);
  Drawing drawing(db);
  drawing.Show(Part(Extent(db), 0.0, 0.0, 1.0, 1.0));
  drawing.Unculled();
  board::TDrawIndex index;
  index.Build(db);
  board::TBrevanDatabase other;
  EXPECT_FALSE(index.Fits(other));
  // A pour that lost its pieces: the lengths differ, and a draw through the index
  // gives up before reading the pieces it filed.
  board::TSmartCopper* pour = db.GetSmartCopperSystem().GetSmartCopper(0);
  ASSERT_NE(pour, nullptr);
  ASSERT_GT(pour->GetSmallCopperCount(), 0);
  pour->ClearSmallCoppers();
  EXPECT_FALSE(index.Fits(db));
  EXPECT_EQ(drawing.Calls(&index), drawing.Calls(nullptr));
  EXPECT_TRUE(index.GetMissed());
}

// A refresh over a net whose tracks changed files that net's units anew after
// all the others: the units are out of the drawing order, and a draw through
// the index gives up (the whole pass draws) rather than draw out of order.
TEST(DrawIndex, AnIndexRefreshedOverOtherTracksIsNotDrawn) {
  board::TBrevanDatabase db;
  ASSERT_TRUE(BuildSynthBoard1000(db));
  Drawing drawing(db);
  drawing.Show(Part(Extent(db), 0.2, 0.2, 0.5, 0.5));
  board::TDrawIndex index;
  index.Build(db);
  board::TSingleNet* routed = nullptr;
  board::TNetClass* nets = db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < nets->GetNetCount() && routed == nullptr; ++i)
    if (nets->GetNet(i)->GetNetID() != 0 && nets->GetNet(i)->GetTrackCount() > 0) routed = nets->GetNet(i);
  ASSERT_NE(routed, nullptr);
  // Moved alone, the index is brought up and still draws.
  routed->GetTrack(0)->MoveBy(40000, -30000);
  ASSERT_TRUE(index.Refresh(db));
  EXPECT_EQ(drawing.Calls(&index), drawing.Calls(nullptr));
  EXPECT_FALSE(index.GetMissed());
  // A track copied in: the net is filed anew.
  ASSERT_NE(routed->CopyTrackIn(routed->GetTrack(0), 0), nullptr);
  ASSERT_TRUE(index.Refresh(db));
  EXPECT_EQ(drawing.Calls(&index), drawing.Calls(nullptr));
  EXPECT_TRUE(index.GetMissed());
}

}  // namespace
}  // namespace bench
