// Selection and editing through the user's path: clicks, drags, Shift+clicks and
// keys on the drawing surface, the Edit menu's commands and the surface's popup,
// each edit undone from the Edit menu back to the footprint as opened, and the
// whole library checked by its objects' getters.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "board/editor/dialogs/JumpPasteArrayDialogs.h"
#include "board/editor/dialogs/SmallDialogs.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/testing/FootprintState.h"
#include "libraries/footprint/editor/testing/FotrelScenario.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"

namespace fotrel::testing {
namespace edit_scenarios {

const std::string kEditSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

// Every footprint's objects by footprint identifier.
std::map<std::int32_t, std::vector<std::string>> WholeLibrary(const TFotrelDatabase& library) {
  std::map<std::int32_t, std::vector<std::string>> state;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i)
    state[library.GetFootprint(i)->GetId()] = FootprintState(*library.GetFootprint(i));
  return state;
}

// Undo from the Edit menu while it is enabled; the number of undos.
int UndoAll(TFotrelScenario& s) {
  int n = 0;
  while (n < 100 && s.Trigger("Edit", "Undo")) ++n;
  return n;
}

// The popup's item as the user picks it after a right click on the surface.
bool PopupPick(TFotrelScenario& s, TPoint at, const char* name) {
  s.Click(at, Qt::RightButton);
  QMenu& popup = s.Frame()->GetPopupMenu();
  QAction* item = popup.findChild<QAction*>(name);
  if (!popup.isVisible() || item == nullptr || !item->isEnabled()) return false;
  item->trigger();
  popup.hide();
  TFotrelScenario::ProcessEvents();
  return true;
}

constexpr std::int32_t kMil = 10000;

// Presses on a pad and drags it to `to`: the first move ends the handle edit of
// the single selection, the second takes the pad by its anchor, the third moves
// it. The button stays down.
void PressAndDragPad(TFotrelScenario& s, TPoint pad, TPoint to) {
  s.Press(pad);
  s.DragTo({pad.X + 10 * kMil, pad.Y});
  s.DragTo({pad.X + 20 * kMil, pad.Y});
  s.DragTo(to);
}

// The modal dialogs of type D are filled by `answer` (which clicks a button);
// any other is rejected.
template <class D, class Answer>
void AnswerDialogs(TFotrelScenario& s, Answer answer) {
  s.OnDialog([answer](QDialog& dialog) {
    auto* d = dynamic_cast<D*>(&dialog);
    if (d == nullptr) return static_cast<int>(QDialog::Rejected);
    answer(*d);
    return d->result();
  });
}

// The sample opened on its DIP footprint, fitted to the view, and the whole
// library as opened.
class FotrelEditScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.ClickFootprintRow("DIP"));
    ASSERT_TRUE(s.Trigger("View", "Fit All Objects"));
    opened = WholeLibrary(*s.Library());
  }
  TImgFotrelFrame& Frame() { return *s.Frame(); }
  board::TFootprint& Footprint() { return *s.Frame()->GetOperateFootPrint(); }

  TFotrelScenario s{kEditSample};
  std::map<std::int32_t, std::vector<std::string>> opened;
};

