#pragma once
// Checks the sheet scenarios end their steps in: the sheet and the frame sound,
// the whole sheet against what it should be, and the paste array dialog answered
// as a user fills it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "schematic/editor/dialogs/EditDialogs.h"
#include "schematic/editor/testing/FrameChecker.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {

// The sheet written to the scenario's sheets folder under `name`, then opened
// through File > Open as a user opens it; false when the file was not written
// or the menu item could not be picked.
inline bool OpenThroughFileMenu(TScenario& s, TBaseToldanDataBase& sheet, const std::string& name) {
  const std::string folder = s.ProgramFolder() + "sheets/";
  if (!SaveSheetFile(sheet, folder, name)) return false;
  s.Files().Push(folder + name);
  return s.Trigger("File", "Open");
}

// The sheet's records sound.
inline void ExpectCleanSheet(const TScenario& s) {
  const TSheetReport report = CheckSheet(s.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// Every wire's points, written out by code of its own, one wire a line in sorted
// order (an undo puts a wire back at the end of the list).
inline std::string SortedWires(const TToldanDataBase& sheet) {
  std::vector<std::string> lines;
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) {
    const TWire& wire = *sheet.GetWire(i);
    std::string line;
    for (std::int32_t k = 0; k < wire.GetSegmentCount(); ++k) {
      const TPoint a = wire.GetSegment(k)->GetStartPoint();
      const TPoint b = wire.GetSegment(k)->GetEndPoint();
      line += std::to_string(a.X) + "," + std::to_string(a.Y) + "-" + std::to_string(b.X) + "," + std::to_string(b.Y) + " ";
    }
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// The sheet and the frame as a user relies on them after any command: the sheet's
// records, its dots, and nothing the frame refers to gone.
inline void ExpectSound(TScenario& s, const char* when) {
  SCOPED_TRACE(when);
  const TSheetReport sheet = CheckSheet(s.Sheet());
  EXPECT_TRUE(sheet.Clean()) << sheet.Text();
  const TSheetReport dots = CheckDots(s.Sheet());
  EXPECT_TRUE(dots.Clean()) << dots.Text();
  const TSheetReport references = CheckFrameReferences(s.Frame());
  EXPECT_TRUE(references.Clean()) << references.Text();
}

// The whole sheet against what it should be; a difference is named by its place
// (the dots come last) rather than printed whole.
inline void ExpectWhole(TScenario& s, const std::string& expected, const char* when) {
  const std::string now = WholeSheet(s.Sheet());
  if (now == expected) return;
  std::size_t at = 0;
  while (at < now.size() && at < expected.size() && now[at] == expected[at]) ++at;
  const std::size_t dots = expected.rfind("\ndots:");
  ADD_FAILURE() << when << ": the sheet differs from what it should be at byte " << at << " of " << expected.size()
                << (dots != std::string::npos && at >= dots ? " (the dots: " + now.substr(dots) + " against " +
                                                                  expected.substr(dots) + ")"
                                                            : std::string(" (the sheet file)"));
}

// Edit > Undo gives the sheet as it was before the command, whole and sound, and
// Edit > Redo the sheet the command left.
inline void ExpectUndoneAndRedone(TScenario& s, const std::string& before, const std::string& after) {
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  ExpectWhole(s, before, "undone");
  ExpectSound(s, "undone");
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  ExpectWhole(s, after, "done again");
  ExpectSound(s, "done again");
}

// Fills the paste array dialog once it is up: one column, `rows` rows
// `increment` mil apart, then OK.
inline void AnswerPasteArrayRows(const QString& rows, const QString& increment) {
  QTimer::singleShot(0, [=] {
    auto* dialog = dynamic_cast<TPasteArrayDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return AnswerPasteArrayRows(rows, increment);
    dialog->HorizontalCountEdit->setText("1");
    dialog->VerticalCountEdit->setText(rows);
    dialog->VerticalIncEdit->setText(increment);
    dialog->Okbtn->click();
  });
}

}  // namespace schematic::testing
