// The commands on the selection as a user gives them: Delete, Clear, Cut and
// Copy of a selection of a component's pad alone, the delete pick's click on
// such a pad, a delete that takes one object of a mixed selection or that is
// refused, Delete after a Space turn, a part deleted with the connections at
// its pads, and a long history of deletions, moves, undos and redos on the
// sample board and under a pour. Each goes through the window's mouse, keys
// and menus and ends in the whole-board checker, the screen check and the undo
// log's replay.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QListWidget>
#include <QTest>
#include <cstdint>
#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/dialogs/ChooseDialog.h"
#include "board/editor/dialogs/JumpPasteArrayDialogs.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board::testing {
namespace {

const std::string kNothingDeleted =
    "Nothing deleted: a component's pads go with their component (select the component to delete it)";
const std::string kNothingCopied =
    "Nothing copied: a component's pads go with their component (select the component to copy it)";
const std::string kNothingArrayed =
    "Paste Array copies nothing: a component's pads go with their component (select the component to copy it)";

std::string HoverPanel(TScenario& s) { return s.Form().GetStatusPanel(3)->text().toStdString(); }

std::int64_t SegmentCountOfNet(TBrevanDatabase& db, const std::string& name) {
  std::int64_t count = 0;
  const TNetClass* all = db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    const TSingleNet* net = all->GetNet(i);
    if (net->GetName() != name) continue;
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) count += net->GetTrack(t)->GetSegCount();
  }
  return count;
}

TPoint Midpoint(const TTrackSeg& seg) {
  return {static_cast<std::int32_t>((std::int64_t{seg.GetStartPoint().X} + seg.GetEndPoint().X) / 2),
          static_cast<std::int32_t>((std::int64_t{seg.GetStartPoint().Y} + seg.GetEndPoint().Y) / 2)};
}

// Answers the list of picked objects, when a click brings it up, with its
// first line of that kind.
void ChooseOnTheList(TScenario& s, TFormChooseDialog::TKind kind) {
  s.OnDialog([kind](QDialog& dialog) {
    auto* list = dynamic_cast<TFormChooseDialog*>(&dialog);
    if (list == nullptr) return int(QDialog::Rejected);
    QListWidget& box = *list->SelectedListBox;
    for (int row = 0; row < box.count(); ++row)
      if (list->Entries()[static_cast<std::size_t>(row)].Kind == kind) {
        QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, box.visualItemRect(box.item(row)).center());
        return int(QDialog::Accepted);
      }
    return int(QDialog::Rejected);
  });
}

// Types into a box as a user does: the text replaces what it shows.
void Retype(QLineEdit* box, const std::string& text) {
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, QString::fromStdString(text));
}

void ExpectCleanBoardAndScreen(TScenario& s, const std::string& step) {
  const TBoardCheckReport report = CheckBoard(s.Board());
  EXPECT_TRUE(report.Clean()) << step << ": " << report.Text();
  EXPECT_TRUE(s.CheckScreen(step));
}

// ---------------------------------------------------------- component pads

// R1 (5 15) with its pin 2 on SIG and its pin 1 on no net, among the others of
// the routing field.
const TPoint kR1Pin1 = MmPoint(4.175, 15);
const TPoint kOnW1 = MmPoint(20.825, 12);  // W1's segment, away from its pads

// R1's pin 1 picked alone: a click on it, the pad's line chosen from the list
// of what lies there (a band round R1's pads takes R1 whole on this board).
void PickR1Pin1(TScenario& s) {
  ChooseOnTheList(s, TFormChooseDialog::TKind::Pad);
  s.Click(kR1Pin1);
  s.OnDialog(nullptr);
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  ASSERT_EQ(held.GetSelectedPadCount(), 1);
  ASSERT_EQ(held.GetObjectCount(), 1) << "the click took more than R1's pad";
}

