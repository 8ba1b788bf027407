/*
 * Drives the dialog with real clicks and key presses, while everything around it is replaced: the
 * program folder is a scratch folder, message boxes are recorded, and the opener only notes the
 * path it is given. One test checks the captions with and without a language table. The other goes
 * through a refused choice, two good ones, the comparison, and a second dialog that is shown twice
 * and cancelled.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "board/editor/netlist/qt/FrmCompareNetList.h"
#include "board/editor/netlist/tests/NetListFixtures.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board {
namespace {

namespace fs = std::filesystem;

class FrmCompareNetListTest : public ::testing::Test {
 protected:
  // The languages folder is made but left empty, so the first SetLanguage call of a test finds no
  // table.
  void SetUp() override {
    platform::SetProgramFolder(Folder.Path.string() + "/");
    fs::create_directories(Folder.Path / "System" / "languages");
  }
  // The program folder is set through a free function and outlasts the fixture, so it is reset for
  // the tests that follow.
  void TearDown() override { platform::SetProgramFolder(""); }

  template <class T>
  T* Child(const char* name) {
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; the message
    // gives the name that was not found.
    T* child = Dialog.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  QString Text(const char* name) {
    if (auto* label = Dialog.findChild<QLabel*>(name)) return label->text();
    return Child<QPushButton>(name)->text();
  }

  // Members are built in the order they are declared, and the dialog depends on that: Qt needs its
  // application object before a widget exists, Scope points at Boxes, and the opener writes to
  // Opened. Keep Dialog last.
  bool AppMade = (EnsureQtApp(), true);  // before any widget
  testing::TScratchFolder Folder;
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler Scope{&Boxes};
  std::vector<std::string> Opened;
  TFrmCompareNetList Dialog{nullptr, [this](const std::string& path) { Opened.push_back(path); }};
};

TEST_F(FrmCompareNetListTest, CaptionsBuiltInAndFromTheLanguageTable) {
  EXPECT_EQ(Dialog.windowTitle(), "CompareNetList");
  EXPECT_EQ(Text("FirstLabel"), "FilePath:");
  EXPECT_EQ(Text("FirstBrowse"), ".....");
  EXPECT_EQ(Text("SecondBrowse"), "......");
  EXPECT_EQ(Text("OkButton"), "Ok");
  EXPECT_EQ(Text("CancelButton"), "Cancel");

  // A missing table names its path and keeps the built-in captions.
  Dialog.SetLanguage("English");
  ASSERT_EQ(Boxes.Asked().size(), 1u);
  EXPECT_EQ(Boxes.Asked()[0].Text,
            (Folder.Path / "System" / "languages" / "Tessaravonk_English.cap").string() +
                " Not Find! The Dialog will use the default language");
  EXPECT_EQ(Text("OkButton"), "Ok");

  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before SetLanguage reads it.
  std::ofstream(Folder.Path / "System" / "languages" / "Tessaravonk_English.cap")
      << "501\tOK\n502\tAbbrechen\n506\tErste Datei:\n507\tZweite Datei:\n";
  Dialog.SetLanguage("English");
  // The count is still one: the second call found its table and asked nothing.
  EXPECT_EQ(Boxes.Asked().size(), 1u);
  EXPECT_EQ(Text("FirstLabel"), "Erste Datei:");
  EXPECT_EQ(Text("SecondLabel"), "Zweite Datei:");
  EXPECT_EQ(Text("OkButton"), "OK");
  EXPECT_EQ(Text("CancelButton"), "Abbrechen");
}

TEST_F(FrmCompareNetListTest, BrowseTakesOnlyNetFilesAndOkComparesAndCloses) {
  // The second name ends in upper case to show that the extension check ignores case.
  const fs::path first = Folder.Path / "a.net", second = Folder.Path / "b.NET";
  testing::WriteFileText(first, testing::kSmallBoardText);
  // The extra net SPARE is what makes the two netlists differ.
  testing::WriteFileText(second, testing::kSmallBoardText + "(\r\nSPARE\r\nR1-1\r\n)\r\n");
  QString next;
  QString filter;
  // The chooser captures by reference, so each click returns whatever `next` holds at that moment.
  Dialog.SetFileChooser([&](QWidget*, const QString& asked) {
    filter = asked;
    return next;
  });
  Dialog.show();
  Dialog.activateWindow();
  // Shortcuts are delivered only in the active window, so the Return key below would do nothing
  // without this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
  auto* firstPath = Child<QLineEdit>("FirstPath");
  auto* secondPath = Child<QLineEdit>("SecondPath");

  // The box is filled first, so that finding it empty later proves the refused choice cleared it.
  firstPath->setText("typed");
  next = QString::fromStdString((Folder.Path / "a.txt").string());
  QTest::mouseClick(Child<QPushButton>("FirstBrowse"), Qt::LeftButton);
  EXPECT_EQ(filter, "NetList Binary File(*.net);;NetList Ascii File(*.net)");
  ASSERT_EQ(Boxes.Asked().size(), 1u);
  EXPECT_EQ(Boxes.Asked()[0].Text, "Sorroy File Extend Error");
  EXPECT_TRUE(firstPath->text().isEmpty());

  next = QString::fromStdString(first.string());
  QTest::mouseClick(Child<QPushButton>("FirstBrowse"), Qt::LeftButton);
  next = QString::fromStdString(second.string());
  QTest::mouseClick(Child<QPushButton>("SecondBrowse"), Qt::LeftButton);
  EXPECT_EQ(firstPath->text().toStdString(), first.string());
  EXPECT_EQ(secondPath->text().toStdString(), second.string());

  // A picture is saved only when the environment variable names a folder; otherwise the step is
  // skipped.
  if (const char* shots = std::getenv("SUITE_DIALOG_SHOTS"))
    Dialog.grab().save(QString::fromStdString((fs::path(shots) / "FrmCompareNetList.png").string()));

  QTest::keyClick(secondPath, Qt::Key_Return);
  EXPECT_TRUE(Dialog.HasCompared());
  EXPECT_EQ(Dialog.LastResult(), TCompareResult::Differ);
  EXPECT_EQ(Dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(Dialog.isVisible());
  // The report lies beside the first file and takes its name from it: a.net gives
  // a-ErrorReport.txt.
  EXPECT_EQ(Opened, std::vector<std::string>{(Folder.Path / "a-ErrorReport.txt").string()});

  // Shown again: both boxes are empty; Esc closes without comparing.
  TFrmCompareNetList again(nullptr, [this](const std::string& path) { Opened.push_back(path); });
  // A fresh dialog is used because HasCompared is already true on the first one.
  again.show();
  again.findChild<QLineEdit*>("FirstPath")->setText("x");
  again.hide();
  again.show();
  EXPECT_TRUE(again.findChild<QLineEdit*>("FirstPath")->text().isEmpty());
  QTest::keyClick(again.findChild<QLineEdit*>("FirstPath"), Qt::Key_Escape);
  EXPECT_FALSE(again.HasCompared());
  EXPECT_EQ(again.result(), QDialog::Rejected);
  EXPECT_FALSE(again.isVisible());
}

}  // namespace
}  // namespace board
