// The canvas's selection, drags and the Edit menu's clipboard through the user's path:
// the real main window offscreen, Qt's mouse events on the drawing surface and the
// menu items. Every case ends with a look at the whole library by code of its own:
// ids unique per kind, no object lost or doubled, and undo giving back the library
// as it was opened.
#include <gtest/gtest.h>
#include <filesystem>

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/editor/dialogs/EditDialogs.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchComponent.h"

namespace symvar::testing {
namespace canvasscenario {

// NAND2 of the sample laid out with short pins: a body from (0, 0) to (3000000,
// 2000000), inputs 1 and 2 at (0, 1500000) and (0, 500000) pointing left, output 3
// at (3000000, 1000000) pointing right, each 1000000 long.
constexpr TPoint kOnOutputPin{3500000, 1000000};
constexpr TPoint kEmpty{-4000000, -3000000};

// The whole library, one line per object (see PictureOfLibrary).
using TLibraryPicture = TSymvarLibraryPicture;
TLibraryPicture Picture(const TSymvarDataBase& library) { return PictureOfLibrary(library); }

// The Edit > Move submenu shares its caption with its first item, so the caption path
// does not reach its items; the item is found by its name and triggered, as a user
// picks it, only while enabled.
bool TriggerByName(TSymvarScenario& s, const char* name) {
  QAction* item = s.Form().findChild<QAction*>(name);
  if (item == nullptr || !item->isEnabled()) return false;
  item->trigger();
  TSymvarScenario::ProcessEvents();
  return true;
}

std::int32_t Selected(const TSymvarScenario& s) {
  const schematic::TPart& selection = s.Frame()->GetSelection();
  return selection.GetPinCount() + selection.GetPlanarSystem().GetObjectCount();
}

std::int32_t PartObjects(const TSymvarScenario& s) {
  const schematic::TPart* part = s.Frame()->GetCurrentPart();
  return part->GetPinCount() + part->GetPlanarSystem().GetObjectCount();
}

// Opens the sample on NAND2, fitted to the window; `opened` is its picture.
struct TOpenedNand {
  TSymvarScenario S{ShortPinSampleFile()};
  TLibraryPicture Opened;
  TOpenedNand() {
    EXPECT_TRUE(S.Open());
    EXPECT_TRUE(S.ClickComponentRow("NAND2"));
    Opened = Picture(*S.Library());
  }
  // Undoes every step the log holds and checks the library is as opened.
  void UndoAllAndCheck() {
    for (int guard = 0; guard < 50 && S.Frame()->GetCurrentPart() != nullptr; ++guard)
      if (!S.Trigger("Edit", "Undo")) break;
    const TLibraryPicture now = Picture(*S.Library());
    EXPECT_EQ(now.DuplicateIds, 0);
    EXPECT_EQ(now.Objects, Opened.Objects);
  }
};

TEST(SymvarCanvasScenario, ClickSelectsTheObjectUnderItAndAClickOnNothingClearsIt) {
  TOpenedNand n;
  TSymvarScenario& s = n.S;
  s.Click(kOnOutputPin);
  ASSERT_EQ(Selected(s), 1);
  ASSERT_EQ(s.Frame()->GetSelection().GetPinCount(), 1);
  EXPECT_EQ(s.Frame()->GetSelection().GetPin(0)->GetDesignatorText().GetText(), "3");
  EXPECT_TRUE(s.Enabled("Edit", "Copy"));
  // Shift adds the input pin and keeps the output; Shift on it again takes it out
  constexpr TPoint kOnInputPin{-500000, 1500000};
  for (int expected : {2, 1}) {
    s.Press(kOnInputPin, Qt::LeftButton, Qt::ShiftModifier);
    s.Release(kOnInputPin);
    EXPECT_EQ(Selected(s), expected);
  }
  EXPECT_EQ(s.Frame()->GetSelection().GetPin(0)->GetDesignatorText().GetText(), "3");
  s.Click(kEmpty);
  EXPECT_EQ(Selected(s), 0);
  EXPECT_FALSE(s.Enabled("Edit", "Copy"));
  EXPECT_EQ(s.Frame()->GetState(), 0);
  n.UndoAllAndCheck();
}

TEST(SymvarCanvasScenario, RubberBandAndTheAreaCommandsSelectWhatLiesInside) {
  TOpenedNand n;
  TSymvarScenario& s = n.S;
  // a band around the two inputs only
  s.MoveTo({-2000000, 2400000});
  s.Press({-2000000, 2400000});
  s.DragTo({-1000000, 1000000});
  s.DragTo({1500000, -400000});
  s.Release({1500000, -400000});
  std::vector<std::string> numbers;
  for (std::int32_t i = 0; i < s.Frame()->GetSelection().GetPinCount(); ++i)
    numbers.push_back(s.Frame()->GetSelection().GetPin(i)->GetDesignatorText().GetText());
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(s.Frame()->GetSelection().GetPlanarSystem().GetObjectCount(), 0);
  // Edit > Select > Inside Area around everything, two presses; then Deselect All
  ASSERT_TRUE(s.Trigger("Edit/Select", "Inside Area"));
  EXPECT_EQ(s.Frame()->GetState(), 9);
  s.Click({-2500000, 3000000});
  EXPECT_EQ(s.Frame()->GetState(), 9);
  s.Click({5000000, -1000000});
  EXPECT_EQ(s.Frame()->GetState(), 0);
  EXPECT_EQ(Selected(s), PartObjects(s));
  ASSERT_TRUE(s.Trigger("Edit/Deselect", "All"));
  EXPECT_EQ(Selected(s), 0);
  // a right click leaves the area state armed
  ASSERT_TRUE(s.Trigger("Edit/Select", "Inside Area"));
  s.Click({0, 0}, Qt::RightButton);
  EXPECT_EQ(s.Frame()->GetState(), 9);
  n.UndoAllAndCheck();
}

TEST(SymvarCanvasScenario, SelectAllDeleteIsOneStepThatUndoGivesBackAndRedoTakesAgain) {
  TOpenedNand n;
  TSymvarScenario& s = n.S;
  const std::int32_t objects = PartObjects(s);
  ASSERT_EQ(objects, 4);
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  EXPECT_EQ(Selected(s), objects);
  s.Library()->SetModified(0);
  ASSERT_TRUE(s.Trigger("Edit", "Clear"));
  EXPECT_EQ(PartObjects(s), 0);
  EXPECT_EQ(Selected(s), 0);
  EXPECT_EQ(s.Library()->GetModified(), 1);
  EXPECT_FALSE(s.Enabled("Edit", "Clear"));
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Picture(*s.Library()).Objects, n.Opened.Objects);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(PartObjects(s), 0);
  n.UndoAllAndCheck();
}

TEST(SymvarCanvasScenario, DeleteToolDeletesUnderEachPressUntilARightClick) {
  TOpenedNand n;
  TSymvarScenario& s = n.S;
  ASSERT_TRUE(s.Trigger("Edit", "Delete"));
  s.Click(kOnOutputPin);
  EXPECT_EQ(PartObjects(s), 3);
  EXPECT_EQ(s.Frame()->GetState(), 5);
  s.Click({-500000, 500000});  // input 2
  EXPECT_EQ(PartObjects(s), 2);
  s.Click(kEmpty, Qt::RightButton);
  EXPECT_EQ(s.Frame()->GetState(), 0);
  s.Click({-500000, 1500000});
  EXPECT_EQ(PartObjects(s), 2);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(PartObjects(s), 3);
  n.UndoAllAndCheck();
}

TEST(SymvarCanvasScenario, CopyAndPasteTwiceAddTwoGroupsWithNewIds) {
  TOpenedNand n;
  TSymvarScenario& s = n.S;
  s.Click(kEmpty);
  ASSERT_FALSE(s.Enabled("Edit", "Paste"));  // the clipboard is empty
  s.Click(kOnOutputPin);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  EXPECT_EQ(s.Frame()->GetState(), 1);
  s.Click(kOnOutputPin);  // the clipboard's reference point
  EXPECT_EQ(s.Frame()->GetState(), 0);
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  EXPECT_EQ(s.Frame()->GetState(), 2);
  for (TPoint at : {TPoint{3500000, 3000000}, TPoint{3500000, 5000000}}) s.Click(at);
  EXPECT_EQ(s.Frame()->GetState(), 2);
  s.Click(kEmpty, Qt::RightButton);
  EXPECT_EQ(s.Frame()->GetState(), 0);
  const schematic::TPart* part = s.Frame()->GetCurrentPart();
  ASSERT_EQ(part->GetPinCount(), 5);
  // the copies follow the cursor: each stands 2000000 above the one before
  EXPECT_EQ(part->GetPin(3)->GetLocation().Y - part->GetPin(2)->GetLocation().Y, 2000000);
  EXPECT_EQ(part->GetPin(4)->GetLocation().Y - part->GetPin(3)->GetLocation().Y, 2000000);
  EXPECT_EQ(Picture(*s.Library()).DuplicateIds, 0);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.Frame()->GetCurrentPart()->GetPinCount(), 4);
  n.UndoAllAndCheck();
}