// A delete of nothing but a component's pad leaves the board, its modified
// mark and its history as they were, and the status bar says why: by the
// Delete key, Edit > Clear, Edit > Cut and the delete pick's click on the pad;
// first on the board as opened, then after an edit (W1's segment deleted) that
// Undo must still take back.
TEST(SelectionCommandsScenario, DeletingOnlyAComponentsPadsChangesNothingAndSaysWhy) {
  const struct {
    const char* Name;
    std::function<void(TScenario&)> Delete;
  } rows[] = {
      {"the Delete key", [](TScenario& s) { PickR1Pin1(s); s.Key(Qt::Key_Delete); }},
      {"Edit > Clear", [](TScenario& s) { PickR1Pin1(s); ASSERT_TRUE(s.Trigger("Edit", "Clear")); }},
      {"Edit > Cut", [](TScenario& s) { PickR1Pin1(s); ASSERT_TRUE(s.Trigger("Edit", "Cut")); }},
      {"the delete pick",
       [](TScenario& s) {
         ASSERT_TRUE(s.Trigger("Edit", "Delete"));
         ChooseOnTheList(s, TFormChooseDialog::TKind::Pad);
         s.Click(kR1Pin1);
         s.OnDialog(nullptr);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TBoardFile file("pads-only.Brevan", kRouteFieldBoard);
    ASSERT_TRUE(file.Ok()) << file.Error();
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    row.Delete(s);
    EXPECT_EQ(HoverPanel(s), kNothingDeleted);
    EXPECT_EQ(s.Board().GetModified(), 0) << "marked modified";
    s.Key(Qt::Key_Escape);
    EXPECT_EQ(s.DifferencesFromOpened(), "");

    s.Click(kOnW1);
    ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedTrackSegCount(), 1);
    ASSERT_TRUE(s.Trigger("Edit", "Clear"));
    ASSERT_EQ(SegmentCountOfNet(s.Board(), "W1"), 0);
    const std::int32_t history = s.Frame().UndoLog->GetCommandCount();
    ASSERT_GT(history, 0);
    row.Delete(s);
    EXPECT_EQ(HoverPanel(s), kNothingDeleted) << "after the edit";
    EXPECT_EQ(s.Frame().UndoLog->GetCommandCount(), history) << "the history changed";
    EXPECT_EQ(s.UnansweredDialogs(), 0);
    s.Key(Qt::Key_Escape);
    ExpectCleanBoardAndScreen(s, row.Name);
    ASSERT_TRUE(s.Trigger("Edit", "Undo"));
    EXPECT_EQ(s.DifferencesFromOpened(), "");
  }
}

// A delete is one undo step holding what left the board, or none at all. R1's
// pin 1 picked with W1's segment (Shift+click) and deleted by the Delete key
// takes the segment alone, which one Undo gives back and one Redo takes again;
// cut by Edit > Cut, nothing (the segment is never copied, nor cut). R2
// picked and its delete or cut answered No leaves the board and its history as
// they were (and its modified mark, which only the cut's copy sets): also
// after an edit, which one Undo then takes back.
TEST(SelectionCommandsScenario, ADeleteIsOneUndoStepOfWhatLeftTheBoardOrNone) {
  const auto padAndSegment = [](TScenario& s) {
    PickR1Pin1(s);
    s.Click(kOnW1, Qt::LeftButton, Qt::ShiftModifier);
    const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
    ASSERT_EQ(held.GetSelectedPadCount(), 1);
    ASSERT_EQ(held.GetSelectedTrackSegCount(), 1);
  };
  const auto part = [](TScenario& s) {
    s.Click(MmPoint(35, 15));
    ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedComponentCount(), 1);
  };
  const auto key = [](TScenario& s) { s.Key(Qt::Key_Delete); };
  const auto cut = [](TScenario& s) { ASSERT_TRUE(s.Trigger("Edit", "Cut")); };
  using platform::MsgResult;
  const struct {
    const char* Name;
    std::function<void(TScenario&)> Pick, Remove;
    MsgResult Answer;  // Cancel: no question
    bool SegmentGoes, Modified;
  } rows[] = {
      {"pad and segment, the Delete key", padAndSegment, key, MsgResult::Cancel, true, true},
      {"pad and segment, Edit > Cut", padAndSegment, cut, MsgResult::Cancel, false, true},
      {"part, the Delete key, No", part, key, MsgResult::No, false, false},
      {"part, Edit > Cut, No", part, cut, MsgResult::No, false, true},
  };
  const auto remove = [](TScenario& s, const auto& row) {
    row.Pick(s);
    if (row.Answer != MsgResult::Cancel) s.Boxes().Push(row.Answer);
    row.Remove(s);
    s.Key(Qt::Key_Escape);
    EXPECT_EQ(s.Boxes().Pending(), 0u) << "the question was not asked";
    EXPECT_EQ(s.UnansweredDialogs(), 0);
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TBoardFile file("delete-step.Brevan", kRouteFieldBoard);
    ASSERT_TRUE(file.Ok()) << file.Error();
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    remove(s, row);
    EXPECT_EQ(SegmentCountOfNet(s.Board(), "W1"), row.SegmentGoes ? 0 : 1);
    EXPECT_EQ(s.Board().GetModified(), row.Modified ? 1 : 0);
    ExpectCleanBoardAndScreen(s, "after the delete");
    if (row.SegmentGoes) {
      const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
      EXPECT_EQ(replay.Undos, 1);
      EXPECT_EQ(replay.Redos, 1);
      EXPECT_TRUE(replay.Clean()) << replay.Text();
      ASSERT_TRUE(s.Trigger("Edit", "Undo"));
      EXPECT_EQ(s.DifferencesFromOpened(), "");
      EXPECT_TRUE(s.CheckScreen("after the undo"));
      continue;
    }
    EXPECT_FALSE(s.Frame().UndoLog->GetCanUndo()) << "a step for nothing deleted";
    EXPECT_EQ(s.DifferencesFromOpened(), "");

    s.Click(MmPoint(12.825, 15));  // W2's segment
    ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedTrackSegCount(), 1);
    ASSERT_TRUE(s.Trigger("Edit", "Clear"));
    ASSERT_EQ(SegmentCountOfNet(s.Board(), "W2"), 0);
    const std::int32_t history = s.Frame().UndoLog->GetCommandCount();
    remove(s, row);
    EXPECT_EQ(s.Frame().UndoLog->GetCommandCount(), history) << "the history changed";
    ExpectCleanBoardAndScreen(s, "after the second delete");
    const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
    EXPECT_EQ(replay.Undos, 1);
    EXPECT_TRUE(replay.Clean()) << replay.Text();
  }
}

// Copy of nothing but a component's pad keeps what the clipboard held (R2,
// copied before) and waits for no reference click; the status bar says why.
TEST(SelectionCommandsScenario, CopyOfOnlyAComponentsPadsKeepsTheClipboardAndSaysWhy) {
  TBoardFile file("pads-copy.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  s.Click(MmPoint(35, 15));
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedComponentCount(), 1);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(MmPoint(35, 15));  // the reference point
  const TBrevanDatabase& clipboard = *s.Frame().ClipboardDatabase;
  ASSERT_EQ(clipboard.GetObjectCount(), 1);
  ASSERT_EQ(clipboard.GetSelectedComponentCount(), 1);
  s.Key(Qt::Key_Escape);

  PickR1Pin1(s);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  EXPECT_EQ(HoverPanel(s), kNothingCopied);
  EXPECT_EQ(clipboard.GetObjectCount(), 1) << "the clipboard lost what it held";
  ASSERT_EQ(clipboard.GetSelectedComponentCount(), 1);
  EXPECT_EQ(clipboard.GetSelectedComponent(0)->GetDesignator().GetText(), "R2");
  EXPECT_EQ(s.Frame().GetEditTool(), EditNone) << "a reference click is awaited";
  s.Key(Qt::Key_Escape);
  ExpectCleanBoardAndScreen(s, "after the copy");
  EXPECT_EQ(s.DifferencesFromOpened(), "");
}

