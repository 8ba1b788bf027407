// Scenarios of selecting on the canvas and of the undo entry, driven as a user
// drives them: clicks, Shift-clicks, double clicks and left drags on the canvas,
// the Edit menu's Select, Deselect, Undo and Redo items and their keys.
#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchFrameWidget.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {
namespace {

constexpr std::int32_t M = 1000000;

// The sample's wires by their place in SampleWires(): rails 0..3 across (y 20, 32,
// 44 and 56 M), rungs 4..8 upright (x 25, 41, 57, 73 and 89 M).
constexpr int kRail2 = 1;
constexpr int kRail3 = 2;
constexpr int kRung1 = 4;
constexpr int kRung2 = 5;

// What the sheet holds, written out by code of its own: every wire's points, the
// rectangle's corners and the text's place and string.
std::string Shape(const TToldanDataBase& sheet) {
  std::string out;
  const auto point = [&](const TPoint& p) { out += std::to_string(p.X) + "," + std::to_string(p.Y) + " "; };
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) {
    const TWire& wire = *sheet.GetWire(i);
    out += "W" + std::to_string(wire.GetId()) + ": ";
    for (std::int32_t k = 0; k < wire.GetSegmentCount(); ++k) {
      point(wire.GetSegment(k)->GetStartPoint());
      point(wire.GetSegment(k)->GetEndPoint());
    }
    out += "\n";
  }
  const TSchPlanarSystem& graphics = *sheet.GetSheetGraphics();
  for (std::int32_t i = 0; i < graphics.GetRectangleCount(); ++i) {
    out += "R: ";
    point(graphics.GetRectangle(i)->GetLocation());
    point(graphics.GetRectangle(i)->GetCorner());
    out += "\n";
  }
  for (std::int32_t i = 0; i < graphics.GetTextCount(); ++i) {
    out += "T: " + graphics.GetText(i)->GetText() + " ";
    point(graphics.GetText(i)->GetLocation());
    out += "\n";
  }
  return out;
}

// The selected wires by their place in the sample; the selection set and the
// wires' own flags must agree.
std::vector<int> SelectedWires(TScenario& s) {
  std::vector<int> selected;
  const TToldanDataBase& sheet = s.Sheet();
  const TToldanDataBase& set = s.Frame().GetSelectionSet();
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) {
    const TWire* wire = sheet.GetWire(i);
    bool inSet = false;
    for (std::int32_t k = 0; k < set.GetWireCount(); ++k) inSet |= set.GetWire(k) == wire;
    EXPECT_EQ(inSet, wire->GetSelected() == 1) << "wire " << i;
    if (inSet) selected.push_back(i);
  }
  return selected;
}

// Whether a pixel in the wires' own colour lies within one pixel of a sheet point.
bool WireColourNear(TScenario& s, TPoint at) {
  const QImage image = s.CanvasImage();
  const QPoint centre = s.ToWidget(at);
  const QRgb wire = 0xFF000000 | ((kSampleWireColor & 0xFF) << 16) | (kSampleWireColor & 0xFF00) |
                    ((kSampleWireColor >> 16) & 0xFF);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint p = centre + QPoint(dx, dy);
      if (image.rect().contains(p) && image.pixel(p) == wire) return true;
    }
  return false;
}