TEST(SymvarCanvasScenario, CutInOneComponentPastesIntoAnother) {
  TOpenedNand n;
  TSymvarScenario& s = n.S;
  s.Click(kOnOutputPin);
  ASSERT_TRUE(s.Trigger("Edit", "Cut"));
  EXPECT_EQ(PartObjects(s), 3);
  s.Click(kOnOutputPin);
  ASSERT_TRUE(s.ClickComponentRow("RES"));
  const std::int32_t before = PartObjects(s);
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  s.Click({1000000, 2000000});
  s.Click(kEmpty, Qt::RightButton);
  EXPECT_EQ(PartObjects(s), before + 1);
  EXPECT_EQ(Picture(*s.Library()).DuplicateIds, 0);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(PartObjects(s), before);
}

// The clipboard is the main window's: what is copied in one open library is pasted
// into another, which alone changes.
TEST(SymvarCanvasScenario, CopyInOneLibraryPastesIntoAnother) {
  TOpenedNand n;
  TSymvarScenario& s = n.S;
  s.Click(kOnOutputPin);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(kOnOutputPin);
  const TSymvarDataBase* first = s.Library();
  const std::string second = s.LibraryPath() + ".Second.Symvar";
  std::filesystem::copy_file(s.LibraryPath(), second, std::filesystem::copy_options::overwrite_existing);
  s.Files().Push(second);
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_NE(s.Library(), first);
  ASSERT_TRUE(s.ClickComponentRow("NAND2"));
  const TLibraryPicture secondOpened = Picture(*s.Library());
  const std::int32_t before = PartObjects(s);
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  s.Click({3500000, 3000000});
  s.Click(kEmpty, Qt::RightButton);
  EXPECT_EQ(PartObjects(s), before + 1);
  EXPECT_EQ(Picture(*s.Library()).DuplicateIds, 0);
  // (a pin's box depends on the zoom its texts were last measured at: counts only)
  EXPECT_EQ(Picture(*first).Objects.size(), n.Opened.Objects.size());
  EXPECT_EQ(first->GetModified(), 0);
  EXPECT_EQ(s.Library()->GetModified(), 1);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Picture(*s.Library()).Objects.size(), secondOpened.Objects.size());
  EXPECT_EQ(PartObjects(s), before);
}

