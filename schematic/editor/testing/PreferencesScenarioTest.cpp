// Tools > System Perferences through the user's path: the menu item, the dialog's
// own controls while it runs modally, then the auto-save timer read back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "schematic/editor/dialogs/SystemPreferencesDialog.h"
#include "schematic/editor/dialogs/tests/NextModal.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/Scenario.h"

namespace schematic::testing {
namespace {

void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  edit->del();
  QTest::keyClicks(edit, text);
}

// One run of the dialog from the menu: `act` works it.
bool RunSystemPreferences(TScenario& s, std::function<void(TFrmDesigndialog&)> act) {
  TNextModal<TFrmDesigndialog> next{std::move(act)};
  next.Arm();
  const bool triggered = s.Trigger("Tools", "System Perferences");
  return triggered && next.Seen && !next.LeftOpen;
}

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
  EXPECT_EQ(s.Form().GetWorkspace().GetIniData()->GetAutoSaveInterval(), 7);
  EXPECT_EQ(timer.interval(), before);
  EXPECT_EQ(timer.isActive(), running);

  // 15 minutes and OK: every 900000 ms.
  ASSERT_TRUE(RunSystemPreferences(s, [](TFrmDesigndialog& d) {
    EXPECT_EQ(d.AutoSaveTimeEvery->text(), "7");
    TypeInto(d.AutoSaveTimeEvery, "15");
    QTest::mouseClick(d.OKButton, Qt::LeftButton);
  }));
  EXPECT_TRUE(timer.isActive());
  EXPECT_EQ(timer.interval(), 900000);
  EXPECT_EQ(s.Form().AutoSaveMinutes, 15);

  // Auto-save switched off: the timer stops. An interval of 0 keeps it stopped too.
  ASSERT_TRUE(RunSystemPreferences(s, [](TFrmDesigndialog& d) {
    d.ASFileCheckBox->click();
    QTest::mouseClick(d.OKButton, Qt::LeftButton);
  }));
  EXPECT_FALSE(timer.isActive());
  ASSERT_TRUE(RunSystemPreferences(s, [](TFrmDesigndialog& d) {
    d.ASFileCheckBox->click();
    TypeInto(d.AutoSaveTimeEvery, "0");
    QTest::keyClick(d.AutoSaveTimeEvery, Qt::Key_Return);
  }));
  EXPECT_EQ(s.Form().GetWorkspace().GetIniData()->GetAutoSave(), 1);
  EXPECT_FALSE(timer.isActive());
}

}  // namespace
}  // namespace schematic::testing
