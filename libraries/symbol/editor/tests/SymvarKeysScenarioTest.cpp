// Space turns and the window's keys through the user's path: a turn given during
// a grip reshape, before a drag's first step and during Edit > Move's pick, each
// undone and redone from the Edit menu to the library as opened and as edited;
// and the menu and tool keys pressed right after a click in the library panel,
// with no press on the drawing area before them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeySequence>
#include <QTreeWidget>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/model/Part.h"

namespace symvar::keystest {

using testing::PictureOfLibrary;
using testing::TSymvarScenario;

const std::string kKeysSymvarSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar";

std::vector<std::string> KeysLibrary(TSymvarScenario& s) { return PictureOfLibrary(*s.Library()).Objects; }

// The same without the pins, whose boxes hold their texts as measured on the canvas.
std::vector<std::string> KeysShapes(TSymvarScenario& s) {
  std::vector<std::string> shapes;
  for (const std::string& line : KeysLibrary(s))
    if (line.find(" Pin ") == std::string::npos) shapes.push_back(line);
  return shapes;
}

std::string KeysFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Edit > Undo (or Redo) while the log has a step for it; the number of steps.
int KeysRepeat(TSymvarScenario& s, const char* item) {
  const bool undo = std::string(item) == "Undo";
  int n = 0;
  while (n < 100 && (undo ? s.Frame()->GetUndoLog().CanUndo() : s.Frame()->GetUndoLog().CanRedo()) == 1 &&
         s.Trigger("Edit", item))
    ++n;
  return n;
}

class SymvarKeysScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.ClickComponentRow("NAND2"));
    opened = KeysLibrary(s);
    const schematic::TPart* part = s.Frame()->GetCurrentPart();
    ASSERT_EQ(part->GetRectangleCount(), 1);
    c1 = part->GetRectangle(0)->GetLocation();
    c2 = part->GetRectangle(0)->GetCorner();
    // on the snap grid, inside the body and off its pins
    inBody = {(c1.X + c2.X) / 2, (c1.Y + c2.Y) / 2 + 200000};
  }

  // Undone to the library as opened, redone to the edit, in `steps` steps each.
  void ExpectUndoneAndRedone(int steps, const std::string& what) {
    const auto edited = KeysLibrary(s);
    EXPECT_NE(edited, opened) << what << ": nothing was edited";
    EXPECT_EQ(KeysRepeat(s, "Undo"), steps) << what;
    EXPECT_EQ(KeysLibrary(s), opened) << what << ": undo did not give back the library as opened";
    EXPECT_EQ(KeysRepeat(s, "Redo"), steps) << what;
    EXPECT_EQ(KeysLibrary(s), edited) << what << ": redo did not give the edit back";
  }

  TSymvarScenario s{kKeysSymvarSample};
  std::vector<std::string> opened;
  TPoint c1{}, c2{}, inBody{};
};

// Space while the body's corner grip is dragged: the reshape and its turn are
// one step, undone to the shape before the press.
TEST_F(SymvarKeysScenario, SpaceDuringAGripReshape) {
  s.Click(inBody);
  ASSERT_EQ(s.Frame()->GetGripsShown(), 1);
  s.Press(c2);
  s.DragTo({c2.X + 500000, c2.Y + 500000});
  s.Key(Qt::Key_Space);
  s.DragTo({c2.X + 1000000, c2.Y + 1000000});
  s.Release({c2.X + 1000000, c2.Y + 1000000});
  ExpectUndoneAndRedone(1, "grip reshape with Space");
  // Space on the press, before the reshape's first step
  KeysRepeat(s, "Undo");
  s.Click(inBody);
  s.Press(c2);
  s.Key(Qt::Key_Space);
  s.DragTo({c2.X + 500000, c2.Y});
  s.Release({c2.X + 500000, c2.Y});
  ExpectUndoneAndRedone(1, "Space, then the reshape");
}

// Space after the press on the body, before the drag's first step; and Space
// during Edit > Move's pick.
TEST_F(SymvarKeysScenario, SpaceBeforeADragsFirstStepAndDuringTheMovePick) {
  s.Click(inBody);
  s.Press(inBody);
  s.Key(Qt::Key_Space);
  s.DragTo({inBody.X - 500000, inBody.Y});
  s.DragTo({inBody.X - 1000000, inBody.Y - 500000});
  s.Release({inBody.X - 1000000, inBody.Y - 500000});
  ExpectUndoneAndRedone(2, "press, Space, drag");
  KeysRepeat(s, "Undo");

  s.Click(inBody);
  ASSERT_TRUE(s.Trigger("Edit/Move", "Move"));
  s.Key(Qt::Key_Space);
  s.Click(inBody);
  s.MoveTo({inBody.X + 500000, inBody.Y});
  s.MoveTo({inBody.X + 1000000, inBody.Y + 500000});
  s.Click({inBody.X + 1000000, inBody.Y + 500000});
  ExpectUndoneAndRedone(1, "Edit > Move, Space, pick, drop");
  EXPECT_EQ(s.Frame()->GetPendingTurns(), 0);
}

