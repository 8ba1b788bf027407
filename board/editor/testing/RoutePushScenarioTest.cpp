// Routing that pushes, as a user routes: Place > Dynamic Routing (offered under
// "Prevent Errors"), a click on the start pad, the mouse moved so that the
// route has to pass a pad of another net and a track of a third net lies in
// its way, which is pushed aside (alone, pushing a fourth net's track on, or
// going round a fourth net's pad), then a click on the end pad. The pushed
// tracks are held against every other object by the whole-board checker: the
// routed net's pads and tracks are of another net than theirs, so its
// different-net clearance covers them. The corner kind is orthogonal (Shift+
// Space twice from the diagonal one): a track is pushed only by a leg running
// along it, and in the diagonal kind one of the two legs is diagonal. And the
// route scenario of the hand-made board on the 1,000-part board.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/dialogs/ChooseDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/CopperGeometry.h"
#include "board/editor/testing/CopperGroups.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/display/CursorCross.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/testing/ScreenCheck.h"

namespace board::testing {
namespace {

// The push field, in board millimetres with y upward (the description's y is
// 30 less the board's). P runs from RP1 pin 2 (20, 8) to a round pad RP2 at
// (23.5, 10.5): both ends lie under Q's arch, so the route need not cross Q. A
// round pad of net O (TO1) sits at (21.6, 12), right of P's way; Q runs from
// a pad at (15, 10) up to y 13, across P's way to x 25 and down to a pad at
// (25, 10). With `chain`, R runs the same way 0.45 mm above Q, from (13, 16)
// to (27, 16); with `pad`, a pad of net X (RX pin 2) sits at (19.2, 13.8) just
// above Q, left of P's way.
std::string PushBoard(bool chain, bool pad) {
  std::string text = SmallBoard({kR0603Pads,
                                 "  line fab -0.8 -0.4 0.8 -0.4 0.1\n"
                                 "  line fab 0.8 0.4 -0.8 0.4 0.1\n",
                                 kR0603Texts},
                                R"(footprint TP
  pad 1 0 0 circle 0.8 0.8 0 0
end
net P
net O
net Q
net R
net X
part RP1 R0603 19.175 22
part RP2 TP 23.5 19.5
pin RP1 2 P
pin RP2 1 P
part TO1 TP 21.6 18
part TO2 TP 35 25
pin TO1 1 O
pin TO2 1 O
part TQ1 TP 15 20
part TQ2 TP 25 20
pin TQ1 1 Q
pin TQ2 1 Q
seg 15 20 15 17 top 0.25 Q
seg 15 17 25 17 top 0.25 Q
seg 25 17 25 20 top 0.25 Q
)");
  if (chain)
    text += R"(part TR1 TP 13 14
part TR2 TP 27 14
pin TR1 1 R
pin TR2 1 R
seg 13 14 13 16.55 top 0.25 R
seg 13 16.55 27 16.55 top 0.25 R
seg 27 16.55 27 14 top 0.25 R
)";
  if (pad)
    text += R"(part RX R0603 18.375 16.2
pin RX 1 X
pin RX 2 X
)";
  return text;
}

std::vector<std::pair<TPoint, TPoint>> SegmentsOf(TBrevanDatabase& db, const char* name) {
  std::vector<std::pair<TPoint, TPoint>> all;
  const TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i) {
    const TSingleNet& net = *nets.GetNet(i);
    if (net.GetName() != name) continue;
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t)
      for (std::int32_t k = 0; k < net.GetTrack(t)->GetSegCount(); ++k) {
        const TTrackSeg* seg = net.GetTrack(t)->GetSeg(k);
        all.emplace_back(seg->GetStartPoint(), seg->GetEndPoint());
      }
  }
  return all;
}

// Whether a segment of the net ends on the pad at `pad` (within 0.3 mm of its
// centre).
bool Reaches(TBrevanDatabase& db, const char* net, TPoint pad) {
  const double near = 0.3 * 393700.8;
  for (const auto& [a, b] : SegmentsOf(db, net))
    for (const TPoint p : {a, b})
      if (std::hypot(double(p.X) - pad.X, double(p.Y) - pad.Y) <= near) return true;
  return false;
}

