// Copy, paste with clicks, paste array and delete driven as a user drives them:
// clicks on the canvas, the Edit menu's items and the paste array dialog's
// fields; each action undone and redone through the menu, the sheet checked
// whole and undone back to the sheet as opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/EditDialogs.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/editor/testing/SheetExpect.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {
namespace clipboard_scenario {

constexpr std::int32_t M = 1000000;

TEST(ClipboardScenario, CopyPasteArrayAndDeleteUndoneAndRedone) {
  TScenario s("");
  TBaseToldanDataBase sample;
  FillSampleSheet(sample);
  ASSERT_TRUE(OpenThroughFileMenu(s, sample, "Clip.Toldan"));
  const std::string asOpened = SortedWires(s.Sheet());
  const std::int32_t wires = s.Sheet().GetWireCount();

  // Copy the second rail with the reference point clicked on it, paste twice.
  s.Click({33 * M, 32 * M});
  ASSERT_EQ(s.Frame().GetSelectionSet().GetWireCount(), 1);
  const TPoint start = s.Frame().GetSelectionSet().GetWire(0)->GetSegment(0)->GetStartPoint();
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  EXPECT_EQ(s.Frame().EditState, 1);
  s.Click(start);
  EXPECT_EQ(s.Frame().EditState, 0);
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  EXPECT_EQ(s.Frame().EditState, 2);
  for (std::int32_t y : {65 * M, 70 * M}) {
    s.MoveTo({start.X, y});
    s.Click({start.X, y});
  }
  s.RightClick({10 * M, 10 * M});
  EXPECT_EQ(s.Frame().EditState, 0);
  ASSERT_EQ(s.Sheet().GetWireCount(), wires + 2);
  // Each copy where its click put the reference point (within a pixel of the canvas).
  const std::int32_t pixel = s.ToSheet({1, 0}).X - s.ToSheet({0, 0}).X;
  EXPECT_NEAR(s.Sheet().GetWire(wires)->GetSegment(0)->GetStartPoint().Y, 65 * M, pixel);
  EXPECT_NEAR(s.Sheet().GetWire(wires + 1)->GetSegment(0)->GetStartPoint().Y, 70 * M, pixel);
  EXPECT_EQ(s.Sheet().GetWire(wires)->GetSegment(0)->GetStartPoint().X,
            s.Sheet().GetWire(wires + 1)->GetSegment(0)->GetStartPoint().X);
  ExpectCleanSheet(s);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.Sheet().GetWireCount(), wires + 1);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(s.Sheet().GetWireCount(), wires + 2);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(SortedWires(s.Sheet()), asOpened);

  // The right button that ended the paste emptied the clipboard: Paste Array
  // waits for the next Copy.
  s.Click({33 * M, 32 * M});
  EXPECT_FALSE(s.Trigger("Edit", "Paste Array"));
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(start);
  // Paste array: two rows 3000 mil apart add one copy 30 M up.
  s.Click({33 * M, 32 * M});
  AnswerPasteArrayRows("2", "3000");
  ASSERT_TRUE(s.Trigger("Edit", "Paste Array"));
  ASSERT_EQ(s.Sheet().GetWireCount(), wires + 1);
  EXPECT_EQ(s.Sheet().GetWire(wires)->GetSegment(0)->GetStartPoint(), (TPoint{start.X, start.Y + 30 * M}));
  ExpectCleanSheet(s);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.Sheet().GetWireCount(), wires);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(s.Sheet().GetWireCount(), wires + 1);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));

  // Delete (Clear) the selected rail.
  s.Click({33 * M, 32 * M});
  ASSERT_TRUE(s.Trigger("Edit", "Clear"));
  EXPECT_EQ(s.Sheet().GetWireCount(), wires - 1);
  ExpectCleanSheet(s);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.Sheet().GetWireCount(), wires);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(s.Sheet().GetWireCount(), wires - 1);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));

  EXPECT_EQ(SortedWires(s.Sheet()), asOpened);
  ExpectCleanSheet(s);
}