TEST_F(FotrelEditScenario, SelectMoveRotateClipboardAlignDeleteThenUndoneToTheStart) {
  TImgFotrelFrame& frame = Frame();
  board::TFootprint& footprint = Footprint();
  ASSERT_GE(footprint.GetPadCount(), 4);
  const std::vector<std::string> openedFootprint = FootprintState(footprint);
  const TPoint p0 = footprint.GetPad(0)->GetLocation();
  const TPoint p1 = footprint.GetPad(1)->GetLocation();
  const std::int32_t pads = footprint.GetPadCount();

  // Click and Shift+click: two pads; Shift+click again drops one.
  s.Click(p0);
  EXPECT_EQ(frame.GetSelection().GetPadCount(), 1);
  s.ClickWith(p1, Qt::ShiftModifier);
  EXPECT_EQ(frame.GetSelection().GetPadCount(), 2);
  s.ClickWith(p1, Qt::ShiftModifier);
  ASSERT_EQ(frame.GetSelectedCount(), 1);
  EXPECT_TRUE(s.Enabled("Edit", "Copy"));

  // A drag moves the pad with the mouse: one undo step.
  PressAndDragPad(s, p0, {p0.X + 20 * kMil, p0.Y - 100 * kMil});
  s.Release({p0.X + 20 * kMil, p0.Y - 100 * kMil});
  EXPECT_EQ(footprint.GetPad(0)->GetLocation(), (TPoint{p0.X + 20 * kMil, p0.Y - 100 * kMil}));
  EXPECT_TRUE(s.Enabled("Edit", "Undo"));
  const TPoint moved = footprint.GetPad(0)->GetLocation();

  // The popup's Move, Space twice, dropped elsewhere: the pad in its new place,
  // its stack half turned (the same stack), one undo step.
  ASSERT_TRUE(PopupPick(s, moved, "PopupMenuMove"));
  EXPECT_EQ(frame.GetEditState(), 4);
  s.MoveTo({moved.X + 10 * kMil, moved.Y});
  s.Key(Qt::Key_Space);
  s.Key(Qt::Key_Space);
  EXPECT_EQ(frame.GetRotateAngle(), 180.0);
  s.MoveTo({moved.X + 50 * kMil, moved.Y});
  s.Click({moved.X + 50 * kMil, moved.Y});
  EXPECT_EQ(frame.GetEditState(), 0);
  EXPECT_EQ(footprint.GetPad(0)->GetLocation(), (TPoint{moved.X + 40 * kMil, moved.Y}));

  // Copy, the reference click, Paste twice, Esc: two new pads with new ids.
  s.Click(p1);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(p1);
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  const std::int32_t lastId = footprint.GetPad(footprint.GetPadCount() - 1)->GetId();
  for (int k = 1; k <= 2; ++k) {
    const TPoint at{p1.X, p1.Y - 300 * kMil * k};
    s.MoveTo(at);
    s.Click(at);
  }
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(frame.GetEditState(), 0);
  ASSERT_EQ(footprint.GetPadCount(), pads + 2);
  EXPECT_GT(footprint.GetPad(pads)->GetId(), lastId);
  EXPECT_GT(footprint.GetPad(pads + 1)->GetId(), footprint.GetPad(pads)->GetId());
  EXPECT_EQ(footprint.GetPad(pads + 1)->GetLocation(), (TPoint{p1.X, p1.Y - 600 * kMil}));

  // Paste Array 3 by 2 of the selected pad: five more, one undo step.
  s.Click(p1);
  AnswerDialogs<board::TPasteArrayDialog>(s, [](board::TPasteArrayDialog& d) {
    d.HorizontalCountEdit->setText("3");
    d.HorizontalIncrementEdit->setText("100");
    d.VerticalCountEdit->setText("2");
    d.VerticalIncrementEdit->setText("-100");
    d.Okbtn->click();
  });
  ASSERT_TRUE(s.Trigger("Edit", "Paste Array"));
  s.OnDialog(nullptr);
  EXPECT_EQ(footprint.GetPadCount(), pads + 7);

  // Edit > Delete: each click deletes, the right button ends it.
  const TPoint last = footprint.GetPad(footprint.GetPadCount() - 1)->GetLocation();
  EXPECT_EQ(last, (TPoint{p1.X + 200 * kMil, p1.Y - 100 * kMil}));
  ASSERT_TRUE(s.Trigger("Edit", "Delete"));
  s.Click(last);
  EXPECT_EQ(footprint.GetPadCount(), pads + 6);
  EXPECT_EQ(frame.GetEditState(), 8);
  s.Click(last, Qt::RightButton);
  EXPECT_EQ(frame.GetEditState(), 0);

  // Select All, Align left; Select All again, Clear.
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  ASSERT_TRUE(s.Trigger("Edit/Align", "left"));
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  EXPECT_EQ(frame.GetSelectedCount(), footprint.GetObjectCount());
  ASSERT_TRUE(s.Trigger("Edit", "Clear"));
  EXPECT_EQ(footprint.GetObjectCount(), 0);

  // Undo back to the start: the footprint as opened, the other footprints untouched.
  const auto edited = FootprintState(footprint);
  const int undone = UndoAll(s);
  EXPECT_EQ(undone, 8);
  EXPECT_EQ(FootprintState(footprint), openedFootprint);
  EXPECT_EQ(WholeLibrary(*s.Library()), opened);
  // Redo it all again.
  while (s.Trigger("Edit", "Redo")) {
  }
  EXPECT_EQ(FootprintState(footprint), edited);
  UndoAll(s);
  EXPECT_EQ(WholeLibrary(*s.Library()), opened);
}

