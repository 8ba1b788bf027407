// The frame's quick redraws leave the picture a whole redraw makes: on the kept
// 1,000-part synthetic board (connected and poured) in a frame, the front image
// after the fit, a zoom window (through the drawing index), scrolls of the zoomed
// view (the strip redraw over the shifted picture), a zoom out, and the undo of a
// placed component and of a deleted group of connections is compared pixel for
// pixel with the image of a whole redraw made right after (the walk over every
// object, which culls object by object and caches nothing).
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/testing/RecordBytes.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/tests/QtTestApp.h"

namespace bench {
namespace {

constexpr std::int32_t kWidth = 640;
constexpr std::int32_t kHeight = 400;

class FrameRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    TSynthDescription d;
    std::string error;
    ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
    Frame = std::make_unique<board::TImgBrevanFrame>();
    Frame->FotrelPanelResize(kWidth, kHeight);
    Frame->BindSettings(&Settings);
    board::TBrevanDatabase& db = *Frame->GetDatabase();
    BuildSynthBoard(d, db);
    db.GetNetSystem().ApplyTopologies();
    board::TLogicalPBDataBase(&db).Process(nullptr, 1);
    board::TDealSmartCopper(&db).RepourBoard(4);
    ASSERT_GT(db.GetSmartCopperSystem().GetSmartCopperCount(), 0);
    Frame->ZoomToBoard();
  }

  // The front image as it is now.
  QImage Shown() const { return dynamic_cast<platform::QtCanvas&>(Frame->WindowCanvas()).Image().copy(); }

  // The front image of a whole redraw at the current view.
  QImage WholeRedraw() {
    Frame->RedrawBoard(1);
    return Shown();
  }

  // Where the quick picture differs from the whole redraw's inside the pixel
  // rectangle, or "".
  static std::string Difference(const QImage& quick, const QImage& whole, const platform::CanvasRect& area) {
    if (quick.size() != whole.size()) return "the sizes differ";
    std::int64_t count = 0;
    std::string first;
    for (int y = std::max(area.Top, 0); y < std::min(area.Bottom, quick.height()); ++y)
      for (int x = std::max(area.Left, 0); x < std::min(area.Right, quick.width()); ++x)
        if (quick.pixel(x, y) != whole.pixel(x, y) && count++ == 0)
          first = "at " + std::to_string(x) + "," + std::to_string(y);
    return count == 0 ? "" : std::to_string(count) + " pixels differ, the first " + first;
  }

  void ExpectAsWholeRedraw(const char* step, const platform::CanvasRect& area = {0, 0, kWidth, kHeight}) {
    const QImage quick = Shown();
    EXPECT_EQ(Difference(quick, WholeRedraw(), area), "") << step;
  }

  // The zoom window over a part of the board (fractions of its width and height).
  void ZoomInto(double left, double bottom, double size) {
    const TRect b = Frame->GetDatabase()->GetBoardRect();
    const double w = static_cast<double>(b.Right) - b.Left;
    const double h = static_cast<double>(b.Top) - b.Bottom;
    Frame->CursorPoint = {static_cast<std::int32_t>(b.Left + w * left), static_cast<std::int32_t>(b.Bottom + h * bottom)};
    Frame->ZoomWindowClick();
    Frame->CursorPoint = {static_cast<std::int32_t>(b.Left + w * (left + size)),
                         static_cast<std::int32_t>(b.Bottom + h * (bottom + size))};
    Frame->ZoomWindowClick();
  }

  board::testing::TTempFolder Folder;
  board::TFilesystem Settings{board::fsmBoardEditor, Folder.Folder()};
  std::unique_ptr<board::TImgBrevanFrame> Frame;  // made once the application is there
};

