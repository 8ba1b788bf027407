// Routing as a user routes: Place > Manual Routing or Dynamic Routing, a click
// on the start pad, a click at each corner, a click on the end pad; the online
// check set in the PCB Preferences. Each scenario ends in the whole-board
// checker and the undo log's replay.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/CopperGroups.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/check/ErrorInfo.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board::testing {
namespace {

std::int32_t SegmentsOf(TBrevanDatabase& db, const char* name) {
  const TNetClass& all = *db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < all.GetNetCount(); ++i) {
    const TSingleNet& net = *all.GetNet(i);
    if (net.GetName() != name) continue;
    std::int32_t n = 0;
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) n += net.GetTrack(t)->GetSegCount();
    return n;
  }
  return -1;
}

const TSingleNet* NetNamed(TBrevanDatabase& db, const char* name) {
  const TNetClass& all = *db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < all.GetNetCount(); ++i)
    if (all.GetNet(i)->GetName() == name) return all.GetNet(i);
  return nullptr;
}

// A hand's way to a point: many small moves from where the pointer is.
void HandMoves(TScenario& s, TPoint from, TPoint to, int steps = 12) {
  for (int i = 1; i <= steps; ++i)
    s.MoveTo({static_cast<std::int32_t>(from.X + (std::int64_t{to.X} - from.X) * i / steps),
              static_cast<std::int32_t>(from.Y + (std::int64_t{to.Y} - from.Y) * i / steps)});
}

struct TRouteCase {
  const char* Name;
  const char* Tool;  // the Place menu's item
  TOnlineCheck Check;
};

// SIG from R1 to R2 around both walls: out to the right of R1, down below
// the walls' ends, across, and up to R2: three corners.
void RouteAroundTheWalls(const TRouteCase& c, const std::string& picture = {}) {
  TBoardFile file("route.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.SetOnlineCheck(c.Check));
  ASSERT_EQ(SegmentsOf(s.Board(), "SIG"), 0);
  ASSERT_TRUE(s.Trigger("Place", c.Tool)) << c.Tool << " is not enabled";
  const TPoint start = MmPoint(5.825, 15), end = MmPoint(34.175, 15);
  const std::vector<TPoint> corners = {MmPoint(8.89, 15), MmPoint(8.89, 28.575), MmPoint(34.175, 28.575)};
  s.Click(start);
  for (const TPoint corner : corners) {
    s.MoveTo(corner);
    s.Click(corner);
  }
  s.MoveTo(end);
  s.Click(end);
  if (!picture.empty()) s.Screenshot(picture);
  // Escape ends the route, if one is still under way, and the tool.
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  // The route is on the board and joins the two pads; nothing else moved.
  EXPECT_GE(SegmentsOf(s.Board(), "SIG"), 4) << c.Name;
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << c.Name << "\n" << r.Text();
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_TRUE(replay.Clean()) << c.Name << "\n" << replay.Text();
}

}  // namespace
}  // namespace board::testing