// A copy of nothing the clipboard takes says so and changes nothing: W1's
// segment clicked alone, and an area round W2's segment that catches the pads
// of R5 and R6 at its ends with it (R2 copied before). Each Edit > Copy names
// why, asks for no reference point, and the clipboard keeps R2, which Paste
// still places. (The clipboard was emptied, the reference point asked, and
// Paste stayed disabled.)
TEST(SelectionCommandsScenario, CopyOfOnlyRoutedObjectsKeepsTheClipboardAndSaysWhy) {
  const std::string nothingCopyable =
      "Nothing copied: tracks, vias and flying lines are not copied (select components, free pads, shapes, texts or "
      "dimensions)";
  TBoardFile file("routed-copy.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  s.Click(MmPoint(35, 15));
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(MmPoint(35, 15));  // the reference point
  const TBrevanDatabase& clipboard = *s.Frame().ClipboardDatabase;
  ASSERT_EQ(clipboard.GetSelectedComponentCount(), 1);
  s.Key(Qt::Key_Escape);
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  const auto expectRefused = [&](const std::string& step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(s.Trigger("Edit", "Copy"));
    EXPECT_EQ(HoverPanel(s), nothingCopyable);
    EXPECT_EQ(s.Frame().GetEditTool(), EditNone) << "a reference click is awaited";
    ASSERT_EQ(clipboard.GetObjectCount(), 1) << "the clipboard lost what it held";
    ASSERT_EQ(clipboard.GetSelectedComponentCount(), 1);
    EXPECT_EQ(clipboard.GetSelectedComponent(0)->GetDesignator().GetText(), "R2");
    EXPECT_TRUE(s.Enabled("Edit", "Paste"));
    s.Key(Qt::Key_Escape);
    ExpectCleanBoardAndScreen(s, step);
    EXPECT_EQ(s.DifferencesFromOpened(), "");
  };
  s.Click(kOnW1);
  ASSERT_EQ(held.GetSelectedTrackSegCount(), 1);
  ASSERT_EQ(held.GetObjectCount(), 1);
  expectRefused("W1's segment clicked");
  ASSERT_TRUE(s.Trigger("Edit/Select", "Inside Area"));
  s.Click(MmPoint(12.3, 8.3));
  s.Click(MmPoint(13.35, 21.7));
  ASSERT_EQ(held.GetSelectedPadCount(), 2);
  ASSERT_GE(held.GetSelectedTrackSegCount(), 1);
  ASSERT_EQ(held.GetSelectedComponentCount(), 0);
  expectRefused("an area round W2's segment");
  const std::int32_t count = s.Board().GetComponentSystem().AllComponents()->GetComponentCount();
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  s.Click(MmPoint(30, 8));
  EXPECT_EQ(s.Board().GetComponentSystem().AllComponents()->GetComponentCount(), count + 1) << "R2 was not pasted";
  ExpectCleanBoardAndScreen(s, "after the paste");
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.Board().GetComponentSystem().AllComponents()->GetComponentCount(), count);
  ExpectCleanBoardAndScreen(s, "after the undo");
}

// Edit > Paste Array of `columns` by `rows` copies, `dx` and `dy` apart (board
// units, typed in the board's unit).
void PasteArray(TScenario& s, int columns, int rows, std::int32_t dx, std::int32_t dy) {
  s.OnDialog([&s, columns, rows, dx, dy](QDialog& dialog) {
    auto* array = dynamic_cast<TPasteArrayDialog*>(&dialog);
    if (array == nullptr) return int(QDialog::Rejected);
    const auto typed = [&s](std::int32_t units) {
      std::ostringstream text;
      text << double(units) / s.Board().GetUnitScale();
      return text.str();
    };
    array->LinearRadio->click();
    Retype(array->HorizontalCountEdit, std::to_string(columns));
    Retype(array->HorizontalIncrementEdit, typed(dx));
    Retype(array->VerticalCountEdit, std::to_string(rows));
    Retype(array->VerticalIncrementEdit, typed(dy));
    array->Okbtn->click();
    return dialog.result();
  });
  ASSERT_TRUE(s.Trigger("Edit", "Paste Array"));
  s.OnDialog(nullptr);
  EXPECT_EQ(s.UnansweredDialogs(), 0);
}

// Edit > Select > Inside Area takes a part whole when its outline (the box of
// its footprint, the footprint's own texts included) lies inside the area, and
// its pads, designator and comment each by its own box. Two clicks round R1's
// pads alone take the pads (R2 copied before): Copy and Paste Array each say
// why they copy nothing, the clipboard keeps R2 and the pads stay selected.
// (Paste Array took them out of the selection, left them looking selected and
// said that nothing was selected.) Two clicks round R1's outline take R1:
// Copy, the reference click and a Paste Array of one column and two rows,
// 5 mm apart, put a copy of R1 5 mm above it, which one Undo takes back.
TEST(SelectionCommandsScenario, AnAreaRoundAWholePartTakesItForCopyAndPasteArray) {
  const std::int32_t mm = bench::MmToUnits(1);
  const auto grown = [mm](TRect box, double byMm) {
    const std::int32_t d = static_cast<std::int32_t>(byMm * mm);
    return TRect{box.Left - d, box.Top + d, box.Right + d, box.Bottom - d};
  };
  const auto selectInside = [](TScenario& s, const TRect& area) {
    ASSERT_TRUE(s.Trigger("Edit/Select", "Inside Area"));
    s.Click({area.Left, area.Top});
    s.Click({area.Right, area.Bottom});
  };
  const auto part = [](TScenario& s, const char* designator) -> TPCBComponent* {
    const TPCBComponentClass& all = *s.Board().GetComponentSystem().AllComponents();
    for (std::int32_t i = 1; i < all.GetComponentCount(); ++i)
      if (all.GetComponent(i)->GetDesignator().GetText() == designator) return all.GetComponent(i);
    return nullptr;
  };
  // Edit > Paste Array, one column of two rows 5 mm apart.
  const auto pasteArray = [mm](TScenario& s) { PasteArray(s, 1, 2, 0, 5 * mm); };
  TBoardFile file("area-copy.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  {
    SCOPED_TRACE("round R1's pads");
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    TPCBComponent* r1 = part(s, "R1");
    TPCBComponent* r2 = part(s, "R2");
    ASSERT_NE(r1, nullptr);
    ASSERT_NE(r2, nullptr);
    s.Click(r2->GetPosition());
    ASSERT_TRUE(s.Trigger("Edit", "Copy"));
    s.Click(r2->GetPosition());  // the reference point
    const TBrevanDatabase& clipboard = *s.Frame().ClipboardDatabase;
    ASSERT_EQ(clipboard.GetSelectedComponentCount(), 1);
    s.Key(Qt::Key_Escape);
    TRect pads = r1->GetPad(0)->GetBox();
    const TRect other = r1->GetPad(1)->GetBox();
    pads = {std::min(pads.Left, other.Left), std::max(pads.Top, other.Top), std::max(pads.Right, other.Right),
            std::min(pads.Bottom, other.Bottom)};
    selectInside(s, grown(pads, 0.3));
    const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
    EXPECT_EQ(held.GetSelectedComponentCount(), 0) << "R1 taken by an area that does not hold its outline";
    ASSERT_EQ(held.GetSelectedPadCount(), 2);
    ASSERT_EQ(held.GetObjectCount(), 2);
    ASSERT_TRUE(s.Trigger("Edit", "Copy"));
    EXPECT_EQ(HoverPanel(s), kNothingCopied);
    EXPECT_EQ(s.Frame().GetEditTool(), EditNone) << "a reference click is awaited";
    const std::int32_t count = s.Board().GetComponentSystem().AllComponents()->GetComponentCount();
    pasteArray(s);
    EXPECT_EQ(HoverPanel(s), kNothingArrayed);
    EXPECT_EQ(s.Board().GetComponentSystem().AllComponents()->GetComponentCount(), count);
    ASSERT_EQ(clipboard.GetSelectedComponentCount(), 1);
    EXPECT_EQ(clipboard.GetSelectedComponent(0)->GetDesignator().GetText(), "R2");
    EXPECT_EQ(held.GetSelectedPadCount(), 2) << "the pads left the selection";
    for (std::int32_t p = 0; p < r1->GetPadCount(); ++p)
      EXPECT_EQ(r1->GetPad(p)->GetSelected(), 1) << "pad " << p << " no longer looks selected";
    EXPECT_TRUE(s.CheckScreen("after the paste array"));
    s.Key(Qt::Key_Escape);
    ExpectCleanBoardAndScreen(s, "after the copy and the paste array of the pads");
    EXPECT_EQ(s.DifferencesFromOpened(), "");
  }
  {
    SCOPED_TRACE("round R1's outline");
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    TPCBComponent* r1 = part(s, "R1");
    ASSERT_NE(r1, nullptr);
    const TPoint centre = r1->GetPosition();
    TRect outline{};
    ASSERT_TRUE(r1->GetOutlineBox(0, outline));
    selectInside(s, grown(outline, 0.3));
    const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
    ASSERT_EQ(held.GetSelectedComponentCount(), 1) << "R1 left out of an area that holds its outline";
    EXPECT_EQ(held.GetSelectedComponent(0), r1);
    ASSERT_TRUE(s.Trigger("Edit", "Copy"));
    s.Click(centre);  // the reference point
    ASSERT_EQ(s.Frame().ClipboardDatabase->GetSelectedComponentCount(), 1);
    const TPCBComponentClass& all = *s.Board().GetComponentSystem().AllComponents();
    const std::int32_t count = all.GetComponentCount();
    pasteArray(s);
    EXPECT_EQ(HoverPanel(s).find("Paste Array"), std::string::npos) << HoverPanel(s);
    ASSERT_EQ(all.GetComponentCount(), count + 1) << "Paste Array made no copy of R1";
    const TPoint copy = all.GetComponent(count)->GetPosition();
    EXPECT_EQ(copy.X, centre.X);
    EXPECT_NEAR(copy.Y, centre.Y + 5 * mm, 1000) << "the step as typed in the board's unit";
    ExpectCleanBoardAndScreen(s, "after the paste array");
    ASSERT_TRUE(s.Trigger("Edit", "Undo"));
    EXPECT_EQ(all.GetComponentCount(), count);
    ExpectCleanBoardAndScreen(s, "after the undo");
  }
}

