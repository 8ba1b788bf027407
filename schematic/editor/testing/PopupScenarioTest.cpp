// The canvas popups, the pin display toggles, mirroring, rotating and aligning
// driven as a user drives them: clicks and right clicks on the canvas, the
// popup's items chosen by the keyboard, the X and Y keys and the Edit menu; each
// step undone and done again, the sheet checked whole and taken back to how it
// was opened.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"

namespace schematic::testing {
namespace popup_scenario {

constexpr std::int32_t M = 1000000;

// A component whose body is the box (x, y) .. (x + 6, y + 4) (millions), with
// two pins on its left edge; two parts, both alike.
void AddBoxComponent(TBaseToldanDataBase& sheet, std::int32_t x, std::int32_t y, const char* designator) {
  TSchComponent component;
  for (int p = 0; p < 2; ++p) {
    TPart part;
    TRectangle body;
    body.SetLocation({0, 0});
    body.SetCorner({6 * M, 4 * M});
    part.AddCopyRectangle(&body);
    for (int k = 0; k < 2; ++k) {
      TPin pin;
      pin.SetLocation({-2 * M, (1 + 2 * k) * M});
      pin.SetLength(2 * M);
      part.AddCopyPin(&pin);
    }
    component.AddPartCopy(&part);
  }
  component.SetPartCount(2);
  component.SetCurrentPart(1);
  component.SetLibraryRef("BOX");
  component.GetDesignatorText().SetText(designator);
  component.SetLocation({x * M, y * M});
  sheet.AddComponent(&component);
}

// Every component's pins: place of each pin of every part, and whether its
// designator and name show, written out by code of its own.
std::string Pins(const TToldanDataBase& sheet) {
  std::string out;
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) {
    const TSchComponent& component = *sheet.GetComponent(i);
    for (std::int32_t p = 0; p < component.GetPartListCount(); ++p)
      for (std::int32_t k = 0; k < component.GetPart(p)->GetPinCount(); ++k) {
        const TPin& pin = *component.GetPart(p)->GetPin(k);
        out += std::to_string(pin.GetLocation().X) + "," + std::to_string(pin.GetLocation().Y) +
               (pin.GetDesignatorText().GetVisible() != 0 ? "D" : "d") + (pin.GetNameText().GetVisible() != 0 ? "N" : "n") +
               " ";
      }
    out += "\n";
  }
  return out;
}

class TPopupScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    S = std::make_unique<TScenario>("");
    const std::string folder = S->ProgramFolder() + "sheets/";
    TBaseToldanDataBase sheet;
    FillSampleSheet(sheet);
    AddBoxComponent(sheet, 70, 62, "U1");
    AddBoxComponent(sheet, 90, 70, "U2");
    ASSERT_TRUE(SaveSheetFile(sheet, folder, "Popups.Toldan"));
    S->Files().Push(folder + "Popups.Toldan");
    ASSERT_TRUE(S->Trigger("File", "Open"));
    ASSERT_EQ(S->Sheet().GetComponentCount(), 2);
    Opened = Pins(S->Sheet());
  }
  void ExpectClean() {
    const TSheetReport report = CheckSheet(S->Sheet());
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
  // The step just written undone and done again through the Edit menu.
  void UndoAndRedo(const std::string& before) {
    const std::string after = Pins(S->Sheet());
    ASSERT_NE(after, before);
    ASSERT_TRUE(S->Trigger("Edit", "Undo"));
    EXPECT_EQ(Pins(S->Sheet()), before);
    ASSERT_TRUE(S->Trigger("Edit", "Redo"));
    EXPECT_EQ(Pins(S->Sheet()), after);
    ExpectClean();
  }
  // A right click at the point with the popup answered by `choose`; the names of
  // the items it showed.
  QStringList RightClick(TPoint at, const std::function<void(QMenu&)>& choose) {
    QStringList shown;
    TModalAnswer answer({}, [&](QMenu& menu) {
      if (menu.objectName() == "EditPopupMenu" || menu.objectName() == "OtherPopupMenu")
        for (QAction* action : menu.actions()) shown << action->text();
      choose(menu);
    });
    S->Click(at, Qt::NoModifier, Qt::RightButton);
    TScenario::ProcessEvents();
    return shown;
  }
  // The middle of a component's shown part.
  TPoint Centre(std::int32_t i) const {
    TRect box{0, 0, 0, 0};
    S->Sheet().GetComponent(i)->GetCurrentPart()->GetBoundRect(box);
    return {static_cast<std::int32_t>((std::int64_t{box.Left} + box.Right) / 2),
            static_cast<std::int32_t>((std::int64_t{box.Top} + box.Bottom) / 2)};
  }
  void UndoToTheStart() {
    for (int steps = 0; steps < 20 && S->Frame().GetUndoLog().GetCurrentPosition() > 0; ++steps)
      ASSERT_TRUE(S->Trigger("Edit", "Undo"));
    EXPECT_EQ(Pins(S->Sheet()), Opened);
    ExpectClean();
  }

  std::unique_ptr<TScenario> S;
  std::string Opened;
  const TPoint U1{73 * M, 64 * M};
  const TPoint U2{93 * M, 72 * M};
};

