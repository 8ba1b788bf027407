// Everyday edits on a sheet like a user's (parts with pins, wires with corners and
// T-joints, a label, ports, a power port, a placed junction, a no-ERC mark, a
// sheet symbol, a bus): a turn with Space and its undo, a right click in the
// middle of a drag, the dots after Delete, Undo and Redo, a turned parameter text
// and designator, and the Drag command as the screen shows it. Each ends in the
// whole-sheet checks: the sheet itself, its dots, its connections and what the
// frame refers to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/EditDialogs.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/testing/FrameChecker.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/editor/testing/SheetExpect.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/SheetSymbol.h"

namespace schematic::testing {
namespace {

constexpr std::int32_t g = 1000000;

std::unique_ptr<TScenario> OpenUserSheet(TScenarioOptions options = {}) {
  auto s = std::make_unique<TScenario>("", options);
  const std::string folder = s->ProgramFolder() + "sheets/";
  EXPECT_TRUE(SaveUserSheet(folder, "User.Toldan"));
  s->Files().Push(folder + "User.Toldan");
  EXPECT_TRUE(s->Trigger("File", "Open"));
  return s;
}

std::string Whole(TScenario& s) { return WholeSheet(s.Sheet()); }

// The chooser of the objects under the pointer, answered as a user does: a click
// on U2's line. Any other dialog is closed unanswered.
void ClickTheLineOfU2(QDialog& dialog) {
  auto* chooser = dynamic_cast<TFormChooseDialog*>(&dialog);
  if (chooser == nullptr) return dialog.reject();
  const std::vector<std::string> lines = chooser->Lines();
  for (std::size_t row = 0; row < lines.size(); ++row) {
    if (lines[row].rfind("Part :(U2)", 0) != 0) continue;
    QListWidget& list = *chooser->SelectedListBox;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(static_cast<int>(row))).center());
    return;
  }
  ADD_FAILURE() << "U2 is not among the objects under the pointer";
  dialog.reject();
}

// Every pin's number and name text of the shown parts: place and orientation.
std::vector<std::string> PinTexts(TScenario& s) {
  std::vector<std::string> texts;
  for (std::int32_t i = 0; i < s.Sheet().GetComponentCount(); ++i)
    for (const TPin* pin : s.Sheet().GetComponent(i)->GetCurrentPart()->GetPins())
      for (const TText* text : {&pin->GetDesignatorText(), &pin->GetNameText()})
        texts.push_back(text->GetText() + " " + std::to_string(text->GetLocation().X) + "," +
                        std::to_string(text->GetLocation().Y) + " " + std::to_string(text->GetOrientation()));
  return texts;
}

TEST(SheetEditsScenario, TheUsersSheetOpensWithItsDotsAndConnections) {
  auto s = OpenUserSheet();
  ASSERT_EQ(s->Sheet().GetComponentCount(), 2);
  ASSERT_EQ(s->Sheet().GetWireCount(), 7);
  ExpectSound(*s, "opened");
  // The label names the net of both first pins; the second pins meet through W2,
  // the T-joints and W5.
  const std::set<std::string> connections = SheetConnections(s->Sheet());
  const std::string u1 = std::to_string(s->Sheet().GetComponent(0)->GetId());
  const std::string u2 = std::to_string(s->Sheet().GetComponent(1)->GetId());
  EXPECT_EQ(connections.count("pin " + u1 + ".0 ~ pin " + u2 + ".0"), 1u);
  EXPECT_EQ(connections.count("pin " + u1 + ".1 ~ pin " + u2 + ".1"), 1u);
  EXPECT_EQ(connections.count("pin " + u1 + ".0 ~ pin " + u2 + ".1"), 0u);
  bool labelled = false;
  for (const std::string& pair : connections)
    labelled = labelled || (pair.find("CLK") != std::string::npos && pair.find("pin " + u2 + ".0") != std::string::npos);
  EXPECT_TRUE(labelled);
}

