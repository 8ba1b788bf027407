// The properties of the sheet's objects through the user's path: the real main
// window offscreen, a double click or the object popup on a wire, Tab during
// the wire tool; the dialog answered through its own fields, the sheet checked
// by code of its own and undone back to how it was opened.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>

#include "libraries/symbol/model/SchfigParameter.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/LabelDialogs.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/SheetExpect.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {
namespace {

constexpr std::int32_t kMu = 1000000;
// A point on the sample's second rail (y 32 M), away from the rungs.
const TPoint kOnRail{33 * kMu, 32 * kMu};

// Each wire's width index and colour, written out by code of its own.
std::string WireLooks(const TToldanDataBase& sheet) {
  std::string out;
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) {
    const TWire& wire = *sheet.GetWire(i);
    out += std::to_string(wire.GetId()) + ":" + std::to_string(wire.GetWidth()) + "/" +
           std::to_string(wire.GetColor()) + " ";
  }
  return out;
}

// The wire dialog's width list moved one on, then OK.
std::function<void(QDialog&)> NextWidth(int& chosen) {
  return [&chosen](QDialog& dialog) {
    auto* width = dialog.findChild<QComboBox*>("WireWidthConboBoc");
    auto* ok = dialog.findChild<QPushButton*>("OK");
    if (width == nullptr || ok == nullptr) {
      ADD_FAILURE() << "the wire dialog's fields";
      dialog.reject();
      return;
    }
    chosen = (width->currentIndex() + 1) % width->count();
    width->setCurrentIndex(chosen);
    ok->click();
  };
}

// The sample sheet opened through File > Open.
struct TPropertiesScenario : ::testing::Test {
  std::unique_ptr<TScenario> S;
  std::string AsOpened;

