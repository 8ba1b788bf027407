// The frame's menu commands through its API, on sheets made with File > New in
// the main window (for the program folder and the plug-ins): the edit-command
// starters, the pointer kept on a carried selection after a zoom, the document
// options reloading the template only where they should, the unit switch and
// the preparation of a sheet just opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/SheetOptionsDialogs.h"
#include "schematic/editor/dialogs/tests/NextModal.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/editor/testing/TemplateFixture.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/GridGroup.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/tests/SheetBuild.h"

namespace schematic::testing::document_commands {
namespace {

constexpr std::int32_t kM = 1000000;

// A new sheet in the main window; the wire from (10, 10) to (30, 10) selected.
struct TNewSheet {
  TScenario S{""};
  TSchPCBFrame* Frame = nullptr;
  TToldanDataBase* Sheet = nullptr;
  TNewSheet() {
    EXPECT_TRUE(S.Trigger("File", "New"));
    Frame = &S.Frame();
    Sheet = &S.Sheet();
  }
  void SelectWire() {
    Sheet->AddWireAndConnect(schtest::MakeLine({{10 * kM, 10 * kM}, {30 * kM, 10 * kM}}).get());
    TWire* wire = Sheet->GetWire(Sheet->GetWireCount() - 1);
    wire->SetSelected(1);
    Frame->GetSelectionSet().AttachWire(wire);
  }
};

TEST(FrameDocumentCommands, StartersArmTheirEditStateOnlyWithASheet) {
  const struct {
    const char* Name;
    void (TSchPCBFrame::*Start)();
    std::uint8_t State;
    std::uint8_t WithoutSheet;
  } cases[] = {{"move", &TSchPCBFrame::StartMove, 3, 0},
               {"delete by click", &TSchPCBFrame::StartDeleteByClick, 5, 0},
               {"change by click", &TSchPCBFrame::StartChangeByClick, 6, 0},
               {"drag", &TSchPCBFrame::StartDrag, 7, 0},
               {"rotate group", &TSchPCBFrame::RotateGroup1Click, 18, 18}};
  TNewSheet n;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    n.Frame->EditState = 0;
    n.Frame->CanvasCursor = 0;
    (n.Frame->*c.Start)();
    EXPECT_EQ(n.Frame->EditState, c.State);
    // The cross-hair takes the place of the pointer.
    EXPECT_EQ(n.Frame->CanvasCursor, -1);
    TSchPCBFrame alone;
    (alone.*c.Start)();
    EXPECT_EQ(alone.EditState, c.WithoutSheet);
  }
}

// The pointer goes to the selection's upper left corner only while something
// carries it: a tool, a pending edit command or the left button.
TEST(FrameDocumentCommands, KeepCursorOnSelectionAfterAZoom) {
  TNewSheet n;
  const struct {
    const char* Name;
    bool Select;
    std::uint8_t Tool;
    std::uint8_t State;
    std::uint8_t Left;
    bool Moves;
  } cases[] = {{"idle", true, 0, 0, 0, false},          {"a tool", true, 6, 0, 0, true},
               {"a pending move", true, 0, 3, 0, true}, {"the left button", true, 0, 0, 1, true},
               {"nothing selected", false, 6, 3, 1, false}};
  n.SelectWire();
  n.Frame->ZoomIn(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (!c.Select) n.Frame->DeselectAll();
    n.Frame->ToolMode = c.Tool;
    n.Frame->EditState = c.State;
    n.Frame->LeftDown = c.Left;
    n.S.Pointer().Clear();
    n.Frame->KeepCursorOnSelection();
    if (!c.Moves) {
      EXPECT_TRUE(n.S.Pointer().Moves().empty());
      continue;
    }
    ASSERT_EQ(n.S.Pointer().Moves().size(), 1u);
    TRect box{0, 0, 0, 0};
    n.Frame->GetSelectionSet().GetBoundRect(box);
    // The wire's left end and its top edge (half its width above the line).
    EXPECT_LE(box.Left, 10 * kM);
    EXPECT_GT(box.Left, 9 * kM);
    EXPECT_GE(box.Top, 10 * kM);
    EXPECT_LT(box.Top, 11 * kM);
    const platform::CanvasPoint corner = n.Frame->SheetToScreen({box.Left, box.Top});
    EXPECT_EQ(n.S.Pointer().Pos().X, corner.X);
    EXPECT_EQ(n.S.Pointer().Pos().Y, corner.Y);
  }
  n.Frame->ToolMode = 0;
  n.Frame->EditState = 0;
  n.Frame->LeftDown = 0;
}

// Document options on sheet files and template documents: only a sheet file
// whose orientation or size style changed loads its template again (the text
// of the template file replacing the one the sheet had); otherwise the
// template graphics stay, and a sheet file's title block shows the values.
TEST(FrameDocumentCommands, DocumentOptionsReloadTheTemplateOnlyForANewOrientationOrStyle) {
  TNewSheet n;
  const std::string templates = n.S.ProgramFolder() + "Templates/";
  std::filesystem::create_directories(templates);
  ASSERT_TRUE(WriteTemplateBytes(templates + "A4.Toldot", 0, 0, {2 * kM, 2 * kM}, "=Title"));
  ASSERT_TRUE(WriteTemplateBytes(templates + "A3.Toldot", 1, 0, {3 * kM, 3 * kM}, "=Title"));
  ASSERT_TRUE(WriteTemplateBytes(templates + "A4_portrait.Toldot", 0, 1, {4 * kM, 4 * kM}, "=Title"));
  TToldanDataBase& sheet = *n.Sheet;
  TToldanOption& option = *sheet.GetOption();

  enum class Change { None, Snap, Style, Orientation, Cancel };
  const struct {
    const char* Name;
    const char* File;
    Change What;
    TPoint TextAt;  // where the template text stands afterwards
  } cases[] = {
      {"nothing changed", "Sheet1.TOLDAN", Change::None, {1 * kM, 1 * kM}},
      {"snap only", "Sheet1.Toldan", Change::Snap, {1 * kM, 1 * kM}},
      {"style A3", "Sheet1.toldan", Change::Style, {3 * kM, 3 * kM}},
      {"portrait", "Sheet1.Toldan", Change::Orientation, {4 * kM, 4 * kM}},
      {"style of a template document", "Frame.Toldot", Change::Style, {1 * kM, 1 * kM}},
      {"cancelled", "Sheet1.Toldan", Change::Cancel, {1 * kM, 1 * kM}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    sheet.ApplyFileName(c.File);
    option.GetRemarkInfo()->UnbindAll();
    sheet.GetTemplateGraphics()->Clear();
    TText placeholder;
    placeholder.SetText("=Title");
    placeholder.SetLocation({1 * kM, 1 * kM});
    sheet.AddText(TBaseToldanDataBase::kTemplateGraphics, &placeholder);
    option.SetTemplateFile("Templates\\A4.Toldot");
    option.SetOrientation(0);
    option.SetStandardStyle(0);
    option.UpdateSheetSize();
    sheet.ComputeSheetBox();
    option.GetRemarkInfo()->Clear();
    TRemarkText title;
    title.SetName("Title");
    title.SetValue("Ladder");
    option.GetRemarkInfo()->AddCopy(title);
    sheet.SetModified(0);
    const std::int32_t sheetObjects = sheet.GetObjectCount();

    TNextModal<TDocumentOptionsDialog> answer{[&c](TDocumentOptionsDialog& d) {
      if (c.What == Change::Snap) {
        d.SnapEdit->setText("2");
      } else if (c.What == Change::Style || c.What == Change::Cancel) {
        d.StandardStyleComboBox->setCurrentIndex(1);
      } else if (c.What == Change::Orientation) {
        d.OrientationComboBox->setCurrentIndex(1);
      }
      QTest::keyClick(d.SnapEdit, c.What == Change::Cancel ? Qt::Key_Escape : Qt::Key_Return);
    }};
    answer.Arm();
    n.Frame->DocumentOptions();
    ASSERT_TRUE(answer.Seen);
    EXPECT_EQ(n.Frame->GetInputEnabled(), 1);
    ASSERT_EQ(sheet.GetTemplateGraphics()->GetTextCount(), 1);
    const TText& text = *sheet.GetTemplateGraphics()->GetText(0);
    EXPECT_EQ(text.GetLocation(), c.TextAt);
    const bool sheetFile = c.File[std::string(c.File).size() - 1] != 't';
    // A sheet file's title block shows the parameter's value; a template
    // document's placeholder stays as it is.
    EXPECT_EQ(text.GetText(), sheetFile && c.What != Change::Cancel ? "Ladder" : "=Title");
    EXPECT_EQ(sheet.GetModified(), c.What == Change::Cancel ? 0 : 1);
    EXPECT_EQ(sheet.GetObjectCount(), sheetObjects);
    if (c.What == Change::Style) EXPECT_EQ(option.GetStandardStyle(), 1);
    const TSheetReport report = CheckSheet(sheet);
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
}

// The align popup's four items: offered only for two or more selected objects,
// no pin among them and no edit command pending.
TEST(FrameDocumentCommands, AlignPopupOffersItsItemsOnlyForSeveralObjectsWithoutAPin) {
  TNewSheet n;
  n.SelectWire();
  n.SelectWire();
  auto component = schtest::MakeComponent({{50 * kM, 50 * kM}});
  n.Sheet->AddComponent(component.get());
  TPin* pin = n.Sheet->GetComponent(0)->GetCurrentPart()->GetPin(0);
  const struct {
    const char* Name;
    bool Two;
    bool Pin;
    std::uint8_t State;
    bool Offered;
  } cases[] = {{"two objects", true, false, 0, true},
               {"one object", false, false, 0, false},
               {"a pending move", true, false, 3, false},
               {"a pin among them", true, true, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TToldanDataBase& set = n.Frame->GetSelectionSet();
    n.Frame->DeselectAll();
    for (std::int32_t i = 0; i < (c.Two ? 2 : 1); ++i) set.AttachWire(n.Sheet->GetWire(i));
    set.PickedPin = c.Pin ? pin : nullptr;
    n.Frame->EditState = c.State;
    std::vector<std::pair<QString, bool>> items;
    QTimer::singleShot(0, [&items] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* action : menu->actions()) items.emplace_back(action->objectName(), action->isEnabled());
      menu->close();
    });
    n.Frame->ShowAlignMenu();
    ASSERT_EQ(items.size(), 4u);
    for (const auto& [name, enabled] : items) EXPECT_EQ(enabled, c.Offered) << name.toStdString();
    set.PickedPin = nullptr;
  }
  n.Frame->EditState = 0;
  n.Frame->DeselectAll();
}

TEST(FrameDocumentCommands, ToggleUnitsTakesTheSheetsNewUnit) {
  TNewSheet n;
  const std::int32_t before = n.Sheet->GetUnitFactor();
  n.Frame->ToggleUnits();
  EXPECT_NE(n.Sheet->GetUnitFactor(), before);
  EXPECT_EQ(n.Frame->SheetUnits, n.Sheet->GetUnitFactor());
  n.Frame->ToggleUnits();
  EXPECT_EQ(n.Frame->SheetUnits, before);
}

// A power port's dot, a bus entry's junctions and a pin's texts as a file left
// them: untouched on a sheet without components, set again with one.
TEST(FrameDocumentCommands, PrepareOpenedSheetOnlyWithComponents) {
  TNewSheet n;
  TToldanDataBase& sheet = *n.Sheet;
  TPowerPort port = schtest::MakePowerPort({50 * kM, 50 * kM});
  port.GetNode().SetVisible(1);
  sheet.AddPowerPort(&port);
  TBusEntry entry;
  entry.SetStartPoint({60 * kM, 60 * kM});
  entry.SetEndPoint({61 * kM, 61 * kM});
  entry.GetStartNode().SetVisible(1);
  entry.GetEndNode().SetVisible(1);
  sheet.AddBusEntry(&entry);
  n.Frame->PrepareOpenedSheet();
  EXPECT_EQ(sheet.GetPowerPort(0)->GetNode().GetVisible(), 1);
  EXPECT_EQ(sheet.GetBusEntry(0)->GetStartNode().GetVisible(), 1);

  auto component = schtest::MakeComponent({{20 * kM, 20 * kM}});
  TPin& laidOut = *component->GetCurrentPart()->GetPin(0);
  laidOut.SetLength(laidOut.GetLength());
  const TPoint nameAt = laidOut.GetNameText().GetLocation();
  const TPoint designatorAt = laidOut.GetDesignatorText().GetLocation();
  sheet.AddComponent(component.get());
  TPin& pin = *sheet.GetComponent(0)->GetCurrentPart()->GetPin(0);
  pin.GetNameText().SetLocation({0, 0});
  pin.GetDesignatorText().SetLocation({0, 0});
  n.Frame->PrepareOpenedSheet();
  // A port alone at its point shows no dot; the entry's junctions are hidden.
  EXPECT_EQ(sheet.GetPowerPort(0)->GetNode().GetVisible(), 0);
  EXPECT_EQ(sheet.GetBusEntry(0)->GetStartNode().GetVisible(), 0);
  EXPECT_EQ(sheet.GetBusEntry(0)->GetEndNode().GetVisible(), 0);
  EXPECT_EQ(pin.GetNameText().GetLocation(), nameAt);
  EXPECT_EQ(pin.GetDesignatorText().GetLocation(), designatorAt);
}

// The quick component list of the outside library shows the sheet's
// components, one row each.
TEST(FrameDocumentCommands, SimpleBillOfMaterialsListsTheSheetsComponents) {
  TNewSheet n;
  for (const char* designator : {"U1", "R7"}) {
    auto component = schtest::MakeComponent({{20 * kM, 20 * kM}});
    component->GetDesignatorText().SetText(designator);
    n.Sheet->AddComponent(component.get());
  }
  int rows = -1;
  QString caption;
  QTimer::singleShot(0, [&] {
    QWidget* shown = QApplication::activeModalWidget();
    if (shown == nullptr) return;
    caption = shown->windowTitle();
    if (auto* list = shown->findChild<QTreeWidget*>("ComponentList")) rows = list->topLevelItemCount();
    if (auto* dialog = qobject_cast<QDialog*>(shown)) dialog->reject();
  });
  n.Frame->SimpleBillOfMaterials();
  EXPECT_TRUE(caption.contains(QString::fromStdString(n.Sheet->GetFileName()))) << caption.toStdString();
  EXPECT_EQ(rows, 2);
}

}  // namespace
}  // namespace schematic::testing::document_commands