// An area selected, Space: only what turns is recorded; Undo gives back the sheet
// before the turn whole (the placed junction and the no-ERC mark where they
// were), Redo the turned one.
// Where every object stands and how it is turned, written out by code of its own.
std::string Placement(TScenario& s) {
  std::string o;
  auto P = [&](const char* k, TPoint p) { o += std::string(k) + "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ") "; };
  for (int i = 0; i < s.Sheet().GetComponentCount(); ++i) {
    P("C", s.Sheet().GetComponent(i)->GetLocation());
    o += std::to_string(s.Sheet().GetComponent(i)->GetOrientation()) + " ";
  }
  for (int i = 0; i < s.Sheet().GetPortCount(); ++i) P("Po", s.Sheet().GetPort(i)->GetLocation());
  for (int i = 0; i < s.Sheet().GetPowerPortCount(); ++i) P("PP", s.Sheet().GetPowerPort(i)->GetLocation());
  for (int i = 0; i < s.Sheet().GetNetLabelCount(); ++i) P("NL", s.Sheet().GetNetLabel(i)->GetLocation());
  for (int i = 0; i < s.Sheet().GetBusEntryCount(); ++i) P("BE", s.Sheet().GetBusEntry(i)->GetStartPoint());
  for (int i = 0; i < s.Sheet().GetSheetSymbolCount(); ++i) P("SS", s.Sheet().GetSheetSymbol(i)->GetLocation());
  for (int i = 0; i < s.Sheet().GetWireCount(); ++i) P("W", s.Sheet().GetWire(i)->GetSegment(0)->GetStartPoint());
  for (int i = 0; i < s.Sheet().GetBusCount(); ++i) P("B", s.Sheet().GetBus(i)->GetSegment(0)->GetStartPoint());
  for (int i = 0; i < s.Sheet().GetJunctionCount(); ++i) P("J", s.Sheet().GetJunction(i)->GetLocation());
  for (int i = 0; i < s.Sheet().GetNoERCCount(); ++i) P("N", s.Sheet().GetNoERC(i)->GetLocation());
  for (int i = 0; i < s.Sheet().GetPortCount(); ++i) o += "po" + std::to_string(s.Sheet().GetPort(i)->GetOrientation()) + " ";
  for (int i = 0; i < s.Sheet().GetPowerPortCount(); ++i) o += "pp" + std::to_string(s.Sheet().GetPowerPort(i)->GetOrientation()) + " ";
  for (int i = 0; i < s.Sheet().GetNetLabelCount(); ++i) o += "nl" + std::to_string(s.Sheet().GetNetLabel(i)->GetOrientation()) + " ";
  return o;
}

TEST(SheetEditsScenario, SpaceOnAnAreaIsUndoneWhole) {
  auto s = OpenUserSheet();
  const std::string placed = Placement(*s);
  const std::string before = Whole(*s);
  const std::vector<std::string> pinTexts = PinTexts(*s);
  const TPoint junction = s->Sheet().GetJunction(0)->GetLocation();
  const TPoint mark = s->Sheet().GetNoERC(0)->GetLocation();
  // Everything but the sheet symbol (which stops a turn), the placed junction and
  // the no-ERC mark included, by an area.
  ASSERT_TRUE(s->Trigger("Edit/Select", "Inside Area"));
  s->Click({15 * g, 15 * g});
  s->Click({82 * g, 66 * g});
  ASSERT_EQ(s->Frame().GetSelectionSet().GetJunctionCount(), 1);
  ASSERT_EQ(s->Frame().GetSelectionSet().GetNoERCCount(), 1);
  ASSERT_EQ(s->Frame().GetSelectionSet().GetSheetSymbolCount(), 0);
  s->Key(Qt::Key_Space);
  const std::string turned = Whole(*s);
  ASSERT_NE(turned, before);
  ASSERT_TRUE(s->Trigger("Edit", "Undo"));
  EXPECT_EQ(Placement(*s), placed);
  EXPECT_EQ(PinTexts(*s), pinTexts);
  ExpectWhole(*s, before, "back as before");
  EXPECT_EQ(s->Sheet().GetJunction(0)->GetLocation(), junction);
  EXPECT_EQ(s->Sheet().GetNoERC(0)->GetLocation(), mark);
  ExpectSound(*s, "undone");
  ASSERT_TRUE(s->Trigger("Edit", "Redo"));
  ExpectWhole(*s, turned, "turned again");
  ExpectSound(*s, "redone");
}

