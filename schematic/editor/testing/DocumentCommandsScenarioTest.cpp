// The frame's menu commands as a user reaches them: Edit > Move > Move Selected
// and a zoom by the keyboard while the selection hangs at the cursor, the Edit
// menu's Move, Delete and Change and the Rotate Group key with their clicks on
// the canvas, Design > Document Options and the template commands. Each edit is
// undone and done again, the sheet is checked whole and taken back to how it
// was opened.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <memory>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/SheetOptionsDialogs.h"
#include "schematic/editor/dialogs/tests/NextModal.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/editor/testing/SheetExpect.h"
#include "schematic/editor/testing/TemplateFixture.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/Wire.h"
#include "schematic/model/tests/SheetBuild.h"

namespace schematic::testing::document_commands {
namespace {

constexpr std::int32_t kM = 1000000;

// The step just written taken back and done again through the Edit menu.
void UndoAndRedo(TScenario& s, const std::string& before) {
  const std::string after = SortedWires(s.Sheet());
  ASSERT_NE(after, before);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(SortedWires(s.Sheet()), before);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(SortedWires(s.Sheet()), after);
  ExpectCleanSheet(s);
}

// The right button ends a pending edit command; the popup it opens is closed.
void EndCommand(TScenario& s) {
  TModalAnswer closing({}, [](QMenu& menu) { menu.close(); });
  s.Click({10 * kM, 10 * kM}, Qt::NoModifier, Qt::RightButton);
  EXPECT_EQ(s.Frame().EditState, 0);
}

class DocumentCommandsScenario : public ::testing::Test {
 protected:
  DocumentCommandsScenario() {
    TBaseToldanDataBase sample;
    FillSampleSheet(sample);
    EXPECT_TRUE(OpenThroughFileMenu(S, sample, "Ladder.Toldan"));
    Opened = SortedWires(S.Sheet());
  }
  // Everything taken back by Undo: the sheet as it was opened.
  void UndoAll() {
    const TCommandManger& log = S.Frame().GetUndoLog();
    for (int i = 0; i < 64 && log.GetCanUndo() == 1; ++i) ASSERT_TRUE(S.Trigger("Edit", "Undo"));
    EXPECT_EQ(SortedWires(S.Sheet()), Opened);
    ExpectCleanSheet(S);
  }
  TScenario S{""};
  std::string Opened;
};

// The rung at x 41 runs from the bottom rail (y 20) to the top one (y 56).
TEST_F(DocumentCommandsScenario, MoveSelectedHangsTheSelectionAndAKeyboardZoomKeepsItAtTheCursor) {
  ASSERT_EQ(S.Sheet().GetWireCount(), 9);
  TToldanDataBase& sheet = S.Sheet();
  // Nothing selected: the command does nothing (its item is off, or it acts on nothing).
  S.Pointer().Clear();
  (void)S.Trigger("Edit/Move", "Move Selected");
  EXPECT_EQ(S.Frame().EditState, 0);
  EXPECT_TRUE(S.Pointer().Moves().empty());

  S.Click({41 * kM, 38 * kM});
  ASSERT_EQ(S.Frame().GetSelectionSet().GetWireCount(), 1);
  const std::string before = SortedWires(sheet);
  S.Pointer().Clear();
  ASSERT_TRUE(S.Trigger("Edit/Move", "Move Selected"));
  EXPECT_EQ(S.Frame().EditState, 3);
  EXPECT_EQ(S.Frame().Carrying, 1);
  // The pointer jumps to the reference point, the rung's first end.
  const platform::CanvasPoint anchor = S.Frame().SheetToScreen({41 * kM, 20 * kM});
  EXPECT_EQ(S.Pointer().Pos().X, anchor.X);
  EXPECT_EQ(S.Pointer().Pos().Y, anchor.Y);
  // The rung follows the mouse without a click (by what the pixels give).
  S.MoveTo({41 * kM, 20 * kM});
  S.MoveTo({42 * kM, 20 * kM});
  S.MoveTo({43 * kM, 20 * kM});
  const TWire& rung = *sheet.GetWire(5);
  const TPoint low = rung.GetSegment(0)->GetStartPoint();
  const TPoint high = rung.GetSegment(0)->GetEndPoint();
  EXPECT_NEAR(low.X, 43 * kM, kM / 2);
  EXPECT_EQ(low.Y, 20 * kM);
  EXPECT_EQ(high, (TPoint{low.X, 56 * kM}));

  // Page Up zooms in; the pointer goes to the hanging rung's upper left corner:
  // its top end, widened by the wire's half width up and to the left.
  const std::int32_t window = S.Frame().ViewRight - S.Frame().ViewLeft;
  S.Pointer().Clear();
  S.Key(Qt::Key_PageUp);
  EXPECT_LT(S.Frame().ViewRight - S.Frame().ViewLeft, window);
  ASSERT_FALSE(S.Pointer().Moves().empty());
  const platform::CanvasPoint top = S.Frame().SheetToScreen(high);
  EXPECT_LE(S.Pointer().Pos().X, top.X);
  EXPECT_GT(S.Pointer().Pos().X, top.X - 10);
  EXPECT_LE(S.Pointer().Pos().Y, top.Y);
  EXPECT_GT(S.Pointer().Pos().Y, top.Y - 10);
  EXPECT_EQ(S.Frame().EditState, 3);

  // A click drops it; the command waits for the next object until the right button.
  S.MoveTo({44 * kM, 20 * kM});
  S.MoveTo({45 * kM, 20 * kM});
  S.Click({45 * kM, 20 * kM});
  EndCommand(S);
  EXPECT_EQ(S.Sheet().GetWireCount(), 9);
  UndoAndRedo(S, before);
  UndoAll();
}

TEST_F(DocumentCommandsScenario, EditMenuStartersAndRotateGroupReachTheirClicks) {
  TToldanDataBase& sheet = S.Sheet();
  const TCommandManger& log = S.Frame().GetUndoLog();

  // Edit > Move: the next click picks the rung at x 57 and hangs it, the one
  // after drops it.
  std::string before = SortedWires(sheet);
  ASSERT_TRUE(S.Trigger("Edit/Move", "Move"));
  EXPECT_EQ(S.Frame().EditState, 3);
  S.Click({57 * kM, 38 * kM});
  EXPECT_EQ(S.Frame().Carrying, 1);
  S.MoveTo({57 * kM, 38 * kM});
  S.MoveTo({59 * kM, 38 * kM});
  S.Click({59 * kM, 38 * kM});
  EndCommand(S);
  EXPECT_EQ(SortedWires(sheet).find("57000000,"), std::string::npos);
  UndoAndRedo(S, before);

  // Edit > Delete: the click takes the rung at x 73 away, one record.
  before = SortedWires(sheet);
  std::int32_t records = log.GetCommandCount();
  ASSERT_TRUE(S.Trigger("Edit", "Delete"));
  EXPECT_EQ(S.Frame().EditState, 5);
  S.Click({73 * kM, 38 * kM});
  EXPECT_EQ(sheet.GetWireCount(), 8);
  EXPECT_EQ(log.GetCommandCount() - records, 1);
  EndCommand(S);
  UndoAndRedo(S, before);

  // Rotate Group (Shift+R) with the rung at x 89 selected: the click turns it a
  // quarter about the clicked point.
  before = SortedWires(sheet);
  S.Click({89 * kM, 38 * kM});
  ASSERT_EQ(S.Frame().GetSelectionSet().GetWireCount(), 1);
  S.Key(Qt::Key_R, Qt::ShiftModifier);
  EXPECT_EQ(S.Frame().EditState, 18);
  S.Click({89 * kM, 20 * kM});
  // The rung now lies along y from the click (the pixel's sheet point) 36 to the left.
  bool turned = false;
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) {
    const TBaseSeg& seg = *sheet.GetWire(i)->GetSegment(0);
    const TPoint a = seg.GetStartPoint();
    turned = turned || (std::abs(a.X - 89 * kM) <= kM / 5 && std::abs(a.Y - 20 * kM) <= kM / 5 &&
                        seg.GetEndPoint() == TPoint{a.X - 36 * kM, a.Y});
  }
  EXPECT_TRUE(turned) << SortedWires(sheet);
  EndCommand(S);
  UndoAndRedo(S, before);

