// Break Wire/Bus and Align driven as a user drives them: the Edit menu's items
// and clicks on the canvas; each action undone and redone through the menu, the
// sheet checked whole and undone back to the sheet as opened.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/editor/testing/SheetExpect.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/Line.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {
namespace break_align_scenario {

constexpr std::int32_t M = 1000000;
constexpr std::uint8_t kSheet = TBaseToldanDataBase::kSheetGraphics;

TEST(BreakAlignScenario, BreakWithClicksAndAlignFromTheMenuUndoneAndRedone) {
  TScenario s("");
  TBaseToldanDataBase sample;
  FillSampleSheet(sample);
  ASSERT_TRUE(OpenThroughFileMenu(s, sample, "Break.Toldan"));
  const std::string asOpened = SortedWires(s.Sheet());
  const std::int32_t wires = s.Sheet().GetWireCount();

  // Break the second rail between two rungs: a click, the mark drawn along it, a click.
  ASSERT_TRUE(s.Trigger("Edit", "Break Wire/Bus"));
  EXPECT_EQ(s.Frame().EditState, 8);
  s.MoveTo({30 * M, 32 * M});
  s.Click({30 * M, 32 * M});
  s.MoveTo({33 * M, 32 * M});
  s.MoveTo({36 * M, 32 * M});
  s.Click({36 * M, 32 * M});
  s.RightClick({10 * M, 10 * M});
  EXPECT_EQ(s.Frame().EditState, 0);
  ASSERT_EQ(s.Sheet().GetWireCount(), wires + 1);
  const std::string broken = SortedWires(s.Sheet());
  const std::int32_t pixel = s.ToSheet({1, 0}).X - s.ToSheet({0, 0}).X;
  // The gap runs from the first click to the second (within a pixel when no grid holds them).
  const TWire& before = *s.Sheet().GetWire(wires - 1);
  const TWire& after = *s.Sheet().GetWire(wires);
  EXPECT_EQ(before.GetSegment(0)->GetStartPoint(), (TPoint{20 * M, 32 * M}));
  EXPECT_NEAR(before.GetSegment(0)->GetEndPoint().X, 30 * M, pixel);
  EXPECT_NEAR(after.GetSegment(0)->GetStartPoint().X, 36 * M, pixel);
  EXPECT_EQ(after.GetSegment(0)->GetEndPoint(), (TPoint{95 * M, 32 * M}));
  ExpectCleanSheet(s);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(SortedWires(s.Sheet()), asOpened);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(SortedWires(s.Sheet()), broken);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(SortedWires(s.Sheet()), asOpened);

  // Align Left: the middle rung and the frame rectangle; the rung goes to the
  // rectangle's left edge, the rails it met are not stretched.
  const TRect frame = s.Sheet().GetGraphicRectangle(kSheet, 0)->GetBoundRect();
  s.Click({41 * M, 38 * M});
  s.Click({15 * M, 67 * M}, Qt::ShiftModifier);
  ASSERT_EQ(s.Frame().GetSelectionSet().GetWireCount(), 1);
  ASSERT_EQ(s.Frame().GetSelectionSet().GetSheetRectangleCount(), 1);
  ASSERT_TRUE(s.Trigger("Edit/Align", "Align Left"));
  const TWire& rung = *s.Frame().GetSelectionSet().GetWire(0);
  EXPECT_EQ(std::min(rung.GetBoundRect().Left, rung.GetBoundRect().Right), frame.Left);
  EXPECT_EQ(s.Sheet().GetGraphicRectangle(kSheet, 0)->GetBoundRect(), frame);
  EXPECT_EQ(s.Sheet().GetWire(0)->GetSegment(0)->GetStartPoint(), (TPoint{20 * M, 20 * M}));
  const std::string aligned = SortedWires(s.Sheet());
  EXPECT_NE(aligned, asOpened);
  ExpectCleanSheet(s);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(SortedWires(s.Sheet()), asOpened);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(SortedWires(s.Sheet()), aligned);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));

  EXPECT_EQ(SortedWires(s.Sheet()), asOpened);
  ExpectCleanSheet(s);
}