// A drag from empty ground draws a band and selects what lies wholly inside;
// Select > Inside Area takes two clicks; Esc during a one-pad drag puts it back.
TEST_F(FotrelEditScenario, BandAreaAndCancelledDrag) {
  TImgFotrelFrame& frame = Frame();
  board::TFootprint& footprint = Footprint();
  TRect box{};
  ASSERT_TRUE(footprint.GetPadsBox(box));
  const std::int32_t left = std::min(box.Left, box.Right), right = std::max(box.Left, box.Right);
  const std::int32_t top = std::max(box.Top, box.Bottom), bottom = std::min(box.Top, box.Bottom);
  const TPoint outside{left - 200 * kMil, top + 200 * kMil};

  // Band round every pad: all pads, whatever else lies wholly inside.
  s.Press(outside);
  s.DragTo({left - 100 * kMil, top + 100 * kMil});
  s.DragTo({right + 100 * kMil, bottom - 100 * kMil});
  s.Release({right + 100 * kMil, bottom - 100 * kMil});
  EXPECT_EQ(frame.GetSelection().GetPadCount(), footprint.GetPadCount());
  s.Click(outside);
  EXPECT_EQ(frame.GetSelectedCount(), 0);

  // Select > Inside Area round the first pad only.
  const TPoint p0 = footprint.GetPad(0)->GetLocation();
  TRect padBox{};
  ASSERT_TRUE(footprint.GetPad(0)->GetBox(0, 0, 0, 0, padBox));
  const std::int32_t reach = std::max(std::abs(padBox.Right - padBox.Left), std::abs(padBox.Top - padBox.Bottom)) / 2 + 5 * kMil;
  ASSERT_TRUE(s.Trigger("Edit/Select", "Inside Area"));
  EXPECT_EQ(frame.GetEditState(), 16);
  s.Click({p0.X - reach, p0.Y + reach});
  s.Click({p0.X + reach, p0.Y - reach});
  EXPECT_EQ(frame.GetEditState(), 0);
  EXPECT_EQ(frame.GetSelection().GetPadCount(), 1);

  // View > Area stays until Esc twice.
  ASSERT_TRUE(s.Trigger("View", "Area"));
  s.Click({left, top});
  s.Click({right, bottom});
  EXPECT_EQ(frame.GetEditState(), 12);
  s.Click({left, top});
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(frame.GetEditState(), 12);
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(frame.GetEditState(), 0);
  ASSERT_TRUE(s.Trigger("View", "Fit All Objects"));

  // Esc during a drag: the pad where it was, nothing to undo.
  s.Click(p0);
  PressAndDragPad(s, p0, {p0.X + 20 * kMil, p0.Y - 100 * kMil});
  EXPECT_NE(footprint.GetPad(0)->GetLocation(), p0);
  s.Key(Qt::Key_Escape);
  s.Release({p0.X + 20 * kMil, p0.Y - 100 * kMil});
  EXPECT_EQ(footprint.GetPad(0)->GetLocation(), p0);
  EXPECT_FALSE(s.Enabled("Edit", "Undo"));
  EXPECT_EQ(WholeLibrary(*s.Library()), opened);
}

// Set Reference: Pin 1 moves the footprint so that pad 1 lies on the origin and
// clears the undo log; Location by a click on a pad does the same with that pad.
TEST_F(FotrelEditScenario, SetReferenceByPin1AndByLocation) {
  TImgFotrelFrame& frame = Frame();
  board::TFootprint& footprint = Footprint();
  const board::TPad* pin1 = footprint.FindPadByNumber(1);
  ASSERT_NE(pin1, nullptr);
  std::vector<TPoint> before;
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) before.push_back(footprint.GetPad(i)->GetLocation());
  // An edit first: its record goes with the change of reference.
  s.Click(before[1]);
  EXPECT_FALSE(s.Enabled("Edit/Align", "left"));
  s.ClickWith(before[2], Qt::ShiftModifier);
  ASSERT_TRUE(s.Trigger("Edit/Align", "left"));
  ASSERT_TRUE(s.Enabled("Edit", "Undo"));
  // Center: the mean of the pads goes to the origin.
  std::int64_t sx = 0, sy = 0;
  for (const TPoint& p : before) {
    sx += p.X;
    sy += p.Y;
  }
  const TPoint c{static_cast<std::int32_t>(sx / std::int64_t(before.size())),
                 static_cast<std::int32_t>(sy / std::int64_t(before.size()))};
  ASSERT_NE(c, (TPoint{0, 0}));
  ASSERT_TRUE(s.Trigger("Edit/Set Reference", "Center"));
  EXPECT_EQ(s.Library()->GetOrigin(), c);
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i)
    EXPECT_EQ(footprint.GetPad(i)->GetLocation(), (TPoint{before[i].X - c.X, before[i].Y - c.Y}));
  EXPECT_FALSE(s.Enabled("Edit", "Undo"));
  EXPECT_EQ(s.Library()->GetModified(), 1);
  // Pin 1: pad 1 goes to the origin.
  const TPoint r = pin1->GetLocation();
  ASSERT_TRUE(s.Trigger("Edit/Set Reference", "Pin 1"));
  EXPECT_EQ(s.Library()->GetOrigin(), r);
  EXPECT_EQ(pin1->GetLocation(), (TPoint{0, 0}));
  before.clear();
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) before.push_back(footprint.GetPad(i)->GetLocation());

  // Location: nothing selected, so the next click picks; on pad 2 it becomes the origin.
  s.Click({before[0].X - 500 * kMil, before[0].Y - 500 * kMil});
  const TPoint second = footprint.GetPad(1)->GetLocation();
  ASSERT_TRUE(s.Trigger("Edit/Set Reference", "Location"));
  EXPECT_EQ(frame.GetEditState(), 10);
  s.Click(second);
  EXPECT_EQ(frame.GetEditState(), 0);
  EXPECT_EQ(footprint.GetPad(1)->GetLocation(), (TPoint{0, 0}));
  EXPECT_EQ(s.Library()->GetOrigin(), second);
}