TEST_F(FrameRedraw, ViewChangesDrawWhatAWholeRedrawDraws) {
  ExpectAsWholeRedraw("fit");
  ZoomInto(0.3, 0.3, 0.12);
  ExpectAsWholeRedraw("zoom window");
  const std::int32_t quarter = (Frame->ViewRight - Frame->ViewLeft) / 4 / 10000;
  const std::int32_t across = Frame->sbLeftRight.Position;
  const std::int32_t down = Frame->sbUpDown.Position;
  struct Row {
    const char* name;
    bool horizontal;
    std::int32_t position;
  };
  const Row rows[] = {{"scroll right", true, across + quarter},
                      {"scroll back left", true, across},
                      {"scroll down", false, down + quarter},
                      {"scroll up past the start", false, down - quarter / 3}};
  for (const Row& row : rows) {
    // The kept part of the picture moves by whole pixels while the view moves by
    // any amount, so only the uncovered strip is drawn at the new view as a whole
    // redraw draws it: that strip is compared, a pixel in from its inner edge.
    const TRect old{Frame->ViewLeft, Frame->ViewTop, Frame->ViewRight, Frame->ViewBottom};
    if (row.horizontal)
      Frame->sbLeftRightScroll(row.position);
    else
      Frame->sbUpDownScroll(row.position);
    platform::CanvasRect strip{0, 0, kWidth, kHeight};
    if (Frame->ViewLeft > old.Left) strip.Left = Frame->WorldToClient({old.Right, old.Top}).X + 2;
    if (Frame->ViewLeft < old.Left) strip.Right = Frame->WorldToClient({old.Left, old.Top}).X - 1;
    if (Frame->ViewTop < old.Top) strip.Top = Frame->WorldToClient({old.Left, old.Bottom}).Y + 2;
    if (Frame->ViewTop > old.Top) strip.Bottom = Frame->WorldToClient({old.Left, old.Top}).Y - 1;
    ASSERT_LT(strip.Left + 10, strip.Right) << row.name;
    ASSERT_LT(strip.Top + 10, strip.Bottom) << row.name;
    ExpectAsWholeRedraw(row.name, strip);
  }
  Frame->ZoomOut(1);
  ExpectAsWholeRedraw("zoom out");
}

TEST_F(FrameRedraw, UndoDrawsWhatAWholeRedrawDraws) {
  board::TBrevanDatabase& db = *Frame->GetDatabase();
  ASSERT_GT(db.GetFootprintLibrary().GetFootprintCount(), 0);
  const TRect b = db.GetBoardRect();
  const TPoint middle{b.Left + (b.Right - b.Left) / 2, b.Bottom + (b.Top - b.Bottom) / 2};
  for (const bool zoomed : {false, true}) {
    SCOPED_TRACE(zoomed ? "zoomed" : "at the fit");
    if (zoomed) ZoomInto(0.45, 0.45, 0.1);
    const std::int32_t before = db.GetComponentSystem().AllComponents()->GetComponentCount();
    Frame->CursorPoint = middle;
    Frame->StartComponentWithFootprint(db.GetFootprintLibrary().GetFootprint(0));
    Frame->PlaceToolMove();
    Frame->PlaceToolClick(false);
    Frame->CancelCurrentTool();
    ASSERT_EQ(db.GetComponentSystem().AllComponents()->GetComponentCount(), before + 1);
    Frame->RedrawBoard(1);
    Frame->Undo();
    ASSERT_EQ(db.GetComponentSystem().AllComponents()->GetComponentCount(), before);
    ExpectAsWholeRedraw("placing undone");
  }

  // A group of deleted connections, taken back and given again.
  Frame->ZoomToBoard();
  board::TNetClass* nets = db.GetNetSystem().AllNets();
  std::int32_t deleted = 0;
  for (std::int32_t n = 0; n < nets->GetNetCount() && deleted < 200; ++n) {
    board::TSingleNet* net = nets->GetNet(n);
    if (net->GetNetID() == 0) continue;
    while (net->GetTrackCount() > 0 && deleted < 200) {
      const board::TTrack* track = net->GetTrack(net->GetTrackCount() - 1);
      Frame->PendingLog->RecordTrackDeleted(track, 1);
      net->DeleteTrackByID(track->GetTrackID());
      ++deleted;
    }
  }
  ASSERT_EQ(deleted, 200);
  Frame->CommitPendingLog(*Frame->PendingLog, *Frame->UndoLog);
  Frame->Undo();
  ExpectAsWholeRedraw("group undone");
  Frame->Redo();
  ExpectAsWholeRedraw("group redone");
}