// On the 1,000-part board with its pours: an area round C47's pads alone and
// Edit > Copy (refused, the clipboard keeps C48), then a click on C47's pin 1
// with the flying line of +3V3 chosen from the list of what lies there, and
// Edit > Paste Array of 3 columns and 1 row. The array copies nothing of a
// flying line: the status bar says so and the board, its modified mark and
// the selection stay as they were. (It said "no copies to make (columns x
// rows is 0)".) Then C47 itself picked and an array of 2000 x 1000 asked:
// refused as too many copies (it said the same).
TEST(SelectionCommandsScenario, PasteArraySaysWhyItCopiesNothingOfAPickedFlyingLine) {
  std::string error;
  const std::string& file = Synth1000BoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());
  const TPCBComponentClass& all = *s.Board().GetComponentSystem().AllComponents();
  const auto part = [&all](const char* designator) -> TPCBComponent* {
    for (std::int32_t i = 1; i < all.GetComponentCount(); ++i)
      if (all.GetComponent(i)->GetDesignator().GetText() == designator) return all.GetComponent(i);
    return nullptr;
  };
  TPCBComponent* c47 = part("C47");
  TPCBComponent* c48 = part("C48");
  ASSERT_NE(c47, nullptr);
  ASSERT_NE(c48, nullptr);
  const std::int32_t mm = bench::MmToUnits(1);
  TRect pads = c47->GetPad(0)->GetBox();
  for (std::int32_t p = 1; p < c47->GetPadCount(); ++p) {
    const TRect b = c47->GetPad(p)->GetBox();
    pads = {std::min(pads.Left, b.Left), std::max(pads.Top, b.Top), std::max(pads.Right, b.Right),
            std::min(pads.Bottom, b.Bottom)};
  }
  s.ZoomArea({pads.Left - 3 * mm, pads.Top + 3 * mm}, {pads.Right + 3 * mm, pads.Bottom - 3 * mm});
  s.Click(c48->GetPosition());
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(c48->GetPosition());  // the reference point
  s.Key(Qt::Key_Escape);
  const TBrevanDatabase& clipboard = *s.Frame().ClipboardDatabase;
  ASSERT_EQ(clipboard.GetSelectedComponentCount(), 1);
  const std::int32_t d = mm / 10;
  ASSERT_TRUE(s.Trigger("Edit/Select", "Inside Area"));
  s.Click({pads.Left - d, pads.Top + d});
  s.Click({pads.Right + d, pads.Bottom - d});
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  ASSERT_EQ(held.GetSelectedPadCount(), c47->GetPadCount());
  ASSERT_EQ(held.GetObjectCount(), c47->GetPadCount());
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  EXPECT_EQ(HoverPanel(s), kNothingCopied);
  ASSERT_EQ(clipboard.GetSelectedComponentCount(), 1);
  const auto pasteArray = [&s](const char* columns, const char* rows) {
    s.OnDialog([columns, rows](QDialog& dialog) {
      auto* array = dynamic_cast<TPasteArrayDialog*>(&dialog);
      if (array == nullptr) return int(QDialog::Rejected);
      array->LinearRadio->click();
      Retype(array->HorizontalCountEdit, columns);
      Retype(array->VerticalCountEdit, rows);
      array->Okbtn->click();
      return dialog.result();
    });
    ASSERT_TRUE(s.Trigger("Edit", "Paste Array"));
    s.OnDialog(nullptr);
    EXPECT_EQ(s.UnansweredDialogs(), 0);
  };
  const std::int32_t count = all.GetComponentCount();
  const auto modified = s.Board().GetModified();
  {
    SCOPED_TRACE("the flying line at C47's pin 1");
    ChooseOnTheList(s, TFormChooseDialog::TKind::SigFly);
    s.Click(c47->GetPad(0)->GetPosition());
    s.OnDialog(nullptr);
    ASSERT_EQ(held.GetSelectedSigFlyCount(), 1);
    ASSERT_EQ(held.GetObjectCount(), 1);
    pasteArray("3", "1");
    EXPECT_EQ(HoverPanel(s), "Paste Array copies nothing: it copies components, free pads, free shapes and texts");
    EXPECT_EQ(all.GetComponentCount(), count);
    EXPECT_EQ(s.Board().GetModified(), modified) << "a paste array of nothing changed the modified mark";
    EXPECT_EQ(held.GetSelectedSigFlyCount(), 1) << "the flying line left the selection";
    EXPECT_TRUE(s.CheckScreen("after the paste array of the flying line"));
    s.Key(Qt::Key_Escape);
  }
  {
    SCOPED_TRACE("C47 in an array of 2000 x 1000");
    ChooseOnTheList(s, TFormChooseDialog::TKind::Component);
    s.Click(c47->GetPad(0)->GetPosition());
    s.OnDialog(nullptr);
    ASSERT_EQ(held.GetSelectedComponentCount(), 1);
    pasteArray("2000", "1000");
    EXPECT_EQ(HoverPanel(s), "Paste Array: too many copies (columns x rows is over 1000000)");
    EXPECT_EQ(all.GetComponentCount(), count);
    EXPECT_EQ(s.Board().GetModified(), modified);
    s.Key(Qt::Key_Escape);
  }
  ExpectCleanBoardAndScreen(s, "after the paste arrays");
  EXPECT_EQ(s.DifferencesFromOpened(), "");
}