// Two clicks on a text open the in-place editor; typing and Enter change the
// text as one undo step, which gives it back.
TEST_F(FotrelEditScenario, InPlaceTextEditThenUndone) {
  TImgFotrelFrame& frame = Frame();
  board::TFootprint& footprint = Footprint();
  // A text placed with the text tool away from the pads, its undo step kept.
  TRect box{};
  ASSERT_TRUE(footprint.GetPadsBox(box));
  const TPoint at{std::min(box.Left, box.Right), std::max(box.Top, box.Bottom) + 300 * kMil};
  ASSERT_TRUE(s.Trigger("Place", "Text"));
  s.MoveTo(at);
  s.Click(at);
  s.Key(Qt::Key_Escape);
  ASSERT_EQ(frame.GetTool(), 0);
  ASSERT_GE(footprint.GetTextCount(), 1);
  const board::TPCBText& text = *footprint.GetText(footprint.GetTextCount() - 1);
  const std::string was = text.GetText();
  const auto corners = text.GetCorners();
  const TPoint inside{(corners[0].X + corners[2].X) / 2, (corners[0].Y + corners[2].Y) / 2};

  s.Click(inside);
  QLineEdit& memo = frame.GetTextMemo();
  EXPECT_TRUE(memo.isHidden());
  s.Click(inside);
  ASSERT_FALSE(memo.isHidden());
  memo.selectAll();
  QTest::keyClicks(&memo, "Q7");
  QTest::keyClick(&memo, Qt::Key_Return);
  TFotrelScenario::ProcessEvents();
  EXPECT_TRUE(memo.isHidden());
  EXPECT_EQ(text.GetText(), "Q7");
  EXPECT_EQ(s.Library()->GetModified(), 1);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(footprint.GetText(footprint.GetTextCount() - 1)->GetText(), was);
  // The placement too: the library as opened.
  UndoAll(s);
  EXPECT_EQ(WholeLibrary(*s.Library()), opened);
}