// U1 carried by Move Selected and turned by Space on the way (its designator
// and comment laid out anew beside the turned part), then dropped or cancelled
// with a right click: the cancel, and the drop's Undo, give back the sheet
// before the carry whole, texts included; Redo the dropped one.
TEST(SheetEditsScenario, ACarryTurnedOnTheWayIsCancelledOrUndoneWhole) {
  for (const bool drop : {true, false}) {
    SCOPED_TRACE(drop ? "dropped" : "cancelled");
    auto s = OpenUserSheet();
    const std::string before = Whole(*s);
    const TPoint body{30 * g, 47 * g};
    // An area round U1 and its texts, meeting nothing else whole.
    const TRect box = s->Sheet().GetComponent(0)->GetBoundRect();
    ASSERT_TRUE(s->Trigger("Edit/Select", "Inside Area"));
    s->Click({std::min(box.Left, box.Right) - g, std::min(box.Top, box.Bottom) - g});
    s->Click({std::max(box.Left, box.Right) + g, std::max(box.Top, box.Bottom) + g});
    ASSERT_EQ(s->Frame().GetSelectionSet().GetComponentCount(), 1);
    const std::int32_t records = s->Frame().GetUndoLog().GetCommandCount();
    ASSERT_TRUE(s->Trigger("Edit/Move", "Move Selected"));
    s->MoveTo({body.X + 2 * g, body.Y - 4 * g});
    s->Key(Qt::Key_Space);
    s->MoveTo({body.X + 4 * g, body.Y - 6 * g});
    if (!drop) {
      s->RightClick({body.X + 4 * g, body.Y - 6 * g});
      EXPECT_EQ(s->Frame().GetUndoLog().GetCommandCount(), records);
      ExpectWhole(*s, before, "the carry cancelled");
      ExpectSound(*s, "the carry cancelled");
      continue;
    }
    s->Click({body.X + 4 * g, body.Y - 6 * g});
    ASSERT_EQ(s->Sheet().GetComponent(0)->GetOrientation(), 90);
    const std::string dropped = Whole(*s);
    ASSERT_TRUE(s->Trigger("Edit", "Undo"));
    ExpectWhole(*s, before, "the drop undone");
    ExpectSound(*s, "the drop undone");
    ASSERT_TRUE(s->Trigger("Edit", "Redo"));
    ExpectWhole(*s, dropped, "the drop redone");
  }
}