  void SetUp() override {
    S = std::make_unique<TScenario>("");
    TBaseToldanDataBase sample;
    FillSampleSheet(sample);
    ASSERT_TRUE(OpenThroughFileMenu(*S, sample, "Props.Toldan"));
    ASSERT_EQ(S->Form().DocumentCount(), 1);
    AsOpened = WireLooks(S->Sheet());
  }
  const TWire& Rail() const { return *S->Sheet().GetWire(1); }
  void ExpectClean() const {
    const TSheetReport report = CheckSheet(S->Sheet());
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
  // One Edit > Undo gives the sheet as opened.
  void UndoToTheStart() {
    ASSERT_TRUE(S->Trigger("Edit", "Undo"));
    EXPECT_EQ(WireLooks(S->Sheet()), AsOpened);
    EXPECT_EQ(S->Frame().GetUndoLog().GetCanUndo(), 0);
    ExpectClean();
  }
};

TEST_F(TPropertiesScenario, DoubleClickOnAWireEditsItsWidth) {
  int chosen = -1;
  TModalAnswer answer(NextWidth(chosen));
  S->DoubleClick(kOnRail);
  ASSERT_EQ(answer.Titles, QStringList{"Wire"});
  EXPECT_EQ(Rail().GetWidth(), chosen);
  EXPECT_EQ(S->Sheet().GetModified(), 1);
  EXPECT_EQ(S->Frame().GetUndoLog().GetCommandCount(), 1);
  ExpectClean();
  UndoToTheStart();
}

// A double click on a part or a port opens its dialog from inside the press, so
// the canvas never sees that release: after OK or Cancel the sheet is drawn whole
// again at once, the object with it, as a fresh redraw draws it.
TEST(PropertiesScenario, TheSheetIsDrawnWholeAfterADialogOfADoubleClick) {
  struct TCase {
    const char* Name;
    TPoint At;
    bool Ok;
  };
  const TCase cases[] = {
      {"the part, OK", {43 * kMu, 49 * kMu}, true},
      {"the part, Cancel", {43 * kMu, 49 * kMu}, false},
      {"the port, OK", {63 * kMu, 52 * kMu}, true},
      {"the port, Cancel", {63 * kMu, 52 * kMu}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s("");
    TBaseToldanDataBase sheet;
    FillWiredPart(sheet);
    ASSERT_TRUE(OpenThroughFileMenu(s, sheet, "Wired.Toldan"));
    TModalAnswer answer([&c](QDialog& dialog) {
      auto* button = dialog.findChild<QPushButton*>(c.Ok ? "OK" : "Cancel");
      if (button != nullptr) return button->click();
      c.Ok ? dialog.accept() : dialog.reject();
    });
    s.DoubleClick(c.At);
    ASSERT_EQ(answer.Titles.size(), 1);
    EXPECT_EQ(s.Frame().GetSelectionSet().GetSelectionCount(), 1);
    EXPECT_TRUE(s.BetweenCommands());
    EXPECT_TRUE(s.CheckScreen("after the dialog"));
    ExpectSound(s, "after the dialog");
  }
}

TEST_F(TPropertiesScenario, PropertiesFromThePopup) {
  int chosen = -1;
  QStringList items;
  TModalAnswer answer(NextWidth(chosen), [&items](QMenu& menu) {
    for (QAction* action : menu.actions()) items << action->text();
    EXPECT_TRUE(ChooseMenuItem(menu, "Properties"));
  });
  S->Click(kOnRail);
  S->Click(kOnRail, Qt::NoModifier, Qt::RightButton);
  EXPECT_EQ(answer.Menus, 1);
  EXPECT_TRUE(items.contains("Properties")) << items.join(",").toStdString();
  ASSERT_EQ(answer.Titles, QStringList{"Wire"});
  EXPECT_EQ(Rail().GetWidth(), chosen);
  EXPECT_EQ(S->Sheet().GetModified(), 1);
  ExpectClean();
  UndoToTheStart();
}

// Tab during the net label tool: the label that follows the pointer shows the
// name typed in the dialog at once, before the pointer moves again.
TEST_F(TPropertiesScenario, TabShowsTheFloatingLabelAsTheDialogLeftIt) {
  ASSERT_TRUE(S->Trigger("Place", "Net Label"));
  const TPoint at{60 * kMu, 62 * kMu};
  S->MoveTo({59 * kMu, 62 * kMu});
  S->MoveTo(at);
  {
    TModalAnswer answer([](QDialog& dialog) {
      auto* label = dynamic_cast<TFrmNetLabelDialog*>(&dialog);
      if (label == nullptr) return dialog.reject();
      label->NetEdit->setText("NETX");
      label->OK->click();
    });
    S->Key(Qt::Key_Tab);
    ASSERT_EQ(answer.Titles.size(), 1);
  }
  ASSERT_NE(S->Frame().PlacingNetLabel, nullptr);
  EXPECT_EQ(S->Frame().PlacingNetLabel->GetNetName(), "NETX");
  // What the canvas shows now is what it shows once the pointer moves onto the
  // same point again.
  const QImage shown = S->Frame().FrontImage().copy();
  S->MoveTo(at);
  EXPECT_TRUE(S->Frame().FrontImage() == shown) << "the floating label changed only at the next move";
  S->Key(Qt::Key_Escape);
  EXPECT_EQ(S->Frame().ToolMode, 0);
}

TEST_F(TPropertiesScenario, TabDuringTheWireToolEditsTheDefaultWire) {
  const std::int32_t wires = S->Sheet().GetWireCount();
  S->Sheet().SetModified(0);
  ASSERT_TRUE(S->Trigger("Place", "Wire"));
  int chosen = -1;
  {
    TModalAnswer answer(NextWidth(chosen));
    S->Key(Qt::Key_Tab);
    ASSERT_EQ(answer.Titles, QStringList{"Wire"});
  }
  EXPECT_EQ(S->Frame().ToolMode, 6);
  EXPECT_EQ(S->Sheet().GetModified(), 1);
  EXPECT_EQ(S->Frame().GetUndoLog().GetCommandCount(), 0);
  ASSERT_NE(S->Frame().PlacingWire, nullptr);
  EXPECT_EQ(S->Frame().PlacingWire->GetWidth(), chosen);
  // The next wire is placed at the edited width.
  const TPoint from{20 * kMu, 70 * kMu};
  const TPoint to{40 * kMu, 70 * kMu};
  for (const TPoint& at : {from, to}) {
    S->MoveTo(at);
    S->Press(at);
    S->Release(at);
  }
  S->Key(Qt::Key_Escape);
  ASSERT_EQ(S->Sheet().GetWireCount(), wires + 1);
  EXPECT_EQ(S->Sheet().GetWire(wires)->GetWidth(), chosen);
  ExpectClean();
  UndoToTheStart();
}

}  // namespace
}  // namespace schematic::testing