// Cut and Paste, Move Selected, Rotate Selected, Align... and the deselect
// commands from the Edit menu; undone back to the library as opened.
TEST_F(FotrelEditScenario, CutMoveSelectedRotateAlignDialogThenUndone) {
  TImgFotrelFrame& frame = Frame();
  board::TFootprint& footprint = Footprint();
  const std::int32_t pads = footprint.GetPadCount();
  const TPoint p0 = footprint.GetPad(0)->GetLocation();
  const TPoint p1 = footprint.GetPad(1)->GetLocation();
  const TPoint p2 = footprint.GetPad(2)->GetLocation();
  // The first and third pads stay while the second is cut.
  const board::TPad* first = footprint.GetPad(0);
  const board::TPad* third = footprint.GetPad(2);

  // Cut pad 2 and paste it back elsewhere: a new identifier.
  const std::int32_t cutId = footprint.GetPad(1)->GetId();
  s.Click(p1);
  ASSERT_TRUE(s.Trigger("Edit", "Cut"));
  EXPECT_EQ(footprint.GetPadCount(), pads - 1);
  s.Click(p1);
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  const TPoint to{p1.X - 200 * kMil, p1.Y};
  s.MoveTo(to);
  s.Click(to);
  s.Click(to, Qt::RightButton);
  EXPECT_EQ(frame.GetEditState(), 0);
  ASSERT_EQ(footprint.GetPadCount(), pads);
  EXPECT_EQ(footprint.GetPad(pads - 1)->GetLocation(), to);
  EXPECT_NE(footprint.GetPad(pads - 1)->GetId(), cutId);

  // Move Selected: the pad follows the mouse until the click; one undo step.
  s.Click(p0);
  ASSERT_TRUE(s.Trigger("Edit/Move", "Move Selected"));
  EXPECT_EQ(frame.GetEditState(), 4);
  s.MoveTo({p0.X, p0.Y + 50 * kMil});
  s.MoveTo({p0.X, p0.Y + 150 * kMil});
  s.Click({p0.X, p0.Y + 150 * kMil});
  EXPECT_EQ(first->GetLocation(), (TPoint{p0.X, p0.Y + 100 * kMil}));

  // Rotate Selected: the pad stays, its stack turns a quarter.
  const std::int32_t rotation = first->GetRotation();
  ASSERT_TRUE(s.Trigger("Edit/Move", "Rotate Selected"));
  EXPECT_EQ(first->GetLocation(), (TPoint{p0.X, p0.Y + 100 * kMil}));
  EXPECT_EQ(first->GetRotation(), (rotation + 900000) % 3600000);

  // Align... with Right answered: both pads on the right edge of the two.
  s.ClickWith(p2, Qt::ShiftModifier);
  ASSERT_EQ(frame.GetSelection().GetPadCount(), 2);
  AnswerDialogs<board::TFrmAlign>(s, [](board::TFrmAlign& d) {
    d.Horizontal->button(3)->setChecked(true);
    d.OKButton->click();
  });
  ASSERT_TRUE(s.Trigger("Edit/Align", "Align"));
  s.OnDialog(nullptr);
  TRect a{}, b{};
  ASSERT_TRUE(first->GetBox(0, 0, 0, 0, a));
  ASSERT_TRUE(third->GetBox(0, 0, 0, 0, b));
  EXPECT_EQ(std::max(a.Left, a.Right), std::max(b.Left, b.Right));

  // Deselect > Outside Area round pad 3 keeps it alone; Deselect > All empties.
  TRect box{};
  ASSERT_TRUE(third->GetBox(0, 0, 0, 0, box));
  ASSERT_TRUE(s.Trigger("Edit/Deselect", "Outside Area"));
  // The corners are snapped: a margin of 30 mil keeps the pad wholly inside.
  s.Click({std::min(box.Left, box.Right) - 30 * kMil, std::max(box.Top, box.Bottom) + 30 * kMil});
  s.Click({std::max(box.Left, box.Right) + 30 * kMil, std::min(box.Top, box.Bottom) - 30 * kMil});
  ASSERT_EQ(frame.GetSelectedCount(), 1);
  EXPECT_EQ(frame.GetSelection().GetPad(0), third);
  ASSERT_TRUE(s.Trigger("Edit/Deselect", "All"));
  EXPECT_EQ(frame.GetSelectedCount(), 0);

  // Cut, paste, move, rotate, align.
  EXPECT_EQ(UndoAll(s), 5);
  EXPECT_EQ(WholeLibrary(*s.Library()), opened);
}

// A command taken from the menu right after the clicks that made a selection of
// two is not ended when the clicks' double-click wait runs out.
TEST_F(FotrelEditScenario, AreaDeselectBegunWithinTheDoubleClickWaitStaysArmed) {
  TImgFotrelFrame& frame = Frame();
  board::TFootprint& footprint = Footprint();
  const board::TPad* first = footprint.GetPad(0);
  const board::TPad* third = footprint.GetPad(2);
  s.Click(first->GetLocation());
  s.ClickWith(third->GetLocation(), Qt::ShiftModifier);
  ASSERT_EQ(frame.GetSelection().GetPadCount(), 2);
  ASSERT_TRUE(s.Trigger("Edit/Deselect", "Outside Area"));
  // The wait is over while the command waits for its first corner.
  QTest::qWait(TImgFotrelFrame::kDoubleClickInterval + 200);
  TRect box{};
  ASSERT_TRUE(third->GetBox(0, 0, 0, 0, box));
  s.Click({std::min(box.Left, box.Right) - 30 * kMil, std::max(box.Top, box.Bottom) + 30 * kMil});
  s.Click({std::max(box.Left, box.Right) + 30 * kMil, std::min(box.Top, box.Bottom) - 30 * kMil});
  ASSERT_EQ(frame.GetSelectedCount(), 1);
  EXPECT_EQ(frame.GetSelection().GetPad(0), third);
  EXPECT_EQ(frame.GetEditState(), 0);
}

}  // namespace edit_scenarios
}  // namespace fotrel::testing