double SecondsSince(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct TPushCase {
  const char* Name;
  bool Chain, Pad;
  int CornerKeys;  // Shift+Space presses after the start click: 2 from diagonal (45 degrees) to orthogonal
};

void RouteAndPush(const TPushCase& c) {
  TBoardFile file("push.Brevan", PushBoard(c.Chain, c.Pad));
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  {
    const TBoardCheckReport opened = CheckBoard(s.Board());
    ASSERT_TRUE(opened.Clean()) << "as opened\n" << opened.Text();
  }
  ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
  s.ZoomArea(MmPoint(10, 25), MmPoint(30, 5));
  s.Key(Qt::Key_Escape);
  const auto qBefore = SegmentsOf(s.Board(), "Q");
  const auto rBefore = SegmentsOf(s.Board(), "R");
  ASSERT_TRUE(s.Trigger("Place", "Dynamic Routing"));
  // Board points: MmPoint turns the description's y, so these are (x, 30 - y).
  const TPoint start = MmPoint(20, 22), end = MmPoint(23.5, 19.5);
  s.Click(start);
  for (int i = 0; i < c.CornerKeys; ++i) s.Key(Qt::Key_Space, Qt::ShiftModifier);
  // Space turns the legs' order: the first leg runs up, the second across.
  s.Key(Qt::Key_Space);
  // Straight up first (the first leg runs up), then to the right and level
  // with O's pad: the route goes round the pad's top, and its way up runs into
  // Q, which is pushed.
  const double x = 23.5, y1 = 20, y2 = 18.5;
  s.MoveTo(MmPoint(20, 21));
  s.MoveTo(MmPoint(20.2, 20));
  s.MoveTo(MmPoint(x, y1));
  s.MoveTo(MmPoint(x, y2));
  const bool pushed = SegmentsOf(s.Board(), "Q") != qBefore;
  s.Click(MmPoint(x, y2));
  s.MoveTo(end);
  s.Click(end);
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  EXPECT_TRUE(pushed) << "Q was not pushed";
  if (c.Chain) EXPECT_NE(SegmentsOf(s.Board(), "R"), rBefore) << "R was not pushed on";
  // The route is on the board and reaches the end pad.
  EXPECT_TRUE(Reaches(s.Board(), "P", end)) << "the route did not reach RP2";
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_TRUE(replay.Clean()) << replay.Text();
}

// In the pad case Q's step up out of P's way would run into X's pad: Q steps
// up before the pad and passes over both.
TEST(PushScenario, ADynamicRoutePushesTracksAsideInEachPushAndCornerKind) {
  const TPushCase cases[] = {
      {"one track pushed", false, false, 2},
      {"a chain of two tracks", true, false, 2},
      {"round a pad", false, true, 2},
  };
  for (const TPushCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto started = std::chrono::steady_clock::now();
    RouteAndPush(c);
    std::printf("[ TIME ] push, %s: %.1f s\n", c.Name, SecondsSince(started));
  }
}

// ---------------------------------------------------------------- routing on the 1,000-part board

// Tools > UnRoute > Net and a click take N9's copper off (R3 pin 2 to R4 pin 1,
// 66.325 to 69.675 at y 25.25); it is routed again along the way it had, under
// each check, with a click half way (a corner in line) before the end pad. The
// ground pours' gap along the old way keeps the route clear of them.
// Tools > UnRoute > Net on N9 of the 1,000-part board, as the user does it: the
// click picks N9 and the ground net of the pours about it, and the user keeps N9
// in the list of picked objects.
void UnrouteN9(TScenario& s) {
  const auto at = [](double x, double y) { return MmPoint(x, y, 176.5); };
  ASSERT_TRUE(s.Trigger("Tools/UnRoute", "Net"));
  s.OnDialog([](QDialog& dialog) {
    auto* list = dynamic_cast<TFormChooseDialog*>(&dialog);
    if (list == nullptr) return int(QDialog::Rejected);
    for (int row = 0; row < list->SelectedListBox->count(); ++row)
      if (list->Entries()[static_cast<std::size_t>(row)].Kind == TFormChooseDialog::TKind::Net &&
          list->SelectedListBox->item(row)->text().contains(QStringLiteral("N9"))) {
        list->SelectedListBoxClick(row);
        return int(QDialog::Accepted);
      }
    return int(QDialog::Rejected);
  });
  s.Click(at(67.2, 25.25));
  s.OnDialog({});
  s.Key(Qt::Key_Escape);
  ASSERT_TRUE(SegmentsOf(s.Board(), "N9").empty()) << "N9 was not unrouted";
}

// The route of N9 taken to R4's pad and clicked there; Escape ends the route,
// if one is still under way, and the tool. The route reaches R4.
void EndOnR4(TScenario& s, TPoint end) {
  s.MoveTo(end);
  s.Click(end);
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  EXPECT_TRUE(Reaches(s.Board(), "N9", end)) << "the route did not reach R4";
}

void RouteAgainOnTheLargeBoard(const char* tool, TOnlineCheck check) {
  std::string error;
  const std::string& path = Synth1000BoardFile(error);
  ASSERT_FALSE(path.empty()) << error;
  TScenario s(path);
  ASSERT_TRUE(s.Open());
  // Every case opens the same file: the pour faults it has as opened are counted once.
  static const std::int64_t pourFaults = CheckPourFaults(s.Board());
  ASSERT_TRUE(s.SetOnlineCheck(check));
  const auto at = [](double x, double y) { return MmPoint(x, y, 176.5); };
  s.ZoomArea(at(63, 22), at(73, 29));
  s.Key(Qt::Key_Escape);
  UnrouteN9(s);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(s.Trigger("Place", tool));
  const TPoint start = at(66.325, 25.25), middle = at(68, 25.25), end = at(69.675, 25.25);
  s.Click(start);
  s.MoveTo(middle);
  s.Click(middle);
  EndOnR4(s, end);
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_EQ(r.Clearance + r.OpenEnds + r.Lists, 0) << r.Text();
  EXPECT_LE(r.PourFaults(), pourFaults) << r.Text();
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_TRUE(replay.Clean()) << replay.Text();
}

TEST(RouteScenario, ANetRoutedAgainOnTheLargeBoard) {
  const struct {
    const char* Name;
    const char* Tool;
    TOnlineCheck Check;
  } cases[] = {
      {"manual, Prevent", "Manual Routing", TOnlineCheck::Prevent},
      {"manual, Warn", "Manual Routing", TOnlineCheck::Warn},
      {"manual, Ignore", "Manual Routing", TOnlineCheck::Ignore},
      // The pads lie off the snap grid: the corner click half way, a few mils
      // beside their line, takes the route towards the ground pour.
      {"dynamic, Prevent", "Dynamic Routing", TOnlineCheck::Prevent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto started = std::chrono::steady_clock::now();
    RouteAgainOnTheLargeBoard(c.Tool, c.Check);
    std::printf("[ TIME ] route again on the 1,000-part board, %s: %.1f s\n", c.Name, SecondsSince(started));
  }
}

// N9 routed again by hand with three corner clicks that the grid takes a few
// mils off the pads' line (the route leaves the pour's gap), then a single
// click on R4's pad and Escape, or a double click on it and Escape: every
// clicked corner lies on the route that reaches R4, under each check.
TEST(RouteScenario, CornersOffThePadsLineThenAClickOnTheEndPadCommitTheRoute) {
  std::string error;
  const std::string& path = Synth1000BoardFile(error);
  ASSERT_FALSE(path.empty()) << error;
  const auto at = [](double x, double y) { return MmPoint(x, y, 176.5); };
  const struct {
    const char* Name;
    TOnlineCheck Check;
    bool Double;
  } cases[] = {{"Ignore, a click", TOnlineCheck::Ignore, false},
               {"Ignore, a double click", TOnlineCheck::Ignore, true},
               {"Warn, a click", TOnlineCheck::Warn, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s(path);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.SetOnlineCheck(c.Check));
    s.ZoomArea(at(63, 22), at(73, 29));
    s.Key(Qt::Key_Escape);
    UnrouteN9(s);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
    const TPoint start = at(66.325, 25.25), end = at(69.675, 25.25);
    s.Click(start);
    for (const TPoint corner : {at(66.8, 25.25), at(67.4, 25.25), at(68.6, 25.25)}) {
      s.MoveTo(corner);
      s.Click(corner);
    }
    s.MoveTo(end);
    if (c.Double)
      s.DoubleClick(end);
    else
      s.Click(end);
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);
    EXPECT_TRUE(Reaches(s.Board(), "N9", end)) << "the route did not reach R4";
    EXPECT_GE(SegmentsOf(s.Board(), "N9").size(), 3u);
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_EQ(r.OpenEnds + r.Lists, 0) << r.Text();
    const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
    EXPECT_TRUE(replay.Clean()) << replay.Text();
  }
}

// The window as the route's focus shows the board: the back image with the
// focus drawn afresh over it, compared outside the cross-hair and the strip
// `route` where the route draws itself (its segments, legs and flying line).
platform::testing::ScreenDifference FocusDifference(TScenario& s, const QRect& route) {
  TImgBrevanFrame& frame = s.Frame();
  auto& window = static_cast<platform::QtCanvas&>(frame.WindowCanvas());
  auto& back = static_cast<platform::QtCanvas&>(frame.BackCanvas());
  const QImage shown = window.Image().copy();
  const platform::CanvasRect all{0, 0, shown.width(), shown.height()};
  window.CopyRect(all, back, all);
  frame.RouteModule->ShowRouteFocus(1);
  const QImage fresh = window.Image().copy();
  window.Image() = shown;
  s.Canvas().update();
  TScenario::ProcessEvents();
  const QPoint at(frame.Cursor->GetX(), frame.Cursor->GetY());
  std::vector<QRect> excluded = platform::testing::CrossHairBands(at, shown.size());
  excluded.push_back(QRect(at - QPoint(16, 16), QSize(33, 33)));
  excluded.push_back(route);
  return platform::testing::ComparePictures(shown, fresh, excluded);
}

// N9 routed again by hand on the 1,000-part board: after the first corner the
// pointer goes out of the canvas and comes back to where it left the route,
// once over the layer tabs under the board and once at the canvas's right
// edge; then a corner and the end pad are clicked. The other nets stay dimmed
// and N9's pads highlighted where the legs passed on their way out (the legs
// were put back from the back image, which holds the board without the focus),
// and the flying line the start's click picked along the pads' row is not left
// selected under the focus beyond the route.
TEST(RouteScenario, TheRouteFocusStaysWhereTheLegsPassedOnTheWayOutOfTheCanvas) {
  std::string error;
  const std::string& path = Synth1000BoardFile(error);
  ASSERT_FALSE(path.empty()) << error;
  const auto at = [](double x, double y) { return MmPoint(x, y, 176.5); };
  TScenario s(path);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Ignore));
  s.ZoomArea(at(63, 22), at(73, 29));
  s.Key(Qt::Key_Escape);
  UnrouteN9(s);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
  const TPoint start = at(66.325, 25.25), middle = at(68, 25.25), back = at(68.3, 25.25), corner = at(68.6, 25.25);
  const TPoint end = at(69.675, 25.25);
  const QRect route = QRect(s.ToWidget(start), s.ToWidget(end)).normalized().adjusted(-14, -14, 14, 14);
  s.Click(start);
  s.MoveTo(middle);
  s.Click(middle);
  ASSERT_EQ(s.Frame().FirstPointTaken, 1);
  const platform::testing::ScreenDifference first = FocusDifference(s, route);
  EXPECT_TRUE(first.Equal()) << first.Text();
  QWidget& canvas = s.Canvas();
  const QTabBar* tabs = nullptr;
  for (const QTabBar* bar : s.Form().findChildren<QTabBar*>())
    if (bar->isVisible()) tabs = bar;
  ASSERT_NE(tabs, nullptr);
  const QPoint from = s.ToWidget(back);
  const struct {
    const char* Name;
    QPoint Edge;      // where the pointer leaves the canvas
    bool OverTabs;    // it goes on over the layer tabs
    bool ClickAfter;  // a corner click when it is back
  } rows[] = {
      {"out and back over the layer tabs", QPoint(from.x(), canvas.height() - 1), true, false},
      {"out and back at the right edge", QPoint(canvas.width() - 1, from.y() + 40), false, false},
      {"out and back, then a corner click", QPoint(from.x() - 60, canvas.height() - 1), true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const TPoint edge = s.ToBoard(row.Edge);
    for (int i = 1; i <= 12; ++i)
      s.MoveTo({static_cast<std::int32_t>(back.X + (std::int64_t{edge.X} - back.X) * i / 12),
                static_cast<std::int32_t>(back.Y + (std::int64_t{edge.Y} - back.Y) * i / 12)});
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&canvas, &leave);
    if (row.OverTabs) QTest::mouseMove(const_cast<QTabBar*>(tabs), tabs->rect().center());
    TScenario::ProcessEvents();
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&canvas, &enter);
    s.MoveTo(back);
    if (row.ClickAfter) s.Click(corner);
    const platform::testing::ScreenDifference d = FocusDifference(s, route);
    EXPECT_TRUE(d.Equal()) << d.Text();
  }
  EndOnR4(s, end);
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_EQ(r.OpenEnds + r.Lists, 0) << r.Text();
  EXPECT_TRUE(s.CheckScreen("the route committed"));
}