// One main window (a second one would share its application-wide keys) opening
// the sample sheet through File > Open; the sheet as opened is kept for the end.
struct TOpened {
  std::unique_ptr<TScenario> Window;
  std::string AsOpened;
  bool Opened = false;
  // `adjust` changes the sample before it is written.
  explicit TOpened(const std::string& name, const std::function<void(TBaseToldanDataBase&)>& adjust = {}) {
    Window = std::make_unique<TScenario>("");
    const std::string folder = Window->ProgramFolder() + "sheets/";
    const std::string path = folder + name;
    TBaseToldanDataBase sample;
    FillSampleSheet(sample);
    if (adjust) adjust(sample);
    if (!SaveSheetFile(sample, folder, name)) return;
    Window->Files().Push(path);
    if (!Window->Trigger("File", "Open") || Window->Form().DocumentCount() != 1) return;
    Opened = true;
    AsOpened = Shape(Window->Sheet());
  }
  // Selecting records nothing: undoing everything the log holds (through the
  // menu, as far as it goes) gives the sheet as it was opened, checked whole.
  void EndAtTheStart() {
    TScenario& s = *Window;
    EXPECT_EQ(s.Frame().GetUndoLog().GetCommandCount(), 0);
    for (int i = 0; i < 4 && s.Frame().GetUndoLog().GetCanUndo() == 1; ++i) ASSERT_TRUE(s.Trigger("Edit", "Undo"));
    EXPECT_EQ(Shape(s.Sheet()), AsOpened);
    const TSheetReport report = CheckSheet(s.Sheet());
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
};

// Click replaces, Shift-click adds and takes away, a click on empty sheet clears,
// a double click selects the one wire under it and leaves no command pending.
TEST(SelectionScenario, ClickSelection) {
  TOpened o("Clicks.Toldan");
  ASSERT_TRUE(o.Opened);
  TScenario& s = *o.Window;
  const std::uint8_t modified = s.Sheet().GetModified();
  ASSERT_TRUE(WireColourNear(s, {33 * M, 32 * M}));
  s.Click({33 * M, 32 * M});
  EXPECT_EQ(SelectedWires(s), (std::vector<int>{kRail2}));
  // The selected wire shows highlighted, the others in their own colour.
  EXPECT_FALSE(WireColourNear(s, {33 * M, 32 * M}));
  EXPECT_TRUE(WireColourNear(s, {49 * M, 44 * M}));
  s.Click({49 * M, 44 * M}, Qt::ShiftModifier);
  EXPECT_EQ(SelectedWires(s), (std::vector<int>{kRail2, kRail3}));
  s.Click({33 * M, 32 * M}, Qt::ShiftModifier);
  EXPECT_EQ(SelectedWires(s), (std::vector<int>{kRail3}));
  s.Click({41 * M, 38 * M});
  EXPECT_EQ(SelectedWires(s), (std::vector<int>{kRung2}));
  s.Click({10 * M, 10 * M});
  EXPECT_TRUE(SelectedWires(s).empty());
  EXPECT_EQ(s.Frame().HasSelection, 0);
  {
    // The double click opens the wire's properties, left with Esc.
    TModalAnswer esc([](QDialog& dialog) { dialog.reject(); });
    s.DoubleClick({33 * M, 32 * M});
    EXPECT_EQ(esc.Titles, QStringList{"Wire"});
  }
  EXPECT_EQ(SelectedWires(s), (std::vector<int>{kRail2}));
  EXPECT_EQ(s.Frame().EditState, 0);
  EXPECT_EQ(s.Frame().LeftDown, 0);
  EXPECT_EQ(s.Sheet().GetModified(), modified);
  // Ctrl-click starts Drag and picks nothing; a right click cancels it.
  s.Click({33 * M, 20 * M}, Qt::ControlModifier);
  EXPECT_EQ(s.Frame().EditState, 7);
  EXPECT_EQ(SelectedWires(s), (std::vector<int>{kRail2}));
  {
    // The object popup the right click shows, closed with nothing chosen.
    TModalAnswer closing({}, [](QMenu& menu) { menu.close(); });
    s.Click({10 * M, 10 * M}, Qt::NoModifier, Qt::RightButton);
  }
  EXPECT_EQ(s.Frame().EditState, 0);
  // The double click's properties wrote the wire's record; its undo changes nothing.
  EXPECT_EQ(s.Frame().GetUndoLog().GetCommandCount(), 1);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Shape(s.Sheet()), o.AsOpened);
  const TSheetReport report = CheckSheet(s.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// The first click on the sheet's text selects and arms it, the second opens the
// in-place editor over it holding its string, a click elsewhere closes it.
TEST(SelectionScenario, InPlaceTextEditor) {
  // The sample's text moved above its rectangle, which a click would select too.
  TOpened o("Memo.Toldan", [](TBaseToldanDataBase& sheet) {
    sheet.GetSheetGraphics()->GetText(0)->SetLocation({16 * M, 73 * M});
  });
  ASSERT_TRUE(o.Opened);
  TScenario& s = *o.Window;
  const TText& text = *s.Sheet().GetSheetGraphics()->GetText(0);
  auto* memo = s.Canvas().findChild<QPlainTextEdit*>("TextMemo");
  ASSERT_NE(memo, nullptr);
  // The text is measured as the sheet is drawn: both clicks go to its middle.
  const TRect box = text.GetBoundRect();
  ASSERT_GT(box.Right - box.Left, 5 * M);
  const TPoint centre{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
  s.Click(centre);
  EXPECT_EQ(text.GetSelected(), 1);
  EXPECT_FALSE(memo->isVisible());
  s.Click(centre);
  EXPECT_TRUE(memo->isVisible());
  EXPECT_EQ(memo->toPlainText().toStdString(), text.GetText());
  EXPECT_EQ(memo->geometry().topLeft(), s.ToWidget(text.GetLocation()));
  s.Click({10 * M, 10 * M});
  EXPECT_FALSE(memo->isVisible());
  EXPECT_EQ(text.GetSelected(), 0);
  o.EndAtTheStart();
}

// A left drag from empty sheet selects what lies wholly inside the rectangle, the
// same from either corner; the rectangle goes when the button comes up.
TEST(SelectionScenario, AreaSelectionByDragging) {
  TOpened o("Area.Toldan");
  ASSERT_TRUE(o.Opened);
  TScenario& s = *o.Window;
  const TPoint upperLeft{22 * M, 58 * M};
  const TPoint lowerRight{45 * M, 18 * M};
  s.Drag(upperLeft, lowerRight);
  EXPECT_EQ(SelectedWires(s), (std::vector<int>{kRung1, kRung2}));
  EXPECT_EQ(s.Frame().AreaSelecting, 0);
  s.Click({10 * M, 10 * M});
  EXPECT_TRUE(SelectedWires(s).empty());
  s.Drag(lowerRight, upperLeft);
  EXPECT_EQ(SelectedWires(s), (std::vector<int>{kRung1, kRung2}));
  o.EndAtTheStart();
}

// Edit > Select > All and Ctrl+A select every object; Edit > Deselect > All
// selects none.
TEST(SelectionScenario, SelectAllAndDeselectAll) {
  TOpened o("All.Toldan");
  ASSERT_TRUE(o.Opened);
  TScenario& s = *o.Window;
  const TSchPlanarSystem& graphics = *s.Sheet().GetSheetGraphics();
  const auto everything = [&](std::uint8_t flag) {
    EXPECT_EQ(SelectedWires(s).size(), flag == 1 ? 9u : 0u);
    EXPECT_EQ(graphics.GetRectangle(0)->GetSelected(), flag);
    EXPECT_EQ(graphics.GetText(0)->GetSelected(), flag);
  };
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  everything(1);
  EXPECT_EQ(s.Frame().HasSelection, 1);
  ASSERT_TRUE(s.Trigger("Edit/Deselect", "All"));
  everything(0);
  EXPECT_EQ(s.Frame().HasSelection, 0);
  s.Key(Qt::Key_A, Qt::ControlModifier);
  everything(1);
  s.Click({10 * M, 10 * M});
  everything(0);
  o.EndAtTheStart();
}

// Undo and redo with nothing recorded change nothing and mark nothing, from the
// menu and from their keys; the selection goes.
TEST(SelectionScenario, UndoAndRedoOnAnEmptyLog) {
  TOpened o("Empty.Toldan");
  ASSERT_TRUE(o.Opened);
  TScenario& s = *o.Window;
  const std::uint8_t modified = s.Sheet().GetModified();
  s.Click({33 * M, 32 * M});
  ASSERT_EQ(SelectedWires(s).size(), 1u);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_TRUE(SelectedWires(s).empty());
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  s.Key(Qt::Key_Z, Qt::ControlModifier);
  s.Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(s.Sheet().GetModified(), modified);
  EXPECT_EQ(s.Frame().GetUndoLog().GetCurrentPosition(), 0);
  o.EndAtTheStart();
}

}  // namespace
}  // namespace schematic::testing
