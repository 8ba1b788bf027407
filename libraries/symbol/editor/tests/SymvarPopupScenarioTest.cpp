// Turning, aligning and the property dialogs of the symbol editor through the user's
// path (the real main window offscreen, Qt's events on the drawing surface, the menu
// items, the Space key and the canvas popup), each case ending with a look at the
// whole library and undo back to the library as opened; and the frame's property
// dialog routines through its own API.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/SymvarDialogs.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/MessageBox.h"
#include "schematic/editor/dialogs/EditDialogs.h"
#include "schematic/editor/dialogs/PinDialog.h"
#include "schematic/editor/dialogs/PrimitiveDialogs.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchiniData.h"

namespace symvar::testing {
namespace popupscenario {

// NAND2 of the sample laid out with short pins: a body from (0, 0) to (3000000,
// 2000000), inputs 1 and 2 at (0, 1500000) and (0, 500000) pointing left, output 3
// at (3000000, 1000000) pointing right, each 1000000 long.
constexpr TPoint kInBody{1500000, 1000000};
constexpr TPoint kOnInput1{-500000, 1500000};
constexpr TPoint kOnInput2{-500000, 500000};
constexpr TPoint kOnOutput{3500000, 1000000};
constexpr TPoint kEmpty{-4000000, -3000000};

struct TRecord {
  std::int32_t Code;
  std::int32_t Group;
  bool operator==(const TRecord&) const = default;
};

struct TOpened {
  TSymvarScenario S{ShortPinSampleFile()};
  TSymvarLibraryPicture Opened;
  TOpened() {
    EXPECT_TRUE(S.Open());
    EXPECT_TRUE(S.ClickComponentRow("NAND2"));
    Opened = PictureOfLibrary(*S.Library());
  }
  TImgSymvarFrame& Frame() { return *S.Frame(); }
  std::vector<std::string> Now() { return PictureOfLibrary(*S.Library()).Objects; }
  // The commands in effect; a new record drops those that could be redone.
  std::int32_t Logged() { return Frame().GetUndoLog().GetPosition(); }
  // The records written since `from`, in order.
  std::vector<TRecord> Since(std::int32_t from) {
    std::vector<TRecord> records;
    const TCommandManger& log = Frame().GetUndoLog();
    for (std::int32_t i = from; i < log.GetPosition(); ++i)
      records.push_back({log.GetCommand(i)->Code, log.GetCommand(i)->GroupSize});
    return records;
  }
  std::int32_t Selected() {
    const schematic::TPart& selection = Frame().GetSelection();
    return selection.GetPinCount() + selection.GetPlanarSystem().GetObjectCount();
  }
  // Items of submenus whose caption is their first item's are picked by name, only
  // while enabled.
  bool TriggerByName(const char* name) {
    QAction* item = S.Form().findChild<QAction*>(name);
    if (item == nullptr || !item->isEnabled()) return false;
    item->trigger();
    TSymvarScenario::ProcessEvents();
    return true;
  }
  void ShiftClick(TPoint at) {
    S.Press(at, Qt::LeftButton, Qt::ShiftModifier);
    S.Release(at);
  }
  // Both inputs by the rubber band.
  void SelectInputs() {
    S.Press({-2000000, 2400000});
    S.DragTo({1500000, -400000});
    S.Release({1500000, -400000});
    EXPECT_EQ(Selected(), 2);
  }
  void UndoAllAndCheck() {
    for (int guard = 0; guard < 50; ++guard)
      if (!S.Trigger("Edit", "Undo")) break;
    const TSymvarLibraryPicture now = PictureOfLibrary(*S.Library());
    EXPECT_EQ(now.DuplicateIds, 0);
    EXPECT_EQ(now.Objects, Opened.Objects);
  }
};

template <class T>
TRect BoxOf(const T& object) {
  if constexpr (requires { object.GetBoundRect(std::uint8_t{0}); })
    return object.GetBoundRect(0);
  else
    return object.GetBoundRect();
}

TEST(SymvarPopupScenario, IdleRotationOfThreeObjectsIsOneStepOfBeforeRecords) {
  TOpened n;
  n.S.Click(kInBody);
  n.ShiftClick(kOnInput1);
  n.ShiftClick(kOnInput2);
  ASSERT_EQ(n.Selected(), 3);
  const std::int32_t from = n.Logged();
  n.S.Library()->SetModified(0);
  ASSERT_TRUE(n.TriggerByName("RotateSeleted1"));
  // a rectangle (25) and two pins (30), each with the group of three
  std::vector<TRecord> records = n.Since(from);
  std::sort(records.begin(), records.end(), [](const TRecord& a, const TRecord& b) { return a.Code < b.Code; });
  EXPECT_EQ(records, (std::vector<TRecord>{{25, 3}, {30, 3}, {30, 3}}));
  EXPECT_EQ(n.Frame().GetPendingTurns(), 0);
  EXPECT_EQ(n.S.Library()->GetModified(), 1);
  const std::vector<std::string> turned = n.Now();
  EXPECT_NE(turned, n.Opened.Objects);
  // the output pin stays as it was
  EXPECT_EQ(n.Frame().GetCurrentPart()->GetPin(2)->GetLocation(), (TPoint{4000000, 1000000}));
  ASSERT_TRUE(n.S.Trigger("Edit", "Undo"));
  EXPECT_EQ(n.Now(), n.Opened.Objects);
  ASSERT_TRUE(n.S.Trigger("Edit", "Redo"));
  EXPECT_EQ(n.Now(), turned);
  n.UndoAllAndCheck();
}

// A turn that does not hang on the cursor is recorded at once: the rotate tool's
// presses, and the menu's turn while another state is armed. Before, such turns
// only counted towards a later drop and undo never reached them.
TEST(SymvarPopupScenario, TurnsOfTheRotateToolAndOfAnArmedStateAreRecordedAtOnce) {
  TOpened n;
  n.S.Click(kEmpty);
  ASSERT_EQ(n.Selected(), 0);
  ASSERT_TRUE(n.TriggerByName("RotateSeleted1"));
  EXPECT_EQ(n.Frame().GetState(), 18);
  std::int32_t from = n.Logged();
  n.S.Click(kOnOutput);
  EXPECT_EQ(n.Since(from), (std::vector<TRecord>{{30, 1}}));
  EXPECT_EQ(n.Frame().GetState(), 18);
  const std::vector<std::string> pinTurned = n.Now();
  EXPECT_NE(pinTurned, n.Opened.Objects);
  from = n.Logged();
  n.S.Click(kInBody);
  EXPECT_EQ(n.Since(from), (std::vector<TRecord>{{25, 1}}));
  EXPECT_EQ(n.Frame().GetPendingTurns(), 0);
  ASSERT_TRUE(n.S.Trigger("Edit", "Undo"));
  EXPECT_EQ(n.Now(), pinTurned);
  ASSERT_TRUE(n.S.Trigger("Edit", "Undo"));
  EXPECT_EQ(n.Now(), n.Opened.Objects);

  // the selected input turned from the menu while Select Inside is armed
  ASSERT_TRUE(n.S.Trigger("Edit", "Delete"));
  n.S.Click(kEmpty, Qt::RightButton);
  EXPECT_EQ(n.Frame().GetState(), 0);
  n.S.Click(kOnInput1);
  ASSERT_TRUE(n.S.Trigger("Edit/Select", "Inside Area"));
  EXPECT_EQ(n.Frame().GetState(), 9);
  from = n.Logged();
  ASSERT_TRUE(n.TriggerByName("RotateSeleted1"));
  EXPECT_EQ(n.Since(from), (std::vector<TRecord>{{30, 1}}));
  EXPECT_EQ(n.Frame().GetPendingTurns(), 0);
  ASSERT_TRUE(n.S.Trigger("Edit", "Undo"));
  EXPECT_EQ(n.Now(), n.Opened.Objects);
  n.UndoAllAndCheck();
}

// Space while two objects are carried: four turns leave no rotated record, one turn
// is written at the drop with the move, about the point it hangs by; a carry
// cancelled with a right click takes its turns back and forgets them.
TEST(SymvarPopupScenario, TurnsWhileCarryingWaitForTheDrop) {
  TOpened n;
  n.SelectInputs();
  // a drag from the second input's point takes both onto the cursor
  const auto carry = [&](TPoint to) {
    const TPoint at = n.Frame().GetCurrentPart()->GetPin(1)->GetLocation();
    n.S.Press(at);
      n.S.DragTo({at.X, at.Y - 1000000});
      n.S.Release({at.X, at.Y - 1000000});
    EXPECT_EQ(n.Frame().GetState(), 3);
    n.S.MoveTo(to);
  };
  std::int32_t from = n.Logged();
  carry({-500000, -1500000});
  for (int i = 0; i < 4; ++i) n.S.Key(Qt::Key_Space);
  EXPECT_EQ(n.Frame().GetPendingTurns(), 0);
  n.S.Click({-500000, -1500000});
  EXPECT_EQ(n.Frame().GetState(), 0);
  EXPECT_EQ(n.Since(from), (std::vector<TRecord>{{40, 2}, {40, 2}}));
  const std::vector<std::string> moved = n.Now();

  from = n.Logged();
  carry({-1500000, -2500000});
  n.S.Key(Qt::Key_Space);
  EXPECT_EQ(n.Frame().GetPendingTurns(), 1);
  EXPECT_EQ(n.Since(from).size(), 0u);
  n.S.Click({-1500000, -2500000});
  EXPECT_EQ(n.Since(from), (std::vector<TRecord>{{40, 4}, {60, 4}, {40, 4}, {60, 4}}));
  const TCommandManger& log = n.Frame().GetUndoLog();
  EXPECT_EQ(log.GetCommand(from + 1)->QuarterTurns, 1);
  // the pivot is where one of the pins stands now
  const TPoint pivot{log.GetCommand(from + 1)->PivotX, log.GetCommand(from + 1)->PivotY};
  const schematic::TPart* part = n.Frame().GetCurrentPart();
  EXPECT_TRUE(part->GetPin(0)->GetLocation() == pivot || part->GetPin(1)->GetLocation() == pivot);
  const std::vector<std::string> turned = n.Now();
  ASSERT_TRUE(n.S.Trigger("Edit", "Undo"));
  EXPECT_EQ(n.Now(), moved);
  ASSERT_TRUE(n.S.Trigger("Edit", "Redo"));
  EXPECT_EQ(n.Now(), turned);
  // undo and redo forget the selection: both inputs again
  ASSERT_TRUE(n.S.Trigger("Edit/Select", "All"));
  n.ShiftClick(kInBody);
  n.ShiftClick(kOnOutput);
  ASSERT_EQ(n.Selected(), 2);

  // turned twice while carried, then cancelled: back as it was, nothing written and
  // nothing left to a later drop
  from = n.Logged();
  carry({-2500000, -2500000});
  n.S.Key(Qt::Key_Space);
  n.S.Key(Qt::Key_Space);
  n.S.Click({-2500000, -2500000}, Qt::RightButton);
  EXPECT_EQ(n.Frame().GetState(), 0);
  EXPECT_EQ(n.Now(), turned);
  EXPECT_EQ(n.Frame().GetPendingTurns(), 0);
  carry({-2500000, -3500000});
  n.S.Click({-2500000, -3500000});
  EXPECT_EQ(n.Since(from), (std::vector<TRecord>{{40, 2}, {40, 2}}));
  n.UndoAllAndCheck();
}

TEST(SymvarPopupScenario, AlignmentsWriteOneSetOfSnapshots) {
  TOpened n;
  // the two inputs: one set of records, and their left edges meet
  n.SelectInputs();
  std::int32_t from = n.Logged();
  ASSERT_TRUE(n.S.Trigger("Edit/Align", "Align Left"));
  EXPECT_EQ(n.Since(from), (std::vector<TRecord>{{30, 2}, {30, 2}}));
  EXPECT_EQ(BoxOf(*n.Frame().GetCurrentPart()->GetPin(0)).Left, BoxOf(*n.Frame().GetCurrentPart()->GetPin(1)).Left);
  ASSERT_TRUE(n.S.Trigger("Edit", "Undo"));
  EXPECT_EQ(n.Now(), n.Opened.Objects);

  // body and output: the centres move every object onto the common centre
  n.S.Click(kInBody);
  n.ShiftClick(kOnOutput);
  ASSERT_EQ(n.Selected(), 2);
  const schematic::TPart* part = n.Frame().GetCurrentPart();
  TRect all{0, 0, 0, 0};
  n.Frame().GetSelection().GetBoundRect(all);
  const std::int32_t centre = all.Left + (all.Right - all.Left) / 2;
  const TRect pinBefore = BoxOf(*part->GetPin(2));
  from = n.Logged();
  ASSERT_TRUE(n.S.Trigger("Edit/Align", "Align Horizontal Center"));
  EXPECT_EQ(n.Since(from).size(), 2u);
  const TRect body = BoxOf(*part->GetRectangle(0));
  const TRect pin = BoxOf(*part->GetPin(2));
  EXPECT_EQ(body.Left + (body.Right - body.Left) / 2, centre);
  EXPECT_EQ(pin.Left + (pin.Right - pin.Left) / 2, centre);
  EXPECT_NE(body.Left, 0);
  EXPECT_NE(pin.Left, pinBefore.Left);
  ASSERT_TRUE(n.S.Trigger("Edit", "Undo"));
  EXPECT_EQ(n.Now(), n.Opened.Objects);

  // the dialog with Left and Top: one set of records for both (undo forgot the
  // selection)
  n.S.Click(kInBody);
  n.ShiftClick(kOnOutput);
  ASSERT_EQ(n.Selected(), 2);
  n.S.OnDialog([](QDialog& dialog) {
    auto* align = dynamic_cast<schematic::TFrmAlign*>(&dialog);
    if (align == nullptr) return int{QDialog::Rejected};
    align->HorizontalButtons->button(1)->setChecked(true);
    align->VerticalButtons->button(1)->setChecked(true);
    align->OKButtonClick();
    return int{QDialog::Accepted};
  });
  n.S.Library()->SetModified(0);
  from = n.Logged();
  ASSERT_TRUE(n.S.Trigger("Edit/Align", "Align"));
  n.S.OnDialog(nullptr);
  EXPECT_EQ(n.Since(from), (std::vector<TRecord>{{30, 2}, {25, 2}}));
  EXPECT_EQ(n.S.Library()->GetModified(), 1);
  const TRect aligned = BoxOf(*part->GetPin(2));
  EXPECT_EQ(aligned.Left, all.Left);
  EXPECT_EQ(aligned.Top, all.Top);
  ASSERT_TRUE(n.S.Trigger("Edit", "Undo"));
  EXPECT_EQ(n.Now(), n.Opened.Objects);
  n.UndoAllAndCheck();
}

// A double click on the body and a copy lying on it: the chooser of the running
// program offers both, the second is kept and its rectangle dialog opens; the
// dialog's change is one undo step.
TEST(SymvarPopupScenario, DoubleClickOnOverlappingObjectsOpensTheChooserThenTheProperties) {
  TOpened n;
  TSymvarScenario& s = n.S;
  s.Click(kInBody);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(kInBody);
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  s.Click(kInBody);
  s.Click(kEmpty, Qt::RightButton);
  const schematic::TPart* part = n.Frame().GetCurrentPart();
  ASSERT_EQ(part->GetRectangleCount(), 2);
  const std::vector<std::string> pasted = n.Now();
  const std::int32_t unit = n.Frame().GetUnitFactor();
  std::vector<std::string> shown;
  int chooserRows = 0;
  s.OnDialog([&](QDialog& dialog) {
    shown.push_back(dialog.metaObject()->className());
    if (auto* chooser = dynamic_cast<TFormChooseDialog*>(&dialog)) {
      chooserRows = chooser->SelectedListBox->count();
      chooser->SelectedListBoxClick(1);
      return int{QDialog::Accepted};
    }
    if (auto* rectangle = dynamic_cast<schematic::TFrmRectangleDialog*>(&dialog)) {
      EXPECT_EQ(n.Frame().GetAutoPanActive(), 0);
      rectangle->LocationX2Edit->setText("400");
      rectangle->OKButtonClick();
      return int{QDialog::Accepted};
    }
    return int{QDialog::Rejected};
  });
  s.Library()->SetModified(0);
  const std::int32_t from = n.Logged();
  s.DoubleClick(kInBody);
  s.OnDialog(nullptr);
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(chooserRows, 4);  // two rectangles, All, Cancel
  EXPECT_EQ(n.Since(from), (std::vector<TRecord>{{25, 1}}));
  // the kept one changed, the other did not
  const std::int32_t first = part->GetRectangle(0)->GetCorner().X, second = part->GetRectangle(1)->GetCorner().X;
  EXPECT_TRUE((first == 400 * unit && second == 3000000) || (first == 3000000 && second == 400 * unit));
  EXPECT_EQ(s.Library()->GetModified(), 1);
  EXPECT_EQ(n.Frame().GetState(), 0);
  EXPECT_EQ(s.UnansweredDialogs(), 0);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(n.Now(), pasted);

  // the change tool: a press on the output pin opens the pin's dialog; cancelled, it
  // changes nothing, and the record written before it opened undoes to the same
  bool pinDialog = false;
  s.OnDialog([&](QDialog& dialog) {
    pinDialog = dynamic_cast<schematic::TFrmPinProertiesdialog*>(&dialog) != nullptr;
    return int{QDialog::Rejected};
  });
  ASSERT_TRUE(s.Trigger("Edit", "Change"));
  s.Library()->SetModified(0);
  const std::int32_t before = n.Logged();
  s.Click(kOnOutput);
  s.OnDialog(nullptr);
  EXPECT_TRUE(pinDialog);
  EXPECT_EQ(n.Since(before), (std::vector<TRecord>{{30, 1}}));
  EXPECT_EQ(s.Library()->GetModified(), 0);
  EXPECT_EQ(n.Frame().GetState(), 6);
  EXPECT_EQ(n.Now(), pasted);
  s.Click(kEmpty, Qt::RightButton);
  EXPECT_EQ(n.Frame().GetState(), 0);
  n.UndoAllAndCheck();
}

// The chooser waits for a press that picked overlapping objects: a rubber band that
// takes in two pins shows none, and a Move picked from the popup within the
// double-click interval of the last left press still carries when the interval
// has run out.
TEST(SymvarPopupScenario, TheDoubleClickWaitLeavesBandsAndPopupMovesAlone) {
  TOpened n;
  TSymvarScenario& s = n.S;
  int chooserShown = 0;
  s.Frame()->ChooseDialog = [&](schematic::TPart&) { ++chooserShown; };
  n.SelectInputs();
  QTest::qWait(2 * TImgSymvarFrame::kDoubleClickInterval);
  EXPECT_EQ(chooserShown, 0);
  EXPECT_EQ(n.Selected(), 2);
  n.SelectInputs();
  s.Click(kOnInput1, Qt::RightButton);
  ASSERT_TRUE(s.TriggerPopup("Move"));
  QTest::qWait(2 * TImgSymvarFrame::kDoubleClickInterval);
  EXPECT_EQ(chooserShown, 0);
  EXPECT_EQ(n.Frame().GetState(), 3);
  const std::int32_t from = n.Logged();
  s.MoveTo({-3000000, -2000000});
  s.Click({-3000000, -2000000});
  EXPECT_EQ(n.Frame().GetState(), 0);
  EXPECT_EQ(n.Since(from), (std::vector<TRecord>{{40, 2}, {40, 2}}));
  s.Frame()->ChooseDialog = nullptr;
  n.UndoAllAndCheck();
}

// The popup of a right click: its items follow the selection, Rotate and Align act
// with their records, Move carries the selection to the next press, and a right drag
// that pans shows no popup.
TEST(SymvarPopupScenario, ThePopupOfARightClick) {
  TOpened n;
  TSymvarScenario& s = n.S;
  s.Click(kEmpty, Qt::RightButton);
  EXPECT_FALSE(s.PopupShown());  // nothing selected
  s.Click(kOnOutput);
  s.Click(kOnOutput, Qt::RightButton);
  ASSERT_TRUE(s.PopupShown());
  EXPECT_TRUE(s.PopupEnabled("Properties"));
  EXPECT_FALSE(s.PopupEnabled("Align"));
  std::int32_t from = n.Logged();
  ASSERT_TRUE(s.TriggerPopup("Rotate (90°)"));
  EXPECT_FALSE(s.PopupShown());
  EXPECT_EQ(n.Since(from), (std::vector<TRecord>{{30, 1}}));

  n.SelectInputs();
  s.Click(kOnInput1, Qt::RightButton);
  ASSERT_TRUE(s.PopupShown());
  EXPECT_FALSE(s.PopupEnabled("Properties"));
  EXPECT_TRUE(s.PopupEnabled("Align"));
  from = n.Logged();
  ASSERT_TRUE(s.TriggerPopup("Align/Bottom"));
  EXPECT_EQ(n.Since(from).size(), 2u);
  const TRect input1 = BoxOf(*n.Frame().GetCurrentPart()->GetPin(0));
  const TRect input2 = BoxOf(*n.Frame().GetCurrentPart()->GetPin(1));
  EXPECT_EQ(input1.Bottom, input2.Bottom);

  // Move: the inputs hang on the cursor by their reference point until a press
  s.Click(kOnInput1, Qt::RightButton);
  ASSERT_TRUE(s.TriggerPopup("Move"));
  EXPECT_EQ(n.Frame().GetState(), 3);
  const TPoint pinBefore = n.Frame().GetCurrentPart()->GetPin(0)->GetLocation();
  from = n.Logged();
  s.MoveTo({-3000000, -1000000});
  s.MoveTo({-3000000, -2000000});
  s.Click({-3000000, -2000000});
  EXPECT_EQ(n.Frame().GetState(), 0);
  EXPECT_EQ(n.Since(from), (std::vector<TRecord>{{40, 2}, {40, 2}}));
  const TPoint pinAfter = n.Frame().GetCurrentPart()->GetPin(0)->GetLocation();
  EXPECT_NE(pinAfter, pinBefore);

  // with the language's table gone the popup still opens, names the table's path
  // and keeps its captions
  const std::string table = s.ProgramFolder() + "System/languages/Orvellianth_English.cap";
  ASSERT_TRUE(std::filesystem::remove(table));
  const std::size_t asked = s.Boxes().Asked().size();
  s.Click(kOnInput1, Qt::RightButton);
  ASSERT_TRUE(s.PopupShown());
  ASSERT_EQ(s.Boxes().Asked().size(), asked + 1);
  EXPECT_EQ(s.Boxes().Asked().back().Text, table + " Not Find");
  ASSERT_TRUE(s.TriggerPopup("Align/Top"));

  // a right drag that pans the view shows nothing
  ASSERT_TRUE(s.Trigger("View", "Zoom In"));
  s.Press(kOnInput1, Qt::RightButton);
  s.DragTo({kOnInput1.X + 2000000, kOnInput1.Y}, Qt::RightButton);
  s.Release({kOnInput1.X + 2000000, kOnInput1.Y}, Qt::RightButton);
  EXPECT_FALSE(s.PopupShown());
  // the pins' texts take their size at the scale drawn last
  ASSERT_TRUE(s.Trigger("View", "Zoom Out"));
  n.UndoAllAndCheck();
}

// Space during a paste turns the floating copy about the point that hangs on the
// cursor, so that the copy lands centred where it is dropped.
TEST(SymvarPopupScenario, SpaceDuringAPasteTurnsTheCopyUnderTheCursor) {
  TOpened n;
  TSymvarScenario& s = n.S;
  s.Click(kInBody);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(kInBody);  // the copy's reference point: the body's centre
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  constexpr TPoint kDrop{1500000, 5000000};
  s.MoveTo(kDrop);
  const std::int32_t from = n.Logged();
  s.Key(Qt::Key_Space);
  EXPECT_EQ(n.Logged(), from);
  s.Click(kDrop);
  s.Click(kEmpty, Qt::RightButton);
  const schematic::TPart* part = n.Frame().GetCurrentPart();
  ASSERT_EQ(part->GetRectangleCount(), 2);
  const TRect copy = BoxOf(*part->GetRectangle(1));
  EXPECT_EQ(copy.Right - copy.Left, 2000000);
  EXPECT_EQ(copy.Top - copy.Bottom, 3000000);
  EXPECT_EQ((copy.Left + copy.Right) / 2, kDrop.X);
  EXPECT_EQ((copy.Top + copy.Bottom) / 2, kDrop.Y);
  n.UndoAllAndCheck();
}

// A paste dropped far beyond the sheet, in the margin of a view zoomed far out,
// lands on the sheet as a move's drop does: no object lies beyond the sheet's edge.
TEST(SymvarPopupScenario, APasteDroppedBeyondTheSheetLandsOnIt) {
  TOpened n;
  TSymvarScenario& s = n.S;
  s.Click(kInBody);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  const TRect sheet = s.Library()->GetSheetRect();
  for (int i = 0; i < 40 && s.Frame()->GetViewWindow().Bottom > 4 * std::int64_t{sheet.Bottom}; ++i)
    ASSERT_TRUE(s.Trigger("View", "Zoom Out"));
  const TRect view = s.Frame()->GetViewWindow();
  ASSERT_LT(view.Bottom, 4 * std::int64_t{sheet.Bottom});
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  const TPoint far{0, static_cast<std::int32_t>(view.Bottom + (std::int64_t{view.Top} - view.Bottom) / 20)};
  ASSERT_LT(far.Y, sheet.Bottom);
  s.MoveTo(far);
  s.Click(far);
  s.Click(far, Qt::RightButton);
  const schematic::TPart& part = *n.Frame().GetCurrentPart();
  ASSERT_EQ(part.GetRectangleCount(), 2);
  const TRect copy = BoxOf(*part.GetRectangle(1));
  EXPECT_TRUE(copy.Left >= sheet.Left && copy.Right <= sheet.Right && copy.Bottom >= sheet.Bottom &&
              copy.Top <= sheet.Top)
      << copy.Left << "," << copy.Top << "," << copy.Right << "," << copy.Bottom << " beyond the sheet";
  n.UndoAllAndCheck();
}

// ---- the frame's property dialog routines ----

struct TPropertyDialogs : ::testing::Test {
  platform::ScriptedMessageBox Box;
  platform::ScopedMessageBoxHandler BoxScope{&Box};
  schematic::TSchiniData Settings;
  TImgSymvarFrame Frame;
  void SetUp() override {
    if (QApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "symvar_editor_tests";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
    Frame.NewDocument(nullptr, &Settings);
    Frame.panelSchPCBFrameResize(400, 300);
  }
};

// Each kind's routine opens its kind's dialog, with auto-pan off while it is open
// and back on afterwards while an area command has it armed; OK is reported.
TEST_F(TPropertyDialogs, EachKindOpensItsDialogAndAutoPanIsKept) {
  schematic::TText text;
  schematic::TPin pin;
  schematic::TArc arc;
  schematic::TEllipticalArc ellipticalArc;
  schematic::TElliptical ellipse;
  schematic::TPieChart pie;
  schematic::TRectangle rectangle;
  schematic::TRoundRectangle roundRectangle;
  schematic::TPolygon polygon;
  schematic::TLine line;
  struct TCase {
    const char* Kind;
    std::function<bool(QDialog&)> IsItsDialog;
    std::function<std::uint8_t()> Open;
  };
#define KIND_CASE(Name, Dialog, Call) \
  {Name, [](QDialog& d) { return dynamic_cast<schematic::Dialog*>(&d) != nullptr; }, [&] { return Frame.Call; }}
  const TCase cases[] = {
      KIND_CASE("text", TUnitTextStringDialog, EditTextProperties(text)),
      KIND_CASE("pin", TFrmPinProertiesdialog, EditPinProperties(pin)),
      KIND_CASE("arc", TFrmArcDialog, EditArcProperties(arc)),
      KIND_CASE("elliptical arc", TFrmEllipticalArcDialog, EditEllipticalArcProperties(ellipticalArc)),
      KIND_CASE("ellipse", TFrmEllipseDialog, EditEllipseProperties(ellipse)),
      KIND_CASE("pie", TFrmPieChartDialog, EditPieProperties(pie)),
      KIND_CASE("rectangle", TFrmRectangleDialog, EditRectangleProperties(rectangle)),
      KIND_CASE("round rectangle", TFrmRoundRectangleDialog, EditRoundRectangleProperties(roundRectangle)),
      KIND_CASE("polygon", TFrmPolygonDialog, EditPolygonProperties(polygon)),
      KIND_CASE("line", TFrmLinedialog, EditLineProperties(line)),
  };
#undef KIND_CASE
  for (bool ok : {true, false})
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Kind);
      Frame.SelectInsideCommand();
      ASSERT_EQ(Frame.GetAutoPanActive(), 1);
      bool itsDialog = false;
      int autoPanInside = -1;
      Frame.RunDialog = [&](QDialog& dialog) {
        itsDialog = c.IsItsDialog(dialog);
        autoPanInside = Frame.GetAutoPanActive();
        if (!ok) return int{QDialog::Rejected};
        dynamic_cast<schematic::TSchPropertyDialog&>(dialog).OKButtonClick();
        return int{QDialog::Accepted};
      };
      EXPECT_EQ(c.Open(), ok ? 1 : 0);
      EXPECT_TRUE(itsDialog);
      EXPECT_EQ(autoPanInside, 0);
      EXPECT_EQ(Frame.GetAutoPanActive(), 1);
      Frame.CancelCommand();
    }
}

}  // namespace popupscenario
}  // namespace symvar::testing
