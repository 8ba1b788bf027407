// Space turns and the window's keys through the user's path: a turn given before
// a move's first step, during Edit > Move's pick, during a handle drag or on a
// press that never moves, each undone and redone from the Edit menu to the
// library as opened and as edited; and the menu and tool keys pressed right after
// a click in the library panel, with no press on the drawing area before them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTreeWidget>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/shapes/PCBLine.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/testing/FootprintState.h"
#include "libraries/footprint/editor/testing/FotrelScenario.h"
#include "libraries/footprint/model/FotrelDatabase.h"

namespace fotrel::testing {
namespace keys_scenarios {

const std::string kKeysSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";
constexpr std::int32_t kKeysMil = 10000;

using TKeysState = std::map<std::int32_t, std::vector<std::string>>;

TKeysState KeysLibraryState(const TFotrelDatabase& library) {
  std::map<std::int32_t, std::vector<std::string>> state;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i)
    state[library.GetFootprint(i)->GetId()] = FootprintState(*library.GetFootprint(i));
  return state;
}

// The lines one state has and the other lacks, footprint by footprint.
std::string KeysDifference(const TKeysState& have, const TKeysState& want) {
  std::string text;
  for (const auto& [id, lines] : want) {
    const auto found = have.find(id);
    const std::vector<std::string> none;
    const std::vector<std::string>& got = found == have.end() ? none : found->second;
    for (const std::string& line : lines)
      if (std::find(got.begin(), got.end(), line) == got.end())
        text += "\n  footprint " + std::to_string(id) + " lacks " + line;
    for (const std::string& line : got)
      if (std::find(lines.begin(), lines.end(), line) == lines.end())
        text += "\n  footprint " + std::to_string(id) + " has " + line;
  }
  return text;
}

std::string KeysFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int KeysRepeat(TFotrelScenario& s, const char* item) {
  int n = 0;
  while (n < 100 && s.Trigger("Edit", item)) ++n;
  return n;
}

class FotrelKeysScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.ClickFootprintRow("DIP"));
    ASSERT_TRUE(s.Trigger("View", "Fit All Objects"));
    opened = KeysLibraryState(*s.Library());
    ASSERT_GE(Footprint().GetPadCount(), 2);
    ASSERT_GE(Footprint().GetLineCount(), 1);
  }
  board::TFootprint& Footprint() { return *s.Frame()->GetOperateFootPrint(); }
  TPoint PadAt(int i) { return Footprint().GetPad(i)->GetLocation(); }

  // Undone step by step to the library as opened, then redone to the edit: the
  // turn written once, with its move or on its own, and nothing else.
  void ExpectUndoneAndRedone(int steps, const std::string& what) {
    const auto edited = KeysLibraryState(*s.Library());
    EXPECT_FALSE(edited == opened) << what << ": nothing was edited";
    EXPECT_EQ(KeysRepeat(s, "Undo"), steps) << what;
    EXPECT_TRUE(KeysLibraryState(*s.Library()) == opened)
        << what << ": undo left the library changed" << KeysDifference(KeysLibraryState(*s.Library()), opened);
    EXPECT_EQ(KeysRepeat(s, "Redo"), steps) << what;
    EXPECT_TRUE(KeysLibraryState(*s.Library()) == edited)
        << what << ": redo did not give the edit back" << KeysDifference(KeysLibraryState(*s.Library()), edited);
    KeysRepeat(s, "Undo");
  }

  TFotrelScenario s{kKeysSample};
  std::map<std::int32_t, std::vector<std::string>> opened;
};

// A press on a selected pad, Space, release: the turn is its own step; and it
// does not ride along with the next drag of another pad.
TEST_F(FotrelKeysScenario, SpaceOnAPressThatNeverMovesIsItsOwnStep) {
  const TPoint p0 = PadAt(0), p1 = PadAt(1);
  s.Click(p0);
  ASSERT_EQ(s.Frame()->GetSelectedCount(), 1);
  s.Press(p0);
  s.Key(Qt::Key_Space);
  s.Release(p0);
  ExpectUndoneAndRedone(1, "press, Space, release");

  // The next drag of another pad moves it and turns nothing.
  s.Click(p1);
  s.Press(p1);
  const TPoint to{p1.X + 200 * kKeysMil, p1.Y - 100 * kKeysMil};
  s.DragTo({p1.X + 10 * kKeysMil, p1.Y});
  s.DragTo({p1.X + 20 * kKeysMil, p1.Y});
  s.DragTo(to);
  s.Release(to);
  EXPECT_EQ(s.Frame()->GetRotateAngle(), 0.0);
  ExpectUndoneAndRedone(1, "the drag after the turn");
  int turned = 0;
  for (std::int32_t i = 0; i < Footprint().GetPadCount(); ++i)
    turned += Footprint().GetPad(i)->GetPadModule()->GetRotation() != 0;
  EXPECT_EQ(turned, 0);
}