// A right press while the left button drags a wire: the drag is cancelled, the
// wire is back where it was, nothing is recorded, no popup opens, and the moves
// and the release that follow do nothing.
TEST(SheetEditsScenario, RightClickDuringADragPutsTheObjectsBack) {
  auto s = OpenUserSheet();
  s->Click({55 * g, 38 * g});
  const std::string before = Whole(*s);
  const std::set<std::string> connections = SheetConnections(s->Sheet());
  const std::int32_t records = s->Frame().GetUndoLog().GetCommandCount();
  // Component U2's body is not hit; W5's lower leg is, away from everything.
  s->Press({55 * g, 38 * g});
  s->MoveTo({56 * g, 37 * g}, Qt::LeftButton);
  s->MoveTo({58 * g, 35 * g}, Qt::LeftButton);
  ASSERT_NE(Whole(*s), before) << "the drag moved nothing";

  {
    TModalAnswer closing({}, [](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); });
    s->Press({58 * g, 35 * g}, Qt::RightButton);
    s->Release({58 * g, 35 * g}, Qt::RightButton);
    EXPECT_EQ(closing.Menus, 0) << "a popup opened in the middle of the drag";
  }
  ExpectWhole(*s, before, "back as before");
  s->MoveTo({60 * g, 33 * g}, Qt::LeftButton);
  s->Release({60 * g, 33 * g});
  ExpectWhole(*s, before, "back as before");
  EXPECT_EQ(s->Frame().GetUndoLog().GetCommandCount(), records);
  EXPECT_EQ(s->Frame().EditState, 0);
  EXPECT_TRUE(KeptConnections(connections, SheetConnections(s->Sheet())).Clean());
  ExpectSound(*s, "after the cancelled drag");
  // The next drag is an ordinary one again, recorded and undone.
  s->Drag({55 * g, 38 * g}, {57 * g, 38 * g});
  EXPECT_GT(s->Frame().GetUndoLog().GetCommandCount(), records);
  ASSERT_TRUE(s->Trigger("Edit", "Undo"));
  EXPECT_TRUE(KeptConnections(connections, SheetConnections(s->Sheet())).Clean());
  ExpectSound(*s, "the next drag undone");
}

// After a delete: sound; Undo gives back the sheet as it was before the delete,
// whole, and Redo the sheet as deleted, each sound.
void ExpectDeleteUndoneAndRedone(TScenario& s, const std::string& before) {
  ExpectSound(s, "deleted");
  const std::string deleted = Whole(s);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  ExpectWhole(s, before, "back as before");
  ExpectSound(s, "undone");
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  ExpectWhole(s, deleted, "deleted again");
  ExpectSound(s, "redone");
}

// Dots where three ends meet: U2's first pin with W1 and W7, the power port with
// W2 and W8. Deleting W7 and W8 takes those dots away; Undo brings them back, Redo
// takes them again.
TEST(SheetEditsScenario, DotsFollowDeleteUndoAndRedo) {
  auto s = OpenUserSheet();
  ExpectSound(*s, "opened");
  const std::string before = Whole(*s);
  s->Click({65 * g, 50 * g});
  s->Click({40 * g, 32 * g}, Qt::ShiftModifier);
  ASSERT_EQ(s->Frame().GetSelectionSet().GetWireCount(), 2);
  ASSERT_TRUE(s->Trigger("Edit", "Clear"));
  ASSERT_EQ(s->Sheet().GetWireCount(), 5);
  ExpectDeleteUndoneAndRedone(*s, before);
}

// Edit > Select > All, Edit > Clear and Edit > Undo give back the whole sheet, every
// object with every field and dot; Redo empties it again.
TEST(SheetEditsScenario, SelectAllDeleteAndUndoGiveTheSheetBackWhole) {
  auto s = OpenUserSheet();
  const std::string before = Whole(*s);
  ASSERT_TRUE(s->Trigger("Edit/Select", "All"));
  ASSERT_TRUE(s->Trigger("Edit", "Clear"));
  EXPECT_EQ(s->Sheet().GetComponentCount(), 0);
  EXPECT_EQ(s->Sheet().GetWireCount(), 0);
  ExpectDeleteUndoneAndRedone(*s, before);
}