// On the poured 1,000-part board, C48 taken by a generous area (its texts
// inside it), copied and pasted as an array of three columns 130 mil apart;
// Undo takes the two copies off and the screen shows C48 as a fresh drawing
// does: the Undo redraws only the copies' area, which takes in part of C48, so
// C48's fab outline and pads there must be drawn again in the board's order.
TEST(SelectionCommandsScenario, UndoOfAPasteArrayBesideItsPartRedrawsThePart) {
  std::string error;
  const std::string& path = Synth1000BoardFile(error);
  ASSERT_FALSE(path.empty()) << error;
  TScenario s(path);
  ASSERT_TRUE(s.Open());
  const TPCBComponentClass& all = *s.Board().GetComponentSystem().AllComponents();
  TPCBComponent* c48 = nullptr;
  for (std::int32_t i = 1; i < all.GetComponentCount(); ++i)
    if (all.GetComponent(i)->GetDesignator().GetText() == "C48") c48 = all.GetComponent(i);
  ASSERT_NE(c48, nullptr);
  const TPoint centre = c48->GetPosition();
  // Two notches in about C48: the copies' area, redrawn by the Undo, takes in
  // C48's right half and stays under half the view.
  for (int notch = 0; notch < 2; ++notch) s.Wheel(centre, 120);
  TRect area{};
  ASSERT_TRUE(c48->GetOutlineBox(0, area));
  for (const TRect& b : {c48->GetBox(), c48->GetDesignator().GetBox(), c48->GetComment().GetBox()})
    area = {std::min({area.Left, b.Left, b.Right}), std::max({area.Top, b.Top, b.Bottom}),
            std::max({area.Right, b.Left, b.Right}), std::min({area.Bottom, b.Top, b.Bottom})};
  const std::int32_t margin = bench::MmToUnits(1);
  ASSERT_TRUE(s.Trigger("Edit/Select", "Inside Area"));
  s.Click({area.Left - margin, area.Top + margin});
  s.Click({area.Right + margin, area.Bottom - margin});
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  ASSERT_EQ(held.GetSelectedComponentCount(), 1);
  ASSERT_EQ(held.GetSelectedComponent(0), c48);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(centre);  // the reference point
  const std::int32_t count = all.GetComponentCount();
  PasteArray(s, 3, 1, bench::MmToUnits(130 * 0.0254), 0);  // 130 mil apart
  ASSERT_EQ(all.GetComponentCount(), count + 2) << "Paste Array made no two copies of C48";
  EXPECT_TRUE(s.CheckScreen("after the paste array"));
  s.Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(all.GetComponentCount(), count);
  ExpectCleanBoardAndScreen(s, "after the undo");
}

// A click of the delete pick that deletes nothing keeps the history: Undo stays
// enabled and takes back the deletion before it.
TEST(SelectionCommandsScenario, TheDeletePickKeepsTheHistoryWhenAClickDeletesNothing) {
  TBoardFile file("pick-keeps.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  s.Click(kOnW1);
  ASSERT_TRUE(s.Trigger("Edit", "Clear"));
  ASSERT_EQ(SegmentCountOfNet(s.Board(), "W1"), 0);
  ASSERT_TRUE(s.Trigger("Edit", "Delete"));
  ChooseOnTheList(s, TFormChooseDialog::TKind::Pad);
  s.Click(kR1Pin1);
  s.OnDialog(nullptr);
  s.Key(Qt::Key_Escape);
  EXPECT_TRUE(s.Enabled("Edit", "Undo")) << "Undo greyed after a click that deleted nothing";
  ExpectCleanBoardAndScreen(s, "after the click");
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(SegmentCountOfNet(s.Board(), "W1"), 1);
  EXPECT_EQ(s.DifferencesFromOpened(), "");
}

// ------------------------------------------------------------ Space, Delete

// R2 picked and turned by Space stays picked: Delete (Edit > Clear) then
// takes it away; Undo twice gives the board opened.
TEST(SelectionCommandsScenario, DeleteAfterASpaceTurnOfTheSelection) {
  TBoardFile file("space-delete.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const TPCBComponentClass& parts = *s.Board().GetComponentSystem().FindClassByID(0);
  s.Click(MmPoint(35, 15));
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedComponentCount(), 1);
  const double before = parts.FindComponentByDesignator("R2")->GetRotation();
  s.Key(Qt::Key_Space);
  ASSERT_NE(parts.FindComponentByDesignator("R2")->GetRotation(), before);
  EXPECT_EQ(s.Frame().GetSelectDatabase()->GetSelectedComponentCount(), 1) << "the turn let R2 go";
  EXPECT_TRUE(s.CheckScreen("after the turn"));
  s.Boxes().Push(platform::MsgResult::Yes);
  ASSERT_TRUE(s.Trigger("Edit", "Clear"));
  EXPECT_EQ(parts.FindComponentByDesignator("R2"), nullptr) << "Delete after the turn did nothing";
  // Nothing is selected now: the status bar describes no deleted part, the
  // commands on a selection are off, and a pick command's prompt shows.
  EXPECT_EQ(HoverPanel(s).find("R2"), std::string::npos) << HoverPanel(s);
  EXPECT_FALSE(s.Enabled("Edit", "Cut"));
  EXPECT_FALSE(s.Enabled("Edit", "Copy"));
  ExpectCleanBoardAndScreen(s, "after the delete");
  ASSERT_TRUE(s.Trigger("Edit", "Change"));
  EXPECT_FALSE(HoverPanel(s).empty()) << "no prompt for Edit > Change";
  s.Key(Qt::Key_Escape);
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_EQ(replay.Undos, 2);
  EXPECT_TRUE(replay.Clean()) << replay.Text();
}

// ------------------------------------------------------ the undo history

// Clicks a segment's midpoint (the segment's line chosen when a list comes
// up) and deletes it by Edit > Clear.
void DeleteSegmentAt(TScenario& s, TPoint at) {
  ChooseOnTheList(s, TFormChooseDialog::TKind::TrackSeg);
  s.Click(at);
  s.OnDialog(nullptr);
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedTrackSegCount(), 1);
  ASSERT_TRUE(s.Trigger("Edit", "Clear"));
  // A flying line picked with the segment may stay selected, but only one
  // still on the board: the track built again freed its old ones.
  std::set<const TSigFly*> live;
  const TNetClass* all = s.Board().GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < all->GetNetCount(); ++n)
    for (std::int32_t t = 0; t < all->GetNet(n)->GetTrackCount(); ++t) {
      const TTrack* track = all->GetNet(n)->GetTrack(t);
      for (std::int32_t k = 0; k < track->GetFlyCount(); ++k) live.insert(track->GetFly(k));
    }
  const TBrevanSelection& left = *s.Frame().GetSelectDatabase();
  for (std::int32_t i = 0; i < left.GetSelectedSigFlyCount(); ++i)
    EXPECT_EQ(live.count(left.GetSelectedSigFly(i)), 1u) << "a freed flying line is still selected";
}