TEST(SymvarCanvasScenario, TwoSelectedObjectsDraggedFollowTheCursorUntilTheNextPress) {
  TOpenedNand n;
  TSymvarScenario& s = n.S;
  // both inputs by the band, then a drag from inside one of them
  s.Press({-2000000, 2400000});
  s.DragTo({1500000, -400000});
  s.Release({1500000, -400000});
  ASSERT_EQ(Selected(s), 2);
  s.Press({-500000, 500000});
  s.DragTo({-500000, -500000});
  s.DragTo({-500000, -1500000});
  s.Release({-500000, -1500000});
  EXPECT_EQ(s.Frame()->GetState(), 3);
  EXPECT_EQ(s.Frame()->GetCarryActive(), 1);
  s.MoveTo({-500000, -2500000});
  s.Click({-500000, -2500000});  // drops
  EXPECT_EQ(s.Frame()->GetState(), 0);
  const schematic::TPart* part = s.Frame()->GetCurrentPart();
  EXPECT_EQ(part->GetPin(0)->GetLocation().Y, 1500000 - 3000000);
  EXPECT_EQ(part->GetPin(1)->GetLocation().Y, 500000 - 3000000);
  EXPECT_EQ(part->GetPin(2)->GetLocation().Y, 1000000);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Picture(*s.Library()).Objects, n.Opened.Objects);
  n.UndoAllAndCheck();
}

