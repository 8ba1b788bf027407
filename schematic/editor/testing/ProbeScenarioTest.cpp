// The object popup's find commands through the user's path: a click on a
// component, a right click, the popup's "Find All Comps Same  Comment", "Find
// All Comps Same  Lib Ref", "Cancel" and, on a wire, "Find Complete Net"; the
// sheet then checked and left as opened (selection records no undo step).
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <memory>
#include <string>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/tests/SheetBuild.h"

namespace schematic::testing {
namespace probe_scenario {

constexpr std::int32_t M = 1000000;

struct TProbeScenario : ::testing::Test {
  std::unique_ptr<TScenario> S;

  void SetUp() override {
    S = std::make_unique<TScenario>("");
    const std::string folder = S->ProgramFolder() + "sheets/";
    TBaseToldanDataBase sheet;
    FillSampleSheet(sheet);
    struct {
      const char *Designator, *LibraryRef, *Comment;
      std::int32_t X;
    } parts[] = {{"R1", "RES", "10k", 20 * M}, {"C1", "CAP", "100n", 40 * M}, {"R2", "res", "10K", 60 * M},
                 {"R3", "RES", "1k", 80 * M}};
    for (const auto& p : parts) {
      // A body of 4 M square with one pin, its texts beside it.
      TPart part;
      TPin pin;
      pin.SetLocation({p.X - 2 * M, 50 * M});
      part.AddCopyPin(&pin);
      TRectangle body;
      body.SetLocation({p.X - 2 * M, 48 * M});
      body.SetCorner({p.X + 2 * M, 52 * M});
      part.AddCopyRectangle(&body);
      auto component = std::make_unique<TSchComponent>();
      component->AddPartCopy(&part);
      component->SetPartCount(1);
      component->SetCurrentPart(1);
      component->GetDesignatorText().SetLocation({p.X - 2 * M, 53 * M});
      component->GetCommentText().SetLocation({p.X - 2 * M, 45 * M});
      component->GetDesignatorText().SetText(p.Designator);
      component->SetLibraryRef(p.LibraryRef);
      component->GetCommentText().SetText(p.Comment);
      sheet.AddComponent(component.get());
    }
    ASSERT_TRUE(SaveSheetFile(sheet, folder, "Probe.Toldan"));
    S->Files().Push(folder + "Probe.Toldan");
    ASSERT_TRUE(S->Trigger("File", "Open"));
    ASSERT_EQ(S->Form().DocumentCount(), 1);
  }
  TSchComponent& Part(const std::string& designator) const {
    TToldanDataBase& sheet = S->Sheet();
    for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
      if (sheet.GetComponent(i)->GetDesignatorText().GetText() == designator) return *sheet.GetComponent(i);
    throw std::runtime_error("no " + designator);
  }
  // Inside the component's body, away from its pin and texts.
  TPoint On(const std::string& designator) const {
    const std::int32_t x = Part(designator).GetCurrentPart()->GetPin(0)->GetLocation().X + 2 * M;
    return {x, 50 * M + M / 2};
  }
  std::string Selection() const {
    std::string out;
    const TToldanDataBase& set = S->Frame().GetSelectionSet();
    for (std::int32_t i = 0; i < set.GetComponentCount(); ++i)
      out += set.GetComponent(i)->GetDesignatorText().GetText() + " ";
    out += "|";
    const TToldanDataBase& sheet = S->Sheet();
    for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
      if (sheet.GetComponent(i)->GetSelected() != 0) out += " " + sheet.GetComponent(i)->GetDesignatorText().GetText();
    return out;
  }
  // A right click at the point and the popup's item chosen; the popup's items.
  // A left click, then the double-click time let pass as a user's pause does.
  void Pick(TPoint at) {
    S->Click(at);
    QTest::qWait(400);
  }
  QStringList Popup(TPoint at, const QString& item) {
    QStringList items;
    // No dialog is to open; one that does is closed so the test goes on.
    TModalAnswer answer([](QDialog& dialog) { dialog.reject(); }, [&](QMenu& menu) {
      for (QAction* action : menu.actions()) items << action->text();
      EXPECT_TRUE(ChooseMenuItem(menu, item)) << item.toStdString();
    });
    S->Click(at, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(answer.Menus, 1);
    EXPECT_TRUE(answer.Titles.isEmpty()) << answer.Titles.join(",").toStdString();
    return items;
  }
  void ExpectAsOpened() const {
    const TSheetReport report = CheckSheet(S->Sheet());
    EXPECT_TRUE(report.Clean()) << report.Text();
    EXPECT_EQ(S->Frame().GetUndoLog().GetCanUndo(), 0);
    EXPECT_EQ(S->Sheet().GetComponentCount(), 4);
  }
};

TEST_F(TProbeScenario, FindAllSameFromThePopupThenCancel) {
  Pick(On("R1"));
  ASSERT_EQ(Selection(), "R1 | R1");
  const QStringList items = Popup(On("R1"), "Find All Comps Same  Comment");
  EXPECT_TRUE(items.contains("Find Comp In Pcb")) << items.join(",").toStdString();
  EXPECT_EQ(items.back(), "Cancel");
  EXPECT_EQ(Selection(), "R1 R2 | R1 R2") << "the comment matched without regard to case";

  Popup(On("R1"), "Cancel");
  EXPECT_EQ(Selection(), "|");

  Pick(On("R3"));
  ASSERT_EQ(Selection(), "R3 | R3");
  Popup(On("R3"), "Find All Comps Same  Lib Ref");
  EXPECT_EQ(Selection(), "R1 R2 R3 | R1 R2 R3");
  ExpectAsOpened();
}

TEST_F(TProbeScenario, FindCompleteNetHandsTheWireOn) {
  std::int32_t wires = -1, components = -1;
  S->Frame().FindNetHook = [&](TToldanDataBase& selection) {
    wires = selection.GetWireCount();
    components = selection.GetComponentCount();
  };
  // A point on the sample's second rail (y 32 M), away from the rungs.
  const TPoint onRail{33 * M, 32 * M};
  Pick(onRail);
  ASSERT_EQ(S->Frame().GetSelectionSet().GetWireCount(), 1);
  Popup(onRail, "Find Complete Net");
  EXPECT_EQ(wires, 1);
  EXPECT_EQ(components, 0);
  ExpectAsOpened();
}

}  // namespace probe_scenario
}  // namespace schematic::testing