// A routed segment of one track a net, up to `count`: of a track before its
// net's last where there is one, else of any.
std::vector<TPoint> SegmentsToDelete(TBrevanDatabase& db, int count) {
  std::vector<TPoint> inner, any;
  const TNetClass* all = db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    const TSingleNet* net = all->GetNet(i);
    if (net->GetNetID() == 0) continue;
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
      if (const TTrack* track = net->GetTrack(t); track->GetSegCount() > 0) {
        (t + 1 < net->GetTrackCount() ? inner : any).push_back(Midpoint(*track->GetSeg(0)));
        break;
      }
  }
  inner.insert(inner.end(), any.begin(), any.end());
  if (static_cast<int>(inner.size()) > count) inner.resize(static_cast<std::size_t>(count));
  return inner;
}

// On the sample board: segments of four nets deleted, undos and redos
// between; then everything undone must give the board opened, track for
// track in its nets' order, and redone the board as edited.
TEST(SelectionCommandsScenario, ALongMixedHistoryOnTheSampleBoard) {
  TScenario s(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Brevan");
  ASSERT_TRUE(s.Open());
  const std::vector<TPoint> targets = SegmentsToDelete(s.Board(), 4);
  ASSERT_EQ(targets.size(), 4u);
  DeleteSegmentAt(s, targets[0]);
  DeleteSegmentAt(s, targets[1]);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  DeleteSegmentAt(s, targets[2]);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  DeleteSegmentAt(s, targets[3]);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(s.UnansweredDialogs(), 0);
  ExpectCleanBoardAndScreen(s, "after the history");
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_TRUE(replay.Clean()) << replay.Text();
}

// Net B under the pour of GND in two tracks, R5 to R6 and R6 to R7: the first
// deleted, undone and redone, then the whole history replayed.
const std::string kTrackUnderPourBoard =
    SmallBoard({kR0603Pads, kR0603Courtyard, kR0603Texts}, std::string(kPouredHalfBody) + R"(net B
part R5 R0603 8 19
pin R5 2 B
part R6 R0603 35 19
pin R6 1 B
part R7 R0603 35 25
pin R7 1 B
seg 8.825 19 34.175 19 top 0.25 B
seg 34.175 19 34.175 25 top 0.25 B
)");

TEST(SelectionCommandsScenario, ATrackUnderAPourDeletedThenUndoneAndRedone) {
  TBoardFile file("under-pour.Brevan", kTrackUnderPourBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  ASSERT_EQ(SegmentCountOfNet(s.Board(), "B"), 2);
  DeleteSegmentAt(s, MmPoint(20, 19));
  ASSERT_EQ(SegmentCountOfNet(s.Board(), "B"), 1);
  ASSERT_TRUE(s.WaitForRepour());
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_EQ(s.DifferencesFromOpened(), "");
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  ASSERT_TRUE(s.WaitForRepour());
  ASSERT_EQ(SegmentCountOfNet(s.Board(), "B"), 1);
  EXPECT_EQ(s.UnansweredDialogs(), 0);
  ExpectCleanBoardAndScreen(s, "after the redo");
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_TRUE(replay.Clean()) << replay.Text();
}

// Edit > Deselect All, with the screen checked after it; the board is left as
// it was opened, no question unanswered.
void DeselectAllToTheOpenedBoard(TScenario& s) {
  ASSERT_TRUE(s.Trigger("Edit/Deselect", "All"));
  EXPECT_EQ(s.Frame().GetSelectDatabase()->GetObjectCount(), 0);
  ExpectCleanBoardAndScreen(s, "after Deselect All");
  EXPECT_EQ(s.DifferencesFromOpened(), "");
  EXPECT_EQ(s.UnansweredDialogs(), 0);
}

// The designators of the selected parts.
std::set<std::string> SelectedParts(const TBrevanSelection& sel) {
  std::set<std::string> parts;
  for (std::int32_t i = 0; i < sel.GetSelectedComponentCount(); ++i)
    if (sel.GetSelectedComponent(i)->GetID() != 0)
      parts.insert(std::string(sel.GetSelectedComponent(i)->GetDesignator().GetText()));
  return parts;
}

// Sweeps from the margin on the half-poured board: the first takes R3 in the
// pour and lets go of R1 picked before, the next takes the top row (R1, R2 and
// net A's track) and lets go of R3, one over nothing lets go of all, and Edit >
// Deselect All lets go of a sweep's pick. Each step's screen equals a fresh
// redraw (the scenario checks it); the board is left as it was opened.
TEST(SelectionCommandsScenario, SweepsAndDeselectAllOnAPouredBoard) {
  TBoardFile file("sweep-pour.Brevan", kPouredHalfBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.WaitForRepour());
  const TBrevanSelection& sel = *s.Frame().GetSelectDatabase();
  s.Click(MmPoint(5, 8));
  ASSERT_GT(sel.GetObjectCount(), 0);
  struct TSweep {
    const char* Name;
    TPoint From, To;
    std::set<std::string> Parts;
    bool Something;
  };
  const TSweep sweeps[] = {
      {"round R3 in the pour", MmPoint(-0.6, 30.6), MmPoint(16, 18), {"R3"}, true},
      {"round the top row", MmPoint(-0.6, -0.6), MmPoint(40.6, 12), {"R1", "R2"}, true},
      {"over nothing", MmPoint(-0.6, -0.6), MmPoint(-0.3, -0.3), {}, false},
      {"round R3 again", MmPoint(-0.6, 30.6), MmPoint(16, 18), {"R3"}, true},
  };
  for (const TSweep& sweep : sweeps) {
    s.Drag(sweep.From, sweep.To, 6);
    EXPECT_EQ(SelectedParts(sel), sweep.Parts) << sweep.Name;
    EXPECT_EQ(sel.GetObjectCount() > 0, sweep.Something) << sweep.Name;
    ExpectCleanBoardAndScreen(s, sweep.Name);
  }
  DeselectAllToTheOpenedBoard(s);
}

// The board kept as "deleted" is one step of the history: Undo gives back the
// board opened (`afterUndo` checks more of it), Redo the board kept, each with
// a clean board and screen.
void ExpectTheDeleteOneStepOfTheHistory(TScenario& s, const std::function<void()>& afterUndo) {
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.DifferencesFromOpened(), "");
  afterUndo();
  ExpectCleanBoardAndScreen(s, "after the undo");
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(s.DifferencesFromKept("deleted"), "");
  ExpectCleanBoardAndScreen(s, "after the redo");
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_EQ(replay.Undos, 1);
  EXPECT_TRUE(replay.Clean()) << replay.Text();
}

std::size_t PouredPieceCount(const TBrevanDatabase& board) {
  std::size_t pieces = 0;
  const TSmartCopperSystem& pours = board.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) pieces += pours.GetSmartCopper(i)->GetPieceList().size();
  return pieces;
}