// Toggle Units takes Q, as its menu shows, and Ctrl+G, before and after presses on
// the drawing area (each press gives the canvas's keys back); nothing is edited.
TEST_F(SymvarKeysScenario, ToggleUnitsTakesQAndCtrlGAfterAPressOnTheCanvas) {
  const TPoint empty{c1.X - 2000000, c1.Y - 2000000};
  QAction* units = s.FindItem("View", "Toggle Units");
  ASSERT_NE(units, nullptr);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    s.Click(empty);
    EXPECT_EQ(units->shortcut(), QKeySequence(Qt::Key_Q)) << "the key the menu shows";
    for (const auto& [key, keys] : {std::pair{Qt::Key_Q, Qt::KeyboardModifiers()},
                                    std::pair{Qt::Key_G, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
      const std::uint8_t metric = s.Library()->GetOption().GetUseMetric();
      s.Key(key, keys);
      EXPECT_NE(s.Library()->GetOption().GetUseMetric(), metric) << QKeySequence(key | keys).toString().toStdString();
    }
  }
  EXPECT_EQ(KeysLibrary(s), opened);
}

// An undo that goes back to the component it was made in, after another one was
// chosen in the list, shows that component, highlights its row, and draws nothing
// as selected: a click on an empty place, which selects nothing, changes nothing.
TEST_F(SymvarKeysScenario, UndoInAnotherComponentShowsNothingSelected) {
  s.Click(inBody);
  s.Press(inBody);
  s.DragTo({inBody.X + 500000, inBody.Y - 500000});
  s.Release({inBody.X + 500000, inBody.Y - 500000});
  ASSERT_TRUE(s.ClickComponentRow("RES"));
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  ASSERT_EQ(s.Frame()->GetCurrentComponent()->GetLibraryRef(), "NAND2");
  const QTreeWidgetItem* row = s.Form().GetComponentListView()->currentItem();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->isSelected());
  EXPECT_EQ(row->text(0).toStdString(), "NAND2") << "the list highlights another component than the one shown";
  EXPECT_EQ(KeysLibrary(s), opened);
  EXPECT_EQ(s.Frame()->SelectedCount(), 0);
  const QImage undone = s.Picture();
  s.Click({c1.X - 3000000, c1.Y - 3000000});
  EXPECT_EQ(s.Frame()->SelectedCount(), 0);
  EXPECT_TRUE(undone == s.Picture()) << "the undone body was drawn as selected";
}

// Space during a drag redraws the dragged body over the picture that the drag
// started from: where it stood at the turn is wiped by the next step, so the
// picture at the end of the drag does not depend on where Space was pressed.
TEST_F(SymvarKeysScenario, SpaceDuringADragLeavesNoCopyWhereItWasTurned) {
  const TPoint end{inBody.X - 1500000, inBody.Y - 1000000};
  std::vector<QImage> shown;
  for (const TPoint turnedAt : {TPoint{inBody.X - 500000, inBody.Y}, TPoint{inBody.X, inBody.Y - 500000}}) {
    s.Click(inBody);
    s.Press(inBody);
    s.DragTo(turnedAt);
    s.Key(Qt::Key_Space);
    s.DragTo(end);
    shown.push_back(s.Picture());
    s.Release(end);
    ExpectUndoneAndRedone(1, "drag, Space, drag");
    KeysRepeat(s, "Undo");
  }
  EXPECT_TRUE(shown[0] == shown[1]) << "a copy of the body stays where Space turned it";
}

// After a click in the component list (the focus stays there) the menu keys act
// on the document, the tool keys reach a running tool, and no panel button
// takes Space or Tab.
TEST_F(SymvarKeysScenario, WindowKeysAfterAClickInTheLibraryPanel) {
  const std::int32_t components = s.Library()->GetComponentCount();
  ASSERT_TRUE(s.ClickComponentRow("NAND2"));
  QWidget* list = s.Form().GetComponentListView();
  ASSERT_EQ(QApplication::focusWidget(), list);
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  const std::int32_t objects = s.Frame()->SelectedCount();
  ASSERT_GT(objects, 0);
  const std::vector<std::string> shapes = KeysShapes(s);
  s.Key(Qt::Key_Space);
  EXPECT_NE(KeysShapes(s), shapes) << "Space did not turn the selection";
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(KeysShapes(s), shapes);
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  s.Key(Qt::Key_Delete);
  EXPECT_EQ(s.Frame()->SelectedCount(), 0) << "Del did not delete the selection";
  EXPECT_NE(KeysShapes(s), shapes) << "Del did not delete the selection";
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(KeysShapes(s), shapes);

  // A running tool: Tab opens its prototype's dialog, Esc ends it.
  int dialogs = 0;
  s.OnDialog([&](QDialog&) {
    ++dialogs;
    return int{QDialog::Rejected};
  });
  ASSERT_TRUE(s.ClickComponentRow("NAND2"));
  ASSERT_TRUE(s.Trigger("Place", "Line"));
  ASSERT_NE(s.Frame()->GetTool(), 0);
  s.Key(Qt::Key_Tab);
  EXPECT_EQ(dialogs, 1) << "Tab did not reach the running tool";
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(s.Frame()->GetTool(), 0) << "Esc did not reach the running tool";
  s.OnDialog(nullptr);
  EXPECT_EQ(s.Library()->GetComponentCount(), components) << "a panel button took Space or Tab";
  EXPECT_EQ(s.UnansweredDialogs(), 0);

  // Ctrl+S writes the edit.
  ASSERT_TRUE(s.ClickComponentRow("NAND2"));
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  s.Key(Qt::Key_Delete);
  const std::string before = KeysFileBytes(s.LibraryPath());
  s.Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_NE(KeysFileBytes(s.LibraryPath()), before) << "Ctrl+S did not save";
}

// Ctrl+Z and Ctrl+Y with the focus left in the component list.
TEST_F(SymvarKeysScenario, UndoAndRedoKeysAfterAClickInTheComponentList) {
  ASSERT_TRUE(s.ClickComponentRow("NAND2"));
  const std::vector<std::string> shapes = KeysShapes(s);
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  s.Key(Qt::Key_Delete);
  const auto deleted = KeysShapes(s);
  ASSERT_NE(deleted, shapes);
  s.Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(KeysShapes(s), shapes) << "Ctrl+Z did not undo";
  s.Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(KeysShapes(s), deleted) << "Ctrl+Y did not redo";
}

}  // namespace symvar::keystest