// With wire optimization off a wire moved so that its end lies on another's
// middle makes a T-joint: its dot shows at once, and goes when it is moved off.
TEST(SheetEditsScenario, DotsFollowWiresMovedWithOptimizationOff) {
  auto s = OpenUserSheet();
  ASSERT_TRUE(s->SetWireOptimization(false));
  // W6, (78, 30) to (70, 30), taken at (74, 30) and dragged so that its left end
  // lies on W5's leg at (55, 43).
  s->Click({10 * g, 70 * g});
  s->Drag({74 * g, 30 * g}, {59 * g, 43 * g});
  const TPoint end = s->Sheet().GetWire(4)->GetSegment(0)->GetEndPoint();
  ASSERT_EQ(end.X, 55 * g);
  ASSERT_TRUE(end.Y > 36 * g && end.Y < 46 * g && end.Y != 40 * g) << end.Y;
  ExpectSound(*s, "moved onto W5");
  s->Drag({59 * g, 43 * g}, {64 * g, 43 * g});
  ExpectSound(*s, "moved off again");
  ASSERT_TRUE(s->Trigger("Edit", "Undo"));
  ExpectSound(*s, "back on W5 by Undo");
}

// Space on a picked parameter text turns it with a record of its own: Undo takes
// back that turn and nothing else. A picked designator carried with two pending
// quarter turns and cancelled by a right click stands as it stood.
TEST(SheetEditsScenario, TurnedParameterAndCancelledDesignatorTurns) {
  auto s = OpenUserSheet();
  const std::string before = Whole(*s);
  const TParameterText& value = *s->Sheet().GetComponent(0)->GetParameter(0);
  const TRect box = value.GetBoundRect();
  const TPoint inside{box.Left + (box.Right - box.Left) / 2, box.Bottom + (box.Top - box.Bottom) / 2};
  s->Click(inside);
  ASSERT_NE(s->Frame().GetSelectionSet().PickedParameter, nullptr);
  const std::int32_t orientation = value.GetOrientation();
  s->Key(Qt::Key_Space);
  EXPECT_EQ(s->Sheet().GetComponent(0)->GetParameter(0)->GetOrientation(), (orientation + 90) % 360);
  const std::string turned = Whole(*s);
  ASSERT_TRUE(s->Frame().GetUndoLog().GetCanUndo() == 1) << "the turn wrote no record";
  ASSERT_TRUE(s->Trigger("Edit", "Undo"));
  ExpectWhole(*s, before, "back as before");
  ASSERT_TRUE(s->Trigger("Edit", "Redo"));
  ExpectWhole(*s, turned, "turned again");
  ExpectSound(*s, "parameter turned");
  ASSERT_TRUE(s->Trigger("Edit", "Undo"));

  // U1's designator picked, carried by Move Selected, turned twice, cancelled.
  const TText& designator = s->Sheet().GetComponent(0)->GetDesignatorText();
  const TRect textBox = designator.GetBoundRect();
  const TPoint onText{textBox.Left + (textBox.Right - textBox.Left) / 2,
                      textBox.Bottom + (textBox.Top - textBox.Bottom) / 2};
  s->Click(onText);
  ASSERT_NE(s->Frame().GetSelectionSet().PickedDesignator, nullptr);
  const std::int32_t records = s->Frame().GetUndoLog().GetCommandCount();
  ASSERT_TRUE(s->Trigger("Edit/Move", "Move Selected"));
  s->MoveTo({onText.X + 2 * g, onText.Y});
  s->MoveTo({onText.X + 3 * g, onText.Y + g});
  s->Key(Qt::Key_Space);
  s->Key(Qt::Key_Space);
  s->RightClick({onText.X + 3 * g, onText.Y + g});
  EXPECT_EQ(s->Frame().EditState, 0);
  EXPECT_EQ(s->Frame().GetUndoLog().GetCommandCount(), records);
  ExpectWhole(*s, before, "back as before");
  ExpectSound(*s, "carry cancelled");
}