// What a Delete takes on the half-poured board: R3 and the poured piece under
// a Shift click, or R3, R4 and the whole pour under a sweep round the pour
// (drawn selected at once). Delete (the key, or Edit > Cut) asks before it
// changes anything: "No" leaves the board as opened, "Yes" takes the parts and
// the copper, and one Undo brings back all of it, the copper included; Redo
// takes it again.
TEST(SelectionCommandsScenario, APouredPieceOrPourAndPartsDeletedAskFirstAndComeBackWhole) {
  const auto key = [](TScenario& s) { s.Key(Qt::Key_Delete); };
  const auto cut = [](TScenario& s) { ASSERT_TRUE(s.Trigger("Edit", "Cut")); };
  const auto clicks = [](TScenario& s) {
    s.Click(MmPoint(10, 22));
    s.Click(MmPoint(20, 26), Qt::LeftButton, Qt::ShiftModifier);
  };
  const auto sweep = [](TScenario& s) { s.Drag(MmPoint(-0.6, 30.6), MmPoint(40.6, 13), 6); };
  const struct {
    const char* Name;
    std::function<void(TScenario&)> Pick, Remove;
    std::set<std::string> Parts;
    std::int32_t Pours;  // pours the pick takes whole
  } rows[] = {
      {"a piece and a part, the Delete key", clicks, key, {"R3"}, 0},
      {"a piece and a part, Edit > Cut", clicks, cut, {"R3"}, 0},
      {"a sweep round the pour, the Delete key", sweep, key, {"R3", "R4"}, 1},
      {"a sweep round the pour, Edit > Cut", sweep, cut, {"R3", "R4"}, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TBoardFile file("delete-pour.Brevan", kPouredHalfBoard);
    ASSERT_TRUE(file.Ok()) << file.Error();
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.WaitForRepour());
    const std::size_t pieces = PouredPieceCount(s.Board());
    ASSERT_GT(pieces, 0u);
    const TBrevanSelection& sel = *s.Frame().GetSelectDatabase();
    std::size_t picked = 0;
    const auto pick = [&](const std::string& step) {
      row.Pick(s);
      EXPECT_EQ(SelectedParts(sel), row.Parts) << step;
      EXPECT_EQ(sel.GetSelectedPourOutlineCount(), row.Pours) << step;
      picked = row.Pours > 0 ? pieces : static_cast<std::size_t>(sel.GetSelectedPourPieceCount());
      EXPECT_GT(picked, 0u) << step;
      ExpectCleanBoardAndScreen(s, step);
    };
    pick("the pick");

    s.Boxes().Push(platform::MsgResult::No);
    row.Remove(s);
    EXPECT_EQ(s.Boxes().Pending(), 0u) << "the question was not asked";
    EXPECT_EQ(PouredPieceCount(s.Board()), pieces) << "No lost poured copper";
    EXPECT_EQ(s.DifferencesFromOpened(), "");
    EXPECT_FALSE(s.Frame().UndoLog->GetCanUndo()) << "a step for nothing deleted";
    ExpectCleanBoardAndScreen(s, "after No");
    s.Key(Qt::Key_Escape);
    ASSERT_TRUE(s.Trigger("Edit/Deselect", "All"));

    pick("the pick again");
    s.Boxes().Push(platform::MsgResult::Yes);
    row.Remove(s);
    EXPECT_EQ(s.Boxes().Pending(), 0u) << "the question was not asked";
    s.Key(Qt::Key_Escape);
    EXPECT_EQ(SelectedParts(sel), std::set<std::string>{});
    EXPECT_EQ(s.Board().GetSmartCopperSystem().GetSmartCopperCount(), 1 - row.Pours);
    EXPECT_EQ(PouredPieceCount(s.Board()), pieces - picked);
    ExpectCleanBoardAndScreen(s, "after the delete");
    ASSERT_TRUE(s.KeepBoard("deleted"));
    ExpectTheDeleteOneStepOfTheHistory(s, [&] { EXPECT_EQ(PouredPieceCount(s.Board()), pieces); });
  }
}

