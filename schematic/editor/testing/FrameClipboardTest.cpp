// Delete, copy, paste and paste array through the frame's API on small sheets
// built here: the undo records each action writes, their group values and one
// undo step taking back exactly the action.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/EditDialogs.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/ArraySetup.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Line.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/Port.h"
#include "schematic/model/Pin.h"
#include "schematic/model/GridGroup.h"
#include "schematic/model/SchiniData.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {
namespace clipboard_test {

using testing::EnsureApplication;
constexpr std::int32_t M = 1000000;
constexpr std::uint8_t kSheet = TBaseToldanDataBase::kSheetGraphics;

// Joins consecutive points, so three points give two segments and fewer than two points give a
// wire without any.
std::unique_ptr<TWire> MakeWire(std::initializer_list<TPoint> points) {
  auto wire = std::make_unique<TWire>();
  const TPoint* previous = nullptr;
  for (const TPoint& p : points) {
    if (previous != nullptr) {
      TWireSeg segment;
      segment.SetStartPoint(*previous);
      segment.SetEndPoint(p);
      wire->AppendSegmentCopy(&segment);
    }
    previous = &p;
  }
  return wire;
}

// A frame on an A4 sheet with a workspace of its own (the clipboard and the
// user settings); optimization off.
struct TClipFrame {
  TFilesystem Workspace{0};
  TToldanDataBase Sheet;
  // Belongs to no component on the sheet. Tests put its address in the selection's pin slot to
  // have something counted as selected that writes no record.
  TPin Pin;
  std::unique_ptr<TSchPCBFrame> Frame;
  TClipFrame() {
    EnsureApplication();
    Sheet.GetOption()->SetOrientation(0);
    Sheet.GetOption()->SetStandardStyle(0);
    Sheet.GetOption()->GetGridGroup()->SetSnapEnabled(0);
    Sheet.ComputeSheetBox();
  }
  // Called once the sheet has its first objects. Sel, Clip and Log go through Frame and are usable
  // only after this.
  void Attach() {
    Frame = std::make_unique<TSchPCBFrame>(1000, 800);
    Frame->AttachSheet(&Sheet, &Workspace, nullptr, nullptr);
    Workspace.GetSettings()->SetOptimizeWires(0);
  }
  // The frame works on Sheet and Workspace by address and must be gone before they are.
  ~TClipFrame() { Frame.reset(); }
  TToldanDataBase& Sel() { return Frame->GetSelectionSet(); }
  TToldanDataBase& Clip() { return *Frame->GetClipboardSet(); }
  const TCommandManger& Log() { return Frame->GetUndoLog(); }
  void AddComponent(const std::string& designator, TPoint at) {
    TSchComponent component;
    component.GetDesignatorText().SetText(designator);
    component.SetLocation(at);
    Sheet.AddComponentAndConnect(&component);
  }
  // With y growing upwards, a symbol at (60,60) reaches down to (65,55) and its entry sits on the
  // left edge at (60,58). The entry's location and its position, 2 down from the top, state the
  // same place and must be changed together.
  void AddSymbolWithEntry(TPoint topLeft) {
    TSheetSymbol symbol;
    symbol.SetLocation(topLeft);
    symbol.SetBottomRight({topLeft.X + 5 * M, topLeft.Y - 5 * M});
    TSheetEntry entry;
    entry.SetSide(kSideLeft);
    entry.SetLocation({topLeft.X, topLeft.Y - 2 * M});
    entry.SetPosition(2 * M);
    symbol.AddEntryCopy(&entry);
    symbol.GetFileNameText().SetText("sub.sch");
    Sheet.AddSheetSymbolAndConnect(&symbol);
  }
  // Sets the object's flag and adds it to the selection set; a selection made by hand needs both.
  void SelectWire(std::int32_t i) { Sheet.GetWire(i)->SetSelected(1), Sel().AttachWire(Sheet.GetWire(i)); }
  void SelectComponent(std::int32_t i) {
    Sheet.GetComponent(i)->SetSelected(1), Sel().AttachComponent(Sheet.GetComponent(i));
  }
  void SelectAll() { Frame->SelectAt(1, 0, 0, 0); }
  // Every record from the newest back: its group value.
  std::vector<std::int32_t> Groups(std::int32_t count) {
    std::vector<std::int32_t> groups;
    // The current position is one past the newest record, so i = 0 reads the newest one. The count
    // must not go beyond what has been written.
    for (std::int32_t i = 0; i < count; ++i) groups.push_back(Log().GetCommand(Log().GetCurrentPosition() - 1 - i)->Group);
    return groups;
  }
  void ExpectClean() {
    const testing::TSheetReport report = testing::CheckSheet(Sheet);
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
};

// The group value must equal the number of records really written. If it were larger, undo would
// also take back an earlier action; if smaller, part of the delete would remain.
TEST(FrameClipboard, DeleteRecordsOneStepOfAsManyRecordsAsItWrote) {
  TClipFrame f;
  for (int i = 0; i < 6; ++i) {
    auto wire = MakeWire({{10 * M, (10 + 2 * i) * M}, {12 * M, (10 + 2 * i) * M}});
    f.Sheet.AddWireAndConnect(wire.get());
  }
  for (int i = 0; i < 2; ++i) f.AddComponent("R" + std::to_string(i + 1), {(30 + 10 * i) * M, 30 * M});
  for (int i = 0; i < 2; ++i) {
    TLine line;
    line.SetStartPoint({50 * M, (10 + i) * M});
    line.SetEndPoint({55 * M, (10 + i) * M});
    f.Sheet.GetSheetGraphics()->AddLine(&line);
  }
  f.AddSymbolWithEntry({60 * M, 60 * M});
  f.Attach();

  // An earlier action the delete's undo must not take.
  auto earlier = MakeWire({{70 * M, 20 * M}, {72 * M, 20 * M}});
  f.Sheet.AddWireAndConnect(earlier.get());
  // This seventh wire is logged by hand as a step of its own, with group 1, and so lies directly
  // before the delete's records.
  f.Frame->GetUndoLog().RecordAdded(f.Sheet.GetWire(6), 1);
  const std::int32_t before = f.Log().GetCurrentPosition();

  // Ten objects: six wires, two components, two lines.
  for (int i = 0; i < 6; ++i) f.SelectWire(i);
  for (int i = 0; i < 2; ++i) f.SelectComponent(i);
  for (int i = 0; i < 2; ++i) {
    TLine* line = f.Sheet.GetGraphicLine(kSheet, i);
    line->SetSelected(1);
    f.Sel().AttachLine(kSheet, line);
  }
  f.Frame->DeleteSelection();
  ASSERT_EQ(f.Log().GetCurrentPosition() - before, 10);
  // Six wires, two components and two lines make ten records, each carrying group 10.
  EXPECT_EQ(f.Groups(10), std::vector<std::int32_t>(10, 10));
  EXPECT_EQ(f.Sheet.GetWireCount(), 1);
  EXPECT_EQ(f.Sheet.GetComponentCount(), 0);
  EXPECT_EQ(f.Sel().GetSelectionCount(), 0);
  f.ExpectClean();
  f.Frame->UndoStep();
  // Seven wires rather than six show that the step ended at its own records and left the earlier
  // wire in place.
  EXPECT_EQ(f.Sheet.GetWireCount(), 7);
  EXPECT_EQ(f.Sheet.GetComponentCount(), 2);
  EXPECT_EQ(f.Sheet.GetSheetLineCount(), 2);
  f.Frame->RedoStep();
  EXPECT_EQ(f.Sheet.GetWireCount(), 1);
  f.Frame->UndoStep();
  // Redo and undo have put the objects back on the sheet; the selection is emptied so that the
  // next delete takes only the entry.
  f.Frame->SelectAt(1, 0, 1, 0);

  // A sheet entry alone: one record of group 1, the entry gone from its symbol.
  TSheetSymbol* symbol = f.Sheet.GetSheetSymbol(0);
  // A sheet entry has no list in the selection set; it is selected through this single slot
  // together with its flag.
  f.Sel().PickedSheetEntry = symbol->GetEntry(0);
  symbol->GetEntry(0)->SetSelected(1);
  std::int32_t mark = f.Log().GetCurrentPosition();
  f.Frame->DeleteSelection();
  ASSERT_EQ(f.Log().GetCurrentPosition() - mark, 1);
  EXPECT_EQ(f.Groups(1), std::vector<std::int32_t>{1});
  EXPECT_EQ(symbol->GetEntryCount(), 0);
  f.Frame->UndoStep();
  // The symbol is looked up on the sheet again, so the check does not rely on the earlier pointer
  // after an undo.
  EXPECT_EQ(f.Sheet.GetSheetSymbol(0)->GetEntryCount(), 1);
  EXPECT_EQ(f.Sheet.GetWireCount(), 7);  // the earlier records untouched

  // Three wires with the pin slot set: the pin writes no record, so the group is
  // 3, not the selection count 4 that would take one earlier command along.
  for (int i = 0; i < 3; ++i) f.SelectWire(i);
  f.Sel().PickedPin = &f.Pin;
  EXPECT_EQ(f.Sel().GetSelectionCount(), 4);
  mark = f.Log().GetCurrentPosition();
  f.Frame->DeleteSelection();
  // The fixture's pin was put in the slot by hand and is taken out by hand before going on.
  f.Sel().PickedPin = nullptr;
  ASSERT_EQ(f.Log().GetCurrentPosition() - mark, 3);
  EXPECT_EQ(f.Groups(3), std::vector<std::int32_t>(3, 3));
  f.Frame->UndoStep();
  EXPECT_EQ(f.Sheet.GetWireCount(), 7);
  EXPECT_EQ(f.Sheet.GetComponentCount(), 2);  // the delete's undo before stays done
  f.ExpectClean();
}

// Squared distances from the cursor at (19,12) are 85 to (10,10), 5 to (20,10) and 325 to (20,30),
// so the middle corner becomes the reference.
TEST(FrameClipboard, CopyTakesTheWireVertexNearestTheCursorAsReference) {
  TClipFrame f;
  auto wire = MakeWire({{10 * M, 10 * M}, {20 * M, 10 * M}, {20 * M, 30 * M}});
  f.Sheet.AddWireAndConnect(wire.get());
  f.Attach();
  f.SelectWire(0);
  f.Frame->CursorPoint = {19 * M, 12 * M};
  f.Frame->CopySelection();
  EXPECT_EQ(*f.Frame->PasteAnchor, (TPoint{20 * M, 10 * M}));
  // Copying leaves the frame in state 1 rather than idle, which is why the paste tests set the
  // state back to 0 themselves.
  EXPECT_EQ(f.Frame->EditState, 1);
  EXPECT_EQ(f.Clip().GetWireCount(), 1);
  f.Frame->CursorPoint = {11 * M, 11 * M};
  // From (11,11) the start of the wire is nearest, with a squared distance of 2. The point is
  // worked out from the set passed in and the present cursor, not from the earlier copy.
  EXPECT_EQ(f.Frame->GetSetReferencePoint(f.Clip()), (TPoint{10 * M, 10 * M}));
  TToldanDataBase empty;
  // A set without objects has no vertex to choose, and the origin is returned.
  EXPECT_EQ(f.Frame->GetSetReferencePoint(empty), (TPoint{0, 0}));
}

// The sheet holds the copied designator, U2 and U5. Three clicks of one paste must give free
// designators, put each copy at its click and form three separate undo steps.
TEST(FrameClipboard, PasteNumbersComponentsAndRecordsEachClickAsOneStep) {
  struct Case {
    const char* Designator;
    std::int32_t Step;
    std::vector<std::string> Expected;  // the three pasted designators
  };
  const Case cases[] = {{"U1", 1, {"U3", "U4", "U6"}},
                        {"U1", 2, {"U3", "U5", "U7"}},
                        {"U?", 1, {"U?", "U?", "U?"}},
                        // No step keeps no taken designator: it numbers as annotation does.
                        {"U1", 0, {"U3", "U4", "U6"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Designator) + " step " + std::to_string(c.Step));
    TClipFrame f;
    f.AddComponent(c.Designator, {10 * M, 10 * M});
    f.AddComponent("U2", {20 * M, 10 * M});
    f.AddComponent("U5", {30 * M, 10 * M});
    f.Attach();
    f.Workspace.GetSettings()->SetAutoIncrement(c.Step);
    f.SelectComponent(0);
    f.Frame->CopySelection();
    // The reference is set to the component's own location, so the offset is zero and the pasted
    // copy lands exactly on the click.
    f.Frame->SetClipboardReference({10 * M, 10 * M});
    f.Frame->EditState = 0;
    f.Frame->StartPaste();
    ASSERT_EQ(f.Frame->EditState, 2);
    std::vector<std::string> pasted;
    const TPoint clicks[] = {{40 * M, 40 * M}, {50 * M, 40 * M}, {60 * M, 40 * M}};
    for (const TPoint& at : clicks) {
      f.Frame->CursorPoint = at;
      // The cursor was set directly, so the pasted objects have to be brought to it before the
      // commit.
      f.Frame->TrackPasteState();
      const std::int32_t mark = f.Log().GetCurrentPosition();
      f.Frame->CommitPaste();
      // One component is pasted per click, so each click is one record of group 1 and can be
      // undone alone.
      ASSERT_EQ(f.Log().GetCurrentPosition() - mark, 1);
      EXPECT_EQ(f.Groups(1), std::vector<std::int32_t>{1});
      // A new component goes to the end of the list, so the last one is the copy just pasted.
      const TSchComponent* added = f.Sheet.GetComponent(f.Sheet.GetComponentCount() - 1);
      EXPECT_EQ(added->GetLocation(), at);
      pasted.push_back(added->GetDesignatorText().GetText());
      // The clipboard object carries the id of the copy just added.
      EXPECT_EQ(f.Clip().GetComponent(0)->GetId(), added->GetId());
    }
    if (c.Step == 1 && std::string(c.Designator) == "U1") {
      // U5 is taken, so the third takes 6.
      EXPECT_EQ(pasted, (std::vector<std::string>{"U3", "U4", "U6"}));
    } else if (c.Step == 2) {
      // Counting by 2 from U1 gives 3, then 5, which is taken, so the second copy gets 7 and the
      // third 9.
      EXPECT_EQ(pasted, (std::vector<std::string>{"U3", "U7", "U9"}));
    } else {
      // A designator still ending in a question mark has no number to advance and stays as it is
      // in all three copies.
      EXPECT_EQ(pasted, c.Expected);
    }
    // Three components from the start and three pasted. The undo steps then take the copies back
    // one at a time: five after the first, three after the last.
    EXPECT_EQ(f.Sheet.GetComponentCount(), 6);
    f.Frame->UndoStep();
    EXPECT_EQ(f.Sheet.GetComponentCount(), 5);
    f.Frame->UndoStep();
    f.Frame->UndoStep();
    EXPECT_EQ(f.Sheet.GetComponentCount(), 3);
    f.ExpectClean();
  }
}

// Covers the pastes that have no effect: an empty clipboard must not start the paste state, and an
// entry whose symbol is absent must neither be added nor recorded.
TEST(FrameClipboard, PasteDoesNothingWithAnEmptyClipboardAndDropsAnOrphanEntry) {
  TClipFrame f;
  f.AddSymbolWithEntry({10 * M, 30 * M});
  f.Attach();
  f.Frame->StartPaste();
  EXPECT_EQ(f.Frame->EditState, 0);

  // A copied sheet entry pastes onto its symbol and records one command.
  TSheetSymbol* symbol = f.Sheet.GetSheetSymbol(0);
  // Only the entry is selected, not its symbol, so the copy has to find the symbol again by its
  // owner id when pasted.
  f.Sel().PickedSheetEntry = symbol->GetEntry(0);
  symbol->GetEntry(0)->SetSelected(1);
  f.Frame->CopySelection();
  f.Frame->EditState = 0;
  f.Frame->StartPaste();
  ASSERT_EQ(f.Frame->EditState, 2);
  std::int32_t mark = f.Log().GetCurrentPosition();
  f.Frame->CommitPaste();
  // The symbol now holds the original entry and the pasted one, at the cost of a single record.
  EXPECT_EQ(symbol->GetEntryCount(), 2);
  EXPECT_EQ(f.Log().GetCurrentPosition() - mark, 1);

  // Without its symbol on the sheet it is dropped, and nothing is recorded.
  f.Sel().PickedSheetEntry = nullptr;
  // The owner id of the clipboard's copy is changed to one that the only symbol here does not
  // have, which makes the entry an orphan without touching the sheet.
  f.Clip().PickedSheetEntry->SetOwnerId(99);
  mark = f.Log().GetCurrentPosition();
  f.Frame->CommitPaste();
  EXPECT_EQ(symbol->GetEntryCount(), 2);
  EXPECT_EQ(f.Log().GetCurrentPosition(), mark);
  f.ExpectClean();
}

// Three columns by two rows make six places. The selected component already fills the first, so
// five copies are made and five records written as one step.
TEST(FrameClipboard, PasteArrayAddsTheGridInOneUndoStep) {
  TClipFrame f;
  f.AddComponent("R1", {10 * M, 40 * M});
  f.Attach();
  // An earlier action the array's undo must not take.
  f.AddComponent("C1", {60 * M, 60 * M});
  // Logged as a separate step right before the array, so an undo taking one record too many would
  // remove C1 as well.
  f.Frame->GetUndoLog().RecordAdded(f.Sheet.GetComponent(1), 1);
  f.SelectComponent(0);
  f.Sel().PickedPin = &f.Pin;  // a single slot: no copy, no record
  TArraySetup setup;
  setup.SetHorizontalCount(3);
  setup.SetHorizontalIncrement(1 * M);
  setup.SetVerticalCount(2);
  setup.SetVerticalIncrement(-2 * M);
  int asked = 0;
  // Replaces the dialog: counts how often it is asked for and accepts the setup as it stands.
  f.Frame->PasteArrayDialogHook = [&](TArraySetup&) { return ++asked, true; };
  const std::int32_t mark = f.Log().GetCurrentPosition();
  f.Frame->PasteArray(setup);
  f.Sel().PickedPin = nullptr;
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(f.Log().GetCurrentPosition() - mark, 5);
  // The occupied pin slot does not raise the group: five components were added, so the value is 5.
  EXPECT_EQ(f.Groups(5), std::vector<std::int32_t>(5, 5));
  std::vector<TPoint> at;
  for (std::int32_t i = 2; i < f.Sheet.GetComponentCount(); ++i) at.push_back(f.Sheet.GetComponent(i)->GetLocation());
  // The places are filled row by row. The first row skips the original at (10,40) and gives x 11
  // and 12; the second, 2 lower at y 38, gives x 10, 11 and 12.
  EXPECT_EQ(at, (std::vector<TPoint>{{11 * M, 40 * M}, {12 * M, 40 * M}, {10 * M, 38 * M}, {11 * M, 38 * M},
                                     {12 * M, 38 * M}}));
  f.ExpectClean();
  f.Frame->UndoStep();
  // R1 and C1 remain, so the step took exactly the five copies.
  EXPECT_EQ(f.Sheet.GetComponentCount(), 2);
  f.Frame->RedoStep();
  EXPECT_EQ(f.Sheet.GetComponentCount(), 7);
  f.Frame->UndoStep();

  // Counts 1 and 1 add nothing; Cancel changes nothing.
  TArraySetup one;
  f.SelectComponent(0);
  // A fresh setup has one column and one row, and that single place is the original's own, so
  // there is nothing to add even though the dialog is accepted.
  f.Frame->PasteArray(one);
  f.Frame->PasteArrayDialogHook = [](TArraySetup&) { return false; };
  f.Frame->PasteArray(setup);
  EXPECT_EQ(f.Sheet.GetComponentCount(), 2);
  // The position is back where it was before the array: neither the one-place setup nor the
  // cancelled dialog wrote a record.
  EXPECT_EQ(f.Log().GetCurrentPosition(), mark);
}

// Objects made of several parts must move as a whole: the corners of a wire, and a symbol with its
// entry and file name text.
TEST(FrameClipboard, PasteArrayKeepsABusShapeAndCarriesSymbolEntriesAndTexts) {
  TClipFrame f;
  auto wire = MakeWire({{10 * M, 10 * M}, {14 * M, 10 * M}, {14 * M, 16 * M}});
  f.Sheet.AddWireAndConnect(wire.get());
  f.AddSymbolWithEntry({40 * M, 60 * M});
  f.Attach();
  f.SelectWire(0);
  f.Sheet.GetSheetSymbol(0)->SetSelected(1);
  f.Sel().AttachSheetSymbol(f.Sheet.GetSheetSymbol(0));
  TArraySetup setup;
  // The vertical count keeps its default of 1, so there is one copy of each object, 20 to the
  // right and at the same height.
  setup.SetHorizontalCount(2);
  setup.SetHorizontalIncrement(20 * M);
  f.Frame->PasteArrayDialogHook = [](TArraySetup&) { return true; };
  f.Frame->PasteArray(setup);
  ASSERT_EQ(f.Sheet.GetWireCount(), 2);
  const TWire& copy = *f.Sheet.GetWire(1);
  ASSERT_EQ(copy.GetSegmentCount(), 2);
  EXPECT_EQ(copy.GetSegment(0)->GetStartPoint(), (TPoint{30 * M, 10 * M}));
  EXPECT_EQ(copy.GetSegment(0)->GetEndPoint(), (TPoint{34 * M, 10 * M}));
  // Each corner is shifted by the same 20, from (14,16) to (34,16), so the bend is kept.
  EXPECT_EQ(copy.GetSegment(1)->GetEndPoint(), (TPoint{34 * M, 16 * M}));
  ASSERT_EQ(f.Sheet.GetSheetSymbolCount(), 2);
  const TSheetSymbol& symbol = *f.Sheet.GetSheetSymbol(1);
  EXPECT_EQ(symbol.GetLocation(), (TPoint{60 * M, 60 * M}));
  ASSERT_EQ(symbol.GetEntryCount(), 1);
  // The entry moved along with its symbol, from (40,58) to (60,58), and still lies 2 below the top
  // on the left edge.
  EXPECT_EQ(symbol.GetEntry(0)->GetLocation(), (TPoint{60 * M, 58 * M}));
  EXPECT_EQ(symbol.GetFileNameText().GetText(), "sub.sch");
  // The text's distance from its symbol is compared, not its absolute place, so it must have moved
  // by the same amount as the symbol.
  EXPECT_EQ(symbol.GetFileNameText().GetLocation().X - symbol.GetLocation().X,
            f.Sheet.GetSheetSymbol(0)->GetFileNameText().GetLocation().X - 40 * M);
  // One copy each of two objects gives two records of group 2, which a single undo removes
  // together.
  EXPECT_EQ(f.Groups(2), (std::vector<std::int32_t>{2, 2}));
  f.ExpectClean();
  f.Frame->UndoStep();
  EXPECT_EQ(f.Sheet.GetWireCount(), 1);
  EXPECT_EQ(f.Sheet.GetSheetSymbolCount(), 1);
}


// Builds a small selection for each case and reads the menu items from it, then checks how a right
// click that ends a tool is treated.
TEST(FramePopupState, ItemsFollowTheSelection) {
  // kinds: c component, C component of another reference case, w wire, n net label, p port
  struct Case {
    const char* Kinds;
    bool Properties, EditPart, Align, FindNet;
  };
  // Properties needs a selection of one kind, so a component with a wire, or a net label with a
  // port, turns it off. Two components whose library references differ only in case count as the
  // same part. Align needs at least two objects, and the net search appears for a single wire.
  const Case cases[] = {{"cC", true, true, true, false},  {"cw", false, false, true, false},
                        {"nnn", true, false, true, false}, {"np", false, false, true, false},
                        {"c", true, true, false, false},   {"w", true, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kinds);
    TClipFrame f;
    f.Attach();
    for (const char* k = c.Kinds; *k != 0; ++k) {
      // The place of the letter in the string spaces the objects 10 apart, so two of the same kind
      // do not lie on each other.
      const std::int32_t i = static_cast<std::int32_t>(k - c.Kinds);
      if (*k == 'c' || *k == 'C') {
        TSchComponent component;
        component.SetLibraryRef(*k == 'c' ? "RES" : "res");
        component.SetLocation({(10 + 10 * i) * M, 10 * M});
        f.Sheet.AddComponentAndConnect(&component);
        f.SelectComponent(f.Sheet.GetComponentCount() - 1);
      } else if (*k == 'w') {
        auto wire = MakeWire({{10 * M, 40 * M}, {20 * M, 40 * M}});
        f.Sheet.AddWireAndConnect(wire.get());
        f.SelectWire(f.Sheet.GetWireCount() - 1);
      } else if (*k == 'n') {
        TNetLabel label;
        label.SetLocation({(10 + 10 * i) * M, 50 * M});
        f.Sheet.AddNetLabelAndConnect(&label);
        TNetLabel* added = f.Sheet.GetNetLabel(f.Sheet.GetNetLabelCount() - 1);
        added->SetSelected(1);
        f.Sel().AttachNetLabel(added);
      } else {
        TPort port;
        port.SetLocation({70 * M, 50 * M});
        f.Sheet.AddPortAndConnect(&port);
        // No case has more than one port, so the one just added is at index 0.
        f.Sheet.GetPort(0)->SetSelected(1);
        f.Sel().AttachPort(f.Sheet.GetPort(0));
      }
    }
    // Put into the move state on purpose, so that the check at the end of the loop shows the menu
    // update ending it.
    f.Frame->EditState = 3;
    f.Frame->UpdateEditPopupMenu();
    // The result is dereferenced at once, so the caption must be one the menu has.
    auto item = [&](const char* caption) { return *f.Frame->FindEditPopupItem(caption); };
    EXPECT_EQ(item("Properties").Enabled, c.Properties);
    EXPECT_EQ(item("Edit Part").Visible && item("Edit Part").Enabled, c.EditPart);
    EXPECT_EQ(item("Align").Enabled, c.Align);
    EXPECT_EQ(item("Find Complete Net").Visible, c.FindNet);
    EXPECT_EQ(f.Frame->EditState, 0);  // a move or change state ends
  }

  // The right click that ended a tool shows no menu; the next one the canvas menu.
  TClipFrame f;
  f.Attach();
  // The flag is used up by the first update, which is why the second call, with nothing else
  // changed, offers the canvas menu.
  f.Frame->ToolWasRunning = 1;
  f.Frame->UpdateEditPopupMenu();
  EXPECT_EQ(f.Frame->CanvasPopup, 0);
  f.Frame->UpdateEditPopupMenu();
  EXPECT_EQ(f.Frame->CanvasPopup, 2);
}

// Without a replacement the frame's chooser is the pop-up list: a click on a
// line keeps that object, Esc leaves nothing selected.
TEST(FrameChooser, ThePopUpListDecidesTheSelection) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape);
    TClipFrame f;
    auto wire = MakeWire({{10 * M, 10 * M}, {20 * M, 10 * M}});
    f.Sheet.AddWireAndConnect(wire.get());
    f.AddComponent("U1", {15 * M, 10 * M});
    f.Attach();
    f.SelectWire(0);
    f.SelectComponent(0);
    bool shown = false;
    // ChooseAmong does not return while its list is open, so the answer is queued beforehand and
    // runs once the list's own event loop starts. The captured locals are still alive then, as the
    // call below is made in the same scope.
    QTimer::singleShot(0, [&] {
      // The list may be open as a modal window or as a pop-up, so both are tried. If neither is
      // the chooser, shown stays false and the test fails on it.
      auto* chooser = dynamic_cast<TFormChooseDialog*>(QApplication::activeModalWidget());
      if (chooser == nullptr) chooser = QApplication::activePopupWidget() != nullptr
                                            ? dynamic_cast<TFormChooseDialog*>(QApplication::activePopupWidget())
                                            : nullptr;
      if (chooser == nullptr) return;
      shown = true;
      EXPECT_EQ(chooser->Lines().back(), "Cancel");
      if (escape) {
        chooser->SelectedListBox->setFocus();
        // The key goes to the list box itself, which is given the focus first, as with a user
        // pressing Esc in the open list.
        QTest::keyClick(chooser->SelectedListBox, Qt::Key_Escape);
      } else {
        chooser->SelectedListBox->setCurrentRow(1);  // the wire's line, after the component's
      }
    });
    f.Frame->ChooseAmong(1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(f.Sel().GetComponentCount(), 0);
    // Picking the wire's line keeps the wire alone; Esc drops it too, so the set holds no wire.
    EXPECT_EQ(f.Sel().GetWireCount(), escape ? 0 : 1);
    // The component loses in both cases, and its own flag must be cleared along with its place in
    // the selection set.
    EXPECT_EQ(f.Sheet.GetComponent(0)->GetSelected(), 0);
  }
}

}  // namespace clipboard_test
}  // namespace schematic
