// The frame's quick redraws leave the picture a whole redraw makes: on the kept
// 1,000-part synthetic board (connected and poured) in a frame, the front image
// after the fit, a zoom window (through the drawing index), scrolls of the zoomed
// view (the strip redraw over the shifted picture), a zoom out, and the undo and
// redo of a placed component, of a deleted group of connections, of a routed leg
// and of one edit of each other kind of undo record is compared pixel for
// pixel with the image of a whole redraw made right after (the walk over every
// object, which culls object by object and caches nothing).
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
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

// A pour piece selected by a click and deselected with everything else leaves
// the front and the back image a whole redraw makes.
TEST_F(FrameRedraw, DeselectingAPourPieceDrawsWhatAWholeRedrawDraws) {
  board::TBrevanDatabase& db = *Frame->GetDatabase();
  const TRect b = db.GetBoardRect();
  // The smallest piece that a click on one of its corners takes (a track, pad
  // or via under the click is picked in the pour's place): its area is redrawn
  // alone, not the whole board.
  std::vector<std::pair<double, board::TSmallCopper*>> pieces;
  for (std::int32_t i = 0; i < db.GetSmartCopperSystem().GetSmartCopperCount(); ++i)
    for (const auto& p : db.GetSmartCopperSystem().GetSmartCopper(i)->GetPieceList()) {
      TRect box{0, 0, 0, 0};
      if (p->GetLineCount() == 0 || !p->GetBoundRect(box)) continue;
      pieces.emplace_back((static_cast<double>(box.Right) - box.Left) * (static_cast<double>(box.Top) - box.Bottom),
                          p.get());
    }
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  const TPoint away{b.Left - (b.Right - b.Left), b.Bottom - (b.Top - b.Bottom)};
  board::TSmallCopper* piece = nullptr;
  TPoint on{0, 0};
  for (const auto& [size, candidate] : pieces) {
    for (std::int32_t i = 0; i < candidate->GetLineCount() && piece == nullptr; ++i) {
      Frame->CursorPoint = candidate->GetLine(i)->GetStartPoint();
      Frame->PickAtCursor(0, 1);
      if (candidate->GetSelected() == 1) {
        piece = candidate;
        on = Frame->CursorPoint;
      }
      Frame->CursorPoint = away;
      Frame->PickAtCursor(1, 1);
    }
    if (piece != nullptr) break;
  }
  ASSERT_NE(piece, nullptr);
  const double w = static_cast<double>(b.Right) - b.Left, h = static_cast<double>(b.Top) - b.Bottom;
  for (const bool zoomed : {false, true}) {
    SCOPED_TRACE(zoomed ? "zoomed" : "at the fit");
    if (zoomed) ZoomInto((on.X - b.Left) / w - 0.05, (on.Y - b.Bottom) / h - 0.05, 0.1);
    Frame->CursorPoint = on;
    Frame->PickAtCursor(0, 1);
    ASSERT_EQ(piece->GetSelected(), 1);
    ASSERT_GE(Frame->SelectDatabase->GetSelectedPourPieceCount(), 1);
    Frame->CursorPoint = away;
    Frame->PickAtCursor(1, 1);
    EXPECT_EQ(piece->GetSelected(), 0);
    EXPECT_EQ(Frame->SelectDatabase->GetObjectCount(), 0);
    const QImage back = Frame->BackImage().copy();
    const QImage shown = Shown();
    Frame->RedrawBoard(1);
    EXPECT_EQ(Difference(shown, Shown(), {0, 0, kWidth, kHeight}), "") << "the front image";
    EXPECT_EQ(Difference(back, Frame->BackImage(), {0, 0, kWidth, kHeight}), "") << "the back image";
  }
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
    Frame->Redo();
    ASSERT_EQ(db.GetComponentSystem().AllComponents()->GetComponentCount(), before + 1);
    ExpectAsWholeRedraw("placing redone");
    Frame->Undo();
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

// One edit of each kind the undo log records, made as one action beside a
// component in the middle of the board whose pads carry connections, then
// taken back and given again: the redraw of the area the replay changed leaves
// what a whole redraw leaves, at the fit and zoomed in on the component.
TEST_F(FrameRedraw, UndoOfEachRecordKindDrawsWhatAWholeRedrawDraws) {
  board::TBrevanDatabase& db = *Frame->GetDatabase();
  const TRect b = db.GetBoardRect();
  const double w = static_cast<double>(b.Right) - b.Left, h = static_cast<double>(b.Top) - b.Bottom;
  const TPoint middle{b.Left + (b.Right - b.Left) / 2, b.Bottom + (b.Top - b.Bottom) / 2};
  // The component nearest the middle with a connection ending on one of its pads.
  board::TPCBComponent* part = nullptr;
  board::TSingleNet* partNet = nullptr;
  double nearest = 0;
  board::TPCBComponentClass* all = db.GetComponentSystem().AllComponents();
  board::TNetClass* nets = db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    board::TPCBComponent* c = all->GetComponent(i);
    if (c->GetID() == 0) continue;
    const double d = std::abs(static_cast<double>(c->GetPosition().X) - middle.X) +
                     std::abs(static_cast<double>(c->GetPosition().Y) - middle.Y);
    if (part != nullptr && d >= nearest) continue;
    for (std::int32_t p = 0; p < c->GetPadCount(); ++p) {
      board::TSingleNet* net = nets->FindNetByID(c->GetPad(p)->GetNetID());
      bool ends = false;
      for (std::int32_t t = 0; net != nullptr && net->GetNetID() != 0 && t < net->GetTrackCount() && !ends; ++t)
        ends = net->GetTrack(t)->GetStartPad() == c->GetPad(p) || net->GetTrack(t)->GetEndPad() == c->GetPad(p);
      if (!ends) continue;
      part = c;
      partNet = net;
      nearest = d;
      break;
    }
  }
  ASSERT_NE(part, nullptr);
  const TPoint at = part->GetPosition();
  const std::int32_t step = static_cast<std::int32_t>(w / 150);
  const auto near = [&](std::int32_t dx, std::int32_t dy) { return TPoint{at.X + dx * step, at.Y + dy * step}; };
  board::TCommandManger& log = *Frame->PendingLog;
  std::int32_t lineId = 0, textId = 0, dimensionId = 0;  // the ids the additions took
  // A dimension placed with its tool: a click at each point (steps from the
  // component), then the cancel step, which finishes a leader or a baseline and
  // ends the tool. An empty point list is a cancel step of its own.
  // The radial, diameter and centre tools' first click picks the arc or circle
  // under it, and with them the pour pieces there, which it leaves flagged
  // selected: the undo's deselect-all takes them off.
  using Start = void (board::TImgBrevanFrame::*)();
  const auto place = [&](Start start, std::vector<std::vector<TPoint>> runs) {
    return [&, start, runs] {
      (Frame.get()->*start)();
      for (const std::vector<TPoint>& run : runs) {
        for (const TPoint p : run) {
          Frame->CursorPoint = near(p.X, p.Y);
          Frame->DimensionToolMove();
          Frame->DimensionToolClick();
        }
        Frame->CancelCurrentTool();
      }
    };
  };

  struct Edit {
    const char* name;
    std::function<void()> make;  // the edit, recorded in the pending log or (a tool's) the undo log
    bool shows = true;           // the edit changes the zoomed picture
  };
  const Edit edits[] = {
      // Dimensions first: they stay on the board while the later edits are
      // undone and redone, each undo deselecting everything before its step.
      {"linear dimension placed",
       [&] {
         place(&board::TImgBrevanFrame::StartLinearDimension, {{{-4, -5}, {4, -5}, {0, -6}}})();
         dimensionId = db.GetLastAddedLinearId();
       }},
      {"coordinate marker placed", place(&board::TImgBrevanFrame::StartCoordinateDimension, {{{5, 5}}})},
      {"standard dimension placed", place(&board::TImgBrevanFrame::StartStandardDimension, {{{-6, 6}, {-2, 6}}})},
      {"angular dimension placed",
       place(&board::TImgBrevanFrame::StartAngularDimension, {{{-6, 1}, {-3, 1}, {-3, 3}, {-5, 4}, {-1, 5}}})},
      {"radial dimension placed", place(&board::TImgBrevanFrame::StartRadialDimension, {{{5, -2}, {6, 0}, {7, 1}}})},
      {"leader placed", place(&board::TImgBrevanFrame::StartLeaderDimension, {{{-1, 3}, {1, 4}}})},
      {"datum placed", place(&board::TImgBrevanFrame::StartDatumDimension, {{{-7, -3}, {-5, -3}}, {{-5, -1}}, {}})},
      {"baseline placed", place(&board::TImgBrevanFrame::StartBaselineDimension, {{{-6, -7}, {-3, -7}, {-3, -4}}})},
      {"centre mark placed", place(&board::TImgBrevanFrame::StartCenterDimension, {{{3, -3}, {4, -2}}})},
      {"linear diameter placed",
       place(&board::TImgBrevanFrame::StartLinearDiameterDimension, {{{-6, -4}, {-3, -4}}})},
      {"radial diameter placed",
       place(&board::TImgBrevanFrame::StartRadialDiameterDimension, {{{2, 6}, {4, 6}, {5, 7}}})},
      {"component moved",
       [&] {
         log.RecordComponentMove(part, step, -step, 0, 0, 0, 1);
         part->MoveBy(step, -step);
         part->UpdateOutlines();
       }},
      {"component rotated",
       [&] {
         log.RecordComponentMove(part, 0, 0, at.X, at.Y, 900000, 1);
         part->Rotate(at.X, at.Y, 0, 90.0);
         part->UpdateOutlines();
       }},
      {"designator moved",
       [&] {
         log.RecordDesignatorMove(&part->GetDesignator(), part->GetID(), 2 * step, 2 * step, 0, 0, 0, 1);
         part->GetDesignator().MoveBy(2 * step, 2 * step);
         Frame->MeasureText(&part->GetDesignator());
       },
       false},
      {"designator hidden",
       [&] {
         log.RecordDesignatorHidden(part->GetID(), part->GetDesignatorHidden(), 1);
         part->SetDesignatorHidden(part->GetDesignatorHidden() == 0 ? 1 : 0);
       },
       false},
      {"free line added",
       [&] {
         board::TPCBLine line;
         line.SetLayer(board::kKeepoutLayer);
         line.SetStartPoint(near(-3, 2));
         line.SetEndPoint(near(3, 3));
         line.SetWidth(step / 4);
         line.UpdateOutline();
         db.AddLine(&line);
         lineId = db.GetLastAddedLineId();
         db.FindLineById(lineId)->UpdateOutline();
         log.RecordLineAdded(db.FindLineById(lineId), 1);
       },
       false},
      {"free line moved",
       [&] {
         board::TPCBLine* line = db.FindLineById(lineId);
         ASSERT_NE(line, nullptr);
         log.RecordLineMove(line, step, -3 * step, 0, 0, 0, 1);
         db.MoveRotateLineById(line->GetId(), step, -3 * step, {0, 0}, 0, 0);
       },
       false},
      {"free arc added",
       [&] {
         board::TPCBArc arc;
         arc.SetLayer(board::kKeepoutLayer);
         arc.SetWidth(step / 4);
         arc.SetGeometry(near(-2, -2), 2 * step, 0, 2700000);
         db.AddArc(&arc);
         db.FindArcById(db.GetLastAddedArcId())->UpdateBox();
         log.RecordArcAdded(db.FindArcById(db.GetLastAddedArcId()), 1);
       },
       false},
      {"free circle added",
       [&] {
         board::TPCBCircle circle;
         circle.SetLayer(board::kKeepoutLayer);
         circle.SetCenter(near(2, -2));
         circle.SetRadius(step);
         db.AddCircle(&circle);
         db.FindCircleById(db.GetLastAddedCircleId())->UpdateBox();
         log.RecordCircleAdded(db.FindCircleById(db.GetLastAddedCircleId()), 1);
       }},
      {"fill added",
       [&] {
         board::TPCBRectangle fill;
         fill.SetLayer(board::kKeepoutLayer);
         fill.SetCorner(near(1, 1), 1);
         fill.SetThirdCorner(near(3, 2));
         fill.UpdateBox();
         db.AddRectangle(&fill);
         log.RecordRectangleAdded(db.FindRectangleById(db.GetLastAddedRectangleId()), 1);
       }},
      {"free text added",
       [&] {
         board::TPCBText text;
         text.SetLayer(board::kKeepoutLayer);
         text.SetLocation(near(-4, -3));
         text.SetHeight(2 * step);
         text.SetText("UNDO TEXT");
         db.AddText(&text);
         textId = db.GetLastAddedTextId();
         board::TPCBText* added = db.FindTextById(textId);
         Frame->MeasureText(added);
         log.RecordTextAdded(added, 1);
       },
       false},
      {"free text changed",
       [&] {
         board::TPCBText* text = db.FindTextById(textId);
         ASSERT_NE(text, nullptr);
         log.RecordTextChange(text, 1);
         text->SetText("A LONGER TEXT AFTER THE CHANGE");
         text->SetLocation(near(-5, 4));
         Frame->MeasureText(text);
       },
       false},
      {"free pad added",
       [&] {
         board::TPCBComponent* holder = db.GetComponentSystem().FindComponentByID(0);
         board::TElecPad* pad = holder->AddPadCopy(part->GetPad(0));
         pad->SetComponentID(0);
         pad->SetNetID(0);
         pad->SetPosition(near(4, 4));
         pad->UpdateOutline();
         nets->FindNetByID(0)->AddPad(pad);
         log.RecordFreePadAdded(pad, 1);
       }},
      {"copper line added to a net",
       [&] {
         board::TPCBLine line;
         line.SetLayer(1);
         line.SetNetID(partNet->GetNetID());
         line.SetStartPoint(near(-2, 4));
         line.SetEndPoint(near(2, 5));
         line.SetWidth(step / 3);
         line.UpdateOutline();
         board::TPCBLine* added = partNet->AddLine(&line, 0);
         partNet->UpdateOutlines();
         log.RecordNetLineAdded(added, 1);
       }},
      {"net's colour changed",
       [&] {
         board::TStackNet before;
         before.FillFromNet(partNet);
         log.RecordNetPropertiesChange(&before, 1);
         partNet->SetColor(partNet->GetColor() ^ 0xFFFFFF);
         partNet->SetUseOwnColor(1);
       }},
      {"component flipped",
       [&] {
         log.RecordComponentFlip(part, 1);
         part->SetSide(part->GetSide() == 0 ? 1 : 0);
         part->GetDesignator().SetMirror(part->GetDesignator().GetMirror() == 0 ? 1 : 0);
         part->GetComment().SetMirror(part->GetComment().GetMirror() == 0 ? 1 : 0);
         part->UpdateOutlines();
       }},
      {"dimension moved",
       [&] {
         board::TLinear* dimension = db.FindLinearById(dimensionId);
         ASSERT_NE(dimension, nullptr);
         log.RecordLinearMove(dimension, -step, 2 * step, 0, 0, 0, 1);
         dimension->MoveBy(-step, 2 * step);
       }},
  };
  for (const bool zoomed : {false, true}) {
    SCOPED_TRACE(zoomed ? "zoomed" : "at the fit");
    if (zoomed) ZoomInto((at.X - b.Left) / w - 0.05, (at.Y - b.Bottom) / h - 0.05, 0.1);
    const std::int32_t start = Frame->UndoLog->GetPosition();
    for (const Edit& edit : edits) {
      SCOPED_TRACE(edit.name);
      const std::int32_t done = Frame->UndoLog->GetPosition();
      edit.make();
      if (log.GetCommandCount() > 0) Frame->CommitPendingLog(log, *Frame->UndoLog);
      ASSERT_GT(Frame->UndoLog->GetPosition(), done);
      Frame->RedrawBoard(1);
      const QImage edited = Shown();
      // The cursor away from the board: the undo's probe finds nothing to select.
      Frame->CursorPoint = {b.Left - 100 * step, b.Bottom - 100 * step};
      Frame->Undo();
      ExpectAsWholeRedraw("undone");
      if (zoomed && edit.shows) EXPECT_NE(Difference(Shown(), edited, {0, 0, kWidth, kHeight}), "") << "the undo changed nothing";
      Frame->Redo();
      ExpectAsWholeRedraw("redone");
    }
    // Every edit of the pass is taken back before the next one makes it again.
    while (Frame->UndoLog->GetPosition() > start) Frame->Undo();
  }
}

}  // namespace
}  // namespace bench