// Plain clicks on the half-poured board, each changing the selection: R3 in
// the pour, R4 beside it, R4 again, the bare pour between them, nothing above
// it, R1 on the top row; then Edit > Deselect All, which draws anew only the
// area of what it lets go. Each step's screen equals a fresh redraw (the
// scenario checks it: the pour's pieces reaching into a redrawn area are drawn
// there as a whole redraw draws them); the board is left as it was opened.
TEST(SelectionCommandsScenario, ClicksAndDeselectAllOnAPouredBoard) {
  TBoardFile file("click-pour.Brevan", kPouredHalfBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.WaitForRepour());
  const TBrevanSelection& sel = *s.Frame().GetSelectDatabase();
  struct TClick {
    const char* Name;
    TPoint At;
    std::set<std::string> Parts;
    bool Something;
  };
  const TClick clicks[] = {
      {"R3 in the pour", MmPoint(10, 22), {"R3"}, true},
      {"R4 beside it", MmPoint(30, 22), {"R4"}, true},
      {"R4 again", MmPoint(30, 22), {"R4"}, true},
      {"the bare pour", MmPoint(20, 26), {}, true},
      {"nothing above the pour", MmPoint(20, 12), {}, false},
      {"R1 on the top row", MmPoint(5, 8), {"R1"}, true},
  };
  for (const TClick& click : clicks) {
    s.Click(click.At);
    EXPECT_EQ(SelectedParts(sel), click.Parts) << click.Name;
    EXPECT_EQ(sel.GetObjectCount() > 0, click.Something) << click.Name;
    ExpectCleanBoardAndScreen(s, click.Name);
  }
  DeselectAllToTheOpenedBoard(s);
}

// Clicks and sweeps that replace a held selection on the half-poured board:
// a sweep takes R3 and R4 in the pour, a click on R4 among them keeps R4
// alone, one on R3 takes R3 instead, a sweep round the top row lets go of it,
// a click on R2 keeps R2 alone and one above the pour lets go of all. Each
// release draws anew the areas of the selection as it was and as it is; each
// step's screen equals a fresh redraw (the scenario checks it after every
// event) and the board is left as it was opened.
TEST(SelectionCommandsScenario, ClicksAndSweepsReplacingAHeldSelection) {
  TBoardFile file("replace-pour.Brevan", kPouredHalfBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.WaitForRepour());
  const TBrevanSelection& sel = *s.Frame().GetSelectDatabase();
  struct TStep {
    const char* Name;
    TPoint From, To;  // a click when equal
    std::set<std::string> Parts;
  };
  const TStep steps[] = {
      {"a sweep round R3 and R4", MmPoint(-0.6, 30.6), MmPoint(40.6, 18), {"R3", "R4"}},
      {"a click on R4 among them", MmPoint(30, 22), MmPoint(30, 22), {"R4"}},
      {"a click on R3", MmPoint(10, 22), MmPoint(10, 22), {"R3"}},
      {"a sweep round the top row", MmPoint(-0.6, -0.6), MmPoint(40.6, 12), {"R1", "R2"}},
      {"a click on R2 among them", MmPoint(35, 8), MmPoint(35, 8), {"R2"}},
      {"a click above the pour", MmPoint(20, 12), MmPoint(20, 12), {}},
  };
  for (const TStep& step : steps) {
    if (step.From == step.To)
      s.Click(step.From);
    else
      s.Drag(step.From, step.To, 6);
    EXPECT_EQ(SelectedParts(sel), step.Parts) << step.Name;
    ExpectCleanBoardAndScreen(s, step.Name);
  }
  DeselectAllToTheOpenedBoard(s);
}

// ------------------------------------------------------- a part deleted

// Each net's pads and routed copper (segments and vias), by net name.
struct TNetCopper {
  std::int32_t Pads = 0, Segments = 0, Vias = 0;
  bool operator==(const TNetCopper&) const = default;
};
std::map<std::string, TNetCopper> CopperByNet(const TBrevanDatabase& db) {
  std::map<std::string, TNetCopper> copper;
  const TNetClass* all = db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    const TSingleNet* net = all->GetNet(i);
    if (net->GetNetID() == 0) continue;
    TNetCopper& c = copper[net->GetName()];
    c.Pads = net->GetPadCount();
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      c.Segments += net->GetTrack(t)->GetSegCount();
      c.Vias += net->GetTrack(t)->GetViaCount();
    }
  }
  return copper;
}

// On the sample board U4 clicked and deleted by the Delete key (Yes to the
// question): U4 leaves with its pads and with the connections that end on
// them. Net N10's one track, from R4's pin 2 to U4's pin 3 (three segments and
// both vias), goes, and so does N11's flying line to C3; each net, left with
// one pad and no connection, goes too. Every other net keeps its copper and
// loses U4's pad only (its flying lines joined again among the pads left).
// Seen close, the screen is a fresh redraw of the board as it is then; one
// Undo gives back the board opened, and Redo the board as the delete left it.
TEST(SelectionCommandsScenario, APartDeletedOnTheSampleBoardTakesOnlyTheConnectionsAtItsPads) {
  TScenario s(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Brevan");
  ASSERT_TRUE(s.Open());
  const TPCBComponentClass& parts = *s.Board().GetComponentSystem().FindClassByID(0);
  const TPCBComponent* u4 = parts.FindComponentByDesignator("U4");
  ASSERT_NE(u4, nullptr);
  const std::map<std::string, TNetCopper> before = CopperByNet(s.Board());
  ASSERT_EQ(before.at("N10"), (TNetCopper{2, 3, 2}));
  ASSERT_EQ(before.at("N11"), (TNetCopper{2, 0, 0}));
  std::map<std::string, TNetCopper> expected = before;
  expected.erase("N10");
  expected.erase("N11");
  for (std::int32_t p = 0; p < u4->GetPadCount(); ++p)
    if (auto net = expected.find(u4->GetPad(p)->GetNetName()); net != expected.end()) --net->second.Pads;
  // Close to U4 and R4, where the pours' gaps about the pads and vias show
  // (the sample board's description turns y about 64).
  s.ZoomArea(MmPoint(38.5, 26.5, 64), MmPoint(48.5, 33, 64));

  ChooseOnTheList(s, TFormChooseDialog::TKind::Component);
  s.Click(u4->GetPosition());
  s.OnDialog(nullptr);
  const TBrevanSelection& sel = *s.Frame().GetSelectDatabase();
  ASSERT_EQ(SelectedParts(sel), (std::set<std::string>{"U4"}));
  ASSERT_EQ(sel.GetObjectCount(), 1);
  s.Boxes().Push(platform::MsgResult::Yes);
  s.Key(Qt::Key_Delete);
  EXPECT_EQ(s.Boxes().Pending(), 0u) << "the question was not asked";
  EXPECT_EQ(parts.FindComponentByDesignator("U4"), nullptr);
  EXPECT_EQ(CopperByNet(s.Board()), expected);
  EXPECT_EQ(s.UnansweredDialogs(), 0);
  ExpectCleanBoardAndScreen(s, "after the delete");
  ASSERT_TRUE(s.KeepBoard("deleted"));
  ExpectTheDeleteOneStepOfTheHistory(s, [&] { EXPECT_EQ(CopperByNet(s.Board()), before); });
}

}  // namespace
}  // namespace board::testing