// Space after the press, before the drag's first step: the drag still carries
// the pad, and move and turn come back with undo.
TEST_F(FotrelKeysScenario, SpaceBeforeTheFirstStepOfADrag) {
  const TPoint p0 = PadAt(0);
  s.Click(p0);
  s.Press(p0);
  s.Key(Qt::Key_Space);
  const TPoint to{p0.X + 300 * kKeysMil, p0.Y + 200 * kKeysMil};
  s.DragTo({p0.X + 10 * kKeysMil, p0.Y});
  s.DragTo({p0.X + 20 * kKeysMil, p0.Y});
  s.DragTo(to);
  s.Release(to);
  EXPECT_NE(Footprint().GetPad(0)->GetLocation(), p0) << "the drag after Space did not move the pad";
  ExpectUndoneAndRedone(2, "press, Space, drag");
}

// Edit > Move, Space before the pick, then the pick and the drop.
TEST_F(FotrelKeysScenario, SpaceDuringTheMovePick) {
  const TPoint p0 = PadAt(0);
  s.Click(p0);
  ASSERT_TRUE(s.Trigger("Edit/Move", "Move"));
  s.Key(Qt::Key_Space);
  s.Click(p0);
  const TPoint to{p0.X + 100 * kKeysMil, p0.Y + 300 * kKeysMil};
  s.MoveTo({p0.X + 10 * kKeysMil, p0.Y});
  s.MoveTo(to);
  s.Click(to);
  ExpectUndoneAndRedone(2, "Edit > Move, Space, pick, drop");
  EXPECT_EQ(s.Frame()->GetRotateAngle(), 0.0);
}

// Space while a line's end handle is dragged does not turn the line: the held end
// goes on following the pointer and the other end stays, whichever end is held;
// the drag's one step takes the line back to where it was before the press.
TEST_F(FotrelKeysScenario, SpaceDuringAHandleDrag) {
  const board::TPCBLine& line = *Footprint().GetLine(0);
  const TPoint a = line.GetStartPoint(), b = line.GetEndPoint();
  s.Click({(a.X + b.X) / 2, (a.Y + b.Y) / 2});
  ASSERT_EQ(s.Frame()->GetSelection().GetLineCount(), 1);
  ASSERT_EQ(s.Frame()->GetSelectedCount(), 1);
  s.Press(a);
  const TPoint to{a.X + 50 * kKeysMil, a.Y + 50 * kKeysMil};
  s.DragTo({a.X + 10 * kKeysMil, a.Y + 10 * kKeysMil});
  s.DragTo({a.X + 20 * kKeysMil, a.Y + 20 * kKeysMil});
  s.Key(Qt::Key_Space);
  EXPECT_EQ(line.GetEndPoint(), b) << "the line turned by Space";
  s.DragTo({a.X + 40 * kKeysMil, a.Y + 40 * kKeysMil});
  s.DragTo(to);
  s.Release(to);
  EXPECT_EQ(line.GetStartPoint(), to);
  EXPECT_EQ(line.GetEndPoint(), b);
  EXPECT_EQ(s.Frame()->GetRotateAngle(), 0.0);
  ExpectUndoneAndRedone(1, "handle drag with Space");
}

// After a click in the footprint list (the focus stays there) the menu keys act
// on the document and the tool keys reach a running tool.
TEST_F(FotrelKeysScenario, WindowKeysAfterAClickInTheLibraryPanel) {
  ASSERT_TRUE(s.ClickFootprintRow("DIP"));
  ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(s.Form().GetFootprintList()));
  const std::int32_t objects = Footprint().GetObjectCount();
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  s.Key(Qt::Key_Space);
  EXPECT_FALSE(KeysLibraryState(*s.Library()) == opened) << "Space did not turn the selection";
  s.Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(KeysLibraryState(*s.Library()) == opened)
      << "Ctrl+Z did not undo" << KeysDifference(KeysLibraryState(*s.Library()), opened);
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  s.Key(Qt::Key_Delete);
  EXPECT_EQ(Footprint().GetObjectCount(), 0) << "Del did not delete the selection";
  s.Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Footprint().GetObjectCount(), objects);
  s.Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Footprint().GetObjectCount(), 0) << "Ctrl+Y did not redo";
  s.Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(KeysLibraryState(*s.Library()) == opened) << KeysDifference(KeysLibraryState(*s.Library()), opened);

  // Copy and paste: the pasted copy hangs on the cursor until a click drops it.
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  s.Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(s.Enabled("Edit", "Paste")) << "Ctrl+C copied nothing";

  // A running tool: Tab opens its template, Esc ends it; the focus never left the list.
  int dialogs = 0;
  s.OnDialog([&](QDialog& dialog) {
    ++dialogs;
    dialog.reject();
    return 0;
  });
  ASSERT_TRUE(s.ClickFootprintRow("DIP"));
  ASSERT_TRUE(s.Trigger("Place", "Line"));
  ASSERT_EQ(s.Frame()->GetTool(), 20);
  s.Key(Qt::Key_Tab);
  EXPECT_EQ(dialogs, 1) << "Tab did not reach the running tool";
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(s.Frame()->GetTool(), 0) << "Esc did not reach the running tool";
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(s.Form().GetFootprintList()));

  // Ctrl+S writes the edit.
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  s.Key(Qt::Key_Delete);
  const std::string before = KeysFileBytes(s.LibraryPath());
  s.Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_NE(KeysFileBytes(s.LibraryPath()), before) << "Ctrl+S did not save";
}

}  // namespace keys_scenarios
}  // namespace fotrel::testing
