// The rubber rectangles as the user draws them: the band of a left drag from
// an empty spot, zoomed by the wheel or by Page Up/Page Down while the button
// is held, and the rectangle of the commands that take an area by two clicks
// (Edit > Select and Edit > Deselect, Inside and Outside Area, View > Area),
// with and without pointer moves and a zoom between the clicks. After each
// step the screen shows what the frame drew, and once the band or the command
// is over what View > Refresh draws; the board is left as it was opened.
#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <functional>
#include <string>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/document/BrevanDatabase.h"

namespace board::testing {
namespace {

// A band from the margin above and left of the board's outline to the middle
// of the board, over R1, R5 and W2's wall; the view zooms (in or out, by the
// wheel or a key) with the button held at `zoomAt`, and the band goes on.
struct TSweepRow {
  const char* Name;
  std::function<void(TScenario&, TPoint)> Zoom;
  bool MoveAfterZoom;  // the pointer moves before the release
};

void WheelIn(TScenario& s, TPoint at) { s.Wheel(at, 120); }
void WheelOut(TScenario& s, TPoint at) { s.Wheel(at, -120); }
void PageUp(TScenario& s, TPoint) { s.Key(Qt::Key_PageUp); }
void PageDown(TScenario& s, TPoint) { s.Key(Qt::Key_PageDown); }

// After a band's release: it selected something, the screen shows what View >
// Refresh shows, and the board is whole, as opened, with nothing to undo.
void ExpectABandTookSomethingAndLeftTheBoard(TScenario& s) {
  EXPECT_GT(s.Frame().GetSelectDatabase()->GetObjectCount(), 0) << "the band took nothing";
  EXPECT_TRUE(s.CheckScreen("the end"));
  const TBoardCheckReport report = CheckBoard(s.Board());
  EXPECT_TRUE(report.Clean()) << report.Text();
  EXPECT_EQ(s.DifferencesFromOpened(), "");
  EXPECT_FALSE(s.Enabled("Edit", "Undo"));
}

TEST(RubberBandScenario, ABandZoomedWhileTheButtonIsHeldLeavesNothingBehind) {
  TBoardFile file("band.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  const TSweepRow rows[] = {
      {"wheel in, then a move", WheelIn, true},
      {"wheel out, then a move", WheelOut, true},
      {"wheel in, released where it zoomed", WheelIn, false},
      {"Page Up, then a move", PageUp, true},
      {"Page Down, then a move", PageDown, true},
      {"Page Up, released where it zoomed", PageUp, false},
  };
  for (const TSweepRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    const TPoint from = MmPoint(-1.5, -1.5), zoomAt = MmPoint(14, 11), to = MmPoint(18, 14);
    s.MoveTo(from);
    s.Press(from);
    s.MoveTo(MmPoint(6, 4));
    s.MoveTo(zoomAt);
    ASSERT_EQ(s.Frame().DragSelectActive, 1) << "the press in the margin started no band";
    const std::int32_t before = s.UnitsPerPixel();
    row.Zoom(s, zoomAt);
    ASSERT_NE(s.UnitsPerPixel(), before) << "the view did not zoom";
    if (row.MoveAfterZoom) {
      s.MoveTo(MmPoint(16, 12));
      s.MoveTo(to);
    }
    s.Release(row.MoveAfterZoom ? to : zoomAt);
    EXPECT_EQ(s.Frame().DragSelectActive, 0);
    ExpectABandTookSomethingAndLeftTheBoard(s);
  }
}

// On the sample board, a band from the top of the canvas to its middle, zoomed
// in by the wheel with the button held (and the view refreshed by End after the
// zoom), then released: the area the band selected is drawn anew, over a
// designator's large letters about a via. Each draw of a large text filled the
// outline Qt loaded for it then, whose hinting followed what the font had loaded
// before: the same letters came out a shade apart from View > Refresh.
TEST(RubberBandScenario, ABandZoomedInOnTheSampleBoardLeavesTheSameLettersAsARefresh) {
  struct TRow {
    const char* Name;
    int Notches;
    bool RefreshAfterZoom;
  };
  const TRow rows[] = {
      {"one notch", 1, false},
      {"two notches", 2, false},
      {"three notches", 3, false},
      {"three notches, then End", 3, true},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TScenario s(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Brevan");
    ASSERT_TRUE(s.Open());
    const QRect canvas = s.Canvas().rect();
    const TPoint from = s.ToBoard(QPoint(canvas.width() / 3, 4));
    const TPoint on = s.ToBoard(QPoint(canvas.width() / 3 + 40, 60));
    const TPoint middle = s.ToBoard(canvas.center());
    s.MoveTo(from);
    s.Press(from);
    s.MoveTo(on);
    s.MoveTo(middle);
    const std::int32_t before = s.UnitsPerPixel();
    for (int notch = 0; notch < row.Notches; ++notch) s.Wheel(middle, 120);
    ASSERT_LT(s.UnitsPerPixel(), before) << "the view did not zoom in";
    if (row.RefreshAfterZoom) s.Key(Qt::Key_End);
    s.Release(middle);
    ExpectABandTookSomethingAndLeftTheBoard(s);
  }
}

// The commands that take an area by two clicks: the first click is given at
// one corner, the pointer goes its way (straight to the second corner, over
// other points, or zooming with the wheel on the way) and the second click
// ends the command; a deselecting command starts from Edit > Select > All.
struct TAreaRow {
  const char* Name;
  const char* Menu;
  const char* Item;
  enum { Direct, MovedBetween, WheelBetween, PressOnly, EscapeBetween } Way;
};

TEST(RubberBandScenario, AnAreaTakenByTwoClicksLeavesNoRectangleBehind) {
  TBoardFile file("area.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  const TAreaRow rows[] = {
      {"Select Inside Area, two clicks", "Edit/Select", "Inside Area", TAreaRow::Direct},
      {"Select Inside Area, the pointer moved between", "Edit/Select", "Inside Area", TAreaRow::MovedBetween},
      {"Select Inside Area, a wheel zoom between", "Edit/Select", "Inside Area", TAreaRow::WheelBetween},
      {"Select Inside Area, two presses without moves", "Edit/Select", "Inside Area", TAreaRow::PressOnly},
      {"Select Inside Area, Escape after a move", "Edit/Select", "Inside Area", TAreaRow::EscapeBetween},
      {"Select Outside Area, two clicks", "Edit/Select", "Outside Area", TAreaRow::Direct},
      {"Select Outside Area, the pointer moved between", "Edit/Select", "Outside Area", TAreaRow::MovedBetween},
      {"Deselect Inside Area, the pointer moved between", "Edit/Deselect", "Inside Area", TAreaRow::MovedBetween},
      {"Deselect Outside Area, the pointer moved between", "Edit/Deselect", "Outside Area", TAreaRow::MovedBetween},
      {"View Area, two clicks", "View", "Area", TAreaRow::Direct},
      {"View Area, the pointer moved between", "View", "Area", TAreaRow::MovedBetween},
      {"View Area, a wheel zoom between", "View", "Area", TAreaRow::WheelBetween},
      {"View Area, Escape after a move", "View", "Area", TAreaRow::EscapeBetween},
  };
  for (const TAreaRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    if (std::string(row.Menu) == "Edit/Deselect") ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
    const TPoint corner1 = MmPoint(2, 2), corner2 = MmPoint(22, 18);
    ASSERT_TRUE(s.Trigger(row.Menu, row.Item));
    s.Click(corner1);
    switch (row.Way) {
      case TAreaRow::Direct:
        s.Click(corner2);
        break;
      case TAreaRow::MovedBetween:
        s.MoveTo(MmPoint(30, 25));
        s.MoveTo(MmPoint(8, 6));
        s.MoveTo(MmPoint(18, 14));
        s.Click(corner2);
        break;
      case TAreaRow::WheelBetween:
        s.MoveTo(MmPoint(18, 14));
        s.Wheel(MmPoint(12, 9), -120);
        s.MoveTo(MmPoint(18, 14));
        s.Click(corner2);
        break;
      case TAreaRow::EscapeBetween:
        s.MoveTo(MmPoint(18, 14));
        s.Key(Qt::Key_Escape);
        break;
      case TAreaRow::PressOnly:
        s.Press(corner2);
        s.Release(corner2);
        break;
    }
    EXPECT_EQ(s.Frame().AreaPickActive, 0) << "the second click did not end the area";
    if (std::string(row.Menu) == "View") s.Key(Qt::Key_Escape);
    EXPECT_EQ(s.Frame().EditTool, 0);
    EXPECT_TRUE(s.CheckScreen("the end"));
    const TBoardCheckReport report = CheckBoard(s.Board());
    EXPECT_TRUE(report.Clean()) << report.Text();
    EXPECT_EQ(s.DifferencesFromOpened(), "");
    EXPECT_FALSE(s.Enabled("Edit", "Undo"));
  }
}

}  // namespace
}  // namespace board::testing