// N9 routed again by hand on the 1,000-part board: R3's pad and two corners
// clicked, the pointer off the pads' row and away from the canvas's middle,
// then the view drawn anew while the route is under way: View > Refresh from
// the menu and by its key, Zoom In and Zoom Out by their keys, a wheel notch
// and Fit Board by its key. The window shows the legs following the pointer
// and the cross-hair where the pointer stands, as its move of no length there
// draws them (not at the board point it stood on before a fit), and the route
// focus as the start drew it: the other nets dimmed and N9's pads highlighted.
// The zooms by key and wheel put the pointer onto the board point it pointed
// at, as outside a route: the window system's move at the warped pixel draws
// what the window shows, and that board point stays under the pointer. A click
// on R4's pad then ends the route there.
TEST(RouteScenario, AViewDrawnAnewOnTheLargeBoardKeepsTheRouteFocusAndFollowsThePointer) {
  std::string error;
  const std::string& path = Synth1000BoardFile(error);
  ASSERT_FALSE(path.empty()) << error;
  const auto at = [](double x, double y) { return MmPoint(x, y, 176.5); };
  const TPoint start = at(66.325, 25.25), pointer = at(69, 27), end = at(69.675, 25.25);
  const struct {
    const char* Name;
    void (*Redraw)(TScenario&, TPoint pointer);
    // The redraw puts the pointer onto the board point it pointed at.
    bool Warps;
    // The move at the warped pixel snaps as the coarser view snaps, to another
    // point than the route's before the zoom: its legs move there.
    bool SnapsAgain;
  } rows[] = {
      {"View > Refresh", [](TScenario& s, TPoint) { EXPECT_TRUE(s.Trigger("View", "Refresh")); }, false, false},
      {"Refresh by its key", [](TScenario& s, TPoint) { s.Key(Qt::Key_End); }, false, false},
      {"Zoom In by its key", [](TScenario& s, TPoint) { s.Key(Qt::Key_PageUp); }, true, false},
      {"Zoom Out by its key", [](TScenario& s, TPoint) { s.Key(Qt::Key_PageDown); }, true, true},
      {"a wheel notch in", [](TScenario& s, TPoint p) { s.Wheel(p, 120); }, true, false},
      {"Fit Board by its key", [](TScenario& s, TPoint) { s.Key(Qt::Key_B, Qt::AltModifier); }, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TScenario s(path);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Ignore));
    s.ZoomArea(at(63, 22), at(73, 29));
    s.Key(Qt::Key_Escape);
    UnrouteN9(s);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
    s.Click(start);
    for (const TPoint corner : {at(66.8, 25.25), at(67.4, 25.25)}) {
      s.MoveTo(corner);
      s.Click(corner);
    }
    s.MoveTo(pointer);
    ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "no route under way";
    const TPoint pointed = s.Frame().CursorPoint;
    s.Pointer().Clear();
    row.Redraw(s, pointer);
    ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "the route did not go on";
    if (row.Warps) {
      ASSERT_FALSE(s.Pointer().Moves().empty()) << "the pointer was not put anywhere";
      const platform::CanvasPoint desktop = s.Pointer().Pos();
      const TPoint under = s.ToBoard(s.Canvas().mapFromGlobal(QPoint(desktop.X, desktop.Y)));
      EXPECT_LE(std::max(std::abs(under.X - pointed.X), std::abs(under.Y - pointed.Y)), s.UnitsPerPixel())
          << "the board point under the pointer: (" << under.X << ", " << under.Y << ") for (" << pointed.X << ", "
          << pointed.Y << ")";
      if (row.SnapsAgain) {
        s.MoveTo(under);
      } else {
        EXPECT_TRUE(s.CheckWarpedPointerScreen(row.Name));
        EXPECT_EQ(s.Frame().CursorPoint, pointed) << "the route's point after the move at the warped pixel";
      }
    } else {
      EXPECT_TRUE(s.CheckStillPointerScreen(row.Name));
    }
    // The route draws itself from its start to where the legs follow the
    // pointer, its flying line on to R4, as wide as its track (many pixels once
    // zoomed in).
    const int margin = 14 + s.Frame().RouteModule->GetWidth() / s.UnitsPerPixel();
    const QRect route = QRect(s.ToWidget(start), s.ToWidget(end))
                            .normalized()
                            .united(QRect(s.ToWidget(s.Frame().CursorPoint), QSize(1, 1)))
                            .adjusted(-margin, -margin, margin, margin);
    const platform::testing::ScreenDifference focus = FocusDifference(s, route);
    EXPECT_TRUE(focus.Equal()) << "the route focus: " << focus.Text();
    EndOnR4(s, end);
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_EQ(r.OpenEnds + r.Lists, 0) << r.Text();
    EXPECT_TRUE(s.CheckScreen("the route committed"));
  }
}

}  // namespace
}  // namespace board::testing