namespace board::testing {
namespace {

// Manual routing under each check, and dynamic routing, which the Place menu
// offers only under "Prevent Errors". The start pad's centre lies off the snap
// grid, so the first corner click lands a fraction of a pixel beside its line.
TEST(RouteScenario, ThreeCornersRoundTheWallsOnTheHandMadeBoard) {
  const TRouteCase cases[] = {
      {"manual, Prevent", "Manual Routing", TOnlineCheck::Prevent},
      {"manual, Warn", "Manual Routing", TOnlineCheck::Warn},
      {"manual, Ignore", "Manual Routing", TOnlineCheck::Ignore},
      {"dynamic, Prevent", "Dynamic Routing", TOnlineCheck::Prevent},
  };
  for (const TRouteCase& c : cases) {
    SCOPED_TRACE(c.Name);
    RouteAroundTheWalls(c);
  }
}

// The route's popup while a route is under way: its items in their groups and
// its keys. Its hidden copy heads the main menu then, so its keys come before
// the window's own: Backspace takes the last corner back (the window's Back Up
// takes back outline elements), Escape ends the route, keeping the leg the
// first click fixed, and the tool. With no route under way Escape ends the
// tool as before.
TEST(RouteScenario, TheRoutePopupsGroupsAndKeys) {
  TBoardFile file("popup.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
  ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
  const TPoint start = MmPoint(5.825, 15), corner1 = MmPoint(8.89, 15), corner2 = MmPoint(8.89, 28.575);
  s.Click(start);
  s.MoveTo(corner1);
  s.Click(corner1);
  TImgBrevanFrame& frame = s.Frame();
  ASSERT_EQ(frame.FirstPointTaken, 1);
  const TPoint first = frame.RouteModule->GetAnchor();
  s.MoveTo(corner2);
  s.Click(corner2);
  ASSERT_NE(frame.RouteModule->GetAnchor(), first);
  s.MoveTo(MmPoint(20, 28.575));

  std::vector<std::string> shown;
  for (const QAction* a : frame.TrackMenu->actions()) {
    if (!a->isVisible()) continue;
    std::string row = a->isSeparator() ? "-" : a->text().toStdString();
    if (!a->shortcut().isEmpty()) row += " [" + a->shortcut().toString().toStdString() + "]";
    shown.push_back(row);
  }
  const std::vector<std::string> expected = {
      "Add Corner", "Add Via", "Complete", "Suspend", "Backup [Backspace]", "Layer Toggle [F4]", "-",
      "Suspend Via Mode", "-", "Width... [W]", "Layer... [L]", "Via Type...", "Ignore Online DRC", "-",
      "AngleMode", "Ignore Teardrop", "-", "Cancel [Esc]"};
  EXPECT_EQ(shown, expected);

  s.Key(Qt::Key_Backspace);
  EXPECT_EQ(frame.RouteModule->GetAnchor(), first) << "Backspace did not take the last corner back";
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(frame.PlaceTool, 0) << "Escape did not end the route and the tool";
  EXPECT_FALSE(frame.RouteModule->IsActive());
  EXPECT_EQ(SegmentsOf(s.Board(), "SIG"), 1);
  EXPECT_TRUE(CheckBoard(s.Board()).Clean());

  // No route under way: Escape ends the tool.
  ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
  s.MoveTo(corner1);
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(frame.PlaceTool, 0);
}

// The Place menu offers dynamic routing only under "Prevent Errors".
TEST(RouteScenario, DynamicRoutingIsOfferedOnlyUnderPrevent) {
  TBoardFile file("offer.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  for (const auto& [check, offered] : {std::pair{TOnlineCheck::Prevent, true}, std::pair{TOnlineCheck::Warn, false},
                                       std::pair{TOnlineCheck::Ignore, false}}) {
    ASSERT_TRUE(s.SetOnlineCheck(check));
    EXPECT_EQ(s.Enabled("Place", "Dynamic Routing"), offered) << static_cast<int>(check);
  }
}

// Manual Routing begun on R1's first pad, which has no net: no route starts,
// and the status bar says why; a click on SIG's pad then starts one as usual.
TEST(RouteScenario, AClickOnAPadWithoutANetSaysWhyNoRouteStarts) {
  TBoardFile file("netless.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  QLabel* panel = s.Form().statusBar()->findChild<QLabel*>("StatusPanel3");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
  s.Click(MmPoint(4.175, 15));
  EXPECT_EQ(s.Frame().FirstPointTaken, 0);
  EXPECT_NE(panel->text().toStdString().find("no net"), std::string::npos) << panel->text().toStdString();
  s.Click(MmPoint(5.825, 15));
  EXPECT_EQ(s.Frame().FirstPointTaken, 1);
  EXPECT_EQ(panel->text().toStdString().find("no net"), std::string::npos) << panel->text().toStdString();
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(SegmentsOf(s.Board(), "SIG"), 0);
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
  EXPECT_FALSE(s.Enabled("Edit", "Undo"));
}

// Manual routing in the angle mode a new user has (diagonal), every corner off
// the line of the one before, the pointer brought to each in many small moves
// as a hand brings it; the route ended by a click on the end pad, or by a double
// click there, then Escape. Every corner clicked is a corner of the stored
// track (a click once fixed only the first of the two legs shown, and the next
// legs started again from the bend before the clicked point, which was lost),
// the track runs from pad to pad and keeps its clearance.
TEST(RouteScenario, EveryCornerClickedIsKeptInTheTrack) {
  for (const bool doubleClick : {false, true}) {
    SCOPED_TRACE(doubleClick ? "ended by a double click" : "ended by a click");
    TBoardFile file("corners.Brevan", kRouteFieldBoard);
    ASSERT_TRUE(file.Ok()) << file.Error();
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
    const TPoint start = MmPoint(5.825, 15), end = MmPoint(34.175, 15);
    TPoint at = MmPoint(3, 10);
    HandMoves(s, at, start);
    s.Click(start);
    ASSERT_EQ(s.Frame().FirstPointTaken, 1);
    at = start;
    std::vector<TPoint> clicked;
    for (const TPoint corner : {MmPoint(9, 19), MmPoint(16, 27.5), MmPoint(28, 27)}) {
      HandMoves(s, at, corner);
      s.Click(corner);
      at = corner;
      // The point the click took, on the snap grid.
      clicked.push_back(s.Frame().CursorPoint);
    }
    HandMoves(s, at, end);
    if (doubleClick) s.DoubleClick(end);
    else s.Click(end);
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);

    const TSingleNet* sig = NetNamed(s.Board(), "SIG");
    ASSERT_NE(sig, nullptr);
    std::vector<TPoint> ends;
    for (std::int32_t t = 0; t < sig->GetTrackCount(); ++t) {
      const TTrack& track = *sig->GetTrack(t);
      EXPECT_EQ(track.GetFlyCount(), 0) << "the route was not committed whole";
      for (std::int32_t k = 0; k < track.GetSegCount(); ++k) {
        ends.push_back(track.GetSeg(k)->GetStartPoint());
        ends.push_back(track.GetSeg(k)->GetEndPoint());
      }
    }
    ASSERT_GE(ends.size(), 2u) << "nothing was committed";
    const auto inTrack = [&](TPoint p) { return std::find(ends.begin(), ends.end(), p) != ends.end(); };
    for (std::size_t i = 0; i < clicked.size(); ++i)
      EXPECT_TRUE(inTrack(clicked[i])) << "corner " << i + 1 << " clicked at (" << clicked[i].X << ", "
                                       << clicked[i].Y << ") is not in the track";
    std::int32_t padsReached = 0;
    for (std::int32_t i = 0; i < sig->GetPadCount(); ++i) padsReached += inTrack(sig->GetPad(i)->GetPosition());
    EXPECT_EQ(padsReached, 2) << "the track does not run from pad to pad";
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_TRUE(r.Clean()) << r.Text();
    EXPECT_TRUE(s.CheckScreen("the route committed"));
    const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
    EXPECT_TRUE(replay.Clean()) << replay.Text();
  }
}

// SIG over the top of the editing board, from R1 pin 2 (5.825 22) to R2 pin 1
// (34.175 22), and net A below it.
const std::string kSigLoopBoard = SmallBoard({kR0603Pads, kR0603Courtyard, kR0603Texts},
                                             std::string(R"(net SIG
net A
part R1 R0603 5 22
pin R1 2 SIG
part R2 R0603 35 22
pin R2 1 SIG
)") + std::string(kSigOverTheTopAndA));

// How many of the net's segments pass over the point, by the segments' centre
// lines (within a tenth of their width).
std::int32_t SegmentsOver(const TSingleNet& net, TPoint p) {
  std::int32_t over = 0;
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t)
    for (std::int32_t k = 0; k < net.GetTrack(t)->GetSegCount(); ++k) {
      const TTrackSeg& seg = *net.GetTrack(t)->GetSeg(k);
      const double ax = seg.GetStartPoint().X, ay = seg.GetStartPoint().Y;
      const double dx = seg.GetEndPoint().X - ax, dy = seg.GetEndPoint().Y - ay;
      const double length2 = dx * dx + dy * dy;
      const double u = length2 > 0 ? std::clamp(((p.X - ax) * dx + (p.Y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
      over += std::hypot(ax + u * dx - p.X, ay + u * dy - p.Y) <= seg.GetWidth() / 10.0;
    }
  return over;
}

// Where a track's chain of figures breaks: the first segment that does not
// start where the one before it ends, empty when none does.
std::string ChainBreak(const TTrack& t) {
  for (std::int32_t n = 2; n <= t.GetFigCount(); ++n) {
    const TTrackSeg* before = t.FindSegBySeqNo(n - 1);
    const TTrackSeg* seg = t.FindSegBySeqNo(n);
    if (before != nullptr && seg != nullptr && before->GetEndPoint() != seg->GetStartPoint())
      return "figure " + std::to_string(n) + " of " + std::to_string(t.GetFigCount());
  }
  return {};
}

// A route from SIG's own track back to it, manual and dynamic: a click on the
// track, corners below it (or above its top segment) and a click on the track
// again. The route makes the stretch of the old track between its two ends
// redundant: that stretch alone goes, the route takes its place in the
// connection, which runs from pad to pad in one chain, SIG's pads stay joined
// and the board is sound. One Ctrl+Z gives the board as opened, Ctrl+Y the
// routed one again.
TEST(RouteScenario, ARouteFromATrackBackToItTakesTheOldStretchBetweenItsEndsOut) {
  const struct {
    const char* Name;
    const char* Tool;
    std::vector<TPoint> Clicks;  // on the track, the corners, on the track
  } rows[] = {
      {"manual, from the first segment to the last",
       "Manual Routing",
       {MmPoint(8, 22), MmPoint(8, 19), MmPoint(32, 19), MmPoint(32, 22)}},
      {"manual, from the last segment back to the first",
       "Manual Routing",
       {MmPoint(32, 22), MmPoint(32, 19), MmPoint(8, 19), MmPoint(8, 22)}},
      {"manual, both ends on the top segment",
       "Manual Routing",
       {MmPoint(14, 25), MmPoint(14, 27), MmPoint(26, 27), MmPoint(26, 25)}},
      {"dynamic, from the first segment to the last",
       "Dynamic Routing",
       {MmPoint(8, 22), MmPoint(8, 19), MmPoint(32, 19), MmPoint(32, 22)}},
  };
  // A point of the old stretch between the route's ends in every row.
  const TPoint redundant = MmPoint(20, 25);
  TBoardFile file("loop.Brevan", kSigLoopBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
    const TSingleNet* sig = NetNamed(s.Board(), "SIG");
    ASSERT_NE(sig, nullptr);
    ASSERT_EQ(sig->GetTrackCount(), 1) << "SIG is not one connection as opened";
    ASSERT_EQ(TCopperGroups(s.Board(), *sig).PadGroups(), 1) << "SIG is not routed as opened";
    ASSERT_EQ(SegmentsOver(*sig, redundant), 1);
    ASSERT_TRUE(s.Trigger("Place", row.Tool));
    TPoint at = MmPoint(20, 10);
    std::vector<TPoint> corners;  // the points the corner clicks took, on the snap grid
    for (std::size_t i = 0; i < row.Clicks.size(); ++i) {
      HandMoves(s, at, row.Clicks[i]);
      s.Click(row.Clicks[i]);
      at = row.Clicks[i];
      if (i > 0 && i + 1 < row.Clicks.size()) corners.push_back(s.Frame().CursorPoint);
    }
    EXPECT_EQ(s.Frame().FirstPointTaken, 0) << "the click on the track did not end the route";
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);
    sig = NetNamed(s.Board(), "SIG");
    ASSERT_NE(sig, nullptr);
    EXPECT_EQ(TCopperGroups(s.Board(), *sig).PadGroups(), 1) << "the route left SIG open";
    EXPECT_EQ(SegmentsOver(*sig, redundant), 0) << "the old stretch between the route's ends stayed";
    ASSERT_EQ(sig->GetTrackCount(), 1);
    EXPECT_EQ(ChainBreak(*sig->GetTrack(0)), "") << "the connection breaks";
    for (const TPoint corner : corners)
      EXPECT_GT(SegmentsOver(*sig, corner), 0) << "the route is not in the connection";
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_TRUE(r.Clean()) << r.Text();
    EXPECT_TRUE(s.CheckScreen("the route committed"));
    ASSERT_TRUE(s.KeepBoard("routed"));
    s.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s.DifferencesFromOpened(), "") << "one Ctrl+Z does not give the board as opened";
    s.Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(s.DifferencesFromKept("routed"), "") << "Ctrl+Y does not give the routed board";
    EXPECT_TRUE(CheckBoard(s.Board()).Clean());
  }
}

// The route tool waiting for its start shows the board and the cross-hair
// alone, so each step's screen check compares it with a fresh redraw, moves
// included: on a new board (File > New) and on the routing field, whose pads
// the cross-hair snaps to with its octagon (which once stayed drawn where the
// first snap left it, at the canvas's corner, and wherever the last snap was).
TEST(RouteScenario, TheWaitingRouteToolShowsWhatAFreshRedrawShowsOnANewBoardAndNearPads) {
  for (const bool fresh : {true, false}) {
    SCOPED_TRACE(fresh ? "a new board" : "the routing field");
    TBoardFile file("waiting.Brevan", kRouteFieldBoard);
    ASSERT_TRUE(file.Ok()) << file.Error();
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    if (fresh) ASSERT_TRUE(s.Trigger("File", "New"));
    ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
    const int before = s.ScreenStepsChecked();
    for (const TPoint at : {MmPoint(10, 10), MmPoint(5.825, 15), MmPoint(5.9, 15.1), MmPoint(20, 20),
                            MmPoint(34.175, 15), MmPoint(30, 8)}) {
      s.MoveTo(at);
      EXPECT_TRUE(s.WaitingOnTheCrossHair());
    }
    s.Key(Qt::Key_Escape);
    s.MoveTo(MmPoint(12, 12));
    EXPECT_GE(s.ScreenStepsChecked() - before, 8);
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_TRUE(r.Clean()) << r.Text();
  }
}

// Manual Routing from R3 over the poured copper of the route's own layer: the
// leg being laid shows on the pour (it was drawn in the layer's colour, the
// pour's, and could not be seen), its pixels differ from the pour's around
// it; Escape drops it and leaves the screen as a fresh redraw draws it.
TEST(RouteScenario, TheLegBeingLaidShowsOverAPourOfItsLayer) {
  TBoardFile file("poured.Brevan", kPouredHalfBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  s.ZoomArea(MmPoint(6, 16), MmPoint(34, 27));
  s.Key(Qt::Key_Escape);
  ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
  const TPoint start = MmPoint(9.175, 22), end = MmPoint(24, 22);
  s.MoveTo(start);
  s.Click(start);
  ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "no route started at R3";
  HandMoves(s, start, end);
  TScenario::ProcessEvents();
  // Along the leg, halfway between the pad and the pointer, and on the pour
  // beside it (a millimetre off, clear of the leg's quarter millimetre).
  const QImage shown = s.Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
  int onLeg = 0, likeThePour = 0;
  for (double x = 13; x <= 20; x += 0.5) {
    const QPoint leg = s.ToWidget(MmPoint(x, 22)), beside = s.ToWidget(MmPoint(x, 23));
    ASSERT_TRUE(shown.rect().contains(leg) && shown.rect().contains(beside));
    const QRgb pour = shown.pixel(beside);
    ASSERT_NE(pour, shown.pixel(s.ToWidget(MmPoint(20, 12)))) << "no poured copper beside the leg";
    ++onLeg;
    likeThePour += shown.pixel(leg) == pour;
  }
  EXPECT_EQ(likeThePour, 0) << likeThePour << " of " << onLeg << " pixels of the leg look like the pour";
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  EXPECT_TRUE(s.CheckScreen("the route dropped"));
  EXPECT_EQ(s.DifferencesFromOpened(), "");
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
}

// Net A routed again from R1 down across the GND pour and back up to R2, the
// online check ignored; the pour is not poured again, so the new route lies on
// its copper. Tools > Design Rule Check lists that short: a row of the
// message list names the pour's copper polygon against each segment of the
// route that comes too near its copper.
TEST(RouteScenario, ARouteLaidOverAPourOfAnotherNetIsAViolation) {
  TBoardFile file("shorted.Brevan", kPouredHalfBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Ignore));
  const std::int32_t before = SegmentsOf(s.Board(), "A");
  ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
  const TPoint start = MmPoint(5.825, 8), end = MmPoint(34.175, 8);
  s.MoveTo(start);
  s.Click(start);
  ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "no route started at R1";
  TPoint from = start;
  for (const TPoint corner : {MmPoint(5.825, 20), MmPoint(34.175, 20)}) {
    HandMoves(s, from, corner);
    s.Click(corner);
    from = corner;
  }
  HandMoves(s, from, end);
  s.Click(end);
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  ASSERT_GT(SegmentsOf(s.Board(), "A"), before) << "the route was not laid";

  s.OnDialog([](QDialog& dialog) {
    for (const char* box : {"CheckRouteCheckBox", "ShowErrorCheckBox"})
      if (auto* b = dialog.findChild<QCheckBox*>(box); b != nullptr && !b->isChecked()) b->click();
    if (auto* b = dialog.findChild<QCheckBox*>("CreateReoprotFile"); b != nullptr && b->isChecked()) b->click();
    return TScenario::ClickChild(dialog, "RunDesignRuleCheckButton") ? QDialog::Accepted : QDialog::Rejected;
  });
  ASSERT_TRUE(s.Trigger("Tools", "Design Rule Check"));
  s.OnDialog(nullptr);
  const QTreeWidget* list = s.Form().GetMessageListView();
  const TErrorSystem& errors = *s.Frame().ErrorSystem;
  const TSmartCopperSystem& pours = s.Board().GetSmartCopperSystem();
  ASSERT_EQ(pours.GetSmartCopperCount(), 1);
  int named = 0;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const TErrorInfo* v = errors.FindViolation(list->topLevelItem(i)->text(6).toInt());
    ASSERT_NE(v, nullptr) << "row " << i;
    if (v->Pour2 != pours.GetSmartCopper(0)) continue;
    ++named;
    EXPECT_EQ(v->GetKind(), kErrorSegment);
    ASSERT_NE(v->Segment1, nullptr);
    EXPECT_EQ(v->Segment1->GetNetID(), NetNamed(s.Board(), "A")->GetNetID());
    bool shown = false;
    for (int c = 0; c < list->columnCount(); ++c)
      shown = shown || list->topLevelItem(i)->text(c).toStdString() == v->GetMessage();
    EXPECT_TRUE(shown) << "the row does not show " << v->GetMessage();
    EXPECT_NE(v->GetMessage().find("CopperPolygon:"), std::string::npos) << v->GetMessage();
  }
  EXPECT_GE(named, 1) << "no row names the pour the route lies on";
  EXPECT_TRUE(s.CheckScreen("the check's markers shown"));
  // The whole-board checker, measuring on its own, finds those shorts, one a
  // segment, and nothing else.
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_EQ(r.Clearance, named) << r.Text();
  EXPECT_EQ(r.OpenEnds + r.Lists + r.PourFaults(), 0) << r.Text();
}

}  // namespace
}  // namespace board::testing