// The dialog's radio button of the caption inside the group of the title.
void ClickAlignChoice(QDialog& dialog, const QString& group, const QString& caption) {
  for (QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
    if (box->title() != group) continue;
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
      if (button->text() == caption) {
        // On its round mark: the button is wider than its caption.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
        EXPECT_TRUE(button->isChecked()) << caption.toStdString();
        return;
      }
  }
  ADD_FAILURE() << "no choice " << caption.toStdString() << " under " << group.toStdString();
}

void ClickAlignButton(QDialog& dialog, const QString& caption) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text().remove('&') == caption) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  ADD_FAILURE() << "no button " << caption.toStdString();
  dialog.reject();
}

// A short line below the sample's frame, both lined up right and bottom by the
// "Align Objects" dialog: the line goes right to the frame's right edge, the frame
// down to the line's bottom, nothing else moves; one Undo brings back the sheet
// as opened. Cancel changes nothing.
void FillAlignSheet(TBaseToldanDataBase& sheet) {
  FillSampleSheet(sheet);
  TLine line;
  line.SetStartPoint({28 * M, 58 * M});
  line.SetEndPoint({38 * M, 60 * M});
  sheet.GetSheetGraphics()->AddLine(&line);
}

TEST(BreakAlignScenario, TheAlignDialogLinesUpTheSelectionAndIsUndoneWhole) {
  TScenario s("");
  TBaseToldanDataBase sample;
  FillAlignSheet(sample);
  ASSERT_TRUE(OpenThroughFileMenu(s, sample, "Align.Toldan"));
  const std::string asOpened = WholeSheet(s.Sheet());
  EXPECT_FALSE(s.Enabled("Edit/Align", "Align")) << "offered with nothing selected";

  s.Click({33 * M, 59 * M});
  s.Click({15 * M, 67 * M}, Qt::ShiftModifier);
  ASSERT_EQ(s.Frame().GetSelectionSet().GetSheetLineCount(), 1);
  ASSERT_EQ(s.Frame().GetSelectionSet().GetSheetRectangleCount(), 1);
  {
    TModalAnswer cancel([](QDialog& dialog) {
      ClickAlignChoice(dialog, "Horizontal Alignment", "Right");
      ClickAlignButton(dialog, "Cancel");
    });
    ASSERT_TRUE(s.Trigger("Edit/Align", "Align"));
    EXPECT_EQ(cancel.Titles, QStringList{"Align Objects"});
  }
  EXPECT_TRUE(WholeSheet(s.Sheet()) == asOpened) << "Cancel changed the sheet";
  {
    TModalAnswer answer([](QDialog& dialog) {
      ClickAlignChoice(dialog, "Horizontal Alignment", "Right");
      ClickAlignChoice(dialog, "Vertical Alignment", "Bottom");
      ClickAlignButton(dialog, "OK");
    });
    ASSERT_TRUE(s.Trigger("Edit/Align", "Align"));
    EXPECT_EQ(answer.Titles, QStringList{"Align Objects"});
  }
  // The sheet expected, made apart: the line 22 to the right, the frame 6 down.
  TBaseToldanDataBase expected;
  FillAlignSheet(expected);
  TLine& line = *expected.GetGraphicLine(kSheet, 0);
  line.SetStartPoint({50 * M, 58 * M});
  line.SetEndPoint({60 * M, 60 * M});
  TRectangle& frame = *expected.GetGraphicRectangle(kSheet, 0);
  frame.SetLocation({15 * M, 58 * M});
  frame.SetCorner({60 * M, 64 * M});
  const std::string aligned = WholeSheet(s.Sheet());
  const std::string wanted = WholeSheet(expected);
  EXPECT_TRUE(aligned.substr(0, aligned.rfind("\ndots:")) == wanted.substr(0, wanted.rfind("\ndots:")))
      << "the sheet differs from the one made apart";
  ExpectCleanSheet(s);

  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_TRUE(WholeSheet(s.Sheet()) == asOpened) << "Undo left the sheet other than as opened";
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_TRUE(WholeSheet(s.Sheet()) == aligned) << "Redo left the sheet other than aligned";
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_TRUE(WholeSheet(s.Sheet()) == asOpened) << "Undo left the sheet other than as opened";
  ExpectCleanSheet(s);
}

}  // namespace break_align_scenario
}  // namespace schematic::testing