TEST_F(TPopupScenario, PinDesignatorsHiddenAndShownFromThePopup) {
  S->Click(U1);
  S->Click(U2, Qt::ShiftModifier);
  ASSERT_EQ(S->Frame().GetSelectionSet().GetComponentCount(), 2);
  const std::string before = Pins(S->Sheet());
  const std::int32_t records = S->Frame().GetUndoLog().GetCommandCount();
  const QStringList shown = RightClick(U1, [](QMenu& menu) { EXPECT_TRUE(ChooseMenuItem(menu, "Hide Pin Designator")); });
  EXPECT_TRUE(shown.contains("Hide Pin Name")) << shown.join(",").toStdString();
  // Every pin of both parts of both components, one step of two records.
  EXPECT_EQ(Pins(S->Sheet()).find('D'), std::string::npos) << Pins(S->Sheet());
  ASSERT_EQ(S->Frame().GetUndoLog().GetCommandCount(), records + 2);
  EXPECT_EQ(S->Frame().GetUndoLog().GetCommand(records)->Group, 2);
  UndoAndRedo(before);

  // The popup now offers to show them again.
  const std::string hidden = Pins(S->Sheet());
  S->Click(U2);
  S->Click(U1, Qt::ShiftModifier);
  RightClick(U2, [](QMenu& menu) { EXPECT_TRUE(ChooseMenuItem(menu, "Show Pin Designator")); });
  EXPECT_EQ(Pins(S->Sheet()), before);
  UndoAndRedo(hidden);
  UndoToTheStart();
}

TEST_F(TPopupScenario, MirrorByKeysAndRotateFromThePopupEachUndone) {
  S->Click(U1);
  ASSERT_EQ(S->Frame().GetSelectionSet().GetComponentCount(), 1);
  std::string before = Pins(S->Sheet());
  S->Key(Qt::Key_X);
  UndoAndRedo(before);
  // The replay leaves nothing selected: the user picks the component again where
  // it now shows.
  S->Click(Centre(0));
  ASSERT_EQ(S->Frame().GetSelectionSet().GetComponentCount(), 1);
  before = Pins(S->Sheet());
  S->Key(Qt::Key_Y);
  UndoAndRedo(before);

  // The popup's rotate on the selection it was opened over.
  S->Click(Centre(0));
  ASSERT_EQ(S->Frame().GetSelectionSet().GetComponentCount(), 1);
  before = Pins(S->Sheet());
  RightClick(Centre(0), [](QMenu& menu) { EXPECT_TRUE(ChooseMenuItem(menu, "Rotate (90°)")); });
  EXPECT_EQ(S->Frame().EditState, 0);
  UndoAndRedo(before);
  UndoToTheStart();
}