namespace board::testing {
namespace {

// One step of a route: a click at a point, the keypad's layer toggle, or a click
// on the tab of a layer.
struct TRouteStepAt {
  bool Toggle;
  TPoint At;
  const char* Tab = nullptr;
};

// Under "Prevent Errors", Manual Routing of SIG begun on R1's pad, then the
// steps: a click at each point, the pointer brought there first, or the
// keypad's layer toggle.
void RouteFromR1(TScenario& s, const std::vector<TRouteStepAt>& steps) {
  ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
  ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
  s.Click(MmPoint(5.825, 15));
  ASSERT_EQ(s.Frame().FirstPointTaken, 1);
  for (const TRouteStepAt& step : steps) {
    if (step.Tab != nullptr) {
      EXPECT_TRUE(s.ClickLayerTab(step.Tab)) << "the tab " << step.Tab << " was refused";
      continue;
    }
    if (step.Toggle) {
      s.Key(Qt::Key_Asterisk, Qt::KeypadModifier);
      continue;
    }
    s.MoveTo(step.At);
    s.Click(step.At);
  }
}

// Manual Routing of SIG from R1 with the keypad's `*` between the clicks, the
// route ended on R2's pad: the vias of the stored track lie each at a point of
// its own (switching back to the layer at a via's own point, before any leg on
// the other layer, takes that via away: a click there in between once kept it,
// and the toggle placed a second at the same point), and each segment lies on
// the layer it was laid on (on the bottom layer between the two toggles that
// keep their vias, under the walls). A click on a layer's tab changes the layer
// as the toggle does.
TEST(RouteScenario, TheLayerToggleNeverStacksTwoViasAtOnePoint) {
  const TPoint end = MmPoint(34.175, 15);
  const TPoint corner = MmPoint(8.89, 15), under = MmPoint(30, 15);
  const TPoint below = MmPoint(8.89, 28.575), across = MmPoint(34.175, 28.575);
  const auto click = [](TPoint p) { return TRouteStepAt{false, p}; };
  const TRouteStepAt toggle{true, {0, 0}};
  const struct {
    const char* Name;
    std::vector<TRouteStepAt> Steps;
    std::int32_t Vias;
    std::int32_t BottomSegments;
  } rows[] = {
      {"toggled there and back", {click(corner), toggle, toggle, click(below), click(across)}, 0, 0},
      {"a click at the via's point between the toggles",
       {click(corner), toggle, click(corner), toggle, click(below), click(across)}, 0, 0},
      {"under the walls on the bottom layer", {click(corner), toggle, click(under), toggle}, 2, 1},
      {"under the walls, the layers taken by their tabs",
       {click(corner), {false, {0, 0}, "BottomLayer"}, click(under), {false, {0, 0}, "TopLayer"}}, 2, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TBoardFile file("toggle.Brevan", kRouteFieldBoard);
    ASSERT_TRUE(file.Ok()) << file.Error();
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    RouteFromR1(s, row.Steps);
    if (::testing::Test::HasFatalFailure()) return;
    s.MoveTo(end);
    s.Click(end);
    ASSERT_EQ(s.Frame().FirstPointTaken, 0) << "the route did not end on R2";
    s.Key(Qt::Key_Escape);

    const TSingleNet* sig = NetNamed(s.Board(), "SIG");
    ASSERT_NE(sig, nullptr);
    std::vector<TPoint> vias;
    std::int32_t bottom = 0, segments = 0;
    for (std::int32_t t = 0; t < sig->GetTrackCount(); ++t) {
      const TTrack& track = *sig->GetTrack(t);
      for (std::int32_t i = 0; i < track.GetViaCount(); ++i) vias.push_back(track.GetVia(i)->GetPosition());
      for (std::int32_t k = 0; k < track.GetSegCount(); ++k) {
        const TTrackSeg& seg = *track.GetSeg(k);
        ++segments;
        if (seg.GetLayer() != kBottomLayer) continue;
        ++bottom;
        EXPECT_EQ(seg.GetStartPoint().Y, corner.Y) << "a segment off the line under the walls is on the bottom layer";
      }
    }
    EXPECT_GE(segments, 3);
    EXPECT_EQ(static_cast<std::int32_t>(vias.size()), row.Vias);
    for (std::size_t i = 0; i < vias.size(); ++i)
      for (std::size_t k = i + 1; k < vias.size(); ++k)
        EXPECT_NE(vias[i], vias[k]) << "two vias at (" << vias[i].X << ", " << vias[i].Y << ")";
    EXPECT_EQ(bottom, row.BottomSegments);
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_TRUE(r.Clean()) << r.Text();
    EXPECT_TRUE(s.CheckScreen("the route committed"));
    const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
    EXPECT_TRUE(replay.Clean()) << replay.Text();
  }
}

}  // namespace
}  // namespace board::testing

namespace board::testing {
namespace {

// Escape while a manual route is under way: the legs its clicks fixed are
// kept as a track of SIG whose flying line goes on to R2, the legs following
// the pointer are dropped (they once went with every fixed leg), the tool
// ends, and one Ctrl+Z gives the board as opened. Without a fixed leg Escape
// leaves the board as it was.
TEST(RouteScenario, EscapeKeepsTheLegsTheClicksFixed) {
  const TPoint corner1 = MmPoint(8.89, 15), corner2 = MmPoint(8.89, 28.575);
  const TPoint under = MmPoint(30, 15), pointer = MmPoint(20, 28.575);
  const struct {
    const char* Name;
    std::vector<TRouteStepAt> Steps;
    std::int32_t Segments;
    std::int32_t Vias;
  } rows[] = {
      {"two corners", {{false, corner1}, {false, corner2}}, 2, 0},
      {"a corner and a via", {{false, corner1}, {true, {0, 0}}, {false, under}}, 2, 1},
      {"no corner", {}, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TBoardFile file("escape.Brevan", kRouteFieldBoard);
    ASSERT_TRUE(file.Ok()) << file.Error();
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    RouteFromR1(s, row.Steps);
    if (::testing::Test::HasFatalFailure()) return;
    s.MoveTo(pointer);
    const TPoint last = s.Frame().CursorPoint;
    s.Key(Qt::Key_Escape);
    EXPECT_EQ(s.Frame().PlaceTool, 0) << "Escape did not end the tool";
    EXPECT_FALSE(s.Frame().RouteModule->IsActive());

    const TSingleNet* sig = NetNamed(s.Board(), "SIG");
    ASSERT_NE(sig, nullptr);
    std::int32_t vias = 0, flies = 0;
    for (std::int32_t t = 0; t < sig->GetTrackCount(); ++t) {
      const TTrack& track = *sig->GetTrack(t);
      vias += track.GetViaCount();
      flies += track.GetFlyCount();
      for (std::int32_t k = 0; k < track.GetSegCount(); ++k)
        EXPECT_NE(track.GetSeg(k)->GetEndPoint(), last) << "the leg following the pointer was kept";
    }
    EXPECT_EQ(SegmentsOf(s.Board(), "SIG"), row.Segments);
    EXPECT_EQ(vias, row.Vias);
    EXPECT_EQ(flies, 1) << "SIG is not joined up to R2 by its flying line";
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_TRUE(r.Clean()) << r.Text();
    EXPECT_TRUE(s.CheckScreen("the route ended by Escape"));
    if (row.Segments == 0) {
      EXPECT_FALSE(s.Enabled("Edit", "Undo"));
      EXPECT_EQ(s.DifferencesFromOpened(), "");
      continue;
    }
    const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
    EXPECT_TRUE(replay.Clean()) << replay.Text();
    EXPECT_EQ(replay.Undos, 1);
    s.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s.DifferencesFromOpened(), "") << "one undo does not give the board as opened";
    EXPECT_FALSE(s.Enabled("Edit", "Undo"));
    const TBoardCheckReport undone = CheckBoard(s.Board());
    EXPECT_TRUE(undone.Clean()) << undone.Text();
    EXPECT_TRUE(s.CheckScreen("the route undone"));
  }
}

}  // namespace
}  // namespace board::testing

namespace board::testing {
namespace {

// Manual Routing of SIG from R1's pad, two corners clicked and the pointer on
// the way to the third, then the view drawn anew while the route is under way:
// View > Refresh from the menu and by its key, Zoom In, Zoom Out and Fit Board
// by their keys. The window then shows the legs the clicks fixed, the legs
// following the pointer and the cross-hair as the pointer's next move draws
// them (they vanished until that move); the third corner and R2's pad clicked
// end the route, which runs from pad to pad.
TEST(RouteScenario, AViewDrawnAnewWhileARouteIsUnderWayKeepsTheRouteAndTheCrossHair) {
  const TPoint end = MmPoint(34.175, 15);
  const TPoint corner1 = MmPoint(8.89, 15), corner2 = MmPoint(8.89, 28.575), corner3 = MmPoint(34.175, 28.575);
  const struct {
    const char* Name;
    void (*Redraw)(TScenario&);
  } rows[] = {
      {"View > Refresh", [](TScenario& s) { EXPECT_TRUE(s.Trigger("View", "Refresh")); }},
      {"Refresh by its key", [](TScenario& s) { s.Key(Qt::Key_End); }},
      {"Zoom In by its key", [](TScenario& s) { s.Key(Qt::Key_PageUp); }},
      {"Zoom Out by its key", [](TScenario& s) { s.Key(Qt::Key_PageDown); }},
      {"Fit Board by its key", [](TScenario& s) { s.Key(Qt::Key_B, Qt::AltModifier); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TBoardFile file("redrawn.Brevan", kRouteFieldBoard);
    ASSERT_TRUE(file.Ok()) << file.Error();
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    s.ZoomArea(MmPoint(3, 12), MmPoint(37, 30));
    RouteFromR1(s, {{false, corner1}, {false, corner2}});
    if (::testing::Test::HasFatalFailure()) return;
    s.MoveTo(MmPoint(20, 28.575));
    row.Redraw(s);
    ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "the route did not go on";
    EXPECT_TRUE(s.CheckPendingRouteScreen(row.Name));
    s.MoveTo(corner3);
    s.Click(corner3);
    s.MoveTo(end);
    s.Click(end);
    ASSERT_EQ(s.Frame().FirstPointTaken, 0) << "the route did not end on R2";
    s.Key(Qt::Key_Escape);
    const TSingleNet* sig = NetNamed(s.Board(), "SIG");
    ASSERT_NE(sig, nullptr);
    for (std::int32_t t = 0; t < sig->GetTrackCount(); ++t)
      EXPECT_EQ(sig->GetTrack(t)->GetFlyCount(), 0) << "the route was not committed whole";
    EXPECT_GE(SegmentsOf(s.Board(), "SIG"), 4);
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_TRUE(r.Clean()) << r.Text();
    EXPECT_TRUE(s.CheckScreen("the route committed"));
  }
}

// Design > Board Layers and Colors, the bottom layer's Show box cleared, Ok;
// then a route from R1's pad on the top layer to R2's. The route leaves the
// hidden layer hidden: it stays off the layer tabs and unticked in the dialog,
// and it is not drawn, at the route's start or after its end.
TEST(RouteScenario, ARouteStartLeavesAHiddenLayerHidden) {
  TBoardFile file("hidden.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const auto tabs = [&s] {
    std::vector<std::string> captions;
    for (const QTabBar* bar : s.Form().findChildren<QTabBar*>())
      if (bar != s.Form().GetTabStrip() && bar->isVisible())
        for (int i = 0; i < bar->count(); ++i) captions.push_back(bar->tabText(i).toStdString());
    return captions;
  };
  // The dialog's Show box of the bottom layer: clicked when `click`, then Ok;
  // else only read, and the dialog cancelled.
  const auto bottomShown = [&s](bool click) {
    bool shown = false;
    s.OnDialog([&](QDialog& dialog) {
      auto* box = dialog.findChild<QCheckBox*>("BottomLayerCheckBox");
      if (box == nullptr) return static_cast<int>(QDialog::Rejected);
      if (!click) {
        shown = box->isChecked();
        return static_cast<int>(QDialog::Rejected);
      }
      box->click();
      shown = box->isChecked();
      TScenario::ClickChild(dialog, "OkButton");
      return static_cast<int>(QDialog::Accepted);
    });
    EXPECT_TRUE(s.Trigger("Design", "Board Layers and Colors"));
    s.OnDialog(nullptr);
    return shown;
  };
  ASSERT_FALSE(bottomShown(true));
  // The stack's layers are made anew whenever it is assigned: looked up each time.
  const auto bottomVisible = [&s] {
    const TLayer* bottom = s.Board().GetLayerStack().GetLayer(kBottomLayer);
    return bottom != nullptr ? int(bottom->GetVisible()) : -1;
  };
  ASSERT_EQ(bottomVisible(), 0);
  const std::vector<std::string> hiddenTabs = tabs();
  ASSERT_EQ(std::count(hiddenTabs.begin(), hiddenTabs.end(), "BottomLayer"), 0);
  ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
  s.Click(MmPoint(5.825, 15));
  ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "no route started on R1";
  EXPECT_EQ(bottomVisible(), 0) << "the route start showed the hidden layer";
  EXPECT_EQ(tabs(), hiddenTabs);
  const std::vector<TPoint> corners = {MmPoint(8.89, 15), MmPoint(8.89, 28.575), MmPoint(34.175, 28.575)};
  s.MoveTo(corners[0]);
  EXPECT_TRUE(s.CheckPendingRouteScreen("the route started"));
  for (const TPoint corner : corners) {
    s.MoveTo(corner);
    s.Click(corner);
  }
  s.MoveTo(MmPoint(34.175, 15));
  s.Click(MmPoint(34.175, 15));
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  EXPECT_GE(SegmentsOf(s.Board(), "SIG"), 4);
  EXPECT_EQ(bottomVisible(), 0);
  EXPECT_EQ(tabs(), hiddenTabs);
  EXPECT_FALSE(bottomShown(false));
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
  EXPECT_TRUE(s.CheckScreen("the route committed"));
}

}  // namespace
}  // namespace board::testing