TEST(SymvarCanvasScenario, OneObjectDraggedMovesInPlaceAndOneUndoPutsItBack) {
  TOpenedNand n;
  TSymvarScenario& s = n.S;
  s.Click(kOnOutputPin);
  ASSERT_EQ(Selected(s), 1);
  s.Press(kOnOutputPin);
  s.DragTo({3500000, 2000000});
  s.DragTo({4500000, 3000000});
  s.Release({4500000, 3000000});
  const schematic::TPin* pin = s.Frame()->GetCurrentPart()->GetPin(2);
  EXPECT_EQ(pin->GetLocation().X, 5000000);
  EXPECT_EQ(pin->GetLocation().Y, 3000000);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Picture(*s.Library()).Objects, n.Opened.Objects);
  n.UndoAllAndCheck();
}

// Edit > Paste Array on the selected output pin, the dialog answered with counts
// across and down and steps in mils; one undo takes all the copies away.
TEST(SymvarCanvasScenario, PasteArrayLaysOutTheCopiesInRowsAndOneUndoRemovesThem) {
  struct Case {
    const char* Across;
    const char* Down;
    std::vector<TPoint> Added;  // offsets from the pin
  };
  const std::vector<Case> cases = {
      {"3", "2", {{100000, 0}, {200000, 0}, {0, 200000}, {100000, 200000}, {200000, 200000}}},
      {"1", "1", {}},
      {"0", "2", {}},   // no row for the pin itself: nothing happens
      {"2", "-1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Across) + " x " + c.Down);
    TOpenedNand n;
    TSymvarScenario& s = n.S;
    s.Click(kOnOutputPin);
    ASSERT_EQ(Selected(s), 1);
    // Paste Array waits for something on the clipboard
    EXPECT_FALSE(s.Enabled("Edit", "Paste Array"));
    ASSERT_TRUE(s.Trigger("Edit", "Copy"));
    s.Click(kOnOutputPin);
    s.OnDialog([&](QDialog& dialog) {
      auto* d = dynamic_cast<schematic::TPasteArrayDialog*>(&dialog);
      if (d == nullptr) return int(QDialog::Rejected);
      d->HorizontalCountEdit->setText(c.Across);
      d->HorizontalIncEdit->setText("10");
      d->VerticalCountEdit->setText(c.Down);
      d->VerticalIncEdit->setText("20");
      d->Okbtn->click();
      return d->result();
    });
    ASSERT_TRUE(s.Trigger("Edit", "Paste Array"));
    const schematic::TPart* part = s.Frame()->GetCurrentPart();
    ASSERT_EQ(part->GetPinCount(), 3 + static_cast<std::int32_t>(c.Added.size()));
    for (std::size_t k = 0; k < c.Added.size(); ++k) {
      const TPoint at = part->GetPin(static_cast<std::int32_t>(3 + k))->GetLocation();
      EXPECT_EQ(at.X, 4000000 + c.Added[k].X) << k;
      EXPECT_EQ(at.Y, 1000000 + c.Added[k].Y) << k;
    }
    EXPECT_EQ(Picture(*s.Library()).DuplicateIds, 0);
    if (!c.Added.empty()) {
      ASSERT_TRUE(s.Trigger("Edit", "Undo"));
      EXPECT_EQ(Picture(*s.Library()).Objects, n.Opened.Objects);
    }
    n.UndoAllAndCheck();
  }
}

// A double click where two bodies lie one on the other (a copy pasted onto the
// body): the chooser among them, then the properties of the one it kept.
TEST(SymvarCanvasScenario, DoubleClickOnOverlappingObjectsOpensTheChooserThenTheProperties) {
  TOpenedNand n;
  TSymvarScenario& s = n.S;
  constexpr TPoint kInBody{1500000, 1000000};
  s.Click(kInBody);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(kInBody);
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  s.Click(kInBody);
  s.Click(kEmpty, Qt::RightButton);
  ASSERT_EQ(s.Frame()->GetCurrentPart()->GetRectangleCount(), 2);
  int chooserShown = 0;
  std::int32_t offered = 0;
  std::vector<std::int32_t> propertiesOf;  // rectangle ids, pins as -1
  s.Frame()->ChooseDialog = [&](schematic::TPart& selection) {
    ++chooserShown;
    offered = selection.GetPinCount() + selection.GetPlanarSystem().GetObjectCount();
    // the user picks the second body
    schematic::TRectangle* kept = selection.GetRectangleCount() > 1 ? selection.GetRectangle(1) : nullptr;
    for (std::int32_t i = 0; i < selection.GetRectangleCount(); ++i) selection.GetRectangle(i)->SetSelected(0);
    selection.ClearAll();
    if (kept != nullptr) {
      kept->SetSelected(1);
      selection.AddRectangle(kept);
    }
  };
  s.Frame()->PropertiesDialog = [&](schematic::TPart& selection) {
    propertiesOf.push_back(selection.GetRectangleCount() == 1 ? selection.GetRectangle(0)->GetId() : -1);
  };
  // a single click there, nothing selected before: the chooser comes 500 ms later,
  // from the timer
  s.Click(kEmpty);
  s.Click(kInBody);
  EXPECT_EQ(Selected(s), 2);
  QTest::qWait(700);
  EXPECT_EQ(chooserShown, 1);
  EXPECT_EQ(Selected(s), 1);
  EXPECT_TRUE(propertiesOf.empty());
  chooserShown = 0;
  s.DoubleClick(kInBody);
  EXPECT_EQ(chooserShown, 1);
  EXPECT_EQ(offered, 2);
  EXPECT_EQ(propertiesOf, (std::vector<std::int32_t>{s.Frame()->GetCurrentPart()->GetRectangle(1)->GetId()}));
  EXPECT_EQ(s.Frame()->GetState(), 0);
  // on the output pin alone: straight to its properties
  s.DoubleClick(kOnOutputPin);
  EXPECT_EQ(chooserShown, 1);
  EXPECT_EQ(propertiesOf.size(), 2u);
  s.Frame()->ChooseDialog = nullptr;
  s.Frame()->PropertiesDialog = nullptr;
  n.UndoAllAndCheck();
}

// Edit > Move > Move Seleted carries the selection until a press drops it; a right
// click while carrying puts it back and writes nothing.
TEST(SymvarCanvasScenario, MoveSelectedCarriesUntilAPressAndARightClickPutsBack) {
  TOpenedNand n;
  TSymvarScenario& s = n.S;
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  ASSERT_TRUE(TriggerByName(s, "MoveSeleted1"));
  EXPECT_EQ(s.Frame()->GetState(), 3);
  s.MoveTo({0, 0});
  s.MoveTo({2000000, -1000000});
  s.Click({2000000, -1000000});
  EXPECT_EQ(s.Frame()->GetState(), 0);
  const schematic::TPart* part = s.Frame()->GetCurrentPart();
  EXPECT_EQ(part->GetPin(2)->GetLocation().X, 6000000);
  EXPECT_EQ(part->GetPin(2)->GetLocation().Y, 0);
  const TLibraryPicture moved = Picture(*s.Library());
  // carried again and cancelled with the right button
  ASSERT_TRUE(TriggerByName(s, "MoveSeleted1"));
  s.MoveTo({0, 0});
  s.MoveTo({-3000000, 2000000});
  EXPECT_NE(Picture(*s.Library()).Objects, moved.Objects);
  s.Click({-3000000, 2000000}, Qt::RightButton);
  EXPECT_EQ(s.Frame()->GetState(), 0);
  EXPECT_EQ(Picture(*s.Library()).Objects, moved.Objects);
  // one undo: the move of all four as one step
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Picture(*s.Library()).Objects, n.Opened.Objects);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(Picture(*s.Library()).Objects, moved.Objects);
  n.UndoAllAndCheck();
}