  // Edit > Change: the click opens the rung's properties; Cancel changes nothing.
  before = SortedWires(sheet);
  records = log.GetCommandCount();
  ASSERT_TRUE(S.Trigger("Edit", "Change"));
  EXPECT_EQ(S.Frame().EditState, 6);
  {
    TModalAnswer cancel([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    S.Click({25 * kM, 38 * kM});
    EXPECT_EQ(cancel.Titles.size(), 1);
  }
  EndCommand(S);
  EXPECT_EQ(SortedWires(sheet), before);
  UndoAll();
}

// A sheet file whose component's pin texts stand where the pin does not place
// them: File > Open lays the pin out anew. View > Toggle Units switches the unit.
TEST(DocumentCommandsOpen, AnOpenedSheetsPinsAreLaidOutAndTheUnitsToggle) {
  TScenario s("");
  const std::string folder = s.ProgramFolder() + "sheets/";
  TBaseToldanDataBase made;
  FillSampleSheet(made);
  auto component = schtest::MakeComponent({{30 * kM, 60 * kM}});
  TPin& pin = *component->GetCurrentPart()->GetPin(0);
  pin.SetLength(pin.GetLength());
  const TPoint nameAt = pin.GetNameText().GetLocation();
  const TPoint designatorAt = pin.GetDesignatorText().GetLocation();
  pin.GetNameText().SetLocation({1 * kM, 1 * kM});
  pin.GetDesignatorText().SetLocation({2 * kM, 2 * kM});
  made.AddComponent(component.get());
  ASSERT_TRUE(SaveSheetFile(made, folder, "Parts.Toldan"));
  s.Files().Push(folder + "Parts.Toldan");
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_EQ(s.Sheet().GetComponentCount(), 1);
  const TPin& opened = *s.Sheet().GetComponent(0)->GetCurrentPart()->GetPin(0);
  EXPECT_EQ(opened.GetNameText().GetLocation(), nameAt);
  EXPECT_EQ(opened.GetDesignatorText().GetLocation(), designatorAt);
  ExpectCleanSheet(s);

  const std::int32_t unit = s.Sheet().GetUnitFactor();
  ASSERT_TRUE(s.Trigger("View", "Toggle Units"));
  EXPECT_NE(s.Sheet().GetUnitFactor(), unit);
  EXPECT_EQ(s.Frame().SheetUnits, s.Sheet().GetUnitFactor());
  ASSERT_TRUE(s.Trigger("View", "Toggle Units"));
  EXPECT_EQ(s.Frame().SheetUnits, unit);
}

// Chooses the item of the popup (or of one of its submenus) by its form name as a
// user does by the keyboard; false, the menu closed, when it is not there enabled.
bool ChooseItemNamed(QMenu& menu, const QString& name) {
  for (QAction* action : menu.actions()) {
    if (action->menu() != nullptr) {
      if (action->menu()->findChild<QAction*>(name) == nullptr &&
          action->menu()->objectName() != name)
        continue;
    } else if (action->objectName() != name) {
      continue;
    }
    if (!action->isEnabled()) break;
    menu.setActiveAction(action);
    QTest::keyClick(&menu, Qt::Key_Return);
    return true;
  }
  menu.close();
  return false;
}

// The single keys P, Z and A open the place, view and align popups at the
// pointer; the align items only for two or more selected objects.
TEST_F(DocumentCommandsScenario, PlaceViewAndAlignPopupsAtThePointer) {
  TToldanDataBase& sheet = S.Sheet();
  QStringList shown;
  bool chose = false;
  QString item;
  TModalAnswer answer({}, [&](QMenu& menu) {
    shown << menu.objectName();
    chose = ChooseItemNamed(menu, item);
  });

  item = "Wire2";
  S.Key(Qt::Key_P);
  EXPECT_TRUE(chose);
  EXPECT_EQ(S.Frame().ToolMode, 6);
  S.Key(Qt::Key_Escape);
  EXPECT_EQ(S.Frame().ToolMode, 0);

  S.Key(Qt::Key_PageUp);
  S.Key(Qt::Key_PageUp);
  item = "FitDocument2";
  S.Key(Qt::Key_Z);
  EXPECT_TRUE(chose);
  EXPECT_EQ(S.Frame().ViewRight - S.Frame().ViewLeft, sheet.GetSheetRight() - sheet.GetSheetLeft());

  // One rung selected: the align items are not offered.
  S.Click({41 * kM, 38 * kM});
  const std::string before = SortedWires(sheet);
  item = "ObjLeft1";
  S.Key(Qt::Key_A);
  EXPECT_FALSE(chose);
  EXPECT_EQ(SortedWires(sheet), before);
  // Two rungs: Left puts the one at x 57 onto x 41, one undo step.
  S.Click({57 * kM, 38 * kM}, Qt::ShiftModifier);
  ASSERT_EQ(S.Frame().GetSelectionSet().GetWireCount(), 2);
  S.Key(Qt::Key_A);
  EXPECT_TRUE(chose);
  EXPECT_EQ(SortedWires(sheet).find("57000000,"), std::string::npos) << SortedWires(sheet);
  UndoAndRedo(S, before);
  EXPECT_EQ(shown, (QStringList{"PlaceMenue", "ViewMenu", "AlignMenu", "AlignMenu"}));
  UndoAll();
}

// Document options and the template commands on a sheet file whose title block
// holds "=Title" bound to the parameter Title; templates in the program folder.
TEST_F(DocumentCommandsScenario, DocumentOptionsAndTemplateCommandsThroughTheMenus) {
  const std::string templates = S.ProgramFolder() + "Templates/";
  std::filesystem::create_directories(templates);
  ASSERT_TRUE(WriteTemplateBytes(templates + "A3.Toldot", 1, 0, {3 * kM, 3 * kM}, "=Title"));
  TToldanDataBase& sheet = S.Sheet();
  TToldanOption& option = *sheet.GetOption();
  TText placeholder;
  placeholder.SetText("=Title");
  placeholder.SetLocation({1 * kM, 1 * kM});
  sheet.AddText(TBaseToldanDataBase::kTemplateGraphics, &placeholder);
  TRemarkText title;
  title.SetName("Title");
  title.SetValue("Ladder");
  option.GetRemarkInfo()->AddCopy(title);
  option.GetRemarkInfo()->Rebind(0);
  const TSchPlanarSystem& graphics = *sheet.GetTemplateGraphics();
  ASSERT_EQ(graphics.GetText(0)->GetText(), "Ladder");
  auto options = [this](std::function<void(TDocumentOptionsDialog&)> edit) {
    TNextModal<TDocumentOptionsDialog> answer{[&edit](TDocumentOptionsDialog& d) {
      edit(d);
      QTest::keyClick(d.SnapEdit, Qt::Key_Return);
    }};
    answer.Arm();
    ASSERT_TRUE(S.Trigger("Design", "Document Options"));
    ASSERT_TRUE(answer.Seen);
    EXPECT_FALSE(answer.LeftOpen);
  };

  // A new snap keeps the template.
  options([](TDocumentOptionsDialog& d) { d.SnapEdit->setText("2"); });
  ASSERT_EQ(graphics.GetTextCount(), 1);
  EXPECT_EQ(graphics.GetText(0)->GetLocation(), (TPoint{1 * kM, 1 * kM}));
  EXPECT_EQ(graphics.GetText(0)->GetText(), "Ladder");
  // A new style loads Templates/A3.Toldot, its placeholder showing the value.
  options([](TDocumentOptionsDialog& d) { d.StandardStyleComboBox->setCurrentIndex(1); });
  ASSERT_EQ(graphics.GetTextCount(), 1);
  EXPECT_EQ(graphics.GetText(0)->GetLocation(), (TPoint{3 * kM, 3 * kM}));
  EXPECT_EQ(graphics.GetText(0)->GetText(), "Ladder");
  EXPECT_EQ(option.GetTemplateFile(), "Templates\\A3.Toldot");
  ExpectCleanSheet(S);

  // Design > Template > Set Template File Name: another template's text, bound
  // to the same parameter; the options dialog afterwards shows its value there.
  const std::string frameFile = S.ProgramFolder() + "sheets/Frame.Toldot";
  ASSERT_TRUE(WriteTemplateBytes(frameFile, 2, 0, {5 * kM, 5 * kM}, "=Title"));
  S.Files().Push(frameFile);
  ASSERT_TRUE(S.Trigger("Design/Template", "Set Template File Name"));
  ASSERT_EQ(graphics.GetTextCount(), 1);
  EXPECT_EQ(graphics.GetText(0)->GetLocation(), (TPoint{5 * kM, 5 * kM}));
  EXPECT_EQ(graphics.GetText(0)->GetText(), "Ladder");
  EXPECT_EQ(option.GetTemplateFile(), frameFile);
  EXPECT_EQ(option.GetStandardStyle(), 2);
  ExpectCleanSheet(S);
  options([](TDocumentOptionsDialog&) {});
  EXPECT_EQ(graphics.GetText(0)->GetText(), "Ladder");

  // Design > Template > Save as Template File writes the sheet as a template.
  S.Files().PushSave(platform::SaveFileAnswer{S.ProgramFolder() + "sheets/Saved.Toldot", 2});
  ASSERT_TRUE(S.Trigger("Design/Template", "Save as Template File"));
  EXPECT_TRUE(std::filesystem::exists(S.ProgramFolder() + "sheets/Saved.Toldot"));

  // Remove Current Template, then the options once more: no text to show the value in.
  ASSERT_TRUE(S.Trigger("Design/Template", "Remove Current Template"));
  EXPECT_EQ(graphics.GetObjectCount(), 0);
  options([](TDocumentOptionsDialog&) {});
  EXPECT_EQ(SortedWires(sheet), Opened);
  ExpectCleanSheet(S);
}

// A template document opened as such never reloads its template, whatever the
// options change.
TEST_F(DocumentCommandsScenario, ATemplateDocumentNeverReloadsItsTemplate) {
  const std::string templates = S.ProgramFolder() + "Templates/";
  std::filesystem::create_directories(templates);
  ASSERT_TRUE(WriteTemplateBytes(templates + "A3.Toldot", 1, 0, {3 * kM, 3 * kM}, "=Title"));
  ASSERT_TRUE(WriteTemplateBytes(templates + "A3_portrait.Toldot", 1, 1, {4 * kM, 4 * kM}, "=Title"));
  const std::string document = S.ProgramFolder() + "sheets/Frame.Toldot";
  ASSERT_TRUE(WriteTemplateBytes(document, 0, 0, {5 * kM, 5 * kM}, "=Title"));
  S.Files().Push(document);
  ASSERT_TRUE(S.Trigger("File", "Open"));
  TToldanDataBase& sheet = S.Sheet();
  ASSERT_EQ(sheet.GetFileName(), "Frame.Toldot");
  // Opened as a document, the template's text is the document's own graphics.
  const TSchPlanarSystem& own = *sheet.GetSheetGraphics();
  ASSERT_EQ(own.GetTextCount(), 1);
  ASSERT_EQ(sheet.GetTemplateGraphics()->GetObjectCount(), 0);
  for (const int change : {0, 1}) {
    TNextModal<TDocumentOptionsDialog> answer{[change](TDocumentOptionsDialog& d) {
      if (change == 0)
        d.StandardStyleComboBox->setCurrentIndex(1);
      else
        d.OrientationComboBox->setCurrentIndex(1);
      QTest::keyClick(d.SnapEdit, Qt::Key_Return);
    }};
    answer.Arm();
    ASSERT_TRUE(S.Trigger("Design", "Document Options"));
    ASSERT_TRUE(answer.Seen);
    // Nothing of Templates/A3.Toldot or A3_portrait.Toldot came in.
    EXPECT_EQ(sheet.GetTemplateGraphics()->GetObjectCount(), 0);
    ASSERT_EQ(own.GetTextCount(), 1);
    EXPECT_EQ(own.GetText(0)->GetLocation(), (TPoint{5 * kM, 5 * kM}));
    EXPECT_EQ(own.GetText(0)->GetText(), "=Title");
  }
  EXPECT_EQ(sheet.GetOption()->GetStandardStyle(), 1);
  EXPECT_EQ(sheet.GetOption()->GetOrientation(), 1);
  ExpectCleanSheet(S);
}

}  // namespace
}  // namespace schematic::testing::document_commands
