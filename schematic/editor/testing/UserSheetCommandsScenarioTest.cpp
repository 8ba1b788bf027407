// The editing commands a user reaches from the menus and the mouse, each on the
// sheet a user draws (parts with pins, wires with corners and T-joints, a label,
// ports, a power port, a placed junction, a no-ERC mark, a sheet symbol, a bus):
// copy and paste, cut and paste, paste array, break, align, and each placement
// tool. After each command the sheet is sound, its dots stand where three ends
// meet, nothing the frame refers to is gone, every connection is kept but those
// the command was meant to cut; Undo gives back the sheet before it whole, Redo
// the sheet after it whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/editor/testing/SheetExpect.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic::testing {
namespace user_sheet_commands {

constexpr std::int32_t g = 1000000;

TPoint At(std::int32_t x, std::int32_t y) { return {x * g, y * g}; }

// Right clicks until no tool or edit state is left (a placement tool takes two:
// one ends the object, one the tool).
void LeaveTools(TScenario& s, TPoint at) {
  for (int i = 0; i < 3 && (s.Frame().ToolMode != 0 || s.Frame().EditState != 0); ++i) s.RightClick(at);
}

// Chooses the line of the net label once the chooser of the objects under the
// pointer is up.
// Gives up after a few seconds without a chooser.
void ChooseTheNetLabel(int tries = 300) {
  QTimer::singleShot(tries == 300 ? 0 : 10, [tries] {
    auto* chooser = dynamic_cast<TFormChooseDialog*>(QApplication::activeModalWidget());
    if (chooser == nullptr) {
      if (tries > 0) return ChooseTheNetLabel(tries - 1);
      ADD_FAILURE() << "no chooser of the objects under the pointer came up";
      return;
    }
    const std::vector<std::string> lines = chooser->Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find("Label") != std::string::npos || lines[i].find("CLK") != std::string::npos)
        return chooser->SelectedListBox->setCurrentRow(static_cast<int>(i));
    ADD_FAILURE() << "no net label among the objects under the pointer";
    chooser->reject();
  });
}

struct TCommand {
  const char* Name;
  // Drives the command through the window's events.
  std::function<void(TScenario&)> Run;
  // The command may cut the connections of U1's first pin (and no other).
  bool CutsU1FirstPin = false;
  // The undo steps it writes.
  int Steps = 1;
};

std::vector<TCommand> Commands() {
  return {
      {"copy W4 and paste it in free space",
       [](TScenario& s) {
         s.Click(At(47, 40));
         ASSERT_EQ(s.Frame().GetSelectionSet().GetWireCount(), 1);
         ASSERT_TRUE(s.Trigger("Edit", "Copy"));
         s.Click(At(40, 40));
         ASSERT_TRUE(s.Trigger("Edit", "Paste"));
         s.MoveTo(At(20, 70));
         s.Click(At(20, 70));
         LeaveTools(s, At(10, 10));
       }},
      {"cut W7 and paste it in free space",
       [](TScenario& s) {
         s.Click(At(65, 50));
         ASSERT_EQ(s.Frame().GetSelectionSet().GetWireCount(), 1);
         ASSERT_TRUE(s.Trigger("Edit", "Cut"));
         s.Click(At(60, 50));
         ASSERT_TRUE(s.Trigger("Edit", "Paste"));
         s.MoveTo(At(60, 75));
         s.Click(At(60, 75));
         LeaveTools(s, At(10, 10));
       },
       false, 2},
      {"paste array of W4, two rows 3000 mil apart",
       [](TScenario& s) {
         s.Click(At(47, 40));
         ASSERT_TRUE(s.Trigger("Edit", "Copy"));
         s.Click(At(40, 40));
         s.Click(At(47, 40));
         AnswerPasteArrayRows("2", "3000");
         ASSERT_TRUE(s.Trigger("Edit", "Paste Array"));
       }},
      {"break W1 between U1's pin and the placed junction",
       [](TScenario& s) {
         ASSERT_TRUE(s.Trigger("Edit", "Break Wire/Bus"));
         s.MoveTo(At(34, 50));
         s.Click(At(34, 50));
         s.MoveTo(At(38, 50));
         s.Click(At(38, 50));
         LeaveTools(s, At(10, 10));
       },
       true},
      {"align the no-ERC mark and the sheet symbol left",
       [](TScenario& s) {
         s.Click(At(80, 36));
         s.Click(At(90, 56), Qt::ShiftModifier);
         ASSERT_EQ(s.Frame().GetSelectionSet().GetSheetSymbolCount(), 1);
         ASSERT_TRUE(s.Trigger("Edit/Align", "Align Left"));
       }},
      {"a wire from W7's free end to a free spot with a corner",
       [](TScenario& s) {
         ASSERT_TRUE(s.Trigger("Place", "Wire"));
         s.Click(At(70, 50));
         s.MoveTo(At(75, 55));
         s.Click(At(75, 60));
         LeaveTools(s, At(75, 60));
       }},
      {"a net label on W4",
       [](TScenario& s) {
         ASSERT_TRUE(s.Trigger("Place", "Net Label"));
         s.MoveTo(At(48, 40));
         s.Click(At(48, 40));
         LeaveTools(s, At(48, 40));
       }},
      {"a power port on W7's free end",
       [](TScenario& s) {
         ASSERT_TRUE(s.Trigger("Place", "Power Port"));
         s.MoveTo(At(70, 50));
         s.Click(At(70, 50));
         LeaveTools(s, At(70, 50));
       }},
      {"the net label dragged along its wire",
       [](TScenario& s) {
         std::vector<TRect> wires;
         for (std::int32_t i = 0; i < s.Sheet().GetWireCount(); ++i) wires.push_back(s.Sheet().GetWire(i)->GetBoundRect());
         // Pressed on the text of "CLK", above W1 (the label chosen from the objects
         // there), and dragged three grid steps right.
         ChooseTheNetLabel();
         s.Drag({50 * g + g / 2, 50 * g + 4 * g / 5}, {53 * g + g / 2, 50 * g + 4 * g / 5});
         // The chosen label follows the pointer until a click puts it down.
         if (s.Frame().EditState == 3) s.Click({53 * g + g / 2, 50 * g + 4 * g / 5});
         LeaveTools(s, At(10, 10));
         ASSERT_EQ(s.Sheet().GetNetLabelCount(), 1);
         EXPECT_GT(s.Sheet().GetNetLabel(0)->GetLocation().X, 50 * g);
         EXPECT_EQ(s.Sheet().GetNetLabel(0)->GetLocation().Y, 50 * g);
         std::vector<TRect> after;
         for (std::int32_t i = 0; i < s.Sheet().GetWireCount(); ++i) after.push_back(s.Sheet().GetWire(i)->GetBoundRect());
         EXPECT_EQ(after, wires) << "a wire moved";
       }},
      {"a junction on W8",
       [](TScenario& s) {
         ASSERT_TRUE(s.Trigger("Place", "Mannual Junction"));
         s.MoveTo(At(40, 33));
         s.Click(At(40, 33));
         LeaveTools(s, At(40, 33));
       }},
  };
}