// A leg routed with the route tool between the two pads of an unrouted net,
// taken back and given again: the redraw of the area the replay changed leaves
// what a whole redraw leaves, at the fit and zoomed in.
TEST_F(FrameRedraw, UndoOfARouteLegDrawsWhatAWholeRedrawDraws) {
  board::TBrevanDatabase& db = *Frame->GetDatabase();
  Settings.GetPCBiniData().SetOnlineDRCMode(3);  // off: the leg is laid wherever it runs
  board::TNetClass* nets = db.GetNetSystem().AllNets();
  std::vector<board::TSingleNet*> unrouted;
  for (std::int32_t n = 1; n < nets->GetNetCount(); ++n) {
    board::TSingleNet* net = nets->GetNet(n);
    bool copper = false;
    for (std::int32_t t = 0; t < net->GetTrackCount() && !copper; ++t) copper = net->GetTrack(t)->GetSegCount() > 0;
    if (net->GetPadCount() == 2 && !copper) unrouted.push_back(net);
  }
  ASSERT_GE(unrouted.size(), 2u);
  // At the fit the longest connection, so that the leg shows beside its flying line.
  const auto length = [](const board::TSingleNet* n) {
    const TPoint p = n->GetPad(0)->GetPosition(), q = n->GetPad(1)->GetPosition();
    return std::abs(static_cast<double>(p.X) - q.X) + std::abs(static_cast<double>(p.Y) - q.Y);
  };
  std::sort(unrouted.begin(), unrouted.end(),
            [&](const board::TSingleNet* x, const board::TSingleNet* y) { return length(x) > length(y); });
  for (const bool zoomed : {false, true}) {
    SCOPED_TRACE(zoomed ? "zoomed" : "at the fit");
    board::TSingleNet* net = unrouted[zoomed ? unrouted.size() / 2 : 0];
    const TPoint a = net->GetPad(0)->GetPosition();
    const TPoint b = net->GetPad(1)->GetPosition();
    if (zoomed) {
      const TRect r = db.GetBoardRect();
      const double w = static_cast<double>(r.Right) - r.Left, h = static_cast<double>(r.Top) - r.Bottom;
      ZoomInto((a.X - r.Left) / w - 0.05, (a.Y - r.Bottom) / h - 0.05, 0.1);
    }
    const std::int32_t commands = Frame->UndoLog->GetCommandCount();
    Frame->StartRouteTool(board::RouteManual, 0);
    Frame->CursorPoint = a;
    Frame->RouteClick(false);
    ASSERT_EQ(Frame->FirstPointTaken, 1);
    Frame->Orthogonal1Click();
    Frame->CursorPoint = b;
    for (int corner = 0; corner < 3 && Frame->FirstPointTaken == 1; ++corner) {
      Frame->MoveRoute();
      Frame->AddCornerClick();
    }
    ASSERT_EQ(Frame->FirstPointTaken, 0);
    Frame->CancelCurrentTool();
    ASSERT_GT(Frame->UndoLog->GetCommandCount(), commands);
    Frame->RedrawBoard(1);
    const QImage routed = Shown();
    Frame->Undo();
    ExpectAsWholeRedraw("leg undone");
    EXPECT_NE(Difference(Shown(), routed, {0, 0, kWidth, kHeight}), "") << "the undo changed nothing on the screen";
    Frame->Redo();
    ExpectAsWholeRedraw("leg redone");
  }
}

}  // namespace
}  // namespace bench