// Edit > Move > Drag picks U2 and carries it a few steps, the view zoomed in
// between, and Escape cancels: the sheet is the one before, pin texts included,
// and nothing is recorded.
TEST(SheetEditsScenario, ADragPickedAndCancelledLeavesTheSheetAsBefore) {
  auto s = OpenUserSheet();
  const std::string before = Whole(*s);
  const std::int32_t records = s->Frame().GetUndoLog().GetCommandCount();
  // The press on the pin lists U2 and the wire that ends at the pin: U2 is chosen.
  TModalAnswer choose(ClickTheLineOfU2);
  const TPin& pin = *s->Sheet().GetComponent(1)->GetCurrentPart()->GetPin(1);
  const TPoint on{(pin.GetLocation().X + pin.GetEndPoint().X) / 2, (pin.GetLocation().Y + pin.GetEndPoint().Y) / 2};
  ASSERT_TRUE(s->Trigger("Edit/Move", "Drag"));
  s->MoveTo({on.X + g, on.Y + g});
  s->Click(on);
  s->Click(on);
  for (int step = 1; step <= 3; ++step) s->MoveTo({on.X + step * g, on.Y - step * g});
  s->Key(Qt::Key_PageUp);
  s->MoveTo({on.X + 4 * g, on.Y - 4 * g});
  EXPECT_EQ(choose.Titles.size(), 1);
  EXPECT_EQ(s->Frame().Carrying, 1);
  s->Key(Qt::Key_Escape);
  s->Key(Qt::Key_Escape);
  EXPECT_EQ(s->Frame().GetUndoLog().GetCommandCount(), records);
  ExpectWhole(*s, before, "as before the pick");
  ExpectSound(*s, "cancelled");
}

// Edit > Move > Drag carrying U2: after every step the canvas shows what a fresh
// redraw shows (no rubber line, ghost or cross-hair left behind), and the drop
// keeps every connection: the wire between the first pins, which carries the
// label CLK, keeps the label on it. Undo gives back every connection.
TEST(SheetEditsScenario, TheDragCommandLeavesNothingBehindOnTheScreen) {
  auto s = OpenUserSheet();
  const std::string before = Whole(*s);
  const std::set<std::string> connections = SheetConnections(s->Sheet());
  (void)s->TakeScreenFaults();
  // The press on U2's second pin, halfway along, lists U2 and the wire that
  // ends at the pin: U2 is chosen.
  TModalAnswer choose(ClickTheLineOfU2);
  const TPin& pin = *s->Sheet().GetComponent(1)->GetCurrentPart()->GetPin(1);
  const TPoint on{(pin.GetLocation().X + pin.GetEndPoint().X) / 2, (pin.GetLocation().Y + pin.GetEndPoint().Y) / 2};
  ASSERT_TRUE(s->Trigger("Edit/Move", "Drag"));
  s->MoveTo({on.X + g, on.Y + g});
  s->Click(on);
  s->Click(on);
  for (int step = 1; step <= 5; ++step) s->MoveTo({on.X + step * g, on.Y - step * g});
  s->Click({on.X + 5 * g, on.Y - 5 * g});
  s->RightClick({90 * g, 20 * g});
  EXPECT_EQ(choose.Titles.size(), 1);
  EXPECT_EQ(s->Sheet().GetComponent(1)->GetCurrentPart()->GetPin(1)->GetLocation(),
            (TPoint{60 * g + 5 * g, 46 * g - 5 * g}));
  const std::vector<std::string> faults = s->TakeScreenFaults();
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  EXPECT_TRUE(faults.empty()) << text;
  EXPECT_GE(s->ScreenSteps(), 10);
  const TSheetReport kept = KeptConnections(connections, SheetConnections(s->Sheet()));
  EXPECT_TRUE(kept.Clean()) << kept.Text();
  ExpectSound(*s, "dropped");
  ASSERT_TRUE(s->Trigger("Edit", "Undo"));
  EXPECT_TRUE(KeptConnections(connections, SheetConnections(s->Sheet())).Clean());
  EXPECT_EQ(SheetConnections(s->Sheet()), connections);
  ExpectWhole(*s, before, "back as before");
  ExpectSound(*s, "undone");
}

}  // namespace
}  // namespace schematic::testing