// A rail copied in one sheet with its reference point clicked, pasted in a new
// sheet, then in the first again: each time it hangs at the cursor and lands
// where the click puts the reference point, and each sheet stays sound.
TEST(ClipboardScenario, ACopyPastesAtTheCursorInAnotherSheet) {
  TScenario s("");
  TBaseToldanDataBase sample;
  FillSampleSheet(sample);
  ASSERT_TRUE(OpenThroughFileMenu(s, sample, "ClipFrom.Toldan"));
  TToldanDataBase& first = s.Sheet();
  const std::int32_t wires = first.GetWireCount();
  s.Click({33 * M, 32 * M});
  ASSERT_EQ(s.Frame().GetSelectionSet().GetWireCount(), 1);
  const TPoint start = s.Frame().GetSelectionSet().GetWire(0)->GetSegment(0)->GetStartPoint();
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(start);
  const auto pasteAt = [&s](TPoint at) {
    ASSERT_TRUE(s.Trigger("Edit", "Paste"));
    ASSERT_EQ(s.Frame().EditState, 2);
    s.MoveTo({at.X - 2 * M, at.Y - 2 * M});
    s.MoveTo(at);
    s.Click(at);
    s.RightClick(at);
    ASSERT_EQ(s.Frame().EditState, 0);
  };
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_NE(&s.Sheet(), &first);
  const std::int32_t pixel = s.ToSheet({1, 0}).X - s.ToSheet({0, 0}).X;
  const TPoint there{40 * M, 40 * M};
  pasteAt(there);
  ASSERT_EQ(s.Sheet().GetWireCount(), 1);
  const TPoint landed = s.Sheet().GetWire(0)->GetSegment(0)->GetStartPoint();
  EXPECT_NEAR(landed.X, there.X, pixel);
  EXPECT_NEAR(landed.Y, there.Y, pixel);
  ExpectSound(s, "pasted in the new sheet");
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.Sheet().GetWireCount(), 0);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(s.Sheet().GetWireCount(), 1);

  const TBaseSeg& pasted = *s.Sheet().GetWire(0)->GetSegment(0);
  s.Click({(pasted.GetStartPoint().X + pasted.GetEndPoint().X) / 2, (pasted.GetStartPoint().Y + pasted.GetEndPoint().Y) / 2});
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(landed);
  QTabBar* tabs = s.Form().GetPageControl();
  ASSERT_NE(tabs, nullptr);
  for (int i = 0; i < tabs->count() && &s.Sheet() != &first; ++i) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    TScenario::ProcessEvents();
  }
  ASSERT_EQ(&s.Sheet(), &first);
  const TPoint back{start.X, 70 * M};
  pasteAt(back);
  ASSERT_EQ(first.GetWireCount(), wires + 1);
  EXPECT_NEAR(first.GetWire(wires)->GetSegment(0)->GetStartPoint().X, back.X, pixel);
  EXPECT_NEAR(first.GetWire(wires)->GetSegment(0)->GetStartPoint().Y, back.Y, pixel);
  ExpectSound(s, "pasted back in the first sheet");
}

// The paste stays armed after a copy is placed: the next copy must hang at the
// cursor at once, so that the next click is not taken for a plain click.
TEST(ClipboardScenario, ThePasteLeftArmedIsDrawnAtTheCursor) {
  TScenario s("");
  TBaseToldanDataBase sample;
  FillSampleSheet(sample);
  ASSERT_TRUE(OpenThroughFileMenu(s, sample, "ClipArmed.Toldan"));
  const std::int32_t wires = s.Sheet().GetWireCount();
  s.Click({33 * M, 32 * M});
  ASSERT_EQ(s.Frame().GetSelectionSet().GetWireCount(), 1);
  const TPoint start = s.Frame().GetSelectionSet().GetWire(0)->GetSegment(0)->GetStartPoint();
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(start);
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  const TPoint at{start.X, 65 * M};
  s.MoveTo({at.X - 2 * M, at.Y - 2 * M});
  s.MoveTo(at);
  s.Click(at);
  ASSERT_EQ(s.Frame().EditState, 2);
  ASSERT_EQ(s.Sheet().GetWireCount(), wires + 1);
  const QImage placed = s.CanvasImage();
  // Undo and Redo keep the paste armed: the copy hangs there still.
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  ASSERT_EQ(s.Frame().EditState, 2);
  const QImage replayed = s.CanvasImage();
  s.RightClick(at);
  ASSERT_EQ(s.Frame().EditState, 0);
  const QImage ended = s.CanvasImage();
  EXPECT_NE(placed, ended) << "nothing hung at the cursor after the copy was placed";
  EXPECT_NE(replayed, ended) << "nothing hung at the cursor after Undo and Redo";
  EXPECT_EQ(s.Sheet().GetWireCount(), wires + 1);
  ExpectCleanSheet(s);
}