TEST_F(TPopupScenario, AlignLeftFromThePopupsSubmenu) {
  // One component: the Align submenu is offered disabled.
  S->Click(U1);
  RightClick(U1, [](QMenu& menu) {
    for (QAction* action : menu.actions())
      if (action->menu() != nullptr && action->menu()->objectName() == "objAlign") EXPECT_FALSE(action->isEnabled());
    menu.close();
  });

  S->Click(U2, Qt::ShiftModifier);
  EXPECT_TRUE(S->Enabled("Edit/Align", "Align Left"));
  const std::string before = Pins(S->Sheet());
  RightClick(U2, [](QMenu& menu) {
    if (menu.objectName() == "EditPopupMenu") {
      for (QAction* action : menu.actions())
        if (action->menu() != nullptr && action->menu()->objectName() == "objAlign") {
          ASSERT_TRUE(action->isEnabled());
          menu.setActiveAction(action);
          QTest::keyClick(&menu, Qt::Key_Right);
          return;
        }
      ADD_FAILURE() << "no Align submenu";
      menu.close();
    } else {
      EXPECT_TRUE(ChooseMenuItem(menu, "Left"));
    }
  });
  // U2's body now starts where U1's does.
  TRect a{0, 0, 0, 0}, b{0, 0, 0, 0};
  S->Sheet().GetComponent(0)->GetCurrentPart()->GetBoundRect(a);
  S->Sheet().GetComponent(1)->GetCurrentPart()->GetBoundRect(b);
  EXPECT_EQ(std::min(a.Left, a.Right), std::min(b.Left, b.Right));
  UndoAndRedo(before);
  UndoToTheStart();
}

TEST_F(TPopupScenario, NoPopupForTheClickThatEndsAToolThenTheCanvasPopup) {
  // The right click that ends a tool shows nothing; the next one the canvas popup.
  ASSERT_TRUE(S->Trigger("Place", "Wire"));
  int menus = 0;
  RightClick({105 * M, 40 * M}, [&](QMenu& menu) {
    ++menus;
    menu.close();
  });
  EXPECT_EQ(menus, 0);
  const QStringList shown = RightClick({105 * M, 40 * M}, [&](QMenu& menu) {
    ++menus;
    menu.close();
  });
  EXPECT_EQ(menus, 1);
  EXPECT_TRUE(shown.contains("&Place")) << shown.join(",").toStdString();

  EXPECT_EQ(Pins(S->Sheet()), Opened);
  ExpectClean();
}

TEST_F(TPopupScenario, EditItemsFollowTheSelectionAndTheSharedClipboard) {
  EXPECT_FALSE(S->Enabled("Edit", "Cut"));
  EXPECT_FALSE(S->Enabled("Edit", "Paste"));
  S->Click(U1);
  EXPECT_TRUE(S->Enabled("Edit", "Cut"));
  EXPECT_TRUE(S->Enabled("Edit/Move", "Move Selected"));
  ASSERT_TRUE(S->Trigger("Edit", "Copy"));
  S->Click(U1);  // the reference point
  EXPECT_TRUE(S->Enabled("Edit", "Paste"));
  // A second sheet of the workspace offers the same clipboard at its first update.
  const std::string folder = S->ProgramFolder() + "sheets/";
  ASSERT_TRUE(SaveSampleSheet(folder, "Second.Toldan"));
  S->Files().Push(folder + "Second.Toldan");
  ASSERT_TRUE(S->Trigger("File", "Open"));
  ASSERT_EQ(S->Sheet().GetComponentCount(), 0);
  S->Click({105 * M, 40 * M});
  EXPECT_FALSE(S->Enabled("Edit", "Cut"));
  EXPECT_TRUE(S->Enabled("Edit", "Paste"));
}

}  // namespace popup_scenario
}  // namespace schematic::testing
