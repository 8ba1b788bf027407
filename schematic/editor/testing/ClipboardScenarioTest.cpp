// Copy, paste with clicks, paste array and delete driven as a user drives them:
// clicks on the canvas, the Edit menu's items and the paste array dialog's
// fields; each action undone and redone through the menu, the sheet checked
// whole and undone back to the sheet as opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/EditDialogs.h"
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

// Every wire's points, written out by code of its own, in sorted order (an undone
// delete puts a wire back at the end of the list).
std::string Wires(const TToldanDataBase& sheet) {
  std::vector<std::string> lines;
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) {
    const TWire& wire = *sheet.GetWire(i);
    std::string out;
    for (std::int32_t k = 0; k < wire.GetSegmentCount(); ++k) {
      const TPoint a = wire.GetSegment(k)->GetStartPoint();
      const TPoint b = wire.GetSegment(k)->GetEndPoint();
      out += std::to_string(a.X) + "," + std::to_string(a.Y) + "-" + std::to_string(b.X) + "," + std::to_string(b.Y) + " ";
    }
    lines.push_back(out);
  }
  std::sort(lines.begin(), lines.end());
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

void ExpectClean(TScenario& s) {
  const TSheetReport report = CheckSheet(s.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

TEST(ClipboardScenario, CopyPasteArrayAndDeleteUndoneAndRedone) {
  TScenario s("");
  const std::string folder = s.ProgramFolder() + "sheets/";
  TBaseToldanDataBase sample;
  FillSampleSheet(sample);
  ASSERT_TRUE(SaveSheetFile(sample, folder, "Clip.Toldan"));
  s.Files().Push(folder + "Clip.Toldan");
  ASSERT_TRUE(s.Trigger("File", "Open"));
  const std::string asOpened = Wires(s.Sheet());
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
  ExpectClean(s);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.Sheet().GetWireCount(), wires + 1);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(s.Sheet().GetWireCount(), wires + 2);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Wires(s.Sheet()), asOpened);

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
  ExpectClean(s);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.Sheet().GetWireCount(), wires);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(s.Sheet().GetWireCount(), wires + 1);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));

  // Delete (Clear) the selected rail.
  s.Click({33 * M, 32 * M});
  ASSERT_TRUE(s.Trigger("Edit", "Clear"));
  EXPECT_EQ(s.Sheet().GetWireCount(), wires - 1);
  ExpectClean(s);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.Sheet().GetWireCount(), wires);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(s.Sheet().GetWireCount(), wires - 1);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));

  EXPECT_EQ(Wires(s.Sheet()), asOpened);
  ExpectClean(s);
}

}  // namespace clipboard_scenario
}  // namespace schematic::testing