// Paste Array with a negative increment puts the copies the other way, as far
// apart as typed: two rows -3000 mil apart add one copy 30 M down the sheet's y.
TEST(ClipboardScenario, PasteArrayTakesANegativeIncrement) {
  TScenario s("");
  TBaseToldanDataBase sample;
  FillSampleSheet(sample);
  ASSERT_TRUE(OpenThroughFileMenu(s, sample, "ClipNegative.Toldan"));
  const std::string before = WholeSheet(s.Sheet());
  const std::string wiresBefore = SortedWires(s.Sheet());
  const std::int32_t wires = s.Sheet().GetWireCount();
  s.Click({33 * M, 32 * M});
  ASSERT_EQ(s.Frame().GetSelectionSet().GetWireCount(), 1);
  const TWire& rail = *s.Frame().GetSelectionSet().GetWire(0);
  std::string copied;
  for (std::int32_t k = 0; k < rail.GetSegmentCount(); ++k) {
    const TPoint a = rail.GetSegment(k)->GetStartPoint();
    const TPoint b = rail.GetSegment(k)->GetEndPoint();
    copied += std::to_string(a.X) + "," + std::to_string(a.Y - 30 * M) + "-" + std::to_string(b.X) + "," +
              std::to_string(b.Y - 30 * M) + " ";
  }
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(rail.GetSegment(0)->GetStartPoint());
  s.Click({33 * M, 32 * M});
  AnswerPasteArrayRows("2", "-3000");
  ASSERT_TRUE(s.Trigger("Edit", "Paste Array"));
  ASSERT_EQ(s.Sheet().GetWireCount(), wires + 1);
  std::vector<std::string> lines;
  for (std::size_t at = 0, next; at < wiresBefore.size(); at = next + 1) {
    next = wiresBefore.find('\n', at);
    lines.push_back(wiresBefore.substr(at, next - at));
  }
  lines.push_back(copied);
  std::sort(lines.begin(), lines.end());
  std::string expected;
  for (const std::string& line : lines) expected += line + "\n";
  EXPECT_EQ(SortedWires(s.Sheet()), expected);
  ExpectSound(s, "pasted upwards");
  const std::string after = WholeSheet(s.Sheet());
  ExpectUndoneAndRedone(s, before, after);
}

// Two sheets, the whole of the first selected, the second zoomed in: back on
// each tab the Edit menu shows that sheet's selection (Copy and Ctrl+C work on
// the first's), and each sheet shows the view the user left it at.
TEST(ClipboardScenario, EachSheetTabKeepsItsSelectionStateAndItsView) {
  TScenario s("");
  TBaseToldanDataBase sample;
  FillSampleSheet(sample);
  ASSERT_TRUE(OpenThroughFileMenu(s, sample, "TabFirst.Toldan"));
  TToldanDataBase& first = s.Sheet();
  const std::string firstWhole = WholeSheet(first);
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  const std::int32_t selected = s.Frame().GetSelectionSet().GetSelectionCount();
  ASSERT_GT(selected, 4);
  EXPECT_TRUE(s.Enabled("Edit", "Copy"));
  const double fitted = s.Frame().GetView().ScaleX;
  s.Key(Qt::Key_PageUp);
  const TSchPCBView firstView = s.Frame().GetView();
  ASSERT_GT(firstView.ScaleX, fitted * 1.5);
  ASSERT_TRUE(OpenThroughFileMenu(s, sample, "TabSecond.Toldan"));
  ASSERT_NE(&s.Sheet(), &first);
  EXPECT_FALSE(s.Enabled("Edit", "Copy"));
  s.Key(Qt::Key_PageUp);
  s.Key(Qt::Key_PageUp);
  const TSchPCBView secondView = s.Frame().GetView();
  QTabBar* tabs = s.Form().GetPageControl();
  ASSERT_EQ(tabs->count(), 2);
  const auto chooseTab = [&](int index) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    TScenario::ProcessEvents();
    ASSERT_EQ(s.Form().GetActiveDocumentIndex(), index);
  };
  // The same window on the sheet, to a world unit (the view is worked out anew
  // from the canvas size as it is drawn).
  const auto sameView = [](const TSchPCBView& a, const TSchPCBView& b) {
    return std::abs(a.Left - b.Left) < 1 && std::abs(a.Top - b.Top) < 1 && std::abs(a.Right - b.Right) < 1 &&
           std::abs(a.Bottom - b.Bottom) < 1;
  };
  chooseTab(0);
  ASSERT_EQ(&s.Sheet(), &first);
  EXPECT_EQ(s.Frame().GetSelectionSet().GetSelectionCount(), selected);
  EXPECT_TRUE(s.Enabled("Edit", "Copy"));
  EXPECT_TRUE(s.Enabled("Edit", "Cut"));
  EXPECT_TRUE(sameView(s.Frame().GetView(), firstView)) << "the first sheet's view was not kept";
  EXPECT_FALSE(s.Enabled("Edit", "Paste"));
  s.Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(s.Frame().EditState, 1) << "Ctrl+C did not start the copy";
  s.Click({33 * M, 32 * M});
  EXPECT_TRUE(s.Enabled("Edit", "Paste"));
  chooseTab(1);
  EXPECT_FALSE(s.Enabled("Edit", "Copy"));
  EXPECT_TRUE(s.Enabled("Edit", "Paste"));
  EXPECT_TRUE(sameView(s.Frame().GetView(), secondView)) << "the second sheet's view was not kept";
  // A click on the second sheet's empty paper greys Copy there; the first
  // sheet's selection takes it back.
  s.Click({2 * M, 2 * M});
  EXPECT_FALSE(s.Enabled("Edit", "Copy"));
  chooseTab(0);
  EXPECT_GT(s.Frame().GetSelectionSet().GetSelectionCount(), 0);
  EXPECT_TRUE(s.Enabled("Edit", "Copy"));
  ExpectWhole(s, firstWhole, "after the tab switches");
  ExpectSound(s, "after the tab switches");
}

}  // namespace clipboard_scenario
}  // namespace schematic::testing