namespace board::testing {
namespace {

// The pointer brought to a point as a hand brings it: many small moves from
// where it is.
void HandMovesTo(TScenario& s, TPoint to, int steps = 12) {
  const TPoint from = s.Frame().CursorPoint;
  for (int i = 1; i <= steps; ++i)
    s.MoveTo({static_cast<std::int32_t>(from.X + (std::int64_t{to.X} - from.X) * i / steps),
              static_cast<std::int32_t>(from.Y + (std::int64_t{to.Y} - from.Y) * i / steps)});
}

// The whole board sound (no clearance fault, open end or list fault, no more
// pour faults than the board had as opened) and the window equal to a fresh
// redraw, after the step named.
void ExpectSound(TScenario& s, std::int64_t pourFaults, const char* step) {
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_EQ(r.Clearance + r.OpenEnds + r.Lists, 0) << step << "\n" << r.Text();
  EXPECT_LE(r.PourFaults(), pourFaults) << step << "\n" << r.Text();
  EXPECT_TRUE(s.CheckScreen(step));
}

// The 1,000-part board opened with the online check preventing errors, the
// view on N9 and N9 unrouted, that board kept as "unrouted"; `pourFaults` the
// pour faults the board has as opened.
void OpenWithN9Unrouted(TScenario& s, std::int64_t& pourFaults) {
  ASSERT_TRUE(s.Open());
  // Every case opens the same file: its pour faults are counted once.
  static const std::int64_t opened = CheckPourFaults(s.Board());
  pourFaults = opened;
  ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
  const auto at = [](double x, double y) { return MmPoint(x, y, 176.5); };
  s.ZoomArea(at(63, 22), at(73, 29));
  s.Key(Qt::Key_Escape);
  UnrouteN9(s);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(s.KeepBoard("unrouted"));
}

// The route of N9 committed: one Edit > Undo gives the unrouted board and
// Edit > Redo the routed one, each sound.
void UndoAndRedoTheRoute(TScenario& s, std::int64_t pourFaults) {
  ASSERT_TRUE(s.KeepBoard("routed"));
  ASSERT_TRUE(s.Enabled("Edit", "Undo"));
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.DifferencesFromKept("unrouted"), "") << "one undo does not take the whole route back";
  ExpectSound(s, pourFaults, "the route undone");
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(s.DifferencesFromKept("routed"), "") << "redo does not give the route back";
  ExpectSound(s, pourFaults, "the route redone");
}

// Dynamic Routing of N9 again on the 1,000-part board, with its pours, after
// Tools > UnRoute > Net: one or two corner clicks along the pads' line (each
// keeps the route going with the legs it fixed), then Escape, a click or a
// double click on R4's pad. Escape drops the whole route: the board is the
// unrouted one and Edit > Undo takes back the unroute. A click or a double
// click on the pad commits the route, which reaches R4; one Edit > Undo gives
// the unrouted board and Edit > Redo the routed one. After each step the whole
// board is sound and the window equals a fresh redraw; with View > Refresh
// after each corner (the route's focus then no longer shows), the window after
// the next corner click equals the refresh and the pointer's next move (the
// legs xor-ed on before the click stayed on the window at the corner).
TEST(RouteScenario, ADynamicRouteOnTheLargeBoardEndsWholeOrNotAtAll) {
  std::string error;
  const std::string& path = Synth1000BoardFile(error);
  ASSERT_FALSE(path.empty()) << error;
  const auto at = [](double x, double y) { return MmPoint(x, y, 176.5); };
  const TPoint start = at(66.325, 25.25), end = at(69.675, 25.25);
  const TPoint corner1 = at(66.8, 25.25), corner2 = at(67.4, 25.25);
  enum class TEnd { Escape, Click, DoubleClick };
  const struct {
    const char* Name;
    std::vector<TPoint> Corners;
    TEnd End;
    bool Refresh;  // View > Refresh after each corner click
  } rows[] = {
      {"Escape after one corner", {corner1}, TEnd::Escape, false},
      {"Escape after two corners", {corner1, corner2}, TEnd::Escape, false},
      {"two corners, then a click on R4", {corner1, corner2}, TEnd::Click, false},
      {"two corners, then a double click on R4", {corner1, corner2}, TEnd::DoubleClick, false},
      {"two corners, each followed by View > Refresh, then a click on R4", {corner1, corner2}, TEnd::Click, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const auto started = std::chrono::steady_clock::now();
    TScenario s(path);
    std::int64_t pourFaults = 0;
    OpenWithN9Unrouted(s, pourFaults);
    if (::testing::Test::HasFatalFailure()) return;
    const auto sound = [&](const char* step) { ExpectSound(s, pourFaults, step); };
    ASSERT_TRUE(s.Trigger("Place", "Dynamic Routing"));
    s.Click(start);
    ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "the route did not start on R3";
    std::int32_t fixed = 0;
    bool refreshed = false;
    for (const TPoint corner : row.Corners) {
      HandMovesTo(s, corner);
      s.Click(corner);
      ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "a corner click ended the route";
      const std::int32_t now = s.Frame().RouteModule->GetTrack()->GetSegCount();
      EXPECT_GT(now, fixed) << "the corner click fixed no leg, or lost the legs fixed before";
      fixed = now;
      EXPECT_EQ(s.DifferencesFromKept("unrouted"), "") << "a corner click changed the board";
      // The corner after a refresh is drawn over the board as the refresh left it.
      if (refreshed) EXPECT_TRUE(s.CheckPendingRouteScreen("a corner click after View > Refresh"));
      if (row.Refresh) {
        ASSERT_TRUE(s.Trigger("View", "Refresh"));
        EXPECT_TRUE(s.CheckPendingRouteScreen("View > Refresh after a corner"));
        refreshed = true;
      }
    }
    HandMovesTo(s, end);
    if (row.End == TEnd::Escape) {
      s.Key(Qt::Key_Escape);
      EXPECT_EQ(s.Frame().PlaceTool, 0) << "Escape did not end the tool";
      EXPECT_EQ(s.DifferencesFromKept("unrouted"), "") << "Escape left something of the route";
      sound("the route dropped by Escape");
      // The unroute is the last step the log holds.
      s.Key(Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(s.DifferencesFromOpened(), "");
      sound("the unroute undone");
      continue;
    }
    if (row.End == TEnd::Click) s.Click(end);
    else s.DoubleClick(end);
    EXPECT_EQ(s.Frame().FirstPointTaken, 0) << "the route did not end on R4";
    s.Key(Qt::Key_Escape);
    EXPECT_TRUE(Reaches(s.Board(), "N9", end)) << "the route did not reach R4";
    EXPECT_GE(SegmentsOf(s.Board(), "N9").size(), 2u);
    sound("the route committed");
    UndoAndRedoTheRoute(s, pourFaults);
    if (::testing::Test::HasFatalFailure()) return;
    std::printf("[ TIME ] dynamic route on the 1,000-part board, %s: %.1f s\n", row.Name, SecondsSince(started));
  }
}

// The groups of N9's copper that hold a pad: 1 while R3 and R4 are joined.
std::int32_t N9PadGroups(TBrevanDatabase& db) {
  const TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i)
    if (nets.GetNet(i)->GetName() == "N9") return TCopperGroups(db, *nets.GetNet(i)).PadGroups();
  return 0;
}

// Dynamic Routing under "Prevent Errors" of N9 on the 1,000-part board while
// its track R3-R4 is still there: a click on R3's pad, corner clicks along the
// old track, a click on R4's pad and Escape. A corner click either leaves the
// board as it was or ends the route on N9's own track; whether the route is
// committed or not, N9's pads stay joined: a route not committed leaves the
// board as opened, one committed may take out the old way it makes redundant,
// and one undo and its redo keep the net joined as well. The whole board is
// sound and the window a fresh redraw.
TEST(RouteScenario, ADynamicRouteAlongTheNetsOwnTrackNeverLeavesTheNetOpen) {
  std::string error;
  const std::string& path = Synth1000BoardFile(error);
  ASSERT_FALSE(path.empty()) << error;
  const auto at = [](double x, double y) { return MmPoint(x, y, 176.5); };
  const TPoint start = at(66.325, 25.25), end = at(69.675, 25.25);
  const struct {
    const char* Name;
    std::vector<TPoint> Corners;
  } rows[] = {
      {"one corner on the track", {at(67.4, 25.25)}},
      {"three corners on the track", {at(66.8, 25.25), at(67.4, 25.25), at(68.6, 25.25)}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TScenario s(path);
    ASSERT_TRUE(s.Open());
    static const std::int64_t pourFaults = CheckPourFaults(s.Board());
    ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
    s.ZoomArea(at(63, 22), at(73, 29));
    s.Key(Qt::Key_Escape);
    ASSERT_EQ(N9PadGroups(s.Board()), 1) << "N9 is not routed as opened";
    ASSERT_TRUE(s.Trigger("Place", "Dynamic Routing"));
    s.Click(start);
    ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "the route did not start on R3";
    // A corner on N9's own copper may end the route there, committed.
    bool committed = false;
    for (const TPoint corner : row.Corners) {
      HandMovesTo(s, corner);
      s.Click(corner);
      committed = s.Frame().FirstPointTaken == 0;
      EXPECT_EQ(N9PadGroups(s.Board()), 1) << "a corner click left N9 open";
      if (committed) break;
      EXPECT_EQ(s.DifferencesFromOpened(), "") << "a corner click changed the board";
      EXPECT_TRUE(s.CheckPendingRouteScreen("a corner click on N9's track"));
    }
    if (!committed) {
      HandMovesTo(s, end);
      s.Click(end);
      committed = s.Frame().FirstPointTaken == 0;
    }
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);
    if (!committed) EXPECT_EQ(s.DifferencesFromOpened(), "") << "a route not committed changed the board";
    EXPECT_EQ(N9PadGroups(s.Board()), 1) << "the route left N9 open";
    ExpectSound(s, pourFaults, "the route ended");
    if (!committed || s.DifferencesFromOpened().empty()) continue;
    s.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s.DifferencesFromOpened(), "") << "one Ctrl+Z does not take the whole route back";
    ExpectSound(s, pourFaults, "the route undone");
    s.Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(N9PadGroups(s.Board()), 1) << "the route redone left N9 open";
    ExpectSound(s, pourFaults, "the route redone");
  }
}

// Manual Routing of N9 again on the 1,000-part board, with its pours: three
// corner clicks along the pads' line with the view drawn anew (View > Refresh,
// or its End key) after the first or the second, then a click on R4's pad.
// The corner click after the redraw draws over the board as the redraw left
// it: the window equals what View > Refresh and the pointer's next move draw.
// The route committed reaches R4; one Edit > Undo gives the unrouted board and
// Edit > Redo the routed one, each sound and each drawn as a fresh redraw.
TEST(RouteScenario, AManualRouteCornerAfterARedrawOnTheLargeBoardDrawsOverTheRedraw) {
  std::string error;
  const std::string& path = Synth1000BoardFile(error);
  ASSERT_FALSE(path.empty()) << error;
  const auto at = [](double x, double y) { return MmPoint(x, y, 176.5); };
  const TPoint start = at(66.325, 25.25), end = at(69.675, 25.25);
  const TPoint corners[] = {at(66.8, 25.25), at(67.4, 25.25), at(68, 25.25)};
  const struct {
    const char* Name;
    std::size_t After;  // the corner clicks before the redraw
    void (*Redraw)(TScenario&);
  } rows[] = {
      {"View > Refresh after the first corner", 1, [](TScenario& s) { EXPECT_TRUE(s.Trigger("View", "Refresh")); }},
      {"View > Refresh after the second corner", 2, [](TScenario& s) { EXPECT_TRUE(s.Trigger("View", "Refresh")); }},
      {"Refresh by its key after the first corner", 1, [](TScenario& s) { s.Key(Qt::Key_End); }},
      {"the first corner without a redraw", 0, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TScenario s(path);
    std::int64_t pourFaults = 0;
    OpenWithN9Unrouted(s, pourFaults);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
    s.Click(start);
    ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "the route did not start on R3";
    for (std::size_t i = 0; i < std::size(corners); ++i) {
      HandMovesTo(s, corners[i]);
      s.Click(corners[i]);
      ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "a corner click ended the route";
      if (i == row.After) EXPECT_TRUE(s.CheckPendingRouteScreen("a corner click after the redraw"));
      if (i + 1 == row.After) {
        row.Redraw(s);
        ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "the route did not go on";
      }
    }
    HandMovesTo(s, end);
    s.Click(end);
    EXPECT_EQ(s.Frame().FirstPointTaken, 0) << "the route did not end on R4";
    s.Key(Qt::Key_Escape);
    EXPECT_TRUE(Reaches(s.Board(), "N9", end)) << "the route did not reach R4";
    ExpectSound(s, pourFaults, "the route committed");
    UndoAndRedoTheRoute(s, pourFaults);
  }
}

// The distance from a board point to the nearest segment of a net, in mm.
double MmToNet(TBrevanDatabase& db, const char* net, TPoint p) {
  double best = 1e9;
  for (const auto& [a, b] : SegmentsOf(db, net))
    best = std::min(best, copper::PointSegment(copper::ToVec(p), copper::ToVec(a), copper::ToVec(b)));
  return best / 393700.8;
}

// Dynamic Routing under "Prevent Errors" between two pads of one net that no
// copper joins yet, on the 1,000-part board with its ground pours on both
// sides: a click on the start pad, two corner clicks to one side of the pads'
// line (the first a quarter of the way along, the second three quarters; over
// the poured ground between the rows of parts, or just beside the pads), then
// a click on the end pad. The pairs are pads of two-pin nets, of the power net
// and of the buses, taken across the board, and of the ground net, whose pads
// stand in its own pours. A route the end click commits reaches the end pad
// through every corner clicked; the board is sound and the window a fresh
// redraw; one Ctrl+Z gives the board as opened and Ctrl+Y the routed one (a
// further Ctrl+Z gives the next row the opened board). A route the end click
// refuses leaves the board as opened, and the status bar says what stopped it.
//
// Every pad of another net than the ground stands in a hole its pour cut,
// 0.25 mm wide: less than the 0.2 mm clearance and half the 0.25 mm track, so
// the legs, which keep their clearance from poured copper, never leave the
// start pad: the end click is refused, naming the ground's pour, or a pad of
// another net nearer still.
TEST(RouteScenario, ADynamicRouteEndedOnAPadOfItsNetIsCommittedOrSaysWhatStoppedIt) {
  std::string error;
  const std::string& path = Synth1000BoardFile(error);
  ASSERT_FALSE(path.empty()) << error;
  const auto at = [](double x, double y) { return MmPoint(x, y, 176.5); };
  constexpr const char* kPour = "the poured copper of GND";
  constexpr const char* kPad = "a pad of net ";  // another pad of the part stands in the way
  const struct {
    const char* Net;
    const char* Pads;  // start and end pad, for the trace
    double X1, Y1, X2, Y2;  // the pads' centres, in the description's millimetres
    double Side;            // how far beside the pads' line the corners lie, in mm (+ up the description's y)
    // What the status bar names when the end click is refused (after "Route
    // blocked: clearance to "): the ground's pour round the start pad, or a pad
    // of another net beside the way to the end pad (a middle pin of a six-pin
    // part, the far column of the end pad's part); nil where the route is
    // committed.
    const char* Blocker;
  } rows[] = {
      {"BUS_1", "U11-1 U16-1", 139.3625, 28.8, 139.3625, 33.3, 1.2, "a pad of net GND"},
      {"+3V3", "U13-5 C34-1", 76.6375, 34.25, 79.675, 34.25, 1.5, kPour},
      {"+3V3", "U14-5 U21-5", 86.6375, 34.25, 86.6375, 38.75, -1.2, "a pad of net N83"},
      {"+3V3", "U16-5 U17-5", 141.6375, 34.25, 146.6375, 34.25, 2.0, kPour},
      {"+3V3", "U18-5 C41-1", 156.6375, 34.25, 159.675, 34.25, -2.0, kPour},
      {"+3V3", "C41-1 C51-1", 159.675, 34.25, 164.675, 38.75, 1.2, kPour},
      {"+3V3", "U20-5 U21-5", 81.6375, 38.75, 86.6375, 38.75, 0.6, kPour},
      {"+3V3", "U22-5 U23-5", 91.6375, 38.75, 96.6375, 38.75, -0.6, kPour},
      {"N124", "R37-2 R38-1", 116.325, 38.75, 119.675, 38.75, 1.5, kPour},
      {"N178", "C64-2 R63-1", 36.325, 47.75, 39.675, 47.75, -1.5, kPour},
      {"+3V3", "U31-5 U38-5", 51.6375, 47.75, 46.6375, 52.25, 1.2, "a pad of net N181"},
      {"+3V3", "U36-5 U45-5", 186.6375, 47.75, 181.6375, 52.25, -1.2, kPour},
      {"BUS_5", "U44-1 U45-1", 174.3625, 51.3, 179.3625, 51.3, -1.0, kPour},
      {"N224", "R82-2 U39-3", 91.325, 52.25, 94.3625, 53.2, 1.5, kPour},
      {"+3V3", "U40-5 U50-5", 106.6375, 52.25, 106.6375, 56.75, 1.2, "a pad of net N227"},
      {"N248", "R90-2 R91-1", 36.325, 56.75, 39.675, 56.75, 0.7, kPour},
      {"N404", "Q50-3 R155-1", 116.6375, 74.75, 119.675, 74.75, -1.5, kPour},
      {"+3V3", "U64-5 U73-5", 136.6375, 74.75, 141.6375, 79.25, -1.2, "a pad of net N408"},
      {"BUS_9", "U73-1 U77-1", 139.3625, 78.3, 144.3625, 82.8, 1.2, kPour},
      {"N467", "C156-2 R177-1", 81.325, 83.75, 84.675, 83.75, 2.0, kPour},
      {"+3V3", "U79-5 U84-5", 171.6375, 83.75, 166.6375, 88.25, 1.2, "a pad of net N485"},
      {"N501", "C169-2 C170-1", 76.325, 88.25, 79.675, 88.25, -2.0, kPour},
      {"BUS_11", "U90-1 U91-1", 154.3625, 91.8, 159.3625, 91.8, 1.2, kPour},
      {"N541", "C189-2 Q72-2", 101.325, 92.75, 104.3625, 93.7, -1.5, kPour},
      {"N632", "R220-2 R221-1", 31.325, 106.25, 34.675, 106.25, 1.5, kPour},
      {"N634", "R222-2 C214-1", 41.325, 106.25, 44.675, 106.25, -0.7, kPour},
      {"N664", "U109-4 R233-1", 191.6375, 107.2, 194.675, 106.25, 1.5, kPour},
      {"+3V3", "U117-5 U118-5", 136.6375, 115.25, 141.6375, 115.25, -2.0, kPour},
      {"+3V3", "U122-5 U123-5", 86.6375, 119.75, 91.6375, 119.75, 2.0, kPour},
      {"+3V3", "C272-1 U134-5", 179.675, 124.25, 176.6375, 128.75, 1.2, kPour},
      {"GND", "U135-2 Q127-1", 189.3625, 128.75, 194.3625, 127.8, 1.5, kPad},
      {"GND", "Q87-1 U96-2", 164.3625, 96.3, 169.3625, 97.25, -1.5, kPad},
      {"GND", "C29-2 C30-2", 46.75, 34.25, 51.325, 34.25, 2.0, nullptr},
      {"GND", "Q46-1 C141-2", 24.3625, 73.8, 26.75, 79.25, 1.2, "a pad without a net"},
  };
  TScenario s(path);
  ASSERT_TRUE(s.Open());
  const std::int64_t pourFaults = CheckPourFaults(s.Board());
  ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
  // Corner and end clicks refused with no word of what stopped them.
  std::vector<std::string> silent;
  for (const auto& row : rows) {
    const std::string name = std::string(row.Net) + " " + row.Pads;
    SCOPED_TRACE(name);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(s.DifferencesFromOpened(), "") << "the row does not start on the opened board";
    const double dx = row.X2 - row.X1, dy = row.Y2 - row.Y1, length = std::hypot(dx, dy);
    const double nx = -dy / length * row.Side, ny = dx / length * row.Side;
    const TPoint start = at(row.X1, row.Y1), end = at(row.X2, row.Y2);
    const TPoint corners[] = {at(row.X1 + dx / 4 + nx, row.Y1 + dy / 4 + ny),
                              at(row.X1 + dx * 3 / 4 + nx, row.Y1 + dy * 3 / 4 + ny)};
    s.ZoomArea(at(std::min(row.X1, row.X2) - 4, std::max(row.Y1, row.Y2) + 4),
               at(std::max(row.X1, row.X2) + 4, std::min(row.Y1, row.Y2) - 4));
    s.Key(Qt::Key_Escape);
    ASSERT_TRUE(s.Trigger("Place", "Dynamic Routing"));
    s.Click(start);
    ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "the route did not start";
    for (const TPoint corner : corners) {
      HandMovesTo(s, corner);
      const TPoint anchor = s.Frame().RouteModule->GetAnchor();
      s.Click(corner);
      ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "a corner click ended the route";
      // A corner click that fixed nothing says what kept the legs at the route's end.
      const std::string said = s.Form().GetStatusPanel(3)->text().toStdString();
      if (s.Frame().RouteModule->GetAnchor() == anchor && said.rfind("Route blocked: clearance to ", 0) != 0)
        silent.push_back(name + ", a corner (\"" + said + "\")");
    }
    HandMovesTo(s, end);
    s.Click(end);
    const bool ended = s.Frame().FirstPointTaken == 0;
    const std::string status = s.Form().GetStatusPanel(3)->text().toStdString();
    // The refusal steps back to the last fixed point and puts the pointer
    // there; the route still pending, the window shows what a redraw does.
    if (!ended) EXPECT_TRUE(s.CheckPendingRouteScreen("the end click refused"));
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);
    if (!ended) {
      EXPECT_EQ(s.DifferencesFromOpened(), "") << "a refused route left something";
      EXPECT_TRUE(s.CheckScreen("the refused route given up"));
      if (status.rfind("Route blocked: clearance to ", 0) != 0) silent.push_back(name + " (\"" + status + "\")");
      else if (row.Blocker == nullptr) ADD_FAILURE() << "a route that commits is refused: " << status;
      else EXPECT_NE(status.find(row.Blocker), std::string::npos) << status;
      continue;
    }
    EXPECT_EQ(row.Blocker, nullptr) << "a route refused on " << row.Blocker << " is committed";
    EXPECT_TRUE(Reaches(s.Board(), row.Net, end)) << "the route did not reach the end pad";
    for (const TPoint corner : corners)
      EXPECT_LE(MmToNet(s.Board(), row.Net, corner), 0.15) << "a clicked corner is not on the route";
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_EQ(r.Clearance + r.OpenEnds + r.Lists, 0) << r.Text();
    EXPECT_LE(r.PourFaults(), pourFaults) << r.Text();
    EXPECT_TRUE(s.CheckScreen("the route committed"));
    ASSERT_TRUE(s.KeepBoard("routed"));
    s.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s.DifferencesFromOpened(), "") << "one Ctrl+Z does not take the whole route back";
    EXPECT_TRUE(s.CheckScreen("the route undone"));
    s.Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(s.DifferencesFromKept("routed"), "") << "Ctrl+Y does not give the route back";
    EXPECT_TRUE(s.CheckScreen("the route redone"));
    s.Key(Qt::Key_Z, Qt::ControlModifier);
    std::printf("[ TIME ] dynamic route on the poured board, %s: %.1f s\n", name.c_str(), SecondsSince(started));
  }
  std::string list;
  for (const std::string& name : silent) list += "\n  " + name;
  EXPECT_TRUE(silent.empty()) << silent.size() << " clicks refused with no word of what stopped them:" << list;
}

}  // namespace
}  // namespace board::testing