TEST(UserSheetCommandsScenario, EachCommandKeepsTheSheetSoundAndIsUndoneAndRedoneWhole) {
  TScenario s("");
  const std::string folder = s.ProgramFolder() + "sheets/";
  ASSERT_TRUE(SaveUserSheet(folder, "User.Toldan"));
  s.Files().Push(folder + "User.Toldan");
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ExpectSound(s, "opened");
  const std::string opened = WholeSheet(s.Sheet());
  const std::set<std::string> connections = SheetConnections(s.Sheet());
  const std::string u1FirstPin = "pin " + std::to_string(s.Sheet().GetComponent(0)->GetId()) + ".0";

  for (const TCommand& command : Commands()) {
    SCOPED_TRACE(command.Name);
    command.Run(s);
    if (HasFatalFailure()) return;
    ASSERT_EQ(s.Frame().ToolMode, 0);
    ASSERT_EQ(s.Frame().EditState, 0);
    const std::string after = WholeSheet(s.Sheet());
    EXPECT_NE(after, opened) << "the command changed nothing";
    ExpectSound(s, "after the command");
    // Every connection is kept but those of U1's first pin where the command cuts them.
    std::set<std::string> cut;
    if (command.CutsU1FirstPin)
      for (const std::string& pair : connections)
        if (pair.find(u1FirstPin) != std::string::npos) cut.insert(pair);
    const TSheetReport kept = KeptConnections(connections, SheetConnections(s.Sheet()), cut);
    EXPECT_TRUE(kept.Clean()) << kept.Text();
    if (command.CutsU1FirstPin) EXPECT_FALSE(cut.empty());

    for (int i = 0; i < command.Steps; ++i) ASSERT_TRUE(s.Trigger("Edit", "Undo"));
    ExpectWhole(s, opened, "undone");
    ExpectSound(s, "undone");
    for (int i = 0; i < command.Steps; ++i) ASSERT_TRUE(s.Trigger("Edit", "Redo"));
    ExpectWhole(s, after, "redone");
    ExpectSound(s, "redone");
    for (int i = 0; i < command.Steps; ++i) ASSERT_TRUE(s.Trigger("Edit", "Undo"));
    ExpectWhole(s, opened, "undone again");
    if (HasFailure()) return;
    s.Click(At(10, 10));
  }
}

}  // namespace user_sheet_commands
}  // namespace schematic::testing