struct TEdgePointerHost : TSymvarFrameHost {
  platform::CanvasPoint Pointer{0, 0};
  platform::CanvasPoint SurfaceOrigin() const override { return {1000, 500}; }
  platform::CanvasPoint PointerPosition() const override { return Pointer; }
};

// The edge auto-pan while an area command runs, its timer's ticks driven by hand:
// a tenth of the window towards the edge the pointer is near, nothing in the
// middle, and nothing while the pointer is outside the surface with no button
// held (where a menu item that armed the command left it).
TEST(SymvarCanvasScenario, AutoPanStepsTowardsTheEdgeThePointerIsNear) {
  TOpenedNand n;
  TSymvarScenario& s = n.S;
  TImgSymvarFrame& frame = *s.Frame();
  ASSERT_TRUE(s.Trigger("Edit/Select", "Inside Area"));
  TEdgePointerHost host;
  frame.SetHost(&host);
  const std::int32_t w = frame.CanvasWidth(), h = frame.CanvasHeight();
  const struct {
    platform::CanvasPoint Pointer;
    int Dx, Dy;  // in tenths of the window's width and height
  } cases[] = {{{1002, 500 + h / 2}, -1, 0}, {{1000 + w - 3, 500 + h / 2}, 1, 0}, {{1000 + w / 2, 502}, 0, 1},
               {{1000 + w / 2, 500 + h - 2}, 0, -1}, {{1000 + w / 2, 500 + h / 2}, 0, 0},
               {{995, 500 + h / 2}, 0, 0}, {{1000 + w + 4, 500 + h / 2}, 0, 0}, {{1000 + w / 2, 480}, 0, 0},
               {{1000 + w / 2, 500 + h + 30}, 0, 0}};
  for (const auto& c : cases) {
    const TRect before = frame.GetViewWindow();
    host.Pointer = c.Pointer;
    frame.TimerDragSrcTimer();
    const TRect after = frame.GetViewWindow();
    const double width = static_cast<double>(before.Right) - before.Left;
    const double height = static_cast<double>(before.Top) - before.Bottom;
    EXPECT_NEAR(after.Left - before.Left, c.Dx * width / 10, 2) << c.Pointer.X << "," << c.Pointer.Y;
    EXPECT_NEAR(after.Top - before.Top, c.Dy * height / 10, 2) << c.Pointer.X << "," << c.Pointer.Y;
  }
  // a right click leaves the area state armed but stops the auto-pan
  s.Click(kEmpty, Qt::RightButton);
  const TRect before = frame.GetViewWindow();
  host.Pointer = {1002, 500 + h / 2};
  frame.TimerDragSrcTimer();
  EXPECT_EQ(frame.GetViewWindow(), before);
  frame.SetHost(nullptr);
  n.UndoAllAndCheck();
}

}  // namespace canvasscenario
}  // namespace symvar::testing
