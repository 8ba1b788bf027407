// Tools > System Perferences through the user's path: the menu item, the dialog's
// own controls while it runs modally, then the auto-save timer read back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QListWidget>
#include <QTabWidget>

#include "libraries/symbol/model/SchfigParameter.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/SchPreferencesDialog.h"
#include "schematic/editor/dialogs/SystemPreferencesDialog.h"
#include "schematic/editor/dialogs/WiringDialogs.h"
#include "schematic/model/CommandManger.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"
#include "schematic/editor/dialogs/tests/NextModal.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/Scenario.h"

namespace schematic::testing {
namespace {

// Typing goes through key events, so the field's own validation and edit signals run as they do
// for a user; setText would bypass both. The old text is selected and deleted first, because keys
// typed into a filled field would be inserted into what it already holds.
void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  edit->del();
  QTest::keyClicks(edit, text);
}

// One run of the dialog from the menu: `act` works it.
bool RunSystemPreferences(TScenario& s, std::function<void(TFrmDesigndialog&)> act) {
  // The helper is armed before the menu item is triggered, because the dialog runs modally inside
  // Trigger and control comes back here only once it has closed. The result is true only if the
  // item was triggered, the dialog appeared and `act` did not leave it open.
  TNextModal<TFrmDesigndialog> next{std::move(act)};
  next.Arm();
  const bool triggered = s.Trigger("Tools", "System Perferences");
  return triggered && next.Seen && !next.LeftOpen;
}

// The runs share one scenario and build on each other: each dialog opens with the settings the
// previous run left, so their order matters.
TEST(PreferencesScenario, SystemPreferencesSetTheAutoSaveTimerOnlyOnOk) {
  TScenario s("");
  QTimer& timer = *s.Form().GetAutoSaveTimer();
  const int before = timer.interval();
  const bool running = timer.isActive();

  // Apply, then Cancel: the settings keep the applied interval, the timer its old one.
  ASSERT_TRUE(RunSystemPreferences(s, [](TFrmDesigndialog& d) {
    TypeInto(d.AutoSaveTimeEvery, "7");
    QTest::mouseClick(d.ApplyButton, Qt::LeftButton);
    QTest::mouseClick(d.CancelButton, Qt::LeftButton);
  }));
  // Apply has already written the settings, and Cancel does not take that back; the timer is
  // compared with the values read before the dialog ran.
  EXPECT_EQ(s.Form().GetWorkspace().GetIniData()->GetAutoSaveInterval(), 7);
  EXPECT_EQ(timer.interval(), before);
  EXPECT_EQ(timer.isActive(), running);

  // 15 minutes and OK: every 900000 ms.
  ASSERT_TRUE(RunSystemPreferences(s, [](TFrmDesigndialog& d) {
    // The dialog is filled from the applied settings, not from the running timer, which still has
    // its old interval.
    EXPECT_EQ(d.AutoSaveTimeEvery->text(), "7");
    TypeInto(d.AutoSaveTimeEvery, "15");
    QTest::mouseClick(d.OKButton, Qt::LeftButton);
  }));
  EXPECT_TRUE(timer.isActive());
  // The timer counts milliseconds: 15 * 60 * 1000 = 900000.
  EXPECT_EQ(timer.interval(), 900000);
  EXPECT_EQ(s.Form().AutoSaveMinutes, 15);

  // Auto-save switched off: the timer stops. An interval of 0 keeps it stopped too.
  ASSERT_TRUE(RunSystemPreferences(s, [](TFrmDesigndialog& d) {
    // A click toggles the box, so this switches auto-save off only because the previous run left
    // it on. The next run's click switches it on again.
    d.ASFileCheckBox->click();
    QTest::mouseClick(d.OKButton, Qt::LeftButton);
  }));
  EXPECT_FALSE(timer.isActive());
  ASSERT_TRUE(RunSystemPreferences(s, [](TFrmDesigndialog& d) {
    d.ASFileCheckBox->click();
    TypeInto(d.AutoSaveTimeEvery, "0");
    // Return pressed in the field has to accept the dialog, since the run counts as failed if it
    // stays open.
    QTest::keyClick(d.AutoSaveTimeEvery, Qt::Key_Return);
  }));
  // The switch is on again here, so it is the interval of 0 that keeps the timer stopped.
  EXPECT_EQ(s.Form().GetWorkspace().GetIniData()->GetAutoSave(), 1);
  EXPECT_FALSE(timer.isActive());
}

// Works as RunSystemPreferences does, for the other dialog: arm, trigger, then check that it was
// seen and closed.
bool RunSchematicPreferences(TScenario& s, std::function<void(TFrmPerencesdialog&)> act) {
  TNextModal<TFrmPerencesdialog> next{std::move(act)};
  next.Arm();
  const bool triggered = s.Trigger("Tools", "Schematic Perferences");
  return triggered && next.Seen && !next.LeftOpen;
}

// Save, then Cancel: the preferences stay, the file holds what was shown; Load,
// then Cancel: nothing; Load, then OK: the file's values, the built-in default
// objects and the A4 template. The import report switch is taken even on Cancel.
TEST(PreferencesScenario, SchematicPreferencesSaveLoadAndTheImportReport) {
  TScenario s("");
  TSchUserSettings& settings = *s.Form().GetWorkspace().GetSettings();
  const std::string file = s.ProgramFolder() + "Mine.RIRUde";
  // Read before the next line overwrites it; the last run expects this name back.
  const std::string a4 = settings.GetTemplateFileName();
  // The template and the wire colour are moved off their starting values so that the final load
  // visibly restores them.
  settings.SetTemplateFileName("/x/Other.Toldot");
  settings.GetPrimitiveDefaults()->GetWireProto()->SetColor(0x0000AA);

  // The file answer is queued before the dialog opens, because Save asks for it during the modal
  // run.
  s.Files().PushSave(platform::SaveFileAnswer{file, 1});
  ASSERT_TRUE(RunSchematicPreferences(s, [](TFrmPerencesdialog& d) {
    EXPECT_EQ(d.PageControl->currentIndex(), 0);
    TypeInto(d.IncrementEdit, "6");
    TypeInto(d.StackSizeEdit, "33");
    d.ImportReportBox->setChecked(true);
    QTest::mouseClick(d.SaveButton, Qt::LeftButton);
    QTest::mouseClick(d.CancelButton, Qt::LeftButton);
  }));
  EXPECT_TRUE(std::filesystem::exists(file));
  // The typed 6 and 33 reached only the file; the settings still hold 1 and 50.
  EXPECT_EQ(settings.GetAutoIncrement(), 1);
  EXPECT_EQ(settings.GetUndoStackSize(), 50);
  EXPECT_EQ(settings.GetImportReportText(), "True");

  s.Files().Push(file);
  ASSERT_TRUE(RunSchematicPreferences(s, [](TFrmPerencesdialog& d) {
    EXPECT_TRUE(d.ImportReportBox->isChecked());
    QTest::mouseClick(d.LoadButton, Qt::LeftButton);
    // Load fills the controls at once, while the settings wait for OK.
    EXPECT_EQ(d.IncrementEdit->text(), "6");
    // Cleared after Load, so the final state of the box is the user's choice whatever Load did to
    // it.
    d.ImportReportBox->setChecked(false);
    QTest::mouseClick(d.CancelButton, Qt::LeftButton);
  }));
  EXPECT_EQ(settings.GetAutoIncrement(), 1);
  EXPECT_EQ(settings.GetImportReportText(), "False");

  s.Files().Push(file);
  ASSERT_TRUE(RunSchematicPreferences(s, [](TFrmPerencesdialog& d) {
    QTest::mouseClick(d.LoadButton, Qt::LeftButton);
    QTest::mouseClick(d.OKButton, Qt::LeftButton);
  }));
  EXPECT_EQ(settings.GetAutoIncrement(), 6);
  EXPECT_EQ(settings.GetUndoStackSize(), 33);
  EXPECT_EQ(settings.GetTemplateFileName(), a4);
  // The expected colour comes from a freshly built parameter object, so the check follows the
  // built-in default instead of a fixed number.
  EXPECT_EQ(settings.GetPrimitiveDefaults()->GetWireProto()->GetColor(), symvar::TSchfigParameter().GetWireProto()->GetColor());
}

// A new undo limit reaches every open sheet; the wire colour of the default
// objects is used by the next placed wire, and Cancel drops such an edit.
TEST(PreferencesScenario, SchematicPreferencesReachTheOpenSheets) {
  TScenario maker("");
  ASSERT_TRUE(SaveSampleSheet(maker.ProgramFolder() + "sheets/", "First.Toldan"));
  ASSERT_TRUE(SaveSampleSheet(maker.ProgramFolder() + "sheets/", "Second.Toldan"));
  TScenario s(maker.ProgramFolder() + "sheets/First.Toldan");
  ASSERT_TRUE(s.Open());
  // Frame() gives the current sheet's frame, so the first one has to be taken before the second
  // sheet is opened.
  TSchPCBFrame& first = s.Frame();
  s.Files().Push(maker.ProgramFolder() + "sheets/Second.Toldan");
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_EQ(s.Form().DocumentCount(), 2);
  TSchPCBFrame& second = s.Frame();

  // Works the wire dialog nested inside the preferences dialog. The inner one is always accepted;
  // `ok` decides only how the outer one closes, and so whether the colour is kept.
  const auto editWire = [](TFrmPerencesdialog& d, platform::TColor color, bool ok) {
    d.PageControl->setCurrentIndex(3);
    d.PrimitivesListBox2->setCurrentItem(d.PrimitivesListBox2->findItems("Wire", Qt::MatchExactly).front());
    TNextModal<TFrmWireDialog> wire{[color](TFrmWireDialog& w) {
      w.ColorPanel->SetColor(color);
      w.OKButtonClick();
    }};
    wire.Arm();
    QTest::mouseClick(d.EditValuesButton, Qt::LeftButton);
    EXPECT_TRUE(wire.Seen);
    QTest::mouseClick(ok ? d.OKButton : d.CancelButton, Qt::LeftButton);
  };
  ASSERT_TRUE(RunSchematicPreferences(s, [&](TFrmPerencesdialog& d) { editWire(d, 0x00CC00, false); }));
  ASSERT_TRUE(RunSchematicPreferences(s, [&](TFrmPerencesdialog& d) {
    d.PageControl->setCurrentIndex(1);
    TypeInto(d.StackSizeEdit, "12");
    // Comes last because it ends by closing the dialog; the stack size has to be typed before
    // that.
    editWire(d, 0x0000CC, true);
  }));
  for (TSchPCBFrame* frame : {&first, &second}) {
    EXPECT_EQ(frame->GetUndoBudget(), 12);
    EXPECT_EQ(frame->GetUndoLog().GetUndoLimit(), 12);
  }

  // The next wire, on a new sheet, takes the new colour.
  ASSERT_TRUE(s.Trigger("File", "New"));
  TScenario::ProcessEvents();
  EXPECT_EQ(s.Frame().GetUndoBudget(), 12);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(s.Trigger("View", "Zoom In"));
  const TSchPCBView& view = s.Frame().GetView();
  // Takes the middle of the canvas and drops the part below a whole million, so 12345678 becomes
  // 12000000. The wire then starts on a round coordinate that is in view.
  const TPoint a{static_cast<std::int32_t>(view.ToWorldX(s.Frame().CanvasWidth() / 2) / 1000000) * 1000000,
                 static_cast<std::int32_t>(view.ToWorldY(s.Frame().CanvasHeight() / 2) / 1000000) * 1000000};
  const TPoint b{a.X + 3000000, a.Y};
  const std::int32_t start = s.Sheet().GetObjectCount();
  // The old count is also the index the new wire will get, which is how it is fetched below.
  const std::int32_t wires = s.Sheet().GetWireCount();
  ASSERT_TRUE(s.Trigger("Place", "Wire"));
  for (const TPoint at : {a, b}) {
    s.MoveTo(at);
    s.Press(at);
    s.Release(at);
  }
  for (int i = 0; i < 2; ++i) s.RightClick(b);
  ASSERT_EQ(s.Sheet().GetWireCount(), wires + 1);
  EXPECT_EQ(s.Sheet().GetWire(wires)->GetColor(), 0x0000CCu);
  const TSheetReport report = CheckSheet(s.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
  // The condition does the work: each pass undoes one step, and the loop ends when nothing is left
  // to undo or the menu item can't be triggered.
  while (s.Frame().GetUndoLog().GetCanUndo() == 1 && s.Trigger("Edit", "Undo")) {
  }
  EXPECT_EQ(s.Sheet().GetObjectCount(), start);
}

}  // namespace
}  // namespace schematic::testing