namespace board::testing {
namespace {

// The pad of `net` nearest to a point; nil when the net has none.
const TElecPad* PadOfNetNear(TBrevanDatabase& db, const char* name, TPoint near) {
  const TElecPad* best = nullptr;
  double bestDistance = 0;
  const TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i) {
    const TSingleNet& net = *nets.GetNet(i);
    if (net.GetName() != name) continue;
    for (std::int32_t k = 0; k < net.GetPadCount(); ++k) {
      const TPoint at = net.GetPad(k)->GetPosition();
      const double distance = std::hypot(double(at.X) - near.X, double(at.Y) - near.Y);
      if (best == nullptr || distance < bestDistance) {
        best = net.GetPad(k);
        bestDistance = distance;
      }
    }
  }
  return best;
}

// Manual Routing on the 1,000-part board without pours, with the bottom layer
// current (its layer tab clicked): a click on the ground pad (pin 2, on the
// top side) of a six-pin part, off the pad's centre, starts the route on that
// pad, on the top layer, and the first leg following the pointer begins at the
// pad's centre, in view. (The pick of the bottom layer alone took the flying
// lines passing over the pad and nothing else, so it was not made again on
// every layer: the route started at the nearer end of such a line, a pad of
// the ground net or of another net tens of millimetres away.)
TEST(RouteScenario, AClickOnATopPadWhileTheBottomLayerIsCurrentStartsTheRouteOnThatPad) {
  std::string error;
  const std::string& path = BareSynth1000BoardFile(error);
  ASSERT_FALSE(path.empty()) << error;
  const auto at = [](double x, double y) { return MmPoint(x, y, 176.5); };
  // The pads' centres as the description places them (y downward); the
  // flying lines over each led elsewhere: to another ground pad 46 and 30 mm
  // away, to a pad of +3V3 52 mm away.
  const struct {
    const char* Part;
    double X, Y;
  } pads[] = {{"U28", 124.3625, 43.25}, {"U31", 49.3625, 47.75}, {"U55", 119.3625, 65.75}};
  TScenario s(path);
  ASSERT_TRUE(s.Open());
  TLayerStack& layers = s.Board().GetLayerStack();
  for (const auto& p : pads) {
    SCOPED_TRACE(p.Part);
    s.ZoomArea(at(p.X - 5, p.Y - 3.5), at(p.X + 5, p.Y + 3.5));
    s.Key(Qt::Key_Escape);
    const TElecPad* pad = PadOfNetNear(s.Board(), "GND", at(p.X, p.Y));
    ASSERT_NE(pad, nullptr);
    const TPoint centre = pad->GetPosition();
    ASSERT_TRUE(s.Trigger("Place", "Manual Routing"));
    ASSERT_TRUE(s.ClickLayerTab("BottomLayer"));
    ASSERT_EQ(layers.GetCurrentLayerCode(), kBottomLayer);
    // Left of the centre and a little below, where the pad still shows.
    const TPoint click = at(p.X - 0.45, p.Y + 0.18);
    s.MoveTo(click);
    s.Click(click);
    ASSERT_EQ(s.Frame().FirstPointTaken, 1) << "no route started";
    const TPCBRouteModule& router = *s.Frame().RouteModule;
    EXPECT_EQ(router.GetNet()->GetName(), "GND");
    const TPoint anchor = router.GetAnchor();
    EXPECT_EQ(anchor, centre) << "the route starts " << std::hypot(double(anchor.X) - centre.X, double(anchor.Y) - centre.Y) / 393700.8
                              << " mm from the pad's centre";
    EXPECT_EQ(layers.GetCurrentLayerCode(), kTopLayer);
    s.MoveTo(at(p.X - 2, p.Y + 1.5));
    ASSERT_EQ(router.GetData().FirstLegFlag, 1);
    EXPECT_EQ(router.GetInner().FirstLeg->GetStartPoint(), centre);
    EXPECT_TRUE(s.InView(router.GetInner().FirstLeg->GetStartPoint()));
    EXPECT_TRUE(s.CheckPendingRouteScreen("the route started"));
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);
    EXPECT_EQ(s.Frame().PlaceTool, 0);
  }
  EXPECT_EQ(s.DifferencesFromOpened(), "");
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_EQ(r.Clearance + r.Lists, 0) << r.Text();
  EXPECT_TRUE(s.CheckScreen("the routes dropped"));
}

}  // namespace
}  // namespace board::testing
